#pragma once
// Random frog: a random walk over variable subsets ranked by PLS. Every
// iteration proposes a subset of a randomly drawn size, made from the current
// one by dropping its weakest variables or adding the strongest of some
// random outsiders, and moves to it with a probability set by the
// cross-validated errors of both. A variable's selection probability is the
// share of iterations after which it belonged to the current subset.

#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pls/PLSTypes.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace CVariableSelection {

// N iterations, p variables.
struct VarSel_random_frog
{
    int CentMethod = 0;                 // VLT::CDataPretreat::CenterMethod of the run
    int ScaleMethod = 0;                // VLT::CDataPretreat::ScaleMethod of the run
    int Q = 0;                          // starting subset size, max(nInitVarNum, 2)
    int N = 0;                          // iterations
    arma::Col<unsigned int> Vrank;      // p  1-based variables by decreasing probability
    arma::Col<double> probability;      // p  share of iterations holding each variable
    arma::Col<unsigned int> nVar;       // 1  candidate size drawn in the last iteration
    arma::SpMat<unsigned int> model;    // N x p  1 where the variable was kept after iteration i
    arma::Col<double> RMSEP;            // N  cross-validated error of the subset kept
};

// X (n x p) is weighted, centred and scaled once, y weighted and mean-centred.
// The variables of a subset are ranked by |coefficient| of a NIPALS fit
// (regcoef_sr 0) or by the selectivity ratios of a PLS fit (1), both with
// nMaxPC components. Each iteration cross-validates the current subset and
// the candidate with plscv (nFold, cvType, cvYOrder, nStartIndex, cvIndex,
// algorithm) and takes the smallest RMSECV of each; a subset that stays keeps
// its ranking and error (re-evaluated only with a random sample order,
// whose folds change every time). Draws come from a
// generator seeded by the library's seed source. Progress "Random-Frog-PLS",
// one step per iteration, with pause and stop, when callback and user are set.
// 0; -2 with the record reset when the sizes or weight rows do not fit, p < 3,
// nMaxPC, nRunTimes or nInitVarNum below 1, nInitVarNum > p, regcoef_sr not
// 0 or 1, or a cross-validation refuses the folds; -3 stopped (record kept);
// -1 a fit or cross-validation failed; -4 out of memory.
VELTRANEDLL_EXPORT Result randomfrog_pls(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                         const arma::rowvec& yWeights, VarSel_random_frog& frog, int nMaxPC,
                                         int nRunTimes, int nInitVarNum, int regcoef_sr, int nFold, CV_Type cvType,
                                         CV_Y_Order cvYOrder, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                         CDataPretreat::CenterMethod centerMethod,
                                         CDataPretreat::ScaleMethod scaleMethod, PLS1::PLS_Algorithm algorithm,
                                         const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                         void* user);

// The same on a class-coded response, progress "Random-Frog-PLSDA"; reserved
// is not used.
VELTRANEDLL_EXPORT Result randomfrog_plsda(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                           const arma::rowvec& yWeights, int reserved, VarSel_random_frog& frog,
                                           int nMaxPC, int nRunTimes, int nInitVarNum, int regcoef_sr, int nFold,
                                           CV_Type cvType, CV_Y_Order cvYOrder, int nStartIndex,
                                           const arma::Col<unsigned int>& cvIndex,
                                           CDataPretreat::CenterMethod centerMethod,
                                           CDataPretreat::ScaleMethod scaleMethod, PLS1::PLS_Algorithm algorithm,
                                           const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                           void* user);

} // namespace CVariableSelection
} // namespace VLT
