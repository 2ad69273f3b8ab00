#include "models/NodeModelPLS.h"

#include "commands/NodeCommandModelPLS.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/XYModelRun.h"
#include "pls/PLS1CrossValidation.h"
#include "prediction/NodeModelPLSPrediction.h"
#include "validation/NodeModelPLSValidation.h"

#include <memory>

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* make()
{
    return new NodeModelPLS(NodeFactrory::tr("Unknown"));
}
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
    if (!XYModelRun::acceptsInputs(calibration, yNames))
        return -1;
    setYNames(yNames);
    arma::mat y;
    if (!XYModelRun::responseColumn(*calibration, yNames.first(), y))
        return -1;
    const arma::Mat<double>& data = *calibration->getMat();
    // The calibration's description and the response are taken over only with
    // a successful fit, so a failed re-run leaves the node as it was.
    ModelCalibrationFrame frame = XYModelRun::frameOf(*calibration, m_frame);

    emit reportMsg(QSharedPointer<Msg>::create(tr("Start PLS Running."), Msg::Information, NT_NodeCommandModelPLS));

    auto* command = qobject_cast<NodeCommandModelPLS*>(GetSubNode(NT_NodeCommandModelPLS, true));
    if (!command)
        return -1;

    VLT::PLS1::PLS1_Model fitted;
    const int result = VLT::PLS1::pls(data, y, XYModelRun::xWeights(*command, data.n_cols),
                                      XYModelRun::yWeights(*command, y.n_cols), fitted, command->getMaxPC(),
                                      command->getCVType(), command->getCVYOrder(), command->getFold(),
                                      command->getStartIndex(), XYModelRun::foldIndex(*command, data.n_rows),
                                      command->getCenterMethod(), command->getScaleMethod(), command->getAlgorithm(),
                                      control, &NodeBase::CallBackFun, this);
    if (result != 0)
        return result;

    m_frame = std::move(frame);
    XYModelRun::resetResponse(m_matY, *calibration, y, yNames, tr("Y"));
    m_model = std::move(fitted);

    const int built = AddResultNodes();
    if (built != 0)
        return built;

    if (validation) {
        auto node = std::make_unique<NodeModelPLSValidation>(tr("New Data Validation"), nullptr);
        NodeCommandValidationXY transient(QStringLiteral("commandValidationXY"), nullptr);
        if (node->Apply2Matrix(validation, yNames, &transient, *this, control) == 0)
            PushBackChildNode(node.release());
    }
    if (prediction) {
        auto node = std::make_unique<NodeModelPLSPrediction>(tr("Unknown Data Prediction"), nullptr);
        NodeCommandPredictionXY transient(QStringLiteral("commandPredictionXY"), nullptr);
        if (node->Apply2Matrix(prediction, &transient, *this, control) == 0)
            PushBackChildNode(node.release());
    }

    addDisplayInformationOfModelNode(tr("PLS"), GetName(), command);
    return 0;
}

void NodeModelPLS::setPLSModel(VLT::PLS1::PLS1_Model model)
{
    m_model = std::move(model);
    if (NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), false))
        RemoveChildNode(overview);
    for (NodeType type : {NT_NodeFoldResult, NT_NodeFoldValidation, NT_NodeFoldPlots})
        if (NodeBase* folder = GetSubNode(type, false))
            RemoveChildNode(folder);
    (void)AddResultNodes();
}

NodeBase* NodeModelPLS::Clone() const
{
    NodeBase* copy = NodeModelXY::Clone();
    if (auto* model = qobject_cast<NodeModelPLS*>(copy))
        model->setPLSModel(m_model);
    return copy;
}

void NodeModelPLS::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelPLS*>(&other);
    if (!source || source == this)
        return;
    NodeModelXY::CloneFrom(other);
    m_model = source->m_model;
    (void)AddResultNodes();
}

} // namespace Interfaces
} // namespace VLT
