/*
 * Shows a prediction node's scores in the general scores window and keeps both sets labelled. The
 * node's fields are bound by address where the base window works on them, so the node has to
 * outlive that use. The base constructor comes first, then the label panel, then the first
 * labelling. Later redraws end by labelling both sets again.
 */
#include "PredictionResultWindows.h"

#include "plots/QwtPlotEx.h"
#include "plots/property/LabelPanels.h"
#include "plots/property/Property.h"
#include "results/PredictionResultWindow.h"
#include "windows/NodeWindows.h"

#include "plots/results/PredictionBasePlots.h"

#include <qwt_plot.h>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodePredictionBaseScores;

namespace {

const NodeWindowRegistrar registerPredictionScores({NodeBase::NT_NodePredictionBaseScores},
                                                   makeNodeWindow<MdiPredictionBaseScores>);

ScoresBinding scoresBinding(QObject* node)
{
    auto* n = qobject_cast<NodePredictionBaseScores*>(node);
    if (!n)
        return {};
    // Filled by position: the order here has to match the members of ScoresBinding, and two
    // swapped neighbours of the same type would still compile.
    ScoresBinding b{&n->m_calMatrix,       &n->m_preMatrix,      &n->m_hotellingT2Ellipse,
                    n->m_calGUID,          n->m_preGUID,         n->m_calProperty,
                    n->m_preProperty,      &n->m_indexXComboBox, &n->m_indexYComboBox,
                    &n->m_indexComboBoxPercentValue, &n->m_calAction, &n->m_preAction,
                    &n->m_ComboBoxPercentValue, {}};
    b.otherSetName = PredictionResultWindow::setTwoName(n->m_preMatrix);
    b.ownLabelPanel = true;
    b.stackedSets = true;
    return b;
}

} // namespace

MdiPredictionBaseScores::MdiPredictionBaseScores(Qtitan::RibbonPage* page, QObject* node)
    : MdiModelScoresBase(page, node, scoresBinding(node))
{
    if (!plotWidget())
        return;
    const auto follow = [this](int set) {
        return PredictionResultWindow::SetRelabel{this, [this, set] { labelSet(set); }};
    };
    PredictionResultWindow::installLabelPanel(plotWidget(), plotNode(), tr("Calibration Set"), tr("Prediction Set"),
                                              follow(1), follow(2));
    // The sets were drawn before the panel was there.
    labelSet(1);
    labelSet(2);
}

// A virtual call made while the base constructor runs does not reach this override, so the
// constructor labels both sets itself.
void MdiPredictionBaseScores::updatePlot()
{
    MdiModelScoresBase::updatePlot();
    labelSet(1);
    labelSet(2);
}

void MdiPredictionBaseScores::labelSet(int set)
{
    // Without a plot widget, a property panel or a label widget there is nothing to label, and the
    // call returns quietly.
    Property* panel = plotWidget() ? plotWidget()->getProperty() : nullptr;
    DotRootPropertyPredictionWidget* labels = panel ? panel->predictionLabelWidget() : nullptr;
    if (!labels)
        return;
    labels->labelSet(set == 1 ? calCurve() : valCurve(), set);
    plotWidget()->getPlot()->replot();
}
