/*
 * Splits one scatter into a curve per distinct grouping value and puts name labels at its points.
 * drawGroups reads the samples of m_curve, which stays the source of the data even while hidden,
 * and fills two maps that tie each grouped point to its group curve and to its position there.
 * showLabels follows these maps to find where a point is drawn. Grouping values are matched to
 * samples by index, so both have to be in the same order. When a panel exists it also holds labels
 * keyed by curve pointer, which is why labels are removed before their curve is freed.
 */
#include "SymbolCurve.h"

#include "plots/LabelMarker.h"
#include "plots/property/Property.h"
#include "plots/qwtext/PlotItemId.h"

#include "matrix/NodeMatrix.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_symbol.h>

#include <cmath>
#include <limits>
#include <vector>

using TaggedCurve = PlotItemTagged<QwtPlotCurve>;

// NaN is the one value unequal to itself, so values != values finds it, and a shorter numbers
// vector afterwards tells that some were there. For example {2, NaN, 1, 2} leaves {2, 1, 2}, which
// becomes {1, 2} and then {1, 2, NaN}.
arma::vec distinctGroups(const arma::vec& values)
{
    arma::vec numbers = values;
    numbers.shed_rows(arma::find(values != values));
    arma::vec groups = numbers.is_empty() ? arma::vec() : arma::vec(arma::unique(numbers));
    if (numbers.n_elem != values.n_elem) {
        groups.resize(groups.n_elem + 1);
        groups(groups.n_elem - 1) = std::numeric_limits<double>::quiet_NaN();
    }
    return groups;
}

bool inGroup(double value, double group)
{
    // A plain comparison would leave the NaN group empty, since NaN does not equal NaN.
    return std::isnan(group) ? std::isnan(value) : value == group;
}

SymbolCurve::SymbolCurve(QObject* owner, const QString& title) : m_curve(new TaggedCurve(title)), m_owner(owner) {}

SymbolCurve::~SymbolCurve()
{
    // The group curves are this object's as the single curve is: left on the
    // plot they would stay drawn after their set went.
    removeGroups();
    m_curve->detach();
    removeLabels();
    // Freed last, since removeLabels still needs the pointer as the panel's key.
    delete m_curve;
}

// Only stores the settings and draws nothing. With differenceShown set, the next
// updateDifferrenceShape call builds the groups.
void SymbolCurve::setContext(bool differenceShown, Property* property, const QString& guid,
                             const QStringList& shapeGUIDs, VLT::Interfaces::NodeMatrix* labelMatrix)
{
    m_differenceShown = differenceShown;
    m_property = property;
    setGUID(guid);
    m_shapeGUIDs = shapeGUIDs;
    m_labelMatrix = labelMatrix;
}

void SymbolCurve::setGUID(const QString& guid)
{
    // The id is reached by a run-time cast because m_curve is held as a plain QwtPlotCurve;
    // without an id part nothing happens.
    if (auto* id = dynamic_cast<PlotItemId*>(m_curve))
        id->setGUID(guid);
}

// The values take effect at the next drawGroups; groups already drawn keep their points.
void SymbolCurve::setGroupValues(arma::Col<double> values) { m_groupValues = std::move(values); }

QColor SymbolCurve::symbolColor() const
{
    return m_curve->symbol() ? m_curve->symbol()->brush().color() : QColor(Qt::black);
}

void SymbolCurve::showDifferrenceShape(bool show)
{
    if (show) {
        // Old groups go first because drawGroups appends to m_groupCurves and would otherwise
        // leave a second set on the plot.
        removeGroups();
        drawGroups();
    } else {
        removeGroups();
        m_curve->setVisible(true);
        m_curve->setItemAttribute(QwtPlotItem::Legend, true);
        m_differenceShown = false;
    }
    afterChange();
}

void SymbolCurve::updateDifferrenceShape(bool hideOnly)
{
    if (!m_differenceShown)
        return;
    // With hideOnly, m_differenceShown stays true and a curve hidden by drawGroups stays hidden,
    // so a later call can bring the groups back.
    removeGroups();
    if (!hideOnly)
        drawGroups();
    afterChange();
}

// Needs m_groupCurves to be empty on entry. With values {5, 7, 5}, group 5 gets points 0 and 2 as
// its samples 0 and 1, and group 7 gets point 1 as its sample 0. Samples beyond the last grouping
// value join no group and are not drawn.
void SymbolCurve::drawGroups()
{
    QwtPlot* plot = m_property ? m_property->getPlot() : m_curve->plot();
    const size_t n = m_curve->dataSize();
    // Grouping values beyond the samples have no point to group.
    const arma::uword used = std::min<arma::uword>(n, m_groupValues.n_elem);
    const arma::vec values = m_groupValues.head(used);
    std::vector<double> x(n), y(n);
    for (size_t i = 0; i < n; ++i) {
        const QPointF p = m_curve->sample(i);
        x[i] = p.x();
        y[i] = p.y();
    }
    const QString title = m_curve->title().text();
    QString suffix;
    if (title == tr("Validation Set"))
        suffix = QStringLiteral(" ");
    else if (title == tr("Prediction Set"))
        suffix = QStringLiteral("  ");

    const arma::vec groups = distinctGroups(values);
    m_pointGroupCurve.clear();
    m_pointIndexInGroup.clear();
    for (arma::uword w = 0; w < groups.n_elem; ++w) {
        std::vector<double> gx, gy;
        for (arma::uword i = 0; i < used; ++i) {
            if (!inGroup(values(i), groups(w)))
                continue;
            // The size before the push is the index this point is about to get in the group curve.
            m_pointIndexInGroup.insert(static_cast<int>(i), static_cast<int>(gx.size()));
            gx.push_back(x[i]);
            gy.push_back(y[i]);
        }
        auto* curve = new TaggedCurve(title + QStringLiteral("  ") + QString("%1").arg(groups(w), 0, 'g', -1, ' ') +
                                      suffix);
        curve->setSamples(gx.data(), gy.data(), static_cast<int>(gx.size()));
        if (plot)
            curve->attach(plot);
        if (m_property)
            m_property->styleDifferenceShapeCurve(this, curve, static_cast<int>(w));
        m_groupCurves.append(curve);
        // The matching points are walked again because the curve did not exist while its samples
        // were being collected.
        for (arma::uword i = 0; i < used; ++i)
            if (inGroup(values(i), groups(w)))
                m_pointGroupCurve.insert(static_cast<int>(i), curve);
    }
    if (m_property)
        m_property->showDifferenceShapeRows(this, true);
    // The whole curve is hidden rather than detached, so its samples remain for the next redraw
    // and its own plot can still be asked for.
    m_curve->setVisible(false);
    m_curve->setItemAttribute(QwtPlotItem::Legend, false);
    m_differenceShown = true;
}

// Leaves m_curve hidden and m_differenceShown unchanged; showing the whole curve again is up to
// the caller.
void SymbolCurve::removeGroups()
{
    if (m_groupCurves.isEmpty())
        return;
    // Called while the group curves are still alive and listed.
    if (m_property)
        m_property->showDifferenceShapeRows(this, false);
    for (QwtPlotCurve* curve : qAsConst(m_groupCurves)) {
        // Labels of a group would stay at its points, keyed by a freed curve.
        if (m_property)
            m_property->deleteLabels(curve);
        curve->detach();
        delete curve;
    }
    m_groupCurves.clear();
    m_pointGroupCurve.clear();
    m_pointIndexInGroup.clear();
}

void SymbolCurve::afterChange()
{
    QwtPlot* plot = m_property ? m_property->getPlot() : m_curve->plot();
    if (!plot)
        return;
    // Auto scaling is switched on again, so a manually set axis range is given up here.
    plot->setAxisAutoScale(QwtPlot::xBottom, true);
    plot->setAxisAutoScale(QwtPlot::yLeft, true);
    plot->updateLegend();
    plot->replot();
}

// Names are looked up by the point's index in the whole curve, but positions come from the curve
// that draws it. With values {5, 7, 5}, point 2 gets names[2] at sample 1 of the curve for group
// 5. A missing name gives an empty label text.
void SymbolCurve::showLabels(int nameSource)
{
    QwtPlot* plot = m_curve->plot();
    if (!plot)
        return;
    QStringList names;
    if (m_labelMatrix)
        m_labelMatrix->getFixedRowNames(nameSource, names);
    // Without this a second call would stack new markers on the old ones.
    removeLabels();
    auto addMarker = [&](int point, QwtPlotCurve* curve, int sample) {
        if (sample < 0 || static_cast<size_t>(sample) >= curve->dataSize())
            return;
        QwtPlotMarker* marker = newLabelMarker(curve->sample(static_cast<size_t>(sample)), names.value(point),
                                               curve->symbol() ? curve->symbol()->brush().color() : QColor(Qt::black));
        // The plot's panel, when there is one, owns the markers with all others.
        if (m_property)
            m_property->m_labelMarkers[curve].append(marker);
        else
            m_labelMarkers.append(marker);
        marker->attach(plot);
    };
    // The flag can be true with no groups drawn, after hideOnly or right after setContext; the
    // labels then sit on the whole curve.
    if (m_differenceShown && !m_groupCurves.isEmpty()) {
        for (auto it = m_pointGroupCurve.cbegin(); it != m_pointGroupCurve.cend(); ++it)
            addMarker(it.key(), it.value(), m_pointIndexInGroup.value(it.key()));
    } else {
        for (size_t i = 0; i < m_curve->dataSize(); ++i)
            addMarker(static_cast<int>(i), m_curve, static_cast<int>(i));
    }
    plot->replot();
}

// Both stores are emptied, since markers made without a panel stay in m_labelMarkers even if a
// panel is set later. Deleting a marker also takes it off its plot.
void SymbolCurve::removeLabels()
{
    if (m_property) {
        m_property->deleteLabels(m_curve);
        for (QwtPlotCurve* curve : qAsConst(m_groupCurves))
            m_property->deleteLabels(curve);
    }
    qDeleteAll(m_labelMarkers);
    m_labelMarkers.clear();
}

void SymbolCurve::detach()
{
    m_curve->detach();
    removeLabels();
}
