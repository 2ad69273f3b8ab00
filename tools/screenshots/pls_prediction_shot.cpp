// Runs a PLS model on gasoline spectra 1 to 50 with spectra 51 to 60 as new
// samples, saves the project as a fixture file, opens it in the main window,
// expands the model's prediction child, opens its "Y Predicted" table and saves
// a picture of the window. Used by scripts/pls-prediction-screenshot.sh.
#include "commands/NodeCommandModelPLS.h"
#include "core/NodeFactrory.h"
#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPLS.h"
#include "prediction/NodeModelPLSPrediction.h"
#include "ribbon/RibbonStyle.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>

#include <armadillo>

#include <cstdio>
#include <memory>

using namespace VLT::Interfaces;

namespace {

class Gasoline : public NodeMatrix
{
public:
    Gasoline(const QString& name, const arma::mat& spectra, const arma::vec& octane)
        : NodeMatrix(name, spectra, true, true)
    {
        X = arma::regspace<arma::rowvec>(900, 2, 900 + 2 * (double(spectra.n_cols) - 1));
        X_Titles = {QStringLiteral("Wavelength")};
        Y = octane;
        Y_Titles = {QStringLiteral("Octane")};
    }
};

std::unique_ptr<NodeBase> predictionProject(const QString& dataDir)
{
    arma::mat spectra, octane;
    if (!spectra.load((dataDir + "/gasoline_X.txt").toStdString(), arma::raw_ascii)
        || !octane.load((dataDir + "/gasoline_y.txt").toStdString(), arma::raw_ascii))
        return nullptr;

    auto model = std::make_unique<NodeModelPLS>(QStringLiteral("Gasoline_PLS"));
    auto* command = new NodeCommandModelPLS();
    arma::Col<unsigned int> folds(50);
    for (arma::uword i = 0; i < 50; ++i)
        folds(i) = unsigned(i % 10);
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 5, 1, folds,
                     arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    model->PushBackChildNode(command);
    Gasoline calibration(QStringLiteral("Gasoline 1-50"), spectra.rows(0, 49), octane.rows(0, 49).eval().col(0));
    Gasoline unknown(QStringLiteral("Gasoline 51-60"), spectra.rows(50, 59), arma::zeros(10));
    VLT_VeltraneDLL_Control_Data control;
    if (model->Apply2Matrix(&calibration, nullptr, nullptr, nullptr, &unknown, {QStringLiteral("Octane")}, control)
        != 0)
        return nullptr;
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->SetName(QStringLiteral("PLS prediction demo"));
    root->PushBackChildNode(model.release());
    return root;
}

// Opens the project, the model, its prediction child and that child's result
// folder; gives back the prediction's "Y Predicted" table.
NodeBase* expandPrediction(ProjectTreeView* view)
{
    QAbstractItemModel* model = view->model();
    NodeBase* yPredicted = nullptr;
    QList<QModelIndex> pending{QModelIndex()};
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeFirst();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            NodeBase* node = ProjectTreeModel::nodeOf(index);
            if (!node)
                continue;
            const NodeBase::NodeType type = node->GetNodeType();
            const bool inPrediction = node->GetParent() && node->GetParent()->GetParent()
                                      && node->GetParent()->GetParent()->GetNodeType()
                                             == NodeBase::NT_NodeModelPLSPrediction;
            if (type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPLS
                || type == NodeBase::NT_NodeModelPLSPrediction
                || (type == NodeBase::NT_NodeFoldResult
                    && node->GetParent()->GetNodeType() == NodeBase::NT_NodeModelPLSPrediction)) {
                view->expand(index);
                pending << index;
            }
            if (inPrediction && node->GetTag() == QStringLiteral("Y Predicted")) {
                yPredicted = node;
                view->setCurrentIndex(index);
            }
        }
    }
    return yPredicted;
}

} // namespace

int main(int argc, char** argv)
{
    qSetGlobalQHashSeed(0);
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("pls-prediction.png");
    const QString fixture = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("pls-prediction.vlt");
    const QString dataDir = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(".");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();

    {
        std::unique_ptr<NodeBase> project = predictionProject(dataDir);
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
        NodeBase* table = nullptr;
        if (auto* view = window.findChild<ProjectTreeView*>())
            table = expandPrediction(view);
        if (!table || !window.findMdiChild(table)) {
            std::printf("the \"Y Predicted\" table did not open\n");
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
