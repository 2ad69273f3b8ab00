#include "PLS2KernelFolds.h"
#include "PLS2Nipals.h"
#include "core/ReleaseAside.h"
#include "pls/PLS1LeaveOneOut.h"

#include <algorithm>
#include <cmath>

namespace VLT {
namespace PLS2 {
namespace detail {

namespace {

// Largest p whose p x p cross-products are kept (512 MB each).
constexpr arma::uword MaxVariables = 8192;

} // namespace

Result foldComponents(DeflatedCrossProduct& EE, arma::mat& S, arma::mat& FF, arma::uword A,
                      const VLT_VeltraneDLL_Control_Data& control, Decomposition& d)
{
    const arma::uword p = S.n_rows, m = S.n_cols;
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
    return Success;
}

bool FoldKernelModels::applies(CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
                               arma::uword n, arma::uword p, const Folds& folds)
{
    if (!VLT::detail::gFoldCrossProducts.load() || !VLT::detail::FoldCrossProducts::handles(centering, scaling)
        || p > MaxVariables)
        return false;
    const bool downdates = centering == CDataPretreat::Center_Mean && folds.samples() == n && folds.leavesOneOut();
    if (!downdates && !VLT::detail::FoldCrossProducts::fits(n, folds.size()))
        return false;
    // The p x p form pays where the folds have more samples than variables;
    // wide folds keep their own decompositions.
    return folds.fewestTrain() > p;
}

FoldKernelModels::FoldKernelModels(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                   const arma::rowvec& yWeights, CDataPretreat::CenterMethod centering,
                                   CDataPretreat::ScaleMethod scaling, const Folds& folds,
                                   const VLT_VeltraneDLL_Control_Data* control)
    : m_meanCentred(centering == CDataPretreat::Center_Mean)
{
    const arma::uword n = X.n_rows, m = Y.n_cols, K = folds.size();
    const VLT::CheckPoint check =
        control ? VLT::CheckPoint([control] { return VLT::stopRequested(*control); }) : VLT::CheckPoint();
    const auto stopped = [control] { return control && control->stop.load(); };
    if (m_meanCentred && folds.samples() == n && folds.leavesOneOut()) {
        // One subset of all samples: the working copy, its X'X and the fit
        // on all samples; every fold is down-dated from them.
        m_leaveOneOut = true;
        m_scaled = scaling == CDataPretreat::Scale_Std || scaling == CDataPretreat::Scale_SqrtStd;
        m_sqrtScale = scaling == CDataPretreat::Scale_SqrtStd;
        m_products = std::make_unique<VLT::detail::FoldCrossProducts>(X, xWeights, centering, scaling,
                                                                      arma::mat(n, 1, arma::fill::ones), check);
        if (stopped())
            return;
        m_G = m_products->crossProduct(check);
        if (stopped())
            return;
        m_Y = Y;
        m_Y.each_row() %= yWeights;
        m_leftOut.set_size(K);
        for (arma::uword k = 0; k < K; ++k)
            m_leftOut(k) = folds.test(k)(0);
        const arma::mat& Z = m_products->workingCopy();
        m_sums = arma::sum(Z, 0).t();
        if (m_scaled)
            m_squares = arma::sum(arma::square(Z), 0).t();
        m_yMean = arma::mean(m_Y, 0);
        m_E = m_Y;
        m_E.each_row() -= m_yMean;
        m_g = VLT::detail::transposeProductByColumnBlocks(Z, m_E, check);
        return;
    }
    // Mean-centred, a last subset of all samples serves the fit on all of
    // them: its working copy and X'X are the fit's.
    const arma::uword subsets = K + (m_meanCentred ? 1 : 0);
    arma::mat train(n, subsets, arma::fill::ones);
    for (arma::uword k = 0; k < K; ++k)
        train.submat(folds.test(k), arma::uvec{k}).zeros();
    m_products = std::make_unique<VLT::detail::FoldCrossProducts>(X, xWeights, centering, scaling, train, check);
    if (stopped())
        return;
    m_G = m_products->crossProduct(check);
    if (stopped())
        return;
    m_Y = Y;
    m_Y.each_row() %= yWeights;
    // Every fold's X'F from one pass.
    arma::mat Fz(n, K * m, arma::fill::zeros);
    m_yCent.set_size(K, m);
    for (arma::uword k = 0; k < K; ++k) {
        const arma::uvec rows = folds.train(k);
        arma::mat F = m_Y.rows(rows);
        m_yCent.row(k) = arma::mean(F, 0);
        F.each_row() -= m_yCent.row(k);
        Fz.submat(rows, arma::regspace<arma::uvec>(k * m, k * m + m - 1)) = F;
    }
    m_S = m_products->subsetsTransposeTimes(arma::join_rows(Fz, arma::mat(n, (subsets - K) * m, arma::fill::zeros)),
                                            check);
}

bool FoldKernelModels::servesFullFit() const
{
    return m_meanCentred && m_products && (m_leaveOneOut || m_products->subsets() > m_yCent.n_rows);
}

Result FoldKernelModels::fullFit(arma::uword A, Decomposition& d, const VLT_VeltraneDLL_Control_Data& control)
{
    if (!servesFullFit())
        return Failed;
    const arma::uword all = m_products->subsets() - 1;
    d.xCent = m_products->centre(all);
    d.xScale = m_products->scale(all);
    d.Xp = m_products->releaseAllSamples(all);
    m_products.reset();
    d.yp = std::move(m_Y);
    if (CDataPretreat::Center(d.yp, CDataPretreat::Center_Mean, d.yp, d.yCent, 1) != Success)
        return BadInput;
    const Result r = kernelNIPALS(d.Xp, d.yp, static_cast<int>(A), d.B, d.Wstar, d.T, d.P, d.Ct, d.U, d.W, d.R2X,
                                  d.R2Y, &m_G, &control);
    m_G.reset();
    return r == Success || r == Stopped ? r : Failed;
}

Result FoldKernelModels::fold(arma::uword k, arma::uword A, const VLT_VeltraneDLL_Control_Data& control,
                              Decomposition& d) const
{
    if (m_leaveOneOut)
        return leaveOneOutFold(k, A, control, d);
    const VLT::detail::FoldCrossProducts& z = *m_products;
    const arma::uword m = m_Y.n_cols;
    arma::mat F = m_Y.rows(z.trainingRows(k));
    d.yCent = m_yCent.row(k);
    F.each_row() -= d.yCent;
    // E'E of the fold (deflated through its components), E'F and F'F,
    // the last two renewed after every component.
    // Folds under way when a run stops free their p x p products at once:
    // the pages go back aside.
    arma::mat C = z.subsetCovariance(k, m_G, [&control] { return stopRequested(control); });
    const VLT::detail::ReleaseOnExit releaseC(C);
    if (C.is_empty())
        return Stopped;
    DeflatedCrossProduct EE(C, true);
    arma::mat S = m_S.cols(k * m, k * m + m - 1);
    arma::mat FF = F.t() * F;
    F.reset();

    const Result r = foldComponents(EE, S, FF, A, control, d);
    if (r != Success)
        return r;
    d.xCent = z.centre(k);
    d.xScale = z.scale(k);
    if (m_meanCentred) {
        // Scores centred on the fold: their variances follow from E'E.
        d.tVariance = arma::sum(d.Wstar % timesInRowTasks(C, d.Wstar), 0).t() / (z.trainingCount(k) - 1.0);
    } else {
        d.T = z.pretreatedRowsTimes(k, z.trainingRows(k), d.Wstar);
    }
    return Success;
}

Result FoldKernelModels::leaveOneOutFold(arma::uword k, arma::uword A, const VLT_VeltraneDLL_Control_Data& control,
                                         Decomposition& d) const
{
    const VLT::detail::FoldCrossProducts& products = *m_products;
    const arma::mat& Z = products.workingCopy();
    const arma::uword n = Z.n_rows, p = Z.n_cols, i = m_leftOut(k);
    const double nk = static_cast<double>(n - 1);
    const arma::rowvec c0 = products.centre(0), s0 = products.scale(0);
    // The fold's mean m and factor f in the units of Z, and h = S_k - n_k m / 2:
    // its centred cross-product is Z'Z - z z' - h m' - m h'.
    arma::vec z = Z.row(i).t(), mean(p), h(p), f(p, arma::fill::ones);
    d.xScale.ones(1, p);
    for (arma::uword j = 0; j < p; ++j) {
        const double Sk = m_sums(j) - z(j);
        mean(j) = Sk / nk;
        h(j) = Sk - 0.5 * nk * mean(j);
        if (m_scaled) {
            const double rest = PLS1::detail::squaresWithout(Z, j, i, m_squares(j), m_sums(j));
            const double sd = s0(j) * std::sqrt(std::max(0.0, rest) / (nk - 1.0));
            const double divisor = m_sqrtScale ? std::sqrt(sd) : sd;
            d.xScale(j) = divisor < 1e-15 ? 1.0 : divisor;
            f(j) = s0(j) / d.xScale(j);
        }
    }
    d.xCent = c0 + s0 % mean.t();
    arma::mat C(p, p);
    for (arma::uword b = 0; b < p; ++b) {
        if (b % 256 == 0 && VLT::stopRequested(control))
            return Stopped;
        const double zb = z(b), mb = mean(b), hb = h(b), fb = f(b);
        const double* g = m_G.colptr(b);
        double* out = C.colptr(b);
        for (arma::uword a = 0; a < p; ++a)
            out[a] = (g[a] - z(a) * zb - h(a) * mb - mean(a) * hb) * f(a) * fb;
    }
    // Z_k'F_k = Z'E - z e_i + S_k e_i / n_k, with F_k the fold's responses
    // about their own mean.
    const arma::rowvec ei = m_E.row(i);
    arma::mat S = m_g + (m_sums - static_cast<double>(n) * z) * (ei / nk);
    S.each_col() %= f;
    arma::mat F = m_Y;
    F.shed_row(i);
    d.yCent = arma::mean(F, 0);
    F.each_row() -= d.yCent;
    arma::mat FF = F.t() * F;
    F.reset();

    DeflatedCrossProduct EE(C, true);
    const Result r = foldComponents(EE, S, FF, A, control, d);
    if (r != Success)
        return r;
    d.tVariance = arma::sum(d.Wstar % timesInRowTasks(C, d.Wstar), 0).t() / (nk - 1.0);
    return Success;
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
