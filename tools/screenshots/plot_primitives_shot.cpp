// Saves two pictures: the plot test window after its row-set redraw, and a
// small plot with one drawn object of each kind over a matrix image, the
// objects drawn through the picker with mouse events as a user would.
// Entry "plot-primitives" of scripts/screenshot.sh.
#include "Shot.h"
#include "plots/PlotPicker.h"
#include "plots/PlotTestWindow.h"
#include "plots/Spectrogram.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>

#include <cmath>
#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// Draws objects on a bare plot by switching the picker to one tool after another and sending it
// mouse events, after a first picture of a separate test window. mouse makes one event and drag
// joins four of them into a gesture. main never enters the event loop with exec, so the waits and
// processEvents calls are what let windows lay out and paint before a picture is taken.
void mouse(QWidget* w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // button is what caused the event and held is what is down after it: left and left for a
    // press, none and left for a move, left and none for a release.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void drag(QWidget* w, QPoint from, QPoint to)
{
    mouse(w, QEvent::MouseButtonPress, from);
    mouse(w, QEvent::MouseMove, (from + to) / 2);
    mouse(w, QEvent::MouseMove, to);
    mouse(w, QEvent::MouseButtonRelease, to);
}

// Values in 0..1 with a bright ridge: the colour map's range.
arma::mat imageValues()
{
    // The ridge follows c = 1.2 r + 4 and brightens downwards: 0.3 at row 0, column 4, and about
    // 0.999 at row 29, column 39.
    arma::mat m(30, 40);
    for (arma::uword r = 0; r < m.n_rows; ++r)
        for (arma::uword c = 0; c < m.n_cols; ++c)
            m(r, c) = std::exp(-std::pow((c - 1.2 * r - 4.0) / 6.0, 2.0)) * (0.3 + 0.7 * r / 29.0);
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Shot::Paths paths(argc, argv);

    VeltraneQT window;
    window.show();
    window.on_pushButton_RePlot_cliced4();
    QTest::qWait(200);
    QApplication::processEvents();
    bool ok = Shot::save(window, paths.out(QStringLiteral("plot-test-window.png")));

    NodeMatrix matrix(QStringLiteral("image"), imageValues(), false, false);
    QVector<int> rows, cols;
    for (int r = 0; r < 30; ++r)
        rows << r;
    for (int c = 0; c < 40; ++c)
        cols << c;
    // The subset is given the address of matrix, and the image below that of node. Declared in
    // this order, the plot is destroyed first and the matrix last.
    NodeMatrixSubSet node(QStringLiteral("plot"), &matrix, rows, cols);

    QwtPlot plot;
    plot.resize(640, 480);
    plot.show();
    auto* image = new PlotSpectrogram(&plot, &node);
    image->setUpSpectrogram();
    auto* picker = new PlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand, QwtPicker::AlwaysOn,
                                  plot.canvas(), &plot);
    // Replaces the AlwaysOn given to the constructor, which keeps the cursor's position text out
    // of the picture.
    picker->setTrackerMode(QwtPicker::AlwaysOff);
    picker->setEnabled(true);
    QTest::qWait(200);

    QWidget* surface = picker->overlay();
    picker->drawLine();
    drag(surface, {60, 370}, {200, 420});
    picker->drawRect();
    drag(surface, {260, 40}, {420, 140});
    picker->drawOval();
    drag(surface, {60, 200}, {240, 330});
    picker->drawArrow();
    drag(surface, {300, 330}, {480, 220});
    picker->drawText();
    mouse(surface, QEvent::MouseButtonPress, {300, 160});
    mouse(surface, QEvent::MouseButtonRelease, {300, 160});
    if (QTextEdit* editor = picker->textEditor())
        QTest::keyClicks(editor, QStringLiteral("Peak ridge"));
    // Called only after the text is typed, and before the picker changes from drawing to
    // selecting.
    picker->finishDrawing();
    // Select the oval so that its handles show.
    picker->selectSh();
    // The oval was dragged from (60, 200) to (240, 330), so (150, 200) is the topmost point of its
    // outline.
    mouse(surface, QEvent::MouseButtonPress, {150, 200});
    mouse(surface, QEvent::MouseButtonRelease, {150, 200});
    plot.replot();
    QTest::qWait(200);
    QApplication::processEvents();
    // The save stands before && ok, so this picture is written even when the first one failed.
    ok = Shot::save(plot, paths.out(QStringLiteral("plot-objects.png"))) && ok;
    return ok ? 0 : 1;
}
