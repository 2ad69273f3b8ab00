#include "MainWindow.h"

#include "batch/NodeBatchTreatment.h"

// Launchers whose dialogs and runs are not part of the program yet.

void MainWindow::pop_SamplePartition_KS_Dialog()
{
    notYetImplemented();
}

void MainWindow::pop_SamplePartition_SPXY_Dialog()
{
    notYetImplemented();
}

void MainWindow::pop_SamplePartition_PCAScores_Dialog()
{
    notYetImplemented();
}

void MainWindow::pop_SamplePartition_Random_Dialog()
{
    notYetImplemented();
}

void MainWindow::pop_SamplePartition_Manual_Dialog()
{
    notYetImplemented();
}

void MainWindow::pop_SamplePartition_Y_Dialog()
{
    notYetImplemented();
}

void MainWindow::pop_ReduceAverageDialog()
{
    notYetImplemented();
}

void MainWindow::pop_InterpolateDialog()
{
    notYetImplemented();
}

void MainWindow::pop_TransposeDialog()
{
    notYetImplemented();
}

void MainWindow::pop_NoiseDialog()
{
    notYetImplemented();
}

void MainWindow::pop_Normalize_PeakNormDialog()
{
    notYetImplemented();
}

void MainWindow::pop_CenterScaleDialog()
{
    notYetImplemented();
}

void MainWindow::pop_SNVDialog()
{
    notYetImplemented();
}

void MainWindow::pop_QuantileNormDialog()
{
    notYetImplemented();
}

void MainWindow::pop_MoveAverageDialog()
{
    notYetImplemented();
}

void MainWindow::pop_GaussiaFilterDialog()
{
    notYetImplemented();
}

void MainWindow::pop_MedianFilterDialog()
{
    notYetImplemented();
}

void MainWindow::pop_SGDialog()
{
    notYetImplemented();
}

void MainWindow::pop_PLSDialog()
{
    notYetImplemented();
}

void MainWindow::pop_Derivative_DiffDialog()
{
    notYetImplemented();
}

void MainWindow::pop_Derivative_GapDialog()
{
    notYetImplemented();
}

void MainWindow::pop_Derivative_GapSegDialog()
{
    notYetImplemented();
}

void MainWindow::pop_Derivative_SGDialog()
{
    notYetImplemented();
}

void MainWindow::pop_BaseLineRemove_airPLSDialog()
{
    notYetImplemented();
}

void MainWindow::pop_Aliment_COWDialg()
{
    notYetImplemented();
}

void MainWindow::pop_MSCDialog()
{
    notYetImplemented();
}

void MainWindow::pop_OSCDialog()
{
    notYetImplemented();
}

void MainWindow::pop_DeTrendingDialog()
{
    notYetImplemented();
}

void MainWindow::pop_CalculateDialog()
{
    notYetImplemented();
}

void MainWindow::test_Pretreat_BaseLineRemove_Offset()
{
    notYetImplemented();
}

void MainWindow::test_Pretreat_BaseLineRemove_Manual()
{
    notYetImplemented();
}

void MainWindow::test_Pretreat_BaseLineRemove_airPLSAndManual()
{
    notYetImplemented();
}

void MainWindow::test_Pretreat_Aliment_Manual()
{
    notYetImplemented();
}

void MainWindow::testVarSel_UnweightedW()
{
    notYetImplemented();
}

void MainWindow::testVarSel_WeightedW()
{
    notYetImplemented();
}

void MainWindow::testVarSel_FisherCoefficient()
{
    notYetImplemented();
}

void MainWindow::testVarSel_StepMLR()
{
    notYetImplemented();
}

void MainWindow::testVarSel_VIP_PLS()
{
    notYetImplemented();
}

void MainWindow::testVarSel_VIP_PLSDA()
{
    notYetImplemented();
}

void MainWindow::testVarSel_VIP_OPLS()
{
    notYetImplemented();
}

void MainWindow::testVarSel_VIP_OPLSDA()
{
    notYetImplemented();
}

void MainWindow::testVarSel_VIP_PCR()
{
    notYetImplemented();
}

void MainWindow::testVarSel_SR_PLS()
{
    notYetImplemented();
}

void MainWindow::testVarSel_SR_PLSDA()
{
    notYetImplemented();
}

void MainWindow::testVarSel_SR_OPLS()
{
    notYetImplemented();
}

void MainWindow::testVarSel_SR_OPLSDA()
{
    notYetImplemented();
}

void MainWindow::testVarSel_SR_PCR()
{
    notYetImplemented();
}

void MainWindow::testVarSel_UVE_PLS()
{
    notYetImplemented();
}

void MainWindow::testVarSel_UVE_PLSDA()
{
    notYetImplemented();
}

void MainWindow::testVarSel_UVE_OPLS()
{
    notYetImplemented();
}

void MainWindow::testVarSel_UVE_OPLSDA()
{
    notYetImplemented();
}

void MainWindow::testVarSel_UVE_PCR()
{
    notYetImplemented();
}

void MainWindow::testVarSel_MCUVE_PLS()
{
    notYetImplemented();
}

void MainWindow::testVarSel_MCUVE_PLSDA()
{
    notYetImplemented();
}

void MainWindow::testVarSel_MCUVE_OPLS()
{
    notYetImplemented();
}

void MainWindow::testVarSel_MCUVE_OPLSDA()
{
    notYetImplemented();
}

void MainWindow::testVarSel_MCUVE_PCR()
{
    notYetImplemented();
}

void MainWindow::testVarSel_MWPLS()
{
    notYetImplemented();
}

void MainWindow::testVarSel_SPlot_OPLS()
{
    notYetImplemented();
}

void MainWindow::testVarSel_SPlot_OPLSDA()
{
    notYetImplemented();
}

void MainWindow::testVarSel_CarsPLS()
{
    notYetImplemented();
}

void MainWindow::testVarSel_RandomFrogPLS()
{
    notYetImplemented();
}

void MainWindow::testVarSel_RandomFrogPLSDA()
{
    notYetImplemented();
}

void MainWindow::testVarSel_MIA4SVC()
{
    notYetImplemented();
}

void MainWindow::testVarSel_MIA4SVR()
{
    notYetImplemented();
}

void MainWindow::test_Model_PCA()
{
    notYetImplemented();
}

void MainWindow::test_Model_HCA()
{
    notYetImplemented();
}

void MainWindow::test_Model_KMeans()
{
    notYetImplemented();
}

void MainWindow::test_Model_KNN()
{
    notYetImplemented();
}

void MainWindow::test_Model_PCAMD()
{
    notYetImplemented();
}

void MainWindow::test_Model_PLSDA()
{
    notYetImplemented();
}

void MainWindow::test_Model_PLS2DA()
{
    notYetImplemented();
}

void MainWindow::test_Model_OPLSDA()
{
    notYetImplemented();
}

void MainWindow::test_Model_SVC()
{
    notYetImplemented();
}

void MainWindow::test_Model_PCR()
{
    notYetImplemented();
}

void MainWindow::test_Model_MLR()
{
    notYetImplemented();
}

void MainWindow::test_Model_PLS()
{
    notYetImplemented();
}

void MainWindow::test_Model_PLS2()
{
    notYetImplemented();
}

void MainWindow::test_Model_OPLS()
{
    notYetImplemented();
}

void MainWindow::test_Model_SVR()
{
    notYetImplemented();
}

void MainWindow::test_ModelTransfer_PDS()
{
    notYetImplemented();
}

void MainWindow::test_ModelTransfer_CCA()
{
    notYetImplemented();
}

void MainWindow::test_ModelTransfer_SB()
{
    notYetImplemented();
}

void MainWindow::slot_newBatchNodeDlg()
{
    notYetImplemented();
}

void MainWindow::slot_modifyBatchNodeDlg()
{
    notYetImplemented();
}

void MainWindow::slot_applyBatchNodeDlg()
{
    notYetImplemented();
}

void MainWindow::slot_regressionValidationDlg()
{
    notYetImplemented();
}

void MainWindow::slot_classifiationValidationDlg()
{
    notYetImplemented();
}

void MainWindow::slot_classificationPredictionDlg()
{
    notYetImplemented();
}

void MainWindow::slot_regressionPredictionDlg()
{
    notYetImplemented();
}

void MainWindow::slot_exploringlyPredictionDlg()
{
    notYetImplemented();
}

void MainWindow::loadData()
{
    notYetImplemented();
}

void MainWindow::slot_loadSpcFile()
{
    notYetImplemented();
}

void MainWindow::slot_loadSpaFile()
{
    notYetImplemented();
}



void MainWindow::slot_loadFossFile()
{
    notYetImplemented();
}

void MainWindow::slot_loadJcampFile()
{
    notYetImplemented();
}


void MainWindow::slot_loadJCAMP_DXFile()
{
    notYetImplemented();
}

void MainWindow::slot_inertDataMatrix()
{
    notYetImplemented();
}

void MainWindow::addLine()
{
    notYetImplemented();
}

void MainWindow::addScatter()
{
    notYetImplemented();
}

void MainWindow::addStick()
{
    notYetImplemented();
}

void MainWindow::addArea()
{
    notYetImplemented();
}

void MainWindow::addBar()
{
    notYetImplemented();
}

void MainWindow::addSpectrogram()
{
    notYetImplemented();
}

void MainWindow::add3DScatter()
{
    notYetImplemented();
}

void MainWindow::add3DSurface()
{
    notYetImplemented();
}

void MainWindow::slot_createCustomerPlotWidget()
{
    notYetImplemented();
}

void MainWindow::slot_deleteCustomerPlotWidget()
{
    notYetImplemented();
}

void MainWindow::createRangeActionSlot()
{
    notYetImplemented();
}

void MainWindow::dataReportDlg()
{
    notYetImplemented();
}

void MainWindow::parameterSetDlg()
{
    notYetImplemented();
}

void MainWindow::slot_preferenceSet()
{
    notYetImplemented();
}

void MainWindow::showUserGuid()
{
    notYetImplemented();
}

void MainWindow::on_testBaseLineAirPLS()
{
    notYetImplemented();
}

void MainWindow::createDataBasePage()
{
    notYetImplemented();
}

void MainWindow::openDataBase()
{
    notYetImplemented();
}

void MainWindow::addLineWithNoMid()
{
    notYetImplemented();
}



void MainWindow::slot_modifyBatch(VLT::Interfaces::NodeBatchTreatment*)
{
    notYetImplemented();
}

void MainWindow::slot_applyBatch(VLT::Interfaces::NodeBatchTreatment*)
{
    notYetImplemented();
}
