// Every family's leave-one-out cross-validation sends one progress message
// per fold, current 1 .. K of total K, however many folds a path fits
// together, on one thread and on eight. (KNN's folds only hold a pause or
// answer a stop; its line is kept alive by the step under way.)
#include "CrossValidationFamilies.h"
#include "LeaveOneOutCases.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace CP = VLT::CDataPretreat;

namespace {

struct Steps
{
    std::mutex lock;
    std::vector<int> current;
    std::vector<int> total;
    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
    {
        auto* self = static_cast<Steps*>(user);
        std::lock_guard<std::mutex> g(self->lock);
        self->current.push_back(d->current);
        self->total.push_back(d->total);
    }
};

} // namespace

TEST(LeaveOneOutProgress, OneMessagePerFoldInOrderOfTheCount)
{
    const arma::uword n = 20;
    const foldengine::Case c =
        foldengine::makeCase("20 samples", foldengine::structured(n, 12, 40), CP::Scale_None,
                             foldengine::eachAlone(n), false);
    for (CP::ScaleMethod scale : {CP::Scale_None, CP::Scale_Std}) {
        for (unsigned short threads : {1, 8}) {
            const unsigned short saved = gOpenMP_core_num.load();
            gOpenMP_core_num = threads;
            for (const foldengine::CvFamily& f : foldengine::cvFamilies(c, scale, VLT::CV_LeaveOneOut, true)) {
                const std::string what = f.name + (scale == CP::Scale_Std ? ", autoscaled" : "") + ", "
                                       + std::to_string(threads) + " threads";
                Steps steps;
                VLT_VeltraneDLL_Control_Data control;
                ASSERT_EQ(f(control, &Steps::callback, &steps), VLT::Success) << what;
                std::vector<int> expected(n);
                for (arma::uword k = 0; k < n; ++k)
                    expected[k] = static_cast<int>(k + 1);
                std::sort(steps.current.begin(), steps.current.end());
                EXPECT_EQ(steps.current, expected) << what;
                EXPECT_EQ(steps.total, std::vector<int>(n, static_cast<int>(n))) << what;
            }
            gOpenMP_core_num = saved;
        }
    }
}
