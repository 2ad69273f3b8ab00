// CARS, Fisher, MC-UVE, MIA, moving-window, random-frog and S-plot selection
// dialogs.

#include "VarSelMethodDialogs.h"

#include "VarSelPropertyWidgets.h"
#include "plots/NearestPoint.h"
#include "plots/QwtPlotZoomerEx.h"

#include "batch/NodeBatchTreatment.h"
#include "matrix/NodeMatrix.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/NodeCommandVarSelCarsPLS.h"
#include "varsel/NodeCommandVarSelClassSeparation.h"
#include "varsel/NodeCommandVarSelMCUVE.h"
#include "varsel/NodeCommandVarSelMIA.h"
#include "varsel/NodeCommandVarSelMW.h"
#include "varsel/NodeCommandVarSelRandomfrog.h"
#include "varsel/NodeCommandVarSelSPlot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_symbol.h>

using namespace VLT::Interfaces;

namespace {

NodeDefultValue& store()
{
    return *NodeDefultValue::Instance();
}

// Marks a text for translation without translating it. The context must equal the class name,
// because the constructor later passes the text to tr() of VarSelMethodDialog, which looks it up
// there.
#define VS_TR(text) QT_TRANSLATE_NOOP("VarSelMethodDialog", text)

struct Row
{
    const char* title;
    const char* icon;
    int code;
    const char* axisTitle; // null: none
    // True for the methods whose setParm takes a cross-validation type: CARS, MIA and random frog.
    // For the others the tab is removed, except for Fisher, which calls hideModelParameters
    // instead.
    bool keepsCVPage;
    // Builds the command under the given parent. The lambdas in the rows capture nothing, so they
    // convert to plain function pointers, and they spell out the base return type because a
    // deduced derived type would not match.
    NodeCommandVarSel* (*make)(NodeBase* parent);
};

// Indexed directly with Kind, without a check, so the rows must follow the order of the enum. A
// kind added in the middle needs its row at the same place here; a wrong order would still compile
// and open a dialog with another method's title and command.
const Row kRows[] = {
    {VS_TR("CARS(PLS) Method for Variable Selection"), "VarSel_CarsPLS.png", 0x101000, nullptr, true,
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelCarsPLS(p); }},
    {VS_TR("Fisher Ratio Method for Variable Selection"), "VarSel_FisherCoefficient.png", 0x100F00,
     VS_TR("Fisher coefficient"), false,
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelFisherCoeff(p); }},
    {VS_TR("MC-UVE(PLS) for Variable Selection"), "VarSel_MCUVE_PLS.png", 0x51A00, VS_TR("t values"), false,
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelPLSMCUVE(p); }},
    {VS_TR("MC-UVE(PLS-DA) for Variable Selection"), "VarSel_MCUVE_PLSDA.png", 0x51B00, VS_TR("t values"), false,
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelPLSDAMCUVE(p); }},
    {VS_TR("MC-UVE(O-PLS) Method for Variable Selection"), "VarSel_MCUVE_OPLS.png", 0x51800, VS_TR("t values"),
     false, [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelOPLSMCUVE(p); }},
    {VS_TR("MC-UVE(O-PLS-DA) Method for Variable Selection"), "VarSel_MCUVE_OPLSDA.png", 0x51900,
     VS_TR("t values"), false,
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelOPLSDAMCUVE(p); }},
    {VS_TR("MC-UVE(PCR) Method for Variable Selection"), "VarSel_MCUVE_PCR.png", 0x51C00, VS_TR("t values"),
     false, [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelPCRMCUVE(p); }},
    {VS_TR("MIA(SVC) Method for Variable Selection"), "VarSel_MIASVM_SVC.png", 0x50C00, VS_TR("p values"), true,
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelMIA4SVC(p); }},
    {VS_TR("MIA (for SVR) for Variable Selection"), "VarSel_MIASVM_SVR.png", 0x50B00, VS_TR("p values"), true,
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelMIA4SVR(p); }},
    {VS_TR("MWPLS Method for Variable Selection"), "VarSel_MWPLS.png", 0x50A00, VS_TR("p values"), false,
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelMWPLS(p); }},
    {VS_TR("Random Frog(PLS) Method for Variable Selection"), "VarSel_RandomFrog_PLS.png", 0x50900,
     VS_TR("Probability"), true,
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelRandomfrogPLS(p); }},
    {VS_TR("Random Frog(PLS-DA) for Variable Selection"), "VarSel_RandomFrog_PLSDA.png", 0x50800,
     VS_TR("Probability"), true,
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelRandomfrogPLSDA(p); }},
    {VS_TR("S-plot(O-PLS) Method for Variable Selection"), "VarSel_Splot_OPLS.png", 0x50600, VS_TR("Corr(tp,X)"),
     false, [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelOplsSPlot(p); }},
    {VS_TR("S-plot(O-PLS-DA) for Variable Selection"), "VarSel_Splot_OPLSDA.png", 0x50700, VS_TR("Corr(tp,X)"),
     false, [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelOplsDASPlot(p); }},
};

#undef VS_TR

// A command of another class, or null, gives an empty matrix.
template<class Command>
arma::mat mcuveValues(const NodeCommandVarSel* command)
{
    auto* c = qobject_cast<const Command*>(command);
    return c != nullptr ? arma::mat(c->getUVE().t_values) : arma::mat();
}

} // namespace

// Builds one dialog in a fixed order: parameter page, base widgets, removal of what the method
// lacks, command, ranges, defaults, and near the end the window-size signal. The order matters
// because the page is handed to the base setup, the command takes the batch node as parent, and
// defaults are cut to the ranges in force when they are set.
VarSelMethodDialog::VarSelMethodDialog(Kind kind, QAbstractItemModel* projectModel, NodeBase* projectNode,
                                       QWidget* parent)
    : VarSelectBaseDialog(projectModel, projectNode, parent)
    , m_kind(kind)
{
    const Row& row = kRows[kind];
    setWindowTitle(tr(row.title));
    setWindowIcon(QIcon(QStringLiteral(":/res/") + QLatin1String(row.icon)));
    m_methodCode = row.code;
    // Fisher and the S-plots have no page of their own, and m_paraWidget is not assigned for them.
    // The para calls that run for every kind therefore test the result for null.
    switch (kind) {
    case CarsPLS: m_paraWidget = new varSelect_CarsPLS_PropertyWidget(this); break;
    case MCUVE_PLS: case MCUVE_PLSDA: case MCUVE_OPLS: case MCUVE_OPLSDA: case MCUVE_PCR:
        // The subtraction turns the kind into a Model number, MCUVE_PLS giving 0. It holds as long
        // as the five kinds are consecutive and in the order of Model.
        m_paraWidget
            = new varSelect_MCUVE_PropertyWidget(varSelect_MCUVE_PropertyWidget::Model(kind - MCUVE_PLS), this);
        break;
    case MIA_SVC: case MIA_SVR: m_paraWidget = new varSelect_MIA_PropertyWidget(kind == MIA_SVR, this); break;
    case MWPLS: m_paraWidget = new varSelect_MWPLS_PropertyWidget(this); break;
    case RandomFrogPLS: case RandomFrogPLSDA:
        m_paraWidget = new varSelect_RandomFrog_PropertyWidget(kind == RandomFrogPLSDA, this);
        break;
    default: break;
    }
    setupBaseUi(m_paraWidget);

    // values() is empty for these kinds, so the second table column goes.
    if (kind == CarsPLS || isSPlot())
        m_resultTable->removeColumn(1);
    if (kind == CarsPLS)
        arrangeResultAndThresholdLayout(false, false);
    // Fisher takes this branch instead of the tab removal. removeTab does not delete the page, so
    // controls on it can still be read later by current() and setMethodParameters().
    if (kind == Fisher)
        hideModelParameters();
    else if (!row.keepsCVPage)
        m_tabWidget->removeTab(m_tabWidget->indexOf(m_cvPage));
    // The MIA commands are given no number of latent variables, so the control is hidden rather
    // than left without effect.
    if (isMIA()) {
        m_maxLVLabel->hide();
        m_maxLVSpin->hide();
    }
    // Mouse presses arrive at the canvas, not at the plot around it, so the filter that names the
    // clicked variable is installed there.
    if (isSPlot()) {
        m_resultPlot->setAxisTitle(QwtPlot::xBottom, tr("X-Loading"));
        m_resultPlot->canvas()->installEventFilter(this);
    }

    m_batchNode = std::make_unique<NodeBatchTreatment>(QStringLiteral("Batchtreatment"));
    m_command = row.make(m_batchNode.get());
    // The kinds differ in who sets the upper end of m_maxLVSpin. CARS and random frog use the
    // base's slot, MC-UVE and the S-plots do it in selfDoWhenMatChanged, and MWPLS derives it from
    // the window width.
    if (kind == CarsPLS || isFrog())
        connect(this, &VarSelectBaseDialog::updateRangeOfMaxPCSignal, this, &VarSelectBaseDialog::updateRangeOfMaxPC);

    // Random frog scores are probabilities, so the threshold stays within 0 to 1. CARS is left
    // out, as its run passes a fixed 0.99.
    if (kind != CarsPLS)
        m_thresholdSpin->setRange(0, isFrog() ? 1 : 10000000);
    if (isMIA() || kind == MWPLS || isFrog())
        m_thresholdSpin->setSingleStep(0.1);
    if (isSPlot())
        m_thresholdSpin->setSingleStep(0.01);
    // Wide limits, so that the defaults loaded below are not cut down before the size of the
    // matrix is known.
    m_maxVarNumSpin->setRange(1, 10000000);
    m_maxLVSpin->setRange(1, 10000000);
    if (auto* window = para<varSelect_MWPLS_PropertyWidget>())
        window->m_windowSpin->setRange(7, 10000000);
    if (auto* frog = para<varSelect_RandomFrog_PropertyWidget>())
        frog->m_initVarSpin->setRange(2, 10000000);

    setParaDefaultValue();
    if (row.axisTitle != nullptr)
        m_resultPlot->setAxisTitle(QwtPlot::yLeft, tr(row.axisTitle));
    // Connected after the defaults, so loading the window width does not yet limit m_maxLVSpin.
    if (auto* window = para<varSelect_MWPLS_PropertyWidget>())
        connect(window->m_windowSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &VarSelMethodDialog::doWhenWndSizeChanged);
}

VarSelMethodDialog::~VarSelMethodDialog() = default;

// ---- defaults and ranges ----

void VarSelMethodDialog::setParaDefaultValue()
{
    // Shared by the kinds that load these four values. CARS loads no threshold and MIA no number
    // of latent variables, so both set their controls one by one.
    auto model = [this](int maxPC, int center, int scale, double threshold) {
        m_maxLVSpin->setValue(maxPC);
        setCenterMethodIndex(center);
        setScaleMethodIndex(scale);
        m_thresholdSpin->setValue(threshold);
    };
    switch (m_kind) {
    case CarsPLS: {
        const auto& d = store().getVarSelCarsPLS();
        m_maxLVSpin->setValue(d.getMaxPC());
        setCenterMethodIndex(d.getCenterMethod());
        setScaleMethodIndex(d.getScaleMethod());
        setCVTypeIndex(d.getCvType());
        m_segNumSpin->setValue(d.getFold());
        para<varSelect_CarsPLS_PropertyWidget>()->setParaDefaultValue();
        break;
    }
    case Fisher: m_thresholdSpin->setValue(store().getVarSelFisherCoefficient().getThreShold()); break;
    case MCUVE_PLS: case MCUVE_PLSDA: case MCUVE_OPLS: case MCUVE_OPLSDA: case MCUVE_PCR: {
        // A generic lambda, because the five defaults share these getter names but need not share
        // a class.
        auto load = [&](const auto& d) { model(d.getMaxPC(), d.getCenterMethod(), d.getScaleMethod(), d.getThreShold()); };
        switch (m_kind) {
        case MCUVE_PLS: load(store().getVarSelPLSMCUVE()); break;
        case MCUVE_PLSDA: load(store().getVarSelPLSDAMCUVE()); break;
        case MCUVE_OPLS: load(store().getVarSelOPLSMCUVE()); break;
        case MCUVE_OPLSDA: load(store().getVarSelOPLSDAMCUVE()); break;
        default: load(store().getVarSelPCRMCUVE()); break;
        }
        para<varSelect_MCUVE_PropertyWidget>()->setParaDefaultValue();
        break;
    }
    case MIA_SVC: case MIA_SVR: {
        auto load = [&](const auto& d) {
            setCenterMethodIndex(d.getCenterMethodPara());
            setScaleMethodIndex(d.getScaleMethodPara());
            setCVTypeIndex(d.getCVTypePara());
            m_segNumSpin->setValue(d.getnFold());
            m_thresholdSpin->setValue(d.getThreShold());
        };
        if (m_kind == MIA_SVC)
            load(store().getVarSelMIA_SVC());
        else
            load(store().getVarSelMIA_SVR());
        para<varSelect_MIA_PropertyWidget>()->setParaDefaultValue();
        break;
    }
    case MWPLS: {
        const auto& d = store().getVarSelMWPLS();
        model(d.getMaxPC(), d.getCenterMethod(), d.getScaleMethod(), d.getThreShold());
        para<varSelect_MWPLS_PropertyWidget>()->setParaDefaultValue();
        break;
    }
    case RandomFrogPLS: case RandomFrogPLSDA: {
        // The cast to the common base gives both branches of the conditional one type, so a single
        // reference serves both kinds.
        const NodeDefultValue::CommandVarSel_Randomfrog& d
            = m_kind == RandomFrogPLS
                  ? static_cast<const NodeDefultValue::CommandVarSel_Randomfrog&>(store().getVarSelRandomfrogPLS())
                  : store().getVarSelRandomfrogPLSDA();
        model(d.getMaxPC(), d.getCenterMethod(), d.getScaleMethod(), d.getThreShold());
        setCVTypeIndex(d.getCvType());
        m_segNumSpin->setValue(d.getFold());
        para<varSelect_RandomFrog_PropertyWidget>()->setParaDefaultValue();
        break;
    }
    case SPlot_OPLS: {
        const auto& d = store().getVarSelSplot_OPLS();
        model(d.getMaxPC(), d.getCenterMethod(), d.getScaleMethod(), d.getThreShold());
        break;
    }
    case SPlot_OPLSDA: {
        const auto& d = store().getVarSelSplot_OPLSDA();
        model(d.getMaxPC(), d.getCenterMethod(), d.getScaleMethod(), d.getThreShold());
        break;
    }
    }
}

// Fits the ranges to the matrix. With n of 100, m_maxVarNumSpin gets 1 to 100 and the value 100,
// MIA 2 to 98, random frog 2 to 100 and the MWPLS window 7 to 50. With n of 10 the half is 5, so
// max() lifts it and the window range becomes 7 to 7.
void VarSelMethodDialog::selfDoWhenMatChanged()
{
    int n = 0;
    const bool known = getVarNum(n) && n > 0;
    if (m_kind == MWPLS && !known)
        return;
    if (isMCUVE() || isSPlot()) {
        // At -1 the range stays as it is. Otherwise the limit is one less than k, so 10 gives 1 to
        // 9, and max() keeps the limit at 1 when k is 1.
        const int k = getMaxComponentNum();
        if (k != -1)
            m_maxLVSpin->setRange(1, std::max(1, k - 1));
    }
    if (known) {
        m_maxVarNumSpin->setRange(1, n);
        m_maxVarNumSpin->setValue(n);
    }
    // The list type is spelled out because edits and buttons are of different classes, from which
    // no common type would be deduced.
    if (m_kind == CarsPLS)
        for (QWidget* w : std::initializer_list<QWidget*>{m_forceIncludeEdit, m_forceExcludeEdit, m_includeSelectBtn,
                                                          m_excludeSelectBtn})
            w->setEnabled(false);
    if (!known)
        return;
    if (auto* mia = para<varSelect_MIA_PropertyWidget>())
        mia->m_varNumSpin->setRange(2, std::max(2, n - 2));
    if (auto* frog = para<varSelect_RandomFrog_PropertyWidget>())
        frog->m_initVarSpin->setRange(2, std::max(2, n));
    if (auto* window = para<varSelect_MWPLS_PropertyWidget>()) {
        window->m_windowSpin->setRange(7, std::max(7, n / 2));
        // Runs after the new range is set and before the limit on m_maxLVSpin is derived, so that
        // the limit comes from the final width. The direct call is needed because no valueChanged
        // arrives when the width stays the same.
        window->validateEvenOrOddQuality();
        doWhenWndSizeChanged(0);
    }
}

// A window of 7 variables allows at most 6 latent variables. The argument is not used, the width
// being read from the spin box, so selfDoWhenMatChanged can pass 0.
void VarSelMethodDialog::doWhenWndSizeChanged(int)
{
    if (auto* window = para<varSelect_MWPLS_PropertyWidget>())
        m_maxLVSpin->setRange(1, std::max(1, window->m_windowSpin->value() - 1));
}

// ---- snapshots ----

VarSelMethodDialog::Settings VarSelMethodDialog::current()
{
    // Takes a snapshot of the controls. The members y and basic are filled for every kind; the
    // switch adds the one record that belongs to this method. Fisher needs y alone and the S-plots
    // basic, so they end in the default case.
    Settings s;
    const QStringList y = getSelectedYTitles();
    const int lv = m_maxLVSpin->value();
    const int c = getCenterMethod();
    const int sc = getScaleMethod();
    const int cv = m_cvCombo->currentIndex();
    const int segs = m_segNumSpin->value();
    s.y = OtherPara_Y(y);
    s.basic = OtherPara_Basic(y, lv, c, sc);
    switch (m_kind) {
    case CarsPLS: {
        auto* w = para<varSelect_CarsPLS_PropertyWidget>();
        s.cars = OtherPara_CarsPLS(w->m_randSamplingCheck->isChecked(), w->m_ratioSpin->value(),
                                   w->m_runTimesSpin->value(), y, lv, c, sc, cv, segs, getCVIndex());
        break;
    }
    case MCUVE_PLS: case MCUVE_PLSDA: case MCUVE_OPLS: case MCUVE_OPLSDA: case MCUVE_PCR: {
        auto* w = para<varSelect_MCUVE_PropertyWidget>();
        s.mcuve = OtherPara_MCUVE(w->m_noiseSpin->value(), w->m_runTimesSpin->value(), w->m_ratioSpin->value(), y,
                                  lv, c, sc);
        break;
    }
    case MIA_SVC: case MIA_SVR: {
        auto* w = para<varSelect_MIA_PropertyWidget>();
        const svm_parameter svm = w->getSvmPara();
        if (m_kind == MIA_SVC)
            s.svc = OtherPara_MIASVC(svm, w->m_varNumSpin->value(), w->m_runTimesSpin->value(),
                                     w->m_criterionCombo->currentIndex(), y, c, sc, cv, segs, getCVIndex());
        else
            s.svr = OtherPara_MIASVR(svm, w->m_varNumSpin->value(), w->m_runTimesSpin->value(),
                                     w->m_criterionCombo->currentIndex(), y, c, sc, cv, segs, getCVIndex());
        break;
    }
    case MWPLS:
        s.mw = OtherPara_MWPLS(para<varSelect_MWPLS_PropertyWidget>()->m_windowSpin->value(), y, lv, c, sc);
        break;
    case RandomFrogPLS: case RandomFrogPLSDA: {
        auto* w = para<varSelect_RandomFrog_PropertyWidget>();
        s.frog = OtherPara_RandomFrog(w->m_runTimesSpin->value(), w->m_initVarSpin->value(),
                                      w->m_evaluationCombo->currentIndex(), y, lv, c, sc, cv, segs, getCVIndex());
        break;
    }
    default: break;
    }
    return s;
}

// Compares the one record that counts for this kind; the records of other methods are not filled
// and say nothing. A setting added to a dialog must also enter its record, or a change to it goes
// unnoticed here.
bool VarSelMethodDialog::differ(const Settings& a, const Settings& b) const
{
    switch (m_kind) {
    case CarsPLS: return a.cars != b.cars;
    case Fisher: return a.y != b.y;
    case MCUVE_PLS: case MCUVE_PLSDA: case MCUVE_OPLS: case MCUVE_OPLSDA: case MCUVE_PCR: return a.mcuve != b.mcuve;
    case MIA_SVC: return a.svc != b.svc;
    case MIA_SVR: return a.svr != b.svr;
    case MWPLS: return a.mw != b.mw;
    case RandomFrogPLS: case RandomFrogPLSDA: return a.frog != b.frog;
    case SPlot_OPLS: case SPlot_OPLSDA: return a.basic != b.basic;
    }
    return false;
}

void VarSelMethodDialog::saveOtherPara()
{
    m_lastRunPara = current();
}

// The threshold, the largest number of variables and the forced variables are left out of the
// snapshots, so a change to them does not count here.
bool VarSelMethodDialog::isOtherParaChanged()
{
    return differ(m_lastRunPara, current());
}

// ---- runs ----

arma::mat VarSelMethodDialog::values() const
{
    // Some results are transposed here, so that one row of scores comes out. CARS and the S-plots
    // have no case and give the empty matrix, as does a command that fails its cast.
    switch (m_kind) {
    case Fisher:
        if (auto* c = qobject_cast<const NodeCommandVarSelFisherCoeff*>(m_command))
            return arma::mat(c->getF());
        break;
    case MCUVE_PLS: return mcuveValues<NodeCommandVarSelPLSMCUVE>(m_command);
    case MCUVE_PLSDA: return mcuveValues<NodeCommandVarSelPLSDAMCUVE>(m_command);
    case MCUVE_OPLS: return mcuveValues<NodeCommandVarSelOPLSMCUVE>(m_command);
    case MCUVE_OPLSDA: return mcuveValues<NodeCommandVarSelOPLSDAMCUVE>(m_command);
    case MCUVE_PCR: return mcuveValues<NodeCommandVarSelPCRMCUVE>(m_command);
    case MIA_SVC:
        if (auto* c = qobject_cast<const NodeCommandVarSelMIA4SVC*>(m_command))
            return arma::mat(c->getMIA().pvalue.t());
        break;
    case MIA_SVR:
        if (auto* c = qobject_cast<const NodeCommandVarSelMIA4SVR*>(m_command))
            return arma::mat(c->getMIA().pvalue.t());
        break;
    case MWPLS:
        // Takes the last column of the RMSEF table. The test is needed because n_cols is unsigned:
        // with no columns, n_cols - 1 would wrap round to a huge index.
        if (auto* c = qobject_cast<const NodeCommandVarSelMW*>(m_command))
            if (c->getRMSEF().n_cols > 0)
                return arma::mat(c->getRMSEF().col(c->getRMSEF().n_cols - 1).t());
        break;
    case RandomFrogPLS: case RandomFrogPLSDA:
        if (auto* c = qobject_cast<const NodeCommandVarSelRandomfrog*>(m_command))
            return arma::mat(c->getRandomFrog().probability.t());
        break;
    default: break;
    }
    return arma::mat();
}

// Passes the settings of the dialog to the command. The branch follows the class of the command,
// so the five MC-UVE kinds share one and the two random frogs another. Fisher has no branch, as
// runSelection does not call this for it.
void VarSelMethodDialog::setMethodParameters()
{
    const auto center = VLT::CDataPretreat::CenterMethod(getCenterMethod());
    const auto scale = VLT::CDataPretreat::ScaleMethod(getScaleMethod());
    const arma::Row<double> none;
    const auto cvType = VLT::CV_Type(m_cvCombo->currentIndex());
    const auto order = VLT::CV_Y_Order(10);
    const int folds = m_segNumSpin->value();
    const int lv = m_maxLVSpin->value();
    if (auto* c = qobject_cast<NodeCommandVarSelCarsPLS*>(m_command)) {
        auto* w = para<varSelect_CarsPLS_PropertyWidget>();
        c->setParm(1, cvType, order, folds, lv, 1, getCVIndex(), w->m_runTimesSpin->value(),
                   w->m_randSamplingCheck->isChecked(), w->m_ratioSpin->value(), none, none, center, scale);
    } else if (auto* c = qobject_cast<NodeCommandVarSelMCUVE*>(m_command)) {
        auto* w = para<varSelect_MCUVE_PropertyWidget>();
        c->setParm(1, lv, w->m_runTimesSpin->value(), w->m_ratioSpin->value(), w->m_noiseSpin->value(), none, none,
                   center, scale);
    } else if (auto* c = qobject_cast<NodeCommandVarSelMIA*>(m_command)) {
        auto* w = para<varSelect_MIA_PropertyWidget>();
        const svm_parameter svm = w->getSvmPara();
        // The SVR form takes one empty row more than the SVC form, so the two calls cannot be
        // merged. The S-plot branch below splits in the same way on isDiscriminant().
        if (m_kind == MIA_SVR)
            c->setParm(svm, w->m_varNumSpin->value(), w->m_runTimesSpin->value(), w->m_criterionCombo->currentIndex(),
                       false, cvType, order, folds, 1, getCVIndex(), none, none, center, scale);
        else
            c->setParm(svm, w->m_varNumSpin->value(), w->m_runTimesSpin->value(), w->m_criterionCombo->currentIndex(),
                       false, cvType, order, folds, 1, getCVIndex(), none, center, scale);
    } else if (auto* c = qobject_cast<NodeCommandVarSelMW*>(m_command)) {
        c->setParm(lv, para<varSelect_MWPLS_PropertyWidget>()->m_windowSpin->value(), 1, center, scale);
    } else if (auto* c = qobject_cast<NodeCommandVarSelRandomfrog*>(m_command)) {
        auto* w = para<varSelect_RandomFrog_PropertyWidget>();
        c->setParm(1, cvType, order, folds, lv, 1, getCVIndex(), w->m_runTimesSpin->value(), w->m_initVarSpin->value(),
                   w->m_evaluationCombo->currentIndex(), none, none, center, scale);
    } else if (auto* c = qobject_cast<NodeCommandVarSelPlsFit*>(m_command)) {
        if (c->isDiscriminant())
            c->setParm(VLT::PLS1::PLS_Algorithm(1), lv, none, center, scale);
        else
            c->setParm(VLT::PLS1::PLS_Algorithm(1), lv, none, none, center, scale);
    }
}

// Works on a copy of the matrix, which is moved into the run and must not be used afterwards. The
// parameters go to the command before the run, and a failure returns false before any result is
// shown.
bool VarSelMethodDialog::runSelection()
{
    std::unique_ptr<NodeMatrix> copy = workingCopy();
    if (!copy)
        return false;
    setFixedParameters(m_command);
    // Follows setFixedParameters so that these values are the ones set last; the threshold is 0.99
    // whatever the spin box shows.
    if (m_kind == CarsPLS) // CARS keeps its own threshold rule
        m_command->setParm0(0.99, m_maxVarNumSpin->value(), getForceIncludeIndex(), getForceExcludeIndex());
    if (m_kind == Fisher) {
        // A short computation: it runs here, without the batch-run dialog.
        if (!runHere(std::move(copy), "VarSelectDlg_FisherCoefficient::on_computeBtn_clicked"))
            return false;
    } else {
        setMethodParameters();
        if (!runBatch(std::move(copy)))
            return false;
    }
    if (m_kind == CarsPLS) {
        listSelection(m_command);
    } else if (isSPlot()) {
        // The points come first, because drawSPlot creates the curves that the next two calls
        // fill. markSPlotSelection renews m_varStates before the table is filled.
        drawSPlot();
        drawSPlotThresholdLines(m_thresholdSpin->value());
        markSPlotSelection();
        fillResultTable(m_command);
    } else {
        // The last argument is false for MC-UVE alone; doWhenFixedParaChanged passes the same
        // expression, and the two must stay equal.
        showValues(m_command, values(), !isMCUVE());
    }
    return true;
}

// Applies changed fixed parameters to a result that exists. CARS is only listed again, and the
// score methods select again from the scores held by the command. For an S-plot the points stay,
// while the lines, marks and table are renewed.
void VarSelMethodDialog::doWhenFixedParaChanged()
{
    if (m_kind == CarsPLS) {
        relist(m_command);
        return;
    }
    if (!isSPlot()) {
        reselect(m_command, values(), !isMCUVE());
        return;
    }
    if (!m_resultPlotted)
        return;
    setFixedParameters(m_command);
    if (!m_command->reSelectVar())
        return;
    drawSPlotThresholdLines(m_thresholdSpin->value());
    markSPlotSelection();
    fillResultTable(m_command);
}

// ---- S-plot ----

arma::rowvec VarSelMethodDialog::sPlotRow(bool correlation) const
{
    // Gives the last row of the chosen table, with one value per variable: the X-loading for the x
    // axis or the correlation for the y axis. Another kind of command or a table without rows
    // gives an empty row; without that test, n_rows - 1 would wrap round.
    auto* fit = qobject_cast<const NodeCommandVarSelPlsFit*>(m_command);
    if (fit == nullptr)
        return arma::rowvec();
    const arma::mat& table = correlation ? fit->CorrTX : fit->xLoading;
    return table.n_rows > 0 ? arma::rowvec(table.row(table.n_rows - 1)) : arma::rowvec();
}

void VarSelMethodDialog::drawSPlot()
{
    const arma::rowvec x = sPlotRow(false);
    const arma::rowvec y = sPlotRow(true);
    QwtPlot* plot = m_resultPlot;
    plot->setAutoReplot(false);
    // Rtti_PlotItem matches items of every type, and true deletes them. Pointers to the old curves
    // are dead from here on, so the members that hold them must be renewed or cleared below.
    plot->detachItems(QwtPlotItem::Rtti_PlotItem, true);
    m_allPointsCurve = new QwtPlotCurve(tr("All"));
    m_allPointsCurve->setStyle(QwtPlotCurve::Dots);
    m_allPointsCurve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::blue), QPen(Qt::blue), QSize(5, 5)));
    m_allPointsCurve->setLegendAttribute(QwtPlotCurve::LegendShowSymbol, true);
    m_allPointsCurve->attach(plot);
    QVector<double> px;
    QVector<double> py;
    // The shorter row sets the count, so unequal lengths do not read past an end.
    for (arma::uword i = 0; i < std::min(x.n_elem, y.n_elem); ++i) {
        px << x(i);
        py << y(i);
    }
    m_allPointsCurve->setSamples(px, py);
    plot->setAxisAutoScale(QwtPlot::xBottom);
    plot->setAxisAutoScale(QwtPlot::yLeft);
    plot->replot();
    plot->show();
    m_rightThresholdLine = addLineCurve(plot);
    m_leftThresholdLine = addLineCurve(plot);
    // An S-plot has a left and a right line instead of this pair. Curves from an earlier plot were
    // deleted above, so no old pointer may remain here.
    m_upperThresholdCurve = m_lowerThresholdCurve = nullptr;
    addMarkerCurves(plot);
}

// Draws two upright lines at t and -t, as high as the range of correlations. With t of 0.05 and
// correlations from -0.9 to 0.8, the right line runs from (0.05, -0.9) to (0.05, 0.8). Without
// data, or before drawSPlot has made the lines, it does nothing.
void VarSelMethodDialog::drawSPlotThresholdLines(double t)
{
    const arma::rowvec c = sPlotRow(true);
    if (c.is_empty() || m_rightThresholdLine == nullptr)
        return;
    const double low = c.min();
    const double high = c.max();
    m_rightThresholdLine->setSamples(QVector<double>{t, t}, QVector<double>{low, high});
    m_leftThresholdLine->setSamples(QVector<double>{-t, -t}, QVector<double>{low, high});
    // A zoom may have fixed the scales, so automatic scaling is switched on again. The replot
    // computes the new scales, and setZoomBase then takes them as the view to which zooming out
    // returns.
    m_resultPlot->setAxisAutoScale(QwtPlot::xBottom);
    m_resultPlot->setAxisAutoScale(QwtPlot::yLeft);
    m_resultPlot->replot();
    m_zoomer->setZoomBase(true);
    m_resultPlot->replot();
}

// Indices count from 0, while the keys of m_varStates count from 1: index 4 is stored under key 5.
// A variable that is both selected and forced in enters both curves.
void VarSelMethodDialog::markSPlotSelection()
{
    m_varStates.clear();
    const arma::rowvec x = sPlotRow(false);
    const arma::rowvec y = sPlotRow(true);
    const arma::uword n = std::min(x.n_elem, y.n_elem);
    // Skips an index beyond the drawn points; if selected, such a variable still gets its state
    // below.
    auto points = [&](const arma::Col<unsigned int>& index, QVector<double>& px, QVector<double>& py) {
        for (unsigned int i : index)
            if (i < n) {
                px << x(i);
                py << y(i);
            }
    };
    QVector<double> sx, sy, ix, iy, ex, ey;
    points(m_command->getSelectedIndex(), sx, sy);
    for (unsigned int s : m_command->getSelectedIndex())
        m_varStates[int(s + 1)] = tr("Selected");
    points(getForceIncludeIndex(), ix, iy);
    points(getForceExcludeIndex(), ex, ey);
    if (m_selectedCurve != nullptr) {
        m_selectedCurve->setSamples(sx, sy);
        m_includedCurve->setSamples(ix, iy);
        m_excludedCurve->setSamples(ex, ey);
    }
}

bool VarSelMethodDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The type test comes before the cast to QMouseEvent, which is valid for a mouse press but not
    // for other events.
    if (isSPlot() && watched == m_resultPlot->canvas() && event->type() == QEvent::MouseButtonPress) {
        showVariableToolTip(static_cast<QMouseEvent*>(event)->pos());
        return false; // the press still starts a zoom
    }
    return VarSelectBaseDialog::eventFilter(watched, event);
}

// Names the variable near the pointer, counting from 1 like the keys of m_varStates: index 4
// becomes Variable5. When no point is near, the empty text removes the tool tip of an earlier
// click.
void VarSelMethodDialog::showVariableToolTip(const QPoint& pos)
{
    if (m_allPointsCurve == nullptr)
        return;
    const arma::rowvec x = sPlotRow(false);
    const arma::rowvec y = sPlotRow(true);
    int index = -1;
    QWidget* canvas = m_resultPlot->canvas();
    // The search looks within 10 pixels.
    if (findNearestPoint(m_resultPlot, arma::vec(x.t()), arma::vec(y.t()), pos.x(), pos.y(), index))
        canvas->setToolTip(QStringLiteral("Variable%1").arg(index + 1));
    else
        canvas->setToolTip(QString());
}
