#include "ReportFixture.h"

#include "report/ReportCells.h"

#include <gtest/gtest.h>

#include <memory>

using VLT::Interfaces::NodeMatrix;

namespace {

struct Cell
{
    int row;
    int column;
    int bandStart;
    const char* text;
};

// 3 x 4: name columns r, s; Y columns 1.5 + i and 100000 (i + 1); name row c;
// X row 400.26 + 100 j. Not transposed: 2 header rows, 3 header columns (the
// second Y column is not printed).
std::unique_ptr<NodeMatrix> matrix()
{
    return std::unique_ptr<NodeMatrix>(reportMatrix(QStringLiteral("M"), 3, 4));
}

void expectCells(const NodeMatrix& m, const QList<int>& rows, const QList<int>& cols, bool transposed,
                 int cellsAcross, std::initializer_list<Cell> cells)
{
    const int headerRows = ReportCells::headerRows(m, transposed);
    const int headerCols = ReportCells::headerCols(m, transposed);
    for (const Cell& c : cells)
        EXPECT_EQ(ReportCells::text(m, rows, cols, transposed, headerRows, headerCols, c.row, c.column, c.bandStart,
                                    cellsAcross),
                  QString::fromUtf8(c.text))
            << "row " << c.row << " column " << c.column << " band start " << c.bandStart;
}

} // namespace

TEST(ReportCells, PlainTableInOneBand)
{
    const auto m = matrix();
    ASSERT_EQ(ReportCells::headerRows(*m, false), 2);
    ASSERT_EQ(ReportCells::headerCols(*m, false), 3);
    expectCells(*m, {0, 1, 2}, {0, 1, 2, 3}, false, 10,
                {{0, 0, 0, ""}, {1, 2, 0, ""}, {0, 3, 0, "c0"}, {0, 6, 0, "c3"}, {1, 4, 0, "500.3"},
                 {2, 0, 0, "r0"}, {3, 1, 0, "s1"}, {4, 2, 0, "3.5"}, {2, 3, 0, "0.1235"}, {4, 6, 0, "23.12"}});
}

TEST(ReportCells, BandsRepeatHeaderColumnsAndContinueTheData)
{
    const auto m = matrix();
    // Five cells across: three header columns and two data columns per band.
    expectCells(*m, {0, 1, 2}, {0, 1, 2, 3}, false, 5,
                {{0, 3, 0, "c0"}, {0, 4, 0, "c1"}, {0, 5, 5, ""}, {2, 5, 5, "r0"}, {4, 7, 5, "3.5"},
                 {0, 8, 5, "c2"}, {0, 9, 5, "c3"}, {3, 9, 5, "13.12"}});
}

TEST(ReportCells, SubSetRowsAndColumnsInTheirOwnOrder)
{
    const auto m = matrix();
    expectCells(*m, {2, 0}, {3, 1}, false, 10,
                {{0, 3, 0, "c3"}, {0, 4, 0, "c1"}, {2, 0, 0, "r2"}, {3, 1, 0, "s0"}, {2, 3, 0, "23.12"},
                 {3, 4, 0, "1.123"}, {1, 3, 0, "700.3"}});
}

TEST(ReportCells, TransposedTableTurnsNamesAndBlocksAround)
{
    const auto m = matrix();
    // Header rows: the two name columns and the two Y columns; header
    // columns: the name row and the X row.
    ASSERT_EQ(ReportCells::headerRows(*m, true), 4);
    ASSERT_EQ(ReportCells::headerCols(*m, true), 2);
    expectCells(*m, {0, 1, 2}, {0, 1, 2, 3}, true, 10,
                {{0, 0, 0, ""}, {3, 1, 0, ""}, {0, 2, 0, "r0"}, {1, 3, 0, "s1"}, {2, 4, 0, "3.5"},
                 {3, 2, 0, "1e+05"}, {3, 4, 0, "3e+05"}, {4, 0, 0, "c0"}, {7, 1, 0, "700.3"},
                 {4, 2, 0, "0.1235"}, {7, 4, 0, "23.12"}, {5, 3, 0, "11.12"}});
    // Four across: two header columns and two matrix rows per band.
    expectCells(*m, {0, 1, 2}, {0, 1, 2, 3}, true, 4,
                {{4, 4, 4, "c0"}, {4, 5, 4, "400.3"}, {4, 6, 4, "20.12"}, {0, 6, 4, "r2"}, {0, 7, 4, ""}});
}

TEST(ReportCells, AtMostThreeHeaderColumns)
{
    const std::unique_ptr<NodeMatrix> wide(reportMatrix(QStringLiteral("W"), 2, 2, 3, 2, 3));
    EXPECT_EQ(ReportCells::headerRows(*wide, false), 4); // name row and three X rows
    EXPECT_EQ(ReportCells::headerCols(*wide, false), 3); // of three name and two Y columns
    EXPECT_EQ(ReportCells::headerRows(*wide, true), 5);
    EXPECT_EQ(ReportCells::headerCols(*wide, true), 3);
}

TEST(ReportCells, PositionsTakeTheFirstMatchAndLeaveOutMissingGuids)
{
    EXPECT_EQ(ReportCells::positions({"b", "gone", "a", "b"}, {"a", "b", "a"}), (QList<int>{1, 0, 1}));
    EXPECT_TRUE(ReportCells::positions({"gone"}, {"a"}).isEmpty());
}
