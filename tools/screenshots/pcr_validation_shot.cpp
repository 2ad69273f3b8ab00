// Fits a PCR model on gasoline samples 1..50 (octane as the response) with
// samples 51..60 as validation matrix, opens the project in the main window
// and, for the validation's "Predicted", "Hotelling's T2 / Leverage" and
// "Influence2" windows, saves a picture of the window with both sets shown
// and one of its data view ("Switch to Data") where one set's rows give way
// to the other's; then the data views of its score and per-sample variance
// windows with both sets, and its score window with a mark on each set after
// a trip to the data view and back with one set switched off. Last the data
// views of the model's own score and per-sample variance windows, where the
// calibration and its cross-validation stand side by side. Entry
// "pcr-validation" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "commands/NodeCommandModelPCR.h"
#include "models/NodeModelPCR.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/QwtPlotEx.h"
#include "results/MdiModelErrorCurves.h"
#include "results/PredictionResultWindow.h"
#include "results/ResultScatterWindow.h"
#include "tables/AlgorithmTableModels.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/TableViews.h"

#include <QAction>

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

std::unique_ptr<NodeBase> validationProject(const Shot::Paths& paths)
{
    auto* command = new NodeCommandModelPCR();
    command->setParm(VLT::PCR1::PCR_SVD, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 10, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return GasolineShot::validationProject(paths, std::make_unique<NodeModelPCR>(QStringLiteral("Gasoline_PCR")),
                                           command, QStringLiteral("PCR validation demo"));
}

// The window of the first plot of type with both sets shown; null when it does not open.
MdiChildMatrixPlot* openWithBothSets(MainWindow& window, NodeBase::NodeType type)
{
    auto* w = dynamic_cast<MdiChildMatrixPlot*>(GasolineShot::open(window, type));
    QAction* other = nullptr;
    if (auto* line = dynamic_cast<PredictionResultWindow*>(w))
        other = line->preSetAction();
    else if (auto* scatter = dynamic_cast<ResultScatterWindow*>(w))
        other = scatter->valSetAction();
    else if (auto* samples = dynamic_cast<MdiModelXOrY_ERCalValBase*>(w))
        other = samples->valSetAction();
    if (!other || !w->plotWidget()) {
        std::printf("no window with two sets for node type %x\n", unsigned(type));
        return nullptr;
    }
    if (!other->isChecked())
        other->trigger();
    return w;
}

// The data view scrolled to where one set's rows end and the other's begin.
bool saveDataView(MainWindow& window, MdiChildMatrixPlot& w, const QString& path)
{
    w.plotWidget()->getSwitchToDataAction()->trigger();
    Shot::settle(300);
    QTableView* centre = w.tableView()->centreTable();
    if (auto* model = qobject_cast<AlgorithmPlotModel*>(centre->model()))
        centre->scrollTo(model->index(model->splitIndex(), 0), QAbstractItemView::PositionAtCenter);
    Shot::settle(700);
    return Shot::save(window, path);
}

// The validation's score window with one sample of each set marked; set 2
// off, to the data view and back, set 2 on again: both marks are still drawn.
bool saveMarksKept(MainWindow& window, const QString& path)
{
    auto* node = qobject_cast<NodeMatrixSubSetPlot*>(
        GasolineShot::findPlot(window.getProject(), NodeBase::NT_NodePredictionBaseScores));
    auto* w = dynamic_cast<ResultScatterWindow*>(openWithBothSets(window, NodeBase::NT_NodePredictionBaseScores));
    if (!node || !w || !node->getNodeMatrix1() || !node->getNodeMatrix2())
        return false;
    node->m_markedDataGUIDs = QStringList{node->getNodeMatrix1()->getRowGUIDs().value(3),
                                          node->getNodeMatrix2()->getRowGUIDs().value(5)};
    w->markThisSlot(node->m_markedDataGUIDs, true);
    w->valSetAction()->trigger();
    w->plotWidget()->getSwitchToDataAction()->trigger();
    Shot::settle(300);
    w->showGraphicsSlot();
    w->valSetAction()->trigger();
    Shot::settle(700);
    std::printf("marks after the data view: %d\n", int(node->m_markedDataGUIDs.size()));
    return Shot::save(window, path);
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window =
        Shot::mainWindow(1000, paths.out(QStringLiteral("pcr-validation.vlt")), validationProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        const struct
        {
            NodeBase::NodeType type;
            const char* picture;
        } windows[] = {{NodeBase::NT_NodePredictionBasePredicted, "pcr-validation-predicted"},
                       {NodeBase::NT_NodePredictionBaseHotellingT2Leverage, "pcr-validation-t2"},
                       {NodeBase::NT_NodePredictionBaseInfluence2, "pcr-validation-influence"}};
        bool ok = true;
        for (const auto& shown : windows) {
            MdiChildMatrixPlot* w = openWithBothSets(*window, shown.type);
            if (!w)
                return false;
            Shot::settle(700);
            const QString name = QString::fromLatin1(shown.picture);
            ok &= Shot::save(*window, paths.out(name + ".png"));
            ok &= saveDataView(*window, *w, paths.out(name + "-data.png"));
        }
        const struct
        {
            NodeBase::NodeType type;
            const char* picture;
        } tables[] = {{NodeBase::NT_NodePredictionBaseScores, "pcr-validation-scores-data.png"},
                      {NodeBase::NT_NodePredictionBaseXSampleExplainedResiduals,
                       "pcr-validation-sample-variance-data.png"}};
        for (const auto& shown : tables) {
            MdiChildMatrixPlot* w = openWithBothSets(*window, shown.type);
            if (!w)
                return false;
            ok &= saveDataView(*window, *w, paths.out(QString::fromLatin1(shown.picture)));
        }
        ok &= saveMarksKept(*window, paths.out(QStringLiteral("pcr-validation-scores-marks.png")));
        const struct
        {
            NodeBase::NodeType type;
            const char* picture;
        } model[] = {{NodeBase::NT_NodePCRScores, "pcr-model-scores-data.png"},
                     {NodeBase::NT_NodePCRXOrY_ERCalVal, "pcr-model-sample-variance-data.png"}};
        for (const auto& shown : model) {
            MdiChildMatrixPlot* w = openWithBothSets(*window, shown.type);
            if (!w)
                return false;
            w->plotWidget()->getSwitchToDataAction()->trigger();
            Shot::settle(700);
            ok &= Shot::save(*window, paths.out(QString::fromLatin1(shown.picture)));
        }
        return ok;
    });
}
