// Leave-one-out OPLS of wide, mean-centred data in the eigenvector basis
// against refits of every fold whose centring is done in long double: the
// basis route must be as close to them as the fold-by-fold route is.
#include "../core/LeaveOneOutCases.h"

#include "core/VeltraneDLL.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSFoldModel.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace foldengine;
namespace CP = VLT::CDataPretreat;

namespace {

// Fold i's training rows centred on their mean in long double, then fitted
// by the plain per-fold fit, and sample i predicted through the stages. The
// centring of far-off means costs every double route eps * mean / spread of
// its digits; the reference keeps them.
arma::mat refitEveryFold(const arma::mat& X, const arma::vec& y, arma::uword A)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    arma::mat pred(n, A + 1);
    for (arma::uword i = 0; i < n; ++i) {
        arma::mat Xc(n, p);
        for (arma::uword j = 0; j < p; ++j) {
            long double sum = 0.0L;
            for (arma::uword l = 0; l < n; ++l)
                if (l != i)
                    sum += X(l, j);
            const long double mean = sum / static_cast<long double>(n - 1);
            for (arma::uword l = 0; l < n; ++l)
                Xc(l, j) = static_cast<double>(static_cast<long double>(X(l, j)) - mean);
        }
        arma::uvec train(n - 1);
        for (arma::uword l = 0, k = 0; l < n; ++l)
            if (l != i)
                train(k++) = l;
        VLT::PLS1::detail::FoldModel fm;
        EXPECT_TRUE(VLT::PLS1::detail::fitFold(Xc.rows(train), arma::vec(y.elem(train)), A,
                                               arma::ones<arma::rowvec>(p), CP::Center_Mean, CP::Scale_None, fm));
        arma::rowvec x = Xc.row(i) - fm.xCent;
        for (arma::uword st = 0; st <= A; ++st) {
            const VLT::PLS1::detail::PredictiveComponent& c = fm.stages[st];
            pred(i, st) = arma::dot(x, c.wstar) * c.q + fm.yCent;
            if (st == A)
                break;
            const arma::rowvec wo = fm.Wo.row(st), po = fm.Po.row(st);
            x -= (arma::dot(x, wo) / arma::dot(wo, wo)) * po;
        }
    }
    return pred;
}

// The left-out predictions (n x (A + 1)) of a leave-one-out run, in the
// basis or fold by fold.
arma::mat leaveOneOut(const arma::mat& X, const arma::vec& y, arma::uword A, bool basis)
{
    EngineSwitch sw(basis);
    VLT_VeltraneDLL_Control_Data control;
    VLT::PLS1::OPLS1_Model m;
    const arma::uword n = X.n_rows;
    EXPECT_EQ(VLT::PLS1::opls(X, arma::mat(y), arma::ones<arma::rowvec>(X.n_cols), arma::rowvec{1.0}, m,
                              static_cast<int>(A), VLT::CV_LeaveOneOut, VLT::CV_Y_Original, 0, 1, eachAlone(n),
                              CP::Center_Mean, CP::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
              VLT::Success);
    arma::mat pred(n, A + 1, arma::fill::zeros);
    if (m.YPredictedValidation.n_slices == A + 1)
        for (arma::uword st = 0; st <= A; ++st)
            pred.col(st) = m.YPredictedValidation.slice(st).col(0);
    return pred;
}

} // namespace

// 40 x 400, five strong factors plus noise, eight orthogonal components:
// from the fifth stage on the components are fitted to noise and every
// route's rounding grows by orders of magnitude, so each stage is held to
// the fold-by-fold route's own distance from the reference. Two equally
// accurate double routes land up to about 3.5 times apart in that distance
// (the plain refits with their columns reversed did); eight times leaves room
// for other BLAS kernels and still catches basis columns made of rounding,
// which put the route tens to hundreds of times further off. Stage 0 is a
// one-component fit of condition about one: its errors are a few eps of the
// range, hence the floor.
TEST(OPLSLeaveOneOut, BasisRouteAsCloseToPerFoldRefitsAsFoldByFold)
{
    struct WideCase
    {
        std::string name;
        arma::mat X;
        arma::vec y;
    };
    std::vector<WideCase> wide;
    {
        const Case c = makeCase("structured", structured(40, 400, 1002), CP::Scale_None, eachAlone(40), false);
        wide.push_back({c.name, c.X, c.y});
    }
    {
        arma::arma_rng::set_seed(1000);
        const arma::mat T = arma::randn(40, 5);
        arma::mat X = T * arma::randn(5, 400) + 0.1 * arma::randn(40, 400);
        arma::arma_rng::set_seed(100);
        arma::vec y = T * arma::vec{1.0, 0.5, -0.3, 0.2, 0.1} + 0.05 * arma::randn(40);
        wide.push_back({"response from the factors", std::move(X), std::move(y)});
    }
    {
        // Means a million times the spread; the response from differences
        // of the first columns to the first sample, exact where both lie
        // within a factor two, so that only X's centring is at stake.
        arma::mat X = farFromOrigin(40, 400, 21);
        arma::mat D = X.cols(0, 2);
        D.each_row() -= X.row(0).cols(0, 2);
        arma::arma_rng::set_seed(22);
        arma::vec y = D * arma::vec{1.0, -0.5, 0.25} + 0.05 * arma::randn(40);
        wide.push_back({"badly centred", std::move(X), std::move(y)});
    }
    const arma::uword A = 8;
    const double eps = std::numeric_limits<double>::epsilon();
    for (const WideCase& c : wide) {
        const arma::mat reference = refitEveryFold(c.X, c.y, A);
        const arma::mat inBasis = leaveOneOut(c.X, c.y, A, true);
        const arma::mat foldByFold = leaveOneOut(c.X, c.y, A, false);
        const double range = c.y.max() - c.y.min();
        const double floor = 16.0 * eps * range * std::sqrt(static_cast<double>(c.X.n_rows));
        for (arma::uword st = 0; st <= A; ++st) {
            const double basis = arma::norm(inBasis.col(st) - reference.col(st));
            const double plain = arma::norm(foldByFold.col(st) - reference.col(st));
            EXPECT_LE(basis, 8.0 * plain + floor)
                << c.name << " stage " << st << ": basis " << basis / range << ", fold by fold " << plain / range
                << " of the range (root sum of squares)";
        }
    }
}
