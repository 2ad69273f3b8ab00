#include "PLS2Nipals.h"

#include "core/Gemm.h"
#include "core/CVFolds.h"
#include "pls/FoldCrossProducts.h"
#include "pls/PLS1KernelFolds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VLT {
namespace PLS2 {

namespace {

const int kMaxPasses = 1000;
const double kTolerance = 1e-8;

Result clearAll(Result r, arma::cube& B, arma::mat& Wstar, arma::mat& T, arma::mat& P, arma::mat& Ct,
                arma::mat& U, arma::mat& W, arma::mat& R2X, arma::mat& R2Y)
{
    B.reset(); Wstar.reset(); T.reset(); P.reset(); Ct.reset();
    U.reset(); W.reset(); R2X.reset(); R2Y.reset();
    return r;
}

// Slice a: W*_a C_a', the coefficients of the first a + 1 components (C m x A).
void cumulativeCoefficients(const arma::mat& Wstar, const arma::mat& C, arma::cube& B)
{
    B.set_size(Wstar.n_rows, C.n_rows, Wstar.n_cols);
    arma::mat sum(Wstar.n_rows, C.n_rows, arma::fill::zeros);
    for (arma::uword a = 0; a < Wstar.n_cols; ++a) {
        sum += Wstar.col(a) * C.col(a).t();
        B.slice(a) = sum;
    }
}

} // namespace

namespace {

const double kEps = std::numeric_limits<double>::epsilon();

// v / s in place, in vector registers where the compiler has them, with the
// quotients of the plain division: a pass's divisions of its n-vectors cost
// as much as its n x m products otherwise.
void divideInPlace(arma::vec& v, double s)
{
    double* x = v.memptr();
    const arma::uword n = v.n_elem;
#pragma omp simd
    for (arma::uword i = 0; i < n; ++i)
        x[i] /= s;
}

// out = M v and out = M'v for a narrow M (n x m, m the responses), in plain
// loops: BLAS's gemv takes a buffer under one lock on every call, and the
// passes of folds side by side, thousands of such calls on every thread,
// queue on it.
void narrowTimes(const arma::mat& M, const arma::vec& v, arma::vec& out)
{
    const arma::uword n = M.n_rows;
    out.zeros(n);
    double* o = out.memptr();
    for (arma::uword k = 0; k < M.n_cols; ++k) {
        const double* x = M.colptr(k);
        const double s = v(k);
#pragma omp simd
        for (arma::uword i = 0; i < n; ++i)
            o[i] += x[i] * s;
    }
}

void narrowTransposeTimes(const arma::mat& M, const arma::vec& v, arma::vec& out)
{
    const arma::uword n = M.n_rows;
    out.set_size(M.n_cols);
    const double* y = v.memptr();
    for (arma::uword k = 0; k < M.n_cols; ++k) {
        const double* x = M.colptr(k);
        double s = 0.0;
#pragma omp simd reduction(+ : s)
        for (arma::uword i = 0; i < n; ++i)
            s += x[i] * y[i];
        out(k) = s;
    }
}

// NIPALS; with span, each pass takes its scores from E S (the weights are
// S h for some h), formed once per component, instead of reading E. With
// own (X itself, which the caller gives up), X is deflated where it stands;
// without coefficients B is left empty. With taken, the first components
// are those and the iteration goes on from X and Y deflated by them.
Result nipals(const arma::mat& X, const arma::mat& Y, int ncomp, arma::cube& B, arma::mat& Wstar, arma::mat& T,
              arma::mat& P, arma::mat& Ct, arma::mat& U, arma::mat& W, arma::mat& R2X, arma::mat& R2Y, bool span,
              arma::mat* own = nullptr, bool coefficients = true, const detail::Taken* taken = nullptr)
{
    const arma::uword n = X.n_rows, p = X.n_cols, m = Y.n_cols;
    if (n < 1 || p < 2 || Y.n_rows != n || m < 1 || ncomp < 1)
        return clearAll(BadInput, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(ncomp)});

    const double ssX = arma::accu(arma::square(X));
    const double ssY = arma::accu(arma::square(Y));
    // Read before X is deflated (own may be X itself).
    const arma::vec columnNorms = arma::sqrt(arma::sum(arma::square(X), 0)).t();
    // The squares of the deflated X's columns, kept up as it is deflated
    // (E't = t't p, so a deflation takes t't p_j^2 from column j): what a
    // pass's own products round against.
    arma::vec deflatedSquares = arma::square(columnNorms);
    if (coefficients)
        B.set_size(p, m, A);
    else
        B.reset();
    W.set_size(p, A); T.set_size(n, A); P.set_size(p, A); U.set_size(n, A);
    arma::mat C(m, A);
    // The rounding each component's scores carry, judged as PLS1's NIPALS
    // judges it (PLS1::detail::scoreLevel): against the product of its own
    // weight with X and what the earlier deflations passed on.
    arma::vec levels(A, arma::fill::zeros);
    const auto scoreLevel = [&](arma::uword a, const arma::vec& weight) {
        const arma::vec shares = a > 0 ? arma::vec(P.cols(0, a - 1).t() * weight) : arma::vec();
        return PLS1::detail::scoreLevel(weight, columnNorms, levels.head(a), shares);
    };
    // The deflated X is copied only once a later component needs it: a
    // one-component fit reads X itself.
    arma::mat deflated, F = Y;
    const arma::mat* E = &X;
    arma::mat* D = own;
    arma::uword first = 0;
    if (taken && taken->W.n_cols > 0 && A > 0) {
        first = std::min<arma::uword>(taken->W.n_cols, A);
        const arma::span done(0, first - 1);
        arma::mat Ws;
        if (!detail::rotatedWeights(taken->W.cols(done), taken->P.cols(done), Ws))
            return clearAll(Failed, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
        // Their scores from the rows (t_a = X w*_a), and the blocks they
        // leave: E = X - T P', F = Y - T C'.
        T.cols(done) = X * Ws;
        W.cols(done) = taken->W.cols(done);
        P.cols(done) = taken->P.cols(done);
        C.cols(done) = taken->C.cols(done);
        for (arma::uword a = 0; a < first; ++a)
            levels(a) = scoreLevel(a, W.col(a));
        for (arma::uword a = 0; a < first; ++a) {
            deflatedSquares -= arma::dot(T.col(a), T.col(a)) * arma::square(P.col(a));
            U.col(a) = taken->G.n_cols > a ? arma::vec(F * taken->G.col(a)) : arma::vec(F.col(0));
            F -= T.col(a) * C.col(a).t();
        }
        if (first < A) {
            if (!D) {
                deflated = X;
                D = &deflated;
            }
            *D -= T.cols(done) * P.cols(done).t();
            E = D;
        }
    }
    // S = E'F, renewed after every deflation. The next weight vector E'u of
    // a pass equals S c / (c'c), so a pass multiplies by E only once.
    arma::mat S = first < A ? arma::mat(E->t() * F) : arma::mat();
    arma::vec u, un, w, wn, t, c, pa;
    arma::mat ES, Q;
    arma::vec h, next;
    double hn = 0.0;
    for (arma::uword a = first; a < A; ++a) {
        u = F.col(0);
        wn = S.col(0);
        if (span) {
            ES = *E * S;
            Q = S.t() * S;
            next.zeros(m);
            next(0) = 1.0;
        }
        double tt = 0.0;
        // The level of the component's scores, formed from the weights of
        // the first pass that asks for it (-1 until then; a pass moves the
        // weights far less than the level's margin): a component is
        // rounding only where it is within both floors of the whole X and Y
        // and its own. Its fit (F't)^2 / t't takes the rounding of F (as
        // vanishedFit counts it) times |t| and that of the scores times |F|.
        double level = -1.0, ff = -1.0;
        const auto passLevel = [&] {
            if (level < 0.0)
                level = scoreLevel(a, span ? arma::vec(S * h / hn) : w);
            return level;
        };
        const auto ownFit = [&](double scoreSquares) {
            const double g = static_cast<double>(n + p + 2 * a) * kEps;
            if (ff < 0.0)
                ff = arma::accu(arma::square(F));
            return g * g * ssY + PLS1::detail::scoreRoundingFloor(passLevel()) * ff / scoreSquares;
        };
        // The rounding the fit is known to: that of F, deflated at Y's scale
        // (g |Y|), and a pass's products with E as it stands, not the
        // rounding E carries from X. Stopping at the share of F's leaves
        // the component's fit t c' off by about g |Y|, what each deflation
        // of F rounds anyway, however small the fit (on noise, where F is
        // soon spent, that saves passes). E's is fixed and far from zero the
        // offset's: its share would leave t c' off by that rounding relative
        // to the scores, many times the spread's.
        double walkLevel = -1.0;
        const auto walkFit = [&](double scoreSquares) {
            const double g = static_cast<double>(n + p + 2 * a) * kEps;
            if (ff < 0.0)
                ff = arma::accu(arma::square(F));
            if (walkLevel < 0.0) {
                const arma::vec weight = span ? arma::vec(S * h / hn) : w;
                const arma::vec norms = arma::sqrt(arma::clamp(deflatedSquares, 0.0, arma::datum::inf));
                walkLevel = kEps * std::sqrt(static_cast<double>(p)) * arma::dot(arma::abs(weight), norms);
            }
            return g * g * ssY + PLS1::detail::scoreRoundingFloor(walkLevel) * ff / scoreSquares;
        };
        // Whether the component carries nothing: X is spent (its scores are
        // within the rounding its deflations leave), X'F is (its fit is
        // within the rounding of its scores), or no weight vector can be
        // formed at all. Whether a pass of it had its fit within the floors
        // of the whole X and Y.
        bool vanished = false, nearFloors = false;
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            const double uu = arma::dot(u, u);
            if (!(uu > 0.0))
                return clearAll(Failed, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
            if (span) {
                // w = S h / |S h| and t = E w = (E S) h / |S h|.
                h = next;
                const double hh = arma::as_scalar(h.t() * Q * h);
                if (!(hh > 0.0)) {
                    vanished = true;
                    break;
                }
                hn = std::sqrt(hh);
                narrowTimes(ES, h, t);
                divideInPlace(t, hn);
            } else {
                const double norm = arma::norm(wn, 2);
                if (!(norm > 0.0)) {
                    vanished = true;
                    break;
                }
                w = wn / norm;
                t = *E * w;
            }
            tt = arma::dot(t, t);
            // Scores that add to the earlier ones no more than the rounding
            // their product with X and the deflations leave: X is spent.
            if (!(tt > 0.0)
                || (!(tt > detail::vanishedScores(n, p, a, ssX))
                    && !(PLS1::detail::freshSquares(t, arma::mat(T.memptr(), n, a, false, true))
                         > PLS1::detail::scoreRoundingFloor(passLevel())))) {
                vanished = true;
                break;
            }
            if (span) {
                narrowTransposeTimes(F, t, c);
                c /= tt;
            } else {
                c = F.t() * t / tt;
            }
            const double cc = arma::dot(c, c);
            if (!(cc > 0.0))
                return clearAll(Failed, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
            // Past the first, a component whose fit of the responses is
            // within what the rounding of its scores leaves in F't: the
            // sequence is spent (F is orthogonal to what is left of X).
            // That is judged from the first pass whose fit is within the
            // floors of the whole X and Y and on every pass after it, since
            // a pass that lands just above them leaves the fit and its own
            // rounding as they were, to a small factor.
            double resolution = kTolerance;
            const double own = a > 0 ? ownFit(tt) : 0.0;
            if (a > 0 && (nearFloors || !(tt * cc > detail::vanishedFit(n, p, a, ssX, ssY, tt)))) {
                nearFloors = true;
                if (!(tt * cc > own)) {
                    vanished = true;
                    break;
                }
            }
            // u is known no better than the share of that rounding in the
            // fit: where the share is above the tolerance, the passes go on
            // to it, not to the tolerance (further passes would only walk
            // within the rounding).
            if (a > 0)
                resolution = std::max(resolution, std::sqrt(walkFit(tt) / (tt * cc)));
            if (span)
                narrowTimes(F, c, un);
            else
                un = F * c;
            divideInPlace(un, cc);
            const double delta = arma::norm(un - u, 2) / std::sqrt(uu);
            u.swap(un);
            // A NaN change also ends the iteration.
            if (!(delta > resolution))
                break;
            if (span)
                next = c;
            else
                wn = S * c;
        }
        if (vanished) {
            // Nothing is deflated, so every later component would repeat
            // this one: they all carry nothing, and no weight either (it
            // would be the earlier ones' direction again, or rounding, and
            // count once more in the tables built on W for each of them).
            if (a == 0)
                return clearAll(Failed, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
            for (arma::uword b = a; b < A; ++b) {
                W.col(b).zeros();
                U.col(b) = u;
                T.col(b).zeros();
                P.col(b).zeros();
                C.col(b).zeros();
            }
            break;
        }
        if (span)
            w = S * h / hn;
        levels(a) = scoreLevel(a, w);
        pa = E->t() * t / tt;
        deflatedSquares -= tt * arma::square(pa);
        if (a + 1 < A) {
            if (!D) {
                deflated = X;
                D = &deflated;
            }
            E = D;
            *D -= t * pa.t();
            F -= t * c.t();
            S = D->t() * F;
        }
        W.col(a) = w; T.col(a) = t; P.col(a) = pa; C.col(a) = c; U.col(a) = u;
    }
    if (A == 0) {
        Wstar.set_size(p, 0); Ct.set_size(0, m); R2X.set_size(0, 1); R2Y.set_size(0, 1);
        return Success;
    }
    const arma::mat TtT = T.t() * T;
    R2X = arma::cumsum(arma::vec(arma::diagvec(TtT * (P.t() * P)))) / ssX;
    R2Y = arma::cumsum(arma::vec(arma::diagvec(TtT * (C.t() * C)))) / ssY;
    if (!detail::rotatedWeights(W, P, Wstar))
        return clearAll(Failed, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
    if (coefficients)
        cumulativeCoefficients(Wstar, C, B);
    Ct = C.t();
    return Success;
}

} // namespace

Result NIPALS(const arma::mat& X, const arma::mat& Y, int ncomp,
              arma::cube& B, arma::mat& Wstar, arma::mat& T, arma::mat& P,
              arma::mat& Ct, arma::mat& U, arma::mat& W,
              arma::mat& R2X, arma::mat& R2Y)
{
    return nipals(X, Y, ncomp, B, Wstar, T, P, Ct, U, W, R2X, R2Y, false);
}

namespace detail {

arma::mat timesInRowTasks(const arma::mat& A, const arma::mat& B)
{
    const arma::uword r = A.n_rows, k = A.n_cols, m = B.n_cols, block = 256;
    arma::mat out(r, m);
    if (r == 0 || m == 0)
        return out;
    // The tasks hold the block's work by reference: a task's own copy of
    // out would be written and lost.
    const auto rows = [&](arma::uword r0) {
        const arma::uword rb = std::min(block, r - r0);
        VLT::detail::gemm("N", "N", rb, m, k, A.memptr() + r0, r, B.memptr(), k, 0.0, out.memptr() + r0, r);
    };
    const long long blocks = static_cast<long long>((r + block - 1) / block);
#pragma omp taskloop grainsize(1)
    for (long long b = 0; b < blocks; ++b)
        rows(static_cast<arma::uword>(b) * block);
    return out;
}

bool rotatedWeights(const arma::mat& W, const arma::mat& P, arma::mat& Wstar)
{
    arma::mat PW = arma::trimatu(arma::mat(P.t() * W)), inv;
    // A component that carries nothing (a zero loading) has no rotated
    // weight, and its weight takes no part in the others'.
    const arma::uvec none = arma::find(arma::all(P == 0.0, 0));
    arma::mat kept;
    if (!none.is_empty()) {
        kept = W;
        for (const arma::uword a : none) {
            PW.col(a).zeros();
            PW(a, a) = 1.0;
            kept.col(a).zeros();
        }
    }
    if (!arma::inv(inv, arma::trimatu(PW))) {
        Wstar.reset();
        return false;
    }
    Wstar = (none.is_empty() ? W : kept) * arma::trimatu(inv);
    return true;
}

double vanishedScores(arma::uword n, arma::uword p, arma::uword a, double xx)
{
    // Each score is a sum of p products of entries of n rows, and each of
    // the a deflations before it rounds every entry of X once more: what is
    // left once X is spent is within (n + p + 2a) eps of X's scale, entry by
    // entry, so its square within that squared.
    const double g = static_cast<double>(n + p + 2 * a) * kEps;
    return g * g * xx;
}

double vanishedFit(arma::uword n, arma::uword p, arma::uword a, double xx, double yy, double tt)
{
    // F't takes the rounding of t (see vanishedScores) times |F| <= |Y|_F,
    // and that of F, deflated as often, times |t|: the fit (t'F)^2 / t't is
    // within their sum squared over t't.
    const double g = static_cast<double>(n + p + 2 * a) * kEps;
    return g * g * yy * (xx / std::max(tt, std::numeric_limits<double>::min()) + 1.0);
}

RoundingFloors RoundingFloors::of(arma::uword n, arma::uword p, arma::uword m, double xx, double yy)
{
    const double eps = std::numeric_limits<double>::epsilon();
    RoundingFloors f;
    const double g = static_cast<double>(n + p) * eps;
    f.scores = g * xx;
    f.responses = static_cast<double>(n + m) * eps * yy;
    f.weights = g * g * xx * yy;
    f.n = n;
    f.p = p;
    f.xx = xx;
    f.yy = yy;
    return f;
}

double RoundingFloors::fit(arma::uword a, double tt) const
{
    return a == 0 || !(xx > 0.0) ? 0.0 : vanishedFit(n, p, a, xx, yy, tt);
}

arma::mat DeflatedCrossProduct::times(const arma::mat& V) const
{
    arma::mat H = m_product ? m_product(V) : m_inTasks ? timesInRowTasks(*m_XtX, V) : arma::mat(*m_XtX * V);
    if (m_P.n_cols > 0) {
        arma::mat PV = m_P.t() * V;
        PV.each_col() %= m_tt;
        H -= m_P * PV;
    }
    return H;
}

void DeflatedCrossProduct::remove(double tt, const arma::vec& p)
{
    m_P.insert_cols(m_P.n_cols, p);
    m_tt.resize(m_tt.n_elem + 1);
    m_tt(m_tt.n_elem - 1) = tt;
}

bool crossProductComponent(DeflatedCrossProduct& EE, arma::mat& S, arma::mat& FF, arma::vec& w, arma::vec& pa,
                           arma::vec& c, arma::vec& g, double* scoreSquares, const RoundingFloors& floors,
                           bool* responses)
{
    if (responses)
        *responses = false;
    // The pass's weight vector is S h / |S h|: its norm, its quadratic form
    // with E'E and S' w all follow from Q = S'S and R = S'E'E S.
    const arma::mat H = EE.times(S);
    const arma::mat Q = S.t() * S;
    const arma::mat R = S.t() * H;
    const arma::uword m = FF.n_rows;
    // u = F e_1 and w from S e_1 to start.
    g.zeros(m);
    g(0) = 1.0;
    arma::vec next = g, h, gn;
    double tt = 0.0, norm = 0.0;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        // Each sum of squares is a difference of cross-products: at their
        // rounding (or negative, or not a number) it holds no digits.
        const double uu = arma::as_scalar(g.t() * FF * g);
        if (!(uu > floors.responses)) {
            if (responses)
                *responses = true;
            return false;
        }
        h = next;
        const double hh = arma::as_scalar(h.t() * Q * h);
        if (!(hh > floors.weights * arma::dot(h, h)))
            return false;
        norm = std::sqrt(hh);
        tt = arma::as_scalar(h.t() * R * h) / hh;
        if (!(tt > floors.scores))
            return false;
        c = Q * h / (norm * tt);
        const double cc = arma::dot(c, c);
        if (!(cc > 0.0) || !(tt * cc > floors.fit(EE.removed(), tt)))
            return false;
        gn = c / cc;
        const arma::vec dg = gn - g;
        const double delta = std::sqrt(std::max(0.0, arma::as_scalar(dg.t() * FF * dg))) / std::sqrt(uu);
        g.swap(gn);
        if (!(delta > kTolerance))
            break;
        next = c;
    }
    w = S * h / norm;
    pa = H * h / (norm * tt);
    // E <- E - t p', F <- F - t c' with E't = tt p and F't = tt c.
    EE.remove(tt, pa);
    if (scoreSquares)
        *scoreSquares = tt;
    S -= tt * (pa * c.t());
    FF -= tt * (c * c.t());
    return true;
}

Result spanNIPALS(const arma::mat& X, const arma::mat& Y, int ncomp, arma::cube& B, arma::mat& Wstar, arma::mat& T,
                  arma::mat& P, arma::mat& Ct, arma::mat& U, arma::mat& W, arma::mat& R2X, arma::mat& R2Y,
                  const Taken* taken)
{
    return nipals(X, Y, ncomp, B, Wstar, T, P, Ct, U, W, R2X, R2Y, true, nullptr, true, taken);
}

Result foldNIPALS(arma::mat& X, const arma::mat& Y, int ncomp, arma::mat& Wstar, arma::mat& T, arma::mat& P,
                  arma::mat& Ct, arma::mat& U, arma::mat& W, arma::mat& R2X, arma::mat& R2Y, const Taken* taken)
{
    arma::cube none;
    return nipals(X, Y, ncomp, none, Wstar, T, P, Ct, U, W, R2X, R2Y, true, &X, false, taken);
}

bool kernelNIPALSFits(arma::uword n, arma::uword p, arma::uword A)
{
    // The p x p products cost about A passes over X: they pay from a few
    // components on, for tall data whose X'X stays small.
    return VLT::detail::gFoldCrossProducts.load() && p < n && p <= 8192 && A >= 4;
}

bool offsetOutweighsSpread(double offsetSquares, double spreadSquares, arma::uword n, arma::uword p)
{
    const double rows = static_cast<double>(n + p);
    return offsetSquares > rows * rows * spreadSquares;
}

bool offsetOutweighsSpread(const arma::mat& X)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n < 2)
        return false;
    double offset = 0.0, spread = 0.0;
    for (arma::uword j = 0; j < p; ++j) {
        const double* x = X.colptr(j);
        double sum = 0.0;
        for (arma::uword i = 0; i < n; ++i)
            sum += x[i];
        const double mean = sum / static_cast<double>(n);
        double squares = 0.0;
        for (arma::uword i = 0; i < n; ++i)
            squares += (x[i] - mean) * (x[i] - mean);
        offset += static_cast<double>(n) * mean * mean;
        spread += squares;
    }
    return offsetOutweighsSpread(offset, spread, n, p);
}

Result kernelNIPALS(const arma::mat& X, const arma::mat& Y, int ncomp, arma::cube& B, arma::mat& Wstar,
                    arma::mat& T, arma::mat& P, arma::mat& Ct, arma::mat& U, arma::mat& W, arma::mat& R2X,
                    arma::mat& R2Y, const arma::mat* XtX, const VLT_VeltraneDLL_Control_Data* control)
{
    const arma::uword n = X.n_rows, p = X.n_cols, m = Y.n_cols;
    if (n < 1 || p < 2 || Y.n_rows != n || m < 1 || ncomp < 1)
        return clearAll(BadInput, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(ncomp)});

    // The passes over X hold a pause and answer a stop between blocks.
    const CheckPoint check = control ? CheckPoint([control] { return stopRequested(*control); }) : CheckPoint();
    const auto stopped = [control] { return control && control->stop.load(); };
    const double ssX = VLT::detail::squaresByColumnBlocks(X, check);
    const double ssY = arma::accu(arma::square(Y));
    B.set_size(p, m, A);
    W.set_size(p, A); P.set_size(p, A);
    arma::mat C(m, A), G(m, A);
    // E'E, E'F and F'F of the deflated blocks, renewed after every component;
    // u stays F g, so its norms come from F'F.
    arma::mat formed;
    if (!XtX && !stopped())
        formed = VLT::detail::crossProductByBlocks(X, check);
    if (stopped())
        return clearAll(Stopped, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
    DeflatedCrossProduct EE(XtX ? *XtX : formed);
    arma::mat S = VLT::detail::transposeProductByColumnBlocks(X, Y, check);
    if (stopped())
        return clearAll(Stopped, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
    arma::mat FF = Y.t() * Y;
    const RoundingFloors floors =
        RoundingFloors::of(n, p, m, arma::trace(XtX ? *XtX : formed), arma::trace(FF));
    arma::vec w, pa, c, g;
    for (arma::uword a = 0; a < A; ++a) {
        if (control && stopRequested(*control))
            return clearAll(Stopped, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
        // A component the cross-products cannot tell from rounding: NIPALS
        // on the rows decides, as for any other decomposition, going on
        // from the components taken so far. Where the first response of
        // the residual is spent, or that fails, NIPALS from the first.
        bool responses = false;
        if (!crossProductComponent(EE, S, FF, w, pa, c, g, nullptr, floors, &responses)) {
            if (a == 0 || responses)
                return NIPALS(X, Y, ncomp, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
            Taken taken;
            taken.W = W.head_cols(a);
            taken.P = P.head_cols(a);
            taken.C = C.head_cols(a);
            taken.G = G.head_cols(a);
            const Result r = spanNIPALS(X, Y, ncomp, B, Wstar, T, P, Ct, U, W, R2X, R2Y, &taken);
            return r == Success ? r : NIPALS(X, Y, ncomp, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
        }
        W.col(a) = w; P.col(a) = pa; C.col(a) = c; G.col(a) = g;
    }
    if (!rotatedWeights(W, P, Wstar))
        return NIPALS(X, Y, ncomp, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
    cumulativeCoefficients(Wstar, C, B);
    Ct = C.t();
    // The scores in one pass: t_a = E_a w_a = X w*_a. u_a = F_a g_a with
    // F_a = Y less the components before a.
    T = VLT::detail::productByRowBlocks(X, Wstar, check);
    if (control && control->stop.load())
        return clearAll(Stopped, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
    U.set_size(n, A);
    arma::mat F = Y;
    for (arma::uword a = 0; a < A; ++a) {
        if (a > 0)
            F -= T.col(a - 1) * C.col(a - 1).t();
        U.col(a) = F * G.col(a);
    }
    const arma::mat TtT = T.t() * T;
    R2X = arma::cumsum(arma::vec(arma::diagvec(TtT * (P.t() * P)))) / ssX;
    R2Y = arma::cumsum(arma::vec(arma::diagvec(TtT * (C.t() * C)))) / ssY;
    return Success;
}

} // namespace detail

} // namespace PLS2
} // namespace VLT
