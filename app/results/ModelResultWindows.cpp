#include "ModelResultWindows.h"

#include "windows/NodeWindows.h"

#include "core/NodeBase.h"

#include <QAction>

using VLT::Interfaces::NodeBase;

namespace {

template <typename Window>
MdiChild* make(NodeBase* node, Qtitan::RibbonPage* page)
{
    return new Window(page, node);
}

const NodeWindowRegistrar registerPCAScores({NodeBase::NT_NodePCAScores}, make<MdiPCAScores>);
const NodeWindowRegistrar registerPCRScores({NodeBase::NT_NodePCRScores}, make<MdiPCRScores>);
const NodeWindowRegistrar registerPLSScores({NodeBase::NT_NodePLSScores}, make<MdiPLSScores>);
const NodeWindowRegistrar registerPLSDAScores({NodeBase::NT_NodePLSDAScores}, make<MdiPLSDAScores>);
const NodeWindowRegistrar registerOPLSScores({NodeBase::NT_NodeOPLSScores}, make<MdiOPLSScores>);
const NodeWindowRegistrar registerOPLSDAScores({NodeBase::NT_NodeOPLSDAScores}, make<MdiOPLSDAScores>);
const NodeWindowRegistrar registerOPLSOScore({NodeBase::NT_NodeOPLSOScore}, make<MdiOPLSOScore>);
const NodeWindowRegistrar registerOPLSDAOScore({NodeBase::NT_NodeOPLSDAOScore}, make<MdiOPLSDAOScore>);
const NodeWindowRegistrar registerPCAInfluence2({NodeBase::NT_NodePCAInfluence2}, make<MdiPCAInfluence2>);
const NodeWindowRegistrar registerPCRInfluence2({NodeBase::NT_NodePCRInfluence2}, make<MdiPCRInfluence2>);
const NodeWindowRegistrar registerPLSInfluence2({NodeBase::NT_NodePLSInfluence2}, make<MdiPLSInfluence2>);
const NodeWindowRegistrar registerPLSDAInfluence2({NodeBase::NT_NodePLSDAInfluence2}, make<MdiPLSDAInfluence2>);
const NodeWindowRegistrar registerOPLSInfluence2({NodeBase::NT_NodeOPLSInfluence2}, make<MdiOPLSInfluence2>);
const NodeWindowRegistrar registerOPLSDAInfluence2({NodeBase::NT_NodeOPLSDAInfluence2}, make<MdiOPLSDAInfluence2>);
const NodeWindowRegistrar registerPCALeverageHotellingT2({NodeBase::NT_NodePCALeverageHotellingT2}, make<MdiPCALeverageHotellingT2>);
const NodeWindowRegistrar registerPCRLeverageHotellingT2({NodeBase::NT_NodePCRLeverageHotellingT2}, make<MdiPCRLeverageHotellingT2>);
const NodeWindowRegistrar registerPLSLeverageHotellingT2({NodeBase::NT_NodePLSLeverageHotellingT2}, make<MdiPLSLeverageHotellingT2>);
const NodeWindowRegistrar registerPLSDALeverageHotellingT2({NodeBase::NT_NodePLSDALeverageHotellingT2}, make<MdiPLSDALeverageHotellingT2>);
const NodeWindowRegistrar registerOPLSLeverageHotellingT2({NodeBase::NT_NodeOPLSLeverageHotellingT2}, make<MdiOPLSLeverageHotellingT2>);
const NodeWindowRegistrar registerOPLSDALeverageHotellingT2({NodeBase::NT_NodeOPLSDALeverageHotellingT2}, make<MdiOPLSDALeverageHotellingT2>);
const NodeWindowRegistrar registerPCRBetaCoefficients({NodeBase::NT_NodePCRBetaCoefficients}, make<MdiPCRBetaCoefficients>);
const NodeWindowRegistrar registerMLRBetaCoefficients({NodeBase::NT_NodeMLRBetaCoefficients}, make<MdiMLRBetaCoefficients>);
const NodeWindowRegistrar registerPLSBetaCoefficients({NodeBase::NT_NodePLSBetaCoefficients}, make<MdiPLSBetaCoefficients>);
const NodeWindowRegistrar registerPLSDABetaCoefficients({NodeBase::NT_NodePLSDABetaCoefficients}, make<MdiPLSDABetaCoefficients>);
const NodeWindowRegistrar registerOPLSBetaCoefficients({NodeBase::NT_NodeOPLSBetaCoefficients}, make<MdiOPLSBetaCoefficients>);
const NodeWindowRegistrar registerOPLSDABetaCoefficients({NodeBase::NT_NodeOPLSDABetaCoefficients}, make<MdiOPLSDABetaCoefficients>);
const NodeWindowRegistrar registerPCRPredictedReference({NodeBase::NT_NodePCRPredictedReference}, make<MdiPCRPredictedReference>);
const NodeWindowRegistrar registerMLRPredictedReference({NodeBase::NT_NodeMLRPredictedReference}, make<MdiMLRPredictedReference>);
const NodeWindowRegistrar registerPLSPredictedReference({NodeBase::NT_NodePLSPredictedReference}, make<MdiPLSPredictedReference>);
const NodeWindowRegistrar registerPLSDAPredictedReference({NodeBase::NT_NodePLSDAPredictedReference}, make<MdiPLSDAPredictedReference>);
const NodeWindowRegistrar registerOPLSPredictedReference({NodeBase::NT_NodeOPLSPredictedReference}, make<MdiOPLSPredictedReference>);
const NodeWindowRegistrar registerOPLSDAPredictedReference({NodeBase::NT_NodeOPLSDAPredictedReference}, make<MdiOPLSDAPredictedReference>);
const NodeWindowRegistrar registerSVCPredictedReference({NodeBase::NT_NodeSVCPredictedReference}, make<MdiSVCPredictedReference>);
const NodeWindowRegistrar registerSVRPredictedReference({NodeBase::NT_NodeSVRPredictedReference}, make<MdiSVRPredictedReference>);
const NodeWindowRegistrar registerPCAResiduals({NodeBase::NT_NodePCAResiduals}, make<MdiPCAResiduals>);
const NodeWindowRegistrar registerPCRResiduals({NodeBase::NT_NodePCRResiduals}, make<MdiPCRResiduals>);
const NodeWindowRegistrar registerPLSResiduals({NodeBase::NT_NodePLSResiduals}, make<MdiPLSResiduals>);
const NodeWindowRegistrar registerPLSDAResiduals({NodeBase::NT_NodePLSDAResiduals}, make<MdiPLSDAResiduals>);
const NodeWindowRegistrar registerOPLSResiduals({NodeBase::NT_NodeOPLSResiduals}, make<MdiOPLSResiduals>);
const NodeWindowRegistrar registerOPLSDAResiduals({NodeBase::NT_NodeOPLSDAResiduals}, make<MdiOPLSDAResiduals>);
const NodeWindowRegistrar registerPCACalValERSamples({NodeBase::NT_NodePCACalValERSamples}, make<MdiPCACalValERSamples>);
const NodeWindowRegistrar registerPCRXOrY_ERCalVal({NodeBase::NT_NodePCRXOrY_ERCalVal}, make<MdiPCRXOrY_ERCalVal>);
const NodeWindowRegistrar registerPLSXOrY_ERCalVal({NodeBase::NT_NodePLSXOrY_ERCalVal}, make<MdiPLSXOrY_ERCalVal>);
const NodeWindowRegistrar registerPLSDAXOrY_ERCalVal({NodeBase::NT_NodePLSDAXOrY_ERCalVal}, make<MdiPLSDAXOrY_ERCalVal>);
const NodeWindowRegistrar registerOPLSXOrY_ERCalVal({NodeBase::NT_NodeOPLSXOrY_ERCalVal}, make<MdiOPLSXOrY_ERCalVal>);
const NodeWindowRegistrar registerOPLSDAXOrY_ERCalVal({NodeBase::NT_NodeOPLSDAXOrY_ERCalVal}, make<MdiOPLSDAXOrY_ERCalVal>);
const NodeWindowRegistrar registerPCAExplained({NodeBase::NT_NodePCAExplained}, make<MdiPCAExplained>);
const NodeWindowRegistrar registerPCRXYERCalVal({NodeBase::NT_NodePCRXYERCalVal}, make<MdiPCRXYERCalVal>);
const NodeWindowRegistrar registerPLSXYERCalVal({NodeBase::NT_NodePLSXYERCalVal}, make<MdiPLSXYERCalVal>);
const NodeWindowRegistrar registerPLSDAXYERCalVal({NodeBase::NT_NodePLSDAXYERCalVal}, make<MdiPLSDAXYERCalVal>);
const NodeWindowRegistrar registerOPLSXYERCalVal({NodeBase::NT_NodeOPLSXYERCalVal}, make<MdiOPLSXYERCalVal>);
const NodeWindowRegistrar registerOPLSDAXYERCalVal({NodeBase::NT_NodeOPLSDAXYERCalVal}, make<MdiOPLSDAXYERCalVal>);
const NodeWindowRegistrar registerPCAInfluence({NodeBase::NT_NodePCAInfluence}, make<MdiPCAInfluence>);

} // namespace

MdiPCAExplained::MdiPCAExplained(Qtitan::RibbonPage* page, QObject* node) : MdiModelXYERCalValBase(page, node)
{
    if (yAction())
        yAction()->setEnabled(false);
}

void MdiPCAResiduals::closeEvent(QCloseEvent* event)
{
    MdiModelResidualsBase::closeEvent(event);
}
