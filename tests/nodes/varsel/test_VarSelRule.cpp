// The threshold rule, alone and as the VIP, SR and S-plot commands apply it to
// the last row of their kept tables.

#include "VarSelFixture.h"

#include "varsel/NodeCommandVarSelSPlot.h"
#include "varsel/NodeCommandVarSelSR.h"
#include "varsel/NodeCommandVarSelVIP.h"

#include <limits>

using namespace varseltest;

namespace {

// Every ordered comparison with NaN is false, so such a score cannot exceed even a negative
// threshold.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The cases are filled by position, so the order of these members matters. The text in what labels
// failures, and in the first test it also picks out one case for a different check.
struct RuleCase
{
    const char* what;
    arma::rowvec score;
    double threshold;
    int maximum;
    Index include, exclude;
    Index expected;
};

} // namespace

TEST(VarSelRule, LargerIsBetterOnTheLastRowOfTheVipAndSrTables)
{
    // Above 1.0 lie 3, 2 and 5; the last score equals the threshold and fails. With a maximum of 2
    // the scores 5 and 3 stay, giving {1, 3}. Forcing in column 0 uses one place despite its 0.5,
    // and 5 takes the other: {0, 3}.
    const arma::rowvec five{0.5, 3, 2, 5, 1};
    // Here 1.3, 2.5 and 1.1 pass, giving {1, 3, 4}. With 0 forced in and 3 forced out the result
    // is {0, 1, 4}; a maximum of 2 leaves the forced column and the 1.3, so {0, 1}.
    const arma::rowvec vip{0.4, 1.3, 1.0, 2.5, 1.1};
    const RuleCase cases[] = {
        {"three pass, two kept", five, 1.0, 2, {}, {}, idx({1, 3})},
        {"forced in ranks first", five, 1.0, 2, idx({0}), {}, idx({0, 3})},
        {"in both lists counts as in", five, 1.0, 10, idx({2}), idx({2}), idx({1, 2, 3})},
        {"in both lists ranks first", five, 1.0, 2, idx({2}), idx({2}), idx({2, 3})},
        {"equal to the threshold fails", vip, 1.0, 10, {}, {}, idx({1, 3, 4})},
        {"two highest", vip, 1.0, 2, {}, {}, idx({1, 3})},
        {"maximum 1", vip, 1.0, 1, {}, {}, idx({3})},
        {"forced in and out", vip, 1.0, 10, idx({0}), idx({3}), idx({0, 1, 4})},
        {"forced in and out, maximum 2", vip, 1.0, 2, idx({0}), idx({3}), idx({0, 1})},
        {"forced out below a negative threshold", vip, -1.0, 10, {}, idx({3}), idx({0, 1, 2, 4})},
        {"more forced in than the maximum", vip, 1.0, 2, idx({0, 1, 2}), {}, Index()},
        {"nothing passes", vip, 3.0, 10, {}, {}, Index()},
        {"indices beyond the scores are ignored", vip, 1.0, 10, idx({5, 70}), idx({9}), idx({1, 3, 4})},
        {"NaN never passes", arma::rowvec{kNaN, 2.0}, -1.0, 10, {}, {}, idx({1})},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        NodeCommandVarSelVIPPLS vipCommand;
        NodeCommandVarSelSRPLS srCommand;
        // Only the last row counts: the first one would select everything.
        const arma::mat table = arma::join_cols(arma::rowvec(c.score.n_elem, arma::fill::value(100.0)), c.score);
        vipCommand.VIP = table;
        srCommand.SR = table;
        for (NodeCommandVarSel* command : {static_cast<NodeCommandVarSel*>(&vipCommand),
                                           static_cast<NodeCommandVarSel*>(&srCommand)}) {
            command->setParm0(c.threshold, c.maximum, c.include, c.exclude);
            ASSERT_TRUE(command->reSelectVar());
            // Which forced columns survive is left open, so the empty expectation in that row is
            // not used. Renaming the case would send it to the plain comparison, which would then
            // fail.
            if (std::string(c.what) == "more forced in than the maximum") {
                // Trimmed among themselves: two of the three, in ascending order.
                const Index s = command->getSelectedIndex();
                // Has to be an ASSERT, as the next lines index both elements.
                ASSERT_EQ(s.n_elem, 2u);
                EXPECT_LT(s[0], s[1]);
                // Columns 0 to 2 are the forced ones; the 2.5 in column 3 must not displace any of
                // them.
                EXPECT_LE(s[1], 2u);
            } else {
                EXPECT_TRUE(same(command->getSelectedIndex(), c.expected)) << command->getSelectedIndex().t();
            }
        }
    }
}

// A forced-out column here competes with score 0 instead of being barred. It fails a threshold of
// 0.2 but passes -1.0, where the VIP and SR rule still leaves it out.
TEST(VarSelRule, SPlotTakesAbsoluteLoadingsAndPutsForcedOutAtZero)
{
    // The absolute values are 0.5, 0.1, 0.3 and 0.05, so a threshold of 0.2 keeps columns 0 and 2,
    // and a maximum of 1 keeps column 0.
    const arma::rowvec loadings{-0.5, 0.1, 0.3, -0.05};
    const RuleCase cases[] = {
        {"absolute values", loadings, 0.2, 10, {}, {}, idx({0, 2})},
        {"maximum 1", loadings, 0.2, 1, {}, {}, idx({0})},
        {"maximum 2", loadings, 0.2, 2, {}, {}, idx({0, 2})},
        {"nothing passes", loadings, 0.6, 10, {}, {}, Index()},
        {"forced out", loadings, 0.2, 10, {}, idx({0}), idx({2})},
        {"forced out passes a negative threshold", loadings, -1.0, 10, {}, idx({0}), idx({0, 1, 2, 3})},
        {"forced in", loadings, 0.2, 10, idx({3}), {}, idx({0, 2, 3})},
        {"forced in wins the cut", loadings, 0.2, 1, idx({3}), {}, idx({3})},
        {"in both lists", loadings, 0.2, 10, idx({1}), idx({1}), idx({0, 1, 2})},
        {"beyond the loadings", loadings, 0.2, 10, idx({4}), idx({8}), idx({0, 2})},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        NodeCommandVarSelOplsSPlot opls;
        NodeCommandVarSelOplsDASPlot oplsda;
        for (NodeCommandVarSelPlsFit* command : {static_cast<NodeCommandVarSelPlsFit*>(&opls),
                                                 static_cast<NodeCommandVarSelPlsFit*>(&oplsda)}) {
            // The row of zeros comes first and would select nothing at 0.2, so a result of {0, 2}
            // can only come from the last row.
            command->xLoading = arma::join_cols(arma::rowvec(c.score.n_elem, arma::fill::zeros), c.score);
            command->setParm0(c.threshold, c.maximum, c.include, c.exclude);
            ASSERT_TRUE(command->reSelectVar());
            EXPECT_TRUE(same(command->getSelectedIndex(), c.expected)) << command->getSelectedIndex().t();
        }
    }
}

TEST(VarSelRule, WithoutScoresNothingChanges)
{
    NodeCommandVarSelVIPPLS command;
    // The unsorted {4, 1} must come through unchanged: a false return leaves the old selection,
    // and its order, in place.
    command.setSelectedIndex(idx({4, 1}));
    EXPECT_FALSE(command.reSelectVar());
    EXPECT_TRUE(same(command.getSelectedIndex(), idx({4, 1})));
    NodeCommandVarSelOplsSPlot splot;
    splot.VIP = arma::mat{{1.0, 2.0}};  // another family's table does not count
    EXPECT_FALSE(splot.reSelectVar());

    // The family bases and the base keep no scores.
    NodeCommandVarSelSR sr;
    NodeCommandVarSelVIP vip;
    EXPECT_FALSE(sr.reSelectVar());
    EXPECT_FALSE(vip.reSelectVar());

    // Ties at the cut: any two of three equal scores, ascending.
    VarSelThresholdRule rule;
    Index selected;
    ASSERT_TRUE(rule.select(arma::rowvec{0.4, 0.4, 0.4}, 0.1, 2, {}, {}, selected));
    ASSERT_EQ(selected.n_elem, 2u);
    EXPECT_LT(selected[0], selected[1]);

    // Smaller is better and noise columns that never take part.
    rule.largerIsBetter = false;
    // Now 0.2, 0.9 and 0.1 pass by lying below 1.0, and the two smallest are in columns 0 and 3.
    ASSERT_TRUE(rule.select(arma::rowvec{0.2, 5, 0.9, 0.1}, 1.0, 2, {}, {}, selected));
    EXPECT_TRUE(same(selected, idx({0, 3})));
    // Column 1 scores 5 and would fail, but being forced in it takes the first place; the 0.1 in
    // column 3 fills the second.
    ASSERT_TRUE(rule.select(arma::rowvec{0.2, 5, 0.9, 0.1}, 1.0, 2, idx({1}), {}, selected));
    EXPECT_TRUE(same(selected, idx({1, 3})));
    VarSelThresholdRule noise;
    // Only the first three columns may be chosen. The two scores of 9 are ignored, even for column
    // 4, which is forced in, and 3 and 2 give {1, 2}.
    noise.candidates = 3;
    ASSERT_TRUE(noise.select(arma::rowvec{0.5, 3, 2, 9, 9}, 1.0, 10, idx({4}), {}, selected));
    EXPECT_TRUE(same(selected, idx({1, 2})));
}

TEST(VarSelRule, SetParm0ClampsOnlyTheMaximum)
{
    NodeCommandVarSelVIPPLS command;
    EXPECT_DOUBLE_EQ(command.getThredShold(), 1.0);
    EXPECT_EQ(command.getMaxSelVarNum(), 10);
    EXPECT_TRUE(command.getForcInclude().is_empty());
    EXPECT_TRUE(command.getForcExclude().is_empty());
    EXPECT_TRUE(command.getSelectedIndex().is_empty());
    // Both 0 and -5 become 1. The negative threshold, the repeated index and the column in both
    // lists are stored as given; such conflicts are settled when the selection is made.
    for (const int maximum : {0, -5}) {
        EXPECT_TRUE(command.setParm0(-2.5, maximum, idx({3, 3}), idx({3})));
        EXPECT_EQ(command.getMaxSelVarNum(), 1);
        EXPECT_DOUBLE_EQ(command.getThredShold(), -2.5);
        EXPECT_TRUE(same(command.getForcInclude(), idx({3, 3})));
        EXPECT_TRUE(same(command.getForcExclude(), idx({3})));
    }
}
