// Takes pictures of the node search dialog, opened from the project tree's
// context menu with a search typed, and of the node import dialog, opened from
// the ribbon's "Import Node" on a node file of the first demo set. Used by
// scripts/tree-commands-screenshot.sh.
#include "import/ImportNodeDlg.h"
#include "ribbon/RibbonStyle.h"
#include "shell/MainWindow.h"
#include "widgets/Prompt.h"
#include "shell/Startup.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "tree/SearchNodeDlg.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

QAction* actionNamed(QWidget& root, const QString& text)
{
    for (QAction* action : root.findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    qSetGlobalQHashSeed(0);
    QApplication app(argc, argv);
    const QString searchOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("search-node.png");
    const QString importOut = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("import-node.png");
    const QString nodeFile = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("demo-node.vlt");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();

    MainWindow window;
    window.resize(1280, 860);
    window.show();
    int failures = 0;
    QTimer::singleShot(1500, [&] {
        ProjectTreeView* view = window.projectTreePan()->m_treeView;
        view->setCurrentIndex(window.projectTreeModel()->index(0, 0));

        // The first demo set as a node file, for the import.
        Prompt::setFileResponder([&](const QString&, const QString&) { return nodeFile; });
        view->on_action_SaveThisNode();

        Prompt::setResponder([&](QDialog& dialog) {
            dialog.show();
            if (auto* search = qobject_cast<SearchNodeDlg*>(&dialog)) {
                search->m_searchEdit->setText(QStringLiteral("set"));
                search->m_table->selectRow(0);
                settle(500);
                failures += dialog.grab().save(searchOut) ? 0 : 1;
            } else if (qobject_cast<ImportNodeDlg*>(&dialog) != nullptr) {
                settle(500);
                failures += dialog.grab().save(importOut) ? 0 : 1;
            }
            dialog.hide();
            return int(QDialog::Rejected);
        });
        std::unique_ptr<QMenu> menu(view->buildContextMenu());
        if (QAction* search = actionNamed(*menu, QStringLiteral("Search Node")))
            search->trigger();
        else
            ++failures;
        if (QAction* import = actionNamed(window, QStringLiteral("Import Node")))
            import->trigger();
        else
            ++failures;
        Prompt::setResponder({});
        Prompt::setFileResponder({});
        app.quit();
    });
    app.exec();
    std::printf("%s %s %s\n", failures == 0 ? "saved" : "could not save", qPrintable(searchOut),
                qPrintable(importOut));
    return failures == 0 ? 0 : 1;
}
