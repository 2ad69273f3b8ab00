// Takes a picture of a line plot window with two marked samples and objects
// drawn through the "Comments" group (arrow, rectangle, ellipse, text), the
// "Properties" panel laid over it with the arrow's editor open.
// Entry "plot-objects" of scripts/screenshot.sh.
#include "Shot.h"
#include "dialogs/PlotTypeDlgs.h"
#include "plots/PlotPicker.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/ColorButton.h"
#include "plots/property/ObjectEditors.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "shell/MainWindow.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "widgets/Prompt.h"
#include "windows/MdiChildMatrix.h"
#include "windows/MdiChildMatrixPlot.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "project/NodeProject.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

#include <cmath>
#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// Builds a small matrix, plots it, then works the plot through its actions and through mouse
// events sent straight to the picker's overlay, with no real pointer involved. send makes one
// event, and drag and click string such events into gestures on one widget. main depends on its
// order: the window is maximised before pixel positions are computed, and the objects exist before
// the panel is opened on one of them. A miss counted in failures lets the run go on to the
// picture, while a missing plot window ends it at once.
void send(QWidget* surface, QEvent::Type type, QPoint at)
{
    // The left button counts as held during a press and a move but no longer at the release. A
    // move names no button as its cause, so without the held state it would look like plain
    // hovering.
    const bool down = type == QEvent::MouseButtonPress || type == QEvent::MouseMove;
    QMouseEvent event(type, at, surface->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &event);
}

void drag(QWidget* surface, QPoint from, QPoint to)
{
    send(surface, QEvent::MouseButtonPress, from);
    // The stop halfway gives the surface a move with the button down before the one that reaches
    // the end point.
    send(surface, QEvent::MouseMove, (from + to) / 2);
    send(surface, QEvent::MouseMove, to);
    send(surface, QEvent::MouseButtonRelease, to);
}

void click(QWidget* surface, QPoint at)
{
    send(surface, QEvent::MouseButtonPress, at);
    send(surface, QEvent::MouseButtonRelease, at);
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(860);
    return Shot::whenLoaded([&] {
        int failures = 0;
        // Each row is shifted by 0.3 in phase and raised by 0.05, so the twelve curves stay
        // distinguishable.
        arma::mat spectra(12, 60);
        for (arma::uword i = 0; i < spectra.n_rows; ++i)
            for (arma::uword j = 0; j < spectra.n_cols; ++j)
                spectra(i, j) = std::sin(0.12 * double(j) + 0.3 * double(i)) + 0.05 * double(i);
        auto* matrix = new NodeMatrix(QStringLiteral("Spectra"), spectra, true, true);
        window->getProject()->PushBackChildNode(matrix);
        window->update_currentProject();
        window->createMdiChild(matrix, false);
        auto* table = qobject_cast<MdiChildMatrix*>(window->findMdiChild(matrix)->widget());
        window->mdiArea()->setActiveSubWindow(window->findMdiChild(matrix));
        Shot::settle(300);
        QItemSelectionModel* selection = table->freezeTable()->centreTable()->selectionModel();
        // Both corners belong to the selection, so (0, 0) to (11, 59) covers all 12 rows and 60
        // columns.
        selection->select(QItemSelection(selection->model()->index(0, 0), selection->model()->index(11, 59)),
                          QItemSelectionModel::Select);
        // Must be in place before "Line" is triggered, because the plot type dialog is answered
        // from here. Other dialogs get 0 with nothing clicked.
        Prompt::setResponder([&](QDialog& dialog) {
            if (auto* dlg = qobject_cast<PlotTypeDlg*>(&dialog)) {
                dlg->priorityBox()->setCurrentIndex(0);
                dlg->okButton()->click();
            }
            return 0;
        });
        if (QAction* line = Shot::actionNamed(*window, QStringLiteral("Line")))
            line->trigger();
        else
            ++failures;
        Prompt::setResponder({});
        Shot::settle(500);

        auto* plotWindow = qobject_cast<MdiChildMatrixPlot*>(window->mdiArea()->activeSubWindow()->widget());
        if (!plotWindow) {
            std::printf("no plot window\n");
            return false;
        }
        // The clicks and drags below use positions taken from the plot's current size, so
        // maximising and settling have to come first.
        window->mdiArea()->activeSubWindow()->showMaximized();
        Shot::showPlotPage(*window);
        Shot::settle(300);

        // Two samples marked with the mouse: "Mark one by one", then a click on each curve.
        auto* node = qobject_cast<NodeMatrixSubSetPlot*>(plotWindow->node());
        QwtPlotEx* plot = plotWindow->plotWidget();
        Property* panel = plot->getProperty();
        QWidget* surface = plot->getPicker()->overlay();
        plotWindow->markOneByOneAction()->trigger();
        for (int row : {2, 7}) {
            // The curve is looked up by the row's GUID and the click aimed at its point 20. For
            // row 2 the matrix holds sin(2.4 + 0.6) + 0.1, about 0.24, there; mapToCanvas turns
            // the plot coordinates into a pixel.
            const QPointF p = panel->m_lineCurves.value(node->getRowGUIDs().at(row))->sample(20);
            click(surface, plotWindow->mapToCanvas(p.x(), p.y()).toPoint());
        }
        if (panel->markedGUIDs().size() != 2)
            ++failures;

        // Objects drawn through the "Comments" group's tools.
        const QRect area = surface->rect();
        // Turns fractions of the surface into pixels, so the drawings keep their place at any
        // window size: on a surface 1000 wide, 0.30 gives 300 from the left edge. int cuts off the
        // fraction.
        auto at = [&](double fx, double fy) {
            return QPoint(area.left() + int(fx * area.width()), area.top() + int(fy * area.height()));
        };
        // Start and end of each drag as fractions for at; the arrow runs from upper right to lower
        // left. The tool strings are lookup keys, so "Elipse" has to stay as the action is named.
        const struct
        {
            const char* tool;
            double x0, y0, x1, y1;
        } drawings[] = {{"Arrow", 0.30, 0.10, 0.17, 0.26},
                        {"Rectangle", 0.30, 0.62, 0.44, 0.80},
                        {"Elipse", 0.06, 0.62, 0.22, 0.90}};
        for (const auto& d : drawings) {
            QAction* tool = Shot::actionNamed(*window, QString::fromLatin1(d.tool));
            if (!tool) {
                std::printf("no %s tool\n", d.tool);
                ++failures;
                continue;
            }
            // The tool is triggered anew before each drag, since the drag itself says nothing
            // about which shape is meant.
            tool->trigger();
            drag(surface, at(d.x0, d.y0), at(d.x1, d.y1));
        }
        if (QAction* text = Shot::actionNamed(*window, QStringLiteral("Text"))) {
            text->trigger();
            click(surface, at(0.31, 0.05));
            if (QTextEdit* edit = plot->getPicker()->textEditor())
                edit->setPlainText(QStringLiteral("shifted band"));
            // This second click falls away from the text and comes after the editor is filled; the
            // objects are counted only after it.
            click(surface, at(0.45, 0.40));
        } else {
            ++failures;
        }
        // Three dragged shapes and one text make four. A missing tool therefore adds to failures
        // twice, which does no harm as only zero counts as success.
        if (plot->getPicker()->objects().size() != 4) {
            std::printf("%d objects drawn\n", int(plot->getPicker()->objects().size()));
            ++failures;
        }

        // "Property" in the plot's context menu opens the panel; the arrow's row opens its editor.
        for (QAction* action : plot->getContextMenu()->actions())
            if (action->text() == QStringLiteral("Property"))
                action->trigger();
        // The position is in screen coordinates: with a window whose right edge is at 1399 and a
        // panel 300 wide, the panel's left edge goes to 1079.
        panel->move(window->geometry().right() - panel->width() - 20, window->geometry().top() + 200);
        panel->showSelectedWidget(QStringLiteral("arrow1"));
        panel->m_treeView->expandAll();
        // The twelve sample rows folded, so the objects' rows show.
        QAbstractItemModel* rows = panel->m_treeView->model();
        for (int i = 0; i < rows->rowCount(); ++i)
            if (rows->index(i, 0).data().toString() == QStringLiteral("Line"))
                panel->m_treeView->collapse(rows->index(i, 0));
        // The cast gives null when the panel shows no editor or one of another kind, so colour and
        // width are set on a line object's editor only.
        auto* editor = qobject_cast<LineObjectPropertyWidget*>(panel->editor());
        if (editor) {
            editor->m_colorButton->setColor(Qt::red);
            editor->m_widthSpin->setValue(4);
        } else {
            std::printf("no arrow editor\n");
            ++failures;
        }
        Shot::settle(700);
        // The grab holds just the main window and its child widgets. The panel is grabbed
        // separately and painted at its screen position converted to window coordinates.
        QImage picture = window->grab().toImage();
        {
            // The enclosing block ends the painter before the picture is saved.
            QPainter painter(&picture);
            painter.drawPixmap(window->mapFromGlobal(panel->mapToGlobal(QPoint(0, 0))), panel->grab());
        }
        failures += Shot::save(picture, paths.out(QStringLiteral("plot-objects.png"))) ? 0 : 1;
        return failures == 0;
    });
}
