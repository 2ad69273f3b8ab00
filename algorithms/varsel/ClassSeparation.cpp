/*
 * Scores every column of a data matrix by how well it separates the classes. A shared first step
 * checks the input, sets the scores to ones and groups the sample rows by label; its return value
 * tells the caller whether there is anything left to compute. The public functions then set
 * per-class means or deviations against those of the whole matrix. Classes are visited in
 * ascending label order throughout, so the rows of the deviation matrix and the class shares line
 * up.
 */
#include "ClassSeparation.h"

namespace VLT {
namespace Gfun {

void ClassGather(const arma::Col<int>& labels, std::map<int, arma::Col<unsigned int>>& classes)
{
    classes.clear();
    const arma::Col<int> distinct = arma::unique(labels);
    for (const int label : distinct)
        classes[label] = arma::conv_to<arma::Col<unsigned int>>::from(arma::find(labels == label));
}

} // namespace Gfun

namespace CVariableSelection {

namespace {

using ClassMap = std::map<int, arma::Col<unsigned int>>;

// The common frame: input check, ones, the classes. False when the scores
// are already final (bad input or one class); result then holds the code.
bool prepare(const arma::mat& X, const arma::Col<int>& labels, arma::rowvec& scores, ClassMap& classes,
             Result& result)
{
    if (X.n_rows == 0 || X.n_cols < 2 || labels.n_elem != X.n_rows) {
        scores.reset();
        result = BadInput;
        return false;
    }
    scores.ones(X.n_cols);
    Gfun::ClassGather(labels, classes);
    result = Success;
    return classes.size() > 1;
}

// Rows of class standard deviations (divisor n_i - 1, 0 for one sample).
arma::mat classDeviations(const arma::mat& X, const ClassMap& classes)
{
    // The zero fill is what gives a class of one sample its deviation of 0, as its row is skipped
    // below.
    arma::mat sd(classes.size(), X.n_cols, arma::fill::zeros);
    arma::uword i = 0;
    for (const auto& c : classes) {
        if (c.second.n_elem > 1)
            sd.row(i) = arma::stddev(X.rows(arma::conv_to<arma::uvec>::from(c.second)), 0, 0);
        ++i;
    }
    return sd;
}

} // namespace

Result FisherCoefficient(const arma::mat& X, const arma::Col<int>& labels, arma::rowvec& scores)
{
    ClassMap classes;
    Result r = Success;
    if (!prepare(X, labels, scores, classes, r))
        return r;
    const double N = static_cast<double>(X.n_rows), K = static_cast<double>(classes.size());
    const arma::rowvec mean = arma::mean(X, 0);
    arma::rowvec between(X.n_cols, arma::fill::zeros), within(X.n_cols, arma::fill::zeros);
    for (const auto& c : classes) {
        const arma::mat Xi = X.rows(arma::conv_to<arma::uvec>::from(c.second));
        const arma::rowvec mi = arma::mean(Xi, 0);
        // For one column with classes {1, 3} and {5, 7} the means are 2, 6 and overall 4, so
        // between is 2*4 + 2*4 = 16, within is 2 + 2 = 4, and the score is (16 / 1) / (4 / 2) = 8.
        between += static_cast<double>(Xi.n_rows) * arma::square(mi - mean);
        within += arma::sum(arma::square(Xi.each_row() - mi), 0);
    }
    scores = (between / (K - 1.0)) / (within / (N - K));
    return Success;
}

Result Unweighted_w(const arma::mat& X, const arma::Col<int>& labels, arma::rowvec& scores)
{
    ClassMap classes;
    Result r = Success;
    if (!prepare(X, labels, scores, classes, r))
        return r;
    // Low values mean good separation here, the reverse of the F ratio.
    scores = arma::mean(classDeviations(X, classes), 0) / arma::stddev(X, 0, 0);
    return Success;
}

Result Weighted_w(const arma::mat& X, const arma::Col<int>& labels, arma::rowvec& scores)
{
    ClassMap classes;
    Result r = Success;
    if (!prepare(X, labels, scores, classes, r))
        return r;
    arma::vec share(classes.size());
    arma::uword i = 0;
    for (const auto& c : classes)
        share(i++) = static_cast<double>(static_cast<float>(c.second.n_elem) / static_cast<float>(X.n_rows));
    // A 1 x K row times the K x p deviations sums over the classes; both follow the map's order.
    scores = (share.t() * classDeviations(X, classes)) / arma::stddev(X, 0, 0);
    return Success;
}

} // namespace CVariableSelection
} // namespace VLT
