#include "models/NodeModelSVC.h"

#include "commands/NodeCommandModelSVC.h"
#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "models/SvmModelSteps.h"
#include "svm/SVMCrossValidation.h"

#include <QSharedPointer>

namespace VLT {
namespace Interfaces {

namespace {
using Steps = SvmModelSteps<NodeModelSVC>;
const QString kElement = QStringLiteral("svmmodel");
// The messages of this node go under the operation code the message panel
// shows as "SVC".
constexpr int kOperation = 0x21900;

NodeBase* make()
{
    return new NodeModelSVC(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelSVC}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelSVC}, &make);

template <typename Record, typename Visitor>
void visitMatrices(Record& r, Visitor&& v)
{
    v("xCent", r.xCent);
    v("xScale", r.xScale);
    v("xWeights", r.xWeights);
    v("yCent", r.yCent);
    v("YPredicted", r.YPredicted);
    v("ACC", r.ACC);
    v("YPredictedValidation", r.YPredictedValidation);
    v("ACCValidation", r.ACCValidation);
    v("PredictionDiagnostics", r.PredictionDiagnostics);
}
} // namespace

NodeModelSVC::NodeModelSVC(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelSVC;
}

NodeModelSVC::~NodeModelSVC()
{
    // The result tables go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelSVC::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                               NodeMatrix* prediction, const QStringList& yNames,
                               const VLT_VeltraneDLL_Control_Data& control)
{
    arma::mat y;
    if (!Steps::takeInputs(*this, calibration, yNames, y))
        return -1;
    emit reportMsg(QSharedPointer<Msg>::create(tr("Start SVC Running."), Msg::Information, kOperation));
    auto* command = qobject_cast<NodeCommandModelSVC*>(GetSubNode(NT_NodeCommandModelSVC, true));
    if (!command)
        return -1;
    const arma::Mat<double>& data = *calibration->getMat();
    arma::Row<double> weights;
    arma::Col<unsigned int> index;
    Steps::runParameters(*command, data.n_rows, data.n_cols, weights, index);
    const int result = VLT::SVM::svc(data, y, command->getSVMparameter(), weights, m_svcModel, command->getCVType(),
                                     command->getCVYOrder(), command->getFold(), command->getStartIndex(), index,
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
    addDisplayInformationOfModelNode(tr("SVC"), GetName(), command);
    return 0;
}

int NodeModelSVC::AddResultNodes()
{
    NodeBase *overview = nullptr, *modeling = nullptr, *cv = nullptr;
    Steps::folders(*this, overview, modeling, cv);
    if (!overview || !modeling || !cv)
        return 0;
    const VLT::SVM::SVC_Model& r = m_svcModel;
    Steps::diagnostics(overview, r.PredictionDiagnostics, {tr("Accuracy"), tr("Accuracy Validation")});
    Steps::single(modeling, "Accuracy", tr("Accuracy"), r.ACC, tr("Accuracy"));
    Steps::single(modeling, "Accuracy for Validation", tr("Accuracy Validation"), r.ACCValidation, tr("Accuracy"));
    Steps::variableRow(*this, modeling, "X Means", tr("X Means"), r.xCent);
    Steps::variableRow(*this, modeling, "X Weights", tr("X Weights"), r.xWeights);
    Steps::responseRow(*this, modeling, "Y Means", tr("Y Means"), r.yCent);
    Steps::sampleColumn(*this, cv, "Y Predicted Calibration", tr("Y Predicted"), r.YPredicted, tr("Y Predicted"));
    Steps::sampleColumn(*this, cv, "Y Predicted Validation", tr("Y Predicted of CV"), r.YPredictedValidation,
                        tr("Y Predicted of CV"));
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of SVC Running."), Msg::Information, kOperation));
    return 0;
}

void NodeModelSVC::setSVCModel(const VLT::SVM::SVC_Model& model)
{
    if (&model != &m_svcModel)
        m_svcModel = model;
    for (NodeType type : {NT_NodeFoldResult, NT_NodeFoldValidation, NT_NodeFoldPlots})
        if (NodeBase* folder = GetSubNode(type, false))
            RemoveChildNode(folder);
    AddResultNodes();
}

NodeBase* NodeModelSVC::Clone() const
{
    NodeBase* copy = NodeModelXY::Clone();
    if (auto* model = qobject_cast<NodeModelSVC*>(copy))
        model->setSVCModel(m_svcModel);
    return copy;
}

void NodeModelSVC::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelSVC*>(&other);
    if (!source || source == this)
        return;
    NodeModelXY::CloneFrom(other);
    m_svcModel = source->m_svcModel;
    AddResultNodes();
}

void NodeModelSVC::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeModelXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    e.setAttribute(QStringLiteral("CenterMethod"), m_svcModel.CenterMethod);
    e.setAttribute(QStringLiteral("ScaleMethod"), m_svcModel.ScaleMethod);
    visitMatrices(m_svcModel, ModelRecordXml::DomWriter(doc, e));
    Steps::saveModel(doc, e, m_svcModel);
}

void NodeModelSVC::ReadFromXML_Content(QDomElement& element)
{
    NodeModelXY::ReadFromXML_Content(element);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    VLT::SVM::SVC_Model r;
    r.CenterMethod = ModelRecordXml::intAttribute(e, "CenterMethod");
    r.ScaleMethod = ModelRecordXml::intAttribute(e, "ScaleMethod");
    visitMatrices(r, ModelRecordXml::DomReader(e));
    Steps::readModel(e, r);
    m_svcModel = std::move(r);
}

void NodeModelSVC::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeModelXY::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    ModelRecordXml::writeAttribute(writer, "CenterMethod", m_svcModel.CenterMethod);
    ModelRecordXml::writeAttribute(writer, "ScaleMethod", m_svcModel.ScaleMethod);
    visitMatrices(m_svcModel, ModelRecordXml::StreamWriter(writer));
    Steps::saveModel(writer, m_svcModel);
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
