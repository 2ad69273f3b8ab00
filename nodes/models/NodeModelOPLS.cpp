/*
 * Trains, replaces and copies an OPLS record while keeping the result tree in step with it.
 * Training goes through Steps::apply with a lambda for the fit; setOPLSModel is the way to put a
 * finished record into the node, and Clone uses it as well.
 */
#include "models/NodeModelOPLS.h"

#include "commands/NodeCommandModelOPLS.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/OPLSResultTree.h"
#include "models/XYModelSteps.h"
#include "opls/OPLSCrossValidation.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYModelSteps<NodeModelOPLS, NodeCommandModelOPLS>;

NodeBase* make()
{
    return new NodeModelOPLS(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelOPLS}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelOPLS}, &make);
} // namespace

NodeModelOPLS::NodeModelOPLS(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelOPLS;
}

NodeModelOPLS::~NodeModelOPLS()
{
    // Windows close while the record is intact; result nodes go before the
    // record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelOPLS::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                                NodeMatrix* prediction, const QStringList& yNames,
                                const VLT_VeltraneDLL_Control_Data& control)
{
    // Here the caller's control, the callback and this node do reach the fit. The type of the
    // record is left to auto, so Steps::apply decides what is filled.
    auto fit = [&](const arma::mat& data, const arma::mat& y, const NodeCommandModelOPLS& command, auto& fitted) {
        return VLT::PLS1::opls(data, y, XYModelRun::xWeights(command, data.n_cols),
                               XYModelRun::yWeights(command, y.n_cols), fitted, command.getMaxPC(),
                               command.getCVType(), command.getCVYOrder(), command.getFold(),
                               command.getStartIndex(), XYModelRun::foldIndex(command, data.n_rows),
                               command.getCenterMethod(), command.getScaleMethod(), command.getAlgorithm(), control,
                               &NodeBase::CallBackFun, this);
    };
    return Steps::apply(*this, calibration, validation, prediction, yNames, control, NT_NodeCommandModelOPLS,
                        tr("Start O-PLS Running."), tr("O-PLS"), fit);
}

void NodeModelOPLS::setOPLSModel(VLT::PLS1::OPLS1_Model model)
{
    m_model = std::move(model);
    // The folders of the old record have to go before AddResultNodes builds those of the new one.
    OPLSResults::removeRebuiltFolders(*this);
    (void)AddResultNodes();
}

NodeBase* NodeModelOPLS::Clone() const
{
    NodeBase* copy = NodeModelXY::Clone();
    // The record is copied into the by-value parameter, so the clone owns its data and its tables
    // are built on its own m_model, not on that of the source. If the cast fails, the base copy is
    // returned without a record.
    if (auto* model = qobject_cast<NodeModelOPLS*>(copy))
        model->setOPLSModel(m_model);
    return copy;
}

void NodeModelOPLS::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

} // namespace Interfaces
} // namespace VLT
