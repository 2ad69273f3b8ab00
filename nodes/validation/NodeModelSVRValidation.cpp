/*
 * Checks a support-vector regression model on new samples and shows its errors, fit and predicted
 * values as tables, with a plot of predicted against reference values. A run lets svr4new fill
 * m_validation, and AddResultNodes() turns that record into the tree. The plot holds pointers to
 * the node's Y matrix and to a table made just before it, so the order of building matters. Steps
 * handles linking, copying and refreshing through the record member and its setter. The DOM form
 * of the saved record carries the diagnostics, while the stream form does not.
 */
#include "validation/NodeModelSVRValidation.h"

#include "core/NodeFactrory.h"
#include "io/ModelRecordXml.h"
#include "models/NodeModelSVR.h"
#include "models/SvmModelSteps.h"
#include "plots/results/ValidationResultPlots.h"
#include "prediction/PredictionResultTree.h"
#include "prediction/RecordNewSampleSteps.h"
#include "svm/SVMModels.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace VLT {
namespace Interfaces {

namespace {
using Steps = RecordNewSampleSteps<NodeModelSVRValidation, NodeValidationXY, NodeModelSVR, &NodeModelSVR::getSVRModel>;
// The tables of one value, made as the model's are.
using Tables = SvmModelSteps<NodeModelSVRValidation>;
// The prediction node's element name, kept for the validation record too.
const QString kElement = QStringLiteral("SVRPrediction");

NodeBase* make()
{
    return new NodeModelSVRValidation(NodeFactrory::tr("Unknown"));
}
// One maker serves both tables: the first is keyed by this node's type, the second by the type of
// the model it validates.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelSVRValidation}, &make);
const NodeFactoryRegistrar registerValidation(NodeFactrory::Table::Validation, {NodeBase::NT_NodeModelSVR}, &make);

// The stream form leaves the diagnostics out.
constexpr auto kStreamMembers = [](auto& r, auto& v) {
    // Each field is visited with the name it is stored under. Saving and reading share these
    // names, so a changed string no longer matches records already written.
    v("YPredicted", r.YPredicted);
    v("YPredictedError", r.YPredictedError);
    v("RMSE", r.RMSE);
    v("R2Y", r.R2Y);
};
// Extends the shorter list instead of repeating it, which keeps the common fields the same in both
// forms.
constexpr auto kMembers = [](auto& r, auto& v) {
    kStreamMembers(r, v);
    v("PredictionDiagnostics", r.PredictionDiagnostics);
};
} // namespace

NodeModelSVRValidation::NodeModelSVRValidation(const QString& name, NodeBase* parent)
    : NodeValidationXY(name, parent)
{
    m_nNodeType = NT_NodeModelSVRValidation;
}

NodeModelSVRValidation::~NodeModelSVRValidation()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    // The children must go while m_validation and m_matY still exist: the plot made in
    // AddResultNodes() holds the address of m_matY.
    RemoveAllChildren();
}

int NodeModelSVRValidation::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY*,
                                         const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data&)
{
    // Steps::validate gets the model's record to the lambda, which needs only the two matrices and
    // that record. The output is not a parameter: svr4new writes into m_validation through the
    // captured this.
    return Steps::validate(*this, matrix, yNames, model, tr("End of SVR Modeling for Prediction"),
                           NT_NodeCommandModelSVR,
                           [this](const arma::mat& x, const arma::mat& y, const VLT::SVM::SVR_Model& record) {
                               return int(VLT::SVM::svr4new(x, y, record, m_validation));
                           });
}

// Makes the overview folder before the tree, then the tables, then the one plot. The tables have
// to precede the plot, which looks one of them up.
int NodeModelSVRValidation::AddResultNodes()
{
    NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), true);
    if (overview)
        overview->SetName(tr("Overview"));
    const PredictionResultTree tree(*this, m_frame, tr("Validation"));
    NodeBase* folder = tree.results();
    // All three folders are required here, the overview included, because the diagnostics table
    // goes into it. If one is null, no table or plot is made and 0 is returned.
    if (!overview || !folder || !tree.plots())
        return 0;
    // The record holds R2Y then RMSE; the columns keep their established names.
    Tables::diagnostics(overview, m_validation.PredictionDiagnostics, {tr("Q2Y"), tr("RMSEP")});
    // The record's RMSE is shown as RMSEP, the same title its column has in the diagnostics table.
    Tables::single(folder, "RMSEP", tr("RMSEP"), m_validation.RMSE, tr("RMSEP"));
    // Likewise the field R2Y appears as Q2Y, so a search for the shown name will not find the
    // field.
    Tables::single(folder, "Q2Y", tr("Q2Y"), m_validation.R2Y, tr("Q2Y"));
    // The tag "Y Predicted" is used again below to find this table for the plot, so both strings
    // must change together.
    Steps::sampleTable(*this, folder, "Y Predicted", tr("Y Predicted"), m_validation.YPredicted,
                       PredictionResultTree::components(1, m_validation.YPredicted.n_cols));
    Steps::sampleTable(*this, folder, "Y Predicted Errors", tr("Y Predicted Errors"), m_validation.YPredictedError,
                       PredictionResultTree::components(1, m_validation.YPredictedError.n_cols));
    // The plot is set up only if the tree returns one; a null result leaves the tables in place
    // without it.
    if (auto* plot = tree.plot<NodeValidationPredictedReference>(NT_NodeValidationPredictedReference,
                                                                 "Predicted vs. Reference",
                                                                 tr("Predicted vs. Reference"))) {
        plot->m_optimalAction = false;
        // The address of the member is stored, not a copy, so the plot sees the current m_matY and
        // must not outlive this node.
        plot->m_referenceMatrix = &m_matY;
        // Searched for in the results folder, where the table was placed a few steps earlier.
        plot->m_predictedMatrix = PredictionResultTree::tableIn(folder, "Y Predicted");
    }
    return 0;
}

// Hands over the record member by reference and moves the new values in, leaving it to
// Steps::refresh to act on rebuild.
void NodeModelSVRValidation::setSVR_Validation(VLT::SVM::SVR_Validation record, bool rebuild)
{
    // A result folder made here keeps its construction tag: it is refreshed, not made anew.
    Steps::refresh(*this, m_validation, std::move(record), rebuild, tr("Validation"));
}

NodeBase* NodeModelSVRValidation::Clone() const
{
    // Copying goes through the setter, so a cloned node takes its record the same way as one set
    // from outside.
    return Steps::clone(*this, &NodeModelSVRValidation::m_validation, &NodeModelSVRValidation::setSVR_Validation);
}

void NodeModelSVRValidation::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelSVRValidation::m_validation, &NodeModelSVRValidation::setSVR_Validation);
}

void NodeModelSVRValidation::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelSVRValidation::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

// The base writes its content first and the SVR record follows in its own element, with the
// diagnostics included.
void NodeModelSVRValidation::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    NodeValidationXY::Save2XML_Content(doc, element);
    ModelRecordXml::saveWithMethods(doc, element, kElement, m_validation, kMembers);
}

// Follows the order of saving: base content, then the record. The link by GUID is made in between,
// and its outcome is not checked, so the record is read even when no model is found.
void NodeModelSVRValidation::ReadFromXML_Content(QDomElement& element)
{
    NodeValidationXY::ReadFromXML_Content(element);
    Steps::linkByGuid(*this);
    ModelRecordXml::readWithMethods(element, kElement, m_validation, kMembers);
}

// Uses the shorter list, so a record written this way has no PredictionDiagnostics.
void NodeModelSVRValidation::Save3XML_Content(QXmlStreamWriter& writer)
{
    NodeValidationXY::Save3XML_Content(writer);
    ModelRecordXml::saveWithMethods(writer, kElement, m_validation, kStreamMembers);
}

} // namespace Interfaces
} // namespace VLT
