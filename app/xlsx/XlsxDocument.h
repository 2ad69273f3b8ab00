#pragma once
// Read access to .xlsx workbooks: the zip package is opened with QuaZip and its
// workbook, shared strings, styles and worksheet parts are parsed with
// QXmlStreamReader. Only cell values and the number formats that mark dates
// are kept; everything else of the package is ignored.

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace QXlsx {

// Rows and columns are 1-based like a worksheet's; an invalid range has no cells.
class CellRange
{
public:
    CellRange() = default;
    CellRange(int firstRow, int firstColumn, int lastRow, int lastColumn)
        : m_firstRow(firstRow), m_firstColumn(firstColumn), m_lastRow(lastRow),
          m_lastColumn(lastColumn) {}
    bool isValid() const { return m_firstRow >= 1 && m_firstColumn >= 1; }
    int firstRow() const { return m_firstRow; }
    int firstColumn() const { return m_firstColumn; }
    int lastRow() const { return m_lastRow; }
    int lastColumn() const { return m_lastColumn; }
    int rowCount() const { return isValid() ? m_lastRow - m_firstRow + 1 : 0; }
    int columnCount() const { return isValid() ? m_lastColumn - m_firstColumn + 1 : 0; }

private:
    int m_firstRow = -1;
    int m_firstColumn = -1;
    int m_lastRow = -2;
    int m_lastColumn = -2;
};

class Cell
{
public:
    Cell() = default;
    Cell(const QVariant& value, bool isDate) : m_value(value), m_isDate(isDate) {}
    // As stored: a double, a text or a bool; a date cell holds its serial number.
    QVariant value() const { return m_value; }
    bool isDateTime() const { return m_isDate; }

private:
    QVariant m_value;
    bool m_isDate = false;
};

class Worksheet
{
public:
    explicit Worksheet(const QString& name, bool date1904 = false)
        : m_name(name), m_date1904(date1904) {}
    QString sheetName() const { return m_name; }
    // The range from A1's corner of the used cells to the last used row and column.
    CellRange dimension() const;
    // Null where the sheet has no cell.
    const Cell* cellAt(int row, int column) const;
    // The cells the sheet holds.
    int cellCount() const { return m_cells.size(); }
    // The value with dates turned into QDate / QDateTime.
    QVariant read(int row, int column) const;
    // Replaces the value in memory; false outside the sheet's addressable range.
    bool write(int row, int column, const QVariant& value);
    void setCell(int row, int column, const Cell& cell);

    static constexpr int maxRows = 1048576;
    static constexpr int maxColumns = 16384;

private:
    QString m_name;
    bool m_date1904 = false;
    QMap<QPair<int, int>, Cell> m_cells;
};

class Document
{
public:
    explicit Document(const QString& path);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // False when the file is no readable workbook; errorString() says why.
    bool isLoadPackage() const { return m_loaded; }
    QString errorString() const { return m_error; }
    QStringList sheetNames() const;
    // Null when the workbook has no sheet of that name.
    Worksheet* sheet(const QString& name) const;

    // "B12" -> (12, 2); (0, 0) when the text is no cell reference.
    static QPair<int, int> parseReference(const QString& ref);

private:
    bool load(const QString& path);

    bool m_loaded = false;
    QString m_error;
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
};

} // namespace QXlsx
