// What the folder loader tells about files it does not store, the box over
// the window: an .xls sheet whose one cell holds a text (the sheet claiming
// 4,194,304 rows), an .xlsx of ten numbers spread over 50 x 16,384 cells (Apply
// pressed on each), and an .xlsx of no cells (told as it is previewed).
// Entry "folder-refusals" of scripts/screenshot.sh.
#include "GeneratedWorkbooks.h"
#include "Shot.h"

#include "import/FileCheckTree.h"
#include "import/loadFileFromFoldDlg.h"
#include "matrix/NodeMatrix.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

// Runs steps in a new loader on the folder; the first box that shows is
// pictured over the window, said, and answered.
bool boxOverLoader(const QString& folder, const std::function<void(loadFileFromFoldDlg&)>& steps, const QString& path)
{
    VLT::Interfaces::NodeMatrix target(QStringLiteral("Data"));
    loadFileFromFoldDlg loader(&target);
    loader.move(20, 20);
    loader.resize(1300, 650);
    loader.show();
    loader.folderTree()->selectPath(folder);
    Shot::settle(300);
    bool ok = false;
    int shown = 0;
    Prompt::setResponder([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (box == nullptr)
            return int(QDialog::Rejected);
        if (shown++ == 0) {
            std::printf("%s\n", qPrintable(box->text()));
            box->show();
            box->move(loader.frameGeometry().center() - box->rect().center());
            Shot::settle(300);
            const QRect area = loader.frameGeometry().adjusted(-10, -10, 10, 10);
            const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                                                area.height());
            ok = Shot::save(screen.toImage(), path);
        }
        return int(QMessageBox::Ok);
    });
    steps(loader);
    Prompt::setResponder({});
    // Nothing of the refused file is stored.
    return ok && shown >= 1 && target.isMatEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    std::vector<GeneratedWorkbooks::XlsxCell> sparse;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            sparse.push_back({i, j, QByteArray::number(10 * i + j), {}});
    sparse.push_back({50, 16384, "7", {}});
    if (!GeneratedWorkbooks::writeXlsSheets(dir.filePath("name.xls"), {{"Sheet1", 4194304, 1, {}, {{0, 0, "Name"}}}})
        || !GeneratedWorkbooks::writeXlsx(dir.filePath("spread.xlsx"), sparse)
        || !GeneratedWorkbooks::writeXlsx(dir.filePath("empty.xlsx"), QByteArray()))
        return 1;
    auto apply = [](const QString& file) {
        return [file](loadFileFromFoldDlg& loader) {
            loader.fileList()->addItem(file);
            Shot::settle(200);
            loader.applyButton()->click();
        };
    };
    bool ok = boxOverLoader(dir.path(), apply(QStringLiteral("name.xls")),
                            paths.out(QStringLiteral("folder-refusal-text-cell.png")));
    ok = boxOverLoader(dir.path(), apply(QStringLiteral("spread.xlsx")),
                       paths.out(QStringLiteral("folder-refusal-few-numbers.png")))
         && ok;
    ok = boxOverLoader(
             dir.path(), [](loadFileFromFoldDlg& loader) { loader.fileList()->addItem(QStringLiteral("empty.xlsx")); },
             paths.out(QStringLiteral("folder-refusal-empty-workbook.png")))
         && ok;
    return ok ? 0 : 1;
}
