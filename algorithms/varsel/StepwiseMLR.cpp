#include "StepwiseMLR.h"

#include "core/Distributions.h"
#include "core/VeltraneDllLanguage.h"
#include "mlr/LeastSquares.h"
#include "mlr/MLR.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace VLT {
namespace CVariableSelection {

namespace {

const auto kPace = std::chrono::milliseconds(100);

// The t test of the weakest coefficient of one model.
struct Test
{
    double tmin = 0.0;
    arma::uword jmin = 0;
    double tcrit = 0.0;
};

class Regression
{
public:
    Regression(const arma::vec& y, double alpha) : m_y(y), m_sst(arma::dot(y, y)), m_alpha(alpha) {}

    double sst() const { return m_sst; }

    // The residual sum of squares of the fit of y on D without intercept
    // (+inf when there is no fit), and its coefficients in b. Models are
    // told apart by it, not by R2, which at a near exact fit holds none of
    // its digits.
    double residualSquares(const arma::mat& D, arma::vec* b = nullptr) const
    {
        arma::mat B;
        if (MLR::Apply(D, m_y, B, false) != Success)
            return std::numeric_limits<double>::infinity();
        if (b)
            *b = B.col(0);
        const arma::vec residual = m_y - D * B;
        return arma::dot(residual, residual);
    }

    // False when D cannot be fitted or leaves no residual degree of freedom.
    bool test(const arma::mat& D, Test& out) const
    {
        const long long dof = static_cast<long long>(m_y.n_elem) - static_cast<long long>(D.n_cols) - 1;
        arma::vec b;
        const double sse = residualSquares(D, &b);
        if (dof <= 0 || b.n_elem != D.n_cols)
            return false;
        const double s = std::sqrt(sse / static_cast<double>(dof));
        // The cross products of D's columns scaled to unit length: a column in
        // other units than the rest would leave D'D's inverse to rounding.
        arma::rowvec lengths = arma::sqrt(arma::sum(arma::square(D), 0));
        lengths.elem(arma::find(lengths == 0.0)).ones();
        const arma::mat Z = D.each_row() / lengths;
        const arma::vec se = s * arma::sqrt(arma::diagvec(arma::pinv(Z.t() * Z, 0.0, "dc"))) / lengths.t();
        out.tmin = std::numeric_limits<double>::infinity();
        out.jmin = 0;
        for (arma::uword j = 0; j < b.n_elem; ++j) {
            const double t = std::abs(b(j) / se(j));
            if (t < out.tmin) {
                out.tmin = t;
                out.jmin = j;
            }
        }
        out.tcrit = nr3wrapper::Tdist_two_tailed_invcdf(1.0 - m_alpha, static_cast<int>(dof));
        return true;
    }

private:
    const arma::vec& m_y;
    double m_sst;
    double m_alpha;
};

// A variable that may (re-)enter the model, with the column it enters with.
struct Candidate
{
    unsigned int variable;
    arma::vec column;
};

// The run's check point: a pause shows as the record's text marked paused,
// then holds until lifted (Stopped when stopped meanwhile). Without a pause
// it goes on; a stop is taken where the next step begins.
int holdIfPaused(const VLT_VeltraneDLL_CallBackFun_Data& record, const VLT_VeltraneDLL_Control_Data& control,
                 ProgressCallback callback, void* user)
{
    if (!control.pause.load()) {
        passCheckPoint();
        return Success;
    }
    if (callback && !control.stop.load()) {
        VLT_VeltraneDLL_CallBackFun_Data& paused = *gMsgDataPool.getNextOne();
        paused.title = record.title;
        paused.current = record.current;
        paused.total = record.total;
        paused.replaceLast = true;
        paused.message = record.message + "  " + VeltraneDllLanguage::Instance()->getString("(Paused)");
        callback(user, &paused);
    }
    return stopRequested(control) ? Stopped : Success;
}

} // namespace

int reportAndPoll(VLT_VeltraneDLL_CallBackFun_Data& record, const VLT_VeltraneDLL_Control_Data& control,
                  ProgressCallback callback, void* user)
{
    if (control.stop.load())
        return Stopped;
    if (callback)
        callback(user, &record);
    if (holdIfPaused(record, control, callback, user) == Stopped)
        return Stopped;
    if (record.current < 10)
        std::this_thread::sleep_for(kPace);
    return Success;
}

int reportStepMLR(const std::string& title, const arma::Row<unsigned int>& selection, unsigned int variable,
                  bool added, VLT_VeltraneDLL_CallBackFun_Data& record, const VLT_VeltraneDLL_Control_Data& control,
                  ProgressCallback callback, void* user)
{
    VeltraneDllLanguage* language = VeltraneDllLanguage::Instance();
    std::string message = title + ", " + language->getString(added ? "add variable" : "delete variable") + " "
                          + std::to_string(variable + 1) + ", \t" + language->getString("selected variable index")
                          + " ";
    for (const unsigned int v : selection)
        message += std::to_string(v + 1) + "  ";
    record.message = std::move(message);
    ++record.current;
    return reportAndPoll(record, control, callback, user);
}

Result stepMLR(const arma::mat& X, const arma::mat& Y, double alpha, arma::Row<unsigned int>& selection,
               const arma::rowvec& xWeights, const arma::rowvec& yWeights, CDataPretreat::CenterMethod centerMethod,
               CDataPretreat::ScaleMethod scaleMethod, const VLT_VeltraneDLL_Control_Data& control,
               ProgressCallback callback, void* user)
{
    selection.reset();
    const arma::uword n = X.n_rows, p = X.n_cols;
    // alpha = 0 has no critical value.
    if (n == 0 || p < 2 || Y.n_rows != n || Y.n_cols != 1 || xWeights.n_elem != p || yWeights.n_elem != 1
        || !(alpha > 0.0 && alpha <= 1.0))
        return BadInput;
    const std::string title = VeltraneDllLanguage::Instance()->getString("Step MLR");
    VLT_VeltraneDLL_CallBackFun_Data& record = *gMsgDataPool.getNextOne();
    // A pause asked before the run holds before any work.
    record.message = title;
    if (control.stop.load() || holdIfPaused(record, control, callback, user) == Stopped)
        return Stopped;
    arma::mat Xp = X, yc, centre, scale;
    Xp.each_row() %= xWeights;
    // The columns' lengths before centring, against which a column that
    // centring left at rounding is told.
    arma::rowvec own = arma::sqrt(arma::sum(arma::square(Xp), 0));
    if (CDataPretreat::Center(Xp, centerMethod, Xp, centre, 1) != Success
        || CDataPretreat::Scale(Xp, scaleMethod, Xp, scale, 1) != Success
        || CDataPretreat::Center(arma::mat(Y * yWeights(0)), CDataPretreat::Center_Mean, yc, centre, 1) != Success)
        return BadInput;
    own /= arma::rowvec(scale);
    // A constant column takes no part: its correlation and any fit on it
    // are made of the rounding its centring left.
    std::vector<bool> constant(p);
    for (arma::uword j = 0; j < p; ++j)
        constant[j] = MLR::detail::centredToRounding(Xp.col(j), own(j));
    const arma::vec y = yc.col(0);
    const Regression reg(y, alpha);
    // Every R2 would be 0 / 0.
    if (!(reg.sst() > 0.0))
        return BadInput;

    auto report = [&](unsigned int variable, bool added) {
        return reportStepMLR(title, selection, variable, added, record, control, callback, user);
    };

    // Best correlated by magnitude: a strong negative correlation counts as
    // much as a positive one.
    const arma::vec r = arma::cor(Xp, y);
    arma::uword first = p;
    for (arma::uword j = 0; j < p; ++j)
        if (!constant[j] && std::isfinite(r(j)) && (first == p || std::abs(r(j)) > std::abs(r(first))))
            first = j;
    if (first == p)
        return Success;   // no column varies with y
    selection = arma::Row<unsigned int>{static_cast<unsigned int>(first)};
    if (report(static_cast<unsigned int>(first), true) == Stopped)
        return Stopped;

    arma::mat D = Xp.col(first);
    Test test;
    if (!reg.test(D, test))
        return Failed;
    if (test.tmin <= test.tcrit) {
        selection.reset();
        return Success;
    }

    std::vector<Candidate> pool;
    pool.reserve(p);
    std::size_t last = 0;
    for (arma::uword j = 0; j < p; ++j) {
        if (constant[j])
            continue;
        if (j == first)
            last = pool.size();
        pool.push_back({static_cast<unsigned int>(j), Xp.col(j)});
    }
    arma::Row<unsigned int> previous;

    while (true) {
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(last));
        if (pool.empty())
            return Success;
        // The next model would leave no degree of freedom for its tests.
        if (static_cast<long long>(n) - static_cast<long long>(D.n_cols + 1) - 1 <= 0)
            return Success;

        std::size_t best = pool.size();
        double bestSquares = std::numeric_limits<double>::infinity();
        for (std::size_t c = 0; c < pool.size(); ++c) {
            const double squares = reg.residualSquares(arma::join_rows(D, pool[c].column));
            if (best == pool.size() || squares < bestSquares) {
                best = c;
                bestSquares = squares;
            }
        }
        selection.resize(selection.n_elem + 1);
        selection(selection.n_elem - 1) = pool[best].variable;
        D = arma::join_rows(D, pool[best].column);
        if (report(pool[best].variable, true) == Stopped)
            return Stopped;

        if (!reg.test(D, test))
            return Success;
        if (test.tcrit > test.tmin) {
            if (test.jmin == D.n_cols - 1) {
                const unsigned int gone = selection(selection.n_elem - 1);
                selection.shed_col(selection.n_elem - 1);
                D.shed_col(D.n_cols - 1);
                if (report(gone, false) == Stopped)
                    return Stopped;
            } else {
                // Older variables go back to the pool and may return later.
                while (test.tcrit > test.tmin) {
                    const unsigned int gone = selection(test.jmin);
                    pool.push_back({gone, D.col(test.jmin)});
                    selection.shed_col(test.jmin);
                    D.shed_col(test.jmin);
                    if (report(gone, false) == Stopped)
                        return Stopped;
                    if (D.n_cols == 0 || !reg.test(D, test))
                        return Success;
                }
            }
        }

        if (pool.empty())
            return Success;
        const arma::Row<unsigned int> sorted = arma::sort(selection);
        if (sorted.n_elem == previous.n_elem && arma::all(sorted == previous))
            return Success;
        previous = sorted;

        // The model goes on with the pretreated columns of the selection, the
        // same columns the candidates are tried beside.
        D = Xp.cols(arma::conv_to<arma::uvec>::from(selection));

        if (!(test.tmin > test.tcrit))
            return Success;
        last = best;
    }
}

} // namespace CVariableSelection
} // namespace VLT
