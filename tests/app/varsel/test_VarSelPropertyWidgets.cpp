/*
 * Checks what the parameter widgets show after setParaDefaultValue, the svm_parameter record the
 * MIA widget builds from its editors, and the grid rows those editors move to when the kernel
 * changes. The tests build the widgets directly, with no dialog around them, and read and set the
 * editors through their public members. The widgets are never shown on screen, so the tests ask
 * isHidden and the grid position rather than real visibility.
 */
#include "varsel/VarSelPropertyWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The grid row an editor stands in; -1 when it is in no cell.
int rowOf(const varSelect_MIA_PropertyWidget& w, QWidget* editor)
{
    // indexOf gives -1 for a widget outside the layout. getItemPosition leaves its outputs
    // untouched for such an index, so without the early return the row would stay 0 and look like
    // the first row.
    const int index = w.grid()->indexOf(editor);
    if (index < 0)
        return -1;
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    w.grid()->getItemPosition(index, &row, &column, &rows, &columns);
    return row;
}

} // namespace

TEST(VarSelPropertyWidgets, BuiltInDefaultsAsShown)
{
    varSelect_CarsPLS_PropertyWidget cars;
    cars.setParaDefaultValue();
    EXPECT_EQ(cars.m_runTimesSpin->value(), 200);
    EXPECT_FALSE(cars.m_randSamplingCheck->isChecked());
    EXPECT_DOUBLE_EQ(cars.m_ratioSpin->value(), 0.9);
    // The ratio box already holds 0.9 while disabled; ticking random sampling only unlocks it.
    EXPECT_FALSE(cars.m_ratioSpin->isEnabled());
    cars.m_randSamplingCheck->setChecked(true);
    EXPECT_TRUE(cars.m_ratioSpin->isEnabled());

    for (auto model : {varSelect_MCUVE_PropertyWidget::PLS, varSelect_MCUVE_PropertyWidget::PLSDA,
                       varSelect_MCUVE_PropertyWidget::OPLS, varSelect_MCUVE_PropertyWidget::OPLSDA,
                       varSelect_MCUVE_PropertyWidget::PCR}) {
        varSelect_MCUVE_PropertyWidget mcuve(model);
        mcuve.setParaDefaultValue();
        EXPECT_EQ(mcuve.m_noiseSpin->value(), 100) << model;
        EXPECT_EQ(mcuve.m_runTimesSpin->value(), 1000) << model;
        EXPECT_DOUBLE_EQ(mcuve.m_ratioSpin->value(), 0.6) << model;
        // The boxes hold what a run can take: at least 10 noise columns, ratio at most 0.9.
        mcuve.m_noiseSpin->setValue(3);
        // setValue clamps to the box's range instead of refusing, so 3 reads back as 10 and 0.95
        // as 0.9.
        mcuve.m_ratioSpin->setValue(0.95);
        EXPECT_EQ(mcuve.m_noiseSpin->value(), 10);
        EXPECT_DOUBLE_EQ(mcuve.m_ratioSpin->value(), 0.9);
    }

    varSelect_UVE_PropertyWidget uve(varSelect_UVE_PropertyWidget::OPLSDA);
    uve.setParaDefaultValue();
    EXPECT_EQ(uve.m_noiseSpin->value(), 100);

    varSelect_MWPLS_PropertyWidget window;
    // The test sets the range itself, so 21, the typed values and their corrected results all fit
    // and clamping plays no part.
    window.m_windowSpin->setRange(7, 10000000);
    window.setParaDefaultValue();
    EXPECT_EQ(window.m_windowSpin->value(), 21);
    // An even width drops to the odd number below it and an odd one stays: 8 gives 7, 9 stays 9,
    // 16 gives 15.
    for (auto typed : {std::make_pair(8, 7), std::make_pair(9, 9), std::make_pair(16, 15)}) {
        window.m_windowSpin->setValue(typed.first);
        window.validateEvenOrOddQuality();
        EXPECT_EQ(window.m_windowSpin->value(), typed.second) << typed.first;
    }

    for (bool discriminant : {false, true}) {
        varSelect_RandomFrog_PropertyWidget frog(discriminant);
        frog.setParaDefaultValue();
        EXPECT_EQ(frog.m_runTimesSpin->value(), 2000);
        EXPECT_EQ(frog.m_initVarSpin->value(), 10);
        EXPECT_EQ(frog.m_evaluationCombo->currentText(), "Regression Coefficient");
    }
}

TEST(VarSelPropertyWidgets, MiaDefaultsAndRecord)
{
    varSelect_MIA_PropertyWidget svc(false);
    svc.setParaDefaultValue();
    EXPECT_EQ(svc.m_svmTypeCombo->currentText(), "C-SVC");
    EXPECT_EQ(svc.m_kernelCombo->currentText(), "Radial Basis Function");
    EXPECT_EQ(svc.m_degreeSpin->value(), 2);
    EXPECT_DOUBLE_EQ(svc.m_gammaSpin->value(), 0.01);
    EXPECT_DOUBLE_EQ(svc.m_cSpin->value(), 1000);
    EXPECT_DOUBLE_EQ(svc.m_nuSpin->value(), 0.5);
    EXPECT_EQ(svc.m_runTimesSpin->value(), 5000);
    EXPECT_EQ(svc.m_varNumSpin->value(), 50);
    EXPECT_EQ(svc.m_criterionCombo->currentText(), "Margin Value");
    // For classification the nu box accepts 0; the regression widget below stops at 0.01.
    svc.m_nuSpin->setValue(0);
    EXPECT_DOUBLE_EQ(svc.m_nuSpin->value(), 0.0);

    // nu-SVC hides C, yet the record carries the box's C and p 0.1.
    svc.m_svmTypeCombo->setCurrentIndex(1);
    // isHidden reads the editor's own hidden flag, so it can tell the two boxes apart here.
    // isVisible would be false for both, because their parent is not shown.
    EXPECT_TRUE(svc.m_cSpin->isHidden());
    EXPECT_FALSE(svc.m_nuSpin->isHidden());
    svc.m_cSpin->setValue(77);
    const svm_parameter record = svc.getSvmPara();
    EXPECT_EQ(record.svm_type, NU_SVC);
    EXPECT_EQ(record.kernel_type, RBF);
    EXPECT_DOUBLE_EQ(record.C, 77);
    EXPECT_DOUBLE_EQ(record.p, 0.1);
    EXPECT_EQ(record.nr_weight, 0);
    EXPECT_EQ(record.shrinking, 1);

    varSelect_MIA_PropertyWidget svr(true);
    svr.setParaDefaultValue();
    EXPECT_EQ(svr.m_svmTypeCombo->currentText(), "Epsilon-SVR");
    EXPECT_DOUBLE_EQ(svr.m_pSpin->value(), 0.01);
    EXPECT_EQ(svr.m_criterionCombo->currentText(), "RMSE");
    svr.m_nuSpin->setValue(0);
    EXPECT_DOUBLE_EQ(svr.m_nuSpin->value(), 0.01);
    svr.m_svmTypeCombo->setCurrentIndex(1);
    EXPECT_TRUE(svr.m_pSpin->isHidden());
    EXPECT_FALSE(svr.m_nuSpin->isHidden());
    // The p box is hidden under nu-SVR but is still read: the 0.3 set here comes back in the
    // record.
    svr.m_pSpin->setValue(0.3);
    const svm_parameter regression = svr.getSvmPara();
    EXPECT_EQ(regression.svm_type, NU_SVR);
    EXPECT_DOUBLE_EQ(regression.p, 0.3);
}

TEST(VarSelPropertyWidgets, MiaRowsMoveWithTheKernel)
{
    varSelect_MIA_PropertyWidget svc(false);
    struct Case
    {
        const char* kernel;
        bool degree;
        bool gamma;
        int gammaRow;
        int runRow;
        int criterionRow;
    };
    // The polynomial kernel shows both degree and gamma, which pushes gamma to row 2, the run
    // count to 3 and the criterion to 4. With one of them or none, the lower rows move up by one.
    // The -2 for Linear is never compared, because gamma is hidden there.
    const Case cases[] = {
        {"Polynomial", true, true, 2, 3, 4},
        {"Linear", false, false, -2, 2, 3},
        {"Sigmoid", false, true, 1, 2, 3},
        {"Radial Basis Function", false, true, 1, 2, 3},
    };
    // One widget passes through the kernels in turn, so each case starts from the layout the
    // previous one left. Polynomial comes first, which makes the later cases prove that the rows
    // move up again.
    for (const Case& c : cases) {
        svc.m_kernelCombo->setCurrentText(c.kernel);
        EXPECT_EQ(!svc.m_degreeSpin->isHidden(), c.degree) << c.kernel;
        EXPECT_EQ(!svc.m_gammaSpin->isHidden(), c.gamma) << c.kernel;
        if (c.gamma) {
            EXPECT_EQ(rowOf(svc, svc.m_gammaSpin), c.gammaRow) << c.kernel;
        }
        EXPECT_EQ(rowOf(svc, svc.m_runTimesSpin), c.runRow) << c.kernel;
        EXPECT_EQ(rowOf(svc, svc.m_varNumSpin), c.runRow) << c.kernel;
        EXPECT_EQ(rowOf(svc, svc.m_criterionCombo), c.criterionRow) << c.kernel;
    }
    EXPECT_EQ(rowOf(svc, svc.m_kernelCombo), 1);

    // SVR: C always on row 1, the kernel on row 2.
    varSelect_MIA_PropertyWidget svr(true);
    svr.m_kernelCombo->setCurrentText("Linear");
    // With C on a row of its own, the linear layout sits one row lower than in the classification
    // widget: the run count is on 3 instead of 2, the criterion on 4 instead of 3.
    EXPECT_EQ(rowOf(svr, svr.m_cSpin), 1);
    EXPECT_EQ(rowOf(svr, svr.m_kernelCombo), 2);
    EXPECT_EQ(rowOf(svr, svr.m_runTimesSpin), 3);
    EXPECT_EQ(rowOf(svr, svr.m_criterionCombo), 4);
}
