// Editing the fixed columns (name columns, Y columns) and fixed rows (name rows, X rows).

#include "MatrixFixture.h"

#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "matrix/NodeMatrixSubSet.h"
#include "project/NodeFold.h"

#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace VLT::Interfaces;
using namespace matrixtest;

namespace {

QModelIndexList cells(const QVector<QPair<int, int>>& at)
{
    static QStandardItemModel model(20, 20);
    QModelIndexList out;
    for (const auto& rc : at)
        out << model.index(rc.first, rc.second);
    return out;
}

// Three samples with the name texts given and the Y values given.
struct Samples
{
    NodeMatrix m{"M", arma::Mat<double>(arma::vec{0, 1, 2}), false, false};

    Samples(const QStringList& names, const arma::vec& y)
    {
        for (int i = 0; i < 3; ++i)
            m.setRowName(i, 0, names[i]);
        m.fixColTableAppendY();
        for (int i = 0; i < 3; ++i)
            m.setY(i, 0, y[arma::uword(i)]);
    }

    // The data value of each sample tells where it came from.
    arma::vec order() const { return m.getMat()->col(0); }
};

} // namespace

TEST(FixedBands, NewItemsTakeTheFirstFreeTitle)
{
    NodeMatrix m("M", arma::Mat<double>(2, 4, arma::fill::ones), true, true); // titles "#" and "V"
    for (int i = 0; i < 3; ++i)
        m.fixColTableAppendFixCol();
    EXPECT_EQ(m.getRowNamesTitles(), QVector<QString>({"#", "#1", "#2", "#3"}));
    EXPECT_EQ(m.getRowNames()[1], QStringList({"S_1", "S_2"}));

    NodeMatrix plain("P", arma::Mat<double>(2, 4, arma::fill::ones), false, false); // empty titles
    plain.fixColTableAppendFixCol();
    EXPECT_EQ(plain.getRowNamesTitles().last(), QString("#"));
    plain.fixRowTableAppendFixRow();
    EXPECT_EQ(plain.getColNamesTitles().last(), QString("V"));
    EXPECT_EQ(plain.getColNames().last(), QStringList({"V_1", "V_2", "V_3", "V_4"}));

    // Y: "y1" and a zero column as long as the samples, then "y2".
    plain.fixColTableAppendY();
    EXPECT_EQ(plain.getY_Title(), QVector<QString>({"y1"}));
    EXPECT_TRUE(arma::approx_equal(*plain.getY(), arma::Mat<double>(2, 1, arma::fill::zeros), "absdiff", 0.0));
    plain.fixColTableAppendY();
    EXPECT_EQ(plain.getY_Title(), QVector<QString>({"y1", "y2"}));
    EXPECT_EQ(plain.getYcolGUIDs().size(), 2);

    // X: the row 1, 2, ..., n titled "x", then "x1".
    plain.fixRowTableAppendX();
    plain.fixRowTableAppendX();
    EXPECT_TRUE(arma::approx_equal(plain.getX()->row(0), arma::rowvec{1, 2, 3, 4}, "absdiff", 0.0));
    EXPECT_EQ(plain.getX_Title(), QVector<QString>({"x", "x1"}));
    EXPECT_EQ(plain.getFixedRowNum(), 4);
    EXPECT_EQ(plain.getFixedColNum(), 4);
}

TEST(FixedBands, InsertionsPlaceItemsByTheFirstCellAndNoticeThePlots)
{
    NodeMatrix m("M", arma::Mat<double>(2, 3, arma::fill::ones), true, true);
    auto* plot = new NodeMatrixRowSetPlot("P", PlotEachRow, PlotLine, &m, QVector<int>{0}, new NodeFoldPlots(&m));
    QSignalSpy fixCols(plot, &NodeMatrixSubSet::singal_deletedFixColGUIDs);
    QSignalSpy fixRows(plot, &NodeMatrixSubSet::singal_deletedFixRowGUIDs);
    m.fixColTableAppendY();
    m.fixColTableAppendY(); // fixed columns: "#", y1, y2

    // First cell in a Y column: the name column goes after the last name column.
    m.fixColTableInsertFixCol(cells({{0, 2}, {0, 0}}));
    EXPECT_EQ(m.getRowNamesTitles(), QVector<QString>({"#", "#1"}));
    // First cell in a name column: the Y column becomes the first one.
    m.fixColTableInsertY(cells({{1, 0}}));
    EXPECT_EQ(m.getY_Title(), QVector<QString>({"y3", "y1", "y2"}));
    // Inside the Y band: before that Y column.
    m.fixColTableInsertY(cells({{0, 4}}));
    EXPECT_EQ(m.getY_Title(), QVector<QString>({"y3", "y1", "y4", "y2"}));
    EXPECT_EQ(m.getY()->n_cols, 4u);
    EXPECT_EQ(fixCols.count(), 3);
    EXPECT_TRUE(fixCols[0][0].toStringList().isEmpty());
    // Outside the band or without cells nothing changes.
    m.fixColTableInsertY(cells({{0, 9}}));
    m.fixColTableInsertY({});
    m.fixColTableInsertFixCol({});
    EXPECT_EQ(m.getFixedColNum(), 6);

    // Rows: the X row goes before the first X row when the cell is in a name row.
    m.fixRowTableAppendX();
    m.fixRowTableInsertX(cells({{0, 0}}), 0);
    EXPECT_EQ(m.getX_Title(), QVector<QString>({"x1", "x"}));
    EXPECT_TRUE(arma::approx_equal(m.getX()->row(0), arma::rowvec{1, 2, 3}, "absdiff", 0.0));
    m.fixRowTableInsertFixRow(cells({{0, 0}}), 0);
    EXPECT_EQ(m.getColNamesTitles(), QVector<QString>({"V1", "V"}));
    EXPECT_EQ(fixRows.count(), 2);
}

namespace {
QStringList g_debugLines;
void keepDebugLine(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg)
        g_debugLines << text;
}
} // namespace

// Each insertion writes its line once for every plot below the matrix, and
// nothing for a set; the appends write none.
TEST(FixedBands, InsertionsWriteOneDebugLinePerPlot)
{
    NodeMatrix m("M", arma::Mat<double>(2, 3, arma::fill::ones), true, true);
    auto* plots = new NodeFoldPlots(&m);
    new NodeMatrixRowSetPlot("P1", PlotEachRow, PlotLine, &m, QVector<int>{0}, plots);
    new NodeMatrixRowSetPlot("P2", PlotEachRow, PlotLine, &m, QVector<int>{1}, plots);
    new NodeMatrixRowSet("Set", &m, QVector<int>{0}, new NodeFold("Sets", &m));
    m.fixRowTableAppendX();
    const struct
    {
        const char* line;
        std::function<void()> insert;
    } cases[] = {
        {" NodeMatrix::fixColTableInsertFixCol ", [&] { m.fixColTableInsertFixCol(cells({{0, 0}})); }},
        {" NodeMatrix::fixColTableInsertY ", [&] { m.fixColTableInsertY(cells({{0, 0}})); }},
        {" NodeMatrix::fixRowTableInsertFixRow ", [&] { m.fixRowTableInsertFixRow(cells({{0, 0}}), 0); }},
        {"NodeMatrix::fixRowTableInsertX", [&] { m.fixRowTableInsertX(cells({{1, 0}}), 0); }},
        {nullptr, [&] {
             m.fixColTableAppendFixCol();
             m.fixColTableAppendY();
             m.fixRowTableAppendFixRow();
             m.fixRowTableAppendX();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "appends");
        g_debugLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepDebugLine);
        c.insert();
        qInstallMessageHandler(previous);
        const QStringList expected = c.line ? QStringList{c.line, c.line} : QStringList();
        EXPECT_EQ(g_debugLines.join('|').toStdString(), expected.join('|').toStdString());
    }
}

TEST(FixedBands, DeletionGoesHighestFirstAndKeepsTheLastFixedColumn)
{
    NodeMatrix m("M", arma::Mat<double>(2, 3, arma::fill::ones), true, true);
    m.fixColTableAppendY();
    m.fixColTableAppendY(); // "#", y1, y2
    auto* plain = new NodeMatrixSubSet("S", &m, QVector<int>{0}, QVector<int>{0}, new NodeFoldSubSets(&m));
    auto* plot = new NodeMatrixRowSetPlot("P", PlotEachRow, PlotLine, &m, QVector<int>{0}, new NodeFoldPlots(&m));
    QSignalSpy plainUpdated(plain, &NodeMatrixSubSet::signal_updateView);
    QSignalSpy plotDeleted(plot, &NodeMatrixSubSet::singal_deletedFixColGUIDs);
    const QStringList y = m.getYcolGUIDs();

    // Every cell of the two Y columns.
    m.fixColTableDelete(cells({{0, 1}, {1, 1}, {0, 2}, {1, 2}}));
    EXPECT_TRUE(m.getYcolGUIDs().isEmpty());
    EXPECT_EQ(m.getY_Title().size(), 0);
    ASSERT_EQ(plotDeleted.count(), 1);
    EXPECT_EQ(plotDeleted[0][0].toStringList(), QStringList({y[1], y[0]}));
    EXPECT_EQ(plainUpdated.count(), 1);

    // All fixed columns selected: exactly one stays, the lowest-numbered.
    m.fixColTableAppendFixCol();
    m.fixColTableAppendY();
    const QString first = m.getRowNamesGUIDs()[0];
    m.fixColTableDelete(cells({{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(m.getFixedColNum(), 1);
    EXPECT_EQ(m.getRowNamesGUIDs(), QStringList{first});
    // The only fixed column cannot go; the pass still runs.
    m.fixColTableDelete(cells({{0, 0}}));
    EXPECT_EQ(m.getFixedColNum(), 1);
    EXPECT_EQ(plotDeleted.count(), 3);

    // Fixed rows, the twin: the X row goes, the name row stays.
    QSignalSpy rowsDeleted(plot, &NodeMatrixSubSet::singal_deletedFixRowGUIDs);
    m.fixRowTableAppendX();
    const QString xGuid = m.getXrowGUIDs()[0];
    m.fixRowTableDelete(cells({{1, 0}, {0, 2}}));
    EXPECT_EQ(m.getFixedRowNum(), 1);
    EXPECT_EQ(m.getColNamesNum(), 1);
    ASSERT_EQ(rowsDeleted.count(), 1);
    EXPECT_EQ(rowsDeleted[0][0].toStringList(), QStringList{xGuid});
}

TEST(FixedBands, SortingByAFixedColumnMovesSamplesWithTheirGUIDs)
{
    const struct
    {
        const char* what;
        QStringList names;
        arma::vec y;
        int fixedCol;
        bool increasing;
        arma::vec order;
    } cases[] = {
        {"texts increasing, equal texts reversed", {"b", "a", "b"}, {0, 0, 0}, 0, true, {1, 2, 0}},
        {"texts decreasing, equal texts kept", {"b", "a", "b"}, {0, 0, 0}, 0, false, {0, 2, 1}},
        {"texts by code unit", {"a", "B", "10"}, {0, 0, 0}, 0, true, {2, 1, 0}},
        {"values increasing", {"", "", ""}, {2, 1, 2}, 1, true, {1, 0, 2}},
        {"values decreasing", {"", "", ""}, {2, 1, 2}, 1, false, {0, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Samples s(c.names, c.y);
        const QStringList guids = s.m.getRowGUIDs();
        if (c.increasing)
            s.m.fixColTableSortInc(c.fixedCol);
        else
            s.m.fixColTableSortDec(c.fixedCol);
        EXPECT_TRUE(arma::approx_equal(s.order(), c.order, "absdiff", 0.0));
        for (int i = 0; i < 3; ++i) {
            const int from = int(c.order[arma::uword(i)]);
            EXPECT_EQ(s.m.getRowGUIDs()[i], guids[from]);
            EXPECT_EQ(s.m.getRowNames()[0][i], c.names[from]);
            EXPECT_EQ(s.m.getY(i, 0), c.y[arma::uword(from)]);
        }
    }
    // A Y column with a missing value, or a number outside the band, leaves the samples alone.
    Samples s({"a", "b", "c"}, {2, std::nan(""), 1});
    const QStringList guids = s.m.getRowGUIDs();
    s.m.fixColTableSortInc(1);
    s.m.fixColTableSortDec(2);
    s.m.fixColTableSortDec(-1);
    EXPECT_EQ(s.m.getRowGUIDs(), guids);
    EXPECT_TRUE(arma::approx_equal(s.order(), arma::vec{0, 1, 2}, "absdiff", 0.0));
}

TEST(FixedBands, YColumnsBecomeLeadingVariables)
{
    NodeMatrix m("M", arma::Mat<double>{{1, 2}, {3, 4}}, true, true);
    m.fixRowTableAppendX();
    for (int k = 0; k < 3; ++k)
        m.fixColTableAppendY();
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k)
            m.setY(i, k, 100.0 * (k + 1) + i);
    const QStringList yGuids = m.getYcolGUIDs();
    const QStringList oldCols = m.getColGUIDs();

    m.fixColYConvertData({0, 2});
    EXPECT_TRUE(arma::approx_equal(*m.getMat(), arma::Mat<double>{{300, 100, 1, 2}, {301, 101, 3, 4}}, "absdiff",
                                   0.0));
    EXPECT_TRUE(arma::approx_equal(m.getX()->row(0), arma::rowvec{0, 0, 1, 2}, "absdiff", 0.0));
    EXPECT_EQ(m.getColNames()[0].mid(0, 2), QStringList({"", ""}));
    EXPECT_EQ(m.getColGUIDs().mid(2), oldCols);
    EXPECT_FALSE(m.getColGUIDs().contains(yGuids[0]));
    EXPECT_EQ(m.getYcolGUIDs(), QStringList{yGuids[1]});
    EXPECT_EQ(m.getY_Title(), QVector<QString>({"y2"}));
    EXPECT_TRUE(arma::approx_equal(*m.getY(), arma::Mat<double>(arma::vec{200, 201}), "absdiff", 0.0));

    // Name columns (negative numbers from the view) or repeated numbers are refused as a whole.
    m.fixColYConvertData({0, -1});
    m.fixColYConvertData({0, 0});
    EXPECT_EQ(m.getMat()->n_cols, 4u);
    EXPECT_EQ(m.getY()->n_cols, 1u);
}

TEST(FixedBands, LabelsOfSamplesAndVariables)
{
    NodeMatrix m("M", arma::Mat<double>(2, 3, arma::fill::ones), true, true);
    m.fixRowTableAppendX();
    m.setX(0, 0, 1500.25);
    m.setX(0, 1, 0.000012345678);
    QStringList out;
    m.getFixedColNames(0, out);
    EXPECT_EQ(out, QStringList({"1", "2", "3"}));
    out.clear();
    m.getFixedColNames(2, out);
    EXPECT_EQ(out, QStringList({"1500.25", "1.23457e-05", "3"}));
    out = QStringList{"kept"};
    m.getFixedColNames(3, out);
    m.getFixedColNames(-1, out);
    EXPECT_EQ(out, QStringList{"kept"});
    m.getFixedColNames(1, out);
    EXPECT_EQ(out, QStringList({"Var_1", "Var_2", "Var_3"}));
    m.getFixedColTitles(out);
    EXPECT_EQ(out, QStringList({"V", "x"}));

    m.fixColTableAppendY();
    m.setY(1, 0, 2.5);
    out.clear();
    m.getFixedRowNames(2, out);
    EXPECT_EQ(out, QStringList({"0", "2.5"}));
    m.getFixedRowNames(1, out);
    EXPECT_EQ(out, QStringList({"#_1", "#_2"}));
    m.getFixedRowTitles(out);
    EXPECT_EQ(out, QStringList({"#", "y1"}));
}
