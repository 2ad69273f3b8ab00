#include "models/NodeModelSVR.h"

#include "commands/NodeCommandModelSVR.h"
#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "models/SvmModelSteps.h"
#include "models/XYResultTree.h"
#include "plots/results/PredictionBasePlots.h"
#include "svm/SVMCrossValidation.h"

#include <QSharedPointer>

namespace VLT {
namespace Interfaces {

namespace {
using Steps = SvmModelSteps<NodeModelSVR>;
const QString kElement = QStringLiteral("svmmodel");
constexpr int kOperation = NodeBase::NT_NodeCommandModelSVR;

NodeBase* make()
{
    return new NodeModelSVR(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelSVR}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelSVR}, &make);

template <typename Record, typename Visitor>
void visitMatrices(Record& r, Visitor&& v)
{
    v("xCent", r.xCent);
    v("xScale", r.xScale);
    v("xWeights", r.xWeights);
    v("yCent", r.yCent);
    v("yWeights", r.yWeights);
    v("YPredicted", r.YPredicted);
    v("YPredictedError", r.YPredictedError);
    v("RMSE_Calibration", r.RMSE_Calibration);
    v("R2Y", r.R2Y);
    v("YPredictedValidation", r.YPredictedValidation);
    v("YPredictedErrorValidation", r.YPredictedErrorValidation);
    v("RMSE_Validation", r.RMSE_Validation);
    v("Q2Y", r.Q2Y);
    v("PredictionDiagnostics", r.PredictionDiagnostics);
}
} // namespace

NodeModelSVR::NodeModelSVR(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelSVR;
}

NodeModelSVR::~NodeModelSVR()
{
    // The result tables go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelSVR::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                               NodeMatrix* prediction, const QStringList& yNames,
                               const VLT_VeltraneDLL_Control_Data& control)
{
    arma::mat y;
    if (!Steps::takeInputs(*this, calibration, yNames, y))
        return -1;
    emit reportMsg(QSharedPointer<Msg>::create(tr("Start SVR modeling."), Msg::Information, kOperation));
    auto* command = qobject_cast<NodeCommandModelSVR*>(GetSubNode(NT_NodeCommandModelSVR, true));
    if (!command)
        return -1;
    const arma::Mat<double>& data = *calibration->getMat();
    arma::Row<double> weights;
    arma::Col<unsigned int> index;
    Steps::runParameters(*command, data.n_rows, data.n_cols, weights, index);
    arma::Row<double> yWeights = command->getYWeights();
    if (yWeights.is_empty())
        yWeights.ones(y.n_cols);
    const int result = VLT::SVM::svr(data, y, command->getSVMparameter(), weights, yWeights, m_svrModel,
                                     command->getCVType(), command->getCVYOrder(), command->getFold(), command->getStartIndex(), index,
                                     command->getCenterMethod(), command->getScaleMethod(), control,
                                     &NodeBase::CallBackFun, this);
    // A stopped training is a failed one here.
    if (result != 0)
        return result == -3 ? -1 : result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;
    XYModelRun::addValidationChild(*this, validation, yNames, tr("New Data Validation"), control);
    XYModelRun::addPredictionChild(*this, prediction, tr("Unknown Data Prediction"), control);
    addDisplayInformationOfModelNode(tr("SVR"), GetName(), command);
    return 0;
}

int NodeModelSVR::AddResultNodes()
{
    NodeBase *overview = nullptr, *modeling = nullptr, *cv = nullptr;
    Steps::folders(*this, overview, modeling, cv);
    if (!overview || !modeling || !cv)
        return 0;
    NodeBase* plots = GetSubNode(NT_NodeFoldPlots, true);
    const VLT::SVM::SVR_Model& r = m_svrModel;
    Steps::diagnostics(overview, r.PredictionDiagnostics, {tr("R2Y"), tr("Q2Y"), tr("RMSE"), tr("RMSECV")});
    Steps::single(modeling, "Q2Y", tr("Q2Y"), r.Q2Y, tr("Q2Y"));
    Steps::single(modeling, "R2Y", tr("R2Y"), r.R2Y, tr("R2Y"));
    Steps::single(modeling, "RMSE", tr("RMSE"), r.RMSE_Calibration, tr("RMSE"));
    Steps::single(modeling, "RMSEcv", tr("RMSEcv"), r.RMSE_Validation, tr("RMSECV"));
    Steps::variableRow(*this, modeling, "X Means", tr("X Means"), r.xCent);
    Steps::responseRow(*this, modeling, "Y Means", tr("Y Means"), r.yCent);
    Steps::variableRow(*this, modeling, "X Weights", tr("X Weights"), r.xWeights);
    Steps::responseRow(*this, modeling, "Y Weights", tr("Y Weights"), r.yWeights);
    Steps::sampleColumn(*this, cv, "Y Predicted Calibration", tr("Y Predicted"), r.YPredicted, tr("Y Predicted"));
    Steps::sampleColumn(*this, cv, "Y Predicted Validation", tr("Y Predicted of CV"), r.YPredictedValidation,
                        tr("Y Predicted of CV"));
    Steps::sampleColumn(*this, cv, "Y Predicted Error Calibration", tr("Y Predicted Error"), r.YPredictedError,
                        tr("Y Predicted Errors"));
    Steps::sampleColumn(*this, cv, "Y Predicted Error Validation", tr("Y Predicted Error of CV"),
                        r.YPredictedErrorValidation, tr("Y Predicted Error of CV"));
    if (plots) {
        if (auto* plot = qobject_cast<NodeSVRPredictedReference*>(
                plots->GetSubNodeByTag(NT_NodeSVRPredictedReference, QStringLiteral("Predicted vs. Reference"), true))) {
            plot->SetName(tr("Predicted vs. Reference"));
            plot->m_optimalAction = false;
            plot->m_referenceYMatrix = &m_matY;
            plot->m_calPredictedYMatrix = XYResultTree::tableIn(cv, "Y Predicted Calibration");
            plot->m_valPredictedYMatrix = XYResultTree::tableIn(cv, "Y Predicted Validation");
            // One link each way however often the tree is built.
            const auto how = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
            connect(plot, &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, this,
                    &NodeModelXY::markedDataGUIDsChangedSignal, how);
            connect(this, &NodeModelXY::markedDataGUIDsChangedSignal, plot,
                    &NodeMatrixSubSetPlot::markedDataGUIDsChangedSlot, how);
        }
    }
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of SVR Running."), Msg::Information, kOperation));
    return 0;
}

void NodeModelSVR::setSVRModel(const VLT::SVM::SVR_Model& model)
{
    if (&model != &m_svrModel)
        m_svrModel = model;
    for (NodeType type : {NT_NodeFoldResult, NT_NodeFoldValidation, NT_NodeFoldPlots})
        if (NodeBase* folder = GetSubNode(type, false))
            RemoveChildNode(folder);
    AddResultNodes();
}

NodeBase* NodeModelSVR::Clone() const
{
    NodeBase* copy = NodeModelXY::Clone();
    if (auto* model = qobject_cast<NodeModelSVR*>(copy))
        model->setSVRModel(m_svrModel);
    return copy;
}

void NodeModelSVR::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelSVR*>(&other);
    if (!source || source == this)
        return;
    NodeModelXY::CloneFrom(other);
    m_svrModel = source->m_svrModel;
    AddResultNodes();
}

void NodeModelSVR::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    e.setAttribute(QStringLiteral("CenterMethod"), m_svrModel.CenterMethod);
    e.setAttribute(QStringLiteral("ScaleMethod"), m_svrModel.ScaleMethod);
    visitMatrices(m_svrModel, ModelRecordXml::DomWriter(doc, e));
    Steps::saveModel(doc, e, m_svrModel);
}

void NodeModelSVR::ReadFromXML_Content(QDomElement& element)
{
    NodeModelXY::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    VLT::SVM::SVR_Model r;
    r.CenterMethod = ModelRecordXml::intAttribute(e, "CenterMethod");
    r.ScaleMethod = ModelRecordXml::intAttribute(e, "ScaleMethod");
    visitMatrices(r, ModelRecordXml::DomReader(e));
    Steps::readModel(e, r);
    m_svrModel = std::move(r);
}

void NodeModelSVR::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelXY::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    ModelRecordXml::writeAttribute(writer, "CenterMethod", m_svrModel.CenterMethod);
    ModelRecordXml::writeAttribute(writer, "ScaleMethod", m_svrModel.ScaleMethod);
    visitMatrices(m_svrModel, ModelRecordXml::StreamWriter(writer));
    Steps::saveModel(writer, m_svrModel);
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
