#pragma once
// Fixtures and helpers shared by the variable-selection tests.

#include "../pls/PlsTestData.h"
#include "core/Progress.h"
#include "core/VeltraneDLL.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace varseltest {

inline arma::mat load(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/varsel/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

inline arma::Col<unsigned int> folds(const std::string& name)
{
    return arma::conv_to<arma::Col<unsigned int>>::from(plstest::load("cvindex_" + name + ".txt").col(0));
}

// n threads for every region whatever its work, so that small test data
// take the paths of large data.
struct ThreadCap
{
    unsigned short saved = gOpenMP_core_num.load();
    double savedWork = VLT::gWorkPerThread.load();
    explicit ThreadCap(unsigned short n)
    {
        gOpenMP_core_num = n;
        VLT::gWorkPerThread = 0.0;
    }
    ~ThreadCap()
    {
        gOpenMP_core_num = saved;
        VLT::gWorkPerThread = savedWork;
    }
};

// Sets the stop flag at the given progress message.
struct StopAt
{
    VLT_VeltraneDLL_Control_Data control;
    std::atomic<int> count{0};
    int at = 1;

    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data*)
    {
        auto* self = static_cast<StopAt*>(user);
        if (++self->count == self->at)
            self->control.stop = true;
    }
};

} // namespace varseltest
