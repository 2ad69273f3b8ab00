// The colour chooser and the editors of the property panel: plot-wide rows,
// series styles, and a save and reopen of what they changed.

#include "PlotNodeFixture.h"

#include "../../nodes/matrix/ProjectRoundTrip.h"

#include "plots/PlotRecords.h"
#include "plots/property/ColorButton.h"
#include "plots/property/PlotWideEditors.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "plots/property/SeriesEditors.h"
#include "plots/qwtext/PlotItemId.h"
#include "widgets/Prompt.h"

#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <qwt_column_symbol.h>
#include <qwt_legend.h>
#include <qwt_plot_multi_barchart.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_legenditem.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>

using namespace VLT::Interfaces;

namespace {

// Points the user's settings at an empty folder for the whole test.
struct UserSettings
{
    // The folder and its contents are removed with this object, so it is declared first in a test
    // and outlives the buttons and editors that read the settings.
    QTemporaryDir dir;
    // setPath() is static and affects only QSettings objects created afterwards, so it has to run
    // before the code under test opens its settings.
    UserSettings() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path()); }
    // Colours and names are matched by position, and the name list may be shorter. An empty name
    // list leaves its key unwritten. The local QSettings object writes its values out when it is
    // destroyed at the end of the call.
    void write(const QStringList& colors, const QStringList& names)
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "ProIndependent", "QtiPlot");
        settings.beginGroup("/General");
        settings.setValue("/IndexedColors", colors);
        if (!names.isEmpty())
            settings.setValue("/IndexedColorNames", names);
    }
};

// Answers the next dialogs: a font or colour is chosen, or the dialog is cancelled.
struct DialogAnswer
{
    // The responder is shared by the whole program and stays in place for any number of dialogs
    // until this object goes. Its return value is the dialog's result code, and it may change the
    // dialog before it returns.
    explicit DialogAnswer(std::function<int(QDialog&)> answer) { Prompt::setResponder(std::move(answer)); }
    // Clears the responder and does not restore an earlier one, so nested answers would leave none
    // after the inner scope. The tests therefore keep each answer in its own braces.
    ~DialogAnswer() { Prompt::setResponder({}); }
};

// The pointer refers to the record held by the node and not to a copy: tests write through it
// before an editor opens and read through it what the editor stored.
template <typename Record>
Record* recordOf(NodeMatrixSubSetPlot* node, const QString& key)
{
    return plotRecord<Record>(node, key);
}

// Goes through the panel's own selection, so the earlier editor is closed as in use. The result is
// null both when no editor opened and when it is of another type, which is why callers assert on
// it. It is valid until another row is shown.
template <typename Editor>
Editor* show(Property* panel, const QString& key)
{
    panel->showSelectedWidget(key);
    return qobject_cast<Editor*>(panel->editor());
}

// Joins the listed fields into one string, so that one comparison covers them and a failure prints
// the differing values. HexArgb keeps the alpha, which the plain colour name would drop. A field
// added to CanvasProperty is compared only once it is added here too.
QString canvasText(const CanvasProperty& c)
{
    return QStringList{c.borderColor.name(QColor::HexArgb), c.bgColor.name(QColor::HexArgb),
                       c.gridLineColor.name(QColor::HexArgb), QString::number(c.gridLineStyle),
                       QString::number(c.gridLineWidth), QString::number(c.bGridLineXEnable),
                       QString::number(c.bGridLineYEnable), c.m_gridMinLineColor.name(QColor::HexArgb),
                       QString::number(c.m_gridMinLineStyle), QString::number(c.m_gridMinLineWidth),
                       QString::number(c.m_bGridMinLineXEnable), QString::number(c.m_bGridMinLineYEnable),
                       QString::number(c.m_bIsAntialiase)}
        .join(',');
}

} // namespace

// ---------------------------------------------------------------- colour chooser

TEST(ColorChooser, PredefinedThenUserColours)
{
    UserSettings settings;
    {
        // This button lives before any user colours are written, so it shows the predefined table
        // alone.
        ColorButton button(nullptr);
        ASSERT_EQ(button.colorCount(), 24);
        EXPECT_EQ(ColorBox::predefinedColorCount(), 24);
        EXPECT_EQ(button.color(), QColor(Qt::black));
        EXPECT_EQ(button.text(), "Black");
        // Spot checks of the table: names are labels only.
        EXPECT_EQ(button.colorAt(11), QColor("#008000"));
        EXPECT_EQ(button.nameAt(11), "Olive");
        EXPECT_EQ(button.colorAt(7), QColor("#808000"));
        EXPECT_EQ(button.nameAt(13), "Royal");
        EXPECT_EQ(button.colorAt(19), QColor("#A0A0A4"));
        EXPECT_EQ(button.nameAt(23), "Dark Gray");
        // With nothing saved, the user's list falls back to the predefined one, names included.
        EXPECT_EQ(ColorBox::indexedColors(), ColorBox::predefinedColors());
        EXPECT_EQ(ColorBox::indexedColorNames(), ColorBox::predefinedColorNames());
    }
    // A predefined duplicate is skipped; a string naming no colour is invalid and not listed;
    // a colour without a name at its position is named by its text.
    settings.write({"#ff0000", "#123456", "nocolour", "#abcdef", "#fedcba"}, {"Red again", "Mine", "Bad", "Sky"});
    const QList<QColor> user = ColorBox::indexedColors();
    // All five entries are kept here, the duplicate and the invalid one too, so that positions
    // still match the list of names.
    ASSERT_EQ(user.size(), 5);
    EXPECT_FALSE(user[2].isValid());
    ColorButton button(nullptr);
    // 24 predefined colours plus 5 written ones, less the duplicate red and the invalid entry,
    // make 27.
    ASSERT_EQ(button.colorCount(), 27);
    EXPECT_EQ(button.colorAt(24), QColor("#123456"));
    EXPECT_EQ(button.nameAt(24), "Mine");
    // Names go by the position in the settings and not in the chooser: "#abcdef" is the fourth
    // colour written and takes the fourth name, although it lands at 25 after two entries were
    // skipped.
    EXPECT_EQ(button.nameAt(25), "Sky");
    // The fifth colour has no name, so its text stands in, in upper case even though it was
    // written in lower case.
    EXPECT_EQ(button.nameAt(26), "#FEDCBA");
}

TEST(ColorChooser, SetColorSignalsOnlyChanges)
{
    UserSettings settings;
    ColorButton button(nullptr);
    // ColorButton derives from ColorPicker and each class has its own colorChanged signal. The
    // member pointer decides which one a spy watches, and one change has to send both.
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    QSignalSpy picked(&button, &ColorPicker::colorChanged);
    // Black is already the current colour, and an invalid colour is ignored, so neither call may
    // signal.
    button.setColor(Qt::black);
    button.setColor(QColor());
    EXPECT_EQ(changed.size(), 0);
    button.setColor(QColor(1, 2, 3));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(picked.size(), 1);
    EXPECT_EQ(button.colorCount(), 25) << "an unlisted colour is appended";
    button.setColor(QColor(1, 2, 3));
    EXPECT_EQ(changed.size(), 1);

    // The popup lists every colour with its name and offers the dialog; a cancelled dialog changes nothing.
    button.showPopup();
    ASSERT_NE(button.popup(), nullptr);
    // One cell for each listed colour: the 24 predefined ones and the one appended above. Cell 1
    // belongs to colour 1, which is red.
    const QList<QToolButton*> cells = button.popup()->findChildren<QToolButton*>();
    ASSERT_EQ(cells.size(), 25);
    EXPECT_EQ(cells[1]->toolTip(), "Red");
    cells[1]->click();
    EXPECT_EQ(button.color(), QColor(Qt::red));
    button.showPopup();
    QPushButton* more = button.popup()->findChild<QPushButton*>();
    ASSERT_NE(more, nullptr);
    {
        // The answer has to be installed before the click, because the click opens the dialog and
        // the responder decides its result.
        DialogAnswer cancel([](QDialog&) { return QDialog::Rejected; });
        more->click();
    }
    EXPECT_EQ(button.color(), QColor(Qt::red));
    button.showPopup();
    {
        // The cast is unchecked and relies on this button opening a QColorDialog. The colour is
        // set first and then accepted, as a user would do it.
        DialogAnswer choose([](QDialog& d) {
            static_cast<QColorDialog&>(d).setCurrentColor(QColor(9, 8, 7));
            return QDialog::Accepted;
        });
        // Fetched from the popup just shown and not through the earlier pointer, which belongs to
        // the previous showing.
        button.popup()->findChild<QPushButton*>()->click();
    }
    EXPECT_EQ(button.color(), QColor(9, 8, 7));
}

// ---------------------------------------------------------------- plot-wide editors

TEST(PlotWideEditors, OpeningAndClosingChangesNothing)
{
    UserSettings settings;
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotLine);
    // The records get distinctive values before the host is made, so the widget is built from
    // them. An editor that wrote its own defaults back on opening or closing would then be
    // noticed.
    auto* canvas = recordOf<CanvasProperty>(node.get(), node->m_canvasGUID);
    canvas->bgColor = QColor(1, 2, 3);
    canvas->gridLineColor = QColor("#0000A0");
    canvas->bGridLineXEnable = true;
    canvas->m_gridMinLineStyle = 2;
    auto* title = recordOf<PlotTittleProperty>(node.get(), node->m_plotTittleGUID);
    title->PlotTitleName = "T";
    recordOf<axisXProperty>(node.get(), node->m_axisXGUID)->axisXTittleName = "x";
    PlotHost host(node.get());
    Property* panel = host.widget->getProperty();
    // The canvas editor is there from the start.
    EXPECT_NE(qobject_cast<CanvasPropertyWidget*>(panel->editor()), nullptr);

    const QString canvasBefore = canvasText(*canvas);
    const QString titleBefore = host.plot()->title().text();
    const QPen majorBefore = host.widget->getGrid()->majorPen();
    // Kept as a pointer: finding the same address afterwards shows that the legend was not deleted
    // and made again, which comparing its looks would miss.
    QwtLegend* legendBefore = recordOf<LegendProperty>(node.get(), node->m_legendGUID)->m_legend;
    // Each selection opens one editor and closes the one before, so the loop tests both
    // directions.
    for (const char* key : {"Canvas", "Legend", "axisX", "axisY", "Tittle"}) {
        panel->showSelectedWidget(key);
        EXPECT_NE(panel->editor(), nullptr) << key;
    }
    // The canvas editor is opened a second time and then left for another row, so that its closing
    // is covered after the other editors have run.
    panel->showSelectedWidget("Canvas");
    panel->showSelectedWidget("Line");
    EXPECT_EQ(canvasText(*canvas), canvasBefore);
    EXPECT_EQ(title->PlotTitleName, "T");
    EXPECT_EQ(host.plot()->title().text(), titleBefore);
    EXPECT_EQ(host.widget->getGrid()->majorPen(), majorBefore);
    EXPECT_EQ(recordOf<LegendProperty>(node.get(), node->m_legendGUID)->m_legend, legendBefore);
    EXPECT_EQ(host.plot()->legend(), legendBefore);
    EXPECT_EQ(recordOf<axisXProperty>(node.get(), node->m_axisXGUID)->axisXTittleName, "x");
    // Opening the y-axis editor must not act as if its group box had been switched.
    EXPECT_TRUE(host.plot()->axisEnabled(QwtPlot::yLeft));
}

TEST(PlotWideEditors, CanvasGrid)
{
    UserSettings settings;
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotLine);
    auto* record = recordOf<CanvasProperty>(node.get(), node->m_canvasGUID);
    // Both flags are set before the host is built. Grade-2 lines depend on grade-1 lines of the
    // same direction, so the minor box starts enabled only because the major one is on.
    record->bGridLineXEnable = true;
    record->m_bGridMinLineXEnable = true;
    PlotHost host(node.get());
    QwtPlotGrid* grid = host.widget->getGrid();
    auto* editor = show<CanvasPropertyWidget>(host.widget->getProperty(), "Canvas");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->m_minor.enableX->isEnabled());

    // Grade-1 X off disables grade-2 X without unchecking it; back on, the minor lines return.
    editor->m_major.enableX->setChecked(false);
    EXPECT_FALSE(grid->xEnabled());
    EXPECT_FALSE(record->bGridLineXEnable);
    EXPECT_FALSE(editor->m_minor.enableX->isEnabled());
    EXPECT_TRUE(editor->m_minor.enableX->isChecked());
    // The record keeps the user's choice while the box is disabled; this is what lets the minor
    // lines return below without a second click.
    EXPECT_TRUE(record->m_bGridMinLineXEnable);
    editor->m_major.enableX->setChecked(true);
    EXPECT_TRUE(grid->xEnabled());
    EXPECT_TRUE(grid->xMinEnabled());
    EXPECT_TRUE(editor->m_minor.enableX->isEnabled());

    // The record stores the box entry, while the pen gets the Qt style one higher: entry 5 becomes
    // Qt::CustomDashLine, whose value is 6.
    editor->m_major.style->setCurrentIndex(5);
    EXPECT_EQ(record->gridLineStyle, 5);
    EXPECT_EQ(grid->majorPen().style(), Qt::CustomDashLine);
    // Width and colour are set one after the other and checked together, so a change of colour
    // that rebuilt the pen and lost the width would fail.
    editor->m_minor.width->setValue(3);
    editor->m_minor.color->setColor(Qt::red);
    EXPECT_EQ(grid->minorPen().width(), 3);
    EXPECT_EQ(grid->minorPen().color(), QColor(Qt::red));
    EXPECT_EQ(record->m_gridMinLineColor, QColor(Qt::red));
    EXPECT_EQ(record->m_gridMinLineWidth, 3);
    editor->m_backgroundColor->setColor(Qt::yellow);
    EXPECT_EQ(host.plot()->canvasBackground().color(), QColor(Qt::yellow));
    EXPECT_EQ(record->bgColor, QColor(Qt::yellow));
    editor->m_antialias->setChecked(true);
    EXPECT_TRUE(record->m_bIsAntialiase);
    // The switch is stored with the canvas but acts on the curves, as antialiasing is a render
    // hint of each plot item.
    EXPECT_TRUE(host.curves().first()->testRenderHint(QwtPlotItem::RenderAntialiased));
}

TEST(PlotWideEditors, TitleAndAxes)
{
    UserSettings settings;
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotLine);
    auto* title = recordOf<PlotTittleProperty>(node.get(), node->m_plotTittleGUID);
    // The title needs some text to begin with, or deleting it would be no change and would send no
    // signal.
    title->PlotTitleName = "Before";
    PlotHost host(node.get());
    Property* panel = host.widget->getProperty();

    auto* titleEditor = show<PlotTittlePropertyWidget>(panel, "Tittle");
    ASSERT_NE(titleEditor, nullptr);
    titleEditor->m_titleEdit->selectAll();
    // A real key press is used and not setText(), so the line edit sends the same signals as for a
    // user.
    QTest::keyClick(titleEditor->m_titleEdit, Qt::Key_Delete);
    EXPECT_EQ(title->PlotTitleName, QString());
    EXPECT_EQ(host.plot()->title().text(), QString());
    {
        DialogAnswer cancel([](QDialog&) { return QDialog::Rejected; });
        titleEditor->m_fontButton->click();
    }
    // The cancelled dialog has to leave the record's size of 12 alone.
    EXPECT_EQ(title->FontPointSize, 12);
    {
        DialogAnswer choose([](QDialog& d) {
            static_cast<QFontDialog&>(d).setCurrentFont(QFont("Serif", 17, 75));
            return QDialog::Accepted;
        });
        titleEditor->m_fontButton->click();
    }
    // Only the size is compared, since the font that "Serif" resolves to depends on the machine.
    EXPECT_EQ(title->FontPointSize, 17);
    EXPECT_EQ(host.plot()->title().font().pointSize(), 17);

    // "Enable Y-axis" off hides both y axes, on shows the left one only.
    host.plot()->enableAxis(QwtPlot::yRight, true);
    auto* y = show<axisYPropertyWidget>(panel, "axisY");
    ASSERT_NE(y, nullptr);
    // Both y axes are visible at this point, the right one having just been enabled, so the check
    // can show that one switch hides the two.
    y->m_group->setChecked(false);
    EXPECT_FALSE(host.plot()->axisEnabled(QwtPlot::yLeft));
    EXPECT_FALSE(host.plot()->axisEnabled(QwtPlot::yRight));
    EXPECT_FALSE(recordOf<axisYProperty>(node.get(), node->m_axisYGUID)->bAxisYVisible);
    y->m_group->setChecked(true);
    EXPECT_TRUE(host.plot()->axisEnabled(QwtPlot::yLeft));
    // The right axis was visible before the switch went off, but its state is not remembered:
    // switching on brings back the left one alone.
    EXPECT_FALSE(host.plot()->axisEnabled(QwtPlot::yRight));

    // The x title follows typing; a new title font reaches the scale widget's title.
    auto* x = show<axisXPropertyWidget>(panel, "axisX");
    ASSERT_NE(x, nullptr);
    x->m_titleEdit->clear();
    // Each key press updates the record and the axis, so after the last one both hold the whole
    // text.
    QTest::keyClicks(x->m_titleEdit, "nm");
    auto* axisX = recordOf<axisXProperty>(node.get(), node->m_axisXGUID);
    EXPECT_EQ(axisX->axisXTittleName, "nm");
    EXPECT_EQ(host.plot()->axisTitle(QwtPlot::xBottom).text(), "nm");
    {
        // One answer serves both buttons, because the responder stays until the end of the braces.
        // The title font and the label font go to separate fields of the record.
        DialogAnswer choose([](QDialog& d) {
            static_cast<QFontDialog&>(d).setCurrentFont(QFont("Serif", 15));
            return QDialog::Accepted;
        });
        x->m_titleFontButton->click();
        x->m_labelFontButton->click();
    }
    EXPECT_EQ(axisX->axisXTittleFontPointSize, 15);
    EXPECT_EQ(host.plot()->axisWidget(QwtPlot::xBottom)->title().font().pointSize(), 15);
    EXPECT_EQ(axisX->axisXFontPointSize, 15);
    EXPECT_EQ(host.plot()->axisFont(QwtPlot::xBottom).pointSize(), 15);
}

TEST(PlotWideEditors, LegendInsideOutsideAndVisible)
{
    UserSettings settings;
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotLine);
    PlotHost host(node.get());
    auto* record = recordOf<LegendProperty>(node.get(), node->m_legendGUID);
    auto* editor = show<LegendPropertyWidget>(host.widget->getProperty(), "Legend");
    ASSERT_NE(editor, nullptr);
    // The context menu's action and the editor's group box show the same state, so the test checks
    // that a change in either one reaches the other.
    QAction* legendAction = host.widget->getPicker()->menuAction(PlotPicker::MenuLegend);
    ASSERT_NE(legendAction, nullptr);

    // Entry 1 puts the legend inside the plot and entry 0 puts it outside. The two forms exclude
    // each other: inside it is a plot item, outside it is a QwtLegend widget.
    editor->m_location->setCurrentIndex(1);
    editor->m_direction->setCurrentIndex(1);
    ASSERT_NE(record->m_legendItem, nullptr);
    // Moving the legend inside has to take the outside widget away, or the legend would appear
    // twice.
    EXPECT_EQ(host.plot()->legend(), nullptr);
    EXPECT_EQ(record->m_legendItem->alignment(), Qt::AlignRight | Qt::AlignTop);
    editor->m_direction->setCurrentIndex(2);
    // Only the vertical part changes from top to bottom; the right side stays from the choice
    // before.
    EXPECT_EQ(record->m_legendItem->alignment(), Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(record->m_vAlign, 2);
    // A new direction moves the existing item and must not attach a second one.
    EXPECT_EQ(host.plot()->itemList(QwtPlotItem::Rtti_PlotLegend).size(), 1);
    editor->m_location->setCurrentIndex(0);
    // Going outside deletes the item and clears the record's pointer as well, so later code cannot
    // reach a deleted item through it.
    EXPECT_EQ(record->m_legendItem, nullptr);
    EXPECT_TRUE(host.plot()->itemList(QwtPlotItem::Rtti_PlotLegend).isEmpty());
    ASSERT_NE(qobject_cast<QwtLegend*>(host.plot()->legend()), nullptr);
    EXPECT_EQ(host.plot()->plotLayout()->legendPosition(), QwtPlot::BottomLegend);
    EXPECT_TRUE(record->bLegendOutside);

    // Hiding removes the legend widget and does not just make it invisible, so the plot's pointer
    // and the record's pointer both become null, and the menu action loses its check mark.
    editor->m_group->setChecked(false);
    EXPECT_EQ(host.plot()->legend(), nullptr);
    EXPECT_EQ(record->m_legend, nullptr);
    EXPECT_FALSE(record->m_bLegendIsVisible);
    EXPECT_FALSE(legendAction->isChecked());
    editor->m_group->setChecked(true);
    EXPECT_NE(host.plot()->legend(), nullptr);
    EXPECT_TRUE(legendAction->isChecked());

    // The context menu's action reaches an open editor.
    legendAction->trigger();
    EXPECT_FALSE(editor->m_group->isChecked());
    EXPECT_EQ(host.plot()->legend(), nullptr);
}

// ---------------------------------------------------------------- series editors

TEST(SeriesEditors, OpeningAppliesTheSymbolSwitchAndRanges)
{
    UserSettings settings;
    auto matrix = smallMatrix();
    // Each case gives the plot kind, the symbol switch stored in the record, and the lowest line
    // width and symbol size the editor should allow. Sticks may go down to 0, the other kinds
    // listed here to 1.
    const struct
    {
        int kind;
        bool enable;
        int minWidth, minSize;
    } cases[] = {
        {PlotLine, false, 1, 1},
        {PlotLine, true, 1, 1},
        {PlotStick, true, 0, 0},
        {PlotArea, false, 1, 1},
    };
    for (const auto& c : cases) {
        auto node = plotNode(matrix.get(), 1, c.kind);
        PlotHost host(node.get());
        // Curves and GUIDs are in the same order, so index 1 in both names the same series.
        QwtPlotCurve* curve = host.curves()[1];
        const QString guid = node->getGUIDs()[1];
        // The records are stored by base type. The three kinds each have their own
        // m_bEnableSymbol, so the casts below try each type and keep the address of the field that
        // exists.
        auto* base = dynamic_cast<PropertyBase*>(node->m_mapSavedProperty.value(guid));
        bool* enable = nullptr;
        if (auto* l = dynamic_cast<LineProperty*>(base))
            enable = &l->m_bEnableSymbol;
        if (auto* s = dynamic_cast<StickProperty*>(base))
            enable = &s->m_bEnableSymbol;
        if (auto* a = dynamic_cast<AreaProperty*>(base))
            enable = &a->m_bEnableSymbol;
        // Stops the test before the write below if the record was none of the three types.
        ASSERT_NE(enable, nullptr) << c.kind;
        *enable = c.enable;
        // A symbol the record does not ask for goes; one it asks for is rebuilt with a pen of 2.
        curve->setSymbol(new QwtSymbol(QwtSymbol::Star1, QBrush(), QPen(Qt::green, 5), QSize(3, 3)));
        // Opening the editor is the step under test: it makes the curve's symbol agree with the
        // switch in the record, whatever symbol the curve had.
        auto* editor = show<SeriesEditor>(host.widget->getProperty(), guid);
        ASSERT_NE(editor, nullptr) << c.kind;
        EXPECT_EQ(curve->symbol() != nullptr, c.enable) << c.kind;
        if (c.enable) {
            // The symbol set above has a pen of 5, so a width of 2 proves that it was rebuilt and
            // not merely kept. The check is skipped when the switch is off, as there is no symbol
            // to read.
            EXPECT_EQ(curve->symbol()->pen().width(), 2) << c.kind;
        }
        EXPECT_EQ(editor->m_symbolGroup->isEnabled(), c.enable);
        EXPECT_EQ(editor->m_lineWidthSpin->minimum(), c.minWidth) << c.kind;
        EXPECT_EQ(editor->m_lineWidthSpin->maximum(), 10);
        EXPECT_EQ(editor->m_symbolSizeSpin->minimum(), c.minSize) << c.kind;
        EXPECT_EQ(editor->m_symbolSizeSpin->maximum(), 20);
        // Entries 0 to 14 match the QwtSymbol styles by number, from Ellipse at 0 to Hexagon at
        // 14, so a missing or extra entry would shift the shapes.
        EXPECT_EQ(editor->m_shapeCombo->count(), 15);
        EXPECT_EQ(editor->m_shapeCombo->itemText(14), "Hexagon");
        // Line changes restyle the curve and the record.
        editor->m_lineWidthSpin->setValue(4);
        // The colour is set after the width, so the pen has to keep the 4 when it gets its new
        // colour.
        editor->m_lineColorButton->setColor(Qt::magenta);
        EXPECT_EQ(curve->pen().width(), 4);
        EXPECT_EQ(curve->pen().color(), QColor(Qt::magenta));
    }
}

TEST(SeriesEditors, SymbolColourSynchronisationAndSize)
{
    UserSettings settings;
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotScatter);
    PlotHost host(node.get());
    const QString guid = node->getGUIDs()[0];
    auto* record = recordOf<DotProperty>(node.get(), guid);
    QwtPlotCurve* curve = host.curves()[0];
    Property* panel = host.widget->getProperty();
    // A label marker that must follow the fill colour.
    QwtPlotMarker marker;
    marker.setLabel(QwtText("a"));
    // The marker is a local object that the panel now holds by pointer. It is declared after the
    // host and destroyed before it, so the entry has to be taken out again at the end of the test.
    panel->m_labelMarkers[curve].append(&marker);

    // Has to be off before the editor opens, so that the fill can first be changed alone and the
    // outline can be seen to keep its own colour.
    record->m_bSymbolPenAndBrushColorSame = false;
    auto* editor = show<DotPropertyWidget>(panel, guid);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->m_symbolSizeSpin->minimum(), 1);
    editor->m_symbolFillButton->setColor(QColor("#FF8000"));
    EXPECT_EQ(curve->symbol()->brush().color(), QColor("#FF8000"));
    EXPECT_NE(curve->symbol()->pen().color(), QColor("#FF8000"));
    EXPECT_EQ(marker.label().color(), QColor("#FF8000"));
    // The shape icons show the fill colour.
    const QImage icon = editor->m_shapeCombo->itemIcon(1).pixmap(16, 16).toImage();
    // The centre pixel of the 16 by 16 icon lies inside the shape, so it shows the fill and not
    // the outline.
    EXPECT_EQ(QColor(icon.pixel(8, 8)), QColor("#FF8000"));

    // Switching the synchronisation on copies at once: the outline takes the orange of the fill
    // without another colour being chosen.
    editor->m_symbolSyncCheck->setChecked(true);
    EXPECT_TRUE(record->m_bSymbolPenAndBrushColorSame);
    EXPECT_EQ(curve->symbol()->pen().color(), QColor("#FF8000"));
    EXPECT_EQ(record->m_symbolPenColor, QColor("#FF8000"));
    // With the switch on it works in the other direction too: a new outline colour goes to the
    // fill, in both the record and the curve.
    editor->m_symbolPenButton->setColor(Qt::blue);
    EXPECT_EQ(record->m_symbolBrushColor, QColor(Qt::blue));
    EXPECT_EQ(curve->symbol()->brush().color(), QColor(Qt::blue));

    // Size goes to the symbol, the record and the ring.
    editor->m_symbolSizeSpin->setValue(12);
    EXPECT_EQ(curve->symbol()->size(), QSize(12, 12));
    EXPECT_EQ(record->m_symbolSize, 12);
    ASSERT_NE(panel->highlightCurve(), nullptr);
    // The ring around the symbol is 3 larger than the symbol, so a size of 12 gives 15. It has to
    // follow each change of size to stay around it.
    EXPECT_EQ(panel->highlightCurve()->symbol()->size(), QSize(15, 15));
    editor->m_shapeCombo->setCurrentIndex(3);
    // Entry 3 is QwtSymbol::Triangle, whose value is also 3, and the record stores that same
    // number.
    EXPECT_EQ(curve->symbol()->style(), QwtSymbol::Triangle);
    EXPECT_EQ(record->m_symbolShapeStyle, 3);
    // Removes the pointer to the local marker before the marker is destroyed; the panel lives
    // longer and would otherwise be left holding a dangling pointer.
    panel->m_labelMarkers.remove(curve);
}

TEST(SeriesEditors, AreaFillKeepsTheRecordAlpha)
{
    UserSettings settings;
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotArea);
    PlotHost host(node.get());
    const QString guid = node->getGUIDs()[0];
    auto* record = recordOf<AreaProperty>(node.get(), guid);
    // An alpha of 100 differs from the opaque 255 of the colours chosen below, so it shows whether
    // the fill's alpha comes from the record or from the button.
    record->m_brushColorAlpha = 100;
    record->m_bLineAndBrushColorSame = true;
    QwtPlotCurve* curve = host.curves()[0];
    auto* editor = show<AreaPropertyWidget>(host.widget->getProperty(), guid);
    ASSERT_NE(editor, nullptr);

    // With both colours tied, a new line colour also goes to the fill, but only its red, green and
    // blue parts; the fill keeps its alpha of 100.
    editor->m_lineColorButton->setColor(Qt::red);
    EXPECT_EQ(curve->brush().color(), QColor(255, 0, 0, 100));
    EXPECT_EQ(record->m_lineBrushColor, QColor(255, 0, 0, 100));
    editor->m_areaFillButton->setColor(Qt::blue);
    EXPECT_EQ(curve->brush().color(), QColor(0, 0, 255, 100));
    // In the other direction the line takes the fill's blue but stays opaque, so the alpha of 100
    // must not spread to the pen.
    EXPECT_EQ(curve->pen().color(), QColor(0, 0, 255, 255));
    EXPECT_EQ(record->m_lineColor, QColor(0, 0, 255, 255));
}

TEST(SeriesEditors, BarNoFillingKeepsTheColour)
{
    UserSettings settings;
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotBar);
    PlotHost host(node.get());
    auto* record = recordOf<BarProperty>(node.get(), node->getGUIDs()[1]);
    // Bars are selected by their position, here "1", while their record is found by GUID. Position
    // 1 has to mean the same bar for the record, the editor and the chart's symbol.
    auto* editor = show<BarPropertyWidget>(host.widget->getProperty(), "1");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->m_barLineWidthSpin->minimum(), 1);
    EXPECT_EQ(editor->m_barLineWidthSpin->maximum(), 10);
    // The colour is chosen first and the filling is removed after it, so the test can see whether
    // the colour survives.
    editor->m_barColorButton->setColor(Qt::darkCyan);
    editor->m_patternCombo->setCurrentIndex(0);
    EXPECT_EQ(record->m_brushStyleIndex, 0);
    EXPECT_EQ(record->m_brushColor, QColor(Qt::darkCyan));
    const QwtPlotMultiBarChart* chart = host.widget->getBarChart();
    const QwtColumnSymbol* symbol = chart->symbol(1);
    ASSERT_NE(symbol, nullptr);
    // The column symbol draws its fill with the Window brush of its palette. A brush of style
    // Qt::NoBrush still carries a colour, so choosing a pattern later can show the old colour
    // again.
    EXPECT_EQ(symbol->palette().brush(QPalette::Window).style(), Qt::NoBrush);
    EXPECT_EQ(symbol->palette().brush(QPalette::Window).color(), QColor(Qt::darkCyan));
}

// ---------------------------------------------------------------- save and reopen

TEST(PropertyEditorsFile, EditedLooksSurviveTheProject)
{
    UserSettings settings;
    NodeProject project("Project");
    // The project, matrix, plots folder and node form a chain of parents, so the node can be
    // reached from the project when it is saved. They are raw pointers because the parents own
    // them.
    auto* matrix = new NodeMatrix("M", arma::mat(5, 3, arma::fill::randu), true, true, &project);
    auto* plots = new NodeFoldPlots(matrix);
    auto* node = new NodeMatrixSubSetPlot("P", PlotEachCol, PlotLine, matrix, matrix->getRowGUIDs(),
                                          matrix->getColGUIDs(), plots);
    // Remembered so that the same series can be found in the reopened project, where the curves
    // are new objects.
    const QString guid = node->getGUIDs()[0];
    {
        // The inner braces destroy the plot widget before the project is saved, so the edits have
        // to be in the node's records by then and cannot be taken from the widget.
        PlotHost host(node);
        Property* panel = host.widget->getProperty();
        auto* canvas = show<CanvasPropertyWidget>(panel, "Canvas");
        canvas->m_backgroundColor->setColor(QColor("#FFFF80"));
        canvas->m_major.enableY->setChecked(true);
        // Entry 2 is one below Qt::DotLine, whose value is 3, which is the style expected after
        // reopening.
        canvas->m_major.style->setCurrentIndex(2);
        auto* legend = show<LegendPropertyWidget>(panel, "Legend");
        legend->m_location->setCurrentIndex(1);
        legend->m_direction->setCurrentIndex(2);
        {
            DialogAnswer choose([](QDialog& d) {
                static_cast<QFontDialog&>(d).setCurrentFont(QFont("Serif", 19));
                return QDialog::Accepted;
            });
            // The click returns only after the dialog has been answered, so the chosen font is
            // stored before the answer goes out of scope.
            show<PlotTittlePropertyWidget>(panel, "Tittle")->m_fontButton->click();
        }
        auto* line = show<LinePropertyWidget>(panel, guid);
        line->m_lineColorButton->setColor(QColor("#8000FF"));
        line->m_enableSymbolCheck->setChecked(true);
    }
    const auto saved = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(saved);
    ASSERT_TRUE(back);
    // The search uses the GUID of the node that was saved, which is still alive in the first
    // project; the node found is a separate object owned by the reopened project.
    auto* loaded = qobject_cast<NodeMatrixSubSetPlot*>(back->FindNodeInThatNotdeAndChildTree(node->GetGUID()));
    ASSERT_NE(loaded, nullptr);

    // No editor is opened on this host, so the looks checked below come from the loaded records
    // alone.
    PlotHost host(loaded);
    EXPECT_EQ(host.plot()->canvasBackground().color(), QColor("#FFFF80"));
    EXPECT_TRUE(host.widget->getGrid()->yEnabled());
    EXPECT_EQ(host.widget->getGrid()->majorPen().style(), Qt::DotLine);
    auto* legend = recordOf<LegendProperty>(loaded, loaded->m_legendGUID);
    ASSERT_NE(legend->m_legendItem, nullptr);
    // "Move In" kept the right side of "Move Right"; "Move Bottom" chose the edge.
    EXPECT_EQ(legend->m_legendItem->alignment(), Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(host.plot()->title().font().pointSize(), 19);
    // The curve is searched by GUID and not by position, so the test does not depend on the order
    // of the curves after loading. The pointer stays null if the GUID was not preserved.
    QwtPlotCurve* first = nullptr;
    for (QwtPlotCurve* c : host.curves())
        if (plotItemGUID(c) == guid)
            first = c;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pen().color(), QColor("#8000FF"));
    EXPECT_NE(first->symbol(), nullptr);
}
