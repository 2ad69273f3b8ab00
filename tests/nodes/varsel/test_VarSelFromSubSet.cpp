// A hand-picked column sub-set recorded as a selection step and replayed.

#include "VarSelFixture.h"

#include "matrix/NodeMatrixSubSet.h"
#include "varsel/NodeCommandVarSelFromSubSet.h"

using namespace varseltest;

namespace {

// Each cell of column j holds j, so a value read from a reduced matrix names the source column it
// came from. The three rows are alike.
arma::mat columns(arma::uword n)
{
    arma::mat m(3, n);
    for (arma::uword j = 0; j < n; ++j)
        m.col(j).fill(double(j));
    return m;
}

} // namespace

TEST(VarSelFromSubSet, ReplaysTheColumnsInTheirOrderOrRefusesANarrowerMatrix)
{
    NodeCommandVarSelFromSubSet command;
    EXPECT_EQ(command.GetDescription(), "Select variable from subset selection");
    EXPECT_FALSE(command.reSelectVar());
    // The indices are out of order on purpose: a replay that sorted them would give 2, 4, 7 and
    // fail the comparisons below.
    command.setSelectedIndex(idx({7, 2, 4}));
    Messages messages(command);

    // Computing or replaying, with any response titles: the same reduction.
    for (const bool reapply : {false, true}) {
        auto m = dataMatrix("New", columns(10), arma::mat(3, 1, arma::fill::ones), {"Y"});
        ASSERT_EQ(run(command, *m, {"whatever"}, reapply), 0);
        EXPECT_EQ(m->GetName(), "New_VarSelFromSubSet");
        EXPECT_TRUE(same(*m->getMat(), columns(10).cols(arma::uvec{7, 2, 4})));
        // Indices count from 0 and the titles from v1, so index 7 keeps the title v8.
        EXPECT_EQ(m->getColNames().value(0), (QStringList{"v8", "v3", "v5"}));
        EXPECT_EQ(lastSelection(*m), "VarSelFromSubSet\n" + command.GetDescription());
        // The step is appended to the matrix's history as its last child. It is a separate record
        // that must carry the same indices and no children of its own.
        auto* copy = qobject_cast<NodeCommandVarSelFromSubSet*>(historyOf(*m)->GetChildren().last());
        ASSERT_TRUE(copy);
        EXPECT_TRUE(same(copy->getSelectedIndex(), idx({7, 2, 4})));
        EXPECT_TRUE(copy->GetChildren().isEmpty());
    }
    // The recorded frame is not touched by the replays.
    EXPECT_TRUE(command.getColGuids().isEmpty());

    // Seven columns have the indices 0 to 6, so the recorded 7 is one past the end. The whole step
    // is refused with -1, although 2 and 4 would fit, and no message is sent.
    auto narrow = dataMatrix("Old", columns(7), arma::mat(3, 1, arma::fill::ones), {"Y"});
    const pretreattest::Snapshot before(*narrow);
    EXPECT_EQ(run(command, *narrow, {}, true), -1);
    before.expectUnchanged(*narrow);
    EXPECT_TRUE(messages.list.isEmpty());
}

TEST(VarSelFromSubSet, AConvertedSubSetRecordsItsFrameAndReplaysItsHistory)
{
    auto parent = dataMatrix("Data", columns(10), arma::mat(3, 1, arma::fill::ones), {"Y"});
    // The row list names all three rows, so only the columns are reduced.
    NodeMatrixSubSet view("Sel", parent.get(), QVector<int>{0, 1, 2}, QVector<int>{7, 2, 4});
    std::unique_ptr<NodeMatrix> copy(view.Convert2Matrix(true));
    ASSERT_TRUE(copy);
    NodeBase* history = historyOf(*copy);
    ASSERT_TRUE(history);
    auto* step = qobject_cast<NodeCommandVarSelFromSubSet*>(history->GetChildren().last());
    ASSERT_TRUE(step);
    // Unlike the command filled by hand above, whose GUID list stays empty, the converted step
    // records the row and column GUIDs of the matrix it was made with.
    EXPECT_EQ(step->getColGuids(), copy->getColGUIDs());
    EXPECT_EQ(step->getRowGuids(), copy->getRowGUIDs());
    EXPECT_TRUE(same(step->getSelectedIndex(), idx({7, 2, 4})));

    // The batch replays the recorded history on a new matrix.
    auto* recipe = qobject_cast<NodeBatchTreatment*>(history);
    ASSERT_TRUE(recipe);
    NodeBase* output = nullptr;
    // The values are doubled so that the new matrix can be told from the recorded one: the replay
    // must give 14, 4, 8 and not 7, 2, 4.
    auto* fresh = dataMatrix("New", columns(10) * 2.0, arma::mat(3, 1, arma::fill::ones), {"Y"}).release();
    ASSERT_EQ(recipe->Apply2Matrix(output, fresh, false, nullptr, nullptr, nullptr, nullptr, {},
                                   VLT_VeltraneDLL_Control_Data()),
              0);
    std::unique_ptr<NodeBase> owned(output);
    auto* replayed = qobject_cast<NodeMatrix*>(output);
    ASSERT_TRUE(replayed);
    EXPECT_EQ(replayed->GetName(), "New_VarSelFromSubSet");
    EXPECT_TRUE(same(*replayed->getMat(), arma::mat(columns(10).cols(arma::uvec{7, 2, 4}) * 2.0)));
}
