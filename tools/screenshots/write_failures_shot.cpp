// What the user reads when a file cannot be written or read whole: the
// default-parameter window saving over a file on a disk that fills up (the
// old file stays, the box names the system's reason), and the folder import
// meeting a JCAMP-DX file whose table declares more points than the file and
// the memory hold. Entry "write-failures" of scripts/screenshot.sh.
#include "Gunzip.h"
#include "Shot.h"

#include "import/LoadDataFromJcampDlg.h"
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
    Prompt::setResponder({});
    return ok ? 0 : 1;
}
