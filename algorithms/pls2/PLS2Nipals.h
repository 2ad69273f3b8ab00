#pragma once
// NIPALS decomposition of a pretreated predictor matrix against several
// responses, the kernel under every multi-response PLS routine.

#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

#include <functional>

namespace VLT {
namespace PLS2 {

// Decomposes X (n x p) against Y (n x m) with A = min(n - 1, p - 1, ncomp)
// components, deflating both blocks. X and Y must already be weighted,
// centred and scaled; they are not modified.
//   B     p x m x A  slice a: regression coefficients with a + 1 components
//   Wstar p x A      W (P'W)^-1, so that T = X Wstar
//   T     n x A  X scores          P  p x A  X loadings
//   Ct    A x m  Y loadings        U  n x A  Y scores
//   W     p x A  loading weights (unit columns)
//   R2X, R2Y  A x 1  cumulative explained fraction of the sums of squares
// Each component starts from the first response column of the residual and
// iterates until u changes by at most 1e-8 relative (at most 1000 passes).
// -2 with every output emptied when the shapes do not fit or ncomp < 1;
// -1 with every output emptied when a component cannot be formed (a zero
// residual response column, no first component) or P'W is singular.
// Once X or X'Y is spent (a component's scores, or from the second on its
// fit of Y, within the rounding its own product with X and the deflations
// leave, as PLS1's NIPALS judges it, and within vanishedScores,
// vanishedFit; or no weight vector left), that component and every later
// one carry nothing: zero scores, X and Y loadings, weights and rotated
// weights; the coefficients stay those before it.
// Wstar and B take P'W as the upper triangle it is (see rotatedWeights).
VELTRANEDLL_EXPORT Result NIPALS(const arma::mat& X, const arma::mat& Y, int ncomp,
                                 arma::cube& B, arma::mat& Wstar, arma::mat& T, arma::mat& P,
                                 arma::mat& Ct, arma::mat& U, arma::mat& W,
                                 arma::mat& R2X, arma::mat& R2Y);

namespace detail {

// A B in fixed blocks of A's rows, each an OpenMP task that idle threads of
// an enclosing team may take; the same numbers whoever runs them.
arma::mat timesInRowTasks(const arma::mat& A, const arma::mat& B);

// The components a faster form took before it handed a decomposition over:
// weights and X loadings (p x a), Y loadings (m x a) and, where known, the
// response directions g of the Y scores u = F g (m x a, else empty).
struct Taken
{
    arma::mat W, P, C, G;
};

// NIPALS with the same outputs, passes and convergence test, each pass
// taking its scores from E S (S = E'F, E X deflated), formed once per
// component: a pass costs n x m, not a read of E. For wide data, where the
// cross-product form does not pay.
Result spanNIPALS(const arma::mat& X, const arma::mat& Y, int ncomp, arma::cube& B, arma::mat& Wstar, arma::mat& T,
                  arma::mat& P, arma::mat& Ct, arma::mat& U, arma::mat& W, arma::mat& R2X, arma::mat& R2Y,
                  const Taken* taken = nullptr);

// spanNIPALS without the coefficients B, deflating X where it stands (X is
// the caller's scratch and holds the last deflation afterwards): what a
// cross-validation fold needs, without a second n x p and a p x m x A.
// With taken (spanNIPALS too), the first components are those, their scores
// X W*, and the passes go on from X and Y deflated by them.
Result foldNIPALS(arma::mat& X, const arma::mat& Y, int ncomp, arma::mat& Wstar, arma::mat& T, arma::mat& P,
                  arma::mat& Ct, arma::mat& U, arma::mat& W, arma::mat& R2X, arma::mat& R2Y,
                  const Taken* taken = nullptr);

// Where the scores of component a of a decomposition of n samples and p
// variables whose X holds xx in squares may count as vanished: at most this
// sum of squares (NIPALS then judges them against their own rounding; the
// cross-product forms hand such components to it).
double vanishedScores(arma::uword n, arma::uword p, arma::uword a, double xx);
// Where the fit of the responses (Y holding yy in squares) by such scores of
// sum of squares tt may count as vanished: at most this sum of squares (as
// above).
double vanishedFit(arma::uword n, arma::uword p, arma::uword a, double xx, double yy, double tt);

// Whether kernelNIPALS serves a decomposition of A components of an n x p X:
// the cross-product forms on, tall data with a small X'X, a few components.
bool kernelNIPALSFits(arma::uword n, arma::uword p, arma::uword A);

// Whether an n x p X whose columns hold offsetSquares in squares of their
// means (sum_j n m_j^2) and spreadSquares about them lies so far from zero
// that its cross-products keep fewer digits of the spread than NIPALS on
// its rows: X'X rounds by eps of the offset's squares, so the spread's part
// of it by eps offsetSquares / spreadSquares, where the rows' deflations
// and scores round by eps (n + p) of the offset, the spread's part by
// eps (n + p) sqrt(offsetSquares / spreadSquares).
bool offsetOutweighsSpread(double offsetSquares, double spreadSquares, arma::uword n, arma::uword p);
// The same for X as it stands (its column means and the squares about them).
bool offsetOutweighsSpread(const arma::mat& X);

// E'E of NIPALS's deflated X as the undeflated X'X less the components
// taken so far: E_a'E_a = X'X - sum_b tt_b p_b p_b' (E_b't_b = tt_b p_b), so
// the p x p matrix is read once per product and never rewritten.
class DeflatedCrossProduct
{
public:
    // XtX must outlive the object. With inTasks, products with it are taken
    // in fixed blocks of rows as OpenMP tasks, which idle threads of an
    // enclosing team may take (the same numbers whoever runs them).
    explicit DeflatedCrossProduct(const arma::mat& XtX, bool inTasks = false) : m_XtX(&XtX), m_inTasks(inTasks) {}
    // The undeflated matrix given by its products instead (p x m to p x m).
    using Product = std::function<arma::mat(const arma::mat&)>;
    explicit DeflatedCrossProduct(Product product) : m_product(std::move(product)) {}
    // E_a'E_a V.
    arma::mat times(const arma::mat& V) const;
    // Takes component tt p' out.
    void remove(double tt, const arma::vec& p);
    // Components taken out so far.
    arma::uword removed() const { return m_tt.n_elem; }

private:
    const arma::mat* m_XtX = nullptr;
    Product m_product;
    const bool m_inTasks = false;
    arma::mat m_P;    // p x a  loadings removed
    arma::vec m_tt;   // a      their score sums of squares
};

// W* = W (P'W)^-1 from the upper triangle of P'W, which is all of it in
// exact arithmetic (p_b'w_a = 0 for b > a: w_a is deflated out of every
// later E). Column a then depends on the first a components alone: the
// rounding below the diagonal, which components carrying only rounding
// make large, cannot reach the earlier columns through the inverse. A
// component with a zero loading (one that carries nothing) has a zero column
// and no part in the others'. False where another diagonal element
// (p_a'w_a, 1 in exact arithmetic) is zero.
bool rotatedWeights(const arma::mat& W, const arma::mat& P, arma::mat& Wstar);

// Where a component from cross-products keeps no digits of its own. Its
// scores' t't, the response residual's u'u and the weight vector S h (S the
// deflated X'Y) are differences of sums at the scale of X'X, Y'Y and X'Y:
// once S h is down to their rounding, the weights are rounding too, spread
// over directions the deflated X'X no longer holds, where the products with
// it are differences of large terms and t't loses every digit (it even turns
// negative), while NIPALS on the rows still has a score of the rows.
struct RoundingFloors
{
    double scores = 0.0, responses = 0.0;
    double weights = 0.0;   // times h'h: the floor of |S h|^2
    // For the cross-products of n samples, p variables and m responses at
    // the scales xx (trace of X'X) and yy (trace of Y'Y): each entry is a sum
    // of n products and each product with them a sum of p (m), so their
    // rounding stays within (n + p) eps xx, (n + m) eps yy and, for X'Y,
    // (n + p) eps sqrt(xx yy).
    static RoundingFloors of(arma::uword n, arma::uword p, arma::uword m, double xx, double yy);
    // Where the fit of component a (a > 0) with scores of t't = tt may count
    // as vanished (vanishedFit, which NIPALS on the rows reaches before it
    // judges the component against its own rounding); 0 where the scales
    // are not known.
    double fit(arma::uword a, double tt) const;

    arma::uword n = 0, p = 0;
    double xx = 0.0, yy = 0.0;
};

// One NIPALS component from the deflated cross-products EE = E'E, S = E'F and
// FF = F'F: the weights w, x-loadings pa, y-loadings c and the response
// direction g (u = F g), with NIPALS's passes and convergence test; EE, S and
// FF are then deflated by the component. Every weight vector of the passes
// is S h for some h, so the passes run on m x m matrices and EE is read once.
// False (nothing deflated) where the component cannot be told from rounding:
// its t't, u'u or weights at or below the floors (or not a number), a zero
// response loading. The caller then takes the component from the rows.
// A component past the first whose fit is within the rounding of its scores
// on the scale of the whole X and Y (floors.fit) is handed over too: the
// rows judge it against its own.
// scoreSquares, where given, receives t't of the component's scores;
// responses, where given, whether it was u'u that fell to its floor.
bool crossProductComponent(DeflatedCrossProduct& EE, arma::mat& S, arma::mat& FF, arma::vec& w, arma::vec& pa,
                           arma::vec& c, arma::vec& g, double* scoreSquares = nullptr,
                           const RoundingFloors& floors = RoundingFloors(), bool* responses = nullptr);

// NIPALS with the same outputs, passes and convergence test, each written
// with the cross-products X'X, X'Y and Y'Y deflated per component: X is read
// for those and once more for the scores, never copied or deflated. XtX,
// where given, is X'X already formed. With control, -3 (outputs emptied)
// when the run is stopped between components (a pause holds there). Where a
// component cannot be told from the cross-products' rounding, spanNIPALS on
// X goes on from the components taken so far; where that is the first, the
// first response of the residual is spent, or going on fails, the whole
// decomposition is NIPALS's on X, with its outcome.
Result kernelNIPALS(const arma::mat& X, const arma::mat& Y, int ncomp, arma::cube& B, arma::mat& Wstar,
                    arma::mat& T, arma::mat& P, arma::mat& Ct, arma::mat& U, arma::mat& W, arma::mat& R2X,
                    arma::mat& R2Y, const arma::mat* XtX = nullptr,
                    const VLT_VeltraneDLL_Control_Data* control = nullptr);

} // namespace detail

} // namespace PLS2
} // namespace VLT
