#pragma once
// The steps the PCR, PLS and PLS-DA prediction nodes share: finding their
// model, running the prediction, replacing the record, copying and reading.
// Node is the prediction node (it befriends this class), Model its model node
// and RecordOf the model node's getter of its record.

#include "core/Msg.h"
#include "core/NodeHashMap.h"
#include "matrix/NodeMatrix.h"
#include "prediction/NodePrediction.h"
#include "prediction/PredictionResultTree.h"

#include <QSharedPointer>

#include <utility>

namespace VLT {
namespace Interfaces {

template <class Node, class Model, auto RecordOf>
class XYPredictionSteps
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

    // predict(x, modelRecord, components, prediction) gives 0 on success.
    template <class Predict>
    static int apply(Node& node, NodeMatrix* matrix, const NodeModelXY& model, const QString& startMessage,
                     const QString& endMessage, NodeBase::NodeType command, Predict&& predict)
    {
        if (!matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0 || matrix->getMat()->n_cols == 0)
            return -1;
        node.copyNewDataOf(*matrix);
        emit node.reportMsg(QSharedPointer<Msg>::create(startMessage, Msg::Information, command));

        auto* typed = qobject_cast<Model*>(const_cast<NodeModelXY*>(&model));
        link(node, typed);
        if (!typed)
            return -1;
        node.setGUID_Model(typed->GetGUID());

        const int result = predict(*matrix->getMat(), *node.m_modelRecord, node.m_modelRecord->MaxPC,
                                   node.m_prediction);
        if (result != 0)
            return result;
        const int built = node.AddResultNodes();
        if (built != 0)
            return built;

        emit node.reportMsg(QSharedPointer<Msg>::create(endMessage, Msg::Information, command));
        node.addDisplayInformationOfPredictionNode(node.GetName());
        return 0;
    }

    // The tables of the "Prediction" folder; yPredicted is what "Y Predicted" shows.
    static void addTables(Node& node, const PredictionResultTree& tree, const arma::Mat<double>& yPredicted)
    {
        using L = PredictionResultTree::Layout;
        NodeBase* own = tree.results();
        const auto& r = node.m_prediction;
        tree.table(own, "Explained X Total Variance", Node::tr("Explained X Total Variance"),
                   r.explained_X_TotalVariance, L::PerComponent, 0);
        tree.table(own, "Explained X Variable Variance", Node::tr("Explained X Variable Variance"),
                   r.explained_X_VariableVariance, L::PerVariable, 0);
        tree.table(own, "Explained X Sample Variance", Node::tr("Explained X Sample Variance"),
                   r.explained_X_SampleVariance, L::PerSample, 0);
        tree.table(own, "Hotelling T2", Node::tr("Hotelling T2"), r.HotellingT2, L::PerSample, 1);
        tree.table(own, "Sample Leverage", Node::tr("Sample Leverage"), r.SampleLeverage, L::PerSample, 1);
        tree.family(own, QStringLiteral("X Residuals"), QStringLiteral("X Residuals [PC %1]"),
                    Node::tr("X Residuals [PC %1]"), r.xResiduals);
        tree.table(own, "X Scores", Node::tr("X Scores"), r.xScores, L::PerSample, 1);
        tree.table(own, "X DModX", Node::tr("X DModX"), r.xDModX, L::PerSample, 0);
        tree.table(own, "X Total Residuals", Node::tr("X Total Residuals"), r.xTotalResiduals, L::PerComponent, 0);
        tree.table(own, "X Variable Residuals", Node::tr("X Variable Residuals"), r.xVariableResiduals,
                   L::PerVariable, 0);
        tree.table(own, "X Sample Residuals", Node::tr("X Sample Residuals"), r.xSampleResiduals, L::PerSample, 0);
        tree.table(own, "X Sample Q Residuals", Node::tr("X Sample Q Residuals"), r.xSample_Q_Residuals,
                   L::PerSample, 0);
        tree.table(own, "Y Predicted", Node::tr("Y Predicted"), yPredicted, L::PerSample, 1);
    }

    // What the plots take from the model: null while no model is ready.
    struct ModelInputs
    {
        NodeMatrix* calibrationY = nullptr;
        const arma::Mat<double>* ellipse = nullptr;
    };
    static ModelInputs setModel(const Node& node, PredictionResultTree& tree)
    {
        Model* model = node.m_model.data();
        const auto* record = model ? node.m_modelRecord : nullptr;
        tree.setModel(model, record ? &record->optLV : nullptr);
        if (!tree.modelReady())
            return {};
        return {const_cast<NodeMatrix*>(&model->MatY()), &record->HotellingT2Ellipse};
    }

    // Replaces the record; with rebuild the plots and the "Prediction" folder
    // are made anew.
    template <class Prediction>
    static void replaceRecord(Node& node, Prediction record, bool rebuild)
    {
        // Views of residual matrices the new record does not hold go first.
        NodeBase* results = node.GetSubNode(NodeBase::NT_NodeFoldResult, false);
        PredictionResultTree::pruneFamily(results, QStringLiteral("X Residuals"),
                                          QStringLiteral("X Residuals [PC %1]"), record.xResiduals.n_elem);
        node.m_prediction = std::move(record);
        // The field's matrices now live elsewhere: the remaining views follow them.
        PredictionResultTree::repointFamily(results, QStringLiteral("X Residuals"),
                                            QStringLiteral("X Residuals [PC %1]"), node.m_prediction.xResiduals);
        if (!rebuild)
            return;
        if (NodeBase* plots = node.GetSubNode(NodeBase::NT_NodeFoldPlots, false))
            node.RemoveChildNode(plots);
        if (NodeBase* old = node.GetSubNodeByTag(NodeBase::NT_NodeFoldResult, Node::tr("Prediction"), false))
            node.RemoveChildNode(old);
        (void)node.AddResultNodes();
    }

    // The copy's model is its own parent; its record is the node's.
    static NodeBase* clone(const Node& node)
    {
        NodeBase* copy = node.NodePredictionXY::Clone();
        auto* prediction = qobject_cast<Node*>(copy);
        if (!prediction)
            return copy;
        if (NodeBase* parent = prediction->GetParent())
            prediction->setGUID_Model(parent->GetGUID());
        prediction->UpdateNodeGUID2NodePtr();
        replaceRecord(*prediction, node.m_prediction, true);
        return copy;
    }

    static void cloneFrom(Node& node, const NodeBase& other)
    {
        const auto* source = qobject_cast<const Node*>(&other);
        if (!source || source == &node)
            return;
        node.NodePredictionXY::CloneFrom(other);
        if (NodeBase* parent = source->GetParent())
            node.setGUID_Model(parent->GetGUID());
        node.UpdateNodeGUID2NodePtr();
        replaceRecord(node, source->m_prediction, true);
    }

    static void updateLinks(Node& node)
    {
        node.NodePredictionXY::UpdateNodeGUID2NodePtr();
        linkByGuid(node);
    }

    static void readChildren(Node& node, QDomElement& element)
    {
        node.NodePredictionXY::ReadFromXML_Children(element);
        linkByGuid(node);
        (void)node.AddResultNodes();
    }
};

} // namespace Interfaces
} // namespace VLT
