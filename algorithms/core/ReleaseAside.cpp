#include "ReleaseAside.h"

#include <thread>

namespace VLT {
namespace detail {

void releaseAside(arma::mat& m)
{
    // Below 64 MB the release costs less than starting a thread.
    constexpr arma::uword Large = (arma::uword(64) << 20) / sizeof(double);
    if (m.n_elem < Large) {
        m.reset();
        return;
    }
    arma::mat* block = nullptr;
    try {
        block = new arma::mat(std::move(m));
        std::thread([block] { delete block; }).detach();
    } catch (...) {
        // No thread (or no room for the handle) to be had: released here.
        delete block;
    }
    m.reset();
}

} // namespace detail
} // namespace VLT
