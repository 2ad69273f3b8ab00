/*
 * Runs the PCR fit for its node and manages the lifetime of the resulting record. Apply2Matrix
 * only supplies the fit call and the messages, and XYModelSteps does the work around it, as it
 * does for copying and for replacing the record. Data flows from the matrices and the command into
 * the fitted record, which the result nodes then show. Those nodes refer to the record, so they
 * have to be removed before it is destroyed.
 */
#include "models/NodeModelPCR.h"

#include "commands/NodeCommandModelPCR.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/XYModelSteps.h"
#include "pcr/PCRCrossValidation.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYModelSteps<NodeModelPCR, NodeCommandModelPCR>;

NodeBase* make()
{
    return new NodeModelPCR(NodeFactrory::tr("Unknown"));
}
// One creation function serves the node type and the command type, so both table entries lead to
// the same class.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPCR}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelPCR}, &make);
} // namespace

NodeModelPCR::NodeModelPCR(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelPCR;
}

NodeModelPCR::~NodeModelPCR()
{
    // Windows close while the record is intact; result nodes go before the
    // record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelPCR::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                               NodeMatrix* prediction, const QStringList& yNames,
                               const VLT_VeltraneDLL_Control_Data& control)
{
    // The weights and the fold index are sized from the data passed in: one X weight per column,
    // one Y weight per response and one fold entry per row. The node goes along as the context of
    // the progress callback.
    auto fit = [&](const arma::mat& data, const arma::mat& y, const NodeCommandModelPCR& command, auto& fitted) {
        return VLT::PCR1::pcr(data, y, XYModelRun::xWeights(command, data.n_cols),
                              XYModelRun::yWeights(command, y.n_cols), fitted, command.getMaxPC(),
                              command.getCVType(), command.getCVYOrder(), command.getFold(), command.getStartIndex(),
                              XYModelRun::foldIndex(command, data.n_rows), command.getCenterMethod(),
                              command.getScaleMethod(), command.getAlgorithm(), control, &NodeBase::CallBackFun,
                              this);
    };
    const int result = Steps::apply(*this, calibration, validation, prediction, yNames, control,
                                    NT_NodeCommandModelPCR, tr("Start PCR Running."), tr("PCR"), fit);
    // The count of unconverged components is read only after success, when m_model holds the
    // record of this run.
    if (result == 0)
        reportUnconvergedComponents(m_model.NipalsUnconverged, NT_NodeCommandModelPCR);
    return result;
}

void NodeModelPCR::setPCRModel(VLT::PCR1::PCR1_Model model)
{
    Steps::replaceRecord(*this, std::move(model));
}

NodeBase* NodeModelPCR::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPCR::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

} // namespace Interfaces
} // namespace VLT
