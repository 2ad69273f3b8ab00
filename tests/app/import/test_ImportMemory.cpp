// A step of an import that the memory cannot hold ends in the message that
// says so, and the program goes on: nothing of it leaves a slot for the
// event loop, which cannot carry an exception (a std::bad_alloc, or a thread
// the limit does not let start, once aborted the program and lost an unsaved
// project). Each step runs in a process of its own that has a few MB left,
// in small pieces.

#include "import/LoadDataFromExcelDlg2.h"
#include "import/LoadDataFromMatlabDlg.h"
#include "import/loadDataFromSpcDlg.h"
#include "import/loadFileFromFoldDlg.h"
#include "sampledb/databaseLoadFromFile.h"

#include "core/VeltraneDLL.h"
#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"
#include "tables/ImportTableModels.h"

#include "ImportTestSupport.h"
#include "MemoryLimit.h"

#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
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

// The size of what a preview table shows, as "|rows x columns".
QString shape(const QTableView* table)
{
    const QAbstractItemModel* model = table->model();
    return model ? QStringLiteral("|%1 x %2").arg(model->rowCount()).arg(model->columnCount()) : QStringLiteral("|none");
}

// An SPC file (new format, floats, even X) of one subfile of points values.
QByteArray spcFile(int points)
{
    QByteArray header(512, '\0');
    header[1] = 0x4B;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out.device()->seek(4);
    out << qint32(points) << 4000.0 << 10000.0 << qint32(1);
    QByteArray subfile(32, '\0');
    subfile[1] = char(0x80);
    QByteArray values(points * 4, '\0');
    return header + subfile + values;
}

// A level 5 MAT file of one rows x cols double variable X, uncompressed.
QByteArray matFile(int rows, int cols)
{
    QByteArray bytes(116, ' ');
    bytes.replace(0, 10, "MATLAB 5.0");
    bytes.append(8, '\0');
    QDataStream out(&bytes, QIODevice::Append);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << quint16(0x0100) << quint8('I') << quint8('M');
    const quint32 data = quint32(rows) * quint32(cols) * 8;
    out << quint32(14) << quint32(16 + 16 + 16 + 8 + data);
    out << quint32(6) << quint32(8) << quint32(6) << quint32(0);            // flags: double
    out << quint32(5) << quint32(8) << qint32(rows) << qint32(cols);        // dimensions
    out << quint32(1) << quint32(1) << quint8('X') << quint8(0) << quint16(0) << quint32(0); // name
    out << quint32(9) << data;
    for (int k = 0; k < rows * cols; ++k)
        out << double(k);
    return bytes;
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
    // Small enough to be read whole under the limit, but too many cells for
    // an item of its own each: the table library cannot report the
    // allocation that fails, and the preview crashed.
    line = QByteArray("1").append(QByteArray(",1").repeated(199)) + '\n';
    write(QStringLiteral("cells.csv"), 200);
    QTemporaryDir spcDir;
    {
        QFile file(QDir(spcDir.path()).filePath(QStringLiteral("big.spc")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(spcFile(2000000));
    }
    const QString mat = dir.filePath(QStringLiteral("big.mat"));
    {
        QFile file(mat);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(matFile(1000, 1000));
    }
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
    loadDataFromSpcDlg spcFolder(&root, nullptr);
    loadDataFromMatlabDlg matlab(mat, &root);
    ASSERT_TRUE(matlab.isReadable());
    matlab.xCombo()->setCurrentIndex(1);
    QPushButton* matlabOk = button(matlab, QStringLiteral("OK"));
    ASSERT_NE(matlabOk, nullptr);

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
        {"preview of many small cells in the folder loader",
         [&] {
             folderLoader.fileList()->addItem(QStringLiteral("cells.csv"));
             return warnings.texts().join('\n') + shape(folderLoader.preview());
         },
         "|200 x 200"},
        {"preview of many small cells in the sample database's import",
         [&] {
             database.fileCombo()->addItem(QStringLiteral("cells.csv"));
             return warnings.texts().join('\n') + shape(database.previewTable());
         },
         "|200 x 200"},
        {"listing an SPC folder",
         [&] {
             spcFolder.folderBox()->setEditText(spcDir.path());
             return warnings.texts().join('\n') + QStringLiteral("|%1 rows").arg(spcFolder.fileTable()->rowCount());
         },
         fileMessage("big.spc") + "|0 rows"},
        {"OK of the MATLAB import",
         [&] {
             matlabOk->click();
             return warnings.texts().join('\n') + QStringLiteral("|%1 nodes").arg(root.GetChildren().size());
         },
         fileMessage("big.mat") + "|0 nodes"},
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
