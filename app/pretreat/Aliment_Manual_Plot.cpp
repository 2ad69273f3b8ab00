/*
 * Draws the samples of a node in groups, collects marks by mouse and computes the aligned matrix.
 * setCurrentNode reads the node into m_data, one row per sample, and builds a curve for each row
 * and one for the mean; later slots only attach, shift or mark these curves. A left click adds a
 * mark and another button removes one, transferTo carries the reference's marks to other samples,
 * and alignedMatrix pairs both sets by rank. The vertical offset is written into the curves
 * themselves, so code that changes the visible group or reads values for the result first calls
 * slot_yOffSet(0). m_reference only points at the mean or at one of the samples and owns nothing.
 */
#include "Aliment_Manual_Plot.h"

#include "ManualPlotParts.h"
#include "plots/LayeredPlot.h"
#include "plots/NearestPoint.h"
#include "plots/QwtPlotZoomerEx.h"
#include "plots/ScaleDraw.h"
#include "plots/qwtext/PlotItemId.h"

#include "pretreat/Alignment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>

#include <qwt_picker_machine.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>

#include <algorithm>

using ManualPlot::isShown;

// ---------------------------------------------------------------- picker

Aliment_SamplePicker::Aliment_SamplePicker(QWidget* canvas)
    : QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand, QwtPicker::AlwaysOff, canvas)
{
    setStateMachine(new QwtPickerClickPointMachine());
}

void Aliment_SamplePicker::widgetMousePressEvent(QMouseEvent* event)
{
    // The position is in canvas pixels. Every button other than the left one is reported as false,
    // which slot_selected takes as removal.
    emit signal_mousePress(event->pos(), event->button() == Qt::LeftButton);
    QwtPicker::widgetMousePressEvent(event);
}

// ---------------------------------------------------------------- one curve

Aliment_SampleProperty::Aliment_SampleProperty(int index, QwtPlotCurve* line, QwtPlot* target)
    : sample(index), curve(line), marksCurve(ManualPlot::marksCurve()), plot(target)
{
}

// Owns both curves but not the plot. deleteAll must therefore run before detachItems with
// deletion, or the curves would be deleted twice.
Aliment_SampleProperty::~Aliment_SampleProperty()
{
    detach();
    delete curve;
    delete marksCurve;
}

void Aliment_SampleProperty::attach()
{
    curve->attach(plot);
    marksCurve->attach(plot);
}

void Aliment_SampleProperty::detach()
{
    curve->detach();
    marksCurve->detach();
}

namespace {

// Strict comparison on both sides, so a flat top is no peak: in 1, 3, 3, 1 neither 3 counts. An
// end point needs only its one neighbour to be lower, and a curve with fewer than two points has
// no peak.
bool isLocalMaximum(const arma::rowvec& y, int i)
{
    const int n = int(y.n_elem);
    if (n < 2 || i < 0 || i >= n)
        return false;
    const bool aboveLeft = i == 0 || y(i) > y(i - 1);
    const bool aboveRight = i == n - 1 || y(i) > y(i + 1);
    return aboveLeft && aboveRight;
}

// Points examined walking from e in step until a peak; 0 when the walk leaves the curve.
int walkToPeak(const arma::rowvec& y, int e, int step, int& peak)
{
    int examined = 0;
    // The start counts as examined: from index 1 in 1, 2, 3, 5, 4 a walk to the right returns 3
    // with the peak at 3. A flat top does not stop the walk, which goes on over it to the next
    // strict peak.
    for (int i = e; i >= 0 && i < int(y.n_elem); i += step) {
        ++examined;
        if (isLocalMaximum(y, i)) {
            peak = i;
            return examined;
        }
    }
    return 0;
}

} // namespace

// Keeps the order of the reference marks. Marks outside the target are dropped as well, so the
// result can be shorter than the input.
QVector<int> snapMarksToPeaks(const QVector<int>& reference, const arma::rowvec& target)
{
    QVector<int> out;
    const int n = int(target.n_elem);
    for (int e : reference) {
        if (e < 0 || e >= n)
            continue;
        if (isLocalMaximum(target, e)) {
            out << e;
            continue;
        }
        int left = -1, right = -1;
        // A side is searched only if its direct neighbour is higher. In 1, 5, 3, 2, 4, 6, 1 a mark
        // at 3 has higher neighbours on both sides and examines three points each way, to the
        // peaks at 1 and 5; the tie gives 1.
        const int leftDistance = e > 0 && target(e - 1) > target(e) ? walkToPeak(target, e, -1, left) : 0;
        const int rightDistance = e < n - 1 && target(e + 1) > target(e) ? walkToPeak(target, e, 1, right) : 0;
        if (leftDistance > 0 && rightDistance > 0)
            out << (rightDistance < leftDistance ? right : left);
        else if (leftDistance > 0)
            out << left;
        else if (rightDistance > 0)
            out << right;
    }
    return out;
}

// ---------------------------------------------------------------- plot

Aliment_Manual_Plot::Aliment_Manual_Plot(QWidget* dialog)
    : QWidget(dialog)
    , m_plot(new LayeredPlot(this))
    , m_previousButton(dialog->findChild<QPushButton*>(QStringLiteral("m_preStepBtn")))
    , m_nextButton(dialog->findChild<QPushButton*>(QStringLiteral("m_nextStepBtn")))
    , m_referenceBox(dialog->findChild<QComboBox*>(QStringLiteral("m_baseLineCombobox")))
    , m_currentGroup(dialog->findChild<QPushButton*>(QStringLiteral("m_applyVariableToOthers")))
    , m_nextCheck(dialog->findChild<QCheckBox*>(QStringLiteral("m_applyVariableToNext")))
    , m_previousCheck(dialog->findChild<QCheckBox*>(QStringLiteral("m_applyVariableToPrevious")))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_plot);
    m_zoomer = ManualPlot::setUp(m_plot, m_grid);
    m_picker = new Aliment_SamplePicker(m_plot->canvas());
    m_picker->setEnabled(true);
}

Aliment_Manual_Plot::~Aliment_Manual_Plot()
{
    deleteAll();
}

// The mean is not in m_samples and needs its own delete. m_reference is merely cleared, since its
// object has just been deleted with the samples or the mean.
void Aliment_Manual_Plot::deleteAll()
{
    qDeleteAll(m_samples);
    m_samples.clear();
    delete m_mean;
    m_mean = nullptr;
    m_reference = nullptr;
    m_plot->detachItems(QwtPlotItem::Rtti_PlotMarker, true);
}

void Aliment_Manual_Plot::setCurrentNode(QObject* node)
{
    m_node = node;
    // Called again for each new node, so the connections are made only once; a second connection
    // would run each slot twice per click.
    if (!m_connected) {
        m_connected = true;
        connect(m_picker, &Aliment_SamplePicker::signal_mousePress, this, &Aliment_Manual_Plot::slot_selected);
        if (m_referenceBox)
            connect(m_referenceBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &Aliment_Manual_Plot::slot_baseLineChaged);
    }
    // The properties must go first: they own their curves and detach them, so the call below meets
    // only curves that belong to no property.
    deleteAll();
    m_plot->detachItems(QwtPlotItem::Rtti_PlotCurve, true);
    m_offset = 0;
    m_result.reset();
    ManualPlot::Samples samples = ManualPlot::read(node);
    m_data = std::move(samples.data);
    if (m_data.is_empty()) {
        m_plot->replot();
        return;
    }
    // One mean per variable, taken over the samples: rows (1, 3) and (3, 5) give (2, 4).
    m_means = arma::mean(m_data, 0);
    if (m_referenceBox) {
        // The box is filled silently, as the curves do not exist yet; slot_baseLineChaged is
        // called by hand at the end. Item 0 is the mean and item t + 1 is row t.
        const QSignalBlocker block(m_referenceBox);
        m_referenceBox->clear();
        m_referenceBox->addItem(QIcon(), tr("Sample Mean"), QVariant());
        for (const QString& title : samples.titles)
            m_referenceBox->addItem(QIcon(), title, QVariant());
    }
    // The curves' x values start at 1, so an empty label takes position 0.
    if (!samples.variables.isEmpty())
        m_plot->setAxisScaleDraw(QwtPlot::xBottom, new ScaleDraw(QStringList{QString()} + samples.variables));
    auto line = [](const QString& title, const arma::rowvec& y, const QColor& colour, int width) {
        auto* curve = new PlotItemTagged<QwtPlotCurve>(title);
        curve->setGUID(QString());
        ManualPlot::setValues(curve, y);
        curve->setPen(QPen(colour, width, Qt::SolidLine));
        curve->setStyle(QwtPlotCurve::Lines);
        curve->setLegendIconSize(QSize(22, 4));
        return curve;
    };
    const QVector<QColor>& colours = ManualPlot::colours();
    // The curves are created unattached and stay hidden until showSamples or a choice as reference
    // attaches them. Colours repeat once the palette is used up.
    for (int t = 0; t < int(m_data.n_rows); ++t)
        m_samples.insert(t, new Aliment_SampleProperty(
                                t, line(samples.titles.at(t), m_data.row(t), colours.at(t % colours.size()), 1), m_plot));
    m_mean = new Aliment_SampleProperty(-1, line(tr("Sample Mean"), m_means, Qt::blue, 4), m_plot);
    // m_reference is null after deleteAll, so this skips the reset of the old reference and just
    // makes the mean the reference.
    slot_baseLineChaged(0);
}

void Aliment_Manual_Plot::clearCurves()
{
    deleteAll();
    m_plot->detachItems(QwtPlotItem::Rtti_PlotCurve, true);
    // Without a node the slots return early, so signals that still arrive do nothing.
    m_node = nullptr;
    m_data.reset();
    m_offset = 0;
    m_plot->replot();
}

// Ascending, because QMap iterates by key. A sample that serves as reference is included; the mean
// is not.
QVector<int> Aliment_Manual_Plot::visibleSampleIndices() const
{
    QVector<int> out;
    for (auto it = m_samples.cbegin(); it != m_samples.cend(); ++it)
        if (isShown(it.value()->curve))
            out << it.key();
    return out;
}

// Starts after the last visible sample that is not the reference. With 0, 1, 2 and reference 7
// visible, a size of 3 gives 3, 4, 5 rather than starting at 8. With nothing visible it starts at
// 0, and at the end the group may be shorter or empty.
QVector<int> Aliment_Manual_Plot::nextGroupIndices(int groupSize) const
{
    QVector<int> out;
    if (m_samples.isEmpty())
        return out;
    int start = 0;
    for (int t : visibleSampleIndices())
        if (m_samples.value(t) != m_reference)
            start = t + 1;
    for (int t = start; t < m_samples.size() && out.size() < groupSize; ++t)
        out << t;
    return out;
}

QVector<int> Aliment_Manual_Plot::previousGroupIndices(int groupSize) const
{
    QVector<int> out;
    int first = 0;
    for (int t : visibleSampleIndices())
        if (m_samples.value(t) != m_reference) {
            first = t;
            break;
        }
    // The group ends just before the first visible sample and is cut off at 0: with first 3 and
    // size 5 it is 0, 1, 2. With first 0 it is empty.
    for (int t = std::max(0, first - groupSize); t < first; ++t)
        out << t;
    return out;
}

// Hides the reference too unless it is in rows; redrawMarks attaches it again, so callers redraw
// afterwards.
void Aliment_Manual_Plot::showSamples(const QVector<int>& rows)
{
    for (Aliment_SampleProperty* property : m_samples)
        property->detach();
    if (m_mean)
        m_mean->detach();
    for (int t : rows)
        if (m_samples.contains(t))
            m_samples.value(t)->attach();
}

// Works from the visible curves and m_groupSize, so both must be up to date before the call.
void Aliment_Manual_Plot::updateGroupButtons()
{
    const bool previous = !previousGroupIndices(m_groupSize).isEmpty();
    const bool next = !nextGroupIndices(m_groupSize).isEmpty();
    if (m_previousButton)
        m_previousButton->setEnabled(previous);
    if (m_previousCheck)
        m_previousCheck->setEnabled(previous);
    if (m_nextButton)
        m_nextButton->setEnabled(next);
    if (m_nextCheck)
        m_nextCheck->setEnabled(next);
    if (m_currentGroup)
        m_currentGroup->setEnabled(visibleSampleIndices().size() > 1);
}

void Aliment_Manual_Plot::transferTo(const QVector<int>& rows)
{
    if (!m_reference)
        return;
    for (int t : rows) {
        Aliment_SampleProperty* target = m_samples.value(t);
        // Replaces all marks the target had, including those set by hand. The curve may carry an
        // offset, but one constant added to the whole curve leaves its peaks where they are.
        if (target && target != m_reference)
            target->marks = snapMarksToPeaks(m_reference->marks, ManualPlot::values(target->curve));
    }
}

void Aliment_Manual_Plot::slot_showNextCurves(int groupSize)
{
    changeGroup(true, groupSize);
}

void Aliment_Manual_Plot::slot_showPreCurves(int groupSize)
{
    changeGroup(false, groupSize);
}

void Aliment_Manual_Plot::changeGroup(bool forward, int groupSize)
{
    if (!m_node || m_samples.isEmpty())
        return;
    QCheckBox* carry = forward ? m_nextCheck : m_previousCheck;
    // Must come before showSamples, because the next and previous groups are worked out from what
    // is visible now. Right after the first load the reference has no marks, so nothing is
    // carried.
    if (carry && carry->isChecked())
        transferTo(forward ? nextGroupIndices(m_groupSize) : previousGroupIndices(m_groupSize));
    // Shifts depend on a curve's place among the visible ones. They are taken off the old group
    // and applied afresh to the new one; the value is saved because slot_yOffSet(0) clears
    // m_offset.
    const int offset = m_offset;
    slot_yOffSet(0);
    m_groupSize = groupSize;
    showSamples(forward ? nextGroupIndices(groupSize) : previousGroupIndices(groupSize));
    updateGroupButtons();
    slot_yOffSet(offset);
    redrawMarks(true);
}

void Aliment_Manual_Plot::slot_curveCntChanged(int groupSize)
{
    if (!m_node || m_samples.isEmpty())
        return;
    const int offset = m_offset;
    slot_yOffSet(0);
    m_groupSize = groupSize;
    const QVector<int> shown = visibleSampleIndices();
    int first = -1;
    for (int t : shown)
        if (m_samples.value(t) != m_reference && first < 0)
            first = t;
    const int count = m_samples.size();
    // Keeps the first visible sample if enough samples follow, otherwise moves the group back to
    // end at the last one. With 6, 7, 8 of ten samples visible beside the mean, size 4 gives 6 to
    // 9, while size 5 finds only 3 + 1 and starts at 10 - 5 = 5.
    const int start = shown.size() + nextGroupIndices(groupSize).size() >= groupSize ? std::max(first, 0)
                                                                                       : std::max(0, count - groupSize);
    QVector<int> group;
    for (int t = start; t < count && group.size() < groupSize; ++t)
        group << t;
    showSamples(group);
    updateGroupButtons();
    slot_yOffSet(offset);
    redrawMarks(true);
}

void Aliment_Manual_Plot::slot_baseLineChaged(int item)
{
    if (!m_referenceBox || item < 0 || item >= m_referenceBox->count() || !m_node || m_samples.isEmpty())
        return;
    // Changing an existing reference starts over: the first group is shown and the samples' marks
    // are cleared, since they were set to match the old reference. The mean's marks are not
    // touched.
    if (m_reference) {
        const int offset = m_offset;
        slot_yOffSet(0);
        // The mean keeps its wide pen; only a sample goes back to width 1.
        if (m_reference != m_mean)
            ManualPlot::setPenWidth(m_reference->curve, 1);
        QVector<int> first;
        for (int t = 0; t < m_groupSize && t < m_samples.size(); ++t)
            first << t;
        m_reference->detach();
        showSamples(first);
        updateGroupButtons();
        for (Aliment_SampleProperty* property : m_samples)
            property->marks.clear();
        slot_yOffSet(offset);
    }
    if (item != 0) {
        m_mean->detach();
        // Item 0 is the mean, so item 3 stands for row 2.
        m_reference = m_samples.value(item - 1);
    } else {
        m_reference = m_mean;
    }
    m_reference->attach();
    ManualPlot::setPenWidth(m_reference->curve, 4);
    redrawMarks(true);
}

// Maps a curve found on the plot back to its property, looking among either the data curves or the
// marks curves. Null if no property owns it.
Aliment_SampleProperty* Aliment_Manual_Plot::ownerOf(const QwtPlotCurve* curve, bool marks) const
{
    QList<Aliment_SampleProperty*> all = m_samples.values();
    if (m_mean)
        all << m_mean;
    for (Aliment_SampleProperty* property : all)
        if ((marks ? property->marksCurve : property->curve) == curve)
            return property;
    return nullptr;
}

void Aliment_Manual_Plot::slot_selected(QPoint position, bool left)
{
    if (!m_node || !m_reference)
        return;
    // Items that carry a GUID are passed over when looking for the nearest point.
    auto pickable = [](QwtPlotItem* item) { return plotItemGUID(item).isEmpty(); };
    QwtPlotCurve* curve = nullptr;
    int index = -1;
    if (findNearestCurvePoint(m_plot, position.x(), position.y(), left ? 0 : 1, curve, index, pickable)) {
        if (Aliment_SampleProperty* owner = ownerOf(curve, !left)) {
            if (left) {
                // The same variable is marked only once per curve, so a repeated click changes
                // nothing.
                if (!owner->marks.contains(index))
                    owner->marks << index;
            } else {
                // The index counts points of the marks curve, not variables, so the variable is
                // taken from x, which starts at 1: a point at x = 8 removes mark 7.
                owner->marks.removeOne(int(curve->sample(size_t(index)).x() - 1));
            }
            // No autoscale here, so a click leaves the user's zoom as it is.
            redrawMarks(false);
        }
    }
    updateGroupButtons();
}

void Aliment_Manual_Plot::redrawMarks(bool autoscale)
{
    m_plot->detachItems(QwtPlotItem::Rtti_PlotMarker, true);
    if (m_reference && !isShown(m_reference->curve))
        m_reference->attach();
    QList<Aliment_SampleProperty*> all = m_samples.values();
    if (m_reference && m_reference == m_mean)
        all << m_reference;
    for (Aliment_SampleProperty* property : all) {
        if (!isShown(property->curve))
            continue;
        // The number shown is the rank from left to right, which is also how alignedMatrix pairs
        // marks. Marks 40 and 12 become 2 and 1; adding one at 20 renumbers 40 to 3.
        std::sort(property->marks.begin(), property->marks.end());
        QVector<QPointF> points;
        for (int k = 0; k < property->marks.size(); ++k) {
            const int at = property->marks.at(k);
            if (at < 0 || size_t(at) >= property->curve->dataSize())
                continue;
            const QPointF point = property->curve->sample(size_t(at));
            auto* marker = new QwtPlotMarker();
            marker->setValue(point);
            QwtText label(QStringLiteral("%1").arg(k + 1));
            marker->setLabel(label);
            marker->setLabelAlignment(Qt::AlignTop);
            marker->setSpacing(8);
            marker->attach(m_plot);
            points << point;
        }
        // Set even when there are no points, so that the last removed mark disappears.
        property->marksCurve->setSamples(points);
        property->marksCurve->attach(m_plot);
    }
    if (autoscale) {
        m_plot->setAxisAutoScale(QwtPlot::xBottom, true);
        m_plot->setAxisAutoScale(QwtPlot::yLeft, true);
        // The axes must be recalculated before the zoom base is taken, or the zoomer would keep
        // the old range as its base.
        m_plot->updateAxes();
        m_zoomer->setZoomBase(true);
    }
    m_plot->replot();
}

void Aliment_Manual_Plot::slot_yOffSet(int percent)
{
    if (!m_node || m_samples.isEmpty())
        return;
    if (percent == 0) {
        // Takes the values from m_data again, which removes all shifts exactly. The mean needs no
        // reset: when visible it is first in the list below, and the first curve is never shifted.
        for (auto it = m_samples.cbegin(); it != m_samples.cend(); ++it)
            ManualPlot::setValues(it.value()->curve, m_data.row(arma::uword(it.key())));
        redrawMarks(true);
        m_offset = 0;
        return;
    }
    QList<QwtPlotCurve*> shown;
    if (m_mean && isShown(m_mean->curve))
        shown << m_mean->curve;
    for (Aliment_SampleProperty* property : m_samples)
        if (isShown(property->curve))
            shown << property->curve;
    if (!shown.isEmpty()) {
        const arma::rowvec first = ManualPlot::values(shown.first());
        const double range = first.max() - first.min();
        // Adds only the change since the last offset. With a range of 200, 5 percent lifts the
        // second and third curves by 10 and 20; going on to 8 adds 6 and 12, giving 16 and 32.
        // This holds only while the same curves stay visible.
        for (int k = 1; k < shown.size(); ++k)
            ManualPlot::setValues(shown.at(k), ManualPlot::values(shown.at(k)) + (percent - m_offset) * range * 0.01 * k);
    }
    m_offset = percent;
    redrawMarks(true);
}

void Aliment_Manual_Plot::slot_applyVariableToOthers()
{
    if (!m_node || !m_reference)
        return;
    // The reference may be among the visible samples; transferTo leaves it out.
    transferTo(visibleSampleIndices());
    redrawMarks(true);
}

// Covers every sample, visible or not. The returned reference points to m_result, which the next
// call or a new node overwrites.
const arma::Mat<double>& Aliment_Manual_Plot::alignedMatrix()
{
    // The rows are read from the curves, so a remaining offset would end up in the result.
    slot_yOffSet(0);
    m_result.reset();
    m_unaligned.clear();
    for (Aliment_SampleProperty* property : m_samples) {
        arma::rowvec row = ManualPlot::values(property->curve);
        if (!property->marks.isEmpty() && m_reference) {
            // Sorted copies pair the marks by rank: reference marks 30, 10 and sample marks 12, 33
            // move 12 to 10 and 33 to 30.
            QVector<int> source = property->marks;
            QVector<int> target = m_reference->marks;
            std::sort(source.begin(), source.end());
            std::sort(target.begin(), target.end());
            arma::Col<unsigned int> to(target.size()), from(source.size());
            for (int i = 0; i < target.size(); ++i)
                to(i) = unsigned(target[i]);
            for (int i = 0; i < source.size(); ++i)
                from(i) = unsigned(source[i]);
            arma::rowvec out;
            // Any result other than 0 leaves the row as it was and records the sample's title for
            // the message.
            if (VLT::CDataPretreat::Aligns_LocalLS(row, out, to, from) == 0)
                row = out;
            else
                m_unaligned << property->curve->title().text();
        }
        // Samples come in key order, so row t of the result belongs to row t of the data.
        m_result = arma::join_cols(m_result, arma::mat(row));
    }
    return m_result;
}
