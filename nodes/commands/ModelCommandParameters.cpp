/*
 * Compares two parameter blocks field by field, vectors by shape and content.
 */
#include "commands/ModelCommandParameters.h"

namespace VLT {
namespace Interfaces {

namespace {
template<typename V> bool sameVector(const V& a, const V& b)
{
    // Shapes are compared first because Armadillo raises an error for == on different sizes. Two
    // empty vectors of the same shape count as equal, and a NaN element makes the vectors differ.
    return a.n_rows == b.n_rows && a.n_cols == b.n_cols
           && (a.n_elem == 0 || arma::all(arma::vectorise(a == b)));
}
}

bool ModelCommandParameters::operator==(const ModelCommandParameters& o) const
{
    return Algorithm == o.Algorithm && CV_Type == o.CV_Type && CV_Y_Order == o.CV_Y_Order
           && nFold == o.nFold && nMaxPC == o.nMaxPC && nStartIndex == o.nStartIndex
           && sameVector(cvIndex, o.cvIndex) && sameVector(xWeights, o.xWeights)
           && sameVector(yWeights, o.yWeights) && CenterMethod == o.CenterMethod
           && ScaleMethod == o.ScaleMethod;
}

} // namespace Interfaces
} // namespace VLT
