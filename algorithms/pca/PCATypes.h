#pragma once
// Types shared by the PCA routines and the nodes that store their records.

namespace VLT {
namespace PCA {

// Decomposition used by PCA and PCA-MD; other values make the model fail.
enum PCA_Algorithm : int {
    PCA_SVD = 0,
    PCA_NIPALS = 1
};

} // namespace PCA
} // namespace VLT
