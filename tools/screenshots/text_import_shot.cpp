// Imports a generated 20000 x 1000 CSV (about 150 MB) through the main
// window's "ASCII File" command, as a user does: saves the reading's progress
// window over the main window, the import preview with the guessed names and
// the wavelength row marked as the axis, and the main window with the new
// matrix open after OK. The reading runs on one thread here, so that it
// lasts long enough to be seen.
// Entry "text-import" of scripts/screenshot.sh.
#include "Shot.h"
#include "batch/TaskRunDlg.h"
#include "import/DataLoading.h"
#include "import/LoadDataFromExcelDlg2.h"
#include "shell/MainWindow.h"

#include "core/VeltraneDLL.h"

#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace {

bool writeCsv(const QString& path, int rows, int cols)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray line = "Sample";
    for (int j = 0; j < cols; ++j)
        line += ',' + QByteArray::number(1100 + 2 * j);
    file.write(line + "\n");
    unsigned state = 7u;
    for (int i = 0; i < rows; ++i) {
        line = "S" + QByteArray::number(i + 1);
        for (int j = 0; j < cols; ++j) {
            state = state * 1664525u + 1013904223u;
            line += ',' + QByteArray::number(0.2 + 0.6 * j / cols + double(state % 1000u) / 1e5, 'f', 6);
        }
        if (file.write(line + "\n") != line.size() + 1)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spectra-20000x1000.csv"));
    if (!writeCsv(path, 20000, 1000))
        return 1;
    const auto window = Shot::mainWindow(900);
    return Shot::whenLoaded([&] {
        gOpenMP_core_num = 1;
        TaskRunDlg::setShowDelay(0);
        bool progressSaved = false, previewSaved = false;
        // The progress window, once its bar has moved.
        QTimer watcher;
        watcher.setInterval(20);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* run = qobject_cast<TaskRunDlg*>(w);
                if (!run || !run->isVisible() || run->progressBar()->value() < 20)
                    continue;
                const QRect area = window->frameGeometry().adjusted(-10, -10, 10, 10);
                const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(),
                                                                                 area.width(), area.height());
                progressSaved = Shot::save(shot.toImage(), paths.out(QStringLiteral("text-import-progress.png")));
                watcher.stop();
            }
        });
        watcher.start();
        DataLoading::hooks().chooseFile = [&](const QString&, const QString&, const QString&) { return path; };
        DataLoading::hooks().setOpenPath = [](const QString&) {};
        DataLoading::hooks().runDialog = [&](QDialog& dialog) {
            auto* sheet = qobject_cast<loadDataFromExcelDlg2*>(&dialog);
            if (!sheet)
                return 0;
            dialog.move(60, 60);
            dialog.resize(1100, 620);
            dialog.show();
            // The header row holds wavelengths, numbers: the user marks it as the axis.
            QTableView* table = sheet->table();
            table->selectionModel()->select(table->model()->index(0, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
            sheet->ConvertXAxis();
            Shot::settle(500);
            previewSaved = Shot::save(dialog, paths.out(QStringLiteral("text-import-preview.png")));
            sheet->slot_ok();
            return dialog.result();
        };
        window->slot_loadASCIIFile();
        Shot::settle(800);
        return progressSaved && previewSaved
               && Shot::save(*window, paths.out(QStringLiteral("text-import-matrix.png")));
    });
}
