/*
 * Applies a fitted PLS model to ten samples it was not fitted on, then checks the resulting
 * record, the tree of tables and plots built from it, and what a rebuild, a save and a clone keep.
 * All tests but the first start from validated(), which fits the model, validates it and hands the
 * node over to the model as a child. Many tables are compared by address and not only by value,
 * because they show matrices that live inside the node and must follow that node, not the one it
 * was copied from. ResidualSwitch decides whether the residual matrices per component join the
 * tree, so it has to be set before the node is built.
 */
#include "ValidationFixture.h"

#include "../matrix/ProjectRoundTrip.h"
#include "plots/results/PredictionBasePlots.h"
#include "plots/results/ValidationResultPlots.h"
#include "validation/NodeModelPLSValidation.h"

#include <QRegularExpression>

using namespace validationtest;
using plsmodeltest::guidsOf;
using plsmodeltest::modelWith;
using plsmodeltest::plsCommand;
using plsmodeltest::table;

namespace {

// Exposes the build so that a test can run it a second time.
class PLSValidation : public NodeModelPLSValidation
{
public:
    using NodeModelPLSValidation::NodeModelPLSValidation;
    using NodeModelPLSValidation::AddResultNodes;
};

// A PLS model of samples 1..50 on the first columns variables.
std::unique_ptr<NodeModelPLS> model50(int maxPC = 5, arma::uword columns = 401)
{
    auto model = modelWith(plsCommand(maxPC));
    // The range is zero-based and includes both ends, so 0..49 are samples 1..50 and samples
    // 51..60 stay unknown to the model. The matrix dies when this function returns; the model has
    // to work without it from then on.
    auto cal = samples(0, 49, columns);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be used
    // in a function that returns something. A failed fit is therefore reported here, but the test
    // goes on with the model as it is.
    EXPECT_EQ(plsmodeltest::run(*model, cal.get()), 0);
    return model;
}

// Returns the code of Apply2Matrix unchanged: 0 for success, -1 when the input is refused before
// the run starts, -2 when the run starts and then fails. The model is passed as an argument, so
// the node needs no parent yet.
int validate(NodeValidationXY& node, NodeMatrix* data, const NodeModelXY& model,
             const QStringList& yNames = {"Octane"})
{
    NodeCommandValidationXY command(QStringLiteral("commandValidationXY"), nullptr);
    VLT_VeltraneDLL_Control_Data control;
    return node.Apply2Matrix(data, yNames, &command, model, control);
}

// A model with a validated child on samples 51..60.
struct Validated
{
    // Owns the node as well, once validated() has pushed it into the tree. The plain pointer below
    // is valid only as long as this model, or the project it is moved into, is alive.
    std::unique_ptr<NodeModelPLS> model;
    PLSValidation* node = nullptr;
};

Validated validated(int maxPC = 5)
{
    Validated v;
    v.model = model50(maxPC);
    auto node = std::make_unique<PLSValidation>(QStringLiteral("New Data Validation"));
    auto data = samples(50, 59);
    // Runs while the node is still outside the tree, and the new samples are gone when the
    // function returns. Whatever the tests read later must therefore be held by the node itself.
    EXPECT_EQ(validate(*node, data.get(), *v.model), 0);
    // Ownership goes to the model's tree. If the unique_ptr kept it too, the node would be deleted
    // twice.
    v.node = node.release();
    v.model->PushBackChildNode(v.node);
    return v;
}

// Counts the table references in the whole subtree, the start node included, so that a table in an
// unexpected place changes the total even if the lists of tags per folder are right.
int countTables(NodeBase* node)
{
    int n = node->GetNodeType() == NodeBase::NT_NodeMatrixDataRef ? 1 : 0;
    for (NodeBase* child : node->GetChildren())
        n += countTables(child);
    return n;
}

} // namespace

// Tells the two kinds of failure apart. Wrong names or a model of another class give -1 and no
// message at all; data that do not fit the model give -2 after the start message, and the end
// message stays away.
TEST(PLSValidationNode, Apply2MatrixCases)
{
    // The model knows 40 variables; the new samples carry the response second.
    std::unique_ptr<NodeModelPLS> model = model50(3, 40);
    // The signature accepts any NodeModelXY, so the compiler lets this one through and only a
    // check at run time can refuse it.
    NodeModelXY notPLS(QStringLiteral("XY"));
    struct Case
    {
        const char* what;
        QStringList yNames;
        const NodeModelXY* model;
        arma::uword columns;
        int code;
        QStringList messages;
    };
    const QStringList both = {"Start PLS Running.", "End of PLS Modeling for Prediction"};
    const Case cases[] = {
        {"one known name", {"y2"}, model.get(), 40, 0, both},
        {"two names", {"y1", "y2"}, model.get(), 40, -1, {}},
        {"unknown name", {"y3"}, model.get(), 40, -1, {}},
        {"no name", {}, model.get(), 40, -1, {}},
        {"not a PLS model", {"y2"}, &notPLS, 40, -1, {}},
        {"39 of 40 variables", {"y2"}, model.get(), 39, -2, {"Start PLS Running."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = samples(50, 59, c.columns);
        const arma::vec octane = gasoline().y.col(0).rows(50, 59);
        // The first response is the octane value plus 1. A node that took the first column instead
        // of the one named y2 would be off by 1 in each row and fail the exact comparison below.
        data->setResponses(arma::join_rows(octane + 1.0, octane), {"y1", "y2"});
        PLSValidation node(QStringLiteral("V"));
        // Has to exist before validate() is called, or the messages sent during the run would be
        // missed.
        Messages messages(node);
        EXPECT_EQ(validate(node, data.get(), *c.model, c.yNames), c.code);
        EXPECT_EQ(messages.texts(), c.messages);
        for (const Message& m : messages.list) {
            EXPECT_EQ(m.state, int(Msg::Information));
            EXPECT_EQ(m.operation, 0x20c00);
        }
        // A refused or failed run leaves neither a result tree nor a description. The checks below
        // need a finished run, so these cases end here.
        if (c.code != 0) {
            EXPECT_FALSE(resultsOf(&node));
            EXPECT_TRUE(node.GetDescription().isEmpty());
            continue;
        }
        EXPECT_EQ(node.getYNames(), QStringList{"y2"});
        EXPECT_EQ(node.get_GUID_Model(), model->GetGUID());
        const NodeMatrix& y = node.MatY();
        EXPECT_TRUE(arma::approx_equal(*y.getMat(), arma::mat(octane), "absdiff", 0.0));
        EXPECT_EQ(y.getColNames(), QVector<QStringList>{QStringList{"y2"}});
        EXPECT_EQ(y.getRowNames(), data->getRowNames());
        EXPECT_EQ(node.Mat_rowGUIDs(), data->getRowGUIDs());
        // Mat_Y keeps both responses of the new data (10 x 2), while MatY was cut down to the one
        // that is validated (10 x 1).
        EXPECT_TRUE(arma::approx_equal(node.Mat_Y(), *data->getY(), "absdiff", 0.0));
    }
}

TEST(PLSValidationNode, PredictionsAndRMSEVMatchR)
{
    Validated v = validated(5);
    const arma::mat predicted = reference("pls_predicted_51_60.txt");  // 10 x 5
    const arma::vec rmsev = reference("pls_rmsev_51_60.txt");
    NodeMatrixDataRef* y = table(resultsOf(v.node), "Y Predicted");
    // ASSERT, since the lines below dereference both pointers and would crash the test program on
    // null.
    ASSERT_TRUE(y && y->getMat());
    ASSERT_EQ(y->getMat()->n_cols, 5u);
    EXPECT_TRUE(arma::approx_equal(*y->getMat(), predicted, "reldiff", 1e-7));
    const arma::mat& d = v.node->getPLS_Validation()->PredictionDiagnostics;
    ASSERT_EQ(d.n_cols, 12u);
    // The column numbers follow the titles checked in TreeHoldsTheTablesAndPlots: 3 is RMSEV and 6
    // is PRESS, with one row per component.
    EXPECT_TRUE(arma::approx_equal(arma::vec(d.col(3)), rmsev, "reldiff", 1e-7));
    // PRESS is the sum of the squared errors and RMSEV the root of their mean, so PRESS = n *
    // RMSEV^2 with n = 10 samples. An RMSEV of 0.2 would give 10 * 0.04 = 0.4.
    EXPECT_TRUE(arma::approx_equal(arma::vec(d.col(6)), 10.0 * arma::square(rmsev), "reldiff", 1e-7));
    // The factory makes the node for its own type and for the PLS model's.
    for (NodeBase::NodeType type : {NodeBase::NT_NodeModelPLSValidation, NodeBase::NT_NodeModelPLS}) {
        // The model's type goes through CreateValidationNode, which turns it into the matching
        // validation node; the node's own type goes through CreateNode. A null result fails too,
        // since qobject_cast of null is null.
        std::unique_ptr<NodeBase> made(type == NodeBase::NT_NodeModelPLS ? NodeFactrory::CreateValidationNode(type)
                                                                         : NodeFactrory::CreateNode(type));
        EXPECT_TRUE(qobject_cast<NodeModelPLSValidation*>(made.get()));
    }
}

TEST(PLSValidationNode, TreeHoldsTheTablesAndPlots)
{
    for (bool residuals : {false, true}) {
        SCOPED_TRACE(residuals);
        // Set before validated(), because the tree is built during the validation and the switch
        // is consulted then.
        ResidualSwitch xResiduals(residuals);
        Validated v = validated(3);
        NodeBase* overview = overviewOf(v.node);
        NodeBase* results = resultsOf(v.node);
        ASSERT_TRUE(overview && results && plotsOf(v.node));
        // The last two tags are read from the nodes themselves, so this line checks the order of
        // the children and that there is no fourth one.
        EXPECT_EQ(childTags(v.node), (QStringList{"Overview", results->GetTag(), plotsOf(v.node)->GetTag()}));
        EXPECT_EQ(results->GetName(), "Validation");
        EXPECT_EQ(tableTags(overview), QStringList{"Prediction Diagnostics"});
        EXPECT_EQ(tableTags(results),
                  (QStringList{"Explained X Total Variance", "Explained X Variable Variance",
                               "Explained X Sample Variance", "Explained Y Total Variance",
                               "Explained Y Variable Variance", "Explained Y Sample Variance", "Hotelling T2",
                               "Sample Leverage", "X Scores", "X DModX", "X Total Residuals", "X Variable Residuals",
                               "X Sample Residuals", "X Sample Q Residuals", "Y Residuals", "Y Total Residuals",
                               "Y Variable Residuals", "Y Sample Residuals", "Y Predicted", "Y Predicted Errors"}));

        NodeMatrixDataRef* diagnostics = table(overview, "Prediction Diagnostics");
        EXPECT_EQ(diagnostics->getRowNames(), QVector<QStringList>{(QStringList{"PC 1", "PC 2", "PC 3"})});
        EXPECT_EQ(diagnostics->getColNames(),
                  QVector<QStringList>{(QStringList{"R2Y", "Q2Y", "RMSEC", "RMSEV", "SEC", "SEV", "PRESS", "RPD",
                                                    "Bias", "Slope", "Offset", "Correlation"})});
        EXPECT_EQ(table(results, "X Scores")->getColNames().value(0).value(0), "PC 1");
        // Residuals start at PC 0, the state before any component is taken out, so three
        // components give four columns. Scores exist only from PC 1 on.
        EXPECT_EQ(table(results, "X Sample Residuals")->getColNames().value(0),
                  (QStringList{"PC 0", "PC 1", "PC 2", "PC 3"}));
        EXPECT_EQ(table(results, "Explained Y Variable Variance")->getColNames().value(0), QStringList{"Octane"});
        EXPECT_EQ(table(results, "X Scores")->getRowGUIDs(), v.node->Mat_rowGUIDs());
        EXPECT_EQ(table(results, "X Variable Residuals")->getColGUIDs(), v.node->Mat_colGUIDs());
        // Compares addresses: the table shows the node's own matrix and holds no copy.
        EXPECT_EQ(table(results, "Y Predicted")->getMat(), &v.node->YPredicted());

        NodeBase* folder = residualFolderOf(v.node);
        // One table in the overview and 20 in the results make 21. The switch adds one residual
        // matrix for each of PC 0 to PC 3, which makes 25.
        EXPECT_EQ(countTables(v.node), residuals ? 25 : 21);
        if (residuals) {
            ASSERT_TRUE(folder);
            EXPECT_EQ(tableTags(folder), (QStringList{"X Residuals [PC 0]", "X Residuals [PC 1]",
                                                      "X Residuals [PC 2]", "X Residuals [PC 3]"}));
            EXPECT_EQ(table(folder, "X Residuals [PC 2]")->getMat(), &v.node->getPLS_Validation()->xResiduals(2));
        } else {
            EXPECT_FALSE(folder);
        }
        EXPECT_EQ(childTags(plotsOf(v.node)),
                  (QStringList{"Beta Coefficients", "BiPlot", "Hotelling's T2 / Leverage", "Influence2",
                               "Loading Weights", "Predicted vs. Reference", "Predicted", "Residuals", "Scores",
                               "X Sample Explained Variance & Residuals", "Y Sample Explained Variance & Residuals",
                               "XY Explained Variance & Residuals", "XY Loadings Scatter", "XY Loadings Line"}));
        // The model has a single response, so index 0 is the only entry that applies. Each plot
        // must have taken over the model's optimal number of components, not one worked out from
        // the new samples.
        const int optimal = int(v.model->getPLSModel()->optLV(0));
        for (NodeBase* plot : plotsOf(v.node)->GetChildren())
            EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(plot)->m_optimal, optimal) << plot->GetTag().toStdString();
        auto* pvr = qobject_cast<NodeValidationPredictedReference*>(
            plotsOf(v.node)->GetSubNodeByTag(NodeBase::NT_NodeValidationPredictedReference,
                                             QStringLiteral("Predicted vs. Reference"), false));
        ASSERT_TRUE(pvr);
        EXPECT_EQ(pvr->m_referenceMatrix.data(), &v.node->MatY());
        // The plot points to the table node in the tree, whereas its reference above is the matrix
        // held by the validation node. Both are compared by identity, so an equal copy would fail.
        EXPECT_EQ(pvr->m_predictedMatrix.data(), table(results, "Y Predicted"));
        auto* biplot = qobject_cast<NodePredictionBaseBiplot*>(
            plotsOf(v.node)->GetSubNodeByTag(NodeBase::NT_NodePredictionBaseBiplot, QStringLiteral("BiPlot"), false));
        // Tag and name differ in one capital letter. Lookups use the tag, so the two must not be
        // swapped.
        EXPECT_EQ(biplot->GetName(), "Biplot");
        EXPECT_TRUE(biplot->property("IsValidation").toBool());
    }
}

TEST(PLSValidationNode, RebuildSaveAndReopenKeepChildrenOrderAndGUIDs)
{
    Validated v = validated(3);
    const QStringList guids = guidsOf(v.node);
    // A second build has to reuse the children that are already there. Nodes made anew would carry
    // new GUIDs and the lists would differ.
    ASSERT_EQ(v.node->AddResultNodes(), 0);
    EXPECT_EQ(guidsOf(v.node), guids);

    // A user's name of a table survives the reload.
    table(resultsOf(v.node), "X Scores")->SetName(QStringLiteral("My scores"));
    // This and the values below are copies, because root.reset() destroys the node and a reference
    // into it would dangle.
    const arma::mat predicted = v.node->YPredicted();
    const QString matYGuid = v.node->MatY().GetGUID();
    const QStringList sampleGUIDs = v.node->Mat_rowGUIDs();
    const QString modelGuid = v.node->get_GUID_Model();
    const VLT::PLS1::PLS1_Validation saved = *v.node->getPLS_Validation();
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->PushBackChildNode(v.model.release());
    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    // With the original tree deleted, the reopened one can get its data only from the saved
    // project and not from objects still in memory.
    root.reset();
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    auto* node = reopened->GetFirstChildOfClass<NodeModelPLS>()->GetFirstChildOfClass<NodeModelPLSValidation>();
    ASSERT_TRUE(node);
    EXPECT_EQ(guidsOf(node), guids);
    // The link to the model has to be restored on loading; here it leads to the parent in the new
    // tree.
    EXPECT_EQ(node->linkedModel(), node->GetParent());
    EXPECT_EQ(node->getYNames(), QStringList{"Octane"});
    const VLT::PLS1::PLS1_Validation& r = *node->getPLS_Validation();
    EXPECT_EQ(r.nPC, saved.nPC);
    // A tolerance of 0 asks for identical numbers: saving must not round them.
    EXPECT_TRUE(arma::approx_equal(r.PredictionDiagnostics, saved.PredictionDiagnostics, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.YPredictedError, saved.YPredictedError, "absdiff", 0.0));
    NodeMatrixDataRef* y = table(resultsOf(node), "Y Predicted");
    ASSERT_TRUE(y->getMat());
    EXPECT_TRUE(arma::approx_equal(*y->getMat(), predicted, "absdiff", 0.0));
    EXPECT_EQ(table(resultsOf(node), "X Scores")->GetName(), "My scores");
    EXPECT_EQ(node->MatY().GetGUID(), matYGuid);
    EXPECT_EQ(node->MatY().getColNames(), QVector<QStringList>{QStringList{"Octane"}});
    EXPECT_EQ(node->MatY().getRowNames().value(0).size(), 10);
    EXPECT_EQ(node->Mat_rowGUIDs(), sampleGUIDs);
    EXPECT_EQ(node->get_GUID_Model(), modelGuid);
    EXPECT_EQ(node->Mat_X().n_cols, 401u);
    auto* pvr = qobject_cast<NodeValidationPredictedReference*>(plotsOf(node)->GetSubNodeByTag(
        NodeBase::NT_NodeValidationPredictedReference, QStringLiteral("Predicted vs. Reference"), false));
    // The plot's pointer to the reference matrix has to be found again after loading, which is why
    // it is tested for null before its rows are counted.
    ASSERT_TRUE(pvr && pvr->m_referenceMatrix);
    EXPECT_EQ(pvr->m_referenceMatrix->getMat()->n_rows, 10u);
}

TEST(PLSValidationNode, CloneShowsItsOwnRecordAndAnUnlinkedNodeBuildsItsTables)
{
    Validated v = validated(3);
    std::unique_ptr<NodeBase> copy(v.node->Clone());
    auto* clone = qobject_cast<NodeModelPLSValidation*>(copy.get());
    ASSERT_TRUE(clone);
    // The clone's tables must point into the clone's record. Tables still showing the source's
    // matrices would have equal values now and dangle once the source is deleted.
    EXPECT_EQ(table(resultsOf(clone), "X Scores")->getMat(), &clone->getPLS_Validation()->xScores);
    EXPECT_EQ(table(resultsOf(clone), "Y Predicted")->getMat(), &clone->YPredicted());
    EXPECT_TRUE(arma::approx_equal(clone->YPredicted(), v.node->YPredicted(), "absdiff", 0.0));
    EXPECT_EQ(childTags(plotsOf(clone)), childTags(plotsOf(v.node)));

    // Copied into a node under the model, the record is the other's and the model its parent's.
    auto* other = new NodeModelPLSValidation(QStringLiteral("Other"));
    // Pushed before CloneFrom, so that the node has a parent from which the model can be taken.
    // The model owns it from here on, which is why it is never deleted in the test.
    v.model->PushBackChildNode(other);
    other->CloneFrom(*v.node);
    EXPECT_EQ(other->linkedModel(), v.model.get());
    EXPECT_EQ(table(resultsOf(other), "X Scores")->getMat(), &other->getPLS_Validation()->xScores);

    // No model to link to: the tables are built, the plots get no inputs.
    NodeModelPLSValidation loose(QStringLiteral("Loose"));
    // With true the setter builds the tree from the record at once; with false, as in the next
    // test, it only replaces the record.
    loose.setPLS_Validation(*v.node->getPLS_Validation(), true);
    EXPECT_EQ(table(resultsOf(&loose), "X Scores")->getMat(), &loose.getPLS_Validation()->xScores);
    auto* scores = qobject_cast<NodePredictionBaseScores*>(
        plotsOf(&loose)->GetSubNodeByTag(NodeBase::NT_NodePredictionBaseScores, QStringLiteral("Scores"), false));
    ASSERT_TRUE(scores);
    // The optimal number of components comes from the model, so without one it stays at -1 and
    // both matrices of the plot stay null.
    EXPECT_EQ(scores->m_optimal, -1);
    EXPECT_FALSE(scores->m_calMatrix);
    EXPECT_FALSE(scores->m_preMatrix);
}

// The residual tables point into the record's field. When a new record holds fewer matrices,
// tables for the missing ones would show freed memory, so the setter has to remove them even when
// it is told not to rebuild.
TEST(PLSValidationNode, SetterWithoutRebuildLetsGoOfResidualsTheRecordNoLongerHolds)
{
    ResidualSwitch on(true);
    Validated v = validated(3);
    VLT::PLS1::PLS1_Validation fewer = *v.node->getPLS_Validation();
    // Two matrices replace the four of a three-component model, so the tables for PC 2 and PC 3
    // have to go.
    fewer.xResiduals = arma::field<arma::mat>(2);
    fewer.xResiduals(0) = arma::ones(10, 401);
    fewer.xResiduals(1) = arma::zeros(10, 401);
    v.node->setPLS_Validation(fewer, false);
    NodeBase* folder = residualFolderOf(v.node);
    ASSERT_TRUE(folder);
    EXPECT_EQ(tableTags(folder), (QStringList{"X Residuals [PC 0]", "X Residuals [PC 1]"}));
    EXPECT_EQ(table(folder, "X Residuals [PC 1]")->getMat(), &v.node->getPLS_Validation()->xResiduals(1));

    // With no residuals left, the folder itself must disappear and not stay behind empty.
    fewer.xResiduals.reset();
    v.node->setPLS_Validation(fewer, false);
    EXPECT_FALSE(residualFolderOf(v.node));
}

TEST(PLSValidationNode, MarkInScoresReachesInfluence2Once)
{
    Validated v = validated(3);
    ASSERT_EQ(v.node->AddResultNodes(), 0);  // a second build adds no second link
    NodeBase* plots = plotsOf(v.node);
    auto* scores = qobject_cast<NodeMatrixSubSetPlot*>(
        plots->GetSubNodeByTag(NodeBase::NT_NodePredictionBaseScores, QStringLiteral("Scores"), false));
    auto* influence = qobject_cast<NodeMatrixSubSetPlot*>(
        plots->GetSubNodeByTag(NodeBase::NT_NodePredictionBaseInfluence2, QStringLiteral("Influence2"), false));
    ASSERT_TRUE(scores && influence);
    int received = 0;
    QObject::connect(influence, &NodeMatrixSubSetPlot::markThisSignal, [&](QStringList&, bool) { ++received; });
    // A named list, because the slot's parameter is a non-const reference and cannot bind to a
    // temporary.
    QStringList marked{v.node->Mat_rowGUIDs().value(2)};
    // The receiver's own row-or-column flag is sent along, so that the mark concerns the direction
    // which that plot is showing.
    emit scores->markedDataGUIDsChangedSignal(marked, influence->m_bCurrentPlotNodeMatrixRowOrCol);
    // No link would give 0, and a link added again by the second build would give 2.
    EXPECT_EQ(received, 1);
}
