#pragma once
// Types shared by the PCA routines and the nodes that store their choices.

namespace VLT {
namespace PCA {

// Decomposition behind PCA and PCA-MD.
enum PCA_Algorithm : int {
    PCA_SVD = 0,
    PCA_NIPALS = 1
};

} // namespace PCA
} // namespace VLT
