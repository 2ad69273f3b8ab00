// Opening a project over one with windows open and its tree expanded, and the
// other commands that take nodes out of the tree: the nodes go while their
// windows close one by one, and the window that comes to the front as each
// closes must not lead the tree into the rows of before, nodes half deleted.

#include "../../nodes/models/PLSModelFixture.h"
#include "FreshProcess.h"
#include "MemoryLimit.h"

#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"
#include "windows/MdiChild.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <functional>

#include <sys/resource.h>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSetPlot;

namespace {

struct Shell
{
    MainWindow window;
    QStringList boxes;

    Shell()
    {
        Prompt::setResponder([this](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            boxes << (box ? box->windowTitle() + "|" + box->text() : d.windowTitle());
            return int(answer);
        });
        Prompt::setFileResponder([this](const QString&, const QString&) { return file; });
    }
    ~Shell()
    {
        Prompt::setResponder({});
        Prompt::setFileResponder({});
    }
    QString file;
    QMessageBox::StandardButton answer = QMessageBox::No;

    ProjectTreeView* tree() { return window.projectTreePan()->m_treeView; }
    QMdiArea* area() { return window.mdiArea(); }

    void reset(const std::function<void()>& change)
    {
        window.projectTreeModel()->beginResetModel();
        change();
        window.projectTreeModel()->endResetModel();
    }

    // Matrices, each with two line plots and a row set, and a PLS model with
    // its result tree when asked; every node expanded.
    void fill(int matrices, bool model = false)
    {
        reset([&] {
            if (model)
                window.getProject()->PushBackChildNode(plsmodeltest::builtModel(4).release());
            for (int m = 0; m < matrices; ++m) {
                auto* matrix = new NodeMatrix(QStringLiteral("M%1").arg(m), arma::mat(12, 9, arma::fill::randu),
                                              true, true, window.getProject());
                NodeBase* plots = matrix->GetSubNode(NodeBase::NT_NodeFoldPlots, true);
                for (int p = 0; p < 2; ++p)
                    new NodeMatrixSubSetPlot(QStringLiteral("Plot%1").arg(p), VLT::Interfaces::PlotEachRow,
                                             VLT::Interfaces::PlotLine, matrix, matrix->getRowGUIDs(),
                                             matrix->getColGUIDs(), plots);
                new VLT::Interfaces::NodeMatrixRowSet(QStringLiteral("Rows"), matrix, QVector<int>{0, 2, 4},
                                                      matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, true));
            }
        });
        std::function<void(NodeBase*)> expandAll = [&](NodeBase* node) {
            node->m_bExpanded = true;
            for (NodeBase* child : node->GetChildren())
                expandAll(child);
        };
        expandAll(window.getProject());
        tree()->collapse_expand_item();
    }

    // Every node that has a window, opened as a click in the tree opens it.
    void openWindows()
    {
        std::function<void(NodeBase*)> open = [&](NodeBase* node) {
            for (NodeBase* child : node->GetChildren()) {
                window.on_currentNodeChanged(child);
                open(child);
            }
        };
        open(window.getProject());
        QCoreApplication::processEvents();
    }

    QList<NodeBase*> windowNodes()
    {
        QList<NodeBase*> nodes;
        for (QMdiSubWindow* sub : area()->subWindowList(QMdiArea::CreationOrder))
            if (auto* child = qobject_cast<MdiChild*>(sub->widget()))
                nodes << child->node();
        return nodes;
    }
};

QStringList namesOf(const NodeBase& node)
{
    QStringList out;
    std::function<void(const NodeBase&, const QString&)> walk = [&](const NodeBase& n, const QString& path) {
        for (const NodeBase* child : n.GetChildren()) {
            out << path + child->GetName();
            walk(*child, path + child->GetName() + "/");
        }
    };
    walk(node, QString());
    return out;
}

} // namespace

// Save, then Open of the same file, whichever window is in front: the old
// windows close, the new project is the saved one, its tree
// shows the new nodes, and nothing is asked or told.
TEST(OpenOverProject, TheOldWindowsCloseWhateverWindowIsInFront)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Sitting.vlt");
    for (int front : {-1, 0, 5, 30}) {
        SCOPED_TRACE(front);
        Shell shell;
        // With a model's tables and plots open too.
        shell.fill(3, front == 30);
        shell.openWindows();
        const QList<QMdiSubWindow*> subs = shell.area()->subWindowList(QMdiArea::CreationOrder);
        ASSERT_GE(subs.size(), 12);
        shell.area()->setActiveSubWindow(front < 0 ? subs.last() : subs.at(front));
        const QStringList saved = namesOf(*shell.window.getProject());
        shell.file = path;
        ASSERT_EQ(shell.window.saveProjectAs(), QMessageBox::Ok);

        ASSERT_EQ(shell.window.openFile(path), QMessageBox::Ok);
        QCoreApplication::processEvents();
        EXPECT_TRUE(shell.boxes.isEmpty()) << shell.boxes.join('\n').toStdString();
        EXPECT_EQ(namesOf(*shell.window.getProject()), saved);
        for (NodeBase* node : shell.windowNodes())
            EXPECT_TRUE(node == nullptr || shell.window.getProject()->FindNodeInWholeTree(node->GetGUID()) == node);
        // The tree shows the new nodes, folded as a file leaves them.
        QStringList shown;
        for (QModelIndex i = shell.tree()->model()->index(0, 0); i.isValid(); i = shell.tree()->indexBelow(i)) {
            NodeBase* node = ProjectTreeModel::nodeOf(i);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(shell.window.getProject()->FindNodeInWholeTree(node->GetGUID()), node);
            shown << node->GetName();
        }
        shown.removeAll(QStringLiteral("Gasoline_PLS"));
        EXPECT_EQ(shown, QStringList({"M0", "M1", "M2"}));
    }
}

// Each command that takes nodes with open windows out of the tree, the window
// in front among them: the windows of the nodes that went close, those of the
// others stay, and once the command is done the tree shows the node of the
// window then in front.
TEST(OpenOverProject, TheTreeFollowsTheFrontWindowOnceNodesHaveGone)
{
    const struct
    {
        const char* command;
        std::function<void(Shell&, NodeBase*)> run;
        int matricesLeft;
    } cases[] = {
        {"tree Delete", [](Shell& shell, NodeBase* gone) {
             shell.tree()->setCurrentIndex(shell.window.projectTreeModel()->indexOf(gone));
             shell.answer = QMessageBox::Ok;
             shell.tree()->on_action_delete();
         }, 2},
        {"rows removed", [](Shell& shell, NodeBase* gone) { shell.window.projectTreeModel()->removeChild(gone); }, 2},
        {"New", [](Shell& shell, NodeBase*) { EXPECT_EQ(shell.window.newProject(), QMessageBox::Ok); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Shell shell;
        shell.fill(3);
        shell.openWindows();
        NodeBase* gone = shell.window.getProject()->GetChildren().last();
        // In front: the last plot of the matrix that goes.
        NodeBase* front = gone->GetSubNode(NodeBase::NT_NodeFoldPlots, false)->GetChildren().last();
        shell.area()->setActiveSubWindow(shell.window.findMdiChild(front));
        QCoreApplication::processEvents();
        const QString goneGuid = gone->GetGUID();

        c.run(shell, gone);
        QCoreApplication::processEvents();
        EXPECT_EQ(shell.window.getProject()->GetChildren().size(), c.matricesLeft);
        EXPECT_EQ(shell.window.getProject()->FindNodeInWholeTree(goneGuid), nullptr);
        for (NodeBase* node : shell.windowNodes()) {
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(shell.window.getProject()->FindNodeInWholeTree(node->GetGUID()), node);
        }
        QMdiSubWindow* now = shell.area()->activeSubWindow();
        auto* child = now != nullptr ? qobject_cast<MdiChild*>(now->widget()) : nullptr;
        if (c.matricesLeft > 0) {
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(shell.tree()->currentNode(), child->node());
        } else {
            EXPECT_TRUE(shell.windowNodes().isEmpty());
        }
    }
}

namespace {

// In a process started afresh: a saved project, then an unsaved node and
// every window open, and an Open of the saved one with 16 pieces of 64 KB
// left in the heap, or, with the net spent by a failure before, 16 MB of
// address space to spare. "told, as it was" where the Open is refused and
// everything stays, else what was seen.
QString openUnderALimit(bool netSpent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Small.vlt");
    Shell shell;
    shell.fill(1);
    shell.file = path;
    if (shell.window.saveProjectAs() != QMessageBox::Ok)
        return QStringLiteral("not saved");
    shell.reset([&] { new NodeMatrix(QStringLiteral("Unsaved"), arma::mat(4, 3, arma::fill::randu), true, true,
                                     shell.window.getProject()); });
    shell.openWindows();
    auto state = [&] {
        return namesOf(*shell.window.getProject()).join(',') + QStringLiteral("; %1 windows").arg(shell.windowNodes().size());
    };
    const QString before = state();
    const QString told = "-4 | Save Project|Save Changes to the Project\"Small\"? / Warning!|Out of Memory! | " + before;
    shell.boxes.clear();
    if (netSpent) {
        MemoryGuard::Net* net = MemoryGuard::Net::ofApplication();
        if (net == nullptr)
            return QStringLiteral("no net");
        net->spend();
        const rlimit limit{rlim_t(MemoryLimit::heldBytes() + (std::size_t(16) << 20)), RLIM_INFINITY};
        setrlimit(RLIMIT_AS, &limit);
    } else {
        MemoryLimit::fillUpTo(16);
    }
    const int result = shell.window.openFile(path);
    QCoreApplication::processEvents();
    const QString answer = QString::number(result) + " | " + shell.boxes.join(" / ") + " | " + state();
    return answer == told ? QStringLiteral("told, as it was") : answer;
}

} // namespace

// Where the memory cannot take the old project's windows down and lay out the
// new tree, the Open is refused before anything goes: the user is told, and
// the project and its windows stay as they were. With the memory there, the
// same Open is done. Each Open under a limit runs in a process started afresh.
TEST(OpenOverProject, AnOpenTheMemoryCannotCarryLeavesTheProjectAsItWas)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    FreshProcess::use();
    // Less than a piece's room.
    EXPECT_EXIT(FreshProcess::answer([] { return openUnderALimit(false); }), ::testing::ExitedWithCode(0),
                "answer: told, as it was;");
    // A piece's room, 16 MB of address space to spare, but not the net's,
    // which a failure before spent.
    EXPECT_EXIT(FreshProcess::answer([] { return openUnderALimit(true); }), ::testing::ExitedWithCode(0),
                "answer: told, as it was;");

    QTemporaryDir dir;
    const QString path = dir.filePath("Small.vlt");
    Shell shell;
    shell.fill(1);
    shell.file = path;
    ASSERT_EQ(shell.window.saveProjectAs(), QMessageBox::Ok);
    shell.reset([&] { new NodeMatrix(QStringLiteral("Unsaved"), arma::mat(4, 3, arma::fill::randu), true, true,
                                     shell.window.getProject()); });
    shell.openWindows();
    ASSERT_EQ(shell.window.openFile(path), QMessageBox::Ok);
    EXPECT_FALSE(namesOf(*shell.window.getProject()).contains("Unsaved"));
}
