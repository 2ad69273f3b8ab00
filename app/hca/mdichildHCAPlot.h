#pragma once
// The dendrogram of a hierarchical clustering: leaves on the left at distance
// 0, one row per sample, each merge to the right at its distance. The leaf
// numbers take the colours of the classes cut in the classify dialog.

#include "windows/MdiChild.h"

#include <QLineF>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <memory>

class QAction;
class QwtPlot;
class QwtPlotPanner;
class QwtPlotZoomerEx;
class HCAClassifyDlg;
struct HCALeafLabel;
namespace VLT {
namespace HCA { class HCATrees; }
namespace Interfaces { class NodeHCATreePlot; }
}

class mdichildHCAPlot : public MdiChild
{
    Q_OBJECT
public:
    // Shows the tree of a cluster-tree node; any other node, or one whose
    // model or tree is missing, gives an empty window.
    explicit mdichildHCAPlot(VLT::Interfaces::NodeBase* node);
    ~mdichildHCAPlot() override;

    QwtPlot* plot() const { return m_qwtPlot; }
    HCAClassifyDlg* classifyDlg() const { return m_classifyDlg.get(); }

signals:
    // Never sent: the window marks nothing.
    void markedDataGUIDsChangedSignal(QStringList& guids, bool rowOrCol);

public slots:
    void rePlot();
    void show_ClassifyDlg();
    void zoomerActionSlot();
    void zoomerResetActionSlot();
    void zoomerBackActionSlot();
    void zoomerForwardActionSlot();
    // The plot windows' marking and mode slots; this window has no such actions.
    void documentWasModified() override;
    void markSamplesOrVariablesChangedSlot();
    void markOneByOneActionSlot();
    void markWithRectActionSlot();
    void unmarkWithRectActionSlot();
    void unmarkAllActionSlot();
    void reverseMarkSlot();
    void unmarkAll();
    void originXYAction();
    void zoomerPanActionSlot();
    void markThisSlot(QStringList& guids, bool rowOrCol);
    void slot_deletedGUIDs(QStringList guids, bool isRow);

private:
    // What one drawing collects before it becomes two plot items.
    struct Drawing
    {
        QVector<QLineF> lines;
        QVector<HCALeafLabel> labels;
    };

    void setUpPlot();
    // Adds the sub-tree to the drawing and returns the end point of its stub.
    QPointF drawTree(const VLT::HCA::HCATrees& tree, Drawing& drawing);
    const VLT::HCA::HCATrees* root() const;

    QwtPlot* m_qwtPlot = nullptr;
    QwtPlotZoomerEx* m_zoomer = nullptr;
    // Made only in pan mode.
    QPointer<QwtPlotPanner> m_panModePanner;
    QAction* m_panAction = nullptr;
    int m_leafCounter = 1;
    VLT::Interfaces::NodeHCATreePlot* m_hcaNode = nullptr;
    std::unique_ptr<HCAClassifyDlg> m_classifyDlg;
};
