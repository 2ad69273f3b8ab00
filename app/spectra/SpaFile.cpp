/*
 * Reads a whole SPA file into memory and takes one spectrum from it. The text block, found through
 * a fixed offset, gives the format, the X range and the serial number; the directory gives the
 * place of the floats. Everything is gathered in a local record that replaces the caller's once
 * all checks have passed. The X values are not stored in the file but computed from the range and
 * the point count.
 */
#include "spectra/SpaFile.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

constexpr qint64 kDirectoryStart = 288;
constexpr qint64 kTextOffsetAt = 354;
constexpr qint64 kPointCountAt = 564;

// Labels in English and, as code page 936 bytes, in Chinese.
const char* const kFinalFormatPatterns[] = {" Final format: %99s",
                                            " \xd7\xee\xd6\xd5\xb8\xf1\xca\xbd"
                                            ": %99s"};
const char* const kSerialPatterns[] = {" Instrument serial number: %99s",
                                       " \xd2\xc7\xc6\xf7\xd0\xf2\xc1\xd0\xba\xc5"
                                       ": %99s"};

// Builds the value from little-endian bytes whatever the host's own order: 10 27 00 00 gives
// 10000. The caller must make sure that four bytes from at lie inside data.
qint32 int32At(const QByteArray& data, qint64 at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(data.at(int(at + i)));
    return qint32(v);
}

float floatAt(const QByteArray& data, qint64 at)
{
    const quint32 bits = quint32(int32At(data, at));
    float value;
    // Copies the bit pattern, because reading the integer through a float pointer would break C++
    // aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The lines of the text block, each with its line feed; the last may lack one.
QList<QByteArray> textLines(const QByteArray& data, qint64 offset)
{
    QList<QByteArray> lines;
    if (offset < 0 || offset >= data.size())
        return lines;
    int start = int(offset);
    while (start < data.size()) {
        const int feed = data.indexOf('\n', start);
        const int end = feed < 0 ? data.size() : feed + 1;
        lines.append(data.mid(start, end - start));
        start = end;
    }
    return lines;
}

void copyCut(char (&target)[100], const QByteArray& text)
{
    const int n = qMin(text.size(), 99);
    std::memcpy(target, text.constData(), size_t(n));
    target[n] = '\0';
}

} // namespace

namespace SpaFile {

bool readspaFile(const QString& path, ReadSpa_Result& result)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    file.close();
    // With these 568 bytes present, the reads at both fixed positions stay inside data.
    if (data.size() < kPointCountAt + 4)
        return false;

    ReadSpa_Result read;
    const QList<QByteArray> lines = textLines(data, int32At(data, kTextOffsetAt));
    char word[100];
    for (const QByteArray& line : lines) {
        // The match serves to find the line; word is not used as the value, since %s stops at the
        // first space.
        if (std::sscanf(line.constData(), kFinalFormatPatterns[0], word) == 1
            || std::sscanf(line.constData(), kFinalFormatPatterns[1], word) == 1) {
            // The value is everything between the first colon and the next.
            copyCut(read.finalFormat, line.split(':').value(1).trimmed());
            break;
        }
    }
    for (const QByteArray& line : lines) {
        float a = 0, b = 0, c = 0;
        // Takes the first line of the form word, number, word, number, word, number; a count below
        // 3 means that some number was missing.
        if (std::sscanf(line.constData(), "%*s %f %*s %f %*s %f", &a, &b, &c) == 3) {
            read.leadValue = a;
            read.xFirst = b;
            read.xLast = c;
            break;
        }
    }
    for (const QByteArray& line : lines) {
        if (std::sscanf(line.constData(), kSerialPatterns[0], word) == 1
            || std::sscanf(line.constData(), kSerialPatterns[1], word) == 1) {
            copyCut(read.serialNumber, QByteArray(word));
            break;
        }
    }

    const qint32 n = int32At(data, kPointCountAt);
    qint64 dataOffset = -1;
    // The search moves in steps of two bytes and ends at the first entry of type 3, whose offset
    // follows directly after it.
    for (qint64 at = kDirectoryStart; at + 2 <= data.size(); at += 2) {
        const quint16 word16 = quint16(quint8(data.at(int(at))) | (quint8(data.at(int(at + 1))) << 8));
        if (word16 == 3) {
            if (at + 6 <= data.size())
                dataOffset = int32At(data, at + 2);
            break;
        }
    }
    // The count is widened to 64 bits before it is multiplied, so a huge one cannot wrap round and
    // pass. A count of 0 passes and gives empty columns.
    if (dataOffset < 0 || n < 0 || dataOffset + 4 * qint64(n) > data.size())
        return false;

    read.xCount = n;
    read.axisValues.set_size(arma::uword(n));
    read.spectrumValues.set_size(arma::uword(n));
    // A one-point spectrum sits at its first X.
    const float step = n > 1 ? (read.xLast - read.xFirst) / float(n - 1) : 0.0f;
    for (qint32 j = 0; j < n; ++j) {
        // From 4000 to 400 with 1801 points the step is -2, so j = 3 lies at 3994.
        read.axisValues(arma::uword(j)) = double(float(j) * step + read.xFirst);
        read.spectrumValues(arma::uword(j)) = double(floatAt(data, dataOffset + 4 * qint64(j)));
    }
    result = read;
    return true;
}

} // namespace SpaFile
