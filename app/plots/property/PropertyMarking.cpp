// Marks of the property panel: one overlay curve of hatched circles per
// marked sample, variable or curve, keyed by its GUID.
#include "Property.h"

#include "plots/NodeMatrixSubSetPlot.h"

#include <QComboBox>
#include <QSet>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

#include <utility>

using VLT::Interfaces::NodeMatrixSubSetPlot;

namespace {

QwtPlotCurve* newOverlay(const QPolygonF& points)
{
    auto* curve = new QwtPlotCurve(QString());
    curve->setStyle(QwtPlotCurve::Dots);
    curve->setItemAttribute(QwtPlotItem::Legend, false);
    curve->setSymbol(
        new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::blue, Qt::BDiagPattern), QPen(Qt::red, 1), QSize(10, 10)));
    curve->setSamples(points);
    return curve;
}

} // namespace

bool Property::isExternalScatter() const
{
    return m_plotNode && m_plotNode->plotCurveType() == VLT::Interfaces::PlotScatter
        && m_plotNode->plotExteriorInteriorType() == 1;
}

int Property::markMode() const
{
    return m_markModeCombo ? m_markModeCombo->currentIndex() : 0;
}

QMap<QString, QwtPlotCurve*>& Property::wholeCurveMap()
{
    return m_dotCurves.isEmpty() ? m_lineCurves : m_dotCurves;
}

void Property::removeMark(const QString& guid)
{
    // Deleting a Qwt item detaches it from its plot.
    delete m_markOneByOneCurves.take(guid);
}

void Property::addMark(const QString& guid, const QPolygonF& points)
{
    QwtPlotCurve* overlay = newOverlay(points);
    if (m_plot)
        overlay->attach(m_plot);
    m_markOneByOneCurves.insert(guid, overlay);
}

void Property::clearMarks(bool replot)
{
    const auto marks = std::exchange(m_markOneByOneCurves, {});
    qDeleteAll(marks);
    if (replot && m_plot)
        m_plot->replot();
}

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
    QPolygonF points;
    points.reserve(int(curve->dataSize()));
    for (size_t i = 0; i < curve->dataSize(); ++i)
        points << curve->sample(i);
    addMark(guid, points);
}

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
    if (isExternalScatter() && m_plotNode->plotRowColType() == VLT::Interfaces::PlotEachCol) {
        auto* curve = dynamic_cast<QwtPlotCurve*>(m_sampleCurves.value(index));
        const int position = m_samplePositions.value(index, -1);
        if (curve && position >= 0 && size_t(position) < curve->dataSize())
            points << curve->sample(size_t(position));
    } else {
        const QMap<QString, QwtPlotCurve*>& source = type == VLT::Interfaces::PlotLine ? m_lineCurves : m_dotCurves;
        for (QwtPlotCurve* curve : source) {
            if (!curve || size_t(index) >= curve->dataSize())
                continue;
            QPointF p = curve->sample(size_t(index));
            if (curve->yAxis() == QwtPlot::yRight && m_plot) {
                // The overlay lives on the left axis: same screen place.
                const double y = m_plot->canvasMap(QwtPlot::yRight).transform(p.y());
                p.setY(m_plot->canvasMap(QwtPlot::yLeft).invTransform(y));
            }
            points << p;
        }
    }
    addMark(guid, points);
}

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

bool Property::reverseMarkInteriorScatterSlot()
{
    if (!isExternalScatter())
        return false;
    const int rowCol = m_plotNode->plotRowColType();
    if (rowCol == VLT::Interfaces::PlotEachCol && markMode() == 0) {
        const QStringList rows = m_plotNode->getRowGUIDs();
        const int samples = m_sampleCurves.size();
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
    if (!m_plotNode || m_plotNode->bIsAlgorithmPlot || reverseMarkInteriorScatterSlot())
        return;
    const int rowCol = m_plotNode->plotRowColType();
    const int mode = markMode();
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

void Property::markByGUIDs(const QStringList& guids, bool samples)
{
    if (!m_plotNode || m_plotNode->bIsAlgorithmPlot || (m_dotCurves.isEmpty() && m_lineCurves.isEmpty()))
        return;
    clearMarks(false);
    const QSet<QString> wanted(guids.cbegin(), guids.cend());
    const int rowCol = m_plotNode->plotRowColType();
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

void Property::scatterLabelChangedCheckBox() { reapplyScatterLabels(); }
void Property::scatterLabelChangedInteriorColCheckBox() { reapplyScatterLabels(); }
