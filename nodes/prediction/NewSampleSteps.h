#pragma once
// The steps every node that applies a model to new samples shares: finding
// its model, running a prediction, replacing a projection record, copying and
// reading. Node is the prediction or validation node (it befriends this
// class), Base its direct base, Model its model node and RecordOf the model
// node's getter of its record.

#include "core/Msg.h"
#include "core/NodeHashMap.h"
#include "matrix/NodeMatrix.h"
#include "prediction/PredictionResultTree.h"

#include <QSharedPointer>

#include <functional>
#include <utility>

namespace VLT {
namespace Interfaces {

template <class Node, class Base, class Model, auto RecordOf>
class NewSampleSteps
{
public:
    static void link(Node& node, Model* model)
    {
        node.m_model = model;
        node.m_modelRecord = model ? (model->*RecordOf)() : nullptr;
    }
    // The model that carries the node's model GUID, if any.
    static void linkByGuid(Node& node)
    {
        link(node, qobject_cast<Model*>(NodeHashMap::FindNode(node.get_GUID_Model())));
    }
    // Links the node to model and takes its GUID; null when model is of
    // another type, and then no former model stays linked.
    template <class ModelBase>
    static Model* takeModel(Node& node, const ModelBase& model)
    {
        auto* typed = qobject_cast<Model*>(const_cast<ModelBase*>(&model));
        link(node, typed);
        if (typed)
            node.setGUID_Model(typed->GetGUID());
        return typed;
    }

    // A prediction run: predict(x, modelRecord, components, prediction) gives 0
    // on success.
    template <class ModelBase, class Predict>
    static int predict(Node& node, NodeMatrix* matrix, const ModelBase& model, const QString& startMessage,
                       const QString& endMessage, NodeBase::NodeType command, Predict&& run)
    {
        if (!matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0 || matrix->getMat()->n_cols == 0)
            return -1;
        node.copyNewDataOf(*matrix);
        emit node.reportMsg(QSharedPointer<Msg>::create(startMessage, Msg::Information, command));

        if (!takeModel(node, model))
            return -1;
        const int result = run(*matrix->getMat(), *node.m_modelRecord, node.m_modelRecord->MaxPC, node.m_prediction);
        if (result != 0)
            return result;
        const int built = node.AddResultNodes();
        if (built != 0)
            return built;

        emit node.reportMsg(QSharedPointer<Msg>::create(endMessage, Msg::Information, command));
        node.addDisplayInformationOfPredictionNode(node.GetName());
        return 0;
    }

    // Replaces field, the node's record, with record; the residual views
    // tagged residualTag follow it. With rebuild the plots folder and the
    // result folder (the one of resultTag, or the first one when resultTag is
    // empty) are made anew.
    template <class Record>
    static void replaceProjection(Node& node, Record& field, Record record, const QString& residualTag,
                                  const QString& resultTag, bool rebuild)
    {
        const QString folder = QStringLiteral("X Residuals");
        // Views of residual matrices the new record does not hold go first.
        PredictionResultTree::pruneFamily(node.GetSubNode(NodeBase::NT_NodeFoldResult, false), folder, residualTag,
                                          record.xResiduals.n_elem);
        field = std::move(record);
        // The field's matrices now live elsewhere: the remaining views follow them.
        PredictionResultTree::repointFamily(node.GetSubNode(NodeBase::NT_NodeFoldResult, false), folder, residualTag,
                                            field.xResiduals);
        if (!rebuild)
            return;
        if (NodeBase* plots = node.GetSubNode(NodeBase::NT_NodeFoldPlots, false))
            node.RemoveChildNode(plots);
        NodeBase* old = resultTag.isEmpty() ? node.GetSubNode(NodeBase::NT_NodeFoldResult, false)
                                            : node.GetSubNodeByTag(NodeBase::NT_NodeFoldResult, resultTag, false);
        if (old)
            node.RemoveChildNode(old);
        (void)node.AddResultNodes();
    }

    // The copy's model is its own parent; replace(copy, record, true) gives it
    // the node's record in field.
    template <class Record, class Replace>
    static NodeBase* clone(const Node& node, Record Node::*field, Replace replace)
    {
        NodeBase* copy = node.Base::Clone();
        auto* typed = qobject_cast<Node*>(copy);
        if (!typed)
            return copy;
        if (NodeBase* parent = typed->GetParent())
            typed->setGUID_Model(parent->GetGUID());
        // Without a parent the copy keeps the model it was copied from.
        typed->UpdateNodeGUID2NodePtr();
        std::invoke(replace, *typed, node.*field, true);
        return copy;
    }

    // Another class has no record of this kind to take.
    template <class Record, class Replace>
    static void cloneFrom(Node& node, const NodeBase& other, Record Node::*field, Replace replace)
    {
        const auto* source = qobject_cast<const Node*>(&other);
        if (!source || source == &node)
            return;
        node.Base::CloneFrom(other);
        if (NodeBase* parent = source->GetParent())
            node.setGUID_Model(parent->GetGUID());
        node.UpdateNodeGUID2NodePtr();
        std::invoke(replace, node, source->*field, true);
    }

    static void updateLinks(Node& node)
    {
        node.Base::UpdateNodeGUID2NodePtr();
        linkByGuid(node);
    }

    static void readChildren(Node& node, QDomElement& element)
    {
        node.Base::ReadFromXML_Children(element);
        linkByGuid(node);
        (void)node.AddResultNodes();
    }
};

} // namespace Interfaces
} // namespace VLT
