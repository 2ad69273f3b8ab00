// Runs a batch with a PCA-MD command on the iris samples i (zero-based) with
// i mod 5 != 0, species as classes, the other samples as validation and
// prediction matrices; saves the project as a fixture file, opens that file in
// the main window with the validation child expanded, opens its "X Distance"
// table and saves a picture of the window. Used by
// scripts/pcamd-validation-screenshot.sh.
#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelPCA.h"
#include "core/NodeFactrory.h"
#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPCAMD.h"
#include "project/NodeProject.h"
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

std::unique_ptr<NodeBase> pcamdProject(const QString& dataDir)
{
    arma::mat x, y;
    if (!x.load((dataDir + "/iris_X.txt").toStdString(), arma::raw_ascii)
        || !y.load((dataDir + "/iris_class.txt").toStdString(), arma::raw_ascii) || x.n_rows != y.n_rows)
        return nullptr;
    std::vector<arma::uword> train, fresh;
    for (arma::uword i = 0; i < x.n_rows; ++i)
        (i % 5 == 0 ? fresh : train).push_back(i);
    const arma::uvec t(train), f(fresh);

    NodeBatchTreatment batch(QStringLiteral("Batch"));
    auto* command = new NodeCommandModelPCAMD();
    command->setParm(VLT::PCA::PCA_SVD, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 3, 1,
                     arma::Col<unsigned int>(), arma::Row<double>(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    batch.PushBackChildNode(command);
    NodeBase* output = nullptr;
    VLT_VeltraneDLL_Control_Data control;
    const arma::vec classes = y.col(0);
    if (batch.Apply2Matrix(output, new Iris(QStringLiteral("Iris training"), x.rows(t), classes.elem(t)), false,
                           nullptr, nullptr, new Iris(QStringLiteral("Iris validation"), x.rows(f), classes.elem(f)),
                           new Iris(QStringLiteral("Iris new"), x.rows(f), classes.elem(f)),
                           QStringList{QStringLiteral("Species")}, control)
        != 0)
        return nullptr;
    auto* model = qobject_cast<NodeModelPCAMD*>(output);
    if (!model)
        return nullptr;
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->SetName(QStringLiteral("PCA-MD validation demo"));
    root->PushBackChildNode(model);
    return root;
}

// Opens the project, the model and its validation child with its folders.
void expandValidation(ProjectTreeView* view)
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
            const NodeBase* up = node->GetParent();
            const bool inValidation = up && up->GetNodeType() == NodeBase::NT_NodeModelPCAMDValidation
                                      && type != NodeBase::NT_NodeFoldResult;
            if (type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPCAMD
                || type == NodeBase::NT_NodeModelPCAMDValidation || inValidation) {
                view->expand(index);
                pending << index;
            }
        }
    }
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
    qSetGlobalQHashSeed(0);
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("pcamd-validation.png");
    const QString fixture = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("pcamd-validation.vlt");
    const QString dataDir = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(".");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();

    {
        std::unique_ptr<NodeBase> project = pcamdProject(dataDir);
        if (!project || !ProjectFile::save(fixture, *project).ok()) {
            std::printf("could not write %s\n", qPrintable(fixture));
            return 1;
        }
    }

    MainWindow window(fixture);
    window.resize(1280, 1040);
    window.show();
    int saved = 1;
    QTimer::singleShot(1500, [&] {
        if (auto* view = window.findChild<ProjectTreeView*>())
            expandValidation(view);
        NodeBase* distances = distancesOf(window.getProject());
        if (!distances || !window.createMdiChild(distances, false)) {
            std::printf("no \"X Distance\" window\n");
            app.quit();
            return;
        }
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
