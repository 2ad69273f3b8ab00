#include "MatrixFixture.h"

#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixColSetPlot.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixRowSetPlot.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;
using namespace matrixtest;

namespace {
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
    NodeMatrixRowSet byPos("RSets", m.get(), QVector<int>{1, 2, 3, 9}, nullptr);
    EXPECT_EQ(byPos.GetNodeType(), NodeBase::NT_NodeMatrixRowSet);
    EXPECT_EQ(byPos.getColGUIDs(), m->getColGUIDs());
    EXPECT_EQ(byPos.getvColIndex_in_ParentMatrix().n_elem, 10u);
    EXPECT_EQ(byPos.getvColIndex_in_ParentMatrix()[9], 9u);
    EXPECT_EQ(byPos.GetDescription(),
              QString("RowSet: Data / RSets\nSize:3 X 10\nRow Range:2-4; \nColumn Range:All Columns\n\n"));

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
    cols << guid() << guid();
    ASSERT_TRUE(m->resetData("Data", wider, m->getRowNames(), {}, m->getRowNamesTitles(), {}, m->getRowNamesGUIDs(),
                             {}, m->getRowGUIDs(), cols, {}, {}, {}, {}, {}, {}, {}, nullptr, false));
    rs.update_SubNode();
    EXPECT_EQ(rs.getMatColNum(), 3);
}

TEST(SubSetRowColSets, SetPlotsKeepTheirPlotTypes)
{
    auto m = ones(4, 5);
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
