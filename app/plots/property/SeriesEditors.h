#pragma once
// Editors of one series in the property panel: line, stick, area, scatter
// and one bar of a bar chart. They open with the series' record of the plot
// node, fill their controls first and connect afterwards; every change
// restyles the curve at once and is written into the record.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QVBoxLayout;
class QSpinBox;
class QwtPlot;
class QwtPlotCurve;
class QwtPlotItem;
class QwtPlotMultiBarChart;
class QwtSymbol;
class AreaProperty;
class BarProperty;
class ColorButton;
class DotProperty;
class LineProperty;
class Property;
class StickProperty;

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSetPlot;
} // namespace Interfaces
} // namespace VLT

// The 15 symbol shapes, drawn by Qwt itself on white so the icons can be recoloured.
void fillShapeCombo(QComboBox* combo);
// Icons take the colour; the white background stays transparent.
void recolourShapeIcons(QComboBox* combo, const QColor& colour);

// The symbol part every curve editor shares.
class SeriesEditor : public QWidget
{
    Q_OBJECT
public:
    struct SymbolFields
    {
        int& shape;
        int& size;
        QColor& brush;
        QColor& pen;
        bool& same;
    };
    struct LineFields
    {
        int& width;
        QColor& color;
        bool& enableSymbol;
    };

    QGroupBox* m_symbolGroup = nullptr;
    QComboBox* m_shapeCombo = nullptr;
    QSpinBox* m_symbolSizeSpin = nullptr;
    ColorButton* m_symbolFillButton = nullptr;
    ColorButton* m_symbolPenButton = nullptr;
    QCheckBox* m_symbolSyncCheck = nullptr;
    QGroupBox* m_lineGroup = nullptr;
    QSpinBox* m_lineWidthSpin = nullptr;
    ColorButton* m_lineColorButton = nullptr;
    QCheckBox* m_enableSymbolCheck = nullptr;

public slots:
    virtual void lineChange();
    void enableSymbol();
    void symbolSizeChange();
    void symbolPenChange();
    void symbolStyleChange();
    void symbolBrushChange();
    void symbolPenAndBrushColorSame();

signals:
    void symbolSizeChangeSignal(int size);

protected:
    // Which changes refresh the legend besides replotting, and what else a kind does.
    struct Traits
    {
        bool legendOnStyle = true;
        bool legendOnSize = true;
        bool emitsSize = false;
        bool scatter = false;
    };
    SeriesEditor(QwtPlotCurve* curve, QwtPlot* plot, const Traits& traits, QWidget* parent);
    ~SeriesEditor() override;

    QVBoxLayout* page();
    void buildSymbolEditor(QGroupBox* box, const SymbolFields& fields, int minSize);
    // Line group rows 0 and 1 and the enable box; the symbol is applied once.
    void buildLineGroup(const QString& group, const QString& width, const QString& color, const QString& enable,
                        const QString& symbolGroup, const LineFields& line, const SymbolFields& symbol,
                        int minWidth, int minSize);
    void connectControls();
    QwtSymbol* symbol() const;
    void refresh(bool legend);

    QwtPlotCurve* m_curve;
    QwtPlot* m_plot;
    Traits m_traits;
    struct Fields;
    Fields* m_fields = nullptr;
    Property* m_panel = nullptr;
};

class LinePropertyWidget : public SeriesEditor
{
    Q_OBJECT
public:
    LinePropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, QwtPlotItem* curve, QwtPlot* plot,
                       QWidget* parent);
    // On a record of its own, as the curves of multi-curve windows keep them.
    LinePropertyWidget(LineProperty* record, QwtPlotItem* curve, QwtPlot* plot, QWidget* parent);
};

class StickPropertyWidget : public SeriesEditor
{
    Q_OBJECT
public:
    StickPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, QwtPlotItem* curve, QwtPlot* plot,
                        QWidget* parent);
    StickPropertyWidget(StickProperty* record, QwtPlotItem* curve, QwtPlot* plot, QWidget* parent);
};

class AreaPropertyWidget : public SeriesEditor
{
    Q_OBJECT
public:
    AreaPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, QwtPlotItem* curve, QwtPlot* plot,
                       QWidget* parent);
    AreaPropertyWidget(AreaProperty* record, QwtPlotItem* curve, QwtPlot* plot, QWidget* parent);

    ColorButton* m_areaFillButton = nullptr;
    QCheckBox* m_lineFillSyncCheck = nullptr;

public slots:
    void lineChange() override;
    void brushColorChange();
    void lineAndBrushColorSame();

private:
    AreaProperty* m_area = nullptr;
};

class DotPropertyWidget : public SeriesEditor
{
    Q_OBJECT
public:
    DotPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, QwtPlotItem* curve, QwtPlot* plot, Property* panel,
                      QWidget* parent);
    DotPropertyWidget(DotProperty* record, QwtPlotItem* curve, QwtPlot* plot, Property* panel, QWidget* parent);
};

class BarPropertyWidget : public QWidget
{
    Q_OBJECT
public:
    BarPropertyWidget(VLT::Interfaces::NodeMatrixSubSetPlot* node, QwtPlotMultiBarChart* chart, int barIndex,
                      QwtPlot* plot, QWidget* parent);
    BarPropertyWidget(BarProperty* record, QwtPlotMultiBarChart* chart, int barIndex, QwtPlot* plot,
                      QWidget* parent);

    ColorButton* m_barColorButton = nullptr;
    QComboBox* m_patternCombo = nullptr;
    QSpinBox* m_barLineWidthSpin = nullptr;

public slots:
    void brushColorChanged();
    void penChanged();
    void brushStyleChange();

private:
    void restyle();

    QwtPlotMultiBarChart* m_barChart;
    int m_barIndex;
    QwtPlot* m_plot;
    BarProperty* m_property = nullptr;
};
