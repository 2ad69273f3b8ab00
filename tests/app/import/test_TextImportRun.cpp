// The text import reads on a worker thread: here the file is a named pipe
// that the test's timer fills from the GUI thread, so the import can only
// end if the GUI thread keeps answering while the file is read.

#include "batch/TaskRunDlg.h"
#include "import/LoadDataFromExcelDlg2.h"

#include "project/NodeProject.h"
#include "tables/ImportTableModels.h"

#include "ImportTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using VLT::Interfaces::NodeProject;

namespace {

TaskRunDlg* shownRunWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* run = qobject_cast<TaskRunDlg*>(w))
            if (run->isVisible())
                return run;
    return nullptr;
}

// Writes lines into a named pipe, one per tick of a timer on the GUI thread,
// once the reader has opened it; with cancel, it writes the first line only,
// clicks Cancel in the run window once that shows, and then ends the text.
class PipeFeeder
{
public:
    PipeFeeder(const QString& path, const QList<QByteArray>& lines, bool cancel)
        : m_path(QFile::encodeName(path)), m_lines(lines), m_cancel(cancel)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { tick(); });
        m_timer.start();
    }
    ~PipeFeeder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    int ticks = 0;
    int written = 0;
    bool cancelled = false;

private:
    void tick()
    {
        ++ticks;
        if (m_fd < 0) {
            // Fails until the reader has opened its end.
            m_fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
            return;
        }
        const int wanted = m_cancel ? 1 : m_lines.size();
        if (written < wanted) {
            const QByteArray& line = m_lines.at(written);
            if (::write(m_fd, line.constData(), std::size_t(line.size())) == line.size())
                ++written;
            return;
        }
        if (m_cancel && !cancelled) {
            TaskRunDlg* window = shownRunWindow();
            if (!window)
                return;
            window->cancelButton()->click();
            cancelled = true;
            return;
        }
        ::close(m_fd);
        m_fd = -1;
        m_timer.stop();
    }

    QByteArray m_path;
    QList<QByteArray> m_lines;
    bool m_cancel;
    int m_fd = -1;
    QTimer m_timer;
};

class TextImportRun : public ::testing::Test
{
protected:
    TextImportRun()
    {
        TaskRunDlg::setShowDelay(0);
        m_oldPipe = std::signal(SIGPIPE, SIG_IGN);
        path = dir.filePath(QStringLiteral("pipe.csv"));
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    ~TextImportRun() override
    {
        std::signal(SIGPIPE, m_oldPipe);
        TaskRunDlg::setShowDelay(250);
    }

    QTemporaryDir dir;
    QString path;
    // A header row of names, a name column and five samples: the guess marks
    // the names (five numbers of six make a row or column numeric).
    const QList<QByteArray> lines{"Sample,A,B,C,D,E\r\n", "S1,0.5,1.5,2.5,3.5,4.5\r\n", "S2,2.5,3.5,4.5,5.5,6.5\r\n",
                                  "S3,1,2,3,4,5\r\n", "S4,1,2,3,4,5\r\n", "S5,1,2,3,4,5\r\n"};
    WarningRecorder warnings;
    NodeProject root{QStringLiteral("Project")};

private:
    void (*m_oldPipe)(int) = nullptr;
};

} // namespace

TEST_F(TextImportRun, GuiThreadAnswersWhileTheFileIsRead)
{
    PipeFeeder feeder(path, lines, false);
    loadDataFromExcelDlg2 dlg(path, &root);
    EXPECT_EQ(feeder.written, 6);
    EXPECT_GT(feeder.ticks, 6);
    ASSERT_TRUE(dlg.isReadable());
    ASSERT_EQ(dlg.cells().n_rows, 6u);
    ASSERT_EQ(dlg.cells().n_cols, 6u);
    EXPECT_EQ(dlg.cells()(0, 0), QVariant(QStringLiteral("Sample")));
    EXPECT_EQ(dlg.cells()(2, 2), QVariant(3.5));
    EXPECT_EQ(dlg.m_colNameRows, QVector<int>{0});
    EXPECT_EQ(dlg.m_rowNameCols, QVector<int>{0});
    EXPECT_TRUE(warnings.texts().isEmpty());
}

TEST_F(TextImportRun, CancelEndsTheImportAndKeepsTheGridInView)
{
    {
        SCOPED_TRACE("first reading cancelled");
        PipeFeeder feeder(path, lines, true);
        loadDataFromExcelDlg2 dlg(path, &root);
        EXPECT_TRUE(feeder.cancelled);
        EXPECT_FALSE(dlg.isReadable());
        EXPECT_EQ(dlg.cells().n_rows, 0u);
        EXPECT_TRUE(warnings.texts().isEmpty());
    }
    SCOPED_TRACE("second reading cancelled");
    auto feeder = std::make_unique<PipeFeeder>(path, lines, false);
    loadDataFromExcelDlg2 dlg(path, &root);
    ASSERT_EQ(dlg.cells().n_rows, 6u);
    feeder = std::make_unique<PipeFeeder>(path, QList<QByteArray>{"1;2\n", "3;4\n"}, true);
    dlg.asciiSheetPreview(QStringLiteral(";"));
    EXPECT_TRUE(feeder->cancelled);
    EXPECT_EQ(dlg.cells().n_rows, 6u);
    EXPECT_EQ(dlg.cells()(2, 2), QVariant(3.5));
    EXPECT_EQ(dlg.gridModel()->rowCount(), 6);
    EXPECT_TRUE(warnings.texts().isEmpty());
    EXPECT_TRUE(root.GetChildren().isEmpty());
}
