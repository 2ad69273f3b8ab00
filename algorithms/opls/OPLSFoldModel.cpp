#include "OPLSFoldModel.h"

#include "OPLSFit.h"
#include "pls/FoldCrossProducts.h"
#include "core/HugePages.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace VLT {
namespace PLS1 {
namespace detail {

bool FoldKernel::handles(CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod)
{
    return centerMethod == CDataPretreat::Center_Mean
        && (scaleMethod == CDataPretreat::Scale_None || scaleMethod == CDataPretreat::Scale_Std
            || scaleMethod == CDataPretreat::Scale_SqrtStd);
}

FoldKernel::FoldKernel(const arma::mat& X, const arma::vec& yw, const arma::rowvec& xWeights,
                       CDataPretreat::ScaleMethod scaleMethod)
    : m_scaling(scaleMethod), m_mean(arma::mean(X, 0) % xWeights), m_yMean(arma::mean(yw))
{
    // One pass weights, shifts and sums each column; the cross-products run
    // over fixed blocks on the library's threads.
    const arma::uword n = X.n_rows, p = X.n_cols;
    m_Xs.set_size(n, p);
    VLT::detail::adviseHugePages(m_Xs);
    m_colSum.set_size(p);
    m_colSquares.set_size(p);
    const long long pp = static_cast<long long>(p);
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (X.n_elem >= (1u << 20))
    for (long long jj = 0; jj < pp; ++jj) {
        const arma::uword j = static_cast<arma::uword>(jj);
        const double* x = X.colptr(j);
        double* z = m_Xs.colptr(j);
        const double w = xWeights(j), m = m_mean(j);
        double sum = 0.0, squares = 0.0;
        for (arma::uword i = 0; i < n; ++i) {
            z[i] = x[i] * w - m;
            sum += z[i];
            squares += z[i] * z[i];
        }
        m_colSum(j) = sum;
        m_colSquares(j) = squares;
    }
    m_ys = yw - m_yMean;
    m_XtX = VLT::detail::crossProductByBlocks(m_Xs);
    m_Xty = VLT::detail::transposeProductByColumnBlocks(m_Xs, arma::mat(m_ys));
    m_ySum = arma::accu(m_ys);
}

bool FoldKernel::fit(const arma::uvec& test, arma::uword A, FoldModel& fm,
                     const VLT_VeltraneDLL_Control_Data* control) const
{
    const arma::uword p = m_Xs.n_cols;
    const arma::mat Xte = m_Xs.rows(test);
    const arma::vec yte = m_ys.elem(test);
    const double nTrain = static_cast<double>(m_Xs.n_rows - test.n_elem);
    const arma::rowvec mu = (m_colSum - arma::sum(Xte, 0)) / nTrain;
    const double ybar = (m_ySum - arma::accu(yte)) / nTrain;
    fm.xCent = m_mean + mu;
    // The fold's divisors from its sums of squares about its own mean; the
    // fold's X is (Z - 1 mu') / divisor.
    arma::vec f(p, arma::fill::ones);
    fm.xScale.ones(1, p);
    if (scaled()) {
        const arma::rowvec squares = m_colSquares - arma::sum(arma::square(Xte), 0);
        for (arma::uword j = 0; j < p; ++j) {
            const double var = std::max(0.0, squares(j) - nTrain * mu(j) * mu(j)) / (nTrain - 1.0);
            const double sd = std::sqrt(var);
            double d = m_scaling == CDataPretreat::Scale_SqrtStd ? std::sqrt(sd) : sd;
            if (d < 1e-15)
                d = 1.0;
            fm.xScale(0, j) = d;
            f(j) = 1.0 / d;
        }
    }
    fm.yCent = m_yMean + ybar;
    const double dof = t2Dof(static_cast<arma::uword>(nTrain), p, true);
    fm.Wo.set_size(A, p);
    fm.Po.set_size(A, p);
    fm.stages.resize(A + 1);
    // The fold's centred X'X, less the components removed so far, times
    // v: formed from the products of all samples without a p x p matrix
    // of its own, since removing a component changes it by toto p p'.
    arma::vec toto(A);
    auto removeComponents = [&](arma::vec& r, const arma::vec& v, arma::uword removed) {
        if (removed > 0) {
            const auto Po = fm.Po.head_rows(removed);
            r -= Po.t() * (toto.head(removed) % (Po * v));
        }
    };
    auto times = [&](const arma::vec& v, arma::uword removed) {
        const arma::vec u = scaled() ? arma::vec(v % f) : v;
        arma::vec r = m_XtX * u - Xte.t() * (Xte * u) - (nTrain * arma::dot(mu, u)) * mu.t();
        if (scaled())
            r %= f;
        removeComponents(r, v, removed);
        return r;
    };
    arma::vec c = m_Xty - Xte.t() * yte - nTrain * ybar * mu.t();
    if (scaled())
        c %= f;
    // One-component PLS of the centred y on the filtered training X.
    auto predictive = [&](arma::uword removed, PredictiveComponent& pc) {
        const double norm = arma::norm(c, 2);
        if (!(norm > 0.0))
            return false;
        const arma::vec w = c / norm;
        const arma::vec Cw = times(w, removed);
        const double tt = arma::dot(w, Cw);
        if (!(tt > 0.0))
            return false;
        pc.p = Cw.t() / tt;
        pc.q = arma::dot(w, c) / tt;
        pc.wstar = w.t() / arma::dot(pc.p, w);
        pc.yCent = fm.yCent;
        // Centred scores: their variance is t't / (n - 1).
        pc.scale = std::sqrt(tt / (nTrain - 1.0) * dof);
        return pc.scale > 0.0;
    };
    // The predictive weight of the filter, up to a scale that changes nothing.
    const arma::vec w = c;
    const double ww = arma::dot(w, w);
    if (!predictive(0, fm.stages[0]) || !(ww > 0.0))
        return false;
    // w stays fixed, so its product with the fold's X'X is taken once and
    // each stage only takes off the components removed so far.
    const arma::vec Cw0 = times(w, 0);
    for (arma::uword i = 0; i < A; ++i) {
        if (control && stopRequested(*control))
            return false;
        arma::vec Cw = Cw0;
        removeComponents(Cw, w, i);
        const double tt = arma::dot(w, Cw);
        if (!(tt > 0.0))
            return false;
        const arma::vec pl = Cw / tt;
        arma::vec wo = pl - (arma::dot(w, pl) / ww) * w;
        const double norm = arma::norm(wo, 2);
        if (!(norm > 0.0) || !std::isfinite(norm))
            return false;
        wo /= norm;
        const arma::vec Cwo = times(wo, i);
        const double tot = arma::dot(wo, Cwo);
        if (!(tot > 0.0))
            return false;
        const arma::vec po = Cwo / tot;
        c -= arma::dot(c, wo) * po;
        fm.Wo.row(i) = wo.t();
        fm.Po.row(i) = po.t();
        toto(i) = tot;
        if (!predictive(i + 1, fm.stages[i + 1]))
            return false;
    }
    return true;
}

bool fitFold(const arma::mat& Xtr, const arma::vec& ytr, arma::uword A, const arma::rowvec& xWeights,
             CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod, FoldModel& fm,
             const VLT_VeltraneDLL_Control_Data* control)
{
    arma::mat X0;
    if (!pretreatX(Xtr, xWeights, centerMethod, scaleMethod, X0, fm.xCent, fm.xScale))
        return false;
    const arma::uword nTrain = Xtr.n_rows, p = Xtr.n_cols;
    const double dof = t2Dof(nTrain, p, centerMethod == CDataPretreat::Center_Mean);
    fm.yCent = arma::mean(ytr);
    fm.Wo.set_size(A, p);
    fm.Po.set_size(A, p);
    fm.stages.resize(A + 1);
    // Centred columns take the same filter from the centred response, whose
    // products keep their digits where y is far from zero against its spread.
    OrthogonalFilter filter(std::move(X0), centerMethod == CDataPretreat::Center_Mean ? arma::vec(ytr - fm.yCent) : ytr);
    if (!fitPredictive(filter.filtered(), ytr, dof, fm.stages[0]))
        return false;
    OrthogonalComponent c;
    for (arma::uword i = 0; i < A; ++i) {
        if (control && stopRequested(*control))
            return false;
        if (!filter.removeNext(c) || !fitPredictive(filter.filtered(), ytr, dof, fm.stages[i + 1]))
            return false;
        fm.Wo.row(i) = c.w.t();
        fm.Po.row(i) = c.p.t();
    }
    return true;
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
