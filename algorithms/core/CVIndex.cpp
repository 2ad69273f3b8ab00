#include "CVIndex.h"

#include <armadillo>

namespace VLT {
namespace Gfun {

Result makeCVindex(CV_Type type, int k, int s, int n, arma::Col<unsigned int>& out)
{
    out.reset();
    // A start of 0 would make the first label -1; it is refused with the rest.
    if (k < 2 || k > n || s < 1 || s > n || n < 1)
        return BadInput;

    const unsigned int m = static_cast<unsigned int>(type == CV_LeaveOneOut ? n : k);
    const unsigned int first = static_cast<unsigned int>(s - 1);
    arma::Col<unsigned int> labels(static_cast<arma::uword>(n));
    for (arma::uword i = 0; i < labels.n_elem; ++i)
        labels[i] = (first + static_cast<unsigned int>(i)) % m;

    if (type == CV_Systematic112233) {
        labels = arma::sort(labels);
        if (s > 1) {
            // Rotate so that the first block of fold 0 begins at sample s.
            const arma::uword tail = static_cast<arma::uword>(s - 1);
            const arma::uword nn = labels.n_elem;
            labels = arma::join_cols(labels.tail(tail), labels.head(nn - tail));
        }
    } else if (type == CV_Random) {
        arma::arma_rng::set_seed_random();
        const arma::vec draws = arma::randu<arma::vec>(labels.n_elem);
        const arma::uvec order = arma::stable_sort_index(draws);
        labels = arma::Col<unsigned int>(labels.elem(order));
    }

    out = std::move(labels);
    return Success;
}

} // namespace Gfun
} // namespace VLT
