#include "HCA.h"

#include "core/ProgressPulse.h"
#include "core/SpreadSpace.h"
#include "core/VeltraneDllLanguage.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VLT {
namespace HCA {

HCATrees::~HCATrees()
{
    delete m_pSubHCATree1;
    delete m_pSubHCATree2;
    if (m_pParentTree) {
        if (m_pParentTree->m_pSubHCATree1 == this)
            m_pParentTree->m_pSubHCATree1 = nullptr;
        if (m_pParentTree->m_pSubHCATree2 == this)
            m_pParentTree->m_pSubHCATree2 = nullptr;
    }
}

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// Distances from every row of A to the single row b, in the mapped space.
arma::rowvec rowDistances(const arma::mat& A, const arma::rowvec& b, Gfun::Distance_Type type, int p)
{
    arma::mat d;
    Gfun::pdist2(A, arma::Col<int>(A.n_rows, arma::fill::ones), arma::mat(b), d, type, p, 1);
    return d;
}

// Distance of the merged cluster (children a, b with na, nb samples) to a
// cluster k of nk samples, from the children's distances to k.
double lanceWilliams(HCALinkageMethods linkage, double dka, double dkb, double dab, double na, double nb, double nk)
{
    switch (linkage) {
    case Single_Linkage:
        return std::min(dka, dkb);
    case Complete_Linkage:
        return std::max(dka, dkb);
    case Average_Linkage:
        return (na * dka + nb * dkb) / (na + nb);
    default: // Ward, on squared Euclidean distances
        return ((nk + na) * dka + (nk + nb) * dkb - nk * dab) / (nk + na + nb);
    }
}

} // namespace

Result applay(const arma::Mat<double>& X, const arma::Row<double>& weights, HCA_Model& model,
              Gfun::Distance_Type distType, int distParm, HCALinkageMethods linkage,
              CDataPretreat::CenterMethod center, CDataPretreat::ScaleMethod scale,
              const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    const arma::uword n = X.n_rows, m = X.n_cols;
    if (m < 1 || n < 2 || weights.n_elem != m)
        return BadInput;
    if (linkage == Ward_Linkage)
        distType = Gfun::SquaredEuclidean;
    // The steps say nothing unless paused; a large tree's line is kept
    // alive with the step under way (every step passes the n x n table).
    const int total = static_cast<int>(2 * n);
    const bool large = VLT::detail::ProgressPulse::needed(n, n);
    const std::string initTitle = VeltraneDllLanguage::Instance()->getString("Init tree");
    const std::string mergeTitle = VeltraneDllLanguage::Instance()->getString("Merge tree");
    std::optional<VLT::detail::ProgressPulse> pulse;
    pulse.emplace(initTitle, total, control, callback, user, large);

    arma::mat Xp = X;
    Xp.each_row() %= weights;
    arma::mat cent, scl;
    CDataPretreat::Center(Xp, center, Xp, cent, 1);
    CDataPretreat::Scale(Xp, scale, Xp, scl, 1);

    // Sample and centre distances are measured in the space where the spread
    // of all samples is already applied.
    detail::SpreadSpace space;
    if (space.fit(Xp, distType) != Success)
        return Failed;
    const arma::mat Z = space.map(Xp);
    const Gfun::Distance_Type zType = space.type();

    std::vector<std::unique_ptr<HCATrees>> list(n);
    for (arma::uword i = 0; i < n; ++i) {
        list[i] = std::make_unique<HCATrees>();
        list[i]->m_vSampleIndex = arma::Col<unsigned int>{static_cast<unsigned int>(i)};
        list[i]->m_center = Xp.row(i);
    }

    int current = 0;
    // Distances are kept by slot; slot[q] is the slot of list position q. A
    // merged cluster takes over the slot of one of its children.
    arma::mat D(n, n, arma::fill::value(Inf));
    for (arma::uword j = 0; j < n; ++j) {
        if (Gfun::CheckCancleOrPause(current, total, initTitle, j > 0, *gMsgDataPool.getNextOne(), control,
                                     pulse->callback(), pulse->user())
            == Stopped)
            return Stopped;
        pulse->finished(++current);
        if (j + 1 < n) {
            const arma::rowvec d = rowDistances(Z.rows(j + 1, n - 1), Z.row(j), zType, distParm);
            D(j, arma::span(j + 1, n - 1)) = d;
            D(arma::span(j + 1, n - 1), j) = d.t();
        }
    }
    pulse.reset();
    pulse.emplace(mergeTitle, total, control, callback, user, large);
    pulse->continueLine();
    pulse->finished(current);
    std::vector<arma::uword> slot(n);
    for (arma::uword i = 0; i < n; ++i)
        slot[i] = i;
    // Centres in the mapped space, by slot, for the median linkage.
    arma::mat zCentre = (linkage == Median_Linkage) ? Z : arma::mat();

    int level = static_cast<int>(n) - 1;
    while (list.size() > 1) {
        if (Gfun::CheckCancleOrPause(current, total, mergeTitle, true, *gMsgDataPool.getNextOne(), control,
                                     pulse->callback(), pulse->user())
            == Stopped)
            return Stopped;
        pulse->finished(++current);

        // Smallest distance over list positions a < b, first found wins;
        // without a finite one, positions 0 and 1 merge.
        const arma::uword q = list.size();
        double best = Inf;
        arma::uword sa = 0, sb = 1;
        for (arma::uword a = 0; a + 1 < q; ++a) {
            const double* column = D.colptr(slot[a]);
            for (arma::uword b = a + 1; b < q; ++b) {
                const double d = column[slot[b]];
                if (d < best) {
                    best = d;
                    sa = a;
                    sb = b;
                }
            }
        }

        auto node = std::make_unique<HCATrees>();
        HCATrees* first = list[sb].release();
        HCATrees* second = list[sa].release();
        node->m_pSubHCATree1 = first;
        node->m_pSubHCATree2 = second;
        first->m_pParentTree = node.get();
        second->m_pParentTree = node.get();
        node->m_fDistanceOfTwoSubTress = best;
        node->m_nIndex = level--;
        node->m_vSampleIndex = arma::join_cols(first->m_vSampleIndex, second->m_vSampleIndex);
        node->m_center = arma::mean(Xp.rows(arma::conv_to<arma::uvec>::from(node->m_vSampleIndex)), 0);

        const arma::uword slotFirst = slot[sb], slotSecond = slot[sa];
        const double nFirst = first->m_vSampleIndex.n_elem, nSecond = second->m_vSampleIndex.n_elem;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(sb));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(sa));
        slot.erase(slot.begin() + static_cast<std::ptrdiff_t>(sb));
        slot.erase(slot.begin() + static_cast<std::ptrdiff_t>(sa));
        if (list.empty()) {
            list.push_back(std::move(node));
            break;
        }

        // The merged cluster lives on in the first child's slot.
        const arma::uword s = slotFirst;
        if (linkage == Median_Linkage) {
            // The map to the spread space is linear: the mapped centre is the
            // mean of the mapped rows.
            const arma::rowvec zc = arma::mean(Z.rows(arma::conv_to<arma::uvec>::from(node->m_vSampleIndex)), 0);
            zCentre.row(s) = zc;
            const arma::uvec others = arma::conv_to<arma::uvec>::from(slot);
            const arma::rowvec d = rowDistances(zCentre.rows(others), zc, zType, distParm);
            for (arma::uword k = 0; k < others.n_elem; ++k)
                D(others(k), s) = D(s, others(k)) = d(k);
        } else {
            const double dab = D(slotFirst, slotSecond);
            for (std::size_t k = 0; k < slot.size(); ++k) {
                const arma::uword o = slot[k];
                const double nk = list[k]->m_vSampleIndex.n_elem;
                const double d = lanceWilliams(linkage, D(o, slotFirst), D(o, slotSecond), dab, nFirst, nSecond, nk);
                D(o, s) = D(s, o) = d;
            }
        }
        D(slotSecond, arma::span::all).fill(Inf);
        D(arma::span::all, slotSecond).fill(Inf);
        D(s, s) = Inf;
        list.push_back(std::move(node));
        slot.push_back(s);
    }

    model.CenteringMethods = center;
    model.scaleMethod = scale;
    model.xCent = cent;
    model.xScale = scl;
    model.xWeights = weights;
    model.disType = distType;
    model.disTypeParm = distParm;
    model.linkageMethods = linkage;
    model.pHCATrees = list.front().release();
    return Success;
}

} // namespace HCA
} // namespace VLT
