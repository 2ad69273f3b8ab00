/*
 * Predicts classes for new samples with a support-vector classification model, shows them in one
 * table and stores them in the project file. Apply2Matrix lets svc4new write into m_prediction,
 * AddResultNodes builds the table from that member, and the XML methods save and restore it.
 * Cloning and setSVC_Prediction replace the record through the refresh path. Linking to the model
 * and the tree work lie in the shared Steps template.
 */
#include "prediction/NodeModelSVCPrediction.h"

#include "core/NodeFactrory.h"
#include "io/ModelRecordXml.h"
#include "models/NodeModelSVC.h"
#include "prediction/PredictionResultTree.h"
#include "prediction/RecordNewSampleSteps.h"
#include "svm/SVMModels.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
using Steps = RecordNewSampleSteps<NodeModelSVCPrediction, NodePredictionXY, NodeModelSVC, &NodeModelSVC::getSVCModel>;
// Used for writing and for reading alike; changing it would keep records in existing project files
// from being found under this name.
const QString kElement = QStringLiteral("svmmodel");

NodeBase* make()
{
    return new NodeModelSVCPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelSVCPrediction}, &make);
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelSVC}, &make);

// One member list serves both directions: v is the writer or the reader, and auto& lets r bind to
// a const or a mutable record. A member added here is therefore saved and read together.
constexpr auto kMembers = [](auto& r, auto& v) { v("YPredicted", r.YPredicted); };
} // namespace

NodeModelSVCPrediction::NodeModelSVCPrediction(const QString& name, NodeBase* parent)
    : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelSVCPrediction;
}

NodeModelSVCPrediction::~NodeModelSVCPrediction()
{
    // The result table goes before the record it shows.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelSVCPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                         const VLT_VeltraneDLL_Control_Data&)
{
    // Only the end of the run is reported.
    return Steps::predict(*this, matrix, model, QString(), tr("End of SVC Modeling for Prediction"),
                          NodeModelSVC::kMessageOperation,
                          [this](const arma::mat& x, const VLT::SVM::SVC_Model& record) {
                              // The kernel fills the node's own record through the captured this,
                              // so the lambda is valid only while the node lives. Its result is
                              // converted to int for Steps.
                              return int(VLT::SVM::svc4new(x, record, m_prediction));
                          });
}

int NodeModelSVCPrediction::AddResultNodes()
{
    // Without a folder no table is made, and the method still returns 0.
    if (NodeBase* folder = Steps::resultFolder(*this, tr("Prediction")))
        Steps::sampleTable(*this, folder, "Y Predicted", tr("Y Predicted"), m_prediction.YPredicted,
                           PredictionResultTree::components(1, m_prediction.YPredicted.n_cols));
    return 0;
}

void NodeModelSVCPrediction::setSVC_Prediction(VLT::SVM::SVC_Prediction record, bool rebuild)
{
    // A result folder made here keeps its construction tag: it is refreshed, not made anew.
    Steps::refresh(*this, m_prediction, std::move(record), rebuild, tr("Prediction"));
}

NodeBase* NodeModelSVCPrediction::Clone() const
{
    // The member pointer names the record to copy and the setter is the way it enters the copy, so
    // a clone takes the same route as any other replaced record.
    return Steps::clone(*this, &NodeModelSVCPrediction::m_prediction, &NodeModelSVCPrediction::setSVC_Prediction);
}

void NodeModelSVCPrediction::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelSVCPrediction::m_prediction, &NodeModelSVCPrediction::setSVC_Prediction);
}

void NodeModelSVCPrediction::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelSVCPrediction::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

void NodeModelSVCPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionXY::Save2XML_Content(doc, element);
    ModelRecordXml::saveWithMethods(doc, element, kElement, m_prediction, kMembers);
}

void NodeModelSVCPrediction::ReadFromXML_Content(QDomElement& element)
{
    // The base content comes first, then the link to the model, then the record.
    NodePredictionXY::ReadFromXML_Content(element);
    Steps::linkByGuid(*this);
    ModelRecordXml::readWithMethods(element, kElement, m_prediction, kMembers);
}

void NodeModelSVCPrediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionXY::Save3XML_Content(writer);
    ModelRecordXml::saveWithMethods(writer, kElement, m_prediction, kMembers);
}

} // namespace Interfaces
} // namespace VLT
