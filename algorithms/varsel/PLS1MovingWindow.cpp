#include "PLS1MovingWindow.h"

#include "core/BlasThreads.h"
#include "core/CVFolds.h"
#include "core/RegionFailure.h"
#include "core/Roc.h"
#include "core/ScanProgress.h"
#include "core/VeltraneDLL.h"
#include "opls/OPLSFilter.h"
#include "pls/PLS1KernelFolds.h"
#include "pls/PLS1Nipals.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace VLT {
namespace PLS1 {

namespace {

enum class WindowModel { Pls, Opls };

struct Scan
{
    arma::mat Xp;          // n x p  pretreated
    arma::vec y;           // n      mean-centred
    arma::uword h = 0;     // half-width
    arma::uword c = 0;     // model sizes
    WindowModel model = WindowModel::Pls;
    arma::mat band;        // (2h + 1) x p  cross-products of near columns (PLS windows)
    arma::vec Xy;          // p      X'y
    double yy = 0.0;       // y'y
};

arma::mat nipalsCoefficients(const arma::mat& X, const arma::vec& y, int ncomp)
{
    arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
    NIPALS(X, y, ncomp, B, Wstar, T, P, Q, U, W, R2X, R2Y);
    return B;
}

double rms(const arma::vec& residual)
{
    return std::sqrt(arma::mean(arma::square(residual)));
}

// Cross-products of the pretreated columns near one another: band(d, i) =
// x_i'x_{i+d} for d < width, so that every window's X'X is read from it.
arma::mat band(const arma::mat& Xp, arma::uword width)
{
    const arma::uword n = Xp.n_rows, p = Xp.n_cols;
    arma::mat B(width, p, arma::fill::zeros);
    const long long pp = static_cast<long long>(p);
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (n * p * width >= (1u << 20))
    for (long long ii = 0; ii < pp; ++ii) {
        const arma::uword i = static_cast<arma::uword>(ii);
        const double* xi = Xp.colptr(i);
        for (arma::uword d = 0; d < width && i + d < p; ++d) {
            const double* xj = Xp.colptr(i + d);
            double sum = 0.0;
            for (arma::uword r = 0; r < n; ++r)
                sum += xi[r] * xj[r];
            B(d, i) = sum;
        }
    }
    return B;
}

// Regression vectors (w x c) of PLS with 1..c components on a window, from
// its cross-products S = X'X and s = X'y of n samples whose centred response
// has sum of squares yy: NIPALS's up to rounding, the last repeated from a
// component whose fit is rounding on (ComponentFit::Spent). Empty where the
// response does not vary or the form cannot decide a component (see
// judgeComponent): NIPALS on the window's columns then decides.
arma::mat covarianceCoefficients(const arma::mat& S, arma::vec s, arma::uword c, double yy, double n)
{
    const arma::uword w = S.n_rows;
    const detail::RoundingScale scale{arma::trace(S), yy, n, static_cast<double>(w)};
    if (!(yy > 0.0))
        return arma::mat();
    arma::mat Wstar(w, c), P(w, c), B(w, c);
    arma::vec b(w, arma::fill::zeros);
    for (arma::uword a = 0; a < c; ++a) {
        const arma::vec v = s / arma::norm(s, 2);
        // v less its share along the earlier loadings: X r is the score of the deflated X.
        arma::vec r = v;
        if (a > 0)
            r -= Wstar.head_cols(a) * (P.head_cols(a).t() * v);
        const arma::vec Sr = S * r;
        const double tt = arma::dot(r, Sr);
        const double q = arma::dot(s, r) / tt;
        const detail::ComponentFit fit = detail::judgeComponent(tt, arma::dot(r, r), q, scale);
        if (fit == detail::ComponentFit::Undecided)
            return arma::mat();
        if (fit == detail::ComponentFit::Spent) {
            B.cols(a, c - 1).each_col() = b;
            break;
        }
        Wstar.col(a) = r;
        P.col(a) = Sr / tt;
        s -= Sr * q;
        b += r * q;
        B.col(a) = b;
    }
    return B;
}

// Row j of the tables from a PLS model with 1..c components on the window,
// whose model comes from the band of cross-products (none given: from a fit
// of the window's copy).
void plsWindow(const Scan& s, const arma::mat& Xw, arma::uword j, arma::mat& RMSEF, arma::mat* Error)
{
    arma::mat B;
    try {
        if (!s.band.is_empty()) {
            const arma::uword w = Xw.n_cols, first = j - s.h;
            arma::mat S(w, w);
            for (arma::uword b = 0; b < w; ++b)
                for (arma::uword a = b; a < w; ++a)
                    S(a, b) = S(b, a) = s.band(a - b, first + b);
            B = covarianceCoefficients(S, s.Xy.subvec(first, first + w - 1), s.c, s.yy,
                                       static_cast<double>(s.y.n_elem));
        }
        if (B.is_empty())
            B = nipalsCoefficients(Xw, s.y, static_cast<int>(s.c));
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        B.reset();
    }
    // A fit that stops short predicts 0 from there on.
    if (B.n_rows != Xw.n_cols || B.n_cols < s.c)
        B.resize(Xw.n_cols, s.c);
    const arma::mat F = Xw * B.head_cols(s.c);
    const arma::mat residual = F.each_col() - s.y;
    RMSEF.row(j) = arma::sqrt(arma::mean(arma::square(residual), 0));
    if (!Error)
        return;
    const arma::uvec truth = s.y > 0.0;
    const float n = static_cast<float>(s.y.n_elem);
    for (arma::uword k = 0; k < s.c; ++k) {
        const arma::uvec called = F.col(k) > 0.0;
        const float wrong = static_cast<float>(arma::accu(called != truth));
        (*Error)(j, k) = static_cast<double>(wrong / n);
    }
}

// Row j of the tables from OPLS filtering of the window: component k + 1 is
// removed from what the first k left, the predictive weight stays that of
// the unfiltered window. A component the filter cannot define leaves the
// window as it was.
void oplsWindow(const Scan& s, const arma::mat& Xw, arma::uword j, arma::mat& RMSEF, arma::mat* Error)
{
    detail::OrthogonalFilter filter(Xw, s.y);
    detail::OrthogonalComponent component;
    for (arma::uword k = 0; k < s.c; ++k) {
        filter.removeNext(component);
        const arma::mat& E = filter.filtered();
        arma::mat b = nipalsCoefficients(E, s.y, 1);
        if (b.n_rows != E.n_cols || b.n_cols < 1)
            b.zeros(E.n_cols, 1);
        const arma::vec fitted = E * b.col(0);
        RMSEF(j, k) = rms(fitted - s.y);
        if (Error) {
            arma::mat curve;
            double sensitivity = 0.0, specificity = 0.0, accuracy = 0.0, area = 0.0;
            Gfun::roccurve(fitted, s.y, curve, sensitivity, specificity, accuracy, area);
            (*Error)(j, k) = 1.0 - accuracy;
        }
    }
}

Result scan(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, WindowModel model, bool discriminant,
            arma::mat& RMSEF, arma::mat* Error, arma::Col<unsigned int>& WP,
            CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
            const VLT_VeltraneDLL_Control_Data* control, ProgressCallback callback, void* user)
{
    auto refuse = [&](Result r) {
        RMSEF.reset();
        if (Error)
            Error->reset();
        return r;
    };
    const arma::uword n = X.n_rows, p = X.n_cols;
    // Below a width of 3 no window model exists; a model size beyond
    // min(n - 1, 2h) would leave columns of the tables without a model.
    if (n < 1 || p < 2 || Y.n_rows != n || Y.n_cols != 1 || nMaxPC < 1 || nWndSize < 3
        || static_cast<arma::uword>(nWndSize) >= p)
        return refuse(BadInput);
    Scan s;
    s.h = static_cast<arma::uword>((nWndSize - 1) / 2);
    s.c = std::min<arma::uword>(static_cast<arma::uword>(nWndSize - 1), static_cast<arma::uword>(nMaxPC));
    if (s.c > std::min(n - 1, 2 * s.h))
        return refuse(BadInput);
    s.model = model;
    const char* title = model == WindowModel::Pls ? (discriminant ? "MW-PLSDA" : "MW-PLS")
                                                  : (discriminant ? "MW-OPLSDA" : "MW-OPLS");
    // The line lives from the pretreatment on, counted in windows.
    VLT::detail::ScanProgress progress(title, static_cast<int>(p - 2 * s.h), control, callback, user);

    arma::mat centre, scale, yc;
    if (CDataPretreat::Center(X, centering, s.Xp, centre, 1) != Success
        || CDataPretreat::Scale(s.Xp, scaling, s.Xp, scale, 1) != Success
        || CDataPretreat::Center(Y, CDataPretreat::Center_Mean, yc, centre, 1) != Success)
        return refuse(BadInput);
    s.y = yc.col(0);
    // PLS windows read their models from the cross-products of near columns,
    // formed once; each window then passes over its columns once.
    if (model == WindowModel::Pls && VLT::detail::gFoldCrossProducts.load()) {
        s.band = band(s.Xp, 2 * s.h + 1);
        s.Xy = s.Xp.t() * s.y;
        s.yy = arma::dot(s.y, s.y);
    }

    WP = arma::regspace<arma::Col<unsigned int>>(1, static_cast<unsigned int>(p));
    arma::mat rmsef(p, s.c, arma::fill::zeros);
    arma::mat error(discriminant ? p : 0, s.c, arma::fill::zeros);
    arma::mat* errorOut = discriminant ? &error : nullptr;

    std::atomic<bool> failed{false}, stopped{false};
    const long long first = static_cast<long long>(s.h), last = static_cast<long long>(p - s.h);
    const int threads = openmpThreadCount();
    {
        // Every window is one small model on its own thread.
        VLT::detail::SingleThreadedBlas blas;
        VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(threads) if (threads > 1)
        for (long long jj = first; jj < last; ++jj) try {
            if (failed.load() || stopped.load())
                continue;
            if (progress.stop()) {
                stopped = true;
                continue;
            }
            const arma::uword j = static_cast<arma::uword>(jj);
            try {
                // The window's columns in place: they follow one another.
                const arma::mat Xw(const_cast<double*>(s.Xp.colptr(j - s.h)), n, 2 * s.h + 1, false, true);
                if (s.model == WindowModel::Pls)
                    plsWindow(s, Xw, j, rmsef, errorOut);
                else
                    oplsWindow(s, Xw, j, rmsef, errorOut);
            } catch (...) {
                // An exception must not leave the worker thread.
                failed = true;
            }
            progress.itemDone();
        } catch (...) {
            carried.keep();
        }
        carried.rethrow();
    }
    if (stopped.load())
        return refuse(Stopped);
    if (failed.load())
        return refuse(Failed);
    progress.finish();

    // Variables too close to an end stand with the nearest full window.
    for (arma::uword j = 0; j < s.h; ++j) {
        rmsef.row(j) = rmsef.row(s.h);
        rmsef.row(p - 1 - j) = rmsef.row(p - s.h - 1);
        if (discriminant) {
            error.row(j) = error.row(s.h);
            error.row(p - 1 - j) = error.row(p - s.h - 1);
        }
    }
    RMSEF = std::move(rmsef);
    if (Error)
        *Error = std::move(error);
    return Success;
}

} // namespace

Result mwpls(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, arma::mat& RMSEF,
             arma::Col<unsigned int>& WP, CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
             PLS_Algorithm)
{
    return scan(X, Y, nMaxPC, nWndSize, WindowModel::Pls, false, RMSEF, nullptr, WP, centering, scaling, nullptr,
                nullptr, nullptr);
}

Result mwplsda(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, arma::mat& RMSEF, arma::mat& Error,
               arma::Col<unsigned int>& WP, CDataPretreat::CenterMethod centering,
               CDataPretreat::ScaleMethod scaling, PLS_Algorithm)
{
    return scan(X, Y, nMaxPC, nWndSize, WindowModel::Pls, true, RMSEF, &Error, WP, centering, scaling, nullptr,
                nullptr, nullptr);
}

Result mwopls(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, arma::mat& RMSEF,
              arma::Col<unsigned int>& WP, CDataPretreat::CenterMethod centering,
              CDataPretreat::ScaleMethod scaling, PLS_Algorithm)
{
    return scan(X, Y, nMaxPC, nWndSize, WindowModel::Opls, false, RMSEF, nullptr, WP, centering, scaling, nullptr,
                nullptr, nullptr);
}

Result mwoplsda(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, arma::mat& RMSEF,
                arma::mat& Error, arma::Col<unsigned int>& WP, CDataPretreat::CenterMethod centering,
                CDataPretreat::ScaleMethod scaling, PLS_Algorithm)
{
    return scan(X, Y, nMaxPC, nWndSize, WindowModel::Opls, true, RMSEF, &Error, WP, centering, scaling, nullptr,
                nullptr, nullptr);
}

Result mwpls(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, arma::mat& RMSEF,
             arma::Col<unsigned int>& WP, CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
             PLS_Algorithm, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    return scan(X, Y, nMaxPC, nWndSize, WindowModel::Pls, false, RMSEF, nullptr, WP, centering, scaling, &control,
                callback, user);
}

Result mwplsda(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, arma::mat& RMSEF, arma::mat& Error,
               arma::Col<unsigned int>& WP, CDataPretreat::CenterMethod centering,
               CDataPretreat::ScaleMethod scaling, PLS_Algorithm, const VLT_VeltraneDLL_Control_Data& control,
               ProgressCallback callback, void* user)
{
    return scan(X, Y, nMaxPC, nWndSize, WindowModel::Pls, true, RMSEF, &Error, WP, centering, scaling, &control,
                callback, user);
}

Result mwopls(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, arma::mat& RMSEF,
              arma::Col<unsigned int>& WP, CDataPretreat::CenterMethod centering,
              CDataPretreat::ScaleMethod scaling, PLS_Algorithm, const VLT_VeltraneDLL_Control_Data& control,
              ProgressCallback callback, void* user)
{
    return scan(X, Y, nMaxPC, nWndSize, WindowModel::Opls, false, RMSEF, nullptr, WP, centering, scaling, &control,
                callback, user);
}

Result mwoplsda(const arma::mat& X, const arma::mat& Y, int nMaxPC, int nWndSize, arma::mat& RMSEF,
                arma::mat& Error, arma::Col<unsigned int>& WP, CDataPretreat::CenterMethod centering,
                CDataPretreat::ScaleMethod scaling, PLS_Algorithm, const VLT_VeltraneDLL_Control_Data& control,
                ProgressCallback callback, void* user)
{
    return scan(X, Y, nMaxPC, nWndSize, WindowModel::Opls, true, RMSEF, &Error, WP, centering, scaling, &control,
                callback, user);
}

} // namespace PLS1
} // namespace VLT
