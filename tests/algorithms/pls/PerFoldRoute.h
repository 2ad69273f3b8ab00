#pragma once
// The per-fold route the fast cross-validations are checked against: NIPALS
// on each fold's own training rows, pretreated on them, and its left-out
// rows predicted with 1..A components, as a fold model predicts them.

#include "pls/PLS1Nipals.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

namespace plstest {

struct PerFold
{
    bool ok = true;      // false where a fold's fit threw (a component vanished exactly)
    arma::mat pred;      // n x A  left-out predictions, column a with a + 1 components
    double kappa = 1.0;  // largest over the folds of s_1 / s_m, m the components compared
};

// The X side of the fold models at their left-out rows, 0..A components.
struct LeftOutX
{
    bool ok = true;
    arma::mat scores;                   // n x A
    arma::field<arma::mat> residuals;   // A + 1 of n x p  each row as its fold pretreats it, deflated
    arma::mat squares;                  // n x (A + 1)  their sums of squares
    arma::mat t2;                       // n x A  Hotelling T2 against the fold's calibration scores
    arma::vec trainCount;               // n  training rows of each row's fold
    double rowNorm = 0.0;               // largest norm of a pretreated left-out row
    double leastVariance = 0.0;         // smallest non-zero variance of a fold's calibration scores
    // What bounds the rounding a route may leave in these tables, each row
    // as its fold has it (see turn): the pretreated row's norm, the fold's
    // weight projections' and loadings' norms, its calibration scores'
    // variance and sum of squares per component, and its fold's size.
    arma::vec norms;                    // n
    arma::mat turn, rNorm, pNorm, variance, scoreSquares;   // n x A
    arma::vec variables;                // n  min(n_k, p) of each row's fold
    arma::vec foldNorms;                // n  |X_k|_F of each row's fold
};

class PerFoldRoute
{
public:
    // X raw, y the response, fold k the samples with the k-th smallest label;
    // each fold pretreated once.
    PerFoldRoute(const arma::mat& X, const arma::vec& y, const arma::Col<unsigned int>& index,
                 VLT::CDataPretreat::CenterMethod centre, VLT::CDataPretreat::ScaleMethod scale)
        : m_n(X.n_rows)
    {
        const arma::Col<unsigned int> labels = arma::unique(index);
        for (arma::uword f = 0; f < labels.n_elem; ++f) {
            Fold d;
            const arma::uvec train = arma::find(index != labels(f));
            d.test = arma::find(index == labels(f));
            d.X = X.rows(train);
            arma::mat xCent, xScale, yCent;
            VLT::CDataPretreat::Center(d.X, centre, d.X, xCent, 1);
            VLT::CDataPretreat::Scale(d.X, scale, d.X, xScale, 1);
            VLT::CDataPretreat::Center(arma::mat(y.elem(train)), VLT::CDataPretreat::Center_Mean, d.y, yCent, 1);
            d.yCent = yCent(0);
            d.Xt = X.rows(d.test);
            d.Xt.each_row() -= xCent;
            d.Xt.each_row() /= xScale;
            d.s = arma::svd(d.X);
            m_folds.push_back(std::move(d));
        }
    }

    // The route with A components; `compared` of them at most enter kappa
    // (the data's rank where it is lower).
    PerFold at(arma::uword A, arma::uword compared) const
    {
        PerFold out;
        out.pred.zeros(m_n, A);
        for (const Fold& d : m_folds) {
            arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
            try {
                VLT::PLS1::NIPALS(d.X, d.y, static_cast<int>(A), B, Wstar, T, P, Q, U, W, R2X, R2Y);
            } catch (const std::exception&) {
                out.ok = false;
                return out;
            }
            const arma::mat Tt = d.Xt * Wstar;
            arma::vec yhat(d.test.n_elem, arma::fill::value(d.yCent));
            for (arma::uword a = 0; a < A; ++a) {
                yhat += Tt.col(a) * Q(a);
                out.pred.submat(d.test, arma::uvec{a}) = yhat;
            }
            const arma::uword m = std::min<arma::uword>({compared, A, d.s.n_elem});
            out.kappa = std::max(out.kappa, d.s(0) / d.s(m - 1));
        }
        return out;
    }

    // The left-out rows through each fold's model of A components: scores
    // X_t W*, residuals X_t - T_t P' over the first a components, and T2
    // summed over the components as t^2 / var(t) of the fold's calibration
    // scores; a component without calibration scores (past the end of the
    // fold's X) adds nothing.
    LeftOutX leftOutX(arma::uword A) const
    {
        const double eps = std::numeric_limits<double>::epsilon();
        LeftOutX out;
        const arma::uword p = m_folds.front().X.n_cols;
        out.scores.zeros(m_n, A);
        out.residuals.set_size(A + 1);
        for (arma::uword a = 0; a <= A; ++a)
            out.residuals(a).zeros(m_n, p);
        out.squares.zeros(m_n, A + 1);
        out.t2.zeros(m_n, A);
        out.trainCount.zeros(m_n);
        out.leastVariance = arma::datum::inf;
        out.norms.zeros(m_n);
        out.variables.zeros(m_n);
        out.foldNorms.zeros(m_n);
        for (arma::mat* m : {&out.turn, &out.rNorm, &out.pNorm, &out.variance, &out.scoreSquares})
            m->zeros(m_n, A);
        for (const Fold& d : m_folds) {
            arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
            try {
                VLT::PLS1::NIPALS(d.X, d.y, static_cast<int>(A), B, Wstar, T, P, Q, U, W, R2X, R2Y);
            } catch (const std::exception&) {
                out.ok = false;
                return out;
            }
            const arma::mat Tt = d.Xt * Wstar;
            out.scores.rows(d.test) = Tt;
            out.trainCount.elem(d.test).fill(static_cast<double>(d.X.n_rows));
            out.rowNorm = std::max(out.rowNorm, arma::sqrt(arma::sum(arma::square(d.Xt), 1)).max());
            // turn(b): how far rounding may turn the first b + 1 weights.
            // Component c's weight is X_c'y_c normalised, and |X_c'y_c| =
            // t_c'y_c = q_c t_c't_c; the product's rounding, about eps |x_j|
            // |y| an entry (the terms' own rounding falls in no direction),
            // turns it by eps |X|_F |y| / (q_c t_c't_c), and every later
            // weight follows the earlier ones. Past the sequence's end
            // nothing is formed and nothing turns further.
            const double scale = eps * arma::norm(d.X, "fro") * arma::norm(d.y, "fro");
            double turned = 0.0;
            for (arma::uword a = 0; a < A; ++a) {
                const double tt = arma::dot(T.col(a), T.col(a));
                if (Q(a) != 0.0 && tt > 0.0)
                    turned += scale / (std::abs(Q(a)) * tt);
                out.turn.submat(d.test, arma::uvec{a}).fill(turned);
                out.rNorm.submat(d.test, arma::uvec{a}).fill(arma::norm(Wstar.col(a)));
                out.pNorm.submat(d.test, arma::uvec{a}).fill(arma::norm(P.col(a)));
                out.variance.submat(d.test, arma::uvec{a}).fill(arma::var(T.col(a)));
                out.scoreSquares.submat(d.test, arma::uvec{a}).fill(tt);
            }
            out.norms.elem(d.test) = arma::sqrt(arma::sum(arma::square(d.Xt), 1));
            out.variables.elem(d.test).fill(static_cast<double>(std::min(d.X.n_rows, d.X.n_cols)));
            out.foldNorms.elem(d.test).fill(arma::norm(d.X, "fro"));
            arma::mat E = d.Xt;
            arma::vec t2(d.test.n_elem, arma::fill::zeros);
            for (arma::uword a = 0; a <= A; ++a) {
                if (a > 0) {
                    E -= Tt.col(a - 1) * P.col(a - 1).t();
                    const double v = arma::var(T.col(a - 1));
                    if (v > 0.0) {
                        t2 += arma::square(Tt.col(a - 1)) / v;
                        out.leastVariance = std::min(out.leastVariance, v);
                    }
                    out.t2.submat(d.test, arma::uvec{a - 1}) = t2;
                }
                out.residuals(a).rows(d.test) = E;
                out.squares.submat(d.test, arma::uvec{a}) = arma::sum(arma::square(E), 1);
            }
        }
        return out;
    }

private:
    struct Fold
    {
        arma::uvec test;
        arma::mat X, y, Xt;   // pretreated training rows, centred response, pretreated left-out rows
        double yCent = 0.0;
        arma::vec s;          // singular values of X
    };
    arma::uword m_n;
    std::vector<Fold> m_folds;
};

} // namespace plstest
