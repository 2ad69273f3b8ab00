// The calibration error of PCR, in the fit and in the moving-window scan:
// a least-squares fit on more components cannot fit worse, nor worse than
// the mean, up to the largest count the data accept.
#include "pca/PCA_NIPALS.h"
#include "pcr/PCRFit.h"
#include "pcr/PCRMovingWindow.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

namespace CP = VLT::CDataPretreat;
using VLT::PCR1::PCR_Algorithm;

constexpr double Eps = std::numeric_limits<double>::epsilon();

struct Table
{
    std::string name;
    arma::mat X;
    arma::vec y;
    arma::uword largest;   // the most components the data accept
};

// Columns 0..40 of randn(1500, 120) and y = randn: no gap anywhere in the
// spectrum, every count accepted.
Table tallRandom()
{
    arma::arma_rng::set_seed(9001);
    const arma::mat R = arma::randn(1500, 120);
    Table t{"tall random", R.cols(0, 40), arma::randn(1500), 40};
    return t;
}

Table rankTwelve()
{
    arma::arma_rng::set_seed(12);
    const arma::mat X = arma::randn(200, 12) * arma::randn(12, 40);
    Table t{"rank 12", X, arma::randn(200), 12};
    return t;
}

// 60 x 400: past about 40 components NIPALS stops at its iteration cap.
Table wideRandom()
{
    arma::arma_rng::set_seed(13);
    const arma::mat X = arma::randn(60, 400);
    Table t{"wide random", X, arma::randn(60), 59};
    return t;
}

double rms(const arma::vec& v) { return std::sqrt(arma::mean(arma::square(v))); }

arma::mat pretreated(const arma::mat& X, bool autoscale)
{
    arma::mat U = X.each_row() - arma::mean(X, 0);
    if (autoscale)
        U.each_row() /= arma::stddev(X, 0, 0);
    return U;
}

// What a fit error with a components may differ from its least-squares value
// by, for a = 1 .. A (element a - 1). The decomposition holds the pretreated
// X to a backward error of (n + p) eps lambda_1, which turns the span of a
// components by that over the gap lambda_a - lambda_a+1 (eigenvalues of the
// test's own decomposition); the fit moves by as much of |y|. And a fit with
// a components takes the first a of the y loadings of all A: where the
// scores are not orthogonal (a NIPALS component cut off at its cap) that fit
// misses the least-squares one by at most omega sum_k s_k |q_k| / sqrt(n),
// omega the largest cosine between two score columns.
arma::vec slack(const arma::mat& U, const arma::mat& T, const arma::vec& s, const arma::vec& q, double yScale)
{
    const arma::uword n = U.n_rows, p = U.n_cols, A = T.n_cols;
    const arma::vec lambda = arma::square(arma::svd(U));
    arma::mat cosines = arma::normalise(T).t() * arma::normalise(T);
    cosines.diag().zeros();
    const double omega = arma::abs(cosines).max();
    const double drift = omega * arma::accu(s % arma::abs(q)) / std::sqrt(double(n));
    arma::vec out(A);
    for (arma::uword a = 1; a <= A; ++a) {
        const double next = a < lambda.n_elem ? lambda(a) : 0.0;
        out(a - 1) = 8.0 * double(n + p) * Eps * lambda(0) / (lambda(a - 1) - next) * yScale + drift;
    }
    return out;
}

// err(a - 1) with a components, slack as above: never above the error with
// a - 1 components nor above the error of the mean.
void expectNonIncreasing(const arma::vec& err, const arma::vec& tol, double ofMean, const std::string& what)
{
    for (arma::uword a = 1; a <= err.n_elem; ++a) {
        const double before = a == 1 ? ofMean : err(a - 2);
        const double beforeTol = a == 1 ? 0.0 : tol(a - 2);
        EXPECT_LE(err(a - 1), before + tol(a - 1) + beforeTol) << what << ", " << a << " components";
        EXPECT_LE(err(a - 1), ofMean + tol(a - 1)) << what << ", " << a << " components";
    }
}

} // namespace

TEST(PCRCalibrationError, NeverRisesWithComponentsNorAboveTheMean)
{
    for (const Table& t : {tallRandom(), rankTwelve(), wideRandom()})
        for (const PCR_Algorithm algorithm : {VLT::PCR1::PCR_SVD, VLT::PCR1::PCR_NIPALS})
            for (const bool autoscale : {false, true}) {
                const std::string what = t.name + (algorithm == VLT::PCR1::PCR_SVD ? ", SVD" : ", NIPALS")
                                         + (autoscale ? ", autoscaled" : ", centred");
                const CP::ScaleMethod scale = autoscale ? CP::Scale_Std : CP::Scale_None;
                const arma::rowvec w = arma::ones<arma::rowvec>(t.X.n_cols);
                const int largest = static_cast<int>(t.largest);
                VLT::PCR1::PCR1_NoCV m;
                ASSERT_EQ(VLT::PCR1::pcr(t.X, arma::mat(t.y), w, arma::rowvec{1.0}, m, largest, CP::Center_Mean, scale,
                                         algorithm),
                          VLT::Success)
                    << what;
                if (t.largest < std::min(t.X.n_rows, t.X.n_cols) - 1) {
                    // Past the rank a component carries nothing: the coefficients stay.
                    VLT::PCR1::PCR1_NoCV past;
                    ASSERT_EQ(VLT::PCR1::pcr(t.X, arma::mat(t.y), w, arma::rowvec{1.0}, past, largest + 1,
                                             CP::Center_Mean, scale, algorithm),
                              VLT::Success)
                        << what;
                    EXPECT_TRUE(arma::all(past.regcoef_original_all.row(t.largest)
                                          == past.regcoef_original_all.row(t.largest - 1)))
                        << what;
                }
                ASSERT_EQ(m.RMSE_Calibration.n_elem, t.largest) << what;
                const double ofMean = rms(t.y - arma::mean(t.y));
                const arma::vec tol =
                    slack(pretreated(t.X, autoscale), m.xScores, m.vEigVal, m.yLoadings, rms(t.y));
                expectNonIncreasing(arma::vec(m.RMSE_Calibration), tol, ofMean, what);
            }
}

// Every window's fit errors over the component counts. The scan decomposes
// each window by NIPALS; the slack takes that window's own decomposition.
TEST(PCRCalibrationError, MovingWindowRowsNeverRiseNorExceedTheMean)
{
    struct Case
    {
        Table t;
        int maxPC, window;
    };
    Table shortTall = tallRandom();
    shortTall.X = shortTall.X.rows(0, 299);
    shortTall.y = shortTall.y.head(300);
    shortTall.name = "tall random, 300 rows";
    const Case cases[] = {{shortTall, 20, 21}, {rankTwelve(), 10, 11}, {rankTwelve(), 12, 21}};
    for (const Case& c : cases) {
        const std::string what = c.t.name + ", window " + std::to_string(c.window);
        arma::mat rmsef;
        arma::Col<unsigned int> positions;
        ASSERT_EQ(VLT::PCR1::mwpcr(c.t.X, arma::mat(c.t.y), c.maxPC, c.window, rmsef, positions, CP::Center_Mean,
                                   CP::Scale_None, VLT::PCR1::PCR_SVD),
                  VLT::Success)
            << what;
        const arma::mat U = pretreated(c.t.X, false);
        const arma::vec yc = c.t.y - arma::mean(c.t.y);
        const double ofMean = rms(yc);
        const arma::uword half = static_cast<arma::uword>(c.window - 1) / 2;
        for (arma::uword j = half; j + half < U.n_cols; ++j) {
            const arma::mat W = U.cols(j - half, j + half);
            arma::vec s;
            arma::mat T, P;
            ASSERT_EQ(VLT::PCA_NIPALS::Apply(W, s, T, P, static_cast<int>(rmsef.n_cols), 100, 1e-12), VLT::Success);
            const arma::vec q = arma::solve(T.t() * T, T.t() * yc);
            expectNonIncreasing(rmsef.row(j).t(), slack(W, T, s, q, rms(c.t.y)), ofMean,
                                what + ", centre " + std::to_string(j));
        }
    }
}
