/*
 * Builds a window around one cluster tree, with a plot, its zoom and pan tools and the classify
 * dialog. rePlot walks the tree through the recursive drawTree, which gathers segments and labels
 * in a Drawing, and attaches them as two plot items. Leaf colours are read from the dialog during
 * that walk, so a new cut shows only after another rePlot. When the constructor returns early, the
 * plot, zoomer and dialog pointers stay null, and the slots do nothing.
 */
#include "hca/mdichildHCAPlot.h"

#include "hca/HCA.h"
#include "hca/HCAClassifyDlg.h"
#include "hca/HCAClassifyModel.h"
#include "hca/HCADendrogramItems.h"
#include "plots/NodeHCATreePlot.h"
#include "plots/QwtPickerPopMenu.h"
#include "plots/QwtPlotZoomerEx.h"
#include "windows/NodeWindows.h"

#include <QAction>
#include <QHBoxLayout>
#include <QSpinBox>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

using VLT::HCA::HCATrees;
using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeHCATreePlot;

namespace {
// Pairs the node type with the function that makes its window; being a namespace-scope object, it
// is constructed without an explicit call. The ribbon page is ignored.
const NodeWindowRegistrar registerHCATree({NodeBase::NT_NodeHCATreePlot},
                                          [](NodeBase* node, Qtitan::RibbonPage*) -> MdiChild* {
                                              return new mdichildHCAPlot(node);
                                          });
} // namespace

mdichildHCAPlot::mdichildHCAPlot(NodeBase* node) : MdiChild(node)
{
    if (!node || node->GetNodeType() != NodeBase::NT_NodeHCATreePlot)
        return;
    auto* treeNode = qobject_cast<NodeHCATreePlot*>(node);
    // Without a tree there is nothing to draw or cut.
    if (!treeNode || !treeNode->m_pHCAModel || !treeNode->m_pHCAModel->pHCATrees)
        return;
    m_hcaNode = treeNode;
    m_qwtPlot = new QwtPlot(nullptr);
    m_qwtPlot->setObjectName(QStringLiteral("m_qwtPlot"));
    // Made before the first rePlot, because drawTree asks the dialog for each leaf's colour.
    m_classifyDlg = std::make_unique<HCAClassifyDlg>(m_hcaNode, this);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_qwtPlot);
    setUpPlot();
    rePlot();
    // Cuts the tree at the spin box's initial count and redraws it in class colours. This has to
    // follow setUpPlot, since rePlot uses the zoomer made there.
    m_classifyDlg->model()->updateModel(m_classifyDlg->spinBox()->value());
    m_qwtPlot->show();
}

// Defaulted here, where HCAClassifyDlg is a complete type, because the unique_ptr must be able to
// delete it.
mdichildHCAPlot::~mdichildHCAPlot() = default;

const HCATrees* mdichildHCAPlot::root() const
{
    return m_hcaNode && m_hcaNode->m_pHCAModel ? m_hcaNode->m_pHCAModel->pHCATrees : nullptr;
}

void mdichildHCAPlot::setUpPlot()
{
    auto* canvas = new QwtPlotCanvas();
    canvas->setFrameStyle(QFrame::Box | QFrame::Plain);
    canvas->setLineWidth(1);
    canvas->setPalette(Qt::white);
    m_qwtPlot->setCanvas(canvas);
    m_qwtPlot->setMinimumSize(120, 80);
    m_qwtPlot->setCanvasBackground(QBrush(Qt::white));
    m_qwtPlot->setPalette(QPalette(Qt::white));
    m_qwtPlot->setAutoFillBackground(true);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        if (QwtScaleWidget* scale = m_qwtPlot->axisWidget(axis))
            scale->setMargin(0);
        if (QwtScaleDraw* draw = m_qwtPlot->axisScaleDraw(axis))
            draw->enableComponent(QwtAbstractScaleDraw::Backbone, false);
    }
    m_qwtPlot->plotLayout()->setAlignCanvasToScales(true);
    // Attaching items and setting scales then cause no repaint of their own; rePlot decides when
    // to draw.
    m_qwtPlot->setAutoReplot(false);

    m_zoomer = new QwtPlotZoomerEx(canvas, true);
    // Panner and magnifier are children of the canvas and are deleted with it. Requiring Ctrl
    // leaves the plain left button to other tools on the same canvas.
    auto* panner = new QwtPlotPanner(canvas);
    panner->setMouseButton(Qt::LeftButton, Qt::ControlModifier);
    new QwtPlotMagnifier(canvas);
    new QwtPickerPopMenuHCA(m_qwtPlot, this);
}

QPointF mdichildHCAPlot::drawTree(const HCATrees& tree, Drawing& drawing)
{
    const HCATrees* parent = tree.m_pParentTree;
    // A stub reaches to the distance at which the parent merges; the root has no parent and falls
    // back on its own distance.
    const double stubEnd = parent ? parent->m_fDistanceOfTwoSubTress : tree.m_fDistanceOfTwoSubTress;
    if (!tree.m_pSubHCATree1 && !tree.m_pSubHCATree2) {
        // Rows are handed out in the order leaves are visited, starting at 1 for each drawing.
        const double y = m_leafCounter++;
        drawing.lines << QLineF(0.0, y, stubEnd, y);
        // Sample indexes count from 0 and labels from 1, so index 4 reads 5. A leaf without
        // samples gets index -1 and the label 0.
        const int sample = tree.m_vSampleIndex.is_empty() ? -1 : int(tree.m_vSampleIndex[0]);
        const QColor colour = m_classifyDlg ? m_classifyDlg->classColorOfSample(sample) : QColor();
        drawing.labels << HCALeafLabel{QPointF(0.0, y), QStringLiteral("%1").arg(sample + 1), colour};
        return QPointF(stubEnd, y);
    }
    // A damaged tree may lack one side: the other is drawn alone.
    if (!tree.m_pSubHCATree1 || !tree.m_pSubHCATree2)
        return drawTree(tree.m_pSubHCATree1 ? *tree.m_pSubHCATree1 : *tree.m_pSubHCATree2, drawing);
    // The two calls stay separate statements in this order: both advance the shared leaf counter,
    // and the first sub-tree must take the lower rows.
    const QPointF first = drawTree(*tree.m_pSubHCATree1, drawing);
    const QPointF second = drawTree(*tree.m_pSubHCATree2, drawing);
    // With both sides present, the stubs end at this node's distance and the joining line is
    // vertical. Leaves on rows 1 and 2 merging at 2 under a parent at 5 give a line at x = 2 and a
    // stub from (2, 1.5) to (5, 1.5).
    drawing.lines << QLineF(first, second);
    const QPointF middle = (first + second) / 2.0;
    if (!parent)
        return middle;
    const QPointF end(stubEnd, middle.y());
    drawing.lines << QLineF(middle, end);
    return end;
}

void mdichildHCAPlot::rePlot()
{
    const HCATrees* top = root();
    if (!m_qwtPlot || !top)
        return;
    // Rtti_PlotItem matches items of every kind, and true deletes them, so the previous drawing's
    // items must not be used after this.
    m_qwtPlot->detachItems(QwtPlotItem::Rtti_PlotItem, true);
    m_qwtPlot->replot();
    m_leafCounter = 1;
    Drawing drawing;
    drawTree(*top, drawing);
    // All segments share the default pen, so one item draws them; one more the numbers.
    auto lines = std::make_unique<HCADendrogramLines>();
    lines->setLines(std::move(drawing.lines));
    // An attached item belongs to the plot, so the unique_ptr gives it up here. The data is set
    // before attaching, when there is no plot to notify yet.
    lines.release()->attach(m_qwtPlot);
    auto labels = std::make_unique<HCALeafLabels>();
    labels->setLabels(std::move(drawing.labels));
    labels.release()->attach(m_qwtPlot);
    const double height = top->m_fDistanceOfTwoSubTress;
    // The tenth on the left leaves room for the numbers, which end just before x = 0; a height of
    // 10 gives an axis from -1 to 11.
    m_qwtPlot->setAxisScale(QwtPlot::xBottom, -0.1 * height, 1.1 * height);
    // The counter now stands one past the last row: three leaves give 0 to 4, half of nothing cut
    // off at either edge.
    m_qwtPlot->setAxisScale(QwtPlot::yLeft, 0.0, m_leafCounter);
    m_qwtPlot->enableAxis(QwtPlot::yLeft, false);
    // Makes the scales just set the new zoom base, so this must come after both setAxisScale
    // calls; true asks for a replot as well.
    m_zoomer->setZoomBase(true);
}

void mdichildHCAPlot::show_ClassifyDlg()
{
    if (m_classifyDlg)
        m_classifyDlg->show();
}

void mdichildHCAPlot::zoomerActionSlot()
{
    if (m_zoomer)
        m_zoomer->setEnabled(true);
}

void mdichildHCAPlot::zoomerResetActionSlot()
{
    // The argument is an offset in the zoom stack: -1 steps back, 1 steps forward, and 0 is
    // special and returns to the base.
    if (m_zoomer)
        m_zoomer->zoom(0);
}

void mdichildHCAPlot::zoomerBackActionSlot()
{
    if (m_zoomer)
        m_zoomer->zoom(-1);
}

void mdichildHCAPlot::zoomerForwardActionSlot()
{
    if (m_zoomer)
        m_zoomer->zoom(1);
}

void mdichildHCAPlot::documentWasModified() {}
void mdichildHCAPlot::markSamplesOrVariablesChangedSlot() {}
void mdichildHCAPlot::markOneByOneActionSlot() {}
void mdichildHCAPlot::markWithRectActionSlot() {}
void mdichildHCAPlot::unmarkWithRectActionSlot() {}
void mdichildHCAPlot::unmarkAllActionSlot() {}
void mdichildHCAPlot::reverseMarkSlot() {}
void mdichildHCAPlot::unmarkAll() {}
void mdichildHCAPlot::originXYAction() {}
void mdichildHCAPlot::markThisSlot(QStringList&, bool) {}
void mdichildHCAPlot::slot_deletedGUIDs(QStringList, bool) {}

void mdichildHCAPlot::zoomerPanActionSlot()
{
    // The window makes no pan action; the slot acts only where one exists.
    if (!m_panAction || !m_qwtPlot)
        return;
    if (m_panAction->isChecked()) {
        if (m_zoomer)
            m_zoomer->setEnabled(false);
        // Clears a panner left from an earlier call, so that two never drag the canvas together.
        // The QPointer turns null by itself, and deleting null does nothing.
        delete m_panModePanner;
        m_panModePanner = new QwtPlotPanner(m_qwtPlot->canvas());
        m_panModePanner->setMouseButton(Qt::LeftButton, Qt::NoModifier);
    } else {
        delete m_panModePanner;
    }
}
