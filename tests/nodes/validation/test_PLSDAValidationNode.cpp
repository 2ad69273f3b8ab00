/*
 * Checks the PLS-DA validation node from refused input to repeated save and clone cycles. Most
 * tests start from Validated, which runs a validation on new samples and hands the node to its
 * model, or from a node validated on its own. The kept record is compared with one computed
 * directly by plslda4new, and the result tables must point into that record. The plots join two
 * sources, tables of the parent model and tables of the validation, so links are checked again
 * after rebuild, reload, cloning and loss of the model. The residual switch must be set before the
 * node is built.
 */
#include "PLSDAValidationFixture.h"

#include "../matrix/ProjectRoundTrip.h"
#include "core/NodeFactrory.h"
#include "models/NodeModelPLS.h"
#include "plots/results/ModelResultPlots.h"
#include "plots/results/PredictionBasePlots.h"
#include "plots/results/ValidationResultPlots.h"

using namespace plsdavalidationtest;
using namespace validationtest;
using plsmodeltest::guidsOf;
using plsmodeltest::table;

namespace {

// The record of a direct run on the twelve new samples.
VLT::PLS1::PLS1_LDA_Validation directRecord(const NodeModelPLSDA& model)
{
    // Makes its own samples, so the expected record shares no matrix with the node under test.
    auto data = newSamples();
    VLT::PLS1::PLS1_LDA_Validation v;
    // Uses as many components as the model holds. EXPECT_EQ is needed because GoogleTest's ASSERT
    // macros return without a value, which a function with a result doesn't allow; after a failure
    // v is still returned and compared.
    EXPECT_EQ(VLT::PLS1::plslda4new(*data->getMat(), data->oil(), *model.getPLSDAModel(),
                                    model.getPLSDAModel()->MaxPC, v),
              0);
    return v;
}

// Exposes the build so that a test can run it a second time.
class PLSDAValidation : public NodeModelPLSDAValidation
{
public:
    using NodeModelPLSDAValidation::AddResultNodes;
    using NodeModelPLSDAValidation::NodeModelPLSDAValidation;
};

// A model of maxPC components with a validated child.
struct Validated
{
    // Owns the whole tree, including node below. Resetting or releasing it therefore decides how
    // long node may be used.
    std::unique_ptr<NodeModelPLSDA> model;
    // Not an owner: the model deletes it, so it dangles once the model is gone.
    PLSDAValidation* node = nullptr;
    explicit Validated(int maxPC = 4) : model(daModel(maxPC))
    {
        auto made = std::make_unique<PLSDAValidation>(QStringLiteral("New Data Validation"));
        auto data = newSamples();
        // The node is validated first and attached afterwards. A constructor can't use ASSERT
        // macros, so a failed run is reported here and the test goes on.
        EXPECT_EQ(validate(*made, data.get(), *model), 0);
        node = made.release();
        model->PushBackChildNode(node);
    }
};

} // namespace

// Each row breaks one input and leaves the others usable. The result must be -1 with no message,
// no record and no children, so a caller learns of the refusal from the code alone.
TEST(PLSDAValidationNode, UnusableInputsGiveMinusOneWithoutMessages)
{
    auto model = daModel();
    NodeModelPLS notPLSDA(QStringLiteral("PLS"));
    auto data = newSamples();
    NodeMatrix empty(QStringLiteral("Empty"));
    struct Case
    {
        const char* what;
        NodeMatrix* data;
        QStringList yNames;
        const NodeModelXY* model;
    };
    // The name has to match exactly, capitals included: "oil" is refused where "Oil" is the
    // response. Exactly one name is accepted, so both none and two fail.
    const Case cases[] = {
        {"no matrix", nullptr, {"Oil"}, model.get()},
        {"empty matrix", &empty, {"Oil"}, model.get()},
        {"two names", data.get(), {"Oil", "Index"}, model.get()},
        {"no name", data.get(), {}, model.get()},
        {"unknown name", data.get(), {"oil"}, model.get()},
        {"model of another kind", data.get(), {"Oil"}, &notPLSDA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each row, so an empty record can't be confused with one left by an earlier case.
        NodeModelPLSDAValidation node(QStringLiteral("v"));
        Messages messages(node);
        EXPECT_EQ(validate(node, c.data, *c.model, c.yNames), -1);
        EXPECT_TRUE(messages.list.empty());
        // xScores stands for the whole record here: if it is empty, the run stored no result.
        EXPECT_TRUE(node.getPLSDA_Validation()->xScores.is_empty());
        EXPECT_TRUE(node.GetChildren().isEmpty());
    }
}

TEST(PLSDAValidationNode, ValidationKeepsTheDirectRecordAndReportsThreeMessages)
{
    auto model = daModel();
    // This node is never attached to the model, so the link checked below comes from the run and
    // not from a parent.
    NodeModelPLSDAValidation node(QStringLiteral("New Data Validation"));
    Messages messages(node);
    auto data = newSamples();
    ASSERT_EQ(validate(node, data.get(), *model), 0);

    expectSameRecord(*node.getPLSDA_Validation(), directRecord(*model));
    // One row per component, so the error table grows with the model and not with the number of
    // samples.
    EXPECT_EQ(node.getPLSDA_Validation()->error.n_rows, arma::uword(model->getPLSDAModel()->MaxPC));
    ASSERT_EQ(messages.list.size(), 3u);
    // The order counts, and so does the operation number: the last message carries a different one
    // from the first two.
    const std::pair<const char*, int> expected[] = {{"Start PLS-DA Running for Prediction", 0x21000},
                                                    {"End of PLS-DA Modeling for Prediction", 0x21000},
                                                    {"End of PLS Modeling for Prediction", 0x20c00}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(messages.list[i].text, QString(expected[i].first));
        EXPECT_EQ(messages.list[i].operation, expected[i].second);
        EXPECT_EQ(messages.list[i].state, 0);
    }
    // The link is held as the model's GUID, and linkedModel must lead from it back to the same
    // object.
    EXPECT_EQ(node.get_GUID_Model(), model->GetGUID());
    EXPECT_EQ(node.linkedModel(), model.get());
    EXPECT_EQ(node.getYNames(), QStringList{"Oil"});
    EXPECT_TRUE(arma::approx_equal(*node.MatY().getMat(), data->oil(), "absdiff", 0.0));
    EXPECT_EQ(node.MatY().getColNames(), QVector<QStringList>({{"Oil"}}));
    EXPECT_TRUE(node.GetDescription().contains("New Data Validation"));
}

TEST(PLSDAValidationNode, ModelWithAValidationSetGainsTheChild)
{
    // The table is keyed by the type of the model, not by that of the validation node. The run
    // below depends on this entry to get its child.
    ASSERT_TRUE(NodeFactrory::isRegistered(NodeFactrory::Table::Validation, NodeBase::NT_NodeModelPLSDA));
    auto model = std::make_unique<NodeModelPLSDA>(QStringLiteral("Mayo_PLSDA"));
    // The command is a child of the model and must be there before the run, which takes no command
    // among its arguments.
    model->PushBackChildNode(daCommand().release());
    Spectra cal(0, 39);
    auto data = newSamples();
    VLT_VeltraneDLL_Control_Data control;
    // The new samples are passed as the validation matrix, so one call both calibrates the model
    // and validates it.
    ASSERT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, data.get(), nullptr, {"Oil"}, control), 0);
    // The validation is added after the model's own results, so it is the last child.
    auto* child = qobject_cast<NodeModelPLSDAValidation*>(model->GetChildren().last());
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetName(), QString("New Data Validation"));
    expectSameRecord(*child->getPLSDA_Validation(), directRecord(*model));
}

TEST(PLSDAValidationNode, ReloadAndCloneGiveEqualRecords)
{
    Validated v;
    // A reference into v.node, usable because v keeps model and node alive to the end of this
    // test.
    const VLT::PLS1::PLS1_LDA_Validation& record = *v.node->getPLSDA_Validation();

    const matrixtest::SavedProject saved = matrixtest::saveProject(*v.model);
    QDomDocument doc;
    const QDomElement root = matrixtest::projectXml(saved, doc);
    std::unique_ptr<NodeBase> tree = matrixtest::openProject(saved);
    ASSERT_TRUE(tree);
    auto* back = qobject_cast<NodeModelPLSDAValidation*>(tree->GetChildren().last());
    ASSERT_TRUE(back);
    expectSameRecord(*back->getPLSDA_Validation(), record);
    // yReserved is empty after loading, so code that works on a reopened node can't count on it.
    EXPECT_TRUE(back->getPLSDA_Validation()->yReserved.is_empty());
    // The GUIDs are the same in both trees and the first model still lives, so the address is what
    // shows that the link leads to the reopened one.
    EXPECT_EQ(back->linkedModel(), tree.get());
    EXPECT_EQ(back->GetGUID(), v.node->GetGUID());
    EXPECT_EQ(back->getYNames(), QStringList{"Oil"});

    // The parent's clone takes a validation child that follows the new parent.
    std::unique_ptr<NodeBase> modelCopy(v.model->Clone());
    auto* childCopy = modelCopy->GetFirstChildOfClass<NodeModelPLSDAValidation>();
    ASSERT_TRUE(childCopy);
    expectSameRecord(*childCopy->getPLSDA_Validation(), record);
    EXPECT_EQ(childCopy->linkedModel(), modelCopy.get());
    EXPECT_EQ(childCopy->get_GUID_Model(), modelCopy->GetGUID());
    // Its plots show the copy's tables and record, not the source's.
    auto* copiedScores = plotsOf(childCopy)->GetFirstChildOfClass<NodePredictionBaseScores>();
    ASSERT_TRUE(copiedScores && copiedScores->m_calMatrix);
    // The calibration table must lie below the copied model; a link to the source's table would
    // break when the source is deleted.
    EXPECT_TRUE(copiedScores->m_calMatrix->isAncestor(modelCopy.get()));
    // The ellipse is held by address inside the model's data, so the copy needs the address in its
    // own model. Equal values would not be enough.
    EXPECT_EQ(copiedScores->m_hotellingT2Ellipse,
              &qobject_cast<NodeModelPLSDA*>(modelCopy.get())->getPLSDAModel()->HotellingT2Ellipse);

    // A clone without parent keeps the source's model.
    std::unique_ptr<NodeBase> copy(v.node->Clone());
    auto* clone = qobject_cast<NodeModelPLSDAValidation*>(copy.get());
    ASSERT_TRUE(clone);
    expectSameRecord(*clone->getPLSDA_Validation(), record);
    // With no new parent to follow, the GUID stays that of the source's model.
    EXPECT_EQ(clone->get_GUID_Model(), v.model->GetGUID());

    NodeModelPLSDAValidation target(QStringLiteral("t"));
    // Copies into a node that already exists, and must give the same record and model link as
    // Clone.
    target.CloneFrom(*v.node);
    expectSameRecord(*target.getPLSDA_Validation(), record);
    EXPECT_EQ(target.get_GUID_Model(), v.model->GetGUID());

    // Another class gives nothing to take.
    NodeModelPLSDAValidation other(QStringLiteral("o"));
    // A PLS-DA model is not a validation node, so the call must leave the target's record empty.
    other.CloneFrom(*v.model);
    EXPECT_TRUE(other.getPLSDA_Validation()->xScores.is_empty());
}

TEST(PLSDAValidationNode, WithoutItsModelTheNodeKeepsItsRecordAndTablesAndItsPlotsGetNoInputs)
{
    Validated v;
    // A copy by value, since the reset below destroys v.node together with its record.
    const VLT::PLS1::PLS1_LDA_Validation record = *v.node->getPLSDA_Validation();
    std::unique_ptr<NodeBase> copy(v.node->Clone());
    // Deletes the model and its validation child. From here on v.node must not be used; only the
    // clone is left.
    v.model.reset();
    auto* clone = qobject_cast<NodeModelPLSDAValidation*>(copy.get());
    ASSERT_TRUE(clone);
    // The clone still knows a GUID, but no model answers to it, so the link reads as null.
    EXPECT_FALSE(clone->linkedModel());
    // Rebuilds the tree with no model to ask. The tables need just the record, so they must come
    // back complete.
    clone->setPLSDA_Validation(record, true);
    expectSameRecord(*clone->getPLSDA_Validation(), record);
    EXPECT_EQ(table(resultsOf(clone), "X Scores")->getMat(), &clone->getPLSDA_Validation()->xScores);
    NodeBase* plots = plotsOf(clone);
    ASSERT_TRUE(plots);
    EXPECT_EQ(plots->GetChildren().size(), 14);
    for (NodeBase* child : plots->GetChildren()) {
        auto* plot = qobject_cast<NodeMatrixSubSetPlot*>(child);
        ASSERT_TRUE(plot);
        // The optimal number of components comes from the model, so without one the plots hold -1.
        EXPECT_EQ(plot->m_optimal, -1) << child->GetTag().toStdString();
    }
    auto* scores = qobject_cast<NodePredictionBaseScores*>(
        plots->GetSubNodeByTag(NodeBase::NT_NodePredictionBaseScores, QStringLiteral("Scores"), false));
    ASSERT_TRUE(scores);
    EXPECT_FALSE(scores->m_calMatrix);
    // The validation's own input is empty too, although the "X Scores" table exists: without a
    // model the plot gets neither side.
    EXPECT_FALSE(scores->m_preMatrix);
}

TEST(PLSDAValidationNode, TreeHoldsTheClassificationTablesAndFourteenPlots)
{
    for (bool residuals : {false, true}) {
        SCOPED_TRACE(residuals);
        // Set before Validated is built, because the result folder is filled during that
        // construction.
        ResidualSwitch xResiduals(residuals);
        Validated v(3);
        NodeBase* overview = overviewOf(v.node);
        NodeBase* results = resultsOf(v.node);
        NodeBase* plots = plotsOf(v.node);
        ASSERT_TRUE(overview && results && plots);
        EXPECT_EQ(childTags(v.node), (QStringList{"Overview", results->GetTag(), plots->GetTag()}));
        EXPECT_EQ(results->GetName(), "Validation");
        EXPECT_EQ(tableTags(overview), QStringList{"Prediction Diagnostics"});
        // The order of the tables is part of the check. "X Residuals" belongs between "Sample
        // Leverage" and "X Scores", which is why the list is put together in three steps.
        QStringList expected{"Specificity", "AUC", "Explained X Total Variance", "Explained X Variable Variance",
                             "Explained X Sample Variance", "Explained Y Total Variance",
                             "Explained Y Variable Variance", "Explained Y Sample Variance", "Errors", "Hotelling T2",
                             "Sensitivity", "Sample Leverage"};
        if (residuals)
            expected << "X Residuals";
        expected << "X Scores" << "X DModX" << "X Total Residuals" << "X Variable Residuals" << "X Sample Residuals"
                 << "X Sample Q Residuals" << "Y Residuals" << "Y Total Residuals" << "Y Variable Residuals"
                 << "Y Sample Residuals" << "Y Predicted" << "Y Predicted Errors";
        EXPECT_EQ(childTags(results), expected);

        NodeMatrixDataRef* diagnostics = table(overview, "Prediction Diagnostics");
        ASSERT_TRUE(diagnostics && diagnostics->getMat());
        // Compares addresses: the table shows the matrix in the node's record and holds no copy
        // that could fall behind.
        EXPECT_EQ(diagnostics->getMat(), &v.node->getPLSDA_Validation()->PredictionDiagnostics);
        EXPECT_EQ(diagnostics->getRowNames(), QVector<QStringList>{(QStringList{"PC 1", "PC 2", "PC 3"})});
        EXPECT_EQ(diagnostics->getColNames(),
                  QVector<QStringList>{(QStringList{"R2Y", "Q2Y", "Specificity", "Specificity(Validation)", "AUC",
                                                    "AUC(Validation)", "Errors", "Errors(Validation)",
                                                    "Sensitivity", "Sensitivity(Validation)"})});
        const VLT::PLS1::PLS1_LDA_Validation& r = *v.node->getPLSDA_Validation();
        // Pairs each tag with the record member its table must point to, so two tables with
        // exchanged matrices would be noticed.
        const std::pair<const char*, const arma::mat*> statistics[] = {
            {"Specificity", &r.specificity}, {"AUC", &r.AUC}, {"Errors", &r.error}, {"Sensitivity", &r.sensitivity}};
        for (const auto& [tag, member] : statistics) {
            SCOPED_TRACE(tag);
            NodeMatrixDataRef* t = table(results, tag);
            ASSERT_TRUE(t);
            EXPECT_EQ(t->getMat(), member);
            EXPECT_EQ(t->getRowNames(), QVector<QStringList>{(QStringList{"PC 1", "PC 2", "PC 3"})});
            // These tables have a single column, titled with the tag itself.
            EXPECT_EQ(t->getColNames(), QVector<QStringList>{QStringList{tag}});
        }
        // Residuals include PC 0, so three components give four columns, while the statistics
        // above have three rows.
        EXPECT_EQ(table(results, "X Sample Residuals")->getColNames().value(0),
                  (QStringList{"PC 0", "PC 1", "PC 2", "PC 3"}));
        // The sample tables share the new samples' GUIDs.
        EXPECT_EQ(table(results, "Hotelling T2")->getRowGUIDs(), v.node->Mat_rowGUIDs());
        EXPECT_EQ(table(results, "X Scores")->getRowGUIDs(), v.node->Mat_rowGUIDs());
        EXPECT_EQ(table(results, "Y Predicted")->getMat(), &v.node->YPredicted());
        // One column for each of PC 1 to PC 3; predictions have no PC 0.
        EXPECT_EQ(v.node->YPredicted().n_cols, 3u);
        if (residuals) {
            EXPECT_EQ(tableTags(residualFolderOf(v.node)), (QStringList{"X Residuals [PC 0]", "X Residuals [PC 1]",
                                                                       "X Residuals [PC 2]", "X Residuals [PC 3]"}));
        }

        EXPECT_EQ(childTags(plots),
                  (QStringList{"Beta Coefficients", "BiPlot", "Hotelling's T2 / Leverage", "Influence2",
                               "Loading Weights", "Predicted vs. Reference", "Predicted", "Residuals", "Scores",
                               "X Sample Explained Variance & Residuals", "Y Sample Explained Variance & Residuals",
                               "XY Loadings Scatter", "XY Loadings Line", "XY Explained Variance & Residuals"}));
        // The build gives the model's optimum to all fourteen plots, so they open on the same
        // number of components.
        const int optimal = int(v.model->getPLSDAModel()->optLV(0));
        for (NodeBase* plot : plots->GetChildren())
            EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(plot)->m_optimal, optimal) << plot->GetTag().toStdString();
        EXPECT_TRUE(plots->GetFirstChildOfClass<NodePLSDABetaCoefficients>());
        EXPECT_TRUE(plots->GetFirstChildOfClass<NodePLSDALoadingWeights>());
        EXPECT_TRUE(plots->GetFirstChildOfClass<NodePLSDAXYLoadings>());
        EXPECT_TRUE(plots->GetFirstChildOfClass<NodePLSDAExteriorXYLoadings>());
        // A model built by the batch has every table the plots read.
        auto* influence = plots->GetFirstChildOfClass<NodePredictionBaseInfluence2>();
        ASSERT_TRUE(influence);
        EXPECT_TRUE(influence->m_calT2Matrix && influence->m_calLeverageMatrix && influence->m_calQResidualsMatrix);
        // The two halves have different sources: m_cal inputs are tables of the model, m_pre
        // inputs are tables of this validation.
        EXPECT_EQ(influence->m_preT2Matrix.data(), table(results, "Hotelling T2"));
        auto* xy = plots->GetFirstChildOfClass<NodePredictionBaseXYExplainedResiduals>();
        ASSERT_TRUE(xy);
        EXPECT_TRUE(xy->m_calExplainedXMatrix && xy->m_calYResidualMatrix);
        auto* scores = plots->GetFirstChildOfClass<NodePredictionBaseScores>();
        // Points into the model's data, so the plot depends on the model staying alive.
        EXPECT_EQ(scores->m_hotellingT2Ellipse, &v.model->getPLSDAModel()->HotellingT2Ellipse);
        auto* pvr = plots->GetFirstChildOfClass<NodeValidationPredictedReference>();
        ASSERT_TRUE(pvr);
        EXPECT_EQ(pvr->m_referenceMatrix.data(), &v.node->MatY());
    }
}

TEST(PLSDAValidationNode, MissingModelTablesAreNotMadeAndLeaveTheirInputsEmpty)
{
    Validated v(3);
    NodeBase* modeling = v.model->GetSubNode(NodeBase::NT_NodeFoldResult, false);
    ASSERT_TRUE(modeling);
    // Takes away one table that the influence plot reads from the model, as if the model had been
    // built without it.
    modeling->RemoveChildNode(table(modeling, "Sample Leverage"));
    ASSERT_FALSE(table(modeling, "Sample Leverage"));
    // A missing input is not an error: the build returns 0 and leaves that input empty.
    ASSERT_EQ(v.node->AddResultNodes(), 0);
    // The build may look for model tables but must not create them, or a validation would change
    // the model it belongs to.
    EXPECT_FALSE(table(modeling, "Sample Leverage"));
    auto* influence = plotsOf(v.node)->GetFirstChildOfClass<NodePredictionBaseInfluence2>();
    ASSERT_TRUE(influence);
    EXPECT_FALSE(influence->m_calLeverageMatrix);
    // The other inputs are still set, so one gap doesn't empty the whole plot.
    EXPECT_TRUE(influence->m_calT2Matrix);
}

TEST(PLSDAValidationNode, RebuildSaveReloadAndCloneKeepChildrenOrderGUIDsAndNames)
{
    Validated v(3);
    const QStringList guids = guidsOf(v.node);
    ASSERT_EQ(v.node->AddResultNodes(), 0);
    // A second build on the same record must reuse the nodes; new ones would bring new GUIDs.
    EXPECT_EQ(guidsOf(v.node), guids);
    // The name is changed after the GUIDs were taken, and the comparison after reopening still
    // holds because a name is no part of them.
    table(resultsOf(v.node), "Errors")->SetName(QStringLiteral("My errors"));

    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    // The project now owns the model, and v.model is null from here on. v.node remains usable
    // through the project's tree.
    root->PushBackChildNode(v.model.release());
    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    auto* node =
        reopened->GetFirstChildOfClass<NodeModelPLSDA>()->GetFirstChildOfClass<NodeModelPLSDAValidation>();
    ASSERT_TRUE(node);
    EXPECT_EQ(guidsOf(node), guids);
    EXPECT_EQ(table(resultsOf(node), "Errors")->GetName(), "My errors");
    // After loading, the table must point into the reopened node's record again, so that it
    // follows later changes of the record.
    EXPECT_EQ(table(resultsOf(node), "Errors")->getMat(), &node->getPLSDA_Validation()->error);
    auto* scores = plotsOf(node)->GetFirstChildOfClass<NodePredictionBaseScores>();
    ASSERT_TRUE(scores);
    EXPECT_TRUE(scores->m_calMatrix);
    // The plot's link to its table is restored as well, to the table of the reopened tree.
    EXPECT_EQ(scores->m_preMatrix.data(), table(resultsOf(node), "X Scores"));

    // The copy shows its own record in the same tree.
    std::unique_ptr<NodeBase> copy(node->Clone());
    // Tags are compared here, not GUIDs: the copy must have the same tables and plots in the same
    // order.
    EXPECT_EQ(childTags(resultsOf(copy.get())), childTags(resultsOf(node)));
    EXPECT_EQ(childTags(plotsOf(copy.get())), childTags(plotsOf(node)));
    auto* clone = qobject_cast<NodeModelPLSDAValidation*>(copy.get());
    EXPECT_EQ(table(resultsOf(clone), "Errors")->getMat(), &clone->getPLSDA_Validation()->error);
    // A name given by the user passes through both the file and the clone.
    EXPECT_EQ(table(resultsOf(clone), "Errors")->GetName(), "My errors");
}

TEST(PLSDAValidationNode, MarkInScoresReachesInfluence2Once)
{
    Validated v(3);
    ASSERT_EQ(v.node->AddResultNodes(), 0);  // a second build adds no second link
    NodeBase* plots = plotsOf(v.node);
    auto* scores = plots->GetFirstChildOfClass<NodePredictionBaseScores>();
    auto* influence = plots->GetFirstChildOfClass<NodePredictionBaseInfluence2>();
    ASSERT_TRUE(scores && influence);
    int received = 0;
    // Counts how often the mark arrives at the influence plot. A second link between the plots
    // would raise the count to 2 for a single mark.
    QObject::connect(influence, &NodeMatrixSubSetPlot::markThisSignal, [&](QStringList&, bool) { ++received; });
    // The GUID of the third new sample, a row that the sample tables of both plots have in common.
    QStringList marked{v.node->Mat_rowGUIDs().value(2)};
    // Sent with the receiver's own row-or-column flag, so the mark is of the kind that plot shows
    // at the moment.
    emit scores->markedDataGUIDsChangedSignal(marked, influence->m_bCurrentPlotNodeMatrixRowOrCol);
    EXPECT_EQ(received, 1);
}

TEST(PLSDAValidationNode, RepeatedCloneSaveLoadCycles)
{
    Validated v;
    const VLT::PLS1::PLS1_LDA_Validation record = *v.node->getPLSDA_Validation();
    std::unique_ptr<NodeBase> current(v.model->Clone());
    for (int i = 0; i < 10; ++i) {
        std::unique_ptr<NodeBase> copy(current->Clone());
        // The source is deleted before its copy is saved, so a copy that still leaned on the
        // source's data would fail here.
        current.reset();
        const matrixtest::SavedProject saved = matrixtest::saveProject(*copy);
        // The copy goes before the file is opened, so the next round starts from nothing but what
        // was saved.
        copy.reset();
        current = matrixtest::openProject(saved);
        ASSERT_TRUE(current);
    }
    auto* last = current->GetFirstChildOfClass<NodeModelPLSDAValidation>();
    ASSERT_TRUE(last);
    // Ten rounds of cloning, saving and loading must still give the first record, so a small loss
    // in one round could not build up unseen.
    expectSameRecord(*last->getPLSDA_Validation(), record);
}
