/*
 * Checks the commands that divide each sample by a factor of its own, and the one that gives all
 * samples the same set of values. Commands are made from their type code through NodeFactrory or
 * built directly, then run on small matrices whose results can be worked out by hand. Besides the
 * values, the tests pin the name suffix, the history line and the messages. Setters accept some
 * parameters that only the run, which has the matrix, refuses, so the two are tested apart.
 */
#include "PretreatFixture.h"

#include "core/NodeFactrory.h"
#include "pretreat/NodeCommandPretreatNormalize.h"
#include "pretreat/NodeCommandPretreatQuantileNorm.h"

#include <QDomDocument>

using namespace pretreattest;

TEST(PretreatNormalize, NewCommandsAndTheirDescriptions)
{
    struct Case
    {
        int code;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {0x10200, "Normalization", ""},
        {0x10201, "Area Normalization", "Area Normalization"},
        {0x10202, "Unit vector normalization", ""},
        {0x10203, "Mean normalization", ""},
        {0x10204, "Maximum normalization", ""},
        {0x10205, "Range normalization", ""},
        {0x10206, "Peak normalization", ""},
        {0x11000, "Quantile", "QuantileNorm (Mean row)"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(c.code)));
        // The cast gives null both for a missing node and for one of another class. The code is
        // printed in hex to match the table.
        ASSERT_TRUE(qobject_cast<NodeCommandPretreat*>(node.get())) << std::hex << c.code;
        EXPECT_EQ(node->GetName(), c.name);
        EXPECT_EQ(node->GetDescription(), c.description);
    }
    NodeCommandPretreatNormalizePeakNorm peak;
    EXPECT_EQ(peak.getPeakIndex(), 0);  // the default record is not read

    // A negative index is raised to 0, and the setter still reports success.
    EXPECT_TRUE(peak.setParm(-5));
    EXPECT_EQ(peak.getPeakIndex(), 0);
    EXPECT_EQ(peak.GetDescription(), "PeakIndex 0");
    // The setter sees no matrix, so it cannot judge an index that is too large. That is left to
    // the run.
    EXPECT_TRUE(peak.setParm(10));
    EXPECT_EQ(peak.GetDescription(), "PeakIndex 10");

    // Quantile: 0 is stored but keeps the previous description.
    NodeCommandPretreatQuantileNorm quantile;
    struct Q
    {
        int method;
        const char* description;
    };
    // The order matters. Method 2 comes first to show that the text changes; 0 follows 1, so the
    // text it keeps is the one for the mean. After 2 it would have kept the median's.
    for (const Q& q : {Q{2, "QuantileNorm (Median row)"}, Q{1, "QuantileNorm (Mean row)"},
                       Q{0, "QuantileNorm (Mean row)"}, Q{7, "QuantileNorm (Mean row)"}}) {
        EXPECT_TRUE(quantile.setParm(VLT::CDataPretreat::QuantileNormMethod(q.method)));
        EXPECT_EQ(int(quantile.getMethod()), q.method);
        EXPECT_EQ(quantile.GetDescription(), q.description);
    }
}

TEST(PretreatNormalize, EachMethodDividesEveryRowByItsOwnFactor)
{
    // Row (1, -2, 3, 4): area 10, max |x| 4, norm sqrt(30), range 6, mean 1.5.
    // A row of zeros stays zeros; a row with a negative mean is divided by its size.
    const arma::Mat<double> data{{1, -2, 3, 4}, {0, 0, 0, 0}, {-1, -2, -3, -6}};
    struct Case
    {
        int code;
        const char* label;
        const char* suffix;
        const char* history;
        // The divisor expected for each row; 1 stands for a row that is left as it is.
        arma::Row<double> factors;  // per row
    };
    // Row 3 is (-1, -2, -3, -6): area 1 + 2 + 3 + 6 = 12, norm sqrt(1 + 4 + 9 + 36) = sqrt(50),
    // mean -12 / 4 = -3 taken as 3, maximum size 6, range -1 - (-6) = 5. Dividing by sizes keeps
    // the signs of the data.
    const Case cases[] = {
        {0x10201, "Area Normalization", "_AreaNormalized", "NormalizeAreaNorm\n", {10, 1, 12}},
        {0x10202,
         "Unit Vector Normalization",
         "_UnitVectorNormalized",
         "NormalizeUnitVector\n",
         {std::sqrt(30.0), 1, std::sqrt(50.0)}},
        {0x10203, "Mean Normalization", "_MeanNormalized", "NormalizeMeanNorm\n", {1.5, 1, 3}},
        {0x10204, "Maximum Normalization", "_MaximumNormalized", "NormalizeMaxNorm\n", {4, 1, 6}},
        {0x10205, "Range Normalization", "_RangeNormalized", "NormalizeRangeNorm\n", {6, 1, 5}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(c.code)));
        auto* command = qobject_cast<NodeCommandPretreatNormalize*>(node.get());
        ASSERT_TRUE(command);
        auto m = labelled("Raw", data);
        const Snapshot before(*m);
        Messages log(*command);
        ASSERT_EQ(run(*command, *m), 0) << c.label;
        // The factors are turned into a column of 3, which divides each data column element by
        // element, so factor i acts on row i.
        const arma::Mat<double> expected = data.each_col() / c.factors.t();
        EXPECT_TRUE(arma::approx_equal(*m->getMat(), expected, "absdiff", 1e-12)) << c.label;
        before.expectFrameKept(*m);
        EXPECT_EQ(m->GetName(), QString("Raw") + c.suffix);
        // The history line is the phrase alone, even where a description exists.
        EXPECT_EQ(lastHistory(*m), c.history);
        EXPECT_EQ(log.texts(),
                  QStringList(
                      {QString("Start %1 to MatrixRaw").arg(c.label), QString("End of %1 to MatrixRaw").arg(c.label)}));
        EXPECT_EQ(log.list[0].operation, c.code);

        // The same command and log are used again, so the failure is looked up as the last
        // message, after the two of the good run.
        NodeMatrix empty("E");
        EXPECT_EQ(run(*command, empty), -1);
        EXPECT_EQ(log.list.last().text, QString("Failed in %1 to MatrixE").arg(c.label));
    }

    // One column under the range method: every range is 0, so nothing changes in value.
    auto single = labelled("One", arma::Mat<double>(arma::vec{3.0, -2.0}));
    NodeCommandPretreatNormalizeRangeNorm range;
    ASSERT_EQ(run(range, *single), 0);
    EXPECT_TRUE(arma::approx_equal(*single->getMat(), arma::Mat<double>(arma::vec{3.0, -2.0}), "absdiff", 0.0));

    // The class that the methods share is no method itself. Its run returns -1 without sending any
    // message, whereas the refusal of an empty matrix above is logged.
    NodeCommandPretreatNormalize group;
    auto g = labelled("G", data);
    const Snapshot kept(*g);
    Messages quiet(group);
    EXPECT_EQ(run(group, *g), -1);
    EXPECT_TRUE(quiet.list.isEmpty());
    kept.expectUnchanged(*g);
}

TEST(PretreatNormalize, PeakIndexMustLieInsideTheMatrix)
{
    const arma::Mat<double> data{{1, 2, 4}, {3, 6, -3}, {0, 5, 0}};
    NodeCommandPretreatNormalizePeakNorm peak;
    // The index counts from 0, so with 3 columns the largest valid one is 2.
    peak.setParm(3);
    auto m = labelled("Raw", data);
    const Snapshot before(*m);
    Messages log(peak);
    EXPECT_EQ(run(peak, *m), -1);
    // value(1) gives a default message when the list is too short, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(log.list.value(1).text, "Failed in Peak Normalization to MatrixRaw");
    before.expectUnchanged(*m);

    peak.setParm(2);
    ASSERT_EQ(run(peak, *m), 0);
    // Peaks 4, -3 (by its size) and 0 (below 1e-15: row unchanged).
    const arma::Mat<double> expected{{0.25, 0.5, 1}, {1, 2, -1}, {0, 5, 0}};
    EXPECT_TRUE(arma::approx_equal(*m->getMat(), expected, "absdiff", 1e-12));
    EXPECT_EQ(m->GetName(), "Raw_PeakNormalized");
    EXPECT_EQ(lastHistory(*m), "NormalizePeakNorm\nPeakIndex 2");

    // A file may hold a negative index: kept as read, refused by the run, clamped by a clone.
    QDomDocument doc;
    // 66054 is 0x10206, the code of the peak command in the first test. Reading takes the
    // attribute directly, without the limit that setParm applies.
    doc.setContent(QString("<Node Name=\"Peak normalization\" NodeType=\"66054\">"
                           "<PretreatNormalizePeakNorm nPeakIndex=\"-5\"/></Node>"));
    QDomElement e = doc.documentElement();
    NodeCommandPretreatNormalizePeakNorm read;
    read.ReadFromXML(e);
    EXPECT_EQ(read.getPeakIndex(), -5);
    auto n = labelled("N", data);
    EXPECT_EQ(run(read, *n), -1);
    std::unique_ptr<NodeBase> copy(read.Clone());
    // The clone therefore differs from its source: it points at column 0 and no longer has the
    // index that made the run fail.
    EXPECT_EQ(qobject_cast<NodeCommandPretreatNormalizePeakNorm*>(copy.get())->getPeakIndex(), 0);
}

TEST(PretreatNormalize, QuantileGivesEveryRowTheReferenceDistribution)
{
    // Sorted rows (2, 3, 5) and (1, 4, 6): reference 1.5, 3.5, 5.5 by mean and by
    // median alike (two rows), placed back at each row's ranks.
    const arma::Mat<double> data{{5, 2, 3}, {4, 1, 6}};
    // The reference is (2 + 1) / 2, (3 + 4) / 2 and (5 + 6) / 2. In row 1, (5, 2, 3), the 5 is
    // largest and becomes 5.5, the 2 becomes 1.5 and the 3 becomes 3.5.
    const arma::Mat<double> expected{{5.5, 1.5, 3.5}, {3.5, 1.5, 5.5}};
    // Method 0 runs too. As mean and median agree for two rows, this loop cannot tell which of
    // them it uses.
    for (int method : {1, 2, 0}) {
        NodeCommandPretreatQuantileNorm quantile;
        quantile.setParm(VLT::CDataPretreat::QuantileNormMethod(method));
        auto m = labelled("Raw", data);
        const Snapshot before(*m);
        Messages log(quantile);
        ASSERT_EQ(run(quantile, *m), 0) << method;
        EXPECT_TRUE(arma::approx_equal(*m->getMat(), expected, "absdiff", 1e-12));
        before.expectFrameKept(*m);
        EXPECT_EQ(m->GetName(), "Raw_QuantileNorm");
        // Here the description follows the phrase in the history, unlike in the normalizations by
        // area or range.
        EXPECT_EQ(lastHistory(*m), "QuantileNorm\n" + quantile.GetDescription());
        EXPECT_EQ(log.list[0].text, "Start QuantileNorm to MatrixRaw");
    }

    // Three rows tell mean from median: rank 0 of (1, 2, 9) is 4 by mean, 2 by median.
    const arma::Mat<double> three{{1, 10}, {2, 20}, {9, 30}};
    NodeCommandPretreatQuantileNorm quantile;
    auto m = labelled("T", three);
    ASSERT_EQ(run(quantile, *m), 0);
    EXPECT_TRUE(arma::approx_equal(*m->getMat(),
                                   arma::Mat<double>(3, 2, arma::fill::zeros).each_row() + arma::Row<double>{4, 20},
                                   "absdiff", 1e-12));
    quantile.setParm(VLT::CDataPretreat::QuantileNorm_Median);
    auto med = labelled("T", three);
    ASSERT_EQ(run(quantile, *med), 0);
    EXPECT_TRUE(arma::approx_equal(*med->getMat(),
                                   arma::Mat<double>(3, 2, arma::fill::zeros).each_row() + arma::Row<double>{2, 20},
                                   "absdiff", 1e-12));

    // The setter stores 3, as it stored 7 in the first test; the run is what refuses it, and the
    // matrix must come out unchanged.
    quantile.setParm(VLT::CDataPretreat::QuantileNormMethod(3));
    auto refused = labelled("R", data);
    const Snapshot kept(*refused);
    Messages log(quantile);
    EXPECT_EQ(run(quantile, *refused), -1);
    EXPECT_EQ(log.list.value(1).text, "Failed in QuantileNorm to MatrixR");
    kept.expectUnchanged(*refused);
}
