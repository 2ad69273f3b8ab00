// Plot windows made on a desktop, whose window manager moves the activation
// about while the program is busy drawing.
#include "DesktopTest.h"

#include "dialogs/PlotTypeDlgs.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/StepProgress.h"
#include "windows/MdiChildMatrixPlot.h"

#include "matrix/NodeMatrix.h"
#include "plots/PlotInterface.h"
#include "plots/QwtPlotEx.h"
#include "project/NodeProject.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <qwt_plot.h>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

namespace {

// Counts the progress dialogs shown, each shown from the first step, and the
// paints of plot canvases.
struct Seen : QObject
{
    int dialogs = 0;
    int canvasPaints = 0;
    Seen()
    {
        StepProgress::setDialogAtOnce(true);
        qApp->installEventFilter(this);
    }
    ~Seen() override
    {
        qApp->removeEventFilter(this);
        StepProgress::setDialogAtOnce(false);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched) != nullptr)
            ++dialogs;
        if (event->type() == QEvent::Paint && watched->inherits("QwtPlotCanvas"))
            ++canvasPaints;
        return false;
    }
};

// The main window maximised and active, on a project of 3000 spectra of 100
// points (a drawing long enough for the window manager to move the
// activation while it runs), whose table window is in front.
struct Desk
{
    bool cleared = [] {
        UserSettings::open().clear();
        return true;
    }();
    MainWindow window;
    NodeMatrix* spectra = nullptr;
    Desk()
    {
        arma::mat m(3000, 100);
        for (arma::uword i = 0; i < m.n_rows; ++i)
            for (arma::uword j = 0; j < m.n_cols; ++j)
                m(i, j) = double(i) + double(j) / 100.0;
        spectra = new NodeMatrix(QStringLiteral("Spectra"), m, true, true);
        window.getProject()->PushBackChildNode(spectra);
        window.update_currentProject();
        Desktop::showActive(window, true);
    }
    QMdiSubWindow* front() const { return window.mdiArea()->activeSubWindow(); }
    // The table's window in front, as a click on its row in the tree leaves it.
    bool tableInFront()
    {
        window.updata_newProject(spectra->GetGUID());
        if (QMdiSubWindow* table = window.findMdiChild(spectra))
            window.mdiArea()->setActiveSubWindow(table);
        Desktop::settle(100);
        return front() == window.findMdiChild(spectra) && QApplication::activeWindow() == &window;
    }
    // What the plot's window is once the window manager had its turn: in
    // front, its canvas drawn and the main window active.
    void expectInFront(NodeBase* plot, const Seen& seen)
    {
        // The window manager gives the activation back as the dialog goes,
        // and the X platform may take it away after 400 ms.
        Desktop::settle(800);
        Desktop::waitUntil([] { return QApplication::activeWindow() != nullptr; }, 3000);
        QMdiSubWindow* sub = window.findMdiChild(plot);
        ASSERT_TRUE(sub);
        EXPECT_EQ(seen.dialogs, 1);
        EXPECT_EQ(QApplication::activeWindow(), &window);
        EXPECT_EQ(front(), sub) << "in front: " << (front() ? front()->windowTitle().toStdString() : "none");
        EXPECT_TRUE(sub->isAncestorOf(QApplication::focusWidget()))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
        auto* plotWindow = qobject_cast<MdiChildMatrixPlot*>(sub->widget());
        ASSERT_TRUE(plotWindow && plotWindow->plotWidget());
        EXPECT_TRUE(plotWindow->plotWidget()->getPlot()->canvas()->isVisible());
        EXPECT_GT(seen.canvasPaints, 0);
    }
};

} // namespace

// A plot window whose drawing showed its progress is in front of the table
// it was made from once the dialog is gone, drawn, whatever the window
// manager did with the activation meanwhile; it gives the activation back to
// the main window as the dialogs go, and the main window then gives its focus,
// and the front, to the window that had it last. For a new plot of each kind,
// its dialog's OK clicked, and for one opened again, its row of the tree
// clicked.
TEST(PlotWindowOnADesktop, ThePlotIsInFrontAfterADrawingThatShowedItsProgress)
{
    VELTRANE_ON_A_DESKTOP();
    Desk d;
    ASSERT_EQ(QApplication::activeWindow(), &d.window);
    NodeBase* plot = nullptr;
    for (const int kind : {int(PlotLine), int(PlotScatter), int(PlotArea)}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(d.tableInFront());
        Seen seen;
        // OK of the plot's dialog, clicked once it is up.
        QTimer ok;
        ok.setInterval(20);
        QObject::connect(&ok, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<PlotTypeDlgBase*>(QApplication::activeModalWidget());
                dialog != nullptr && dialog->isVisible()) {
                ok.stop();
                Desktop::clickLater(*dialog->okButton());
            }
        });
        ok.start();
        d.window.addLineWithNoMid(kind);
        NodeBase* folder = d.spectra->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
        ASSERT_TRUE(folder && !folder->GetChildren().isEmpty());
        plot = folder->GetChildren().last();
        d.expectInFront(plot, seen);
    }

    // Closed, and opened again by a click on its row.
    d.window.findMdiChild(plot)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(d.tableInFront());
    ProjectTreeView* tree = d.window.projectTreePan()->m_treeView;
    const QModelIndex row = d.window.projectTreeModel()->indexOf(plot);
    tree->scrollTo(row);
    Seen seen;
    ASSERT_TRUE(Desktop::click(*tree->viewport(), 1, tree->visualRect(row).center()));
    d.expectInFront(plot, seen);
}
