// Every file the program writes, against a disk that fills up part way and one
// on which no new file can be opened: each writer tells its caller and the
// user why, and leaves the file it would have replaced byte for byte.

#include "database/SampleDbFixture.h"

#include "database/dataBaseModel.h"
#include "database/loadDataFromTab.h"
#include "plots/PlotPdf.h"
#include "report/reportFram.h"
#include "sampledb/database.h"
#include "shell/DefaultParaDlg.h"
#include "shell/MainWindow.h"
#include "shell/PreferenceSettingDlg.h"
#include "shell/UserSettings.h"
#include "shell/UserWizard.h"
#include "tables/CustomizeTableView.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include "core/VeltraneDLL.h"
#include "matrix/NodeMatrix.h"
#include "prefs/NodeDefultValue.h"
#include "prefs/nodePreferenceValue.h"
#include "project/NodeProject.h"

#include "FileBytes.h"
#include "MessageLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iterator>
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

// The preference and default-parameter stores as the program starts, and
// back so after the case.
struct FreshStores
{
    const unsigned short cores = gOpenMP_core_num;
    const bool residual = gCalculate_x_residual;
    FreshStores() { release(); }
    ~FreshStores()
    {
        release();
        gOpenMP_core_num = cores;
        gCalculate_x_residual = residual;
    }
    static void release()
    {
        nodePreferenceValue::releaseInstance();
        NodeDefultValue::releaseInstance();
    }
};

// What one writer case works on: a main window, its messages and boxes, and
// the windows of the writers made before any limit holds.
struct Scene
{
    QTemporaryDir dir;
    SettingsFolder settings;
    FreshStores stores;
    MessageLog log;
    QStringList boxes;
    QString answer;  // the file the save dialog returns
    MainWindow window;
    QStandardItemModel tableModel{3, 40};
    CustomizeTableView table{QStringLiteral("writers"), nullptr, dir.filePath("HideColumnsConfigure.VTD")};
    std::unique_ptr<defaultParaDlg> defaults;
    std::unique_ptr<preferenceSetting> preferences;
    std::unique_ptr<loadDataFromTab> information;
    NodeProject dbProject{QStringLiteral("P"), nullptr};
    std::unique_ptr<database> db;
    QwtPlot plot;

    Scene()
    {
        Prompt::setFileResponder([this](const QString&, const QString&) { return answer; });
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->text();
            // Printing goes to the chosen file.
            if (auto* print = qobject_cast<QPrintDialog*>(&d)) {
                print->printer()->setOutputFileName(answer);
                return int(QDialog::Accepted);
            }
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
    // The devices the writer meets, one bit each in their order; all by default.
    unsigned deviceMask = ~0u;
};

QString lastBox(Scene& s)
{
    return s.boxes.isEmpty() ? QString() : s.boxes.takeLast();
}

// The last box unless it is the one that reports success.
QString failureBox(Scene& s, const char* success)
{
    const QString box = lastBox(s);
    return box == QLatin1String(success) ? QString() : box;
}

// A file that stands for the one a writer replaces.
void oldFile(const QString& path)
{
    writeBytes(path, "the old file");
}

// A plot with a curve of n points.
void fillPlot(QwtPlot& plot, int n)
{
    auto* curve = new QwtPlotCurve(QStringLiteral("c"));
    QVector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[i] = i;
        y[i] = (i * 7919) % 101;
    }
    curve->setSamples(x, y);
    curve->attach(&plot);
    plot.resize(400, 300);
    plot.replot();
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
     true},
    {"default parameters, Save",
     [](Scene& s) { return s.dir.filePath("defaults.VTD"); },
     [](Scene& s) {
         oldFile(s.dir.filePath("defaults.VTD"));
         s.defaults = std::make_unique<defaultParaDlg>();
     },
     [](Scene& s) {
         s.answer = s.dir.filePath("defaults.VTD");
         s.defaults->m_saveBtn->click();
         return failureBox(s, "File Saved Success!");
     },
     true},
    {"preferences, OK",
     [](Scene& s) { return s.dir.filePath("Preference Set.VT.xml"); },
     [](Scene& s) {
         oldFile(s.dir.filePath("Preference Set.VT.xml"));
         s.preferences = std::make_unique<preferenceSetting>();
         s.preferences->setPreferenceFile(s.dir.filePath("Preference Set.VT.xml"));
     },
     [](Scene& s) {
         s.preferences->m_okBtn->click();
         return lastBox(s);
     },
     true},
    {"preferences, Save",
     [](Scene& s) { return s.dir.filePath("saved.VT.xml"); },
     [](Scene& s) {
         oldFile(s.dir.filePath("saved.VT.xml"));
         s.preferences = std::make_unique<preferenceSetting>();
     },
     [](Scene& s) {
         s.answer = s.dir.filePath("saved.VT.xml");
         s.preferences->m_saveBtn->click();
         return failureBox(s, "File Saved Success.");
     },
     true},
    {"sample database, text export of the checked records",
     [](Scene& s) { return s.dir.filePath("records.txt"); },
     [](Scene& s) {
         oldFile(s.dir.filePath("records.txt"));
         sampledb::emptyTable();
         for (int r = 0; r < 3; ++r)
             sampledb::store(QStringLiteral("r%1").arg(r), arma::linspace<arma::rowvec>(0.5, 900.25, 400));
         s.db = std::make_unique<database>(&s.dbProject, nullptr);
         s.db->refresh();
         for (int row = 0; row < 3; ++row)
             s.db->model()->setData(s.db->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
     },
     [](Scene& s) {
         s.answer = s.dir.filePath("records.txt");
         s.db->loadDataToFile();
         return lastBox(s);
     },
     true},
    {"sample information",
     [](Scene& s) { return s.dir.filePath("information.txt"); },
     [](Scene& s) {
         oldFile(s.dir.filePath("information.txt"));
         s.information = std::make_unique<loadDataFromTab>(arma::mat(1, 1, arma::fill::ones), QStringList{"a"},
                                                           QStringLiteral("d"), QStringLiteral("n"), false);
         for (int f = loadDataFromTab::RecordName; f <= loadDataFromTab::Note3; ++f)
             s.information->field(loadDataFromTab::Field(f))->setText(QStringLiteral("value of field %1").arg(f));
     },
     [](Scene& s) {
         s.answer = s.dir.filePath("information.txt");
         const bool saved = s.information->saveSampleInformation();
         const QString told = lastBox(s);
         EXPECT_EQ(saved, told.isEmpty());
         return told;
     },
     true},
    {"plot page",
     [](Scene& s) { return s.dir.filePath("plot.pdf"); },
     [](Scene& s) {
         oldFile(s.dir.filePath("plot.pdf"));
         fillPlot(s.plot, 300);
     },
     [](Scene& s) {
         const bool written = PlotPdf::write(s.plot, s.dir.filePath("plot.pdf"), QSizeF(120, 80), 72);
         const QString told = lastBox(s);
         EXPECT_EQ(written, told.isEmpty());
         return told;
     },
     true},
    {"print to a file",
     [](Scene& s) { return s.dir.filePath("printed.pdf"); },
     [](Scene& s) {
         oldFile(s.dir.filePath("printed.pdf"));
         s.window.createMdiChild(s.addMatrix(QStringLiteral("Shown"), 30, 12), false);
     },
     [](Scene& s) {
         s.answer = s.dir.filePath("printed.pdf");
         s.window.on_action_printFile_triggered();
         return lastBox(s);
     },
     true,
     // The print dialog's event loop cannot start without a free descriptor.
     0x7u},
    {"report",
     [](Scene& s) { return s.dir.filePath("Trial report.pdf"); },
     [](Scene& s) { oldFile(s.dir.filePath("Trial report.pdf")); },
     [](Scene& s) {
         s.answer = s.dir.filePath("Trial report.pdf");
         reportFram report;
         const bool written = report.makeReport({}, QStringLiteral("Trial"));
         const QString told = lastBox(s);
         EXPECT_EQ(written, told.isEmpty());
         return told;
     },
     true,
     // Each run waits five seconds before its pages: one device is enough.
     1u << 1},
};

} // namespace

TEST(Writers, FailOnAFullOrReadOnlyDiskAndKeepTheOldFile)
{
    for (const Writer& w : writers) {
        for (std::size_t k = 0; k < std::size(devices); ++k) {
            if ((w.deviceMask & (1u << k)) == 0)
                continue;
            const Device& d = devices[k];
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

// The user guide's copy never replaces a file: on a full disk none is left,
// whole or cut, and the user is told why.
TEST(Writers, TheUserGuideCopyLeavesNoCutFile)
{
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        Scene s;
        const QString source = s.dir.filePath("UserGuid.pdf");
        const QByteArray guide(20000, 'g');
        writeBytes(source, guide);
        UserWizard wizard(nullptr, s.dir.path(), source);
        s.answer = s.dir.filePath("copy.pdf");
        const QStringList filesBefore = QDir(s.dir.path()).entryList(QDir::Files);
        {
            const Limit device = d.apply(guide.size());
            wizard.loadUserGuidPdf();
        }
        const QString told = lastBox(s);
        EXPECT_TRUE(told.contains(QString::fromLocal8Bit(std::strerror(d.error)))) << told.toStdString();
        EXPECT_EQ(QDir(s.dir.path()).entryList(QDir::Files), filesBefore);
    }
}

// A file written outside nodes/io would miss what WholeFile does (the old
// file kept whole on a full disk, the reason told), so nothing else in the
// program's sources opens one for writing. Comments are left out of the search.
TEST(Writers, OnlyNodesIoOpensFilesForWriting)
{
    const QDir root(QStringLiteral(VELTRANE_TEST_DATA_DIR "/../.."));
    const QRegularExpression comments(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                      QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression writing(QStringLiteral(
        R"(\b(WriteOnly|ReadWrite)\b)"
        R"(|\b(QIODevice|QFile|QFileDevice|QSaveFile|QBuffer|QTemporaryFile)::(Append|Truncate)\b)"
        R"(|\b(basic_|w)?o?fstream\b(?!>))"
        R"(|\b(fopen|freopen|fdopen)\s*\([^;]*"[^"]*[wa+])"
        R"(|\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND)\b|\bcreat\s*\()"
        R"(|\bQSaveFile\b|\bQFile::copy\b|\bQImageWriter\b|\bQTextDocumentWriter\b)"
        R"(|\bsetOutputFileName\s*\(|\brenderDocument\s*\()"
        // A PDF writer made on a file name rather than on a device.
        R"(|\bQPdfWriter\s*\w*\s*[({](?!\s*&)|\bQPdfWriter>\s*\((?!\s*&))"));
    QStringList found;
    int files = 0;
    for (const char* folder : {"algorithms", "nodes", "app", "helpers"}) {
        QDirIterator it(root.filePath(QLatin1String(folder)), {"*.cpp", "*.h", "*.hpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = root.relativeFilePath(path);
            if (relative.startsWith(QLatin1String("nodes/io/")))
                continue;
            ++files;
            QString text = QString::fromUtf8(bytesOf(path));
            text.replace(comments, QString());
            const QRegularExpressionMatch match = writing.match(text);
            if (match.hasMatch())
                found << relative + QStringLiteral(": ") + match.captured(0);
        }
    }
    EXPECT_GT(files, 500);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}
