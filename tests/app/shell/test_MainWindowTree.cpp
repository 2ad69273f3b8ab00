// The project tree in the main window stays under the mouse: a change of the
// ribbon page does not move it, so the second click of a double-click lands
// on the node of the first and one plot opens.
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonPage.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <armadillo>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSet>
#include <QTest>

using namespace VLT::Interfaces;

namespace {

// A matrix with two line plots, shown open in the tree of a shown window.
struct Window
{
    MainWindow window;
    NodeMatrix* matrix = nullptr;
    NodeMatrixRowSetPlot* first = nullptr;
    NodeMatrixRowSetPlot* second = nullptr;
    ProjectTreeView* tree = nullptr;

    Window()
    {
        UserSettings::open().clear();
        ProjectTreeModel* model = window.projectTreeModel();
        model->beginResetModel();
        matrix = new NodeMatrix(QStringLiteral("Spectra"), arma::randu(4, 6), true, true, window.getProject());
        auto* plots = new NodeFoldPlots(matrix);
        first = new NodeMatrixRowSetPlot(QStringLiteral("Lines 1"), PlotEachRow, PlotLine, matrix,
                                         QVector<int>{0, 1}, plots);
        second = new NodeMatrixRowSetPlot(QStringLiteral("Lines 2"), PlotEachRow, PlotLine, matrix,
                                          QVector<int>{2, 3}, plots);
        model->endResetModel();
        tree = window.projectTreePan()->m_treeView;
        window.resize(1280, 860);
        window.show();
        tree->expand(model->indexOf(matrix));
        tree->expand(model->indexOf(plots));
        QApplication::processEvents();
    }
    int treeTop() const { return tree->viewport()->mapTo(&window, QPoint(0, 0)).y(); }
};

} // namespace

TEST(MainWindowTree, TheTreeStaysPutWhenTheRibbonPageChanges)
{
    Window w;
    Qtitan::RibbonBar* bar = w.window.ribbonBar();
    QSet<int> tops;
    auto visitPages = [&] {
        for (int i = 0; i < bar->getPageCount(); ++i) {
            if (!bar->getPage(i)->isPageVisible())
                continue;
            bar->setCurrentPage(i);
            QApplication::processEvents();
            tops << w.treeTop();
        }
    };
    visitPages();
    // With a plot window the "Plot" page shows, with the window's groups.
    w.window.createMdiChild(w.first, false);
    QApplication::processEvents();
    tops << w.treeTop();
    visitPages();
    EXPECT_EQ(tops.size(), 1) << "the tree sat at " << QStringList([&] {
        QStringList out;
        for (int y : tops)
            out << QString::number(y);
        return out;
    }()).join(", ").toStdString();
}

TEST(MainWindowTree, OneDoubleClickOpensOnePlot)
{
    Window w;
    // From the "Modeling" page, lower than the "Plot" page that the plot
    // window brings up.
    Qtitan::RibbonBar* bar = w.window.ribbonBar();
    for (int i = 0; i < bar->getPageCount(); ++i)
        if (bar->getPage(i)->title() == "Modeling")
            bar->setCurrentPage(i);
    QApplication::processEvents();
    const QRect item = w.tree->visualRect(w.window.projectTreeModel()->indexOf(w.second));
    ASSERT_TRUE(item.isValid());
    // Near the top edge of the second plot's row, where a tree moved down by
    // a few pixels would put the first plot under the mouse.
    const QPoint local(item.center().x(), item.top() + 2);
    const QPoint screen = w.tree->viewport()->mapToGlobal(local);
    QTest::mousePress(w.tree->viewport(), Qt::LeftButton, Qt::NoModifier, local);
    QTest::mouseRelease(w.tree->viewport(), Qt::LeftButton, Qt::NoModifier, local);
    QApplication::processEvents();
    ASSERT_EQ(w.window.mdiArea()->subWindowList().size(), 1);

    // The second click of the pair, at the same place on the screen.
    const QPoint again = w.tree->viewport()->mapFromGlobal(screen);
    QMouseEvent twice(QEvent::MouseButtonDblClick, again, screen, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.tree->viewport(), &twice);
    QTest::mouseRelease(w.tree->viewport(), Qt::LeftButton, Qt::NoModifier, again);
    QApplication::processEvents();
    EXPECT_EQ(w.window.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(w.tree->currentNode(), w.second);
}

TEST(MainWindowTree, AWindowActiveAgainLeavesTheTreeAsTheUserHasIt)
{
    Window w;
    w.window.createMdiChild(w.first, false);
    QApplication::processEvents();
    QMdiSubWindow* sub = w.window.findMdiChild(w.first);
    ASSERT_TRUE(sub);
    // The user folds the matrix away; the main window then comes back from a
    // dialog (a model run) with the same window active.
    ProjectTreeModel* model = w.window.projectTreeModel();
    w.tree->collapse(model->indexOf(w.matrix));
    w.window.on_subWindowActivated(sub);
    QApplication::processEvents();
    EXPECT_FALSE(w.tree->isExpanded(model->indexOf(w.matrix)));
    EXPECT_FALSE(w.matrix->m_bExpanded);
    // Another window active: the tree shows its node.
    w.window.createMdiChild(w.second, false);
    QApplication::processEvents();
    EXPECT_TRUE(w.tree->isExpanded(model->indexOf(w.matrix)));
    EXPECT_EQ(w.tree->currentNode(), w.second);
}
