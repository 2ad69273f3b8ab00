/*
 * Derives, for each PCA class model, a pooled residual variance and six F-based limits from its
 * calibration residuals. X supplies only its dimensions; its values are not read. All inputs are
 * checked before any result is written, so a rejected call leaves an empty model rather than a
 * partly filled one.
 */
#include "SIMCA.h"

#include "core/Distributions.h"
#include "pca/PCAModel.h"

namespace VLT {
namespace SIMCA {

namespace {

// Checks class model j of kind 0 against p variables and A components.
bool fitsPcaModel(const PCA::PCA_Model& m, arma::uword p, int A)
{
    if (m.xLoadings.n_cols != p || A < 1 || A > m.MaxPC)
        return false;
    // Residual matrices are indexed by component count, so A = 2 needs at least three elements.
    if (m.xResiduals.n_elem <= static_cast<arma::uword>(A))
        return false;
    const arma::mat& E = m.xResiduals(static_cast<arma::uword>(A));
    if (E.n_cols != p)
        return false;
    // Signed arithmetic matters: 3 rows with A = 3 give -1 and are refused, where an unsigned
    // difference would wrap to a huge count.
    return static_cast<long long>(p) - A >= 1 && static_cast<long long>(E.n_rows) - A - 1 >= 1;
}

} // namespace

Result simca(const arma::Mat<double>& X, SIMCA_Model& model, std::vector<void*> subModels,
             std::vector<SIMCA_SubModelType> subModelTypes, std::vector<std::string> subModelNames,
             std::vector<int> PCs, const VLT_VeltraneDLL_Control_Data& /*control*/, ProgressCallback /*callback*/,
             void* /*user*/)
{
    const arma::uword n = X.n_rows, p = X.n_cols, c = subModels.size();
    bool ok = n >= 1 && p >= 2 && subModelTypes.size() == c && subModelNames.size() == c;
    for (arma::uword j = 0; ok && j < c; ++j) {
        if (subModels[j] == nullptr) {
            ok = false;
        } else if (subModelTypes[j] == SubModel_PCA) {
            // PCs is checked per PCA model, so it may be shorter than c when the trailing models
            // are of other kinds.
            ok = j < PCs.size() && fitsPcaModel(*static_cast<const PCA::PCA_Model*>(subModels[j]), p, PCs[j]);
        }
    }
    if (!ok) {
        model = SIMCA_Model();
        return BadInput;
    }

    model.vS0.zeros(c);
    model.mSMax.zeros(6, c);
    model.mCriticalF.zeros(6, c);
    model.mSampleByClass.zeros(n, c);
    model.cClassCube1.zeros(c, p, c);
    model.cClassCube2.zeros(c, p, c);
    model.cClassCube3.zeros(c, p, c);
    model.mClassByVariable.zeros(c, p);
    model.mClassByClass.zeros(c, c);
    model.vClassRow.zeros(c);

    for (arma::uword j = 0; j < c; ++j) {
        if (subModelTypes[j] != SubModel_PCA)
            continue;
        const auto& m = *static_cast<const PCA::PCA_Model*>(subModels[j]);
        const int A = PCs[j];
        const arma::mat& E = m.xResiduals(static_cast<arma::uword>(A));
        const int dfVariables = static_cast<int>(p) - A;
        // With p = 10, A = 2 and 20 calibration rows the degrees of freedom are 8 and 17.
        const int dfSamples = static_cast<int>(E.n_rows) - A - 1;
        // Residual variance of each calibration sample, pooled over the class.
        const arma::vec si2 = arma::sum(arma::square(E), 1) / dfVariables;
        const double s02 = arma::accu(si2) / dfSamples;
        model.vS0(j) = s02;
        for (arma::uword l = 0; l < 6; ++l) {
            // A level is an upper-tail probability: 0.05 asks for the 0.95 quantile.
            const double f = nr3wrapper::Fdist_invcdf(1.0 - SignificanceLevels[l], dfVariables, dfSamples);
            model.mCriticalF(l, j) = f;
            model.mSMax(l, j) = s02 * f;
        }
    }
    model.vSubModelName = subModelNames;
    return Success;
}

} // namespace SIMCA
} // namespace VLT
