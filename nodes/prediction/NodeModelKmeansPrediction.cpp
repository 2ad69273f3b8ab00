/*
 * Applies a K-means model to new samples, keeps the outcome in one record and shows it as result
 * tables. Apply2Matrix checks and copies the matrix, takes the model, runs kmeans4new into
 * m_prediction and then has AddResultNodes build the tables from that record. Cloning, link
 * updates and refreshes go through the Steps template, which is given this class's record and
 * setter where it needs them. Both XML writers and the reader share one element name and one
 * matrix list. m_modelRecord is a plain pointer, so it is used after takeModel succeeds or while
 * m_model is non-null.
 */
#include "prediction/NodeModelKmeansPrediction.h"

#include "core/NodeFactrory.h"
#include "io/ModelRecordXml.h"
#include "models/NodeModelKMeans.h"
#include "prediction/RecordNewSampleSteps.h"

#include <array>

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
using Steps = RecordNewSampleSteps<NodeModelKmeansPrediction, NodePredictionX, NodeModelKMeans,
                                   &NodeModelKMeans::getKmeansModel>;
const QString kElement = QStringLiteral("KmeansPrediction");

NodeBase* make()
{
    return new NodeModelKmeansPrediction(NodeFactrory::tr("Unknown"));
}
// The prediction-command code makes the node too; its constructor gives it its own code.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node,
                                        {NodeBase::NT_NodeModelKmeansPrediction,
                                         NodeBase::NT_NodeModelKmeansPrediction_CommandCode},
                                        &make);
// This table is keyed by the type of the model, while the one above is keyed by the codes of the
// prediction node itself.
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelKMeans}, &make);

// Both writers and the reader go through this one list, so a matrix added here is saved and read
// back under the same name.
template <typename Record, typename Visitor>
void visitMatrices(Record& r, Visitor&& v)
{
    v("assignments", r.assignments);
    v("distanceToEachClass", r.distanceToEachClass);
}

struct Setting
{
    const char* name;
    int value;
};

// Both writers loop over this list, but ReadFromXML_Content spells the names again, so a new
// setting has to be added there too and the array size raised. Enumerations are stored as their
// integer values: renumbering an enumerator would change what saved projects mean.
std::array<Setting, 5> settingsOf(const VLT::Kmeans::Kmeans_Prediction& r)
{
    return {{{"CenterMethod", int(r.CenterMethod)},
             {"ScaleMethod", int(r.ScaleMethod)},
             {"disType", int(r.disType)},
             {"disTypeParm", r.disTypeParm},
             {"kClass", r.kClass}}};
}

// The cluster number of each distance column: the numbers present in the
// model's assignments, ascending (a cluster left empty has no column), or the
// column positions when no model tells them.
QStringList clusterNames(const VLT::Kmeans::Kmeans_Model* model, arma::uword columns)
{
    arma::vec numbers;
    if (model && !model->assignments.is_empty())
        numbers = arma::unique(arma::vectorise(model->assignments));
    // Assignments 0, 2, 2, 5 give the numbers 0, 2, 5, so three columns become "Class 0", "Class
    // 2" and "Class 5". With four columns the counts differ and regspace supplies 0 to 3 instead;
    // the test also keeps numbers(j) in range.
    if (numbers.n_elem != columns)
        numbers = arma::regspace<arma::vec>(0, double(columns) - 1.0);
    QStringList names;
    for (arma::uword j = 0; j < columns; ++j)
        names << NodeModelKmeansPrediction::tr("Class %1").arg(qlonglong(numbers(j)));
    return names;
}
} // namespace

NodeModelKmeansPrediction::NodeModelKmeansPrediction(const QString& name, NodeBase* parent)
    : NodePredictionX(name, parent)
{
    m_nNodeType = NT_NodeModelKmeansPrediction;
}

// Members are destroyed before a base destructor runs, so cleanup left to the base would come
// after m_prediction is gone.
NodeModelKmeansPrediction::~NodeModelKmeansPrediction()
{
    // The result tables go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelKmeansPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionX*, const NodeModelX& model,
                                            const VLT_VeltraneDLL_Control_Data&)
{
    if (!matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0 || matrix->getMat()->n_cols == 0)
        return -1;
    copyNewDataOf(*matrix);
    emit reportMsg(QSharedPointer<Msg>::create(tr("Start Kmeans Running for Prediction"), Msg::Information,
                                               NT_NodeCommandModelKMeans));
    // m_modelRecord is dereferenced below, so the run stops here when the model cannot be taken;
    // the data copied above is not taken back.
    if (!Steps::takeModel(*this, model))
        return -1;
    const int result = VLT::Kmeans::kmeans4new(*matrix->getMat(), *m_modelRecord, m_prediction);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of Kmeans Running for Prediction"), Msg::Information,
                                               NT_NodeCommandModelKMeans));
    addDisplayInformationOfPredictionNode(GetName());
    return 0;
}

int NodeModelKmeansPrediction::AddResultNodes()
{
    NodeBase* folder = Steps::resultFolder(*this, tr("Prediction"));
    if (!folder)
        return -1;
    Steps::sampleTable(*this, folder, "AssignmentsClass", tr("Assigned Class"), m_prediction.assignments,
                       ResultAxis::single(tr("Class"), tr("Class")));
    ResultAxis clusters;
    // The record pointer is passed on just while the model node lives, because a QPointer turns
    // null with its node and a plain pointer does not. Without a model the columns are named by
    // position.
    clusters.names = {clusterNames(m_model ? m_modelRecord : nullptr, m_prediction.distanceToEachClass.n_cols)};
    clusters.titles = {tr("Class")};
    Steps::sampleTable(*this, folder, "DistanceToEachClass", tr("Distance to each Class"),
                       m_prediction.distanceToEachClass, clusters);
    return 0;
}

void NodeModelKmeansPrediction::setKmeans_Prediction(VLT::Kmeans::Kmeans_Prediction record, bool rebuild)
{
    // A result folder made here keeps its construction tag: it is refreshed, not made anew.
    Steps::refresh(*this, m_prediction, std::move(record), rebuild, tr("Prediction"));
}

NodeBase* NodeModelKmeansPrediction::Clone() const
{
    return Steps::clone(*this, &NodeModelKmeansPrediction::m_prediction,
                        &NodeModelKmeansPrediction::setKmeans_Prediction);
}

void NodeModelKmeansPrediction::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelKmeansPrediction::m_prediction,
                     &NodeModelKmeansPrediction::setKmeans_Prediction);
}

void NodeModelKmeansPrediction::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelKmeansPrediction::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

void NodeModelKmeansPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionX::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    // QDomElement is a handle to a shared node, so attributes and matrices added after appendChild
    // still land in the document.
    element.appendChild(e);
    for (const Setting& s : settingsOf(m_prediction))
        e.setAttribute(QString::fromLatin1(s.name), s.value);
    visitMatrices(m_prediction, ModelRecordXml::DomWriter(doc, e));
}

void NodeModelKmeansPrediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionX::ReadFromXML_Content(element);
    Steps::linkByGuid(*this);
    const QDomElement e = element.firstChildElement(kElement);
    // A project without this element leaves the current record as it was; the base content has
    // been read and the link step done by then.
    if (e.isNull())
        return;
    using ModelRecordXml::intAttribute;
    VLT::Kmeans::Kmeans_Prediction r;
    r.CenterMethod = VLT::CDataPretreat::CenterMethod(intAttribute(e, "CenterMethod"));
    r.ScaleMethod = VLT::CDataPretreat::ScaleMethod(intAttribute(e, "ScaleMethod"));
    r.disType = VLT::Gfun::Distance_Type(intAttribute(e, "disType"));
    r.disTypeParm = intAttribute(e, "disTypeParm");
    r.kClass = intAttribute(e, "kClass");
    visitMatrices(r, ModelRecordXml::DomReader(e));
    m_prediction = std::move(r);
}

void NodeModelKmeansPrediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionX::Save3XML_Content(writer);
    writer.writeStartElement(kElement);
    // QXmlStreamWriter accepts attributes just after the start tag, so the settings have to be
    // written before the matrices.
    for (const Setting& s : settingsOf(m_prediction))
        ModelRecordXml::writeAttribute(writer, s.name, s.value);
    visitMatrices(m_prediction, ModelRecordXml::StreamWriter(writer));
    writer.writeEndElement();
}

} // namespace Interfaces
} // namespace VLT
