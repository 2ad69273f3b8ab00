#pragma once
// Slope/bias correction of a model's predictions on a second (slave)
// instrument: per response and component count one pair, and a corrected
// prediction is slope * prediction + bias. The pairs are fitted by orthogonal
// regression of the target (master predictions, or reference values) on the
// slave predictions.
//
// The kernels append to the list they are given and never clear it; one that
// fails part-way keeps what it appended. BadInput (-2) for inputs of sizes
// that do not fit, Failed (-1) when MLR predictions come out of different
// shapes. Size errors inside the arithmetic propagate as the matrix
// library's exceptions.

#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "mlr/MLR.h"
#include "opls/OPLSRecords.h"
#include "pcr/PCRRecords.h"
#include "pls/PLS1Model.h"
#include "pls2/PLS2Records.h"

#include <armadillo>

#include <vector>

namespace VLT {
namespace SlopeBias {

struct SBData
{
    double slope = 1.0;
    double bias = 0.0;
};

using SBList = std::vector<SBData>;
using SBTable = std::vector<SBList>;  // [component count - 1][response]

// The total least squares line a = slope * b + bias. Vectors of different
// lengths give BadInput and leave out unchanged; a constant b gives a
// non-finite slope.
VELTRANEDLL_EXPORT Result fitSlopeBias(const arma::vec& a, const arma::vec& b, SBData& out);

// X * b(0 .. n-1) + b(n), n the column count of X.
VELTRANEDLL_EXPORT arma::vec predictWithInterceptLast(const arma::mat& x, const arma::vec& b);
// ((X o weights) - centre) / scale, each a row repeated over the samples.
VELTRANEDLL_EXPORT arma::mat applyModelPretreatment(const arma::mat& x, const arma::mat& weights,
                                                    const arma::mat& centre, const arma::mat& scale);
// Predictions of an MLR model, one column per response; empty when X has no
// row, a single column or another width than the model.
VELTRANEDLL_EXPORT arma::mat predictMLR(const arma::mat& x, const VLT::MLR::MLR_Model& model);
// Predictions of an OPLS model with 0 .. orthogonal components, one slice each.
VELTRANEDLL_EXPORT arma::cube predictOPLS(const arma::mat& x, const VLT::PLS1::OPLS1_Model& model, int orthogonal);

VELTRANEDLL_EXPORT Result fitSB_PLS_MasterSlave(SBList& out, const VLT::PLS1::PLS1_Model& model,
                                                const arma::mat& master, const arma::mat& slave);
VELTRANEDLL_EXPORT Result fitSB_PLS_SlaveY(SBList& out, const VLT::PLS1::PLS1_Model& model, const arma::vec& y,
                                           const arma::mat& slave);
VELTRANEDLL_EXPORT Result fitSB_PCR_MasterSlave(SBList& out, VLT::PCR1::PCR1_Model model, const arma::mat& master,
                                                const arma::mat& slave);
VELTRANEDLL_EXPORT Result fitSB_PCR_SlaveY(SBList& out, VLT::PCR1::PCR1_Model model, const arma::vec& y,
                                           const arma::mat& slave);
VELTRANEDLL_EXPORT Result fitSB_PLS2_MasterSlave(SBTable& out, const VLT::PLS2::PLS2_Model& model,
                                                 const arma::mat& master, const arma::mat& slave);
VELTRANEDLL_EXPORT Result fitSB_PLS2_SlaveY(SBTable& out, const VLT::PLS2::PLS2_Model& model, const arma::mat& y,
                                            const arma::mat& slave);
// Master/slave with MaxPC below 1 gives BadInput: no slave prediction exists.
VELTRANEDLL_EXPORT Result fitSB_OPLS_MasterSlave(SBList& out, const VLT::PLS1::OPLS1_Model& model,
                                                 const arma::mat& master, const arma::mat& slave);
VELTRANEDLL_EXPORT Result fitSB_OPLS_SlaveY(SBList& out, const VLT::PLS1::OPLS1_Model& model, const arma::vec& y,
                                            const arma::mat& slave);
VELTRANEDLL_EXPORT Result fitSB_MLR_MasterSlave(SBList& out, VLT::MLR::MLR_Model model, const arma::mat& master,
                                                const arma::mat& slave);
VELTRANEDLL_EXPORT Result fitSB_MLR_SlaveY(SBList& out, VLT::MLR::MLR_Model model, const arma::mat& y,
                                           const arma::mat& slave);

} // namespace SlopeBias
} // namespace VLT
