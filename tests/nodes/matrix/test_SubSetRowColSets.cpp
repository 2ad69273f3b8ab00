/*
 * Checks views that choose along one direction and take the other whole: row sets take the columns
 * the matrix has at creation, column sets take its rows. The tests build sets by position and by
 * GUID, read their descriptions, carry ranges through saving and reopening a project, and look at
 * when a project counts as changed. Descriptions count rows and columns from 1, while positions
 * count from 0.
 */
#include "MatrixFixture.h"

#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixColSetPlot.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "core/TreeChanges.h"
#include "project/NodeProject.h"

#include "ProjectRoundTrip.h"

#include <QSignalSpy>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;
using namespace matrixtest;

namespace {
// Every cell is 1, as the tests using it look at sizes, GUIDs and texts. The caller owns the
// matrix, which has to outlive the sets pointing to it.
std::unique_ptr<NodeMatrix> ones(int n, int m)
{
    return std::make_unique<NodeMatrix>("Data", arma::Mat<double>(static_cast<arma::uword>(n),
                                                                  static_cast<arma::uword>(m), arma::fill::ones),
                                        true, true);
}
} // namespace

TEST(SubSetRowColSets, RowSetTakesAllColumns)
{
    auto m = ones(6, 10);
    // Position 9 lies outside the six rows and is dropped, so three rows remain; positions 1 to 3
    // are written as 2-4.
    NodeMatrixRowSet byPos("RSets", m.get(), QVector<int>{1, 2, 3, 9}, nullptr);
    EXPECT_EQ(byPos.GetNodeType(), NodeBase::NT_NodeMatrixRowSet);
    EXPECT_EQ(byPos.getColGUIDs(), m->getColGUIDs());
    EXPECT_EQ(byPos.getvColIndex_in_ParentMatrix().n_elem, 10u);
    EXPECT_EQ(byPos.getvColIndex_in_ParentMatrix()[9], 9u);
    EXPECT_EQ(byPos.GetDescription(),
              QString("RowSet: Data / RSets\nSize:3 X 10\nRow Range:2-4; \nColumn Range:All Columns\n\n"));

    // A GUID that the matrix does not have is left out without spoiling the rest.
    NodeMatrixRowSet byGuid("G", m.get(), QStringList{m->getRowGUIDs()[5], "{x}"}, nullptr);
    EXPECT_EQ(byGuid.getRowGUIDs(), QStringList{m->getRowGUIDs()[5]});
    EXPECT_EQ(byGuid.getColGUIDs(), m->getColGUIDs());

    // All rows deleted: the description is still rewritten.
    QSignalSpy described(&byPos, &NodeMatrixSubSet::signal_descriptionChanged);
    byPos.slot_deletGUIDs(byPos.getRowGUIDs(), true);
    EXPECT_EQ(described.count(), 1);
    EXPECT_EQ(byPos.GetDescription(),
              QString("RowSet: Data / RSets\nSize:0 X 10\nRow Range:\nColumn Range:All Columns\n\n"));
}

TEST(SubSetRowColSets, ColumnSetTakesAllRows)
{
    auto m = ones(20, 8);
    NodeMatrixColSet cs("CSets", m.get(), QVector<int>{0, 1, 6}, nullptr);
    EXPECT_EQ(cs.GetNodeType(), NodeBase::NT_NodeMatrixColSet);
    EXPECT_EQ(cs.getRowGUIDs(), m->getRowGUIDs());
    EXPECT_EQ(cs.GetDescription(),
              QString("ColSet: Data / CSets\nSize:20 X 3\nRow Range:Total Row\nColumn Range:1-2;  7; \n\n"));
    NodeMatrixColSet byGuid("G", m.get(), QStringList{m->getColGUIDs()[7]}, nullptr);
    EXPECT_EQ(byGuid.getRowGUIDs().size(), 20);
    EXPECT_EQ(byGuid.getColRang(), QString("8"));
}

TEST(SubSetRowColSets, NullMatrixGivesAnEmptySet)
{
    NodeMatrixRowSet rs("R", nullptr, QVector<int>{0}, nullptr);
    EXPECT_EQ(rs.GetNodeType(), NodeBase::NT_NodeMatrixRowSet);
    EXPECT_TRUE(rs.getRowGUIDs().isEmpty());
    EXPECT_TRUE(rs.GetDescription().isEmpty());
}

TEST(SubSetRowColSets, LaterColumnsOfTheMatrixStayOut)
{
    auto m = ones(2, 3);
    NodeMatrixRowSet rs("R", m.get(), QVector<int>{0, 1}, nullptr);
    const arma::Mat<double> wider(2, 5, arma::fill::zeros);
    QStringList cols = m->getColGUIDs();
    // The three old GUIDs keep their places and two new ones follow. The set holds on to the
    // columns it took when it was created, so the update leaves it at 3 and not 5.
    cols << guid() << guid();
    ASSERT_TRUE(m->resetData("Data", wider, m->getRowNames(), {}, m->getRowNamesTitles(), {}, m->getRowNamesGUIDs(),
                             {}, m->getRowGUIDs(), cols, {}, {}, {}, {}, {}, {}, {}, nullptr, false));
    rs.update_SubNode();
    EXPECT_EQ(rs.getMatColNum(), 3);
}

TEST(SubSetRowColSets, SetPlotsKeepTheirPlotTypes)
{
    auto m = ones(4, 5);
    // Like the plain sets, the plot variants fill in the other direction: all rows here, all
    // columns for the row plot below.
    NodeMatrixColSetPlot plot("", PlotEachCol, PlotScatter, m.get(), QStringList{m->getColGUIDs()[2]}, nullptr);
    EXPECT_EQ(plot.GetNodeType(), NodeBase::NT_NodeMatrixColSetPlot);
    EXPECT_EQ(plot.plotRowColType(), int(PlotEachCol));
    EXPECT_EQ(plot.plotCurveType(), int(PlotScatter));
    EXPECT_EQ(plot.getRowGUIDs(), m->getRowGUIDs());
    EXPECT_TRUE(plot.property("IsNeedGraphicalAction").toBool());
    EXPECT_TRUE(qobject_cast<NodeMatrixSubSetPlot*>(&plot));

    NodeMatrixRowSetPlot rows("VIP-plot", PlotEachRow, PlotLine, m.get(), QVector<int>{3}, nullptr);
    EXPECT_EQ(rows.GetNodeType(), NodeBase::NT_NodeMatrixRowSetPlot);
    EXPECT_EQ(rows.getColGUIDs(), m->getColGUIDs());
    EXPECT_EQ(rows.getRowGUIDs(), QStringList{m->getRowGUIDs()[3]});
}

TEST(SubSetRowColSets, RangesReadFromAFileSurviveARenameAndTheNextSave)
{
    NodeProject project("Project");
    auto* matrix = new NodeMatrix("Data", arma::Mat<double>(6, 10, arma::fill::ones), true, true);
    project.PushBackChildNode(matrix);
    NodeBase* folder = matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, true);
    folder->PushBackChildNode(new NodeMatrixRowSet("RSets", matrix, QVector<int>{1, 2, 3, 5}, nullptr));
    // The column set shares the folder of the row set and is therefore looked up at child position
    // 1 later.
    folder->PushBackChildNode(new NodeMatrixColSet("CSets", matrix, QVector<int>{0, 1, 6}, nullptr));
    // The line breaks at both ends make the search match the whole line, so a range with something
    // added or lost does not pass.
    const QString rows = "\nRow Range:2-4;  6; \n";
    const QString cols = "\nColumn Range:1-2;  7; \n";

    // Reopened twice, renamed in between as the project tree renames.
    std::unique_ptr<NodeBase> tree = openProject(saveProject(project));
    // The second round reads what was saved from nodes that themselves came from a file, so a loss
    // that only shows on the next save is caught too.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(tree);
        tree->UpdateNodeGUID2NodePtr();
        NodeBase* opened = tree->GetChildren().value(0)->GetSubNode(NodeBase::NT_NodeFoldRowSets, false);
        ASSERT_NE(opened, nullptr);
        auto* rowSet = qobject_cast<NodeMatrixRowSet*>(opened->GetChildren().value(0));
        auto* colSet = qobject_cast<NodeMatrixColSet*>(opened->GetChildren().value(1));
        ASSERT_TRUE(rowSet && colSet);
        EXPECT_TRUE(rowSet->GetDescription().contains(rows)) << rowSet->GetDescription().toStdString();
        rowSet->SetName(QStringLiteral("Renamed %1").arg(round));
        // The description is built anew after the rename, and the range must come through that
        // rebuild as well.
        rowSet->resetDescription(false);
        colSet->SetName(QStringLiteral("Cols %1").arg(round));
        colSet->resetDescription(false);
        EXPECT_TRUE(rowSet->GetDescription().contains(rows)) << rowSet->GetDescription().toStdString();
        EXPECT_TRUE(rowSet->GetDescription().startsWith(QStringLiteral("RowSet: Data / Renamed %1").arg(round)));
        EXPECT_TRUE(colSet->GetDescription().contains(cols)) << colSet->GetDescription().toStdString();
        // The new tree is read before the assignment destroys the old one; opened, rowSet and
        // colSet must not be used after it.
        tree = openProject(saveProject(*tree));
    }
}

TEST(SubSetRowColSets, EditsMarkTheProjectChangedAndNothingElse)
{
    NodeProject project("Project");
    auto* matrix = new NodeMatrix("Data", arma::Mat<double>(3, 4, arma::fill::ones), true, true);
    project.PushBackChildNode(matrix);
    // This set refers to the matrix but is given no parent, so it is not part of the project's
    // tree.
    NodeMatrixRowSet loose("Loose", matrix, QVector<int>{0}, nullptr);
    // Adding the matrix is itself an edit, so the mark is cleared before the check that reading
    // leaves it unset.
    TreeChanges::clear(&project);

    // Reading does not count; each edit does.
    matrix->getMat();
    matrix->GetDescription();
    EXPECT_FALSE(TreeChanges::isChanged(&project));
    // The edits run in this order on one tree: the removal of child 1 needs the folder that the
    // entry before it added behind the matrix.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"cell", [&] { matrix->setMat(0, 1, 5.0); }},
        {"row name", [&] { matrix->setRowName(0, 0, "S"); }},
        {"appended column", [&] { matrix->cTableAppend(1, false); }},
        {"rename", [&] { matrix->SetName("Other"); }},
        {"new child", [&] { project.PushBackChildNode(new NodeBase("Folder")); }},
        {"removed child", [&] { project.RemoveChildNode(1); }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.first);
        // Without this the mark left by one edit would let the next one pass as well.
        TreeChanges::clear(&project);
        edit.second();
        EXPECT_TRUE(TreeChanges::isChanged(&project));
    }
    // A node outside the project changes nothing there.
    TreeChanges::clear(&project);
    loose.SetName("Elsewhere");
    EXPECT_FALSE(TreeChanges::isChanged(&project));
}
