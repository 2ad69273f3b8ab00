#include "core/MatrixVector.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// alpha op(A) x + beta y0 in long double, and the sum of the magnitudes of
// each element's terms: a product of k terms in double lies within
// k eps of that sum (the standard bound of a dot product, gamma_k).
void reference(bool transposed, const arma::mat& A, const arma::vec& x, double alpha, double beta,
               const arma::vec& y0, arma::vec& value, arma::vec& magnitude)
{
    const arma::uword len = transposed ? A.n_cols : A.n_rows, k = transposed ? A.n_rows : A.n_cols;
    value.set_size(len);
    magnitude.set_size(len);
    for (arma::uword i = 0; i < len; ++i) {
        long double s = 0.0L, m = 0.0L;
        for (arma::uword j = 0; j < k; ++j) {
            const long double term = static_cast<long double>(transposed ? A(j, i) : A(i, j)) * x(j);
            s += term;
            m += std::fabs(term);
        }
        const long double b = beta == 0.0 ? 0.0L : static_cast<long double>(beta) * y0(i);
        value(i) = static_cast<double>(alpha * s + b);
        magnitude(i) = static_cast<double>(std::fabs(alpha) * m + std::fabs(b));
    }
}

} // namespace

// Shapes on every side of the pieces' rules: within the stack size (one
// call), columns cut beside whole rows, rows too long to leave room, a large
// product, a leading dimension beyond the rows, and empty sides; beta 0 over
// a y of NaN, beta and alpha not 1.
TEST(MatrixVectorInPieces, AgreesWithTheProductOnEveryShape)
{
    struct Case { arma::uword m, n, extraRows; double alpha, beta; };
    const Case cases[] = {
        {200, 30, 0, 1.0, 0.0},  {200, 199, 0, 1.0, 0.0}, {150, 500, 3, -1.0, 1.0}, {37, 1000, 0, 2.0, 0.5},
        {236, 300, 0, 1.0, 0.0}, {999, 150, 0, 1.0, 0.0}, {180, 3000, 0, -1.0, 1.0}, {0, 5, 0, 1.0, 0.5},
        {5, 0, 0, 1.0, 0.5},     {1, 1, 0, 1.0, 0.0},
    };
    arma::arma_rng::set_seed(11);
    const double eps = std::numeric_limits<double>::epsilon();
    for (const Case& c : cases) {
        for (const bool transposed : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.m << " x " << c.n << (transposed ? " transposed" : ""));
            const arma::mat stored(c.m + c.extraRows, c.n, arma::fill::randn);
            const arma::mat A = stored.head_rows(c.m);
            const arma::uword xlen = transposed ? c.m : c.n, ylen = transposed ? c.n : c.m;
            const arma::vec x(xlen, arma::fill::randn);
            arma::vec y0(ylen, arma::fill::randn);
            if (c.beta == 0.0)
                y0.fill(std::numeric_limits<double>::quiet_NaN());
            arma::vec y = y0;
            VLT::detail::gemvInPieces(transposed, c.m, c.n, stored.memptr(), stored.n_rows, x.memptr(), c.beta,
                                      y.memptr(), c.alpha);
            arma::vec value, magnitude;
            reference(transposed, A, x, c.alpha, c.beta, y0, value, magnitude);
            const double k = static_cast<double>(transposed ? c.m : c.n) + 2.0;
            for (arma::uword i = 0; i < ylen; ++i)
                ASSERT_LE(std::fabs(y(i) - value(i)), k * eps * magnitude(i)) << "element " << i;
        }
    }
}

// The helpers size their result and take the matrix as stored.
TEST(MatrixVectorInPieces, TimesAndTransposedTimes)
{
    const arma::mat A = {{1, 2, 3}, {4, 5, 6}};
    const arma::vec x3 = {1, 0, -1}, x2 = {1, -1};
    const arma::vec Ax = VLT::detail::times(A, x3), Atx = VLT::detail::transposedTimes(A, x2);
    ASSERT_EQ(Ax.n_elem, 2u);
    ASSERT_EQ(Atx.n_elem, 3u);
    EXPECT_EQ(Ax(0), -2.0);
    EXPECT_EQ(Ax(1), -2.0);
    EXPECT_EQ(Atx(0), -3.0);
    EXPECT_EQ(Atx(1), -3.0);
    EXPECT_EQ(Atx(2), -3.0);
}
