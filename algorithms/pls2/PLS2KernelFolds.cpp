#include "PLS2KernelFolds.h"

#include <algorithm>
#include <cmath>

namespace VLT {
namespace PLS2 {
namespace detail {

namespace {

// As PLS2::NIPALS: passes per component and the relative change of u that
// ends them.
const int kMaxPasses = 1000;
const double kTolerance = 1e-8;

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
    // E'E, E'F and F'F of the deflated fold, renewed after every component.
    arma::mat C = z.subsetCovariance(k, m_G);
    arma::mat S = z.subsetTransposeTimes(k, Fz);
    arma::mat FF = F.t() * F;
    Fz.reset();
    F.reset();

    d.W.set_size(p, A);
    d.P.set_size(p, A);
    arma::mat Cload(m, A);
    arma::vec w, wn, Cw, c, g, gn;
    for (arma::uword a = 0; a < A; ++a) {
        if (VLT::stopRequested(control))
            return Stopped;
        // u = F e_1 to start; u stays F g, so its norms come from F'F.
        g.zeros(m);
        g(0) = 1.0;
        wn = S.col(0);
        double tt = 0.0;
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            const double uu = arma::as_scalar(g.t() * FF * g);
            if (uu == 0.0)
                return Failed;
            w = wn / arma::norm(wn, 2);
            Cw = C * w;
            tt = arma::dot(w, Cw);
            if (tt == 0.0)
                return Failed;
            c = S.t() * w / tt;
            const double cc = arma::dot(c, c);
            if (cc == 0.0)
                return Failed;
            gn = c / cc;
            const arma::vec dg = gn - g;
            const double delta = std::sqrt(std::max(0.0, arma::as_scalar(dg.t() * FF * dg))) / std::sqrt(uu);
            g.swap(gn);
            if (!(delta > kTolerance))
                break;
            wn = S * c;
        }
        const arma::vec pa = Cw / tt;
        // E <- E - t p', F <- F - t c' with E't = tt p and F't = tt c.
        C -= tt * (pa * pa.t());
        S -= tt * (pa * c.t());
        FF -= tt * (c * c.t());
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
    d.T = z.pretreatedRowsTimes(k, rows, d.Wstar);
    return Success;
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
