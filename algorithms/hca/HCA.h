#pragma once
// Agglomerative hierarchical clustering of the samples (rows) of a matrix:
// every sample starts as a leaf and the two closest clusters are merged until
// one cluster is left.

#include "HCATypes.h"
#include "core/Distances.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace HCA {

// One node of the cluster tree. A node owns its two children.
class VELTRANEDLL_EXPORT HCATrees
{
public:
    HCATrees() = default;
    // Destroys both sub-trees, then clears the parent's pointer to this node.
    ~HCATrees();
    HCATrees(const HCATrees&) = delete;
    HCATrees& operator=(const HCATrees&) = delete;

    HCATrees* m_pParentTree = nullptr;
    HCATrees* m_pSubHCATree1 = nullptr;
    HCATrees* m_pSubHCATree2 = nullptr;
    arma::Col<unsigned int> m_vSampleIndex;  // zero-based input rows: first child's, then second child's
    arma::Row<double> m_center;              // column means of the pretreated rows of the cluster
    double m_fDistanceOfTwoSubTress = 0.0;   // cluster distance at which the children were merged
    double m_fDistanceOfThisTree = 0.0;      // not set by the clustering
    int m_nIndex = 0;                        // merge level: n-1 for the first merge, 1 for the root, 0 for a leaf
};

// Result of a clustering; its owner destroys the tree through pHCATrees.
struct HCA_Model
{
    CDataPretreat::CenterMethod CenteringMethods = CDataPretreat::Center_None;
    CDataPretreat::ScaleMethod scaleMethod = CDataPretreat::Scale_None;
    arma::Mat<double> xCent;
    arma::Mat<double> xScale;
    arma::Mat<double> xWeights;
    Gfun::Distance_Type disType = Gfun::Euclidean;
    int disTypeParm = 0;
    HCALinkageMethods linkageMethods = Single_Linkage;
    HCATrees* pHCATrees = nullptr;
};

// X: n samples x m variables; weights: one per variable. The rows are
// weighted, centred and scaled (per variable), then clustered with the
// distance distType (distParm is the Minkowski exponent) and the linkage:
// single, complete and average read the sample distances, median takes the
// distance between cluster centres, Ward works on squared Euclidean distances
// (distType is replaced by 1) and updates them by Lance-Williams. The
// standardised and Mahalanobis types take their spread from all samples.
// Each step merges the pair of list positions a < b with the smallest
// distance (ties: smallest a, then smallest b), b's cluster first; a step
// without any finite distance merges positions 1 and 0.
// 0 with model filled (the previous tree is not destroyed); -2 for m < 1,
// n < 2 or weights of another length; -3 when stopped; -1 when the scatter
// matrix of the Mahalanobis type is singular. model changes only on success.
VELTRANEDLL_EXPORT Result applay(const arma::Mat<double>& X, const arma::Row<double>& weights, HCA_Model& model,
                                 Gfun::Distance_Type distType, int distParm, HCALinkageMethods linkage,
                                 CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
                                 const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user);

} // namespace HCA
} // namespace VLT
