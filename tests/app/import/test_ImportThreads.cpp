// A text import that the system does not give every thread it would take
// reads the file with the threads there are, or, with no thread for its
// worker at all, ends in the memory message; the program goes on. Each
// import runs in a child process short of threads.

#include "import/LoadDataFromExcelDlg2.h"

#include "core/VeltraneDLL.h"
#include "project/NodeProject.h"
#include "tables/ImportTableModels.h"

#include "ImportTestSupport.h"
#include "MemoryLimit.h"
#include "ThreadLimit.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using VLT::Interfaces::NodeProject;

TEST(ImportThreads, ATextImportShortOfThreadsReadsOrSaysSo)
{
    QTemporaryDir dir;
    QByteArray line;
    for (int j = 0; j < 100; ++j)
        line += (j == 0 ? "" : ",") + QByteArray::number(j % 7 + 0.25, 'f', 2);
    line += '\n';
    QFile file(dir.filePath(QStringLiteral("flat.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(line.repeated(4000));
    file.close();
    // A child of root reads it as another user.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther);
    const QString path = file.fileName();

    const unsigned short cores = gOpenMP_core_num;
    gOpenMP_core_num = 8;
    // The reading's team takes a thread for every 256 KB, up to the cap,
    // and its worker is one of them: the team's threads less one are one
    // thread too few.
    const int team = int(std::min<qint64>(VLT::openmpThreadCount(), QFileInfo(path).size() >> 18));
    const auto import = [&path] {
        WarningRecorder warnings;
        NodeProject root(QStringLiteral("Project"));
        loadDataFromExcelDlg2 dialog(path, &root);
        if (!dialog.isReadable())
            return warnings.texts().join('\n') + QStringLiteral("|unreadable");
        return warnings.texts().join('\n')
               + QStringLiteral("|%1 x %2").arg(dialog.gridModel()->rowCount()).arg(dialog.gridModel()->columnCount());
    };
    const QString read = QStringLiteral("|4000 x 100");
    const struct
    {
        const char* name;
        std::function<QString()> run;
        QString answer;
    } cases[] = {
        {"no thread at all", [&] { return ThreadLimit::run(import, 0); },
         QStringLiteral("The file flat.csv cannot be read: it needs more memory than is available.|unreadable")},
        {"one thread too few", [&] { return team > 1 ? ThreadLimit::run(import, team - 1) : read; }, read},
        {"20 MB of address space",
         [&] { return MemoryLimit::applies() ? ThreadLimit::withSpareAddressSpace(import, 20ull << 20) : read; },
         read},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString answer = c.run();
        if (answer == ThreadLimit::unlimited())
            continue;
        EXPECT_EQ(answer.toStdString(), c.answer.toStdString());
    }
    gOpenMP_core_num = cores;
}
