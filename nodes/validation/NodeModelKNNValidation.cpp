#include "validation/NodeModelKNNValidation.h"

#include "core/NodeFactrory.h"
#include "io/ModelRecordXml.h"
#include "models/XYModelRun.h"
#include "prediction/KNNNewSampleTables.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
using Steps = RecordNewSampleSteps<NodeModelKNNValidation, NodeValidationXY, NodeModelKNN, &NodeModelKNN::getKNNModel>;
const QString kElement = QStringLiteral("KNNValidation");

NodeBase* make()
{
    return new NodeModelKNNValidation(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelKNNValidation}, &make);
const NodeFactoryRegistrar registerValidation(NodeFactrory::Table::Validation, {NodeBase::NT_NodeModelKNN}, &make);

template <typename Record, typename Visitor>
void visitMatrices(Record& r, Visitor&& v)
{
    v("classReal", r.classReal);
    v("classPrediction", r.classPrediction);
    v("error", r.error);
    v("neighbors", r.neighbors);
    v("distances", r.distances);
    v("distancesAll", r.distancesAll);
}
} // namespace

NodeModelKNNValidation::NodeModelKNNValidation(const QString& name, NodeBase* parent)
    : NodeValidationXY(name, parent)
{
    m_nNodeType = NT_NodeModelKNNValidation;
}

NodeModelKNNValidation::~NodeModelKNNValidation()
{
    // The result tables go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelKNNValidation::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY*,
                                         const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data&)
{
    if (!XYModelRun::acceptsInputs(matrix, yNames))
        return -1;
    setYNames(yNames);
    setGUID_Model(model.GetGUID());
    arma::mat y;
    if (!XYModelRun::responseColumn(*matrix, yNames.first(), y))
        return -1;
    m_frame = XYModelRun::frameOf(*matrix, m_frame);
    XYModelRun::resetResponse(m_matY, *matrix, y, yNames, tr("Y"));
    emit reportMsg(QSharedPointer<Msg>::create(tr("Start KNN Running for Prediction"), Msg::Information,
                                               NT_NodeCommandModelKNN));
    if (!Steps::takeModel(*this, model))
        return -1;
    // Classes are the column's values truncated toward zero.
    const arma::Col<int> classes = arma::conv_to<arma::Col<int>>::from(arma::trunc(y.col(0)));
    const int result =
        VLT::KNN::knn4new(*matrix->getMat(), classes, *m_modelRecord, m_modelRecord->maxK, m_validation);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of KNN Running for Prediction"), Msg::Information,
                                               NT_NodeCommandModelKNN));
    addDisplayInformationOfValidationNode(GetName());
    return 0;
}

int NodeModelKNNValidation::AddResultNodes()
{
    NodeBase* folder = Steps::resultFolder(*this, tr("Validation"));
    if (!folder || !m_model || !m_modelRecord)
        return -1;
    KNNNewSampleTables::fill<Steps>(*this, folder, *m_model, m_validation, &m_validation.error);
    return 0;
}

void NodeModelKNNValidation::setKNN_Validation(VLT::KNN::KNN_Validation record, bool rebuild)
{
    // A result folder made here keeps its construction tag: it is refreshed, not made anew.
    Steps::refresh(*this, m_validation, std::move(record), rebuild, tr("Validation"));
}

NodeBase* NodeModelKNNValidation::Clone() const
{
    return Steps::clone(*this, &NodeModelKNNValidation::m_validation, &NodeModelKNNValidation::setKNN_Validation);
}

void NodeModelKNNValidation::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelKNNValidation::m_validation,
                     &NodeModelKNNValidation::setKNN_Validation);
}

void NodeModelKNNValidation::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelKNNValidation::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

void NodeModelKNNValidation::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidationXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    e.setAttribute(QStringLiteral("CenterMethod"), int(m_validation.CenterMethod));
    e.setAttribute(QStringLiteral("ScaleMethod"), int(m_validation.ScaleMethod));
    e.setAttribute(QStringLiteral("K"), m_validation.K);
    visitMatrices(m_validation, ModelRecordXml::DomWriter(doc, e));
}

void NodeModelKNNValidation::ReadFromXML_Content(QDomElement& element)
{
    NodeValidationXY::ReadFromXML_Content(element);
    Steps::linkByGuid(*this);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    VLT::KNN::KNN_Validation r;
    r.CenterMethod = VLT::CDataPretreat::CenterMethod(ModelRecordXml::intAttribute(e, "CenterMethod"));
    r.ScaleMethod = VLT::CDataPretreat::ScaleMethod(ModelRecordXml::intAttribute(e, "ScaleMethod"));
    r.K = ModelRecordXml::intAttribute(e, "K");
    visitMatrices(r, ModelRecordXml::DomReader(e));
    m_validation = std::move(r);
}

void NodeModelKNNValidation::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeValidationXY::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    ModelRecordXml::writeAttribute(writer, "CenterMethod", int(m_validation.CenterMethod));
    ModelRecordXml::writeAttribute(writer, "ScaleMethod", int(m_validation.ScaleMethod));
    ModelRecordXml::writeAttribute(writer, "K", m_validation.K);
    visitMatrices(m_validation, ModelRecordXml::StreamWriter(writer));
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
