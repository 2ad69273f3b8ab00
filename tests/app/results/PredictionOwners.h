/*
 * Fits a model on one block of rows, applies it to the next block once as a validation and once as
 * a prediction, and hangs both result nodes under the model. The fit has to come first, because
 * both applications take the fitted model as input. The model owns the tree, and the two result
 * pointers are views into it that end with the model. The static finders take a result node as
 * owner, step to its plots folder and pick a plot by type code and tag, giving null when that
 * fails.
 */
#pragma once
// A PLS model of 3 components fitted on gasoline samples 1..30, with a
// validation and a prediction of samples 31..42 as its children, and the
// plot nodes of their result trees by class.

#include "ResultWindowFixture.h"

#include "../../nodes/validation/ValidationFixture.h"

#include "plots/results/PredictionBasePlots.h"
#include "plots/results/ValidationResultPlots.h"
#include "prediction/NodeModelPLSPrediction.h"
#include "validation/NodeModelPLSValidation.h"

namespace resultwindowtest {

// Both counts also set the row ranges: samples() takes the first and last row, counted from 0, so
// the fit gets rows 0 to 29 and the new data rows 30 to 41, with no row shared.
constexpr arma::uword kCalibrationSamples = 30;
constexpr arma::uword kNewSamples = 12;

struct Owners
{
    std::unique_ptr<NodeModelPLS> model;
    NodeModelPLSValidation* validation = nullptr;
    NodeModelPLSPrediction* prediction = nullptr;

    // Checks use EXPECT, since gtest's fatal ASSERT cannot be used in a constructor. A failed step
    // is reported but the later steps still run, so a test can go on with nodes that were not
    // filled.
    Owners()
    {
        model = plsmodeltest::modelWith(plsmodeltest::plsCommand(3));
        auto cal = validationtest::samples(0, kCalibrationSamples - 1);
        EXPECT_EQ(plsmodeltest::run(*model, cal.get()), 0);
        auto data = validationtest::samples(kCalibrationSamples, kCalibrationSamples + kNewSamples - 1);
        VLT_VeltraneDLL_Control_Data control;

        auto v = std::make_unique<NodeModelPLSValidation>(QStringLiteral("New Data Validation"));
        NodeCommandValidationXY validate(QStringLiteral("commandValidationXY"), nullptr);
        EXPECT_EQ(v->Apply2Matrix(data.get(), {"Octane"}, &validate, *model, control), 0);
        // The child list takes over the node here; until release() the unique_ptr would free it if
        // Apply2Matrix threw.
        validation = v.release();
        model->PushBackChildNode(validation);

        auto p = std::make_unique<NodeModelPLSPrediction>(QStringLiteral("Unknown Data Prediction"));
        NodeCommandPredictionXY predict(QStringLiteral("commandPredictionXY"), nullptr);
        EXPECT_EQ(p->Apply2Matrix(data.get(), &predict, *model, control), 0);
        prediction = p.release();
        model->PushBackChildNode(prediction);
    }

    template <typename Plot>
    static Plot* plot(NodeBase* owner, NodeBase::NodeType type, const char* tag)
    {
        NodeBase* plots = validationtest::plotsOf(owner);
        // Null has two sources: no plots folder under the owner, or a node that is missing or not
        // of class Plot, as qobject_cast passes null through.
        return plots ? qobject_cast<Plot*>(plots->GetSubNodeByTag(type, QString::fromLatin1(tag), false)) : nullptr;
    }
    static NodePredictionBaseScores* scoresOf(NodeBase* owner)
    {
        return plot<NodePredictionBaseScores>(owner, NodeBase::NT_NodePredictionBaseScores, "Scores");
    }
    static NodePredictionBaseBiplot* biplotOf(NodeBase* owner)
    {
        return plot<NodePredictionBaseBiplot>(owner, NodeBase::NT_NodePredictionBaseBiplot, "BiPlot");
    }
    static NodePredictionBaseInfluence2* influenceOf(NodeBase* owner)
    {
        return plot<NodePredictionBaseInfluence2>(owner, NodeBase::NT_NodePredictionBaseInfluence2, "Influence2");
    }
    static NodePredictionBaseHotellingT2Leverage* t2Of(NodeBase* owner)
    {
        return plot<NodePredictionBaseHotellingT2Leverage>(owner, NodeBase::NT_NodePredictionBaseHotellingT2Leverage,
                                                           "Hotelling's T2 / Leverage");
    }
    static NodePredictionBasePredicted* predictedOf(NodeBase* owner)
    {
        return plot<NodePredictionBasePredicted>(owner, NodeBase::NT_NodePredictionBasePredicted, "Predicted");
    }
    static NodePredictionBaseResiduals* residualsOf(NodeBase* owner)
    {
        return plot<NodePredictionBaseResiduals>(owner, NodeBase::NT_NodePredictionBaseResiduals, "Residuals");
    }
    static NodePredictionBaseXExplainedResiduals* xExplainedOf(NodeBase* owner)
    {
        return plot<NodePredictionBaseXExplainedResiduals>(owner, NodeBase::NT_NodePredictionBaseXExplainedResiduals,
                                                           "X Explained & Residuals");
    }
    static NodePredictionBaseXSampleExplainedResiduals* xSampleOf(NodeBase* owner)
    {
        return plot<NodePredictionBaseXSampleExplainedResiduals>(
            owner, NodeBase::NT_NodePredictionBaseXSampleExplainedResiduals, "X Sample Explained Variance & Residuals");
    }
    static NodePredictionBaseXYExplainedResiduals* xyOf(NodeBase* owner)
    {
        return plot<NodePredictionBaseXYExplainedResiduals>(
            owner, NodeBase::NT_NodePredictionBaseXYExplainedResiduals, "XY Explained Variance & Residuals");
    }
    // Unlike the finders above, this one asks for a NodeValidation class and type code, not a
    // NodePredictionBase one.
    static NodeValidationPredictedReference* predictedReferenceOf(NodeBase* owner)
    {
        return plot<NodeValidationPredictedReference>(owner, NodeBase::NT_NodeValidationPredictedReference,
                                                      "Predicted vs. Reference");
    }
};

} // namespace resultwindowtest
