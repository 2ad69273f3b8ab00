// The 3-D property panel without a graph (no OpenGL needed): its rows and
// keys, the series rows and records it makes, the keys of its tree, which
// editor a row opens, and the legend and series editors' records and signals.

#include "PlotNodeFixture.h"
#include "plots/PlotRecords.h"
#include "plots/plot3d/Property3D.h"
#include "plots/plot3d/PropertyEditors3D.h"
#include "plots/property/ColorButton.h"

#include "plots/NodeMatrixSubSetPlot_3D.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPointer>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

namespace {

// Members are constructed in declaration order and destroyed in reverse: the node takes a raw
// pointer to the matrix and its row and column GUIDs, and the panel takes the address of the node.
// Reordering them would hand a constructor something not yet built, and would let the matrix or
// node go before its user.
struct Panel
{
    std::unique_ptr<NodeMatrix> matrix = smallMatrix(4, 3);
    NodeMatrixSubSetPlot_3D node{"P", PlotEachRow, PlotScatter3D, matrix.get(), matrix->getRowGUIDs(),
                                 matrix->getColGUIDs()};
    Property3D panel{&node, nullptr};

    QStandardItemModel* model() const { return panel.treeView()->model(); }
    // Reads the Qt::UserRole data of column 0, which is the key and not the shown text. It lists
    // direct children only: the default invalid index stands for the root and gives the top-level
    // rows, so series keys appear only when the index of their parent is passed.
    QStringList rowKeys(const QModelIndex& parent = QModelIndex()) const
    {
        QStringList keys;
        for (int r = 0; r < model()->rowCount(parent); ++r)
            keys << model()->index(r, 0, parent).data(Qt::UserRole).toString();
        return keys;
    }
    // Position 5 holds because the five fixed rows come first. While the row is absent this yields
    // an invalid index, and rowKeys() of that lists the top level instead of nothing.
    QModelIndex scatterRow() const { return model()->index(5, 0); }
    // Looks in the node and not in the panel's tree, so a record can still be checked after its
    // row has been removed.
    ScatterProperty_3D* series(const QString& key) const { return plotRecord<ScatterProperty_3D>(&node, key); }
    // Selects the row of the key as a click does.
    void select(const QModelIndex& index) const { panel.treeView()->setCurrentIndex(index); }
};

} // namespace

TEST(Property3DPanel, RowsSeriesRowsAndTheirRecords)
{
    Panel p;
    EXPECT_EQ(p.panel.windowTitle(), "Properties");
    EXPECT_TRUE(p.panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(p.panel.isSizeGripEnabled());
    EXPECT_EQ(p.panel.size(), QSize(600, 460));
    // These are keys, which the code matches literally. "Tittle" is the key of the row whose text
    // is "Title", so correcting the spelling in one place alone would break the lookup.
    EXPECT_EQ(p.rowKeys(), (QStringList{"Legend", "axisX", "axisY", "axisZ", "Tittle"}));
    QStringList texts;
    for (int r = 0; r < 5; ++r)
        texts << p.model()->item(r)->text();
    EXPECT_EQ(texts, (QStringList{"Legend", "x-axis", "y-axis", "z-axis", "Title"}));
    EXPECT_FALSE(p.model()->item(0)->isEditable());
    EXPECT_TRUE(p.panel.treeView()->isHeaderHidden());

    // Two root reports make one row.
    p.panel.add3DScatterRootNodeToPropertyTreeViewSlot();
    p.panel.add3DScatterRootNodeToPropertyTreeViewSlot();
    EXPECT_EQ(p.rowKeys(), (QStringList{"Legend", "axisX", "axisY", "axisZ", "Tittle", "Scatter"}));

    // Series 2..9 get the shapes 1..7, then 1 again, and the record defaults.
    for (int index = 2; index <= 9; ++index)
        p.panel.add3DScatterNodeToPropertyTreeViewSlot(QString::number(index - 1), index);
    EXPECT_EQ(p.rowKeys(p.scatterRow()), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    QVector<int> shapes;
    for (int k = 1; k <= 8; ++k) {
        // A fatal check, since the next lines dereference the record.
        ASSERT_TRUE(p.series(QString::number(k))) << k;
        // The shape follows the series index and not the key, as (index - 2) % 7 + 1: key "1" has
        // index 2 and gets 1, key "7" has index 8 and gets 7, key "8" has index 9 and gets 1.
        shapes << p.series(QString::number(k))->m_pointShape;
        EXPECT_EQ(p.panel.m_scatterIndexMap.value(QString::number(k)), k + 1);
    }
    EXPECT_EQ(shapes, (QVector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
    // The default passes through a float, so the exact comparison needs the same rounding; the
    // double literal 0.15 is a slightly different number.
    EXPECT_EQ(p.series("1")->m_pointSz, double(0.15f));
    EXPECT_EQ(p.series("1")->m_itemColor, QColor(0, 128, 0));

    // The same key again: a second row, the later index, the first record kept.
    ScatterProperty_3D* three = p.series("3");
    // Shape 5 is neither the 3 that index 4 gave this series nor the 4 that index 12 would give,
    // so a record that was reset or made anew would show up below.
    three->m_pointShape = 5;
    p.panel.add3DScatterNodeToPropertyTreeViewSlot("3", 12);
    EXPECT_EQ(p.rowKeys(p.scatterRow()).count("3"), 2);
    EXPECT_EQ(p.panel.m_scatterIndexMap.value("3"), 12);
    // Compares addresses: the record must be the same object, not an equal copy.
    EXPECT_EQ(p.series("3"), three);
    EXPECT_EQ(three->m_pointShape, 5);

    // Removal takes the rows and the index map; the records stay in the node.
    p.panel.remove3DScatterNodesFromPropertyTreeView();
    EXPECT_EQ(p.model()->rowCount(), 5);
    // The pointer has to be cleared together with the row, as it would otherwise refer to a
    // deleted item when the next series is reported.
    EXPECT_EQ(p.panel.treeView()->m_scatterRow, nullptr);
    EXPECT_TRUE(p.panel.m_scatterIndexMap.isEmpty());
    EXPECT_TRUE(p.series("8"));
    // A series reported while the row is absent brings the row back first.
    p.panel.add3DScatterNodeToPropertyTreeViewSlot("1", 2);
    EXPECT_EQ(p.rowKeys().last(), "Scatter");
    EXPECT_EQ(p.rowKeys(p.scatterRow()), QStringList{"1"});
    EXPECT_EQ(p.series("1")->m_pointShape, 1);
}

TEST(Property3DPanel, TreeKeys)
{
    Panel p;
    // No root report is made here; adding the series creates the "Scatter" row too, which gives
    // the six top-level rows counted below.
    p.panel.add3DScatterNodeToPropertyTreeViewSlot("1", 2);
    PropertyTreeView_3D* tree = p.panel.treeView();
    QSignalSpy selected(tree, &PropertyTreeView_3D::selectedIndexSignal);
    QSignalSpy deleted(tree, &PropertyTreeView_3D::deleteKeyPressSignal);
    p.select(p.model()->index(0, 0));
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.last().at(0).toString(), "Legend");

    // Each case selects the row "before", presses the key and expects the current row "after". Up
    // on the first row stays put, and so do letters, Left, Right, Home, End and the paging keys.
    const struct
    {
        Qt::Key key;
        const char* before;
        const char* after;
    } cases[] = {
        {Qt::Key_Up, "Legend", "Legend"},   {Qt::Key_Down, "Legend", "axisX"},  {Qt::Key_Up, "axisX", "Legend"},
        {Qt::Key_A, "axisX", "axisX"},      {Qt::Key_Left, "axisX", "axisX"},   {Qt::Key_Right, "axisX", "axisX"},
        {Qt::Key_Home, "axisX", "axisX"},   {Qt::Key_End, "axisX", "axisX"},    {Qt::Key_PageUp, "axisX", "axisX"},
        {Qt::Key_PageDown, "axisX", "axisX"}, {Qt::Key_Delete, "axisX", "axisX"},
        {Qt::Key_Down, "Scatter", "Scatter"}, // the last visible row: the series row is folded
    };
    for (const auto& c : cases) {
        // Only top-level keys are listed, so "before" has to name a top-level row; indexOf() would
        // give -1 for another key and nothing would be selected.
        const QStringList keys = p.rowKeys();
        p.select(p.model()->index(keys.indexOf(c.before), 0));
        // The event goes straight to the tree, so the panel needs neither to be shown nor to have
        // the focus.
        QTest::keyClick(tree, c.key);
        EXPECT_EQ(tree->currentItemKey(), c.after) << c.before << " " << c.key;
    }
    // The table holds one Delete press, made on "axisX". The signal carries the key of the current
    // row and leaves it to the receiver to act.
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted.at(0).at(0).toString(), "axisX");
    EXPECT_EQ(p.model()->rowCount(), 6) << "Delete removes nothing";

    // Return unfolds the "Scatter" row; then Down reaches its series.
    p.select(p.scatterRow());
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_TRUE(tree->isExpanded(p.scatterRow()));
    QTest::keyClick(tree, Qt::Key_Down);
    // The same Down press on "Scatter" stayed there in the table above, because the folded child
    // was not visible.
    EXPECT_EQ(tree->currentItemKey(), "1");
    EXPECT_EQ(selected.last().at(0).toString(), "1");
}

TEST(Property3DPanel, RowsOpenTheirEditors)
{
    Panel p;
    // Showing the panel runs its layouts, so the sizes compared below are those of a laid-out
    // window.
    p.panel.show();
    // The last two cases have no editor: no series "7" has been reported, and keys are
    // case-sensitive, so "legend" is not "Legend". Both must still close the editor that was open.
    const struct
    {
        const char* key;
        const char* editor; // class name; empty: none
    } cases[] = {
        {"Legend", "ScatterLegendPropertyWidget_3D"}, {"axisX", "axisXPropertyWidget_3D"},
        {"axisY", "axisYPropertyWidget_3D"},          {"axisZ", "axisZPropertyWidget_3D"},
        {"Tittle", "PlotTittlePropertyWidget_3D"},    {"Scatter", "ScatterRootPropertyWidget_3D"},
        {"7", ""},                                    {"legend", ""},
    };
    // A QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching a dangling pointer. No event loop runs between the steps, so the old editor has to
    // be deleted at once and not through deleteLater().
    QPointer<QWidget> previous;
    for (const auto& c : cases) {
        p.panel.showSelectedWidget(c.key);
        QWidget* editor = p.panel.editor();
        EXPECT_TRUE(previous.isNull()) << c.key << ": the editor before is gone";
        if (*c.editor == '\0') {
            EXPECT_EQ(editor, nullptr) << c.key;
            continue;
        }
        ASSERT_TRUE(editor) << c.key;
        EXPECT_STREQ(editor->metaObject()->className(), c.editor);
        EXPECT_EQ(editor->parentWidget(), p.panel.editorContainer());
        EXPECT_EQ(editor->size(), p.panel.editorContainer()->size()) << c.key;
        previous = editor;
    }

    // A series row sets the node's current series before its editor opens.
    p.panel.add3DScatterNodeToPropertyTreeViewSlot("2.5", 3);
    // The key is text and the index a separate number: "2.5" must come through whole, next to
    // index 3.
    p.panel.showSelectedWidget("2.5");
    ASSERT_TRUE(qobject_cast<ScatterPropertyWidget_3D*>(p.panel.editor()));
    EXPECT_EQ(p.node.m_currentScatterIndex, 3);
    EXPECT_EQ(p.node.m_currentScatterKey, "2.5");

    // Dragging the splitter keeps the editor filling its pane.
    p.panel.showSelectedWidget("Tittle");
    p.panel.splitter()->setSizes({300, 280});
    // QSplitter::setSizes() does not emit splitterMoved, so the slot is called by hand.
    p.panel.doWhenSplitterMoved();
    EXPECT_EQ(p.panel.editor()->size(), p.panel.editorContainer()->size());
    EXPECT_EQ(p.panel.editor()->width(), p.panel.splitter()->sizes().at(1));

    // Removing the series rows deletes an open legend editor; selecting the row opens a fresh one.
    p.panel.showSelectedWidget("Legend");
    // Two things are checked after the removal: this copy shows that the widget was destroyed, and
    // the panel's own member shows that it no longer refers to it.
    QPointer<ScatterLegendPropertyWidget_3D> legend = p.panel.m_scatterLegendWidget;
    ASSERT_TRUE(legend);
    p.panel.remove3DScatterNodesFromPropertyTreeView();
    EXPECT_TRUE(legend.isNull());
    EXPECT_EQ(p.panel.m_scatterLegendWidget, nullptr);
    p.panel.showSelectedWidget("Legend");
    EXPECT_TRUE(p.panel.m_scatterLegendWidget);
    // The axis and title editors stay through a removal.
    p.panel.showSelectedWidget("axisZ");
    QPointer<QWidget> axis = p.panel.editor();
    // No series has been reported since the first removal, so this call also covers a removal with
    // no series rows.
    p.panel.remove3DScatterNodesFromPropertyTreeView();
    EXPECT_FALSE(axis.isNull());
}

TEST(Property3DPanel, LegendEditorStoresAndSignals)
{
    Panel p;
    // The record is filled before the editor opens, because the editor takes its initial state
    // from it: BottomLeft has to appear as entry 2 of the position box.
    auto* record = plotRecord<ScatterLegendProperty_3D>(&p.node, p.node.m_scatterLegendGuid);
    record->m_legendPos = ScatterLegendProperty_3D::BottomLeft;
    record->m_bLegendIsVisible = false;
    QVector<ScatterLegendProperty_3D::ScatterLegendPosition> pos;
    // The lambda gathers typed enum values, which needs no meta-type registration as reading them
    // back from a spy's QVariant could.
    QObject::connect(&p.panel, &Property3D::scatterLegendPosChangedSignal,
                     [&](ScatterLegendProperty_3D::ScatterLegendPosition at) { pos << at; });
    QSignalSpy visible(&p.panel, &Property3D::scatterLegendVisbleChangedSignal);
    QSignalSpy action(&p.panel, &Property3D::modifyScatterLegendActionCheckStateSignal);
    p.panel.showSelectedWidget("Legend");
    ScatterLegendPropertyWidget_3D* editor = p.panel.m_scatterLegendWidget;
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->m_positionBox->currentIndex(), 2);
    EXPECT_FALSE(editor->m_visibleBox->isChecked());
    // Sizes cannot be negative, so a sum of zero means that none of the three signals was sent.
    EXPECT_EQ(pos.size() + visible.size() + action.size(), 0) << "opening changes nothing";

    editor->m_positionBox->setCurrentIndex(3);
    EXPECT_EQ(record->m_legendPos, ScatterLegendProperty_3D::BottomRight);
    EXPECT_EQ(pos, QVector<ScatterLegendProperty_3D::ScatterLegendPosition>{ScatterLegendProperty_3D::BottomRight});

    // The view's action at the state the box has: nothing; at another: as a click.
    emit p.panel.modifyScatterLegendPropertyWidgetVisbleCheckBoxStateSignal(false);
    EXPECT_EQ(visible.size(), 0);
    // The box is unchecked, so true is a real change: it reaches the record and sends each of the
    // two signals once. A count above one would mean that the action and the box echo each other.
    emit p.panel.modifyScatterLegendPropertyWidgetVisbleCheckBoxStateSignal(true);
    EXPECT_TRUE(record->m_bLegendIsVisible);
    ASSERT_EQ(visible.size(), 1);
    EXPECT_TRUE(visible.at(0).at(0).toBool());
    ASSERT_EQ(action.size(), 1);
    EXPECT_TRUE(action.at(0).at(0).toBool());
    QTest::mouseClick(editor->m_visibleBox, Qt::LeftButton);
    EXPECT_FALSE(record->m_bLegendIsVisible);
    EXPECT_EQ(action.size(), 2);
}

TEST(Property3DPanel, SeriesEditorStoresAndSignalsItsIndex)
{
    Panel p;
    p.panel.add3DScatterNodeToPropertyTreeViewSlot("1", 2);
    // Two series make key and index differ visibly, "2" against 3, and leave series "1" as a
    // control for the last check.
    p.panel.add3DScatterNodeToPropertyTreeViewSlot("2", 3);
    QSignalSpy shape(&p.panel, &Property3D::scatterShapeHasChangedSignal);
    QSignalSpy colour(&p.panel, &Property3D::scatterColorHasChangedSignal);

    // Stored codes outside 1..7 leave the shape box empty until one is chosen.
    for (int code : {0, -1, 8, 4}) {
        // The record is written before each opening because the editor reads it then. Code 4 comes
        // last and shows the valid mapping, box entry = code - 1, so 3.
        p.series("2")->m_pointShape = code;
        p.panel.showSelectedWidget("2");
        auto* editor = qobject_cast<ScatterPropertyWidget_3D*>(p.panel.editor());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->m_shapeBox->currentIndex(), code == 4 ? 3 : -1) << code;
    }
    auto* editor = qobject_cast<ScatterPropertyWidget_3D*>(p.panel.editor());
    EXPECT_EQ(shape.size() + colour.size(), 0) << "opening changes nothing";
    // Starting from an empty box makes the choice of entry 6 a change for certain; it is stored as
    // code 7.
    p.series("2")->m_pointShape = -1;
    p.panel.showSelectedWidget("2");
    // Opening an editor deletes the one before, so the pointer has to be fetched again.
    editor = qobject_cast<ScatterPropertyWidget_3D*>(p.panel.editor());
    editor->m_shapeBox->setCurrentIndex(6);
    EXPECT_EQ(p.series("2")->m_pointShape, 7);
    ASSERT_EQ(shape.size(), 1);
    EXPECT_EQ(shape.at(0).at(0).toInt(), 3) << "the series index, not the key";
    EXPECT_EQ(shape.at(0).at(1).toInt(), 7);

    editor->m_colorButton->setColor(Qt::blue);
    EXPECT_EQ(p.series("2")->m_itemColor, QColor(Qt::blue));
    ASSERT_EQ(colour.size(), 1);
    EXPECT_EQ(colour.at(0).at(0).toInt(), 3);
    EXPECT_EQ(colour.at(0).at(1).value<QColor>(), QColor(Qt::blue));

    // The point size is held to 0.01 .. 1.
    const struct
    {
        double set, stored;
    } sizes[] = {{0.5, 0.5}, {0.0, 0.01}, {3.0, 1.0}};
    for (const auto& s : sizes) {
        // Each value lands on a different stored size than the one before, 0.5, then 0.01, then
        // 1.0, so the box reports a change each time.
        editor->m_sizeBox->setValue(s.set);
        EXPECT_DOUBLE_EQ(p.series("2")->m_pointSz, s.stored) << s.set;
    }
    EXPECT_EQ(p.series("1")->m_pointShape, 1) << "the other series is untouched";
}
