#pragma once
// Shared frame of the benchmarks that time this library beside a peer
// (scikit-learn, scipy) on the same data in one run: the data and our
// answers go to a scratch folder as raw row-major float64 files, the peer's
// script beside the benchmark reads them, times its own run, checks its
// answers against ours and prints its lines, which are passed through.
// Header only: every program below benchmarks/ is built from its own .cpp.

#include "FoldBench.h"

#include <armadillo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

namespace peerbench {

// The rows a command line asks for; "--tsv" sets tsv ("name<TAB>seconds"
// lines for scripts), "--ours-only" leaves the peers out.
inline std::vector<std::string> askedRows(int argc, char** argv, bool& tsv)
{
    tsv = false;
    std::vector<std::string> asked;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tsv") == 0)
            tsv = true;
        else if (std::strcmp(argv[i], "--ours-only") == 0)
            setenv("PEERBENCH_OURS_ONLY", "1", 1);
        else
            asked.emplace_back(argv[i]);
    }
    return asked;
}

// Whether a row is asked for: none asked, its whole name, or a group (the
// start of names up to a dash).
inline bool chosen(const std::string& name, const std::vector<std::string>& asked)
{
    if (asked.empty())
        return true;
    for (const std::string& a : asked)
        if (name == a || name.compare(0, a.size() + 1, a + "-") == 0)
            return true;
    return false;
}

// Timed runs of each measurement: 3, or PEERBENCH_RUNS.
inline int runs()
{
    const char* n = std::getenv("PEERBENCH_RUNS");
    return n ? std::max(1, std::atoi(n)) : 3;
}

// Median of runs() timed runs of job (seconds); the last run's result stays.
// before, when given, runs ahead of each timed run, off the clock.
inline double medianOf3(const std::function<void()>& job, const std::function<void()>& before = nullptr)
{
    std::vector<double> t;
    for (int r = 0; r < runs(); ++r) {
        if (before)
            before();
        const auto start = std::chrono::steady_clock::now();
        job();
        t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// A scratch folder of its own for one run.
inline std::string scratchFolder()
{
    char pattern[] = "/tmp/vlt-peer-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? std::string(made) : std::string("/tmp");
}

// A as raw float64, row after row (numpy's order).
inline bool writeRows(const std::string& path, const arma::mat& A)
{
    const arma::mat T = A.t();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(T.memptr(), sizeof(double), T.n_elem, f) == T.n_elem;
    return std::fclose(f) == 0 && ok;
}

// Runs the peer's script (beside this benchmark's source) with the folder
// and the arguments under interpreter, echoing its output. False when it
// does not run or says its answers differ from ours. PEERBENCH_OURS_ONLY=1
// skips it (profiles).
inline bool runPeer(const char* script, const std::string& folder, const std::string& args,
                    const char* interpreter = "/usr/bin/python3")
{
    if (std::getenv("PEERBENCH_OURS_ONLY"))
        return true;
    const std::string command = std::string(interpreter) + " " + VELTRANE_BENCH_SOURCE_DIR + "/" + script + " "
                                + folder + " " + args;
    FILE* out = popen(command.c_str(), "r");
    if (!out) {
        std::printf("peer: cannot start %s\n", command.c_str());
        return false;
    }
    bool differ = false;
    char line[1024];
    while (std::fgets(line, sizeof line, out)) {
        std::fputs(line, stdout);
        std::fflush(stdout);
        if (std::string(line).find("DIFFER") != std::string::npos)
            differ = true;
    }
    std::fflush(stdout);
    const int status = pclose(out);
    return status == 0 && !differ;
}

inline void removeFolder(const std::string& folder)
{
    const std::string command = "rm -rf '" + folder + "'";
    if (std::system(command.c_str()) != 0)
        std::printf("could not remove %s\n", folder.c_str());
}

} // namespace peerbench
