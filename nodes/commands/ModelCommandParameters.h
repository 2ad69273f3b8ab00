#pragma once
// Parameter block shared by the cross-validated model commands: the algorithm
// choice, the cross-validation settings, the weights and the pretreatment choice.
// Each field is named after its XML key; enumerations are kept as their 32-bit values.

#include "core/VeltraneQTNodes_global.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

struct VELTRANEQTNODES_EXPORT ModelCommandParameters
{
    int Algorithm = 0;
    int CV_Type = 0;
    int CV_Y_Order = 0;
    int nFold = 0;
    int nMaxPC = 0;
    int nStartIndex = 0;
    arma::Col<unsigned int> cvIndex;
    arma::Row<double> xWeights;
    arma::Row<double> yWeights;
    int CenterMethod = 0;
    int ScaleMethod = 0;

    // The number of components a command keeps: values below 1 become 2.
    static int correctedMaxPC(int nMaxPC) { return nMaxPC > 0 ? nMaxPC : 2; }

    bool operator==(const ModelCommandParameters& o) const;
};

} // namespace Interfaces
} // namespace VLT
