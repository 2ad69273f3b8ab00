/*
 * Shows a 3-D plot node as a graph or as a table of the same sub-set, one at a time, with ribbon
 * tools for the graph. The factory checks the display before it creates a window; the constructor
 * then builds view and table, and setRibbonPage adds the groups afterwards. The X, Y and Z choice
 * is kept in the node: the boxes write it there and a signal carries it to the view. Deleted rows
 * or columns refill the boxes, and closing stores the choice before view and groups go.
 */
#include "MdiChildMatrixPlot_3D.h"

#include "NodeWindows.h"
#include "PlotToolGroups.h"
#include "plots/NameLists.h"
#include "plots/plot3d/MarkOP_3D.h"
#include "plots/plot3d/Scatter3D.h"
#include "plots/plot3d/plot3D.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"
#include "tables/FreezeSubTabeView.h"
#include "tables/MatrixSubTableModels.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot_3D.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

using namespace VLT::Interfaces;

namespace {

const NodeWindowRegistrar registerPlot3DWindow(
    {NodeBase::NT_NodeMatrixRowSetPlot_3D, NodeBase::NT_NodeMatrixColSetPlot_3D, NodeBase::NT_NodeMatrixSubSetPlot_3D},
    [](NodeBase* node, Qtitan::RibbonPage* page) -> MdiChild* {
        // What is short is said before the driver is reached, which would
        // not survive it.
        if (MdiChildMatrixPlot_3D::refusedForDriverRoom())
            return nullptr;
        // Both checks end with a warning and a null result, so the caller has to expect that no
        // window comes back.
        if (!QtDataVisualization::Scatter3D::displayCanDraw()) {
            Prompt::warning(nullptr, QObject::tr("Warning!"),
                            QObject::tr("3-D scatter plots need OpenGL 2.1, which this display does not offer."));
            return nullptr;
        }
        auto* window = new MdiChildMatrixPlot_3D(node);
        if (page)
            window->setRibbonPage(page);
        return window;
    });

bool is3DPlotType(const NodeBase* node)
{
    if (!node)
        return false;
    const qint32 type = node->GetNodeType();
    return type == NodeBase::NT_NodeMatrixSubSetPlot_3D || type == NodeBase::NT_NodeMatrixRowSetPlot_3D
        || type == NodeBase::NT_NodeMatrixColSetPlot_3D;
}

} // namespace

// The shortage text serves as both test and message: empty means there is room, anything else is
// shown as it is and the caller must stop.
bool MdiChildMatrixPlot_3D::refusedForDriverRoom()
{
    const QString shortage = QtDataVisualization::Scatter3D::driverRoomShortage();
    if (shortage.isEmpty())
        return false;
    Prompt::warning(nullptr, QObject::tr("Warning!"), shortage);
    return true;
}

// A node of another type leaves m_plotNode unset and the window without content; the later methods
// test for that before they use the node or the view.
MdiChildMatrixPlot_3D::MdiChildMatrixPlot_3D(NodeBase* node) : MdiChild(node)
{
    if (!is3DPlotType(node))
        return;
    m_plotNode = qobject_cast<NodeMatrixSubSetPlot_3D*>(node);
    if (!m_plotNode)
        return;
    m_view = new plot3D(m_plotNode, this);
    m_centreModel = new MatrixFixedCSubTableViewModel(this);
    m_fixColModel = new MatrixFixedVSubTableViewModel(this);
    m_fixRowModel = new MatrixFixedHSubTableViewModel(this);
    m_tableView = new FreezeSubTabeView(m_centreModel, m_fixColModel, m_fixRowModel, this);
    // Fills the table directly, since the update signal is connected only further down.
    slot_updateSubTab(m_plotNode);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->addWidget(m_tableView);
    m_view->show();
    m_tableView->hide();

    connect(m_plotNode, &NodeMatrixSubSet::signal_updateView, this, &MdiChildMatrixPlot_3D::slot_updateSubTab);
    connect(m_view, &plot3D::showDataSignal, this, &MdiChildMatrixPlot_3D::showDataSlot);
    connect(m_tableView, &FreezeSubTabeView::showGraphicsSignal, this, &MdiChildMatrixPlot_3D::showGraphicsSlot);
    connect(m_view, &plot3D::updateComboxXYZSignal, this, &MdiChildMatrixPlot_3D::updateComboxXYZSlot);
    // After the view's own connection: the view has rebuilt its series when the boxes refill.
    connect(m_plotNode, &NodeMatrixSubSet::signal_deletedGUIDs, this, &MdiChildMatrixPlot_3D::slot_deletedGUIDs);
    // True for every type but PlotEachCol. It decides whether the X, Y and Z boxes list rows or
    // columns, and setRibbonPage needs it when it fills them.
    m_rows = m_plotNode->plotRowColType() != PlotEachCol;
}

// The children are deleted by hand to fix their order instead of leaving it to the parent's
// clean-up. After a close the groups are already gone and removeGroups finds nothing to do.
MdiChildMatrixPlot_3D::~MdiChildMatrixPlot_3D()
{
    removeGroups();
    // The table goes before the models it shows.
    delete m_tableView;
    delete m_centreModel;
    delete m_fixColModel;
    delete m_fixRowModel;
}

// Comes after the constructor, as the marking group needs the view's mark operator. A null page is
// stored too, and no groups are built.
void MdiChildMatrixPlot_3D::setRibbonPage(Qtitan::RibbonPage* page)
{
    m_ribbonPage = page;
    if (!page || !m_plotNode)
        return;
    const CommentAndZoomGroups tools = addCommentAndZoomGroups(page);
    m_commentsGroup = tools.comments;
    m_zoomGroup = tools.zoom;
    const int curve = m_plotNode->plotCurveType();
    if (curve == PlotScatter3D || curve == PlotSurface3D)
        buildMarkingGroup();
    setupComboxXYZ();
}

void MdiChildMatrixPlot_3D::buildMarkingGroup()
{
    m_markingGroup = m_ribbonPage->addGroup(tr("Marking."));
    if (!m_markingGroup)
        return;
    MarkOP_3D* marks = m_view->markOperator();
    if (!m_plotNode->bIsAlgorithmPlot) {
        m_markModeBox = new QComboBox;
        m_markModeBox->addItems({tr("Mark Samples"), tr("Mark Variables")});
        m_markingGroup->addWidget(m_markModeBox);
        // Connected after the entries were added but before the mode is set. Index 0 is already
        // current by then, so setting 0 sends nothing, while setting 1 tells the mark operator
        // that variables are meant.
        connect(m_markModeBox.data(), QOverload<int>::of(&QComboBox::currentIndexChanged), marks,
                &MarkOP_3D::markSamplesOrVariablesChangedSlot);
        switch (m_plotNode->getConcretePlotType3D()) {
        case Interior3DEachRow:
            // One point per column: only variables can be marked.
            m_markModeBox->setCurrentIndex(1);
            m_markModeBox->setEnabled(false);
            break;
        // The reverse case: only samples can be marked, and the box is locked on them.
        case Interior3DEachCol:
            m_markModeBox->setCurrentIndex(0);
            m_markModeBox->setEnabled(false);
            break;
        default:
            // The mode the marks were made in last time.
            m_markModeBox->setCurrentIndex(m_plotNode->m_markSamplesOrVariables == 1 ? 1 : 0);
            break;
        }
    }
    const MarkingActions marking = addMarkingActions(m_markingGroup);
    connect(marking.markOneByOne, &QAction::triggered, marks, &MarkOP_3D::markOneByOneActionSlot);
    connect(marking.markReverse, &QAction::triggered, marks, &MarkOP_3D::reverseMarkSlot);
    connect(marking.unmarkAll, &QAction::triggered, marks, &MarkOP_3D::unmarkAllActionSlot);
}

// Runs at setup and again after deletions, so it creates just what is missing and then refills the
// boxes. Other curve types and algorithm plots get no X|Y|Z group.
void MdiChildMatrixPlot_3D::setupComboxXYZ()
{
    if (!m_plotNode || !m_ribbonPage || m_plotNode->bIsAlgorithmPlot
        || m_plotNode->plotCurveType() != PlotScatter3D || m_plotNode->plotExteriorInteriorType() != 1)
        return;
    if (!m_xyzGroup)
        m_xyzGroup = m_ribbonPage->addGroup(tr("X|Y|Z"));
    if (!m_xyzGroup)
        return;
    if (!m_xBox || !m_yBox || !m_zBox) {
        for (QPointer<QComboBox>* box : {&m_xBox, &m_yBox, &m_zBox}) {
            if (*box)
                continue;
            // A separator goes before Y and Z, but not before the first box.
            if (box != &m_xBox)
                m_xyzGroup->addSeparator();
            *box = new QComboBox;
            (*box)->setMinimumContentsLength(6);
            m_xyzGroup->addWidget(*box);
        }
    }
    // Unique connections, because a second run would otherwise make each choice arrive twice.
    for (QComboBox* box : {m_xBox.data(), m_yBox.data(), m_zBox.data()})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &MdiChildMatrixPlot_3D::indexXYZChangedSlot, Qt::UniqueConnection);
    if (m_view)
        connect(this, &MdiChildMatrixPlot_3D::indexXYZChangedSignal, m_view, &plot3D::doWhenIndexXYZChanged,
                Qt::UniqueConnection);
    fillComboxXYZ();
}

// Refills the three boxes and then informs the view exactly once, even if the choice is unchanged,
// because the entries behind the indexes may be new.
void MdiChildMatrixPlot_3D::fillComboxXYZ()
{
    if (!m_xBox || !m_yBox || !m_zBox)
        return;
    // Read before the boxes are touched, as these values are what the boxes are set back to.
    const int x = m_plotNode->m_selectX;
    const int y = m_plotNode->m_selectY;
    const int z = m_plotNode->m_selectZ;
    {
        // Clearing and refilling reports nothing; the choice is restored below.
        const QSignalBlocker quietX(m_xBox), quietY(m_yBox), quietZ(m_zBox);
        for (QComboBox* box : {m_xBox.data(), m_yBox.data(), m_zBox.data()})
            box->clear();
        QStringList items;
        const NodeMatrix* matrix = m_plotNode->getParentMatrix();
        // Names are taken from the node if the matrix has them; otherwise entries are numbered
        // from 1, so two columns give "C 1" and "C 2".
        if (m_rows) {
            if (matrix && hasNames(matrix->getRowNames())) {
                m_plotNode->getSelectedRowNames(items, 0);
            } else {
                m_itemCount = m_plotNode->getRowGUIDs().size();
                for (int i = 1; i <= m_itemCount; ++i)
                    items << QStringLiteral("R %1").arg(i);
            }
        } else {
            if (matrix && hasNames(matrix->getColNames())) {
                m_plotNode->getSelectedColNames(items, 0);
            } else {
                m_itemCount = m_plotNode->getColGUIDs().size();
                for (int i = 1; i <= m_itemCount; ++i)
                    items << QStringLiteral("C %1").arg(i);
            }
        }
        for (QComboBox* box : {m_xBox.data(), m_yBox.data(), m_zBox.data()})
            box->addItems(items);
        m_xBox->setCurrentIndex(x);
        m_yBox->setCurrentIndex(y);
        m_zBox->setCurrentIndex(z);
    }
    m_plotNode->m_selectX = x;
    m_plotNode->m_selectY = y;
    m_plotNode->m_selectZ = z;

    // Fewer than three to choose from: what there is.
    const int count = m_xBox->count();
    // With two entries X, Y and Z become 0, 1 and 0; with one they are all 0; with none all -1.
    // The signals are blocked so that the view does not see a half-set choice.
    if (count < 3) {
        const QSignalBlocker quietX(m_xBox), quietY(m_yBox), quietZ(m_zBox);
        m_xBox->setCurrentIndex(count == 0 ? -1 : 0);
        m_yBox->setCurrentIndex(count == 0 ? -1 : count - 1);
        m_zBox->setCurrentIndex(count == 0 ? -1 : 0);
    }
    // With a short list the boxes differ from the stored choice, so the slot copies them into the
    // node and sends them on. Otherwise the stored values are sent directly.
    if (count < 3)
        indexXYZChangedSlot();
    else
        emit indexXYZChangedSignal(x, y, z);
}

// Stores the indexes before sending them. A -1 from empty boxes is passed on as well, which is how
// the view learns that nothing is left to choose.
void MdiChildMatrixPlot_3D::indexXYZChangedSlot()
{
    if (!m_plotNode || !m_xBox || !m_yBox || !m_zBox)
        return;
    m_plotNode->m_selectX = m_xBox->currentIndex();
    m_plotNode->m_selectY = m_yBox->currentIndex();
    m_plotNode->m_selectZ = m_zBox->currentIndex();
    emit indexXYZChangedSignal(m_plotNode->m_selectX, m_plotNode->m_selectY, m_plotNode->m_selectZ);
}

void MdiChildMatrixPlot_3D::updateComboxXYZSlot()
{
    if (m_plotNode)
        fillComboxXYZ();
}

void MdiChildMatrixPlot_3D::slot_deletedGUIDs(const QStringList& guids, bool isRow)
{
    Q_UNUSED(guids)
    if (!m_plotNode)
        return;
    // For PlotEachRow only deleted rows count, for PlotEachCol only deleted columns; any other
    // type refills in both cases.
    const int rowCol = m_plotNode->plotRowColType();
    // Only deletions of what the boxes list change their entries.
    if ((isRow && rowCol != PlotEachCol) || (!isRow && rowCol != PlotEachRow))
        setupComboxXYZ();
}

// The three models must show the same sub-set to stay aligned. They are created together, so one
// test covers them.
void MdiChildMatrixPlot_3D::slot_updateSubTab(NodeMatrixSubSet* subset)
{
    if (!m_centreModel)
        return;
    m_centreModel->setNodeMatrixSubSet(subset);
    m_fixColModel->setNodeMatrixSubSet(subset);
    m_fixRowModel->setNodeMatrixSubSet(subset);
}

void MdiChildMatrixPlot_3D::showDataSlot()
{
    showFace(false);
}

void MdiChildMatrixPlot_3D::showGraphicsSlot()
{
    showFace(true);
}

// Shows one face and hides the other. The view exists only if the node was accepted, so the first
// check also covers the use of m_plotNode below.
void MdiChildMatrixPlot_3D::showFace(bool graph)
{
    if (!m_view || !m_tableView)
        return;
    m_view->setVisible(graph);
    m_tableView->setVisible(!graph);
    // The page's tools act on the graph only.
    if (m_ribbonPage)
        m_ribbonPage->setEnabled(graph);
    // Copied at each switch, so the table has the node's present value when it appears.
    m_tableView->setProperty("IsNeedGraphicalAction", m_plotNode->property("IsNeedGraphicalAction"));
}

Qtitan::RibbonPage* MdiChildMatrixPlot_3D::ribbonPage() const
{
    return m_ribbonPage;
}

QList<Qtitan::RibbonGroup*> MdiChildMatrixPlot_3D::ribbonGroups() const
{
    QList<Qtitan::RibbonGroup*> groups;
    for (Qtitan::RibbonGroup* group :
         {m_commentsGroup.data(), m_zoomGroup.data(), m_markingGroup.data(), m_xyzGroup.data()})
        if (group)
            groups << group;
    return groups;
}

// Returns the first action with this exact text, searching comments, zoom, marking and X|Y|Z in
// that order, or null if there is none.
QAction* MdiChildMatrixPlot_3D::groupAction(const QString& text) const
{
    for (Qtitan::RibbonGroup* group : ribbonGroups())
        for (QAction* action : group->actions())
            if (action->text() == text)
                return action;
    return nullptr;
}

// Can be called twice, by closeEvent and then the destructor: the pointers are null after the
// first run. The box pointers are cleared too, so fillComboxXYZ returns early.
void MdiChildMatrixPlot_3D::removeGroups()
{
    for (QPointer<Qtitan::RibbonGroup>* group : {&m_commentsGroup, &m_markingGroup, &m_xyzGroup, &m_zoomGroup}) {
        if (m_ribbonPage && *group)
            m_ribbonPage->removeGroup(*group);
        *group = nullptr;
    }
    m_markModeBox = nullptr;
    m_xBox = m_yBox = m_zBox = nullptr;
}

void MdiChildMatrixPlot_3D::closeEvent(QCloseEvent* event)
{
    // Has to happen before removeGroups forgets the boxes. If X is empty and reports -1, the node
    // keeps its earlier choice.
    if (m_plotNode && m_xBox && m_yBox && m_zBox && m_xBox->currentIndex() >= 0) {
        m_plotNode->m_selectX = m_xBox->currentIndex();
        m_plotNode->m_selectY = m_yBox->currentIndex();
        m_plotNode->m_selectZ = m_zBox->currentIndex();
    }
    // The view goes at close, without waiting for the window to be destroyed. The pointer is
    // cleared so that a later showFace returns instead of using it.
    delete m_view;
    m_view = nullptr;
    removeGroups();
    MdiChild::closeEvent(event);
}
