/*
 * Checks how a view of chosen rows and columns reads, measures and sorts the data of the matrix it
 * points to. A small matrix class with one name column and one Y column feeds the sorting tests,
 * and a helper turns the view's row GUIDs into letters, so that an expected order reads as a list.
 * Matrices are declared before the views on them, so a view goes out of scope before the matrix it
 * reads from.
 */
#include "MatrixFixture.h"

#include "matrix/NodeMatrixSubSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace VLT::Interfaces;
using namespace matrixtest;

namespace {

// Rows a..d of one data column, with a name column and a Y column.
class SortMatrix : public NodeMatrix
{
public:
    // The three lists must have the same length, one entry per row; y may hold NaN for a missing
    // value.
    SortMatrix(const arma::vec& values, const QStringList& names, const arma::vec& y)
        : NodeMatrix("M", arma::Mat<double>(values), false, false)
    {
        RowNames = {names};
        Y = arma::Mat<double>(y);
        Y_Titles = {"y"};
        Y_colGUIDs = QStringList{guid()};
    }
};

// matrixRows holds the GUIDs in matrix order and labels the letters in that same order, so a GUID
// found at position 2 gives labels[2]. Each GUID of the view must occur in matrixRows, since
// indexOf gives -1 otherwise, which is no valid index.
QStringList order(const NodeMatrixSubSet& s, const QStringList& labels, const QStringList& matrixRows)
{
    QStringList out;
    for (const QString& g : s.getRowGUIDs())
        out << labels[matrixRows.indexOf(g)];
    return out;
}

} // namespace

TEST(SubSetAccess, ReadsThroughPositions)
{
    LabelledMatrix m; // 3 x 4, two X rows, one Y column, one name row and column
    // View cell (0, 0) is matrix cell (2, 3) and view cell (1, 1) is matrix cell (0, 1). Both
    // lists run backwards, so that a mix-up of view and matrix positions shows.
    NodeMatrixSubSet s("S", &m, QVector<int>{2, 0}, QVector<int>{3, 1}, nullptr);

    EXPECT_EQ(s.getFixedRowNum(), 3);
    EXPECT_EQ(s.getFixedColNum(), 2);
    EXPECT_EQ(s.getMatData(0, 0), -12.0);
    EXPECT_EQ(s.getMatData(1, 1), 2.0);
    // Row 2 exists in the matrix but not in the two-row view, so the view's own size is the limit.
    EXPECT_TRUE(std::isnan(s.getMatData(2, 0)));
    EXPECT_TRUE(std::isnan(s.getMatData(0, -1)));

    EXPECT_TRUE(arma::approx_equal(s.getMatDataRow(0), arma::Mat<double>{{-12.0, 10.0}}, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(s.getMatDataCol(1), arma::Mat<double>(arma::vec{10.0, 2.0}), "absdiff", 0.0));
    EXPECT_TRUE(s.getMatDataRow(5).is_empty());
    EXPECT_TRUE(arma::approx_equal(s.getX(0), arma::Mat<double>{{930.0, 910.0}}, "absdiff", 0.0));
    EXPECT_TRUE(s.getX(2).is_empty());
    EXPECT_EQ(s.getX(1, 0), 0.4);
    EXPECT_TRUE(std::isnan(s.getX(1, 2)));
    EXPECT_TRUE(arma::approx_equal(s.getY(0), arma::Mat<double>(2, 1, arma::fill::ones), "absdiff", 0.0));
    EXPECT_TRUE(s.getY(1).is_empty());
    EXPECT_TRUE(std::isnan(s.getY(0, 1)));

    double lo = 0, hi = 0;
    s.getMatDataMinMax(lo, hi);
    EXPECT_EQ(lo, -12.0);
    EXPECT_EQ(hi, 10.0);
    s.getMatDataRowMinMax(1, lo, hi);
    EXPECT_EQ(lo, 2.0);
    EXPECT_EQ(hi, 4.0);
    s.getMatDataColMinMax(0, lo, hi);
    EXPECT_EQ(lo, -12.0);
    EXPECT_EQ(hi, 4.0);
    s.getX_MinMax(0, lo, hi);
    EXPECT_EQ(lo, 910.0);
    EXPECT_EQ(hi, 930.0);
    // A preset value that no result here would give shows that a bad index leaves both outputs as
    // they were.
    lo = hi = 7;
    s.getY_MinMax(3, lo, hi);
    s.getMatDataRowMinMax(-1, lo, hi);
    EXPECT_EQ(lo, 7.0);
    EXPECT_EQ(hi, 7.0);

    // Fixed columns: the name column, then Y; fixed rows: the name row, then X.
    EXPECT_EQ(s.getFixedColHead(0, 0), QString("#_3"));
    EXPECT_EQ(s.getFixedColHead(1, 1), QString("1"));
    EXPECT_TRUE(s.getFixedColHead(0, 2).isNull());
    EXPECT_TRUE(s.getFixedColHead(2, 0).isNull());
    EXPECT_EQ(s.getFixedRowHead(0, 1), QString("Var_2"));
    EXPECT_EQ(s.getFixedRowHead(1, 0), QString("930"));
    EXPECT_EQ(s.getFixedRowHead(2, 1), QString("0.2"));
    EXPECT_TRUE(s.getFixedRowHead(3, 0).isNull());
}

TEST(SubSetAccess, ColumnSelectedTwiceReadsEverywhere)
{
    LabelledMatrix m;
    NodeMatrixSubSet s("S", &m, QVector<int>{0, 1, 2, 0}, QVector<int>{0, 1, 2, 3, 3}, nullptr);
    // The fifth column of the view lies beyond the matrix's four, but is column 4 again.
    EXPECT_EQ(s.getX(0, 4), 930.0);
    EXPECT_EQ(s.getY(3, 0), 1.0);
    EXPECT_EQ(s.getFixedColHead(3, 0), QString("#_1"));
}

TEST(SubSetAccess, WithoutMatrixEverythingIsEmpty)
{
    // The positions asked for count for nothing without a matrix. The range search leaves its
    // outputs at 3 and 4, and sorting has nothing to do yet reports success.
    NodeMatrixSubSet s("S", nullptr, QVector<int>{0}, QVector<int>{0}, nullptr);
    EXPECT_EQ(s.getFixedRowNum(), 0);
    EXPECT_EQ(s.getFixedColNum(), 0);
    EXPECT_TRUE(std::isnan(s.getMatData(0, 0)));
    EXPECT_TRUE(s.getMatDataCol(0).is_empty());
    EXPECT_TRUE(s.getY(0).is_empty());
    EXPECT_TRUE(s.getFixedRowHead(0, 0).isNull());
    double lo = 3, hi = 4;
    s.getMatDataMinMax(lo, hi);
    EXPECT_EQ(lo, 3.0);
    EXPECT_EQ(hi, 4.0);
    EXPECT_TRUE(s.cTabSortInc(0));
}

TEST(SubSetAccess, MinMaxPassesOverMissingValues)
{
    NodeMatrix m("M", arma::Mat<double>{{std::nan(""), 2}, {-1, std::nan("")}}, false, false);
    NodeMatrixSubSet s("S", &m, QVector<int>{0, 1}, QVector<int>{0, 1}, nullptr);
    double lo = 0, hi = 0;
    s.getMatDataMinMax(lo, hi);
    EXPECT_EQ(lo, -1.0);
    EXPECT_EQ(hi, 2.0);
    // The only cell is NaN, so the limits end up crossed, lo at plus and hi at minus infinity.
    // That differs from the view without a matrix, which does not write the outputs at all.
    NodeMatrixSubSet onlyMissing("S", &m, QVector<int>{0}, QVector<int>{0}, nullptr);
    onlyMissing.getMatDataMinMax(lo, hi);
    EXPECT_EQ(lo, std::numeric_limits<double>::infinity());
    EXPECT_EQ(hi, -std::numeric_limits<double>::infinity());
}

TEST(SubSetAccess, SortingMovesRowsWithTheirGuidsAndNames)
{
    const QStringList labels = {"a", "b", "c", "d"};
    // Rows a and c share the value 3 and the text "x", a and b share the Y value 2, and c has no Y
    // value, so each sort key has a tie to settle.
    SortMatrix m(arma::vec{3, 1, 3, 2}, {"x", "y", "x", "B"}, arma::vec{2, 2, std::nan(""), 1});
    NodeMatrixSubSet s("S", &m, QVector<int>{0, 1, 2, 3}, QVector<int>{0}, nullptr);
    const QStringList rows = m.getRowGUIDs();

    const struct
    {
        bool (NodeMatrixSubSet::*sort)(int);
        int column;
        QStringList expected;
    } cases[] = {
        {&NodeMatrixSubSet::cTabSortInc, 0, {"b", "d", "a", "c"}},
        {&NodeMatrixSubSet::cTabSortDec, 0, {"a", "c", "d", "b"}},
        // Code-unit order: "B" before "x"; equal texts reverse on the way up.
        {&NodeMatrixSubSet::fixColTabSortInc, 0, {"d", "c", "a", "b"}},
        {&NodeMatrixSubSet::fixColTabSortDec, 0, {"b", "a", "c", "d"}},
        // By the Y column; the missing value goes last.
        {&NodeMatrixSubSet::fixColTabSortInc, 1, {"d", "a", "b", "c"}},
        {&NodeMatrixSubSet::fixColTabSortDec, 1, {"a", "b", "d", "c"}},
    };
    for (const auto& c : cases) {
        // Start from the matrix order each time.
        NodeMatrixSubSet view("S", &m, QVector<int>{0, 1, 2, 3}, QVector<int>{0}, nullptr);
        EXPECT_TRUE((view.*c.sort)(c.column));
        EXPECT_EQ(order(view, labels, rows), c.expected);
        // GUID, stored position, name and value must move together. In the first case view row 0
        // is b, so p is 1, the name is "y" and the value is 1.
        for (int i = 0; i < view.getMatRowNum(); ++i) {
            const int p = rows.indexOf(view.getRowGUIDs()[i]);
            EXPECT_EQ(int(view.getvRowIndex_in_ParentMatrix()[arma::uword(i)]), p);
            EXPECT_EQ(view.getFixedColHead(i, 0), m.getRowNames()[0][p]);
            EXPECT_EQ(view.getMatData(i, 0), m.getMat(p, 0));
        }
    }
    // Equal texts on the way up: x, y, x gives c, a, b; on the way down b, a, c.
    SortMatrix m3(arma::vec{0, 0, 0}, {"x", "y", "x"}, arma::vec{0, 0, 0});
    const QStringList rows3 = m3.getRowGUIDs();
    NodeMatrixSubSet up("S", &m3, QVector<int>{0, 1, 2}, QVector<int>{0}, nullptr);
    up.fixColTabSortInc(0);
    EXPECT_EQ(order(up, labels, rows3), (QStringList{"c", "a", "b"}));
    NodeMatrixSubSet down("S", &m3, QVector<int>{0, 1, 2}, QVector<int>{0}, nullptr);
    down.fixColTabSortDec(0);
    EXPECT_EQ(order(down, labels, rows3), (QStringList{"b", "a", "c"}));
}

TEST(SubSetAccess, TextsCompareByCodeUnit)
{
    // As text "10" comes before "9" because '1' precedes '9', and digits precede letters; a
    // comparison by number would put 9 first.
    SortMatrix m(arma::vec{0, 0, 0}, {"9", "a", "10"}, arma::vec{0, 0, 0});
    NodeMatrixSubSet s("S", &m, QVector<int>{0, 1, 2}, QVector<int>{0}, nullptr);
    s.fixColTabSortInc(0);
    EXPECT_EQ(order(s, {"9", "a", "10"}, m.getRowGUIDs()), (QStringList{"10", "9", "a"}));
}
