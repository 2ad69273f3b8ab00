/*
 * Checks the commands that rebuild a matrix in another shape: transposition, interpolation onto a
 * new axis and averaging over groups of neighbours. The tests follow what moves along with the
 * data (names, identifiers, responses, axis rows, class tables) and what the rebuild drops, such
 * as earlier history and views below the matrix. Refused runs are compared with a snapshot taken
 * just before them. The helpers supply a fully labelled matrix, a matrix with one row identifier
 * too few, and the number of steps in a history.
 */
#include "PretreatFixture.h"

#include "pretreat/NodeCommandPretreatInterpolate.h"
#include "pretreat/NodeCommandPretreatReduceAverage.h"
#include "pretreat/NodeCommandPretreatSNV.h"
#include "pretreat/NodeCommandPretreatTranspose.h"

#include <QSet>

using namespace pretreattest;

namespace {

const VLT_VeltraneDLL_Control_Data kControl;

// A matrix whose label lists no longer match its data, as only a damaged
// table could be: the rebuild of a shape-changing command is refused.
class Lopsided : public NodeMatrix
{
public:
    using NodeMatrix::NodeMatrix;
    // Takes one identifier away and leaves the data alone, so the list is one shorter than the
    // number of rows. The list must not be empty when this is called.
    void dropRowGuid() { RowGUIDs.removeLast(); }
};

// 3 x 5 with the axis row "WL", two responses, a class table and names.
std::unique_ptr<NodeMatrix> small(NodeBase* parent = nullptr)
{
    auto m = std::make_unique<NodeMatrix>("M");
    // reshape fills column by column, so row 1 is 1, 4, 7, 10, 13.
    const arma::Mat<double> data = arma::reshape(arma::regspace<arma::vec>(1, 15), 3, 5);
    const arma::Mat<double> y{{10, 1}, {20, 2}, {30, 1}};
    const arma::Mat<double> x{{1000, 1002, 1004, 1006, 1008}};
    EXPECT_TRUE(m->resetData("M", data, {{"s1", "s2", "s3"}}, {{"v1", "v2", "v3", "v4", "v5"}}, {"Sample"},
                             {"Variable"}, {}, y, {"Octane", "Class"}, x, {"WL"}, nullptr, false));
    SampleClassTableMap classes;
    // Tables are keyed by the identifier of a response column, which has to be read after
    // resetData has set up the columns. Here class 1 of the second response, "Class", gets a name.
    classes[m->getYcolGUIDs()[1]][1].name = "one";
    m->setSampleClassTables(classes);
    if (parent)
        parent->PushBackChildNode(m.get());
    return m;
}

// Returns -1 when there is no history node at all, which keeps that case apart from a history with
// 0 steps.
int historySize(NodeMatrix& m)
{
    const NodeBase* history = m.GetSubNode(NodeBase::NT_NodeBatchTreatment, false);
    return history ? history->GetChildren().size() : -1;
}

} // namespace

TEST(PretreatShape, TransposeSwapsEveryLabelAndTwiceGivesTheMatrixBack)
{
    auto m = small();
    const Snapshot first(*m);
    const QVector<QString> xTitles = m->getX_Title(), yTitles = m->getY_Title();
    const QStringList xGuids = m->getXrowGUIDs(), yGuids = m->getYcolGUIDs();
    const QStringList rowNameGuids = m->getRowNamesGUIDs(), colNameGuids = m->getColNamesGUIDs();
    // Earlier history and a view below the matrix go with the rebuild.
    NodeCommandPretreatSNV snv;
    ASSERT_EQ(run(snv, *m), 0);
    new NodeBase("View", m.get());
    // Copied after SNV, because these are the values the transposition starts from.
    const arma::Mat<double> data = *m->getMat();

    NodeCommandPretreatTranspose transpose;
    Messages log(transpose);
    ASSERT_EQ(run(transpose, *m), 0);
    EXPECT_EQ(log.texts(), QStringList({"Start applying transposition to MatrixM_SNV",
                                        "End of transposition to MatrixM_SNV"}));
    EXPECT_EQ(m->GetName(), "M_SNV_Transposed");
    EXPECT_TRUE(arma::approx_equal(*m->getMat(), data.t(), "absdiff", 0.0));
    EXPECT_EQ(m->getRowNames(), first.colNames);
    EXPECT_EQ(m->getColNames(), first.rowNames);
    EXPECT_EQ(m->getRowGUIDs(), first.colGUIDs);
    EXPECT_EQ(m->getColGUIDs(), first.rowGUIDs);
    EXPECT_EQ(m->getRowNamesGUIDs(), colNameGuids);
    EXPECT_EQ(m->getColNamesGUIDs(), rowNameGuids);
    // Axis rows and responses change places: the 3 x 2 responses become 2 axis rows over 3
    // columns, and the 1 x 5 axis becomes one response for 5 samples.
    EXPECT_TRUE(arma::approx_equal(*m->getX(), first.y.t(), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(*m->getY(), first.x.t(), "absdiff", 0.0));
    EXPECT_EQ(m->getX_Title(), yTitles);
    EXPECT_EQ(m->getY_Title(), xTitles);
    EXPECT_EQ(m->getXrowGUIDs(), yGuids);
    EXPECT_EQ(m->getYcolGUIDs(), xGuids);
    // The tables belonged to a response column that is now an axis row, so they are dropped.
    EXPECT_TRUE(m->getSampleClassTables().isEmpty());
    // The view and the SNV step are gone; the one child left is a new history holding just the
    // transposition.
    ASSERT_EQ(m->GetChildren().size(), 1);
    EXPECT_EQ(historySize(*m), 1);
    EXPECT_TRUE(lastHistory(*m).trimmed().startsWith("Transposed"));
    // Two entries more than in the snapshot, which was taken before both SNV and the
    // transposition.
    EXPECT_EQ(m->getAdditionalInfo().size(), first.info.size() + 2);

    ASSERT_EQ(run(transpose, *m), 0);
    EXPECT_EQ(m->GetName(), "M_SNV_Transposed_Transposed");
    EXPECT_TRUE(arma::approx_equal(*m->getMat(), data, "absdiff", 0.0));
    // The snapshot predates SNV, so only the labels around the data can be held against it. The
    // values are compared with the later copy in the line above.
    first.expectFrameKept(*m);
    EXPECT_EQ(m->getX_Title(), xTitles);
    EXPECT_EQ(m->getY_Title(), yTitles);
    EXPECT_EQ(m->getXrowGUIDs(), xGuids);
    EXPECT_EQ(m->getYcolGUIDs(), yGuids);
}

TEST(PretreatShape, RefusedRebuildLeavesTheMatrixAsItWas)
{
    std::vector<std::unique_ptr<NodeCommandPretreat>> commands;
    commands.push_back(std::make_unique<NodeCommandPretreatTranspose>());
    auto interpolate = std::make_unique<NodeCommandPretreatInterpolate>();
    // "WL" is the title of the axis row in the test matrix. With an unknown title the run would be
    // refused while looking for the axis, and the rebuild would not be reached.
    interpolate->setParm("WL", 1001, 0.5, 1004);
    commands.push_back(std::move(interpolate));
    commands.push_back(std::make_unique<NodeCommandPretreatReduceAverage>());
    for (auto& command : commands) {
        auto m = labelled<Lopsided>("M", arma::reshape(arma::regspace<arma::vec>(1, 12), 3, 4));
        new NodeBase("View", m.get());
        // Damaged before the snapshot is taken, so "unchanged" means that the matrix is still one
        // identifier short afterwards.
        m->dropRowGuid();
        const Snapshot before(*m);
        Messages log(*command);
        EXPECT_EQ(run(*command, *m), -1) << command->GetName().toStdString();
        ASSERT_EQ(log.list.size(), 2);
        EXPECT_EQ(log.list[1].state, 2);
        EXPECT_TRUE(log.list[1].text.startsWith("Failed in")) << log.list[1].text.toStdString();
        before.expectUnchanged(*m);
    }
}

TEST(PretreatShape, InterpolationParameters)
{
    struct Case
    {
        double start, step, end;
        int points;
        double storedStep, storedEnd;
    };
    // The points are the whole steps that fit plus one, and the end moves to the last point: 1000
    // to 1010 by 3 gives 3 + 1 = 4 points ending at 1009. Steps of 0 and -2 are stored as 1. There
    // are at least two points, so 5 to 5 ends at 6 and 10 to 3 ends at 11.
    const Case cases[] = {
        {1100, 1, 2000, 901, 1, 2000}, {1000, 3, 1010, 4, 3, 1009}, {1000, 0, 1010, 11, 1, 1010},
        {5, 1, 5, 2, 1, 6},            {0, 2.5, 10, 5, 2.5, 10},    {10, -2, 3, 2, 1, 11},
    };
    for (const Case& c : cases) {
        NodeCommandPretreatInterpolate command;
        command.setParm("WL", c.start, c.step, c.end);
        EXPECT_EQ(command.getxNewPointNum(), c.points) << c.start << " " << c.step << " " << c.end;
        EXPECT_EQ(command.getxNewInterp(), c.storedStep);
        EXPECT_EQ(command.getxNewEnd(), c.storedEnd);
    }
    NodeCommandPretreatInterpolate command;
    EXPECT_EQ(command.GetName(), "Interpolatation");
    EXPECT_EQ(command.getxNewPointNum(), 901);
    command.setParm("WL", 0, 2.5, 10);
    EXPECT_EQ(command.GetDescription(), "1 Old NameWL\n2 New Start0\n3 New Interpolation2\n4 New End10\n");
}

TEST(PretreatShape, InterpolationResamplesEverySampleOntoTheNewAxis)
{
    // Three spectra on a 700-point axis under a second fixed row.
    const arma::Row<double> a = 1100.0 + 1.3 * arma::regspace<arma::Row<double>>(0, 699);
    arma::Mat<double> data(3, 700);
    // The slope grows with the sample number, so a mix-up of rows would show in the values.
    for (arma::uword i = 0; i < 3; ++i)
        data.row(i) = arma::sin(a / 37.0) + double(i + 1) * a / 1000.0;
    arma::Mat<double> x = arma::join_cols(a, arma::Row<double>(700, arma::fill::ones));

    struct Case
    {
        double start, step, end;
        const char* expected;
    };
    // The first range lies inside the old axis. The second, 1050 to 2050, goes past it at both
    // ends and so also covers points that have an old neighbour on one side only.
    const Case cases[] = {{1100, 1, 2000, "cmd_interp_inside.txt"}, {1050, 2, 2050, "cmd_interp_wide.txt"}};
    for (const Case& c : cases) {
        auto m = std::make_unique<NodeMatrix>("Spectra");
        const arma::Mat<double> y(arma::Col<double>{1, 2, 3});
        ASSERT_TRUE(m->resetData("Spectra", data, {{"s1", "s2", "s3"}}, {}, {"Sample"}, {}, {}, y, {"Y1"}, x,
                                 {"WL", "Other"}, nullptr, false));
        SampleClassTableMap classes;
        classes[m->getYcolGUIDs()[0]][1].name = "one";
        m->setSampleClassTables(classes);
        new NodeBase("View", m.get());
        const Snapshot before(*m);
        const QString axisGuid = m->getXrowGUIDs()[0];

        NodeCommandPretreatInterpolate command;
        command.setParm("WL", c.start, c.step, c.end);
        Messages log(command);
        ASSERT_EQ(run(command, *m), 0) << c.expected;
        EXPECT_EQ(log.texts().value(1), "End of Interpolation to MatrixSpectra");
        arma::Mat<double> expected;
        ASSERT_TRUE(expected.load(std::string(VELTRANE_TEST_DATA_DIR) + "/pretreat/" + c.expected, arma::raw_ascii));
        ASSERT_EQ(m->getMat()->n_cols, expected.n_cols);
        EXPECT_TRUE(arma::approx_equal(*m->getMat(), expected, "absdiff", 1e-12)) << c.expected;

        EXPECT_EQ(m->GetName(), "Spectra_Interpolated");
        // Only the row named in setParm survives, under its old identifier. "Other" has no values
        // at the new points and is dropped.
        EXPECT_EQ(m->getX_Title(), QVector<QString>{"WL"});
        EXPECT_EQ(m->getXrowGUIDs(), QStringList{axisGuid});
        EXPECT_DOUBLE_EQ((*m->getX())(0, 0), c.start);
        EXPECT_EQ((*m->getX())(0, m->getX()->n_cols - 1), c.end);
        EXPECT_TRUE(m->getColNames().isEmpty());
        EXPECT_EQ(m->getRowNames(), before.rowNames);
        EXPECT_EQ(m->getRowGUIDs(), before.rowGUIDs);
        EXPECT_TRUE(arma::approx_equal(*m->getY(), before.y, "absdiff", 0.0));
        // Unlike a transposition, this leaves the response columns and their identifiers in place,
        // so the class tables still fit.
        EXPECT_TRUE(m->getSampleClassTables() == classes);
        const QStringList colGuids = m->getColGUIDs();
        EXPECT_EQ(colGuids.size(), int(expected.n_cols));
        // A set drops duplicates, so equal sizes prove that no two new points share an identifier.
        EXPECT_EQ(QSet<QString>(colGuids.begin(), colGuids.end()).size(), colGuids.size());
        // The new columns are new variables and must not pass for the old ones, even where an axis
        // value is the same.
        EXPECT_FALSE(colGuids.contains(before.colGUIDs[0]));
        EXPECT_EQ(historySize(*m), 1);
        EXPECT_EQ(m->GetChildren().size(), 1);
    }
}

TEST(PretreatShape, InterpolationRefusals)
{
    struct Case
    {
        const char* title;
        arma::Mat<double> data;
    };
    // The first case finds no axis row of that title. The second finds it, but a single point
    // leaves no interval to interpolate in.
    const Case cases[] = {
        {"wl", arma::Mat<double>(2, 5, arma::fill::ones)}, // titles compare with case
        {"WL", arma::Mat<double>(2, 1, arma::fill::ones)}, // one old point
    };
    for (const Case& c : cases) {
        NodeCommandPretreatInterpolate command;
        command.setParm(c.title, 1001, 1, 1003);
        auto m = labelled("M", c.data);
        const Snapshot before(*m);
        Messages log(command);
        EXPECT_EQ(run(command, *m), -1) << c.title;
        EXPECT_EQ(log.texts(), QStringList({"Start Interpolation to MatrixM", "Failed in Interpolation to MatrixM"}));
        before.expectUnchanged(*m);
    }
}

TEST(PretreatShape, ReduceAverageGroupsAndRepresentatives)
{
    struct Case
    {
        arma::uword n;
        int k;
        std::vector<arma::uword> representatives;
        std::vector<double> means; // of the row numbers in each group
    };
    // Groups are k neighbouring rows and the last one takes what is left. The representative is
    // the row at start + (size - 1) / 2 in whole numbers. For 8 rows by 3 the last group is rows 6
    // and 7: representative 6, mean 6.5. With k = 7 and 4 rows there is one group, with
    // representative 1 and mean 1.5.
    const Case cases[] = {
        {10, 3, {1, 4, 7, 9}, {1, 4, 7, 9}},
        {8, 3, {1, 4, 6}, {1, 4, 6.5}},
        {6, 2, {0, 2, 4}, {0.5, 2.5, 4.5}},
        {4, 7, {1}, {1.5}},
    };
    for (const Case& c : cases) {
        // Row i holds i in every column; Y = 10 (i + 1).
        const arma::Mat<double> data = arma::repmat(arma::regspace<arma::vec>(0, double(c.n) - 1), 1, 3);
        auto m = labelled("M", data);
        new NodeBase("View", m.get());
        const Snapshot before(*m);
        NodeCommandPretreatReduceAverage command;
        command.setParm(NodeCommandPretreatReduceAverage::ReduceSample, c.k);
        ASSERT_EQ(run(command, *m), 0);
        const arma::uword groups = c.representatives.size();
        ASSERT_EQ(m->getMat()->n_rows, groups) << c.n << "/" << c.k;
        for (arma::uword g = 0; g < groups; ++g) {
            const int r = int(c.representatives[g]);
            // A group takes its identifier and name from its representative, while its values are
            // the mean over all its rows.
            EXPECT_EQ(m->getRowGUIDs()[int(g)], before.rowGUIDs[r]);
            EXPECT_EQ(m->getRowNames()[0][int(g)], before.rowNames[0][r]);
            EXPECT_DOUBLE_EQ((*m->getMat())(g, 2), c.means[g]);
            // Y is 10 (i + 1), so its group mean is 10 (mean + 1): for rows 6 and 7 that is 10 *
            // 7.5 = 75.
            EXPECT_DOUBLE_EQ((*m->getY())(g, 0), 10.0 * (c.means[g] + 1.0));
        }
        // Only samples are merged here, so the axis and the column identifiers keep their values.
        EXPECT_TRUE(arma::approx_equal(*m->getX(), before.x, "absdiff", 0.0));
        EXPECT_EQ(m->getColGUIDs(), before.colGUIDs);
        EXPECT_EQ(m->GetName(), "M_ReduceAverage");
        EXPECT_EQ(m->GetChildren().size(), 1);
        EXPECT_EQ(historySize(*m), 1);
        EXPECT_EQ(lastHistory(*m).trimmed(),
                  "ReduceAverage\n1  Reduce Sample\n2  Reduce Factor = " + QString::number(c.k));
    }
}

TEST(PretreatShape, ReduceAverageOfVariablesAveragesTheAxis)
{
    auto m = labelled("M", arma::Mat<double>{{1, 3, 5, 9}, {2, 2, 2, 4}});
    m->setX(arma::Mat<double>{{1000, 1002, 1004, 1006}});
    const Snapshot before(*m);
    NodeCommandPretreatReduceAverage command;
    EXPECT_EQ(command.GetDescription(), "1  Reduce Variable\n2  Reduce Factor = 2\n");
    ASSERT_EQ(run(command, *m), 0);
    // Columns are averaged in pairs: (1 + 3) / 2 = 2 and (5 + 9) / 2 = 7 in row 1. The axis goes
    // the same way, 1000 and 1002 giving 1001.
    EXPECT_TRUE(arma::approx_equal(*m->getMat(), arma::Mat<double>{{2, 7}, {2, 3}}, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(*m->getX(), arma::Mat<double>{{1001, 1005}}, "absdiff", 0.0));
    // In a group of two the first column is the representative, hence columns 0 and 2.
    EXPECT_EQ(m->getColGUIDs(), QStringList({before.colGUIDs[0], before.colGUIDs[2]}));
    EXPECT_EQ(m->getColNames()[0], QStringList({"v1", "v3"}));
    EXPECT_EQ(m->getRowGUIDs(), before.rowGUIDs);
    EXPECT_TRUE(arma::approx_equal(*m->getY(), before.y, "absdiff", 0.0));

    // The mode changes to samples, but a factor of 1, which would merge nothing, is not taken
    // over: the command reports 2.
    command.setParm(NodeCommandPretreatReduceAverage::ReduceSample, 1);
    EXPECT_EQ(command.getReduceFactor(), 2);
    EXPECT_EQ(command.GetDescription(), "1  Reduce Sample\n2  Reduce Factor = 2\n");

    // No samples: no groups, and the run still completes.
    auto empty = std::make_unique<NodeMatrix>("E");
    ASSERT_TRUE(empty->resetData("E", arma::Mat<double>(0, 4), {}, {{"a", "b", "c", "d"}}, {}, {"Variable"}, {},
                                 {}, {}, {}, {}, nullptr, false));
    // The command still reduces samples from the setting above, so it is the empty dimension that
    // gets grouped.
    ASSERT_EQ(run(command, *empty), 0);
    EXPECT_EQ(empty->getMat()->n_rows, 0u);
    EXPECT_EQ(empty->GetName(), "E_ReduceAverage");
}
