#pragma once
// A libsvm training-parameter record that owns its two class-weight arrays.
// Copies take their own arrays, so no two records share one and each array is
// released exactly once (with libsvm's svm_destroy_param, hence C allocation).
// The arrays are null when nr_weight is not positive and otherwise hold exactly
// nr_weight entries each.

#include "core/VeltraneQTNodes_global.h"

#include <libsvm/svm.h>

#include <QByteArray>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT SvmParameterRecord
{
public:
    SvmParameterRecord();
    explicit SvmParameterRecord(const svm_parameter& p);
    SvmParameterRecord(const SvmParameterRecord& other);
    SvmParameterRecord& operator=(const SvmParameterRecord& other);
    ~SvmParameterRecord();

    const svm_parameter& get() const { return m_param; }

    // Takes the scalars and copies of the arrays of p; assigning the record its
    // own content changes nothing. A positive count with a missing array gives
    // no weights.
    void assign(const svm_parameter& p);
    // Replaces the weights with the first n labels and weights (none for n < 1).
    void setWeights(int n, const int* labels, const double* weights);

    // As setWeights, from arrays of little-endian 32-bit integers and doubles:
    // no more than n, and no more than both arrays hold whole.
    void setWeightBytes(int n, const QByteArray& labels, const QByteArray& weights);
    // The arrays as consecutive little-endian 32-bit integers and doubles.
    QByteArray labelBytes() const;
    QByteArray weightBytes() const;

    // Field-by-field equality, the array contents included.
    bool operator==(const SvmParameterRecord& o) const;

    // All members 0 and no weights.
    static svm_parameter zeroParameter();

private:
    void releaseWeights();

    svm_parameter m_param;
};

} // namespace Interfaces
} // namespace VLT
