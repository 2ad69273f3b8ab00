// Takes pictures of the PDS transfer dialog with a PLS model, master and
// slave data chosen, and of the slope/bias dialog as it opens.
#include "Shot.h"

#include "dialogs/ModelTransferDialogs.h"
#include "tree/ProjectTreeModel.h"

#include "matrix/NodeMatrix.h"
#include "models/NodeModelPLS.h"
#include "project/NodeProject.h"

#include <QPushButton>
#include <QTreeView>

using namespace VLT::Interfaces;

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    NodeProject project(QStringLiteral("Transfer"));
    // A fixed seed gives the same random matrices, and so the same pictures, on every run.
    arma::arma_rng::set_seed(7);
    auto* master = new NodeMatrix(QStringLiteral("Master"), arma::randu<arma::mat>(40, 101), true, true, &project);
    auto* slave = new NodeMatrix(QStringLiteral("Slave"), arma::randu<arma::mat>(40, 101), true, true, &project);
    auto* pls = new NodeModelPLS(QStringLiteral("Wheat_PLS"), &project);
    // The model is never calculated. It gets only the master's column identifiers and two response
    // names.
    pls->setMat_colGUIDs(master->getColGUIDs());
    pls->setYNames({QStringLiteral("Protein"), QStringLiteral("Fat")});
    ProjectTreeModel model(&project);

    ModelTransfer_PDS_Dialog pds(&model, &project);
    pds.show();
    // Picks the node in the dialog's tree, then presses the button that takes the current item.
    // The row is the node's position among the project's children, so this works for top-level
    // nodes only.
    const auto add = [&](QPushButton* button, NodeBase* node) {
        pds.treeView->setCurrentIndex(model.index(project.GetChildren().indexOf(node), 0));
        button->click();
    };
    add(pds.pushButton_AddModel, pls);
    add(pds.pushButton_AddMaster, master);
    add(pds.pushButton_AddSlave, slave);
    Shot::settle(300);
    bool ok = Shot::save(pds, paths.out(QStringLiteral("transfer-pds.png")));

    ModelTransfer_SB_Dialog sb(&model, &project);
    sb.show();
    Shot::settle(300);
    // The save stands before "&& ok" so that this picture is taken even when the first one failed.
    ok = Shot::save(sb, paths.out(QStringLiteral("transfer-sb.png"))) && ok;
    return ok ? 0 : 1;
}
