/*
 * Runs a model transfer from start to finish and supplies the default behaviour of the transfer,
 * update and applier nodes. runTransfer() checks the input, computes through computeFromNodes(),
 * adds the result nodes and then applies the transfer to optional validation and prediction
 * matrices. It works on the copy of the model that setTransferModel() stored as a child, so that
 * call has to come first. Between the stages it asks whether the user wants to stop. The defaults
 * that do no work answer with -1 or null, which runTransfer() treats as failure or as a missing
 * result.
 */
#include "transfer/NodeModelTransfer.h"

#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "core/Progress.h"
#include "matrix/NodeMatrix.h"
#include "project/NodeFold.h"

#include <memory>

namespace VLT {
namespace Interfaces {

NodeCommandModelTransfer::NodeCommandModelTransfer(NodeBase* parent) : NodeCommandModel(parent)
{
    m_nNodeType = NT_NodeCommandModelTransfer;
}

NodeCommandModelTransfer::~NodeCommandModelTransfer()
{
    EmitSignal_aboutToBeDeleted();
}

// --- NodeModelTransfer ---------------------------------------------------------

NodeModelTransfer::NodeModelTransfer(const QString& name, NodeBase* parent) : NodeModel(name, parent)
{
    m_nNodeType = NT_NodeModelTransfer;
}

NodeModelTransfer::~NodeModelTransfer()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeModelTransfer::Apply2Matrix(NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*,
                                    const QStringList&, const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

void NodeModelTransfer::setTransferModel(const NodeModel* model)
{
    if (!model)
        return;
    // The factory makes the object from the type id, so the copy has the model's own class;
    // CloneFrom then fills it. A null model or a type the factory cannot make leaves the node
    // without a new child.
    NodeBase* copy = NodeFactrory::CreateNode(model->GetNodeType());
    if (!copy)
        return;
    copy->CloneFrom(*model);
    PushBackChildNode(copy);
}

void NodeModelTransfer::setTransferModelNodeType(NodeType) {}

// The first group is accepted in either mode; the second only when regressionOnly is false. Zero
// means that the type belongs to no family: NT_NodeModelPCA gives 0x1 normally, but 0 with
// regressionOnly.
int NodeModelTransfer::modelFamily(NodeType modelType, bool regressionOnly)
{
    switch (modelType) {
    case NT_NodeModelPCR: return 0x9;
    case NT_NodeModelMLR: return 0xA;
    case NT_NodeModelPLS: return 0xB;
    case NT_NodeModelPLS2: return 0xC;
    case NT_NodeModelOPLS: return 0xD;
    default: break;
    }
    if (regressionOnly)
        return 0;
    switch (modelType) {
    case NT_NodeModelPCA: return 0x1;
    case NT_NodeModelKNN: return 0x4;
    case NT_NodeModelPCAMD: return 0x5;
    case NT_NodeModelPLSDA: return 0x6;
    case NT_NodeModelOPLSDA: return 0x8;
    default: return 0;
    }
}

void NodeModelTransfer::setCompositeType(NodeType method, NodeType modelType, bool regressionOnly)
{
    // The family goes into the second hex digit above the method's id: NT_NodeModelPLS gives 0xB
    // and so method + 0xB0. With family 0 the type is just the method.
    m_nNodeType = NodeType(int(method) + 0x10 * modelFamily(modelType, regressionOnly));
}

const NodeModel* NodeModelTransfer::transferredModel() const
{
    // If there are several model children, the first one counts.
    return GetFirstChildOfClass<NodeModel>();
}

NodeBase* NodeModelTransfer::Clone() const
{
    NodeBase* copy = NodeModel::Clone();
    if (auto* transfer = qobject_cast<NodeModelTransfer*>(copy)) {
        // The type may have been changed by setCompositeType(), so it is carried over and not left
        // to the constructor's value.
        transfer->m_nNodeType = m_nNodeType;
        transfer->m_transferType = m_transferType;
        // The record comes before AddResultNodes(), the same order as in runTransfer(), where the
        // computation precedes it.
        transfer->copyRecordFrom(*this);
        (void)transfer->AddResultNodes();
    }
    return copy;
}

void NodeModelTransfer::CloneFrom(const NodeBase& other)
{
    NodeModel::CloneFrom(other);
    if (const auto* source = qobject_cast<const NodeModelTransfer*>(&other)) {
        m_transferType = source->m_transferType;
        copyRecordFrom(*source);
        (void)AddResultNodes();
    }
}

int NodeModelTransfer::computeTransfer(NodeCommandModelTransfer&, const arma::Mat<double>&, const arma::Mat<double>&)
{
    return -1;
}

bool NodeModelTransfer::holdsData(const NodeMatrix* m)
{
    // The tests run from left to right, so a null node or a node without a matrix never reaches
    // the size checks.
    return m && m->getMat() && m->getMat()->n_rows > 0 && m->getMat()->n_cols > 0;
}

bool NodeModelTransfer::canStart(const NodeMatrix* slave, const NodeMatrix* master, const QStringList&) const
{
    // The master needs at least one row and one column; for the slave it is enough that a matrix
    // exists, even an empty one.
    return holdsData(master) && slave && slave->getMat();
}

int NodeModelTransfer::computeFromNodes(NodeCommandModelTransfer& command, const NodeModel&, const NodeMatrix& slave,
                                        const NodeMatrix* master, const QStringList&)
{
    // Both pointers are used unchecked and rely on canStart() having passed. Mind the order:
    // computeTransfer() takes the master first, while canStart() and this method take the slave
    // first.
    return computeTransfer(command, *master->getMat(), *slave.getMat());
}

// Returns 0 only when every stage has passed. A later failure or stop returns without removing the
// nodes added up to then, so the caller must not take their presence for success.
int NodeModelTransfer::runTransfer(const RunTexts& texts, NodeMatrix* slave, NodeMatrix* master,
                                   NodeMatrix* validation, NodeMatrix* prediction, const QStringList& yTitles,
                                   const VLT_VeltraneDLL_Control_Data& control)
{
    if (!canStart(slave, master, yTitles))
        return -1;
    auto say = [this, &texts](const QString& text, int state) {
        emit reportMsg(QSharedPointer<Msg>::create(text, state, int(texts.operation)));
    };
    say(texts.start, Msg::Information);

    VLT_VeltraneDLL_CallBackFun_Data* progress = gMsgDataPool.getNextOne();
    // True means that the run has to end. The steps go from 0 to 3 out of 3, and each is checked
    // before the next stage begins.
    auto stopped = [&](int step, const QString& title, bool replace) {
        return VLT::Gfun::CheckCancleOrPause(step, 3, title.toStdString(), replace, *progress, control,
                                             &NodeBase::CallBackFun, this)
               != 0;
    };
    if (stopped(0, texts.parameters, false))
        return -1;

    // The command is looked up by the name in texts.command; if it is absent or of another class,
    // the cast gives null and the run ends.
    auto* command = qobject_cast<NodeCommandModelTransfer*>(GetSubNode(texts.command, true));
    if (!command)
        return -1;
    const NodeModel* model = transferredModel();
    if (!model)
        return -1;
    // The type is passed on before computing, so that a method depending on the kind of model
    // knows it in time.
    setTransferModelNodeType(model->GetNodeType());
    // With keepComputeCode the caller sees the code itself, say 7; otherwise every failure reads
    // as -1.
    if (const int code = computeFromNodes(*command, *model, *slave, master, yTitles); code != 0)
        return texts.keepComputeCode ? code : -1;

    if (stopped(1, texts.validation, true))
        return -1;
    (void)AddResultNodes();

    // The nested runs get a fresh control record: they cannot be paused or stopped.
    const VLT_VeltraneDLL_Control_Data fresh{};
    // Appends what an applier returned, with a copy of its input in front.
    // False when the applier returned nothing and the method needs it.
    auto keep = [&](NodeBase* result, const NodeMatrix& input, const QString& name, const QString& missing) {
        if (!result) {
            // When the appliers are optional, a missing result costs only a warning and the
            // transfer goes on; otherwise the whole run fails.
            if (!texts.appliersOptional)
                return false;
            say(missing, Msg::Warning);
            return true;
        }
        result->SetName(name);
        auto* raw = new NodeFoldRawDatas();
        if (NodeBase* copy = input.Clone())
            raw->PushBackChildNode(copy);
        // The folder with the input goes to the front, ahead of what the applier put into the
        // result. It is added even if the clone came back null, and is then empty.
        result->PushFrontChildNode(raw);
        PushBackChildNode(result);
        return true;
    };

    if (validation) {
        // The command lives on the stack and ends with this block, so the result must not keep a
        // pointer to it.
        NodeCommandValidationXY transientCommand(texts.method, this);
        std::unique_ptr<NodeBase> applier(NodeFactrory::CreateValidationNode(m_transferType));
        // The cast also gives null when the factory returned nothing, so one check covers both
        // cases.
        auto* validator = qobject_cast<NodeValidation_ModelTransfer*>(applier.get());
        if (!validator)
            return -1;
        validator->SetName(texts.method);
        // During its run the applier sits in the tree below this node, and its messages are passed
        // on as this node's own.
        PushBackChildNode(validator);
        connect(validator, &NodeBase::reportMsg, this, &NodeBase::reportMsg);
        NodeBase* result = validator->Apply2Matrix(this, validation, yTitles, &transientCommand, fresh);
        // The applier is deleted before the result is stored, as it serves this run only. What it
        // returns must therefore not be its child or refer back to it.
        applier.reset();
        if (!keep(result, *validation, tr("New Data Validation"),
                  tr("%1: the new data could not be validated; the transfer is kept without it.").arg(texts.method)))
            return -1;
    }

    if (stopped(2, texts.prediction, true))
        return -1;
    // Same course as for the validation, but without y titles; a null matrix skips the stage.
    if (prediction) {
        NodeCommandPredictionXY transientCommand(texts.method, this);
        std::unique_ptr<NodeBase> applier(NodeFactrory::CreatePredictionNode(m_transferType));
        auto* predictor = qobject_cast<NodePrediction_ModelTransfer*>(applier.get());
        if (!predictor)
            return -1;
        predictor->SetName(texts.method);
        PushBackChildNode(predictor);
        connect(predictor, &NodeBase::reportMsg, this, &NodeBase::reportMsg);
        NodeBase* result = predictor->Apply2Matrix(this, prediction, &transientCommand, fresh);
        applier.reset();
        if (!keep(result, *prediction, tr("Unknown Data Prediction"),
                  tr("%1: the new data could not be predicted; the transfer is kept without it.").arg(texts.method)))
            return -1;
    }

    // Even after all the work is done, a stop at this point makes the run return -1, without the
    // end message or the display information.
    if (stopped(3, texts.prediction, true))
        return -1;
    say(texts.end, Msg::Information);
    addDisplayInformationOfModelNode(texts.method, GetName(), command);
    return 0;
}

// --- NodeModelUpdate -----------------------------------------------------------

NodeModelUpdate::NodeModelUpdate(const QString& name, NodeBase* parent) : NodeModel(name, parent)
{
    m_nNodeType = NT_NodeModelUpdate;
}

NodeModelUpdate::~NodeModelUpdate()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeModelUpdate::Apply2Matrix(NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*, const QStringList&,
                                  const VLT_VeltraneDLL_Control_Data&)
{
    // This base has no algorithm of its own, so both entry points report failure.
    return -1;
}

int NodeModelUpdate::ModelUpdate(NodeMatrix*, const NodeModel*, const QStringList&,
                                 const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

// --- appliers ------------------------------------------------------------------

NodePrediction_ModelTransfer::NodePrediction_ModelTransfer(const QString& name, NodeBase* parent)
    : NodePrediction(name, parent)
{
    m_nNodeType = NT_NodePrediction_ModelTransfer;
}

NodePrediction_ModelTransfer::~NodePrediction_ModelTransfer()
{
    EmitSignal_aboutToBeDeleted();
}

NodeBase* NodePrediction_ModelTransfer::Apply2Matrix(const NodeModelTransfer*, NodeMatrix*, NodeCommandPredictionXY*,
                                                     const VLT_VeltraneDLL_Control_Data&)
{
    // Null tells runTransfer() that there is no result: it warns and goes on if the appliers are
    // optional, and fails otherwise.
    return nullptr;
}

NodeValidation_ModelTransfer::NodeValidation_ModelTransfer(const QString& name, NodeBase* parent)
    : NodeValidation(name, parent)
{
    m_nNodeType = NT_NodeValidation_ModelTransfer;
}

NodeValidation_ModelTransfer::~NodeValidation_ModelTransfer()
{
    EmitSignal_aboutToBeDeleted();
}

NodeBase* NodeValidation_ModelTransfer::Apply2Matrix(const NodeModelTransfer*, NodeMatrix*, QStringList,
                                                     NodeCommandValidationXY*, const VLT_VeltraneDLL_Control_Data&)
{
    // Handled by runTransfer() in the same way as a missing prediction.
    return nullptr;
}

} // namespace Interfaces
} // namespace VLT
