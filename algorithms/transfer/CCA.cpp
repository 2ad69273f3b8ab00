#include "transfer/CCA.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace VLT {
namespace CCA {

namespace {

void quickSort(arma::Col<double>& v, arma::Mat<double>& m, arma::sword lo, arma::sword hi)
{
    if (lo >= hi)
        return;
    const double key = v(lo);
    const arma::Col<double> keyCol = m.col(lo);
    arma::sword i = lo, j = hi;
    while (i < j) {
        while (i < j && v(j) > key)
            --j;
        if (i < j) {
            v(i) = v(j);
            m.col(i) = m.col(j);
            ++i;
        }
        while (i < j && v(i) < key)
            ++i;
        if (i < j) {
            v(j) = v(i);
            m.col(j) = m.col(i);
            --j;
        }
    }
    v(i) = key;
    m.col(i) = keyCol;
    quickSort(v, m, lo, i - 1);
    quickSort(v, m, i + 1, hi);
}

arma::uword determinedPairs(const arma::Col<double>& falling, arma::uword n, arma::uword p, arma::uword q)
{
    const double eps = std::numeric_limits<double>::epsilon();
    const double tolerance = double(p + q) * eps * std::max(falling.is_empty() ? 0.0 : falling(0), 0.0);
    arma::uword kept = 0;
    while (kept < falling.n_elem && kept + 1 < n && falling(kept) > tolerance)
        ++kept;
    return kept;
}

// (C + ridge I)^-1/2 of the covariance block C of n samples, the ridge 1e-8
// unless rounding is larger: forming C rounds it by about n eps of its norm
// and the solver adds p eps, so that an eigenvalue within that share of the
// largest cannot be told from 0, whatever it came out as. On data of a large
// scale (raw counts) that exceeds 1e-8, and the ridge grows to it, so that
// rounding does not set the whitening of the directions the samples do not
// resolve.
arma::Mat<double> inverseRoot(const arma::Mat<double>& c, arma::uword n)
{
    arma::Col<double> d;
    arma::Mat<double> e;
    if (!arma::eig_sym(d, e, c, "dc"))
        throw std::runtime_error("eig_sym(): decomposition failed");
    const double unresolved = double(n + c.n_rows) * std::numeric_limits<double>::epsilon() * d.max();
    d = 1.0 / arma::sqrt(arma::clamp(d, 0.0, arma::datum::inf) + std::max(1e-8, unresolved));
    return e * arma::diagmat(d) * e.t();
}

} // namespace

void sortAscending(arma::Col<double>& values, arma::Mat<double>& vectors)
{
    if (!values.is_empty())
        quickSort(values, vectors, 0, arma::sword(values.n_elem) - 1);
}

Result build(const arma::Mat<double>& master, const arma::Mat<double>& slave, CCAData& out)
{
    if (master.is_empty() || slave.is_empty() || master.n_rows != slave.n_rows)
        return BadInput;
    const arma::uword n = master.n_rows, p = master.n_cols, q = slave.n_cols;

    // Covariance of the p + q variables over the samples.
    arma::Mat<double> z = arma::join_rows(master, slave);
    z.each_row() -= arma::mean(z, 0);
    const arma::Mat<double> c = z.t() * z / double(n > 1 ? n - 1 : 1);
    const arma::Mat<double> cxx = c.submat(0, 0, p - 1, p - 1);
    const arma::Mat<double> cyy = c.submat(p, p, p + q - 1, p + q - 1);
    const arma::Mat<double> cxy = c.submat(0, p, p - 1, p + q - 1);

    // The small ridge keeps a constant variable from making a block singular.
    // With Gx = (Cxx + ridge)^-1/2 and Gy likewise, Kx Cxy Ky Cyx is similar
    // to K K' for the whitened cross-covariance K = Gx Cxy Gy: its
    // eigenvalues are K's squared singular values and its eigenvectors Gx
    // times K's left singular vectors. Taken from the symmetric problem, the
    // vectors of a cluster of equal eigenvalues are real and independent by
    // construction; a general eigensolver may return a cluster as complex
    // pairs, whose real parts coincide.
    const arma::Mat<double> gx = inverseRoot(cxx, n), gy = inverseRoot(cyy, n);
    const arma::Mat<double> k = gx * cxy * gy;
    arma::Mat<double> u, unused;
    arma::Col<double> sv;
    if (!arma::svd_econ(u, sv, unused, k, "left", "dc"))
        throw std::runtime_error("svd_econ(): decomposition failed");
    // The singular values fall; turned to rising, the quicksort moves no
    // column but those of equal eigenvalues.
    arma::Col<double> lambda = arma::flipud(arma::square(sv));
    arma::Mat<double> v = arma::fliplr(arma::normalise(gx * u, 2, 0));
    sortAscending(lambda, v);
    v = arma::fliplr(v);
    lambda = arma::flipud(lambda);

    // Only the pairs the data determine take part. The cross-covariance of n
    // centred samples has rank n - 1 at most, so at most n - 1 eigenvalues
    // are not zero; the others come out at rounding level, and their
    // eigenvectors are any basis of a null space that rounding picks. The
    // eigenvalues are squared canonical correlations (at most 1), computed
    // with an error of a few (p + q) eps times the largest.
    const arma::uword kept = determinedPairs(lambda, n, p, q);
    if (kept == 0) {
        // No correlation the data determine (one sample, or constant data).
        out.pFM.zeros(q, p);
        out.pXM = master;
        out.pYM = slave;
        return Success;
    }
    v = v.head_cols(kept);

    // A master direction without slave covariance (a constant variable, say)
    // gives a zero column: it stays zero instead of becoming NaN.
    arma::Mat<double> w = gy * (gy * (cxy.t() * v));
    arma::Row<double> lengths = arma::sqrt(arma::sum(arma::square(w), 0));
    lengths.elem(arma::find(lengths == 0.0)).ones();
    w.each_row() /= lengths;

    const arma::Mat<double> tx = master * v;
    const arma::Mat<double> ty = slave * w;
    const arma::Mat<double> b = arma::pinv(ty, 0.0, "dc") * tx;
    const arma::Mat<double> r = arma::pinv(tx, 0.0, "dc") * master;

    out.pFM = w * b * r;
    out.pXM = master;
    out.pYM = slave;
    return Success;
}

arma::Mat<double> map(const CCAData& transfer, const arma::Mat<double>& slave)
{
    return slave * transfer.pFM;
}

} // namespace CCA
} // namespace VLT
