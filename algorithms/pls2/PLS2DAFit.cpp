/*
 * Fits a class model on all given samples and applies such a model as a quick check. Fitting codes
 * Y as class indicators, decomposes X against them and fills a local record, which replaces the
 * caller's only at the end. Both validation overloads first test the model's shape, then decide
 * classes from the raw-unit coefficients of the last component count.
 */
#include "PLS2DAFit.h"

#include "PLS2DAModel.h"
#include "PLS2Fit.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

namespace VLT {
namespace PLS2 {

Result plslda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
              PLS2_LDA_NoCV& model, int nMaxPC,
              CDataPretreat::CenterMethod centering, CDataPretreat::ScaleMethod scaling,
              int /*nReserved*/, PLS_Algorithm algorithm)
{
    model = PLS2_LDA_NoCV();
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (Y.n_rows != n || Y.n_cols < 1)
        return BadInput;
    detail::ClassCoding c;
    if (Y.n_cols == 1) {
        if (!detail::codeLabels(Y, c))
            return BadInput;
    } else {
        detail::codeIndicators(Y, c);
    }
    const arma::rowvec yOnes = arma::ones<arma::rowvec>(c.D.n_cols);
    if (!detail::fitInputsFit(X, c.D, xWeights, yOnes, nMaxPC))
        return BadInput;
    // Relies on the check above, because the subtractions are unsigned and would wrap at zero.
    // With n = 10, p = 4 and nMaxPC = 6 this gives min(9, 3, 6) = 3 components.
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(nMaxPC)});
    try {
        detail::Decomposition d;
        // The record keeps no pretreated X: an identity pretreatment reads X in place.
        const Result r = detail::decompose(X, c.D, nullptr, xWeights, yOnes, A, centering, scaling, d, true);
        if (r != Success)
            return r;
        PLS2_LDA_NoCV fit;
        // Moves several members out of d, so d must not be read afterwards.
        if (detail::fillClassModel(X, Y, c, xWeights, d, centering, scaling, algorithm, fit) != Success)
            return Failed;
        model = std::move(fit);
        return Success;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (const std::exception&) {
        return Failed;
    }
}

namespace {

bool valFits(const PLS2_LDA_NoCV& model, const arma::mat& X)
{
    const arma::uword p = X.n_cols;
    // One slice per component count, with one row per class and p + 1 columns: 3 classes and 5
    // variables need slices of 3 x 6.
    const arma::cube& coef = model.regcoef_lda_origin;
    return X.n_rows >= 1 && p >= 2 && p == model.xLoadings.n_cols && coef.n_slices >= 1
        && coef.n_cols == p + 1 && coef.n_rows == model.yUnique.n_elem;
}

arma::mat lastComponentClasses(const PLS2_LDA_NoCV& model, const arma::mat& X)
{
    const arma::cube& coef = model.regcoef_lda_origin;
    return detail::decide(detail::predictRaw(X, coef.slice(coef.n_slices - 1)), model.yUnique);
}

} // namespace

Result plsldaval(const PLS2_LDA_NoCV& model, const arma::mat& X, const arma::mat& y,
                 arma::mat& classes, double& error)
{
    arma::vec truth(y.n_elem);
    bool coded = true;
    // Runs before the shapes are checked, so it walks y by linear index and stops at the first
    // label without a code; truth is used only when every label was coded.
    for (arma::uword i = 0; i < y.n_elem && coded; ++i) {
        int code = 0;
        coded = detail::classCode(y(i), code);
        truth(i) = code;
    }
    if (!valFits(model, X) || y.n_cols != 1 || y.n_rows != X.n_rows || !coded) {
        classes.reset();
        error = -1.0;
        return BadInput;
    }
    classes = lastComponentClasses(model, X);
    error = detail::errorRate(classes, truth);
    return Success;
}

Result plsldaval(const PLS2_LDA_NoCV& model, const arma::mat& X, arma::mat& classes)
{
    if (!valFits(model, X))
        return BadInput;
    classes = lastComponentClasses(model, X);
    return Success;
}

} // namespace PLS2
} // namespace VLT
