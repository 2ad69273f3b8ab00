/*
 * Runs a new sample matrix through a fitted batch and a trained model and hands back a parentless
 * result node that also holds a copy of the untreated matrix and a copy of the batch. Apply2Matrix
 * replays the batch's steps on the matrix before the model reads it, while ModelTransfer passes
 * the untreated matrix straight to the transfer model. In both, an empty list of responses selects
 * prediction and a non-empty one validation. Once the arguments are accepted, the run owns the
 * matrix. Both share m_refusal, cleared at the start and filled when a NaN or an infinity stops
 * the run.
 */
#include "batch/NodeBatchTreatment4NewSample.h"

#include "batch/NodeBatchTreatment.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelX.h"
#include "models/NodeModelXY.h"
#include "prediction/NodePrediction.h"
#include "pretreat/NodeCommandPretreat.h"
#include "project/NodeFold.h"
#include "transfer/NodeModelTransfer.h"
#include "validation/NodeValidation.h"
#include "varsel/NodeCommandVarSel.h"

#include <memory>

namespace VLT {
namespace Interfaces {

namespace {

// The names as titles of the matrix's responses: an entry that is no title
// but one of its Y column GUIDs becomes that column's title.
QStringList responseTitles(const NodeMatrix& matrix, const QStringList& names)
{
    const QVector<QString>& titles = matrix.getY_Title();
    const QStringList& guids = matrix.getYcolGUIDs();
    QStringList out;
    out.reserve(names.size());
    for (const QString& name : names) {
        // A title wins over a GUID. With titles "Fat", "Protein" and GUIDs "g1", "g2", the name
        // "g2" gives index 1 and becomes "Protein", while "Fat" gives -1 and stays. Unknown names
        // pass through, so the list keeps its length and an empty one still means prediction.
        const int at = titles.contains(name) ? -1 : guids.indexOf(name);
        out << (at >= 0 && at < titles.size() ? titles.at(at) : name);
    }
    return out;
}

} // namespace

NodeBatchTreatment4NewSample::NodeBatchTreatment4NewSample(const QString& name, NodeBase* parent)
    : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeBatchTreatment4NewSample;
}

NodeBatchTreatment4NewSample::~NodeBatchTreatment4NewSample()
{
    // Emitted in this destructor, before the base destructor runs, so listeners are told while the
    // members of this class still exist.
    EmitSignal_aboutToBeDeleted();
}

void NodeBatchTreatment4NewSample::report(const QString& text, int state)
{
    // The message carries the type NT_NodeBatchTreatment, not this node's own, so a receiver that
    // sorts by type sees it among the messages of a batch.
    emit reportMsg(QSharedPointer<Msg>::create(text, state, int(NT_NodeBatchTreatment)));
}

bool NodeBatchTreatment4NewSample::refuseNonFinite(const NodeMatrix& matrix, const QStringList& yNames)
{
    // Without responses the Y columns are left out of the check. The failure is reported here too,
    // so callers return -1 directly; going through their own failure path would report it twice.
    m_refusal = NodeBatchTreatment::nonFiniteRefusal(matrix, yNames, !yNames.isEmpty());
    if (m_refusal.isEmpty())
        return false;
    report(m_refusal, Msg::Error);
    report(tr("Batch Processing in Failure."), Msg::Error);
    return true;
}

void NodeBatchTreatment4NewSample::forwardMessagesOf(NodeBase* node, bool on)
{
    if (on) {
        // Signal is chained to signal, and the unique connection keeps a repeated call from
        // delivering a message twice. Batch children outlive the run, so each switch-on needs its
        // switch-off, or their later messages would still arrive here.
        connect(node, &NodeBase::reportMsg, this, &NodeBase::reportMsg, Qt::UniqueConnection);
        connect(node, &NodeBase::reportMsg2, this, &NodeBase::reportMsg2, Qt::UniqueConnection);
    } else {
        disconnect(node, &NodeBase::reportMsg, this, &NodeBase::reportMsg);
        disconnect(node, &NodeBase::reportMsg2, this, &NodeBase::reportMsg2);
    }
}

// Runs the result node of the model's base on the treated matrix.
int NodeBatchTreatment4NewSample::runResultNode(const NodeModel* model, NodeBase* output, NodeMatrix* matrix,
                                                const QStringList& yNames,
                                                const VLT_VeltraneDLL_Control_Data& control)
{
    const bool prediction = yNames.isEmpty();
    const auto* modelX = qobject_cast<const NodeModelX*>(model);
    const auto* modelXY = qobject_cast<const NodeModelXY*>(model);
    // A model of neither base has nothing to compute with.
    if (!modelX && !modelXY)
        return -1;
    const QStringList& modelColumns = modelX ? modelX->Mat_colGUIDs() : modelXY->Mat_colGUIDs();

    // Compares the number of columns, not their GUIDs, and does so after the batch's steps. If a
    // selection cut 200 variables to 40, a model built on 40 columns passes; one built on 200 ends
    // with -2.
    auto sameVariables = [&]() { return modelColumns.size() == matrix->getColGUIDs().size(); };
    int code = -1;
    if (modelX && prediction) {
        auto* node = qobject_cast<NodePredictionX*>(output);
        if (!node)
            return -1;
        if (!sameVariables())
            return -2;
        NodeCommandPredictionX command(QStringLiteral("NodeCommandPredictionX"), nullptr);
        forwardMessagesOf(node, true);
        code = node->Apply2Matrix(matrix, &command, *modelX, control);
        forwardMessagesOf(node, false);
    } else if (modelXY && prediction) {
        auto* node = qobject_cast<NodePredictionXY*>(output);
        if (!node)
            return -1;
        if (!sameVariables())
            return -2;
        NodeCommandPredictionXY command(QStringLiteral("NodeCommandPredictionXY"), nullptr);
        forwardMessagesOf(node, true);
        code = node->Apply2Matrix(matrix, &command, *modelXY, control);
        forwardMessagesOf(node, false);
    } else if (modelX) {
        auto* node = qobject_cast<NodeValidationX*>(output);
        if (!node)
            return -1;
        if (!sameVariables())
            return -2;
        NodeCommandValidationX command(QStringLiteral("NodeCommandValidationX"), nullptr);
        forwardMessagesOf(node, true);
        code = node->Apply2Matrix(matrix, &command, *modelX, control);
        forwardMessagesOf(node, false);
    } else {
        auto* node = qobject_cast<NodeValidationXY*>(output);
        if (!node)
            return -1;
        if (!sameVariables())
            return -2;
        NodeCommandValidationXY command(QStringLiteral("NodeCommandValidationXY"), nullptr);
        forwardMessagesOf(node, true);
        // Only this case hands the response names on; for a model on X they merely select
        // validation instead of prediction.
        code = node->Apply2Matrix(matrix, yNames, &command, *modelXY, control);
        forwardMessagesOf(node, false);
    }
    return code;
}

int NodeBatchTreatment4NewSample::Apply2Matrix(const NodeModel* model, const NodeBatchTreatment* batch,
                                               NodeBase*& output, NodeMatrix* matrix, bool keepIntermediates,
                                               const QStringList& responses,
                                               const VLT_VeltraneDLL_Control_Data& control)
{
    m_refusal.clear();
    // Refused before ownership is taken: the matrix stays with the caller and output is left as it
    // was.
    if (!model || !batch || !matrix)
        return -2;
    const QStringList yNames = responseTitles(*matrix, responses);
    report(tr("Start Batch Processing.") + GetName(), Msg::Information);
    delete output;
    output = nullptr;

    // From here on every return deletes the matrix, whether the run succeeds or not.
    std::unique_ptr<NodeMatrix> data(matrix);
    // Looked at before the steps too, which carry a bad cell into others.
    if (refuseNonFinite(*data, yNames))
        return -1;
    // Copied now because the steps below change the matrix in place.
    auto raw = std::make_unique<NodeFoldRawDatas>();
    if (NodeBase* copy = data->Clone())
        raw->PushBackChildNode(copy);
    std::unique_ptr<NodeBase> inter;
    if (keepIntermediates && !batch->GetChildren().isEmpty())
        inter = std::make_unique<NodeFoldIntermediateResult>();

    // Serves failures before and after the result node exists, since deleting a null output does
    // nothing. The matrix and the folders are freed by their own pointers.
    auto fail = [&](int code) {
        delete output;
        output = nullptr;
        report(tr("Batch Processing in Failure."), Msg::Error);
        return code;
    };

    // The commands keep what they fitted on the calibration data and apply it here.
    for (NodeBase* child : batch->GetChildren()) {
        int code = 0;
        bool ran = false;
        // Children that are neither pretreatment nor variable selection match no cast and are
        // skipped with code 0. A batch of two pretreatments and a model command thus runs two
        // steps and leaves two intermediate copies.
        if (auto* pretreat = qobject_cast<NodeCommandPretreat*>(child)) {
            forwardMessagesOf(pretreat, true);
            code = pretreat->Apply2Matrix(data.get(), yNames, true, control);
            forwardMessagesOf(pretreat, false);
            ran = true;
        } else if (auto* varSel = qobject_cast<NodeCommandVarSelXY*>(child)) {
            forwardMessagesOf(varSel, true);
            code = varSel->Apply2Matrix(data.get(), yNames, true, control);
            forwardMessagesOf(varSel, false);
            ran = true;
        }
        // Checked after forwarding is switched off, so a failed step leaves no connection behind.
        if (code != 0)
            return fail(code);
        if (ran && inter)
            if (NodeBase* copy = data->Clone())
                inter->PushBackChildNode(copy);
    }

    // What the steps made of it, as the model will read it.
    if (refuseNonFinite(*data, yNames))
        return -1;
    const bool prediction = yNames.isEmpty();
    // The model's node type decides which result class is made; runResultNode casts to the
    // matching class and returns -1 if it differs.
    output = prediction ? NodeFactrory::CreatePredictionNode(model->GetNodeType())
                        : NodeFactrory::CreateValidationNode(model->GetNodeType());
    if (!output)
        return fail(-1);
    const QString suffix = prediction ? QStringLiteral("_Prediction") : QStringLiteral("_Validation");
    output->SetName(model->GetName() + suffix);
    output->SetTag(model->GetTag() + suffix);

    const int code = runResultNode(model, output, data.get(), yNames, control);
    if (code != 0)
        return fail(code);

    // The pointer is released only after the push: output owns the folder from then on, and
    // keeping it here as well would delete it twice. The plain pointer then marks where the batch
    // copy goes, right behind the raw data.
    output->PushFrontChildNode(raw.get());
    NodeBase* rawFolder = raw.release();
    if (NodeBase* recipe = batch->Clone())
        output->InsertChildAfterNote(recipe, rawFolder);
    data.reset();
    // A batch without replayed steps leaves this folder empty, and it is dropped rather than
    // shown.
    if (inter && !inter->GetChildren().isEmpty())
        output->PushBackChildNode(inter.release());
    // Locked first, while the nodes still belong to the running thread; after the hand-over they
    // belong to the thread this node lives in.
    NodeBatchTreatment::lockSubTree(output);
    NodeBatchTreatment::handOver(output, thread());
    report(tr("Batch Processing Finished."), Msg::Information);
    return 0;
}

// No steps are replayed here, so the flag for intermediates has no use and the batch is read only
// to be copied into the result.
int NodeBatchTreatment4NewSample::ModelTransfer(const NodeModelTransfer* model, const NodeBatchTreatment* batch,
                                                NodeBase*& output, NodeMatrix* matrix, bool,
                                                const QStringList& responses,
                                                const VLT_VeltraneDLL_Control_Data& control)
{
    m_refusal.clear();
    if (!model || !batch || !matrix)
        return -2;
    const QStringList yNames = responseTitles(*matrix, responses);
    report(tr("Start Batch Processing.") + GetName(), Msg::Information);
    delete output;
    output = nullptr;

    std::unique_ptr<NodeMatrix> data(matrix);
    if (refuseNonFinite(*data, yNames))
        return -1;
    auto raw = std::make_unique<NodeFoldRawDatas>();
    if (NodeBase* copy = data->Clone())
        raw->PushBackChildNode(copy);

    const bool prediction = yNames.isEmpty();
    // The applier is created from the transfer model's type. If it is not of the class cast to
    // below, result stays null and the run fails with -1.
    std::unique_ptr<NodeBase> applier(prediction ? NodeFactrory::CreatePredictionNode(model->getModelTransferType())
                                                 : NodeFactrory::CreateValidationNode(model->getModelTransferType()));
    NodeBase* result = nullptr;
    if (prediction) {
        if (auto* node = qobject_cast<NodePrediction_ModelTransfer*>(applier.get())) {
            NodeCommandPredictionXY command(QStringLiteral("NodeCommandPredictionXY"), nullptr);
            forwardMessagesOf(node, true);
            result = node->Apply2Matrix(model, data.get(), &command, control);
            forwardMessagesOf(node, false);
        }
    } else if (auto* node = qobject_cast<NodeValidation_ModelTransfer*>(applier.get())) {
        NodeCommandValidationXY command(QStringLiteral("NodeCommandValidationXY"), nullptr);
        forwardMessagesOf(node, true);
        result = node->Apply2Matrix(model, data.get(), yNames, &command, control);
        forwardMessagesOf(node, false);
    }
    // The applier is only the means of the computation: keep what it returned.
    if (result == applier.get()) {
        // The result is the applier itself, so it is released to survive the reset below.
        applier.release();
    } else if (result && result->GetParent()) {
        // A result hanging under a parent, possibly the applier, is detached first; otherwise
        // deleting that parent would delete it as well.
        result->GetParent()->takeChildNode(result);
    }
    applier.reset();

    if (!result) {
        report(tr("Batch Processing in Failure."), Msg::Error);
        return -1;
    }
    output = result;
    output->PushFrontChildNode(raw.get());
    NodeBase* rawFolder = raw.release();
    if (NodeBase* recipe = batch->Clone())
        output->InsertChildAfterNote(recipe, rawFolder);
    // The result keeps its own copy of the raw matrix, so the working one can go.
    data.reset();
    output->SetNameEditAble(true, false);
    output->SetDeleteEditAble(true, false);
    output->SetContenEditAble(false, true);
    NodeBatchTreatment::handOver(output, thread());
    report(tr("Batch Processing Finished."), Msg::Information);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
