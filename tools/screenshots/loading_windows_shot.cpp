// Runs a PLS model on the gasoline spectra (octane as the response), opens
// the project in the main window and saves pictures of the model's biplot
// with lines from the origin to the loadings and the two origin axes, and of
// its loading line with the variable names on the horizontal axis. Used by
// scripts/loading-windows-screenshot.sh.
#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelPLS.h"
#include "core/NodeFactrory.h"
#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPLS.h"
#include "plots/results/ModelResultPlots.h"
#include "project/NodeProject.h"
#include "results/MdiModelBiPlot.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonPage.h"
#include "ribbon/RibbonStyle.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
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
    Gasoline(const arma::mat& spectra, const arma::vec& octane)
        : NodeMatrix(QStringLiteral("Gasoline"), spectra, true, true)
    {
        X = arma::regspace<arma::rowvec>(900, 2, 900 + 2 * (double(spectra.n_cols) - 1));
        X_Titles = {QStringLiteral("Wavelength")};
        Y = octane;
        Y_Titles = {QStringLiteral("Octane")};
    }
};

std::unique_ptr<NodeBase> plsProject(const QString& dataDir)
{
    arma::mat spectra, octane;
    if (!spectra.load((dataDir + "/gasoline_X.txt").toStdString(), arma::raw_ascii)
        || !octane.load((dataDir + "/gasoline_y.txt").toStdString(), arma::raw_ascii))
        return nullptr;
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    auto* command = new NodeCommandModelPLS();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 10, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    batch.PushBackChildNode(command);
    NodeBase* output = nullptr;
    VLT_VeltraneDLL_Control_Data control;
    if (batch.Apply2Matrix(output, new Gasoline(spectra, octane.col(0)), false, nullptr, nullptr, nullptr, nullptr,
                           QStringList{QStringLiteral("Octane")}, control)
        != 0)
        return nullptr;
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->SetName(QStringLiteral("PLS demo"));
    root->PushBackChildNode(output);
    return root;
}

NodeBase* findPlot(NodeBase* node, NodeBase::NodeType type)
{
    if (!node)
        return nullptr;
    if (node->GetNodeType() == type)
        return node;
    for (NodeBase* child : node->GetChildren())
        if (NodeBase* found = findPlot(child, type))
            return found;
    return nullptr;
}

void showPlotPage(MainWindow& window)
{
    Qtitan::RibbonBar* bar = window.ribbonBar();
    for (int i = 0; i < bar->getPageCount(); ++i)
        if (bar->getPage(i)->title() == QObject::tr("Plot"))
            bar->setCurrentPage(i);
}

MdiChild* open(MainWindow& window, NodeBase::NodeType type)
{
    NodeBase* node = findPlot(window.getProject(), type);
    MdiChild* child = node ? window.createMdiChild(node, false) : nullptr;
    if (!child)
        return nullptr;
    if (QMdiSubWindow* sub = window.mdiArea()->subWindowList().last()) {
        window.mdiArea()->setActiveSubWindow(sub);
        sub->showMaximized();
    }
    showPlotPage(window);
    return child;
}

} // namespace

int main(int argc, char** argv)
{
    qSetGlobalQHashSeed(0);
    QApplication app(argc, argv);
    const QString biplotOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("loading-biplot.png");
    const QString loadingOut = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("loading-line.png");
    const QString fixture = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("loading-windows.vlt");
    const QString dataDir = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral(".");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();
    {
        std::unique_ptr<NodeBase> project = plsProject(dataDir);
        if (!project || !ProjectFile::save(fixture, *project).ok()) {
            std::printf("could not write %s\n", qPrintable(fixture));
            return 1;
        }
    }

    MainWindow window(fixture);
    window.resize(1280, 900);
    window.show();
    int failed = 0;
    QTimer::singleShot(1500, [&] {
        auto* biplot = qobject_cast<MdiModelBiPlotBase*>(open(window, NodeBase::NT_NodePLSBiPlot));
        if (biplot && biplot->loadingsToOriginAction() && biplot->originalXAction() && biplot->originalYAction()) {
            biplot->loadingsToOriginAction()->trigger();
            biplot->originalXAction()->trigger();
            biplot->originalYAction()->trigger();
        } else {
            failed = 1;
        }
        QTimer::singleShot(700, [&] {
            failed |= window.grab().save(biplotOut) ? 0 : 1;
            if (!open(window, NodeBase::NT_NodePLSLoading))
                failed = 1;
            QTimer::singleShot(700, [&] {
                failed |= window.grab().save(loadingOut) ? 0 : 1;
                app.quit();
            });
        });
    });
    app.exec();
    if (failed)
        std::printf("could not save the pictures\n");
    return failed;
}
