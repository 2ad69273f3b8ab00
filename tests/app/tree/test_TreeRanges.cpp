/*
 * Copies row, column and sub-block ranges from one matrix to another through the tree view's
 * slots, and defines a range from typed text. RangeTree holds the project, model and view and
 * records message boxes through the Prompt responder, while rangesIn turns stored ranges into
 * strings to compare. A paste test selects a source, calls slot_getRowsColumnsRange, selects a
 * target and calls slot_setRowsColumnsRange, in that order, since both slots work on the current
 * node. The last test drives a MainWindow instead and answers the range dialog itself.
 */
#include "dialogs/DefineRowColRangeDlg.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <armadillo>

#include <gtest/gtest.h>

#include <QLineEdit>

using namespace VLT::Interfaces;

namespace {

QVector<int> ints(const arma::Col<unsigned int>& v)
{
    QVector<int> out;
    for (unsigned int p : v)
        out << int(p);
    return out;
}

// name|rows|cols of every range of one folder of m.
QStringList rangesIn(NodeMatrix* m, NodeBase::NodeType folder)
{
    // A matrix without this folder gives an empty list, so a test can expect no ranges without
    // asking whether the folder exists.
    QStringList out;
    if (NodeBase* f = m->GetSubNode(folder, false))
        for (NodeBase* child : f->GetChildren()) {
            auto* r = qobject_cast<NodeMatrixSubSet*>(child);
            QStringList rows, cols;
            for (int p : ints(r->getvRowIndex_in_ParentMatrix()))
                rows << QString::number(p);
            for (int p : ints(r->getvColIndex_in_ParentMatrix()))
                cols << QString::number(p);
            // A row set of positions 0 and 2 on a matrix with four columns reads
            // "Cal|0,2|0,1,2,3": the side that a set does not restrict lists all its positions.
            out << r->GetName() + "|" + rows.join(',') + "|" + cols.join(',');
        }
    return out;
}

struct RangeTree
{
    // The model points to root and the view to the model, so they are declared in this order and
    // destroyed in reverse.
    NodeProject root{QStringLiteral("P")};
    ProjectTreeModel model{&root};
    ProjectTreeView view;
    QStringList boxes;
    QMessageBox::StandardButton button = QMessageBox::Ok;

    RangeTree()
    {
        view.setModel(&model);
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->windowTitle() + "|" + box->text();
            return int(button);
        });
    }
    // The responder captured this object, so it is removed before the object goes.
    ~RangeTree() { Prompt::setResponder({}); }

    NodeMatrix* add(const QString& name, int rows, int cols)
    {
        // The constructor hangs the matrix under root, which changes the tree behind the model;
        // the reset makes the view drop its old indexes.
        model.beginResetModel();
        auto* m = new NodeMatrix(name, arma::mat(rows, cols, arma::fill::ones), true, true, &root);
        model.endResetModel();
        return m;
    }
    void select(NodeBase* node)
    {
        view.expand_item(node->GetGUID());
        // ASSERT_EQ needs a void function and returns from this helper only, so the calling test
        // runs on after a failure.
        ASSERT_EQ(view.currentNode(), node);
    }
};

const QString kMismatch = QStringLiteral("Warning!|DataSet are not match,are you sure to paste range? ");

} // namespace

// A is 3 x 3 and B is 4 x 4, yet no mismatch question appears, because A has no ranges to copy.
TEST(TreeRanges, AnEmptyClipboardPastesNothing)
{
    RangeTree t;
    NodeMatrix* a = t.add("A", 3, 3);
    NodeMatrix* b = t.add("B", 4, 4);
    t.select(a);
    t.view.slot_getRowsColumnsRange();
    t.select(b);
    t.view.slot_setRowsColumnsRange();
    EXPECT_TRUE(t.boxes.isEmpty());
    EXPECT_TRUE(b->GetChildren().isEmpty());
}

TEST(TreeRanges, AColumnSetPastesByPositionAndARepeatGetsASuffix)
{
    RangeTree t;
    NodeMatrix* a = t.add("A", 3, 4);
    NodeMatrix* b = t.add("B", 3, 4);
    t.model.beginResetModel();
    // The positions are out of order so that the paste can be seen to keep 3,1 rather than sort
    // it.
    auto* cols = new NodeMatrixColSet(QStringLiteral("Peaks"), a, QVector<int>{3, 1}, new NodeFoldColSets(a));
    new NodeMatrixRowSet(QStringLiteral("Cal"), a, QVector<int>{0, 2}, new NodeFoldRowSets(a));
    t.model.endResetModel();
    t.select(cols);
    t.view.slot_getRowsColumnsRange();
    // The range is copied once and pasted twice: the copy outlasts a paste, and the second one is
    // named Peaks_1.
    for (int paste = 0; paste < 2; ++paste) {
        t.select(b);
        t.view.slot_setRowsColumnsRange();
    }
    EXPECT_TRUE(t.boxes.isEmpty());
    EXPECT_EQ(rangesIn(b, NodeBase::NT_NodeFoldColSets), (QStringList{"Peaks|0,1,2|3,1", "Peaks_1|0,1,2|3,1"}));
    EXPECT_EQ(b->GetSubNode(NodeBase::NT_NodeFoldRowSets, false), nullptr);
}

TEST(TreeRanges, AShapeMismatchAsksAndDropsPositionsThatDoNotFit)
{
    RangeTree t;
    NodeMatrix* a = t.add("A", 3, 4);
    t.model.beginResetModel();
    new NodeMatrixRowSet(QStringLiteral("Cal"), a, QVector<int>{0, 2}, new NodeFoldRowSets(a));
    new NodeMatrixColSet(QStringLiteral("Peaks"), a, QVector<int>{3, 1}, new NodeFoldColSets(a));
    new NodeMatrixSubSet(QStringLiteral("Block"), a, QVector<int>{1}, QVector<int>{0, 3}, new NodeFoldSubSets(a));
    t.model.endResetModel();
    t.select(a);
    t.view.slot_getRowsColumnsRange();

    NodeMatrix* more = t.add("More", 5, 4);
    t.select(more);
    t.button = QMessageBox::Cancel;
    t.view.slot_setRowsColumnsRange();
    EXPECT_EQ(t.boxes, QStringList{kMismatch});
    EXPECT_TRUE(more->GetChildren().isEmpty());
    // The same copy is still there after the cancelled paste.
    t.button = QMessageBox::Ok;
    t.view.slot_setRowsColumnsRange();
    EXPECT_EQ(rangesIn(more, NodeBase::NT_NodeFoldRowSets), QStringList{"Cal|0,2|0,1,2,3"});

    // With two columns only positions 0 and 1 fit: Peaks 3,1 shrinks to 1, and Block columns 0,3
    // shrink to 0.
    NodeMatrix* fewer = t.add("Fewer", 3, 2);
    t.select(fewer);
    t.view.slot_setRowsColumnsRange();
    EXPECT_EQ(rangesIn(fewer, NodeBase::NT_NodeFoldColSets), QStringList{"Peaks|0,1,2|1"});
    EXPECT_EQ(rangesIn(fewer, NodeBase::NT_NodeFoldSubSets), QStringList{"Block|1|0"});
    EXPECT_EQ(t.boxes.size(), 3);
}

TEST(TreeRanges, RangeDefineMakesTheRangeTheTextsAskFor)
{
    struct Case
    {
        const char* rows;
        const char* cols;
        NodeBase::NodeType folder;
        QStringList ranges;
    };
    // Typed numbers count from 1 and stored positions from 0. "3,1,,3" becomes 2,0,2: the empty
    // piece is dropped, while order and repeats stay. Text that is no number, such as x, is
    // dropped too, and if nothing is left no range is made.
    const Case cases[] = {
        {"3,1,,3", "", NodeBase::NT_NodeFoldRowSets, {"R|2,0,2|0,1,2"}},
        {"", " 2,x ", NodeBase::NT_NodeFoldColSets, {"R|0,1,2|1"}},
        {"1", "3,2", NodeBase::NT_NodeFoldSubSets, {"R|0|2,1"}},
        {"", "", NodeBase::NT_NodeFoldRowSets, {}},
        {",,", "", NodeBase::NT_NodeFoldRowSets, {}},
    };
    for (const Case& c : cases) {
        UserSettings::open().clear();
        MainWindow window;
        ProjectTreeModel* model = window.projectTreeModel();
        model->beginResetModel();
        auto* m = new NodeMatrix(QStringLiteral("M"), arma::mat(3, 3, arma::fill::ones), true, true,
                                 window.getProject());
        model->endResetModel();
        ProjectTreeView* view = window.projectTreePan()->m_treeView;
        view->expand_item(m->GetGUID());
        ASSERT_EQ(view->currentNode(), m);
        Prompt::setResponder([&](QDialog& d) {
            auto* dialog = qobject_cast<DefineRowColRangeDlg*>(&d);
            if (dialog == nullptr)
                return int(QDialog::Rejected);
            dialog->m_rowsLineEdit->setText(c.rows);
            dialog->m_colsLineEdit->setText(c.cols);
            dialog->m_nameLineEdit->setText(" R ");
            return int(QDialog::Accepted);
        });
        view->slot_RangeDefine();
        Prompt::setResponder({});
        EXPECT_EQ(rangesIn(m, c.folder), c.ranges) << c.rows << "/" << c.cols;
        // Counts the folders that hold something, so a range that also landed in a second folder
        // would be noticed.
        int folders = 0;
        for (NodeBase* child : m->GetChildren())
            folders += child->GetChildren().isEmpty() ? 0 : 1;
        EXPECT_EQ(folders, c.ranges.size()) << c.rows << "/" << c.cols;
    }
}
