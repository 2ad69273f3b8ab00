// Fits a PLS model on gasoline samples 1..50 (octane as the response) with
// samples 51..60 as validation matrix, saves the project as a fixture file,
// opens that file in the main window with the validation child and its
// folders expanded, opens its "Prediction Diagnostics" table and saves a
// picture of the window; then the validation's score window with both sets,
// each labelled with its sample names, and the 5 % Hotelling's T2 ellipse,
// with the plot's "Properties" panel open on its label panel; and its
// predicted-against-reference window. Entry "pls-validation" of
// scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "models/NodeModelPLS.h"
#include "plots/QwtPlotEx.h"
#include "plots/property/LabelPanels.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "plots/results/PredictionBasePlots.h"
#include "results/PredictionResultWindows.h"
#include "tree/ProjectTreeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QStandardItem>

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

std::unique_ptr<NodeBase> validationProject(const Shot::Paths& paths)
{
    auto* command = new NodeCommandModelPLS();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 8, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return GasolineShot::validationProject(paths, std::make_unique<NodeModelPLS>(QStringLiteral("Gasoline_PLS")),
                                           command, QStringLiteral("PLS validation demo"));
}

bool underValidation(const NodeBase* node)
{
    for (const NodeBase* up = node; up; up = up->GetParent())
        if (up->GetNodeType() == NodeBase::NT_NodeModelPLSValidation)
            return true;
    return false;
}

NodeBase* diagnosticsOf(NodeBase* root)
{
    auto* model = root ? root->GetFirstChildOfClass<NodeModelPLS>() : nullptr;
    NodeBase* validation = model ? model->GetSubNode(NodeBase::NT_NodeModelPLSValidation, false) : nullptr;
    NodeBase* overview =
        validation ? validation->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Overview"), false) : nullptr;
    return overview ? overview->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef,
                                                QStringLiteral("Prediction Diagnostics"), false)
                    : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window =
        Shot::mainWindow(1040, paths.out(QStringLiteral("pls-validation.vlt")), validationProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        // The project, the model, its validation child and the child's Overview and Plots folders.
        Shot::expandTree(window->findChild<ProjectTreeView*>(), [](NodeBase* node, const QModelIndex&) {
            const NodeBase::NodeType type = node->GetNodeType();
            const bool overview = type == NodeBase::NT_NodeFold && node->GetTag() == QStringLiteral("Overview");
            return type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPLS
                   || type == NodeBase::NT_NodeModelPLSValidation
                   || (underValidation(node) && (overview || type == NodeBase::NT_NodeFoldPlots));
        });
        NodeBase* diagnostics = diagnosticsOf(window->getProject());
        if (!diagnostics || !window->createMdiChild(diagnostics, false)) {
            std::printf("no \"Prediction Diagnostics\" window\n");
            return false;
        }
        Shot::settle(700);
        bool ok = Shot::save(*window, paths.out(QStringLiteral("pls-validation.png")));

        auto* scores = qobject_cast<NodePredictionBaseScores*>(
            GasolineShot::findPlot(window->getProject(), NodeBase::NT_NodePredictionBaseScores));
        if (scores)
            scores->m_ComboBoxPercentValue = true;
        auto* scoresWindow =
            scores ? dynamic_cast<MdiPredictionBaseScores*>(
                         GasolineShot::open(*window, NodeBase::NT_NodePredictionBaseScores))
                   : nullptr;
        Property* panel = scoresWindow ? scoresWindow->plotWidget()->getProperty() : nullptr;
        DotRootPropertyPredictionWidget* labels = panel ? panel->predictionLabelWidget() : nullptr;
        if (!labels) {
            std::printf("no score window with a prediction label panel\n");
            return false;
        }
        // Both sets labelled, each with its own sample names.
        labels->m_labelBox1->setCurrentIndex(1);
        labels->m_labelBox2->setCurrentIndex(1);
        labels->m_labelVisibleBox->setChecked(true);
        panel->show();
        // Small, so that it leaves most of both sets in sight.
        panel->resize(480, 190);
        panel->move(window->geometry().right() - panel->width() - 30,
                    window->geometry().bottom() - panel->height() - 30);
        panel->m_treeView->setCurrentIndex(panel->m_treeView->m_dotRow->index());
        Shot::settle(700);
        QImage picture = window->grab().toImage();
        {
            QPainter painter(&picture);
            painter.drawPixmap(window->mapFromGlobal(panel->mapToGlobal(QPoint(0, 0))), panel->grab());
        }
        ok &= Shot::save(picture, paths.out(QStringLiteral("pls-validation-scores.png")));
        panel->hide();
        ok &= GasolineShot::open(*window, NodeBase::NT_NodeValidationPredictedReference) != nullptr;
        Shot::settle(700);
        ok &= Shot::save(*window, paths.out(QStringLiteral("pls-validation-predicted.png")));
        return ok;
    });
}
