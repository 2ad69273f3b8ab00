/*
 * Turns the text of a JCAMP-DX ordinate table into points and limits how many points a file may
 * make. decode() chooses a reading from the first line, then takes each line through the shared
 * cursor position: the abscissa, then one symbol after another, each reader leaving position on
 * the next unread character. Doubtful data is noted in errorLog and reading goes on, but a DUP run
 * beyond pointLimit sets refused and decode() then returns nothing. pointLimit and lineBase have
 * to be set before decode().
 */
#include "spectra/JcampDx.h"

#include "spectra/AvailableMemory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kSymbols = QStringLiteral("?+- %@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrs\t\n");
const QString kAffnStarters = QStringLiteral("+-.0123456789");
const QString kAffnTerminators = QStringLiteral("?+- \n\t");
const QString kDup = QStringLiteral("STUVWXYZs");
const QString kDif = QStringLiteral("JKLMNOPQR%jklmnopqr");
const QString kSqz = QStringLiteral("ABCDEFGHI@abcdefghi");
const QString kDetectDif = QStringLiteral("%JKLMNOPQRjklmnopqr");
// E and e are absent because the exponent in a plain value such as 1.5E+3 would otherwise pass for
// an SQZ digit.
const QString kDetectSqz = QStringLiteral("@ABCDFGHIabcdfghi");
const QString kDetectSeparators = QStringLiteral(",;");
const QString kDetectPlain = QStringLiteral(" \t+-");

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

bool isExponentSign(const QString& line, int i)
{
    return line.at(i) == QLatin1Char('E') && i + 1 < line.size()
        && (line.at(i + 1) == QLatin1Char('+') || line.at(i + 1) == QLatin1Char('-'));
}

} // namespace

// Bounds the points by the non-blank characters: 10 of them allow 256 * 10 + 256 = 2816. The sum
// is made in 64 bits and then cut to the int range.
int JcampDxDecoder::capacity(const QString& text)
{
    qint64 characters = 0;
    for (const QChar c : text)
        characters += c.isSpace() ? 0 : 1;
    const qint64 limit = 256 * characters + 256;
    return int(std::min<qint64>(limit, std::numeric_limits<int>::max()));
}

qint64 JcampDxDecoder::pointBudget(const QString& text, quint64 availableBytes)
{
    return JcampDxPointBudget(availableBytes).forTable(text);
}

JcampDxPointBudget::JcampDxPointBudget(quint64 availableBytes)
{
    // A quarter of the available bytes is granted, so 1 GiB gives 1073741824 / 4 / 64 = 4194304
    // points.
    constexpr quint64 bytesPerPoint = 64;
    m_left = qint64(std::min<quint64>(availableBytes / 4 / bytesPerPoint, std::numeric_limits<qint64>::max()));
}

JcampDxPointBudget JcampDxPointBudget::ofThisProcess()
{
    return JcampDxPointBudget(AvailableMemory::bytes());
}

qint64 JcampDxPointBudget::forTable(const QString& text) const
{
    // Holds a list's byte size under half the int range, which leaves room for a growing QVector
    // to reserve more than it fills. The smallest of the three limits wins.
    const qint64 byList = std::numeric_limits<int>::max() / qint64(sizeof(QPointF)) / 2;
    return std::min({qint64(JcampDxDecoder::capacity(text)), m_left, byList});
}

void JcampDxPointBudget::spend(qint64 points)
{
    m_left = std::max<qint64>(0, m_left - points);
}

JcampDxDecoder::JcampDxDecoder(const QString& text, double xFactor, double yFactor, double deltaX)
    : text(text)
    , xFactor(xFactor)
    , yFactor(yFactor)
    , xIncreasing(deltaX > 0)
    , deltaX(deltaX)
    , symbols(kSymbols)
    , pointLimit(capacity(text))
{
}

int JcampDxDecoder::firstOfAny(const QString& text, const QString& characters)
{
    for (int i = 0; i < text.size(); ++i)
        if (characters.contains(text.at(i)))
            return i;
    return -1;
}

int JcampDxDecoder::exponentEnd(const QString& text)
{
    int at = text.indexOf(QLatin1String("E-"));
    if (at < 0)
        at = text.indexOf(QLatin1String("E+"));
    return at < 0 ? -1 : at + 2;
}

// C and L both give 3, c and l give -3, @ and % give 0. Other characters give 0 too, so the result
// cannot tell them from a real zero.
int JcampDxDecoder::symbolDigit(QChar c)
{
    const ushort u = c.unicode() > 0xFF ? 0 : c.unicode();
    if (u == '@' || u == '%')
        return 0;
    if (u >= 'A' && u <= 'I')
        return u - 'A' + 1;
    if (u >= 'a' && u <= 'i')
        return -(u - 'a' + 1);
    if (u >= 'J' && u <= 'R')
        return u - 'J' + 1;
    if (u >= 'j' && u <= 'r')
        return -(u - 'j' + 1);
    return 0;
}

// Returns 0 for DIF or SQZ, 1 for plain numbers and -1 for neither. Compression symbols are tested
// first because such a line may hold blanks and signs as well. On -1 decode() returns no points,
// and decodeXYData() then tries the text as X,Y pairs.
int JcampDxDecoder::compressionMode() const
{
    const int feed = text.indexOf(QLatin1Char('\n'));
    const QString first = feed < 0 ? text : text.left(feed);
    if (firstOfAny(first, kDetectDif) >= 0 || firstOfAny(first, kDetectSqz) >= 0)
        return 0;
    if (firstOfAny(first, kDetectSeparators) >= 0)
        return -1;
    if (firstOfAny(first, kDetectPlain) >= 0)
        return 1;
    return -1;
}

QVector<QPointF> JcampDxDecoder::decode()
{
    QVector<QPointF> points;
    switch (compressionMode()) {
    case 0:
        decodeDif(points);
        break;
    case 1:
        decodePlain(points);
        break;
    default:
        return points;
    }
    if (refused)
        return QVector<QPointF>();
    // Points were gathered in table order; a falling table is turned round.
    if (!xIncreasing)
        std::reverse(points.begin(), points.end());
    return points;
}

// Steps over E+ and E- as a unit, since their characters can be terminators themselves: in
// 1.5E-3-2 the run ends at the second minus, not the first.
int JcampDxDecoder::runEnd(const QString& line, int from, const QString& terminators) const
{
    int i = from;
    while (i < line.size()) {
        if (isExponentSign(line, i)) {
            i += 2;
            continue;
        }
        if (terminators.contains(line.at(i)))
            return i;
        ++i;
    }
    return line.size();
}

double JcampDxDecoder::readAbscissa(const QString& line)
{
    const int end = line.isEmpty() ? 0 : runEnd(line, 1, symbols);
    position = end;
    return line.left(end).toDouble();
}

// The sign is taken first because it would end the run at once. In 12-7+3 each sign closes one
// number and opens the next.
double JcampDxDecoder::readAffnValue(const QString& line)
{
    QString sign;
    if (position < line.size() && line.at(position) == QLatin1Char('-')) {
        sign = QStringLiteral("-");
        ++position;
    } else if (position < line.size() && line.at(position) == QLatin1Char('+')) {
        ++position;
    }
    const int end = runEnd(line, position, kAffnTerminators);
    const QString digits = line.mid(position, end - position);
    position = end;
    return (sign + digits).toDouble();
}

// Puts the signed digit in place of the symbol and joins the digits behind it: B23 becomes 223 and
// b23 becomes -223. The caller decides whether that is an ordinate or a difference.
double JcampDxDecoder::readSqzDifValue(const QString& line)
{
    const int digit = position < line.size() ? symbolDigit(line.at(position)) : 0;
    ++position;
    int end = position;
    while (end < line.size() && !symbols.contains(line.at(end)))
        ++end;
    const QString value = QString::number(digit) + line.mid(position, end - position);
    position = end;
    return value.toDouble();
}

// S to Z stand for 1 to 8 and s for 9, so S2 gives 12. A count too large for int becomes 0, for
// which dupRepeats() adds nothing.
int JcampDxDecoder::readDupCount(const QString& line, QChar c)
{
    ++position;
    const int first = c == QLatin1Char('s') ? 9 : c.unicode() - 'S' + 1;
    int end = position;
    while (end < line.size() && !symbols.contains(line.at(end)))
        ++end;
    const QString count = QString::number(first) + line.mid(position, end - position);
    position = end;
    return count.toInt();
}

// The count includes the value already stored, so V (4) asks for 3 more points. After a refusal
// the rest of the line still gets 0 here, and the callers stop at the next line.
int JcampDxDecoder::dupRepeats(int count, int pointsSoFar, int lineNumber)
{
    if (count < 2 || refused)
        return 0;
    const int room = std::max(0, pointLimit - pointsSoFar);
    if (count - 1 > room) {
        errorLog += QStringLiteral("DUP Count Exceeds the Declared Points! Line %1\n").arg(lineNumber);
        refused = true;
        return 0;
    }
    return count - 1;
}

void JcampDxDecoder::decodePlain(QVector<QPointF>& points)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    int n = lineBase;
    // Lives across lines, so a DUP ahead of a line's first value repeats the last value of an
    // earlier line.
    double v = JcampDx::notGiven;
    for (const QString& raw : lines) {
        if (refused)
            return;
        position = 0;
        const QString line = raw.trimmed();
        ++n;
        if (line.isEmpty())
            continue;
        double x = xFactor * readAbscissa(line);
        if (!points.isEmpty()) {
            const double r = points.last().x();
            const double gap = std::fabs(x - r);
            // x is where the next point goes, so it should lie one deltaX past the last point,
            // within 20 percent. A miss is only logged.
            if (gap < 0.8 * std::fabs(deltaX) || gap > 1.2 * std::fabs(deltaX))
                errorLog += QStringLiteral("X Checkpoint Error! Line %1 %2 %3\n").arg(n).arg(number(x), number(r));
        }
        while (position < line.size()) {
            const QChar c = line.at(position);
            if (kAffnStarters.contains(c)) {
                v = readAffnValue(line);
                points.append(QPointF(x, yFactor * v));
                x += deltaX;
            } else if (kDup.contains(c)) {
                const int k = readDupCount(line, c);
                // A DUP before any value has nothing to repeat.
                if (!JcampDx::given(v))
                    continue;
                for (int i = dupRepeats(k, points.size(), n); i > 0; --i) {
                    points.append(QPointF(x, yFactor * v));
                    x += deltaX;
                }
            } else {
                ++position;
                if (c == QLatin1Char('?')) {
                    x += deltaX;
                    errorLog += QStringLiteral("Invalid Data Symbol Found! Line %1\n").arg(n);
                }
            }
        }
    }
}

// Y is the running unscaled ordinate and d the last difference. With factors and deltaX of 1,
// 100B00J0KT gives (100,200), (101,210), (102,212) and (103,214): J0 adds 10, K adds 2, and T
// repeats that step once.
void JcampDxDecoder::decodeDif(QVector<QPointF>& points)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    int n = lineBase;
    for (const QString& raw : lines) {
        if (refused)
            return;
        position = 0;
        const QString line = raw.trimmed();
        ++n;
        double d = 0;
        if (line.isEmpty())
            continue;
        double x = xFactor * readAbscissa(line);
        // Blanks may separate the abscissa from the first ordinate.
        while (position < line.size() && (line.at(position) == QLatin1Char(' ') || line.at(position) == QLatin1Char('\t')))
            ++position;
        if (position >= line.size())
            continue;
        double Y = readSqzDifValue(line);
        const double y = yFactor * Y;
        if (points.isEmpty()) {
            points.append(QPointF(x, y));
        } else {
            QPointF& r = points.last();
            // A line may open by repeating the last point as a check. With deltaX 1 and a last x
            // of 10, a line at 10.2 replaces that point, while one at 11 adds a new one.
            if (std::fabs(r.x() - x) < 0.35 * std::fabs(deltaX)) {
                const double old = r.y();
                r = QPointF(x, y);
                if (std::fabs(y) < 0.6 * std::fabs(old) || std::fabs(y) > 1.4 * std::fabs(old))
                    errorLog += QStringLiteral("Y Checkpoint Error! Line %1 %2 %3\n").arg(n).arg(number(y), number(old));
            } else {
                // Copied before append(), which may move the list's storage and leave r dangling.
                const double rx = r.x();
                points.append(QPointF(x, y));
                const double gap = std::fabs(x - rx);
                if (gap > 1.4 * std::fabs(deltaX) || gap < 0.6 * std::fabs(deltaX))
                    errorLog += QStringLiteral("X Checkpoint Error! Line %1 %2 %3\n").arg(n).arg(number(x), number(rx));
            }
        }
        while (position < line.size()) {
            const QChar c = line.at(position);
            if (kDif.contains(c)) {
                x += deltaX;
                const double e = readSqzDifValue(line);
                Y += e;
                d = e;
                points.append(QPointF(x, yFactor * Y));
            } else if (kDup.contains(c)) {
                const int k = readDupCount(line, c);
                for (int i = dupRepeats(k, points.size(), n); i > 0; --i) {
                    x += deltaX;
                    Y += d;
                    points.append(QPointF(x, yFactor * Y));
                }
            } else if (kSqz.contains(c)) {
                x += deltaX;
                Y = readSqzDifValue(line);
                // A DUP after an absolute value repeats it unchanged, so the old difference must
                // not linger.
                d = 0;
                points.append(QPointF(x, yFactor * Y));
            } else {
                ++position;
                if (c == QLatin1Char('?')) {
                    x += deltaX;
                    errorLog += QStringLiteral("Invalid Data Symbol Found! Line %1\n").arg(n);
                }
            }
        }
    }
}
