#include "PLS2Nipals.h"

#include <algorithm>

namespace VLT {
namespace PLS2 {

namespace {

const int kMaxPasses = 1000;
const double kTolerance = 1e-8;

Result clearAll(Result r, arma::cube& B, arma::mat& Wstar, arma::mat& T, arma::mat& P, arma::mat& Ct,
                arma::mat& U, arma::mat& W, arma::mat& R2X, arma::mat& R2Y)
{
    B.reset(); Wstar.reset(); T.reset(); P.reset(); Ct.reset();
    U.reset(); W.reset(); R2X.reset(); R2Y.reset();
    return r;
}

} // namespace

Result NIPALS(const arma::mat& X, const arma::mat& Y, int ncomp,
              arma::cube& B, arma::mat& Wstar, arma::mat& T, arma::mat& P,
              arma::mat& Ct, arma::mat& U, arma::mat& W,
              arma::mat& R2X, arma::mat& R2Y)
{
    const arma::uword n = X.n_rows, p = X.n_cols, m = Y.n_cols;
    if (n < 1 || p < 2 || Y.n_rows != n || m < 1 || ncomp < 1)
        return clearAll(BadInput, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
    const arma::uword A = std::min<arma::uword>({n - 1, p - 1, static_cast<arma::uword>(ncomp)});

    const double ssX = arma::accu(arma::square(X));
    const double ssY = arma::accu(arma::square(Y));
    B.set_size(p, m, A);
    W.set_size(p, A); T.set_size(n, A); P.set_size(p, A); U.set_size(n, A);
    arma::mat C(m, A);
    // The deflated X is copied only once a later component needs it: a
    // one-component fit reads X itself.
    arma::mat deflated, F = Y;
    const arma::mat* E = &X;
    // S = E'F, renewed after every deflation. The next weight vector E'u of
    // a pass equals S c / (c'c), so a pass multiplies by E only once.
    arma::mat S = X.t() * F;
    arma::vec u, un, w, wn, t, c, pa;
    arma::mat inv;
    for (arma::uword a = 0; a < A; ++a) {
        u = F.col(0);
        wn = S.col(0);
        double tt = 0.0;
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            const double uu = arma::dot(u, u);
            if (uu == 0.0)
                return clearAll(Failed, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
            w = wn / arma::norm(wn, 2);
            t = *E * w;
            tt = arma::dot(t, t);
            if (tt == 0.0)
                return clearAll(Failed, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
            c = F.t() * t / tt;
            const double cc = arma::dot(c, c);
            if (cc == 0.0)
                return clearAll(Failed, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
            un = F * c / cc;
            const double delta = arma::norm(un - u, 2) / std::sqrt(uu);
            u.swap(un);
            // A NaN change also ends the iteration.
            if (!(delta > kTolerance))
                break;
            wn = S * c;
        }
        pa = E->t() * t / tt;
        if (a + 1 < A) {
            if (E == &X) {
                deflated = X;
                E = &deflated;
            }
            deflated -= t * pa.t();
            F -= t * c.t();
            S = deflated.t() * F;
        }
        W.col(a) = w; T.col(a) = t; P.col(a) = pa; C.col(a) = c; U.col(a) = u;

        const arma::mat PtW = P.cols(0, a).t() * W.cols(0, a);
        if (!arma::inv(inv, PtW))
            return clearAll(Failed, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
        B.slice(a) = W.cols(0, a) * inv * C.cols(0, a).t();
    }
    if (A == 0) {
        Wstar.set_size(p, 0); Ct.set_size(0, m); R2X.set_size(0, 1); R2Y.set_size(0, 1);
        return Success;
    }
    const arma::mat TtT = T.t() * T;
    R2X = arma::cumsum(arma::vec(arma::diagvec(TtT * (P.t() * P)))) / ssX;
    R2Y = arma::cumsum(arma::vec(arma::diagvec(TtT * (C.t() * C)))) / ssY;
    if (!arma::inv(inv, arma::mat(P.t() * W)))
        return clearAll(Failed, B, Wstar, T, P, Ct, U, W, R2X, R2Y);
    Wstar = W * inv;
    Ct = C.t();
    return Success;
}

} // namespace PLS2
} // namespace VLT
