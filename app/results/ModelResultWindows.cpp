/*
 * Registers the window class for each model result node type and holds the two window members that
 * are not written inline in the header. A registrar constant pairs one node type code with the
 * factory for one class, and being a namespace-scope object it does so during static
 * initialisation, before any window is asked for by type. Nothing refers to the constants by name
 * afterwards. A new plot needs both a class in the header and a line here; a class without its
 * line compiles but is not tied to a node type by this file.
 */
#include "ModelResultWindows.h"

#include "windows/NodeWindows.h"

#include "core/NodeBase.h"

#include <QAction>

using VLT::Interfaces::NodeBase;

namespace {

// The braces make a list of type codes, so one registrar can serve several types; here each list
// holds a single code because each model kind has its own class. The constant is named after the
// node type without its NT_Node prefix, which keeps the names unique in this namespace.
const NodeWindowRegistrar registerPCAScores({NodeBase::NT_NodePCAScores}, makeNodeWindow<MdiPCAScores>);
const NodeWindowRegistrar registerPCRScores({NodeBase::NT_NodePCRScores}, makeNodeWindow<MdiPCRScores>);
const NodeWindowRegistrar registerPLSScores({NodeBase::NT_NodePLSScores}, makeNodeWindow<MdiPLSScores>);
const NodeWindowRegistrar registerPLSDAScores({NodeBase::NT_NodePLSDAScores}, makeNodeWindow<MdiPLSDAScores>);
const NodeWindowRegistrar registerOPLSScores({NodeBase::NT_NodeOPLSScores}, makeNodeWindow<MdiOPLSScores>);
const NodeWindowRegistrar registerOPLSDAScores({NodeBase::NT_NodeOPLSDAScores}, makeNodeWindow<MdiOPLSDAScores>);
// The O scores are registered for OPLS and OPLSDA only, next to their ordinary scores and under
// separate type codes.
const NodeWindowRegistrar registerOPLSOScore({NodeBase::NT_NodeOPLSOScore}, makeNodeWindow<MdiOPLSOScore>);
const NodeWindowRegistrar registerOPLSDAOScore({NodeBase::NT_NodeOPLSDAOScore}, makeNodeWindow<MdiOPLSDAOScore>);
// Influence2 is a node type of its own, distinct from NT_NodePCAInfluence at the end of the list.
// Mixing up the two codes would still compile, since both are members of NodeBase.
const NodeWindowRegistrar registerPCAInfluence2({NodeBase::NT_NodePCAInfluence2}, makeNodeWindow<MdiPCAInfluence2>);
const NodeWindowRegistrar registerPCRInfluence2({NodeBase::NT_NodePCRInfluence2}, makeNodeWindow<MdiPCRInfluence2>);
const NodeWindowRegistrar registerPLSInfluence2({NodeBase::NT_NodePLSInfluence2}, makeNodeWindow<MdiPLSInfluence2>);
const NodeWindowRegistrar registerPLSDAInfluence2({NodeBase::NT_NodePLSDAInfluence2}, makeNodeWindow<MdiPLSDAInfluence2>);
const NodeWindowRegistrar registerOPLSInfluence2({NodeBase::NT_NodeOPLSInfluence2}, makeNodeWindow<MdiOPLSInfluence2>);
const NodeWindowRegistrar registerOPLSDAInfluence2({NodeBase::NT_NodeOPLSDAInfluence2}, makeNodeWindow<MdiOPLSDAInfluence2>);
const NodeWindowRegistrar registerPCALeverageHotellingT2({NodeBase::NT_NodePCALeverageHotellingT2}, makeNodeWindow<MdiPCALeverageHotellingT2>);
const NodeWindowRegistrar registerPCRLeverageHotellingT2({NodeBase::NT_NodePCRLeverageHotellingT2}, makeNodeWindow<MdiPCRLeverageHotellingT2>);
const NodeWindowRegistrar registerPLSLeverageHotellingT2({NodeBase::NT_NodePLSLeverageHotellingT2}, makeNodeWindow<MdiPLSLeverageHotellingT2>);
const NodeWindowRegistrar registerPLSDALeverageHotellingT2({NodeBase::NT_NodePLSDALeverageHotellingT2}, makeNodeWindow<MdiPLSDALeverageHotellingT2>);
const NodeWindowRegistrar registerOPLSLeverageHotellingT2({NodeBase::NT_NodeOPLSLeverageHotellingT2}, makeNodeWindow<MdiOPLSLeverageHotellingT2>);
const NodeWindowRegistrar registerOPLSDALeverageHotellingT2({NodeBase::NT_NodeOPLSDALeverageHotellingT2}, makeNodeWindow<MdiOPLSDALeverageHotellingT2>);
const NodeWindowRegistrar registerPCRBetaCoefficients({NodeBase::NT_NodePCRBetaCoefficients}, makeNodeWindow<MdiPCRBetaCoefficients>);
// MLR takes part in two of the plot kinds here, the beta coefficients and the predicted against
// reference plot.
const NodeWindowRegistrar registerMLRBetaCoefficients({NodeBase::NT_NodeMLRBetaCoefficients}, makeNodeWindow<MdiMLRBetaCoefficients>);
const NodeWindowRegistrar registerPLSBetaCoefficients({NodeBase::NT_NodePLSBetaCoefficients}, makeNodeWindow<MdiPLSBetaCoefficients>);
const NodeWindowRegistrar registerPLSDABetaCoefficients({NodeBase::NT_NodePLSDABetaCoefficients}, makeNodeWindow<MdiPLSDABetaCoefficients>);
const NodeWindowRegistrar registerOPLSBetaCoefficients({NodeBase::NT_NodeOPLSBetaCoefficients}, makeNodeWindow<MdiOPLSBetaCoefficients>);
const NodeWindowRegistrar registerOPLSDABetaCoefficients({NodeBase::NT_NodeOPLSDABetaCoefficients}, makeNodeWindow<MdiOPLSDABetaCoefficients>);
const NodeWindowRegistrar registerPCRPredictedReference({NodeBase::NT_NodePCRPredictedReference}, makeNodeWindow<MdiPCRPredictedReference>);
const NodeWindowRegistrar registerMLRPredictedReference({NodeBase::NT_NodeMLRPredictedReference}, makeNodeWindow<MdiMLRPredictedReference>);
const NodeWindowRegistrar registerPLSPredictedReference({NodeBase::NT_NodePLSPredictedReference}, makeNodeWindow<MdiPLSPredictedReference>);
const NodeWindowRegistrar registerPLSDAPredictedReference({NodeBase::NT_NodePLSDAPredictedReference}, makeNodeWindow<MdiPLSDAPredictedReference>);
const NodeWindowRegistrar registerOPLSPredictedReference({NodeBase::NT_NodeOPLSPredictedReference}, makeNodeWindow<MdiOPLSPredictedReference>);
const NodeWindowRegistrar registerOPLSDAPredictedReference({NodeBase::NT_NodeOPLSDAPredictedReference}, makeNodeWindow<MdiOPLSDAPredictedReference>);
// SVC and SVR are registered for the predicted against reference plot and for no other plot in
// this list.
const NodeWindowRegistrar registerSVCPredictedReference({NodeBase::NT_NodeSVCPredictedReference}, makeNodeWindow<MdiSVCPredictedReference>);
const NodeWindowRegistrar registerSVRPredictedReference({NodeBase::NT_NodeSVRPredictedReference}, makeNodeWindow<MdiSVRPredictedReference>);
const NodeWindowRegistrar registerPCAResiduals({NodeBase::NT_NodePCAResiduals}, makeNodeWindow<MdiPCAResiduals>);
const NodeWindowRegistrar registerPCRResiduals({NodeBase::NT_NodePCRResiduals}, makeNodeWindow<MdiPCRResiduals>);
const NodeWindowRegistrar registerPLSResiduals({NodeBase::NT_NodePLSResiduals}, makeNodeWindow<MdiPLSResiduals>);
const NodeWindowRegistrar registerPLSDAResiduals({NodeBase::NT_NodePLSDAResiduals}, makeNodeWindow<MdiPLSDAResiduals>);
const NodeWindowRegistrar registerOPLSResiduals({NodeBase::NT_NodeOPLSResiduals}, makeNodeWindow<MdiOPLSResiduals>);
const NodeWindowRegistrar registerOPLSDAResiduals({NodeBase::NT_NodeOPLSDAResiduals}, makeNodeWindow<MdiOPLSDAResiduals>);
// The PCA member of the XOrY_ERCalVal group under a different name: its class shares the base of
// the PCR, PLS and PLSDA windows that follow.
const NodeWindowRegistrar registerPCACalValERSamples({NodeBase::NT_NodePCACalValERSamples}, makeNodeWindow<MdiPCACalValERSamples>);
const NodeWindowRegistrar registerPCRXOrY_ERCalVal({NodeBase::NT_NodePCRXOrY_ERCalVal}, makeNodeWindow<MdiPCRXOrY_ERCalVal>);
const NodeWindowRegistrar registerPLSXOrY_ERCalVal({NodeBase::NT_NodePLSXOrY_ERCalVal}, makeNodeWindow<MdiPLSXOrY_ERCalVal>);
const NodeWindowRegistrar registerPLSDAXOrY_ERCalVal({NodeBase::NT_NodePLSDAXOrY_ERCalVal}, makeNodeWindow<MdiPLSDAXOrY_ERCalVal>);
const NodeWindowRegistrar registerOPLSXOrY_ERCalVal({NodeBase::NT_NodeOPLSXOrY_ERCalVal}, makeNodeWindow<MdiOPLSXOrY_ERCalVal>);
const NodeWindowRegistrar registerOPLSDAXOrY_ERCalVal({NodeBase::NT_NodeOPLSDAXOrY_ERCalVal}, makeNodeWindow<MdiOPLSDAXOrY_ERCalVal>);
// Likewise the PCA member of the XYERCalVal group. Its class is the one in that group with a
// constructor body of its own, defined below.
const NodeWindowRegistrar registerPCAExplained({NodeBase::NT_NodePCAExplained}, makeNodeWindow<MdiPCAExplained>);
const NodeWindowRegistrar registerPCRXYERCalVal({NodeBase::NT_NodePCRXYERCalVal}, makeNodeWindow<MdiPCRXYERCalVal>);
const NodeWindowRegistrar registerPLSXYERCalVal({NodeBase::NT_NodePLSXYERCalVal}, makeNodeWindow<MdiPLSXYERCalVal>);
const NodeWindowRegistrar registerPLSDAXYERCalVal({NodeBase::NT_NodePLSDAXYERCalVal}, makeNodeWindow<MdiPLSDAXYERCalVal>);
const NodeWindowRegistrar registerOPLSXYERCalVal({NodeBase::NT_NodeOPLSXYERCalVal}, makeNodeWindow<MdiOPLSXYERCalVal>);
const NodeWindowRegistrar registerOPLSDAXYERCalVal({NodeBase::NT_NodeOPLSDAXYERCalVal}, makeNodeWindow<MdiOPLSDAXYERCalVal>);
// Its class is not among those declared in ModelResultWindows.h but arrives through an include.
// PCA is the one model registered here for this node type.
const NodeWindowRegistrar registerPCAInfluence({NodeBase::NT_NodePCAInfluence}, makeNodeWindow<MdiPCAInfluence>);

} // namespace

// The base constructor has finished before this body runs, so an action it created can already be
// reached through yAction().
MdiPCAExplained::MdiPCAExplained(Qtitan::RibbonPage* page, QObject* node) : MdiModelXYERCalValBase(page, node)
{
    // The test covers a window that ends up without a y action. Disabling stops the user from
    // triggering the action but leaves its checked state as the base set it.
    if (yAction())
        yAction()->setEnabled(false);
}

// Adds nothing to the base handling, so closing this window behaves as it does for the other
// windows on MdiModelResidualsBase.
void MdiPCAResiduals::closeEvent(QCloseEvent* event)
{
    // The qualified name calls the base version directly; an unqualified call would come back to
    // this override and recurse without end. Anything added here must keep this call, or the
    // base's close handling is skipped for PCA alone.
    MdiModelResidualsBase::closeEvent(event);
}
