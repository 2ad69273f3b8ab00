#pragma once
// What the screenshot programs on the gasoline spectra share: the spectra as
// a matrix with octane as its response, a project holding what a batch makes
// of them with one model command, and a plot window of the open project.

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelPLS.h"
#include "core/NodeFactrory.h"
#include "io/ProjectFile.h"
#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonPage.h"
#include "shell/MainWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <armadillo>

#include <cstdio>
#include <memory>

namespace GasolineShot {

using VLT::Interfaces::NodeBase;

// Spectra with their octane numbers as the response column "Octane".
class Gasoline : public VLT::Interfaces::NodeMatrix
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

// A project named name holding the batch output of command on the spectra in
// dataDir; null when the files cannot be read or the run fails.
inline std::unique_ptr<NodeBase> project(const QString& dataDir, std::unique_ptr<NodeBase> command,
                                         const QString& name)
{
    arma::mat spectra, octane;
    if (!spectra.load((dataDir + "/gasoline_X.txt").toStdString(), arma::raw_ascii)
        || !octane.load((dataDir + "/gasoline_y.txt").toStdString(), arma::raw_ascii))
        return nullptr;
    VLT::Interfaces::NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(command.release());
    NodeBase* output = nullptr;
    VLT_VeltraneDLL_Control_Data control;
    if (batch.Apply2Matrix(output, new Gasoline(spectra, octane.col(0)), false, nullptr, nullptr, nullptr, nullptr,
                           QStringList{QStringLiteral("Octane")}, control)
        != 0)
        return nullptr;
    std::unique_ptr<NodeBase> root(VLT::Interfaces::NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->SetName(name);
    root->PushBackChildNode(output);
    return root;
}

// The PLS demo: NIPALS, 10 components, 10 systematic folds, mean-centred.
inline std::unique_ptr<NodeBase> plsProject(const QString& dataDir)
{
    auto command = std::make_unique<VLT::Interfaces::NodeCommandModelPLS>();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 10, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return project(dataDir, std::move(command), QStringLiteral("PLS demo"));
}

// Saves root as the fixture the main window opens; says so and gives false
// without a project or when saving fails.
inline bool writeFixture(const QString& fixture, std::unique_ptr<NodeBase> root)
{
    if (!root || !VLT::Interfaces::ProjectFile::save(fixture, *root).ok()) {
        std::printf("could not write %s\n", qPrintable(fixture));
        return false;
    }
    return true;
}

// The first node of type in node's tree, depth first.
inline NodeBase* findPlot(NodeBase* node, NodeBase::NodeType type)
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

inline void showPlotPage(MainWindow& window)
{
    Qtitan::RibbonBar* bar = window.ribbonBar();
    for (int i = 0; i < bar->getPageCount(); ++i)
        if (bar->getPage(i)->title() == QObject::tr("Plot"))
            bar->setCurrentPage(i);
}

// The window of the project's first plot of type, maximized with the "Plot"
// page on top; null when there is no such plot or it opens no window.
inline MdiChild* open(MainWindow& window, NodeBase::NodeType type)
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

} // namespace GasolineShot
