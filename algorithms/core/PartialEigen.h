#pragma once
// The leading eigenpairs of a symmetric matrix without the full
// decomposition: the reduction to tridiagonal form is the same, but only the
// eigenvectors asked for are computed and transformed back.

#include "Progress.h"
#include "VeltraneDLL_global.h"

#include <armadillo>

#include <atomic>

namespace VLT {
namespace detail {

// Work, in operations at matrix-matrix speed, between two check points of
// the band path: a few milliseconds on one core. A test knob.
extern VELTRANEDLL_EXPORT std::atomic<double> gBandCheckWork;

// Calls check once the work spent since its last call passes
// gBandCheckWork: at the setting's widest, never.
class Pace
{
public:
    explicit Pace(const CheckPoint& check) : m_check(check), m_every(gBandCheckWork.load()) {}
    // True once check said stop.
    bool spend(double work)
    {
        if (m_stopped)
            return true;
        m_spent += work;
        if (m_spent < m_every)
            return false;
        m_spent = 0.0;
        m_stopped = m_check && m_check();
        return m_stopped;
    }
    // Calls check whatever the work since the last call.
    bool now() { return spend(m_every); }
    bool stopped() const { return m_stopped; }

private:
    const CheckPoint& m_check;
    const double m_every;
    double m_spent = 0.0;
    bool m_stopped = false;
};

// The a largest eigenvalues of the symmetric C (its upper triangle is read),
// descending, and their eigenvectors as columns of V. C is overwritten.
// False when the solver fails or C is not finite.
VELTRANEDLL_EXPORT bool leadingEigen(arma::mat& C, arma::uword a, arma::vec& values, arma::mat& V);

// The same through a band for a large C and few pairs: the dense part of the
// reduction is then matrix-matrix work, about three times the speed of the
// one-step reduction on one thread and sharing memory bandwidth far better
// when many run side by side. The vectors come from inverse iteration on the
// band and are kept only where their residuals and orthogonality are those
// of a backward-stable solver; otherwise the one-step reduction gives them.
// Signs may differ from leadingEigen's. check (may be empty) is called
// between pieces of the band path's work, a few tens of millions of
// operations apart; once it says stop the call returns false at once and
// values and V are empty (the one-step reduction has no such points).
VELTRANEDLL_EXPORT bool leadingEigenThroughBand(arma::mat& C, arma::uword a, arma::vec& values, arma::mat& V,
                                                const CheckPoint& check = CheckPoint());

// The two reductions of the band path, with check between pieces of work
// (false once it says stop). Dense symmetric C (lower triangle read) to a
// band of half-width kd: its lower storage AB ((kd + 1) x n), the
// reflectors below the band in C and their factors in tau, as the library
// routine of the first stage leaves them.
VELTRANEDLL_EXPORT bool reduceToBand(arma::mat& C, arma::uword kd, arma::mat& AB, arma::vec& tau,
                                     const CheckPoint& check);
// The band (lower storage) to tridiagonal form by bulge chasing, sweep by
// sweep, without the transformation: diagonal d and off-diagonal e.
VELTRANEDLL_EXPORT bool bandToTridiagonal(const arma::mat& AB, arma::vec& d, arma::vec& e, const CheckPoint& check);

} // namespace detail
} // namespace VLT
