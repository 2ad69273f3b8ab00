#include "SubsetCrossValidation.h"

#include "core/Gemm.h"
#include "core/SubsetSquares.h"
#include "core/VeltraneDLL.h"
#include "pls/FoldCrossProducts.h"
#include "pls/PLS1CVCurve.h"
#include "pls/PLS1KernelFolds.h"
#include "pls/PLS1Nipals.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

// From the BLAS the library links (Armadillo wraps no symmetric product).
extern "C" void dsymv_(const char* uplo, const arma::blas_int* n, const double* alpha, const double* A,
                       const arma::blas_int* lda, const double* x, const arma::blas_int* incx, const double* beta,
                       double* y, const arma::blas_int* incy, std::size_t uploLength);

namespace VLT {
namespace detail {

// What a training set of one subset needs: its left-out rows and the centre
// and scaling of its training rows, relative to the working copy.
struct SubsetCrossValidation::Frame
{
    arma::mat Zf;        // nf x pV  left-out rows of the working copy
    arma::vec yf;        // nf
    arma::vec shift;     // pV  subtracted from the working copy's rows
    arma::vec factor;    // pV  then multiplied
    arma::vec sums;      // pV  column sums of the training rows
    arma::vec s;         // pV  X'y of the training rows, deflated per component
    double nk = 0.0;     // training samples
    double yCent = 0.0;
    arma::mat Wstar, P;  // pV x A
    arma::vec q;         // A
    // What its components are judged against, and whether the form could
    // not decide one (or the response does not vary): NIPALS on a copy then
    // decides the frame. Spent: a component's fit was rounding, and from it
    // on the frame fits nothing.
    PLS1::detail::RoundingScale scale;
    bool handedOver = false;
    bool spent = false;
};

namespace {

constexpr double SmallFactor = 1e-15;
// The cross-products of all columns stay within 256 MB.
constexpr arma::uword MaxColumns = 5792;

// Fixed row blocks of the products below: every block is one whole product
// on one thread, so the numbers do not depend on the number of threads.
constexpr arma::uword RowBlock = 64;

arma::uword rowBlocks(arma::uword m)
{
    return (m + RowBlock - 1) / RowBlock;
}

// The first failure of the items of one team; once one has failed, the
// remaining items are skipped and the failure is passed on after the team.
class Failure
{
public:
    // With a run's control, a pause holds here and a stop counts as a failure.
    explicit Failure(const VLT_VeltraneDLL_Control_Data* control = nullptr) : m_control(control) {}
    bool happened() const
    {
        if (m_set.load(std::memory_order_relaxed))
            return true;
        if (!m_control)
            return false;
        if (m_control->pause.load())
            stopRequested(*m_control);
        return m_control->stop.load();
    }
    void capture()
    {
#pragma omp critical(subsetCrossValidationFailure)
        if (!m_first) {
            m_first = std::current_exception();
            m_set.store(true, std::memory_order_relaxed);
        }
    }
    void rethrow() const
    {
        if (m_first)
            std::rethrow_exception(m_first);
        if (m_control && m_control->stop.load())
            throw SubsetCrossValidation::StoppedRun();
    }

private:
    const VLT_VeltraneDLL_Control_Data* m_control;
    std::atomic<bool> m_set{false};
    std::exception_ptr m_first;
};

// Every phase of ph on `threads` threads: one team for all of them, each
// phase's items shared out, next() on one thread between phases.
void runPhases(SubsetCrossValidation::Phases& ph, int threads, Failure& failure)
{
    if (threads <= 1 || omp_in_parallel()) {
        try {
            for (std::size_t count = ph.next(); count > 0 && !failure.happened(); count = ph.next())
                for (std::size_t i = 0; i < count && !failure.happened(); ++i)
                    ph.item(i);
        } catch (...) {
            failure.capture();
        }
        failure.rethrow();
        return;
    }
    std::size_t count = 0;
#pragma omp parallel num_threads(threads)
    for (;;) {
#pragma omp single
        {
            count = 0;
            if (!failure.happened())
                try {
                    count = ph.next();
                } catch (...) {
                    failure.capture();
                }
        }
        if (count == 0)
            break;
        const long long last = static_cast<long long>(count);
#pragma omp for schedule(dynamic)
        for (long long i = 0; i < last; ++i) {
            if (failure.happened())
                continue;
            try {
                ph.item(static_cast<std::size_t>(i));
            } catch (...) {
                failure.capture();
            }
        }
    }
    failure.rethrow();
}

// Where each of the ascending cols sits in the ascending within; -1 where
// it does not.
std::vector<long long> positions(const arma::uvec& cols, const arma::uvec& within)
{
    std::vector<long long> at(cols.n_elem, -1);
    arma::uword j = 0;
    for (arma::uword i = 0; i < cols.n_elem; ++i) {
        while (j < within.n_elem && within[j] < cols[i])
            ++j;
        if (j < within.n_elem && within[j] == cols[i])
            at[i] = static_cast<long long>(j++);
    }
    return at;
}

// Whether the fits of a subset of pV columns pay for a team's meetings
// (two per component): narrower ones are quicker on one thread, and a team
// that waits on a thread the system has put aside loses far more.
bool worthATeam(arma::uword pV)
{
    return rowBlocks(pV) >= 4;
}

// Row block b of U = S V; a single vector through the matrix-vector
// product, which reads the block once instead of packing it first.
void blockProduct(const arma::mat& S, const arma::mat& V, arma::mat& U, arma::uword b)
{
    const arma::uword m = S.n_rows, k = V.n_cols, r0 = b * RowBlock, rows = std::min(RowBlock, m - r0);
    if (k == 1) {
        VLT::detail::gemv("N", rows, m, S.memptr() + r0, m, V.memptr(), 0.0, U.memptr() + r0);
        return;
    }
    VLT::detail::gemm("N", "N", rows, k, m, S.memptr() + r0, m, V.memptr(), m, 0.0, U.memptr() + r0, m);
}

// Rows r0 .. r0 + count - 1 of the columns cols.
arma::mat gatherRows(const arma::mat& M, arma::uword r0, arma::uword count, const arma::uvec& cols)
{
    arma::mat out(count, cols.n_elem, arma::fill::none);
    // colptr of an empty matrix is a null reference in Armadillo.
    for (arma::uword j = 0; count > 0 && j < cols.n_elem; ++j)
        std::copy_n(M.colptr(cols[j]) + r0, count, out.colptr(j));
    return out;
}

using FoldFrame = SubsetCrossValidation::Frame;

// A bound of the sum of squares of a frame's pretreated training columns:
// theirs about the working copy's centre, squares (of the columns cols of
// the working copy), cover the frame's rows, and its shift adds n_k shift^2
// (within a factor of two of the cross term). One pass, no temporaries: a
// leave-one-out frame's other work is not much more.
double squaresBound(const FoldFrame& f, const arma::rowvec& squares, const arma::uvec& cols)
{
    double sum = 0.0;
    for (arma::uword j = 0; j < cols.n_elem; ++j) {
        const double g = f.factor(j), m = f.shift(j);
        sum += g * g * (squares(cols(j)) + f.nk * m * m);
    }
    return sum;
}

// Squares of one frame's left-out prediction errors with 1..A components.
void leftOutSquares(const FoldFrame& f, arma::uword A, double* out)
{
    arma::mat Wd = f.Wstar;
    Wd.each_col() %= f.factor;
    arma::mat T = f.Zf * Wd;
    T.each_row() -= arma::rowvec(f.shift.t() * Wd);
    arma::vec e = f.yCent - f.yf;
    for (arma::uword a = 0; a < A; ++a) {
        e += T.col(a) * f.q(a);
        out[a] = arma::dot(e, e);
    }
}

} // namespace

void SubsetCrossValidation::Phases::runHere()
{
    for (std::size_t count = next(); count > 0; count = next())
        for (std::size_t i = 0; i < count; ++i)
            item(i);
}

// A components of every frame in covariance form: each component costs one
// product of the subset's cross-products with the frames' vectors, less
// each frame's left-out rows and training centre. The product is shared out
// by row blocks, the frames' own steps by frame, so the numbers do not
// depend on the threads. The folds' frames are made in the first phase
// (frames given: their first directions), their left-out squares in the last.
class SubsetCrossValidation::FitPhases : public SubsetCrossValidation::Phases
{
public:
    // The folds k0 .. k1 - 1 of cv, trained on the block b; a fold handed
    // over is fitted on a copy of its rows, as plscv fits it.
    FitPhases(const SubsetCrossValidation& cv, Block b, arma::uword k0, arma::uword k1)
        : m_cv(&cv), m_block(std::move(b)), m_k0(k0), m_folds(k1 - k0)
    {
        prepare(cv.components(m_block.cols.n_elem));
        m_squares.set_size(m_A, m_folds.size());
    }
    // Frames made by the caller, fitted with A components on the block b;
    // onCopy gives the first frame's regression vector where it was handed over.
    FitPhases(Block b, arma::uword A, std::vector<FoldFrame> frames, std::function<arma::vec()> onCopy)
        : m_block(std::move(b)), m_folds(std::move(frames)), m_onCopy(std::move(onCopy))
    {
        prepare(A);
    }

    std::size_t next() override
    {
        const arma::uword K = m_folds.size();
        switch (m_stage) {
        case Stage::Begin:
            m_stage = Stage::Frames;
            return K;
        case Stage::Frames:
            m_stage = Stage::Product;
            m_a = 0;
            return rowBlocks(m_S->n_rows);
        case Stage::Product:
            m_stage = Stage::Update;
            return K;
        case Stage::Update:
            if (m_a + 1 < m_A) {
                ++m_a;
                m_stage = Stage::Product;
                return rowBlocks(m_S->n_rows);
            }
            m_stage = m_cv ? Stage::LeftOut : Stage::End;
            return m_cv ? K : 0;
        case Stage::LeftOut:
            m_stage = Stage::End;
            return 0;
        case Stage::End:
            return 0;
        }
        return 0;
    }

    void item(std::size_t i) override
    {
        const arma::uword k = static_cast<arma::uword>(i);
        switch (m_stage) {
        case Stage::Frames:
            if (m_cv) {
                const arma::uword f = m_k0 + k;
                m_cv->trainingFrame(m_block.cols,
                                    arma::regspace<arma::uvec>(m_cv->m_start[f], m_cv->m_start[f + 1] - 1),
                                    m_folds[k]);
            }
            direction(k, 0);
            break;
        case Stage::Product:
            blockProduct(*m_S, m_Vd, m_U, k);
            break;
        case Stage::Update:
            update(k, m_a);
            if (m_a + 1 < m_A)
                direction(k, m_a + 1);
            break;
        case Stage::LeftOut:
            if (m_folds[k].handedOver)
                m_squares.col(k) = m_cv->foldSquaresOnCopy(m_block.cols, m_k0 + k, m_A);
            else
                leftOutSquares(m_folds[k], m_A, m_squares.colptr(k));
            break;
        default:
            break;
        }
    }

    // A x K squares of the folds' left-out errors (the first form).
    const arma::mat& squares() const { return m_squares; }
    // The first frame's regression vector, W* q (in the block's order), or
    // the one of its copy (in the caller's order) where it was handed over.
    bool handedOver() const { return m_folds[0].handedOver; }
    arma::vec regression() const { return handedOver() ? m_onCopy() : arma::vec(m_folds[0].Wstar * m_folds[0].q); }

private:
    enum class Stage { Begin, Frames, Product, Update, LeftOut, End };

    void prepare(arma::uword A)
    {
        m_S = m_block.S.get();
        m_A = A;
        const arma::uword pV = m_S->n_rows, K = m_folds.size();
        m_R.set_size(pV, K);
        m_Vd.set_size(pV, K);
        m_U.set_size(pV, K);
        for (FoldFrame& f : m_folds) {
            f.Wstar.set_size(pV, A);
            f.P.set_size(pV, A);
            f.q.set_size(A);
        }
    }

    // The frame's next weight vector, less its share along the earlier
    // loadings, so that X r is the score of the deflated X.
    void direction(arma::uword k, arma::uword a)
    {
        FoldFrame& f = m_folds[k];
        // A frame handed over or spent rides along with a zero vector.
        if (f.handedOver || f.spent) {
            m_Vd.col(k).zeros();
            if (f.spent) {
                f.Wstar.col(a).zeros();
                f.q(a) = 0.0;
            }
            return;
        }
        const arma::vec w = f.s / arma::norm(f.s, 2);
        arma::vec r(m_R.colptr(k), m_R.n_rows, false, true);
        r = w;
        if (a > 0)
            r -= f.Wstar.cols(0, a - 1) * (f.P.cols(0, a - 1).t() * w);
        m_Vd.col(k) = r % f.factor;
    }

    void update(arma::uword k, arma::uword a)
    {
        FoldFrame& f = m_folds[k];
        if (f.handedOver || f.spent)
            return;
        const arma::vec vd(m_Vd.colptr(k), m_Vd.n_rows, false, true);
        const arma::vec r(m_R.colptr(k), m_R.n_rows, false, true);
        arma::vec u = m_U.col(k);
        if (f.Zf.n_rows > 0)
            u -= f.Zf.t() * (f.Zf * vd);
        const double mv = arma::dot(f.shift, vd), sv = arma::dot(f.sums, vd);
        u += f.shift * (f.nk * mv - sv) - f.sums * mv;
        u %= f.factor;
        const double tt = arma::dot(r, u);
        const double q = arma::dot(f.s, r) / tt;
        const PLS1::detail::ComponentFit fit = PLS1::detail::judgeComponent(tt, arma::dot(r, r), q, f.scale);
        if (fit == PLS1::detail::ComponentFit::Undecided) {
            f.handedOver = true;
            return;
        }
        if (fit == PLS1::detail::ComponentFit::Spent) {
            f.spent = true;
            f.Wstar.col(a).zeros();
            f.q(a) = 0.0;
            return;
        }
        f.Wstar.col(a) = r;
        f.P.col(a) = u / tt;
        f.q(a) = q;
        f.s -= u * q;
    }

    const SubsetCrossValidation* m_cv = nullptr;
    Block m_block;
    const arma::mat* m_S = nullptr;
    arma::uword m_k0 = 0;
    std::vector<FoldFrame> m_folds;
    arma::uword m_A = 0, m_a = 0;
    Stage m_stage = Stage::Begin;
    arma::mat m_R, m_Vd, m_U;   // pV x K  the frames' vectors, scaled, and their products
    arma::mat m_squares;        // A x K
    std::function<arma::vec()> m_onCopy;
};

// The cross-products of some columns: the new columns from all
// cross-products, the known rows of the others from a near block; then the
// new rows of those mirror the new columns (the cross-products are exactly
// symmetric), which halves the scattered reads. Both by blocks of columns.
class SubsetCrossValidation::BlockPhases : public SubsetCrossValidation::Phases
{
public:
    BlockPhases(const SubsetCrossValidation& cv, const arma::uvec& V, const Block& near, Block& out)
        : m_all(cv.m_S), m_near(near), m_out(out)
    {
        m_out.cols = arma::sort(V);
        const arma::uvec& cols = m_out.cols;
        if (!near.empty() && near.cols.n_elem == cols.n_elem && arma::all(near.cols == cols)) {
            m_out.S = near.S;
            m_stage = Stage::End;
            return;
        }
        const arma::uword m = cols.n_elem;
        m_at = near.empty() ? std::vector<long long>(m, -1) : positions(cols, near.cols);
        for (arma::uword i = 0; i < m; ++i) {
            if (m_at[i] < 0) {
                m_outRows.push_back(i);
            } else {
                m_inRows.push_back(i);
                m_inAt.push_back(static_cast<arma::uword>(m_at[i]));
            }
        }
        m_S = std::make_shared<arma::mat>(m, m, arma::fill::none);
    }

    std::size_t next() override
    {
        switch (m_stage) {
        case Stage::Begin:
            m_stage = Stage::Columns;
            return rowBlocks(m_out.cols.n_elem);
        case Stage::Columns:
            if (!m_inRows.empty() && !m_outRows.empty()) {
                m_stage = Stage::Mirror;
                m_fresh.resize(m_outRows.size());
                for (std::size_t r = 0; r < m_outRows.size(); ++r)
                    m_fresh[r] = m_S->colptr(m_outRows[r]);
                return rowBlocks(m_inRows.size());
            }
            finish();
            return 0;
        case Stage::Mirror:
            finish();
            return 0;
        case Stage::End:
            return 0;
        }
        return 0;
    }

    void item(std::size_t i) override
    {
        const arma::uvec& cols = m_out.cols;
        const arma::uword m = cols.n_elem, b = static_cast<arma::uword>(i);
        if (m_stage == Stage::Columns) {
            for (arma::uword j = b * RowBlock; j < std::min(m, (b + 1) * RowBlock); ++j) {
                double* dst = m_S->colptr(j);
                if (m_at[j] < 0) {
                    const double* all = m_all.colptr(cols[j]);
                    for (arma::uword r = 0; r < m; ++r)
                        dst[r] = all[cols[r]];
                    continue;
                }
                const double* known = m_near.S->colptr(static_cast<arma::uword>(m_at[j]));
                for (std::size_t r = 0; r < m_inRows.size(); ++r)
                    dst[m_inRows[r]] = known[m_inAt[r]];
            }
        } else if (m_stage == Stage::Mirror) {
            const std::size_t end = std::min<std::size_t>(m_inRows.size(), (b + 1) * RowBlock);
            for (std::size_t r = b * RowBlock; r < end; ++r) {
                const arma::uword j = m_inRows[r];
                double* dst = m_S->colptr(j);
                for (std::size_t k = 0; k < m_outRows.size(); ++k)
                    dst[m_outRows[k]] = m_fresh[k][j];
            }
        }
    }

private:
    enum class Stage { Begin, Columns, Mirror, End };

    void finish()
    {
        m_out.S = std::move(m_S);
        m_stage = Stage::End;
    }

    const arma::mat& m_all;
    Block m_near;
    Block& m_out;
    Stage m_stage = Stage::Begin;
    std::vector<long long> m_at;
    // The rows found in near (their positions there) and those that are not.
    std::vector<arma::uword> m_inRows, m_inAt, m_outRows;
    std::vector<const double*> m_fresh;
    std::shared_ptr<arma::mat> m_S;
};

namespace {

// The first failure of a phased piece run on its own, with the run's control.
void runPiece(SubsetCrossValidation::Phases& ph, int threads, const VLT_VeltraneDLL_Control_Data* control)
{
    Failure failure(control);
    runPhases(ph, threads, failure);
}

// Smallest RMSECV from the squares of all folds (A x K), added in fold order.
double smallestOf(const arma::mat& squares, arma::uword n)
{
    arma::vec press(squares.n_rows, arma::fill::zeros);
    for (arma::uword k = 0; k < squares.n_cols; ++k)
        press += squares.col(k);
    const arma::vec rmsecv = arma::sqrt(press / static_cast<double>(n));
    return rmsecv(SubsetCrossValidation::firstMinimum(rmsecv));
}

// Phases whose result is written out once they are done.
template <typename Inner, typename Finish>
class Finishing : public SubsetCrossValidation::Phases
{
public:
    Finishing(std::unique_ptr<Inner> inner, Finish finish) : m_inner(std::move(inner)), m_finish(std::move(finish)) {}
    std::size_t next() override
    {
        const std::size_t n = m_inner->next();
        if (n == 0 && !m_done) {
            m_done = true;
            m_finish(*m_inner);
        }
        return n;
    }
    void item(std::size_t i) override { m_inner->item(i); }

private:
    std::unique_ptr<Inner> m_inner;
    Finish m_finish;
    bool m_done = false;
};

template <typename Inner, typename Finish>
std::unique_ptr<SubsetCrossValidation::Phases> finishing(std::unique_ptr<Inner> inner, Finish finish)
{
    return std::make_unique<Finishing<Inner, Finish>>(std::move(inner), std::move(finish));
}

} // namespace

bool SubsetCrossValidation::handles(arma::uword p, CV_Y_Order order, CDataPretreat::CenterMethod centering,
                                    CDataPretreat::ScaleMethod scaling)
{
    return p <= MaxColumns && (order == CV_Y_Original || order == CV_Y_Sorted)
        && FoldCrossProducts::handles(centering, scaling);
}

SubsetCrossValidation::SubsetCrossValidation(const arma::mat& X, const arma::vec& y,
                                             const arma::Col<unsigned int>& cvIndex, CV_Y_Order order, int ncomp,
                                             CDataPretreat::CenterMethod centering,
                                             CDataPretreat::ScaleMethod scaling, const CheckPoint& check)
    : m_X(&X), m_yIn(y), m_cvIndex(cvIndex), m_ncomp(static_cast<arma::uword>(std::max(ncomp, 1))),
      m_centering(centering), m_scaling(scaling), m_meanCentred(centering == CDataPretreat::Center_Mean),
      m_scaled(scaling == CDataPretreat::Scale_SqrtStd || scaling == CDataPretreat::Scale_Std)
{
    const arma::uword n = X.n_rows, p = X.n_cols;
    // Sample perm(i) carries the label cvIndex(i), as in plscv.
    m_perm = order == CV_Y_Sorted ? arma::uvec(arma::stable_sort_index(y)) : arma::regspace<arma::uvec>(0, n - 1);
    m_labels = arma::unique(cvIndex);
    const arma::uvec& perm = m_perm;
    const arma::Col<unsigned int>& labels = m_labels;
    arma::uvec rows;
    m_start.push_back(0);
    m_minTraining = n;
    for (arma::uword f = 0; f < labels.n_elem; ++f) {
        const arma::uvec out = arma::sort(perm.elem(arma::find(cvIndex == labels(f))));
        rows = arma::join_cols(rows, out);
        m_start.push_back(rows.n_elem);
        m_minTraining = std::min(m_minTraining, n - out.n_elem);
    }

    m_y = y.elem(rows);
    m_rowOf.set_size(n);
    m_rowOf.elem(rows) = arma::regspace<arma::uvec>(0, n - 1);
    m_Z.set_size(n, p);
    m_c.set_size(p);
    m_s.ones(p);
    for (arma::uword j = 0; j < p; ++j) {
        // A large working copy takes long: a check point before every block of columns.
        if (check && j % RowBlock == 0 && check())
            throw StoppedRun();
        arma::vec z(m_Z.colptr(j), n, false, true);
        z = X.col(j).eval().elem(rows);
        m_c(j) = arma::mean(z);
        z -= m_c(j);
        if (m_scaled) {
            const double sd = arma::stddev(z);
            const double f = scaling == CDataPretreat::Scale_SqrtStd ? std::sqrt(sd) : sd;
            m_s(j) = f < SmallFactor ? 1.0 : f;
            z /= m_s(j);
        }
    }
    m_S = crossProductByBlocks(m_Z, check);
    if (check && check())
        throw StoppedRun();
    m_sums = arma::sum(m_Z, 0);
    m_squares = arma::sum(arma::square(m_Z), 0);
    m_Zy = m_y.t() * m_Z;
}

SubsetCrossValidation::Block SubsetCrossValidation::block(const arma::uvec& V, const Block& near) const
{
    Block out;
    BlockPhases phases(*this, V, near, out);
    // Scattered reads: about two operations' worth each.
    runPiece(phases, VLT::threadsFor(2.0 * static_cast<double>(V.n_elem) * static_cast<double>(V.n_elem)), nullptr);
    return out;
}

std::unique_ptr<SubsetCrossValidation::Phases> SubsetCrossValidation::blockInPhases(const arma::uvec& V,
                                                                                   const Block& near,
                                                                                   Block& out) const
{
    return std::make_unique<BlockPhases>(*this, V, near, out);
}

arma::uword SubsetCrossValidation::components(arma::uword pV) const
{
    return std::min<arma::uword>({m_Z.n_rows - 1, pV - 1, m_ncomp});
}

bool SubsetCrossValidation::acceptsAnyWidth(arma::uword columns) const
{
    return m_start.size() >= 3 && columns >= 2 && m_minTraining > components(columns);
}

bool SubsetCrossValidation::accepts(arma::uword columns) const
{
    // Beyond about 1.6 times as many columns as samples the fold models are
    // cheaper from the samples' side, or from passes over the columns.
    return acceptsAnyWidth(columns) && 5 * columns <= 8 * m_Z.n_rows;
}

double SubsetCrossValidation::crossValidationWork(arma::uword columns) const
{
    // Per component: the product with the folds' vectors, and each fold's
    // pass over its left-out rows there and back.
    const double pV = static_cast<double>(columns), K = static_cast<double>(folds()),
                 n = static_cast<double>(m_Z.n_rows);
    return static_cast<double>(components(columns)) * (2.0 * pV * pV * K + 4.0 * n * pV);
}

double SubsetCrossValidation::fitWork(arma::uword columns) const
{
    const double pV = static_cast<double>(columns);
    return static_cast<double>(components(columns)) * 2.0 * pV * pV;
}

void SubsetCrossValidation::trainingFrame(const arma::uvec& cols, const arma::uvec& out, Frame& f) const
{
    const arma::uword n = m_Z.n_rows, pV = cols.n_elem, nOut = out.n_elem;
    // Folds leave out one run of rows, which is copied column by column.
    const bool run = nOut == 0 || out(nOut - 1) - out(0) + 1 == nOut;
    const arma::uword r0 = nOut > 0 ? out(0) : 0, r1 = r0 + nOut;
    f.Zf = run ? gatherRows(m_Z, r0, nOut, cols) : arma::mat(m_Z.submat(out, cols));
    f.yf = run ? (nOut > 0 ? arma::vec(m_y.subvec(r0, r1 - 1)) : arma::vec()) : arma::vec(m_y.elem(out));
    f.nk = static_cast<double>(n - nOut);
    const arma::vec sd = m_s.elem(cols);
    f.sums = m_sums.elem(cols);
    if (nOut > 0)
        f.sums -= arma::sum(f.Zf, 0).t();
    const arma::vec mean = f.sums / f.nk;
    f.shift = m_meanCentred ? mean : arma::vec(-m_c.elem(cols) / sd);
    if (m_scaled) {
        arma::vec squares = m_squares.elem(cols);
        if (nOut > 0)
            squares -= arma::sum(arma::square(f.Zf), 0).t();
        f.factor.set_size(pV);
        // Rows left out, where a column's down-date must be summed again.
        std::vector<char> left;
        const auto exact = [&](arma::uword j) {
            if (run)
                return squaresAboutMean(m_Z.colptr(cols(j)), n,
                                        [r0, r1](arma::uword l) { return l < r0 || l >= r1; });
            if (left.empty()) {
                left.assign(n, 0);
                for (arma::uword l : out)
                    left[l] = 1;
            }
            return squaresAboutMean(m_Z.colptr(cols(j)), n, [&left](arma::uword l) { return left[l] == 0; });
        };
        for (arma::uword j = 0; j < pV; ++j) {
            const double rest = subsetSquares(squares(j) - f.sums(j) * mean(j), m_squares(cols(j)),
                                              static_cast<double>(n), [&] { return exact(j); });
            const double var = rest / (f.nk - 1.0);
            const double sdj = sd(j) * std::sqrt(var);
            const double g = m_scaling == CDataPretreat::Scale_SqrtStd ? std::sqrt(sdj) : sdj;
            f.factor(j) = sd(j) / (g < SmallFactor ? 1.0 : g);
        }
    } else {
        f.factor.ones(pV);
    }
    // The centred training response and its product with the training rows.
    arma::vec yk(n - nOut, arma::fill::none);
    if (run) {
        if (r0 > 0)
            yk.head(r0) = m_y.head(r0);
        if (r1 < n)
            yk.tail(n - r1) = m_y.tail(n - r1);
    } else {
        arma::uword at = 0, o = 0;
        for (arma::uword i = 0; i < n; ++i) {
            if (o < nOut && out(o) == i)
                ++o;
            else
                yk(at++) = m_y(i);
        }
    }
    f.yCent = arma::mean(yk);
    const arma::vec r = yk - f.yCent;
    const double yy = arma::dot(r, r);
    f.scale = PLS1::detail::RoundingScale{squaresBound(f, m_squares, cols), yy, f.nk, static_cast<double>(pV)};
    // The squares about zero from those about the mean.
    f.handedOver = PLS1::detail::spreadIsRounding(yy, yy + f.nk * f.yCent * f.yCent, f.nk);
    arma::vec ztr = m_Zy.elem(cols) - f.yCent * f.sums;
    if (nOut > 0)
        ztr -= f.Zf.t() * f.yf;
    f.s = (ztr - f.shift * arma::accu(r)) % f.factor;
}

arma::uword SubsetCrossValidation::firstMinimum(const arma::vec& v)
{
    arma::uword best = 0;
    for (arma::uword a = 1; a < v.n_elem; ++a)
        if (v(a) < v(best) || (std::isnan(v(best)) && !std::isnan(v(a))))
            best = a;
    return best;
}

double SubsetCrossValidation::smallestError(const arma::uvec& V, const Block& b) const
{
    const arma::vec rmsecv = arma::sqrt(press(V, b) / static_cast<double>(m_Z.n_rows));
    return rmsecv(firstMinimum(rmsecv));
}

arma::vec SubsetCrossValidation::press(const arma::uvec& /*V*/, const Block& b) const
{
    const arma::uword pV = b.cols.n_elem;
    FitPhases fit(*this, b, 0, folds());
    // One team for the whole cross-validation: its steps are too short to
    // start threads for each.
    runPiece(fit, worthATeam(pV) ? VLT::threadsFor(crossValidationWork(pV)) : 1, m_control);
    const arma::mat& squares = fit.squares();
    // Each fold's squares are added in fold order.
    arma::vec press(squares.n_rows, arma::fill::zeros);
    for (arma::uword k = 0; k < squares.n_cols; ++k)
        press += squares.col(k);
    return press;
}

std::unique_ptr<SubsetCrossValidation::Phases> SubsetCrossValidation::errorInPhases(const Block& b,
                                                                                   double& error) const
{
    const arma::uword n = m_Z.n_rows;
    return finishing(std::make_unique<FitPhases>(*this, b, 0, folds()),
                     [&error, n](const FitPhases& fit) { error = smallestOf(fit.squares(), n); });
}

std::unique_ptr<SubsetCrossValidation::Phases> SubsetCrossValidation::pressInPhases(const Block& b,
                                                                                   arma::vec& press) const
{
    return finishing(std::make_unique<FitPhases>(*this, b, 0, folds()), [&press](const FitPhases& fit) {
        // Each fold's squares are added in fold order, as press() adds them.
        const arma::mat& squares = fit.squares();
        press.zeros(squares.n_rows);
        for (arma::uword k = 0; k < squares.n_cols; ++k)
            press += squares.col(k);
    });
}

arma::mat SubsetCrossValidation::foldSquares(const Block& b, arma::uword k0, arma::uword k1) const
{
    FitPhases fit(*this, b, k0, k1);
    runPiece(fit, 1, m_control);
    return fit.squares();
}

double SubsetCrossValidation::smallestError(const arma::mat& squares) const
{
    return smallestOf(squares, m_Z.n_rows);
}

namespace {

// The columns as given: the working copy's centre put back, y as it is.
FoldFrame allSamplesFrame(const arma::uvec& cols, const arma::rowvec& c, const arma::rowvec& sdAll,
                          const arma::rowvec& sums, const arma::rowvec& squares, const arma::rowvec& Zy,
                          const arma::vec& y, arma::uword n)
{
    FoldFrame f;
    const arma::vec sd = sdAll.elem(cols);
    f.shift = -c.elem(cols) / sd;
    f.factor = sd;
    f.sums = sums.elem(cols);
    f.nk = static_cast<double>(n);
    const double yy = arma::dot(y, y);
    f.scale = PLS1::detail::RoundingScale{squaresBound(f, squares, cols), yy, f.nk,
                                          static_cast<double>(cols.n_elem)};
    // NIPALS takes y as it is: it stops only where y is zero.
    f.handedOver = !(yy > 0.0);
    f.s = (Zy.elem(cols) - f.shift * arma::accu(y)) % f.factor;
    return f;
}

// B = W* q of a fit in the order of V (the block's columns are V ascending).
arma::vec inOrderOf(const arma::uvec& V, const arma::vec& sorted)
{
    arma::vec b(V.n_elem);
    b.elem(arma::sort_index(V)) = sorted;
    return b;
}

} // namespace

arma::vec SubsetCrossValidation::coefficients(const arma::uvec& V, const Block& blk) const
{
    std::vector<FoldFrame> all;
    all.push_back(allSamplesFrame(blk.cols, m_c, m_s, m_sums, m_squares, m_Zy, m_y, m_Z.n_rows));
    FitPhases fit(blk, components(blk.cols.n_elem), std::move(all), [this, V] { return coefficientsOnCopy(V); });
    // A single fit meets twice per component: a team pays only for wide blocks.
    const int threads = rowBlocks(blk.cols.n_elem) >= 16 ? VLT::threadsFor(fitWork(blk.cols.n_elem)) : 1;
    runPiece(fit, threads, nullptr);
    return fit.handedOver() ? fit.regression() : inOrderOf(V, fit.regression());
}

std::unique_ptr<SubsetCrossValidation::Phases>
SubsetCrossValidation::coefficientsInPhases(const arma::uvec& V, const Block& blk, arma::vec& out) const
{
    std::vector<FoldFrame> all;
    all.push_back(allSamplesFrame(blk.cols, m_c, m_s, m_sums, m_squares, m_Zy, m_y, m_Z.n_rows));
    return finishing(std::make_unique<FitPhases>(blk, components(blk.cols.n_elem), std::move(all),
                                                 [this, V] { return coefficientsOnCopy(V); }),
                     [&out, V](const FitPhases& fit) {
                         out = fit.handedOver() ? fit.regression() : inOrderOf(V, fit.regression());
                     });
}

namespace {

// y = S x from the upper triangle of the symmetric S (n x n).
void symmetricProduct(const arma::mat& S, const double* x, double* y)
{
    const arma::blas_int n = static_cast<arma::blas_int>(S.n_rows), one = 1;
    const double alpha = 1.0, beta = 0.0;
    dsymv_("U", &n, &alpha, S.memptr(), &n, x, &one, &beta, y, &one, 1);
}

} // namespace

arma::vec SubsetCrossValidation::coefficientsOnThread(const arma::uvec& V, const Block& blk) const
{
    const arma::uvec cols = arma::sort(V);
    const arma::uword n = m_Z.n_rows, pV = cols.n_elem, A = components(pV);
    const arma::mat& S = *blk.S;
    // The steps of ComponentFit for one frame of all samples, as coefficients()
    // sets it up, with whole matrix-vector products and no copies.
    const arma::vec sd = m_s.elem(cols);
    const arma::vec shift = -m_c.elem(cols) / sd;
    const arma::vec& factor = sd;
    const arma::vec sums = m_sums.elem(cols);
    const double nk = static_cast<double>(n);
    const double yy = arma::dot(m_y, m_y);
    if (!(yy > 0.0))
        return coefficientsOnCopy(V);
    const PLS1::detail::RoundingScale scale{
        arma::accu(arma::square(factor) % (arma::vec(m_squares.elem(cols)) + nk * arma::square(shift))), yy, nk,
        static_cast<double>(pV)};
    arma::vec s = (m_Zy.elem(cols) - shift * arma::accu(m_y)) % factor;
    arma::mat Wstar(pV, A, arma::fill::zeros), P(pV, A, arma::fill::none);
    arma::vec q(A, arma::fill::zeros), w(pV), r(pV), vd(pV), u(pV), h(A);
    for (arma::uword a = 0; a < A; ++a) {
        w = s / arma::norm(s, 2);
        r = w;
        if (a > 0) {
            VLT::detail::gemv("T", pV, a, P.memptr(), pV, w.memptr(), 0.0, h.memptr());
            VLT::detail::gemv("N", pV, a, Wstar.memptr(), pV, h.memptr(), 1.0, r.memptr(), -1.0);
        }
        vd = r % factor;
        // Blocks are exactly symmetric: half of one is read.
        symmetricProduct(S, vd.memptr(), u.memptr());
        const double mv = arma::dot(shift, vd), sv = arma::dot(sums, vd);
        u += shift * (nk * mv - sv) - sums * mv;
        u %= factor;
        const double tt = arma::dot(r, u);
        const double qa = arma::dot(s, r) / tt;
        // A component the form cannot decide: NIPALS on a copy decides. One
        // whose fit is rounding ends the fit there.
        const PLS1::detail::ComponentFit fit = PLS1::detail::judgeComponent(tt, arma::dot(r, r), qa, scale);
        if (fit == PLS1::detail::ComponentFit::Undecided)
            return coefficientsOnCopy(V);
        if (fit == PLS1::detail::ComponentFit::Spent)
            break;
        Wstar.col(a) = r;
        P.col(a) = u / tt;
        q(a) = qa;
        s -= u * qa;
    }
    arma::vec b(V.n_elem);
    b.elem(arma::sort_index(V)) = Wstar * q;
    return b;
}

arma::vec SubsetCrossValidation::trainingCoefficients(const arma::uvec& V, const Block& blk,
                                                      const arma::uvec& rows) const
{
    const int threads = rowBlocks(V.n_elem) >= 16 ? VLT::threadsFor(fitWork(V.n_elem)) : 1;
    arma::vec b;
    const std::unique_ptr<Phases> fit = trainingCoefficientsInPhases(V, blk, rows, b);
    runPiece(*fit, threads, nullptr);
    return b;
}

std::unique_ptr<SubsetCrossValidation::Phases>
SubsetCrossValidation::trainingCoefficientsInPhases(const arma::uvec& V, const Block& blk, const arma::uvec& rows,
                                                   arma::vec& out) const
{
    const arma::uword n = m_Z.n_rows, pV = V.n_elem;
    std::vector<char> kept(n, 0);
    for (const arma::uword i : rows)
        kept[m_rowOf(i)] = 1;
    std::vector<arma::uword> left;
    for (arma::uword r = 0; r < n; ++r)
        if (!kept[r])
            left.push_back(r);
    const arma::uword nTrain = n - left.size();
    if (pV < 2 || nTrain < 2)
        throw std::runtime_error("PLS: too few samples or variables");
    std::vector<FoldFrame> one(1);
    trainingFrame(blk.cols, arma::uvec(left), one[0]);
    const arma::uword A = std::min<arma::uword>({nTrain - 1, pV - 1, m_ncomp});
    return finishing(std::make_unique<FitPhases>(blk, A, std::move(one),
                                                 [this, V, rows] { return trainingCoefficientsOnCopy(V, rows); }),
                     [&out, V](const FitPhases& fit) {
                         out = fit.handedOver() ? fit.regression() : inOrderOf(V, fit.regression());
                     });
}

arma::vec SubsetCrossValidation::foldSquaresOnCopy(const arma::uvec& cols, arma::uword f, arma::uword A) const
{
    // Fold f's samples as plscv takes them: its labels in the sample order.
    const arma::uvec cal = m_perm.elem(arma::find(m_cvIndex != m_labels(f)));
    const arma::uvec val = m_perm.elem(arma::find(m_cvIndex == m_labels(f)));
    arma::mat C;
    arma::rowvec intercept;
    PLS1::detail::foldCoefficients(m_X->submat(cal, cols), arma::mat(m_yIn.elem(cal)), A, m_centering, m_scaling,
                                   C, intercept);
    arma::mat E = m_X->submat(val, cols) * C;
    E.each_row() += intercept;
    E.each_col() -= m_yIn.elem(val);
    return arma::sum(arma::square(E), 0).t();
}

arma::vec SubsetCrossValidation::coefficientsOnCopy(const arma::uvec& V) const
{
    arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
    PLS1::NIPALS(m_X->cols(V), arma::mat(m_yIn), static_cast<int>(m_ncomp), B, Wstar, T, P, Q, U, W, R2X, R2Y);
    if (B.n_cols == 0)
        throw std::runtime_error("PLS: too few samples or variables");
    return B.col(B.n_cols - 1);
}

arma::vec SubsetCrossValidation::trainingCoefficientsOnCopy(const arma::uvec& V, const arma::uvec& rows) const
{
    arma::mat X = m_X->submat(rows, V), y = m_yIn.elem(rows), centre, divisor;
    CDataPretreat::Center(X, m_centering, X, centre, 1);
    CDataPretreat::Scale(X, m_scaling, X, divisor, 1);
    CDataPretreat::Center(y, CDataPretreat::Center_Mean, y, centre, 1);
    arma::mat B, Wstar, T, P, Q, U, W, R2X, R2Y;
    PLS1::NIPALS(X, y, static_cast<int>(m_ncomp), B, Wstar, T, P, Q, U, W, R2X, R2Y);
    if (B.n_cols == 0)
        throw std::runtime_error("PLS: too few samples or variables");
    return B.col(B.n_cols - 1);
}

} // namespace detail
} // namespace VLT
