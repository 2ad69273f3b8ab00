#pragma once
// Giving a large block back to the system takes time in proportion to its
// pages (a tenth of a second a gigabyte): a run that ends, stopped or done,
// should not keep its caller waiting for that. Large matrices are released
// on a thread of their own; small ones at once.

#include "VeltraneDLL_global.h"

#include <armadillo>

namespace VLT {
namespace detail {

// Empties m; its memory goes back on a thread of its own when it is large.
VELTRANEDLL_EXPORT void releaseAside(arma::mat& m);

// Releases the matrix aside when the scope ends, however it ends.
class ReleaseOnExit
{
public:
    explicit ReleaseOnExit(arma::mat& m) : m_m(m) {}
    ~ReleaseOnExit() { releaseAside(m_m); }
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

private:
    arma::mat& m_m;
};

} // namespace detail
} // namespace VLT
