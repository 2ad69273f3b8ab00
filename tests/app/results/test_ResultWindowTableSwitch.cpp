// Result windows switching to their table and back: the table lists what the
// plot draws, the marked items become its selection, and what is selected
// there comes back as marks.
#include "DataView.h"
#include "PredictionOwners.h"

#include "../../nodes/models/OPLSModelFixture.h"
#include "../../nodes/models/PCAModelFixture.h"
#include "../../nodes/models/PCRModelFixture.h"

#include "models/NodeModelPCA.h"
#include "results/MdiModelBiPlot.h"
#include "results/MdiModelPredictedReference.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/TableViews.h"

#include "plots/results/ModelLoadingPlots.h"

#include <QItemSelectionModel>
#include <QSignalSpy>

#include <qwt_plot_curve.h>

using namespace resultwindowtest;

namespace {

// Clearing first makes the given rows the whole selection. The Rows flag widens the index in
// column 0 to its full row, and Select without a clear lets the loop add one row after another.
void selectRows(FreezeSubTabeView* table, std::initializer_list<int> rows)
{
    QItemSelectionModel* selection = table->centreTable()->selectionModel();
    selection->clearSelection();
    for (int r : rows)
        selection->select(table->centreTable()->model()->index(r, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

TEST(ResultWindowTableSwitch, BiplotMarksSamplesAndVariablesThroughItsTable)
{
    Page page;
    auto scores = matrix(3, 2, {"PC 1", "PC 2"});
    auto loadings = matrix(2, 3, {"v1", "v2", "v3"}, {"PC 1", "PC 2"});
    NodePCABiPlot node(QStringLiteral("BiPlot"), nullptr);
    node.m_scoreMatrix = scores.get();
    node.m_loadingMatrix = loadings.get();
    node.modifyScoreLoading();
    // As the owning model does: a change of marks comes back to the plot's windows.
    QObject::connect(&node, &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, &node,
                     &NodeMatrixSubSetPlot::markedDataGUIDsChangedSlot, Qt::DirectConnection);
    // The window class is chosen from the node, so the result arrives as the base type and is
    // cast. child keeps ownership; w is a borrowed pointer.
    std::unique_ptr<MdiChild> child = page.openByType(&node);
    auto* w = dynamic_cast<MdiModelBiPlotBase*>(child.get());
    ASSERT_TRUE(w);
    // The marks are set after the window has opened, so the switch itself has to pick them up from
    // the node.
    node.m_markedScoreGUIDs = QStringList{scores->getRowGUIDs().at(0)};
    node.m_markedDataGUIDs = QStringList{loadings->getColGUIDs().at(2)};

    w->showSelectedMatrixSlot();
    FreezeSubTabeView* table = w->tableView();
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(table->m_selectionFromPlot);
    QStringList samples, variables;
    ASSERT_TRUE(table->getSelectedBiplotGUIDs(samples, variables));
    EXPECT_EQ(samples, node.m_markedScoreGUIDs);
    EXPECT_EQ(variables, node.m_markedDataGUIDs);

    // Table rows: the three samples, then the three variables.
    selectRows(table, {1, 3});
    // Going back turns the selection into two lists of marks. Row 1 is the sample at index 1; row
    // 3 lies past the three samples and is the variable at index 3 - 3 = 0.
    w->showGraphicsSlot();
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(node.m_markedScoreGUIDs, QStringList{scores->getRowGUIDs().at(1)});
    EXPECT_EQ(node.m_markedDataGUIDs, QStringList{loadings->getColGUIDs().at(0)});
    EXPECT_EQ(w->sampleMarkCurve()->dataSize(), 1u);
    EXPECT_EQ(w->markedPointsCurve()->dataSize(), 1u);
}

// The two modes read the table's selection differently, by GUID or by row, and must lead to the
// same marks. In either mode the expected GUIDs are those of the calibration matrix, the first one
// the table lists.
TEST(ResultWindowTableSwitch, MarksGoByGUIDOrByRowsOfTheFirstSource)
{
    for (const bool byGUIDs : {true, false}) {
        Page page;
        auto reference = matrix(4, 2, {"Octane", "Density"});
        auto calibration = matrix(4, 7, names("c%1", 7));
        auto validation = matrix(4, 7, names("c%1", 7));
        NodePLSPredictedReference node(QStringLiteral("Pred"), nullptr);
        node.m_referenceYMatrix = reference.get();
        node.m_calPredictedYMatrix = calibration.get();
        node.m_valPredictedYMatrix = validation.get();
        node.setProperty("bMarkByGUIDs", byGUIDs);
        auto w = page.open<MdiModelPredictedReferenceBase>(&node);
        const QStringList& samples = calibration->getRowGUIDs();
        node.m_markedDataGUIDs = QStringList{samples.at(2)};

        w->showSelectedMatrixSlot();
        FreezeSubTabeView* table = w->tableView();
        QStringList selected;
        QStringList rows, cols;
        bool wholeRows = false, wholeCols = false;
        if (byGUIDs) {
            ASSERT_TRUE(table->getSelectedStackedGUIDs(selected));
        } else {
            ASSERT_TRUE(table->getSelectedRowsCols(rows, cols, wholeRows, wholeCols));
            selected = rows;
        }
        EXPECT_EQ(selected, QStringList{samples.at(2)}) << byGUIDs;

        // The spy starts after the first switch, so it counts what the way back emits: one signal
        // for the two new marks together, not one a mark.
        QSignalSpy spy(w.get(), &MdiChildMatrixPlot::markedDataGUIDsChangedSignal);
        selectRows(table, {0, 3});
        w->showGraphicsSlot();
        EXPECT_EQ(node.m_markedDataGUIDs, QStringList({samples.at(0), samples.at(3)})) << byGUIDs;
        ASSERT_EQ(spy.count(), 1);
        EXPECT_TRUE(spy.at(0).at(1).toBool());
        EXPECT_FALSE(table->centreTable()->selectionModel()->hasSelection());
    }
}

namespace {

// The plot names of the model's windows that show two sets, and the class of each.
QStringList twoSetWindows(NodeBase* model)
{
    // Each plot node is opened in turn and listed if its window has an action for a first set; a
    // node that yields no window is passed over. The result keeps the order of the nodes, which
    // the caller's comparison depends on.
    Page page;
    QStringList out;
    for (NodeBase* n : model->GetSubNode(NodeBase::NT_NodeFoldPlots, false)->GetChildren()) {
        std::unique_ptr<MdiChild> w = page.openByType(n);
        if (w && setActions(w.get()).first)
            out << n->GetTag() + QLatin1Char(':') + QLatin1String(w->metaObject()->className());
    }
    return out;
}

// What a window's curves draw: x and y of each shown set (y then x where the
// table lists y first), or one line a set.
arma::mat drawn(MdiChild* w)
{
    // This cast must come before the scatter one for a window that passes both, or x and y would
    // be swapped against the table. Calibration columns precede validation columns in each of the
    // cases, which the colour check relies on.
    if (auto* predicted = dynamic_cast<MdiModelPredictedReferenceBase*>(w))
        return arma::join_rows(predicted->calY(), predicted->calX(), predicted->valY(), predicted->valX());
    if (auto* scatter = dynamic_cast<ResultScatterWindow*>(w))
        return arma::join_rows(scatter->calX(), scatter->calY(), scatter->valX(), scatter->valY());
    if (auto* lines = dynamic_cast<MdiModelXOrY_ERCalValBase*>(w))
        return arma::join_rows(lines->calY(), lines->valY());
    if (auto* sizes = dynamic_cast<MdiModelXYERCalValBase*>(w)) {
        // The validation curve is read at the calibration curve's indexes, so the two must hold
        // equally many points.
        arma::mat out(sizes->calCurve()->dataSize(), 2);
        for (arma::uword i = 0; i < out.n_rows; ++i) {
            out(i, 0) = sizes->calCurve()->sample(i).y();
            out(i, 1) = sizes->valCurve()->sample(i).y();
        }
        return out;
    }
    // A window of another kind gives an empty matrix, which fails the caller's row count instead
    // of passing unnoticed.
    return {};
}

} // namespace

// A model fitted on 40 samples with 20 others as its validation matrix: the
// 20 go to its "New Data Validation", and the model's own windows set its
// calibration beside its cross-validation, the same 40 samples, so "Switch
// to Data" lists both sets side by side as the curves draw them, the
// calibration's columns in blue, the validation's in red.
TEST(ResultWindowTableSwitch, ModelWindowsListBothSetsSideBySideBesideAValidationMatrix)
{
    const arma::mat& X = plsmodeltest::gasoline().X;
    const arma::vec octane = plsmodeltest::gasoline().y.col(0);
    const arma::vec classes = oplsmodeltest::classes();
    // Row ranges include both ends: 0 to 39 are the 40 fitted samples and 40 to 59 the 20 others,
    // with no overlap.
    oplsmodeltest::Spectra cal(X.rows(0, 39), octane.rows(0, 39), classes.rows(0, 39));
    oplsmodeltest::Spectra other(X.rows(40, 59), octane.rows(40, 59), classes.rows(40, 59));
    VLT_VeltraneDLL_Control_Data control;
    std::vector<std::unique_ptr<NodeModelXY>> xy;
    xy.push_back(plsmodeltest::modelWith(plsmodeltest::plsCommand(4)));
    xy.push_back(pcrmodeltest::pcrModelWith(pcrmodeltest::pcrCommand(4)));
    xy.push_back(oplsmodeltest::oplsModel(4));
    for (auto& m : xy)
        ASSERT_EQ(m->Apply2Matrix(&cal, nullptr, nullptr, &other, nullptr, {"Octane"}, control), 0);
    auto pca = std::make_unique<NodeModelPCA>(QStringLiteral("Gasoline_PCA"));
    // release() hands the command over to the model, so the local unique_ptr no longer deletes it.
    pca->PushBackChildNode(pcamodeltest::pcaCommand(4).release());
    ASSERT_EQ(pca->Apply2Matrix(&cal, nullptr, nullptr, &other, nullptr, control), 0);
    // These are borrowed pointers, and their order must match that of the expected lists, which
    // are looked up by the same k.
    const std::vector<NodeBase*> models{xy[0].get(), xy[1].get(), xy[2].get(), pca.get()};

    // The two per-sample variance windows of a model with a Y side, by their class.
    auto perSample = [](const QString& window) {
        return QStringList{"X Sample Explained Variance & Residuals:" + window,
                           "Y Sample Explained Variance & Residuals:" + window};
    };
    // The lists are compared in order, so the entries follow the plot nodes of each model. The PCA
    // model has no Y side: it has one per-sample variance window and no predicted against
    // reference.
    const QStringList expected[] = {
        QStringList{"Influence2:MdiPLSInfluence2", "Predicted vs. Reference:MdiPLSPredictedReference",
                    "Scores:MdiPLSScores"}
            + perSample("MdiPLSXOrY_ERCalVal") + QStringList{"XY Explained Variance & Residuals:MdiPLSXYERCalVal"},
        QStringList{"Influence2:MdiPCRInfluence2", "Predicted vs. Reference:MdiPCRPredictedReference",
                    "Scores:MdiPCRScores"}
            + perSample("MdiPCRXOrY_ERCalVal") + QStringList{"XY Explained Variance & Residuals:MdiPCRXYERCalVal"},
        QStringList{"Influence2:MdiOPLSInfluence2", "Scores:MdiOPLSScores", "Orthogonal Scores:MdiOPLSOScore",
                    "Predicted vs. Reference:MdiOPLSPredictedReference"}
            + perSample("MdiOPLSXOrY_ERCalVal") + QStringList{"XY Explained Variance & Residuals:MdiOPLSXYERCalVal"},
        {"Explained:MdiPCAExplained", "Influence:MdiPCAInfluence", "Influence2:MdiPCAInfluence2",
         "Scores:MdiPCAScores", "X Sample Explained Variance & Residuals:MdiPCACalValERSamples"},
    };
    Page page;
    for (size_t k = 0; k < models.size(); ++k) {
        NodeBase* model = models[k];
        SCOPED_TRACE(model->GetName().toStdString());
        // This is found by name among the model's children; it stays null when there is none, and
        // the test stops before using it.
        NodeBase* validation = nullptr;
        for (NodeBase* child : model->GetChildren())
            if (child->GetName() == QLatin1String("New Data Validation"))
                validation = child;
        ASSERT_NE(validation, nullptr);
        NodePredictionBaseScores* newSamples = Owners::scoresOf(validation);
        ASSERT_TRUE(newSamples && newSamples->getNodeMatrix2());
        EXPECT_EQ(newSamples->getNodeMatrix2()->getRowGUIDs().size(), 20);
        EXPECT_EQ(twoSetWindows(model), expected[k]);
        for (NodeBase* plot : model->GetSubNode(NodeBase::NT_NodeFoldPlots, false)->GetChildren()) {
            std::unique_ptr<MdiChild> child = page.openByType(plot);
            auto* w = dynamic_cast<MdiChildMatrixPlot*>(child.get());
            const auto sets = setActions(child.get());
            if (!w || !sets.first)
                continue;
            SCOPED_TRACE(plot->GetTag().toStdString());
            showSets(sets, true, true);
            const arma::mat plotted = drawn(w);
            // One row a sample, but one a model size in the total-variance window.
            const bool bySample = !dynamic_cast<MdiModelXYERCalValBase*>(w);
            ASSERT_EQ(plotted.n_rows, bySample ? 40u : 5u);
            const DataView view = switchToData(*w);
            ASSERT_EQ(view.values.n_rows, plotted.n_rows);
            ASSERT_EQ(view.values.n_cols, plotted.n_cols);
            // With a tolerance of 0 the table has to hold the plotted doubles themselves, not
            // values rounded for display.
            EXPECT_TRUE(arma::approx_equal(view.values, plotted, "absdiff", 0.0));
            QStringList colours;
            // The first half of the columns is blue: of four columns, c = 1 gives 2 < 4 and is
            // blue, while c = 2 gives 4 < 4, which is false, and is red. With two columns there is
            // one of each.
            for (arma::uword c = 0; c < plotted.n_cols; ++c)
                colours << QColor(2 * c < plotted.n_cols ? Qt::blue : Qt::red).name();
            EXPECT_EQ(view.columnColours, colours);
            // The rows of the total-variance table are model sizes, so sample names are compared
            // for the other windows alone.
            if (bySample)
                EXPECT_EQ(view.samples, cal.getRowNames().first());
            EXPECT_TRUE(w->close());
        }
    }
}

// "Back" takes the table's selection as the marks only for the samples the
// table lists: a mark on a sample of the set switched off stays, in this
// window and in every plot of the validation.
TEST(ResultWindowTableSwitch, MarksOnASetSwitchedOffOutliveTheTable)
{
    Owners o;
    Page page;
    NodeMatrixSubSetPlot* nodes[] = {Owners::scoresOf(o.validation),   Owners::t2Of(o.validation),
                                     Owners::predictedOf(o.validation), Owners::residualsOf(o.validation),
                                     Owners::influenceOf(o.validation), Owners::xSampleOf(o.validation)};
    for (NodeMatrixSubSetPlot* node : nodes) {
        ASSERT_NE(node, nullptr);
        std::unique_ptr<MdiChild> child = page.openByType(node);
        auto* w = dynamic_cast<MdiChildMatrixPlot*>(child.get());
        const auto sets = setActions(child.get());
        ASSERT_TRUE(w && sets.first);
        SCOPED_TRACE(w->metaObject()->className());
        // Another plot of the same validation stands for the rest: the second node while the first
        // is under test, otherwise the first.
        NodeMatrixSubSetPlot* sibling = node == nodes[0] ? nodes[1] : nodes[0];
        // Each set is shown alone in turn, so both the first and the second play the hidden part.
        for (const bool firstShown : {true, false}) {
            SCOPED_TRACE(firstShown ? "set 1 shown" : "set 2 shown");
            showSets(sets, firstShown, !firstShown);
            const QStringList shown = (firstShown ? node->getNodeMatrix1() : node->getNodeMatrix2())->getRowGUIDs();
            const QStringList hidden = (firstShown ? node->getNodeMatrix2() : node->getNodeMatrix1())->getRowGUIDs();
            // The hidden mark is placed between two shown ones, so a loss or a reordering shows up
            // in the list comparison.
            const QStringList marked{shown.at(1), hidden.at(2), shown.at(4)};
            node->m_markedDataGUIDs = marked;

            const DataView view = switchToData(*w);
            // The table lists the shown set alone, so its marks 1 and 4 become rows 1 and 4 and
            // the hidden one has no row.
            EXPECT_EQ(view.selectedRows, (std::vector<int>{1, 4}));
            EXPECT_EQ(node->m_markedDataGUIDs, marked);
            // The marks were assigned to this node alone, so the sibling can have them only if
            // they were passed on during the switch.
            EXPECT_EQ(sibling->m_markedDataGUIDs, marked);

            // Another row chosen: the shown set's marks follow the table.
            w->plotWidget()->getSwitchToDataAction()->trigger();
            // One row replaces both, so the shown marks 1 and 4 are dropped: their samples were
            // listed and not selected.
            selectRows(w->tableView(), {3});
            w->showGraphicsSlot();
            // The kept mark of the hidden set comes first and the newly selected sample after it;
            // the order is part of the comparison.
            const QStringList after{hidden.at(2), shown.at(3)};
            EXPECT_EQ(node->m_markedDataGUIDs, after);
            EXPECT_EQ(sibling->m_markedDataGUIDs, after);
        }
        EXPECT_TRUE(w->close());
    }
}
