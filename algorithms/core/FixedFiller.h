#pragma once
// Pseudo-random numbers in [-1, 1) of a fixed seed (splitmix64): an
// iteration that needs starting vectors leaves the library's random state
// untouched and repeats itself exactly.

#include <armadillo>

#include <cstdint>

namespace VLT {
namespace detail {

class FixedFiller
{
public:
    explicit FixedFiller(std::uint64_t seed) : m_state(seed) {}

    double next()
    {
        m_state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-52 - 1.0;
    }

    void fill(double* v, arma::uword n)
    {
        for (arma::uword i = 0; i < n; ++i)
            v[i] = next();
    }

private:
    std::uint64_t m_state;
};

} // namespace detail
} // namespace VLT
