/*
 * Drives the node search dialog as a user would: text put in its edit is matched against the node
 * names, and the hits fill a model with name, root name and path. Hits come from the whole project
 * or from below the start node, and choosing one moves the current node of the tree view. The last
 * text outlives its dialog and is put into the next one, so the tests set their own text before
 * they look at results.
 */
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "windows/MdiChild.h"
#include "widgets/Prompt.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "tree/SearchNodeDlg.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <armadillo>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTableView>
#include <QTest>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeProject;

namespace {

// P > Corn > (Sub Sets > Part A, Plots); P > Wheat > Notes.
struct Project
{
    // Members are initialised in the order of declaration, and each node attaches itself to the
    // parent it is given. A parent therefore has to stand above its children here.
    NodeProject root{QStringLiteral("P")};
    NodeBase* corn = new NodeBase(QStringLiteral("Corn"), &root);
    NodeBase* wheat = new NodeBase(QStringLiteral("Wheat"), &root);
    NodeBase* subSets = new NodeBase(QStringLiteral("Sub Sets"), corn);
    NodeBase* plots = new NodeBase(QStringLiteral("Plots"), corn);
    NodeBase* partA = new NodeBase(QStringLiteral("Part A"), subSets);
    NodeBase* notes = new NodeBase(QStringLiteral("Notes"), wheat);
};

QStringList column(const SearchNodeModel& model, int col)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row, col), Qt::DisplayRole).toString();
    return out;
}

// Needs a dialog that has a model; one built without a root has none.
QStringList shown(const SearchNodeDlg& dialog)
{
    return column(*dialog.m_model, 0);
}

} // namespace

TEST(SearchNodeDlg, FindsByNameWithoutBlanksOrCaseAndListsRootAndPath)
{
    Project p;
    SearchNodeDlg dialog(p.corn, &p.root, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Search Project");
    EXPECT_EQ(dialog.m_subNodeOnlyBox->text(), "Show [Corn] Sub-node only");

    struct Case { const char* text; QStringList names; };
    // The children of a node are listed together, then each child is descended into in turn. That
    // is why Wheat comes before Sub Sets, and Part A before Notes.
    const QStringList everyNode{"Corn", "Wheat", "Sub Sets", "Plots", "Part A", "Notes"};
    // Blanks and letter case are dropped before matching, so "  SUB s ets " becomes "subsets" and
    // finds "Sub Sets". Text made of blanks alone acts like empty text and matches every node.
    const Case cases[] = {
        {"subsets", {"Sub Sets"}},
        {"  SUB s ets ", {"Sub Sets"}},
        {"", everyNode},        // the project root itself is never listed
        {"   ", everyNode},
        {"a", {"Wheat", "Part A"}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        dialog.m_searchEdit->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(shown(dialog), c.names) << c.text;
        // Without hits the model reports no columns either.
        EXPECT_EQ(dialog.m_model->columnCount(), c.names.isEmpty() ? 0 : 3) << c.text;
    }

    dialog.m_searchEdit->setText(QStringLiteral("r"));
    const SearchNodeModel& m = *dialog.m_model;
    EXPECT_EQ(shown(dialog), (QStringList{"Corn", "Part A"}));
    // The root name is the top-level node under the project, not the project itself, and the path
    // starts there too. Corn is therefore its own root.
    EXPECT_EQ(column(m, 1), (QStringList{"Corn", "Corn"}));
    EXPECT_EQ(column(m, 2), (QStringList{"Corn", "Corn /Sub Sets /Part A"}));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Node Name");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Root Name");
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "Node Path");
    EXPECT_EQ(m.nodeAt(1), p.partA);
    // There are two hits, so row 2 lies just past the end and gives null.
    EXPECT_EQ(m.nodeAt(2), nullptr);
    EXPECT_FALSE(m.data(m.index(0, 1), Qt::DecorationRole).isValid());
}

TEST(SearchNodeDlg, SubNodeScopeAndTheRememberedText)
{
    Project p;
    {
        SearchNodeDlg dialog(p.corn, &p.root, nullptr);
        dialog.m_searchEdit->setText(QStringLiteral("s"));
        EXPECT_EQ(shown(dialog), (QStringList{"Sub Sets", "Plots", "Notes"}));
        dialog.m_subNodeOnlyBox->setChecked(true);
        // Ticking the box repeats the search below Corn, which drops Notes because it hangs under
        // Wheat.
        EXPECT_EQ(shown(dialog), (QStringList{"Sub Sets", "Plots"}));
        // Typing searches the whole project again while the box stays on.
        dialog.m_searchEdit->setText(QStringLiteral("t"));
        EXPECT_TRUE(dialog.m_subNodeOnlyBox->isChecked());
        EXPECT_EQ(shown(dialog), (QStringList{"Wheat", "Sub Sets", "Plots", "Part A", "Notes"}));
        // setChecked with an unchanged state emits no signal, so the box is switched off and on to
        // run the limited search again.
        dialog.m_subNodeOnlyBox->setChecked(false);
        dialog.m_subNodeOnlyBox->setChecked(true);
        EXPECT_EQ(shown(dialog), (QStringList{"Sub Sets", "Plots", "Part A"}));
    }
    // A new dialog starts with the last text and its results over the whole project.
    SearchNodeDlg again(p.wheat, &p.root, nullptr);
    EXPECT_EQ(again.m_searchEdit->text(), "t");
    EXPECT_EQ(shown(again), (QStringList{"Wheat", "Sub Sets", "Plots", "Part A", "Notes"}));

    // Without a node or a root the dialog stays empty.
    SearchNodeDlg empty(p.corn, nullptr, nullptr);
    EXPECT_EQ(empty.m_table, nullptr);
    EXPECT_FALSE(empty.m_model);
    // Both slots have to cope with the missing table and model.
    empty.slot_lineEdit(QStringLiteral("x"));
    empty.slot_gotoMdi();
}

TEST(SearchNodeDlg, ReturnGoesToTheSelectedNodesOnlyFromATreeView)
{
    Project p;
    ProjectTreeModel model(&p.root);
    ProjectTreeView view;
    view.setModel(&model);

    SearchNodeDlg dialog(p.corn, &p.root, &view);
    dialog.m_searchEdit->setText(QStringLiteral("a"));
    QTest::keyClick(dialog.m_table, Qt::Key_Return); // nothing selected: nothing happens
    EXPECT_EQ(view.currentNode(), nullptr);
    // Selects both hits, Wheat and Part A.
    dialog.m_table->selectAll();
    QTest::keyClick(dialog.m_table, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // With several rows selected the last one ends up current, revealed.
    EXPECT_EQ(view.currentNode(), p.partA);
    // Row 0 is Corn, which had to open to reveal Part A two levels down.
    EXPECT_TRUE(view.isExpanded(model.index(0, 0)));

    SearchNodeDlg orphan(p.corn, &p.root, nullptr);
    orphan.m_searchEdit->setText(QStringLiteral("Wheat"));
    orphan.m_table->selectAll();
    // Without a tree view there is nowhere to go, so the current node of the other view stays.
    orphan.slot_gotoMdi();
    EXPECT_EQ(view.currentNode(), p.partA);
}

TEST(SearchNodeDlg, DoubleClickClosesTheDialogSelectsTheNodeAndOpensItsWindow)
{
    using namespace VLT::Interfaces;
    // Clears stored settings so that the window does not depend on what ran before.
    UserSettings::open().clear();
    MainWindow window;
    ProjectTreeModel* model = window.projectTreeModel();
    // The nodes are attached to the project directly, not through the model, so a reset has to
    // enclose the change to keep the view's rows in step.
    model->beginResetModel();
    auto* matrix = new NodeMatrix(QStringLiteral("Corn"), arma::mat(4, 3, arma::fill::randu), true, true,
                                  window.getProject());
    auto* rows = new NodeMatrixRowSet(QStringLiteral("Some Rows"), matrix, QVector<int>{0, 2},
                                      new NodeFoldRowSets(matrix));
    model->endResetModel();
    ProjectTreeView* view = window.projectTreePan()->m_treeView;
    view->setCurrentIndex(model->index(0, 0));

    // Starts as true so that the test fails if the search dialog never reaches the responder.
    bool stillShown = true;
    // The responder takes the place of the modal loop: it works the dialog inside
    // on_action_SearchNode and returns the result. Other dialogs are simply answered with OK.
    Prompt::setResponder([&](QDialog& d) {
        auto* dialog = qobject_cast<SearchNodeDlg*>(&d);
        if (dialog == nullptr)
            return int(QMessageBox::Ok);
        dialog->show();
        dialog->m_searchEdit->setText(QStringLiteral("somerows"));
        // The click position comes from the laid-out table, hence the show() and the search before
        // it.
        const QPoint at = dialog->m_table->visualRect(dialog->m_model->index(0, 0)).center();
        QTest::mouseClick(dialog->m_table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dialog->m_table->viewport(), Qt::LeftButton, {}, at);
        stillShown = dialog->isVisible();
        return dialog->result();
    });
    view->on_action_SearchNode();
    // The responder refers to local variables, so it must not outlive this function.
    Prompt::setResponder({});

    EXPECT_FALSE(stillShown);
    EXPECT_EQ(view->currentNode(), rows);
    QMdiSubWindow* active = window.mdiArea()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(qobject_cast<MdiChild*>(active->widget())->node(), rows);
}
