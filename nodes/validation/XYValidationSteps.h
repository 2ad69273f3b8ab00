#pragma once
// What the PCR, PLS and multi-response validation nodes share beyond the steps of every
// new-sample node: running the validation and replacing the record. Node is
// the validation node (it befriends this class and its base), Model its model
// node and RecordOf the model node's getter of its record.

#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/XYModelRun.h"
#include "prediction/NewSampleSteps.h"
#include "prediction/PredictionResultTree.h"
#include "validation/NodeValidation.h"

#include <QSharedPointer>

#include <utility>

namespace VLT {
namespace Interfaces {

template <class Node, class Model, auto RecordOf>
class XYValidationSteps : public NewSampleSteps<Node, NodeValidationXY, Model, RecordOf>
{
    using Steps = NewSampleSteps<Node, NodeValidationXY, Model, RecordOf>;

public:
    // Whether the start is reported (and the response reset) before the model
    // given is checked, or only for a model of the right type.
    enum class Start { BeforeModelCheck, AfterModelCheck };

    // predict(x, y, modelRecord, components, validation) gives 0 on success.
    template <class Predict>
    static int apply(Node& node, NodeMatrix* matrix, const QStringList& yNames, const NodeModelXY& model,
                     Start start, const QString& startMessage, const QString& endMessage,
                     NodeBase::NodeType command, Predict&& predict)
    {
        return apply(node, matrix, yNames, model, start, startMessage, command, endMessage, command,
                     std::forward<Predict>(predict));
    }

    // As above, with the end reported under its own operation code.
    template <class Predict>
    static int apply(Node& node, NodeMatrix* matrix, const QStringList& yNames, const NodeModelXY& model,
                     Start start, const QString& startMessage, NodeBase::NodeType command,
                     const QString& endMessage, NodeBase::NodeType endCommand, Predict&& predict)
    {
        if (!XYModelRun::acceptsInputs(matrix, yNames))
            return -1;
        node.setYNames(yNames);
        arma::mat y;
        if (!XYModelRun::responseColumn(*matrix, yNames.first(), y))
            return -1;
        return run(node, *matrix, y, yNames, model, start, startMessage, command, endMessage, endCommand,
                   std::forward<Predict>(predict));
    }

    // As apply for a model of several responses, the start reported once the
    // model is known: yNames must name as many responses as the model has,
    // each found among the new matrix's Y titles (the first of equal titles),
    // and the reference takes them in the order of yNames.
    template <class Predict>
    static int applyResponses(Node& node, NodeMatrix* matrix, const QStringList& yNames, const NodeModelXY& model,
                              const QString& startMessage, const QString& endMessage, NodeBase::NodeType command,
                              Predict&& predict)
    {
        const arma::Mat<double>* data = matrix ? matrix->getMat() : nullptr;
        if (!data || data->n_rows == 0 || data->n_cols == 0 || yNames.size() != model.getYNames().size())
            return -1;
        node.setYNames(yNames);
        arma::mat y;
        if (!XYModelRun::responseColumns(*matrix, yNames, y))
            return -1;
        return run(node, *matrix, y, yNames, model, Start::AfterModelCheck, startMessage, command, endMessage,
                   command, std::forward<Predict>(predict));
    }

    // Replaces the record; with rebuild the overview and the plots are made
    // anew, while the result folder stays: its tables are found again by
    // their tags and refilled, so they keep their GUIDs (which marks, sets
    // and open windows refer to) and any name the user gave them.
    template <class Validation>
    static void replaceRecord(Node& node, Validation validation, bool rebuild)
    {
        node.m_validation = std::move(validation);
        // The views of the residual matrices refer to the elements of the
        // former record: they follow the new one, or go where it has none.
        NodeBase* results = node.GetSubNode(NodeBase::NT_NodeFoldResult, false);
        PredictionResultTree::pruneFamily(results, QStringLiteral("X Residuals"),
                                          QStringLiteral("X Residuals [PC %1]"),
                                          node.m_validation.xResiduals.n_elem);
        PredictionResultTree::repointFamily(results, QStringLiteral("X Residuals"),
                                            QStringLiteral("X Residuals [PC %1]"), node.m_validation.xResiduals);
        if (!rebuild)
            return;
        renewFolder(node, node.GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Overview"), false));
        renewFolder(node, node.GetSubNode(NodeBase::NT_NodeFoldPlots, false));
        (void)node.AddResultNodes();
    }

    static NodeBase* clone(const Node& node)
    {
        return Steps::clone(node, &Node::m_validation, &takeCopiedRecord<decltype(node.m_validation)>);
    }

    static void cloneFrom(Node& node, const NodeBase& other)
    {
        Steps::cloneFrom(node, other, &Node::m_validation, &takeCopiedRecord<decltype(node.m_validation)>);
    }

private:
    // An empty folder of the same type, tag and name takes the old one's
    // place, so that the rebuilt tree keeps its order; the old one goes with
    // everything under it.
    static void renewFolder(Node& node, NodeBase* old)
    {
        if (!old)
            return;
        if (NodeBase* fresh = NodeFactrory::CreateNode(old->GetNodeType())) {
            fresh->SetTag(old->GetTag());
            fresh->SetName(old->GetName());
            node.InsertChildBeforeNote(fresh, old);
        }
        node.RemoveChildNode(old);
    }

    template <class Predict>
    static int run(Node& node, NodeMatrix& matrix, const arma::mat& y, const QStringList& yNames,
                   const NodeModelXY& model, Start start, const QString& startMessage, NodeBase::NodeType command,
                   const QString& endMessage, NodeBase::NodeType endCommand, Predict&& predict)
    {
        // The class tables are the node's own, not the new matrix's.
        node.m_frame = XYModelRun::frameOf(matrix, node.m_frame);

        auto begin = [&] {
            XYModelRun::resetResponse(node.m_matY, matrix, y, yNames, Node::tr("Y"));
            emit node.reportMsg(QSharedPointer<Msg>::create(startMessage, Msg::Information, command));
        };
        // Waiting for the check, a model of another type changes nothing more,
        // but the node keeps no link to a former model it no longer stands for.
        if (start == Start::AfterModelCheck && !qobject_cast<const Model*>(&model)) {
            Steps::link(node, nullptr);
            return -1;
        }
        if (start == Start::BeforeModelCheck)
            begin();
        if (!Steps::takeModel(node, model))
            return -1;
        if (start == Start::AfterModelCheck)
            begin();

        const int result = predict(*matrix.getMat(), y, *node.m_modelRecord, node.m_modelRecord->MaxPC,
                                   node.m_validation);
        if (result != 0)
            return result;
        const int built = node.AddResultNodes();
        if (built != 0)
            return built;

        emit node.reportMsg(QSharedPointer<Msg>::create(endMessage, Msg::Information, endCommand));
        node.addDisplayInformationOfValidationNode(node.GetName());
        return 0;
    }

    // A copy's folders were copied with it: its tables and plots are pointed
    // at its own record in place, so they keep their order and user names.
    template <class Validation>
    static void takeCopiedRecord(Node& node, Validation validation, bool)
    {
        replaceRecord(node, std::move(validation), false);
        (void)node.AddResultNodes();
    }
};

} // namespace Interfaces
} // namespace VLT
