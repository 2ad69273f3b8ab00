#pragma once
// Applies a trained model to a new sample matrix: replays the pretreatments and
// variable selections of a batch with their kept parameters, then lets a
// prediction node (no response given) or a validation node (the responses to
// validate given) compute the model's results.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"

#include <QStringList>

namespace VLT {
namespace Interfaces {

class NodeBatchTreatment;
class NodeMatrix;
class NodeModel;
class NodeModelTransfer;

class VELTRANEQTNODES_EXPORT NodeBatchTreatment4NewSample : public NodeBase
{
    Q_OBJECT
public:
    explicit NodeBatchTreatment4NewSample(const QString& name, NodeBase* parent = nullptr);
    ~NodeBatchTreatment4NewSample() override;

    // Both take over the new matrix (deleted at the end of the run) unless they
    // refuse their arguments at once (-2). On success output is the new
    // prediction or validation node, without parent; on failure it is null.
    // The responses are named by the new matrix's Y titles, as the steps and
    // the validation nodes look them up; a Y column GUID of the new matrix
    // stands for that column's title.
    virtual int Apply2Matrix(const NodeModel* model, const NodeBatchTreatment* batch, NodeBase*& output,
                             NodeMatrix* matrix, bool keepIntermediates, const QStringList& yNames,
                             const VLT_VeltraneDLL_Control_Data& control);
    virtual int ModelTransfer(const NodeModelTransfer* model, const NodeBatchTreatment* batch,
                              NodeBase*& output, NodeMatrix* matrix, bool keepIntermediates,
                              const QStringList& yNames, const VLT_VeltraneDLL_Control_Data& control);

    // Why the last run refused the new matrix (a value that is not a finite
    // number where the steps or the model compute), naming the first such
    // cell; empty when it did not refuse. Read once the run is over.
    const QString& refusal() const { return m_refusal; }

private:
    void report(const QString& text, int state);
    // Sets and reports the refusal when the matrix's X, or for a validation
    // its responses named in yNames, hold NaN or an infinity; true when it did.
    bool refuseNonFinite(const NodeMatrix& matrix, const QStringList& yNames);
    void forwardMessagesOf(NodeBase* node, bool on);
    int runResultNode(const NodeModel* model, NodeBase* output, NodeMatrix* matrix, const QStringList& yNames,
                      const VLT_VeltraneDLL_Control_Data& control);

    QString m_refusal;
};

} // namespace Interfaces
} // namespace VLT
