#pragma once
// A slope/bias transferred model applied to new slave samples: the model's
// ordinary prediction or validation, with every predicted response corrected
// to slope * prediction + bias by the pair of its component count (and
// response, for PLS2; by response alone for MLR).
//
// The validation forms take the statistics that depend on the predictions
// (response residuals, errors, RMSE, Q2Y and the figures of merit) from the
// corrected values; the explained response variances stay those of the
// uncorrected prediction.
//
// nPC is the model's component count (orthogonal components for OPLS). The
// record is reset first and written only on success. BadInput (-2) when the
// ordinary prediction refuses the inputs or the pairs do not cover every
// component count (and response); otherwise the ordinary prediction's code.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "mlr/MLR.h"
#include "opls/OPLSRecords.h"
#include "pcr/PCRRecords.h"
#include "pls/PLS1NewSamples.h"
#include "pls2/PLS2Records.h"
#include "transfer/SlopeBias.h"

#include <armadillo>

namespace VLT {
namespace SlopeBias {

// One pair per component count 1 .. nPC.
VELTRANEDLL_EXPORT Result predictSB_PLS(const arma::mat& X, const VLT::PLS1::PLS1_Model& model, int nPC,
                                        VLT::PLS1::PLS1_Prediction& out, const SBList& pairs);
VELTRANEDLL_EXPORT Result predictSB_PCR(const arma::mat& X, const VLT::PCR1::PCR1_Model& model, int nPC,
                                        VLT::PCR1::PCR1_Prediction& out, const SBList& pairs);
// One inner list per component count, a pair per response in each.
VELTRANEDLL_EXPORT Result predictSB_PLS2(const arma::mat& X, const VLT::PLS2::PLS2_Model& model, int nPC,
                                         VLT::PLS2::PLS2_Prediction& out, const SBTable& pairs);
// One pair per orthogonal component count 0 .. nPC.
VELTRANEDLL_EXPORT Result predictSB_OPLS(const arma::mat& X, const VLT::PLS1::OPLS1_Model& model, int nPC,
                                         VLT::PLS1::OPLS1_Prediction& out, const SBList& pairs);
// One pair per response; pairs beyond the responses are not read.
VELTRANEDLL_EXPORT Result predictSB_MLR(const arma::mat& X, const VLT::MLR::MLR_Model& model,
                                        VLT::MLR::MLR_Prediction& out, const SBList& pairs);

VELTRANEDLL_EXPORT Result validateSB_PLS(const arma::mat& X, const arma::mat& Y, const VLT::PLS1::PLS1_Model& model,
                                         int nPC, VLT::PLS1::PLS1_Validation& out, const SBList& pairs);
VELTRANEDLL_EXPORT Result validateSB_PCR(const arma::mat& X, const arma::mat& Y, const VLT::PCR1::PCR1_Model& model,
                                         int nPC, VLT::PCR1::PCR1_Validation& out, const SBList& pairs);
VELTRANEDLL_EXPORT Result validateSB_PLS2(const arma::mat& X, const arma::mat& Y,
                                          const VLT::PLS2::PLS2_Model& model, int nPC,
                                          VLT::PLS2::PLS2_Validation& out, const SBTable& pairs);
VELTRANEDLL_EXPORT Result validateSB_OPLS(const arma::mat& X, const arma::mat& Y,
                                          const VLT::PLS1::OPLS1_Model& model, int nPC,
                                          VLT::PLS1::OPLS1_Validation& out, const SBList& pairs);
VELTRANEDLL_EXPORT Result validateSB_MLR(const arma::mat& X, const arma::mat& Y, const VLT::MLR::MLR_Model& model,
                                         VLT::MLR::MLR_Validation& out, const SBList& pairs);

} // namespace SlopeBias
} // namespace VLT
