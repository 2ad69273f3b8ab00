#include "OPLSFoldModel.h"

#include "OPLSFit.h"
#include "pls/FoldCrossProducts.h"
#include "core/HugePages.h"
#include "core/VeltraneDLL.h"

#include <cmath>
#include <utility>

namespace VLT {
namespace PLS1 {
namespace detail {

FoldKernel::FoldKernel(const arma::mat& X, const arma::vec& yw, const arma::rowvec& xWeights)
    : m_mean(arma::mean(X, 0) % xWeights), m_yMean(arma::mean(yw))
{
    // One pass weights, shifts and sums each column; the cross-products run
    // over fixed blocks on the library's threads.
    const arma::uword n = X.n_rows, p = X.n_cols;
    m_Xs.set_size(n, p);
    VLT::detail::adviseHugePages(m_Xs);
    m_colSum.set_size(p);
    const long long pp = static_cast<long long>(p);
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (X.n_elem >= (1u << 20))
    for (long long jj = 0; jj < pp; ++jj) {
        const arma::uword j = static_cast<arma::uword>(jj);
        const double* x = X.colptr(j);
        double* z = m_Xs.colptr(j);
        const double w = xWeights(j), m = m_mean(j);
        double sum = 0.0;
        for (arma::uword i = 0; i < n; ++i) {
            z[i] = x[i] * w - m;
            sum += z[i];
        }
        m_colSum(j) = sum;
    }
    m_ys = yw - m_yMean;
    m_XtX = VLT::detail::crossProductByBlocks(m_Xs);
    m_Xty = VLT::detail::transposeProductByColumnBlocks(m_Xs, arma::mat(m_ys));
    m_ySum = arma::accu(m_ys);
}

bool fitFold(const arma::mat& Xtr, const arma::vec& ytr, arma::uword A, const arma::rowvec& xWeights,
             CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod, FoldModel& fm)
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
    OrthogonalFilter filter(std::move(X0), ytr);
    if (!fitPredictive(filter.filtered(), ytr, dof, fm.stages[0]))
        return false;
    OrthogonalComponent c;
    for (arma::uword i = 0; i < A; ++i) {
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
