/*
 * Owns a libsvm svm_parameter together with its class-weight arrays. Every new value, from a
 * constructor, an assignment or the weight setters, goes through assign, which makes its own
 * copies and then frees the old arrays. The byte methods convert the arrays to and from a fixed
 * little-endian layout for the project file. A positive nr_weight always comes with both arrays
 * set.
 */
#include "commands/SvmParameterRecord.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace VLT {
namespace Interfaces {

namespace {
// malloc is required because svm_destroy_param releases the arrays with free. n must be above 0,
// since malloc(0) may return null and would then count as a failure.
template<typename T> T* copyArray(const T* source, int n)
{
    T* copy = static_cast<T*>(std::malloc(sizeof(T) * size_t(n)));
    if (!copy)
        throw std::bad_alloc();
    std::memcpy(copy, source, sizeof(T) * size_t(n));
    return copy;
}
} // namespace

svm_parameter SvmParameterRecord::zeroParameter()
{
    svm_parameter p;
    std::memset(&p, 0, sizeof(p));
    p.weight_label = nullptr;
    p.weight = nullptr;
    return p;
}

SvmParameterRecord::SvmParameterRecord() : m_param(zeroParameter()) {}

// m_param is zeroed first because assign frees the arrays it finds there; unset pointers would be
// passed to free.
SvmParameterRecord::SvmParameterRecord(const svm_parameter& p) : m_param(zeroParameter())
{
    assign(p);
}

SvmParameterRecord::SvmParameterRecord(const SvmParameterRecord& other) : m_param(zeroParameter())
{
    assign(other.m_param);
}

SvmParameterRecord& SvmParameterRecord::operator=(const SvmParameterRecord& other)
{
    assign(other.m_param);
    return *this;
}

SvmParameterRecord::~SvmParameterRecord()
{
    svm_destroy_param(&m_param);
}

void SvmParameterRecord::assign(const svm_parameter& p)
{
    if (&p == &m_param)
        return;
    // Copy the source's arrays before releasing ours: p may share them.
    int* labels = nullptr;
    double* weights = nullptr;
    int n = p.nr_weight;
    if (n > 0 && p.weight_label && p.weight) {
        labels = copyArray(p.weight_label, n);
        // If the second copy fails, the first is freed and m_param is still unchanged.
        try {
            weights = copyArray(p.weight, n);
        } catch (...) {
            std::free(labels);
            throw;
        }
    } else if (n > 0) {
        n = 0;
    }
    releaseWeights();
    // The struct copy brings in the caller's pointers; the lines below replace them at once, or
    // two owners would free the same arrays.
    m_param = p;
    m_param.nr_weight = n;
    m_param.weight_label = labels;
    m_param.weight = weights;
}

void SvmParameterRecord::setWeights(int n, const int* labels, const double* weights)
{
    svm_parameter p = m_param;
    p.nr_weight = n > 0 ? n : 0;
    p.weight_label = const_cast<int*>(labels);
    p.weight = const_cast<double*>(weights);
    assign(p);
}

void SvmParameterRecord::setWeightBytes(int n, const QByteArray& labels, const QByteArray& weights)
{
    // Incomplete trailing entries are dropped: 10 label bytes hold 2 labels.
    const int count = std::max(0, std::min({n, labels.size() / 4, weights.size() / 8}));
    std::vector<int> l(static_cast<size_t>(count));
    std::vector<double> w(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        l[size_t(i)] = int(qFromLittleEndian<qint32>(labels.constData() + 4 * i));
        // The double's bits pass through a 64-bit integer so that the byte order can be converted;
        // 1.0 is stored as 00 00 00 00 00 00 F0 3F.
        const quint64 bits = qFromLittleEndian<quint64>(weights.constData() + 8 * i);
        std::memcpy(&w[size_t(i)], &bits, 8);
    }
    setWeights(count, l.data(), w.data());
}

void SvmParameterRecord::releaseWeights()
{
    svm_destroy_param(&m_param);
    // Nulling keeps the destructor's later call from freeing the arrays twice; nr_weight is left
    // for assign to set.
    m_param.weight_label = nullptr;
    m_param.weight = nullptr;
}

QByteArray SvmParameterRecord::labelBytes() const
{
    QByteArray bytes;
    if (!m_param.weight_label)
        return bytes;
    bytes.resize(4 * m_param.nr_weight);
    for (int i = 0; i < m_param.nr_weight; ++i)
        qToLittleEndian<qint32>(m_param.weight_label[i], bytes.data() + 4 * i);
    return bytes;
}

QByteArray SvmParameterRecord::weightBytes() const
{
    QByteArray bytes;
    if (!m_param.weight)
        return bytes;
    bytes.resize(8 * m_param.nr_weight);
    for (int i = 0; i < m_param.nr_weight; ++i) {
        quint64 bits = 0;
        std::memcpy(&bits, &m_param.weight[i], 8);
        qToLittleEndian<quint64>(bits, bytes.data() + 8 * i);
    }
    return bytes;
}

bool SvmParameterRecord::operator==(const SvmParameterRecord& o) const
{
    const svm_parameter& a = m_param;
    const svm_parameter& b = o.m_param;
    if (a.svm_type != b.svm_type || a.kernel_type != b.kernel_type || a.degree != b.degree
        || a.gamma != b.gamma || a.coef0 != b.coef0 || a.cache_size != b.cache_size || a.eps != b.eps
        || a.C != b.C || a.nr_weight != b.nr_weight || a.nu != b.nu || a.p != b.p
        || a.shrinking != b.shrinking || a.probability != b.probability)
        return false;
    // Weights are compared as bytes, so 0.0 and -0.0 differ here while they match in the scalar
    // fields above.
    return labelBytes() == o.labelBytes() && weightBytes() == o.weightBytes();
}

} // namespace Interfaces
} // namespace VLT
