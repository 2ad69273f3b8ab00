#pragma once
// Calibration diagnostics of a PLS1 decomposition: score scales, Hotelling T2
// with limits and ellipse, leverages, residual statistics with explained
// variances, studentized residuals, raw-unit coefficients and fit summary.
// Internal to the library.

#include "PLS1NoCV.h"
#include "core/BlasThreads.h"
#include "core/Progress.h"
#include "core/RegionFailure.h"
#include "core/TaskCopies.h"
#include "core/VeltraneDLL.h"

#include <armadillo>

#include <cmath>

namespace VLT {
namespace PLS1 {
namespace detail {

// The passes of a fit that runs as one task of a team (inTeam: from a
// thread of that team), so that the team's idle threads take its pieces
// beside the other work; each piece runs whole on one thread and keeps its
// regions there. Elsewhere the pieces run on the calling thread in the
// order given. A piece computes what it would on its own: the numbers do
// not depend on where it runs.
class FitPieces
{
public:
    explicit FitPieces(bool inTeam) : m_inTeam(inTeam) {}
    FitPieces(const FitPieces&) = delete;
    FitPieces& operator=(const FitPieces&) = delete;
    // Waits for the pieces; a failure stays unthrown in a destructor.
    ~FitPieces() { settle(); }

    bool inTeam() const { return m_inTeam; }

    // Runs piece() now, or as a task of the team.
    template <typename Fn>
    void add(Fn piece)
    {
        if (!m_inTeam) {
            piece();
            return;
        }
        m_open = true;
        VLT::detail::RegionFailure* failure = &m_failure;
#pragma omp task firstprivate(piece, failure)
        {
            // Nothing later reads the task's own memory (see TaskCopies.h).
            Fn taken = VLT::detail::takeTaskCopy(piece);
            VLT::detail::RegionFailure* const kept = VLT::detail::takeTaskCopy(failure);
            OwnThread own;
            try {
                taken();
            } catch (...) {
                kept->keep();
            }
        }
    }

    // Runs body(i) for i = 0 .. count - 1: as tasks of the team, or in a
    // region of the library's threads where parallel says it pays.
    template <typename Fn>
    void each(long long count, bool parallel, Fn body)
    {
        if (!m_inTeam && (!parallel || count <= 1)) {
            for (long long i = 0; i < count; ++i)
                body(i);
            return;
        }
        VLT::detail::RegionFailure carried;
        if (m_inTeam) {
#pragma omp taskloop grainsize(1) shared(carried, body)
            for (long long i = 0; i < count; ++i) {
                OwnThread own;
                try {
                    body(i);
                } catch (...) {
                    carried.keep();
                }
            }
        } else {
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount())
            for (long long i = 0; i < count; ++i) try {
                body(i);
            } catch (...) {
                carried.keep();
            }
        }
        carried.rethrow();
    }

    // Waits for the pieces added so far and throws the first failure.
    void wait()
    {
        settle();
        m_failure.rethrow();
    }

private:
    // A piece's regions stay on the thread that runs it, as the team's
    // other tasks do.
    struct OwnThread
    {
        int cap = VLT::detail::runThreadCap();
        OwnThread() { VLT::detail::setRunThreadCap(1); }
        ~OwnThread() { VLT::detail::setRunThreadCap(cap); }
        OwnThread(const OwnThread&) = delete;
        OwnThread& operator=(const OwnThread&) = delete;
    };

    void settle()
    {
        if (!m_open)
            return;
#pragma omp taskwait
        m_open = false;
    }

    bool m_inTeam;
    bool m_open = false;
    VLT::detail::RegionFailure m_failure;
};

// Residual statistics of one (A + 1)-step deflation, shared by the fits and
// the projection of new samples: per-variable mean squares (row a), per-sample
// mean squares (column a) and their totals.
struct ResidualTables
{
    arma::mat variable;   // (A + 1) x p
    arma::mat sample;     // n x (A + 1)
    arma::mat total;      // (A + 1) x 1
    void resize(arma::uword n, arma::uword p, arma::uword steps);
    // Statistics of E as entry a.
    void record(arma::uword a, const arma::mat& E);
    // E -= t p' (without an n x p temporary), then the statistics of the
    // deflated E as entry a, all in one pass over E.
    void deflateAndRecord(arma::uword a, arma::mat& E, const arma::vec& t, const arma::rowvec& p);
    // Entries 0..A of X deflated by T (n x A) and P (p x A), in one pass over
    // X: narrow column blocks are copied and deflated by every component
    // while they are in cache. X is not modified. check (may be empty) is
    // called before every block; once it says stop the tables are incomplete.
    // inTeam: the column chunks go as tasks to the team (see FitPieces).
    void recordAll(const arma::mat& X, const arma::mat& T, const arma::mat& P,
                   const CheckPoint& check = CheckPoint(), bool inTeam = false);
};

// Deflates E (rows x w) by the scores T (rows x A) and the loadings of
// variables first .. first + w - 1 (rows of P) one component after another,
// adding the squares of every step (0..A) per sample to rowSquares
// (rows x (A + 1)) and per variable to colSquares (w x (A + 1)). Each column
// is deflated and squared in one pass. Past `formed` components (a
// sequence's end: no scores, no loadings) the residual stays as it is, and
// every later step takes this call's squares of step `formed` again; where
// formed < A rowSquares must hold zeros in the later steps.
void deflateAndSquare(arma::mat& E, const arma::mat& T, const arma::mat& P, arma::uword first,
                      arma::mat& rowSquares, arma::mat& colSquares, arma::uword formed = arma::uword(-1));
// The same for rows kept about their means whose offset after a components
// is row first + j of offsets.col(a) (offsetSteps): what is squared at step
// a is E_a plus that offset, while E stays about the means.
void deflateAndSquare(arma::mat& E, const arma::mat& T, const arma::mat& P, arma::uword first,
                      const arma::mat& offsets, arma::mat& rowSquares, arma::mat& colSquares,
                      arma::uword formed = arma::uword(-1));

struct CalibrationInput
{
    const arma::mat& Xraw;      // n x p as the caller passed it
    const arma::mat& yraw;      // n x 1
    const arma::mat& Xp;        // weighted, centred, scaled X given to the kernel
    const arma::mat& yp;        // weighted, centred y
    const arma::mat& T;         // kernel outputs
    const arma::mat& P;
    const arma::mat& W;
    const arma::mat& Wstar;
    const arma::mat& Q;         // A x 1
    const arma::rowvec& xWeights;
    double yWeight;
    const arma::mat& xCent;     // 1 x p subtracted centre
    const arma::mat& xScale;    // 1 x p divisors
    double yCent;
    bool meanCentred;
    // Passes over X a caller has already made: the residual statistics of
    // Xp and Xraw times the raw-unit coefficients (without the intercept).
    // With these, Xp and Xraw are not read; residual matrices need them.
    const ResidualTables* xTables = nullptr;
    const arma::mat* rawTimesCoefficients = nullptr;
};

// Fills every diagnostic field of out (Hotelling T2 through the fit summary);
// xResiduals only while gCalculate_x_residual is set. inTeam: its passes
// go as tasks to the team the calling thread runs in (see FitPieces).
void calibrationDiagnostics(const CalibrationInput& in, PLS1_NoCV& out, bool inTeam = false);

// Element-wise square root on the calling thread. Armadillo would open an
// OpenMP region of its own for a few hundred elements, outside the library's
// thread cap and at a cost far above the work.
template <typename T>
T serialSqrt(T m)
{
    m.transform([](double v) { return std::sqrt(v); });
    return m;
}

// 100 (first - entry) / first along the component axis (dim 0: rows, 1: columns).
// Along rows, the columns that rounding marks (roundingColumns: what
// centring left of a constant) have no share, as columns of zeros.
arma::mat explainedPercent(const arma::mat& residuals, int dim, const arma::urowvec& rounding = arma::urowvec());

// Square root of the per-sample mean squares, each column scaled to unit length.
arma::mat distanceToModel(const arma::mat& sampleResiduals);

// Components a decomposition formed: those before the first of the zero
// score columns that follow the sequence's end.
arma::uword componentsFormed(const arma::mat& T);

// Hotelling T2 of the scores T for 1..k components: dof * cumulative sum of
// (t / scale)^2; a component of zero scale whose scores are all zero (one
// past the end of X) adds nothing. Throws std::runtime_error on a zero scale
// with scores that are not.
arma::mat hotellingT2(const arma::mat& T, const arma::vec& scale, arma::uword k, double dof);

// Whether a model's first k score scales let new samples be projected: a
// zero one only where its component carries nothing (a zero row of the
// model's W*, k x p or more, so that no sample has a score on it).
bool scalesUsable(const arma::vec& scale, const arma::mat& wstarRows, arma::uword k);

// Leverage term 1/n, formed in single precision as the stored models have it.
double leverageConstant(arma::uword n);

// What T2 is divided by for the leverage: the n calibration samples' degrees
// of freedom, not T2's rank bound, so that a calibration sample's leverage is
// the diagonal of the hat matrix of the centred model and stays within 1 also
// when there are more samples than variables.
double leverageDivisor(arma::uword n, bool meanCentred);

// Figures of merit of predictions yhat against measured y, with the errors
// taken as predicted minus measured: their mean (bias), their standard
// deviation about the bias (divisor n - 1), the least-squares line
// yhat = slope y + offset and the correlation of yhat and y.
struct ErrorFigures
{
    double bias, sd, slope, offset, correlation;
};
ErrorFigures errorFigures(const arma::vec& yhat, const arma::vec& y);

} // namespace detail
} // namespace PLS1
} // namespace VLT
