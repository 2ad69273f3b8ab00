// The score window of a PLS model: its point labels and its class-grouped
// sets, chosen in the "Properties" panel, come back after a project save and
// reopen, with the style of each group.
#include "ResultWindowFixture.h"

#include "plots/QwtPlotEx.h"
#include "plots/SymbolCurve.h"
#include "plots/property/InternalScatterColPropertyWidget.h"
#include "plots/property/LabelPanels.h"
#include "plots/property/Property.h"
#include "results/MdiModelScoresBase.h"

#include <QCheckBox>
#include <QComboBox>

#include <qwt_plot_marker.h>
#include <qwt_symbol.h>

using namespace resultwindowtest;

TEST(ScoreLabelsOnModel, LabelsClassesAndGroupStylesSurviveASaveAndReopen)
{
    Page page;
    PLSModel m;
    std::unique_ptr<NodeBase> root = m.intoProject(); // m.model borrowed; released before root goes
    const QColor groupColour(12, 34, 56);
    {
        auto scores = openAs<MdiModelScoresBase>(page, m.scores());
        ASSERT_TRUE(scores);
        Property* panel = scores->plotWidget()->getProperty();
        DotRootPropertyWidget* labels = panel->dotLabelWidget();
        ASSERT_NE(labels, nullptr);
        // The samples' own name list, after "No.".
        labels->m_labelSourceBox->setCurrentIndex(1);
        labels->m_labelVisibleBox->setChecked(true);
        InternalScatterColPropertyWidget* classes = panel->m_interiorColWidgets.value(m.scores()->m_calGUID);
        ASSERT_NE(classes, nullptr);
        ASSERT_GT(classes->m_yColumnCombo->count(), 0);
        classes->m_differentSymbolCheck->setChecked(true);
        ASSERT_FALSE(scores->calCurve()->m_groupCurves.isEmpty());
        // The first group restyled, as its own scatter editor would.
        auto* first = dynamic_cast<DotProperty*>(m.scores()->m_mapSavedProperty.value(m.scores()->m_guids1.first()));
        ASSERT_TRUE(first);
        first->m_symbolBrushColor = groupColour;
        EXPECT_TRUE(scores->close());
    }

    PLSModel again{nullptr};
    std::unique_ptr<NodeBase> reopened = saveAndReopen(std::move(root), m, again);
    ASSERT_TRUE(reopened && again.model);
    {
        auto scores = openAs<MdiModelScoresBase>(page, again.scores());
        ASSERT_TRUE(scores);
        Property* panel = scores->plotWidget()->getProperty();
        DotRootPropertyWidget* labels = panel->dotLabelWidget();
        ASSERT_NE(labels, nullptr);
        EXPECT_TRUE(labels->m_labelVisibleBox->isChecked());
        EXPECT_EQ(labels->m_labelSourceBox->currentIndex(), 1);
        InternalScatterColPropertyWidget* classes = panel->m_interiorColWidgets.value(again.scores()->m_calGUID);
        ASSERT_NE(classes, nullptr);
        EXPECT_TRUE(classes->m_differentSymbolCheck->isChecked());
        EXPECT_EQ(classes->m_yColumnCombo->currentIndex(), 0);

        SymbolCurve* cal = scores->calCurve();
        ASSERT_TRUE(cal->m_differenceShown);
        ASSERT_FALSE(cal->m_groupCurves.isEmpty());
        EXPECT_EQ(cal->m_groupCurves.first()->symbol()->brush().color(), groupColour);
        // Every calibration sample is labelled with its name, on its group curve.
        const QStringList& names = again.scores()->m_calMatrix->getRowNames().first();
        QStringList shown;
        for (QwtPlotCurve* group : cal->m_groupCurves)
            for (const QwtPlotMarker* marker : panel->m_labelMarkers.value(group))
                shown << marker->label().text().trimmed();
        QStringList expected = names;
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
        const QwtPlotMarker* marker = panel->m_labelMarkers.value(cal->m_groupCurves.first()).value(0);
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->label().color(), groupColour);
    }
    again.model.release(); // owned by the reopened tree
}
