// Saves a picture of the text import dialog with its grid tools, two sample
// rows selected and the row-header menu open over them.
// Entry "import-grid" of scripts/screenshot.sh.
#include "Shot.h"
#include "import/LoadDataFromExcelDlg2.h"

#include "project/NodeProject.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

// The run goes from a small CSV on disk, through the import dialog that reads it, to a timer chain
// in the event loop that opens the menu, takes the picture and quits.
int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    // Deleted with its contents when main returns, so the CSV outlives the dialog built on its
    // path.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spectra.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write("Sample,Protein,1100,1102,1104,1106,1108,1110,1112,1114\n");
    // Fourteen samples whose eight values match the eight wavelength headings. Protein cycles with
    // s % 5: S1 gets 9.25, S4 10.00 and S5 9.00 again.
    for (int s = 1; s <= 14; ++s) {
        QStringList line{QStringLiteral("S%1").arg(s), QString::number(9.0 + 0.25 * (s % 5), 'f', 2)};
        for (int k = 0; k < 8; ++k)
            line << QString::number(0.3 + 0.02 * s + 0.1 * std::sin(0.5 * k + s), 'f', 4);
        file.write(line.join(QLatin1Char(',')).toUtf8() + "\n");
    }
    // Closing flushes the buffered lines, so the dialog finds a complete file.
    file.close();

    VLT::Interfaces::NodeProject project(QStringLiteral("Project"));
    loadDataFromExcelDlg2 dialog(path, &project);
    dialog.m_colNameRows = {0};
    dialog.m_yCols = {1};
    dialog.refreshTable();
    dialog.move(40, 40);
    dialog.resize(1100, 620);
    dialog.show();
    QTableView* table = dialog.table();
    // Select without Clear adds to the selection, so row 3 stays selected when row 4 joins it.
    for (int r : {3, 4})
        table->selectionModel()->select(table->model()->index(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);

    // Stays 1 unless the menu was found and the picture written.
    int status = 1;
    QTimer::singleShot(400, [&] {
        QHeaderView* rows = table->verticalHeader();
        const QPoint at(rows->width() / 2, rows->sectionViewportPosition(4) + rows->sectionSize(4) / 2);
        QCursor::setPos(rows->viewport()->mapToGlobal(at));
        // Armed before the menu is asked for, so it still fires if that call runs an event loop of
        // its own until the menu closes.
        QTimer::singleShot(600, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu) {
                // The menu is a top-level window, so a picture of the dialog alone would lack it.
                // The screen is grabbed over both frames plus 10 pixels on each side.
                const QRect area = dialog.frameGeometry().united(menu->geometry()).adjusted(-10, -10, 10, 10);
                const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(),
                                                                                 area.width(), area.height());
                status = Shot::save(shot.toImage(), paths.out(QStringLiteral("import-grid.png"))) ? 0 : 1;
                menu->close();
            }
            app.quit();
        });
        dialog.on_dataPreviewVHeaderTabMenu(at);
    });
    app.exec();
    return status;
}
