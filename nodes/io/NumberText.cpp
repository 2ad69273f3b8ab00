#include "io/NumberText.h"

#include <charconv>
#include <cmath>

namespace VLT {
namespace Interfaces {
namespace NumberText {

QString exact(double value)
{
    // A NaN's sign and payload do not survive any reader; one spelling for all.
    if (std::isnan(value))
        return QStringLiteral("nan");
    // The longest shortest form, "-2.2250738585072014e-308", has 24 characters.
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return QString::fromLatin1(text, int(written.ptr - text));
}

} // namespace NumberText
} // namespace Interfaces
} // namespace VLT
