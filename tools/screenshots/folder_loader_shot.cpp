// The folder loader as it opens from "Data from File Folder" on the screen
// it runs on, a text file ticked and previewed: its options scroll sideways
// where the screen is narrower than they are, and OK, Cancel and Apply stay
// in view below them. Saves folder-loader-WIDTH.png, WIDTH the screen's;
// entries "folder-loader-1280" and "folder-loader-1600" of
// scripts/screenshot.sh. Fails when a button is not whole in view.
#include "Shot.h"

#include "import/FileCheckTree.h"
#include "import/loadFileFromFoldDlg.h"
#include "import/selectMatrixForLoadDataDlg.h"
#include "shell/MainWindow.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    std::unique_ptr<MainWindow> window = Shot::mainWindow(700);
    QAction* action = Shot::actionNamed(*window, QStringLiteral("Data from File Folder"));
    if (!action) {
        std::printf("no ribbon entry Data from File Folder\n");
        return 1;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    const QString picture = QStringLiteral("folder-loader-%1.png").arg(screen->geometry().width());
    bool ok = false;
    Prompt::setResponder([&](QDialog& dialog) {
        if (auto* chooser = qobject_cast<selectMatrixForLoadDataDlg*>(&dialog)) {
            chooser->slot_ok();
            return int(QDialog::Accepted);
        }
        auto* loader = qobject_cast<loadFileFromFoldDlg*>(&dialog);
        if (!loader)
            return int(QDialog::Rejected);
        loader->move(screen->availableGeometry().topLeft());
        loader->show();
        loader->folderTree()->selectPath(paths.data(QStringLiteral("import/folder")));
        for (QTreeWidgetItem* item : loader->folderTree()->fileList()->findItems(
                 QStringLiteral("comma.csv"), Qt::MatchExactly | Qt::MatchRecursive)) {
            item->parent()->setExpanded(true);
            item->setCheckState(0, Qt::Checked);
        }
        Shot::settle(500);
        const QScrollArea* scroll = loader->findChild<QScrollArea*>();
        std::printf("screen %d x %d, window %d x %d, options scroll by %d px\n", screen->geometry().width(),
                    screen->geometry().height(), loader->frameGeometry().width(), loader->frameGeometry().height(),
                    scroll ? scroll->horizontalScrollBar()->maximum() : -1);
        ok = screen->availableGeometry().contains(loader->frameGeometry());
        for (QPushButton* button : loader->findChildren<QPushButton*>()) {
            const QString text = button->text();
            if (text != QLatin1String("OK") && text != QLatin1String("Cancel") && text != QLatin1String("Apply"))
                continue;
            const bool whole = button->isVisible() && button->visibleRegion() == QRegion(button->rect());
            const QPoint at = button->mapToGlobal(QPoint(0, 0));
            std::printf("%s at %d, %d: %s\n", qPrintable(text), at.x(), at.y(), whole ? "in view" : "NOT in view");
            ok = ok && whole;
        }
        const QRect area = loader->frameGeometry();
        const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        ok = Shot::save(shot.toImage(), paths.out(picture)) && ok;
        return int(QDialog::Rejected);
    });
    action->trigger();
    Prompt::setResponder({});
    return ok ? 0 : 1;
}
