#include "PLS1KernelFolds.h"

#include "core/BlasThreads.h"
#include "core/MatrixVector.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

namespace VLT {
namespace PLS1 {
namespace detail {

namespace {

constexpr double Eps = std::numeric_limits<double>::epsilon();
// Units of rounding above which a quantity counts as carried by the data:
// well above the few units a product or dot product leaves in a quantity
// that is zero in exact arithmetic, far below anything a component carries.
constexpr double RoundingUnits = 64.0;
// Units of scoreLevel within which a component's fresh scores (see
// rowScoresAreRounding), or their product with the response, are rounding
// only. Where X or X'y is spent these come to a small share of the level
// (at most 0.13 and 0.05 of it over some four hundred rank-deficient tables,
// tall, wide, offset, of mixed units or with a tiny column); a component
// double precision resolves can carry a few times it (6 and 3.3 for the
// ninth of a 60 x 10 table offset by 1e5 whose signal falls by 0.3 a column,
// whose fit error double still follows to 0.2 %).
constexpr double ScoreRoundingUnits = 0.5;
// Units of scoreRoundingFloor above which the form's scores are clear of
// what NIPALS on the rows may judge spent: NIPALS finds scores spent where
// their part orthogonal to the earlier scores is within half their level,
// and their part along the earlier ones is rounding of about that level, so
// not where |t| exceeds some 1.5 levels (9 units). 16 units (|t| at twice
// the level, which formLevel bounds) leave room for the form's t't, which
// its own test resolves to a few per cent. Where X is spent the form's
// scores come to a small share of one unit.
constexpr double ClearOfRowsUnits = 16.0;
// Units of the dot product's rounding (eps sqrt(n) |t| |y|) by which two
// routes' t'y of one component may differ: each carries about one.
constexpr double BoundaryUnits = 2.0;
// Squared condition of a component, |X| |r| / |t|, within which a form on a
// cross-product rounds its products by no more than this many times what
// products with the rows leave (crossProductResolves). Noise tables keep
// theirs within 3 (the condition of X itself, which bounds it: 2.6 for 1000
// x 200, 1.7 for 200 x 3000); smooth spectra pass it after a few components.
constexpr double CrossProductUnits = 8.0;

} // namespace

namespace {

// Whether scores of sum of squares tt are above what NIPALS on the rows may
// judge spent: components the covariance form resolves (its bound of X's
// squares may be half of them, and its weight projections are no shorter
// than a unit w) are never spent there, so that both judge alike where both
// can.
bool formResolves(double tt, const RoundingScale& scale)
{
    return tt > 0.5 * productRounding(scale.xSquares, scale.variables);
}

// The squares the form's products round by: with the offset kept apart,
// the spread's (its products about the means), not the offset's.
double productSquares(const RoundingScale& scale)
{
    return scale.spreadSquares >= 0.0 ? scale.spreadSquares : scale.xSquares;
}

// Whether the form resolves scores of sum of squares tt. With the offset
// kept apart, t = Z r + 1 tau: Z r rounds by the spread (productSquares),
// tau = m'w by eps |m| |w| as the rows' products do, a share of the level
// NIPALS counts in its scores, so t is clear of it only beyond the level
// (ClearOfRowsUnits, as below). Elsewhere formResolves.
bool formResolvesAt(double tt, const RoundingScale& scale, double level)
{
    if (scale.spreadSquares < 0.0)
        return formResolves(tt, scale);
    return tt > 0.5 * productRounding(scale.spreadSquares, scale.variables)
        && tt > ClearOfRowsUnits * scoreRoundingFloor(level);
}

// Whether X'y deflated as s = X'y_0 - sum_b u_b q_b rounds by more than a
// fresh product with the rows would: the first carries eps of its terms,
// |X'y_0| + sum_b |u_b| |q_b| (termSizes; with the offset kept apart the
// spread's share of u_b), the second eps |X| |y_a| (the spread's |X| with
// the offset kept apart). On noise X'y is a small share
// of |X| |y| and stays so; on smooth spectra whose response the first
// components fit, the terms cancel to a small residual's share.
bool deflatedProductLosesDigits(double termSizes, double residualNorm, const RoundingScale& scale)
{
    return termSizes > std::sqrt(productSquares(scale)) * residualNorm;
}

// t'y, a dot product of n terms with a response deflated by earlier
// components, carries about eps sqrt(n) |t| |y|: the component's fit
// (t'y)^2 / t't = q^2 t't is rounding below (eps sqrt(n))^2 y'y.
bool fitIsRounding(double tt, double q, const RoundingScale& scale)
{
    const double fit = RoundingUnits * Eps * std::sqrt(scale.samples);
    return q * q * tt <= fit * fit * scale.ySquares;
}

} // namespace

ComponentFit judgeComponent(double tt, double rr, double q, const RoundingScale& scale, double level)
{
    if (!(tt > 0.0) || !std::isfinite(tt) || !std::isfinite(q) || !std::isfinite(rr))
        return ComponentFit::Undecided;
    // t = X r carries about eps sqrt(p) |X|_F |r| of rounding, and t't as
    // r'(X'X r) about eps sqrt(p) |X|_F^2 r'r.
    if (tt <= productRounding(productSquares(scale), scale.variables) * rr)
        return ComponentFit::Undecided;
    const bool spent = fitIsRounding(tt, q, scale);
    if (formResolvesAt(tt, scale, level))
        return spent ? ComponentFit::Spent : ComponentFit::Carried;
    // Below what the form resolves the test above puts r'r under 1/2, where
    // a weight orthogonal to the earlier ones has |r| >= 1: w lies along
    // them, as only X'y at its rounding leaves it. t = X r is also the
    // deflated X times w, and at the level that product leaves in it X may
    // be spent, as NIPALS judges its rows (against their own rounding, which
    // needs the scores themselves): the component would then deflate the
    // left-out rows by a loading of size 1/|r| made of rounding. Scores well
    // above that level are not spent on the rows either, and a fit at the
    // rounding of t'y ends the sequence there too; the form decides those.
    // Scores within it tell nothing either way: on
    // noise the rows' own weight there is off the earlier ones and has
    // scores of the size of X, so the form can neither end the set's X nor
    // take the component.
    if (!spent || !(tt > ClearOfRowsUnits * scoreRoundingFloor(level)))
        return ComponentFit::Undecided;
    return ComponentFit::Spent;
}

bool componentIsRounding(double tt, double rr, double q, const RoundingScale& scale, double level)
{
    return judgeComponent(tt, rr, q, scale, level) != ComponentFit::Carried;
}

bool fitNearRoundingBound(double tt, double q, const RoundingScale& scale)
{
    // fitIsRounding's bound on |t'y| / |t| is RoundingUnits units of
    // eps sqrt(n) |y|.
    const double unit = Eps * std::sqrt(scale.samples) * std::sqrt(scale.ySquares);
    const double fit = std::abs(q) * std::sqrt(tt);
    return fit > (RoundingUnits - BoundaryUnits) * unit && fit <= (RoundingUnits + BoundaryUnits) * unit;
}

ComponentFit judgeFoldComponent(double tt, double rr, double q, const RoundingScale& scale, double level,
                                bool predictionsOnly)
{
    const ComponentFit fit = judgeComponent(tt, rr, q, scale, level);
    // Past the end every component carries nothing, where one more would
    // carry a whole part of X: the rows decide a component that is not
    // clear of the bound.
    if (fit != ComponentFit::Undecided && !predictionsOnly && fitNearRoundingBound(tt, q, scale))
        return ComponentFit::Undecided;
    return fit;
}

void endSequence(arma::uword a, KernelModel& m)
{
    const arma::uword A = m.q.n_elem;
    if (a >= A)
        return;
    for (arma::mat* M : {&m.W, &m.Wstar, &m.P})
        if (M->n_cols == A)
            M->cols(a, A - 1).zeros();
    m.q.subvec(a, A - 1).zeros();
    m.scoreSquares.subvec(a, A - 1).zeros();
    m.scoreSums.subvec(a, A - 1).zeros();
    m.levels.subvec(a, A - 1).zeros();
    for (arma::vec* v : {&m.offsetScores, &m.centredSquares})
        if (v->n_elem == A)
            v->subvec(a, A - 1).zeros();
}

double formLevel(const RoundingScale& scale, const arma::vec& earlier, const arma::vec& shares)
{
    // scoreLevel's sum_j |w_j| |x_j| is at most |w| |X|_F for a unit w.
    double level = Eps * std::sqrt(scale.variables) * std::sqrt(scale.xSquares);
    if (!earlier.is_empty())
        level += arma::dot(earlier, arma::abs(shares));
    return level;
}

double scoreRoundingFloor(double scoreLevel)
{
    const double level = ScoreRoundingUnits * scoreLevel;
    return level * level;
}

double freshSquares(const arma::vec& t, const arma::mat& earlier)
{
    if (earlier.n_cols == 0)
        return arma::dot(t, t);
    const arma::rowvec squares = arma::sum(arma::square(earlier), 0);
    arma::vec shares = VLT::detail::transposedTimes(earlier, t);
    for (arma::uword b = 0; b < shares.n_elem; ++b)
        shares(b) = squares(b) > 0.0 ? shares(b) / squares(b) : 0.0;
    const arma::vec fresh = t - VLT::detail::times(earlier, shares);
    return arma::dot(fresh, fresh);
}

bool rowScoresAreRounding(const arma::vec& t, const arma::mat& earlier, double scoreLevel,
                          const RoundingScale& scale)
{
    const double tt = arma::dot(t, t);
    if (!(tt > 0.0) || !std::isfinite(tt))
        return true;
    if (formResolves(tt, scale))
        return false;
    return freshSquares(t, earlier) <= scoreRoundingFloor(scoreLevel);
}

bool rowComponentIsRounding(double tt, double q, double scoreLevel, double residualSquares,
                            const RoundingScale& scale)
{
    if (!(tt > 0.0) || !std::isfinite(tt) || !std::isfinite(q))
        return true;
    if (fitIsRounding(tt, q, scale))
        return true;
    // t'y carries the rounding of t times the norm of the response it is
    // fitted to: far more than the dot product's share where the scores are
    // small against the rows of X, as past the end of uncentred data with a
    // large offset. Judged against the component's own scores and residual,
    // not the whole X and y, so that a large column or an offset does not
    // silence what the rest resolves. Counted only below what the
    // covariance form resolves, where that form hands its components here.
    if (formResolves(tt, scale))
        return false;
    return q * q * tt * tt <= scoreRoundingFloor(scoreLevel) * residualSquares;
}

double scoreLevel(const arma::vec& w, const arma::vec& columnNorms, const arma::vec& earlier,
                  const arma::vec& shares)
{
    // Each score is a sum of p products and its deflation one of the earlier
    // components' shares, whose roundings add up like a random walk: eps
    // sqrt(p) times the row of |X| |w| (deflation included, within a small
    // factor), whose norm is at most sum_j |w_j| |x_j|. Each earlier
    // deflation t_b p_b' left the rounding of t_b in the columns, of which
    // X_a w takes p_b'w: a column small against the others, deflated by a
    // component that also held a share of a large one, takes up that
    // share's rounding.
    const double p = static_cast<double>(w.n_elem);
    double level = Eps * std::sqrt(p) * arma::dot(arma::abs(w), columnNorms);
    if (!earlier.is_empty())
        level += arma::dot(earlier, arma::abs(shares));
    return level;
}

double productRounding(double xSquares, double variables)
{
    return RoundingUnits * Eps * std::sqrt(variables) * xSquares;
}

bool spreadIsRounding(double squares, double total, double n)
{
    // Centring leaves about eps |y_i| in each deviation.
    const double level = RoundingUnits * Eps;
    return !(squares > level * level * n * total);
}

bool crossProductResolves(double tt, double rr, double largestSquare)
{
    return tt * CrossProductUnits * CrossProductUnits >= largestSquare * rr;
}

bool deflatedResponseHolds(double residualSquares, double ySquares)
{
    return 4.0 * residualSquares >= ySquares;
}

double largestEigenvalue(const arma::mat& S)
{
    // Fixed row blocks on the library's threads: the same numbers for any
    // number of threads.
    return largestEigenvalue(S.n_rows, [&S](const arma::vec& v) { return VLT::detail::productByRowBlocks(S, v); });
}

double largestEigenvalue(arma::uword p, const std::function<arma::vec(const arma::vec&)>& times)
{
    if (p == 0)
        return 0.0;
    // From all ones with a slow ramp, so that no eigenvector of a symmetric
    // table is missed for being orthogonal to the start.
    arma::vec v = arma::linspace(1.0, 2.0, p);
    double value = 0.0;
    for (int pass = 0; pass < 64; ++pass) {
        const double norm = arma::norm(v, 2);
        if (!(norm > 0.0) || !std::isfinite(norm))
            return value;
        v /= norm;
        const arma::vec Sv = times(v);
        const double next = arma::dot(v, Sv);
        v = Sv;
        if (pass > 2 && std::abs(next - value) <= 0.01 * next)
            return std::max(value, next);
        value = next;
    }
    return value;
}

arma::vec componentProjection(const arma::vec& s, arma::uword a, KernelModel& m, const RoundingScale& scale,
                              bool fromResidual)
{
    arma::vec w = s;
    if (a > 0 && fromResidual) {
        // X'y_a less P (T'y_a), T'y_a = W*'X'y_a: the residual's rounding
        // along the earlier scores taken off, as NIPALS takes it.
        const arma::mat Wa(m.Wstar.memptr(), m.Wstar.n_rows, a, false, true);
        const arma::mat Pa(m.P.memptr(), m.P.n_rows, a, false, true);
        w -= VLT::detail::times(Pa, VLT::detail::transposedTimes(Wa, s));
    }
    w /= arma::norm(w, 2);
    arma::vec r = w;
    // r = w minus its share along the earlier loadings, so that X r is
    // the score of the deflated X. The leading columns are used in place.
    if (a > 0) {
        const arma::mat Wa(m.Wstar.memptr(), m.Wstar.n_rows, a, false, true);
        const arma::mat Pa(m.P.memptr(), m.P.n_rows, a, false, true);
        const arma::vec shares = VLT::detail::transposedTimes(Pa, w);
        r -= VLT::detail::times(Wa, shares);
        m.levels(a) = formLevel(scale, m.levels.head(a), shares);
    } else {
        m.levels(a) = formLevel(scale, arma::vec(), arma::vec());
    }
    if (m.W.n_cols > a)
        m.W.col(a) = w;
    m.Wstar.col(a) = r;
    return r;
}

void finishComponent(arma::uword a, const arma::vec& u, double tt, double q, double scoreSum, arma::vec& s,
                     KernelModel& m)
{
    m.P.col(a) = u / tt;
    m.q(a) = q;
    m.scoreSquares(a) = tt;
    m.scoreSums(a) = scoreSum;
    s -= u * q;
}

double offsetComponent(arma::uword a, const arma::vec& w, double nTrain, const KernelModel& m, arma::vec& u,
                       double& tt)
{
    const double tau = arma::dot(m.offset, w);
    if (a > 0) {
        const arma::mat Ra(const_cast<double*>(m.Wstar.memptr()), m.Wstar.n_rows, a, false, true);
        const arma::mat Pa(const_cast<double*>(m.P.memptr()), m.P.n_rows, a, false, true);
        u -= VLT::detail::times(Pa, VLT::detail::transposedTimes(Ra, u));
    }
    u += (nTrain * tau) * m.offset;
    tt += nTrain * tau * tau;
    return tau;
}

void deflateOffset(arma::uword a, double tau, double centredSquares, KernelModel& m)
{
    m.offsetScores(a) = tau;
    m.centredSquares(a) = centredSquares;
    m.offset -= tau * m.P.col(a);
}

arma::mat offsetSteps(const arma::vec& start, const arma::vec& taus, const arma::mat& P)
{
    const arma::uword A = taus.n_elem;
    arma::mat out(start.n_elem, A + 1);
    out.col(0) = start;
    for (arma::uword a = 0; a < A; ++a)
        out.col(a + 1) = out.col(a) - taus(a) * P.col(a);
    return out;
}

namespace {

// One subset's components in sample space. The weights, loadings and
// weight projections are X_k' times the coefficient columns kept here.
struct SampleSpaceModel
{
    arma::mat Cw, Cr, Cp;   // n_k x A  coefficients of W, W* and P
    arma::mat PtW;          // A x A    P'W
};

// False where the form cannot decide a component (the subset is then handed over).
// largestSquare bounds the largest eigenvalue of Kk, and is negative where
// the subset is not held to the rows' digits (see sampleSpacePLS1).
bool sampleSpaceComponents(const arma::mat& Kk, arma::vec yr, arma::uword A, RoundingScale scale, bool predictionsOnly,
                           double largestSquare, KernelModel& m, SampleSpaceModel& s)
{
    const arma::uword nk = Kk.n_rows;
    s.Cw.set_size(nk, A);
    s.Cp.set_size(nk, A);
    s.Cr.set_size(nk, A);
    arma::mat& Cr = s.Cr;
    s.PtW.zeros(A, A);
    // The subset's X'X and XX' share their trace.
    scale.xSquares = arma::trace(Kk);
    bool fromResidual = false;
    for (arma::uword a = 0; a < A; ++a) {
        // w = X_a'y_a / |X_a'y_a|; X_a'y_a = X'y_a as y_a is already deflated.
        // Once the residual has lost half its norm, its rounding along the
        // earlier scores is taken off first, as NIPALS takes off P T'y_a
        // (T = Cp diag(t't)), and so is the scores' own along them from the
        // loading (P T't): what the kernel form leaves there grows with each
        // component where the response is well fitted.
        fromResidual = fromResidual || (largestSquare >= 0.0 && !deflatedResponseHolds(arma::dot(yr, yr), scale.ySquares));
        const arma::mat Cpa(s.Cp.memptr(), nk, a, false, true);
        const arma::vec squaresA = m.scoreSquares.head(a);
        arma::vec ye = yr;
        if (fromResidual && a > 0)
            ye -= Cpa * (squaresA % (Cpa.t() * yr));
        const arma::vec Ky = Kk * ye;
        const double norm = std::sqrt(std::max(0.0, arma::dot(ye, Ky)));
        const arma::vec cw = ye / norm;
        const arma::vec Kcw = Ky / norm;
        arma::vec cr = cw;
        if (a > 0) {
            s.PtW.submat(0, a, a - 1, a) = s.Cp.cols(0, a - 1).t() * Kcw;
            // In place: a subview taken off with -= would be copied first.
            const arma::mat earlier(Cr.memptr(), nk, a, false, true);
            cr -= earlier * s.PtW.submat(0, a, a - 1, a);
        }
        const arma::vec t = Kk * cr;
        const double tt = arma::dot(t, t);
        const double q = arma::dot(yr, t) / tt;
        m.levels(a) = a > 0 ? formLevel(scale, m.levels.head(a), s.PtW.submat(0, a, a - 1, a))
                            : formLevel(scale, arma::vec(), arma::vec());
        // r = X_k' c_r, so r'r = c_r' K c_r.
        const double rr = arma::dot(cr, t);
        if (largestSquare >= 0.0 && !crossProductResolves(tt, rr, largestSquare)) {
            m.handedOver = true;
            return false;
        }
        if (!takeComponent(judgeFoldComponent(tt, rr, q, scale, m.levels(a), predictionsOnly), a, m)) {
            if (m.handedOver)
                return false;
            // The end: zero coefficients from here, so that W, W* and P are.
            s.Cw.cols(a, A - 1).zeros();
            Cr.cols(a, A - 1).zeros();
            s.Cp.cols(a, A - 1).zeros();
            s.PtW.cols(a, A - 1).zeros();
            return true;
        }
        s.Cw.col(a) = cw;
        Cr.col(a) = cr;
        if (fromResidual && a > 0)
            s.Cp.col(a) = (t - Cpa * (squaresA % (Cpa.t() * t))) / tt;
        else
            s.Cp.col(a) = t / tt;
        m.q(a) = q;
        m.scoreSquares(a) = tt;
        m.scoreSums(a) = arma::accu(t);
        yr -= q * t;
    }
    return true;
}

// Wide data: every subset's model from its n_k x n_k kernel, so no pass over
// the p variables is made per component; W and P of each subset come from
// one product at the end.
Result sampleSpacePLS1(const VLT::detail::FoldCrossProducts& folds, const arma::vec& y, arma::uword A,
                       const std::function<bool()>& stopNow, std::vector<KernelModel>& models, KernelUse use)
{
    const arma::uword K = folds.subsets(), n = folds.samples(), p = folds.variables();
    const double nd = static_cast<double>(n), pd = static_cast<double>(p), Ad = static_cast<double>(A);
    arma::mat G, shiftScores;
    {
        // The Gram matrix of the rows; the shift scores are a small share of it.
        VLT::detail::StepThreads step(nd * nd * pd);
        G = folds.gram();
        shiftScores = folds.shiftScores();
    }
    // A mean-centred subset's cross-product lies under the working copy's.
    // Uncentred subsets come here only where their offset is not kept apart
    // (its squares within three times the spread's, which products with the
    // rows round by too): what their kernels lose beyond those is the
    // spread's conditioning, so they are held to the same bound and take
    // their X'y afresh as the centred ones do. Predictions alone are not
    // held to it.
    const bool checked = !use.predictionsOnly;
    const double largest = checked ? largestEigenvalue(G) : arma::datum::inf;
    if (stopNow())
        return Stopped;
    std::vector<SampleSpaceModel> spaces(K);
    std::exception_ptr failure;
    {
        VLT::detail::SingleThreadedBlas blas;
        // Two kernel products per component and subset.
        VLT::detail::StepThreads step(2.0 * static_cast<double>(K) * Ad * nd * nd);
        const long long KK = static_cast<long long>(K);
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount())
        for (long long kk = 0; kk < KK; ++kk) {
            const arma::uword k = static_cast<arma::uword>(kk);
            try {
                const arma::uvec rows = folds.trainingRows(k);
                const arma::vec yk = y.elem(rows);
                KernelModel& m = models[k];
                m.yCent = arma::mean(yk);
                const arma::vec yr = yk - m.yCent;
                m.ySquares = arma::dot(yr, yr);
                m.handedOver = spreadIsRounding(m.ySquares, arma::dot(yk, yk), m.nTrain)
                    || !sampleSpaceComponents(folds.subsetKernel(k, G, shiftScores), yr, A,
                                              RoundingScale{0.0, m.ySquares, m.nTrain, pd}, use.predictionsOnly,
                                              checked ? largest : -1.0, m, spaces[k]);
            } catch (...) {
#pragma omp critical(sampleSpacePLS1Failure)
                if (!failure)
                    failure = std::current_exception();
            }
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    if (stopNow())
        return Stopped;

    // W and P of each subset straight into its model; no copy of all
    // subsets' loadings at once.
    for (arma::uword k = 0; k < K; ++k) {
        if (stopNow())
            return Stopped;
        KernelModel& m = models[k];
        if (m.handedOver)
            continue;
        if (use.lazyFolds && k + 1 < K) {
            m.sampleWstar = std::move(spaces[k].Cr);
            m.sampleP = std::move(spaces[k].Cp);
            continue;
        }
        const arma::uvec rows = folds.trainingRows(k);
        VLT::detail::StepThreads step(2.0 * nd * pd * Ad);
        arma::mat C(n, A, arma::fill::zeros);
        C.rows(rows) = spaces[k].Cw;
        m.W = folds.subsetTransposeTimes(k, C);
        C.rows(rows) = spaces[k].Cp;
        m.P = folds.subsetTransposeTimes(k, C);
        // r_a = w_a minus its share along the earlier loadings, as the
        // covariance form builds it.
        m.Wstar = m.W;
        for (arma::uword a = 1; a < A; ++a)
            m.Wstar.col(a) -= m.Wstar.cols(0, a - 1) * spaces[k].PtW.submat(0, a, a - 1, a);
    }
    return Success;
}

} // namespace

void variableSpace(const VLT::detail::FoldCrossProducts& folds, arma::uword k, KernelModel& m)
{
    if (m.sampleWstar.is_empty())
        return;
    variableSpace(folds, k, m, false);
    variableSpace(folds, k, m, true);
}

void variableSpace(const VLT::detail::FoldCrossProducts& folds, arma::uword k, KernelModel& m, bool loadings)
{
    arma::mat& coefficients = loadings ? m.sampleP : m.sampleWstar;
    if (coefficients.is_empty())
        return;
    arma::mat C(folds.samples(), coefficients.n_cols, arma::fill::zeros);
    C.rows(folds.trainingRows(k)) = coefficients;
    (loadings ? m.P : m.Wstar) = folds.subsetTransposeTimes(k, C);
    coefficients.reset();
}

namespace {

Result kernelModels(const VLT::detail::FoldCrossProducts& folds, const arma::vec& y, arma::uword A,
                    const std::function<bool()>& stopNow, std::vector<KernelModel>& models, KernelUse use)
{
    const arma::uword K = folds.subsets(), p = folds.variables();
    arma::rowvec centres, squares;
    arma::mat s;   // p x K  X'y of every subset, deflated component by component
    arma::mat yr;  // n x K  y residual of every subset on its samples, zero elsewhere
    models.assign(K, KernelModel());
    for (arma::uword k = 0; k < K; ++k) {
        KernelModel& m = models[k];
        m.xCent = folds.centre(k);
        m.xScale = folds.scale(k);
        m.nTrain = folds.trainingCount(k);
        m.q.set_size(A); m.scoreSquares.set_size(A); m.scoreSums.set_size(A); m.levels.set_size(A);
    }
    // An offset that takes digits from the subsets' kernels is kept apart,
    // beside the products with the working copy's rows about the subsets'
    // means.
    const bool apart = folds.offsetApart();
    if (folds.prefersSampleSpace() && !apart)
        return sampleSpacePLS1(folds, y, A, stopNow, models, use);

    const double nd = static_cast<double>(folds.samples()), pd = static_cast<double>(p),
                 Kd = static_cast<double>(K);
    // threadsFor gives every thread the run allows to infinite work.
    const double unbounded = std::numeric_limits<double>::infinity();
    {
        VLT::detail::StepThreads step(use.passesOnRunThreads ? unbounded : nd * pd * Kd);
        folds.responseProducts(y, centres, squares, s, yr, stopNow, apart);
    }
    if (stopNow())
        return Stopped;
    std::vector<RoundingScale> scales(K);
    for (arma::uword k = 0; k < K; ++k) {
        KernelModel& m = models[k];
        m.yCent = centres(k);
        m.ySquares = squares(k);
        m.handedOver = spreadIsRounding(squares(k), squares(k) + m.nTrain * centres(k) * centres(k), m.nTrain);
        scales[k] = RoundingScale{folds.squaresBound(k), squares(k), m.nTrain, pd};
        m.W.set_size(p, A); m.Wstar.set_size(p, A); m.P.set_size(p, A);
        if (apart) {
            scales[k].spreadSquares = folds.spreadBound(k);
            m.offset = folds.subsetOffset(k);
            m.offsetScores.zeros(A);
            m.centredSquares.zeros(A);
        }
    }

    arma::mat R(p, K);
    // Per subset: whether its X'y comes from its residual. Deflated by
    // s -= u q, X'y keeps the rounding of the first X'y (deflatedResponseHolds):
    // once the residual has lost half its norm, each pass also takes X'y_a,
    // and the next component's X'y is that less u q (one component behind,
    // so that the pass is not split), as close to NIPALS as its own
    // rounding. Predictions alone do not need it: a fold's regression
    // vector does not turn with that rounding as its late weights do (the
    // left-out predictions within 5e-11 of the spread of NIPALS's on wide
    // autoscaled 90 x 600, where the scores at 27 components are 2e-3 off).
    // Uncentred subsets take it once their deflated X'y rounds by more
    // than the fresh one (deflatedProductLosesDigits): there the first
    // components may fit much of the response while the residual keeps
    // more than half its norm (PLS-DA), and a table near its offset may
    // lose the digits before.
    const bool exact = !use.predictionsOnly;
    std::vector<char> fromResidual(K, 0), freshNow(K, 0);
    std::vector<double> termSizes(K, 0.0);
    // Uncentred subsets whose offset is not kept apart: the form's products
    // are with the undeflated rows (X'y_a, X r, X't), rounding by eps |X|
    // where NIPALS's with the deflated rows round by eps |X_a|. A component
    // whose scores are small against the largest the rows hold takes that
    // loss, many times NIPALS's, in its loading and y loading (smooth
    // spectra near zero: 0.35 against 85 at the sixth component); such a
    // subset goes to NIPALS on its rows once its squared condition passes
    // the bound the sample-space form keeps (crossProductResolves), with
    // the largest share of X's squares a component took so far,
    // |u_b|^2 / t_b't_b, as a lower bound of the largest eigenvalue. Noise
    // keeps its conditions within that bound.
    std::vector<double> largestShare(K, 0.0);
    const bool rowsUndeflated = exact && !folds.meanCentred() && !apart;
    for (arma::uword k = 0; k < K; ++k)
        termSizes[k] = arma::norm(s.col(k), 2);
    arma::mat residualProducts;
    for (arma::uword a = 0; a < A; ++a) {
        if (stopNow())
            return Stopped;
        // A subset handed over or ended rides along with a zero vector; once
        // none is left the models are complete.
        bool open = false, fresh = false;
        for (arma::uword k = 0; k < K; ++k) {
            if (models[k].handedOver || models[k].spent) {
                R.col(k).zeros();
                freshNow[k] = 0;
            } else {
                R.col(k) = componentProjection(s.col(k), a, models[k], scales[k], fromResidual[k] != 0);
                open = true;
                const bool lost = folds.meanCentred()
                    ? !deflatedResponseHolds(arma::dot(yr.col(k), yr.col(k)), squares(k))
                    : deflatedProductLosesDigits(termSizes[k], arma::norm(yr.col(k), 2), scales[k]);
                freshNow[k] = fromResidual[k] || (exact && lost);
                fresh = fresh || freshNow[k];
            }
        }
        if (!open)
            break;
        arma::mat T;
        // One pass over the working copy per component: it holds a pause
        // and answers a stop between its row blocks. Two products of it with
        // the K vectors; a small pass stays on few threads however large the
        // run.
        arma::mat U;
        {
            VLT::detail::StepThreads step(use.passesOnRunThreads ? unbounded : 2.0 * nd * pd * Kd);
            U = fresh ? folds.covarianceTimes(R, T, stopNow, 0, apart, &yr, &residualProducts)
                      : folds.covarianceTimes(R, T, stopNow, 0, apart);
        }
        if (U.is_empty())
            return Stopped;
        for (arma::uword k = 0; k < K; ++k) {
            KernelModel& m = models[k];
            if (m.handedOver || m.spent)
                continue;
            // t't and the y loading from the scores and the explicit y
            // residual: once y is nearly fitted, the residual is small
            // and so is q, where the deflated X'y alone would leave q
            // at the rounding of the first X'y.
            double tt = arma::dot(T.col(k), T.col(k)), tau = 0.0, ty = arma::dot(yr.col(k), T.col(k));
            const double centred = tt;
            arma::vec u(U.colptr(k), p, false, true);
            // With the offset apart, its share of u (n tau m, added below)
            // rounds by eps of the offset, within what products with the
            // rows leave of X'y (eps |X| |y_a|, the offset's part of |X|
            // included): only the spread's share counts against the fresh
            // product about the means.
            const double centredLoading = arma::norm(u, 2);
            if (apart) {
                // The scores are T + tau on the subset's samples.
                tau = offsetComponent(a, m.W.col(a), m.nTrain, m, u, tt);
                ty += tau * arma::accu(yr.col(k));
            }
            const double q = ty / tt;
            if (rowsUndeflated) {
                largestShare[k] = std::max(largestShare[k], arma::dot(u, u) / tt);
                if (!crossProductResolves(tt, arma::dot(R.col(k), R.col(k)), largestShare[k])) {
                    m.handedOver = true;
                    continue;
                }
            }
            if (!takeComponent(judgeFoldComponent(tt, arma::dot(R.col(k), R.col(k)), q, scales[k], m.levels(a),
                                                  use.predictionsOnly),
                               a, m))
                continue;
            arma::vec sk(s.colptr(k), p, false, true);
            if (freshNow[k]) {
                // With the offset apart, X_k = X_c + 1 m': X_k'e = X_c'e + m (1'e).
                sk = residualProducts.col(k);
                if (apart)
                    sk += folds.subsetOffset(k) * arma::accu(yr.col(k));
                fromResidual[k] = 1;
            }
            if (freshNow[k] && a > 0) {
                // X_a't = X't less P (T't), T't = W*'X't: the loading of the
                // deflated X, as NIPALS forms it, clear of the scores' loss
                // of orthogonality.
                const arma::mat Wa(m.Wstar.memptr(), p, a, false, true);
                const arma::mat Pa(m.P.memptr(), p, a, false, true);
                u -= VLT::detail::times(Pa, VLT::detail::transposedTimes(Wa, u));
            }
            finishComponent(a, u, tt, q, apart ? m.nTrain * tau : arma::accu(T.col(k)), sk, m);
            termSizes[k] += centredLoading * std::abs(q);
            yr.col(k) -= q * T.col(k);
            if (apart) {
                yr.col(k) -= (q * tau) * folds.membership().col(k);
                deflateOffset(a, tau, centred, m);
            }
        }
    }
    return Success;
}

} // namespace

Result kernelPLS1(const VLT::detail::FoldCrossProducts& folds, const arma::vec& y, arma::uword A,
                  const std::atomic<bool>& stop, std::vector<KernelModel>& models, KernelUse use)
{
    return kernelModels(folds, y, A, [&stop] { return stop.load(); }, models, use);
}

Result kernelPLS1(const VLT::detail::FoldCrossProducts& folds, const arma::vec& y, arma::uword A,
                  const VLT_VeltraneDLL_Control_Data& control, std::vector<KernelModel>& models, KernelUse use)
{
    return kernelModels(folds, y, A, [&control] { return VLT::stopRequested(control); }, models, use);
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
