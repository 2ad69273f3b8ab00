// The class-grouped scatter editor of result plots: its controls, regrouping
// by a response column, the pair of editors that follow each other, and the
// panel that makes, keeps and shows them.

#include "PlotBench.h"
#include "PlotNodeFixture.h"

#include "plots/SymbolCurve.h"
#include "plots/property/InternalScatterColPropertyWidget.h"
#include "plots/property/LabelPanels.h"
#include "plots/property/Property.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSignalSpy>
#include <QStandardItem>

#include <qwt_plot_marker.h>
#include <qwt_symbol.h>

#include <memory>

using namespace VLT::Interfaces;

namespace {

// Five samples with two response columns: y1 = 1, 1, 2, 2, 3 (three classes)
// and y2 = 1, 2, 1, 2, 1 (two classes).
std::unique_ptr<NodeMatrix> classMatrix()
{
    auto matrix = smallMatrix(5, 3);
    matrix->fixColTableAppendY();
    const double y1[] = {1, 1, 2, 2, 3};
    const double y2[] = {1, 2, 1, 2, 1};
    for (int i = 0; i < 5; ++i) {
        matrix->setY(i, 0, y1[i]);
        matrix->setY(i, 1, y2[i]);
    }
    return matrix;
}

// A score plot with a calibration and a validation set, each a symbol curve
// over the same samples with its record and three group records.
struct ScoreBench
{
    std::unique_ptr<NodeMatrix> matrix = classMatrix();
    std::unique_ptr<NodeMatrixSubSetPlot> node = plotNode(matrix.get(), 1, PlotScatter, 1);
    PlotBench bench;
    std::unique_ptr<Property> panel;
    SymbolCurve cal{nullptr, QStringLiteral("Calibration Set")};
    SymbolCurve val{nullptr, QStringLiteral("Validation Set")};

    explicit ScoreBench(bool algorithm = true)
    {
        node->bIsAlgorithmPlot = algorithm;
        node->setCurrentPlotNodeMatrix(matrix.get(), true);
        panel = std::make_unique<Property>(node.get(), nullptr, &bench.plot, nullptr, nullptr, nullptr);
        set(cal, QStringLiteral("cal"), Qt::blue);
        set(val, QStringLiteral("val"), Qt::red);
    }
    ~ScoreBench()
    {
        panel->deleteSymbolCurve(&cal);
        panel->deleteSymbolCurve(&val);
    }
    void set(SymbolCurve& curve, const QString& name, const QColor& colour)
    {
        const QString guid = QStringLiteral("{%1}").arg(name);
        node->savedPropertyInsert(guid, std::make_unique<InternalScatterColProperty>());
        QStringList shapes;
        for (int g = 0; g < 3; ++g) {
            shapes << QStringLiteral("{%1-%2}").arg(name).arg(g);
            node->savedPropertyInsert(shapes.last(), std::make_unique<DotProperty>());
        }
        curve.setContext(false, panel.get(), guid, shapes, matrix.get());
        curve.m_curve->setSamples(QVector<QPointF>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
        curve.m_curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(colour), QPen(colour), QSize(5, 5)));
        curve.m_curve->setStyle(QwtPlotCurve::Dots);
        curve.setGroupValues(matrix->getY()->col(0));
        show(curve);
    }
    // As a window draws a set: on the plot, listed, and known as a symbol curve.
    void show(SymbolCurve& curve)
    {
        curve.m_curve->attach(&bench.plot);
        panel->m_symbolCurves.insert(guidOf(curve), &curve);
        panel->addDotSlot(curve.m_curve);
    }
    // As a window hides a set.
    void hide(SymbolCurve& curve)
    {
        curve.detach();
        panel->deleteSymbolCurve(&curve);
    }
    QString guidOf(const SymbolCurve& curve) const
    {
        return &curve == &cal ? QStringLiteral("{cal}") : QStringLiteral("{val}");
    }
    InternalScatterColProperty* record(const SymbolCurve& curve) const
    {
        return dynamic_cast<InternalScatterColProperty*>(node->m_mapSavedProperty.value(guidOf(curve)));
    }
    InternalScatterColPropertyWidget* editor(const SymbolCurve& curve) const
    {
        return panel->m_interiorColWidgets.value(guidOf(curve));
    }
};

} // namespace

TEST(ClassScatterEditor, CheckingGroupsByTheChosenColumnAndUncheckingRestores)
{
    ScoreBench b;
    b.panel->showDotPropertyWidget(QStringLiteral("{cal}"));
    // Made for both sets, hidden until their rows are chosen.
    ASSERT_EQ(b.panel->m_interiorColWidgets.size(), 2);
    InternalScatterColPropertyWidget* editor = b.editor(b.cal);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isVisibleTo(b.panel.get()));
    ASSERT_NE(editor->m_yColumnCombo, nullptr);
    EXPECT_EQ(editor->m_yColumnCombo->count(), 2);
    EXPECT_TRUE(editor->m_symbolGroup->isEnabled());
    EXPECT_FALSE(editor->m_yColumnCombo->isEnabled());

    QSignalSpy shape(editor, &InternalScatterColPropertyWidget::showDifferenceShape);
    editor->m_differentSymbolCheck->setChecked(true);
    EXPECT_FALSE(editor->m_symbolGroup->isEnabled());
    EXPECT_TRUE(editor->m_yColumnCombo->isEnabled());
    EXPECT_TRUE(b.record(b.cal)->m_showDifferenceShapeCheckBox);
    ASSERT_EQ(b.cal.m_groupCurves.size(), 3);
    EXPECT_EQ(b.cal.m_groupCurves[2]->dataSize(), 1u);
    ASSERT_EQ(shape.count(), 1);
    EXPECT_EQ(shape.first().at(0).toInt(), int(Qt::Checked));
    // One row per class under the series' row.
    EXPECT_EQ(b.panel->m_itemRows.value(b.cal.m_curve)->rowCount(), 3);

    editor->m_differentSymbolCheck->setChecked(false);
    EXPECT_TRUE(b.cal.m_groupCurves.isEmpty());
    EXPECT_TRUE(b.cal.m_curve->isVisible());
    EXPECT_TRUE(editor->m_symbolGroup->isEnabled());
    EXPECT_FALSE(editor->m_yColumnCombo->isEnabled());
    EXPECT_FALSE(b.record(b.cal)->m_showDifferenceShapeCheckBox);
}

TEST(ClassScatterEditor, AnotherColumnRegroupsTheLabelsAndThePartner)
{
    ScoreBench b;
    b.panel->showDotPropertyWidget(QStringLiteral("{cal}"));
    b.panel->setupScatterLabelWidget();
    b.panel->dotLabelWidget()->m_labelSourceBox->setCurrentIndex(1);
    b.panel->dotLabelWidget()->m_labelVisibleBox->setChecked(true);
    InternalScatterColPropertyWidget* editor = b.editor(b.cal);
    InternalScatterColPropertyWidget* partner = b.editor(b.val);
    editor->m_differentSymbolCheck->setChecked(true);
    EXPECT_TRUE(partner->m_differentSymbolCheck->isChecked());
    EXPECT_EQ(b.val.m_groupCurves.size(), 3);

    QSignalSpy shape(editor, &InternalScatterColPropertyWidget::showDifferenceShape);
    QSignalSpy column(editor, &InternalScatterColPropertyWidget::symbolColChanged);
    editor->m_yColumnCombo->setCurrentIndex(1);
    ASSERT_EQ(b.cal.m_groupCurves.size(), 2);
    EXPECT_EQ(b.cal.m_groupCurves[0]->dataSize(), 3u);
    ASSERT_EQ(shape.count(), 1);
    EXPECT_EQ(shape.first().at(0).toInt(), 1);
    ASSERT_EQ(column.count(), 1);
    EXPECT_EQ(column.first().at(0).toInt(), 1);
    EXPECT_EQ(b.record(b.cal)->m_symbolColCombobox, 1);
    // The partner on the plot regroups as well.
    EXPECT_EQ(partner->m_yColumnCombo->currentIndex(), 1);
    EXPECT_EQ(b.record(b.val)->m_symbolColCombobox, 1);
    EXPECT_EQ(b.val.m_groupCurves.size(), 2);
    // The labels sit on the new group curves: class y2 = 1 holds samples a, c, e.
    QStringList names;
    for (const QwtPlotMarker* marker : b.panel->m_labelMarkers.value(b.cal.m_groupCurves[0]))
        names << marker->label().text().trimmed();
    EXPECT_EQ(names, (QStringList{"a", "c", "e"}));
    EXPECT_EQ(b.bench.plot.itemList(QwtPlotItem::Rtti_PlotMarker).size(), 10);
}

TEST(ClassScatterEditor, APartnerOffThePlotFollowsSilently)
{
    ScoreBench b;
    b.panel->showDotPropertyWidget(QStringLiteral("{cal}"));
    InternalScatterColPropertyWidget* editor = b.editor(b.cal);
    InternalScatterColPropertyWidget* partner = b.editor(b.val);
    b.hide(b.val);
    QSignalSpy partnerShape(partner, &InternalScatterColPropertyWidget::showDifferenceShape);

    editor->m_differentSymbolCheck->setChecked(true);
    editor->m_yColumnCombo->setCurrentIndex(1);
    EXPECT_TRUE(partner->m_differentSymbolCheck->isChecked());
    EXPECT_EQ(partner->m_yColumnCombo->currentIndex(), 1);
    // Its record takes the column but not the check state; nothing is drawn.
    EXPECT_EQ(b.record(b.val)->m_symbolColCombobox, 1);
    EXPECT_FALSE(b.record(b.val)->m_showDifferenceShapeCheckBox);
    EXPECT_TRUE(b.val.m_groupCurves.isEmpty());
    EXPECT_EQ(partnerShape.count(), 0);

    // Drawn again, the set applies its box: grouped by column 2, with its class rows.
    b.show(b.val);
    EXPECT_EQ(b.val.m_groupCurves.size(), 2);
    EXPECT_TRUE(b.record(b.val)->m_showDifferenceShapeCheckBox);
    EXPECT_EQ(b.panel->m_itemRows.value(b.val.m_curve)->rowCount(), 2);
}

TEST(ClassScatterEditor, ThePanelShowsTheKeptEditorOfTheSelectedSeries)
{
    ScoreBench b;
    b.panel->showSelectedWidget(QStringLiteral("{val}"));
    InternalScatterColPropertyWidget* shown = b.panel->interiorColWidget();
    ASSERT_EQ(shown, b.editor(b.val));
    EXPECT_TRUE(shown->isVisibleTo(b.panel.get()));
    EXPECT_NE(b.panel->highlightCurve(), nullptr);
    b.panel->showSelectedWidget(QStringLiteral("Canvas"));
    EXPECT_FALSE(shown->isVisibleTo(b.panel.get()));
    b.panel->showSelectedWidget(QStringLiteral("{val}"));
    EXPECT_EQ(b.panel->interiorColWidget(), shown);
    EXPECT_EQ(b.panel->m_interiorColWidgets.size(), 2);
}

TEST(ClassScatterEditor, NoColumnsOutsideAlgorithmPlotsAndNoClassesWithoutGroups)
{
    // A plot of a matrix lists no y columns: the box is off and regroups nothing.
    ScoreBench b(false);
    InternalScatterColPropertyWidget plain(b.node.get(), &b.cal, &b.bench.plot, b.panel.get(), nullptr);
    ASSERT_NE(plain.m_yColumnCombo, nullptr);
    EXPECT_EQ(plain.m_yColumnCombo->count(), 0);
    EXPECT_FALSE(plain.m_differentSymbolCheck->isEnabled());
    plain.m_differentSymbolCheck->setChecked(true);
    EXPECT_TRUE(b.cal.m_groupCurves.isEmpty());

    // A curve without grouping values gets the symbol editor alone.
    b.val.setGroupValues(arma::vec());
    InternalScatterColPropertyWidget single(b.node.get(), &b.val, &b.bench.plot, b.panel.get(), nullptr);
    EXPECT_NE(single.m_symbolGroup, nullptr);
    EXPECT_EQ(single.m_classGroup, nullptr);
    single.symbolColComboboxSyn(0);
    single.showDifferenceShapeSyn(2);
    EXPECT_TRUE(b.val.m_groupCurves.isEmpty());

    // Without its record the editor stays empty.
    b.node->savedPropertyRemove(QStringLiteral("{val}"));
    InternalScatterColPropertyWidget empty(b.node.get(), &b.val, &b.bench.plot, b.panel.get(), nullptr);
    EXPECT_EQ(empty.m_symbolGroup, nullptr);
    EXPECT_EQ(empty.m_classGroup, nullptr);
}
