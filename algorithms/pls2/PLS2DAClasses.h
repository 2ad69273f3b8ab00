#pragma once
// Internal: class coding and class decisions of the multi-class PLS
// discriminant routines. Labels are truncated toward zero to integer codes;
// each code gets one 0/1 indicator column, in ascending order; a sample goes
// to the class of its largest predicted indicator (the first on ties).

#include <armadillo>

namespace VLT {
namespace PLS2 {
namespace detail {

// Truncates v toward zero. False for NaN, infinities and values outside the
// range of int, which have no code.
bool classCode(double v, int& code);

struct ClassCoding
{
    arma::Col<int> yUnique;   // G codes, ascending
    arma::mat D;              // n x G indicator matrix
    arma::vec truth;          // n: the code of every sample
};

// One column of labels. False when a label has no code or there are fewer
// than two classes.
bool codeLabels(const arma::mat& y, ClassCoding& c);

// A matrix that already holds one indicator column per class: the codes are
// the column numbers 0..G-1 and each sample's code is its largest column.
void codeIndicators(const arma::mat& Y, ClassCoding& c);

// Indicator matrix of labels y against the codes of a model. False when a
// label has no code or its code is not one of yUnique.
bool indicatorsFor(const arma::mat& y, const arma::Col<int>& yUnique, arma::mat& D, arma::vec& truth);

// Code of the first largest element of every row of pred (n x G); a row of
// NaN goes to the first class.
arma::vec decide(const arma::mat& pred, const arma::Col<int>& yUnique);

// Fraction of samples whose decided code differs from the true code.
double errorRate(const arma::vec& decided, const arma::vec& truth);

// Sensitivity, specificity (predicted indicator above the midpoint of the
// indicator values counts as positive) and ROC area of every class column.
void classRates(const arma::mat& pred, const arma::mat& D, arma::rowvec& sensitivity,
                arma::rowvec& specificity, arma::rowvec& auc);

} // namespace detail
} // namespace PLS2
} // namespace VLT
