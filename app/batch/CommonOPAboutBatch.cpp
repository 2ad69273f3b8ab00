/*
 * Decides what may go into a batch's list of methods and in what order the list runs, and derives
 * from it what y and which data sets the batch asks for. The rules read the batch node's children
 * directly and keep no state of their own, so each call sees the list as it is at that moment.
 * checkMethodForBatch gives a code that updateAddButton turns into a button state and a hint,
 * while arrangeRunningOrder alone reorders the children. Only the parameter panels are stored in
 * the object, because the widgets handed out depend on them.
 */
#include "batch/CommonOPAboutBatch.h"

#include "panels/PretreatPropertyDlgs.h"
#include "widgets/Prompt.h"

#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelPCR.h"
#include "commands/NodeCommandModelPLS.h"
#include "commands/NodeCommandModelPLS2.h"
#include "commands/NodeCommandModelPLSDA.h"
#include "commands/NodeCommandModelSVC.h"
#include "commands/NodeCommandModelSVR.h"
#include "core/NodeType.h"
#include "pretreat/NodeCommandPretreat.h"
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"
#include "pretreat/NodeCommandPretreatCalculate.h"
#include "pretreat/NodeCommandPretreatInterpolate.h"
#include "pretreat/NodeCommandPretreatNormalize.h"
#include "pretreat/NodeCommandPretreatOSC.h"
#include "varsel/NodeCommandVarSel.h"

#include <QAbstractButton>
#include <QModelIndex>
#include <QComboBox>
#include <QLabel>

using namespace VLT::Interfaces;

namespace {

// The cast also matches classes derived from Node, so naming a family's base class covers its
// members. A null node gives false.
template<typename Node>
bool is(const NodeBase* node)
{
    return qobject_cast<const Node*>(node) != nullptr;
}

template<typename... Classes>
bool isAnyOf(const NodeBase* node)
{
    return (is<Classes>(node) || ...);
}

using ClassTest = bool (*)(const NodeBase*);

// A batch holds at most one method of each of these families.
const ClassTest kGroups[] = {
    &is<NodeCommandPretreatCalculate>,   &is<NodeCommandPretreatSmoothing>,
    &is<NodeCommandPretreatNormalize>,   &is<NodeCommandPretreatDerivative>,
    &is<NodeCommandPretreatBaseLineRemove>, &is<NodeCommandPretreatAliment>,
    &is<NodeCommandVarSel>,
};

// Models that need exactly one y column. PLS2, which takes several, is kept out because
// checkMethodForBatch sets the two kinds against each other; MLR is in neither, so it can join
// both.
bool isSingleYModel(const NodeBase* node)
{
    return isAnyOf<NodeCommandModelKNN, NodeCommandModelPCAMD, NodeCommandModelPLSDA, NodeCommandModelPLS2DA,
                   NodeCommandModelOPLSDA, NodeCommandModelSVC, NodeCommandModelPCR, NodeCommandModelPLS,
                   NodeCommandModelOPLS, NodeCommandModelSVR>(node);
}

// Stops at the first match and gives false for an empty batch. The batch itself must not be null.
template<typename Test>
bool anyChild(const NodeBase* batch, Test test)
{
    for (NodeBase* child : batch->GetChildren())
        if (test(child))
            return true;
    return false;
}

// Compares the exact node type instead of casting, so other methods of the same families are not
// refused.
bool isManualOperation(const NodeBase* node)
{
    const NodeBase::NodeType type = node->GetNodeType();
    return type == NodeBase::NT_NodeCommandPretreatBaseLineRemoveManual
           || type == NodeBase::NT_NodeCommandPretreatAlimentManual;
}

// Takes the child out and appends it; true when a pretreatment followed it.
bool moveToEnd(NodeBase* batch, int row)
{
    // This is a reference to the batch's own list, so the neighbour has to be looked at before the
    // child is taken out. Only the child directly after the row counts.
    const QList<NodeBase*>& children = batch->GetChildren();
    const bool misplaced = row + 1 < children.size() && is<NodeCommandPretreat>(children.at(row + 1));
    batch->PushBackChildNode(batch->takeChildNode(row));
    return misplaced;
}

} // namespace

CommonOPAboutBatch::CommonOPAboutBatch(QObject* parent) : QObject(parent) {}

CommonOPAboutBatch::~CommonOPAboutBatch() = default;

const QString& CommonOPAboutBatch::rearrangedText()
{
    static const QString text = tr("Sequence of the Added Methods were automatically Re-arranged according to "
                                   "the Logistic Running Order!");
    return text;
}

int CommonOPAboutBatch::checkMethodForBatch(NodeBase* candidate, NodeBase* batch)
{
    // The order of the tests decides which reason the user reads: a second copy of a listed method
    // is reported as already added, although it would fail the group test too.
    if (!candidate || !batch)
        return NotAMethod;
    if (isManualOperation(candidate))
        return ManualOperation;
    const NodeBase::NodeType type = candidate->GetNodeType();
    if (anyChild(batch, [type](const NodeBase* child) { return child->GetNodeType() == type; }))
        return AlreadyAdded;
    if (!candidate->GetChildren().isEmpty())
        return NotAMethod;
    for (ClassTest group : kGroups) {
        if (group(candidate))
            if (anyChild(batch, group))
                return SameGroup;
    }
    // One y column and several cannot be served by the same batch. With PLS2 listed, a PLS
    // candidate gets SeveralYPresent; with PLS listed, a PLS2 candidate gets SingleYPresent.
    if (is<NodeCommandModel>(candidate) || is<NodeCommandPretreatOSC>(candidate)) {
        if (isSingleYModel(candidate) && anyChild(batch, &is<NodeCommandModelPLS2>))
            return SeveralYPresent;
        if (is<NodeCommandModelPLS2>(candidate) && anyChild(batch, &isSingleYModel))
            return SingleYPresent;
    }
    return AddAllowed;
}

QString CommonOPAboutBatch::addVerdictText(int code)
{
    switch (code) {
    case AddAllowed:
        return QStringLiteral(" ");
    case ManualOperation:
        return tr("The Methods with Manual Operation cannot be Included in Batch Processing.");
    case AlreadyAdded:
        return tr("This Method was Added already.");
    case NotAMethod:
        return tr("This Node is not a Valid Method.");
    case SameGroup:
        return tr("A Method included in the same Group was Added already.");
    case SingleYPresent:
    case SeveralYPresent:
        return tr("At Least one Method with Dependent Variable y were Added in the List.");
    default:
        return tr("Unknown Errors Happen.");
    }
}

void CommonOPAboutBatch::updateAddButton(const QModelIndex& current, QAbstractButton* add, QLabel* hint,
                                         NodeBase* batch)
{
    // Starts from the disabled state with no hint, so an invalid index or one without a node needs
    // no further handling.
    add->setEnabled(false);
    hint->setText(QString());
    // The method trees carry their node as the index's internal pointer.
    NodeBase* candidate = current.isValid() ? static_cast<NodeBase*>(current.internalPointer()) : nullptr;
    if (!candidate)
        return;
    const int code = checkMethodForBatch(candidate, batch);
    add->setEnabled(code == AddAllowed);
    hint->setText(addVerdictText(code));
}

void CommonOPAboutBatch::setMoveButtonsEnabled(const QModelIndex& current, QAbstractButton* up,
                                               QAbstractButton* down, NodeBase* batch)
{
    // A null batch counts as empty, and fewer than two children leave both buttons off. With three
    // children, row 0 can only go down, row 2 only up and row 1 both ways.
    const int n = batch ? batch->GetChildren().size() : 0;
    const int r = current.row();
    const bool usable = current.isValid() && current.column() >= 0 && r >= 0 && n >= 2;
    up->setEnabled(usable && r > 0);
    down->setEnabled(usable && r < n - 1);
}

bool CommonOPAboutBatch::checkInterpolationMethods(NodeBase* batch)
{
    // No batch or no interpolation step means there is nothing to object to, so the check passes
    // without a prompt.
    auto* interpolation = batch ? batch->GetFirstChildOfClass<NodeCommandPretreatInterpolate>() : nullptr;
    if (!interpolation || !interpolation->getxOldName().isEmpty())
        return true;
    Prompt::warning(nullptr, tr("Warning!"), tr("Methods for Interpolation is Empty, Please Re-input."));
    return false;
}

bool CommonOPAboutBatch::arrangeRunningOrder(NodeBase* batch)
{
    bool misplaced = false;
    // A copy of the list, so moving a child inside the loop does not disturb the iteration. The
    // selection goes to the end before the models do, which leaves it between the pretreatments
    // and the models.
    const QList<NodeBase*> children = batch->GetChildren();
    for (int row = 0; row < children.size(); ++row) {
        if (is<NodeCommandVarSel>(children.at(row))) {
            // The move stands left of the || so that it still happens when misplaced is already
            // true.
            misplaced = moveToEnd(batch, row) || misplaced;
            break;
        }
    }
    // Backwards twice: the first pass notes misplacements and reverses the
    // models, the second restores their relative order.
    for (int row = batch->GetChildren().size() - 1; row >= 0; --row)
        if (is<NodeCommandModel>(batch->GetChildren().at(row)))
            misplaced = moveToEnd(batch, row) || misplaced;
    // Going backwards, a move shifts only rows already visited. For model A, pretreatment P, model
    // B, the first pass gives P, B, A and reports a misplacement, since P followed A; this pass
    // gives P, A, B. Its return values are dropped because the first pass has noted the
    // misplacements.
    for (int row = batch->GetChildren().size() - 1; row >= 0; --row)
        if (is<NodeCommandModel>(batch->GetChildren().at(row)))
            moveToEnd(batch, row);
    return misplaced;
}

int CommonOPAboutBatch::getMethodYType(NodeBase* method)
{
    if (is<NodeCommandModelPLS2>(method))
        return 3;
    if (is<NodeCommandModelMLR>(method))
        return 2;
    if (is<NodeCommandPretreatOSC>(method) || is<NodeCommandVarSel>(method) || isSingleYModel(method))
        return 1;
    return 0;
}

int CommonOPAboutBatch::getBatchYType(NodeBase* batch)
{
    int best = 0;
    // Several y outranks one y, which outranks y for MLR.
    static const int rank[] = {0, 2, 1, 3};
    // The codes are not in order of strength, hence the rank table. MLR (code 2, rank 1) followed
    // by PLS (code 1, rank 2) gives 1, where a plain maximum would give 2.
    for (NodeBase* child : batch->GetChildren()) {
        const int type = getMethodYType(child);
        if (rank[type] > rank[best])
            best = type;
    }
    return best;
}

void CommonOPAboutBatch::getBatchSetNeeds(bool& validation, bool& prediction, NodeBase* batch)
{
    // Both flags are cleared first, so the caller's old values do not survive. K-means asks for a
    // prediction set only, and a child matching neither branch adds nothing.
    validation = false;
    prediction = false;
    for (NodeBase* child : batch->GetChildren()) {
        if (validation && prediction)
            break;
        // OPLS-DA is validated and predicted like its sibling models.
        if (isAnyOf<NodeCommandModelKNN, NodeCommandModelPLSDA, NodeCommandModelPLS2DA, NodeCommandModelOPLSDA,
                    NodeCommandModelSVC, NodeCommandModelPCR, NodeCommandModelPLS, NodeCommandModelPLS2,
                    NodeCommandModelOPLS, NodeCommandModelPCA, NodeCommandModelPCAMD, NodeCommandModelMLR,
                    NodeCommandModelSVR>(child)) {
            validation = true;
            prediction = true;
        } else if (is<NodeCommandModelKMeans>(child)) {
            prediction = true;
        }
    }
}

QWidget* CommonOPAboutBatch::createParameterPanel(NodeBase* method)
{
    // The leading :: is needed because this method hides the free function of the same name.
    ParameterPanel panel = ::createParameterPanel(method, false);
    if (!panel)
        return nullptr;
    // In a batch, y comes from the Apply Batch dialog.
    if (auto* osc = panel.as<pretreatOSCPropertyDlg>()) {
        osc->m_responseLabel->hide();
        osc->m_response->hide();
    }
    // The data's axis names are unknown here: the stored name is typed in.
    if (auto* interpolation = panel.as<pretreatInterpolatePropertyDlg>()) {
        auto* command = qobject_cast<NodeCommandPretreatInterpolate*>(method);
        const QString name = command ? command->getxOldName() : QString();
        // The box must be editable before the text is set: a fixed combo box ignores a text that
        // is not among its items.
        interpolation->m_labelName->setEditable(true);
        interpolation->m_labelName->setCurrentText(name);
    }
    // The view is fetched before the panel is moved into m_panels, since the moved-from panel can
    // no longer be asked for it.
    QWidget* view = panel.view();
    m_panels.push_back(std::move(panel));
    return view;
}

int CommonOPAboutBatch::keptPanelCount() const
{
    // Counts the entries that still test true rather than taking the vector's size, because
    // entries are not erased here.
    int alive = 0;
    for (const ParameterPanel& panel : m_panels)
        alive += panel ? 1 : 0;
    return alive;
}
