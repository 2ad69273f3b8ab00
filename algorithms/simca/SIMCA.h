#pragma once
// SIMCA class statistics: for every class model (one PCA model per class) the
// pooled residual variance of its calibration samples, the critical F values
// at six significance levels and the largest residual variance of a member.

#include "SIMCATypes.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

#include <string>
#include <vector>

namespace VLT {
namespace SIMCA {

// Significance levels of the rows of mCriticalF and mSMax.
constexpr double SignificanceLevels[6] = {0.001, 0.005, 0.01, 0.05, 0.1, 0.25};

// c class models, p variables, n samples passed in.
struct SIMCA_Model
{
    std::vector<void*> vSubModel;                  // not written by simca
    std::vector<SIMCA_SubModelType> vSubModelType; // not written by simca
    std::vector<std::string> vSubModelName;
    arma::Row<double> vS0;           // 1 x c  pooled residual variance s0^2
    arma::Mat<double> mSMax;         // 6 x c  s0^2 times the critical F value
    arma::Mat<double> mSampleByClass;  // n x c, zero
    arma::Cube<double> cClassCube1;    // c x p x c, zero
    arma::Cube<double> cClassCube2;    // c x p x c, zero
    arma::Cube<double> cClassCube3;    // c x p x c, zero
    arma::Mat<double> mClassByVariable; // c x p, zero
    arma::Mat<double> mClassByClass;    // c x c, zero
    arma::Row<double> vClassRow;        // 1 x c, zero
    arma::Mat<double> mCriticalF;    // 6 x c  F quantile at 1 - level, (p - A, n_j - A - 1)
};

// subModels[j] points at the record of class model j, of kind subModelTypes[j]
// (kind 0: a PCA::PCA_Model built with its calibration residuals); PCs[j]
// components of it are used. Kinds other than 0 are accepted and leave their
// columns zero. control, callback and user are accepted for a uniform call
// and not used: the computation is short.
// 0; -2 with model emptied when X has no row or fewer than 2 columns, the
// vectors differ in length, a pointer is null, or a kind-0 model does not fit
// (other variable count, PCs[j] outside 1..MaxPC, no residuals for PCs[j]
// components, or fewer than one degree of freedom left: p - A or n_j - A - 1).
VELTRANEDLL_EXPORT Result simca(const arma::Mat<double>& X, SIMCA_Model& model, std::vector<void*> subModels,
                                std::vector<SIMCA_SubModelType> subModelTypes,
                                std::vector<std::string> subModelNames, std::vector<int> PCs,
                                const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user);

} // namespace SIMCA
} // namespace VLT
