#include "OPLSFilter.h"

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

OrthogonalFilter::OrthogonalFilter(arma::mat X0, const arma::vec& y)
    : m_X(std::move(X0)), m_y(y)
{
    m_yy = arma::dot(m_y, m_y);
    m_g = m_X.t() * m_y;
    m_ssx = arma::accu(arma::square(m_X));
}

OrthogonalFilter::OrthogonalFilter(arma::mat X, const arma::vec& y, double ssx)
    : m_X(std::move(X)), m_y(y), m_ssx(ssx)
{
    m_yy = arma::dot(m_y, m_y);
    m_g = m_X.t() * m_y;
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
    if (!(norm * std::sqrt(tt) > Level * std::sqrt(n * m_ssx)) || !std::isfinite(norm))
        return false;
    wo /= norm;
    arma::vec to = m_X * wo;  // wo has unit length
    const double toto = arma::dot(to, to);
    if (!(toto > Level * Level * vars * m_ssx))
        return false;
    arma::vec po = m_X.t() * to / toto;
    m_X -= to * po.t();
    const double toy = arma::dot(m_y, to);
    m_g -= toy * po;
    c.u = cy != 0.0 ? arma::vec(m_y * (cy / (cy * cy))) : arma::vec(m_y.n_elem, arma::fill::zeros);
    c.q = toy / toto;
    c.w = std::move(wo);
    c.t = std::move(to);
    c.p = std::move(po);
    return true;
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
