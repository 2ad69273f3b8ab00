// Result windows switching to their table and back: the marked items become
// the table's selection, and what is selected there comes back as marks.
#include "DataView.h"
#include "PredictionOwners.h"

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
    std::unique_ptr<MdiChild> child = page.openByType(&node);
    auto* w = dynamic_cast<MdiModelBiPlotBase*>(child.get());
    ASSERT_TRUE(w);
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
    w->showGraphicsSlot();
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(node.m_markedScoreGUIDs, QStringList{scores->getRowGUIDs().at(1)});
    EXPECT_EQ(node.m_markedDataGUIDs, QStringList{loadings->getColGUIDs().at(0)});
    EXPECT_EQ(w->sampleMarkCurve()->dataSize(), 1u);
    EXPECT_EQ(w->markedPointsCurve()->dataSize(), 1u);
}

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

        QSignalSpy spy(w.get(), &MdiChildMatrixPlot::markedDataGUIDsChangedSignal);
        selectRows(table, {0, 3});
        w->showGraphicsSlot();
        EXPECT_EQ(node.m_markedDataGUIDs, QStringList({samples.at(0), samples.at(3)})) << byGUIDs;
        ASSERT_EQ(spy.count(), 1);
        EXPECT_TRUE(spy.at(0).at(1).toBool());
        EXPECT_FALSE(table->centreTable()->selectionModel()->hasSelection());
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
        NodeMatrixSubSetPlot* sibling = node == nodes[0] ? nodes[1] : nodes[0];
        for (const bool firstShown : {true, false}) {
            SCOPED_TRACE(firstShown ? "set 1 shown" : "set 2 shown");
            showSets(sets, firstShown, !firstShown);
            const QStringList shown = (firstShown ? node->getNodeMatrix1() : node->getNodeMatrix2())->getRowGUIDs();
            const QStringList hidden = (firstShown ? node->getNodeMatrix2() : node->getNodeMatrix1())->getRowGUIDs();
            const QStringList marked{shown.at(1), hidden.at(2), shown.at(4)};
            node->m_markedDataGUIDs = marked;

            const DataView view = switchToData(*w);
            EXPECT_EQ(view.selectedRows, (std::vector<int>{1, 4}));
            EXPECT_EQ(node->m_markedDataGUIDs, marked);
            EXPECT_EQ(sibling->m_markedDataGUIDs, marked);

            // Another row chosen: the shown set's marks follow the table.
            w->plotWidget()->getSwitchToDataAction()->trigger();
            selectRows(w->tableView(), {3});
            w->showGraphicsSlot();
            const QStringList after{hidden.at(2), shown.at(3)};
            EXPECT_EQ(node->m_markedDataGUIDs, after);
            EXPECT_EQ(sibling->m_markedDataGUIDs, after);
        }
        EXPECT_TRUE(w->close());
    }
}
