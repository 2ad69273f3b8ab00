// Times 10-fold cross-validated PLS2 (three random responses) and PLS2-DA
// (three random classes) on random 1000 x 200 data, mean centring, at
// component counts below and past the point where the data's sequence is
// exhausted (about 40 components on random X): 10, 20, 40, 100, 199 (the
// largest the model holds) and 899 (the largest the dialogs accept, cut to
// 199 by the model). bench_pls2_components.py and .R time the same folds
// with scikit-learn's PLSRegression and R's plsr.
//   bench_pls2_components [pls2|pls2da] [A ...]
// prints one line per count: seconds, result code and a checksum of the
// left-out predictions with the largest count.
#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run
{
    double seconds = 0.0, checksum = 0.0;
    int code = 0;
};

Run cv(bool da, const arma::mat& X, const arma::mat& Y, const arma::Col<unsigned int>& folds, int A)
{
    VLT_VeltraneDLL_Control_Data control;
    namespace CP = VLT::CDataPretreat;
    const arma::rowvec xw = arma::ones<arma::rowvec>(X.n_cols);
    Run r;
    const auto start = Clock::now();
    if (da) {
        VLT::PLS2::PLS2_LDA m;
        r.code = VLT::PLS2::plslda(X, Y, xw, m, A, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, folds,
                                   CP::Center_Mean, CP::Scale_None, 0, VLT::PLS2::PLS_NIPALS, control, nullptr,
                                   nullptr);
        r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (r.code == VLT::Success)
            r.checksum = arma::accu(arma::abs(m.YPredictedValidation.slice(m.YPredictedValidation.n_slices - 1)));
    } else {
        VLT::PLS2::PLS2_Model m;
        r.code = VLT::PLS2::pls(X, Y, xw, arma::ones<arma::rowvec>(Y.n_cols), m, A, VLT::CV_Systematic123123,
                                VLT::CV_Y_Original, 10, 1, folds, CP::Center_Mean, CP::Scale_None,
                                VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr);
        r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (r.code == VLT::Success)
            r.checksum = arma::accu(arma::abs(m.YPredictedValidation.slice(m.YPredictedValidation.n_slices - 1)));
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    VLT::keepWorkingMemory(); // as the program does at start
    const bool da = argc > 1 && std::strcmp(argv[1], "pls2da") == 0;
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {10, 20, 40, 100, 199, 899};

    const arma::uword n = 1000, p = 200;
    arma::arma_rng::set_seed(4242);
    const arma::mat X = arma::randn(n, p);
    const arma::mat Y = da ? arma::mat(arma::floor(3.0 * arma::randu(n, 1)) + 1.0) : arma::mat(arma::randn(n, 3));
    arma::Col<unsigned int> folds(n);
    for (arma::uword i = 0; i < n; ++i)
        folds(i) = static_cast<unsigned int>(i % 10);

    // One run off the clock, so that the first count does not pay for the
    // process's start (its threads and the pages of its heap).
    cv(da, X, Y, folds, 10);
    for (const int A : counts) {
        const Run r = cv(da, X, Y, folds, A);
        std::printf("%s 1000 x 200, 10 folds, A = %d: %.4f s (code %d, checksum %.10g)\n", da ? "PLS2-DA" : "PLS2", A,
                    r.seconds, r.code, r.checksum);
        std::fflush(stdout);
    }
    return 0;
}
