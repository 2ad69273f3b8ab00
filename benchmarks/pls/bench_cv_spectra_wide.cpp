// Cross-validated PLS1 and PLS-DA (NIPALS) on the tables where the fold
// forms hand folds to NIPALS on their rows for digits they cannot keep:
// spectra (six Gaussian bands of random strengths over 0.002 noise, 250 x
// 400, a condition of some thousands) and wide noise with a response on
// three of its columns (90 x 600), each mean-centred and autoscaled,
// leave-one-out and 10 folds, from few components to the most. Each run is
// a child process; a row prints the median and the fastest of its repeats
// and a checksum of its cross-validated error curve (the sum over the counts
// of the RMSE of the left-out predictions), as bench_cv_component_counts
// does, so that builds of different commits can be set side by side.
//
//   bench_cv_spectra_wide [--threads 8,1] [--repeat 3] [--family PLS1]
//       [--route loo|10] [--table spectra|wide] [--counts 10,40] [--folds]
//
// --folds: the fold-by-fold route (each fold the plain fit) instead of the
// default one. Pin the process (taskset -c 0-7) for rows of 8 threads.
#include "../FoldBench.h"

#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"

#include <algorithm>
#include <sstream>

namespace {

namespace CP = VLT::CDataPretreat;

struct Table
{
    const char* name;
    arma::mat X, y, classes;
};

Table spectra()
{
    Table t{"spectra", {}, {}, {}};
    arma::arma_rng::set_seed(182);
    const arma::uword n = 250, p = 400;
    const arma::mat C = arma::randu(n, 6);
    const arma::vec centres = {50, 110, 170, 230, 290, 350};
    const arma::vec widths = {15, 25, 20, 30, 18, 22};
    arma::mat S(6, p);
    for (arma::uword b = 0; b < 6; ++b)
        for (arma::uword j = 0; j < p; ++j)
            S(b, j) = std::exp(-0.5 * std::pow((static_cast<double>(j) - centres(b)) / widths(b), 2));
    const arma::mat noise = arma::randn(n, p);
    t.X = C * S + 0.002 * noise;
    const arma::vec e = arma::randn(n);
    t.y = C.col(2) + 0.005 * e;
    t.classes = arma::sign(t.y - arma::median(arma::vec(t.y.col(0))) + 1e-300);
    return t;
}

Table wide()
{
    Table t{"wide", {}, {}, {}};
    arma::arma_rng::set_seed(182);
    t.X = arma::randn(90, 600);
    const arma::vec e = arma::randn(90);
    t.y = 1.5 * t.X.col(3) - t.X.col(11) + 0.7 * t.X.col(50) + 0.1 * e;
    t.classes = arma::sign(t.y - arma::median(arma::vec(t.y.col(0))) + 1e-300);
    return t;
}

double curveSum(const arma::cube& pred, const arma::mat& target)
{
    double sum = 0.0;
    for (arma::uword a = 0; a < pred.n_slices; ++a)
        sum += std::sqrt(arma::accu(arma::square(pred.slice(a) - target)) / static_cast<double>(target.n_elem));
    return sum;
}

double run(const Table& t, bool plsda, bool loo, CP::ScaleMethod scale, arma::uword A)
{
    VLT_VeltraneDLL_Control_Data c;
    const arma::uword n = t.X.n_rows, p = t.X.n_cols;
    arma::Col<unsigned int> index;
    const VLT::CV_Type kind = loo ? VLT::CV_LeaveOneOut : VLT::CV_Systematic123123;
    const int k = loo ? static_cast<int>(n) : 10;
    VLT::Gfun::makeCVindex(kind, k, 1, static_cast<int>(n), index);
    const arma::rowvec ones = arma::ones<arma::rowvec>(p);
    if (plsda) {
        VLT::PLS1::PLS1_LDA m;
        if (VLT::PLS1::plslda(t.X, t.classes, ones, m, static_cast<int>(A), kind, VLT::CV_Y_Original, k, 1, index,
                              CP::Center_Mean, scale, 0, VLT::PLS1::PLS_NIPALS, c, nullptr, nullptr)
            != VLT::Success)
            return -1.0;
        return curveSum(m.YPredictedValidation, t.classes);
    }
    VLT::PLS1::PLS1_Model m;
    if (VLT::PLS1::pls(t.X, t.y, ones, arma::ones<arma::rowvec>(1), m, static_cast<int>(A), kind, VLT::CV_Y_Original,
                       k, 1, index, CP::Center_Mean, scale, VLT::PLS1::PLS_NIPALS, c, nullptr, nullptr)
        != VLT::Success)
        return -1.0;
    return curveSum(m.YPredictedValidation, t.y);
}

using foldbench::numbers;

} // namespace

int main(int argc, char** argv)
{
    VLT::passiveOpenMPWait(argv);
    VLT::keepWorkingMemory();
    std::string familyFilter, routeFilter, tableFilter;
    std::vector<long> threadList = {8}, counts = {10, 40, 100, 0};
    int repeats = 3;
    bool folds = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--threads") threadList = numbers(value());
        else if (arg == "--repeat") repeats = std::max(1, std::atoi(value().c_str()));
        else if (arg == "--family") familyFilter = value();
        else if (arg == "--route") routeFilter = value();
        else if (arg == "--table") tableFilter = value();
        else if (arg == "--counts") counts = numbers(value());
        else if (arg == "--folds") folds = true;
        else {
            std::fprintf(stderr, "unknown argument %s (see the head of the source)\n", arg.c_str());
            return 2;
        }
    }
    std::printf("PLS1 and PLS-DA cross-validation on spectra and wide tables, NIPALS, %s route; load %s; "
                "OMP_WAIT_POLICY %s; %d processors; median and fastest of %d\n",
                folds ? "fold-by-fold" : "default", foldbench::load().c_str(),
                VLT::openMPWaitIsPassive() ? "passive" : "default", VLT::openmpThreadCount(), repeats);
    std::printf("%-8s %-8s %-9s %4s %7s %9s %9s   %-22s %s\n", "family", "route", "table", "A", "threads", "median",
                "fastest", "checksum", "kind");
    int status = 0;
    for (const Table& t : {spectra(), wide()}) {
        if (!tableFilter.empty() && tableFilter != t.name)
            continue;
        char shape[32];
        std::snprintf(shape, sizeof shape, "%llux%llu", static_cast<unsigned long long>(t.X.n_rows),
                      static_cast<unsigned long long>(t.X.n_cols));
        for (const CP::ScaleMethod scale : {CP::Scale_None, CP::Scale_Std})
            for (const bool plsda : {false, true})
                for (const bool loo : {true, false}) {
                    if (!familyFilter.empty() && familyFilter != (plsda ? "PLS-DA" : "PLS1"))
                        continue;
                    if (!routeFilter.empty() && routeFilter != (loo ? "loo" : "10"))
                        continue;
                    const arma::uword n = t.X.n_rows, p = t.X.n_cols;
                    const arma::uword most = std::min(p - 1, (loo ? n - 1 : n - (n + 9) / 10) - 1);
                    for (const long count : counts) {
                        const arma::uword A = count <= 0 ? most : std::min<arma::uword>(count, most);
                        for (const long threads : threadList) {
                            std::vector<double> seconds;
                            double check = 0.0;
                            for (int k = 0; k < repeats; ++k) {
                                const foldbench::Outcome o = foldbench::inChild(
                                    static_cast<unsigned short>(threads), !folds,
                                    [&] { return run(t, plsda, loo, scale, A); });
                                if (o.seconds < 0.0 || o.check < 0.0) {
                                    status = 1;
                                    break;
                                }
                                seconds.push_back(o.seconds);
                                check = o.check;
                            }
                            const std::string kind = std::string(t.name)
                                                     + (scale == CP::Scale_Std ? " autoscaled" : " centred");
                            if (seconds.empty()) {
                                std::printf("%-8s %-8s %-9s %4llu %7ld   failed %s\n", plsda ? "PLS-DA" : "PLS1",
                                            loo ? "LOO" : "10 folds", shape, static_cast<unsigned long long>(A),
                                            threads, kind.c_str());
                                continue;
                            }
                            std::sort(seconds.begin(), seconds.end());
                            std::printf("%-8s %-8s %-9s %4llu %7ld %9.3f %9.3f   %-22.15g %s\n",
                                        plsda ? "PLS-DA" : "PLS1", loo ? "LOO" : "10 folds", shape,
                                        static_cast<unsigned long long>(A), threads, seconds[seconds.size() / 2],
                                        seconds.front(), check, kind.c_str());
                            std::fflush(stdout);
                        }
                    }
                }
    }
    return status;
}
