// A 3-D scatter where the address space cannot hold the OpenGL driver: the
// user is told what is short, not that the memory ran out. Runs offscreen: the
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

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace VLT::Interfaces;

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
    window.projectTreePan()->m_treeView->setCurrentIndex(window.projectTreeModel()->index(0, 0));
    ASSERT_EQ(window.projectTreePan()->m_treeView->currentNode(), data);
    const int windows = window.mdiArea()->subWindowList().size();

    // 3 GB to spare, the 500 x 200 table's 3-D scatter asked for from the ribbon.
    const QString answer = ChildStep::describe(ChildStep::run(
        [] {
            const rlimit limit{rlim_t(MemoryLimit::heldBytes() + (std::size_t(3) << 30)), RLIM_INFINITY};
            setrlimit(RLIMIT_AS, &limit);
        },
        [&] {
            window.addLineWithNoMid(PlotScatter3D);
            QTest::qWait(20);
            return boxes.join(QStringLiteral(" / "))
                   + QStringLiteral("; %1 new windows").arg(window.mdiArea()->subWindowList().size() - windows);
        }));
    Prompt::setResponder({});
    const QRegularExpression told(QRegularExpression::anchoredPattern(
        QStringLiteral("Warning!\\|The 3-D plot is not opened: the OpenGL driver maps about 4 GB of address space as "
                       "it starts, and only [23]\\.\\d GB of the program's address space are free \\(it is limited, "
                       "as by ulimit -v\\)\\.; 0 new windows")));
    EXPECT_TRUE(told.match(answer).hasMatch()) << answer.toStdString();
}
