/*
 * Predicts responses for new samples with an MLR model and shows them as one table. Apply2Matrix
 * validates and copies the matrix, takes the model, fills m_prediction through mlr4new and calls
 * AddResultNodes, in that order, because each step uses what the one before it left. The table's
 * column names come from the linked model and not from the record, so building it needs a live
 * m_model. The record is saved as attributes plus one matrix, and read back under the same names.
 */
#include "prediction/NodeModelMLRPrediction.h"

#include "core/NodeFactrory.h"
#include "io/ModelRecordXml.h"
#include "models/NodeModelMLR.h"
#include "prediction/RecordNewSampleSteps.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
using Steps = RecordNewSampleSteps<NodeModelMLRPrediction, NodePredictionXY, NodeModelMLR, &NodeModelMLR::getMLRModel>;
const QString kElement = QStringLiteral("MLRPrediction");

NodeBase* make()
{
    return new NodeModelMLRPrediction(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelMLRPrediction}, &make);
// Looked up by the type of the model, so an MLR model leads to this prediction node.
const NodeFactoryRegistrar registerPrediction(NodeFactrory::Table::Prediction, {NodeBase::NT_NodeModelMLR}, &make);
} // namespace

NodeModelMLRPrediction::NodeModelMLRPrediction(const QString& name, NodeBase* parent)
    : NodePredictionXY(name, parent)
{
    m_nNodeType = NT_NodeModelMLRPrediction;
}

NodeModelMLRPrediction::~NodeModelMLRPrediction()
{
    // The result tables go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelMLRPrediction::Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY*, const NodeModelXY& model,
                                         const VLT_VeltraneDLL_Control_Data&)
{
    // Tested before anything is copied, so a null or empty matrix returns -1 and leaves the node
    // unchanged.
    if (!matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0 || matrix->getMat()->n_cols == 0)
        return -1;
    copyNewDataOf(*matrix);
    emit reportMsg(QSharedPointer<Msg>::create(tr("Start MLR Modeling for Prediction"), Msg::Information,
                                               NT_NodeCommandModelMLR));
    if (!Steps::takeModel(*this, model))
        return -1;
    // A nonzero code goes back to the caller as it is, and neither the table nor the closing
    // message follows.
    const int result = VLT::MLR::mlr4new(*matrix->getMat(), *m_modelRecord, m_prediction);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;
    emit reportMsg(
        QSharedPointer<Msg>::create(tr("End of MLR Running."), Msg::Information, NT_NodeCommandModelMLR));
    addDisplayInformationOfPredictionNode(GetName());
    return 0;
}

int NodeModelMLRPrediction::AddResultNodes()
{
    NodeBase* folder = Steps::resultFolder(*this, tr("Prediction"));
    // The folder is requested before the model is tested, so a call without a model can still have
    // touched the folder when it returns -1.
    if (!folder || !m_model)
        return -1;
    ResultAxis responses;
    // The axis takes a list of name lists: a model with two responses gives one list of two names,
    // under the single title set below.
    responses.names = {m_model->getYNames()};
    responses.titles = {tr("Y Names")};
    Steps::sampleTable(*this, folder, "Y Predicted", tr("Y Predicted"), m_prediction.YPredicted, responses);
    return 0;
}

// The record comes by value, so a caller may pass this node's own record: the copy is complete
// before m_prediction is replaced.
void NodeModelMLRPrediction::setMLR_Prediction(VLT::MLR::MLR_Prediction record, bool rebuild)
{
    // A result folder made here keeps its construction tag: it is refreshed, not made anew.
    Steps::refresh(*this, m_prediction, std::move(record), rebuild, tr("Prediction"));
}

NodeBase* NodeModelMLRPrediction::Clone() const
{
    return Steps::clone(*this, &NodeModelMLRPrediction::m_prediction, &NodeModelMLRPrediction::setMLR_Prediction);
}

void NodeModelMLRPrediction::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelMLRPrediction::m_prediction,
                     &NodeModelMLRPrediction::setMLR_Prediction);
}

void NodeModelMLRPrediction::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelMLRPrediction::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

void NodeModelMLRPrediction::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodePredictionXY::Save2XML_Content(doc, element);
    QDomElement e = doc.createElement(kElement);
    element.appendChild(e);
    e.setAttribute(QStringLiteral("CenterMethod"), int(m_prediction.CenterMethod));
    e.setAttribute(QStringLiteral("ScaleMethod"), int(m_prediction.ScaleMethod));
    // Stored as 1 or 0; the reader tests for nonzero, so a 1 comes back as true.
    e.setAttribute(QStringLiteral("bIntercept"), m_prediction.bIntercept ? 1 : 0);
    ModelRecordXml::DomWriter writer(doc, e);
    writer("YPredicted", m_prediction.YPredicted);
}

void NodeModelMLRPrediction::ReadFromXML_Content(QDomElement& element)
{
    NodePredictionXY::ReadFromXML_Content(element);
    // Runs before the early return below, so the link step is also done for a project that holds
    // no MLR record.
    Steps::linkByGuid(*this);
    const QDomElement e = element.firstChildElement(kElement);
    if (e.isNull())
        return;
    // Filled aside and moved into m_prediction at the end, so the member changes in one step and a
    // missing element leaves it alone.
    VLT::MLR::MLR_Prediction r;
    r.CenterMethod = VLT::CDataPretreat::CenterMethod(ModelRecordXml::intAttribute(e, "CenterMethod"));
    r.ScaleMethod = VLT::CDataPretreat::ScaleMethod(ModelRecordXml::intAttribute(e, "ScaleMethod"));
    r.bIntercept = ModelRecordXml::intAttribute(e, "bIntercept") != 0;
    ModelRecordXml::DomReader reader(e);
    reader("YPredicted", r.YPredicted);
    m_prediction = std::move(r);
}

} // namespace Interfaces
} // namespace VLT
