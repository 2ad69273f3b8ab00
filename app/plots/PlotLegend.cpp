#include "PlotLegend.h"

#include <QLayout>

#include <qwt_legend_label.h>
#include <qwt_plot_item.h>

namespace {

const QwtPlotItem* itemOf(const QVariant& itemInfo)
{
    return itemInfo.canConvert<QwtPlotItem*>() ? qvariant_cast<QwtPlotItem*>(itemInfo) : nullptr;
}

QVariant infoOf(const QwtPlotItem* item)
{
    return QVariant::fromValue(const_cast<QwtPlotItem*>(item));
}

} // namespace

PlotLegend::PlotLegend(QWidget* parent) : QwtLegend(parent) {}

PlotLegend::~PlotLegend() = default;

QList<QWidget*> PlotLegend::labelsOf(const QVariant& itemInfo) const
{
    const QwtPlotItem* item = itemOf(itemInfo);
    return item ? m_labels.value(item) : legendWidgets(itemInfo);
}

QWidget* PlotLegend::labelOf(const QwtAbstractLegend* legend, const QVariant& itemInfo)
{
    if (const auto* own = qobject_cast<const PlotLegend*>(legend))
        return own->labelsOf(itemInfo).value(0, nullptr);
    if (const auto* plain = qobject_cast<const QwtLegend*>(legend))
        return plain->legendWidget(itemInfo);
    return nullptr;
}

bool PlotLegend::isEmpty() const
{
    return m_labels.isEmpty() && QwtLegend::isEmpty();
}

void PlotLegend::updateLegend(const QVariant& itemInfo, const QList<QwtLegendData>& data)
{
    const QwtPlotItem* item = itemOf(itemInfo);
    if (!item) {
        QwtLegend::updateLegend(itemInfo, data);
        return;
    }
    QLayout* layout = contentsWidget()->layout();
    auto found = m_labels.find(item);
    if (found == m_labels.end()) {
        if (data.isEmpty())
            return;
        found = m_labels.insert(item, {});
    }
    QList<QWidget*>& labels = found.value();
    while (labels.size() > data.size()) {
        QWidget* label = labels.takeLast();
        m_items.remove(label);
        if (layout)
            layout->removeWidget(label);
        label->hide();
        label->deleteLater();
    }
    for (int i = labels.size(); i < data.size(); ++i) {
        QWidget* label = createWidget(data[i]);
        if (layout)
            layout->addWidget(label);
        // As Qwt does: shown at once, so that a replot right after sees its size.
        if (isVisible())
            label->setVisible(true);
        labels += label;
        m_items.insert(label, item);
        // New labels come last in the layout, and so in the tab order.
        if (m_lastLabel)
            QWidget::setTabOrder(m_lastLabel, label);
        m_lastLabel = label;
    }
    for (int i = 0; i < data.size(); ++i)
        updateWidget(labels[i], data[i]);
    if (labels.isEmpty())
        m_labels.erase(found);
}

QWidget* PlotLegend::createWidget(const QwtLegendData& data) const
{
    QWidget* label = QwtLegend::createWidget(data);
    if (auto* l = qobject_cast<QwtLegendLabel*>(label)) {
        connect(l, &QwtLegendLabel::clicked, this, &PlotLegend::labelClicked);
        connect(l, &QwtLegendLabel::checked, this, &PlotLegend::labelChecked);
    }
    return label;
}

bool PlotLegend::find(const QObject* label, QVariant& itemInfo, int& index) const
{
    const QwtPlotItem* item = m_items.value(label, nullptr);
    if (!item)
        return false;
    index = m_labels.value(item).indexOf(const_cast<QWidget*>(qobject_cast<const QWidget*>(label)));
    itemInfo = infoOf(item);
    return index >= 0;
}

void PlotLegend::labelClicked()
{
    QVariant info;
    int index = -1;
    if (find(sender(), info, index))
        emit clicked(info, index);
}

void PlotLegend::labelChecked(bool on)
{
    QVariant info;
    int index = -1;
    if (find(sender(), info, index))
        emit checked(info, on, index);
}
