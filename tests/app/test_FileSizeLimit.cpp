// A table export beyond the process's file-size limit (ulimit -f) fails as
// on a full disk: the program goes on, the old file stays byte for byte and
// the user is told the system's reason. The export runs in a child process
// that has the system's default for the signal such a write raises (it ends
// the process) and the limit.

#include "ChildStep.h"
#include "FileBytes.h"

#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <armadillo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace VLT::Interfaces;

TEST(FileSizeLimit, ACsvExportPastTheLimitFailsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.csv"));
    writeBytes(path, "the old file");
    const QByteArray old = bytesOf(path);
    NodeMatrix m(QStringLiteral("M"), arma::mat(40, 30, arma::fill::randu), true, true);
    ProjectTreeView view;

    const QString answer = ChildStep::describe(ChildStep::run(
        [&] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{rlim_t(old.size()), RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &limit);
        },
        [&] {
            QString told;
            Prompt::setResponder([&](QDialog& d) {
                if (auto* box = qobject_cast<QMessageBox*>(&d))
                    told = box->text();
                return int(QMessageBox::Ok);
            });
            view.slot_exportToText(path, QStringLiteral(","), &m);
            Prompt::setResponder({});
            return told;
        }));
    const QString reason = path + ": " + QString::fromLocal8Bit(std::strerror(EFBIG));
    EXPECT_EQ(answer.toStdString(), ("File Created in Failure.\n\n" + reason).toStdString());
    EXPECT_TRUE(bytesOf(path) == old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"m.csv"});
}
