/*
 * Binds the controls of the plot-wide property pages to records kept by the plot node and to the
 * live QwtPlot. A page frames itself with framePage, builds its controls, loads them from the
 * record and connects their signals last; from then on its slots carry a change to both the record
 * and the plot. The x and y pages share one class, which writes through references into the fields
 * of either axis record. A title font is stored first, and the title is then rebuilt from the
 * stored font. The legend is not altered in place: each change removes it and builds it anew from
 * the controls.
 */
#include "PlotWideEditors.h"

#include "ColorButton.h"
#include "Property.h"
#include "plots/PlotLegend.h"
#include "plots/PlotRecords.h"
#include "plots/qwtext/AxisTitleFont.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_legenditem.h>

#include <algorithm>

using VLT::Interfaces::NodeMatrixSubSetPlot;

// The font passed in is both the dialog's starting choice and the result. On cancel it is left
// untouched, so callers can return at once without restoring anything.
bool askFont(QWidget* parent, QFont& font)
{
    QFontDialog dialog(font, parent);
    dialog.setWindowTitle(QString());
    if (Prompt::exec(dialog) != QDialog::Accepted)
        return false;
    font = dialog.currentFont();
    return true;
}

// Gives the page its only layout and returns the group box, which the page owns. Callers put their
// own grid on the returned box, not on the page, because a widget takes just one layout.
QGroupBox* framePage(QWidget* page, const QString& title)
{
    // A page created without a parent keeps its own size.
    if (QWidget* parent = page->parentWidget())
        page->resize(parent->size());
    auto* box = new QGroupBox(title, page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    // The stretch takes the spare height, so the box stays at the top instead of growing with the
    // page.
    layout->addStretch();
    return box;
}

namespace {

// For changes that can alter the room around the canvas, such as an axis appearing or a taller
// title. Layout and margins are settled first, so that the replot draws into the final geometry.
void relayoutAndReplot(QwtPlot* plot)
{
    plot->updateLayout();
    plot->updateCanvasMargins();
    plot->replot();
}

} // namespace

// ---------------------------------------------------------------- canvas

CanvasPropertyWidget::CanvasPropertyWidget(NodeMatrixSubSetPlot* node, QwtPlot* plot, QwtPlotGrid* grid,
                                           QwtPlotCanvas* canvas, QWidget* parent)
    : QWidget(parent), m_plotNode(node), m_plot(plot), m_grid(grid), m_canvas(canvas),
      m_property(plotRecord<CanvasProperty>(node, node->m_canvasGUID))
{
    // The grid layout is called grid_ because the constructor's parameter grid is already the
    // plot's grid item.
    QGroupBox* box = framePage(this, QString());
    auto* grid_ = new QGridLayout(box);
    m_borderColor = new ColorButton(box);
    m_backgroundColor = new ColorButton(box);
    grid_->addWidget(new QLabel(tr("Border Color"), box), 0, 0);
    grid_->addWidget(m_borderColor, 0, 1, 1, 2);
    grid_->addWidget(new QLabel(tr("Background Color"), box), 1, 0);
    grid_->addWidget(m_backgroundColor, 1, 1, 1, 2);
    auto* majorBox = new QGroupBox(tr("Grid(Grade 1)"), box);
    auto* minorBox = new QGroupBox(tr("Grid(Grade 2)"), box);
    grid_->addWidget(majorBox, 2, 0, 1, 3);
    grid_->addWidget(minorBox, 3, 0, 1, 3);
    m_major = makeGrade(majorBox);
    m_minor = makeGrade(minorBox);
    m_antialias = new QCheckBox(tr("Antialiase"), box);
    grid_->addWidget(m_antialias, 4, 0);

    // The record is dereferenced here without a test, so the node must be able to supply a canvas
    // record when the page is opened.
    const CanvasProperty& r = *m_property;
    m_borderColor->setColor(r.borderColor);
    m_backgroundColor->setColor(r.bgColor);
    m_major.color->setColor(r.gridLineColor);
    // The record stores the row number of the style list: 0 is the solid line, 2 the dot line.
    // Reordering the list in makeGrade would change the meaning of stored records.
    m_major.style->setCurrentIndex(r.gridLineStyle);
    m_major.width->setValue(r.gridLineWidth);
    m_major.enableX->setChecked(r.bGridLineXEnable);
    m_major.enableY->setChecked(r.bGridLineYEnable);
    m_minor.color->setColor(r.m_gridMinLineColor);
    m_minor.style->setCurrentIndex(r.m_gridMinLineStyle);
    m_minor.width->setValue(r.m_gridMinLineWidth);
    m_minor.enableX->setChecked(r.m_bGridMinLineXEnable);
    m_minor.enableY->setChecked(r.m_bGridMinLineYEnable);
    // A minor box can be used only while the major lines of the same direction are on. This
    // repeats on opening what enableXYChange does later, since no signal is connected yet.
    m_minor.enableX->setEnabled(r.bGridLineXEnable);
    m_minor.enableY->setEnabled(r.bGridLineYEnable);
    m_antialias->setChecked(r.m_bIsAntialiase);

    connect(m_backgroundColor, &ColorButton::colorChanged, this, &CanvasPropertyWidget::backgrounColorChange);
    connect(m_borderColor, &ColorButton::colorChanged, this, &CanvasPropertyWidget::borderColorChange);
    // Both signals are overloaded in Qt 5, so the int version has to be picked by name before it
    // can be connected.
    const auto index = QOverload<int>::of(&QComboBox::currentIndexChanged);
    const auto value = QOverload<int>::of(&QSpinBox::valueChanged);
    connect(m_major.color, &ColorButton::colorChanged, this, &CanvasPropertyWidget::lineChange);
    connect(m_major.style, index, this, &CanvasPropertyWidget::lineChange);
    connect(m_major.width, value, this, &CanvasPropertyWidget::lineChange);
    connect(m_minor.color, &ColorButton::colorChanged, this, &CanvasPropertyWidget::minLineChange);
    connect(m_minor.style, index, this, &CanvasPropertyWidget::minLineChange);
    connect(m_minor.width, value, this, &CanvasPropertyWidget::minLineChange);
    connect(m_major.enableX, &QCheckBox::stateChanged, this, &CanvasPropertyWidget::enableXYChange);
    connect(m_major.enableY, &QCheckBox::stateChanged, this, &CanvasPropertyWidget::enableXYChange);
    connect(m_minor.enableX, &QCheckBox::stateChanged, this, &CanvasPropertyWidget::minEnableXYChange);
    connect(m_minor.enableY, &QCheckBox::stateChanged, this, &CanvasPropertyWidget::minEnableXYChange);
    // Antialiasing is not written to the record here. The page only reports it, as 0 for off and 2
    // for on, and leaves the curves and the record to whoever is connected;
    // Property::renderAntialiasedSlot takes such a state.
    connect(m_antialias, &QCheckBox::stateChanged, this,
            [this](int state) { emit renderAntialiasedSignals(state == Qt::Unchecked ? 0 : 2); });
}

// Builds the same set of controls for the major and the minor lines. The widgets belong to the
// box; the returned Grade holds plain pointers that live as long as the box does.
CanvasPropertyWidget::Grade CanvasPropertyWidget::makeGrade(QGroupBox* box)
{
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    // The members are filled by position, so this order must follow the declaration of Grade. The
    // two check boxes have the same type, and swapping them would still compile.
    Grade g{new ColorButton(box), new QComboBox(box), new QSpinBox(box), new QCheckBox(tr("Enable Grid X"), box),
            new QCheckBox(tr("Enable Grid Y"), box)};
    for (const QString& text : {tr("Solid Line"), tr("Dash Line"), tr("Dot Line"), tr("Dash Dot Line"),
                                tr("Dash Dot Dot Line"), tr("Custom Dash Line")})
        g.style->addItem(QIcon(), text);
    // The spin box clamps what it is given: a stored width of 8 is shown as 5. The record keeps
    // its 8 until the colour, style or width of that grade is next changed.
    g.width->setRange(1, 5);
    g.width->setSingleStep(1);
    grid->addWidget(new QLabel(tr("Color"), box), 0, 0);
    grid->addWidget(g.color, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Style"), box), 1, 0);
    grid->addWidget(g.style, 1, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Width"), box), 2, 0);
    grid->addWidget(g.width, 2, 1, 1, 2);
    grid->addWidget(g.enableX, 3, 0);
    grid->addWidget(g.enableY, 3, 1);
    return g;
}

void CanvasPropertyWidget::backgrounColorChange()
{
    m_property->bgColor = m_backgroundColor->color();
    m_plot->setCanvasBackground(QBrush(m_property->bgColor, Qt::SolidPattern));
    m_plot->replot();
}

// The border is the area of the plot widget around the canvas. QPalette built from one colour uses
// it for buttons and window and derives the remaining roles from it, text included.
void CanvasPropertyWidget::borderColorChange()
{
    m_property->borderColor = m_borderColor->color();
    m_plot->setPalette(QPalette(m_property->borderColor));
    m_plot->replot();
}

// Serves colour, style and width alike: a pen is set as a whole, so all three are read again
// whichever of them changed.
void CanvasPropertyWidget::lineChange()
{
    m_property->gridLineColor = m_major.color->color();
    m_property->gridLineStyle = m_major.style->currentIndex();
    m_property->gridLineWidth = m_major.width->value();
    // A plot may come without a grid item. The choice is still recorded, and only the drawing is
    // skipped.
    if (m_grid)
        m_grid->setMajorPen(gridPen(m_property->gridLineColor, m_property->gridLineWidth, m_property->gridLineStyle));
    m_plot->replot();
}

// The counterpart of lineChange for the minor lines, with its own record fields and the minor pen.
void CanvasPropertyWidget::minLineChange()
{
    m_property->m_gridMinLineColor = m_minor.color->color();
    m_property->m_gridMinLineStyle = m_minor.style->currentIndex();
    m_property->m_gridMinLineWidth = m_minor.width->value();
    if (m_grid)
        m_grid->setMinorPen(
            gridPen(m_property->m_gridMinLineColor, m_property->m_gridMinLineWidth, m_property->m_gridMinLineStyle));
    m_plot->replot();
}

// Handles both directions at once, so a click on one box also writes the unchanged state of the
// other.
void CanvasPropertyWidget::enableXYChange()
{
    m_property->bGridLineXEnable = m_major.enableX->isChecked();
    m_property->bGridLineYEnable = m_major.enableY->isChecked();
    if (m_grid) {
        m_grid->enableX(m_property->bGridLineXEnable);
        m_grid->enableY(m_property->bGridLineYEnable);
    }
    // Minor lines show only beside major ones; their own setting is kept.
    m_minor.enableX->setEnabled(m_property->bGridLineXEnable);
    // Disabling a check box does not uncheck it, so minEnableXYChange is not triggered and the
    // record keeps the minor setting. With major X switched off and on again, minor X returns as
    // it was.
    m_minor.enableY->setEnabled(m_property->bGridLineYEnable);
    m_plot->replot();
}

// Reached only by a change of the minor boxes themselves. Qwt draws minor lines in a direction
// only when its major lines are enabled too, so these flags can stay set while nothing shows.
void CanvasPropertyWidget::minEnableXYChange()
{
    m_property->m_bGridMinLineXEnable = m_minor.enableX->isChecked();
    m_property->m_bGridMinLineYEnable = m_minor.enableY->isChecked();
    if (m_grid) {
        m_grid->enableXMin(m_property->m_bGridMinLineXEnable);
        m_grid->enableYMin(m_property->m_bGridMinLineYEnable);
    }
    m_plot->replot();
}

// ---------------------------------------------------------------- axes

AxisPropertyWidget::AxisPropertyWidget(NodeMatrixSubSetPlot* node, QwtPlot* plot, const Fields& fields, bool isX,
                                       QWidget* parent)
    : QWidget(parent), m_plot(plot), m_fields(fields), m_isX(isX)
{
    const QString axis = isX ? tr("X-axis") : tr("Y-axis");
    // The check box in the frame's title is the axis's visibility switch, which is why the box
    // needs no separate control for it.
    m_group = framePage(this, isX ? tr("Enable X-axis") : tr("Enable Y-axis"));
    m_group->setCheckable(true);
    auto* grid = new QGridLayout(m_group);
    grid->setColumnStretch(1, 1);
    m_titleEdit = new QLineEdit(m_group);
    m_labelFontButton = new QPushButton(isX ? tr("Font(X-axis)") : tr("Font(Y-axis)"), m_group);
    m_titleFontButton = new QPushButton(isX ? tr("Font(X-axis Title)") : tr("Font(Y-axis Title)"), m_group);
    grid->addWidget(new QLabel(axis, m_group), 0, 0);
    grid->addWidget(m_titleEdit, 0, 1);
    grid->addWidget(m_labelFontButton, 1, 0);
    grid->addWidget(m_titleFontButton, 1, 1);

    m_group->setChecked(fields.visible);
    m_titleEdit->setText(fields.title);
    // Where the node marks the plot as an algorithm plot, the title text cannot be typed over.
    // This line does not touch the font buttons.
    m_titleEdit->setEnabled(!node->bIsAlgorithmPlot);

    connect(m_group, &QGroupBox::toggled, this, &AxisPropertyWidget::visibleChange);
    // The signal textEdited fires for typing only, not for setText, so filling the field from code
    // never runs tittleChange.
    connect(m_titleEdit, &QLineEdit::textEdited, this, &AxisPropertyWidget::tittleChange);
    connect(m_labelFontButton, &QPushButton::clicked, this, &AxisPropertyWidget::getAxisFont);
    connect(m_titleFontButton, &QPushButton::clicked, this, &AxisPropertyWidget::getTittleFont);
}

// A change on the x page recomputes layout and canvas margins before drawing; a change on the y
// page only replots.
void AxisPropertyWidget::relayout()
{
    if (m_isX)
        relayoutAndReplot(m_plot);
    else
        m_plot->replot();
}

// Sends text and font together, because a fresh QwtText carries no font of its own. The font comes
// from the record, so a new one must be stored before this is called.
void AxisPropertyWidget::tittleChange()
{
    QwtText title(m_titleEdit->text());
    title.setFont(m_fields.titleFont.font());
    m_plot->setAxisTitle(m_isX ? QwtPlot::xBottom : QwtPlot::yLeft, title);
    m_fields.title = m_titleEdit->text();
    relayout();
}

// Changes the font of the scale's tick labels; the axis title has its own font, handled by
// getTittleFont.
void AxisPropertyWidget::getAxisFont()
{
    QFont font = m_fields.labelFont.font();
    if (!askFont(this, font))
        return;
    // The font goes to the axis named by the stored position, and only after the dialog was
    // accepted; a cancelled dialog changes neither plot nor record.
    m_plot->setAxisFont(m_fields.position, font);
    m_fields.labelFont.store(font);
    relayout();
}

void AxisPropertyWidget::getTittleFont()
{
    QFont font = m_fields.titleFont.font();
    if (!askFont(this, font))
        return;
    setAxisTitleFont(m_plot->axisWidget(m_fields.position), font);
    // Stored before the call below, which reads the title font back from the record. In the other
    // order the title would be rebuilt with the previous font. That call also does the relayout.
    m_fields.titleFont.store(font);
    tittleChange();
}

// Shows the axis at the bottom or on the left, or hides it. In both cases the opposite axis is
// switched off, so a plot whose x axis stood at the top has it at the bottom after being switched
// on here.
void AxisPropertyWidget::visibleChange(bool visible)
{
    const int main = m_isX ? QwtPlot::xBottom : QwtPlot::yLeft;
    const int other = m_isX ? QwtPlot::xTop : QwtPlot::yRight;
    if (visible) {
        m_plot->enableAxis(other, false);
        m_plot->enableAxis(main, true);
        // Passing a plain string replaces only the text; the title keeps the font already set on
        // the scale widget.
        m_plot->setAxisTitle(main, m_titleEdit->text());
        // The position is written only when the axis is shown. Hiding leaves the last one in
        // place, so the font slots still have an axis to address.
        m_fields.position = main;
    } else {
        m_plot->enableAxis(main, false);
        m_plot->enableAxis(other, false);
    }
    m_fields.visible = visible;
    if (m_isX)
        relayoutAndReplot(m_plot);
}

namespace {

// Binds the generic axis page to the x record. The result holds references into the record, not
// copies, so the record must exist now and outlive the page that uses them.
AxisPropertyWidget::Fields xFields(NodeMatrixSubSetPlot* node)
{
    axisXProperty& a = *plotRecord<axisXProperty>(node, node->m_axisXGUID);
    // Everything is matched by position: title, label font, title font, visibility, position, and
    // within a font family, size, style, bold, underline, strike-out. The last three are of one
    // kind, so a swapped pair would go unnoticed by the compiler.
    return {a.axisXTittleName,
            {a.axisXFontFamily, a.axisXFontPointSize, a.axisXFontStyle, a.m_axisXFontIsBold, a.m_axisXFontIsUnderline,
             a.m_axisXFontIsStrikeOut},
            {a.axisXTittleFontFamily, a.axisXTittleFontPointSize, a.axisXTittleFontStyle, a.m_axisXTittleFontIsBold,
             a.m_axisXTittleFontIsUnderline, a.m_axisXTittleFontIsStrikeOut},
            a.bAxisXVisible,
            a.axisXPosition};
}

// The same binding for the y record; the order of the fields must match that of xFields.
AxisPropertyWidget::Fields yFields(NodeMatrixSubSetPlot* node)
{
    axisYProperty& a = *plotRecord<axisYProperty>(node, node->m_axisYGUID);
    return {a.axisYTittleName,
            {a.axisYFontFamily, a.axisYFontPointSize, a.axisYFontStyle, a.m_axisYFontIsBold, a.m_axisYFontIsUnderline,
             a.m_axisYFontIsStrikeOut},
            {a.axisYTittleFontFamily, a.axisYTittleFontPointSize, a.axisYTittleFontStyle, a.m_axisYTittleFontIsBold,
             a.m_axisYTittleFontIsUnderline, a.m_axisYTittleFontIsStrikeOut},
            a.bAxisYVisible,
            a.axisYPosition};
}

} // namespace

// The Fields object is a temporary, but the base class copies it, and the copied references still
// point at the record.
axisXPropertyWidget::axisXPropertyWidget(NodeMatrixSubSetPlot* node, QwtPlot* plot, QWidget* parent)
    : AxisPropertyWidget(node, plot, xFields(node), true, parent)
{
}

axisYPropertyWidget::axisYPropertyWidget(NodeMatrixSubSetPlot* node, QwtPlot* plot, QWidget* parent)
    : AxisPropertyWidget(node, plot, yFields(node), false, parent)
{
}

// ---------------------------------------------------------------- legend

LegendPropertyWidget::LegendPropertyWidget(NodeMatrixSubSetPlot* node, QwtPlot* plot, Property* panel,
                                           QWidget* parent)
    : QWidget(parent), m_plot(plot), m_panel(panel), m_property(plotRecord<LegendProperty>(node, node->m_legendGUID))
{
    m_group = framePage(this, tr("Visible"));
    m_group->setCheckable(true);
    auto* grid = new QGridLayout(m_group);
    grid->setColumnStretch(1, 1);
    m_location = new QComboBox(m_group);
    // Row 0 means outside the canvas and row 1 inside; rebuildLegend tests for row 0.
    m_location->addItems({tr("Move Out"), tr("Move In")});
    m_direction = new QComboBox(m_group);
    // The rows follow QwtPlot::LegendPosition, left 0, right 1, bottom 2, top 3, so that a row
    // number can be cast to a position and stored as legendPos.
    m_direction->addItems({tr("Move Left"), tr("Move Right"), tr("Move Bottom"), tr("Move Top")});
    grid->addWidget(new QLabel(tr("Location"), m_group), 0, 0);
    grid->addWidget(m_location, 0, 1);
    grid->addWidget(new QLabel(tr("Direction"), m_group), 1, 0);
    grid->addWidget(m_direction, 1, 1);

    m_group->setChecked(m_property->m_bLegendIsVisible);
    // The controls are set before they are connected; otherwise each of these calls could tear the
    // legend down and build it again.
    m_location->setCurrentIndex(m_property->bLegendOutside ? 0 : 1);
    m_direction->setCurrentIndex(m_property->legendPos);

    const auto index = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_location, index, this, &LegendPropertyWidget::stateChange);
    connect(m_direction, index, this, &LegendPropertyWidget::stateChange);
    connect(m_group, &QGroupBox::toggled, this, &LegendPropertyWidget::visibleChanged);
}

void LegendPropertyWidget::stateChange() { rebuildLegend(); }

// Can be called by the page's own check box or directly as a slot. It brings the check box, the
// record and the action to the same state before the legend is rebuilt.
void LegendPropertyWidget::visibleChanged(bool visible)
{
    // When called directly, setChecked would emit toggled and run this slot a second time,
    // rebuilding the legend twice.
    const QSignalBlocker quiet(m_group);
    m_group->setChecked(visible);
    // Must come before rebuildLegend, which reads visibility from the record and not from the
    // check box.
    m_property->m_bLegendIsVisible = visible;
    // The action is held by a QPointer, which turns null if the action is deleted or was never
    // set.
    if (m_legendAction)
        m_legendAction->setChecked(visible);
    rebuildLegend();
}

// Removes whichever form of legend exists, then builds at most one: a widget beside the canvas, an
// item inside it, or nothing when hidden. The pointers sit in the record and not in the page, so a
// page opened later finds the legend an earlier one made.
void LegendPropertyWidget::rebuildLegend()
{
    LegendProperty& r = *m_property;
    if (r.m_legend) {
        // The plot owns its legend and deletes the one it replaces.
        if (m_plot->legend() == r.m_legend)
            m_plot->insertLegend(nullptr);
        r.m_legend = nullptr;
    }
    if (r.m_legendItem) {
        // Deleting a plot item also detaches it from its plot.
        delete r.m_legendItem;
        r.m_legendItem = nullptr;
    }
    // A combo box without a selection reports -1, which is treated as left.
    const int direction = std::max(0, m_direction->currentIndex());
    if (r.m_bLegendIsVisible && m_location->currentIndex() == 0) {
        auto* legend = new PlotLegend;
        // Mode and connection are set before the legend is inserted, because the plot then fills
        // it with labels, and these take the default mode.
        legend->setDefaultItemMode(QwtLegendData::Checkable);
        connect(legend, &QwtLegend::checked, m_panel, &Property::slot_legendChecked);
        // The plot takes ownership of the legend. A ratio of -1.0 leaves the legend's share of the
        // plot to Qwt's default.
        m_plot->insertLegend(legend, QwtPlot::LegendPosition(direction), -1.0);
        r.legendPos = direction;
        r.bLegendOutside = true;
        r.m_legend = legend;
    } else if (r.m_bLegendIsVisible) {
        // Inside the canvas the legend sits in a corner: the side and the edge are kept apart.
        if (direction <= 1)
            r.m_hAlign = direction;
        else
            r.m_vAlign = direction;
        // Choosing right and then bottom stores 1 and 2 and gives the bottom right corner;
        // choosing left next changes only the side and gives the bottom left. An edge value other
        // than 2 counts as top.
        const Qt::Alignment side = r.m_hAlign == 1 ? Qt::AlignRight : Qt::AlignLeft;
        const Qt::Alignment edge = r.m_vAlign == 2 ? Qt::AlignBottom : Qt::AlignTop;
        auto* item = new QwtPlotLegendItem;
        item->setBorderPen(QPen(Qt::gray));
        item->setAlignment(side | edge);
        item->attach(m_plot);
        // Position and location are recorded only when a legend is built. While it is hidden, a
        // new choice lives in the combo boxes and takes effect when the legend is shown again.
        r.legendPos = direction;
        r.bLegendOutside = false;
        r.m_legendItem = item;
    }
    m_plot->updateLayout();
    m_plot->replot();
}

// ---------------------------------------------------------------- title

PlotTittlePropertyWidget::PlotTittlePropertyWidget(NodeMatrixSubSetPlot* node, QwtPlot* plot, QWidget* parent)
    : QWidget(parent), m_plot(plot), m_property(plotRecord<PlotTittleProperty>(node, node->m_plotTittleGUID))
{
    QGroupBox* box = framePage(this, QString());
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    m_titleEdit = new QLineEdit(box);
    m_fontButton = new QPushButton(tr("Font"), box);
    grid->addWidget(new QLabel(tr("Title"), box), 0, 0);
    grid->addWidget(m_titleEdit, 0, 1);
    grid->addWidget(m_fontButton, 1, 0);

    m_titleEdit->setText(m_property->PlotTitleName);
    // As on the axis pages, only the text is locked for an algorithm plot; the font button is not
    // affected.
    m_titleEdit->setEnabled(!node->bIsAlgorithmPlot);
    connect(m_titleEdit, &QLineEdit::textEdited, this, &PlotTittlePropertyWidget::plotTittleChange);
    connect(m_fontButton, &QPushButton::clicked, this, &PlotTittlePropertyWidget::getPlotTittleFont);
}

// Builds the title from the stored font and the typed text, so it serves both a new text and a new
// font.
void PlotTittlePropertyWidget::plotTittleChange()
{
    PlotTittleProperty& r = *m_property;
    m_titleText.setFont(recordFont(r.FontFamily, r.FontPointSize, r.FontStyle, r.m_fontIsBold, r.m_fontIsUnderline,
                                   r.m_fontIsStrikeOut));
    m_titleText.setText(m_titleEdit->text());
    m_plot->setTitle(m_titleText);
    r.PlotTitleName = m_titleEdit->text();
    m_plot->replot();
}

// Starts the dialog from the recorded font; on cancel neither the title nor the record changes.
void PlotTittlePropertyWidget::getPlotTittleFont()
{
    PlotTittleProperty& r = *m_property;
    QFont font = recordFont(r.FontFamily, r.FontPointSize, r.FontStyle, r.m_fontIsBold, r.m_fontIsUnderline,
                            r.m_fontIsStrikeOut);
    if (!askFont(this, font))
        return;
    // A temporary RecordFont over the record's own fields writes the chosen font into them, in the
    // same field order as recordFont reads them.
    RecordFont{r.FontFamily, r.FontPointSize, r.FontStyle, r.m_fontIsBold, r.m_fontIsUnderline, r.m_fontIsStrikeOut}
        .store(font);
    // Called after the store, because it reads the font from the record; it also replots.
    plotTittleChange();
}
