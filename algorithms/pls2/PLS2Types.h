#pragma once
// Types shared by the multi-response PLS routines and the nodes that store
// their records.

namespace VLT {
namespace PLS2 {

// Algorithm choice kept in the result records.
enum PLS_Algorithm : int {
    PLS_SIMPLS = 0,
    PLS_NIPALS = 1,
    PLS_KernelPLS = 2,
    PLS_OPLS = 3
};

} // namespace PLS2
} // namespace VLT
