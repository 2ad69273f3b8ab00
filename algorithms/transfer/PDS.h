#pragma once
// Piecewise direct standardisation: every master variable is regressed, by
// principal component regression, on a window of neighbouring slave variables
// of the same samples. The coefficients map any slave spectrum to a
// master-like one.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace PDS {

struct PDSData
{
    arma::Mat<double> pFM;                // (2h + 1) x p, column j from row 0 down
    arma::Col<double> pFabcV;             // p additive background terms
    arma::Col<unsigned int> pLocalRankV;  // p local ranks
    // Settings kept with a stored transfer; the build does not read them.
    int nwind = 11;
    double dTol = 1e-6;
    int nMaxpc = 3;
    bool bAbc = true;
};

struct Settings
{
    int window = 1;      // h = window / 2; the full width is 2h + 1
    int maxPC = 1;       // cap of a local rank
    double tol = 1e-3;   // components with (s_i / s_0)^2 above it count
    bool background = true;
};

// Fills pFM, pFabcV and pLocalRankV of out from master and slave (both n x p).
// BadInput when the shapes differ or are empty; Failed when a window's
// singular value decomposition fails. out is left as it was on a failure.
VELTRANEDLL_EXPORT Result build(const arma::Mat<double>& master, const arma::Mat<double>& slave,
                                const Settings& settings, PDSData& out);

// Slave data (n' x p) in the master space: column j is the slave window around
// j times the leading coefficients of column j of pFM, plus pFabcV(j). Data of
// another width than pFM raises the library's bounds or size error.
VELTRANEDLL_EXPORT arma::Mat<double> map(const PDSData& transfer, const arma::Mat<double>& slave);

} // namespace PDS
} // namespace VLT
