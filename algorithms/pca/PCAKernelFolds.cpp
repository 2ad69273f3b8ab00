#include "PCAKernelFolds.h"

#include "core/PartialEigen.h"

#include <algorithm>
#include <cmath>

namespace VLT {
namespace PCA {
namespace detail {

namespace {

// Largest side of the p x p or n x n cross-product kept (512 MB).
constexpr arma::uword MaxSide = 8192;

// An eigenvalue this small against the trace is rounding, not a component.
constexpr double Negligible = 1e-12;

arma::mat trainMembership(arma::uword n, const std::vector<VLT::detail::FoldRows>& folds)
{
    arma::mat train(n, folds.size(), arma::fill::ones);
    for (arma::uword k = 0; k < folds.size(); ++k)
        train.submat(folds[k].test, arma::uvec{k}).zeros();
    return train;
}

} // namespace

bool FoldEigenModels::applies(PCA_Algorithm algorithm, CDataPretreat::CenterMethod center,
                              CDataPretreat::ScaleMethod scale, arma::uword p,
                              const std::vector<VLT::detail::FoldRows>& folds)
{
    if (!VLT::detail::gFoldCrossProducts.load() || algorithm != PCA_SVD
        || !VLT::detail::FoldCrossProducts::handles(center, scale) || folds.empty())
        return false;
    const arma::uword n = folds[0].train.n_elem + folds[0].test.n_elem;
    if (!VLT::detail::FoldCrossProducts::fits(n, folds.size()))
        return false;
    arma::uword fewest = n;
    for (const VLT::detail::FoldRows& f : folds)
        fewest = std::min(fewest, f.train.n_elem);
    const bool scaled = scale == CDataPretreat::Scale_SqrtStd || scale == CDataPretreat::Scale_Std;
    return (fewest > p && p <= MaxSide) || (!scaled && n <= MaxSide);
}

FoldEigenModels::FoldEigenModels(const arma::mat& X, const arma::rowvec& xWeights,
                                 CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                                 const std::vector<VLT::detail::FoldRows>& folds)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    arma::uword fewest = n;
    for (const VLT::detail::FoldRows& f : folds)
        fewest = std::min(fewest, f.train.n_elem);
    m_products = std::make_unique<VLT::detail::FoldCrossProducts>(X, xWeights, center, scale,
                                                                  trainMembership(n, folds));
    m_sampleSpace = !(fewest > p && p <= MaxSide);
    if (m_sampleSpace) {
        m_G = m_products->gram();
        m_shiftScores = m_products->shiftScores();
    } else {
        m_G = m_products->crossProduct();
    }
}

bool FoldEigenModels::fold(arma::uword k, arma::uword A, bool trainScores, Decomposition& d) const
{
    const VLT::detail::FoldCrossProducts& z = *m_products;
    arma::mat C = m_sampleSpace ? z.subsetKernel(k, m_G, m_shiftScores) : z.subsetCovariance(k, m_G);
    const double trace = arma::trace(C);
    arma::vec lambda;
    arma::mat V;
    if (A > C.n_rows || !VLT::detail::leadingEigen(C, A, lambda, V) || !(lambda(A - 1) > Negligible * trace))
        return false;
    C.reset();
    d.s = arma::sqrt(lambda);
    d.xCent = z.centre(k);
    d.xScale = z.scale(k);
    const arma::uvec rows = z.trainingRows(k);
    if (m_sampleSpace) {
        // X_k = U S P': P = X_k' U / s, and the training scores are U S.
        arma::mat coefficients(z.samples(), A, arma::fill::zeros);
        coefficients.rows(rows) = V.each_row() / d.s.t();
        d.P = z.subsetTransposeTimes(k, coefficients);
        if (trainScores)
            d.T = V.each_row() % d.s.t();
    } else {
        d.P = std::move(V);
        if (trainScores)
            d.T = z.pretreatedRowsTimes(k, rows, d.P);
    }
    return true;
}

void FoldEigenModels::responseLoadings(arma::uword k, const arma::vec& y, const Decomposition& d, double& yCent,
                                       arma::vec& q) const
{
    const VLT::detail::FoldCrossProducts& z = *m_products;
    const arma::uvec rows = z.trainingRows(k);
    yCent = arma::mean(arma::vec(y.elem(rows)));
    arma::mat centred(z.samples(), 1, arma::fill::zeros);
    centred.rows(rows) = y.elem(rows) - yCent;
    // T'y / T'T with T = X_k P and T'T = diag(s^2).
    q = (d.P.t() * z.subsetTransposeTimes(k, centred)) / arma::square(d.s);
}

} // namespace detail
} // namespace PCA
} // namespace VLT
