#include "OPLSFoldModel.h"

#include "OPLSFit.h"
#include "pls/FoldCrossProducts.h"
#include "core/BlasThreads.h"
#include "core/Gemm.h"
#include "core/HugePages.h"
#include "core/RegionFailure.h"
#include "core/ReleaseAside.h"
#include "core/SubsetSquares.h"
#include "core/VeltraneDLL.h"
#include "pls/LeaveOneOutBasis.h"
#include "pls/PLS1KernelFolds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace VLT {
namespace PLS1 {
namespace detail {

bool FoldKernel::handles(CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod)
{
    return centerMethod == CDataPretreat::Center_Mean
        && (scaleMethod == CDataPretreat::Scale_None || scaleMethod == CDataPretreat::Scale_Std
            || scaleMethod == CDataPretreat::Scale_SqrtStd);
}

FoldKernel::FoldKernel(const arma::mat& X, const arma::vec& yw, const arma::rowvec& xWeights,
                       CDataPretreat::ScaleMethod scaleMethod, const VLT_VeltraneDLL_Control_Data* control)
    : m_scaling(scaleMethod), m_yMean(arma::mean(yw))
{
    // One pass weights and shifts each column by its mean, another by what
    // the first left of it, and sums it (the numbers of pretreatX); the
    // cross-products run over fixed blocks on the library's threads.
    const arma::uword n = X.n_rows, p = X.n_cols;
    m_mean.set_size(p);
    m_Xs.set_size(n, p);
    VLT::detail::adviseHugePages(m_Xs);
    m_colSum.set_size(p);
    m_colSquares.set_size(p);
    const CheckPoint check = control ? CheckPoint([control] { return stopRequested(*control); }) : CheckPoint();
    std::atomic<bool> halted{false};
    const long long pp = static_cast<long long>(p);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (X.n_elem >= (1u << 20))
    for (long long jj = 0; jj < pp; ++jj) try {
        if (halted.load(std::memory_order_relaxed) || (check && check())) {
            halted = true;
            continue;
        }
        const arma::uword j = static_cast<arma::uword>(jj);
        const double* x = X.colptr(j);
        double* z = m_Xs.colptr(j);
        const double w = xWeights(j), m = arma::op_mean::direct_mean(x, n) * w;
        for (arma::uword i = 0; i < n; ++i)
            z[i] = x[i] * w - m;
        // See centreAgain.
        const double again = arma::op_mean::direct_mean(z, n);
        m_mean(j) = m + again;
        double sum = 0.0, squares = 0.0;
        for (arma::uword i = 0; i < n; ++i) {
            z[i] -= again;
            sum += z[i];
            squares += z[i] * z[i];
        }
        m_colSum(j) = sum;
        m_colSquares(j) = squares;
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    if (halted.load())
        return;
    m_ys = yw - m_yMean;
    m_XtX = VLT::detail::crossProductByBlocks(m_Xs, check);
    m_Xty = VLT::detail::transposeProductByColumnBlocks(m_Xs, arma::mat(m_ys), check);
    m_ySum = arma::accu(m_ys);
    m_ySquares = arma::dot(m_ys, m_ys);
}

FoldKernel::~FoldKernel()
{
    VLT::detail::releaseAside(m_Xs);
    VLT::detail::releaseAside(m_XtX);
}

// One fold's fit in progress. The fit alternates predictive and orthogonal
// components; each needs one product of the fold's deflated X'X with a
// vector, which fitAll takes for all folds at once: 2A + 1 passes for A
// components. The filter's weight is the stage's, the fold's deflated X'y c
// (see OrthogonalFilter): the next orthogonal weight follows from the
// stage's product.
struct FoldKernel::Fold
{
    // Stage: a stage's weight c / |c|; Span: a spent weight at the rounding,
    // whose product gives the weight (see spanWeight); Orthogonal: the next
    // orthogonal weight.
    enum class Phase { Stage, Span, Orthogonal, Done };

    const FoldKernel* kernel = nullptr;   // null: products in the basis of a leave-one-out fold
    FoldModel* fm = nullptr;
    arma::uword A = 0;
    arma::mat Xte;           // m x p  the left-out rows of the working copy
    double nTrain = 0.0, dof = 0.0;
    arma::rowvec mu;         // shift of the fold's centre from the working copy's
    arma::vec f;             // 1 / the fold's divisors
    arma::vec c;             // the fold's X'y, deflated
    arma::vec toto;          // t_o't_o of the components removed
    arma::mat loadings;      // r x A  their loadings as columns, read in place
    arma::mat wants;         // vectors waiting for their products, and their inputs
    arma::mat inputs;
    arma::uword removed = 0; // orthogonal components taken out
    Phase phase = Phase::Stage;
    // Sum of squares of the fold's pretreated X (a bound within a small
    // factor serves): the scale rounding is judged against.
    double xSquares = 0.0;
    // The training responses' squares about their mean, and whether the
    // sequence is spent (see OrthogonalFilter); the last stage's weight and
    // its product, with which a spent component's weight is taken off it.
    double ySquares = 0.0, leaks = 0.0;
    bool spent = false;
    arma::vec stageWeight, stageProduct;

    // Every fold's copy of its left-out rows is freed at once when the folds
    // end, stopped or done: their pages go back aside.
    ~Fold() { VLT::detail::releaseAside(Xte); }

    bool start(const FoldKernel& k, const arma::uvec& test, arma::uword components, FoldModel& model,
               const CheckPoint& check)
    {
        kernel = &k;
        fm = &model;
        A = components;
        const arma::mat& Z = k.m_Xs;
        const arma::uword p = Z.n_cols;
        // The left-out rows read all of Z: copied a block of columns at a
        // time, with a check point before each block.
        if (!VLT::detail::rowsByColumnBlocks(Z, test, Xte, check))
            return false;
        const arma::vec yte = k.m_ys.elem(test);
        nTrain = static_cast<double>(Z.n_rows - test.n_elem);
        mu = (k.m_colSum - arma::sum(Xte, 0)) / nTrain;
        const double ybar = (k.m_ySum - arma::accu(yte)) / nTrain;
        fm->xCent = k.m_mean + mu;
        // The fold's divisors from its sums of squares about its own mean; the
        // fold's X is (Z - 1 mu') / divisor.
        f.ones(p);
        fm->xScale.ones(1, p);
        std::vector<char> left;
        const auto training = [&] {
            if (left.empty()) {
                left.assign(Z.n_rows, 0);
                for (arma::uword l : test)
                    left[l] = 1;
            }
            return [&left](arma::uword l) { return left[l] == 0; };
        };
        if (k.scaled()) {
            const arma::rowvec squares = k.m_colSquares - arma::sum(arma::square(Xte), 0);
            for (arma::uword j = 0; j < p; ++j) {
                const double rest = VLT::detail::subsetSquares(
                    squares(j) - nTrain * mu(j) * mu(j), k.m_colSquares(j), static_cast<double>(Z.n_rows),
                    [&] { return VLT::detail::squaresAboutMean(Z.colptr(j), Z.n_rows, training()); });
                const double sd = std::sqrt(rest / (nTrain - 1.0));
                double d = k.m_scaling == CDataPretreat::Scale_SqrtStd ? std::sqrt(sd) : sd;
                if (d < 1e-15)
                    d = 1.0;
                fm->xScale(0, j) = d;
                f(j) = 1.0 / d;
            }
        }
        fm->yCent = k.m_yMean + ybar;
        const arma::rowvec own = k.m_colSquares - arma::sum(arma::square(Xte), 0) - nTrain * arma::square(mu);
        xSquares = arma::dot(arma::clamp(own, 0.0, arma::datum::inf), arma::square(f));
        // Training responses all equal but for rounding: the fit of the
        // fold's rows decides (NIPALS stops there). Where the left-out
        // responses carry nearly all the spread, the down-date is rounding
        // of the totals: the training responses are summed again.
        ySquares = VLT::detail::subsetSquares(
            k.m_ySquares - arma::dot(yte, yte) - nTrain * ybar * ybar, k.m_ySquares, static_cast<double>(Z.n_rows),
            [&] { return VLT::detail::squaresAboutMean(k.m_ys.memptr(), Z.n_rows, training()); });
        if (spreadIsRounding(ySquares, ySquares + nTrain * fm->yCent * fm->yCent, nTrain))
            return handOver();
        arma::vec xy = k.m_Xty - Xte.t() * yte - nTrain * ybar * mu.t();
        if (k.scaled())
            xy %= f;
        return begin(std::move(xy), p, static_cast<arma::uword>(Z.n_cols));
    }

    // A fold of unscaled data in the basis of a leave-one-out run: xy is its
    // X'y there, fm's centre and y centre are set by the caller.
    bool startInBasis(arma::vec xy, double training, double squares, arma::uword p, arma::uword components,
                      FoldModel& model)
    {
        fm = &model;
        A = components;
        nTrain = training;
        ySquares = squares;
        // The size before the move: the order in which a call's arguments
        // are formed is the compiler's.
        const arma::uword r = xy.n_elem;
        f.ones(r);
        return begin(std::move(xy), r, p);
    }

    // The rest of the start: the fold's X'y c (r entries, r = p among the
    // variables), and the first products asked.
    bool begin(arma::vec xy, arma::uword r, arma::uword p)
    {
        dof = t2Dof(static_cast<arma::uword>(nTrain), p, true);
        fm->Wo.set_size(A, r);
        fm->Po.set_size(A, r);
        fm->stages.resize(A + 1);
        toto.set_size(A);
        loadings.set_size(r, A);
        c = std::move(xy);
        const double norm = arma::norm(c, 2);
        if (!(norm > 0.0) || !std::isfinite(norm))
            return handOver();
        ask(c / norm);
        return true;
    }

    // Leaves the fold to the fit of its rows.
    bool handOver()
    {
        // The components removed so far are the kernel's to keep: the fit
        // of the fold's rows goes on from them (continueFold).
        fm->handedOver = true;
        fm->keep(removed);
        phase = Phase::Done;
        return true;
    }

    double rounding() const { return productRounding(xSquares, static_cast<double>(c.n_elem)); }

    // Whether t't = v'(X'X v) of a vector v with v'v = vv is rounding: the
    // products with the fold's X'X leave about eps sqrt(p) |X|_F^2 v'v in it
    // (see componentIsRounding), and differences of cross-products no less.
    bool scoreIsRounding(double tt, double vv) const
    {
        return !(tt > rounding() * vv) || !std::isfinite(tt);
    }

    bool scaled() const { return kernel && kernel->scaled(); }

    void ask(arma::mat v)
    {
        wants = std::move(v);
        inputs = scaled() ? arma::mat(wants.each_col() % f) : wants;
    }

    // The left-out samples c0..c1-1's share of the wanted vectors' products,
    // -Xte'(Xte U), in blocks of samples that stay in cache between their
    // two products.
    arma::mat leftOut(arma::uword c0, arma::uword c1) const
    {
        const arma::uword m = Xte.n_rows, p = Xte.n_cols, w = inputs.n_cols;
        const arma::uword block = std::max<arma::uword>(8, (arma::uword(1) << 16) / std::max<arma::uword>(p, 1));
        arma::mat share(p, w, arma::fill::zeros);
        arma::mat t(block, w);
        for (arma::uword b0 = c0; b0 < c1; b0 += block) {
            const arma::uword b = std::min(block, c1 - b0);
            VLT::detail::gemm("N", "N", b, w, p, Xte.memptr() + b0, m, inputs.memptr(), p, 0.0, t.memptr(), block);
            VLT::detail::gemm("T", "N", p, w, b, Xte.memptr() + b0, m, t.memptr(), block, 1.0, share.memptr(), p, -1.0);
        }
        return share;
    }

    // Hands the left-out rows to the model, pretreated as the fold
    // pretreats its samples.
    void handOverLeftOut()
    {
        // A fold with no left-out rows has nothing to pretreat (and an empty
        // matrix no column to point at).
        if (!Xte.is_empty()) {
            Xte.each_row() -= mu;
            if (scaled())
                Xte.each_row() /= fm->xScale;
        }
        fm->leftOut = std::move(Xte);
    }

    // Column j of the wanted vectors times the fold's X'X less the
    // components removed so far, from the product of its input with the X'X
    // of all samples and the left-out samples' share.
    arma::vec product(arma::uword j, const double* Gu, const arma::mat& share) const
    {
        const arma::vec u = inputs.col(j);
        arma::vec r = arma::vec(Gu, Xte.n_cols) + share.col(j);
        r -= (nTrain * arma::dot(mu, u)) * mu.t();
        return deflated(j, std::move(r));
    }

    // Column j's product given the fold's (undeflated, unscaled) covariance
    // times its input.
    arma::vec deflated(arma::uword j, arma::vec r) const
    {
        if (scaled())
            r %= f;
        takeOff(r, wants.col(j), removed);
        return r;
    }

    void takeOff(arma::vec& r, const arma::vec& v, arma::uword count) const
    {
        if (count > 0) {
            const arma::mat P(const_cast<double*>(loadings.memptr()), loadings.n_rows, count, false, true);
            r -= P * (toto.head(count) % (P.t() * v));
        }
    }

    // One-component PLS of the centred y on the filtered training X, from
    // its weight's product.
    bool predictive(const arma::vec& wp, const arma::vec& Cw, PredictiveComponent& pc) const
    {
        const double tt = arma::dot(wp, Cw);
        if (scoreIsRounding(tt, arma::dot(wp, wp)))
            return false;
        pc.p = Cw.t() / tt;
        pc.q = arma::dot(wp, c) / tt;
        pc.wstar = wp.t() / arma::dot(pc.p, wp);
        pc.yCent = fm->yCent;
        // Centred scores: their variance is t't / (n - 1).
        pc.scale = std::sqrt(tt / (nTrain - 1.0) * dof);
        return pc.scale > 0.0;
    }

    // The next orthogonal weight from the product Cu of the unit weight u
    // of the stage before it; false where it is not defined. atRounding: a
    // spent weight at the rounding, whose product decides the weight.
    bool nextOrthogonal(const arma::vec& u, const arma::vec& Cu, arma::vec& wo, bool& atRounding)
    {
        const double tt = arma::dot(u, Cu);
        if (scoreIsRounding(tt, 1.0))
            return false;
        const arma::vec pl = Cu / tt;
        wo = pl - arma::dot(u, pl) * u;
        const double norm = arma::norm(wo, 2);
        // What is left of X'X u off u, against the rounding the product
        // leaves in X'X u: below it the weight is rounding only, which past
        // a spent sequence still makes a component, as in the filter of X.
        atRounding = !(norm * tt > rounding());
        if (!(norm > 0.0) || !std::isfinite(norm) || (!spent && atRounding))
            return false;
        wo /= norm;
        if (spent)
            offPredictive(wo, u, 1.0);
        stageWeight = u;
        stageProduct = Cu;
        return true;
    }

    // Takes orthogonal weight wo out, given its product Cwo.
    bool removeOrthogonal(arma::vec wo, arma::vec Cwo)
    {
        double tot = arma::dot(wo, Cwo);
        // As the filter of X judges its components: t_o'y = w_o'c, the
        // stage's fit (u'c)^2 / u'X'X u.
        const double uc = arma::dot(stageWeight, c);
        const double residual = ySquares - uc * uc / arma::dot(stageWeight, stageProduct);
        if (!spent && tot > 0.0) {
            // Spent here, the weight is taken off the stage's once more, its
            // product by the same terms.
            const double toy = arma::dot(c, wo);
            leaks += toy * toy / tot;
            if (sequenceIsSpent(leaks, residual, ySquares, nTrain)) {
                spent = true;
                fm->spent = true;
                const double share = arma::dot(stageWeight, wo);
                wo -= share * stageWeight;
                Cwo -= share * stageProduct;
                const double norm = arma::norm(wo, 2);
                wo /= norm;
                Cwo /= norm;
                tot = arma::dot(wo, Cwo);
            }
        }
        if (scoreIsRounding(tot, arma::dot(wo, wo))
            || (spent && sequenceIsSpent(arma::dot(c, wo) * arma::dot(c, wo) / tot, residual, ySquares, nTrain)))
            return false;
        const arma::vec po = Cwo / tot;
        c -= arma::dot(c, wo) * po;
        fm->leaks = leaks;
        fm->Wo.row(removed) = wo.t();
        fm->Po.row(removed) = po.t();
        loadings.col(removed) = po;
        toto(removed) = tot;
        ++removed;
        return true;
    }

    // Asks for the next stage's weight, after the removal of a component.
    bool askStage()
    {
        const double norm = arma::norm(c, 2);
        if (!(norm > 0.0) || !std::isfinite(norm))
            return false;
        ask(c / norm);
        phase = Phase::Stage;
        return true;
    }

    // Takes the products of the wanted vectors (G holds them from column
    // `at` on, share the left-out samples' part) and asks for the next; a
    // component not defined or rounding only hands the fold over.
    void advance(const arma::mat& G, arma::uword at, const arma::mat& share)
    {
        advanceWith([&](arma::uword j) { return product(j, G.colptr(at + j), share); });
    }

    // The same with product(j) giving the deflated product of wanted column j.
    template <typename Product>
    void advanceWith(const Product& product)
    {
        if (!step(product))
            handOver();
    }

    template <typename Product>
    bool step(const Product& product)
    {
        switch (phase) {
        case Phase::Stage: {
            const arma::vec u = wants.col(0);
            const arma::vec Cu = product(0);
            if (!predictive(u, Cu, fm->stages[removed]))
                return false;
            if (removed == A) {
                phase = Phase::Done;
                return true;
            }
            arma::vec wo;
            bool atRounding = false;
            if (!nextOrthogonal(u, Cu, wo, atRounding))
                return false;
            ask(wo);
            phase = spent && atRounding ? Phase::Span : Phase::Orthogonal;
            return true;
        }
        case Phase::Span: {
            arma::vec wo;
            if (!spanWeight(product(0), stageWeight, 1.0, rounding(), wo))
                return false;
            ask(wo);
            phase = Phase::Orthogonal;
            return true;
        }
        case Phase::Orthogonal:
            return removeOrthogonal(wants.col(0), product(0)) && askStage();
        case Phase::Done:
            break;
        }
        return true;
    }
};

bool FoldKernel::fit(const arma::uvec& test, arma::uword A, FoldModel& fm,
                     const VLT_VeltraneDLL_Control_Data* control) const
{
    std::vector<FoldModel> models;
    if (!fitAll({test}, A, models, control))
        return false;
    fm = std::move(models.front());
    return true;
}

bool FoldKernel::fitAll(const std::vector<arma::uvec>& tests, arma::uword A, std::vector<FoldModel>& models,
                        const VLT_VeltraneDLL_Control_Data* control) const
{
    const arma::uword K = tests.size(), p = m_Xs.n_cols;
    models.assign(K, FoldModel());
    std::vector<Fold> folds(K);
    VLT::detail::SingleThreadedBlas blas;
    std::atomic<bool> failed{false};
    const CheckPoint check = [control, &failed] { return failed.load() || (control && stopRequested(*control)); };
    const long long KK = static_cast<long long>(K);
    VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (K > 1)
    for (long long kk = 0; kk < KK; ++kk) try {
        // Each start copies the fold's left-out rows: a check point per fold.
        if (failed.load() || (control && stopRequested(*control))) {
            failed = true;
            continue;
        }
        const arma::uword k = static_cast<arma::uword>(kk);
        if (!folds[k].start(*this, tests[k], A, models[k], check))
            failed = true;
    } catch (...) {
        carried.keep();
    }
    carried.rethrow();
    for (;;) {
        if (failed.load() || (control && stopRequested(*control)))
            return false;
        std::vector<arma::uword> running, offset;
        arma::uword columns = 0;
        for (arma::uword k = 0; k < K; ++k)
            if (folds[k].phase != Fold::Phase::Done) {
                running.push_back(k);
                offset.push_back(columns);
                columns += folds[k].inputs.n_cols;
            }
        if (running.empty()) {
            VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(static) num_threads(VLT::openmpThreadCount()) if (K > 1)
            for (long long kk = 0; kk < KK; ++kk) try {
                if (!models[static_cast<arma::uword>(kk)].handedOver)
                    folds[static_cast<arma::uword>(kk)].handOverLeftOut();
            } catch (...) {
                carried.keep();
            }
            carried.rethrow();
            return true;
        }
        const long long R = static_cast<long long>(running.size());
        // An X'X within a cache's worth: each fold takes its product with it
        // and its left-out samples' share whole, in one pass over the folds
        // (the two hundreds of passes of many components would otherwise
        // wait three times each on the team).
        if (p * p <= (arma::uword(1) << 17)) {
            VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (R > 1)
            for (long long rr = 0; rr < R; ++rr) try {
                Fold& fold = folds[running[static_cast<arma::uword>(rr)]];
                const arma::mat Gu = m_XtX * fold.inputs;
                fold.advance(Gu, 0, fold.leftOut(0, fold.Xte.n_rows));
            } catch (...) {
                carried.keep();
            }
            carried.rethrow();
            continue;
        }
        arma::mat U(p, columns);
        for (arma::uword r = 0; r < running.size(); ++r) {
            const Fold& fold = folds[running[r]];
            U.cols(offset[r], offset[r] + fold.inputs.n_cols - 1) = fold.inputs;
        }
        // The products of every running fold in one pass over X'X; the
        // left-out samples' shares in fixed pieces of each fold, summed in
        // order, so that the work spreads evenly over any number of threads.
        const arma::mat G = VLT::detail::productByRowBlocks(m_XtX, U);
        U.reset();
        const arma::uword piece = 128;
        std::vector<std::pair<arma::uword, arma::uword>> pieces;   // (running fold, first sample)
        std::vector<arma::uword> firstPiece;
        for (arma::uword r = 0; r < running.size(); ++r) {
            firstPiece.push_back(pieces.size());
            for (arma::uword c0 = 0; c0 < folds[running[r]].Xte.n_rows; c0 += piece)
                pieces.emplace_back(r, c0);
        }
        firstPiece.push_back(pieces.size());
        std::vector<arma::mat> shares(pieces.size());
        const long long Q = static_cast<long long>(pieces.size());
        VLT::detail::RegionFailure carried;
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (Q > 1)
        for (long long qq = 0; qq < Q; ++qq) try {
            const auto& pc = pieces[static_cast<arma::uword>(qq)];
            const Fold& fold = folds[running[pc.first]];
            shares[static_cast<arma::uword>(qq)] = fold.leftOut(pc.second, std::min(fold.Xte.n_rows, pc.second + piece));
        } catch (...) {
            carried.keep();
        }
        carried.rethrow();
#pragma omp parallel for schedule(dynamic) num_threads(VLT::openmpThreadCount()) if (R > 1)
        for (long long rr = 0; rr < R; ++rr) try {
            const arma::uword r = static_cast<arma::uword>(rr);
            Fold& fold = folds[running[r]];
            arma::mat share(fold.Xte.n_cols, fold.inputs.n_cols, arma::fill::zeros);
            for (arma::uword q = firstPiece[r]; q < firstPiece[r + 1]; ++q)
                share += shares[q];
            fold.advance(G, offset[r], share);
        } catch (...) {
            carried.keep();
        }
        carried.rethrow();
    }
}

bool FoldKernel::fitInBasis(const VLT::detail::LeaveOneOutBasis& basis, const VLT::detail::LeaveOneOutBasis::Fold& f,
                            arma::vec xy, double ySquares, arma::uword A, FoldModel& fm,
                            const VLT_VeltraneDLL_Control_Data* control)
{
    Fold fold;
    // The fold's columns about its centre hold no more than the basis's
    // trace and its shift's share.
    fold.xSquares = basis.trace() + f.nTrain * arma::dot(f.m, f.m);
    if (!fold.startInBasis(std::move(xy), f.nTrain, ySquares, basis.variables(), A, fm))
        return false;
    while (fold.phase != Fold::Phase::Done) {
        if (control && control->stop.load())
            return false;
        fold.advanceWith([&](arma::uword j) { return fold.deflated(j, basis.times(f, fold.inputs.col(j))); });
    }
    return true;
}

namespace {

// The filter's steps from component `from` on, on the X the first ones
// leave (filter.filtered()), each with its stage: the filter ends where a
// component or stage is not defined.
bool filterFrom(OrthogonalFilter& filter, const arma::vec& ytr, arma::uword from, arma::uword A, double dof,
                FoldModel& fm, const VLT_VeltraneDLL_Control_Data* control)
{
    OrthogonalComponent c;
    for (arma::uword i = from; i < A; ++i) {
        if (control && stopRequested(*control))
            return false;
        // A component or stage not defined ends the filter, as in the fit
        // without cross-validation.
        if (!filter.removeNext(c) || !fitPredictive(filter.filtered(), ytr, dof, fm.stages[i + 1])) {
            fm.keep(i);
            break;
        }
        fm.Wo.row(i) = c.w.t();
        fm.Po.row(i) = c.p.t();
    }
    return true;
}

} // namespace

bool continueFold(const arma::mat& Xtr, const arma::vec& ytr, arma::uword A, const arma::rowvec& xWeights,
                  FoldModel& fm, const VLT_VeltraneDLL_Control_Data* control)
{
    const arma::uword from = fm.components(), p = Xtr.n_cols;
    arma::mat X0 = Xtr;
    X0.each_row() %= xWeights;
    X0.each_row() -= fm.xCent;
    // The kernel's centre is the sum of the working copy's and the fold's
    // shift from it, rounded: see centreAgain.
    centreAgain(X0, fm.xCent);
    X0.each_row() /= fm.xScale;
    const double ssx = arma::accu(arma::square(X0));
    // The training rows less the components kept: their scores one after
    // the other, X_i w_i less what the earlier ones took of it.
    const arma::mat Wo = fm.Wo.t(), Po = fm.Po.t();
    arma::mat To = X0 * Wo;
    for (arma::uword i = 1; i < from; ++i)
        To.col(i) -= To.head_cols(i) * (Po.head_cols(i).t() * Wo.col(i));
    if (from > 0)
        X0 -= To * Po.t();
    fm.Wo.resize(A, p);
    fm.Po.resize(A, p);
    fm.stages.resize(A + 1);
    const arma::uword nTrain = Xtr.n_rows;
    const double dof = t2Dof(nTrain, p, true);
    OrthogonalFilter filter(std::move(X0), arma::vec(ytr - fm.yCent), ssx, fm.leaks, fm.spent);
    if (!fitPredictive(filter.filtered(), ytr, dof, fm.stages[from]))
        return false;
    return filterFrom(filter, ytr, from, A, dof, fm, control);
}

bool fitFold(const arma::mat& Xtr, const arma::vec& ytr, arma::uword A, const arma::rowvec& xWeights,
             CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod, FoldModel& fm,
             const VLT_VeltraneDLL_Control_Data* control)
{
    arma::mat X0;
    if (!pretreatX(Xtr, xWeights, centerMethod, scaleMethod, X0, fm.xCent, fm.xScale))
        return false;
    const arma::uword nTrain = Xtr.n_rows, p = Xtr.n_cols;
    const double dof = t2Dof(nTrain, p, centerMethod == CDataPretreat::Center_Mean);
    fm.yCent = arma::mean(ytr);
    fm.Wo.set_size(A, p);
    fm.Po.set_size(A, p);
    fm.stages.resize(A + 1);
    // Centred columns take the same filter from the centred response, whose
    // products keep their digits where y is far from zero against its spread.
    OrthogonalFilter filter(std::move(X0), centerMethod == CDataPretreat::Center_Mean ? arma::vec(ytr - fm.yCent) : ytr);
    if (!fitPredictive(filter.filtered(), ytr, dof, fm.stages[0]))
        return false;
    return filterFrom(filter, ytr, 0, A, dof, fm, control);
}

} // namespace detail
} // namespace PLS1
} // namespace VLT
