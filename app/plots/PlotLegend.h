#pragma once
// The legend beside a plot: Qwt's legend with the same entries, layout,
// scrolling, signals and exports, for plots of thousands of curves. Qwt's
// legend keeps a label widget per entry, finds an entry's labels by a linear
// search and sets the tab order of all labels whenever one changes: a plot
// of 5000 curves took seconds to fill and to empty its legend, and every
// repaint of the window went through its 5000 widgets. Here each entry holds
// a place of its label's size in Qwt's grid layout, and labels exist only
// for the entries in sight, laid on their places and made again as the
// legend scrolls; an entry's check state is kept with the entry.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVector>

#include <qwt_legend.h>
#include <qwt_legend_data.h>

class QSpacerItem;
class QwtLegendLabel;
class QwtPlot;
class QwtPlotItem;

class PlotLegend : public QwtLegend
{
    Q_OBJECT
public:
    explicit PlotLegend(QWidget* parent = nullptr);
    ~PlotLegend() override;

    // The legend data of the item that itemInfo names (QwtPlot::itemToInfo).
    QList<QwtLegendData> dataOf(const QVariant& itemInfo) const;
    // The labels shown for the item's entries; none while out of sight.
    QList<QWidget*> labelsOf(const QVariant& itemInfo) const;
    // The first label of the item on any legend a plot shows; null without one.
    static QWidget* labelOf(const QwtAbstractLegend* legend, const QVariant& itemInfo);
    // The check state of the item's first entry, also out of sight.
    bool isChecked(const QVariant& itemInfo) const;
    void setChecked(const QVariant& itemInfo, bool on);
    // Sets the check state of every entry of any legend a plot shows: on for
    // the item, off for the others (none: all off).
    static void checkOnly(QwtAbstractLegend* legend, const QwtPlot* plot, const QwtPlotItem* item);

    bool isEmpty() const override;
    // Into an export: the entries that fit in rect, then "and N more" where
    // not all do (a legend of thousands of entries ran down the page).
    void renderLegend(QPainter* painter, const QRectF& rect, bool fillBackground) const override;

public slots:
    void updateLegend(const QVariant& itemInfo, const QList<QwtLegendData>& data) override;

protected:
    QWidget* createWidget(const QwtLegendData& data) const override;

private slots:
    void labelClicked();
    void labelChecked(bool on);
    // Lays labels on the places in sight and takes the others away.
    void placeLabels();

private:
    class PlacingLayout;
    struct Entry
    {
        QList<QwtLegendData> data;
        QVector<QSpacerItem*> places;
        QVector<bool> checked;
    };
    struct Place
    {
        const QwtPlotItem* item = nullptr;
        int index = 0;
    };
    QSize labelSize(const QwtLegendData& data) const;
    void fill(QwtLegendLabel* label, const Place& place) const;
    bool find(const QObject* label, QVariant& itemInfo, int& index) const;

    QHash<const QwtPlotItem*, Entry> m_entries;
    QHash<const QSpacerItem*, Place> m_places;
    QHash<QSpacerItem*, QwtLegendLabel*> m_shown;
    QHash<const QObject*, QSpacerItem*> m_labelPlaces;
    QVector<QwtLegendLabel*> m_idle;
    // Measures the labels' sizes and draws entries out of sight in exports.
    QwtLegendLabel* m_probe = nullptr;
    PlacingLayout* m_layout = nullptr;
};
