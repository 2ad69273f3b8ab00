/*
 * Runs stepwise MLR as a selection command by giving the shared runFrame two steps. The first
 * calls the algorithm and collects the variables of the final model; the second turns them into
 * the node's selection. Both steps share one local row, so the second is meaningful only after the
 * first.
 */
#include "varsel/NodeCommandVarSelStepMLR.h"

#include "core/NodeFactrory.h"
#include "varsel/StepwiseMLR.h"

namespace VLT {
namespace Interfaces {

namespace {

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelStepMLR},
                                        []() -> NodeBase* { return new NodeCommandVarSelStepMLR(nullptr); });

const NodeCommandVarSel::RunTexts kTexts{
    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelStepMLR",
                      "Start Variable Selection using Stepwise MLR to Matrix"),
    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelStepMLR",
                      "End of Variable Selection using Stepwise MLR to Matrix"),
    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelStepMLR",
                      "Failed in Variable Selection using Stepwise MLR to Matrix"),
    "VarSelStepMLR",
    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelStepMLR", "VarSelStepMLR\n"),
    0x30600,
    NodeBase::NT_NodeVarSelPlot_StepMLR};

} // namespace

NodeCommandVarSelStepMLR::NodeCommandVarSelStepMLR(NodeBase* parent) : NodeCommandVarSelXY(tr("Stepwise MLR"), parent)
{
    m_nNodeType = NT_NodeCommandVarSelStepMLR;
}

NodeCommandVarSelStepMLR::~NodeCommandVarSelStepMLR()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandVarSelStepMLR::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                                           const VLT_VeltraneDLL_Control_Data& control)
{
    // Filled by compute and read by select. Both lambdas capture it by reference, so neither may
    // be kept beyond this call.
    arma::Row<unsigned int> entered;
    // Weights of one for each column leave the variables and responses unweighted; X and Y are
    // mean-centred but not scaled.
    auto compute = [&](const arma::mat& x, const arma::mat& y) {
        // The threshold is the significance level of the t tests.
        return VLT::CVariableSelection::stepMLR(x, y, fThreShold, entered, arma::rowvec(x.n_cols, arma::fill::ones),
                                                arma::rowvec(y.n_cols, arma::fill::ones),
                                                VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                                control, &NodeBase::CallBackFun, this);
    };
    // Transposes the row and sorts it, so entered = {7, 2, 5} becomes vSelectedIndex = {2, 5, 7}.
    // An empty model gives an empty selection and still returns true.
    auto select = [&]() {
        vSelectedIndex = arma::sort(arma::Col<unsigned int>(entered.t()));
        return true;
    };
    return runFrame(matrix, yNames, bReapply, kTexts, compute, Responses::First, select);
}

} // namespace Interfaces
} // namespace VLT
