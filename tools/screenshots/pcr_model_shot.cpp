// Runs a batch with a PCR command on the gasoline spectra (octane as the
// response), saves the project as a fixture file, opens that file in the main
// window with the model's result folders expanded and its "Beta Coefficients"
// table open, and saves a picture of the window. Used by
// scripts/pcr-model-screenshot.sh.
#include "GasolineShot.h"
#include "commands/NodeCommandModelPCR.h"
#include "models/NodeModelPCR.h"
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

std::unique_ptr<NodeBase> pcrProject(const QString& dataDir)
{
    auto command = std::make_unique<NodeCommandModelPCR>();
    command->setParm(VLT::PCR1::PCR_SVD, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 10, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return GasolineShot::project(dataDir, std::move(command), QStringLiteral("PCR demo"));
}

// Opens the project, the model and its Overview, Modeling and Plots folders;
// gives back the "Beta Coefficients" table of the model.
NodeBase* expandModelFolders(ProjectTreeView* view)
{
    NodeBase* beta = nullptr;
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
            if (type == NodeBase::NT_NodeMatrixDataRef && node->GetTag() == QStringLiteral("Beta Coefficients")
                && node->GetParent() && node->GetParent()->GetNodeType() == NodeBase::NT_NodeFoldResult) {
                beta = node;
                view->setCurrentIndex(index);
            }
            const bool overview = type == NodeBase::NT_NodeFold && node->GetTag() == QStringLiteral("Overview");
            if (type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPCR || overview
                || type == NodeBase::NT_NodeFoldResult || type == NodeBase::NT_NodeFoldPlots) {
                view->expand(index);
                pending << index;
            }
        }
    }
    return beta;
}

} // namespace

int main(int argc, char** argv)
{
    qSetGlobalQHashSeed(0);
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("pcr-model.png");
    const QString fixture = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("pcr-model.vlt");
    const QString dataDir = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(".");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();

    if (!GasolineShot::writeFixture(fixture, pcrProject(dataDir)))
        return 1;

    MainWindow window(fixture);
    window.resize(1280, 1040);
    window.show();
    int saved = 1;
    QTimer::singleShot(1500, [&] {
        if (auto* view = window.findChild<ProjectTreeView*>())
            if (NodeBase* beta = expandModelFolders(view))
                // Selecting the node usually opens its window already.
                if (!window.findMdiChild(beta))
                    window.createMdiChild(beta, false);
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
