/*
 * Keeps the cells in two flat arrays, one of kinds and one of doubles, plus a side list for values
 * that are not doubles. A cell's kind decides whether its double is the number itself, an index
 * into the side list, or meaningless. The allocator at the top serves both arrays and asks for
 * huge pages from 2 MiB on.
 */
#include "tables/CellGrid.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {
const std::size_t kHugePage = std::size_t(2) << 20;
}

template<typename T>
void* LargeArrayAllocator<T>::largeArrayAllocate(std::size_t bytes)
{
    // malloc(0) may return null, so an empty request asks for one byte and null always means
    // failure.
    if (bytes < kHugePage) {
        if (void* p = std::malloc(bytes == 0 ? 1 : bytes))
            return p;
        throw std::bad_alloc();
    }
    // aligned_alloc expects a multiple of the alignment, so 3 MiB becomes 4 MiB.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (p == nullptr)
        throw std::bad_alloc();
    madvise(p, rounded, MADV_HUGEPAGE);
    return p;
}

template<typename T>
void LargeArrayAllocator<T>::largeArrayFree(void* p)
{
    std::free(p);
}

// The bodies above are visible only in this file, so an element type needs its line here to link.
template struct LargeArrayAllocator<double>;
template struct LargeArrayAllocator<quint8>;

void CellGrid::set_size(arma::uword rows, arma::uword cols, int threads)
{
    // Assigned anew rather than resized, so that a smaller grid gives its memory back.
    // The old grid goes first; a failed allocation leaves an empty one.
    n_rows = 0;
    n_cols = 0;
    m_numbers = decltype(m_numbers)();
    m_kinds = decltype(m_kinds)();
    // Only the kinds need clearing: a number is read only where its kind says one was written.
    const std::size_t n = std::size_t(rows * cols);
    m_numbers = decltype(m_numbers)(n);
    m_kinds = decltype(m_kinds)(n);
    // One kind takes one byte, so a block is 2097152 cells; 5000000 cells make three blocks, the
    // last with 805696.
    const long long blocks = static_cast<long long>((n + kHugePage - 1) / kHugePage);
    quint8* kinds = m_kinds.data();
#pragma omp parallel for num_threads(std::max(1, threads)) schedule(static) if (blocks > 1 && threads > 1)
    for (long long b = 0; b < blocks; ++b) {
        const std::size_t from = std::size_t(b) * kHugePage;
        std::memset(kinds + from, Invalid, std::min(kHugePage, n - from));
    }
    n_rows = rows;
    n_cols = cols;
    m_others.clear();
    m_others.squeeze();
}

void CellGrid::swap(CellGrid& other) noexcept
{
    std::swap(n_rows, other.n_rows);
    std::swap(n_cols, other.n_cols);
    m_numbers.swap(other.m_numbers);
    m_kinds.swap(other.m_kinds);
    m_others.swap(other.m_others);
}

QVariant CellGrid::value(arma::uword row, arma::uword col) const
{
    const arma::uword k = at(row, col);
    switch (m_kinds[k]) {
    case Number:
        return QVariant(m_numbers[k]);
    case Other:
        return m_others.at(int(m_numbers[k]));
    default:
        return QVariant();
    }
}

void CellGrid::set(arma::uword row, arma::uword col, const QVariant& value)
{
    const arma::uword k = at(row, col);
    if (!value.isValid()) {
        m_kinds[k] = Invalid;
        return;
    }
    if (value.userType() == QMetaType::Double) {
        setNumber(row, col, value.toDouble());
        return;
    }
    // An overwritten value keeps its slot.
    if (m_kinds[k] == Other) {
        m_others[int(m_numbers[k])] = value;
        return;
    }
    // The size before the append is the new slot's index: with three values kept, the cell stores
    // 3.
    m_numbers[k] = double(m_others.size());
    m_kinds[k] = Other;
    m_others.append(value);
}
