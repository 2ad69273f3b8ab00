/*
 * Checks a support-vector classification model on new samples and shows the accuracy and the
 * predicted classes as tables. A run lets svc4new write straight into m_validation, and the tables
 * are then built from that record. Linking, copying and refreshing are left to Steps, which is
 * told through member pointers which record and which setter to use. Saving has two forms that
 * share one list of fields, the stream form being the shorter.
 */
#include "validation/NodeModelSVCValidation.h"

#include "core/NodeFactrory.h"
#include "io/ModelRecordXml.h"
#include "models/NodeModelSVC.h"
#include "models/SvmModelSteps.h"
#include "prediction/PredictionResultTree.h"
#include "prediction/RecordNewSampleSteps.h"
#include "svm/SVMModels.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
using Steps = RecordNewSampleSteps<NodeModelSVCValidation, NodeValidationXY, NodeModelSVC, &NodeModelSVC::getSVCModel>;
// The tables of one value, made as the model's are.
using Tables = SvmModelSteps<NodeModelSVCValidation>;
// The prediction node's element name, kept for the validation record too.
const QString kElement = QStringLiteral("svmmodel");

NodeBase* make()
{
    return new NodeModelSVCValidation(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelSVCValidation}, &make);
// Keyed by the model's type, not the node's own, so the validation table leads from an SVC model
// to this class.
const NodeFactoryRegistrar registerValidation(NodeFactrory::Table::Validation, {NodeBase::NT_NodeModelSVC}, &make);

// The stream form leaves the diagnostics out.
constexpr auto kStreamMembers = [](auto& r, auto& v) {
    // The visitor v gets each field with its stored name. The same list serves saving and reading,
    // so the two cannot drift apart, but changing a name here changes the format of the record.
    v("YPredicted", r.YPredicted);
    v("ACC", r.ACC);
};
// Calls the shorter list first, so a field added there reaches both forms.
constexpr auto kMembers = [](auto& r, auto& v) {
    kStreamMembers(r, v);
    v("PredictionDiagnostics", r.PredictionDiagnostics);
};
} // namespace

NodeModelSVCValidation::NodeModelSVCValidation(const QString& name, NodeBase* parent)
    : NodeValidationXY(name, parent)
{
    // Has to be the type under which make() is registered in the node table.
    m_nNodeType = NT_NodeModelSVCValidation;
}

NodeModelSVCValidation::~NodeModelSVCValidation()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    // Done in the body because m_validation is destroyed right after it.
    RemoveAllChildren();
}

// The lambda captures this and fills m_validation directly, so the record is a target of the
// calculation and not a value returned by it. The library's result is converted to the plain int
// that is handed back.
int NodeModelSVCValidation::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY*,
                                         const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data&)
{
    return Steps::validate(*this, matrix, yNames, model, tr("End of SVC Modeling for Prediction"),
                           NodeModelSVC::kMessageOperation,
                           [this](const arma::mat& x, const arma::mat& y, const VLT::SVM::SVC_Model& record) {
                               return int(VLT::SVM::svc4new(x, y, record, m_validation));
                           });
}

int NodeModelSVCValidation::AddResultNodes()
{
    NodeBase* folder = Steps::resultFolder(*this, tr("Validation"));
    // Without a folder there is nowhere to put the tables, and the call still returns 0.
    if (!folder)
        return 0;
    Tables::single(folder, "Accuracy", tr("Accuracy"), m_validation.ACC, tr("Accuracy"));
    // The component titles run to the matrix's own column count, so a single column gets one
    // title.
    Steps::sampleTable(*this, folder, "Y Predicted", tr("Y Predicted"), m_validation.YPredicted,
                       PredictionResultTree::components(1, m_validation.YPredicted.n_cols));
    return 0;
}

// m_validation goes in by reference as the place to fill, while the new record is moved in; the
// caller's copy is left as it was unless the caller moves it too.
void NodeModelSVCValidation::setSVC_Validation(VLT::SVM::SVC_Validation record, bool rebuild)
{
    // A result folder made here keeps its construction tag: it is refreshed, not made anew.
    Steps::refresh(*this, m_validation, std::move(record), rebuild, tr("Validation"));
}

NodeBase* NodeModelSVCValidation::Clone() const
{
    // Steps receives the record as a member pointer and the setter beside it, so the copy is
    // filled through setSVC_Validation().
    return Steps::clone(*this, &NodeModelSVCValidation::m_validation, &NodeModelSVCValidation::setSVC_Validation);
}

void NodeModelSVCValidation::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelSVCValidation::m_validation, &NodeModelSVCValidation::setSVC_Validation);
}

void NodeModelSVCValidation::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelSVCValidation::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

void NodeModelSVCValidation::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidationXY::Save2XML_Content(doc, element);
    ModelRecordXml::saveWithMethods(doc, element, kElement, m_validation, kMembers);
}

// The base content is read before the model is looked up by its GUID. The record is read whether
// or not a model was found, so the figures do not depend on the link.
void NodeModelSVCValidation::ReadFromXML_Content(QDomElement& element)
{
    NodeValidationXY::ReadFromXML_Content(element);
    Steps::linkByGuid(*this);
    ModelRecordXml::readWithMethods(element, kElement, m_validation, kMembers);
}

// Writes only YPredicted and ACC, which are also the two fields AddResultNodes() shows.
void NodeModelSVCValidation::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeValidationXY::Save3XML_Content(writer);
    ModelRecordXml::saveWithMethods(writer, kElement, m_validation, kStreamMembers);
}

} // namespace Interfaces
} // namespace VLT
