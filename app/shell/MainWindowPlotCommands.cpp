// Add-plot commands of the main window: from the table selection of the
// active matrix or sub-set window, or from the whole matrix current in the
// project tree, a chooser, then a plot node under the matrix in its "Plots"
// folder, opened and selected. Also the "Plot" page on window activation.
#include "MainWindow.h"

#include "windows/MdiChild.h"
#include "windows/MdiChildMatrix.h"
#include "windows/MdiChildMatrixPlot.h"
#include "windows/MdiChildMatrixPlot_3D.h"
#include "windows/MdiChildMatrixSubSet.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"
#include "widgets/StepProgress.h"
#include "dialogs/PlotTypeDlgs.h"
#include "plots/QwtPlotEx.h"
#include "plots/plot3d/Property3D.h"
#include "plots/plot3d/plot3D.h"
#include "plots/property/Property.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/FreezeTabeView.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSetPlot.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "matrix/NodeMatrixSubSet.h"
#include "plots/NodeMatrixColSetPlot_3D.h"
#include "plots/NodeMatrixRowSetPlot_3D.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/NodeMatrixSubSetPlot_3D.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <memory>

using namespace VLT::Interfaces;

namespace {

// The result is only the base of the name: adoptPlot hands it to the folder's AssignNewChildName.
// A curve type missing from this switch gets a null string, so a new type needs its own case here.
QString baseName(int curveType)
{
    switch (curveType) {
    case PlotLine: return QStringLiteral("Line");
    case PlotScatter: return QStringLiteral("Scatter");
    case PlotArea: return QStringLiteral("Area");
    case PlotStick: return QStringLiteral("Stick");
    case PlotBar: return QStringLiteral("Bar");
    case PlotScatter3D: return QStringLiteral("3DScatter");
    case PlotSurface3D: return QStringLiteral("3DSurface");
    default: return QString();
    }
}

// Carries the chooser's answers to the node. A field that a chooser doesn't offer keeps its
// default, so a plain 2-D plot reaches the node with axisYIsNum true and no Y axis GUID.
struct PlotSettings
{
    int curveType = PlotLine;
    int rowColType = PlotEachRow;
    int exteriorInteriorType = 0;
    bool axisXIsNum = true;
    QString axisXGUID;
    bool axisYIsNum = true;
    QString axisYGUID;
    QString symbolColGUID;
};

// Appends the node to the owner's "Plots" folder, names it there and sets
// its plot values; the folder owns it from then on.
template <typename Plot>
Plot* adoptPlot(std::unique_ptr<Plot> node, NodeMatrix* owner, const PlotSettings& s, bool twoD)
{
    // The true argument differs from the lookups in addPlot, which pass false so that merely
    // looking doesn't make a folder. If no folder comes back, the unique_ptr still owns the node
    // and deletes it on return.
    NodeBase* folder = owner->GetSubNode(NodeBase::NT_NodeFoldPlots, true);
    if (!folder)
        return nullptr;
    // The raw pointer is taken before release(), which leaves the unique_ptr empty. From the next
    // line on, the folder's child list keeps the node alive, and the setters work through this
    // pointer.
    Plot* plot = node.get();
    folder->PushBackChildNode(node.release());
    plot->SetName(folder->AssignNewChildName(baseName(s.curveType), true));
    plot->setAxisXGUID(s.axisXGUID);
    plot->setAxisYGUID(s.axisYGUID);
    plot->setPlotExteriorInteriorType(s.exteriorInteriorType);
    plot->setAxisXIsNum(s.axisXIsNum);
    plot->setAxisYIsNum(s.axisYIsNum);
    plot->setInteriorScatterSymbolColGUID(s.symbolColGUID);
    // This is a run-time test, not an if constexpr, so resetDescription must exist in every Plot
    // type used here, the 3-D ones included, even though their callers pass false.
    if (twoD)
        plot->resetDescription(true);
    return plot;
}

// The GUID lists always go together with the two flags. wholeCols means that the selection is made
// of complete columns, so the column list alone describes it; wholeRows means the same for rows.
// Both start true, which fits a selection of everything.
struct Selection
{
    QStringList rows;
    QStringList cols;
    bool wholeRows = true;
    bool wholeCols = true;
};

// A template, so that the matrix window and the sub-set window can pass their own table classes; a
// class only has to offer getSelectedRowsCols with these four out-parameters.
template <typename Table>
Selection selectionOf(Table* table, const QStringList& allRows, const QStringList& allCols)
{
    Selection s;
    if (!table || !table->getSelectedRowsCols(s.rows, s.cols, s.wholeRows, s.wholeCols)) {
        // Nothing selected stands for everything.
        s = Selection();
        // The lists come from the caller because "everything" differs: the full matrix for a
        // matrix window, but only the view's own rows and columns for a sub-set window. Both flags
        // are true again by now, whatever the failed call left in them.
        s.rows = allRows;
        s.cols = allCols;
    }
    return s;
}

// Picks the node class from the shape of the selection. In a matrix of 5 rows and 3 columns with
// everything selected, both flags are true; columns are tested first, so a column-set plot with 3
// GUIDs results. Two complete rows give a row-set plot, and a 2 by 2 block gives a sub-set plot
// holding both lists.
NodeBase* buildPlot(NodeMatrix* owner, const Selection& sel, bool fromMatrix, const PlotSettings& s, bool threeD)
{
    if (!owner)
        return nullptr;
    const auto rowCol = PlotRowColType(s.rowColType);
    const auto curve = PlotCurveType(s.curveType);
    if (threeD) {
        // fromMatrix has to be tested with the flag. In a sub-set window a "whole" column covers
        // only the view's rows, and a column-set node is given no row list, so the restriction to
        // those rows would be lost.
        if (fromMatrix && sel.wholeCols)
            return adoptPlot(std::make_unique<NodeMatrixColSetPlot_3D>(QString(), rowCol, curve, owner, sel.cols),
                             owner, s, false);
        if (fromMatrix && sel.wholeRows)
            return adoptPlot(std::make_unique<NodeMatrixRowSetPlot_3D>(QString(), rowCol, curve, owner, sel.rows),
                             owner, s, false);
        return adoptPlot(
            std::make_unique<NodeMatrixSubSetPlot_3D>(QString(), rowCol, curve, owner, sel.rows, sel.cols), owner, s,
            false);
    }
    // The same order of tests as for 3-D; keep the two in step, or one selection would give
    // different kinds of node in 2-D and 3-D.
    if (fromMatrix && sel.wholeCols)
        return adoptPlot(std::make_unique<NodeMatrixColSetPlot>(QString(), rowCol, curve, owner, sel.cols), owner, s,
                         true);
    if (fromMatrix && sel.wholeRows)
        return adoptPlot(std::make_unique<NodeMatrixRowSetPlot>(QString(), rowCol, curve, owner, sel.rows), owner, s,
                         true);
    return adoptPlot(std::make_unique<NodeMatrixSubSetPlot>(QString(), rowCol, curve, owner, sel.rows, sel.cols), owner,
                     s, true);
}

// The arguments are matched by position alone. Two GUIDs or two ints swapped at a call still
// compile, so keep this order equal to that of the createPlotNode methods.
PlotSettings settingsFrom(int t, int rowColType, int exteriorInteriorType, bool axisXIsNum, const QString& axisXGUID,
                          bool axisYIsNum, const QString& axisYGUID, const QString& symbolColGUID)
{
    PlotSettings s;
    s.curveType = t;
    s.rowColType = rowColType;
    s.exteriorInteriorType = exteriorInteriorType;
    s.axisXIsNum = axisXIsNum;
    s.axisXGUID = axisXGUID;
    s.axisYIsNum = axisYIsNum;
    s.axisYGUID = axisYGUID;
    s.symbolColGUID = symbolColGUID;
    return s;
}

// Makes a plot of owner's data (build puts it into owner's "Plots" folder),
// opens its window and selects it. A plot, or a window of it, that the
// memory cannot hold or whose making the user stopped goes again, with a
// folder made for it, so that the project stays as it was.
void addPlot(MainWindow& window, NodeMatrix* owner, const std::function<NodeBase*()>& build)
{
    // One wait from the click on the dialog's OK to the plot's window painted.
    StepProgress::Wait wait(&window);
    // The plot's dialog has just closed over the window.
    wait.drawAnew();
    // Folder and child count are noted before build runs, because they are the only record of the
    // earlier state. With 4 plots in the folder and a fifth refused, the clean-up pops back to 4.
    // With no folder the count is 0, and a folder made meanwhile is removed too.
    NodeBase* folder = owner->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    const int plots = folder ? folder->GetChildren().size() : 0;
    NodeBase* plot = nullptr;
    // Two failures are kept apart. If the guard returns false, there may be a half-finished result
    // to undo. If build itself returns null under a guard that succeeded, takeBack stays false and
    // the function ends without touching the tree.
    bool takeBack = !MemoryGuard::within([&] { plot = build(); });
    if (plot) {
        window.update_currentProject();
        if (window.openNewPlot(plot))
            return;
        // The node was built, but openNewPlot returned false, so the node must not stay in the
        // project without its window.
        takeBack = true;
    }
    if (!takeBack)
        return;
    ProjectTreeModel* tree = window.projectTreeModel();
    // The nodes are removed between beginResetModel and endResetModel, so that attached views drop
    // their indexes instead of keeping some that point to deleted nodes. Every path from here must
    // reach the matching end call.
    tree->beginResetModel();
    // Looked up afresh, since the folder may have come into being during build, when the earlier
    // pointer is still null.
    if (NodeBase* made = owner->GetSubNode(NodeBase::NT_NodeFoldPlots, false)) {
        // Popping from the end is right because adoptPlot appends with PushBackChildNode. If build
        // failed before it appended anything, the counts are equal and the loop does nothing.
        while (made->GetChildren().size() > plots)
            made->PopBackChildNode();
        // A null folder means there was none before build, so the one found now was made for this
        // plot and is empty by this point.
        if (!folder)
            owner->RemoveChildNode(made);
    }
    tree->endResetModel();
    window.update_currentProject();
}

} // namespace

// ---------------------------------------------------------------- plot-node builders

NodeBase* MdiChildMatrix::createPlotNode(int t, int rowColType, int exteriorInteriorType, bool axisXIsNum,
                                         const QString& axisXGUID, bool axisYIsNum, const QString& axisYGUID,
                                         const QString& symbolColGUID)
{
    // The table's selection is read here, when addPlot runs the build, and not handed over from
    // plotActiveSelection. The plot therefore shows what is selected after the chooser has closed.
    auto* matrix = qobject_cast<NodeMatrix*>(node());
    if (!matrix)
        return nullptr;
    return buildPlot(matrix, selectionOf(m_table, matrix->getRowGUIDs(), matrix->getColGUIDs()), true,
                     settingsFrom(t, rowColType, exteriorInteriorType, axisXIsNum, axisXGUID, axisYIsNum, axisYGUID,
                                  symbolColGUID),
                     false);
}

// Differs from createPlotNode only in the last argument to buildPlot, which selects the 3-D node
// classes.
NodeBase* MdiChildMatrix::createPlotNode3D(int t, int rowColType, int exteriorInteriorType, bool axisXIsNum,
                                           const QString& axisXGUID, bool axisYIsNum, const QString& axisYGUID,
                                           const QString& symbolColGUID)
{
    auto* matrix = qobject_cast<NodeMatrix*>(node());
    if (!matrix)
        return nullptr;
    return buildPlot(matrix, selectionOf(m_table, matrix->getRowGUIDs(), matrix->getColGUIDs()), true,
                     settingsFrom(t, rowColType, exteriorInteriorType, axisXIsNum, axisXGUID, axisYIsNum, axisYGUID,
                                  symbolColGUID),
                     true);
}

// The new plot belongs to the parent matrix, not to the view, and goes into that matrix's "Plots"
// folder. The view supplies only the rows and columns used when nothing is selected, and false
// makes buildPlot store both lists.
NodeBase* MdiChildMatrixSubSet::createPlotNode(int t, int rowColType, int exteriorInteriorType, bool axisXIsNum,
                                               const QString& axisXGUID, bool axisYIsNum, const QString& axisYGUID,
                                               const QString& symbolColGUID)
{
    auto* view = qobject_cast<NodeMatrixSubSet*>(node());
    if (!view)
        return nullptr;
    return buildPlot(view->getParentMatrix(), selectionOf(m_table, view->getRowGUIDs(), view->getColGUIDs()), false,
                     settingsFrom(t, rowColType, exteriorInteriorType, axisXIsNum, axisXGUID, axisYIsNum, axisYGUID,
                                  symbolColGUID),
                     false);
}

// The 3-D counterpart, with the same parent matrix and the same fallback to the view's own rows
// and columns.
NodeBase* MdiChildMatrixSubSet::createPlotNode3D(int t, int rowColType, int exteriorInteriorType, bool axisXIsNum,
                                                 const QString& axisXGUID, bool axisYIsNum, const QString& axisYGUID,
                                                 const QString& symbolColGUID)
{
    auto* view = qobject_cast<NodeMatrixSubSet*>(node());
    if (!view)
        return nullptr;
    return buildPlot(view->getParentMatrix(), selectionOf(m_table, view->getRowGUIDs(), view->getColGUIDs()), false,
                     settingsFrom(t, rowColType, exteriorInteriorType, axisXIsNum, axisXGUID, axisYIsNum, axisYGUID,
                                  symbolColGUID),
                     true);
}

// ---------------------------------------------------------------- commands

void MainWindow::plotActiveSelection(int t)
{
    // With no active sub-window, or one of another kind, the casts below all give null; data then
    // stays null and the command ends without a message.
    QMdiSubWindow* sub = m_mdiArea->activeSubWindow();
    auto* child = sub ? qobject_cast<MdiChild*>(sub->widget()) : nullptr;
    auto* matrixWindow = qobject_cast<MdiChildMatrix*>(child);
    auto* subsetWindow = qobject_cast<MdiChildMatrixSubSet*>(child);
    // The matrix that feeds the chooser and receives the plot. For a sub-set window it is the
    // parent matrix. Once data is set, one of the two window pointers is known to be non-null, and
    // the build at the end relies on that.
    NodeMatrix* data = nullptr;
    if (matrixWindow)
        data = qobject_cast<NodeMatrix*>(matrixWindow->node());
    else if (subsetWindow)
        if (auto* view = qobject_cast<NodeMatrixSubSet*>(subsetWindow->node()))
            data = view->getParentMatrix();
    if (!data)
        return;

    // The selection of a whole table is read in proportion to its cells.
    int kind = 3;
    bool oneLine = false;
    // kind starts at 3, the value that leads to the "Please Select Data" message, so a
    // classification that finds nothing to plot ends there. If the guard fails, the command stops
    // before any dialog opens.
    if (!MemoryGuard::within([&] { oneLine = classifySelection(child, kind); }))
        return;
    if (kind == 3) {
        Prompt::information(this, QStringLiteral(" "), tr("Please Select Data to be Plotted."));
        return;
    }
    // The choosers receive the addresses of these two flags, so their values count only after
    // Prompt::exec has returned.
    bool rowFirst = true;
    bool exterior = true;
    PlotSettings s;
    s.curveType = t;
    bool threeD = false;
    if (t == PlotScatter3D) {
        int rows = 0;
        int cols = 0;
        if (!MemoryGuard::within([&] { countSelectedRowsCols(child, rows, cols); }))
            return;
        PlotTypeDlg3D dlg(&rowFirst, &exterior, data, rows, cols);
        Prompt::exec(dlg);
        // Only an interior plot by rows goes without this GUID. exterior false with rowFirst true
        // gives a null string; exterior false with rowFirst false, or exterior true, takes the
        // dialog's respond Y GUID.
        m_interiorScatterSymbolColGUID = (!exterior && rowFirst) ? QString() : dlg.getRespondYGUID();
        if (!dlg.isAccepted())
            return;
        s.axisXGUID = dlg.getAxisXGUID();
        s.axisXIsNum = dlg.axisXIsNum();
        s.axisYGUID = dlg.getAxisYGUID();
        s.axisYIsNum = dlg.axisYIsNum();
        s.exteriorInteriorType = exterior ? 0 : 1;
        s.symbolColGUID = m_interiorScatterSymbolColGUID;
        // Only the 3-D scatter branch sets this. A surface leaves it false and is built through
        // createPlotNode, with PlotSurface3D as its curve type.
        threeD = true;
    } else if (t == PlotSurface3D) {
        PlotTypeDlg3DSurface dlg(data);
        Prompt::exec(dlg);
        if (!dlg.isAccepted())
            return;
        // The surface chooser is given no row/column flag, so the value is fixed here and
        // rowColType becomes PlotEachRow.
        rowFirst = true;
        s.axisXGUID = dlg.getAxisXGUID();
        s.axisXIsNum = dlg.axisXIsNum();
        s.axisYGUID = dlg.getAxisYGUID();
        s.axisYIsNum = dlg.axisYIsNum();
    } else if (t == PlotScatter) {
        PlotTypeScatterDlg dlg(t, kind, &rowFirst, &exterior, data, oneLine);
        Prompt::exec(dlg);
        m_interiorScatterSymbolColGUID = dlg.getScatterSymbolColGUID();
        if (!dlg.isAccepted())
            return;
        s.axisXGUID = dlg.getAxisXGUID();
        s.axisXIsNum = dlg.axisXIsNum();
        s.exteriorInteriorType = exterior ? 0 : 1;
        s.symbolColGUID = m_interiorScatterSymbolColGUID;
    } else {
        PlotTypeDlg dlg(t, kind, &rowFirst, &exterior, data, oneLine);
        Prompt::exec(dlg);
        if (!dlg.isAccepted())
            return;
        s.axisXGUID = dlg.getAxisXGUID();
        s.axisXIsNum = dlg.axisXIsNum();
        s.symbolColGUID = m_interiorScatterSymbolColGUID;
    }
    // Must come after the dialogs, since they may have changed rowFirst through its address.
    s.rowColType = rowFirst ? PlotEachRow : PlotEachCol;

    // The auto parameter lets one lambda serve both window classes, whose create methods take the
    // same argument list. Capturing by reference works because addPlot calls the build before it
    // returns.
    auto build = [&](auto* window) {
        return threeD ? window->createPlotNode3D(t, s.rowColType, s.exteriorInteriorType, s.axisXIsNum, s.axisXGUID,
                                                 s.axisYIsNum, s.axisYGUID, s.symbolColGUID)
                      : window->createPlotNode(t, s.rowColType, s.exteriorInteriorType, s.axisXIsNum, s.axisXGUID,
                                               s.axisYIsNum, s.axisYGUID, s.symbolColGUID);
    };
    addPlot(*this, data, [&] { return matrixWindow ? build(matrixWindow) : build(subsetWindow); });
}

void MainWindow::addLineWithNoMid(int t)
{
    NodeBase* node = m_projectTreePan->m_treeView->currentNode();
    if (!node)
        return;
    // matrix is what the chooser and the GUID lists are read from; owner is the matrix that
    // receives the plot. They are the same for a matrix node and differ for a view, which is first
    // converted into a temporary matrix.
    NodeMatrix* matrix = nullptr;
    NodeMatrix* owner = nullptr;
    // Owns the converted view, with matrix pointing into it. It has to live until the chooser is
    // closed and is freed before the plot is made.
    std::unique_ptr<NodeMatrix> temporary;
    switch (node->GetNodeType()) {
    case NodeBase::NT_NodeMatrix:
    case NodeBase::NT_NodeMatrixDataRef:
        matrix = owner = qobject_cast<NodeMatrix*>(node);
        break;
    case NodeBase::NT_NodeMatrixRowSet:
    case NodeBase::NT_NodeMatrixColSet:
    case NodeBase::NT_NodeMatrixSubSet:
    // A plot the user made plots again what it shows, as the view it is.
    case NodeBase::NT_NodeMatrixRowSetPlot:
    case NodeBase::NT_NodeMatrixColSetPlot:
    case NodeBase::NT_NodeMatrixSubSetPlot:
    case NodeBase::NT_NodeMatrixRowSetPlot_3D:
    case NodeBase::NT_NodeMatrixColSetPlot_3D:
    case NodeBase::NT_NodeMatrixSubSetPlot_3D:
        if (auto* view = qobject_cast<NodeMatrixSubSet*>(node)) {
            // Plots made by an algorithm or a prediction are not plotted again: the break leaves
            // matrix null, and the test after the switch ends the command. For plain row, column
            // and sub-sets the cast gives null and the conversion goes ahead.
            if (const auto* plot = dynamic_cast<const PlotInterface*>(node);
                plot && (plot->bIsAlgorithmPlot || plot->bIsPredictionPlot))
                break;
            if (!MemoryGuard::within([&] { temporary.reset(view->Convert2Matrix(true)); }))
                return;
            matrix = temporary.get();
            owner = view->getParentMatrix();
        }
        break;
    default:
        break;
    }
    // Surfaces are turned away here for every kind of node, so the branches below need no surface
    // case.
    if (!matrix || !owner || t == PlotSurface3D)
        return;

    // The lists are copies and outlive the temporary matrix. The plot is built on owner with them,
    // so the GUIDs of a converted view have to be ones that owner knows.
    Selection sel;
    sel.rows = matrix->getRowGUIDs();
    sel.cols = matrix->getColGUIDs();
    int kind = 0;
    bool oneLine = false;
    // Sorts the data by shape for the chooser: 1 by 1 gives kind 3, 1 row by 8 columns gives kind
    // 0 with oneLine, 8 rows by 1 column gives kind 1 with oneLine, and 5 by 3 gives kind 0
    // without it.
    if (sel.rows.size() == 1 && sel.cols.size() == 1) {
        kind = 3;
    } else if (sel.rows.size() == 1) {
        oneLine = true;
    } else if (sel.cols.size() == 1) {
        kind = 1;
        oneLine = true;
    }
    if (kind == 3) {
        // A single cell draws nothing.
        Prompt::information(this, QStringLiteral(" "), tr("Please Select Data to be Plotted."));
        return;
    }

    bool rowFirst = true;
    bool exterior = true;
    PlotSettings s;
    s.curveType = t;
    if (t == PlotScatter3D) {
        // The counts come straight from the lists, as all the data is used here and no table
        // selection has to be counted.
        PlotTypeDlg3D dlg(&rowFirst, &exterior, matrix, sel.rows.size(), sel.cols.size());
        Prompt::exec(dlg);
        m_interiorScatterSymbolColGUID = (!exterior && rowFirst) ? QString() : dlg.getRespondYGUID();
        if (!dlg.isAccepted())
            return;
        s.axisXGUID = dlg.getAxisXGUID();
        s.axisXIsNum = dlg.axisXIsNum();
        s.axisYGUID = dlg.getAxisYGUID();
        s.axisYIsNum = dlg.axisYIsNum();
        s.exteriorInteriorType = exterior ? 0 : 1;
    } else if (t == PlotScatter) {
        PlotTypeScatterDlg dlg(t, kind, &rowFirst, &exterior, matrix, oneLine);
        Prompt::exec(dlg);
        m_interiorScatterSymbolColGUID = dlg.getScatterSymbolColGUID();
        if (!dlg.isAccepted())
            return;
        s.axisXGUID = dlg.getAxisXGUID();
        s.axisXIsNum = dlg.axisXIsNum();
        s.exteriorInteriorType = exterior ? 0 : 1;
    } else {
        PlotTypeDlg dlg(t, kind, &rowFirst, &exterior, matrix, oneLine);
        Prompt::exec(dlg);
        if (!dlg.isAccepted())
            return;
        s.axisXGUID = dlg.getAxisXGUID();
        s.axisXIsNum = dlg.axisXIsNum();
    }
    s.rowColType = rowFirst ? PlotEachRow : PlotEachCol;
    s.symbolColGUID = m_interiorScatterSymbolColGUID;

    const auto rowCol = PlotRowColType(s.rowColType);
    // Frees the copy before the plot and its window need memory. matrix dangles from here on if it
    // pointed to the copy, so the code below may use only owner, sel and s.
    temporary.reset();
    // Always a sub-set node with both lists, even for a whole matrix, unlike buildPlot. The casts
    // to NodeBase* are needed because the two branches of the conditional have unrelated pointer
    // types.
    addPlot(*this, owner, [&] {
        return t == PlotScatter3D
            ? static_cast<NodeBase*>(adoptPlot(std::make_unique<NodeMatrixSubSetPlot_3D>(
                                                   QString(), rowCol, PlotCurveType(t), owner, sel.rows, sel.cols),
                                               owner, s, false))
            : static_cast<NodeBase*>(adoptPlot(std::make_unique<NodeMatrixSubSetPlot>(QString(), rowCol,
                                                                                      PlotCurveType(t), owner,
                                                                                      sel.rows, sel.cols),
                                               owner, s, true));
    });
}

// The result tells addPlot whether the node may stay. False makes it take the plot back; true
// keeps it, even when its window was refused for a reason other than memory or a stop by the user.
bool MainWindow::openNewPlot(NodeBase* plot)
{
    // A 3-D plot whose OpenGL driver the address space cannot hold goes
    // again, as a plot the memory cannot hold does; it says why.
    if (qobject_cast<NodeMatrixSubSetPlot_3D*>(plot) != nullptr && MdiChildMatrixPlot_3D::refusedForDriverRoom())
        return false;
    // The window first, under the memory guard; choosing the node in the tree
    // then raises it. A window that cannot open has said why, and choosing the
    // node must not try it again and say it twice.
    bool outOfMemory = false;
    bool stopped = false;
    // A null window has two outcomes: with outOfMemory or stopped set, the plot is given up;
    // otherwise the node stays in the project and is remembered as refused for the selection that
    // follows.
    if (createMdiChild(plot, false, &outOfMemory, &stopped) == nullptr) {
        if (outOfMemory || stopped)
            return false;
        m_windowRefused = plot;
    }
    updata_newProject(plot->GetGUID());
    // The mark covers only the selection just made. Cleared, it no longer holds back a later
    // attempt to open this node.
    m_windowRefused = nullptr;
    return true;
}

// ---------------------------------------------------------------- "Plot" page

void MainWindow::updatePlotPage(QMdiSubWindow* window)
{
    if (!m_plotPage)
        return;
    // Any of these pointers may be null, so the helper below tests each one before using it.
    const QList<Qtitan::RibbonGroup*> addGroups = {m_plot2DGroup, m_plot3DGroup, m_plotCustomGroup};
    auto showAddGroups = [&](bool show) {
        for (Qtitan::RibbonGroup* group : addGroups)
            if (group)
                group->setVisible(show);
    };
    // Hidden first, then shown again only for a matrix or sub-set window, so the groups can't
    // linger when another kind of window becomes active.
    showAddGroups(false);
    QWidget* active = window ? window->widget() : nullptr;
    bool shown = false;
    if (qobject_cast<MdiChildMatrix*>(active) || qobject_cast<MdiChildMatrixSubSet*>(active)) {
        m_plotPage->show();
        // Needed because a plot window may have left the page disabled; see the setEnabled calls
        // for plots further down.
        m_plotPage->setEnabled(true);
        showAddGroups(true);
        shown = true;
    }
    auto* activePlot = qobject_cast<MdiChildMatrixPlot*>(active);
    auto* active3D = qobject_cast<MdiChildMatrixPlot_3D*>(active);
    // Each plot window has its own ribbon groups, so all windows are visited: the groups of the
    // active one are shown and those of the others hidden. Otherwise groups of several plots would
    // stand side by side on the ribbon.
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList()) {
        if (auto* plot = qobject_cast<MdiChildMatrixPlot*>(sub->widget())) {
            const bool isActive = plot == activePlot;
            for (Qtitan::RibbonGroup* group : plot->plotGroups())
                group->setVisible(isActive);
            // Only the panels of inactive plots are hidden. The active plot's panel is left as it
            // is, so one the user had closed does not reappear on activation.
            if (!isActive && plot->plotWidget() && plot->plotWidget()->getProperty())
                plot->plotWidget()->getProperty()->hide();
        } else if (auto* window3D = qobject_cast<MdiChildMatrixPlot_3D*>(sub->widget())) {
            const bool isActive = window3D == active3D;
            for (Qtitan::RibbonGroup* group : window3D->ribbonGroups())
                group->setVisible(isActive);
            if (!isActive && window3D->scatterView())
                window3D->scatterView()->propertyPanel()->hide();
        }
    }
    if (activePlot || active3D) {
        m_plotPage->show();
        showAddGroups(false);
        // isHidden() tells whether the widget itself was hidden, while isVisible() would also be
        // false when merely a parent is not shown yet. The page is thus enabled unless the plot
        // has been put away.
        if (activePlot && activePlot->plotWidget())
            m_plotPage->setEnabled(!activePlot->plotWidget()->isHidden());
        // The test is the other way round for 3-D: it asks for the table, so the page is enabled
        // while the table view is hidden and disabled while it is open.
        if (active3D && active3D->tableView())
            m_plotPage->setEnabled(active3D->tableView()->isHidden());
        shown = true;
        ribbonBar()->setCurrentPage(1);
    }
    // Reached with shown false when no window is active or the active one is neither a table nor a
    // plot; the page then has nothing to act on.
    if (!shown)
        m_plotPage->hide();
}
