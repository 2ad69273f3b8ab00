/*
 * Fits a principal component model to all rows of a matrix in stages that hand one Decomposition
 * along. The rows are pretreated and factored, from their cross-products where that route applies
 * and by the SVD or NIPALS kernel otherwise; the factors then yield the diagnostics, and last they
 * are moved into the record. Each stage consumes part of the Decomposition, so their order is
 * fixed. The caller's record is written only by the public entry point.
 */
#include "pca/PCAFit.h"

#include "core/ExplainedShare.h"
#include "core/VeltraneDLL.h"
#include "pca/PCADiagnostics.h"
#include "pca/PCAKernelFolds.h"
#include "pca/PCA_NIPALS.h"
#include "pca/PCA_SVD.h"
#include "pls/FoldCrossProducts.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace VLT {
namespace PCA {

namespace detail {

Result decompose(const arma::mat& X, const arma::uvec* rows, const arma::rowvec& xWeights,
                 PCA_Algorithm algorithm, arma::uword A, CDataPretreat::CenterMethod center,
                 CDataPretreat::ScaleMethod scale, bool bTEqualXP, Decomposition& d, FoldEigenModels* shared,
                 bool pastRank)
{
    if (algorithm != PCA_SVD && algorithm != PCA_NIPALS)
        return Failed;
    if (rows == nullptr) {
        // allSamples gives its components their signs.
        if (shared && shared->hasAllSamples()) {
            // This consumes the cross-products held in shared, so it can succeed only once. A
            // refusal goes straight to the kernels below, without trying a second cross-product
            // fit.
            if (shared->allSamples(bTEqualXP, d))
                return Success;
        } else if (FoldEigenModels::fitsAllSamples(algorithm, center, scale, X.n_rows, X.n_cols, A)) {
            // Without folds there is a single subset, all samples, and the smaller side sets the
            // space: p x p for n > p, n x n otherwise.
            FoldEigenModels own(X, xWeights, center, scale, {}, A, CheckPoint());
            if (own.allSamples(bTEqualXP, d))
                return Success;
        }
        d = Decomposition();
    }
    // Weights come before centring and scaling, so xCent and xScale are in weighted units; new
    // samples must be pretreated in the same order.
    d.Xp = rows ? arma::mat(X.rows(*rows)) : X;
    d.Xp.each_row() %= xWeights;
    if (CDataPretreat::Center(d.Xp, center, d.Xp, d.xCent, 1) != Success
        || CDataPretreat::Scale(d.Xp, scale, d.Xp, d.xScale, 1) != Success)
        return BadInput;
    const int a = static_cast<int>(A);
    if (algorithm == PCA_SVD) {
        // Past the data's rank the decomposition refuses the components
        // rounding made: the fit fails, as it does in a fold.
        try {
            const Result r = pastRank ? ::VLT::detail::leadingComponents(d.Xp, a, bTEqualXP, d.s, d.T, d.P)
                                      : ::VLT::PCA_SVD::Apply(d.Xp, d.s, d.T, d.P, a, bTEqualXP);
            if (r != Success)
                return Failed;
        } catch (const std::runtime_error&) {
            return Failed;
        }
    } else {
        if (::VLT::PCA_NIPALS::Apply(d.Xp, d.s, d.T, d.P, a, kNipalsMaxIter, kNipalsTolerance, d.unconverged)
            != Success)
            return Failed;
        // The iteration goes on past the rank with components of rounding;
        // the SVD route's rank rule refuses them here too (or leaves them
        // out, past the rank).
        if (d.s.is_empty())
            return Failed;
        // Squared singular values are compared, relative to the largest. With a share of 1e-12 and
        // s(0) = 10 the floor is 1e-10, so a component needs s above 1e-5.
        const double floor = ::VLT::detail::vanishedShare(d.Xp.n_rows, d.Xp.n_cols) * d.s(0) * d.s(0);
        const double last = d.s(d.s.n_elem - 1);
        // Written as a negated comparison so that a not-a-number fails too.
        if (!pastRank && !(last * last > floor))
            return Failed;
        arma::uword kept = 0;
        // Stops at the first component at or below the floor: s = 5, 2, 0 keeps two. All-zero data
        // gives a floor of 0, which 0 does not exceed, so nothing is kept and the fit fails.
        while (pastRank && kept < d.s.n_elem && d.s(kept) * d.s(kept) > floor)
            ++kept;
        if (pastRank && kept == 0)
            return Failed;
        if (pastRank && kept < d.s.n_elem) {
            d.s = arma::vec(d.s.head(kept));
            d.T = arma::mat(d.T.head_cols(kept));
            d.P = arma::mat(d.P.head_cols(kept));
            // Component numbers count from 1; entries for components just cut off must go as well.
            std::vector<::VLT::PCA_NIPALS::Unconverged> live;
            for (const auto& u : d.unconverged)
                if (u.component >= 1 && static_cast<arma::uword>(u.component) <= kept)
                    live.push_back(u);
            d.unconverged = std::move(live);
        }
    }
    if (pastRank && d.T.n_cols < A && d.T.n_cols > 0) {
        // Past the rank: components that carry nothing.
        const arma::uword r = d.T.n_cols;
        // resize keeps the leading r columns. With A = 4 and r = 2, columns 2 and 3 become zeros.
        d.T.resize(d.T.n_rows, A);
        d.T.cols(r, A - 1).zeros();
        d.P.resize(d.P.n_rows, A);
        d.P.cols(r, A - 1).zeros();
        d.s.resize(A);
        d.s.subvec(r, A - 1).zeros();
    }
    // Also catches a kernel that returned no components, which the padding above leaves alone.
    if (d.T.n_cols != A)
        return Failed;
    orientComponents(d.P, d.T);
    return Success;
}

arma::mat unconvergedTable(const std::vector<::VLT::PCA_NIPALS::Unconverged>& unconverged)
{
    // Has no rows, but still two columns, when every component converged.
    arma::mat table(unconverged.size(), 2);
    for (arma::uword i = 0; i < table.n_rows; ++i)
        table.row(i) = arma::rowvec{double(unconverged[i].component), unconverged[i].lastChange};
    return table;
}

void calibrationDiagnostics(Decomposition& d, CDataPretreat::CenterMethod center, PCA_Model_NoCV& out,
                            const CheckPoint& check)
{
    const arma::uword n = d.Xp.n_rows, p = d.Xp.n_cols, A = d.T.n_cols;
    const HotellingFactors f = hotellingFactors(n, p, center);
    HotellingT2Leverage h = hotellingT2(d.T, d.s, A, f);
    out.HotellingT2 = std::move(h.t2);
    out.SampleLeverage = std::move(h.leverage);
    out.HotellingT2Limits = t2Limits(A, n, f.df);
    out.HotellingT2Ellipse = t2Ellipse(out.HotellingT2Limits, d.s, n, f.df);

    // Residuals by projection onto the loadings, E_i = Xp - Xp P_i P_i'.
    const arma::mat S = d.scoresAreXpP ? d.T : VLT::detail::productByRowBlocks(d.Xp, d.P, check);
    ResidualSums sums;
    // A + 1 steps, because step 0 is the pretreated data before any component: A = 3 gives steps 0
    // to 3, and step 0 is the base of the explained percentages.
    residualSums(d.Xp, S, d.P, A + 1, gCalculate_x_residual.load(), sums, check);
    // Frees the largest matrix before the tables are built; n and p were read beforehand.
    d.Xp.reset();
    const arma::mat variable = sums.variable / static_cast<double>(n);
    // Row 0 holds each column's mean square before any component, from which columns that are only
    // centring residue are recognised.
    ResidualTables t = residualTables(variable, sums.sample / static_cast<double>(p), true,
                                      ::VLT::detail::roundingColumns(variable.row(0), d.xCent, d.xScale,
                                                                     static_cast<double>(n)));
    out.xResiduals = std::move(sums.kept);
    out.xTotalResiduals = std::move(t.total);
    out.xVariableResiduals = std::move(t.variable);
    out.xSampleResiduals = std::move(t.sample);
    out.xDModX = std::move(t.dmodx);
    out.xSample_Q_Residuals = std::move(t.q);
    out.explained_X_TotalVariance = std::move(t.explainedTotal);
    out.explained_X_VariableVariance = std::move(t.explainedVariable);
    out.explained_X_SampleVariance = std::move(t.explainedSample);
}

void fitRecord(Decomposition& d, const arma::rowvec& xWeights, PCA_Algorithm algorithm, arma::uword A,
               CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale, bool bTEqualXP,
               PCA_Model_NoCV& m, const CheckPoint& check)
{
    // Must precede the moves below: it reads the scores, loadings, singular values, centre and
    // scale.
    calibrationDiagnostics(d, center, m, check);
    m.CenterMethod = center;
    m.ScaleMethod = scale;
    m.MaxPC = static_cast<int>(A);
    m.Algorithm = algorithm;
    m.bTEqualXP = bTEqualXP;
    m.xCent = std::move(d.xCent);
    m.xScale = std::move(d.xScale);
    m.xWeights = xWeights;
    m.xLoadings = std::move(d.P);
    m.xScores = std::move(d.T);
    m.vEigVal = std::move(d.s);
    m.NipalsUnconverged = unconvergedTable(d.unconverged);
}

} // namespace detail

Result pca(const arma::mat& X, const arma::rowvec& xWeights, PCA_Algorithm algorithm, int nPC,
           PCA_Model_NoCV& result, CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
           bool bTEqualXP)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // A single sample leaves no component to compute.
    if (n < 2 || p < 2 || xWeights.n_elem != p || nPC < 1) {
        result = PCA_Model_NoCV();
        return BadInput;
    }
    // The checks above keep these unsigned differences and the cast from wrapping. For n = 10, p =
    // 4, nPC = 6, A is 3.
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(nPC)});
    detail::Decomposition d;
    const Result r = detail::decompose(X, nullptr, xWeights, algorithm, A, center, scale, bTEqualXP, d);
    if (r == BadInput)
        result = PCA_Model_NoCV();
    if (r != Success)
        return r;

    // Filled locally, so an exception from the diagnostics leaves the caller's record as it was.
    PCA_Model_NoCV m;
    detail::fitRecord(d, xWeights, algorithm, A, center, scale, bTEqualXP, m);
    result = std::move(m);
    return Success;
}

} // namespace PCA
} // namespace VLT
