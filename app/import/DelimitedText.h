#pragma once
// Reads a delimited text file into a grid of cells for the import preview.
// Fields that read as numbers become doubles, the others texts; a field in
// double quotes stays a text, may hold delimiters and line breaks, and a
// doubled quote inside it is one quote. A byte-order mark is skipped and
// "\r\n" ends a line like "\n". The file is read twice in blocks (once to
// size the grid, once to fill it), so memory holds the grid and no copy of
// the file's text.

#include "tables/CellGrid.h"

#include <QString>
#include <QVector>

namespace DelimitedText {

// Both readers fill cells with one row per line (a quoted line break joins
// lines) and as many columns as the longest line; cells beyond the end of a
// shorter line are invalid. lineFields receives the fields of each line.
// They return false, leaving both as they were, when the file cannot be opened
// or its grid would be far larger than the fields it holds (a long line among
// many short ones); why, when given, then says so.

// Splits every line at delimiter; an empty delimiter keeps each line whole.
bool read(const QString& path, const QString& delimiter, CellGrid& cells, QVector<int>& lineFields,
          QString* why = nullptr);

// Chooses the delimiter line by line until one line holds one candidate more
// often (outside quotes) than every other; lines before that are split at
// their own most frequent candidate (the first one on a tie or when none
// occurs). decided receives the index of the chosen candidate, -1 when no
// line decided.
bool readDetecting(const QString& path, const QVector<QChar>& candidates, CellGrid& cells,
                   QVector<int>& lineFields, int& decided, QString* why = nullptr);

// The number a field reads as, the way the preview reads it (surrounding
// white space allowed, C locale); false for any other text.
bool toNumber(const QChar* begin, const QChar* end, double& value);

} // namespace DelimitedText
