/*
 * Projects samples onto a fitted PCA model through a prediction node, then checks the return code,
 * messages, tables, plots and links that result. project() runs the sequence two of the tests rest
 * on: fit the model, apply the node to the new data, then hand the node to the model as a child.
 * Several tables are compared with the node's record by address, so a table holding its own copy
 * would fail. The tests that count residual views set a global flag before they project and
 * restore it on leaving.
 */
#include "../matrix/ProjectRoundTrip.h"
#include "../models/PCAModelFixture.h"

#include "core/VeltraneDLL.h"
#include "plots/results/PredictionBasePlots.h"
#include "prediction/NodeModelPCAPrediction.h"

using namespace pcamodeltest;

namespace {

// Holds the global flag at a value for one scope and puts the old one back, also when an ASSERT
// leaves the test early. The initialiser list reads the flag before the constructor body
// overwrites it.
struct ResidualSwitch
{
    explicit ResidualSwitch(bool on) : old(gCalculate_x_residual.load()) { gCalculate_x_residual = on; }
    ~ResidualSwitch() { gCalculate_x_residual = old; }
    bool old;
};

// The node pointer does not own: after a successful projection the model does, so the pointer is
// good for as long as model lives. It stays null when result is not 0, which is why callers assert
// on result first.
struct Projected
{
    std::unique_ptr<NodeModelPCA> model;
    NodeModelPCAPrediction* node = nullptr;  // child of the model
    QStringList messages;
    QList<int> operations;
    int result = 0;
};

// A refusal comes back in result and is not reported as a test failure here. In that case the
// unique_ptr destroys the node on return.
Projected project(const arma::mat& calibration, const arma::mat& data)
{
    Projected p;
    p.model = runBatch(calibration);
    auto node = std::make_unique<NodeModelPCAPrediction>(QStringLiteral("Unknown Data Prediction"));
    QObject::connect(node.get(), &NodeBase::reportMsg, [&p](QSharedPointer<Msg> m) {
        p.messages << m->text;
        p.operations << int(m->operation);
    });
    Calibration matrix(data, QStringLiteral("New"));
    VLT_VeltraneDLL_Control_Data control;
    p.result = node->Apply2Matrix(&matrix, nullptr, *p.model, control);
    // The lambda refers to the local p, so the connection has to end before p is returned; a later
    // message from the node could otherwise write through a dangling reference.
    QObject::disconnect(node.get(), &NodeBase::reportMsg, nullptr, nullptr);
    if (p.result == 0) {
        p.node = node.release();
        p.model->PushBackChildNode(p.node);
    }
    return p;
}

NodeBase* resultsOf(NodeBase* node) { return node->GetSubNode(NodeBase::NT_NodeFoldResult, false); }
NodeBase* plotsOf(NodeBase* node) { return node->GetSubNode(NodeBase::NT_NodeFoldPlots, false); }

} // namespace

TEST(PCAPredictionNode, ProjectionGivesLabelledTablesSevenLinkedPlotsAndPCAMessages)
{
    ResidualSwitch on(true);
    const arma::mat data = spectra();
    Projected p = project(data, data.rows(0, 4));
    ASSERT_EQ(p.result, 0);
    EXPECT_EQ(p.messages, (QStringList{"Start PCA Running for Prediction", "End of PCA Running for Prediction"}));
    EXPECT_EQ(p.operations, (QList<int>{NodeBase::NT_NodeCommandModelPCA, NodeBase::NT_NodeCommandModelPCA}));

    NodeBase* results = resultsOf(p.node);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->GetName(), "Prediction");
    EXPECT_EQ(results->GetChildren().size(), 12);  // eleven tables and the residual folder
    NodeMatrixDataRef* scores = table(results, "X Scores");
    EXPECT_EQ(scores->getMat(), &p.node->getPCA_Prediction()->xScores);
    EXPECT_EQ(scores->getColNames().value(0), (QStringList{"PC 1", "PC 2", "PC 3", "PC 4", "PC 5"}));
    // Scores begin at PC 1, but residuals and explained variance begin at PC 0, before any
    // component is used. Five components therefore give six entries, PC 0 to PC 5, and six
    // residual matrices below.
    EXPECT_EQ(table(results, "X Sample Q Residuals")->getColNames().value(0).value(0), "PC 0");
    EXPECT_EQ(table(results, "Projected Explained X Variable Variance")->getRowNames().value(0).size(), 6);
    // The calibration's own samples fall where the model put them.
    EXPECT_TRUE(arma::approx_equal(*scores->getMat(), p.model->getPCAModel()->xScores.rows(0, 4), "absdiff", 1e-8));

    NodeBase* family = results->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false);
    ASSERT_TRUE(family);
    ASSERT_EQ(family->GetChildren().size(), 6);
    EXPECT_EQ(family->GetChildren().at(5)->GetTag(), "Projected X Residuals [PC 5]");

    NodeBase* plots = plotsOf(p.node);
    ASSERT_EQ(plots->GetChildren().size(), 7);
    auto* scoresPlot = plots->GetFirstChildOfClass<NodePredictionBaseScores>();
    ASSERT_TRUE(scoresPlot);
    // The plot points at the model's own ellipse, so the model has to outlive the plot.
    EXPECT_EQ(scoresPlot->m_hotellingT2Ellipse, &p.model->getPCAModel()->HotellingT2Ellipse);
    EXPECT_EQ(scoresPlot->m_preMatrix.data(), scores);
    EXPECT_EQ(scoresPlot->m_optimal, int(p.model->getPCAModel()->optLV(0)));

    MarkCounter marks(plots);
    QStringList marked{p.node->Mat_rowGUIDs().value(0)};
    emit scoresPlot->markedDataGUIDsChangedSignal(marked, true);
    // One mark signal from the scores plot must reach each of the seven plots exactly once: a 0
    // would mean a plot that is not linked, a 2 one that is linked twice.
    EXPECT_EQ(marks.counts, std::vector<int>(7, 1));
}

TEST(PCAPredictionNode, RefusesEmptyDataSilentlyAndOtherWidthsAfterTheStartMessage)
{
    const arma::mat data = spectra();
    auto model = runBatch(data);
    NodeModelPCAPrediction node(QStringLiteral("p"));
    QStringList messages;
    QObject::connect(&node, &NodeBase::reportMsg, [&messages](QSharedPointer<Msg> m) { messages << m->text; });
    VLT_VeltraneDLL_Control_Data control;
    // No rows but 200 columns, so it is the missing samples that cause the -1, before the start
    // message is sent.
    NodeMatrix empty(QStringLiteral("e"), arma::mat(0, 200), true, true);
    EXPECT_EQ(node.Apply2Matrix(&empty, nullptr, *model, control), -1);
    EXPECT_TRUE(messages.isEmpty());

    // submat() includes both ends, so columns 0 to 198 make 199, one short of the 200 used above.
    // The width is checked after the start message, hence one message and -2.
    Calibration narrow(data.submat(0, 0, 4, 198), QStringLiteral("Narrow"));
    EXPECT_EQ(node.Apply2Matrix(&narrow, nullptr, *model, control), -2);
    EXPECT_EQ(messages, QStringList{"Start PCA Running for Prediction"});
    EXPECT_FALSE(node.GetSubNode(NodeBase::NT_NodeFoldResult, false));
}

TEST(PCAPredictionNode, ModelRunWithNewSamplesKeepsThePredictionChild)
{
    const arma::mat data = spectra();
    auto model = std::make_unique<NodeModelPCA>(QStringLiteral("PCA"));
    model->PushBackChildNode(pcaCommand().release());
    Calibration cal(data), unknown(data.rows(0, 2), QStringLiteral("Unknown"));
    VLT_VeltraneDLL_Control_Data control;
    // The run itself creates the prediction node when the fifth argument carries new samples, and
    // appends it as the last child.
    ASSERT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, &unknown, control), 0);
    auto* last = qobject_cast<NodeModelPCAPrediction*>(model->GetChildren().last());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->GetName(), "Unknown Data Prediction");
    EXPECT_EQ(last->linkedModel(), model.get());
}

TEST(PCAPredictionNode, SaveReopenAndRebuildKeepTheTreeAndShowTheSavedRecord)
{
    ResidualSwitch on(true);
    const arma::mat data = spectra();
    Projected p = project(data, data.rows(10, 14));
    ASSERT_EQ(p.result, 0);
    const QStringList before = guidsOf(p.node);
    const arma::mat t2 = p.node->getPCA_Prediction()->HotellingT2;

    const matrixtest::SavedProject file = matrixtest::saveProject(*p.model);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    auto* read = back->GetFirstChildOfClass<NodeModelPCAPrediction>();
    ASSERT_TRUE(read);
    EXPECT_EQ(guidsOf(read), before);
    EXPECT_EQ(read->linkedModel(), back.get());
    NodeMatrixDataRef* readT2 = table(resultsOf(read), "Hotelling T2");
    EXPECT_EQ(readT2->getMat(), &read->getPCA_Prediction()->HotellingT2);
    // A tolerance of 0.0 asks for the very same values after the round trip, not merely close
    // ones.
    EXPECT_TRUE(arma::approx_equal(*readT2->getMat(), t2, "absdiff", 0.0));

    // A rebuild without residual matrices drops their folder and keeps the rest.
    VLT::PCA::PCA_Projection fewer = *read->getPCA_Prediction();
    fewer.xResiduals.reset();
    read->setPCA_Prediction(fewer, true);
    EXPECT_FALSE(resultsOf(read)->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false));
    EXPECT_EQ(resultsOf(read)->GetChildren().size(), 11);
    EXPECT_EQ(plotsOf(read)->GetChildren().size(), 7);
    // readT2 was fetched before the rebuild, so equal GUIDs show that the rebuild reuses the
    // existing table node.
    EXPECT_EQ(table(resultsOf(read), "Hotelling T2")->GetGUID(), readT2->GetGUID());

    std::unique_ptr<NodeBase> copy(read->Clone());
    auto* clone = qobject_cast<NodeModelPCAPrediction*>(copy.get());
    ASSERT_TRUE(clone);
    // The clone's table must show the clone's record; if it still pointed into the source, it
    // would dangle once the source is gone.
    EXPECT_EQ(table(resultsOf(clone), "Hotelling T2")->getMat(), &clone->getPCA_Prediction()->HotellingT2);
}
