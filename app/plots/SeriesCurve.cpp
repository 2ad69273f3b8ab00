#include "SeriesCurve.h"

#include "plots/LayerCoverage.h"
#include "plots/MatrixSeriesData.h"
#include "plots/PixelRound.h"

#include <QPaintEngine>
#include <QHash>
#include <QPainter>

#include <qwt_clipper.h>
#include <qwt_painter.h>
#include <qwt_point_mapper.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace {

// Qwt's rounding of mapped points (half away from zero), by truncation;
// values far outside the canvas and NaN stay as they are.
inline double roundLikeQwt(double v)
{
    if (!(std::abs(v) < 1e15))
        return v;
    return static_cast<double>(static_cast<std::int64_t>(v >= 0.0 ? v + 0.5 : v - 0.5));
}

// Curves may be drawn on several threads at once (LayeredPlot); each thread
// keeps one buffer, so a replot allocates nothing once it has grown.
QPolygonF& lineBuffer()
{
    thread_local QPolygonF line;
    return line;
}

// Qwt draws a long polyline on a raster painter in pieces of this many
// segments, each piece a call of its own (QwtPainter::drawPolyline).
constexpr int kPolylinePiece = 6;
// Segments of an area filled in one slice.
constexpr int kFillSlice = 16;
// Points Qwt maps at a time for symbols (QwtPlotCurve::drawSymbols); repeats
// within one run are drawn once.
constexpr int kSymbolRun = 500;

bool opaqueSolid(const QBrush& brush)
{
    return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
}

bool opaquePen(const QPen& pen)
{
    return pen.style() == Qt::NoPen || (pen.style() == Qt::SolidLine && opaqueSolid(pen.brush()));
}

// How far past its points' bounds (rounded outwards) a line sets pixels:
// half its width, and one for the square cap of a thin line.
int penMargin(const QPen& pen)
{
    return int(std::floor(std::max(pen.widthF(), 1.0) / 2.0)) + 1;
}

// The pixels a fill of this bounding rectangle may set: those whose centres
// lie inside it.
QRect fillReach(double left, double top, double right, double bottom)
{
    const QRect r = LayerCoverage::reach(left, top, right, bottom, 0);
    return r.adjusted(0, 0, -1, -1);
}

// Keeps the painter's state (clip, pen, brush) for one call.
struct SavedPainter
{
    QPainter* painter;
    explicit SavedPainter(QPainter* p) : painter(p) { painter->save(); }
    ~SavedPainter() { painter->restore(); }
    SavedPainter(const SavedPainter&) = delete;
    SavedPainter& operator=(const SavedPainter&) = delete;
};

// A curve's points read in one call (a matrix series hands them over at
// once), for Qwt's point mapper, which reads a series point by point; one
// buffer per drawing thread.
class BufferedSeries : public QwtSeriesData<QPointF>
{
public:
    static const BufferedSeries& of(const QwtSeriesData<QPointF>& series, int from, int to)
    {
        thread_local BufferedSeries buffer;
        buffer.m_points.resize(to - from + 1);
        QPointF* out = buffer.m_points.data();
        if (const auto* block = dynamic_cast<const SeriesBlock*>(&series))
            block->samples(size_t(from), size_t(to), out);
        else
            for (int i = from; i <= to; ++i)
                *out++ = series.sample(size_t(i));
        return buffer;
    }
    const QPointF* points() const { return m_points.constData(); }
    size_t size() const override { return size_t(m_points.size()); }
    QPointF sample(size_t i) const override { return m_points[int(i)]; }
    QRectF boundingRect() const override { return QRectF(); }

private:
    QVector<QPointF> m_points;
};

// The points QwtPointMapper::toPointsF gives with RoundPoints and
// WeedOutPoints over the rectangle: each rounded, those outside it and those
// on a pixel given before left out. The pixels seen are kept per thread and
// cleared after each run, where the mapper makes a matrix of the whole
// rectangle for every run of points.
void weededPixels(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QPointF* samples, int count,
                  const QRect& rect, QPolygonF& out)
{
    thread_local std::vector<std::uint8_t> seen;
    thread_local std::vector<int> marked;
    thread_local QRect seenRect;
    if (rect != seenRect) {
        seen.assign(size_t(std::max(rect.width(), 0)) * size_t(std::max(rect.height(), 0)), 0);
        seenRect = rect;
    }
    out.resize(0);
    for (int i = 0; i < count; ++i) {
        const double x = roundLikeQwt(xMap.transform(samples[i].x()));
        const double y = roundLikeQwt(yMap.transform(samples[i].y()));
        // Also false for NaN.
        if (!(x >= rect.left() && x <= rect.right() && y >= rect.top() && y <= rect.bottom()))
            continue;
        const int at = (int(y) - rect.y()) * rect.width() + (int(x) - rect.x());
        if (seen[size_t(at)])
            continue;
        seen[size_t(at)] = 1;
        marked.push_back(at);
        out << QPointF(x, y);
    }
    for (const int at : marked)
        seen[size_t(at)] = 0;
    marked.clear();
}

// Whether a symbol laid down at a point covers what the pen's dot at the
// point sets; the answer for each look and pen is kept per thread.
bool symbolHidesDot(QPainter* painter, const QwtSymbol& symbol, const QPen& pen)
{
    const QRect box = symbol.boundingRect();
    const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                            .arg(int(symbol.style()))
                            .arg(box.left())
                            .arg(box.top())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(symbol.pen().widthF())
                            .arg(int(symbol.pen().style()))
                            .arg(int(symbol.brush().style()))
                            .arg(QStringLiteral("%1 %2 %3").arg(pen.widthF()).arg(int(pen.capStyle())).arg(
                                 int(painter->renderHints() & QPainter::Antialiasing)));
    thread_local QHash<QString, bool> known;
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return found.value();
    const int half = std::max({std::abs(box.left()), std::abs(box.top()), std::abs(box.right()),
                               std::abs(box.bottom()), int(std::ceil(pen.widthF()))}) + 4;
    const QPointF centre(half, half);
    QImage dot(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
    QImage shape(dot.size(), dot.format());
    dot.fill(Qt::transparent);
    shape.fill(Qt::transparent);
    {
        QPainter p(&dot);
        p.setRenderHints(painter->renderHints());
        p.setPen(pen);
        // As the dots are drawn: whole pixels when the painter rounds.
        if (QwtPainter::roundingAlignment(painter))
            QwtPainter::drawPoints(&p, QPolygon(QVector<QPoint>{QPoint(half, half)}));
        else
            QwtPainter::drawPoints(&p, QPolygonF(QVector<QPointF>{centre}));
    }
    {
        QPainter p(&shape);
        p.setRenderHints(painter->renderHints());
        symbol.drawSymbols(&p, &centre, 1);
    }
    bool hides = true;
    for (int y = 0; y < dot.height() && hides; ++y)
        for (int x = 0; x < dot.width() && hides; ++x)
            if (qAlpha(dot.pixel(x, y)) != 0 && qAlpha(shape.pixel(x, y)) != 255)
                hides = false;
    known.insert(key, hides);
    return hides;
}

// The picture Qwt lays down for a symbol at each point on a raster painter
// (the symbol's cached pixmap), with its corner at the symbol's bounding
// rectangle; null when it has pixels that blend, which only a painter lays
// beneath others as it should.
QImage symbolPicture(QPainter* painter, const QwtSymbol& symbol)
{
    const QRect box = symbol.boundingRect();
    if (box.isEmpty())
        return QImage();
    QImage picture(box.size(), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return QImage();
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHints(painter->renderHints());
        p.translate(-box.topLeft());
        const QPointF origin(0.0, 0.0);
        symbol.drawSymbols(&p, &origin, 1);
    }
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(line[x]) != 0 && qAlpha(line[x]) != 255)
                return QImage();
    }
    return picture;
}

// The parts of one call's pixels that are not opaque yet, as a few
// rectangles: the reach of each of its pieces (segments, slices) cut down to
// what is open in it, joined where they meet.
class OpenParts
{
public:
    explicit OpenParts(const LayerCoverage& coverage) : m_coverage(coverage), m_bounds(coverage.bounds()) {}

    void add(const QRect& reach)
    {
        QRect r = m_coverage.open(reach);
        const QRect inside = reach & m_bounds;
        m_reachArea += qint64(inside.width()) * inside.height();
        m_openArea += qint64(r.width()) * r.height();
        if (r.isEmpty())
            return;
        for (int i = 0; i < m_count;) {
            if (m_rects[i].adjusted(-1, -1, 1, 1).intersects(r)) {
                r |= m_rects[i];
                m_rects[i] = m_rects[--m_count];
                i = 0;
            } else {
                ++i;
            }
        }
        if (m_count < kMost)
            m_rects[m_count++] = r;
        else
            m_rects[kMost - 1] |= r;
    }

    bool empty() const { return m_count == 0; }

    // Makes the call once, or once within each part when most of what it
    // reaches is opaque (setting a clip costs more than a few pixels drawn
    // beneath opaque ones, which stay as they are); then the coverage looks
    // at the parts again.
    template <typename Draw>
    void draw(QPainter* painter, LayerCoverage& coverage, Draw call) const
    {
        if (m_count == 0)
            return;
        if (m_reachArea < kSmallReach || m_openArea * 4 >= m_reachArea) {
            call();
        } else {
            for (int i = 0; i < m_count; ++i) {
                SavedPainter saved(painter);
                painter->setClipRect(m_rects[i], Qt::IntersectClip);
                call();
            }
        }
        for (int i = 0; i < m_count; ++i)
            coverage.touched(m_rects[i]);
    }

    // Reaches smaller than this are drawn whole.
    static constexpr qint64 kSmallReach = 1024;

private:
    static constexpr int kMost = 8;
    const LayerCoverage& m_coverage;
    const QRect m_bounds;
    QRect m_rects[kMost];
    int m_count = 0;
    qint64 m_reachArea = 0;
    qint64 m_openArea = 0;
};

} // namespace

SeriesCurve::SeriesCurve(const QString& title) : PlotItemTagged<QwtPlotCurve>(title) {}

const QPolygonF& SeriesCurve::lastOnePassLine() { return lineBuffer(); }

bool SeriesCurve::onePassLine(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                              const QRectF& canvasRect, int from, int to, QPolygonF& line) const
{
    // Filled and fitted lines need Qwt's polygon work; short ones gain nothing.
    const bool plain = to - from >= static_cast<int>(canvasRect.width()) && brush().style() == Qt::NoBrush &&
                       !testCurveAttribute(Fitted);
    if (!plain)
        return false;
    // Qwt clips to this rectangle, which leaves a line inside it as it is.
    QRectF clipRect = canvasRect;
    if (testPaintAttribute(ClipPolygons)) {
        const qreal pw = qMax(qreal(1.0), painter->pen().widthF());
        clipRect = canvasRect.adjusted(-pw, -pw, pw, pw);
    }
    // Rounding moves a point by half a pixel at most.
    const QRectF inside = clipRect.adjusted(0.5, 0.5, -0.5, -0.5);
    // The maps keep order, so a line whose bounds fit may fit (a zoomed
    // view is left to Qwt at once); its points are checked one by one.
    const QRectF bounds = boundingRect();
    const QPointF low(xMap.transform(bounds.left()), yMap.transform(bounds.top()));
    const QPointF high(xMap.transform(bounds.right()), yMap.transform(bounds.bottom()));
    const bool mayFit =
        bounds.width() >= 0.0 && bounds.height() >= 0.0 && inside.contains(low) && inside.contains(high);
    return mayFit && mapInside(xMap, yMap, inside, QwtPainter::roundingAlignment(painter),
                               testPaintAttribute(FilterPoints), from, to, line);
}

void SeriesCurve::drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                            const QRectF& canvasRect, int from, int to) const
{
    QPolygonF& line = lineBuffer();
    if (onePassLine(painter, xMap, yMap, canvasRect, from, to, line)) {
        // The line stays in the buffer until the next one is drawn.
        QwtPainter::drawPolyline(painter, line);
        return;
    }
    line.resize(0);
    QwtPlotCurve::drawLines(painter, xMap, yMap, canvasRect, from, to);
}

bool SeriesCurve::mapInside(const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& inside, bool round,
                            bool dropRepeats, int from, int to, QPolygonF& line) const
{
    const double left = inside.left();
    const double right = inside.right();
    const double top = inside.top();
    const double bottom = inside.bottom();
    const QwtSeriesData<QPointF>& series = *data();
    line.resize(to - from + 1);
    QPointF* const begin = line.data();
    // A matrix series hands over all points in one call; they are then mapped
    // in place.
    const auto* block = dynamic_cast<const SeriesBlock*>(&series);
    if (block)
        block->samples(static_cast<size_t>(from), static_cast<size_t>(to), begin);
    QPointF* out = begin;
    for (int i = from; i <= to; ++i) {
        const QPointF s = block ? begin[i - from] : series.sample(static_cast<size_t>(i));
        double x = xMap.transform(s.x());
        double y = yMap.transform(s.y());
        // Also false for NaN.
        if (!(x > left && x < right && y > top && y < bottom))
            return false;
        if (round) {
            x = roundLikeQwt(x);
            y = roundLikeQwt(y);
        }
        // As Qwt does, a point equal to the one before is left out.
        if (dropRepeats && out != begin && out[-1].x() == x && out[-1].y() == y)
            continue;
        *out++ = QPointF(x, y);
    }
    line.resize(static_cast<int>(out - begin));
    return true;
}

// ---------------------------------------------------------------- drawn beneath

bool SeriesCurve::drawsUnder() const
{
    if (!isVisible() || testRenderHint(RenderAntialiased) || testCurveAttribute(Fitted) || !opaquePen(pen()))
        return false;
    const bool fills = brush().style() != Qt::NoBrush;
    if (style() == Lines) {
        if (fills && !opaqueSolid(brush()))
            return false;
    } else if (style() == Sticks) {
        // Qwt fills no sticks.
        if (orientation() != Qt::Vertical)
            return false;
    } else if (style() != Dots || fills || testPaintAttribute(ImageBuffer) || testPaintAttribute(MinimizeMemory)) {
        return false;
    }
    const QwtSymbol* s = symbol();
    if (!s || s->style() == QwtSymbol::NoSymbol)
        return true;
    // A symbol is one picture laid down at each point (its cached pixmap);
    // drawn without the cache its outline and fill would be two.
    const bool shape = s->style() >= QwtSymbol::Ellipse && s->style() <= QwtSymbol::Hexagon;
    return shape && s->cachePolicy() != QwtSymbol::NoCache && opaquePen(s->pen()) &&
           (s->brush().style() == Qt::NoBrush || opaqueSolid(s->brush()));
}

void SeriesCurve::drawUnder(QPainter* painter, LayerCoverage& coverage, const QwtScaleMap& xMap,
                            const QwtScaleMap& yMap, const QRectF& canvasRect) const
{
    const int n = static_cast<int>(dataSize());
    if (!painter || n <= 0)
        return;
    // Qwt draws the line or dots, then the symbols; beneath, the reverse.
    if (symbol() && symbol()->style() != QwtSymbol::NoSymbol) {
        SavedPainter saved(painter);
        symbolsUnder(painter, coverage, xMap, yMap, canvasRect, 0, n - 1);
    }
    SavedPainter saved(painter);
    painter->setPen(pen());
    if (style() == Lines)
        linesUnder(painter, coverage, xMap, yMap, canvasRect, 0, n - 1);
    else if (style() == Dots)
        dotsUnder(painter, coverage, xMap, yMap, canvasRect, 0, n - 1);
    else if (style() == Sticks)
        sticksUnder(painter, coverage, xMap, yMap, 0, n - 1);
}

void SeriesCurve::sticksUnder(QPainter* painter, LayerCoverage& coverage, const QwtScaleMap& xMap,
                              const QwtScaleMap& yMap, int from, int to) const
{
    // The lines of QwtPlotCurve::drawSticks, from the baseline to each point.
    if (painter->pen().style() == Qt::NoPen)
        return;
    SavedPainter saved(painter);
    painter->setRenderHint(QPainter::Antialiasing, false);
    const bool align = QwtPainter::roundingAlignment(painter);
    double y0 = yMap.transform(baseline());
    if (align)
        y0 = PixelRound::of(y0);
    // An aliased line between whole pixels sets those whose centres lie
    // within half its width of it, past its ends too for the square cap the
    // curve's pen has; a thinner pen sets one pixel across.
    const double half = std::max(painter->pen().widthF(), 1.0) / 2.0;
    const bool exact = align && painter->pen().capStyle() == Qt::SquareCap && std::abs(y0) < 1e9;
    const int margin = penMargin(painter->pen());
    const BufferedSeries& series = BufferedSeries::of(*data(), from, to);
    const QPointF* points = series.points();
    // One colour: the order of the sticks does not matter.
    for (int i = to - from; i >= 0; --i) {
        double xi = xMap.transform(points[i].x());
        double yi = yMap.transform(points[i].y());
        // Also false for NaN.
        const bool onCanvas = std::abs(xi) < 1e9 && std::abs(yi) < 1e9;
        if (align && onCanvas) {
            xi = qRound(xi);
            yi = qRound(yi);
        }
        QRect r;
        if (exact && onCanvas) {
            const double top = std::min(y0, yi) - half;
            const double bottom = std::max(y0, yi) + half;
            r = QRect(QPoint(qRound(xi - half), qRound(top)), QPoint(qRound(xi + half) - 1, qRound(bottom) - 1));
        } else {
            r = coverage.reach(xi, std::min(y0, yi), xi, std::max(y0, yi), margin);
        }
        if (coverage.covered(r))
            continue;
        if (align && !onCanvas) {
            xi = PixelRound::of(xi);
            yi = PixelRound::of(yi);
        }
        QwtPainter::drawLine(painter, xi, y0, xi, yi);
        coverage.touched(r);
    }
}

void SeriesCurve::linesUnder(QPainter* painter, LayerCoverage& coverage, const QwtScaleMap& xMap,
                             const QwtScaleMap& yMap, const QRectF& canvasRect, int from, int to) const
{
    QPolygonF& line = lineBuffer();
    if (onePassLine(painter, xMap, yMap, canvasRect, from, to, line)) {
        polylineUnder(painter, coverage, line);
        return;
    }
    line.resize(0);
    // The points and clipping of QwtPlotCurve::drawLines.
    QwtPointMapper mapper;
    mapper.setFlag(QwtPointMapper::RoundPoints, QwtPainter::roundingAlignment(painter));
    mapper.setFlag(QwtPointMapper::WeedOutPoints, testPaintAttribute(FilterPoints));
    mapper.setBoundingRect(canvasRect);
    QPolygonF polyline = mapper.toPolygonF(xMap, yMap, &BufferedSeries::of(*data(), from, to), 0, to - from);
    const bool clips = testPaintAttribute(ClipPolygons);
    const qreal pw = qMax(qreal(1.0), painter->pen().widthF());
    const QRectF clipRect = canvasRect.adjusted(-pw, -pw, pw, pw);
    const bool fills = brush().style() != Qt::NoBrush && brush().color().alpha() > 0;
    if (!fills || painter->pen().style() != Qt::NoPen)
        polylineUnder(painter, coverage, clips ? QwtClipper::clipPolygonF(clipRect, polyline, false) : polyline);
    // Qwt fills first and draws the line over the fill.
    if (fills)
        fillUnder(painter, coverage, xMap, yMap, canvasRect, polyline);
}

void SeriesCurve::polylineUnder(QPainter* painter, LayerCoverage& coverage, const QPolygonF& line) const
{
    const int count = line.size();
    if (count == 0 || painter->pen().style() == Qt::NoPen)
        return;
    const int margin = penMargin(painter->pen());
    const bool pieces = QwtPainter::polylineSplitting() && painter->paintEngine() &&
                        painter->paintEngine()->type() == QPaintEngine::Raster;
    const int step = pieces ? kPolylinePiece : count;
    const QPointF* points = line.constData();
    const QRect bounds = coverage.bounds();
    for (int first = ((count - 1) / step) * step; first >= 0; first -= step) {
        const int n = std::min(step + 1, count - first);
        // A short piece is drawn whole or not at all.
        double left = points[first].x(), right = left, top = points[first].y(), bottom = top;
        for (int k = 1; k < n; ++k) {
            left = std::min(left, points[first + k].x());
            right = std::max(right, points[first + k].x());
            top = std::min(top, points[first + k].y());
            bottom = std::max(bottom, points[first + k].y());
        }
        const QRect piece = coverage.reach(left, top, right, bottom, margin) & bounds;
        if (qint64(piece.width()) * piece.height() < OpenParts::kSmallReach) {
            if (!coverage.covered(piece)) {
                painter->drawPolyline(points + first, n);
                coverage.touched(piece);
            }
            continue;
        }
        OpenParts parts(coverage);
        for (int k = 0; k < std::max(n - 1, 1); ++k) {
            const QPointF& a = points[first + k];
            const QPointF& b = points[first + std::min(k + 1, n - 1)];
            parts.add(coverage.reach(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                                     std::max(a.y(), b.y()), margin));
        }
        parts.draw(painter, coverage, [&] { painter->drawPolyline(points + first, n); });
    }
}

void SeriesCurve::fillUnder(QPainter* painter, LayerCoverage& coverage, const QwtScaleMap& xMap,
                            const QwtScaleMap& yMap, const QRectF& canvasRect, QPolygonF& polygon) const
{
    // The steps of QwtPlotCurve::fillCurve.
    if (brush().style() == Qt::NoBrush)
        return;
    closePolyline(painter, xMap, yMap, polygon);
    if (polygon.count() <= 2)
        return;
    QBrush fill = brush();
    if (!fill.color().isValid())
        fill.setColor(pen().color());
    const bool clips = testPaintAttribute(ClipPolygons);
    // Qwt cuts the area to the canvas itself.
    const QRectF clipRect = canvasRect;
    SavedPainter saved(painter);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);

    // The curve's points, then two on the baseline below the last and the
    // first. Inside the clip the polygon is Qwt's as it is; else Qwt fills
    // the polygon cut to the clip, whose edges end where they leave it (the
    // painter's pixels of an edge depend on its ends), and that is sliced.
    const int points = polygon.size() - 2;
    bool inside = true;
    for (const QPointF& p : qAsConst(polygon))
        inside = inside && clipRect.contains(p);
    const QPolygonF whole = clips && !inside ? QwtClipper::clipPolygonF(clipRect, polygon, true) : polygon;
    // The chain of the curve (as cut) runs from `first` for `count` points;
    // the polygon closes along the line y = base beneath it.
    const QPointF last = polygon[points - 1];
    const QPointF start = polygon[0];
    double base = polygon[points].y();
    int first = 0;
    int count = points;
    bool sliced = true;
    if (clips && !inside) {
        // The closing corners as cut: their x stays, the base moves into the clip.
        base = std::max(clipRect.top(), std::min(clipRect.bottom(), base));
        const QPointF lowLast(last.x(), base);
        const QPointF lowStart(start.x(), base);
        const int n = whole.size();
        int at = -1;
        for (int i = 0; i < n && at < 0; ++i)
            if (whole[i] == lowLast && whole[(i + 1) % n] == lowStart)
                at = i;
        sliced = at >= 0 && n > 2;
        if (sliced) {
            first = (at + 2) % n;
            count = n - 2;
        }
    }
    auto chain = [&](int i) -> const QPointF& { return whole[(first + i) % whole.size()]; };
    for (int i = 0; i < count && sliced; ++i) {
        const QPointF& p = chain(i);
        sliced = std::isfinite(p.x()) && std::isfinite(p.y()) && (i == 0 || p.x() >= chain(i - 1).x());
    }
    if (!sliced) {
        // Slices of a curve that runs back over itself fill other pixels:
        // the polygon is filled as Qwt fills it.
        const QRectF b = whole.boundingRect();
        const QRect r = fillReach(b.left(), b.top(), b.right(), b.bottom());
        if (!coverage.covered(r)) {
            QwtPainter::drawPolygon(painter, whole);
            coverage.touched(r);
        }
        return;
    }
    // Each slice: its points of the chain and the base beneath them.
    QPolygonF slice;
    const int segments = std::max(count - 1, 1);
    for (int a = ((segments - 1) / kFillSlice) * kFillSlice; a >= 0; a -= kFillSlice) {
        const int e = std::min(a + kFillSlice, count - 1);
        // The slice lies between its points and the base.
        double top = base;
        double bottom = base;
        for (int i = a; i <= e; ++i) {
            top = std::min(top, chain(i).y());
            bottom = std::max(bottom, chain(i).y());
        }
        OpenParts parts(coverage);
        parts.add(fillReach(chain(a).x(), top, chain(e).x(), bottom));
        if (parts.empty())
            continue;
        slice.resize(0);
        for (int i = a; i <= e; ++i)
            slice << chain(i);
        slice << QPointF(chain(e).x(), base) << QPointF(chain(a).x(), base);
        parts.draw(painter, coverage, [&] { QwtPainter::drawPolygon(painter, slice); });
    }
}

void SeriesCurve::dotsUnder(QPainter* painter, LayerCoverage& coverage, const QwtScaleMap& xMap,
                            const QwtScaleMap& yMap, const QRectF& canvasRect, int from, int to) const
{
    // The points of QwtPlotCurve::drawDots (no brush, no image buffer).
    const QColor color = painter->pen().color();
    if (painter->pen().style() == Qt::NoPen || color.alpha() == 0)
        return;
    // Every dot lies at a point where the curve's own symbol is laid down
    // after it; a symbol that covers its dot leaves nothing of the dots.
    if (symbol() && symbol()->style() != QwtSymbol::NoSymbol && symbolHidesDot(painter, *symbol(), painter->pen()))
        return;
    const bool align = QwtPainter::roundingAlignment(painter);
    QwtPointMapper mapper;
    mapper.setBoundingRect(canvasRect);
    mapper.setFlag(QwtPointMapper::RoundPoints, align);
    if (testPaintAttribute(FilterPoints) && color.alpha() == 255 &&
        !(painter->renderHints() & QPainter::Antialiasing))
        mapper.setFlag(QwtPointMapper::WeedOutPoints, true);
    const int margin = penMargin(painter->pen());
    // One colour: the order of the dots does not matter.
    auto keepOpen = [&](const auto& points) {
        std::remove_const_t<std::remove_reference_t<decltype(points)>> open;
        for (const auto& p : points) {
            const QRect r = coverage.reach(p.x(), p.y(), p.x(), p.y(), margin);
            if (!coverage.covered(r)) {
                open << p;
                coverage.touched(r);
            }
        }
        return open;
    };
    const BufferedSeries& series = BufferedSeries::of(*data(), from, to);
    if (align)
        QwtPainter::drawPoints(painter, keepOpen(mapper.toPoints(xMap, yMap, &series, 0, to - from)));
    else
        QwtPainter::drawPoints(painter, keepOpen(mapper.toPointsF(xMap, yMap, &series, 0, to - from)));
}

void SeriesCurve::symbolsUnder(QPainter* painter, LayerCoverage& coverage, const QwtScaleMap& xMap,
                               const QwtScaleMap& yMap, const QRectF& canvasRect, int from, int to) const
{
    // The points of QwtPlotCurve::drawSymbols, the runs and the symbols in
    // each last to first.
    const QwtSymbol& s = *symbol();
    const bool align = QwtPainter::roundingAlignment(painter);
    const bool weed = testPaintAttribute(FilterPoints);
    QwtPointMapper mapper;
    mapper.setFlag(QwtPointMapper::RoundPoints, align);
    mapper.setFlag(QwtPointMapper::WeedOutPoints, weed);
    mapper.setBoundingRect(canvasRect);
    const QRect box = s.boundingRect();
    const QImage picture = symbolPicture(painter, s);
    const BufferedSeries& series = BufferedSeries::of(*data(), from, to);
    QPolygonF points;
    QPolygonF open;
    for (int first = from + ((to - from) / kSymbolRun) * kSymbolRun; first >= from; first -= kSymbolRun) {
        const int last = std::min(first + kSymbolRun - 1, to);
        if (align && weed)
            weededPixels(xMap, yMap, series.points() + (first - from), last - first + 1, canvasRect.toAlignedRect(),
                         points);
        else
            points = mapper.toPointsF(xMap, yMap, &series, first - from, last - from);
        // Laid down in this order, each beneath the ones before.
        open.resize(0);
        for (int k = points.size() - 1; k >= 0; --k) {
            const QPointF& p = points[k];
            // The symbol's picture is laid down at the rounded point.
            const QRect r = coverage.reach(p.x() + box.left(), p.y() + box.top(), p.x() + box.right(),
                                           p.y() + box.bottom(), 0);
            if (coverage.covered(r))
                continue;
            if (picture.isNull())
                open << p;
            else
                coverage.blitUnder(picture, r.topLeft());
            coverage.touched(r);
        }
        if (!open.isEmpty())
            s.drawSymbols(painter, open);
    }
}
