/*
 * Builds the cross-validation page and converts between its table and a vector holding one segment
 * value per sample. The comma-separated sample list in column 2 is the real data; the count in
 * column 1 is derived from it. fillFromIndex writes the rows, the functions between help to edit,
 * resize and check them, and indexFromRows reads them back. Samples are numbered from 1 in the
 * table and from 0 in the vector.
 */
#include "SegmentTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QCoreApplication>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace SegmentTable {

// The page must not have a layout yet. All widgets belong to the page's object tree, so the
// returned struct holds plain pointers that die with it. The current-segment field and its button
// start disabled.
PageWidgets buildPage(QWidget* page, const QStringList& methods, const QString& selectText)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("SegmentTable", text); };
    PageWidgets w;
    auto* pageLayout = new QHBoxLayout(page);
    auto* group = new QGroupBox(page);
    pageLayout->addWidget(group);
    auto* grid = new QGridLayout(group);

    auto* top = new QGridLayout;
    w.method = new QComboBox(group);
    w.method->addItems(methods);
    w.method->setMinimumWidth(80);
    w.segments = new QSpinBox(group);
    w.segments->setMinimumWidth(80);
    w.perSegment = new QSpinBox(group);
    top->addWidget(new QLabel(tr("Cross-validation Methods"), group), 0, 0);
    top->addWidget(w.method, 0, 1, 1, 3);
    top->addWidget(new QLabel(tr("Number of Segments"), group), 1, 0);
    top->addWidget(w.segments, 1, 1);
    top->addWidget(new QLabel(tr("Number of Samples in each Segment"), group), 1, 2);
    top->addWidget(w.perSegment, 1, 3);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);

    w.table = new QTableWidget(0, 3, group);
    w.table->setHorizontalHeaderLabels({tr("Number of Segment"), tr("Number of Samples"), tr("Sample No.")});
    w.table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    w.table->horizontalHeader()->setStretchLastSection(true);
    w.table->verticalHeader()->hide();
    w.table->verticalHeader()->setDefaultSectionSize(25);
    w.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    w.table->setSelectionMode(QAbstractItemView::SingleSelection);
    w.table->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* bottom = new QGridLayout;
    w.current = new QLineEdit(group);
    w.select = new QPushButton(QIcon(QStringLiteral(":/res/selecteSampleForCurrentSeg_Btn.png")), selectText, group);
    w.notFound = new QLineEdit(group);
    w.notFound->setReadOnly(true);
    bottom->addWidget(new QLabel(tr("Samples in \n Current Segment:"), group), 0, 0);
    bottom->addWidget(w.current, 0, 1);
    bottom->addWidget(w.select, 0, 2);
    bottom->addWidget(new QLabel(tr("Samples not Found \n in any Segment:"), group), 1, 0);
    bottom->addWidget(w.notFound, 1, 1, 1, 2);
    bottom->setColumnStretch(0, 1);
    bottom->setColumnStretch(1, 15);
    bottom->setColumnStretch(2, 1);

    grid->addLayout(top, 0, 0);
    grid->addWidget(w.table, 1, 0);
    grid->addLayout(bottom, 2, 0);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 20);
    grid->setRowStretch(2, 1);
    w.current->setEnabled(false);
    w.select->setEnabled(false);
    return w;
}

// Empty parts are kept: "1, 2,,3" gives four parts and an empty text gives one empty part, so code
// that counts samples must test for empty text first.
QStringList trimmedParts(const QString& text)
{
    QStringList parts = text.split(QLatin1Char(','));
    for (QString& part : parts)
        part = part.trimmed();
    return parts;
}

QString cellText(const QTableWidget* table, int row, int col)
{
    const QTableWidgetItem* item = table->item(row, col);
    return item != nullptr ? item->text() : QString();
}

// An existing item is reused; a new one becomes the table's property through setItem.
void setCell(QTableWidget* table, int row, int col, const QString& text)
{
    if (QTableWidgetItem* item = table->item(row, col))
        item->setText(text);
    else
        table->setItem(row, col, new QTableWidgetItem(text));
}

// Sorts, removes duplicates and drops what is out of range. toInt() yields 0 for text that is no
// number, which the lower bound rejects: with n = 5, "3, 1,9,x,3" becomes "1,3".
QString samplesWithin(const QString& text, int n)
{
    std::set<int> chosen;
    for (const QString& part : trimmedParts(text)) {
        const int value = part.toInt();
        if (value >= 1 && value <= n)
            chosen.insert(value);
    }
    QStringList texts;
    for (int value : chosen)
        texts << QString::number(value);
    return texts.join(QLatin1Char(','));
}

// Gives the current row sole claim to its samples among the first rows given. If it holds "2,5",
// another row with "1,2,5,8" is cut to "1,8" and its count becomes 2. Parts are compared as text,
// not as numbers.
void removeTakenAndRecount(QTableWidget* table, int current, int rows)
{
    const QStringList taken = trimmedParts(cellText(table, current, 2));
    rows = std::min(rows, table->rowCount());
    for (int row = 0; row < rows; ++row) {
        if (row == current)
            continue;
        QStringList parts = trimmedParts(cellText(table, row, 2));
        const int before = parts.size();
        parts.erase(std::remove_if(parts.begin(), parts.end(),
                                   [&](const QString& part) { return taken.contains(part); }),
                    parts.end());
        if (parts.size() != before)
            setCell(table, row, 2, parts.join(QLatin1Char(',')));
    }
    // Recounts the whole table, including the current row, whose text may have been edited before
    // the call.
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString text = cellText(table, row, 2);
        setCell(table, row, 1, QString::number(text.isEmpty() ? 0 : text.split(QLatin1Char(',')).size()));
    }
}

QStringList samplesInNoSegment(const QTableWidget* table, int rows, int n)
{
    // One slot more than n, so that sample numbers index directly and slot 0 stays unused; a
    // negative n counts as 0.
    std::vector<bool> found(size_t(std::max(n, 0)) + 1, false);
    rows = std::min(rows, table->rowCount());
    for (int row = 0; row < rows; ++row)
        for (const QString& part : trimmedParts(cellText(table, row, 2))) {
            const int value = part.toInt();
            if (value >= 1 && value <= n)
                found[size_t(value)] = true;
        }
    QStringList missing;
    for (int j = 1; j <= n; ++j)
        if (!found[size_t(j)])
            missing << QString::number(j);
    return missing;
}

void fillFromIndex(QTableWidget* table, const arma::Col<unsigned int>& index)
{
    // The ordered map sorts rows by segment value and closes gaps: index {2,0,2,5} gives row 1
    // "2", row 2 "1,3" and row 3 "4".
    std::map<unsigned int, QStringList> segments;
    for (arma::uword i = 0; i < index.n_elem; ++i)
        segments[index(i)] << QString::number(i + 1);
    // Dropping to zero rows first discards all old items, so none survive into the new contents.
    table->setRowCount(0);
    table->setRowCount(int(segments.size()));
    int row = 0;
    for (const auto& segment : segments) {
        setCell(table, row, 0, QString::number(row + 1));
        setCell(table, row, 1, QString::number(segment.second.size()));
        setCell(table, row, 2, segment.second.join(QLatin1Char(',')));
        ++row;
    }
}

// Returns how many rows were cut: going from 5 to 3 returns 2, while growing from 3 to 5 returns 0
// and adds empty rows numbered 4 and 5.
int resizeRows(QTableWidget* table, int rows)
{
    const int old = table->rowCount();
    table->setRowCount(std::max(rows, 0));
    for (int row = old; row < rows; ++row) {
        setCell(table, row, 0, QString::number(row + 1));
        setCell(table, row, 1, QStringLiteral("0"));
        setCell(table, row, 2, QString());
    }
    return std::max(old - rows, 0);
}

// Empty rows use up no segment value, so values run on from 0: rows "1,3", "" and "2" with n = 3
// give {0,1,0}. A sample listed twice takes the later row, and one listed nowhere keeps 0.
arma::Col<unsigned int> indexFromRows(const QTableWidget* table, int n)
{
    arma::Col<unsigned int> index(arma::uword(std::max(n, 0)), arma::fill::zeros);
    unsigned int segment = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString text = cellText(table, row, 2);
        if (text.isEmpty())
            continue;
        for (const QString& part : trimmedParts(text)) {
            const int value = part.toInt();
            if (value >= 1 && value <= n)
                index(arma::uword(value - 1)) = segment;
        }
        ++segment;
    }
    return index;
}

} // namespace SegmentTable
