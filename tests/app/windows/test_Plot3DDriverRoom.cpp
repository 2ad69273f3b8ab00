// A 3-D scatter where the address space cannot hold the OpenGL driver: the
// user is told what is short, not that the memory ran out, and the new plot
// goes again (it once stayed in the tree with no window). Runs offscreen: the
// refusal comes before any OpenGL.

#include "ChildStep.h"
#include "MemoryLimit.h"

#include "dialogs/PlotTypeDlgs.h"
#include "plots/plot3d/Scatter3D.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "plots/PlotInterface.h"
#include "project/NodeProject.h"

#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace VLT::Interfaces;

namespace {

// The nodes under the project, by name and depth.
QStringList treeOf(const NodeBase& node, const QString& path = QString())
{
    QStringList out;
    for (const NodeBase* child : node.GetChildren()) {
        out << path + child->GetName();
        out << treeOf(*child, path + child->GetName() + "/");
    }
    return out;
}

} // namespace

// From the tree's Plot entry and from the ribbon over the table's window: a
// refused 3-D scatter says why, opens no window and goes from the tree with
// the folder made for it, as a plot the memory cannot hold does.
TEST(Plot3DDriverRoom, AnAddressSpaceTooSmallForTheDriverIsToldAsSuch)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    EXPECT_EQ(QtDataVisualization::Scatter3D::driverRoomShortage(), QString());

    QStringList boxes;
    Prompt::setResponder([&](QDialog& d) {
        if (auto* choice = qobject_cast<PlotTypeDlgBase*>(&d)) {
            choice->okButton()->click();
            return int(QDialog::Accepted);
        }
        if (auto* box = qobject_cast<QMessageBox*>(&d))
            boxes << box->windowTitle() + "|" + box->text();
        return int(QMessageBox::Ok);
    });
    MainWindow window;
    window.projectTreeModel()->beginResetModel();
    auto* data = new NodeMatrix(QStringLiteral("Table"), arma::mat(500, 200, arma::fill::randu), true, true,
                                window.getProject());
    window.projectTreeModel()->endResetModel();
    ProjectTreeView* tree = window.projectTreePan()->m_treeView;
    const struct
    {
        const char* from;
        std::function<void()> prepare, make;
    } paths[] = {
        {"the tree's Plot entry", [&] { tree->setCurrentIndex(window.projectTreeModel()->index(0, 0)); },
         [&] { window.addLineWithNoMid(PlotScatter3D); }},
        {"the ribbon over the table's window",
         [&] {
             window.on_currentNodeChanged(data);
             window.mdiArea()->setActiveSubWindow(window.findMdiChild(data));
         },
         [&] { window.add3DScatter(); }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.from);
        path.prepare();
        boxes.clear();
        // 3 GB to spare, the 500 x 200 table's 3-D scatter asked for.
        const QString answer = ChildStep::describe(ChildStep::run(
            [] {
                const rlimit limit{rlim_t(MemoryLimit::heldBytes() + (std::size_t(3) << 30)), RLIM_INFINITY};
                setrlimit(RLIMIT_AS, &limit);
            },
            [&] {
                const QStringList before = treeOf(*window.getProject());
                const int windows = window.mdiArea()->subWindowList().size();
                path.make();
                QTest::qWait(20);
                const QStringList after = treeOf(*window.getProject());
                return boxes.join(QStringLiteral(" / "))
                       + QStringLiteral("; %1 new windows; tree %2")
                             .arg(window.mdiArea()->subWindowList().size() - windows)
                             .arg(after == before ? QStringLiteral("as it was") : after.join(','));
            }));
        const QRegularExpression told(QRegularExpression::anchoredPattern(QStringLiteral(
            "Warning!\\|The 3-D plot is not opened: the OpenGL driver maps about 4 GB of address space as it starts, "
            "and only [23]\\.\\d GB of the program's address space are free \\(it is limited, as by ulimit -v\\)\\.; "
            "0 new windows; tree as it was")));
        EXPECT_TRUE(told.match(answer).hasMatch()) << answer.toStdString();
    }
    Prompt::setResponder({});
}
