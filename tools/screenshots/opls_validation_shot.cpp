// Fits an OPLS model on gasoline samples 1..50 (octane as the response) with
// samples 51..60 as validation matrix, saves the project as a fixture file,
// opens that file in the main window with the validation child and its
// folders expanded, opens its "Prediction Diagnostics" table and saves a
// picture of the window. Used by scripts/opls-validation-screenshot.sh.
#include "commands/NodeCommandModelOPLS.h"
#include "core/NodeFactrory.h"
#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelOPLS.h"
#include "project/NodeProject.h"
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

// Spectra with their octane numbers as the response column "Octane".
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

std::unique_ptr<NodeBase> validationProject(const QString& dataDir)
{
    arma::mat spectra, octane;
    if (!spectra.load((dataDir + "/gasoline_X.txt").toStdString(), arma::raw_ascii)
        || !octane.load((dataDir + "/gasoline_y.txt").toStdString(), arma::raw_ascii) || spectra.n_rows < 60)
        return nullptr;
    Gasoline calibration(QStringLiteral("Gasoline 1-50"), spectra.rows(0, 49), octane.col(0).rows(0, 49));
    Gasoline validation(QStringLiteral("Gasoline 51-60"), spectra.rows(50, 59), octane.col(0).rows(50, 59));

    auto model = std::make_unique<NodeModelOPLS>(QStringLiteral("Gasoline_OPLS"));
    auto* command = new NodeCommandModelOPLS();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 3, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    model->PushBackChildNode(command);
    VLT_VeltraneDLL_Control_Data control;
    if (model->Apply2Matrix(&calibration, nullptr, nullptr, &validation, nullptr, QStringList{"Octane"}, control)
        != 0)
        return nullptr;
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->SetName(QStringLiteral("OPLS validation demo"));
    root->PushBackChildNode(model.release());
    return root;
}

bool underValidation(const NodeBase* node)
{
    for (const NodeBase* up = node; up; up = up->GetParent())
        if (up->GetNodeType() == NodeBase::NT_NodeModelOPLSValidation)
            return true;
    return false;
}

// Opens the project, the model, its validation child and the child's
// Overview, Orthogonal and Plots folders.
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
            const bool overview = type == NodeBase::NT_NodeFold && (node->GetTag() == QStringLiteral("Overview")
                                                                    || node->GetTag() == QStringLiteral("Orthogonal"));
            if (type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelOPLS
                || type == NodeBase::NT_NodeModelOPLSValidation
                || (underValidation(node) && (overview || type == NodeBase::NT_NodeFoldPlots))) {
                view->expand(index);
                pending << index;
            }
        }
    }
}

NodeBase* diagnosticsOf(NodeBase* root)
{
    auto* model = root ? root->GetFirstChildOfClass<NodeModelOPLS>() : nullptr;
    NodeBase* validation = model ? model->GetSubNode(NodeBase::NT_NodeModelOPLSValidation, false) : nullptr;
    NodeBase* overview =
        validation ? validation->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Overview"), false) : nullptr;
    return overview ? overview->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef,
                                                QStringLiteral("Prediction Diagnostics"), false)
                    : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    qSetGlobalQHashSeed(0);
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("opls-validation.png");
    const QString fixture = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("opls-validation.vlt");
    const QString dataDir = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(".");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();

    {
        std::unique_ptr<NodeBase> project = validationProject(dataDir);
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
        NodeBase* diagnostics = diagnosticsOf(window.getProject());
        if (!diagnostics || !window.createMdiChild(diagnostics, false)) {
            std::printf("no \"Prediction Diagnostics\" window\n");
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
