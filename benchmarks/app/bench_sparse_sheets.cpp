// One sparse or empty workbook in one window, for a run under
// /usr/bin/time -v (which gives the peak memory): the folder loader, the
// sample database's import or the import dialog opens the file, and with
// --apply the folder loader's Apply or the sample database's Apply runs on
// what the preview shows. Prints the seconds, the preview's size, what an
// Apply stored and every box the user would have seen.
//
//   bench_sparse_sheets [folder|database|import CASE [--apply]]
//
// CASE: xfd1000 (an .xlsx holding A1 and XFD1000), xfd100000 (A1 and
// XFD100000), xfd1048576 (A1 and XFD1048576), xls4m (an .xls of one number
// in a sheet that claims 4,194,304 x 1), xlsempty (an .xls sheet of no cell),
// xlsxempty (an .xlsx sheet of no cell).

#include "../../tests/support/GeneratedWorkbooks.h"

#include "database/SampleTable.h"
#include "import/ImportMessages.h"
#include "import/LoadDataFromExcelDlg2.h"
#include "import/loadFileFromFoldDlg.h"
#include "sampledb/databaseLoadFromFile.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

QStringList& boxes()
{
    static QStringList list;
    return list;
}

void record(QWidget*, const QString&, const QString& text)
{
    boxes() << text;
}

QString shape(const QTableView* view)
{
    const QAbstractItemModel* model = view->model();
    return model ? QStringLiteral("%1 x %2").arg(model->rowCount()).arg(model->columnCount()) : QStringLiteral("none");
}

bool write(const QString& name, const QString& path)
{
    using namespace GeneratedWorkbooks;
    if (name == QLatin1String("xls4m"))
        return writeXls(path, 4194304, 1, {{0, 0}});
    if (name == QLatin1String("xlsempty"))
        return writeXls(path, 0, 0, {});
    if (name == QLatin1String("xlsxempty"))
        return writeXlsx(path, QByteArray());
    const int row = name == QLatin1String("xfd1000") ? 1000 : name == QLatin1String("xfd100000") ? 100000 : 1048576;
    return writeXlsx(path, std::vector<XlsxCell>{{1, 1, "1", {}}, {row, 16384, "2", {}}});
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 2) {
        std::fprintf(stderr, "usage: bench_sparse_sheets folder|database|import CASE [--apply]\n");
        return 2;
    }
    // Without arguments (as the benchmark target runs it) the folder loader's
    // preview of the smallest case.
    const QString window = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("folder");
    const QString name = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("xfd1000");
    const bool apply = argc > 3 && std::strcmp(argv[3], "--apply") == 0;
    QTemporaryDir dir;
    const QString file = name + (name.startsWith(QLatin1String("xls")) && !name.startsWith(QLatin1String("xlsx"))
                                     ? QStringLiteral(".xls")
                                     : QStringLiteral(".xlsx"));
    if (!write(name, QDir(dir.path()).filePath(file))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 2;
    }
    ImportMessages::setWarningHandler(&record);
    Prompt::setResponder([](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            boxes() << box->text();
            return int(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
        }
        return int(QDialog::Rejected);
    });

    QElapsedTimer timer;
    timer.start();
    QString shown, stored;
    if (window == QLatin1String("folder")) {
        VLT::Interfaces::NodeMatrix target(QStringLiteral("t"));
        loadFileFromFoldDlg dialog(&target);
        dialog.clearComBoxItems(dir.path());
        dialog.fileList()->addItem(file);
        shown = shape(dialog.preview());
        if (apply) {
            // As the button's guarded slot runs it, enabled or not.
            ImportMessages::withinMemory(nullptr, file, [&] { dialog.btnAppRespond(); });
            stored = QStringLiteral("%1 x %2").arg(target.getMat()->n_rows).arg(target.getMat()->n_cols);
        }
    } else if (window == QLatin1String("database")) {
        SampleTable::createConnection();
        databaseLoadFromFile dialog;
        dialog.clearComBoxItem(dir.path());
        dialog.fileCombo()->addItem(file);
        shown = shape(dialog.previewTable());
        if (apply) {
            ImportMessages::withinMemory(nullptr, file, [&] { dialog.join_Data_App(); });
            QSqlQuery count(QStringLiteral("select count(*) from sample"));
            stored = QStringLiteral("%1 records").arg(count.next() ? count.value(0).toLongLong() : -1);
        }
    } else {
        VLT::Interfaces::NodeProject root(QStringLiteral("Project"));
        loadDataFromExcelDlg2 dialog(QDir(dir.path()).filePath(file), &root);
        shown = QStringLiteral("%1 x %2").arg(dialog.cells().n_rows).arg(dialog.cells().n_cols);
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%s %s%s: %.3f s, preview %s%s\n", qPrintable(window), qPrintable(name), apply ? " apply" : "",
                seconds, qPrintable(shown), stored.isEmpty() ? "" : qPrintable(", stored " + stored));
    for (const QString& text : boxes())
        std::printf("    box: %s\n", qPrintable(text.simplified()));
    return 0;
}
