/*
 * Fits a two-class orthogonal PLS discriminant to all samples. oplsldaInputsFit checks the sizes
 * and finds the two labels, fitOPLS2DA builds the models into working tables, and oplslda moves
 * these into a fresh record that replaces the caller's only on success.
 */
#include "OPLS2DAFit.h"

#include "OPLS2Model.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace VLT {
namespace PLS2 {

namespace detail {

bool oplsldaInputsFit(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, int nMaxPC,
                      double& lo, double& hi)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // The tests run left to right, so twoClasses sees Y only once it is known to be one column
    // with a row per sample.
    return n >= 1 && p >= 2 && xWeights.n_elem == p && Y.n_rows == n && Y.n_cols == 1 && nMaxPC > 0
        && twoClasses(Y, lo, hi);
}

} // namespace detail

Result oplslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, OPLS2_LDA_NoCV& model,
               int nMaxPC, int nReserved, CDataPretreat::CenterMethod centering,
               CDataPretreat::ScaleMethod scaling, PLS_Algorithm algorithm,
               const VLT_VeltraneDLL_Control_Data* control)
{
    // The reset comes before the inputs are read, so X, Y and xWeights must not be parts of this
    // same record.
    model = OPLS2_LDA_NoCV();
    double lo = 0.0, hi = 0.0;
    if (!detail::oplsldaInputsFit(X, Y, xWeights, nMaxPC, lo, hi))
        return BadInput;
    const arma::uword n = X.n_rows, p = X.n_cols;
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(nMaxPC)});
    try {
        detail::OrthogonalModel m;
        const Result r = detail::fitOPLS2DA(X, Y.col(0), lo, hi, xWeights, A, centering, scaling, nReserved,
                                            algorithm, m, control);
        if (r != Success)
            return r == BadInput || r == OutOfMemory || r == Stopped ? r : Failed;

        OPLS2_LDA_NoCV out;
        out.CenterMethod = centering;
        out.ScaleMethod = scaling;
        // The count reached, which can be below the A asked for when the filter ended early.
        out.A = arma::mat(1, 1, arma::fill::value(static_cast<double>(m.components())));
        out.xWeights = xWeights;
        out.WstarOrtho = std::move(m.WstarOrtho);
        detail::StageTables& s = m.stages;
        out.regcoef_pretreat = std::move(s.regcoefPretreat);
        // The transposed copy has to be taken before the next line moves the table away.
        out.regcoef_lda_origin = s.regcoefLda.t();
        out.regcoef_lda_full = std::move(s.regcoefLda);
        out.tpScores = std::move(s.tpScores);
        out.tpLoadings = std::move(s.tpLoadings);
        out.error = std::move(s.error);
        out.sensitivity = std::move(s.sensitivity);
        out.specificity = std::move(s.specificity);
        out.AUC = std::move(s.AUC);
        detail::moveStages(s, out);
        detail::moveOrthogonal(m, out);
        model = std::move(out);
        return Success;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

} // namespace PLS2
} // namespace VLT
