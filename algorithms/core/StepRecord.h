#pragma once
// The record of a run's step as every step message words it; shared by the
// progress functions and the records sent from within long steps.

#include "Progress.h"

#include <string>

namespace VLT {
namespace detail {

void fillStepRecord(VLT_VeltraneDLL_CallBackFun_Data& data, int current, int total, const std::string& title,
                    bool replaceLast);

} // namespace detail
} // namespace VLT
