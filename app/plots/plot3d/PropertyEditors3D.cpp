/*
 * Builds the property controls for the parts of a 3-D scatter plot and carries edits from a
 * control into the plot's record, then on to the live graph. The shared helpers at the top find
 * axis fields, the active theme and a series by index; the editors below use them from their
 * slots. An editor whose record is not found disables its group box and returns from its
 * constructor before connecting, which is why the change slots use the record without a check. The
 * graph may be null, and then most edits reach the record alone. Records and graph are held by
 * plain pointer or reference, so they must outlive the editor.
 */
#include "plots/plot3d/PropertyEditors3D.h"

#include "plots/PlotRecords.h"
#include "plots/plot3d/About3DGraph_Scatter.h"
#include "plots/plot3d/Scatter3D.h"
#include "plots/property/ColorButton.h"
#include "plots/property/PlotWideEditors.h"

#include "plots/NodeMatrixSubSetPlot_3D.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtDataVisualization/QScatter3DSeries>

using namespace QtDataVisualization;
using VLT::Interfaces::NodeMatrixSubSetPlot_3D;

// Hides the differently named members of the three axis record types behind one set of fields, so
// the axis editor needs no code per axis. An empty result means that either the node or its record
// for this axis is absent.
std::optional<Axis3DFields> axis3DFields(NodeMatrixSubSetPlot_3D* node, Axis3D axis)
{
    if (!node)
        return std::nullopt;
    switch (axis) {
    case Axis3D::X:
        // The title and the visible flag are bound as references to the record's own members, not
        // copied. Writing through the returned fields therefore changes the record, and the fields
        // must not be used once the record is gone.
        if (auto* a = plotRecord<axisXProperty_3D>(node, node->m_axisXGUID))
            return Axis3DFields{a->m_axisXTittleName,
                                {a->m_axisXFontFamily, a->m_axisXFontPointSize, a->m_axisXFontStyle,
                                 a->m_axisXFontIsBold, a->m_axisXFontIsUnderline, a->m_axisXFontIsStrikeOut},
                                a->m_bAxisXVisible};
        break;
    case Axis3D::Y:
        if (auto* a = plotRecord<axisYProperty_3D>(node, node->m_axisYGUID))
            return Axis3DFields{a->m_axisYTittleName,
                                {a->m_axisYFontFamily, a->m_axisYFontPointSize, a->m_axisYFontStyle,
                                 a->m_axisYFontIsBold, a->m_axisYFontIsUnderline, a->m_axisYFontIsStrikeOut},
                                a->m_bAxisYVisible};
        break;
    case Axis3D::Z:
        if (auto* a = plotRecord<axisZProperty_3D>(node, node->m_axisZGUID))
            return Axis3DFields{a->m_axisZTittleName,
                                {a->m_axisZFontFamily, a->m_axisZFontPointSize, a->m_axisZFontStyle,
                                 a->m_axisZFontIsBold, a->m_axisZFontIsUnderline, a->m_axisZFontIsStrikeOut},
                                a->m_bAxisZVisible};
        break;
    }
    // Reached when the lookup in the chosen case gave null, since a found record returns from
    // inside the switch.
    return std::nullopt;
}

// Touches the graph and not the record; titleChange stores the text first and then calls this.
// There is no default branch, so a new Axis3D value needs its own case here, in
// setAxis3DTitleVisible and in axis3DFields, or it is silently ignored.
void setAxis3DTitle(About3DGraph_Scatter& graph, Axis3D axis, const QString& title)
{
    switch (axis) {
    case Axis3D::X: graph.setAxisXTitle(title); break;
    case Axis3D::Y: graph.setAxisYTitle(title); break;
    case Axis3D::Z: graph.setAxisZTitle(title); break;
    }
}

void setAxis3DTitleVisible(About3DGraph_Scatter& graph, Axis3D axis, bool visible)
{
    switch (axis) {
    case Axis3D::X: graph.setAxisXTitleVisible(visible); break;
    case Axis3D::Y: graph.setAxisYTitleVisible(visible); break;
    case Axis3D::Z: graph.setAxisZTitleVisible(visible); break;
    }
}

// Leaves the label's visibility alone, as the record's text may be empty: plotTittleChange decides
// that itself after calling this. A field added to the title record has to be applied here too, or
// it is lost whenever the label is rebuilt.
void applyTitleRecord(QCustom3DLabel& label, const PlotTittleProperty_3D& r)
{
    label.setFont(recordFont(r.m_fontFamily, r.m_fontPointSize, r.m_fontStyle, r.m_fontIsBold, r.m_fontIsUnderline,
                             r.m_fontIsStrikeOut));
    label.setText(r.m_plotTittleName);
    label.setBorderEnabled(r.m_bLabelStyle);
    label.setBackgroundColor(r.m_backgroundColor);
}

// The list is fetched anew on each call and the index checked against it, so an index kept from
// earlier gives null once the list has become shorter. With 3 series, 0 to 2 give a series, while
// -1 and 3 give null.
QScatter3DSeries* seriesAt(const About3DGraph_Scatter* graph, int index)
{
    if (!graph)
        return nullptr;
    const QList<QScatter3DSeries*> list = graph->m_graph->seriesList();
    return index >= 0 && index < list.size() ? list.at(index) : nullptr;
}

namespace {

// The group box of an editor and its grid, whose second column stretches.
QGridLayout* editorGrid(QWidget* editor, QGroupBox*& box)
{
    // The box is handed back through the reference because the callers make it the parent of their
    // controls and disable it as a whole when there is no record.
    box = framePage(editor, QString());
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    return grid;
}

// Asked for at each change and not cached by the editors, so an edit goes to the theme that is
// active at that moment. Callers must expect null when there is no graph.
Q3DTheme* themeOf(About3DGraph_Scatter* graph)
{
    return graph ? graph->m_graph->activeTheme() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- axes

AxisPropertyWidget_3D::AxisPropertyWidget_3D(NodeMatrixSubSetPlot_3D* node, QObject* graph, Axis3D axis,
                                             QWidget* parent)
    : QWidget(parent), m_graph(qobject_cast<About3DGraph_Scatter*>(graph)), m_axis(axis),
      m_fields(axis3DFields(node, axis))
{
    // Fills the %1 of the texts below: for Axis3D::Y the button reads "Font(Y-axis)" before
    // translation. Keeping the letter out of the source text lets the three axes share one
    // translation.
    const QString name = axis == Axis3D::X ? QStringLiteral("X") : axis == Axis3D::Y ? QStringLiteral("Y")
                                                                                      : QStringLiteral("Z");
    QGroupBox* box = nullptr;
    QGridLayout* grid = editorGrid(this, box);
    m_titleEdit = new QLineEdit(box);
    m_fontButton = new QPushButton(tr("Font(%1-axis)").arg(name), box);
    m_visibleBox = new QCheckBox(tr("%1-axis Visible").arg(name), box);
    grid->addWidget(new QLabel(tr("%1-axis").arg(name), box), 0, 0);
    grid->addWidget(m_titleEdit, 0, 1);
    grid->addWidget(m_fontButton, 1, 0);
    grid->addWidget(m_visibleBox, 2, 0);
    // Returning here leaves the signals unconnected. The slots dereference m_fields unchecked, so
    // the connections must stay below this test.
    if (!m_fields) {
        box->setEnabled(false);
        return;
    }
    m_titleEdit->setText(m_fields->title);
    m_visibleBox->setChecked(m_fields->visible);

    // textEdited fires for the user's typing but not for setText, so filling the field from code
    // would not write back into the record. It fires at each keystroke, and the axis title on the
    // graph follows the typing.
    connect(m_titleEdit, &QLineEdit::textEdited, this, &AxisPropertyWidget_3D::titleChange);
    connect(m_fontButton, &QPushButton::clicked, this, &AxisPropertyWidget_3D::getAxisFont);
    connect(m_visibleBox, &QCheckBox::stateChanged, this, &AxisPropertyWidget_3D::visibleChange);
}

void AxisPropertyWidget_3D::titleChange()
{
    m_fields->title = m_titleEdit->text();
    if (m_graph)
        setAxis3DTitle(*m_graph, m_axis, m_fields->title);
}

// The chosen font is stored for this axis alone but goes to the theme shared by all. Choosing 10
// points for X and then 14 for Z leaves 10 in the X record and 14 in the Z record, while the graph
// draws its labels with 14.
void AxisPropertyWidget_3D::getAxisFont()
{
    QFont font = m_fields->labelFont.font();
    if (askFont(this, font))
        m_fields->labelFont.store(font);
    // Cancelled too: the labels take the record's font. The graph has one
    // font for the labels of all three axes.
    if (Q3DTheme* theme = themeOf(m_graph))
        theme->setFont(font);
}

void AxisPropertyWidget_3D::visibleChange()
{
    m_fields->visible = m_visibleBox->isChecked();
    if (m_graph)
        setAxis3DTitleVisible(*m_graph, m_axis, m_fields->visible);
}

axisXPropertyWidget_3D::axisXPropertyWidget_3D(NodeMatrixSubSetPlot_3D* node, QObject* graph, QWidget* parent)
    : AxisPropertyWidget_3D(node, graph, Axis3D::X, parent)
{
}

axisYPropertyWidget_3D::axisYPropertyWidget_3D(NodeMatrixSubSetPlot_3D* node, QObject* graph, QWidget* parent)
    : AxisPropertyWidget_3D(node, graph, Axis3D::Y, parent)
{
}

axisZPropertyWidget_3D::axisZPropertyWidget_3D(NodeMatrixSubSetPlot_3D* node, QObject* graph, QWidget* parent)
    : AxisPropertyWidget_3D(node, graph, Axis3D::Z, parent)
{
}

// ---------------------------------------------------------------- title

PlotTittlePropertyWidget_3D::PlotTittlePropertyWidget_3D(NodeMatrixSubSetPlot_3D* node, QObject* graph,
                                                         QWidget* parent)
    : QWidget(parent), m_graph(qobject_cast<About3DGraph_Scatter*>(graph)),
      m_property(node ? plotRecord<PlotTittleProperty_3D>(node, node->m_plotTittleGUID) : nullptr)
{
    // The same order as in the axis editor: build, test for the record, fill, connect. Setting the
    // colour before colorChanged is connected keeps colorOfBackgroundChanged from running while
    // the editor opens.
    QGroupBox* box = nullptr;
    QGridLayout* grid = editorGrid(this, box);
    m_titleEdit = new QLineEdit(box);
    m_fontButton = new QPushButton(tr("Font"), box);
    m_backgroundColor = new ColorButton(box);
    m_styleButton = new QPushButton(tr("Change Style"), box);
    grid->addWidget(new QLabel(tr("Title"), box), 0, 0);
    grid->addWidget(m_titleEdit, 0, 1);
    grid->addWidget(m_fontButton, 1, 0);
    grid->addWidget(new QLabel(tr("Background Color"), box), 2, 0);
    grid->addWidget(m_backgroundColor, 2, 1);
    grid->addWidget(m_styleButton, 3, 0, 1, 2);
    if (!m_property) {
        box->setEnabled(false);
        return;
    }
    m_titleEdit->setText(m_property->m_plotTittleName);
    m_backgroundColor->setColor(m_property->m_backgroundColor);

    connect(m_titleEdit, &QLineEdit::textEdited, this, &PlotTittlePropertyWidget_3D::plotTittleChange);
    connect(m_fontButton, &QPushButton::clicked, this, &PlotTittlePropertyWidget_3D::getPlotTittleFont);
    connect(m_styleButton, &QPushButton::clicked, this, &PlotTittlePropertyWidget_3D::labelStyleChanged);
    connect(m_backgroundColor, &ColorButton::colorChanged, this,
            &PlotTittlePropertyWidget_3D::colorOfBackgroundChanged);
}

// Runs at each keystroke in the title field, and again after a font change, when the text is
// written back unchanged. Without a graph the record is still updated and the drawing part is
// skipped.
void PlotTittlePropertyWidget_3D::plotTittleChange()
{
    m_property->m_plotTittleName = m_titleEdit->text();
    if (!m_graph)
        return;
    Scatter3D* graph = m_graph->m_graph;
    // The graph deletes a label it is given back; one it never held is ours.
    if (graph->customItems().contains(m_graph->m_titleLabel))
        graph->removeCustomItem(m_graph->m_titleLabel);
    else
        delete m_graph->m_titleLabel;
    // The new label gets its text, font, border and colour before it is added, and addCustomItem
    // then passes its ownership to the graph. m_titleLabel remains as a plain pointer for the
    // style and colour slots.
    m_graph->m_titleLabel = About3DGraph_Scatter::newTitleLabel();
    applyTitleRecord(*m_graph->m_titleLabel, *m_property);
    graph->addCustomItem(m_graph->m_titleLabel);
    // An empty title hides the label, so that no empty box with border or background is left in
    // the scene. Typing the first character shows it again.
    m_graph->m_titleLabel->setVisible(!m_titleEdit->text().isEmpty());
}

void PlotTittlePropertyWidget_3D::getPlotTittleFont()
{
    // The reference matters: the font fields are built from the record's own members, so store()
    // below changes the record that plotTittleChange then draws from.
    PlotTittleProperty_3D& r = *m_property;
    const RecordFont fields{r.m_fontFamily, r.m_fontPointSize, r.m_fontStyle,
                            r.m_fontIsBold, r.m_fontIsUnderline, r.m_fontIsStrikeOut};
    QFont font = fields.font();
    // Cancelling ends here with record and label untouched, unlike getAxisFont, which hands the
    // font to the theme in either case.
    if (!askFont(this, font))
        return;
    fields.store(font);
    plotTittleChange();
}

// Flips what the live label shows, not what the record says, and then stores the result: a label
// with a border loses it and the record becomes false. Without a graph there is no state to flip,
// so the record stays as it is. A later rebuild keeps the style, because applyTitleRecord reads
// this flag.
void PlotTittlePropertyWidget_3D::labelStyleChanged()
{
    if (!m_graph)
        return;
    m_property->m_bLabelStyle = !m_graph->m_titleLabel->isBorderEnabled();
    m_graph->m_titleLabel->setBorderEnabled(m_property->m_bLabelStyle);
}

// A colour can be set on the existing label, so it is not rebuilt as it is for a new text or font.
void PlotTittlePropertyWidget_3D::colorOfBackgroundChanged()
{
    m_property->m_backgroundColor = m_backgroundColor->color();
    if (m_graph)
        m_graph->m_titleLabel->setBackgroundColor(m_property->m_backgroundColor);
}

// ---------------------------------------------------------------- legend

ScatterLegendPropertyWidget_3D::ScatterLegendPropertyWidget_3D(NodeMatrixSubSetPlot_3D* node, QWidget* parent)
    : QWidget(parent),
      m_property(node ? plotRecord<ScatterLegendProperty_3D>(node, node->m_scatterLegendGuid) : nullptr)
{
    QGroupBox* box = nullptr;
    QGridLayout* grid = editorGrid(this, box);
    m_positionBox = new QComboBox(box);
    // QT_TR_NOOP marks the literals for the translation tools, which cannot see through the
    // variable in tr(p.text). The position travels as item data, so positionChanged does not
    // depend on the row order.
    const struct
    {
        const char* text;
        ScatterLegendProperty_3D::ScatterLegendPosition pos;
    } positions[] = {{QT_TR_NOOP("Top Left"), ScatterLegendProperty_3D::TopLeft},
                     {QT_TR_NOOP("Top Right"), ScatterLegendProperty_3D::TopRight},
                     {QT_TR_NOOP("Bottom Left"), ScatterLegendProperty_3D::BottomLeft},
                     {QT_TR_NOOP("Bottom Right"), ScatterLegendProperty_3D::BottomRight}};
    for (const auto& p : positions)
        m_positionBox->addItem(tr(p.text), int(p.pos));
    m_visibleBox = new QCheckBox(tr("Legend Visible"), box);
    grid->addWidget(new QLabel(tr("Legend Position"), box), 0, 0);
    grid->addWidget(m_positionBox, 0, 1);
    grid->addWidget(m_visibleBox, 1, 0);
    if (!m_property) {
        box->setEnabled(false);
        return;
    }
    // Here the stored position is used directly as a row number. The enumerators must therefore
    // count up from 0 in the order of the table above; reordering the entries would select the
    // wrong one on opening.
    m_positionBox->setCurrentIndex(m_property->m_legendPos);
    m_visibleBox->setChecked(m_property->m_bLegendIsVisible);

    // currentIndexChanged has an int and a QString form in Qt 5, and QOverload picks the int one;
    // the bare member pointer would be ambiguous.
    connect(m_positionBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ScatterLegendPropertyWidget_3D::positionChanged);
    connect(m_visibleBox, &QCheckBox::stateChanged, this, &ScatterLegendPropertyWidget_3D::visibleChanged);
}

void ScatterLegendPropertyWidget_3D::positionChanged(int index)
{
    // A combo box reports -1 when it has no current entry, and there is no item data to store for
    // that.
    if (index < 0)
        return;
    m_property->m_legendPos = ScatterLegendProperty_3D::ScatterLegendPosition(m_positionBox->itemData(index).toInt());
    emit scatterLegendPosChangedSignal(m_property->m_legendPos);
}

// The record is written before the signals go out, so a receiver that reads it already finds the
// new value. Both signals carry the same flag, one for the legend and one to keep the menu
// action's check mark in step.
void ScatterLegendPropertyWidget_3D::visibleChanged()
{
    m_property->m_bLegendIsVisible = m_visibleBox->isChecked();
    emit scatterLegendVisbleChangedSignal(m_property->m_bLegendIsVisible);
    emit modifyScatterLegendActionCheckStateSignal(m_property->m_bLegendIsVisible);
}

void ScatterLegendPropertyWidget_3D::modifyScatterLegendPropertyWidgetVisbleCheckBoxStateSlot(bool visible)
{
    // setChecked emits stateChanged only if the state really changes. That ends the round trip:
    // the action sets the box, visibleChanged signals the action, and a second call with the same
    // value does nothing.
    m_visibleBox->setChecked(visible);
}

// ---------------------------------------------------------------- series

namespace {

// The codes must run from 1 upwards without gaps, in row order, because the constructor turns a
// stored code into a row by subtracting 1. The translation context is spelled out since the table
// lies outside the class whose tr() looks the texts up.
const struct
{
    const char* text;
    int code;
} kShapes[] = {{QT_TRANSLATE_NOOP("ScatterPropertyWidget_3D", "Sphere"), 1},
               {QT_TRANSLATE_NOOP("ScatterPropertyWidget_3D", "Mesh Cube"), 2},
               {QT_TRANSLATE_NOOP("ScatterPropertyWidget_3D", "Pyramid"), 3},
               {QT_TRANSLATE_NOOP("ScatterPropertyWidget_3D", "Cone"), 4},
               {QT_TRANSLATE_NOOP("ScatterPropertyWidget_3D", "Cylinder"), 5},
               {QT_TRANSLATE_NOOP("ScatterPropertyWidget_3D", "Triangle"), 6},
               {QT_TRANSLATE_NOOP("ScatterPropertyWidget_3D", "Arrow"), 7}};

} // namespace

// Key and index of the current series are read once, here. If the node's current series changes
// later, this editor goes on editing the one it was opened for. Without a node the index is -1,
// for which seriesAt gives null.
ScatterPropertyWidget_3D::ScatterPropertyWidget_3D(NodeMatrixSubSetPlot_3D* node, QObject* graph, QWidget* parent)
    : QWidget(parent), m_graph(qobject_cast<About3DGraph_Scatter*>(graph)),
      m_property(node ? plotRecord<ScatterProperty_3D>(node, node->m_currentScatterKey) : nullptr),
      m_seriesIndex(node ? node->m_currentScatterIndex : -1)
{
    QGroupBox* box = nullptr;
    QGridLayout* grid = editorGrid(this, box);
    m_sizeBox = new QDoubleSpinBox(box);
    // The lower bound keeps the size above 0, which Qt takes as a request for automatic sizing. A
    // stored size outside the range is shown clamped, for instance 0 as 0.01, but the record keeps
    // its value until the user changes the box, as the signal is connected later.
    m_sizeBox->setRange(0.01, 1.0);
    m_sizeBox->setSingleStep(0.01);
    m_shapeBox = new QComboBox(box);
    for (const auto& shape : kShapes)
        m_shapeBox->addItem(tr(shape.text), shape.code);
    m_colorButton = new ColorButton(box);
    grid->addWidget(new QLabel(tr("Point Size"), box), 0, 0);
    grid->addWidget(m_sizeBox, 0, 1);
    grid->addWidget(new QLabel(tr("Shape"), box), 1, 0);
    grid->addWidget(m_shapeBox, 1, 1);
    grid->addWidget(new QLabel(tr("Color"), box), 2, 0);
    grid->addWidget(m_colorButton, 2, 1);
    if (!m_property) {
        box->setEnabled(false);
        return;
    }
    m_sizeBox->setValue(m_property->m_pointSz);
    // A code outside 1..7 leaves the box without a current entry.
    const int shape = m_property->m_pointShape;
    // Code 3 selects row 2, "Pyramid"; codes 0 and 8 select nothing. The record keeps such a code
    // until the user picks a shape.
    m_shapeBox->setCurrentIndex(shape >= 1 && shape <= SCATTER_SHAPE_COUNT ? shape - 1 : -1);
    m_colorButton->setColor(m_property->m_itemColor);

    connect(m_sizeBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ScatterPropertyWidget_3D::pointSzChanged);
    connect(m_shapeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ScatterPropertyWidget_3D::plotShapeChanged);
    connect(m_colorButton, &ColorButton::colorChanged, this, &ScatterPropertyWidget_3D::itemColorChanged);
}

void ScatterPropertyWidget_3D::pointSzChanged(double size)
{
    m_property->m_pointSz = size;
    if (QScatter3DSeries* series = seriesAt(m_graph, m_seriesIndex))
        series->setItemSize(float(size));
}

// Works with the code held as item data, not with the row: choosing "Cone" in row 3 stores 4, sets
// the mesh for 4 and signals 4. The signal is sent even if no series was found, since the record
// has changed all the same.
void ScatterPropertyWidget_3D::plotShapeChanged(int index)
{
    if (index < 0)
        return;
    const int code = m_shapeBox->itemData(index).toInt();
    m_property->m_pointShape = code;
    if (QScatter3DSeries* series = seriesAt(m_graph, m_seriesIndex))
        series->setMesh(scatterMeshOfShape(code));
    emit scatterShapeHasChangedSignal(m_seriesIndex, code);
}

// Like the shape, the colour is also signalled with the series index, so that listeners can follow
// it; the point size has no such signal.
void ScatterPropertyWidget_3D::itemColorChanged()
{
    m_property->m_itemColor = m_colorButton->color();
    if (QScatter3DSeries* series = seriesAt(m_graph, m_seriesIndex))
        series->setBaseColor(m_property->m_itemColor);
    emit scatterColorHasChangedSignal(m_seriesIndex, m_property->m_itemColor);
}

// ---------------------------------------------------------------- scene

ScatterRootPropertyWidget_3D::ScatterRootPropertyWidget_3D(NodeMatrixSubSetPlot_3D* node, QObject* graph,
                                                           QWidget* parent)
    : QWidget(parent), m_graph(qobject_cast<About3DGraph_Scatter*>(graph)),
      m_property(node ? plotRecord<ScatterRootProperty_3D>(node, node->m_scatterRootGuid) : nullptr)
{
    QGroupBox* box = nullptr;
    QGridLayout* grid = editorGrid(this, box);
    m_gridBox = new QCheckBox(tr("Show Gridline"), box);
    m_gridColor = new ColorButton(box);
    m_backgroundBox = new QCheckBox(tr("Show Background"), box);
    m_backgroundColor = new ColorButton(box);
    m_smoothBox = new QCheckBox(tr("Smoothing."), box);
    m_shadowBox = new QComboBox(box);
    const char* qualities[] = {QT_TR_NOOP("None"),     QT_TR_NOOP("Low"),         QT_TR_NOOP("Medium"),
                               QT_TR_NOOP("High"),     QT_TR_NOOP("Soft Low"),    QT_TR_NOOP("Soft Medium"),
                               QT_TR_NOOP("Soft High")};
    // Row, item data and Qt's ShadowQuality value are the same number, so the texts must keep the
    // order of that enum. "Soft Low" is row 4, is stored as 4 and is cast to ShadowQualitySoftLow.
    // The bound 7 has to match the length of the array.
    for (int q = 0; q < 7; ++q)
        m_shadowBox->addItem(tr(qualities[q]), q);
    m_labelStyleButton = new QPushButton(tr("Change Legend Style"), box);
    grid->addWidget(m_gridBox, 1, 0);
    grid->addWidget(new QLabel(tr("Gridline Color"), box), 2, 0);
    grid->addWidget(m_gridColor, 2, 1);
    grid->addWidget(m_backgroundBox, 3, 0);
    grid->addWidget(new QLabel(tr("Background Color"), box), 4, 0);
    grid->addWidget(m_backgroundColor, 4, 1);
    grid->addWidget(m_smoothBox, 5, 0);
    grid->addWidget(new QLabel(tr("Adjust Shadow Quality"), box), 6, 0);
    grid->addWidget(m_shadowBox, 6, 1);
    grid->addWidget(m_labelStyleButton, 7, 0, 1, 2);
    // As in the other editors, the slots rely on m_property being set, so no connection may be
    // made above this test.
    if (!m_property) {
        box->setEnabled(false);
        return;
    }
    const ScatterRootProperty_3D& r = *m_property;
    m_gridBox->setChecked(r.m_gridLineVisble);
    m_gridColor->setColor(r.m_gridLineColor);
    m_backgroundBox->setChecked(r.m_bShowBackground);
    m_backgroundColor->setColor(r.m_backgroundColor);
    m_smoothBox->setChecked(r.m_bSmoothDots);
    m_shadowBox->setCurrentIndex(r.m_shadowQuality);

    connect(m_gridBox, &QCheckBox::stateChanged, this, &ScatterRootPropertyWidget_3D::visbleOfGridLineChanged);
    connect(m_gridColor, &ColorButton::colorChanged, this, &ScatterRootPropertyWidget_3D::colorOfGridLineChanged);
    connect(m_backgroundBox, &QCheckBox::stateChanged, this,
            &ScatterRootPropertyWidget_3D::showBackgroundStateChanged);
    connect(m_backgroundColor, &ColorButton::colorChanged, this,
            &ScatterRootPropertyWidget_3D::colorOfBackgroundChanged);
    connect(m_smoothBox, &QCheckBox::stateChanged, this, &ScatterRootPropertyWidget_3D::smoothStateChanged);
    connect(m_shadowBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ScatterRootPropertyWidget_3D::shadowQualityChanged);
    connect(m_labelStyleButton, &QPushButton::clicked, this, &ScatterRootPropertyWidget_3D::labelStyleChanged);
}

// Grid, background and their colours are properties of the theme, not of the graph itself. Without
// a graph the choice is kept in the record alone.
void ScatterRootPropertyWidget_3D::visbleOfGridLineChanged()
{
    m_property->m_gridLineVisble = m_gridBox->isChecked();
    if (Q3DTheme* theme = themeOf(m_graph))
        theme->setGridEnabled(m_property->m_gridLineVisble);
}

void ScatterRootPropertyWidget_3D::colorOfGridLineChanged()
{
    m_property->m_gridLineColor = m_gridColor->color();
    if (Q3DTheme* theme = themeOf(m_graph))
        theme->setGridLineColor(m_property->m_gridLineColor);
}

void ScatterRootPropertyWidget_3D::showBackgroundStateChanged()
{
    m_property->m_bShowBackground = m_backgroundBox->isChecked();
    if (Q3DTheme* theme = themeOf(m_graph))
        theme->setBackgroundEnabled(m_property->m_bShowBackground);
}

void ScatterRootPropertyWidget_3D::colorOfBackgroundChanged()
{
    m_property->m_backgroundColor = m_backgroundColor->color();
    if (Q3DTheme* theme = themeOf(m_graph))
        theme->setBackgroundColor(m_property->m_backgroundColor);
}

// Reaches the series that are in the graph now; one added afterwards is not touched by this slot
// and has to get the flag when it is created.
void ScatterRootPropertyWidget_3D::smoothStateChanged()
{
    m_property->m_bSmoothDots = m_smoothBox->isChecked();
    if (!m_graph)
        return;
    // Every series of the graph, the marked and reserved ones as well.
    for (QScatter3DSeries* series : m_graph->m_graph->seriesList())
        series->setMeshSmooth(m_property->m_bSmoothDots);
}

// The record takes the quality the user picked, and what the graph finally uses is not read back
// into it.
void ScatterRootPropertyWidget_3D::shadowQualityChanged(int index)
{
    if (index < 0)
        return;
    m_property->m_shadowQuality = m_shadowBox->itemData(index).toInt();
    if (m_graph)
        m_graph->m_graph->setShadowQuality(QAbstract3DGraph::ShadowQuality(m_property->m_shadowQuality));
}

// Toggles from the theme's present state, like the border of the title label, and stores the
// outcome. Without a theme nothing is flipped or stored.
void ScatterRootPropertyWidget_3D::labelStyleChanged()
{
    Q3DTheme* theme = themeOf(m_graph);
    if (!theme)
        return;
    m_property->m_bLabelStyle = !theme->isLabelBackgroundEnabled();
    theme->setLabelBackgroundEnabled(m_property->m_bLabelStyle);
}
