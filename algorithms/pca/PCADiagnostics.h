#pragma once
// Diagnostics shared by the PCA fits and the projection of new samples:
// Hotelling T2 with its limits and ellipse, leverage, residual statistics per
// component count, distance to the model and explained variance. Internal to
// the library; the principal component regression reuses them.

#include "pretreat/CenterScale.h"

#include "core/Progress.h"

#include <armadillo>

#include <functional>

namespace VLT {
namespace PCA {
namespace detail {

// What T2 and leverage of a model of n samples of p variables are formed with.
struct HotellingFactors
{
    // The samples' degrees of freedom, n - 1 for mean centring and n
    // otherwise: with s the norms of the score columns, df (t / s)^2 is
    // t^2 / var(t), Hotelling's T2, whatever the shape of the data. The
    // limits and the ellipse take the same df.
    double df;
    // The leverage, sum (t / s)^2 + 1/n, is formed through min(n, p) (less
    // one for mean centring) and back, as the leverages models hold were
    // formed, so that they stay the same to the bit.
    double leverageFactor;
    double h0;   // 1/n in single precision, as stored models have it
};
HotellingFactors hotellingFactors(arma::uword n, arma::uword p, CDataPretreat::CenterMethod center);

// Samples of X (the rows given, or all where rows is null) pretreated as a
// model pretreats them, in U, and their scores U P in O. In blocks of whole
// multiples of 16 rows, each gathered, pretreated and multiplied on its own
// with a check point before it: the same numbers as one product. False once
// check said stop (U and O then incomplete).
bool pretreatedScores(const arma::mat& X, const arma::uvec* rows, const arma::rowvec& weights,
                      const arma::rowvec& cent, const arma::rowvec& scale, const arma::mat& P, arma::mat& U,
                      arma::mat& O, const CheckPoint& check);

// The sign a component takes, whatever sign its solver gave it (eigenvector
// solvers leave it to the BLAS kernel and the thread count): +1 or -1, so
// that its loading's entries sum to a positive number, or, where that sum
// (given) is within the rounding of a sum of the entries of a unit vector,
// so that the loading's entry of largest magnitude (the first of equal
// ones) is positive. A zero loading keeps its sign.
double componentSign(double loadingSum, arma::uword variables, const std::function<arma::vec()>& loading);

// Every column of P (p x A) and of T (n x A, or empty) by its component's sign.
void orientComponents(arma::mat& P, arma::mat& T);

// T2 and leverage of the scores T for 1..k components (columns), from the
// cumulative sums of (t / s)^2. Throws std::runtime_error when one of the
// first k singular values is not 0 while its scores are not all 0 (a
// component past the rank, zero throughout, adds nothing).
struct HotellingT2Leverage
{
    arma::mat t2, leverage;
};
HotellingT2Leverage hotellingT2(const arma::mat& T, const arma::vec& s, arma::uword k, const HotellingFactors& f);

// 6 x A limits of T2 for 1..A components of a model of n samples, at the
// levels 0.999 0.995 0.99 0.95 0.9 0.75; not-a-number where n <= a leaves
// the F distribution without degrees of freedom.
arma::mat t2Limits(arma::uword A, arma::uword n, double df);

// 6 x A semi-axes of the two-component confidence ellipse along each
// component, sqrt(limit s^2 / df) from the limits for two components: for
// mean-centred scores sqrt(limit var(t)).
arma::mat t2Ellipse(const arma::mat& limits, const arma::vec& s, arma::uword n, double df);

// Residual sums of squares of E_i = Xp - S_i P_i' for i = 0 .. steps - 1,
// where S = Xp P (S_i, P_i: first i columns). The residual matrices are made
// one at a time in a single working copy and kept only when keep is set.
struct ResidualSums
{
    arma::mat variable;            // steps x p  column sums of squares
    arma::mat sample;              // rows x steps  row sums of squares
    arma::field<arma::mat> kept;   // steps of rows x p when kept
};
// check (may be empty) is called before every block of rows; once it says
// stop the sums are incomplete.
void residualSums(const arma::mat& E, const arma::mat& S, const arma::mat& P, arma::uword steps, bool keep,
                  ResidualSums& out, const CheckPoint& check = CheckPoint());

// 100 (first - entry) / first along the component axis (dim 0: rows, 1:
// columns); with zeroFirst the first entry is set to 0 outright. Along rows,
// the columns that rounding marks (VLT::detail::roundingColumns: what
// centring left of a constant) have no share, as columns of zeros.
arma::mat explainedPercent(const arma::mat& residuals, int dim, bool zeroFirst,
                           const arma::urowvec& rounding = arma::urowvec());

// Square root of the per-sample residual variances, each column scaled to
// unit length.
arma::mat distanceToModel(const arma::mat& sampleResiduals);

// Residual tables of one set of samples, from their per-sample (rows x
// steps) and per-variable (steps x p) mean squares.
struct ResidualTables
{
    arma::mat total, variable, sample, dmodx, q;
    arma::mat explainedTotal, explainedVariable, explainedSample;
};
ResidualTables residualTables(const arma::mat& variable, const arma::mat& sample, bool zeroFirst,
                              const arma::urowvec& rounding = arma::urowvec());

} // namespace detail
} // namespace PCA
} // namespace VLT
