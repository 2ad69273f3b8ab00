/*
 * Runs the main window's JCAMP-DX command on small temporary files and checks which boxes it
 * shows. The helper swaps the DataLoading hooks and the Prompt responder for lambdas, so the file
 * choice, the remembered folder and the message boxes are handled without a user. The single test
 * then passes in texts with one, two or no titles, and one cancelled choice.
 */
#include "shell/MainWindow.h"
#include "widgets/Prompt.h"

#include "import/DataLoading.h"

#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the command on a file with the given text; returns the texts of the
// boxes it showed and the folder it remembered.
QStringList checkFile(const QByteArray& text, QString* remembered = nullptr, bool cancel = false)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.jdx"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();

    // The replaced hooks refer to locals of this function, so the saved set has to be put back
    // before it returns.
    DataLoading::Hooks saved = DataLoading::hooks();
    QString folder = QStringLiteral("unchanged");
    QString title;
    QString filter;
    DataLoading::hooks().chooseFile = [&](const QString& t, const QString&, const QString& f) {
        title = t;
        filter = f;
        return cancel ? QString() : path;
    };
    DataLoading::hooks().openPath = [] { return QStringLiteral("/start"); };
    DataLoading::hooks().setOpenPath = [&](const QString& f) { folder = f; };
    QStringList boxes;
    Prompt::setResponder([&](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            boxes << box->windowTitle() + QLatin1Char('|') + box->text();
        return int(QMessageBox::Ok);
    });
    MainWindow window;
    window.slot_loadJCAMP_DXFile();
    Prompt::setResponder({});
    DataLoading::hooks() = saved;
    EXPECT_EQ(title, QStringLiteral("Open JCAMP-DX File"));
    EXPECT_TRUE(filter.startsWith(QLatin1String("JCAMP-DX File(*.JCM *.DX")));
    // The temporary folder has a new name on each run and is gone after the return, so its path is
    // reported as the fixed word "dir".
    if (remembered)
        *remembered = folder == QStringLiteral("unchanged") ? folder : (folder == dir.path() ? QStringLiteral("dir") : folder);
    return boxes;
}

} // namespace

TEST(JcampDxCheck, WarnsUnlessTheFileHoldsOneTitle)
{
    QString remembered;
    EXPECT_TRUE(checkFile("##TITLE=one\n##XYPOINTS=(XY..XY)\n1,2;3,4\n##END=\n", &remembered).isEmpty());
    EXPECT_EQ(remembered, QStringLiteral("dir"));
    EXPECT_EQ(checkFile("##TITLE=link\n##TITLE=block\n##END=\n##END=\n"),
              QStringList(QStringLiteral("Warning!|Data Loaded in Failure.")));
    // No ##TITLE at all gives the same warning as two of them.
    EXPECT_EQ(checkFile("##XYDATA=(X++(Y..Y))\n1 2\n"), QStringList(QStringLiteral("Warning!|Data Loaded in Failure.")));
    // A cancelled choice shows nothing and keeps the remembered folder.
    EXPECT_TRUE(checkFile("##TITLE=a\n##TITLE=b\n", &remembered, true).isEmpty());
    EXPECT_EQ(remembered, QStringLiteral("unchanged"));
}
