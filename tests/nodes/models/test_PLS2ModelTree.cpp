/*
 * Checks the node tree that a PLS2 model builds from its record: tables, labels, row and column
 * sets, and plots. The tests build a model, then run it again, save, clone or replace its record,
 * and compare the tree with the record. Where a cube is flattened into one table, the component is
 * the outer index and the response the inner one, and the expected positions follow from that.
 * Nodes are looked up by tag, because the displayed name may carry a response name that changes
 * between runs. A ResidualSwitch, where used, is created before the build it has to affect.
 */
#include "PLS2ModelFixture.h"
#include "PLSRecordCompare.h"

#include "../matrix/ProjectRoundTrip.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/results/ModelResultPlots.h"

#include <QSet>

using namespace pls2test;

namespace {

// Numbers run from first to first + count - 1, so pcs(1, 4) gives "PC 1" to "PC 4"; a count of 0
// gives an empty list.
QStringList pcs(int first, int count, const QString& pattern = QStringLiteral("PC %1"))
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << pattern.arg(first + i);
    return out;
}

} // namespace

TEST(PLS2ModelTree, TablesNamesLabelsAndSets)
{
    ResidualSwitch off(false);
    auto model = builtModel(4);
    const VLT::PLS2::PLS2_Model& r = *model->getPLSModel();
    // One slice per response. The slices are indexed up to 5 below, so a wrong count has to stop
    // the test here.
    ASSERT_EQ(r.PredictionDiagnostics.n_slices, 6u);
    const arma::uword A = r.xScores.n_cols;
    ASSERT_EQ(A, 4u);
    NodeBase* over = overview(model.get());
    NodeBase* modeling = folder(model.get(), NodeBase::NT_NodeFoldResult);
    ASSERT_TRUE(over && modeling);
    EXPECT_EQ(over->GetName(), QStringLiteral("Overview"));
    EXPECT_EQ(modeling->GetName(), QStringLiteral("Modeling"));

    const QStringList diagnostics{"R2Y", "Q2Y", "RMSEC", "RMSECV", "SEC", "SECV",
                                  "PRESS", "RPD", "Bias", "Slope", "Offset", "Correlation"};
    ASSERT_EQ(over->GetChildren().size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The tag carries the position of the response and the name its text, so the lookup does
        // not depend on what the response is called.
        NodeMatrixDataRef* t = table(over, QStringLiteral("Prediction Diagnostics (%1)").arg(i));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->GetName(), QStringLiteral("Prediction Diagnostics (%1)").arg(kSensory[i]));
        EXPECT_EQ(t->getRowNames().value(0), pcs(1, 4));
        EXPECT_EQ(t->getColNames().value(0), diagnostics);
        // The table must point at the slice inside the record, hence the comparison of addresses.
        EXPECT_EQ(t->getMat(), &r.PredictionDiagnostics.slice(arma::uword(i)));
    }

    struct Labels
    {
        const char* tag;
        QStringList rows; // empty: not checked (samples)
        QStringList cols;
        QString rowTitle;
    };
    const std::vector<Labels> labelled = {
        {"Hotelling T2 Limits", {"0.1%", "0.5%", "1%", "5%", "10%", "25%"}, pcs(1, 4), "1-a%"},
        {"Y Means", {"Y Means"}, kSensory, "Y Means"},
        {"Y Loadings", pcs(1, 4), kSensory, "PCs"},
        {"Q2Y", pcs(1, 4), {"Q2Y"}, "PCs"},
        {"X Scores", {}, pcs(1, 4), "Sample"},
    };
    for (const Labels& l : labelled) {
        SCOPED_TRACE(l.tag);
        NodeMatrixDataRef* t = table(modeling, QString::fromLatin1(l.tag));
        ASSERT_TRUE(t);
        ASSERT_TRUE(t->getMat());
        EXPECT_GT(t->getMat()->n_elem, 0u);
        // For the samples the row title is skipped together with the row names; the column names
        // are checked in each case.
        if (!l.rows.isEmpty()) {
            EXPECT_EQ(t->getRowNames().value(0), l.rows);
            EXPECT_EQ(t->getRowNamesTitles().value(0), l.rowTitle);
        }
        EXPECT_EQ(t->getColNames().value(0), l.cols);
    }

    // Coefficients: components outer, responses inner; the intercept last with a GUID of its own.
    NodeMatrixDataRef* beta = table(modeling, QStringLiteral("Beta Coefficients"));
    ASSERT_TRUE(beta && beta->getMat());
    const arma::mat& b = *beta->getMat();
    // Four components times six responses give 24 rows; the extra column holds the intercept.
    ASSERT_EQ(b.n_rows, 6 * A);
    ASSERT_EQ(b.n_cols, oil().X.n_cols + 1);
    // Row k * 6 + j belongs to component k + 1 and response j. For k = 2 and j = 1 that is row 13,
    // which must equal row 1 of slice 2 exactly.
    for (arma::uword k = 0; k < A; ++k)
        for (arma::uword j = 0; j < 6; ++j)
            EXPECT_TRUE(arma::approx_equal(b.row(k * 6 + j), r.regcoef_original_all.slice(k).row(j), "absdiff", 0.0));
    const QStringList rowNames = beta->getRowNames().value(0);
    ASSERT_EQ(rowNames.size(), 24);
    EXPECT_EQ(rowNames[0], QStringLiteral("yellow PC 1"));
    // Row 7 is 1 * 6 + 1, so it is the second response at the second component.
    EXPECT_EQ(rowNames[7], QStringLiteral("green PC 2"));
    EXPECT_EQ(beta->getRowNamesTitles().value(0), QStringLiteral("Y & PCs"));
    EXPECT_EQ(beta->getColNames().value(0).last(), QStringLiteral("B_0"));
    const QStringList colGUIDs = beta->getColGUIDs();
    ASSERT_EQ(colGUIDs.size(), 6);
    // The first five columns share the GUIDs of the model's X variables. The intercept is not such
    // a variable, so its GUID must not occur among them.
    EXPECT_EQ(colGUIDs.mid(0, 5), model->Mat_colGUIDs());
    EXPECT_FALSE(model->Mat_colGUIDs().contains(colGUIDs.last()));
    EXPECT_FALSE(beta->GetNameEditAble());
    const QList<NodeMatrixRowSet*> rowSets = setsOf<NodeMatrixRowSet>(beta);
    // One set per component and one per response, all directly under the table.
    ASSERT_EQ(rowSets.size(), 4 + 6);
    for (int k = 1; k <= 4; ++k) {
        auto* s = qobject_cast<NodeMatrixRowSet*>(
            beta->GetSubNodeByTag(NodeBase::NT_NodeMatrixRowSet, QStringLiteral("Beta Coefficients PC %1").arg(k), false));
        ASSERT_TRUE(s) << k;
        // A component set is a block of neighbouring rows: for k = 2 it starts at 6 and covers
        // rows 6 to 11.
        const unsigned first = unsigned((k - 1) * 6);
        EXPECT_EQ(indices(s->getvRowIndex_in_ParentMatrix()),
                  (std::vector<unsigned>{first, first + 1, first + 2, first + 3, first + 4, first + 5}));
        EXPECT_EQ(s->GetName(), s->GetTag());
    }
    for (int j = 0; j < 6; ++j) {
        auto* s = qobject_cast<NodeMatrixRowSet*>(
            beta->GetSubNodeByTag(NodeBase::NT_NodeMatrixRowSet, QStringLiteral("Beta Coefficients Y %1").arg(j), false));
        ASSERT_TRUE(s) << j;
        const unsigned u = unsigned(j);
        // A response set takes each sixth row: for j = 1 the rows are 1, 7, 13 and 19. Its tag
        // counts from 0, while the component tags count from 1.
        EXPECT_EQ(indices(s->getvRowIndex_in_ParentMatrix()), (std::vector<unsigned>{u, 6 + u, 12 + u, 18 + u}));
        EXPECT_EQ(s->getMatColNum(), 6);
    }

    // Without residual matrices there is no sub-folder of them.
    NodeBase* cv = folder(model.get(), NodeBase::NT_NodeFoldValidation);
    EXPECT_FALSE(cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false));

    // Plots: fourteen, named as shown, with the optimal component count.
    NodeBase* plots = folder(model.get(), NodeBase::NT_NodeFoldPlots);
    ASSERT_EQ(plots->GetChildren().size(), 14);
    EXPECT_EQ(plots->GetSubNodeByTag(NodeBase::NT_NodePLSBiPlot, QStringLiteral("BiPlot"), false)->GetName(),
              QStringLiteral("Biplot"));
    EXPECT_EQ(plots->GetSubNodeByTag(NodeBase::NT_NodePLSInfluence2, QStringLiteral("Influence2"), false)->GetName(),
              QStringLiteral("Influence 2"));
    for (NodeBase* p : plots->GetChildren())
        EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(p)->m_optimal, int(r.optLV(0))) << p->GetTag().toStdString();
    // The predictions come from the table node in the validation folder, the reference from the
    // model's own Y matrix; both are compared by address.
    auto* predicted = qobject_cast<NodePLSPredictedReference*>(
        plots->GetSubNodeByTag(NodeBase::NT_NodePLSPredictedReference, QStringLiteral("Predicted vs. Reference"), false));
    ASSERT_TRUE(predicted);
    EXPECT_EQ(predicted->m_calPredictedYMatrix, table(cv, QStringLiteral("Y Predicted Calibration")));
    EXPECT_EQ(predicted->m_referenceYMatrix, &model->MatY());
}

TEST(PLS2ModelTree, ResponseCubesOfTwoResponsesAndThreeComponents)
{
    ResidualSwitch on(true);
    const QStringList names{"green", "brown"};
    auto model = builtModel(3, names);
    const VLT::PLS2::PLS2_Model& r = *model->getPLSModel();
    NodeBase* cv = folder(model.get(), NodeBase::NT_NodeFoldValidation);
    ASSERT_TRUE(cv);

    struct Cube
    {
        const char* tag;
        // A reference, so no cube is copied; the model must outlive the list.
        const arma::cube& data;
        // Component number of the first slice. Residual cubes that start before the first
        // component use 0 and have four slices for three components; the others use 1 and have
        // three.
        int first;
    };
    const std::vector<Cube> cubes = {
        {"Y Residuals", r.yResiduals, 0},
        {"Y Validation Residuals", r.yResidualsValidation, 0},
        {"Y Studentized Residuals", r.StudentizedResiduals, 1},
        {"Y Predicted Calibration", r.YPredicted, 1},
        {"Y Predicted Error Validation", r.YPredictedErrorValidation, 1},
    };
    for (const Cube& c : cubes) {
        SCOPED_TRACE(c.tag);
        NodeMatrixDataRef* t = table(cv, QString::fromLatin1(c.tag));
        ASSERT_TRUE(t && t->getMat());
        const arma::uword K = c.data.n_slices;
        // Two responses per slice: 8 columns for a cube of four slices, 6 for one of three.
        ASSERT_EQ(t->getMat()->n_cols, 2 * K);
        QStringList expected;
        // The labels must follow the same nesting as the data: "green PC 0", "brown PC 0", "green
        // PC 1" and so on for the Y residuals.
        for (arma::uword k = 0; k < K; ++k)
            for (const QString& n : names)
                expected << n + QStringLiteral(" PC %1").arg(int(k) + c.first);
        EXPECT_EQ(t->getColNames().value(0), expected);
        for (arma::uword k = 0; k < K; ++k)
            for (arma::uword j = 0; j < 2; ++j)
                EXPECT_TRUE(arma::approx_equal(t->getMat()->col(k * 2 + j), c.data.slice(k).col(j), "absdiff", 0.0));
        EXPECT_FALSE(t->GetNameEditAble());

        const QList<NodeMatrixColSet*> sets = setsOf<NodeMatrixColSet>(t);
        QStringList tags;
        for (const NodeMatrixColSet* s : sets)
            tags << s->GetTag();
        QStringList expectedTags;
        for (arma::uword k = 0; k < K; ++k)
            expectedTags << QStringLiteral("%1 PC %2").arg(c.tag).arg(int(k) + c.first);
        // The response tags are shifted by first as well, so they begin at "Y 0" for a cube
        // starting at component 0 and at "Y 1" for the others. Component sets come before response
        // sets, and the list comparison also checks this order.
        for (int j = 0; j < 2; ++j)
            expectedTags << QStringLiteral("%1 Y %2").arg(c.tag).arg(j + c.first);
        EXPECT_EQ(tags, expectedTags);
        const unsigned K1 = unsigned(K);
        EXPECT_EQ(indices(sets[0]->getvColIndex_in_ParentMatrix()), (std::vector<unsigned>{0, 1}));
        std::vector<unsigned> second;
        for (unsigned k = 0; k < K1; ++k)
            second.push_back(2 * k + 1);
        // Indices 0 to K - 1 are the component sets, K is the first response and K + 1 the second.
        // With K = 4 the second response owns columns 1, 3, 5 and 7.
        EXPECT_EQ(indices(sets[int(K)+1]->getvColIndex_in_ParentMatrix()), second);
    }
    EXPECT_EQ(r.yResiduals.n_slices, 4u);
    EXPECT_EQ(r.YPredicted.n_slices, 3u);

    // Residual matrices filled: one table per component count, from 0.
    NodeBase* residuals = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false);
    ASSERT_TRUE(residuals);
    EXPECT_EQ(residuals->GetChildren().size(), int(r.xResiduals.n_elem));
    EXPECT_EQ(residuals->GetChildren().first()->GetTag(), QStringLiteral("X Residuals [PC 0]"));
}

TEST(PLS2ModelTree, SaveReopenRebuildAndCloneKeepOneNodePerTagAndEveryGUID)
{
    ResidualSwitch on(true);
    std::unique_ptr<NodeModelPLS2> model = builtModel(3);
    // Copied before the second run, so the comparison after reopening also requires that run to
    // reproduce the same record.
    const VLT::PLS2::PLS2_Model saved = *model->getPLSModel();
    // The unique_ptr gives up the model below; this plain pointer stays usable as long as root
    // holds the node.
    NodeModelPLS2* node = model.get();
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->PushBackChildNode(model.release());
    const QStringList guids = guidsOf(root.get());
    const int nodes = countNodes(root.get());
    expectUniqueTags(root.get());

    // A second build on the same data finds every node again.
    OilCalibration cal;
    ASSERT_EQ(run(*node, &cal), 0);
    // A node created anew instead of reused would bring another GUID and change the list.
    EXPECT_EQ(guidsOf(root.get()), guids);

    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    auto* reloaded = reopened->GetFirstChildOfClass<NodeModelPLS2>();
    ASSERT_TRUE(reloaded);
    plsmodeltest::expectSameRecord(*reloaded->getPLSModel(), saved);
    // tpScores does not come back with the file, so it is empty in the reloaded record.
    EXPECT_TRUE(reloaded->getPLSModel()->tpScores.is_empty());
    EXPECT_EQ(guidsOf(reopened.get()), guids);
    EXPECT_EQ(countNodes(reopened.get()), nodes);
    NodeBase* cv = folder(reloaded, NodeBase::NT_NodeFoldValidation);
    EXPECT_EQ(table(cv, QStringLiteral("Y Predicted Calibration"))->getMat(), &reloaded->YPredicted());
    // Slice 5 belongs to the last of the six responses and must be the one in the reloaded record.
    EXPECT_EQ(table(overview(reloaded), QStringLiteral("Prediction Diagnostics (5)"))->getMat(),
              &reloaded->getPLSModel()->PredictionDiagnostics.slice(5));

    std::unique_ptr<NodeBase> copy(reloaded->Clone());
    auto* clone = qobject_cast<NodeModelPLS2*>(copy.get());
    ASSERT_TRUE(clone);
    expectUniqueTags(clone);
    expectSetsInsideTheirMatrices(clone);
    // The clone is compared by node count, unique tags and set ranges, not by GUIDs.
    EXPECT_EQ(countNodes(clone), countNodes(reloaded));
    // Six responses times three components.
    EXPECT_EQ(table(folder(clone, NodeBase::NT_NodeFoldResult), QStringLiteral("Beta Coefficients"))->getMat()->n_rows,
              18u);
}

TEST(PLS2ModelTree, FewerComponentsOrResponsesLeaveNoStaleNode)
{
    ResidualSwitch on(true);
    // The lambda returns void, as ASSERT_TRUE needs; a fatal failure leaves only the lambda and
    // the test continues after the call.
    auto check = [](NodeModelPLS2& m, int responses, int components) {
        expectUniqueTags(&m);
        expectSetsInsideTheirMatrices(&m);
        NodeBase* over = overview(&m);
        EXPECT_EQ(over->GetChildren().size(), responses);
        NodeBase* beta = table(folder(&m, NodeBase::NT_NodeFoldResult), QStringLiteral("Beta Coefficients"));
        EXPECT_EQ(beta->GetChildren().size(), responses + components);
        NodeBase* cv = folder(&m, NodeBase::NT_NodeFoldValidation);
        // The Y residuals include component 0, hence one set more than for the coefficients: 6
        // responses and 4 components give 11 here and 10 there.
        EXPECT_EQ(table(cv, QStringLiteral("Y Residuals"))->GetChildren().size(), responses + components + 1);
        NodeBase* residuals = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false);
        ASSERT_TRUE(residuals);
        EXPECT_EQ(residuals->GetChildren().size(), components + 1);
        // The number of plots does not depend on the size of the model.
        EXPECT_EQ(folder(&m, NodeBase::NT_NodeFoldPlots)->GetChildren().size(), 14);
    };

    // A second run on the same node with fewer responses and components.
    auto model = builtModel(4);
    check(*model, 6, 4);
    // The settings are changed on the model's existing command node, so the next run has to shrink
    // the tree already there instead of starting from an empty one.
    qobject_cast<NodeCommandModelPLS2*>(model->GetSubNode(NodeBase::NT_NodeCommandModelPLS2, false))
        ->setParm(VLT::PLS2::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 4, 2, 1, interleaved(16),
                  arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    OilCalibration cal;
    ASSERT_EQ(run(*model, &cal, {"glossy", "yellow", "brown"}), 0);
    check(*model, 3, 2);
    // Responses follow the order of the names passed to run, so "brown" comes last.
    EXPECT_EQ(overview(model.get())->GetChildren().last()->GetName(), QStringLiteral("Prediction Diagnostics (brown)"));

    // CloneFrom a smaller model, and the other way round.
    auto small = builtModel(2, {"green", "syrup"});
    auto large = builtModel(4);
    // Going from six responses and four components to two of each, the surplus tables and sets
    // must disappear.
    large->CloneFrom(*small);
    check(*large, 2, 2);
    // The source is a temporary that is destroyed at the end of this statement, so the check after
    // it works on a tree whose source is gone.
    small->CloneFrom(*builtModel(3));
    check(*small, 6, 3);

    // A record whose responses do not match its names shows no per-response node.
    VLT::PLS2::PLS2_Model odd = *small->getPLSModel();
    // The model has six response names at this point. The response count is cut to two along a
    // different dimension in each cube: slices here, rows for the coefficients, columns for the
    // residuals.
    odd.PredictionDiagnostics.resize(odd.PredictionDiagnostics.n_rows, odd.PredictionDiagnostics.n_cols, 2);
    odd.regcoef_original_all.resize(2, odd.regcoef_original_all.n_cols, odd.regcoef_original_all.n_slices);
    odd.yResiduals.resize(odd.yResiduals.n_rows, 2, odd.yResiduals.n_slices);
    odd.optLV.reset();
    // Setting the record must also update the tree, since the checks follow without another run.
    small->setPLSModel(odd);
    expectSetsInsideTheirMatrices(small.get());
    EXPECT_EQ(overview(small.get())->GetChildren().size(), 0);
    NodeBase* beta = table(folder(small.get(), NodeBase::NT_NodeFoldResult), QStringLiteral("Beta Coefficients"));
    // The component sets go too, not only the response sets, although the table itself is still
    // found.
    EXPECT_EQ(beta->GetChildren().size(), 0);
    EXPECT_EQ(table(folder(small.get(), NodeBase::NT_NodeFoldValidation), QStringLiteral("Y Residuals"))
                  ->GetChildren()
                  .size(),
              0);
    for (NodeBase* p : folder(small.get(), NodeBase::NT_NodeFoldPlots)->GetChildren())
        EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(p)->m_optimal, -1);
}

TEST(PLS2ModelTree, AMarkReachesEveryPlotOnceAlsoAfterARebuild)
{
    auto model = builtModel(3);
    OilCalibration cal;
    // The second run is what could connect the plots twice; a single build would not show that.
    ASSERT_EQ(run(*model, &cal), 0);
    NodeBase* plots = folder(model.get(), NodeBase::NT_NodeFoldPlots);
    ASSERT_EQ(plots->GetChildren().size(), 14);
    std::vector<int> counts(14, 0);
    // Destroying the context ends the connections. It is declared after counts and so goes first,
    // which keeps the lambdas from writing to a dead vector.
    QObject context;
    for (int i = 0; i < 14; ++i)
        QObject::connect(qobject_cast<NodeMatrixSubSetPlot*>(plots->GetChildren().at(i)),
                         &NodeMatrixSubSetPlot::markThisSignal, &context, [&counts, i](QStringList&, bool) {
                             // The index is captured by value, so each plot keeps its own counter;
                             // counts is shared by reference.
                             ++counts[std::size_t(i)];
                         });
    QStringList guids = model->Mat_rowGUIDs().mid(0, 3);
    // One plot sends the mark, and the expected result includes the sender itself.
    emit qobject_cast<NodeMatrixSubSetPlot*>(
        plots->GetSubNodeByTag(NodeBase::NT_NodePLSScores, QStringLiteral("Scores"), false))
        ->markedDataGUIDsChangedSignal(guids, true);
    // A 0 would mean a plot that was not reached, a 2 one that was connected twice.
    EXPECT_EQ(counts, std::vector<int>(14, 1));
}
