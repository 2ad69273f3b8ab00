/*
 * Cuts a JCAMP-DX text at each "##" into records and hands them out one by one as a label and a
 * value freed of its "$$" comments.
 */
#include "spectra/JcampDx.h"

JcampDxTokenizer::JcampDxTokenizer(const QString& text)
    : text(text)
    , records(text.trimmed().split(QStringLiteral("##"), Qt::SkipEmptyParts))
{
}

bool JcampDxTokenizer::hasMoreTokens() const
{
    return !records.isEmpty();
}

void JcampDxTokenizer::nextToken()
{
    if (records.isEmpty()) {
        label.clear();
        value.clear();
        return;
    }
    const QString piece = records.takeFirst();
    const int equals = piece.indexOf(QLatin1Char('='));
    if (equals < 0) {
        label.clear();
        value.clear();
        return;
    }
    label = (QStringLiteral("##") + piece.left(equals)).trimmed();
    lineNumber += valueLineCount;
    const QStringList lines = piece.mid(equals + 1).split(QLatin1Char('\n'));
    valueLineCount = lines.size();
    value.clear();
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        const int comment = trimmed.indexOf(QLatin1String("$$"));
        // A line that is all comment leaves no blank line in the value, though valueLineCount has
        // counted it.
        if (comment == 0)
            continue;
        // "1 2 $$ note" gives "1 2 ", while a line without a comment keeps its indent.
        value += (comment < 0 ? line : trimmed.left(comment)) + QLatin1Char('\n');
    }
}
