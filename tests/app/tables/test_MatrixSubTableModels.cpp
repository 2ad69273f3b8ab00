/*
 * Checks the three table models that show a NodeMatrixSubSet, a choice of rows and columns of a
 * matrix in an order of its own. Each test builds a node and a subset over it, attaches the models
 * with setNodeMatrixSubSet(), and reads cells, headers, colours and flags through the usual model
 * calls. The subset is given the node's address, so the node is declared first and outlives it.
 * Copy tests read the shared clipboard straight after each copy, before the next one overwrites
 * it.
 */
#include "TableFixtures.h"

#include "tables/MatrixSubTableModels.h"
#include "tables/TableViews.h"

#include "matrix/NodeMatrixSubSet.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>

using tablefixtures::smallMatrix;
using VLT::Interfaces::NodeMatrixSubSet;

TEST(MatrixSubTableModels, RegionsOfAViewAndTheirColours)
{
    auto node = smallMatrix(true);
    // The index lists set the order as well as the choice: view row 0 is matrix row 2 and view
    // column 1 is matrix column 3, so centre cell (0, 1) shows matrix cell (2, 3).
    NodeMatrixSubSet view(QStringLiteral("v"), node.get(), QVector<int>{2, 0}, QVector<int>{1, 3});
    MatrixFixedCSubTableViewModel centre;
    MatrixFixedHSubTableViewModel rows;
    MatrixFixedVSubTableViewModel cols;
    centre.setNodeMatrixSubSet(&view);
    rows.setNodeMatrixSubSet(&view);
    cols.setNodeMatrixSubSet(&view);

    EXPECT_EQ(centre.rowCount(), 2);
    EXPECT_EQ(centre.columnCount(), 2);
    EXPECT_EQ(centre.data(centre.index(0, 1)).toDouble(), 12.0); // sample 3, variable 4
    EXPECT_FALSE(centre.flags(centre.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.data(rows.index(0, 1)).toString(), "v4");
    EXPECT_EQ(rows.data(rows.index(1, 0)).toString(), "410");
    EXPECT_EQ(rows.headerData(1, Qt::Vertical).toString(), "nm");
    // The name row and the X row have different background colours; the last fixed column shares
    // the colour of the X row.
    EXPECT_EQ(rows.data(rows.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(238, 232, 170));
    EXPECT_EQ(rows.data(rows.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(192, 220, 192));
    EXPECT_EQ(cols.columnCount(), 5);
    EXPECT_EQ(cols.data(cols.index(1, 0)).toString(), "s1");
    EXPECT_EQ(cols.headerData(2, Qt::Horizontal).toString(), "y1");
    EXPECT_EQ(cols.data(cols.index(0, 4), Qt::BackgroundRole).value<QColor>(), QColor(192, 220, 192));

    // Sorting reorders the view's rows, not the matrix.
    EXPECT_TRUE(centre.sortIncByColumn(0));
    // Column 0 read 10, 2 before the sort and reads 2, 10 after it, while the matrix keeps both
    // values in their rows.
    EXPECT_EQ(centre.data(centre.index(0, 0)).toDouble(), 2.0);
    EXPECT_EQ(node->getMat(0, 1), 2.0);
    EXPECT_EQ(node->getMat(2, 1), 10.0);

    // The list type is spelled out because the three pointers have different types and none could
    // be deduced.
    for (MatrixSubTableModelBase* m : std::initializer_list<MatrixSubTableModelBase*>{&centre, &rows, &cols}) {
        m->setNodeMatrixSubSet(nullptr);
        EXPECT_EQ(m->rowCount(), 0);
        EXPECT_EQ(m->columnCount(), 0);
    }
}

TEST(MatrixSubTableModels, SelectableRestrictionFindAndCopy)
{
    auto node = smallMatrix(true);
    NodeMatrixSubSet view(QStringLiteral("v"), node.get(), QVector<int>{0, 1, 2}, QVector<int>{0, 1, 2, 3});
    MatrixFixedCSubTableViewModel centre;
    centre.setNodeMatrixSubSet(&view);
    // The two numbers are single columns, not the ends of a range: column 2 lies between them and
    // still cannot be selected. Restricted cells stay enabled, and passing false lifts the
    // restriction.
    centre.setSelectableRestriction(1, 3, true);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(bool(centre.flags(centre.index(0, c)) & Qt::ItemIsSelectable), c == 1 || c == 3) << c;
    EXPECT_TRUE(centre.flags(centre.index(0, 0)) & Qt::ItemIsEnabled);
    centre.setSelectableRestriction(0, 0, false);
    EXPECT_TRUE(centre.flags(centre.index(2, 0)) & Qt::ItemIsSelectable);

    MatrixFixedVSubTableViewModel cols;
    cols.setNodeMatrixSubSet(&view);
    // Whole cell, letter case ignored; "s" alone begins cells but matches none.
    EXPECT_EQ(cols.findNextWholeText(cols.index(0, 0), "S2"), cols.index(1, 0));
    EXPECT_FALSE(cols.findNextWholeText(cols.index(0, 0), "s").isValid());
    // From (2, 1) "a" wraps round to (0, 1) before reaching (2, 1) itself.
    EXPECT_EQ(cols.findNextWholeText(cols.index(2, 1), "a"), cols.index(0, 1));
    // An invalid start index is accepted and the search runs from the top.
    EXPECT_EQ(cols.findNextWholeText(QModelIndex(), "b"), cols.index(1, 1));

    MatrixFixedHSubTableViewModel rows;
    rows.setNodeMatrixSubSet(&view);
    EXPECT_TRUE(rows.copyIndexesToClipboard({rows.index(0, 0), rows.index(0, 1), rows.index(1, 0)}));
    // Cell (1, 1) is not among the copied ones; its place shows as a second tab after 400.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "v1\tv2\r\n400\t\t");
}

TEST(MatrixSubTableModels, ViewWithoutNameRowsPaintsEveryFixedRowAsNumbers)
{
    VLT::Interfaces::NodeMatrix node(QStringLiteral("plain"));
    arma::mat data(2, 3, arma::fill::ones);
    ASSERT_TRUE(node.resetData("plain", data, {}, {}, {}, {}, {}, {}, {}, arma::mat{{1, 2, 3}}, {QStringLiteral("x")},
                               nullptr, false));
    NodeMatrixSubSet view(QStringLiteral("v"), &node, QVector<int>{0, 1}, QVector<int>{0, 2});
    MatrixFixedHSubTableViewModel rows;
    rows.setNodeMatrixSubSet(&view);
    // Without column names there is no name row, so the X values move up to row 0. View column 1
    // is matrix column 2, which gives "3" and the number colour.
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.data(rows.index(0, 1)).toString(), "3");
    EXPECT_EQ(rows.data(rows.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(192, 220, 192));
}

TEST(MatrixSubTableModels, FixedRowsAndColumnsCopyEveryDigit)
{
    VLT::Interfaces::NodeMatrix node(QStringLiteral("digits"));
    // 1/3 and 1234.56789012 need more than the six digits of a default number format, so a
    // shortened copy would show.
    ASSERT_TRUE(node.resetData("digits", arma::mat(2, 2, arma::fill::ones), {QStringList{"s1", "s2"}}, {}, {"id"},
                               {}, {}, arma::mat(arma::colvec{0.123456789, -2.5e-7}), {QStringLiteral("y")},
                               arma::mat{{1234.56789012, 1.0 / 3.0}}, {QStringLiteral("x")}, nullptr, false));
    NodeMatrixSubSet view(QStringLiteral("v"), &node, QVector<int>{1, 0}, QVector<int>{0, 1});
    MatrixFixedHSubTableViewModel rows;
    rows.setNodeMatrixSubSet(&view);
    EXPECT_TRUE(rows.copyIndexesToClipboard({rows.index(0, 0), rows.index(0, 1)}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1234.56789012\t0.3333333333333333");
    MatrixFixedVSubTableViewModel cols;
    cols.setNodeMatrixSubSet(&view);
    EXPECT_TRUE(copyCellsToClipboard(&cols, {cols.index(0, 0), cols.index(0, 1), cols.index(1, 1)}));
    // The view lists sample 1 first, so s2 and its Y value lead. Cell (1, 0) was left out, and the
    // tab before 0.123456789 keeps that value in its column.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "s2\t-2.5e-07\r\n\t0.123456789");
}
