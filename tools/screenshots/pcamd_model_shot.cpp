// Runs a batch with a PCA-MD command on a made-up matrix of three classes,
// saves the project as a fixture file, opens that file in the main window
// with the model's folders expanded and saves a picture of the window. Entry
// "pcamd-model" of scripts/screenshot.sh.
#include "Shot.h"
#include "commands/NodeCommandModelPCA.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPCAMD.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeView.h"

#include <QUuid>

#include <armadillo>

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

    auto* command = new NodeCommandModelPCAMD();
    command->setParm(VLT::PCA::PCA_SVD, VLT::CV_Systematic123123, VLT::CV_Y_Random, 5, 4, 1,
                     arma::Col<unsigned int>(), arma::Row<double>(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    auto* model = qobject_cast<NodeModelPCAMD*>(
        Shot::batchOutput(command, new Spectra(data, classes), {QStringLiteral("Class")}));
    if (!model)
        return nullptr;
    return Shot::project(QStringLiteral("PCA-MD demo"), model);
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(860, paths.out(QStringLiteral("pcamd-model.vlt")), pcamdProject().get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        // The project, the model and its folders open, the long table folder
        // of the cross-validation closed.
        Shot::expandTree(window->findChild<ProjectTreeView*>(), [](NodeBase* node, const QModelIndex&) {
            const NodeBase::NodeType type = node->GetNodeType();
            return type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPCAMD
                   || type == NodeBase::NT_NodeFoldResult || type == NodeBase::NT_NodeFoldPlots
                   || (type == NodeBase::NT_NodeFold && node->GetTag() == QLatin1String("Overview"));
        });
        Shot::settle(700);
        return Shot::save(*window, paths.out(QStringLiteral("pcamd-model.png")));
    });
}
