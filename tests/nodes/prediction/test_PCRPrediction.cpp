/*
 * Predicts gasoline samples with PCR models fitted on the first fifty and checks the numbers
 * against a stored reference from R. The same node is reached in two ways: applied directly to a
 * finished model, or created by a model run that is given new samples. The tests also cover saving
 * and reopening, the refusal codes, and the factory that makes a prediction node from a model
 * type. Tables and plots are compared by address with the record or model data they display, so
 * those owners must stay alive while the nodes are used.
 */
#include "../matrix/ProjectRoundTrip.h"
#include "../models/PCRModelFixture.h"

#include "plots/results/ModelResultPlots.h"
#include "plots/results/PredictionBasePlots.h"
#include "prediction/NodeModelPCRPrediction.h"

using namespace pcrmodeltest;

namespace {

// A PCR model on gasoline samples 1 to 50 with `maxPC` components.
std::unique_ptr<NodeModelPCR> pcrOnFifty(int maxPC)
{
    const Gasoline& g = gasoline();
    arma::Col<unsigned int> folds(50);
    // Integer division puts the samples in ten consecutive folds of five: samples 0 to 4 get fold
    // 0, sample 12 gets fold 2 and sample 49 gets fold 9.
    for (arma::uword i = 0; i < 50; ++i)
        folds(i) = unsigned(i / 5);
    auto command = std::make_unique<NodeCommandModelPCR>();
    command->setParm(VLT::PCR1::PCR_SVD, VLT::CV_Systematic112233, VLT::CV_Y_Original, 10, maxPC, 1, folds,
                     arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    auto model = pcrModelWith(std::move(command));
    Calibration cal(g.X.rows(0, 49), g.y.rows(0, 49).eval().col(0));
    // EXPECT rather than ASSERT, because a fatal assertion can be used only in a function
    // returning void. After a failed run the model is still returned and the failure is on record.
    EXPECT_EQ(runPCR(*model, &cal), 0);
    return model;
}

NodeBase* resultsOf(NodeBase* node) { return node->GetSubNode(NodeBase::NT_NodeFoldResult, false); }
NodeBase* plotsOf(NodeBase* node) { return node->GetSubNode(NodeBase::NT_NodeFoldPlots, false); }

} // namespace

TEST(PCRPredictionNode, GasolinePredictionMatchesTheReferenceAndShowsTheRecordItself)
{
    const Gasoline& g = gasoline();
    auto model = pcrOnFifty(5);
    auto node = std::make_unique<NodeModelPCRPrediction>(QStringLiteral("p"));
    QStringList messages;
    QList<int> operations;
    QObject::connect(node.get(), &NodeBase::reportMsg, [&](QSharedPointer<Msg> m) {
        messages << m->text;
        operations << m->operation;
    });
    // Rows 50 to 59 took no part in the fit. The zeros merely fill the y argument, one for each of
    // the ten samples; the predictions are compared with the reference file instead.
    Calibration unknown(g.X.rows(50, 59), arma::zeros(10));
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(node->Apply2Matrix(&unknown, nullptr, *model, control), 0);
    EXPECT_EQ(messages, (QStringList{"Start PCR Running for Prediction", "End of PCR Running."}));
    EXPECT_EQ(operations, (QList<int>{NodeBase::NT_NodeCommandModelPCR, NodeBase::NT_NodeCommandModelPCR}));

    NodeMatrixDataRef* y = table(resultsOf(node.get()), "Y Predicted");
    ASSERT_TRUE(y);
    EXPECT_EQ(y->getMat(), &node->getPCR_Prediction()->YPredicted);
    // The predictions live in the PCR record alone; the node's own YPredicted() stays empty, so
    // code that needs the values has to go through the record.
    EXPECT_TRUE(node->YPredicted().is_empty());
    EXPECT_EQ(y->getColNames().value(0), (QStringList{"PC 1", "PC 2", "PC 3", "PC 4", "PC 5"}));
    const arma::mat reference = load("ref_predict_pcr.txt");  // 10 x 5, R's predict() of pcr
    // The sizes are asserted first because Armadillo cannot subtract matrices of different
    // dimensions.
    ASSERT_EQ(y->getMat()->n_rows, 10u);
    ASSERT_EQ(y->getMat()->n_cols, 5u);
    // The error is relative: the largest deviation divided by the largest reference value. With a
    // largest value of 90, for example, no element may be off by 9e-6 or more.
    EXPECT_LT(arma::abs(*y->getMat() - reference).max() / arma::abs(reference).max(), 1e-7);

    NodeBase* plots = plotsOf(node.get());
    ASSERT_EQ(plots->GetChildren().size(), 11);
    EXPECT_FALSE(plots->GetFirstChildOfClass<NodeModelLoadingWeightsBase>());
    auto* beta = plots->GetFirstChildOfClass<NodePCRBetaCoefficients>();
    ASSERT_TRUE(beta);
    // The coefficient plot borrows the calibration y from the model, as a prediction has no
    // measured y of its own to offer.
    EXPECT_EQ(beta->m_yMatrix.data(), &model->MatY());
    EXPECT_EQ(beta->m_optimal, int(model->getPCRModel()->optLV(0)));
}

TEST(PCRPredictionNode, ModelRunWithNewSamplesEndsWithItsPredictionChildWhichSurvivesAReopen)
{
    const Gasoline& g = gasoline();
    auto model = pcrModelWith(pcrCommand(4));
    Calibration cal(g.X.rows(0, 49), g.y.rows(0, 49).eval().col(0));
    Calibration unknown(g.X.rows(50, 52), arma::zeros(3));
    VLT_VeltraneDLL_Control_Data control;
    // Here the new samples are the fifth argument and the y names the sixth. The run appends the
    // prediction node after its other children, so last() finds it.
    ASSERT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, &unknown, {"Octane"}, control), 0);
    auto* node = qobject_cast<NodeModelPCRPrediction*>(model->GetChildren().last());
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetName(), "Unknown Data Prediction");
    const arma::mat y = node->getPCR_Prediction()->YPredicted;
    // One row for each new sample and one column for each component: 3 by 4.
    EXPECT_EQ(y.n_rows, 3u);
    EXPECT_EQ(y.n_cols, 4u);

    const QStringList before = guidsOf(node);
    const matrixtest::SavedProject file = matrixtest::saveProject(*model);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    auto* read = back->GetFirstChildOfClass<NodeModelPCRPrediction>();
    ASSERT_TRUE(read);
    EXPECT_EQ(guidsOf(read), before);
    // The link must lead to the reopened model, although the original is still alive at this
    // point.
    EXPECT_EQ(read->linkedModel(), back.get());
    NodeMatrixDataRef* readY = table(resultsOf(read), "Y Predicted");
    EXPECT_EQ(readY->getMat(), &read->getPCR_Prediction()->YPredicted);
    EXPECT_TRUE(arma::approx_equal(*readY->getMat(), y, "absdiff", 0.0));
}

TEST(PCRPredictionNode, RefusesOtherModelsAndWidths)
{
    const Gasoline& g = gasoline();
    auto model = pcrOnFifty(3);
    NodeModelPCRPrediction node(QStringLiteral("p"));
    VLT_VeltraneDLL_Control_Data control;
    // Columns 0 to 399 inclusive leave 400, fewer than the model was fitted on, which gives -2. A
    // model of another class gives -1 further down, so callers can tell the two refusals apart.
    Calibration narrow(g.X.submat(50, 0, 52, 399), arma::zeros(3));
    EXPECT_EQ(node.Apply2Matrix(&narrow, nullptr, *model, control), -2);
    NodeModelXY other(QStringLiteral("other"));
    Calibration unknown(g.X.rows(50, 52), arma::zeros(3));
    EXPECT_EQ(node.Apply2Matrix(&unknown, nullptr, other, control), -1);
    EXPECT_FALSE(node.GetSubNode(NodeBase::NT_NodeFoldResult, false));
    // The factory is asked with the type of the model, not of the prediction, and the caller owns
    // the node it returns.
    std::unique_ptr<NodeBase> made(NodeFactrory::CreatePredictionNode(NodeBase::NT_NodeModelPCR));
    EXPECT_TRUE(qobject_cast<NodeModelPCRPrediction*>(made.get()));
}
