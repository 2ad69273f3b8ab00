// Every file the program writes, against a disk that fills up part way and one
// on which no new file can be opened: each writer tells its caller and the
// user why, and leaves the file it would have replaced byte for byte.

#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tables/CustomizeTableView.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include "FileBytes.h"
#include "MessageLog.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace VLT::Interfaces;

namespace {

// ---------------------------------------------------------------- failing devices

// A disk that fills up once a file holds `bytes` bytes: writes beyond the
// process's file-size limit fail as they would on a full disk.
class FullAfter
{
public:
    explicit FullAfter(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_old;
        small.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullAfter()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
};

// No new file can be opened, as on a read-only disk where the save file cannot
// be created: the open-file limit sits at the lowest free descriptor.
class NoNewFile
{
public:
    NoNewFile()
    {
        getrlimit(RLIMIT_NOFILE, &m_old);
        const int lowest = ::open("/dev/null", O_RDONLY);
        ::close(lowest);
        rlimit none = m_old;
        none.rlim_cur = rlim_t(lowest);
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoNewFile() { setrlimit(RLIMIT_NOFILE, &m_old); }

private:
    rlimit m_old{};
};

// A limit in force, lifted by a plain function: no virtual call while it holds,
// since the sanitizers check a dynamic type through a pipe, which cannot be
// opened while no descriptor is free.
using Limit = std::unique_ptr<void, void (*)(void*)>;

template <class T, class... Args>
Limit impose(Args... args)
{
    return Limit(new T(args...), [](void* p) { delete static_cast<T*>(p); });
}

struct Device
{
    const char* name;
    // newSize: bytes of the complete new file.
    std::function<Limit(qint64 newSize)> apply;
    int error;  // errno whose text the user is shown
};

const Device devices[] = {
    {"full from the first byte", [](qint64) { return impose<FullAfter>(qint64(0)); }, EFBIG},
    {"full half way", [](qint64 size) { return impose<FullAfter>(size / 2); }, EFBIG},
    {"full at the last byte", [](qint64 size) { return impose<FullAfter>(size - 1); }, EFBIG},
    {"no new file", [](qint64) { return impose<NoNewFile>(); }, EMFILE},
};

// ---------------------------------------------------------------- writers

// The settings of this test live in its own folder (the program's own format
// takes the path of the INI format).
struct SettingsFolder
{
    QTemporaryDir dir;
    SettingsFolder()
    {
        for (const QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(f, QSettings::UserScope, dir.path());
        UserSettings::open().clear();
    }
    ~SettingsFolder()
    {
        const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        for (const QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(f, QSettings::UserScope, home);
    }
};

// What one writer case works on: a main window, its messages and boxes.
struct Scene
{
    QTemporaryDir dir;
    SettingsFolder settings;
    MessageLog log;
    QStringList boxes;
    QString answer;  // the file the save dialog returns
    MainWindow window;
    QStandardItemModel tableModel{3, 40};
    CustomizeTableView table{QStringLiteral("writers"), nullptr, dir.filePath("HideColumnsConfigure.VTD")};

    Scene()
    {
        Prompt::setFileResponder([this](const QString&, const QString&) { return answer; });
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->text();
            return int(QMessageBox::Ok);
        });
        table.setModel(&tableModel);
    }
    ~Scene()
    {
        Prompt::setResponder({});
        Prompt::setFileResponder({});
    }

    NodeMatrix* addMatrix(const QString& name, int rows, int cols)
    {
        window.projectTreeModel()->beginResetModel();
        auto* m = new NodeMatrix(name, arma::mat(rows, cols, arma::fill::randu), true, true, window.getProject());
        window.projectTreeModel()->endResetModel();
        return m;
    }
    void selectRoot(int row)
    {
        window.projectTreePan()->m_treeView->setCurrentIndex(window.projectTreeModel()->index(row, 0));
    }
};

struct Writer
{
    const char* name;
    QString (*file)(Scene&);
    // Writes the first, small file.
    void (*first)(Scene&);
    // Writes the larger second file; returns what the user was told of a
    // failure (a box or the message panel), empty when nothing.
    QString (*second)(Scene&);
    // Whether the text names the system's reason.
    bool givesReason;
};

QString lastBox(Scene& s)
{
    return s.boxes.isEmpty() ? QString() : s.boxes.takeLast();
}

const Writer writers[] = {
    {"project file",
     [](Scene& s) { return s.dir.filePath("project.vlt"); },
     [](Scene& s) {
         s.addMatrix(QStringLiteral("Small"), 3, 3);
         s.answer = s.dir.filePath("project.vlt");
         EXPECT_EQ(s.window.saveProjectAs(), int(QMessageBox::Ok));
         s.addMatrix(QStringLiteral("Large"), 200, 150);
     },
     [](Scene& s) {
         const int result = s.window.saveProjectAs();
         const QString told = lastBox(s);
         EXPECT_EQ(result == int(QMessageBox::Ok), told.isEmpty());
         return told;
     },
     true},
    {"node file",
     [](Scene& s) { return s.dir.filePath("node.vlt"); },
     [](Scene& s) {
         s.addMatrix(QStringLiteral("Small"), 3, 3);
         s.addMatrix(QStringLiteral("Large"), 200, 150);
         s.answer = s.dir.filePath("node.vlt");
         s.selectRoot(0);
         s.window.projectTreePan()->m_treeView->on_action_SaveThisNode();
         s.selectRoot(1);
     },
     [](Scene& s) {
         s.window.projectTreePan()->m_treeView->on_action_SaveThisNode();
         return lastBox(s);
     },
     true},
    {"hidden columns",
     [](Scene& s) { return s.table.configureFile(); },
     [](Scene& s) {
         s.table.hideColumn(1);
         s.table.updateConfigureFileSlot();
         for (int c = 2; c < 39; ++c)
             s.table.hideColumn(c);
     },
     [](Scene& s) {
         const int before = s.log.texts().size();
         s.table.updateConfigureFileSlot();
         return s.log.texts().size() > before ? s.log.texts().last() : QString();
     },
     true},
    {"user settings",
     [](Scene&) { return UserSettings::open().fileName(); },
     [](Scene& s) { s.window.writeSettingsAboutProjectList(s.dir.filePath("a.vlt")); },
     [](Scene& s) {
         const int before = s.log.texts().size();
         s.window.writeSettingsAboutProjectList(s.dir.filePath(QString(300, QLatin1Char('b')) + ".vlt"));
         return s.log.texts().size() > before ? s.log.texts().last() : QString();
     },
     false},
};

} // namespace

TEST(Writers, FailOnAFullOrReadOnlyDiskAndKeepTheOldFile)
{
    for (const Writer& w : writers) {
        for (const Device& d : devices) {
            SCOPED_TRACE(std::string(w.name) + ", " + d.name);
            Scene s;
            w.first(s);
            const QString path = w.file(s);
            const QByteArray old = bytesOf(path);
            ASSERT_FALSE(old.isEmpty());
            // The new file written once in full gives its size; the old one goes back.
            ASSERT_TRUE(w.second(s).isEmpty());
            const qint64 newSize = bytesOf(path).size();
            ASSERT_GT(newSize, old.size());
            writeBytes(path, old);
            const QStringList filesBefore = QFileInfo(path).dir().entryList(QDir::Files);

            QString told;
            {
                const Limit device = d.apply(newSize);
                told = w.second(s);
            }
            EXPECT_FALSE(told.isEmpty());
            if (w.givesReason) {
                EXPECT_TRUE(told.contains(QString::fromLocal8Bit(std::strerror(d.error)))) << told.toStdString();
            }
            EXPECT_TRUE(bytesOf(path) == old);
            EXPECT_EQ(QFileInfo(path).dir().entryList(QDir::Files), filesBefore);
        }
    }
}
