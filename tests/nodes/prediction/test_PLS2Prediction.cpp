/*
 * Runs PLS2 predictions on oil data and checks the values, the tables and plots built from them,
 * the messages, and what survives a rebuild, a save and a copy. A prediction starts in one of two
 * ways: the model's own run is given new samples, or predict() calls the node directly. The
 * residual switch is set first in each test, because it decides whether the result tree holds an X
 * Residuals folder. Trees are compared through two string lists, guidsOf for node identity and
 * describe for the layout, so a replaced node and a changed one can be told apart.
 */
#include "../matrix/ProjectRoundTrip.h"
#include "../validation/PLS2NewSampleFixture.h"
#include "../validation/ValidationFixture.h"

#include "models/NodeModelPLS2DA.h"
#include "pls2/PLS2NewSamples.h"
#include "plots/results/PredictionBasePlots.h"
#include "prediction/NodeModelPLS2Prediction.h"

using namespace pls2newtest;
using pls2test::OilCalibration;
using plsmodeltest::guidsOf;
using plsmodeltest::table;
using validationtest::Messages;
using validationtest::plotsOf;
using validationtest::resultsOf;

namespace {

// Exposes the build so that a test can run it a second time.
class PLS2Prediction : public NodeModelPLS2Prediction
{
public:
    using NodeModelPLS2Prediction::AddResultNodes;
    using NodeModelPLS2Prediction::NodeModelPLS2Prediction;
};

// The command argument is null, so the node has to work from the model and the data alone. Data
// may be null as well; one failure case depends on that.
int predict(NodeModelPLS2Prediction& node, NodeMatrix* data, const NodeModelXY& model)
{
    VLT_VeltraneDLL_Control_Data control;
    return node.Apply2Matrix(data, nullptr, model, control);
}

// Gives null when the model has no such child, so callers assert on it first. The model keeps
// ownership.
NodeModelPLS2Prediction* predictionOf(NodeBase* model)
{
    return model->GetFirstChildOfClass<NodeModelPLS2Prediction>();
}

} // namespace

TEST(PLS2PredictionNode, ModelRunWithAPredictionMatrixLaysOutEveryResponseByComponent)
{
    validationtest::ResidualSwitch off(false);
    auto model = pls2test::modelWith(pls2test::pls2Command(3));
    // Both matrices hold the same oil data. That is why the direct pls4new call below can use
    // oil().X and still be compared with the node's record.
    OilCalibration cal, unknown;
    VLT_VeltraneDLL_Control_Data control;
    // The new samples go in as the fifth argument, and the model run then makes and attaches the
    // prediction child by itself.
    ASSERT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, &unknown, kTwo, control), 0);
    NodeModelPLS2Prediction* p = predictionOf(model.get());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetName(), QStringLiteral("Unknown Data Prediction"));
    EXPECT_EQ(p->linkedModel(), model.get());

    VLT::PLS2::PLS2_Prediction direct;
    ASSERT_EQ(VLT::PLS2::pls4new(pls2test::oil().X, *model->getPLSModel(), 3, direct), 0);
    const VLT::PLS2::PLS2_Prediction& r = *p->getPLS2_Prediction();
    // The tolerance is zero because both sides come from the same routine with the same input and
    // component count, so a difference means the node altered the record or passed other
    // arguments.
    EXPECT_TRUE(arma::approx_equal(r.YPredicted, direct.YPredicted, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.xScores, direct.xScores, "absdiff", 0.0));

    // Two responses, three components: response inner, component outer.
    NodeBase* results = resultsOf(p);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->GetName(), QStringLiteral("Prediction"));
    NodeMatrixDataRef* y = table(results, "Y Predicted");
    ASSERT_TRUE(y && y->getMat());
    EXPECT_EQ(y->getColNames().value(0), (QStringList{"green PC 1", "brown PC 1", "green PC 2", "brown PC 2",
                                                      "green PC 3", "brown PC 3"}));
    EXPECT_EQ(y->getColNamesTitles().value(0), QStringLiteral("PC #"));
    // Column j * 2 + resp holds response resp after j + 1 components. For brown with two
    // components, j = 1 and resp = 1 give column 3, the fourth label above.
    for (arma::uword j = 0; j < 3; ++j)
        for (arma::uword resp = 0; resp < 2; ++resp)
            EXPECT_TRUE(arma::approx_equal(y->getMat()->col(j * 2 + resp), r.YPredicted.slice(j).col(resp), "absdiff",
                                           0.0))
                << j << ' ' << resp;
    // A PC set takes neighbouring columns, one per response, while a Y set takes every second
    // column. Three PC sets and two Y sets make the five counted below.
    EXPECT_EQ(colSet(y, "Y Predicted PC 1"), (std::vector<unsigned>{0, 1}));
    EXPECT_EQ(colSet(y, "Y Predicted PC 3"), (std::vector<unsigned>{4, 5}));
    EXPECT_EQ(colSet(y, "Y Predicted Y 1"), (std::vector<unsigned>{0, 2, 4}));
    EXPECT_EQ(colSet(y, "Y Predicted Y 2"), (std::vector<unsigned>{1, 3, 5}));
    EXPECT_EQ(pls2test::setsOf<NodeMatrixColSet>(y).size(), 5);
    EXPECT_FALSE(y->GetNameEditAble());

    // Labels from PC 0 where the record holds the state before any component.
    struct Labels
    {
        const char* tag;
        QString first;
    };
    for (const Labels& l : std::vector<Labels>{{"Hotelling T2", "PC 1"},
                                               {"Sample Leverage", "PC 1"},
                                               {"X Scores", "PC 1"},
                                               {"X DModX", "PC 0"},
                                               {"X Sample Q Residuals", "PC 0"},
                                               {"Explained X Sample Variance", "PC 0"}}) {
        NodeMatrixDataRef* t = table(results, l.tag);
        ASSERT_TRUE(t) << l.tag;
        EXPECT_EQ(t->getColNames().value(0).value(0), l.first) << l.tag;
    }
    // This table runs its components down the rows, so the PC labels are row names here and not
    // column names.
    EXPECT_EQ(table(results, "X Total Residuals")->getRowNames().value(0).value(0), QStringLiteral("PC 0"));
    EXPECT_FALSE(results->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false));

    NodeBase* plots = plotsOf(p);
    ASSERT_EQ(plots->GetChildren().size(), 12);
    for (NodeBase* plot : plots->GetChildren()) {
        // The biplot alone carries the IsValidation property, so the check works both ways: it
        // must be set there and absent from the other plots.
        const bool biplot = plot->GetTag() == QLatin1String("BiPlot");
        EXPECT_EQ(plot->property("IsValidation").isValid(), biplot) << plot->GetTag().toStdString();
        // A plot has one optimum even though there are two responses, and it is taken from the
        // first entry of optLV.
        EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(plot)->m_optimal, int(model->getPLSModel()->optLV(0)));
    }
}

// Each case gets its own node, so a record or folder left by one case cannot satisfy the checks of
// the next.
TEST(PLS2PredictionNode, FailuresReportWhatWasSentAndBuildNothing)
{
    validationtest::ResidualSwitch off(false);
    auto model = twoResponseModel();
    NodeModelPLS2DA otherModel(QStringLiteral("DA"));
    OilCalibration unknown;
    // The bounds of cols() are inclusive, so 0 to 3 keeps four variables where the model was made
    // on five.
    OilCalibration narrow(pls2test::oil().X.cols(0, 3));
    struct Case
    {
        const char* what;
        NodeMatrix* data;
        const NodeModelXY* model;
        int code;
        QStringList messages;
    };
    const QString start = QStringLiteral("Start PLS Modeling for Prediction");
    // The codes and messages show the order of the checks: a null matrix is refused before the
    // start message, the model class and the width after it. The end message is sent on success
    // alone.
    const Case cases[] = {
        {"success", &unknown, model.get(), 0, {start, "End of PLS Running."}},
        {"no matrix", nullptr, model.get(), -1, {}},
        {"not a PLS2 model", &unknown, &otherModel, -1, {start}},
        {"four of five variables", &narrow, model.get(), -2, {start}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeModelPLS2Prediction node(QStringLiteral("P"));
        // Listening has to begin before predict(), since the messages are sent during that call.
        Messages messages(node);
        EXPECT_EQ(predict(node, c.data, *c.model), c.code);
        EXPECT_EQ(messages.texts(), c.messages);
        for (const validationtest::Message& m : messages.list)
            EXPECT_EQ(m.operation, 0x20c00);
        EXPECT_EQ(bool(resultsOf(&node)), c.code == 0);
        EXPECT_EQ(node.GetChildren().isEmpty(), c.code != 0);
        // A refused width must leave the record without predicted values, not just without nodes.
        if (c.code == -2) {
            EXPECT_TRUE(node.getPLS2_Prediction()->YPredicted.is_empty());
        }
    }
}

TEST(PLS2PredictionNode, RebuiltSavedReloadedAndCopiedTreesAreTheSame)
{
    // With the switch on, the tree includes the residual folder, so the rebuild, the file and the
    // copies are tested on that part too.
    validationtest::ResidualSwitch on(true);
    auto model = twoResponseModel();
    OilCalibration unknown;
    auto made = std::make_unique<PLS2Prediction>(QStringLiteral("p"));
    ASSERT_EQ(predict(*made, &unknown, *model), 0);
    // The model takes over the node here; the raw pointer stays usable for as long as the model
    // lives.
    PLS2Prediction* node = made.release();
    model->PushBackChildNode(node);
    NodeBase* family = resultsOf(node)->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false);
    ASSERT_TRUE(family);
    EXPECT_EQ(family->GetChildren().size(), 4);

    const QStringList guids = guidsOf(node);
    const QStringList tree = describe(node);
    // Running the build over a finished tree must reuse its nodes, so the GUID list stays equal.
    // The setter with rebuild, tested at the end, replaces the plots instead.
    EXPECT_EQ(node->AddResultNodes(), 0);
    EXPECT_EQ(guidsOf(node), guids);
    EXPECT_EQ(describe(node), tree);

    const matrixtest::SavedProject file = matrixtest::saveProject(*model);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    auto* read = predictionOf(back.get());
    ASSERT_TRUE(read);
    // The first model is still alive at this point, so this also shows that the link leads into
    // the reopened tree and not back to the saved one.
    EXPECT_EQ(read->linkedModel(), back.get());
    EXPECT_EQ(guidsOf(read), guids);
    EXPECT_EQ(describe(read), tree);
    EXPECT_TRUE(arma::approx_equal(read->getPLS2_Prediction()->YPredicted, node->getPLS2_Prediction()->YPredicted,
                                   "absdiff", 0.0));

    // A copied model's prediction stands for the copy; a prediction copied alone keeps its model.
    std::unique_ptr<NodeBase> modelCopy(back->Clone());
    auto* copied = predictionOf(modelCopy.get());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->linkedModel(), modelCopy.get());
    EXPECT_EQ(describe(copied), tree);
    std::unique_ptr<NodeBase> loose(read->Clone());
    auto* looseCopy = qobject_cast<NodeModelPLS2Prediction*>(loose.get());
    ASSERT_TRUE(looseCopy);
    EXPECT_EQ(looseCopy->linkedModel(), back.get());
    EXPECT_EQ(describe(looseCopy), tree);

    // Without rebuild nothing is made anew; with it the plots are, the tables stay.
    const VLT::PLS2::PLS2_Prediction record = *read->getPLS2_Prediction();
    const QStringList before = guidsOf(read);
    read->setPLS2_Prediction(record, false);
    EXPECT_EQ(guidsOf(read), before);
    const QString yGuid = table(resultsOf(read), "Y Predicted")->GetGUID();
    // Only the GUID is kept, because the rebuild replaces the plot node and a pointer to it could
    // not be used afterwards.
    const QString plotGuid = plotsOf(read)->GetChildren().first()->GetGUID();
    read->setPLS2_Prediction(record, true);
    EXPECT_EQ(plotsOf(read)->GetChildren().size(), 12);
    EXPECT_NE(plotsOf(read)->GetChildren().first()->GetGUID(), plotGuid);
    ASSERT_TRUE(table(resultsOf(read), "Y Predicted"));
    EXPECT_EQ(table(resultsOf(read), "Y Predicted")->GetGUID(), yGuid);
    EXPECT_EQ(describe(read), tree);
}
