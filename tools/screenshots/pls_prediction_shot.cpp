// Runs a PLS model on gasoline spectra 1 to 50 with spectra 51 to 60 as new
// samples, saves the project as a fixture file, opens it in the main window,
// expands the model's prediction child, opens its "Y Predicted" table and saves
// a picture of the window; then opens the prediction's "Residuals" window with
// both sets and saves it and its property panel, which lists both sets; last,
// predicts new spectra holding a "nan" with the Regression prediction dialog
// and saves the box that refuses them.
// Entry "pls-prediction" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "batch/BatchTreatment4NewSampleDlg.h"
#include "dialogs/predictBaseDlg.h"
#include "models/NodeModelPLS.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "results/PredictionResultWindow.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreeView.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include <cstdio>
#include <limits>

using namespace VLT::Interfaces;

namespace {

std::unique_ptr<NodeBase> predictionProject(const Shot::Paths& paths)
{
    arma::mat spectra;
    arma::vec octane;
    if (!GasolineShot::load(paths, spectra, octane))
        return nullptr;

    auto model = std::make_unique<NodeModelPLS>(QStringLiteral("Gasoline_PLS"));
    auto* command = new NodeCommandModelPLS();
    arma::Col<unsigned int> folds(50);
    for (arma::uword i = 0; i < 50; ++i)
        folds(i) = unsigned(i % 10);
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 5, 1, folds,
                     arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    model->PushBackChildNode(command);
    GasolineShot::Gasoline calibration(QStringLiteral("Gasoline 1-50"), spectra.rows(0, 49), octane.rows(0, 49));
    GasolineShot::Gasoline unknown(QStringLiteral("Gasoline 51-60"), spectra.rows(50, 59), arma::zeros(10));
    VLT_VeltraneDLL_Control_Data control;
    if (model->Apply2Matrix(&calibration, nullptr, nullptr, nullptr, &unknown, {QStringLiteral("Octane")}, control)
        != 0)
        return nullptr;
    return Shot::project(QStringLiteral("PLS prediction demo"), model.release());
}

// New spectra with a "nan" read into one cell, given to the model through the
// Regression prediction dialog; the box that refuses them is saved as path.
bool refusal(MainWindow& window, const Shot::Paths& paths, const QString& path)
{
    arma::mat spectra;
    arma::vec octane;
    NodeBase* root = window.getProject();
    auto* model = root ? root->GetFirstChildOfClass<NodeModelPLS>() : nullptr;
    if (!model || !GasolineShot::load(paths, spectra, octane))
        return false;
    ProjectTreeModel* tree = window.projectTreeModel();
    tree->beginResetModel();
    auto* spoilt = new GasolineShot::Gasoline(QStringLiteral("Gasoline 51-60 read"), spectra.rows(50, 59),
                                              arma::zeros(10));
    spoilt->setMat(3, 120, std::numeric_limits<double>::quiet_NaN());
    root->PushBackChildNode(spoilt);
    tree->endResetModel();

    bool saved = false;
    Prompt::setResponder([&](QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {
            box->show();
            Shot::settle(300);
            saved = Shot::save(*box, path);
            return int(QMessageBox::Ok);
        }
        if (auto* run = qobject_cast<BatchTreatment4NewSampleDlg*>(&d)) {
            for (int waited = 0; run->result() != QDialog::Accepted && waited < 20000; waited += 20)
                Shot::settle(20);
            return run->result();
        }
        return int(QDialog::Rejected);
    });
    regressionredicationDlg dialog(tree, root, &window);
    const auto row = [&](NodeBase* node) { return tree->index(root->GetChildren().indexOf(node), 0); };
    dialog.m_treeView->setCurrentIndex(row(spoilt));
    dialog.m_addDataBtn->click();
    dialog.m_treeView->setCurrentIndex(row(model));
    dialog.m_addModelBtn->click();
    dialog.m_applyBtn->click();
    Prompt::setResponder({});
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window =
        Shot::mainWindow(1040, paths.out(QStringLiteral("pls-prediction.vlt")), predictionProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        // The project, the model, its prediction child and that child's result
        // folder, the prediction's "Y Predicted" table selected.
        auto* view = window->findChild<ProjectTreeView*>();
        NodeBase* yPredicted = nullptr;
        Shot::expandTree(view, [&](NodeBase* node, const QModelIndex& index) {
            const NodeBase::NodeType type = node->GetNodeType();
            const bool inPrediction = node->GetParent() && node->GetParent()->GetParent()
                                      && node->GetParent()->GetParent()->GetNodeType()
                                             == NodeBase::NT_NodeModelPLSPrediction;
            if (inPrediction && node->GetTag() == QStringLiteral("Y Predicted")) {
                yPredicted = node;
                view->setCurrentIndex(index);
            }
            return type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPLS
                   || type == NodeBase::NT_NodeModelPLSPrediction
                   || (type == NodeBase::NT_NodeFoldResult
                       && node->GetParent()->GetNodeType() == NodeBase::NT_NodeModelPLSPrediction);
        });
        if (!yPredicted || !window->findMdiChild(yPredicted)) {
            std::printf("the \"Y Predicted\" table did not open\n");
            return false;
        }
        Shot::settle(700);
        bool ok = Shot::save(*window, paths.out(QStringLiteral("pls-prediction.png")));

        auto* residuals = qobject_cast<PredictionResultWindow*>(
            GasolineShot::open(*window, NodeBase::NT_NodePredictionBaseResiduals));
        if (!residuals || !residuals->plotWidget() || !residuals->plotWidget()->getProperty()) {
            std::printf("the prediction's \"Residuals\" window did not open\n");
            return false;
        }
        if (!residuals->preSetAction()->isChecked())
            residuals->preSetAction()->trigger();
        residuals->plotWidget()->propertyDialog();
        Property* panel = residuals->plotWidget()->getProperty();
        panel->m_treeView->expandAll();
        panel->move(window->geometry().right() - panel->width() - 40, window->geometry().top() + 120);
        Shot::settle(700);
        ok &= Shot::save(*window, paths.out(QStringLiteral("pls-prediction-residuals.png")));
        ok &= Shot::save(*panel, paths.out(QStringLiteral("pls-prediction-residuals-panel.png")));
        if (!refusal(*window, paths, paths.out(QStringLiteral("pls-prediction-refused.png")))) {
            std::printf("the prediction of data holding \"nan\" was not refused in a box\n");
            return false;
        }
        return ok;
    });
}
