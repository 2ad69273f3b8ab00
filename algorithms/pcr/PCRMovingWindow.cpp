/*
 * Slides a window over the variables, regresses y on the leading components of each window, and
 * records the calibration error by centre variable and component count. Both public overloads lead
 * to one scan, which pretreats the whole X once and then handles the windows in parallel, each
 * writing only its own row of RMSEF. The algorithm argument is ignored, as windows are decomposed
 * by NIPALS. A stop is noticed between windows and ends the scan with RMSEF emptied.
 */
#include "PCRMovingWindow.h"

#include "PCRProjection.h"
#include "core/BlasThreads.h"
#include "core/RegionFailure.h"
#include "core/ScanProgress.h"
#include "core/VeltraneDLL.h"
#include "pca/PCA_NIPALS.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>

namespace VLT {
namespace PCR1 {

namespace {

Result scan(const arma::mat& X, const arma::mat& Y, int MaxPC, int windowSize, arma::mat& RMSEF,
            arma::Col<unsigned int>& WP, CDataPretreat::CenterMethod centerMethod,
            CDataPretreat::ScaleMethod scaleMethod, const VLT_VeltraneDLL_Control_Data* control,
            ProgressCallback callback, void* user)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // Below 3 a window is one column wide, which the decomposition refuses.
    if (n < 1 || p < 2 || Y.n_rows != n || Y.n_cols != 1 || MaxPC < 1 || windowSize < 3
        || static_cast<arma::uword>(windowSize) >= p) {
        RMSEF.reset();
        return BadInput;
    }
    arma::mat Xc, centre, scale, yc, ybar;
    CDataPretreat::Center(X, centerMethod, Xc, centre, 1);
    CDataPretreat::Scale(Xc, scaleMethod, Xc, scale, 1);
    CDataPretreat::Center(Y, CDataPretreat::Center_Mean, yc, ybar, 1);
    const double yMean = ybar(0);
    const arma::vec y = Y.col(0);

    // The window spans 2 * half + 1 columns, so an even size loses one: sizes 5 and 6 both give
    // half = 2 and five columns.
    const arma::uword half = static_cast<arma::uword>(windowSize - 1) / 2;
    const arma::uword A = std::min<arma::uword>(static_cast<arma::uword>(windowSize - 1),
                                                static_cast<arma::uword>(MaxPC));
    WP = arma::regspace<arma::Col<unsigned int>>(1, static_cast<unsigned int>(p));
    RMSEF.set_size(p, A);
    // Infinity marks a row without a result; the check after the loop and the failed windows
    // depend on it.
    RMSEF.fill(std::numeric_limits<double>::infinity());

    const int threads = openmpThreadCount();
    auto blas = std::make_unique<VLT::detail::SingleThreadedBlas>();
    std::atomic<bool> stopped{false};
    // Only centres with a full window are visited: p = 10 and half = 2 give columns 2 to 7, six
    // windows.
    const long long first = static_cast<long long>(half), last = static_cast<long long>(p - half);
    VLT::detail::ScanProgress progress("MW-PCR", static_cast<int>(last - first), control, callback, user);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(threads) if (threads > 1)
    // An exception must not leave an OpenMP loop body, so it is kept here and rethrown after the
    // region. For the same reason of loop structure a stop skips the remaining iterations with
    // continue, as break is not allowed.
    for (long long jj = first; jj < last; ++jj) try {
        if (stopped.load())
            continue;
        if (progress.stop()) {
            stopped = true;
            continue;
        }
        const arma::uword j = static_cast<arma::uword>(jj);
        try {
            const arma::mat W = Xc.cols(j - half, j + half);
            arma::vec s;
            arma::mat T, P;
            // A window whose decomposition falls short keeps its row +inf.
            if (PCA_NIPALS::Apply(W, s, T, P, static_cast<int>(A), 100, 1e-12) == Success && T.n_cols == A) {
                const arma::vec q = detail::yLoadings(T, yc);
                arma::vec b(W.n_cols, arma::fill::zeros);
                for (arma::uword a = 0; a < A; ++a) {
                    // b must grow before the error is taken, so that column a describes the model
                    // with a + 1 components.
                    b += P.col(a) * q(a);
                    RMSEF(j, a) = std::sqrt(arma::mean(arma::square(W * b + yMean - y)));
                }
            }
        } catch (...) {
            // The window's row stays +inf.
        }
        progress.itemDone();
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    blas.reset();
    if (stopped.load()) {
        RMSEF.reset();
        return Stopped;
    }
    progress.finish();
    // Looks only at the computed rows and must precede the edge copy. One finite value is enough
    // for success.
    if (arma::all(arma::vectorise(RMSEF.rows(half, p - half - 1)) == std::numeric_limits<double>::infinity()))
        return Failed;
    // Edge variables borrow the nearest full window: with p = 10 and half = 2, rows 0 and 1 copy
    // row 2, and rows 9 and 8 copy row 7.
    for (arma::uword j = 0; j < half; ++j) {
        RMSEF.row(j) = RMSEF.row(half);
        RMSEF.row(p - 1 - j) = RMSEF.row(p - half - 1);
    }
    return Success;
}

} // namespace

Result mwpcr(const arma::mat& X, const arma::mat& Y, int MaxPC, int windowSize, arma::mat& RMSEF,
             arma::Col<unsigned int>& WP, CDataPretreat::CenterMethod centerMethod,
             CDataPretreat::ScaleMethod scaleMethod, PCR_Algorithm /*algorithm*/)
{
    return scan(X, Y, MaxPC, windowSize, RMSEF, WP, centerMethod, scaleMethod, nullptr, nullptr, nullptr);
}

Result mwpcr(const arma::mat& X, const arma::mat& Y, int MaxPC, int windowSize, arma::mat& RMSEF,
             arma::Col<unsigned int>& WP, CDataPretreat::CenterMethod centerMethod,
             CDataPretreat::ScaleMethod scaleMethod, PCR_Algorithm /*algorithm*/,
             const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    return scan(X, Y, MaxPC, windowSize, RMSEF, WP, centerMethod, scaleMethod, &control, callback, user);
}

} // namespace PCR1
} // namespace VLT
