#include "PLS1LeaveOneOut.h"
#include "PLS1Decomposition.h"

#include "core/BlasThreads.h"
#include "core/Gemm.h"
#include "core/RegionFailure.h"
#include "core/SubsetSquares.h"
#include "core/CVFolds.h"
#include "core/VeltraneDLL.h"
#include "pls/LeaveOneOutBasis.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>

namespace VLT {
namespace PLS1 {
namespace detail {

namespace {

// The floor the pretreatment puts under a divisor, as the engine applies it.
double floored(double f) { return f < 1e-15 ? 1.0 : f; }

// What every fold is down-dated from: the working copy Z, centred (and
// scaled) on all n samples, Z'Z, its column sums and sums of squares, and the
// response centred on all samples with Z' times it.
struct Totals
{
    const arma::mat& Z;
    arma::mat S;              // p x p
    arma::vec sums, squares;  // p
    arma::vec divisor;        // p  the working copy's scale (ones unscaled)
    arma::vec noCentre;       // p  what an uncentred fold subtracts from Z
    arma::vec e;              // n  y - mean(y), weighted
    arma::vec g;              // p  Z'e
    double yMean = 0.0, eSquares = 0.0;
    double largest = 0.0;     // the largest eigenvalue of S
    bool meanCentred = true, scaled = false, sqrtScale = false;
    // Uncentred folds whose offset is kept apart (FoldCrossProducts::offsetApart):
    // down-dated about their means, the offset in each model's own row.
    bool apart = false;

    explicit Totals(const arma::mat& workingCopy) : Z(workingCopy) {}
};

// The batch's folds in the units of Z, one column each: the left-out row z,
// the fold's shift m and h = S_k - n_k m / 2 (its centred cross-product is
// Z'Z - z z' - h m' - m h'), its factor f (the working copy's divisor over
// the fold's), the left-out row as the fold pretreats it (deflated as the
// components come), the fold's deflated X'y, and f .* r of the component.
struct Batch
{
    arma::mat z, m, h, f, e, s, v;
    arma::mat gv;                      // p x B  the cross-product times v
    arma::mat w;                       // p x B  the unit weights, where the offset is kept apart
    arma::mat o, x;                    // p x B  there: the deflated offsets, and e with them
    arma::mat scores;                  // B x A  of the left-out samples
    std::vector<KernelModel> models;   // Wstar, P, q and score sums; W is not kept
    arma::vec yCent;
    std::vector<RoundingScale> scales; // what each fold's components are judged against
    arma::vec residualSquares;         // the squares of each fold's y residual
    arma::vec largest;                 // the largest eigenvalue of each fold's cross-product, bounded

    // Every column a batch uses is written before it is read: no pass to
    // clear them first, which held a small run on one thread for
    // milliseconds.
    Batch(arma::uword p, arma::uword B, arma::uword A)
        : z(p, B, arma::fill::none), m(p, B, arma::fill::none), h(p, B, arma::fill::none), f(p, B, arma::fill::none),
          e(p, B, arma::fill::none), s(p, B, arma::fill::none), v(p, B, arma::fill::none), gv(p, B, arma::fill::none),
          w(p, B, arma::fill::none), scores(B, A), models(B), yCent(B), scales(B), residualSquares(B), largest(B)
    {
    }

    // The W* and P of a group of folds that runs whole on one thread. They
    // are needed only while it runs: the groups in flight lend them to their
    // folds' models and pass them on, so that a batch faults in those of one
    // group per thread, not those of every fold (the first batch's pages,
    // faulted in on all threads at once, held it for milliseconds).
    struct GroupModels
    {
        std::vector<arma::mat> Wstar, P;
    };
    std::unique_ptr<GroupModels> takeGroupModels()
    {
        std::lock_guard<std::mutex> g(lock);
        if (idle.empty())
            return std::make_unique<GroupModels>();
        std::unique_ptr<GroupModels> out = std::move(idle.back());
        idle.pop_back();
        return out;
    }
    // Without room to keep them they are freed: the next group sizes its own.
    void returnGroupModels(std::unique_ptr<GroupModels> m) noexcept
    {
        std::lock_guard<std::mutex> g(lock);
        try {
            idle.push_back(std::move(m));
        } catch (...) {
        }
    }

private:
    std::mutex lock;
    std::vector<std::unique_ptr<GroupModels>> idle;
};

// Lends a group's W* and P to the models of folds b0 .. b1 - 1 while it
// lives, and takes them back.
class LentModels
{
public:
    LentModels(Batch& w, arma::uword b0, arma::uword b1) : m_w(w), m_b0(b0), m_b1(b1), m_store(w.takeGroupModels())
    {
        m_store->Wstar.resize(std::max<std::size_t>(m_store->Wstar.size(), b1 - b0));
        m_store->P.resize(m_store->Wstar.size());
        for (arma::uword b = b0; b < b1; ++b) {
            m_w.models[b].Wstar.swap(m_store->Wstar[b - b0]);
            m_w.models[b].P.swap(m_store->P[b - b0]);
        }
    }
    ~LentModels()
    {
        for (arma::uword b = m_b0; b < m_b1; ++b) {
            m_w.models[b].Wstar.swap(m_store->Wstar[b - m_b0]);
            m_w.models[b].P.swap(m_store->P[b - m_b0]);
        }
        m_w.returnGroupModels(std::move(m_store));
    }
    LentModels(const LentModels&) = delete;
    LentModels& operator=(const LentModels&) = delete;

private:
    Batch& m_w;
    arma::uword m_b0, m_b1;
    std::unique_ptr<Batch::GroupModels> m_store;
};

void setUpFold(const Totals& t, arma::uword i, arma::uword b, Batch& w)
{
    const arma::uword n = t.Z.n_rows, p = t.Z.n_cols;
    const double nk = static_cast<double>(n - 1);
    double* z = w.z.colptr(b);
    double* m = w.m.colptr(b);
    double* h = w.h.colptr(b);
    double* f = w.f.colptr(b);
    double* e = w.e.colptr(b);
    double* s = w.s.colptr(b);
    for (arma::uword j = 0; j < p; ++j)
        z[j] = t.Z(i, j);
    const double ei = t.e(i);
    for (arma::uword j = 0; j < p; ++j) {
        const double Sk = t.sums(j) - z[j];   // the fold's column sum
        const double mean = Sk / nk;
        f[j] = 1.0;
        if (t.scaled) {
            // As the engine's subsets: sums of squares about the fold's mean.
            const double rest = squaresWithout(t.Z, j, i, t.squares(j), t.sums(j));
            const double sd = t.divisor(j) * std::sqrt(std::max(0.0, rest) / (nk - 1.0));
            f[j] = t.divisor(j) / floored(t.sqrtScale ? std::sqrt(sd) : sd);
        }
        m[j] = t.meanCentred || t.apart ? mean : t.noCentre(j);
        h[j] = Sk - 0.5 * nk * m[j];
        // Where the offset is kept apart the left-out row too is taken about
        // the fold's means (offsetSteps).
        e[j] = (z[j] - (t.meanCentred || t.apart ? mean : t.noCentre(j))) * f[j];
        // Z_k'(y_k - mean y_k) = Z'e - z e_i + (S_k) e_i / n_k.
        s[j] = (t.g(j) + ei * (t.sums(j) - static_cast<double>(n) * z[j]) / nk) * f[j];
    }
    w.yCent(b) = t.yMean - ei / nk;
    // The slot's model serves a fold of every batch; its matrices are
    // written afresh, its state is set here: a fold that came out spent in
    // the previous batch would silence every component of this one.
    KernelModel& km = w.models[b];
    km.spent = false;
    km.nTrain = nk;
    km.yCent = w.yCent(b);
    if (t.apart)
        km.offset = (w.m.col(b) - t.noCentre) % w.f.col(b);
    // The fold's columns about its centre hold no more than Z's, its shift's
    // share aside; its response's squares about its mean are down-dated.
    const auto fb = w.f.col(b);
    const arma::vec mb = t.apart ? t.noCentre : arma::vec(w.m.col(b));
    const double ySquares = std::max(0.0, t.eSquares - ei * ei * static_cast<double>(n) / nk);
    w.scales[b] = RoundingScale{arma::accu(arma::square(fb) % (t.squares + nk * arma::square(mb))), ySquares, nk,
                                static_cast<double>(p)};
    if (t.apart)
        w.scales[b].spreadSquares = arma::accu(arma::square(fb) % t.squares);
    w.residualSquares(b) = ySquares;
    // Z_k'Z_k less its centre's share lies under Z'Z; the scale stretches it
    // by at most the largest factor.
    const double stretch = fb.max();
    w.largest(b) = t.largest * stretch * stretch;
    km.handedOver = spreadIsRounding(ySquares, ySquares + nk * w.yCent(b) * w.yCent(b), nk);
}

// The tiles of the product S V (p x p times p x B), each a whole product
// on one thread, set by the shape alone so that every column comes out the
// same for any number of threads: narrow enough for sixteen of them where p
// is small, no narrower than 16 columns.
struct Tile
{
    arma::uword r0, c0, rows, cols;
};

// The side of S up to which it is one tile: 512 KB, at hand in each core's
// cache.
constexpr arma::uword OneTile = 256;

// Folds a group runs together, set by the batch's size alone: narrow
// enough for sixteen groups, no narrower than 16 folds.
arma::uword groupWidth(arma::uword B)
{
    arma::uword width = 128;
    while (width > 16 && (B + width - 1) / width < 16)
        width /= 2;
    return width;
}

// Folds of a leave-one-out batch in the basis that run their components in
// step, set by the batch's size alone: 16, fewer until the batch has eight
// groups for the threads, no fewer than 2.
arma::uword rowGroupWidth(arma::uword B)
{
    arma::uword width = 16;
    while (width > 2 && (B + width - 1) / width < 8)
        width /= 2;
    return width;
}

std::vector<Tile> productTiles(arma::uword p, arma::uword B)
{
    const arma::uword rowTile = OneTile, rowTiles = (p + rowTile - 1) / rowTile;
    arma::uword colTile = 128;
    while (colTile > 16 && rowTiles * ((B + colTile - 1) / colTile) < 16)
        colTile /= 2;
    std::vector<Tile> tiles;
    for (arma::uword c0 = 0; c0 < B; c0 += colTile)
        for (arma::uword r0 = 0; r0 < p; r0 += rowTile)
            tiles.push_back({r0, c0, std::min(rowTile, p - r0), std::min(colTile, B - c0)});
    return tiles;
}

// Runs body(i) for i = 0 .. count - 1, each item whole on one thread: as
// tasks of the team this thread already runs in (inTeam, from its single
// thread), else on a team of the library's threads. body throws nothing.
template <typename Fn>
void eachItem(bool inTeam, long long count, Fn body)
{
    if (inTeam) {
#pragma omp taskloop grainsize(1)
        for (long long i = 0; i < count; ++i)
            body(i);
        return;
    }
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (count > 1)
    for (long long i = 0; i < count; ++i)
        body(i);
}

// Runs fn(b) for the batch's folds on the library's threads, each fold
// whole on one thread; the first exception is thrown again afterwards.
template <typename Fn>
void eachFold(arma::uword B, Fn fn, bool inTeam = false)
{
    std::exception_ptr failure;
    std::mutex lock;
    eachItem(inTeam, static_cast<long long>(B), [&](long long bb) {
        try {
            fn(static_cast<arma::uword>(bb));
        } catch (...) {
            std::lock_guard<std::mutex> g(lock);
            if (!failure)
                failure = std::current_exception();
        }
    });
    if (failure)
        std::rethrow_exception(failure);
}

// Adds the squared residuals of the left-out rows in columns b0 .. b1 - 1
// of E to out (one per variable), fold after fold in fold order.
void addColumnSquares(const arma::mat& E, arma::uword b0, arma::uword b1, double* out)
{
    const arma::uword p = E.n_rows;
    for (arma::uword b = b0; b < b1; ++b) {
        const double* col = E.colptr(b);
        for (arma::uword j = 0; j < p; ++j)
            out[j] += col[j] * col[j];
    }
}

// Whether the responses of the fold without sample i are all equal: NIPALS
// stops there ("u'u is zero"), and so must the fold here.
struct ConstantFolds
{
    arma::vec values;
    arma::uvec counts;

    explicit ConstantFolds(const arma::vec& y)
    {
        const arma::vec u = arma::unique(y);
        if (u.n_elem <= 2) {
            values = u;
            counts.set_size(u.n_elem);
            for (arma::uword k = 0; k < u.n_elem; ++k)
                counts(k) = arma::accu(y == u(k));
        }
    }
    bool without(double yi) const
    {
        if (values.n_elem == 1)
            return true;
        for (arma::uword k = 0; k < values.n_elem; ++k)
            if (values(k) == yi)
                return counts(k) == 1;
        return false;
    }
};

// Every fold of one batch, component by component; then the left-out rows
// deflated and recorded, and respond(b) for each fold b with its scores. A
// fold with a component the down-dates cannot decide is handed over (its
// model's handedOver) and records nothing here. inTeam (S in one tile
// only): the groups of folds go as tasks to the team this thread runs in.
Result runBatch(const Totals& t, const arma::uvec& leftOut, arma::uword k0, arma::uword B, arma::uword A,
                bool keepX, bool predictionsOnly, const ConstantFolds& constant,
                const VLT_VeltraneDLL_Control_Data& control, arma::mat& colSquares, FoldTables& s, Batch& w,
                const std::function<void(arma::uword)>& respond, bool inTeam)
{
    const arma::uword p = t.Z.n_cols;
    const double pd = static_cast<double>(p);
    const arma::vec y = t.e + t.yMean;
    auto sampleOf = [&](arma::uword b) { return leftOut(k0 + b); };
    // The rows as recorded: where the offset is kept apart, e about the
    // fold's means with the deflated offset added.
    arma::mat& rows = t.apart ? w.x : w.e;
    auto record = [&](arma::uword b, arma::uword a) {
        const arma::uword i = sampleOf(b);
        const arma::vec E(rows.colptr(b), p, false, true);
        s.xSample(i, a) = arma::dot(E, E) / pd;
        if (keepX)
            s.xRes(a).row(i) = E.t();
    };
    auto setUp = [&](arma::uword b) {
        const arma::uword i = sampleOf(b);
        setUpFold(t, i, b, w);
        KernelModel& km = w.models[b];
        // NIPALS stops where the fold's responses are all equal.
        km.handedOver = km.handedOver || constant.without(y(i));
        km.Wstar.set_size(p, A);
        km.P.set_size(p, A);
        km.q.set_size(A);
        km.scoreSquares.set_size(A);
        km.scoreSums.set_size(A);
        km.levels.set_size(A);
        if (t.apart) {
            km.offsetScores.zeros(A);
            km.centredSquares.zeros(A);
        }
    };
    if (t.apart) {
        w.o.set_size(p, B);
        w.x.set_size(p, B);
    }

    // One component of fold b in two halves around the product with the
    // batch's cross-product (GV = S V over all folds): its weight projection
    // into V, then, given GV, the rest of it.
    auto project = [&](arma::uword b, arma::uword a) {
        if (w.models[b].handedOver || w.models[b].spent) {
            w.v.col(b).zeros();
            return;
        }
        const arma::vec sb(w.s.colptr(b), p, false, true);
        if (t.apart)
            w.w.col(b) = sb / arma::norm(sb, 2);
        const arma::vec r = componentProjection(sb, a, w.models[b], w.scales[b]);
        w.v.col(b) = r % w.f.col(b);
    };
    auto finish = [&](arma::uword b, arma::uword a) {
        KernelModel& km = w.models[b];
        if (km.handedOver || km.spent)
            return;
        const auto v = w.v.col(b), z = w.z.col(b), m = w.m.col(b), h = w.h.col(b), f = w.f.col(b);
        // The fold's pretreated covariance times r: f .* ((Z'Z - z z' - h m' - m h') (f .* r)).
        arma::vec u = (w.gv.col(b) - z * arma::dot(z, v) - h * arma::dot(m, v) - m * arma::dot(h, v)) % f;
        const auto r = km.Wstar.col(a);
        arma::vec sb(w.s.colptr(b), p, false, true);
        // t't = r'X_k'X_k r and t'y_k = r'X_k'y_k with the deflated X'y.
        double tt = arma::dot(r, u), tau = 0.0;
        const double centred = tt;
        if (t.apart)
            tau = offsetComponent(a, w.w.col(b), km.nTrain, km, u, tt);
        const double q = arma::dot(sb, r) / tt;
        const double rr = arma::dot(r, r);
        // Folds with the offset apart are about their means as centred
        // ones are, and held to the same bounds.
        if (!predictionsOnly && (t.meanCentred || t.apart)
            && (!crossProductResolves(tt, rr, w.largest(b))
                || !deflatedResponseHolds(w.residualSquares(b), w.scales[b].ySquares))) {
            km.handedOver = true;
            return;
        }
        if (!takeComponent(judgeFoldComponent(tt, rr, q, w.scales[b], km.levels(a), predictionsOnly), a, km))
            return;
        w.residualSquares(b) -= q * q * tt;
        // 1'X_k r: zero for a fold centred on its own mean.
        const double sum = t.meanCentred ? 0.0
            : t.apart                    ? km.nTrain * tau
                                         : arma::dot(h - 0.5 * km.nTrain * m, v);
        finishComponent(a, u, tt, q, sum, sb, km);
        if (t.apart)
            deflateOffset(a, tau, centred, km);
    };
    if (VLT::stopRequested(control))
        return Stopped;
    std::atomic<bool> halt{false}, stopped{false};
    VLT::detail::RegionFailure carried;
    // The check before each later component, from any of the threads.
    const auto goOn = [&](arma::uword a) {
        if (halt.load() || carried.failed())
            return false;
        if (a > 0 && VLT::stopRequested(control)) {
            stopped = true;
            halt = true;
            return false;
        }
        return true;
    };
    const arma::uword width = groupWidth(B);
    const long long groups = static_cast<long long>((B + width - 1) / width);
    if (p > OneTile) {
        // The components of all folds in one region of the library's
        // threads, two waits a component: pass a finishes component a - 1 of
        // each fold and projects component a (the first sets the fold up);
        // its product follows in tiles fixed by the shape.
        const std::vector<Tile> tiles = productTiles(p, B);
        const long long folds = static_cast<long long>(B), tileCount = static_cast<long long>(tiles.size());
        bool go = true;
#pragma omp parallel num_threads(VLT::openmpThreadCount()) if (B > 1)
        for (arma::uword a = 0; a <= A && go; ++a) {
#pragma omp for schedule(dynamic)
            for (long long bb = 0; bb < folds; ++bb) try {
                if (carried.failed())
                    continue;
                if (a == 0)
                    setUp(static_cast<arma::uword>(bb));
                else
                    finish(static_cast<arma::uword>(bb), a - 1);
                if (a < A)
                    project(static_cast<arma::uword>(bb), a);
            } catch (...) {
                carried.keep();
            }
            if (a == A)
                break;
            // On the calling thread while the others take the tiles; every
            // thread reads go after the wait.
#pragma omp master
            go = a + 1 == A || goOn(a + 1);
#pragma omp for schedule(dynamic)
            for (long long tt = 0; tt < tileCount; ++tt) try {
                const Tile& tile = tiles[static_cast<std::size_t>(tt)];
                VLT::detail::gemm("N", "N", tile.rows, tile.cols, p, t.S.memptr() + tile.r0, p,
                                  w.v.colptr(tile.c0), p, 0.0, w.gv.memptr() + tile.r0 + tile.c0 * p, p);
            } catch (...) {
                carried.keep();
            }
        }
        carried.rethrow();
        if (stopped.load())
            return Stopped;
    }

    // The left-out rows through the models; a fold handed over adds
    // nothing. Past the end of a fold's sequence its row stays as it is.
    std::vector<arma::uword> formed(B, 0);
    const auto start = [&](arma::uword b) {
        if (w.models[b].handedOver) {
            rows.col(b).zeros();
            return;
        }
        if (t.apart) {
            w.o.col(b) = (w.m.col(b) - t.noCentre) % w.f.col(b);
            w.x.col(b) = w.e.col(b) + w.o.col(b);
        }
        record(b, 0);
    };
    const auto deflate = [&](arma::uword b, arma::uword a) {
        const KernelModel& km = w.models[b];
        if (km.handedOver)
            return;
        arma::vec E(w.e.colptr(b), p, false, true);
        double score = 0.0;
        if (a < formed[b]) {
            score = arma::dot(E, km.Wstar.col(a));
            E -= score * km.P.col(a);
            if (t.apart) {
                // As offsetSteps deflates the offset.
                score += km.offsetScores(a);
                w.o.col(b) -= km.offsetScores(a) * km.P.col(a);
                w.x.col(b) = E + w.o.col(b);
            }
        }
        w.scores(b, a) = score;
        record(b, a + 1);
    };
    // Each group of folds on one thread, its squares of each count summed
    // per variable in fold order; past the group's last end its squares are
    // those of that count. The groups' sums go to each variable's in group
    // order: the same numbers for any number of threads. Each fold's
    // responses follow on the same thread: they write its own sample's rows.
    std::vector<arma::mat> shares(keepX ? 0 : static_cast<std::size_t>(groups));
    const auto recordGroup = [&](long long gg) {
        const arma::uword b0 = static_cast<arma::uword>(gg) * width, b1 = std::min(B, b0 + width);
        for (arma::uword b = b0; b < b1; ++b)
            if (!w.models[b].handedOver)
                formed[b] = formedComponents(w.models[b]);
        arma::uword reach = 0;
        for (arma::uword b = b0; b < b1; ++b)
            reach = std::max(reach, formed[b]);
        arma::mat* squares = keepX ? nullptr : &shares[static_cast<std::size_t>(gg)];
        if (squares)
            squares->zeros(p, A + 1);
        for (arma::uword b = b0; b < b1; ++b)
            start(b);
        for (arma::uword a = 0; a <= A; ++a) {
            if (a > 0)
                for (arma::uword b = b0; b < b1; ++b)
                    deflate(b, a - 1);
            if (!squares)
                continue;
            if (a <= reach)
                addColumnSquares(rows, b0, b1, squares->colptr(a));
            else
                squares->col(a) = squares->col(reach);
        }
        for (arma::uword b = b0; b < b1; ++b)
            if (!w.models[b].handedOver)
                respond(b);
    };
    if (p <= OneTile) {
        // S in one tile: each group of folds runs all its components on one
        // thread with its own product, then records its rows, and no thread
        // waits for another.
        eachItem(inTeam, groups, [&](long long gg) { try {
            const arma::uword b0 = static_cast<arma::uword>(gg) * width, b1 = std::min(B, b0 + width);
            const LentModels lent(w, b0, b1);
            for (arma::uword b = b0; b < b1; ++b)
                setUp(b);
            for (arma::uword a = 0; a < A && goOn(a); ++a) {
                for (arma::uword b = b0; b < b1; ++b)
                    project(b, a);
                VLT::detail::gemm("N", "N", p, b1 - b0, p, t.S.memptr(), p, w.v.colptr(b0), p, 0.0,
                                  w.gv.colptr(b0), p);
                for (arma::uword b = b0; b < b1; ++b)
                    finish(b, a);
            }
            // Its left-out rows at once, on the same thread: no wait for
            // the other groups between.
            if (!halt.load() && !carried.failed())
                recordGroup(gg);
        } catch (...) {
            carried.keep();
        } });
    } else {
        eachItem(inTeam, groups, [&](long long gg) { try {
            if (!carried.failed())
                recordGroup(gg);
        } catch (...) {
            carried.keep();
        } });
    }
    carried.rethrow();
    if (stopped.load())
        return Stopped;
    for (const arma::mat& share : shares)
        colSquares += share;
    return Success;
}

} // namespace

bool prefersLeaveOneOut(arma::uword n, arma::uword p, bool scaled)
{
    // The p x p cross-product stays within 512 MB.
    if (p > 8192)
        return false;
    // Where the engine would fit its folds from the n x n Gram matrix
    // (unscaled wide data) it is as fast or faster; elsewhere, and wherever
    // its table does not fit, the down-dates are.
    const bool engineInSampleSpace = !scaled && 2 * n <= p && n <= 8192;
    return !VLT::detail::FoldCrossProducts::fits(n, n) || !engineInSampleSpace;
}

bool takesLeaveOneOut(arma::uword n, arma::uword p, CDataPretreat::CenterMethod centering,
                      CDataPretreat::ScaleMethod scaling)
{
    // Unscaled folds in the eigenvector basis cost O(r) per product on any
    // shape; scaled ones by down-dates where those pay.
    if (VLT::detail::LeaveOneOutBasis::applies(centering, scaling, n, p))
        return true;
    const bool scaled = scaling == CDataPretreat::Scale_Std || scaling == CDataPretreat::Scale_SqrtStd;
    return VLT::detail::gFoldCrossProducts.load() && VLT::detail::FoldCrossProducts::handles(centering, scaling)
        && prefersLeaveOneOut(n, p, scaled);
}

bool takesLeaveOneOut(const arma::mat& X, const arma::rowvec& xWeights, CDataPretreat::CenterMethod centering,
                      CDataPretreat::ScaleMethod scaling)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (!takesLeaveOneOut(n, p, centering, scaling))
        return false;
    if (!VLT::detail::FoldCrossProducts::offsetApart(X, xWeights, centering, scaling))
        return true;
    // Folds whose offset is kept apart are down-dated from the p x p
    // cross-product (2 n p^2 a component) where the engine's rows (4 n^2 p)
    // cost no less or its table does not fit.
    return p <= 8192 && (p <= 2 * n || !VLT::detail::FoldCrossProducts::fits(n, n));
}

arma::uword leaveOneOutBatch(arma::uword p, arma::uword A)
{
    const arma::uword perFold = std::max<arma::uword>(1, (2 * A + 8) * p);
    return std::clamp<arma::uword>((arma::uword(1) << 25) / perFold, 16, 256);
}

namespace {

// The largest eigenvalue of diag(d) less s s' / n, the cross-product about
// the column means in the eigenvector basis of the uncentred one (s the
// column sums there), by power iteration as largestEigenvalue, O(r) a step.
double centredLargest(const arma::vec& d, const arma::vec& s, double n)
{
    return largestEigenvalue(d.n_elem, [&](const arma::vec& v) { return arma::vec(d % v - s * (arma::dot(s, v) / n)); });
}

// Unscaled folds in the eigenvector basis of the working copy's
// cross-product: each fold's kernel PLS takes its products there in O(r), so
// a fold runs whole on one thread; the batch's residuals go back through the
// basis for the per-variable sums (xTables) and kept residual matrices
// (keepX). The fit on all samples comes after the folds, from its own
// working copy, so that the two are held together only beside the copies
// of folds handed over (see the batch's end). Stopped, Success,
// or Failed also where the basis cannot be formed (the caller then takes the
// down-dates).
Result leaveOneOutInBasis(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, double yWeight,
                          const arma::uvec& leftOut, arma::uword A, CDataPretreat::CenterMethod centerMethod,
                          bool withAllSamples, bool keepX, bool xTables, const std::string& title,
                          const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                          void (*hook)(unsigned int), FoldTables& s, FoldEngine& engine, arma::uword batch,
                          bool& formed)
{
    using Basis = VLT::detail::LeaveOneOutBasis;
    const arma::uword n = X.n_rows, p = X.n_cols, K = leftOut.n_elem;
    const double pd = static_cast<double>(p), nd = static_cast<double>(n);
    const bool meanCentred = centerMethod == CDataPretreat::Center_Mean;
    const VLT::CheckPoint check = [&control] { return VLT::stopRequested(control); };
    // The model of all samples from its own working copy, which the fit's
    // record takes over. Wide, a pass over the long rows waits on memory far
    // beyond what its count of multiply-adds earns (passesOnRunThreads);
    // within a region its passes stay on its thread. Its row chunks are set
    // by the shape, so the numbers are the same either way.
    // The working copy may be made ahead, on the threads the run has.
    bool fittedAllSamples = false;
    const auto copyAllSamples = [&] {
        engine.products = std::make_unique<VLT::detail::FoldCrossProducts>(
            X, xWeights, centerMethod, CDataPretreat::Scale_None, arma::mat(n, 1, arma::fill::ones), check);
    };
    const auto fitAllSamples = [&](bool onRunThreads) -> Result {
        if (!engine.products)
            copyAllSamples();
        if (control.stop.load())
            return Stopped;
        std::vector<KernelModel> models;
        KernelUse use;
        use.passesOnRunThreads = onRunThreads && p > n;
        if (kernelPLS1(*engine.products, Y.col(0) * yWeight, A, control, models, use) == Stopped)
            return Stopped;
        engine.allSamples = std::move(models[0]);
        fittedAllSamples = true;
        return Success;
    };
    const auto inBasis = [&](VLT::detail::LeaveOneOutFolds& run) -> Result {
        const Basis& basis = run.basis();
        const arma::uword r = basis.rank();
        const arma::vec y = Y.col(0) * yWeight;
        const double yMean = arma::mean(y);
        const arma::vec e = y - yMean;
        const arma::vec gBasis = run.responsesInBasis(arma::mat(e)).col(0);
        const arma::vec& sums = basis.sumsInBasis();
        // Uncentred folds are held to the cross-product about the means, as
        // the subsets' kernels are (sampleSpacePLS1).
        const double largest = basis.rank() == 0 ? 0.0
            : meanCentred                       ? basis.values()(0)
                                                : centredLargest(basis.values(), sums, nd);
        const arma::mat& rowsInBasis = basis.sampleRows();
        const ConstantFolds constant(y);
        const arma::uword B = batch > 0 ? std::min(batch, K) : VLT::detail::basisBatch(K, r, A + 1);
        const bool residuals = keepX || xTables;
        arma::mat& F = run.residuals();
        arma::mat colSquares(A + 1, p, arma::fill::zeros);
        // Folds handed over to NIPALS on their own rows, and their shares of
        // the per-variable sums, slot by slot within a batch.
        std::vector<char> handed(K, 0);
        // Where each fold's sequence ended: its residual is the same from there.
        std::vector<arma::uword> ends(K, A);
        arma::field<arma::mat> shares(B);
        arma::mat handedShares(A + 1, p, arma::fill::zeros);
        const double eSquares = arma::dot(e, e);
        // A fold's state between the steps of its components.
        struct FoldState
        {
            arma::uword k = 0, i = 0, b = 0, a = 0;
            Basis::Fold f;
            arma::vec g, sk, foldSums, E, residual, t, rv;
            KernelModel km;
            arma::rowvec scores;
            double ySquares = 0.0, residualSquares = 0.0;
            RoundingScale scale;
            bool onRows = false, live = true;
        };
        // Once the fold's residual has lost half its norm its X'y can only
        // be deflated here, keeping the rounding of the first: where the
        // basis holds every sample (wide data) the fold's rows are at hand
        // in it, and its scores and the X'y of its explicit residual come
        // from them, the earlier scores' share taken off the weight and the
        // loading, as NIPALS on the rows forms them (X't stays the
        // cross-product's, within the squared condition the fold is held
        // to); elsewhere it is handed over. Uncentred folds (their offset not
        // kept apart) are held to that bound only: it hands over those the
        // cross-product cannot carry.
        const bool exact = xTables && meanCentred;
        // The folds of a group run their components in step on one thread:
        // those on their rows take the group's products with the samples'
        // rows in one matrix product each, which reads the rows once for all
        // of them. The groups are set by the batch alone, so that every
        // number is the same for any number of threads.
        // Where the basis does not hold the samples' rows (tall data) there
        // is no product to share, and folds one by one balance the threads.
        const arma::uword width = rowsInBasis.is_empty() ? 1 : rowGroupWidth(B);
        const auto runGroup = [&](arma::uword k0, arma::uword count) -> Result {
            const arma::uword nb = run.batchSize();
            std::vector<FoldState> group(count);
            auto record = [&](FoldState& st, arma::uword a) {
                s.xSample(st.i, a) = arma::dot(st.E, st.E) / pd;
                if (residuals)
                    F.col(a * nb + st.b) = st.E;
            };
            for (arma::uword j = 0; j < count; ++j) {
                FoldState& st = group[j];
                st.k = k0 + j;
                if (hook)
                    hook(static_cast<unsigned int>(st.k));
                st.i = leftOut(st.k);
                st.b = run.slot(st.k);
                const arma::uword i = st.i;
                basis.fold(run.row(st.k), st.f);
                const double nk = st.f.nTrain;
                // Where the basis holds every sample, the fold's rows are
                // orthogonal to one direction of it, g, and so are its weight
                // projections. Its cross-product never deflates rounding
                // along g, which every component takes up from the earlier
                // ones (some four times over a component on 200 x 3000 noise)
                // until the form can no longer tell t't from it and the fold
                // is handed over, so it is taken out of each of them.
                st.g = basis.foldNullDirection(st.f);
                KernelModel& km = st.km;
                km.nTrain = nk;
                km.yCent = yMean - e(i) / nk;
                km.Wstar.set_size(r, A);
                km.P.set_size(r, A);
                km.q.set_size(A);
                km.scoreSquares.set_size(A);
                km.scoreSums.set_size(A);
                km.levels.set_size(A);
                // The fold's squares: its columns about its centre hold no
                // more than the basis's trace and its shift's share; its
                // response's are down-dated.
                st.ySquares = std::max(0.0, eSquares - e(i) * e(i) * nd / nk);
                st.scale = RoundingScale{basis.trace() + nk * arma::dot(st.f.m, st.f.m), st.ySquares, nk, pd};
                // NIPALS stops where the fold's responses are all equal.
                km.handedOver = constant.without(y(i))
                    || spreadIsRounding(st.ySquares, st.ySquares + nk * km.yCent * km.yCent, nk);
                // Z_k'(y_k - mean y_k) = Z'e + e_i (S - n z) / n_k.
                st.sk = gBasis + (e(i) / nk) * (sums - nd * st.f.w);
                // 1'X_k of an uncentred fold: its column sums.
                st.foldSums = sums - st.f.w;
                st.E = st.f.x;
                st.scores.zeros(A);
                st.residualSquares = st.ySquares;
                st.live = !km.handedOver;
                record(st, 0);
            }
            // The folds on their rows at this component, and their columns
            // of the group's products.
            std::vector<FoldState*> onRows;
            onRows.reserve(count);
            arma::mat columns, products;
            // W' C or W C for the columns C of the folds on their rows.
            const auto withRows = [&](bool transposed, const arma::vec FoldState::*from) {
                const arma::uword m = onRows.size(), inner = transposed ? n : r, outer = transposed ? r : n;
                columns.set_size(inner, m);
                for (arma::uword c = 0; c < m; ++c)
                    columns.col(c) = onRows[c]->*from;
                products.set_size(outer, m);
                VLT::detail::gemm(transposed ? "T" : "N", "N", outer, m, inner, rowsInBasis.memptr(), n,
                                  columns.memptr(), inner, 0.0, products.memptr(), outer);
            };
            for (arma::uword a = 0; a < A; ++a) {
                onRows.clear();
                bool any = false;
                for (FoldState& st : group) {
                    if (!st.live)
                        continue;
                    KernelModel& km = st.km;
                    if (exact && !st.onRows && !deflatedResponseHolds(st.residualSquares, st.ySquares)) {
                        if (rowsInBasis.is_empty()) {
                            km.handedOver = true;
                            st.live = false;
                            continue;
                        }
                        st.onRows = true;
                        st.residual = e + e(st.i) / st.f.nTrain;
                        if (a > 0) {
                            arma::mat T = rowsInBasis * km.Wstar.head_cols(a);
                            T.each_row() -= st.f.m.t() * km.Wstar.head_cols(a);
                            st.residual -= T * km.q.head(a);
                        }
                        st.residual(st.i) = 0.0;
                    }
                    any = true;
                    if (st.onRows)
                        onRows.push_back(&st);
                }
                if (!any)
                    break;
                // X_k'y_k of the residual: (W - 1 m')' y over the fold's rows.
                if (!onRows.empty()) {
                    withRows(true, &FoldState::residual);
                    for (arma::uword c = 0; c < onRows.size(); ++c) {
                        FoldState& st = *onRows[c];
                        st.sk = products.col(c) - st.f.m * arma::accu(st.residual);
                    }
                }
                for (FoldState& st : group) {
                    if (!st.live)
                        continue;
                    st.rv = componentProjection(st.sk, a, st.km, st.scale, st.onRows);
                    if (!st.g.is_empty()) {
                        st.rv -= st.g * arma::dot(st.g, st.rv);
                        st.km.Wstar.col(a) = st.rv;
                    }
                }
                if (!onRows.empty()) {
                    withRows(false, &FoldState::rv);
                    for (arma::uword c = 0; c < onRows.size(); ++c) {
                        FoldState& st = *onRows[c];
                        st.t = products.col(c) - arma::dot(st.f.m, st.rv);
                        st.t(st.i) = 0.0;
                    }
                }
                for (FoldState& st : group) {
                    if (!st.live)
                        continue;
                    KernelModel& km = st.km;
                    const arma::vec& rv = st.rv;
                    arma::vec u = basis.times(st.f, rv);
                    double tt = 0.0, q = 0.0;
                    if (st.onRows) {
                        tt = arma::dot(st.t, st.t);
                        q = arma::dot(st.residual, st.t) / tt;
                    } else {
                        // t't = r'X_k'X_k r and t'y_k = r'X_k'y_k with the deflated X'y.
                        tt = arma::dot(rv, u);
                        q = arma::dot(st.sk, rv) / tt;
                    }
                    const double rr = arma::dot(rv, rv);
                    // The fold's cross-product lies under the basis's.
                    if (xTables && !crossProductResolves(tt, rr, largest)) {
                        km.handedOver = true;
                        st.live = false;
                        continue;
                    }
                    if (!takeComponent(judgeFoldComponent(tt, rr, q, st.scale, km.levels(a), !xTables), a, km)) {
                        st.live = false;
                        continue;
                    }
                    st.residualSquares -= q * q * tt;
                    if (st.onRows) {
                        st.residual -= q * st.t;
                        if (a > 0)
                            u -= km.P.head_cols(a) * (km.Wstar.head_cols(a).t() * u);
                    }
                    const double sum = meanCentred ? 0.0 : arma::dot(st.foldSums, rv);
                    finishComponent(a, u, tt, q, sum, st.sk, km);
                    st.scores(a) = arma::dot(st.E, rv);
                    st.E -= st.scores(a) * km.P.col(a);
                    record(st, a + 1);
                    st.a = a + 1;
                }
            }
            for (FoldState& st : group) {
                KernelModel& km = st.km;
                // Past the sequence's end the left-out row stays as it is.
                ends[st.k] = st.a;
                if (km.spent)
                    for (arma::uword a = st.a; a < A; ++a)
                        record(st, a + 1);
                if (km.handedOver) {
                    handed[st.k] = 1;
                    if (residuals)
                        for (arma::uword a = 0; a <= A; ++a)
                            F.col(a * nb + st.b).zeros();
                    continue;
                }
                foldResponses(st.scores, p, Y, yWeight, arma::uvec{st.i}, n - 1,
                              FoldModelView{km.Wstar, km.P, km.q, km.yCent, km.scoreVariance()}, meanCentred, s);
            }
            return Success;
        };
        const Result loop = VLT::detail::runFolds(
            K, B, title, control, callback, user,
            [&](arma::uword k) {
                // The first fold of each group runs the group.
                const arma::uword b = run.slot(k);
                if (b % width != 0)
                    return Success;
                return runGroup(k, std::min(width, run.batchSize() - b));
            },
            [&](arma::uword k) {
                if (handed[k] && !keepX)
                    handedShares += shares(k % B);
            },
            [&](arma::uword k0, arma::uword k1) {
                return run.beginBatch(k0, leftOut.subvec(k0, k1 - 1), residuals ? A + 1 : 0);
            },
            [&](arma::uword k0, arma::uword k1) {
                // The folds handed over, NIPALS on their own rows, each on
                // one of the library's threads: in their group they would
                // run one after another. After the last batch's folds, where
                // two or more are handed over, the model of all samples runs
                // beside them, first, on one thread (about two folds' NIPALS)
                // rather than on all the threads after them: there its short
                // passes wait on each other (twice its one-thread time on
                // 90 x 600) while the threads idle through the hand-over's
                // last round. Its working copy is then held beside the
                // folds' own copies.
                {
                    std::vector<arma::uword> slots;
                    for (arma::uword k = k0; k < k1; ++k)
                        if (handed[k])
                            slots.push_back(k - k0);
                    const bool beside = withAllSamples && k1 == K && slots.size() >= 2;
                    const arma::uword first = beside ? 1 : 0;
                    std::vector<Result> outcome(slots.size() + first, Success);
                    eachFold(outcome.size(), [&](arma::uword item) {
                        if (item < first) {
                            outcome[item] = fitAllSamples(false);
                            return;
                        }
                        const arma::uword b = slots[item - first], i = leftOut(k0 + b);
                        arma::uvec train = arma::regspace<arma::uvec>(0, n - 1);
                        train.shed_row(i);
                        arma::mat dummy;
                        outcome[item] = plainFold(X, Y, xWeights, yWeight, train, arma::uvec{i}, A, centerMethod,
                                                  CDataPretreat::Scale_None, keepX, control, s,
                                                  keepX ? dummy : shares(b));
                    });
                    for (const Result r : outcome)
                        if (r == Stopped)
                            return false;
                    for (const Result r : outcome)
                        if (r != Success)
                            throw std::runtime_error("PLS: a fold cannot support the components");
                }
                // The residuals go back through the basis up to the batch's
                // last sequence end only, that count's once more for every
                // later one: a count past the end costs what the end costs.
                if (!residuals)
                    return true;
                const arma::uword nb = k1 - k0;
                arma::uword reach = 0;
                for (arma::uword b = 0; b < nb; ++b)
                    if (!handed[k0 + b])
                        reach = std::max(reach, ends[k0 + b]);
                // The model of all samples beside the last batch's product,
                // on one thread: after the folds its short passes wait on
                // each other and leave most of the team idle (6 ms on eight
                // threads, 12 on one, for 21 components of 200 x 3000,
                // beside the product's 12 on eight). Its working copy is
                // then held beside the basis, where that stays small.
                Result besideFit = Success;
                std::function<void()> beside;
                if (xTables && withAllSamples && !fittedAllSamples && k1 == K && nd * pd <= 16.0 * 1024 * 1024) {
                    // Its copy on one thread would take four times as long.
                    copyAllSamples();
                    if (control.stop.load())
                        return false;
                    beside = [&] { besideFit = fitAllSamples(false); };
                }
                if (xTables) {
                    // The handed folds' columns are zero.
                    std::vector<arma::uword> kept;
                    for (arma::uword b = 0; b < nb; ++b)
                        if (!handed[k0 + b])
                            kept.push_back(b);
                    const arma::uvec live(kept);
                    if (reach == A) {
                        if (!basis.addVariableSquares(F, A + 1, colSquares, check, live, beside))
                            return false;
                    } else {
                        // Leading columns in place: counts 0 .. reach - 1, then count reach.
                        const arma::mat head(F.memptr(), F.n_rows, reach * nb, false, true);
                        const arma::mat end(F.colptr(reach * nb), F.n_rows, nb, false, true);
                        arma::mat last(1, p, arma::fill::zeros);
                        const std::function<void()> none;
                        if ((reach > 0 && !basis.addVariableSquares(head, reach, colSquares, check, live, beside))
                            || !basis.addVariableSquares(end, 1, last, check, live, reach > 0 ? none : beside))
                            return false;
                        colSquares.rows(reach, A).each_row() += last;
                    }
                    if (besideFit == Stopped)
                        return false;
                }
                if (keepX) {
                    const arma::mat Ev = basis.toVariables(arma::mat(F.memptr(), F.n_rows, (reach + 1) * nb, false, true),
                                                           check);
                    if (control.stop.load())
                        return false;
                    for (arma::uword b = 0; b < nb; ++b)
                        if (!handed[k0 + b])
                            for (arma::uword a = 0; a <= A; ++a)
                                s.xRes(a).row(leftOut(k0 + b)) = Ev.col(std::min(a, reach) * nb + b).t();
                }
                return true;
            });
        if (loop != Success)
            return loop;
        if (xTables && !keepX)
            s.xVar = colSquares / nd + handedShares;
        return Success;
    };
    const Result folded = VLT::detail::LeaveOneOutFolds::run(X, xWeights, centerMethod, control, formed, inBasis);
    if (folded != Success)
        return folded;
    if (withAllSamples && !fittedAllSamples && fitAllSamples(true) == Stopped)
        return Stopped;
    return control.stop.load() ? Stopped : Success;
}

// Fold k leaves out sample leftOut(k); s is allocated for n samples.
Result leaveOneOut(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, double yWeight,
                   const arma::uvec& leftOut, arma::uword A, CDataPretreat::CenterMethod centerMethod,
                   CDataPretreat::ScaleMethod scaleMethod, bool withAllSamples, bool keepX, bool xTables,
                   const std::string& title,
                   const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                   void (*hook)(unsigned int), FoldTables& s, FoldEngine& engine, arma::uword batch)
{
    // The basis is that of the uncentred cross-product, whose offset takes
    // the spread's digits: such folds are down-dated with the offset apart.
    const bool apart = VLT::detail::FoldCrossProducts::offsetApart(X, xWeights, centerMethod, scaleMethod);
    if (!apart && VLT::detail::LeaveOneOutBasis::applies(centerMethod, scaleMethod, X.n_rows, X.n_cols)) {
        bool formed = false;
        try {
            const Result r = leaveOneOutInBasis(X, Y, xWeights, yWeight, leftOut, A, centerMethod, withAllSamples,
                                                keepX, xTables, title, control, callback, user, hook, s, engine,
                                                batch, formed);
            if (formed || r == Stopped)
                return r;
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        } catch (...) {
            return Failed;
        }
    }
    const arma::uword n = X.n_rows, p = X.n_cols, K = leftOut.n_elem;
    const arma::uword B = batch > 0 ? batch : leaveOneOutBatch(p, A);
    const arma::uword batches = (K + B - 1) / B;
    const bool meanCentred = centerMethod == CDataPretreat::Center_Mean;
    const VLT::CheckPoint check = [&control] { return VLT::stopRequested(control); };
    // One step per fold, as the caller's line counts them.
    VLT::detail::FoldProgress progress(static_cast<int>(K), title, control, callback, user);
    // The small products stay on the calling thread, the fold loops and the
    // tiles of the large ones on the library's threads, so that no number
    // depends on how many there are.
    VLT::detail::SingleThreadedBlas blas;
    try {
        const arma::vec y = Y.col(0) * yWeight;
        // The fit of all samples and its record as a task beside the
        // batches, on one thread of their team, from a copy of the working
        // copy (the folds read it meanwhile), where the folds run in groups
        // and the copy stays small. Its passes take blocks fixed by the
        // shape, so its numbers are those of the fit after the folds.
        const bool finalBeside = withAllSamples && p <= OneTile
            && static_cast<double>(n) * static_cast<double>(p) <= 16.0 * 1024 * 1024;
        // The working copy: all samples, one subset, which also gives the
        // final model, on the threads its passes earn; where the team of the
        // batches follows, on that team (its pages, faulted in on one
        // thread, held the run for a millisecond). Its columns are formed
        // each on one thread: the same numbers either way.
        {
            std::optional<VLT::detail::StepThreads> step;
            if (!finalBeside)
                step.emplace(3.0 * static_cast<double>(n) * static_cast<double>(p));
            engine.products = std::make_unique<VLT::detail::FoldCrossProducts>(
                X, xWeights, centerMethod, scaleMethod, arma::mat(n, 1, arma::fill::ones), check);
        }
        if (VLT::stopRequested(control))
            return Stopped;
        const VLT::detail::FoldCrossProducts& products = *engine.products;
        if (withAllSamples && !finalBeside) {
            std::vector<KernelModel> models;
            if (kernelPLS1(products, y, A, control, models) == Stopped)
                return Stopped;
            engine.allSamples = std::move(models[0]);
        }
        Result finalModel = Success;
        std::function<void()> fitFinal;
        if (finalBeside)
            fitFinal = [&] {
                // Its regions stay on its own thread.
                const int cap = VLT::detail::runThreadCap();
                VLT::detail::setRunThreadCap(1);
                struct Restore
                {
                    int cap;
                    ~Restore() { VLT::detail::setRunThreadCap(cap); }
                } restore{cap};
                std::vector<KernelModel> models;
                if (kernelPLS1(products, y, A, control, models) == Stopped) {
                    finalModel = Stopped;
                    return;
                }
                engine.allSamples = std::move(models[0]);
                if (engine.allSamples.handedOver)
                    return;
                // The record as the fit after the folds makes it, from
                // copies: the folds read the working copy meanwhile, and the
                // model stays for a fit after them. What it returns reaches
                // the caller there. Its passes go as tasks to the team, whose
                // threads the batches leave idle between their rounds.
                auto fit = std::make_unique<PLS1_NoCV>();
                KernelModel m;
                engine.finishedResult = fitFromKernel(
                    [&](Decomposition& d) -> KernelModel& {
                        d.Xp = products.allSamplesCopy(0);
                        m = engine.allSamples;
                        return m;
                    },
                    X, Y, xWeights, yWeight, arma::rowvec{yWeight}, A, centerMethod, scaleMethod, PLS_NIPALS,
                    control, *fit, true);
                engine.finishedFit = std::move(fit);
            };
        arma::mat colSquares(p, A + 1, arma::fill::zeros);
        arma::mat handedShares(A + 1, p, arma::fill::zeros);
        // Built where the batches run: in their team, beside the
        // cross-product's pieces.
        std::unique_ptr<Batch> space;
        Totals t(products.workingCopy());
        VLT::detail::RegionFailure summed;
        // What the folds take from the working copy and the response alone.
        const auto sumsOfZ = [&] {
            t.sums = arma::sum(t.Z, 0).t();
            // Sums of squares set the folds' scales and bound their pretreated squares.
            t.squares = arma::sum(arma::square(t.Z), 0).t();
            t.divisor = products.scale(0).t();
            t.noCentre = products.shift(0);
            t.yMean = arma::mean(y);
            t.e = y - t.yMean;
            t.eSquares = arma::dot(t.e, t.e);
            t.g = VLT::detail::transposeProductByColumnBlocks(t.Z, t.e);
        };
        // inTeam as for runBatches below; the passes take blocks fixed by
        // the shape, the same numbers either way.
        const auto setUpTotalsOn = [&](bool inTeam) -> Result {
            t.meanCentred = meanCentred;
            t.apart = apart;
            t.scaled = scaleMethod == CDataPretreat::Scale_Std || scaleMethod == CDataPretreat::Scale_SqrtStd;
            t.sqrtScale = scaleMethod == CDataPretreat::Scale_SqrtStd;
            // In a team the sums go beside the cross-product's pieces and
            // its largest eigenvalue, which leave threads idle; the caller's
            // task group waits for them.
            if (inTeam) {
                const auto* sums = &sumsOfZ;
                VLT::detail::RegionFailure* failure = &summed;
#pragma omp task firstprivate(sums, failure)
                try {
                    (*sums)();
                } catch (...) {
                    failure->keep();
                }
            }
            // In pieces: at a few hundred columns one block would hold the
            // run on one thread.
            t.S = VLT::detail::crossProductInPieces(products.workingCopy(), check, inTeam);
            if (VLT::stopRequested(control))
                return Stopped;
            if (xTables && (meanCentred || apart))
                t.largest = largestEigenvalue(t.S);
            if (!inTeam)
                sumsOfZ();
            return Success;
        };
        const auto setUpTotals = [&](bool inTeam) -> Result {
            if (!inTeam) {
                space = std::make_unique<Batch>(p, std::min(B, K), A);
                return setUpTotalsOn(false);
            }
            // The workspace is built beside the cross-product's pieces.
            VLT::detail::RegionFailure built;
            VLT::detail::RegionFailure* failure = &built;
            std::unique_ptr<Batch>* slot = &space;
            const arma::uword vars = p, cols = std::min(B, K), components = A;
            Result r = Success;
#pragma omp taskgroup
            {
#pragma omp task firstprivate(failure, slot, vars, cols, components)
                try {
                    *slot = std::make_unique<Batch>(vars, cols, components);
                } catch (...) {
                    failure->keep();
                }
                r = setUpTotalsOn(true);
            }
            built.rethrow();
            summed.rethrow();
            return r;
        };
        const ConstantFolds constant(y);

        const arma::uword nk = n - 1;
        // inTeam: from the single thread of the team the fit runs in, the
        // batches' items go to that team as tasks.
        const auto runBatches = [&](bool inTeam) -> Result {
            Batch& w = *space;
            for (arma::uword c = 0; c < batches; ++c) {
                const arma::uword k0 = c * B, nb = std::min(B, K - k0);
                // The batch's folds run together: each has its check before and
                // its step after, in fold order.
                for (arma::uword k = k0; k < k0 + nb; ++k)
                    if (!progress.begin(k))
                        return Stopped;
                if (hook)
                    for (arma::uword k = k0; k < k0 + nb; ++k)
                        hook(static_cast<unsigned int>(k));
                const auto respond = [&](arma::uword b) {
                    const KernelModel& km = w.models[b];
                    foldResponses(w.scores.row(b), p, Y, yWeight, arma::uvec{leftOut(k0 + b)}, nk,
                                  FoldModelView{km.Wstar, km.P, km.q, km.yCent, km.scoreVariance()}, meanCentred, s);
                };
                const Result r = runBatch(t, leftOut, k0, nb, A, keepX, !xTables, constant, control, colSquares, s, w,
                                          respond, inTeam);
                if (r != Success)
                    return r;
                // Folds handed over: NIPALS on their own rows, their shares of
                // the per-variable sums added in fold order.
                std::vector<arma::mat> shares(nb);
                bool anyHanded = false;
                for (arma::uword b = 0; b < nb; ++b)
                    anyHanded = anyHanded || w.models[b].handedOver;
                if (anyHanded)
                    eachFold(nb, [&](arma::uword b) {
                        if (!w.models[b].handedOver)
                            return;
                        const arma::uword i = leftOut(k0 + b);
                        arma::uvec train = arma::regspace<arma::uvec>(0, n - 1);
                        train.shed_row(i);
                        if (plainFold(X, Y, xWeights, yWeight, train, arma::uvec{i}, A, centerMethod, scaleMethod,
                                      keepX, control, s, shares[b])
                            == Failed)
                            throw std::runtime_error("PLS: a fold cannot support the components");
                    }, inTeam);
                if (VLT::stopRequested(control))
                    return Stopped;
                for (arma::uword b = 0; b < nb; ++b)
                    if (w.models[b].handedOver && !keepX)
                        handedShares += shares[b];
                // On the library's threads, so that the messages' pauses
                // overlap; without messages here, where a task or a region
                // per fold cost more than the steps.
                const long long count = static_cast<long long>(nb);
                VLT::detail::RegionFailure carried;
                if (!progress.reports()) {
                    for (arma::uword b = 0; b < nb; ++b)
                        progress.end(k0 + b);
                } else if (inTeam) {
                    eachItem(true, count, [&](long long b) { try {
                        progress.end(k0 + static_cast<arma::uword>(b));
                    } catch (...) {
                        carried.keep();
                    } });
                } else {
#pragma omp parallel for schedule(static, 1) num_threads(VLT::openmpThreadCount()) if (count > 1)
                    for (long long b = 0; b < count; ++b) try {
                        progress.end(k0 + static_cast<arma::uword>(b));
                    } catch (...) {
                        carried.keep();
                    }
                }
                carried.rethrow();
            }
            return Success;
        };
        Result folded = Success;
        if (fitFinal) {
            // The fit needs only the working copy: it starts before the
            // cross-product, whose pieces and the batches take the rest of
            // the team.
            VLT::detail::RegionFailure carried;
#pragma omp parallel num_threads(VLT::openmpThreadCount())
#pragma omp single
            {
#pragma omp task
                {
                    try {
                        fitFinal();
                    } catch (...) {
                        carried.keep();
                    }
                }
                try {
                    folded = setUpTotals(true);
                    if (folded == Success)
                        folded = runBatches(true);
                } catch (...) {
                    carried.keep();
                }
            }
            carried.rethrow();
        } else {
            folded = setUpTotals(false);
            if (folded == Success)
                folded = runBatches(false);
        }
        if (folded != Success)
            return folded;
        if (finalModel != Success)
            return finalModel;
        if (!keepX)
            s.xVar = colSquares.t() / static_cast<double>(n) + handedShares;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (...) {
        return Failed;
    }
    return control.stop.load() ? Stopped : Success;
}

} // namespace

Result runPLS1LeaveOneOut(const arma::mat& X, const arma::mat& Y, const arma::rowvec& xWeights, double yWeight,
                          const VLT::detail::Folds& folds, arma::uword A, CDataPretreat::CenterMethod centerMethod,
                          CDataPretreat::ScaleMethod scaleMethod, bool withAllSamples, const std::string& title,
                          const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user,
                          void (*hook)(unsigned int), FoldTables& s, FoldEngine& engine, arma::uword batch)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    const bool keepX = gCalculate_x_residual.load();
    allocateTables(s, n, p, A, keepX);
    engine = FoldEngine();
    if (folds.samples() != n || !folds.leavesOneOut()
        || !VLT::detail::FoldCrossProducts::handles(centerMethod, scaleMethod))
        return Failed;
    arma::uvec leftOut(folds.size());
    for (arma::uword k = 0; k < folds.size(); ++k)
        leftOut(k) = folds.test(k)(0);
    return leaveOneOut(X, Y, xWeights, yWeight, leftOut, A, centerMethod, scaleMethod, withAllSamples, keepX, true,
                       title, control, callback, user, hook, s, engine, batch);
}

Result leaveOneOutPredictions(const arma::mat& X, const arma::mat& Y, arma::uword A,
                              CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
                              const std::string& title, const VLT_VeltraneDLL_Control_Data& control,
                              ProgressCallback callback, void* user, arma::mat& pred, arma::uword batch)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n < 3 || Y.n_rows != n || !VLT::detail::FoldCrossProducts::handles(centerMethod, scaleMethod))
        return Failed;
    FoldTables s;
    allocateTables(s, n, p, A, false);
    FoldEngine engine;
    const Result r = leaveOneOut(X, Y, arma::ones<arma::rowvec>(p), 1.0, arma::regspace<arma::uvec>(0, n - 1), A,
                                 centerMethod, scaleMethod, false, false, false, title, control, callback, user,
                                 nullptr, s, engine, batch);
    if (r != Success)
        return r;
    pred.set_size(n, A);
    for (arma::uword a = 0; a < A; ++a)
        pred.col(a) = s.pred.slice(a).col(0);
    return Success;
}

double squaresWithout(const arma::mat& Z, arma::uword j, arma::uword i, double squares, double sum)
{
    const arma::uword n = Z.n_rows;
    const double zi = Z(i, j);
    const double Sk = sum - zi;
    const double rest = squares - zi * zi - Sk * (Sk / static_cast<double>(n - 1));
    return VLT::detail::subsetSquares(rest, squares, static_cast<double>(n), [&] {
        return VLT::detail::squaresAboutMean(Z.colptr(j), n, [i](arma::uword l) { return l != i; });
    });
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
