#include "results/varsel/MdiVarSelWindows.h"

#include "windows/NodeWindows.h"

using VLT::Interfaces::NodeBase;

namespace {

template <class Window>
MdiChild* open(NodeBase* node, Qtitan::RibbonPage* page)
{
    return new Window(page, node);
}

const NodeWindowRegistrar registrations[] = {
    {{NodeBase::NT_NodeVarSelPlot_UVE_OPLS}, &open<MdiVarSel_UVE_OPLS>},
    {{NodeBase::NT_NodeVarSelPlot_UVE_OPLSDA}, &open<MdiVarSel_UVE_OPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_UVE_PCR}, &open<MdiVarSel_UVE_PCR>},
    {{NodeBase::NT_NodeVarSelPlot_UVE_PLS}, &open<MdiVarSel_UVE_PLS>},
    {{NodeBase::NT_NodeVarSelPlot_UVE_PLSDA}, &open<MdiVarSel_UVE_PLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_OPLS}, &open<MdiVarSel_VIP_OPLS>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_OPLSDA}, &open<MdiVarSel_VIP_OPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_PCR}, &open<MdiVarSel_VIP_PCR>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_PLS}, &open<MdiVarSel_VIP_PLS>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_PLSDA}, &open<MdiVarSel_VIP_PLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_SR_OPLS}, &open<MdiVarSel_SR_OPLS>},
    {{NodeBase::NT_NodeVarSelPlot_SR_OPLSDA}, &open<MdiVarSel_SR_OPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_SR_PLS}, &open<MdiVarSel_SR_PLS>},
    {{NodeBase::NT_NodeVarSelPlot_SR_PLSDA}, &open<MdiVarSel_SR_PLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_OPLS}, &open<MdiVarSel_MCUVE_OPLS>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_OPLSDA}, &open<MdiVarSel_MCUVE_OPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_PCR}, &open<MdiVarSel_MCUVE_PCR>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_PLS}, &open<MdiVarSel_MCUVE_PLS>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_PLSDA}, &open<MdiVarSel_MCUVE_PLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_FisherCoefficient}, &open<MdiVarSel_FisherCoefficient>},
    {{NodeBase::NT_NodeVarSelPlot_MIA_SVC}, &open<MdiVarSel_MIA_SVC>},
    {{NodeBase::NT_NodeVarSelPlot_MIA_SVR}, &open<MdiVarSel_MIA_SVR>},
    {{NodeBase::NT_NodeVarSelPlot_MWPLS}, &open<MdiVarSel_MWPLS>},
    {{NodeBase::NT_NodeVarSelPlot_RandomFrogPLS}, &open<MdiVarSel_RandomFrogPLS>},
    {{NodeBase::NT_NodeVarSelPlot_RandomFrogPLSDA}, &open<MdiVarSel_RandomFrogPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_UnweightedW}, &open<MdiVarSel_UnweightedW>},
    {{NodeBase::NT_NodeVarSelPlot_WeightedW}, &open<MdiVarSel_WeightedW>},
    {{NodeBase::NT_NodeVarSelPlot_CarsPLS}, &open<MdiVarSel_CarsPLS>},
    {{NodeBase::NT_NodeVarSelPlot_StepMLR}, &open<MdiVarSel_StepMLR>},
};

} // namespace
