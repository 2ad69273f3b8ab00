/*
 * Checks the SVC and SVR parameter dialogs, the batch commands built from them and the grid search
 * that tunes C and gamma. Each test starts from a fresh project, whose model and root go to a
 * parameter dialog. The widgets' state becomes an svm_parameter record, which a command or a
 * search then takes over. A grid dialog is tied to one parameter dialog: it searches, fills its
 * table and sends the chosen pair back by signals. Modal dialogs are answered by a responder
 * shared by the whole program, so a test that sets one also clears it.
 */
#include "ModelDialogFixture.h"

#include "dialogs/GridSearchDialogs.h"
#include "dialogs/ModelCommands.h"
#include "dialogs/SvmModelDialogs.h"

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelSVC.h"
#include "commands/NodeCommandModelSVR.h"
#include "svm/SVMGridSearch.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace dialogtest;

namespace {

// Two classes coded 1 and 2, each around its own spectrum.
YMatrix* addClasses(Project& p, int samples = 30)
{
    // The fixed seed makes every run draw the same data. The class shapes are drawn before the
    // noise, so swapping the draws would change the data set.
    arma::arma_rng::set_seed(7);
    const arma::mat shapes = arma::randn(2, 6);
    arma::mat data(samples, 6);
    arma::vec classes(samples);
    for (int i = 0; i < samples; ++i) {
        // Code and shape both come from i % 2: sample 0 is class 1 around shapes row 0, sample 1
        // is class 2 around row 1, and so on in turn.
        classes(i) = double(i % 2 + 1);
        data.row(i) = shapes.row(i % 2) + 0.8 * arma::randn<arma::rowvec>(6);
    }
    // The new matrix gets p.root as its parent, which changes the tree behind the model, so this
    // happens inside a model reset. The spectra are set before the reset ends, so views that read
    // the tree again find a filled matrix.
    p.model.beginResetModel();
    auto* matrix = new YMatrix("Classes", samples, 6, classes, {"Class"}, &p.root);
    matrix->setMat(data);
    p.model.endResetModel();
    return matrix;
}

QString cell(const GridSearchBaseDialog& grid, int row, int column)
{
    // A standard item model returns null for a cell that was never set. The empty string turns
    // that into a failed comparison instead of a crash.
    const QStandardItem* item = grid.m_gridModel.item(row, column);
    return item ? item->text() : QString();
}

} // namespace

TEST(ModelDlgSVC, StartsWithCAndTheRadialKernelAndMovesRowsWithTheChoices)
{
    Project p;
    ModelDlg_SVC dialog(&p.model, &p.root);
    EXPECT_EQ(dialog.windowTitle(), "SVC for Classification");
    EXPECT_EQ(dialog.minimumWidth(), 630);
    EXPECT_EQ(dialog.tabWidget->tabText(1), "SVC Parameters Setting.");
    // isHidden() is used because the dialog is never shown: isVisible() would be false for every
    // widget here, while isHidden() still tells which ones were hidden on purpose.
    EXPECT_FALSE(dialog.doubleSpinBox_C->isHidden());
    EXPECT_FALSE(dialog.doubleSpinBox_Gamma->isHidden());
    EXPECT_TRUE(dialog.doubleSpinBox_Nu->isHidden());
    EXPECT_TRUE(dialog.spinBox_Degree->isHidden());
    EXPECT_EQ(gridRowOf(dialog.gridLayout_Method, dialog.doubleSpinBox_Gamma), 1);

    // Kernel index 1 adds the degree, and gamma moves from row 1 to row 2 to share a line with it.
    // Index 0, the linear kernel, needs neither.
    dialog.comboBox_KernelFunction->setCurrentIndex(1);
    EXPECT_FALSE(dialog.spinBox_Degree->isHidden());
    EXPECT_EQ(gridRowOf(dialog.gridLayout_Method, dialog.spinBox_Degree), 2);
    EXPECT_EQ(gridRowOf(dialog.gridLayout_Method, dialog.doubleSpinBox_Gamma), 2);
    dialog.comboBox_KernelFunction->setCurrentIndex(0);
    EXPECT_TRUE(dialog.doubleSpinBox_Gamma->isHidden());
    EXPECT_TRUE(dialog.spinBox_Degree->isHidden());

    // C is changed while its box is still in view, so the record can show that hiding the box does
    // not reset it. The kernel stays at index 0 from the step above, hence LINEAR below.
    dialog.doubleSpinBox_C->setValue(5);
    dialog.comboBox_SvmType->setCurrentIndex(1);
    EXPECT_TRUE(dialog.doubleSpinBox_C->isHidden());
    EXPECT_FALSE(dialog.doubleSpinBox_Nu->isHidden());
    const svm_parameter record = dialog.getSVMParameter();
    EXPECT_EQ(record.svm_type, NU_SVC);
    EXPECT_EQ(record.kernel_type, LINEAR);
    EXPECT_DOUBLE_EQ(record.C, 5.0); // hidden, still carried
}

TEST(ModelDlgSVC, BuiltInDefaultsMakeTheStoredRecord)
{
    Project p;
    ModelDlg_SVC dialog(&p.model, &p.root);
    const svm_parameter r = dialog.getSVMParameter();
    // Plain numbers pin the values as stored: in LIBSVM 0 is C_SVC and 2 is RBF. Comparing with
    // the enum names would not notice a renumbering.
    EXPECT_EQ(r.svm_type, 0);
    EXPECT_EQ(r.kernel_type, 2);
    EXPECT_EQ(r.degree, 3);
    EXPECT_DOUBLE_EQ(r.gamma, 0.07);
    EXPECT_DOUBLE_EQ(r.coef0, 0.0);
    EXPECT_DOUBLE_EQ(r.cache_size, 100.0);
    EXPECT_DOUBLE_EQ(r.eps, 0.001);
    EXPECT_DOUBLE_EQ(r.C, 1.0);
    EXPECT_DOUBLE_EQ(r.nu, 0.5);
    EXPECT_DOUBLE_EQ(r.p, 0.1);
    EXPECT_EQ(r.shrinking, 1);
    EXPECT_EQ(r.probability, 0);
    // A weight count of 0 goes with two null pointers, so the record refers to no outside arrays
    // and can be copied by value.
    EXPECT_EQ(r.nr_weight, 0);
    EXPECT_EQ(r.weight_label, nullptr);
    EXPECT_EQ(r.weight, nullptr);
    EXPECT_EQ(dialog.getCenterMethod(), VLT::CDataPretreat::Center_Mean);
    EXPECT_EQ(dialog.getScaleMethod(), VLT::CDataPretreat::Scale_None);
}

TEST(ModelDlgSVR, KeepsCInViewAndSwapsPAndNu)
{
    Project p;
    ModelDlg_SVR dialog(&p.model, &p.root);
    EXPECT_EQ(dialog.windowTitle(), "SVR Method for Regression");
    EXPECT_EQ(gridRowOf(dialog.gridLayout_Method, dialog.comboBox_KernelFunction), 2);
    EXPECT_FALSE(dialog.doubleSpinBox_P->isHidden());
    EXPECT_TRUE(dialog.doubleSpinBox_Nu->isHidden());
    // Unlike the SVC dialog, C stays in view for both types, since nu-SVR takes C as well; nu
    // replaces only p.
    dialog.comboBox_SvmType->setCurrentIndex(1);
    EXPECT_FALSE(dialog.doubleSpinBox_C->isHidden());
    EXPECT_TRUE(dialog.doubleSpinBox_P->isHidden());
    EXPECT_FALSE(dialog.doubleSpinBox_Nu->isHidden());
    // p is set while its box is hidden, and the record must carry it all the same.
    dialog.doubleSpinBox_P->setValue(0.25);
    const svm_parameter r = dialog.getSVMParameter();
    EXPECT_EQ(r.svm_type, NU_SVR);
    EXPECT_DOUBLE_EQ(r.p, 0.25);
    dialog.comboBox_SvmType->setCurrentIndex(0);
    EXPECT_EQ(dialog.getSVMParameter().svm_type, EPSILON_SVR);
}

TEST(SvmModelDialogs, SentValuesShowFourDecimalsAndKeepTheirExactValueUntilEdited)
{
    Project p;
    ModelDlg_SVC svc(&p.model, &p.root);
    ModelDlg_SVR svr(&p.model, &p.root);
    for (SvmModelDialog* dialog : {static_cast<SvmModelDialog*>(&svc), static_cast<SvmModelDialog*>(&svr)}) {
        // Four decimals turn 0.00316 into 0.0032. Reading the box back would lose the sent value,
        // so the dialog has to keep it beside the displayed one.
        dialog->setValueOfGamma_Slot(0.00316);
        dialog->setValueOfC_Slot(316.2278);
        EXPECT_EQ(dialog->doubleSpinBox_Gamma->text(), "0.0032");
        EXPECT_EQ(dialog->doubleSpinBox_C->text(), "316.2278");
        EXPECT_DOUBLE_EQ(dialog->getSVMParameter().gamma, 0.00316);
        dialog->doubleSpinBox_C->setValue(0); // the smallest C stays above 0
        EXPECT_DOUBLE_EQ(dialog->getSVMParameter().C, 1e-16);
        // Sent values are held to the range too: 1e9 ends as 1e7. The exact value survives only
        // within the limits.
        dialog->setValueOfC_Slot(1e9);
        EXPECT_DOUBLE_EQ(dialog->getSVMParameter().C, 1e7);
        // An edit in the box replaces the remembered value, so the record now gives 0.5 and no
        // longer 0.00316.
        dialog->doubleSpinBox_Gamma->setValue(0.5);
        EXPECT_DOUBLE_EQ(dialog->getSVMParameter().gamma, 0.5);
    }
}

TEST(SvmModelDialogs, GridButtonFollowsTheTrainingList)
{
    Project p;
    ModelDlg_SVR dialog(&p.model, &p.root);
    EXPECT_FALSE(dialog.pushButton_GridSearch->isEnabled());
    addTraining(dialog, p, p.m30);
    EXPECT_TRUE(dialog.pushButton_GridSearch->isEnabled());
    // Delete works on the current row, so one is chosen first. Removing the only training set must
    // switch the search off again.
    dialog.listWidget_SelectedDataSet->setCurrentRow(0);
    dialog.pushButton_DeleteDataSet->click();
    EXPECT_FALSE(dialog.pushButton_GridSearch->isEnabled());
}

TEST(ModelCommands, SvmCommandsCarryTheDialogsRecordAndSegments)
{
    Project p;
    NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
    ModelDlg_SVC svc(&p.model, &p.root);
    addTraining(svc, p, p.m30);
    // This value cannot be shown in four decimals, so finding it in the command proves that the
    // exact value was passed on, not the rounded text.
    svc.setValueOfGamma_Slot(0.00316);
    svc.spinBox_StartingSample->setValue(3);
    NodeCommandModelSVC* c = addModelCommand(svc, batch);
    EXPECT_DOUBLE_EQ(c->getSVMparameter().gamma, 0.00316);
    EXPECT_EQ(c->getSVMparameter().svm_type, C_SVC);
    EXPECT_EQ(c->getCVType(), VLT::CV_Systematic123123);
    EXPECT_EQ(c->getCVYOrder(), VLT::CV_Y_Original);
    EXPECT_EQ(c->getFold(), 7);
    EXPECT_EQ(c->getStartIndex(), 3);
    // The fold index holds one entry per training sample, 30 for this set.
    EXPECT_EQ(c->getCVIndex().n_elem, 30u);
    EXPECT_TRUE(c->getXWeights().is_empty());
    EXPECT_EQ(c->getCenterMethod(), VLT::CDataPretreat::Center_Mean);

    ModelDlg_SVR svr(&p.model, &p.root);
    addTraining(svr, p, p.m30);
    svr.radioButton_Scale_Std->setChecked(true);
    NodeCommandModelSVR* r = addModelCommand(svr, batch);
    EXPECT_EQ(r->getSVMparameter().svm_type, EPSILON_SVR);
    EXPECT_TRUE(r->getXWeights().is_empty());
    EXPECT_TRUE(r->getYWeights().is_empty());
    EXPECT_EQ(r->getScaleMethod(), VLT::CDataPretreat::Scale_Std);
    EXPECT_EQ(r->getCVIndex().n_elem, 30u);
}

TEST(GridSearchDialogs, StartsWithAnEmptySevenBySevenTableAndValidatesExponents)
{
    Project p;
    ModelDlg_SVC svc(&p.model, &p.root);
    GridSearchDialog_SVC grid(&svc);
    EXPECT_EQ(grid.windowTitle(), "Grid Search");
    EXPECT_EQ(grid.label_C->text(), "Log10(C)/Nu");
    // Two header rows and two header columns surround the scores, so a table measures its levels
    // plus two: five levels give 7.
    EXPECT_EQ(grid.m_gridModel.rowCount(), 7);
    EXPECT_EQ(grid.m_gridModel.columnCount(), 7);
    EXPECT_EQ(grid.lineEdit_CStart->text(), "-2");
    EXPECT_EQ(grid.lineEdit_GammaEnd->text(), "2");
    // Two levels are the fewest that can hold both ends of an axis; a step of (end - start) /
    // (levels - 1) would have no value for one.
    EXPECT_EQ(grid.spinBox_CLevels->minimum(), 2);
    EXPECT_FALSE(grid.pushButton_Best->isEnabled());
    EXPECT_FALSE(grid.pushButton_Use->isEnabled());
    EXPECT_EQ(grid.lineEdit_CStart->validator(), grid.exponentValidator());
    struct Case
    {
        const char* text;
        bool taken;
    };
    // The cases allow a sign, one digit before the point and up to two after it. Only Acceptable
    // counts as taken, so an Intermediate answer is a refusal here.
    for (const Case& c : {Case{"0", true}, Case{"-2", true}, Case{"1.5", true}, Case{"-3.25", true},
                          Case{"1,5", false}, Case{"100", false}, Case{"2.345", false}, Case{"10", false}}) {
        QString text = QString::fromLatin1(c.text);
        int position = 0;
        EXPECT_EQ(grid.exponentValidator()->validate(text, position) == QValidator::Acceptable, c.taken) << c.text;
    }
    GridSearchDialog_SVR svrGrid(&svc); // not its kind of model dialog: Start does nothing
    EXPECT_EQ(svrGrid.label_C->text(), "Log10(C)");
    svrGrid.pushButton_Start->click();
    EXPECT_EQ(svrGrid.m_gridModel.rowCount(), 0);
    EXPECT_FALSE(svrGrid.pushButton_Use->isEnabled());
}

TEST(GridSearchDialogs, RealSearchFillsCAcrossAndGammaDownAndSendsTheBestPair)
{
    Project p;
    YMatrix* data = addClasses(p);
    ModelDlg_SVC svc(&p.model, &p.root);
    addTraining(svc, p, data);
    // The checks below sit in a callback. Without this count the test would pass even if the grid
    // dialog never opened.
    int searched = 0;
    Prompt::setResponder([&](QDialog& d) {
        auto* grid = qobject_cast<GridSearchDialog_SVC*>(&d);
        if (grid == nullptr)
            return int(QDialog::Rejected);
        ++searched;
        // Untouched axes: five powers of ten on each.
        grid->pushButton_Start->click();
        EXPECT_EQ(grid->m_gridModel.rowCount(), 7);
        EXPECT_EQ(grid->m_gridModel.columnCount(), 7);
        QStringList cHeader, gammaHeader;
        for (int i = 2; i < 7; ++i) {
            cHeader << cell(*grid, 0, i) + '/' + cell(*grid, 1, i);
            gammaHeader << cell(*grid, i, 0) + '/' + cell(*grid, i, 1);
        }
        const QStringList expected{"0.01/1", "0.1/2", "1/3", "10/4", "100/5"};
        EXPECT_EQ(cHeader, expected);
        EXPECT_EQ(gammaHeader, expected);
        EXPECT_EQ(cell(*grid, 0, 0), "Accuracy %");
        EXPECT_EQ(cell(*grid, 0, 1), "C");
        EXPECT_EQ(cell(*grid, 1, 0), "Gamma");
        EXPECT_EQ(grid->m_gridModel.item(0, 3)->background().color(), QColor(Qt::lightGray));

        // 3 C levels and 4 gamma levels, against the search itself.
        grid->spinBox_CLevels->setValue(3);
        grid->spinBox_GammaLevels->setValue(4);
        // An emptied end is read as 0 and written back as such, so the C axis runs over the
        // exponents -2, -1 and 0.
        grid->lineEdit_CEnd->setText(QString());
        grid->pushButton_Start->click();
        EXPECT_EQ(grid->lineEdit_CEnd->text(), "0");
        // Gamma sets the rows, 4 + 2 = 6, and C the columns, 3 + 2 = 5.
        EXPECT_EQ(grid->m_gridModel.rowCount(), 6);
        EXPECT_EQ(grid->m_gridModel.columnCount(), 5);
        VLT::SVM::SVC_GridSearch direct;
        const VLT_VeltraneDLL_Control_Data control;
        // The direct run needs the dialog's own record, folds and pretreatment, or the scores
        // could not agree. The steps are each range divided by its levels less one: 2 / 2 = 1 for
        // C and 4 / 3 for gamma.
        const int outcome = VLT::SVM::svcGridSearch(
            *data->getMat(), *data->getY(), arma::rowvec(6, arma::fill::ones), svc.getSVMParameter(), direct, 10, -2,
            0, -2, 2, 1, 4.0 / 3, VLT::CV_Systematic123123, VLT::CV_Y_Original, 7, 1, svc.getCVIndex(),
            VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, control, nullptr, nullptr);
        EXPECT_EQ(outcome, 0);
        EXPECT_EQ(direct.scoreGrid.n_rows, 3u);
        EXPECT_EQ(direct.scoreGrid.n_cols, 4u);
        // scoreGrid has C in its rows and gamma in its columns; the table is turned, so score (k,
        // j) sits at item (j + 2, k + 2).
        for (arma::uword k = 0; k < direct.scoreGrid.n_rows; ++k)
            for (arma::uword j = 0; j < direct.scoreGrid.n_cols; ++j)
                EXPECT_DOUBLE_EQ(grid->m_gridModel.item(int(j) + 2, int(k) + 2)->data(Qt::DisplayRole).toDouble(),
                                 direct.scoreGrid(k, j));
        EXPECT_TRUE(grid->pushButton_Use->isEnabled());
        grid->pushButton_Best->click();
        EXPECT_EQ(grid->m_gridModel.item(direct.bestGammaIndex + 2, direct.bestCIndex + 2)->background().color(),
                  QColor(Qt::yellow));
        grid->pushButton_Use->click();
        // Powers are sent, not exponents. A gamma exponent of -2/3 gives about 0.215443, which
        // four decimals cannot show, so this also relies on the parameter dialog keeping exact
        // values.
        EXPECT_DOUBLE_EQ(svc.getSVMParameter().C, std::pow(10.0, direct.cExponents(direct.bestCIndex)));
        EXPECT_DOUBLE_EQ(svc.getSVMParameter().gamma, std::pow(10.0, direct.gammaExponents(direct.bestGammaIndex)));

        // An axis running down: the search refuses, the table stays empty.
        grid->lineEdit_CStart->setText("2");
        grid->lineEdit_CEnd->setText("-2");
        grid->pushButton_Start->click();
        // The scores of the earlier search must go as well, or Best and Use could act on a pair
        // from other axes. Start stays enabled for another try.
        EXPECT_EQ(grid->m_gridModel.rowCount(), 0);
        EXPECT_FALSE(grid->pushButton_Best->isEnabled());
        EXPECT_FALSE(grid->pushButton_Use->isEnabled());
        EXPECT_TRUE(grid->pushButton_Start->isEnabled());
        return int(QDialog::Rejected);
    });
    svc.pushButton_GridSearch->click();
    // The responder refers to local variables of this test, so it must be gone before they are.
    Prompt::setResponder({});
    EXPECT_EQ(searched, 1);
}

namespace {

// A search that returns a grid made up for the test.
class MadeUpGrid : public GridSearchDialog_SVR
{
public:
    // The best indices are given by the test and not worked out from the scores, so the marked
    // cell and the sent values are known beforehand.
    MadeUpGrid(QObject* dialog, int bestC, int bestGamma)
        : GridSearchDialog_SVR(dialog)
        , m_bestC(bestC)
        , m_bestGamma(bestGamma)
    {
    }

protected:
    // The requested axes are ignored: the result is five levels from -2 to 2 on both, and 0
    // reports success.
    int search(SvmModelDialog&, const Data&, double, double, double, double, double, double,
               VLT::SVM::SVM_GridSearch& out) override
    {
        out.cExponents = arma::linspace<arma::vec>(-2, 2, 5);
        out.gammaExponents = arma::linspace<arma::vec>(-2, 2, 5);
        // reshape() fills column by column, so score (k, j) is 1 + k + 5 * j; for (3, 1) that is
        // 9.
        out.scoreGrid = arma::reshape(arma::linspace<arma::vec>(1, 25, 25), 5, 5);
        out.bestCIndex = m_bestC;
        out.bestGammaIndex = m_bestGamma;
        return 0;
    }

private:
    int m_bestC;
    int m_bestGamma;
};

} // namespace

TEST(GridSearchDialogs, FindBestMarksTheBestCellAndUseSendsPlainValues)
{
    Project p;
    ModelDlg_SVR svr(&p.model, &p.root);
    addTraining(svr, p, p.m30);
    {
        MadeUpGrid grid(&svr, 3, 1);
        grid.pushButton_Start->click();
        EXPECT_EQ(cell(grid, 0, 0), "RMSE(Val)");
        EXPECT_EQ(cell(grid, 3, 5), "9"); // scoreGrid(3, 1)
        grid.pushButton_Best->click();
        // C index 3 and gamma index 1 mean column 5 and row 3. Going over all 25 scores shows that
        // no other cell is marked.
        for (int r = 2; r < 7; ++r)
            for (int c = 2; c < 7; ++c)
                EXPECT_EQ(grid.m_gridModel.item(r, c)->background().color() == QColor(Qt::yellow), r == 3 && c == 5);
    }
    MadeUpGrid grid(&svr, 3, 0);
    // Both signals write to one list, so it records their order too: C first, then gamma. Index 3
    // is exponent 1, giving 10, and index 0 is exponent -2, giving 0.01. Best is not clicked, as
    // Use does not depend on it.
    QList<double> sent;
    QObject::connect(&grid, &GridSearchBaseDialog::setValueOfC_Signal, [&](double v) { sent << v; });
    QObject::connect(&grid, &GridSearchBaseDialog::setValueOfGamma_Signal, [&](double v) { sent << v; });
    grid.pushButton_Start->click();
    grid.pushButton_Use->click();
    // This stops the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_DOUBLE_EQ(sent[0], 10.0);
    EXPECT_DOUBLE_EQ(sent[1], 0.01);
}

TEST(GridSearchDialogs, RegressionSearchScoresByTheErrorOfItsFolds)
{
    Project p;
    ModelDlg_SVR svr(&p.model, &p.root);
    addTraining(svr, p, p.m30);
    GridSearchDialog_SVR grid(&svr);
    // Two C levels keep only the ends, 0.01 and 100; three gamma levels add 1 between them. The
    // headers checked below follow from this.
    grid.spinBox_CLevels->setValue(2);
    grid.spinBox_GammaLevels->setValue(3);
    grid.pushButton_Start->click();
    // The loop below uses the items without a null check, so a table of the wrong size must end
    // the test here.
    ASSERT_EQ(grid.m_gridModel.rowCount(), 5);
    ASSERT_EQ(grid.m_gridModel.columnCount(), 4);
    EXPECT_EQ(cell(grid, 0, 0), "RMSE(Val)");
    EXPECT_EQ(cell(grid, 0, 3), "100");
    EXPECT_EQ(cell(grid, 3, 0), "1");
    // Errors of y = 0.5, 1, ..., 15: positive and well inside its range.
    for (int r = 2; r < 5; ++r)
        for (int c = 2; c < 4; ++c) {
            const double rmse = grid.m_gridModel.item(r, c)->data(Qt::DisplayRole).toDouble();
            EXPECT_GT(rmse, 0.0);
            EXPECT_LT(rmse, 15.0);
        }
    EXPECT_TRUE(grid.pushButton_Use->isEnabled());
}
