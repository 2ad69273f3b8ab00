/*
 * Predicts responses for new samples with a support-vector regression model and keeps them as a
 * single matrix, YPredicted. The matrix is filled by svr4new during Apply2Matrix, by
 * setSVR_Prediction, or by ReadFromXML_Content, and AddResultNodes turns it into one table. The
 * shared Steps template handles the model link, the copies and the result tree, while this code
 * supplies the kernel, the texts and the XML layout.
 */
#include "prediction/NodeModelSVRPrediction.h"

#include "core/NodeFactrory.h"
#include "io/ModelRecordXml.h"
#include "models/NodeModelSVR.h"
#include "prediction/PredictionResultTree.h"
#include "prediction/RecordNewSampleSteps.h"
#include "svm/SVMModels.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
using Steps = RecordNewSampleSteps<NodeModelSVRPrediction, NodePredictionXY, NodeModelSVR, &NodeModelSVR::getSVRModel>;
const QString kElement = QStringLiteral("SVRPrediction");

NodeBase* make()
{
    return new NodeModelSVRPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelSVRPrediction}, &make);
// Keyed by the model's type, so that a lookup starting from an SVR model yields the matching
// prediction node; the line above serves lookups by the prediction's own type.
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelSVR}, &make);

constexpr auto kMembers = [](auto& r, auto& v) { v("YPredicted", r.YPredicted); };
} // namespace

NodeModelSVRPrediction::NodeModelSVRPrediction(const QString& name, NodeBase* parent)
    : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelSVRPrediction;
}

NodeModelSVRPrediction::~NodeModelSVRPrediction()
{
    // The result table goes before the record it shows.
    EmitSignal_aboutToBeDeleted();
    // Children are removed while m_prediction still exists; it is destroyed right after this body,
    // ahead of the base class.
    RemoveAllChildren();
}

int NodeModelSVRPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                         const VLT_VeltraneDLL_Control_Data&)
{
    return Steps::predict(*this, matrix, model, tr("Start SVR Modeling for Prediction"),
                          tr("End of SVR Modeling for Prediction"), NT_NodeCommandModelSVR,
                          [this](const arma::mat& x, const VLT::SVM::SVR_Model& record) {
                              // Writes straight into m_prediction, so the previous prediction
                              // isn't kept aside here while the kernel runs.
                              return int(VLT::SVM::svr4new(x, record, m_prediction));
                          });
}

int NodeModelSVRPrediction::AddResultNodes()
{
    // The column count is read from the record at the time of the call: a matrix with one column
    // gives components(1, 1). The table refers to the record's matrix, which is why the record
    // must outlast it.
    if (NodeBase* folder = Steps::resultFolder(*this, tr("Prediction")))
        Steps::sampleTable(*this, folder, "Y Predicted", tr("Y Predicted"), m_prediction.YPredicted,
                           PredictionResultTree::components(1, m_prediction.YPredicted.n_cols));
    return 0;
}

void NodeModelSVRPrediction::setSVR_Prediction(VLT::SVM::SVR_Prediction record, bool rebuild)
{
    // A result folder made here keeps its construction tag: it is refreshed, not made anew.
    Steps::refresh(*this, m_prediction, std::move(record), rebuild, tr("Prediction"));
}

NodeBase* NodeModelSVRPrediction::Clone() const
{
    return Steps::clone(*this, &NodeModelSVRPrediction::m_prediction, &NodeModelSVRPrediction::setSVR_Prediction);
}

void NodeModelSVRPrediction::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelSVRPrediction::m_prediction, &NodeModelSVRPrediction::setSVR_Prediction);
}

void NodeModelSVRPrediction::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelSVRPrediction::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

// Writes the base content and then the record, as Save3XML_Content does with a stream writer. Both
// use the same element name and member list, and ReadFromXML_Content is the one reader for either
// form, so the two must stay in step.
void NodeModelSVRPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionXY::Save2XML_Content(doc, element);
    ModelRecordXml::saveWithMethods(doc, element, kElement, m_prediction, kMembers);
}

void NodeModelSVRPrediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Content(element);
    // Runs after the base content has been read and before the record is restored.
    Steps::linkByGuid(*this);
    ModelRecordXml::readWithMethods(element, kElement, m_prediction, kMembers);
}

void NodeModelSVRPrediction::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodePredictionXY::Save3XML_Content(writer);
    ModelRecordXml::saveWithMethods(writer, kElement, m_prediction, kMembers);
}

} // namespace Interfaces
} // namespace VLT
