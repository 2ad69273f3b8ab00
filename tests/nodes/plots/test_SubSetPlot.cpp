/*
 * Checks the settings and behaviour that subset plots share, from a bare plot without a matrix up
 * to row and column plots stored in a project. The early tests set fields directly and read them
 * back or copy them. Later ones attach a matrix, because descriptions, selections and data depend
 * on it. Deletions are passed in by calling the slots by hand. The last two tests compare a clone
 * and a reloaded plot with their originals, which must stay alive for the comparison.
 */
#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSetPlot.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

TEST(SubSetPlot, EmptyPlotDefaults)
{
    NodeMatrixSubSetPlot p("P");
    EXPECT_EQ(p.GetNodeType(), NodeBase::NT_NodeMatrixSubSetPlot);
    EXPECT_EQ(p.plotRowColType(), 0);
    EXPECT_EQ(p.plotCurveType(), 0);
    EXPECT_EQ(p.plotExteriorInteriorType(), 1);
    EXPECT_TRUE(p.axisXIsNum());
    EXPECT_TRUE(p.axisYIsNum());
    EXPECT_FALSE(p.bIsAlgorithmPlot);
    // These flags are read by name through Qt's property system, so renaming a property means
    // changing the strings here as well.
    EXPECT_FALSE(p.property("IsOrthNode").toBool());
    EXPECT_TRUE(p.property("IsNeedGraphicalAction").toBool());
    EXPECT_TRUE(p.property("IsNeedSynchronous").toBool());
}

TEST(SubSetPlot, InteriorScatterEachColumnOnlyForThatCombination)
{
    // The first row has all three settings at 1; each other row sets just one of them to 0, which
    // shows that every one of the three is required.
    const struct
    {
        int curve, interior, rowCol;
        bool expected;
    } cases[] = {{1, 1, 1, true}, {1, 1, 0, false}, {1, 0, 1, false}, {0, 1, 1, false}};
    for (const auto& c : cases) {
        NodeMatrixSubSetPlot p("P");
        p.setPlotCurveType(c.curve);
        p.setPlotExteriorInteriorType(c.interior);
        p.setPlotRowColType(c.rowCol);
        EXPECT_EQ(p.isInteriorScatterEachCol(), c.expected);
    }
}

TEST(SubSetPlot, CopyOfThePlotInterface)
{
    NodeMatrixSubSetPlot a("A");
    a.setAxisXGUID("theNumberFromOne");
    // This value and the two flags below differ from the defaults of an empty plot (0, true and
    // false), so a field left out of the copy would show.
    a.setPlotCurveType(5);
    a.setAxisYIsNum(false);
    a.bIsAlgorithmPlot = true;
    NodeMatrixSubSetPlot b("B");
    b.copyPlotInterface(a);
    EXPECT_EQ(b.axisXGUID(), QString("theNumberFromOne"));
    EXPECT_EQ(b.plotCurveType(), 5);
    EXPECT_FALSE(b.axisYIsNum());
    EXPECT_TRUE(b.bIsAlgorithmPlot);
}

TEST(SubSetPlot, DescriptionOfASetPlot)
{
    NodeMatrix m("M", arma::Mat<double>(10, 200, arma::fill::zeros), true, true);
    QVector<int> rows;
    for (int i = 0; i < 10; ++i)
        rows << i;
    // Row indices count from 0 but the description counts from 1: indices 0 to 9 read as "1-10".
    NodeMatrixRowSetPlot p("P", PlotEachRow, PlotLine, &m, rows, nullptr);
    p.resetDescription(true);
    EXPECT_EQ(p.GetDescription(), QString("Plot Type:Line\nRow/Column Priority:Plot each Row\n\n"
                                          "Plot: M / P\nSize:10 X 200\nRow Range:1-10; \nColumn Range:1-200; \n\n"));
    // A curve type of 9 has no name and is described as "Unknown", while row/column type 1 reads
    // as "Plot each Col".
    p.setPlotCurveType(9);
    p.setPlotRowColType(1);
    p.resetDescription(false);
    EXPECT_TRUE(p.GetDescription().startsWith("Plot Type:Unknown\nRow/Column Priority:Plot each Col\n\n"));

    // Deleting columns of the view rebuilds the plot's description.
    QSignalSpy described(&p, &NodeMatrixSubSet::signal_descriptionChanged);
    // Removes the first column from the plot's selection. The size drops from 200 to 199, yet the
    // range reads 2-200, because columns keep the numbers they have in the matrix.
    p.slot_deletGUIDs(QStringList{m.getColGUIDs()[0]}, false);
    EXPECT_TRUE(p.GetDescription().contains("Size:10 X 199\nRow Range:1-10; \nColumn Range:2-200; "));
    EXPECT_GE(described.count(), 1);
}

TEST(SubSetPlot, DeletedFixedBandsResetTheAxes)
{
    NodeMatrixSubSetPlot p("P");
    p.setAxisXGUID("{x}");
    p.setInteriorScatterSymbolColGUID("{x}");
    // Symbol column and X axis at once: only the symbol column is cleared.
    p.slot_deletFixColGUIDs({"{x}"});
    EXPECT_TRUE(p.interiorScatterSymbolColGUID().isEmpty());
    EXPECT_EQ(p.axisXGUID(), QString("{x}"));
    // The symbol column is empty by now, so the same GUID reaches the X axis, which falls back to
    // "theNumberFromOne".
    p.slot_deletFixColGUIDs({"{x}"});
    EXPECT_EQ(p.axisXGUID(), QString("theNumberFromOne"));

    p.setAxisXGUID("{row}");
    // A GUID that is not the axis must leave it untouched; only the matching one below resets it.
    p.slot_deletFixRowGUIDs({"{other}"});
    EXPECT_EQ(p.axisXGUID(), QString("{row}"));
    p.slot_deletFixRowGUIDs({"{row}"});
    EXPECT_EQ(p.axisXGUID(), QString("theNumberFromOne"));
}

TEST(SubSetPlot, CloneKeepsSelectionAndPlotSettings)
{
    NodeMatrix m("M", arma::Mat<double>(3, 4, arma::fill::zeros), true, true);
    // The matrix is declared before the plot and the copy, so it is destroyed after both. The copy
    // points at this same matrix instead of a duplicate, as the last check shows.
    NodeMatrixRowSetPlot p("P", PlotEachCol, PlotBar, &m, QVector<int>{2, 0}, nullptr);
    p.setAxisXGUID("{axis}");
    std::unique_ptr<NodeBase> copy(p.Clone());
    auto* c = qobject_cast<NodeMatrixRowSetPlot*>(copy.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->plotCurveType(), int(PlotBar));
    EXPECT_EQ(c->plotRowColType(), int(PlotEachCol));
    EXPECT_EQ(c->axisXGUID(), QString("{axis}"));
    EXPECT_EQ(c->getRowGUIDs(), p.getRowGUIDs());
    EXPECT_EQ(c->getParentMatrix(), &m);
}

TEST(SubSetPlot, SetPlotsSurviveTheProjectFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("plots.vlt");
    NodeProject project("Project");
    // Random values give the data comparison at the end some meaning; with zeros, a wrong cell
    // would match too.
    auto* m = new NodeMatrix("M", arma::Mat<double>(3, 4, arma::fill::randu), true, true, &project);
    auto* plots = new NodeFoldPlots(m);
    auto* rp = new NodeMatrixRowSetPlot("R", PlotEachCol, PlotArea, m, QVector<int>{2, 1}, plots);
    rp->setAxisXGUID("theNumberFromOne");
    rp->setPlotExteriorInteriorType(0);
    rp->setAxisYIsNum(false);
    rp->resetDescription(true);
    auto* cp = new NodeMatrixColSetPlot("C", PlotEachRow, PlotStick, m, QStringList{m->getColGUIDs()[3]}, plots);
    cp->resetDescription(true);
    ASSERT_TRUE(ProjectFile::save(path, project).ok());

    std::unique_ptr<NodeBase> back;
    ASSERT_TRUE(ProjectFile::open(path, back, &project).ok());
    // The casts give both list entries one type, without which the loop's braced list could not be
    // deduced.
    for (const NodeMatrixSubSetPlot* original : {static_cast<NodeMatrixSubSetPlot*>(rp),
                                                 static_cast<NodeMatrixSubSetPlot*>(cp)}) {
        // Originals and loaded nodes carry the same GUIDs, so the search starts from the reopened
        // tree to be sure of finding the loaded one.
        auto* loaded = qobject_cast<NodeMatrixSubSetPlot*>(back->FindNodeInThatNotdeAndChildTree(original->GetGUID()));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetNodeType(), original->GetNodeType());
        EXPECT_EQ(loaded->plotCurveType(), original->plotCurveType());
        EXPECT_EQ(loaded->plotRowColType(), original->plotRowColType());
        EXPECT_EQ(loaded->axisXGUID(), original->axisXGUID());
        EXPECT_EQ(loaded->plotExteriorInteriorType(), original->plotExteriorInteriorType());
        EXPECT_EQ(loaded->axisYIsNum(), original->axisYIsNum());
        EXPECT_EQ(loaded->getRowGUIDs(), original->getRowGUIDs());
        EXPECT_EQ(loaded->getColGUIDs(), original->getColGUIDs());
        EXPECT_EQ(loaded->GetDescription(), original->GetDescription());
        ASSERT_TRUE(loaded->getParentMatrix());
        EXPECT_EQ(loaded->getMatData(0, 0), original->getMatData(0, 0));
    }
}
