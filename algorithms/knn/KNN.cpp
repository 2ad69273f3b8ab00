#include "KNN.h"

#include "core/ProgressPulse.h"
#include "core/VeltraneDllLanguage.h"

#include <algorithm>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

namespace VLT {
namespace KNN {

namespace {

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
    if (distanceWeight == DistanceWeight_Reciprocal) {
        bool atZero = false;
        for (arma::uword p = 0; p < count; ++p)
            atZero = atZero || dist[p] == 0.0;
        for (arma::uword p = 0; p < count; ++p)
            w[p] = atZero ? (dist[p] == 0.0 ? 1.0 : 0.0) : 1.0 / dist[p];
    }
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
    const std::map<int, double> scores = weightedVote(cls, dist, count, distanceWeight, sampleWeight, sizes);
    double top = -std::numeric_limits<double>::infinity();
    for (const auto& s : scores)
        top = std::max(top, s.second);
    std::vector<int> tied;
    for (const auto& s : scores)
        if (s.second == top)
            tied.push_back(s.first);
    if (tied.size() == 1)
        return tied.front();
    int best = tied.front();
    double bestMean = std::numeric_limits<double>::infinity();
    bool first = true;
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

// Sorts the distances of one sample to its training samples and votes for
// k = 1..K; predicted receives K classes. A distance that is not a number
// cannot be ordered and raises an error.
void classifyOne(const arma::rowvec& d, const arma::Col<int>& trainClasses, const ClassSizes& sizes,
                 KNN_DistanceWeight distanceWeight, KNN_SampleWeight sampleWeight, arma::uword K,
                 arma::uvec& order, arma::vec& sorted, int* predicted, arma::uword stride)
{
    if (d.has_nan())
        throw std::runtime_error("a distance is not a number");
    order = arma::stable_sort_index(d);
    sorted = arma::vec(d.t()).elem(order);
    const arma::Col<int> cls = trainClasses.elem(order);
    arma::uword t = 0;
    for (arma::uword k = 1; k <= K; ++k) {
        // Every training sample tied with the k-th distance votes too.
        t = std::max(t, k);
        while (t < sorted.n_elem && sorted(t) <= sorted(k - 1))
            ++t;
        predicted[(k - 1) * stride] = winner(cls.memptr(), sorted.memptr(), t, distanceWeight, sampleWeight, sizes);
    }
}

// Percentage of rows of P (one column per k) that differ from truth.
arma::mat errorRates(const arma::Mat<int>& P, const arma::Col<int>& truth)
{
    arma::mat e(P.n_cols, 1);
    for (arma::uword k = 0; k < P.n_cols; ++k)
        e(k, 0) = 100.0 * static_cast<double>(arma::accu(P.col(k) != truth)) / static_cast<double>(truth.n_elem);
    return e;
}

arma::rowvec asRow(const arma::mat& v)
{
    return arma::rowvec(arma::vectorise(v).t());
}

// Rows of A brought into a model's pretreated space.
arma::mat toModelSpace(const arma::mat& A, const KNN_Model& model)
{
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
    if (ntr < 1 || m < 1 || classes.n_elem != ntr || Xtest.n_cols != m || nte < 1 || K < 1
        || static_cast<arma::uword>(K) > ntr) {
        neighbours.reset();
        distances.reset();
        return BadInput;
    }
    try {
        if (Gfun::pdist2(Xtrain, classes, Xtest, D, disType, disTypeParm, 1) != Success)
            return Failed;
    } catch (const std::runtime_error&) {
        return Failed;  // singular scatter matrix of a class
    }
    if (D.has_nan())
        return Failed;

    const ClassSizes sizes = classSizes(classes);
    const arma::uword k = static_cast<arma::uword>(K);
    neighbours.zeros(nte, k);
    distances.set_size(nte, k);
    predicted.zeros(nte, k);
    arma::uvec order;
    arma::vec sorted;
    for (arma::uword i = 0; i < nte; ++i) {
        classifyOne(D.row(i), classes, sizes, distanceWeight, sampleWeight, k, order, sorted,
                    predicted.memptr() + i, nte);
        neighbours.row(i) = arma::conv_to<arma::Row<unsigned int>>::from(order.head(k).t());
        distances.row(i) = sorted.head(k).t();
    }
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
    for (const unsigned int f : folds)
        if (n - arma::accu(cvIndex == f) <= static_cast<arma::uword>(maxK))
            return BadInput;
    const arma::uword G = std::min<arma::uword>(n - 1, static_cast<arma::uword>(maxK));
    // The distances and the folds say nothing unless paused; a large run's
    // line is kept alive with the step under way (fold, then sample).
    const std::string title = VeltraneDllLanguage::Instance()->getString("KNN-CV");
    const bool large = VLT::detail::ProgressPulse::needed(n, n);
    std::optional<VLT::detail::ProgressPulse> pulse;
    pulse.emplace(title, static_cast<int>(folds.n_elem), control, callback, user, large);

    arma::mat Xp = X;
    Xp.each_row() %= weights;
    arma::mat cent, scl;
    CDataPretreat::Center(Xp, center, Xp, cent, 1);
    CDataPretreat::Scale(Xp, scale, Xp, scl, 1);
    const arma::mat xCent = center == CDataPretreat::Center_Mean ? cent : arma::mat(arma::mean(Xp, 0));

    // Row i: sample i against every sample as a training sample, as a new
    // sample would be measured (spread of all samples, scatter of the
    // training sample's class). A stop or pause is taken before every row.
    arma::mat D;
    try {
        const Result r = Gfun::pdist2(Xp, classes, Xp, D, disType, disTypeParm, 1, control);
        if (r != Success)
            return r == Stopped ? Stopped : Failed;
    } catch (const std::runtime_error&) {
        return Failed;  // singular scatter matrix of a class
    }

    bool running = true, outOfMemory = false;
    arma::Mat<int> validation(n, G, arma::fill::zeros);
    arma::uvec order;
    arma::vec sorted;
    const auto fail = [&](bool memory) {
        outOfMemory = outOfMemory || memory;
        running = false;
    };

    for (arma::uword f = 0; f < folds.n_elem; ++f) {
        if (!running)
            continue;
        pulse->finished(static_cast<int>(f));
        if (Gfun::CheckCancleOrPause(static_cast<int>(f), static_cast<int>(folds.n_elem), title, f > 0,
                                     *gMsgDataPool.getNextOne(), control, pulse->callback(), pulse->user())
            == Stopped)
            continue;
        try {
            const arma::uvec test = arma::find(cvIndex == folds(f));
            const arma::uvec train = arma::find(cvIndex != folds(f));
            const arma::Col<int> trainClasses = classes.elem(train);
            const ClassSizes sizes = classSizes(trainClasses);
            const arma::mat block = D.submat(test, train);
            for (arma::uword t = 0; t < test.n_elem; ++t) {
                if (t % 16 == 15 && stopRequested(control))
                    break;
                classifyOne(block.row(t), trainClasses, sizes, distanceWeight, sampleWeight, G, order, sorted,
                            validation.memptr() + test(t), n);
            }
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
    const bool foldsAreSingles = folds.n_elem == n;
    if (foldsAreSingles) {
        predicted = validation;
        error = errorValidation;
    } else {
        predicted.zeros(n, G);
    }
    const ClassSizes allSizes = classSizes(classes);
    arma::Mat<int> scratch(1, G);
    pulse.reset();
    pulse.emplace(title, static_cast<int>(n), control, callback, user, large);
    pulse->continueLine();
    for (arma::uword i = 0; i < n; ++i) {
        if (!running)
            break;
        pulse->finished(static_cast<int>(i));
        if (!foldsAreSingles
            && Gfun::CheckCancleOrPause(static_cast<int>(i), static_cast<int>(n), title, i > 0,
                                        *gMsgDataPool.getNextOne(), control, pulse->callback(), pulse->user())
                   == Stopped)
            continue;
        if (foldsAreSingles && i % 16 == 15 && stopRequested(control))
            break;
        try {
            arma::uvec others = arma::regspace<arma::uvec>(0, n - 1);
            others.shed_row(i);
            const arma::Col<int> otherClasses = classes.elem(others);
            arma::rowvec d = D.row(i);
            d.shed_col(i);
            if (foldsAreSingles) {
                classifyOne(d, otherClasses, allSizes, distanceWeight, sampleWeight, G, order, sorted,
                            scratch.memptr(), 1);
            } else {
                ClassSizes sizes = allSizes;
                sizes[classes(i)] -= 1.0;
                classifyOne(d, otherClasses, sizes, distanceWeight, sampleWeight, G, order, sorted,
                            predicted.memptr() + i, n);
            }
            nearestRows.row(i) = arma::conv_to<arma::Row<unsigned int>>::from(others.elem(order.head(G)).t());
            nearestDistances.row(i) = sorted.head(G).t();
        } catch (const std::bad_alloc&) {
            fail(true);
        } catch (...) {
            fail(false);
        }
    }
    if (!running)
        return outOfMemory ? OutOfMemory : Failed;
    if (control.stop)
        return Stopped;
    if (!foldsAreSingles)
        error = errorRates(predicted, classes);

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
    model.distancesOrg = D;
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
    const arma::mat T = toModelSpace(model.mTraining, model);
    if (knnSearch(T, model.vTrainingClass, Z, model.distanceWeight, model.sampleWeight, all, K, neighbours,
                  distances, predicted, model.disType, model.disTypeParm) != Success)
        return Failed;
    return Success;
}

} // namespace

Result knn4new(const arma::Mat<double>& Xnew, const KNN_Model& model, int K, KNN_Prediction& prediction)
{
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
    validation.error = errorRates(predicted, classReal);
    validation.neighbors = arma::conv_to<arma::mat>::from(neighbours);
    validation.distances = distances;
    validation.distancesAll = all;
    return Success;
}

} // namespace KNN
} // namespace VLT
