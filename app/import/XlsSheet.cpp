/*
 * Runs the .xls reader as a child process under resource limits and turns its framed output into
 * sheet names or a grid of cells. sheetNames and read each set up an AnswerReader for one kind of
 * answer and pass it to run, which feeds it bytes as they arrive until its state leaves More.
 * Inside it, feed cuts the stream into frames, frame checks their order and sizes, and cell stores
 * one value. run then maps the final state to a Status and a message, and the callers empty their
 * output unless the answer was read.
 */
#include "import/XlsSheet.h"

#include "import/GridLimits.h"
#include "import/XlsFrames.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <sys/resource.h>

#include <cstring>
#include <limits>

// Sanitizers reserve terabytes of address space up front.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELTRANE_RESERVES_ADDRESS_SPACE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define VELTRANE_RESERVES_ADDRESS_SPACE 1
#endif
#endif

namespace XlsSheet {

namespace {

Limits& current()
{
    static Limits limits;
    return limits;
}

QString text(const char* source)
{
    return QCoreApplication::translate("XlsSheet", source);
}

// Sets the limits in the child between fork and exec.
class LimitedProcess : public QProcess
{
public:
    explicit LimitedProcess(const Limits& limits) : m_limits(limits) {}

protected:
    // Runs in the forked child before the reader is loaded, so it keeps to plain system calls and
    // neither allocates nor uses Qt.
    void setupChildProcess() override
    {
        // A crash leaves no core file behind.
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        if (m_limits.cpuSeconds > 0) {
            // The soft limit sends SIGXCPU, which ends a process by default; the hard limit one
            // second later ends one that handles that signal. With 60 seconds these are 60 and 61.
            const rlimit cpu{rlim_t(m_limits.cpuSeconds), rlim_t(m_limits.cpuSeconds) + 1};
            setrlimit(RLIMIT_CPU, &cpu);
        }
#ifndef VELTRANE_RESERVES_ADDRESS_SPACE
        if (m_limits.memoryBytes > 0) {
            const rlimit memory{rlim_t(m_limits.memoryBytes), rlim_t(m_limits.memoryBytes)};
            setrlimit(RLIMIT_AS, &memory);
        }
#endif
    }

private:
    const Limits m_limits;
};

QString program()
{
    const Limits& limits = current();
    return limits.program.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/VeltraneXlsReader")
                                    : limits.program;
}

// Runs the reader on arguments and hands its output to answer until the
// answer is complete or refused, the reader ends, or the time is up.
Status run(const QStringList& arguments, AnswerReader& answer, QString& why)
{
    // A copy, so that the limits set in the child and the figures in the messages below agree.
    const Limits limits = current();
    LimitedProcess process(limits);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // Nothing here reads the error channel, so it is discarded instead of piling up in the
    // QProcess buffer.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program(), arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(10000)) {
        why = text("The reader of .xls files (%1) cannot be started.").arg(program());
        return Status::Failed;
    }
    const QDeadlineTimer deadline(qint64(limits.wallSeconds) * 1000);
    AnswerReader::State state = AnswerReader::More;
    bool timedOut = false;
    while (state == AnswerReader::More) {
        if (deadline.hasExpired()) {
            timedOut = true;
            break;
        }
        // The deadline can pass between the check above and this line; the floor of 1 ms keeps the
        // wait a short, positive one.
        const int wait = int(qMax<qint64>(deadline.remainingTime(), 1));
        // A false result can mean a timeout as well as an ended reader, so whatever has arrived is
        // fed first; feeding no bytes changes nothing.
        const bool arrived = process.waitForReadyRead(wait);
        state = answer.feed(process.readAllStandardOutput());
        if (arrived || state != AnswerReader::More)
            continue;
        // Nothing more to read: the reader ended, or closed its output.
        if (process.state() != QProcess::NotRunning && !process.waitForFinished(wait))
            continue;
        // The reader may have written its last frames just before it ended, so the output is
        // drained once more before the loop is left.
        state = answer.feed(process.readAllStandardOutput());
        break;
    }
    // A complete answer needs nothing more of the reader; any other ends it.
    if (state != AnswerReader::Done || !process.waitForFinished(1000)) {
        process.kill();
        process.waitForFinished(5000);
    }

    switch (state) {
    case AnswerReader::Done:
        return Status::Read;
    case AnswerReader::Refused:
        why = answer.refusal();
        return Status::Failed;
    case AnswerReader::Damaged:
        why = text("The reader of .xls files gave a damaged answer.");
        return Status::Failed;
    case AnswerReader::FailureCode:
        switch (answer.failureCode()) {
        case XlsFrames::CannotOpen:
            why = text("It is damaged, or it is no Excel 97-2003 workbook.");
            return Status::CannotOpen;
        // Counts as read, without a message. The answer's state stays FailureCode, and read() uses
        // that to empty the grid even though the status is Read.
        case XlsFrames::NoSuchSheet:
            return Status::Read;
        case XlsFrames::OutOfMemory:
            // The shift by 20 turns bytes into MB: the default of 1 << 30 bytes shows as 1024.
            why = text("Reading it needs more memory than the reader of .xls files may take (%1 MB).")
                      .arg(limits.memoryBytes >> 20);
            return Status::Failed;
        case XlsFrames::NoWorkbook:
            why = text("The workbook could not be opened: it is damaged, or reading it needs more memory than the "
                       "reader of .xls files may take (%1 MB).")
                      .arg(limits.memoryBytes >> 20);
            return Status::Failed;
        default:
            why = text("The reader of .xls files gave a damaged answer.");
            return Status::Failed;
        }
    case AnswerReader::More:
        break;
    }
    // Reached when the answer was still incomplete: either the deadline passed, or the output
    // ended before an End frame.
    if (timedOut)
        why = text("Reading it took longer than %1 s; the reader of .xls files was stopped.").arg(limits.wallSeconds);
    else
        why = text("The reader of .xls files stopped before it had read the file: the file is damaged, or reading "
                   "it needs more memory or time than the reader may take.");
    return Status::Failed;
}

} // namespace

const Limits& limits()
{
    return current();
}

bool memoryLimitApplies()
{
#ifdef VELTRANE_RESERVES_ADDRESS_SPACE
    return false;
#else
    return true;
#endif
}

void setLimits(const Limits& limits)
{
    current() = limits;
}

// A failure after some names have arrived clears them again, so the caller gets the whole list or
// none of it.
Status sheetNames(const QString& path, QStringList& names, QString& why)
{
    names.clear();
    AnswerReader answer(&names, nullptr);
    const Status status = run({QStringLiteral("sheets"), path}, answer, why);
    if (status != Status::Read)
        names.clear();
    return status;
}

Status read(const QString& path, unsigned short index, CellGrid& cells, QString& why)
{
    cells.reset();
    AnswerReader answer(nullptr, &cells);
    const Status status = run({QStringLiteral("sheet"), path, QString::number(index)}, answer, why);
    if (status != Status::Read || answer.state() != AnswerReader::Done)
        cells.reset();
    return status;
}

// ------------------------------------------------------------------ answer

AnswerReader::State AnswerReader::feed(const QByteArray& bytes)
{
    // Once the answer is settled, later bytes are dropped and the state no longer changes.
    if (m_state != More)
        return m_state;
    m_buffer += bytes;
    int at = 0;
    if (!m_magic) {
        // Output arrives in pieces of any size, so a short start is kept in the buffer until the
        // magic can be compared as a whole.
        if (m_buffer.size() < int(XlsFrames::kMagicSize))
            return m_state;
        if (std::memcmp(m_buffer.constData(), XlsFrames::kMagic, XlsFrames::kMagicSize) != 0)
            return m_state = Damaged;
        m_magic = true;
        at = int(XlsFrames::kMagicSize);
    }
    while (m_state == More && m_buffer.size() - at >= int(XlsFrames::kHeaderSize)) {
        const char* head = m_buffer.constData() + at;
        const std::uint32_t size = XlsFrames::getU32(head + 1);
        // Checked before waiting for the payload; otherwise a false length of up to 4 GB would
        // keep the buffer growing.
        if (size > XlsFrames::kMaxPayload) {
            m_state = Damaged;
            break;
        }
        // A frame is taken when all of it is there. An IntCell frame has 5 + 12 = 17 bytes; with
        // 16 of them buffered, the loop stops and the next call resumes at the same header.
        if (quint64(m_buffer.size() - at) < XlsFrames::kHeaderSize + quint64(size))
            break;
        m_state = frame(head[0], head + XlsFrames::kHeaderSize, size);
        at += int(XlsFrames::kHeaderSize + size);
    }
    // Drops the consumed frames in one go and leaves a partial one at the front for the next call.
    m_buffer.remove(0, at);
    return m_state;
}

AnswerReader::State AnswerReader::frame(char type, const char* payload, std::uint32_t size)
{
    using namespace XlsFrames;
    // Handled ahead of the two kinds of answer because a failure may replace either of them at any
    // point.
    if (type == Failure) {
        if (size != 4)
            return Damaged;
        m_code = getU32(payload);
        return FailureCode;
    }
    if (m_names) {
        if (type == End && size == 0)
            return Done;
        // At most 65536 names are accepted, which is as many sheets as the unsigned short index of
        // read() can address.
        if (type != SheetName || m_names->size() > 0xFFFF)
            return Damaged;
        m_names->append(QString::fromUtf8(payload, int(size)));
        return More;
    }
    if (!m_cells)
        return Damaged;
    if (type == Dimensions) {
        // The extent may come once only; a second one could contradict a grid that is already
        // sized.
        if (size != 8 || m_dimensions)
            return Damaged;
        m_dimensions = true;
        m_rows = getU32(payload);
        m_cols = getU32(payload + 4);
        // Beyond this no count of present cells could make the grid fit.
        if (!GridLimits::fits(m_rows, m_cols, std::numeric_limits<std::uint64_t>::max())) {
            m_refusal = GridLimits::refusal(m_rows, m_cols, 0);
            return Refused;
        }
        return More;
    }
    if (type == Present) {
        if (size != 8 || !m_dimensions || m_present)
            return Damaged;
        m_present = true;
        m_expected = (std::uint64_t(getU32(payload)) << 32) | getU32(payload + 4);
        // Both factors come from 32-bit values, so their product fits the 64 bits it is computed
        // in.
        if (m_expected > m_rows * m_cols)
            return Damaged;
        // The second check, now with the real count: an extent that passed above can still be
        // refused as too large for the cells it holds.
        if (!GridLimits::fits(m_rows, m_cols, m_expected)) {
            m_refusal = GridLimits::refusal(m_rows, m_cols, m_expected);
            return Refused;
        }
        // A sheet that holds no cell is an empty grid, whatever extent it claims.
        if (m_expected > 0)
            m_cells->set_size(arma::uword(m_rows), arma::uword(m_cols));
        return More;
    }
    if (type == End)
        return size == 0 && m_present ? Done : Damaged;
    return cell(type, payload, size);
}

AnswerReader::State AnswerReader::cell(char type, const char* payload, std::uint32_t size)
{
    using namespace XlsFrames;
    // m_seen is raised last, after the other checks have passed. With an announced count of 0 the
    // first cell already makes it 1 > 0, so a grid that was not sized is not written to.
    if (!m_present || size < 8 || ++m_seen > m_expected)
        return Damaged;
    const std::uint64_t row = getU32(payload), col = getU32(payload + 4);
    // The position comes from the other process, so it is checked against the declared extent
    // before it indexes the grid.
    if (row >= m_rows || col >= m_cols)
        return Damaged;
    const char* value = payload + 8;
    switch (type) {
    case IntCell:
        if (size != 12)
            return Damaged;
        (*m_cells)(row, col) = QVariant(int(std::int32_t(getU32(value))));
        return More;
    case RealCell: {
        if (size != 16)
            return Damaged;
        // Copied bytewise because the value can lie at any address in the buffer. Unlike the
        // 32-bit fields it is taken in the machine's own byte order, which both processes share.
        double number = 0;
        std::memcpy(&number, value, sizeof number);
        (*m_cells)(row, col) = QVariant(number);
        return More;
    }
    case TextCell:
        (*m_cells)(row, col) = QVariant(QString::fromUtf8(value, int(size - 8)));
        return More;
    default:
        return Damaged;
    }
}

} // namespace XlsSheet
