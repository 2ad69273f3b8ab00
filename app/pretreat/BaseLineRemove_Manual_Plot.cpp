/*
 * Shows the samples of a node in groups, turns mouse clicks into anchor points and fits a
 * polynomial baseline through them. Each row of the data becomes a sample object owning four
 * curves: original, anchor marks, baseline and corrected. What is displayed is read back from
 * which curves are attached, and what is selected from a pen width of 4, so neither is stored
 * separately. Slots change anchors, order, offset or group and then call refreshAll(), which
 * refits the displayed samples and redraws. The dialog must be set before a node, because samples
 * look up its controls when they are made.
 */
#include "BaseLineRemove_Manual_Plot.h"
#include "ManualPlotParts.h"

#include "plots/LayeredPlot.h"
#include "plots/NearestPoint.h"
#include "plots/QwtPlotZoomerEx.h"
#include "plots/ScaleDraw.h"
#include "plots/qwtext/PlotItemId.h"
#include "widgets/Prompt.h"

#include "pretreat/Baseline.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSpinBox>

#include <qwt_picker_machine.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>


using namespace VLT::Interfaces;

namespace {

// Tag for the computed curves. Picking and deselecting accept curves with an empty GUID, so this
// text keeps baselines and corrected curves out of both.
const QString kNotOrigin = QStringLiteral("Not Origin Data");

// Legend entries are off by default, so the computed curves add none; setCurrentNode() turns them
// on for the original curves.
QwtPlotCurve* makeCurve(const QString& guid)
{
    auto* curve = new PlotItemTagged<QwtPlotCurve>();
    curve->setGUID(guid);
    curve->setItemAttribute(QwtPlotItem::Legend, false);
    return curve;
}

using ManualPlot::setPenWidth;
using ManualPlot::values;

void setCurveY(QwtPlotCurve* curve, const arma::rowvec& y)
{
    ManualPlot::setValues(curve, y);
}

} // namespace

// ---------------------------------------------------------------- picker

BaseLineRemove_SamplePicker::BaseLineRemove_SamplePicker(QWidget* canvas)
    : QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand, QwtPicker::AlwaysOff, canvas)
{
}

void BaseLineRemove_SamplePicker::widgetKeyPressEvent(QKeyEvent* event)
{
    // The state of Ctrl is kept between events so that a later mouse press can report it. The
    // event still goes to the base class, which has its own key handling.
    if (event->key() == Qt::Key_Control)
        m_ctrl = true;
    QwtPicker::widgetKeyPressEvent(event);
}

void BaseLineRemove_SamplePicker::widgetKeyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        m_ctrl = false;
    QwtPicker::widgetKeyReleaseEvent(event);
}

void BaseLineRemove_SamplePicker::widgetMousePressEvent(QMouseEvent* event)
{
    // Any button other than the left one is reported as false, which slot_selected() treats as
    // removing an anchor.
    emit signal_mousePress(event->pos(), event->button() == Qt::LeftButton, m_ctrl);
    QwtPicker::widgetMousePressEvent(event);
}

// ---------------------------------------------------------------- one sample

BaseLineRemove_SampleProperty::BaseLineRemove_SampleProperty(QwtPlotCurve* sample, QwtPlot* plot, QWidget* dialog)
    : sampleCurve(sample)
    , anchorCurve(ManualPlot::marksCurve())
    , correctedCurve(makeCurve(kNotOrigin))
    , baselineCurve(makeCurve(kNotOrigin))
    , m_plot(plot)
    , m_dialog(dialog)
    , m_original(dialog ? dialog->findChild<QCheckBox*>(QStringLiteral("Original_Data_Checkbox")) : nullptr)
    , m_baseline(dialog ? dialog->findChild<QCheckBox*>(QStringLiteral("Base_Line_Checkbox")) : nullptr)
    , m_result(dialog ? dialog->findChild<QCheckBox*>(QStringLiteral("Result_Data_Checkbox")) : nullptr)
{
    // Curves from setCurrentNode() are not attached yet at this point, so their marks stay off the
    // plot until show() is called.
    if (sample->plot())
        anchorCurve->attach(sample->plot());
    // The pen is copied while the sample curve is still thin. The computed curves must stay thin,
    // because a solid curve style with width 4 counts as selected.
    const QPen pen = sample->pen();
    correctedCurve->setPen(pen);
    QPen dashed = pen;
    dashed.setStyle(Qt::DashLine);
    baselineCurve->setPen(dashed);
}

// The sample owns all four curves, including the one passed to the constructor, so no one else may
// delete them. Each is detached first so that the plot keeps no pointer to it.
BaseLineRemove_SampleProperty::~BaseLineRemove_SampleProperty()
{
    for (QwtPlotCurve* curve : {sampleCurve, anchorCurve, correctedCurve, baselineCurve}) {
        curve->detach();
        delete curve;
    }
}

void BaseLineRemove_SampleProperty::toggleAnchor(int index, bool add)
{
    if (add) {
        // Anchors are column indexes in click order, without duplicates: clicking 4, 10 and 4
        // again leaves 4, 10. Removing an index that is not there changes nothing.
        if (!anchors.contains(index))
            anchors.append(index);
    } else {
        anchors.removeAll(index);
    }
}

// A box that was not found counts as unchecked, so a sample without a dialog is never refreshed or
// shown.
bool BaseLineRemove_SampleProperty::anyBoxChecked() const
{
    return (m_original && m_original->isChecked()) || (m_baseline && m_baseline->isChecked())
           || (m_result && m_result->isChecked());
}

bool BaseLineRemove_SampleProperty::isShown() const
{
    // The anchor marks are not asked: a sample counts as displayed through its original, corrected
    // or baseline curve.
    return ManualPlot::isShown(sampleCurve) || ManualPlot::isShown(correctedCurve) || ManualPlot::isShown(baselineCurve);
}

void BaseLineRemove_SampleProperty::show()
{
    // Attaches or detaches each curve by its box, so show() can also hide: with all boxes off it
    // takes the whole sample off the plot. The marks follow the original curve they sit on.
    auto place = [this](QwtPlotCurve* curve, const QCheckBox* box) {
        if (box && box->isChecked())
            curve->attach(m_plot);
        else
            curve->detach();
    };
    place(sampleCurve, m_original);
    place(anchorCurve, m_original);
    place(baselineCurve, m_baseline);
    place(correctedCurve, m_result);
}

void BaseLineRemove_SampleProperty::detach()
{
    for (QwtPlotCurve* curve : {sampleCurve, anchorCurve, correctedCurve, baselineCurve})
        curve->detach();
}

void BaseLineRemove_SampleProperty::refresh()
{
    // refreshAll() calls this for every sample. Leaving hidden ones alone keeps other groups from
    // appearing, and saves fitting them.
    if (!anyBoxChecked() || !isShown())
        return;
    show();
    if (!ManualPlot::isShown(sampleCurve))
        return;
    QVector<double> xs, ys;
    for (int index : anchors) {
        // The height of a mark is read from the curve as drawn, so marks move with the vertical
        // offset. Indexes outside the curve get no mark.
        if (index < 0 || size_t(index) >= sampleCurve->dataSize())
            continue;
        xs << sampleCurve->sample(size_t(index)).x();
        ys << sampleCurve->sample(size_t(index)).y();
    }
    anchorCurve->setSamples(xs, ys);
    anchorCurve->attach(sampleCurve->plot());
}

Polynomial_fitting_SampleProperty::Polynomial_fitting_SampleProperty(QwtPlotCurve* sample, QwtPlot* plot,
                                                                     QWidget* dialog)
    : BaseLineRemove_SampleProperty(sample, plot, dialog), m_spin(nullptr)
{
    if (dialog) {
        if (auto* panel = dialog->findChild<QWidget*>(QStringLiteral("Method_Polynomial_fitting.")))
            m_spin = panel->findChild<QSpinBox*>(QStringLiteral("Method_Polynomial_fitting_Spinbox"));
    }
    if (m_spin) {
        // The spin box starts at 3 for a new node. Its signal is blocked, or the order slot would
        // run and refresh while the samples are still being created.
        const QSignalBlocker block(m_spin);
        m_spin->setValue(3);
    }
}

void Polynomial_fitting_SampleProperty::loadParameters()
{
    // Width 4 marks the selected sample. Blocking the signal lets the box show the stored order
    // without being taken for an edit, which would cause another full refresh.
    if (m_spin && ManualPlot::isShown(sampleCurve) && sampleCurve->pen().width() == 4) {
        const QSignalBlocker block(m_spin);
        m_spin->setValue(order);
    }
}

void Polynomial_fitting_SampleProperty::storeParameters()
{
    // Samples whose original curve is hidden keep their order, even if they were among those asked
    // to take the new value.
    if (m_spin && ManualPlot::isShown(sampleCurve))
        order = m_spin->value();
}

void Polynomial_fitting_SampleProperty::refresh()
{
    // Must come first: it calls show(), which attaches the computed curves again after an earlier
    // refresh without anchors had detached them.
    BaseLineRemove_SampleProperty::refresh();
    if (anchors.isEmpty()) {
        // Clearing fitted is enough to drop an old result: "corrected" may still hold the previous
        // row, but correctedMatrix() checks the flag before using it.
        fitted = false;
        baselineCurve->detach();
        correctedCurve->detach();
        return;
    }
    // The fit is computed while at least one of its two curves is on display. Otherwise fitted and
    // corrected keep the values of the last fit.
    if (!ManualPlot::isShown(baselineCurve) && !ManualPlot::isShown(correctedCurve))
        return;
    // Taken from the curve as drawn, so the vertical offset is part of the input. This is why the
    // offset is set to 0 before results are collected.
    const arma::rowvec y = values(sampleCurve);
    arma::Col<unsigned int> at(anchors.size());
    for (int i = 0; i < anchors.size(); ++i)
        at(i) = unsigned(anchors[i]);
    arma::rowvec baseline, out;
    const VLT::Result result = VLT::CDataPretreat::BaseLine_polynomialFitting(y, at, baseline, out, order);
    fitted = result == 0;
    // On -2 the curves are still drawn, but fitted stays false: changeGroup() then asks for more
    // points and correctedMatrix() keeps the original row. Any other non-zero result empties both
    // curves.
    if (fitted || result == -2) {
        setCurveY(baselineCurve, baseline);
        setCurveY(correctedCurve, out);
    } else {
        baselineCurve->setSamples(QVector<double>(), QVector<double>());
        correctedCurve->setSamples(QVector<double>(), QVector<double>());
    }
    corrected = out;
}

// ---------------------------------------------------------------- plot

BaseLineRemove_Manual_Plot::BaseLineRemove_Manual_Plot(int method, QWidget* parent)
    : QWidget(parent), m_plot(new LayeredPlot(this)), m_method(method)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_plot);
    m_zoomer = ManualPlot::setUp(m_plot, m_grid);
    QWidget* canvas = m_plot->canvas();
    m_picker = new BaseLineRemove_SamplePicker(canvas);
    m_picker->setStateMachine(new QwtPickerClickPointMachine());
    m_picker->setEnabled(true);
}

BaseLineRemove_Manual_Plot::~BaseLineRemove_Manual_Plot()
{
    // Runs before the base class destroys the child plot. A QwtPlot by default deletes the items
    // still attached to it, and the samples would then delete the same curves again.
    deleteSamples();
}

void BaseLineRemove_Manual_Plot::setDialog(QWidget* dialog)
{
    m_dialog = dialog;
}

void BaseLineRemove_Manual_Plot::setButtons(QWidget* previousButton, QWidget* nextButton, QWidget* currentGroup,
                                            QWidget* nextCheck, QWidget* previousCheck, QWidget* applySelected,
                                            QWidget* applyCurrent)
{
    // Null is allowed for these: updateButtons() skips missing widgets, and changeGroup() casts
    // the two check boxes back and tests them.
    m_previousButton = previousButton;
    m_nextButton = nextButton;
    m_currentGroup = currentGroup;
    m_nextCheck = nextCheck;
    m_previousCheck = previousCheck;
    m_applySelected = applySelected;
    m_applyCurrent = applyCurrent;
}

void BaseLineRemove_Manual_Plot::deleteSamples()
{
    qDeleteAll(m_samples);
    m_samples.clear();
}

void BaseLineRemove_Manual_Plot::setCurrentNode(QObject* node)
{
    m_node = node;
    deleteSamples();
    // The false means that curves are detached but not deleted, as they belong to the samples.
    m_plot->detachItems(QwtPlotItem::Rtti_PlotCurve, false);
    m_offset = 0;
    m_data.reset();
    m_result.reset();
    // The connections are made once, with the first node, and serve later ones too. Making them
    // again for each node would run the slots several times per click.
    if (!m_connected && m_node) {
        m_connected = true;
        connect(m_picker, &BaseLineRemove_SamplePicker::signal_mousePress, this,
                &BaseLineRemove_Manual_Plot::slot_selected);
        if (auto* spin = m_dialog ? m_dialog->findChild<QSpinBox*>(QStringLiteral("Method_Polynomial_fitting_Spinbox"))
                                  : nullptr)
            connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                    &BaseLineRemove_Manual_Plot::slot_Polynomial_fitting_SampleProperty_Spinbox);
    }
    ManualPlot::Samples samples = ManualPlot::read(node);
    // Without data the node stays set but there are no samples, so the slots test for both before
    // they work on a group.
    if (samples.data.is_empty()) {
        m_plot->replot();
        return;
    }
    m_data = std::move(samples.data);
    const int nS = int(m_data.n_rows);
    const QStringList& titles = samples.titles;
    // Points are numbered from 1 on the x axis. The empty string takes position 0, so the first
    // variable name falls on x = 1.
    if (!samples.variables.isEmpty())
        m_plot->setAxisScaleDraw(QwtPlot::xBottom, new ScaleDraw(QStringList{QString()} + samples.variables));
    for (int u = 0; u < nS; ++u) {
        auto* curve = makeCurve(QString());
        curve->setTitle(titles.at(u));
        curve->setItemAttribute(QwtPlotItem::Legend, true);
        // Colours repeat once the list is used up. Width 1 means not selected, and it must be set
        // before the sample is constructed because the computed curves copy this pen.
        curve->setPen(QPen(ManualPlot::colours().at(u % ManualPlot::colours().size()), 1, Qt::SolidLine));
        curve->setStyle(QwtPlotCurve::Lines);
        curve->setLegendIconSize(QSize(22, 4));
        setCurveY(curve, m_data.row(arma::uword(u)));
        // The key is the row in m_data, running from 0 without gaps, which the group functions
        // rely on. The curve is not attached here; changeGroup() shows the first group.
        m_samples.insert(u, new Polynomial_fitting_SampleProperty(curve, m_plot, m_dialog));
    }
    setPenWidth(m_samples.value(0)->sampleCurve, 4);
    m_plot->replot();
}

// Also forgets the remembered group, so a later change of a check box has nothing of the old node
// to show. With m_node null, clicks and group changes do nothing.
void BaseLineRemove_Manual_Plot::clearCurves()
{
    detachAll();
    deleteSamples();
    m_rememberedGroup.clear();
    m_node = nullptr;
    m_data.reset();
    m_offset = 0;
    m_plot->replot();
}

int BaseLineRemove_Manual_Plot::sampleOf(const QwtPlotCurve* curve) const
{
    // Marks lead to the same sample as the curve they sit on. Computed curves give -1, which
    // callers must test before looking up a sample.
    for (auto it = m_samples.cbegin(); it != m_samples.cend(); ++it)
        if (it.value()->sampleCurve == curve || it.value()->anchorCurve == curve)
            return it.key();
    return -1;
}

QVector<int> BaseLineRemove_Manual_Plot::displayedSamples() const
{
    QVector<int> out;
    auto* dialogBoxes = m_dialog;
    bool anyBox = false;
    if (dialogBoxes) {
        for (const char* name : {"Original_Data_Checkbox", "Base_Line_Checkbox", "Result_Data_Checkbox"})
            if (auto* box = dialogBoxes->findChild<QCheckBox*>(QLatin1String(name)))
                anyBox = anyBox || box->isChecked();
    }
    // With all boxes off nothing counts as displayed, even if curves are still attached because
    // slot_replot() has not yet taken them down.
    if (!anyBox)
        return out;
    for (auto it = m_samples.cbegin(); it != m_samples.cend(); ++it)
        if (it.value()->isShown())
            out << it.key();
    return out;
}

QList<QwtPlotCurve*> BaseLineRemove_Manual_Plot::selectedCurves() const
{
    QList<QwtPlotCurve*> out;
    for (QwtPlotItem* item : m_plot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
        auto* curve = static_cast<QwtPlotCurve*>(item);
        // This is the definition of "selected". Only attached curves are listed, so a thick curve
        // of a hidden group does not count.
        if (curve->style() == QwtPlotCurve::Lines && curve->pen().width() == 4)
            out << curve;
    }
    return out;
}

QVector<int> BaseLineRemove_Manual_Plot::nextGroup(int groupSize) const
{
    QVector<int> out;
    if (!m_node || m_samples.isEmpty())
        return out;
    int start = 0;
    // Ends up one past the last original curve on display. With 10 samples, 6 to 8 shown and size
    // 3, start is 9 and the group is just 9. With none shown it starts at 0, which gives the first
    // group.
    for (auto it = m_samples.cbegin(); it != m_samples.cend(); ++it)
        if (ManualPlot::isShown(it.value()->sampleCurve))
            start = it.key() + 1;
    for (int u = start; u < m_samples.size() && out.size() < groupSize; ++u)
        out << u;
    return out;
}

QVector<int> BaseLineRemove_Manual_Plot::previousGroup(int groupSize) const
{
    QVector<int> out;
    if (!m_node || m_samples.isEmpty())
        return out;
    const QVector<int> shown = displayedSamples();
    const int first = shown.isEmpty() ? 0 : shown.first();
    // Cut off at sample 0: with 2 as the first one shown and size 5 the group is 0 and 1, and with
    // 0 as the first it is empty.
    for (int u = first - std::min(groupSize, first); u < first; ++u)
        out << u;
    return out;
}

void BaseLineRemove_Manual_Plot::detachAll()
{
    for (BaseLineRemove_SampleProperty* sample : m_samples)
        sample->detach();
}

void BaseLineRemove_Manual_Plot::refreshAll(bool rescale)
{
    for (BaseLineRemove_SampleProperty* sample : m_samples)
        sample->refresh();
    if (rescale) {
        // The axes must be recalculated before the zoomer takes them as its base, or zooming out
        // would return to the range of the previous curves. Without rescale the user's current
        // zoom is kept.
        m_plot->setAxisAutoScale(QwtPlot::xBottom, true);
        m_plot->setAxisAutoScale(QwtPlot::yLeft, true);
        m_plot->updateAxes();
        m_zoomer->setZoomBase(true);
    }
    m_plot->replot();
}

void BaseLineRemove_Manual_Plot::selectCurve(QwtPlotCurve* curve, bool keepOthers)
{
    if (!curve)
        return;
    if (!keepOthers) {
        for (QwtPlotCurve* selected : selectedCurves())
            if (plotItemGUID(selected).isEmpty())
                setPenWidth(selected, 1);
    }
    setPenWidth(curve, 4);
}

void BaseLineRemove_Manual_Plot::loadSelected()
{
    const QList<QwtPlotCurve*> selected = selectedCurves();
    // The spin box follows a single selection. With several selected it keeps its number, which
    // the button for selected samples can then apply to all of them.
    if (selected.size() == 1 && sampleOf(selected.first()) >= 0)
        m_samples.value(sampleOf(selected.first()))->loadParameters();
}

void BaseLineRemove_Manual_Plot::updateButtons()
{
    auto enable = [](QWidget* widget, bool on) {
        if (widget)
            widget->setEnabled(on);
    };
    const bool previous = !previousGroup(m_groupSize).isEmpty();
    const bool next = !nextGroup(m_groupSize).isEmpty();
    // With several curves selected it is not clear whose anchors to copy, so copying is disabled
    // and applying the order to the selection is enabled. With one, the spin box already sets the
    // order directly.
    if (selectedCurves().size() > 1) {
        enable(m_currentGroup, false);
        enable(m_nextCheck, false);
        enable(m_previousCheck, false);
        enable(m_applySelected, true);
    } else {
        enable(m_applySelected, false);
        enable(m_currentGroup, displayedSamples().size() >= 2);
        enable(m_previousCheck, previous);
        enable(m_nextCheck, next);
    }
    enable(m_previousButton, previous);
    enable(m_nextButton, next);
}

void BaseLineRemove_Manual_Plot::slot_showNextCurves(int groupSize)
{
    changeGroup(true, groupSize);
}

void BaseLineRemove_Manual_Plot::slot_showPreCurves(int groupSize)
{
    changeGroup(false, groupSize);
}

void BaseLineRemove_Manual_Plot::changeGroup(bool forward, int groupSize)
{
    if (!m_node || m_samples.isEmpty())
        return;
    QString unfitted;
    // A group can be left once each displayed sample has a fit; otherwise the titles of the others
    // are listed and nothing changes. On the first call nothing is displayed, so the check passes.
    for (int u : displayedSamples())
        if (!m_samples.value(u)->fitted)
            unfitted += m_samples.value(u)->sampleCurve->title().text() + QStringLiteral(",  ");
    if (!unfitted.isEmpty()) {
        Prompt::information(this, QStringLiteral(" "),
                            tr("More Data Points need to be Selected for Fitting to the Following Samples:")
                                + QStringLiteral("   ") + unfitted);
        return;
    }
    auto* carry = qobject_cast<QCheckBox*>(forward ? m_nextCheck : m_previousCheck);
    const QList<QwtPlotCurve*> selected = selectedCurves();
    if (carry && carry->isChecked() && !selected.isEmpty() && sampleOf(selected.first()) >= 0) {
        const QVector<int> anchors = m_samples.value(sampleOf(selected.first()))->anchors;
        // The copied anchors replace those the target samples had. This must happen before
        // detachAll(), since both group functions work from what is displayed.
        for (int u : forward ? nextGroup(m_groupSize) : previousGroup(m_groupSize))
            m_samples.value(u)->anchors = anchors;
    }
    // The offset depends on a curve's place in the group, so it is removed from the old group and
    // applied again to the new one below. It is saved here because slot_yOffSet(0) resets
    // m_offset.
    const int offset = m_offset;
    slot_yOffSet(0);
    m_groupSize = groupSize;
    // Worked out before the old group is detached: afterwards nothing is displayed, and forward
    // would always give the first group.
    const QVector<int> group = forward ? nextGroup(groupSize) : previousGroup(groupSize);
    detachAll();
    for (int u : group)
        m_samples.value(u)->show();
    updateButtons();
    // With the original curves switched off there is nothing to select. Otherwise the first one is
    // selected, and thick curves left from an earlier visit to this group become thin again.
    if (!group.isEmpty() && ManualPlot::isShown(m_samples.value(group.first())->sampleCurve))
        selectCurve(m_samples.value(group.first())->sampleCurve, false);
    loadSelected();
    slot_yOffSet(offset);
    refreshAll(true);
}

void BaseLineRemove_Manual_Plot::slot_curveCntChanged(int groupSize)
{
    if (!m_node || m_samples.isEmpty())
        return;
    const int offset = m_offset;
    slot_yOffSet(0);
    const QVector<int> shown = displayedSamples();
    // Asks whether enough samples remain from the first one shown. With 10 samples, 6 to 8 shown
    // and size 5, 3 + 1 is less than 5, so the group starts at 10 - 5 = 5. With size 4 it stays at
    // 6 and ends at 9.
    const bool fromFirst = shown.size() + nextGroup(groupSize).size() >= groupSize;
    m_groupSize = groupSize;
    const int count = m_samples.size();
    const int start = fromFirst ? (shown.isEmpty() ? 0 : shown.first()) : std::max(0, count - groupSize);
    detachAll();
    for (int u = start; u < count && u < start + groupSize; ++u)
        m_samples.value(u)->show();
    const QList<QwtPlotCurve*> selected = selectedCurves();
    // Regrouping can bring back several thick curves, so the selection is reduced to the first of
    // them.
    if (!selected.isEmpty())
        selectCurve(selected.first(), false);
    loadSelected();
    updateButtons();
    slot_yOffSet(offset);
    refreshAll(true);
}

void BaseLineRemove_Manual_Plot::slot_selected(QPoint position, bool left, bool ctrl)
{
    if (!m_node)
        return;
    auto pickable = [](QwtPlotItem* item) { return plotItemGUID(item).isEmpty(); };
    QwtPlotCurve* curve = nullptr;
    int index = -1;
    if (findNearestCurvePoint(m_plot, position.x(), position.y(), left ? 0 : 1, curve, index, pickable)) {
        const int u = sampleOf(curve);
        if (u >= 0) {
            BaseLineRemove_SampleProperty* sample = m_samples.value(u);
            if (left) {
                sample->toggleAnchor(index, true);
                selectCurve(curve, ctrl);
            } else {
                // The found curve can be the marks, where the index counts marks and not columns.
                // The column is therefore taken from x, which starts at 1: a mark at x = 5 removes
                // anchor 4.
                sample->toggleAnchor(int(curve->sample(size_t(index)).x() - 1), false);
                selectCurve(sample->sampleCurve, ctrl);
            }
            // No rescaling, so the user can place several anchors while zoomed in.
            refreshAll(false);
        }
    }
    loadSelected();
    updateButtons();
}

void BaseLineRemove_Manual_Plot::slot_yOffSet(int percent)
{
    if (!m_node || m_samples.isEmpty())
        return;
    if (percent == 0) {
        // Offset 0 copies the original rows back instead of subtracting, so no rounding errors
        // remain. All samples are restored, hidden ones too, and the displayed ones are fitted
        // again on the true values.
        for (auto it = m_samples.cbegin(); it != m_samples.cend(); ++it)
            setCurveY(it.value()->sampleCurve, m_data.row(arma::uword(it.key())));
        refreshAll(true);
        m_offset = 0;
        return;
    }
    QList<QwtPlotCurve*> shown;
    for (BaseLineRemove_SampleProperty* sample : m_samples)
        if (ManualPlot::isShown(sample->sampleCurve))
            shown << sample->sampleCurve;
    if (!shown.isEmpty()) {
        const arma::rowvec first = values(shown.first());
        const double range = first.is_empty() ? 0.0 : first.max() - first.min();
        // Adds just the change since the last offset. With a range of 2 and a step from 10 to 15
        // percent, the third curve (k = 2) rises by 5 * 2 * 0.01 * 2 = 0.2. The first curve never
        // moves, so the range stays the same reference.
        for (int k = 1; k < shown.size(); ++k)
            setCurveY(shown.at(k), values(shown.at(k)) + (percent - m_offset) * range * 0.01 * k);
    }
    m_offset = percent;
    refreshAll(true);
}

void BaseLineRemove_Manual_Plot::slot_applyVariableToOthers()
{
    const QList<QwtPlotCurve*> selected = selectedCurves();
    if (!m_node || selected.isEmpty() || sampleOf(selected.first()) < 0)
        return;
    const QVector<int> anchors = m_samples.value(sampleOf(selected.first()))->anchors;
    // Anchors are column indexes and all samples have the same columns, so they can be copied as
    // they are. Each sample keeps its own order and is fitted to its own values.
    for (int u : displayedSamples())
        m_samples.value(u)->anchors = anchors;
    refreshAll(true);
}

void BaseLineRemove_Manual_Plot::slot_applyToSelectBtn()
{
    for (QwtPlotCurve* curve : selectedCurves())
        if (sampleOf(curve) >= 0)
            m_samples.value(sampleOf(curve))->storeParameters();
    refreshAll(true);
}

void BaseLineRemove_Manual_Plot::slot_applyToCurrentBtn()
{
    for (int u : displayedSamples())
        m_samples.value(u)->storeParameters();
    refreshAll(true);
}

void BaseLineRemove_Manual_Plot::slot_Polynomial_fitting_SampleProperty_Spinbox(int order)
{
    const QList<QwtPlotCurve*> selected = selectedCurves();
    // Takes effect at once for a single selected sample. With several, the new value waits in the
    // spin box until one of the apply buttons stores it.
    if (selected.size() != 1 || sampleOf(selected.first()) < 0)
        return;
    if (auto* sample = dynamic_cast<Polynomial_fitting_SampleProperty*>(m_samples.value(sampleOf(selected.first()))))
        sample->order = order;
    refreshAll(true);
}

void BaseLineRemove_Manual_Plot::slot_replot()
{
    const QVector<int> shown = displayedSamples();
    // Remembered because switching off all boxes detaches every curve. When a box is ticked again
    // nothing is displayed, and this list tells which samples to bring back.
    if (!shown.isEmpty())
        m_rememberedGroup = shown;
    for (int u : m_rememberedGroup)
        if (m_samples.contains(u))
            m_samples.value(u)->show();
    refreshAll(true);
}

const arma::Mat<double>& BaseLineRemove_Manual_Plot::correctedMatrix()
{
    // Removes the display offset and refits the displayed samples on the original values, so the
    // rows collected below are not shifted. The plot stays at offset 0 afterwards.
    slot_yOffSet(0);
    m_result.reset();
    for (auto it = m_samples.cbegin(); it != m_samples.cend(); ++it) {
        BaseLineRemove_SampleProperty* sample = it.value();
        // A sample without a valid fit, or with a row of another length, contributes its original
        // row. The result thus has one row per sample in the original order and the same shape as
        // the data.
        const bool usable = sample->fitted && sample->corrected.n_elem == m_data.n_cols;
        m_result.insert_rows(m_result.n_rows, usable ? sample->corrected : arma::rowvec(m_data.row(arma::uword(it.key()))));
    }
    return m_result;
}
