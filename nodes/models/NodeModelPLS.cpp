/*
 * Makes the single-response PLS node known to the factory and runs its cross-validated fit.
 * Apply2Matrix packs the call of PLS1::pls into a lambda that draws the fit's arguments from the
 * command, and hands it to XYModelSteps together with the matrices, the Y names and the message
 * texts. Cloning and replacing the record go through the same template, so this class supplies
 * little more than its types and the fit.
 */
#include "models/NodeModelPLS.h"

#include "commands/NodeCommandModelPLS.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/XYModelSteps.h"
#include "pls/PLS1CrossValidation.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYModelSteps<NodeModelPLS, NodeCommandModelPLS>;

NodeBase* make()
{
    return new NodeModelPLS(NodeFactrory::tr("Unknown"));
}
// Both registrars use the same make: the Node table is keyed by the node's own type, the Model
// table by the type of its command.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLS}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelPLS}, &make);
} // namespace

NodeModelPLS::NodeModelPLS(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLS;
}

NodeModelPLS::~NodeModelPLS()
{
    // Windows close while the record is intact; result nodes go before the
    // record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelPLS::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                               NodeMatrix* prediction, const QStringList& yNames,
                               const VLT_VeltraneDLL_Control_Data& control)
{
    // Captures by reference, so it must not be kept beyond this call. Weights and fold index are
    // requested for the sizes of the matrices the fit receives, not for those of the calibration
    // node.
    auto fit = [&](const arma::mat& data, const arma::mat& y, const NodeCommandModelPLS& command, auto& fitted) {
        return VLT::PLS1::pls(data, y, XYModelRun::xWeights(command, data.n_cols),
                              XYModelRun::yWeights(command, y.n_cols), fitted, command.getMaxPC(),
                              command.getCVType(), command.getCVYOrder(), command.getFold(), command.getStartIndex(),
                              XYModelRun::foldIndex(command, data.n_rows), command.getCenterMethod(),
                              command.getScaleMethod(), command.getAlgorithm(), control, &NodeBase::CallBackFun,
                              this);
    };
    return Steps::apply(*this, calibration, validation, prediction, yNames, control, NT_NodeCommandModelPLS,
                        tr("Start PLS Running."), tr("PLS"), fit);
}

void NodeModelPLS::setPLSModel(VLT::PLS1::PLS1_Model model)
{
    Steps::replaceRecord(*this, std::move(model));
}

NodeBase* NodeModelPLS::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPLS::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

} // namespace Interfaces
} // namespace VLT
