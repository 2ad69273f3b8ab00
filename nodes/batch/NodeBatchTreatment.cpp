/*
 * Runs the child commands in order on up to five matrices and returns one output tree. Treatments
 * and variable selections change the matrices in place, so a later command computes on what the
 * earlier ones left; model commands build model nodes from the current state. The last child
 * decides the result: after a model command the models are returned, otherwise the treated
 * matrices. Transfer commands have an entry point of their own, which works on the matrices as
 * given. Both runs refuse data that are not finite before computing on them, and move the finished
 * tree to this node's thread.
 */
#include "batch/NodeBatchTreatment.h"

#include "commands/NodeCommand.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelX.h"
#include "models/NodeModelXY.h"
#include "prediction/NodePrediction.h"
#include "pretreat/NodeCommandPretreat.h"
#include "project/NodeFold.h"
#include "project/NodeFoldMultModels.h"
#include "transfer/NodeModelTransfer.h"
#include "validation/NodeValidation.h"
#include "varsel/NodeCommandVarSel.h"

#include <QThread>

#include <array>
#include <cmath>
#include <memory>
#include <utility>

namespace VLT {
namespace Interfaces {

namespace {

// The creator is handed over during static initialisation. The name is translated inside the
// lambda, so not until a node is made.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeBatchTreatment},
                                        []() -> NodeBase* {
                                            return new NodeBatchTreatment(
                                                NodeBatchTreatment::tr("Batch Processing Methods"));
                                        });

// Transfer commands count here as well, although Apply2Matrix skips them. A null node gives false.
bool isModelCommand(const NodeBase* node)
{
    return qobject_cast<const NodeCommandModelX*>(node) || qobject_cast<const NodeCommandModelXY*>(node)
           || qobject_cast<const NodeCommandModelTransfer*>(node);
}

// Positions in the order every step processes the matrices.
enum Slot { Cal = 0, Second = 1, Third = 2, Pred = 3, Valid = 4, SlotCount = 5 };

// A folder the run made: owned until it is placed in an output, after which
// later models get copies of it.
struct RunFolder
{
    // After the first take the pointer here is empty but node still points to the folder, now
    // inside an output. Later copies are made from it there, so that output has to stay alive
    // while folders are taken.
    std::unique_ptr<NodeBase> owned;
    NodeBase* node = nullptr;

    bool exists() const { return node != nullptr; }
    bool hasContent() const { return node && !node->GetChildren().isEmpty(); }
    // The folder itself the first time, a copy afterwards.
    NodeBase* take()
    {
        if (owned)
            return owned.release();
        return node ? node->Clone() : nullptr;
    }
};

NodeBase* firstChildOfType(const NodeBase* node, NodeBase::NodeType type)
{
    for (NodeBase* child : node->GetChildren())
        if (child && child->GetNodeType() == type)
            return child;
    return nullptr;
}

// The first cell of a block that is not a finite number, row by row as the
// import reads a grid; false when every cell is finite.
bool firstNonFinite(const arma::Mat<double>& block, arma::uword& row, arma::uword& col)
{
    if (block.is_finite())
        return false;
    // Armadillo numbers the elements column by column, so the first index found need not be first
    // by rows. In a block of 3 rows, indices 2 and 3 are the cells (2, 0) and (0, 1), and the
    // second is the one to report. Starting row at n_rows lets the first hit replace it.
    const arma::uvec at = arma::find_nonfinite(block);
    row = block.n_rows;
    col = 0;
    for (const arma::uword k : at) {
        const arma::uword r = k % block.n_rows;
        const arma::uword c = k / block.n_rows;
        if (r < row || (r == row && c < col)) {
            row = r;
            col = c;
        }
    }
    return true;
}

// A name from the first list that holds one, else the generated one.
QString nameAt(const QVector<QStringList>& lists, arma::uword i, const QString& generated)
{
    // Looks at the first list alone: an index past its end or an empty name there gives the
    // generated name.
    if (!lists.isEmpty() && i < arma::uword(lists.first().size()) && !lists.first().at(int(i)).isEmpty())
        return lists.first().at(int(i));
    return generated;
}

// Meant for a value already found not finite: what is not NaN is told apart by its sign alone.
QString valueText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
}

} // namespace

NodeBatchTreatment::NodeBatchTreatment(const QString& name, NodeBase* parent) : NodeBase(name, parent)
{
    m_nNodeType = NT_NodeBatchTreatment;
}

NodeBatchTreatment::~NodeBatchTreatment()
{
    EmitSignal_aboutToBeDeleted();
}

// The last child alone decides. A batch that ends with a variable selection or a transfer command
// gives None, even with a model command earlier in it.
NodeBatchTreatment::BatchTreatmentType NodeBatchTreatment::getBatchTreatmentType() const
{
    if (GetChildren().isEmpty())
        return None;
    const NodeBase* last = GetChildren().constLast();
    if (qobject_cast<const NodeCommandPretreat*>(last))
        return Pretreat;
    if (qobject_cast<const NodeCommandModelX*>(last))
        return ModelX;
    if (qobject_cast<const NodeCommandModelXY*>(last))
        return ModelXY;
    return None;
}

int NodeBatchTreatment::getGetModelNum() const
{
    int n = 0;
    for (const NodeBase* child : GetChildren())
        if (isModelCommand(child))
            ++n;
    return n;
}

bool NodeBatchTreatment::isNeedY() const
{
    for (const NodeBase* child : GetChildren()) {
        if (qobject_cast<const NodeCommandVarSelXY*>(child) || qobject_cast<const NodeCommandModelXY*>(child))
            return true;
        // Orthogonal signal correction needs the responses.
        if (child && child->GetNodeType() == NT_NodeCommandPretreatOSC)
            return true;
    }
    return false;
}

void NodeBatchTreatment::reportStart()
{
    emit reportMsg(QSharedPointer<Msg>::create(tr("Start Batch Processing.") + GetName(), Msg::Information,
                                               int(NT_NodeBatchTreatment)));
}

void NodeBatchTreatment::reportFinished()
{
    emit reportMsg(QSharedPointer<Msg>::create(tr("Batch Processing Finished."), Msg::Information,
                                               int(NT_NodeBatchTreatment)));
}

void NodeBatchTreatment::reportFailure()
{
    emit reportMsg(QSharedPointer<Msg>::create(tr("Batch Processing in Failure."), Msg::Error,
                                               int(NT_NodeBatchTreatment)));
}

// Returns an empty string when nothing is refused, else a message that names the first bad cell.
// Each response is looked up by title, then by GUID; a name found by neither is passed over. Rows
// and columns without a name are numbered from 1, as #1 and V1.
QString NodeBatchTreatment::nonFiniteRefusal(const NodeMatrix& matrix, const QStringList& yNames, bool withY)
{
    arma::uword row = 0, col = 0;
    auto sample = [&](arma::uword i) { return nameAt(matrix.getRowNames(), i, QStringLiteral("#%1").arg(i + 1)); };
    auto refusal = [&](const char* text, const QString& column, double value) {
        return tr(text).arg(matrix.GetName(), sample(row), column, valueText(value));
    };
    // The responses first, then the data, as the import looks at a grid.
    const arma::Mat<double>* Y = matrix.getY();
    if (withY && Y) {
        const QVector<QString>& titles = matrix.getY_Title();
        for (const QString& name : yNames) {
            int at = titles.indexOf(name);
            if (at < 0)
                at = matrix.getYcolGUIDs().indexOf(name);
            if (at < 0 || arma::uword(at) >= Y->n_cols)
                continue;
            // A single column is searched, so the row found is the matrix's own and col is 0; the
            // column to report is at.
            if (firstNonFinite(Y->col(arma::uword(at)), row, col))
                return refusal(
                    QT_TR_NOOP("\"%1\" holds an invalid Y value at cell(%2, %3): %4 is not a finite number."),
                    at < titles.size() ? titles.at(at) : name, (*Y)(row, arma::uword(at)));
        }
    }
    const arma::Mat<double>* X = matrix.getMat();
    if (X && firstNonFinite(*X, row, col))
        return refusal(QT_TR_NOOP("\"%1\" holds an invalid X value at cell(%2, %3): %4 is not a finite number."),
                       nameAt(matrix.getColNames(), col, QStringLiteral("V%1").arg(col + 1)), (*X)(row, col));
    return QString();
}

// A slot without a matrix is never refused. Each call replaces the stored text, which is why the
// callers stop at the first refusal: a further call could empty it.
bool NodeBatchTreatment::refuseNonFinite(const NodeMatrix* matrix, const QStringList& yNames, bool withY)
{
    if (!matrix)
        return false;
    m_refusal = nonFiniteRefusal(*matrix, yNames, withY);
    if (m_refusal.isEmpty())
        return false;
    emit reportMsg(QSharedPointer<Msg>::create(m_refusal, Msg::Error, int(NT_NodeBatchTreatment)));
    return true;
}

// The unique connection keeps a message from being relayed twice when forwarding is switched on
// again for the same node. The callers switch it off as soon as the computation returns.
void NodeBatchTreatment::forwardMessagesOf(NodeBase* node, bool on)
{
    if (on) {
        connect(node, &NodeBase::reportMsg, this, &NodeBase::reportMsg, Qt::UniqueConnection);
        connect(node, &NodeBase::reportMsg2, this, &NodeBase::reportMsg2, Qt::UniqueConnection);
    } else {
        disconnect(node, &NodeBase::reportMsg, this, &NodeBase::reportMsg);
        disconnect(node, &NodeBase::reportMsg2, this, &NodeBase::reportMsg2);
    }
}

// Makes the recipe stored under one model: the batch without its other model commands. From a
// treatment, model A and model B, the recipe of B holds the treatment and B. The caller owns the
// copy, which is null when the batch cannot be cloned.
NodeBase* NodeBatchTreatment::copyKeepingOnly(const NodeBase* command) const
{
    NodeBase* copy = Clone();
    if (!copy)
        return nullptr;
    const QList<NodeBase*>& mine = GetChildren();
    const QList<NodeBase*> theirs = copy->GetChildren();
    // A child that could not be copied breaks the match by position: then drop
    // every model command and put a copy of the wanted one at the end.
    const bool aligned = mine.size() == theirs.size();
    for (int i = theirs.size() - 1; i >= 0; --i) {
        if (!isModelCommand(theirs[i]))
            continue;
        if (aligned && mine[i] == command)
            continue;
        delete copy->takeChildNode(theirs[i]);
    }
    if (!aligned && command) {
        if (NodeBase* kept = command->Clone())
            copy->PushBackChildNode(kept);
    }
    return copy;
}

void NodeBatchTreatment::handOver(NodeBase* root, QThread* target)
{
    if (!root || !target || target == QThread::currentThread())
        return;
    QList<NodeBase*> nodes = root->GetChildrenAll();
    nodes.prepend(root);
    // Moving a QObject takes its QObject children along, so a node may have changed thread by the
    // time its turn comes. Qt lets an object be pushed only from the thread it lives in, hence the
    // test for each node.
    for (NodeBase* node : nodes)
        if (node && node->thread() == QThread::currentThread())
            node->moveToThread(target);
}

void NodeBatchTreatment::lockSubTree(NodeBase* root)
{
    root->SetNameEditAble(false, true);
    root->SetDeleteEditAble(false, true);
    // These two calls have to follow the two above: in the opposite order the root's name and
    // deletion would end up locked.
    root->SetNameEditAble(true, false);
    root->SetDeleteEditAble(true, false);
    root->SetContenEditAble(false, true);
}

// Owns the five matrices from the moment calibration is known to be given; the -2 return comes
// before that and leaves the others with the caller. A tree already in output is deleted, so
// output has to be null or a valid tree on entry. Returns 0 on success, -1 for refused data or a
// model that could not be made, otherwise the code of the step that failed; on these failures
// output is null.
int NodeBatchTreatment::Apply2Matrix(NodeBase*& output, NodeMatrix* calibration, bool keepIntermediates,
                                     NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                                     NodeMatrix* prediction, const QStringList& yGUIDs,
                                     const VLT_VeltraneDLL_Control_Data& control)
{
    m_refusal.clear();
    if (!calibration)
        return -2;
    reportStart();

    std::array<std::unique_ptr<NodeMatrix>, SlotCount> matrices;
    // Each slot deletes its matrix, so one matrix must not be given for two roles. Prediction
    // comes before validation here, unlike in the parameter list.
    matrices[Cal].reset(calibration);
    matrices[Second].reset(second);
    matrices[Third].reset(third);
    matrices[Pred].reset(prediction);
    matrices[Valid].reset(validation);
    int given = 0;
    for (const auto& m : matrices)
        if (m)
            ++given;
    // Models are named after the calibration data as it was handed in.
    const QString calibrationName = calibration->GetName();

    delete output;
    output = nullptr;

    const int modelCount = getGetModelNum();
    const BatchTreatmentType kind = getBatchTreatmentType();
    const bool modelBatch = kind == ModelX || kind == ModelXY;

    std::array<RunFolder, SlotCount> raw;
    // The raw data are copied before the first command runs, because the commands overwrite the
    // matrices.
    if (modelBatch) {
        for (int s = 0; s < SlotCount; ++s) {
            if (!matrices[s])
                continue;
            auto folder = std::make_unique<NodeFoldRawDatas>();
            if (NodeBase* copy = matrices[s]->Clone())
                folder->PushBackChildNode(copy);
            raw[s].node = folder.get();
            raw[s].owned = std::move(folder);
        }
    }
    NodeFoldMultModels* multi = nullptr;
    // With several model commands the folder becomes the output at once, so the failure path
    // deletes the models already placed in it.
    if (modelCount > 1) {
        multi = new NodeFoldMultModels();
        output = multi;
    }
    std::array<RunFolder, SlotCount> inter;
    if (keepIntermediates && !GetChildren().isEmpty()) {
        for (int s = 0; s < SlotCount; ++s) {
            if (!matrices[s])
                continue;
            auto folder = std::make_unique<NodeFoldIntermediateResult>();
            inter[s].node = folder.get();
            inter[s].owned = std::move(folder);
        }
    }

    // Folders not yet placed are freed here, those already placed go with output. A failed model
    // must be out of output before this runs, or it would be deleted twice.
    auto fail = [&](int code) {
        for (auto& f : raw)
            f.owned.reset();
        for (auto& f : inter)
            f.owned.reset();
        delete output;
        output = nullptr;
        for (auto& m : matrices)
            m.reset();
        reportFailure();
        return code;
    };

    // Runs one in-place step on every matrix: fitted on the calibration matrix,
    // applied with the kept parameters to the others.
    auto runInPlace = [&](NodeBase* command, const auto& apply) {
        forwardMessagesOf(command, true);
        int code = 0;
        // Cal is slot 0, so the fit is done before any matrix that needs its parameters. The first
        // code other than 0 ends the loop.
        for (int s = 0; s < SlotCount && code == 0; ++s)
            if (matrices[s])
                code = apply(matrices[s].get(), s != Cal);
        forwardMessagesOf(command, false);
        if (code == 0 && keepIntermediates) {
            // Snapshots are added as long as the run still owns the folder, which ends when a
            // model takes it.
            for (int s = 0; s < SlotCount; ++s)
                if (matrices[s] && inter[s].owned)
                    if (NodeBase* copy = matrices[s]->Clone())
                        inter[s].owned->PushBackChildNode(copy);
        }
        return code;
    };

    for (NodeBase* child : GetChildren()) {
        if (!qobject_cast<NodeCommand*>(child))
            continue;

        if (auto* pretreat = qobject_cast<NodeCommandPretreat*>(child)) {
            // A treatment carries what it meets into its output: data it cannot
            // compute on are refused before it, where the cell named is the
            // user's own. Of the responses only orthogonal signal correction
            // reads the calibration set's.
            const bool readsY = pretreat->GetNodeType() == NT_NodeCommandPretreatOSC;
            // Repeated at each command, since the commands before it have changed the values.
            for (int s = 0; s < SlotCount; ++s)
                if (refuseNonFinite(matrices[s].get(), yGUIDs, readsY && s == Cal))
                    return fail(-1);
            // Long pretreatments honour the caller's pause and stop.
            const int code = runInPlace(pretreat, [&](NodeMatrix* m, bool newData) {
                return pretreat->Apply2Matrix(m, yGUIDs, newData, control);
            });
            if (code != 0)
                return fail(code);
            continue;
        }
        if (auto* varSel = qobject_cast<NodeCommandVarSelXY*>(child)) {
            // The selection computes on the calibration data alone.
            if (refuseNonFinite(matrices[Cal].get(), yGUIDs, true))
                return fail(-1);
            const int code = runInPlace(varSel, [&](NodeMatrix* m, bool newData) {
                return varSel->Apply2Matrix(m, yGUIDs, newData, control);
            });
            if (code != 0)
                return fail(code);
            continue;
        }

        const bool onX = qobject_cast<NodeCommandModelX*>(child) != nullptr;
        const bool onXY = qobject_cast<NodeCommandModelXY*>(child) != nullptr;
        if (!onX && !onXY)
            continue;  // transfer commands and anything else
        // The model computes on every matrix it is given, responses only
        // where it models them.
        for (int s = 0; s < SlotCount; ++s)
            if (refuseNonFinite(matrices[s].get(), yGUIDs, onXY && (s == Cal || s == Valid)))
                return fail(-1);

        // The node stays owned until the cast has shown it to be of the expected class; a wrong or
        // missing one is freed on return. At most one of the two casts gives a pointer, and it
        // becomes model.
        std::unique_ptr<NodeBase> made(NodeFactrory::CreateModelNode(child->GetNodeType()));
        auto* modelX = onX ? qobject_cast<NodeModelX*>(made.get()) : nullptr;
        auto* modelXY = onXY ? qobject_cast<NodeModelXY*>(made.get()) : nullptr;
        NodeModel* model = modelX ? static_cast<NodeModel*>(modelX) : static_cast<NodeModel*>(modelXY);
        if (!model)
            return fail(-1);
        made.release();

        QString name = calibrationName + QLatin1Char('_') + child->GetName();
        if (multi) {
            multi->PushBackChildNode(model);
            // Several models of one name stay apart.
            name = multi->AssignNewChildName(name);
        } else {
            output = model;
        }
        model->SetName(name);
        model->SetTag(model->GetName());

        // The model holds a copy of its command while it computes, and the batch keeps the
        // original. The copy is deleted at the end of this pass.
        NodeBase* commandCopy = child->Clone();
        if (commandCopy)
            model->PushBackChildNode(commandCopy);

        forwardMessagesOf(model, true);
        const int code = modelX
                             ? modelX->Apply2Matrix(matrices[Cal].get(), matrices[Second].get(),
                                                    matrices[Third].get(), matrices[Valid].get(),
                                                    matrices[Pred].get(), control)
                             : modelXY->Apply2Matrix(matrices[Cal].get(), matrices[Second].get(),
                                                     matrices[Third].get(), matrices[Valid].get(),
                                                     matrices[Pred].get(), yGUIDs, control);
        forwardMessagesOf(model, false);
        if (code != 0) {
            // A lone model is the output itself: clearing the pointer keeps the failure path from
            // deleting it a second time.
            if (output == model)
                output = nullptr;
            delete model;
            return fail(code);
        }

        // The model's sub-tree: raw calibration data, the recipe, then its results.
        if (raw[Cal].exists())
            if (NodeBase* folder = raw[Cal].take())
                model->PushFrontChildNode(folder);
        if (NodeBase* recipe = copyKeepingOnly(child))
            model->InsertChildAfterNote(recipe, firstChildOfType(model, NT_NodeFoldRawDatas));

        NodeBase* validationNode = modelX ? static_cast<NodeBase*>(model->GetFirstChildOfClass<NodeValidationX>())
                                          : model->GetFirstChildOfClass<NodeValidationXY>();
        NodeBase* predictionNode = modelX ? static_cast<NodeBase*>(model->GetFirstChildOfClass<NodePredictionX>())
                                          : model->GetFirstChildOfClass<NodePredictionXY>();
        // Validation and prediction data go under their own result nodes, at the front; without
        // such a node the folder stays with the run and is freed when it ends.
        if (validationNode && raw[Valid].exists())
            validationNode->PushFrontChildNode(raw[Valid].take());
        if (predictionNode && raw[Pred].exists())
            predictionNode->PushFrontChildNode(raw[Pred].take());
        if (keepIntermediates) {
            if (inter[Cal].hasContent())
                model->InsertChildAfterNoteType(inter[Cal].take(), NT_NodeFoldPlots);
            if (validationNode && inter[Valid].hasContent())
                validationNode->InsertChildAfterNoteType(inter[Valid].take(), NT_NodeFoldPlots);
            if (predictionNode && inter[Pred].hasContent())
                predictionNode->InsertChildAfterNoteType(inter[Pred].take(), NT_NodeFoldPlots);
        }
        lockSubTree(model);
        delete commandCopy;  // the recipe copy now carries the command
    }

    // The treated matrices are no longer needed: the models already hold copies of the raw data.
    if (modelBatch) {
        for (auto& m : matrices)
            m.reset();
    } else {
        // A model built inside a batch that does not end with one has no place
        // in the returned matrices.
        delete output;
        output = nullptr;
        auto attachIntermediates = [&](int s) {
            if (inter[s].hasContent())
                matrices[s]->PushBackChildNode(inter[s].take());
        };
        // Several matrices come back in one folder in slot order, a single one as it is.
        // Calibration with validation gives a folder of two; calibration alone gives that matrix.
        // Release passes the ownership on.
        if (given > 1) {
            auto* fold = new NodeFold(GetName() + QStringLiteral("_Result"));
            for (int s = 0; s < SlotCount; ++s) {
                if (!matrices[s])
                    continue;
                attachIntermediates(s);
                fold->PushBackChildNode(matrices[s].release());
            }
            output = fold;
        } else {
            attachIntermediates(Cal);
            output = matrices[Cal].release();
        }
    }

    // The run may be on a worker thread, where new nodes live; the tree has to join the batch
    // node's thread, and only the current thread can send it there.
    handOver(output, thread());
    reportFinished();
    return 0;
}

// Runs the transfer commands and returns the node of the last one. Unlike Apply2Matrix it does not
// take the matrices over: it deletes none of them and stores clones in the tree. The flag for
// intermediates is ignored. Returns -2 without calibration data, -1 for an empty batch, refused
// data or a missing model, else the transfer's own code.
int NodeBatchTreatment::ModelTransfer(NodeBase*& output, NodeMatrix* calibration, bool, NodeMatrix* second,
                                      NodeMatrix* third, NodeMatrix* validation, NodeMatrix* prediction,
                                      const QStringList& yGUIDs, const VLT_VeltraneDLL_Control_Data& control)
{
    m_refusal.clear();
    if (!calibration)
        return -2;
    reportStart();
    delete output;
    output = nullptr;
    if (GetChildren().isEmpty()) {
        reportFailure();
        return -1;
    }
    // The transfer computes on both instruments' data and applies the result
    // to the validation and prediction sets; it fits to the slave set's
    // responses only when there is no master set.
    const std::pair<const NodeMatrix*, bool> read[] = {
        {calibration, second == nullptr}, {second, false}, {validation, true}, {prediction, false}};
    for (const auto& [matrix, withY] : read)
        if (refuseNonFinite(matrix, yGUIDs, withY)) {
            reportFailure();
            return -1;
        }

    int result = -1;
    for (NodeBase* child : GetChildren()) {
        auto* command = qobject_cast<NodeCommandModelTransfer*>(child);
        if (!command)
            continue;
        // A second transfer command replaces the result of the first, which is deleted here.
        delete output;
        output = nullptr;

        std::unique_ptr<NodeBase> made(NodeFactrory::CreateModelNode(command->GetNodeType()));
        auto* transfer = qobject_cast<NodeModelTransfer*>(made.get());
        // The model to transfer stays under the caller's command; the transfer
        // node works on its own copy.
        const NodeBase* source = command->GetChildren().isEmpty() ? nullptr : command->GetChildren().first();
        // A command without a child has no model to transfer, and the run fails below.
        NodeBase* model = source ? source->Clone() : nullptr;
        if (!transfer || !model) {
            delete model;
            reportFailure();
            return -1;
        }
        made.release();
        output = transfer;

        NodeBase* commandCopy = command->Clone();
        if (commandCopy)
            transfer->PushBackChildNode(commandCopy);
        transfer->PushBackChildNode(model);
        transfer->SetName(model->GetName() + QLatin1Char('_') + command->GetName());
        transfer->SetTag(transfer->GetName());

        forwardMessagesOf(transfer, true);
        result = transfer->Apply2Matrix(calibration, second, third, validation, prediction, yGUIDs, control);
        forwardMessagesOf(transfer, false);
        if (result != 0) {
            delete output;
            output = nullptr;
            reportFailure();
            return result;
        }

        auto* folder = new NodeFoldRawDatas();
        // The second matrix, when given, comes before the calibration matrix in the raw data
        // folder.
        if (second)
            if (NodeBase* copy = second->Clone())
                folder->PushBackChildNode(copy);
        if (NodeBase* copy = calibration->Clone())
            folder->PushBackChildNode(copy);
        transfer->PushFrontChildNode(folder);
        delete commandCopy;

        // This recipe keeps the one transfer command and drops every other child, treatments
        // included. The match is by position; if a child was lost in cloning, all copies are
        // dropped and the command is cloned again.
        if (NodeBase* recipe = Clone()) {
            const QList<NodeBase*> copies = recipe->GetChildren();
            const int at = GetChildren().indexOf(child);
            const bool aligned = copies.size() == GetChildren().size();
            for (int i = copies.size() - 1; i >= 0; --i)
                if (!aligned || i != at)
                    delete recipe->takeChildNode(copies[i]);
            if (!aligned)
                if (NodeBase* kept = command->Clone())
                    recipe->PushBackChildNode(kept);
            transfer->InsertChildAfterNote(recipe, folder);
        }
        transfer->SetNameEditAble(true, false);
        transfer->SetDeleteEditAble(true, false);
        transfer->SetContenEditAble(false, true);
    }
    // Output is still null here only if the loop met no transfer command, since a failed one has
    // already returned.
    if (!output) {
        // No transfer command in the batch.
        reportFailure();
        return -1;
    }
    handOver(output, thread());
    return result;
}

} // namespace Interfaces
} // namespace VLT
