/*
 * Checks the three models that show chosen rows or columns of several NodeMatrix objects as one
 * table: a centre of numbers, fixed rows above it and fixed columns beside it. The tests build
 * small matrices, pass the same selection to the models through the overloads of
 * setAlgorithmTableData, and compare cells, colours, titles and sizes. The matrices are held by
 * the test and handed over as raw pointers. Later tests refill models that already hold data, to
 * see what a fill replaces, keeps or clears.
 */
#include "TableFixtures.h"

#include "tables/AlgorithmTableModels.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>

using tablefixtures::smallMatrix;
using VLT::Interfaces::NodeMatrix;

namespace {

// A result-like matrix: name columns (one list per name column), name rows,
// optional Y and X; titles are generated.
std::unique_ptr<NodeMatrix> matrix(const arma::mat& data, const QVector<QStringList>& rowNames,
                                   const QVector<QStringList>& colNames, const arma::mat& y = {},
                                   const arma::mat& x = {})
{
    // The generated titles are what the header checks look for: rn0 heads the first name column,
    // cn0 the first name row, y0 the first Y column and x0 the first X row. Y counts by columns
    // and X by rows, because Y belongs to samples and X to variables.
    auto node = std::make_unique<NodeMatrix>(QStringLiteral("M"));
    QVector<QString> rowTitles, colTitles, yTitles, xTitles;
    for (int i = 0; i < rowNames.size(); ++i)
        rowTitles << QStringLiteral("rn%1").arg(i);
    for (int i = 0; i < colNames.size(); ++i)
        colTitles << QStringLiteral("cn%1").arg(i);
    for (arma::uword i = 0; i < y.n_cols; ++i)
        yTitles << QStringLiteral("y%1").arg(i);
    for (arma::uword i = 0; i < x.n_rows; ++i)
        xTitles << QStringLiteral("x%1").arg(i);
    const bool ok = node->resetData(QStringLiteral("M"), data, rowNames, colNames, rowTitles, colTitles, {}, y,
                                    yTitles, x, xTitles, nullptr, false);
    // A refused resetData gives a null pointer, so tests assert their matrices before using them.
    return ok ? std::move(node) : nullptr;
}

// 2 samples x 4 variables, one name column, one name row, no Y, no X.
std::unique_ptr<NodeMatrix> twoSamples()
{
    return matrix({{13, 14, 15, 16}, {17, 18, 19, 20}}, {QStringList{"t1", "t2"}},
                  {QStringList{"w1", "w2", "w3", "w4"}});
}

QVariant cell(const QAbstractItemModel& m, int r, int c, int role = Qt::DisplayRole)
{
    return m.data(m.index(r, c), role);
}

QColor fg(const AlgorithmPlotModel& m, int r, int c)
{
    // A cell without a colour yields an invalid QColor, which equals neither red nor blue, so a
    // missing colour fails the comparison.
    return cell(m, r, c, Qt::ForegroundRole).value<QColor>();
}

// The three panes of one table. Given the same selection, rows has as many columns as centre, and
// cols has as many rows as centre.
struct Models
{
    AlgorithmPlotModel centre;
    AlgorithmFixHModel rows;
    AlgorithmFixVModel cols;
};

const QColor red(Qt::red);
const QColor blue(Qt::blue);

} // namespace

TEST(AlgorithmTableModels, TwoPairsStackSamplesOfBothSetsWithTheirColours)
{
    auto A = smallMatrix(true);
    auto B = twoSamples();
    ASSERT_TRUE(A && B);
    Models m;
    // The spy must exist before the fill, or the reset would go uncounted.
    QSignalSpy resets(&m.centre, &QAbstractItemModel::modelReset);
    // Column 1 of A (2, 6, 10) stands over column 2 of B (15, 19), which makes five rows and one
    // column. The first three rows take the first colour and the last two the second.
    m.centre.setAlgorithmTableData(red, blue, A.get(), 1, B.get(), 2);
    m.rows.setAlgorithmTableData(A.get(), 1, B.get(), 2);
    m.cols.setAlgorithmTableData(A.get(), 1, B.get(), 2);

    EXPECT_EQ(resets.size(), 1);
    ASSERT_EQ(m.centre.rowCount(), 5);
    ASSERT_EQ(m.centre.columnCount(), 1);
    const double expected[] = {2, 6, 10, 15, 19};
    for (int r = 0; r < 5; ++r) {
        EXPECT_DOUBLE_EQ(cell(m.centre, r, 0).toDouble(), expected[r]);
        EXPECT_EQ(fg(m.centre, r, 0), r <= 2 ? red : blue) << r;
    }
    // The two-pair form does not set a main source, so a new model still reports null, although
    // both matrices are listed as sources.
    EXPECT_EQ(m.centre.mainSourceMatrix(), nullptr);
    EXPECT_EQ(m.centre.sourceMatrices(), (QVector<NodeMatrix*>{A.get(), B.get()}));

    // Fixed rows: A's name and X at column 1.
    ASSERT_EQ(m.rows.rowCount(), 2);
    ASSERT_EQ(m.rows.columnCount(), 1);
    EXPECT_EQ(cell(m.rows, 0, 0).toString(), "v2");
    EXPECT_DOUBLE_EQ(cell(m.rows, 1, 0).toDouble(), 410);

    // Fixed columns: A's two name columns over B's one (empty below for B),
    // A's three Y columns over cells without a value, shown empty.
    ASSERT_EQ(m.cols.rowCount(), 5);
    // Two name columns plus three Y columns. Each part is as wide as the wider of the two sets, so
    // B's rows have cells with nothing to show.
    ASSERT_EQ(m.cols.columnCount(), 5);
    const QStringList ids = {"s1", "s2", "s3", "t1", "t2"};
    const QStringList groups = {"A", "B", "A", "", ""};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(cell(m.cols, r, 0).toString(), ids[r]);
        EXPECT_EQ(cell(m.cols, r, 1).toString(), groups[r]);
    }
    EXPECT_DOUBLE_EQ(cell(m.cols, 0, 2).toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(cell(m.cols, 2, 4).toDouble(), 2.3);
    for (int r = 3; r < 5; ++r)
        for (int c = 2; c < 5; ++c)
            EXPECT_EQ(cell(m.cols, r, c).toString(), QString());
    // Both sets under the heads a one-set view gives A: its titles, not 1, 2, ...
    const auto heads = [](const QAbstractItemModel& model, Qt::Orientation o) {
        // Rows or columns are counted according to the orientation, so one helper serves both
        // fixed panes.
        QStringList out;
        const int n = o == Qt::Horizontal ? model.columnCount() : model.rowCount();
        for (int k = 0; k < n; ++k)
            out << model.headerData(k, o).toString();
        return out;
    };
    EXPECT_EQ(heads(m.rows, Qt::Vertical), (QStringList{"name", "nm"}));
    EXPECT_EQ(heads(m.cols, Qt::Horizontal), (QStringList{"id", "grp", "y1", "y2", "y3"}));

    // Both name lists of B's side when B has more name columns than A.
    auto wide = matrix({{1, 2}}, {QStringList{"p"}, QStringList{"q"}, QStringList{"r"}}, {QStringList{"a", "b"}});
    // B fills rows 0 and 1, so row 2 is the sample of the wide matrix. The name part grows to
    // three columns, the larger of one and three, and B's rows stay empty in the added ones.
    m.cols.setAlgorithmTableData(B.get(), 0, wide.get(), 0);
    ASSERT_EQ(m.cols.columnCount(), 3);
    EXPECT_EQ(cell(m.cols, 2, 0).toString(), "p");
    EXPECT_EQ(cell(m.cols, 0, 2).toString(), "");
    EXPECT_EQ(cell(m.cols, 2, 2).toString(), "r");
    // The name columns only the second set has take its titles.
    EXPECT_EQ(heads(m.cols, Qt::Horizontal), (QStringList{"rn0", "rn1", "rn2"}));
}

TEST(AlgorithmTableModels, TwoTriplesAndFourPairsJoinColumnsOfTheirSets)
{
    auto A = smallMatrix(true);
    auto B = twoSamples();
    // C has one name column and one Y column, fewer than A, and D has no name columns. This lets
    // the four-pair fill below show how unequal sets are joined.
    auto C = matrix(arma::colvec{-1, -2}, {QStringList{"c1", "c2"}}, {QStringList{"u"}}, arma::colvec{7, 8});
    auto D = matrix(arma::colvec{-3, -4}, {}, {QStringList{"z"}});
    ASSERT_TRUE(A && B && C && D);
    Models m;

    // Each triple names one matrix and two of its columns. Columns 0 and 3 of A stand over columns
    // 1 and 2 of B, so row 1 reads 5, 8 and row 4 reads 18, 19.
    m.centre.setAlgorithmTableData(red, blue, A.get(), 0, 3, B.get(), 1, 2);
    m.rows.setAlgorithmTableData(A.get(), 0, 3, B.get(), 1, 2);
    ASSERT_EQ(m.centre.rowCount(), 5);
    ASSERT_EQ(m.centre.columnCount(), 2);
    EXPECT_DOUBLE_EQ(cell(m.centre, 1, 1).toDouble(), 8);
    EXPECT_DOUBLE_EQ(cell(m.centre, 4, 0).toDouble(), 18);
    EXPECT_EQ(cell(m.rows, 0, 1).toString(), "v4");
    EXPECT_DOUBLE_EQ(cell(m.rows, 1, 1).toDouble(), 430);

    // [A:2 B:3] over [C:0 D:0]; fixed rows from A and B, fixed columns A over C.
    auto B3 = matrix({{21, 22, 23, 24}, {25, 26, 27, 28}, {29, 30, 31, 32}}, {}, {QStringList{"b1", "b2", "b3", "b4"}},
                     {}, arma::mat{{1, 2, 3, 4}});
    m.centre.setAlgorithmTableData(red, blue, A.get(), 2, B3.get(), 3, C.get(), 0, D.get(), 0);
    m.rows.setAlgorithmTableData(A.get(), 2, B3.get(), 3, C.get(), 0, D.get(), 0);
    m.cols.setAlgorithmTableData(A.get(), 2, B3.get(), 3, C.get(), 0, D.get(), 0);
    const arma::mat expected = {{3, 24}, {7, 28}, {11, 32}, {-1, -3}, {-2, -4}};
    ASSERT_EQ(m.centre.rowCount(), 5);
    ASSERT_EQ(m.centre.columnCount(), 2);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 2; ++c) {
            EXPECT_DOUBLE_EQ(cell(m.centre, r, c).toDouble(), expected(r, c));
            EXPECT_EQ(fg(m.centre, r, c), r <= 2 ? red : blue);
        }
    // The source list holds the first matrix of each set, so B3 and D do not appear in it.
    EXPECT_EQ(m.centre.sourceMatrices(), (QVector<NodeMatrix*>{A.get(), C.get()}));
    ASSERT_EQ(m.rows.rowCount(), 2);
    EXPECT_EQ(cell(m.rows, 0, 0).toString(), "v3");
    EXPECT_EQ(cell(m.rows, 0, 1).toString(), "b4");
    EXPECT_DOUBLE_EQ(cell(m.rows, 1, 0).toDouble(), 420);
    // Each column of the fixed rows reads its own matrix: the second takes the X value of B3 at
    // column 3, which is 4, not the 430 that A has there.
    EXPECT_DOUBLE_EQ(cell(m.rows, 1, 1).toDouble(), 4);
    ASSERT_EQ(m.cols.rowCount(), 5);
    ASSERT_EQ(m.cols.columnCount(), 5); // two name columns, three Y columns
    EXPECT_EQ(cell(m.cols, 3, 0).toString(), "c1");
    // C's single Y column is widened to A's three with cells without a value.
    EXPECT_DOUBLE_EQ(cell(m.cols, 4, 2).toDouble(), 8);
    EXPECT_EQ(cell(m.cols, 4, 3).toString(), QString());
    EXPECT_DOUBLE_EQ(cell(m.cols, 1, 3).toDouble(), 1.2);
    EXPECT_EQ(m.rows.headerData(0, Qt::Vertical).toString(), "name");
    EXPECT_EQ(m.rows.headerData(1, Qt::Vertical).toString(), "nm");
    EXPECT_EQ(m.cols.headerData(1, Qt::Horizontal).toString(), "grp");
    EXPECT_EQ(m.cols.headerData(2, Qt::Horizontal).toString(), "y1");
}

TEST(AlgorithmTableModels, OrientedFormSplitsAfterTheFirstTwoGroups)
{
    auto A = smallMatrix(true);
    auto B = twoSamples();
    ASSERT_TRUE(A && B);
    AlgorithmPlotModel centre;

    struct Case
    {
        int groups;
        int split;
    };
    // Two groups are two sets; of four, the first two are the first set.
    for (const Case& k : {Case{1, 0}, Case{2, 0}, Case{4, 1}}) {
        // Unused groups are passed as null, and the number of columns follows from the matrices
        // that are present. All groups point to A, so row 2 must read 9, 10, 11, 12 as far as
        // there are groups.
        NodeMatrix* b = k.groups >= 2 ? A.get() : nullptr;
        NodeMatrix* cd = k.groups >= 4 ? A.get() : nullptr;
        centre.setAlgorithmTableData(red, blue, false, A.get(), 0, b, 1, cd, 2, cd, 3);
        ASSERT_EQ(centre.columnCount(), k.groups);
        ASSERT_EQ(centre.rowCount(), 3);
        // The split is the index of the last row or column of the first set. With four groups it
        // is 1, so columns 0 and 1 are red and columns 2 and 3 are blue.
        EXPECT_EQ(centre.splitIndex(), k.split);
        for (int c = 0; c < k.groups; ++c) {
            EXPECT_DOUBLE_EQ(cell(centre, 2, c).toDouble(), 9 + c);
            EXPECT_EQ(fg(centre, 0, c), c <= k.split ? red : blue) << k.groups << " " << c;
        }
        EXPECT_EQ(centre.mainSourceMatrix(), A.get());
        // The list keeps two entries even for a single group; the second is then null.
        EXPECT_EQ(centre.sourceMatrices(), (QVector<NodeMatrix*>{A.get(), b}));
    }

    // By rows: a shorter later row is padded with zeros.
    arma::mat ten = arma::regspace<arma::rowvec>(1, 10);
    // Column j holds 101 + j, so column 7 with 108 is the last real value and columns 8 and 9 show
    // the padding.
    arma::mat eight = arma::regspace<arma::rowvec>(101, 108);
    QStringList tenNames, eightNames;
    for (int i = 0; i < 10; ++i)
        tenNames << QStringLiteral("n%1").arg(i);
    eightNames = tenNames.mid(0, 8);
    const arma::mat axis = 2 * ten;
    auto R10 = matrix(ten, {QStringList{"ra"}}, {tenNames}, arma::colvec{5}, axis);
    auto R8 = matrix(eight, {QStringList{"rb"}}, {eightNames}, arma::colvec{6});
    ASSERT_TRUE(R10 && R8);
    // With the flag true the groups are rows laid one under the other, so the split and the
    // colours go by row instead of by column.
    centre.setAlgorithmTableData(red, blue, true, R10.get(), 0, R8.get(), 0);
    ASSERT_EQ(centre.rowCount(), 2);
    ASSERT_EQ(centre.columnCount(), 10);
    EXPECT_DOUBLE_EQ(cell(centre, 1, 7).toDouble(), 108);
    EXPECT_DOUBLE_EQ(cell(centre, 1, 8).toDouble(), 0);
    EXPECT_DOUBLE_EQ(cell(centre, 1, 9).toDouble(), 0);
    EXPECT_EQ(fg(centre, 0, 0), red);
    EXPECT_EQ(fg(centre, 1, 0), blue); // B is the second set

    // Fixed panes by rows: all of A's name rows and X; one fixed row per group.
    AlgorithmFixHModel rows;
    AlgorithmFixVModel cols;
    rows.setAlgorithmTableData(true, R10.get(), 0, R8.get(), 0);
    cols.setAlgorithmTableData(true, R10.get(), 0, R8.get(), 0);
    ASSERT_EQ(rows.rowCount(), 2);
    ASSERT_EQ(rows.columnCount(), 10);
    EXPECT_EQ(cell(rows, 0, 9).toString(), "n9");
    // The X row is twice the data, so its last value is 2 * 10 = 20.
    EXPECT_DOUBLE_EQ(cell(rows, 1, 9).toDouble(), 20);
    EXPECT_EQ(rows.headerData(0, Qt::Vertical).toString(), "cn0");
    EXPECT_EQ(rows.headerData(1, Qt::Vertical).toString(), "x0");
    ASSERT_EQ(cols.rowCount(), 2);
    ASSERT_EQ(cols.columnCount(), 2);
    EXPECT_EQ(cell(cols, 1, 0).toString(), "rb");
    EXPECT_DOUBLE_EQ(cell(cols, 1, 1).toDouble(), 6);
    EXPECT_EQ(cols.headerData(1, Qt::Horizontal).toString(), "y0");

    // By columns: one fixed column per group, all of A's name columns and Y.
    rows.setAlgorithmTableData(false, A.get(), 0, B.get(), 3);
    // A has three samples and B two. The fixed columns describe the samples of A, so the pane has
    // three rows.
    cols.setAlgorithmTableData(false, A.get(), 0, B.get(), 3);
    ASSERT_EQ(rows.columnCount(), 2);
    EXPECT_EQ(cell(rows, 0, 1).toString(), "w4");
    // The X value comes from A at column 0. B has no X row, and the title nm is also taken from A.
    EXPECT_DOUBLE_EQ(cell(rows, 1, 0).toDouble(), 400);
    EXPECT_EQ(rows.headerData(1, Qt::Vertical).toString(), "nm");
    ASSERT_EQ(cols.rowCount(), 3);
    ASSERT_EQ(cols.columnCount(), 5);
    EXPECT_EQ(cols.headerData(0, Qt::Horizontal).toString(), "id");
    EXPECT_EQ(cols.headerData(4, Qt::Horizontal).toString(), "y3");

    // A two-pair fill heads its columns with its own sets' titles.
    cols.setAlgorithmTableData(B.get(), 0, A.get(), 0);
    // The name part has two columns, the larger of one and two, and the three Y columns come from
    // A. Column 0 is now headed rn0 instead of id, so titles of the earlier fill do not linger. B
    // has no second name column, so A supplies grp.
    ASSERT_EQ(cols.columnCount(), 5);
    EXPECT_EQ(cols.headerData(0, Qt::Horizontal).toString(), "rn0");
    EXPECT_EQ(cols.headerData(1, Qt::Horizontal).toString(), "grp");
    EXPECT_EQ(cols.headerData(4, Qt::Horizontal).toString(), "y3");
}

TEST(AlgorithmTableModels, FlaggedBiplotShowsSamplesThenVariables)
{
    // Scores of 3 samples on 2 components; loadings of 2 components over 4
    // variables, with the variables' names and one X row.
    auto scores = matrix({{1, 2}, {3, 4}, {5, 6}}, {QStringList{"s1", "s2", "s3"}, QStringList{"A", "B", "A"}},
                         {QStringList{"PC1", "PC2"}}, arma::colvec{0.5, 1.5, 2.5});
    auto loadings = matrix({{10, 20, 30, 40}, {50, 60, 70, 80}}, {QStringList{"PC1", "PC2"}},
                           {QStringList{"v1", "v2", "v3", "v4"}}, {}, arma::mat{{400, 410, 420, 430}});
    ASSERT_TRUE(scores && loadings);
    Models m;
    // The flag before each matrix says whether the index picks a column (false) or a row (true).
    // The first two groups form the upper set and the last two the lower one. Only the first
    // matrix is a parameter, so that the same fill can be repeated with null.
    auto fill = [&](NodeMatrix* first) {
        m.centre.setAlgorithmTableData(red, blue, false, first, 0, false, scores.get(), 1, true, loadings.get(), 0,
                                       true, loadings.get(), 1);
        m.rows.setAlgorithmTableData(false, first, 0, false, scores.get(), 1, true, loadings.get(), 0, true,
                                     loadings.get(), 1);
        m.cols.setAlgorithmTableData(false, first, 0, false, scores.get(), 1, true, loadings.get(), 0, true,
                                     loadings.get(), 1);
    };
    fill(scores.get());

    // The loading rows are stood upright: row 0 of the loadings (10, 20, 30, 40) becomes column 0
    // of table rows 3 to 6, and row 1 becomes column 1 beside it.
    const arma::mat expected = {{1, 2}, {3, 4}, {5, 6}, {10, 50}, {20, 60}, {30, 70}, {40, 80}};
    ASSERT_EQ(m.centre.rowCount(), 7);
    ASSERT_EQ(m.centre.columnCount(), 2);
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 2; ++c)
            EXPECT_DOUBLE_EQ(cell(m.centre, r, c).toDouble(), expected(r, c));
        EXPECT_EQ(fg(m.centre, r, 1), r < 3 ? red : blue) << r;
    }
    EXPECT_EQ(m.centre.mainSourceMatrix(), scores.get());
    EXPECT_EQ(m.centre.sourceMatrices(), (QVector<NodeMatrix*>{scores.get(), loadings.get()}));

    // The scores have a name row but no X, so one fixed row remains.
    ASSERT_EQ(m.rows.rowCount(), 1);
    ASSERT_EQ(m.rows.columnCount(), 2);
    EXPECT_EQ(cell(m.rows, 0, 1).toString(), "PC2");
    EXPECT_EQ(m.rows.headerData(0, Qt::Vertical).toString(), "cn0");

    // Two name columns (sample side has two, variable side one), one number column.
    ASSERT_EQ(m.cols.rowCount(), 7);
    ASSERT_EQ(m.cols.columnCount(), 3);
    const QStringList first = {"s1", "s2", "s3", "v1", "v2", "v3", "v4"};
    const QStringList second = {"A", "B", "A", "", "", "", ""};
    // The number column holds Y for the samples and continues with the X row of the loadings for
    // the variables. Its title, y0, comes from the sample side.
    const double numbers[] = {0.5, 1.5, 2.5, 400, 410, 420, 430};
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(cell(m.cols, r, 0).toString(), first[r]);
        EXPECT_EQ(cell(m.cols, r, 1).toString(), second[r]);
        EXPECT_DOUBLE_EQ(cell(m.cols, r, 2).toDouble(), numbers[r]);
    }
    EXPECT_EQ(m.cols.headerData(2, Qt::Horizontal).toString(), "y0");

    // Two X rows against one Y column: the Y side is widened with empty cells.
    auto twoX = matrix({{10, 20, 30, 40}, {50, 60, 70, 80}}, {}, {QStringList{"v1", "v2", "v3", "v4"}}, {},
                       arma::mat{{400, 410, 420, 430}, {1, 2, 3, 4}});
    // Two name columns and two number columns, the larger of one Y and two X rows, make four. Row
    // 6 is the fourth variable, whose value in the second X row is 4.
    m.cols.setAlgorithmTableData(false, scores.get(), 0, false, scores.get(), 1, true, twoX.get(), 0, true,
                                 twoX.get(), 1);
    ASSERT_EQ(m.cols.columnCount(), 4);
    EXPECT_EQ(cell(m.cols, 0, 3).toString(), QString());
    EXPECT_DOUBLE_EQ(cell(m.cols, 6, 3).toDouble(), 4);

    // A later two-pair fill keeps the main source; the list has the two new entries.
    m.centre.setAlgorithmTableData(red, blue, scores.get(), 0, scores.get(), 1);
    EXPECT_EQ(m.centre.mainSourceMatrix(), scores.get());
    EXPECT_EQ(m.centre.sourceMatrices(), (QVector<NodeMatrix*>{scores.get(), scores.get()}));

    // A null first matrix: numbers, split and sources stay; the colours change.
    const arma::mat before = m.centre.values();
    m.centre.setAlgorithmTableData(Qt::green, Qt::yellow, nullptr, 0, scores.get(), 1);
    fill(nullptr);
    // A tolerance of zero asks for identical numbers, and a changed size would also fail.
    EXPECT_TRUE(arma::approx_equal(m.centre.values(), before, "absdiff", 0.0));
    // The split still belongs to the two-pair fill, where rows 0 to 2 are the first set. A biplot
    // fill of these matrices would have the other source list.
    EXPECT_EQ(m.centre.splitIndex(), 2);
    EXPECT_EQ(m.centre.sourceMatrices(), (QVector<NodeMatrix*>{scores.get(), scores.get()}));
    // Red is the first colour passed by the second null fill, which came after the green one.
    EXPECT_EQ(m.centre.firstColor(), red);
}

TEST(AlgorithmTableModels, CellsAreReadOnlyWithNameAndNumberBackgrounds)
{
    auto A = smallMatrix(true);
    auto B = twoSamples();
    Models m;
    m.centre.setAlgorithmTableData(red, blue, A.get(), 0, B.get(), 0);
    m.rows.setAlgorithmTableData(A.get(), 0, B.get(), 0);
    m.cols.setAlgorithmTableData(A.get(), 0, B.get(), 0);
    // Names and numbers have different backgrounds. In the fixed rows the kind changes from row to
    // row, in the fixed columns from column to column: column 1 is grp, column 2 is y1.
    const QColor name(238, 232, 170);
    const QColor number(192, 220, 192);
    EXPECT_EQ(cell(m.rows, 0, 0, Qt::BackgroundRole).value<QColor>(), name);
    EXPECT_EQ(cell(m.rows, 1, 0, Qt::BackgroundRole).value<QColor>(), number);
    EXPECT_EQ(cell(m.cols, 0, 1, Qt::BackgroundRole).value<QColor>(), name);
    EXPECT_EQ(cell(m.cols, 0, 2, Qt::BackgroundRole).value<QColor>(), number);
    EXPECT_FALSE(cell(m.centre, 0, 0, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(cell(m.rows, 0, 0, Qt::ForegroundRole).isValid());
    EXPECT_FALSE(m.centre.data(QModelIndex()).isValid());
    const QAbstractItemModel* all[] = {&m.centre, &m.rows, &m.cols};
    // Exact equality of the flags also rules out editing, since Qt::ItemIsEditable is absent.
    for (const QAbstractItemModel* model : all)
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                EXPECT_EQ(model->flags(model->index(r, c)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

TEST(AlgorithmTableModels, BrokenOrMissingPiecesLeaveAnEmptyModel)
{
    auto A = smallMatrix(true);
    auto B = twoSamples();
    Models m;
    // The models start with valid data, so an empty model afterwards shows that a failed fill
    // cleared it. The spies come after these fills and count just the later resets.
    m.centre.setAlgorithmTableData(red, blue, A.get(), 0, B.get(), 0);
    m.rows.setAlgorithmTableData(A.get(), 0, B.get(), 0);
    m.cols.setAlgorithmTableData(A.get(), 0, B.get(), 0);
    QSignalSpy centreResets(&m.centre, &QAbstractItemModel::modelReset);
    QSignalSpy rowResets(&m.rows, &QAbstractItemModel::modelReset);
    QSignalSpy colResets(&m.cols, &QAbstractItemModel::modelReset);

    // Index outside the matrix.
    m.centre.setAlgorithmTableData(red, blue, A.get(), 4, B.get(), 0);
    m.rows.setAlgorithmTableData(A.get(), 4, B.get(), 0);
    EXPECT_EQ(m.centre.rowCount(), 0);
    EXPECT_EQ(m.rows.rowCount(), 0);
    EXPECT_EQ(centreResets.size(), 1);
    EXPECT_EQ(rowResets.size(), 1);

    // Columns of different lengths side by side; a by-rows row longer than the first.
    m.centre.setAlgorithmTableData(red, blue, A.get(), 0, B.get(), 0, A.get(), 0, B.get(), 0);
    EXPECT_EQ(m.centre.rowCount(), 0);
    m.centre.setAlgorithmTableData(red, blue, true, B.get(), 0, A.get(), 0);
    EXPECT_EQ(m.centre.rowCount(), 2); // equal lengths fit
    // Six values against the four in A's row. By rows, the first group sets the width: a shorter
    // later row is padded, but a longer one empties the model.
    auto longer = matrix(arma::regspace<arma::rowvec>(1, 6), {}, {});
    m.centre.setAlgorithmTableData(red, blue, true, A.get(), 0, longer.get(), 0);
    EXPECT_EQ(m.centre.rowCount(), 0);

    // A fixed model without its needed matrix announces an empty model.
    m.cols.setAlgorithmTableData(A.get(), 0, nullptr, 0);
    EXPECT_EQ(m.cols.rowCount(), 0);
    EXPECT_EQ(m.cols.columnCount(), 0);
    // This model was left alone by the steps above, so its single reset comes from this fill.
    EXPECT_EQ(colResets.size(), 1);
    EXPECT_FALSE(cell(m.cols, 0, 0).isValid());
}
