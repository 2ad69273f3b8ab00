#pragma once
// Internal: the multi-response builders take the shared fold loop under
// their own namespace.

#include "core/CVFolds.h"

namespace VLT {
namespace PLS2 {
namespace detail {

using VLT::detail::foldBatch;
using VLT::detail::runFolds;

} // namespace detail
} // namespace PLS2
} // namespace VLT
