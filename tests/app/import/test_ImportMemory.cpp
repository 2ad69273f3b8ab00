// A step of an import that the memory cannot hold ends in the message that
// says so, and the program goes on: nothing of it leaves a slot for the
// event loop, which cannot carry an exception (a std::bad_alloc, or a thread
// the limit does not let start, once aborted the program and lost an unsaved
// project). Each step runs in a process of its own that has a few MB left,
// in small pieces.

#include "import/LoadDataFromExcelDlg2.h"
#include "import/loadFileFromFoldDlg.h"
#include "sampledb/databaseLoadFromFile.h"

#include "core/VeltraneDLL.h"
#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"
#include "tables/ImportTableModels.h"

#include "ImportTestSupport.h"
#include "MemoryLimit.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeProject;

namespace {

QPushButton* button(QWidget& dialog, const QString& text)
{
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

TEST(ImportMemory, StepsTheMemoryCannotHoldEndInTheMessage)
{
    if (!MemoryLimit::applies())
        GTEST_SKIP() << "the address space cannot be limited under a sanitizer";
    QTemporaryDir dir;
    // Lines of 1000 numbers: 1500 of them (3 MB of text, a grid of 13 MB and a
    // matrix of 12 MB) read before the limit, and 8000 (16 MB) read under it,
    // more than the memory the earlier reading left free could hold.
    QByteArray line;
    for (int j = 0; j < 1000; ++j)
        line += j == 0 ? "1" : ",1";
    line += '\n';
    auto write = [&](const QString& name, int lines) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(line.repeated(lines));
        return file.fileName();
    };
    const QString grid = write(QStringLiteral("grid.csv"), 1500);
    const QString big = write(QStringLiteral("big.csv"), 8000);
    auto fileMessage = [](const char* name) {
        return QStringLiteral("The file %1 cannot be read: it needs more memory than is available.").arg(name);
    };
    const QString stepMessage = QStringLiteral("This step cannot be done: it needs more memory than is available.");

    WarningRecorder warnings;
    NodeProject root(QStringLiteral("Project"));
    // Read while the memory lasts; OK is then pressed under the limit.
    loadDataFromExcelDlg2 imported(grid, &root);
    ASSERT_EQ(imported.gridModel()->rowCount(), 1500);
    QPushButton* ok = button(imported, QStringLiteral("OK"));
    ASSERT_NE(ok, nullptr);
    NodeMatrix target(QStringLiteral("t"));
    loadFileFromFoldDlg folderLoader(&target);
    folderLoader.clearComBoxItems(dir.path());
    databaseLoadFromFile database;
    database.clearComBoxItem(dir.path());

    const struct {
        const char* name;
        std::function<QString()> step;
        QString answer;
    } cases[] = {
        {"reading a text file",
         [&] {
             loadDataFromExcelDlg2 dlg(big, &root);
             return warnings.texts().join('\n') + QLatin1String(dlg.isReadable() ? "|readable" : "|unreadable");
         },
         fileMessage("big.csv") + "|unreadable"},
        {"OK of the text import",
         [&] {
             ok->click();
             return warnings.texts().join('\n') + QStringLiteral("|%1 nodes").arg(root.GetChildren().size());
         },
         stepMessage + "|0 nodes"},
        {"preview of the folder loader",
         [&] {
             folderLoader.fileList()->addItem(QStringLiteral("grid.csv"));
             return warnings.texts().join('\n');
         },
         fileMessage("grid.csv")},
        {"preview of the sample database's import",
         [&] {
             database.fileCombo()->addItem(QStringLiteral("grid.csv"));
             return warnings.texts().join('\n');
         },
         fileMessage("grid.csv")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.texts().clear();
        const QString answer = MemoryLimit::run(
            [&c] {
                // The thread library ends a process that cannot start a thread.
                gOpenMP_core_num = 1;
                return c.step();
            });
        EXPECT_EQ(answer.toStdString(), c.answer.toStdString());
    }

    // With the memory there, the same OK imports.
    warnings.texts().clear();
    ok->click();
    EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join('\n').toStdString();
    EXPECT_EQ(root.GetChildren().size(), 1);
}
