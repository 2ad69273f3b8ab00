// Runs a batch with a PCA-MD command on the iris samples i (zero-based) with
// i mod 5 != 0, species as classes, the other samples as validation and
// prediction matrices; saves the project as a fixture file, opens that file in
// the main window with the validation child expanded, opens its "X Distance"
// table and saves a picture of the window. Entry "pcamd-validation" of
// scripts/screenshot.sh.
#include "Shot.h"
#include "commands/NodeCommandModelPCA.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPCAMD.h"
#include "project/NodeProject.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeView.h"

#include <QUuid>

#include <armadillo>

#include <cstdio>
#include <memory>
#include <vector>

using namespace VLT::Interfaces;

namespace {

// Iris samples with the species (1..3) in response "Species".
class Iris : public NodeMatrix
{
public:
    Iris(const QString& name, const arma::mat& data, const arma::vec& classes)
        : NodeMatrix(name, data, true, true)
    {
        X = arma::rowvec{1, 2, 3, 4};
        X_Titles = {QStringLiteral("Variable")};
        Y = classes;
        Y_Titles = {QStringLiteral("Species")};
        Y_colGUIDs = QStringList{QUuid::createUuid().toString()};
    }
};

std::unique_ptr<NodeBase> pcamdProject(const Shot::Paths& paths)
{
    arma::mat x, y;
    if (!x.load(paths.data(QStringLiteral("pcamd/iris_X.txt")).toStdString(), arma::raw_ascii)
        || !y.load(paths.data(QStringLiteral("pcamd/iris_class.txt")).toStdString(), arma::raw_ascii)
        || x.n_rows != y.n_rows)
        return nullptr;
    std::vector<arma::uword> train, fresh;
    for (arma::uword i = 0; i < x.n_rows; ++i)
        (i % 5 == 0 ? fresh : train).push_back(i);
    const arma::uvec t(train), f(fresh);

    auto* command = new NodeCommandModelPCAMD();
    command->setParm(VLT::PCA::PCA_SVD, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1,
                     arma::Col<unsigned int>(), arma::Row<double>(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    const arma::vec classes = y.col(0);
    auto* model = qobject_cast<NodeModelPCAMD*>(Shot::batchOutput(
        command, new Iris(QStringLiteral("Iris training"), x.rows(t), classes.elem(t)), {QStringLiteral("Species")},
        new Iris(QStringLiteral("Iris validation"), x.rows(f), classes.elem(f)),
        new Iris(QStringLiteral("Iris new"), x.rows(f), classes.elem(f))));
    if (!model)
        return nullptr;
    return Shot::project(QStringLiteral("PCA-MD validation demo"), model);
}

NodeBase* distancesOf(NodeBase* root)
{
    auto* model = root ? root->GetFirstChildOfClass<NodeModelPCAMD>() : nullptr;
    NodeBase* validation = model ? model->GetSubNode(NodeBase::NT_NodeModelPCAMDValidation, false) : nullptr;
    NodeBase* results = validation ? validation->GetSubNode(NodeBase::NT_NodeFoldResult, false) : nullptr;
    return results ? results->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, QStringLiteral("X Distance"), false)
                   : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window =
        Shot::mainWindow(1040, paths.out(QStringLiteral("pcamd-validation.vlt")), pcamdProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        // The project, the model and its validation child with its folders.
        Shot::expandTree(window->findChild<ProjectTreeView*>(), [](NodeBase* node, const QModelIndex&) {
            const NodeBase::NodeType type = node->GetNodeType();
            const NodeBase* up = node->GetParent();
            const bool inValidation = up && up->GetNodeType() == NodeBase::NT_NodeModelPCAMDValidation
                                      && type != NodeBase::NT_NodeFoldResult;
            return type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPCAMD
                   || type == NodeBase::NT_NodeModelPCAMDValidation || inValidation;
        });
        NodeBase* distances = distancesOf(window->getProject());
        if (!distances || !window->createMdiChild(distances, false)) {
            std::printf("no \"X Distance\" window\n");
            return false;
        }
        Shot::settle(700);
        return Shot::save(*window, paths.out(QStringLiteral("pcamd-validation.png")));
    });
}
