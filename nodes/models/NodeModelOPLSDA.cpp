/*
 * Runs the OPLS-DA fit and manages the record it yields; the tables and plots come from
 * AddResultNodes. A new record, whether set from outside or copied by Clone, passes through
 * setOPLSDAModel, so data and result tree change together.
 */
#include "models/NodeModelOPLSDA.h"

#include "commands/NodeCommandModelOPLSDA.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/OPLSResultTree.h"
#include "models/XYModelSteps.h"
#include "opls/OPLSDACrossValidation.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYModelSteps<NodeModelOPLSDA, NodeCommandModelOPLSDA>;

// The node starts without a parent; the caller has to place it in a tree or delete it.
NodeBase* make()
{
    return new NodeModelOPLSDA(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelOPLSDA}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelOPLSDA}, &make);
} // namespace

NodeModelOPLSDA::NodeModelOPLSDA(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelOPLSDA;
}

NodeModelOPLSDA::~NodeModelOPLSDA()
{
    // Windows close while the record is intact; result nodes go before the
    // record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelOPLSDA::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                                  NodeMatrix* prediction, const QStringList& yNames,
                                  const VLT_VeltraneDLL_Control_Data& control)
{
    // Captures by reference, so it must be used only while this call is running. Both control and
    // this node go to the fit, the latter as the object for CallBackFun.
    auto fit = [&](const arma::mat& data, const arma::mat& y, const NodeCommandModelOPLSDA& command, auto& fitted) {
        // No y weights; the int after the record is not read by the fit.
        return VLT::PLS1::oplslda(data, y, XYModelRun::xWeights(command, data.n_cols), fitted, command.getMaxPC(), 0,
                                  command.getCVType(), command.getCVYOrder(), command.getFold(),
                                  command.getStartIndex(), XYModelRun::foldIndex(command, data.n_rows),
                                  command.getCenterMethod(), command.getScaleMethod(), command.getAlgorithm(),
                                  control, &NodeBase::CallBackFun, this);
    };
    return Steps::apply(*this, calibration, validation, prediction, yNames, control, NT_NodeCommandModelOPLSDA,
                        tr("Start O-PLS-DA Running."), tr("O-PLS-DA"), fit);
}

void NodeModelOPLSDA::setOPLSDAModel(VLT::PLS1::OPLS1_LDA model)
{
    // The parameter is taken by value and moved on: a caller that gives up its record avoids a
    // copy, while Clone passes an lvalue and keeps its own.
    m_model = std::move(model);
    OPLSResults::removeRebuiltFolders(*this);
    (void)AddResultNodes();
}

NodeBase* NodeModelOPLSDA::Clone() const
{
    // The base makes the copy first; the record follows through the setter, which rebuilds the
    // copy's result folders around the copy's own m_model.
    NodeBase* copy = NodeModelXY::Clone();
    if (auto* model = qobject_cast<NodeModelOPLSDA*>(copy))
        model->setOPLSDAModel(m_model);
    return copy;
}

void NodeModelOPLSDA::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

} // namespace Interfaces
} // namespace VLT
