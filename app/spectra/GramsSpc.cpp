/*
 * Opens an SPC file, keeps its raw header bytes and the open stream, and decodes header fields
 * from those bytes on demand. open() settles the format, data type, sample width and X direction,
 * on which the later position arithmetic rests. A Y read goes through readY, readBlock,
 * fixByteOrder and convert: a position from the header counts, raw bytes checked against the file
 * length, little-endian order, then floats. Type-3 subfiles must be read in rising order, with
 * readSubheader, readXData and readYDataXYXY for each, because a position is built from the sizes
 * of the blocks read before it.
 */
#include "spectra/GramsSpc.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr int kMainSize = 512;
constexpr int kOldSize = 256;
constexpr int kSubheaderSize = 32;

// Puts the bytes in little-endian order and copies them into the value, which takes the host to be
// little-endian. The copy lets p point at any byte offset, aligned or not.
template<typename T>
T fromBytes(const unsigned char* p, bool big)
{
    unsigned char b[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        b[i] = big ? p[sizeof(T) - 1 - i] : p[i];
    T value;
    std::memcpy(&value, b, sizeof(T));
    return value;
}

// Products of counts from the file, held far below the int64 limit so that
// the sums of a block position cannot overflow; such a position lies beyond
// any file and is refused when read.
int64_t product(int64_t a, int64_t b)
{
    constexpr int64_t kLimit = int64_t(1) << 61;
    int64_t r = 0;
    // The sign comes from the factors, as r has wrapped after an overflow. A result at the limit
    // stays there when multiplied again: 2^61 times a datum size of 2 or 4 gives 2^61 back, which
    // the nested call in readY needs.
    if (__builtin_mul_overflow(a, b, &r) || r > kLimit || r < -kLimit)
        return (a < 0) != (b < 0) ? -kLimit : kLimit;
    return r;
}

// The text is cut at 255 characters. A pattern with a single %lld simply leaves b unused.
std::string format(const char* pattern, long long a, long long b = 0)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

} // namespace

gramsspc::gramsspc()
{
    std::memset(mainHeader, 0, sizeof mainHeader);
    std::memset(oldHeader, 0, sizeof oldHeader);
    // With these bits set, a missing file, a failed seek and a short read all arrive as
    // std::ios_base::failure, so one catch around a group of stream calls is enough.
    stream.exceptions(std::ios::badbit | std::ios::eofbit | std::ios::failbit);
}

gramsspc::~gramsspc()
{
    close();
}

// close() leaves this text alone, so open() can compose the reason for a refusal and then close.
void gramsspc::compose(const std::string& text)
{
    lastDiagnostic = text;
}

const std::string& gramsspc::diagnostic() const
{
    return lastDiagnostic;
}

bool gramsspc::bigEndian() const
{
    // 'L' files store every multi-byte number big-endian, the header too.
    return fileFormat == 2;
}

int32_t gramsspc::mainInt32(int offset) const
{
    return fromBytes<int32_t>(mainHeader + offset, bigEndian());
}

double gramsspc::mainDouble(int offset) const
{
    return fromBytes<double>(mainHeader + offset, bigEndian());
}

float gramsspc::oldFloat(int offset) const
{
    return fromBytes<float>(oldHeader + offset, false);
}

int gramsspc::datumSize() const
{
    return is16Bit ? 2 : 4;
}

void gramsspc::close()
{
    if (stream.is_open()) {
        // Closing can throw because of the exception mask, and the destructor calls this method,
        // where an escaping exception would end the program.
        try {
            stream.close();
        } catch (const std::ios_base::failure&) {
        }
    }
    stream.clear();
    std::memset(mainHeader, 0, sizeof mainHeader);
    std::memset(oldHeader, 0, sizeof oldHeader);
    // Format 0 marks a closed reader: readY and readXData refuse it before they look at the
    // headers.
    fileFormat = 0;
    fileType = 0;
    is16Bit = 0;
    xDirection = 0;
    fileLength = 0;
    fileName.clear();
    m_outOfMemory = false;
}

bool gramsspc::open(const std::string& path)
{
    if (path.empty())
        return false;
    if (fileFormat != 0 || stream.is_open())
        close();
    try {
        stream.open(path, std::ios::in | std::ios::binary);
        stream.seekg(0, std::ios::end);
        // This length is the bound that readBlock holds each later position and size against.
        fileLength = int64_t(stream.tellg());
        stream.seekg(1);
        char version = 0;
        stream.read(&version, 1);
        if (version != 'K' && version != 'L' && version != 'M') {
            char text[512];
            std::snprintf(text, sizeof text, "Bad fversn: %x\nFile exists but is not a valid SPC file: %s",
                          unsigned(static_cast<unsigned char>(version)), path.c_str());
            compose(text);
            close();
            return false;
        }
        stream.seekg(0);
        if (version == 'M') {
            stream.read(reinterpret_cast<char*>(oldHeader), kOldSize);
            fileFormat = 3;
        } else {
            stream.read(reinterpret_cast<char*>(mainHeader), kMainSize);
            fileFormat = version == 'K' ? 1 : 2;
        }
    } catch (const std::ios_base::failure&) {
        // Missing, unreadable or shorter than its header.
        close();
        return false;
    }

    if (fileFormat == 3) {
        fileType = 1;
        is16Bit = oldHeader[0] & 0x01;
        const float first = oldFloat(8);
        const float last = oldFloat(12);
        // Equal limits give 0, and so does a NaN limit, for which both comparisons are false.
        xDirection = last > first ? 1 : first > last ? 2 : 0;
        if (xDirection == 0) {
            compose("Corrupt SPC file in old format: " + path);
            close();
            return false;
        }
    } else {
        const unsigned char flags = mainHeader[0];
        // Flag 0x80 means the file stores X values and 0x40 that each subfile has its own: 0xC0
        // gives type 3, 0x80 type 2, neither type 1.
        fileType = (flags & 0x80) ? ((flags & 0x40) ? 3 : 2) : 1;
        is16Bit = flags & 0x01;
        const double first = mainDouble(8);
        const double last = mainDouble(16);
        xDirection = last > first ? 1 : first > last ? 2 : 0;
        // Equal limits are accepted when X values are stored. A type-2 file of that kind opens,
        // but voidRequest then answers its reads with the empty array; type 3 does not depend on
        // the direction.
        if (xDirection == 0 && !(flags & 0x80)) {
            compose("Corrupt SPC file: " + path);
            close();
            return false;
        }
        // A per-subfile X flag without the X array flag names no layout.
        if ((flags & 0x40) && !(flags & 0x80)) {
            compose("Corrupt SPC file: " + path);
            close();
            return false;
        }
    }
    fileName = path;
    return true;
}

int gramsspc::getFileType() const
{
    return fileType;
}

// An old-format file gives 0 here, although readYData takes its one subfile as n = 1.
int gramsspc::getSubfileCount() const
{
    return fileFormat == 1 || fileFormat == 2 ? mainInt32(24) : 0;
}

double gramsspc::getFirstX() const
{
    if (fileType != 1)
        return std::numeric_limits<double>::quiet_NaN();
    return fileFormat == 3 ? double(oldFloat(8)) : mainDouble(8);
}

double gramsspc::getLastX() const
{
    if (fileType != 1)
        return std::numeric_limits<double>::quiet_NaN();
    return fileFormat == 3 ? double(oldFloat(12)) : mainDouble(16);
}

// Belongs to the last Y read: readY and readXData set it to 0 and convert fills it in. Ask for it
// before the next X read. After a void request it stays 0, which tells the one-element array from
// real data.
int gramsspc::getPointCount() const
{
    return pointCount;
}

// Tells a request the file has nothing for from a failure. Callers have already refused n below 1.
// The unsigned comparison takes a stored count with its top bit set as a large number, not a
// negative one, and the negated float comparison also catches NaN.
bool gramsspc::voidRequest(int n) const
{
    if (fileFormat == 3) {
        if (n > 1 || !(oldFloat(4) > 0))
            return true;
    } else if (uint32_t(n) > uint32_t(mainInt32(24)) || mainInt32(4) == 0) {
        return true;
    }
    return (fileType == 1 || fileType == 2) && xDirection == 0;
}

std::unique_ptr<unsigned char[]> gramsspc::readBlock(int64_t position, int64_t count, int width)
{
    if (position < 0) {
        compose("blkindex == -1 in file: " + fileName);
        return nullptr;
    }
    const int64_t size = product(count, width);
    // Comparing size with the bytes left avoids the sum position + size, and the test of position
    // before it keeps that difference from going negative. In a file of 1000 bytes, 114 four-byte
    // values at 544 just fit (456 bytes) and 115 are refused. The int limit on count is what lets
    // convert store it in pointCount.
    if (count < 0 || count > std::numeric_limits<int>::max() || position > fileLength
        || size > fileLength - position) {
        compose(format("Problems retrieving the Y data:\noffset: %lld\n  block size: %lld", position, size));
        return nullptr;
    }
    // The nothrow form turns a shortage of memory into a null result and the m_outOfMemory flag,
    // so callers can tell it from a bad file.
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size_t(std::max<int64_t>(size, 1))]);
    if (!bytes) {
        compose("Problems allocating memory for <rawdata>");
        m_outOfMemory = true;
        return nullptr;
    }
    try {
        stream.clear();
        stream.seekg(position);
        if (size > 0)
            stream.read(reinterpret_cast<char*>(bytes.get()), size);
    } catch (const std::ios_base::failure&) {
        stream.clear();
        compose(format("Problems retrieving the Y data:\noffset: %lld\n  block size: %lld", position, size));
        return nullptr;
    }
    return bytes;
}

// Leaves the values little-endian, as convert expects. 'L' files have each value reversed. Old
// files store a 4-byte value with its high 16-bit half first, so the halves change places: 01 00
// 02 00 becomes 02 00 01 00, which is 65538. Old 2-byte values and 'K' files need no change.
void gramsspc::fixByteOrder(unsigned char* bytes, int64_t count, int width) const
{
    if (fileFormat == 2) {
        for (int64_t i = 0; i < count; ++i)
            std::reverse(bytes + i * width, bytes + (i + 1) * width);
    } else if (fileFormat == 3 && width == 4) {
        for (int64_t i = 0; i < count; ++i) {
            unsigned char* v = bytes + i * 4;
            std::swap(v[0], v[2]);
            std::swap(v[1], v[3]);
        }
    }
}

// Integers are fractions scaled by a power of two, 2^(exponent - 16) or 2^(exponent - 32): a
// 16-bit 16384 with exponent 4 gives 16384 / 4096 = 4. Exponent -128 marks 4-byte values that are
// floats already and are copied as they are; the 16-bit test comes first, so the mark has no
// effect on 2-byte data.
std::unique_ptr<float[]> gramsspc::convert(std::unique_ptr<unsigned char[]> bytes, int64_t count, int exponent)
{
    std::unique_ptr<float[]> values(new (std::nothrow) float[size_t(std::max<int64_t>(count, 1))]);
    if (!values) {
        compose("Problems allocating memory for <rawdata>");
        m_outOfMemory = true;
        return nullptr;
    }
    if (is16Bit) {
        const float factor = float(std::ldexp(1.0, exponent - 16));
        for (int64_t i = 0; i < count; ++i)
            values[i] = float(fromBytes<int16_t>(bytes.get() + 2 * i, false)) * factor;
    } else if (exponent == -128) {
        std::memcpy(values.get(), bytes.get(), size_t(count) * 4);
    } else {
        const float factor = float(std::ldexp(1.0, exponent - 32));
        for (int64_t i = 0; i < count; ++i)
            values[i] = float(fromBytes<int32_t>(bytes.get() + 4 * i, false)) * factor;
    }
    pointCount = int(count);
    return values;
}

// Fetches the exponent from the header of subfile n in a file of type 1 or 2. The step from one
// subheader to the next is the same throughout, since those subfiles share one point count.
int gramsspc::getFexp(int n)
{
    const int64_t points = mainInt32(4);
    const int64_t dataInc = points * datumSize();
    const int64_t xDatInc = (mainHeader[0] & 0x80) ? points * 4 : 0;
    const int64_t index = kMainSize + xDatInc + product(dataInc + kSubheaderSize, n - 1);
    std::unique_ptr<unsigned char[]> header = readBlock(index, kSubheaderSize, 1);
    if (!header) {
        compose("Error reading in subheader in gramsspc::getFexp()\nxDatInc: " + std::to_string(xDatInc)
                + "\ndataInc:" + std::to_string(dataInc) + "\nFilenum:" + std::to_string(n)
                + "\nhdrIndx:" + std::to_string(index) + "\nnpts:" + std::to_string(points));
        return 0;
    }
    // The byte is signed, so 0x80 gives -128, the mark for float data in convert.
    return static_cast<signed char>(header[1]);
}

std::unique_ptr<float[]> gramsspc::readYData(int n)
{
    return readY(n, false);
}

std::unique_ptr<float[]> gramsspc::readYDataXYXY(int n)
{
    return readY(n, true);
}

// Shared by both public Y readers; perSubfileX is true for the type-3 one, and a call that does
// not fit the file's type gives null. A request the file has nothing for gives a one-element array
// with pointCount 0.
std::unique_ptr<float[]> gramsspc::readY(int n, bool perSubfileX)
{
    if (fileFormat < 1 || fileFormat > 3) {
        compose("Invalid access to a newly created file.");
        return nullptr;
    }
    pointCount = 0;
    if (!stream.is_open())
        return nullptr;
    if (fileType < 1 || fileType > 3) {
        compose(format("Unexpected SPC file type: %lld", fileType));
        return nullptr;
    }
    // Beyond the last subfile of data types 1 and 2 is a void request; a
    // type-3 subfile must exist, its position depends on those before it.
    const int32_t subfiles = fileFormat == 3 ? 1 : mainInt32(24);
    if ((fileFormat == 3 && n != 1) || n < 1 || (perSubfileX && subfiles != 1 && n > subfiles)) {
        compose("Invalid filenum: " + std::to_string(n) + "\nFilename:" + fileName);
        return nullptr;
    }
    if (voidRequest(n))
        return std::unique_ptr<float[]>(new float[1]);

    const int d = datumSize();
    Block block;
    if (fileFormat == 3) {
        block.position = kOldSize + kSubheaderSize;
        // A float count beyond any file is refused when the block is read.
        const float points = oldFloat(4);
        // The cap comes before the conversion because a float beyond the int64 range has no
        // defined integer value. 4.0e9 is above the int limit in readBlock, so a capped count is
        // refused there.
        block.count = points < 4.0e9f ? int64_t(points) : int64_t(4.0e9);
    } else if (fileType == 3) {
        if (!perSubfileX)
            return nullptr;
        // The sum must already include this subfile's own X block, so readXData(n) has to come
        // before the Y read.
        block.position = kMainSize + int64_t(kSubheaderSize) * n + xyXDataBlock + xyYDataBlock;
        block.count = int64_t(subfilePointCount);
        qDebug() << "yBlkSize" << block.count * d << "datumsize" << d;
    } else {
        if (perSubfileX)
            return nullptr;
        const int64_t points = mainInt32(4);
        const int64_t x = fileType == 2 ? points * 4 : 0;
        // For type 1 with 100 four-byte points, n = 3 gives 512 + 32 * 3 + 2 * 100 * 4 = 1408,
        // right behind the subheader that getFexp finds at 512 + 2 * 432 = 1376.
        block.position = kMainSize + x + int64_t(kSubheaderSize) * n + product(product(n - 1, points), d);
        block.count = points;
    }
    std::unique_ptr<unsigned char[]> bytes = readBlock(block.position, block.count, d);
    if (!bytes)
        return nullptr;
    // Moves the start of the next subfile past this block. Reading the same Y block twice would
    // count it twice and shift the positions that follow.
    if (fileType == 3)
        xyYDataBlock += block.count * d;
    fixByteOrder(bytes.get(), block.count, d);

    // An old file keeps its exponent in its header, a file with one subfile in the main header,
    // and other files in the subheaders; for type 3 readSubheader has already fetched it.
    int exponent = 0;
    if (fileFormat == 3)
        exponent = fromBytes<int16_t>(oldHeader + 2, false);
    else if (mainInt32(24) == 1)
        exponent = static_cast<signed char>(mainHeader[3]);
    else
        exponent = perSubfileX ? subfileExponent : getFexp(n);
    return convert(std::move(bytes), block.count, exponent);
}

std::unique_ptr<float[]> gramsspc::readXData(int n)
{
    if (fileFormat < 1 || fileFormat > 3) {
        compose("Invalid access to a newly created file.");
        return nullptr;
    }
    pointCount = 0;
    if (!stream.is_open())
        return nullptr;
    if (fileType < 1 || fileType > 3) {
        compose(format("Unexpected SPC file type: %lld", fileType));
        return nullptr;
    }
    const int32_t subfiles = fileFormat == 3 ? 1 : mainInt32(24);
    if (n < 1 || (fileFormat == 3 && n != 1) || (subfiles != 1 && n > subfiles)) {
        compose("Invalid filenum: " + std::to_string(n) + "\nFilename:" + fileName);
        return nullptr;
    }
    // Type 1 stores no X values, so the caller derives them from getFirstX, getLastX and the point
    // count.
    if (fileType == 1 || voidRequest(n)) {
        // Callers size a type-3 X array by the subfile's count.
        if (fileType == 3)
            subfilePointCount = 0;
        return std::unique_ptr<float[]>(new float[1]);
    }

    Block block;
    if (fileType == 2) {
        block.position = kMainSize;
        block.count = mainInt32(4);
        qDebug() << "xBlkSize" << block.count * 4 << "index1:" << block.position;
    } else {
        block.position = kMainSize + int64_t(kSubheaderSize) * n + xyXDataBlock + xyYDataBlock;
        block.count = int64_t(subfilePointCount);
    }
    std::unique_ptr<unsigned char[]> bytes = readBlock(block.position, block.count, 4);
    if (!bytes) {
        // With the count at 0, the Y read that follows for this subfile asks for no values.
        if (fileType == 3)
            subfilePointCount = 0;
        return nullptr;
    }
    if (fileType == 3)
        xyXDataBlock += block.count * 4;
    // Old files are always type 1 and have returned above, so 'L' is the one format here whose
    // bytes need turning.
    if (fileFormat == 2)
        fixByteOrder(bytes.get(), block.count, 4);
    std::unique_ptr<float[]> values(new float[size_t(std::max<int64_t>(block.count, 1))]);
    std::memcpy(values.get(), bytes.get(), size_t(block.count) * 4);
    return values;
}

void gramsspc::readSubheader(int n)
{
    if (fileType != 3 || !stream.is_open() || n < 1)
        return;
    // With subfiles of 10 and 20 four-byte points, the second subheader is at 512 + 32 + 40 + 40 =
    // 624 and its X block at 656, provided both blocks of the first subfile have been read.
    const int64_t index = kMainSize + int64_t(kSubheaderSize) * (n - 1) + xyXDataBlock + xyYDataBlock;
    qDebug() << "XY_XDataBlock" << xyXDataBlock << "XY_YDataBlock" << xyYDataBlock << "hdrIndx" << index;
    std::unique_ptr<unsigned char[]> header = readBlock(index, kSubheaderSize, 1);
    if (!header) {
        // The X and Y reads of this subfile then find nothing to read.
        subfilePointCount = 0;
        return;
    }
    subfileExponent = static_cast<signed char>(header[1]);
    subfilePointCount = double(fromBytes<uint32_t>(header.get() + 16, bigEndian()));
}
