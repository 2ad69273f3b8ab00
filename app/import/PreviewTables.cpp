#include "import/PreviewTables.h"

#include "spectra/LineEnds.h"
#include "tables/CellGrid.h"
#include "tables/ImportTableModels.h"

#include <QComboBox>
#include <QFile>
#include <QLocale>
#include <QStandardItemModel>
#include <QStringList>
#include <QTextStream>
#include <QTransposeProxyModel>
#include <QTreeWidgetItem>

#include <cmath>

namespace PreviewTables {

namespace {

void putCell(QStandardItemModel* model, int row, int column, const QString& text, bool transposed)
{
    auto* item = new QStandardItem(text);
    if (transposed)
        model->setItem(column, row, item);
    else
        model->setItem(row, column, item);
}

QString separatorOfLine(const QString& line)
{
    if (line.contains(QLatin1Char('\t')))
        return QStringLiteral("\t");
    if (line.contains(QLatin1Char(',')))
        return QStringLiteral(",");
    if (line.contains(QLatin1Char(';')))
        return QStringLiteral(";");
    return QStringLiteral(" ");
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
        return QString();
    }
}

QStandardItemModel* textFile(const QString& path, const QString& separator, bool transposed)
{
    auto* model = new QStandardItemModel;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return model;
    const QString text = LineEnds::unified(QTextStream(&file).readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    // A line end closes the last line; it opens none after it.
    if (text.endsWith(QLatin1Char('\n')) || text.isEmpty())
        lines.removeLast();
    for (int r = 0; r < lines.size(); ++r) {
        const QString& line = lines.at(r);
        const QStringList parts = line.split(separator.isEmpty() ? separatorOfLine(line) : separator);
        for (int i = 0; i < parts.size(); ++i)
            putCell(model, r, i, parts[i], transposed);
    }
    return model;
}

QStandardItemModel* sheetCells(const CellGrid& cells, bool transposed)
{
    const int rows = int(cells.n_rows);
    const int columns = int(cells.n_cols);
    auto* model = transposed ? new QStandardItemModel(columns, rows) : new QStandardItemModel(rows, columns);
    for (arma::uword i = 0; i < cells.n_rows; ++i)
        for (arma::uword j = 0; j < cells.n_cols; ++j) {
            const QVariant value = cells.value(i, j);
            QString text;
            if (!value.isValid())
                text = QStringLiteral(" ");
            else if (cells.isNumber(i, j))
                text = numberText(value.toDouble());
            else
                text = value.toString();
            putCell(model, int(i), int(j), text, transposed);
        }
    return model;
}

XlsSheet::Status xlsSheet(const QString& path, const QString& sheet, bool transposed, QStandardItemModel*& table,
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
    shown->setParent(turned);
    return turned;
}

QString numberText(double value)
{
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
    if (sheets->count() == 0)
        files->removeItem(files->currentIndex());
}

} // namespace PreviewTables
