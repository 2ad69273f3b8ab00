#pragma once
// Types shared by hierarchical clustering and the nodes that store its records.

namespace VLT {
namespace HCA {

// Distance between two clusters when they are merged.
enum HCALinkageMethods : int {
    HCA_Single = 0,
    HCA_Complete = 1,
    HCA_Average = 2,
    HCA_Median = 3,
    HCA_Ward = 4
};

} // namespace HCA
} // namespace VLT
