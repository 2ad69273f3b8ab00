// Takes a picture of the Kennard-Stone partition dialog with a matrix chosen
// and the Minkowski measure, so that the "P Value" row shows.
#include "Shot.h"

#include "partition/SamplePartitionDialogs.h"
#include "panels/PanelLists.h"
#include "tree/ProjectTreeModel.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QComboBox>
#include <QTreeView>

using namespace VLT::Interfaces;

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    // Declared before the model and the dialog that point to it, so it is destroyed after both.
    NodeProject project(QStringLiteral("Partition"));
    // The fixed seed must come before both randu calls; it makes the matrices the same on each
    // run.
    arma::arma_rng::set_seed(77);
    auto* spectra = new NodeMatrix(QStringLiteral("Spectra"), arma::randu<arma::mat>(40, 120), true, true, &project);
    new NodeMatrixRowSet(QStringLiteral("Odd samples"), spectra, QVector<int>{1, 3, 5, 7, 9, 11, 13, 15},
                         new NodeFoldRowSets(spectra));
    // A second matrix with the same 120 columns but 12 rows instead of 40.
    new NodeMatrix(QStringLiteral("Reference"), arma::randu<arma::mat>(12, 120), true, true, &project);
    ProjectTreeModel model(&project);

    SamplePartition_KS_Dialog dialog(&model, &project);
    dialog.resize(820, 420);
    dialog.show();
    dialog.m_treeView->expandAll();
    // The current tree index is set before addMatrix is called, which is given no node itself.
    dialog.setCurrentTreeIndex(model.index(0, 0));
    dialog.addMatrix(true);
    PanelLists::selectByValue(dialog.m_distanceMeasure, 5);
    Shot::settle(300);
    // A saved picture gives exit code 0, a failed save 1.
    return Shot::save(dialog, paths.out(QStringLiteral("partition-ks.png"))) ? 0 : 1;
}
