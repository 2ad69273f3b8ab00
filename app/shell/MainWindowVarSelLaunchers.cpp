// Variable-selection launchers: each opens its method's dialog on the
// project; the dialog runs the selection and adds the reduced data on OK.

#include "MainWindow.h"
#include "widgets/Prompt.h"

#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"
#include "varsel/VarSelClassicalDialogs.h"
#include "varsel/VarSelMethodDialogs.h"
#include "varsel/VarSelModelDialogs.h"

#include "project/NodeProject.h"

// Takes the dialog by reference because the caller keeps it on its own stack, and Prompt::exec has
// to finish with it before the launcher returns. Each dialog type used below derives from
// VarSelectBaseDialog, which is what lets one routine serve them all. The result of the run is
// dropped: nothing is left to do here after OK or Cancel.
void MainWindow::launchVarSel(VarSelectBaseDialog& dialog)
{
    // Connected before anything is added, so that a message reported while the matrix goes in also
    // reaches onReportMsg. Qt drops the connection when the dialog is destroyed.
    connect(&dialog, &VarSelectBaseDialog::reportMsg, this, &MainWindow::onReportMsg);
    if (m_projectPanClicked) {
        // The index goes in before the click, since the click itself carries nothing that says
        // which matrix is meant. It is whatever the tree has current, an invalid index if it has
        // none. With m_projectPanClicked false the dialog opens without this preset.
        dialog.setCurrentMatrixIndex(m_projectTreePan->m_treeView->currentIndex());
        dialog.clickAddMatrixBtn();
    }
    // Going through Prompt lets a responder answer in place of the user; it gets the dialog with
    // the matrix step already done.
    Prompt::exec(dialog);
}

void MainWindow::testVarSel_UnweightedW()
{
    // No parent is given: the dialog is a local that dies at the end of this call, and no widget
    // owns it.
    VarSelectDlg_UnweightedW dialog(m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_WeightedW()
{
    VarSelectDlg_WeightedW dialog(m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

// Fisher has no dialog class of its own. The enumerator passed first picks the method within
// VarSelMethodDialog, so the launchers of that class differ in this one argument.
void MainWindow::testVarSel_FisherCoefficient()
{
    VarSelMethodDialog dialog(VarSelMethodDialog::Fisher, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

// Like the two W launchers, this one has its own dialog class, so no enumerator is passed.
void MainWindow::testVarSel_StepMLR()
{
    VarSelectDlg_StepMLR dialog(m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

// The VIP, SR and UVE launchers use VarSelModelDialog, whose first argument names method and model
// in one, such as VIP_PLS here and SR_PCR further down. Each of the three families has the same
// five endings: PLS, PLSDA, OPLS, OPLSDA and PCR.
void MainWindow::testVarSel_VIP_PLS()
{
    VarSelModelDialog dialog(VarSelModelDialog::VIP_PLS, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_VIP_PLSDA()
{
    VarSelModelDialog dialog(VarSelModelDialog::VIP_PLSDA, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_VIP_OPLS()
{
    VarSelModelDialog dialog(VarSelModelDialog::VIP_OPLS, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_VIP_OPLSDA()
{
    VarSelModelDialog dialog(VarSelModelDialog::VIP_OPLSDA, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_VIP_PCR()
{
    VarSelModelDialog dialog(VarSelModelDialog::VIP_PCR, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_SR_PLS()
{
    VarSelModelDialog dialog(VarSelModelDialog::SR_PLS, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_SR_PLSDA()
{
    VarSelModelDialog dialog(VarSelModelDialog::SR_PLSDA, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_SR_OPLS()
{
    VarSelModelDialog dialog(VarSelModelDialog::SR_OPLS, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_SR_OPLSDA()
{
    VarSelModelDialog dialog(VarSelModelDialog::SR_OPLSDA, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_SR_PCR()
{
    VarSelModelDialog dialog(VarSelModelDialog::SR_PCR, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_UVE_PLS()
{
    VarSelModelDialog dialog(VarSelModelDialog::UVE_PLS, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_UVE_PLSDA()
{
    VarSelModelDialog dialog(VarSelModelDialog::UVE_PLSDA, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_UVE_OPLS()
{
    VarSelModelDialog dialog(VarSelModelDialog::UVE_OPLS, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_UVE_OPLSDA()
{
    VarSelModelDialog dialog(VarSelModelDialog::UVE_OPLSDA, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_UVE_PCR()
{
    VarSelModelDialog dialog(VarSelModelDialog::UVE_PCR, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

// MCUVE has the same five endings as UVE but is opened by VarSelMethodDialog, so its enumerators
// come from that class and cannot be passed to VarSelModelDialog.
void MainWindow::testVarSel_MCUVE_PLS()
{
    VarSelMethodDialog dialog(VarSelMethodDialog::MCUVE_PLS, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_MCUVE_PLSDA()
{
    VarSelMethodDialog dialog(VarSelMethodDialog::MCUVE_PLSDA, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_MCUVE_OPLS()
{
    VarSelMethodDialog dialog(VarSelMethodDialog::MCUVE_OPLS, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_MCUVE_OPLSDA()
{
    VarSelMethodDialog dialog(VarSelMethodDialog::MCUVE_OPLSDA, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_MCUVE_PCR()
{
    VarSelMethodDialog dialog(VarSelMethodDialog::MCUVE_PCR, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_MWPLS()
{
    VarSelMethodDialog dialog(VarSelMethodDialog::MWPLS, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_SPlot_OPLS()
{
    VarSelMethodDialog dialog(VarSelMethodDialog::SPlot_OPLS, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_SPlot_OPLSDA()
{
    VarSelMethodDialog dialog(VarSelMethodDialog::SPlot_OPLSDA, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_CarsPLS()
{
    VarSelMethodDialog dialog(VarSelMethodDialog::CarsPLS, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_RandomFrogPLS()
{
    VarSelMethodDialog dialog(VarSelMethodDialog::RandomFrogPLS, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_RandomFrogPLSDA()
{
    VarSelMethodDialog dialog(VarSelMethodDialog::RandomFrogPLSDA, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

// Launcher and enumerator are spelled differently here: MIA4SVC opens MIA_SVC, and MIA4SVR below
// opens MIA_SVR.
void MainWindow::testVarSel_MIA4SVC()
{
    VarSelMethodDialog dialog(VarSelMethodDialog::MIA_SVC, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}

void MainWindow::testVarSel_MIA4SVR()
{
    VarSelMethodDialog dialog(VarSelMethodDialog::MIA_SVR, m_projectTreeModel, m_project, nullptr);
    launchVarSel(dialog);
}
