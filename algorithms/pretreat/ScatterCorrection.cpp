#include "pretreat/ScatterCorrection.h"

#include "core/HugePages.h"
#include "core/RegionFailure.h"
#include "core/VeltraneDLL.h"
#include "pca/PCA_NIPALS.h"

#include <armadillo>

#include <cmath>

namespace VLT {
namespace CDataPretreat {

namespace {

// A slope this small against the spectrum's size is zero to rounding: the
// correction would divide by (practically) nothing.
bool zeroSlope(double slope, double refMax, double xMax)
{
    return !(std::abs(slope) * refMax > 1e-12 * xMax);
}

// Least squares of a series x on (1, r): its offset and slope are Q'x.
arma::mat lineFit(const arma::vec& r)
{
    arma::mat D(r.n_elem, 2);
    D.col(0).ones();
    D.col(1) = r;
    return D * arma::inv(D.t() * D);
}

// Fits every column of S (one series each) against the reference r and
// writes the corrected series into R. Returns BadInput when a slope is zero.
Result fitColumns(const arma::mat& S, const arma::vec& r, MSCMethod method, arma::mat& R, arma::rowvec& a,
                  arma::rowvec& b)
{
    const arma::uword m = S.n_cols;
    switch (method) {
    case MSC_Full: {
        const arma::mat C = lineFit(r).t() * S;
        a = C.row(0);
        b = C.row(1);
        break;
    }
    case MSC_Offset:
        a = arma::mean(S, 0) - arma::mean(r);
        b.ones(m);
        break;
    default: {
        const double rr = arma::dot(r, r);
        if (rr == 0.0)
            return BadInput;
        a.zeros(m);
        b = (r.t() * S) / rr;
        break;
    }
    }

    const double refMax = arma::abs(r).max();
    for (arma::uword j = 0; j < m && method != MSC_Offset; ++j)
        if (zeroSlope(b(j), refMax, arma::abs(S.col(j)).max()))
            return BadInput;

    VLT::detail::sizeForHugePages(R, S.n_rows, m);
    const arma::sword count = arma::sword(m);
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount())
    for (arma::sword j = 0; j < count; ++j)
        R.col(arma::uword(j)) = (S.col(arma::uword(j)) - a(arma::uword(j))) / b(arma::uword(j));
    return Success;
}

// fitColumns for series that are the rows of X, without turning X around:
// the fits come from products with X and the corrections go a column at a
// time, each value (x - a) / b as there.
Result fitRows(const arma::mat& X, const arma::vec& r, MSCMethod method, arma::mat& R, arma::vec& a, arma::vec& b)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    switch (method) {
    case MSC_Full: {
        const arma::mat C = X * lineFit(r);
        a = C.col(0);
        b = C.col(1);
        break;
    }
    case MSC_Offset:
        a = arma::mean(X, 1) - arma::mean(r);
        b.ones(n);
        break;
    default: {
        const double rr = arma::dot(r, r);
        if (rr == 0.0)
            return BadInput;
        a.zeros(n);
        b = (X * r) / rr;
        break;
    }
    }

    if (method != MSC_Offset) {
        // Each row's largest size, whatever order the columns are taken in.
        arma::vec largest(n, arma::fill::zeros);
        const arma::sword columns = arma::sword(p);
        VLT::detail::RegionFailure carried;
#pragma omp parallel num_threads(VLT::threadsFor(double(n) * double(p)))
        {
            arma::vec mine;
            try {
                mine.zeros(n);
            } catch (...) {
                carried.keep();
            }
#pragma omp for schedule(static) nowait
            for (arma::sword j = 0; j < columns; ++j) {
                if (carried.failed())
                    continue;
                const double* x = X.colptr(arma::uword(j));
                for (arma::uword i = 0; i < n; ++i)
                    mine(i) = std::max(mine(i), std::abs(x[i]));
            }
            // In place: nothing may fail inside the critical section.
#pragma omp critical
            if (!carried.failed())
                for (arma::uword i = 0; i < n; ++i)
                    largest(i) = std::max(largest(i), mine(i));
        }
        carried.rethrow();
        const double refMax = arma::abs(r).max();
        for (arma::uword i = 0; i < n; ++i)
            if (zeroSlope(b(i), refMax, largest(i)))
                return BadInput;
    }

    VLT::detail::sizeForHugePages(R, n, p);
    const arma::sword count = arma::sword(p);
#pragma omp parallel for schedule(static) num_threads(VLT::threadsFor(double(n) * double(p)))
    for (arma::sword j = 0; j < count; ++j) {
        const double* x = X.colptr(arma::uword(j));
        double* y = R.colptr(arma::uword(j));
        for (arma::uword i = 0; i < n; ++i)
            y[i] = (x[i] - a(i)) / b(i);
    }
    return Success;
}

// Runs the fit on the series of X and stores the outputs in the orientation of
// the direction: per row, offsets and slopes are columns.
Result correct(const arma::mat& X, const arma::vec& r, MSCMethod method, int byRow, arma::mat& out,
               arma::mat& offsets, arma::mat& slopes)
{
    arma::mat R;
    arma::vec aRows, bRows;
    arma::rowvec aColumns, bColumns;
    const Result res = byRow ? fitRows(X, r, method, R, aRows, bRows)
                             : fitColumns(X, r, method, R, aColumns, bColumns);
    if (res != Success) {
        out.reset();
        return BadInput;
    }
    out = std::move(R);
    offsets = byRow ? arma::mat(aRows) : arma::mat(aColumns);
    slopes = byRow ? arma::mat(bRows) : arma::mat(bColumns);
    return Success;
}

bool seriesFit(const arma::mat& X, int byRow)
{
    const arma::uword length = byRow ? X.n_cols : X.n_rows;
    const arma::uword count = byRow ? X.n_rows : X.n_cols;
    return length >= 2 && count >= 1;
}

} // namespace

Result MSC(const arma::Mat<double>& X, arma::Mat<double>& out, arma::Mat<double>& reference, double& referenceMean,
           arma::Mat<double>& offsets, arma::Mat<double>& slopes, MSCMethod method, int byRow)
{
    if (!seriesFit(X, byRow)) {
        out.reset();
        return BadInput;
    }
    const arma::vec r = byRow ? arma::vec(arma::mean(X, 0).t()) : arma::vec(arma::mean(X, 1));
    const Result res = correct(X, r, method, byRow, out, offsets, slopes);
    if (res != Success)
        return res;
    reference = byRow ? arma::mat(r.t()) : arma::mat(r);
    referenceMean = arma::mean(r);
    return Success;
}

Result MSC4New(const arma::Mat<double>& Xnew, arma::Mat<double>& out, const arma::Mat<double>& reference,
               double /*referenceMean*/, arma::Mat<double>& offsets, arma::Mat<double>& slopes, MSCMethod method,
               int byRow)
{
    const arma::uword length = byRow ? Xnew.n_cols : Xnew.n_rows;
    const bool lengthMatters = method != MSC_Offset;
    if (!seriesFit(Xnew, byRow) || reference.is_empty() || (lengthMatters && reference.n_elem != length)) {
        out.reset();
        return BadInput;
    }
    return correct(Xnew, arma::vectorise(reference), method, byRow, out, offsets, slopes);
}

Result OSC(const arma::Mat<double>& X, const arma::Mat<double>& Y, int ncomp, arma::Mat<double>& Xcorr,
           arma::Mat<double>& W, arma::Mat<double>& P, arma::Mat<double>& T)
{
    if (X.n_rows < 1 || X.n_cols < 2 || Y.n_rows != X.n_rows || Y.n_cols < 1 || ncomp < 1 ||
        arma::uword(ncomp) > X.n_rows) {
        Xcorr.reset();
        return BadInput;
    }
    const arma::mat Xpinv = arma::pinv(X, 0.0, "dc");
    const arma::mat Yhat = X * (Xpinv * Y);
    const arma::mat Z = X - Yhat * (arma::pinv(Yhat, 0.0, "dc") * X);
    const arma::mat G = Z * Z.t();

    arma::vec norms;
    arma::mat scores, loadings;
    const Result res = PCA_NIPALS::Apply(G, norms, scores, loadings, ncomp, 100, 1e-12);
    if (res != Success)
        return res;
    // A zero component means the orthogonal part holds fewer than ncomp.
    if (arma::any(norms == 0.0)) {
        Xcorr.reset();
        return BadInput;
    }
    arma::mat t = scores.cols(0, arma::uword(ncomp) - 1);
    t.each_row() /= norms.head(arma::uword(ncomp)).t();

    arma::mat w = Xpinv * t;
    t = X * w;
    arma::mat p = X.t() * t * arma::inv(t.t() * t);
    Xcorr = X - t * p.t();
    W = std::move(w);
    P = std::move(p);
    T = std::move(t);
    return Success;
}

Result OSC4New(const arma::Mat<double>& Xnew, arma::Mat<double>& out, const arma::Mat<double>& W,
               const arma::Mat<double>& P)
{
    if (Xnew.n_rows < 1 || Xnew.n_cols < 2 || Xnew.n_cols != W.n_rows || W.n_cols < 1 ||
        P.n_rows != W.n_rows || P.n_cols != W.n_cols) {
        out.reset();
        return BadInput;
    }
    out = Xnew - (Xnew * W) * P.t();
    return Success;
}

} // namespace CDataPretreat
} // namespace VLT
