// Selectivity-ratio, VIP and UVE selection dialogs.

#include "VarSelModelDialogs.h"

#include "VarSelPropertyWidgets.h"

#include "batch/NodeBatchTreatment.h"
#include "matrix/NodeMatrix.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/NodeCommandVarSelSR.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/NodeCommandVarSelVIP.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTabWidget>

#include <qwt_plot.h>

using namespace VLT::Interfaces;

namespace {

// The stored defaults a dialog shows.
struct Defaults
{
    // The helpers below fill these fields by position in a braced list, so a field moved or
    // inserted here shifts the values they return.
    int maxPC = 7;
    int center = 0;
    int scale = -1;
    double threshold = 1.0;
    int cvType = 3;
    int fold = 7;
};

template<class Record>
Defaults plotDefaults(const Record& r)
{
    // SR and VIP records supply no cross-validation settings here, so the fixed 3 and 7 only
    // complete the struct; setParaDefaultValue() copies those two fields to the widgets for UVE
    // kinds alone.
    return {r.getMaxPC(), int(r.getCenterMethod()), int(r.getScaleMethod()), r.getThreShold(), 3, 7};
}

template<class Record>
Defaults uveDefaults(const Record& r)
{
    return {r.getMaxPC(), int(r.getCenterMethod()), int(r.getScaleMethod()), r.getThreShold(), int(r.getCVType()),
            r.getFold()};
}

NodeDefultValue& store()
{
    // Reached only through the lambdas in the table, so the singleton is first asked for when a
    // dialog reads its defaults, not while the static table is built.
    return *NodeDefultValue::Instance();
}

template<class Command>
arma::mat uveValues(const NodeCommandVarSel* command)
{
    // The cast gives null for a null command or one of another type, and the caller then gets an
    // empty matrix. Otherwise t_values is copied, so the result does not depend on the command
    // afterwards.
    auto* uve = qobject_cast<const Command*>(command);
    return uve != nullptr ? arma::mat(uve->getUVE().t_values) : arma::mat();
}

struct Row
{
    const char* title;
    const char* icon;
    int code;
    const char* axisTitle;
    NodeCommandVarSel* (*make)(NodeBase* parent);
    Defaults (*defaults)();
    // Null in the SR and VIP rows, so values() must test isUVE() before calling through it.
    arma::mat (*uveValues)(const NodeCommandVarSel*); // UVE rows only
    int uveModel;                                      // varSelect_UVE_PropertyWidget::Model
};

// Marks a title for Qt's translation tools but leaves the literal unchanged; the constructor
// translates it later with tr(). The context string has to match the class name, or that lookup
// misses the entry.
#define VS_TR(text) QT_TRANSLATE_NOOP("VarSelModelDialog", text)

// Indexed directly by Kind, so the rows must keep the order of the enumerators: SR, then VIP, then
// UVE, five of each. The codes follow no such order (UVE(PCR) has 0x51400 but stands after
// 0x51600), so they can't be computed from the row index.
const Row kRows[] = {
    {VS_TR("SR(PLS) for Variable Selection"), "VarSel_SR_PLS.png", 0x51000, "SR",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelSRPLS(p); },
     [] { return plotDefaults(store().getVarSelSR_PLS()); }, nullptr, 0},
    {VS_TR("SR(PLS-DA) for Variable Selection"), "VarSel_SR_PLSDA.png", 0x51100, "SR",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelSRPLSDA(p); },
     [] { return plotDefaults(store().getVarSelSR_PLSDA()); }, nullptr, 0},
    {VS_TR("SR(O-PLS) Method for Variable Selection"), "VarSel_SR_OPLS.png", 0x51101, "SR",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelSROPLS(p); },
     [] { return plotDefaults(store().getVarSelSR_OPLS()); }, nullptr, 0},
    {VS_TR("SR(O-PLS-DA) for Variable Selection"), "VarSel_SR_OPLSDA.png", 0x51102, "SR",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelSROPLSDA(p); },
     [] { return plotDefaults(store().getVarSelSR_OPLSDA()); }, nullptr, 0},
    {VS_TR("SR(PCR) for Variable Selection"), "VarSel_SR_PCR.png", 0x51103, "SR",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelSRPCR(p); },
     [] { return plotDefaults(store().getVarSelSR_PCR()); }, nullptr, 0},
    {VS_TR("VIP(PLS) for Variable Selection"), "VarSel_VIP_PLS.png", 0x51105, "VIP",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelVIPPLS(p); },
     [] { return plotDefaults(store().getVarSelVIP_PLS()); }, nullptr, 0},
    {VS_TR("VIP(PLS-DA) for Variable Selection"), "VarSel_VIP_PLSDA.png", 0x51200, "VIP",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelVIPPLSDA(p); },
     [] { return plotDefaults(store().getVarSelVIP_PLSDA()); }, nullptr, 0},
    {VS_TR("VIP(O-PLS) Method for Variable Selection"), "VarSel_VIP_OPLS.png", 0x51201, "VIP",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelVIPOPLS(p); },
     [] { return plotDefaults(store().getVarSelVIP_OPLS()); }, nullptr, 0},
    {VS_TR("VIP (O-PLS-DA) for Variable Selection"), "VarSel_VIP_OPLSDA.png", 0x51202, "VIP",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelVIPOPLSDA(p); },
     [] { return plotDefaults(store().getVarSelVIP_OPLSDA()); }, nullptr, 0},
    {VS_TR("VIP(PCR) for Variable Selection"), "VarSel_VIP_PCR.png", 0x51203, "VIP",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelVIPPCR(p); },
     [] { return plotDefaults(store().getVarSelVIP_PCR()); }, nullptr, 0},
    {VS_TR("UVE(PLS) for Variable Selection"), "VarSel_UVE_PLS.png", 0x51205, "t values",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelPLSUVE(p); },
     [] { return uveDefaults(store().getVarSelPLSUVE()); }, uveValues<NodeCommandVarSelPLSUVE>,
     varSelect_UVE_PropertyWidget::PLS},
    {VS_TR("UVE(PLS-DA) for Variable Selection"), "VarSel_UVE_PLSDA.png", 0x51300, "t values",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelPLSDAUVE(p); },
     [] { return uveDefaults(store().getVarSelPLSDAUVE()); }, uveValues<NodeCommandVarSelPLSDAUVE>,
     varSelect_UVE_PropertyWidget::PLSDA},
    {VS_TR("UVE(O-PLS) Method for Variable Selection"), "VarSel_UVE_OPLS.png", 0x51500, "t values",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelOPLSUVE(p); },
     [] { return uveDefaults(store().getVarSelOPLSUVE()); }, uveValues<NodeCommandVarSelOPLSUVE>,
     varSelect_UVE_PropertyWidget::OPLS},
    {VS_TR("UVE(O-PLS-DA) for Variable Selection"), "VarSel_UVE_OPLSDA.png", 0x51600, "t values",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelOPLSDAUVE(p); },
     [] { return uveDefaults(store().getVarSelOPLSDAUVE()); }, uveValues<NodeCommandVarSelOPLSDAUVE>,
     varSelect_UVE_PropertyWidget::OPLSDA},
    {VS_TR("UVE(PCR) for Variable Selection"), "VarSel_UVE_PCR.png", 0x51400, "t values",
     [](NodeBase* p) -> NodeCommandVarSel* { return new NodeCommandVarSelPCRUVE(p); },
     [] { return uveDefaults(store().getVarSelPCRUVE()); }, uveValues<NodeCommandVarSelPCRUVE>,
     varSelect_UVE_PropertyWidget::PCR},
};

#undef VS_TR

} // namespace

VarSelModelDialog::VarSelModelDialog(Kind kind, QAbstractItemModel* projectModel, NodeBase* projectNode,
                                     QWidget* parent)
    : VarSelectBaseDialog(projectModel, projectNode, parent)
    , m_kind(kind)
{
    const Row& row = kRows[kind];
    setWindowTitle(tr(row.title));
    setWindowIcon(QIcon(QStringLiteral(":/res/") + QLatin1String(row.icon)));
    m_methodCode = row.code;
    // The property widget has to exist before setupBaseUi(), which receives it. Only the UVE kinds
    // create one.
    if (isUVE())
        m_property = new varSelect_UVE_PropertyWidget(varSelect_UVE_PropertyWidget::Model(row.uveModel), this);
    setupBaseUi(m_property);
    // SR and VIP runs take no cross-validation settings, so their page goes.
    // QTabWidget::removeTab() drops the tab without deleting the page widget.
    if (!isUVE())
        m_tabWidget->removeTab(m_tabWidget->indexOf(m_cvPage));
    m_batchNode = std::make_unique<NodeBatchTreatment>(QStringLiteral("Batchtreatment"));
    // The batch node is passed as parent and so is created first. This one command serves every
    // run: runSelection() sets its parameters anew each time, and values() reads the results from
    // it.
    m_command = row.make(m_batchNode.get());
    // UVE takes its component limit from this signal; the other kinds set theirs in
    // selfDoWhenMatChanged().
    if (isUVE())
        connect(this, &VarSelectBaseDialog::updateRangeOfMaxPCSignal, this, &VarSelectBaseDialog::updateRangeOfMaxPC);
    // Ranges come before the defaults because a spin box clamps setValue() to its current range:
    // with a maximum of 99, a stored default of 150 would silently become 99.
    m_thresholdSpin->setRange(0, 10000000);
    if (!isUVE())
        m_thresholdSpin->setSingleStep(0.1);
    m_maxVarNumSpin->setRange(1, 10000000);
    m_maxLVSpin->setRange(1, 10000000);
    setParaDefaultValue();
    m_resultPlot->setAxisTitle(QwtPlot::yLeft, tr(row.axisTitle));
}

VarSelModelDialog::~VarSelModelDialog() = default;

void VarSelModelDialog::setParaDefaultValue()
{
    const Defaults d = kRows[m_kind].defaults();
    m_maxLVSpin->setValue(d.maxPC);
    setCenterMethodIndex(d.center);
    setScaleMethodIndex(d.scale);
    if (isUVE()) {
        setCVTypeIndex(d.cvType);
        m_segNumSpin->setValue(d.fold);
    }
    m_thresholdSpin->setValue(d.threshold);
    // Null for SR and VIP, which have no method widget.
    if (m_property != nullptr)
        m_property->setParaDefaultValue();
}

void VarSelModelDialog::selfDoWhenMatChanged()
{
    if (!isUVE()) {
        const int limit = getMaxComponentNum();
        // The largest choice is one below the limit: 10 gives 1 to 9, and a limit of 1 still gives
        // 1 because of the max(). With zero or less the old range stays. Narrowing the range also
        // pulls down a current value that lies above it.
        if (limit > 0)
            m_maxLVSpin->setRange(1, std::max(1, limit - 1));
    }
    int p = 0;
    // p counts only if the call succeeds. The box is then reset to all variables, so a new matrix
    // replaces whatever number the user had entered.
    if (getVarNum(p) && p > 0) {
        m_maxVarNumSpin->setRange(1, p);
        m_maxVarNumSpin->setValue(p);
    }
}

OtherPara_Basic VarSelModelDialog::basicSnapshot() const
{
    return OtherPara_Basic(getSelectedYTitles(), m_maxLVSpin->value(), getCenterMethod(), getScaleMethod());
}

OtherPara_UVE VarSelModelDialog::uveSnapshot()
{
    // Reads the noise box of m_property, so it may be called for UVE kinds only.
    return OtherPara_UVE(m_property->m_noiseSpin->value(), getSelectedYTitles(), m_maxLVSpin->value(),
                         getCenterMethod(), getScaleMethod(), m_cvCombo->currentIndex(), m_segNumSpin->value(),
                         getCVIndex());
}

void VarSelModelDialog::saveOtherPara()
{
    // Only the snapshot belonging to this kind is written, and isOtherParaChanged() must choose by
    // the same test. Neither snapshot holds the threshold or the maximum variable count; changing
    // those alone does not count as a changed parameter.
    if (isUVE())
        m_savedUVE = uveSnapshot();
    else
        m_savedBasic = basicSnapshot();
}

bool VarSelModelDialog::isOtherParaChanged()
{
    return isUVE() ? m_savedUVE != uveSnapshot() : m_savedBasic != basicSnapshot();
}

arma::mat VarSelModelDialog::values() const
{
    if (isUVE())
        return kRows[m_kind].uveValues(m_command);
    auto* fit = qobject_cast<NodeCommandVarSelPlsFit*>(m_command);
    if (fit == nullptr)
        return arma::mat();
    // Relies on the SR kinds coming first in the enumeration, with SR_PCR the last of them.
    const arma::mat& table = m_kind <= SR_PCR ? fit->SR : fit->VIP;
    // The last row holds the scores to draw: from a table of 7 rows, row index 6 is copied out as
    // a one-row matrix. An empty table gives an empty matrix; without the test, n_rows - 1 would
    // wrap around, as the type is unsigned.
    return table.n_rows > 0 ? arma::mat(table.row(table.n_rows - 1)) : arma::mat();
}

void VarSelModelDialog::doWhenFixedParaChanged()
{
    // Selects again from the scores the command already holds, without refitting. The last
    // argument must agree with the one runSelection() gives showValues().
    reselect(m_command, values(), !isUVE());
}

bool VarSelModelDialog::runSelection()
{
    // Without a working copy the run ends here, before the command's parameters are touched.
    std::unique_ptr<NodeMatrix> copy = workingCopy();
    if (!copy)
        return false;
    setFixedParameters(m_command);
    const auto center = VLT::CDataPretreat::CenterMethod(getCenterMethod());
    const auto scale = VLT::CDataPretreat::ScaleMethod(getScaleMethod());
    // One empty vector fills each row-vector argument that the dialog has no setting for.
    const arma::Row<double> none;
    if (auto* uve = qobject_cast<NodeCommandVarSelUVE*>(m_command)) {
        // The combo index is cast straight to CV_Type, so the entries must stay in the order of
        // that enumeration.
        uve->setParm(1, VLT::CV_Type(m_cvCombo->currentIndex()), VLT::CV_Y_Order(10), m_segNumSpin->value(),
                     m_maxLVSpin->value(), 1, getCVIndex(), m_property->m_noiseSpin->value(), none, none, center,
                     scale);
    } else if (auto* fit = qobject_cast<NodeCommandVarSelPlsFit*>(m_command)) {
        // The discriminant form takes one row vector, the other takes two, hence the separate
        // calls with five and six arguments.
        if (fit->isDiscriminant())
            fit->setParm(VLT::PLS1::PLS_Algorithm(1), m_maxLVSpin->value(), none, center, scale);
        else
            fit->setParm(VLT::PLS1::PLS_Algorithm(1), m_maxLVSpin->value(), none, none, center, scale);
    }
    // Ownership of the copy passes to runBatch(), so it can't be used below. values() must wait
    // until the run has succeeded, since it reads the results from the command.
    if (!runBatch(std::move(copy)))
        return false;
    showValues(m_command, values(), !isUVE());
    return true;
}
