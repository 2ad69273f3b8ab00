// Leave-one-out cross-validated PLS1 (mean centring, 20 components): the
// folds from down-dates of one cross-product at 10000 x 2000 on one thread and
// on all, in products X'X of the same matrix; and beside the fold-by-fold
// fits at a size those finish in (1000 x 500). FOLDBENCH_THREADS=N stands for
// "all threads"; FOLDBENCH_SHAPE=NxP replaces the large size.
#include "../FoldBench.h"

#include "pls/PLS1CrossValidation.h"

namespace {

// Returns the cross-validated error at 20 components, or -1 when the fit fails; an RMSE is never
// negative, so the two can't be confused.
double looRun(const foldbench::Data& d)
{
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::PLS1_Model model;
    // Every row gets a fold number of its own (0 to 9999 for 10000 rows), which makes the custom
    // folds below leave-one-out.
    const arma::Col<unsigned int> index = arma::regspace<arma::Col<unsigned int>>(0, d.X.n_rows - 1);
    const VLT::Result r = VLT::PLS1::pls(d.X, d.y, arma::ones<arma::rowvec>(d.X.n_cols), arma::ones<arma::rowvec>(1),
                                         model, 20, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, index,
                                         VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                         VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
    // Zero-based: element 19 belongs to the 20th component, so it must follow the count of 20
    // passed above.
    return r == VLT::Success ? model.RMSE_Validation(19) : -1.0;
}

} // namespace

int main(int, char** argv)
{
    VLT::passiveOpenMPWait(argv);
    VLT::keepWorkingMemory();
    const char* cap = std::getenv("FOLDBENCH_THREADS");
    const unsigned short all = cap ? static_cast<unsigned short>(std::atoi(cap)) : 0;
    foldbench::capThreads(all);
    // Read after the cap is set, so that the table shows the threads really used rather than the 0
    // that means all.
    const int used = VLT::openmpThreadCount();
    std::printf("PLS1 leave-one-out cross-validation, 20 components; load %s; OMP_WAIT_POLICY %s; %d threads\n",
                foldbench::load().c_str(), VLT::openMPWaitIsPassive() ? "passive" : "default", used);
    std::printf("%-12s %-7s %8s %10s %10s %9s %10s\n", "size", "path", "threads", "seconds", "X'X s", "products",
                "peak MB");
    int status = 0;
    auto line = [&](const foldbench::Data& d, bool engine, unsigned short threads, double xtx) {
        const foldbench::Outcome o = foldbench::inChild(threads, engine, [&] { return looRun(d); });
        // A negative time marks a failed run: the exit status becomes 1, but the remaining runs
        // still go ahead.
        if (o.seconds < 0)
            status = 1;
        char size[32];
        std::snprintf(size, sizeof size, "%llux%llu", static_cast<unsigned long long>(d.X.n_rows),
                      static_cast<unsigned long long>(d.X.n_cols));
        // The products column is run time over X'X time: 6 s against 0.5 s prints 12.0.
        std::printf("%-12s %-7s %8d %10.3f %10.3f %9.1f %10.0f   (RMSECV %.12g)\n", size, engine ? "after" : "before",
                    threads == 1 ? 1 : used, o.seconds, xtx, o.seconds / xtx, o.peakMB, o.check);
        std::fflush(stdout);
        return o.check;
    };

    const foldbench::Shape large = foldbench::shapes().size() == 1 ? foldbench::shapes()[0] : foldbench::Shape{10000, 2000};
    {
        // Declared before the data so that it is destroyed after them.
        std::shared_ptr<double> block;
        const foldbench::Data d = foldbench::makeDataApart(large, block);
        const double xtxOne = foldbench::crossProductSeconds(d.X, 1), xtxAll = foldbench::crossProductSeconds(d.X, all);
        const double one = line(d, true, 1, xtxOne), many = line(d, true, all, xtxAll);
        // Compared exactly, without a tolerance: a difference in the last bit fails the benchmark,
        // and 17 digits are enough to show it.
        if (one != many) {
            std::printf("  1 and all threads differ: %.17g %.17g\n", one, many);
            status = 1;
        }
    }
    {
        std::shared_ptr<double> block;
        const foldbench::Data d = foldbench::makeDataApart({1000, 500}, block);
        const double xtxAll = foldbench::crossProductSeconds(d.X, all);
        const double before = line(d, false, all, xtxAll), after = line(d, true, all, xtxAll);
        // Only printed: unlike the thread comparison, a difference between the two paths leaves
        // the exit status alone.
        std::printf("  before and after differ by %.3g (relative)\n", std::abs(before - after) / std::abs(before));
    }
    return status;
}
