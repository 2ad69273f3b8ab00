#pragma once
// Margin influence analysis for SVC and SVR: many SVMs on small random
// variable subsets each give one statistic (the margin of the decision
// function, or a cross-validated score); a Wilcoxon rank-sum test compares,
// per variable, the statistics of the sub-models holding it with those of the
// others.

#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>
#include <libsvm/svm.h>

namespace VLT {
namespace CVariableSelection {

// N sub-models, p variables. margin is written only in margin mode (OBJ
// false), AUC / RMSE only in cross-validated mode.
struct VarSel_MIA_4_SVC
{
    int CentMethod = 0;                 // VLT::CDataPretreat::CenterMethod of X
    int ScaleMethod = 0;                // VLT::CDataPretreat::ScaleMethod of X
    bool OBJ = false;                   // false: margin, true: cross-validated accuracy
    double C = 0.0;                     // cost of the SVM parameters
    double alpha = 0.0;                 // significance threshold
    int Q = 0;                          // variables per sub-model
    int N = 0;                          // sub-models
    int K = 0;                          // folds, at most n
    arma::Col<unsigned int> T;          // counts given, capped to the significant count, unique
    arma::Mat<unsigned char> modelVar;  // N x p  1 where the variable belongs to the sub-model
    arma::Col<double> DMEAN;            // p  mean statistic with the variable minus without it
    arma::Col<double> pvalue;           // p  direction-adjusted rank-sum p-value in [0, 2]
    arma::Col<unsigned int> VarOrder;   // p  1-based variables by ascending p-value
    arma::Col<double> margin;           // N  1 / |w| of each sub-model
    arma::Col<double> AUC;              // N  cross-validated accuracy (percent)
    arma::Col<double> cv;               // |T| zeros
    arma::Col<double> Copt;             // |T| zeros
};

struct VarSel_MIA_4_SVR
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    bool OBJ = false;                   // false: margin, true: RMSECV
    double C = 0.0;
    double alpha = 0.0;
    int Q = 0;
    int N = 0;
    int K = 0;
    arma::Col<unsigned int> T;
    arma::Mat<unsigned char> modelVar;
    arma::Col<double> DMEAN;
    arma::Col<double> pvalue;           // small: the variable lowers the statistic
    arma::Col<unsigned int> VarOrder;
    arma::Col<double> margin;
    arma::Col<double> RMSE;             // N  RMSECV
    arma::Col<double> cv;               // not written
    arma::Col<double> Copt;             // not written
};

// X (n x p) is weighted, centred and scaled once; SVC uses the labels Y as
// given, SVR the weighted, mean-centred response. Each sub-model draws Q
// variables without replacement, favouring those fewer sub-models hold so
// far. Margin mode trains one SVM per sub-model (svmtrain) and takes
// 1 / |w|, w = sum of sv_coef[0][i] SV_i; cross-validated mode runs svcCV
// (accuracy in percent) or svrCV (RMSECV) with K = min(nFold, n) folds from
// cvIndex. Sub-models run in parallel under the thread cap, each worker with
// its own generator seeded from the library's seed source. A sub-model whose
// training or cross-validation fails with a result code or a standard error
// is left out of the rank-sum tests. Per variable: p-value of the two-sided
// rank-sum test of the statistics with against without it (2 - p when the
// difference of the means points the wrong way: SVC below 0, SVR above 0);
// 2.0 and DMEAN -1000000 when either group is empty; NaN or infinite p-values
// become 2.0. T is capped to the number of p-values below alpha and made
// unique; bMTC is not used. Progress "MIA4SVC" / "MIA4SVR", one step per
// sub-model, with pause and stop.
// 0; -2 with every vector and matrix emptied for n = 0, p < 2, Y not n x 1,
// weight rows of the wrong length, Q < 2 or Q > p, nRunTimes < 1, nFold < 1,
// alpha outside (0, 2) or parameters libsvm refuses; -3 stopped; -4 out of
// memory; -1 any other failure of a sub-model. The record changes only on
// success, apart from the emptied case.
VELTRANEDLL_EXPORT Result mia4svc(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                  const svm_parameter& param, int nVarNumEachTime, int nRunTimes,
                                  arma::Col<unsigned int> T, bool nMargin_or_ACC, bool bMTC, double alpha,
                                  VarSel_MIA_4_SVC& mia, int nFold, CV_Type cvType, CV_Y_Order cvYOrder,
                                  int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                  CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                                  const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                  void* user);

VELTRANEDLL_EXPORT Result mia4svr(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights,
                                  const arma::rowvec& yWeights, const svm_parameter& param, int nVarNumEachTime,
                                  int nRunTimes, arma::Col<unsigned int> T, bool nMargin_or_ACC, bool bMTC,
                                  double alpha, VarSel_MIA_4_SVR& mia, int nFold, CV_Type cvType,
                                  CV_Y_Order cvYOrder, int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                  CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                                  const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
                                  void* user);

} // namespace CVariableSelection
} // namespace VLT
