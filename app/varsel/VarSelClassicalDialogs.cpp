// Stepwise-MLR, weighted-W and unweighted-W selection dialogs.

#include "VarSelClassicalDialogs.h"

#include "batch/NodeBatchTreatment.h"
#include "matrix/NodeMatrix.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/NodeCommandVarSelClassSeparation.h"
#include "varsel/NodeCommandVarSelStepMLR.h"

#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <qwt_plot.h>


using namespace VLT::Interfaces;

namespace {

// What sets one dialog apart, as plain data. The texts are kept untranslated and pass through tr()
// when a dialog is built, with VarSelClassicalDialog as their context.
struct Row
{
    const char* title;
    const char* icon;
    int code;
    // Null for stepwise MLR, which has no score axis to name.
    const char* axisTitle;
};

// The row is picked by the number of the enum value, so the rows must follow the order of Kind:
// WeightedW is 1 and takes the second row.
const Row& rowOf(VarSelClassicalDialog::Kind kind)
{
    static const Row rows[] = {
        {QT_TRANSLATE_NOOP("VarSelClassicalDialog", "Stepwise MLR Method for Variable Selection"),
         "VarSel_StepMLR.png", 0x50500, nullptr},
        {QT_TRANSLATE_NOOP("VarSelClassicalDialog", "Weighted Method for Variable Selection"),
         "VarSel_WeightedW.png", 0x50300, QT_TRANSLATE_NOOP("VarSelClassicalDialog", "Weighted w")},
        {QT_TRANSLATE_NOOP("VarSelClassicalDialog", "Unweighted Method for Variable Selection"),
         "VarSel_UnweightedW.png", 0x50400, QT_TRANSLATE_NOOP("VarSelClassicalDialog", "Unweighted w")},
    };
    return rows[int(kind)];
}

} // namespace

VarSelClassicalDialog::VarSelClassicalDialog(Kind kind, QAbstractItemModel* projectModel, NodeBase* projectNode,
                                             QWidget* parent)
    : VarSelectBaseDialog(projectModel, projectNode, parent)
    , m_kind(kind)
{
    const Row& row = rowOf(kind);
    setWindowTitle(tr(row.title));
    setWindowIcon(QIcon(QStringLiteral(":/res/") + QLatin1String(row.icon)));
    m_methodCode = row.code;
    // The table, spin boxes and plot used further down belong to the base, so its setup comes
    // first.
    setupBaseUi(nullptr);
    hideModelParameters();
    const bool stepwise = kind == Kind::StepMLR;
    // values() is empty for stepwise MLR, so its table goes without the second column.
    if (stepwise) {
        m_resultTable->removeColumn(1);
        arrangeResultAndThresholdLayout(false, true);
    }
    // The batch node must exist before the command, which takes it as parent.
    m_batchNode = std::make_unique<NodeBatchTreatment>(QStringLiteral("Batchtreatment"));
    switch (kind) {
    case Kind::StepMLR: m_command = new NodeCommandVarSelStepMLR(m_batchNode.get()); break;
    case Kind::WeightedW: m_command = new NodeCommandVarSelWeightedW(m_batchNode.get()); break;
    case Kind::UnweightedW: m_command = new NodeCommandVarSelUnweightedW(m_batchNode.get()); break;
    }
    // The ranges are set before the default value, since a spin box cuts a value to the range it
    // has at that moment.
    if (stepwise) {
        m_thresholdSpin->setSingleStep(0.01);
        m_thresholdSpin->setRange(0.01, 0.99);
    } else {
        m_thresholdSpin->setSingleStep(0.1);
        m_thresholdSpin->setRange(0, 10000000);
    }
    m_maxVarNumSpin->setRange(1, 10000000);
    m_thresholdSpin->setValue(defaultThreshold());
    if (row.axisTitle != nullptr)
        m_resultPlot->setAxisTitle(QwtPlot::yLeft, tr(row.axisTitle));
}

VarSelClassicalDialog::~VarSelClassicalDialog() = default;

double VarSelClassicalDialog::defaultThreshold() const
{
    NodeDefultValue& defaults = *NodeDefultValue::Instance();
    switch (m_kind) {
    case Kind::StepMLR: return defaults.getVarSelStepMLR().getThreShold();
    case Kind::WeightedW: return defaults.getVarSelWeightedW().getThreShold();
    case Kind::UnweightedW: return defaults.getVarSelUnweightedW().getThreShold();
    }
    // None of the three kinds gets here; the line gives the function a value on every path.
    return 1.0;
}

arma::mat VarSelClassicalDialog::values() const
{
    if (auto* w = qobject_cast<NodeCommandVarSelWeightedW*>(m_command))
        return arma::mat(w->getW());
    if (auto* w = qobject_cast<NodeCommandVarSelUnweightedW*>(m_command))
        return arma::mat(w->getW());
    return arma::mat();
}

void VarSelClassicalDialog::setParaDefaultValue()
{
    m_thresholdSpin->setValue(defaultThreshold());
}

// A matrix of 50 variables gives the range 1 to 50 and the value 50. With p of 0 the range is 1 to
// 1 and the value is cut to 1. If the number cannot be had, both stay as they were.
void VarSelClassicalDialog::selfDoWhenMatChanged()
{
    int p = 0;
    if (getVarNum(p)) {
        m_maxVarNumSpin->setRange(1, std::max(1, p));
        m_maxVarNumSpin->setValue(p);
    }
    if (m_kind == Kind::StepMLR)
        for (QWidget* w : std::initializer_list<QWidget*>{m_forceIncludeEdit, m_forceExcludeEdit, m_includeSelectBtn,
                                                          m_excludeSelectBtn})
            w->setEnabled(false);
}

void VarSelClassicalDialog::saveOtherPara()
{
    m_saved = OtherPara_Y(getSelectedYTitles());
}

// Compares the y titles alone; the threshold and the largest number of variables do not count
// here.
bool VarSelClassicalDialog::isOtherParaChanged()
{
    return m_saved != OtherPara_Y(getSelectedYTitles());
}

void VarSelClassicalDialog::doWhenFixedParaChanged()
{
    // The W kinds select again from the scores that the command already holds.
    if (m_kind != Kind::StepMLR) {
        reselect(m_command, values(), true);
        return;
    }
    // Stepwise keeps the selection of its run; the new values apply at the next.
    relist(m_command);
}

// A missing copy or a failed run ends with false before any result is listed or drawn. The fixed
// parameters go to the command before it runs.
bool VarSelClassicalDialog::runSelection()
{
    std::unique_ptr<NodeMatrix> copy = workingCopy();
    if (!copy)
        return false;
    setFixedParameters(m_command);
    if (m_kind == Kind::UnweightedW) {
        // A short computation: it runs here, without the batch-run dialog.
        if (!runHere(std::move(copy), "VarSelectDlg_UnweightedW::on_computeBtn_clicked"))
            return false;
    } else if (!runBatch(std::move(copy))) {
        return false;
    }
    if (m_kind == Kind::StepMLR) {
        listSelection(m_command);
    } else {
        showValues(m_command, values(), true);
    }
    return true;
}
