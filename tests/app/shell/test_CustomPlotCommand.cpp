/*
 * Drives the main window's "Custom" action from start to finish, with a scripted answer in place
 * of a user at the builder dialog. BuilderAnswer hands the script to Prompt, the triggered action
 * brings up the dialog, and the script works the dialog's own widgets. The tests then compare the
 * project's nodes, the tree's current node and the MDI windows with what the ending should leave.
 * An answer has to be in place before the action is triggered, and it lasts as long as its
 * BuilderAnswer.
 */
#include "dialogs/CustomerPlotWidget.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "widgets/Prompt.h"
#include "windows/SuperMdiMatrixSubSetPlot.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "matrix/NodeMatrix.h"
#include "plots/SuperNodeMatrixSubSetPlot.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeView>

#include <functional>

using namespace VLT::Interfaces;

namespace {

// Answers the "Custom Plot" dialog with the given steps.
struct BuilderAnswer
{
    explicit BuilderAnswer(std::function<void(CustomerPlotWidget&)> steps)
    {
        // The steps are captured by copy, so a temporary function may be passed in.
        Prompt::setResponder([steps](QDialog& d) {
            if (auto* builder = qobject_cast<CustomerPlotWidget*>(&d))
                steps(*builder);
            // An OK clicked by the steps still counts: the keeping test gets its nodes although
            // Rejected is returned here. The value matters for steps that end nothing, and for
            // other dialogs.
            return int(QDialog::Rejected);
        });
    }
    ~BuilderAnswer() { Prompt::setResponder({}); }
};

// The text must match exactly. The result is null when no action has it, so callers assert on it
// before triggering.
QAction* customAction(MainWindow& window)
{
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("Custom"))
            return action;
    return nullptr;
}

// Picks the matrix "M1" among the project's top-level rows in the builder's tree.
void chooseM1(CustomerPlotWidget& builder)
{
    QAbstractItemModel* model = builder.m_treeView->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // The loop runs on after a match, and without a match the current index stays as it was.
        if (static_cast<NodeBase*>(index.internalPointer())->GetName() == QStringLiteral("M1"))
            builder.m_treeView->setCurrentIndex(index);
    }
    builder.m_externalItems.front()->addMatrix();
}

// Keeps one external curve over the matrix.
void keepOneCurve(CustomerPlotWidget& builder)
{
    chooseM1(builder);
    // A failed assertion leaves only this helper: the click on OK is skipped, but the responder
    // still returns its answer.
    ASSERT_EQ(builder.m_externalItems.front()->m_matrixList->count(), 1);
    builder.m_buttonBox->button(QDialogButtonBox::Ok)->click();
}

// A null node gives an empty list; otherwise the names keep the order of the children.
QStringList childNames(const NodeBase* node)
{
    QStringList out;
    if (node)
        for (const NodeBase* child : node->GetChildren())
            out << child->GetName();
    return out;
}

} // namespace

TEST(CustomPlotCommand, KeepingAddsANumberedNodeToTheFolderAndOpensIt)
{
    UserSettings::open().clear();
    MainWindow window;
    // The matrix goes straight into the project, past the model, so the reset is what makes
    // attached views read the rows again.
    window.projectTreeModel()->beginResetModel();
    window.getProject()->PushBackChildNode(
        new NodeMatrix(QStringLiteral("M1"), arma::mat(3, 4, arma::fill::ones), true, true));
    window.projectTreeModel()->endResetModel();
    QAction* custom = customAction(window);
    ASSERT_TRUE(custom);

    {
        // One answer serves both triggers; the second plot finds its name taken and gets the
        // suffix _1.
        BuilderAnswer answer(keepOneCurve);
        custom->trigger();
        custom->trigger();
    }
    NodeBase* folder = window.getProject()->GetSubNode(NodeBase::NT_NodeFoldCustomPlot, false);
    ASSERT_TRUE(folder);
    EXPECT_EQ(childNames(folder), (QStringList{"Custom Plot", "Custom Plot_1"}));
    auto* kept = qobject_cast<SuperNodeMatrixSubSetPlotExternal*>(folder->GetChildren().last());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->curveGuidVec().size(), 1);
    EXPECT_TRUE(kept->GetDeleteEditAble());
    EXPECT_EQ(window.projectTreePan()->m_treeView->currentNode(), kept);
    QMdiSubWindow* active = window.mdiArea()->activeSubWindow();
    ASSERT_TRUE(active);
    auto* shown = qobject_cast<SuperMdiMatrixSubSetPlotExternal*>(active->widget());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->curveGuids(), kept->curveGuidVec());
}

TEST(CustomPlotCommand, DiscardCancelAndEscapeLeaveTheProjectUnchanged)
{
    UserSettings::open().clear();
    MainWindow window;
    window.projectTreeModel()->beginResetModel();
    window.getProject()->PushBackChildNode(
        new NodeMatrix(QStringLiteral("M1"), arma::mat(3, 4, arma::fill::ones), true, true));
    window.projectTreeModel()->endResetModel();
    // Names and window count are taken once, before the loop, so anything an ending leaves behind
    // fails in its own round and in those after it.
    const QStringList before = childNames(window.getProject());
    const int windows = window.mdiArea()->subWindowList().size();
    QAction* custom = customAction(window);
    ASSERT_TRUE(custom);

    const std::function<void(CustomerPlotWidget&)> endings[] = {
        // OK without a complete curve.
        [](CustomerPlotWidget& b) { b.m_buttonBox->button(QDialogButtonBox::Ok)->click(); },
        [](CustomerPlotWidget& b) { b.m_buttonBox->button(QDialogButtonBox::Cancel)->click(); },
        [](CustomerPlotWidget& b) { QTest::keyClick(&b, Qt::Key_Escape); },
        // The window frame, after choosing a matrix.
        [](CustomerPlotWidget& b) {
            chooseM1(b);
            b.close();
        },
        // Ended without any answer.
        [](CustomerPlotWidget&) {},
    };
    for (const auto& ending : endings) {
        BuilderAnswer answer(ending);
        custom->trigger();
        EXPECT_EQ(childNames(window.getProject()), before);
        EXPECT_EQ(window.mdiArea()->subWindowList().size(), windows);
    }
}
