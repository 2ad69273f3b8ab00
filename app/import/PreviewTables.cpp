/*
 * Builds the item models that preview text files, xls sheets and xlsx worksheets, and keeps the
 * combo boxes of chosen files and sheets up to date. Text is split into pieces of one shared
 * string, xls cells are first read into a CellGrid and then turned into text, and xlsx worksheets
 * are shown through their own model, behind a proxy when transposed. The models are returned as
 * plain pointers without a parent, so the caller has to take them over. The functions share no
 * state.
 */
#include "import/PreviewTables.h"

#include "import/GridLimits.h"
#include "spectra/LineEnds.h"
#include "tables/CellGrid.h"
#include "tables/ImportTableModels.h"
#include "xlsx/XlsxDocument.h"

#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTextStream>
#include <QTransposeProxyModel>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace PreviewTables {

namespace {

// The order of the tests decides, not how often a character occurs: "a b,c" is split at the comma
// into two parts. A line with none of the three, even an empty one, falls back to the space.
QString separatorOfLine(const QStringRef& line)
{
    if (line.contains(QLatin1Char('\t')))
        return QStringLiteral("\t");
    if (line.contains(QLatin1Char(',')))
        return QStringLiteral(",");
    if (line.contains(QLatin1Char(';')))
        return QStringLiteral(";");
    return QStringLiteral(" ");
}

// Calls part(start, length) for each part of line split at separator, empty parts kept.
template<typename Part>
void splitLine(const QStringRef& line, const QString& separator, Part&& part)
{
    // For "a,,b" the calls are (0, 1), (2, 0) and (3, 1), and an empty line still gives one part
    // (0, 0). The separator must not be empty, or from would never advance; textFile puts the
    // line's own separator in its place.
    int from = 0;
    for (;;) {
        const int at = line.indexOf(separator, from);
        if (at < 0) {
            part(from, line.size() - from);
            return;
        }
        part(from, at - from);
        from = at + separator.size();
    }
}

} // namespace

QString separator(int choice)
{
    switch (choice) {
    case 1:
        return QStringLiteral(" ");
    case 2:
        return QStringLiteral("\t");
    case 3:
        return QStringLiteral(",");
    case 4:
        return QStringLiteral(";");
    default:
        // The empty result tells textFile to pick a separator for each line by itself.
        return QString();
    }
}

// Never returns null: a file that cannot be opened or a grid that is refused gives a 0 x 0 table.
// Only the refusal writes to why.
TextTableModel* textFile(const QString& path, const QString& separator, bool transposed, QString* why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return new TextTableModel(0, 0, transposed);
    const QString text = LineEnds::unified(QTextStream(&file).readAll());
    // Each line's start and end; a line end closes the last line and opens none after it.
    std::vector<std::pair<int, int>> lines;
    // "a\n\nb" gives (0, 1), (2, 2) and (3, 4), so blank lines keep their row.
    for (int at = 0; at < text.size();) {
        const int end = text.indexOf(QLatin1Char('\n'), at);
        lines.emplace_back(at, end < 0 ? text.size() : end);
        at = end < 0 ? text.size() : end + 1;
    }
    auto lineAt = [&](std::size_t r) {
        return QStringRef(&text, lines[r].first, lines[r].second - lines[r].first);
    };
    // The parts of every line are counted first, so that the table is sized once.
    int columns = 0;
    // Lines of 3, 1 and 1 parts have 5 parts present but need a 3 x 3 table of 9 cells; the limit
    // check gets both sides of that comparison.
    std::uint64_t present = 0;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const QStringRef line = lineAt(r);
        int parts = 0;
        splitLine(line, separator.isEmpty() ? separatorOfLine(line) : separator, [&](int, int) { ++parts; });
        columns = std::max(columns, parts);
        present += std::uint64_t(parts);
    }
    // The table is dense: one long line among short ones would make it lines
    // times that line's length.
    if (!GridLimits::fits(lines.size(), std::uint64_t(columns), present)) {
        if (why)
            *why = GridLimits::refusal(lines.size(), std::uint64_t(columns), present);
        return new TextTableModel(0, 0, transposed);
    }
    auto model = std::make_unique<TextTableModel>(int(lines.size()), columns, transposed);
    // The cells are pieces of the text, which the table shares instead of copying each.
    model->keepText(text);
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const QStringRef line = lineAt(r);
        int column = 0;
        // Has to split exactly as the counting pass did, or column could run past the table's
        // width. Cells behind the last part of a shorter line are not set.
        splitLine(line, separator.isEmpty() ? separatorOfLine(line) : separator, [&](int start, int length) {
            // The start counts from the line, the table wants an offset into the whole text: in
            // "a,b\nc,d" the d is at 4 + 2 = 6.
            model->setPiece(int(r), column++, line.position() + start, length);
        });
    }
    return model.release();
}

TextTableModel* sheetCells(const CellGrid& cells, bool transposed)
{
    // Only empty rows and columns after the last filled cell are cut; leading ones stay, so cells
    // keep their sheet positions. A lone value at (2, 1) gives a 3 x 2 table.
    arma::uword rows = 0, cols = 0;
    for (arma::uword i = 0; i < cells.n_rows; ++i)
        for (arma::uword j = 0; j < cells.n_cols; ++j)
            if (!cells.isUnset(i, j) && (cells.isNumber(i, j) || !QXlsx::isEmptyCell(cells.value(i, j)))) {
                rows = std::max(rows, i + 1);
                cols = std::max(cols, j + 1);
            }
    auto model = std::make_unique<TextTableModel>(int(rows), int(cols), transposed);
    for (arma::uword i = 0; i < rows; ++i)
        for (arma::uword j = 0; j < cols; ++j) {
            const QVariant value = cells.value(i, j);
            QString text;
            if (!value.isValid())
                text = QStringLiteral(" ");
            else if (cells.isNumber(i, j))
                text = numberText(value.toDouble());
            else
                text = value.toString();
            model->setCell(int(i), int(j), text);
        }
    return model.release();
}

// Status Read with a null table means that the workbook was read but has no sheet of that name, so
// callers must test both.
XlsSheet::Status xlsSheet(const QString& path, const QString& sheet, bool transposed, TextTableModel*& table,
                          QString& why)
{
    table = nullptr;
    QStringList names;
    XlsSheet::Status status = XlsSheet::sheetNames(path, names, why);
    const int index = names.indexOf(sheet);
    if (status != XlsSheet::Status::Read || index < 0)
        return status;
    CellGrid cells;
    status = XlsSheet::read(path, (unsigned short)(index), cells, why);
    if (status == XlsSheet::Status::Read)
        table = sheetCells(cells, transposed);
    return status;
}

QAbstractItemModel* xlsxSheet(QXlsx::Worksheet* sheet, bool transposed)
{
    auto* shown = new QXlsx::SheetModel(sheet);
    if (!transposed)
        return shown;
    auto* turned = new QTransposeProxyModel;
    turned->setSourceModel(shown);
    // Deleting the proxy now deletes the sheet model too, so the caller has one pointer to look
    // after in either case.
    shown->setParent(turned);
    return turned;
}

bool holdsData(const QXlsx::Worksheet& sheet)
{
    bool value = false;
    sheet.forEachCell([&](int, int, const QXlsx::Cell& cell) { value = value || !QXlsx::isEmptyCell(cell.value()); });
    return value;
}

bool cellNumber(const QVariant& value, double& number)
{
    if (value.userType() == QMetaType::Double) {
        number = value.toDouble();
        return true;
    }
    // Text that reads as a number counts: "12.5" gives 12.5, "abc" gives false. The caller's
    // number is overwritten even then.
    bool ok = false;
    number = value.toDouble(&ok);
    return ok;
}

QString numberText(double value)
{
    // 3.0 becomes "3", while 1e15 goes on to the shortest form, "1e+15". The bound also keeps
    // infinity away from the integer cast, and NaN fails the first test.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void followFileList(QComboBox* files, QTreeWidgetItem* item, int column)
{
    // Only files count, not the groups of a suffix.
    if (column != 0 || item == nullptr || item->parent() == nullptr)
        return;
    const QString name = item->text(0);
    if (item->checkState(0) == Qt::Checked) {
        // Appends without looking for an existing entry, so a checked item must be passed once per
        // change.
        files->addItem(name);
        return;
    }
    const int at = files->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0)
        files->removeItem(at);
}

void dropCurrentEntry(QComboBox* sheets, QComboBox* files, bool workbook)
{
    if (sheets->count() > 0 && workbook)
        sheets->removeItem(sheets->currentIndex());
    // Counted again after the removal above: a workbook's last sheet takes its file along in the
    // same call, and a file without sheets goes at once.
    if (sheets->count() == 0)
        files->removeItem(files->currentIndex());
}

} // namespace PreviewTables
