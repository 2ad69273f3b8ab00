/*
 * Exercises the gap, gap-segment, Savitzky-Golay and direct difference commands at three stages:
 * how setParm corrects its arguments, what the factory sets by default, and what a run does to a
 * matrix. A run changes the matrix in place, so each Snapshot is taken before it and compared
 * afterwards. Messages is likewise attached to the command before the run, because it collects the
 * texts sent while the command works. A refused run returns -1 and has to leave data and name as
 * they were.
 */
#include "PretreatFixture.h"

#include "core/NodeFactrory.h"
#include "pretreat/NodeCommandPretreatDerivativeMethods.h"

using namespace pretreattest;

TEST(PretreatDerivative, SetParmClampsAndWritesTheSummary)
{
    NodeCommandPretreatDerivativeGap gap;
    // Both 0 and -2 are raised to 1 and setParm still returns true, so a caller learns of the
    // correction only from the getters.
    EXPECT_TRUE(gap.setParm(0, -2));
    EXPECT_EQ(gap.getGap(), 1);
    EXPECT_EQ(gap.getDerivative(), 1);
    EXPECT_TRUE(gap.setParm(4, 5));  // no odd or upper limit here
    EXPECT_EQ(gap.getGap(), 4);
    EXPECT_EQ(gap.getDerivative(), 5);
    EXPECT_EQ(gap.GetDescription(), "1  Gap Window Size = 4\n2  Degree = 5");

    NodeCommandPretreatDerivativeGapSeg gapSeg;
    EXPECT_TRUE(gapSeg.setParm(-1, 0, 0));
    EXPECT_EQ(gapSeg.GetDescription(), "1  Segment Window Size = 1\n2  Gap Window Size = 1\n3  Degree = 1");
    EXPECT_TRUE(gapSeg.setParm(6, 8, 3));
    EXPECT_EQ(gapSeg.getSeg(), 6);
    EXPECT_EQ(gapSeg.getGap(), 8);
    EXPECT_EQ(gapSeg.getDerivative(), 3);

    struct SG
    {
        // The first four fields are the arguments; the four starting with s are the values the
        // command must hold afterwards.
        int left, right, degree, order;
        int sLeft, sRight, sDegree, sOrder;
    };
    // The corrections depend on their order: windows are raised to 1 first, then the degree is cut
    // to left + right - 1, then the order to the corrected degree. For 2, 2, 9, 9 the degree
    // becomes 3 and the order follows it to 3; limiting the order by the raw degree would leave it
    // at 9. For 4, 3, 6, 7 the degree limit is 6, so only the order changes.
    const SG cases[] = {
        {2, 2, 9, 9, 2, 2, 3, 3},  // degree below left + right, order at most the degree
        {5, 5, 2, 0, 5, 5, 2, 1},
        {0, -1, 0, 0, 1, 1, 1, 1},
        {1, 1, 5, 2, 1, 1, 1, 1},
        {4, 3, 6, 7, 4, 3, 6, 6},
        {INT_MAX, INT_MAX, INT_MAX, 2, INT_MAX, INT_MAX, INT_MAX, 2},  // the sum must not wrap
    };
    NodeCommandPretreatDerivativeSG sg;
    for (const SG& c : cases) {
        EXPECT_TRUE(sg.setParm(c.left, c.right, c.degree, c.order));
        EXPECT_EQ(sg.getWndSize_L(), c.sLeft);
        EXPECT_EQ(sg.getWndSize_R(), c.sRight);
        EXPECT_EQ(sg.getDegree(), c.sDegree) << c.left << " " << c.right << " " << c.degree;
        EXPECT_EQ(sg.getDerivative(), c.sOrder);
        EXPECT_EQ(sg.GetDescription(),
                  QString("1  Left Window Size = %1\n2  Right Window Size = %2\n3  Degree = "
                          "%3\n4  Derivative = %4")
                      .arg(c.sLeft)
                      .arg(c.sRight)
                      .arg(c.sDegree)
                      .arg(c.sOrder));
    }

    NodeCommandPretreatDerivativeDiff diff;
    EXPECT_TRUE(diff.setParm(-7));
    EXPECT_EQ(diff.getOrder(), 1);
    // Unlike the three summaries above, this one ends in a line break, which also shows up in the
    // history line of a run.
    EXPECT_EQ(diff.GetDescription(), "1  Order = 1\n");
}

TEST(PretreatDerivative, NewCommandsCarryNamesAndDefaultSummaries)
{
    struct Case
    {
        int code;
        const char* name;
        const char* summary;
    };
    // The codes are written as numbers, not enumerators, so renumbering a node type fails here.
    const Case cases[] = {
        {0x10301, "Gap", "1  Gap Window Size = 5\n2  Degree = 1"},
        {0x10302, "Gap-Seg", "1  Segment Window Size = 5\n2  Gap Window Size = 5\n3  Degree = 1"},
        {0x10303, "Savitzky-Solay",
         "1  Left Window Size = 5\n2  Right Window Size = 5\n3  Degree = 2\n4  Derivative = 2"},
        {0x10304, "Direct Difference Method", "1  Order = 1\n"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NodeType(c.code)));
        // The cast yields null for a null node as well as for a wrong class, so this stops the
        // test before the node is used.
        ASSERT_TRUE(qobject_cast<NodeCommandPretreatDerivative*>(node.get())) << std::hex << c.code;
        EXPECT_EQ(node->GetName(), c.name);
        EXPECT_EQ(node->GetDescription(), c.summary);
    }
}

TEST(PretreatDerivative, DiffKeepsTheColumnsWithZerosAroundTheDifferences)
{
    // Squares 1, 4, ..., 100: first differences 3, 5, ..., 19; second differences all 2.
    const arma::Mat<double> squares = arma::square(arma::regspace<arma::Row<double>>(1, 10));
    NodeCommandPretreatDerivativeDiff diff;

    auto m = labelled("Sq", squares);
    const Snapshot before(*m);
    Messages log(diff);
    ASSERT_EQ(run(diff, *m), 0);
    // Ten columns give nine differences. Order k leaves 10 - k values and puts k / 2 zeros,
    // rounded down, in front: none for order 1, one for order 2, four for order 8.
    EXPECT_TRUE(
        arma::approx_equal(*m->getMat(), arma::Mat<double>{{3, 5, 7, 9, 11, 13, 15, 17, 19, 0}}, "absdiff", 1e-12));
    before.expectFrameKept(*m);
    EXPECT_EQ(m->GetName(), "Sq_Derivative(Direct Difference)");
    EXPECT_EQ(log.texts(), QStringList({"Start derivative(Diff) to MatrixSq", "End of derivative(Diff) to MatrixSq"}));
    EXPECT_EQ(lastHistory(*m), "DerivativeDiff\n1  Order = 1\n");

    // Each order gets a new matrix, since the run above replaced the squares with their
    // differences.
    auto second = labelled("Sq", squares);
    diff.setParm(2);
    ASSERT_EQ(run(diff, *second), 0);
    EXPECT_TRUE(
        arma::approx_equal(*second->getMat(), arma::Mat<double>{{0, 2, 2, 2, 2, 2, 2, 2, 2, 0}}, "absdiff", 1e-9));

    // Order 8 leaves two values at columns 4 and 5; order 9 is refused.
    auto eighth = labelled("Sq", squares);
    diff.setParm(8);
    ASSERT_EQ(run(diff, *eighth), 0);
    const arma::Mat<double>& r = *eighth->getMat();
    // The comparison gives a 0 or 1 per column, so the sums count nonzero entries outside columns
    // 4 and 5.
    EXPECT_EQ(arma::accu(r.cols(0, 3) != 0.0) + arma::accu(r.cols(6, 9) != 0.0), 0u);
    EXPECT_NEAR(r(0, 4), 0.0, 1e-6);  // a quadratic has no eighth difference

    auto ninth = labelled("Sq", squares);
    const Snapshot kept(*ninth);
    diff.setParm(9);
    Messages failed(diff);
    EXPECT_EQ(run(diff, *ninth), -1);
    // Entry 0 is the start text and entry 1 the outcome; value(1) gives an empty entry if there is
    // none, so the check fails without reading past the list.
    EXPECT_EQ(failed.list.value(1).text, "Failed in Derivative(Direct Difference) to MatrixSq");
    kept.expectUnchanged(*ninth);
}

TEST(PretreatDerivative, GapRulesAndTexts)
{
    // A straight line: its first derivative is the slope wherever the kernel fits.
    const arma::Mat<double> line = 3.0 * arma::regspace<arma::Row<double>>(0, 11);
    NodeCommandPretreatDerivativeGap gap;
    struct Case
    {
        int gap, order, result;
    };
    // setParm accepts all four pairs; the rules apply only when the command runs. Gap 4 is refused
    // with order 1 but works with order 2, and order 5 is refused even with gap 3.
    for (const Case& c : {Case{3, 5, -1}, Case{4, 1, -1}, Case{4, 2, 0}, Case{3, 1, 0}}) {
        auto m = labelled("L", line);
        const Snapshot before(*m);
        gap.setParm(c.gap, c.order);
        Messages log(gap);
        EXPECT_EQ(run(gap, *m), c.result) << c.gap << " " << c.order;
        if (c.result != 0) {
            EXPECT_EQ(log.list.value(1).text, "Failed in Derivative(Gap) to MatrixL");
            before.expectUnchanged(*m);
            continue;
        }
        EXPECT_EQ(m->GetName(), "L_Derivative(Gap)");
        EXPECT_EQ(log.list.value(1).text, "End of Derivative(Gap) to MatrixL");
        // The history phrase has no line break: the summary follows on its line.
        EXPECT_EQ(lastHistory(*m),
                  QString("DerivativeGap1  Gap Window Size = %1\n2  Degree = %2").arg(c.gap).arg(c.order));
        if (c.order == 1) {
            // Column 5 is far enough from both ends for the whole kernel to fit.
            EXPECT_NEAR((*m->getMat())(0, 5), 3.0, 1e-9);
        }
    }

    NodeCommandPretreatDerivativeGapSeg gapSeg;
    gapSeg.setParm(2, 3, 2);  // even segment with order 2
    auto m = labelled("L", line);
    Messages log(gapSeg);
    EXPECT_EQ(run(gapSeg, *m), -1);
    EXPECT_EQ(log.list.value(1).text, "Failed in Derivative(Gap-Segment) to MatrixL");
    // The matrix of the refused run is used again, so the name checked below also shows that the
    // refusal did not rename it.
    gapSeg.setParm(3, 1, 2);
    EXPECT_EQ(run(gapSeg, *m), 0);
    EXPECT_EQ(m->GetName(), "L_Derivative(Gap-Segment)");
    EXPECT_NEAR((*m->getMat())(0, 5), 0.0, 1e-9);  // a line has no curvature

    // Savitzky-Golay: first derivative of the line is its slope, ends included.
    NodeCommandPretreatDerivativeSG sg;
    // Two points on each side and the centre make a five-point window, yet all 12 columns must
    // come out as 3.
    sg.setParm(2, 2, 2, 1);
    auto s = labelled("L", line);
    Messages sgLog(sg);
    ASSERT_EQ(run(sg, *s), 0);
    EXPECT_TRUE(arma::approx_equal(*s->getMat(), arma::Mat<double>(1, 12, arma::fill::value(3.0)), "absdiff", 1e-9));
    EXPECT_EQ(s->GetName(), "L_Derivative(SG)");
    EXPECT_EQ(sgLog.list.value(0).text, "Start Derivative(Savitzky-Solay) to MatrixL");
    sg.setParm(6, 6, 2, 1);  // 13 points on 12 variables
    EXPECT_EQ(run(sg, *s), -1);
    // The log holds the messages of both runs, hence last(); the text carries the name given by
    // the first run.
    EXPECT_EQ(sgLog.list.last().text, "Failed in Derivative(SG) to MatrixL_Derivative(SG)");
}
