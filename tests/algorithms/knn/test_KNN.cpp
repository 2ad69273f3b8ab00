/*
 * Tests nearest-neighbour classification in three layers: knnSearch on bare matrices, knn building
 * a model with cross-validation and a leave-one-out pass, and knn4new applying a built model to
 * new samples. Small cases carry answers worked out by hand, while larger ones are held against
 * reference files, Gfun::pdist2 or an undisturbed run. The tests also fix how calls end badly: a
 * refused, failed or stopped knn leaves an emptied record, whereas knn4new leaves the caller's
 * record as it was. The Search struct and buildModel supply the arguments that most tests don't
 * vary. The pause tests read program-wide check point counters, so they compare against values
 * taken beforehand.
 */
#include "knn/KNN.h"
#include "../core/PauseAtShares.h"
#include "core/Progress.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <thread>

using namespace VLT;
using namespace VLT::KNN;

namespace {

arma::mat fixture(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/clustering/" + name;
    // ADD_FAILURE records the failure without leaving the function, which a fatal assertion could
    // not do here because the function returns a value. The caller goes on with whatever matrix is
    // left, so later checks in the same test may fail as well.
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// Keeps the outputs of knnSearch as members, so a test can call run several times on one object
// and see whether a later call replaces or clears what an earlier one left. Column k - 1 of
// predicted is the vote of the k nearest, for k from 1 to K.
struct Search
{
    arma::mat D, distances;
    arma::Mat<unsigned int> neighbours;
    arma::Mat<int> predicted;

    Result run(const arma::mat& train, const arma::Col<int>& classes, const arma::mat& test, int K,
               KNN_DistanceWeight dw = DistanceWeight_None, KNN_SampleWeight sw = SampleWeight_None,
               Gfun::Distance_Type type = Gfun::Euclidean)
    {
        return knnSearch(train, classes, test, dw, sw, D, K, neighbours, distances, predicted, type, 2);
    }
};

// Six samples on a line (second variable constant): 0, 1, 2 | 10, 11, 12,
// the sample at 2 labelled with the far group.
const arma::mat LineX = {{0, 0}, {1, 0}, {2, 0}, {10, 0}, {11, 0}, {12, 0}};
const arma::Col<int> LineClasses = {1, 1, 2, 2, 2, 2};

// Builds a model on the data as given: unit weights and no centring or scaling, so expected
// distances can be read straight off X. The folds vector gives the fold of each row, and every row
// having its own number means leave-one-out.
Result buildModel(KNN_Model& model, const arma::mat& X, const arma::Col<int>& classes,
                  const arma::Col<unsigned int>& folds, int maxK, const VLT_VeltraneDLL_Control_Data& control)
{
    return knn(X, classes, arma::rowvec(X.n_cols, arma::fill::ones), model, maxK, DistanceWeight_None,
               SampleWeight_None, Gfun::Euclidean, 2, CV_Custom, CV_Y_Original, 0, 1, folds,
               CDataPretreat::Center_None, CDataPretreat::Scale_None, control, nullptr, nullptr);
}

} // namespace

TEST(KNNSearch, AgreesWithReferenceNeighboursAndVotes)
{
    // Reference: tests/reference/clustering.py (brute-force search, odd k, two classes).
    const arma::mat train = fixture("knn_train.txt"), test = fixture("knn_test.txt");
    // The fixture loads as doubles, while the search takes integer labels.
    const arma::Col<int> classes = arma::conv_to<arma::Col<int>>::from(fixture("knn_classes.txt"));
    struct Case { std::string name; KNN_DistanceWeight dw; Gfun::Distance_Type type; };
    const Case cases[] = {{"uniform_euclidean", DistanceWeight_None, Gfun::Euclidean},
                          {"distance_euclidean", DistanceWeight_Reciprocal, Gfun::Euclidean},
                          {"uniform_cityblock", DistanceWeight_None, Gfun::CityBlock}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Search s;
        ASSERT_EQ(s.run(train, classes, test, 5, c.dw, SampleWeight_None, c.type), Success);
        // Both sides are compared as doubles because the reference file is loaded that way. Row
        // numbers of this size are exact in a double, so plain equality is right here, while the
        // distances below need a tolerance.
        EXPECT_TRUE(arma::all(arma::vectorise(arma::conv_to<arma::mat>::from(s.neighbours))
                              == arma::vectorise(fixture("knn_" + c.name + "_neighbours.txt"))));
        EXPECT_TRUE(arma::approx_equal(s.distances, fixture("knn_" + c.name + "_distances.txt"), "absdiff", 1e-12));
        const arma::mat expected = fixture("knn_" + c.name + "_predicted.txt");
        // Columns 0, 2 and 4 are the votes for k = 1, 3 and 5, the values the reference holds.
        // With two classes and equal votes, an odd k cannot split evenly unless distances tie.
        const arma::mat ours = arma::conv_to<arma::mat>::from(s.predicted.cols(arma::uvec{0, 2, 4}));
        EXPECT_TRUE(arma::all(arma::vectorise(ours) == arma::vectorise(expected)));
        // The full distance table has one row per test sample and one column per training sample,
        // whatever K is.
        EXPECT_EQ(s.D.n_rows, test.n_rows);
        EXPECT_EQ(s.D.n_cols, train.n_rows);
    }
}

TEST(KNNSearch, WeightedVotes)
{
    // Test sample at 0. Class 1: five training samples, one at distance 2 ->
    // with both weightings it votes 1 / 2 / 5 = 0.1. Class 2: one sample at d,
    // voting 1 / d. With k = 2 the two nearest decide.
    struct Case { double d; int winner; };
    // The two distances sit on either side of the break-even point 10: 1 / 9.9 is about 0.101 and
    // beats 0.1, while 1 / 10.1 is about 0.099 and loses.
    const Case cases[] = {{9.9, 2}, {10.1, 1}};
    for (const Case& c : cases) {
        // A flat list makes a single row, so the transpose is needed to get six samples of one
        // variable. The samples at 100 to 103 never come among the two nearest; they are there to
        // raise the size of class 1 to five.
        const arma::mat train = arma::mat{2, 100, 101, 102, 103, c.d}.t();
        const arma::Col<int> classes = {1, 1, 1, 1, 1, 2};
        Search s;
        ASSERT_EQ(s.run(train, classes, arma::mat{0.0}, 2, DistanceWeight_Reciprocal, SampleWeight_Reciprocal),
                  Success);
        EXPECT_EQ(s.predicted(0, 1), c.winner) << c.d;
    }
}

TEST(KNNSearch, TiesAndZeroDistances)
{
    Search s;
    // Two classes at the same smallest distance with k = 1: both vote, the means
    // are equal, the smaller label wins.
    ASSERT_EQ(s.run(arma::mat{-1.0, 1.0, 5.0}.t(), {7, 3, 7}, arma::mat{0.0}, 1), Success);
    // predicted holds the labels themselves, not positions in a list of classes, so the answer is
    // 3 and not 0.
    EXPECT_EQ(s.predicted(0, 0), 3);
    // Under reciprocal distances only the training sample at distance 0 votes.
    const arma::mat train = arma::mat{0.0, 0.1, 0.2}.t();
    ASSERT_EQ(s.run(train, {5, 2, 2}, arma::mat{0.0}, 3, DistanceWeight_Reciprocal), Success);
    EXPECT_EQ(s.predicted(0, 2), 5);
    // The same data without distance weighting: all three samples vote, and label 2 wins by two to
    // one. The pair of runs shows that the zero distance, not the order of the samples, decided
    // the run before.
    ASSERT_EQ(s.run(train, {5, 2, 2}, arma::mat{0.0}, 3), Success);
    EXPECT_EQ(s.predicted(0, 2), 2);
}

TEST(KNNSearch, RefusalsAndFailures)
{
    const arma::mat train = {{0, 1}, {1, 1}, {2, 3}};
    const arma::Col<int> classes = {1, 1, 2};
    Search s;
    // With three training samples K may be 1 to 3, so these are the values just outside both ends.
    for (const int K : {0, 4}) {
        // Filled beforehand so that the emptiness checked below must come from the refused call
        // and not from a fresh object.
        s.neighbours.ones(2, 2);
        s.distances.ones(2, 2);
        EXPECT_EQ(s.run(train, classes, {{0, 0}}, K), BadInput) << K;
        EXPECT_TRUE(s.neighbours.is_empty());
        EXPECT_TRUE(s.distances.is_empty());
    }
    // Mismatched shapes are refused as BadInput: here three variables against two, then two labels
    // for three samples.
    EXPECT_EQ(s.run(train, classes, {{0, 0, 0}}, 1), BadInput);
    EXPECT_EQ(s.run(train, {1, 2}, {{0, 0}}, 1), BadInput);
    // From here on the shapes and K are acceptable and the distances themselves cannot be had,
    // which is reported as Failed instead of BadInput.
    EXPECT_EQ(s.run(train, classes, {{0, 0}}, 1, DistanceWeight_None, SampleWeight_None,
                    static_cast<Gfun::Distance_Type>(16)),
              Failed);
    EXPECT_EQ(s.run(train, classes, {{0, std::numeric_limits<double>::quiet_NaN()}}, 1), Failed);
    // Class 1 has two samples in two variables: its scatter matrix is singular.
    EXPECT_EQ(s.run(train, classes, {{0, 0}}, 1, DistanceWeight_None, SampleWeight_None, Gfun::Mahalanobis), Failed);
}

TEST(KNNModel, LeaveOneOutFoldsByHand)
{
    // Worked out by hand: k = 1 and 2 misclassify only the sample at 2, k = 3
    // also the samples at 0 and 1 (the far group then holds two of three votes).
    VLT_VeltraneDLL_Control_Data control;
    KNN_Model model;
    // Folds 0 to 5 give each sample a fold of its own, so five samples remain for training each
    // time.
    ASSERT_EQ(buildModel(model, LineX, LineClasses, arma::regspace<arma::Col<unsigned int>>(0, 5), 3, control),
              Success);
    EXPECT_EQ(model.maxK, 3);
    const double sixth = 100.0 / 6.0;
    // Errors are percentages, one row per k. The sample at 1 is right at k = 1 only through the
    // tie rule: 0 and 2 are both at distance 1, both vote, and the smaller label 1 wins. At k = 3
    // three of six are wrong, hence 50.
    EXPECT_TRUE(arma::approx_equal(model.errorValidation, arma::mat{sixth, sixth, 50.0}.t(), "absdiff", 1e-12));
    // With folds of one sample, cross-validation and the leave-one-out pass pose the same
    // question, so their results must agree exactly.
    EXPECT_TRUE(arma::approx_equal(model.error, model.errorValidation, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(model.classPredicted, model.classValidation, "absdiff", 0.0));
    EXPECT_NEAR(model.errorValidation_min(0, 0), sixth, 1e-12);
    // k = 1 and k = 2 share the lowest error, and the smaller one is reported.
    EXPECT_EQ(model.optK(0, 0), 1);
    // One-based neighbour rows of the sample at 2: the samples at 1, 0 and 10.
    EXPECT_TRUE(arma::approx_equal(model.neighbors.row(2), arma::rowvec{2, 1, 4}, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(model.distances.row(2), arma::rowvec{1, 2, 8}, "absdiff", 1e-12));
    EXPECT_EQ(model.distancesOrg.n_rows, 6u);
}

TEST(KNNModel, TwoFoldsAndSecondPass)
{
    VLT_VeltraneDLL_Control_Data control;
    KNN_Model model;
    // Fold 0 holds the samples at 0, 2 and 11, fold 1 those at 1, 10 and 12. Each fold is
    // predicted from the three samples of the other, so maxK = 2 is within the limit.
    const arma::Col<unsigned int> folds = {0, 1, 0, 1, 0, 1};
    ASSERT_EQ(buildModel(model, LineX, LineClasses, folds, 2, control), Success);
    const double sixth = 100.0 / 6.0;
    EXPECT_TRUE(arma::approx_equal(model.errorValidation, arma::mat{sixth, sixth}.t(), "absdiff", 1e-12));
    // error comes from the leave-one-out pass over all six samples and classValidation from the
    // folds. Unlike in the test above the two are computed from different training sets, though
    // they happen to give the same rates here.
    EXPECT_TRUE(arma::approx_equal(model.error, arma::mat{sixth, sixth}.t(), "absdiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(model.classPredicted.col(0), arma::vec{1, 1, 1, 2, 2, 2}, "absdiff", 0.0));
    // Column 1 is k = 2. The sample at 0 then sees 1 (label 1) and 10 (label 2), one vote each,
    // and the smaller label wins.
    EXPECT_TRUE(arma::approx_equal(model.classValidation.col(1), arma::vec{1, 1, 1, 2, 2, 2}, "absdiff", 0.0));
    EXPECT_TRUE(arma::all(model.cvIndex == folds));
}

TEST(KNNModel, RefusedInputsLeaveAnEmptyRecord)
{
    VLT_VeltraneDLL_Control_Data control;
    arma::mat X(20, 3, arma::fill::randu);
    arma::Col<int> classes(20);
    for (arma::uword i = 0; i < 20; ++i)
        classes(i) = static_cast<int>(i % 2);
    arma::Col<unsigned int> fiveFolds(20);
    for (arma::uword i = 0; i < 20; ++i)
        fiveFolds(i) = static_cast<unsigned int>(i % 5);

    KNN_Model model;
    // Five folds of 20 leave 16 training samples: maxK 16 is too many.
    EXPECT_EQ(buildModel(model, X, classes, fiveFolds, 16, control), BadInput);
    EXPECT_TRUE(model.mTraining.is_empty());
    // 15 is the largest maxK accepted here, one less than the 16 training samples. knnSearch is
    // less strict and takes a K equal to the number of training samples.
    ASSERT_EQ(buildModel(model, X, classes, fiveFolds, 15, control), Success);
    EXPECT_EQ(model.maxK, 15);
    EXPECT_EQ(model.classValidation.n_cols, 15u);

    // A single variable is refused. The model still holds the successful build from above, so the
    // next check shows that a refusal clears an old record too.
    EXPECT_EQ(buildModel(model, X.cols(0, 0), classes, fiveFolds, 3, control), BadInput);
    EXPECT_TRUE(model.mTraining.is_empty() && model.error.is_empty());
    // All samples in one fold would leave nothing to train on.
    EXPECT_EQ(buildModel(model, X, classes, arma::Col<unsigned int>(20, arma::fill::zeros), 3, control), BadInput);
    EXPECT_EQ(buildModel(model, X, classes.head(19), fiveFolds, 3, control), BadInput);
    EXPECT_EQ(buildModel(model, X, classes, fiveFolds, 0, control), BadInput);
}

TEST(KNNModel, StopLeavesAnEmptyRecord)
{
    VLT_VeltraneDLL_Control_Data control;
    control.stop = true;
    KNN_Model model;
    // Leftover content, to show that a stopped run clears it.
    model.neighbors.ones(2, 2);
    // Both ways through the model are tried: leave-one-out folds and two real folds.
    for (const arma::Col<unsigned int>& folds :
         {arma::regspace<arma::Col<unsigned int>>(0, 5), arma::Col<unsigned int>{0, 1, 0, 1, 0, 1}}) {
        EXPECT_EQ(buildModel(model, LineX, LineClasses, folds, 2, control), Stopped);
        EXPECT_TRUE(model.neighbors.is_empty() && model.classValidation.is_empty() && model.mTraining.is_empty());
    }
}

TEST(KNNModel, NotANumberFails)
{
    VLT_VeltraneDLL_Control_Data control;
    KNN_Model model;
    // LineX is shared by several tests and constant, so the bad value goes into a copy.
    arma::mat X = LineX;
    X(4, 1) = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(buildModel(model, X, LineClasses, arma::regspace<arma::Col<unsigned int>>(0, 5), 2, control), Failed);
    EXPECT_TRUE(model.classValidation.is_empty());
}

TEST(KNNNewSamples, PredictionAndValidation)
{
    VLT_VeltraneDLL_Control_Data control;
    KNN_Model model;
    const arma::rowvec weights = {2.0, 1.0};
    ASSERT_EQ(knn(LineX, LineClasses, weights, model, 2, DistanceWeight_None, SampleWeight_None, Gfun::Euclidean, 2,
                  CV_Custom, CV_Y_Original, 0, 1, arma::regspace<arma::Col<unsigned int>>(0, 5),
                  CDataPretreat::Center_Mean, CDataPretreat::Scale_Std, control, nullptr, nullptr),
              Success);
    // New samples are given in the original units; knn4new applies the weights, centring and
    // scaling stored in the model.
    const arma::mat Xnew = {{0.1, 0}, {11.9, 0}};

    KNN_Prediction prediction;
    ASSERT_EQ(knn4new(Xnew, model, 1, prediction), Success);
    // Zero-based here; the model record counts training row 0 as 1.
    EXPECT_TRUE(arma::approx_equal(prediction.neighbors, arma::mat{0.0, 5.0}.t(), "absdiff", 0.0));
    // The training sample in row 1 lies midway between rows 0 and 2, and the tie is listed in row
    // order, so row 0 comes first and is stored as 1.
    EXPECT_EQ(model.neighbors(1, 0), 1.0);
    EXPECT_TRUE(arma::approx_equal(prediction.classPrediction, arma::mat{1.0, 2.0}.t(), "absdiff", 0.0));
    EXPECT_EQ(prediction.distancesAll.n_cols, 6u);
    // Pretreated space: weight 2, centred by 6, divided by the spread of the weighted column.
    const double spread = arma::stddev(2.0 * LineX.col(0));
    // The raw gap of 0.1 becomes 0.2 under weight 2, and centring cancels in a difference. The
    // spread is about 11.1, giving roughly 0.018. The second variable is constant in training and
    // must add nothing.
    EXPECT_NEAR(prediction.distances(0, 0), 0.2 / spread, 1e-12);
    EXPECT_EQ(prediction.K, 1);
    EXPECT_EQ(prediction.ScaleMethod, CDataPretreat::Scale_Std);

    KNN_Validation validation;
    ASSERT_EQ(knn4new(Xnew, arma::Col<int>{1, 2}, model, 1, validation), Success);
    EXPECT_TRUE(arma::approx_equal(validation.error, arma::mat{0.0}, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(validation.classReal, arma::mat{1.0, 2.0}.t(), "absdiff", 0.0));
    // The first sample is still predicted as 1 but is now declared 2, so one of two is wrong.
    ASSERT_EQ(knn4new(Xnew, arma::Col<int>{2, 2}, model, 1, validation), Success);
    EXPECT_TRUE(arma::approx_equal(validation.error, arma::mat{50.0}, "absdiff", 0.0));

    // A marker no successful call would leave, since K is set to the requested value. Finding it
    // intact at the end shows that the failing calls did not touch either record.
    prediction.K = -7;
    validation.K = -7;
    EXPECT_EQ(knn4new(arma::mat{{1, 2, 3}}, model, 1, prediction), BadInput);
    // Asking for more neighbours than the six training samples gives Failed, while the mismatched
    // shapes around it give BadInput.
    EXPECT_EQ(knn4new(Xnew, model, 7, prediction), Failed);
    EXPECT_EQ(knn4new(Xnew, arma::Col<int>{1}, model, 1, validation), BadInput);
    EXPECT_EQ(prediction.K, -7);
    EXPECT_EQ(validation.K, -7);
}

// The distances of all samples are the long part of a run: a pause raised
// before it holds there with no row computed, and a stop then ends the run
// with an empty record.
TEST(KNNModel, PauseHoldsTheDistancesAndStopEndsThem)
{
    arma::arma_rng::set_seed(8);
    const arma::mat X = arma::randn(60, 5);
    arma::Col<int> classes(60);
    for (arma::uword i = 0; i < 60; ++i)
        classes(i) = static_cast<int>(i % 3);
    // Integer division makes this the row number modulo 5: row 13 gives 13 - 5 * 2 = 3.
    const arma::Col<unsigned int> folds = arma::conv_to<arma::Col<unsigned int>>::from(
        arma::regspace<arma::uvec>(0, 59) - 5 * (arma::regspace<arma::uvec>(0, 59) / 5));
    VLT_VeltraneDLL_Control_Data control;
    control.pause = true;
    // The counters are shared by the whole program and may already have been raised by other
    // tests, so only changes from these values count. They must be read before the run starts.
    const unsigned long long held = VLT::gCheckPoints.held.load(), passed = VLT::gCheckPoints.passed.load();
    // Waits until the run is seen to be held, then asks it to stop. The pause is never lifted, so
    // the run must notice the stop while it is held.
    std::thread stopper([&] {
        while (VLT::gCheckPoints.held.load() == held)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        control.stop = true;
    });
    KNN_Model model;
    // A non-fatal check on purpose of the join below: leaving the test with the thread still
    // joinable would end the whole program.
    EXPECT_EQ(buildModel(model, X, classes, folds, 3, control), Stopped);
    stopper.join();
    EXPECT_EQ(VLT::gCheckPoints.passed.load(), passed);
    EXPECT_TRUE(model.neighbors.is_empty() && model.distancesOrg.is_empty() && model.mTraining.is_empty());
}

// A pause asked at any point of a model's run (the distances, the folds,
// the leave-one-out pass) holds at the next check point and the run then
// ends with the same model; a stop there ends it with an empty record.
TEST(KNNModel, PauseAtAnyPointIsHeldAndStopEndsTheRun)
{
    arma::arma_rng::set_seed(12);
    arma::mat X = arma::randn(1500, 30);
    arma::Col<int> classes(1500);
    for (arma::uword i = 0; i < 1500; ++i) {
        classes(i) = static_cast<int>(i % 3);
        // Shifts the first variable by the label, so the classes differ and the votes are not pure
        // chance.
        X(i, 0) += classes(i);
    }
    arma::Col<unsigned int> folds(1500);
    for (arma::uword i = 0; i < 1500; ++i)
        folds(i) = static_cast<unsigned int>(i % 10);
    VLT_VeltraneDLL_Control_Data quiet;
    KNN_Model plain;
    // The undisturbed model that every run surviving its pause must reproduce exactly.
    ASSERT_EQ(buildModel(plain, X, classes, folds, 7, quiet), Success);
    expectHeldAtShares(pauseAndStopAtShares([&](const VLT_VeltraneDLL_Control_Data& control) {
        // A new record for each call, so nothing carries over from one paused or stopped run to
        // the next.
        KNN_Model model;
        const Result result = buildModel(model, X, classes, folds, 7, control);
        if (result == Success) {
            EXPECT_TRUE(arma::approx_equal(model.classValidation, plain.classValidation, "absdiff", 0.0));
            EXPECT_TRUE(arma::approx_equal(model.neighbors, plain.neighbors, "absdiff", 0.0));
            EXPECT_TRUE(arma::approx_equal(model.distancesOrg, plain.distancesOrg, "absdiff", 0.0));
        } else {
            EXPECT_TRUE(model.neighbors.is_empty() && model.distancesOrg.is_empty());
        }
        return result;
    }));
}

// The model's leave-one-out neighbours and their distances are the direct
// ones (pdist2, a stable sort without the sample itself), ties included, and
// its distance table is pdist2's to 1e-9 of every distance.
TEST(KNNModel, NeighboursAreTheDirectOnes)
{
    arma::mat X(60, 3, arma::fill::zeros);
    for (arma::uword i = 0; i < 60; ++i) {
        // The pattern repeats every 20 rows, so each point occurs three times and every sample has
        // two copies at distance 0, besides many equal distances on the grid.
        X(i, 0) = static_cast<double>(i % 5);
        X(i, 1) = static_cast<double>((i / 5) % 4);
        // The large offset makes squared norms near 1e10 while squared distances between
        // neighbouring points are near 1, so distances formed from norms and products would lose
        // digits that the direct sums keep.
        X(i, 2) = 1e5 + static_cast<double>(i % 2);
    }
    arma::Col<int> classes(60);
    arma::Col<unsigned int> folds(60);
    for (arma::uword i = 0; i < 60; ++i) {
        classes(i) = static_cast<int>(i % 2);
        folds(i) = static_cast<unsigned int>(i % 4);
    }
    VLT_VeltraneDLL_Control_Data control;
    KNN_Model model;
    ASSERT_EQ(buildModel(model, X, classes, folds, 6, control), Success);
    arma::mat D0;
    ASSERT_EQ(Gfun::pdist2(X, classes, X, D0, Gfun::Euclidean, 2, 1), Success);
    // The tolerance is relative, so where pdist2 gives 0, as for copies and the diagonal, the
    // model's table must hold exactly 0.
    EXPECT_TRUE(arma::all(arma::vectorise(arma::abs(model.distancesOrg - D0) <= 1e-9 * D0)));
    for (arma::uword i = 0; i < 60; ++i) {
        arma::uvec others = arma::regspace<arma::uvec>(0, 59);
        // The sample itself is removed before sorting; at distance 0 it would otherwise compete
        // with its copies for the first places.
        others.shed_row(i);
        const arma::rowvec d = D0(arma::uvec{i}, others);
        const arma::uvec order = arma::stable_sort_index(d);
        for (arma::uword c = 0; c < 6; ++c) {
            // order counts positions in the shortened list, so others maps them back to rows
            // before the one-based shift. For row 20 the copies are rows 0 and 40, the latter at
            // position 39, stored as 1 and 41.
            ASSERT_EQ(model.neighbors(i, c), static_cast<double>(others(order(c)) + 1)) << i << ", " << c;
            ASSERT_EQ(model.distances(i, c), d(order(c))) << i << ", " << c;
        }
    }
}
