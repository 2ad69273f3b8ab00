#pragma once
// Types shared by the PLS-family routines and the nodes that store their records.

namespace VLT {
namespace PLS1 {

// Algorithm choice kept in the result records. It is recorded only: every
// PLS1 routine computes with the NIPALS kernel whatever the value.
enum PLS_Algorithm : int {
    PLS_SIMPLS = 0,
    PLS_NIPALS = 1,
    PLS_KernelPLS = 2,
    PLS_OPLS = 3
};

} // namespace PLS1
} // namespace VLT
