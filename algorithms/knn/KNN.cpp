/*
 * Pretreated samples are measured once into a table of distances by NeighbourDistances, each
 * query's nearest set is read from that table, and the set votes for every neighbour count in a
 * single sweep. knn reads one table twice, first with a whole fold left out and then with just the
 * sample itself left out, and fills the model at the very end. knn4new brings the stored training
 * samples and the new ones into the same space and hands both to knnSearch. Rows are shared among
 * threads by eachRun, and each thread writes its own rows of the result matrices, so those need no
 * lock.
 */
#include "KNN.h"

#include "NeighbourSearch.h"
#include "core/BlasThreads.h"
#include "core/ProgressPulse.h"
#include "core/RegionFailure.h"
#include "core/ReleaseAside.h"
#include "core/VeltraneDLL.h"
#include "pretreat/ColumnBlocks.h"
#include "core/VeltraneDllLanguage.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

namespace VLT {
namespace KNN {

namespace {

// Training samples per class label. A map lets labels be any integers, negative or with gaps, and
// the counts are doubles because vote weights are divided by them.
typedef std::map<int, double> ClassSizes;

ClassSizes classSizes(const arma::Col<int>& classes)
{
    ClassSizes sizes;
    for (const int c : classes)
        sizes[c] += 1.0;
    return sizes;
}

// Scores of the distinct classes of a neighbour set, by increasing label.
std::map<int, double> weightedVote(const int* cls, const double* dist, arma::uword count,
                                   KNN_DistanceWeight distanceWeight, KNN_SampleWeight sampleWeight,
                                   const ClassSizes& sizes)
{
    std::vector<double> w(count, 1.0);
    // With distances 1, 2, 4 the weights are 1, 0.5, 0.25. A distance of 0 would give an infinite
    // weight, so with distances 0, 0, 2 the weights become 1, 1, 0 instead.
    if (distanceWeight == DistanceWeight_Reciprocal) {
        bool atZero = false;
        for (arma::uword p = 0; p < count; ++p)
            atZero = atZero || dist[p] == 0.0;
        for (arma::uword p = 0; p < count; ++p)
            w[p] = atZero ? (dist[p] == 0.0 ? 1.0 : 0.0) : 1.0 / dist[p];
    }
    // at() throws for a class missing from sizes, so sizes must be counted over the same training
    // samples the neighbours were drawn from.
    if (sampleWeight == SampleWeight_Reciprocal)
        for (arma::uword p = 0; p < count; ++p)
            w[p] /= sizes.at(cls[p]);
    std::map<int, double> scores;
    for (arma::uword p = 0; p < count; ++p)
        scores[cls[p]] += w[p];
    return scores;
}

// Winner among the first count neighbours: the highest score, then the
// smaller mean distance, then the smaller label.
int winner(const int* cls, const double* dist, arma::uword count, KNN_DistanceWeight distanceWeight,
           KNN_SampleWeight sampleWeight, const ClassSizes& sizes)
{
    // Needs count of at least 1; without a neighbour there would be no score and tied.front()
    // would read an empty vector.
    const std::map<int, double> scores = weightedVote(cls, dist, count, distanceWeight, sampleWeight, sizes);
    double top = -std::numeric_limits<double>::infinity();
    for (const auto& s : scores)
        top = std::max(top, s.second);
    std::vector<int> tied;
    // The map runs by increasing label, so tied is sorted too; the strict comparison of means
    // below then leaves the smaller label in place when the means are equal.
    for (const auto& s : scores)
        if (s.second == top)
            tied.push_back(s.first);
    if (tied.size() == 1)
        return tied.front();
    int best = tied.front();
    double bestMean = std::numeric_limits<double>::infinity();
    bool first = true;
    // With class 3 at distance 0.5 and class 1 at 0.7, both unweighted, each scores 1; the means
    // 0.5 and 0.7 decide for class 3, although 1 is the smaller label.
    for (const int c : tied) {
        double sum = 0.0, members = 0.0;
        for (arma::uword p = 0; p < count; ++p)
            if (cls[p] == c) {
                sum += dist[p];
                members += 1.0;
            }
        const double mean = sum / members;
        if (first || mean < bestMean) {
            best = c;
            bestMean = mean;
            first = false;
        }
    }
    return best;
}

// Votes of a nearest set for k = 1..K; predicted receives K classes, one
// every stride. Every member tied with the k-th distance votes too.
void vote(const detail::Nearest& set, const arma::Col<int>& classes, const ClassSizes& sizes,
          KNN_DistanceWeight distanceWeight, KNN_SampleWeight sampleWeight, arma::uword K, int* predicted,
          arma::uword stride)
{
    // The set must be sorted by increasing distance and hold at least K members, as dist[k - 1] is
    // read without a check. It may hold more than K when others tie with the K-th.
    const arma::uword L = set.size();
    std::vector<int> cls(L);
    std::vector<double> dist(L);
    for (arma::uword t = 0; t < L; ++t) {
        cls[t] = classes(set[t].second);
        dist[t] = set[t].first;
    }
    // t, the number of voters, carries over from one k to the next because the distances never
    // decrease. For distances 1, 2, 2, 3 it is 1 for k = 1, 3 for both k = 2 and k = 3, and 4 for
    // k = 4.
    arma::uword t = 0;
    for (arma::uword k = 1; k <= K; ++k) {
        t = std::max(t, k);
        while (t < L && dist[t] <= dist[k - 1])
            ++t;
        // Matrices are stored by columns, so with predicted pointing at a row's first element and
        // stride the number of rows, this fills that row from column 0 on.
        predicted[(k - 1) * stride] = winner(cls.data(), dist.data(), t, distanceWeight, sampleWeight, sizes);
    }
}

// Runs run(i0, i1) over the rows below rows on the library's threads, in
// runs of 32 with the check point before each (true: stop); the first
// exception is thrown again once all have ended. False when stopped.
template <typename Check, typename Run>
bool eachRun(arma::uword rows, const Check& check, const Run& run)
{
    constexpr arma::uword Length = 32;
    // Rounded up so that the last run may be shorter: 70 rows give three runs, 0 to 31, 32 to 63
    // and 64 to 69.
    const long long runs = static_cast<long long>((rows + Length - 1) / Length);
    std::atomic<bool> stopped{false};
    std::exception_ptr error;
    std::mutex lock;
    VLT::detail::SingleThreadedBlas blas;
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(openmpThreadCount()) if (runs > 1)
    // An exception must not leave the body of an OpenMP loop, hence the try around the whole body:
    // the inner one keeps what run throws, the outer one whatever else is thrown, such as by
    // check.
    for (long long r = 0; r < runs; ++r) try {
        if (stopped.load() || check()) {
            stopped = true;
            // An OpenMP loop cannot be left with break, so the remaining runs are passed over one
            // by one.
            continue;
        }
        try {
            const arma::uword i0 = static_cast<arma::uword>(r) * Length;
            run(i0, std::min(rows, i0 + Length));
        } catch (...) {
            std::lock_guard<std::mutex> g(lock);
            if (!error)
                error = std::current_exception();
            // Makes the other threads skip the runs they have not begun; the result is of no use
            // once one run has failed.
            stopped = true;
        }
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    if (error)
        std::rethrow_exception(error);
    return !stopped.load();
}

// eachRun one row at a time.
template <typename Check, typename Row>
bool eachRow(arma::uword rows, const Check& check, const Row& row)
{
    // The check point still comes once per run of 32 rows, not before each row.
    return eachRun(rows, check, [&](arma::uword i0, arma::uword i1) {
        for (arma::uword i = i0; i < i1; ++i)
            row(i);
    });
}

// Percentage of rows of P (one column per k) that differ from truth.
arma::mat errorRates(const arma::Mat<int>& P, const arma::Col<int>& truth)
{
    // P must have one row per element of truth, and truth must not be empty, or the division is 0
    // / 0. With 3 of 12 rows wrong the entry is 25.
    arma::mat e(P.n_cols, 1);
    for (arma::uword k = 0; k < P.n_cols; ++k)
        e(k, 0) = 100.0 * static_cast<double>(arma::accu(P.col(k) != truth)) / static_cast<double>(truth.n_elem);
    return e;
}

// Takes a row or a column alike, so that the result fits the each_row operations whichever way the
// vector is stored.
arma::rowvec asRow(const arma::mat& v)
{
    return arma::rowvec(arma::vectorise(v).t());
}

// Rows of A brought into a model's pretreated space.
arma::mat toModelSpace(const arma::mat& A, const KNN_Model& model)
{
    // The order matters: weight, then subtract the centre, then divide by the scale. A value 5
    // with weight 2, centre 4 and scale 3 becomes (10 - 4) / 3 = 2; centring before weighting
    // would give another number.
    arma::mat Z = A;
    Z.each_row() %= model.xWeights;
    Z.each_row() -= asRow(model.xCent);
    Z.each_row() /= asRow(model.xScale);
    return Z;
}

} // namespace

Result knnSearch(const arma::Mat<double>& Xtrain, const arma::Col<int>& classes, const arma::Mat<double>& Xtest,
                 KNN_DistanceWeight distanceWeight, KNN_SampleWeight sampleWeight, arma::Mat<double>& D, int K,
                 arma::Mat<unsigned int>& neighbours, arma::Mat<double>& distances, arma::Mat<int>& predicted,
                 Gfun::Distance_Type disType, int disTypeParm)
{
    const arma::uword ntr = Xtrain.n_rows, m = Xtrain.n_cols, nte = Xtest.n_rows;
    // K may not exceed the training samples, since every nearest set has to hold K members. D and
    // predicted are left as they were on this return.
    if (ntr < 1 || m < 1 || classes.n_elem != ntr || Xtest.n_cols != m || nte < 1 || K < 1
        || static_cast<arma::uword>(K) > ntr) {
        neighbours.reset();
        distances.reset();
        return BadInput;
    }
    // writeInto and gatherNearest have to come before compute, which fills the storage and
    // collects the sets. From writeInto on D is empty, and it stays so if the search fails;
    // takeDistances hands the table back at the end.
    detail::NeighbourDistances search;
    const VLT_VeltraneDLL_Control_Data quiet;
    // Each row's nearest set is taken inside the product's tiles; the table
    // reuses the memory D brings.
    search.writeInto(D);
    search.gatherNearest(static_cast<arma::uword>(K));
    if (search.compute(Xtrain, classes, Xtest, disType, disTypeParm, quiet) != Success)
        return Failed;
    // A distance that is not a number has no place in an order by distance, so neither the nearest
    // set nor its ties would be defined.
    if (search.hasNaN())
        return Failed;

    const ClassSizes sizes = classSizes(classes);
    const arma::uword k = static_cast<arma::uword>(K);
    neighbours.zeros(nte, k);
    distances.set_size(nte, k);
    predicted.zeros(nte, k);
    try {
        // The check never asks for a stop, so the returned value can be ignored; a failure arrives
        // as an exception.
        eachRun(nte, [] { return false; }, [&](arma::uword i0, arma::uword i1) {
            std::vector<detail::Nearest> sets;
            // The same K as given to gatherNearest and no exclusion: under these two conditions
            // sets already gathered by compute are handed out, otherwise the table is scanned.
            search.nearest(i0, i1, k, detail::Excluded(), sets);
            for (arma::uword i = i0; i < i1; ++i) {
                const detail::Nearest& set = sets[i - i0];
                vote(set, classes, sizes, distanceWeight, sampleWeight, k, predicted.memptr() + i, nte);
                // A set can be longer than k through ties. All its members may vote, but the k
                // columns take just the first k, tied ones by increasing row.
                for (arma::uword c = 0; c < k; ++c) {
                    neighbours(i, c) = static_cast<unsigned int>(set[c].second);
                    distances(i, c) = set[c].first;
                }
            }
        });
    } catch (const std::bad_alloc&) {
        // Lack of memory reaches the caller as an exception, through knn4new as well, while knn
        // turns it into a return value.
        throw;
    } catch (...) {
        return Failed;
    }
    search.takeDistances(D);
    return Success;
}

Result knn(const arma::Mat<double>& X, const arma::Col<int>& classes, const arma::Row<double>& weights,
           KNN_Model& model, int maxK, KNN_DistanceWeight distanceWeight, KNN_SampleWeight sampleWeight,
           Gfun::Distance_Type disType, int disTypeParm, CV_Type cvType, CV_Y_Order /*cvYOrder*/, int kFold,
           int startSample, const arma::Col<unsigned int>& cvIndex, CDataPretreat::CenterMethod center,
           CDataPretreat::ScaleMethod scale, const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback,
           void* user)
{
    // Only a complete run leaves anything in the record.
    model = KNN_Model();

    const arma::uword n = X.n_rows, m = X.n_cols;
    if (n < 1 || m < 2 || weights.n_elem != m || classes.n_rows != n || maxK < 1 || cvIndex.n_elem != n)
        return BadInput;
    if (!Gfun::knownDistanceType(disType)) {
        // Unmeasured distances would all read as zero and still classify.
        Gfun::ReportMessage(VeltraneDllLanguage::Instance()->getString("KNN-CV"),
                            VeltraneDllLanguage::Instance()->getString("Unknown distance type."), callback, user);
        return BadInput;
    }
    const arma::Col<unsigned int> folds = arma::unique(cvIndex);
    if (folds.n_elem < 2)
        return BadInput;
    // Each fold must leave more than maxK training samples, so that every search below finds
    // enough neighbours. With n = 10 and a fold of 4, six remain: maxK = 6 is refused and maxK = 5
    // accepted.
    for (const unsigned int f : folds)
        if (n - arma::accu(cvIndex == f) <= static_cast<arma::uword>(maxK))
            return BadInput;
    const arma::uword G = std::min<arma::uword>(n - 1, static_cast<arma::uword>(maxK));
    // The distances and the folds say nothing unless paused; a large run's
    // line is kept alive with the step under way (fold, then sample).
    const std::string title = VeltraneDllLanguage::Instance()->getString("KNN-CV");
    const bool large = VLT::detail::ProgressPulse::needed(n, n);
    // Optional so that the progress by folds can be ended and a second one, counting samples,
    // started in its place further down.
    std::optional<VLT::detail::ProgressPulse> pulse;
    pulse.emplace(title, static_cast<int>(folds.n_elem), control, callback, user, large);

    // Weighted, centred and scaled by blocks of columns with a check point
    // before each; where the scaling refuses the columns, as one matrix.
    arma::mat Xp, cent, scl;
    const VLT::detail::ReleaseOnExit releaseXp(Xp);
    const Result pretreated =
        CDataPretreat::pretreatColumns(X, weights, center, scale, Xp, cent, scl, [&] { return pulse->check(); });
    if (pretreated == Stopped)
        return Stopped;
    if (pretreated != Success) {
        // Begins again from X, as the refused attempt may have left Xp in any state.
        Xp = X;
        Xp.each_row() %= weights;
        CDataPretreat::Center(Xp, center, Xp, cent, 1);
        CDataPretreat::Scale(Xp, scale, Xp, scl, 1);
    }
    const arma::mat xCent = center == CDataPretreat::Center_Mean ? cent : arma::mat(arma::mean(Xp, 0));

    // Row i: sample i against every sample as a training sample, as a new
    // sample would be measured (spread of all samples, scatter of the
    // training sample's class). A stop or pause is taken before every block.
    detail::NeighbourDistances search;
    {
        // Xp is passed as the same object on both sides on purpose: compute compares the addresses
        // and then forms about half of the table, mirroring the rest. A copy would give up that
        // saving.
        const Result r = search.compute(Xp, classes, Xp, disType, disTypeParm, control);
        if (r != Success)
            return r == Stopped ? Stopped : Failed;
    }

    bool running = true, outOfMemory = false;
    arma::Mat<int> validation(n, G, arma::fill::zeros);
    const auto fail = [&](bool memory) {
        outOfMemory = outOfMemory || memory;
        running = false;
    };
    // Looks up pulse at each call, so the same check serves the second pulse in the leave-one-out
    // pass.
    const auto check = [&] { return pulse->check(); };

    for (arma::uword f = 0; f < folds.n_elem; ++f) {
        if (!running)
            continue;
        pulse->finished(static_cast<int>(f));
        // After a stop this fold and those that follow are skipped, and the test of control.stop
        // after the loop returns Stopped before the incomplete votes are used.
        if (Gfun::CheckCancleOrPause(static_cast<int>(f), static_cast<int>(folds.n_elem), title, f > 0,
                                     *gMsgDataPool.getNextOne(), control, pulse->callback(), pulse->user())
            == Stopped)
            continue;
        try {
            const arma::uvec test = arma::find(cvIndex == folds(f));
            // Class sizes are counted without the fold under test, so that the sample weights
            // match the training samples that can be neighbours here.
            const ClassSizes sizes = classSizes(classes.elem(arma::find(cvIndex != folds(f))));
            const detail::Excluded fold{&cvIndex, folds(f)};
            eachRow(test.n_elem, check, [&](arma::uword t) {
                detail::Nearest set;
                search.nearest(test(t), G, fold, set);
                // Every sample has one fold label, so each row of validation is written once and
                // threads never share a row.
                vote(set, classes, sizes, distanceWeight, sampleWeight, G, validation.memptr() + test(t), n);
            });
        } catch (const std::bad_alloc&) {
            fail(true);
        } catch (...) {
            fail(false);
        }
    }
    if (control.stop)
        return Stopped;

    const arma::mat errorValidation = errorRates(validation, classes);
    arma::uword best = 0;
    // The strict comparison keeps the smaller k on equal errors: for 10, 5, 5 percent best is 1,
    // which optK records as 2 neighbours.
    for (arma::uword k = 1; k < G; ++k)
        if (errorValidation(k, 0) < errorValidation(best, 0))
            best = k;
    if (!running)
        return outOfMemory ? OutOfMemory : Failed;

    // Leave-one-out: every other sample is a training sample.
    arma::Mat<int> predicted;
    arma::mat error;
    arma::Mat<unsigned int> nearestRows(n, G, arma::fill::zeros);
    arma::mat nearestDistances(n, G, arma::fill::zeros);
    // As many folds as samples means one sample in each, so the cross-validation already was
    // leave-one-out and its votes are taken over. The pass below still runs for the neighbours and
    // their distances.
    const bool foldsAreSingles = folds.n_elem == n;
    if (foldsAreSingles) {
        predicted = validation;
        error = errorValidation;
    } else {
        predicted.zeros(n, G);
    }
    const ClassSizes allSizes = classSizes(classes);
    // Gives each sample a group of its own, so excluding group i leaves out row i alone. Another
    // sample with identical values stays in as a neighbour at distance 0.
    const arma::Col<unsigned int> self = arma::regspace<arma::Col<unsigned int>>(0, n - 1);
    pulse.reset();
    pulse.emplace(title, static_cast<int>(n), control, callback, user, large);
    pulse->continueLine();
    std::atomic<int> done{0};
    try {
        eachRow(n, check, [&](arma::uword i) {
            detail::Nearest set;
            search.nearest(i, G, detail::Excluded{&self, static_cast<unsigned int>(i)}, set);
            if (!foldsAreSingles) {
                // A copy for each sample, because allSizes is shared by the threads. In classes of
                // 5 and 3, a sample of the second sees 5 and 2. A count falling to 0 does no harm:
                // no neighbour of that class is left to be divided by it.
                ClassSizes sizes = allSizes;
                sizes[classes(i)] -= 1.0;
                vote(set, classes, sizes, distanceWeight, sampleWeight, G, predicted.memptr() + i, n);
            }
            for (arma::uword c = 0; c < G; ++c) {
                nearestRows(i, c) = static_cast<unsigned int>(set[c].second);
                nearestDistances(i, c) = set[c].first;
            }
            // Samples end in any order across the threads, so the progress is a shared count and
            // not the index i.
            pulse->finished(++done);
        });
    } catch (const std::bad_alloc&) {
        fail(true);
    } catch (...) {
        fail(false);
    }
    if (!running)
        return outOfMemory ? OutOfMemory : Failed;
    if (control.stop)
        return Stopped;
    if (!foldsAreSingles)
        error = errorRates(predicted, classes);

    // Nothing is stored before this point, so each earlier return leaves the model as reset at the
    // start.
    model.mTraining = X;
    model.vTrainingClass = classes;
    model.xWeights = weights;
    model.xCent = xCent;
    model.xScale = scl;
    model.cvType = cvType;
    model.kFold = kFold;
    model.startSample = startSample;
    model.cvIndex = cvIndex;
    model.maxK = static_cast<int>(G);
    model.distanceWeight = distanceWeight;
    model.sampleWeight = sampleWeight;
    model.disType = disType;
    model.disTypeParm = disTypeParm;
    model.CenteringMethods = center;
    model.scaleMethod = scale;
    // Moves the table out instead of copying n x n numbers; search must not be asked for
    // neighbours after this.
    search.takeDistances(model.distancesOrg);
    // One-based rows here, whereas the records filled by knn4new keep them zero-based.
    model.neighbors = arma::conv_to<arma::mat>::from(nearestRows) + 1.0;
    model.distances = nearestDistances;
    model.classValidation = arma::conv_to<arma::mat>::from(validation);
    model.classPredicted = arma::conv_to<arma::mat>::from(predicted);
    model.error = error;
    model.errorValidation = errorValidation;
    model.errorValidation_min = arma::mat{errorValidation(best, 0)};
    model.optK = arma::Mat<int>{static_cast<int>(best + 1)};
    return Success;
}

namespace {

// The common part of both forms; 0, -2 or -1 as documented there.
Result applyModel(const arma::Mat<double>& Xnew, const KNN_Model& model, int K, arma::Mat<int>& predicted,
                  arma::Mat<unsigned int>& neighbours, arma::Mat<double>& distances, arma::Mat<double>& all)
{
    if (Xnew.n_cols != model.xWeights.n_elem || Xnew.n_cols != model.mTraining.n_cols)
        return BadInput;
    const arma::mat Z = toModelSpace(Xnew, model);
    // The model keeps the training samples as passed in, so they are pretreated again on every
    // call, by the same steps as the new ones.
    const arma::mat T = toModelSpace(model.mTraining, model);
    // Every refusal of the search ends as Failed, also a K out of range or an Xnew without rows.
    if (knnSearch(T, model.vTrainingClass, Z, model.distanceWeight, model.sampleWeight, all, K, neighbours,
                  distances, predicted, model.disType, model.disTypeParm) != Success)
        return Failed;
    return Success;
}

} // namespace

Result knn4new(const arma::Mat<double>& Xnew, const KNN_Model& model, int K, KNN_Prediction& prediction)
{
    // Results go to local matrices first, so that a failed search leaves the caller's record
    // untouched.
    arma::Mat<int> predicted;
    arma::Mat<unsigned int> neighbours;
    arma::mat distances, all;
    const Result r = applyModel(Xnew, model, K, predicted, neighbours, distances, all);
    if (r != Success)
        return r;
    prediction.CenterMethod = model.CenteringMethods;
    prediction.ScaleMethod = model.scaleMethod;
    prediction.K = K;
    prediction.classPrediction = arma::conv_to<arma::mat>::from(predicted);
    prediction.neighbors = arma::conv_to<arma::mat>::from(neighbours);
    prediction.distances = distances;
    prediction.distancesAll = all;
    return Success;
}

Result knn4new(const arma::Mat<double>& Xnew, const arma::Col<int>& classReal, const KNN_Model& model, int K,
               KNN_Validation& validation)
{
    if (classReal.n_elem != Xnew.n_rows)
        return BadInput;
    arma::Mat<int> predicted;
    arma::Mat<unsigned int> neighbours;
    arma::mat distances, all;
    const Result r = applyModel(Xnew, model, K, predicted, neighbours, distances, all);
    if (r != Success)
        return r;
    validation.CenterMethod = model.CenteringMethods;
    validation.ScaleMethod = model.scaleMethod;
    validation.K = K;
    validation.classReal = arma::conv_to<arma::mat>::from(classReal);
    validation.classPrediction = arma::conv_to<arma::mat>::from(predicted);
    // One entry for each k = 1..K, in percent of the new samples.
    validation.error = errorRates(predicted, classReal);
    validation.neighbors = arma::conv_to<arma::mat>::from(neighbours);
    validation.distances = distances;
    validation.distancesAll = all;
    return Success;
}

} // namespace KNN
} // namespace VLT
