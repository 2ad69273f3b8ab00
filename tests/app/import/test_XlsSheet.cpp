/*
 * Tests the reading of .xls files at two levels. Answers built by hand from frames go straight
 * into XlsSheet::AnswerReader, which shows its checks on size and order without starting a
 * process. The other tests call XlsSheet::sheetNames and XlsSheet::read, or open the import
 * dialog, with either the reader itself or a shell script put in its place through
 * XlsSheet::Limits. Those limits are shared by the whole process, so a test that changes them
 * holds a LimitsScope until its last read.
 */
#include "ImportTestSupport.h"
#include "ResourceProbe.h"

#include "import/XlsFrames.h"
#include "import/XlsSheet.h"
#include "project/NodeProject.h"
#include "import/LoadDataFromExcelDlg2.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using namespace XlsFrames;

namespace {

// Packs through putU32, so the tests hold no assumption of their own about byte order. Each value
// adds four bytes: {3, 2} gives a payload of eight.
std::string u32s(std::initializer_list<std::uint32_t> values)
{
    std::string out;
    for (std::uint32_t v : values)
        putU32(out, v);
    return out;
}

std::string frame(Type type, const std::string& payload)
{
    std::string out;
    appendFrame(out, type, payload);
    return out;
}

// The payload is the row, the column and the double's bytes as they lie in memory, 16 bytes in
// all. The explicit length matters: 1.0 contains zero bytes, and a string built without it would
// end at the first of them.
std::string real(std::uint32_t row, std::uint32_t col, double value)
{
    std::string payload = u32s({row, col});
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    return frame(RealCell, payload + std::string(bytes, sizeof bytes));
}

const std::string kMagicBytes(kMagic, kMagicSize);

// Restores the reader's default limits however a test ends.
struct LimitsScope
{
    // The destructor goes back to the defaults, not to the limits that were set before, so scopes
    // must not be nested: the end of an inner one would also undo the outer one.
    explicit LimitsScope(const XlsSheet::Limits& limits) { XlsSheet::setLimits(limits); }
    ~LimitsScope() { XlsSheet::setLimits(XlsSheet::Limits()); }
};

// A stand-in for the reader: a shell script that does what the case needs.
QString script(const QTemporaryDir& dir, const char* name, const QByteArray& body)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n" + body + "\n");
    // Closing writes out the buffered text. It also has to come before the script is started,
    // since Linux refuses to execute a file that is still open for writing.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

QString hostile(const char* name)
{
    return QStringLiteral(VELTRANE_TEST_DATA_DIR "/hostile/") + QLatin1String(name);
}

} // namespace

// The program checks every size of the reader's answer, whatever the reader
// sends and however the bytes arrive.
TEST(XlsAnswer, EverySizeIsChecked)
{
    using State = XlsSheet::AnswerReader::State;
    // Three rows and two columns hold six cells, with rows 0 to 2 and columns 0 to 1. The cases at
    // (3, 0) and (0, 2) are one step outside, and a count of 7 is one too many.
    const std::string dims = frame(Dimensions, u32s({3, 2}));
    const std::string present2 = frame(Present, u32s({0, 2}));
    const std::string end = frame(End, "");
    // Refused stands for a well-formed extent that is too large, Damaged for an answer that breaks
    // the format. 65536 x 65536 is 2^32, which wraps to 0 in 32 bits, so the product needs a wider
    // type. 2309 x 4101 is 9469209 places for 12 cells. The short real cell has 12 payload bytes
    // instead of 16, and the cut one stops after five header bytes and four of its payload, which
    // is no error yet.
    const struct {
        const char* what;
        std::string bytes;
        State state;
        int cells;  // values in the grid when read
    } cases[] = {
        {"a sheet", kMagicBytes + dims + present2 + real(2, 1, 1.5) + frame(TextCell, u32s({0, 0}) + "ab") + end,
         State::Done, 2},
        {"an int cell", kMagicBytes + dims + frame(Present, u32s({0, 1})) + frame(IntCell, u32s({1, 1, 7})) + end,
         State::Done, 1},
        {"another magic", "VLTXLS2\n" + dims, State::Damaged, 0},
        {"a length beyond the limit", kMagicBytes + std::string(1, char(TextCell)) + u32s({kMaxPayload + 1}),
         State::Damaged, 0},
        {"a cell outside the sheet", kMagicBytes + dims + present2 + real(3, 0, 1.0), State::Damaged, 0},
        {"a column outside the sheet", kMagicBytes + dims + present2 + real(0, 2, 1.0), State::Damaged, 0},
        {"more cells than present", kMagicBytes + dims + frame(Present, u32s({0, 1})) + real(0, 0, 1) + real(0, 1, 1),
         State::Damaged, 0},
        {"more present than the sheet holds", kMagicBytes + dims + frame(Present, u32s({0, 7})), State::Damaged, 0},
        {"cells before the count", kMagicBytes + dims + real(0, 0, 1), State::Damaged, 0},
        {"a short real cell", kMagicBytes + dims + present2 + frame(RealCell, u32s({0, 0, 1})), State::Damaged, 0},
        {"dimensions twice", kMagicBytes + dims + dims, State::Damaged, 0},
        {"an unknown frame", kMagicBytes + dims + present2 + frame(Type('Q'), ""), State::Damaged, 0},
        {"the end before the count", kMagicBytes + dims + end, State::Damaged, 0},
        {"an extent no grid may take", kMagicBytes + frame(Dimensions, u32s({65536, 65536})), State::Refused, 0},
        {"a far emptier extent", kMagicBytes + frame(Dimensions, u32s({2309, 4101})) + frame(Present, u32s({0, 12})),
         State::Refused, 0},
        {"a failure", kMagicBytes + frame(Failure, u32s({OutOfMemory})), State::FailureCode, 0},
        {"cut short", kMagicBytes + dims + present2 + real(0, 0, 1).substr(0, 9), State::More, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One piece, single bytes and sevens: the last two split the magic, the frame headers and
        // the numbers at changing places, so the reader has to keep partial frames between calls.
        for (size_t piece : {c.bytes.size(), size_t(1), size_t(7)}) {
            CellGrid cells;
            XlsSheet::AnswerReader answer(nullptr, &cells);
            State state = State::More;
            // Only the state after the last piece is compared. A verdict reached early, such as a
            // wrong magic followed by a whole frame, must therefore survive the bytes fed after
            // it.
            for (size_t at = 0; at < c.bytes.size(); at += piece)
                state = answer.feed(QByteArray::fromStdString(c.bytes.substr(at, piece)));
            EXPECT_EQ(state, c.state) << "in pieces of " << piece;
            if (state != State::Done)
                continue;
            // Counts the places that hold a value, so a place no cell frame named must stay
            // invalid: the first case fills 2 of 6.
            int values = 0;
            for (arma::uword i = 0; i < cells.n_rows; ++i)
                for (arma::uword j = 0; j < cells.n_cols; ++j)
                    values += cells.value(i, j).isValid() ? 1 : 0;
            EXPECT_EQ(values, c.cells);
        }
    }

    QStringList names;
    XlsSheet::AnswerReader list(&names, nullptr);
    EXPECT_EQ(list.feed(QByteArray::fromStdString(kMagicBytes + frame(SheetName, "Sheet 1")
                                                  + frame(SheetName, "Ünits") + end)),
              State::Done);
    EXPECT_EQ(names, QStringList({"Sheet 1", QStringLiteral("Ünits")}));
    // A reader made for names alone has no grid to fill, so a frame of dimensions is damage there
    // although the frame itself is well formed.
    XlsSheet::AnswerReader cellsInAList(&names, nullptr);
    EXPECT_EQ(cellsInAList.feed(QByteArray::fromStdString(kMagicBytes + dims)), State::Damaged);
}

// The real reader, through the limits the program sets.
TEST(XlsReader, ReadsSheetsAndRefusesDeclaredExtents)
{
    QStringList names;
    QString why;
    ASSERT_EQ(XlsSheet::sheetNames(importFixture("spectra.xls"), names, why), XlsSheet::Status::Read)
        << why.toStdString();
    ASSERT_FALSE(names.isEmpty());
    CellGrid cells;
    ASSERT_EQ(XlsSheet::read(importFixture("spectra.xls"), 0, cells, why), XlsSheet::Status::Read)
        << why.toStdString();
    EXPECT_GT(cells.n_rows * cells.n_cols, 0u);
    // A sheet that is not there reads as an empty grid.
    EXPECT_EQ(XlsSheet::read(importFixture("spectra.xls"), 999, cells, why), XlsSheet::Status::Read);
    EXPECT_EQ(cells.n_rows * cells.n_cols, 0u);

    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.xls"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a workbook");
    junk.close();
    // The names of the workbook read above are still in the list, so the check that it is empty
    // shows that a failed call clears it.
    EXPECT_EQ(XlsSheet::sheetNames(junk.fileName(), names, why), XlsSheet::Status::CannotOpen);
    EXPECT_TRUE(names.isEmpty());

    // The declared extent costs the reader, not the program.
    ResourceProbe probe;
    // The grid is already empty from the read before, so the size check below shows only that the
    // failure leaves it so.
    EXPECT_EQ(XlsSheet::read(hostile("wide_declared.xls"), 0, cells, why), XlsSheet::Status::Failed);
    EXPECT_TRUE(why.startsWith("It spans 2309 rows and 4101 columns")) << why.toStdString();
    EXPECT_EQ(cells.n_rows * cells.n_cols, 0u);
    // With 9469209 places, even eight bytes for each would come to more than 70 MB, so a grid of
    // that extent made in this process would break the bound.
    EXPECT_LT(probe.peakRiseMb(), 64);
}

// However the reader ends, the program gets a clear message and goes on.
TEST(XlsReader, AReaderThatFailsEndsInAMessage)
{
    QTemporaryDir dir;
    // The four cases with 60 seconds should fail for their own reason long before the time runs
    // out. The damaged answer declares a length of 0xFFFFFFFF, which reads the same in either byte
    // order. In the slow case exec replaces the shell by sleep, so the process that was started is
    // the one that waits and no child is left behind it.
    const struct {
        const char* what;
        QString program;
        int wallSeconds;
        const char* message;
    } cases[] = {
        {"crash", script(dir, "crash", "kill -SEGV $$"), 60, "stopped before it had read the file"},
        {"exit without an answer", script(dir, "quiet", "exit 3"), 60, "stopped before it had read the file"},
        {"a damaged answer", script(dir, "garbage", "printf 'VLTXLS1\\nD\\377\\377\\377\\377'"), 60,
         "gave a damaged answer"},
        {"no end", script(dir, "sleepy", "printf 'VLTXLS1\\n'; exec sleep 600"), 1, "took longer than 1 s"},
        {"missing", dir.filePath("absent"), 60, "cannot be started"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XlsSheet::Limits limits;
        limits.program = c.program;
        limits.wallSeconds = c.wallSeconds;
        LimitsScope scope(limits);
        // The entry is there to be removed: with an empty list the check below would pass even if
        // the call never touched it.
        QStringList names{"kept?"};
        QString why;
        EXPECT_EQ(XlsSheet::sheetNames(importFixture("spectra.xls"), names, why), XlsSheet::Status::Failed);
        EXPECT_TRUE(names.isEmpty());
        EXPECT_TRUE(why.contains(QLatin1String(c.message))) << why.toStdString();
    }
}

// FreeXL allocates the declared extent when it opens the file: under a small
// address-space limit the reader runs out of memory and says so.
TEST(XlsReader, TheMemoryLimitHoldsInTheReader)
{
    if (!XlsSheet::memoryLimitApplies())
        GTEST_SKIP() << "a sanitized build runs the reader without a memory limit";
    XlsSheet::Limits limits;
    // 96 shifted by 20 bits is 96 MiB, the figure the message repeats. For 9469209 declared places
    // that leaves fewer than 11 bytes each.
    limits.memoryBytes = std::uint64_t(96) << 20;
    LimitsScope scope(limits);
    CellGrid cells;
    QString why;
    EXPECT_EQ(XlsSheet::read(hostile("wide_declared.xls"), 0, cells, why), XlsSheet::Status::Failed);
    EXPECT_TRUE(why.contains("needs more memory than the reader of .xls files may take (96 MB)"))
        << why.toStdString();
    // The same limit leaves room for an ordinary workbook.
    EXPECT_EQ(XlsSheet::read(importFixture("spectra.xls"), 0, cells, why), XlsSheet::Status::Read) << why.toStdString();
}

// The workbook import shows the reader's failure and the dialog stays usable.
TEST(XlsReader, TheImportDialogShowsTheReadersFailure)
{
    QTemporaryDir dir;
    XlsSheet::Limits limits;
    limits.program = script(dir, "crash", "kill -SEGV $$");
    LimitsScope scope(limits);
    // Has to exist before the dialog, because the dialog's constructor reads the file and the
    // warning comes from there.
    WarningRecorder warnings;
    VLT::Interfaces::NodeProject root(QStringLiteral("Project"));
    loadDataFromExcelDlg2 dlg(importFixture("spectra.xls"), &root);
    ASSERT_EQ(warnings.texts().size(), 1);
    EXPECT_TRUE(warnings.texts().first().startsWith("The file \"spectra.xls\" cannot be read as an Excel workbook.\n"))
        << warnings.texts().first().toStdString();
    EXPECT_FALSE(dlg.isReadable());
}
