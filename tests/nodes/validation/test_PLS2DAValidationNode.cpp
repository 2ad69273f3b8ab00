/*
 * Tests the PLS2-DA validation node, whose results have a column or slice for each class. split()
 * divides two classes into calibration and new samples, model() fits two components on the first
 * part, and validate applies a node to the second. The tests check which input is refused, how
 * results over classes and components are laid out in flat tables, and whether the tree stays the
 * same after a repeated build, a reload and a clone. Class names come from the linked model, so
 * some tables depend on it; the last test therefore also opens a validation without one.
 */
#include "../matrix/ProjectRoundTrip.h"
#include "../models/PLS2DAModelFixture.h"
#include "PLS2NewSampleFixture.h"
#include "ValidationFixture.h"

#include "core/NodeFactrory.h"
#include "models/NodeModelPLS2.h"
#include "pls2/PLS2DANewSamples.h"
#include "plots/results/ModelRegressionPlots.h"
#include "plots/results/PredictionBasePlots.h"
#include "validation/NodeModelPLS2DAValidation.h"

using namespace validationtest;
using pls2datest::Spectra;
using pls2datest::Subset;
using pls2newtest::colSet;
using pls2newtest::describe;
using plsmodeltest::guidsOf;
using plsmodeltest::table;

namespace {

// Opens AddResultNodes to the tests, so that they can build the tables a second time, and takes
// over the base constructors.
class PLS2DAValidation : public NodeModelPLS2DAValidation
{
public:
    using NodeModelPLS2DAValidation::AddResultNodes;
    using NodeModelPLS2DAValidation::NodeModelPLS2DAValidation;
};

// Classes 1 and 2 on 100 wavelengths; every fifth sample is kept back as a new one.
struct Split
{
    Subset calibration, known;
};
const Split& split()
{
    // Made once on first use and then shared by the tests, which get it as const.
    static const Split s = [] {
        const Subset all = pls2datest::classesOf({1, 2}, 100);
        std::vector<arma::uword> cal, known;
        // Of samples 0..9, numbers 4 and 9 go to known and the other eight to calibration.
        for (arma::uword i = 0; i < all.X.n_rows; ++i)
            (i % 5 == 4 ? known : cal).push_back(i);
        const arma::uvec c(cal), k(known);
        return Split{{all.X.rows(c), all.oil.elem(c)}, {all.X.rows(k), all.oil.elem(k)}};
    }();
    return s;
}

// Two components: three residual slices.
std::unique_ptr<NodeModelPLS2DA> model() { return pls2datest::builtModel(2, split().calibration); }

int validate(NodeValidationXY& node, NodeMatrix* data, const NodeModelXY& m, const QStringList& yNames = {"Oil"})
{
    NodeCommandValidationXY command(QStringLiteral("commandValidationXY"), nullptr);
    VLT_VeltraneDLL_Control_Data control;
    return node.Apply2Matrix(data, yNames, &command, m, control);
}

} // namespace

TEST(PLS2DAValidationNode, Apply2MatrixCases)
{
    auto m = model();
    ASSERT_EQ(m->classNames(), (QStringList{"Class 1", "Class 2"}));
    // A model of another class that was never run: its type alone has to cause the refusal.
    NodeModelPLS2 other(QStringLiteral("PLS2"));
    Spectra known(split().known.X, split().known.oil);
    Spectra narrow(split().known.X.cols(0, 49), split().known.oil);
    struct Case
    {
        const char* what;
        NodeMatrix* data;
        QStringList yNames;
        const NodeModelXY* model;
        int code;
        QStringList messages;
        QVector<int> operations;
    };
    const QString start = QStringLiteral("Start PLS2-DA Running for Prediction");
    // The refusals with -1 come before any message; the width is checked after the start message
    // and gives -2. A full run ends with two closing messages, the second under another operation
    // code.
    const Case cases[] = {
        {"known classes",
         &known,
         {"Oil"},
         m.get(),
         0,
         {start, "End of PLS-DA Modeling for Prediction", "End of PLS Modeling for Prediction"},
         {0x21000, 0x21000, 0x20c00}},
        {"no matrix", nullptr, {"Oil"}, m.get(), -1, {}, {}},
        {"two names", &known, {"Oil", "Sample"}, m.get(), -1, {}, {}},
        {"no name", &known, {}, m.get(), -1, {}, {}},
        {"unknown title", &known, {"Fat"}, m.get(), -1, {}, {}},
        {"not a PLS2-DA model", &known, {"Oil"}, &other, -1, {}, {}},
        {"50 of 100 variables", &narrow, {"Oil"}, m.get(), -2, {start}, {0x21000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeModelPLS2DAValidation node(QStringLiteral("V"));
        Messages messages(node);
        EXPECT_EQ(validate(node, c.data, *c.model, c.yNames), c.code);
        EXPECT_EQ(messages.texts(), c.messages);
        QVector<int> operations;
        for (const Message& msg : messages.list)
            operations << msg.operation;
        EXPECT_EQ(operations, c.operations);
        EXPECT_EQ(node.GetChildren().isEmpty(), c.code != 0);
    }
    // A model run keeps only a validation that succeeded.
    for (NodeMatrix* validation : {static_cast<NodeMatrix*>(&known), static_cast<NodeMatrix*>(&narrow)}) {
        // A new model each time, so that a validation child kept from the first pass cannot be
        // mistaken for one from the second.
        auto fresh = pls2datest::modelWith(2, split().calibration.X.n_rows);
        Spectra cal(split().calibration.X, split().calibration.oil);
        VLT_VeltraneDLL_Control_Data control;
        // The model run itself returns 0 with the narrow matrix too; the failed validation is
        // merely left out of the tree.
        ASSERT_EQ(fresh->Apply2Matrix(&cal, nullptr, nullptr, validation, nullptr, {"Oil"}, control), 0);
        EXPECT_EQ(bool(fresh->GetFirstChildOfClass<NodeModelPLS2DAValidation>()), validation == &known);
    }
    // The validation type goes to CreateNode, the model type to CreateValidationNode; both must
    // give the same class.
    for (NodeBase::NodeType type : {NodeBase::NT_NodeModelPLS2DAValidation, NodeBase::NT_NodeModelPLS2DA}) {
        std::unique_ptr<NodeBase> made(type == NodeBase::NT_NodeModelPLS2DA ? NodeFactrory::CreateValidationNode(type)
                                                                            : NodeFactrory::CreateNode(type));
        EXPECT_TRUE(qobject_cast<NodeModelPLS2DAValidation*>(made.get()));
    }
}

TEST(PLS2DAValidationNode, TreeRunsOverTheModelsClasses)
{
    ResidualSwitch off(false);
    auto m = model();
    Spectra known(split().known.X, split().known.oil);
    PLS2DAValidation node(QStringLiteral("New Data Validation"));
    ASSERT_EQ(validate(node, &known, *m), 0);
    VLT::PLS2::PLS2_LDA_Validation direct;
    // The same calculation without the node, for the same 2 components: the node's record has to
    // agree with it exactly.
    ASSERT_EQ(VLT::PLS2::plslda4new(split().known.X, arma::mat(split().known.oil), *m->getPLSDAModel(), 2, direct),
              0);
    const VLT::PLS2::PLS2_LDA_Validation& r = *node.getPLSDA_Validation();
    EXPECT_TRUE(arma::approx_equal(r.PredictionDiagnostics, direct.PredictionDiagnostics, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.YPredictedClass, direct.YPredictedClass, "absdiff", 0.0));
    ASSERT_EQ(r.yResiduals.n_slices, 3u);

    NodeBase* overview = overviewOf(&node);
    NodeBase* results = resultsOf(&node);
    ASSERT_TRUE(overview && results && plotsOf(&node));
    EXPECT_EQ(tableTags(overview), (QStringList{"Prediction Diagnostics (0)", "Prediction Diagnostics (1)"}));
    // Tags count the classes from 0, while the names use the model's class names: tag (0) is named
    // (Class 1).
    for (int i = 0; i < 2; ++i) {
        NodeMatrixDataRef* d = table(overview, QStringLiteral("Prediction Diagnostics (%1)").arg(i));
        ASSERT_TRUE(d && d->getMat());
        EXPECT_EQ(d->GetName(), QStringLiteral("Prediction Diagnostics (Class %1)").arg(i + 1));
        EXPECT_EQ(d->getRowNames().value(0), (QStringList{"PC 1", "PC 2"}));
        EXPECT_EQ(d->getColNames().value(0),
                  (QStringList{"R2Y", "Q2Y", "Specificity", "Specificity(Validation)", "AUC", "AUC(Validation)",
                               "Errors", "Errors(Validation)", "Sensitivity", "Sensitivity(Validation)"}));
    }
    EXPECT_EQ(tableTags(results),
              (QStringList{"Specificity", "AUC", "Class Predicted", "Explained X Total Variance",
                           "Explained X Variable Variance", "Explained X Sample Variance", "Explained Y Total Variance",
                           "Explained Y Variable Variance", "Explained Y Sample Variance", "Errors", "Hotelling T2",
                           "Sensitivity", "Sample Leverage", "X Scores", "X DModX", "X Total Residuals",
                           "X Variable Residuals", "X Sample Residuals", "X Sample Q Residuals", "Y Residuals",
                           "Y Total Residuals", "Y Variable Residuals", "Y Sample Residuals", "Y Predicted",
                           "Y Predicted Errors"}));
    // Errors has a single column and no column title, while the other three have one column for
    // each class under the title Class.
    for (const char* tag : {"Specificity", "AUC", "Errors", "Sensitivity"}) {
        SCOPED_TRACE(tag);
        NodeMatrixDataRef* t = table(results, tag);
        ASSERT_TRUE(t && t->getMat());
        EXPECT_EQ(t->getRowNames().value(0), (QStringList{"PC 1", "PC 2"}));
        const bool perClass = std::string(tag) != "Errors";
        const QStringList columns = perClass ? QStringList{"Class 1", "Class 2"} : QStringList{"Errors"};
        EXPECT_EQ(t->getColNames().value(0), columns);
        EXPECT_EQ(t->getColNamesTitles().value(0), perClass ? QStringLiteral("Class") : QString());
    }
    EXPECT_EQ(table(results, "Class Predicted")->getMat(), &r.YPredictedClass);
    EXPECT_EQ(table(results, "Class Predicted")->getColNames().value(0).value(0), QStringLiteral("PC 1"));
    EXPECT_EQ(table(results, "Explained Y Variable Variance")->getColNames().value(0),
              (QStringList{"Class 1", "Class 2"}));

    NodeMatrixDataRef* residuals = table(results, "Y Residuals");
    ASSERT_TRUE(residuals && residuals->getMat());
    // The class runs fastest: column = 2 * component + class, both counted from 0, so Class 1 at
    // PC 2 is column 2 * 2 + 0 = 4.
    EXPECT_EQ(residuals->getColNames().value(0), (QStringList{"Class 1 PC 0", "Class 2 PC 0", "Class 1 PC 1",
                                                              "Class 2 PC 1", "Class 1 PC 2", "Class 2 PC 2"}));
    EXPECT_EQ(colSet(residuals, "Y Residuals PC 0"), (std::vector<unsigned>{0, 1}));
    // The set named with 1 holds columns 1, 3 and 5, which are headed Class 2, so the class number
    // in this name counts from 0. The Y Predicted set below counts from 1, where Y 2 stands for
    // the same class.
    EXPECT_EQ(colSet(residuals, "Y Residuals Class 1"), (std::vector<unsigned>{1, 3, 5}));
    // Slice s fills columns 2s and 2s + 1; the last one, s = 2, fills 4 and 5.
    for (arma::uword s = 0; s < 3; ++s)
        EXPECT_TRUE(arma::approx_equal(residuals->getMat()->cols(2 * s, 2 * s + 1), r.yResiduals.slice(s), "absdiff",
                                       0.0));
    NodeMatrixDataRef* predicted = table(results, "Y Predicted");
    // Predictions have no PC 0, so there are four columns and the last, number 3, is the second
    // class at PC 2.
    EXPECT_EQ(predicted->getColNames().value(0).value(3), QStringLiteral("Class 2 PC 2"));
    EXPECT_EQ(colSet(predicted, "Y Predicted Y 2"), (std::vector<unsigned>{1, 3}));
    EXPECT_EQ(colSet(table(results, "Y Predicted Errors"), "Y Predicted Error PC 1"), (std::vector<unsigned>{0, 1}));

    EXPECT_EQ(childTags(plotsOf(&node)),
              (QStringList{"Beta Coefficients", "BiPlot", "Hotelling's T2 / Leverage", "Influence2", "Loading Weights",
                           "Predicted vs. Reference", "Predicted", "Residuals", "Scores",
                           "X Sample Explained Variance & Residuals", "Y Sample Explained Variance & Residuals",
                           "XY Explained Variance & Residuals", "XY Loadings Scatter", "XY Loadings Line"}));
    auto* beta = plotsOf(&node)->GetFirstChildOfClass<NodeModelBetaCoefficientsBase>();
    ASSERT_TRUE(beta);
    EXPECT_EQ(beta->m_yNames, m->classNames());

    // Diagnostics of three class slices against the model's two classes (as
    // from a damaged file): no diagnostics table reads past the names.
    VLT::PLS2::PLS2_LDA_Validation wider = r;
    wider.PredictionDiagnostics.resize(r.PredictionDiagnostics.n_rows, r.PredictionDiagnostics.n_cols, 3);
    wider.YPredicted.resize(r.YPredicted.n_rows, 3, r.YPredicted.n_slices);
    // Set without a rebuild: the checks below go on using the overview and predicted pointers
    // taken earlier, so those nodes have to stay alive.
    node.setPLSDA_Validation(wider, false);
    // Still returns 0: the mismatch leaves tables out or empty and does not count as an error.
    EXPECT_EQ(node.AddResultNodes(), 0);
    EXPECT_TRUE(tableTags(overview).isEmpty());
    EXPECT_FALSE(predicted->getMat() && predicted->getMat()->n_elem);
}

TEST(PLS2DAValidationNode, ClassesPredictedSurviveTheReloadAndCopiesAreTheSame)
{
    // On before the run, so that the residual folder exists and takes part in the comparisons
    // below.
    ResidualSwitch on(true);
    auto m = model();
    Spectra known(split().known.X, split().known.oil);
    auto made = std::make_unique<PLS2DAValidation>(QStringLiteral("New Data Validation"));
    ASSERT_EQ(validate(*made, &known, *m), 0);
    PLS2DAValidation* node = made.release();
    m->PushBackChildNode(node);
    ASSERT_TRUE(residualFolderOf(node));
    const arma::mat classes = node->getPLSDA_Validation()->YPredictedClass;
    ASSERT_FALSE(classes.is_empty());

    const QStringList guids = guidsOf(node);
    const QStringList tree = describe(node);
    // Building again must reuse the existing nodes: new ones would show as changed GUIDs, and
    // extra ones would change the description.
    EXPECT_EQ(node->AddResultNodes(), 0);
    EXPECT_EQ(guidsOf(node), guids);
    EXPECT_EQ(describe(node), tree);

    const matrixtest::SavedProject file = matrixtest::saveProject(*m);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    auto* read = back->GetFirstChildOfClass<NodeModelPLS2DAValidation>();
    ASSERT_TRUE(read);
    // The model is the root of this file. The first model is still in memory, so the link must
    // pick the reopened one.
    EXPECT_EQ(read->linkedModel(), back.get());
    EXPECT_EQ(guidsOf(read), guids);
    EXPECT_EQ(describe(read), tree);
    NodeMatrixDataRef* shown = table(resultsOf(read), "Class Predicted");
    ASSERT_TRUE(shown && shown->getMat());
    EXPECT_TRUE(arma::approx_equal(*shown->getMat(), classes, "absdiff", 0.0));

    std::unique_ptr<NodeBase> modelCopy(back->Clone());
    auto* copied = modelCopy->GetFirstChildOfClass<NodeModelPLS2DAValidation>();
    ASSERT_TRUE(copied);
    // The validation inside the clone must link to the clone, not to the model it was copied from.
    EXPECT_EQ(copied->linkedModel(), modelCopy.get());
    EXPECT_EQ(describe(copied), tree);

    const VLT::PLS2::PLS2_LDA_Validation record = *read->getPLSDA_Validation();
    read->setPLSDA_Validation(record, true);
    // A second rebuild must replace the folders and plots; adding to them would give more than 3
    // and 14.
    read->setPLSDA_Validation(record, true);
    EXPECT_EQ(read->GetChildren().size(), 3);
    EXPECT_EQ(plotsOf(read)->GetChildren().size(), 14);

    // The validation alone, without its model: the tables that need no class
    // names are filled, nothing is bound, no crash.
    const matrixtest::SavedProject alone = matrixtest::saveProject(*read);
    modelCopy.reset();
    // Deletes read as well, so the file had to be saved before this. With all three models gone,
    // nothing is left to link to.
    back.reset();
    m.reset();
    auto orphan = matrixtest::openProject(alone);
    ASSERT_TRUE(orphan);
    auto* lone = qobject_cast<NodeModelPLS2DAValidation*>(orphan.get());
    // The root may be the validation itself or a node that holds it; both are accepted.
    if (!lone)
        lone = orphan->GetFirstChildOfClass<NodeModelPLS2DAValidation>();
    ASSERT_TRUE(lone);
    EXPECT_FALSE(lone->linkedModel());
    NodeMatrixDataRef* scores = table(resultsOf(lone), "X Scores");
    ASSERT_TRUE(scores && scores->getMat());
    EXPECT_GT(scores->getMat()->n_elem, 0u);
}
