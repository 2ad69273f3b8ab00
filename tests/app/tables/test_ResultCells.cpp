// One rule for a result cell without a value (NaN): empty in the result
// table, in a row set made from it and in the table beside a result plot,
// and copied empty from each; a data matrix and its sets show what they hold.
#include "TableFixtures.h"

#include "tables/AlgorithmTableModels.h"
#include "tables/MatrixSubTableModels.h"
#include "tables/MatrixTableModels.h"
#include "tables/TableViews.h"

#include "matrix/NodeMatrixDataRef.h"
#include "matrix/NodeMatrixRowSet.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <cmath>
#include <limits>

using VLT::Interfaces::NodeMatrixDataRef;
using VLT::Interfaces::NodeMatrixRowSet;

namespace {

QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}

QModelIndexList all(const QAbstractItemModel& model)
{
    QModelIndexList cells;
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.index(r, c);
    return cells;
}

} // namespace

TEST(ResultCells, EmptyInRowSetsOfAResultTableAndBesideResultPlots)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Explained X variable variance of a model whose second variable is all
    // zeros: 0 before the first component, then 0 / 0 for that variable.
    const arma::mat explained = {{0.0, 0.0, 0.0}, {42.5, nan, 17.25}, {61.0, nan, 30.5}};
    NodeMatrixDataRef table(QStringLiteral("Explained X Variable Variance"), explained, true, true);
    MatrixFixedCTableViewModel tableModel;
    tableModel.setNodeMatrix(&table);
    ASSERT_EQ(tableModel.rowCount(), 3);
    tableModel.copySelection(all(tableModel));
    const QString tableText = clipboard();
    EXPECT_EQ(tableText, QStringLiteral("0\t0\t0\r\n42.5\t\t17.25\r\n61\t\t30.5"));

    // A row set of the table's last two rows: the same cells, shown and copied as the table does.
    NodeMatrixRowSet rows(QStringLiteral("RSets"), &table, QVector<int>{1, 2});
    MatrixFixedCSubTableViewModel rowsModel;
    rowsModel.setNodeMatrixSubSet(&rows);
    ASSERT_EQ(rowsModel.rowCount(), 2);
    ASSERT_EQ(rowsModel.columnCount(), 3);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(rowsModel.data(rowsModel.index(r, 0)).toDouble(), explained(r + 1, 0));
        EXPECT_EQ(rowsModel.data(rowsModel.index(r, 1)).toString(), QString()) << r;
        EXPECT_EQ(rowsModel.data(rowsModel.index(r, 1), Qt::EditRole).toString(), QString()) << r;
    }
    copyCellsToClipboard(&rowsModel, all(rowsModel));
    EXPECT_EQ(clipboard(), tableText.section(QStringLiteral("\r\n"), 1));

    // The table beside a plot of the table's second and third columns, and
    // the fixed columns where a set without Y stands below one with Y.
    AlgorithmPlotModel beside;
    beside.setAlgorithmTableData(Qt::blue, Qt::red, false, &table, 1, &table, 2);
    ASSERT_EQ(beside.rowCount(), 3);
    ASSERT_EQ(beside.columnCount(), 2);
    EXPECT_EQ(beside.data(beside.index(1, 0)).toString(), QString());
    EXPECT_EQ(beside.data(beside.index(1, 1)).toDouble(), 17.25);
    copyCellsToClipboard(&beside, all(beside));
    EXPECT_EQ(clipboard(), QStringLiteral("0\t0\r\n\t17.25\r\n\t30.5"));
    auto withY = tablefixtures::smallMatrix(false);
    ASSERT_TRUE(withY);
    AlgorithmFixVModel names;
    names.setAlgorithmTableData(withY.get(), 0, &table, 0);
    ASSERT_EQ(names.rowCount(), 6);
    ASSERT_EQ(names.columnCount(), 5); // two name columns, three Y columns
    EXPECT_EQ(names.data(names.index(2, 4)).toDouble(), 2.3);
    EXPECT_EQ(names.data(names.index(4, 3)).toString(), QString());

    // A data matrix and its row sets show what their cells hold.
    auto data = tablefixtures::smallMatrix(false);
    ASSERT_TRUE(data);
    data->setMat(1, 2, nan);
    NodeMatrixRowSet dataRows(QStringLiteral("RSets"), data.get(), QVector<int>{1});
    rowsModel.setNodeMatrixSubSet(&dataRows);
    EXPECT_TRUE(std::isnan(rowsModel.data(rowsModel.index(0, 2)).toDouble()));
}
