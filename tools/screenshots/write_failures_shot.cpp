// What the user reads when a file cannot be written or read whole: the
// default-parameter window saving over a file on a disk that fills up (the
// old file stays, the box names the system's reason), and the folder import
// meeting a JCAMP-DX file whose table declares more points than the file and
// the memory hold; a workbook whose one sheet holds no data, and the folder
// loader on a one-column .xlsx sheet and on a text file whose longest line
// would make its preview far larger than its cells. Entry "write-failures"
// of scripts/screenshot.sh.
#include "GeneratedWorkbooks.h"
#include "Gunzip.h"
#include "Shot.h"

#include "import/LoadDataFromExcelDlg2.h"
#include "import/LoadDataFromJcampDlg.h"
#include "import/loadFileFromFoldDlg.h"
#include "matrix/NodeMatrix.h"
#include "shell/DefaultParaDlg.h"
#include "spectra/SpectrumWarnings.h"
#include "widgets/Prompt.h"

#include "project/NodeProject.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>


namespace {

// The process's file-size limit as it was at the start.
rlimit& unlimited()
{
    static rlimit limit = [] {
        rlimit l{};
        getrlimit(RLIMIT_FSIZE, &l);
        return l;
    }();
    return limit;
}

// Answers every box after a picture of the first is taken; the picture is
// written once the disk takes it again.
void takeBoxes(const QString& path, bool& ok, int& taken)
{
    Prompt::setResponder([&ok, &taken, path](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        if (box == nullptr)
            return int(QDialog::Rejected);
        setrlimit(RLIMIT_FSIZE, &unlimited());
        if (taken++ == 0) {
            box->show();
            Shot::settle(300);
            ok &= Shot::save(*box, path);
        }
        return int(QMessageBox::Ok);
    });
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    QTemporaryDir dir;
    bool ok = true;

    // A disk that takes 100 more bytes: the save meets it part way.
    {
        const QString path = dir.filePath(QStringLiteral("Default Parameters.VTD"));
        QFile old(path);
        if (!old.open(QIODevice::WriteOnly) || old.write("old defaults\n") < 0)
            return 1;
        old.close();
        defaultParaDlg dialog;
        dialog.show();
        Shot::settle(300);
        Prompt::setFileResponder([path](const QString&, const QString&) { return path; });
        int taken = 0;
        takeBoxes(paths.out(QStringLiteral("write-failure-defaults.png")), ok, taken);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = unlimited();
        small.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &small);
        dialog.m_saveBtn->click();
        setrlimit(RLIMIT_FSIZE, &unlimited());
        ok &= taken == 1;
        QFile kept(path);
        ok &= kept.open(QIODevice::ReadOnly) && kept.readAll() == "old defaults\n";
        std::printf("the old file %s\n", ok ? "stayed" : "did not stay");
    }

    // A folder holding one DUP run of 134 million points.
    {
        const QByteArray bytes = gunzipped(paths.data(QStringLiteral("hostile/jcamp_dup_run_134M_points.jdx.gz")));
        QFile file(dir.filePath(QStringLiteral("run.jdx")));
        if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
        file.close();
        SpectrumWarnings::setHandler([](const QString& title, const QString& text) {
            Prompt::warning(nullptr, title, text, QMessageBox::Ok);
        });
        int taken = 0;
        takeBoxes(paths.out(QStringLiteral("read-refusal-jcamp.png")), ok, taken);
        VLT::Interfaces::NodeProject root(QStringLiteral("Project"));
        LoadDataFromJcampDlg dialog(&root, nullptr);
        dialog.show();
        dialog.folderBox()->setEditText(dir.path());
        Shot::settle(300);
        ok &= taken >= 1;
    }

    // File > Import > Excel on a sheet that claims 4,194,304 rows and holds no cell.
    {
        int taken = 0;
        takeBoxes(paths.out(QStringLiteral("read-refusal-empty-sheet.png")), ok, taken);
        VLT::Interfaces::NodeProject root(QStringLiteral("Project"));
        loadDataFromExcelDlg2 dialog(paths.data(QStringLiteral("hostile/claimed_rows_no_cells.xls")), &root);
        ok &= taken == 1 && !dialog.isReadable();
    }

    // The folder loader on a sheet of one column, and on one line of 100,000
    // fields above 3,000 lines of one.
    {
        std::vector<GeneratedWorkbooks::XlsxCell> cells;
        for (int i = 1; i <= 10; ++i)
            cells.push_back({i, 1, QByteArray::number(i), {}});
        ok &= GeneratedWorkbooks::writeXlsx(dir.filePath(QStringLiteral("column.xlsx")), cells);
        QFile text(dir.filePath(QStringLiteral("long.csv")));
        ok &= text.open(QIODevice::WriteOnly)
              && text.write(QByteArray("1") + QByteArray(",1").repeated(99999) + "\n" + QByteArray("2\n").repeated(3000))
                     > 0;
        text.close();
        VLT::Interfaces::NodeMatrix target(QStringLiteral("Data"));
        loadFileFromFoldDlg loader(&target);
        loader.show();
        loader.clearComBoxItems(dir.path());
        int taken = 0;
        takeBoxes(paths.out(QStringLiteral("folder-loader-one-column.png")), ok, taken);
        loader.fileList()->addItem(QStringLiteral("column.xlsx"));
        ok &= taken == 1;
        taken = 0;
        takeBoxes(paths.out(QStringLiteral("read-refusal-preview.png")), ok, taken);
        loader.fileList()->addItem(QStringLiteral("long.csv"));
        loader.fileList()->setCurrentIndex(1);
        ok &= taken == 1;
    }
    Prompt::setResponder({});
    return ok ? 0 : 1;
}
