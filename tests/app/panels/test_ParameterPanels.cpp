// Every panel, built through the factory on a node with non-default values:
// opening leaves the node as it was, the inputs show its values in display
// units, and one edit writes every value (the edited one new, the others as
// the node held them, those the panel cannot show included).
#include "PanelTestSupport.h"

#include "panels/ModelClusterPropertyDlgs.h"
#include "panels/ModelPCAPropertyDlgs.h"
#include "panels/ModelPLSBasicPropertyDlg.h"
#include "panels/ModelSvmPropertyDlgs.h"
#include "panels/ParameterPanelFactory.h"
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
#include "varsel/NodeCommandVarSelCarsPLS.h"
#include "varsel/NodeCommandVarSelClassSeparation.h"
#include "varsel/NodeCommandVarSelMCUVE.h"
#include "varsel/NodeCommandVarSelMIA.h"
#include "varsel/NodeCommandVarSelMW.h"
#include "varsel/NodeCommandVarSelPlsFit.h"
#include "varsel/NodeCommandVarSelRandomfrog.h"
#include "varsel/NodeCommandVarSelSPlot.h"
#include "varsel/NodeCommandVarSelSR.h"
#include "varsel/NodeCommandVarSelStepMLR.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/NodeCommandVarSelVIP.h"
#include "varsel/pages/VarSelMIAPages.h"
#include "varsel/pages/VarSelMWPLSPage.h"
#include "varsel/pages/VarSelParameterPages.h"
#include "varsel/pages/VarSelSamplingPages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

using namespace VLT::Interfaces;
using paneltest::sameParameters;
using VLT::CV_Type;
using VLT::CV_Y_Order;
using C = VLT::CDataPretreat::CenterMethod;
using S = VLT::CDataPretreat::ScaleMethod;

namespace {

struct PanelCase
{
    const char* name;
    std::function<NodeBase*()> make;                      // a node with non-default values
    std::function<void(const ParameterPanel&)> shows;     // what the inputs show
    std::function<void(const ParameterPanel&)> edit;      // one change of one input
    std::function<void(NodeBase*)> expected;              // the same change made on the node by hand
    bool pretreatment;                                    // tells its host through paraChanged
};

template<typename T>
T* as(NodeBase* node)
{
    return qobject_cast<T*>(node);
}

int data(const QComboBox* list)
{
    return list->currentData().toInt();
}

const arma::Col<unsigned int> kSegments{2, 0, 1, 1};
const arma::Row<double> kXWeights{0.5, 2.0, 1.5};
const arma::Row<double> kYWeights{3.0};

// ------------------------------------------------------------- PLS family

template<typename Node, typename Algorithm>
std::function<NodeBase*()> latentNode(int alg, int cv, int order, int folds, int pcs, int start, int centre,
                                      int scale)
{
    return [=]() -> NodeBase* {
        auto* node = new Node;
        if constexpr (std::is_same_v<Node, NodeCommandModelPLS> || std::is_same_v<Node, NodeCommandModelOPLS>
                      || std::is_same_v<Node, NodeCommandModelPLS2> || std::is_same_v<Node, NodeCommandModelPCR>)
            node->setParm(Algorithm(alg), CV_Type(cv), CV_Y_Order(order), folds, pcs, start, kSegments, kXWeights,
                          kYWeights, C(centre), S(scale));
        else
            node->setParm(Algorithm(alg), CV_Type(cv), CV_Y_Order(order), folds, pcs, start, kSegments, kXWeights,
                          C(centre), S(scale));
        return node;
    };
}

const LatentEditors& latent(const ParameterPanel& p)
{
    if (auto* pls = p.as<ModelPLSBasicPropertyDlg>())
        return pls->m_editors;
    if (auto* pcr = p.as<ModelPCRPropertyDlg>())
        return pcr->m_editors;
    if (auto* md = p.as<ModelPCA_MDPropertyDlg>())
        return md->m_editors;
    return p.as<ModelPCAPropertyDlg>()->m_editors;
}

// Shown: folds, components, start, scheme, centring, scaling; hidden: algorithm, y order.
std::function<void(const ParameterPanel&)> latentShows(int alg, int cv, int order, int folds, int pcs, int start,
                                                       int centre, int scale)
{
    return [=](const ParameterPanel& p) {
        const LatentEditors& e = latent(p);
        EXPECT_EQ(e.folds->value(), folds);
        EXPECT_EQ(e.maxPC->value(), pcs);
        EXPECT_EQ(e.start->value(), start);
        EXPECT_EQ(data(e.algorithm), alg);
        EXPECT_EQ(data(e.cvMethod), cv);
        if (e.yOrder) {
            EXPECT_EQ(data(e.yOrder), order);
        }
        EXPECT_EQ(data(e.centring), centre);
        EXPECT_EQ(data(e.scaling), scale);
        EXPECT_FALSE(e.algorithm->isVisibleTo(p.view()));
    };
}

std::vector<PanelCase> modelCases()
{
    std::vector<PanelCase> cases;
    // Range scaling (3) has no entry: shown as "None", written back as 3.
    cases.push_back({"PLS_scaling3_kept_after_folds",
                     latentNode<NodeCommandModelPLS, VLT::PLS1::PLS_Algorithm>(0, 1, 11, 5, 9, 2, 1, 3),
                     latentShows(0, 1, 11, 5, 9, 2, 1, -1),
                     [](const ParameterPanel& p) { latent(p).folds->setValue(6); },
                     [](NodeBase* n) {
                         as<NodeCommandModelPLS>(n)->setParm(VLT::PLS1::PLS_Algorithm(0), CV_Type(1), CV_Y_Order(11),
                                                             6, 9, 2, kSegments, kXWeights, kYWeights, C(1), S(3));
                     },
                     false});
    // y order 1 has no entry: kept.
    cases.push_back({"PLSDA_yorder1_kept_after_scheme",
                     latentNode<NodeCommandModelPLSDA, VLT::PLS1::PLS_Algorithm>(1, 0, 1, 4, 3, 1, 2, 1),
                     latentShows(1, 0, 10, 4, 3, 1, 2, 1),
                     [](const ParameterPanel& p) { latent(p).cvMethod->setCurrentIndex(2); },
                     [](NodeBase* n) {
                         as<NodeCommandModelPLSDA>(n)->setParm(VLT::PLS1::PLS_Algorithm(1), CV_Type(2),
                                                               CV_Y_Order(1), 4, 3, 1, kSegments, kXWeights, C(2),
                                                               S(1));
                     },
                     false});
    // 150 folds: the box clamps to 99, the node keeps 150.
    cases.push_back({"PLS2_folds150_kept_after_components",
                     latentNode<NodeCommandModelPLS2, VLT::PLS2::PLS_Algorithm>(2, 4, 10, 150, 5, 3, -1, 2),
                     latentShows(2, 4, 10, 99, 5, 3, -1, 2),
                     [](const ParameterPanel& p) { latent(p).maxPC->setValue(6); },
                     [](NodeBase* n) {
                         as<NodeCommandModelPLS2>(n)->setParm(VLT::PLS2::PLS_Algorithm(2), CV_Type(4), CV_Y_Order(10),
                                                              150, 6, 3, kSegments, kXWeights, kYWeights, C(-1), S(2));
                     },
                     false});
    cases.push_back({"PLS2DA", latentNode<NodeCommandModelPLS2DA, VLT::PLS2::PLS_Algorithm>(3, 2, 11, 3, 4, 2, 1, 0),
                     latentShows(3, 2, 11, 3, 4, 2, 1, 0),
                     [](const ParameterPanel& p) { latent(p).centring->setCurrentIndex(3); },
                     [](NodeBase* n) {
                         as<NodeCommandModelPLS2DA>(n)->setParm(VLT::PLS2::PLS_Algorithm(3), CV_Type(2),
                                                                CV_Y_Order(11), 3, 4, 2, kSegments, kXWeights, C(2),
                                                                S(0));
                     },
                     false});
    cases.push_back({"OPLS", latentNode<NodeCommandModelOPLS, VLT::PLS1::PLS_Algorithm>(3, 1, 10, 9, 8, 4, -1, 2),
                     latentShows(3, 1, 10, 9, 8, 4, -1, 2),
                     [](const ParameterPanel& p) { latent(p).scaling->setCurrentIndex(1); },
                     [](NodeBase* n) {
                         as<NodeCommandModelOPLS>(n)->setParm(VLT::PLS1::PLS_Algorithm(3), CV_Type(1), CV_Y_Order(10),
                                                              9, 8, 4, kSegments, kXWeights, kYWeights, C(-1), S(1));
                     },
                     false});
    cases.push_back({"OPLSDA", latentNode<NodeCommandModelOPLSDA, VLT::PLS1::PLS_Algorithm>(0, 3, 11, 6, 5, 2, 1, 1),
                     latentShows(0, 3, 11, 6, 5, 2, 1, 1),
                     [](const ParameterPanel& p) { latent(p).start->setValue(3); },
                     [](NodeBase* n) {
                         as<NodeCommandModelOPLSDA>(n)->setParm(VLT::PLS1::PLS_Algorithm(0), CV_Type(3),
                                                                CV_Y_Order(11), 6, 5, 3, kSegments, kXWeights, C(1),
                                                                S(1));
                     },
                     false});
    cases.push_back({"PCR", latentNode<NodeCommandModelPCR, VLT::PCR1::PCR_Algorithm>(0, 2, 11, 4, 6, 2, 2, 4),
                     latentShows(0, 2, 11, 4, 6, 2, 2, -1),
                     [](const ParameterPanel& p) { latent(p).maxPC->setValue(3); },
                     [](NodeBase* n) {
                         as<NodeCommandModelPCR>(n)->setParm(VLT::PCR1::PCR_Algorithm(0), CV_Type(2), CV_Y_Order(11),
                                                             4, 3, 2, kSegments, kXWeights, kYWeights, C(2), S(4));
                     },
                     false});
    cases.push_back({"PCAMD", latentNode<NodeCommandModelPCAMD, VLT::PCA::PCA_Algorithm>(0, 1, 10, 5, 4, 3, 1, 2),
                     latentShows(0, 1, 10, 5, 4, 3, 1, 2),
                     [](const ParameterPanel& p) { latent(p).cvMethod->setCurrentIndex(0); },
                     [](NodeBase* n) {
                         as<NodeCommandModelPCAMD>(n)->setParm(VLT::PCA::PCA_Algorithm(0), CV_Type(0), CV_Y_Order(10),
                                                               5, 4, 3, kSegments, kXWeights, C(1), S(2));
                     },
                     false});
    // Bound to a node, the PCA lists show the node's centring and scaling,
    // disabled, and the node keeps them (and its segments and weights).
    cases.push_back({"PCA_median_centring_kept",
                     [] {
                         auto* n = new NodeCommandModelPCA;
                         n->setParm(kXWeights, kSegments, 5, CV_Type(2), 4, 2, VLT::PCA::PCA_Algorithm(0), C(1), S(1));
                         return static_cast<NodeBase*>(n);
                     },
                     [](const ParameterPanel& p) {
                         latentShows(0, 2, 0, 4, 5, 2, 1, 1)(p);
                         EXPECT_FALSE(latent(p).centring->isEnabled());
                         EXPECT_FALSE(latent(p).scaling->isEnabled());
                     },
                     [](const ParameterPanel& p) { latent(p).folds->setValue(8); },
                     [](NodeBase* n) {
                         as<NodeCommandModelPCA>(n)->setParm(kXWeights, kSegments, 5, CV_Type(2), 8, 2,
                                                             VLT::PCA::PCA_Algorithm(0), C(1), S(1));
                     },
                     false});

    // ------------------------------------------------ clustering, MLR, SVM
    cases.push_back({"HCA",
                     [] {
                         auto* n = new NodeCommandModelHCA;
                         n->setParm(kXWeights, VLT::Gfun::Distance_Type(9), 3, VLT::HCA::HCALinkageMethods(2), C(2),
                                    S(2));
                         return static_cast<NodeBase*>(n);
                     },
                     [](const ParameterPanel& p) {
                         auto* h = p.as<ModelHCAPropertyDlg>();
                         EXPECT_EQ(data(h->m_linkage), 2);
                         EXPECT_EQ(data(h->m_distance), 9);
                         EXPECT_TRUE(h->m_distance->isEnabled());
                         EXPECT_EQ(h->m_pValue->value(), 3);
                         EXPECT_EQ(data(h->m_centring), 2);
                         EXPECT_EQ(data(h->m_scaling), 2);
                     },
                     [](const ParameterPanel& p) { p.as<ModelHCAPropertyDlg>()->m_pValue->setValue(4); },
                     [](NodeBase* n) {
                         as<NodeCommandModelHCA>(n)->setParm(kXWeights, VLT::Gfun::Distance_Type(9), 4,
                                                             VLT::HCA::HCALinkageMethods(2), C(2), S(2));
                     },
                     false});
    cases.push_back({"KMeans_centroids_kept",
                     [] {
                         auto* n = new NodeCommandModelKMeans;
                         n->setParm(kXWeights, 3, 20, 1.5, true, arma::mat{{1.0, 2.0}, {3.0, 4.0}}, true, true, 10,
                                    0.02, arma::Col<unsigned int>{0, 1, 1}, VLT::Gfun::Distance_Type(3), 2, C(1),
                                    S(1));
                         return static_cast<NodeBase*>(n);
                     },
                     [](const ParameterPanel& p) {
                         auto* k = p.as<ModelKMeansPropertyDlg>();
                         EXPECT_EQ(k->m_percentage->value(), 2);
                         EXPECT_EQ(k->m_percentage->suffix(), QStringLiteral("%"));
                         EXPECT_EQ(k->m_kClass->value(), 3);
                         EXPECT_EQ(k->m_maxIter->value(), 20);
                         EXPECT_DOUBLE_EQ(k->m_overclustering->value(), 1.5);
                         EXPECT_EQ(k->m_samplings->value(), 10);
                         EXPECT_EQ(data(k->m_distance), 3);
                         EXPECT_EQ(k->m_distanceParm->value(), 2);
                         EXPECT_TRUE(k->m_centroidGuess->currentData().toBool());
                         EXPECT_TRUE(k->m_allowEmpty->currentData().toBool());
                         EXPECT_TRUE(k->m_refinedStart->currentData().toBool());
                     },
                     [](const ParameterPanel& p) { p.as<ModelKMeansPropertyDlg>()->m_overclustering->setValue(2.25); },
                     [](NodeBase* n) {
                         as<NodeCommandModelKMeans>(n)->setParm(kXWeights, 3, 20, 2.25, true,
                                                                arma::mat{{1.0, 2.0}, {3.0, 4.0}}, true, true, 10,
                                                                0.02, arma::Col<unsigned int>{0, 1, 1},
                                                                VLT::Gfun::Distance_Type(3), 2, C(1), S(1));
                     },
                     false});
    cases.push_back({"KNN",
                     [] {
                         auto* n = new NodeCommandModelKNN;
                         n->setParm(kXWeights, 7, VLT::KNN::KNN_DistanceWeight(0), VLT::KNN::KNN_SampleWeight(0),
                                    VLT::Gfun::Distance_Type(5), 3, kSegments, CV_Type(4), CV_Y_Order(11), 6, 2, C(2),
                                    S(0));
                         return static_cast<NodeBase*>(n);
                     },
                     [](const ParameterPanel& p) {
                         auto* k = p.as<ModelKNNPropertyDlg>();
                         EXPECT_EQ(data(k->m_cvMethod), 4);
                         EXPECT_EQ(k->m_folds->value(), 6);
                         EXPECT_EQ(data(k->m_distance), 5);
                         EXPECT_EQ(k->m_distanceParm->value(), 3);
                         EXPECT_EQ(k->m_maxK->value(), 7);
                         EXPECT_EQ(data(k->m_distanceWeight), 0);
                         EXPECT_EQ(data(k->m_sampleWeight), 0);
                         EXPECT_EQ(data(k->m_centring), 2);
                         EXPECT_EQ(data(k->m_scaling), 0);
                     },
                     [](const ParameterPanel& p) { p.as<ModelKNNPropertyDlg>()->m_maxK->setValue(9); },
                     [](NodeBase* n) {
                         as<NodeCommandModelKNN>(n)->setParm(kXWeights, 9, VLT::KNN::KNN_DistanceWeight(0),
                                                             VLT::KNN::KNN_SampleWeight(0), VLT::Gfun::Distance_Type(5),
                                                             3, kSegments, CV_Type(4), CV_Y_Order(11), 6, 2, C(2),
                                                             S(0));
                     },
                     false});
    // MLR shows no centring or scaling: the node keeps its own.
    cases.push_back({"MLR_centring_kept",
                     [] {
                         auto* n = new NodeCommandModelMLR;
                         n->setParm(true, CV_Type(1), CV_Y_Order(11), 5, 2, kSegments, kXWeights, kYWeights, C(0),
                                    S(1));
                         return static_cast<NodeBase*>(n);
                     },
                     [](const ParameterPanel& p) {
                         auto* m = p.as<ModelMLRPropertyDlg>();
                         EXPECT_TRUE(m->m_intercept->currentData().toBool());
                         EXPECT_EQ(data(m->m_cvMethod), 1);
                         EXPECT_EQ(m->m_folds->value(), 5);
                     },
                     [](const ParameterPanel& p) { p.as<ModelMLRPropertyDlg>()->m_intercept->setCurrentIndex(1); },
                     [](NodeBase* n) {
                         as<NodeCommandModelMLR>(n)->setParm(false, CV_Type(1), CV_Y_Order(11), 5, 2, kSegments,
                                                             kXWeights, kYWeights, C(0), S(1));
                     },
                     false});
    cases.push_back({"SVC_record_fields_kept",
                     [] {
                         auto* n = new NodeCommandModelSVC;
                         svm_parameter r = n->getSVMparameter();
                         r.svm_type = 1;
                         r.kernel_type = 3;
                         r.degree = 4;
                         r.gamma = 0.25;
                         r.C = 3.5;
                         r.nu = 0.3;
                         n->setParm(r, CV_Type(2), CV_Y_Order(11), 9, 3, kSegments, kXWeights, C(1), S(2));
                         return static_cast<NodeBase*>(n);
                     },
                     [](const ParameterPanel& p) {
                         auto* s = p.as<ModelSVCPropertyDlg>();
                         EXPECT_EQ(data(s->m_svmType), 1);
                         EXPECT_EQ(data(s->m_kernel), 3);
                         EXPECT_EQ(data(s->m_cvMethod), 2);
                         EXPECT_EQ(data(s->m_centring), 1);
                         EXPECT_EQ(data(s->m_scaling), 2);
                         EXPECT_EQ(s->m_folds->value(), 9);
                     },
                     [](const ParameterPanel& p) { p.as<ModelSVCPropertyDlg>()->m_kernel->setCurrentIndex(1); },
                     [](NodeBase* n) {
                         auto* c = as<NodeCommandModelSVC>(n);
                         svm_parameter r = c->getSVMparameter();
                         r.kernel_type = 1;
                         c->setParm(r, CV_Type(2), CV_Y_Order(11), 9, 3, kSegments, kXWeights, C(1), S(2));
                     },
                     false});
    // C 0.5 shows as 1 and gamma 0.001 as 0.00; after C is edited gamma is still 0.001.
    cases.push_back({"SVR_gamma_0.001_kept_after_C",
                     [] {
                         auto* n = new NodeCommandModelSVR;
                         svm_parameter r = n->getSVMparameter();
                         r.svm_type = 4;
                         r.kernel_type = 1;
                         r.degree = 5;
                         r.gamma = 0.001;
                         r.C = 0.5;
                         r.nu = 0.25;
                         r.p = 0.5;
                         n->setParm(r, CV_Type(1), CV_Y_Order(11), 6, 2, kSegments, kXWeights, kYWeights, C(2),
                                    S(1));
                         return static_cast<NodeBase*>(n);
                     },
                     [](const ParameterPanel& p) {
                         auto* s = p.as<ModelSVRPropertyDlg>();
                         EXPECT_EQ(data(s->m_cvMethod), 1);
                         EXPECT_EQ(data(s->m_yOrder), 11);
                         EXPECT_EQ(s->m_folds->value(), 6);
                         EXPECT_EQ(s->m_start->value(), 2);
                         EXPECT_EQ(data(s->m_svmType), 4);
                         EXPECT_EQ(data(s->m_kernel), 1);
                         EXPECT_DOUBLE_EQ(s->m_p->value(), 0.5);
                         EXPECT_DOUBLE_EQ(s->m_nu->value(), 0.25);
                         EXPECT_DOUBLE_EQ(s->m_gamma->value(), 0.0);
                         EXPECT_EQ(s->m_degree->value(), 5);
                         EXPECT_EQ(s->m_c->value(), 1);
                     },
                     [](const ParameterPanel& p) { p.as<ModelSVRPropertyDlg>()->m_c->setValue(7); },
                     [](NodeBase* n) {
                         auto* c = as<NodeCommandModelSVR>(n);
                         svm_parameter r = c->getSVMparameter();
                         r.C = 7.0;
                         c->setParm(r, CV_Type(1), CV_Y_Order(11), 6, 2, kSegments, kXWeights, kYWeights, C(2), S(1));
                     },
                     false});
    return cases;
}

// ------------------------------------------------------------ pretreatment

template<typename Node, typename Setter>
std::function<NodeBase*()> pretreat(Setter set)
{
    return [set]() -> NodeBase* {
        auto* node = new Node;
        set(node);
        return node;
    };
}

template<typename Node, typename Setter>
std::function<void(NodeBase*)> onNode(Setter set)
{
    return [set](NodeBase* n) { set(as<Node>(n)); };
}

template<typename Panel>
Panel* panelOf(const ParameterPanel& p)
{
    return p.as<Panel>();
}

std::vector<PanelCase> pretreatmentCases()
{
    using PeakNorm = NodeCommandPretreatNormalizePeakNorm;
    std::vector<PanelCase> cases;
    cases.push_back({"PeakNorm_index_shown_1_based", pretreat<PeakNorm>([](PeakNorm* n) { n->setParm(0); }),
                     [](const ParameterPanel& p) {
                         EXPECT_EQ(panelOf<preNormalizePropertyDlg>(p)->m_peakIndex->value(), 1);
                     },
                     [](const ParameterPanel& p) { panelOf<preNormalizePropertyDlg>(p)->m_peakIndex->setValue(7); },
                     onNode<PeakNorm>([](PeakNorm* n) { n->setParm(6); }), true});
    using CS = NodeCommandPretreatCenterScale;
    cases.push_back({"CenterScale_median_absolute_deviation",
                     pretreat<CS>([](CS* n) { n->setParm(C(1), S(4)); }),
                     [](const ParameterPanel& p) {
                         auto* c = panelOf<pretreatCenterScalePropertyDlg>(p);
                         EXPECT_EQ(c->m_centring->currentText(), QStringLiteral("Median"));
                         EXPECT_EQ(c->m_scaling->currentText(), QStringLiteral("Median Absolute Deviation"));
                     },
                     [](const ParameterPanel& p) {
                         panelOf<pretreatCenterScalePropertyDlg>(p)->m_centring->setCurrentIndex(3);
                     },
                     onNode<CS>([](CS* n) { n->setParm(C(2), S(4)); }), true});
    using MSC = NodeCommandPretreatMSC;
    cases.push_back({"MSC", pretreat<MSC>([](MSC* n) { n->setParm(VLT::CDataPretreat::MSCMethod(2)); }),
                     [](const ParameterPanel& p) { EXPECT_EQ(data(panelOf<pretreatMSCPropertyDlg>(p)->m_method), 2); },
                     [](const ParameterPanel& p) { panelOf<pretreatMSCPropertyDlg>(p)->m_method->setCurrentIndex(1); },
                     onNode<MSC>([](MSC* n) { n->setParm(VLT::CDataPretreat::MSCMethod(1)); }), true});
    using OSC = NodeCommandPretreatOSC;
    cases.push_back({"OSC", pretreat<OSC>([](OSC* n) { n->setParm(3); }),
                     [](const ParameterPanel& p) {
                         EXPECT_EQ(panelOf<pretreatOSCPropertyDlg>(p)->m_components->value(), 3);
                     },
                     [](const ParameterPanel& p) { panelOf<pretreatOSCPropertyDlg>(p)->m_components->setValue(4); },
                     onNode<OSC>([](OSC* n) { n->setParm(4); }), true});
    using QN = NodeCommandPretreatQuantileNorm;
    cases.push_back({"QuantileNorm", pretreat<QN>([](QN* n) { n->setParm(VLT::CDataPretreat::QuantileNormMethod(2)); }),
                     [](const ParameterPanel& p) {
                         EXPECT_EQ(data(panelOf<pretreatQuantileNormPropertyDlg>(p)->m_method), 2);
                     },
                     [](const ParameterPanel& p) {
                         panelOf<pretreatQuantileNormPropertyDlg>(p)->m_method->setCurrentIndex(0);
                     },
                     onNode<QN>([](QN* n) { n->setParm(VLT::CDataPretreat::QuantileNormMethod(1)); }), true});
    using RA = NodeCommandPretreatReduceAverage;
    cases.push_back({"ReduceAverage_sample_direction",
                     pretreat<RA>([](RA* n) { n->setParm(RA::ReduceSample, 4); }),
                     [](const ParameterPanel& p) {
                         auto* r = panelOf<pretreatReduceAveragePropertyDlg>(p);
                         EXPECT_EQ(r->m_direction->currentText(), QStringLiteral("Sample"));
                         EXPECT_EQ(r->m_factor->value(), 4);
                     },
                     [](const ParameterPanel& p) {
                         panelOf<pretreatReduceAveragePropertyDlg>(p)->m_direction->setCurrentIndex(1);
                     },
                     onNode<RA>([](RA* n) { n->setParm(RA::ReduceVariable, 4); }), true});
    using Noise = NodeCommandPretreatNoise;
    cases.push_back({"Noise_in_per_cent", pretreat<Noise>([](Noise* n) { n->setParm(0.05, 0.01); }),
                     [](const ParameterPanel& p) {
                         auto* s = panelOf<pretreatNoisePropertyDlg>(p);
                         EXPECT_DOUBLE_EQ(s->m_level->value(), 5.0);
                         EXPECT_EQ(s->m_level->text(), QStringLiteral("5.00 %"));
                         EXPECT_DOUBLE_EQ(s->m_std->value(), 0.01);
                     },
                     [](const ParameterPanel& p) { panelOf<pretreatNoisePropertyDlg>(p)->m_level->setValue(12.5); },
                     onNode<Noise>([](Noise* n) { n->setParm(0.125, 0.01); }), true});
    // An interval of 0.001 shows as 0.00 and the name as nothing (no axis
    // names yet): both kept when the end is edited.
    using Interp = NodeCommandPretreatInterpolate;
    cases.push_back({"Interpolate_fine_interval_kept",
                     pretreat<Interp>([](Interp* n) { n->setParm(QStringLiteral("WL"), 1200.0, 0.001, 1300.0); }),
                     [](const ParameterPanel& p) {
                         auto* s = panelOf<pretreatInterpolatePropertyDlg>(p);
                         EXPECT_DOUBLE_EQ(s->m_start->value(), 1200.0);
                         EXPECT_DOUBLE_EQ(s->m_interval->value(), 0.0);
                         EXPECT_DOUBLE_EQ(s->m_end->value(), 1300.0);
                     },
                     [](const ParameterPanel& p) { panelOf<pretreatInterpolatePropertyDlg>(p)->m_end->setValue(1250.0); },
                     onNode<Interp>([](Interp* n) {
                         n->setParm(n->getxOldName(), n->getxNewStart(), n->getxNewInterp(), 1250.0);
                     }),
                     true});
    using DT = NodeCommandPretreatDeTrending;
    cases.push_back({"DeTrending", pretreat<DT>([](DT* n) { n->setParm(3); }),
                     [](const ParameterPanel& p) {
                         EXPECT_EQ(panelOf<pretreatDeTrendingPropertyDlg>(p)->m_order->value(), 3);
                     },
                     [](const ParameterPanel& p) { panelOf<pretreatDeTrendingPropertyDlg>(p)->m_order->setValue(4); },
                     onNode<DT>([](DT* n) { n->setParm(4); }), true});
    using Air = NodeCommandPretreatBaseLineRemoveAirPLS;
    cases.push_back({"AirPLS", pretreat<Air>([](Air* n) { n->setParm(50.0, 0.2, 0.1, 3, 0.5, 200); }),
                     [](const ParameterPanel& p) {
                         auto* a = panelOf<pretreatBaseLineRemoveAirPLSPropertyDlg>(p);
                         EXPECT_DOUBLE_EQ(a->m_lambda->value(), 50.0);
                         EXPECT_DOUBLE_EQ(a->m_wep->value(), 0.2);
                         EXPECT_DOUBLE_EQ(a->m_dp->value(), 0.1);
                         EXPECT_EQ(a->m_order->value(), 3);
                         EXPECT_DOUBLE_EQ(a->m_noise->value(), 0.5);
                         EXPECT_EQ(a->m_maxIter->value(), 200);
                     },
                     [](const ParameterPanel& p) {
                         panelOf<pretreatBaseLineRemoveAirPLSPropertyDlg>(p)->m_maxIter->setValue(300);
                     },
                     onNode<Air>([](Air* n) { n->setParm(50.0, 0.2, 0.1, 3, 0.5, 300); }), true});
    using COW = NodeCommandPretreatAlimentCOW;
    cases.push_back({"COW_reference_1_based_options_kept",
                     pretreat<COW>([](COW* n) { n->setParm(0, 7, 2, arma::Col<unsigned int>{1, 2, 3, 4}); }),
                     [](const ParameterPanel& p) {
                         auto* c = panelOf<pretreatAlimentCOWPropertyDlg>(p);
                         EXPECT_EQ(c->m_reference->value(), 1);
                         EXPECT_EQ(c->m_segment->value(), 7);
                         EXPECT_EQ(c->m_slack->value(), 2);
                     },
                     [](const ParameterPanel& p) { panelOf<pretreatAlimentCOWPropertyDlg>(p)->m_reference->setValue(3); },
                     onNode<COW>([](COW* n) { n->setParm(2, 7, 2, arma::Col<unsigned int>{1, 2, 3, 4}); }), true});

    // ------------------------------------------- smoothing and derivatives
    using DSG = NodeCommandPretreatDerivativeSG;
    cases.push_back({"DerivativeSG", pretreat<DSG>([](DSG* n) { n->setParm(3, 4, 4, 2); }),
                     [](const ParameterPanel& p) {
                         auto* d = panelOf<pretreatDerivativeSGPropertyDlg>(p);
                         EXPECT_EQ(d->m_syncBox, nullptr);
                         EXPECT_EQ(d->m_left->value(), 3);
                         EXPECT_EQ(d->m_right->value(), 4);
                         EXPECT_EQ(d->m_degree->value(), 4);
                         EXPECT_EQ(d->m_derivative->value(), 2);
                     },
                     [](const ParameterPanel& p) {
                         panelOf<pretreatDerivativeSGPropertyDlg>(p)->m_derivative->setValue(1);
                     },
                     onNode<DSG>([](DSG* n) { n->setParm(3, 4, 4, 1); }), true});
    using SSG = NodeCommandPretreatSmoothingSG;
    cases.push_back({"SmoothingSG", pretreat<SSG>([](SSG* n) { n->setParm(4, 4, 3); }),
                     [](const ParameterPanel& p) {
                         auto* d = panelOf<PreSmoothingSGPropertyDlg>(p);
                         EXPECT_EQ(d->m_left->value(), 4);
                         EXPECT_EQ(d->m_right->value(), 4);
                         EXPECT_EQ(d->m_degree->value(), 3);
                     },
                     [](const ParameterPanel& p) { panelOf<PreSmoothingSGPropertyDlg>(p)->m_degree->setValue(5); },
                     onNode<SSG>([](SSG* n) { n->setParm(4, 4, 5); }), true});
    using Gauss = NodeCommandPretreatSmoothingGaussiaFilter;
    cases.push_back({"GaussiaFilter", pretreat<Gauss>([](Gauss* n) { n->setParm(3, 6, 1.5); }),
                     [](const ParameterPanel& p) {
                         auto* d = panelOf<PreSmoothingGaussiaFilterPropertyDlg>(p);
                         EXPECT_EQ(d->m_left->value(), 3);
                         EXPECT_EQ(d->m_right->value(), 6);
                         EXPECT_DOUBLE_EQ(d->m_std->value(), 1.5);
                     },
                     [](const ParameterPanel& p) {
                         panelOf<PreSmoothingGaussiaFilterPropertyDlg>(p)->m_std->setValue(2.5);
                     },
                     onNode<Gauss>([](Gauss* n) { n->setParm(3, 6, 2.5); }), true});
    using MA = NodeCommandPretreatSmoothingMoveAverage;
    cases.push_back({"MoveAverage", pretreat<MA>([](MA* n) { n->setParm(2, 7); }),
                     [](const ParameterPanel& p) {
                         auto* d = panelOf<PreSmoothingMoveAveragePropertyDlg>(p);
                         EXPECT_EQ(d->m_left->value(), 2);
                         EXPECT_EQ(d->m_right->value(), 7);
                     },
                     [](const ParameterPanel& p) { panelOf<PreSmoothingMoveAveragePropertyDlg>(p)->m_left->setValue(3); },
                     onNode<MA>([](MA* n) { n->setParm(3, 7); }), true});
    using Med = NodeCommandPretreatSmoothingMedianFilter;
    cases.push_back({"MedianFilter", pretreat<Med>([](Med* n) { n->setParm(6, 2); }),
                     [](const ParameterPanel& p) {
                         auto* d = panelOf<preSmoothingMedianFilterPropertyDlg>(p);
                         EXPECT_EQ(d->m_left->value(), 6);
                         EXPECT_EQ(d->m_right->value(), 2);
                     },
                     [](const ParameterPanel& p) {
                         panelOf<preSmoothingMedianFilterPropertyDlg>(p)->m_right->setValue(3);
                     },
                     onNode<Med>([](Med* n) { n->setParm(6, 3); }), true});
    using SPLS = NodeCommandPretreatSmoothingPLS;
    cases.push_back({"SmoothingPLS", pretreat<SPLS>([](SPLS* n) { n->setParm(250.0, 2); }),
                     [](const ParameterPanel& p) {
                         auto* d = panelOf<preSmoothingPLSPropertyDlg>(p);
                         EXPECT_DOUBLE_EQ(d->m_lambda->value(), 250.0);
                         EXPECT_EQ(d->m_diffOrder->value(), 2);
                     },
                     [](const ParameterPanel& p) { panelOf<preSmoothingPLSPropertyDlg>(p)->m_diffOrder->setValue(3); },
                     onNode<SPLS>([](SPLS* n) { n->setParm(250.0, 3); }), true});
    using Diff = NodeCommandPretreatDerivativeDiff;
    cases.push_back({"DerivativeDiff", pretreat<Diff>([](Diff* n) { n->setParm(2); }),
                     [](const ParameterPanel& p) { EXPECT_EQ(panelOf<preDerivativeDiffPropertyDlg>(p)->m_order->value(), 2); },
                     [](const ParameterPanel& p) { panelOf<preDerivativeDiffPropertyDlg>(p)->m_order->setValue(3); },
                     onNode<Diff>([](Diff* n) { n->setParm(3); }), true});
    using Gap = NodeCommandPretreatDerivativeGap;
    cases.push_back({"DerivativeGap", pretreat<Gap>([](Gap* n) { n->setParm(7, 2); }),
                     [](const ParameterPanel& p) {
                         auto* d = panelOf<preDerivativeGapPropertyDlg>(p);
                         EXPECT_EQ(d->m_gap->value(), 7);
                         EXPECT_EQ(d->m_order->value(), 2);
                     },
                     [](const ParameterPanel& p) { panelOf<preDerivativeGapPropertyDlg>(p)->m_order->setValue(4); },
                     onNode<Gap>([](Gap* n) { n->setParm(7, 4); }), true});
    using GapSeg = NodeCommandPretreatDerivativeGapSeg;
    cases.push_back({"DerivativeGapSeg", pretreat<GapSeg>([](GapSeg* n) { n->setParm(7, 9, 3); }),
                     [](const ParameterPanel& p) {
                         auto* d = panelOf<PreDerivativeGapSegPropertyDlg>(p);
                         EXPECT_EQ(d->m_segment->value(), 7);
                         EXPECT_EQ(d->m_gap->value(), 9);
                         EXPECT_EQ(d->m_order->value(), 3);
                     },
                     [](const ParameterPanel& p) { panelOf<PreDerivativeGapSegPropertyDlg>(p)->m_order->setValue(1); },
                     onNode<GapSeg>([](GapSeg* n) { n->setParm(7, 9, 1); }), true});
    return cases;
}

// ------------------------------------------------------ variable selection

const arma::Col<unsigned int> kInclude{0, 4, 9};
const arma::Col<unsigned int> kExclude{2};

// Every value of a selection page's command: the basic four, then the method's.
struct Sel
{
    double threshold = 2.5;
    int maxVar = 30;
    arma::Col<unsigned int> include = kInclude;
    arma::Col<unsigned int> exclude = kExclude;
    int algorithm = 1, cvType = 2, yOrder = 11, fold = 5, maxPC = 9, start = 2, noise = 50, times = 300;
    double ratio = 0.7;
    int centre = 1, scale = 2;
    bool randSampling = true;
    int initVar = 20, evalIndex = 1;
    int window = 11;
    // MIA: the SVM record, then the criterion and variables per run.
    int svmType = NU_SVC, kernel = POLY, degree = 3;
    double gamma = 0.5, cost = 20.0, nu = 0.4, p = 0.2;
    int margin = 1, varEach = 30;
};

// The fields the pages do not edit are off their defaults, so a reset shows.
svm_parameter svmOf(const Sel& v)
{
    svm_parameter s{};
    s.svm_type = v.svmType;
    s.kernel_type = v.kernel;
    s.degree = v.degree;
    s.gamma = v.gamma;
    s.C = v.cost;
    s.nu = v.nu;
    s.p = v.p;
    s.coef0 = 0.5;
    s.cache_size = 200.0;
    s.eps = 0.01;
    s.shrinking = 0;
    s.probability = 1;
    return s;
}

template<typename Node>
void setSelection(NodeBase* n, const Sel& v)
{
    auto* c = as<Node>(n);
    c->setParm0(v.threshold, v.maxVar, v.include, v.exclude);
    if constexpr (std::is_base_of_v<NodeCommandVarSelUVE, Node>)
        c->setParm(v.algorithm, CV_Type(v.cvType), CV_Y_Order(v.yOrder), v.fold, v.maxPC, v.start, kSegments, v.noise,
                   kXWeights, kYWeights, C(v.centre), S(v.scale));
    else if constexpr (std::is_base_of_v<NodeCommandVarSelMCUVE, Node>)
        c->setParm(v.algorithm, v.maxPC, v.times, v.ratio, v.noise, kXWeights, kYWeights, C(v.centre), S(v.scale));
    else if constexpr (std::is_base_of_v<NodeCommandVarSelCarsPLS, Node>)
        c->setParm(v.algorithm, CV_Type(v.cvType), CV_Y_Order(v.yOrder), v.fold, v.maxPC, v.start, kSegments, v.times,
                   v.randSampling, v.ratio, kXWeights, kYWeights, C(v.centre), S(v.scale));
    else if constexpr (std::is_base_of_v<NodeCommandVarSelRandomfrog, Node>)
        c->setParm(v.algorithm, CV_Type(v.cvType), CV_Y_Order(v.yOrder), v.fold, v.maxPC, v.start, kSegments, v.times,
                   v.initVar, v.evalIndex, kXWeights, kYWeights, C(v.centre), S(v.scale));
    else if constexpr (std::is_same_v<NodeCommandVarSelMIA4SVR, Node>)
        c->setParm(svmOf(v), v.varEach, v.times, v.margin, true, CV_Type(v.cvType), CV_Y_Order(v.yOrder), v.fold,
                   v.start, kSegments, kXWeights, kYWeights, C(v.centre), S(v.scale));
    else if constexpr (std::is_same_v<NodeCommandVarSelMIA4SVC, Node>)
        c->setParm(svmOf(v), v.varEach, v.times, v.margin, true, CV_Type(v.cvType), CV_Y_Order(v.yOrder), v.fold,
                   v.start, kSegments, kXWeights, C(v.centre), S(v.scale));
    else if constexpr (std::is_base_of_v<NodeCommandVarSelMW, Node>)
        c->setParm(v.maxPC, v.window, v.algorithm, C(v.centre), S(v.scale));
    else if constexpr (std::is_base_of_v<NodeCommandVarSelPlsFit, Node>) {
        if (c->isDiscriminant())
            c->setParm(VLT::PLS1::PLS_Algorithm(v.algorithm), v.maxPC, kXWeights, C(v.centre), S(v.scale));
        else
            c->setParm(VLT::PLS1::PLS_Algorithm(v.algorithm), v.maxPC, kXWeights, kYWeights, C(v.centre),
                       S(v.scale));
    }
}

// What the page shows of v: basic rows, and the method rows of its family.
void selectionShows(const ParameterPanel& p, const Sel& v)
{
    // CARS shows no basic rows.
    if (auto* s = p.as<varSelect_CarsPLS_ParaDlg>()) {
        EXPECT_EQ(data(s->m_algorithmCombo), v.algorithm);
        EXPECT_EQ(data(s->m_cvTypeCombo), v.cvType);
        EXPECT_EQ(data(s->m_cvYOrderCombo), v.yOrder);
        EXPECT_EQ(s->m_foldSpin->value(), v.fold);
        EXPECT_EQ(s->m_maxPCSpin->value(), v.maxPC);
        EXPECT_EQ(s->m_startIndexSpin->value(), v.start);
        EXPECT_EQ(s->m_timesSpin->value(), v.times);
        EXPECT_DOUBLE_EQ(s->m_ratioSpin->value(), v.ratio);
        EXPECT_EQ(s->m_randSamplingCheck->isChecked(), v.randSampling);
        EXPECT_EQ(s->m_ratioSpin->isVisibleTo(p.view()), v.randSampling);
        EXPECT_EQ(data(s->m_centerCombo), v.centre);
        EXPECT_EQ(data(s->m_scaleCombo), v.scale);
        EXPECT_FALSE(s->m_algorithmCombo->isVisibleTo(p.view()));
        return;
    }
    auto* page = p.as<basicParaDlg>();
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(page->m_thresholdSpin->value(), v.threshold);
    EXPECT_EQ(page->m_maxVarNumSpin->value(), v.maxVar);
    EXPECT_EQ(page->m_forceIncludeEdit->text(), basicParaDlg::indexText(v.include));
    EXPECT_EQ(page->m_forceExcludeEdit->text(), basicParaDlg::indexText(v.exclude));
    if (auto* u = p.as<varSelect_UVE_Page>()) {
        EXPECT_EQ(data(u->m_algorithmCombo), v.algorithm);
        EXPECT_EQ(data(u->m_cvTypeCombo), v.cvType);
        EXPECT_EQ(data(u->m_cvYOrderCombo), v.yOrder);
        EXPECT_EQ(u->m_foldSpin->value(), v.fold);
        EXPECT_EQ(u->m_maxPCSpin->value(), v.maxPC);
        EXPECT_EQ(u->m_startIndexSpin->value(), v.start);
        EXPECT_EQ(u->m_noisVarNumSpin->value(), v.noise);
        EXPECT_EQ(data(u->m_centerCombo), v.centre);
        EXPECT_EQ(data(u->m_scaleCombo), v.scale);
        EXPECT_FALSE(u->m_algorithmCombo->isVisibleTo(p.view()));
        EXPECT_FALSE(u->m_cvYOrderCombo->isVisibleTo(p.view()));
    } else if (auto* m = p.as<varSelect_MCUVE_Page>()) {
        EXPECT_EQ(data(m->m_algorithmCombo), v.algorithm);
        EXPECT_EQ(m->m_maxPCSpin->value(), v.maxPC);
        EXPECT_EQ(m->m_timesSpin->value(), v.times);
        EXPECT_DOUBLE_EQ(m->m_ratioSpin->value(), v.ratio);
        EXPECT_EQ(m->m_noisVarNumSpin->value(), v.noise);
        EXPECT_EQ(data(m->m_centerCombo), v.centre);
        EXPECT_EQ(data(m->m_scaleCombo), v.scale);
    } else if (auto* r = p.as<varSelect_RandomFrogPLS_ParaDlg>()) {
        EXPECT_EQ(data(r->m_algorithmCombo), v.algorithm);
        EXPECT_EQ(data(r->m_cvTypeCombo), v.cvType);
        EXPECT_EQ(data(r->m_cvYOrderCombo), v.yOrder);
        EXPECT_EQ(r->m_foldSpin->value(), v.fold);
        EXPECT_EQ(r->m_maxPCSpin->value(), v.maxPC);
        EXPECT_EQ(r->m_startIndexSpin->value(), v.start);
        EXPECT_EQ(r->m_timesSpin->value(), v.times);
        EXPECT_EQ(r->m_initVarNumSpin->value(), v.initVar);
        EXPECT_EQ(r->m_evalIndexCombo->currentIndex(), v.evalIndex);
        EXPECT_EQ(data(r->m_centerCombo), v.centre);
        EXPECT_EQ(data(r->m_scaleCombo), v.scale);
        EXPECT_FALSE(r->m_cvYOrderCombo->isVisibleTo(p.view()));
    } else if (auto* a = p.as<varSelect_MIA_Page>()) {
        const bool regression = a->m_pSpin != nullptr;
        EXPECT_EQ(a->m_svmTypeCombo->currentIndex(), v.svmType - (regression ? EPSILON_SVR : C_SVC));
        EXPECT_EQ(a->m_kernelCombo->currentIndex(), v.kernel);
        EXPECT_EQ(a->m_degreeSpin->value(), v.degree);
        EXPECT_DOUBLE_EQ(a->m_gammaSpin->value(), v.gamma);
        EXPECT_DOUBLE_EQ(a->m_cSpin->value(), v.cost);
        EXPECT_DOUBLE_EQ(a->m_nuSpin->value(), v.nu);
        if (regression) {
            EXPECT_DOUBLE_EQ(a->m_pSpin->value(), v.p);
        }
        EXPECT_EQ(a->m_timesSpin->value(), v.times);
        EXPECT_EQ(a->m_varNumEachTimeSpin->value(), v.varEach);
        EXPECT_EQ(a->m_marginCombo->currentIndex(), v.margin);
        EXPECT_EQ(data(a->m_cvTypeCombo), v.cvType);
        EXPECT_EQ(data(a->m_cvYOrderCombo), v.yOrder);
        EXPECT_EQ(a->m_foldSpin->value(), v.fold);
        EXPECT_EQ(a->m_startIndexSpin->value(), v.start);
        EXPECT_EQ(data(a->m_centerCombo), v.centre);
        EXPECT_EQ(data(a->m_scaleCombo), v.scale);
    } else if (auto* w = p.as<varSelect_MWPLS_ParaDlg>()) {
        EXPECT_EQ(data(w->m_algorithmCombo), v.algorithm);
        EXPECT_EQ(w->m_maxPCSpin->value(), v.maxPC);
        EXPECT_EQ(w->m_wndSizeSpin->value(), v.window);
        EXPECT_EQ(data(w->m_centerCombo), v.centre);
        EXPECT_EQ(data(w->m_scaleCombo), v.scale);
        EXPECT_FALSE(w->m_algorithmCombo->isVisibleTo(p.view()));
    } else if (auto* f = p.as<varSelect_SRandVIP_Page>()) {
        EXPECT_EQ(data(f->m_algorithmCombo), v.algorithm);
        EXPECT_EQ(f->m_maxPCSpin->value(), v.maxPC);
        EXPECT_EQ(data(f->m_centerCombo), v.centre);
        EXPECT_EQ(data(f->m_scaleCombo), v.scale);
        EXPECT_FALSE(f->m_algorithmCombo->isVisibleTo(p.view()));
    }
}

// A page on a Node holding v, shown as `shown`; edit changes one input, and
// change does the same to the values the command should end with.
template<typename Node, typename Page>
PanelCase selectionCase(const char* name, Sel v, Sel shown, std::function<void(Page*)> edit,
                        std::function<void(Sel&)> change)
{
    return {name,
            [v]() -> NodeBase* {
                auto* node = new Node;
                setSelection<Node>(node, v);
                return node;
            },
            [shown](const ParameterPanel& p) { selectionShows(p, shown); },
            [edit](const ParameterPanel& p) {
                auto* page = p.as<Page>();
                ASSERT_NE(page, nullptr);
                edit(page);
            },
            [v, change](NodeBase* n) {
                Sel w = v;
                change(w);
                setSelection<Node>(n, w);
            },
            false};
}

template<typename Node, typename Page>
PanelCase selectionCase(const char* name, Sel v, std::function<void(Page*)> edit, std::function<void(Sel&)> change)
{
    return selectionCase<Node, Page>(name, v, v, std::move(edit), std::move(change));
}

Sel with(std::function<void(Sel&)> change)
{
    Sel v;
    change(v);
    return v;
}

std::vector<PanelCase> selectionCases()
{
    using UVE = varSelect_UVE_Page;
    using MCUVE = varSelect_MCUVE_Page;
    using Fit = varSelect_SRandVIP_Page;
    using Basic = basicParaDlg;
    std::vector<PanelCase> cases;
    // UVE: a custom scheme keeps the command's segments; weights come back.
    cases.push_back(selectionCase<NodeCommandVarSelPLSUVE, UVE>(
        "UVE_PLS_custom_segments_kept", with([](Sel& v) { v.cvType = 4; }),
        [](UVE* p) { p->m_foldSpin->setValue(6); }, [](Sel& v) { v.fold = 6; }));
    cases.push_back(selectionCase<NodeCommandVarSelPLSDAUVE, UVE>(
        "UVE_PLSDA_scaling3_kept", with([](Sel& v) { v.scale = 3; }), with([](Sel& v) { v.scale = -1; }),
        [](UVE* p) { p->m_thresholdSpin->setValue(3.0); }, [](Sel& v) { v.threshold = 3.0; }));
    cases.push_back(selectionCase<NodeCommandVarSelPCRUVE, UVE>(
        "UVE_PCR_yorder1_kept", with([](Sel& v) { v.yOrder = 1; }), with([](Sel& v) { v.yOrder = 10; }),
        [](UVE* p) { p->m_maxPCSpin->setValue(4); }, [](Sel& v) { v.maxPC = 4; }));
    cases.push_back(selectionCase<NodeCommandVarSelOPLSUVE, UVE>(
        "UVE_OPLS_include_unsorted", with([](Sel& v) { v.algorithm = 2; }),
        [](UVE* p) { p->m_forceIncludeEdit->setText(QStringLiteral("7,2")); },
        [](Sel& v) { v.include = {6, 1}; }));
    cases.push_back(selectionCase<NodeCommandVarSelOPLSDAUVE, UVE>(
        "UVE_OPLSDA_folds20000_kept", with([](Sel& v) { v.fold = 20000; }), with([](Sel& v) { v.fold = 10000; }),
        [](UVE* p) { p->m_centerCombo->setCurrentIndex(3); }, [](Sel& v) { v.centre = 2; }));
    // MC-UVE.
    cases.push_back(selectionCase<NodeCommandVarSelPLSMCUVE, MCUVE>(
        "MCUVE_PLS_ratio005_kept", with([](Sel& v) { v.ratio = 0.05; }), with([](Sel& v) { v.ratio = 0.1; }),
        [](MCUVE* p) { p->m_timesSpin->setValue(500); }, [](Sel& v) { v.times = 500; }));
    cases.push_back(selectionCase<NodeCommandVarSelPLSDAMCUVE, MCUVE>(
        "MCUVE_PLSDA_pcs12000_kept", with([](Sel& v) { v.maxPC = 12000; }), with([](Sel& v) { v.maxPC = 9999; }),
        [](MCUVE* p) { p->m_ratioSpin->setValue(0.3); }, [](Sel& v) { v.ratio = 0.3; }));
    cases.push_back(selectionCase<NodeCommandVarSelPCRMCUVE, MCUVE>(
        "MCUVE_PCR", Sel{}, [](MCUVE* p) { p->m_noisVarNumSpin->setValue(40); }, [](Sel& v) { v.noise = 40; }));
    cases.push_back(selectionCase<NodeCommandVarSelOPLSMCUVE, MCUVE>(
        "MCUVE_OPLS_exclude_zero_dropped", Sel{},
        [](MCUVE* p) { p->m_forceExcludeEdit->setText(QStringLiteral("3,0,12")); },
        [](Sel& v) { v.exclude = {2, 11}; }));
    cases.push_back(selectionCase<NodeCommandVarSelOPLSDAMCUVE, MCUVE>(
        "MCUVE_OPLSDA", Sel{}, [](MCUVE* p) { p->m_scaleCombo->setCurrentIndex(2); }, [](Sel& v) { v.scale = 0; }));
    // Selectivity ratio, VIP and S-plot.
    cases.push_back(selectionCase<NodeCommandVarSelSRPLS, Fit>(
        "SR_PLS_scaling4_kept", with([](Sel& v) { v.scale = 4; }), with([](Sel& v) { v.scale = -1; }),
        [](Fit* p) { p->m_thresholdSpin->setValue(1.5); }, [](Sel& v) { v.threshold = 1.5; }));
    cases.push_back(selectionCase<NodeCommandVarSelSRPLSDA, Fit>(
        "SR_PLSDA", Sel{}, [](Fit* p) { p->m_maxPCSpin->setValue(3); }, [](Sel& v) { v.maxPC = 3; }));
    cases.push_back(selectionCase<NodeCommandVarSelSRPCR, Fit>(
        "SR_PCR", Sel{}, [](Fit* p) { p->m_centerCombo->setCurrentIndex(0); }, [](Sel& v) { v.centre = -1; }));
    cases.push_back(selectionCase<NodeCommandVarSelSROPLS, Fit>(
        "SR_OPLS", Sel{}, [](Fit* p) { p->m_maxVarNumSpin->setValue(12); }, [](Sel& v) { v.maxVar = 12; }));
    cases.push_back(selectionCase<NodeCommandVarSelSROPLSDA, Fit>(
        "SR_OPLSDA_include_leading_zero", Sel{},
        [](Fit* p) { p->m_forceIncludeEdit->setText(QStringLiteral("1,05")); }, [](Sel& v) { v.include = {0, 4}; }));
    cases.push_back(selectionCase<NodeCommandVarSelVIPPLS, Fit>(
        "VIP_PLS_algorithm3_kept", with([](Sel& v) { v.algorithm = 3; }),
        [](Fit* p) { p->m_scaleCombo->setCurrentIndex(1); }, [](Sel& v) { v.scale = 1; }));
    cases.push_back(selectionCase<NodeCommandVarSelVIPPLSDA, Fit>(
        "VIP_PLSDA", Sel{}, [](Fit* p) { p->m_thresholdSpin->setValue(0.8); }, [](Sel& v) { v.threshold = 0.8; }));
    cases.push_back(selectionCase<NodeCommandVarSelVIPPCR, Fit>(
        "VIP_PCR", Sel{}, [](Fit* p) { p->m_maxPCSpin->setValue(2); }, [](Sel& v) { v.maxPC = 2; }));
    cases.push_back(selectionCase<NodeCommandVarSelVIPOPLS, Fit>(
        "VIP_OPLS_exclude_cleared", Sel{}, [](Fit* p) { p->m_forceExcludeEdit->clear(); },
        [](Sel& v) { v.exclude.reset(); }));
    cases.push_back(selectionCase<NodeCommandVarSelVIPOPLSDA, Fit>(
        "VIP_OPLSDA", Sel{}, [](Fit* p) { p->m_centerCombo->setCurrentIndex(1); }, [](Sel& v) { v.centre = 0; }));
    cases.push_back(selectionCase<NodeCommandVarSelOplsSPlot, Fit>(
        "SPlot_OPLS", Sel{}, [](Fit* p) { p->m_thresholdSpin->setValue(0.35); }, [](Sel& v) { v.threshold = 0.35; }));
    cases.push_back(selectionCase<NodeCommandVarSelOplsDASPlot, Fit>(
        "SPlot_OPLSDA", Sel{}, [](Fit* p) { p->m_maxPCSpin->setValue(5); }, [](Sel& v) { v.maxPC = 5; }));
    // The basic four alone.
    cases.push_back(selectionCase<NodeCommandVarSelFisherCoeff, Basic>(
        "Fisher", Sel{}, [](Basic* p) { p->m_thresholdSpin->setValue(4.0); }, [](Sel& v) { v.threshold = 4.0; }));
    cases.push_back(selectionCase<NodeCommandVarSelStepMLR, Basic>(
        "StepMLR_threshold1_kept", with([](Sel& v) { v.threshold = 1.0; }),
        with([](Sel& v) { v.threshold = 0.99; }), [](Basic* p) { p->m_maxVarNumSpin->setValue(8); },
        [](Sel& v) { v.maxVar = 8; }));
    cases.push_back(selectionCase<NodeCommandVarSelWeightedW, Basic>(
        "WeightedW_include_typed", Sel{}, [](Basic* p) { p->m_forceIncludeEdit->setText(QStringLiteral("12")); },
        [](Sel& v) { v.include = {11}; }));
    // CARS: ticking writes random sampling and shows the ratio row; an
    // unlisted scaling and the custom segments stay.
    using Cars = varSelect_CarsPLS_ParaDlg;
    using Frog = varSelect_RandomFrogPLS_ParaDlg;
    cases.push_back(selectionCase<NodeCommandVarSelCarsPLS, Cars>(
        "CARS_ticking_shows_ratio", with([](Sel& v) { v.randSampling = false; }),
        [](Cars* p) {
            p->m_randSamplingCheck->setChecked(true);
            EXPECT_TRUE(p->m_ratioSpin->isVisibleTo(p->m_paraGroupBox));
        },
        [](Sel& v) { v.randSampling = true; }));
    cases.push_back(selectionCase<NodeCommandVarSelCarsPLS, Cars>(
        "CARS_custom_segments_scaling3_kept", with([](Sel& v) { v.cvType = 4, v.scale = 3; }),
        with([](Sel& v) { v.cvType = 4, v.scale = -1; }), [](Cars* p) { p->m_timesSpin->setValue(500); },
        [](Sel& v) { v.times = 500; }));
    // Random frog: the threshold box ends at 1; 2.5 shows as 1 and stays
    // until edited; an unlisted evaluation index stays.
    cases.push_back(selectionCase<NodeCommandVarSelRandomfrogPLS, Frog>(
        "RandomFrog_PLS_threshold25_kept", Sel{}, with([](Sel& v) { v.threshold = 1.0; }),
        [](Frog* p) { p->m_initVarNumSpin->setValue(30); }, [](Sel& v) { v.initVar = 30; }));
    cases.push_back(selectionCase<NodeCommandVarSelRandomfrogPLSDA, Frog>(
        "RandomFrog_PLSDA_index2_kept", with([](Sel& v) { v.evalIndex = 2; }),
        with([](Sel& v) { v.evalIndex = 1, v.threshold = 1.0; }), [](Frog* p) { p->m_thresholdSpin->setValue(0.5); },
        [](Sel& v) { v.threshold = 0.5; }));
    cases.push_back(selectionCase<NodeCommandVarSelRandomfrogPLSDA, Frog>(
        "RandomFrog_PLSDA_index_chosen", with([](Sel& v) { v.threshold = 0.3; }),
        [](Frog* p) { p->m_evalIndexCombo->setCurrentIndex(0); }, [](Sel& v) { v.evalIndex = 0; }));
    // MIA: the SVM rows follow type and kernel; hidden values are still
    // written, and what the page cannot show stays. The classification
    // page writes the regression loss p as 0.1.
    using MIA = varSelect_MIA_Page;
    cases.push_back(selectionCase<NodeCommandVarSelMIA4SVC, MIA>(
        "MIA_SVC_polynomial_to_linear", Sel{},
        [](MIA* p) {
            QWidget* g = p->m_svmGroupBox;
            EXPECT_TRUE(p->m_degreeSpin->isVisibleTo(g) && p->m_gammaSpin->isVisibleTo(g));
            EXPECT_TRUE(p->m_nuSpin->isVisibleTo(g));
            EXPECT_FALSE(p->m_cSpin->isVisibleTo(g));
            p->m_kernelCombo->setCurrentIndex(LINEAR);
            EXPECT_FALSE(p->m_degreeSpin->isVisibleTo(g) || p->m_gammaSpin->isVisibleTo(g));
        },
        [](Sel& v) { v.kernel = LINEAR, v.p = 0.1; }));
    cases.push_back(selectionCase<NodeCommandVarSelMIA4SVR, MIA>(
        "MIA_SVR_nu_to_epsilon", with([](Sel& v) { v.svmType = NU_SVR, v.kernel = RBF; }),
        [](MIA* p) {
            QWidget* g = p->m_svmGroupBox;
            EXPECT_TRUE(p->m_nuSpin->isVisibleTo(g) && p->m_cSpin->isVisibleTo(g));
            EXPECT_FALSE(p->m_pSpin->isVisibleTo(g) || p->m_degreeSpin->isVisibleTo(g));
            EXPECT_TRUE(p->m_gammaSpin->isVisibleTo(g));
            p->m_svmTypeCombo->setCurrentIndex(0);
            EXPECT_TRUE(p->m_pSpin->isVisibleTo(g));
            EXPECT_FALSE(p->m_nuSpin->isVisibleTo(g));
        },
        [](Sel& v) { v.svmType = EPSILON_SVR; }));
    cases.push_back(selectionCase<NodeCommandVarSelMIA4SVR, MIA>(
        "MIA_SVR_unlisted_kept", with([](Sel& v) { v.svmType = C_SVC, v.kernel = 7, v.margin = 5, v.fold = 150; }),
        with([](Sel& v) { v.svmType = EPSILON_SVR, v.kernel = LINEAR, v.margin = 0, v.fold = 99; }),
        [](MIA* p) { p->m_timesSpin->setValue(400); }, [](Sel& v) { v.times = 400; }));
    cases.push_back(selectionCase<NodeCommandVarSelMIA4SVC, MIA>(
        "MIA_SVC_nu0_kept", with([](Sel& v) { v.nu = 0.0, v.svmType = C_SVC; }),
        [](MIA* p) { p->m_cSpin->setValue(35.0); }, [](Sel& v) { v.cost = 35.0, v.p = 0.1; }));
    // MWPLS: a narrower window cuts the components.
    using MW = varSelect_MWPLS_ParaDlg;
    cases.push_back(selectionCase<NodeCommandVarSelMWPLS, MW>(
        "MWPLS_window9_cuts_components", Sel{}, [](MW* p) { p->m_wndSizeSpin->setValue(9); },
        [](Sel& v) { v.window = 9, v.maxPC = 8; }));
    cases.push_back(selectionCase<NodeCommandVarSelMWPLS, MW>(
        "MWPLS_centring5_kept", with([](Sel& v) { v.centre = 5; }), with([](Sel& v) { v.centre = -1; }),
        [](MW* p) { p->m_scaleCombo->setCurrentIndex(0); }, [](Sel& v) { v.scale = -1; }));
    cases.push_back(selectionCase<NodeCommandVarSelUnweightedW, Basic>(
        "UnweightedW", Sel{}, [](Basic* p) { p->m_forceExcludeEdit->setText(QStringLiteral("5,5")); },
        [](Sel& v) { v.exclude = {4, 4}; }));
    return cases;
}

class ParameterPanels : public ::testing::TestWithParam<PanelCase>
{
};

} // namespace

TEST_P(ParameterPanels, OpenShowsAndOneEditWritesEveryValue)
{
    const PanelCase& c = GetParam();
    std::unique_ptr<NodeBase> node(c.make());
    std::unique_ptr<NodeBase> original(c.make());

    ParameterPanel panel = createParameterPanel(node.get());
    ASSERT_TRUE(panel);
    ASSERT_NE(panel.view(), nullptr);
    EXPECT_TRUE(sameParameters(node.get(), original.get())) << "opening changed the node";
    c.shows(panel);

    std::unique_ptr<QSignalSpy> changed;
    if (c.pretreatment)
        changed = std::make_unique<QSignalSpy>(panel.panel(), SIGNAL(paraChanged()));
    c.edit(panel);

    std::unique_ptr<NodeBase> expected(c.make());
    c.expected(expected.get());
    EXPECT_TRUE(sameParameters(node.get(), expected.get()))
        << qPrintable(node->GetDescription()) << "\nexpected\n" << qPrintable(expected->GetDescription());
    if (changed) {
        EXPECT_EQ(changed->count(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(All, ParameterPanels,
                         ::testing::ValuesIn([] {
                             auto all = modelCases();
                             for (auto& c : pretreatmentCases())
                                 all.push_back(c);
                             for (auto& c : selectionCases())
                                 all.push_back(c);
                             return all;
                         }()),
                         [](const ::testing::TestParamInfo<PanelCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });
