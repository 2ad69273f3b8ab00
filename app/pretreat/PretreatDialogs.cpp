/*
 * Sets up the concrete pretreatment dialogs: each constructor gives its title and icon, and the
 * overrides fit the parameter panel to the data at hand. When the chosen data changes,
 * selfDoWhenMatChanged reads the column or sample count and narrows the spin boxes, so that the
 * limits follow the matrix. When a count cannot be had, the ranges it would set stay as they were.
 * Normalisation picks one of several commands at run time, interpolation refuses data without an X
 * axis, and OSC insists on a response variable before it runs.
 */
#include "pretreat/PretreatDialogs.h"

#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeView>

#include <algorithm>

using namespace VLT::Interfaces;

namespace {

// The polynomial order stays below the window.
void limitDegree(QSpinBox* degree, const QSpinBox* left, const QSpinBox* right)
{
    // With 3 points left and 3 right the order may be 1 to 5. For very small windows, such as 0
    // and 0, the sum falls below 1 and max keeps the range at 1 to 1.
    degree->setRange(1, std::max(1, left->value() + right->value() - 1));
}

void limitWindows(QSpinBox* left, QSpinBox* right, int minimum, int maximum)
{
    // setRange also pulls a current value that lies outside back into the range, so code that
    // reads the sides, like limitDegree, has to run after this.
    left->setRange(minimum, maximum);
    right->setRange(minimum, maximum);
}

} // namespace

// ------------------------------------------------------------------ COW

Aliment_COWDialg::Aliment_COWDialg(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("COW (Correlation Optimized Warping) Method for Alignment"),
                    QStringLiteral("Pretreat_AlimentCOW.png"));
}

// Called on a finished dialog: it replaces the title given by the constructor and turns the dialog
// into the first of two steps.
void Aliment_COWDialg::setManualOperationMode()
{
    useAsFirstStep(tr("COW with Manual Operation"));
}

// The segment length is limited by the columns, the reference by the samples. The two counts are
// asked for separately, so one range can be updated even if the other count is not available.
void Aliment_COWDialg::selfDoWhenMatChanged()
{
    int n = 0;
    if (getVariableCount(n))
        panel()->m_segment->setRange(5, n - 1);
    int m = 0;
    QVector<QString> titles;
    // The reference is a 1-based sample number: 12 samples give 1 to 12.
    if (getSampleCountAndYTitles(m, titles))
        panel()->m_reference->setRange(1, m);
}

// --------------------------------------------------------------- airPLS

BaseLineRemove_airPLSDialog::BaseLineRemove_airPLSDialog(ProjectTreeModel* treeModel, NodeBase* project,
                                                         QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("airPLS Method for Baseline Correction"), QStringLiteral("Pretreat_AirPLS.png"));
}

void BaseLineRemove_airPLSDialog::setManualOperationMode()
{
    useAsFirstStep(tr("airPLS with Manual Operation for Baseline Correction"));
}

// ---------------------------------------------------------------- offset

BaseLineRemove_Offset::BaseLineRemove_Offset(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPlainDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("Linear Offset Method for Baseline Correction"), QStringLiteral("Pretreat_Offset.png"));
}

// ---------------------------------------------------- centring, scaling

CenterScaleDialog::CenterScaleDialog(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("Variable Scaling."), QStringLiteral("Pretreat_GroupCenterScale.png"));
}

// ------------------------------------------------------------ derivatives

DeriDiffDlg::DeriDiffDlg(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("Direct Difference Method for Derivative"), QStringLiteral("Pretreat_Derivative_Diff.png"));
}

void DeriDiffDlg::selfDoWhenMatChanged()
{
    int n = 0;
    // Ten columns allow 1 to 9. With a single column the upper end would be 0, and Qt then raises
    // it to the lower end, giving 1 to 1.
    if (getVariableCount(n))
        panel()->m_order->setRange(1, n - 1);
}

GapDlg::GapDlg(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("Gap Method for Derivative"), QStringLiteral("Pretreat_Derivative_Gap.png"));
}

void GapDlg::selfDoWhenMatChanged()
{
    int n = 0;
    if (getVariableCount(n))
        panel()->m_gap->setRange(1, n - 1);
}

GapSegDlg::GapSegDlg(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("Gap-Seg Method for Derivative"), QStringLiteral("Pretreat_Derivative_GapSeg.png"));
}

void GapSegDlg::selfDoWhenMatChanged()
{
    int n = 0;
    if (!getVariableCount(n))
        return;
    // Both limits come from the column count alone; the segment and the gap do not restrict each
    // other here.
    panel()->m_segment->setRange(1, n - 1);
    panel()->m_gap->setRange(1, n - 1);
}

DeriSGDlg::DeriSGDlg(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent, true)
{
    setTitleAndIcon(tr("Savitzky-Golay Method for Derivative"), QStringLiteral("Pretreat_Derivative_SG.png"));
}

void DeriSGDlg::selfDoWhenMatChanged()
{
    int n = 0;
    if (!getVariableCount(n))
        return;
    pretreatDerivativeSGPropertyDlg* p = panel();
    // The order matters, as each limit depends on the value the step before may have changed:
    // sides, then degree, then derivative. With both sides at 2 the degree ends at 3; if the
    // degree is 2, the derivative runs from 1 to 2, and it never goes above 3.
    limitWindows(p->m_left, p->m_right, 1, n - 1);
    limitDegree(p->m_degree, p->m_left, p->m_right);
    p->m_derivative->setRange(1, std::min(p->m_degree->value(), 3));
}

// ------------------------------------------------------------ detrending

DeTrendingDialog::DeTrendingDialog(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("De-trending."), QStringLiteral("Pretreat_GroupDeTrending.png"));
}

// --------------------------------------------------------- interpolation

InterpolateDialog::InterpolateDialog(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("Interpolation"), QStringLiteral("Pretreat_GroupInterpolate.png"));
}

// Turns the data away before the base class adds it to the choice, so a refused matrix leaves the
// chosen list as it was.
void InterpolateDialog::addMatrix(bool checked)
{
    // The tree's current node is looked up again by GUID in the project. No current node, no
    // project or no match all end as a null node, which the casts below pass on and the X check
    // catches.
    NodeBase* current = currentTreeNode();
    NodeBase* node = current != nullptr && m_project != nullptr ? m_project->FindNodeInWholeTree(current->GetGUID())
                                                                : nullptr;
    // A matrix shows its own X axis, a set that of the matrix it selects from.
    const NodeMatrix* owner = qobject_cast<NodeMatrix*>(node);
    // Comes after the matrix cast on purpose: for a set the parent's axis replaces whatever the
    // first cast found.
    if (auto* set = qobject_cast<NodeMatrixSubSet*>(node))
        owner = set->getParentMatrix();
    const arma::Mat<double>* x = owner != nullptr ? owner->getX() : nullptr;
    if (x == nullptr || x->n_rows == 0 || x->n_cols == 0) {
        Prompt::warning(this, tr("Warning!"), tr("No X-axis is Included in the Selected Data and cannot be Processed."));
        return;
    }
    PretreatBaseDialog::addMatrix(checked);
}

void InterpolateDialog::selfDoWhenMatChanged()
{
    // The titles and X values are read from m_input, so it has to be prepared for the new choice
    // first.
    if (!prepareInputMatrix() || m_input == nullptr)
        return;
    pretreatInterpolatePropertyDlg* p = panel();
    // Emptied first, or the titles of the previous matrix would remain beside the new ones.
    p->m_labelName->clear();
    for (const QString& title : m_input->getX_Title())
        p->m_labelName->addItem(title);
    // Data without X values never gets here by Add; an opener's direct choice
    // may: the ranges then stay as they are.
    const arma::Mat<double>* x = m_input->getX();
    if (x == nullptr || x->n_elem == 0)
        return;
    const double low = x->min();
    const double high = x->max();
    // For X from 400 to 2500 the start may be 400 to 2499.99 and the end 400.01 to 2500, and the
    // full span is preset. Each range is set before its value, because setValue clamps to the
    // range in force.
    p->m_start->setRange(low, high - 0.01);
    p->m_start->setValue(low);
    p->m_end->setRange(low + 0.01, high);
    p->m_end->setValue(high);
}

// -------------------------------------------------------------- smoothing

MedianFilterDlg::MedianFilterDlg(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent, true)
{
    setTitleAndIcon(tr("Median Filter Method for Smoothing."), QStringLiteral("Pretreat_MedianFilter.png"));
}

void MedianFilterDlg::selfDoWhenMatChanged()
{
    int n = 0;
    // A side may be 0 here, which allows a window reaching to one side only. The Savitzky-Golay
    // derivative dialog starts its sides at 1 instead.
    if (getVariableCount(n))
        limitWindows(panel()->m_left, panel()->m_right, 0, n);
}

MoveAverageDlg::MoveAverageDlg(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent, true)
{
    setTitleAndIcon(tr("Moving Average for Smoothing."), QStringLiteral("Pretreat_MoveAverage.png"));
}

void MoveAverageDlg::selfDoWhenMatChanged()
{
    int n = 0;
    // Each side is limited on its own by the column count; their sum is not checked here.
    if (getVariableCount(n))
        limitWindows(panel()->m_left, panel()->m_right, 0, n);
}

GaussiaFilterDlg::GaussiaFilterDlg(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent, true)
{
    setTitleAndIcon(tr("Gaussian Filter for Smoothing."), QStringLiteral("Pretreat_GaussiaFilter.png"));
}

void GaussiaFilterDlg::selfDoWhenMatChanged()
{
    int n = 0;
    if (getVariableCount(n))
        limitWindows(panel()->m_left, panel()->m_right, 0, n);
}

SGDlg::SGDlg(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent, true)
{
    setTitleAndIcon(tr("Savitzky Golay Method for Derivative"), QStringLiteral("Pretreat_SG.png"));
}

void SGDlg::selfDoWhenMatChanged()
{
    int n = 0;
    if (!getVariableCount(n))
        return;
    // The sides are clamped first, since the degree limit is worked out from their values. With 5
    // left and 4 right the degree may be 1 to 8.
    limitWindows(panel()->m_left, panel()->m_right, 0, n);
    limitDegree(panel()->m_degree, panel()->m_left, panel()->m_right);
}

SmoothPLSDlg::SmoothPLSDlg(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("Penalized Least Squares"), QStringLiteral("Pretreat_PLS.png"));
}

void SmoothPLSDlg::selfDoWhenMatChanged()
{
    int n = 0;
    // For 100 columns the difference order may be 1 to 99.
    if (getVariableCount(n))
        panel()->m_diffOrder->setRange(1, n - 1);
}

// ------------------------------------------------- scatter, noise, quantile

MSCDialog::MSCDialog(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("MSC"), QStringLiteral("Pretreat_GroupMSC.png"));
}

NoiseDialog::NoiseDialog(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("Add Noise"), QStringLiteral("Pretreat_GroupNoise.png"));
}

QuantileNormDialog::QuantileNormDialog(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("Quantile"), QStringLiteral("Pretreat_GroupQuantileNorm.png"));
}

ReduceAverageDialog::ReduceAverageDialog(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("Reduce Average"), QStringLiteral("Pretreat_GroupReduceAverage.png"));
}

void ReduceAverageDialog::selfDoWhenMatChanged()
{
    int n = 0;
    // Integer division rounds down, so 9 columns give factors 2 to 4. Below 4 columns the upper
    // end would drop under 2 or equal it, and Qt keeps the range at 2 to 2.
    if (getVariableCount(n))
        panel()->m_factor->setRange(2, n / 2);
}

// ---------------------------------------------------------- normalisation

NormalizeDlg::NormalizeDlg(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatBaseDialog(treeModel, project, parent)
{
    // One command for each kind, held by the dialog for its whole life, so switching kinds just
    // selects another one. The peak command must exist before the panel, which is built on it
    // below.
    m_commands[Area] = std::make_unique<NodeCommandPretreatNormalizeAreaNorm>(nullptr);
    m_commands[UnitVector] = std::make_unique<NodeCommandPretreatNormalizeUnitVector>(nullptr);
    m_commands[Mean] = std::make_unique<NodeCommandPretreatNormalizeMeanNorm>(nullptr);
    m_commands[Max] = std::make_unique<NodeCommandPretreatNormalizeMaxNorm>(nullptr);
    m_commands[Range] = std::make_unique<NodeCommandPretreatNormalizeRangeNorm>(nullptr);
    m_commands[Peak] = std::make_unique<NodeCommandPretreatNormalizePeakNorm>(nullptr);
    // The whole panel with its kind buttons; hosts that edit one peak step
    // get it from the factory with the peak index alone.
    auto* normalize = new preNormalizePropertyDlg(m_commands[Peak].get());
    m_panel = ParameterPanel(normalize, normalize->m_paraGroupBox);
    initLayout(normalize->m_paraGroupBox);
    // A change in the panel goes the same way as a change of data, so the base class decides in
    // one place whether to calculate again.
    connect(normalize, &preNormalizePropertyDlg::paraChanged, this, &PretreatBaseDialog::doWhenParaOrMatChanged);
    setTitleAndIcon(tr("Sample Normalization"), QStringLiteral("Pretreat_GroupNormalization.png"));
}

NormalizeDlg::~NormalizeDlg() = default;

// Returns the command of the first checked button. The dialog keeps owning it, so callers must not
// delete it.
NodeCommandPretreatNormalize* NormalizeDlg::currentCommand() const
{
    const preNormalizePropertyDlg* p = panel();
    const std::pair<QRadioButton*, Kind> kinds[] = {{p->m_areaBtn, Area}, {p->m_unitVectorBtn, UnitVector},
                                                    {p->m_meanBtn, Mean}, {p->m_maxBtn, Max},
                                                    {p->m_rangeBtn, Range}, {p->m_peakBtn, Peak}};
    for (const auto& kind : kinds)
        if (kind.first->isChecked())
            return m_commands[kind.second].get();
    // Reached when no button is checked; the area command is the fallback, so the result is never
    // a null choice of kind.
    return m_commands[Area].get();
}

void NormalizeDlg::calculate()
{
    // The command is looked up on every run, so the button checked at that moment counts and not
    // the one at the last run.
    calculateWith(currentCommand());
}

void NormalizeDlg::passValues()
{
    // The panel was built on the peak command, so its values belong to that one; for the other
    // kinds there is nothing to write.
    if (panel()->m_peakBtn->isChecked())
        panel()->setParas();
}

void NormalizeDlg::selfDoWhenMatChanged()
{
    int n = 0;
    // The peak is a 1-based column number, so all n columns can be chosen, unlike the n - 1 limits
    // of the derivative dialogs.
    if (getVariableCount(n))
        panel()->m_peakIndex->setRange(1, n);
}

void NormalizeDlg::setParaDefaultValue()
{
    panel()->loadDefaultValues();
}

// -------------------------------------------------------------------- OSC

OSCDialog::OSCDialog(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPanelDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("OSC"), QStringLiteral("Pretreat_GroupOSC.png"));
}

void OSCDialog::selfDoWhenMatChanged()
{
    int n = 0;
    if (getVariableCount(n))
        panel()->m_components->setRange(1, n - 1);
    int m = 0;
    QVector<QString> titles;
    if (!getSampleCountAndYTitles(m, titles))
        return;
    // The list is rebuilt for the new data, so an earlier selection is lost and the first title
    // becomes current. Without titles the box stays empty, and responseChosen then stops the run.
    panel()->m_response->clear();
    for (const QString& title : titles)
        panel()->m_response->addItem(title);
}

bool OSCDialog::responseChosen()
{
    QComboBox* response = panel()->m_response;
    // isVisibleTo asks whether the box would show once the dialog does, so the check also works
    // while the dialog itself is not on screen. A hidden box means no response is asked for, and
    // the run may go ahead.
    if (response->isVisibleTo(this) && response->currentText().isEmpty()) {
        Prompt::warning(this, tr("Warning!"), tr("Please Select Dependent Variable y First."));
        return false;
    }
    return true;
}

bool OSCDialog::readyToRun()
{
    // Guards the runs that do not start with OK, such as those after a parameter change.
    return responseChosen();
}

QStringList OSCDialog::responseTitles() const
{
    // A list of one title, the form applyCommand takes; the title is empty when the box has no
    // selection.
    return {panel()->m_response->currentText()};
}

void OSCDialog::doThisAfterPressOK()
{
    // With nothing chosen this returns before responseChosen can show its warning. Checking the
    // response here stops OK before the base class starts, so a missing response gives one warning
    // and leaves the dialog open.
    if (chosenGUIDs().isEmpty() || !responseChosen())
        return;
    PretreatPanelDialog::doThisAfterPressOK();
}

// ------------------------------------------------------- SNV, transpose

SNVDlg::SNVDlg(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPlainDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("SNV Transformation"), QStringLiteral("Pretreat_GroupSNV.png"));
}

TransposeDlg::TransposeDlg(ProjectTreeModel* treeModel, NodeBase* project, QWidget* parent)
    : PretreatPlainDialog(treeModel, project, parent)
{
    setTitleAndIcon(tr("Data Transpose"), QStringLiteral("Pretreat_GroupTranspose.png"));
}
