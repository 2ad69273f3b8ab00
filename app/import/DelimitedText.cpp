#include "import/DelimitedText.h"
#include "import/GridLimits.h"

#include <QFile>
#include <QTextCodec>
#include <QTextDecoder>

#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>

namespace DelimitedText {

namespace {

const qint64 kBlockBytes = qint64(1) << 20;

// The physical lines of a file, decoded one block at a time. Without a
// byte-order mark the text is read in the locale's encoding.
class LineSource
{
public:
    explicit LineSource(QFile& file) : m_file(file) {}

    // The next line without its "\n" or "\r\n"; false after the last one.
    bool next(QString& line)
    {
        for (;;) {
            const int at = m_buffer.indexOf(QLatin1Char('\n'), m_pos);
            if (at >= 0) {
                line = m_buffer.mid(m_pos, lineLength(at));
                m_pos = at + 1;
                return true;
            }
            if (!fill()) {
                if (m_pos >= m_buffer.size())
                    return false;
                line = m_buffer.mid(m_pos, lineLength(m_buffer.size()));
                m_pos = m_buffer.size();
                return true;
            }
        }
    }

private:
    int lineLength(int end) const
    {
        if (end > m_pos && m_buffer.at(end - 1) == QLatin1Char('\r'))
            --end;
        return end - m_pos;
    }

    bool fill()
    {
        if (m_end)
            return false;
        const QByteArray bytes = m_file.read(kBlockBytes);
        if (!m_decoder) {
            QTextCodec* codec = QTextCodec::codecForUtfText(bytes, QTextCodec::codecForLocale());
            m_decoder.reset(codec->makeDecoder());
        }
        if (bytes.isEmpty()) {
            m_end = true;
            return false;
        }
        m_buffer.remove(0, m_pos);
        m_pos = 0;
        m_buffer += m_decoder->toUnicode(bytes);
        // The decoders of one byte order keep the byte-order mark.
        if (!m_started && m_buffer.startsWith(QChar(QChar::ByteOrderMark)))
            m_buffer.remove(0, 1);
        m_started = true;
        return true;
    }

    QFile& m_file;
    std::unique_ptr<QTextDecoder> m_decoder;
    QString m_buffer;
    int m_pos = 0;
    bool m_end = false;
    bool m_started = false;
};

// True while text leaves a quoted field open, so that the field goes on in the
// next line. Only a quote at the start of a field opens one; a stray quote
// inside a field (an inch mark) is text.
bool endsInsideQuotes(const QString& text, const QString& delimiter)
{
    bool inside = false;
    bool fieldStart = true;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (inside) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                    ++i;
                else
                    inside = false;
            }
            continue;
        }
        if (!delimiter.isEmpty() && text.midRef(i, delimiter.size()) == delimiter) {
            fieldStart = true;
            i += delimiter.size() - 1;
            continue;
        }
        if (fieldStart && ch == QLatin1Char('"'))
            inside = true;
        fieldStart = false;
    }
    return inside;
}

// Occurrences of ch outside quoted parts of the line.
int countOutsideQuotes(const QString& line, QChar ch)
{
    int count = 0;
    bool inside = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"'))
            inside = !inside;
        else if (!inside && c == ch)
            ++count;
    }
    return count;
}

// Splits a line at every occurrence of delimiter, keeping empty parts. A field
// that starts with a double quote runs to its closing quote; what follows the
// closing quote up to the delimiter belongs to the field as well. sink gets
// the characters of each field and whether it was quoted.
template<typename Sink>
void splitLine(const QString& line, const QString& delimiter, Sink&& sink)
{
    const QChar* data = line.constData();
    const int size = line.size();
    if (delimiter.isEmpty()) {
        sink(data, data + size, false);
        return;
    }
    if (!line.contains(QLatin1Char('"'))) {
        if (delimiter.size() == 1) {
            const ushort d = delimiter.at(0).unicode();
            const QChar* start = data;
            const QChar* const end = data + size;
            for (const QChar* p = data; p != end; ++p) {
                if (p->unicode() == d) {
                    sink(start, p, false);
                    start = p + 1;
                }
            }
            sink(start, end, false);
            return;
        }
        int pos = 0;
        for (;;) {
            const int next = line.indexOf(delimiter, pos);
            sink(data + pos, data + (next < 0 ? size : next), false);
            if (next < 0)
                return;
            pos = next + delimiter.size();
        }
    }
    int pos = 0;
    QString field;
    for (;;) {
        field.clear();
        bool quoted = false;
        if (pos < size && line.at(pos) == QLatin1Char('"')) {
            quoted = true;
            ++pos;
            while (pos < size) {
                if (line.at(pos) == QLatin1Char('"')) {
                    if (pos + 1 < size && line.at(pos + 1) == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field += line.at(pos++);
            }
        }
        const int next = line.indexOf(delimiter, pos);
        field += line.midRef(pos, next < 0 ? -1 : next - pos);
        sink(field.constData(), field.constData() + field.size(), quoted);
        if (next < 0)
            return;
        pos = next + delimiter.size();
    }
}

bool isAsciiSpace(ushort c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Copies a plain decimal number ([+-]digits[.digits][(e|E)[+-]digits]) into
// out, without a leading '+'; false for anything else.
bool plainDecimal(const QChar* begin, const QChar* end, char* out, int capacity, int& length)
{
    const QChar* p = begin;
    length = 0;
    auto digits = [&]() {
        const int before = length;
        while (p != end && p->unicode() >= '0' && p->unicode() <= '9' && length < capacity)
            out[length++] = char(p++->unicode());
        return length > before;
    };
    if (p != end && (p->unicode() == '+' || p->unicode() == '-')) {
        if (p->unicode() == '-')
            out[length++] = '-';
        ++p;
    }
    if (!digits())
        return false;
    if (p != end && p->unicode() == '.') {
        out[length++] = '.';
        ++p;
        if (!digits())
            return false;
    }
    if (p != end && (p->unicode() == 'e' || p->unicode() == 'E')) {
        out[length++] = 'e';
        ++p;
        if (p != end && (p->unicode() == '+' || p->unicode() == '-'))
            out[length++] = char(p++->unicode());
        if (!digits())
            return false;
    }
    return p == end && length < capacity;
}

// Reads lines into records (a quoted line break joins lines) and hands each
// record with its index to onRecord.
class RecordReader
{
public:
    // The delimiter that splits record i.
    using DelimiterOf = std::function<QString(int record)>;

    bool run(const QString& path, const QString& firstJoinDelimiter, const DelimiterOf& delimiterOf,
             const std::function<void(int record, const QString& text)>& onRecord)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        LineSource lines(file);
        QString record;
        QString more;
        QString joinDelimiter = firstJoinDelimiter;
        for (int i = 0; lines.next(record); ++i) {
            // Joining uses the delimiter of the record before, as the text up
            // to here was split with it.
            while (record.contains(QLatin1Char('"')) && endsInsideQuotes(record, joinDelimiter)
                   && lines.next(more)) {
                record += QLatin1Char('\n');
                record += more;
            }
            onRecord(i, record);
            joinDelimiter = delimiterOf(i);
        }
        return true;
    }
};

// Sizes the grid in a first pass and fills it in a second one.
bool readWith(const QString& path, const QString& firstJoinDelimiter, const RecordReader::DelimiterOf& delimiterOf,
              CellGrid& cells, QVector<int>& lineFields, const std::function<void(int, const QString&)>& firstPassExtra,
              QString* why)
{
    QVector<int> fields;
    int columns = 0;
    RecordReader reader;
    const bool opened = reader.run(path, firstJoinDelimiter, delimiterOf, [&](int i, const QString& text) {
        if (firstPassExtra)
            firstPassExtra(i, text);
        const QString delimiter = delimiterOf(i);
        int count = 0;
        if (delimiter.size() == 1 && !text.contains(QLatin1Char('"')))
            count = text.count(delimiter.at(0)) + 1;
        else
            splitLine(text, delimiter, [&count](const QChar*, const QChar*, bool) { ++count; });
        fields << count;
        columns = qMax(columns, count);
    });
    if (!opened)
        return false;
    std::uint64_t present = 0;
    for (int n : fields)
        present += std::uint64_t(n);
    if (!GridLimits::fits(std::uint64_t(fields.size()), std::uint64_t(columns), present)) {
        if (why)
            *why = GridLimits::refusal(std::uint64_t(fields.size()), std::uint64_t(columns), present);
        return false;
    }

    lineFields = fields;
    // The old cells go first: the two never need memory at the same time.
    cells.reset();
    cells.set_size(arma::uword(fields.size()), arma::uword(columns));
    reader.run(path, firstJoinDelimiter, delimiterOf, [&](int i, const QString& text) {
        if (i >= fields.size())
            return;
        arma::uword j = 0;
        splitLine(text, delimiterOf(i), [&](const QChar* begin, const QChar* end, bool quoted) {
            if (j >= arma::uword(columns))
                return;
            double number = 0.0;
            if (!quoted && toNumber(begin, end, number))
                cells.setNumber(arma::uword(i), j, number);
            else
                cells.setText(arma::uword(i), j, QString(begin, int(end - begin)));
            ++j;
        });
    });
    return true;
}

} // namespace

bool toNumber(const QChar* begin, const QChar* end, double& value)
{
    while (begin != end && isAsciiSpace(begin->unicode()))
        ++begin;
    while (end != begin && isAsciiSpace((end - 1)->unicode()))
        --end;
    if (begin == end)
        return false;
    // The common plain form is converted here; any other text (other spaces,
    // inf, nan, out of range) goes to the general conversion.
    char plain[64];
    int length = 0;
    if (plainDecimal(begin, end, plain, int(sizeof plain), length)) {
        const std::from_chars_result r = std::from_chars(plain, plain + length, value);
        if (r.ec == std::errc() && r.ptr == plain + length)
            return true;
    }
    bool ok = false;
    value = QString(begin, int(end - begin)).toDouble(&ok);
    return ok;
}

bool read(const QString& path, const QString& delimiter, CellGrid& cells, QVector<int>& lineFields, QString* why)
{
    return readWith(path, delimiter, [&delimiter](int) { return delimiter; }, cells, lineFields, nullptr, why);
}

bool readDetecting(const QString& path, const QVector<QChar>& candidates, CellGrid& cells,
                   QVector<int>& lineFields, int& decided, QString* why)
{
    decided = -1;
    if (candidates.isEmpty())
        return read(path, QString(), cells, lineFields, why);
    // Candidate splitting each record up to the deciding one.
    QVector<int> before;
    auto delimiterOf = [&](int i) -> QString {
        if (i < before.size())
            return QString(candidates[before[i]]);
        return QString(candidates[decided < 0 ? 0 : decided]);
    };
    auto decide = [&](int i, const QString& text) {
        if (decided >= 0 || i < before.size())
            return;
        int best = 0;
        int bestIndex = 0;
        QVector<int> counts;
        for (int k = 0; k < candidates.size(); ++k) {
            counts << countOutsideQuotes(text, candidates[k]);
            if (counts[k] > best) {
                best = counts[k];
                bestIndex = k;
            }
        }
        before << bestIndex;
        if (best >= 1 && counts.count(best) == 1)
            decided = bestIndex;
    };
    return readWith(path, QString(candidates.first()), delimiterOf, cells, lineFields, decide, why);
}

} // namespace DelimitedText
