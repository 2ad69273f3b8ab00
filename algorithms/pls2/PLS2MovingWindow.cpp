/*
 * Slides a window of neighbouring variables along X and fits a separate PLS2 model inside it,
 * recording for every window centre and component count how well the fitted samples themselves are
 * reproduced. The public overloads forward to scanPls (regression) or scanPlsda (class labels);
 * both check the input, pretreat the full matrices once and hand them to scanWindows. There the
 * windows run in parallel, each writing only its own row of the shared tables. The error tables
 * are emptied when the scan is stopped, and rows too near either end for a full window are copied
 * afterwards from the nearest evaluated one.
 */
#include "PLS2MovingWindow.h"

#include "PLS2DAClasses.h"
#include "PLS2Nipals.h"
#include "core/BlasThreads.h"
#include "core/RegionFailure.h"
#include "core/ScanProgress.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

namespace VLT {
namespace PLS2 {

namespace {

// Extra input for scoring a window as a classifier. The coding is borrowed, so the caller's object
// must outlive the scan.
struct Classes
{
    const detail::ClassCoding* coding = nullptr;
    arma::rowvec yCent;   // added back before the decision
};

// Fits every window and fills its rows; classes is null for mwpls. With a
// control, its stop flag is checked before every window (a pause holds
// there); false, with the tables emptied, once it is set. Progress as
// ScanProgress, in windows.
bool scanWindows(const arma::mat& Xc, const arma::mat& Yc, arma::uword h, arma::uword g,
                 const Classes* classes, arma::mat& RMSEF, arma::mat* ERROR,
                 const VLT_VeltraneDLL_Control_Data* control, ProgressCallback callback, void* user)
{
    // classes and ERROR go together: where classes is given, ERROR is written without a null
    // check.
    const arma::uword n = Xc.n_rows, p = Xc.n_cols, m = Yc.n_cols;
    RMSEF.set_size(p, g);
    // +inf marks a cell with no model, including component counts beyond those NIPALS returns for
    // a window.
    RMSEF.fill(arma::datum::inf);
    if (ERROR) {
        ERROR->set_size(p, g);
        ERROR->fill(arma::datum::inf);
    }
    // A window size of 1 gives g = 0: the tables keep p rows and no columns, and the scan counts
    // as complete.
    if (g == 0)
        return true;
    std::atomic<bool> stopped{false};
    // Centres run from h to p - h - 1, so d - h and d + h stay inside the table: p = 100 and h = 5
    // give centres 5 to 94. A window wider than the data leaves the range empty (p = 10, h = 9:
    // first 9, last 1), hence the signed type and the clamp at 0 for the progress total.
    const long long first = static_cast<long long>(h), last = static_cast<long long>(p) - static_cast<long long>(h);
    VLT::detail::ScanProgress progress(classes ? "MW-PLS2DA" : "MW-PLS2", static_cast<int>(std::max(last - first, 0LL)),
                                       control, callback, user);
    const int threads = openmpThreadCount();
    {
        // One NIPALS per window on its own thread; BLAS stays on that thread.
        auto blas = std::make_unique<VLT::detail::SingleThreadedBlas>();
        // An exception may not leave an OpenMP region, so one thrown outside the inner try, for
        // instance by the progress calls, is kept here and rethrown after the loop.
        VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(threads) if (threads > 1)
        for (long long dd = first; dd < last; ++dd) try {
            // An OpenMP loop cannot be left with break; after a stop the remaining iterations just
            // fall through.
            if (stopped.load())
                continue;
            if (progress.stop()) {
                stopped = true;
                continue;
            }
            const arma::uword d = static_cast<arma::uword>(dd);
            arma::cube B;
            try {
                const arma::mat Xw = Xc.cols(d - h, d + h);
                arma::mat Wstar, T, P, Ct, U, W, R2X, R2Y;
                // A fit that reports failure, unlike one that throws, gets zero coefficients: its
                // predictions are the response means, so RMSEF becomes the root mean square of Yc
                // for every component count.
                if (NIPALS(Xw, Yc, static_cast<int>(g), B, Wstar, T, P, Ct, U, W, R2X, R2Y) != Success)
                    B.zeros(2 * h + 1, m, g);
                // Slice i holds the coefficients of the model with i + 1 components, so one NIPALS
                // run fills the whole row.
                for (arma::uword i = 0; i < B.n_slices && i < g; ++i) {
                    arma::mat F = Xw * B.slice(i);
                    // Taken while F is still centred like Yc; the class decision below shifts F
                    // back to the original level. The divisor is the plain n * m, with no
                    // correction for the components used.
                    RMSEF(d, i) = std::sqrt(arma::accu(arma::square(F - Yc)) / static_cast<double>(n * m));
                    if (classes) {
                        F.each_row() += classes->yCent;
                        const arma::vec decided = detail::decide(F, classes->coding->yUnique);
                        // The error rate is divided in single precision and then widened: 1 wrong
                        // of 3 is stored as about 0.33333334.
                        const arma::uword wrong = arma::accu(decided != classes->coding->truth);
                        (*ERROR)(d, i) = static_cast<double>(static_cast<float>(wrong) / static_cast<float>(n));
                    }
                }
            } catch (...) {
                // A window that fails keeps +inf; the others go on.
            }
            progress.itemDone();
        } catch (...) {
            carried.keep();
        }
        carried.rethrow();
    }
    // A stopped scan has filled only some rows, so the tables are dropped rather than returned in
    // part.
    if (stopped.load()) {
        RMSEF.reset();
        if (ERROR)
            ERROR->reset();
        return false;
    }
    progress.finish();
    // Edges repeat the nearest evaluated window.
    for (arma::uword d = 0; d < h; ++d) {
        // With h = 2 and p = 10, rows 0 and 1 repeat row 2, and rows 8 and 9 repeat row 7. If no
        // window fitted, the copied rows are +inf as well.
        RMSEF.row(d) = RMSEF.row(h);
        if (ERROR) ERROR->row(d) = ERROR->row(h);
    }
    for (arma::uword d = p - h; d < p; ++d) {
        RMSEF.row(d) = RMSEF.row(p - h - 1);
        if (ERROR) ERROR->row(d) = ERROR->row(p - h - 1);
    }
    return true;
}

// Scaling works in place on the already centred X, so the order matters. The responses are
// mean-centred whatever centering is chosen for X; only their centre is handed back, as the class
// decision needs it.
bool pretreat(const arma::mat& X, const arma::mat& Y, CDataPretreat::CenterMethod centering,
              CDataPretreat::ScaleMethod scaling, arma::mat& Xc, arma::mat& Yc, arma::mat& yCent)
{
    arma::mat xCent, xScale;
    return CDataPretreat::Center(X, centering, Xc, xCent, 1) == Success
        && CDataPretreat::Scale(Xc, scaling, Xc, xScale, 1) == Success
        && CDataPretreat::Center(Y, CDataPretreat::Center_Mean, Yc, yCent, 1) == Success;
}

// Variable numbers counted from 1: entry d labels row d of the error tables.
arma::Col<arma::uword> positions(arma::uword p) { return arma::regspace<arma::Col<arma::uword>>(1, p); }

Result scanPls(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, arma::mat& RMSEF,
               arma::Col<arma::uword>& WP, CDataPretreat::CenterMethod centering,
               CDataPretreat::ScaleMethod scaling, const VLT_VeltraneDLL_Control_Data* control,
               ProgressCallback callback, void* user)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // h >= p: the edge rows would be copied from outside the table.
    if (n < 1 || p < 2 || Y.n_rows != n || Y.n_cols < 1 || nMaxPC < 1 || nWndSize < 1
        || static_cast<arma::uword>((nWndSize - 1) / 2) >= p) {
        RMSEF.reset();
        return BadInput;
    }
    const arma::uword h = static_cast<arma::uword>((nWndSize - 1) / 2);
    // Keeps the component count within the window's 2h + 1 columns, also for even sizes: nWndSize
    // = 10 gives h = 4, 9 columns and at most 9 components; 11 gives h = 5, 11 columns and at most
    // 10.
    const arma::uword g = std::min<arma::uword>(static_cast<arma::uword>(nWndSize - 1), static_cast<arma::uword>(nMaxPC));
    arma::mat Xc, Yc, yCent;
    if (!pretreat(X, Y, centering, scaling, Xc, Yc, yCent)) {
        RMSEF.reset();
        return BadInput;
    }
    // Set only once the input has passed, so a rejected call leaves WP as it was, while a stopped
    // one returns it filled beside an empty RMSEF.
    WP = positions(p);
    return scanWindows(Xc, Yc, h, g, nullptr, RMSEF, nullptr, control, callback, user) ? Success : Stopped;
}

Result scanPlsda(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, arma::mat& RMSEF,
                 arma::mat& ERROR, arma::Col<arma::uword>& WP, CDataPretreat::CenterMethod centering,
                 CDataPretreat::ScaleMethod scaling, const VLT_VeltraneDLL_Control_Data* control,
               ProgressCallback callback, void* user)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // Stricter than scanPls: the window must be smaller than p, so 2h is at most p - 2 and at
    // least two windows are always evaluated.
    if (n < 1 || p < 2 || Y.n_rows != n || Y.n_cols != 1 || nMaxPC < 1 || nWndSize < 1
        || static_cast<arma::uword>(nWndSize) >= p) {
        RMSEF.reset();
        ERROR.reset();
        return BadInput;
    }
    for (arma::uword i = 0; i < n; ++i) {
        int code = 0;
        if (!detail::classCode(Y(i), code)) {
            RMSEF.reset();
            ERROR.reset();
            return BadInput;
        }
    }
    detail::ClassCoding coding;
    if (!detail::codeLabels(Y, coding))
        return BadInput;   // one class: every output kept
    const arma::uword h = static_cast<arma::uword>((nWndSize - 1) / 2);
    const arma::uword g = std::min<arma::uword>(static_cast<arma::uword>(nWndSize - 1), static_cast<arma::uword>(nMaxPC));
    arma::mat Xc, Yc, yCent;
    // The model is fitted to the coded class matrix D, not to the label column, so m in
    // scanWindows is the number of columns of D.
    if (!pretreat(X, coding.D, centering, scaling, Xc, Yc, yCent)) {
        RMSEF.reset();
        ERROR.reset();
        return BadInput;
    }
    WP = positions(p);
    Classes classes;
    classes.coding = &coding;
    classes.yCent = yCent;
    return scanWindows(Xc, Yc, h, g, &classes, RMSEF, &ERROR, control, callback, user) ? Success : Stopped;
}

} // namespace

// The algorithm argument is unnamed and has no effect: every window is fitted by NIPALS.
Result mwpls(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, arma::mat& RMSEF,
             arma::Col<arma::uword>& WP, CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
             PLS_Algorithm)
{
    return scanPls(X, Y, nMaxPC, nWndSize, RMSEF, WP, centering, scaling, nullptr, nullptr, nullptr);
}

Result mwpls(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, arma::mat& RMSEF,
             arma::Col<arma::uword>& WP, CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
             PLS_Algorithm, const VLT_VeltraneDLL_Control_Data& control,
             ProgressCallback callback, void* user)
{
    return scanPls(X, Y, nMaxPC, nWndSize, RMSEF, WP, centering, scaling, &control, callback, user);
}

Result mwplsda(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, arma::mat& RMSEF, arma::mat& ERROR,
               arma::Col<arma::uword>& WP, CDataPretreat::CenterMethod centering,
               CDataPretreat::ScaleMethod scaling, PLS_Algorithm)
{
    return scanPlsda(X, Y, nMaxPC, nWndSize, RMSEF, ERROR, WP, centering, scaling, nullptr, nullptr, nullptr);
}

Result mwplsda(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, arma::mat& RMSEF, arma::mat& ERROR,
               arma::Col<arma::uword>& WP, CDataPretreat::CenterMethod centering,
               CDataPretreat::ScaleMethod scaling, PLS_Algorithm, const VLT_VeltraneDLL_Control_Data& control,
               ProgressCallback callback, void* user)
{
    return scanPlsda(X, Y, nMaxPC, nWndSize, RMSEF, ERROR, WP, centering, scaling, &control, callback, user);
}

} // namespace PLS2
} // namespace VLT
