// The plot widget's menu, export, legend toggling and reactions to the node.

#include "PlotNodeFixture.h"

#include "plots/QwtPlotZoomerEx.h"
#include "plots/PlotPicker.h"
#include "plots/property/Property.h"
#include "plots/qwtext/PlotItemId.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrixColSet.h"
#include "prefs/nodePreferenceValue.h"
#include "plots/results/ModelResultPlots.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

#include <qwt_legend.h>
#include <qwt_plot_legenditem.h>

using namespace VLT::Interfaces;

namespace {

// The match is on the exact visible text, and the first hit wins. With no match the result is
// null, so callers that use it directly depend on the label being spelled as in the menu.
QAction* menuAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Opens the context menu as a right click would and closes it again at once.
void openContextMenu(QwtPlotEx* widget)
{
    // Queued before the event is sent, because sendEvent returns only when the handler is done. A
    // menu that runs its own event loop is then closed from inside that loop; a timer set
    // afterwards would come too late.
    QTimer::singleShot(0, widget->getContextMenu(), &QMenu::close);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    // Delivery is synchronous, so the event can live on the stack and the menu's handler has
    // finished when this helper returns.
    QCoreApplication::sendEvent(widget, &event);
}

// Page size in millimetres from the first page box of a PDF file.
QSizeF pdfPageMM(const QString& file)
{
    // Each failure path returns a default QSizeF, whose width and height are -1, so a missing or
    // malformed file fails a size comparison instead of passing by chance.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QSizeF();
    const QByteArray text = f.readAll();
    const QByteArray key("/MediaBox [");
    const int from = text.indexOf(key);
    // A missing key gives -1 here too, so the one check below covers both a missing key and a
    // missing closing bracket.
    const int to = from < 0 ? -1 : text.indexOf(']', from);
    if (to < 0)
        return QSizeF();
    // Runs of white space are collapsed first, since extra blanks would otherwise yield empty
    // parts and upset the count of four.
    const QList<QByteArray> box = text.mid(from + key.size(), to - from - key.size()).simplified().split(' ');
    if (box.size() != 4)
        return QSizeF();
    // PDF units are 1/72 inch and an inch is 25.4 mm: a box of 0 0 850 567 gives about 299.9 by
    // 200.0 mm. Subtracting the lower corner allows for a box that does not start at zero.
    return QSizeF((box[2].toDouble() - box[0].toDouble()) / 72.0 * 25.4,
                  (box[3].toDouble() - box[1].toDouble()) / 72.0 * 25.4);
}

// Replaces the settings file beside the program for one test and puts the old one back.
struct SettingsFile
{
    QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/setting.ini");
    QByteArray saved;
    // Tells an absent file from an empty one: the first is removed again at the end, the second is
    // written back empty.
    bool existed = false;
    explicit SettingsFile(const QByteArray& content)
    {
        QFile f(path);
        existed = f.open(QIODevice::ReadOnly);
        if (existed)
            saved = f.readAll();
        // Closed before write() opens the same path again with truncation. The old content must
        // already be in memory by then.
        f.close();
        write(content);
    }
    // Runs at the end of the enclosing scope, also when a test leaves early on a failed assertion,
    // so later tests find the settings as they were.
    ~SettingsFile()
    {
        if (existed)
            write(saved);
        else
            QFile::remove(path);
    }
    void write(const QByteArray& content)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(content);
    }
};

} // namespace

TEST(PlotWidget, StartsInTheZoomStateWithItsMenu)
{
    // The order of these three matters in the tests that follow this pattern: locals are destroyed
    // in reverse, so the widget goes before its node, and the node before the matrix it was built
    // on.
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotLine);
    PlotHost host(node.get());
    EXPECT_EQ(host.plot()->objectName(), "m_qwtPlot");
    EXPECT_TRUE(host.widget->getZoomer()->isEnabled());
    EXPECT_FALSE(host.widget->getPicker()->isEnabled());
    EXPECT_EQ(host.widget->size(), host.window.size());
    QStringList texts;
    // Separators have no text of their own, so they are written as "|" to let one list comparison
    // check both the entries and their order.
    for (QAction* action : host.widget->getContextMenu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    EXPECT_EQ(texts, (QStringList{"Switch to Data", "Select", "Legend", "Zoom Range",
                                  "Create Subset using Selected Points", "|", "Save as a File", "Draw", "Property"}));
    EXPECT_TRUE(menuAction(host.widget->getContextMenu(), "Legend")->isChecked());

    // Connected only after construction, so signals sent while the widget was being set up are not
    // counted.
    QSignalSpy off(host.widget, &QwtPlotEx::zoomStateOffSignal);
    menuAction(host.widget->getContextMenu(), "Select")->trigger();
    EXPECT_FALSE(host.widget->getZoomer()->isEnabled());
    EXPECT_TRUE(host.widget->getPicker()->isEnabled());
    // At least one rather than exactly one: the test leaves open how often leaving the zoom state
    // is announced.
    EXPECT_GE(off.count(), 1);

    QSignalSpy data(host.widget, &QwtPlotEx::showSelectedMatrixSignal);
    host.widget->getSwitchToDataAction()->trigger();
    EXPECT_EQ(data.count(), 1);
}

TEST(PlotWidget, SubsetFromMarkedColumnsInTheMatrixOrder)
{
    auto matrix = smallMatrix(5, 4);
    auto node = plotNode(matrix.get(), 1, PlotLine);
    PlotHost host(node.get());
    QAction* subset = menuAction(host.widget->getContextMenu(), "Create Subset using Selected Points");
    // The enabled state is read only after the menu has been opened, here with nothing marked and
    // further down with two marks.
    openContextMenu(host.widget);
    EXPECT_FALSE(subset->isEnabled());

    const QStringList cols = matrix->getColGUIDs();
    // Keys in GUID order; the set keeps the matrix's order of columns.
    host.widget->getProperty()->m_markOneByOneCurves.insert(cols[3], nullptr);
    // Column 3 was inserted before column 1, yet the set must list 1 and then 3. The null curves
    // are enough because only the keys name the selection.
    host.widget->getProperty()->m_markOneByOneCurves.insert(cols[1], nullptr);
    openContextMenu(host.widget);
    EXPECT_TRUE(subset->isEnabled());

    QSignalSpy added(host.widget, &QwtPlotEx::updata_project);
    subset->trigger();
    ASSERT_EQ(added.count(), 1);
    auto* folder = matrix->GetSubNode(NodeBase::NT_NodeFoldColSets, false);
    ASSERT_NE(folder, nullptr);
    auto* set = dynamic_cast<NodeMatrixColSet*>(folder->GetSubNode(NodeBase::NT_NodeMatrixColSet, false));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetName(), "CSets");
    EXPECT_EQ(set->getColGUIDs(), (QStringList{cols[1], cols[3]}));
    // The signal's first argument must identify the new set, so that a receiver can find it in the
    // project.
    EXPECT_EQ(added.first().first().toString(), set->GetGUID());

    // An algorithm plot hands the choice to the main window instead.
    node->bIsAlgorithmPlot = true;
    NodeMatrixSubSetPlot* asked = nullptr;
    QObject::connect(host.widget, &QwtPlotEx::createRangeActionSignal, [&](NodeMatrixSubSetPlot* n) { asked = n; });
    // The flag was changed on a node already on show, so the same action must look at it when
    // triggered, not when the widget was built.
    subset->trigger();
    EXPECT_EQ(asked, node.get());
}

TEST(PlotWidget, CtrlEExportsThePageSizeOfTheSettings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A reference into the shared preferences, so the new path outlasts this test unless it is put
    // back. The steps up to the restoring line use only non-fatal checks; a fatal one there would
    // return early and skip it.
    auto& basic = nodePreferenceValue::Instance()->getBasicSet();
    const QString savedPath = basic.getSavePath();
    basic.setSavePath(dir.path());
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotLine);
    PlotHost host(node.get());
    const QString file = dir.filePath(QStringLiteral("exported.pdf"));
    const struct
    {
        QByteArray settings;
        // Expected page size. A key missing from the settings keeps its default, so setting only
        // width=150 gives 150 by 200, and setting only height=80 gives 300 by 80.
        QSizeF mm;
    } cases[] = {{"", {300, 200}}, {"[exportPlot]\nwidth=150\n", {150, 200}}, {"[exportPlot]\nheight=80\n", {300, 80}}};
    for (const auto& c : cases) {
        // Made inside the loop so that its destructor restores the file before the next case saves
        // and replaces it.
        SettingsFile settings(c.settings);
        // Without this, an export that fails would leave the page of the previous case to be
        // measured.
        QFile::remove(file);
        QTest::keyClick(host.widget, Qt::Key_E, Qt::ControlModifier);
        const QSizeF page = pdfPageMM(file);
        // Whole points in the page box: within 0.2 mm.
        EXPECT_NEAR(page.width(), c.mm.width(), 0.2) << c.settings.constData();
        EXPECT_NEAR(page.height(), c.mm.height(), 0.2) << c.settings.constData();
    }
    basic.setSavePath(savedPath);
}

TEST(PlotWidget, CtrlLTwiceRestoresTheLegend)
{
    auto matrix = smallMatrix();
    {
        auto node = plotNode(matrix.get(), 1, PlotLine);
        // The record belongs to the node's saved properties and is fetched before the widget
        // exists, so the checks below see what the widget writes into it.
        auto* record = dynamic_cast<LegendProperty*>(node->m_mapSavedProperty.value(node->m_legendGUID));
        PlotHost host(node.get());
        QAction* legendAction = menuAction(host.widget->getContextMenu(), "Legend");
        QTest::keyClick(host.widget, Qt::Key_L, Qt::ControlModifier);
        EXPECT_EQ(host.plot()->legend(), nullptr);
        // Hiding does more than make the legend invisible: the plot gives it up, and the record
        // must drop its pointer as well.
        EXPECT_EQ(record->m_legend, nullptr);
        EXPECT_FALSE(record->m_bLegendIsVisible);
        EXPECT_FALSE(legendAction->isChecked());
        QTest::keyClick(host.widget, Qt::Key_L, Qt::ControlModifier);
        EXPECT_NE(qobject_cast<QwtLegend*>(host.plot()->legend()), nullptr);
        // The second press has to leave the record pointing at the legend the plot now holds.
        EXPECT_EQ(record->m_legend, host.plot()->legend());
        EXPECT_TRUE(record->m_bLegendIsVisible);
        EXPECT_TRUE(legendAction->isChecked());
    }
    {
        auto node = plotNode(matrix.get(), 1, PlotLine);
        auto* record = dynamic_cast<LegendProperty*>(node->m_mapSavedProperty.value(node->m_legendGUID));
        // Set before the widget is opened, so that it starts with the legend inside the canvas.
        // Position 2 must come back as bottom alignment after the two presses.
        record->bLegendOutside = false;
        record->legendPos = 2;
        {
            PlotHost host(node.get());
            QTest::keyClick(host.widget, Qt::Key_L, Qt::ControlModifier);
            EXPECT_EQ(record->m_legendItem, nullptr);
            EXPECT_TRUE(host.plot()->itemList(QwtPlotItem::Rtti_PlotLegend).isEmpty());
            QTest::keyClick(host.widget, Qt::Key_L, Qt::ControlModifier);
            ASSERT_NE(record->m_legendItem, nullptr);
            EXPECT_EQ(record->m_legendItem->alignment(), Qt::AlignBottom);
            // Exactly one item shows that the legend was not added a second time beside an earlier
            // one.
            EXPECT_EQ(host.plot()->itemList(QwtPlotItem::Rtti_PlotLegend).size(), 1);
        }
        // The widget is gone: the record no longer points at its legend.
        EXPECT_EQ(record->m_legendItem, nullptr);
        EXPECT_EQ(record->m_legend, nullptr);
        // Reopened, Ctrl+L hides the new legend cleanly.
        PlotHost again(node.get());
        QTest::keyClick(again.widget, Qt::Key_L, Qt::ControlModifier);
        EXPECT_TRUE(again.plot()->itemList(QwtPlotItem::Rtti_PlotLegend).isEmpty());
    }
}

TEST(PlotWidget, ChosenColumnsOfAGroupedInternalScatter)
{
    auto matrix = smallMatrix(4, 2);
    // Ascending group values decide the order of the curves: value 1 holds row 1, value 2 holds
    // row 3, and value 3 holds rows 0 and 2.
    const double groups[] = {3, 1, 3, 2};
    for (int i = 0; i < 4; ++i)
        matrix->setY(i, 0, groups[i]);
    auto node = plotNode(matrix.get(), 1, PlotScatter, 1);
    node->setInteriorScatterSymbolColGUID(matrix->getYcolGUIDs().first());
    PlotHost host(node.get());
    const QVector<QwtPlotCurve*> curves = host.widget->getCurves();
    ASSERT_EQ(curves.size(), 3);
    const QVector<QPointF> before = samplesOf(curves[2]);
    // An x index of -1 means no choice, so the points have to stay where they are.
    host.widget->indexXYChangedSlot(-1, 0);
    EXPECT_EQ(samplesOf(curves[2]), before);

    // x from column 1, y from column 0: M(i, 1) = 3i + 2, M(i, 0) = 3i + 1.
    host.widget->indexXYChangedSlot(1, 0);
    // Row 1 gives M(1, 1) = 5 and M(1, 0) = 4. The pointers fetched earlier are still used, so a
    // new choice must refill the curves and not replace them.
    EXPECT_EQ(samplesOf(curves[0]), (QVector<QPointF>{{5, 4}}));
    EXPECT_EQ(samplesOf(curves[1]), (QVector<QPointF>{{11, 10}}));
    EXPECT_EQ(samplesOf(curves[2]), (QVector<QPointF>{{2, 1}, {8, 7}}));
}

TEST(PlotWidget, DeletedSymbolColumnClearsOnlyTheSymbolSetting)
{
    auto matrix = smallMatrix(3, 2);
    matrix->fixColTableAppendY();
    // Row 1 gets value 1 and the other two get value 2, which makes the two curves checked before
    // the deletion.
    for (int i = 0; i < 3; ++i)
        matrix->setY(i, 0, i == 1 ? 1.0 : 2.0);
    const QString symbol = matrix->getYcolGUIDs()[0];
    const QString axis = matrix->getYcolGUIDs()[1];
    auto node = plotNode(matrix.get(), 1, PlotScatter, 1);
    node->setInteriorScatterSymbolColGUID(symbol);
    node->setAxisXGUID(axis);
    PlotHost host(node.get());
    ASSERT_EQ(host.widget->getCurves().size(), 2);

    // Only the signal is sent; the matrix keeps both columns. The axis column is named as well, to
    // show that its setting survives the same message.
    emit node->singal_deletedFixColGUIDs(QStringList{symbol, axis});
    EXPECT_TRUE(node->interiorScatterSymbolColGUID().isEmpty());
    EXPECT_EQ(node->axisXGUID(), axis);
    // Drawn again, ungrouped, with the panel listing only the new curve.
    ASSERT_EQ(host.widget->getCurves().size(), 1);
    EXPECT_EQ(host.curves().size(), 1);
    EXPECT_EQ(host.widget->getProperty()->m_dotCurveList.size(), 1);
}

TEST(PlotWidget, DeletedRowsRedrawTheSameRows)
{
    auto matrix = smallMatrix();
    auto node = plotNode(matrix.get(), 1, PlotBar);
    PlotHost host(node.get());
    // No rows are named, so the redraw must give the same picture: one bar chart, not a new one on
    // top of the old.
    emit node->signal_deletedGUIDs(QStringList(), true);
    ASSERT_NE(host.widget->getBarChart(), nullptr);
    EXPECT_EQ(host.plot()->itemList(QwtPlotItem::Rtti_PlotMultiBarChart).size(), 1);
    EXPECT_EQ(host.widget->getProperty()->m_barIndexes.size(), 3);

    auto lines = plotNode(matrix.get(), 0, PlotLine);
    PlotHost lineHost(lines.get());
    emit lines->signal_deletedGUIDs(QStringList(), true);
    // Five curves again, not ten, both on the plot and in the panel's list.
    EXPECT_EQ(lineHost.curves().size(), 5);
    EXPECT_EQ(lineHost.widget->getProperty()->m_lineCurveList.size(), 5);
}

// A biplot keeps its marked samples apart from its marked variables; either
// kind of mark is a selection to make a subset of.
TEST(PlotWidget, BiplotSubsetFollowsMarkedSamplesAsWellAsVariables)
{
    NodePCABiPlot node(QStringLiteral("BiPlot"), nullptr);
    ASSERT_TRUE(node.bIsAlgorithmPlot);
    PlotHost host(&node);
    QAction* subset = menuAction(host.widget->getContextMenu(), "Create Subset using Selected Points");
    ASSERT_NE(subset, nullptr);
    // The four combinations of the two lists: the action is off only when both are empty.
    const struct
    {
        QStringList samples;
        QStringList variables;
        bool enabled;
    } cases[] = {
        {{}, {}, false},
        {{"s1"}, {}, true},
        {{}, {"v1"}, true},
        {{"s1"}, {"v1"}, true},
    };
    for (const auto& c : cases) {
        node.m_markedScoreGUIDs = c.samples;
        node.m_markedDataGUIDs = c.variables;
        openContextMenu(host.widget);
        EXPECT_EQ(subset->isEnabled(), c.enabled) << c.samples.join(',').toStdString() << "|"
                                                  << c.variables.join(',').toStdString();
    }
}

// A new x/y choice moves the points of an internal scatter; the marks move with them.
TEST(PlotWidget, MarksFollowThePointsToANewXYChoice)
{
    auto matrix = smallMatrix(5, 3);
    auto node = plotNode(matrix.get(), 1, PlotScatter, 1);
    PlotHost host(node.get());
    Property* panel = host.widget->getProperty();
    // With items added to an empty combo box the first becomes current, so marking is aimed at
    // samples.
    QComboBox target;
    target.addItems({"Mark Samples", "Mark Variables"});
    panel->m_markModeCombo = &target;
    const QString sample = matrix->getRowGUIDs().at(2);
    panel->markByGUIDs({sample}, true);
    ASSERT_TRUE(panel->m_markOneByOneCurves.contains(sample));

    // M(i, j) = 3i + j + 1: sample 2 now lies at (M(2, 2), M(2, 0)).
    host.widget->indexXYChangedSlot(2, 0);
    // Looked up anew after the change, since the curve that stands for the mark may have been
    // replaced. For sample 2 the point is x = 6 + 2 + 1 = 9 and y = 6 + 0 + 1 = 7.
    const QwtPlotCurve* mark = panel->m_markOneByOneCurves.value(sample);
    ASSERT_NE(mark, nullptr);
    ASSERT_EQ(mark->dataSize(), 1u);
    EXPECT_EQ(mark->sample(0), QPointF(9.0, 7.0));
    // The combo is a local declared after the host and so dies first; the panel must not keep its
    // address.
    panel->m_markModeCombo = nullptr;
}
