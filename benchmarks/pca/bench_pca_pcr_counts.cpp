// Cross-validated PCA and PCR (SVD, mean centring) at 10, 40 and 100
// components and the most the table allows, leave-one-out and 10 folds, on
// one thread and on all: seconds of each run in its own child process, with a
// number of its result to compare libraries by. Tables of N(0, 1) noise
// (no gap in the spectrum: the folds go to the exact solver) and of thirty
// strong directions over noise, at 1000 x 200 and 2000 x 600.
// FOLDBENCH_SHAPE=NxP, FOLDBENCH_DATA=random|structured,
// FOLDBENCH_THREADS=N (all threads), FOLDBENCH_CV=loo|10 and
// FOLDBENCH_COMPONENTS=10,40 narrow the table; FOLDBENCH_REPEAT=R takes the
// median of R runs.
#include "../FoldBench.h"

#include "pca/PCACrossValidation.h"
#include "pcr/PCRCrossValidation.h"

#include <algorithm>
#include <sstream>

namespace {

// The component counts to run for one table, in the order listed and without repeats. With the
// variable unset, 1000 x 200 gives 10, 40, 100 and 199, and 2000 x 600 gives 10, 40, 100 and 599.
std::vector<int> components(arma::uword n, arma::uword p)
{
    // Centring takes one from the rank a table can have, hence the minus one.
    const int most = static_cast<int>(std::min(n, p) - 1);
    std::vector<int> out;
    const char* only = std::getenv("FOLDBENCH_COMPONENTS");
    std::stringstream list(only ? only : "10,40,100,max");
    for (std::string item; std::getline(list, item, ',');) {
        const int a = item == "max" ? most : std::atoi(item.c_str());
        // Text that is no number reads as 0 and is dropped here, as are counts above the limit.
        // The search removes doubles: with a limit of 100, "max" repeats the 100 before it and is
        // listed once.
        if (a > 0 && a <= most && std::find(out.begin(), out.end(), a) == out.end())
            out.push_back(a);
    }
    return out;
}

// An unset variable lets everything through; a set one has to equal the value exactly, so it names
// one choice and not a list.
bool wanted(const char* variable, const std::string& value)
{
    const char* only = std::getenv(variable);
    return !only || value == only;
}

// The median seconds of `repeat` runs, the last run's check.
foldbench::Outcome timed(unsigned short threads, int repeat, const std::function<double()>& job)
{
    std::vector<double> seconds;
    foldbench::Outcome last;
    for (int r = 0; r < repeat; ++r) {
        // Each repeat gets a child of its own, so no run profits from memory or caches a previous
        // fit built up in its process.
        last = foldbench::inChild(threads, true, job);
        seconds.push_back(last.seconds);
    }
    std::sort(seconds.begin(), seconds.end());
    // Needs at least one run, which main ensures by raising the repeat count to 1. For an even
    // count this is the upper of the two middle values: of four runs, the third fastest.
    last.seconds = seconds[seconds.size() / 2];
    return last;
}

} // namespace

int main(int, char** argv)
{
    VLT::passiveOpenMPWait(argv);
    VLT::keepWorkingMemory();
    const char* cap = std::getenv("FOLDBENCH_THREADS");
    const unsigned short all = cap ? static_cast<unsigned short>(std::atoi(cap)) : 0;
    const char* rep = std::getenv("FOLDBENCH_REPEAT");
    const int repeat = std::max(1, rep ? std::atoi(rep) : 1);
    // Has to come before the heading is printed, as openmpThreadCount there reports the capped
    // number.
    foldbench::capThreads(all);
    std::printf("PCA and PCR cross-validation by component count; load %s; OMP_WAIT_POLICY %s; %d threads; "
                "median of %d\n",
                foldbench::load().c_str(), VLT::openMPWaitIsPassive() ? "passive" : "default",
                VLT::openmpThreadCount(), repeat);
    std::printf("%-10s %-11s %-7s %-4s %5s %8s %10s   %s\n", "data", "size", "family", "cv", "A", "threads",
                "seconds", "check");
    std::vector<foldbench::Shape> shapes = {{1000, 200}, {2000, 600}};
    // The library's shapes are asked for when the variable is set; otherwise the two sizes above
    // stand.
    const char* shape = std::getenv("FOLDBENCH_SHAPE");
    if (shape)
        shapes = foldbench::shapes();
    int status = 0;
    for (const char* kind : {"random", "structured"}) {
        if (!wanted("FOLDBENCH_DATA", kind))
            continue;
        setenv("FOLDBENCH_DATA", kind, 1);
        for (const foldbench::Shape& s : shapes) {
            std::shared_ptr<double> block;
            const foldbench::Data d = foldbench::makeDataApart(s, block);
            // Without its block the table cannot be used, so the whole program ends here with 1
            // and does not go on to the next shape.
            if (!block)
                return 1;
            char size[32];
            std::snprintf(size, sizeof size, "%llux%llu", static_cast<unsigned long long>(s.n),
                          static_cast<unsigned long long>(s.p));
            const arma::rowvec w(s.p, arma::fill::ones);
            for (const char* cv : {"loo", "10"}) {
                if (!wanted("FOLDBENCH_CV", cv))
                    continue;
                const bool loo = std::string(cv) == "loo";
                // For leave-one-out every sample gets its own label, 0 to n - 1, so 1000 rows make
                // 1000 folds. The calls below pass CV_Custom and a fold count of 0, which leaves
                // these labels to define the folds.
                const arma::Col<unsigned int> folds =
                    loo ? arma::regspace<arma::Col<unsigned int>>(0, static_cast<unsigned int>(s.n) - 1) : d.folds;
                for (const int A : components(s.n, s.p)) {
                    for (int family = 0; family < 2; ++family) {
                        // Captures by reference, which is sound because timed runs the job before
                        // the loop variables change. It returns a sum over the validation figures,
                        // so a change at any component count can show in the check, and -1.0 for a
                        // failed fit.
                        const auto job = [&]() -> double {
                            VLT_VeltraneDLL_Control_Data control;
                            if (family == 0) {
                                VLT::PCA::PCA_Model m;
                                const VLT::Result r = VLT::PCA::pca(
                                    d.X, w, VLT::PCA::PCA_SVD, A, m, VLT::CV_Custom, 0, 1, folds,
                                    VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, true, control,
                                    nullptr, nullptr);
                                return r == VLT::Success ? arma::accu(m.xTotalResidualsValidation) : -1.0;
                            }
                            VLT::PCR1::PCR1_Model m;
                            const VLT::Result r = VLT::PCR1::pcr(
                                d.X, d.y, w, arma::ones<arma::rowvec>(1), m, A, VLT::CV_Custom, VLT::CV_Y_Original, 0,
                                1, folds, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                VLT::PCR1::PCR_SVD, control, nullptr, nullptr);
                            return r == VLT::Success ? arma::accu(m.RMSE_Validation) : -1.0;
                        };
                        // The cast gives both entries the same type, without which the braced list
                        // would not compile. With FOLDBENCH_THREADS=1 both passes run on one
                        // thread.
                        for (const unsigned short threads : {static_cast<unsigned short>(1), all}) {
                            const foldbench::Outcome o = timed(threads, repeat, job);
                            if (o.seconds < 0)
                                status = 1;
                            // The cap is set for a moment to learn how many threads the setting
                            // resolves to, 0 becoming the real number, and is then put back.
                            foldbench::capThreads(threads);
                            const int used = VLT::openmpThreadCount();
                            foldbench::capThreads(all);
                            std::printf("%-10s %-11s %-7s %-4s %5d %8d %10.3f   %.12g\n", kind, size,
                                        family == 0 ? "PCA" : "PCR", cv, A, used, o.seconds, o.check);
                            // Shows each row as soon as it is measured, even when the output goes
                            // to a file or a pipe.
                            std::fflush(stdout);
                        }
                    }
                }
            }
        }
    }
    return status;
}
