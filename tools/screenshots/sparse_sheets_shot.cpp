// What the folder loader and the sample database's import tell about a
// workbook sheet far emptier than its extent (an .xlsx holding only A1 and
// XFD1000), the box over the window. Entry "sparse-sheets" of
// scripts/screenshot.sh.
#include "GeneratedWorkbooks.h"
#include "Shot.h"

#include "database/SampleTable.h"
#include "import/FileCheckTree.h"
#include "import/loadFileFromFoldDlg.h"
#include "matrix/NodeMatrix.h"
#include "sampledb/databaseLoadFromFile.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>

namespace {

// Opens the file in window through open; the first box that shows is
// pictured over the window and answered.
bool boxOverWindow(QWidget& window, const std::function<void()>& open, const QString& path)
{
    bool ok = false;
    // Counts message boxes only; other dialogs are rejected uncounted. The first box decides ok by
    // whether its picture was saved, later ones are just answered.
    int shown = 0;
    Prompt::setResponder([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (box == nullptr)
            return int(QDialog::Rejected);
        if (shown++ == 0) {
            // The box must be on the screen and painted before the grab below, hence the show, the
            // move and the wait.
            box->show();
            box->move(window.frameGeometry().center() - box->rect().center());
            Shot::settle(300);
            const QRect area = window.frameGeometry().adjusted(-10, -10, 10, 10);
            // The box is a top-level window of its own, so rendering the window alone would leave
            // it out. Grabbing the screen area, the frame plus 10 pixels on each side, gets both.
            const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                                                area.height());
            ok = Shot::save(screen.toImage(), path);
        }
        return int(QMessageBox::Ok);
    });
    open();
    // The responder holds references to this function's locals, so it is taken away before they go
    // out of scope. A box raised only after open returns is therefore not counted.
    Prompt::setResponder({});
    // No box leaves ok false, and a second box fails the run even when the first picture was
    // saved.
    return ok && shown == 1;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    QTemporaryDir dir;
    const QString file = QStringLiteral("two_cells.xlsx");
    // Cells are given as row, then column. Column 16384 is XFD: 24 * 676 + 6 * 26 + 4.
    if (!GeneratedWorkbooks::writeXlsx(QDir(dir.path()).filePath(file),
                                       std::vector<GeneratedWorkbooks::XlsxCell>{{1, 1, "1", {}},
                                                                                 {1000, 16384, "2", {}}}))
        return 1;
    bool ok = true;
    {
        // Declared before the loader that points to it, so it is destroyed after it.
        VLT::Interfaces::NodeMatrix target(QStringLiteral("Data"));
        loadFileFromFoldDlg loader(&target);
        loader.move(20, 20);
        loader.resize(1300, 650);
        loader.show();
        loader.folderTree()->selectPath(dir.path());
        Shot::settle(300);
        ok &= boxOverWindow(
            loader, [&] { loader.fileList()->addItem(file); }, paths.out(QStringLiteral("folder-loader-sparse.png")));
    }
    {
        SampleTable::createConnection();
        databaseLoadFromFile import;
        import.move(0, 0);
        import.resize(1380, 860);
        import.show();
        import.fileTree()->selectPath(dir.path());
        Shot::settle(300);
        ok &= boxOverWindow(
            import, [&] { import.fileCombo()->addItem(file); }, paths.out(QStringLiteral("database-sparse.png")));
    }
    return ok ? 0 : 1;
}
