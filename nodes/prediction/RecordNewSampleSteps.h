#pragma once
// What the KNN, MLR and K-means prediction and validation nodes share beyond
// the steps of every new-sample node: one result folder of tables over the
// node's record, the record setter, and a copy that stays unlinked unless it
// has a parent (copying onto a node, reading and re-linking are those of
// every new-sample node). Node is the prediction or validation node (it befriends this
// class and its base), Base its direct base, Model its model node and
// RecordOf the model node's getter of its record.

#include "matrix/NodeMatrixDataRef.h"
#include "models/PCAResultTables.h"
#include "models/ResultTables.h"
#include "prediction/NewSampleSteps.h"

#include <functional>
#include <utility>

namespace VLT {
namespace Interfaces {

template <class Node, class Base, class Model, auto RecordOf>
class RecordNewSampleSteps : public NewSampleSteps<Node, Base, Model, RecordOf>
{
public:
    // The node's result folder, made when missing, named name.
    static NodeBase* resultFolder(Node& node, const QString& name)
    {
        NodeBase* folder = node.GetSubNode(NodeBase::NT_NodeFoldResult, true);
        if (folder)
            folder->SetName(name);
        return folder;
    }

    // A table whose rows are the node's new samples, with their class tables
    // and responses; cols names its columns.
    static NodeMatrixDataRef* sampleTable(Node& node, NodeBase* folder, const char* tag, const QString& name,
                                          const arma::Mat<double>& member, const ResultAxis& cols)
    {
        return ResultTables::fill(folder, QString::fromLatin1(tag), name, member,
                                  PCAResultTables::samplesOf(node.m_frame), cols,
                                  PCAResultTables::sampleBlocksOf(node.m_frame));
    }

    // Replaces field, the node's record; with rebuild the result folder goes
    // and is built anew over the new record.
    template <class Record>
    static void replace(Node& node, Record& field, Record record, bool rebuild)
    {
        field = std::move(record);
        if (!rebuild)
            return;
        if (NodeBase* folder = node.GetSubNode(NodeBase::NT_NodeFoldResult, false))
            node.RemoveChildNode(folder);
        (void)node.AddResultNodes();
    }

    // The copy follows its parent's model when it has one and is unlinked
    // otherwise; setter(copy, record, true) gives it the node's record.
    template <class Record, class Setter>
    static NodeBase* clone(const Node& node, Record Node::*field, Setter setter)
    {
        NodeBase* copy = node.Base::Clone();
        auto* typed = qobject_cast<Node*>(copy);
        if (!typed)
            return copy;
        if (NodeBase* parent = typed->GetParent()) {
            typed->setGUID_Model(parent->GetGUID());
            typed->UpdateNodeGUID2NodePtr();
        }
        std::invoke(setter, *typed, node.*field, true);
        return copy;
    }
};

} // namespace Interfaces
} // namespace VLT
