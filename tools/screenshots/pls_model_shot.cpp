// Runs a batch with a PLS command on the gasoline spectra (octane as the
// response), saves the project as a fixture file, opens that file in the main
// window with the model's result folders expanded and saves a picture of the
// window. Used by scripts/pls-model-screenshot.sh.
#include "GasolineShot.h"
#include "models/NodeModelPLS.h"
#include "ribbon/RibbonStyle.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"

#include <QApplication>
#include <QTimer>

#include <armadillo>

#include <cstdio>
#include <memory>

using namespace VLT::Interfaces;

namespace {

// Opens the project, the model and its Overview, Modeling and Plots folders.
void expandModelFolders(ProjectTreeView* view)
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
            const bool overview = type == NodeBase::NT_NodeFold && node->GetTag() == QStringLiteral("Overview");
            if (type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPLS || overview
                || type == NodeBase::NT_NodeFoldResult || type == NodeBase::NT_NodeFoldPlots) {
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
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("pls-model.png");
    const QString fixture = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("pls-model.vlt");
    const QString dataDir = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(".");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();

    if (!GasolineShot::writeFixture(fixture, GasolineShot::plsProject(dataDir)))
        return 1;

    MainWindow window(fixture);
    window.resize(1280, 1040);
    window.show();
    int saved = 1;
    QTimer::singleShot(1500, [&] {
        if (auto* view = window.findChild<ProjectTreeView*>())
            expandModelFolders(view);
        QTimer::singleShot(700, [&] {
            saved = window.grab().save(out) ? 0 : 1;
            app.quit();
        });
    });
    app.exec();
    std::printf("%s %s (project %s)\n", saved == 0 ? "saved" : "could not save", qPrintable(out),
                qPrintable(fixture));
    return saved;
}
