/*
 * Lets the user load one matrix node at a time, hands it to the plot widget and builds a corrected
 * copy on request. The constructor creates the controls and wires them to the plot, which finds
 * several of them later by object name. Loading fills the plot and asks it for the first group of
 * samples; the group buttons then pass the group size on by signal. The loaded node decides what
 * is allowed: while it is set no other can be added, and without it group changes and the result
 * are refused.
 */
#include "BaseLineRemove_Manual.h"

#include "BaseLineRemove_Manual_Plot.h"
#include "ManualPlotParts.h"
#include "tree/DataTreeStart.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/MemoryGuard.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeView>

using namespace VLT::Interfaces;

namespace {

// The object name matters: the plot and its samples find these boxes with findChild, so a name
// changed here must be changed there too. The box has no parent until a layout adopts it.
QCheckBox* checkBox(const QString& text, const QString& name, bool checked)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

// The names of three of these boxes are looked up again in slot_checkBoxChanged to enable or
// disable them as a whole.
QGroupBox* groupBox(const QString& title, const QString& name, int maxWidth)
{
    auto* box = new QGroupBox(title);
    box->setObjectName(name);
    box->setMaximumWidth(maxWidth);
    return box;
}

} // namespace

BaseLineRemove_Manual::BaseLineRemove_Manual(int method, QAbstractItemModel* model, NodeBase* target)
    : QDialog(nullptr), m_method(method), m_model(model), m_target(target)
{
    setWindowTitle(tr("Manual Operation for Baseline Correction"));
    setWindowIcon(QIcon(QStringLiteral(":/res/") + QStringLiteral("Pretreat_Manual.png")));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    m_tree = new QTreeView();
    m_tree->setMinimumWidth(10);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setModel(model);
    DataTreeStart::apply(*m_tree);
    m_list = new QListWidget();
    m_add = new QPushButton(QIcon(QStringLiteral(":/res/") + QStringLiteral("add_Btn.png")), tr("Add"));
    m_remove = new QPushButton(QIcon(QStringLiteral(":/res/") + QStringLiteral("delete_Btn.png")), tr("Remove"));
    m_remove->setEnabled(false);
    m_previous = new QPushButton(tr("Previous Group"));
    m_previous->setEnabled(false);
    m_next = new QPushButton(tr("Next Group"));
    m_original = checkBox(tr("Original Data"), QStringLiteral("Original_Data_Checkbox"), true);
    auto* baseline = checkBox(tr("Selected Baseline"), QStringLiteral("Base_Line_Checkbox"), true);
    auto* result = checkBox(tr("Results after Processing."), QStringLiteral("Result_Data_Checkbox"), true);
    m_groupSize = new QSpinBox();
    m_groupSize->setSingleStep(1);
    m_groupSize->setValue(3);
    m_offset = new QSpinBox();
    m_offset->setRange(0, 99);
    auto* fitting = new QWidget();
    // The name ends in a full stop, and the polynomial sample looks for this panel by exactly that
    // text before it looks for the spin box inside it.
    fitting->setObjectName(QStringLiteral("Method_Polynomial_fitting."));
    fitting->setMaximumSize(120, 40);
    auto* order = new QSpinBox();
    order->setObjectName(QStringLiteral("Method_Polynomial_fitting_Spinbox"));
    order->setRange(1, 5);
    order->setSingleStep(1);
    auto* fittingLayout = new QHBoxLayout(fitting);
    fittingLayout->setContentsMargins(0, 0, 0, 0);
    fittingLayout->addWidget(new QLabel(tr("Fitting Order")));
    fittingLayout->addWidget(order);
    auto* applySelected = new QPushButton(tr("Current Selected Samples(using Ctrl Key)"));
    applySelected->setMaximumWidth(200);
    auto* applyCurrent = new QPushButton(tr("Current Samples"));
    applyCurrent->setMaximumWidth(200);
    auto* currentGroup = new QPushButton(tr("Current Group"));
    auto* nextCheck = new QCheckBox(tr("Next Group"));
    // The plot reads these two boxes when the group changes: a ticked one carries the anchors of
    // the selected sample over to the samples being opened. By default that happens going forward
    // and not going back.
    nextCheck->setChecked(true);
    auto* previousCheck = new QCheckBox(tr("Previous Group"));
    previousCheck->setEnabled(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* selection = new QGroupBox(tr("Data Selection"));
    selection->setMaximumHeight(100);
    auto* selectionLayout = new QGridLayout(selection);
    selectionLayout->addWidget(m_add, 0, 0);
    selectionLayout->addWidget(m_remove, 1, 0);
    selectionLayout->addWidget(m_list, 0, 1, 2, 1);

    m_parameters = new QWidget();
    m_parameters->setMaximumHeight(150);
    // The panel stays disabled until load() succeeds, and deleteMatrix() disables it again, so its
    // settings cannot be changed without samples.
    m_parameters->setEnabled(false);
    auto* parametersLayout = new QGridLayout(m_parameters);
    auto* curve = groupBox(tr("Parameters Setting."), QStringLiteral("Curve_Para"), 200);
    auto* curveLayout = new QGridLayout(curve);
    curveLayout->addWidget(new QLabel(tr("Number of Samples in each Group")), 0, 0);
    curveLayout->addWidget(m_groupSize, 1, 0);
    curveLayout->addWidget(new QLabel(tr("Distance among Samples")), 2, 0);
    curveLayout->addWidget(m_offset, 3, 0);
    auto* methodBox = groupBox(tr("Baseline Fitting Order and Applied Samples"), QStringLiteral("Method_Para"), 350);
    auto* methodLayout = new QGridLayout(methodBox);
    methodLayout->addWidget(fitting, 0, 0, 2, 1);
    methodLayout->addWidget(applySelected, 0, 1);
    methodLayout->addWidget(applyCurrent, 1, 1);
    auto* applyTo = groupBox(tr("Applied Samples using Selected Data Points of Current Sample"),
                             QStringLiteral("Apply_Variables_To"), 200);
    auto* applyLayout = new QVBoxLayout(applyTo);
    applyLayout->addWidget(nextCheck);
    applyLayout->addWidget(previousCheck);
    applyLayout->addWidget(currentGroup);
    auto* show = groupBox(tr("Displayed Lists Selection"), QStringLiteral("Show"), 600);
    auto* showLayout = new QVBoxLayout(show);
    showLayout->addWidget(m_original);
    showLayout->addWidget(baseline);
    showLayout->addWidget(result);
    parametersLayout->addWidget(curve, 0, 0);
    parametersLayout->addWidget(methodBox, 0, 1);
    parametersLayout->addWidget(applyTo, 0, 2);
    parametersLayout->addWidget(show, 0, 3);

    auto* right = new QWidget();
    auto* rightLayout = new QGridLayout(right);
    m_plot = new BaseLineRemove_Manual_Plot(method, right);
    auto* buttonRow = new QWidget();
    buttonRow->setMaximumSize(300, 80);
    auto* buttonRowLayout = new QHBoxLayout(buttonRow);
    buttonRowLayout->addStretch();
    buttonRowLayout->addWidget(m_previous);
    buttonRowLayout->addWidget(m_next);
    buttonRowLayout->addWidget(buttons);
    rightLayout->addWidget(selection, 0, 0, 1, 2);
    rightLayout->addWidget(m_parameters, 1, 0, 1, 2);
    rightLayout->addWidget(m_plot, 2, 0, 1, 2);
    rightLayout->addWidget(buttonRow, 3, 1);

    auto* splitter = new QSplitter();
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_tree);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // Installing the layout on the dialog makes the whole widget tree its descendants. The
    // findChild calls on the dialog depend on this, so it must be done before a node is loaded.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    // Must come before the first load: each sample looks up its check boxes in this dialog when it
    // is constructed, and without a dialog its curves would not be shown.
    m_plot->setDialog(this);
    m_plot->setButtons(m_previous, m_next, currentGroup, nextCheck, previousCheck, applySelected, applyCurrent);

    connect(m_add, &QPushButton::clicked, this, &BaseLineRemove_Manual::addMatrix);
    connect(m_remove, &QPushButton::clicked, this, &BaseLineRemove_Manual::deleteMatrix);
    connect(m_next, &QPushButton::clicked, this, &BaseLineRemove_Manual::slot_showNextCurves);
    connect(m_previous, &QPushButton::clicked, this, &BaseLineRemove_Manual::slot_showPreCurves);
    connect(this, &BaseLineRemove_Manual::signal_showNextCurves, m_plot, &BaseLineRemove_Manual_Plot::slot_showNextCurves);
    connect(this, &BaseLineRemove_Manual::signal_showPreCurves, m_plot, &BaseLineRemove_Manual_Plot::slot_showPreCurves);
    connect(currentGroup, &QPushButton::clicked, m_plot, &BaseLineRemove_Manual_Plot::slot_applyVariableToOthers);
    // For each box the panels are enabled or disabled first and the plot redrawn second, as direct
    // connections run in the order they were made.
    for (QCheckBox* box : {m_original, baseline, result}) {
        connect(box, &QCheckBox::stateChanged, this, &BaseLineRemove_Manual::slot_checkBoxChanged);
        connect(box, &QCheckBox::stateChanged, m_plot, &BaseLineRemove_Manual_Plot::slot_replot);
    }
    connect(applySelected, &QPushButton::clicked, m_plot, &BaseLineRemove_Manual_Plot::slot_applyToSelectBtn);
    connect(applyCurrent, &QPushButton::clicked, m_plot, &BaseLineRemove_Manual_Plot::slot_applyToCurrentBtn);
    connect(m_groupSize, QOverload<int>::of(&QSpinBox::valueChanged), m_plot,
            &BaseLineRemove_Manual_Plot::slot_curveCntChanged);
    connect(m_offset, QOverload<int>::of(&QSpinBox::valueChanged), m_plot, &BaseLineRemove_Manual_Plot::slot_yOffSet);
    if (m_tree->selectionModel())
        connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &BaseLineRemove_Manual::enableOrDisableAddBtn);
    // OK just closes the dialog as accepted. The corrected matrix is computed when
    // createResultMatrix() is called, so the dialog object must still exist then.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    updateAddRemove();
}

BaseLineRemove_Manual::~BaseLineRemove_Manual()
{
    // Deleted here, before the base class destroys the remaining children, so the plot goes while
    // the buttons and boxes it points to still exist. Its deletion also takes it out of its
    // parent, so it is not deleted twice.
    delete m_plot;
}

bool BaseLineRemove_Manual::acceptable(NodeBase* node) const
{
    // One node at a time: while one is loaded the answer is no for every candidate, and the Add
    // button stays disabled until the node is removed.
    return !m_loaded && ManualPlot::isSource(node);
}

void BaseLineRemove_Manual::updateAddRemove()
{
    m_add->setEnabled(acceptable(ProjectTreeModel::nodeOf(m_tree->currentIndex())));
    m_remove->setEnabled(m_list->count() > 0);
}

void BaseLineRemove_Manual::enableOrDisableAddBtn()
{
    updateAddRemove();
}

void BaseLineRemove_Manual::load(QObject* node)
{
    auto* base = qobject_cast<NodeBase*>(node);
    int rows = 0;
    if (auto* matrix = qobject_cast<NodeMatrix*>(node))
        rows = matrix->getRowGUIDs().size();
    else if (auto* set = qobject_cast<NodeMatrixSubSet*>(node))
        rows = set->getRowGUIDs().size();
    {
        // Narrowing the range can change the value, for example from 3 to 2 for a node with two
        // rows. The blocker keeps that from reaching the plot, which would regroup samples of a
        // node not set yet. The lower limit of 1 holds for zero rows too.
        const QSignalBlocker block(m_groupSize);
        m_groupSize->setRange(1, std::max(1, rows));
    }
    // The plot holds a copy of every sample: when the memory cannot hold it,
    // the window stays without a node, as it was.
    MemoryGuard::Reserve room;
    const bool held = MemoryGuard::within(
        [&] {
            m_plot->setCurrentNode(node);
            // Emitted directly, not through slot_showNextCurves(), which returns while m_loaded is
            // null and would also enable Previous. No curve is attached yet, so the plot starts at
            // sample 0. The slot runs inside the guarded block, so its fitting and drawing are
            // covered as well.
            emit signal_showNextCurves(m_groupSize->value());
        },
        [&] {
            // The reserve is given back first, so that the clean-up and the message have memory to
            // work with.
            room.release();
            m_plot->clearCurves();
            MemoryGuard::warnOutOfMemory();
        });
    if (!held)
        return;
    // Set after the plot has accepted the data, so a failed load leaves the dialog ready for
    // another node.
    m_loaded = node;
    auto* item = new QListWidgetItem(base ? base->GetName() : QString());
    item->setData(256, base ? base->GetGUID() : QString());
    m_list->addItem(item);
    m_list->setCurrentItem(item);
    m_parameters->setEnabled(true);
}

void BaseLineRemove_Manual::addMatrix()
{
    NodeBase* node = ProjectTreeModel::nodeOf(m_tree->currentIndex());
    // Checked again at the click, so the slot is also correct when it is called directly and not
    // through the enabled button.
    if (acceptable(node))
        load(node);
    updateAddRemove();
}

// Used when the data is handed over instead of chosen: the tree and both list buttons are hidden,
// so the user cannot swap the node. A null matrix leaves the dialog empty.
void BaseLineRemove_Manual::setInputMatrix(NodeMatrix* matrix)
{
    setWindowTitle(tr("airPLS with Manual Operation for Baseline Correction"));
    m_tree->hide();
    m_add->hide();
    m_remove->hide();
    if (matrix)
        load(matrix);
}

void BaseLineRemove_Manual::deleteMatrix()
{
    QListWidgetItem* item = m_list->currentItem();
    if (item) {
        // takeItem() hands the item over to the caller, hence the delete below. Clearing m_loaded
        // is what lets acceptable() agree to a new node.
        m_list->takeItem(m_list->row(item));
        m_plot->clearCurves();
        m_parameters->setEnabled(false);
        m_loaded = nullptr;
        delete item;
    }
    updateAddRemove();
}

void BaseLineRemove_Manual::slot_checkBoxChanged()
{
    const bool on = m_original->isChecked();
    // Anchors are picked on the original curves, so the settings are disabled while those are
    // hidden. The "Show" box is not in the list and stays usable, or the original data could not
    // be switched on again.
    for (const char* name : {"Curve_Para", "Method_Para", "Apply_Variables_To"})
        if (auto* box = m_parameters->findChild<QWidget*>(QLatin1String(name)))
            box->setEnabled(on);
}

void BaseLineRemove_Manual::slot_showNextCurves()
{
    if (!m_loaded)
        return;
    // The plot finds the next group from the last original curve on display. With that box off it
    // would find none and start again at sample 0. Ticking it first runs slot_replot(), which puts
    // the original curves back before the signal is sent.
    if (!m_original->isChecked())
        m_original->setChecked(true);
    // Done before the signal, because the plot sets the final state of both group buttons itself
    // once the group has changed.
    m_previous->setEnabled(true);
    emit signal_showNextCurves(m_groupSize->value());
}

void BaseLineRemove_Manual::slot_showPreCurves()
{
    if (!m_loaded)
        return;
    // The Original box is left alone here: the previous group is counted from samples with any
    // curve on display, not just the original one.
    m_next->setEnabled(true);
    emit signal_showPreCurves(m_groupSize->value());
}

NodeMatrix* BaseLineRemove_Manual::createResultMatrix()
{
    if (!m_loaded)
        return nullptr;
    std::unique_ptr<NodeMatrix> made = ManualPlot::copyOf(m_loaded);
    if (!made)
        return nullptr;
    // Fetching the matrix also sets the plot back to a vertical offset of 0, so the shift used for
    // display does not get into the result.
    made->setMat(m_plot->correctedMatrix());
    made->SetDeleteEditAble(true, true);
    const QString name = qobject_cast<NodeBase*>(m_loaded)->GetName();
    // A node "A" becomes "A_BaseLineRemove(Polynomial_fitting)". With a target, the target is
    // asked for the final name; without one the text is used as it is.
    made->SetName(m_target ? m_target->AssignNewChildName(name + QStringLiteral("_BaseLineRemove(Polynomial_fitting)"))
                           : name + QStringLiteral("_BaseLineRemove(Polynomial_fitting)"));
    return made.release();
}
