/*
 * Builds the parameter page for MIA variable selection with a support vector machine, in a
 * classification and a regression variant chosen by one flag. With a command node, the editors are
 * loaded from it and each later edit writes the whole set back; without one, they are loaded from
 * the stored defaults, which saveDefaultValues updates. Both sources pass through setMIAValues,
 * and both targets take their SVM settings from buildSvmParameter. Values an editor cannot show
 * are kept in m_held between loading and storing. At start-up both variants are registered with
 * the panel registry under their command classes.
 */
#include "varsel/pages/VarSelMIAPages.h"

#include "panels/HeldValues.h"
#include "panels/PanelParts.h"
#include "varsel/pages/PageParts.h"

#include "prefs/NodeDefultValue.h"
#include "varsel/NodeCommandVarSelMIA.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace VLT::Interfaces;
using namespace VarSelPageParts;
using PanelParts::addPair;
using PanelParts::intBox;
using PanelParts::kMaxSize;
using PanelParts::realBox;
using Store = NodeDefultValue;
using Center = VLT::CDataPretreat::CenterMethod;
using Scale = VLT::CDataPretreat::ScaleMethod;

namespace {

// Exact class: the classification page never edits a regression command.
NodeCommandVarSelMIA* miaOf(QObject* node, bool regression)
{
    const QMetaObject& wanted =
        regression ? NodeCommandVarSelMIA4SVR::staticMetaObject : NodeCommandVarSelMIA4SVC::staticMetaObject;
    // Null and a command of the other variant are treated alike; loadNodeValues and setValueToNode
    // then return false and change nothing.
    if (!node || node->metaObject() != &wanted)
        return nullptr;
    return static_cast<NodeCommandVarSelMIA*>(node);
}

void place(QGridLayout* grid, QWidget* label, QWidget* input, int row, int pair)
{
    // Each label and input pair takes two columns: pair 0 uses columns 0 and 1, pair 1 uses
    // columns 2 and 3.
    grid->addWidget(label, row, 2 * pair);
    grid->addWidget(input, row, 2 * pair + 1);
}

} // namespace

varSelect_MIA_Page::varSelect_MIA_Page(QObject* node, bool regression) : basicParaDlg(node), m_regression(regression)
{
    createBasicWidgets(createMIAWidgets(), !node);
    if (!node) {
        loadDefaultValues();
        return;
    }
    // Loading comes before connecting. The other way round, the first editor set would trigger
    // setValueToNode and overwrite the command with values from editors not yet loaded.
    loadNodeValues();
    connectEditors({m_svmTypeCombo, m_kernelCombo, m_degreeSpin, m_gammaSpin, m_cSpin, m_pSpin, m_nuSpin, m_timesSpin,
                    m_marginCombo, m_varNumEachTimeSpin, m_cvTypeCombo, m_cvYOrderCombo, m_centerCombo, m_scaleCombo,
                    m_foldSpin, m_startIndexSpin},
                   [this]() { setValueToNode(); });
}

int varSelect_MIA_Page::svmTypeCode(int position) const
{
    // The combo box counts from 0, but in libsvm the regression types start at EPSILON_SVR, which
    // is 3: position 1 (nu-SVR) gives 4. The classification types start at 0, so position and code
    // agree.
    return m_regression ? position + EPSILON_SVR : position;
}

QWidget* varSelect_MIA_Page::createMIAWidgets()
{
    m_svmGroupBox = new QGroupBox(m_regression ? tr("SVM Parameter:") : QString());
    m_svmGrid = new QGridLayout(m_svmGroupBox);
    m_svmTypeCombo = new QComboBox;
    if (m_regression)
        m_svmTypeCombo->addItems({tr("Epsilon-SVR"), tr("nu-SVR")});
    else
        m_svmTypeCombo->addItems({tr("C-SVC"), tr("nu_SVC")});
    m_kernelCombo = new QComboBox;
    m_kernelCombo->addItems({tr("Linear"), tr("Polynomial"), tr("Radial Basis Function"), tr("Sigmoid")});
    // The entries follow libsvm's kernel codes from 0, so the list position is the code itself.
    // Reordering them would change what is stored.
    m_kernelCombo->setCurrentIndex(RBF);
    m_degreeSpin = intBox(2, kMaxSize);
    m_gammaSpin = realBox(0.0, kMaxSize, 2, 0.01);
    m_cSpin = realBox(1.0, kMaxSize);
    m_nuSpin = realBox(m_regression ? 0.01 : 0.0, 1.0, 2, 0.1);
    m_degreeLabel = new QLabel(tr("Degree"));
    m_gammaLabel = new QLabel(tr("Gamma Value"));
    m_cLabel = new QLabel(tr("C Value"));
    // doWhenKernelTypeChanged leaves some of these out of the grid, so the grid cannot be relied
    // on to give them a parent. Without one they would have no owner and would open as separate
    // windows when shown.
    for (QWidget* w : {static_cast<QWidget*>(m_degreeLabel), static_cast<QWidget*>(m_degreeSpin),
                       static_cast<QWidget*>(m_gammaLabel), static_cast<QWidget*>(m_gammaSpin)})
        w->setParent(m_svmGroupBox);

    m_svmGrid->addWidget(new QLabel(tr("SVM Type")), 0, 0);
    m_svmGrid->addWidget(m_svmTypeCombo, 0, 1);
    // P and nu share one cell, as do C and nu for classification; doWhenSvmTypeChanged keeps only
    // one of the two visible. C stays visible for both regression types.
    if (m_regression) {
        m_pSpin = realBox(0.0, kMaxSize, 2, 0.01);
        m_pLabel = new QLabel(tr("P Value"));
        m_nuLabel = new QLabel(tr("nu"));
        place(m_svmGrid, m_cLabel, m_cSpin, 1, 0);
        place(m_svmGrid, m_pLabel, m_pSpin, 1, 1);
        place(m_svmGrid, m_nuLabel, m_nuSpin, 1, 1);
    } else {
        m_nuLabel = new QLabel(tr("nu-SVM"));
        place(m_svmGrid, m_cLabel, m_cSpin, 0, 1);
        place(m_svmGrid, m_nuLabel, m_nuSpin, 0, 1);
    }
    // Called by hand because the signals are connected only further down. It must follow the
    // placing above, which gives the labels and inputs their parent.
    doWhenSvmTypeChanged();
    // Regression uses row 1 for C and P or nu, so the kernel moves down to row 2.
    // doWhenKernelTypeChanged computes the same row and must be changed together with this one.
    const int kernelRow = m_regression ? 2 : 1;
    m_svmGrid->addWidget(new QLabel(tr("Kernel Function")), kernelRow, 0);
    m_svmGrid->addWidget(m_kernelCombo, kernelRow, 1);
    doWhenKernelTypeChanged();
    m_svmGrid->setColumnStretch(1, 1);
    m_svmGrid->setColumnStretch(3, 1);
    m_svmGrid->setColumnMinimumWidth(0, 89);
    m_svmGrid->setColumnMinimumWidth(2, 89);
    connect(m_svmTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &varSelect_MIA_Page::doWhenSvmTypeChanged);
    connect(m_kernelCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &varSelect_MIA_Page::doWhenKernelTypeChanged);

    m_timesSpin = intBox(100, kMaxSize);
    m_varNumEachTimeSpin = intBox(2, kMaxSize);
    m_foldSpin = intBox(2, 99);
    m_startIndexSpin = intBox(0, 99);
    m_marginCombo = new QComboBox;
    // The position is the stored criterion: 0 for the margin, 1 for RMSE or accuracy.
    m_marginCombo->addItems({tr("Margin Value"), m_regression ? tr("RMSE") : tr("ACC Value")});
    if (!m_regression)
        m_marginCombo->setCurrentIndex(1);
    m_cvTypeCombo = cvMethodList();
    // Hidden and not placed in the layout. It only carries the loaded order through to the next
    // store.
    m_cvYOrderCombo = yOrderList(this);
    m_centerCombo = centringList();
    m_scaleCombo = scalingList();

    auto* grid = new QGridLayout;
    addPair(grid, 0, 0, m_regression ? tr("Running Times") : tr("The Number of Running Times"), m_timesSpin);
    addPair(grid, 0, 1, tr("Number of Variables each Time"), m_varNumEachTimeSpin);
    addPair(grid, 1, 0, tr("K-fold"), m_foldSpin);
    addPair(grid, 1, 1, tr("Starting Sample"), m_startIndexSpin);
    addPair(grid, 2, 0, m_regression ? tr("Margin or RMSE Value") : tr("Margin or ACC Value using Cross-validation"),
            m_marginCombo);
    addPair(grid, 3, 0, tr("Cross-validation Methods"), m_cvTypeCombo);
    addPair(grid, 4, 0, tr("Centering Methods"), m_centerCombo);
    addPair(grid, 4, 1, tr("Scaling Methods"), m_scaleCombo);
    grid->setColumnMinimumWidth(0, 89);
    grid->setColumnMinimumWidth(2, 89);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_svmGroupBox);
    column->addLayout(grid);
    m_methodWidget = new QWidget;
    m_methodWidget->setLayout(column);
    return m_methodWidget;
}

// Swaps the two inputs that share a cell: nu against P for regression, nu against C for
// classification. A hidden input keeps its value and is still stored.
void varSelect_MIA_Page::doWhenSvmTypeChanged()
{
    const bool nu = m_svmTypeCombo->currentIndex() == 1;
    QLabel* firstLabel = m_regression ? m_pLabel : m_cLabel;
    QWidget* firstInput = m_regression ? static_cast<QWidget*>(m_pSpin) : m_cSpin;
    firstLabel->setVisible(!nu);
    firstInput->setVisible(!nu);
    m_nuLabel->setVisible(nu);
    m_nuSpin->setVisible(nu);
}

void varSelect_MIA_Page::doWhenKernelTypeChanged()
{
    const int kernel = m_kernelCombo->currentIndex();
    const int kernelRow = m_regression ? 2 : 1;
    // The gamma pair changes its place with the kernel, so all four widgets leave the grid first.
    // removeWidget takes them out of the layout only; their parent stays the group box.
    for (QWidget* w : {static_cast<QWidget*>(m_degreeLabel), static_cast<QWidget*>(m_degreeSpin),
                       static_cast<QWidget*>(m_gammaLabel), static_cast<QWidget*>(m_gammaSpin)})
        m_svmGrid->removeWidget(w);
    const bool polynomial = kernel == POLY;
    const bool gamma = kernel == POLY || kernel == RBF || kernel == SIGMOID;
    // For regression, where the kernel is in row 2, the polynomial kernel puts degree and gamma
    // together in row 3, while RBF and sigmoid show gamma beside the kernel in row 2. The linear
    // kernel uses neither, so both stay out of the grid and hidden.
    if (polynomial) {
        place(m_svmGrid, m_degreeLabel, m_degreeSpin, kernelRow + 1, 0);
        place(m_svmGrid, m_gammaLabel, m_gammaSpin, kernelRow + 1, 1);
    } else if (gamma) {
        place(m_svmGrid, m_gammaLabel, m_gammaSpin, kernelRow, 1);
    }
    m_degreeLabel->setVisible(polynomial);
    m_degreeSpin->setVisible(polynomial);
    m_gammaLabel->setVisible(gamma);
    m_gammaSpin->setVisible(gamma);
}

void varSelect_MIA_Page::setMIAValues(const svm_parameter& svm, int times, int varNumEachTime, int fold,
                                      int startIndex, int margin, int cvType, int cvYOrder, int center, int scale)
{
    // The whole structure is kept because buildSvmParameter starts from it. Fields without an
    // editor here, such as the cache size and the stopping tolerance, thus survive an edit.
    m_loadedSvm.assign(svm);
    // Unlisted types, kernels and criteria are shown as the nearest entry and kept until chosen.
    const int typePosition = svm.svm_type - svmTypeCode(0);
    // For regression, type 4 gives 4 - 3 = 1 and selects nu-SVR. Type 2 gives -1, so the box keeps
    // its entry and the next line holds the 2, which differs from the code shown.
    if (typePosition == 0 || typePosition == 1)
        m_svmTypeCombo->setCurrentIndex(typePosition);
    m_held->holdIfInexact(m_svmTypeCombo, svm.svm_type, svmTypeCode(m_svmTypeCombo->currentIndex()));
    // Codes 1 to 3 are shown as they are. A precomputed kernel, code 4, appears as linear, and the
    // 4 is held by the next line.
    m_kernelCombo->setCurrentIndex(svm.kernel_type >= POLY && svm.kernel_type <= SIGMOID ? svm.kernel_type : LINEAR);
    m_held->holdIfInexact(m_kernelCombo, svm.kernel_type, m_kernelCombo->currentIndex());
    m_held->loadSpin(m_degreeSpin, svm.degree);
    m_held->loadReal(m_gammaSpin, svm.gamma);
    m_held->loadReal(m_cSpin, svm.C);
    m_held->loadReal(m_nuSpin, svm.nu);
    if (m_pSpin)
        m_held->loadReal(m_pSpin, svm.p);
    m_held->loadSpin(m_timesSpin, times);
    m_held->loadSpin(m_varNumEachTimeSpin, varNumEachTime);
    m_held->loadSpin(m_foldSpin, fold);
    m_held->loadSpin(m_startIndexSpin, startIndex);
    if (margin == 0 || margin == 1)
        m_marginCombo->setCurrentIndex(margin);
    m_held->holdIfInexact(m_marginCombo, margin, m_marginCombo->currentIndex());
    m_held->loadList(m_cvTypeCombo, cvType);
    m_held->loadList(m_cvYOrderCombo, cvYOrder);
    m_held->loadList(m_centerCombo, center);
    m_held->loadList(m_scaleCombo, scale);
}

// Starts from the loaded structure and overwrites only what the page edits. For a box whose loaded
// value was not listed, pick gives back the held value until the user chooses an entry.
svm_parameter varSelect_MIA_Page::buildSvmParameter()
{
    m_svmParam = m_loadedSvm.get();
    m_svmParam.svm_type = m_held->pick(m_svmTypeCombo, svmTypeCode(m_svmTypeCombo->currentIndex())).toInt();
    m_svmParam.kernel_type = m_held->pick(m_kernelCombo, m_kernelCombo->currentIndex()).toInt();
    m_svmParam.degree = m_held->spinInt(m_degreeSpin);
    m_svmParam.gamma = m_held->real(m_gammaSpin);
    m_svmParam.C = m_held->real(m_cSpin);
    m_svmParam.nu = m_held->real(m_nuSpin);
    // The classification page has no P input and writes a fixed 0.1 whatever was loaded.
    m_svmParam.p = m_pSpin ? m_held->real(m_pSpin) : 0.1;
    return m_svmParam;
}

bool varSelect_MIA_Page::loadNodeValues()
{
    const NodeCommandVarSelMIA* c = miaOf(m_node, m_regression);
    if (!c)
        return false;
    // Here the run count comes before the variables per run, while setParm and setDefaultParm take
    // them the other way round. All are plain integers, so a swap would still compile.
    setMIAValues(c->getSVMparameter(), c->getRunTimes(), c->getVarNumEachTime(), c->getFold(), c->getStartIndex(),
                 c->getMarginOrACC(), c->getCVType(), c->getCVYOrder(), c->getCenterMethod(), c->getScaleMethod());
    setBasicValues(c->getThredShold(), c->getMaxSelVarNum(), c->getForcInclude(), c->getForcExclude());
    return true;
}

bool varSelect_MIA_Page::loadDefaultValues()
{
    Store& s = *Store::Instance();
    if (m_regression) {
        const Store::CommandVarSel_MIA_SVR& r = s.getVarSelMIA_SVR();
        setMIAValues(r.getSVMParameter(), r.getRunTimes(), r.getVarNumEachTime(), r.getnFold(), r.getStartIndex(),
                     r.getMaginOrRMSE(), r.getCVTypePara(), r.getCVYOrder(), r.getCenterMethodPara(),
                     r.getScaleMethodPara());
        // Defaults carry no maximum count and no forced variables: these start at 0 and empty, and
        // saveDefaultValues does not store them.
        setBasicValues(r.getThreShold(), 0, {}, {});
    } else {
        const Store::CommandVarSel_MIA_SVC& r = s.getVarSelMIA_SVC();
        setMIAValues(r.getSVMParameter(), r.getRunTimes(), r.getVarNumEachTime(), r.getnFold(), r.getStartIndex(),
                     r.getMaginOrAcc(), r.getCVTypePara(), r.getCVYOrder(), r.getCenterMethodPara(),
                     r.getScaleMethodPara());
        setBasicValues(r.getThreShold(), 0, {}, {});
    }
    return true;
}

namespace {

// A template because the two default records are separate types that offer the same two setters.
// The casts turn the list values back into the enums those setters expect.
template<typename Record>
void storeMIA(Record& r, const svm_parameter& svm, int cvType, int center, int scale, double threshold, int varNum,
              int times, int margin, int cvYOrder, int fold, int start)
{
    r.setDefaultParm(svm, VLT::CV_Type(cvType), Center(center), Scale(scale), threshold, varNum, times, margin);
    r.setDefaultParm2(VLT::CV_Y_Order(cvYOrder), fold, start);
}

} // namespace

void varSelect_MIA_Page::saveDefaultValues()
{
    const svm_parameter svm = buildSvmParameter();
    const int margin = m_held->pick(m_marginCombo, m_marginCombo->currentIndex()).toInt();
    Store& s = *Store::Instance();
    // The record is taken by reference, so the store's own entry is changed and not a copy. The
    // generic lambda lets both record types share one list of values.
    const auto store = [&](auto& record) {
        storeMIA(record, svm, m_held->listInt(m_cvTypeCombo), m_held->listInt(m_centerCombo),
                 m_held->listInt(m_scaleCombo), m_held->real(m_thresholdSpin), m_held->spinInt(m_varNumEachTimeSpin),
                 m_held->spinInt(m_timesSpin), margin, m_held->listInt(m_cvYOrderCombo), m_held->spinInt(m_foldSpin),
                 m_held->spinInt(m_startIndexSpin));
    };
    if (m_regression)
        store(s.getVarSelMIA_SVR());
    else
        store(s.getVarSelMIA_SVC());
}

// Runs after every edit and writes all values, not just the changed one. A null or foreign node
// gives false before anything is written.
bool varSelect_MIA_Page::setValueToNode()
{
    NodeCommandVarSelMIA* c = miaOf(m_node, m_regression);
    if (!c)
        return false;
    writeBasicValues(*c);
    const svm_parameter svm = buildSvmParameter();
    // The page has no editors for segments, weights or the MTC value, but setParm takes them all.
    // They are read back from the command and passed in unchanged; local copies keep them
    // independent of the fields being written.
    const arma::Col<unsigned int> segments = c->getCVIndex();
    const arma::Row<double> xWeights = c->getXWeights();
    const arma::Row<double> yWeights = c->getYWeights();
    const auto cvType = VLT::CV_Type(m_held->listInt(m_cvTypeCombo));
    const auto cvYOrder = VLT::CV_Y_Order(m_held->listInt(m_cvYOrderCombo));
    const int margin = m_held->pick(m_marginCombo, m_marginCombo->currentIndex()).toInt();
    // Only the regression overload takes y weights; otherwise the two calls pass the same values
    // in the same order.
    if (m_regression)
        c->setParm(svm, m_held->spinInt(m_varNumEachTimeSpin), m_held->spinInt(m_timesSpin), margin, c->getMTC(),
                   cvType, cvYOrder, m_held->spinInt(m_foldSpin), m_held->spinInt(m_startIndexSpin), segments,
                   xWeights, yWeights, Center(m_held->listInt(m_centerCombo)), Scale(m_held->listInt(m_scaleCombo)));
    else
        c->setParm(svm, m_held->spinInt(m_varNumEachTimeSpin), m_held->spinInt(m_timesSpin), margin, c->getMTC(),
                   cvType, cvYOrder, m_held->spinInt(m_foldSpin), m_held->spinInt(m_startIndexSpin), segments,
                   xWeights, Center(m_held->listInt(m_centerCombo)), Scale(m_held->listInt(m_scaleCombo)));
    return true;
}

// The two variants need classes of their own because savePage compares exact meta-objects and each
// is registered for a different command.
varSelect_MIASVC_ParaDlg::varSelect_MIASVC_ParaDlg(QObject* node) : varSelect_MIA_Page(node, false) {}

varSelect_MIASVR_ParaDlg::varSelect_MIASVR_ParaDlg(QObject* node) : varSelect_MIA_Page(node, true) {}

namespace {

// The variable exists only so that the lambda runs during static initialisation. The second
// template argument names the shared base class, through which savePage reaches m_node and
// saveDefaultValues.
const bool registered = [] {
    PanelRegistry::registerMaker(
        maker<varSelect_MIASVC_ParaDlg, varSelect_MIA_Page>(NodeCommandVarSelMIA4SVC::staticMetaObject));
    PanelRegistry::registerMaker(
        maker<varSelect_MIASVR_ParaDlg, varSelect_MIA_Page>(NodeCommandVarSelMIA4SVR::staticMetaObject));
    return true;
}();

} // namespace
