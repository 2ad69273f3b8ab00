#pragma once
// The route a cross-validation stands for, run by the test itself: every
// fold's training rows fitted without cross-validation and its left-out rows
// projected onto that fit, the fit on all samples beside. And the data the
// component sweeps of PCA and PCR run over: random tall and wide tables,
// whose spectra have no gap to speak of, and tables of rank four, whose
// eigenvalues past the rank are zero but for rounding.
#include "../core/LeaveOneOutCases.h"

#include "pca/PCAFit.h"
#include "pcr/PCRFit.h"

#include <armadillo>

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace foldbyfold {

namespace CP = VLT::CDataPretreat;

constexpr double Eps = 2.220446049250313e-16;

struct Table
{
    std::string name;
    arma::mat X;
    arma::vec y;            // unrelated to X, as a response the components only fit by chance
    // Past this count a component vanishes on every set of training rows,
    // centred or not, scaled or not; a random table keeps every count offered.
    arma::uword rank;
};

inline Table randomTable(const std::string& name, arma::uword n, arma::uword p, arma::uword seed)
{
    arma::arma_rng::set_seed(seed);
    Table t{name, arma::randn(n, p), arma::randn(n), std::min(n, p)};
    return t;
}

inline Table rankFour(const std::string& name, arma::uword n, arma::uword p, arma::uword seed)
{
    arma::arma_rng::set_seed(seed);
    Table t{name, arma::randn(n, 4) * arma::randn(4, p), arma::randn(n), 4};
    return t;
}

inline std::vector<Table> smallTables()
{
    return {randomTable("random tall", 40, 10, 4242), randomTable("random wide", 24, 60, 4243),
            rankFour("rank 4 tall", 40, 10, 4244), rankFour("rank 4 wide", 24, 60, 4245)};
}

// Ten contiguous folds.
inline arma::Col<unsigned int> tenFolds(arma::uword n)
{
    arma::Col<unsigned int> f(n);
    for (arma::uword i = 0; i < n; ++i)
        f(i) = static_cast<unsigned int>(i * 10 / n);
    return f;
}

// The most components the model dialogs offer (the training rows of the
// largest fold less one), within what the data hold.
inline arma::uword largestCount(const arma::mat& X, const arma::Col<unsigned int>& folds)
{
    arma::uword fewest = X.n_rows;
    for (const unsigned int l : arma::Col<unsigned int>(arma::unique(folds)))
        fewest = std::min<arma::uword>(fewest, arma::accu(folds != l));
    return std::min<arma::uword>({X.n_rows - 1, X.n_cols - 1, fewest - 1});
}

// The first counts, those about the rank, and the largest ones.
inline std::vector<arma::uword> sweepCounts(arma::uword rank, arma::uword largest)
{
    std::vector<arma::uword> out;
    for (const arma::uword a : {arma::uword(1), arma::uword(2), arma::uword(3), rank - 1, rank, rank + 1, rank + 2,
                                largest / 2, largest - 1, largest})
        if (a >= 1 && a <= largest && std::find(out.begin(), out.end(), a) == out.end())
            out.push_back(a);
    std::sort(out.begin(), out.end());
    return out;
}

struct Pretreatment
{
    const char* name;
    CP::CenterMethod centre;
    CP::ScaleMethod scale;
};

inline std::vector<Pretreatment> pretreatments()
{
    return {{"centred", CP::Center_Mean, CP::Scale_None},
            {"autoscaled", CP::Center_Mean, CP::Scale_Std},
            {"uncentred", CP::Center_None, CP::Scale_None}};
}

using Comparison = std::function<void(const Table&, const arma::Col<unsigned int>& folds, arma::uword A,
                                      const Pretreatment&, const std::string& what)>;

// The small tables in ten folds and leave-one-out, every pretreatment, the
// first counts, those about the rank and the largest the dialogs offer.
inline void sweepSmallTables(const Comparison& compare)
{
    for (const Table& t : smallTables())
        for (const bool alone : {false, true}) {
            const arma::Col<unsigned int> folds = alone ? foldengine::eachAlone(t.X.n_rows) : tenFolds(t.X.n_rows);
            for (const Pretreatment& pre : pretreatments())
                for (const arma::uword A : sweepCounts(t.rank, largestCount(t.X, folds)))
                    compare(t, folds, A, pre,
                            t.name + (alone ? ", leave-one-out, " : ", ten folds, ") + pre.name + ", "
                                + std::to_string(A) + " components");
        }
}

// Tables large enough that the folds' models come from the block iteration
// on their cross-products (the covariance of tall data, the kernel of wide
// data) at the smaller counts, and from the exact solver at the larger; ten
// folds.
inline void sweepIteratedTables(const Comparison& compare)
{
    for (const Table& t : {randomTable("random tall", 200, 60, 4246), randomTable("random wide", 60, 300, 4247),
                           rankFour("rank 4 tall", 200, 60, 4248)}) {
        const arma::Col<unsigned int> folds = tenFolds(t.X.n_rows);
        const arma::uword largest = largestCount(t.X, folds);
        for (const Pretreatment& pre : pretreatments())
            for (const arma::uword A : {arma::uword(1), arma::uword(3), arma::uword(5), arma::uword(6), largest / 2,
                                        largest})
                compare(t, folds, A, pre, t.name + ", " + pre.name + ", " + std::to_string(A) + " components");
    }
}

// What the fold-by-fold route gives: Failed as soon as one fit fails (the
// fit on all samples included, which the cross-validated model is); the
// left-out rows' sums of squared residuals after 0 .. A components (PCA) or
// their predictions with 1 .. A components (PCR); and for every component
// count a the worst over the folds of lambda_1 / (lambda_a - lambda_a+1), the
// condition of the span of a components.
struct Outcome
{
    VLT::Result code = VLT::Success;
    arma::mat q, yhat;
    arma::vec condition;
    double weakest = 0.0;   // worst lambda_1 / lambda_A over the folds
};

// The pretreated training rows' eigenvalues, descending, one past A.
inline arma::vec spectrum(arma::mat U, const arma::rowvec& centre, const arma::rowvec& scale)
{
    U.each_row() -= centre;
    U.each_row() /= scale;
    const arma::mat C = U.n_rows > U.n_cols ? arma::mat(U.t() * U) : arma::mat(U * U.t());
    return arma::sort(arma::eig_sym(C), "descend");
}

inline void addCondition(Outcome& o, const arma::vec& l, arma::uword A)
{
    if (o.condition.is_empty())
        o.condition.zeros(A + 1);
    for (arma::uword a = 1; a <= A; ++a) {
        const double next = a < l.n_elem ? l(a) : 0.0;
        o.condition(a) = std::max(o.condition(a), l(0) / (l(a - 1) - next));
    }
    o.weakest = std::max(o.weakest, l(0) / l(A - 1));
}

inline Outcome pcaFoldByFold(const arma::mat& X, const arma::Col<unsigned int>& folds, arma::uword A,
                             const Pretreatment& pre)
{
    Outcome o;
    const arma::uword n = X.n_rows, p = X.n_cols;
    const arma::rowvec w = arma::ones<arma::rowvec>(p);
    const int a = static_cast<int>(A);
    auto fit = [&](const arma::mat& rows, VLT::PCA::PCA_Model_NoCV& m) {
        try {
            return VLT::PCA::pca(rows, w, VLT::PCA::PCA_SVD, a, m, pre.centre, pre.scale, true);
        } catch (const std::exception&) {
            return VLT::Failed;   // a zero singular value, as the matrix library reports it
        }
    };
    VLT::PCA::PCA_Model_NoCV all;
    if (fit(X, all) != VLT::Success) {
        o.code = VLT::Failed;
        return o;
    }
    o.q.zeros(n, A + 1);
    for (const unsigned int l : arma::Col<unsigned int>(arma::unique(folds))) {
        const arma::uvec train = arma::find(folds != l), test = arma::find(folds == l);
        VLT::PCA::PCA_Model_NoCV m;
        if (fit(X.rows(train), m) != VLT::Success) {
            o.code = VLT::Failed;
            return o;
        }
        addCondition(o, spectrum(X.rows(train), m.xCent, m.xScale), A);
        arma::mat U = X.rows(test);
        U.each_row() -= m.xCent.row(0);
        U.each_row() /= m.xScale.row(0);
        for (arma::uword c = 0; c <= A; ++c) {
            const arma::mat E =
                c == 0 ? U : arma::mat(U - U * m.xLoadings.cols(0, c - 1) * m.xLoadings.cols(0, c - 1).t());
            o.q.submat(test, arma::uvec{c}) = arma::sum(arma::square(E), 1);
        }
    }
    return o;
}

inline Outcome pcrFoldByFold(const arma::mat& X, const arma::vec& y, const arma::Col<unsigned int>& folds,
                             arma::uword A, const Pretreatment& pre)
{
    Outcome o;
    const arma::uword n = X.n_rows, p = X.n_cols;
    const arma::rowvec w = arma::ones<arma::rowvec>(p);
    const int a = static_cast<int>(A);
    VLT::PCR1::PCR1_NoCV all;
    if (VLT::PCR1::pcr(X, arma::mat(y), w, arma::rowvec{1.0}, all, a, pre.centre, pre.scale, VLT::PCR1::PCR_SVD)
        != VLT::Success) {
        o.code = VLT::Failed;
        return o;
    }
    o.yhat.zeros(n, A);
    for (const unsigned int l : arma::Col<unsigned int>(arma::unique(folds))) {
        const arma::uvec train = arma::find(folds != l), test = arma::find(folds == l);
        VLT::PCR1::PCR1_NoCV m;
        if (VLT::PCR1::pcr(X.rows(train), arma::mat(y.elem(train)), w, arma::rowvec{1.0}, m, a, pre.centre,
                           pre.scale, VLT::PCR1::PCR_SVD)
            != VLT::Success) {
            o.code = VLT::Failed;
            return o;
        }
        addCondition(o, spectrum(X.rows(train), m.xCent, m.xScale), A);
        // Coefficients in the units of X, the intercept last.
        const arma::mat B = m.regcoef_original_all.t();
        arma::mat Y = X.rows(test) * B.rows(0, p - 1);
        Y.each_row() += B.row(p);
        o.yhat.rows(test) = Y;
    }
    return o;
}

} // namespace foldbyfold
