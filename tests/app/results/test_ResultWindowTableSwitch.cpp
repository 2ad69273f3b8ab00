// Result windows switching to their table and back: the marked items become
// the table's selection, and what is selected there comes back as marks.
#include "ResultWindowFixture.h"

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
