#include "PLS2KernelFolds.h"
#include "PLS2Nipals.h"

#include <algorithm>
#include <cmath>

namespace VLT {
namespace PLS2 {
namespace detail {

namespace {

// Largest p whose p x p cross-products are kept (512 MB each).
constexpr arma::uword MaxVariables = 8192;

} // namespace

bool FoldKernelModels::applies(CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                               arma::uword n, arma::uword p, const std::vector<Fold>& folds)
{
    if (!VLT::detail::gFoldCrossProducts.load() || !VLT::detail::FoldCrossProducts::handles(centering, scaling)
        || !VLT::detail::FoldCrossProducts::fits(n, folds.size()) || p > MaxVariables)
        return false;
    // The p x p form pays where the folds have more samples than variables;
    // wide folds keep their own decompositions.
    for (const Fold& f : folds)
        if (f.train.n_elem <= p)
            return false;
    return true;
}

FoldKernelModels::FoldKernelModels(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                   const arma::rowvec& yWeights, CDataPretreat::CenterMethod centering,
                                   CDataPretreat::ScaleMethod scaling, const std::vector<Fold>& folds)
{
    const arma::uword n = X.n_rows;
    arma::mat train(n, folds.size(), arma::fill::ones);
    for (arma::uword k = 0; k < folds.size(); ++k)
        train.submat(folds[k].test, arma::uvec{k}).zeros();
    m_products = std::make_unique<VLT::detail::FoldCrossProducts>(X, xWeights, centering, scaling, train);
    m_G = m_products->crossProduct();
    m_Y = Y;
    m_Y.each_row() %= yWeights;
    m_meanCentred = centering == CDataPretreat::Center_Mean;
}

Result FoldKernelModels::fold(arma::uword k, arma::uword A, const VLT_VeltraneDLL_Control_Data& control,
                              Decomposition& d) const
{
    const VLT::detail::FoldCrossProducts& z = *m_products;
    const arma::uword n = z.samples(), p = z.variables(), m = m_Y.n_cols;
    const arma::uvec rows = z.trainingRows(k);
    arma::mat F = m_Y.rows(rows);
    d.yCent = arma::mean(F, 0);
    F.each_row() -= d.yCent;
    arma::mat Fz(n, m, arma::fill::zeros);
    Fz.rows(rows) = F;
    // E'E of the fold (deflated through its components), E'F and F'F,
    // the last two renewed after every component.
    const arma::mat C = z.subsetCovariance(k, m_G);
    DeflatedCrossProduct EE(C);
    arma::mat S = z.subsetTransposeTimes(k, Fz);
    arma::mat FF = F.t() * F;
    Fz.reset();
    F.reset();

    d.W.set_size(p, A);
    d.P.set_size(p, A);
    arma::mat Cload(m, A);
    arma::vec w, pa, c, g;
    for (arma::uword a = 0; a < A; ++a) {
        if (VLT::stopRequested(control))
            return Stopped;
        if (!crossProductComponent(EE, S, FF, w, pa, c, g))
            return Failed;
        d.W.col(a) = w;
        d.P.col(a) = pa;
        Cload.col(a) = c;
    }
    arma::mat inv;
    if (!arma::inv(inv, arma::mat(d.P.t() * d.W)))
        return Failed;
    d.Wstar = d.W * inv;
    d.Ct = Cload.t();
    d.xCent = z.centre(k);
    d.xScale = z.scale(k);
    if (m_meanCentred) {
        // Scores centred on the fold: their variances follow from E'E.
        d.tVariance = arma::sum(d.Wstar % (C * d.Wstar), 0).t() / (z.trainingCount(k) - 1.0);
    } else {
        d.T = z.pretreatedRowsTimes(k, rows, d.Wstar);
    }
    return Success;
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
