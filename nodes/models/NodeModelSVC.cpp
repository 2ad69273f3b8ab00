/*
 * Trains a support-vector classifier, shows its record as tables and stores it, leaving the common
 * work to two step templates. Apply2Matrix hands SvmModelSteps a lambda with the one call that is
 * specific to this model, and that call fills m_model. AddResultNodes makes tables from the
 * record, while visitMatrices names its matrices for saving and reading alike. Replacing and
 * copying the record go through XYModelSteps.
 */
#include "models/NodeModelSVC.h"

#include "commands/NodeCommandModelSVC.h"
#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "models/SvmModelSteps.h"
#include "models/XYModelSteps.h"
#include "svm/SVMCrossValidation.h"

#include <QSharedPointer>

namespace VLT {
namespace Interfaces {

namespace {
using Steps = SvmModelSteps<NodeModelSVC>;
// Replacing and copying the record.
using Copy = XYModelSteps<NodeModelSVC, NodeCommandModelSVC>;
// The code for messages, which is separate from the command's node type; run() is given both.
constexpr int kOperation = NodeModelSVC::kMessageOperation;

NodeBase* make()
{
    return new NodeModelSVC(NodeFactrory::tr("Unknown"));
}
// The same maker serves two lookups: by the model's node type and by the type of its command.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelSVC}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelSVC}, &make);

// The one list of stored matrices. Record is a template parameter so that a const record can be
// visited for saving and a changeable one for reading. The strings are the names in the file, so
// renaming one cuts the link to files already written. xScale is stored although no table shows
// it.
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
// Wraps the function template in an object, since the bare name of a template cannot be passed
// where the parameter type is deduced.
constexpr auto kVisit = [](auto& r, auto&& v) { visitMatrices(r, v); };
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
    // Only the training call is supplied here. The lambda captures by reference, so it is good
    // only while this call runs.
    return Steps::run<NodeCommandModelSVC>(
        *this, calibration, validation, prediction, yNames, control, NT_NodeCommandModelSVC, kOperation,
        tr("Start SVC Running."), tr("SVC"),
        [&](const arma::mat& data, const arma::mat& y, const NodeCommandModelSVC& command,
            const arma::Row<double>& weights, const arma::Col<unsigned int>& index) {
            return int(VLT::SVM::svc(data, y, command.getSVMparameter(), weights, m_model, command.getCVType(),
                                     command.getCVYOrder(), command.getFold(), command.getStartIndex(), index,
                                     command.getCenterMethod(), command.getScaleMethod(), control,
                                     &NodeBase::CallBackFun, this));
        });
}

int NodeModelSVC::AddResultNodes()
{
    NodeBase *overview = nullptr, *modeling = nullptr, *cv = nullptr;
    Steps::folders(*this, overview, modeling, cv);
    // A plots folder is not asked for, as this model shows tables only.
    if (!overview || !modeling || !cv)
        return 0;
    const VLT::SVM::SVC_Model& r = m_model;
    // Two names for two columns: calibration accuracy, then validation accuracy.
    Steps::diagnostics(overview, r.PredictionDiagnostics, {tr("Accuracy"), tr("Accuracy Validation")});
    Steps::single(modeling, "Accuracy", tr("Accuracy"), r.ACC, tr("Accuracy"));
    Steps::single(modeling, "Accuracy for Validation", tr("Accuracy Validation"), r.ACCValidation, tr("Accuracy"));
    Steps::variableRow(*this, modeling, "X Means", tr("X Means"), r.xCent);
    Steps::variableRow(*this, modeling, "X Weights", tr("X Weights"), r.xWeights);
    Steps::responseRow(*this, modeling, "Y Means", tr("Y Means"), r.yCent);
    // The first string is the fixed tag and the second the translated name, which here differ in
    // wording too.
    Steps::sampleColumn(*this, cv, "Y Predicted Calibration", tr("Y Predicted"), r.YPredicted, tr("Y Predicted"));
    Steps::sampleColumn(*this, cv, "Y Predicted Validation", tr("Y Predicted of CV"), r.YPredictedValidation,
                        tr("Y Predicted of CV"));
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of SVC Running."), Msg::Information, kOperation));
    return 0;
}

void NodeModelSVC::setSVCModel(const VLT::SVM::SVC_Model& model)
{
    // The template reaches the private m_model through the friend declaration in the class.
    Copy::replaceRecord(*this, model);
}

NodeBase* NodeModelSVC::Clone() const
{
    return Copy::clone(*this);
}

void NodeModelSVC::CloneFrom(const NodeBase& other)
{
    Copy::cloneFrom(*this, other);
}

void NodeModelSVC::Save2XML_Content(QDomDocument& doc, QDomElement& element)
{
    // The same visitor goes to both save methods and to the read, which keeps the three in step.
    Steps::save(*this, doc, element, kVisit);
}

void NodeModelSVC::ReadFromXML_Content(QDomElement& element)
{
    Steps::read(*this, element, kVisit);
}

void NodeModelSVC::Save3XML_Content(QXmlStreamWriter& writer)
{
    Steps::save(*this, writer, kVisit);
}

} // namespace Interfaces
} // namespace VLT
