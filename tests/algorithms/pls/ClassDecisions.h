#pragma once
// Class decisions of two routes to one model (the cross-product engine and
// fold-by-fold fits, a rescaled coding of the classes) whose predictions
// agree to within a band: a sample can be decided differently only where a
// prediction lies within that band of its class boundary, so the two
// routes' error rates may differ by those samples and no more. Where no
// prediction comes near a boundary the rates must be equal.

#include <armadillo>
#include <gtest/gtest.h>

#include <cmath>

namespace decisions {

// Two classes cut at c: per column of pred (one per component count), the
// samples whose prediction lies within band of c.
inline arma::vec nearTheCut(const arma::mat& pred, double c, double band)
{
    arma::vec out(pred.n_cols);
    for (arma::uword k = 0; k < pred.n_cols; ++k)
        out(k) = static_cast<double>(arma::accu(arma::abs(pred.col(k) - c) <= band));
    return out;
}

inline arma::vec nearTheCut(const arma::cube& pred, double c, double band)
{
    return nearTheCut(arma::mat(arma::reshape(arma::vectorise(pred), pred.n_rows, pred.n_slices)), c, band);
}

// Classes by the largest predicted indicator (pred n x G x K): per slice,
// the samples whose two largest indicators lie within band of each other.
inline arma::vec nearATie(const arma::cube& pred, double band)
{
    arma::vec out(pred.n_slices, arma::fill::zeros);
    for (arma::uword k = 0; k < pred.n_slices; ++k)
        for (arma::uword i = 0; i < pred.n_rows; ++i) {
            const arma::rowvec r = arma::sort(arma::rowvec(pred.slice(k).row(i)), "descend");
            if (r.n_elem > 1 && r(0) - r(1) <= band)
                out(k) += 1.0;
        }
    return out;
}

// The classes two routes decided (n x K codes) agree on every sample whose
// two largest indicators in pred lie farther apart than band.
inline ::testing::AssertionResult classesAgreeOffATie(const arma::mat& a, const arma::mat& b, const arma::cube& pred,
                                                       double band)
{
    if (arma::size(a) != arma::size(b) || a.n_rows != pred.n_rows || a.n_cols != pred.n_slices)
        return ::testing::AssertionFailure() << "shapes of the classes and predictions do not fit";
    for (arma::uword k = 0; k < a.n_cols; ++k)
        for (arma::uword i = 0; i < a.n_rows; ++i) {
            const arma::rowvec r = arma::sort(arma::rowvec(pred.slice(k).row(i)), "descend");
            if (a(i, k) != b(i, k) && !(r.n_elem > 1 && r(0) - r(1) <= band))
                return ::testing::AssertionFailure() << "sample " << i << ", component count " << k + 1
                                                     << ": classes " << a(i, k) << " and " << b(i, k)
                                                     << " with indicators " << r(0) << " and " << r(1);
        }
    return ::testing::AssertionSuccess();
}

// Reference predictions none of which lies within band of the cut (of a
// tie): predictions that agree with them to band make the same decisions,
// so the counts they give are the reference's exactly.
inline ::testing::AssertionResult clearOfTheCut(const arma::mat& pred, double c, double band)
{
    const double near = arma::accu(nearTheCut(pred, c, band));
    if (near > 0.0)
        return ::testing::AssertionFailure() << near << " predictions within " << band << " of the cut " << c;
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult clearOfATie(const arma::cube& pred, double band)
{
    const double near = arma::accu(nearATie(pred, band));
    if (near > 0.0)
        return ::testing::AssertionFailure() << near << " samples with two indicators within " << band;
    return ::testing::AssertionSuccess();
}

// Error rates of n samples (one per component count) that differ by no more
// than the samples near a boundary.
inline ::testing::AssertionResult ratesAgreeOffTheBoundary(const arma::mat& a, const arma::mat& b,
                                                            const arma::vec& near, double n)
{
    if (a.n_elem != b.n_elem || a.n_elem > near.n_elem)
        return ::testing::AssertionFailure() << a.n_elem << " rates against " << b.n_elem << ", " << near.n_elem
                                             << " counts near the boundary";
    for (arma::uword k = 0; k < a.n_elem; ++k) {
        // The rates are counts over n: within half a count is the same count.
        const double apart = std::abs(a(k) - b(k)) * n;
        if (!(apart <= near(k) + 0.5))
            return ::testing::AssertionFailure() << "component count " << k + 1 << ": rates " << a(k) << " and "
                                                 << b(k) << " differ by " << apart << " samples, " << near(k)
                                                 << " near a boundary";
    }
    return ::testing::AssertionSuccess();
}

// Rates of every class (K x G: component counts by classes), each counted
// over counts(g) samples of its indicator column cut at c (pred n x G x K):
// they may differ by the samples within band of the cut in that column.
inline ::testing::AssertionResult classRatesAgreeOffTheCut(const arma::mat& a, const arma::mat& b,
                                                            const arma::cube& pred, double c, double band,
                                                            const arma::rowvec& counts)
{
    if (arma::size(a) != arma::size(b) || a.n_rows > pred.n_slices || a.n_cols != pred.n_cols
        || counts.n_elem != a.n_cols)
        return ::testing::AssertionFailure() << "shapes of the rates and predictions do not fit";
    for (arma::uword g = 0; g < a.n_cols; ++g) {
        arma::mat column(pred.n_rows, a.n_rows);
        for (arma::uword k = 0; k < a.n_rows; ++k)
            column.col(k) = pred.slice(k).col(g);
        const ::testing::AssertionResult r =
            ratesAgreeOffTheBoundary(a.col(g), b.col(g), nearTheCut(column, c, band), counts(g));
        if (!r)
            return ::testing::AssertionFailure() << "class column " << g << ": " << r.message();
    }
    return ::testing::AssertionSuccess();
}

// ROC areas of every class (K x G) from indicator predictions (n x G x K)
// against the indicators D (n x G): an area counts the ordered pairs of one
// member and one other sample, so two routes may differ by the pairs whose
// predictions lie within band of each other.
inline ::testing::AssertionResult areasAgreeOffTies(const arma::mat& a, const arma::mat& b, const arma::cube& pred,
                                                     const arma::mat& D, double band)
{
    if (arma::size(a) != arma::size(b) || a.n_rows > pred.n_slices || a.n_cols != pred.n_cols
        || D.n_rows != pred.n_rows || D.n_cols != pred.n_cols)
        return ::testing::AssertionFailure() << "shapes of the areas and predictions do not fit";
    for (arma::uword g = 0; g < a.n_cols; ++g) {
        const arma::uvec in = arma::find(D.col(g) > 0.5), out = arma::find(D.col(g) <= 0.5);
        const double pairs = static_cast<double>(in.n_elem) * static_cast<double>(out.n_elem);
        for (arma::uword k = 0; k < a.n_rows; ++k) {
            double close = 0.0;
            for (const arma::uword i : in)
                for (const arma::uword j : out)
                    if (std::abs(pred(i, g, k) - pred(j, g, k)) <= band)
                        close += 1.0;
            if (!(std::abs(a(k, g) - b(k, g)) * pairs <= close + 1e-6))
                return ::testing::AssertionFailure() << "class column " << g << ", component count " << k + 1
                                                     << ": areas " << a(k, g) << " and " << b(k, g) << ", "
                                                     << close << " of " << pairs << " pairs within " << band;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace decisions
