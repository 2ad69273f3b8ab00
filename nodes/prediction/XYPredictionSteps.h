#pragma once
// What the PCR, PLS and PLS-DA prediction nodes share beyond the steps of
// every new-sample node: their tables, their model inputs and their record.
// Node is the prediction node (it befriends this class and its base), Model
// its model node and RecordOf the model node's getter of its record.

#include "matrix/NodeMatrix.h"
#include "prediction/NewSampleSteps.h"
#include "prediction/NodePrediction.h"
#include "prediction/PredictionResultTree.h"

#include <utility>

namespace VLT {
namespace Interfaces {

template <class Node, class Model, auto RecordOf>
class XYPredictionSteps : public NewSampleSteps<Node, NodePredictionXY, Model, RecordOf>
{
    using Steps = NewSampleSteps<Node, NodePredictionXY, Model, RecordOf>;

public:
    // The tables of the "Prediction" folder; yPredicted is what "Y Predicted" shows.
    static void addTables(Node& node, const PredictionResultTree& tree, const arma::Mat<double>& yPredicted)
    {
        addTables(node, tree, &yPredicted);
    }
    // As above; without yPredicted the caller makes "Y Predicted" itself.
    static void addTables(Node& node, const PredictionResultTree& tree, const arma::Mat<double>* yPredicted)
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
        if (yPredicted)
            tree.table(own, "Y Predicted", Node::tr("Y Predicted"), *yPredicted, L::PerSample, 1);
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
        Steps::replaceProjection(node, node.m_prediction, std::move(record), QStringLiteral("X Residuals [PC %1]"),
                                 Node::tr("Prediction"), rebuild);
    }

    static NodeBase* clone(const Node& node)
    {
        return Steps::clone(node, &Node::m_prediction, &replaceRecord<decltype(node.m_prediction)>);
    }

    static void cloneFrom(Node& node, const NodeBase& other)
    {
        Steps::cloneFrom(node, other, &Node::m_prediction, &replaceRecord<decltype(node.m_prediction)>);
    }
};

} // namespace Interfaces
} // namespace VLT
