/*
 * Ties the loading, Splot and biplot node types to the windows that show them, through registrar
 * constants that are constructed during static initialisation, so no function here has to be
 * called.
 */
#include "ModelLoadingWindows.h"

#include "windows/NodeWindows.h"

#include "core/NodeBase.h"

using VLT::Interfaces::NodeBase;

namespace {

// The class name is pasted into the constant's name, so it must be a plain identifier without a
// namespace, and listing one class twice would define the same constant twice. The semicolon is
// part of the macro, which is why the uses below have none.
#define VLT_LOADING_WINDOW(Window, Type) const NodeWindowRegistrar register##Window({NodeBase::Type}, makeNodeWindow<Window>);

// Expands to a constant registerMdiPCALoadings that pairs NodeBase::NT_NodePCALoading with the
// window factory for MdiPCALoadings. Class and type names do not follow one pattern, so both are
// spelled out.
VLT_LOADING_WINDOW(MdiPCALoadings, NT_NodePCALoading)
VLT_LOADING_WINDOW(MdiPCRLoading, NT_NodePCRLoading)
VLT_LOADING_WINDOW(MdiPLSLoading, NT_NodePLSLoading)
VLT_LOADING_WINDOW(MdiPLSDALoading, NT_NodePLSDALoading)
VLT_LOADING_WINDOW(MdiOPLSLoading, NT_NodeOPLSLoading)
VLT_LOADING_WINDOW(MdiOPLSDALoading, NT_NodeOPLSDALoading)
VLT_LOADING_WINDOW(MdiOPLSOLoading, NT_NodeOPLSOLoading)
VLT_LOADING_WINDOW(MdiOPLSDAOLoading, NT_NodeOPLSDAOLoading)
VLT_LOADING_WINDOW(MdiModelOPLSSplot, NT_NodeOPLSSplot)
VLT_LOADING_WINDOW(MdiModelOPLSDASplot, NT_NodeOPLSDASplot)
VLT_LOADING_WINDOW(MdiPLSLoadingWeights, NT_NodePLSLoadingWeights)
VLT_LOADING_WINDOW(MdiPLSDALoadingWeights, NT_NodePLSDALoadingWeights)
VLT_LOADING_WINDOW(MdiOPLSLoadingWeights, NT_NodeOPLSLoadingWeights)
VLT_LOADING_WINDOW(MdiOPLSDALoadingWeights, NT_NodeOPLSDALoadingWeights)
VLT_LOADING_WINDOW(MdiPCRXYLoadings, NT_NodePCRXYLoadings)
VLT_LOADING_WINDOW(MdiPLSXYLoadings, NT_NodePLSXYLoadings)
VLT_LOADING_WINDOW(MdiPLSDAXYLoadings, NT_NodePLSDAXYLoadings)
VLT_LOADING_WINDOW(MdiOPLSXYLoadings, NT_NodeOPLSXYLoadings)
VLT_LOADING_WINDOW(MdiOPLSDAXYLoadings, NT_NodeOPLSDAXYLoadings)
VLT_LOADING_WINDOW(MdiPCRExteriorXYLoadings, NT_NodePCRExteriorXYLoadings)
VLT_LOADING_WINDOW(MdiPLSExteriorXYLoadings, NT_NodePLSExteriorXYLoadings)
VLT_LOADING_WINDOW(MdiPLSDAExteriorXYLoadings, NT_NodePLSDAExteriorXYLoadings)
VLT_LOADING_WINDOW(MdiOPLSExteriorXYLoadings, NT_NodeOPLSExteriorXYLoadings)
VLT_LOADING_WINDOW(MdiOPLSDAExteriorXYLoadings, NT_NodeOPLSDAExteriorXYLoadings)

#undef VLT_LOADING_WINDOW

// Biplots have no window of their own kind.
const NodeWindowRegistrar registerBiPlots({NodeBase::NT_NodePCABiPlot, NodeBase::NT_NodePCRBiPlot,
                                          NodeBase::NT_NodePLSBiPlot, NodeBase::NT_NodePLSDABiPlot},
                                         makeNodeWindow<MdiModelBiPlotBase>);
// Both node types open the same class, so the node handed to the window is what tells them apart.
const NodeWindowRegistrar registerOrthBiPlots({NodeBase::NT_NodeOPLSBiPlot, NodeBase::NT_NodeOPLSDABiPlot},
                                             makeNodeWindow<MdiModelOrthBiPlotBase>);

} // namespace
