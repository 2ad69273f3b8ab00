/*
 * Shows one plot node as a widget, either a Qwt plot with picker, zoomer, property panel and
 * context menu, or a 3-D scatter or surface view. The tools are built first and the node's data is
 * drawn last; a failure on the way tears the whole widget down. Settings such as the legend's
 * visibility live in records the node keeps by GUID, which the menu and the drawing code share.
 * Deleted rows or columns reach the widget as node signals and end in a redraw, which falls back
 * to a note and a retry timer when memory is short.
 */
#include "QwtPlotEx.h"

#include "plots/LayeredPlot.h"
#include "plots/PlotLegend.h"
#include "plots/PlotPdf.h"
#include "plots/PlotPicker.h"
#include "plots/PlotRecords.h"
#include "plots/QwtPlotZoomerEx.h"
#include "plots/Spectrogram.h"
#include "plots/SymbolCurve.h"
#include "plots/plot3d/Plot3DView.h"
#include "plots/plot3d/Scatter3DPropertyWidget.h"
#include "plots/plot3d/Surface3DPropertyWidget.h"
#include "plots/property/PlotWideEditors.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "widgets/MemoryGuard.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/results/ModelLoadingPlots.h"
#include "prefs/nodePreferenceValue.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTextEdit>
#include <QTimer>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_legenditem.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_multi_barchart.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixColSet;
using VLT::Interfaces::NodeMatrixRowSet;
using VLT::Interfaces::NodeMatrixSubSetPlot;
using VLT::Interfaces::nodePreferenceValue;
using VLT::Interfaces::plotAxisNumberFromOne;

QwtPlotEx::QwtPlotEx(NodeMatrixSubSetPlot* node, QWidget* parent) : QWidget(parent), m_node(node)
{
    // The curves of a whole data set are made here. A plot the memory cannot
    // hold goes whole, in the room the failure gave back, and writes nothing
    // into its node, which keeps no pointer into it; so does one whose
    // drawing the user stopped.
    m_building = true;
    // The destructor does not run for an object whose constructor throws, so each handler has to
    // tear down by itself before it passes the exception on to the caller.
    try {
        build(node, parent);
    } catch (const std::bad_alloc&) {
        MemoryGuard::failed();
        abandon();
        throw;
    } catch (...) {
        abandon();
        throw;
    }
    m_building = false;
}

// The panel is told first, while it and the plot still exist, because release() destroys both.
void QwtPlotEx::abandon()
{
    if (m_property)
        m_property->abandon();
    release();
}

void QwtPlotEx::build(NodeMatrixSubSetPlot* node, QWidget* parent)
{
    const MemoryGuard::Build pieces;
    pieces.check();
    m_curves.clear();
    // The kind decides the whole shape of the widget. The 3-D branches make no Qwt plot, picker or
    // panel, so the other methods test those pointers before use and take a null m_qwtPlot or
    // m_property as the sign of a 3-D view.
    const int kind = node ? node->plotCurveType() : VLT::Interfaces::PlotNone;
    if (kind == VLT::Interfaces::PlotScatter3D) {
        m_colorLegendHidden = false;
        create3DContextMenu();
        create3DScatterView();
    } else if (kind == VLT::Interfaces::PlotSurface3D) {
        m_colorLegendHidden = false;
        create3DContextMenu();
        create3DSurfaceView();
    } else {
        // The order of the steps below matters: the picker needs the plot's canvas, the panel is
        // given the picker, the menu connects to the picker, and the connections need the finished
        // panel.
        m_qwtPlot = new LayeredPlot(this);
        m_qwtPlot->setObjectName(QStringLiteral("m_qwtPlot"));
        applyCanvasProperty();
        m_picker = new PlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand,
                                  QwtPicker::AlwaysOn, m_qwtPlot->canvas(), m_qwtPlot);
        // These settings replace the cross rubber band and the permanent tracker passed to the
        // constructor just above.
        m_picker->setRubberBand(QwtPicker::RectRubberBand);
        m_picker->setRubberBandPen(QPen(Qt::black));
        m_picker->setTrackerMode(QwtPicker::AlwaysOff);
        setSingleWidgetLayout(m_qwtPlot);
        m_property = std::make_unique<Property>(node, m_picker, m_qwtPlot, m_canvas, m_grid, nullptr, nullptr);
        createContextMenu();
        makeConnections();
        applyTitleProperty();
        applyAxisXProperty();
        applyAxisYProperty();
        applyLegendProperty();
        setupZoomAndPan();
        // The plot starts in its zoom state, with the zoomer on and the picker off. zoomStateOff()
        // swaps the two.
        m_zoomer->setEnabled(true);
        m_picker->setEnabled(false);
        // The note is a child of the canvas, so it lies over the drawing and is deleted with the
        // plot. It stays hidden until a redraw fails.
        m_outOfDateNote = new QLabel(tr("Not drawn again after the last change of its data: the memory is short. "
                                        "The plot is drawn again once the memory allows."),
                                     m_qwtPlot->canvas());
        m_outOfDateNote->setObjectName(QStringLiteral("outOfDateNote"));
        m_outOfDateNote->setWordWrap(true);
        m_outOfDateNote->setMaximumWidth(360);
        m_outOfDateNote->setMargin(6);
        m_outOfDateNote->setFrameShape(QFrame::Box);
        m_outOfDateNote->setAutoFillBackground(true);
        m_outOfDateNote->move(8, 8);
        m_outOfDateNote->hide();
        m_redrawTimer = new QTimer(this);
        // The timer is only prepared here; showOutOfDate() starts it, and it then tries once a
        // second until a redraw succeeds.
        m_redrawTimer->setInterval(1000);
        connect(m_redrawTimer, &QTimer::timeout, this, &QwtPlotEx::redrawWhenRoom);
    }
    showMaximized();
    if (parent)
        resize(parent->size());
    pieces.check();
    drawNodeData();
    pieces.check();
    // Algorithm windows set up the labels once they have drawn their curves.
    if (m_property && m_node && !m_node->bIsAlgorithmPlot)
        m_property->setupScatterLabelWidget();
    if (m_property)
        antialiasFromRecord();
    pieces.check();
}

QwtPlotEx::~QwtPlotEx()
{
    release();
}

// Serves both the destructor and a failed construction, so it has to cope with a half-built
// widget: deleting or resetting a null pointer does nothing, and the plot is tested before it is
// used. The legend pointers are cleared first because that step compares them with the living
// plot. The list of curves is merely emptied, not deleted from here.
void QwtPlotEx::release()
{
    clearLegendPointers();
    m_property.reset();
    delete m_barChart;
    m_barChart = nullptr;
    m_contextMenu.reset();
    m_contextMenu3D.reset();
    delete m_spectrogram;
    m_spectrogram = nullptr;
    m_surface3DWidget.reset();
    m_scatter3DWidget.reset();
    // The legend first: the plot would take each curve out of it in turn.
    if (m_qwtPlot)
        m_qwtPlot->insertLegend(nullptr);
    delete m_qwtPlot;
    m_qwtPlot = nullptr;
    m_curves.clear();
}

// The node keeps the legend it got; once the plot is gone those pointers would dangle.
void QwtPlotEx::clearLegendPointers()
{
    // Only pointers that lead into this widget's plot are cleared, so a legend that belongs to
    // another plot stays in the record. A null node gives a null record, and nothing happens.
    if (auto* legend = plotRecord<LegendProperty>(m_node, m_node ? m_node->m_legendGUID : QString())) {
        if (m_qwtPlot && legend->m_legendItem && legend->m_legendItem->plot() == m_qwtPlot)
            legend->m_legendItem = nullptr;
        if (m_qwtPlot && legend->m_legend && m_qwtPlot->legend() == legend->m_legend)
            legend->m_legend = nullptr;
    }
}

void QwtPlotEx::setSingleWidgetLayout(QWidget* child)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

void QwtPlotEx::createContextMenu()
{
    // The menu has no parent widget, so the unique pointer is its sole owner and release() decides
    // when it goes.
    m_contextMenu = std::make_unique<QMenu>();
    auto add = [this](const QString& text, const char* icon, bool checkable) {
        QAction* action = icon ? m_contextMenu->addAction(QIcon(QStringLiteral(":/res/") + QLatin1String(icon)), text)
                               : m_contextMenu->addAction(text);
        action->setCheckable(checkable);
        return action;
    };
    m_switchToDataAction = add(tr("Switch to Data"), "PlotMatrixView.png", false);
    connect(m_switchToDataAction, &QAction::triggered, this, &QwtPlotEx::emitShowDataSignal);
    m_selectAction = add(tr("Select"), nullptr, true);
    // Qt runs slots in the order they were connected: the picker first switches to its tool, then
    // zoomStateOff() turns the zoomer off and lets the picker receive the mouse. The draw actions
    // below are wired in the same order.
    connect(m_selectAction, &QAction::triggered, m_picker, &PlotPicker::selectSh);
    connect(m_selectAction, &QAction::triggered, this, &QwtPlotEx::zoomStateOff);
    m_legendAction = add(tr("Legend"), nullptr, true);
    // The check starts from the stored visibility, so the action agrees with the record before the
    // first click.
    if (auto* legend = plotRecord<LegendProperty>(m_node, m_node->m_legendGUID))
        m_legendAction->setChecked(legend->m_bLegendIsVisible);
    connect(m_legendAction, &QAction::triggered, this, &QwtPlotEx::showHideLegend);
    m_zoomRangeAction = add(tr("Zoom Range"), nullptr, true);
    connect(m_zoomRangeAction, &QAction::triggered, this, &QwtPlotEx::zoomRange);
    m_createSubsetAction = add(tr("Create Subset using Selected Points"), nullptr, false);
    connect(m_createSubsetAction, &QAction::triggered, this, &QwtPlotEx::createRangeAction);
    m_contextMenu->addSeparator();
    QAction* save = add(tr("Save as a File"), "PlotExport.png", false);
    connect(save, &QAction::triggered, this, &QwtPlotEx::exportPdf);

    QMenu* draw = m_contextMenu->addMenu(tr("Draw"));
    auto addDraw = [&](const QString& text, const char* icon, void (PlotPicker::*slot)()) {
        QAction* action = draw->addAction(QIcon(QStringLiteral(":/res/") + QLatin1String(icon)), text);
        action->setCheckable(true);
        connect(action, &QAction::triggered, m_picker, slot);
        connect(action, &QAction::triggered, this, &QwtPlotEx::zoomStateOff);
        return action;
    };
    m_lineAction = addDraw(tr("Line"), "plot_Objects_Line.png", &PlotPicker::drawLine);
    m_arrowAction = addDraw(tr("Arrow"), "plot_Objects_Arrow.png", &PlotPicker::drawArrow);
    m_rectAction = addDraw(tr("Rectangle"), "plot_Objects_Rect.png", &PlotPicker::drawRect);
    m_ovalAction = addDraw(tr("Elipse"), "plot_Objects_Oval.png", &PlotPicker::drawOval);
    m_textAction = addDraw(tr("Text"), "plot_Objects_Text.png", &PlotPicker::drawText);
    QAction* property = add(tr("Property"), "PlotProperty.png", false);
    connect(property, &QAction::triggered, this, &QwtPlotEx::propertyDialog);

    // All these arguments have the same type, so the compiler cannot notice a swapped pair; they
    // must follow the parameter order of setMenuActions(). The picker uses them to keep the checks
    // in step with its current tool.
    m_picker->setMenuActions(m_legendAction, m_selectAction, m_zoomRangeAction, m_textAction, m_ovalAction,
                             m_lineAction, m_arrowAction, m_rectAction);
}

void QwtPlotEx::makeConnections()
{
    // The panel must exist by now. The add signals tell it of curves drawn from this widget, the
    // picker's signal leaves the zoom state, and the node's deletion signals lead to a redraw.
    Property* panel = m_property.get();
    connect(this, &QwtPlotEx::addLineSignal, panel, &Property::addLineSlot);
    connect(this, &QwtPlotEx::addDotSignal, panel, &Property::addDotSlot);
    connect(this, &QwtPlotEx::addStickSignal, panel, &Property::addStickSlot);
    connect(this, &QwtPlotEx::addAreaSignal, panel, &Property::addAreaSlot);
    connect(this, &QwtPlotEx::addBarSignal, panel, &Property::addBarSlot);
    connect(this, &QwtPlotEx::addSpectrogramSignal, panel, &Property::addSpectrogramSlot);
    connect(m_picker, &PlotPicker::zoomOffSignal, this, &QwtPlotEx::zoomStateOff);
    connect(this, &QwtPlotEx::letPropertyTreeEmitSignal, panel->m_treeView, &PropertyTreeView::selectedIndex);
    connect(m_node, &NodeMatrixSubSetPlot::signal_deletedGUIDs, this, &QwtPlotEx::slot_deletedGUIDs);
    connect(m_node, &NodeMatrixSubSetPlot::singal_deletedFixColGUIDs, this, &QwtPlotEx::slot_deletedFixColGUIDs);
    connect(m_node, &NodeMatrixSubSetPlot::singal_deletedFixRowGUIDs, this, &QwtPlotEx::slot_deletedFixRowGUIDs);
}

void QwtPlotEx::setupZoomAndPan()
{
    // An axis may lack a scale widget or scale draw, hence the tests. Without margin and backbone
    // the scales sit directly against the canvas.
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        if (QwtScaleWidget* scale = m_qwtPlot->axisWidget(axis))
            scale->setMargin(0);
        if (QwtScaleDraw* draw = m_qwtPlot->axisScaleDraw(axis))
            draw->enableComponent(QwtAbstractScaleDraw::Backbone, false);
    }
    m_zoomer = new QwtPlotZoomerEx(m_qwtPlot->canvas(), true);
    // The current scales become the zoom base here, before any data is drawn; plotThis() sets it
    // again once a curve has given the axes their range.
    m_zoomer->setZoomBase(true);
    m_zoomer->setEnabled(false);
    m_qwtPlot->setAxisMaxMajor(QwtPlot::xBottom, 20);
    m_qwtPlot->setAxisMaxMajor(QwtPlot::yLeft, 20);
    auto* panner = new QwtPlotPanner(m_qwtPlot->canvas());
    // Panning needs Ctrl with the left button, which leaves the plain left button to the zoomer
    // and the picker.
    panner->setMouseButton(Qt::LeftButton, Qt::ControlModifier);
    auto* magnifier = new QwtPlotMagnifier(m_qwtPlot->canvas());
    // No button is left to the magnifier, so dragging does not rescale the plot, while the wheel
    // still does.
    magnifier->setMouseButton(Qt::NoButton);
}

// Passes the stored antialiasing choice on to the panel. Callers must have checked m_property,
// since it is used here without a test; without a canvas record nothing changes.
void QwtPlotEx::antialiasFromRecord()
{
    auto* canvas = plotRecord<CanvasProperty>(m_node, m_node ? m_node->m_canvasGUID : QString());
    if (canvas)
        m_property->renderAntialiasedSlot(canvas->m_bIsAntialiase ? 2 : 0);
}

// ---------------------------------------------------------------- events

void QwtPlotEx::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_contextMenu) {
        // The subset action is enabled only while something is marked. Algorithm plots keep their
        // marks in the node as GUIDs, other plots keep them in the panel as curves.
        bool marked = false;
        if (m_node && m_node->bIsAlgorithmPlot) {
            marked = !m_node->m_markedDataGUIDs.isEmpty();
            // A biplot keeps its marked samples apart from its marked variables.
            if (const auto* biplot = qobject_cast<const VLT::Interfaces::NodeModelBiplotBase*>(m_node.data()))
                marked = marked || !biplot->m_markedScoreGUIDs.isEmpty();
        } else if (m_property)
            marked = !m_property->m_markOneByOneCurves.isEmpty();
        m_createSubsetAction->setEnabled(marked);
        m_contextMenu->exec(event->globalPos());
    } else if (m_contextMenu3D) {
        m_contextMenu3D->exec(event->globalPos());
    }
}

void QwtPlotEx::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+E does not export. The event also goes on
    // to the base class after a shortcut has been handled.
    if (event->modifiers() == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_E: exportPdf(); break;
        case Qt::Key_L: showHideLegend(); break;
        case Qt::Key_P: propertyDialog(); break;
        default: break;
        }
    }
    QWidget::keyPressEvent(event);
}

void QwtPlotEx::mousePressEvent(QMouseEvent* event)
{
    // Deleting a Qwt item detaches it from its plot. The pointer is cleared at once because the
    // panel shares it and a second press would otherwise delete it again.
    if (m_property && m_property->m_objectHandlesCurve) {
        delete m_property->m_objectHandlesCurve;
        m_property->m_objectHandlesCurve = nullptr;
    }
    QWidget::mousePressEvent(event);
}

void QwtPlotEx::hideEvent(QHideEvent* event)
{
    if (m_property)
        m_property->hide();
    QWidget::hideEvent(event);
}

// ---------------------------------------------------------------- slots

void QwtPlotEx::createRangeAction()
{
    if (!m_node)
        return;
    // An algorithm plot makes no set here; it hands its node to whoever listens to the signal.
    if (m_node->bIsAlgorithmPlot) {
        emit createRangeActionSignal(m_node);
        return;
    }
    NodeMatrix* parent = m_node->getParentMatrix();
    if (!m_property || !parent)
        return;
    const QStringList keys = m_property->m_markOneByOneCurves.keys();
    if (keys.isEmpty())
        return;
    // The first marked GUID decides whether the set is one of columns or of rows. Keys of the
    // other side would be dropped by the loop below, as they are not found in the chosen list.
    const bool columns = parent->getColGUIDs().contains(keys.first());
    QStringList chosen;
    // Walking the matrix's own list rather than the marks puts the chosen GUIDs in matrix order:
    // marks on the seventh and the second row give the second, then the seventh.
    for (const QString& guid : columns ? parent->getColGUIDs() : parent->getRowGUIDs())
        if (keys.contains(guid))
            chosen << guid;
    NodeBase* folder = parent->GetSubNode(columns ? NodeBase::NT_NodeFoldColSets : NodeBase::NT_NodeFoldRowSets, true);
    if (!folder)
        return;
    const QString name = folder->AssignNewChildName(columns ? QStringLiteral("CSets") : QStringLiteral("RSets"));
    NodeBase* set = columns ? static_cast<NodeBase*>(new NodeMatrixColSet(name, parent, chosen, nullptr))
                            : static_cast<NodeBase*>(new NodeMatrixRowSet(name, parent, chosen, nullptr));
    // The set joins the folder before the signal goes out, so a listener can already find it in
    // the tree by its GUID.
    folder->PushBackChildNode(set);
    emit updata_project(set->GetGUID());
}

void QwtPlotEx::exportPdf()
{
    const QString folder = nodePreferenceValue::Instance()->getBasicSet().getSavePath();
    const QSettings settings(QCoreApplication::applicationDirPath() + QStringLiteral("/setting.ini"),
                             QSettings::IniFormat);
    // Page size and resolution come from setting.ini beside the program. Where a key is missing,
    // the page is 300 wide and 200 high at 72 dpi.
    const double height = settings.value(QStringLiteral("exportPlot/height"), 200u).toUInt();
    const double width = settings.value(QStringLiteral("exportPlot/width"), 300u).toUInt();
    const int dpi = static_cast<int>(settings.value(QStringLiteral("exportPlot/dpi"), 72u).toUInt());
    const QString file = folder + QLatin1Char('/') + tr("exported.pdf");
    // A 3-D view has no Qwt plot: nothing is written.
    if (!m_qwtPlot)
        return;
    PlotPdf::write(*m_qwtPlot, file, QSizeF(width, height), dpi);
}

// Toggles the legend. A 3-D view flips its flag and shows or hides the colour legend. A Qwt plot
// is in one of three states: a legend item inside the canvas, a legend outside it, or none. Either
// of the first two is removed; from the third, the record's bLegendOutside chooses which kind to
// make. Record, action and plot are changed together so that they stay in agreement.
void QwtPlotEx::showHideLegend()
{
    if (!m_qwtPlot) {
        m_colorLegendHidden = !m_colorLegendHidden;
        if (Plot3DView* view = m_scatter3DView ? m_scatter3DView : m_surface3DView) {
            view->showColorLegend(!m_colorLegendHidden);
            view->updateGL();
        }
        return;
    }
    auto* legend = plotRecord<LegendProperty>(m_node, m_node ? m_node->m_legendGUID : QString());
    if (!legend)
        return;
    // The item is deleted directly, which also detaches it. Should an outside legend exist as
    // well, it goes too, so that one toggle leaves no legend behind.
    if (legend->m_legendItem) {
        delete legend->m_legendItem;
        legend->m_legendItem = nullptr;
        if (legend->m_legend) {
            m_qwtPlot->insertLegend(nullptr);
            legend->m_legend = nullptr;
        }
        legend->m_bLegendIsVisible = false;
        m_legendAction->setChecked(false);
    } else if (legend->m_legend) {
        // The plot owns the legend it shows; inserting none deletes it.
        m_qwtPlot->insertLegend(nullptr);
        legend->m_legend = nullptr;
        legend->m_bLegendIsVisible = false;
        m_legendAction->setChecked(false);
    } else {
        if (legend->bLegendOutside) {
            auto* outside = new PlotLegend;
            // The mode has to be set before the legend is inserted, since Qwt applies it to
            // entries as it creates them. Without it they could not be checked and the panel's
            // slot would not be called.
            outside->setDefaultItemMode(QwtLegendData::Checkable);
            connect(outside, &QwtLegend::checked, m_property.get(), &Property::slot_legendChecked);
            m_qwtPlot->insertLegend(outside, QwtPlot::LegendPosition(legend->legendPos));
            legend->m_legend = outside;
        } else {
            auto* item = new QwtPlotLegendItem;
            item->setBorderPen(QPen(Qt::gray));
            // The sides follow the order of QwtPlot::LegendPosition, so one stored number serves
            // both kinds of legend: 2 is the bottom for either. A number outside 0 to 3 puts the
            // item on the right.
            static const Qt::Alignment sides[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignBottom, Qt::AlignTop};
            item->setAlignment(legend->legendPos >= 0 && legend->legendPos < 4 ? sides[legend->legendPos]
                                                                               : Qt::AlignRight);
            item->attach(m_qwtPlot);
            legend->m_legendItem = item;
        }
        legend->m_bLegendIsVisible = true;
        m_legendAction->setChecked(true);
    }
    // A legend outside the canvas takes room from it, so the layout is worked out again before the
    // replot.
    m_qwtPlot->updateLayout();
    m_qwtPlot->replot();
    // An open legend editor follows the action.
    if (auto* editor = m_property ? qobject_cast<LegendPropertyWidget*>(m_property->editor()) : nullptr)
        editor->visibleChanged(legend->m_bLegendIsVisible);
}

void QwtPlotEx::propertyDialog()
{
    if (m_property) {
        if (m_property->isHidden()) {
            // Zooming and panning are left and the select tool is chosen before the panel opens.
            // The embedding window may have handed over no select action, in which case the panel
            // opens without it.
            m_picker->zoomAndPanOff();
            if (QAction* select = m_picker->windowAction(PlotPicker::WinSelect))
                select->trigger();
            m_property->show();
        } else {
            // An open panel may lie behind other windows or be minimized, so it is activated and
            // restored.
            m_property->activateWindow();
            m_property->showNormal();
        }
    } else if (m_scatter3DWidget) {
        m_scatter3DWidget->show();
    } else if (m_surface3DWidget) {
        m_surface3DWidget->show();
    }
}

void QwtPlotEx::zoomRange()
{
    if (!m_picker)
        return;
    m_picker->zoomAndPanOff();
    if (QAction* zoom = m_picker->windowAction(PlotPicker::WinZoom)) {
        // trigger() toggles a checkable action, so the check is taken off first; an action that
        // was already checked would otherwise end up switched off.
        zoom->setChecked(false);
        zoom->trigger();
    }
}

// Zoomer and picker both use the left mouse button on the canvas, so one is disabled when the
// other takes over. The signal lets the embedding window follow the change.
void QwtPlotEx::zoomStateOff()
{
    if (m_zoomer)
        m_zoomer->setEnabled(false);
    if (m_picker)
        m_picker->setEnabled(true);
    emit zoomStateOffSignal();
}

void QwtPlotEx::slot_addToFavorites()
{
    if (!m_node)
        return;
    NodeBase* root = m_node;
    // The favourites folder hangs under the topmost node, so the walk goes up until a node has no
    // parent.
    while (root->GetParent())
        root = root->GetParent();
    NodeBase* favourites = root->GetSubNode(NodeBase::NT_NodeFoldProjectFavorites, true);
    NodeBase* copy = m_node->Clone();
    // A copy that finds no folder has no owner and is deleted here; when the cloning itself gave
    // null, the delete does nothing.
    if (!favourites || !copy) {
        delete copy;
        return;
    }
    favourites->PushBackChildNode(copy);
    emit update_project();
}

void QwtPlotEx::emitShowDataSignal() { emit showSelectedMatrixSignal(); }

void QwtPlotEx::showSpectrogram()
{
    if (!m_qwtPlot || !m_node)
        return;
    // The spectrogram is made on the first call and reused later. It is set up and handed to the
    // panel before the signal, whose slot belongs to that panel. release() deletes it.
    if (!m_spectrogram)
        m_spectrogram = new PlotSpectrogram(m_qwtPlot, m_node);
    m_spectrogram->setUpSpectrogram();
    if (m_property)
        m_property->setSpectrogram(m_spectrogram);
    emit addSpectrogramSignal();
}

void QwtPlotEx::plotThis(QwtPlotCurve* curve, arma::vec& x, arma::vec& y, QwtPlotCurve::CurveStyle style)
{
    if (!curve || !m_qwtPlot)
        return;
    // Vectors of unequal length are cut to the shorter one: 5 x values and 3 y values give 3
    // points. Qwt copies the values, so the caller may drop both vectors afterwards.
    const int n = static_cast<int>(std::min(x.n_elem, y.n_elem));
    curve->setSamples(x.memptr(), y.memptr(), n);
    curve->attach(m_qwtPlot);
    m_qwtPlot->setAxisAutoScale(QwtPlot::xBottom, true);
    m_qwtPlot->setAxisAutoScale(QwtPlot::yLeft, true);
    m_qwtPlot->setAxisAutoScale(QwtPlot::yRight, true);
    // The zoom base is taken after autoscaling is on and the curve is attached, so zooming out
    // fully shows all the data.
    if (m_zoomer)
        m_zoomer->setZoomBase(true);
    // Only lines and dots are announced to the panel from here; a curve of another style is
    // attached without a signal.
    if (style == QwtPlotCurve::Lines)
        emit addLineSignal(curve);
    else if (style == QwtPlotCurve::Dots)
        emit addDotSignal(curve);
    if (m_property) {
        antialiasFromRecord();
        // Sending the current key again makes the tree handle its present item once more, now that
        // the new curve exists.
        emit letPropertyTreeEmitSignal(m_property->m_treeView->currentItemKey());
    }
    m_qwtPlot->replot();
}

void QwtPlotEx::plotThis(SymbolCurve* curve, arma::vec& x, arma::vec& y, QwtPlotCurve::CurveStyle style)
{
    if (curve)
        plotThis(curve->m_curve, x, y, style);
}

void QwtPlotEx::indexXYChangedSlot(int xIndex, int yIndex)
{
    // A negative index, such as the -1 of a combo box with no choice, leaves the plot as it is.
    if (xIndex < 0 || yIndex < 0 || !m_node || !m_qwtPlot)
        return;
    const NodeMatrixSubSetPlot& node = *m_node;
    const int rows = node.getMatRowNum();
    const int cols = node.getMatColNum();
    // Unless the plot is drawn by rows, the two indexes name columns and there is one point per
    // matrix row. In the other branch they name rows, with one point per column, and only a plot
    // with a single curve is updated.
    if (node.plotRowColType() != VLT::Interfaces::PlotEachRow) {
        arma::vec x(rows), y(rows);
        for (int i = 0; i < rows; ++i) {
            x(i) = node.getMatData(i, xIndex);
            y(i) = node.getMatData(i, yIndex);
        }
        if (node.interiorScatterSymbolColGUID().isEmpty()) {
            if (!m_curves.isEmpty())
                m_curves.first()->setSamples(x.memptr(), y.memptr(), rows);
        } else {
            arma::vec s;
            rowValuesForSymbolCol(s);
            const arma::vec groups = distinctGroups(s);
            // Each group of the symbol column has a curve of its own, and the k-th curve takes the
            // k-th group. With symbol values 1, 2, 1 and groups 1 and 2, the first curve gets rows
            // 0 and 2, the second gets row 1. Groups beyond the existing curves are left out,
            // since no curve is made here.
            for (arma::uword k = 0; k < groups.n_elem && k < static_cast<arma::uword>(m_curves.size()); ++k) {
                QVector<double> gx, gy;
                for (int i = 0; i < rows && static_cast<arma::uword>(i) < s.n_elem; ++i)
                    if (inGroup(s(i), groups(k))) {
                        gx << x(i);
                        gy << y(i);
                    }
                m_curves[static_cast<int>(k)]->setSamples(gx, gy);
            }
        }
    } else if (m_curves.size() == 1) {
        arma::vec x(cols), y(cols);
        for (int j = 0; j < cols; ++j) {
            x(j) = node.getMatData(xIndex, j);
            y(j) = node.getMatData(yIndex, j);
        }
        m_curves.first()->setSamples(x.memptr(), y.memptr(), cols);
    }
    m_qwtPlot->setAxisAutoScale(QwtPlot::xBottom, true);
    m_qwtPlot->setAxisAutoScale(QwtPlot::yLeft, true);
    if (m_zoomer)
        m_zoomer->setZoomBase(true);
    // The marks follow their points to the new places.
    if (m_property->m_markModeCombo)
        m_property->markByGUIDs(m_property->markedGUIDs(), m_property->m_markModeCombo->currentIndex() == 0);
    emit letPropertyTreeEmitSignal(m_property->m_treeView->currentItemKey());
    m_qwtPlot->replot();
}

// Whatever was deleted, the plot is drawn afresh from the node, so neither argument is needed.
void QwtPlotEx::slot_deletedGUIDs(QStringList deletedGUIDs, bool isRow)
{
    Q_UNUSED(deletedGUIDs)
    Q_UNUSED(isRow)
    redraw();
}

void QwtPlotEx::redraw()
{
    // The first function does the drawing. The second is the way out when memory fails: it removes
    // whatever was drawn so far, shows the plot empty and puts up the note. The note goes away
    // only after a drawing that succeeded, which also stops the retries.
    if (MemoryGuard::within([this] { redrawNow(); },
                            [this] {
                                takeItemsDown();
                                if (m_qwtPlot)
                                    m_qwtPlot->replot();
                                showOutOfDate(true);
                            }))
        showOutOfDate(false);
}

void QwtPlotEx::takeItemsDown()
{
    // A bar chart not yet handed to the panel (its making failed) is the
    // widget's; the panel deletes the one it holds with the other items.
    if (m_barChart && (!m_property || m_property->m_barChart != m_barChart))
        delete m_barChart;
    // The test above has to come before this call, as it compares the chart with the one the panel
    // still holds. The pointers kept here are dropped right after, because the items behind them
    // are gone.
    if (m_property)
        m_property->clearPlotItems();
    m_barChart = nullptr;
    m_curves.clear();
}

// Clears and draws again with no protection of its own; redraw() wraps it in the memory guard.
// Marks and labels come after the data because they are placed on the new points. Without a panel
// only the data is drawn.
void QwtPlotEx::redrawNow()
{
    takeItemsDown();
    drawNodeData();
    if (!m_property)
        return;
    // The marks of the samples that are left, and the labels as stored, come back.
    if (m_property->m_markModeCombo)
        m_property->markByGUIDs(m_property->markedGUIDs(), m_property->m_markModeCombo->currentIndex() == 0);
    m_property->setupScatterLabelWidget();
    antialiasFromRecord();
}

void QwtPlotEx::showOutOfDate(bool outOfDate)
{
    // Both are made with the Qwt plot only, so a 3-D view returns here.
    if (!m_outOfDateNote || !m_redrawTimer)
        return;
    m_outOfDateNote->setVisible(outOfDate);
    if (outOfDate) {
        // The note is fitted to its text and raised above the canvas's other children. A further
        // failure simply starts the timer anew.
        m_outOfDateNote->adjustSize();
        m_outOfDateNote->raise();
        m_redrawTimer->start();
    } else {
        m_redrawTimer->stop();
    }
}

void QwtPlotEx::redrawWhenRoom()
{
    // A try the memory cannot hold would only fail again.
    MemoryGuard::Net* net = MemoryGuard::Net::ofApplication();
    // Where the application has no net, the room alone decides. Returning leaves the timer
    // running, so the question is asked again a second later.
    if ((net != nullptr && !net->ready()) || !MemoryGuard::hasRoom())
        return;
    redraw();
}

// Sets stored title and label choices back to their first entry after fixed columns (rows false)
// or fixed rows (rows true) were deleted, since an old index could point past the shortened list
// or at another entry.
void QwtPlotEx::resetRootTitleIndexes(bool rows)
{
    if (!m_node)
        return;
    const int r = m_node->plotRowColType();
    // Scatter labels depend on the opposite side from the titles below. After deleted rows, a
    // scatter plot of type 0 resets its label index, while the title indexes are reset for type 1;
    // after deleted columns the two types change places.
    if (m_node->plotCurveType() == VLT::Interfaces::PlotScatter && r == (rows ? 0 : 1))
        if (auto* dot = plotRecord<DotRootProperty>(m_node, m_node->m_dotRootPropertyGUID))
            dot->m_selectedLabelsIndex = 0;
    if (r != (rows ? 1 : 0))
        return;
    if (auto* p = plotRecord<DotRootProperty>(m_node, m_node->m_dotRootPropertyGUID))
        p->m_dotTitleComboBox = 0;
    if (auto* p = plotRecord<LineRootProperty>(m_node, m_node->m_lineRootPropertyGUID))
        p->m_lineTitleComboBox = 0;
    if (auto* p = plotRecord<BarRootProperty>(m_node, m_node->m_barRootPropertyGUID))
        p->m_barTitleComboBox = 0;
    if (auto* p = plotRecord<StickRootProperty>(m_node, m_node->m_stickRootPropertyGUID))
        p->m_stickTitleComboBox = 0;
    if (auto* p = plotRecord<AreaRootProperty>(m_node, m_node->m_areaRootPropertyGUID))
        p->m_areaTitleComboBox = 0;
}

// The node's own slots ran first and already changed its axis and symbol
// settings (repeating that here would reset the x axis too when the symbol
// column and the x column go together); the plot follows the new settings.
void QwtPlotEx::slot_deletedFixColGUIDs(QStringList deletedGUIDs)
{
    Q_UNUSED(deletedGUIDs)
    resetRootTitleIndexes(false);
    // When the x axis counts from one, a plain scale draw replaces whatever drew its labels
    // before, so numbers are shown. The plot takes ownership of the new object and deletes the old
    // one.
    if (m_qwtPlot && m_node && m_node->axisXGUID() == plotAxisNumberFromOne())
        m_qwtPlot->setAxisScaleDraw(QwtPlot::xBottom, new QwtScaleDraw);
    slot_deletedGUIDs(QStringList(), false);
}

void QwtPlotEx::slot_deletedFixRowGUIDs(QStringList deletedGUIDs)
{
    Q_UNUSED(deletedGUIDs)
    resetRootTitleIndexes(true);
    // As for columns, this runs before the redraw, so the fresh drawing already finds the plain
    // numeric axis.
    if (m_qwtPlot && m_node && m_node->axisXGUID() == plotAxisNumberFromOne())
        m_qwtPlot->setAxisScaleDraw(QwtPlot::xBottom, new QwtScaleDraw);
    slot_deletedGUIDs(QStringList(), false);
}
