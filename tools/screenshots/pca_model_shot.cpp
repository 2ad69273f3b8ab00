// Runs a batch with a PCA command on a made-up 50 x 200 matrix, validates the
// calibration samples, saves the project as a fixture file, opens that file in
// the main window with the model's folders expanded and saves a picture of
// the window. Used by scripts/pca-model-screenshot.sh.
#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelPCA.h"
#include "core/NodeFactrory.h"
#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPCA.h"
#include "ribbon/RibbonStyle.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"
#include "validation/NodeModelPCAValidation.h"

#include <QApplication>
#include <QTimer>
#include <QUuid>

#include <armadillo>

#include <cstdio>
#include <memory>

using namespace VLT::Interfaces;

namespace {

std::unique_ptr<NodeBase> pcaProject()
{
    arma::arma_rng::set_seed(7);
    const arma::mat data = 4.0 * arma::randn(50, 3) * arma::randn(3, 200) + 0.1 * arma::randn(50, 200) + 2.0;
    auto* cal = new NodeMatrix(QStringLiteral("Spectra"), data, true, true);
    auto* copy = new NodeMatrix(QStringLiteral("Spectra"), data, true, true);

    NodeBatchTreatment batch(QStringLiteral("Batch"));
    auto* command = new NodeCommandModelPCA();
    command->setParm(arma::Row<double>(), arma::Col<unsigned int>(), 5, VLT::CV_Systematic123123, 5, 1,
                     VLT::PCA::PCA_SVD, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    batch.PushBackChildNode(command);
    NodeBase* output = nullptr;
    VLT_VeltraneDLL_Control_Data control;
    if (batch.Apply2Matrix(output, cal, false, nullptr, nullptr, nullptr, nullptr, QStringList(), control) != 0)
        return nullptr;
    auto* model = qobject_cast<NodeModelPCA*>(output);
    if (!model)
        return nullptr;
    auto validation = std::make_unique<NodeModelPCAValidation>(QStringLiteral("New Data Validation"));
    if (validation->Apply2Matrix(copy, nullptr, *model, control) == 0)
        model->PushBackChildNode(validation.release());
    delete copy;

    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->SetName(QStringLiteral("PCA demo"));
    root->PushBackChildNode(model);
    return root;
}

// Shows the project, the model and its result folders open, the long table
// folder of the cross-validation closed.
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
            const bool open = type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPCA
                              || type == NodeBase::NT_NodeFoldResult || type == NodeBase::NT_NodeFoldPlots
                              || type == NodeBase::NT_NodeModelPCAValidation;
            if (open && !(type == NodeBase::NT_NodeFoldResult && node->GetParent()
                          && node->GetParent()->GetNodeType() == NodeBase::NT_NodeModelPCAValidation)) {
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
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("pca-model.png");
    const QString fixture = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("pca-model.vlt");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();

    {
        std::unique_ptr<NodeBase> project = pcaProject();
        if (!project || !ProjectFile::save(fixture, *project).ok()) {
            std::printf("could not write %s\n", qPrintable(fixture));
            return 1;
        }
    }

    MainWindow window(fixture);
    window.resize(1280, 860);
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
