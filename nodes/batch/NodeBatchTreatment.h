#pragma once
// The recipe of a run: pretreatment, variable-selection, model and transfer
// commands as ordered children, replayed on a calibration matrix and up to four
// further matrices.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"

#include <QStringList>

class QThread;

namespace VLT {
namespace Interfaces {

class NodeMatrix;

class VELTRANEQTNODES_EXPORT NodeBatchTreatment : public NodeBase
{
    Q_OBJECT
public:
    // Kind of a batch, read from its last child.
    enum BatchTreatmentType : int { None = -1, Pretreat = 0, ModelX = 1, ModelXY = 2 };

    explicit NodeBatchTreatment(const QString& name, NodeBase* parent = nullptr);
    ~NodeBatchTreatment() override;

    BatchTreatmentType getBatchTreatmentType() const;
    // Number of model-on-X, model-on-X-and-Y and transfer commands.
    int getGetModelNum() const;
    bool isNeedY() const;

    // Replays the commands. The run takes over the matrices it is given (callers
    // pass fresh copies). On success output is a new node without parent: the
    // model, a "Multi-models" folder, the pretreated calibration matrix or a
    // folder of pretreated matrices. On failure everything the run made and the
    // matrices are deleted and output is null. A node already in output is
    // deleted first. Returns 0 or the failing step's code (-2 without calibration).
    virtual int Apply2Matrix(NodeBase*& output, NodeMatrix* calibration, bool keepIntermediates,
                             NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                             NodeMatrix* prediction, const QStringList& yGUIDs,
                             const VLT_VeltraneDLL_Control_Data& control);
    // Runs the batch's transfer commands; the matrices stay with the caller.
    virtual int ModelTransfer(NodeBase*& output, NodeMatrix* calibration, bool keepIntermediates,
                              NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                              NodeMatrix* prediction, const QStringList& yGUIDs,
                              const VLT_VeltraneDLL_Control_Data& control);

    // Why the last run refused to run a step (data holding a value that is
    // not a finite number), naming the first such cell; empty when it did
    // not refuse. Read once the run is over.
    const QString& refusal() const { return m_refusal; }

    // Why a step cannot compute on matrix: the first cell, row by row, of its
    // X or (withY) of its Y columns named in yNames (by title or column GUID)
    // that is NaN or an infinity, named by its sample and variable; empty when
    // every such cell is finite.
    static QString nonFiniteRefusal(const NodeMatrix& matrix, const QStringList& yNames, bool withY);

    // Copy of this batch that keeps, of the model and transfer commands, only
    // the given child; the caller owns it.
    NodeBase* copyKeepingOnly(const NodeBase* command) const;

    // Hands the nodes of a sub-tree that live in the calling thread to the target thread.
    static void handOver(NodeBase* root, QThread* target);
    // Name and deletion locked below the node, content locked for all of it.
    static void lockSubTree(NodeBase* root);

protected:
    virtual int Apply2Matrix_Model_X() { return 0; }
    virtual int Apply2Matrix_Model_XY() { return 0; }
    virtual int Apply2Matrix_Pretreat() { return 0; }

    void reportStart();
    void reportFinished();
    void reportFailure();
    void forwardMessagesOf(NodeBase* node, bool on);

private:
    // Sets and reports the refusal when a matrix a step computes on holds
    // NaN or an infinity (nonFiniteRefusal); true when it did.
    bool refuseNonFinite(const NodeMatrix* matrix, const QStringList& yNames, bool withY);

    QString m_refusal;
};

} // namespace Interfaces
} // namespace VLT
