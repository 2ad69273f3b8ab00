#pragma once
// Types shared by the PCR routines and the nodes that store their records.

namespace VLT {
namespace PCR1 {

// Decomposition used by principal component regression.
enum PCR_Algorithm : int {
    PCR_SVD = 0,
    PCR_NIPALS = 1
};

} // namespace PCR1
} // namespace VLT
