/*
 * Ties the node type of each selection plot in the header to the window class that shows it. The
 * table has internal linkage and nothing else here reads it, so its entries do their work by being
 * constructed during static initialisation. Naming the classes in makeNodeWindow also makes this
 * file instantiate their window templates.
 */
#include "results/varsel/MdiVarSelWindows.h"

#include "windows/NodeWindows.h"

using VLT::Interfaces::NodeBase;

namespace {

// Every concrete window class of the header has one entry. The type and the class in an entry must
// name the same method: the compiler would accept a swapped pair, and a node would then get a
// window bound to another plot class. SR has no PCR entry, unlike UVE, VIP and MCUVE. CarsPLS and
// StepMLR lead to windows without a plot.
const NodeWindowRegistrar registrations[] = {
    {{NodeBase::NT_NodeVarSelPlot_UVE_OPLS}, &makeNodeWindow<MdiVarSel_UVE_OPLS>},
    {{NodeBase::NT_NodeVarSelPlot_UVE_OPLSDA}, &makeNodeWindow<MdiVarSel_UVE_OPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_UVE_PCR}, &makeNodeWindow<MdiVarSel_UVE_PCR>},
    {{NodeBase::NT_NodeVarSelPlot_UVE_PLS}, &makeNodeWindow<MdiVarSel_UVE_PLS>},
    {{NodeBase::NT_NodeVarSelPlot_UVE_PLSDA}, &makeNodeWindow<MdiVarSel_UVE_PLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_OPLS}, &makeNodeWindow<MdiVarSel_VIP_OPLS>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_OPLSDA}, &makeNodeWindow<MdiVarSel_VIP_OPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_PCR}, &makeNodeWindow<MdiVarSel_VIP_PCR>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_PLS}, &makeNodeWindow<MdiVarSel_VIP_PLS>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_PLSDA}, &makeNodeWindow<MdiVarSel_VIP_PLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_SR_OPLS}, &makeNodeWindow<MdiVarSel_SR_OPLS>},
    {{NodeBase::NT_NodeVarSelPlot_SR_OPLSDA}, &makeNodeWindow<MdiVarSel_SR_OPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_SR_PLS}, &makeNodeWindow<MdiVarSel_SR_PLS>},
    {{NodeBase::NT_NodeVarSelPlot_SR_PLSDA}, &makeNodeWindow<MdiVarSel_SR_PLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_OPLS}, &makeNodeWindow<MdiVarSel_MCUVE_OPLS>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_OPLSDA}, &makeNodeWindow<MdiVarSel_MCUVE_OPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_PCR}, &makeNodeWindow<MdiVarSel_MCUVE_PCR>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_PLS}, &makeNodeWindow<MdiVarSel_MCUVE_PLS>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_PLSDA}, &makeNodeWindow<MdiVarSel_MCUVE_PLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_FisherCoefficient}, &makeNodeWindow<MdiVarSel_FisherCoefficient>},
    {{NodeBase::NT_NodeVarSelPlot_MIA_SVC}, &makeNodeWindow<MdiVarSel_MIA_SVC>},
    {{NodeBase::NT_NodeVarSelPlot_MIA_SVR}, &makeNodeWindow<MdiVarSel_MIA_SVR>},
    {{NodeBase::NT_NodeVarSelPlot_MWPLS}, &makeNodeWindow<MdiVarSel_MWPLS>},
    {{NodeBase::NT_NodeVarSelPlot_RandomFrogPLS}, &makeNodeWindow<MdiVarSel_RandomFrogPLS>},
    {{NodeBase::NT_NodeVarSelPlot_RandomFrogPLSDA}, &makeNodeWindow<MdiVarSel_RandomFrogPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_UnweightedW}, &makeNodeWindow<MdiVarSel_UnweightedW>},
    {{NodeBase::NT_NodeVarSelPlot_WeightedW}, &makeNodeWindow<MdiVarSel_WeightedW>},
    {{NodeBase::NT_NodeVarSelPlot_CarsPLS}, &makeNodeWindow<MdiVarSel_CarsPLS>},
    {{NodeBase::NT_NodeVarSelPlot_StepMLR}, &makeNodeWindow<MdiVarSel_StepMLR>},
};

} // namespace
