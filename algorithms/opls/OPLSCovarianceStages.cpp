#include "OPLSCovarianceStages.h"

#include "pls/FoldCrossProducts.h"
#include "pls/PLS1Diagnostics.h"
#include "pls/PLS1KernelFolds.h"
#include "core/EmptySafe.h"
#include "core/RegionFailure.h"
#include "core/VeltraneDLL.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace VLT {
namespace PLS1 {
namespace detail {

namespace {

bool positive(double v)
{
    return v > 0.0 && std::isfinite(v);
}

} // namespace

namespace {

// Four columns e0..e3 (m rows, one after the other) of a block: deflated
// by the orthogonal score `to` (when given) with loadings po, their squares
// and those of their stage residuals (score ts, loadings ps) added to each
// sample's running sums, and each column's sums written to rows 2k, 2k + 1
// of vp from column j on (those below `end`). Vector lanes keep their own
// partial sums: the order of the additions is fixed by the lane count, not
// by threads.
void stageGroup(double* e, arma::uword m, const double* to, const double* ts, const double* po, const double* ps,
                double* before, double* after, arma::mat& vp, arma::uword k, arma::uword j, arma::uword end)
{
    double* e0 = e;
    double* e1 = e + m;
    double* e2 = e + 2 * m;
    double* e3 = e + 3 * m;
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0, f0 = 0.0, f1 = 0.0, f2 = 0.0, f3 = 0.0;
    if (to) {
#pragma omp simd reduction(+ : s0, s1, s2, s3, f0, f1, f2, f3)
        for (arma::uword i = 0; i < m; ++i) {
            const double v0 = e0[i] - po[0] * to[i], v1 = e1[i] - po[1] * to[i];
            const double v2 = e2[i] - po[2] * to[i], v3 = e3[i] - po[3] * to[i];
            e0[i] = v0;
            e1[i] = v1;
            e2[i] = v2;
            e3[i] = v3;
            const double g0 = v0 - ps[0] * ts[i], g1 = v1 - ps[1] * ts[i];
            const double g2 = v2 - ps[2] * ts[i], g3 = v3 - ps[3] * ts[i];
            before[i] += ((v0 * v0 + v1 * v1) + v2 * v2) + v3 * v3;
            after[i] += ((g0 * g0 + g1 * g1) + g2 * g2) + g3 * g3;
            s0 += v0 * v0; s1 += v1 * v1; s2 += v2 * v2; s3 += v3 * v3;
            f0 += g0 * g0; f1 += g1 * g1; f2 += g2 * g2; f3 += g3 * g3;
        }
    } else {
#pragma omp simd reduction(+ : s0, s1, s2, s3, f0, f1, f2, f3)
        for (arma::uword i = 0; i < m; ++i) {
            const double v0 = e0[i], v1 = e1[i], v2 = e2[i], v3 = e3[i];
            const double g0 = v0 - ps[0] * ts[i], g1 = v1 - ps[1] * ts[i];
            const double g2 = v2 - ps[2] * ts[i], g3 = v3 - ps[3] * ts[i];
            before[i] += ((v0 * v0 + v1 * v1) + v2 * v2) + v3 * v3;
            after[i] += ((g0 * g0 + g1 * g1) + g2 * g2) + g3 * g3;
            s0 += v0 * v0; s1 += v1 * v1; s2 += v2 * v2; s3 += v3 * v3;
            f0 += g0 * g0; f1 += g1 * g1; f2 += g2 * g2; f3 += g3 * g3;
        }
    }
    const double se[4] = {s0, s1, s2, s3}, sf[4] = {f0, f1, f2, f3};
    for (arma::uword l = 0; l < 4 && j + l < end; ++l) {
        vp(2 * k, j + l) = se[l];
        vp(2 * k + 1, j + l) = sf[l];
    }
}

} // namespace

void stageResiduals(const arma::mat& X, const arma::mat& To, const arma::mat& Po, const arma::mat& Ts,
                    const arma::mat& Ps, bool parallel, arma::mat& variable, arma::mat& sample,
                    const CheckPoint& check)
{
    const arma::uword n = X.n_rows, p = X.n_cols, S = Ts.n_cols, cols = 2 * S;
    variable.zeros(cols, p);
    sample.zeros(n, cols);
    if (S == 0 || n == 0)
        return;
    // Tiles of a few hundred rows by narrow column blocks: a tile's columns,
    // its rows of the scores and of its per-sample sums stay in cache while
    // it is deflated stage by stage. Each row part keeps its own per-variable
    // sums and each column chunk its own per-sample sums, added in order
    // after; the tiling follows from the sizes alone, so nothing depends on
    // the number of threads. The partial sums stay within 32 MB.
    const arma::uword width = 8, half = arma::uword(1) << 21;
    const arma::uword blocks = (p + width - 1) / width;
    arma::uword parts = std::clamp<arma::uword>(n / 256, 1, 64);
    parts = std::max<arma::uword>(1, std::min(parts, half / (cols * p)));
    const arma::uword perPart = (n + parts - 1) / parts;
    parts = (n + perPart - 1) / perPart;
    // Column chunks only to spread the work over threads: a serial call
    // keeps one set of per-sample sums.
    arma::uword chunks = parallel ? std::min<arma::uword>(blocks, (64 + parts - 1) / parts) : 1;
    chunks = std::max<arma::uword>(1, std::min(chunks, half / (n * cols)));
    const arma::uword perChunk = (blocks + chunks - 1) / chunks;
    chunks = (blocks + perChunk - 1) / perChunk;
    // A single row part or column chunk sums straight into the result.
    arma::cube variablePart(cols, p, parts > 1 ? parts : 0, arma::fill::zeros);
    arma::cube samplePart(n, cols, chunks > 1 ? chunks : 0, arma::fill::zeros);
    const long long tiles = static_cast<long long>(parts * chunks);
    std::atomic<bool> stopped{false};
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (parallel && n * p >= (1u << 20))
    for (long long tt = 0; tt < tiles; ++tt) try {
        const arma::uword part = static_cast<arma::uword>(tt) / chunks, chunk = static_cast<arma::uword>(tt) % chunks;
        const arma::uword i0 = part * perPart, m = std::min(n, i0 + perPart) - i0;
        arma::mat& vp = parts > 1 ? variablePart.slice(part) : variable;
        arma::mat& sp = chunks > 1 ? samplePart.slice(chunk) : sample;
        arma::mat E(m, width);
        for (arma::uword b = chunk * perChunk; b < std::min(blocks, (chunk + 1) * perChunk); ++b) {
            if (stopped.load() || (check && check())) {
                stopped = true;
                break;
            }
            const arma::uword j0 = b * width, j1 = std::min(p, j0 + width);
            // A short last block is padded with zero columns: they add
            // nothing to any sum.
            if (j1 - j0 < width)
                E.zeros();
            for (arma::uword j = j0; j < j1; ++j)
                std::copy(X.colptr(j) + i0, X.colptr(j) + i0 + m, E.colptr(j - j0));
            for (arma::uword k = 0; k < S; ++k) {
                double* before = sp.colptr(2 * k) + i0;
                double* after = sp.colptr(2 * k + 1) + i0;
                const double* ts = Ts.colptr(k) + i0;
                const double* to = k > 0 ? To.colptr(k - 1) + i0 : nullptr;
                for (arma::uword g = 0; g < width; g += 4) {
                    double po[4] = {0.0, 0.0, 0.0, 0.0}, ps[4] = {0.0, 0.0, 0.0, 0.0};
                    for (arma::uword l = 0; l < 4 && j0 + g + l < j1; ++l) {
                        if (k > 0)
                            po[l] = Po(j0 + g + l, k - 1);
                        ps[l] = Ps(j0 + g + l, k);
                    }
                    stageGroup(E.colptr(g), m, to, ts, po, ps, before, after, vp, k, j0 + g, j1);
                }
            }
        }
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    if (parts > 1) {
        variable = variablePart.slice(0);
        for (arma::uword r = 1; r < parts; ++r)
            variable += variablePart.slice(r);
    }
    if (chunks > 1) {
        sample = samplePart.slice(0);
        for (arma::uword c = 1; c < chunks; ++c)
            sample += samplePart.slice(c);
    }
}

CovarianceStages::CovarianceStages(const arma::mat& X0, const arma::vec& y, const arma::mat& gram, arma::uword A,
                                   bool meanCentred, PLS_Algorithm algorithm,
                                   const VLT_VeltraneDLL_Control_Data* control)
    : m_n(X0.n_rows), m_p(X0.n_cols), m_meanCentred(meanCentred), m_algorithm(algorithm), m_y(y)
{
    m_yCent = arma::mean(y);
    m_yp = y - m_yCent;
    CheckPoint check;
    if (control)
        check = [control] { return stopRequested(*control); };
    // X0 is centred, so X0'y and X0'(y - mean) agree.
    const arma::vec c0 = VLT::detail::transposeProductByColumnBlocks(X0, arma::mat(m_yp), check);
    if (control && control->stop.load()) {
        m_stopped = true;
        return;
    }
    directions(gram, c0, A, control);
    m_stopped = m_stopped || (control && stopRequested(*control));
    if (m_stopped)
        return;
    scores(X0, check);
    m_stopped = control && stopRequested(*control);
    if (m_stopped)
        return;
    residualPass(X0, control);
}

void CovarianceStages::directions(const arma::mat& gram, const arma::vec& c0, arma::uword A,
                                  const VLT_VeltraneDLL_Control_Data* control)
{
    const arma::uword p = m_p;
    arma::vec c = c0;
    m_Wo.set_size(p, A); m_Po.set_size(p, A); m_cy.set_size(A);
    m_Ws.set_size(p, A + 1); m_CWs.set_size(p, A + 1);
    arma::vec toto(A);
    // X_i'X_i v without forming X_i'X_i: each removed component takes
    // toto p p' off the cross-products.
    auto removeComponents = [&](arma::vec& r, const arma::vec& v, arma::uword removed) {
        if (removed > 0) {
            const auto Po = m_Po.head_cols(removed);
            r -= Po * (toto.head(removed) % (Po.t() * v));
        }
    };
    auto times = [&](const arma::vec& v, arma::uword removed) {
        arma::vec r = gram * v;
        removeComponents(r, v, removed);
        return r;
    };
    const double yy = arma::dot(m_y, m_y), ycyc = arma::dot(m_yp, m_yp);
    bool spent = false;
    double leaks = 0.0;
    // What products with X'X leave in a quantity, as the filter of X judges
    // it (OrthogonalFilter); X0 is centred, so its sum of squares is the
    // trace.
    const double rounding = productRounding(arma::trace(gram), static_cast<double>(p));
    // Stage k: one PLS component of the centred y on X_k. Its product with
    // X_k'X_k is not needed by the filter: all stages' products come from
    // one pass over X'X at the end, and a stage that vanishes there ends the
    // stages and components as it would have here.
    arma::uword weights = 0;
    auto stageDirection = [&](arma::uword k) {
        const double norm = arma::norm(c, 2);
        if (!positive(norm))
            return false;
        m_Ws.col(k) = c / norm;
        weights = k + 1;
        return true;
    };
    auto stageProducts = [&] {
        if (weights == 0)
            return;
        m_CWs.head_cols(weights) = gram * m_Ws.head_cols(weights);
        m_stages = 0;
        for (arma::uword k = 0; k < weights; ++k) {
            arma::vec r = m_CWs.col(k);
            removeComponents(r, m_Ws.col(k), k);
            m_CWs.col(k) = r;
            if (!positive(arma::dot(m_Ws.col(k), r))) {
                m_components = std::min(m_components, k);
                return;
            }
            m_stages = k + 1;
        }
    };
    if (!stageDirection(0))
        return;
    for (arma::uword i = 0; i < A; ++i) {
        if (control && stopRequested(*control)) {
            m_stopped = true;
            return;
        }
        // The filter's predictive weight X_i'y / y'y, kept up by the
        // deflations as the filter of X keeps it.
        const arma::vec w = yy > 0.0 ? arma::vec(c / yy) : c;
        const double ww = arma::dot(w, w);
        if (!positive(ww))
            break;
        const arma::vec Cw = times(w, i);
        const double tt = arma::dot(w, Cw) / (ww * ww);
        if (!positive(tt) || !(tt > rounding / ww))
            break;
        const arma::vec pl = Cw / (ww * tt);
        arma::vec wo = pl - (arma::dot(w, pl) / ww) * w;
        const double norm = arma::norm(wo, 2);
        // Past a spent sequence a weight at the rounding still makes a
        // component, from its loading, as in the filter of X.
        const bool atRounding = !(norm * tt * std::sqrt(ww) > rounding);
        if (!positive(norm) || (!spent && atRounding))
            break;
        wo /= norm;
        if (spent)
            offPredictive(wo, w, ww);
        if (spent && atRounding && !spanWeight(times(wo, i), w, ww, rounding, wo))
            break;
        arma::vec Cwo = times(wo, i);
        double tot = arma::dot(wo, Cwo);
        // As the filter of X judges its components: t_o'y = w_o'c, and the
        // stage's fit of the centred y is (w'c)^2 / w'X_i'X_i w.
        const double ty = arma::dot(w, c), residual = ycyc - ty * ty / arma::dot(w, Cw);
        const double nd = static_cast<double>(m_n);
        if (!spent && positive(tot)) {
            const double toy = arma::dot(c, wo);
            leaks += toy * toy / tot;
            if (sequenceIsSpent(leaks, residual, ycyc, nd)) {
                spent = true;
                offPredictive(wo, w, ww);
                Cwo = times(wo, i);
                tot = arma::dot(wo, Cwo);
            }
        }
        if (!positive(tot) || !(tot > rounding))
            break;
        if (spent && sequenceIsSpent(arma::dot(c, wo) * arma::dot(c, wo) / tot, residual, ycyc, nd))
            break;
        m_cy(i) = arma::dot(w, c) / ww / tt;
        // X_{i+1} = X_i - t p' also takes p t'y off X'y.
        m_Po.col(i) = Cwo / tot;
        c -= arma::dot(c, wo) * m_Po.col(i);
        m_Wo.col(i) = wo;
        toto(i) = tot;
        m_components = i + 1;
        if (!stageDirection(i + 1))
            break;
    }
    stageProducts();
}

void CovarianceStages::scores(const arma::mat& X0, const CheckPoint& check)
{
    const arma::uword F = m_components, S = m_stages;
    VLT::detail::keepLeadingCols(m_Wo, F); VLT::detail::keepLeadingCols(m_Po, F); VLT::detail::keepLeading(m_cy, F);
    VLT::detail::keepLeadingCols(m_Ws, S); VLT::detail::keepLeadingCols(m_CWs, S);
    // X_k v = X0 v - sum over j < k of t_j (p_j' v).
    const arma::mat Z = VLT::detail::productByRowBlocks(X0, arma::join_rows(m_Wo, m_Ws), check);
    if (check && check())
        return;
    m_To = Z.head_cols(F);
    for (arma::uword i = 1; i < F; ++i)
        m_To.col(i) -= m_To.head_cols(i) * (m_Po.head_cols(i).t() * m_Wo.col(i));
    m_Ts = Z.tail_cols(S);
    for (arma::uword k = 1; k < S; ++k)
        m_Ts.col(k) -= m_To.head_cols(k) * (m_Po.head_cols(k).t() * m_Ws.col(k));
    // A stage whose score vanishes here fails as its own fit would.
    m_Ps.set_size(m_p, S);
    for (arma::uword k = 0; k < S; ++k) {
        const double tt = arma::dot(m_Ts.col(k), m_Ts.col(k));
        m_Ps.col(k) = m_CWs.col(k) / tt;
        const double q = arma::dot(m_yp, m_Ts.col(k)) / tt;
        if (!positive(tt) || !(q * q != 0.0)) {
            m_stages = k;
            m_components = std::min(m_components, k == 0 ? 0 : k - 1);
            break;
        }
    }
}

void CovarianceStages::residualPass(const arma::mat& X0, const VLT_VeltraneDLL_Control_Data* control)
{
    CheckPoint check;
    if (control)
        check = [control] { return stopRequested(*control); };
    stageResiduals(X0, m_To, m_Po, m_Ts.head_cols(m_stages), m_Ps.head_cols(m_stages), true, m_variable, m_sample,
                   check);
    m_stopped = control && control->stop.load();
    m_sample /= static_cast<double>(m_p);
    m_variable /= static_cast<double>(m_n);
}

void CovarianceStages::callerUnits(const arma::vec& yCaller, double weight)
{
    m_yCaller = yCaller;
    m_yWeight = weight;
}

bool CovarianceStages::component(arma::uword i, OrthogonalComponent& c) const
{
    if (i >= m_components)
        return false;
    c.w = m_Wo.col(i);
    c.t = m_To.col(i);
    c.p = m_Po.col(i);
    const double toto = arma::dot(c.t, c.t);
    c.q = arma::dot(m_y, c.t) / toto;
    const double cy = m_cy(i);
    c.u = cy != 0.0 ? arma::vec(m_y * (cy / (cy * cy))) : arma::vec(m_n, arma::fill::zeros);
    return true;
}

bool CovarianceStages::stage(arma::uword k, PLS1_NoCV& out) const
{
    if (k >= m_stages)
        return false;
    const arma::uword n = m_n, p = m_p;
    const arma::mat T = m_Ts.col(k);
    const arma::mat W = m_Ws.col(k);
    const double tt = arma::dot(T, T);
    const arma::mat P = m_Ps.col(k);
    const double q = arma::dot(m_yp, T.col(0)) / tt;
    const double pw = arma::dot(P, W);
    const arma::mat Wstar = W / pw;
    const arma::mat Q(1, 1, arma::fill::value(q));
    const arma::mat B = Wstar * q;
    const arma::mat yp = m_yp;
    const arma::mat yraw = m_yCaller.n_elem == n ? m_yCaller : m_y;
    const arma::rowvec ones = arma::ones<arma::rowvec>(p);
    const arma::mat xCent(1, p, arma::fill::zeros), xScale(1, p, arma::fill::ones);

    ResidualTables tables;
    tables.variable = m_variable.rows(2 * k, 2 * k + 1);
    tables.sample = m_sample.cols(2 * k, 2 * k + 1);
    tables.total = arma::sum(tables.variable, 1) / static_cast<double>(p);
    // X_k times the raw-unit coefficient w* q.
    const arma::mat fitted = T * (q / pw / m_yWeight);
    const arma::mat none;
    CalibrationInput in{none, yraw, none, yp, T, P, W, Wstar, Q, ones, m_yWeight, xCent, xScale, m_yCent,
                        m_meanCentred, &tables, &fitted};

    PLS1_NoCV fit;
    calibrationDiagnostics(in, fit);

    // Target projection along b = w* q: for one component its scores and
    // loadings are t and p up to the sign of q.
    const double s = q * pw >= 0.0 ? 1.0 : -1.0;
    fit.tpscores = s * T;
    fit.tploadings = s * P.t();
    const arma::rowvec ssE = tables.variable.row(1) * static_cast<double>(n);
    fit.SR = arma::square(fit.tploadings) * tt / (ssE + std::numeric_limits<double>::epsilon());
    const double r = arma::as_scalar(arma::cor(m_yp, T.col(0)));
    arma::mat num = arma::square(W) * (r * r);
    num /= r * r;
    fit.VIP = serialSqrt(arma::mat(static_cast<double>(p) * num)).t();

    const double ssX = arma::accu(tables.variable.row(0)) * static_cast<double>(n);
    const double ssY = arma::dot(m_yp, m_yp);
    fit.CenterMethod = CDataPretreat::Center_None;
    fit.ScaleMethod = CDataPretreat::Scale_None;
    fit.MaxPC = 1;
    fit.Algorithm = m_algorithm;
    fit.xCent = xCent;
    fit.xScale = xScale;
    fit.xWeights = ones;
    fit.yCent = arma::mat(1, 1, arma::fill::value(m_yCent));
    fit.yWeights = arma::ones<arma::rowvec>(1);
    fit.xScores = T;
    fit.xLoadings = P.t();
    fit.yScores = yp / q;
    fit.yLoadings = Q;
    fit.LoadingWeights = W.t();
    fit.Wstar = Wstar.t();
    fit.regcoef_pretreat = B.t();
    fit.R2X = arma::mat(1, 1, arma::fill::value(tt * arma::dot(P, P) / ssX));
    fit.R2Y = arma::mat(1, 1, arma::fill::value(tt * q * q / ssY));
    fit.y_pretreat = yp;
    out = std::move(fit);
    return true;
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
