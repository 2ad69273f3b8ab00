/*
 * Builds the dialog and passes one data node through it: the node comes from the tree selection
 * through addMatrix or directly through setInputMatrix, and both end in load, which fills the plot
 * and shows the first group. From then on m_source is the shared state: while it is null the group
 * buttons do nothing and no result is made, and while it is set the tree can add no second node.
 * Curves, marks and offset live in Aliment_Manual_Plot, driven by signals for groups and by direct
 * calls for loading, clearing and the result. createResultMatrix has to run while the node is
 * still loaded.
 */
#include "Aliment_Manual.h"

#include "Aliment_Manual_Plot.h"
#include "ManualPlotParts.h"
#include "tree/DataTreeStart.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QCheckBox>
#include <QComboBox>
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

QGroupBox* groupBox(const QString& title, const QString& name)
{
    auto* box = new QGroupBox(title);
    box->setObjectName(name);
    box->setMaximumWidth(200);
    return box;
}

// The object name is a lookup key: the constructor of Aliment_Manual_Plot finds the button by the
// same string.
QPushButton* namedButton(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

} // namespace

Aliment_Manual::Aliment_Manual(QAbstractItemModel* model, NodeBase* target)
    : QDialog(nullptr), m_model(model), m_target(target)
{
    setWindowTitle(tr("Manual Operation for Alignment"));
    setWindowIcon(QIcon(QStringLiteral(":/res/") + QStringLiteral("Pretreat_AlimentManual.png")));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    m_tree = new QTreeView(this);
    m_tree->setMinimumWidth(10);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setModel(model);
    DataTreeStart::apply(*m_tree);
    m_list = new QListWidget(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_add = new QPushButton(QIcon(QStringLiteral(":/res/") + QStringLiteral("add_Btn.png")), tr("Add"), this);
    m_remove = new QPushButton(QIcon(QStringLiteral(":/res/") + QStringLiteral("delete_Btn.png")), tr("Remove"), this);
    m_remove->setEnabled(false);
    m_previous = namedButton(tr("Previous Group"), QStringLiteral("m_preStepBtn"));
    m_previous->setEnabled(false);
    m_next = namedButton(tr("Next Group"), QStringLiteral("m_nextStepBtn"));
    m_distance = new QSpinBox();
    m_reference = new QComboBox();
    // Another lookup key. If the plot finds no box under this name, slot_baseLineChaged returns at
    // once and no reference is ever set.
    m_reference->setObjectName(QStringLiteral("m_baseLineCombobox"));
    m_groupSize = new QSpinBox();
    m_groupSize->setSingleStep(1);
    // Set before the box is connected to the plot, so no slot runs; load passes the value on, cut
    // down to the number of rows if need be.
    m_groupSize->setValue(3);
    // This button and the two check boxes have no member here. The plot reads and enables them
    // through their object names, and skips a control it cannot find.
    auto* currentGroup = namedButton(tr("Current Group"), QStringLiteral("m_applyVariableToOthers"));
    auto* nextCheck = new QCheckBox(tr("Next Group"));
    nextCheck->setObjectName(QStringLiteral("m_applyVariableToNext"));
    nextCheck->setCheckable(true);
    nextCheck->setChecked(true);
    auto* previousCheck = new QCheckBox(tr("Previous Group"));
    previousCheck->setObjectName(QStringLiteral("m_applyVariableToPrevious"));
    previousCheck->setCheckable(true);
    previousCheck->setEnabled(false);

    auto* selection = new QGroupBox(tr("Data Selection"));
    selection->setMaximumHeight(100);
    auto* selectionLayout = new QGridLayout(selection);
    selectionLayout->addWidget(m_add, 0, 0);
    selectionLayout->addWidget(m_remove, 1, 0);
    selectionLayout->addWidget(m_list, 0, 1, 2, 1);

    m_parameters = new QWidget();
    m_parameters->setMaximumHeight(150);
    // Stays disabled until load succeeds, so that group size, distance and reference cannot be
    // changed without curves.
    m_parameters->setEnabled(false);
    auto* parametersLayout = new QGridLayout(m_parameters);
    auto* curve = groupBox(tr("Parameters Setting."), QStringLiteral("Curve_Para"));
    auto* curveLayout = new QGridLayout(curve);
    curveLayout->addWidget(new QLabel(tr("Number of Samples in each Group")), 0, 0);
    curveLayout->addWidget(m_groupSize, 1, 0);
    curveLayout->addWidget(new QLabel(tr("Distance among Samples")), 2, 0);
    curveLayout->addWidget(m_distance, 3, 0);
    auto* applyTo = groupBox(tr("Applied Samples using Selected Data Points of Current Sample"),
                             QStringLiteral("Apply_Variables_To"));
    auto* applyLayout = new QVBoxLayout(applyTo);
    applyLayout->addWidget(nextCheck);
    applyLayout->addWidget(previousCheck);
    applyLayout->addWidget(currentGroup);
    auto* referenceGroup = groupBox(tr("Reference Sample Selection"), QString());
    auto* referenceLayout = new QVBoxLayout(referenceGroup);
    referenceLayout->addWidget(new QLabel(tr("Sample Name")));
    referenceLayout->addWidget(m_reference);
    parametersLayout->addWidget(curve, 0, 0);
    parametersLayout->addWidget(applyTo, 0, 1);
    parametersLayout->addWidget(referenceGroup, 0, 2);

    auto* right = new QWidget();
    auto* rightLayout = new QGridLayout(right);
    auto* buttonRow = new QWidget();
    buttonRow->setMaximumSize(300, 80);
    auto* buttonRowLayout = new QHBoxLayout(buttonRow);
    buttonRowLayout->addStretch();
    buttonRowLayout->addWidget(m_previous);
    buttonRowLayout->addWidget(m_next);
    buttonRowLayout->addWidget(buttons);
    rightLayout->addWidget(selection, 0, 0, 1, 2);
    rightLayout->addWidget(m_parameters, 1, 0, 1, 2);
    // Row 2 is left free for the plot, which is added once all its controls are in the window.
    rightLayout->addWidget(buttonRow, 3, 1);
    auto* splitter = new QSplitter();
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_tree);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 5);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    // The plot finds its controls among the dialog's children, so it comes last.
    m_plot = new Aliment_Manual_Plot(this);
    rightLayout->addWidget(m_plot, 2, 0, 1, 2);

    connect(m_add, &QPushButton::clicked, this, &Aliment_Manual::addMatrix);
    connect(m_remove, &QPushButton::clicked, this, &Aliment_Manual::deleteMatrix);
    connect(m_next, &QPushButton::clicked, this, &Aliment_Manual::slot_showNextCurves);
    connect(m_previous, &QPushButton::clicked, this, &Aliment_Manual::slot_showPreCurves);
    connect(currentGroup, &QPushButton::clicked, m_plot, &Aliment_Manual_Plot::slot_applyVariableToOthers);
    connect(this, &Aliment_Manual::signal_showNextCurves, m_plot, &Aliment_Manual_Plot::slot_showNextCurves);
    connect(this, &Aliment_Manual::signal_showPreCurves, m_plot, &Aliment_Manual_Plot::slot_showPreCurves);
    connect(m_groupSize, QOverload<int>::of(&QSpinBox::valueChanged), m_plot,
            &Aliment_Manual_Plot::slot_curveCntChanged);
    connect(m_distance, QOverload<int>::of(&QSpinBox::valueChanged), m_plot, &Aliment_Manual_Plot::slot_yOffSet);
    // Setting a model gives the view a new selection model, so this connection must follow
    // setModel and would be lost if another model were set later.
    if (m_tree->selectionModel())
        connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &Aliment_Manual::enableOrDisableAddBtn);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

Aliment_Manual::~Aliment_Manual()
{
    // Deleted while the dialog is still whole. The plot takes itself out of its parent's children,
    // so QWidget's destructor does not delete it a second time.
    delete m_plot;
}

bool Aliment_Manual::canAddSource() const
{
    // One node at a time: a loaded source blocks adding until deleteMatrix clears it, whatever is
    // selected in the tree.
    return !m_source && ManualPlot::isSource(ProjectTreeModel::nodeOf(m_tree->currentIndex()));
}

void Aliment_Manual::enableOrDisableAddBtn()
{
    m_add->setEnabled(canAddSource());
    m_remove->setEnabled(m_list->count() > 0);
}

// Expects a node that is not null; both callers check this. The list entry, the source and the
// enabled parameters follow only when the plot has taken the data.
void Aliment_Manual::load(NodeBase* node)
{
    int rows = 0;
    if (auto* matrix = qobject_cast<NodeMatrix*>(node))
        rows = matrix->getRowGUIDs().size();
    else if (auto* set = qobject_cast<NodeMatrixSubSet*>(node))
        rows = set->getRowGUIDs().size();
    {
        // setRange may clamp the value and emit valueChanged, which would regroup the plot before
        // it has the new node. With 2 rows the range becomes 1 to 2 and a value of 3 silently
        // turns into 2.
        const QSignalBlocker block(m_groupSize);
        m_groupSize->setRange(1, std::max(1, rows));
    }
    // The plot holds a copy of every sample: when the memory cannot hold it,
    // the window stays without a node, as it was.
    MemoryGuard::Reserve room;
    const bool held = MemoryGuard::within(
        [&] {
            m_plot->setCurrentNode(node);
            // Shows the first group, as no sample is attached yet. It runs inside the guard
            // because drawing the group allocates memory too.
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
    // Set only after success. After a failure it stays null, so another node can still be added.
    m_source = node;
    auto* item = new QListWidgetItem(node->GetName());
    item->setData(Qt::UserRole, node->GetGUID());
    m_list->addItem(item);
    m_list->setCurrentItem(item);
    m_parameters->setEnabled(true);
}

void Aliment_Manual::addMatrix()
{
    // Checked again here because the slot is public and can be called whatever the state of the
    // button.
    if (canAddSource())
        load(ProjectTreeModel::nodeOf(m_tree->currentIndex()));
    enableOrDisableAddBtn();
}

// Takes the node without the tree, so the controls for choosing one are hidden. A null matrix
// leaves the window empty, and createResultMatrix then returns null.
void Aliment_Manual::setInputMatrix(NodeBase* matrix)
{
    setWindowTitle(tr("COW with Manual Operation"));
    m_tree->hide();
    m_add->hide();
    m_remove->hide();
    if (matrix)
        load(matrix);
}

void Aliment_Manual::deleteMatrix()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    // The plot drops its curves and its node before the source is forgotten; the item goes last,
    // so that the button update below sees the list without it.
    m_plot->clearCurves();
    m_parameters->setEnabled(false);
    m_source = nullptr;
    delete item;
    enableOrDisableAddBtn();
}

void Aliment_Manual::slot_showNextCurves()
{
    if (!m_source)
        return;
    // Only provisional: the plot handles the signal before emit returns, and its
    // updateGroupButtons then sets both buttons by what lies before and after the group.
    m_previous->setEnabled(true);
    emit signal_showNextCurves(m_groupSize->value());
}

void Aliment_Manual::slot_showPreCurves()
{
    if (!m_source)
        return;
    m_next->setEnabled(true);
    emit signal_showPreCurves(m_groupSize->value());
}

// Copies the source node, then replaces its values with the aligned ones. The caller owns the
// returned matrix.
NodeMatrix* Aliment_Manual::createResultMatrix()
{
    if (!m_source)
        return nullptr;
    std::unique_ptr<NodeMatrix> made = ManualPlot::copyOf(m_source);
    if (!made)
        return nullptr;
    // alignedMatrix also takes the display offset off the curves and rebuilds the list of
    // unaligned titles, so unaligned() must be read after this call.
    made->setMat(m_plot->alignedMatrix());
    made->SetDeleteEditAble(true, true);
    const QString name = m_source->GetName() + QStringLiteral("_Aliment_Manual");
    // The target serves only to assign the name; the matrix is not added to it here. Without a
    // target the plain name is used, so a source "A" gives "A_Aliment_Manual".
    made->SetName(m_target ? m_target->AssignNewChildName(name, false) : name);
    const QStringList& unaligned = m_plot->unaligned();
    if (!unaligned.isEmpty())
        Prompt::information(this, windowTitle(),
                            tr("%n sample(s) could not be aligned to the reference's marks and keep their data: ",
                               nullptr, unaligned.size())
                                + unaligned.join(QStringLiteral(", ")));
    return made.release();
}
