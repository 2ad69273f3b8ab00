#pragma once
// The legend beside a plot: Qwt's legend with the same labels, layout and
// signals, kept in a hash by plot item. Qwt's own legend finds an item's
// labels by a linear search and sets the tab order of every label whenever
// one item changes, so a plot of thousands of curves took seconds to fill
// and to empty its legend; here an item's change costs the same whatever
// the number of items.

#include <QHash>
#include <QList>
#include <QPointer>

#include <qwt_legend.h>

class QwtPlotItem;

class PlotLegend : public QwtLegend
{
    Q_OBJECT
public:
    explicit PlotLegend(QWidget* parent = nullptr);
    ~PlotLegend() override;

    // The labels of the item that itemInfo names (QwtPlot::itemToInfo).
    QList<QWidget*> labelsOf(const QVariant& itemInfo) const;
    // The first label of the item, on any legend a plot shows; null without one.
    static QWidget* labelOf(const QwtAbstractLegend* legend, const QVariant& itemInfo);

    bool isEmpty() const override;

public slots:
    void updateLegend(const QVariant& itemInfo, const QList<QwtLegendData>& data) override;

protected:
    QWidget* createWidget(const QwtLegendData& data) const override;

private slots:
    void labelClicked();
    void labelChecked(bool on);

private:
    // The item of a label and the label's place among the item's labels.
    bool find(const QObject* label, QVariant& itemInfo, int& index) const;

    QHash<const QwtPlotItem*, QList<QWidget*>> m_labels;
    QHash<const QObject*, const QwtPlotItem*> m_items;
    // The last label in the tab order, where the next one is appended.
    QPointer<QWidget> m_lastLabel;
};
