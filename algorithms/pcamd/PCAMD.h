#pragma once
// PCA-MD class model: every sample goes to the class at the smallest
// Mahalanobis-type distance in the score space of a PCA, cross-validated
// over the number of components.

#include "PCAMDModel.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace PCAMD {

// Class model on given scores (n x a) and one label per row. The record is
// reset first and written only on success.
// 0; -1 for no rows, no columns, a label count other than n, a class scatter
// matrix over two or more columns that cannot be inverted, or a sample that
// no class can take (all distances undefined, as with non-finite scores).
VELTRANEDLL_EXPORT Result pcamd(const arma::Mat<double>& scores, const arma::Col<int>& classLabels,
                                PCAMD_Scores_NoCV& out);

// PCA with a = min(maxPC, n - 1, p - 1, smallest class size - 2) components,
// the class models on 1..a score columns, and the assignment of every sample
// by the model of the fold that left it out (folds: the distinct values of
// cvIndex). cvType, folds and start are only stored. Folds run in parallel
// under the thread cap; pause and stop are honoured at fold boundaries.
// The record is reset first and written only on success.
// 0; -2 inputs do not fit (see the checks); -3 stopped; -4 memory ran out in
// a fold; -1 any other failure (a fold's PCA or class model, the final model).
VELTRANEDLL_EXPORT Result pcamd(const arma::Mat<double>& X, const arma::Col<int>& classLabels,
                                const arma::Row<double>& weights, PCAMD_Model& model, CV_Type cvType, int folds,
                                int start, const arma::Col<unsigned int>& cvIndex, PCA::PCA_Algorithm algorithm,
                                int maxPC, bool bTEqualXP, CDataPretreat::CenterMethod center,
                                CDataPretreat::ScaleMethod scale, const VLT_VeltraneDLL_Control_Data& control,
                                ProgressCallback callback, void* user);

// Not available: empties the record and returns -1 whatever the arguments.
VELTRANEDLL_EXPORT Result pcamd(const arma::Mat<double>& X, const arma::Col<int>& classLabels,
                                const arma::Row<double>& weights, PCAMD_NoCV& result, PCA::PCA_Algorithm algorithm,
                                int maxPC, bool bTEqualXP, CDataPretreat::CenterMethod center,
                                CDataPretreat::ScaleMethod scale);

// Applies a class model to scores (m x a, a the model's width) with known
// labels: writes only mNewScores, vNewClassLable, vCalculatedClassLable
// (m x a), mDistanceToEveryClass (m x aK) and error (a x 1).
// 0; -1 (nothing written) for sizes that do not fit, a class model whose
// parts disagree, or a sample no class can take.
VELTRANEDLL_EXPORT Result pcamd4new(const arma::Mat<double>& scores, const arma::Col<int>& classLabels,
                                    const PCAMD_Scores_NoCV& classModel, PCAMD_Validation& out);

// Raw new samples with known labels against the model with nPC components.
// 0; -1 (nothing written) for no rows, a label count other than m, nPC
// outside 1..a, or a sample no class can take; -2 for fewer than 2
// variables, nPC above MaxPC, p not the model's, or no class model of
// width nPC (a damaged model).
VELTRANEDLL_EXPORT Result pcamd4new(const arma::Mat<double>& X, const arma::Col<int>& classLabels, int nPC,
                                    const PCAMD_Model& model, PCAMD_Validation& out);

// As above without labels.
VELTRANEDLL_EXPORT Result pcamd4new(const arma::Mat<double>& X, int nPC, const PCAMD_Model& model,
                                    PCAMD_Prediction& out);

} // namespace PCAMD
} // namespace VLT
