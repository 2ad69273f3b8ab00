// Add-plot commands: from a table selection or a project-tree node, through
// the chooser, to a named plot node under the matrix, opened and selected.
#include "../plots/PlotNodeFixture.h"

#include "dialogs/PlotTypeDlgs.h"
#include "plots/LayeredPlot.h"
#include "plots/PlotLegend.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/Property.h"
#include "plots/qwtext/PlotItemId.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "windows/MdiChildMatrix.h"
#include "windows/MdiChildMatrixPlot.h"
#include "widgets/Prompt.h"
#include "widgets/StepProgress.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "matrix/NodeMatrixColSetPlot.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "project/NodeLayout4.h"
#include "project/NodeProject.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStandardItem>
#include <QStatusBar>
#include <QTimer>

#include <qwt_legend_label.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_multi_barchart.h>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

namespace {

struct Commands
{
    bool cleared = [] {
        UserSettings::open().clear();
        return true;
    }();
    MainWindow window;
    NodeMatrix* matrix = nullptr;
    bool cancel = false;
    QStringList asked;
    bool priorityEnabled = true;
    int priority = -1;

    Commands()
    {
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                asked << box->windowTitle() + "|" + box->text();
                return int(QMessageBox::Ok);
            }
            asked << d.windowTitle();
            if (auto* dlg = qobject_cast<PlotTypeDlg*>(&d)) {
                priorityEnabled = dlg->priorityBox()->isEnabled();
                priority = dlg->priorityBox()->currentIndex();
            }
            if (auto* dlg = qobject_cast<PlotTypeDlgBase*>(&d))
                (cancel ? dlg->cancelButton() : dlg->okButton())->click();
            return 0;
        });
        window.show();
        matrix = smallMatrix(5, 8).release();
        window.getProject()->PushBackChildNode(matrix);
        window.update_currentProject();
    }
    ~Commands() { Prompt::setResponder({}); }

    MdiChild* open(NodeBase* node)
    {
        MdiChild* child = window.createMdiChild(node, false);
        window.mdiArea()->setActiveSubWindow(window.findMdiChild(node));
        QCoreApplication::processEvents();
        return child;
    }
    QItemSelectionModel* selection(MdiChild* child)
    {
        return qobject_cast<MdiChildMatrix*>(child)->freezeTable()->centreTable()->selectionModel();
    }
    void select(MdiChild* child, int row, int col, QItemSelectionModel::SelectionFlags how)
    {
        QItemSelectionModel* s = selection(child);
        s->select(s->model()->index(row, col), QItemSelectionModel::Select | how);
    }
    QList<NodeBase*> plots() const
    {
        NodeBase* folder = matrix->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
        return folder ? folder->GetChildren() : QList<NodeBase*>();
    }
    NodeBase* treeNode() const { return window.projectTreePan()->m_treeView->currentNode(); }
};

} // namespace

TEST(AddPlotCommands, ThreeColumnsMakeAColumnSetLinePlotThatOpensWithItsGroups)
{
    Commands c;
    MdiChild* table = c.open(c.matrix);
    for (int col : {1, 3, 6})
        c.select(table, 0, col, QItemSelectionModel::Columns);
    c.window.addLine();

    ASSERT_EQ(c.plots().size(), 1);
    auto* plot = qobject_cast<NodeMatrixColSetPlot*>(c.plots().at(0));
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->GetName(), "Line");
    EXPECT_EQ(plot->getColGUIDs(),
              QStringList({c.matrix->getColGUIDs().at(1), c.matrix->getColGUIDs().at(3), c.matrix->getColGUIDs().at(6)}));
    EXPECT_EQ(plot->plotRowColType(), int(PlotEachCol));
    EXPECT_EQ(plot->plotCurveType(), int(PlotLine));
    EXPECT_EQ(plot->plotExteriorInteriorType(), 0);
    EXPECT_EQ(c.treeNode(), plot);

    // The new window is active: its groups show, the add-plot groups do not.
    QMdiSubWindow* sub = c.window.findMdiChild(plot);
    ASSERT_TRUE(sub);
    auto* window = qobject_cast<MdiChildMatrixPlot*>(sub->widget());
    ASSERT_TRUE(window);
    c.window.mdiArea()->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.window.ribbonBar()->currentPageIndex(), 1);
    QStringList shown;
    for (Qtitan::RibbonGroup* group : window->ribbonPage()->groups())
        if (!group->isHidden())
            shown << group->title();
    EXPECT_EQ(shown, QStringList({"Comments", "Zoom", "Marking."}));

    // The matrix window brings the add-plot groups back; a second line gets the next name.
    c.window.mdiArea()->setActiveSubWindow(c.window.findMdiChild(c.matrix));
    QCoreApplication::processEvents();
    shown.clear();
    for (Qtitan::RibbonGroup* group : window->ribbonPage()->groups())
        if (!group->isHidden())
            shown << group->title();
    EXPECT_TRUE(shown.contains("2D Plot"));
    EXPECT_FALSE(shown.contains("Comments"));
    c.window.addLine();
    ASSERT_EQ(c.plots().size(), 2);
    EXPECT_EQ(c.plots().at(1)->GetName(), "Line_1");
}

TEST(AddPlotCommands, SelectionShapesChooseTheNodeAndThePriority)
{
    struct Case
    {
        const char* what;
        std::function<void(Commands&, MdiChild*)> select;
        qint32 type;
        int rows, cols;
        bool priorityEnabled;
        int priority;
    };
    const Case cases[] = {
        {"all cells", [](Commands& c, MdiChild* t) { c.selection(t)->select(
             QItemSelection(c.selection(t)->model()->index(0, 0), c.selection(t)->model()->index(4, 7)),
             QItemSelectionModel::Select); },
         NodeBase::NT_NodeMatrixColSetPlot, 5, 8, true, 0},
        {"one row", [](Commands& c, MdiChild* t) { c.select(t, 2, 0, QItemSelectionModel::Rows); },
         NodeBase::NT_NodeMatrixRowSetPlot, 1, 8, false, 0},
        {"a block", [](Commands& c, MdiChild* t) {
             c.selection(t)->select(QItemSelection(c.selection(t)->model()->index(1, 1),
                                                   c.selection(t)->model()->index(2, 3)),
                                    QItemSelectionModel::Select); },
         NodeBase::NT_NodeMatrixSubSetPlot, 2, 3, true, 1},
    };
    for (const Case& k : cases) {
        Commands c;
        MdiChild* table = c.open(c.matrix);
        k.select(c, table);
        c.window.addArea();
        ASSERT_EQ(c.plots().size(), 1) << k.what;
        auto* plot = qobject_cast<NodeMatrixSubSetPlot*>(c.plots().at(0));
        EXPECT_EQ(plot->GetNodeType(), k.type) << k.what;
        EXPECT_EQ(plot->GetName(), "Area") << k.what;
        EXPECT_EQ(plot->getRowGUIDs().size(), k.rows) << k.what;
        EXPECT_EQ(plot->getColGUIDs().size(), k.cols) << k.what;
        EXPECT_EQ(c.priorityEnabled, k.priorityEnabled) << k.what;
        EXPECT_EQ(c.priority, k.priority) << k.what;
    }
}

TEST(AddPlotCommands, CancelAndASingleCellCreateNothing)
{
    Commands c;
    MdiChild* table = c.open(c.matrix);
    c.select(table, 0, 2, QItemSelectionModel::Columns);
    c.cancel = true;
    for (auto command : {&MainWindow::addLine, &MainWindow::addScatter, &MainWindow::add3DSurface})
        (c.window.*command)();
    EXPECT_EQ(c.asked, QStringList({"Line", "Scatter", "3D Surface"}));
    EXPECT_TRUE(c.plots().isEmpty());

    c.cancel = false;
    c.asked.clear();
    c.selection(table)->clearSelection();
    c.select(table, 1, 1, QItemSelectionModel::NoUpdate);
    c.window.addBar();
    EXPECT_EQ(c.asked, QStringList({" |Please Select Data to be Plotted."}));
    EXPECT_TRUE(c.plots().isEmpty());
}

TEST(AddPlotCommands, ASubsetPlotsUnderItsMatrixFromTheWindowAndTheTree)
{
    Commands c;
    NodeBase* folder = c.matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, true);
    auto* rows = new NodeMatrixRowSet(QStringLiteral("RSets"), c.matrix,
                                      QStringList({c.matrix->getRowGUIDs().at(0), c.matrix->getRowGUIDs().at(3)}),
                                      nullptr);
    folder->PushBackChildNode(rows);
    c.window.update_currentProject();
    const int children = c.matrix->GetChildren().size();

    c.open(rows);
    c.window.addStick();
    ASSERT_EQ(c.plots().size(), 1);
    EXPECT_EQ(c.plots().at(0)->GetNodeType(), NodeBase::NT_NodeMatrixSubSetPlot);
    EXPECT_EQ(c.plots().at(0)->GetName(), "Stick");

    // From the tree: the whole view, and a 3-D surface makes nothing.
    c.window.updata_newProject(rows->GetGUID());
    ASSERT_EQ(c.treeNode(), rows);
    c.window.addLineWithNoMid(PlotSurface3D);
    EXPECT_EQ(c.plots().size(), 1);
    c.window.updata_newProject(rows->GetGUID());
    c.window.projectTreePan()->m_treeView->slot_PlotLine();
    ASSERT_EQ(c.plots().size(), 2);
    auto* plot = qobject_cast<NodeMatrixSubSetPlot*>(c.plots().at(1));
    EXPECT_EQ(plot->GetNodeType(), NodeBase::NT_NodeMatrixSubSetPlot);
    EXPECT_EQ(plot->GetName(), "Line");
    EXPECT_EQ(plot->getRowGUIDs(), rows->getRowGUIDs());
    EXPECT_EQ(plot->getColGUIDs(), c.matrix->getColGUIDs());
    EXPECT_EQ(plot->getParentMatrix(), c.matrix);
    // No temporary matrix is left anywhere.
    EXPECT_EQ(c.matrix->GetChildren().size(), children + 1);
    EXPECT_EQ(c.window.getProject()->GetChildren().size(), 1);
    EXPECT_TRUE(c.window.findMdiChild(plot));

    // The tree's plot menu on the matrix plots all of it.
    c.window.updata_newProject(c.matrix->GetGUID());
    c.window.projectTreePan()->m_treeView->slot_PlotBar();
    ASSERT_EQ(c.plots().size(), 3);
    EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(c.plots().at(2))->getRowGUIDs(), c.matrix->getRowGUIDs());
    EXPECT_EQ(c.plots().at(2)->GetName(), "Bar");
}

namespace {

// 300 spectra of 40 points, M(i, j) = i + j / 100, in the project.
NodeMatrix* manySpectra(Commands& c)
{
    arma::mat m(300, 40);
    for (arma::uword i = 0; i < m.n_rows; ++i)
        for (arma::uword j = 0; j < m.n_cols; ++j)
            m(i, j) = double(i) + double(j) / 100.0;
    auto* spectra = new NodeMatrix(QStringLiteral("Spectra"), m, true, true);
    c.window.getProject()->PushBackChildNode(spectra);
    c.window.update_currentProject();
    return spectra;
}

// Watches the steps of making windows; stops the one it watches at a report.
struct Watching
{
    QVector<QPair<int, int>> seen;
    QStringList texts;
    int stopAt = -1;
    Watching()
    {
        StepProgress::setWatcher([this](const QString& text, int done, int total) {
            texts << text;
            seen << qMakePair(done, total);
            return stopAt >= 0 && seen.size() > stopAt;
        });
    }
    ~Watching() { StepProgress::setWatcher({}); }
};

MdiChildMatrixPlot* plotWindowOf(MainWindow& window, NodeBase* node)
{
    QMdiSubWindow* sub = window.findMdiChild(node);
    return sub ? qobject_cast<MdiChildMatrixPlot*>(sub->widget()) : nullptr;
}

bool anyPlotWindow(MainWindow& window)
{
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
        if (qobject_cast<MdiChildMatrixPlot*>(sub->widget()))
            return true;
    return false;
}

} // namespace

// A window of many spectra reports its progress every 64 curves while it
// draws them, and each curve is there: its sample's data, its legend entry,
// its row in the property panel.
TEST(AddPlotCommands, ManyCurvesAreDrawnWithTheirProgressEachOneReachable)
{
    for (const int kind : {int(PlotLine), int(PlotScatter), int(PlotArea), int(PlotStick)}) {
        SCOPED_TRACE(kind);
        Commands c;
        NodeMatrix* spectra = manySpectra(c);
        Watching watch;
        c.window.updata_newProject(spectra->GetGUID());
        c.window.addLineWithNoMid(kind);

        const QVector<QPair<int, int>> every64{{0, 300}, {64, 300}, {128, 300}, {192, 300}, {256, 300}};
        EXPECT_EQ(watch.seen, every64);
        EXPECT_EQ(watch.texts.value(0), "Drawing the curves...");
        NodeBase* folder = spectra->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
        ASSERT_TRUE(folder);
        ASSERT_EQ(folder->GetChildren().size(), 1);
        MdiChildMatrixPlot* window = plotWindowOf(c.window, folder->GetChildren().at(0));
        ASSERT_TRUE(window);
        QwtPlot* plot = window->plotWidget()->getPlot();
        Property* panel = window->plotWidget()->getProperty();
        // The curves of the rows, as the panel lists them.
        const QList<QwtPlotCurve*> curves = kind == PlotLine    ? panel->m_lineCurveList
                                            : kind == PlotArea  ? panel->m_areaCurveList
                                            : kind == PlotStick ? panel->m_stickCurveList
                                                                : panel->m_dotCurveList;
        ASSERT_EQ(curves.size(), 300);
        for (int i = 0; i < 300; ++i) {
            EXPECT_EQ(curves[i]->plot(), plot);
            EXPECT_EQ(plotItemGUID(curves[i]), spectra->getRowGUIDs().at(i));
            EXPECT_EQ(curves[i]->sample(7).y(), spectra->getMat(i, 7));
            auto* legend = qobject_cast<PlotLegend*>(plot->legend());
            ASSERT_TRUE(legend);
            const QList<QwtLegendData> entry = legend->dataOf(plot->itemToInfo(curves[i]));
            ASSERT_EQ(entry.size(), 1);
            EXPECT_EQ(entry[0].title().text(), curves[i]->title().text());
            ASSERT_TRUE(panel->m_itemRows.contains(curves[i]));
            EXPECT_EQ(panel->m_itemRows.value(curves[i])->text(), curves[i]->title().text());
        }
    }
}

// A new plot's window is drawn once: in its showing, not again when the
// events are handed on after it (Qwt replots a plot at its polish request).
TEST(AddPlotCommands, ANewPlotsWindowIsDrawnOnce)
{
    for (const int kind : {int(PlotLine), int(PlotBar)}) {
        SCOPED_TRACE(kind);
        Commands c;
        c.window.resize(1600, 1000);
        NodeMatrix* spectra = manySpectra(c);
        c.window.updata_newProject(spectra->GetGUID());
        // The plot is the only window, shown as the user sees it.
        for (QMdiSubWindow* sub : c.window.mdiArea()->subWindowList())
            sub->close();
        QCoreApplication::processEvents();
        c.window.addLineWithNoMid(kind);
        NodeBase* folder = spectra->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
        ASSERT_TRUE(folder && folder->GetChildren().size() == 1);
        MdiChildMatrixPlot* window = plotWindowOf(c.window, folder->GetChildren().at(0));
        ASSERT_TRUE(window);
        auto* plot = dynamic_cast<LayeredPlot*>(window->plotWidget()->getPlot());
        ASSERT_TRUE(plot);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(plot->canvasDrawings(), 1);
    }
}

// A bar plot of many spectra reports its progress every 64 bars while it
// gives them their looks, then every 64 groups of values, and each bar is
// there: its title, its legend entry, its row in the property panel, its
// value in each group.
TEST(AddPlotCommands, ManyBarsAreDrawnWithTheirProgressEachOneReachable)
{
    Commands c;
    NodeMatrix* spectra = manySpectra(c);
    Watching watch;
    c.window.updata_newProject(spectra->GetGUID());
    c.window.addLineWithNoMid(PlotBar);

    // 300 bars, then 40 groups.
    const QVector<QPair<int, int>> steps{{0, 340}, {64, 340}, {128, 340}, {192, 340}, {256, 340}, {300, 340}};
    EXPECT_EQ(watch.seen, steps);
    EXPECT_EQ(watch.texts.value(0), "Drawing the bars...");
    NodeBase* folder = spectra->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    ASSERT_TRUE(folder && folder->GetChildren().size() == 1);
    MdiChildMatrixPlot* window = plotWindowOf(c.window, folder->GetChildren().at(0));
    ASSERT_TRUE(window);
    QwtPlot* plot = window->plotWidget()->getPlot();
    QwtPlotMultiBarChart* chart = window->plotWidget()->getBarChart();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->plot(), plot);
    ASSERT_EQ(chart->barTitles().size(), 300);
    ASSERT_EQ(chart->dataSize(), 40u);
    auto* legend = qobject_cast<PlotLegend*>(plot->legend());
    ASSERT_TRUE(legend);
    const QList<QwtLegendData> entries = legend->dataOf(plot->itemToInfo(chart));
    ASSERT_EQ(entries.size(), 300);
    Property* panel = window->plotWidget()->getProperty();
    ASSERT_EQ(panel->m_barRows.size(), 300);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(entries[i].title().text(), chart->barTitles()[i].text());
        EXPECT_EQ(panel->m_barRows[i]->text(), chart->barTitles()[i].text());
        EXPECT_NE(static_cast<const QwtPlotMultiBarChart*>(chart)->symbol(i), nullptr);
        EXPECT_EQ(chart->sample(7).set[i], spectra->getMat(i, 7));
    }
}

namespace {

// Counts the paints of one widget itself.
struct Paints : QObject
{
    QWidget* widget;
    int count = 0;
    explicit Paints(QWidget* w) : widget(w) { w->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget && event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

// The plot's dialog closes over the main window, which is drawn anew at once,
// before the curves are made: the dialog's picture does not stay on the screen
// through the wait.
TEST(AddPlotCommands, TheWindowIsDrawnAnewAsThePlotDialogCloses)
{
    Commands c;
    NodeMatrix* spectra = manySpectra(c);
    c.window.updata_newProject(spectra->GetGUID());
    // Drawn as it stands.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    Paints paints(&c.window);
    int beforeTheCurves = -1;
    StepProgress::setWatcher([&](const QString&, int, int) {
        if (beforeTheCurves < 0)
            beforeTheCurves = paints.count;
        return false;
    });
    c.window.addLineWithNoMid(PlotScatter);
    StepProgress::setWatcher({});
    EXPECT_GT(beforeTheCurves, 0);
}

// Stopping the drawing of a new plot's window takes the window and the plot
// back, the folder made for it too, and says so in the status bar, with no
// box; a plot node that was there stays when the drawing of its window is
// stopped.
TEST(AddPlotCommands, StoppingTheDrawingLeavesTheProjectAsItWas)
{
    // After 128 curves (or the looks of 128 bars) were made.
    const int stopAt = 2;
    for (const int kind : {int(PlotLine), int(PlotScatter), int(PlotArea), int(PlotStick), int(PlotBar)}) {
        SCOPED_TRACE(kind);
        Commands c;
        NodeMatrix* spectra = manySpectra(c);
        const int children = spectra->GetChildren().size();
        {
            Watching watch;
            watch.stopAt = stopAt;
            c.window.updata_newProject(spectra->GetGUID());
            c.window.addLineWithNoMid(kind);
            EXPECT_EQ(watch.seen.size(), stopAt + 1);
        }
        EXPECT_EQ(spectra->GetSubNode(NodeBase::NT_NodeFoldPlots, false), nullptr);
        EXPECT_EQ(spectra->GetChildren().size(), children);
        EXPECT_FALSE(anyPlotWindow(c.window));
        EXPECT_EQ(c.asked.size(), 1) << c.asked.join(", ").toStdString();
        EXPECT_TRUE(c.window.statusBar()->currentMessage().contains("was stopped"))
            << c.window.statusBar()->currentMessage().toStdString();
        c.window.statusBar()->clearMessage();

        // Made in full, closed, opened again from the tree and stopped.
        c.window.updata_newProject(spectra->GetGUID());
        c.window.addLineWithNoMid(kind);
        NodeBase* folder = spectra->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
        ASSERT_TRUE(folder && folder->GetChildren().size() == 1);
        NodeBase* plot = folder->GetChildren().at(0);
        c.window.findMdiChild(plot)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(anyPlotWindow(c.window));
        {
            Watching watch;
            watch.stopAt = stopAt;
            c.window.updata_newProject(plot->GetGUID());
            EXPECT_EQ(watch.seen.size(), stopAt + 1);
        }
        EXPECT_FALSE(anyPlotWindow(c.window));
        EXPECT_EQ(folder->GetChildren().size(), 1);
        EXPECT_TRUE(c.window.statusBar()->currentMessage().contains("was stopped"));
        c.window.updata_newProject(spectra->GetGUID());
        c.window.updata_newProject(plot->GetGUID());
        EXPECT_TRUE(plotWindowOf(c.window, plot));
        EXPECT_EQ(c.asked.size(), 2) << c.asked.join(", ").toStdString();
    }
}

namespace {

// A plot of every spectrum, made whole, its window closed again.
NodeBase* closedPlotOf(Commands& c, NodeMatrix* spectra, int kind)
{
    c.window.updata_newProject(spectra->GetGUID());
    c.window.addLineWithNoMid(kind);
    NodeBase* folder = spectra->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    if (folder == nullptr || folder->GetChildren().isEmpty())
        return nullptr;
    NodeBase* plot = folder->GetChildren().last();
    if (QMdiSubWindow* sub = c.window.findMdiChild(plot))
        sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return plot;
}

int topLevelSplitters()
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        count += qobject_cast<QSplitter*>(w) != nullptr;
    return count;
}

} // namespace

// Exporting a plot from the tree draws it in a hidden window: stopping that
// drawing asks for no file, writes none, keeps no window and says so.
TEST(AddPlotCommands, StoppingTheDrawingOfAnExportWritesNothing)
{
    Commands c;
    NodeMatrix* spectra = manySpectra(c);
    NodeBase* plot = closedPlotOf(c, spectra, PlotLine);
    ASSERT_TRUE(plot);
    c.window.updata_newProject(plot->GetGUID());
    ASSERT_EQ(c.treeNode(), plot);
    const int windows = c.window.mdiArea()->subWindowList().size();
    int filesAsked = 0;
    Prompt::setFileResponder([&](const QString&, const QString&) {
        ++filesAsked;
        return QString();
    });
    {
        Watching watch;
        watch.stopAt = 1;
        c.window.projectTreePan()->m_treeView->slot_plotExportToPDF();
        EXPECT_EQ(watch.seen.size(), 2);
    }
    Prompt::setFileResponder({});
    EXPECT_EQ(filesAsked, 0);
    EXPECT_EQ(c.window.mdiArea()->subWindowList().size(), windows);
    EXPECT_TRUE(c.window.statusBar()->currentMessage().contains("was stopped"));
    EXPECT_EQ(c.asked.size(), 1) << c.asked.join(", ").toStdString();
}

// A layout window of four draws the plots it holds as it is made: stopping
// one takes the whole layout window down, with the windows made for it.
TEST(AddPlotCommands, StoppingAPlotOfALayoutTakesTheLayoutDown)
{
    Commands c;
    NodeMatrix* spectra = manySpectra(c);
    NodeBase* plot = closedPlotOf(c, spectra, PlotArea);
    ASSERT_TRUE(plot);
    auto* layout = new NodeLayout4({spectra, plot}, QStringLiteral("grid"));
    c.window.getProject()->PushBackChildNode(layout);
    c.window.update_currentProject();
    const int splitters = topLevelSplitters();
    const int windows = c.window.mdiArea()->subWindowList().size();
    {
        Watching watch;
        // In the plot's drawing, after 128 curves.
        watch.stopAt = 2;
        bool outOfMemory = true;
        bool stopped = false;
        EXPECT_EQ(c.window.createMdiChild(layout, false, &outOfMemory, &stopped), nullptr);
        EXPECT_TRUE(stopped);
        EXPECT_FALSE(outOfMemory);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(topLevelSplitters(), splitters);
        EXPECT_EQ(c.window.mdiArea()->subWindowList().size(), windows);
        EXPECT_TRUE(c.window.statusBar()->currentMessage().contains("was stopped"));
    }
    ASSERT_TRUE(c.window.createMdiChild(layout, false));
    EXPECT_EQ(c.asked.size(), 1) << c.asked.join(", ").toStdString();
}

namespace {

// Counts the progress dialogs shown; presses Stop in the first one when asked,
// as it comes up or at a later moment of the making of the window.
struct DialogsShown : QObject
{
    enum Moment
    {
        AsItComesUp,
        AsTheCurvesAreDone,
        AsTheWindowIsShown,
        AsTheCanvasIsPainted,
    };
    int shown = 0;
    bool pressStop = false;
    Moment stopWhen = AsItComesUp;
    QPointer<QProgressDialog> dialog;
    DialogsShown()
    {
        StepProgress::setDialogAtOnce(true);
        qApp->installEventFilter(this);
    }
    ~DialogsShown() override
    {
        qApp->removeEventFilter(this);
        StepProgress::setDialogAtOnce(false);
    }
    // Heard at the dialog's next turn of the events, as a click.
    void stopLater()
    {
        if (!pressStop || !dialog)
            return;
        pressStop = false;
        QTimer::singleShot(0, dialog, [d = dialog] {
            if (auto* stop = d->findChild<QPushButton*>())
                stop->click();
        });
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* shownDialog = qobject_cast<QProgressDialog*>(watched)) {
                ++shown;
                dialog = shownDialog;
                // The window system hands the focus to the modal dialog.
                QTimer::singleShot(0, shownDialog, [shownDialog] { QApplication::setActiveWindow(shownDialog); });
                if (stopWhen == AsItComesUp)
                    stopLater();
                else if (stopWhen == AsTheCurvesAreDone)
                    // The step's end takes the bar to its end.
                    if (auto* bar = shownDialog->findChild<QProgressBar*>())
                        connect(bar, &QProgressBar::valueChanged, this, [this, bar](int value) {
                            if (value == bar->maximum())
                                stopLater();
                        });
            } else if (stopWhen == AsTheWindowIsShown && qobject_cast<QMdiSubWindow*>(watched) != nullptr) {
                stopLater();
            }
        } else if (event->type() == QEvent::Paint && stopWhen == AsTheCanvasIsPainted
                   && watched->inherits("QwtPlotCanvas")) {
            stopLater();
        }
        return false;
    }
    static bool anyVisible()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(w) != nullptr && w->isVisible())
                return true;
        return false;
    }
};

void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

// A plot window whose drawing showed its progress is in front when the
// dialog is gone, over the table it was made from, whether it is a new plot
// or one opened again from the tree.
TEST(AddPlotCommands, ThePlotWindowIsInFrontAfterADrawingThatShowedItsProgress)
{
    Commands c;
    NodeMatrix* spectra = manySpectra(c);
    NodeBase* plot = closedPlotOf(c, spectra, PlotLine);
    ASSERT_TRUE(plot);
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh);
        c.open(spectra);
        c.window.activateWindow();
        settle();
        ASSERT_EQ(c.window.mdiArea()->activeSubWindow(), c.window.findMdiChild(spectra));
        DialogsShown dialogs;
        c.window.updata_newProject(spectra->GetGUID());
        if (fresh) {
            c.window.addLineWithNoMid(PlotLine);
            plot = spectra->GetSubNode(NodeBase::NT_NodeFoldPlots, false)->GetChildren().last();
        } else {
            c.window.updata_newProject(plot->GetGUID());
        }
        settle();
        EXPECT_EQ(dialogs.shown, 1);
        EXPECT_FALSE(DialogsShown::anyVisible());
        ASSERT_TRUE(plotWindowOf(c.window, plot));
        EXPECT_EQ(c.window.mdiArea()->activeSubWindow(), c.window.findMdiChild(plot));
        EXPECT_EQ(QApplication::activeWindow(), &c.window);
        c.window.findMdiChild(plot)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(c.asked.size(), 2) << c.asked.join(", ").toStdString();
}

// The dialog's own Stop ends the drawing as a watcher's does, whether it is
// heard in the steps of the curves (or bars) or at a check point after them,
// as the window is made, shown or painted: no window, no new plot, the dialog
// shown once, and the status bar says so.
TEST(AddPlotCommands, TheDialogsStopEndsTheDrawing)
{
    for (const int kind : {int(PlotLine), int(PlotBar)})
        for (const auto when : {DialogsShown::AsItComesUp, DialogsShown::AsTheCurvesAreDone,
                                DialogsShown::AsTheWindowIsShown, DialogsShown::AsTheCanvasIsPainted}) {
            SCOPED_TRACE(kind);
            SCOPED_TRACE(int(when));
            Commands c;
            NodeMatrix* spectra = manySpectra(c);
            const int children = spectra->GetChildren().size();
            c.window.updata_newProject(spectra->GetGUID());
            DialogsShown dialogs;
            dialogs.pressStop = true;
            dialogs.stopWhen = when;
            c.window.addLineWithNoMid(kind);
            settle();
            EXPECT_FALSE(dialogs.pressStop) << "the moment did not come";
            EXPECT_EQ(dialogs.shown, 1);
            EXPECT_FALSE(DialogsShown::anyVisible());
            EXPECT_FALSE(anyPlotWindow(c.window));
            EXPECT_EQ(spectra->GetSubNode(NodeBase::NT_NodeFoldPlots, false), nullptr);
            EXPECT_EQ(spectra->GetChildren().size(), children);
            EXPECT_EQ(c.window.statusBar()->currentMessage().toStdString(),
                      kind == PlotLine ? "The drawing of \"Line\" was stopped." : "The drawing of \"Bar\" was stopped.");
        }
}
