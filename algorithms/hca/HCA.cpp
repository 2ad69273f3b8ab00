#include "HCA.h"

#include "core/BlasThreads.h"
#include "core/PairDistance.h"
#include "core/ProgressPulse.h"
#include "core/RegionFailure.h"
#include "core/ReleaseAside.h"
#include "core/SpreadSpace.h"
#include "core/StepRecord.h"
#include "core/Transpose.h"
#include "core/PairSums.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "pretreat/ColumnBlocks.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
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

bool euclideanKind(Gfun::Distance_Type type)
{
    return type == Gfun::Euclidean || type == Gfun::SquaredEuclidean;
}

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

// Column means of the rows of a cluster, summed as arma::mean sums the
// gathered rows: in the cluster's order, even and odd places apart. A merged
// cluster lists its first child's rows, then its second child's, so its sums
// go on from the first child's with the second child's rows alone.
class ClusterMeans
{
public:
    // Xt: X' (the rows as columns), kept while this lives.
    ClusterMeans(const arma::mat& X, const arma::mat& Xt) : m_X(X), m_Xt(Xt) {}
    ~ClusterMeans()
    {
        detail::releaseAside(m_even);
        detail::releaseAside(m_odd);
    }
    ClusterMeans(const ClusterMeans&) = delete;
    ClusterMeans& operator=(const ClusterMeans&) = delete;

    // Every sample a cluster of its own, by blocks on the library's threads
    // with check before each (true: stop); false when stopped.
    bool start(const std::function<bool()>& check)
    {
        const arma::uword m = m_Xt.n_rows, n = m_Xt.n_cols;
        m_even.set_size(m, n);
        m_odd.set_size(m, n);
        const arma::uword width = std::max<arma::uword>(1, (arma::uword(1) << 18) / std::max<arma::uword>(m, 1));
        const long long blocks = static_cast<long long>((n + width - 1) / width);
        std::atomic<bool> stopped{false};
        VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (n * m >= (1u << 18))
        for (long long b = 0; b < blocks; ++b) try {
            if (stopped.load() || check()) {
                stopped = true;
                continue;
            }
            const arma::uword c0 = static_cast<arma::uword>(b) * width, c1 = std::min(n, c0 + width) - 1;
            // A sum starts from +0, so a single -0 sums to +0.
            m_even.cols(c0, c1) = m_Xt.cols(c0, c1) + 0.0;
            m_odd.cols(c0, c1).zeros();
        } catch (...) {
            carried.keep();
        }
        carried.rethrow();
        return !stopped.load();
    }

    // Sums of slot s become those of first (held in slot s) followed by the
    // rows of second.
    void append(arma::uword s, arma::uword firstSize, const arma::Col<unsigned int>& second)
    {
        double* even = m_even.colptr(s);
        double* odd = m_odd.colptr(s);
        const arma::uword m = m_X.n_cols;
        for (arma::uword t = 0; t < second.n_elem; ++t) {
            double* to = (firstSize + t) % 2 == 0 ? even : odd;
            const double* row = m_Xt.colptr(second(t));
            for (arma::uword v = 0; v < m; ++v)
                to[v] += row[v];
        }
    }

    arma::rowvec mean(arma::uword s, const arma::Col<unsigned int>& members) const
    {
        const double count = static_cast<double>(members.n_elem);
        arma::rowvec out(m_X.n_cols);
        for (arma::uword v = 0; v < m_X.n_cols; ++v)
            out(v) = (m_even(v, s) + m_odd(v, s)) / count;
        // arma::mean's own form where the plain sum is not finite.
        if (!out.is_finite())
            out = arma::mean(m_X.rows(arma::conv_to<arma::uvec>::from(members)), 0);
        return out;
    }

private:
    const arma::mat& m_X;
    const arma::mat& m_Xt;
    arma::mat m_even, m_odd;   // one column per slot
};

// Sample distances of the rows of Z into D (n x n), both triangles, D's
// diagonal left alone. Columns in groups on the library's threads; false
// when check says stop.
bool sampleDistances(const arma::mat& Z, Gfun::Distance_Type type, int p, arma::mat& D,
                     const std::function<bool(arma::uword)>& check)
{
    const arma::uword n = Z.n_rows, m = Z.n_cols;
    constexpr arma::uword Group = 8;
    const long long groups = static_cast<long long>((n + Group - 1) / Group);
    const bool euclidean = euclideanKind(type);
    const arma::mat Zt = euclidean ? arma::mat() : arma::mat(Z.t());
    std::unique_ptr<detail::PairDistance> pair;
    if (!euclidean)
        pair = std::make_unique<detail::PairDistance>(Zt, Zt, type, p);
    // Check points about every 2^22 terms.
    const arma::uword rows = std::max<arma::uword>(64, (arma::uword(1) << 19) / m);
    std::atomic<bool> stopped{false};
    std::atomic<arma::uword> done{0};
    detail::SingleThreadedBlas blas;
    // Below the diagonal, column j from row j + 1 on: sample j against every
    // later one, as the later ones against it.
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (n * n * m >= (1u << 22))
    for (long long g = 0; g < groups; ++g) try {
        const arma::uword j0 = static_cast<arma::uword>(g) * Group, j1 = std::min(n, j0 + Group);
        const double* probe[Group];
        for (arma::uword j = j0; j < j1; ++j)
            probe[j - j0] = Z.memptr() + j;
        // Rows above a probe's own (within the group) are measured too; the
        // mirror below overwrites them with the same numbers.
        for (arma::uword k0 = j0 + 1; k0 < n && !stopped.load(); k0 += rows) {
            if (check(done.load())) {
                stopped = true;
                break;
            }
            const arma::uword k1 = std::min(n, k0 + rows);
            if (euclidean) {
                detail::squaredDifferenceSums(Z.memptr() + k0, n, k1 - k0, m, probe, n, j1 - j0, D.colptr(j0) + k0,
                                              n);
                if (type == Gfun::Euclidean)
                    for (arma::uword j = j0; j < j1; ++j)
                        for (arma::uword k = k0; k < k1; ++k)
                            D(k, j) = std::sqrt(D(k, j));
            } else {
                for (arma::uword j = j0; j < j1; ++j)
                    for (arma::uword k = std::max(k0, j + 1); k < k1; ++k)
                        D(k, j) = (*pair)(k, j);
            }
        }
        done += j1 - j0;
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    if (stopped.load())
        return false;
    // Above the diagonal, by tiles, a check point before each column of them.
    constexpr arma::uword Tile = 64;
    const long long tiles = static_cast<long long>((n + Tile - 1) / Tile);
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (n >= 2 * Tile)
    for (long long t = 0; t < tiles; ++t) try {
        if (stopped.load() || check(n)) {
            stopped = true;
            continue;
        }
        const arma::uword c0 = static_cast<arma::uword>(t) * Tile, c1 = std::min(n, c0 + Tile);
        for (arma::uword r0 = 0; r0 <= c0; r0 += Tile)
            for (arma::uword c = c0; c < c1; ++c)
                for (arma::uword r = r0; r < std::min(c, r0 + Tile); ++r)
                    D(r, c) = D(c, r);
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    return !stopped.load();
}

// The nearest later cluster of every cluster, kept as clusters merge. Each
// step merges the pair of list positions a < b with the smallest distance,
// the first such pair in the order of positions; for every position the
// nearest later position (the first on ties) and its distance are kept, so
// that a step looks at one number per position instead of at every pair.
// Where a cluster's nearest one has merged, its old distance stays as a
// bound below the distances left (none of which changed) and the cluster
// looks again only when that bound is the smallest of the step.
class NearestLater
{
public:
    explicit NearestLater(const arma::mat& D)
        : m_D(D), m_near(D.n_rows, 0), m_dist(D.n_rows, Inf), m_stale(D.n_rows, 0)
    {
    }

    // The nearest later position of every position, in runs of 64 on the
    // library's threads with check before each (true: stop); false when
    // stopped.
    bool start(const std::vector<arma::uword>& slot, const std::function<bool()>& check)
    {
        constexpr arma::uword Run = 64;
        const long long runs = static_cast<long long>((slot.size() + Run - 1) / Run);
        std::atomic<bool> stopped{false};
        VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (slot.size() >= 512)
        for (long long r = 0; r < runs; ++r) try {
            if (stopped.load() || check()) {
                stopped = true;
                continue;
            }
            const arma::uword a0 = static_cast<arma::uword>(r) * Run;
            for (arma::uword a = a0; a < std::min<arma::uword>(slot.size(), a0 + Run); ++a)
                look(slot, a);
        } catch (...) {
            carried.keep();
        }
        carried.rethrow();
        return !stopped.load();
    }

    // Positions (a, b) of the step's pair; (0, 1) without a finite distance.
    void pair(const std::vector<arma::uword>& slot, const std::vector<arma::uword>& position, arma::uword& a,
              arma::uword& b)
    {
        for (;;) {
            double best = Inf;
            arma::uword at = slot.size();
            for (arma::uword p = 0; p + 1 < slot.size(); ++p)
                if (m_dist[slot[p]] < best) {
                    best = m_dist[slot[p]];
                    at = p;
                }
            if (at == slot.size()) {
                a = 0;
                b = 1;
                return;
            }
            if (m_stale[slot[at]]) {
                look(slot, at);
                continue;
            }
            a = at;
            b = position[m_near[slot[at]]];
            return;
        }
    }

    // After a merge of slots gone and kept into slot kept, now at the last
    // position: the distances from every other cluster to it are in D.
    void merged(const std::vector<arma::uword>& slot, arma::uword kept, arma::uword gone)
    {
        const double* toNew = m_D.colptr(kept);
        for (arma::uword p = 0; p + 1 < slot.size(); ++p) {
            const arma::uword o = slot[p];
            if (m_near[o] == kept || m_near[o] == gone)
                m_stale[o] = 1;
            if (toNew[o] < m_dist[o]) {
                m_dist[o] = toNew[o];
                m_near[o] = kept;
                m_stale[o] = 0;
            }
        }
        m_dist[kept] = Inf;
        m_stale[kept] = 0;
        m_dist[gone] = Inf;
        m_stale[gone] = 0;
    }

private:
    // The nearest later position of position a, anew.
    void look(const std::vector<arma::uword>& slot, arma::uword a)
    {
        const arma::uword s = slot[a];
        const double* column = m_D.colptr(s);
        double best = Inf;
        arma::uword near = s;
        for (arma::uword b = a + 1; b < slot.size(); ++b) {
            const double d = column[slot[b]];
            if (d < best) {
                best = d;
                near = slot[b];
            }
        }
        m_dist[s] = best;
        m_near[s] = near;
        m_stale[s] = 0;
    }

    const arma::mat& m_D;
    std::vector<arma::uword> m_near;
    std::vector<double> m_dist;
    std::vector<unsigned char> m_stale;
};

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
    // alive with the step under way.
    const int total = static_cast<int>(2 * n);
    const bool large = VLT::detail::ProgressPulse::needed(n, n);
    const std::string initTitle = VeltraneDllLanguage::Instance()->getString("Init tree");
    const std::string mergeTitle = VeltraneDllLanguage::Instance()->getString("Merge tree");
    std::optional<VLT::detail::ProgressPulse> pulse;
    pulse.emplace(initTitle, total, control, callback, user, large);

    // Weighted, centred and scaled by blocks of columns with a check point
    // before each; where the scaling refuses the columns, as one matrix.
    arma::mat Xp, cent, scl;
    const detail::ReleaseOnExit releaseXp(Xp);
    const Result pretreated = CDataPretreat::pretreatColumns(X, weights, center, scale, Xp, cent, scl, [&] {
        return Gfun::CheckCancleOrPause(0, total, initTitle, false, *gMsgDataPool.getNextOne(), control,
                                        pulse->callback(), pulse->user())
               == Stopped;
    });
    if (pretreated == Stopped)
        return Stopped;
    if (pretreated != Success) {
        Xp = X;
        Xp.each_row() %= weights;
        CDataPretreat::Center(Xp, center, Xp, cent, 1);
        CDataPretreat::Scale(Xp, scale, Xp, scl, 1);
    }

    // Sample and centre distances are measured in the space where the spread
    // of all samples is already applied.
    detail::SpreadSpace space;
    if (space.fit(Xp, distType) != Success)
        return Failed;
    const arma::mat mappedRows = space.maps() ? space.map(Xp) : arma::mat();
    const arma::mat& Z = space.maps() ? mappedRows : Xp;
    const Gfun::Distance_Type zType = space.type();

    if (Gfun::CheckCancleOrPause(0, total, initTitle, false, *gMsgDataPool.getNextOne(), control,
                                 pulse->callback(), pulse->user())
        == Stopped)
        return Stopped;
    // Distances are kept by slot; slot[q] is the slot of list position q. A
    // merged cluster takes over the slot of one of its children.
    // Filled before it is read; a large table goes back to the system
    // behind the run's end.
    arma::mat D(n, n, arma::fill::none);
    const detail::ReleaseOnExit releaseD(D);
    // A large tree's check points also send the step under way when the
    // line is quiet (the pulse's own thread may wait for a core); a small
    // one's say when it holds.
    const auto stepCheck = [&](int step, const std::string& title) {
        if (large)
            return pulse->check();
        return Gfun::CheckCancleOrPause(step, total, title, true, *gMsgDataPool.getNextOne(), control,
                                        pulse->callback(), pulse->user())
               == Stopped;
    };
    const bool measured = sampleDistances(Z, zType, distParm, D, [&](arma::uword done) {
        pulse->finished(static_cast<int>(done));
        return stepCheck(static_cast<int>(done), initTitle);
    });
    if (!measured)
        return Stopped;
    D.diag().fill(Inf);
    int current = static_cast<int>(n);

    pulse.reset();
    pulse.emplace(mergeTitle, total, control, callback, user, large);
    pulse->continueLine();
    pulse->finished(current);
    // The merge line goes out as its step begins: the new pulse counts its
    // interval from now, so waiting for it would leave the caller up to two
    // intervals without a word across the change of step.
    if (large && callback != nullptr && user != nullptr && !control.pause.load() && !control.stop.load()) {
        VLT_VeltraneDLL_CallBackFun_Data& record = *gMsgDataPool.getNextOne();
        detail::fillStepRecord(record, current, total, mergeTitle, true);
        pulse->callback()(pulse->user(), &record);
    }
    const auto check = [&] { return stepCheck(current, mergeTitle); };
    // The samples as columns: the leaves' centres and the sums start there.
    arma::mat Xt;
    const detail::ReleaseOnExit releaseXt(Xt);
    if (!detail::transposeByBlocks(Xp, Xt, check))
        return Stopped;
    std::vector<std::unique_ptr<HCATrees>> list(n);
    for (arma::uword i = 0; i < n; ++i) {
        if (i % 1024 == 1023 && check())
            return Stopped;
        list[i] = std::make_unique<HCATrees>();
        list[i]->m_vSampleIndex = arma::Col<unsigned int>{static_cast<unsigned int>(i)};
        list[i]->m_center = Xt.col(i).t();
    }
    std::vector<arma::uword> slot(n), position(n);
    for (arma::uword i = 0; i < n; ++i)
        slot[i] = position[i] = i;
    ClusterMeans means(Xp, Xt);
    if (!means.start(check))
        return Stopped;
    // Centres in the mapped space, by slot, for the median linkage; the map
    // is linear, so a mapped centre is the mean of the mapped rows.
    const bool medianLinkage = linkage == Median_Linkage;
    // A centre's row is rowOf[slot]; the rows are packed anew to the live
    // clusters once a quarter of them hold merged-away centres, so that a
    // merge measures the new centre against few more rows than clusters.
    arma::mat zCentre = medianLinkage ? Z : arma::mat();
    std::vector<arma::uword> rowOf(medianLinkage ? n : 0);
    for (arma::uword i = 0; i < rowOf.size(); ++i)
        rowOf[i] = i;
    const arma::mat Zt = medianLinkage && space.maps() ? arma::mat(Z.t()) : arma::mat();
    std::optional<ClusterMeans> zMeans;
    if (medianLinkage && space.maps()) {
        zMeans.emplace(Z, Zt);
        if (!zMeans->start(check))
            return Stopped;
    }
    NearestLater nearest(D);
    if (!nearest.start(slot, check))
        return Stopped;

    int level = static_cast<int>(n) - 1;
    while (list.size() > 1) {
        if (check())
            return Stopped;
        pulse->finished(++current);

        arma::uword sa = 0, sb = 1;
        nearest.pair(slot, position, sa, sb);
        const double best = D(slot[sa], slot[sb]);

        auto node = std::make_unique<HCATrees>();
        HCATrees* first = list[sb].release();
        HCATrees* second = list[sa].release();
        node->m_pSubHCATree1 = first;
        node->m_pSubHCATree2 = second;
        first->m_pParentTree = node.get();
        second->m_pParentTree = node.get();
        node->m_fDistanceOfTwoSubTress = best < Inf ? best : Inf;
        node->m_nIndex = level--;
        node->m_vSampleIndex = arma::join_cols(first->m_vSampleIndex, second->m_vSampleIndex);

        const arma::uword slotFirst = slot[sb], slotSecond = slot[sa];
        const double nFirst = first->m_vSampleIndex.n_elem, nSecond = second->m_vSampleIndex.n_elem;
        means.append(slotFirst, first->m_vSampleIndex.n_elem, second->m_vSampleIndex);
        node->m_center = means.mean(slotFirst, node->m_vSampleIndex);
        if (zMeans)
            zMeans->append(slotFirst, first->m_vSampleIndex.n_elem, second->m_vSampleIndex);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(sb));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(sa));
        slot.erase(slot.begin() + static_cast<std::ptrdiff_t>(sb));
        slot.erase(slot.begin() + static_cast<std::ptrdiff_t>(sa));
        if (list.empty()) {
            list.push_back(std::move(node));
            break;
        }
        for (arma::uword p = sa; p < slot.size(); ++p)
            position[slot[p]] = p;

        // The merged cluster lives on in the first child's slot.
        const arma::uword s = slotFirst;
        if (medianLinkage) {
            const arma::uword live = slot.size() + 1;
            if (4 * live <= 3 * zCentre.n_rows) {
                arma::mat packed(live, m);
                for (arma::uword r = 0; r < slot.size(); ++r) {
                    packed.row(r) = zCentre.row(rowOf[slot[r]]);
                    rowOf[slot[r]] = r;
                }
                rowOf[s] = live - 1;
                zCentre = std::move(packed);
            }
            const arma::uword rows = zCentre.n_rows, rs = rowOf[s];
            zCentre.row(rs) = zMeans ? zMeans->mean(s, node->m_vSampleIndex) : node->m_center;
            if (euclideanKind(zType)) {
                const double* probe[1] = {zCentre.colptr(0) + rs};
                arma::vec d(rows);
                detail::squaredDifferenceSums(zCentre.memptr(), rows, rows, m, probe, rows, 1, d.memptr(), rows);
                for (const arma::uword o : slot) {
                    const double d2 = d(rowOf[o]);
                    D(o, s) = D(s, o) = zType == Gfun::Euclidean ? std::sqrt(d2) : d2;
                }
            } else {
                arma::uvec others(slot.size());
                for (arma::uword k = 0; k < slot.size(); ++k)
                    others(k) = rowOf[slot[k]];
                const arma::rowvec d = rowDistances(zCentre.rows(others), zCentre.row(rs), zType, distParm);
                for (arma::uword k = 0; k < others.n_elem; ++k)
                    D(slot[k], s) = D(s, slot[k]) = d(k);
            }
        } else {
            const double dab = D(slotFirst, slotSecond);
            for (std::size_t k = 0; k < slot.size(); ++k) {
                const arma::uword o = slot[k];
                const double nk = list[k]->m_vSampleIndex.n_elem;
                const double d = lanceWilliams(linkage, D(o, slotFirst), D(o, slotSecond), dab, nFirst, nSecond, nk);
                D(o, s) = D(s, o) = d;
            }
        }
        // The second child's slot is never read again.
        D(s, s) = Inf;
        list.push_back(std::move(node));
        slot.push_back(s);
        position[s] = slot.size() - 1;
        nearest.merged(slot, s, slotSecond);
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
