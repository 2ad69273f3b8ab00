/*
 * Runs validations of new samples against a two-response PLS2 model and checks what the node
 * keeps, reports and builds. The local validate helper drives Apply2Matrix, which takes the names
 * and data, fills the node's record and, on success, builds three children: overview, result
 * folder and plots. The tests then compare tables with a direct pls4new run, and put the tree
 * through a second build, a save and reload, clones and replaced records. Tables point into the
 * node's own record, so several checks compare addresses as well as values. The residual switch
 * has to be set before a validation builds its tree.
 */
#include "../matrix/ProjectRoundTrip.h"
#include "PLS2NewSampleFixture.h"
#include "ValidationFixture.h"

#include "core/NodeFactrory.h"
#include "pls2/PLS2NewSamples.h"
#include "plots/results/ValidationResultPlots.h"
#include "validation/NodeModelPLS2Validation.h"

using namespace pls2newtest;
using namespace validationtest;
using pls2test::OilCalibration;
using plsmodeltest::guidsOf;
using plsmodeltest::table;

namespace {

// Makes AddResultNodes callable from a test, so that the build can run again on a node that
// already has its children or whose record was just replaced. The inherited constructors keep
// creation by name.
class PLS2Validation : public NodeModelPLS2Validation
{
public:
    using NodeModelPLS2Validation::AddResultNodes;
    using NodeModelPLS2Validation::NodeModelPLS2Validation;
};

// Takes the model before the names, while Apply2Matrix wants the names second and the model
// fourth. The returned code is passed on unchanged: 0 for success, -1 or -2 for the refusals in
// the case table.
int validate(NodeValidationXY& node, NodeMatrix* data, const NodeModelXY& model, const QStringList& yNames)
{
    // Command and control live just for this call, so a test may look at the node afterwards but
    // not at the command it ran with.
    NodeCommandValidationXY command(QStringLiteral("commandValidationXY"), nullptr);
    VLT_VeltraneDLL_Control_Data control;
    return node.Apply2Matrix(data, yNames, &command, model, control);
}

// The model's responses in the new data's fixed columns: "Sample", the six scores.
int column(const QString& name)
{
    // A name missing from kSensory gives -1, which is no column index, so pass only names from
    // that list.
    return pls2test::kSensory.indexOf(name);
}

} // namespace

TEST(PLS2ValidationNode, Apply2MatrixCases)
{
    auto model = twoResponseModel();
    // A plain XY model with the same two names gets past the checks on names and matrix, so its
    // class is the one thing left to refuse.
    NodeModelXY other(QStringLiteral("XY"));
    other.setYNames(kTwo);
    // Armadillo's cols(0, 3) includes both ends, so narrow holds four variables where the model
    // expects five.
    OilCalibration data, narrow(pls2test::oil().X.cols(0, 3));
    struct Case
    {
        // Printed by SCOPED_TRACE, so a failed check inside the loop tells which row it belongs
        // to.
        const char* what;
        NodeMatrix* data;
        QStringList yNames;
        const NodeModelXY* model;
        int code;
        QStringList messages;
        bool copied; // the new data's parts
    };
    const QString start = QStringLiteral("Start PLS2 Modeling for Prediction");
    // The rows show how far a run gets before it stops. Code -1 comes before the start message, so
    // no text is expected; -2 comes from the run itself, so the start message is there and the end
    // message is not.
    const Case cases[] = {
        {"both responses", &data, kTwo, model.get(), 0, {start, "End of PLS2 Modeling for Prediction"}, true},
        {"no matrix", nullptr, kTwo, model.get(), -1, {}, false},
        {"one name of two", &data, {"green"}, model.get(), -1, {}, false},
        {"three names", &data, {"green", "brown", "syrup"}, model.get(), -1, {}, false},
        {"unknown title", &data, {"green", "bitter"}, model.get(), -1, {}, false},
        {"not a PLS2 model", &data, kTwo, &other, -1, {}, true},
        {"four of five variables", &narrow, kTwo, model.get(), -2, {start}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh node for each row, because names and matrices taken in one case would otherwise
        // still be there when the next one expects them empty. The listener is declared after the
        // node and so goes first.
        auto node = std::make_unique<NodeModelPLS2Validation>(QStringLiteral("V"));
        Messages messages(*node);
        const int code = validate(*node, c.data, *c.model, c.yNames);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(messages.texts(), c.messages);
        // Runs zero times for the rows refused with -1; their empty list was already compared
        // above.
        for (const Message& m : messages.list) {
            EXPECT_EQ(m.state, int(Msg::Information));
            EXPECT_EQ(m.operation, 0x20c00);
        }
        // Both comparisons work in two directions: a failed run must leave no children and no
        // description, and a successful one must have both.
        EXPECT_EQ(node->GetChildren().isEmpty(), code != 0);
        EXPECT_EQ(node->GetDescription().isEmpty(), code != 0);
        // The names are taken once the matrix and their count pass.
        const bool named = c.data && c.yNames.size() == 2;
        // A refused run can still leave names behind: {"green", "bitter"} returns -1 but is kept,
        // since its count is two, whereas {"green"} leaves the list empty.
        EXPECT_EQ(node->getYNames(), named ? c.yNames : QStringList());
        // The titles are looked up before the copy and the model's class after it. So "bitter"
        // stops with Mat_Y still empty, while the plain XY model stops with Mat_Y filled, both
        // with -1.
        EXPECT_EQ(node->Mat_Y().n_elem > 0, c.copied);
    }
    // A model run keeps only a validation that succeeded.
    for (NodeMatrix* validation : {static_cast<NodeMatrix*>(&data), static_cast<NodeMatrix*>(&narrow)}) {
        // Each pass needs its own model, or the child from the good data would still be found
        // after the narrow data.
        auto m = pls2test::modelWith(pls2test::pls2Command(3));
        OilCalibration cal;
        VLT_VeltraneDLL_Control_Data control;
        // The calibration succeeds with 0 even when the validation data are too narrow; the
        // failure shows only in the missing child.
        ASSERT_EQ(m->Apply2Matrix(&cal, nullptr, nullptr, validation, nullptr, kTwo, control), 0);
        auto* child = m->GetFirstChildOfClass<NodeModelPLS2Validation>();
        EXPECT_EQ(bool(child), validation == &data);
        if (child) {
            EXPECT_EQ(child->GetName(), QStringLiteral("New Data Validation"));
        }
    }
    for (NodeBase::NodeType type : {NodeBase::NT_NodeModelPLS2Validation, NodeBase::NT_NodeModelPLS2}) {
        // The validation table is asked with the type of the model and the general table with the
        // type of the validation node. Both routes must end in the same class.
        std::unique_ptr<NodeBase> made(type == NodeBase::NT_NodeModelPLS2 ? NodeFactrory::CreateValidationNode(type)
                                                                          : NodeFactrory::CreateNode(type));
        EXPECT_TRUE(qobject_cast<NodeModelPLS2Validation*>(made.get()));
    }
}

TEST(PLS2ValidationNode, NamesInAnotherOrderThanTheFixedColumnsOrderEveryResponseTable)
{
    // The list of result tables expected below has no X residual entry, so the switch must be off
    // before validate builds the tree.
    ResidualSwitch off(false);
    // The model and the validation take brown before green; the data hold green first.
    const QStringList order{"brown", "green"};
    auto model = twoResponseModel(order);
    OilCalibration data;
    auto made = std::make_unique<PLS2Validation>(QStringLiteral("New Data Validation"));
    ASSERT_EQ(validate(*made, &data, *model, order), 0);
    PLS2Validation* node = made.get();

    // Puts the two columns together by hand in the order brown, green, so the expected values
    // don't depend on the node's own lookup by name.
    const arma::mat reference =
        arma::join_rows(pls2test::oil().Y.col(column("brown")), pls2test::oil().Y.col(column("green")));
    // A tolerance of 0.0 asks for equal values, which is fair here because the columns are copied
    // and not computed.
    EXPECT_TRUE(arma::approx_equal(*node->MatY().getMat(), reference, "absdiff", 0.0));
    EXPECT_EQ(node->MatY().getColNames().value(0), order);
    VLT::PLS2::PLS2_Validation direct;
    // The same input goes straight to the library with three components. Its record is the
    // yardstick for the node's tables, so a swap of the two responses would show as different
    // numbers.
    ASSERT_EQ(VLT::PLS2::pls4new(pls2test::oil().X, reference, *model->getPLSModel(), 3, direct), 0);
    const VLT::PLS2::PLS2_Validation& r = *node->getPLS2_Validation();
    EXPECT_TRUE(arma::approx_equal(r.PredictionDiagnostics, direct.PredictionDiagnostics, "absdiff", 0.0));

    NodeBase* overview = overviewOf(node);
    NodeBase* results = resultsOf(node);
    ASSERT_TRUE(overview && results && plotsOf(node));
    EXPECT_EQ(childTags(node), (QStringList{"Overview", results->GetTag(), plotsOf(node)->GetTag()}));
    EXPECT_EQ(tableTags(overview), (QStringList{"Prediction Diagnostics (0)", "Prediction Diagnostics (1)"}));
    for (int i = 0; i < 2; ++i) {
        // Tags carry the index of the response and names its title: the table tagged "Prediction
        // Diagnostics (0)" is named "Prediction Diagnostics (brown)". Look tables up by tag.
        NodeMatrixDataRef* d = table(overview, QStringLiteral("Prediction Diagnostics (%1)").arg(i));
        ASSERT_TRUE(d && d->getMat());
        EXPECT_EQ(d->GetName(), QStringLiteral("Prediction Diagnostics (%1)").arg(order[i]));
        // Diagnostics start at PC 1, while the residual tables further down start at PC 0 and so
        // have one entry more.
        EXPECT_EQ(d->getRowNames().value(0), (QStringList{"PC 1", "PC 2", "PC 3"}));
        EXPECT_EQ(d->getColNames().value(0),
                  (QStringList{"R2Y", "Q2Y", "RMSEC", "RMSEV", "SEC", "SEV", "PRESS", "RPD", "Bias", "Slope", "Offset",
                               "Correlation"}));
        EXPECT_TRUE(arma::approx_equal(*d->getMat(), direct.PredictionDiagnostics.slice(i), "absdiff", 0.0));
    }
    EXPECT_EQ(tableTags(results),
              (QStringList{"Explained X Total Variance", "Explained X Variable Variance", "Explained X Sample Variance",
                           "Explained Y Total Variance", "Explained Y Variable Variance", "Explained Y Sample Variance",
                           "Hotelling T2", "Sample Leverage", "X Scores", "X DModX", "X Total Residuals",
                           "X Variable Residuals", "X Sample Residuals", "X Sample Q Residuals", "Y Residuals",
                           "Y Total Residuals", "Y Variable Residuals", "Y Sample Residuals", "Y Predicted",
                           "Y Predicted Errors"}));
    EXPECT_EQ(table(results, "Explained Y Variable Variance")->getColNames().value(0), order);
    EXPECT_EQ(table(results, "Y Variable Residuals")->getColNames().value(0), order);
    EXPECT_EQ(table(results, "Y Variable Residuals")->getRowNames().value(0).value(0), QStringLiteral("PC 0"));

    NodeMatrixDataRef* residuals = table(results, "Y Residuals");
    ASSERT_TRUE(residuals && residuals->getMat());
    // Two responses for each of PC 0 to PC 3 give 2 x 4 = 8 columns, with the response changing
    // fastest.
    EXPECT_EQ(residuals->getMat()->n_cols, 8u);
    EXPECT_EQ(residuals->getColNames().value(0).mid(0, 3), (QStringList{"brown PC 0", "green PC 0", "brown PC 1"}));
    EXPECT_EQ(colSet(residuals, "Y Residuals PC 0"), (std::vector<unsigned>{0, 1}));
    // The residual sets count responses from 0, so "Y 1" is the second one, green, in the odd
    // columns 1, 3, 5 and 7.
    EXPECT_EQ(colSet(residuals, "Y Residuals Y 1"), (std::vector<unsigned>{1, 3, 5, 7}));
    for (const char* tag : {"Y Predicted", "Y Predicted Errors"}) {
        SCOPED_TRACE(tag);
        NodeMatrixDataRef* t = table(results, tag);
        ASSERT_TRUE(t && t->getMat());
        const arma::cube& c = std::string(tag) == "Y Predicted" ? r.YPredicted : r.YPredictedError;
        // The cube is laid flat slice by slice: component j and response resp land in column j * 2
        // + resp. For green at PC 3, j is 2 and resp is 1, which gives column 5, the title checked
        // below.
        for (arma::uword j = 0; j < 3; ++j)
            for (arma::uword resp = 0; resp < 2; ++resp)
                EXPECT_TRUE(arma::approx_equal(t->getMat()->col(j * 2 + resp), c.slice(j).col(resp), "absdiff", 0.0));
        EXPECT_EQ(t->getColNames().value(0).value(5), QStringLiteral("green PC 3"));
        EXPECT_FALSE(t->GetNameEditAble());
    }
    NodeMatrixDataRef* errors = table(results, "Y Predicted Errors");
    // There is no PC 0 here, so PC 2 is slice 1 and takes columns 2 and 3.
    EXPECT_EQ(colSet(errors, "Y Predicted Error PC 2"), (std::vector<unsigned>{2, 3}));
    // Unlike the residual sets, these count responses from 1: "Y 2" is green in columns 1, 3 and
    // 5, and "Y 1" below is brown in 0, 2 and 4.
    EXPECT_EQ(colSet(errors, "Y Predicted Error Y 2"), (std::vector<unsigned>{1, 3, 5}));
    EXPECT_EQ(colSet(table(results, "Y Predicted"), "Y Predicted Y 1"), (std::vector<unsigned>{0, 2, 4}));

    EXPECT_EQ(childTags(plotsOf(node)),
              (QStringList{"Beta Coefficients", "BiPlot", "Hotelling's T2 / Leverage", "Influence2", "Loading Weights",
                           "Predicted vs. Reference", "Predicted", "Residuals", "Scores",
                           "X Sample Explained Variance & Residuals", "Y Sample Explained Variance & Residuals",
                           "XY Explained Variance & Residuals", "XY Loadings Scatter", "XY Loadings Line"}));
    auto* pvr = plotsOf(node)->GetFirstChildOfClass<NodeValidationPredictedReference>();
    ASSERT_TRUE(pvr);
    // The plot must refer to the node's own reference table; an equal copy would not pass.
    EXPECT_EQ(pvr->m_referenceMatrix.data(), &node->MatY());
    EXPECT_TRUE(plotsOf(node)->GetSubNodeByTag(NodeBase::NT_NodePredictionBaseBiplot, "BiPlot", false)
                    ->property("IsValidation")
                    .toBool());

    // A record of three responses against two names (as from a damaged
    // file): the tables that run over the responses are left empty.
    VLT::PLS2::PLS2_Validation wider = r;
    // Armadillo's resize keeps the old values and fills the added response with zeros. The change
    // is made on a copy, since r refers to the record inside the node.
    wider.YPredicted.resize(r.YPredicted.n_rows, 3, r.YPredicted.n_slices);
    wider.PredictionDiagnostics.resize(r.PredictionDiagnostics.n_rows, r.PredictionDiagnostics.n_cols, 3);
    wider.explained_Y_VariableVariance.resize(r.explained_Y_VariableVariance.n_rows, 3);
    // With false the record is swapped without a rebuild, so the build can be called by hand and
    // its return value checked: the mismatch is no error, it still gives 0.
    node->setPLS2_Validation(wider, false);
    EXPECT_EQ(node->AddResultNodes(), 0);
    EXPECT_FALSE(table(results, "Y Predicted")->getMat() && table(results, "Y Predicted")->getMat()->n_elem);
    EXPECT_TRUE(pls2test::setsOf<NodeMatrixColSet>(table(results, "Y Predicted")).isEmpty());
    // The two diagnostics tables of the first build must go too. The overview pointer taken
    // earlier is still used, because AddResultNodes fills the existing folder again.
    EXPECT_TRUE(tableTags(overview).isEmpty());
    NodeMatrixDataRef* explained = table(results, "Explained Y Variable Variance");
    EXPECT_FALSE(explained->getMat() && explained->getMat()->n_elem);
}

TEST(PLS2ValidationNode, RebuiltSavedReloadedAndCopiedTreesAreTheSame)
{
    ResidualSwitch on(true);
    auto model = twoResponseModel();
    OilCalibration data;
    auto made = std::make_unique<PLS2Validation>(QStringLiteral("New Data Validation"));
    ASSERT_EQ(validate(*made, &data, *model, kTwo), 0);
    // The model owns its children, so the unique_ptr has to let go before the node is attached;
    // otherwise it would be deleted twice.
    PLS2Validation* node = made.release();
    model->PushBackChildNode(node);
    ASSERT_TRUE(residualFolderOf(node));
    EXPECT_EQ(tableTags(residualFolderOf(node)).size(), 4);

    const QStringList guids = guidsOf(node);
    const QStringList tree = describe(node);
    // A second build on an unchanged record must find its nodes again and not make new ones, which
    // equal GUIDs prove.
    EXPECT_EQ(node->AddResultNodes(), 0);
    EXPECT_EQ(guidsOf(node), guids);
    EXPECT_EQ(describe(node), tree);

    const matrixtest::SavedProject file = matrixtest::saveProject(*model);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    auto* read = back->GetFirstChildOfClass<NodeModelPLS2Validation>();
    ASSERT_TRUE(read);
    // The reloaded node must be linked to the model it was read with, not to the first model,
    // which is still alive here.
    EXPECT_EQ(read->linkedModel(), back.get());
    EXPECT_EQ(read->getYNames(), kTwo);
    EXPECT_EQ(guidsOf(read), guids);
    EXPECT_EQ(describe(read), tree);

    std::unique_ptr<NodeBase> modelCopy(back->Clone());
    auto* copied = modelCopy->GetFirstChildOfClass<NodeModelPLS2Validation>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->linkedModel(), modelCopy.get());
    EXPECT_EQ(describe(copied), tree);
    // This clone has no parent model, yet its tree must read the same as that of the attached
    // node.
    std::unique_ptr<NodeBase> loose(read->Clone());
    ASSERT_TRUE(qobject_cast<NodeModelPLS2Validation*>(loose.get()));
    EXPECT_EQ(describe(loose.get()), tree);

    // Replacing the record with rebuild twice leaves one of each folder.
    const VLT::PLS2::PLS2_Validation record = *read->getPLS2_Validation();
    read->setPLS2_Validation(record, true);
    read->setPLS2_Validation(record, true);
    // Overview, result folder and plots: a rebuild that added without removing would give more
    // than three after two rounds.
    EXPECT_EQ(read->GetChildren().size(), 3);
    EXPECT_EQ(plotsOf(read)->GetChildren().size(), 14);
    EXPECT_EQ(tableTags(overviewOf(read)).size(), 2);
}

// A record replaced with rebuild, as the slope/bias validation hands it
// over: the overview and the plots are new, the result folder and its tables
// stay (their GUIDs, and the name a user gave one) and show the new record;
// the children keep their order.
TEST(PLS2ValidationNode, RebuildKeepsTheResultFolderAndItsTables)
{
    ResidualSwitch on(true);
    auto model = twoResponseModel();
    OilCalibration data;
    auto* node = new PLS2Validation(QStringLiteral("New Data Validation"));
    // Here the node is attached before it is validated, so the build runs with the model as its
    // parent.
    model->PushBackChildNode(node);
    ASSERT_EQ(validate(*node, &data, *model, kTwo), 0);
    NodeBase* results = resultsOf(node);
    ASSERT_TRUE(results);
    const QStringList resultGuids = guidsOf(results);
    const QStringList order = childTags(node);
    // GUIDs are kept as strings because the rebuild replaces these two nodes, and pointers to them
    // could not be used afterwards.
    const QString overview = overviewOf(node)->GetGUID(), plots = plotsOf(node)->GetGUID();
    NodeMatrixDataRef* scores = table(results, "X Scores");
    ASSERT_TRUE(scores);
    scores->SetName(QStringLiteral("My scores"));

    VLT::PLS2::PLS2_Validation record = *node->getPLS2_Validation();
    // Doubling the scores makes the new record differ from the old one, so a table still showing
    // old values would fail.
    record.xScores *= 2.0;
    node->setPLS2_Validation(record, true);
    EXPECT_EQ(resultsOf(node), results);
    EXPECT_EQ(guidsOf(results), resultGuids);
    EXPECT_EQ(scores->GetName(), QStringLiteral("My scores"));
    // The table points at the matrix inside the node's record. The pointer check finds a stale
    // link and the next line stale values.
    EXPECT_EQ(scores->getMat(), &node->getPLS2_Validation()->xScores);
    EXPECT_TRUE(arma::approx_equal(*scores->getMat(), record.xScores, "absdiff", 0.0));
    EXPECT_EQ(childTags(node), order);
    EXPECT_NE(overviewOf(node)->GetGUID(), overview);
    EXPECT_NE(plotsOf(node)->GetGUID(), plots);
    EXPECT_EQ(plotsOf(node)->GetChildren().size(), 14);
    EXPECT_EQ(tableTags(overviewOf(node)).size(), 2);
}
