/*
 * Fits the OPLS and OPLS-DA models on all samples. Both fits follow one path: X is pretreated or
 * borrowed from the fold kernel, the models with 0..A orthogonal components are fitted in the
 * cross-product form or, failing that, one stage at a time, and the stage tables are then
 * corrected for centring. The finishing step comes last because it needs the filter's weights and
 * loadings and the scores of the stages. Results collect in the caller's OrthogonalModel, which
 * may be part-filled unless Success is returned. Small helpers check two-class labels and reshape
 * matrices into cubes.
 */
#include "OPLS2Model.h"

#include "PLS2DAFit.h"
#include "PLS2Diagnostics.h"
#include "PLS2Fit.h"
#include "core/ExplainedShare.h"
#include "core/BlasThreads.h"
#include "core/VeltraneDLL.h"
#include "opls/OPLSFit.h"
#include "opls/OPLSFoldModel.h"
#include "pls/PLS1Diagnostics.h"

#include <cmath>
#include <limits>

namespace VLT {
namespace PLS2 {
namespace detail {

bool pretreatX(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod centering,
               CDataPretreat::ScaleMethod scaling, arma::mat& Xp, arma::mat& centre, arma::mat& scale)
{
    return PLS1::detail::pretreatX(X, xWeights, centering, scaling, Xp, centre, scale);
}

Result finishOrthogonal(const arma::mat& X0, OrthogonalModel& m, const VLT_VeltraneDLL_Control_Data* control)
{
    const arma::uword A = m.components();
    if (A > 0) {
        arma::mat inverse;
        // W* = W (P'W)^-1 gives the orthogonal scores straight from pretreated X, with no
        // deflation component by component. A singular P'W has no such form and ends the fit as
        // Failed.
        if (!arma::inv(inverse, m.block.P.t() * m.block.W))
            return Failed;
        m.WstarOrtho = m.block.W * inverse;
    } else {
        // With no orthogonal component W* keeps its p rows and has no columns, and Bortho becomes
        // a p x 1 column of zeros, so both still have p rows.
        m.WstarOrtho.set_size(X0.n_cols, 0);
    }
    m.Bortho = A > 0 ? arma::mat(m.WstarOrtho * m.block.q) : arma::mat(X0.n_cols, 1, arma::fill::zeros);
    CheckPoint check;
    if (control)
        check = [control] { return stopRequested(*control); };
    // A false return is taken as a stop request, so W* and Bortho are already set when Stopped is
    // returned. Without a control the check stays empty.
    return scoreCovariance(m.stages.xScores, X0, m.CovTX, m.CorrTX, check) ? Success : Stopped;
}

namespace {

// The pretreated X of a fit on all samples: the folds' centred copy and its
// X'X where they serve an unscaled fit in the cross-product form, else a copy
// of its own.
struct Pretreated
{
    arma::mat own;
    // Points into the object itself by default, so a copied Pretreated would still refer to the
    // source's matrix. Keep it in place and alive for as long as x is read.
    const arma::mat* x = &own;
    const arma::mat* gram = nullptr;
};

bool pretreatAll(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod centering,
                 CDataPretreat::ScaleMethod scaling, const PLS1::detail::FoldKernel* kernel, OrthogonalModel& m,
                 Pretreated& out)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // The folds' matrices are borrowed only if neither side scales, the cross-product form applies
    // and the size matches. They are not copied, so the kernel must outlive the fit.
    if (kernel && !kernel->scaled() && scaling == CDataPretreat::Scale_None
        && covarianceModelsFit(centering, n, p) && kernel->centred().n_rows == n && kernel->centred().n_cols == p) {
        m.xCent = kernel->centre();
        // Unit scales stand for "not scaled", so code that reads m.xScale needs no special case.
        m.xScale.ones(1, p);
        out.x = &kernel->centred();
        out.gram = &kernel->gram();
        return true;
    }
    return pretreatX(X, xWeights, centering, scaling, out.own, m.xCent, m.xScale);
}

// The stage fits see pretreated data and count no centring, so their leverage
// divides T2 by n; mean-centred data have n - 1 degrees of freedom, and the
// leverage is then the hat diagonal of the centred scores. The T2 limits of
// a stage's one component, and the ellipse drawn from the limits of two,
// take the same degrees of freedom; the score scales count no centring.
void calibrationHotelling(arma::uword n, arma::uword p, CDataPretreat::CenterMethod centering, StageTables& stages)
{
    const double df = leverageDivisor(n, centering == CDataPretreat::Center_Mean);
    stages.SampleLeverage = stages.HotellingT2 / df + PLS1::detail::leverageConstant(n);
    const arma::vec one = t2Limits(1, n, df);
    const arma::vec axis = PLS1::detail::serialSqrt(arma::vec(t2Limits(2, n, df) / rankBound(n, p, false)));
    // The T2 limit is the same for every stage, while the ellipse axes grow with the stage's own
    // vEigVal.
    for (arma::uword k = 0; k < stages.HotellingT2Limits.n_cols; ++k) {
        stages.HotellingT2Limits.col(k) = one;
        stages.HotellingT2Ellipse.col(k) = axis * stages.vEigVal(k);
    }
}

// A variable centring left at rounding has nothing to explain at any stage.
void clearRoundingVariables(OrthogonalModel& m, arma::uword n)
{
    ::VLT::detail::clearRoundingColumns(
        m.stages.explXVariable,
        ::VLT::detail::roundingColumns(m.stages.xVar0, m.xCent, m.xScale, static_cast<double>(n)));
}

} // namespace

Result fitOPLS2(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, const arma::rowvec& yWeights,
                arma::uword A, CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                PLS_Algorithm algorithm, bool againstModel0, OrthogonalModel& m,
                const VLT_VeltraneDLL_Control_Data* control, const PLS1::detail::FoldKernel* kernel)
{
    // Must be a named object: it lives until the function returns, where a temporary would end on
    // this line.
    const VLT::detail::SingleThreadedBlas blas;
    const arma::uword n = X.n_rows, p = X.n_cols;
    Pretreated pre;
    if (!pretreatAll(X, xWeights, centering, scaling, kernel, m, pre))
        return BadInput;
    const arma::mat& Xp = *pre.x;
    // The filter works on the weighted first column of Y, and yCent is in those weighted units: y
    // = 2, 4 with weight 0.5 gives yw = 1, 2 and yCent = 1.5.
    const arma::vec yw = Y.col(0) * yWeights(0);
    m.yCent = arma::mean(yw);
    // A + 1 stages, since stage 0 is the model without an orthogonal component.
    m.stages.resize(n, p, A + 1, gCalculate_x_residual.load(), false);
    const arma::rowvec ones = arma::ones<arma::rowvec>(p);
    // The inner fits weight Y themselves, so their predictions come back in
    // the caller's units; X is already pretreated.
    const auto fitModel = [&](const arma::mat& Xf, arma::uword k) {
        PLS2_NoCV fit;
        const Result r = plsFit(Xf, Y, ones, yWeights, fit, 1, CDataPretreat::Center_None,
                                CDataPretreat::Scale_None, algorithm, false);
        if (r == Success)
            m.stages.put(k, fit);
        return r;
    };
    // Starting from Failed makes the stagewise fit run both when the cross-product form does not
    // apply and when it was tried and failed. Any other result, such as Stopped, skips it and is
    // returned.
    Result r = Failed;
    if (covarianceModelsFit(centering, n, p))
        r = fitCovarianceModels(Xp, pre.gram, yw, Y.col(0), yWeights(0), A, algorithm, m.stages, m.block, control);
    if (r == Failed)
        r = fitOrthogonalModels(Xp, yw, centering == CDataPretreat::Center_Mean, A, fitModel, m.stages, m.block,
                                control);
    if (r != Success)
        return r;
    if (againstModel0)
        m.stages.explainAgainstModel0();
    // Comes after the optional change of reference, so that it acts on the final explained shares.
    clearRoundingVariables(m, n);
    calibrationHotelling(n, p, centering, m.stages);
    return finishOrthogonal(Xp, m, control);
}

// Same course as fitOPLS2, but the labels enter unweighted, each stage is a discriminant fit, and
// shares are always taken against model 0. lo and hi are the two label values, as twoClasses
// delivers them.
Result fitOPLS2DA(const arma::mat& X, const arma::vec& y, double lo, double hi, const arma::rowvec& xWeights,
                  arma::uword A, CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                  int nReserved, PLS_Algorithm algorithm, OrthogonalModel& m,
                  const VLT_VeltraneDLL_Control_Data* control, const PLS1::detail::FoldKernel* kernel)
{
    const VLT::detail::SingleThreadedBlas blas;
    const arma::uword n = X.n_rows, p = X.n_cols;
    Pretreated pre;
    if (!pretreatAll(X, xWeights, centering, scaling, kernel, m, pre))
        return BadInput;
    const arma::mat& Xp = *pre.x;
    m.yCent = arma::mean(y);
    m.stages.resize(n, p, A + 1, gCalculate_x_residual.load(), true);
    const arma::rowvec ones = arma::ones<arma::rowvec>(p);
    const arma::mat labels(y);
    const auto fitModel = [&](const arma::mat& Xf, arma::uword k) {
        PLS2_LDA_NoCV fit;
        Result r = plslda(Xf, labels, ones, fit, 1, CDataPretreat::Center_None, CDataPretreat::Scale_None,
                          nReserved, algorithm);
        // The discriminant fit is reduced to a single label column before it is stored, and a
        // failure here leaves stage k unwritten.
        if (r == Success)
            r = reduceToLabelColumn(fit, Xf, lo, hi);
        if (r == Success)
            m.stages.put(k, fit);
        return r;
    };
    Result r = Failed;
    if (covarianceModelsFit(centering, n, p))
        r = fitCovarianceClassModels(Xp, pre.gram, y, lo, hi, A, algorithm, m.stages, m.block, control);
    if (r == Failed)
        r = fitOrthogonalModels(Xp, y, centering == CDataPretreat::Center_Mean, A, fitModel, m.stages, m.block,
                                control);
    if (r != Success)
        return r;
    m.stages.explainAgainstModel0();
    clearRoundingVariables(m, n);
    calibrationHotelling(n, p, centering, m.stages);
    return finishOrthogonal(Xp, m, control);
}

// True for a single finite column with exactly two distinct labels that still differ once
// truncated. lo < hi, because arma::unique sorts. Both are also written when only the truncation
// test fails: 1.2 and 1.7 both become 1 and are refused, 0 and 1 pass.
bool twoClasses(const arma::mat& y, double& lo, double& hi)
{
    // NaN has to be refused here, since it would pass the comparison with the limit below.
    if (y.n_cols != 1 || y.n_rows == 0 || !y.is_finite())
        return false;
    const double limit = static_cast<double>(std::numeric_limits<int>::max());
    // Keeps labels within int range before truncation; the test is symmetric, so -2147483648 is
    // refused too.
    if (arma::any(arma::abs(arma::vectorise(y)) > limit))
        return false;
    const arma::vec u = arma::unique(arma::vectorise(y));
    if (u.n_elem != 2)
        return false;
    lo = u(0);
    hi = u(1);
    // The discriminant fits code the classes by the truncated labels.
    return std::trunc(lo) != std::trunc(hi);
}

// Turns an n x K table into n x 1 x K, one slice per column: 5 x 3 becomes 5 x 1 x 3.
arma::cube columnsAsSlices(const arma::mat& m)
{
    arma::cube c(m.n_rows, 1, m.n_cols);
    for (arma::uword k = 0; k < m.n_cols; ++k)
        c.slice(k) = m.col(k);
    return c;
}

// The row counterpart: K x p becomes 1 x p x K, with row k in slice k.
arma::cube rowsAsSlices(const arma::mat& m)
{
    arma::cube c(1, m.n_cols, m.n_rows);
    for (arma::uword k = 0; k < m.n_rows; ++k)
        c.slice(k) = m.row(k);
    return c;
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
