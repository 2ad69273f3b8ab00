/*
 * Lets the user edit how a selected curve is drawn, in a panel holding the editor for the curve's
 * present style. The external panel adds a combo of five styles; a change stores the style through
 * the item, removes the old editor, redraws the window's curves and builds the matching editor.
 * The internal panel has no combo and offers an editor for the scatter style alone. Editors are
 * handed the style record and the item's curve or the window's bar chart, so the old one is
 * removed before a redraw.
 */
#include "SuperPropertyWidgets.h"

#include "plots/property/Property.h"
#include "plots/property/SeriesEditors.h"
#include "windows/SuperMdiMatrixSubSetPlot.h"
#include "windows/SuperMdiPlotItems.h"

#include "plots/PlotProperty.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

namespace {

// The plot the item draws into, once the item's curve is attached to it
// unless bars draw it (the window's bar chart does); null without records or plot.
QwtPlot* readyToEdit(const SuperMdiPlotItem* item)
{
    Property* panel = item->getPlotProperty();
    QwtPlot* plot = panel ? panel->getPlot() : nullptr;
    if (!plot || !item->getSuperProperty() || !item->getCurve())
        return nullptr;
    // Attaching a curve that is already on this plot changes nothing in Qwt, so this can run for
    // each new editor.
    if (item->style() != SuperProperty::Bar)
        item->getCurve()->attach(plot);
    return plot;
}

// The panel fills the pane of the property panel it is shown in, and its
// series editor the panel's editor area.
QWidget* newEditorArea(QWidget* panel)
{
    auto* area = new QWidget(panel);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    return area;
}

void fitIntoPane(QWidget* panel, QWidget* pane)
{
    if (!pane)
        return;
    panel->setGeometry(pane->rect());
    // In a grid the panel follows later resizes of the pane; otherwise it keeps the size set
    // above.
    if (auto* grid = qobject_cast<QGridLayout*>(pane->layout()))
        grid->addWidget(panel, 0, 0);
}

template <typename Editor>
Editor* placed(Editor* editor, QWidget* area)
{
    // The area must have a layout, which newEditorArea gives it. A child added to a parent already
    // on screen stays hidden until shown, hence the show call.
    area->layout()->addWidget(editor);
    editor->show();
    return editor;
}

DotPropertyWidget* newDotEditor(SuperMdiPlotItem* item, QwtPlot* plot, QWidget* area)
{
    return placed(new DotPropertyWidget(item->getSuperProperty()->dotProperty(), item->getCurve(), plot,
                                        item->getPlotProperty(), area),
                  area);
}

} // namespace

// ---------------------------------------------------------------- external

SuperPropertyWidgetExternal::SuperPropertyWidgetExternal(SuperExternalMdiPlotItem* item, QWidget* parent)
    : QWidget(parent), m_item(item)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(this);
    auto* row = new QHBoxLayout(box);
    m_styleCombo = new QComboBox(box);
    // The order matters: an entry's index is passed to setStyle as the style value, and the style
    // picks the entry, so Area, fourth in the list, stands for 3.
    const struct
    {
        const char* text;
        const char* icon;
    } styles[] = {{QT_TR_NOOP("Line"), "plot_Line.png"},
                  {QT_TR_NOOP("Scatter"), "plot_Scatter.png"},
                  {QT_TR_NOOP("Stick"), "plot_Stick.png"},
                  {QT_TR_NOOP("Area"), "plot_Area.png"},
                  {QT_TR_NOOP("Bar"), "plot_Bar.png"}};
    for (const auto& s : styles)
        m_styleCombo->addItem(QIcon(QStringLiteral(":/res/") + QLatin1String(s.icon)), tr(s.text));
    row->addWidget(new QLabel(tr("Plot Style"), box));
    row->addWidget(m_styleCombo);
    layout->addWidget(box);
    m_editorArea = newEditorArea(this);
    layout->addWidget(m_editorArea, 2);
    if (m_item) {
        // Set before the signal is connected, or opening the panel could write the style back and
        // redraw the window.
        m_styleCombo->setCurrentIndex(m_item->style());
        showStyleEditor();
    }
    connect(m_styleCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SuperPropertyWidgetExternal::plotTypeChanged);
    fitIntoPane(this, parent);
}

QWidget* SuperPropertyWidgetExternal::styleEditor() const
{
    // At most one is set, because plotTypeChanged deletes the old editor before the next is made,
    // and a QPointer reads as null after that.
    QWidget* const editors[] = {m_lineEditor, m_dotEditor, m_stickEditor, m_areaEditor, m_barEditor};
    for (QWidget* editor : editors)
        if (editor)
            return editor;
    return nullptr;
}

void SuperPropertyWidgetExternal::showStyleEditor()
{
    QwtPlot* plot = readyToEdit(m_item);
    if (!plot)
        return;
    SuperProperty* records = m_item->getSuperProperty();
    QwtPlotCurve* curve = m_item->getCurve();
    switch (m_item->style()) {
    case SuperProperty::Line:
        m_lineEditor = placed(new LinePropertyWidget(records->lineProperty(), curve, plot, m_editorArea), m_editorArea);
        break;
    case SuperProperty::Dot:
        m_dotEditor = newDotEditor(m_item, plot, m_editorArea);
        break;
    case SuperProperty::Stick:
        m_stickEditor =
            placed(new StickPropertyWidget(records->stickProperty(), curve, plot, m_editorArea), m_editorArea);
        break;
    case SuperProperty::Area:
        m_areaEditor = placed(new AreaPropertyWidget(records->areaProperty(), curve, plot, m_editorArea), m_editorArea);
        break;
    case SuperProperty::Bar:
        // Chart and bar index are fetched at this point rather than kept, as plotBars makes a new
        // chart.
        if (SuperMdiMatrixSubSetPlotExternal* window = m_item->getWindow())
            m_barEditor = placed(new BarPropertyWidget(records->barProperty(), window->barChart(),
                                                       m_item->getBarIndex(), plot, m_editorArea),
                                 m_editorArea);
        break;
    default:
        break;
    }
}

void SuperPropertyWidgetExternal::deleteStyleEditors()
{
    delete m_areaEditor.data();
    delete m_barEditor.data();
    delete m_dotEditor.data();
    delete m_lineEditor.data();
    delete m_stickEditor.data();
}

void SuperPropertyWidgetExternal::plotTypeChanged(int style)
{
    // A combo reports -1 when it has no current entry.
    if (!m_item || style < 0)
        return;
    // The style goes in first because the redraw depends on it. The old editor goes before the
    // redraw, which may replace the bar chart it was given, and the new one comes last to get the
    // current chart and bar index.
    m_item->setStyle(style);
    deleteStyleEditors();
    if (SuperMdiMatrixSubSetPlotExternal* window = m_item->getWindow())
        window->plotCurves();
    showStyleEditor();
}

// ---------------------------------------------------------------- internal

SuperPropertyWidgetInternal::SuperPropertyWidgetInternal(SuperInternalMdiPlotItem* item, QWidget* parent)
    : QWidget(parent), m_item(item)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_editorArea = newEditorArea(this);
    layout->addWidget(m_editorArea);
    if (m_item)
        showStyleEditor();
    fitIntoPane(this, parent);
}

DotPropertyWidget* SuperPropertyWidgetInternal::styleEditor() const
{
    return m_dotEditor;
}

void SuperPropertyWidgetInternal::showStyleEditor()
{
    QwtPlot* plot = readyToEdit(m_item);
    if (plot && m_item->style() == SuperProperty::Dot)
        m_dotEditor = newDotEditor(m_item, plot, m_editorArea);
}

void SuperPropertyWidgetInternal::plotTypeChanged(int style)
{
    if (!m_item || style < 0)
        return;
    // Same order as in the external panel; switching from scatter to line ends with an empty
    // editor area.
    m_item->setStyle(style);
    delete m_dotEditor.data();
    if (SuperMdiMatrixSubSetPlotInternal* window = m_item->getWindow())
        window->plotCurves();
    showStyleEditor();
}
