#pragma once
// Fixture access and comparisons shared by the multi-response PLS tests.

#include "core/Progress.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "pls2/PLS2Types.h"
#include "pretreat/CenterScale.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace pls2test {

inline arma::mat load(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

inline arma::mat loadOlive(const std::string& name) { return load("pls2/" + name); }

// Every column agrees with the reference to tol relative to that column's
// largest magnitude.
inline ::testing::AssertionResult columnsClose(const arma::mat& actual, const arma::mat& expected, double tol)
{
    if (actual.n_rows != expected.n_rows || actual.n_cols != expected.n_cols)
        return ::testing::AssertionFailure() << "shape " << actual.n_rows << "x" << actual.n_cols
                                             << " expected " << expected.n_rows << "x" << expected.n_cols;
    for (arma::uword j = 0; j < expected.n_cols; ++j) {
        const double scale = arma::max(arma::abs(expected.col(j)));
        const double err = arma::max(arma::abs(actual.col(j) - expected.col(j)));
        if (!(err <= tol * scale))
            return ::testing::AssertionFailure() << "column " << j << ": max error " << err
                                                 << " against scale " << scale;
    }
    return ::testing::AssertionSuccess();
}

// Columns of `actual` with their signs turned to agree with `reference`.
inline arma::mat alignSigns(const arma::mat& actual, const arma::mat& reference)
{
    arma::mat out = actual;
    for (arma::uword j = 0; j < out.n_cols && j < reference.n_cols; ++j)
        if (arma::dot(out.col(j), reference.col(j)) < 0.0)
            out.col(j) *= -1.0;
    return out;
}

// n x m x A cube as n x (m A), slice after slice, as the fixtures store it.
inline arma::mat flat(const arma::cube& c)
{
    return arma::reshape(arma::vectorise(c), c.n_rows, c.n_cols * c.n_slices);
}

struct OliveOil
{
    arma::mat X = loadOlive("oliveoil_X.txt");   // 16 x 5 chemical measurements
    arma::mat Y = loadOlive("oliveoil_Y.txt");   // 16 x 6 sensory scores
    arma::rowvec xOnes() const { return arma::ones<arma::rowvec>(X.n_cols); }
    arma::rowvec yOnes() const { return arma::ones<arma::rowvec>(Y.n_cols); }
};

// The two pretreatments the reference covers: mean-centred, autoscaled.
struct Pretreatment
{
    const char* tag;
    VLT::CDataPretreat::ScaleMethod scale;
};
inline const Pretreatment kPretreatments[2] = {{"mean", VLT::CDataPretreat::Scale_None},
                                              {"auto", VLT::CDataPretreat::Scale_Std}};

// Restores a global switch when the test ends.
struct SwitchGuard
{
    std::atomic<bool>& sw;
    bool saved;
    SwitchGuard(std::atomic<bool>& s, bool value) : sw(s), saved(s.load()) { sw = value; }
    ~SwitchGuard() { sw = saved; }
};

// The mayonnaise NIR spectra of six oil types (R package pls), with class
// codes 1..6 and R's own training split.
struct Mayonnaise
{
    arma::mat X = load("pls2da/mayo_X.txt");       // 162 x 351
    arma::mat y = load("pls2da/mayo_class.txt");   // 162 x 1, codes 1..6
    arma::uvec train = arma::find(load("pls2da/mayo_train.txt") == 1.0);
    arma::uvec test = arma::find(load("pls2da/mayo_train.txt") == 0.0);
    arma::rowvec xOnes() const { return arma::ones<arma::rowvec>(X.n_cols); }
};

inline arma::Col<arma::uword> daFolds(const std::string& name)
{
    return arma::conv_to<arma::Col<arma::uword>>::from(load("pls2da/cvindex_" + name + ".txt"));
}

// Index of the first largest element of every row.
inline arma::uvec argmaxRows(const arma::mat& m)
{
    arma::uvec out(m.n_rows);
    for (arma::uword i = 0; i < m.n_rows; ++i) out(i) = m.row(i).index_max();
    return out;
}

// Collects progress messages; optionally acts on the control block at the n-th.
struct Listener
{
    std::mutex mutex;
    std::vector<int> currents;
    std::vector<bool> replace;
    std::vector<std::string> messages;
    VLT_VeltraneDLL_Control_Data* control = nullptr;
    int stopAt = -1, pauseAt = -1;

    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
    {
        auto* self = static_cast<Listener*>(user);
        std::lock_guard<std::mutex> g(self->mutex);
        self->messages.push_back(d->message);
        if (d->message.find(VLT::VeltraneDllLanguage::Instance()->getString("(Paused)")) != std::string::npos)
            return;
        self->currents.push_back(d->current);
        self->replace.push_back(d->replaceLast);
        const int count = static_cast<int>(self->currents.size());
        if (count == self->stopAt) self->control->stop = true;
        if (count == self->pauseAt) self->control->pause = true;
    }
};

struct ThreadCap
{
    unsigned short saved = gOpenMP_core_num.load();
    explicit ThreadCap(unsigned short n) { gOpenMP_core_num = n; }
    ~ThreadCap() { gOpenMP_core_num = saved; }
};

} // namespace pls2test
