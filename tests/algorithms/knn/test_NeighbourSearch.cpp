#include "knn/NeighbourSearch.h"
#include "core/VeltraneDLL.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace VLT;
using VLT::KNN::detail::Excluded;
using VLT::KNN::detail::Nearest;
using VLT::KNN::detail::NeighbourDistances;

namespace {

// Data where the product form of the distances rounds badly or ties are
// exact: references R, queries Q (rows).
struct Case
{
    std::string name;
    arma::mat R, Q;
};

std::vector<Case> cases()
{
    std::vector<Case> out;
    // A 6 x 6 integer grid with repeated points; queries on the grid and
    // half way between, so many distances tie exactly.
    arma::mat grid(40, 4, arma::fill::zeros);
    for (arma::uword i = 0; i < 36; ++i) {
        grid(i, 0) = static_cast<double>(i % 6);
        grid(i, 1) = static_cast<double>(i / 6);
        grid(i, 2) = static_cast<double>(i % 2);
        grid(i, 3) = static_cast<double>(i % 3);
    }
    grid.rows(36, 39) = grid.rows(0, 3);
    arma::mat half = grid.rows(0, 11);
    half.col(0) += 0.5;
    out.push_back({"grid", grid, arma::join_cols(grid.rows(10, 19), half)});
    // Two groups a million apart with steps of 2^-10 within: the squared
    // norms are 2^40 times the distances that decide the neighbours.
    arma::mat far = grid;
    far.cols(0, 3) *= std::ldexp(1.0, -10);
    far.rows(0, 19).col(2) += 1e6;
    far.rows(20, 39).col(2) -= 1e6;
    out.push_back({"far apart", far, far.rows(5, 30)});
    // Random rows with copies among the references and the queries.
    arma::arma_rng::set_seed(21);
    arma::mat R = arma::randn(300, 25) + 100.0;
    R.rows(250, 259) = R.rows(0, 9);
    arma::mat Q = arma::join_cols(R.rows(240, 269), arma::randn(20, 25) + 100.0);
    out.push_back({"copies", R, Q});
    // References on two spheres about the queries, thirty units from the
    // references' mean, their radii 1e-12 apart: the product's rounding
    // (within its bound, under 1e-10) reorders them, the direct sums do not.
    arma::mat S = arma::normalise(arma::randn(400, 20), 2, 1);
    S.each_col() %= 1.0 + 1e-12 * arma::randu(400);
    S.rows(0, 199).col(0) += 30.0;
    S.rows(200, 399).col(0) -= 30.0;
    arma::mat centres(2, 20, arma::fill::zeros);
    centres(0, 0) = 30.0;
    centres(1, 0) = -30.0;
    out.push_back({"spheres", S, centres});
    return out;
}

// The set by its definition: the direct distances of Gfun::pdist2, the
// count nearest in the order of a stable sort and every one tied with the
// last, among the references not excluded.
Nearest direct(const arma::mat& D0, arma::uword i, arma::uword count, const Excluded& excluded)
{
    std::vector<arma::uword> rows;
    for (arma::uword j = 0; j < D0.n_cols; ++j)
        if (!excluded(j))
            rows.push_back(j);
    const arma::uvec kept = arma::conv_to<arma::uvec>::from(rows);
    const arma::rowvec d = D0(arma::uvec{i}, kept);
    const arma::uvec order = arma::stable_sort_index(d);
    Nearest out;
    for (arma::uword t = 0; t < order.n_elem; ++t)
        if (t < count || d(order(t)) <= d(order(count - 1)))
            out.emplace_back(d(order(t)), kept(order(t)));
    return out;
}

} // namespace

// For every case, type and count the screened distances are those of pdist2
// to 1e-9 of themselves, and every nearest set, with and without excluded
// references, is the direct one: the same rows in the same order with the
// same distances, ties included.
TEST(NeighbourSearch, ScreenedSetsAreTheDirectOnes)
{
    for (const Case& c : cases())
        for (const Gfun::Distance_Type type : {Gfun::Euclidean, Gfun::SquaredEuclidean, Gfun::StandardizedEuclidean}) {
            SCOPED_TRACE(testing::Message() << c.name << ", type " << type);
            const arma::Col<int> labels(c.R.n_rows, arma::fill::ones);
            arma::mat D0;
            ASSERT_EQ(Gfun::pdist2(c.R, labels, c.Q, D0, type, 2, 1), Success);
            NeighbourDistances search;
            VLT_VeltraneDLL_Control_Data control;
            ASSERT_EQ(search.compute(c.R, labels, c.Q, type, 2, control), Success);
            arma::Col<unsigned int> group(c.R.n_rows);
            for (arma::uword j = 0; j < group.n_elem; ++j)
                group(j) = static_cast<unsigned int>(j % 3);
            for (const arma::uword count : {1, 3, 7})
                for (const Excluded excluded : {Excluded(), Excluded{&group, 1u}})
                    for (arma::uword i = 0; i < c.Q.n_rows; ++i) {
                        Nearest set;
                        search.nearest(i, count, excluded, set);
                        const Nearest expected = direct(D0, i, count, excluded);
                        ASSERT_EQ(set, expected) << "query " << i << ", count " << count;
                    }
            arma::mat D;
            search.takeDistances(D);
            ASSERT_EQ(D.n_rows, D0.n_rows);
            ASSERT_EQ(D.n_cols, D0.n_cols);
            EXPECT_TRUE(arma::all(arma::vectorise(arma::abs(D - D0) <= 1e-9 * arma::abs(D0))));
        }
}

// One set on both sides (a model's own samples) reads the columns of D.
TEST(NeighbourSearch, OneSetAgainstItself)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const arma::Col<int> labels(c.R.n_rows, arma::fill::ones);
        arma::mat D0, D;
        ASSERT_EQ(Gfun::pdist2(c.R, labels, c.R, D0, Gfun::Euclidean, 2, 1), Success);
        NeighbourDistances search;
        VLT_VeltraneDLL_Control_Data control;
        ASSERT_EQ(search.compute(c.R, labels, c.R, Gfun::Euclidean, 2, control), Success);
        const arma::Col<unsigned int> self = arma::regspace<arma::Col<unsigned int>>(0, c.R.n_rows - 1);
        for (arma::uword i = 0; i < c.R.n_rows; ++i) {
            Nearest set;
            const Excluded excluded{&self, static_cast<unsigned int>(i)};
            search.nearest(i, 4, excluded, set);
            ASSERT_EQ(set, direct(D0, i, 4, excluded)) << "sample " << i;
        }
        search.takeDistances(D);
        EXPECT_TRUE(arma::all(arma::vectorise(arma::abs(D - D0) <= 1e-9 * arma::abs(D0))));
        EXPECT_TRUE(arma::approx_equal(D, D.t(), "absdiff", 0.0));
    }
}

// The product is cut into the same tiles whatever the thread count.
TEST(NeighbourSearch, SameDistancesOnOneThreadAndOnMany)
{
    arma::arma_rng::set_seed(4);
    const arma::mat R = arma::randn(700, 40), Q = arma::randn(300, 40);
    const arma::Col<int> labels(700, arma::fill::ones);
    const unsigned short saved = gOpenMP_core_num.load();
    arma::mat D1, D4;
    NeighbourDistances a, b;
    VLT_VeltraneDLL_Control_Data control;
    gOpenMP_core_num = 1;
    ASSERT_EQ(a.compute(R, labels, Q, Gfun::Euclidean, 2, control), Success);
    gOpenMP_core_num = 4;
    ASSERT_EQ(b.compute(R, labels, Q, Gfun::Euclidean, 2, control), Success);
    gOpenMP_core_num = saved;
    a.takeDistances(D1);
    b.takeDistances(D4);
    EXPECT_TRUE(arma::approx_equal(D1, D4, "absdiff", 0.0));
}

// Data that are not all finite, and the other kinds, take the direct
// distances; so do standardised distances with a constant variable.
TEST(NeighbourSearch, DirectWhereTheProductDoesNotServe)
{
    arma::arma_rng::set_seed(6);
    arma::mat R = arma::randn(30, 4), Q = arma::randn(5, 4);
    const arma::Col<int> labels(30, arma::fill::ones);
    struct Way
    {
        arma::mat R, Q;
        Gfun::Distance_Type type;
    };
    arma::mat Rinf = R;
    Rinf(3, 2) = arma::datum::inf;
    arma::mat Rconst = R;
    Rconst.col(1).fill(2.0);
    const Way ways[] = {{Rinf, Q, Gfun::Euclidean}, {R, Q, Gfun::CityBlock}, {Rconst, Q, Gfun::StandardizedEuclidean}};
    for (const Way& w : ways) {
        arma::mat D0, D;
        Gfun::pdist2(w.R, labels, w.Q, D0, w.type, 2, 1);
        NeighbourDistances search;
        VLT_VeltraneDLL_Control_Data control;
        search.compute(w.R, labels, w.Q, w.type, 2, control);
        search.takeDistances(D);
        EXPECT_TRUE(arma::approx_equal(D, D0, "absdiff", 0.0) || (D.has_nan() && D0.has_nan()));
    }
}

// A run of queries read together (new samples against a training set) gives
// the sets of the queries one at a time, for runs of every length up to a
// run's full one and starting anywhere.
TEST(NeighbourSearch, RunsOfQueriesGiveTheSetsOfSingleQueries)
{
    for (const Case& c : cases())
        for (const Gfun::Distance_Type type : {Gfun::Euclidean, Gfun::SquaredEuclidean}) {
            SCOPED_TRACE(testing::Message() << c.name << ", type " << type);
            const arma::Col<int> labels(c.R.n_rows, arma::fill::ones);
            arma::mat D0;
            ASSERT_EQ(Gfun::pdist2(c.R, labels, c.Q, D0, type, 2, 1), Success);
            NeighbourDistances search;
            VLT_VeltraneDLL_Control_Data control;
            ASSERT_EQ(search.compute(c.R, labels, c.Q, type, 2, control), Success);
            const arma::uword nq = c.Q.n_rows;
            for (const arma::uword count : {1, 5})
                for (const arma::uword length : {1, 3, 32})
                    for (arma::uword i0 = 0; i0 < nq; i0 += length) {
                        const arma::uword i1 = std::min(nq, i0 + length);
                        std::vector<Nearest> sets;
                        search.nearest(i0, i1, count, Excluded(), sets);
                        ASSERT_EQ(sets.size(), i1 - i0);
                        for (arma::uword i = i0; i < i1; ++i)
                            ASSERT_EQ(sets[i - i0], direct(D0, i, count, Excluded()))
                                << "query " << i << ", run from " << i0 << ", count " << count;
                    }
        }
}

// Sets taken inside the product's tiles, the tiles shared among the team:
// on one thread and on four, for data about the origin (multiplied as they
// are) and far from it (shifted first), they are the direct ones, ties
// across tiles included (copies of references lie in different tiles, and
// queries on references are unsure in the product); a count or an exclusion
// that was not gathered reads the table instead. The table is pdist2's and
// goes into the memory it was given where the size fits.
TEST(NeighbourSearch, SetsGatheredInTheTilesAreTheDirectOnes)
{
    arma::arma_rng::set_seed(31);
    arma::mat R0 = arma::randn(1300, 12);
    R0.rows(1000, 1019) = R0.rows(0, 19);
    R0.rows(600, 609) = R0.rows(10, 19);
    const arma::mat Q0 = arma::join_cols(R0.rows(0, 39), arma::randn(300, 12));
    const arma::Col<int> labels(R0.n_rows, arma::fill::ones);
    arma::Col<unsigned int> group(R0.n_rows);
    for (arma::uword j = 0; j < group.n_elem; ++j)
        group(j) = static_cast<unsigned int>(j % 3);
    const unsigned short saved = gOpenMP_core_num.load();
    for (const double offset : {0.0, 50.0})
        for (const Gfun::Distance_Type type : {Gfun::Euclidean, Gfun::SquaredEuclidean, Gfun::StandardizedEuclidean})
            for (const unsigned short threads : {1, 4}) {
                SCOPED_TRACE(testing::Message() << "offset " << offset << ", type " << type << ", " << threads
                                                << " threads");
                const arma::mat R = R0 + offset, Q = Q0 + offset;
                arma::mat D0;
                ASSERT_EQ(Gfun::pdist2(R, labels, Q, D0, type, 2, 1), Success);
                gOpenMP_core_num = threads;
                NeighbourDistances search;
                arma::mat storage(Q.n_rows, R.n_rows);
                storage.fill(-1.0);
                const double* memory = storage.memptr();
                search.writeInto(storage);
                search.gatherNearest(5);
                VLT_VeltraneDLL_Control_Data control;
                const Result r = search.compute(R, labels, Q, type, 2, control);
                gOpenMP_core_num = saved;
                ASSERT_EQ(r, Success);
                struct Ask
                {
                    arma::uword count;
                    Excluded excluded;
                };
                for (const Ask& ask : {Ask{5, Excluded()}, Ask{5, Excluded{&group, 2u}}, Ask{2, Excluded()}}) {
                    std::vector<Nearest> sets;
                    search.nearest(0, 32, ask.count, ask.excluded, sets);
                    for (arma::uword i = 0; i < Q.n_rows; ++i) {
                        Nearest set;
                        search.nearest(i, ask.count, ask.excluded, set);
                        const Nearest expected = direct(D0, i, ask.count, ask.excluded);
                        ASSERT_EQ(set, expected) << "query " << i << ", count " << ask.count;
                        if (i < 32) {
                            ASSERT_EQ(sets[i], expected) << "run, query " << i;
                        }
                    }
                }
                arma::mat D;
                search.takeDistances(D);
                EXPECT_EQ(D.memptr(), memory);
                ASSERT_EQ(D.n_rows, D0.n_rows);
                ASSERT_EQ(D.n_cols, D0.n_cols);
                EXPECT_TRUE(arma::all(arma::vectorise(arma::abs(D - D0) <= 1e-9 * arma::abs(D0))));
            }
}
