#include "results/varsel/MdiVarSelWindows.h"

#include "windows/NodeWindows.h"

using VLT::Interfaces::NodeBase;

namespace {

const NodeWindowRegistrar registrations[] = {
    {{NodeBase::NT_NodeVarSelPlot_UVE_OPLS}, &makePageWindow<MdiVarSel_UVE_OPLS>},
    {{NodeBase::NT_NodeVarSelPlot_UVE_OPLSDA}, &makePageWindow<MdiVarSel_UVE_OPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_UVE_PCR}, &makePageWindow<MdiVarSel_UVE_PCR>},
    {{NodeBase::NT_NodeVarSelPlot_UVE_PLS}, &makePageWindow<MdiVarSel_UVE_PLS>},
    {{NodeBase::NT_NodeVarSelPlot_UVE_PLSDA}, &makePageWindow<MdiVarSel_UVE_PLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_OPLS}, &makePageWindow<MdiVarSel_VIP_OPLS>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_OPLSDA}, &makePageWindow<MdiVarSel_VIP_OPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_PCR}, &makePageWindow<MdiVarSel_VIP_PCR>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_PLS}, &makePageWindow<MdiVarSel_VIP_PLS>},
    {{NodeBase::NT_NodeVarSelPlot_VIP_PLSDA}, &makePageWindow<MdiVarSel_VIP_PLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_SR_OPLS}, &makePageWindow<MdiVarSel_SR_OPLS>},
    {{NodeBase::NT_NodeVarSelPlot_SR_OPLSDA}, &makePageWindow<MdiVarSel_SR_OPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_SR_PLS}, &makePageWindow<MdiVarSel_SR_PLS>},
    {{NodeBase::NT_NodeVarSelPlot_SR_PLSDA}, &makePageWindow<MdiVarSel_SR_PLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_OPLS}, &makePageWindow<MdiVarSel_MCUVE_OPLS>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_OPLSDA}, &makePageWindow<MdiVarSel_MCUVE_OPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_PCR}, &makePageWindow<MdiVarSel_MCUVE_PCR>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_PLS}, &makePageWindow<MdiVarSel_MCUVE_PLS>},
    {{NodeBase::NT_NodeVarSelPlot_MCUVE_PLSDA}, &makePageWindow<MdiVarSel_MCUVE_PLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_FisherCoefficient}, &makePageWindow<MdiVarSel_FisherCoefficient>},
    {{NodeBase::NT_NodeVarSelPlot_MIA_SVC}, &makePageWindow<MdiVarSel_MIA_SVC>},
    {{NodeBase::NT_NodeVarSelPlot_MIA_SVR}, &makePageWindow<MdiVarSel_MIA_SVR>},
    {{NodeBase::NT_NodeVarSelPlot_MWPLS}, &makePageWindow<MdiVarSel_MWPLS>},
    {{NodeBase::NT_NodeVarSelPlot_RandomFrogPLS}, &makePageWindow<MdiVarSel_RandomFrogPLS>},
    {{NodeBase::NT_NodeVarSelPlot_RandomFrogPLSDA}, &makePageWindow<MdiVarSel_RandomFrogPLSDA>},
    {{NodeBase::NT_NodeVarSelPlot_UnweightedW}, &makePageWindow<MdiVarSel_UnweightedW>},
    {{NodeBase::NT_NodeVarSelPlot_WeightedW}, &makePageWindow<MdiVarSel_WeightedW>},
    {{NodeBase::NT_NodeVarSelPlot_CarsPLS}, &makePageWindow<MdiVarSel_CarsPLS>},
    {{NodeBase::NT_NodeVarSelPlot_StepMLR}, &makePageWindow<MdiVarSel_StepMLR>},
};

} // namespace
