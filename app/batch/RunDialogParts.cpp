/*
 * Builds the widgets a run dialog works with, feeds progress into them and starts the run's
 * thread. The functions share one Widgets struct of plain pointers: build fills it, and setButtons
 * and showRecord then act on the objects behind it. A record passes through showRecord to the bar,
 * then to the message row, then optionally to the plot. Matrices given up by a caller go into a
 * HandedMatrices before startRun, which moves them to the thread once it has started; markTaken
 * later decides whether the holder still deletes them.
 */
#include "RunDialogParts.h"

#include "plots/QwtPickerPopMenu.h"
#include "plots/QwtPlotZoomerEx.h"

#include "batch/NodeBatchTreatment.h"
#include "matrix/NodeMatrix.h"

#include "core/BlasBuffers.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStringListModel>
#include <QThread>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_widget.h>

#include <armadillo>

#include <algorithm>

namespace RunDialogParts {

namespace {

// Tested with greater-than before the new row goes in, so a trimmed list settles at 101 rows: at
// 100 nothing is removed and the append makes 101, and from there one row goes for each that
// comes.
constexpr int maxRowsBeforeAppend = 100;

QPushButton* button(QDialog& dialog, const char* objectName)
{
    auto* b = new QPushButton(&dialog);
    b->setObjectName(QLatin1String(objectName));
    return b;
}

// Hands the zoomer back through the reference because drawTrace has to reset its base after each
// redraw.
QwtPlot* buildPlot(QWidget* parent, QwtPlotZoomerEx*& zoomer)
{
    auto* plot = new QwtPlot(parent);
    plot->setObjectName(QStringLiteral("m_qwtPlot"));

    auto* canvas = new QwtPlotCanvas();
    canvas->setFrameStyle(QFrame::Box | QFrame::Plain);
    canvas->setLineWidth(1);
    QPalette canvasPalette(Qt::white);
    canvasPalette.setColor(QPalette::Window, Qt::white);
    canvas->setPalette(canvasPalette);
    // The plot becomes the canvas's parent here. The panner and magnifier below find their plot
    // through that parent, so this has to come before they are used.
    plot->setCanvas(canvas);
    plot->setCanvasBackground(QBrush(Qt::white));

    QPalette plotPalette(Qt::white);
    plotPalette.setColor(QPalette::Window, Qt::white);
    plot->setPalette(plotPalette);
    plot->setAutoFillBackground(true);
    plot->setMinimumSize(120, 80);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        // With no margin and no backbone the scales sit directly against the canvas, whose own
        // frame serves as the axis line.
        if (QwtScaleWidget* scale = plot->axisWidget(axis)) {
            scale->setMargin(0);
            if (QwtAbstractScaleDraw* draw = scale->scaleDraw())
                draw->enableComponent(QwtAbstractScaleDraw::Backbone, false);
        }
    }
    plot->plotLayout()->setAlignCanvasToScales(true);
    // Changes to curves and axes stay invisible until something replots explicitly, so several
    // curves can be attached at the cost of one repaint.
    plot->setAutoReplot(false);

    auto* grid = new QwtPlotGrid();
    grid->setMajorPen(QPen(Qt::gray, 0, Qt::DotLine));
    grid->attach(plot);

    zoomer = new QwtPlotZoomerEx(canvas, true);
    auto* panner = new QwtPlotPanner(canvas);
    // Panning asks for Ctrl with the left button, so a plain left drag is not taken by the panner.
    panner->setMouseButton(Qt::LeftButton, Qt::ControlModifier);
    new QwtPlotMagnifier(canvas);
    new QwtPickerPopMenu(plot);
    return plot;
}

} // namespace

// The returned pointers are borrowed: the Qt parent chain up to the dialog owns the objects. The
// message list gets no model here, so the caller has to set the one it later passes to showRecord.
Widgets build(QDialog& dialog)
{
    Widgets w;
    w.start = button(dialog, "pushButtonStart");
    w.pause = button(dialog, "pushButtonPause");
    w.cancel = button(dialog, "pushButtonCancel");
    w.cont = button(dialog, "pushButtonContinue");

    // Kept for its text only; the layout does not show it.
    w.label = new QLabel(&dialog);
    w.label->setObjectName(QStringLiteral("label"));
    w.label->hide();

    w.progressBar = new QProgressBar(&dialog);
    w.progressBar->setObjectName(QStringLiteral("progressBar"));
    // A new bar has no value and shows no text; zero makes it start at 0%. The default range of 0
    // to 100 is kept, and showRecord's percentages rely on it.
    w.progressBar->setValue(0);
    w.progressBar->setAlignment(Qt::AlignCenter);
    w.progressBar->setTextVisible(true);
    w.progressBar->setOrientation(Qt::Horizontal);
    w.progressBar->setTextDirection(QProgressBar::TopToBottom);

    auto* splitter = new QSplitter(Qt::Vertical, &dialog);
    splitter->setOpaqueResize(false);
    splitter->setChildrenCollapsible(false);
    w.plot = buildPlot(splitter, w.zoomer);
    w.messages = new QListView(splitter);
    w.messages->setObjectName(QStringLiteral("listViewMsg"));
    splitter->addWidget(w.plot);
    splitter->addWidget(w.messages);
    // The indexes follow the addWidget order above: the plot takes two parts of spare height, the
    // message list one.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(w.start);
    buttons->addWidget(w.pause);
    buttons->addWidget(w.cont);
    buttons->addWidget(w.cancel);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(splitter);
    layout->addLayout(buttons);
    layout->addWidget(w.progressBar);
    return w;
}

std::vector<QColor> traceColours()
{
    return {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::darkGreen), QColor(Qt::black), QColor(Qt::darkCyan)};
}

// The flags run start, pause, cont, cancel, while the struct declares cancel before cont. Swapped
// booleans would still compile, so check the order at each call.
void setButtons(const Widgets& w, bool start, bool pause, bool cont, bool cancel)
{
    w.start->setEnabled(start);
    w.pause->setEnabled(pause);
    w.cont->setEnabled(cont);
    w.cancel->setEnabled(cancel);
}

namespace {

// Making the last row current also scrolls the list to it, so the view follows the newest message.
void selectLast(QStringListModel& model, QListView& view)
{
    const int rows = model.rowCount();
    if (rows > 0)
        view.setCurrentIndex(model.index(rows - 1));
}

// Draws one curve per matrix column, with the row number counted from 1 as x. If the record has no
// matrix, the curves already shown stay.
void drawTrace(const VLT_VeltraneDLL_CallBackFun_Data& data, const Widgets& w,
               const std::vector<QColor>& colours)
{
    // The node that relayed the record pointed it at copies taken on the run's thread.
    const auto found = data.matrices.find("Trace");
    if (found == data.matrices.end() || !found->second)
        return;
    const arma::Mat<double>& trace = *found->second;

    // The second argument deletes the detached curves, so they do not pile up from record to
    // record; the grid is another item type and stays.
    w.plot->detachItems(QwtPlotItem::Rtti_PlotCurve, true);
    w.plot->replot();

    // A trace shorter than the step draws the rows it has.
    const int n = static_cast<int>(std::min<arma::uword>(std::max(data.current, 0), trace.n_rows));
    // With current at 30 and 20 rows, n is 20; a negative current gives 0 and empty curves.
    QVector<double> x(n);
    for (int j = 0; j < n; ++j)
        x[j] = j + 1;
    for (arma::uword i = 0; i < trace.n_cols; ++i) {
        QVector<double> y(n);
        for (int j = 0; j < n; ++j)
            y[j] = trace(j, i);
        auto* curve = new QwtPlotCurve();
        // Colours repeat once the columns outnumber them: with five colours, column index 5 takes
        // index 0 again. The vector must not be empty, as its size is the divisor.
        curve->setPen(colours[i % colours.size()], 1, Qt::SolidLine);
        curve->setStyle(QwtPlotCurve::Lines);
        curve->setSamples(x, y);
        curve->attach(w.plot);
    }
    // Zooming fixes the axis ranges, so automatic scaling is switched on again first.
    // setZoomBase(true) then replots and takes the new full ranges as the unzoomed view.
    w.plot->setAxisAutoScale(QwtPlot::xBottom, true);
    w.plot->setAxisAutoScale(QwtPlot::yLeft, true);
    w.zoomer->setZoomBase(true);
}

} // namespace

void appendRow(QStringListModel& model, QListView& view, const QString& text, bool trim)
{
    if (trim && model.rowCount() > maxRowsBeforeAppend)
        model.removeRows(0, 1);
    // Counted after the trim, because removing the first row moves the others up by one.
    const int row = model.rowCount();
    model.insertRows(row, 1);
    model.setData(model.index(row), text);
    selectLast(model, view);
}

// The percentage is multiplied in 64 bits: 30000000 of 60000000 steps gives 50, although the
// product 3000000000 would not fit a 32-bit int.
void showRecord(const VLT_VeltraneDLL_CallBackFun_Data& data, const Widgets& w, QStringListModel& model,
                bool showTrace, const std::vector<QColor>& colours)
{
    try {
        // A record without steps leaves the bar as it is.
        if (data.total > 0)
            w.progressBar->setValue(static_cast<int>(static_cast<long long>(data.current) * 100 / data.total));

        const QString text = QString::fromStdString(data.message);
        // With no row to replace, the first record starts one whatever replaceLast says.
        if (model.rowCount() == 0) {
            model.insertRows(0, 1);
            model.setData(model.index(0), text);
        } else if (data.replaceLast) {
            model.setData(model.index(model.rowCount() - 1), text);
        } else {
            appendRow(model, *w.messages, text, true);
        }
        // Needed for the branches that only set text; appendRow has already selected its row.
        selectLast(model, *w.messages);

        if (showTrace)
            drawTrace(data, w, colours);
    } catch (...) {
        // A bad record must not stop the dialog.
    }
}

// One flag covers the whole set: either the run has taken all the matrices or all are deleted
// here.
HandedMatrices::~HandedMatrices()
{
    if (m_taken.load())
        return;
    for (VLT::Interfaces::NodeMatrix* matrix : m_owned)
        delete matrix;
}

// Null pointers and repeats are skipped, so a matrix passed in two roles is moved once and deleted
// once. Call this before handTo, which moves only what is held by then.
void HandedMatrices::own(std::initializer_list<VLT::Interfaces::NodeMatrix*> matrices)
{
    for (VLT::Interfaces::NodeMatrix* matrix : matrices)
        if (matrix != nullptr && std::find(m_owned.begin(), m_owned.end(), matrix) == m_owned.end())
            m_owned.push_back(matrix);
}

void HandedMatrices::handTo(QThread* thread)
{
    for (VLT::Interfaces::NodeMatrix* matrix : m_owned)
        VLT::Interfaces::NodeBatchTreatment::handOver(matrix, thread);
    // Stored last, so a receive() that reads true also sees the finished moves.
    m_handedOver.store(true, std::memory_order_release);
}

bool startRun(QObject& dialog, QThread& thread, QObject* worker, const Widgets& w, HandedMatrices& handed,
              std::function<void()> refused)
{
    // Without a BLAS buffer the run's first product would wait for the
    // memory for ever; it is refused as a run out of memory.
    if (VLT::blasBufferReady())
        thread.start(QThread::InheritPriority);
    // A refused start leaves the thread neither running nor finished, and
    // nothing queued to it would ever run.
    if (!thread.isRunning() && !thread.isFinished()) {
        // Deleted directly, since a thread that never ran cannot process a deferred delete. The
        // caller's worker pointer is invalid once false is returned.
        delete worker;
        setButtons(w, false, false, false, false);
        // Queued, so refused runs from the event loop after the caller has seen false; it is
        // dropped if the dialog is destroyed first.
        QMetaObject::invokeMethod(&dialog, std::move(refused), Qt::QueuedConnection);
        return false;
    }
    // What the caller gave up is the run's from here on, and on its thread.
    handed.handTo(&thread);
    return true;
}

} // namespace RunDialogParts
