// Times the cross-validated OPLS families (10 folds, 20 orthogonal
// components, mean-centred) against one X'X of the same matrix: OPLS,
// OPLS-DA (two classes), OPLS2 (3 responses) and OPLS2-DA (two classes) at
// 10000 x 2000 and 100 x 20000, on one thread and on all cores. Each line
// gives the times, the ratio to one `X.t() * X` on all cores and the gain of
// all cores over one. Every fit runs in its own child process.
//   bench_opls_products [--quick] [--threads 1,0] [opls] [oplsda] [opls2] [opls2da]
#include "core/CVIndex.h"
#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern "C" {
// Weak, so the program also links against a BLAS without this function; its address is then null,
// which inChild tests before calling it.
__attribute__((weak)) void openblas_set_num_threads(int);
}

namespace {

using Clock = std::chrono::steady_clock;
const int kComponents = 20;
const int kFolds = 10;
const VLT::CDataPretreat::CenterMethod kMean = VLT::CDataPretreat::Center_Mean;
const VLT::CDataPretreat::ScaleMethod kNone = VLT::CDataPretreat::Scale_None;

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The input of one fit, drawn inside the child process. The fixed seed gives the same tables for
// every family and thread count of a given size, so their times can be compared.
struct Data
{
    arma::mat X, y, y3, classes;
    arma::Col<unsigned int> index;
    Data(arma::uword n, arma::uword p)
    {
        arma::arma_rng::set_seed(1);
        X = arma::randn(n, p);
        // Keeps the column range below valid for tables narrower than 50 variables; with the sizes
        // used here q is 50.
        const arma::uword q = std::min<arma::uword>(50, p);
        // The responses depend on the first q columns plus unit noise, so the fits have a real
        // signal to find. The draws share one random stream: changing their order or size changes
        // the data.
        y = X.cols(0, q - 1) * arma::randn(q, 1) + arma::randn(n, 1);
        y3 = X.cols(0, q - 1) * arma::randn(q, 3) + arma::randn(n, 3);
        classes = arma::conv_to<arma::mat>::from(y > arma::median(y.col(0)));
        VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, kFolds, 1, static_cast<int>(n), index);
    }
    // The multi-response calls below take fold labels as arma::uword. The copy is made at each
    // call, so it counts in the measured time, unlike the rest of the data.
    arma::Col<arma::uword> wideIndex() const { return arma::conv_to<arma::Col<arma::uword>>::from(index); }
};

using Fit = std::function<VLT::Result(const Data&)>;

// One benchmarked method: name is what the command line is matched against, label is what gets
// printed, and fit runs on a Data and returns the library's result code.
struct Family
{
    const char* name;
    const char* label;
    Fit fit;
};

const std::vector<Family>& families()
{
    // Built at the first call and kept, so the reference returned stays valid until the program
    // ends.
    static const std::vector<Family> all = {
        {"opls", "OPLS", [](const Data& d) {
             VLT_VeltraneDLL_Control_Data control;
             VLT::PLS1::OPLS1_Model m;
             return VLT::PLS1::opls(d.X, d.y, arma::ones<arma::rowvec>(d.X.n_cols), arma::ones<arma::rowvec>(1), m,
                                    kComponents, VLT::CV_Systematic123123, VLT::CV_Y_Original, kFolds, 1, d.index,
                                    kMean, kNone, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
         }},
        {"oplsda", "OPLS-DA", [](const Data& d) {
             VLT_VeltraneDLL_Control_Data control;
             VLT::PLS1::OPLS1_LDA m;
             return VLT::PLS1::oplslda(d.X, d.classes, arma::ones<arma::rowvec>(d.X.n_cols), m, kComponents, 0,
                                       VLT::CV_Systematic123123, VLT::CV_Y_Original, kFolds, 1, d.index, kMean, kNone,
                                       VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
         }},
        {"opls2", "OPLS2 (3 responses)", [](const Data& d) {
             VLT_VeltraneDLL_Control_Data control;
             VLT::PLS2::OPLS2_Model m;
             return VLT::PLS2::opls(d.X, d.y3, arma::ones<arma::rowvec>(d.X.n_cols), arma::ones<arma::rowvec>(3), m,
                                    kComponents, VLT::CV_Systematic123123, VLT::CV_Y_Original, kFolds, 1,
                                    d.wideIndex(), kMean, kNone, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
         }},
        {"opls2da", "OPLS2-DA", [](const Data& d) {
             VLT_VeltraneDLL_Control_Data control;
             VLT::PLS2::OPLS2_LDA m;
             return VLT::PLS2::oplslda(d.X, d.classes, arma::ones<arma::rowvec>(d.X.n_cols), m, kComponents, 0,
                                       VLT::CV_Systematic123123, VLT::CV_Y_Original, kFolds, 1, d.wideIndex(), kMean,
                                       kNone, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
         }},
    };
    return all;
}

// Runs work on `threads` threads (0: all cores) in a child process and
// returns its seconds; -1 when it failed.
double inChild(unsigned short threads, const std::function<double()>& work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1.0;
    // The child starts with a copy of the parent's memory, so what work captured by reference is
    // still valid there. If fork fails, the parent path below reads nothing and returns -1.
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Set in the child, which leaves the parent's thread setting as it was. BLAS gets the
        // resolved count, since 0 here stands for all cores.
        gOpenMP_core_num = threads;
        if (openblas_set_num_threads)
            openblas_set_num_threads(VLT::openmpThreadCount());
        const double s = work();
        // _exit skips the exit handlers and the stdio buffers inherited from the parent, which
        // could otherwise be printed twice. Status 0 means that the whole double went into the
        // pipe.
        _exit(write(fds[1], &s, sizeof s) == static_cast<ssize_t>(sizeof s) ? 0 : 1);
    }
    // The parent's write end has to be closed before the read: while it is open, a child that dies
    // without writing would leave the read waiting for ever.
    close(fds[1]);
    double s = -1.0;
    const bool got = read(fds[0], &s, sizeof s) == static_cast<ssize_t>(sizeof s);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got && status == 0 ? s : -1.0;
}

} // namespace

int main(int argc, char** argv)
{
    VLT::keepWorkingMemory(); // as the program does at start
    std::vector<std::pair<arma::uword, arma::uword>> sizes = {{10000, 2000}, {100, 20000}};
    std::vector<unsigned short> threadCounts{1, 0};
    std::vector<std::string> chosen;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            sizes = {{400, 80}, {30, 400}};
        } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            threadCounts.clear();
            const std::string list = argv[++i];
            // Cuts the list at its commas. For "1,0" the first pass finds the comma at 1 and
            // stores 1, the second finds none, takes the size 3 as the end and stores 0, and at =
            // 4 stops the loop. An empty piece reads as 0, all cores.
            for (std::size_t at = 0; at <= list.size();) {
                const std::size_t comma = std::min(list.find(',', at), list.size());
                threadCounts.push_back(static_cast<unsigned short>(std::atoi(list.substr(at, comma - at).c_str())));
                at = comma + 1;
            }
        } else {
            chosen.emplace_back(argv[i]);
        }
    }
    int status = 0;
    for (const auto& size : sizes) {
        const arma::uword n = size.first, p = size.second;
        // The unit of the ratios below. X is the first draw after the same seed as in Data, so it
        // is the very matrix the fits get.
        const double product = inChild(0, [&] {
            arma::arma_rng::set_seed(1);
            const arma::mat X = arma::randn(n, p);
            const auto start = Clock::now();
            const arma::mat C = X.t() * X;
            const double s = seconds(start);
            // Reading C makes its result used, so the product cannot be dropped as dead code.
            return C.n_rows == p ? s : -1.0;
        });
        std::printf("%llu x %llu: one X'X on all cores %.3f s\n", static_cast<unsigned long long>(n),
                    static_cast<unsigned long long>(p), product);
        std::fflush(stdout);
        for (const Family& f : families()) {
            bool wanted = chosen.empty();
            for (const std::string& c : chosen)
                wanted = wanted || c == f.name;
            if (!wanted)
                continue;
            std::vector<double> times;
            for (const unsigned short threads : threadCounts) {
                const double s = inChild(threads, [&] {
                    const Data d(n, p);
                    const auto start = Clock::now();
                    // The condition is evaluated first, so the clock is read once the fit has
                    // ended; building d lies outside the measured time.
                    return f.fit(d) == VLT::Success ? seconds(start) : -1.0;
                });
                if (s < 0.0)
                    status = 1;
                times.push_back(s);
                // The child's setting is lost with the child; the parent repeats it so that
                // openmpThreadCount reports the count the run had.
                gOpenMP_core_num = threads;
                std::printf("  %s, %d thread(s): %.3f s = %.2f products\n", f.label, VLT::openmpThreadCount(), s,
                            s / product);
            }
            // Compares the first entry of the thread list with the last, so the wording fits lists
            // that start with 1 and end with 0, like the default. Times of 8 s and 2 s print 4.00.
            if (times.size() > 1 && times.back() > 0.0)
                std::printf("  %s: all cores %.2f times faster than one\n", f.label, times.front() / times.back());
            std::fflush(stdout);
        }
    }
    return status;
}
