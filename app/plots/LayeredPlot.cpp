#include "LayeredPlot.h"

#include "plots/LayerCoverage.h"
#include "plots/SeriesCurve.h"
#include "widgets/MemoryGuard.h"

#include "core/VeltraneDLL.h"

#include <QPaintEngine>
#include <QPainter>

#include <qwt_legend_data.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeinfo>

namespace {

// A thread draws at least this many points: laying a layer over the canvas
// costs about as much as drawing that many.
constexpr size_t kPointsPerGroup = 50000;
constexpr int kMaxGroups = 16;
// The layers of one plot stay within this many bytes.
constexpr qint64 kLayerBudget = qint64(64) << 20;

// Opaque 32-bit targets, where laying an opaque or fully transparent pixel
// over the canvas gives exactly what drawing it there gives.
bool isOpaqueTarget(const QPaintDevice* device)
{
    if (device->devicePixelRatioF() != 1.0)
        return false;
    if (device->devType() == QInternal::Image) {
        const QImage::Format format = static_cast<const QImage*>(device)->format();
        return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
    }
    // A raster pixmap of depth 32 is one of the two formats above.
    return device->devType() == QInternal::Pixmap && device->depth() == 32;
}

size_t pointsOf(const QwtPlotItem* item)
{
    return item->isVisible() ? static_cast<const QwtPlotCurve*>(item)->dataSize() : 0;
}

} // namespace

LayeredPlot::LayeredPlot(QWidget* parent) : QwtPlot(parent)
{
    disconnect(this, SIGNAL(legendDataChanged(QVariant, QList<QwtLegendData>)), this,
               SLOT(updateLegendItems(QVariant, QList<QwtLegendData>)));
    connect(this, &QwtPlot::itemAttached, this, &LayeredPlot::itemAttachedHere);
    connect(this, &QwtPlot::legendDataChanged, this, &LayeredPlot::legendDataHere);
}

LayeredPlot::~LayeredPlot()
{
    // Qwt's destructor takes the items down after this part is gone.
    disconnect(this, &QwtPlot::itemAttached, this, &LayeredPlot::itemAttachedHere);
    disconnect(this, &QwtPlot::legendDataChanged, this, &LayeredPlot::legendDataHere);
}

void LayeredPlot::itemAttachedHere(QwtPlotItem* item, bool on)
{
    if (!item || !item->testItemInterest(QwtPlotItem::LegendInterest))
        return;
    m_legendShowers.removeAll(item);
    if (on)
        m_legendShowers << item;
}

void LayeredPlot::legendDataHere(const QVariant& itemInfo, const QList<QwtLegendData>& data)
{
    // As QwtPlot::updateLegendItems, for the items that show a legend.
    QwtPlotItem* item = infoToItem(itemInfo);
    if (!item)
        return;
    for (QwtPlotItem* shower : qAsConst(m_legendShowers))
        shower->updateLegend(item, data);
}

bool LayeredPlot::drawsUnder(const QwtPlotItem* item)
{
    // Exactly a series curve: a subclass may draw more than its line, or
    // touch what is not safe off the GUI thread.
    if (!item || !item->isVisible() || typeid(*item) != typeid(SeriesCurve))
        return false;
    return static_cast<const SeriesCurve*>(item)->drawsUnder();
}

QSize LayeredPlot::layerSize(const QPainter* painter)
{
    const QPaintEngine* engine = painter->paintEngine();
    const QPaintDevice* device = painter->device();
    if (!engine || engine->type() != QPaintEngine::Raster || !device || !isOpaqueTarget(device) ||
        painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return QSize();
    // Layers take the painter's transform; a whole-pixel shift is laid over
    // the canvas unchanged.
    const QTransform t = painter->deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
        return QSize();
    // A clip of another shape may have soft edges, where lines blend.
    if (painter->hasClipping() && painter->clipRegion().rectCount() != 1)
        return QSize();
    // The size of the device itself: the raster engine cuts lines at the
    // device's edges, which changes their pixels near them.
    return QSize(device->width(), device->height());
}

void LayeredPlot::drawItem(QPainter* painter, const QwtPlotItem* item, const QRectF& canvasRect,
                           const QwtScaleMap maps[axisCnt])
{
    // As Qwt draws an item (the raster engine ignores high-quality antialiasing).
    struct Saved
    {
        QPainter* painter;
        explicit Saved(QPainter* p) : painter(p) { painter->save(); }
        ~Saved() { painter->restore(); }
    } saved(painter);
    painter->setRenderHint(QPainter::Antialiasing, item->testRenderHint(QwtPlotItem::RenderAntialiased));
    item->draw(painter, maps[item->xAxis()], maps[item->yAxis()], canvasRect);
}

void LayeredPlot::drawCanvas(QPainter* painter)
{
    // Qwt and Qt draw without surviving an allocation that fails within them:
    // the canvas draws in the room of the program's net, lent for it, and
    // draws nothing while the memory cannot give that room.
    ++m_canvasDrawings;
    const MemoryGuard::Lend room;
    const bool drawn = room.granted() && MemoryGuard::within([&] { QwtPlot::drawCanvas(painter); }, [] {});
    if (drawn) {
        m_toldOutOfMemory = false;
        return;
    }
    if (m_toldOutOfMemory)
        return;
    m_toldOutOfMemory = true;
    // After the paint event, which a box must not interrupt.
    QMetaObject::invokeMethod(this, [] { MemoryGuard::warnOutOfMemory(); }, Qt::QueuedConnection);
}

void LayeredPlot::drawItems(QPainter* painter, const QRectF& canvasRect, const QwtScaleMap maps[axisCnt]) const
{
    m_splitItems = 0;
    const QSize size = painter ? layerSize(painter) : QSize();
    if (size.isEmpty()) {
        QwtPlot::drawItems(painter, canvasRect, maps);
        return;
    }
    drawItemRange(painter, canvasRect, maps, 0, itemList().size());
}

void LayeredPlot::drawItemRange(QPainter* painter, const QRectF& canvasRect, const QwtScaleMap maps[axisCnt],
                                int from, int to) const
{
    const QwtPlotItemList& items = itemList();
    const int count = std::min(to, int(items.size()));
    const QSize size = painter ? layerSize(painter) : QSize();
    if (size.isEmpty()) {
        for (int i = std::max(0, from); i < count; ++i)
            if (items[i] && items[i]->isVisible())
                drawItem(painter, items[i], canvasRect, maps);
        return;
    }
    for (int i = std::max(0, from); i < count;) {
        const QwtPlotItem* item = items[i];
        if (drawsUnder(item)) {
            int end = i + 1;
            while (end < count && (drawsUnder(items[end]) || !items[end]->isVisible()))
                ++end;
            drawRun(painter, size, items, i, end, canvasRect, maps);
            i = end;
            continue;
        }
        if (item && item->isVisible())
            drawItem(painter, item, canvasRect, maps);
        ++i;
    }
}

int LayeredPlot::groupsFor(const QwtPlotItemList& items, int from, int to, const QSize& size) const
{
    size_t points = 0;
    int lines = 0;
    for (int i = from; i < to; ++i) {
        // Symbols keep a pixmap, which is made on the GUI thread only.
        const auto* curve = static_cast<const QwtPlotCurve*>(items[i]);
        if (items[i]->isVisible() && curve->symbol() && curve->symbol()->style() != QwtSymbol::NoSymbol)
            return 1;
        points += pointsOf(items[i]);
        lines += items[i]->isVisible();
    }
    const qint64 layerBytes = qint64(size.width()) * size.height() * 4;
    const qint64 layers = kLayerBudget / std::max<qint64>(layerBytes, 1);
    const int threads = m_threads > 0 ? m_threads : VLT::openmpThreadCount();
    return static_cast<int>(std::max<qint64>(
        1, std::min<qint64>({threads, kMaxGroups, lines, qint64(points / kPointsPerGroup), layers})));
}

void LayeredPlot::drawRun(QPainter* painter, const QSize& size, const QwtPlotItemList& items, int from, int to,
                          const QRectF& canvasRect, const QwtScaleMap maps[axisCnt]) const
{
    const int groups = groupsFor(items, from, to, size);
    m_layers.resize(static_cast<size_t>(groups));
    bool layersReady = true;
    for (QImage& layer : m_layers) {
        if (layer.size() != size)
            layer = QImage(size, QImage::Format_ARGB32_Premultiplied);
        layersReady = layersReady && !layer.isNull();
    }
    if (!layersReady) {
        // Layers the memory could not all give are given back, not kept.
        m_layers.clear();
        for (int i = from; i < to; ++i)
            if (items[i]->isVisible())
                drawItem(painter, items[i], canvasRect, maps);
        return;
    }

    // Consecutive groups of about equal numbers of points.
    size_t total = 0;
    for (int i = from; i < to; ++i)
        total += pointsOf(items[i]);
    std::vector<int> bounds(static_cast<size_t>(groups) + 1, to);
    bounds[0] = from;
    size_t done = 0;
    for (int i = from, g = 1; i < to && g < groups; ++i) {
        done += pointsOf(items[i]);
        if (done * static_cast<size_t>(groups) >= total * static_cast<size_t>(g))
            bounds[static_cast<size_t>(g++)] = i + 1;
    }

    const QTransform t = painter->deviceTransform();
    const QPoint shift(int(t.dx()), int(t.dy()));
    const QTransform toLayer = QTransform::fromTranslate(t.dx(), t.dy());
    const bool clipped = painter->hasClipping();
    const QRegion clip = clipped ? painter->clipRegion() : QRegion();
    // The layer's pixels the painter may set.
    const QRect area = (clipped ? clip.boundingRect().translated(shift) : QRect(QPoint(0, 0), size)) &
                       QRect(QPoint(0, 0), size);
    const QPainter::RenderHints hints = painter->renderHints();

    // Static chunks of one go round the threads in order, so the first group
    // stays on this (the GUI) thread. An exception may not leave a thread of
    // the team: the first is carried out of the region.
    std::exception_ptr failure;
#pragma omp parallel for num_threads(groups) schedule(static, 1)
    for (int g = 0; g < groups; ++g) {
        try {
            QImage& layer = m_layers[static_cast<size_t>(g)];
            layer.fill(Qt::transparent);
            LayerCoverage coverage;
            coverage.reset(&layer, area, shift);
            QPainter layerPainter(&layer);
            layerPainter.setRenderHints(layerPainter.renderHints(), false);
            layerPainter.setRenderHints(hints, true);
            layerPainter.setTransform(toLayer);
            if (clipped)
                layerPainter.setClipRegion(clip);
            layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
            // Last to first, each beneath the ones after it.
            for (int i = bounds[static_cast<size_t>(g) + 1] - 1; i >= bounds[static_cast<size_t>(g)]; --i) {
                const QwtPlotItem* item = items[i];
                if (!item->isVisible())
                    continue;
                layerPainter.save();
                layerPainter.setRenderHint(QPainter::Antialiasing, false);
                static_cast<const SeriesCurve*>(item)->drawUnder(&layerPainter, coverage, maps[item->xAxis()],
                                                                 maps[item->yAxis()], canvasRect);
                layerPainter.restore();
                coverage.refresh();
                // What lies beneath an opaque layer is never seen.
                if (coverage.full())
                    break;
            }
        } catch (...) {
#pragma omp critical(LayeredPlotFailure)
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);

    // Where the device's corner is, in the painter's coordinates.
    const QPointF at(-t.dx(), -t.dy());
    for (const QImage& layer : m_layers)
        painter->drawImage(at, layer);
    for (int i = from; i < to; ++i)
        m_splitItems += items[i]->isVisible();
}
