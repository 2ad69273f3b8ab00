#pragma once
// Application of a cross-validated PLS-DA model to new samples.

#include "PLSDARecords.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {

// Projects new samples X (n x p, as measured) onto the model and gives their
// discriminant values (the predicted class code) and fit to the model for
// 0..k components. No class decision is made. The record is reset first.
// 0; -2 when X or k do not fit the model (or the model holds fewer than k
// components); -1 when a score scale of the model is zero where its
// component has scores (one past the end of X adds nothing).
VELTRANEDLL_EXPORT Result plslda4new(const arma::mat& X, const PLS1_LDA& model, int k,
                                     PLS1_LDA_Prediction& prediction);

// As above for samples whose class codes Y (n x 1) are known, with 1..k
// components: y residuals, Q2Y and the classification of the new samples.
// A sample is called positive when its discriminant value lies above the
// midpoint of the model's own class codes (yreal), so a set holding only one
// class is judged on the model's scale.
VELTRANEDLL_EXPORT Result plslda4new(const arma::mat& X, const arma::mat& Y, const PLS1_LDA& model, int k,
                                     PLS1_LDA_Validation& validation);

} // namespace PLS1
} // namespace VLT
