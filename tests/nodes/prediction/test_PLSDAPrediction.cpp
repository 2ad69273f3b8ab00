/*
 * Calibrates a PLS-DA model on the first 60 mayonnaise samples, predicts the last six and checks
 * the tables, plots and messages of the prediction node. Data flows from the fixture files through
 * Spectra into daModel, and the finished model is then passed to the node's Apply2Matrix. Several
 * checks compare addresses instead of values, because tables are views on matrices held by the
 * prediction node. The second test refuses a wrong width, then takes an accepted node through a
 * save, a reopen and a clone.
 */
#include "../matrix/ProjectRoundTrip.h"
#include "../models/PLSModelFixture.h"

#include "commands/NodeCommandModelPLSDA.h"
#include "core/VeltraneDLL.h"
#include "models/NodeModelPLSDA.h"
#include "plots/results/ModelResultPlots.h"
#include "plots/results/PredictionBasePlots.h"
#include "prediction/NodeModelPLSDAPrediction.h"

using namespace plsmodeltest;

namespace {

// Sets the global residual flag for one scope and puts the earlier value back on leaving it, even
// when an ASSERT returns early. Without that, one test's setting would change the number of result
// nodes in the next.
struct ResidualSwitch
{
    explicit ResidualSwitch(bool on) : old(gCalculate_x_residual.load()) { gCalculate_x_residual = on; }
    ~ResidualSwitch() { gCalculate_x_residual = old; }
    bool old;
};

// ADD_FAILURE marks the test as failed but does not stop it, and unlike ASSERT it is allowed in a
// function that returns a value. After a failed load the caller gets an empty matrix.
arma::mat loadDA(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/plsda/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// Mayonnaise spectra (66 x 351) with the oil class coded -1 / +1 in "Oil".
class Spectra : public NodeMatrix
{
public:
    Spectra(const arma::mat& x, const arma::vec& oil) : NodeMatrix(QStringLiteral("Mayonnaise"), x, true, true)
    {
        // The title has to equal the name given to Apply2Matrix in daModel, and the GUID list
        // needs one entry for each response column.
        Y = oil;
        Y_Titles = {"Oil"};
        Y_colGUIDs = QStringList{guid()};
    }
};

// A PLS-DA model on the first 60 samples.
std::unique_ptr<NodeModelPLSDA> daModel(int maxPC)
{
    const arma::mat X = loadDA("mayo_X.txt");
    const arma::mat y = loadDA("mayo_y.txt");
    // Samples are dealt to the folds in turn: sample 7 goes to fold 1, and each of the six folds
    // gets ten of the 60 samples.
    arma::Col<unsigned int> folds(60);
    for (arma::uword i = 0; i < 60; ++i)
        folds(i) = unsigned(i % 6);
    auto command = std::make_unique<NodeCommandModelPLSDA>();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 6, maxPC, 1, folds,
                     arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    auto model = std::make_unique<NodeModelPLSDA>(QStringLiteral("Mayo_PLSDA"));
    // The settings are attached as a child before the run, which itself receives no command.
    model->PushBackChildNode(command.release());
    // This matrix ends with the function, so the returned model is used later without its
    // calibration data node.
    Spectra cal(X.rows(0, 59), y.rows(0, 59).eval().col(0));
    VLT_VeltraneDLL_Control_Data control;
    EXPECT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Oil"}, control), 0);
    return model;
}

// Rows 60 to 65 are the six samples that daModel leaves out of the calibration.
arma::mat newSamples() { return loadDA("mayo_X.txt").rows(60, 65); }

NodeBase* resultsOf(NodeBase* node) { return node->GetSubNode(NodeBase::NT_NodeFoldResult, false); }
NodeBase* plotsOf(NodeBase* node) { return node->GetSubNode(NodeBase::NT_NodeFoldPlots, false); }

} // namespace

TEST(PLSDAPredictionNode, PredictionShowsTheResponsePerComponentCountWithTwelvePlots)
{
    ResidualSwitch off(false);
    auto model = daModel(3);
    auto node = std::make_unique<NodeModelPLSDAPrediction>(QStringLiteral("p"));
    QStringList messages;
    QObject::connect(node.get(), &NodeBase::reportMsg, [&](QSharedPointer<Msg> m) { messages << m->text; });
    Spectra unknown(newSamples(), arma::zeros(6));
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(node->Apply2Matrix(&unknown, nullptr, *model, control), 0);
    EXPECT_EQ(messages, (QStringList{"Start PLS-DA Running for Prediction", "End of PLS-DA Modeling for Prediction"}));

    NodeBase* results = resultsOf(node.get());
    EXPECT_EQ(results->GetChildren().size(), 12);
    NodeMatrixDataRef* y = table(results, "Y Predicted");
    ASSERT_TRUE(y);
    // The addresses must match: the table shows the node's own matrix, so a copy with equal values
    // would fail here.
    EXPECT_EQ(y->getMat(), &node->YPredicted());
    EXPECT_EQ(y->getColNames().value(0), (QStringList{"PC 1", "PC 2", "PC 3"}));
    const arma::cube& cube = node->getPLSDA_Prediction()->YPredicted;
    ASSERT_EQ(y->getMat()->n_cols, cube.n_slices);
    // The record keeps one slice per component count, and the table lays these side by side. Slice
    // 2, column 0 becomes column 2, labelled PC 3.
    for (arma::uword k = 0; k < cube.n_slices; ++k)
        EXPECT_TRUE(arma::approx_equal(y->getMat()->col(k), cube.slice(k).col(0), "absdiff", 0.0));
    EXPECT_EQ(table(results, "Hotelling T2")->getColNames().value(0), (QStringList{"PC 1", "PC 2", "PC 3"}));
    EXPECT_EQ(table(results, "X Sample Q Residuals")->getColNames().value(0).value(0), "PC 0");

    NodeBase* plots = plotsOf(node.get());
    ASSERT_EQ(plots->GetChildren().size(), 12);
    EXPECT_TRUE(plots->GetFirstChildOfClass<NodePLSDALoadingWeights>());
    auto* predicted = plots->GetFirstChildOfClass<NodePredictionBasePredicted>();
    ASSERT_TRUE(predicted);
    // The plot gets its measured responses from the model's matrix and its predicted ones from the
    // table of this node.
    EXPECT_EQ(predicted->m_yMatrix.data(), &model->MatY());
    EXPECT_EQ(predicted->m_preMatrix.data(), y);
}

TEST(PLSDAPredictionNode, RefusesOtherWidthsAndSurvivesAReopenAndAClone)
{
    ResidualSwitch on(true);
    auto model = daModel(3);
    VLT_VeltraneDLL_Control_Data control;
    NodeModelPLSDAPrediction refused(QStringLiteral("r"));
    // Columns 0 to 349 are 350 variables, one fewer than the model's 351, which is enough for a
    // refusal with -2.
    Spectra narrow(newSamples().cols(0, 349), arma::zeros(6));
    EXPECT_EQ(refused.Apply2Matrix(&narrow, nullptr, *model, control), -2);
    EXPECT_FALSE(refused.GetSubNode(NodeBase::NT_NodeFoldResult, false));

    auto made = std::make_unique<NodeModelPLSDAPrediction>(QStringLiteral("p"));
    Spectra unknown(newSamples(), arma::zeros(6));
    ASSERT_EQ(made->Apply2Matrix(&unknown, nullptr, *model, control), 0);
    auto* node = made.release();
    model->PushBackChildNode(node);
    NodeBase* family = resultsOf(node)->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false);
    ASSERT_TRUE(family);
    // Residuals start at PC 0, before any component is removed, so three components give four
    // tables.
    EXPECT_EQ(family->GetChildren().size(), 4);

    const QStringList before = guidsOf(node);
    // A copy of the values, for comparison with the node that is read from the file.
    const arma::mat y = node->YPredicted();
    const matrixtest::SavedProject file = matrixtest::saveProject(*model);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    auto* read = back->GetFirstChildOfClass<NodeModelPLSDAPrediction>();
    ASSERT_TRUE(read);
    EXPECT_EQ(guidsOf(read), before);
    EXPECT_TRUE(arma::approx_equal(*table(resultsOf(read), "Y Predicted")->getMat(), y, "absdiff", 0.0));

    std::unique_ptr<NodeBase> copy(read->Clone());
    auto* clone = qobject_cast<NodeModelPLSDAPrediction*>(copy.get());
    ASSERT_TRUE(clone);
    // The clone's table must point into the clone's record. Were it still bound to the source's,
    // it would be left on freed memory once the source went away.
    EXPECT_EQ(table(resultsOf(clone), "X Scores")->getMat(), &clone->getPLSDA_Prediction()->xScores);
    EXPECT_EQ(plotsOf(clone)->GetChildren().size(), 12);
}
