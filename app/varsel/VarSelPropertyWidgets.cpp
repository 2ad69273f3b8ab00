// The method settings of the variable-selection dialogs.

#include "VarSelPropertyWidgets.h"

#include "prefs/NodeDefultValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

using VLT::Interfaces::NodeDefultValue;

namespace {

// Gives access to the stored settings that the setParaDefaultValue methods below read. Instance()
// is dereferenced unchecked, so it must not return null when a widget loads its defaults.
NodeDefultValue& defaults()
{
    return *NodeDefultValue::Instance();
}

// A new QSpinBox holds 0, which setRange pulls up to low, so a box for 10 to 1000 starts at 10.
// Later setValue calls are clamped the same way: a stored noise count of 5 would show as 10, with
// no message.
QSpinBox* spin(QWidget* parent, int low, int high, int step = 1)
{
    auto* box = new QSpinBox(parent);
    box->setRange(low, high);
    box->setSingleStep(step);
    return box;
}

QDoubleSpinBox* doubleSpin(QWidget* parent, double low, double high, double step)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setDecimals(2);
    box->setRange(low, high);
    box->setSingleStep(step);
    return box;
}

// The grid of a widget: two label columns at least 89 pixels wide and two
// stretching editor columns, lined up with the dialog's own grid.
QGridLayout* twoColumnGrid(QWidget* widget)
{
    auto* grid = new QGridLayout(widget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(0, 89);
    grid->setColumnMinimumWidth(2, 89);
    return grid;
}

// Column 1 takes the spare width. With minimumWidth false, column 0 gets no lower limit and is as
// wide as its label needs.
QGridLayout* oneColumnGrid(QWidget* widget, bool minimumWidth = true)
{
    auto* grid = new QGridLayout(widget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    if (minimumWidth)
        grid->setColumnMinimumWidth(0, 89);
    return grid;
}

} // namespace

// ---- CARS ----

varSelect_CarsPLS_PropertyWidget::varSelect_CarsPLS_PropertyWidget(QWidget* parent) : QWidget(parent)
{
    QGridLayout* grid = twoColumnGrid(this);
    m_randSamplingCheck = new QCheckBox(tr("Rand Sampling."), this);
    m_ratioSpin = doubleSpin(this, 0.1, 1, 0.1);
    // Matches the check box, which starts unchecked. stateChanged comes only with a change, so
    // this first state has to be set by hand.
    m_ratioSpin->setEnabled(false);
    m_runTimesSpin = spin(this, 10, 10000000);
    grid->addWidget(m_randSamplingCheck, 0, 0, 1, 4);
    grid->addWidget(new QLabel(tr("Sampling Ratio"), this), 1, 0);
    grid->addWidget(m_ratioSpin, 1, 1);
    grid->addWidget(new QLabel(tr("Maximum Number of Running Times"), this), 1, 2);
    grid->addWidget(m_runTimesSpin, 1, 3);
    connect(m_randSamplingCheck, &QCheckBox::stateChanged, this,
            &varSelect_CarsPLS_PropertyWidget::doWhenRandSamplingStateChanged);
}

// The ratio is loaded even when random sampling is off, since setValue also works on a disabled
// editor. If setChecked changes the box, the slot below adjusts the ratio editor; if not, the two
// already agree.
void varSelect_CarsPLS_PropertyWidget::setParaDefaultValue()
{
    const auto& d = defaults().getVarSelCarsPLS();
    m_runTimesSpin->setValue(d.getMaxRunTimes());
    m_ratioSpin->setValue(d.getRatio());
    m_randSamplingCheck->setChecked(d.getRandSampling());
}

// state is a Qt::CheckState, where 0 means unchecked. Disabling the ratio editor keeps its value,
// so it returns unchanged when the box is checked again.
void varSelect_CarsPLS_PropertyWidget::doWhenRandSamplingStateChanged(int state)
{
    m_ratioSpin->setEnabled(state != 0);
}

// ---- MC-UVE ----

varSelect_MCUVE_PropertyWidget::varSelect_MCUVE_PropertyWidget(Model model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    QGridLayout* grid = twoColumnGrid(this);
    m_noiseSpin = spin(this, 10, 1000);
    m_runTimesSpin = spin(this, 10, 10000);
    // The ratio stops at 0.9 here, whereas the CARS editor goes up to 1.
    m_ratioSpin = doubleSpin(this, 0.1, 0.9, 0.1);
    grid->addWidget(new QLabel(tr("Number of Added Noise"), this), 0, 0);
    grid->addWidget(m_noiseSpin, 0, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Running Times"), this), 1, 0);
    grid->addWidget(m_runTimesSpin, 1, 1);
    grid->addWidget(new QLabel(tr("Sampling Ratio"), this), 1, 2);
    grid->addWidget(m_ratioSpin, 1, 3);
}

void varSelect_MCUVE_PropertyWidget::setParaDefaultValue()
{
    // Each model kind has its own getter, so the loader is generic: a settings record fits if it
    // offers these three getters.
    auto load = [this](const auto& d) {
        m_noiseSpin->setValue(d.getNoisVarNum());
        m_runTimesSpin->setValue(d.getTimes());
        m_ratioSpin->setValue(d.getRatio());
    };
    // There is no default branch. A new Model value needs its own case, or the editors silently
    // keep what they show.
    switch (m_model) {
    case PLS: load(defaults().getVarSelPLSMCUVE()); break;
    case PLSDA: load(defaults().getVarSelPLSDAMCUVE()); break;
    case OPLS: load(defaults().getVarSelOPLSMCUVE()); break;
    case OPLSDA: load(defaults().getVarSelOPLSDAMCUVE()); break;
    case PCR: load(defaults().getVarSelPCRMCUVE()); break;
    }
}

// ---- UVE ----

varSelect_UVE_PropertyWidget::varSelect_UVE_PropertyWidget(Model model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    // The O-PLS kind alone goes without the minimum label width.
    QGridLayout* grid = oneColumnGrid(this, model != OPLS);
    m_noiseSpin = spin(this, 10, 1000);
    grid->addWidget(new QLabel(tr("Number of Added Noise"), this), 0, 0);
    grid->addWidget(m_noiseSpin, 0, 1, 1, 3);
}

void varSelect_UVE_PropertyWidget::setParaDefaultValue()
{
    switch (m_model) {
    case PLS: m_noiseSpin->setValue(defaults().getVarSelPLSUVE().getNoisVarNum()); break;
    case PLSDA: m_noiseSpin->setValue(defaults().getVarSelPLSDAUVE().getNoisVarNum()); break;
    case OPLS: m_noiseSpin->setValue(defaults().getVarSelOPLSUVE().getNoisVarNum()); break;
    case OPLSDA: m_noiseSpin->setValue(defaults().getVarSelOPLSDAUVE().getNoisVarNum()); break;
    case PCR: m_noiseSpin->setValue(defaults().getVarSelPCRUVE().getNoisVarNum()); break;
    }
}

// ---- moving window ----

varSelect_MWPLS_PropertyWidget::varSelect_MWPLS_PropertyWidget(QWidget* parent) : QWidget(parent)
{
    QGridLayout* grid = oneColumnGrid(this);
    // Steps of 2 keep the parity, so the arrows lead from 9 to 7 or 11. Typed numbers can be even,
    // hence the check on editingFinished, which waits for Enter or loss of focus instead of
    // interfering at each digit.
    m_windowSpin = spin(this, 0, 99, 2);
    m_windowSpin->setToolTip(QStringLiteral("please input odd data"));
    grid->addWidget(new QLabel(tr("Window Size"), this), 0, 0);
    grid->addWidget(m_windowSpin, 0, 1, 1, 3);
    connect(m_windowSpin, &QSpinBox::editingFinished, this,
            &varSelect_MWPLS_PropertyWidget::validateEvenOrOddQuality);
}

// setValue does not emit editingFinished, so the parity check is called by hand; a stored size of
// 10 ends up as 9.
void varSelect_MWPLS_PropertyWidget::setParaDefaultValue()
{
    m_windowSpin->setValue(defaults().getVarSelMWPLS().getWndSize());
    validateEvenOrOddQuality();
}

// An even size goes down, not up, so 98 becomes 97 and the correction cannot run past the maximum
// of the box.
void varSelect_MWPLS_PropertyWidget::validateEvenOrOddQuality()
{
    const int value = m_windowSpin->value();
    if (value % 2 == 0)
        m_windowSpin->setValue(value - 1);
}

// ---- random frog ----

varSelect_RandomFrog_PropertyWidget::varSelect_RandomFrog_PropertyWidget(bool discriminant, QWidget* parent)
    : QWidget(parent)
    , m_discriminant(discriminant)
{
    QGridLayout* grid = twoColumnGrid(this);
    m_runTimesSpin = spin(this, 10, 10000000);
    m_initVarSpin = spin(this, 2, 10000000);
    m_evaluationCombo = new QComboBox(this);
    // The order of the items is the stored code: 0 for the regression coefficient, 1 for the SR
    // value. setParaDefaultValue uses the code directly as the index.
    m_evaluationCombo->addItems({tr("Regression Coefficient"), tr("SR Value")});
    grid->addWidget(new QLabel(tr("The Number of Running Times"), this), 0, 0);
    grid->addWidget(m_runTimesSpin, 0, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Number of Initialized Variables"), this), 1, 0);
    grid->addWidget(m_initVarSpin, 1, 1);
    grid->addWidget(new QLabel(tr("Evaluation Index"), this), 1, 2);
    grid->addWidget(m_evaluationCombo, 1, 3);
}

void varSelect_RandomFrog_PropertyWidget::setParaDefaultValue()
{
    // The cast gives the PLS-DA branch the common base type, so that both branches of the
    // conditional agree and one reference serves the three getters below.
    const NodeDefultValue::CommandVarSel_Randomfrog& d
        = m_discriminant ? static_cast<const NodeDefultValue::CommandVarSel_Randomfrog&>(
                               defaults().getVarSelRandomfrogPLSDA())
                         : defaults().getVarSelRandomfrogPLS();
    m_runTimesSpin->setValue(d.getRunTimes());
    m_initVarSpin->setValue(d.getInitVarNum());
    // A code other than 0 or 1 leaves the current choice in place, because setCurrentIndex with an
    // index outside the list would clear the selection.
    if (d.getRegcoefSr() == 0 || d.getRegcoefSr() == 1)
        m_evaluationCombo->setCurrentIndex(d.getRegcoefSr());
}

// ---- MIA ----

varSelect_MIA_PropertyWidget::varSelect_MIA_PropertyWidget(bool regression, QWidget* parent)
    : QWidget(parent)
    , m_regression(regression)
{
    m_svmTypeCombo = new QComboBox(this);
    // Index 0 is the epsilon or C type and index 1 the nu type in both families. The type slot,
    // getSvmPara and setParaDefaultValue rely on that order.
    if (regression)
        m_svmTypeCombo->addItems({tr("Epsilon-SVR"), tr("nu-SVR")});
    else
        m_svmTypeCombo->addItems({tr("C-SVC"), tr("nu-SVC")});
    m_kernelCombo = new QComboBox(this);
    // The items follow libsvm's kernel numbers (linear 0, polynomial 1, RBF 2, sigmoid 3), so an
    // index can be used as kernel_type and back.
    m_kernelCombo->addItems({tr("Linear"), tr("Polynomial"), tr("Radial Basis Function"), tr("Sigmoid")});
    // Chosen before the signal is connected, so the kernel slot cannot run while the labels and
    // the grid do not exist yet.
    m_kernelCombo->setCurrentIndex(2);
    m_degreeSpin = spin(this, 2, 10000000);
    m_gammaSpin = doubleSpin(this, 0, 10000000, 0.01);
    m_cSpin = doubleSpin(this, 1, 10000000, 1);
    // For classification m_pSpin and m_pLabel stay null, so code that touches them has to test for
    // regression first.
    if (regression)
        m_pSpin = doubleSpin(this, 0, 10000000, 0.01);
    m_nuSpin = doubleSpin(this, regression ? 0.01 : 0.0, 1, 0.1);
    m_runTimesSpin = spin(this, 100, 10000000);
    m_varNumSpin = spin(this, 2, 10000000);
    m_criterionCombo = new QComboBox(this);
    if (regression) {
        m_criterionCombo->addItems({QStringLiteral("Margin"), QStringLiteral("RMSE")});
    } else {
        m_criterionCombo->addItems({tr("Margin Value"), tr("ACC Value")});
    }
    m_criterionCombo->setCurrentIndex(1);
    m_svmTypeLabel = new QLabel(tr("SVM Type"), this);
    m_kernelLabel = new QLabel(tr("Kernel Function"), this);
    m_degreeLabel = new QLabel(tr("Degree"), this);
    m_gammaLabel = new QLabel(tr("Gamma Value"), this);
    m_cLabel = new QLabel(tr("C Value"), this);
    if (regression)
        m_pLabel = new QLabel(tr("P Value"), this);
    m_nuLabel = new QLabel(tr("nu"), this);
    m_runTimesLabel = new QLabel(tr("The Number of Running Times"), this);
    m_varNumLabel = new QLabel(tr("Number of Variables each Time"), this);
    m_criterionLabel = new QLabel(regression ? tr("Margin or RMSE Value") : tr("Margin or ACC Value"), this);

    m_grid = twoColumnGrid(this);
    place(m_svmTypeLabel, m_svmTypeCombo, 0, 0);
    if (regression) {
        place(m_cLabel, m_cSpin, 1, 0);
        place(m_pLabel, m_pSpin, 1, 2);
        // The p and nu editors share one cell; doWhenSvmTypeChanged shows one pair and hides the
        // other. For classification C and nu share a cell in the same way.
        place(m_nuLabel, m_nuSpin, 1, 2);
    } else {
        place(m_cLabel, m_cSpin, 0, 2);
        place(m_nuLabel, m_nuSpin, 0, 2);
    }
    connect(m_svmTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &varSelect_MIA_PropertyWidget::doWhenSvmTypeChanged);
    connect(m_kernelCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &varSelect_MIA_PropertyWidget::doWhenKernelTypeChanged);
    // The signals were connected after the first choices were made, so both slots are run once by
    // hand. The kernel slot also places the kernel row and everything below it, which the
    // constructor leaves out.
    doWhenSvmTypeChanged();
    doWhenKernelTypeChanged();
}

// Puts a label and its editor side by side, whether they are new to the grid or move within it.
// removeWidget does nothing for a widget that is not in the grid; for one that is, it frees the
// old cell first.
void varSelect_MIA_PropertyWidget::place(QWidget* label, QWidget* editor, int row, int column)
{
    m_grid->removeWidget(label);
    m_grid->removeWidget(editor);
    m_grid->addWidget(label, row, column);
    m_grid->addWidget(editor, row, column + 1);
}

// For regression the C editor stays visible with both types and only p and nu swap. For
// classification C and nu themselves swap.
void varSelect_MIA_PropertyWidget::doWhenSvmTypeChanged()
{
    const bool first = m_svmTypeCombo->currentIndex() == 0;
    if (m_regression) {
        m_pLabel->setVisible(first);
        m_pSpin->setVisible(first);
        m_nuLabel->setVisible(!first);
        m_nuSpin->setVisible(!first);
    } else {
        m_cLabel->setVisible(first);
        m_cSpin->setVisible(first);
        m_nuLabel->setVisible(!first);
        m_nuSpin->setVisible(!first);
    }
}

// Lays out the rows from the kernel downwards again, since their number depends on the kernel.
// Editors that do not apply are hidden and keep both value and cell; a hidden widget takes no
// room, so another may share its cell.
void varSelect_MIA_PropertyWidget::doWhenKernelTypeChanged()
{
    // Regression has C with p or nu on row 1, so its kernel row is 2; classification fits C or nu
    // beside the type on row 0 and starts at 1.
    const int k = m_regression ? 2 : 1;
    place(m_kernelLabel, m_kernelCombo, k, 0);
    const int kernel = m_kernelCombo->currentIndex();
    const bool polynomial = kernel == 1;
    const bool gamma = kernel != 0;
    m_degreeLabel->setVisible(polynomial);
    m_degreeSpin->setVisible(polynomial);
    m_gammaLabel->setVisible(gamma);
    m_gammaSpin->setVisible(gamma);
    // next is the first row free for the sampling editors. With a polynomial kernel in regression,
    // k is 2, degree and gamma take row 3, next is 4 and the criterion lands on row 5. With RBF,
    // gamma sits beside the kernel and next is 3.
    int next = k + 1;
    if (polynomial) {
        place(m_degreeLabel, m_degreeSpin, k + 1, 0);
        place(m_gammaLabel, m_gammaSpin, k + 1, 2);
        next = k + 2;
    } else if (gamma) {
        place(m_gammaLabel, m_gammaSpin, k, 2);
    }
    place(m_runTimesLabel, m_runTimesSpin, next, 0);
    place(m_varNumLabel, m_varNumSpin, next, 2);
    place(m_criterionLabel, m_criterionCombo, next + 1, 0);
}

// Writes the editors into m_svmPara and returns a copy of it. Fields without an editor get fixed
// values here, replacing whatever setParaDefaultValue loaded for them.
svm_parameter varSelect_MIA_PropertyWidget::getSvmPara()
{
    const bool first = m_svmTypeCombo->currentIndex() == 0;
    m_svmPara.svm_type = m_regression ? (first ? EPSILON_SVR : NU_SVR) : (first ? C_SVC : NU_SVC);
    const int kernel = m_kernelCombo->currentIndex();
    m_svmPara.kernel_type = kernel >= 1 && kernel <= 3 ? kernel : LINEAR;
    m_svmPara.degree = m_degreeSpin->value();
    m_svmPara.gamma = m_gammaSpin->value();
    m_svmPara.coef0 = 0;
    m_svmPara.cache_size = 100;
    m_svmPara.eps = 0.001;
    m_svmPara.C = m_cSpin->value();
    // No class weights: with a count of 0 both arrays are null, so the returned record refers to
    // no memory of the stored defaults.
    m_svmPara.nr_weight = 0;
    m_svmPara.weight_label = nullptr;
    m_svmPara.weight = nullptr;
    m_svmPara.nu = m_nuSpin->value();
    // Classification has no p editor, so a constant fills the field; libsvm uses p for epsilon-SVR
    // only.
    m_svmPara.p = m_regression ? m_pSpin->value() : 0.1;
    m_svmPara.shrinking = 1;
    m_svmPara.probability = 0;
    return m_svmPara;
}

// Loads the stored record and then copies it into the editors. The combo changes run the layout
// slots on the way, but those do not touch m_svmPara, so its later fields can still be read from
// it.
void varSelect_MIA_PropertyWidget::setParaDefaultValue()
{
    int runTimes = 0;
    int varNum = 0;
    int criterion = 0;
    if (m_regression) {
        const auto& d = defaults().getVarSelMIA_SVR();
        m_svmPara = d.getSVMParameter();
        runTimes = d.getRunTimes();
        varNum = d.getVarNumEachTime();
        criterion = d.getMaginOrRMSE();
    } else {
        const auto& d = defaults().getVarSelMIA_SVC();
        m_svmPara = d.getSVMParameter();
        runTimes = d.getRunTimes();
        varNum = d.getVarNumEachTime();
        criterion = d.getMaginOrAcc();
    }
    const int firstType = m_regression ? EPSILON_SVR : C_SVC;
    const int secondType = m_regression ? NU_SVR : NU_SVC;
    // A type of the other family (one-class, say) leaves the choice alone.
    if (m_svmPara.svm_type == firstType)
        m_svmTypeCombo->setCurrentIndex(0);
    else if (m_svmPara.svm_type == secondType)
        m_svmTypeCombo->setCurrentIndex(1);
    const int kernel = m_svmPara.kernel_type;
    // A kernel number outside 1 to 3, such as libsvm's precomputed kernel 4, falls back to Linear.
    // The type above instead keeps its earlier choice.
    m_kernelCombo->setCurrentIndex(kernel >= 1 && kernel <= 3 ? kernel : 0);
    m_degreeSpin->setValue(m_svmPara.degree);
    m_gammaSpin->setValue(m_svmPara.gamma);
    m_cSpin->setValue(m_svmPara.C);
    m_nuSpin->setValue(m_svmPara.nu);
    if (m_regression)
        m_pSpin->setValue(m_svmPara.p);
    m_runTimesSpin->setValue(runTimes);
    m_varNumSpin->setValue(varNum);
    if (criterion == 0 || criterion == 1)
        m_criterionCombo->setCurrentIndex(criterion);
}
