#include "MLR.h"
#include "LeastSquares.h"

#include "core/BlasThreads.h"
#include "core/Distributions.h"
#include "core/Fitting.h"
#include "core/VeltraneDllLanguage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

namespace VLT {
namespace MLR {

using detail::LeastSquares;
using detail::solve;

namespace {

Result checkArguments(const arma::Mat<double>& X, const arma::Mat<double>& Y, const arma::Row<double>& xWeights,
                      const arma::Row<double>& yWeights, bool intercept)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    if (n < 1 || p < 2 || n <= p || xWeights.n_elem != p || Y.n_rows != n || Y.n_cols < 1)
        return BadInput;
    if (yWeights.n_elem != Y.n_cols)
        return BadInput;
    // With the intercept n = p + 1 leaves no residual degree of freedom.
    if (intercept && n < p + 2)
        return BadInput;
    return Success;
}

// Statistics of residuals R (n x m) that calibration and cross-validation share.
struct ResidualStats
{
    arma::Mat<double> variable;     // 1 x m, sum of R^2 / n
    arma::Mat<double> total;        // 1 x 1
    arma::Mat<double> sample;       // n x 1, sum over responses of R^2 / m
    arma::Mat<double> studentized;  // n x m
    arma::Mat<double> rmse;         // 1 x m
    arma::Mat<double> press;        // 1 x m
    arma::Mat<double> explainedSample; // n x 1, percent
};

ResidualStats residualStats(const arma::Mat<double>& R, const arma::Mat<double>& Yw)
{
    const double n = static_cast<double>(R.n_rows);
    const double m = static_cast<double>(R.n_cols);
    ResidualStats s;
    const arma::Mat<double> R2 = arma::square(R);
    s.press = arma::sum(R2, 0);
    s.variable = s.press / n;
    s.total = arma::Mat<double>(1, 1);
    s.total(0, 0) = arma::accu(s.variable) / m;
    s.sample = arma::sum(R2, 1) / m;
    s.rmse = arma::sqrt(s.variable);
    s.studentized = R;
    s.studentized.each_row() -= arma::mean(R, 0);
    s.studentized.each_row() /= arma::stddev(R, 0, 0);
    const arma::Col<double> meanSquareY = arma::sum(arma::square(Yw), 1) / m;
    s.explainedSample = (1.0 - s.sample / meanSquareY) * 100.0;
    return s;
}

arma::Row<double> sumSquaresAboutMean(const arma::Mat<double>& M)
{
    arma::Mat<double> d = M;
    d.each_row() -= arma::mean(M, 0);
    return arma::sum(arma::square(d), 0);
}

// The given rows of X, column after column: a plain gather, where
// X.rows(rows) checks and indexes element by element.
arma::mat rowsOf(const arma::mat& X, const arma::uvec& rows)
{
    arma::mat out(rows.n_elem, X.n_cols, arma::fill::none);
    const arma::uword* at = rows.memptr();
    for (arma::uword j = 0; j < X.n_cols; ++j) {
        const double* from = X.colptr(j);
        double* to = out.colptr(j);
        for (arma::uword i = 0; i < rows.n_elem; ++i)
            to[i] = from[at[i]];
    }
    return out;
}

// Weighted, centred and scaled rows of X with stored vectors.
arma::Mat<double> pretreatRows(const arma::Mat<double>& X, const arma::Mat<double>& weights,
                               const arma::Mat<double>& centre, const arma::Mat<double>& scale)
{
    arma::Mat<double> Xt = X;
    Xt.each_row() %= arma::Row<double>(weights);
    Xt.each_row() -= arma::Row<double>(centre);
    Xt.each_row() /= arma::Row<double>(scale);
    return Xt;
}

// Predictions from pretreated rows with the coefficients B (not transposed).
arma::Mat<double> predictRows(const arma::Mat<double>& Xt, const arma::Mat<double>& B, bool intercept,
                              const arma::Mat<double>& yCent)
{
    if (intercept) {
        arma::Mat<double> Yhat = Xt * B.rows(1, B.n_rows - 1);
        Yhat.each_row() += B.row(0);
        return Yhat;
    }
    arma::Mat<double> Yhat = Xt * B;
    Yhat.each_row() += arma::Row<double>(yCent);
    return Yhat;
}

// X weighted, centred and scaled, Y weighted, and the vectors new samples
// are treated with. xCent keeps the centre actually subtracted, whatever the
// method. ownNorms are the lengths of X's weighted columns before centring,
// in the units of the scaled columns: against them the solve tells a column
// that centring left at rounding.
struct Pretreated
{
    arma::mat Xt, Yw, xCent, xScale;
    arma::rowvec ownNorms;
};

Result pretreat(arma::mat X, arma::mat Y, const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod, Pretreated& out)
{
    out.Xt = std::move(X);
    if (arma::any(xWeights != 1.0))
        out.Xt.each_row() %= xWeights;
    // A column past the range of doubles is measured again, robustly.
    out.ownNorms.set_size(out.Xt.n_cols);
    for (arma::uword j = 0; j < out.Xt.n_cols; ++j) {
        const arma::vec column(out.Xt.colptr(j), out.Xt.n_rows, false, true);
        const double squares = arma::dot(column, column);
        out.ownNorms(j) = std::isfinite(squares) ? std::sqrt(squares) : arma::norm(column);
    }
    if (CDataPretreat::Center(out.Xt, centerMethod, out.Xt, out.xCent, 1) != Success
        || CDataPretreat::Scale(out.Xt, scaleMethod, out.Xt, out.xScale, 1) != Success)
        return BadInput;
    out.ownNorms /= arma::rowvec(out.xScale);
    out.Yw = std::move(Y);
    out.Yw.each_row() %= yWeights;
    return Success;
}

// Which responses are fitted exactly. Each residual is the response less
// the fit's terms, rounded by about (k + 2) eps times the size of those
// terms, |y| + |A| |b| over the rows (A the design, k its columns); the
// slopes are off by eps kappa of the same size, kappa the condition of the
// unit-length columns solved on, which over a slope's standard error
// s sqrt(v) is eps kappa sqrt(dof) times that size over |e|. Where that
// bound of a t value's rounding reaches 1 the t values hold no digit: the
// fit is exact. The terms' size is bounded by |y| + sqrt(n) |b0| +
// sum_j |b_j| |x_j|, with the columns' lengths before centring (ownNorms),
// whose rounding centring passes on.
arma::Row<double> exactFits(const arma::Mat<double>& E, const arma::Mat<double>& Yw, const arma::Mat<double>& B,
                            bool intercept, const arma::rowvec& ownNorms, double condition, int dofResidual)
{
    const arma::uword p = ownNorms.n_elem, m = E.n_cols;
    const double n = static_cast<double>(E.n_rows);
    const double eps = std::numeric_limits<double>::epsilon();
    const double units = static_cast<double>(p + 2) * eps * condition
        * std::sqrt(static_cast<double>(std::max(dofResidual, 1)));
    arma::Row<double> exact(m, arma::fill::zeros);
    for (arma::uword j = 0; j < m; ++j) {
        const arma::vec slopes = intercept ? arma::vec(B.col(j).tail(p)) : arma::vec(B.col(j));
        const double terms = arma::norm(Yw.col(j)) + (intercept ? std::sqrt(n) * std::fabs(B(0, j)) : 0.0)
            + arma::dot(arma::abs(slopes), ownNorms.t());
        exact(j) = arma::norm(E.col(j)) <= units * terms ? 1.0 : 0.0;
    }
    return exact;
}

} // namespace

Result mlr(const arma::Mat<double>& X, const arma::Mat<double>& Y, const arma::Row<double>& xWeights,
           const arma::Row<double>& yWeights, MLR_NoCV& model, bool intercept,
           CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod)
{
    if (checkArguments(X, Y, xWeights, yWeights, intercept) != Success)
        return BadInput;
    const arma::uword n = X.n_rows, p = X.n_cols, m = Y.n_cols;
    const double nd = static_cast<double>(n);

    Pretreated d;
    if (pretreat(X, Y, xWeights, yWeights, centerMethod, scaleMethod, d) != Success)
        return BadInput;
    const arma::Mat<double>& Yw = d.Yw;
    const arma::Mat<double>& xCent = d.xCent;
    const arma::Mat<double>& xScale = d.xScale;

    // With the intercept the leverage is the hat diagonal of [1 Xt]: 1/n beside
    // the projection onto the centred columns. Without it 1/n is taken in
    // single precision, as models already stored carry it.
    const LeastSquares ls = solve(std::move(d.Xt), Yw, intercept, d.ownNorms, true);
    const arma::Mat<double>& B = ls.B;
    const arma::Mat<double>& D = ls.variance;
    arma::Mat<double> yCent(1, m, arma::fill::zeros);
    if (intercept)
        yCent += B.row(0);
    const arma::Mat<double>& Yhat = ls.fitted;
    const double oneOverN = intercept ? 1.0 / nd : static_cast<double>(1.0f / static_cast<float>(n));
    const arma::Mat<double> leverage = ls.projection + oneOverN;

    // Responses and predictions compared on one (weighted) scale.
    const arma::Mat<double> E = Yw - Yhat;
    const ResidualStats rs = residualStats(E, Yw);

    arma::Mat<double> sampleDistance;
    CDataPretreat::Normalize(arma::sqrt(rs.sample), sampleDistance, CDataPretreat::Normalize_UnitVector, 0, 0);

    // Collinear or constant columns take no degree of freedom: the model has
    // as many as the directions solved on.
    const int dofModel = static_cast<int>(ls.rank);
    const int dofResidual = static_cast<int>(n - ls.rank) - (intercept ? 1 : 0);
    const int dofTotal = intercept ? static_cast<int>(n - 1) : static_cast<int>(n);

    const arma::Row<double> sst = sumSquaresAboutMean(Yw);
    const arma::Row<double> ssr = sumSquaresAboutMean(Yhat);
    const arma::Row<double> sse = rs.press;
    const arma::Row<double> r2 = 1.0 - sse / sst;
    const arma::Row<double> mst = sst / dofTotal;
    const arma::Row<double> msr =
        dofModel > 0 ? arma::Row<double>(ssr / dofModel) : arma::Row<double>(m, arma::fill::value(arma::datum::nan));
    const arma::Row<double> mse = sse / dofResidual;
    const arma::Row<double> fReg = msr / mse;
    arma::Row<double> pReg(m);
    // A model of constant columns alone explains nothing and has no F test.
    for (arma::uword j = 0; j < m; ++j)
        pReg(j) = dofModel > 0 ? nr3wrapper::Fdist_uppercdf(fReg(j), dofModel, dofResidual) : std::numeric_limits<double>::quiet_NaN();

    // Coefficient tests of the slopes. s from the residuals themselves: at a
    // near exact fit 1 - R2 holds no digits.
    const arma::Row<double> s = arma::sqrt(sse / dofResidual);
    const arma::Mat<double> stdErr = arma::sqrt(D) * s;  // p x m
    const arma::Mat<double> slopes = intercept ? arma::Mat<double>(B.rows(1, p)) : B;
    const arma::Mat<double> t = slopes / stdErr;
    arma::Mat<double> pT(p, m);
    for (arma::uword i = 0; i < t.n_elem; ++i)
        pT(i) = nr3wrapper::Tdist_two_tailed_uppercdf(std::fabs(t(i)), dofResidual);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    arma::Mat<double> anova(3 * m, 5);
    for (arma::uword j = 0; j < m; ++j) {
        anova.row(3 * j) = arma::Row<double>{ssr(j), double(dofModel), msr(j), fReg(j), pReg(j)};
        anova.row(3 * j + 1) = arma::Row<double>{sse(j), double(dofResidual), mse(j), nan, nan};
        anova.row(3 * j + 2) = arma::Row<double>{sst(j), double(dofTotal), mst(j), nan, nan};
    }

    MLR_NoCV r;
    r.CenterMethod = centerMethod;
    r.ScaleMethod = scaleMethod;
    r.Intercept = intercept;
    r.xCent = xCent;
    r.xScale = xScale;
    r.xWeights = xWeights;
    r.yCent = yCent;
    r.yWeights = yWeights;
    r.BetaCoefficients = B.t();
    r.SampleLeverage = leverage;
    r.AnovaSummary = anova;
    r.yResiduals = E;
    r.yTotalResiduals = rs.total;
    r.yVariableResiduals = rs.variable;
    r.ySampleResiduals = rs.sample;
    r.yDModY = sampleDistance;
    r.YPredicted = Yhat;
    r.YPredictedError = E;
    r.StudentizedResiduals = rs.studentized;
    r.RMSE_Calibration = rs.rmse;
    r.PRESS_Calibration = rs.press;
    r.explained_Y_TotalVariance = arma::Mat<double>(1, 1);
    r.explained_Y_TotalVariance(0, 0) = 100.0 * arma::accu(ssr) / arma::accu(sst);
    r.explained_Y_VariableVariance = 100.0 * ssr / sst;
    r.explained_Y_SampleVariance = rs.explainedSample;
    r.R2Y = r2;
    r.SST = sst;
    r.SSR = ssr;
    r.SSE = sse;
    r.RMSEF = arma::sqrt(sse / nd);
    r.DOF_Model = dofModel;
    r.DOF_Residual = dofResidual;
    r.DOF_Total = dofTotal;
    r.tValue = t.t();
    r.fValue = arma::square(t).t();
    r.pValue = pT.t();
    r.MST = mst;
    r.MSR = msr;
    r.MSE = mse;
    r.fValueRegresion = fReg;
    r.pValueRegresion = pReg;
    r.ExactFit = exactFits(E, Yw, B, intercept, d.ownNorms, ls.condition, dofResidual);
    model = std::move(r);
    return Success;
}

Result mlr(const arma::Mat<double>& X, const arma::Mat<double>& Y, const arma::Row<double>& xWeights,
           const arma::Row<double>& yWeights, MLR_Model& model, bool intercept, CV_Type cvType,
           CV_Y_Order /*cvYOrder*/, int kFold, int startSample, const arma::Col<unsigned int>& cvIndex,
           CDataPretreat::CenterMethod centerMethod, CDataPretreat::ScaleMethod scaleMethod,
           const VLT_VeltraneDLL_Control_Data& control, ProgressCallback callback, void* user)
{
    if (checkArguments(X, Y, xWeights, yWeights, intercept) != Success)
        return BadInput;
    const arma::uword n = X.n_rows;
    if (cvIndex.n_elem != n)
        return BadInput;
    const arma::Col<unsigned int> folds = arma::unique(cvIndex);
    if (folds.n_elem < 2)
        return BadInput;

    const int foldCount = static_cast<int>(folds.n_elem);
    const std::string title = VeltraneDllLanguage::Instance()->getString("MLR-CV");
    arma::Mat<double> Ycv(n, Y.n_cols, arma::fill::zeros);
    int done = 0;
    bool first = true;
    bool ok = true;
    bool outOfMemory = false;

    for (int k = 0; k < foldCount && ok; ++k) {
        VLT_VeltraneDLL_CallBackFun_Data* record = gMsgDataPool.getNextOne();
        const bool replaceLast = !first;
        first = false;
        if (Gfun::CheckCancleOrPause(done, foldCount, title, replaceLast, *record, control, callback, user)
            == Stopped)
            continue;
        try {
            const arma::uvec test = arma::find(cvIndex == folds(k));
            const arma::uvec train = arma::find(cvIndex != folds(k));
            // The fold's coefficients alone: its statistics are never read.
            // A fold short of rows fails the run, as its fit would be refused.
            if (train.n_elem <= X.n_cols || (intercept && train.n_elem < X.n_cols + 2)) {
                ok = false;
                continue;
            }
            Pretreated d;
            if (pretreat(rowsOf(X, train), Y.rows(train), xWeights, yWeights, centerMethod, scaleMethod, d) != Success) {
                ok = false;
                continue;
            }
            const arma::mat B = solve(std::move(d.Xt), d.Yw, intercept, d.ownNorms, false).B;
            if (control.stop.load())
                continue;
            const arma::Mat<double> Xt = pretreatRows(rowsOf(X, test), xWeights, d.xCent, d.xScale);
            // A product too small to pay for waking BLAS threads, which would
            // then spin beside the next fold's solve.
            const VLT::detail::SingleThreadedBlas blas;
            Ycv.rows(test) = predictRows(Xt, B, intercept, arma::zeros<arma::rowvec>(Y.n_cols));
            ++done;
            Gfun::ReportStepMsg(done, foldCount, title, true, *record, control, callback, user);
        } catch (const std::bad_alloc&) {
            ok = false;
            outOfMemory = true;
        } catch (...) {
            ok = false;
        }
    }

    if (control.stop.load())
        return Stopped;
    if (!ok)
        return outOfMemory ? OutOfMemory : Failed;

    try {
        MLR_NoCV cal;
        if (mlr(X, Y, xWeights, yWeights, cal, intercept, centerMethod, scaleMethod) != Success)
            return BadInput;

        arma::Mat<double> Yw = Y;
        Yw.each_row() %= yWeights;
        const arma::Mat<double> R = Yw - Ycv;
        const ResidualStats rv = residualStats(R, Yw);
        const arma::Row<double> sst = cal.SST;
        const arma::Row<double> ssrCv = sumSquaresAboutMean(Ycv);

        MLR_Model r;
        r.CenterMethod = centerMethod;
        r.ScaleMethod = scaleMethod;
        r.CVType = cvType;
        r.KFold = kFold;
        r.StartSample = startSample;
        r.CVIndex = cvIndex;
        r.Intercept = intercept;
        r.xCent = cal.xCent;
        r.xScale = cal.xScale;
        r.xWeights = cal.xWeights;
        r.yCent = cal.yCent;
        r.yWeights = cal.yWeights;
        r.BetaCoefficients = cal.BetaCoefficients;
        r.SampleLeverage = cal.SampleLeverage;
        r.AnovaSummary = cal.AnovaSummary;
        r.yResiduals = cal.yResiduals;
        r.yResidualsValidation = R;
        r.yTotalResiduals = cal.yTotalResiduals;
        r.yTotalResidualsValidation = rv.total;
        r.yVariableResiduals = cal.yVariableResiduals;
        r.yVariableResidualsValidation = rv.variable;
        r.ySampleResiduals = cal.ySampleResiduals;
        r.ySampleResidualsValidation = rv.sample;
        r.yDModY = cal.yDModY;
        r.YPredicted = cal.YPredicted;
        r.YPredictedError = cal.YPredictedError;
        r.YPredictedValidation = Ycv;
        r.YPredictedErrorValidation = R;
        r.StudentizedResiduals = cal.StudentizedResiduals;
        r.StudentizedResidualsValidation = rv.studentized;
        r.RMSE_Calibration = cal.RMSE_Calibration;
        r.RMSE_Validation = rv.rmse;
        r.PRESS_Calibration = cal.PRESS_Calibration;
        r.PRESS_Validation = rv.press;
        r.explained_Y_TotalVariance = cal.explained_Y_TotalVariance;
        r.explained_Y_TotalVarianceValidation = arma::Mat<double>(1, 1);
        r.explained_Y_TotalVarianceValidation(0, 0) = 100.0 * arma::accu(ssrCv) / arma::accu(sst);
        r.explained_Y_VariableVariance = cal.explained_Y_VariableVariance;
        r.explained_Y_VariableVarianceValidation = 100.0 * ssrCv / sst;
        r.explained_Y_SampleVariance = cal.explained_Y_SampleVariance;
        r.explained_Y_SampleVarianceValidation = rv.explainedSample;
        r.R2Y = cal.R2Y;
        r.Q2Y = 1.0 - rv.press / sst;
        r.SST = cal.SST;
        r.SSR = cal.SSR;
        r.SSE = cal.SSE;
        r.RMSEF = cal.RMSEF;
        r.DOF_Model = cal.DOF_Model;
        r.DOF_Residual = cal.DOF_Residual;
        r.DOF_Total = cal.DOF_Total;
        r.tValue = cal.tValue;
        r.fValue = cal.fValue;
        r.pValue = cal.pValue;
        r.MST = cal.MST;
        r.MSR = cal.MSR;
        r.MSE = cal.MSE;
        r.fValueRegresion = cal.fValueRegresion;
        r.pValueRegresion = cal.pValueRegresion;
        r.ExactFit = cal.ExactFit;

        // Diagnostics of response 0: cross-validated against measured values.
        const arma::Col<double> measured = Yw.col(0);
        const arma::Col<double> predicted = Ycv.col(0);
        const arma::Col<double> diff = predicted - measured;
        const double bias = arma::mean(diff);
        const double secv = std::sqrt(arma::accu(arma::square(diff - bias)) / (static_cast<double>(n) - 1.0));
        arma::Col<double> line;
        Math::PolyFit(measured, predicted, 1, line);
        const double rmsecv = rv.rmse(0, 0);
        r.PredictionDiagnostics = arma::Mat<double>{{r.R2Y(0, 0), r.Q2Y(0, 0), rmsecv * rmsecv * static_cast<double>(n),
                                                     rmsecv, bias, secv, line(0), line(1),
                                                     arma::as_scalar(arma::cor(measured, predicted))}};
        model = std::move(r);
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (...) {
        // Non-finite data or a failed decomposition in the final fit: reported, not thrown.
        return Failed;
    }
    return Success;
}

Result mlr4new(const arma::Mat<double>& X, const MLR_Model& model, MLR_Prediction& result)
{
    result = MLR_Prediction();
    const arma::uword p = X.n_cols;
    const arma::uword coefficients = p + (model.Intercept ? 1 : 0);
    if (X.n_rows < 1 || p < 2 || model.xCent.n_elem != p || model.xScale.n_elem != p
        || model.xWeights.n_elem != p || model.BetaCoefficients.n_rows < 1
        || model.BetaCoefficients.n_cols != coefficients
        || (!model.Intercept && model.yCent.n_elem != model.BetaCoefficients.n_rows))
        return BadInput;

    const arma::Mat<double> Xt = pretreatRows(X, model.xWeights, model.xCent, model.xScale);
    result.CenterMethod = model.CenterMethod;
    result.ScaleMethod = model.ScaleMethod;
    result.bIntercept = model.Intercept;
    result.YPredicted = predictRows(Xt, model.BetaCoefficients.t(), model.Intercept, model.yCent);
    return Success;
}

Result mlr4new(const arma::Mat<double>& X, const arma::Mat<double>& Y, const MLR_Model& model,
               MLR_Validation& result)
{
    result = MLR_Validation();
    const arma::uword m = model.yCent.n_elem;
    // An empty weight row stands for unit weights.
    if (Y.n_rows != X.n_rows || Y.n_cols != m || (!model.yWeights.is_empty() && model.yWeights.n_elem != m))
        return BadInput;
    MLR_Prediction prediction;
    if (mlr4new(X, model, prediction) != Success || prediction.YPredicted.n_cols != m)
        return BadInput;

    arma::Mat<double> Yw = Y;
    if (!model.yWeights.is_empty())
        Yw.each_row() %= arma::Row<double>(model.yWeights);
    result.CenterMethod = prediction.CenterMethod;
    result.ScaleMethod = prediction.ScaleMethod;
    result.bIntercept = prediction.bIntercept;
    result.YPredictedError = Yw - prediction.YPredicted;
    result.YPredicted = std::move(prediction.YPredicted);
    return Success;
}

Result Apply(const arma::Mat<double>& X, const arma::Mat<double>& Y, arma::Mat<double>& B, bool intercept)
{
    if (X.n_rows < 1 || X.n_cols < 1 || Y.n_rows != X.n_rows || Y.n_cols < 1 || X.n_rows <= X.n_cols) {
        B.reset();
        return BadInput;
    }
    B = solve(arma::mat(X), Y, intercept, arma::rowvec(), false).B;
    return Success;
}

} // namespace MLR
} // namespace VLT
