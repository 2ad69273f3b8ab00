#pragma once
// Reads a delimited text file into a grid of cells for the import preview.
// Fields that read as numbers become doubles, the others texts; a field in
// double quotes stays a text, may hold delimiters and line breaks, and a
// doubled quote inside it is one quote. A byte-order mark is skipped, and
// "\r\n" and a lone "\r" end a line like "\n". The file is read whole into memory (as UTF-8;
// other encodings are converted first), split into records, and the records
// are split and their numbers converted on several threads at once, straight
// into the grid.

#include "tables/CellGrid.h"

#include <QString>
#include <QVector>

#include <functional>

namespace DelimitedText {

// How a reading runs. threads 0 takes the program's thread count. progress,
// when set, is called now and then on the thread that called the reader (never
// on another) with the work done so far of the whole, in bytes; answering false
// stops the reading. total is 0 while the file's length is unknown (a pipe).
struct Run
{
    int threads = 0;
    std::function<bool(qint64 done, qint64 total)> progress;
};

// Both readers fill cells with one row per line (a quoted line break joins
// lines) and as many columns as the longest line; cells beyond the end of a
// shorter line are invalid. lineFields receives the fields of each line.
// They return false, leaving both as they were, when the file cannot be opened
// or read, when its grid would be far larger than the fields it holds (a long
// line among many short ones), or when progress stopped the reading; why, when
// given, then says why (empty when the file cannot be opened or the reading was
// stopped). A failed allocation throws std::bad_alloc, the grid left as it was.

// Splits every line at delimiter; an empty delimiter keeps each line whole.
bool read(const QString& path, const QString& delimiter, CellGrid& cells, QVector<int>& lineFields,
          QString* why = nullptr, const Run& run = Run());

// Chooses the delimiter line by line until one line holds one candidate more
// often (outside quotes) than every other; lines before that are split at
// their own most frequent candidate (the first one on a tie or when none
// occurs). decided receives the index of the chosen candidate, -1 when no
// line decided.
bool readDetecting(const QString& path, const QVector<QChar>& candidates, CellGrid& cells,
                   QVector<int>& lineFields, int& decided, QString* why = nullptr, const Run& run = Run());

// The number a field reads as, the way the preview reads it (surrounding
// white space allowed, C locale, as QString::toDouble); false for any other
// text. The first form takes UTF-8 bytes.
bool toNumber(const char* begin, const char* end, double& value);
bool toNumber(const QChar* begin, const QChar* end, double& value);

} // namespace DelimitedText
