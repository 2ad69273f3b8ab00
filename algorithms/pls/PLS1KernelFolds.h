#pragma once
// Single-response PLS of many calibration subsets at once in covariance
// (kernel) form: every component of every subset costs one product of its
// pretreated covariance with a vector, and the products of all subsets share
// one pass over the working copy. Each subset's model is the one NIPALS
// finds on its pretreated samples, up to rounding.

#include "FoldCrossProducts.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

#include <atomic>
#include <functional>
#include <limits>
#include <vector>

namespace VLT {
namespace PLS1 {
namespace detail {

// One subset's model; columns as the NIPALS kernel gives them.
struct KernelModel
{
    arma::rowvec xCent, xScale;   // 1 x p  of the weighted X, as the pretreatment gives them
    double yCent = 0.0;           // mean of the weighted responses
    double nTrain = 0.0;          // calibration samples
    arma::mat W, Wstar, P;        // p x A
    arma::vec q;                  // A  y loadings
    arma::vec scoreSquares;       // A  t't of the calibration scores
    arma::vec scoreSums;          // A  1't
    // A  a bound of the rounding NIPALS on the subset's rows would count in
    // each component's scores (scoreLevel with the column norms bounded by
    // the set's squares); see componentProjection.
    arma::vec levels;
    double ySquares = 0.0;        // sum of squares of the centred responses
    // Wide data, subsets left in sample space: W* and P are X_k' times these
    // (n_k x A); W is not kept. variableSpace() turns them into Wstar and P.
    arma::mat sampleWstar, sampleP;
    // A component of the subset the covariance form cannot tell from
    // rounding, or its response does not vary: NIPALS on its own rows decides
    // such a subset. The other fields are then of no use.
    bool handedOver = false;
    // An uncentred subset whose offset is kept apart (offsetApart): its
    // column means, deflated by each component formed as NIPALS deflates
    // its rows; each component's offset score tau_a (the mean of its
    // calibration scores, each of which is tau_a plus its part about the
    // subset's means) and the squares of those parts. Empty otherwise.
    arma::vec offset, offsetScores, centredSquares;
    // A component carried nothing (ComponentFit::Spent): the subset's
    // sequence ended there, and from it on every column is 0, as NIPALS on
    // the rows has them.
    bool spent = false;
    // Sample variance of the calibration scores of each component. Where the
    // offset is kept apart, from their squares about their mean: t't less
    // n_k tau^2 would keep eps of the offset's squares.
    arma::vec scoreVariance() const
    {
        if (!centredSquares.is_empty())
            return centredSquares / (nTrain - 1.0);
        return (scoreSquares - arma::square(scoreSums) / nTrain) / (nTrain - 1.0);
    }
};

// How a caller uses the subset models.
struct KernelUse
{
    // Wide data leave every subset but the last in sample space (see
    // KernelModel), so that a caller projecting one fold at a time never
    // holds the p x A matrices of all folds at once.
    bool lazyFolds = false;
    // Only the models' predictions are read: where a sequence ends, within
    // the rounding of the test, makes no difference to them, so no subset is
    // handed over for that (see judgeFoldComponent).
    bool predictionsOnly = false;
    // The passes over the working copy take the run's threads, not the few
    // their multiply-adds earn: for one subset a pass does two of them per
    // element it reads, and on a table beyond the caches waits on memory
    // far longer than its count says (0.7 ms a component on 200 x 3000 on
    // one thread). Their row chunks are set by the shape: the same numbers
    // for any number of threads.
    bool passesOnRunThreads = false;
};

// Fits A components of every subset of the cross-products for the weighted
// responses y (n x 1). -3 when stop is raised between components. A subset
// whose response does not vary or one of whose components the form cannot
// decide is marked handedOver (see judgeFoldComponent) and left there; one
// whose sequence is spent ends there (see endSequence).
VELTRANEDLL_EXPORT Result kernelPLS1(const VLT::detail::FoldCrossProducts& folds, const arma::vec& y, arma::uword A,
                                     const std::atomic<bool>& stop, std::vector<KernelModel>& models,
                                     KernelUse use = KernelUse());
// The same, holding at every component while the pause flag is set.
VELTRANEDLL_EXPORT Result kernelPLS1(const VLT::detail::FoldCrossProducts& folds, const arma::vec& y, arma::uword A,
                                     const VLT_VeltraneDLL_Control_Data& control, std::vector<KernelModel>& models,
                                     KernelUse use = KernelUse());

// What a covariance-form component of one calibration set is judged
// against: the sum of squares of the set's pretreated X (a bound within a
// small factor serves), that of its centred response, its samples and its
// variables.
struct RoundingScale
{
    double xSquares = 0.0, ySquares = 0.0, samples = 0.0, variables = 0.0;
    // Where the offset is kept apart (offsetApart), a bound of the squares
    // about the set's means: its products with the covariance about them
    // round by those, and its offset's share of the scores as the rows do
    // (judgeComponent). Negative elsewhere: the products round by xSquares.
    double spreadSquares = -1.0;
};

// One component a of one subset in covariance form, in two halves around the
// product u = C r of the subset's pretreated covariance with r: the weight w
// (into W, when W has columns) and the weight projection r (into Wstar, and
// returned) from the deflated X'y s, and the bound of the rounding of its
// scores (formLevel) into m.levels(a); then, given u, t't and the y loading,
// the loading, the score sums and the deflation of s by u q. The caller asks
// judgeFoldComponent between the two halves, with m.levels(a), and ends the
// sequence instead of finishing a spent component.
// With fromResidual, s is X'y_a of the explicit residual y_a, and its share
// along the earlier scores (P W*'s) is taken off first, as NIPALS on the rows
// takes off P T'y_a.
VELTRANEDLL_EXPORT arma::vec componentProjection(const arma::vec& s, arma::uword a, KernelModel& m,
                                                 const RoundingScale& scale, bool fromResidual = false);
VELTRANEDLL_EXPORT void finishComponent(arma::uword a, const arma::vec& u, double tt, double q, double scoreSum,
                                        arma::vec& s, KernelModel& m);

// Component a of a subset whose offset is kept apart (m.offset), from its
// half about the subset's means: u = C r (C the covariance about the means,
// r = m.Wstar.col(a)) and tt = r'C r. X_{a-1} = (Z - T_c P') + 1 m_{a-1}',
// with Z the rows about their means, T_c = Z R their scores and m_{a-1} the
// deflated offset, so t = X_{a-1} w = Z r + 1 tau with tau = m_{a-1}'w, and
// X_{a-1}'t = C r - P (R'C r) + n_k tau m_{a-1}; u and tt become those of t.
// Taking tau as m'r instead, or X'X with the offset in it, leaves t's
// rounding along 1 (eps |m| |r|) times n_k m in u, eps times the offset's
// square over the spread's where NIPALS keeps eps times their ratio.
// Returns tau; 1't = n_k tau.
VELTRANEDLL_EXPORT double offsetComponent(arma::uword a, const arma::vec& w, double nTrain, const KernelModel& m,
                                          arma::vec& u, double& tt);
// After finishComponent: tau and the squares r'C r of the scores about
// their mean kept (m.offsetScores, m.centredSquares, sized A), and the offset
// deflated as the rows are, m_a = m_{a-1} - tau p_a.
VELTRANEDLL_EXPORT void deflateOffset(arma::uword a, double tau, double centredSquares, KernelModel& m);
// The offsets m_0 .. m_A (p x (A + 1)) of a model whose offset is kept
// apart, from m_0 = start (its calibration means), deflated by its offset
// scores taus and loadings P (p x A) as its fit deflated them. Rows about those means, E, then have the scores E W* + 1
// tau' and after a components the residuals E_a + 1 m_a': the left-out rows
// keep the digits of their part about the means, where E W* of the
// uncentred rows would round each score by eps |m_0| |r_a| (the offset's
// size), and the predictions by eps |m_0| |b| (b = W* q, far longer than
// the weights where the offset is large).
VELTRANEDLL_EXPORT arma::mat offsetSteps(const arma::vec& start, const arma::vec& taus, const arma::mat& P);

// Whether a component with score sum of squares tt, weight projection of
// squared length rr and y loading q carries rounding only: t't at the level
// the products with the set's X leave in it, or below what the form
// resolves where the weight projection is short and the scores are not
// clear of the rounding NIPALS on the rows would count in them (level, a
// bound of it; X may be spent there, as rowScoresAreRounding judges it), or
// a fit of the response (t'y)^2 / t't = q^2 t't at the level the dot
// products leave in t'y, or either not a number. Past such a component the
// covariance form and NIPALS follow different rounding, and NIPALS may meet
// an exact zero the form does not; the set is then NIPALS's to decide.
// Without a level every component below what the form resolves is.
VELTRANEDLL_EXPORT bool componentIsRounding(double tt, double rr, double q, const RoundingScale& scale,
                                            double level = std::numeric_limits<double>::infinity());

// What a covariance-form component tells of its calibration set.
enum class ComponentFit
{
    Carried,     // it carries the response
    // Its fit of the response is at the rounding of t'y while t't is not:
    // the set's sequence is spent here, where NIPALS on its rows ends it
    // too, and neither this component nor a later one carries anything.
    Spent,
    // t't at the rounding of the products or X possibly spent, or a number
    // not finite: the form cannot tell the component; NIPALS on the set's
    // rows decides.
    Undecided,
};
// componentIsRounding's two tests told apart.
VELTRANEDLL_EXPORT ComponentFit judgeComponent(double tt, double rr, double q, const RoundingScale& scale,
                                               double level = std::numeric_limits<double>::infinity());
// The bound of the rounding NIPALS on a set's rows counts in the scores of a
// unit weight (scoreLevel), from the form's side: the weight's product with
// the columns bounded by the root of the set's squares, and the earlier
// components' levels (earlier) with their shares of the weight (P'w).
VELTRANEDLL_EXPORT double formLevel(const RoundingScale& scale, const arma::vec& earlier, const arma::vec& shares);
// judgeComponent for a fold form whose subsets' sequences must end where
// NIPALS on their rows ends them (each component past the end carries a
// whole part of X): a fit within the rounding of the test's bound, where the
// two routes' own rounding of t'y may judge it either way, is Undecided
// unless predictionsOnly.
VELTRANEDLL_EXPORT ComponentFit judgeFoldComponent(double tt, double rr, double q, const RoundingScale& scale,
                                                   double level, bool predictionsOnly = false);
// Whether a fit q^2 t't lies within the rounding of the bound of
// fitIsRounding: its t'y within two units of the dot product's rounding of
// the sixty-four the bound allows (each route's t'y carries about one).
VELTRANEDLL_EXPORT bool fitNearRoundingBound(double tt, double q, const RoundingScale& scale);
// Ends m's sequence at component a: that component and every later one have
// zero weights, weight projections, loadings, y loadings and score sums, as
// NIPALS on the rows gives them past the end.
VELTRANEDLL_EXPORT void endSequence(arma::uword a, KernelModel& m);
// The components of m's sequence: all of them, or those before its end.
inline arma::uword formedComponents(const KernelModel& m)
{
    arma::uword a = 0;
    if (!m.spent)
        return m.q.n_elem;
    while (a < m.scoreSquares.n_elem && m.scoreSquares(a) != 0.0)
        ++a;
    return a;
}
// Marks m handed over where fit is Undecided (false); ends its sequence at
// component a where Spent (false too: nothing is left to finish); true
// where the component is to be finished. A set whose first component is
// spent has no model at all, as NIPALS on its rows has it: it is handed
// over too.
inline bool takeComponent(ComponentFit fit, arma::uword a, KernelModel& m)
{
    if (fit == ComponentFit::Undecided || (fit == ComponentFit::Spent && a == 0)) {
        m.handedOver = true;
        return false;
    }
    if (fit == ComponentFit::Spent) {
        m.spent = true;
        endSequence(a, m);
        return false;
    }
    return true;
}
// The same for a component NIPALS forms on the rows, t = X_a w with a unit
// w, whose scores are not rounding (rowScoresAreRounding): its fit of the
// response is at the level of t'y, which below what the covariance form
// resolves takes the rounding of the scores times the norm of the residual
// it is fitted to (residualSquares its sum of squares), or t't or q is not
// a number. Such a component fits nothing: neither it nor a later one can
// carry the response. scoreLevel is the rounding of the scores (scoreLevel
// below).
VELTRANEDLL_EXPORT bool rowComponentIsRounding(double tt, double q, double scoreLevel, double residualSquares,
                                               const RoundingScale& scale);
// The rounding, in norm, that t = X w and its deflation leave in the scores
// of a unit w, over the columns x_j of X (columnNorms their norms): eps
// sqrt(p) sum_j |w_j| |x_j|, plus what the earlier components' deflations
// passed on, sum_b earlier_b |p_b'w| (earlier their levels, shares = P'w,
// both empty for the first). A column large against the others counts
// only by its share of w, and an offset only where X holds it (uncentred
// data).
VELTRANEDLL_EXPORT double scoreLevel(const arma::vec& w, const arma::vec& columnNorms, const arma::vec& earlier,
                                     const arma::vec& shares);
// The sum of squares of scores of that level at or below which they are
// rounding only; times the squares of a response, the same for the squares
// of its product with them.
VELTRANEDLL_EXPORT double scoreRoundingFloor(double scoreLevel);
// The sum of squares of the part of t orthogonal to the earlier scores (the
// columns of earlier, n x a): what the component adds. Its part along them
// is rounding, the products' loss of orthogonality, and the rounding of the
// earlier loadings, sums over all samples, lies there.
VELTRANEDLL_EXPORT double freshSquares(const arma::vec& t, const arma::mat& earlier);
// Whether the scores t of a component after those in earlier carry rounding
// only: below what the covariance form resolves, their fresh part is
// within scoreRoundingFloor(scoreLevel); or t't is not a positive number.
// X holds nothing more along the sequence.
VELTRANEDLL_EXPORT bool rowScoresAreRounding(const arma::vec& t, const arma::mat& earlier, double scoreLevel,
                                             const RoundingScale& scale);
// The rounding products with an X of sum of squares xSquares over
// `variables` columns leave in X'X v, per unit of v'v in v'(X'X v) and per
// unit of |v| in X'X v: below it such a quantity is rounding only.
VELTRANEDLL_EXPORT double productRounding(double xSquares, double variables);
// Whether a response's sum of squares about its mean (squares) is rounding
// against its sum of squares about zero (total) over n samples: all values
// equal, up to the centring's rounding.
VELTRANEDLL_EXPORT bool spreadIsRounding(double squares, double total, double n);

// The forms that take a fold's products from a cross-product of its rows
// (X'X down-dated, its eigenvalues, or the Gram matrix XX') rather than from
// the rows keep NIPALS's digits only where these two hold; a fold where one
// fails is NIPALS's on its rows.
// - The cross-product rounds t't = r'X'X r and X'X r by eps |X|^2 r'r and
//   eps |X|^2 |r|, products with the rows by eps |X| |r| |t| and eps |X| |t|:
//   the squared condition |X| |r| / |t| of the component (largestSquare =
//   |X|^2, the largest eigenvalue of the cross-product) stays within
//   CrossProductUnits.
VELTRANEDLL_EXPORT bool crossProductResolves(double tt, double rr, double largestSquare);
// - X'y deflated by s -= u q, where no residual is at hand to take it afresh
//   from, keeps the rounding of the first X'y, eps |X| |y|, where NIPALS forms
//   X'y_a with eps |X| |y_a| (ySquares and residualSquares the squares of y
//   and y_a): within twice it while the residual keeps half its norm.
VELTRANEDLL_EXPORT bool deflatedResponseHolds(double residualSquares, double ySquares);
// The largest eigenvalue of a symmetric positive semi-definite S, by power
// iteration (its Rayleigh quotient, once settled to a per cent).
VELTRANEDLL_EXPORT double largestEigenvalue(const arma::mat& S);
// The same for S given as its product v -> S v on vectors of size p.
VELTRANEDLL_EXPORT double largestEigenvalue(arma::uword p, const std::function<arma::vec(const arma::vec&)>& times);

// Wstar and P of subset k from its sample-space coefficients, when it has
// them; nothing otherwise.
VELTRANEDLL_EXPORT void variableSpace(const VLT::detail::FoldCrossProducts& folds, arma::uword k, KernelModel& m);
// One of the two: P where loadings, else Wstar. The two touch different
// members of m and may run at once.
VELTRANEDLL_EXPORT void variableSpace(const VLT::detail::FoldCrossProducts& folds, arma::uword k, KernelModel& m,
                                      bool loadings);

} // namespace detail
} // namespace PLS1
} // namespace VLT
