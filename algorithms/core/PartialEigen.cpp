#include "PartialEigen.h"

#include <algorithm>
#include <cstddef>

extern "C" {
void dsyevr_(const char* jobz, const char* range, const char* uplo, const arma::blas_int* n, double* a,
             const arma::blas_int* lda, const double* vl, const double* vu, const arma::blas_int* il,
             const arma::blas_int* iu, const double* abstol, arma::blas_int* m, double* w, double* z,
             const arma::blas_int* ldz, arma::blas_int* isuppz, double* work, const arma::blas_int* lwork,
             arma::blas_int* iwork, const arma::blas_int* liwork, arma::blas_int* info, std::size_t, std::size_t,
             std::size_t);
}

namespace VLT {
namespace detail {

bool leadingEigen(arma::mat& C, arma::uword a, arma::vec& values, arma::mat& V)
{
    const arma::uword r = C.n_rows;
    values.reset();
    V.reset();
    if (C.n_cols != r || a == 0 || a > r || !C.is_finite())
        return false;
    const arma::blas_int n = static_cast<arma::blas_int>(r), il = static_cast<arma::blas_int>(r - a + 1),
                         iu = static_cast<arma::blas_int>(r);
    const double vl = 0.0, vu = 0.0, abstol = 0.0;
    arma::blas_int m = 0, info = 0, lwork = -1, liwork = -1, iworkSize = 0;
    arma::vec w(r);
    arma::mat Z(r, a);
    arma::Col<arma::blas_int> isuppz(2 * a);
    double workSize = 0.0;
    // Workspace query first.
    dsyevr_("V", "I", "U", &n, C.memptr(), &n, &vl, &vu, &il, &iu, &abstol, &m, w.memptr(), Z.memptr(), &n,
            isuppz.memptr(), &workSize, &lwork, &iworkSize, &liwork, &info, 1, 1, 1);
    if (info != 0)
        return false;
    lwork = std::max<arma::blas_int>(static_cast<arma::blas_int>(workSize), 26 * n);
    liwork = std::max<arma::blas_int>(iworkSize, 10 * n);
    arma::vec work(static_cast<arma::uword>(lwork));
    arma::Col<arma::blas_int> iwork(static_cast<arma::uword>(liwork));
    dsyevr_("V", "I", "U", &n, C.memptr(), &n, &vl, &vu, &il, &iu, &abstol, &m, w.memptr(), Z.memptr(), &n,
            isuppz.memptr(), work.memptr(), &lwork, iwork.memptr(), &liwork, &info, 1, 1, 1);
    if (info != 0 || m != static_cast<arma::blas_int>(a))
        return false;
    // Ascending from the solver; the leading component first.
    values = arma::flipud(w.head(a));
    V = arma::fliplr(Z);
    return true;
}

} // namespace detail
} // namespace VLT
