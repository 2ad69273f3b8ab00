#pragma once

#include <QtGlobal>

#include <climits>
#include <cstdint>

// qRound of any double as Qwt's drawing gets it on x86. Qwt rounds the pixels
// of missing (NaN) and far-off points too, where qRound's sum overflows; the
// layers put such points on the pixels Qwt puts them on, so they take the
// same result without the overflow: a double beyond int converts to INT_MIN
// there, and the sum wraps.
namespace PixelRound {

inline int truncated(double d)
{
    return (d > -2147483649.0 && d < 2147483648.0) ? static_cast<int>(d) : INT_MIN;
}

inline int of(double d)
{
    if (d > -2147483647.0 && d < 2147483647.0)
        return qRound(d);
    if (d >= 0.0)
        return truncated(d + 0.5);
    const int below = truncated(d - 1);
    const int rest = truncated(d - static_cast<double>(below) + 0.5);
    return static_cast<int>(static_cast<std::uint32_t>(below) + static_cast<std::uint32_t>(rest));
}

} // namespace PixelRound
