// The Apply Batch dialog on the gasoline spectra with a batch of SNV and a
// PLS model: the data page with the training set chosen, and the PLS
// cross-validation tab. Entry "apply-batch" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "dialogs/batchDlg.h"
#include "tree/ProjectTreeModel.h"

#include "batch/NodeBatchTreatment.h"
#include "pretreat/NodeCommandPretreatSNV.h"
#include "project/NodeProject.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTreeView>

using namespace VLT::Interfaces;

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    arma::mat spectra;
    arma::vec octane;
    if (!GasolineShot::load(paths, spectra, octane))
        return 1;

    // Declared before the model and the dialog that are given its address, so it is destroyed
    // after them.
    NodeProject project(QStringLiteral("Project"));
    auto* gasoline = new GasolineShot::Gasoline(QStringLiteral("Gasoline"), spectra, octane);
    project.PushBackChildNode(gasoline);
    NodeBase* folder = project.GetSubNode(NodeBase::NT_NodeFoldBatchTreatment, true);
    auto* batch = new NodeBatchTreatment(QStringLiteral("SNV and PLS"));
    folder->PushBackChildNode(batch);
    batch->PushBackChildNode(new NodeCommandPretreatSNV);
    auto* pls = new NodeCommandModelPLS;
    // The same settings as GasolineShot::plsProject(), except for 6 in place of the first 10.
    pls->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 6, 10, 1,
                 arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                 VLT::CDataPretreat::Scale_None);
    batch->PushBackChildNode(pls);
    ProjectTreeModel model(&project);

    bool ok = true;
    batchDlg dialog(&model, &project);
    dialog.resize(1100, 640);
    dialog.show();
    dialog.m_treeView->expandAll();
    // The slot below is told no matrix, so the row has to be current before it is called.
    dialog.m_treeView->setCurrentIndex(model.index(0, 0));
    dialog.slotTrainListAddItem();
    // No event loop runs in this program, so pending layout and paint events are handled by hand
    // before each picture.
    QApplication::processEvents();
    // With &= the save on the right runs whatever ok holds, so a failed first picture does not
    // stop the second, yet still makes the exit status 1.
    ok &= Shot::save(dialog, paths.out(QStringLiteral("apply-batch.png")));
    // Tab 1 is the cross-validation page; it is chosen only after the data page has been saved.
    dialog.m_tabWidget->setCurrentIndex(1);
    QApplication::processEvents();
    ok &= Shot::save(dialog, paths.out(QStringLiteral("apply-batch-cv.png")));
    return ok ? 0 : 1;
}
