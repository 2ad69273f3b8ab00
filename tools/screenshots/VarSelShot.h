#pragma once
// What the variable-selection screenshot programs share: a batch with one
// selection command on the gasoline spectra named "Data" (octane as the
// response), saved as a fixture file and opened in the main window with the
// reduced matrix's history expanded down to its "Selected Variables" node.

#include "GasolineShot.h"
#include "Shot.h"
#include "tree/ProjectTreeView.h"

#include "varsel/NodeCommandVarSel.h"

#include <cstdio>
#include <functional>

namespace VarSelShot {

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeCommandVarSel;

inline std::unique_ptr<NodeBase> selectionProject(const Shot::Paths& paths, NodeCommandVarSel* command)
{
    std::unique_ptr<NodeCommandVarSel> owned(command);
    arma::mat spectra;
    arma::vec octane;
    if (!GasolineShot::load(paths, spectra, octane))
        return nullptr;
    auto* data = new GasolineShot::Gasoline(QStringLiteral("Data"), spectra, octane);
    return Shot::project(QStringLiteral("Variable selection demo"),
                         Shot::batchOutput(owned.release(), data, {QStringLiteral("Octane")}));
}

// Runs command, saves the project as picture.vlt, opens it and hands the
// main window, the reduced matrix (its name ends in suffix) and the
// "Selected Variables" node, current in the tree, to show; false when the
// run, the window or the nodes fail, or show does.
inline bool withSelection(const Shot::Paths& paths, NodeCommandVarSel* command, const QString& suffix,
                          const QString& picture,
                          const std::function<bool(MainWindow&, NodeBase* reduced, NodeBase* selected)>& show)
{
    const NodeBase::NodeType commandType = command->GetNodeType();
    const auto window = Shot::mainWindow(900, paths.out(picture + QStringLiteral(".vlt")),
                                         selectionProject(paths, command).get());
    if (!window)
        return false;
    return Shot::whenLoaded([&] {
               auto* view = window->findChild<ProjectTreeView*>();
               NodeBase* reduced = nullptr;
               NodeBase* selected = nullptr;
               Shot::expandTree(view, [&](NodeBase* node, const QModelIndex& index) {
                   const NodeBase::NodeType type = node->GetNodeType();
                   if (type == NodeBase::NT_NodeMatrix && node->GetName().endsWith(suffix))
                       reduced = node;
                   if (node->GetTag() == QStringLiteral("SelectedVariable")) {
                       selected = node;
                       view->setCurrentIndex(index);
                   }
                   return type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeMatrix
                          || type == NodeBase::NT_NodeBatchTreatment || type == commandType;
               });
               if (!reduced || !selected) {
                   std::printf("the reduced matrix or its Selected Variables node is missing (%s)\n",
                               qPrintable(picture));
                   return false;
               }
               return show(*window, reduced, selected);
           })
           == 0;
}

// Opens the node's window unless it is open, maximizes the newest window,
// puts the "Plot" page on top when asked and saves picture.png.
inline bool saveWindowOf(MainWindow& window, NodeBase* node, const Shot::Paths& paths, const QString& picture,
                         bool plotPage)
{
    if (!window.findMdiChild(node) && !window.createMdiChild(node, false)) {
        std::printf("no window for %s\n", qPrintable(picture));
        return false;
    }
    Shot::maximizeNewest(window);
    if (plotPage)
        Shot::showPlotPage(window);
    Shot::settle(700);
    return Shot::save(window, paths.out(picture + QStringLiteral(".png")));
}

} // namespace VarSelShot
