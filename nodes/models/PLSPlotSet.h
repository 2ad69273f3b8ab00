/*
 * Runs the plot methods of one XYModelResults in a fixed sequence, handing each the plot class to
 * use and its node type; the plots look their tables up by tag, so the table methods come first.
 */
#pragma once
// The fourteen result plots that the PLS and PLS2 model nodes share, in the
// order their "Plots" folder shows them.

#include "models/XYModelResults.h"
#include "plots/results/ModelResultPlots.h"

namespace VLT {
namespace Interfaces {

template <class Node, class Record>
void addPLSPlots(const XYModelResults<Node, Record>& results)
{
    results.template betaCoefficientsPlot<NodePLSBetaCoefficients>(NodeBase::NT_NodePLSBetaCoefficients);
    results.template biPlot<NodePLSBiPlot>(NodeBase::NT_NodePLSBiPlot);
    // The first string is the tag that finds the plot again and stays untranslated; the second is
    // the name shown.
    results.template leverageHotellingT2Plot<NodePLSLeverageHotellingT2>(
        NodeBase::NT_NodePLSLeverageHotellingT2, "Hotelling's T2 / Leverage", Node::tr("Hotelling's T2 / Leverage"));
    results.template influencePlot<NodePLSInfluence2>(NodeBase::NT_NodePLSInfluence2, Node::tr("Influence 2"));
    results.template loadingPlot<NodePLSLoading>(NodeBase::NT_NodePLSLoading);
    results.template loadingWeightsPlot<NodePLSLoadingWeights>(NodeBase::NT_NodePLSLoadingWeights);
    results.template predictedReferencePlot<NodePLSPredictedReference>(NodeBase::NT_NodePLSPredictedReference);
    results.template residualsPlot<NodePLSResiduals>(NodeBase::NT_NodePLSResiduals);
    results.template scoresPlot<NodePLSScores>(NodeBase::NT_NodePLSScores);
    results.template sampleExplainedPlots<NodePLSXOrY_ERCalVal>(NodeBase::NT_NodePLSXOrY_ERCalVal);
    // One call handles two plots: the scatter class goes with the first type and the line class
    // with the second, so both lists keep the same order.
    results.template xyLoadingsPlots<NodePLSXYLoadings, NodePLSExteriorXYLoadings>(
        NodeBase::NT_NodePLSXYLoadings, NodeBase::NT_NodePLSExteriorXYLoadings);
    results.template xyExplainedPlot<NodePLSXYERCalVal>(NodeBase::NT_NodePLSXYERCalVal);
}

} // namespace Interfaces
} // namespace VLT
