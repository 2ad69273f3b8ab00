/*
 * Holds the linear regression node to a direct library call and to stored least-squares results on
 * the olive oil data, and uses random numbers for fits that are exact. The full data set serves
 * for the ANOVA and the layout of tables and plots; elsewhere the first 12 samples calibrate and
 * the last 4 are predicted. A fit goes from the command child through Apply2Matrix into one
 * record, which the tables of the node show. The later tests check that records, tables and the
 * links from children to model hold through refits, clones and project files.
 */
#include "MLRKNNFixture.h"

#include "../matrix/ProjectRoundTrip.h"

#include "batch/NodeBatchTreatment4NewSample.h"
#include "core/NodeFactrory.h"
#include "plots/results/ModelResultPlots.h"
#include "prediction/NodeModelMLRPrediction.h"
#include "validation/NodeModelMLRValidation.h"

#include <QDomDocument>

using namespace mlrknntest;

namespace {

// Gives the record that the node must reproduce, fitted with unit weights, mean centring and no
// scaling. The default of 4 folds has to agree with the command used in the comparison, since the
// fold count is compared too.
VLT::MLR::MLR_Model direct(const arma::mat& X, const arma::mat& Y, bool intercept, int folds = 4)
{
    VLT::MLR::MLR_Model r;
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, folds, 1, int(X.n_rows), index);
    const VLT_VeltraneDLL_Control_Data control;
    // A failed fit is reported without leaving the function, because a fatal assertion cannot be
    // used where a value is returned.
    EXPECT_EQ(VLT::MLR::mlr(X, Y, arma::rowvec(X.n_cols, arma::fill::ones), arma::rowvec(Y.n_cols, arma::fill::ones),
                            r, intercept, VLT::CV_Systematic123123, VLT::CV_Y_Original, folds, 1, index,
                            VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, control, nullptr,
                            nullptr),
              0);
    return r;
}

// The saved members (the fold index is not kept).
void expectSameRecord(const VLT::MLR::MLR_Model& a, const VLT::MLR::MLR_Model& b)
{
    EXPECT_EQ(a.CenterMethod, b.CenterMethod);
    EXPECT_EQ(a.ScaleMethod, b.ScaleMethod);
    EXPECT_EQ(a.CVType, b.CVType);
    EXPECT_EQ(a.KFold, b.KFold);
    EXPECT_EQ(a.StartSample, b.StartSample);
    EXPECT_EQ(a.Intercept, b.Intercept);
    EXPECT_EQ(a.DOF_Model, b.DOF_Model);
    EXPECT_EQ(a.DOF_Residual, b.DOF_Residual);
    EXPECT_EQ(a.DOF_Total, b.DOF_Total);
    // The collinear test sends a tValue with NaN in it through this list, so the comparison used
    // below has to take NaN as equal to NaN.
    const std::pair<const char*, std::pair<const arma::mat*, const arma::mat*>> members[] = {
        {"xCent", {&a.xCent, &b.xCent}},
        {"xWeights", {&a.xWeights, &b.xWeights}},
        {"yCent", {&a.yCent, &b.yCent}},
        {"BetaCoefficients", {&a.BetaCoefficients, &b.BetaCoefficients}},
        {"SampleLeverage", {&a.SampleLeverage, &b.SampleLeverage}},
        {"AnovaSummary", {&a.AnovaSummary, &b.AnovaSummary}},
        {"yResidualsValidation", {&a.yResidualsValidation, &b.yResidualsValidation}},
        {"YPredicted", {&a.YPredicted, &b.YPredicted}},
        {"YPredictedValidation", {&a.YPredictedValidation, &b.YPredictedValidation}},
        {"StudentizedResiduals", {&a.StudentizedResiduals, &b.StudentizedResiduals}},
        {"RMSE_Validation", {&a.RMSE_Validation, &b.RMSE_Validation}},
        {"PredictionDiagnostics", {&a.PredictionDiagnostics, &b.PredictionDiagnostics}},
        {"RMSEF", {&a.RMSEF, &b.RMSEF}},
        {"tValue", {&a.tValue, &b.tValue}},
        {"pValue", {&a.pValue, &b.pValue}},
        {"MST", {&a.MST, &b.MST}},
        {"pValueRegresion", {&a.pValueRegresion, &b.pValueRegresion}},
        {"ExactFit", {&a.ExactFit, &b.ExactFit}},
    };
    for (const auto& m : members)
        EXPECT_TRUE(same(*m.second.first, *m.second.second)) << m.first;
}

// Shortens the call for tests that build the node by hand. It adds no command, so the caller
// pushes one first, and it hands back the code unchecked so that refusals can be tested as well.
int fit(NodeModelMLR& model, NodeMatrix* data, const QStringList& yNames, NodeMatrix* validation = nullptr,
        const VLT_VeltraneDLL_Control_Data& control = VLT_VeltraneDLL_Control_Data())
{
    return model.Apply2Matrix(data, nullptr, nullptr, validation, nullptr, yNames, control);
}

} // namespace

TEST(MLRModelNode, BatchRunKeepsTheDirectRecordAndStatsmodelsAnova)
{
    auto data = oils();
    BatchRun<NodeModelMLR> run(*data, mlrCommand().release(), sensoryNames());
    ASSERT_EQ(run.result, 0);
    ASSERT_TRUE(run.model);
    NodeModelMLR& model = *run.model;
    EXPECT_EQ(run.texts(), QStringList({"Start MLR Running.", "End of MLR Running."}));
    // State 0 on all messages means that no warning came with this fit; a fit that is exact would
    // send one.
    for (const Message& m : run.messages)
        EXPECT_EQ(m.state, 0);
    expectSameRecord(*model.getMLRModel(), direct(oil().X, oil().Y, true));
    // There are 16 samples, 5 variables and an intercept: the total is 16 - 1 = 15 degrees of
    // freedom, and the model's 5 leave 10 for the residuals.
    EXPECT_EQ(model.getMLRModel()->DOF_Residual, 10);
    EXPECT_EQ(model.getMLRModel()->DOF_Total, 15);

    // ANOVA of every response against ordinary least squares.
    const arma::mat reference = load("mlr/oliveoil_anova.txt");
    NodeMatrix* anova = tableIn(folderOf(&model, NodeBase::NT_NodeFoldResult), "Anova Summary");
    ASSERT_TRUE(anova);
    // Compares addresses, so the table must show the matrix that anovaSummary returns and not a
    // copy.
    ASSERT_EQ(anova->getMat(), &model.anovaSummary());
    // Three rows, Model, Error and Total, for each of the 6 responses make 18.
    ASSERT_EQ(anova->getMat()->n_rows, 18u);
    ASSERT_EQ(anova->getMat()->n_cols, 5u);
    for (arma::uword i = 0; i < 18; ++i)
        for (arma::uword j = 0; j < 5; ++j) {
            // NaN is unequal to itself, so cells that are NaN in the reference are tested apart.
            // For the rest the tolerance is relative above 1 and absolute below: 1e-8 for a value
            // of 100, but 1e-10 for 0.02.
            const double want = reference(i, j), got = (*anova->getMat())(i, j);
            if (std::isnan(want))
                EXPECT_TRUE(std::isnan(got)) << i << "," << j;
            else
                EXPECT_NEAR(got, want, 1e-10 * std::max(1.0, std::abs(want))) << i << "," << j;
        }
    EXPECT_EQ(anova->getRowNames().value(0).mid(0, 4),
              QStringList({"yellowModel", "yellowError", "yellowTotal", "greenModel"}));
    EXPECT_EQ(anova->getColNames().value(0), QStringList({"SS", "DOF", "MS", "F Ratio", "P Value"}));

    // Four folders, 21 tables, two plots.
    EXPECT_EQ(count(&model, NodeBase::NT_NodeMatrixDataRef), 21);
    EXPECT_EQ(count(&model, NodeBase::NT_NodeMLRBetaCoefficients), 1);
    EXPECT_EQ(count(&model, NodeBase::NT_NodeMLRPredictedReference), 1);
    // This folder has the general folder type, so it is found by its tag. Its one table, the 10 of
    // the result folder and the 10 of the validation folder are the 21 counted above.
    EXPECT_EQ(tagsIn(model.GetSubNodeByTag(NodeBase::NT_NodeFold, "Overview", false)),
              QStringList{"Prediction Diagnostics"});
    EXPECT_EQ(tagsIn(folderOf(&model, NodeBase::NT_NodeFoldResult)),
              QStringList({"X Means", "X Weights", "Y Means", "Y Weights", "Beta Coefficients", "Sample Leverage",
                           "Significance Matrix (t Values)", "Significance Matrix (F Values)",
                           "Significance Matrix (p Values)", "Anova Summary"}));
    EXPECT_EQ(tagsIn(folderOf(&model, NodeBase::NT_NodeFoldValidation)),
              QStringList({"Y Residuals", "Y Residuals Validation", "Studentized residuals",
                           "Studentized residuals Validation", "Y Total Residuals", "Y Variable Residuals",
                           "Y Sample Residuals", "Y Predicted", "Y Predicted Validation", "RMSE"}));
    NodeMatrix* beta = tableIn(folderOf(&model, NodeBase::NT_NodeFoldResult), "Beta Coefficients");
    // With an intercept, its coefficient comes first as B_0 and the 5 variables follow, hence 6
    // columns. Each row is a response.
    EXPECT_EQ(beta->getColNames().value(0).value(0), QString("B_0"));
    EXPECT_EQ(beta->getColNames().value(0).size(), 6);
    EXPECT_EQ(beta->getRowNames().value(0), sensoryNames());
    NodeMatrix* total = tableIn(folderOf(&model, NodeBase::NT_NodeFoldValidation), "Y Total Residuals");
    EXPECT_EQ(total->getRowNames().value(0), QStringList({"Calibration", "Validation"}));
    // Row 0 of this table is the calibration value and row 1 the validation value, so element 1 is
    // matched with the validation member of the record.
    EXPECT_DOUBLE_EQ((*total->getMat())(1), model.getMLRModel()->yTotalResidualsValidation(0));
    auto* plot = folderOf(&model, NodeBase::NT_NodeFoldPlots)->GetFirstChildOfClass<NodeMLRPredictedReference>();
    ASSERT_TRUE(plot);
    // The plot refers to the very table nodes of the model, so the addresses must be the same.
    EXPECT_EQ(plot->m_calPredictedYMatrix.data(), tableIn(folderOf(&model, NodeBase::NT_NodeFoldValidation), "Y Predicted"));
    EXPECT_EQ(plot->m_referenceYMatrix.data(), &model.MatY());
}

// Also asks for two of the responses in an order that differs from the data, to show that the
// request sets the order.
TEST(MLRModelNode, WithoutInterceptTheCoefficientsAreTheVariablesAndTheDegreesShift)
{
    auto data = oils();
    NodeModelMLR model(QStringLiteral("m"));
    model.PushBackChildNode(mlrCommand(false).release());
    ASSERT_EQ(fit(model, data.get(), {"green", "yellow"}), 0);
    const VLT::MLR::MLR_Model& r = *model.getMLRModel();
    // Without an intercept no degree is spent on the mean: the total is 16, the 5 variables take
    // 5, and 11 are left.
    EXPECT_EQ(r.DOF_Model, 5);
    EXPECT_EQ(r.DOF_Residual, 11);
    EXPECT_EQ(r.DOF_Total, 16);
    NodeMatrix* beta = tableIn(folderOf(&model, NodeBase::NT_NodeFoldResult), "Beta Coefficients");
    // The columns are now just the variable names of the data, with no B_0 in front.
    EXPECT_EQ(beta->getColNames().value(0), data->getColNames().value(0));
    EXPECT_EQ(model.MatY().getColNames().value(0), QStringList({"green", "yellow"}));
    // In the data yellow is column 0 and green column 1. The request was green, then yellow, so
    // column 1 has to come first.
    EXPECT_TRUE(same(*model.MatY().getMat(), arma::join_rows(oil().Y.col(1), oil().Y.col(0))));
    // Two responses with three rows each.
    EXPECT_EQ(model.anovaSummary().n_rows, 6u);
    EXPECT_EQ(tableIn(folderOf(&model, NodeBase::NT_NodeFoldResult), "Anova Summary")->getRowNames().value(0).value(0),
              QString("greenModel"));
}

// Runs each refused input on a fresh node, so that nothing left by one case can help or hinder the
// next.
TEST(MLRModelNode, BadInputsAndStops)
{
    auto data = oils();
    NodeMatrix empty(QStringLiteral("Empty"));
    // The responses are complete here, so the single variable is what earns the code -2.
    Table oneVariable("One", oil().X.col(0), oil().Y, kSensory);
    struct Case
    {
        const char* what;
        NodeMatrix* data;
        QStringList yNames;
        int code;
        size_t messages;
    };
    // "Yellow" beside "yellow" shows that matching regards case and that one unknown name refuses
    // the whole list. Several names are allowed, unlike in the KNN node, so there is no case for
    // two names.
    const Case cases[] = {
        {"no matrix", nullptr, {"yellow"}, -1, 0},
        {"empty matrix", &empty, {"yellow"}, -1, 0},
        {"no name", data.get(), {}, -1, 0},
        {"unknown name", data.get(), {"yellow", "Yellow"}, -1, 0},
        {"one variable", &oneVariable, {"yellow"}, -2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeModelMLR model(QStringLiteral("m"));
        model.PushBackChildNode(mlrCommand().release());
        int messages = 0;
        QObject::connect(&model, &NodeBase::reportMsg, [&messages](QSharedPointer<Msg>) { ++messages; });
        EXPECT_EQ(fit(model, c.data, c.yNames), c.code);
        EXPECT_EQ(size_t(messages), c.messages);
        // Just the command is left, so a refused fit has added no folders or tables.
        EXPECT_EQ(model.GetChildren().size(), 1);
        // The name list is checked where the input was refused before any message; for the single
        // variable, which gets as far as one message, nothing is said of it.
        if (c.messages == 0) {
            EXPECT_TRUE(model.getYNames().isEmpty());
        }
    }
    NodeModelMLR stopped(QStringLiteral("m"));
    stopped.PushBackChildNode(mlrCommand().release());
    VLT_VeltraneDLL_Control_Data control;
    control.stop = true;
    EXPECT_EQ(fit(stopped, data.get(), {"yellow"}, nullptr, control), -3);
    EXPECT_EQ(stopped.GetChildren().size(), 1);
    // A stop also leaves the record as it was, here empty, and not half filled.
    EXPECT_TRUE(stopped.getMLRModel()->BetaCoefficients.is_empty());
}

// Calibrates on samples 0 to 11 and checks samples 12 to 15. Columns and names of the new
// responses are both reversed, so each name still fits its column, and a match by position instead
// of by name would give wrong errors.
TEST(MLRModelNode, ValidationAndPredictionChildrenMatchOrdinaryLeastSquares)
{
    auto calibration = oils(0, 11);
    // The new samples list the responses in another order.
    Table newSamples("New", oil().X.rows(12, 15), arma::fliplr(oil().Y.rows(12, 15)),
                     QVector<QString>(kSensory.rbegin(), kSensory.rend()));
    // Three folds of 12 samples leave 8 training rows, enough for the 6 coefficients of each
    // response.
    BatchRun<NodeModelMLR> run(*calibration, mlrCommand(true, 3).release(), sensoryNames(), &newSamples, &newSamples);
    ASSERT_EQ(run.result, 0);
    NodeModelMLR& model = *run.model;
    // The children are taken by position, which pins their order: validation last but one,
    // prediction last.
    auto* validation = qobject_cast<NodeModelMLRValidation*>(model.GetChildren().at(model.GetChildren().size() - 2));
    auto* prediction = qobject_cast<NodeModelMLRPrediction*>(model.GetChildren().last());
    ASSERT_TRUE(validation && prediction);
    EXPECT_EQ(validation->GetName(), QString("New Data Validation"));
    EXPECT_EQ(prediction->GetName(), QString("Unknown Data Prediction"));

    const arma::mat reference = load("mlr/oliveoil_heldout_pred.txt");
    EXPECT_TRUE(arma::approx_equal(prediction->getMLR_Prediction()->YPredicted, reference, "absdiff", 1e-9));
    EXPECT_TRUE(arma::approx_equal(validation->getMLR_Validation()->YPredicted, reference, "absdiff", 1e-9));
    // Fixes the sign of the error: measured minus predicted.
    EXPECT_TRUE(arma::approx_equal(validation->getMLR_Validation()->YPredictedError,
                                   oil().Y.rows(12, 15) - reference, "absdiff", 1e-9));
    // The validation node has put the responses back into the order of the model, although the
    // table held them reversed.
    EXPECT_TRUE(same(*validation->MatY().getMat(), oil().Y.rows(12, 15)));
    EXPECT_EQ(tagsIn(folderOf(validation, NodeBase::NT_NodeFoldResult)),
              QStringList({"Y Predicted", "Y Predicted Error"}));
    EXPECT_EQ(folderOf(validation, NodeBase::NT_NodeFoldResult)->GetName(), QString("Validation"));
    EXPECT_EQ(tagsIn(folderOf(prediction, NodeBase::NT_NodeFoldResult)), QStringList{"Y Predicted"});
    EXPECT_EQ(tableIn(folderOf(prediction, NodeBase::NT_NodeFoldResult), "Y Predicted")->getColNames().value(0),
              sensoryNames());

    // A name count unlike the model's, a name the data lack, another model: -1 and no message.
    struct Case
    {
        const char* what;
        QStringList names;
    };
    // A model node of another kind, used below to show that the prediction node refuses what is
    // not an MLR model.
    NodeModelXY other(QStringLiteral("other"));
    // The second case swaps the sixth name for "sweet", so the count is right and the unknown name
    // alone causes the refusal.
    const Case cases[] = {{"fewer names", {"yellow"}},
                          {"unknown name", sensoryNames().mid(0, 5) << "sweet"},
                          {"no name", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeModelMLRValidation node(QStringLiteral("v"));
        int messages = 0;
        QObject::connect(&node, &NodeBase::reportMsg, [&messages](QSharedPointer<Msg>) { ++messages; });
        NodeCommandValidationXY command(QStringLiteral("commandValidationXY"), nullptr);
        EXPECT_EQ(node.Apply2Matrix(&newSamples, c.names, &command, model, VLT_VeltraneDLL_Control_Data()), -1);
        EXPECT_EQ(messages, 0);
        // A refused call leaves the name list untouched.
        EXPECT_TRUE(node.getYNames().isEmpty());
    }
    NodeModelMLRPrediction notMLR(QStringLiteral("p"));
    NodeCommandPredictionXY command(QStringLiteral("commandPredictionXY"), nullptr);
    EXPECT_EQ(notMLR.Apply2Matrix(&newSamples, &command, other, VLT_VeltraneDLL_Control_Data()), -1);
    // Here the model is a valid one, so the null matrix is the reason for the code.
    EXPECT_EQ(notMLR.Apply2Matrix(nullptr, &command, model, VLT_VeltraneDLL_Control_Data()), -1);
}

// A copy of a column and a constant column leave the column space with the
// intercept as it was: the model is fitted (no failure, no matrix library
// text), its new-sample predictions are those of the plain oils, and the
// constant column's undefined test survives the project file.
TEST(MLRModelNode, CollinearColumnsFitAndPredictAsWithoutThem)
{
    // Takes the rows from first to last, both included. Counting from 0, column 5 of the result
    // repeats column 2, and column 6 is 0.1 throughout, which is 0.1 times the column of the
    // intercept.
    const auto widened = [](arma::uword first, arma::uword last) {
        const arma::mat X = oil().X.rows(first, last);
        return std::make_unique<Table>("Oils", arma::join_rows(X, X.col(2), arma::vec(X.n_rows, arma::fill::value(0.1))),
                                       oil().Y.rows(first, last), kSensory);
    };
    auto calibration = widened(0, 11);
    auto newSamples = widened(12, 15);
    // Four folds leave nine training rows, enough for seven columns and the intercept.
    BatchRun<NodeModelMLR> run(*calibration, mlrCommand(true, 4).release(), sensoryNames(), newSamples.get(),
                               newSamples.get());
    ASSERT_EQ(run.result, 0);
    // These two texts are all that a normal fit sends, so dependent columns bring no warning.
    EXPECT_EQ(run.texts(), QStringList({"Start MLR Running.", "End of MLR Running."}));
    NodeModelMLR& model = *run.model;
    const arma::mat reference = load("mlr/oliveoil_heldout_pred.txt");
    auto* prediction = model.GetFirstChildOfClass<NodeModelMLRPrediction>();
    auto* validation = model.GetFirstChildOfClass<NodeModelMLRValidation>();
    ASSERT_TRUE(prediction && validation);
    // The reference comes from the 5 plain variables. The coefficients of dependent columns can be
    // shared out in many ways, but the fitted values do not depend on the choice, so the same file
    // serves.
    EXPECT_TRUE(arma::approx_equal(prediction->getMLR_Prediction()->YPredicted, reference, "absdiff", 1e-9));
    EXPECT_TRUE(arma::approx_equal(validation->getMLR_Validation()->YPredictedError,
                                   oil().Y.rows(12, 15) - reference, "absdiff", 1e-9));
    EXPECT_TRUE(model.getMLRModel()->tValue.col(6).has_nan());

    const matrixtest::SavedProject saved = matrixtest::saveProject(model);
    std::unique_ptr<NodeBase> tree = matrixtest::openProject(saved);
    auto* back = qobject_cast<NodeModelMLR*>(tree.get());
    ASSERT_TRUE(back);
    // The undefined t value has to come back as NaN for this to pass.
    expectSameRecord(*back->getMLRModel(), *model.getMLRModel());
}

// Looks for duplicates wherever nodes are built again: a reopened project, a second fit, a
// replaced record and several kinds of copy.
TEST(MLRModelNode, SaveReopenCloneAndRebuildsLeaveNoDuplicate)
{
    auto calibration = oils(0, 11);
    auto newSamples = oils(12, 15);
    BatchRun<NodeModelMLR> run(*calibration, mlrCommand(true, 3).release(), sensoryNames(), newSamples.get(),
                               newSamples.get());
    ASSERT_EQ(run.result, 0);
    NodeModelMLR& model = *run.model;
    // Taken before the save and before the model gets another record, to be compared with the
    // reopened node.
    const QStringList identities = tableIdentities(&model);

    const matrixtest::SavedProject saved = matrixtest::saveProject(model);
    QDomDocument doc;
    const QDomElement root = matrixtest::projectXml(saved, doc);
    const QDomElement record = root.firstChildElement("m_MLRModel");
    ASSERT_FALSE(record.isNull());
    EXPECT_TRUE(record.firstChildElement("CVIndex").isNull());
    // With 12 samples, 5 variables and an intercept, 12 - 1 - 5 = 6 degrees are left for the
    // residuals. Attributes are text, hence the string.
    EXPECT_EQ(record.attribute("DOF_Residual"), QString("6"));

    std::unique_ptr<NodeBase> tree = matrixtest::openProject(saved);
    auto* back = qobject_cast<NodeModelMLR*>(tree.get());
    ASSERT_TRUE(back);
    expectSameRecord(*back->getMLRModel(), *model.getMLRModel());
    EXPECT_EQ(tableIdentities(back), identities);
    // The reopened table must show the reopened record itself, so its address is compared.
    EXPECT_EQ(tableIn(folderOf(back, NodeBase::NT_NodeFoldResult), "Beta Coefficients")->getMat(),
              &back->getMLRModel()->BetaCoefficients);
    auto* validation = back->GetFirstChildOfClass<NodeModelMLRValidation>();
    auto* prediction = back->GetFirstChildOfClass<NodeModelMLRPrediction>();
    ASSERT_TRUE(validation && prediction);
    EXPECT_TRUE(same(validation->getMLR_Validation()->YPredictedError,
                     model.GetFirstChildOfClass<NodeModelMLRValidation>()->getMLR_Validation()->YPredictedError));
    // The link leads to the reopened model, though the original still exists.
    EXPECT_EQ(prediction->linkedModel(), back);

    // A second build, a new record and a copy keep one of each node.
    const int tables = count(&model, NodeBase::NT_NodeMatrixDataRef);
    // This node hides the function direct from here on.
    NodeModelMLR direct(QStringLiteral("direct"));
    direct.PushBackChildNode(mlrCommand(true, 3).release());
    ASSERT_EQ(fit(direct, calibration.get(), sensoryNames()), 0);
    const int directTables = count(&direct, NodeBase::NT_NodeMatrixDataRef);
    // Kept from the first fit, so that the second is held to the same tables with the same
    // identities and not merely to the same number of them.
    const QStringList directIdentities = tableIdentities(&direct);
    ASSERT_EQ(fit(direct, calibration.get(), sensoryNames()), 0);
    EXPECT_EQ(tableIdentities(&direct), directIdentities);
    EXPECT_EQ(count(&direct, NodeBase::NT_NodeMatrixDataRef), directTables);
    EXPECT_EQ(count(&direct, NodeBase::NT_NodeCommandModelMLR), 1);
    // The new record has the same values as the old one; what is tested is that setting it
    // replaces the tables and plots instead of adding to them.
    model.setMLRModel(*back->getMLRModel());
    EXPECT_EQ(count(&model, NodeBase::NT_NodeMatrixDataRef), tables);
    EXPECT_EQ(count(&model, NodeBase::NT_NodeFoldPlots), 1);
    std::unique_ptr<NodeBase> copy(back->Clone());
    // Destroys the source of the copy, so the copy has to live on its own. back, validation and
    // prediction are dangling after this.
    tree.reset();
    auto* clone = qobject_cast<NodeModelMLR*>(copy.get());
    ASSERT_TRUE(clone);
    // The copied children stand for the copy, whose source is gone, and
    // show their tables.
    EXPECT_EQ(count(clone, NodeBase::NT_NodeMatrixDataRef), tables);
    expectSameRecord(*clone->getMLRModel(), *model.getMLRModel());
    auto* clonedPrediction = clone->GetFirstChildOfClass<NodeModelMLRPrediction>();
    EXPECT_FALSE(clonedPrediction->getMLR_Prediction()->YPredicted.is_empty());
    EXPECT_EQ(clonedPrediction->linkedModel(), clone);
    // A child names its model both by pointer and by GUID. Both must have moved to the copy, or
    // the GUID would still name the source.
    EXPECT_EQ(clonedPrediction->get_GUID_Model(), clone->GetGUID());
    EXPECT_EQ(clone->GetFirstChildOfClass<NodeModelMLRValidation>()->linkedModel(), clone);
    // Copied onto another model node, the children follow that node.
    NodeModelMLR target(QStringLiteral("target"));
    // Here the copy goes into a node that already exists, so the children must link to target and
    // not to the clone they came from.
    target.CloneFrom(*clone);
    EXPECT_EQ(target.GetFirstChildOfClass<NodeModelMLRPrediction>()->linkedModel(), &target);
    EXPECT_EQ(count(&target, NodeBase::NT_NodeMatrixDataRef), tables);

    // A prediction copy without parent stays unlinked; its copied table
    // stays, showing its own copy of the record.
    std::unique_ptr<NodeBase> lone(clone->GetFirstChildOfClass<NodeModelMLRPrediction>()->Clone());
    auto* loneTyped = qobject_cast<NodeModelMLRPrediction*>(lone.get());
    EXPECT_FALSE(loneTyped->linkedModel());
    EXPECT_FALSE(loneTyped->getMLR_Prediction()->YPredicted.is_empty());
    NodeMatrix* loneTable = tableIn(folderOf(lone.get(), NodeBase::NT_NodeFoldResult), "Y Predicted");
    ASSERT_TRUE(loneTable);
    EXPECT_TRUE(same(*loneTable->getMat(), loneTyped->getMLR_Prediction()->YPredicted));
}

// A prediction node saved by itself has no model to return to: its record must survive all the
// same.
TEST(MLRModelNode, PredictionReadWithoutItsModelKeepsItsRecord)
{
    auto calibration = oils(0, 11);
    auto newSamples = oils(12, 15);
    // Null in the place of the validation samples, so the run makes just the prediction child.
    BatchRun<NodeModelMLR> run(*calibration, mlrCommand(true, 3).release(), sensoryNames(), nullptr,
                               newSamples.get());
    ASSERT_EQ(run.result, 0);
    auto* prediction = run.model->GetFirstChildOfClass<NodeModelMLRPrediction>();
    ASSERT_TRUE(prediction);
    // Copied out of the node, because the node is destroyed with its model before the comparison.
    const arma::mat predicted = prediction->getMLR_Prediction()->YPredicted;
    const matrixtest::SavedProject saved = matrixtest::saveProject(*prediction);
    // Done after the save and before the reopening, so the model cannot be found when the link is
    // looked for.
    run.model.reset();
    std::unique_ptr<NodeBase> tree = matrixtest::openProject(saved);
    auto* back = qobject_cast<NodeModelMLRPrediction*>(tree.get());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->linkedModel());
    EXPECT_TRUE(same(back->getMLR_Prediction()->YPredicted, predicted));
    NodeMatrix* table = tableIn(folderOf(back, NodeBase::NT_NodeFoldResult), "Y Predicted");
    ASSERT_TRUE(table);
    // The table is there but shows nothing, even though the record beside it is complete.
    EXPECT_TRUE(table->getMat()->is_empty());
}

TEST(MLRModelNode, NewSampleBatchMakesItsChildrenThroughTheFactory)
{
    auto calibration = oils(0, 11);
    BatchRun<NodeModelMLR> run(*calibration, mlrCommand(true, 3).release(), sensoryNames());
    ASSERT_EQ(run.result, 0);
    NodeBatchTreatment recipe(QStringLiteral("Batch Methods Used"));
    NodeBatchTreatment4NewSample runner(QStringLiteral("NodeBatchTreatment4NewSample"));
    const VLT_VeltraneDLL_Control_Data control;
    NodeBase* output = nullptr;
    // No response is given, so a prediction node comes out. Ownership of it passes to the caller
    // through output.
    ASSERT_EQ(runner.Apply2Matrix(run.model.get(), &recipe, output, oils(12, 15).release(), false, {}, control), 0);
    std::unique_ptr<NodeBase> made(output);
    auto* prediction = qobject_cast<NodeModelMLRPrediction*>(made.get());
    ASSERT_TRUE(prediction);
    EXPECT_TRUE(arma::approx_equal(prediction->getMLR_Prediction()->YPredicted, load("mlr/oliveoil_heldout_pred.txt"),
                                   "absdiff", 1e-9));
    // The previous node is already owned by made; a null pointer here means that a call which sets
    // nothing fails at the cast and does not delete that node twice.
    output = nullptr;
    // The same samples with the response names, and true for the flag, give a validation node.
    ASSERT_EQ(runner.Apply2Matrix(run.model.get(), &recipe, output, oils(12, 15).release(), true, sensoryNames(),
                                  control),
              0);
    std::unique_ptr<NodeBase> validated(output);
    EXPECT_TRUE(qobject_cast<NodeModelMLRValidation*>(validated.get()));

    // The responses may be named by the new matrix's Y column GUIDs as well.
    output = nullptr;
    std::unique_ptr<NodeMatrix> fresh = oils(12, 15);
    QStringList guids;
    // Looks up the position of a name among the Y titles and takes the GUID at that position. The
    // name has to exist, since indexOf gives -1 otherwise, which is no valid index.
    for (const QString& name : sensoryNames())
        guids << fresh->getYcolGUIDs().at(fresh->getY_Title().indexOf(name));
    // The flag is false because the list holds GUIDs, yet a validation node is made, as responses
    // are given. The GUIDs belong to this very table, so they are read before it is released to
    // the runner.
    ASSERT_EQ(runner.Apply2Matrix(run.model.get(), &recipe, output, fresh.release(), false, guids, control), 0);
    std::unique_ptr<NodeBase> byGuid(output);
    auto* validation = qobject_cast<NodeModelMLRValidation*>(byGuid.get());
    ASSERT_TRUE(validation);
    // The node stores the names it found for the GUIDs, in the order asked for.
    EXPECT_EQ(validation->getYNames(), sensoryNames());
}

TEST(MLRModelNode, RepeatedCloneSaveLoadCycles)
{
    auto calibration = oils(0, 11);
    auto newSamples = oils(12, 15);
    BatchRun<NodeModelMLR> run(*calibration, mlrCommand(true, 3).release(), sensoryNames(), newSamples.get(),
                               newSamples.get());
    ASSERT_EQ(run.result, 0);
    std::unique_ptr<NodeBase> current(run.model->Clone());
    // A turn clones, drops the source, saves the copy, drops that too and reads the project, so
    // the next turn starts from what was read and not from nodes still in memory.
    for (int i = 0; i < 10; ++i) {
        std::unique_ptr<NodeBase> copy(current->Clone());
        current.reset();
        const matrixtest::SavedProject saved = matrixtest::saveProject(*copy);
        copy.reset();
        current = matrixtest::openProject(saved);
        ASSERT_TRUE(qobject_cast<NodeModelMLR*>(current.get()));
    }
    expectSameRecord(*qobject_cast<NodeModelMLR*>(current.get())->getMLRModel(), *run.model->getMLRModel());
    // The count shows that ten turns neither drop a table nor leave a second one beside it.
    EXPECT_EQ(count(current.get(), NodeBase::NT_NodeMatrixDataRef), count(run.model.get(), NodeBase::NT_NodeMatrixDataRef));
}

// A model whose fit of a response is exact says so in the run's messages (a
// warning of the MLR command) and in its description, naming the responses;
// the project keeps the mark. A fit with noise says nothing. Before, the t
// and p values of the exact fit's column of no effect read as a test
// (t = -1.31, p = 0.20) with no word.
TEST(MLRModelNode, AnExactFitSaysSo)
{
    // A fixed seed gives the same numbers on each run, so which fits are exact does not depend on
    // chance.
    arma::arma_rng::set_seed(177);
    const arma::mat X = arma::randn(40, 3);
    // A sum of a constant and two of the columns, so the model can meet it down to rounding; the
    // third column has no effect on it.
    const arma::vec exact = 1.0 + X.col(0) + 0.5 * X.col(1);
    const arma::vec noisy = exact + 0.1 * arma::randn(40);
    // The third response adds the third column and is therefore exact as well, while "noisy"
    // carries noise of about 0.1 that the variables cannot explain.
    const Table data("Exact", X, arma::join_rows(exact, noisy, exact + X.col(2)), {"exact", "noisy", "also"});
    struct Case
    {
        QStringList yNames;
        QString note;
    };
    // The cases cover no note, the singular wording and the plural one. In the last, "noisy" is
    // asked for first and left out of the note, and the other two keep the order of the request.
    const Case cases[] = {
        {{"noisy"}, QString()},
        {{"exact"}, "The fit of \"exact\" is exact: its residuals are at the rounding of the data, so the t, F and "
                    "p values of its coefficients and of its ANOVA are made of rounding and tell nothing of them."},
        {{"noisy", "exact", "also"},
         "The fits of \"exact\", \"also\" are exact: their residuals are at the rounding of the data, so the t, F "
         "and p values of their coefficients and of their ANOVA are made of rounding and tell nothing of them."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yNames.join(QStringLiteral(", ")).toStdString());
        BatchRun<NodeModelMLR> run(data, mlrCommand(true, 4).release(), c.yNames);
        ASSERT_EQ(run.result, 0);
        QStringList warnings;
        // Keeps the warnings apart from the start and end messages, which a fit sends in any case.
        for (const Message& m : run.messages)
            if (m.state == Msg::Warning)
                warnings << m.text;
        const QString description = run.model->GetDescription();
        if (c.note.isEmpty()) {
            EXPECT_TRUE(warnings.isEmpty());
            EXPECT_FALSE(description.contains(QStringLiteral("is exact")));
            // The steps below are about the note and its way through the project file, so a fit
            // without one is done here.
            continue;
        }
        EXPECT_EQ(warnings, QStringList{c.note});
        // The note must come last in the description and end its line, so text added after it
        // fails here.
        EXPECT_TRUE(description.endsWith(c.note + QLatin1Char('\n'))) << description.toStdString();
        const matrixtest::SavedProject saved = matrixtest::saveProject(*run.model);
        std::unique_ptr<NodeBase> tree = matrixtest::openProject(saved);
        auto* back = qobject_cast<NodeModelMLR*>(tree.get());
        ASSERT_TRUE(back);
        // A tolerance of 0 asks for equal values: the mark has to come back unchanged.
        EXPECT_TRUE(arma::approx_equal(back->getMLRModel()->ExactFit, run.model->getMLRModel()->ExactFit, "absdiff",
                                       0.0));
        // Shows that the reopened model can give the same note, without a new fit.
        EXPECT_TRUE(back->GetDescription().endsWith(c.note + QLatin1Char('\n')));
    }
}
