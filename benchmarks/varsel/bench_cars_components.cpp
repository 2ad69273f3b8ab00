// CARS with PLS (50 runs on all samples, mean centring) of random 1000 x 200,
// y = randn, with 10 contiguous folds and leave one out, at 10 and 20
// components: its runs shrink to a few variables, whose PLS sequence is
// spent short of the components, so that its late runs work past the end.
//   bench_cars_components [--tsv] [ROW...]
// ROW: a row's name (cars-loo-20) or a group of them (cars-k10). --tsv prints
// "name<TAB>seconds" lines for scripts; PEERBENCH_RUNS sets the timed runs.
#include "../PeerBench.h"

#include "varsel/CARS.h"

namespace {

struct Row
{
    std::string name;
    bool leaveOneOut;
    int components;
};

} // namespace

int main(int argc, char** argv)
{
    VLT::keepWorkingMemory(); // as the program does at start
    bool tsv = false;
    const std::vector<std::string> asked = peerbench::askedRows(argc, argv, tsv);
    const arma::uword n = 1000, p = 200;
    arma::arma_rng::set_seed(4242);
    const arma::mat X = arma::randn(n, p);
    const arma::mat y = arma::randn(n, 1);
    if (!tsv)
        std::printf("CARS, 50 runs, random %llu x %llu, y = randn, mean centring; %d threads; load %s; median of %d\n",
                    static_cast<unsigned long long>(n), static_cast<unsigned long long>(p), VLT::openmpThreadCount(),
                    foldbench::load().c_str(), peerbench::runs());
    bool ok = true;
    const std::vector<Row> rows = {{"cars-k10-10", false, 10}, {"cars-k10-20", false, 20},
                                   {"cars-loo-10", true, 10},  {"cars-loo-20", true, 20}};
    for (const Row& row : rows) {
        if (!peerbench::chosen(row.name, asked))
            continue;
        const VLT::CV_Type type = row.leaveOneOut ? VLT::CV_LeaveOneOut : VLT::CV_Systematic112233;
        const int k = row.leaveOneOut ? static_cast<int>(n) : 10;
        arma::Col<unsigned int> index;
        VLT::Gfun::makeCVindex(type, k, 1, static_cast<int>(n), index);
        VLT::CVariableSelection::VarSel_CARS cars;
        VLT::Result r = VLT::Failed;
        const double seconds = peerbench::medianOf3([&] {
            VLT_VeltraneDLL_Control_Data control;
            r = VLT::CVariableSelection::carspls(X, y, arma::ones<arma::rowvec>(p), arma::ones<arma::rowvec>(1), cars,
                                                 50, row.components, k, type, VLT::CV_Y_Original, 1, index, false,
                                                 0.8, VLT::CDataPretreat::Center_Mean,
                                                 VLT::CDataPretreat::Scale_None, control, nullptr, nullptr);
        });
        if (r != VLT::Success) {
            ok = false;
            std::printf(tsv ? "%s\tfailed\n" : "%-12s failed\n", row.name.c_str());
            continue;
        }
        if (tsv)
            std::printf("%s\t%.4f\n", row.name.c_str(), seconds);
        else
            std::printf("%-12s %d components: %.4f s (RMSECV min %.6f, %llu variables)\n", row.name.c_str(),
                        row.components, seconds, cars.RMSECV_min(0),
                        static_cast<unsigned long long>(cars.vsel.n_elem));
        std::fflush(stdout);
    }
    return ok ? 0 : 1;
}
