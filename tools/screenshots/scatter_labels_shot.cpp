// Runs a PLS model on 36 mayonnaise spectra of three oil types (the response
// "Oil", 1 to 3), opens its score window and, in the plot's "Properties"
// panel, labels the points with the sample names and gives each oil type a
// symbol of its own. Saves the score window, the panel on the calibration
// set's class editor and the panel on its "Dot" label panel. Entry
// "scatter-labels" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "MayoShot.h"
#include "Shot.h"

#include "plots/QwtPlotEx.h"
#include "plots/SymbolCurve.h"
#include "plots/property/InternalScatterColPropertyWidget.h"
#include "plots/property/LabelPanels.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "results/MdiModelScoresBase.h"

#include "commands/NodeCommandModelPLS.h"
#include "plots/results/ModelScorePlots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStandardItem>

#include <algorithm>
#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// Mayonnaise samples named by oil type and number: A1, A2, ..., B1, ...
class NamedMayonnaise : public MayoShot::Mayonnaise
{
public:
    NamedMayonnaise(const arma::mat& x, const arma::vec& oil) : Mayonnaise(x, oil)
    {
        QStringList names;
        int counts[6] = {0, 0, 0, 0, 0, 0};
        for (double type : oil) {
            const int t = std::clamp(int(type) - 1, 0, 5);
            names << QStringLiteral("%1%2").arg(QChar('A' + t)).arg(++counts[t]);
        }
        RowNames = {names};
        RowNamesTitles = {QStringLiteral("Sample")};
    }
};

std::unique_ptr<NodeBase> mayoProject(const Shot::Paths& paths)
{
    arma::mat x;
    arma::vec oil;
    if (!MayoShot::load(paths, x, oil))
        return nullptr;
    // Twelve samples of each of the first three oil types.
    std::vector<arma::uword> rows;
    int taken[3] = {0, 0, 0};
    for (arma::uword i = 0; i < oil.n_rows; ++i) {
        const int t = int(oil(i)) - 1;
        if (t >= 0 && t < 3 && taken[t] < 12) {
            ++taken[t];
            rows.push_back(i);
        }
    }
    const arma::uvec chosen(rows);
    auto command = std::make_unique<NodeCommandModelPLS>();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 6, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    auto* matrix = new NamedMayonnaise(x.rows(chosen), oil.elem(chosen));
    return Shot::project(QStringLiteral("Oil types"),
                         Shot::batchOutput(command.release(), matrix, {QStringLiteral("Oil")}));
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window =
        Shot::mainWindow(1000, paths.out(QStringLiteral("scatter-labels.vlt")), mayoProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        auto* scores = dynamic_cast<MdiModelScoresBase*>(GasolineShot::open(*window, NodeBase::NT_NodePLSScores));
        auto* node = scores ? qobject_cast<NodeModelScoresBase*>(scores->node()) : nullptr;
        Property* panel = scores ? scores->plotWidget()->getProperty() : nullptr;
        if (!node || !panel || !panel->dotLabelWidget()) {
            std::printf("no score window with a label panel\n");
            return false;
        }
        // Only the calibration set.
        if (scores->valSetAction() && scores->valSetAction()->isChecked())
            scores->valSetAction()->trigger();
        DotRootPropertyWidget* labels = panel->dotLabelWidget();
        labels->m_labelSourceBox->setCurrentIndex(1);
        labels->m_labelVisibleBox->setChecked(true);
        InternalScatterColPropertyWidget* classes = panel->m_interiorColWidgets.value(node->m_calGUID);
        if (!classes || !classes->m_differentSymbolCheck) {
            std::printf("no class editor\n");
            return false;
        }
        classes->m_differentSymbolCheck->setChecked(true);
        Shot::settle(700);
        bool ok = Shot::save(*window, paths.out(QStringLiteral("scatter-labels.png")));

        panel->show();
        panel->move(window->geometry().right() - panel->width() - 40, window->geometry().top() + 140);
        panel->slot_selectedThisItem(scores->calCurve()->m_curve);
        panel->m_treeView->expandAll();
        Shot::settle(500);
        ok &= Shot::save(*panel, paths.out(QStringLiteral("scatter-class-editor.png")));
        panel->m_treeView->setCurrentIndex(panel->m_treeView->m_dotRow->index());
        Shot::settle(300);
        ok &= Shot::save(*panel, paths.out(QStringLiteral("scatter-label-panel.png")));
        return ok;
    });
}
