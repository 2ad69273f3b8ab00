/*
 * Restores a curve's stored symbol and grouping choice into controls, then turns every later
 * change into calls on the curve, a write to the plot record and a signal. The column combo and
 * the check box both end in showDifferenceShapeCheckBox, which reads the box to decide whether the
 * points are grouped. The Syn slots take a choice from outside: with the curve on a plot they
 * change the control and let its own signal do the work, otherwise they change it silently. All of
 * it relies on the record found in the constructor, without which no controls exist.
 */
#include "InternalScatterColPropertyWidget.h"

#include "plots/PlotRecords.h"
#include "plots/SymbolCurve.h"
#include "plots/qwtext/PlotItemId.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixSubSetPlot;

InternalScatterColPropertyWidget::InternalScatterColPropertyWidget(NodeMatrixSubSetPlot* node,
                                                                   SymbolCurve* symbolCurve, QwtPlot* plot,
                                                                   Property* panel, QWidget* parent)
    : SeriesEditor(symbolCurve ? symbolCurve->m_curve : nullptr, plot, Traits{true, false, true, true}, parent),
      m_symbolCurve(symbolCurve)
{
    m_panel = panel;
    m_record = plotRecord<InternalScatterColProperty>(node, plotItemGUID(m_curve));
    if (!m_record || !m_curve)
        return;
    // The curve goes with its owner; the editor stays with the panel.
    connect(symbolCurve, &QObject::destroyed, this, [this] { m_curve = nullptr; });
    InternalScatterColProperty& r = *m_record;
    auto* box = new QGroupBox(this);
    buildSymbolEditor(box, {r.m_symbolShapeStyle, r.m_symbolSize, r.m_symbolBrushColor, r.m_symbolPenColor,
                            r.m_bSymbolPenAndBrushColorSame},
                      1);
    page()->addWidget(box);
    if (!symbolCurve->m_groupValues.is_empty()) {
        m_classGroup = new QGroupBox(this);
        m_differentSymbolCheck = new QCheckBox(tr("Different Symbol to each Sample"), m_classGroup);
        m_differentSymbolCheck->setChecked(r.m_showDifferenceShapeCheckBox);
        m_yColumnCombo = new QComboBox(m_classGroup);
        auto* grid = new QGridLayout(m_classGroup);
        grid->setColumnStretch(1, 1);
        grid->addWidget(new QLabel(tr("Dependent Variable y"), m_classGroup), 0, 0);
        grid->addWidget(m_yColumnCombo, 0, 1);
        grid->addWidget(m_differentSymbolCheck, 2, 0);
        // In other cases the combo stays empty, which also leaves the check box disabled below.
        if (node->bIsAlgorithmPlot && symbolCurve->m_labelMatrix)
            for (const QString& title : symbolCurve->m_labelMatrix->getY_Title())
                m_yColumnCombo->addItem(title);
        // An index beyond the titles leaves the combo without a selection (-1), which groupBy
        // turns down.
        m_yColumnCombo->setCurrentIndex(r.m_symbolColCombobox);
        page()->addWidget(m_classGroup);
        // While each group has its own symbol the single one does not apply.
        m_symbolGroup->setEnabled(!r.m_showDifferenceShapeCheckBox);
        m_yColumnCombo->setEnabled(r.m_showDifferenceShapeCheckBox);
        // Without a y column there is nothing to group by.
        m_differentSymbolCheck->setEnabled(m_yColumnCombo->count() > 0);
    }
    connectControls();
    // Connected only after the stored values are in place; otherwise restoring them would regroup
    // the curve, rewrite the record and emit signals.
    if (m_yColumnCombo) {
        connect(m_yColumnCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &InternalScatterColPropertyWidget::symbolColCombobox);
        connect(m_differentSymbolCheck, &QCheckBox::stateChanged, this,
                &InternalScatterColPropertyWidget::showDifferenceShapeCheckBox);
    }
}

bool InternalScatterColPropertyWidget::onPlot() const
{
    return m_symbolCurve && m_curve && m_curve->plot();
}

bool InternalScatterColPropertyWidget::groupBy(int column)
{
    const NodeMatrix* matrix = m_symbolCurve ? m_symbolCurve->m_labelMatrix : nullptr;
    const arma::mat* y = matrix ? matrix->getY() : nullptr;
    // The sign is tested before the cast to an unsigned index. With 3 columns, 0 to 2 pass and 3
    // is refused, leaving the curve's values as they were.
    if (!y || column < 0 || arma::uword(column) >= y->n_cols)
        return false;
    m_symbolCurve->setGroupValues(y->col(arma::uword(column)));
    return true;
}

void InternalScatterColPropertyWidget::showDifferenceShapeCheckBox(int state)
{
    // A check box exists only if the constructor found a record, so m_record needs no test of its
    // own here.
    if (!m_symbolCurve || !m_differentSymbolCheck)
        return;
    const bool grouped = m_differentSymbolCheck->isChecked();
    if (grouped) {
        // An index that names no y column regroups nothing.
        if (groupBy(m_yColumnCombo->currentIndex())) {
            // Off and on again after groupBy, so that the second call works with the new column's
            // values even if grouping was already on.
            m_symbolCurve->showDifferrenceShape(false);
            m_symbolCurve->showDifferrenceShape(true);
        }
    } else {
        m_symbolCurve->showDifferrenceShape(false);
    }
    m_yColumnCombo->setEnabled(grouped);
    m_record->m_showDifferenceShapeCheckBox = grouped;
    m_symbolGroup->setEnabled(!grouped);
    // The state is only passed on; the grouping above came from the box itself.
    emit showDifferenceShape(state);
    if (m_plot)
        m_plot->updateLegend();
}

void InternalScatterColPropertyWidget::symbolColCombobox(int index)
{
    if (!m_symbolCurve || !m_yColumnCombo || index < 0)
        return;
    groupBy(index);
    // Applies the new column through the same path as the check box; the 1 serves merely as the
    // emitted state.
    showDifferenceShapeCheckBox(1);
    m_record->m_symbolColCombobox = index;
    emit symbolColChanged(index);
}

// The test for an unchanged index ends the echo between two editors connected both ways: one sends
// 2, the other selects 2 and sends it back, and the first already shows 2 and returns.
void InternalScatterColPropertyWidget::symbolColComboboxSyn(int index)
{
    if (!m_yColumnCombo || index < 0 || index >= m_yColumnCombo->count() || m_yColumnCombo->currentIndex() == index)
        return;
    if (onPlot()) {
        m_yColumnCombo->setCurrentIndex(index);
        return;
    }
    // With the signal blocked symbolColCombobox does not run, so the index has to be recorded
    // here.
    const QSignalBlocker quiet(m_yColumnCombo);
    m_yColumnCombo->setCurrentIndex(index);
    m_record->m_symbolColCombobox = index;
}

void InternalScatterColPropertyWidget::showDifferenceShapeSyn(int state)
{
    // Any non-zero state counts as checked: both the 2 of a ticked box and the 1 sent by
    // symbolColCombobox.
    const bool wanted = state != 0;
    if (!m_differentSymbolCheck || m_differentSymbolCheck->isChecked() == wanted)
        return;
    if (onPlot()) {
        m_differentSymbolCheck->setChecked(wanted);
        return;
    }
    // Off the plot only the box follows; the record and the groups stay.
    const QSignalBlocker quiet(m_differentSymbolCheck);
    m_differentSymbolCheck->setChecked(wanted);
}
