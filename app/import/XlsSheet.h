#pragma once
// Reads the sheets of an .xls workbook into preview grids. FreeXL runs in a
// process of its own (VeltraneXlsReader beside the program) under memory and
// time limits: a crafted file that crashes it, or makes it allocate or loop
// without bound, ends in a message, and the program and its project stay up.
// Its answer (import/XlsFrames.h) is read with every size checked, and the
// grid is sized from the sheet's declared extent only when that extent is in
// proportion to the cells the sheet really holds.

#include "tables/CellGrid.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace XlsSheet {

enum class Status {
    Read,        // names or cells read (a sheet that cannot be selected reads as an empty grid)
    CannotOpen,  // FreeXL does not take the file: why says it cannot be read
    Failed       // refused, or the reader failed: why says which
};

// The reader process's limits.
struct Limits
{
    QString program;                                   // empty: VeltraneXlsReader beside the program
    std::uint64_t memoryBytes = std::uint64_t(1) << 30;  // address space; 0 for none
    int cpuSeconds = 60;
    int wallSeconds = 120;
};
const Limits& limits();
// False in sanitized builds: a sanitizer reserves more address space than any
// limit allows, so there the reader runs under the time limits only.
bool memoryLimitApplies();
// For tests: another program or other limits; Limits() restores the defaults.
void setLimits(const Limits& limits);

Status sheetNames(const QString& path, QStringList& names, QString& why);

// The sheet at index becomes cells (an empty grid when the sheet cannot be
// selected). Failed leaves cells empty.
Status read(const QString& path, unsigned short index, CellGrid& cells, QString& why);

// Takes the reader's answer as it arrives. Names are collected when names is
// given, else the cells of one sheet.
class AnswerReader
{
public:
    enum State { More, Done, FailureCode, Refused, Damaged };

    AnswerReader(QStringList* names, CellGrid* cells) : m_names(names), m_cells(cells) {}
    // Consumes the complete frames among the bytes so far.
    State feed(const QByteArray& bytes);
    State state() const { return m_state; }
    std::uint32_t failureCode() const { return m_code; }
    // Why a sheet was refused.
    const QString& refusal() const { return m_refusal; }

private:
    State frame(char type, const char* payload, std::uint32_t size);
    State cell(char type, const char* payload, std::uint32_t size);

    QStringList* m_names;
    CellGrid* m_cells;
    QByteArray m_buffer;
    State m_state = More;
    bool m_magic = false;
    bool m_dimensions = false;
    bool m_present = false;
    std::uint64_t m_rows = 0, m_cols = 0, m_expected = 0, m_seen = 0;
    std::uint32_t m_code = 0;
    QString m_refusal;
};

} // namespace XlsSheet
