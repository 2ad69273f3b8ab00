#include "project/MethodsNodeProject.h"

#include "project/NodeProject.h"
#include "prefs/NodeDefultValue.h"

#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelPCR.h"
#include "commands/NodeCommandModelPLS.h"
#include "commands/NodeCommandModelPLS2.h"
#include "commands/NodeCommandModelPLSDA.h"
#include "commands/NodeCommandModelSVC.h"
#include "commands/NodeCommandModelSVR.h"
#include "pretreat/NodeCommandPretreat.h"
#include "pretreat/NodeCommandPretreatAliment.h"
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"
#include "pretreat/NodeCommandPretreatCenterScale.h"
#include "pretreat/NodeCommandPretreatDeTrending.h"
#include "pretreat/NodeCommandPretreatDerivativeMethods.h"
#include "pretreat/NodeCommandPretreatInterpolate.h"
#include "pretreat/NodeCommandPretreatMSC.h"
#include "pretreat/NodeCommandPretreatNoise.h"
#include "pretreat/NodeCommandPretreatNormalize.h"
#include "pretreat/NodeCommandPretreatOSC.h"
#include "pretreat/NodeCommandPretreatQuantileNorm.h"
#include "pretreat/NodeCommandPretreatReduceAverage.h"
#include "pretreat/NodeCommandPretreatSNV.h"
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"
#include "pretreat/NodeCommandPretreatTranspose.h"
#include "varsel/NodeCommandVarSel.h"
#include "varsel/NodeCommandVarSelCarsPLS.h"
#include "varsel/NodeCommandVarSelClassSeparation.h"
#include "varsel/NodeCommandVarSelMCUVE.h"
#include "varsel/NodeCommandVarSelMIA.h"
#include "varsel/NodeCommandVarSelMW.h"
#include "varsel/NodeCommandVarSelRandomfrog.h"
#include "varsel/NodeCommandVarSelSPlot.h"
#include "varsel/NodeCommandVarSelSR.h"
#include "varsel/NodeCommandVarSelStepMLR.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/NodeCommandVarSelVIP.h"

namespace VLT {
namespace Interfaces {

namespace {

// Appends node to parent and hands it back, so a group reads as one block.
template<typename Node>
Node* add(NodeBase* parent, Node* node)
{
    parent->PushBackChildNode(node);
    return node;
}

// The family bases keep their own short name whatever they are given.
template<typename Node>
Node* named(Node* node, const QString& name)
{
    node->SetName(name);
    return node;
}

template<typename... Nodes>
void addAll(NodeBase* parent)
{
    (parent->PushBackChildNode(new Nodes()), ...);
}

// A model whose defaults live as a whole node in the store: a copy of that
// node, or a new node filled from it.
template<typename Node>
Node* storedModel(bool fromDefaultValues, Node* (NodeDefultValue::*stored)())
{
    if (!fromDefaultValues)
        return Node::createDefaultNode(nullptr);
    Node* original = (NodeDefultValue::Instance()->*stored)();
    return original ? qobject_cast<Node*>(original->Clone()) : nullptr;
}

void addPretreatments(NodeBase* folder)
{
    addAll<NodeCommandPretreatReduceAverage, NodeCommandPretreatInterpolate, NodeCommandPretreatTranspose,
           NodeCommandPretreatNoise>(folder);
    addAll<NodeCommandPretreatNormalizeAreaNorm, NodeCommandPretreatNormalizeUnitVector,
           NodeCommandPretreatNormalizeMeanNorm, NodeCommandPretreatNormalizeMaxNorm,
           NodeCommandPretreatNormalizeRangeNorm, NodeCommandPretreatNormalizePeakNorm>(
        add(folder, new NodeCommandPretreatNormalize()));
    addAll<NodeCommandPretreatCenterScale, NodeCommandPretreatSNV, NodeCommandPretreatQuantileNorm>(folder);
    addAll<NodeCommandPretreatSmoothingMoveAverage, NodeCommandPretreatSmoothingGaussiaFilter,
           NodeCommandPretreatSmoothingMedianFilter, NodeCommandPretreatSmoothingSG,
           NodeCommandPretreatSmoothingPLS>(add(folder, new NodeCommandPretreatSmoothing()));
    addAll<NodeCommandPretreatDerivativeGap, NodeCommandPretreatDerivativeGapSeg, NodeCommandPretreatDerivativeSG,
           NodeCommandPretreatDerivativeDiff>(add(folder, new NodeCommandPretreatDerivative()));
    addAll<NodeCommandPretreatBaseLineRemoveAirPLS>(add(folder, new NodeCommandPretreatBaseLineRemove()));
    addAll<NodeCommandPretreatAlimentCOW>(add(folder, new NodeCommandPretreatAliment()));
    addAll<NodeCommandPretreatMSC, NodeCommandPretreatOSC, NodeCommandPretreatDeTrending>(folder);
}

void addVariableSelections(NodeBase* folder)
{
    addAll<NodeCommandVarSelUnweightedW, NodeCommandVarSelWeightedW, NodeCommandVarSelFisherCoeff,
           NodeCommandVarSelStepMLR>(folder);
    addAll<NodeCommandVarSelVIPPLS, NodeCommandVarSelVIPPLSDA, NodeCommandVarSelVIPOPLS,
           NodeCommandVarSelVIPOPLSDA, NodeCommandVarSelVIPPCR>(add(folder, new NodeCommandVarSelVIP()));
    addAll<NodeCommandVarSelSRPLS, NodeCommandVarSelSRPLSDA, NodeCommandVarSelSROPLS, NodeCommandVarSelSROPLSDA,
           NodeCommandVarSelSRPCR>(add(folder, new NodeCommandVarSelSR()));
    addAll<NodeCommandVarSelPLSUVE, NodeCommandVarSelPLSDAUVE, NodeCommandVarSelOPLSUVE,
           NodeCommandVarSelOPLSDAUVE, NodeCommandVarSelPCRUVE>(
        add(folder, named(new NodeCommandVarSelUVE(QString(), nullptr), MethodsNodeProject::tr("UVE Methods"))));
    addAll<NodeCommandVarSelPLSMCUVE, NodeCommandVarSelPLSDAMCUVE, NodeCommandVarSelOPLSMCUVE,
           NodeCommandVarSelOPLSDAMCUVE, NodeCommandVarSelPCRMCUVE>(
        add(folder, named(new NodeCommandVarSelMCUVE(QString(), nullptr), MethodsNodeProject::tr("MC-UVE Methods"))));
    addAll<NodeCommandVarSelMWPLS, NodeCommandVarSelOplsSPlot, NodeCommandVarSelOplsDASPlot,
           NodeCommandVarSelCarsPLS, NodeCommandVarSelRandomfrogPLS, NodeCommandVarSelRandomfrogPLSDA,
           NodeCommandVarSelMIA4SVC, NodeCommandVarSelMIA4SVR>(folder);
}

void addModels(NodeBase* folder, bool fromDefaults)
{
    using Store = NodeDefultValue;
    addAll<NodeCommandModelPCA>(folder);
    folder->PushBackChildNode(storedModel<NodeCommandModelHCA>(fromDefaults, &Store::getModelHCA));
    folder->PushBackChildNode(storedModel<NodeCommandModelKMeans>(fromDefaults, &Store::getModelKMeans));
    folder->PushBackChildNode(storedModel<NodeCommandModelKNN>(fromDefaults, &Store::getModelKNN));
    addAll<NodeCommandModelPCAMD, NodeCommandModelPLSDA, NodeCommandModelPLS2DA, NodeCommandModelOPLSDA>(folder);
    folder->PushBackChildNode(storedModel<NodeCommandModelSVC>(fromDefaults, &Store::getModelSVC));
    addAll<NodeCommandModelPCR>(folder);
    folder->PushBackChildNode(storedModel<NodeCommandModelMLR>(fromDefaults, &Store::getModelMLR));
    addAll<NodeCommandModelPLS, NodeCommandModelPLS2, NodeCommandModelOPLS>(folder);
    folder->PushBackChildNode(storedModel<NodeCommandModelSVR>(fromDefaults, &Store::getModelSVR));
}

} // namespace

MethodsNodeProject::MethodsNodeProject(bool fromDefaultValues, QObject* parent) : QObject(parent)
{
    m_project = new NodeProject(tr("Methods Selection"));
    addPretreatments(add(m_project, new NodeCommandPretreat(tr("Methods Selection for Data Pre-processing."), nullptr)));
    addVariableSelections(add(m_project, new NodeCommandVarSel(tr("Variable Selection"), nullptr)));
    addModels(add(m_project, new NodeCommandModel()), fromDefaultValues);
}

MethodsNodeProject::~MethodsNodeProject() = default;

void MethodsNodeProject::setProjectName(const QString& name)
{
    if (m_project)
        m_project->SetName(name);
}

} // namespace Interfaces
} // namespace VLT
