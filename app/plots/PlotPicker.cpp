/*
 * Lets the user draw, select, move, reshape and delete shapes and text on a plot canvas, with a
 * transparent overlay that previews the current object or a marking rectangle. Choosing a tool
 * sets the mode flags; a press then starts an object or finds one under the pointer, moves change
 * its samples, and the release registers or drops it and clears the drag state. Samples are kept
 * in plot coordinates, while hit tests and previews work in pixels, so transform() and
 * invTransform() sit between the two. The overlay borrows pointers to the picker's objects, so
 * these must be cleared before an object is deleted.
 */
#include "PlotPicker.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTextDocument>
#include <QTextEdit>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_symbol.h>

#include <cmath>

namespace {

constexpr int kLineKind = PlotCurve::LineObject;
constexpr int kRectKind = PlotCurve::RectObject;
constexpr int kOvalKind = PlotCurve::OvalObject;
constexpr int kArrowKind = PlotCurve::ArrowObject;
constexpr int kTextKind = PlotCurve::TextObject;

constexpr double kCornerReach = 15.0;
constexpr double kMinDrawLength = 20.0;

double distance(const QPointF& a, const QPointF& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// Accepts the bounds in either order and excludes both ends, so nothing lies between two equal
// bounds. hitLine() needs a separate test for level lines because of this.
bool strictlyBetween(double v, double a, double b) { return (a < v && v < b) || (b < v && v < a); }

QPen headPen(const QColor& colour)
{
    return QPen(QBrush(colour, Qt::SolidPattern), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QVector<QPointF> samplesOf(const QwtPlotCurve* curve)
{
    QVector<QPointF> points;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        points << curve->sample(i);
    return points;
}

} // namespace

// ---------------------------------------------------------------------------

DeceiveWidget::DeceiveWidget(const bool* selectMode, QWidget* parent)
    : QWidget(parent), fillBrush(QColor(5, 20, 60, 100), Qt::SolidPattern), m_selectMode(selectMode)
{
    // The overlay follows the canvas itself: the picker watches the canvas only
    // while it is enabled, and a canvas that grew meanwhile would be left with
    // a part where no rectangle can start.
    if (parent) {
        // The filter keeps the overlay in step with later resizes, while the call below it sets
        // the size the parent has now.
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
}

bool DeceiveWidget::eventFilter(QObject* object, QEvent* event)
{
    if (object == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(QRect(QPoint(0, 0), static_cast<QResizeEvent*>(event)->size()));
    return QWidget::eventFilter(object, event);
}

bool DeceiveWidget::rectToolChecked() const
{
    return (markRectAction && markRectAction->isChecked()) || (unmarkRectAction && unmarkRectAction->isChecked());
}

void DeceiveWidget::mousePressEvent(QMouseEvent* event)
{
    pressPoint = event->localPos();
    update();
    // The base handler leaves the event ignored, so Qt passes it on to the parent canvas, where
    // the picker's event filter receives it. Accepting it here would cut the picker off from
    // presses over the whole canvas.
    QWidget::mousePressEvent(event);
}

void DeceiveWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (rectToolChecked()) {
        draggingRectangle = true;
        currentPoint = event->localPos();
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void DeceiveWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // draggingRectangle is set by a move, so a plain click emits nothing. The two points go out in
    // widget pixels in the order they were dragged; the receiver cannot assume that the first is
    // the upper left one.
    if (rectToolChecked() && draggingRectangle) {
        emit mousePressedSignal(pressPoint, currentPoint);
        draggingRectangle = false;
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void DeceiveWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (rectToolChecked() && draggingRectangle) {
        // Normalizing lets a drag towards the upper left be filled like any other, since such a
        // rectangle would have negative width and height.
        const QRectF rect = QRectF(pressPoint, currentPoint).normalized();
        painter.fillRect(rect, fillBrush);
        painter.setPen(Qt::lightGray);
        painter.drawRect(rect);
        return;
    }
    // An x within 1e-6 of zero means there is no preview: the release handler resets previewStart
    // to QPointF(), which has x = 0.
    if (!previewObject || std::abs(previewStart.x()) <= 1e-6)
        return;
    painter.setPen(QPen(QBrush(previewObject->pen().color()), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    switch (previewObject->style()) {
    case kLineKind:
    case kArrowKind:
        painter.drawLine(previewStart, previewEnd);
        break;
    case kRectKind:
        painter.drawRect(QRectF(previewStart, previewEnd));
        break;
    case kOvalKind:
        painter.drawEllipse(QRectF(previewStart, previewEnd));
        break;
    case kTextKind:
        // Text is previewed only while selecting, that is, when an existing text is being moved.
        // New text is visible in its editor as it is typed.
        if (m_selectMode && *m_selectMode) {
            painter.setFont(previewObject->getFont());
            painter.drawText(previewStart, previewObject->text());
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------

PlotPicker::PlotPicker(int xAxis, int yAxis, RubberBand rubberBand, DisplayMode trackerMode, QWidget* canvas,
                       QwtPlot* plot)
    : QwtPlotPicker(xAxis, yAxis, rubberBand, trackerMode, canvas)
    , m_plot(plot)
    , m_canvas(qobject_cast<QwtPlotCanvas*>(canvas))
{
    // From here on a handle curve exists at all times, which is why showHandles() uses it without
    // a null check. It is attached to m_plot, so m_plot has to be set first, as the initializer
    // list does.
    renewHandleCurve(7.0);
    // The overlay covers the whole canvas and follows its size.
    m_overlay = new DeceiveWidget(&m_selectMode, canvas);
    m_overlay->show();
}

PlotPicker::~PlotPicker()
{
    // The canvas may already be gone when the plot dies first.
    delete m_overlay.data();
    delete m_textEdit.data();
}

void PlotPicker::setWindowActions(QAction* zoom, QAction* pan, QAction* line, QAction* arrow, QAction* text,
                                  QAction* rect, QAction* oval, QAction* select, QAction* markOne, QAction* markRect,
                                  QAction* unmarkRect)
{
    // The order must match the WindowAction enumerators, because the entries are looked up by
    // index, such as m_windowActions[WinZoom]. An entry may be null; the methods that use one test
    // it first.
    m_windowActions = {zoom, pan, line, arrow, text, rect, oval, select, markOne, markRect, unmarkRect};
}

void PlotPicker::setMenuActions(QAction* legend, QAction* select, QAction* zoomRange, QAction* text, QAction* oval,
                                QAction* line, QAction* arrow, QAction* rect)
{
    // This order must match the MenuAction enumerators in the same way, with the legend ahead of
    // the entries that uncheckDrawActions() clears.
    m_menuActions = {legend, select, zoomRange, text, oval, line, arrow, rect};
}

void PlotPicker::uncheckDrawActions()
{
    // Starting at MenuSelect leaves the legend entry as it is, since that is a display setting and
    // not one of the tools that exclude each other.
    for (int i = MenuSelect; i < MenuActionCount; ++i)
        if (m_menuActions[i])
            m_menuActions[i]->setChecked(false);
}

void PlotPicker::resetDrawFlags()
{
    m_drawArmed = false;
    m_textMode = false;
    m_selectMode = false;
}

void PlotPicker::finishDrawing()
{
    if (m_textEdit)
        completeText();
}

// ---------------------------------------------------------------------------
// Tool choice

void PlotPicker::chooseTool(int mode, bool draw, bool text, bool select, MenuAction menu, WindowAction window,
                            bool completeFirst)
{
    // An open text has to be completed before m_mode changes, because completeText() registers the
    // object under the current m_mode. If the line tool were set first, the finished text would be
    // stored as a line and hit-tested as one.
    if (completeFirst && m_textEdit)
        completeText();
    m_drawArmed = draw;
    m_textMode = text;
    m_selectMode = select;
    // A negative mode, as selectSh() passes, keeps the last drawing kind.
    if (mode >= 0)
        m_mode = mode;

    zoomAndPanOff();
    // Zoom and pan are not in this list because zoomAndPanOff() has just dealt with them. The
    // chosen tool is unchecked here too and checked again below, so the outcome does not depend on
    // which tool was active before.
    for (int i : {WinLine, WinArrow, WinText, WinRect, WinOval, WinSelect, WinMarkOne, WinMarkRect, WinUnmarkRect})
        if (m_windowActions[i])
            m_windowActions[i]->setChecked(false);
    uncheckDrawActions();
    if (m_menuActions[menu])
        m_menuActions[menu]->setChecked(true);
    if (m_windowActions[window])
        m_windowActions[window]->setChecked(true);
}

void PlotPicker::zoomAndPanOff()
{
    emit zoomOffSignal();
    if (QAction* zoom = m_windowActions[WinZoom])
        zoom->setChecked(false);
    if (QAction* pan = m_windowActions[WinPan]) {
        // Checked, then triggered: it toggles off and its handler drops the panner.
        pan->setChecked(true);
        pan->trigger();
    }
}

QAction* PlotPicker::windowAction(WindowAction which) const { return m_windowActions[which]; }

void PlotPicker::drawLine() { chooseTool(kLineKind, true, false, false, MenuLine, WinLine, true); }
void PlotPicker::drawRect() { chooseTool(kRectKind, true, false, false, MenuRect, WinRect, true); }
void PlotPicker::drawOval() { chooseTool(kOvalKind, true, false, false, MenuOval, WinOval, true); }
void PlotPicker::drawArrow() { chooseTool(kArrowKind, true, false, false, MenuArrow, WinArrow, true); }

void PlotPicker::drawText()
{
    // The last argument leaves an open editor alone, so choosing the text tool again does not end
    // the typing; the next click on the canvas does.
    chooseTool(kTextKind, false, true, false, MenuText, WinText, false);
    if (QAction* text = m_windowActions[WinText])
        text->blockSignals(false);
}

void PlotPicker::selectSh() { chooseTool(-1, false, false, true, MenuSelect, WinSelect, true); }

// ---------------------------------------------------------------------------
// Items the picker makes

void PlotPicker::renewHandleCurve(double width)
{
    // A fresh curve has no samples, so renewing it is also how the handles on screen are removed.
    // Callers that want handles afterwards must call showHandles() again.
    delete m_handleCurve; // detaches itself
    m_handleCurve = new TaggedCurve(QString());
    m_handleCurve->setPen(Qt::red, width, Qt::SolidLine);
    m_handleCurve->setStyle(QwtPlotCurve::Dots);
    m_handleCurve->setItemAttribute(QwtPlotItem::Legend, false);
    m_handleCurve->attach(m_plot);
}

void PlotPicker::deleteOutlineCurve()
{
    delete m_outlineCurve;
    // Resetting the pointer matters, as handleTest() and dragHandle() take a non-null outline to
    // mean that the oval's corners can be grabbed.
    m_outlineCurve = nullptr;
}

void PlotPicker::addObject(PlotCurve* object, int style)
{
    if (object)
        m_objects.insert(object, style);
}

// Makes the picker forget an object without deleting it. Whoever deletes a registered object from
// outside must call this first, or the selection and the overlay's preview would keep pointing at
// freed memory. The overlay is tested because it may have gone with the canvas.
void PlotPicker::removeObject(PlotCurve* object)
{
    m_objects.remove(object);
    if (m_overlay && m_overlay->previewObject == object)
        m_overlay->previewObject = nullptr;
    if (m_selected == object)
        m_selected = nullptr;
    if (m_newObject == object)
        m_newObject = nullptr;
}

// The object is attached to the plot at once but has no samples and is not yet in m_objects, so it
// cannot be selected. The release handler or completeText() later registers it or deletes it.
PlotCurve* PlotPicker::newObject(int style)
{
    auto* object = new PlotCurve(QString());
    object->setPen(Qt::black, 2.0, Qt::SolidLine);
    object->setItemAttribute(QwtPlotItem::Legend, false);
    object->setStyle(style);
    object->attach(m_plot);
    return object;
}

Symbol* PlotPicker::makeArrowHead(const QColor& colour, const QPointF& start, const QPointF& end) const
{
    return new Symbol(m_plot, QBrush(colour, Qt::SolidPattern), headPen(colour), QSize(40, 40), start, end);
}

void PlotPicker::showHandles(const QVector<QPointF>& points) { m_handleCurve->setSamples(points); }

// ---------------------------------------------------------------------------
// Hit tests (pixels)

bool PlotPicker::hitLine(const PlotCurve* object, const QPoint& pos) const
{
    if (object->dataSize() < 2)
        return false;
    const QPointF a = transform(object->sample(0));
    const QPointF b = transform(object->sample(1));
    const double x = pos.x();
    const double y = pos.y();
    // Lines at least 20 pixels wide are tested by the distance |kx + c - y| / sqrt(k² + 1). From
    // (100,100) to (200,150), k is 0.5 and c is 50, so a click at (150,135) is 10 / 1.118 = 8.9
    // pixels away and hits. Narrower lines skip the slope, whose divisor would approach zero.
    if (std::abs(b.x() - a.x()) >= 20.0) {
        const double k = (b.y() - a.y()) / (b.x() - a.x());
        const double d = std::abs(k * x + (a.y() - k * a.x()) - y) / std::sqrt(k * k + 1.0);
        if (d <= 15.0 && strictlyBetween(x, a.x(), b.x()) && strictlyBetween(y, a.y(), b.y()))
            return true;
        // A nearly level line leaves almost no y range for the test above, and an exactly level
        // one leaves none. Here the height is compared with the middle of the line instead, within
        // 20 pixels.
        return std::abs(a.y() - b.y()) <= 20.0 && strictlyBetween(x, a.x(), b.x()) &&
               std::abs(y - (a.y() + b.y()) / 2.0) <= 20.0;
    }
    return std::abs(x - (a.x() + b.x()) / 2.0) <= 20.0 && strictlyBetween(y, a.y(), b.y());
}

bool PlotPicker::hitRect(const PlotCurve* object, const QPoint& pos) const
{
    if (object->dataSize() < 2)
        return false;
    const QPoint p0 = transform(object->sample(0));
    const QPoint p1 = transform(object->sample(1));
    // U is the upper corner on screen; the x range runs from U to L as given,
    // so a box drawn from upper right to lower left answers only on its sides.
    const QPoint u = p0.y() < p1.y() ? p0 : p1;
    const QPoint l = p0.y() < p1.y() ? p1 : p0;
    const int x = pos.x();
    const int y = pos.y();
    // Only a band of 15 pixels on either side of an edge answers, not the inside. For corners
    // (100,100) and (200,180), a click at (150,110) is 10 pixels from the top and hits, while
    // (150,140) is 40 or more from each edge and misses.
    const bool topOrBottom = u.x() <= x && x <= l.x() && (std::abs(y - u.y()) <= 15 || std::abs(y - l.y()) <= 15);
    const bool leftOrRight = u.y() <= y && y <= l.y() && (std::abs(x - u.x()) <= 15 || std::abs(x - l.x()) <= 15);
    return topOrBottom || leftOrRight;
}

bool PlotPicker::hitOval(const PlotCurve* object, const QPoint& pos)
{
    if (object->dataSize() < 2)
        return false;
    const QPoint p0 = transform(object->sample(0));
    const QPoint p1 = transform(object->sample(1));
    const QPointF u = p0.y() < p1.y() ? p0 : p1;
    const QPointF l = p0.y() < p1.y() ? p1 : p0;
    const QPointF c((u.x() + l.x()) / 2.0, (u.y() + l.y()) / 2.0);
    const double a = std::abs(l.x() - u.x()) / 2.0;
    const double b = std::abs(l.y() - u.y()) / 2.0;
    bool hit = false;
    // On an ellipse the distances to the two foci add up to the longer axis, so the difference
    // from that sum tells how far off the click is. With half axes 50 and 30 the foci lie 40 from
    // the centre: the top point gives 50 + 50 - 100 = 0 and hits, the centre gives 40 + 40 - 100 =
    // -20 and misses. The foci lie on the longer axis, hence the two branches.
    if (a >= b) {
        const double f = std::sqrt(a * a - b * b);
        hit = std::abs(distance(pos, c + QPointF(f, 0)) + distance(pos, c - QPointF(f, 0)) - 2.0 * a) <= 15.0;
    } else {
        const double f = std::sqrt(b * b - a * a);
        hit = std::abs(distance(pos, c + QPointF(0, f)) + distance(pos, c - QPointF(0, f)) - 2.0 * b) <= 15.0;
    }
    // The midpoints of the box's sides are kept in pixels for the press handler, which shows them
    // as handles, and for handleTest(), which checks them for a grab. A miss leaves the previous
    // values in place.
    if (hit)
        m_ovalSides = {QPointF(c.x(), u.y()).toPoint(), QPointF(l.x(), c.y()).toPoint(),
                       QPointF(c.x(), l.y()).toPoint(), QPointF(u.x(), c.y()).toPoint()};
    return hit;
}

bool PlotPicker::hitText(const PlotCurve* object, const QPoint& pos) const
{
    if (object->dataSize() < 1)
        return false;
    // The sample is the text's upper left corner, and the box size comes from completeText() in
    // pixels. The margin of 20 pixels applies only above and below: a box 60 by 30 at (50,80)
    // answers for x from 50 to 110 and y from 60 to 130.
    const QPoint p = transform(object->sample(0));
    const int w = object->textBoxWidth;
    const int h = object->textBoxHeight;
    return p.x() <= pos.x() && pos.x() <= p.x() + w && std::min(p.y(), p.y() + h) - 20 <= pos.y() &&
           pos.y() <= std::max(p.y(), p.y() + h) + 20;
}

// ---------------------------------------------------------------------------
// Press

void PlotPicker::widgetMousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->pos();
        m_pressPixel = pos;
        m_pressPoint = invTransform(pos);
        emit mousePressSignal(QPointF(pos));

        if (m_drawArmed) {
            m_drawingStarted = true;
            m_newObject = newObject(m_mode);
        }
        // This clears the handles of the previous selection; the loop below shows new ones if an
        // object is hit.
        renewHandleCurve(5.0);

        if (m_selectMode && !m_objects.isEmpty()) {
            for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
                PlotCurve* object = it.key();
                const int kind = it.value();
                bool hit = false;
                QVector<QPointF> handles;
                if (kind == kLineKind || kind == kArrowKind) {
                    hit = hitLine(object, pos);
                    if (hit)
                        handles = samplesOf(object);
                } else if (kind == kRectKind) {
                    hit = hitRect(object, pos);
                    if (hit) {
                        const QPointF first = object->sample(0);
                        const QPointF second = object->sample(1);
                        handles = {first, second, QPointF(second.x(), first.y()), QPointF(first.x(), second.y())};
                    }
                } else if (kind == kOvalKind) {
                    hit = hitOval(object, pos);
                    if (hit)
                        for (const QPoint& side : m_ovalSides)
                            handles << invTransform(side);
                } else if (kind == kTextKind) {
                    hit = hitText(object, pos);
                    if (hit) {
                        const QPoint p = transform(object->sample(0));
                        const int w = object->textBoxWidth;
                        const int h = object->textBoxHeight;
                        handles = {object->sample(0), invTransform(QPoint(p.x() + w, p.y())),
                                   invTransform(QPoint(p.x() + w, p.y() + h)), invTransform(QPoint(p.x(), p.y() + h))};
                    }
                }
                // The loop does not stop at the first hit, so where objects overlap the last one
                // in the container's order is selected. Selection, handles and m_moveKind are
                // replaced together and so always describe the same object.
                if (hit) {
                    m_selected = object;
                    showHandles(handles);
                    m_moveKind = kind;
                }
            }
            if (m_selected)
                emit currentSelectedSignal(m_selected);
        }

        // A press that hits nothing keeps the earlier selection, and resizing an oval depends on
        // it. The corners of its outline can lie off the ellipse: with half axes 50 and 30 a
        // corner gives 31.6 + 94.9 - 100 = 26.5, beyond the limit of 15 in hitOval(). handleTest()
        // must still get the oval to find that corner.
        if (m_selected) {
            const int kind = m_objects.value(m_selected, -1);
            // An oval keeps its outline until handleTest() has checked the corners; for the other
            // kinds it is only a leftover.
            if (kind != kOvalKind)
                deleteOutlineCurve();
            handleTest(kind, pos);
        }
        if (m_textMode)
            textClick(pos);
        m_lastPos = pos;
    }
    QwtPlotPicker::widgetMousePressEvent(event);
}

// Decides whether the press took hold of a handle of m_selected, and which one. The range test
// relies on the rectangle and oval kinds lying between line and arrow; it also turns away the -1
// of an unregistered object. Text has a single sample and is never reshaped.
void PlotPicker::handleTest(int kind, const QPoint& pos)
{
    if (kind < kLineKind || kind > kArrowKind || m_selected->dataSize() < 2)
        return;
    m_arrowHeadPending = false;
    // Both ends are kept in pixels because the release handler needs the one that was not dragged
    // to rebuild an arrow head.
    m_firstEnd = transform(m_selected->sample(0));
    m_secondEnd = transform(m_selected->sample(1));
    const QPointF first = m_firstEnd;
    const QPointF second = m_secondEnd;
    // Corner A takes its x from the second sample and its y from the first, corner B the other way
    // round. dragHandle() relies on this pairing.
    const QPointF cornerA(second.x(), first.y());
    const QPointF cornerB(first.x(), second.y());
    auto within = [&](const QPointF& p, double r) { return distance(pos, p) <= r; };
    auto grab = [&](Grab which) {
        m_grab = which;
        m_handleDrag = true;
        // A grabbed handle reshapes; the object must not move as well.
        if (m_moveKind == kind)
            m_moveKind = MoveNone;
    };

    if (kind == kLineKind || kind == kArrowKind) {
        if (within(second, m_endTolerance))
            grab(GrabSecond);
        // On a short line both ends may be within reach. The later grab overwrites the earlier
        // one, so the first end wins.
        if (within(first, m_endTolerance))
            grab(GrabFirst);
        if (kind == kArrowKind && m_handleDrag) {
            // The head is rebuilt for the new ends on release.
            m_selected->setSymbol(static_cast<Symbol*>(nullptr));
            m_arrowHeadPending = true;
        }
    } else if (kind == kRectKind) {
        if (within(second, kCornerReach))
            grab(GrabSecond);
        if (within(first, kCornerReach))
            grab(GrabFirst);
        if (within(cornerA, kCornerReach))
            grab(GrabCornerA);
        if (within(cornerB, kCornerReach))
            grab(GrabCornerB);
    } else if (kind == kOvalKind) {
        // Ovals are reshaped in two presses. The first, on a side midpoint, puts up a rectangular
        // outline with corner squares; the second, on one of those corners, grabs it. A side press
        // also stops the oval from being moved.
        bool sideHit = false;
        for (const QPoint& side : m_ovalSides)
            if (within(side, kCornerReach))
                sideHit = true;
        if (sideHit && m_moveKind == kOvalKind)
            m_moveKind = MoveNone;
        if (m_outlineCurve) {
            const std::array<std::pair<QPointF, Grab>, 4> corners{{{QPointF(first.x(), first.y()), GrabFirst},
                                                                   {cornerA, GrabCornerA},
                                                                   {QPointF(second.x(), second.y()), GrabSecond},
                                                                   {cornerB, GrabCornerB}}};
            bool grabbed = false;
            for (const auto& corner : corners)
                if (within(corner.first, kCornerReach)) {
                    grab(corner.second);
                    grabbed = true;
                }
            if (grabbed) {
                // The side dots would no longer fit once the oval changes size, so they are
                // cleared. Returning here keeps the outline alive for dragHandle() to update.
                renewHandleCurve(7.0);
                return;
            }
        }
        deleteOutlineCurve();
        if (sideHit) {
            m_outlineCurve = new TaggedCurve(QString());
            m_outlineCurve->setPen(Qt::black, 0.0, Qt::SolidLine);
            m_outlineCurve->setItemAttribute(QwtPlotItem::Legend, false);
            m_outlineCurve->setStyle(QwtPlotCurve::Lines);
            const QPointF s0 = m_selected->sample(0);
            const QPointF s1 = m_selected->sample(1);
            // The first corner is repeated as the fifth point to close the rectangle.
            m_outlineCurve->setSamples(QVector<QPointF>{s0, QPointF(s1.x(), s0.y()), s1, QPointF(s0.x(), s1.y()), s0});
            m_outlineCurve->attach(m_plot);
            m_outlineCurve->setSymbol(new QwtSymbol(QwtSymbol::Rect, QBrush(Qt::red, Qt::SolidPattern),
                                                    QPen(QBrush(Qt::red, Qt::SolidPattern), 3.0, Qt::SolidLine,
                                                         Qt::SquareCap, Qt::BevelJoin),
                                                    QSize(4, 4)));
        }
    }
}

// ---------------------------------------------------------------------------
// Move

QPointF PlotPicker::movedSample(const QPointF& sample, const QPointF& delta) const
{
    // The shift is added in pixels and then converted back, so an object follows the pointer even
    // where an axis scale is not linear.
    const QPointF moved = QPointF(transform(sample)) + delta;
    return invTransform(QPoint(static_cast<int>(moved.x()), static_cast<int>(moved.y())));
}

void PlotPicker::widgetMouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->pos();
    // With a drawing tool armed, moves before a press have no object to stretch and go straight to
    // the base class.
    if (m_drawArmed) {
        if (!m_drawingStarted || !m_newObject) {
            QwtPlotPicker::widgetMouseMoveEvent(event);
            return;
        }
        m_newObject->setSamples(QVector<QPointF>{m_pressPoint, invTransform(pos)});
        m_overlay->previewObject = m_newObject;
        m_overlay->previewStart = transform(m_pressPoint);
        m_overlay->previewEnd = pos;
        m_overlay->update();
    }
    if (m_selected && m_handleDrag)
        dragHandle(pos);
    // This runs on each move while something is selected, even with no button down. What holds the
    // object still is m_moveKind, which is MoveNone after a release or once a handle has been
    // grabbed.
    if (m_selected)
        moveSelection(pos);
    updateOverlay();
    // The position is stored only after moveSelection() has used the old one; stored earlier, the
    // shift would always be zero.
    m_lastPos = pos;
    QwtPlotPicker::widgetMouseMoveEvent(event);
}

void PlotPicker::dragHandle(const QPoint& pos)
{
    m_drawArmed = false;
    if (m_selected->dataSize() < 2)
        return;
    const int kind = m_objects.value(m_selected, -1);
    const QPointF pointer = invTransform(pos);
    const QPointF first = m_selected->sample(0);
    const QPointF second = m_selected->sample(1);
    QVector<QPointF> samples;
    // The corner or end opposite the pointer stays put. With samples (0,0) and (10,8), corner A is
    // (10,0); dragging it to (12,-1) gives (0,-1) and (12,8), and (0,8) does not move.
    switch (m_grab) {
    case GrabSecond: samples = {first, pointer}; break;
    case GrabFirst: samples = {pointer, second}; break;
    case GrabCornerA: samples = {QPointF(first.x(), pointer.y()), QPointF(pointer.x(), second.y())}; break;
    case GrabCornerB: samples = {QPointF(pointer.x(), first.y()), QPointF(second.x(), pointer.y())}; break;
    case GrabNone: return;
    }
    if ((kind == kLineKind || kind == kArrowKind) && (m_grab == GrabCornerA || m_grab == GrabCornerB))
        return;
    m_selected->setSamples(samples);
    if (kind == kLineKind || kind == kArrowKind) {
        showHandles(samples);
    } else if (kind == kRectKind) {
        const QPointF fixed = m_grab == GrabSecond ? first
                              : m_grab == GrabFirst ? second
                              : m_grab == GrabCornerA ? QPointF(first.x(), second.y())
                                                      : QPointF(second.x(), first.y());
        showHandles({samples[0], samples[1], pointer, fixed});
    } else if (kind == kOvalKind && m_outlineCurve) {
        const QPointF s0 = samples[0];
        const QPointF s1 = samples[1];
        m_outlineCurve->setSamples(QVector<QPointF>{s0, QPointF(s1.x(), s0.y()), s1, QPointF(s0.x(), s1.y()), s0});
    }
}

void PlotPicker::moveSelection(const QPoint& pos)
{
    const QPointF delta = QPointF(pos) - m_lastPos;
    const size_t n = m_selected->dataSize();
    // Shapes have two samples and text has one, so the count and m_moveKind together choose the
    // branch. Both samples get the same pixel shift, which keeps the shape's size on screen.
    if (n == 2 && m_moveKind != MoveNone && m_moveKind != kTextKind) {
        const QVector<QPointF> samples{movedSample(m_selected->sample(0), delta),
                                       movedSample(m_selected->sample(1), delta)};
        m_selected->setSamples(samples);
        if (m_moveKind == kLineKind || m_moveKind == kArrowKind) {
            showHandles(samples);
        } else if (m_moveKind == kOvalKind) {
            // The side handles of an oval are hidden during a move instead of being recalculated.
            showHandles({});
        } else if (m_moveKind == kRectKind) {
            const QPointF a = samples[0];
            const QPointF b = samples[1];
            showHandles({a, b, QPointF(b.x(), a.y()), QPointF(a.x(), b.y())});
        }
    } else if (n == 1 && m_moveKind == kTextKind) {
        m_selected->setSamples(QVector<QPointF>{movedSample(m_selected->sample(0), delta)});
        showHandles({});
    }
}

void PlotPicker::updateOverlay()
{
    if (m_newObject) {
        if (m_newObject->dataSize() < 1)
            return;
        m_overlay->previewStart = transform(m_newObject->sample(0));
        if (m_newObject->dataSize() > 1)
            m_overlay->previewEnd = transform(m_newObject->sample(1));
    }
    // The selection comes second and so overrides the new object's ends, matching the choice of
    // previewObject below. An object with a single sample leaves previewEnd unchanged, which does
    // no harm to text as it is drawn from previewStart alone.
    if (m_selected) {
        if (m_selected->dataSize() < 1)
            return;
        m_overlay->previewStart = transform(m_selected->sample(0));
        if (m_selected->dataSize() > 1)
            m_overlay->previewEnd = transform(m_selected->sample(1));
    }
    m_overlay->previewObject = m_selected ? m_selected : m_newObject;
    m_overlay->update();
    m_overlay->show();
}

// ---------------------------------------------------------------------------
// Release

void PlotPicker::widgetMouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->pos();
        // The head is made only on release, when both ends of the arrow are known.
        if (m_drawArmed && m_newObject && m_mode == kArrowKind) {
            auto* head = makeArrowHead(m_newObject->pen().color(), m_pressPoint, invTransform(pos));
            head->lineWidth = static_cast<int>(m_newObject->pen().widthF());
            m_newObject->setSymbol(head);
        }
        if (m_handleDrag && m_selected && m_arrowHeadPending) {
            const QPointF pointer = invTransform(pos);
            const bool secondDragged = m_grab == GrabSecond;
            // The end that was not dragged comes from the pixels stored at the press, the other
            // from the pointer. Start and end keep their roles, so the arrow goes on pointing the
            // same way whichever end was dragged.
            const QPointF start = secondDragged ? invTransform(m_firstEnd.toPoint()) : pointer;
            const QPointF end = secondDragged ? pointer : invTransform(m_secondEnd.toPoint());
            auto* head = makeArrowHead(m_selected->pen().color(), start, end);
            head->lineWidth = static_cast<int>(m_selected->pen().widthF());
            m_selected->setSymbol(head);
            m_arrowHeadPending = false;
        }
        if (m_newObject) {
            // Strokes shorter than 20 pixels count as stray clicks. From (100,100) to (112,116) is
            // exactly 20 and is kept; to (110,110) is 14.1 and the object is deleted.
            if (distance(pos, m_pressPixel) >= kMinDrawLength) {
                m_objects.insert(m_newObject, m_mode);
                emit objectAddedSignal(m_newObject);
            } else {
                if (m_overlay->previewObject == m_newObject)
                    m_overlay->previewObject = nullptr;
                delete m_newObject; // detaches itself
            }
        }
        if (m_handleDrag) {
            m_grab = GrabNone;
            m_handleDrag = false;
        }
        m_plot->replot();
        m_drawingStarted = false;
        m_moveKind = MoveNone;
        m_newObject = nullptr;
        // The preview is cleared but m_selected stays, so the Delete key and the next handle press
        // still apply to the object.
        m_overlay->previewObject = nullptr;
        m_overlay->previewStart = QPointF();
        m_overlay->previewEnd = QPointF();
        m_overlay->update();
    }
    QwtPlotPicker::widgetMouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------
// Text

void PlotPicker::textClick(const QPoint& pos)
{
    // Clicks alternate: one opens an editor, the next completes its text without opening another.
    // completeText() sets the flag back for the click after that.
    if (m_awaitingNewText) {
        delete m_textEdit.data();
        m_textEdit = new QTextEdit(parentWidget());
        m_textEdit->setGeometry(pos.x(), pos.y(), 30, 20);
        m_textEdit->setFrameStyle(QFrame::NoFrame);
        m_textEdit->setEnabled(true);
        QPalette palette = m_textEdit->palette();
        // An alpha of 0 makes the editor's background transparent, so the plot stays visible
        // behind the typing.
        const QColor clear(255, 0, 0, 0);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Base, clear);
        m_textEdit->setPalette(palette);
        m_textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_textEdit->setFocus(Qt::OtherFocusReason);
        m_textEdit->setLineWrapMode(QTextEdit::NoWrap);
        m_textEdit->show();
        connect(m_textEdit->document(), &QTextDocument::contentsChanged, this, &PlotPicker::textAreaChanged);
        m_textObject = newObject(m_mode);
        m_awaitingNewText = false;
        return;
    }
    completeText();
}

void PlotPicker::completeText()
{
    if (m_textObject && m_textEdit) {
        // The simplified text only serves to detect input that is nothing but white space; the
        // text is stored as it was typed.
        const QString text = m_textEdit->toPlainText().simplified();
        if (!text.isEmpty()) {
            const QFont font = QApplication::font();
            const QFontMetrics metrics(font);
            m_textObject->setText(m_textEdit->toPlainText());
            m_textObject->textBoxWidth = metrics.horizontalAdvance(m_textEdit->toPlainText());
            m_textObject->textBoxHeight = static_cast<int>(metrics.height() * 1.7);
            m_textObject->setFont(font);
            // Complete before announcing it, so receivers see its place.
            m_textObject->setSamples(QVector<QPointF>{invTransform(m_textEdit->geometry().topLeft())});
            m_objects.insert(m_textObject, m_mode);
            emit objectAddedSignal(m_textObject);
        } else {
            // An empty text was never registered or announced, so deleting the object is enough.
            delete m_textObject;
        }
        // The editor goes last because its text and its position have been read from it above.
        delete m_textEdit.data();
        m_plot->replot();
    }
    // This runs even when no editor was open, so the next click in text mode starts a new text in
    // any case.
    m_textObject = nullptr;
    m_awaitingNewText = true;
}

void PlotPicker::textAreaChanged()
{
    // sender() is null unless a signal led here, so a direct call to this slot does nothing.
    auto* document = qobject_cast<QTextDocument*>(sender());
    if (!document || !m_textEdit)
        return;
    const QSizeF size = document->size();
    // The document's size is cut to whole pixels before comparing, so 24.6 matches a height of 24
    // and the editor is resized only on a real change.
    if (static_cast<int>(size.height()) != m_textEdit->height())
        m_textEdit->setFixedHeight(static_cast<int>(size.height()));
    if (static_cast<int>(size.width()) != m_textEdit->width())
        m_textEdit->setFixedWidth(static_cast<int>(size.width()));
}

// ---------------------------------------------------------------------------
// Keys, wheel, double click

void PlotPicker::widgetKeyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        if (m_selected) {
            if (m_objects.contains(m_selected)) {
                // The signal goes out while the object still exists, so receivers can look at it
                // or drop their own references before it is deleted.
                emit objectDeleteSignal(m_selected);
                m_objects.remove(m_selected);
                if (m_overlay->previewObject == m_selected)
                    m_overlay->previewObject = nullptr;
                delete m_selected;
                m_selected = nullptr;
                deleteOutlineCurve();
            }
            renewHandleCurve(7.0);
        }
        m_plot->replot();
    }
    QwtPlotPicker::widgetKeyReleaseEvent(event);
}

void PlotPicker::widgetWheelEvent(QWheelEvent* event)
{
    // Turning the wheel removes the handles from the screen but keeps the selection.
    renewHandleCurve(7.0);
    QwtPlotPicker::widgetWheelEvent(event);
}

// The base class is not called, so a double click has no effect on the picker's own selection
// states.
void PlotPicker::widgetMouseDoubleClickEvent(QMouseEvent*) { emit doubleClickedSignal(); }
