/*
 * Checks what happens to a matrix and the views on it when its data are replaced, filled in or
 * extended by samples. Positions shift in these operations, so views are expected to find their
 * rows and columns again by GUID and to drop those that left. Input whose parts do not match is
 * expected to leave the node as it was. Helpers make fresh GUIDs and compare a view with its
 * matrix, and a fixture hangs a subset and a row set in folders under a matrix with an axis.
 */
#include "MatrixFixture.h"

#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixSubSet.h"
#include "project/NodeFold.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace VLT::Interfaces;
using namespace matrixtest;

namespace {

QStringList guids(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << guid();
    return out;
}

// Each view row still shows the sample it showed before, by GUID and by value.
void expectSameSamples(const NodeMatrixSubSet& view, const QMap<QString, double>& firstValueOfSample)
{
    // A fatal assertion leaves only this function, which is enough to keep the next line from
    // following a null pointer; the calling test goes on.
    ASSERT_TRUE(view.getParentMatrix());
    const NodeMatrix& m = *view.getParentMatrix();
    for (int i = 0; i < view.getMatRowNum(); ++i) {
        const QString& g = view.getRowGUIDs()[i];
        const int p = int(view.getvRowIndex_in_ParentMatrix()[arma::uword(i)]);
        EXPECT_EQ(m.getRowGUIDs()[p], g);
        // Samples left out of the map are compared by GUID alone. The value is that of the view's
        // column 0, which need not be column 0 of the matrix.
        if (firstValueOfSample.contains(g)) {
            EXPECT_EQ(view.getMatData(i, 0), firstValueOfSample[g]);
        }
    }
    for (int j = 0; j < view.getMatColNum(); ++j) {
        const int q = int(view.getvColIndex_in_ParentMatrix()[arma::uword(j)]);
        EXPECT_EQ(m.getColGUIDs()[q], view.getColGUIDs()[j]);
    }
}

} // namespace

TEST(SubSetMatrixReplace, RefusedInputChangesNothing)
{
    LabelledMatrix m;
    new NodeFold("child", &m);
    QSignalSpy described(&m, &NodeMatrix::signal_descriptionChanged);
    const arma::Mat<double> d(2, 2, arma::fill::ones);
    const struct
    {
        // Each case spoils one list and keeps the others fitting, so a single mismatch has to be
        // enough for a refusal.
        QStringList rows, cols;
        arma::Mat<double> y;
        QStringList yGuids;
        QVector<QString> yTitles;
    } cases[] = {
        {guids(1), guids(2), {}, {}, {}},                                           // a row GUID short
        {guids(2), guids(3), {}, {}, {}},                                           // a column GUID too many
        {guids(2), guids(2), arma::Mat<double>(3, 1, arma::fill::ones), guids(1), {"y"}}, // Y of another height
        {guids(2), guids(2), arma::Mat<double>(2, 1, arma::fill::ones), guids(1), {}},    // a Y title missing
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(m.resetData("New", d, {}, {}, {}, {}, {}, {}, c.rows, c.cols, {}, c.y, c.yTitles, c.yGuids, {},
                                 {}, {}, nullptr, true));
        // The name is compared as well as the data: a refused call must not have written some
        // members before it gave up, and the child must still be there.
        EXPECT_EQ(m.GetName(), QString("Spectra"));
        EXPECT_EQ(m.getMat()->n_rows, 3u);
        EXPECT_EQ(m.getRowGUIDs().size(), 3);
        EXPECT_EQ(m.GetChildren().size(), 1);
    }
    // Name lists of the wrong length are refused too.
    EXPECT_FALSE(m.resetData("New", d, {QStringList{"only one"}}, {}, {""}, {}, {}, {}, guids(2), guids(2), {}, {}, {},
                             {}, {}, {}, {}, nullptr, true));
    EXPECT_EQ(described.count(), 0);
}

TEST(SubSetMatrixReplace, DefaultNameBandsAndGuids)
{
    NodeMatrix m("M");
    const arma::Mat<double> d(3, 2, arma::fill::zeros);
    const QStringList rows = guids(3), cols = guids(2);
    // Without names, Y or X the node gets one name column and one name row of its own; the column
    // has empty texts, an empty title and a GUID.
    ASSERT_TRUE(m.resetData("M", d, {}, {}, {}, {}, {}, {}, rows, cols, {}, {}, {}, {}, {}, {}, {}, nullptr, false));
    ASSERT_EQ(m.getRowNamesNum(), 1);
    EXPECT_EQ(m.getRowNames()[0], (QStringList{"", "", ""}));
    EXPECT_EQ(m.getRowNamesGUIDs().size(), 1);
    EXPECT_EQ(m.getRowNamesTitles(), QVector<QString>{""});
    EXPECT_EQ(m.getColNamesNum(), 1);
    EXPECT_EQ(m.getRowGUIDs(), rows);
    EXPECT_EQ(m.getColGUIDs(), cols);

    // With Y and X there are no default name bands.
    ASSERT_TRUE(m.resetData("M", d, {}, {}, {}, {}, {}, {}, rows, cols, {}, arma::Mat<double>(3, 1, arma::fill::ones),
                            {"y"}, guids(1), arma::Mat<double>(1, 2, arma::fill::ones), {"x"}, guids(1), nullptr,
                            false));
    EXPECT_EQ(m.getRowNamesNum(), 0);
    EXPECT_EQ(m.getColNamesNum(), 0);

    // Name-column GUIDs are kept only when there is one per name column.
    const QVector<QStringList> names = {{"a", "b", "c"}, {"d", "e", "f"}};
    const QStringList three = guids(3), two = guids(2);
    // Three GUIDs cannot be matched to two name columns, so the call still succeeds but new ones
    // are made. With two, as in the next call, they are taken over in order.
    ASSERT_TRUE(m.resetData("M", d, names, {}, {"t1", "t2"}, {}, three, {}, rows, cols, {}, {}, {}, {}, {}, {}, {},
                            nullptr, false));
    EXPECT_EQ(m.getRowNamesGUIDs().size(), 2);
    EXPECT_FALSE(three.contains(m.getRowNamesGUIDs()[0]));
    ASSERT_TRUE(m.resetData("M", d, names, {}, {"t1", "t2"}, {}, two, {}, rows, cols, {}, {}, {}, {}, {}, {}, {},
                            nullptr, false));
    EXPECT_EQ(m.getRowNamesGUIDs(), two);

    // Fresh GUIDs on every call of the second form.
    ASSERT_TRUE(m.resetData("M", d, names, {}, {"t1", "t2"}, {}, {}, {}, {}, {}, {}, nullptr, false));
    const QStringList first = m.getRowGUIDs() + m.getColGUIDs() + m.getRowNamesGUIDs();
    ASSERT_TRUE(m.resetData("M", d, names, {}, {"t1", "t2"}, {}, {}, {}, {}, {}, {}, nullptr, false));
    const QStringList second = m.getRowGUIDs() + m.getColGUIDs() + m.getRowNamesGUIDs();
    EXPECT_EQ(first.size(), 7);
    EXPECT_FALSE(QSet<QString>(first.begin(), first.end()).intersects(QSet<QString>(second.begin(), second.end())));
}

TEST(SubSetMatrixReplace, ReplacementKeepsViewsOnTheirSamples)
{
    NodeMatrix m("M");
    const QStringList rows = guids(4), cols = guids(3);
    // The tens digit is the sample and the units digit the variable, so a value tells where it
    // came from: 31 is row 3, column 1.
    const arma::Mat<double> d = {{0, 1, 2}, {10, 11, 12}, {20, 21, 22}, {30, 31, 32}};
    ASSERT_TRUE(m.resetData("M", d, {}, {}, {}, {}, {}, {}, rows, cols, {}, {}, {}, {}, {}, {}, {}, nullptr, true));
    auto* folder = new NodeFoldSubSets(&m);
    auto* view = new NodeMatrixSubSet("S", &m, QVector<int>{3, 1}, QVector<int>{0, 2}, folder);

    // The same samples in reverse order, sample 2 gone.
    const arma::Mat<double> r = {{30, 31, 32}, {20, 21, 22}, {0, 1, 2}};
    ASSERT_TRUE(m.resetData("M", r, {}, {}, {}, {}, {}, {}, QStringList{rows[3], rows[2], rows[0]}, cols, {}, {}, {},
                            {}, {}, {}, {}, nullptr, false));
    // The view held rows 3 and 1. Row 1 left and row 3 moved to position 0, so one row remains,
    // which reads 30 and, through matrix column 2, 32.
    EXPECT_EQ(view->getRowGUIDs(), QStringList{rows[3]});
    expectSameSamples(*view, {{rows[3], 30.0}});
    EXPECT_EQ(view->getMatData(0, 1), 32.0);
}

TEST(SubSetMatrixReplace, FillingAnEmptyNode)
{
    NodeMatrix m("M");
    QSignalSpy model(&m, &NodeMatrix::updataModel);
    const arma::Mat<double> d(3, 700, arma::fill::ones);
    const arma::Row<double> axis = arma::linspace<arma::Row<double>>(1, 700, 700);
    // An axis given with the data becomes the single X row, titled "X", and no name row is made; a
    // sample name column is added under the title "#".
    m.setMatData(d, axis, {}, {});
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(m.getX()->n_rows, 1u);
    EXPECT_EQ(m.getX()->n_cols, 700u);
    EXPECT_EQ(m.getX_Title(), QVector<QString>{"X"});
    EXPECT_EQ(m.getXrowGUIDs().size(), 1);
    EXPECT_EQ(m.getColNamesNum(), 0);
    EXPECT_EQ(m.getRowNamesTitles(), QVector<QString>{"#"});
    EXPECT_EQ(m.getRowGUIDs().size(), 3);
    EXPECT_EQ(m.getColGUIDs().size(), 700);

    // A node that holds data is not filled a second time.
    m.setMatData(d, axis, {}, {});
    EXPECT_EQ(m.getRowGUIDs().size(), 3);
    EXPECT_EQ(model.count(), 1);

    NodeMatrix fromBase("B");
    const QStringList samples = guids(2);
    // With an empty axis the node gets a name row of empty texts, and the sample GUIDs are taken
    // from the caller instead of being made.
    fromBase.setMatDataFromBase(arma::Mat<double>(2, 3, arma::fill::ones), arma::Row<double>(), samples);
    EXPECT_EQ(fromBase.getRowGUIDs(), samples);
    EXPECT_EQ(fromBase.getRowNames()[0], (QStringList{" ", " "}));
    EXPECT_EQ(fromBase.getColNames()[0], (QStringList{"", "", ""}));
    EXPECT_EQ(fromBase.getColNamesTitles(), QVector<QString>{""});
}

TEST(SubSetMatrixReplace, AppendingSamples)
{
    NodeMatrix m("M", arma::Mat<double>(4, 5, arma::fill::ones), true, false);
    QSignalSpy model(&m, &NodeMatrix::updataModel);
    m.setMatDataNoX(arma::Mat<double>(2, 3, arma::fill::ones), {}, {});
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(m.getMat()->n_rows, 4u);

    // Three given name columns for a node with one.
    const QVector<QStringList> names = {{"p", "q"}, {"r", "s"}, {"t", "u"}};
    m.setMatDataNoX(arma::Mat<double>(2, 5, arma::fill::zeros), {}, names);
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(m.getMat()->n_rows, 6u);
    EXPECT_EQ(m.getRowGUIDs().size(), 6);
    ASSERT_EQ(m.getRowNamesNum(), 3);
    // Only the first given name column meets an existing one. The two others are new, so the four
    // old samples get a blank there, and each added column has its own GUID.
    EXPECT_EQ(m.getRowNames()[0], (QStringList{"#_1", "#_2", "#_3", "#_4", "p", "q"}));
    EXPECT_EQ(m.getRowNames()[1], (QStringList{" ", " ", " ", " ", "r", "s"}));
    EXPECT_EQ(m.getRowNames()[2], (QStringList{" ", " ", " ", " ", "t", "u"}));
    EXPECT_EQ(m.getRowNamesTitles(), (QVector<QString>{"#", "", ""}));
    EXPECT_EQ(m.getRowNamesGUIDs().size(), 3);
    EXPECT_NE(m.getRowNamesGUIDs()[1], m.getRowNamesGUIDs()[2]);

    // Sample database: Y grows by zero rows and keeps its titles and GUIDs.
    LabelledMatrix l;
    const QStringList ytitles = QStringList::fromVector(l.getY_Title());
    // Three samples plus two give five, and the new rows of Y hold 0, as no Y value comes with the
    // samples.
    l.setMatDataFromBaseNoX(arma::Mat<double>(2, 4, arma::fill::ones), guids(2));
    EXPECT_EQ(l.getY()->n_rows, 5u);
    EXPECT_EQ((*l.getY())(4, 0), 0.0);
    EXPECT_EQ(l.getY_Title().size(), 1);
    EXPECT_EQ(l.getYcolGUIDs().size(), 1);
    EXPECT_EQ(l.getRowNames()[0].size(), 5);
}

namespace {

// 2 samples on the axis 1..4 with one name row, a subset of both samples and
// of variables 2 and 4, and a row set of the second sample.
struct AxisMatrix
{
    NodeMatrix m{"M"};
    NodeMatrixSubSet* sub = nullptr;
    NodeMatrixRowSet* rowSet = nullptr;
    AxisMatrix()
    {
        // Filling with an axis leaves no name row, so a second step adds one. It hands the node
        // its own members back, which the replacement has to cope with while it overwrites them.
        m.setMatData(arma::Mat<double>{{10, 20, 30, 40}, {1, 2, 3, 4}}, arma::Row<double>{1, 2, 3, 4}, {}, {});
        m.resetData("M", *m.getMat(), m.getRowNames(), {QStringList{"a", "b", "c", "d"}}, m.getRowNamesTitles(),
                    {"V"}, m.getRowNamesGUIDs(), {guid()}, m.getRowGUIDs(), m.getColGUIDs(), {}, {}, {}, {},
                    *m.getX(), m.getX_Title(), m.getXrowGUIDs(), nullptr, true);
        // Data come before views, because the view constructors take positions, such as 1 and 3,
        // in the filled matrix.
        auto* subsets = new NodeFoldSubSets(&m);
        auto* rowsets = new NodeFoldRowSets(&m);
        sub = new NodeMatrixSubSet("S", &m, QVector<int>{0, 1}, QVector<int>{1, 3}, subsets);
        rowSet = new NodeMatrixRowSet("R", &m, QVector<int>{1}, rowsets);
    }
};

} // namespace

TEST(SubSetMatrixReplace, AppendingOnTheSameAxis)
{
    AxisMatrix a;
    // Same length and ends, other values between: appended as they are.
    a.m.setMatDataX(arma::Mat<double>{{5, 6, 7, 8}}, arma::Row<double>{1, 2.5, 2.6, 4}, {});
    EXPECT_TRUE(arma::approx_equal(a.m.getMat()->row(0), arma::Row<double>{10, 20, 30, 40}, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(a.m.getMat()->row(2), arma::Row<double>{5, 6, 7, 8}, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(*a.m.getX(), arma::Mat<double>{{1, 2, 3, 4}}, "absdiff", 0.0));

    // The sample-database form compares every value, so it resamples.
    AxisMatrix b;
    b.m.setMatDataFromBaseX(arma::Mat<double>{{5, 6, 7, 8}}, arma::Row<double>{1, 2.5, 3, 4}, guids(1));
    // The old row is moved to the new axis: 2.5 lies midway between 2 and 3, so 20 and 30 give 25,
    // and the other points keep their values.
    EXPECT_TRUE(arma::approx_equal(b.m.getMat()->row(0), arma::Row<double>{10, 25, 30, 40}, "absdiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(*b.m.getX(), arma::Mat<double>{{1, 2.5, 3, 4}}, "absdiff", 0.0));
}

TEST(SubSetMatrixReplace, AppendingOnANewAxisKeepsViewsOnTheirSamples)
{
    AxisMatrix a;
    const QStringList cols = a.m.getColGUIDs();
    const QStringList rows = a.m.getRowGUIDs();
    QSignalSpy model(&a.m, &NodeMatrix::updataModel);
    // Shorter axis: the last variable goes, with its name.
    a.m.setMatDataX(arma::Mat<double>{{7, 8, 9}}, arma::Row<double>{1.5, 2.5, 3.5}, {QStringList{"new"}});
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(a.m.getColGUIDs(), cols.mid(0, 3));
    EXPECT_EQ(a.m.getColNames()[0], (QStringList{"a", "b", "c"}));
    EXPECT_EQ(a.m.getRowNames()[0].last(), QString("new"));
    // 1.5, 2.5 and 3.5 lie midway between old points, giving 15, 25 and 35 for the first row. The
    // new sample is already on that axis and goes in unaltered.
    EXPECT_TRUE(arma::approx_equal(a.m.getMat()->row(0), arma::Row<double>{15, 25, 35}, "absdiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(a.m.getMat()->row(2), arma::Row<double>{7, 8, 9}, "absdiff", 0.0));

    // Views keep their samples; the variable that left is dropped.
    EXPECT_EQ(a.sub->getRowGUIDs(), rows);
    EXPECT_EQ(a.sub->getColGUIDs(), QStringList{cols[1]});
    // The subset's first column is matrix column 1, now at axis 2.5, so it reads 25 and 2.5. The
    // row set starts at matrix column 0, at axis 1.5, and reads 1.5 for the second sample.
    expectSameSamples(*a.sub, {{rows[0], 25.0}, {rows[1], 2.5}});
    EXPECT_EQ(a.rowSet->getRowGUIDs(), QStringList{rows[1]});
    EXPECT_EQ(a.rowSet->getColGUIDs(), cols.mid(0, 3));
    expectSameSamples(*a.rowSet, {{rows[1], 1.5}});

    // Longer axis: fresh GUIDs and empty names for the new variables.
    a.m.setMatDataFromBaseX(arma::Mat<double>(1, 5, arma::fill::ones), arma::Row<double>{1, 2, 3, 4, 5}, guids(1));
    EXPECT_EQ(a.m.getColGUIDs().size(), 5);
    // Variables keep their GUIDs by position, not by axis value: the first three carry on although
    // the axis under them has moved.
    EXPECT_EQ(a.m.getColGUIDs().mid(0, 3), cols.mid(0, 3));
    EXPECT_EQ(a.m.getColNames()[0], (QStringList{"a", "b", "c", "", ""}));
    EXPECT_EQ(a.m.getMat()->n_rows, 4u);
    EXPECT_EQ(a.m.getRowNames()[0].size(), 4);
    // Matrix column 1 now stands at axis 2, midway between 1.5 and 2.5, so 15 and 25 give 20.
    expectSameSamples(*a.sub, {{rows[0], 20.0}});
}

TEST(SubSetMatrixReplace, AppendingThatDoesNotFitIsRefused)
{
    AxisMatrix a;
    QSignalSpy model(&a.m, &NodeMatrix::updataModel);
    // Samples of another width than their axis, and an empty axis.
    a.m.setMatDataX(arma::Mat<double>(1, 3, arma::fill::ones), arma::Row<double>{1, 2}, {});
    a.m.setMatDataX(arma::Mat<double>(1, 3, arma::fill::ones), arma::Row<double>(), {});
    // Sample GUIDs and name lists that do not match the samples.
    a.m.setMatDataFromBaseNoX(arma::Mat<double>(2, 4, arma::fill::ones), guids(1));
    a.m.setMatDataNoX(arma::Mat<double>(2, 4, arma::fill::ones), {}, {QStringList{"x"}});
    // The four calls are counted together: none may send a model update, and GUIDs and names must
    // stay in step with the two rows.
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(a.m.getMat()->n_rows, 2u);
    EXPECT_EQ(a.m.getRowGUIDs().size(), 2);
    EXPECT_EQ(a.m.getRowNames()[0].size(), 2);
}

TEST(SubSetMatrixReplace, UpdateSubNodeVisitsTheViewsInTheFolders)
{
    AxisMatrix a;
    QSignalSpy subUpdate(a.sub, &NodeMatrixSubSet::signal_updateView);
    QSignalSpy rowUpdate(a.rowSet, &NodeMatrixSubSet::signal_updateView);
    // An empty list removes nothing but still makes both views send their update.
    a.m.updateSubNode({});
    EXPECT_EQ(subUpdate.count(), 1);
    EXPECT_EQ(rowUpdate.count(), 1);
    EXPECT_EQ(a.sub->getColGUIDs().size(), 2);

    // The subset took columns 1 and 3 and the row set all four, so both hold this GUID and both
    // must lose it.
    const QString moved = a.m.getColGUIDs()[1];
    a.m.updateSubNode({moved});
    EXPECT_FALSE(a.sub->getColGUIDs().contains(moved));
    EXPECT_FALSE(a.rowSet->getColGUIDs().contains(moved));
}

TEST(SubSetMatrixReplace, RenamingTheMatrixRewritesViewDescriptions)
{
    AxisMatrix a;
    // Setting the name is followed by an explicit call that carries it to the views. The checks
    // compare just the first line of each description, which holds the names.
    a.m.SetName("Renamed");
    a.m.NameChangedSetDescription(&a.m);
    EXPECT_TRUE(a.sub->GetDescription().startsWith("SubSet: Renamed / S\n"));
    EXPECT_TRUE(a.rowSet->GetDescription().startsWith("RowSet: Renamed / R\n"));
}

TEST(SubSetMatrixReplace, ReplacingWithItsOwnMembers)
{
    LabelledMatrix m;
    // A copy, not a reference, because getMat() points at data that the call below replaces.
    const arma::Mat<double> data = *m.getMat();
    const QStringList rows = m.getRowGUIDs();
    // The arguments come from the very node being replaced, so clearing its members before they
    // are read would lose the data.
    ASSERT_TRUE(m.resetData("Copy", *m.getMat(), m.getRowNames(), m.getColNames(), m.getRowNamesTitles(),
                            m.getColNamesTitles(), m.getRowNamesGUIDs(), m.getColNamesGUIDs(), m.getRowGUIDs(),
                            m.getColGUIDs(), m.getSampleClassTables(), *m.getY(), m.getY_Title(), m.getYcolGUIDs(),
                            *m.getX(), m.getX_Title(), m.getXrowGUIDs(), nullptr, false));
    EXPECT_TRUE(arma::approx_equal(*m.getMat(), data, "absdiff", 0.0));
    EXPECT_EQ(m.getRowGUIDs(), rows);
    EXPECT_EQ(m.getRowNames()[0][2], QString("#_3"));
    EXPECT_EQ(m.getX()->n_rows, 2u);
    EXPECT_EQ(m.GetName(), QString("Copy"));
    EXPECT_EQ(m.getSampleClassTables().size(), 1);
}
