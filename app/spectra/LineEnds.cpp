/*
 * Brings the line ends of a text to "\n", either in a copy or, for lone returns, in the caller's
 * buffer.
 */
#include "spectra/LineEnds.h"

#include <cstring>

namespace LineEnds {

QByteArray unified(QByteArray bytes)
{
    if (!bytes.contains('\r'))
        return bytes;
    // Pairs go first, or "\r\n" would end up as two line ends.
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    return bytes;
}

QString unified(QString text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void splitAtLoneReturns(char* begin, char* end)
{
    for (char* p = begin; p < end;) {
        char* r = static_cast<char*>(std::memchr(p, '\r', std::size_t(end - p)));
        if (!r)
            return;
        // The end test comes first, so r[1] is not read past the buffer.
        if (r + 1 == end || r[1] != '\n')
            *r = '\n';
        p = r + 1;
    }
}

} // namespace LineEnds
