/*
 * Shows the libsvm training parameters on a tab of the model dialog and turns them back into an
 * svm_parameter. The base constructor builds and lays out the controls, then each subclass shows
 * the boxes of its SVM type and loads the stored defaults, in that order. Changing the SVM type
 * only switches which boxes are visible, while changing the kernel also moves the gamma and degree
 * boxes in the grid. C and gamma pass through m_held in both directions, whether they come from
 * the defaults or from a grid search, so getSVMParameter returns them at full precision.
 */
#include "SvmModelDialogs.h"

#include "GridSearchDialogs.h"
#include "MethodPage.h"
#include "panels/HeldValues.h"
#include "widgets/Prompt.h"

#include "commands/NodeCommandModelSVC.h"
#include "commands/NodeCommandModelSVR.h"
#include "prefs/NodeDefultValue.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeDefultValue;

namespace {

// The decimals are set before the range because QDoubleSpinBox rounds its limits to the decimals
// in force at that moment.
QDoubleSpinBox* realBox(QWidget* parent, const char* name, double minimum, double maximum, int decimals,
                        double step)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(decimals);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    return box;
}

// C and gamma come from grid searches over powers of ten: four decimals show
// gamma 10^-2.5 as 0.0032 where two would show a constant kernel's 0.00.
constexpr int kFineDecimals = 4;
// libsvm refuses C <= 0; the box's decimals round its least value to 0.
constexpr double kSmallestC = 1e-16;

} // namespace

// Runs before the subclass part exists, so it cannot call the pure virtual doWhenSvmTypeChanged;
// each subclass constructor does that itself. For SVR the type has row 0 to itself, C and P or nu
// take row 1 and the kernel row 2. For SVC the type shares row 0 with C or nu and the kernel is on
// row 1.
SvmModelDialog::SvmModelDialog(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent, bool regression)
    : ModelBaseDialog(treeModel, root, parent)
    , m_regression(regression)
    , m_kernelRow(regression ? 2 : 1)
    , m_held(new HeldValues(this))
{
    m_label_MaxPC->hide();
    spinBox_MaxPC->hide();
    tab_MethodParameters = new QWidget(this);
    tab_MethodParameters->setObjectName(QStringLiteral("tab_MethodParameters"));
    tabWidget->insertTab(1, tab_MethodParameters, QIcon(),
                         regression ? tr("SVR Parameters Setting.") : tr("SVC Parameters Setting."));
    QWidget* page = tab_MethodParameters;
    gridLayout_Method = new QGridLayout;
    gridLayout_Method->setObjectName(QStringLiteral("gridLayout_Method"));

    pushButton_GridSearch = new QPushButton(tr("Grid"), page);
    pushButton_GridSearch->setObjectName(QStringLiteral("pushButton_GridSearch"));
    label_SvmType = new QLabel(tr("SVM Type"), page);
    comboBox_SvmType = MethodPage::combo(page, "comboBox_SvmType");
    label_C = new QLabel(tr("C Value"), page);
    doubleSpinBox_C = realBox(page, "doubleSpinBox_C", kSmallestC, 10000000, kFineDecimals, 1);
    label_Nu = new QLabel(regression ? tr("nu") : tr("nu-SVM"), page);
    doubleSpinBox_Nu = realBox(page, "doubleSpinBox_Nu", regression ? 0.01 : 0.0, 1.0, 2, 0.1);
    label_KernelFunction = new QLabel(tr("Kernel Function"), page);
    comboBox_KernelFunction = MethodPage::combo(page, "comboBox_KernelFunction");
    label_Gamma = new QLabel(tr("Gamma Value"), page);
    doubleSpinBox_Gamma = realBox(page, "doubleSpinBox_Gamma", 0.0, 10000000, kFineDecimals, 0.01);
    label_Degree = new QLabel(tr("Degree"), page);
    spinBox_Degree = MethodPage::spin(page, "spinBox_Degree", 2, regression ? 1410065408 : 10000000);
    if (regression) {
        comboBox_SvmType->addItems({tr("Epsilon-SVR"), tr("nu-SVR")});
        label_P = new QLabel(tr("P Value"), page);
        doubleSpinBox_P = realBox(page, "doubleSpinBox_P", 0.0, 10000000, 2, 0.01);
    } else {
        comboBox_SvmType->addItems({tr("C-SVC"), tr("nu-SVC")});
    }
    // The order matches libsvm's kernel_type constants, LINEAR 0, POLY 1, RBF 2 and SIGMOID 3,
    // because the list index is stored and read as that constant. A new entry or another order
    // would need a mapping in setParaDefaultValue and getSVMParameter.
    comboBox_KernelFunction->addItems(
        {tr("Linear"), tr("Polynomial"), tr("Radial Basis Function"), tr("Sigmoid")});
    comboBox_KernelFunction->setCurrentIndex(2);

    gridLayout_Method->addWidget(label_SvmType, 0, 0);
    gridLayout_Method->addWidget(comboBox_SvmType, 0, 1);
    // The box the SVM type hides shares its cells with the one it shows.
    const int typeRow = regression ? 1 : 0;
    if (regression) {
        gridLayout_Method->addWidget(label_C, 1, 0);
        gridLayout_Method->addWidget(doubleSpinBox_C, 1, 1);
        gridLayout_Method->addWidget(label_P, typeRow, 2);
        gridLayout_Method->addWidget(doubleSpinBox_P, typeRow, 3);
    } else {
        gridLayout_Method->addWidget(label_C, typeRow, 2);
        gridLayout_Method->addWidget(doubleSpinBox_C, typeRow, 3);
    }
    gridLayout_Method->addWidget(label_Nu, typeRow, 2);
    gridLayout_Method->addWidget(doubleSpinBox_Nu, typeRow, 3);
    gridLayout_Method->addWidget(label_KernelFunction, m_kernelRow, 0);
    gridLayout_Method->addWidget(comboBox_KernelFunction, m_kernelRow, 1);
    gridLayout_Method->setColumnStretch(1, 1);
    gridLayout_Method->setColumnStretch(3, 1);
    // The grid was created without a parent; addLayout hands it to this box, which page owns.
    auto* box = new QVBoxLayout(page);
    box->addLayout(gridLayout_Method);
    box->addStretch(1);
    box->addWidget(pushButton_GridSearch);
    box->addStretch(5);
    // Stays off until selfDoWhenMatChanged sees a selected data set.
    pushButton_GridSearch->setEnabled(false);
    // Gamma and degree have not been put in the grid yet; this first call places them for the
    // kernel chosen above. The signal is connected only afterwards, so the call has to be
    // explicit.
    doWhenKernelTypeChanged();

    connect(comboBox_KernelFunction, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SvmModelDialog::doWhenKernelTypeChanged);
    connect(pushButton_GridSearch, &QPushButton::clicked, this, &SvmModelDialog::on_pushButton_GridSearch_clicked);
    connect(this, &ModelBaseDialog::matChanged, this, &SvmModelDialog::selfDoWhenMatChanged);
}

// Takes the four movable widgets out of the grid and puts back those the kernel uses. In the SVC
// dialog the radial basis function gets gamma on row 1, beside the kernel, while the polynomial
// gets degree and gamma together on row 2; in the SVR dialog both are one row lower. Removing a
// widget that is not in the grid does nothing, so the first call works too.
void SvmModelDialog::doWhenKernelTypeChanged()
{
    for (QWidget* w : {static_cast<QWidget*>(label_Degree), static_cast<QWidget*>(spinBox_Degree),
                       static_cast<QWidget*>(label_Gamma), static_cast<QWidget*>(doubleSpinBox_Gamma)})
        gridLayout_Method->removeWidget(w);
    const int kernel = comboBox_KernelFunction->currentIndex();
    const bool polynomial = kernel == 1;
    const bool withGamma = kernel >= 1;
    if (polynomial) {
        gridLayout_Method->addWidget(label_Degree, m_kernelRow + 1, 0);
        gridLayout_Method->addWidget(spinBox_Degree, m_kernelRow + 1, 1);
        gridLayout_Method->addWidget(label_Gamma, m_kernelRow + 1, 2);
        gridLayout_Method->addWidget(doubleSpinBox_Gamma, m_kernelRow + 1, 3);
    } else if (withGamma) {
        gridLayout_Method->addWidget(label_Gamma, m_kernelRow, 2);
        gridLayout_Method->addWidget(doubleSpinBox_Gamma, m_kernelRow, 3);
    }
    // Leaving the grid does not hide a widget: it would stay on the page at its old position, so
    // the unused ones are hidden here.
    label_Degree->setVisible(polynomial);
    spinBox_Degree->setVisible(polynomial);
    label_Gamma->setVisible(withGamma);
    doubleSpinBox_Gamma->setVisible(withGamma);
}

// Without a stored command the page keeps the values its constructor gave it.
void SvmModelDialog::setParaDefaultValue()
{
    const VLT::Interfaces::NodeCommandModelSvm* stored =
        m_regression ? static_cast<const VLT::Interfaces::NodeCommandModelSvm*>(
                           NodeDefultValue::Instance()->getModelSVR())
                     : NodeDefultValue::Instance()->getModelSVC();
    if (stored == nullptr)
        return;
    setCenterMethod(stored->getCenterMethod());
    setScaleMethod(stored->getScaleMethod());
    setCVMethod(stored->getCVType());
    spinBox_NoSegmengt->setValue(stored->getFold());
    const svm_parameter& record = stored->getSVMparameter();
    // Each family's two libsvm types are consecutive, so the distance from the first is the list
    // index: NU_SVR is 4 and EPSILON_SVR 3, which gives index 1. A type of the other family leaves
    // the selection alone.
    const int first = m_regression ? EPSILON_SVR : C_SVC;
    if (record.svm_type == first || record.svm_type == first + 1)
        comboBox_SvmType->setCurrentIndex(record.svm_type - first);
    // A kernel outside 1 to 3, such as libsvm's precomputed one, is shown as linear.
    const bool knownKernel = record.kernel_type >= 1 && record.kernel_type <= 3;
    comboBox_KernelFunction->setCurrentIndex(knownKernel ? record.kernel_type : 0);
    spinBox_Degree->setValue(record.degree);
    // Clamped before it is held, so that the held number is one the box's range admits. A gamma of
    // 0.00316 shows as 0.0032 but is read back unrounded.
    m_held->loadReal(doubleSpinBox_Gamma, std::clamp(record.gamma, doubleSpinBox_Gamma->minimum(),
                                                     doubleSpinBox_Gamma->maximum()));
    m_held->loadReal(doubleSpinBox_C, std::clamp(record.C, doubleSpinBox_C->minimum(), doubleSpinBox_C->maximum()));
    doubleSpinBox_Nu->setValue(record.nu);
    if (doubleSpinBox_P != nullptr)
        doubleSpinBox_P->setValue(record.p);
}

// Returned by value with null weight pointers, so the record owns no memory and the caller has
// nothing to release.
svm_parameter SvmModelDialog::getSVMParameter() const
{
    svm_parameter p{};
    const bool first = comboBox_SvmType->currentIndex() == 0;
    p.svm_type = m_regression ? (first ? EPSILON_SVR : NU_SVR) : (first ? C_SVC : NU_SVC);
    const int kernel = comboBox_KernelFunction->currentIndex();
    p.kernel_type = kernel >= 1 && kernel <= 3 ? kernel : LINEAR;
    p.degree = spinBox_Degree->value();
    p.gamma = m_held->real(doubleSpinBox_Gamma);
    // With a zero coef0 the polynomial kernel is (gamma*u'v)^degree and the sigmoid
    // tanh(gamma*u'v); the page offers no box for it.
    p.coef0 = 0.0;
    p.cache_size = 100.0;
    p.eps = 0.001;
    // The box can go down to 0, which libsvm's parameter check rejects, so a C of 0 leaves here as
    // 1e-16.
    p.C = std::max(m_held->real(doubleSpinBox_C), kSmallestC);
    p.nr_weight = 0;
    p.weight_label = nullptr;
    p.weight = nullptr;
    p.nu = doubleSpinBox_Nu->value();
    // Classification has no P box; libsvm reads p only for epsilon-SVR, so the 0.1 has no effect
    // there.
    p.p = doubleSpinBox_P != nullptr ? doubleSpinBox_P->value() : 0.1;
    p.shrinking = 1;
    p.probability = 0;
    return p;
}

// Reacts only while list 1 is the current one; changes made under another list leave the button as
// it was.
void SvmModelDialog::selfDoWhenMatChanged()
{
    if (m_nCurrentList != 1)
        return;
    pushButton_GridSearch->setEnabled(listWidget_SelectedDataSet->count() > 0);
}

// The search starts only once the dialog's own check passes, since it works on the data and
// settings chosen here.
void SvmModelDialog::on_pushButton_GridSearch_clicked()
{
    if (!checkBeforeAccept(false))
        return;
    runGridSearch();
}

// The connections last as long as search, which the callers keep on the stack; the modal call
// returns before it is destroyed. Values it sends meanwhile reach the boxes at once.
void SvmModelDialog::showGridSearch(GridSearchBaseDialog& search)
{
    connect(&search, &GridSearchBaseDialog::setValueOfC_Signal, this, &SvmModelDialog::setValueOfC_Slot);
    connect(&search, &GridSearchBaseDialog::setValueOfGamma_Signal, this, &SvmModelDialog::setValueOfGamma_Slot);
    Prompt::exec(search);
}

// Results beyond the box's limits are cut to them: a C of 20000000 is held as 10000000.
void SvmModelDialog::setHeld(QDoubleSpinBox* box, double value)
{
    // The box keeps the exact value its decimals cannot show until it is edited.
    m_held->loadReal(box, std::clamp(value, box->minimum(), box->maximum()));
}

void SvmModelDialog::setValueOfC_Slot(double value)
{
    setHeld(doubleSpinBox_C, value);
}

void SvmModelDialog::setValueOfGamma_Slot(double value)
{
    setHeld(doubleSpinBox_Gamma, value);
}

// ---- SVC ----

ModelDlg_SVC::ModelDlg_SVC(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : SvmModelDialog(treeModel, root, parent, false)
{
    m_nModelType = 0x213000;
    MethodPage::dress(*this, 630, tr("SVC for Classification"), QStringLiteral("Model_SVC.png"));
    // Sets the visible boxes for the initial type. Loading the defaults below emits no signal when
    // the stored type is already selected, so the slot alone would not do it.
    doWhenSvmTypeChanged();
    connect(comboBox_SvmType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ModelDlg_SVC::doWhenSvmTypeChanged);
    // Comes after the connection, so that a stored nu-SVC switches the visible box from C to nu.
    SvmModelDialog::setParaDefaultValue();
}

// Either C or nu is visible, as C-SVC is controlled by C and nu-SVC by nu.
void ModelDlg_SVC::doWhenSvmTypeChanged()
{
    const bool cSvc = comboBox_SvmType->currentIndex() == 0;
    label_C->setVisible(cSvc);
    doubleSpinBox_C->setVisible(cSvc);
    label_Nu->setVisible(!cSvc);
    doubleSpinBox_Nu->setVisible(!cSvc);
}

void ModelDlg_SVC::runGridSearch()
{
    GridSearchDialog_SVC search(this);
    showGridSearch(search);
}

// ---- SVR ----

ModelDlg_SVR::ModelDlg_SVR(QAbstractItemModel* treeModel, NodeBase* root, QWidget* parent)
    : SvmModelDialog(treeModel, root, parent, true)
{
    m_nModelType = 0x214000;
    MethodPage::dress(*this, 0, tr("SVR Method for Regression"), QStringLiteral("Model_SVR.png"));
    doWhenSvmTypeChanged();
    connect(comboBox_SvmType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ModelDlg_SVR::doWhenSvmTypeChanged);
    // Loaded after the connection, so that a stored nu-SVR swaps P for nu.
    SvmModelDialog::setParaDefaultValue();
}

// C stays visible for both types because both SVR formulations use it. Only P and nu change
// places: nu-SVR takes nu instead of a fixed epsilon.
void ModelDlg_SVR::doWhenSvmTypeChanged()
{
    const bool epsilon = comboBox_SvmType->currentIndex() == 0;
    label_P->setVisible(epsilon);
    doubleSpinBox_P->setVisible(epsilon);
    label_Nu->setVisible(!epsilon);
    doubleSpinBox_Nu->setVisible(!epsilon);
}

void ModelDlg_SVR::runGridSearch()
{
    GridSearchDialog_SVR search(this);
    showGridSearch(search);
}
