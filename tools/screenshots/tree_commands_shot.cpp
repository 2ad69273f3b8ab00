// Takes pictures of the node search dialog, opened from the project tree's
// context menu with a search typed, and of the node import dialog, opened from
// the ribbon's "Import Node" on a node file of the first demo set. Entry
// "tree-commands" of scripts/screenshot.sh. Also the tree's context menu of
// that data set, with its range, check, duplicate and export entries.
#include "Shot.h"
#include "import/ImportNodeDlg.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "tree/SearchNodeDlg.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTableView>

#include <memory>

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const QString nodeFile = paths.out(QStringLiteral("demo-node.vlt"));
    const auto window = Shot::mainWindow(860);
    return Shot::whenLoaded([&] {
        int failures = 0;
        ProjectTreeView* view = window->projectTreePan()->m_treeView;
        view->setCurrentIndex(window->projectTreeModel()->index(0, 0));

        // The first demo set as a node file, for the import.
        Prompt::setFileResponder([&](const QString&, const QString&) { return nodeFile; });
        view->on_action_SaveThisNode();

        Prompt::setResponder([&](QDialog& dialog) {
            dialog.show();
            if (auto* search = qobject_cast<SearchNodeDlg*>(&dialog)) {
                search->m_searchEdit->setText(QStringLiteral("set"));
                search->m_table->selectRow(0);
                Shot::settle(500);
                failures += Shot::save(dialog, paths.out(QStringLiteral("search-node.png"))) ? 0 : 1;
            } else if (qobject_cast<ImportNodeDlg*>(&dialog) != nullptr) {
                Shot::settle(500);
                failures += Shot::save(dialog, paths.out(QStringLiteral("import-node.png"))) ? 0 : 1;
            }
            dialog.hide();
            return int(QDialog::Rejected);
        });
        std::unique_ptr<QMenu> menu(view->buildContextMenu());
        if (QAction* search = Shot::actionNamed(*menu, QStringLiteral("Search Node")))
            search->trigger();
        else
            ++failures;
        if (QAction* import = Shot::actionNamed(*window, QStringLiteral("Import Node")))
            import->trigger();
        else
            ++failures;
        Prompt::setResponder({});
        Prompt::setFileResponder({});

        const QRect item = view->visualRect(view->currentIndex());
        std::unique_ptr<QMenu> rangeMenu(view->buildContextMenu());
        rangeMenu->popup(view->viewport()->mapToGlobal(item.center()));
        Shot::settle(500);
        const QRect area = window->frameGeometry().united(rangeMenu->geometry());
        const QPixmap shot
            = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        failures += Shot::save(shot.toImage(), paths.out(QStringLiteral("tree-range-menu.png"))) ? 0 : 1;
        rangeMenu->close();
        return failures == 0;
    });
}
