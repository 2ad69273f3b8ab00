#pragma once
// Plot items that draw a whole dendrogram with two items: one for all line
// segments, one for all leaf numbers. An item per segment and per leaf made
// trees of thousands of samples take seconds to draw and to re-cut.

#include <QColor>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <qwt_plot_item.h>

// Line segments in plot coordinates, drawn with one pen.
class HCADendrogramLines : public QwtPlotItem
{
public:
    enum { Rtti = QwtPlotItem::Rtti_PlotUserItem + 1 };

    HCADendrogramLines();

    void setLines(QVector<QLineF> lines);
    const QVector<QLineF>& lines() const { return m_lines; }
    QPen pen() const { return m_pen; }

    int rtti() const override { return Rtti; }
    QRectF boundingRect() const override { return m_bounds; }
    void draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
              const QRectF& canvasRect) const override;

private:
    QVector<QLineF> m_lines;
    QRectF m_bounds;
    QPen m_pen;
};

struct HCALeafLabel
{
    QPointF pos; // plot coordinates; the text ends just left of it
    QString text;
    QColor colour; // invalid: the painter's text colour
};

// Leaf numbers, each right-aligned to its point and centred on its row.
class HCALeafLabels : public QwtPlotItem
{
public:
    enum { Rtti = QwtPlotItem::Rtti_PlotUserItem + 2 };

    HCALeafLabels();

    void setLabels(QVector<HCALeafLabel> labels);
    const QVector<HCALeafLabel>& labels() const { return m_labels; }

    int rtti() const override { return Rtti; }
    QRectF boundingRect() const override { return m_bounds; }
    void draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
              const QRectF& canvasRect) const override;

private:
    QVector<HCALeafLabel> m_labels;
    QRectF m_bounds;
};
