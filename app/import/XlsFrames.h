#pragma once
// What the .xls reader process (helpers/xls-reader) writes to its standard
// output and the program reads: a fixed magic, then frames of one type byte,
// a 4-byte little-endian payload length and the payload. Plain C++, shared by
// both sides.
//
// "sheets PATH" answers with one SheetName frame per sheet, then End.
// "sheet PATH INDEX" answers with Dimensions, Present (once the cells are
// counted), one cell frame per cell that holds a value, then End.
// Either may answer Failure instead, at any point.

#include <cstdint>
#include <string>

namespace XlsFrames {

constexpr char kMagic[] = "VLTXLS1\n";
constexpr std::size_t kMagicSize = sizeof(kMagic) - 1;
constexpr std::size_t kHeaderSize = 5;
// No payload of a sound answer comes near this (a cell's text is at most
// 32767 characters).
constexpr std::uint32_t kMaxPayload = 1u << 20;

enum Type : char {
    SheetName = 'S',   // UTF-8 name
    Dimensions = 'D',  // u32 rows, u32 columns as the sheet declares them
    Present = 'P',     // u32 high, u32 low: cells that hold a value
    IntCell = 'I',     // u32 row, u32 column, i32 value
    RealCell = 'F',    // u32 row, u32 column, IEEE double
    TextCell = 'T',    // u32 row, u32 column, UTF-8 text
    Failure = 'E',     // u32 code
    End = 'Z'          // empty
};

enum FailureCode : std::uint32_t {
    CannotOpen = 1,    // FreeXL refused the file
    NoSuchSheet = 2,   // the index names no sheet
    OutOfMemory = 3,
    BadArguments = 4,
    NoWorkbook = 5     // FreeXL answered without a workbook, as it does when its memory runs out
};

inline void putU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

inline std::uint32_t getU32(const char* p)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

inline void appendFrame(std::string& out, Type type, const std::string& payload)
{
    out.push_back(static_cast<char>(type));
    putU32(out, static_cast<std::uint32_t>(payload.size()));
    out += payload;
}

} // namespace XlsFrames
