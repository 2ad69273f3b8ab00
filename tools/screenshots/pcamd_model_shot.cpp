// Runs a batch with a PCA-MD command on a made-up matrix of three classes,
// saves the project as a fixture file, opens that file in the main window
// with the model's folders expanded and saves a picture of the window. Used
// by scripts/pcamd-model-screenshot.sh.
#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelPCA.h"
#include "core/NodeFactrory.h"
#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPCAMD.h"
#include "ribbon/RibbonStyle.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"

#include <QApplication>
#include <QTimer>
#include <QUuid>

#include <armadillo>

#include <cstdio>
#include <memory>

using namespace VLT::Interfaces;

namespace {

// 60 spectra of 100 variables in three classes of 20, class in response "Class".
class Spectra : public NodeMatrix
{
public:
    Spectra(const arma::mat& data, const arma::vec& classes)
        : NodeMatrix(QStringLiteral("Spectra"), data, true, true)
    {
        Y = classes;
        Y_Titles = {QStringLiteral("Class")};
        Y_colGUIDs = QStringList{QUuid::createUuid().toString()};
    }
};

std::unique_ptr<NodeBase> pcamdProject()
{
    arma::arma_rng::set_seed(7);
    const arma::mat shapes = arma::randn(3, 100);
    arma::mat data(60, 100);
    arma::vec classes(60);
    for (arma::uword i = 0; i < 60; ++i) {
        const arma::uword k = i / 20;
        classes(i) = double(k + 1);
        data.row(i) = shapes.row(k) + 0.3 * arma::randn<arma::rowvec>(100) + 2.0;
    }

    NodeBatchTreatment batch(QStringLiteral("Batch"));
    auto* command = new NodeCommandModelPCAMD();
    command->setParm(VLT::PCA::PCA_SVD, VLT::CV_Systematic123123, VLT::CV_Y_Random, 5, 4, 1,
                     arma::Col<unsigned int>(), arma::Row<double>(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    batch.PushBackChildNode(command);
    NodeBase* output = nullptr;
    VLT_VeltraneDLL_Control_Data control;
    if (batch.Apply2Matrix(output, new Spectra(data, classes), false, nullptr, nullptr, nullptr, nullptr,
                           QStringList{QStringLiteral("Class")}, control)
        != 0)
        return nullptr;
    auto* model = qobject_cast<NodeModelPCAMD*>(output);
    if (!model)
        return nullptr;
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->SetName(QStringLiteral("PCA-MD demo"));
    root->PushBackChildNode(model);
    return root;
}

// Shows the project, the model and its folders open, the long table folder
// of the cross-validation closed.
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
            const bool open = type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPCAMD
                              || type == NodeBase::NT_NodeFoldResult || type == NodeBase::NT_NodeFoldPlots
                              || (type == NodeBase::NT_NodeFold && node->GetTag() == QLatin1String("Overview"));
            if (open) {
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
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("pcamd-model.png");
    const QString fixture = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("pcamd-model.vlt");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();

    {
        std::unique_ptr<NodeBase> project = pcamdProject();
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
