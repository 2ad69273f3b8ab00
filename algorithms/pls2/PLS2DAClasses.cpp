/*
 * Turns class labels into integer codes and 0/1 indicator columns, and predicted indicators back
 * into codes. The position of a code in yUnique is also its column in the indicator and prediction
 * matrices, so the two must be kept together.
 */
#include "PLS2DAClasses.h"

#include "core/Roc.h"

#include <cmath>
#include <limits>

namespace VLT {
namespace PLS2 {
namespace detail {

bool classCode(double v, int& code)
{
    // 1.9 becomes 1, and both 0.2 and -0.7 become 0 and so share a class. The range is checked
    // before the cast, because converting a double outside the range of int is undefined.
    const double t = std::trunc(v);
    if (!std::isfinite(t) || t < static_cast<double>(std::numeric_limits<int>::min())
        || t > static_cast<double>(std::numeric_limits<int>::max()))
        return false;
    code = static_cast<int>(t);
    return true;
}

bool codeLabels(const arma::mat& y, ClassCoding& c)
{
    const arma::uword n = y.n_elem;
    arma::Col<int> codes(n);
    for (arma::uword i = 0; i < n; ++i)
        if (!classCode(y(i), codes(i)))
            return false;
    // unique also sorts, which fixes the column order.
    c.yUnique = arma::unique(codes);
    if (c.yUnique.n_elem < 2)
        return false;
    return indicatorsFor(y, c.yUnique, c.D, c.truth);
}

void codeIndicators(const arma::mat& Y, ClassCoding& c)
{
    const arma::uword G = Y.n_cols;
    c.yUnique = arma::regspace<arma::Col<int>>(0, static_cast<int>(G) - 1);
    c.D = Y;
    // A row (0, 1, 0) gets code 1.
    c.truth = decide(Y, c.yUnique);
}

bool indicatorsFor(const arma::mat& y, const arma::Col<int>& yUnique, arma::mat& D, arma::vec& truth)
{
    const arma::uword n = y.n_elem;
    D.zeros(n, yUnique.n_elem);
    truth.set_size(n);
    for (arma::uword i = 0; i < n; ++i) {
        int code = 0;
        if (!classCode(y(i), code))
            return false;
        const arma::uvec at = arma::find(yUnique == code, 1);
        if (at.is_empty())
            return false;
        // With codes {1, 3}, a label of 3.4 sets column 1 and has truth 3.
        D(i, at(0)) = 1.0;
        truth(i) = static_cast<double>(code);
    }
    return true;
}

arma::vec decide(const arma::mat& pred, const arma::Col<int>& yUnique)
{
    arma::vec out(pred.n_rows);
    for (arma::uword i = 0; i < pred.n_rows; ++i) {
        arma::uword best = 0;
        // A NaN in column 0 is never displaced, since comparisons with it are false.
        for (arma::uword g = 1; g < pred.n_cols; ++g)
            if (pred(i, g) > pred(i, best))
                best = g;
        out(i) = static_cast<double>(yUnique(best));
    }
    return out;
}

double errorRate(const arma::vec& decided, const arma::vec& truth)
{
    return static_cast<double>(arma::accu(decided != truth)) / static_cast<double>(truth.n_elem);
}

void classRates(const arma::mat& pred, const arma::mat& D, arma::rowvec& sensitivity,
                arma::rowvec& specificity, arma::rowvec& auc)
{
    const arma::uword G = D.n_cols;
    sensitivity.set_size(G);
    specificity.set_size(G);
    auc.set_size(G);
    arma::mat curve;
    double accuracy = 0.0;
    for (arma::uword g = 0; g < G; ++g)
        Gfun::roccurve(pred.col(g), D.col(g), curve, sensitivity(g), specificity(g), accuracy, auc(g));
}

} // namespace detail
} // namespace PLS2
} // namespace VLT
