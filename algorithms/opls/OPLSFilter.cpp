#include "OPLSFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VLT {
namespace PLS1 {
namespace detail {

namespace {

// A product of X with a vector carries a few eps of rounding in each of its
// terms; a quantity within RoundingUnits of that is not told from zero.
constexpr double Level = 64.0 * std::numeric_limits<double>::epsilon();

} // namespace

OrthogonalFilter::OrthogonalFilter(arma::mat X0, const arma::vec& y, bool centred)
    : m_X(std::move(X0)), m_y(y)
{
    m_yy = arma::dot(m_y, m_y);
    m_yc = m_y - arma::mean(m_y);
    m_r = centred ? m_yc : m_y;
    m_g = m_X.t() * m_r;
    m_ssx = arma::accu(arma::square(m_X));
}

OrthogonalFilter::OrthogonalFilter(arma::mat X, const arma::vec& y, double ssx, double leaks, bool spent)
    : m_X(std::move(X)), m_y(y), m_ssx(ssx), m_leaks(leaks), m_spent(spent)
{
    m_yy = arma::dot(m_y, m_y);
    m_yc = m_y - arma::mean(m_y);
    m_r = m_y;
    m_g = m_X.t() * m_r;
}

bool OrthogonalFilter::removeNext(OrthogonalComponent& c)
{
    const double n = static_cast<double>(m_X.n_rows), vars = static_cast<double>(m_X.n_cols);
    const arma::vec w = m_yy > 0.0 ? arma::vec(m_g / m_yy) : m_g;
    const double ww = arma::dot(w, w);
    if (!(ww > 0.0))
        return false;
    // t = X v (v = w / w'w) carries about eps sqrt(p) |x_i| |v| in each
    // element: all of it where t't is within Level^2 p |X|^2 v'v.
    const arma::vec t = m_X * w / ww;
    const double tt = arma::dot(t, t);
    if (!(tt > Level * Level * vars * m_ssx / ww) || !std::isfinite(tt))
        return false;
    const double cy = arma::dot(t, m_y) / tt;
    arma::vec p = m_X.t() * t / tt;
    arma::vec wo = p - (arma::dot(w, p) / ww) * w;
    const double norm = arma::norm(wo, 2);
    // X't carries about eps sqrt(n) |X| |t|; |wo| tt is what is left of it
    // off w, no more than that where the filter has no further direction.
    // Past a spent sequence such a weight still makes a component (its score
    // is judged below), taken off w twice so that it carries no y; from its
    // loading (see spanWeight), not from the rounding itself.
    const double level = Level * std::sqrt(n * m_ssx);
    const bool rounding = !(norm * std::sqrt(tt) > level);
    if (!(norm > 0.0) || !std::isfinite(norm) || (!m_spent && rounding))
        return false;
    wo /= norm;
    if (m_spent)
        offPredictive(wo, w, ww);
    if (m_spent && rounding) {
        const arma::vec s = m_X * wo;
        if (!spanWeight(m_X.t() * s, w, ww, level * arma::norm(s, 2), wo))
            return false;
    }
    arma::vec to = m_X * wo;  // wo has unit length
    double toto = arma::dot(to, to);
    double toy = arma::dot(m_r, to);
    const arma::vec left = m_yc - t * (arma::dot(t, m_yc) / tt);
    const double residual = arma::dot(left, left), ycyc = arma::dot(m_yc, m_yc);
    if (!m_spent && toto > 0.0) {
        m_leaks += toy * toy / toto;
        if (sequenceIsSpent(m_leaks, residual, ycyc, n)) {
            m_spent = true;
            offPredictive(wo, w, ww);
            to = m_X * wo;
            toto = arma::dot(to, to);
            toy = arma::dot(m_r, to);
        }
    }
    // Taken off w twice, a score that still takes more of y than the fit
    // can bear is rounding along the predictive score (past the rank of X),
    // no orthogonal component.
    if (!(toto > Level * Level * vars * m_ssx) || (m_spent && sequenceIsSpent(toy * toy / toto, residual, ycyc, n)))
        return false;
    arma::vec po = m_X.t() * to / toto;
    m_X -= to * po.t();
    m_g -= toy * po;
    c.u = cy != 0.0 ? arma::vec(m_y * (cy / (cy * cy))) : arma::vec(m_y.n_elem, arma::fill::zeros);
    c.q = arma::dot(m_y, to) / toto;
    c.w = std::move(wo);
    c.t = std::move(to);
    c.p = std::move(po);
    return true;
}

bool spanWeight(arma::vec Cv, const arma::vec& w, double ww, double level, arma::vec& wo)
{
    Cv -= (arma::dot(w, Cv) / ww) * w;
    const double norm = arma::norm(Cv, 2);
    if (!(norm > level) || !std::isfinite(norm))
        return false;
    wo = Cv / norm;
    offPredictive(wo, w, ww);
    return true;
}

void offPredictive(arma::vec& wo, const arma::vec& w, double ww)
{
    wo -= (arma::dot(w, wo) / ww) * w;
    wo /= arma::norm(wo, 2);
}

bool sequenceIsSpent(double leaks, double residual, double ySquares, double n)
{
    const double rounding = Level * std::sqrt(n * ySquares);
    return !(leaks <= 2.0 * rounding * std::sqrt(std::max(residual, 0.0)));
}

void OrthogonalBlock::resize(arma::uword n, arma::uword p, arma::uword A)
{
    W.zeros(p, A); P.zeros(p, A);
    T.zeros(n, A); U.zeros(n, A);
    q.zeros(A); R2X.zeros(A); R2Y.zeros(A);
}

void OrthogonalBlock::store(arma::uword i, const OrthogonalComponent& c, double ssx, double ssy)
{
    W.col(i) = c.w; P.col(i) = c.p; T.col(i) = c.t; U.col(i) = c.u; q(i) = c.q;
    const double tt = arma::dot(c.t, c.t);
    R2X(i) = 100.0 * tt * arma::dot(c.p, c.p) / ssx;
    R2Y(i) = 100.0 * tt * c.q * c.q / ssy;
    if (i > 0) {
        R2X(i) += R2X(i - 1);
        R2Y(i) += R2Y(i - 1);
    }
}

void OrthogonalBlock::trim(arma::uword count)
{
    if (count >= W.n_cols)
        return;
    if (count == 0) {
        W.set_size(W.n_rows, 0); P.set_size(P.n_rows, 0);
        T.set_size(T.n_rows, 0); U.set_size(U.n_rows, 0);
        q.set_size(0); R2X.set_size(0); R2Y.set_size(0);
        return;
    }
    W = W.head_cols(count); P = P.head_cols(count);
    T = T.head_cols(count); U = U.head_cols(count);
    q = q.head(count); R2X = R2X.head(count); R2Y = R2Y.head(count);
}

arma::mat OrthogonalBlock::wstar() const
{
    if (W.n_cols == 0)
        return arma::mat(W.n_rows, 0);
    // P'W is triangular with a unit diagonal in exact arithmetic; the
    // pseudo-inverse only guards against a breakdown of the inverse.
    arma::mat inverse;
    if (!arma::inv(inverse, P.t() * W))
        inverse = arma::pinv(P.t() * W);
    return W * inverse;
}

arma::vec removeOrthogonal(arma::mat& X, const arma::rowvec& w, const arma::rowvec& p)
{
    const arma::vec t = X * w.t() / arma::dot(w, w);
    X -= t * p;
    return t;
}

void centreAgain(arma::mat& Xc, arma::mat& centre)
{
    const arma::rowvec again = arma::mean(Xc, 0);
    Xc.each_row() -= again;
    centre += again;
}

bool fitPredictive(const arma::mat& X, const arma::vec& y, double dof, PredictiveComponent& c)
{
    c.yCent = arma::mean(y);
    const arma::vec yc = y - c.yCent;
    arma::vec w = X.t() * yc;
    const double norm = arma::norm(w, 2);
    if (!(norm > 0.0))
        return false;
    w /= norm;
    const arma::vec t = X * w;
    const double tt = arma::dot(t, t);
    if (!(tt > 0.0))
        return false;
    c.p = arma::trans(X.t() * t) / tt;
    c.q = arma::dot(yc, t) / tt;
    // One component: W (P'W)^-1 is w / (p'w).
    c.wstar = w.t() / arma::dot(c.p, w);
    c.scale = std::sqrt(arma::var(t) * dof);
    return c.scale > 0.0;
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
