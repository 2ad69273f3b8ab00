/*
 * Turns scores and class codes into error rates by reducing both to signs, so a value counts as
 * positive only when it lies strictly above zero. The curve code first shifts scores and codes by
 * one common midpoint, then sorts the scores of each class once and reads the counts for each
 * threshold by binary search. The area comes from the trapezoid sum over the finished curve, and
 * the single set of rates from the sign count at the shifted zero.
 */
#include "core/Roc.h"

#include <armadillo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace VLT {
namespace Gfun {

namespace {

double signOf(double v)
{
    return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0);  // NaN gives 0
}

double rate(int numerator, int denominator)
{
    if (denominator == 0)
        return std::numeric_limits<double>::quiet_NaN();
    // The division is done in float and then widened, so 1 of 3 gives about 0.33333334, not the
    // double nearest to 1/3.
    return static_cast<double>(static_cast<float>(numerator) / static_cast<float>(denominator));
}

constexpr arma::uword maxThresholds = 128;

} // namespace

void sesp(arma::Mat<double> predicted, arma::Mat<double> reference, double& sensitivity, double& specificity,
          double& accuracy)
{
    // The loop runs over reference, so surplus predictions are ignored and only a shortage is
    // refused.
    if (predicted.n_elem < reference.n_elem)
        throw std::logic_error("Mat::operator(): index out of bounds");
    predicted.transform(signOf);
    reference.transform(signOf);

    int tp = 0, fn = 0, fp = 0, tn = 0;
    for (arma::uword i = 0; i < reference.n_elem; ++i) {
        const bool positiveCase = reference(i) == 1.0;
        const bool positiveCall = predicted(i) == 1.0;
        if (positiveCase)
            positiveCall ? ++tp : ++fn;
        else
            positiveCall ? ++fp : ++tn;
    }
    sensitivity = rate(tp, tp + fn);
    specificity = rate(tn, tn + fp);
    accuracy = rate(tp + tn, static_cast<int>(reference.n_elem));
}

void roccurve(arma::Mat<double> predicted, arma::Mat<double> reference, arma::Mat<double>& roc, double& sensitivity,
              double& specificity, double& accuracy, double& auc)
{
    if (reference.has_nan())
        throw std::logic_error("unique(): detected NaN");
    // Each distinct code weighs the same however often it occurs: codes 1, 1, 1, 2 give 1.5, so 2
    // becomes the positive class. With a single code nothing lies above the midpoint and the
    // sensitivity is NaN.
    const double midpoint = arma::mean(arma::vectorise(arma::unique(reference)));
    reference -= midpoint;
    predicted -= midpoint;
    reference.transform(signOf);

    if (predicted.n_elem == 0)
        throw std::logic_error("Mat::min(): object has no elements");
    const double lo = predicted.min();
    const double hi = predicted.max();

    // Thresholds follow the number of samples, whatever the shape they come in.
    const arma::uword count = std::min<arma::uword>(reference.n_elem, maxThresholds);
    arma::vec thresholds = arma::linspace<arma::vec>(lo - 1e-6, hi + 1e-6, count);
    if (count > 0)
        thresholds(count - 1) = hi + 1e-6;

    roc.zeros(count, 2);
    if (predicted.n_elem < reference.n_elem) {
        // sesp's refusal.
        sesp(predicted, reference, sensitivity, specificity, accuracy);
    }
    // A call is positive where predicted - t > 0, that is predicted > t (a
    // NaN never is): the counts of every threshold from the sorted scores of
    // each class, as sesp counts them.
    std::vector<double> positives, negatives;
    for (arma::uword i = 0; i < reference.n_elem; ++i) {
        std::vector<double>& side = reference(i) == 1.0 ? positives : negatives;
        if (!std::isnan(predicted(i)))
            side.push_back(predicted(i));
    }
    // Class sizes are taken from reference because the vectors leave out NaN scores, which still
    // count as negative calls: a miss in the positive class, a true negative in the other.
    const int nPositive = static_cast<int>(std::count(reference.begin(), reference.end(), 1.0));
    const int nNegative = static_cast<int>(reference.n_elem) - nPositive;
    std::sort(positives.begin(), positives.end());
    std::sort(negatives.begin(), negatives.end());
    // For scores -0.2, 0.3, 0.5 and t = 0.3 the bound lands on 0.5 and the count is 1; a score
    // equal to t is not a positive call.
    const auto above = [](const std::vector<double>& v, double t) {
        return static_cast<int>(v.end() - std::upper_bound(v.begin(), v.end(), t));
    };
    for (arma::uword k = 0; k < count; ++k) {
        const int tp = above(positives, thresholds(k)), fp = above(negatives, thresholds(k));
        roc(k, 0) = rate(nNegative - fp, nNegative);
        roc(k, 1) = rate(tp, nPositive);
    }
    // With a single reference value the curve has one row and trapz throws here.
    auc = std::abs(Gfun::trapz(arma::vec(roc.col(0)), arma::vec(roc.col(1))));
    sesp(predicted, reference, sensitivity, specificity, accuracy);
}

double trapz(const arma::Col<double>& x, const arma::Col<double>& y)
{
    if (x.n_elem != y.n_elem)
        return 0.0;
    if (x.n_elem < 2)
        throw std::logic_error("Col::subvec(): indices out of bounds or incorrectly used");
    const arma::uword n = x.n_elem;
    // For x = 0, 0.5, 1 and y = 1, 1, 0 the widths are 0.5, 0.5 and the mean heights 1, 0.5,
    // giving 0.75; a falling x gives negative widths.
    const arma::vec dx = x.subvec(1, n - 1) - x.subvec(0, n - 2);
    const arma::vec halfSums = (y.subvec(1, n - 1) + y.subvec(0, n - 2)) * 0.5;
    return arma::dot(dx, halfSums);
}

} // namespace Gfun
} // namespace VLT
