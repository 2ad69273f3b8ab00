/*
 * Loads numeric fixtures, brings results into a comparable form, and drives or observes a running
 * computation. Listener collects progress messages and can raise stop or pause through the control
 * record, while the three guard structs change a library global for one scope and put it back.
 */
#pragma once
// Fixtures and helpers shared by the PCR tests.

#include "../pls/PlsTestData.h"
#include "core/Progress.h"
#include "core/VeltraneDLL.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace pcrtest {

using plstest::columnsClose;

// A missing file is recorded as a non-fatal failure, so the calling test carries on with the
// matrix returned here.
inline arma::mat load(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/pcr/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

inline arma::Col<unsigned int> folds(const std::string& name)
{
    return arma::conv_to<arma::Col<unsigned int>>::from(plstest::load("cvindex_" + name + ".txt").col(0));
}

// Flips each column of actual to the sign of the reference's column.
inline arma::mat alignSigns(arma::mat actual, const arma::mat& reference)
{
    // Columns without a counterpart in the reference, and those with a zero dot product, keep
    // their sign.
    for (arma::uword j = 0; j < actual.n_cols && j < reference.n_cols; ++j)
        if (arma::dot(actual.col(j), reference.col(j)) < 0)
            actual.col(j) *= -1.0;
    return actual;
}

// Slices of an n x 1 x A cube as the columns of an n x A matrix.
inline arma::mat slices(const arma::cube& c)
{
    arma::mat m(c.n_rows, c.n_slices);
    for (arma::uword a = 0; a < c.n_slices; ++a)
        m.col(a) = c.slice(a).col(0);
    return m;
}

// The user pointer must be a Listener, and control must be set before stopAt or pauseAt is used.
struct Listener
{
    std::mutex mutex;
    std::vector<std::string> messages;
    VLT_VeltraneDLL_Control_Data* control = nullptr;
    int stopAt = -1, pauseAt = -1;

    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
    {
        auto* self = static_cast<Listener*>(user);
        std::lock_guard<std::mutex> g(self->mutex);
        self->messages.push_back(d->message);
        // Counting starts at 1 after the push, so stopAt = 2 acts during the second message and -1
        // never matches.
        if (static_cast<int>(self->messages.size()) == self->stopAt)
            self->control->stop = true;
        if (static_cast<int>(self->messages.size()) == self->pauseAt)
            self->control->pause = true;
    }
};

struct ThreadCap
{
    // Initialised before the constructor body overwrites the global; the destructor restores it
    // even when an ASSERT leaves the test early.
    unsigned short saved = gOpenMP_core_num.load();
    explicit ThreadCap(unsigned short n) { gOpenMP_core_num = n; }
    ~ThreadCap() { gOpenMP_core_num = saved; }
};

struct ResidualSwitch
{
    bool saved = gCalculate_x_residual.load();
    explicit ResidualSwitch(bool on) { gCalculate_x_residual = on; }
    ~ResidualSwitch() { gCalculate_x_residual = saved; }
};

struct LimitSwitch
{
    bool saved = gUsing_Unscrambler_HotellingT2Limits.load();
    explicit LimitSwitch(bool on) { gUsing_Unscrambler_HotellingT2Limits = on; }
    ~LimitSwitch() { gUsing_Unscrambler_HotellingT2Limits = saved; }
};

} // namespace pcrtest
