#include "PlotPageRenderer.h"

#include "plots/LayeredPlot.h"
#include "plots/qwtext/PlotCurve.h"

#include <QImage>
#include <QPainter>

#include <qwt_painter.h>
#include <qwt_plot.h>
#include <qwt_plot_barchart.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_histogram.h>
#include <qwt_plot_intervalcurve.h>
#include <qwt_plot_multi_barchart.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The points drawn into an image between two words to the progress: some
// tenths of a second of drawing on one core.
constexpr size_t kPointsPerPiece = size_t(1) << 20;
// Vector items drawn between two words to the progress.
constexpr int kItemsPerWord = 64;
// At most this many image pixels across one pixel of the layout: a page of
// a finer resolution shows no more of a curve drawn a pixel wide.
constexpr int kMostPixelsPerUnit = 4;

// As Qwt's plot draws one of its items (the high-quality hint it sets too
// means nothing to a page or an image).
void drawItem(QPainter* painter, const QwtPlotItem* item, const QRectF& rect, const QwtScaleMap* maps)
{
    painter->save();
    const bool smooth = item->testRenderHint(QwtPlotItem::RenderAntialiased);
    painter->setRenderHint(QPainter::Antialiasing, smooth);
    item->draw(painter, maps[item->xAxis()], maps[item->yAxis()], rect);
    painter->restore();
}

// Image pixels across one unit of the painter's coordinates: the page's
// pixels there, at least one.
int pixelsPerUnit(const QPainter* painter)
{
    const QTransform t = painter->deviceTransform();
    const double scale = std::sqrt(std::abs(t.determinant()));
    return std::clamp(int(std::lround(scale)), 1, kMostPixelsPerUnit);
}

// What one point of an item costs a page as lines, in points of a line: a
// symbol is a path of some five segments (a page of 150000 points took
// 6.6 MB as symbols against 1.2 MB as a line).
size_t pagePointsEach(const QwtPlotItem* item)
{
    if (item->rtti() != QwtPlotItem::Rtti_PlotCurve)
        return 1;
    const QwtSymbol* symbol = static_cast<const QwtPlotCurve*>(item)->symbol();
    return symbol != nullptr && symbol->style() != QwtSymbol::NoSymbol ? 5 : 1;
}

// Whether every pixel of a premultiplied image is opaque.
bool opaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

PlotPageRenderer::PlotPageRenderer(const Progress& progress) : m_progress(progress) {}

size_t PlotPageRenderer::seriesPoints(const QwtPlotItem* item)
{
    // An object drawn on the plot is a curve of a point or two: it stays a line.
    if (item == nullptr || dynamic_cast<const PlotCurve*>(item) != nullptr)
        return 0;
    switch (item->rtti()) {
    case QwtPlotItem::Rtti_PlotCurve: return static_cast<const QwtPlotCurve*>(item)->dataSize();
    case QwtPlotItem::Rtti_PlotBarChart: return static_cast<const QwtPlotBarChart*>(item)->dataSize();
    case QwtPlotItem::Rtti_PlotHistogram: return static_cast<const QwtPlotHistogram*>(item)->dataSize();
    case QwtPlotItem::Rtti_PlotIntervalCurve: return static_cast<const QwtPlotIntervalCurve*>(item)->dataSize();
    case QwtPlotItem::Rtti_PlotMultiBarChart: {
        const auto* bars = static_cast<const QwtPlotMultiBarChart*>(item);
        const size_t samples = bars->dataSize();
        return samples == 0 ? 0 : samples * std::max<size_t>(1, size_t(bars->sample(0).set.size()));
    }
    default: return 0;
    }
}

bool PlotPageRenderer::goOn(int done, int total) const
{
    // Each count is told once.
    if (m_stopped || done == m_told)
        return !m_stopped;
    m_told = done;
    if (m_progress && !m_progress(done, total))
        m_stopped = true;
    return !m_stopped;
}

void PlotPageRenderer::renderCanvas(const QwtPlot* plot, QPainter* painter, const QRectF& canvasRect,
                                    const QwtScaleMap* maps) const
{
    m_drewImages = false;
    m_imaging = false;
    m_stopped = false;
    m_told = -1;
    const QWidget* canvas = plot->canvas();
    // The program's canvases: a plain frame around the canvas's background.
    // Others (rounded, styled, framed with the scales) are Qwt's to draw.
    const QVariant radius = canvas->property("borderRadius");
    const bool plain = !testLayoutFlag(FrameWithScales) && !canvas->testAttribute(Qt::WA_StyledBackground)
        && !(radius.type() == QVariant::Double && radius.toDouble() > 0.0);
    if (!plain) {
        QwtPlotRenderer::renderCanvas(plot, painter, canvasRect, maps);
        return;
    }
    size_t points = 0;
    for (const QwtPlotItem* item : plot->itemList())
        if (item->isVisible())
            points += seriesPoints(item) * pagePointsEach(item);
    const double pixels = double(pixelsPerUnit(painter)) * pixelsPerUnit(painter) * canvasRect.width()
        * canvasRect.height();
    m_imaging = double(points) > pixels;

    // As Qwt's renderer draws a plainly framed canvas, with the items drawn here.
    int frameWidth = 0;
    if (!testDiscardFlag(DiscardCanvasFrame)) {
        const QVariant width = canvas->property("frameWidth");
        if (width.type() == QVariant::Int)
            frameWidth = width.toInt();
    }
    const QRectF inner = canvasRect.adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth);
    painter->save();
    painter->setClipRect(inner);
    if (!testDiscardFlag(DiscardCanvasBackground))
        QwtPainter::drawBackgound(painter, inner, canvas);
    drawItems(plot, painter, inner, maps);
    painter->restore();
    if (frameWidth > 0) {
        painter->save();
        const int style = canvas->property("frameShadow").toInt() | canvas->property("frameShape").toInt();
        QwtPainter::drawFrame(painter, canvasRect, canvas->palette(), canvas->foregroundRole(), frameWidth,
                              canvas->property("midLineWidth").toInt(), style);
        painter->restore();
    }
}

void PlotPageRenderer::drawItems(const QwtPlot* plot, QPainter* painter, const QRectF& rect,
                                 const QwtScaleMap* maps) const
{
    const QwtPlotItemList& items = plot->itemList();
    const int count = items.size();
    int total = 0;
    for (const QwtPlotItem* item : items)
        total += item->isVisible();
    int done = 0;
    if (!goOn(done, total))
        return;
    // In the order of the list (their z order): each run of series into an
    // image of its own, laid over what lies beneath it.
    for (int i = 0; i < count;) {
        const QwtPlotItem* item = items[i];
        if (!item->isVisible()) {
            ++i;
            continue;
        }
        if (m_imaging && seriesPoints(item) > 0) {
            int end = i + 1;
            while (end < count && (!items[end]->isVisible() || seriesPoints(items[end]) > 0))
                ++end;
            drawImage(plot, painter, rect, maps, i, end, done, total);
            if (m_stopped)
                return;
            i = end;
            continue;
        }
        drawItem(painter, item, rect, maps);
        ++i;
        if (++done % kItemsPerWord == 0 && !goOn(done, total))
            return;
    }
    goOn(total, total);
}

void PlotPageRenderer::drawImage(const QwtPlot* plot, QPainter* painter, const QRectF& rect,
                                 const QwtScaleMap* maps, int from, int to, int& done, int total) const
{
    const int scale = pixelsPerUnit(painter);
    const QSize size(int(std::ceil(rect.width() * scale)), int(std::ceil(rect.height() * scale)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw std::bad_alloc();
    image.fill(Qt::transparent);
    // The canvas's maps with the image's corner at the origin.
    QwtScaleMap local[QwtPlot::axisCnt];
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        local[axis] = maps[axis];
        const double origin = (axis == QwtPlot::yLeft || axis == QwtPlot::yRight) ? rect.top() : rect.left();
        local[axis].setPaintInterval(maps[axis].p1() - origin, maps[axis].p2() - origin);
    }
    const QRectF area(QPointF(0, 0), rect.size());
    const QwtPlotItemList& items = plot->itemList();
    // Pieces of the run, front to back in the list.
    struct Piece
    {
        int from, to, items;
    };
    QVector<Piece> pieces;
    for (int i = from; i < to;) {
        Piece piece{i, i, 0};
        size_t points = 0;
        while (piece.to < to && points < kPointsPerPiece) {
            if (items[piece.to]->isVisible()) {
                points += seriesPoints(items[piece.to]);
                ++piece.items;
            }
            ++piece.to;
        }
        pieces << piece;
        i = piece.to;
    }
    // The plot's own drawing of its curves on screen, where it has one.
    const auto* layered = dynamic_cast<const LayeredPlot*>(plot);
    auto drawPiece = [&](QImage& target, const Piece& piece) {
        QPainter onImage(&target);
        if (scale > 1)
            onImage.scale(scale, scale);
        if (layered != nullptr) {
            layered->drawItemRange(&onImage, area, local, piece.from, piece.to);
            return;
        }
        for (int k = piece.from; k < piece.to; ++k)
            if (items[k]->isVisible())
                drawItem(&onImage, items[k], area, local);
    };
    // The last piece first, each one before laid beneath: once the image is
    // opaque, what lies beneath it is never seen and is not drawn (thousands
    // of crossing spectra cover the canvas long before the first of them).
    QImage beneath;
    for (int p = pieces.size() - 1; p >= 0; --p) {
        if (p == pieces.size() - 1) {
            drawPiece(image, pieces[p]);
        } else {
            if (beneath.isNull()) {
                beneath = QImage(size, QImage::Format_ARGB32_Premultiplied);
                if (beneath.isNull())
                    throw std::bad_alloc();
            }
            beneath.fill(Qt::transparent);
            drawPiece(beneath, pieces[p]);
            QPainter onImage(&image);
            onImage.setCompositionMode(QPainter::CompositionMode_DestinationOver);
            onImage.drawImage(0, 0, beneath);
        }
        done += pieces[p].items;
        if (p > 0 && opaque(image)) {
            for (int q = 0; q < p; ++q)
                done += pieces[q].items;
            p = 0;
        }
        if (!goOn(done, total))
            return;
    }
    // The page takes colour and opacity apart. A reader that smooths the
    // image as it scales it blends the colour of the pixels left empty into
    // their neighbours: the canvas's, as on screen. (In place: Qt converts
    // a large image on threads, which it waits for even where the system
    // cannot start them.)
    const QRgb empty = plot->canvasBackground().color().rgb() & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha == 0)
                line[x] = empty;
            else if (alpha < 255)
                line[x] = qUnpremultiply(line[x]);
        }
    }
    image.reinterpretAsFormat(QImage::Format_ARGB32);
    painter->save();
    // A line a pixel wide keeps its edges: no lossy compression of the image.
    painter->setRenderHint(QPainter::LosslessImageRendering);
    painter->drawImage(QRectF(rect.topLeft(), QSizeF(size) / scale), image);
    painter->restore();
    m_drewImages = true;
}

void PlotPageRenderer::renderLegend(const QwtPlot* plot, QPainter* painter, const QRectF& rect) const
{
    // Nothing of the legend beyond its place on the page.
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    QwtPlotRenderer::renderLegend(plot, painter, rect);
    painter->restore();
}
