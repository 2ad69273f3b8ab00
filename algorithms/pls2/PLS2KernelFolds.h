#pragma once
// Internal: the multi-response PLS models of many cross-validation folds from
// one set of cross-products. Every fold's pretreated X'X is the total one
// less the share of its left-out samples, and its X'Y is one pass over the
// data; the NIPALS iteration then runs on these p x p and p x m matrices (its
// passes, its convergence test and its deflations, each written with
// cross-products), so no fold copies or passes over its rows per component.
// The folds of a batch run side by side, component by component, without
// forming their p x p matrices: each product with a fold's X'X is G V less
// the left-out rows' share, and one product with G and one pass over the
// working copy serve every fold of the batch, so memory does not grow with
// the threads and every thread works on every product.
// Mean-centred leave-one-out folds keep no table of memberships: each fold's
// X'X, X'Y and pretreatment are the working copy's down-dated by its one
// sample, as in the single-response leave-one-out folds.

#include "PLS2FoldProjection.h"
#include "PLS2Nipals.h"
#include "core/Progress.h"
#include "pls/FoldCrossProducts.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <memory>
#include <vector>

namespace VLT {
namespace PLS2 {
namespace detail {

// A components of a fold from its deflated cross-products EE (X'X), S (X'F)
// and FF (F'F): weights, loadings, their projection W* and the response
// loadings. -3 when control's stop is seen between components (a pause holds
// there), -1 where a component cannot be told from the cross-products'
// rounding (floors): the fold is then its rows' to decide, and taken, where
// given, receives what NIPALS on the rows goes on from (empty where it
// starts afresh).
Result foldComponents(DeflatedCrossProduct& EE, arma::mat& S, arma::mat& FF, arma::uword A,
                      const VLT_VeltraneDLL_Control_Data& control, Decomposition& d, const RoundingFloors& floors,
                      Taken* taken = nullptr);

class FoldKernelModels
{
public:
    // Whether the folds can take their models from cross-products: the
    // pretreatment follows from sums, and the p x p matrices stay small.
    static bool applies(CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling, arma::uword n,
                        arma::uword p, const Folds& folds);

    // Forms X'X of the working copy on the library's threads. With control,
    // its passes hold a pause and answer a stop between blocks; once
    // stopped the object is of no use.
    FoldKernelModels(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                     const arma::rowvec& yWeights, CDataPretreat::CenterMethod centering,
                     CDataPretreat::ScaleMethod scaling, const Folds& folds,
                     const VLT_VeltraneDLL_Control_Data* control = nullptr);

    // Folds per call of prepareFolds with A components: their side-by-side
    // state within a fixed budget, the same for any number of threads
    // (leave-one-out: the fold loop's own batch).
    arma::uword batch(arma::uword A) const;
    // The models of folds k0 .. k1 - 1 with A components, side by side on
    // the library's threads (BLAS kept on each thread by the caller), for
    // fold() to hand out; the last batch's are dropped. Leave-one-out folds
    // are left to fold(). -3 when control's stop is seen (a pause holds at
    // every check point); a fold that fails fails in fold().
    Result prepareFolds(arma::uword k0, arma::uword k1, arma::uword A, const VLT_VeltraneDLL_Control_Data& control);

    // The decomposition of fold k with A components as decompose() gives it
    // (xCent, xScale, yCent, W, Wstar, P, Ct, and the training scores T or,
    // when mean-centred, only their variances tVariance; no Xp, yp, U, B,
    // R2X or R2Y). On the calling thread; -1 where a component cannot be
    // told from the cross-products' rounding (the caller then decomposes the
    // fold's rows, going on from taken where that is not empty); -3 when
    // control's stop flag is seen between components (pause holds there). A
    // fold prepareFolds made is handed over (once; safe from many threads for
    // distinct folds).
    Result fold(arma::uword k, arma::uword A, const VLT_VeltraneDLL_Control_Data& control, Decomposition& d,
                Taken* taken = nullptr);

    // Fold k's left-out rows for projectFold, pretreated as its model
    // pretreats them and read in place from the working copy where that
    // holds them in one block (fold by fold); empty otherwise. Valid until
    // fullFit.
    LeftOutRows leftOutRows(arma::uword k) const;

    // Whether fullFit serves the fit on all samples: mean-centred, and not
    // yet spent.
    bool servesFullFit() const;
    // Whether every fold is left to its rows from the start (uncentred and
    // far from zero): no fold of the kernel's own is a failure of it.
    bool rowsDecide() const { return m_rowsDecide; }
    // The decomposition of all samples with A components as decompose()
    // gives it, from the working copy (which becomes d.Xp) and its X'X. After
    // the folds: the object is spent afterwards. -1 when NIPALS fails (the
    // cross-products hand a component they cannot tell from rounding to it),
    // -3 when control's stop flag is seen between components.
    Result fullFit(arma::uword A, Decomposition& d, const VLT_VeltraneDLL_Control_Data& control);

private:
    // What fold() needs of fold k in leave-one-out form.
    Result leaveOneOutFold(arma::uword k, arma::uword A, const VLT_VeltraneDLL_Control_Data& control,
                           Decomposition& d, Taken* taken) const;

    // The floors of fold k's components: the rounding of its products with
    // X'X is at the scale of the working copy's, down-dated and pretreated
    // as the fold pretreats.
    RoundingFloors floors(arma::uword k, const arma::mat& FF) const;

    // Products of the p x p matrices of many folds with their own vectors:
    // H[f] = C_k V[f] for the folds ks, never forming C_k. False once check
    // said stop.
    bool covarianceTimes(const std::vector<arma::uword>& ks, const std::vector<arma::mat>& V,
                         std::vector<arma::mat>& H, const CheckPoint& check) const;

    struct Prepared
    {
        Result result = Failed;
        Decomposition d;
        Taken taken;   // where the fold is handed over
    };

    std::unique_ptr<VLT::detail::FoldCrossProducts> m_products;
    // Rows sorted by fold, where the folds' left-out rows cover every sample
    // once (empty otherwise): row i of the working copy is the caller's row
    // m_order(i), and fold k leaves out rows m_first(k) .. m_first(k + 1) - 1.
    arma::uvec m_order, m_first;
    std::vector<Prepared> m_ready;    // folds m_readyFirst.. from prepareFolds
    arma::uword m_readyFirst = 0;
    arma::mat m_G;      // p x p  Z'Z of the working copy
    arma::mat m_Y;      // n x m  weighted responses
    arma::mat m_yCent;  // K x m  their mean over each fold's training samples
    arma::mat m_S;      // p x K m  each fold's X_k'F_k
    arma::uword m_folds = 0;  // K
    bool m_meanCentred = false;
    // Uncentred folds so far from zero that their cross-products keep fewer
    // digits of the spread than NIPALS on their rows (offsetOutweighsSpread):
    // every fold is handed to its rows, from the start, and no cross-product
    // is formed.
    bool m_rowsDecide = false;
    // Leave-one-out form: m_products holds the one subset of all samples.
    bool m_leaveOneOut = false, m_scaled = false, m_sqrtScale = false;
    arma::uvec m_leftOut;          // K  the sample fold k leaves out
    arma::vec m_sums, m_squares;   // p  column sums (and sums of squares) of the working copy
    arma::mat m_E;                 // n x m  weighted responses less their mean
    arma::rowvec m_yMean;          // 1 x m
    arma::mat m_g;                 // p x m  Z'E
};

// Fold k's decomposition with A components for the fold loops: kernel's
// where given, else decomposeFold of its training rows. A fold whose
// components the kernel cannot tell from rounding is NIPALS's on its rows,
// with its outcome, going on from the components the kernel took. leftOut
// receives the kernel's left-out rows of the fold where the decomposition is
// the kernel's (empty otherwise). 0, -3 stopped,
// -1 where NIPALS on the fold's rows fails.
Result decomposeFoldWith(FoldKernelModels* kernel, const arma::mat& X, const arma::mat& Y, const Folds& folds,
                         arma::uword k, const arma::rowvec& xWeights, const arma::rowvec& yWeights, arma::uword A,
                         CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                         const VLT_VeltraneDLL_Control_Data& control, Decomposition& d, LeftOutRows& leftOut);

} // namespace detail
} // namespace PLS2
} // namespace VLT
