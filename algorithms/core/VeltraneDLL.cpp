#include "VeltraneDLL.h"
#include "VeltraneDllLanguage.h"

#include <omp.h>

std::atomic<unsigned short> gOpenMP_core_num{0};
std::atomic<bool> gCalculate_x_residual{false};
std::atomic<bool> gUsing_Unscrambler_HotellingT2Limits{true};

int nVeltraneDLL = 0;

int fnVeltraneDLL()
{
    return 42;
}

CVeltraneDLL::CVeltraneDLL() = default;

CVeltraneDLL::~CVeltraneDLL()
{
    VLT::VeltraneDllLanguage::releaseInstance();
}

unsigned short get_CPU_Core_Num()
{
    return static_cast<unsigned short>(omp_get_num_procs());
}

namespace VLT {

int openmpThreadCount()
{
    int n = omp_get_num_procs();
    const int cap = gOpenMP_core_num.load();
    if (cap != 0 && cap < n)
        n = cap;
    return n < 1 ? 1 : n;
}

} // namespace VLT
