// Node windows of the main window: the window that shows a selected node,
// finding and retitling it, the node's size in the status bar and the
// selection queries of the table windows.
#include "MainWindow.h"

#include "windows/MdiChild.h"
#include "plots/QwtPlotEx.h"
#include "windows/MdiChildMatrix.h"
#include "windows/MdiChildMatrixPlot.h"
#include "windows/MdiChildMatrixSubSet.h"
#include "windows/NodeWindows.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "widgets/MemoryGuard.h"
#include "widgets/StepProgress.h"
#include "widgets/StatusBarInfo.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"
#include "project/NodeProjectFavorites.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include <optional>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSet;
using VLT::Interfaces::NodeProjectFavorites;

std::unique_ptr<QWidget> MainWindow::hiddenPlotWindow(NodeBase* node, QwtPlot*& plot)
{
    std::unique_ptr<QWidget> window(createMdiChild(node, true));
    auto* plotWindow = qobject_cast<MdiChildMatrixPlot*>(window.get());
    plot = plotWindow != nullptr && plotWindow->plotWidget() != nullptr ? plotWindow->plotWidget()->getPlot() : nullptr;
    return window;
}

MdiChild* MainWindow::createMdiChild(NodeBase* node, bool createOnly, bool* outOfMemory, bool* wasStopped)
{
    // A window draws and tabulates its node's data as it is made; its frame
    // in the window area is made by Qt, which needs the room of a piece.
    MdiChild* child = nullptr;
    bool stopped = false;
    if (wasStopped != nullptr)
        *wasStopped = false;
    // The progress of the drawing covers the showing and painting that follow;
    // its dialog is titled with the window it makes.
    std::optional<StepProgress::Wait> wait;
    wait.emplace(this, node != nullptr ? node->GetName() : QString());
    auto tellStopped = [&] {
        if (wasStopped != nullptr)
            *wasStopped = true;
        statusBar()->showMessage(tr("The drawing of \"%1\" was stopped.").arg(node->GetName()), 10000);
    };
    const bool held = MemoryGuard::within([&] {
        try {
            std::unique_ptr<MdiChild> made(NodeWindows::create(node, m_plotPage));
            if (made != nullptr && !createOnly) {
                MemoryGuard::requireRoom();
                wait->check();
            }
            child = made.release();
        } catch (const StepProgress::Stopped&) {
            // The user stopped making it; it is gone.
            stopped = true;
        }
    });
    if (outOfMemory != nullptr)
        *outOfMemory = !held;
    if (stopped)
        tellStopped();
    if (child == nullptr)
        return nullptr;
    showNodeSizeInStatusBar(node);
    if (createOnly)
        return child;

    // Showing it lays it out and paints it, which makes part of what it shows
    // (the legend's labels in sight, the symbols' pictures): a window the
    // memory cannot lay out and paint with the net's room held goes whole, as
    // one it cannot build, rather than stay open and paint nothing. A failure
    // inside an event of the showing is caught and told by the application;
    // the count tells of it here.
    QMdiSubWindow* sub = nullptr;
    auto takeDown = [&] {
        if (sub == nullptr)
            sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
        if (sub != nullptr)
            delete sub;
        else
            delete child;
        child = nullptr;
    };
    const unsigned failures = MemoryGuard::failuresSoFar();
    auto requireNet = [] {
        MemoryGuard::Net* net = MemoryGuard::Net::ofApplication();
        if (net != nullptr && !net->ready())
            throw std::bad_alloc();
    };
    bool shown = MemoryGuard::within(
        [&] {
            requireNet();
            sub = m_mdiArea->addSubWindow(child);
            connect(node, &NodeBase::aboutToBeDeleted, sub, &QMdiSubWindow::close);
            connect(sub, &QMdiSubWindow::windowStateChanged, this, &MainWindow::on_mdiSubWindowStateChanged);
            if (const QIcon* icon = node->GetIcon()) {
                child->setWindowIcon(*icon);
                sub->setWindowIcon(*icon);
            }
            child->show();
            // Polished and laid out before it is painted: a plot polished
            // later draws its curves anew, as long again as the first paint.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // A Stop pressed while it was shown and painted is heard now.
            try {
                wait->check();
                sub->repaint();
                requireNet();
                addSubWindowTabActions(sub->systemMenu());
                wait->check(false);
            } catch (const StepProgress::Stopped&) {
                stopped = true;
                takeDown();
            }
        },
        [&] {
            takeDown();
            MemoryGuard::warnOutOfMemory();
        });
    if (stopped) {
        tellStopped();
        return nullptr;
    }
    if (shown && MemoryGuard::failuresSoFar() != failures) {
        takeDown();
        shown = false;
    }
    if (!shown) {
        if (outOfMemory != nullptr)
            *outOfMemory = true;
        return nullptr;
    }
    // The window comes to the front once the dialog of the wait is gone.
    wait->putInFront(child);
    wait.reset();

    auto wire = [this](auto* table) {
        if (table == nullptr)
            return;
        using Table = std::remove_pointer_t<decltype(table)>;
        connect(table, QOverload<QString>::of(&Table::updata_project), this, &MainWindow::updata_newProject);
        connect(table, QOverload<>::of(&Table::updata_project), this, &MainWindow::update_currentProject);
        connect(table, &Table::updateBaseDataSignal, this, &MainWindow::createDataBasePage);
    };
    if (auto* plot = qobject_cast<MdiChildMatrixPlot*>(child)) {
        // Sets and favourites made from a plot or its data table show in the tree at once.
        if (QwtPlotEx* widget = plot->plotWidget()) {
            connect(widget, &QwtPlotEx::createRangeActionSignal, this, &MainWindow::createRangeActionSlot);
            connect(widget, &QwtPlotEx::updata_project, this, &MainWindow::updata_newProject);
            connect(widget, &QwtPlotEx::update_project, this, &MainWindow::update_currentProject);
        }
        if (FreezeSubTabeView* table = plot->tableView()) {
            connect(table, QOverload<QString>::of(&FreezeSubTabeView::updata_project), this,
                    &MainWindow::updata_newProject);
            connect(table, QOverload<>::of(&FreezeSubTabeView::updata_project), this,
                    &MainWindow::update_currentProject);
        }
    }
    if (auto* matrix = qobject_cast<MdiChildMatrix*>(child))
        wire(matrix->freezeTable());
    else if (auto* view = qobject_cast<MdiChildMatrixSubSet*>(child))
        wire(view->freezeTable());
    return child;
}

QMdiSubWindow* MainWindow::findMdiChild(NodeBase* node) const
{
    if (node == nullptr)
        return nullptr;
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto* child = qobject_cast<MdiChild*>(sub->widget());
        if (child != nullptr && child->node() == node)
            return sub;
    }
    return nullptr;
}

void MainWindow::on_currentNodeChanged(NodeBase* node)
{
    if (node == nullptr)
        return;
    const QString title = node->GetName();
    auto* favorite = qobject_cast<NodeProjectFavorites*>(node);
    NodeBase* target = favorite != nullptr ? favorite->getOriginalNode() : node;
    if (target == nullptr || target == m_windowRefused)
        return;

    QMdiSubWindow* sub = findMdiChild(target);
    MdiChild* child = nullptr;
    if (sub != nullptr) {
        child = qobject_cast<MdiChild*>(sub->widget());
        child->setFavoritesNode(favorite);
        m_mdiArea->setActiveSubWindow(sub);
    } else {
        child = createMdiChild(target, false);
        if (child == nullptr)
            return;
        child->setFavoritesNode(favorite);
        sub = findMdiChild(target);
    }
    child->setWindowTitle(title);
    if (favorite != nullptr && sub != nullptr)
        connect(favorite, &NodeBase::aboutToBeDeleted, sub, &QMdiSubWindow::close, Qt::UniqueConnection);
}

void MainWindow::on_nodeNameChanged(NodeBase* node)
{
    if (QMdiSubWindow* sub = findMdiChild(node))
        if (sub->widget() != nullptr)
            sub->widget()->setWindowTitle(node->GetName());
}

void MainWindow::showNodeSizeInStatusBar(NodeBase* node)
{
    if (node == nullptr)
        return;
    setStatusBarCellInfo(QString());
    setStatusBarMatrixSize(QString());
    switch (node->GetNodeType()) {
    case NodeBase::NT_NodeMatrix:
    case NodeBase::NT_NodeMatrixDataRef:
        if (auto* matrix = qobject_cast<NodeMatrix*>(node)) {
            const arma::Mat<double>* data = matrix->getMat();
            if (data != nullptr)
                setStatusBarMatrixSize(matrixSizeText(data->n_rows, data->n_cols));
        }
        break;
    case NodeBase::NT_NodeMatrixRowSet:
    case NodeBase::NT_NodeMatrixColSet:
    case NodeBase::NT_NodeMatrixSubSet:
    case NodeBase::NT_NodeMatrixRowSetPlot:
    case NodeBase::NT_NodeMatrixColSetPlot:
    case NodeBase::NT_NodeMatrixSubSetPlot:
        if (auto* view = qobject_cast<NodeMatrixSubSet*>(node))
            setStatusBarMatrixSize(matrixSizeText(view->getRowGUIDs().size(), view->getColGUIDs().size()));
        break;
    default:
        break;
    }
}

namespace {

bool selectionOf(MdiChild* window, QStringList& rows, QStringList& cols, bool& wholeRows, bool& wholeCols)
{
    if (auto* matrix = qobject_cast<MdiChildMatrix*>(window)) {
        if (FreezeTabeView* table = matrix->freezeTable())
            return table->getSelectedRowsCols(rows, cols, wholeRows, wholeCols);
    } else if (auto* view = qobject_cast<MdiChildMatrixSubSet*>(window)) {
        FreezeSubTabeView* table = view->freezeTable();
        if (table != nullptr && table->getSelectedRowsCols(rows, cols, wholeRows, wholeCols))
            return true;
        // Nothing selected stands for the whole view.
        if (auto* node = qobject_cast<NodeMatrixSubSet*>(view->node())) {
            rows = node->getRowGUIDs();
            cols = node->getColGUIDs();
            wholeRows = wholeCols = true;
        }
        return true;
    }
    return false;
}

} // namespace

void MainWindow::countSelectedRowsCols(MdiChild* window, int& rows, int& cols)
{
    QStringList rowGUIDs;
    QStringList colGUIDs;
    bool wholeRows = false;
    bool wholeCols = false;
    selectionOf(window, rowGUIDs, colGUIDs, wholeRows, wholeCols);
    rows = rowGUIDs.size();
    cols = colGUIDs.size();
}

bool MainWindow::classifySelection(MdiChild* window, int& kind)
{
    QStringList rowGUIDs;
    QStringList colGUIDs;
    bool wholeRows = false;
    bool wholeCols = false;
    selectionOf(window, rowGUIDs, colGUIDs, wholeRows, wholeCols);
    kind = wholeRows ? 0 : wholeCols ? 1 : 2;
    const bool oneRow = rowGUIDs.size() == 1;
    const bool oneCol = colGUIDs.size() == 1;
    if (oneRow)
        kind = 4;
    if (oneCol)
        kind = 5;
    if (rowGUIDs.size() + colGUIDs.size() <= 2)
        kind = 3;
    return oneRow || oneCol;
}
