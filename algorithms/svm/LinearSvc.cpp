#include "LinearSvc.h"

#include "SVMBridge.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

namespace VLT {
namespace SVM {
namespace detail {

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kTau = 1e-12;   // libsvm's TAU

} // namespace

bool LinearSvc::handles(const svm_parameter& param)
{
    return param.svm_type == C_SVC && param.kernel_type == LINEAR && param.probability == 0;
}

bool LinearSvc::train(const arma::mat& X, const arma::vec& y, const svm_parameter& param)
{
    m_svRows.clear();
    m_coef.clear();
    const arma::uword n = X.n_rows;
    if (n == 0 || y.n_elem != n)
        return false;
    // Labels in order of first appearance, as libsvm groups them (it reads
    // them as int).
    int labels[2] = {0, 0}, count[2] = {0, 0}, classes = 0;
    std::vector<int> of(n);
    for (arma::uword i = 0; i < n; ++i) {
        const int v = static_cast<int>(y(i));
        int c = 0;
        while (c < classes && labels[c] != v)
            ++c;
        if (c == classes) {
            if (classes == 2)
                return false;
            labels[classes++] = v;
        }
        of[i] = c;
        ++count[c];
    }
    if (classes != 2)
        return false;
    // -1 seen before +1: libsvm swaps so that +1 is the positive class.
    if (labels[0] == -1 && labels[1] == 1) {
        std::swap(labels[0], labels[1]);
        std::swap(count[0], count[1]);
        for (int& c : of)
            c = 1 - c;
    }
    m_label[0] = labels[0];
    m_label[1] = labels[1];
    double Cw[2] = {param.C, param.C};
    for (int w = 0; w < param.nr_weight; ++w)
        for (int c = 0; c < 2; ++c)
            if (param.weight_label[w] == labels[c]) {
                Cw[c] *= param.weight[w];
                break;
            }

    m_l = static_cast<int>(n);
    m_q = X.n_cols;
    m_perm.resize(n);
    arma::uword at[2] = {0, static_cast<arma::uword>(count[0])};
    for (arma::uword i = 0; i < n; ++i)
        m_perm[at[of[i]]++] = i;
    m_Xp.set_size(n, m_q);
    for (arma::uword k = 0; k < m_q; ++k) {
        const double* src = X.colptr(k);
        double* dst = m_Xp.colptr(k);
        for (arma::uword i = 0; i < n; ++i)
            dst[i] = src[m_perm[i]];
    }
    m_Q.resize(n * n);
    m_have.assign(n, 0);
    m_kernel.resize(n);
    m_pos.resize(n);
    m_y.resize(n);
    m_QD.resize(n);
    m_p.assign(n, -1.0);
    m_alpha.assign(n, 0.0);
    m_n0 = static_cast<arma::uword>(count[0]);
    for (arma::uword i = 0; i < n; ++i) {
        m_pos[i] = static_cast<int>(i);
        m_y[i] = i < static_cast<arma::uword>(count[0]) ? 1 : -1;
        double d = 0.0;
        for (arma::uword k = 0; k < m_q; ++k)
            d += m_Xp(i, k) * m_Xp(i, k);
        m_QD[i] = d;
    }
    solve(Cw[0], Cw[1], param.eps, param.shrinking != 0);

    // alpha back in class order, signed; the nonzero ones are the machine.
    std::vector<double> alpha(n);
    for (arma::uword t = 0; t < n; ++t)
        alpha[static_cast<arma::uword>(m_pos[t])] = m_alpha[t];
    for (arma::uword i = 0; i < n; ++i) {
        const double a = alpha[i] * (i < static_cast<arma::uword>(count[0]) ? 1.0 : -1.0);
        if (std::fabs(a) > 0.0) {
            m_svRows.push_back(m_perm[i]);
            m_coef.push_back(a);
        }
    }
    m_rho = m_solvedRho;
    return true;
}

// Column of the sample at position i, all l entries in class order: the dot
// products summed over the columns in order, as libsvm's dot does, times the
// two labels' signs, rounded to float as libsvm's kernel cache holds them.
const float* LinearSvc::column(int i)
{
    const arma::uword c = static_cast<arma::uword>(m_pos[static_cast<arma::uword>(i)]);
    const arma::uword l = static_cast<arma::uword>(m_l);
    float* out = m_Q.data() + c * l;
    if (!m_have[c]) {
        double* acc = m_kernel.data();
        std::fill(acc, acc + l, 0.0);
        for (arma::uword k = 0; k < m_q; ++k) {
            const double* xk = m_Xp.colptr(k);
            const double v = xk[c];
            for (arma::uword r = 0; r < l; ++r)
                acc[r] += xk[r] * v;
        }
        const bool first = c < m_n0;
        for (arma::uword r = 0; r < m_n0; ++r)
            out[r] = static_cast<float>(first ? acc[r] : -acc[r]);
        for (arma::uword r = m_n0; r < l; ++r)
            out[r] = static_cast<float>(first ? -acc[r] : acc[r]);
        m_have[c] = 1;
    }
    return out;
}

void LinearSvc::updateStatus(int i)
{
    const arma::uword u = static_cast<arma::uword>(i);
    if (m_alpha[u] >= C(i))
        m_status[u] = 1;
    else if (m_alpha[u] <= 0)
        m_status[u] = 0;
    else
        m_status[u] = 2;
}

void LinearSvc::swapIndex(int i, int j)
{
    const arma::uword a = static_cast<arma::uword>(i), b = static_cast<arma::uword>(j);
    std::swap(m_y[a], m_y[b]);
    std::swap(m_G[a], m_G[b]);
    std::swap(m_status[a], m_status[b]);
    std::swap(m_alpha[a], m_alpha[b]);
    std::swap(m_p[a], m_p[b]);
    std::swap(m_pos[a], m_pos[b]);
    std::swap(m_Gbar[a], m_Gbar[b]);
    std::swap(m_QD[a], m_QD[b]);
}

int LinearSvc::selectWorkingSet(int& outI, int& outJ)
{
    double Gmax = -kInf, Gmax2 = -kInf, objDiffMin = kInf;
    int GmaxIdx = -1, GminIdx = -1;
    const int* pos = m_pos.data();
    const signed char* y = m_y.data();
    const char* st = m_status.data();
    const double* G = m_G.data();
    const double* QD = m_QD.data();
    for (int t = 0; t < m_active; ++t) {
        if (y[t] == +1) {
            if (st[t] != 1 && -G[t] >= Gmax) {
                Gmax = -G[t];
                GmaxIdx = t;
            }
        } else if (st[t] != 0 && G[t] >= Gmax) {
            Gmax = G[t];
            GmaxIdx = t;
        }
    }
    const int i = GmaxIdx;
    const float* Qi = i != -1 ? column(i) : nullptr;
    for (int j = 0; j < m_active; ++j) {
        if (y[j] == +1) {
            if (st[j] != 0) {
                const double gradDiff = Gmax + G[j];
                if (G[j] >= Gmax2)
                    Gmax2 = G[j];
                if (gradDiff > 0) {
                    const double quad = QD[i] + QD[j] - 2.0 * y[i] * Qi[pos[j]];
                    const double objDiff = quad > 0 ? -(gradDiff * gradDiff) / quad : -(gradDiff * gradDiff) / kTau;
                    if (objDiff <= objDiffMin) {
                        GminIdx = j;
                        objDiffMin = objDiff;
                    }
                }
            }
        } else if (st[j] != 1) {
            const double gradDiff = Gmax - G[j];
            if (-G[j] >= Gmax2)
                Gmax2 = -G[j];
            if (gradDiff > 0) {
                const double quad = QD[i] + QD[j] + 2.0 * y[i] * Qi[pos[j]];
                const double objDiff = quad > 0 ? -(gradDiff * gradDiff) / quad : -(gradDiff * gradDiff) / kTau;
                if (objDiff <= objDiffMin) {
                    GminIdx = j;
                    objDiffMin = objDiff;
                }
            }
        }
    }
    if (Gmax + Gmax2 < m_eps || GminIdx == -1)
        return 1;
    outI = GmaxIdx;
    outJ = GminIdx;
    return 0;
}

bool LinearSvc::beShrunk(int i, double Gmax1, double Gmax2) const
{
    const arma::uword u = static_cast<arma::uword>(i);
    if (upper(i))
        return m_y[u] == +1 ? -m_G[u] > Gmax1 : -m_G[u] > Gmax2;
    if (lower(i))
        return m_y[u] == +1 ? m_G[u] > Gmax2 : m_G[u] > Gmax1;
    return false;
}

void LinearSvc::doShrinking()
{
    double Gmax1 = -kInf, Gmax2 = -kInf;
    for (int i = 0; i < m_active; ++i) {
        const arma::uword u = static_cast<arma::uword>(i);
        const double g = m_G[u];
        if (m_y[u] == +1) {
            if (!upper(i) && -g >= Gmax1)
                Gmax1 = -g;
            if (!lower(i) && g >= Gmax2)
                Gmax2 = g;
        } else {
            if (!upper(i) && -g >= Gmax2)
                Gmax2 = -g;
            if (!lower(i) && g >= Gmax1)
                Gmax1 = g;
        }
    }
    if (!m_unshrink && Gmax1 + Gmax2 <= m_eps * 10) {
        m_unshrink = true;
        reconstructGradient();
        m_active = m_l;
    }
    for (int i = 0; i < m_active; ++i)
        if (beShrunk(i, Gmax1, Gmax2)) {
            --m_active;
            while (m_active > i) {
                if (!beShrunk(m_active, Gmax1, Gmax2)) {
                    swapIndex(i, m_active);
                    break;
                }
                --m_active;
            }
        }
}

void LinearSvc::reconstructGradient()
{
    if (m_active == m_l)
        return;
    const arma::uword l = static_cast<arma::uword>(m_l), active = static_cast<arma::uword>(m_active);
    for (arma::uword j = active; j < l; ++j)
        m_G[j] = m_Gbar[j] + m_p[j];
    // Both of libsvm's loop orders add the free terms to each entry in
    // ascending position order, so one order serves.
    for (arma::uword i = 0; i < active; ++i)
        if (m_status[i] == 2) {
            const float* Qi = column(static_cast<int>(i));
            const double ai = m_alpha[i];
            for (arma::uword j = active; j < l; ++j)
                m_G[j] += ai * Qi[m_pos[j]];
        }
}

double LinearSvc::calculateRho() const
{
    int nrFree = 0;
    double ub = kInf, lb = -kInf, sumFree = 0.0;
    for (int i = 0; i < m_active; ++i) {
        const arma::uword u = static_cast<arma::uword>(i);
        const double yG = m_y[u] * m_G[u];
        if (upper(i)) {
            if (m_y[u] == -1)
                ub = std::min(ub, yG);
            else
                lb = std::max(lb, yG);
        } else if (lower(i)) {
            if (m_y[u] == +1)
                ub = std::min(ub, yG);
            else
                lb = std::max(lb, yG);
        } else {
            ++nrFree;
            sumFree += yG;
        }
    }
    return nrFree > 0 ? sumFree / nrFree : (ub + lb) / 2;
}

void LinearSvc::solve(double Cp, double Cn, double eps, bool shrinking)
{
    const int l = m_l;
    const arma::uword L = static_cast<arma::uword>(l);
    m_Cp = Cp;
    m_Cn = Cn;
    m_eps = eps;
    m_unshrink = false;
    m_status.resize(L);
    for (int i = 0; i < l; ++i)
        updateStatus(i);
    m_active = l;
    m_G.resize(L);
    m_Gbar.resize(L);
    for (arma::uword i = 0; i < L; ++i) {
        m_G[i] = m_p[i];
        m_Gbar[i] = 0.0;
    }
    for (int i = 0; i < l; ++i)
        if (!lower(i)) {
            const float* Qi = column(i);
            const double ai = m_alpha[static_cast<arma::uword>(i)];
            for (arma::uword j = 0; j < L; ++j)
                m_G[j] += ai * Qi[m_pos[j]];
            if (upper(i))
                for (arma::uword j = 0; j < L; ++j)
                    m_Gbar[j] += C(i) * Qi[m_pos[j]];
        }

    int iter = 0;
    const int maxIter = std::max(10000000, l > INT_MAX / 100 ? INT_MAX : 100 * l);
    int counter = std::min(l, 1000) + 1;
    while (iter < maxIter) {
        if (--counter == 0) {
            counter = std::min(l, 1000);
            if (shrinking)
                doShrinking();
        }
        int i = 0, j = 0;
        if (selectWorkingSet(i, j) != 0) {
            reconstructGradient();
            m_active = l;
            if (selectWorkingSet(i, j) != 0)
                break;
            counter = 1;
        }
        ++iter;
        const arma::uword a = static_cast<arma::uword>(i), b = static_cast<arma::uword>(j);
        const float* Qi = column(i);
        const float* Qj = column(j);
        const double Ci = C(i), Cj = C(j);
        const double oldAi = m_alpha[a], oldAj = m_alpha[b];
        double& ai = m_alpha[a];
        double& aj = m_alpha[b];
        if (m_y[a] != m_y[b]) {
            double quad = m_QD[a] + m_QD[b] + 2 * Qi[m_pos[b]];
            if (quad <= 0)
                quad = kTau;
            const double delta = (-m_G[a] - m_G[b]) / quad;
            const double diff = ai - aj;
            ai += delta;
            aj += delta;
            if (diff > 0) {
                if (aj < 0) {
                    aj = 0;
                    ai = diff;
                }
            } else if (ai < 0) {
                ai = 0;
                aj = -diff;
            }
            if (diff > Ci - Cj) {
                if (ai > Ci) {
                    ai = Ci;
                    aj = Ci - diff;
                }
            } else if (aj > Cj) {
                aj = Cj;
                ai = Cj + diff;
            }
        } else {
            double quad = m_QD[a] + m_QD[b] - 2 * Qi[m_pos[b]];
            if (quad <= 0)
                quad = kTau;
            const double delta = (m_G[a] - m_G[b]) / quad;
            const double sum = ai + aj;
            ai -= delta;
            aj += delta;
            if (sum > Ci) {
                if (ai > Ci) {
                    ai = Ci;
                    aj = sum - Ci;
                }
            } else if (aj < 0) {
                aj = 0;
                ai = sum;
            }
            if (sum > Cj) {
                if (aj > Cj) {
                    aj = Cj;
                    ai = sum - Cj;
                }
            } else if (ai < 0) {
                ai = 0;
                aj = sum;
            }
        }
        const double dai = ai - oldAi, daj = aj - oldAj;
        const int* pos = m_pos.data();
        double* G = m_G.data();
        for (int k = 0; k < m_active; ++k)
            G[k] += Qi[pos[k]] * dai + Qj[pos[k]] * daj;

        const bool ui = upper(i), uj = upper(j);
        updateStatus(i);
        updateStatus(j);
        if (ui != upper(i)) {
            for (arma::uword k = 0; k < L; ++k)
                m_Gbar[k] += ui ? -(Ci * Qi[pos[k]]) : Ci * Qi[pos[k]];
        }
        if (uj != upper(j)) {
            for (arma::uword k = 0; k < L; ++k)
                m_Gbar[k] += uj ? -(Cj * Qj[pos[k]]) : Cj * Qj[pos[k]];
        }
    }
    if (iter >= maxIter && m_active < l) {
        reconstructGradient();
        m_active = l;
    }
    m_solvedRho = calculateRho();
}

double LinearSvc::margin(const arma::mat& X) const
{
    arma::vec w(X.n_cols, arma::fill::zeros);
    for (std::size_t s = 0; s < m_svRows.size(); ++s) {
        const double coef = m_coef[s];
        for (arma::uword t = 0; t < X.n_cols; ++t)
            w(t) += coef * X(m_svRows[s], t);
    }
    return 1.0 / arma::norm(w, 2);
}

double LinearSvc::predict(const arma::mat& X, const arma::mat& T, arma::uword row) const
{
    double sum = 0.0;
    for (std::size_t s = 0; s < m_svRows.size(); ++s) {
        double k = 0.0;
        for (arma::uword t = 0; t < T.n_cols; ++t)
            k += T(row, t) * X(m_svRows[s], t);
        sum += m_coef[s] * k;
    }
    sum -= m_rho;
    return sum > 0 ? m_label[0] : m_label[1];
}

bool linearSvcAccuracyCV(LinearSvc& svc, const arma::mat& X, const arma::vec& y, const svm_parameter& param,
                         const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
                         CDataPretreat::ScaleMethod scale, double& accuracy)
{
    if (!LinearSvc::handles(param) || X.n_rows == 0 || X.n_cols < 2 || y.n_elem != X.n_rows
        || cvIndex.n_elem != X.n_rows)
        return false;
    const arma::Col<unsigned int> labels = arma::unique(cvIndex);
    if (labels.n_elem < 2)
        return false;
    arma::vec pred(X.n_rows);
    for (arma::uword k = 0; k < labels.n_elem; ++k) {
        const arma::uvec test = arma::find(cvIndex == labels(k));
        const arma::uvec train = arma::find(cvIndex != labels(k));
        arma::mat Xtr = X.rows(train), Xte = X.rows(test), centre, divisors;
        CDataPretreat::Center(Xtr, center, Xtr, centre, 1);
        CDataPretreat::Scale(Xtr, scale, Xtr, divisors, 1);
        if (centre.n_cols != X.n_cols || divisors.n_cols != X.n_cols)
            return false;
        Xte.each_row() -= centre;
        Xte.each_row() /= divisors;
        const arma::vec ytr = y.elem(train);
        if (!svc.train(Xtr, ytr, param))
            return false;
        for (arma::uword r = 0; r < test.n_elem; ++r)
            pred(test(r)) = svc.predict(Xtr, Xte, r);
    }
    accuracy = accuracyPercent(pred, y);
    return true;
}

} // namespace detail
} // namespace SVM
} // namespace VLT
