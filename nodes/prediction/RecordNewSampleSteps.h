#pragma once
// What the KNN, MLR, K-means and SVM prediction and validation nodes share
// beyond the steps of every new-sample node: the runs on new samples, one
// result folder of tables over the node's record, the record setter, and a
// copy that stays unlinked unless it has a parent (copying onto a node,
// reading and re-linking are those of every new-sample node). Node is the
// prediction or validation node (it befriends this class and its base), Base
// its direct base, Model its model node and RecordOf the model node's getter
// of its record.

#include "core/Msg.h"
#include "matrix/NodeMatrixDataRef.h"
#include "models/PCAResultTables.h"
#include "models/ResultTables.h"
#include "models/XYModelRun.h"
#include "prediction/NewSampleSteps.h"

#include <QSharedPointer>

#include <functional>
#include <utility>

namespace VLT {
namespace Interfaces {

template <class Node, class Base, class Model, auto RecordOf>
class RecordNewSampleSteps : public NewSampleSteps<Node, Base, Model, RecordOf>
{
    using Steps = NewSampleSteps<Node, Base, Model, RecordOf>;

public:
    // A prediction of new samples by model: start (when not empty) is reported
    // before the model's type is checked, end under the same operation once the
    // tree is built. run(x, modelRecord, record) gives 0 on success.
    template <class ModelBase, class Run>
    static int predict(Node& node, NodeMatrix* matrix, const ModelBase& model, const QString& start,
                       const QString& end, int operation, Run&& run)
    {
        if (!matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0 || matrix->getMat()->n_cols == 0)
            return -1;
        node.setGUID_Model(model.GetGUID());
        node.copyNewDataOf(*matrix);
        if (!start.isEmpty())
            emit node.reportMsg(QSharedPointer<Msg>::create(start, Msg::Information, operation));
        if (!Steps::takeModel(node, model))
            return -1;
        const int result = run(*matrix->getMat(), *node.m_modelRecord);
        if (result != 0)
            return result;
        const int built = node.AddResultNodes();
        if (built != 0)
            return built;
        emit node.reportMsg(QSharedPointer<Msg>::create(end, Msg::Information, operation));
        node.addDisplayInformationOfPredictionNode(node.GetName());
        return 0;
    }

    // A validation of new samples against their Y column named by the one
    // name of yNames: the names and the model GUID are kept from the name
    // check on, the new data's description and the reference column from the
    // column's lookup on. run(x, y, modelRecord, record) gives 0 on success;
    // end is reported once the tree is built.
    template <class ModelBase, class Run>
    static int validate(Node& node, NodeMatrix* matrix, const QStringList& yNames, const ModelBase& model,
                        const QString& end, int operation, Run&& run)
    {
        if (!XYModelRun::acceptsInputs(matrix, yNames))
            return -1;
        node.setYNames(yNames);
        node.setGUID_Model(model.GetGUID());
        arma::mat y;
        if (!XYModelRun::responseColumn(*matrix, yNames.first(), y))
            return -1;
        // The class tables are the node's own, not the new matrix's.
        node.m_frame = XYModelRun::frameOf(*matrix, node.m_frame);
        XYModelRun::resetResponse(node.m_matY, *matrix, y, yNames, Node::tr("Y"));
        if (!Steps::takeModel(node, model))
            return -1;
        const int result = run(*matrix->getMat(), y, *node.m_modelRecord);
        if (result != 0)
            return result;
        const int built = node.AddResultNodes();
        if (built != 0)
            return built;
        emit node.reportMsg(QSharedPointer<Msg>::create(end, Msg::Information, operation));
        node.addDisplayInformationOfValidationNode(node.GetName());
        return 0;
    }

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

    // Replaces field, the node's record; with rebuild the result tree is
    // refreshed where it stands: its folders, tables and plots are found
    // again by their tags and refilled, so they keep their GUIDs (which marks,
    // sets and open windows refer to) and any name the user gave them. Only a
    // result folder tagged stale is made anew. A node whose tables need its
    // model and that has none leaves them as they stand: those of a copy hold
    // copies of what they showed.
    template <class Record>
    static void refresh(Node& node, Record& field, Record record, bool rebuild, const QString& stale)
    {
        field = std::move(record);
        if (!rebuild)
            return;
        if (NodeBase* folder = node.GetSubNodeByTag(NodeBase::NT_NodeFoldResult, stale, false))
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
