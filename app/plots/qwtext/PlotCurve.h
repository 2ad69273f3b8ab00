#pragma once
// A drawn object on a plot. Its style number says what its samples mean:
// 0 a line between two points, 1 a rectangle and 2 an ellipse in the box
// spanned by two corners, 3 an arrow (a line with a `Symbol` head), 4 a text
// whose box has its top-left corner at the one sample.

#include "plots/qwtext/PlotItemId.h"
#include "plots/qwtext/Symbol.h"

#include <QFont>
#include <QVector>

#include <qwt_plot_curve.h>

#include <memory>

class PlotCurve : public QwtPlotCurve, public PlotItemId
{
public:
    enum ObjectStyle { LineObject = 0, RectObject = 1, OvalObject = 2, ArrowObject = 3, TextObject = 4 };

    explicit PlotCurve(const QString& title = QString());
    ~PlotCurve() override;

    using QwtPlotCurve::setStyle;
    using QwtPlotCurve::setSymbol;

    void setStyle(int style);
    int style() const { return m_style; }

    // The curve owns the head; a new one replaces (and frees) the old.
    void setSymbol(Symbol* symbol);
    Symbol* arrowHead() const { return m_head.get(); }

    void setText(const QString& text) { m_text = text; }
    const QString& text() const { return m_text; }
    void setFont(const QFont& font) { m_font = font; }
    const QFont& getFont() const { return m_font; }

    // Size of a text object's box in pixels.
    int textBoxWidth = 0;
    int textBoxHeight = 0;

protected:
    void drawSeries(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect,
                    int from, int to) const override;

private:
    int m_style = LineObject;
    std::unique_ptr<Symbol> m_head;
    QString m_text;
    QFont m_font;
};
