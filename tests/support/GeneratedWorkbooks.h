#pragma once
// Workbooks of any size, written for tests and benchmarks: an .xlsx package
// of one sheet or more (QuaZip), and an .xls of sheets of numbers (a BIFF8
// workbook stream in a compound file of 512-byte sectors) whose declared
// extent may exceed its cells.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace GeneratedWorkbooks {

// "A", ..., "Z", "AA", ...; column counts from 1.
inline QByteArray columnName(int column)
{
    QByteArray name;
    while (column > 0) {
        name.prepend(char('A' + (column - 1) % 26));
        column = (column - 1) / 26;
    }
    return name;
}

// One cell of an .xlsx sheet: 1-based row and column, a number or an inline text.
struct XlsxCell
{
    int row;
    int column;
    QByteArray number; // empty for a text
    QByteArray text;
};

// Sheets of the given names and cell data (the content of sheetData), in order.
inline bool writeXlsxSheets(const QString& path, const std::vector<std::pair<QByteArray, QByteArray>>& sheets)
{
    const QByteArray types
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
          "ContentType=\"application/xml\"/></Types>";
    const QByteArray rels
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
          "Target=\"xl/workbook.xml\"/></Relationships>";
    QByteArray workbook = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
                          "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    QByteArray workbookRels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    std::vector<std::pair<QByteArray, QByteArray>> parts
        = {{"[Content_Types].xml", types}, {"_rels/.rels", rels}};
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        const QByteArray n = QByteArray::number(qulonglong(k + 1));
        workbook += "<sheet name=\"" + sheets[k].first + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        workbookRels += "<Relationship Id=\"rId" + n
                        + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                          "Target=\"worksheets/sheet"
                        + n + ".xml\"/>";
        parts.emplace_back("xl/worksheets/sheet" + n + ".xml",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                               + sheets[k].second + "</sheetData></worksheet>");
    }
    parts.emplace_back("xl/workbook.xml", workbook + "</sheets></workbook>");
    parts.emplace_back("xl/_rels/workbook.xml.rels", workbookRels + "</Relationships>");
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto& part : parts) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(part.first)))
            || file.write(part.second) != part.second.size())
            return false;
        file.close();
        if (file.getZipError() != 0)
            return false;
    }
    zip.close();
    return zip.getZipError() == 0;
}

// One sheet "S".
inline bool writeXlsx(const QString& path, const QByteArray& sheetData)
{
    return writeXlsxSheets(path, {{"S", sheetData}});
}

// The cells, in the order given (rows must rise).
inline bool writeXlsx(const QString& path, const std::vector<XlsxCell>& cells)
{
    QByteArray data;
    int row = 0;
    for (const XlsxCell& c : cells) {
        if (c.row != row) {
            if (row > 0)
                data += "</row>";
            row = c.row;
            data += "<row r=\"" + QByteArray::number(row) + "\">";
        }
        const QByteArray ref = columnName(c.column) + QByteArray::number(c.row);
        if (c.number.isEmpty())
            data += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + c.text + "</t></is></c>";
        else
            data += "<c r=\"" + ref + "\"><v>" + c.number + "</v></c>";
    }
    if (row > 0)
        data += "</row>";
    return writeXlsx(path, data);
}

// rows x columns: a header row of texts "v1", "v2", ..., then numbers.
inline bool writeXlsxGrid(const QString& path, int rows, int columns)
{
    QByteArray data;
    for (int i = 1; i <= rows; ++i) {
        data += "<row r=\"" + QByteArray::number(i) + "\">";
        for (int j = 1; j <= columns; ++j) {
            const QByteArray ref = columnName(j) + QByteArray::number(i);
            if (i == 1)
                data += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>v" + QByteArray::number(j) + "</t></is></c>";
            else
                data += "<c r=\"" + ref + "\"><v>" + QByteArray::number((i * 7 + j) % 1000) + ".5</v></c>";
        }
        data += "</row>";
    }
    return writeXlsx(path, data);
}

namespace detail {

inline void put16(QByteArray& b, std::uint32_t v)
{
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}

inline void put32(QByteArray& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

inline void record(QByteArray& b, std::uint16_t type, const QByteArray& payload)
{
    put16(b, type);
    put16(b, std::uint32_t(payload.size()));
    b += payload;
}

inline QByteArray bof(std::uint16_t kind)
{
    QByteArray p;
    put16(p, 0x0600);
    put16(p, kind);
    put16(p, 0x0DBB);
    put16(p, 0x07CC);
    put32(p, 0);
    put32(p, 0x0006);
    return p;
}

// The stream as the only entry of a compound file.
inline QByteArray compoundFile(QByteArray stream)
{
    constexpr int kSector = 512;
    // Short streams would live in the mini stream; this one never is.
    if (stream.size() < 4096)
        stream.append(4096 - stream.size(), '\0');
    stream.append((kSector - stream.size() % kSector) % kSector, '\0');
    const std::uint32_t streamSectors = std::uint32_t(stream.size() / kSector);
    // The header lists 109 FAT sectors; further ones are listed in DIFAT
    // sectors of 127 entries and a link each.
    std::uint32_t fatSectors = 1, difatSectors = 0;
    for (;;) {
        difatSectors = fatSectors > 109 ? (fatSectors - 109 + 126) / 127 : 0;
        if (fatSectors * 128 >= streamSectors + 1 + fatSectors + difatSectors)
            break;
        ++fatSectors;
    }
    const std::uint32_t directory = streamSectors;
    const std::uint32_t firstFat = directory + 1, firstDifat = firstFat + fatSectors;
    const std::uint32_t end = 0xFFFFFFFE, free = 0xFFFFFFFF, fatMark = 0xFFFFFFFD, difatMark = 0xFFFFFFFC;

    QByteArray header;
    header += QByteArray::fromHex("D0CF11E0A1B11AE1");
    header.append(16, '\0');
    put16(header, 0x003E);
    put16(header, 0x0003);
    put16(header, 0xFFFE);
    put16(header, 9);
    put16(header, 6);
    header.append(6, '\0');
    put32(header, 0);
    put32(header, fatSectors);
    put32(header, directory);
    put32(header, 0);
    put32(header, 4096);
    put32(header, end);
    put32(header, 0);
    put32(header, difatSectors > 0 ? firstDifat : end);
    put32(header, difatSectors);
    for (std::uint32_t k = 0; k < 109; ++k)
        put32(header, k < fatSectors ? firstFat + k : free);
    QByteArray difat;
    for (std::uint32_t d = 0; d < difatSectors; ++d) {
        for (std::uint32_t k = 0; k < 127; ++k) {
            const std::uint32_t listed = 109 + d * 127 + k;
            put32(difat, listed < fatSectors ? firstFat + listed : free);
        }
        put32(difat, d + 1 < difatSectors ? firstDifat + d + 1 : end);
    }

    QByteArray dir;
    auto entry = [&dir](const char* name, int type, std::uint32_t child, std::uint32_t start, std::uint32_t size) {
        QByteArray e;
        const int length = int(std::strlen(name));
        for (int i = 0; i < 32; ++i)
            put16(e, i < length ? std::uint32_t(name[i]) : 0);
        put16(e, std::uint32_t(length > 0 ? 2 * (length + 1) : 0));
        e += char(type);
        e += char(1);
        put32(e, 0xFFFFFFFF);
        put32(e, 0xFFFFFFFF);
        put32(e, child);
        e.append(16 + 4 + 16, '\0');
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        dir += e;
    };
    entry("Root Entry", 5, 1, end, 0);
    entry("Workbook", 2, 0xFFFFFFFF, 0, std::uint32_t(stream.size()));
    entry("", 0, 0xFFFFFFFF, 0, 0);
    entry("", 0, 0xFFFFFFFF, 0, 0);

    QByteArray fat;
    for (std::uint32_t s = 0; s < streamSectors; ++s)
        put32(fat, s + 1 < streamSectors ? s + 1 : end);
    put32(fat, end);
    for (std::uint32_t k = 0; k < fatSectors; ++k)
        put32(fat, fatMark);
    for (std::uint32_t k = 0; k < difatSectors; ++k)
        put32(fat, difatMark);
    while (fat.size() < int(fatSectors) * kSector)
        put32(fat, free);
    return header + stream + dir + fat + difat;
}

} // namespace detail

// A text cell of an .xls sheet: 0-based row and column, ASCII text.
struct XlsText
{
    std::uint32_t row;
    std::uint16_t column;
    QByteArray text;
};

// One sheet of an .xls workbook: its name (ASCII), the extent it declares,
// the (row, column) of each number it holds, 0-based, and its texts.
struct XlsSheetSpec
{
    QByteArray name;
    std::uint32_t rows;
    std::uint16_t columns;
    std::vector<std::pair<std::uint32_t, std::uint16_t>> cells;
    std::vector<XlsText> texts = {};
};

// The sheets in order; each holds a number at every (row, column) of its
// cells, the row's number plus the column's hundredth, and its texts (kept
// in the workbook's shared string table, one entry each).
inline bool writeXlsSheets(const QString& path, const std::vector<XlsSheetSpec>& sheets)
{
    using namespace detail;
    QByteArray globals;
    record(globals, 0x0809, bof(0x0005));
    QByteArray codepage;
    put16(codepage, 0x04B0);
    record(globals, 0x0042, codepage);
    // The sheets' offsets are known once the globals are complete.
    std::vector<int> boundsheetAt;
    for (const XlsSheetSpec& spec : sheets) {
        boundsheetAt.push_back(globals.size());
        QByteArray boundsheet;
        put32(boundsheet, 0);
        put16(boundsheet, 0);
        boundsheet += char(spec.name.size());
        boundsheet += char(0);
        boundsheet += spec.name;
        record(globals, 0x0085, boundsheet);
    }
    // The shared strings: 8-bit characters, one entry per text cell.
    std::uint32_t strings = 0;
    QByteArray sst;
    for (const XlsSheetSpec& spec : sheets)
        for (const XlsText& t : spec.texts) {
            put16(sst, std::uint32_t(t.text.size()));
            sst += char(0);
            sst += t.text;
            ++strings;
        }
    if (strings > 0) {
        QByteArray counts;
        put32(counts, strings);
        put32(counts, strings);
        record(globals, 0x00FC, counts + sst);
    }
    record(globals, 0x000A, QByteArray());

    QByteArray stream = globals;
    std::uint32_t nextString = 0;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        const XlsSheetSpec& spec = sheets[k];
        const std::uint32_t sheetAt = std::uint32_t(stream.size());
        std::memcpy(stream.data() + boundsheetAt[k] + 4, &sheetAt, 4);
        QByteArray sheet;
        record(sheet, 0x0809, bof(0x0010));
        QByteArray dimensions;
        put32(dimensions, 0);
        put32(dimensions, spec.rows);
        put16(dimensions, 0);
        put16(dimensions, spec.columns);
        put16(dimensions, 0);
        record(sheet, 0x0200, dimensions);
        for (const auto& cell : spec.cells) {
            QByteArray number;
            put16(number, cell.first);
            put16(number, cell.second);
            put16(number, 0);
            const double value = double(cell.first) + double(cell.second) / 100.0;
            number.append(reinterpret_cast<const char*>(&value), 8);
            record(sheet, 0x0203, number);
        }
        for (const XlsText& t : spec.texts) {
            QByteArray label;
            put16(label, t.row);
            put16(label, t.column);
            put16(label, 0);
            put32(label, nextString++);
            record(sheet, 0x00FD, label);
        }
        record(sheet, 0x000A, QByteArray());
        stream += sheet;
    }

    QFile file(path);
    const QByteArray bytes = compoundFile(stream);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A sheet "S" that declares rows x columns and holds a number at every
// (row, column) of cells (0-based), each the row's number plus the column's
// hundredth.
inline bool writeXls(const QString& path, std::uint32_t rows, std::uint16_t columns,
                     const std::vector<std::pair<std::uint32_t, std::uint16_t>>& cells)
{
    return writeXlsSheets(path, {{"S", rows, columns, cells}});
}

// Every cell of a rows x columns sheet.
inline bool writeXlsGrid(const QString& path, std::uint32_t rows, std::uint16_t columns)
{
    std::vector<std::pair<std::uint32_t, std::uint16_t>> cells;
    cells.reserve(std::size_t(rows) * columns);
    for (std::uint32_t i = 0; i < rows; ++i)
        for (std::uint16_t j = 0; j < columns; ++j)
            cells.emplace_back(i, j);
    return writeXls(path, rows, columns, cells);
}

} // namespace GeneratedWorkbooks
