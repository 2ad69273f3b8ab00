/*
 * Chooses the panel that edits a command and hands it out in a move-only handle that deletes it.
 * createParameterPanel binds the panel to the node, while createDefaultParameterPanel uses the
 * method only to pick a class and binds to no node; saveDefaultParameterPanel stores a panel of
 * that second kind. Both builders try a chain of casts first and the list filled by registerMaker
 * last, so a maker is not reached for a class that a cast already matches. A maker counts only for
 * lookups made after it was registered.
 */
#include "panels/ParameterPanelFactory.h"

#include "panels/ModelClusterPropertyDlgs.h"
#include "panels/ModelPCAPropertyDlgs.h"
#include "panels/ModelPLSBasicPropertyDlg.h"
#include "panels/ModelSvmPropertyDlgs.h"
#include "panels/PretreatPropertyDlgs.h"
#include "panels/SmoothingDerivativePropertyDlgs.h"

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
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"

#include <QRadioButton>
#include <QSpinBox>

#include <utility>
#include <vector>

using namespace VLT::Interfaces;

// Takes over panel, which must come from new because reset deletes it. The view is only watched
// and may be the same object as the panel.
ParameterPanel::ParameterPanel(QObject* panel, QWidget* view) : m_panel(panel), m_view(view) {}

ParameterPanel::~ParameterPanel()
{
    reset();
}

ParameterPanel::ParameterPanel(ParameterPanel&& other) noexcept
    : m_panel(std::move(other.m_panel)), m_view(std::move(other.m_view))
{
    // Emptying the source leaves a single handle that deletes the panel; otherwise the first
    // destructor to run would take it away from the other handle.
    other.m_panel.clear();
    other.m_view.clear();
}

ParameterPanel& ParameterPanel::operator=(ParameterPanel&& other) noexcept
{
    // Without this test a self-move would delete the very panel it should keep.
    if (this != &other) {
        reset();
        m_panel = std::move(other.m_panel);
        m_view = std::move(other.m_view);
        other.m_panel.clear();
        other.m_view.clear();
    }
    return *this;
}

// If something else has already deleted the panel, the pointer is null and the delete does
// nothing. The view is not deleted here: with itself() it is the panel, and with withGroupBox() it
// is a box left to its panel or its host.
void ParameterPanel::reset()
{
    delete m_panel.data();
    m_panel.clear();
    m_view.clear();
}

namespace {

// For panels whose inputs sit in a separate group box. The host shows the box while the panel
// object stays behind it with the node binding, so the handle has to live as long as the box is in
// use: deleting the panel cuts the connections from the inputs to the node.
template<typename Panel>
ParameterPanel withGroupBox(Panel* panel)
{
    return ParameterPanel(panel, panel->m_paraGroupBox);
}

// Panel and view are one object here, so deleting the handle also removes the widget from the
// host's layout.
template<typename Panel>
ParameterPanel itself(Panel* panel)
{
    return ParameterPanel(panel, panel);
}

// Hosts that edit one peak-normalisation step show the peak index alone.
ParameterPanel peakIndexOnly(preNormalizePropertyDlg* panel)
{
    for (QRadioButton* button : {panel->m_areaBtn, panel->m_unitVectorBtn, panel->m_meanBtn, panel->m_maxBtn,
                                 panel->m_rangeBtn, panel->m_peakBtn})
        button->hide();
    // The index box is enabled by toggling m_peakBtn. With that button hidden and unchecked the
    // box would stay disabled, so it is enabled by hand.
    panel->m_peakIndex->setEnabled(true);
    return withGroupBox(panel);
}

// Matches Node and also its subclasses. In the chains below the first match wins, so a subclass
// with a panel of its own must be tested before its base class.
template<typename Node>
bool is(NodeBase* node)
{
    return qobject_cast<Node*>(node) != nullptr;
}

// The list is created on the first call, so makers can be registered from static initialisers of
// other source files whatever order those run in.
std::vector<PanelRegistry::Maker>& makers()
{
    static std::vector<PanelRegistry::Maker> registered;
    return registered;
}

// The registered panel of method's exact class, built on node.
ParameterPanel registeredPanel(NodeBase* method, QObject* node)
{
    // Comparing meta objects finds the exact class and, unlike is(), no subclasses. Command
    // classes need their own Q_OBJECT for this, since without it they report the meta object of
    // their base.
    for (const PanelRegistry::Maker& maker : makers())
        if (method->metaObject() == maker.command)
            return maker.make(node);
    return {};
}

} // namespace

ParameterPanel createParameterPanel(NodeBase* node, bool sync)
{
    if (!node)
        return {};
    // Model commands.
    if (is<NodeCommandModelPLS>(node))
        return withGroupBox(new ModelPLSPropertyDlg(node));
    if (is<NodeCommandModelPLSDA>(node))
        return withGroupBox(new ModelPLSDAPropertyDlg(node));
    if (is<NodeCommandModelPLS2>(node))
        return withGroupBox(new ModelPLS2PropertyDlg(node));
    if (is<NodeCommandModelPLS2DA>(node))
        return withGroupBox(new ModelPLS2DAPropertyDlg(node));
    if (is<NodeCommandModelOPLS>(node))
        return withGroupBox(new ModelOPLSPropertyDlg(node));
    if (is<NodeCommandModelOPLSDA>(node))
        return withGroupBox(new ModelOPLSDAPropertyDlg(node));
    if (is<NodeCommandModelPCA>(node))
        return withGroupBox(new ModelPCAPropertyDlg(node));
    if (is<NodeCommandModelPCAMD>(node))
        return withGroupBox(new ModelPCA_MDPropertyDlg(node));
    if (is<NodeCommandModelPCR>(node))
        return withGroupBox(new ModelPCRPropertyDlg(node));
    // From here down to the SVR command the panel widget is its own view.
    if (is<NodeCommandModelHCA>(node))
        return itself(new ModelHCAPropertyDlg(node));
    if (is<NodeCommandModelKMeans>(node))
        return itself(new ModelKMeansPropertyDlg(node));
    if (is<NodeCommandModelKNN>(node))
        return itself(new ModelKNNPropertyDlg(node));
    if (is<NodeCommandModelMLR>(node))
        return itself(new ModelMLRPropertyDlg(node));
    if (is<NodeCommandModelSVC>(node))
        return itself(new ModelSVCPropertyDlg(node));
    if (is<NodeCommandModelSVR>(node))
        return itself(new ModelSVRPropertyDlg(node));
    // Pretreatment commands.
    if (is<NodeCommandPretreatNormalizePeakNorm>(node))
        return peakIndexOnly(new preNormalizePropertyDlg(node));
    if (is<NodeCommandPretreatCenterScale>(node))
        return withGroupBox(new pretreatCenterScalePropertyDlg(node));
    if (is<NodeCommandPretreatMSC>(node))
        return withGroupBox(new pretreatMSCPropertyDlg(node));
    if (is<NodeCommandPretreatOSC>(node))
        return withGroupBox(new pretreatOSCPropertyDlg(node));
    if (is<NodeCommandPretreatQuantileNorm>(node))
        return withGroupBox(new pretreatQuantileNormPropertyDlg(node));
    if (is<NodeCommandPretreatReduceAverage>(node))
        return withGroupBox(new pretreatReduceAveragePropertyDlg(node));
    if (is<NodeCommandPretreatNoise>(node))
        return withGroupBox(new pretreatNoisePropertyDlg(node));
    if (is<NodeCommandPretreatInterpolate>(node))
        return withGroupBox(new pretreatInterpolatePropertyDlg(node));
    if (is<NodeCommandPretreatDeTrending>(node))
        return withGroupBox(new pretreatDeTrendingPropertyDlg(node));
    if (is<NodeCommandPretreatBaseLineRemoveAirPLS>(node))
        return withGroupBox(new pretreatBaseLineRemoveAirPLSPropertyDlg(node));
    if (is<NodeCommandPretreatAlimentCOW>(node))
        return withGroupBox(new pretreatAlimentCOWPropertyDlg(node));
    // This panel and the next four are the ones that receive sync. The nullptr fills the parent
    // argument in front of it.
    if (is<NodeCommandPretreatDerivativeSG>(node))
        return withGroupBox(new pretreatDerivativeSGPropertyDlg(node, nullptr, sync));
    if (is<NodeCommandPretreatSmoothingSG>(node))
        return withGroupBox(new PreSmoothingSGPropertyDlg(node, nullptr, sync));
    if (is<NodeCommandPretreatSmoothingGaussiaFilter>(node))
        return withGroupBox(new PreSmoothingGaussiaFilterPropertyDlg(node, nullptr, sync));
    if (is<NodeCommandPretreatSmoothingMoveAverage>(node))
        return withGroupBox(new PreSmoothingMoveAveragePropertyDlg(node, nullptr, sync));
    if (is<NodeCommandPretreatSmoothingMedianFilter>(node))
        return withGroupBox(new preSmoothingMedianFilterPropertyDlg(node, nullptr, sync));
    if (is<NodeCommandPretreatSmoothingPLS>(node))
        return withGroupBox(new preSmoothingPLSPropertyDlg(node));
    if (is<NodeCommandPretreatDerivativeGapSeg>(node))
        return withGroupBox(new PreDerivativeGapSegPropertyDlg(node));
    if (is<NodeCommandPretreatDerivativeGap>(node))
        return withGroupBox(new preDerivativeGapPropertyDlg(node));
    if (is<NodeCommandPretreatDerivativeDiff>(node))
        return withGroupBox(new preDerivativeDiffPropertyDlg(node));
    // The node both selects the maker and is the object the new panel edits.
    return registeredPanel(node, node);
}

// The null passed to each panel marks it as bound to the default record, and
// saveDefaultParameterPanel tests for that null. Classes absent from this chain, such as HCA, KNN
// or the pretreatment commands, give an empty handle unless a maker is registered for them.
ParameterPanel createDefaultParameterPanel(NodeBase* method)
{
    if (!method)
        return {};
    if (is<NodeCommandModelPLS>(method))
        return withGroupBox(new ModelPLSPropertyDlg(nullptr));
    if (is<NodeCommandModelPLSDA>(method))
        return withGroupBox(new ModelPLSDAPropertyDlg(nullptr));
    if (is<NodeCommandModelPLS2>(method))
        return withGroupBox(new ModelPLS2PropertyDlg(nullptr));
    if (is<NodeCommandModelPLS2DA>(method))
        return withGroupBox(new ModelPLS2DAPropertyDlg(nullptr));
    if (is<NodeCommandModelOPLS>(method))
        return withGroupBox(new ModelOPLSPropertyDlg(nullptr));
    if (is<NodeCommandModelOPLSDA>(method))
        return withGroupBox(new ModelOPLSDAPropertyDlg(nullptr));
    if (is<NodeCommandModelPCA>(method))
        return withGroupBox(new ModelPCAPropertyDlg(nullptr));
    if (is<NodeCommandModelPCAMD>(method))
        return withGroupBox(new ModelPCA_MDPropertyDlg(nullptr));
    if (is<NodeCommandModelPCR>(method))
        return withGroupBox(new ModelPCRPropertyDlg(nullptr));
    return registeredPanel(method, nullptr);
}

// Appends without checking for duplicates; with two makers for one class, registeredPanel uses the
// one registered first. The constant result lets a call initialise a static variable and so run at
// program start.
bool PanelRegistry::registerMaker(const Maker& maker)
{
    makers().push_back(maker);
    return true;
}

bool saveDefaultParameterPanel(const ParameterPanel& panel)
{
    // One cast serves each panel class derived from ModelPLSBasicPropertyDlg. A panel bound to a
    // node ends here with false, because the && skips saveDefaultValues.
    if (auto* latent = panel.as<ModelPLSBasicPropertyDlg>())
        return !latent->m_node && latent->saveDefaultValues();
    if (auto* pca = panel.as<ModelPCAPropertyDlg>())
        return !pca->m_node && pca->saveDefaultValues();
    if (auto* pcaMD = panel.as<ModelPCA_MDPropertyDlg>())
        return !pcaMD->m_node && pcaMD->saveDefaultValues();
    if (auto* pcr = panel.as<ModelPCRPropertyDlg>())
        return !pcr->m_node && pcr->saveDefaultValues();
    // Makers are asked in turn until one reports that it stored the panel. Each is handed panels
    // that may not be its own, and null for an empty handle, so saveDefaults has to cope with both
    // and return false.
    for (const PanelRegistry::Maker& maker : makers())
        if (maker.saveDefaults(panel.panel()))
            return true;
    return false;
}
