#include "PerFoldRoute.h"
#include "PlsTestData.h"

#include "core/CVIndex.h"
#include "pls/PLS1CVCurve.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace CP = VLT::CDataPretreat;
using plstest::PerFold;
using plstest::PerFoldRoute;

namespace {

enum class Response { Noise, Classes, ConstantFold };
enum class Shape { Random, TwoSpreads, Rank8 };

struct SweepCase
{
    const char* name;
    arma::uword n, p;
    Shape shape;
    Response response;
    arma::uword folds;   // contiguous folds; 0: leave-one-out
    CP::ScaleMethod scale;
    bool discriminant;
};

struct Data
{
    arma::mat X;
    arma::vec y;
    arma::Col<unsigned int> index;
    arma::uword rank = 0;   // 0: full
};

Data makeData(const SweepCase& c, int seed)
{
    arma::arma_rng::set_seed(seed);
    Data d;
    // One draw a statement: the order in which the operands of one expression
    // are evaluated is the compiler's, and so would be the data.
    if (c.shape == Shape::Rank8) {
        const arma::mat scores = arma::randn(c.n, 8);
        const arma::mat loadings = arma::randn(8, c.p);
        d.X = scores * loadings;
        d.rank = 8;
    } else if (c.shape == Shape::TwoSpreads) {
        // Orthogonal columns of two spreads: the PLS sequence of a fold ends
        // after a handful of components, all later ones carry rounding.
        arma::mat Q, R;
        arma::qr_econ(Q, R, arma::mat(arma::randn(c.n, c.p)));
        arma::rowvec spread(c.p, arma::fill::ones);
        spread.head(c.p / 2).fill(3.0);
        d.X = Q.each_row() % spread;
    } else {
        d.X = arma::randn(c.n, c.p);
    }
    const arma::vec noise = arma::randn(c.n);
    if (c.response == Response::Classes) {
        const arma::vec b = arma::randn(c.p);
        const arma::vec s = d.X * b;
        d.y = arma::sign(s + arma::stddev(s) * noise);
    } else {
        d.y = noise;
    }
    if (c.folds == 0)
        VLT::Gfun::makeCVindex(VLT::CV_LeaveOneOut, static_cast<int>(c.n), 1, static_cast<int>(c.n), d.index);
    else
        VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, static_cast<int>(c.folds), 1, static_cast<int>(c.n),
                               d.index);
    if (c.response == Response::ConstantFold) {
        // Every sample but those of the first fold answers 1: the first
        // fold's training rows do not vary.
        const arma::uvec first = arma::find(d.index == d.index.min());
        const arma::vec kept = d.y.elem(first);
        d.y.fill(1.0);
        d.y.elem(first) = kept;
    }
    return d;
}

// The cross-validated run with ncomp asked, its left-out predictions (n x A).
VLT::Result crossValidate(const Data& d, const SweepCase& c, int ncomp, arma::mat& pred)
{
    const VLT_VeltraneDLL_Control_Data control;
    const arma::rowvec w = arma::ones<arma::rowvec>(d.X.n_cols);
    const int folds = static_cast<int>(c.folds == 0 ? c.n : c.folds);
    const VLT::CV_Type type = c.folds == 0 ? VLT::CV_LeaveOneOut : VLT::CV_Systematic112233;
    arma::cube cv;
    VLT::Result r;
    if (c.discriminant) {
        VLT::PLS1::PLS1_LDA m;
        r = VLT::PLS1::plslda(d.X, d.y, w, m, ncomp, type, VLT::CV_Y_Original, folds, 1, d.index, CP::Center_Mean,
                              c.scale, 0, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
        cv = m.YPredictedValidation;
    } else {
        VLT::PLS1::PLS1_Model m;
        r = VLT::PLS1::pls(d.X, d.y, w, arma::rowvec{1.0}, m, ncomp, type, VLT::CV_Y_Original, folds, 1, d.index,
                           CP::Center_Mean, c.scale, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr);
        cv = m.YPredictedValidation;
    }
    pred = arma::reshape(arma::vectorise(cv), cv.n_rows, cv.n_slices);
    return r;
}

const SweepCase kSweep[] = {
    {"tall, random, 10 folds", 400, 40, Shape::Random, Response::Noise, 10, CP::Scale_None, false},
    {"tall, random, 10 folds, autoscaled", 400, 40, Shape::Random, Response::Noise, 10, CP::Scale_Std, false},
    {"tall, random, PLS-DA, 10 folds", 400, 40, Shape::Random, Response::Classes, 10, CP::Scale_None, true},
    {"tall, two spreads, leave-one-out", 40, 16, Shape::TwoSpreads, Response::Noise, 0, CP::Scale_None, false},
    {"tall, two spreads, leave-one-out, autoscaled", 40, 16, Shape::TwoSpreads, Response::Noise, 0, CP::Scale_Std,
     false},
    {"tall, two spreads, PLS-DA, leave-one-out", 40, 16, Shape::TwoSpreads, Response::Classes, 0, CP::Scale_None,
     true},
    {"wide, random, leave-one-out", 20, 2000, Shape::Random, Response::Noise, 0, CP::Scale_None, false},
    {"wide, random, leave-one-out, autoscaled", 20, 300, Shape::Random, Response::Noise, 0, CP::Scale_Std, false},
    {"wide, random, 5 folds", 20, 2000, Shape::Random, Response::Noise, 5, CP::Scale_None, false},
    {"wide, random, PLS-DA, 5 folds, autoscaled", 20, 2000, Shape::Random, Response::Classes, 5, CP::Scale_Std, true},
    {"rank 8, 10 folds", 60, 30, Shape::Rank8, Response::Noise, 10, CP::Scale_None, false},
    {"rank 8, leave-one-out", 40, 30, Shape::Rank8, Response::Noise, 0, CP::Scale_None, false},
    {"rank 8, PLS-DA, leave-one-out, autoscaled", 40, 30, Shape::Rank8, Response::Classes, 0, CP::Scale_Std, true},
    {"wide, rank 8, leave-one-out", 30, 100, Shape::Rank8, Response::Noise, 0, CP::Scale_None, false},
    {"wide, rank 8, 8 folds, autoscaled", 40, 100, Shape::Rank8, Response::Noise, 8, CP::Scale_Std, false},
    {"a fold's training responses all equal, 10 folds", 60, 30, Shape::Random, Response::ConstantFold, 10,
     CP::Scale_None, false},
    {"a fold's training responses all equal, leave-one-out", 30, 12, Shape::Random, Response::ConstantFold, 0,
     CP::Scale_Std, false},
    // More folds than one batch of the down-dates: a batch's folds must not
    // take over the state the previous batch's folds in their places ended in.
    {"tall, random, leave-one-out, autoscaled, 300 folds", 300, 20, Shape::Random, Response::Noise, 0, CP::Scale_Std,
     false},
    {"tall, random, PLS-DA, leave-one-out, autoscaled, 300 folds", 300, 20, Shape::Random, Response::Classes, 0,
     CP::Scale_Std, true},
};

// Every component count the model dialogs accept for the case, as
// (asked, fitted) pairs: 1 .. min(n_k - 1, p - 1) and the dialog's top,
// the smallest training set less one.
std::vector<std::pair<arma::uword, arma::uword>> componentCounts(const SweepCase& c)
{
    const arma::uword largestFold = c.folds == 0 ? 1 : (c.n + c.folds - 1) / c.folds;
    const arma::uword dialogTop = c.n - largestFold - 1, Amax = std::min(dialogTop, c.p - 1);
    std::vector<std::pair<arma::uword, arma::uword>> out;
    for (arma::uword a = 1; a <= Amax; ++a)
        out.emplace_back(a, a);
    if (dialogTop > Amax)
        out.emplace_back(dialogTop, Amax);
    return out;
}

// Runs `run` (data, components asked, left-out predictions n x A out; its
// result) over every count of every case of the table and compares it with
// the per-fold route: the same outcome, and the same predictions within the
// rounding of both routes: all of them on data of full rank, the first
// `rank` components on rank-deficient data (past the rank both routes fit
// rounding).
template <typename Run>
void sweep(const std::vector<SweepCase>& cases, const Run& run)
{
    const double eps = std::numeric_limits<double>::epsilon();
    int seed = 310;
    for (const SweepCase& c : cases) {
        const Data d = makeData(c, ++seed);
        const double spread = arma::abs(d.y - arma::mean(d.y)).max();
        const PerFoldRoute route(d.X, d.y, d.index, CP::Center_Mean, c.scale);
        for (const auto& [ncomp, A] : componentCounts(c)) {
            const std::string where = std::string(c.name) + ", " + std::to_string(ncomp) + " components";
            const arma::uword compared = d.rank ? std::min(A, d.rank) : A;
            const PerFold ref = route.at(A, compared);
            arma::mat pred;
            const VLT::Result r = run(d, c, static_cast<int>(ncomp), pred);
            ASSERT_EQ(r, ref.ok ? VLT::Success : VLT::Failed) << where;
            if (r != VLT::Success)
                continue;
            ASSERT_EQ(pred.n_cols, A) << where;
            // Both routes round at eps amplified by the condition of the
            // components compared; 256 covers the sums of the products.
            const double tol = 256.0 * eps * ref.kappa * spread;
            EXPECT_LE(arma::abs(pred.head_cols(compared) - ref.pred.head_cols(compared)).max(), tol) << where;
        }
    }
}

} // namespace

// Over every component count the model dialogs accept, on data whose PLS
// sequence ends early (random tables, orthogonal columns of two spreads) and
// on rank-deficient data, the cross-validation succeeds exactly where NIPALS
// on every fold's training rows does, with that route's left-out
// predictions. Leave-one-out and contiguous folds, tall and wide, centred and
// autoscaled, PLS1 and PLS-DA; a fold whose training responses do not vary
// fails both routes.
TEST(PLS1ComponentSweep, CrossValidationFollowsThePerFoldRoute)
{
    sweep(std::vector<SweepCase>(std::begin(kSweep), std::end(kSweep)), crossValidate);
}

// The error curve behind the variable selections, on the same table: its
// folds are fitted by NIPALS on their rows where a fold fails, which the
// curve passes on as the fit's error.
TEST(PLS1ComponentSweep, CurveFollowsThePerFoldRoute)
{
    // Its own folds on each of the fast routes: the covariance form (tall),
    // leave-one-out in the eigenvector basis (wide, rank-deficient) and by
    // down-dates (autoscaled, also over more than one batch), and a fold
    // that fails.
    const std::vector<SweepCase> cases = {kSweep[0], kSweep[4], kSweep[6], kSweep[11], kSweep[15], kSweep[17]};
    sweep(cases, [](const Data& d, const SweepCase& c, int ncomp, arma::mat& pred) {
        const VLT_VeltraneDLL_Control_Data control;
        const arma::uword K = c.folds == 0 ? c.n : c.folds;
        VLT::PLS1::PLS1_CV cv;
        try {
            const VLT::Result r = VLT::PLS1::plscv(
                d.X, d.y, cv, ncomp, VLT::CV_Custom, VLT::CV_Y_Original, static_cast<int>(K), 1, d.index,
                arma::ones<arma::rowvec>(c.p), arma::rowvec{1.0}, CP::Center_Mean, c.scale, VLT::PLS1::PLS_NIPALS,
                control, nullptr, nullptr);
            pred = cv.YPredictedCV;
            return r;
        } catch (const std::runtime_error&) {
            return VLT::Failed;
        }
    });
}

// Large random tables asked for more components than their PLS sequence
// holds (it ends after some 40), with ten contiguous folds: the fits of every
// fold's training rows succeed, and so do the cross-validations.
TEST(PLS1ComponentSweep, LargeRandomTablesPastTheirSequence)
{
    const VLT_VeltraneDLL_Control_Data control;
    arma::arma_rng::set_seed(7);
    const arma::mat X = arma::randn(2000, 300);
    const arma::vec noise = arma::randn(2000);
    const arma::vec b = arma::randn(300);
    const arma::vec e = arma::randn(2000);
    const arma::vec linear = X * b + 0.1 * e;
    arma::Col<unsigned int> index;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, 2000, index);
    const arma::rowvec w = arma::ones<arma::rowvec>(300);
    for (const auto& [y, A] : {std::make_pair(noise, 50), std::make_pair(noise, 60), std::make_pair(linear, 70)}) {
        VLT::PLS1::PLS1_Model m;
        EXPECT_EQ(VLT::PLS1::pls(X, arma::mat(y), w, arma::rowvec{1.0}, m, A, VLT::CV_Systematic112233,
                                 VLT::CV_Y_Original, 10, 1, index, CP::Center_Mean, CP::Scale_None,
                                 VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
                  VLT::Success)
            << A << " components";
        EXPECT_EQ(m.MaxPC, A);
    }

    arma::arma_rng::set_seed(4242);
    const arma::mat Xd = arma::randn(1000, 200);
    const arma::vec bd = arma::randn(200);
    const arma::vec ed = arma::randn(1000);
    const arma::vec s = Xd * bd;
    const arma::mat classes = arma::sign(s + arma::stddev(s) * ed);
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, 1000, index);
    VLT::PLS1::PLS1_LDA m;
    EXPECT_EQ(VLT::PLS1::plslda(Xd, classes, arma::ones<arma::rowvec>(200), m, 100, VLT::CV_Systematic112233,
                                VLT::CV_Y_Original, 10, 1, index, CP::Center_Mean, CP::Scale_None, 0,
                                VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
              VLT::Success);
    EXPECT_EQ(m.MaxPC, 100);
}
