#pragma once
// Value records holding every visual setting of a 2-D plot: title, axes,
// legend, canvas, one root record per curve kind, one style record per curve,
// and the objects drawn on the plot. A plot node keeps them in maps by key and
// tells them apart by down-casting from PropertyBase.

#include "core/VeltraneQTNodes_global.h"

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>

// Legend objects of the plot widget; the records only borrow them.
class QwtPlotLegendItem;
class QwtLegend;

class VELTRANEQTNODES_EXPORT PropertyBase
{
public:
    PropertyBase();
    PropertyBase(const PropertyBase&) = default;
    PropertyBase& operator=(const PropertyBase&) = default;
    virtual ~PropertyBase();

    // The curve palette: 14 colours, the same in every record.
    QVector<QColor> m_defaultColors;

protected:
    // Palette entry and shape for a new per-curve record: restarts at 0 on
    // reset or at 100, then advances the class counter by one.
    static int nextCurveIndex(std::atomic<int>& counter, bool reset);
    QColor paletteColor(int index) const { return m_defaultColors.at(index % m_defaultColors.size()); }
};

class VELTRANEQTNODES_EXPORT PlotTittleProperty : public PropertyBase
{
public:
    void cloneFrom(const PlotTittleProperty& other);

    QString PlotTitleName;
    QString FontFamily = QStringLiteral("Arial");
    int FontPointSize = 12;
    int FontStyle = 0;
    bool m_fontIsBold = false;
    bool m_fontIsUnderline = false;
    bool m_fontIsStrikeOut = false;
};

class VELTRANEQTNODES_EXPORT axisXProperty : public PropertyBase
{
public:
    void cloneFrom(const axisXProperty& other);

    QString axisXTittleName;
    QString axisXFontFamily = QStringLiteral("Arial");
    int axisXFontPointSize = 8;
    int axisXFontStyle = 0;
    bool m_axisXFontIsBold = false;
    bool m_axisXFontIsUnderline = false;
    bool m_axisXFontIsStrikeOut = false;
    QString axisXTittleFontFamily = QStringLiteral("Arial");
    int axisXTittleFontPointSize = 10;
    int axisXTittleFontStyle = 0;
    bool m_axisXTittleFontIsBold = false;
    bool m_axisXTittleFontIsUnderline = false;
    bool m_axisXTittleFontIsStrikeOut = false;
    bool bAxisXVisible = true;
    int axisXPosition = 2;
};

class VELTRANEQTNODES_EXPORT axisYProperty : public PropertyBase
{
public:
    void cloneFrom(const axisYProperty& other);

    QString axisYTittleName;
    QString axisYFontFamily = QStringLiteral("Arial");
    int axisYFontPointSize = 8;
    int axisYFontStyle = 0;
    bool m_axisYFontIsBold = false;
    bool m_axisYFontIsUnderline = false;
    bool m_axisYFontIsStrikeOut = false;
    QString axisYTittleFontFamily = QStringLiteral("Arial");
    int axisYTittleFontPointSize = 10;
    int axisYTittleFontStyle = 0;
    bool m_axisYTittleFontIsBold = false;
    bool m_axisYTittleFontIsUnderline = false;
    bool m_axisYTittleFontIsStrikeOut = false;
    bool bAxisYVisible = true;
    int axisYPosition = 0;
};

class VELTRANEQTNODES_EXPORT LegendProperty : public PropertyBase
{
public:
    LegendProperty() = default;
    // The legend objects belong to a widget that may be gone: never carried over.
    LegendProperty(const LegendProperty& other);
    LegendProperty& operator=(const LegendProperty& other);
    void cloneFrom(const LegendProperty& other);

    bool bLegendOutside = true;
    bool m_bLegendIsVisible = true;
    int legendPos = 1;
    int m_vAlign = 3;
    int m_hAlign = 0;
    QwtPlotLegendItem* m_legendItem = nullptr;
    QwtLegend* m_legend = nullptr;

private:
    void copyValues(const LegendProperty& other);
};

class VELTRANEQTNODES_EXPORT CanvasProperty : public PropertyBase
{
public:
    void cloneFrom(const CanvasProperty& other);

    QColor borderColor = Qt::white;
    QColor bgColor = Qt::white;
    QColor gridLineColor = Qt::gray;
    int gridLineStyle = 0;
    int gridLineWidth = 1;
    bool bGridLineXEnable = false;
    bool bGridLineYEnable = false;
    QColor m_gridMinLineColor = Qt::lightGray;
    int m_gridMinLineStyle = 4;
    int m_gridMinLineWidth = 1;
    bool m_bGridMinLineXEnable = false;
    bool m_bGridMinLineYEnable = false;
    bool m_bIsAntialiase = false;
};

class VELTRANEQTNODES_EXPORT LineRootProperty : public PropertyBase
{
public:
    void cloneFrom(const LineRootProperty& other);

    int m_x = 0;
    int m_y = 0;
    int m_xValue = 0;
    int m_yValue = 0;
    bool m_bIsOpposite = false;
    double m_dX = 0.0;
    double m_dY = 0.0;
    int m_lineTitleComboBox = 1;
    int m_lineWidthSpinbox = 1;
};

class VELTRANEQTNODES_EXPORT DotRootProperty : public PropertyBase
{
public:
    void cloneFrom(const DotRootProperty& other);

    bool m_bLabelVisible = false;
    int m_selectedLabelsIndex = 0;
    int m_dotTitleComboBox = 1;
};

class VELTRANEQTNODES_EXPORT DotRootProperty2 : public PropertyBase
{
public:
    void cloneFrom(const DotRootProperty2& other);

    bool m_bLabelVisible = false;
    int m_selectedLabelsScoreComboBox = 0;
    int m_selectedLabelsLoadingComboBox = 0;
};

class VELTRANEQTNODES_EXPORT DotRootPropertyPrediction : public PropertyBase
{
public:
    void cloneFrom(const DotRootPropertyPrediction& other);

    bool m_bLabelVisible = false;
    int m_selectedLabelsComboBox1 = 0;
    int m_selectedLabelsComboBox2 = 0;
};

class VELTRANEQTNODES_EXPORT AreaRootProperty : public PropertyBase
{
public:
    void cloneFrom(const AreaRootProperty& other);

    int m_brushColorAlpha = 255;
    int m_areaTitleComboBox = 1;
};

class VELTRANEQTNODES_EXPORT StickRootProperty : public PropertyBase
{
public:
    void cloneFrom(const StickRootProperty& other);

    int m_stickTitleComboBox = 1;
};

class VELTRANEQTNODES_EXPORT BarRootProperty : public PropertyBase
{
public:
    void cloneFrom(const BarRootProperty& other);

    int m_distance = 50;
    int m_barTitleComboBox = 1;
};

class VELTRANEQTNODES_EXPORT Scatter3DProperty : public PropertyBase
{
public:
    void cloneFrom(const Scatter3DProperty& other);

    int m_pointSz = 8;
    QString m_plotTittle = QStringLiteral("Scatter3D");
};

class VELTRANEQTNODES_EXPORT Surface3DProperty : public PropertyBase
{
public:
    void cloneFrom(const Surface3DProperty& other);

    QString m_plotTittle;
};

// ---- per-curve style records: colour and shape from a class-wide counter ----

class VELTRANEQTNODES_EXPORT LineProperty : public PropertyBase
{
public:
    explicit LineProperty(bool reset = false);
    void cloneFrom(const LineProperty& other);

    int m_lineWidth = 1;
    QColor m_lineColor;
    int m_symbolShapeStyle = 0;
    int m_symbolSize = 7;
    QColor m_symbolBrushColor;
    QColor m_symbolPenColor;
    bool m_bEnableSymbol = false;
    bool m_bSymbolPenAndBrushColorSame = true;

private:
    static std::atomic<int> m_count;
};

class VELTRANEQTNODES_EXPORT StickProperty : public PropertyBase
{
public:
    explicit StickProperty(bool reset = false);
    void cloneFrom(const StickProperty& other);

    int m_lineWidth = 1;
    QColor m_lineColor;
    int m_symbolShapeStyle = 0;
    int m_symbolSize = 7;
    QColor m_symbolBrushColor;
    QColor m_symbolPenColor;
    bool m_bEnableSymbol = false;
    bool m_bSymbolPenAndBrushColorSame = true;

private:
    static std::atomic<int> m_count;
};

class VELTRANEQTNODES_EXPORT AreaProperty : public PropertyBase
{
public:
    explicit AreaProperty(bool reset = false);
    void cloneFrom(const AreaProperty& other);

    int m_lineWidth = 1;
    QColor m_lineColor;
    QColor m_lineBrushColor;
    int m_symbolShapeStyle = 0;
    int m_symbolSize = 10;
    QColor m_symbolBrushColor;
    QColor m_symbolPenColor;
    bool m_bEnableSymbol = false;
    bool m_bSymbolPenAndBrushColorSame = true;
    bool m_bLineAndBrushColorSame = true;
    int m_brushColorAlpha = 255;

private:
    static std::atomic<int> m_count;
};

class VELTRANEQTNODES_EXPORT DotProperty : public PropertyBase
{
public:
    explicit DotProperty(bool reset = false);
    void cloneFrom(const DotProperty& other);

    int m_symbolShapeStyle = 0;
    int m_symbolSize = 5;
    QColor m_symbolBrushColor;
    QColor m_symbolPenColor;
    bool m_bSymbolPenAndBrushColorSame = true;

private:
    static std::atomic<int> m_count;
};

class VELTRANEQTNODES_EXPORT InternalScatterColProperty : public PropertyBase
{
public:
    explicit InternalScatterColProperty(bool reset = false);
    void cloneFrom(const InternalScatterColProperty& other);

    int m_symbolShapeStyle = 0;
    int m_symbolSize = 5;
    QColor m_symbolBrushColor;
    QColor m_symbolPenColor;
    bool m_bSymbolPenAndBrushColorSame = true;
    int m_symbolColCombobox = 0;
    bool m_showDifferenceShapeCheckBox = false;

private:
    static std::atomic<int> m_count;
};

class VELTRANEQTNODES_EXPORT BarProperty : public PropertyBase
{
public:
    explicit BarProperty(bool reset = false);
    void cloneFrom(const BarProperty& other);

    QColor m_brushColor;
    int m_brushStyleIndex = 1;
    int m_penWidth = 2;

    static std::atomic<int> m_count;
    // Spacing of the bar chart; kept for the whole program, saved with bar records.
    static std::atomic<int> m_distance;
};

// The whole style of one curve of a multi-curve plot: one record per kind and
// the kind in use. Owns its records; handled by pointer only.
class VELTRANEQTNODES_EXPORT SuperProperty : public PropertyBase
{
public:
    enum Style : int { Line = 0, Dot = 1, Stick = 2, Area = 3, Bar = 4 };

    explicit SuperProperty(bool reset = false);
    ~SuperProperty() override;
    SuperProperty(const SuperProperty&) = delete;
    SuperProperty& operator=(const SuperProperty&) = delete;

    // The record of a kind (Style code), null for any other value.
    PropertyBase* getProperty(int kind) const;
    Style style() const { return m_style; }
    void setStyle(int style) { m_style = Style(style); }
    // Copies the kind and every record's values.
    void cloneFrom(const SuperProperty& other);

    LineProperty* lineProperty() const { return m_line.get(); }
    AreaProperty* areaProperty() const { return m_area.get(); }
    DotProperty* dotProperty() const { return m_dot.get(); }
    StickProperty* stickProperty() const { return m_stick.get(); }
    BarProperty* barProperty() const { return m_bar.get(); }

private:
    std::unique_ptr<LineProperty> m_line;
    std::unique_ptr<AreaProperty> m_area;
    std::unique_ptr<DotProperty> m_dot;
    std::unique_ptr<StickProperty> m_stick;
    std::unique_ptr<BarProperty> m_bar;
    Style m_style = Line;
};

// ---- objects drawn on the plot ----

class VELTRANEQTNODES_EXPORT LineObjectProperty
{
public:
    // Drawing codes of the four object kinds.
    enum Style : int { Line = 0, Rectangle = 1, Ellipse = 2, Arrow = 3 };

    LineObjectProperty() = default;
    LineObjectProperty(Style style, QPointF begin, QPointF end, int width, QColor color);
    void cloneFrom(const LineObjectProperty& other) { *this = other; }

    QPointF m_beginPt;
    QPointF m_endPt;
    int m_lineWidth = 1;
    QColor m_lineColor;
    Style m_style = Rectangle;
};

class VELTRANEQTNODES_EXPORT TextObjectProperty
{
public:
    TextObjectProperty() = default;
    TextObjectProperty(QString fontFamily, int pointSize, int fontStyle, QPointF pos, QPointF pos2, QString text);
    void cloneFrom(const TextObjectProperty& other) { *this = other; }

    QString m_textObjFontFamily;
    int m_textObjFontPointSize = 0;
    int m_textObjFontStyle = 0;
    QPointF m_textObjPos;
    QPointF m_textObjPos2;
    QString m_textObjValue;
};

class VELTRANEQTNODES_EXPORT MarkOneByOneProperty
{
public:
    // Appends the other's points after those held.
    void cloneFrom(const MarkOneByOneProperty& other) { m_points << other.m_points; }

    QPolygonF m_points;
};

// A new record of the same class holding the same values (palette aside);
// null for a class this library does not know.
VELTRANEQTNODES_EXPORT std::unique_ptr<PropertyBase> clonePlotProperty(const PropertyBase& record);
