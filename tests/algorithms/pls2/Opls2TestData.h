#pragma once
// Fixtures shared by the multi-response OPLS and OPLS-DA tests
// (tests/reference/opls2_reference.py).

#include "Pls2TestData.h"

#include <armadillo>

#include <string>

namespace opls2test {

inline arma::mat ref(const std::string& name) { return pls2test::load("opls2/" + name); }

struct Gasoline
{
    arma::mat X = pls2test::load("pls/gasoline_X.txt");   // 60 x 401
    arma::mat y = pls2test::load("pls/gasoline_y.txt");   // 60 x 1
    arma::rowvec xOnes() const { return arma::ones<arma::rowvec>(X.n_cols); }
};

// The first two mayonnaise oils (33 samples each), codes 1 and 2.
struct TwoOils
{
    arma::mat X, y;
    TwoOils()
    {
        const arma::mat all = pls2test::load("pls2da/mayo_X.txt");
        const arma::mat cls = pls2test::load("pls2da/mayo_class.txt");
        const arma::uvec keep = arma::find(cls == 1.0 || cls == 2.0);
        X = all.rows(keep);
        y = cls.rows(keep);
    }
    arma::rowvec xOnes() const { return arma::ones<arma::rowvec>(X.n_cols); }
    // The same classes coded lo (oil 1) and hi (oil 2).
    arma::mat coded(double lo, double hi) const
    {
        arma::mat c = y;
        c.transform([&](double v) { return v == 1.0 ? lo : hi; });
        return c;
    }
};

inline arma::Col<arma::uword> interleaved(arma::uword n, arma::uword k)
{
    arma::Col<arma::uword> c(n);
    for (arma::uword i = 0; i < n; ++i) c(i) = i % k;
    return c;
}

inline arma::Col<arma::uword> leaveOneOut(arma::uword n)
{
    return arma::regspace<arma::Col<arma::uword>>(0, n - 1);
}

// Rows of `actual` with their signs turned to agree with `reference`.
inline arma::mat alignRows(const arma::mat& actual, const arma::mat& reference)
{
    return pls2test::alignSigns(actual.t(), reference.t()).t();
}

// n x 1 x K as n x K.
inline arma::mat columns(const arma::cube& c)
{
    return arma::reshape(arma::vectorise(c), c.n_rows, c.n_slices);
}

} // namespace opls2test
