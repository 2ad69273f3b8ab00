// A save beyond the process's file-size limit (ulimit -f) fails as a save
// on a full disk does: the process goes on, the old file stays byte for byte
// and the message gives the system's reason. The system's default for the
// signal such a write raises ends the process; the save runs in a child
// process that has that default and the limit.

#include "ChildStep.h"
#include "FileBytes.h"

#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <armadillo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace VLT::Interfaces;

TEST(FileSizeLimit, AProjectSavePastTheLimitFailsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.vlt"));
    NodeProject small(QStringLiteral("Project"));
    small.PushBackChildNode(new NodeMatrix(QStringLiteral("Small"), arma::mat(3, 3, arma::fill::ones), true, true));
    ASSERT_TRUE(ProjectFile::save(path, small).ok());
    const QByteArray old = bytesOf(path);
    NodeProject large(QStringLiteral("Project"));
    large.PushBackChildNode(new NodeMatrix(QStringLiteral("Large"), arma::mat(200, 150, arma::fill::ones), true, true));

    const QString answer = ChildStep::describe(ChildStep::run(
        [&] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{rlim_t(old.size()), RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &limit);
        },
        [&] { return ProjectFile::save(path, large).message; }));
    EXPECT_EQ(answer.toStdString(), ("File Created in Failure.\n\n" + QDir::toNativeSeparators(path) + ": "
                                     + QString::fromLocal8Bit(std::strerror(EFBIG)))
                                        .toStdString());
    EXPECT_TRUE(bytesOf(path) == old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"p.vlt"});
}
