#pragma once
// Types shared by the nearest-neighbour routines and the nodes that store their choices.

namespace VLT {
namespace KNN {

// How a neighbour's vote depends on its distance; any value but 0 means none.
enum KNN_DistanceWeight : int {
    DistanceWeight_None = -1,
    DistanceWeight_Reciprocal = 0
};

// How a neighbour's vote depends on the size of its class; any value but 0 means none.
enum KNN_SampleWeight : int {
    SampleWeight_None = -1,
    SampleWeight_Reciprocal = 0
};

} // namespace KNN
} // namespace VLT
