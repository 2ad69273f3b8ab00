/*
 * Builds the three label panels from one shared layout and carries their choices between the
 * controls and the plot node's records. Stored choices are loaded before any signal is connected,
 * so opening a panel changes nothing on the plot. The scatter panel renames series itself through
 * the Property panel, while the prediction panel writes its record first and then signals, leaving
 * the relabelling to whoever listens. The biplot panel only lays out its controls.
 */
#include "LabelPanels.h"

#include "Property.h"
#include "plots/PlotRecords.h"
#include "plots/SymbolCurve.h"

#include "plots/NodeMatrixSubSetPlot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItem>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

using VLT::Interfaces::NodeMatrixSubSetPlot;

namespace {

// "No." takes index 0, so two sources give three items and index 2 stands for source 1.
QComboBox* sourceCombo(const QVector<QString>& sources, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->addItem(QObject::tr("No."));
    for (const QString& source : sources)
        combo->addItem(source);
    return combo;
}

// Hands the controls made by buildPanel to the panel's constructor, which copies them into its
// members; the widgets themselves belong to the group box.
struct Controls
{
    QCheckBox* visible;
    QComboBox* first;
    // Null when buildPanel got an empty second caption, so a caller that may pass one has to test
    // it.
    QComboBox* second;
};

// The layout all three panels share: the check box, then one or two captioned
// combos; an empty second caption leaves out the second row.
Controls buildPanel(QWidget* panel, const QString& caption1, const QVector<QString>& sources1,
                    const QString& caption2, const QVector<QString>& sources2, bool secondSpans)
{
    auto* box = new QGroupBox(panel);
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    Controls c{new QCheckBox(QObject::tr("Label Visible"), box), sourceCombo(sources1, box), nullptr};
    auto* top = new QHBoxLayout;
    top->addWidget(c.visible);
    grid->addLayout(top, 0, 0, 1, 2);
    grid->addWidget(new QLabel(caption1, box), 1, 0);
    grid->addWidget(c.first, 1, 1);
    if (!caption2.isEmpty()) {
        c.second = sourceCombo(sources2, box);
        grid->addWidget(new QLabel(caption2, box), 2, 0);
        // The span lets the combo reach into grid column 2; the first combo keeps to column 1.
        grid->addWidget(c.second, 2, 1, 1, secondSpans ? 2 : 1);
    }
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addStretch();
    // Takes the size of the surrounding pane once, at build time; a later resize of the pane is
    // not followed here.
    if (QWidget* pane = panel->parentWidget())
        panel->resize(pane->size());
    return c;
}

} // namespace

void setLabelIndex(QComboBox* combo, int index)
{
    // With three items a stored 2 is kept, while 3 or -1 selects 0. Passing such an index straight
    // on would leave the combo with no selection at all.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

// ---------------------------------------------------------------- scatter plots

DotRootPropertyWidget::DotRootPropertyWidget(NodeMatrixSubSetPlot* node, const QVector<QString>& labelSources,
                                             const QList<QwtPlotCurve*>& curves,
                                             const QVector<QString>& seriesNameSources, Property* property,
                                             QWidget* parent)
    : QWidget(parent), m_property(property), m_plotNode(node), m_labelSources(labelSources), m_curves(curves),
      m_seriesNameSources(seriesNameSources)
{
    if (node)
        m_rootProperty = plotRecord<DotRootProperty>(node, node->m_dotRootPropertyGUID);
    // Only the series of an internal plot of a matrix carry names of their own.
    const bool names = node && !node->bIsAlgorithmPlot && node->plotExteriorInteriorType() == 0;
    // Without names the second caption is empty, so buildPanel makes no name combo and
    // m_seriesNameBox stays null.
    const Controls c = buildPanel(this, tr("Selected Label"), m_labelSources, names ? tr("Scatter Name") : QString(),
                                  m_seriesNameSources, true);
    m_labelVisibleBox = c.visible;
    m_labelSourceBox = c.first;
    m_seriesNameBox = c.second;
    // Without a record the box stays unticked and the combos stay on "No.".
    if (m_rootProperty) {
        m_labelVisibleBox->setChecked(m_rootProperty->m_bLabelVisible);
        m_labelSourceBox->setEnabled(m_rootProperty->m_bLabelVisible);
        setLabelIndex(m_labelSourceBox, m_rootProperty->m_selectedLabelsIndex);
        if (m_seriesNameBox)
            setLabelIndex(m_seriesNameBox, m_rootProperty->m_dotTitleComboBox);
    }
    // Connected after the stored index is set, so that building the panel does not retitle the
    // series.
    if (m_seriesNameBox)
        connect(m_seriesNameBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &DotRootPropertyWidget::dotTitleComboBox);
}

// Stores the chosen entry and fetches one name per series from the Property panel, by column or by
// row depending on what the plot's curves stand for. The choice is recorded even if no names come
// back.
void DotRootPropertyWidget::dotTitleComboBox()
{
    if (!m_plotNode || !m_property || !m_seriesNameBox || m_plotNode->bIsAlgorithmPlot
        || m_plotNode->plotExteriorInteriorType() == 1)
        return;
    const int index = m_seriesNameBox->currentIndex();
    if (m_rootProperty)
        m_rootProperty->m_dotTitleComboBox = index;
    // The sources are numbered without the "No." entry, hence index - 1: "No." asks for source -1
    // and the first title for source 0.
    QStringList names;
    if (m_plotNode->plotRowColType() == VLT::Interfaces::PlotEachCol)
        m_property->getScatterColLabels(names, index - 1);
    else
        m_property->getScatterRowLabels(names, index - 1);
    // Stops at the shorter list: with five curves and three names the last two curves keep their
    // titles.
    for (int i = 0; i < m_curves.size() && i < names.size(); ++i) {
        // This pointer dates from when the panel was built, so it is only compared with the
        // panel's current list until that list confirms it; using it earlier could reach a deleted
        // curve.
        QwtPlotCurve* curve = m_curves.at(i);
        // A series taken off the panel since is left alone.
        if (!m_property->m_dotCurveList.contains(curve))
            continue;
        curve->setTitle(names.at(i));
        if (QStandardItem* row = m_property->m_itemRows.value(curve, nullptr))
            row->setText(names.at(i));
    }
    // One replot after the loop shows all new titles together.
    if (QwtPlot* plot = m_property->getPlot())
        plot->replot();
}

// ---------------------------------------------------------------- biplots

DotRootPropertyWidget2::DotRootPropertyWidget2(const QVector<QString>& scoreSources,
                                               const QVector<QString>& loadingSources, QWidget* parent)
    : QWidget(parent), m_scoreSources(scoreSources), m_loadingSources(loadingSources)
{
    const Controls c =
        buildPanel(this, tr("Scores Label"), m_scoreSources, tr("Loadings Label"), m_loadingSources, false);
    m_labelVisibleBox = c.visible;
    m_scoresLabelBox = c.first;
    m_loadingsLabelBox = c.second;
    m_labelVisibleBox->setCheckable(true);
    // Matches the check box, which starts unticked. Nothing is connected here, so whoever ticks
    // the box must enable the combos as well.
    m_scoresLabelBox->setEnabled(false);
    m_loadingsLabelBox->setEnabled(false);
}

// ---------------------------------------------------------------- prediction plots

DotRootPropertyPredictionWidget::DotRootPropertyPredictionWidget(NodeMatrixSubSetPlot* node,
                                                                 const QVector<QString>& sources1,
                                                                 const QVector<QString>& sources2,
                                                                 const QString& caption1, const QString& caption2,
                                                                 QWidget* parent)
    : QWidget(parent), m_sources1(sources1), m_sources2(sources2)
{
    if (node)
        m_rootProperty = plotRecord<DotRootPropertyPrediction>(node, node->m_dotRootPropertyPredictionGUID);
    // Both captions must be non-empty: an empty caption2 would give no second combo, and
    // m_labelBox2 is used below without a test.
    const Controls c = buildPanel(this, caption1, m_sources1, caption2, m_sources2, false);
    m_labelVisibleBox = c.visible;
    m_labelBox1 = c.first;
    m_labelBox2 = c.second;
    if (m_rootProperty) {
        m_labelVisibleBox->setChecked(m_rootProperty->m_bLabelVisible);
        setLabelIndex(m_labelBox1, m_rootProperty->m_selectedLabelsComboBox1);
        setLabelIndex(m_labelBox2, m_rootProperty->m_selectedLabelsComboBox2);
    }
    // Read back from the box rather than the record, so it also holds when there is no record.
    const bool visible = m_labelVisibleBox->isChecked();
    m_labelBox1->setEnabled(visible);
    m_labelBox2->setEnabled(visible);
    // Connected last: building the panel announces nothing.
    connect(m_labelVisibleBox, &QCheckBox::stateChanged, this, &DotRootPropertyPredictionWidget::slot_checkbox);
    connect(m_labelBox1, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DotRootPropertyPredictionWidget::slot_combobox1);
    connect(m_labelBox2, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DotRootPropertyPredictionWidget::slot_combobox2);
}

// Passes on the combo index, not the source number: with the second source chosen for set 2,
// showLabels gets 2. A set other than 1 or 2 gets 0, the "No." entry.
void DotRootPropertyPredictionWidget::labelSet(SymbolCurve* curve, int set) const
{
    if (!curve)
        return;
    // The check box outranks the combos, whose choice is kept while labels are off.
    if (!m_labelVisibleBox->isChecked())
        return curve->removeLabels();
    const QComboBox* source = set == 1 ? m_labelBox1 : set == 2 ? m_labelBox2 : nullptr;
    curve->showLabels(source ? source->currentIndex() : 0);
}

// The record is written and the combos are switched before the signal goes out, so a listener that
// reads the record or calls labelSet sees the new state. Disabling a combo leaves its index alone,
// so ticking the box again brings back the earlier source.
void DotRootPropertyPredictionWidget::slot_checkbox()
{
    const bool visible = m_labelVisibleBox->isChecked();
    if (m_rootProperty)
        m_rootProperty->m_bLabelVisible = visible;
    m_labelBox1->setEnabled(visible);
    m_labelBox2->setEnabled(visible);
    emit signal_labelChanged();
}

// Stores the index as shown, "No." being 0, which is the form setLabelIndex expects when the panel
// is next built. The store comes before the signal for listeners that read the record.
void DotRootPropertyPredictionWidget::slot_combobox1()
{
    if (m_rootProperty)
        m_rootProperty->m_selectedLabelsComboBox1 = m_labelBox1->currentIndex();
    emit signal_labelChanged();
}

// Independent of the first combo: only the second index is stored, but the signal is the same, so
// a listener cannot tell from it which set changed.
void DotRootPropertyPredictionWidget::slot_combobox2()
{
    if (m_rootProperty)
        m_rootProperty->m_selectedLabelsComboBox2 = m_labelBox2->currentIndex();
    emit signal_labelChanged();
}
