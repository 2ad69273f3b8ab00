/*
 * Applies a transferred model to new slave data by running the base model's own prediction or
 * validation node and handing that node back as the result. The CCA, PDS and SB appliers share
 * applyMapped and differ in what they give it: a mapping of the spectra, the message texts and,
 * for SB, a correction of the finished result. applyMapped checks the input, maps the data into a
 * temporary matrix node, runs the base model on it and then applies the correction, if there is
 * one. A step that fails gives the caller null instead of a half-filled node. The factory entries
 * link each transfer type to its two appliers.
 */
#include "transfer/TransferAppliers.h"

#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelX.h"
#include "models/NodeModelXY.h"
#include "transfer/NodeModelTransfer_CCA.h"
#include "transfer/NodeModelTransfer_PDS.h"
#include "transfer/NodeModelTransfer_SB.h"
#include "transfer/SlopeBiasNewSamples.h"
#include "models/NodeModelMLR.h"
#include "models/NodeModelOPLS.h"
#include "models/NodeModelPCR.h"
#include "models/NodeModelPLS.h"
#include "models/NodeModelPLS2.h"
#include "models/XYModelRun.h"
#include "prediction/NodeModelMLRPrediction.h"
#include "prediction/NodeModelOPLSPrediction.h"
#include "prediction/NodeModelPCRPrediction.h"
#include "prediction/NodeModelPLS2Prediction.h"
#include "prediction/NodeModelPLSPrediction.h"
#include "validation/NodeModelMLRValidation.h"
#include "validation/NodeModelOPLSValidation.h"
#include "validation/NodeModelPCRValidation.h"
#include "validation/NodeModelPLS2Validation.h"
#include "validation/NodeModelPLSValidation.h"

#include <QUuid>

#include <functional>
#include <memory>

namespace VLT {
namespace Interfaces {

namespace {

using T = NodeFactrory::Table;
// Each entry ties a transfer node type to a function that makes its applier, once in the
// prediction table and once in the validation table, so a further transfer type needs an entry in
// both. The array is a namespace-scope object whose elements are constructed during static
// initialisation; the code here does not read it afterwards.
const NodeFactoryRegistrar registerPredictions[] = {
    {T::Prediction, {NodeBase::NT_NodeModelTransfer_PDS},
     []() -> NodeBase* { return new NodePrediction_PDS(NodePrediction_PDS::tr("Unknown")); }},
    {T::Prediction, {NodeBase::NT_NodeModelTransfer_CCA},
     []() -> NodeBase* { return new NodePrediction_CCA(NodePrediction_CCA::tr("Unknown")); }},
    {T::Prediction, {NodeBase::NT_NodeModelTransfer_SB},
     []() -> NodeBase* { return new NodePrediction_SB(NodePrediction_SB::tr("Unknown")); }},
    {T::Prediction, {NodeBase::NT_NodeModelUpdate_TR_K0},
     []() -> NodeBase* { return new NodePrediction_TR(NodePrediction_TR::tr("Unknown")); }},
    {T::Validation, {NodeBase::NT_NodeModelTransfer_PDS},
     []() -> NodeBase* { return new NodeValidation_PDS(NodeValidation_PDS::tr("Unknown")); }},
    {T::Validation, {NodeBase::NT_NodeModelTransfer_CCA},
     []() -> NodeBase* { return new NodeValidation_CCA(NodeValidation_CCA::tr("Unknown")); }},
    {T::Validation, {NodeBase::NT_NodeModelTransfer_SB},
     []() -> NodeBase* { return new NodeValidation_SB(NodeValidation_SB::tr("Unknown")); }},
    {T::Validation, {NodeBase::NT_NodeModelUpdate_TR_K0},
     []() -> NodeBase* { return new NodeValidation_TR(NodeValidation_TR::tr("Unknown")); }},
};

// Makes count new identifiers, a different one per entry; a count of 0 gives an empty list.
// mappedCopy uses it where the source's identifiers no longer describe the mapped columns.
QStringList freshGuids(arma::uword count)
{
    QStringList guids;
    for (arma::uword i = 0; i < count; ++i)
        guids << QUuid::createUuid().toString();
    return guids;
}

// A plain matrix node holding mapped data with the samples (names, GUIDs,
// responses, class tables) of source. The variables are source's when the
// width is kept, else numbered anew. Null when the node refuses the data.
std::unique_ptr<NodeMatrix> mappedCopy(const NodeMatrix& source, const arma::Mat<double>& mapped)
{
    // Everything that describes columns starts empty and is filled by one of the two branches
    // below. The row descriptions are taken from source in both cases, because a mapping changes
    // the variables but keeps one row per sample.
    QVector<QStringList> colNames;
    QVector<QString> colTitles;
    QStringList colNamesGUIDs, colGUIDs, xRowGUIDs;
    QVector<QString> xTitles;
    arma::Mat<double> x;
    // Equal width is taken to mean that column j is still the same variable, so its names,
    // identifiers and the x data carry over. With 200 columns in and 200 out, the copy is labelled
    // exactly like source.
    if (mapped.n_cols == source.getMat()->n_cols) {
        colNames = source.getColNames();
        colTitles = source.getColNamesTitles();
        colNamesGUIDs = source.getColNamesGUIDs();
        colGUIDs = source.getColGUIDs();
        if (source.getX())
            x = *source.getX();
        xTitles = source.getX_Title();
        xRowGUIDs = source.getXrowGUIDs();
    } else {
        // With another width the old labels would not match the columns. For 200 columns in and
        // 150 out, the names become "1" to "150" in a single name list with an empty title, with
        // one GUID for that list and 150 for the columns, while x and its titles stay empty.
        QStringList numbers;
        for (arma::uword j = 0; j < mapped.n_cols; ++j)
            numbers << QString::number(j + 1);
        colNames = {numbers};
        colTitles = {QString()};
        colNamesGUIDs = freshGuids(1);
        colGUIDs = freshGuids(mapped.n_cols);
    }
    auto copy = std::make_unique<NodeMatrix>(source.GetName());
    // A source without responses hands on an empty matrix, so prediction data needs no y.
    const arma::Mat<double> y = source.getY() ? *source.getY() : arma::Mat<double>();
    if (!copy->resetData(source.GetName(), mapped, source.getRowNames(), colNames, source.getRowNamesTitles(),
                         colTitles, source.getRowNamesGUIDs(), colNamesGUIDs, source.getRowGUIDs(), colGUIDs,
                         source.getSampleClassTables(), y, source.getY_Title(), source.getYcolGUIDs(), x, xTitles,
                         xRowGUIDs, nullptr, false))
        return nullptr;
    return copy;
}

// What an applier reports and how it names its result. predictionTexts and validationTexts fill it
// by position, so the order of the fields must stay operation, start, end, resultName.
struct ApplierTexts
{
    int operation;
    QString start, end, resultName;
};

// Maps the data with the transfer; false when the transfer is of another method.
using Mapping = std::function<bool(const NodeModelTransfer&, const arma::Mat<double>&, arma::Mat<double>&)>;
// Corrects the result of the ordinary run on the (mapped) data; non-zero drops it.
using Correction = std::function<int(NodeBase& result, const NodeMatrix& data, const NodeModel& model)>;

// The base model's ordinary prediction (yTitles null) or validation run on the
// mapped data. The caller's matrix is only read: the mapped data lives in a
// node of its own, so a failing model cannot leave the caller's matrix changed.
NodeBase* applyMapped(NodeBase& applier, const NodeModelTransfer* transfer, NodeMatrix* matrix,
                      const QStringList* yTitles, const ApplierTexts& texts, const Mapping& map,
                      const VLT_VeltraneDLL_Control_Data& control, const Correction& correct = Correction())
{
    // A missing transfer, a missing matrix or one without rows ends here, before any message is
    // sent. mappedCopy relies on this check, since it reads the source matrix without testing it.
    if (!transfer || !matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0)
        return nullptr;
    const NodeModel* model = transfer->transferredModel();
    if (!model)
        return nullptr;
    // Messages are emitted by the applier itself, so whoever listens to the applier gets the start
    // and end lines along with those forwarded from the base model's node.
    auto say = [&](const QString& text) {
        emit applier.reportMsg(QSharedPointer<Msg>::create(text, Msg::Information, texts.operation));
    };
    say(texts.start);

    // The node is chosen by the type of the base model, not of the transfer: a PLS model
    // transferred by PDS yields the node registered for PLS. The unique_ptr owns it until the end,
    // so every early return below also deletes it.
    std::unique_ptr<NodeBase> result(yTitles ? NodeFactrory::CreateValidationNode(model->GetNodeType())
                                             : NodeFactrory::CreatePredictionNode(model->GetNodeType()));
    arma::Mat<double> mapped;
    // The test for a node comes first, so no mapping is computed for a model type that the factory
    // cannot serve. A false from map means the transfer is not of the applier's method.
    if (!result || !map(*transfer, *matrix->getMat(), mapped))
        return nullptr;
    // The copy lives until this function returns, which covers both the run and the correction
    // that reads the same data.
    std::unique_ptr<NodeMatrix> data = mappedCopy(*matrix, mapped);
    if (!data)
        return nullptr;

    // While the run lasts, the inner node's messages come out of the applier as if they were its
    // own. The link is cut again before the node is handed over; otherwise later messages of the
    // result would still reach the applier's listeners.
    QObject::connect(result.get(), &NodeBase::reportMsg, &applier, &NodeBase::reportMsg);
    const auto* modelX = qobject_cast<const NodeModelX*>(model);
    const auto* modelXY = qobject_cast<const NodeModelXY*>(model);
    // Starts as a failure, so a node and a model that fit none of the branches below are dropped
    // like a failed run.
    int code = -1;
    if (yTitles) {
        // The node and the model must be of the same kind, XY with XY or X with X, and the XY pair
        // is tried first. The response titles go only to the XY validation. Each command is a
        // local object without a parent that exists just for its call.
        if (auto* node = qobject_cast<NodeValidationXY*>(result.get()); node && modelXY) {
            NodeCommandValidationXY command(QStringLiteral("NodeCommandValidationXY"), nullptr);
            code = node->Apply2Matrix(data.get(), *yTitles, &command, *modelXY, control);
        } else if (auto* node = qobject_cast<NodeValidationX*>(result.get()); node && modelX) {
            NodeCommandValidationX command(QStringLiteral("NodeCommandValidationX"), nullptr);
            code = node->Apply2Matrix(data.get(), &command, *modelX, control);
        }
    } else {
        if (auto* node = qobject_cast<NodePredictionXY*>(result.get()); node && modelXY) {
            NodeCommandPredictionXY command(QStringLiteral("NodeCommandPredictionXY"), nullptr);
            code = node->Apply2Matrix(data.get(), &command, *modelXY, control);
        } else if (auto* node = qobject_cast<NodePredictionX*>(result.get()); node && modelX) {
            NodeCommandPredictionX command(QStringLiteral("NodeCommandPredictionX"), nullptr);
            code = node->Apply2Matrix(data.get(), &command, *modelX, control);
        }
    }
    // The correction replaces the record that the ordinary run has filled, so it has to come after
    // a successful run. Its own non-zero code discards the node just as a failed run does.
    if (code == 0 && correct)
        code = correct(*result, *data, *model);
    if (code != 0) {
        result.reset();
    } else {
        QObject::disconnect(result.get(), &NodeBase::reportMsg, &applier, &NodeBase::reportMsg);
        result->SetName(texts.resultName);
    }
    // The end message is sent after a failed run too, so a listener that saw the start and reached
    // the run also sees the end.
    say(texts.end);
    // Ownership passes to the caller. After a failure the pointer is already empty and release
    // gives null.
    return result.release();
}

// Maps with the matrices stored in the transfer. The cast is what ties the applier to its method:
// a transfer of another class gives false and leaves out untouched, and applyMapped then returns
// null.
bool mapCCA(const NodeModelTransfer& transfer, const arma::Mat<double>& in, arma::Mat<double>& out)
{
    const auto* cca = qobject_cast<const NodeModelTransfer_CCA*>(&transfer);
    if (!cca)
        return false;
    out = VLT::CCA::map(cca->getCCA_TransData(), in);
    return true;
}

// The PDS counterpart of mapCCA, with the same refusal of a transfer of another class.
bool mapPDS(const NodeModelTransfer& transfer, const arma::Mat<double>& in, arma::Mat<double>& out)
{
    const auto* pds = qobject_cast<const NodeModelTransfer_PDS*>(&transfer);
    if (!pds)
        return false;
    out = VLT::PDS::map(pds->getPDS_TransData(), in);
    return true;
}

// Slope and bias act on predictions, so the spectra pass through unchanged and the copy keeps the
// source's variable names. The cast still matters: it stops a foreign transfer before the
// correction is called with a null pointer.
bool mapSB(const NodeModelTransfer& transfer, const arma::Mat<double>& in, arma::Mat<double>& out)
{
    if (!qobject_cast<const NodeModelTransfer_SB*>(&transfer))
        return false;
    out = in;
    return true;
}

// Runs the kernel into a fresh record and hands it to the node on success.
template <typename Record, typename Node, typename Kernel>
int correctWith(Node* node, void (Node::*setter)(Record, bool), Kernel&& kernel)
{
    // Record is deduced from the setter's first parameter, so naming the setter is enough to pick
    // the record type that the kernel lambda receives as auto&. On a non-zero code the setter is
    // not called and the node keeps the record it had.
    Record record;
    const int code = kernel(record);
    if (code == 0)
        (node->*setter)(std::move(record), true);
    return code;
}

// The method name is inserted after translation, so a translated text must keep its %1. For "PDS"
// the first text reads "Start PDS Model Transfer for Prediction."
ApplierTexts predictionTexts(const QString& method, int operation)
{
    return {operation, NodePrediction_ModelTransfer::tr("Start %1 Model Transfer for Prediction.").arg(method),
            NodePrediction_ModelTransfer::tr("End of %1 Model Transfer for Prediction.").arg(method),
            NodePrediction_ModelTransfer::tr("Unknown Data Prediction")};
}

ApplierTexts validationTexts(const QString& method, int operation)
{
    return {operation, NodeValidation_ModelTransfer::tr("Start %1 Model Transfer for Validation.").arg(method),
            NodeValidation_ModelTransfer::tr("End of %1 Model Transfer for Validation.").arg(method),
            NodeValidation_ModelTransfer::tr("New Data Validation")};
}

} // namespace

// --- CCA -------------------------------------------------------------------------

NodePrediction_CCA::NodePrediction_CCA(const QString& name, NodeBase* parent)
    : NodePrediction_ModelTransfer(name, parent)
{
    // The base constructor has already run, so this value replaces any type set there. The other
    // constructors below follow the same order.
    m_nNodeType = NT_NodePrediction_CCA;
}

// The signal is sent from the most derived destructor, while the object still has its full type;
// once the base destructors run, a receiver could no longer cast it to this class. This holds for
// each destructor here.
NodePrediction_CCA::~NodePrediction_CCA()
{
    EmitSignal_aboutToBeDeleted();
}

// The command argument is ignored, because applyMapped makes a command of the kind the base
// model's node expects. The null in place of titles selects the prediction run.
NodeBase* NodePrediction_CCA::Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix,
                                           NodeCommandPredictionXY*, const VLT_VeltraneDLL_Control_Data& control)
{
    return applyMapped(*this, model, matrix, nullptr, predictionTexts(QStringLiteral("CCA"), 0x21C00), &mapCCA,
                       control);
}

NodeValidation_CCA::NodeValidation_CCA(const QString& name, NodeBase* parent)
    : NodeValidation_ModelTransfer(name, parent)
{
    m_nNodeType = NT_NodeValidation_CCA;
}

NodeValidation_CCA::~NodeValidation_CCA()
{
    EmitSignal_aboutToBeDeleted();
}

// Passing the address of yTitles selects the validation run, even when the list is empty. The list
// is this call's own copy and outlives applyMapped.
NodeBase* NodeValidation_CCA::Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix, QStringList yTitles,
                                           NodeCommandValidationXY*, const VLT_VeltraneDLL_Control_Data& control)
{
    return applyMapped(*this, model, matrix, &yTitles, validationTexts(QStringLiteral("CCA"), 0x21C00), &mapCCA,
                       control);
}

// --- PDS -------------------------------------------------------------------------

NodePrediction_PDS::NodePrediction_PDS(const QString& name, NodeBase* parent)
    : NodePrediction_ModelTransfer(name, parent)
{
    m_nNodeType = NT_NodePrediction_PDS;
}

NodePrediction_PDS::~NodePrediction_PDS()
{
    EmitSignal_aboutToBeDeleted();
}

// Differs from the CCA applier in the mapping, the method name and the operation number, which the
// PDS validation shares.
NodeBase* NodePrediction_PDS::Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix,
                                           NodeCommandPredictionXY*, const VLT_VeltraneDLL_Control_Data& control)
{
    return applyMapped(*this, model, matrix, nullptr, predictionTexts(QStringLiteral("PDS"), 0x21B00), &mapPDS,
                       control);
}

NodeValidation_PDS::NodeValidation_PDS(const QString& name, NodeBase* parent)
    : NodeValidation_ModelTransfer(name, parent)
{
    m_nNodeType = NT_NodeValidation_PDS;
}

NodeValidation_PDS::~NodeValidation_PDS()
{
    EmitSignal_aboutToBeDeleted();
}

NodeBase* NodeValidation_PDS::Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix, QStringList yTitles,
                                           NodeCommandValidationXY*, const VLT_VeltraneDLL_Control_Data& control)
{
    return applyMapped(*this, model, matrix, &yTitles, validationTexts(QStringLiteral("PDS"), 0x21B00), &mapPDS,
                       control);
}

// --- slope/bias -----------------------------------------------------------------

NodePrediction_SB::NodePrediction_SB(const QString& name, NodeBase* parent)
    : NodePrediction_ModelTransfer(name, parent)
{
    m_nNodeType = NT_NodePrediction_SB;
}

NodePrediction_SB::~NodePrediction_SB()
{
    EmitSignal_aboutToBeDeleted();
}

NodeBase* NodePrediction_SB::Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix,
                                          NodeCommandPredictionXY*, const VLT_VeltraneDLL_Control_Data& control)
{
    // Null for a transfer of another class. applyMapped then stops at mapSB, so the lambda below
    // does not run with it.
    const auto* transfer = qobject_cast<const NodeModelTransfer_SB*>(model);
    return applyMapped(*this, model, matrix, nullptr, predictionTexts(QStringLiteral("SB"), 0x21D00), &mapSB, control,
                       [transfer](NodeBase& result, const NodeMatrix& data, const NodeModel& base) {
                           return computePrediction(transfer, &result, &data, &base);
                       });
}

// Recomputes the predictions from the spectra with the transfer's pairs rather than editing the
// values in the node. Each branch needs the node and the model to be of the same family; a PLS
// node with a PCR model passes through all the tests and ends at -2 with its record unchanged.
int NodePrediction_SB::computePrediction(const NodeModelTransfer_SB* transfer, NodeBase* prediction,
                                         const NodeMatrix* matrix, const NodeModel* model)
{
    using namespace VLT::SlopeBias;
    if (!transfer || !prediction || !matrix || !matrix->getMat() || matrix->getMat()->n_cols == 0)
        return -2;
    const arma::mat& X = *matrix->getMat();
    if (auto* node = qobject_cast<NodeModelPLSPrediction*>(prediction))
        if (const auto* m = qobject_cast<const NodeModelPLS*>(model))
            return correctWith(node, &NodeModelPLSPrediction::setPLS_Prediction, [&](auto& r) {
                // The model's MaxPC goes along as the component count, so the corrected record
                // covers the model's full range and the list must hold pairs to match.
                return predictSB_PLS(X, *m->getPLSModel(), m->getPLSModel()->MaxPC, r, transfer->getSBData1());
            });
    if (auto* node = qobject_cast<NodeModelPLS2Prediction*>(prediction))
        if (const auto* m = qobject_cast<const NodeModelPLS2*>(model))
            return correctWith(node, &NodeModelPLS2Prediction::setPLS2_Prediction, [&](auto& r) {
                // PLS2 predicts several responses per component count, so it takes the table with
                // a pair per response instead of the single list.
                return predictSB_PLS2(X, *m->getPLSModel(), m->getPLSModel()->MaxPC, r, transfer->getSBData2());
            });
    if (auto* node = qobject_cast<NodeModelOPLSPrediction*>(prediction))
        if (const auto* m = qobject_cast<const NodeModelOPLS*>(model))
            return correctWith(node, &NodeModelOPLSPrediction::setOPLS_Prediction, [&](auto& r) {
                return predictSB_OPLS(X, *m->getOPLSModel(), m->getOPLSModel()->MaxPC, r, transfer->getSBData1());
            });
    if (auto* node = qobject_cast<NodeModelMLRPrediction*>(prediction))
        if (const auto* m = qobject_cast<const NodeModelMLR*>(model))
            return correctWith(node, &NodeModelMLRPrediction::setMLR_Prediction, [&](auto& r) {
                // MLR has no component count to pass; its pairs are indexed by response.
                return predictSB_MLR(X, *m->getMLRModel(), r, transfer->getSBData1());
            });
    if (auto* node = qobject_cast<NodeModelPCRPrediction*>(prediction))
        if (const auto* m = qobject_cast<const NodeModelPCR*>(model))
            return correctWith(node, &NodeModelPCRPrediction::setPCR_Prediction, [&](auto& r) {
                return predictSB_PCR(X, *m->getPCRModel(), m->getPCRModel()->MaxPC, r, transfer->getSBData1());
            });
    return -2;
}

NodeValidation_SB::NodeValidation_SB(const QString& name, NodeBase* parent)
    : NodeValidation_ModelTransfer(name, parent)
{
    m_nNodeType = NT_NodeValidation_SB;
}

NodeValidation_SB::~NodeValidation_SB()
{
    EmitSignal_aboutToBeDeleted();
}

NodeBase* NodeValidation_SB::Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix, QStringList yTitles,
                                          NodeCommandValidationXY*, const VLT_VeltraneDLL_Control_Data& control)
{
    const auto* transfer = qobject_cast<const NodeModelTransfer_SB*>(model);
    ApplierTexts texts = validationTexts(QStringLiteral("SB"), 0x21D00);
    // Replaces the result name set by validationTexts, which the CCA and PDS validations keep.
    // This tr belongs to NodeValidation_SB, so the translation is looked up under that class.
    texts.resultName = tr("Unknown Data Validation");
    // yTitles can be captured by reference because the correction runs inside this call.
    return applyMapped(*this, model, matrix, &yTitles, texts, &mapSB, control,
                       [transfer, &yTitles](NodeBase& result, const NodeMatrix& data, const NodeModel& base) {
                           return computeValidation(transfer, &result, &data, yTitles, &base);
                       });
}

// Works like computePrediction, with the reference responses added. Y is built before a family is
// chosen, so an unknown title ends with -2 before any kernel runs and the node keeps its ordinary
// record.
int NodeValidation_SB::computeValidation(const NodeModelTransfer_SB* transfer, NodeBase* validation,
                                         const NodeMatrix* matrix, const QStringList& yTitles, const NodeModel* model)
{
    using namespace VLT::SlopeBias;
    if (!transfer || !validation || !matrix || !matrix->getMat() || matrix->getMat()->n_cols == 0)
        return -2;
    // Every title must name one of the data's responses.
    arma::mat Y;
    if (!XYModelRun::responseColumns(*matrix, yTitles, Y))
        return -2;
    const arma::mat& X = *matrix->getMat();
    if (auto* node = qobject_cast<NodeModelPLSValidation*>(validation))
        if (const auto* m = qobject_cast<const NodeModelPLS*>(model))
            return correctWith(node, &NodeModelPLSValidation::setPLS_Validation, [&](auto& r) {
                return validateSB_PLS(X, Y, *m->getPLSModel(), m->getPLSModel()->MaxPC, r, transfer->getSBData1());
            });
    if (auto* node = qobject_cast<NodeModelPLS2Validation*>(validation))
        if (const auto* m = qobject_cast<const NodeModelPLS2*>(model))
            return correctWith(node, &NodeModelPLS2Validation::setPLS2_Validation, [&](auto& r) {
                // As in prediction, PLS2 is the family that reads the per-response table; the
                // others use the single list.
                return validateSB_PLS2(X, Y, *m->getPLSModel(), m->getPLSModel()->MaxPC, r, transfer->getSBData2());
            });
    if (auto* node = qobject_cast<NodeModelOPLSValidation*>(validation))
        if (const auto* m = qobject_cast<const NodeModelOPLS*>(model))
            return correctWith(node, &NodeModelOPLSValidation::setOPLS_Validation, [&](auto& r) {
                return validateSB_OPLS(X, Y, *m->getOPLSModel(), m->getOPLSModel()->MaxPC, r, transfer->getSBData1());
            });
    if (auto* node = qobject_cast<NodeModelMLRValidation*>(validation))
        if (const auto* m = qobject_cast<const NodeModelMLR*>(model))
            return correctWith(node, &NodeModelMLRValidation::setMLR_Validation, [&](auto& r) {
                return validateSB_MLR(X, Y, *m->getMLRModel(), r, transfer->getSBData1());
            });
    if (auto* node = qobject_cast<NodeModelPCRValidation*>(validation))
        if (const auto* m = qobject_cast<const NodeModelPCR*>(model))
            return correctWith(node, &NodeModelPCRValidation::setPCR_Validation, [&](auto& r) {
                return validateSB_PCR(X, Y, *m->getPCRModel(), m->getPCRModel()->MaxPC, r, transfer->getSBData1());
            });
    // Reached when the node and the model are of different families or of one without a slope/bias
    // kernel. applyMapped turns this code into a null result.
    return -2;
}

// --- TR: nothing to apply ----------------------------------------------------------

NodePrediction_TR::NodePrediction_TR(const QString& name, NodeBase* parent)
    : NodePrediction_ModelTransfer(name, parent)
{
    m_nNodeType = NT_NodePrediction_TR;
}

NodePrediction_TR::~NodePrediction_TR()
{
    EmitSignal_aboutToBeDeleted();
}

// Returns null without reading its arguments or sending a message, so callers must expect no
// result for this transfer type.
NodeBase* NodePrediction_TR::Apply2Matrix(const NodeModelTransfer*, NodeMatrix*, NodeCommandPredictionXY*,
                                          const VLT_VeltraneDLL_Control_Data&)
{
    return nullptr;
}

NodeValidation_TR::NodeValidation_TR(const QString& name, NodeBase* parent)
    : NodeValidation_ModelTransfer(name, parent)
{
    m_nNodeType = NT_NodeValidation_TR;
}

NodeValidation_TR::~NodeValidation_TR()
{
    EmitSignal_aboutToBeDeleted();
}

// As for prediction: no result node and no messages, whatever the arguments.
NodeBase* NodeValidation_TR::Apply2Matrix(const NodeModelTransfer*, NodeMatrix*, QStringList,
                                          NodeCommandValidationXY*, const VLT_VeltraneDLL_Control_Data&)
{
    return nullptr;
}

} // namespace Interfaces
} // namespace VLT
