#include "import/MatHeaderCheck.h"

#include <QFile>

#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace MatHeaderCheck {

namespace {

// zlib never packs more than about 1032 bytes into one.
constexpr std::uint64_t kZlibRatio = 1032;
// Data types of the level 5 form.
constexpr std::uint32_t miINT32 = 5;
constexpr std::uint32_t miUINT32 = 6;
constexpr std::uint32_t miMATRIX = 14;
constexpr std::uint32_t miCOMPRESSED = 15;

struct Reader
{
    const unsigned char* data;
    std::uint64_t size;
    bool swap;

    std::uint32_t u32(std::uint64_t at) const
    {
        std::uint32_t v;
        std::memcpy(&v, data + at, 4);
        return swap ? __builtin_bswap32(v) : v;
    }
};

std::uint64_t padded(std::uint64_t n)
{
    return (n + 7) / 8 * 8;
}

// One tag: its type, payload size and where the next one starts (the small
// form packs type and size into one word and the payload into the next).
struct Tag
{
    std::uint32_t type = 0;
    std::uint64_t bytes = 0;
    std::uint64_t payload = 0;
    std::uint64_t next = 0;
};

bool readTag(const Reader& r, std::uint64_t at, Tag& t)
{
    if (at + 8 > r.size)
        return false;
    const std::uint32_t word = r.u32(at);
    if (word >> 16) {
        t.type = word & 0xFFFF;
        t.bytes = word >> 16;
        t.payload = at + 4;
        t.next = at + 8;
        return t.bytes <= 4;
    }
    t.type = word;
    t.bytes = r.u32(at + 4);
    t.payload = at + 8;
    t.next = t.payload + padded(t.bytes);
    return true;
}

// The array header at the start of a matrix element of `room` bytes: flags,
// dimensions and name must lie inside it, and the dimensions may not ask for
// more elements than `dataRoom` bytes can hold.
bool matrixHeaderFits(const Reader& r, std::uint64_t room, std::uint64_t dataRoom)
{
    Tag t;
    // Array flags.
    if (!readTag(r, 0, t) || t.type != miUINT32 || t.bytes != 8 || t.payload + 8 > room || t.payload + 8 > r.size)
        return false;
    const std::uint32_t cls = r.u32(t.payload) & 0xFF;
    // Dimensions.
    if (!readTag(r, t.next, t) || t.type != miINT32 || t.bytes % 4 != 0 || t.payload + t.bytes > room)
        return false;
    if (t.payload + t.bytes > r.size)
        return true; // beyond the bytes at hand: the library checks the rest
    std::uint64_t elements = 1;
    for (std::uint64_t k = 0; k < t.bytes / 4; ++k) {
        const std::uint32_t d = r.u32(t.payload + 4 * k);
        if (d != 0 && elements > (~std::uint64_t(0)) / d)
            return false;
        elements *= d;
    }
    // Every element of any class but sparse takes at least one byte of data.
    if (cls != 5 && elements > dataRoom)
        return false;
    // Name.
    return readTag(r, t.next, t) && t.payload + t.bytes <= room;
}

bool compressedHeaderFits(const QByteArray& compressed, std::uint64_t dataRoom, bool swap)
{
    unsigned char out[512];
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    z.avail_in = uInt(compressed.size());
    z.next_out = out;
    z.avail_out = sizeof out;
    const int status = inflate(&z, Z_SYNC_FLUSH);
    const std::uint64_t got = sizeof out - z.avail_out;
    inflateEnd(&z);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
        return false;
    const Reader r{out, got, swap};
    Tag t;
    if (!readTag(r, 0, t))
        return got < 8 && status == Z_STREAM_END ? true : false;
    if (t.type != miMATRIX)
        return true; // nothing the reader takes as a matrix
    if (t.bytes > dataRoom)
        return false;
    const Reader inner{out + t.payload, got - t.payload, swap};
    return matrixHeaderFits(inner, t.bytes, dataRoom);
}

// The level 4 form: records of five int32 (type, rows, columns, imaginary
// flag, name length), the name, then the data. The fields are read as the MAT
// library reads them: the type in the machine's order, byte-swapped when it
// is out of range that way; the other fields in the order the type's
// thousands digit declares (0 little-, 1 big-endian), whichever order the
// type itself was found in.
bool level4Fits(QFile& file, std::uint64_t size)
{
    constexpr bool bigEndianMachine = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__;
    std::uint64_t at = 0;
    while (at < size) {
        if (!file.seek(qint64(at)))
            return false;
        const QByteArray head = file.read(20);
        if (head.size() != 20)
            return false;
        std::int32_t v[5];
        std::memcpy(v, head.constData(), sizeof v);
        std::int32_t type = v[0];
        if (type < 0 || type > 4052)
            type = std::int32_t(__builtin_bswap32(std::uint32_t(type)));
        // Only the two IEEE orders (0 and 1) are read.
        if (type < 0 || type > 1999 || (type / 100) % 10 != 0 || (type % 10) > 2)
            return false;
        if ((type / 1000 == 1) != bigEndianMachine)
            for (int k = 1; k < 5; ++k)
                v[k] = std::int32_t(__builtin_bswap32(std::uint32_t(v[k])));
        static const std::uint64_t elementBytes[] = {8, 4, 4, 2, 2, 1};
        const int precision = (type / 10) % 10;
        if (precision > 5 || v[1] < 0 || v[2] < 0 || v[4] < 1)
            return false;
        const std::uint64_t rest = size - at - 20;
        const std::uint64_t name = std::uint64_t(v[4]);
        const std::uint64_t cells = std::uint64_t(v[1]) * std::uint64_t(v[2]);
        if (cells > rest)
            return false;
        const std::uint64_t data = cells * elementBytes[precision] * (v[3] ? 2 : 1);
        if (name > rest || data > rest - name)
            return false;
        at += 20 + name + data;
    }
    return true;
}

} // namespace

bool plausible(const QByteArray& path)
{
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return true; // the library reports it
    const std::uint64_t size = std::uint64_t(file.size());
    const QByteArray head = file.read(128);
    const bool little = head.size() == 128 && head.at(126) == 'I' && head.at(127) == 'M';
    const bool big = head.size() == 128 && head.at(126) == 'M' && head.at(127) == 'I';
    if (!little && !big)
        return level4Fits(file, size);
    const unsigned char* h = reinterpret_cast<const unsigned char*>(head.constData());
    const unsigned version = little ? unsigned(h[124] | (h[125] << 8)) : unsigned((h[124] << 8) | h[125]);
    // The HDF5-based form is left to the library; it reads a header of any
    // other version as the level 4 form.
    if (version == 0x0200)
        return true;
    if (version != 0x0100)
        return level4Fits(file, size);
    std::uint64_t at = 128;
    while (at + 8 <= size) {
        file.seek(qint64(at));
        const QByteArray tagBytes = file.read(8);
        const Reader tag{reinterpret_cast<const unsigned char*>(tagBytes.constData()),
                         std::uint64_t(tagBytes.size()), big};
        Tag t;
        if (!readTag(tag, 0, t))
            return false;
        const std::uint64_t end = at + 8 + t.bytes;
        if (t.next == 8 + padded(t.bytes) && end > size)
            return false;
        if (t.type == miMATRIX) {
            const QByteArray header = file.read(qint64(qMin<std::uint64_t>(t.bytes, 256)));
            const Reader r{reinterpret_cast<const unsigned char*>(header.constData()),
                           std::uint64_t(header.size()), big};
            if (!matrixHeaderFits(r, t.bytes, t.bytes))
                return false;
        } else if (t.type == miCOMPRESSED) {
            const QByteArray compressed = file.read(qint64(qMin<std::uint64_t>(t.bytes, 4096)));
            if (!compressedHeaderFits(compressed, t.bytes * kZlibRatio, big))
                return false;
        }
        // Compressed variables are not padded.
        at += t.type == miCOMPRESSED ? 8 + t.bytes : t.next;
    }
    return true;
}

} // namespace MatHeaderCheck
