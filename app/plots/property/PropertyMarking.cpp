// Marks of the property panel: one overlay curve of hatched circles per
// marked sample, variable or curve, keyed by its GUID.
#include "Property.h"

#include "PropertyTreeView.h"
#include "plots/NearestPoint.h"
#include "plots/PlotPicker.h"
#include "plots/qwtext/PlotItemId.h"

#include "plots/NodeMatrixSubSetPlot.h"

#include <QAction>
#include <QComboBox>
#include <QSet>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

#include <algorithm>
#include <memory>
#include <utility>

using VLT::Interfaces::NodeMatrixSubSetPlot;

namespace {

// The returned curve is not attached and belongs to the caller until attach() hands it to a plot.
// Dots style draws no line between the points, so several marked samples stay separate circles.
QwtPlotCurve* newOverlay(const QPolygonF& points)
{
    auto* curve = new QwtPlotCurve(QString());
    curve->setStyle(QwtPlotCurve::Dots);
    curve->setItemAttribute(QwtPlotItem::Legend, false);
    // QwtPlotCurve takes ownership of its symbol, so every overlay needs a new one; a shared
    // symbol would be deleted twice.
    curve->setSymbol(
        new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::blue, Qt::BDiagPattern), QPen(Qt::red, 1), QSize(10, 10)));
    curve->setSamples(points);
    return curve;
}

} // namespace

// A false result also guarantees that m_plotNode is set, which callers rely on when they use it
// straight after this check.
bool Property::markingOff() const
{
    return !m_plotNode || m_plotNode->bIsAlgorithmPlot;
}

// True implies a non-null m_plotNode. The external scatter branches depend on that and do not test
// the pointer again.
bool Property::isExternalScatter() const
{
    return m_plotNode && m_plotNode->plotCurveType() == VLT::Interfaces::PlotScatter
        && m_plotNode->plotExteriorInteriorType() == 1;
}

// The index is read together with the row/column type. With PlotEachRow, 0 means whole curves and
// 1 means single points; with PlotEachCol the two are swapped. Without a combo box the mode counts
// as 0.
int Property::markMode() const
{
    return m_markModeCombo ? m_markModeCombo->currentIndex() : 0;
}

// Dot curves win when both maps are filled. The result is a reference to the member itself and may
// be an empty map.
QMap<QString, QwtPlotCurve*>& Property::wholeCurveMap()
{
    return m_dotCurves.isEmpty() ? m_lineCurves : m_dotCurves;
}

// Unlike wholeCurveMap(), dot curves are chosen only when plotExteriorInteriorType() is 0. The
// result is nullptr when nothing qualifies and never an empty map, so rectMark() may call first()
// on it.
const QMap<QString, QwtPlotCurve*>* Property::rectCurveMap() const
{
    const QMap<QString, QwtPlotCurve*>* curves = m_lineCurves.isEmpty() ? nullptr : &m_lineCurves;
    if (!m_dotCurves.isEmpty() && m_plotNode && m_plotNode->plotExteriorInteriorType() == 0)
        curves = &m_dotCurves;
    return curves;
}

// An unknown GUID is harmless: take() then yields a null pointer, and deleting that does nothing.
// Taking the entry out keeps the map free of deleted curves.
void Property::removeMark(const QString& guid)
{
    // Deleting a Qwt item detaches it from its plot.
    delete m_markOneByOneCurves.take(guid);
}

// The GUID must not be marked yet. insert() would replace the old pointer and leave its overlay on
// the plot with nobody able to remove it, so callers test contains() first. Redrawing is left to
// the caller.
void Property::addMark(const QString& guid, const QPolygonF& points)
{
    // Without a plot the overlay is still recorded, so the mark can be toggled and saved.
    QwtPlotCurve* overlay = newOverlay(points);
    if (m_plot)
        overlay->attach(m_plot);
    m_markOneByOneCurves.insert(guid, overlay);
}

void Property::clearMarks(bool replot)
{
    // The member is emptied before the curves are deleted, so it never holds dangling pointers.
    // Passing replot as false lets a caller clear and mark again with a single redraw.
    const auto marks = std::exchange(m_markOneByOneCurves, {});
    qDeleteAll(marks);
    if (replot && m_plot)
        m_plot->replot();
}

// Meant to run once per panel: the connections are not unique, so a second call would make every
// signal run its slot twice.
void Property::setUpMarking()
{
    if (m_picker) {
        connect(m_picker, &PlotPicker::mousePressSignal, this, &Property::dataSelected);
        if (DeceiveWidget* overlay = m_picker->overlay()) {
            // Both slots receive every rectangle. rectMark() returns early unless the action
            // belonging to its direction is checked.
            connect(overlay, &DeceiveWidget::mousePressedSignal, this, &Property::markWithRect);
            connect(overlay, &DeceiveWidget::mousePressedSignal, this, &Property::unmarkWithRect);
        }
    }
    connect(m_treeView, &PropertyTreeView::mousePressSignal, this, &Property::deletePreMark);
    if (markingOff())
        return;
    // Records without points are skipped, and so are GUIDs that already have an overlay, because
    // addMark() must not meet an existing key.
    const auto& saved = m_plotNode->m_mapSavedMarkOneByOneProperty;
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        if (it.value() && !it.value()->m_points.isEmpty() && !m_markOneByOneCurves.contains(it.key()))
            addMark(it.key(), it.value()->m_points);
}

// Rebuilds the node's records from the current overlays, the counterpart of the restore loop in
// setUpMarking(). The stored points are the overlay's own, so samples from a right axis curve are
// saved already converted to left axis values.
void Property::saveMarksToNode()
{
    if (markingOff())
        return;
    m_plotNode->savedMarkOneByOnePropertyClear();
    for (auto it = m_markOneByOneCurves.cbegin(); it != m_markOneByOneCurves.cend(); ++it) {
        auto record = std::make_unique<MarkOneByOneProperty>();
        for (size_t i = 0; i < it.value()->dataSize(); ++i)
            record->m_points << it.value()->sample(i);
        m_plotNode->savedMarkOneByOnePropertyInsert(it.key(), std::move(record));
    }
}

// The two flags select the action: true/true toggles, false/true only marks, true/false only
// unmarks. An already marked GUID is never marked twice. A null or empty curve is ignored before
// the flags are looked at. The caller replots.
void Property::markCurve(const QString& guid, const QwtPlotCurve* curve, bool unmarkIfMarked, bool markIfUnmarked)
{
    if (!curve || curve->dataSize() == 0)
        return;
    if (m_markOneByOneCurves.contains(guid)) {
        if (unmarkIfMarked)
            removeMark(guid);
        return;
    }
    if (!markIfUnmarked)
        return;
    // The samples are copied, so the overlay is a snapshot and does not follow later changes of
    // the curve.
    QPolygonF points;
    points.reserve(int(curve->dataSize()));
    for (size_t i = 0; i < curve->dataSize(); ++i)
        points << onLeftAxis(curve, curve->sample(i));
    addMark(guid, points);
}

QPointF Property::onLeftAxis(const QwtPlotCurve* curve, QPointF point) const
{
    // The overlay lives on the left axis: same screen place.
    if (curve->yAxis() == QwtPlot::yRight && m_plot) {
        // The value goes through the pixel position. With linear scales of 0 to 10 on the right
        // and 0 to 100 on the left, a right value of 5 lands mid-canvas and becomes 50. The result
        // fits the scales in force at this moment.
        const double y = m_plot->canvasMap(QwtPlot::yRight).transform(point.y());
        point.setY(m_plot->canvasMap(QwtPlot::yLeft).invTransform(y));
    }
    return point;
}

// Marks one variable or sample across the curves: with three line curves and index 2, the overlay
// gets the third sample of each, three points under one GUID. Unmarking needs only the GUID, so
// index and curve type are checked after that case.
void Property::markPointByIndex(const QString& guid, int index, bool unmarkIfMarked, bool markIfUnmarked)
{
    if (m_markOneByOneCurves.contains(guid)) {
        if (unmarkIfMarked)
            removeMark(guid);
        return;
    }
    if (!markIfUnmarked || !m_plotNode || index < 0)
        return;
    const int type = m_plotNode->plotCurveType();
    if (type != VLT::Interfaces::PlotLine && type != VLT::Interfaces::PlotScatter)
        return;
    QPolygonF points;
    // Here a sample is not found by its index within a curve. The two maps translate the sample
    // number into a curve and a position on it; a missing position reads as -1 and is rejected.
    if (isExternalScatter() && m_plotNode->plotRowColType() == VLT::Interfaces::PlotEachCol) {
        auto* curve = dynamic_cast<QwtPlotCurve*>(m_sampleCurves.value(index));
        const int position = m_samplePositions.value(index, -1);
        if (curve && position >= 0 && size_t(position) < curve->dataSize())
            points << curve->sample(size_t(position));
    } else {
        const QMap<QString, QwtPlotCurve*>& source = type == VLT::Interfaces::PlotLine ? m_lineCurves : m_dotCurves;
        for (QwtPlotCurve* curve : source) {
            // Curves may differ in length. One that is too short adds no point, while the others
            // still do. The index is known to be non-negative here, so the cast cannot wrap.
            if (!curve || size_t(index) >= curve->dataSize())
                continue;
            points << onLeftAxis(curve, curve->sample(size_t(index)));
        }
    }
    addMark(guid, points);
}

// The point is stored as given, without the axis conversion that markCurve() applies. The flags
// work as they do there.
void Property::markPoint(const QPointF& point, const QString& guid, bool unmarkIfMarked, bool markIfUnmarked)
{
    if (m_markOneByOneCurves.contains(guid)) {
        if (unmarkIfMarked)
            removeMark(guid);
        return;
    }
    if (markIfUnmarked)
        addMark(guid, QPolygonF() << point);
}

// The position of a GUID in the chosen list doubles as the sample index on the curves. m_plotNode
// must be set; reverseMarkSlot() has checked it before calling.
void Property::reverseMarkPoints(bool useColumns)
{
    if (isExternalScatter())
        return;
    const QStringList guids = useColumns ? m_plotNode->getColGUIDs() : m_plotNode->getRowGUIDs();
    for (int i = 0; i < guids.size(); ++i)
        markPointByIndex(guids.at(i), i, true, true);
    if (m_plot)
        m_plot->replot();
}

// The result means "handled", not "something was marked". It is true for every external scatter
// plot, even when type and mode match neither branch, so that reverseMarkSlot() does not go on to
// the general path.
bool Property::reverseMarkInteriorScatterSlot()
{
    if (!isExternalScatter())
        return false;
    const int rowCol = m_plotNode->plotRowColType();
    if (rowCol == VLT::Interfaces::PlotEachCol && markMode() == 0) {
        const QStringList rows = m_plotNode->getRowGUIDs();
        const int samples = m_sampleCurves.size();
        // The sample number is both the key of the two maps and the index of the row GUID. Numbers
        // without a usable curve or position are passed over.
        for (int i = 0; i < samples && i < rows.size(); ++i) {
            auto* curve = dynamic_cast<QwtPlotCurve*>(m_sampleCurves.value(i));
            const int position = m_samplePositions.value(i, -1);
            if (curve && position >= 0 && size_t(position) < curve->dataSize())
                markPoint(curve->sample(size_t(position)), rows.at(i), true, true);
        }
    } else if (rowCol == VLT::Interfaces::PlotEachRow && markMode() == 1) {
        const QStringList cols = m_plotNode->getColGUIDs();
        for (QwtPlotCurve* curve : m_dotCurves)
            for (size_t i = 0; curve && i < curve->dataSize() && int(i) < cols.size(); ++i)
                markPoint(curve->sample(i), cols.at(int(i)), true, true);
    }
    if (m_plot)
        m_plot->replot();
    return true;
}

void Property::reverseMarkSlot()
{
    // The order matters: the last call already flips marks and uses the node, so the node tests
    // must come first.
    if (!m_plotNode || m_plotNode->bIsAlgorithmPlot || reverseMarkInteriorScatterSlot())
        return;
    const int rowCol = m_plotNode->plotRowColType();
    const int mode = markMode();
    // PlotEachCol with mode 1 flips whole curves; PlotEachCol with mode 0 flips single samples and
    // takes their GUIDs from the rows.
    const bool wholeCurves = (rowCol == VLT::Interfaces::PlotEachCol && mode == 1)
        || (rowCol == VLT::Interfaces::PlotEachRow && mode == 0);
    if (rowCol != VLT::Interfaces::PlotEachRow && rowCol != VLT::Interfaces::PlotEachCol)
        return;
    if (!wholeCurves) {
        reverseMarkPoints(rowCol == VLT::Interfaces::PlotEachRow);
        return;
    }
    const QMap<QString, QwtPlotCurve*> curves = wholeCurveMap();
    for (auto it = curves.cbegin(); it != curves.cend(); ++it)
        markCurve(it.key(), it.value(), true, true);
    if (m_plot)
        m_plot->replot();
}

// Replaces the current marks instead of adding to them, so an empty list removes them all. When
// there are no curves the method returns before clearing, and existing marks stay.
void Property::markByGUIDs(const QStringList& guids, bool samples)
{
    if (!m_plotNode || m_plotNode->bIsAlgorithmPlot || (m_dotCurves.isEmpty() && m_lineCurves.isEmpty()))
        return;
    // Must precede the marking below: the calls pass toggle flags, and a GUID still marked from
    // before would be switched off. The redraw waits for the end.
    clearMarks(false);
    const QSet<QString> wanted(guids.cbegin(), guids.cend());
    const int rowCol = m_plotNode->plotRowColType();
    // When the requested kind is the one drawn as curves, the GUIDs are compared with the curve
    // keys; otherwise they are looked up in the row or column list and marked by index.
    const bool byCurves = samples ? rowCol == VLT::Interfaces::PlotEachRow : rowCol == VLT::Interfaces::PlotEachCol;
    if (byCurves) {
        const QMap<QString, QwtPlotCurve*> curves = wholeCurveMap();
        for (auto it = curves.cbegin(); it != curves.cend(); ++it)
            if (wanted.contains(it.key()))
                markCurve(it.key(), it.value(), true, true);
    } else if ((samples && rowCol == VLT::Interfaces::PlotEachCol) || (!samples && rowCol == VLT::Interfaces::PlotEachRow)) {
        const QStringList items = samples ? m_plotNode->getRowGUIDs() : m_plotNode->getColGUIDs();
        for (int i = 0; i < items.size(); ++i)
            if (wanted.contains(items.at(i)))
                markPointByIndex(items.at(i), i, true, true);
    }
    if (m_plot)
        m_plot->replot();
}

// ---------------------------------------------------------------- mouse marking

QPointF Property::transformToCanvas(const QPointF& point) const
{
    // Without a plot the result is (0, 0), which cannot be told from a real pixel position.
    if (!m_plot)
        return QPointF();
    return QPointF(m_plot->canvasMap(QwtPlot::xBottom).transform(point.x()),
                   m_plot->canvasMap(QwtPlot::yLeft).transform(point.y()));
}

QPointF Property::transformToCanvasRight(const QPointF& point) const
{
    if (!m_plot)
        return QPointF();
    return QPointF(m_plot->canvasMap(QwtPlot::xBottom).transform(point.x()),
                   m_plot->canvasMap(QwtPlot::yRight).transform(point.y()));
}

// Inverse of transformToCanvas(), also tied to the bottom and left axes.
QPointF Property::transformToPlot(const QPointF& pixel) const
{
    if (!m_plot)
        return QPointF();
    return QPointF(m_plot->canvasMap(QwtPlot::xBottom).invTransform(pixel.x()),
                   m_plot->canvasMap(QwtPlot::yLeft).invTransform(pixel.y()));
}

void Property::deletePreMark()
{
    // Only the samples are dropped; the curve object stays with the picker for further use.
    if (m_picker && m_picker->handleCurve())
        m_picker->handleCurve()->setSamples(QVector<QPointF>());
}

void Property::markClickSlot(QPointF pos)
{
    if (markingOff() || !m_markOneByOneAction || !m_markOneByOneAction->isChecked())
        return;
    markOneByOne(pos.x(), pos.y());
    // The plot does not redraw by itself: show the toggled mark now.
    if (m_plot)
        m_plot->replot();
}

void Property::markOneByOne(double x, double y)
{
    // The scatter call comes last because it does its own marking and needs the node. Its true
    // result ends the click here.
    if (markingOff() || !m_markModeCombo || markOneByOneInteriorScatter(x, y))
        return;
    const int rowCol = m_plotNode->plotRowColType();
    const int mode = markMode();
    if (rowCol == VLT::Interfaces::PlotEachRow) {
        if (mode == 0)
            markNearestCurve(x, y);
        else
            markNearestPoint(x, y, true);
    } else if (rowCol == VLT::Interfaces::PlotEachCol) {
        if (mode == 0)
            markNearestPoint(x, y, false);
        else
            markNearestCurve(x, y);
    }
}

namespace {

// Marks are keyed by GUID, so an item without one could not be marked or unmarked individually.
bool hasGUID(QwtPlotItem* item) { return !plotItemGUID(item).isEmpty(); }

} // namespace

void Property::markNearestCurve(double x, double y)
{
    QwtPlotCurve* curve = nullptr;
    int index = -1;
    const int skip = m_lineCurves.isEmpty() ? 1 : 0;
    // The key comes from the curve item here, but from the map key in reverseMarkSlot() and
    // rectMark(). The two must be the same string for a mark set one way to be removed the other
    // way.
    if (findNearestCurvePoint(m_plot, int(x), int(y), skip, curve, index, hasGUID))
        markCurve(plotItemGUID(curve), curve, true, true);
}

void Property::markNearestPoint(double x, double y, bool useColumns)
{
    QwtPlotCurve* curve = nullptr;
    int index = -1;
    const int skip = m_lineCurves.isEmpty() ? 1 : 0;
    if (!findNearestCurvePoint(m_plot, int(x), int(y), skip, curve, index, hasGUID))
        return;
    // Only the index of the hit is used, not the curve: markPointByIndex() marks that position on
    // all curves of its map. A hit beyond the end of the GUID list is ignored.
    const QStringList guids = useColumns ? m_plotNode->getColGUIDs() : m_plotNode->getRowGUIDs();
    if (index < guids.size())
        markPointByIndex(guids.at(index), index, true, true);
}

bool Property::markOneByOneInteriorScatter(double x, double y)
{
    if (!isExternalScatter())
        return false;
    const int rowCol = m_plotNode->plotRowColType();
    const int mode = markMode();
    if (rowCol == VLT::Interfaces::PlotEachCol && mode == 0) {
        QList<QwtPlotItem*> curves;
        // Several samples can lie on one curve, so each curve is collected once for the search.
        for (QwtPlotItem* item : m_sampleCurves)
            if (item && !curves.contains(item))
                curves << item;
        QwtPlotItem* found = nullptr;
        int position = -1;
        // A miss still returns true, as the plot type has been dealt with and the general path
        // must not run.
        if (!findNearestItemPoint(curves, int(x), int(y), found, position))
            return true;
        const QStringList rows = m_plotNode->getRowGUIDs();
        for (auto it = m_sampleCurves.cbegin(); it != m_sampleCurves.cend(); ++it) {
            // Translates the hit back to a sample number. Curve and position must both match,
            // since positions repeat between curves: if entry 7 holds the hit curve with position
            // 2 and position 2 was hit, the mark gets the GUID of row 7.
            if (it.value() != found || m_samplePositions.value(it.key(), -1) != position)
                continue;
            if (it.key() >= 0 && it.key() < rows.size())
                markPoint(static_cast<QwtPlotCurve*>(found)->sample(size_t(position)), rows.at(it.key()), true, true);
            break;
        }
    } else if (rowCol == VLT::Interfaces::PlotEachRow && mode == 1) {
        QwtPlotCurve* curve = nullptr;
        int index = -1;
        if (findNearestCurvePoint(m_plot, int(x), int(y), 1, curve, index, hasGUID)) {
            const QStringList cols = m_plotNode->getColGUIDs();
            if (index < cols.size() && size_t(index) < curve->dataSize())
                markPoint(curve->sample(size_t(index)), cols.at(index), true, true);
        }
    }
    return true;
}

void Property::markWithRect(QPointF p1, QPointF p2) { rectMark(p1, p2, true); }

void Property::unmarkWithRect(QPointF p1, QPointF p2) { rectMark(p1, p2, false); }

// Passes !mark and mark as flags, so a rectangle never toggles: marking leaves marked items alone,
// and unmarking leaves unmarked ones alone.
void Property::rectMark(const QPointF& p1, const QPointF& p2, bool mark)
{
    const QPointer<QAction>& action = mark ? m_markWithRectAction : m_unmarkWithRectAction;
    if (markingOff() || !m_markModeCombo || !action || !action->isChecked())
        return;
    // A drag may run in any direction. From (80, 60) to (20, 10) the normalized rectangle has left
    // 20, top 10, right 80 and bottom 60, as the comparisons below require.
    const QRectF rect = QRectF(p1, p2).normalized();
    // All edges count as inside. QRectF::contains() would reject everything for a rectangle of
    // zero width or height, while this test still accepts a point lying exactly on it.
    auto inside = [&rect](const QPointF& p) {
        return rect.left() <= p.x() && p.x() <= rect.right() && rect.top() <= p.y() && p.y() <= rect.bottom();
    };
    if (!rectMarkInteriorScatter(rect, mark)) {
        const int rowCol = m_plotNode->plotRowColType();
        const int mode = markMode();
        const QMap<QString, QwtPlotCurve*>* curves = rectCurveMap();
        if (curves && (rowCol == VLT::Interfaces::PlotEachRow || rowCol == VLT::Interfaces::PlotEachCol)) {
            const bool byRows = rowCol == VLT::Interfaces::PlotEachCol;
            const bool wholeCurves = byRows ? mode == 1 : mode == 0;
            const QStringList guids = byRows ? m_plotNode->getRowGUIDs() : m_plotNode->getColGUIDs();
            if (wholeCurves) {
                for (auto it = curves->cbegin(); it != curves->cend(); ++it) {
                    const QwtPlotCurve* curve = it.value();
                    // One sample inside the rectangle is enough to take the whole curve.
                    for (size_t i = 0; curve && i < curve->dataSize(); ++i)
                        if (inside(transformToCanvas(curve->sample(i)))) {
                            markCurve(it.key(), curve, !mark, mark);
                            break;
                        }
                }
            } else if (const QwtPlotCurve* first = curves->first()) {
                // One variable (sample) is one x position: only the x range counts.
                const size_t n = std::min(first->dataSize(), size_t(guids.size()));
                // The first curve in key order supplies the x positions for all curves. With a
                // rectangle from 100 to 200 and samples at pixels 90, 150 and 210, only index 1 is
                // handled. The limit n keeps the index within both the curve and the GUID list.
                for (size_t i = 0; i < n; ++i) {
                    const double x = transformToCanvas(first->sample(i)).x();
                    if (rect.left() <= x && x <= rect.right())
                        markPointByIndex(guids.at(int(i)), int(i), !mark, mark);
                }
            }
        }
    }
    // The plot does not redraw by itself: marks and unmarks show at once.
    if (m_plot)
        m_plot->replot();
}

// Returns true for every external scatter plot, whether or not a point was hit, so rectMark()
// skips its general path but still replots.
bool Property::rectMarkInteriorScatter(const QRectF& rect, bool mark)
{
    if (!isExternalScatter())
        return false;
    auto inside = [&rect](double x, double y) {
        return rect.left() <= x && x <= rect.right() && rect.top() <= y && y <= rect.bottom();
    };
    const int rowCol = m_plotNode->plotRowColType();
    const int mode = markMode();
    if (rowCol == VLT::Interfaces::PlotEachCol && mode == 0) {
        const QStringList rows = m_plotNode->getRowGUIDs();
        const int samples = m_sampleCurves.size();
        for (int i = 0; i < samples && i < rows.size(); ++i) {
            auto* curve = dynamic_cast<QwtPlotCurve*>(m_sampleCurves.value(i));
            const int position = m_samplePositions.value(i, -1);
            if (!curve || position < 0 || size_t(position) >= curve->dataSize())
                continue;
            const QPointF point = curve->sample(size_t(position));
            const QPointF pixel = transformToCanvas(point);
            // Pixels are cut to whole numbers before the test: 20.7 becomes 20 and is inside a
            // rectangle whose right edge is 20.
            if (inside(double(int(pixel.x())), double(int(pixel.y()))))
                markPoint(point, rows.at(i), !mark, mark);
        }
    } else if (rowCol == VLT::Interfaces::PlotEachRow && mode == 1) {
        const QStringList cols = m_plotNode->getColGUIDs();
        // The sample index on each dot curve is also the column index, so samples beyond the
        // column list are left out. These pixels are compared with their fractions.
        for (const QwtPlotCurve* curve : m_dotCurves)
            for (size_t i = 0; curve && i < curve->dataSize() && int(i) < cols.size(); ++i) {
                const QPointF pixel = transformToCanvas(curve->sample(i));
                if (inside(pixel.x(), pixel.y()))
                    markPoint(curve->sample(i), cols.at(int(i)), !mark, mark);
            }
    }
    return true;
}
