/*
 * Fits straight lines that bring a model's predictions on slave data onto a target, one line per
 * response and component count. Each fitSB function checks sizes, then predicts the slave data
 * with either stored coefficients that end in an intercept (PLS, PCR, PLS2) or a rebuilt
 * pretreatment and model (MLR, OPLS). The target is the same model's prediction of the master data
 * in the MasterSlave variants and the given reference values in the SlaveY variants. All of them
 * end in fitSlopeBias, whose pairs are appended in order of component count or response.
 */
#include "transfer/SlopeBias.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace VLT {
namespace SlopeBias {

// Closed form of the line with the smallest squared perpendicular distances, so deviations in a
// and b count alike. For b = 0, 1, 2 and a = 1, 3, 5: saa = 8, sbb = 2, sab = 4, slope = (10 + 6)
// / 8 = 2 and bias = 3 - 2 * 1 = 1.
Result fitSlopeBias(const arma::vec& a, const arma::vec& b, SBData& out)
{
    if (a.n_elem != b.n_elem)
        return BadInput;
    const double ma = arma::mean(a), mb = arma::mean(b);
    const arma::vec da = a - ma, db = b - mb;
    const double saa = arma::dot(da, da), sbb = arma::dot(db, db), sab = arma::dot(da, db);
    out.slope = (std::sqrt(4 * sab * sab + (sbb - saa) * (sbb - saa)) + (saa - sbb)) / (2 * sab);
    out.bias = ma - out.slope * mb;
    return Success;
}

// b needs at least one entry more than x has columns; the path functions below compare its length
// with the slave width before they call this.
arma::vec predictWithInterceptLast(const arma::mat& x, const arma::vec& b)
{
    return x * b.head(x.n_cols) + b(x.n_cols);
}

arma::mat applyModelPretreatment(const arma::mat& x, const arma::mat& weights, const arma::mat& centre,
                                 const arma::mat& scale)
{
    arma::mat out = x;
    // The order matters: the centre is subtracted from weighted values and the scale divides
    // centred ones. With x = 3, weight 2, centre 4 and scale 2 the result is (6 - 4) / 2 = 1.
    out.each_row() %= arma::rowvec(weights);
    out.each_row() -= arma::rowvec(centre);
    out.each_row() /= arma::rowvec(scale);
    return out;
}

arma::mat predictMLR(const arma::mat& x, const VLT::MLR::MLR_Model& model)
{
    if (x.n_rows == 0 || x.n_cols < 2 || x.n_cols != model.xCent.n_elem)
        return arma::mat();
    const arma::mat xp = applyModelPretreatment(x, model.xWeights, model.xCent, model.xScale);
    // Here the intercept is the first coefficient, hence the leading column of ones, unlike the
    // stored paths that keep it last. Without an intercept the product is a centred response and
    // yCent has to be added back.
    if (model.Intercept)
        return arma::join_rows(arma::ones(xp.n_rows), xp) * model.BetaCoefficients.t();
    arma::mat y = xp * model.BetaCoefficients.t();
    y.each_row() += arma::rowvec(model.yCent);
    return y;
}

// Slice i holds the prediction after i orthogonal components have been removed, so orthogonal = 2
// gives three slices. Row i of Wstar and yLoadings belongs to that state of the data, while Wortho
// and Portho row i - 1 lead to it.
arma::cube predictOPLS(const arma::mat& x, const VLT::PLS1::OPLS1_Model& model, int orthogonal)
{
    const arma::uword responses = model.yResiduals.n_cols;
    arma::cube out(x.n_rows, responses, arma::uword(orthogonal + 1));
    arma::mat xi = applyModelPretreatment(x, model.xWeights, model.xCent, model.xScale);
    // In the units of y, as the model's validation and prediction give them.
    const double weight = model.yWeights.n_elem == 1 ? model.yWeights(0) : 1.0;
    // Captures xi by reference, so each call predicts from the data as deflated so far.
    auto predict = [&](arma::uword i) {
        const arma::vec t = xi * model.Wstar.row(i).t();
        arma::mat y = t * model.yLoadings.row(i);
        y.each_row() += arma::rowvec(model.yCent);
        out.slice(i) = y / weight;
    };
    predict(0);
    for (arma::uword i = 1; i <= arma::uword(orthogonal); ++i) {
        const arma::rowvec w = model.Wortho.row(i - 1);
        // Dividing by the squared length of w gives the score even when w is not of unit length.
        // It must be taken from the already deflated xi, since each removal builds on the one
        // before.
        const arma::vec to = xi * w.t() / arma::dot(w, w);
        xi -= to * model.Portho.row(i - 1);
        predict(i);
    }
    return out;
}

namespace {

// The coefficient path of a one-response model: one pair per component count.
template <typename Target>
Result coefficientPath(SBList& out, int maxPC, const arma::mat& coefficients, const Target& target,
                       const arma::mat& slave)
{
    // Row k - 1 holds the coefficients for k components. A maxPC below 1 appends nothing and still
    // returns Success.
    for (int k = 1; k <= maxPC; ++k) {
        const arma::vec b = coefficients.row(arma::uword(k - 1)).t();
        if (b.n_elem != slave.n_cols + 1)
            return BadInput;
        SBData pair;
        // A matrix target is master spectra, predicted anew with the same k-component coefficients
        // as the slave; a vector target is reference values, equal for every k.
        if constexpr (std::is_same_v<Target, arma::mat>) {
            if (fitSlopeBias(predictWithInterceptLast(target, b), predictWithInterceptLast(slave, b), pair) != Success)
                return BadInput;
        } else {
            if (fitSlopeBias(target, predictWithInterceptLast(slave, b), pair) != Success)
                return BadInput;
        }
        out.push_back(pair);
    }
    return Success;
}

bool masterSlaveFit(const arma::mat& master, const arma::mat& slave, bool sameWidth)
{
    return master.n_rows > 0 && master.n_cols > 0 && master.n_rows == slave.n_rows && slave.n_cols > 1
           && (!sameWidth || master.n_cols == slave.n_cols);
}

bool slaveYFit(const arma::vec& y, const arma::mat& slave)
{
    return !y.is_empty() && y.n_elem == slave.n_rows && slave.n_cols > 1;
}

// PLS2: per component count one inner list of a pair per response. target
// gives the target vector of response j for coefficients b.
template <typename Target>
Result responsePath(SBTable& out, const VLT::PLS2::PLS2_Model& model, const arma::mat& slave, Target&& target)
{
    // The number of responses is taken from the model, not from the data passed in.
    const arma::uword responses = model.yCent.n_elem;
    for (int k = 1; k <= model.MaxPC; ++k) {
        SBList inner;
        for (arma::uword j = 0; j < responses; ++j) {
            const arma::vec b = model.regcoef_original_all.slice(arma::uword(k - 1)).row(j).t();
            if (b.n_elem != slave.n_cols + 1)
                return BadInput;
            SBData pair;
            if (fitSlopeBias(target(j, b), predictWithInterceptLast(slave, b), pair) != Success)
                return BadInput;
            inner.push_back(pair);
        }
        // Added only once every response is fitted, so a failure leaves no partly filled inner
        // list in out.
        out.push_back(std::move(inner));
    }
    return Success;
}

Result pairColumns(SBList& out, const arma::mat& target, const arma::mat& predicted)
{
    // This check also catches the empty matrix predictMLR returns for a width the model does not
    // have. It makes the columns equally long, so the result of fitSlopeBias below needs no test.
    if (target.n_rows != predicted.n_rows || target.n_cols != predicted.n_cols)
        return Failed;
    for (arma::uword j = 0; j < target.n_cols; ++j) {
        SBData pair;
        fitSlopeBias(target.col(j), predicted.col(j), pair);
        out.push_back(pair);
    }
    return Success;
}

} // namespace

Result fitSB_PLS_MasterSlave(SBList& out, const VLT::PLS1::PLS1_Model& model, const arma::mat& master,
                             const arma::mat& slave)
{
    if (!masterSlaveFit(master, slave, true))
        return BadInput;
    return coefficientPath(out, model.MaxPC, model.regcoef_original_all, master, slave);
}

Result fitSB_PLS_SlaveY(SBList& out, const VLT::PLS1::PLS1_Model& model, const arma::vec& y, const arma::mat& slave)
{
    if (!slaveYFit(y, slave))
        return BadInput;
    return coefficientPath(out, model.MaxPC, model.regcoef_original_all, y, slave);
}

Result fitSB_PCR_MasterSlave(SBList& out, VLT::PCR1::PCR1_Model model, const arma::mat& master,
                             const arma::mat& slave)
{
    if (!masterSlaveFit(master, slave, true))
        return BadInput;
    return coefficientPath(out, model.MaxPC, model.regcoef_original_all, master, slave);
}

Result fitSB_PCR_SlaveY(SBList& out, VLT::PCR1::PCR1_Model model, const arma::vec& y, const arma::mat& slave)
{
    if (!slaveYFit(y, slave))
        return BadInput;
    return coefficientPath(out, model.MaxPC, model.regcoef_original_all, y, slave);
}

Result fitSB_PLS2_MasterSlave(SBTable& out, const VLT::PLS2::PLS2_Model& model, const arma::mat& master,
                              const arma::mat& slave)
{
    if (!masterSlaveFit(master, slave, false))
        return BadInput;
    // The response index is unused because b is already the coefficient row of that response.
    return responsePath(out, model, slave,
                        [&](arma::uword, const arma::vec& b) { return predictWithInterceptLast(master, b); });
}

Result fitSB_PLS2_SlaveY(SBTable& out, const VLT::PLS2::PLS2_Model& model, const arma::mat& y,
                         const arma::mat& slave)
{
    if (y.n_rows == 0 || y.n_cols == 0 || y.n_rows != slave.n_rows || slave.n_cols < 2)
        return BadInput;
    // Takes column j whatever the component count. y needs a column for each response of the
    // model; further columns are not read.
    return responsePath(out, model, slave, [&](arma::uword j, const arma::vec&) { return arma::vec(y.col(j)); });
}

Result fitSB_OPLS_MasterSlave(SBList& out, const VLT::PLS1::OPLS1_Model& model, const arma::mat& master,
                              const arma::mat& slave)
{
    if (!masterSlaveFit(master, slave, true) || model.MaxPC < 1)
        return BadInput;
    const arma::cube ym = predictOPLS(master, model, model.MaxPC);
    if (slave.n_cols != model.xLoadings.n_cols)
        return BadInput;
    const arma::cube ys = predictOPLS(slave, model, model.MaxPC);
    // Starts at 0, the prediction without orthogonal components, so MaxPC = 2 appends three pairs
    // and the list index equals the orthogonal count.
    for (int i = 0; i <= model.MaxPC; ++i) {
        SBData pair;
        fitSlopeBias(arma::vectorise(ym.slice(arma::uword(i))), arma::vectorise(ys.slice(arma::uword(i))), pair);
        out.push_back(pair);
    }
    return Success;
}

Result fitSB_OPLS_SlaveY(SBList& out, const VLT::PLS1::OPLS1_Model& model, const arma::vec& y,
                         const arma::mat& slave)
{
    if (!slaveYFit(y, slave))
        return BadInput;
    // A negative MaxPC is treated as 0, which yields the single pair without orthogonal
    // components.
    const arma::cube ys = predictOPLS(slave, model, std::max(model.MaxPC, 0));
    for (int i = 0; i <= std::max(model.MaxPC, 0); ++i) {
        SBData pair;
        if (fitSlopeBias(y, arma::vectorise(ys.slice(arma::uword(i))), pair) != Success)
            return BadInput;
        out.push_back(pair);
    }
    return Success;
}

Result fitSB_MLR_MasterSlave(SBList& out, VLT::MLR::MLR_Model model, const arma::mat& master, const arma::mat& slave)
{
    if (master.n_rows != slave.n_rows || master.n_cols != slave.n_cols)
        return BadInput;
    const arma::mat ym = predictMLR(master, model);
    // Empty when the data have no row, fewer than two columns or another width than the model. The
    // slave has the master's shape by now, so its prediction below is not empty either.
    if (ym.is_empty())
        return BadInput;
    return pairColumns(out, ym, predictMLR(slave, model));
}

Result fitSB_MLR_SlaveY(SBList& out, VLT::MLR::MLR_Model model, const arma::mat& y, const arma::mat& slave)
{
    if (y.n_rows == 0 || y.n_rows != slave.n_rows || slave.n_cols < 2)
        return BadInput;
    // A slave width that does not match the model, or a y with another number of responses, comes
    // back as Failed from pairColumns, not as BadInput.
    return pairColumns(out, y, predictMLR(slave, model));
}

} // namespace SlopeBias
} // namespace VLT
