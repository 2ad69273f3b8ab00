#include "kmeans/Kmeans.h"
#include "../core/PauseAtShares.h"
#include "kmeans/KmeansLloyd.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using namespace VLT;
using namespace VLT::Kmeans;

namespace {

arma::mat fixture(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/clustering/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

struct Options
{
    int k = 3;
    int maxIter = 100;
    double overclustering = 1.0;
    bool guess = false;
    arma::mat init;
    bool allowEmpty = false;
    bool refined = false;
    int samplings = 5;
    double percentage = 0.5;
    arma::Col<unsigned int> assignments;
    Gfun::Distance_Type type = Gfun::SquaredEuclidean;
    int p = 2;
    CDataPretreat::CenterMethod center = CDataPretreat::Center_None;
};

Result run(const arma::mat& X, const Options& o, Kmeans_Model& model, arma::rowvec weights = arma::rowvec())
{
    if (weights.is_empty())
        weights.ones(X.n_cols);
    return applay(X, weights, o.k, o.maxIter, o.overclustering, o.guess, o.init, o.allowEmpty, o.refined,
                  o.samplings, o.percentage, o.assignments, model, o.type, o.p, o.center, CDataPretreat::Scale_None);
}

} // namespace

TEST(Kmeans, GivenCentroidsAgreeWithReference)
{
    // Reference: tests/reference/clustering.py (Lloyd iterations to convergence).
    const arma::mat X = fixture("kmeans_X.txt");
    Options o;
    o.guess = true;
    o.init = fixture("kmeans_init.txt");
    Kmeans_Model model;
    ASSERT_EQ(run(X, o, model), Success);
    EXPECT_TRUE(arma::all(arma::vectorise(model.assignments) == arma::vectorise(fixture("kmeans_labels.txt"))));
    EXPECT_TRUE(arma::approx_equal(model.kCenter, fixture("kmeans_centres.txt"), "absdiff", 1e-10));
    EXPECT_NEAR(arma::accu(model.sumd), fixture("kmeans_inertia.txt")(0, 0), 1e-9);
    ASSERT_EQ(model.IDX.n_elem, 3u);
    for (arma::uword j = 0; j < 3; ++j)
        EXPECT_TRUE(arma::all(model.IDX(j) == arma::conv_to<arma::Col<unsigned int>>::from(
                                                  arma::find(arma::vectorise(model.assignments) == j))));
    EXPECT_EQ(model.distanceToEachClass.n_rows, X.n_rows);
    EXPECT_EQ(model.distanceToEachClass.n_cols, 3u);
    EXPECT_TRUE(arma::approx_equal(model.X, X, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(model.init_centroids, o.init, "absdiff", 0.0));
}

TEST(Kmeans, RunsRepeatForEveryStart)
{
    const arma::mat X = fixture("kmeans_X.txt");
    Options plain, over, refined, fromLabels;
    over.overclustering = 2.5;
    refined.refined = true;
    fromLabels.assignments = arma::Col<unsigned int>(X.n_rows);
    for (arma::uword i = 0; i < X.n_rows; ++i)
        fromLabels.assignments(i) = static_cast<unsigned int>(i % 3);
    for (const Options* o : {&plain, &over, &refined, &fromLabels}) {
        Kmeans_Model a, b;
        ASSERT_EQ(run(X, *o, a), Success);
        ASSERT_EQ(run(X, *o, b), Success);
        EXPECT_TRUE(arma::approx_equal(a.assignments, b.assignments, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(a.kCenter, b.kCenter, "absdiff", 0.0));
        EXPECT_EQ(arma::max(arma::vectorise(a.assignments)), 2.0);
    }
}

// Under a run's control: a pause holds the run, which then ends as it would
// have; a stop ends it with the model untouched.
TEST(Kmeans, PauseHoldsTheRunAndStopEndsIt)
{
    const arma::mat X = fixture("kmeans_X.txt");
    Options o;
    o.overclustering = 2.5;
    const arma::rowvec ones(X.n_cols, arma::fill::ones);
    auto controlled = [&](const VLT_VeltraneDLL_Control_Data& c, Kmeans_Model& m) {
        return applay(X, ones, o.k, o.maxIter, o.overclustering, o.guess, o.init, o.allowEmpty, o.refined,
                      o.samplings, o.percentage, o.assignments, m, o.type, o.p, o.center, CDataPretreat::Scale_None,
                      c, nullptr, nullptr);
    };
    Kmeans_Model plain;
    ASSERT_EQ(run(X, o, plain), Success);

    VLT_VeltraneDLL_Control_Data control;
    Kmeans_Model paused;
    const LiftedRun r = liftWhenHeld(control, [&] { return controlled(control, paused); });
    ASSERT_EQ(r.result, Success);
    EXPECT_TRUE(r.returnedAfterLift);
    EXPECT_TRUE(arma::approx_equal(paused.assignments, plain.assignments, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(paused.kCenter, plain.kCenter, "absdiff", 0.0));

    VLT_VeltraneDLL_Control_Data stopped;
    stopped.stop = true;
    Kmeans_Model untouched;
    EXPECT_EQ(controlled(stopped, untouched), Stopped);
    EXPECT_EQ(untouched.kClass, 0);
    EXPECT_TRUE(untouched.assignments.is_empty() && untouched.kCenter.is_empty());
}

// Every pass over the samples (the seeding's distances included) is cut into
// blocks with a check point before each. A pause or stop asked once a given
// share of a run's check points has passed is met at the next one: the run
// holds there and, lifted, ends as it would have; stopped, it ends with -3.
TEST(Kmeans, PauseAndStopAreMetWithinTheDistancePasses)
{
    arma::arma_rng::set_seed(3);
    const arma::uword n = 600, m = 20;
    arma::mat X = arma::randn(n, m);
    X.rows(0, 199) += 4.0;
    X.rows(400, 599) -= 4.0;
    const arma::rowvec ones(m, arma::fill::ones);
    auto controlled = [&](const VLT_VeltraneDLL_Control_Data& c, Kmeans_Model& model) {
        return applay(X, ones, 3, 100, 2.5, false, arma::mat(), false, false, 1, 1.0, arma::Col<unsigned int>(),
                      model, Gfun::Euclidean, 2, CDataPretreat::Center_Mean, CDataPretreat::Scale_None, c, nullptr,
                      nullptr);
    };
    Kmeans_Model plain;
    VLT_VeltraneDLL_Control_Data quiet;
    const unsigned long long before = gCheckPoints.passed.load();
    ASSERT_EQ(controlled(quiet, plain), Success);
    const unsigned long long total = gCheckPoints.passed.load() - before;

    // The flag goes up at the check point that passes `after` check points
    // since the run began (RaiseAt).
    for (const double share : {0.02, 0.5, 0.9}) {
        const auto after = static_cast<unsigned long long>(share * static_cast<double>(total));
        VLT_VeltraneDLL_Control_Data control;
        const unsigned long long heldBefore = gCheckPoints.held.load();
        Kmeans_Model paused;
        LiftedRun r;
        {
            const RaiseAt raise(control.pause, after);
            r = liftPause(
                control, [&] { return gCheckPoints.held.load() != heldBefore; }, std::chrono::milliseconds(20),
                [&] { return controlled(control, paused); });
        }
        ASSERT_EQ(r.result, Success) << share;
        EXPECT_TRUE(r.returnedAfterLift) << share;
        EXPECT_TRUE(arma::approx_equal(paused.assignments, plain.assignments, "absdiff", 0.0)) << share;
        EXPECT_TRUE(arma::approx_equal(paused.kCenter, plain.kCenter, "absdiff", 0.0)) << share;
        EXPECT_TRUE(arma::approx_equal(paused.distanceToEachClass, plain.distanceToEachClass, "absdiff", 0.0))
            << share;

        VLT_VeltraneDLL_Control_Data stopping;
        Kmeans_Model untouched;
        Result stopped = Success;
        {
            const RaiseAt raise(stopping.stop, after);
            stopped = controlled(stopping, untouched);
        }
        EXPECT_EQ(stopped, Stopped) << share;
        EXPECT_TRUE(untouched.assignments.is_empty() && untouched.kCenter.is_empty()) << share;
    }
}

TEST(Kmeans, MinkowskiExponentReachesTheClustering)
{
    // (2, 2) is nearer (5.5, 2) in city-block terms and nearer (0, 0) with
    // exponent 3: |2|+|2| = 4 > 3.5, (8 + 8)^(1/3) = 2.52 < 3.5.
    const arma::mat X = {{0, 0.1}, {0, -0.1}, {0.1, 0}, {-0.1, 0},
                         {5.5, 2.1}, {5.5, 1.9}, {5.6, 2}, {5.4, 2}, {2, 2}};
    Options o;
    o.k = 2;
    o.guess = true;
    o.init = {{0, 0}, {5.5, 2}};
    o.type = Gfun::Minkowski;
    Kmeans_Model one, three;
    o.p = 1;
    ASSERT_EQ(run(X, o, one), Success);
    o.p = 3;
    ASSERT_EQ(run(X, o, three), Success);
    EXPECT_EQ(one.assignments(8), 1.0);
    EXPECT_EQ(three.assignments(8), 0.0);
    EXPECT_EQ(three.disTypeParm, 3);
    EXPECT_TRUE(arma::approx_equal(three.kCenter.row(0), arma::rowvec{0.4, 0.4}, "absdiff", 1e-12));
}

TEST(Kmeans, MedianCentringStoresTheMeansOfThePretreatedData)
{
    const arma::mat X = {{1, 10}, {2, 30}, {4, 20}, {9, 25}};
    Options o;
    o.k = 2;
    o.center = CDataPretreat::Center_Median;
    Kmeans_Model model;
    ASSERT_EQ(run(X, o, model), Success);
    // Medians 3 and 22.5, means 4 and 21.25: the centred columns average 1 and -1.25.
    EXPECT_TRUE(arma::approx_equal(model.xCent, arma::mat{{1.0, -1.25}}, "absdiff", 1e-12));
}

// The pretreatment runs by blocks of columns: past the block width every
// centring and scaling gives the factors of the whole matrix, and a scale
// that refuses the data (quartiles of three samples) fails the run.
TEST(Kmeans, PretreatmentByBlocksGivesTheWholeMatrixFactors)
{
    arma::arma_rng::set_seed(11);
    const arma::mat X = arma::randu(40, 150) * 5.0 + 2.0;
    const arma::rowvec weights = arma::linspace<arma::rowvec>(0.5, 2.0, X.n_cols);
    const CDataPretreat::CenterMethod centres[] = {CDataPretreat::Center_None, CDataPretreat::Center_Mean,
                                                   CDataPretreat::Center_Median, CDataPretreat::Center_Min};
    const CDataPretreat::ScaleMethod scales[] = {CDataPretreat::Scale_None, CDataPretreat::Scale_Std,
                                                 CDataPretreat::Scale_SqrtStd, CDataPretreat::Scale_IQR,
                                                 CDataPretreat::Scale_Range, CDataPretreat::Scale_MAD};
    for (const auto centre : centres) {
        for (const auto scale : scales) {
            arma::mat Z = X;
            Z.each_row() %= weights;
            arma::mat cent, scl;
            ASSERT_EQ(CDataPretreat::Center(Z, centre, Z, cent, 1), Success);
            ASSERT_EQ(CDataPretreat::Scale(Z, scale, Z, scl, 1), Success);
            Kmeans_Model model;
            ASSERT_EQ(applay(X, weights, 3, 50, 1.0, false, arma::mat(), false, false, 1, 1.0,
                             arma::Col<unsigned int>(), model, Gfun::SquaredEuclidean, 2, centre, scale),
                      Success);
            const arma::mat expectedCent = centre == CDataPretreat::Center_Mean ? cent : arma::mat(arma::mean(Z, 0));
            EXPECT_TRUE(arma::approx_equal(model.xScale, scl, "absdiff", 0.0)) << centre << " " << scale;
            EXPECT_TRUE(arma::approx_equal(model.xCent, expectedCent, "absdiff", 0.0)) << centre << " " << scale;
        }
    }
    Kmeans_Model untouched;
    EXPECT_EQ(applay(X.rows(0, 2), weights, 2, 50, 1.0, false, arma::mat(), false, false, 1, 1.0,
                     arma::Col<unsigned int>(), untouched, Gfun::SquaredEuclidean, 2, CDataPretreat::Center_Mean,
                     CDataPretreat::Scale_IQR),
              BadInput);
    EXPECT_EQ(untouched.kClass, 0);
}

TEST(Kmeans, FailuresLeaveTheModel)
{
    const arma::mat X = fixture("kmeans_X.txt");
    Options o;
    Kmeans_Model model;
    model.kClass = -7;
    EXPECT_EQ(run(X, o, model, arma::rowvec(2, arma::fill::ones)), BadInput);
    EXPECT_EQ(run(X.rows(0, 0), o, model), BadInput);
    o.type = static_cast<Gfun::Distance_Type>(16);
    EXPECT_EQ(run(X, o, model), Failed);
    o.type = Gfun::SquaredEuclidean;
    o.guess = true;
    o.init = arma::mat(2, 3, arma::fill::zeros);  // two rows for three clusters
    EXPECT_EQ(run(X, o, model), BadInput);
    EXPECT_EQ(model.kClass, -7);
}

TEST(Kmeans, SingularScatterUnderMahalanobisFails)
{
    arma::field<arma::Col<unsigned int>> clusters;
    arma::Col<unsigned int> assignments;
    arma::mat centroids, distances;
    arma::vec sumd;
    const arma::mat X = {{1, 2, 5}, {2, 1, 5}, {3, 7, 5}, {4, 4, 5}};  // the last variable does not vary
    EXPECT_EQ(applay(X, 2, 10, 1.0, false, arma::mat(), false, false, 1, 1.0, clusters, assignments, centroids, sumd,
                     distances, Gfun::Mahalanobis, 2),
              Failed);
}

TEST(Kmeans, NewSamplesGoToTheNearestLabelOnAverage)
{
    // Labels 0, 2 and 5 (no cluster 1, 3, 4); weights 1, no centring or scaling.
    Kmeans_Model model;
    model.X = {{0, 0}, {0, 2}, {10, 0}, {10, 2}, {5, 10}};
    model.assignments = arma::mat{0, 0, 2, 2, 5}.t();
    model.xWeights = arma::mat{{1, 1}};
    model.xCent = arma::mat{{0, 0}};
    model.xScale = arma::mat{{1, 1}};
    model.disType = Gfun::CityBlock;
    model.kClass = 3;
    Kmeans_Prediction prediction;
    const arma::mat Xnew = {{1, 1}, {5, 1}, {5, 9}};
    ASSERT_EQ(kmeans4new(Xnew, model, prediction), Success);
    // City-block means: (1,1): 2, 10, 13; (5,1): 6 both for 0 and 2, 9;
    // (5,9): 13 for 0 and 2, 1.
    const arma::mat expected = {{2, 10, 13}, {6, 6, 9}, {13, 13, 1}};
    EXPECT_TRUE(arma::approx_equal(prediction.distanceToEachClass, expected, "absdiff", 1e-12));
    EXPECT_TRUE(arma::all(prediction.assignments == arma::vec{0, 0, 5}));
    EXPECT_EQ(prediction.kClass, 3);
    EXPECT_EQ(prediction.disType, Gfun::CityBlock);
}

TEST(Kmeans, NewSamplesThatDoNotFitLeaveThePrediction)
{
    Kmeans_Model model;
    const arma::mat X = fixture("kmeans_X.txt");
    ASSERT_EQ(run(X, Options(), model), Success);
    Kmeans_Prediction prediction;
    prediction.kClass = -7;
    EXPECT_EQ(kmeans4new(arma::mat(2, 2, arma::fill::ones), model, prediction), BadInput);
    EXPECT_EQ(kmeans4new(arma::mat(0, 3), model, prediction), BadInput);
    // An unknown distance type is refused by the distance computation.
    model.disType = static_cast<Gfun::Distance_Type>(16);
    EXPECT_EQ(kmeans4new(X.rows(0, 1), model, prediction), BadInput);
    // A singular scatter matrix under Mahalanobis.
    model.disType = Gfun::Mahalanobis;
    model.X = X.rows(0, 3);
    model.X.col(2).fill(1.0);  // a variable that does not vary
    model.assignments = arma::mat{0, 1, 2, 2}.t();
    EXPECT_EQ(kmeans4new(X.rows(0, 1), model, prediction), Failed);
    EXPECT_EQ(prediction.kClass, -7);
}

namespace {

// Lloyd's iterations by their definition, from given centroids: every
// sample to its nearest centroid by Gfun::pdist2 (the lower label on ties),
// every centroid to arma::mean of its members (an empty one stays), until
// no label changes.
arma::Col<unsigned int> slowLloyd(const arma::mat& X, arma::mat C, Gfun::Distance_Type type, arma::mat& D)
{
    const auto assign = [&](const arma::mat& centres) {
        Gfun::pdist2(centres, arma::Col<int>(centres.n_rows, arma::fill::ones), X, D, type, 2, 1);
        arma::Col<unsigned int> labels(X.n_rows, arma::fill::zeros);
        for (arma::uword i = 0; i < X.n_rows; ++i) {
            double best = arma::datum::inf;
            for (arma::uword j = 0; j < D.n_cols; ++j)
                if (D(i, j) < best) {
                    best = D(i, j);
                    labels(i) = static_cast<unsigned int>(j);
                }
        }
        return labels;
    };
    arma::Col<unsigned int> labels = assign(C);
    for (int it = 0; it < 1000; ++it) {
        for (arma::uword j = 0; j < C.n_rows; ++j) {
            const arma::uvec members = arma::find(labels == j);
            if (!members.is_empty())
                C.row(j) = arma::mean(X.rows(members), 0);
        }
        const arma::Col<unsigned int> next = assign(C);
        const bool settled = arma::all(next == labels);
        labels = next;
        if (settled)
            break;
    }
    return labels;
}

} // namespace

// The bounds that spare most distances must not change a label: on groups
// that overlap, on ties (copies of the start and grid points half way
// between two centroids) and on data far from the origin, the labels, the
// centroids and the distances are those of the plain iterations, to the bit.
TEST(Kmeans, BoundsGiveThePlainIterationsLabels)
{
    arma::arma_rng::set_seed(31);
    arma::mat overlap = arma::randn(3000, 12);
    for (arma::uword i = 0; i < overlap.n_rows; ++i)
        overlap(i, i % 3) += 0.6;
    arma::mat grid(400, 2);
    for (arma::uword i = 0; i < 400; ++i) {
        grid(i, 0) = static_cast<double>(i % 20);
        grid(i, 1) = static_cast<double>(i / 20);
    }
    const arma::mat far = overlap + 1e6;
    struct Case
    {
        const char* name;
        const arma::mat* X;
        arma::uvec start;
    };
    const Case cases[] = {{"overlap", &overlap, {0, 1, 2, 3, 4}},
                          {"grid", &grid, {0, 10, 210, 399, 1}},
                          {"far", &far, {5, 6, 7, 8, 9}}};
    for (const Case& c : cases)
        for (const Gfun::Distance_Type type : {Gfun::Euclidean, Gfun::SquaredEuclidean}) {
            SCOPED_TRACE(testing::Message() << c.name << ", type " << type);
            Options o;
            o.k = static_cast<int>(c.start.n_elem);
            o.guess = true;
            o.init = c.X->rows(c.start);
            o.allowEmpty = true;
            o.maxIter = 1000;
            o.type = type;
            Kmeans_Model model;
            ASSERT_EQ(run(*c.X, o, model), Success);
            arma::mat D;
            const arma::Col<unsigned int> labels = slowLloyd(*c.X, o.init, type, D);
            EXPECT_TRUE(arma::all(arma::conv_to<arma::Col<unsigned int>>::from(model.assignments) == labels));
            EXPECT_TRUE(arma::approx_equal(model.distanceToEachClass, D, "absdiff", 0.0));
        }
}

// On one thread the pass that settles the labels also sums the next
// centroids: labels, centroids and distances stay those of the plain
// iterations to the bit, with members of one label spread over the whole
// order, bunched at its start (an odd count per block) and far from the origin.
TEST(Kmeans, OneThreadSumsTheCentroidsInThePass)
{
    arma::arma_rng::set_seed(41);
    arma::mat spread = arma::randn(2000, 9);
    for (arma::uword i = 0; i < spread.n_rows; ++i)
        spread(i, i % 4) += 0.7;
    arma::mat bunched = spread;
    bunched.rows(0, 299) += 2.0;
    const arma::mat far = spread * 1e-3 + 1e5;
    const unsigned short saved = gOpenMP_core_num.load();
    gOpenMP_core_num = 1;
    for (const arma::mat* X : std::vector<const arma::mat*>{&spread, &bunched, &far})
        for (const Gfun::Distance_Type type : {Gfun::Euclidean, Gfun::SquaredEuclidean}) {
            SCOPED_TRACE(testing::Message() << "case " << (X == &spread ? 0 : X == &bunched ? 1 : 2) << ", type "
                                            << type);
            Options o;
            o.k = 4;
            o.guess = true;
            o.init = X->rows(arma::uvec{3, 8, 13, 18});
            o.allowEmpty = true;
            o.maxIter = 1000;
            o.type = type;
            Kmeans_Model model;
            ASSERT_EQ(run(*X, o, model), Success);
            arma::mat D;
            const arma::Col<unsigned int> labels = slowLloyd(*X, o.init, type, D);
            EXPECT_TRUE(arma::all(arma::conv_to<arma::Col<unsigned int>>::from(model.assignments) == labels));
            EXPECT_TRUE(arma::approx_equal(model.distanceToEachClass, D, "absdiff", 0.0));
        }
    gOpenMP_core_num = saved;
}

// A pause asked at any point of a run (the seeding, the passes, the moves of
// the centroids) holds at the next check point and the run then ends as it
// would have; a stop there ends it with the model untouched.
TEST(Kmeans, PauseAtAnyPointIsHeldAndStopEndsTheRun)
{
    arma::arma_rng::set_seed(37);
    arma::mat X = arma::randn(4000, 30);
    for (arma::uword i = 0; i < X.n_rows; ++i)
        X(i, i % 5) += 1.0;
    const arma::rowvec ones(30, arma::fill::ones);
    Kmeans_Model plain;
    VLT_VeltraneDLL_Control_Data quiet;
    ASSERT_EQ(applay(X, ones, 5, 200, 2.0, false, arma::mat(), false, false, 1, 1.0, arma::Col<unsigned int>(), plain,
                     Gfun::Euclidean, 2, CDataPretreat::Center_Mean, CDataPretreat::Scale_None, quiet, nullptr,
                     nullptr),
              Success);
    expectHeldAtShares(pauseAndStopAtShares([&](const VLT_VeltraneDLL_Control_Data& control) {
        Kmeans_Model model;
        const Result result = applay(X, ones, 5, 200, 2.0, false, arma::mat(), false, false, 1, 1.0,
                                     arma::Col<unsigned int>(), model, Gfun::Euclidean, 2,
                                     CDataPretreat::Center_Mean, CDataPretreat::Scale_None, control, nullptr,
                                     nullptr);
        if (result == Success) {
            EXPECT_TRUE(arma::approx_equal(model.assignments, plain.assignments, "absdiff", 0.0));
            EXPECT_TRUE(arma::approx_equal(model.kCenter, plain.kCenter, "absdiff", 0.0));
        } else {
            EXPECT_TRUE(model.assignments.is_empty() && model.kCenter.is_empty());
        }
        return result;
    }));
}
