#pragma once
// The cells of an import preview. A large table is mostly numbers, so they
// are kept flat at eight bytes a cell; texts and other values are kept aside.
// Reads and writes QVariant like a field of them: a cell never written reads
// as an invalid QVariant.

#include <QVariant>
#include <QVector>
#include <armadillo>

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

// Allocator of the grid's large arrays: huge pages where the system gives
// them, as a table of millions of cells would otherwise fault in page by page.
template<typename T>
struct LargeArrayAllocator
{
    using value_type = T;
    LargeArrayAllocator() = default;
    template<typename U>
    LargeArrayAllocator(const LargeArrayAllocator<U>&) {}
    T* allocate(std::size_t n);
    void deallocate(T* p, std::size_t) { largeArrayFree(p); }
    // Elements are left as they are when no value is given: the grid fills
    // them itself, on several threads, so that no single thread faults in
    // every page of a large table.
    template<typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template<typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template<typename U>
    bool operator==(const LargeArrayAllocator<U>&) const { return true; }
    template<typename U>
    bool operator!=(const LargeArrayAllocator<U>&) const { return false; }

    static void* largeArrayAllocate(std::size_t bytes);
    static void largeArrayFree(void* p);
};

template<typename T>
T* LargeArrayAllocator<T>::allocate(std::size_t n)
{
    return static_cast<T*>(largeArrayAllocate(n * sizeof(T)));
}

class CellGrid
{
public:
    // A writable cell, as cells(i, j) = value.
    class Ref
    {
    public:
        Ref(CellGrid& grid, arma::uword row, arma::uword col) : m_grid(grid), m_row(row), m_col(col) {}
        operator QVariant() const { return m_grid.value(m_row, m_col); }
        Ref& operator=(const QVariant& value)
        {
            m_grid.set(m_row, m_col, value);
            return *this;
        }
        friend bool operator==(const Ref& a, const QVariant& b) { return QVariant(a) == b; }

    private:
        CellGrid& m_grid;
        arma::uword m_row;
        arma::uword m_col;
    };

    CellGrid() = default;
    CellGrid(arma::uword rows, arma::uword cols, int threads = 1) { set_size(rows, cols, threads); }

    // Every cell invalid afterwards; threads share the clearing of a large grid.
    void set_size(arma::uword rows, arma::uword cols, int threads = 1);
    void reset() { set_size(0, 0); }

    QVariant value(arma::uword row, arma::uword col) const;
    void set(arma::uword row, arma::uword col, const QVariant& value);
    // Threads may set numbers of distinct cells at once; set and setText
    // touch the shared side list and must not run beside anything else.
    void setNumber(arma::uword row, arma::uword col, double number)
    {
        const arma::uword k = at(row, col);
        m_numbers[k] = number;
        m_kinds[k] = Number;
    }
    void setText(arma::uword row, arma::uword col, const QString& text) { set(row, col, QVariant(text)); }

    // True for a cell that holds a double.
    bool isNumber(arma::uword row, arma::uword col) const { return m_kinds[at(row, col)] == Number; }
    // The number of a cell that holds a double; false for any other cell.
    bool numberAt(arma::uword row, arma::uword col, double& number) const
    {
        const arma::uword k = at(row, col);
        if (m_kinds[k] != Number)
            return false;
        number = m_numbers[k];
        return true;
    }
    // True for a cell never written (an invalid QVariant).
    bool isUnset(arma::uword row, arma::uword col) const { return m_kinds[at(row, col)] == Invalid; }

    // Exchanges the cells of the two grids.
    void swap(CellGrid& other) noexcept;

    QVariant operator()(arma::uword row, arma::uword col) const { return value(row, col); }
    Ref operator()(arma::uword row, arma::uword col) { return Ref(*this, row, col); }

    // Read-only; set_size changes them.
    arma::uword n_rows = 0;
    arma::uword n_cols = 0;

private:
    enum Kind : quint8 { Invalid, Number, Other };

    arma::uword at(arma::uword row, arma::uword col) const { return row * n_cols + col; }

    // The number of a Number cell, the index into m_others of an Other cell;
    // undefined for an Invalid cell.
    std::vector<double, LargeArrayAllocator<double>> m_numbers;
    std::vector<quint8, LargeArrayAllocator<quint8>> m_kinds;
    QVector<QVariant> m_others;
};
