/*
 * Checks the three table models that show one node matrix as a centre table, fixed rows and fixed
 * columns, and the line-edit delegates that write typed text back through them. Models are pointed
 * at a node with setNodeMatrix, and what they return for data, headers and flags is compared with
 * known cell values. Edits run the other way, from text through a delegate or setData into the
 * model, after which the node's own getters tell what was stored. The last test covers result
 * tables, where a cell holding NaN reads as empty.
 */
#include "TableFixtures.h"

#include "tables/LineEditDelegates.h"
#include "tables/MatrixTableModels.h"

#include "matrix/NodeMatrixDataRef.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <cmath>
#include <limits>

using tablefixtures::Answers;
using tablefixtures::smallMatrix;

namespace {

// Commits text through a delegate as a table would after an edit.
void commit(QAbstractItemDelegate& delegate, QAbstractItemModel& model, int row, int col, const QString& text)
{
    // Declared before the editor so that the editor is destroyed first and leaves its parent. In
    // the other order the parent would delete its child and the unique_ptr would delete it again.
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(row, col)));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    // An ASSERT here leaves only this helper; the calling test goes on with its next line.
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->hasFrame());
    line->setText(text);
    // The delegate parses the text, so a refused entry leaves the model as it was and shows only
    // in the caller's checks.
    delegate.setModelData(editor.get(), &model, model.index(row, col));
}

} // namespace

TEST(MatrixTableModels, ThreeRegionsReadTheNode)
{
    auto node = smallMatrix(true);
    ASSERT_TRUE(node);
    MatrixFixedCTableViewModel centre;
    MatrixFixedHTableViewModel rows;
    MatrixFixedVTableViewModel cols;
    centre.setNodeMatrix(node.get());
    rows.setNodeMatrix(node.get());
    cols.setNodeMatrix(node.get());

    EXPECT_EQ(centre.rowCount(), 3);
    EXPECT_EQ(centre.columnCount(), 4);
    // The value fits cells counted from 1 along rows of four: 1 * 4 + 2 + 1 = 7.
    EXPECT_EQ(centre.data(centre.index(1, 2)).toDouble(), 7.0);
    // The centre table answers neither the edit role nor the background role, so an editor has to
    // take its text from the display role.
    EXPECT_FALSE(centre.data(centre.index(1, 2), Qt::EditRole).isValid());
    EXPECT_FALSE(centre.data(centre.index(1, 2), Qt::BackgroundRole).isValid());
    EXPECT_EQ(centre.headerData(0, Qt::Horizontal).toInt(), 1);

    // Fixed rows: the name row, then the X row; titles in the vertical header.
    EXPECT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.columnCount(), 4);
    EXPECT_EQ(rows.data(rows.index(0, 3)).toString(), "v4");
    EXPECT_EQ(rows.data(rows.index(1, 3)).toDouble(), 430.0);
    EXPECT_EQ(rows.headerData(0, Qt::Vertical).toString(), "name");
    EXPECT_EQ(rows.headerData(1, Qt::Vertical).toString(), "nm");
    // The name row and the X row differ in colour, and the fixed columns below use the same pair
    // for names and Y values.
    EXPECT_EQ(rows.data(rows.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(238, 232, 170));
    EXPECT_EQ(rows.data(rows.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(192, 220, 192));

    // Fixed columns: two name columns and three Y columns.
    EXPECT_EQ(cols.rowCount(), 3);
    EXPECT_EQ(cols.columnCount(), 5);
    EXPECT_EQ(cols.data(cols.index(2, 1)).toString(), "A");
    EXPECT_EQ(cols.data(cols.index(2, 3)).toDouble(), 2.2);
    EXPECT_EQ(cols.headerData(4, Qt::Horizontal).toString(), "y3");
    EXPECT_EQ(cols.data(cols.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(238, 232, 170));
    EXPECT_EQ(cols.data(cols.index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(192, 220, 192));

    // The fourth fixed column is Y column 1 of that sample.
    EXPECT_TRUE(cols.setData(cols.index(1, 3), 9.5));
    // Index 3 less the two name columns gives Y index 1. The value is read from the node, since
    // the edit must reach it and not stop in the model.
    EXPECT_EQ(node->getY(1, 1), 9.5);

    // Without X rows the fixed rows are just the name row.
    auto noX = smallMatrix(false);
    // The model already shows another node, so its counts and titles must now come from the new
    // one.
    rows.setNodeMatrix(noX.get());
    EXPECT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.headerData(0, Qt::Vertical).toString(), "name");

    for (MatrixTableModelBase* m : std::initializer_list<MatrixTableModelBase*>{&centre, &rows, &cols}) {
        // A null node stands for an empty table: both counts drop to 0 and data returns an invalid
        // QVariant.
        m->setNodeMatrix(nullptr);
        EXPECT_EQ(m->rowCount(), 0);
        EXPECT_EQ(m->columnCount(), 0);
        EXPECT_FALSE(m->data(m->index(0, 0)).isValid());
    }
}

// The flag changes after both models were attached, and setNodeMatrix is not called again, so
// flags has to reflect the node's present state.
TEST(MatrixTableModels, EditabilityFollowsTheContentFlag)
{
    auto node = smallMatrix(true);
    MatrixFixedCTableViewModel centre;
    MatrixFixedHTableViewModel rows;
    centre.setNodeMatrix(node.get());
    rows.setNodeMatrix(node.get());
    EXPECT_TRUE(centre.flags(centre.index(0, 0)) & Qt::ItemIsEditable);
    node->SetContenEditAble(false, false);
    EXPECT_FALSE(centre.flags(centre.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(rows.flags(rows.index(0, 0)) & Qt::ItemIsEditable);
    // Locking the content takes away editing only; the cells can still be selected.
    EXPECT_TRUE(rows.flags(rows.index(0, 0)) & Qt::ItemIsSelectable);
}

// setData trims and parses text itself: " 2.5e1 " is stored as 25, while "abc" returns false and
// leaves the 25 in place.
TEST(MatrixTableModels, DirectWritesStoreNumbersAndRefuseText)
{
    auto node = smallMatrix(true);
    MatrixFixedCTableViewModel centre;
    centre.setNodeMatrix(node.get());
    EXPECT_TRUE(centre.setData(centre.index(0, 0), QStringLiteral(" 2.5e1 ")));
    EXPECT_EQ(node->getMat(0, 0), 25.0);
    EXPECT_FALSE(centre.setData(centre.index(0, 0), QStringLiteral("abc")));
    EXPECT_EQ(node->getMat(0, 0), 25.0);
    // An empty string counts as a missing value: the call succeeds and the 25 becomes NaN. NaN is
    // unequal to itself, hence isnan in the check.
    EXPECT_TRUE(centre.setData(centre.index(0, 0), QString()));
    EXPECT_TRUE(std::isnan(node->getMat(0, 0)));
    // Only the edit role writes.
    EXPECT_TRUE(centre.setData(centre.index(0, 1), 99.0, Qt::DisplayRole));
    // The call above returned true although nothing was stored, so for other roles the return
    // value does not tell whether the node changed.
    EXPECT_EQ(node->getMat(0, 1), 2.0);
}

// Each table has its own delegate with its own rule for blank text: the centre stores NaN, the X
// row keeps its old number, and the name row takes the empty name.
TEST(MatrixTableModels, DelegatesTurnTextIntoCellValues)
{
    auto node = smallMatrix(true);
    MatrixFixedCTableViewModel centre;
    MatrixFixedHTableViewModel rows;
    MatrixFixedVTableViewModel cols;
    centre.setNodeMatrix(node.get());
    rows.setNodeMatrix(node.get());
    cols.setNodeMatrix(node.get());
    QLineEditDelegate centreDelegate;
    delegateForFixRowTab rowDelegate(node.get(), nullptr);
    delegateForFixColTab colDelegate(node.get(), nullptr);
    // Stands before the first commit, so the counts below cover every message the delegates raise.
    Answers answers;

    commit(centreDelegate, centre, 0, 0, QString("  "));
    EXPECT_TRUE(std::isnan(node->getMat(0, 0))) << "an emptied cell is missing, not 0";
    commit(centreDelegate, centre, 0, 1, QString("abc"));
    EXPECT_EQ(node->getMat(0, 1), 2.0);
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_TRUE(answers.texts.first().startsWith("Warning!|")) << answers.texts.first().toStdString();
    commit(centreDelegate, centre, 2, 3, QString("-1.5"));
    EXPECT_EQ(node->getMat(2, 3), -1.5);

    commit(rowDelegate, rows, 1, 2, QString(" 12.5 "));
    EXPECT_EQ(node->getX(0, 2), 12.5);
    // Blank text for an X value is dropped without a message; the total of two at the end would
    // otherwise be higher.
    commit(rowDelegate, rows, 1, 2, QString(""));
    EXPECT_EQ(node->getX(0, 2), 12.5);
    commit(rowDelegate, rows, 0, 2, QString(""));
    EXPECT_EQ(node->getColNames().at(0).at(2), "");
    // Names keep their outer spaces, unlike the number " 12.5 " above, which is trimmed before it
    // is parsed.
    commit(rowDelegate, rows, 0, 1, QString(" spaced "));
    EXPECT_EQ(node->getColNames().at(0).at(1), " spaced ");

    commit(colDelegate, cols, 0, 0, QString("first"));
    EXPECT_EQ(node->getRowNames().at(0).at(0), "first");
    // Column 4 less two name columns is Y index 2. "x7" is no number, so 0.3 stays and the second
    // message appears.
    commit(colDelegate, cols, 0, 4, QString("x7"));
    EXPECT_EQ(node->getY(0, 2), 0.3);
    EXPECT_EQ(answers.texts.size(), 2);

    // The editor is filled from the display role, in full precision.
    node->setMat(1, 1, 0.123456789012345);
    QWidget parent;
    std::unique_ptr<QWidget> editor(centreDelegate.createEditor(&parent, QStyleOptionViewItem(), centre.index(1, 1)));
    centreDelegate.setEditorData(editor.get(), centre.index(1, 1));
    // With six significant digits the editor would show 0.123457, and committing it untouched
    // would change the stored value.
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor.get())->text(), "0.123456789012345");
}

// This delegate chooses the type from the trimmed text: " 3.25 " becomes the double 3.25, " label
// " the string "label", and blanks an invalid QVariant.
TEST(MatrixTableModels, VariantDelegateKeepsTextAndNumbers)
{
    QStandardItemModel grid(1, 3);
    QLineEditDelegate4QVariant delegate;
    commit(delegate, grid, 0, 0, QString(" 3.25 "));
    commit(delegate, grid, 0, 1, QString(" label "));
    commit(delegate, grid, 0, 2, QString("   "));
    EXPECT_EQ(grid.data(grid.index(0, 0)).type(), QVariant::Double);
    EXPECT_EQ(grid.data(grid.index(0, 0)).toDouble(), 3.25);
    EXPECT_EQ(grid.data(grid.index(0, 1)).toString(), "label");
    EXPECT_FALSE(grid.data(grid.index(0, 2)).isValid());
}

// A result table holds NaN where it has no value: where none belongs (the F
// ratio and p value of the ANOVA's error and total rows) and where its
// statistic is 0 / 0 (the explained variance of a column of zeros, the
// sensitivity of a class without samples). Those cells showed "nan"; they
// are empty, while a data matrix still shows what its cells hold.
TEST(MatrixTableModels, ResultCellsWithoutValueAreEmpty)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const arma::mat anova = {{25.0, 3.0, 8.3, 28.7, 0.0036}, {1.2, 4.0, 0.29, nan, nan}, {26.2, 7.0, 3.7, nan, nan}};
    VLT::Interfaces::NodeMatrixDataRef table(QStringLiteral("ANOVA Summary"), anova, false, false);
    table.SetTag(QStringLiteral("Anova Summary"));
    MatrixFixedCTableViewModel centre;
    centre.setNodeMatrix(&table);
    ASSERT_EQ(centre.rowCount(), 3);
    EXPECT_EQ(centre.data(centre.index(0, 3)).toDouble(), 28.7);
    EXPECT_EQ(centre.data(centre.index(0, 4)).toDouble(), 0.0036);
    for (int row : {1, 2}) {
        // Only the cells with NaN are blanked, not their rows: row 1 still gives 0.29 in column 2.
        EXPECT_EQ(centre.data(centre.index(row, 2)).toDouble(), anova(row, 2));
        for (int col : {3, 4})
            EXPECT_EQ(centre.data(centre.index(row, col)).toString(), QString()) << row << ", " << col;
    }

    // The braces make a matrix of one row and two columns; the transpose turns it into one column
    // with two rows.
    const arma::mat rates = arma::mat{0.75, nan}.t();
    VLT::Interfaces::NodeMatrixDataRef sensitivity(QStringLiteral("Sensitivity"), rates, false, false);
    sensitivity.SetTag(QStringLiteral("Sensitivity"));
    centre.setNodeMatrix(&sensitivity);
    EXPECT_EQ(centre.data(centre.index(0, 0)).toDouble(), 0.75);
    EXPECT_EQ(centre.data(centre.index(1, 0)).toString(), QString());

    // Explained X variable variance with a column of zeros: 0 before the
    // first component, as everywhere, then 0 / 0.
    const arma::mat explained = {{0.0, 0.0}, {42.5, nan}};
    // This table gets no tag, unlike the two before it, and its NaN must still read as empty.
    VLT::Interfaces::NodeMatrixDataRef variance(QStringLiteral("Explained X Variable Variance"), explained, false,
                                                false);
    centre.setNodeMatrix(&variance);
    EXPECT_EQ(centre.data(centre.index(0, 1)).toDouble(), 0.0);
    EXPECT_EQ(centre.data(centre.index(1, 0)).toDouble(), 42.5);
    EXPECT_EQ(centre.data(centre.index(1, 1)).toString(), QString());

    auto data = smallMatrix(false);
    ASSERT_TRUE(data);
    // The same model object now passes the NaN through, so the rule depends on the attached node
    // and not on the model.
    data->setMat(0, 1, nan);
    centre.setNodeMatrix(data.get());
    EXPECT_TRUE(std::isnan(centre.data(centre.index(0, 1)).toDouble()));
}
