#include "models/NodeModelPLSDA.h"

#include "commands/NodeCommandModelPLSDA.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/XYModelRun.h"
#include "pls/PLSDAFit.h"

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* make()
{
    return new NodeModelPLSDA(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLSDA}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelPLSDA}, &make);
} // namespace

NodeModelPLSDA::NodeModelPLSDA(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLSDA;
}

NodeModelPLSDA::~NodeModelPLSDA()
{
    // Windows close while the record is intact; result nodes go before the
    // record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelPLSDA::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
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

    emit reportMsg(
        QSharedPointer<Msg>::create(tr("Start PLS-DA Running."), Msg::Information, NT_NodeCommandModelPLSDA));

    auto* command = qobject_cast<NodeCommandModelPLSDA*>(GetSubNode(NT_NodeCommandModelPLSDA, true));
    if (!command)
        return -1;

    VLT::PLS1::PLS1_LDA fitted;
    // No y weights; the int before the decomposition is not used by the fit.
    const int result = VLT::PLS1::plslda(data, y, XYModelRun::xWeights(*command, data.n_cols), fitted,
                                         command->getMaxPC(), command->getCVType(), command->getCVYOrder(),
                                         command->getFold(), command->getStartIndex(),
                                         XYModelRun::foldIndex(*command, data.n_rows), command->getCenterMethod(),
                                         command->getScaleMethod(), 0, command->getAlgorithm(), control,
                                         &NodeBase::CallBackFun, this);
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

    addDisplayInformationOfModelNode(tr("PLS-DA"), GetName(), command);
    return 0;
}

void NodeModelPLSDA::setPLSDAModel(VLT::PLS1::PLS1_LDA model)
{
    m_model = std::move(model);
    if (NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), false))
        RemoveChildNode(overview);
    for (NodeType type : {NT_NodeFoldResult, NT_NodeFoldValidation, NT_NodeFoldPlots})
        if (NodeBase* folder = GetSubNode(type, false))
            RemoveChildNode(folder);
    (void)AddResultNodes();
}

NodeBase* NodeModelPLSDA::Clone() const
{
    NodeBase* copy = NodeModelXY::Clone();
    if (auto* model = qobject_cast<NodeModelPLSDA*>(copy))
        model->setPLSDAModel(m_model);
    return copy;
}

void NodeModelPLSDA::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelPLSDA*>(&other);
    if (!source || source == this)
        return;
    NodeModelXY::CloneFrom(other);
    m_model = source->m_model;
    (void)AddResultNodes();
}

} // namespace Interfaces
} // namespace VLT
