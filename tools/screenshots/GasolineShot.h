#pragma once
// What the screenshot programs on the gasoline spectra share: the spectra as
// a matrix with octane as its response, a project holding what a batch makes
// of them with one model command, and a plot window of the open project.

#include "Shot.h"

#include "commands/NodeCommandModelPLS.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelXY.h"
#include "project/NodeProject.h"
#include "shell/MainWindow.h"

#include <QUuid>

#include <armadillo>

#include <memory>

namespace GasolineShot {

using VLT::Interfaces::NodeBase;

// Spectra with their octane numbers as the response column "Octane".
class Gasoline : public VLT::Interfaces::NodeMatrix
{
public:
    Gasoline(const QString& name, const arma::mat& spectra, const arma::vec& octane)
        : NodeMatrix(name, spectra, true, true)
    {
        X = arma::regspace<arma::rowvec>(900, 2, 900 + 2 * (double(spectra.n_cols) - 1));
        X_Titles = {QStringLiteral("Wavelength")};
        X_rowGUIDs = QStringList{QUuid::createUuid().toString()};
        Y = octane;
        Y_Titles = {QStringLiteral("Octane")};
        // Without them the columns cannot be copied out (variable selection).
        Y_colGUIDs = QStringList{QUuid::createUuid().toString()};
    }
};

// The 60 spectra of tests/data/pls and their octane numbers; false when the
// files cannot be read or hold fewer samples.
inline bool load(const Shot::Paths& paths, arma::mat& spectra, arma::vec& octane)
{
    arma::mat y;
    if (!spectra.load(paths.data(QStringLiteral("pls/gasoline_X.txt")).toStdString(), arma::raw_ascii)
        || !y.load(paths.data(QStringLiteral("pls/gasoline_y.txt")).toStdString(), arma::raw_ascii)
        || spectra.n_rows < 60 || y.n_rows != spectra.n_rows)
        return false;
    octane = y.col(0);
    return true;
}

// A project named name holding the batch output of command on the spectra;
// null when the files cannot be read or the run fails.
inline std::unique_ptr<NodeBase> project(const Shot::Paths& paths, std::unique_ptr<NodeBase> command,
                                         const QString& name)
{
    arma::mat spectra;
    arma::vec octane;
    if (!load(paths, spectra, octane))
        return nullptr;
    auto* gasoline = new Gasoline(QStringLiteral("Gasoline"), spectra, octane);
    return Shot::project(name, Shot::batchOutput(command.release(), gasoline, {QStringLiteral("Octane")}));
}

// A project named name holding model fitted, with command as its child, on
// samples 1..50 and samples 51..60 as its validation matrix; null when the
// files cannot be read or the run fails.
inline std::unique_ptr<NodeBase> validationProject(const Shot::Paths& paths,
                                                   std::unique_ptr<VLT::Interfaces::NodeModelXY> model,
                                                   NodeBase* command, const QString& name)
{
    model->PushBackChildNode(command);
    arma::mat spectra;
    arma::vec octane;
    if (!load(paths, spectra, octane))
        return nullptr;
    Gasoline calibration(QStringLiteral("Gasoline 1-50"), spectra.rows(0, 49), octane.rows(0, 49));
    Gasoline validation(QStringLiteral("Gasoline 51-60"), spectra.rows(50, 59), octane.rows(50, 59));
    VLT_VeltraneDLL_Control_Data control;
    if (model->Apply2Matrix(&calibration, nullptr, nullptr, &validation, nullptr, QStringList{"Octane"}, control)
        != 0)
        return nullptr;
    return Shot::project(name, model.release());
}

// The PLS demo: NIPALS, 10 components, 10 systematic folds, mean-centred.
inline std::unique_ptr<NodeBase> plsProject(const Shot::Paths& paths)
{
    auto command = std::make_unique<VLT::Interfaces::NodeCommandModelPLS>();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 10, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return project(paths, std::move(command), QStringLiteral("PLS demo"));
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

// The window of the project's first plot of type, maximized with the "Plot"
// page on top; null when there is no such plot or it opens no window.
inline MdiChild* open(MainWindow& window, NodeBase::NodeType type)
{
    NodeBase* node = findPlot(window.getProject(), type);
    MdiChild* child = node ? window.createMdiChild(node, false) : nullptr;
    if (!child)
        return nullptr;
    Shot::maximizeNewest(window);
    Shot::showPlotPage(window);
    return child;
}

} // namespace GasolineShot
