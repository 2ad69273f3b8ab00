// The frame of the sample partition dialogs, driven through the Kennard-Stone
// dialog: the data list, the set sizes, the nodes a split adds and the
// refusals that add nothing.
#include "PartitionFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace partitiontest;

namespace {

// Counts the node itself plus its whole subtree, so a lone node gives 1. Comparing the count of
// the root before and after a run also notices an empty folder or a single set left behind at any
// depth.
int nodeCount(NodeBase* node)
{
    int count = 1;
    for (NodeBase* child : node->GetChildren())
        count += nodeCount(child);
    return count;
}

} // namespace

// The table covers the formula and both of its limits: 11 samples give ⌊8.8⌋ = 8 and 3, while 4
// samples give ⌊3.2⌋ = 3, which the upper limit n - 2 lowers to 2.
TEST(SamplePartitionBaseDialog, SetSizesFollowTheSampleCount)
{
    // Calibration ⌊0.8 n⌋ within 2..n-2, validation the rest; 3 or fewer samples cannot be split.
    const int table[][3] = {{4, 2, 2}, {5, 3, 2}, {10, 8, 2}, {11, 8, 3}, {100, 80, 20}, {3, 0, 0}, {2, 0, 0}};
    for (const auto& row : table) {
        NodeProject root(QStringLiteral("P"));
        NodeMatrix* m = makeMatrix(QStringLiteral("M"), lineData(row[0]), arma::mat(), arma::mat(), &root);
        ProjectTreeModel model(&root);
        SamplePartition_KS_Dialog dialog(&model, &root);
        EXPECT_EQ(dialog.m_calibrationNum->value(), 0);
        // No tree index is set first, so this also relies on the dialog starting with the
        // project's only matrix as the current node.
        dialog.addMatrix(true);
        EXPECT_EQ(dialog.chosenGUIDs(), QStringList{m->GetGUID()});
        EXPECT_EQ(dialog.m_calibrationNum->value(), row[1]) << row[0];
        EXPECT_EQ(dialog.m_validationNum->value(), row[2]) << row[0];
        // With 3 samples the range 2..n-2 would be 2..1, which is empty, so limits are checked
        // only from 4 samples on.
        if (row[0] > 3) {
            EXPECT_EQ(dialog.m_calibrationNum->minimum(), 2);
            EXPECT_EQ(dialog.m_calibrationNum->maximum(), row[0] - 2);
        }
    }

    Project p;
    SamplePartition_KS_Dialog dialog(p.model.get(), &p.root);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    EXPECT_FALSE(dialog.m_validationNum->isEnabled());
    p.choose(dialog, p.matrix);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // The validation size is the remainder, not an input: 10 samples less 5 leave 5.
    dialog.m_calibrationNum->setValue(5);
    EXPECT_EQ(dialog.m_validationNum->value(), 5);
    // A click on a disabled button does nothing, so the empty list below also shows that adding
    // the matrix had enabled Remove.
    dialog.m_removeBtn->click();
    EXPECT_EQ(dialog.m_dataList->count(), 0);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    EXPECT_FALSE(dialog.m_removeBtn->isEnabled());
    EXPECT_EQ(dialog.m_calibrationNum->value(), 0);
    EXPECT_EQ(dialog.m_validationNum->value(), 0);
}

// A whole matrix fills the list alone, whereas a row set still leaves room for a column set.
// addEnabledFor only moves the current node and adds nothing, so the checks do not influence one
// another.
TEST(SamplePartitionBaseDialog, AddRule)
{
    Project p;
    SamplePartition_KS_Dialog dialog(p.model.get(), &p.root);
    EXPECT_FALSE(p.addEnabledFor(dialog, p.folder()));
    EXPECT_TRUE(p.addEnabledFor(dialog, p.matrix));
    p.choose(dialog, p.matrix);
    for (NodeBase* node : {static_cast<NodeBase*>(p.matrix), static_cast<NodeBase*>(p.small),
                           static_cast<NodeBase*>(p.rows), static_cast<NodeBase*>(p.cols)})
        EXPECT_FALSE(p.addEnabledFor(dialog, node)) << node->GetName().toStdString();
    dialog.m_removeBtn->click();
    p.choose(dialog, p.rows);
    EXPECT_TRUE(p.addEnabledFor(dialog, p.cols));
    EXPECT_FALSE(p.addEnabledFor(dialog, p.matrix));
    EXPECT_FALSE(p.addEnabledFor(dialog, p.rows));
}

// The order can be traced by hand: 9 and 0 are farthest apart, the higher index first. Rows 4 and
// 5 are then both 4 steps from their nearest chosen row, and the lower index wins; 2 and 6 follow
// at 2 steps, and the rest, all at 1 step, go by index. The first 8 form the calibration set.
TEST(SamplePartitionBaseDialog, SplitsAddTwoSetsUnderTheSourceMatrix)
{
    // Kennard-Stone order of rows (k, 2k): 9, 0, 4, 2, 6, 1, 3, 5, 7, 8 (by hand).
    const QVector<int> calibration{9, 0, 4, 2, 6, 1, 3, 5};
    const QVector<int> validation{7, 8};
    struct Case
    {
        const char* what;
        // A function rather than a list of nodes, because every case builds its own Project and
        // the nodes do not exist yet when the table is filled.
        std::function<QList<NodeBase*>(Project&)> choice;
        NodeBase::NodeType folder;
        QVector<int> calibration;
        QVector<int> validation;
    };
    const Case cases[] = {
        {"a matrix gives row sets", [](Project& p) { return QList<NodeBase*>{p.matrix}; },
         NodeBase::NT_NodeFoldRowSets, calibration, validation},
        // Positions in the reversed set p stand for rows 9 - p.
        {"a row set alone gives row sets", [](Project& p) { return QList<NodeBase*>{p.rows}; },
         NodeBase::NT_NodeFoldRowSets, {0, 9, 5, 7, 3, 8, 6, 4}, {2, 1}},
        {"a row set and a column set give sub-sets", [](Project& p) { return QList<NodeBase*>{p.rows, p.cols}; },
         NodeBase::NT_NodeFoldSubSets, {0, 9, 5, 7, 3, 8, 6, 4}, {2, 1}},
        {"a column set and a row set give sub-sets", [](Project& p) { return QList<NodeBase*>{p.cols, p.rows}; },
         NodeBase::NT_NodeFoldSubSets, {0, 9, 5, 7, 3, 8, 6, 4}, {2, 1}},
    };
    for (const Case& c : cases) {
        Project p;
        Boxes boxes;
        SamplePartition_KS_Dialog dialog(p.model.get(), &p.root);
        // Nodes are added in the listed order; the last two cases expect the same sets whichever
        // of the row set and column set comes first.
        for (NodeBase* node : c.choice(p))
            p.choose(dialog, node);
        pressOK(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.what;
        EXPECT_TRUE(boxes.texts.isEmpty()) << c.what;
        NodeBase* folder = p.matrix->GetSubNode(c.folder, false);
        ASSERT_NE(folder, nullptr) << c.what;
        // The row set folder already holds the fixture's "Reversed", so only the last two children
        // are the sets this split made.
        const QList<NodeBase*> made = folder->GetChildren().mid(folder->GetChildren().size() - 2);
        ASSERT_EQ(made.size(), 2);
        EXPECT_EQ(made[0]->GetName(), "Calibration Set") << c.what;
        EXPECT_EQ(made[1]->GetName(), "Validation Set") << c.what;
        EXPECT_EQ(made[0]->GetNodeType(), c.folder == NodeBase::NT_NodeFoldRowSets ? NodeBase::NT_NodeMatrixRowSet
                                                                                  : NodeBase::NT_NodeMatrixSubSet)
            << c.what;
        // rowsOf translates GUIDs to row numbers of the matrix, so the lists are compared by
        // matrix row and in order: position 9 of the reversed set must appear as row 0.
        EXPECT_EQ(p.rowsOf(made[0]), c.calibration) << c.what;
        EXPECT_EQ(p.rowsOf(made[1]), c.validation) << c.what;
        // Row sets keep every column, sub-sets the column set's one.
        const QStringList& columns = c.folder == NodeBase::NT_NodeFoldRowSets ? p.matrix->getColGUIDs()
                                                                             : p.cols->getColGUIDs();
        for (NodeBase* set : made)
            EXPECT_EQ(static_cast<NodeMatrixSubSet*>(set)->getColGUIDs(), columns) << c.what;
    }
}

// Names clash regardless of case, so "calibration SET" blocks "Calibration Set", and the taken
// "_1" pushes the first run to "_2". Each set is numbered on its own: the first run still gets a
// plain "Validation Set".
TEST(SamplePartitionBaseDialog, TakenNamesGetANumber)
{
    Project p;
    new NodeMatrixRowSet(QStringLiteral("calibration SET"), p.matrix, QVector<int>{0, 1}, p.rowFolder);
    new NodeMatrixRowSet(QStringLiteral("Calibration Set_1"), p.matrix, QVector<int>{0, 1}, p.rowFolder);
    // Both runs share one project, so the second meets the names the first one left.
    for (int run = 0; run < 2; ++run) {
        Boxes boxes;
        SamplePartition_KS_Dialog dialog(p.model.get(), &p.root);
        p.choose(dialog, p.matrix);
        pressOK(dialog);
    }
    EXPECT_EQ(p.namesIn(NodeBase::NT_NodeFoldRowSets),
              QStringList({"Reversed", "calibration SET", "Calibration Set_1", "Calibration Set_2", "Validation Set",
                           "Calibration Set_3", "Validation Set_1"}));
}

TEST(SamplePartitionBaseDialog, RefusalsShowTheirBoxAndAddNothing)
{
    struct Case
    {
        const char* what;
        std::function<void(Project&, SamplePartition_KS_Dialog&)> setUp;
        QStringList boxes;
    };
    const QString failed = "Information|Calculation Failed";
    const Case cases[] = {
        {"no data", [](Project&, SamplePartition_KS_Dialog&) {}, {"Warning!|Please Select the Sample Table."}},
        {"a folder added by the main window", [](Project& p, SamplePartition_KS_Dialog& d) { p.choose(d, p.folder()); },
         {failed}},
        {"3 samples", [](Project& p, SamplePartition_KS_Dialog& d) { p.choose(d, p.small); }, {failed}},
        {"a distance the data cannot take (singular scatter matrix)",
         [](Project& p, SamplePartition_KS_Dialog& d) {
             // The matrix goes in first so that the sizes are valid and only the measure can cause
             // the refusal.
             p.choose(d, p.matrix);
             // The second column is twice the first, so the scatter matrix is [[82.5, 165], [165,
             // 330]] with determinant 27225 - 27225 = 0 and has no inverse.
             PanelLists::selectByValue(d.m_distanceMeasure, 3);
         },
         {failed}},
        {"a measure outside the list",
         [](Project& p, SamplePartition_KS_Dialog& d) {
             p.choose(d, p.matrix);
             // The item's data is replaced before the item is made current, so the dialog reads
             // 16, the value the sample order tests use as an unknown measure.
             d.m_distanceMeasure->setItemData(0, 16);
             d.m_distanceMeasure->setCurrentIndex(0);
         },
         {failed}},
    };
    for (const Case& c : cases) {
        Project p;
        const int before = nodeCount(&p.root);
        // The catcher has to exist before setUp and the signal, or a box shown by either would be
        // missed.
        Boxes boxes;
        SamplePartition_KS_Dialog dialog(p.model.get(), &p.root);
        c.setUp(p, dialog);
        // OK is disabled while the list is empty; the button box's signal still arrives.
        emit dialog.m_buttonBox->accepted();
        // The whole list is compared, so a second box after the expected one also fails the case.
        EXPECT_EQ(boxes.texts, c.boxes) << c.what;
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.what;
        EXPECT_EQ(nodeCount(&p.root), before) << c.what;
    }
}

// The matrix has 10 rows, split 8 and 2. The first call covers every row but divides them 7 and 3;
// the second has the right sizes but leaves the range 0..9. The last call shows that earlier
// refusals do not block a valid pair.
TEST(SamplePartitionBaseDialog, SetPartitionRowsChecksTheListsAgainstTheCounts)
{
    Project p;
    SamplePartition_KS_Dialog dialog(p.model.get(), &p.root);
    p.choose(dialog, p.matrix);
    EXPECT_FALSE(dialog.setPartitionRows({0, 1, 2, 3, 4, 5, 6}, {7, 8, 9}));   // 7 and 3, counts 8 and 2
    EXPECT_FALSE(dialog.setPartitionRows({0, 1, 2, 3, 4, 5, 6, 7}, {8, 10})); // no row 10
    EXPECT_TRUE(dialog.setPartitionRows({0, 1, 2, 3, 4, 5, 6, 7}, {8, 9}));
}
