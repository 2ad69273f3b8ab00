#pragma once
// Read access to .xlsx workbooks: the zip package is opened with QuaZip and its
// workbook, shared strings, styles, theme and worksheet parts are parsed with
// QXmlStreamReader. Cell values are kept with what of their style a sheet's
// view shows (font, font colour, alignment, fill colour) and the number
// formats that mark dates; everything else of the package is ignored.

#include <QColor>
#include <QFont>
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

// The part of a cell style a view shows. Colours are invalid where the
// workbook gives none or leaves them to the program ("auto", system colours).
class Format
{
public:
    enum HorizontalAlignment {
        AlignHGeneral = 0,
        AlignLeft = 1,
        AlignHCenter = 2,
        AlignRight = 3,
        AlignHFill = 4,
        AlignHJustify = 5,
        AlignHMerge = 6,
        AlignHDistributed = 7
    };
    enum VerticalAlignment { AlignTop = 0, AlignVCenter = 1, AlignBottom = 2, AlignVJustify = 3, AlignVDistributed = 4 };

    bool hasFontData() const { return m_hasFont; }
    QFont font() const { return m_font; }
    QColor fontColor() const { return m_fontColor; }
    HorizontalAlignment horizontalAlignment() const { return m_horizontal; }
    // A cell that says nothing sits at the bottom, as in the spreadsheet.
    VerticalAlignment verticalAlignment() const { return m_vertical; }
    // The colour the cell's fill shows: a solid fill's colour, the colour
    // behind any other pattern, invalid without a fill.
    QColor patternBackgroundColor() const { return m_fill; }

    void setFont(const QFont& font, const QColor& colour)
    {
        m_font = font;
        m_fontColor = colour;
        m_hasFont = true;
    }
    void setAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical)
    {
        m_horizontal = horizontal;
        m_vertical = vertical;
    }
    void setPatternBackgroundColor(const QColor& colour) { m_fill = colour; }

private:
    QFont m_font;
    QColor m_fontColor;
    QColor m_fill;
    HorizontalAlignment m_horizontal = AlignHGeneral;
    VerticalAlignment m_vertical = AlignBottom;
    bool m_hasFont = false;
};

class Cell
{
public:
    Cell() = default;
    Cell(const QVariant& value, bool isDate, int style = 0) : m_value(value), m_isDate(isDate), m_style(style) {}
    // As stored: a double, a text or a bool; a date cell holds its serial number.
    QVariant value() const { return m_value; }
    bool isDateTime() const { return m_isDate; }
    // Position of the cell's style in the workbook's list of cell styles.
    int styleIndex() const { return m_style; }

private:
    QVariant m_value;
    bool m_isDate = false;
    int m_style = 0;
};

class Worksheet
{
public:
    explicit Worksheet(const QString& name, bool date1904 = false,
                       std::shared_ptr<const std::vector<Format>> formats = nullptr)
        : m_name(name), m_date1904(date1904), m_formats(std::move(formats)) {}
    QString sheetName() const { return m_name; }
    // The range from A1's corner of the used cells to the last used row and column.
    CellRange dimension() const;
    // Calls visit(row, column, cell) for every cell the sheet holds, row by row.
    template<typename Visit>
    void forEachCell(Visit&& visit) const
    {
        for (const Entry& e : m_cells)
            visit(e.row, e.column, e.cell);
    }
    // Null where the sheet has no cell.
    const Cell* cellAt(int row, int column) const;
    // The style of the cell there, shared by the workbook's sheets; null
    // where the sheet has no cell or the workbook no such style.
    const Format* cellFormat(int row, int column) const;
    // The cells the sheet holds.
    int cellCount() const { return int(m_cells.size()); }
    // The value with dates turned into QDate / QDateTime.
    QVariant read(int row, int column) const;
    QVariant read(const Cell& cell) const;
    // Replaces the value in memory; false outside the sheet's addressable range.
    bool write(int row, int column, const QVariant& value);
    void setCell(int row, int column, const Cell& cell);

    static constexpr int maxRows = 1048576;
    static constexpr int maxColumns = 16384;

private:
    friend class Document;
    struct Entry
    {
        int row;
        int column;
        Cell cell;
    };
    void place(int row, int column, const Cell& cell);
    // Reading a sheet appends its cells as they come and orders them once at the end.
    void append(int row, int column, const Cell& cell);
    void finishReading();

    QString m_name;
    bool m_date1904 = false;
    std::shared_ptr<const std::vector<Format>> m_formats;
    // Ordered by row, then column; one entry a position.
    std::vector<Entry> m_cells;
    bool m_ordered = true;
    // Kept as cells are placed: models ask for the extent with every index.
    int m_firstRow = maxRows;
    int m_firstColumn = maxColumns;
    int m_lastRow = 0;
    int m_lastColumn = 0;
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
