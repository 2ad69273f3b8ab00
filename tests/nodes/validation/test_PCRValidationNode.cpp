/*
 * Tests the PCR validation node against R and against the model it belongs to. pcr50 fits a model
 * on samples 1..50, and validate applies a node to samples 51..60, whose octane is known, so that
 * predictions and error figures can be compared. One test goes through accepted and refused input,
 * one compares numbers with the stored reference, and one builds the tree, saves it, deletes the
 * original and checks the reopened and cloned nodes. The predicted Y table reads straight from the
 * node's record, which is why its address is compared as well as its values.
 */
#include "ValidationFixture.h"

#include "../matrix/ProjectRoundTrip.h"
#include "../models/PCRModelFixture.h"
#include "plots/results/PredictionBasePlots.h"
#include "plots/results/ValidationResultPlots.h"
#include "validation/NodeModelPCRValidation.h"
#include "validation/NodeModelPLSValidation.h"

using namespace validationtest;
using plsmodeltest::guidsOf;
using plsmodeltest::table;

namespace {

// A PCR model of samples 1..50 on the first columns variables.
std::unique_ptr<NodeModelPCR> pcr50(int maxPC = 5, arma::uword columns = 401)
{
    auto model = pcrmodeltest::pcrModelWith(pcrmodeltest::pcrCommand(maxPC));
    // Rows are 0-based, so 0..49 are samples 1..50; the validations take 50..59.
    auto cal = samples(0, 49, columns);
    EXPECT_EQ(pcrmodeltest::runPCR(*model, cal.get()), 0);
    return model;
}

int validate(NodeValidationXY& node, NodeMatrix* data, const NodeModelXY& model,
             const QStringList& yNames = {"Octane"})
{
    NodeCommandValidationXY command(QStringLiteral("commandValidationXY"), nullptr);
    VLT_VeltraneDLL_Control_Data control;
    return node.Apply2Matrix(data, yNames, &command, model, control);
}

} // namespace

TEST(PCRValidationNode, Apply2MatrixCases)
{
    // Fitted on 40 variables so that new data with 40 and with 39 columns can be tried against it.
    std::unique_ptr<NodeModelPCR> model = pcr50(3, 40);
    std::unique_ptr<NodeModelPLS> pls = plsmodeltest::modelWith(plsmodeltest::plsCommand(3));
    struct Case
    {
        const char* what;
        QStringList yNames;
        const NodeModelXY* model;
        arma::uword columns;
        int code;
        QStringList messages;
    };
    const QStringList both = {"Start PCR Running.", "End of PCR Modeling for Prediction"};
    // The names are checked before the start message, the model type and the number of variables
    // after it. A wrong width gives -2, the other refusals -1.
    const Case cases[] = {
        {"one known name", {"y2"}, model.get(), 40, 0, both},
        {"two names", {"y1", "y2"}, model.get(), 40, -1, {}},
        {"unknown name", {"y3"}, model.get(), 40, -1, {}},
        {"a PLS model", {"y2"}, pls.get(), 40, -1, {"Start PCR Running."}},
        {"39 of 40 variables", {"y2"}, model.get(), 39, -2, {"Start PCR Running."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = samples(50, 59, c.columns);
        const arma::vec octane = gasoline().y.col(0).rows(50, 59);
        // y1 is octane plus 1, so taking the first column instead of the named one would be off by
        // 1 and fail the exact comparison below.
        data->setResponses(arma::join_rows(octane + 1.0, octane), {"y1", "y2"});
        NodeModelPCRValidation node(QStringLiteral("V"));
        Messages messages(node);
        EXPECT_EQ(validate(node, data.get(), *c.model, c.yNames), c.code);
        EXPECT_EQ(messages.texts(), c.messages);
        // Messages of refused runs are checked too: the start message has the same state and
        // operation code whether or not the run succeeds.
        for (const Message& m : messages.list) {
            EXPECT_EQ(m.state, int(Msg::Information));
            EXPECT_EQ(m.operation, 0x20400);
        }
        // A refused run must leave the node bare, with no results and no description.
        if (c.code != 0) {
            EXPECT_FALSE(resultsOf(&node));
            EXPECT_TRUE(node.GetDescription().isEmpty());
            continue;
        }
        EXPECT_TRUE(node.GetDescription().startsWith(QStringLiteral("Name:V\nCreated Time:")));
        EXPECT_EQ(node.linkedModel(), model.get());
        const NodeMatrix& y = node.MatY();
        // MatY keeps just the chosen column, with its name, out of the two in the data.
        EXPECT_TRUE(arma::approx_equal(*y.getMat(), arma::mat(octane), "absdiff", 0.0));
        EXPECT_EQ(y.getColNames(), QVector<QStringList>{QStringList{"y2"}});
        EXPECT_EQ(y.getRowNames(), data->getRowNames());
    }
}

TEST(PCRValidationNode, PredictionsAndRMSEVMatchR)
{
    // The model node makes its own validation child from the matrix it is given.
    auto model = pcrmodeltest::pcrModelWith(pcrmodeltest::pcrCommand(5));
    auto cal = samples(0, 49);
    auto data = samples(50, 59);
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(model->Apply2Matrix(cal.get(), nullptr, nullptr, data.get(), nullptr, {"Octane"}, control), 0);
    auto* node = model->GetFirstChildOfClass<NodeModelPCRValidation>();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetName(), "New Data Validation");
    const arma::mat predicted = reference("pcr_predicted_51_60.txt");
    const arma::vec rmsev = reference("pcr_rmsev_51_60.txt");
    NodeMatrixDataRef* y = table(resultsOf(node), "Y Predicted");
    ASSERT_TRUE(y && y->getMat());
    // The table must show the record's matrix itself, not a copy.
    EXPECT_EQ(y->getMat(), &node->getPCR_Validation()->YPredicted);
    EXPECT_TRUE(arma::approx_equal(*y->getMat(), predicted, "reldiff", 1e-7));
    const arma::mat& d = node->getPCR_Validation()->PredictionDiagnostics;
    ASSERT_EQ(d.n_cols, 9u);
    // Column 3 is RMSEV and column 2 PRESS. PRESS is the sum of squared errors, so over 10 samples
    // it is 10 times RMSEV squared: an RMSEV of 0.2 means 10 * 0.04 = 0.4.
    EXPECT_TRUE(arma::approx_equal(arma::vec(d.col(3)), rmsev, "reldiff", 1e-7));
    EXPECT_TRUE(arma::approx_equal(arma::vec(d.col(2)), 10.0 * arma::square(rmsev), "reldiff", 1e-7));
    EXPECT_TRUE(node->YPredicted().is_empty());
    // Two ways lead to the class: from the type of the model and from the node's own type.
    std::unique_ptr<NodeBase> made(NodeFactrory::CreateValidationNode(NodeBase::NT_NodeModelPCR));
    EXPECT_TRUE(qobject_cast<NodeModelPCRValidation*>(made.get()));
    made.reset(NodeFactrory::CreateNode(NodeBase::NT_NodeModelPCRValidation));
    EXPECT_TRUE(qobject_cast<NodeModelPCRValidation*>(made.get()));
}

TEST(PCRValidationNode, TreeSaveAndReopen)
{
    // Has to be set before the run and is restored on leaving the test, as the switch is global;
    // the residual folder is counted below.
    ResidualSwitch on(true);
    std::unique_ptr<NodeModelPCR> model = pcr50(3);
    // Belongs to the model once pushed, so the raw pointer is good only while the model's tree
    // lives.
    auto* node = new NodeModelPCRValidation(QStringLiteral("New Data Validation"));
    model->PushBackChildNode(node);
    auto data = samples(50, 59);
    ASSERT_EQ(validate(*node, data.get(), *model), 0);

    NodeBase* results = resultsOf(node);
    ASSERT_TRUE(results && overviewOf(node));
    EXPECT_EQ(childTags(results),
              (QStringList{"Explained X Total Variance", "Explained X Variable Variance", "Explained X Sample Variance",
                           "Explained Y Total Variance", "Explained Y Variable Variance",
                           "Explained Y Sample Variance", "Hotelling T2", "Sample Leverage", "X Residuals",
                           "X Scores", "X DModX", "X Total Residuals", "X Variable Residuals", "X Sample Residuals",
                           "X Sample Q Residuals", "Y Residuals", "Y Total Residuals", "Y Variable Residuals",
                           "Y Sample Residuals", "Y Predicted", "Y Predicted Errors"}));
    NodeMatrixDataRef* diagnostics = table(overviewOf(node), "Prediction Diagnostics");
    EXPECT_EQ(diagnostics->getRowNames(), QVector<QStringList>{(QStringList{"PC 1", "PC 2", "PC 3"})});
    EXPECT_EQ(diagnostics->getColNames(),
              QVector<QStringList>{(QStringList{"R2Y", "Q2Y", "PRESS", "RMSEV", "Bias", "SEV", "Slope", "Offset",
                                                "Correlation"})});
    // Residuals begin with PC 0, the state before any component, T2 with PC 1.
    EXPECT_EQ(table(results, "Y Residuals")->getColNames().value(0).value(0), "PC 0");
    EXPECT_EQ(table(results, "Hotelling T2")->getColNames().value(0).value(0), "PC 1");
    // One table for each matrix in the residual field.
    EXPECT_EQ(tableTags(residualFolderOf(node)).size(), int(node->getPCR_Validation()->xResiduals.n_elem));
    EXPECT_EQ(childTags(plotsOf(node)),
              (QStringList{"Beta Coefficients", "BiPlot", "Hotelling's T2 / Leverage", "Influence2",
                           "Predicted vs. Reference", "Predicted", "Residuals", "Scores", "XY Explained Variance & Residuals",
                           "X Sample Explained Variance & Residuals", "Y Sample Explained Variance & Residuals",
                           "XY Loadings Scatter", "XY Loadings Line"}));
    // The predicted-Y plot pairs the model's fitted Y with the validation's.
    auto* predictedPlot = plotsOf(node)->GetFirstChildOfClass<NodePredictionBasePredicted>();
    ASSERT_TRUE(predictedPlot);
    EXPECT_EQ(predictedPlot->m_calMatrix.data(),
              table(model->GetSubNode(NodeBase::NT_NodeFoldValidation, false), "Y Predicted Calibration"));
    EXPECT_EQ(predictedPlot->m_preMatrix.data(), table(results, "Y Predicted"));
    EXPECT_EQ(predictedPlot->m_yMatrix.data(), &model->MatY());
    EXPECT_EQ(predictedPlot->m_optimal, int(model->getPCRModel()->optLV(0)));

    // Copies are taken now, since node is deleted together with root below.
    const QStringList guids = guidsOf(node);
    const arma::mat predicted = node->getPCR_Validation()->YPredicted;
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->PushBackChildNode(model.release());
    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    // The original tree goes first, so the reopened node can link only to the reopened model.
    root.reset();
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    auto* loaded = reopened->GetFirstChildOfClass<NodeModelPCR>()->GetFirstChildOfClass<NodeModelPCRValidation>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(guidsOf(loaded), guids);
    EXPECT_EQ(loaded->linkedModel(), loaded->GetParent());
    NodeMatrixDataRef* y = table(resultsOf(loaded), "Y Predicted");
    ASSERT_TRUE(y->getMat());
    EXPECT_TRUE(arma::approx_equal(*y->getMat(), predicted, "absdiff", 0.0));

    std::unique_ptr<NodeBase> copy(loaded->Clone());
    auto* clone = qobject_cast<NodeModelPCRValidation*>(copy.get());
    ASSERT_TRUE(clone);
    // A clone must show its own record; a pointer left on the record of loaded would dangle once
    // that tree is gone.
    EXPECT_EQ(table(resultsOf(clone), "Y Predicted")->getMat(), &clone->getPCR_Validation()->YPredicted);
}
