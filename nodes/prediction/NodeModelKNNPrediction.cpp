/*
 * Applies a KNN model to new samples, keeps the resulting record and shows it as tables under the
 * node. Apply2Matrix links the model, runs the vote into m_prediction and then calls
 * AddResultNodes, which needs that link. Copying, linking and refreshing are handed to the shared
 * Steps, while the XML methods here store the record through one common list of its matrices.
 */
#include "prediction/NodeModelKNNPrediction.h"

#include "core/NodeFactrory.h"
#include "io/ModelRecordXml.h"
#include "prediction/KNNNewSampleTables.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
using Steps = RecordNewSampleSteps<NodeModelKNNPrediction, NodePredictionXY, NodeModelKNN, &NodeModelKNN::getKNNModel>;
const QString kElement = QStringLiteral("KNNPrediction");

NodeBase* make()
{
    // The name is a placeholder and the node has no parent yet.
    return new NodeModelKNNPrediction(NodeFactrory::tr("Unknown"));
}
// The same maker is entered twice, here under the node's own type and below, in the prediction
// table, under the type of the model it applies.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelKNNPrediction}, &make);
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelKNN}, &make);

// Both writers and the reader go through this list, so a matrix added here is saved and read
// everywhere. Record is deduced, which lets it be const or not.
template <typename Record, typename Visitor>
void visitMatrices(Record& r, Visitor&& v)
{
    // The strings are the names used in the file; a renamed one would no longer match records
    // saved before.
    v("classPrediction", r.classPrediction);
    v("neighbors", r.neighbors);
    v("distances", r.distances);
    v("distancesAll", r.distancesAll);
}
} // namespace

NodeModelKNNPrediction::NodeModelKNNPrediction(const QString& name, NodeBase* parent)
    : NodePredictionXY(name, parent)
{
    // Has to stay equal to the type under which registerNode enters the maker.
    m_nNodeType = NT_NodeModelKNNPrediction;
}

NodeModelKNNPrediction::~NodeModelKNNPrediction()
{
    // The result tables go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelKNNPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                         const VLT_VeltraneDLL_Control_Data&)
{
    if (!matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0 || matrix->getMat()->n_cols == 0)
        return -1;
    setGUID_Model(model.GetGUID());
    copyNewDataOf(*matrix);
    emit reportMsg(
        QSharedPointer<Msg>::create(tr("Start KNN Prediction"), Msg::Information, NT_NodeCommandModelKNN));
    // Has to come before the KNN call, which dereferences m_modelRecord. A model of another type
    // ends the run here.
    if (!Steps::takeModel(*this, model))
        return -1;
    // Votes for every count up to maxK; with maxK 5 the class table gets the columns k = 1 to k =
    // 5. A non-zero code goes back to the caller unchanged, before the tables are touched.
    const int result = VLT::KNN::knn4new(*matrix->getMat(), *m_modelRecord, m_modelRecord->maxK, m_prediction);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;
    emit reportMsg(
        QSharedPointer<Msg>::create(tr("End of KNN Prediction"), Msg::Information, NT_NodeCommandModelKNN));
    addDisplayInformationOfPredictionNode(GetName());
    return 0;
}

int NodeModelKNNPrediction::AddResultNodes()
{
    NodeBase* folder = Steps::resultFolder(*this, tr("Prediction"));
    if (!folder || !m_model || !m_modelRecord)
        return -1;
    // No error matrix is passed, so the "Errors" table is left out: the true classes of these
    // samples are unknown.
    KNNNewSampleTables::fill<Steps>(*this, folder, *m_model, m_prediction);
    return 0;
}

void NodeModelKNNPrediction::setKNN_Prediction(VLT::KNN::KNN_Prediction record, bool rebuild)
{
    // A result folder made here keeps its construction tag: it is refreshed, not made anew.
    Steps::refresh(*this, m_prediction, std::move(record), rebuild, tr("Prediction"));
}

NodeBase* NodeModelKNNPrediction::Clone() const
{
    // The copy receives the record through the setter with rebuild on, so its tables show its own
    // matrices and not those of this node.
    return Steps::clone(*this, &NodeModelKNNPrediction::m_prediction, &NodeModelKNNPrediction::setKNN_Prediction);
}

void NodeModelKNNPrediction::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelKNNPrediction::m_prediction,
                     &NodeModelKNNPrediction::setKNN_Prediction);
}

void NodeModelKNNPrediction::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelKNNPrediction::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

void NodeModelKNNPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    // The methods are stored as the numbers of their enumerators, so reordering those enums would
    // change the meaning of saved files.
    e.setAttribute(QStringLiteral("CenterMethod"), int(m_prediction.CenterMethod));
    e.setAttribute(QStringLiteral("ScaleMethod"), int(m_prediction.ScaleMethod));
    e.setAttribute(QStringLiteral("K"), m_prediction.K);
    visitMatrices(m_prediction, ModelRecordXml::DomWriter(doc, e));
}

void NodeModelKNNPrediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Content(element);
    // If the model is not registered yet the link stays null, and ReadFromXML_Children looks it up
    // again.
    Steps::linkByGuid(*this);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    // Filled as a fresh record and moved in at the end, so nothing of the former one mixes with
    // it. Without the element the former record stays.
    VLT::KNN::KNN_Prediction r;
    r.CenterMethod = VLT::CDataPretreat::CenterMethod(ModelRecordXml::intAttribute(e, "CenterMethod"));
    r.ScaleMethod = VLT::CDataPretreat::ScaleMethod(ModelRecordXml::intAttribute(e, "ScaleMethod"));
    r.K = ModelRecordXml::intAttribute(e, "K");
    visitMatrices(r, ModelRecordXml::DomReader(e));
    m_prediction = std::move(r);
}

void NodeModelKNNPrediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionXY::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    // A QXmlStreamWriter takes attributes only right after the start tag, so they must precede the
    // matrices.
    ModelRecordXml::writeAttribute(writer, "CenterMethod", int(m_prediction.CenterMethod));
    ModelRecordXml::writeAttribute(writer, "ScaleMethod", int(m_prediction.ScaleMethod));
    ModelRecordXml::writeAttribute(writer, "K", m_prediction.K);
    visitMatrices(m_prediction, ModelRecordXml::StreamWriter(writer));
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
