#pragma once
// What the OPLS and OPLS-DA prediction and validation nodes share beyond the
// steps of every new-sample node: replacing the record, with or without
// rebuilding the folders. Node is the new-sample node (it befriends this
// class), Base its direct base, Model its model node and RecordOf the model
// node's getter of its record.

#include "prediction/NewSampleSteps.h"

#include <utility>

namespace VLT {
namespace Interfaces {

template <class Node, class Base, class Model, auto RecordOf>
class OPLSNewSampleSteps : public NewSampleSteps<Node, Base, Model, RecordOf>
{
public:
    // Replaces field, the node's record, with record. The residual views
    // tagged residualTag and the node's matrices made from the record's cubes
    // follow the new record at once. With rebuild "Overview", "Orthogonal"
    // and the plots are made anew, and the result folder too unless
    // keepResults (it is then refilled in place and keeps its place).
    template <class Record>
    static void replaceRecord(Node& node, Record& field, Record record, const QString& residualTag, bool rebuild,
                              bool keepResults)
    {
        const QString folder = QStringLiteral("X Residuals");
        NodeBase* results = node.GetSubNode(NodeBase::NT_NodeFoldResult, false);
        PredictionResultTree::pruneFamily(results, folder, residualTag, record.xResiduals.n_elem);
        field = std::move(record);
        PredictionResultTree::repointFamily(results, folder, residualTag, field.xResiduals);
        node.takeCubes();
        if (!rebuild)
            return;
        for (const char* tag : {"Overview", "Orthogonal"})
            if (NodeBase* old = node.GetSubNodeByTag(NodeBase::NT_NodeFold, QString::fromLatin1(tag), false))
                node.RemoveChildNode(old);
        if (NodeBase* plots = node.GetSubNode(NodeBase::NT_NodeFoldPlots, false))
            node.RemoveChildNode(plots);
        if (!keepResults && results)
            node.RemoveChildNode(results);
        (void)node.AddResultNodes();
        // The kept result folder goes back between "Orthogonal" and the plots.
        NodeBase* plots = node.GetSubNode(NodeBase::NT_NodeFoldPlots, false);
        if (keepResults && results && plots && node.takeChildNode(results))
            node.InsertChildBeforeNote(results, plots);
    }
};

} // namespace Interfaces
} // namespace VLT
