/*
 * Builds the editors for a plotted series or one bar of a chart, and applies each change to the
 * drawn item and to its settings before replotting. A shared base makes the line and symbol
 * controls and handles their signals; each series kind finds its record by the item's id and hands
 * the record's fields to that base. Controls are filled first and connected last, so loading the
 * values triggers no change. Without a record or a curve an editor stays an empty, unconnected
 * widget.
 */
#include "SeriesEditors.h"

#include "ColorButton.h"
#include "Property.h"
#include "plots/PlotRecords.h"
#include "plots/qwtext/PlotItemId.h"

#include <QBitmap>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include <qwt_column_symbol.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_multi_barchart.h>
#include <qwt_symbol.h>

#include <optional>

using VLT::Interfaces::NodeMatrixSubSetPlot;

// The position in the list is the QwtSymbol::Style value, from 0 for the ellipse to 14 for the
// hexagon. The names must therefore stay in the order of that enumeration, as the slots cast the
// current index straight to a style.
void fillShapeCombo(QComboBox* combo)
{
    const char* names[] = {QT_TR_NOOP("Ellipse"),     QT_TR_NOOP("Rectangle"),  QT_TR_NOOP("Diamond"),
                           QT_TR_NOOP("Triangle"),    QT_TR_NOOP("D-triangle"), QT_TR_NOOP("U-triangle"),
                           QT_TR_NOOP("L-triangle"),  QT_TR_NOOP("R-triangle"), QT_TR_NOOP("Cross"),
                           QT_TR_NOOP("X-cross"),     QT_TR_NOOP("H-line"),     QT_TR_NOOP("V-line"),
                           QT_TR_NOOP("Star(Style 1)"), QT_TR_NOOP("Star(Style 2)"), QT_TR_NOOP("Hexagon")};
    for (int style = 0; style < 15; ++style) {
        QPixmap pixmap(16, 16);
        // White serves as the background that recolourShapeIcons later turns transparent.
        pixmap.fill(Qt::white);
        QPainter painter(&pixmap);
        QwtSymbol symbol(QwtSymbol::Style(style), QBrush(Qt::black), QPen(Qt::black, 1), QSize(11, 11));
        symbol.drawSymbol(&painter, QPointF(8, 8));
        // Painting has to end before the pixmap is copied into the item.
        painter.end();
        // The pixmap is stored as item data as well, so each recolouring can start from the black
        // and white picture and not from an icon already coloured.
        combo->addItem(QIcon(pixmap), QCoreApplication::translate("SeriesEditor", names[style]), QVariant(pixmap));
    }
}

void recolourShapeIcons(QComboBox* combo, const QColor& colour)
{
    for (int i = 0; i < combo->count(); ++i) {
        QPixmap pixmap = combo->itemData(i).value<QPixmap>();
        if (pixmap.isNull())
            continue;
        // The mask makes the white pixels transparent. Filling the whole pixmap with the colour
        // and then applying the mask leaves just the shape in that colour. The pixmap is a local
        // copy, so the stored one stays black and white.
        const QBitmap mask = pixmap.createMaskFromColor(Qt::white, Qt::MaskInColor);
        pixmap.fill(colour);
        pixmap.setMask(mask);
        combo->setItemIcon(i, QIcon(pixmap));
    }
}

namespace {

// The constructors check the result for null and then build no controls.
template <typename Record>
Record* seriesRecord(NodeMatrixSubSetPlot* node, const QwtPlotItem* item)
{
    return plotRecord<Record>(node, plotItemGUID(item));
}

template <typename Record>
SeriesEditor::SymbolFields symbolFields(Record& r)
{
    // The values are matched by position, so their order must be that of the members of
    // SymbolFields. One template serves all the series records, which name these fields alike.
    return {r.m_symbolShapeStyle, r.m_symbolSize, r.m_symbolBrushColor, r.m_symbolPenColor,
            r.m_bSymbolPenAndBrushColorSame};
}

template <typename Record>
SeriesEditor::LineFields lineFields(Record& r)
{
    return {r.m_lineWidth, r.m_lineColor, r.m_bEnableSymbol};
}

QPen symbolPen(const QColor& colour)
{
    return QPen(QBrush(colour, Qt::SolidPattern), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

// Either part may be absent: a dot series has a symbol but no line. The slots test the matching
// part before they use it, so an absent part turns them into no-ops.
struct SeriesEditor::Fields
{
    std::optional<SymbolFields> symbol;
    std::optional<LineFields> line;
};

// Makes no controls. The derived constructor does that after checking its record, so a failed
// lookup leaves a plain empty widget.
SeriesEditor::SeriesEditor(QwtPlotCurve* curve, QwtPlot* plot, const Traits& traits, QWidget* parent)
    : QWidget(parent), m_curve(curve), m_plot(plot), m_traits(traits), m_fields(new Fields)
{
}

SeriesEditor::~SeriesEditor() { delete m_fields; }

// The layout is made on the first call and returned by later ones. Builders can therefore add to
// the page in turn without knowing which of them came first.
QVBoxLayout* SeriesEditor::page()
{
    if (auto* layout = qobject_cast<QVBoxLayout*>(this->layout()))
        return layout;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// Qwt hands out its symbol as const; the cast lets the slots change the curve's symbol in place.
// The curve keeps ownership. The result is null while symbols are switched off, and most symbol
// slots then stop.
QwtSymbol* SeriesEditor::symbol() const { return m_curve ? const_cast<QwtSymbol*>(m_curve->symbol()) : nullptr; }

// The legend is rebuilt when asked for, which callers do for changes that can show in its icons.
// It comes before the replot so that both show the new look.
void SeriesEditor::refresh(bool legend)
{
    if (!m_plot)
        return;
    if (legend)
        m_plot->updateLegend();
    m_plot->replot();
}

// Fills in the controls without connecting them; connectControls has to follow, or the user's
// changes have no effect.
void SeriesEditor::buildSymbolEditor(QGroupBox* box, const SymbolFields& f, int minSize)
{
    m_fields->symbol.emplace(f);
    m_symbolGroup = box;
    m_shapeCombo = new QComboBox(box);
    fillShapeCombo(m_shapeCombo);
    // The combo's index equals the shape number, so no lookup is needed.
    m_shapeCombo->setCurrentIndex(f.shape);
    recolourShapeIcons(m_shapeCombo, f.brush);
    m_symbolFillButton = new ColorButton(box);
    m_symbolFillButton->setColor(f.brush);
    m_symbolPenButton = new ColorButton(box);
    m_symbolPenButton->setColor(f.pen);
    m_symbolSizeSpin = new QSpinBox(box);
    // The range is set before the value, so a stored size outside it is clamped in the box: 25
    // shows as 20. The stored size itself stays 25 until the user changes the box, because nothing
    // is connected yet.
    m_symbolSizeSpin->setRange(minSize, 20);
    m_symbolSizeSpin->setSingleStep(1);
    m_symbolSizeSpin->setValue(f.size);
    m_symbolSyncCheck = new QCheckBox(tr("Color Synchronization"), box);
    m_symbolSyncCheck->setChecked(f.same);
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    grid->addWidget(new QLabel(tr("Shape"), box), 0, 0);
    grid->addWidget(m_shapeCombo, 0, 1);
    grid->addWidget(new QLabel(tr("Size"), box), 1, 0);
    grid->addWidget(m_symbolSizeSpin, 1, 1);
    grid->addWidget(new QLabel(tr("Filling Color"), box), 2, 0);
    grid->addWidget(m_symbolFillButton, 2, 1);
    grid->addWidget(new QLabel(tr("Pen Color"), box), 3, 0);
    grid->addWidget(m_symbolPenButton, 3, 1);
    grid->addWidget(m_symbolSyncCheck, 4, 0);
}

// Adds the line group, the symbol switch and the symbol group to the page in that order. Rows 0
// and 1 of the line group's grid are taken here; AreaPropertyWidget adds its own rows from 2 on.
void SeriesEditor::buildLineGroup(const QString& group, const QString& width, const QString& color,
                                  const QString& enable, const QString& symbolGroup, const LineFields& line,
                                  const SymbolFields& symbol, int minWidth, int minSize)
{
    m_fields->line.emplace(line);
    QVBoxLayout* layout = page();
    m_lineGroup = new QGroupBox(group, this);
    auto* grid = new QGridLayout(m_lineGroup);
    grid->setColumnStretch(1, 1);
    m_lineWidthSpin = new QSpinBox(m_lineGroup);
    m_lineWidthSpin->setRange(minWidth, 10);
    m_lineWidthSpin->setSingleStep(1);
    m_lineWidthSpin->setValue(line.width);
    m_lineColorButton = new ColorButton(m_lineGroup);
    m_lineColorButton->setColor(line.color);
    grid->addWidget(new QLabel(width, m_lineGroup), 0, 0);
    grid->addWidget(m_lineWidthSpin, 0, 1);
    grid->addWidget(new QLabel(color, m_lineGroup), 1, 0);
    grid->addWidget(m_lineColorButton, 1, 1);
    // The switch is a child of the editor and not of the symbol group. enableSymbol disables that
    // group when symbols are off, and a switch inside it could not be ticked again.
    m_enableSymbolCheck = new QCheckBox(enable, this);
    m_enableSymbolCheck->setChecked(line.enableSymbol);
    auto* box = new QGroupBox(symbolGroup, this);
    buildSymbolEditor(box, symbol, minSize);
    layout->addWidget(m_lineGroup);
    layout->addWidget(m_enableSymbolCheck);
    layout->addWidget(box);
    // The curve matches the record whatever symbol it had before.
    enableSymbol();
}

// Call it once, after the controls are built and filled. Connected earlier, each setValue or
// setChecked during building would run a slot; called twice, every change would be handled twice.
void SeriesEditor::connectControls()
{
    page()->addStretch();
    if (QWidget* parent = parentWidget())
        resize(parent->size());
    const auto value = QOverload<int>::of(&QSpinBox::valueChanged);
    // Only groups that were built are wired. A dot series has no line group, so its line controls
    // are still null here.
    if (m_lineGroup) {
        connect(m_lineColorButton, &ColorButton::colorChanged, this, &SeriesEditor::lineChange);
        connect(m_lineWidthSpin, value, this, &SeriesEditor::lineChange);
        connect(m_enableSymbolCheck, &QCheckBox::stateChanged, this, &SeriesEditor::enableSymbol);
    }
    if (m_symbolGroup) {
        connect(m_shapeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &SeriesEditor::symbolStyleChange);
        connect(m_symbolFillButton, &ColorButton::colorChanged, this, &SeriesEditor::symbolBrushChange);
        connect(m_symbolPenButton, &ColorButton::colorChanged, this, &SeriesEditor::symbolPenChange);
        connect(m_symbolSizeSpin, value, this, &SeriesEditor::symbolSizeChange);
        connect(m_symbolSyncCheck, &QCheckBox::stateChanged, this, &SeriesEditor::symbolPenAndBrushColorSame);
    }
}

// The colour and the width share this slot, because the pen is replaced as a whole whichever of
// them changed.
void SeriesEditor::lineChange()
{
    if (!m_fields->line || !m_curve)
        return;
    LineFields& f = *m_fields->line;
    f.color = m_lineColorButton->color();
    f.width = m_lineWidthSpin->value();
    m_curve->setPen(f.color, f.width, Qt::SolidLine);
    refresh(false);
}

// Needs both field groups, as the line part holds the switch and the symbol part the look. Turning
// symbols on makes a new one from the stored fields, so shape, size and colours survive being
// switched off. The curve frees the symbol it had.
void SeriesEditor::enableSymbol()
{
    if (!m_fields->line || !m_fields->symbol || !m_curve)
        return;
    const SymbolFields& s = *m_fields->symbol;
    const bool on = m_enableSymbolCheck->isChecked();
    m_fields->line->enableSymbol = on;
    m_curve->setSymbol(on ? new QwtSymbol(QwtSymbol::Style(s.shape), QBrush(s.brush, Qt::SolidPattern),
                                          symbolPen(s.pen), QSize(s.size, s.size))
                          : nullptr);
    // While symbols are off there is nothing for these controls to change, so they are greyed out.
    m_symbolGroup->setEnabled(on);
    refresh(false);
}

void SeriesEditor::symbolStyleChange()
{
    QwtSymbol* sym = symbol();
    if (!sym || !m_fields->symbol)
        return;
    sym->setStyle(QwtSymbol::Style(m_shapeCombo->currentIndex()));
    m_fields->symbol->shape = m_shapeCombo->currentIndex();
    refresh(m_traits.legendOnStyle);
}

// The size is stored even if the curve has no symbol at the moment, so a symbol made later gets
// it. The signal goes out only when a symbol was really resized, and the panel uses it to resize
// the ring.
void SeriesEditor::symbolSizeChange()
{
    if (!m_fields->symbol)
        return;
    const int size = m_symbolSizeSpin->value();
    if (QwtSymbol* sym = symbol()) {
        sym->setSize(size, size);
        if (m_traits.emitsSize)
            emit symbolSizeChangeSignal(size);
    }
    m_fields->symbol->size = size;
    refresh(m_traits.legendOnSize);
}

// The fill leads. With synchronization on, the pen button, the symbol's pen and the stored pen
// colour all take the fill colour: a blue fill turns a red pen blue. With it off the pen stays as
// it was.
void SeriesEditor::symbolBrushChange()
{
    QwtSymbol* sym = symbol();
    if (!sym || !m_fields->symbol)
        return;
    SymbolFields& f = *m_fields->symbol;
    f.brush = m_symbolFillButton->color();
    sym->setBrush(QBrush(f.brush, Qt::SolidPattern));
    if (m_symbolSyncCheck->isChecked()) {
        m_symbolPenButton->setColor(f.brush);
        sym->setPen(QPen(m_symbolPenButton->color(), 2, Qt::SolidLine));
        f.pen = m_symbolPenButton->color();
    }
    // Keeps the shapes in the list in the colour the symbols now have.
    recolourShapeIcons(m_shapeCombo, f.brush);
    if (m_traits.scatter) {
        if (m_panel)
            for (QwtPlotMarker* marker : m_panel->m_labelMarkers.value(m_curve)) {
                // label() returns a copy, so the recoloured text has to be set on the marker
                // again. The point labels thus follow the fill colour of their series.
                QwtText label = marker->label();
                label.setColor(f.brush);
                marker->setLabel(label);
            }
        // Drops the picture Qwt may have cached for the symbol, so the next replot draws it with
        // the new colours.
        sym->invalidateCache();
    }
    refresh(true);
}

// The counterpart of symbolBrushChange with the pen leading: with synchronization on, a pen set to
// green turns the fill green too.
void SeriesEditor::symbolPenChange()
{
    QwtSymbol* sym = symbol();
    if (!sym || !m_fields->symbol)
        return;
    SymbolFields& f = *m_fields->symbol;
    f.pen = m_symbolPenButton->color();
    sym->setPen(QPen(f.pen, 2, Qt::SolidLine));
    if (m_symbolSyncCheck->isChecked()) {
        m_symbolFillButton->setColor(f.pen);
        sym->setBrush(QBrush(m_symbolFillButton->color(), Qt::SolidPattern));
        f.brush = m_symbolFillButton->color();
    }
    if (m_traits.scatter)
        sym->invalidateCache();
    refresh(true);
}

// Stores the switch and then runs the brush change. On ticking, the pen therefore takes the fill
// colour at once and not the other way round; on unticking, the present fill is applied again and
// the pen keeps its colour.
void SeriesEditor::symbolPenAndBrushColorSame()
{
    if (!m_fields->symbol)
        return;
    m_fields->symbol->same = m_symbolSyncCheck->isChecked();
    symbolBrushChange();
}

// ---------------------------------------------------------------- the kinds

LinePropertyWidget::LinePropertyWidget(NodeMatrixSubSetPlot* node, QwtPlotItem* curve, QwtPlot* plot,
                                       QWidget* parent)
    : LinePropertyWidget(seriesRecord<LineProperty>(node, curve), curve, plot, parent)
{
}

LinePropertyWidget::LinePropertyWidget(LineProperty* r, QwtPlotItem* curve, QwtPlot* plot, QWidget* parent)
    : SeriesEditor(dynamic_cast<QwtPlotCurve*>(curve), plot, Traits{true, true, true, false}, parent)
{
    // An item that isn't a curve fails the cast and leaves m_curve null, which is treated like a
    // missing record.
    if (!r || !m_curve)
        return;
    buildLineGroup(tr("Line"), tr("Width"), tr("Color"), tr("Enable Symbol"), tr("Symbol"), lineFields(*r),
                   symbolFields(*r), 1, 1);
    connectControls();
}

StickPropertyWidget::StickPropertyWidget(NodeMatrixSubSetPlot* node, QwtPlotItem* curve, QwtPlot* plot,
                                         QWidget* parent)
    : StickPropertyWidget(seriesRecord<StickProperty>(node, curve), curve, plot, parent)
{
}

StickPropertyWidget::StickPropertyWidget(StickProperty* r, QwtPlotItem* curve, QwtPlot* plot, QWidget* parent)
    : SeriesEditor(dynamic_cast<QwtPlotCurve*>(curve), plot, Traits{true, false, false, false}, parent)
{
    if (!r || !m_curve)
        return;
    // Sticks accept 0 as the smallest line width and symbol size, where lines and areas start at
    // 1.
    buildLineGroup(tr("Stick"), tr("Width"), tr("Color"), tr("Enable Symbol"), tr("Symbol"), lineFields(*r),
                   symbolFields(*r), 0, 0);
    connectControls();
}

AreaPropertyWidget::AreaPropertyWidget(NodeMatrixSubSetPlot* node, QwtPlotItem* curve, QwtPlot* plot,
                                       QWidget* parent)
    : AreaPropertyWidget(seriesRecord<AreaProperty>(node, curve), curve, plot, parent)
{
}

// Keeps the record itself besides the shared fields, because the fill colour, its transparency and
// the line and fill switch exist for areas alone. The record has to outlive the editor.
AreaPropertyWidget::AreaPropertyWidget(AreaProperty* record, QwtPlotItem* curve, QwtPlot* plot, QWidget* parent)
    : SeriesEditor(dynamic_cast<QwtPlotCurve*>(curve), plot, Traits{false, true, false, false}, parent),
      m_area(record)
{
    if (!m_area || !m_curve)
        return;
    buildLineGroup(tr("Area"), tr("Line Width"), tr("Line Color"), tr("Enable Line Symbol"), tr("Line Setting."),
                   lineFields(*m_area), symbolFields(*m_area), 1, 1);
    // The cast holds because buildLineGroup gives this group a grid layout. The new controls go
    // into rows 2 and 3, below width and colour.
    auto* grid = static_cast<QGridLayout*>(m_lineGroup->layout());
    m_areaFillButton = new ColorButton(m_lineGroup);
    m_areaFillButton->setColor(m_area->m_lineBrushColor);
    m_lineFillSyncCheck = new QCheckBox(tr("Color Synchronization"), m_lineGroup);
    m_lineFillSyncCheck->setChecked(m_area->m_bLineAndBrushColorSame);
    grid->addWidget(new QLabel(tr("Filling Color"), m_lineGroup), 2, 0);
    grid->addWidget(m_areaFillButton, 2, 1);
    grid->addWidget(m_lineFillSyncCheck, 3, 0);
    connectControls();
    // Connected after the fill button and the switch have their values, for the same reason as the
    // shared controls.
    connect(m_areaFillButton, &ColorButton::colorChanged, this, &AreaPropertyWidget::brushColorChange);
    connect(m_lineFillSyncCheck, &QCheckBox::stateChanged, this, &AreaPropertyWidget::lineAndBrushColorSame);
}

// The base updates the outline first. With synchronization on, the fill then takes the line's
// colour but keeps the record's transparency: red with a stored alpha of 80 gives a fill of (255,
// 0, 0, 80).
void AreaPropertyWidget::lineChange()
{
    SeriesEditor::lineChange();
    if (!m_area || !m_lineFillSyncCheck->isChecked())
        return;
    QColor fill = m_lineColorButton->color();
    fill.setAlpha(m_area->m_brushColorAlpha);
    m_areaFillButton->setColor(fill);
    m_curve->setBrush(QBrush(fill, Qt::SolidPattern));
    m_area->m_lineBrushColor = fill;
    refresh(false);
}

void AreaPropertyWidget::brushColorChange()
{
    if (!m_area)
        return;
    // The fill always carries the record's transparency, the outline never.
    QColor fill = m_areaFillButton->color();
    fill.setAlpha(m_area->m_brushColorAlpha);
    // The button gets the colour back with the corrected alpha, so it shows what is drawn and not
    // what was picked.
    m_areaFillButton->setColor(fill);
    m_curve->setBrush(QBrush(fill, Qt::SolidPattern));
    m_area->m_lineBrushColor = fill;
    if (m_lineFillSyncCheck->isChecked()) {
        QColor line = fill;
        // Picking (0, 128, 0) with a stored alpha of 100 gives a fill with alpha 100 and an
        // outline of the same green with alpha 255.
        line.setAlpha(255);
        m_lineColorButton->setColor(line);
        m_curve->setPen(m_lineColorButton->color(), m_lineWidthSpin->value(), Qt::SolidLine);
        m_area->m_lineColor = m_lineColorButton->color();
    }
    refresh(true);
}

// Running the fill change makes the outline adopt the fill colour when the switch is ticked. When
// it is unticked, the outline is left alone.
void AreaPropertyWidget::lineAndBrushColorSame()
{
    if (!m_area)
        return;
    m_area->m_bLineAndBrushColorSame = m_lineFillSyncCheck->isChecked();
    brushColorChange();
}

DotPropertyWidget::DotPropertyWidget(NodeMatrixSubSetPlot* node, QwtPlotItem* curve, QwtPlot* plot, Property* panel,
                                     QWidget* parent)
    : DotPropertyWidget(seriesRecord<DotProperty>(node, curve), curve, plot, panel, parent)
{
}

// Builds the symbol controls without a line group, so the line field stays empty. The panel is
// kept to reach the label markers of the series when the fill colour changes.
DotPropertyWidget::DotPropertyWidget(DotProperty* r, QwtPlotItem* curve, QwtPlot* plot, Property* panel,
                                     QWidget* parent)
    : SeriesEditor(dynamic_cast<QwtPlotCurve*>(curve), plot, Traits{true, false, true, true}, parent)
{
    m_panel = panel;
    if (!r || !m_curve)
        return;
    auto* box = new QGroupBox(this);
    buildSymbolEditor(box, symbolFields(*r), 1);
    page()->addWidget(box);
    connectControls();
}

// ---------------------------------------------------------------- bars

BarPropertyWidget::BarPropertyWidget(NodeMatrixSubSetPlot* node, QwtPlotMultiBarChart* chart, int barIndex,
                                     QwtPlot* plot, QWidget* parent)
    : BarPropertyWidget(plotRecord<BarProperty>(node, node ? node->getGUIDs().value(barIndex) : QString()), chart,
                        barIndex, plot, parent)
{
}

// Without a record or a chart nothing is built or connected, so the slots below can use both
// without checking. The record is changed directly and must outlive the editor.
BarPropertyWidget::BarPropertyWidget(BarProperty* record, QwtPlotMultiBarChart* chart, int barIndex, QwtPlot* plot,
                                     QWidget* parent)
    : QWidget(parent), m_barChart(chart), m_barIndex(barIndex), m_plot(plot), m_property(record)
{
    if (!m_property || !chart)
        return;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    m_barColorButton = new ColorButton(box);
    m_barColorButton->setColor(m_property->m_brushColor);
    m_patternCombo = new QComboBox(box);
    // The texts follow the values of Qt::BrushStyle, from 0 for no brush to 14 for crossing
    // diagonals. restyle casts the stored index to that type, so a reordered list would change the
    // pattern each entry gives.
    for (const char* text : {QT_TR_NOOP("No Filling."), QT_TR_NOOP("Filling."), QT_TR_NOOP("Point(Style 1)"),
                             QT_TR_NOOP("Point(Style 2)"), QT_TR_NOOP("Point(Style 3)"), QT_TR_NOOP("Point(Style 4)"),
                             QT_TR_NOOP("Point(Style 5)"), QT_TR_NOOP("Point(Style 6)"), QT_TR_NOOP("Point(Style 7)"),
                             QT_TR_NOOP("H-line"), QT_TR_NOOP("V-line"), QT_TR_NOOP("Cross-line"),
                             QT_TR_NOOP("B-diag-line"), QT_TR_NOOP("F-diag-Line"), QT_TR_NOOP("Diag-cross-Line")})
        m_patternCombo->addItem(tr(text));
    m_patternCombo->setCurrentIndex(m_property->m_brushStyleIndex);
    m_barLineWidthSpin = new QSpinBox(box);
    m_barLineWidthSpin->setRange(1, 10);
    m_barLineWidthSpin->setSingleStep(1);
    m_barLineWidthSpin->setValue(m_property->m_penWidth);
    grid->addWidget(new QLabel(tr("Bar Color"), box), 0, 0);
    grid->addWidget(m_barColorButton, 0, 1);
    grid->addWidget(new QLabel(tr("Filling Pattern"), box), 1, 0);
    grid->addWidget(m_patternCombo, 1, 1);
    grid->addWidget(new QLabel(tr("Right Line Width"), box), 2, 0);
    grid->addWidget(m_barLineWidthSpin, 2, 1);
    layout->addWidget(box);
    layout->addStretch();
    if (parent)
        resize(parent->size());
    connect(m_barColorButton, &ColorButton::colorChanged, this, &BarPropertyWidget::brushColorChanged);
    connect(m_barLineWidthSpin, QOverload<int>::of(&QSpinBox::valueChanged), this, &BarPropertyWidget::penChanged);
    connect(m_patternCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BarPropertyWidget::brushStyleChange);
}

// Builds a complete new symbol from the record on every change, so colour, pattern and line width
// can't drift apart. It reads nothing from the controls.
void BarPropertyWidget::restyle()
{
    // The chart owns its symbols and frees the one replaced.
    auto* symbol = new QwtColumnSymbol(QwtColumnSymbol::Box);
    symbol->setFrameStyle(QwtColumnSymbol::Raised);
    QPalette palette(m_property->m_brushColor);
    QBrush brush = palette.brush(palette.currentColorGroup(), QPalette::Window);
    // Only the Window brush of the palette gets the pattern; the other colours derived from the
    // bar colour stay as they are.
    brush.setStyle(Qt::BrushStyle(m_property->m_brushStyleIndex));
    palette.setBrush(palette.currentColorGroup(), QPalette::Window, brush);
    symbol->setPalette(palette);
    symbol->setLineWidth(m_property->m_penWidth);
    // The bar index picks the chart's symbol here and picked the node's record in the constructor,
    // so both must count the bars in the same order.
    m_barChart->setSymbol(m_barIndex, symbol);
    m_plot->replot();
}

void BarPropertyWidget::brushColorChanged()
{
    // The record is written first, because restyle takes its values from there. The two slots
    // below work the same way.
    m_property->m_brushColor = m_barColorButton->color();
    restyle();
}

void BarPropertyWidget::brushStyleChange()
{
    m_property->m_brushStyleIndex = m_patternCombo->currentIndex();
    restyle();
}

void BarPropertyWidget::penChanged()
{
    m_property->m_penWidth = m_barLineWidthSpin->value();
    restyle();
}
