// Takes pictures of the editors that act on a whole kind of series: a line
// plot of made-up spectra fanned out by the "Line" editor of its "Properties"
// panel (two samples marked, the marks following the lines), and a
// multi-curve window whose selected curve was switched to scatter in its
// plot-style panel. Entry "group-editors" of scripts/screenshot.sh.
#include "Shot.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/GroupEditors.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "shell/MainWindow.h"
#include "windows/MdiChildMatrixPlot.h"
#include "windows/SuperMdiMatrixSubSetPlot.h"
#include "windows/SuperMdiPlotItems.h"
#include "windows/SuperPropertyWidgets.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/SuperNodeMatrixSubSetPlot.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QSlider>

#include <qwt_plot_curve.h>

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// Band spectra over wavenumbers 4000 .. 10000.
NodeMatrix* spectra(const QString& name, int rows, int cols, double shift)
{
    // Needs at least two columns, as the step divides by `cols - 1`. With 24 columns the step is
    // 6000 / 23, about 260.9, and the last column lands exactly on 10000.
    NodeMatrix* matrix = Shot::bandSpectra(name, rows, cols, shift);
    // Comes before the loop that writes row 0 of X; `fannedLines` later takes the first X row's
    // GUID, which needs such a row to exist.
    matrix->fixRowTableAppendX();
    for (int j = 0; j < cols; ++j)
        matrix->setX(0, j, 4000.0 + 6000.0 * j / (cols - 1));
    return matrix;
}

// The window with the floating panel drawn where it stands.
QImage withPanel(MainWindow& window, QWidget& panel)
{
    // `grab` renders the window and its child widgets only, so a panel floating as a window of its
    // own has to be painted on top.
    QImage picture = window.grab().toImage();
    QPainter painter(&picture);
    // Turns the panel's corner into window coordinates by way of the screen: a panel at 700, 500
    // over a window at 100, 50 is drawn at 600, 450.
    painter.drawPixmap(window.mapFromGlobal(panel.mapToGlobal(QPoint(0, 0))), panel.grab());
    return picture;
}

// "Property" of the plot's context menu, then the panel made smaller in the bottom right corner.
Property* openPanel(MainWindow& window, QwtPlotEx* plot)
{
    // Goes through the menu action as a user would, then asks the plot for the panel. Returns null
    // when no visible panel results, which both callers must check.
    for (QAction* action : plot->getContextMenu()->actions())
        if (action->text() == QStringLiteral("Property"))
            action->trigger();
    Property* panel = plot->getProperty();
    if (!panel || !panel->isVisible())
        return nullptr;
    panel->resize(600, 320);
    // Placed after the resize, because the position is worked out from the panel's new width and
    // height.
    panel->move(window.geometry().right() - panel->width() - 30, window.geometry().bottom() - panel->height() - 60);
    return panel;
}

bool fannedLines(MainWindow& window, const Shot::Paths& paths)
{
    NodeMatrix* matrix = spectra(QStringLiteral("Spectra"), 8, 24, 0.0);
    window.getProject()->PushBackChildNode(matrix);
    // Draws every row of the matrix as a line, with all rows and columns passed by GUID.
    auto* node = new NodeMatrixSubSetPlot(QStringLiteral("Spectra lines"), PlotEachRow, PlotLine, matrix,
                                          matrix->getRowGUIDs(), matrix->getColGUIDs(), new NodeFoldPlots(matrix));
    // The X axis is set before the window is created from the node, so the plot starts out over
    // wavenumbers.
    node->setAxisXGUID(matrix->getXrowGUIDs().first());
    node->setAxisXIsNum(true);
    window.update_currentProject();
    auto* plotWindow = qobject_cast<MdiChildMatrixPlot*>(window.createMdiChild(node, false));
    if (!plotWindow) {
        std::printf("no plot window\n");
        return false;
    }
    Shot::maximizeNewest(window);
    // Gives the maximized window time to lay itself out before the panel is opened.
    Shot::settle(400);
    Property* panel = openPanel(window, plotWindow->plotWidget());
    if (!panel) {
        std::printf("no property panel\n");
        return false;
    }
    // Two samples marked; the fan carries their marks along.
    panel->markByGUIDs({node->getRowGUIDs().at(2), node->getRowGUIDs().at(5)}, true);
    // Selecting the line row comes first, as the panel's current editor is then expected to be the
    // line editor; the cast gives null for any other kind.
    panel->m_treeView->setCurrentIndex(panel->m_treeView->m_lineRow->index());
    auto* editor = qobject_cast<LineRootPropertyWidget*>(panel->editor());
    if (!editor) {
        std::printf("no line editor\n");
        return false;
    }
    editor->m_xSlider->setValue(6);
    editor->m_ySlider->setValue(40);
    Shot::settle(700);
    return Shot::save(withPanel(window, *panel), paths.out(QStringLiteral("group-editors-lines.png")));
}

bool plotStylePanel(MainWindow& window, const Shot::Paths& paths)
{
    auto* node = new SuperNodeMatrixSubSetPlotExternal(QStringLiteral("Custom Plot"));
    const char* names[] = {"Batch A", "Batch B", "Batch C"};
    for (int k = 0; k < 3; ++k) {
        // These made-up keys tie a curve's name, direction and matrix together; `{curve-1}` is
        // used again below to fetch "Batch B".
        const QString guid = QStringLiteral("{curve-%1}").arg(k);
        node->setName(guid, QString::fromLatin1(names[k]));
        node->setIsPlotEachRow(guid, true);
        // The shift grows with the curve, 0, 1.1 and 2.2, so that the three batches differ.
        node->setNodeMatrix(guid, spectra(QString::fromLatin1(names[k]), 4, 40, 1.1 * k));
    }
    window.getProject()->GetSubNode(NodeBase::NT_NodeFoldCustomPlot, true)->PushBackChildNode(node);
    window.update_currentProject();
    auto* child = qobject_cast<SuperMdiMatrixSubSetPlotExternal*>(window.createMdiChild(node, false));
    if (!child) {
        std::printf("no custom plot window\n");
        return false;
    }
    Shot::maximizeNewest(window);
    Shot::showPlotPage(window);
    Shot::settle(400);
    Property* panel = openPanel(window, child->plotWidget());
    SuperExternalMdiPlotItem* item = child->item(QStringLiteral("{curve-1}"));
    // The order of the tests matters: `item` must be known to be non-null before its tree item is
    // asked for.
    if (!panel || !item || !item->getTreeItem()) {
        std::printf("no property panel or curve\n");
        return false;
    }
    // The curve's row is selected before its property widget is fetched and changed.
    panel->m_treeView->setCurrentIndex(item->getTreeItem()->index());
    SuperPropertyWidgetExternal* style = item->getPropertyWidget();
    if (!style) {
        std::printf("no plot-style panel\n");
        return false;
    }
    // Changing the combo's index emits its change signal just as a choice by hand would; the pause
    // after it lets the plot redraw.
    style->plotStyleCombo()->setCurrentIndex(1);
    Shot::settle(700);
    return Shot::save(withPanel(window, *panel), paths.out(QStringLiteral("group-editors-plot-style.png")));
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(900);
    return Shot::whenLoaded([&] {
        // Both results are stored before they are combined, so the second picture is attempted
        // even when the first fails. The first plot's window and matrix stay in the project
        // meanwhile.
        const bool lines = fannedLines(*window, paths);
        const bool styles = plotStylePanel(*window, paths);
        return lines && styles;
    });
}
