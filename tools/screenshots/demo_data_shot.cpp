// Starts the main window without a project, as a new user does, so that the
// corn demo sets are loaded from the "dataset" folder beside the program; opens
// the first one's set folders and saves a picture of the window. Used by
// scripts/demo-data-screenshot.sh.
#include "core/NodeBase.h"
#include "ribbon/RibbonStyle.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

using VLT::Interfaces::NodeBase;

namespace {

// Opens the project, the demo nodes and the row- and column-set folders of the first.
void expandDemoFolders(ProjectTreeView* view)
{
    QAbstractItemModel* model = view->model();
    QList<QModelIndex> pending{QModelIndex()};
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeFirst();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            NodeBase* node = ProjectTreeModel::nodeOf(index);
            if (!node)
                continue;
            const NodeBase::NodeType type = node->GetNodeType();
            const bool firstDemo = node->GetParent() && node->GetParent()->GetName() == QLatin1String("m5specNIR");
            if (type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeMatrix
                || (firstDemo && type != NodeBase::NT_NodeFoldSubSets)) {
                view->expand(index);
                pending << index;
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    qSetGlobalQHashSeed(0);
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("demo-data.png");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();

    MainWindow window;
    window.resize(1280, 860);
    window.show();
    int saved = 1;
    QTimer::singleShot(1500, [&] {
        if (auto* view = window.findChild<ProjectTreeView*>())
            expandDemoFolders(view);
        QTimer::singleShot(700, [&] {
            saved = window.grab().save(out) ? 0 : 1;
            app.quit();
        });
    });
    app.exec();
    std::printf("%s %s\n", saved == 0 ? "saved" : "could not save", qPrintable(out));
    return saved;
}
