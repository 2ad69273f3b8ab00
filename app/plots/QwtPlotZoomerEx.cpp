/*
 * Both zoomers share their input patterns and rubber band, and a left double click returns either
 * of them to the bottom of its zoom stack before the picker handles the event. Mouse releases go
 * straight on to the Qwt base class. The second class also checks each finished selection in
 * accept: Qwt zooms only if that returns true, and then to the rectangle between the two points
 * left in the polygon.
 */
#include "QwtPlotZoomerEx.h"

#include <QMouseEvent>
#include <QPen>

namespace {

void setUpZoomer(QwtPlotZoomer& zoomer)
{
    zoomer.setRubberBand(QwtPicker::RectRubberBand);
    zoomer.setRubberBandPen(QPen(Qt::black));
    zoomer.setTrackerMode(QwtPicker::AlwaysOff);
    zoomer.setTrackerPen(QPen(Qt::black));
    // A plain right click is left to the plot's pop-up menu.
    zoomer.setMousePattern(QwtEventPattern::MouseSelect2, Qt::RightButton, Qt::ControlModifier);
    zoomer.setKeyPattern(QwtEventPattern::KeyHome, Qt::Key_Home, Qt::NoModifier);
}

void backToBase(QwtPlotZoomer& zoomer, const QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        zoomer.zoom(0);
}

} // namespace

QwtPlotZoomerEx::QwtPlotZoomerEx(QWidget* canvas, bool doReplot) : QwtPlotZoomer(canvas, doReplot)
{
    setUpZoomer(*this);
}

QwtPlotZoomerEx::~QwtPlotZoomerEx() = default;

void QwtPlotZoomerEx::widgetMouseReleaseEvent(QMouseEvent* event)
{
    QwtPlotZoomer::widgetMouseReleaseEvent(event);
}

void QwtPlotZoomerEx::widgetMouseDoubleClickEvent(QMouseEvent* event)
{
    backToBase(*this, event);
    QwtPicker::widgetMouseDoubleClickEvent(event);
}

QwtPlotZoomerEx2::QwtPlotZoomerEx2(QWidget* canvas, bool doReplot) : QwtPlotZoomer(canvas, doReplot)
{
    setUpZoomer(*this);
}

QwtPlotZoomerEx2::~QwtPlotZoomerEx2() = default;

bool QwtPlotZoomerEx2::accept(QPolygon& points) const
{
    if (points.count() < 2)
        return false;
    // Sizes are the distances dragged, so a 25 x 5 drag is 25 x 5.
    QRectF rect = QRectF(points.first(), points.last()).normalized();
    constexpr double minDrag = 20.0;
    // Both sides must be short to refuse the drag: 19 x 19 is ignored, 25 x 5 goes on.
    if (rect.width() < minDrag && rect.height() < minDrag)
        return false;

    constexpr double minSide = 11.0;
    const QPointF centre = rect.center();
    // Turns 25 x 5 into 25 x 11. setSize keeps the top left corner, so the saved centre is put
    // back afterwards.
    rect.setSize(rect.size().expandedTo(QSizeF(minSide, minSide)));
    rect.moveCenter(centre);

    points.resize(2);
    points[0] = rect.topLeft().toPoint();
    points[1] = rect.bottomRight().toPoint();
    return true;
}

void QwtPlotZoomerEx2::widgetMouseReleaseEvent(QMouseEvent* event)
{
    QwtPlotZoomer::widgetMouseReleaseEvent(event);
}

void QwtPlotZoomerEx2::widgetMouseDoubleClickEvent(QMouseEvent* event)
{
    backToBase(*this, event);
    QwtPicker::widgetMouseDoubleClickEvent(event);
}
