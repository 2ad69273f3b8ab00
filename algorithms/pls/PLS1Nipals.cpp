#include "PLS1Nipals.h"

#include "PLS1KernelFolds.h"
#include "core/MatrixVector.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace VLT {
namespace PLS1 {

namespace {

void clearAll(arma::mat& B, arma::mat& Wstar, arma::mat& T, arma::mat& P, arma::mat& Q,
              arma::mat& U, arma::mat& W, arma::mat& R2X, arma::mat& R2Y)
{
    B.reset(); Wstar.reset(); T.reset(); P.reset(); Q.reset();
    U.reset(); W.reset(); R2X.reset(); R2Y.reset();
}

double nonZero(double v, const char* what)
{
    if (v == 0.0)
        throw std::runtime_error(std::string("PLS: ") + what + " is zero, matrix is singular");
    return v;
}

// Components 0..A-1 of a single-response NIPALS. X is never copied: the
// residual X after a components is X - T P' over the components found so far,
// and every product with it is formed from X and that low-rank correction.
// For one response the inner NIPALS loop converges on its first pass (a second
// pass reproduces w exactly, since q >= 0), so one pass is made.
// yres receives the y residual before each component. The sequence ends at
// the first component that carries nothing, judged against ssX and ssY, the
// sums of squares of X and y:
// - X is spent: no weight can be formed (X'y of the residuals is zero or
//   not a number) or the scores are rounding only (rowScoresAreRounding:
//   what they add to the earlier ones, against the rounding the product
//   with X and the earlier deflations leave in them);
// - X'y is spent: the component's fit of y is rounding only
//   (rowComponentIsRounding, against the rounding its own scores carry and
//   the residual it is fitted to). Its weight, and every later one, would be
//   X'y of a residual whose products with X are their own rounding: no digit
//   of the data sets its direction, and the scores and X residuals it leaves
//   move with the last bits of any product (a fold's left-out scores by a
//   third for one unit in the last place of one entry of X).
// From that component on the scores, loadings, y loadings and weights are 0
// and nothing is deflated. Where the first component already carries
// nothing, for either reason, there is no decomposition: X'y exactly 0 and
// X'y at its rounding are the same response, one that no direction of X
// fits.
struct Reach
{
    arma::uword formed;   // components before the end
    bool scored;          // false where the first component carries nothing
};

// Ends the sequence at component a, whose y residual is yr: from there the
// scores, loadings, weights and y loadings are 0 and the residual stays.
Reach endAt(arma::uword a, const arma::vec& yr, arma::mat& T, arma::mat& P, arma::mat& W, arma::vec& q,
            arma::mat& yres)
{
    if (a == 0)
        return {0, false};
    const arma::uword A = q.n_elem;
    for (arma::uword b = a; b < A; ++b)
        yres.col(b) = yr;
    W.cols(a, A - 1).zeros();
    T.cols(a, A - 1).zeros();
    P.cols(a, A - 1).zeros();
    q.subvec(a, A - 1).zeros();
    return {a, true};
}

Reach decompose(const arma::mat& X, const arma::vec& y, arma::uword A, double ssX, double ssY,
                arma::mat& T, arma::mat& P, arma::mat& W, arma::vec& q, arma::mat& yres)
{
    using VLT::detail::times;
    using VLT::detail::transposedTimes;
    const arma::uword n = X.n_rows, p = X.n_cols;
    T.set_size(n, A); P.set_size(p, A); W.set_size(p, A); q.set_size(A); yres.set_size(n, A);
    const detail::RoundingScale scale{ssX, ssY, static_cast<double>(n), static_cast<double>(p)};
    arma::vec columnNorms(p);
    for (arma::uword j = 0; j < p; ++j)
        columnNorms(j) = std::sqrt(arma::dot(X.col(j), X.col(j)));
    arma::vec yr = y;
    arma::vec w(p), t(n), pa(p), shares;
    // The rounding each component's scores carry (scoreLevel).
    arma::vec levels(A, arma::fill::zeros);
    for (arma::uword a = 0; a < A; ++a) {
        yres.col(a) = yr;
        if (a == 0)
            nonZero(arma::dot(yr, yr), "u'u");
        // The leading columns in place: a subview in a product taken off
        // with -= is copied whole first (n x a of T at every component,
        // about a product with X's worth once a passes p / 2). The products
        // are the same calls on the same numbers.
        const arma::mat Ta(T.memptr(), n, a, false, true);
        const arma::mat Pa(P.memptr(), p, a, false, true);

        w = transposedTimes(X, yr);
        if (a > 0) {
            w -= times(Pa, transposedTimes(Ta, yr));
            // One response's weights are orthogonal. Products with an X that
            // holds an offset (uncentred data) leave its rounding in w along
            // the earlier weights; kept, it makes P'W singular within some
            // tens of components and the left-out predictions grow without
            // bound. Taken off here, where the exact sequence has nothing.
            const arma::mat Wa(W.memptr(), p, a, false, true);
            w -= times(Wa, transposedTimes(Wa, w));
        }
        const double norm = arma::norm(w, 2);
        bool xSpent = !(norm > 0.0) || !std::isfinite(norm);
        double tt = 0.0, qa = 0.0;
        if (!xSpent) {
            w /= norm;
            t = times(X, w);
            if (a > 0) {
                shares = transposedTimes(Pa, w);
                t -= times(Ta, shares);
            }
            levels(a) = detail::scoreLevel(w, columnNorms, levels.head(a), a > 0 ? shares : arma::vec());
            xSpent = detail::rowScoresAreRounding(t, Ta, levels(a), scale);
        }
        bool spent = xSpent;
        if (!spent) {
            tt = arma::dot(t, t);
            qa = arma::dot(yr, t) / tt;
            spent = detail::rowComponentIsRounding(tt, qa, levels(a), arma::dot(yr, yr), scale);
        }
        if (spent)
            return endAt(a, yr, T, P, W, q, yres);
        nonZero(qa * qa, "q'q");

        pa = transposedTimes(X, t);
        if (a > 0) pa -= times(Pa, transposedTimes(Ta, t));
        pa /= tt;

        yr -= qa * t;
        W.col(a) = w; T.col(a) = t; P.col(a) = pa; q(a) = qa;
    }
    return {A, true};
}

// decompose's sequence for a fold's uncentred rows: products with the rows
// as they stand round each late score by eps times the offset, and those
// with the undeflated rows (as decompose forms them) by eps |X|, where the
// scores themselves are down to the residual's size.
// So the rows are held as E = C + 1 m' (C about the column means, m the
// offset), the y residual as f = g + phi 1 (g about its mean) and the
// scores as t = c + tau 1 (c = C w, tau = m'w), each part deflated on its
// own: C - c p', m - tau p, g - q c, phi - q tau. Where 1'C, 1'g and 1'c
// are zero, as exact arithmetic keeps them, every product with E, f or t is
// one of the parts plus the means' share (E'f = C'g + n phi m), so C and g
// keep the residual's digits as they are deflated, and no rounding of a
// mean is multiplied by the offset. The weights, scores and loadings are
// those of the rows as they stand, and each component is judged as
// decompose judges it.
Reach decomposeAboutMeans(const arma::mat& X, const arma::vec& y, arma::uword A, double ssX, double ssY,
                          arma::mat& T, arma::mat& P, arma::mat& W, arma::vec& q, arma::mat& yres)
{
    using VLT::detail::times;
    using VLT::detail::transposedTimes;
    const arma::uword n = X.n_rows, p = X.n_cols;
    const double nd = static_cast<double>(n);
    T.set_size(n, A); P.set_size(p, A); W.set_size(p, A); q.set_size(A); yres.set_size(n, A);
    const detail::RoundingScale scale{ssX, ssY, nd, static_cast<double>(p)};
    arma::vec columnNorms(p);
    for (arma::uword j = 0; j < p; ++j)
        columnNorms(j) = std::sqrt(arma::dot(X.col(j), X.col(j)));
    arma::vec m = arma::mean(X, 0).t();
    arma::mat C = X.each_row() - m.t();
    // The response comes centred; what its mean keeps is rounding.
    arma::vec g = y - arma::mean(y);
    double phi = 0.0;
    arma::vec w(p), c(n), t(n), pa(p), shares;
    arma::vec levels(A, arma::fill::zeros);
    for (arma::uword a = 0; a < A; ++a) {
        const arma::vec yr = g + phi;
        yres.col(a) = yr;
        const double yy = arma::dot(g, g) + nd * phi * phi;
        if (a == 0)
            nonZero(yy, "u'u");
        const arma::mat Ta(T.memptr(), n, a, false, true);
        const arma::mat Pa(P.memptr(), p, a, false, true);

        w = transposedTimes(C, g) + (nd * phi) * m;
        if (a > 0) {
            // As decompose: what rounding leaves along the earlier weights.
            const arma::mat Wa(W.memptr(), p, a, false, true);
            w -= times(Wa, transposedTimes(Wa, w));
        }
        const double norm = arma::norm(w, 2);
        bool xSpent = !(norm > 0.0) || !std::isfinite(norm);
        double tt = 0.0, qa = 0.0, tau = 0.0;
        if (!xSpent) {
            w /= norm;
            c = times(C, w);
            tau = arma::dot(m, w);
            t = c + tau;
            if (a > 0)
                shares = transposedTimes(Pa, w);
            levels(a) = detail::scoreLevel(w, columnNorms, levels.head(a), a > 0 ? shares : arma::vec());
            xSpent = detail::rowScoresAreRounding(t, Ta, levels(a), scale);
        }
        bool spent = xSpent;
        if (!spent) {
            tt = arma::dot(c, c) + nd * tau * tau;
            qa = (arma::dot(g, c) + nd * phi * tau) / tt;
            spent = detail::rowComponentIsRounding(tt, qa, levels(a), yy, scale);
        }
        if (spent)
            return endAt(a, yr, T, P, W, q, yres);
        nonZero(qa * qa, "q'q");

        pa = (transposedTimes(C, c) + (nd * tau) * m) / tt;
        // Column by column: the outer product is never formed.
        for (arma::uword j = 0; j < p; ++j)
            C.col(j) -= pa(j) * c;
        m -= tau * pa;
        g -= qa * c;
        phi -= qa * tau;
        W.col(a) = w; T.col(a) = t; P.col(a) = pa; q(a) = qa;
    }
    return {A, true};
}

// W (P'W)^-1 over the components formed; a component past them has no
// rotated weight.
arma::mat weightProjections(const arma::mat& W, const arma::mat& P, arma::uword formed)
{
    const arma::uword A = W.n_cols;
    if (formed == A)
        return W * arma::inv(P.t() * W);
    arma::mat Wstar(arma::size(W), arma::fill::zeros);
    if (formed > 0)
        Wstar.head_cols(formed) =
            W.head_cols(formed) * arma::inv(P.head_cols(formed).t() * W.head_cols(formed));
    return Wstar;
}

void explained(const arma::mat& T, const arma::mat& P, const arma::vec& q,
               double ssX, double ssY, arma::mat& R2X, arma::mat& R2Y)
{
    // Scores are mutually orthogonal, so the diagonal of (T'T)(P'P) is the
    // product of the two diagonals.
    const arma::rowvec tt = arma::sum(arma::square(T), 0);
    const arma::rowvec pp = arma::sum(arma::square(P), 0);
    R2X = arma::cumsum(arma::trans(tt % pp)) / ssX;
    R2Y = arma::cumsum(arma::trans(tt) % arma::square(q)) / ssY;
}

bool shapesFit(const arma::mat& X, const arma::mat& Y, int ncomp)
{
    // The per-component regression vector has room for one response column.
    return X.n_rows >= 1 && X.n_cols >= 2 && Y.n_rows == X.n_rows && Y.n_cols == 1 && ncomp > 0;
}

// NIPALS below; without coefficients B is left empty.
Result nipals(const arma::mat& X, const arma::mat& Y, int ncomp, arma::mat& B, arma::mat& Wstar, arma::mat& T,
              arma::mat& P, arma::mat& Q, arma::mat& U, arma::mat& W, arma::mat& R2X, arma::mat& R2Y,
              bool coefficients, bool aboutMeans = false)
{
    if (!shapesFit(X, Y, ncomp)) {
        clearAll(B, Wstar, T, P, Q, U, W, R2X, R2Y);
        return BadInput;
    }
    const arma::uword n = X.n_rows, p = X.n_cols;
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(ncomp)});
    if (A < 1) {
        clearAll(B, Wstar, T, P, Q, U, W, R2X, R2Y);
        return BadInput;
    }

    const double ssX = arma::accu(arma::square(X));
    const double ssY = arma::accu(arma::square(Y));
    arma::vec q;
    const Reach reach = aboutMeans ? decomposeAboutMeans(X, Y.col(0), A, ssX, ssY, T, P, W, q, U)
                                   : decompose(X, Y.col(0), A, ssX, ssY, T, P, W, q, U);
    const arma::uword formed = reach.formed;
    if (!reach.scored) {
        clearAll(B, Wstar, T, P, Q, U, W, R2X, R2Y);
        return Failed;
    }
    // y scores: the y residual before each component divided by its q; a
    // component that carries nothing has none.
    for (arma::uword a = 0; a < A; ++a) {
        if (a < formed)
            U.col(a) /= q(a);
        else
            U.col(a).zeros();
    }

    B.set_size(p, coefficients ? A : 0);
    for (arma::uword a = 0; a < A && coefficients; ++a) {
        if (a >= formed) {
            B.col(a) = formed > 0 ? arma::vec(B.col(formed - 1)) : arma::vec(p, arma::fill::zeros);
            continue;
        }
        const arma::mat PtW = P.cols(0, a).t() * W.cols(0, a);
        B.col(a) = W.cols(0, a) * (arma::inv(PtW) * q.subvec(0, a));
    }
    explained(T, P, q, ssX, ssY, R2X, R2Y);
    Wstar = weightProjections(W, P, formed);
    Q = q;
    return Success;
}

} // namespace

Result NIPALS(const arma::mat& X, const arma::mat& Y, int ncomp,
              arma::mat& B, arma::mat& Wstar, arma::mat& T, arma::mat& P,
              arma::mat& Q, arma::mat& U, arma::mat& W,
              arma::mat& R2X, arma::mat& R2Y)
{
    return nipals(X, Y, ncomp, B, Wstar, T, P, Q, U, W, R2X, R2Y, true);
}

namespace detail {

Result foldNIPALS(const arma::mat& X, const arma::mat& Y, int ncomp, arma::mat& Wstar, arma::mat& T, arma::mat& P,
                  arma::mat& Q, arma::mat& U, arma::mat& W, arma::mat& R2X, arma::mat& R2Y, bool aboutMeans)
{
    arma::mat B;
    return nipals(X, Y, ncomp, B, Wstar, T, P, Q, U, W, R2X, R2Y, false, aboutMeans);
}

} // namespace detail

Result NIPALS0(const arma::mat& X, const arma::mat& Y, int ncomp,
               arma::mat& B, arma::mat& Wstar, arma::mat& T, arma::mat& P,
               arma::mat& Q, arma::mat& U, arma::mat& W,
               arma::mat& R2X, arma::mat& R2Y)
{
    if (!shapesFit(X, Y, ncomp)) {
        clearAll(B, Wstar, T, P, Q, U, W, R2X, R2Y);
        return BadInput;
    }
    const double ssX = arma::accu(arma::square(X));
    const double ssY = arma::accu(arma::square(Y));
    arma::vec q;
    const Reach reach = decompose(X, Y.col(0), static_cast<arma::uword>(ncomp), ssX, ssY, T, P, W, q, U);
    const arma::uword formed = reach.formed;
    if (!reach.scored) {
        clearAll(B, Wstar, T, P, Q, U, W, R2X, R2Y);
        return Failed;
    }
    explained(T, P, q, ssX, ssY, R2X, R2Y);
    Wstar = weightProjections(W, P, formed);
    B = Wstar * q;
    Q = q;
    return Success;
}

} // namespace PLS1
} // namespace VLT
