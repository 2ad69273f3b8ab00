#pragma once
// Internal: the lean model of one cross-validation fold of single-response
// OPLS (the filter and one predictive component per stage, fitted on the
// training samples), shared by the OPLS and OPLS-DA cross-validations.

#include "OPLSFilter.h"
#include "core/CVFolds.h"
#include "core/EmptySafe.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pls/LeaveOneOutBasis.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <cmath>
#include <new>
#include <vector>

namespace VLT {
namespace PLS1 {
namespace detail {

// The fold model: filter and one predictive component per stage, from the
// training samples. Its filter may end before the A components asked for
// (components() of them), where the next is not defined.
struct FoldModel
{
    arma::mat xCent, xScale;
    double yCent = 0.0;
    arma::mat Wo, Po;                    // components() x p
    std::vector<PredictiveComponent> stages;  // components() + 1

    arma::uword components() const { return Wo.n_rows; }
    // Keeps the first `count` components and their stages.
    void keep(arma::uword count)
    {
        VLT::detail::keepLeadingRows(Wo, count);
        VLT::detail::keepLeadingRows(Po, count);
        stages.resize(count + 1);
    }
    // The left-out rows (m x p) weighted, centred and scaled as the fold
    // pretreats its samples, where a FoldKernel fitted it; empty otherwise.
    // The projection takes them over, so no fold copies its rows twice.
    arma::mat leftOut;
    // A FoldKernel met a component it cannot tell from rounding, or one not
    // defined, or a training response that does not vary: the cross-products
    // do not decide such a fold, the fit of its own rows does (continueFold
    // from the components kept before, fitFold where there are none).
    bool handedOver = false;
    // The y the components kept took, and whether their sequence is spent
    // (see OrthogonalFilter).
    double leaks = 0.0;
    bool spent = false;
};

// Fits the fold model on the training rows Xtr and the weighted response ytr
// with the caller's weights and pretreatment, up to A components. False when
// the pretreatment refuses the rows or stage 0 cannot be fitted; also false
// as soon as the run, when given, is stopped between components (a pause
// holds there).
VELTRANEDLL_EXPORT bool fitFold(const arma::mat& Xtr, const arma::vec& ytr, arma::uword A, const arma::rowvec& xWeights,
             CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod, FoldModel& fm,
             const VLT_VeltraneDLL_Control_Data* control = nullptr);

// A fold that a FoldKernel handed over after its first components (fm holds
// them, its centre and scale; its last stage is refitted here): the rest
// fitted on its training rows Xtr and weighted response ytr from the X those
// components leave, up to A components, as fitFold goes on. Mean-centred
// folds only, as the kernel's. False as fitFold is.
bool continueFold(const arma::mat& Xtr, const arma::vec& ytr, arma::uword A, const arma::rowvec& xWeights,
                  FoldModel& fm, const VLT_VeltraneDLL_Control_Data* control = nullptr);

// Cross-products of the weighted X and y shifted by their overall means, from
// which every fold model of a mean-centred fit (unscaled, or scaled by the
// standard deviation or its square root) follows in the space of the
// variables: the filter and the stage components need only X'X and X'y of
// the fold's centred training samples, scaled by the fold's divisors, and
// removing a component changes them by rank-one terms, applied to vectors
// without forming them. The shift keeps the fold centring from cancelling
// large means; the fold's divisors follow from column sums of squares.
class VELTRANEDLL_EXPORT FoldKernel
{
public:
    // Whether the form serves this pretreatment.
    static bool handles(CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod);

    // With control, the passes over the data hold a pause and answer a stop
    // between blocks of columns; once stopped the object is of no use.
    FoldKernel(const arma::mat& X, const arma::vec& yw, const arma::rowvec& xWeights,
               CDataPretreat::ScaleMethod scaleMethod = CDataPretreat::Scale_None,
               const VLT_VeltraneDLL_Control_Data* control = nullptr);
    // The working copy goes back to the system aside: a stopped run returns
    // without waiting for its pages.
    ~FoldKernel();
    FoldKernel(const FoldKernel&) = delete;
    FoldKernel& operator=(const FoldKernel&) = delete;

    // The fold model leaving out the rows `test`, or one marked handedOver;
    // false as soon as the run, when given, is stopped between components
    // (a pause holds there).
    bool fit(const arma::uvec& test, arma::uword A, FoldModel& fm,
             const VLT_VeltraneDLL_Control_Data* control = nullptr) const;
    // The models of the folds leaving out each of `tests`, fitted side by
    // side: every step's products of all folds with X'X come from one pass
    // over it, on the library's threads (the same numbers on any number of
    // them). Each model also holds its fold's pretreated left-out rows,
    // unless handed over. False as fit is.
    bool fitAll(const std::vector<arma::uvec>& tests, arma::uword A, std::vector<FoldModel>& models,
                const VLT_VeltraneDLL_Control_Data* control = nullptr) const;

    // The model of a leave-one-out fold of unscaled, mean-centred data from
    // its fold in the basis of the working copy's cross-product and its X'y
    // there (xy): every product in O(r), on the calling thread. The filter
    // and stage vectors come out in the basis; fm's centres are the caller's.
    // ySquares: the training responses' squares about their mean. Handed
    // over and false as fit is; the caller judges the response's spread.
    static bool fitInBasis(const VLT::detail::LeaveOneOutBasis& basis, const VLT::detail::LeaveOneOutBasis::Fold& f,
                           arma::vec xy, double ySquares, arma::uword A, FoldModel& fm,
                           const VLT_VeltraneDLL_Control_Data* control = nullptr);

    // The weighted X centred on all samples, that centre and its X'X.
    const arma::mat& centred() const { return m_Xs; }
    const arma::rowvec& centre() const { return m_mean; }
    const arma::mat& gram() const { return m_XtX; }
    bool scaled() const { return m_scaling != CDataPretreat::Scale_None; }

private:
    struct Fold;

    CDataPretreat::ScaleMethod m_scaling;
    arma::rowvec m_mean;
    double m_yMean;
    arma::mat m_Xs;
    arma::vec m_ys;
    arma::mat m_XtX;
    arma::vec m_Xty;
    arma::rowvec m_colSum, m_colSquares;
    double m_ySum = 0.0, m_ySquares = 0.0;
};

// The kernel's models of every fold (anything with its left-out rows in
// `test`), fitted side by side, those it cannot decide marked handedOver:
// Success, Stopped or OutOfMemory.
inline Result fitKernelFolds(const FoldKernel& kernel, const VLT::detail::Folds& folds, arma::uword A,
                             std::vector<FoldModel>& models, const VLT_VeltraneDLL_Control_Data& control)
{
    std::vector<arma::uvec> tests;
    for (arma::uword k = 0; k < folds.size(); ++k)
        tests.push_back(folds.test(k));
    try {
        if (!kernel.fitAll(tests, A, models, &control))
            return control.stop.load() ? Stopped : Failed;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    return Success;
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
