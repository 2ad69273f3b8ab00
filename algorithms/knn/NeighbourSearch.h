#pragma once
// Distances of query samples to reference samples and the nearest reference
// samples of each query, for the neighbour classifier. The Euclidean kinds
// come from one product of the two sets (|a|^2 + |b|^2 - 2 a.b, about the
// references' mean) with a bound on its rounding: where the bound leaves a
// distance unsure to 1e-10 of itself, and for every candidate of a query's
// nearest set, the distance is measured directly, so the neighbours, their
// order and ties and their distances are exactly those of Gfun::pdist2.

#include "core/Distances.h"
#include "core/PairDistance.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "core/VeltraneDLL_global.h"

#include <armadillo>

#include <memory>
#include <utility>
#include <vector>

namespace VLT {
namespace KNN {
namespace detail {

// Reference samples a query may not take: those whose group equals the
// query's excluded label (no group: none excluded).
struct Excluded
{
    const arma::Col<unsigned int>* group = nullptr;
    unsigned int label = 0;
    bool operator()(arma::uword j) const { return group != nullptr && (*group)(j) == label; }
};

// A query's nearest set, nearest first (ties by reference row), every
// further reference tied with the last one included: (distance, row).
typedef std::vector<std::pair<double, arma::uword>> Nearest;

class VELTRANEDLL_EXPORT NeighbourDistances
{
public:
    NeighbourDistances();
    // The tables go back to the system behind the run's end.
    ~NeighbourDistances();
    NeighbourDistances(const NeighbourDistances&) = delete;
    NeighbourDistances& operator=(const NeighbourDistances&) = delete;

    // Measures every query row of Q against every reference row of R: the
    // distance of pdist2 (layout 1, labels the references' classes for the
    // Mahalanobis type). The pairs are shared among the library's threads
    // with a pause or stop of control taken before every block. R and Q stay
    // alive and unchanged while this lives (Q may be R). 0; -3 stopped; -2 an
    // unknown type; -1 a distance that cannot be formed (singular class scatter).
    Result compute(const arma::mat& R, const arma::Col<int>& labels, const arma::mat& Q, Gfun::Distance_Type type,
                   int p, const VLT_VeltraneDLL_Control_Data& control);

    // Before compute: the distances are written into storage's memory where
    // it holds as many numbers already (storage is left empty), sparing the
    // fresh pages of a new table.
    void writeInto(arma::mat& storage);

    // Before compute: with two sets and the Euclidean or squared Euclidean
    // type, each query's candidates for its nearest set of count members are
    // taken while each tile of the product is still in cache, and compute
    // measures them directly at its end; nearest() with that count and
    // nothing excluded then hands the sets out (any other ask reads the table).
    void gatherNearest(arma::uword count) { m_gatherCount = count; }

    // Whether a measured distance is not a number (never one of the product,
    // which serves finite data only).
    bool hasNaN() const { return !screened() && m_D.has_nan(); }

    // The nearest set of query i with count members, among the references not
    // excluded. Throws std::runtime_error where a distance the set depends on
    // is not a number, or fewer than count references are left.
    void nearest(arma::uword i, arma::uword count, const Excluded& excluded, Nearest& out) const;

    // The same for the queries i0 to i1 - 1, out[i - i0] query i's: their
    // distances are read together, once each.
    void nearest(arma::uword i0, arma::uword i1, arma::uword count, const Excluded& excluded,
                 std::vector<Nearest>& out) const;
    arma::uword references() const { return screened() && m_same ? m_D.n_rows : m_D.n_cols; }

    // The distances (queries x references), as pdist2 gives them to 1e-9 of
    // each; nothing is measured any more afterwards.
    void takeDistances(arma::mat& D);

private:
    struct Gathered;
    // The search that gathers; false where the data do not serve (a number
    // not finite), result then unset.
    bool computeGathering(const arma::mat& R, const arma::mat& Q, const VLT_VeltraneDLL_Control_Data& control,
                          Result& result);
    Result measureGathered(const VLT_VeltraneDLL_Control_Data& control);
    bool gathered(arma::uword count, const Excluded& excluded) const;
    // pdist2's distance of reference j and query i.
    double direct(arma::uword j, arma::uword i) const;

    bool screened() const { return m_scale > 0.0; }
    // Squared form of a distance, in the screening's space.
    double squared(double d) const { return m_type == Gfun::SquaredEuclidean ? d : d * d; }

    Gfun::Distance_Type m_type = Gfun::Euclidean;
    arma::mat m_D;                            // queries x references; references x queries screened on one set
    bool m_same = false;                      // the queries are the references
    const arma::mat* m_R = nullptr;           // the sets as given
    const arma::mat* m_Q = nullptr;
    arma::mat m_Rt, m_Qt;                     // observations as columns
    std::unique_ptr<VLT::detail::PairDistance> m_pair;
    arma::vec m_qNorm, m_rNorm;               // squared norms about the references' mean (gathered: or the origin)
    double m_rMax = 0.0;                      // the largest of m_rNorm
    double m_scale = 0.0;                     // rounding bound per unit of m_qNorm + m_rNorm; 0 unscreened
    arma::uword m_gatherCount = 0;            // nearest-set size gathered in the tiles; 0 none
    std::unique_ptr<Gathered> m_gathered;     // the gathered candidates, once computed
};

} // namespace detail
} // namespace KNN
} // namespace VLT
