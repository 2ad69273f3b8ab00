// Cross-validated PLS1, PLS-DA (two classes), PLS2 (three responses) and
// PLS2-DA (three classes) of random 1000 x 200 N(0, 1), mean centring, by
// leave-one-out and by 10 interleaved folds, at 10, 40, 100 and 199
// components (199 the most the table holds; random data spend their PLS
// sequence in some forty). Each line: the median of BENCH_RUNS runs (3 by
// default) and checksums of the left-out predictions and of the fit's
// selectivity ratios at the largest count, so that two builds can be told
// to agree. BENCH_OFFSET=c adds c to X and fits it uncentred (the route of
// tables far from zero). BENCH_COUNTS="10 40" runs those counts only,
// BENCH_CV=loo or folds one of the two.
//   bench_pls_family_counts [FAMILY...]   FAMILY: pls1, plsda, pls2, pls2da
#include "core/CVIndex.h"
#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace CP = VLT::CDataPretreat;
using Clock = std::chrono::steady_clock;

struct Data
{
    arma::mat X, y, codes, Y3, classes;
};

Data makeData()
{
    Data d;
    arma::arma_rng::set_seed(4242);
    d.X = arma::randn(1000, 200);
    if (const char* offset = std::getenv("BENCH_OFFSET"))
        d.X += std::atof(offset);
    d.y = arma::randn(1000, 1);
    d.codes = arma::sign(d.y);
    d.Y3 = arma::randn(1000, 3);
    d.classes = arma::floor(3.0 * arma::randu(1000, 1)) + 1.0;
    return d;
}

CP::CenterMethod centring()
{
    return std::getenv("BENCH_OFFSET") ? CP::Center_None : CP::Center_Mean;
}

struct Outcome
{
    double seconds = -1.0, predictions = 0.0, ratios = 0.0;
    int code = 0;
};

double finiteSum(const arma::mat& m)
{
    double s = 0.0;
    for (const double v : m)
        if (std::isfinite(v))
            s += std::abs(v);
    return s;
}

double lastSlice(const arma::cube& c) { return c.n_slices ? arma::accu(arma::abs(c.slice(c.n_slices - 1))) : 0.0; }

Outcome run(const std::string& family, const Data& d, bool loo, int A)
{
    const arma::uword n = d.X.n_rows, p = d.X.n_cols;
    arma::Col<unsigned int> index(n);
    for (arma::uword i = 0; i < n; ++i)
        index(i) = static_cast<unsigned int>(loo ? i : i % 10);
    const VLT::CV_Type type = loo ? VLT::CV_LeaveOneOut : VLT::CV_Systematic123123;
    const int k = loo ? static_cast<int>(n) : 10;
    const arma::rowvec xw = arma::ones<arma::rowvec>(p);
    VLT_VeltraneDLL_Control_Data control;
    Outcome o;
    const auto start = Clock::now();
    if (family == "pls1") {
        VLT::PLS1::PLS1_Model m;
        o.code = VLT::PLS1::pls(d.X, d.y, xw, arma::ones<arma::rowvec>(1), m, A, type, VLT::CV_Y_Original, k, 1,
                                index, centring(), CP::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr,
                                nullptr);
        o.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        o.predictions = lastSlice(m.YPredictedValidation);
        o.ratios = finiteSum(m.SR);
    } else if (family == "plsda") {
        VLT::PLS1::PLS1_LDA m;
        o.code = VLT::PLS1::plslda(d.X, d.codes, xw, m, A, type, VLT::CV_Y_Original, k, 1, index, centring(),
                                   CP::Scale_None, 0, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
        o.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        o.predictions = lastSlice(m.YPredictedValidation);
        o.ratios = finiteSum(m.SR);
    } else if (family == "pls2") {
        VLT::PLS2::PLS2_Model m;
        o.code = VLT::PLS2::pls(d.X, d.Y3, xw, arma::ones<arma::rowvec>(3), m, A, VLT::CV_Custom, VLT::CV_Y_Original,
                                0, 1, index, centring(), CP::Scale_None, VLT::PLS2::PLS_NIPALS, control,
                                nullptr, nullptr);
        o.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        o.predictions = lastSlice(m.YPredictedValidation);
        o.ratios = finiteSum(m.SR);
    } else {
        VLT::PLS2::PLS2_LDA m;
        o.code = VLT::PLS2::plslda(d.X, d.classes, xw, m, A, VLT::CV_Custom, VLT::CV_Y_Original, 0, 1, index,
                                   centring(), CP::Scale_None, 0, VLT::PLS2::PLS_NIPALS, control, nullptr,
                                   nullptr);
        o.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        o.predictions = lastSlice(m.YPredictedValidation);
        o.ratios = finiteSum(m.SR);
    }
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    VLT::keepWorkingMemory(); // as the program does at start
    std::vector<std::string> families;
    for (int i = 1; i < argc; ++i) {
        const std::string family = argv[i];
        if (family != "pls1" && family != "plsda" && family != "pls2" && family != "pls2da") {
            std::fprintf(stderr, "usage: bench_pls_family_counts [pls1|plsda|pls2|pls2da ...]\n");
            return family == "--help" ? 0 : 2;
        }
        families.push_back(family);
    }
    if (families.empty())
        families = {"pls1", "plsda", "pls2", "pls2da"};
    const char* runsText = std::getenv("BENCH_RUNS");
    const int runs = std::max(1, runsText ? std::atoi(runsText) : 3);
    std::vector<int> counts = {10, 40, 100, 199};
    if (const char* asked = std::getenv("BENCH_COUNTS")) {
        counts.clear();
        for (char* end = nullptr; *asked; asked = end) {
            const long A = std::strtol(asked, &end, 10);
            if (end == asked)
                break;
            counts.push_back(static_cast<int>(A));
        }
    }
    const char* cv = std::getenv("BENCH_CV");
    std::vector<bool> kinds = {true, false};
    if (cv && std::string(cv) == "loo")
        kinds = {true};
    else if (cv && std::string(cv) == "folds")
        kinds = {false};
    const Data d = makeData();
    const char* offset = std::getenv("BENCH_OFFSET");
    std::printf("random 1000 x 200%s%s, %s; %d threads; median of %d\n", offset ? " + " : "", offset ? offset : "",
                offset ? "uncentred" : "mean centring", VLT::openmpThreadCount(), runs);
    // One run off the clock: the process's threads and heap pages.
    run("pls1", d, false, 10);
    for (const std::string& family : families)
        for (const bool loo : kinds)
            for (const int A : counts) {
                std::vector<double> seconds;
                Outcome o;
                for (int r = 0; r < runs; ++r) {
                    o = run(family, d, loo, A);
                    seconds.push_back(o.seconds);
                }
                std::sort(seconds.begin(), seconds.end());
                std::printf("%-6s %-13s A = %3d: %8.4f s  (code %d, predictions %.10g, SR %.10g)\n", family.c_str(),
                            loo ? "leave-one-out" : "10 folds", A, seconds[seconds.size() / 2], o.code,
                            o.predictions, o.ratios);
                std::fflush(stdout);
            }
    return 0;
}
