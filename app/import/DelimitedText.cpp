#include "import/DelimitedText.h"
#include "import/GridLimits.h"
#include "spectra/LineEnds.h"

#include "core/VeltraneDLL.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextCodec>
#include <QTextDecoder>

#include <omp.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace DelimitedText {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("DelimitedText", text);
}

// A thread is worth its start for this many bytes of text.
const qint64 kBytesPerThread = qint64(1) << 18;

// ------------------------------------------------------------- progress

// The work done so far, shared by the reading's threads. Only thread 0 of a
// parallel region, which is the caller's own thread, asks the caller.
class Tracker
{
public:
    explicit Tracker(const Run& run) : m_progress(run.progress) {}

    void setTotal(qint64 total) { m_total = total; }
    void add(qint64 bytes) { m_done.fetch_add(bytes, std::memory_order_relaxed); }
    bool stopped() const { return m_stop.load(std::memory_order_relaxed); }

    // On the caller's thread; false once the reading is to stop.
    bool report()
    {
        // The bytes counted of the records leave out their line ends, so the
        // count may differ from the total by a line end or two.
        const qint64 done = m_done.load(std::memory_order_relaxed);
        if (!stopped() && m_progress && !m_progress(m_total > 0 ? std::min(done, m_total) : done, m_total))
            m_stop.store(true);
        return !stopped();
    }
    // Inside a parallel region: thread 0 reports, the others only look.
    bool check() { return omp_get_thread_num() == 0 ? report() : !stopped(); }

private:
    const std::function<bool(qint64, qint64)>& m_progress;
    std::atomic<qint64> m_done{0};
    qint64 m_total = 0;
    std::atomic<bool> m_stop{false};
};

// ------------------------------------------------------------- the text

// The file's text as UTF-8 bytes, in a buffer of its own.
class Text
{
public:
    Text() = default;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text() { release(); }

    // Room for n bytes, not yet written.
    char* allocate(qint64 n)
    {
        release();
        m_raw = static_cast<char*>(LargeArrayAllocator<quint8>::largeArrayAllocate(std::size_t(n)));
        m_begin = m_raw;
        m_end = m_raw + n;
        return m_raw;
    }
    void take(std::string&& converted)
    {
        release();
        m_converted = std::move(converted);
        m_begin = m_converted.data();
        m_end = m_begin + m_converted.size();
    }
    void setLength(qint64 n) { m_end = m_begin + n; }
    void skip(qint64 n) { m_begin += n; }
    // A lone "\r" ends a line as "\n" and "\r\n" do.
    void splitAtLoneReturns() { LineEnds::splitAtLoneReturns(m_begin, m_end); }

    const char* begin() const { return m_begin; }
    const char* end() const { return m_end; }
    qint64 size() const { return m_end - m_begin; }

private:
    void release()
    {
        if (m_raw)
            LargeArrayAllocator<quint8>::largeArrayFree(m_raw);
        m_raw = nullptr;
        m_converted = std::string();
        m_begin = m_end = nullptr;
    }

    char* m_raw = nullptr;
    std::string m_converted;
    char* m_begin = nullptr;
    char* m_end = nullptr;
};

QString systemReason(int error)
{
    return tr("The system says: %1").arg(qt_error_string(error));
}

// Reads the first size bytes of a regular file on several threads at once.
// A file that got shorter meanwhile gives what it still holds.
bool readRegular(int fd, qint64 size, Text& text, int threads, Tracker& tracker, QString* why)
{
    char* out = text.allocate(size);
    const qint64 chunk = qint64(4) << 20;
    const long long chunks = (size + chunk - 1) / chunk;
    std::vector<qint64> got(std::size_t(chunks), 0);
    std::atomic<int> failure{0};
#pragma omp parallel for num_threads(threads) schedule(dynamic, 1)
    for (long long c = 0; c < chunks; ++c) {
        if (!tracker.check() || failure.load())
            continue;
        const qint64 from = c * chunk;
        const qint64 want = std::min(chunk, size - from);
        qint64 have = 0;
        while (have < want) {
            const ssize_t n = ::pread(fd, out + from + have, std::size_t(want - have), off_t(from + have));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                failure.store(errno);
            if (n <= 0)
                break;
            have += n;
        }
        got[std::size_t(c)] = have;
        tracker.add(have);
    }
    if (failure.load()) {
        if (why)
            *why = systemReason(failure.load());
        return false;
    }
    if (!tracker.report())
        return false;
    qint64 length = 0;
    for (long long c = 0; c < chunks; ++c) {
        length += got[std::size_t(c)];
        if (got[std::size_t(c)] < std::min(chunk, size - c * chunk))
            break;
    }
    text.setLength(length);
    return true;
}

// A pipe or a file that tells no length: read to its end.
bool readSequential(QFile& file, Text& text, Tracker& tracker, QString* why)
{
    std::string bytes;
    const qint64 block = qint64(1) << 20;
    for (;;) {
        const std::size_t at = bytes.size();
        bytes.resize(at + std::size_t(block));
        const qint64 n = file.read(&bytes[at], block);
        if (n < 0) {
            if (why)
                *why = file.errorString();
            return false;
        }
        bytes.resize(at + std::size_t(n));
        if (n == 0)
            break;
        tracker.add(n);
        if (!tracker.report())
            return false;
    }
    text.take(std::move(bytes));
    return true;
}

// Makes the text UTF-8: a UTF-8 byte-order mark is skipped, a UTF-16 or
// UTF-32 one selects that encoding, and without one the text is in the
// locale's encoding. False when the reading is to stop.
bool toUtf8(Text& text, Tracker& tracker)
{
    const int head = int(std::min<qint64>(text.size(), 4));
    QTextCodec* codec = QTextCodec::codecForUtfText(QByteArray::fromRawData(text.begin(), head), nullptr);
    if (!codec)
        codec = QTextCodec::codecForLocale();
    if (codec->mibEnum() == 106) {
        if (text.size() >= 3 && std::memcmp(text.begin(), "\xEF\xBB\xBF", 3) == 0)
            text.skip(3);
        return true;
    }
    std::unique_ptr<QTextDecoder> decoder(codec->makeDecoder());
    std::string converted;
    converted.reserve(std::size_t(text.size()));
    const qint64 block = qint64(1) << 22;
    bool started = false;
    for (qint64 at = 0; at < text.size(); at += block) {
        QString part = decoder->toUnicode(text.begin() + at, int(std::min(block, text.size() - at)));
        // The decoders of one byte order keep the byte-order mark.
        if (!started && !part.isEmpty()) {
            if (part.startsWith(QChar(QChar::ByteOrderMark)))
                part.remove(0, 1);
            started = true;
        }
        const QByteArray utf8 = part.toUtf8();
        converted.append(utf8.constData(), std::size_t(utf8.size()));
        if (!tracker.report())
            return false;
    }
    text.take(std::move(converted));
    return true;
}

// ------------------------------------------------------------- records

// A record: one line, or several joined by a quoted line break. end stands
// before the last line's "\n" or "\r\n".
struct Span
{
    qint64 begin;
    qint64 end;
};

// The delimiter of each record: in detection, records up to the deciding one
// have their own candidate, the others the decided one (the first without).
struct Delimiters
{
    std::vector<QByteArray> candidates;
    std::vector<int> before;
    int decided = -1;
    bool detecting = false;

    const QByteArray& of(std::size_t record) const
    {
        if (record < before.size())
            return candidates[std::size_t(before[record])];
        return candidates[std::size_t(decided < 0 ? 0 : decided)];
    }
    // The text up to record was split with the record before's delimiter,
    // so its quotes are judged with it.
    const QByteArray& joining(std::size_t record) const { return record == 0 ? candidates[0] : of(record - 1); }
};

bool matchesAt(const char* p, const char* end, const QByteArray& what)
{
    return end - p >= what.size() && std::memcmp(p, what.constData(), std::size_t(what.size())) == 0;
}

// The first occurrence of a (non-empty) delimiter in [from, end), or null.
const char* findDelimiter(const char* from, const char* end, const QByteArray& delimiter)
{
    if (from >= end)
        return nullptr;
    if (delimiter.size() == 1)
        return static_cast<const char*>(std::memchr(from, delimiter.at(0), std::size_t(end - from)));
    return static_cast<const char*>(
        memmem(from, std::size_t(end - from), delimiter.constData(), std::size_t(delimiter.size())));
}

// Where a quoted field stands at the end of some text: only a quote at the
// start of a field opens one; a stray quote inside a field (an inch mark) is
// text. Scanning two parts one after the other gives what scanning them
// joined by a line break gives, for a delimiter without one.
struct QuoteState
{
    bool inside = false;
    bool fieldStart = true;

    void scan(const char* p, const char* end, const QByteArray& delimiter)
    {
        while (p < end) {
            if (inside) {
                const char* quote = static_cast<const char*>(std::memchr(p, '"', std::size_t(end - p)));
                if (!quote)
                    return;
                if (quote + 1 < end && quote[1] == '"') {
                    p = quote + 2;
                    continue;
                }
                inside = false;
                p = quote + 1;
                continue;
            }
            if (!delimiter.isEmpty() && matchesAt(p, end, delimiter)) {
                fieldStart = true;
                p += delimiter.size();
                continue;
            }
            if (fieldStart && *p == '"') {
                inside = true;
                fieldStart = false;
                ++p;
                continue;
            }
            fieldStart = false;
            // Up to the next delimiter nothing counts: a quote there is text.
            p = delimiter.isEmpty() ? nullptr : findDelimiter(p + 1, end, delimiter);
            if (!p)
                return;
        }
    }
};

// The record as the line reader gave it: lines joined by "\n". Points into
// the text, or into scratch when a joined line ended in "\r\n".
void recordText(const Text& text, const Span& r, std::string& scratch, const char*& b, const char*& e)
{
    b = text.begin() + r.begin;
    e = text.begin() + r.end;
    const char* nl = static_cast<const char*>(std::memchr(b, '\n', std::size_t(e - b)));
    if (!nl || !std::memchr(b, '\r', std::size_t(e - b)))
        return;
    scratch.clear();
    for (const char* p = b; p < e; ++p)
        if (!(*p == '\r' && p + 1 < e && p[1] == '\n'))
            scratch.push_back(*p);
    b = scratch.data();
    e = b + scratch.size();
}

bool holdsQuote(const char* b, const char* e)
{
    return std::memchr(b, '"', std::size_t(e - b)) != nullptr;
}

// The candidate a record is split at: the first of those it holds most often
// outside quotes (every quote switching between inside and outside); decides
// says whether no other one is held as often, and at least once.
int mostFrequent(const char* b, const char* e, const std::vector<QByteArray>& candidates, bool& decides)
{
    const std::size_t n = candidates.size();
    std::vector<long long> count(n, 0);
    // Single bytes, the usual candidates, are looked up in a table.
    int byteCandidate[256] = {};
    bool bytes = n < 127;
    for (std::size_t k = 0; k < n && bytes; ++k) {
        const unsigned char c = static_cast<unsigned char>(candidates[k].at(0));
        bytes = candidates[k].size() == 1 && c != '"' && byteCandidate[c] == 0;
        byteCandidate[c] = int(k) + 1;
    }
    bool inside = false;
    if (bytes) {
        for (const char* p = b; p < e; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"')
                inside = !inside;
            else if (!inside && byteCandidate[c])
                ++count[std::size_t(byteCandidate[c] - 1)];
        }
    } else {
        // Each candidate is one character, so those that match here are the same one.
        for (const char* p = b; p < e;) {
            if (*p == '"') {
                inside = !inside;
                ++p;
                continue;
            }
            int length = 0;
            for (std::size_t k = 0; k < n && !inside; ++k) {
                if (matchesAt(p, e, candidates[k])) {
                    ++count[k];
                    length = candidates[k].size();
                }
            }
            p += length > 0 ? length : 1;
        }
    }
    long long best = 0;
    int bestIndex = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (count[k] > best) {
            best = count[k];
            bestIndex = int(k);
        }
    }
    decides = best >= 1 && std::count(count.begin(), count.end(), best) == 1;
    return bestIndex;
}

void decide(const char* b, const char* e, Delimiters& d)
{
    bool decides = false;
    const int best = mostFrequent(b, e, d.candidates, decides);
    d.before.push_back(best);
    if (decides)
        d.decided = best;
}

qint64 trimmedLineEnd(const char* text, qint64 begin, qint64 end)
{
    return end > begin && text[end - 1] == '\r' ? end - 1 : end;
}

// Records of a text without quotes are its lines: found on several threads.
std::vector<Span> linesOf(const Text& text, int threads, Tracker& tracker)
{
    const char* base = text.begin();
    const qint64 size = text.size();
    std::vector<Span> lines;
    if (size == 0)
        return lines;
    const int parts = std::max(1, threads);
    std::vector<std::vector<qint64>> breaks(static_cast<std::size_t>(parts));
#pragma omp parallel for num_threads(threads) schedule(static, 1)
    for (int t = 0; t < parts; ++t) {
        const qint64 from = size * t / parts;
        const qint64 to = size * (t + 1) / parts;
        std::vector<qint64>& found = breaks[std::size_t(t)];
        const char* p = base + from;
        const char* const stop = base + to;
        while (p < stop) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', std::size_t(stop - p)));
            if (!nl)
                break;
            found.push_back(nl - base);
            p = nl + 1;
        }
        tracker.add(to - from);
    }
    std::size_t count = 0;
    for (const auto& found : breaks)
        count += found.size();
    const bool lastUnended = base[size - 1] != '\n';
    lines.resize(count + (lastUnended ? 1 : 0));
    std::size_t at = 0;
    qint64 begin = 0;
    for (const auto& found : breaks) {
        for (qint64 nl : found) {
            lines[at++] = Span{begin, trimmedLineEnd(base, begin, nl)};
            begin = nl + 1;
        }
    }
    if (lastUnended)
        lines[at] = Span{begin, trimmedLineEnd(base, begin, size)};
    return lines;
}

// Records of a text with quotes, one after the other: a record whose quoted
// field is still open at its end goes on in the next line. Detection decides
// on the way, as the delimiter in force judges the quotes of the next record.
bool recordsOf(const Text& text, Delimiters& d, std::vector<Span>& records, Tracker& tracker)
{
    const char* base = text.begin();
    const qint64 size = text.size();
    std::string scratch;
    qint64 reported = 0;
    auto lineAt = [&](qint64 from, qint64& end, qint64& next) {
        const char* nl = static_cast<const char*>(std::memchr(base + from, '\n', std::size_t(size - from)));
        const qint64 stop = nl ? nl - base : size;
        end = trimmedLineEnd(base, from, stop);
        next = nl ? stop + 1 : size;
    };
    for (qint64 pos = 0; pos < size;) {
        Span r{pos, 0};
        qint64 next = 0;
        lineAt(pos, r.end, next);
        const QByteArray& joining = d.joining(records.size());
        if (holdsQuote(base + r.begin, base + r.end)) {
            if (joining.contains('\n')) {
                // A delimiter may then run across the join: judge the whole record each time.
                for (;;) {
                    const char *b, *e;
                    recordText(text, r, scratch, b, e);
                    QuoteState state;
                    state.scan(b, e, joining);
                    if (!state.inside || next >= size)
                        break;
                    lineAt(next, r.end, next);
                }
            } else {
                QuoteState state;
                state.scan(base + r.begin, base + r.end, joining);
                while (state.inside && next < size) {
                    const qint64 from = next;
                    lineAt(from, r.end, next);
                    state.scan(base + from, base + r.end, joining);
                }
            }
        }
        records.push_back(r);
        if (d.detecting && d.decided < 0) {
            const char *b, *e;
            recordText(text, r, scratch, b, e);
            decide(b, e, d);
        }
        pos = next;
        if (pos - reported >= (qint64(1) << 20)) {
            tracker.add(pos - reported);
            reported = pos;
            if (!tracker.report())
                return false;
        }
    }
    tracker.add(size - reported);
    return true;
}

// Detection over records without quotes: the first ones one by one (a file
// mostly decides in its first line), the rest on several threads when none
// of those decided.
void detectInLines(const Text& text, const std::vector<Span>& lines, Delimiters& d, int threads)
{
    const std::size_t first = std::min<std::size_t>(lines.size(), 256);
    for (std::size_t i = 0; i < first && d.decided < 0; ++i)
        decide(text.begin() + lines[i].begin, text.begin() + lines[i].end, d);
    if (d.decided >= 0 || first == lines.size())
        return;
    const long long rest = static_cast<long long>(lines.size() - first);
    std::vector<int> best(std::size_t(rest), 0);
    std::vector<char> decides(std::size_t(rest), 0);
#pragma omp parallel for num_threads(threads) schedule(dynamic, 256)
    for (long long k = 0; k < rest; ++k) {
        const Span& r = lines[first + std::size_t(k)];
        bool decidesHere = false;
        best[std::size_t(k)] = mostFrequent(text.begin() + r.begin, text.begin() + r.end, d.candidates, decidesHere);
        decides[std::size_t(k)] = decidesHere;
    }
    for (long long k = 0; k < rest; ++k) {
        d.before.push_back(best[std::size_t(k)]);
        if (decides[std::size_t(k)]) {
            d.decided = best[std::size_t(k)];
            return;
        }
    }
}

// ------------------------------------------------------------- fields

// Splits a record at every occurrence of delimiter, keeping empty parts. A
// field that starts with a double quote runs to its closing quote; what
// follows the closing quote up to the delimiter belongs to the field as well.
// sink gets each field's bytes and whether it was quoted, and answers false
// to end the splitting. quotes false says the text holds none.
template<typename Sink>
void splitRecord(const char* b, const char* e, const QByteArray& delimiter, bool quotes, std::string& field,
                 Sink&& sink)
{
    if (delimiter.isEmpty()) {
        sink(b, e, false);
        return;
    }
    const std::size_t dsize = std::size_t(delimiter.size());
    auto find = [&](const char* from) { return findDelimiter(from, e, delimiter); };
    if (!quotes || !holdsQuote(b, e)) {
        for (const char* p = b;;) {
            const char* next = find(p);
            if (!sink(p, next ? next : e, false) || !next)
                return;
            p = next + dsize;
        }
    }
    for (const char* p = b;;) {
        field.clear();
        bool quoted = false;
        if (p < e && *p == '"') {
            quoted = true;
            ++p;
            while (p < e) {
                if (*p == '"') {
                    if (p + 1 < e && p[1] == '"') {
                        field.push_back('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field.push_back(*p++);
            }
        }
        const char* next = find(p);
        field.append(p, std::size_t((next ? next : e) - p));
        if (!sink(field.data(), field.data() + field.size(), quoted) || !next)
            return;
        p = next + dsize;
    }
}

int countFields(const char* b, const char* e, const QByteArray& delimiter, bool quotes, std::string& scratch)
{
    if (delimiter.size() == 1 && (!quotes || !holdsQuote(b, e)))
        return int(std::count(b, e, delimiter.at(0))) + 1;
    int count = 0;
    splitRecord(b, e, delimiter, quotes, scratch, [&count](const char*, const char*, bool) {
        ++count;
        return true;
    });
    return count;
}

struct TextCell
{
    arma::uword row;
    arma::uword col;
    QString text;
};

// Groups of neighbouring records with about this many bytes each, so that
// threads share the work evenly and a stop is seen soon.
std::vector<std::size_t> recordGroups(const std::vector<Span>& records)
{
    const qint64 target = qint64(1) << 18;
    std::vector<std::size_t> starts;
    qint64 bytes = target;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (bytes >= target) {
            starts.push_back(i);
            bytes = 0;
        }
        bytes += records[i].end - records[i].begin + 1;
    }
    starts.push_back(records.size());
    return starts;
}

bool readWith(const QString& path, Delimiters& d, CellGrid& cells, QVector<int>& lineFields, QString* why,
              const Run& run)
{
    if (why)
        why->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const int most = std::max(1, run.threads > 0 ? run.threads : VLT::openmpThreadCount());
    Tracker tracker(run);
    Text text;
    const qint64 length = file.isSequential() ? 0 : file.size();
    if (length > 0) {
        tracker.setTotal(3 * length);
        const int threads = int(std::min<qint64>(most, std::max<qint64>(1, length / kBytesPerThread)));
        if (!readRegular(file.handle(), length, text, threads, tracker, why))
            return false;
    } else if (!readSequential(file, text, tracker, why)) {
        return false;
    }
    file.close();
    if (!toUtf8(text, tracker))
        return false;
    text.splitAtLoneReturns();
    const qint64 size = text.size();
    tracker.setTotal((length > 0 ? length : size) + 2 * size);
    const int threads = int(std::min<qint64>(most, std::max<qint64>(1, size / kBytesPerThread)));

    std::vector<Span> records;
    // Without quotes every record is one line and every field plain.
    const bool quotes = holdsQuote(text.begin(), text.end());
    auto recordAt = [&](std::size_t i, std::string& scratch, const char*& b, const char*& e) {
        if (quotes) {
            recordText(text, records[i], scratch, b, e);
        } else {
            b = text.begin() + records[i].begin;
            e = text.begin() + records[i].end;
        }
    };
    if (!quotes) {
        records = linesOf(text, threads, tracker);
        if (d.detecting)
            detectInLines(text, records, d, threads);
    } else if (!recordsOf(text, d, records, tracker)) {
        return false;
    }
    if (!tracker.report())
        return false;

    const long long rows = static_cast<long long>(records.size());
    if (rows > std::numeric_limits<int>::max()) {
        if (why)
            *why = tr("It has more lines than a grid can hold.");
        return false;
    }
    QVector<int> fields(int(rows), 0);
    int* fieldCount = fields.data();
#pragma omp parallel num_threads(threads)
    {
        std::string scratch, split;
#pragma omp for schedule(dynamic, 1024)
        for (long long i = 0; i < rows; ++i) {
            const char *b, *e;
            recordAt(std::size_t(i), scratch, b, e);
            fieldCount[i] = countFields(b, e, d.of(std::size_t(i)), quotes, split);
        }
    }
    std::uint64_t present = 0;
    int columns = 0;
    for (int n : fields) {
        present += std::uint64_t(n);
        columns = std::max(columns, n);
    }
    if (!GridLimits::fits(std::uint64_t(rows), std::uint64_t(columns), present)) {
        if (why)
            *why = GridLimits::refusal(std::uint64_t(rows), std::uint64_t(columns), present);
        return false;
    }

    CellGrid grid(static_cast<arma::uword>(rows), static_cast<arma::uword>(columns), threads);
    const std::vector<std::size_t> groups = recordGroups(records);
    const long long groupCount = static_cast<long long>(groups.size()) - 1;
    std::vector<std::vector<TextCell>> texts(static_cast<std::size_t>(threads));
    std::atomic<bool> outOfMemory{false};
    // An empty field is an empty text, not a missing cell.
    const QString emptyText = QString::fromLatin1("", 0);
#pragma omp parallel num_threads(threads)
    {
        std::string scratch, split;
        std::vector<TextCell>& mine = texts[std::size_t(omp_get_thread_num())];
#pragma omp for schedule(dynamic, 1)
        for (long long g = 0; g < groupCount; ++g) {
            if (!tracker.check() || outOfMemory.load())
                continue;
            qint64 bytes = 0;
            try {
                for (std::size_t i = groups[std::size_t(g)]; i < groups[std::size_t(g) + 1]; ++i) {
                    const Span& r = records[i];
                    bytes += r.end - r.begin + 1;
                    const char *b, *e;
                    recordAt(i, scratch, b, e);
                    arma::uword j = 0;
                    splitRecord(b, e, d.of(i), quotes, split, [&](const char* fb, const char* fe, bool quoted) {
                        // A QString holds no more than about a thousand million characters.
                        if (fe - fb >= (qint64(1) << 30))
                            throw std::bad_alloc();
                        double number = 0.0;
                        if (!quoted && toNumber(fb, fe, number))
                            grid.setNumber(arma::uword(i), j, number);
                        else
                            mine.push_back(TextCell{arma::uword(i), j,
                                                    fb == fe ? emptyText : QString::fromUtf8(fb, int(fe - fb))});
                        // A very long record looks for a stop now and then.
                        return (++j & 0xffff) != 0 || tracker.check();
                    });
                }
            } catch (const std::bad_alloc&) {
                outOfMemory.store(true);
            }
            tracker.add(bytes);
        }
    }
    if (outOfMemory.load())
        throw std::bad_alloc();
    if (!tracker.report())
        return false;
    for (const std::vector<TextCell>& part : texts)
        for (const TextCell& cell : part)
            grid.setText(cell.row, cell.col, cell.text);
    cells.swap(grid);
    lineFields = fields;
    return true;
}

bool isAsciiSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// True when the text is [+-]digits[.digits][(e|E)[+-]digits]; digits
// receives where the number starts without a '+'.
bool isPlainDecimal(const char* p, const char* end, const char*& digits)
{
    auto run = [&]() {
        const char* from = p;
        while (p != end && isDigit(*p))
            ++p;
        return p != from;
    };
    if (*p == '+') {
        digits = ++p;
    } else {
        digits = p;
        if (*p == '-')
            ++p;
    }
    if (!run())
        return false;
    if (p != end && *p == '.') {
        ++p;
        if (!run())
            return false;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-'))
            ++p;
        if (!run())
            return false;
    }
    return p == end;
}

} // namespace

bool toNumber(const char* begin, const char* end, double& value)
{
    while (begin != end && isAsciiSpace(static_cast<unsigned char>(*begin)))
        ++begin;
    while (end != begin && isAsciiSpace(static_cast<unsigned char>(end[-1])))
        --end;
    if (begin == end)
        return false;
    // The common plain form is converted here; any other text (other spaces,
    // inf, nan, out of range) goes to the general conversion.
    const char* digits = begin;
    if (isPlainDecimal(begin, end, digits) && end - digits < 64) {
        const std::from_chars_result r = std::from_chars(digits, end, value);
        if (r.ec == std::errc() && r.ptr == end)
            return true;
    }
    // No number starts with another ASCII character, and none is that long:
    // texts end here.
    const unsigned char first = static_cast<unsigned char>(*begin);
    if ((first < 0x80 && !std::strchr("0123456789+-.iInN", first)) || end - begin > (qint64(1) << 28))
        return false;
    bool ok = false;
    value = QString::fromUtf8(begin, int(end - begin)).toDouble(&ok);
    return ok;
}

bool toNumber(const QChar* begin, const QChar* end, double& value)
{
    const QByteArray utf8 = QString::fromRawData(begin, int(end - begin)).toUtf8();
    return toNumber(utf8.constData(), utf8.constData() + utf8.size(), value);
}

bool read(const QString& path, const QString& delimiter, CellGrid& cells, QVector<int>& lineFields, QString* why,
          const Run& run)
{
    Delimiters d;
    d.candidates.push_back(delimiter.toUtf8());
    d.decided = 0;
    return readWith(path, d, cells, lineFields, why, run);
}

bool readDetecting(const QString& path, const QVector<QChar>& candidates, CellGrid& cells,
                   QVector<int>& lineFields, int& decided, QString* why, const Run& run)
{
    decided = -1;
    if (candidates.isEmpty())
        return read(path, QString(), cells, lineFields, why, run);
    Delimiters d;
    for (QChar c : candidates)
        d.candidates.push_back(QString(c).toUtf8());
    d.detecting = true;
    const bool done = readWith(path, d, cells, lineFields, why, run);
    if (done)
        decided = d.decided;
    return done;
}

} // namespace DelimitedText
