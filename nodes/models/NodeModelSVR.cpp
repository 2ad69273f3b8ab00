/*
 * Trains a support-vector regression and shows its record as tables and one plot of predicted
 * against reference values. Apply2Matrix gives the shared run template a lambda that fills
 * m_model, and AddResultNodes builds the tables first and then the plot, which points at two of
 * those tables and at the reference Y matrix of this node. Marked samples travel between plot and
 * model in both directions. Saving and reading use one common list of matrices, and copying goes
 * through XYModelSteps.
 */
#include "models/NodeModelSVR.h"

#include "commands/NodeCommandModelSVR.h"
#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "models/SvmModelSteps.h"
#include "models/XYModelSteps.h"
#include "models/XYResultTree.h"
#include "plots/results/PredictionBasePlots.h"
#include "svm/SVMCrossValidation.h"

#include <QSharedPointer>

namespace VLT {
namespace Interfaces {

namespace {
using Steps = SvmModelSteps<NodeModelSVR>;
// Replacing and copying the record.
using Copy = XYModelSteps<NodeModelSVR, NodeCommandModelSVR>;
// Messages carry the command's node type, so run() gets the same value for the command lookup and
// for the messages.
constexpr int kOperation = NodeBase::NT_NodeCommandModelSVR;

NodeBase* make()
{
    return new NodeModelSVR(NodeFactrory::tr("Unknown"));
}
// Registered twice with one maker, under the model's own type and under its command's type.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelSVR}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelSVR}, &make);

// Names each stored matrix once for both saving and reading; Record may be const or not. A new
// matrix field has to be added here to reach the file, and a changed string no longer matches
// files written before.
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
// An object around the template, so that it can be handed to the save and read steps as an
// argument.
constexpr auto kVisit = [](auto& r, auto&& v) { visitMatrices(r, v); };
} // namespace

NodeModelSVR::NodeModelSVR(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelSVR;
}

NodeModelSVR::~NodeModelSVR()
{
    // The result tables go before the record they show.
    EmitSignal_aboutToBeDeleted();
    // Done here and not left to the base class, because the plot holds a pointer to m_matY and the
    // tables show m_model, and both members still exist at this point.
    RemoveAllChildren();
}

int NodeModelSVR::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                               NodeMatrix* prediction, const QStringList& yNames,
                               const VLT_VeltraneDLL_Control_Data& control)
{
    return Steps::run<NodeCommandModelSVR>(
        *this, calibration, validation, prediction, yNames, control, NT_NodeCommandModelSVR, kOperation,
        tr("Start SVR modeling."), tr("SVR"),
        [&](const arma::mat& data, const arma::mat& y, const NodeCommandModelSVR& command,
            const arma::Row<double>& weights, const arma::Col<unsigned int>& index) {
            // A local copy, so that filling in defaults does not change the command.
            arma::Row<double> yWeights = command.getYWeights();
            // No weights set means a weight of 1 for each response: with one Y column the row
            // becomes {1}. Weights that are set go on unchanged.
            if (yWeights.is_empty())
                yWeights.ones(y.n_cols);
            return int(VLT::SVM::svr(data, y, command.getSVMparameter(), weights, yWeights, m_model,
                                     command.getCVType(), command.getCVYOrder(), command.getFold(),
                                     command.getStartIndex(), index, command.getCenterMethod(),
                                     command.getScaleMethod(), control, &NodeBase::CallBackFun, this));
        });
}

int NodeModelSVR::AddResultNodes()
{
    NodeBase *overview = nullptr, *modeling = nullptr, *cv = nullptr;
    Steps::folders(*this, overview, modeling, cv);
    if (!overview || !modeling || !cv)
        return 0;
    // Fetched after the check and left out of it: without this folder the tables are still built
    // and only the plot is skipped.
    NodeBase* plots = GetSubNode(NT_NodeFoldPlots, true);
    const VLT::SVM::SVR_Model& r = m_model;
    // Four names in the order of the columns: R2Y, Q2Y, RMSE, RMSECV.
    Steps::diagnostics(overview, r.PredictionDiagnostics, {tr("R2Y"), tr("Q2Y"), tr("RMSE"), tr("RMSECV")});
    Steps::single(modeling, "Q2Y", tr("Q2Y"), r.Q2Y, tr("Q2Y"));
    Steps::single(modeling, "R2Y", tr("R2Y"), r.R2Y, tr("R2Y"));
    Steps::single(modeling, "RMSE", tr("RMSE"), r.RMSE_Calibration, tr("RMSE"));
    Steps::single(modeling, "RMSEcv", tr("RMSEcv"), r.RMSE_Validation, tr("RMSECV"));
    Steps::variableRow(*this, modeling, "X Means", tr("X Means"), r.xCent);
    Steps::responseRow(*this, modeling, "Y Means", tr("Y Means"), r.yCent);
    Steps::variableRow(*this, modeling, "X Weights", tr("X Weights"), r.xWeights);
    Steps::responseRow(*this, modeling, "Y Weights", tr("Y Weights"), r.yWeights);
    // The plot below finds this table and the next by their tags, so a tag changed here has to be
    // changed there too.
    Steps::sampleColumn(*this, cv, "Y Predicted Calibration", tr("Y Predicted"), r.YPredicted, tr("Y Predicted"));
    Steps::sampleColumn(*this, cv, "Y Predicted Validation", tr("Y Predicted of CV"), r.YPredictedValidation,
                        tr("Y Predicted of CV"));
    Steps::sampleColumn(*this, cv, "Y Predicted Error Calibration", tr("Y Predicted Error"), r.YPredictedError,
                        tr("Y Predicted Errors"));
    Steps::sampleColumn(*this, cv, "Y Predicted Error Validation", tr("Y Predicted Error of CV"),
                        r.YPredictedErrorValidation, tr("Y Predicted Error of CV"));
    if (plots) {
        // Asked for by type and fixed tag, so a later build finds the same plot whatever the
        // language. The cast gives null for a node of another class, and the plot is then left
        // out.
        if (auto* plot = qobject_cast<NodeSVRPredictedReference*>(
                plots->GetSubNodeByTag(NT_NodeSVRPredictedReference, QStringLiteral("Predicted vs. Reference"), true))) {
            plot->SetName(tr("Predicted vs. Reference"));
            plot->m_optimalAction = false;
            // A pointer to this node's own matrix and not a copy, so the plot must not outlive the
            // node.
            plot->m_referenceYMatrix = &m_matY;
            // Works only after the sampleColumn calls above, which put these tables into the
            // folder.
            plot->m_calPredictedYMatrix = XYResultTree::tableIn(cv, "Y Predicted Calibration");
            plot->m_valPredictedYMatrix = XYResultTree::tableIn(cv, "Y Predicted Validation");
            // One link each way however often the tree is built.
            const auto how = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
            // Signal to signal: marks made in the plot are sent on as marks of the model.
            connect(plot, &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, this,
                    &NodeModelXY::markedDataGUIDsChangedSignal, how);
            // The way back: marks announced by the model reach the plot's slot. Marks that began
            // in the plot therefore return to it as well, within the same call because both links
            // are direct.
            connect(this, &NodeModelXY::markedDataGUIDsChangedSignal, plot,
                    &NodeMatrixSubSetPlot::markedDataGUIDsChangedSlot, how);
        }
    }
    // Sent whether or not the plot could be made.
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of SVR Running."), Msg::Information, kOperation));
    return 0;
}

void NodeModelSVR::setSVRModel(const VLT::SVM::SVR_Model& model)
{
    // The node takes a copy of the record, so the caller keeps its own.
    Copy::replaceRecord(*this, model);
}

NodeBase* NodeModelSVR::Clone() const
{
    return Copy::clone(*this);
}

void NodeModelSVR::CloneFrom(const NodeBase& other)
{
    Copy::cloneFrom(*this, other);
}

void NodeModelSVR::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    // Both save methods and the read pass the same kVisit, so they cannot differ in which matrices
    // they cover.
    Steps::save(*this, doc, element, kVisit);
}

void NodeModelSVR::ReadFromXML_Content(QDomElement& element)
{
    Steps::read(*this, element, kVisit);
}

void NodeModelSVR::Save3XML_Content(QXmlStreamWriter& writer)
{
    Steps::save(*this, writer, kVisit);
}

} // namespace Interfaces
} // namespace VLT
