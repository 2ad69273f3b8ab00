#pragma once
// Types shared by the hierarchical clustering routines and the nodes that store their choices.

namespace VLT {
namespace HCA {

// How the distance from a newly merged cluster to every other cluster is found.
enum HCALinkageMethods : int {
    Single_Linkage = 0,
    Complete_Linkage = 1,
    Average_Linkage = 2,
    Median_Linkage = 3,
    Ward_Linkage = 4
};

} // namespace HCA
} // namespace VLT
