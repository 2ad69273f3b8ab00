#include "models/NodeModelPCR.h"

#include "commands/NodeCommandModelPCR.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/XYModelRun.h"
#include "pcr/PCRCrossValidation.h"

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* make()
{
    return new NodeModelPCR(NodeFactrory::tr("Unknown"));
}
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

    emit reportMsg(QSharedPointer<Msg>::create(tr("Start PCR Running."), Msg::Information, NT_NodeCommandModelPCR));

    auto* command = qobject_cast<NodeCommandModelPCR*>(GetSubNode(NT_NodeCommandModelPCR, true));
    if (!command)
        return -1;

    VLT::PCR1::PCR1_Model fitted;
    const int result = VLT::PCR1::pcr(data, y, XYModelRun::xWeights(*command, data.n_cols),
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

    XYModelRun::addValidationChild(*this, validation, yNames, tr("New Data Validation"), control);
    XYModelRun::addPredictionChild(*this, prediction, tr("Unknown Data Prediction"), control);

    addDisplayInformationOfModelNode(tr("PCR"), GetName(), command);
    return 0;
}

void NodeModelPCR::setPCRModel(VLT::PCR1::PCR1_Model model)
{
    m_model = std::move(model);
    if (NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), false))
        RemoveChildNode(overview);
    for (NodeType type : {NT_NodeFoldResult, NT_NodeFoldValidation, NT_NodeFoldPlots})
        if (NodeBase* folder = GetSubNode(type, false))
            RemoveChildNode(folder);
    (void)AddResultNodes();
}

NodeBase* NodeModelPCR::Clone() const
{
    NodeBase* copy = NodeModelXY::Clone();
    if (auto* model = qobject_cast<NodeModelPCR*>(copy))
        model->setPCRModel(m_model);
    return copy;
}

void NodeModelPCR::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelPCR*>(&other);
    if (!source || source == this)
        return;
    NodeModelXY::CloneFrom(other);
    m_model = source->m_model;
    (void)AddResultNodes();
}

} // namespace Interfaces
} // namespace VLT
