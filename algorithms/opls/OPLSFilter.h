#pragma once
// Internal: the orthogonal filter of single-response OPLS and the pieces that
// apply a fitted filter to other samples. The OPLS fits, their folds and the
// projection of new samples are built from these; the discriminant and
// multi-response variants can use them the same way.

#include <armadillo>

namespace VLT {
namespace PLS1 {
namespace detail {

// One component removed by the filter.
struct OrthogonalComponent
{
    arma::vec w;     // p  orthogonal weight, unit length
    arma::vec t;     // n  orthogonal score
    arma::vec p;     // p  orthogonal loading
    arma::vec u;     // n  y score of the predictive direction at this step
    double q = 0.0;  // y loading of t (zero up to rounding)
};

// Removes from a pretreated X (n x p), one component at a time, the variation
// orthogonal to the response y (weighted, not centred). The predictive weight
// is w = X_i' y / y'y of the X filtered so far: X0' y at first, and the same
// vector in exact arithmetic, since every orthogonal score is orthogonal to y.
// Formed once it drifts off X_i' y by each step's rounding, and the next
// orthogonal weight, orthogonal to w only, takes that drift up as a share of
// y, amplified where the filter has nearly converged: the filter would take
// y out of X and the stages lose their fit. X_i' y is kept up by the
// deflations instead.
// Once the scores of the components take more of y than the stages' fit can
// bear (sequenceIsSpent), the sequence is spent: from that component on every
// orthogonal weight is taken off w twice (offPredictive), so that no later
// component carries y and no later stage loses fit. A weight at the rounding
// of the products then no longer ends the filter: its loading gives the
// weight instead (spanWeight), so that the stored components apply to new
// samples as to the rows of the fit. A score that still carries y ends it
// (past the rank of X it is rounding along the predictive score), and so does
// a loading with nothing left off w.
class OrthogonalFilter
{
public:
    // centred: X0's columns are centred, so that X0'y = X0'(y - mean y) but
    // for the rounding of the column sums times n mean(y), which grows with
    // y's distance from zero: the directions follow the centred response,
    // as the folds' filters and the cross-product forms do (the scores and
    // y loadings stay those of y).
    OrthogonalFilter(arma::mat X0, const arma::vec& y, bool centred = false);
    // Going on from an X already filtered, X0's sum of squares ssx the scale
    // rounding is judged against; the components before it took `leaks` of
    // y (see sequenceIsSpent) and were spent or not.
    OrthogonalFilter(arma::mat X, const arma::vec& y, double ssx, double leaks = 0.0, bool spent = false);

    // X with the components removed so far.
    const arma::mat& filtered() const { return m_X; }

    // Removes the next component. False, with X unchanged, when it is not
    // defined: a zero weight, or the predictive score, what is left of
    // X_i'X_i w off w (the orthogonal weight before its scaling) or the
    // orthogonal score within the rounding that the products with X leave in
    // them, judged against the sum of squares of X0 (past the data's rank the
    // filtered X is that rounding).
    bool removeNext(OrthogonalComponent& c);

private:
    arma::mat m_X;
    arma::vec m_y;
    arma::vec m_yc;         // y about its mean, as the stages fit it
    arma::vec m_r;          // the response the directions follow: m_yc for centred X, else m_y
    arma::vec m_g;          // X_i' m_r
    double m_yy = 0.0;
    double m_ssx = 0.0;     // sum of squares of X0
    double m_leaks = 0.0;   // the y the components took (zero in exact arithmetic)
    bool m_spent = false;
};

// The unit orthogonal weight wo, formed as a loading less its share along
// the predictive weight w (w'w = ww), less what that subtraction left of w.
// The first subtraction leaves eps |p| / |p - (w'p / w'w) w| of w in wo,
// which grows without bound as the filter converges (the loading turns
// along w); the second leaves eps.
void offPredictive(arma::vec& wo, const arma::vec& w, double ww);

// The weight a spent component takes where its own (v, unit length, off w)
// is rounding: rounding points along every direction of the variables, most
// of them outside the span of the filtered rows where p > n. A new sample's
// part outside that span would then pass into its score and, through a
// loading that grows as the span shrinks, into every later stage, while the
// rows of the fit keep their scores. Its loading Cv = X_i'X_i v lies in the
// span, along its larger directions: taken off w twice and scaled to unit
// length, it is the weight. False where what Cv has off w is within level
// (the rounding of the product): no variation is left off w.
bool spanWeight(arma::vec Cv, const arma::vec& w, double ww, double level, arma::vec& wo);

// Whether the sequence is spent at a component. leaks: the y that the scores
// t_o of the components so far, this one's included, took, the sum of
// (t_o'y)^2 / t_o't_o (zero but for the rounding of their weights);
// residual: what the stage before it leaves of the centred response
// (ySquares about its mean, n samples). The later stages can leave up to
// residual + leaks, the root raised by leaks / (2 sqrt(residual)); past the
// rounding the fit's dot products leave in that root (64 eps sqrt(n) |y|) the
// fit goes to rounding. Before that the filter keeps its single subtraction:
// its rounding is below the fit's, and there the cross-product forms, whose
// products carry the rounding of the undeflated X, agree with the filter of
// X.
bool sequenceIsSpent(double leaks, double residual, double ySquares, double n);

// Orthogonal block of a fit with A components, one column per component.
struct OrthogonalBlock
{
    arma::mat W, P;      // p x A
    arma::mat T, U;      // n x A
    arma::vec q;         // A
    arma::vec R2X, R2Y;  // A  cumulative percent of SSX and SSY

    void resize(arma::uword n, arma::uword p, arma::uword A);
    // Stores component i; ssx and ssy are the sums of squares of the
    // pretreated X and of the weighted y.
    void store(arma::uword i, const OrthogonalComponent& c, double ssx, double ssy);
    // Keeps the first `count` components.
    void trim(arma::uword count);
    // W (P'W)^-1, p x A.
    arma::mat wstar() const;
};

// Removes the orthogonal component (w, p) of a fitted filter from the rows of
// X and returns their scores X w / w'w.
arma::vec removeOrthogonal(arma::mat& X, const arma::rowvec& w, const arma::rowvec& p);

// What the projection of other samples needs of a stage's predictive
// component: one-component PLS of the mean-centred y on X as it is.
struct PredictiveComponent
{
    arma::rowvec wstar;  // 1 x p
    arma::rowvec p;      // 1 x p  X loading
    double q = 0.0;      // y loading
    double yCent = 0.0;  // mean of y
    double scale = 0.0;  // sqrt(var(t) dof), the score scale of T2
};

// False when the component is not defined (constant y or a zero score).
bool fitPredictive(const arma::mat& X, const arma::vec& y, double dof, PredictiveComponent& c);

// Takes the column means of mean-centred columns Xc off once more, adding
// them to centre. A column far from zero against its spread keeps its
// mean's rounding, eps |mean|, as a shift common to all its rows: the rows
// then span one direction more than their centred values do (the constant
// score, along the means' rounding), far above the rounding those leave,
// and the filter takes it as variation while a new sample meets it as
// none. Once more leaves the rounding of the centred values, as the folds'
// cross-products and the leave-one-out basis centre.
void centreAgain(arma::mat& Xc, arma::mat& centre);

// Degrees of freedom of T2 for nTrain samples of p variables.
inline double t2Dof(arma::uword nTrain, arma::uword p, bool meanCentred)
{
    return static_cast<double>(std::min(nTrain, p)) - (meanCentred ? 1.0 : 0.0);
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
