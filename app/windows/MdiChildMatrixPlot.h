#pragma once
// Base of the windows that show a plot node: the plot widget and the hidden
// table behind it, the "Zoom" and "Marking." groups on the ribbon page, the
// marked-points curve, titles and the table fill. Result windows build their
// own plot widget and table on it; the plain plot windows join later.

#include "MdiChild.h"
#include "ribbon/RibbonGroup.h"
#include "ribbon/RibbonPage.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QStringList>
#include <QVector>

#include <memory>

#include <qwt_plot_panner.h>

class FreezeSubTabeView;
class MatrixFixedCSubTableViewModel;
class MatrixFixedHSubTableViewModel;
class MatrixFixedVSubTableViewModel;
class QAbstractItemModel;
class QwtPlotCurve;
class QwtPlotEx;
class QwtPlotMarker;
namespace VLT {
namespace Interfaces {
class NodeMatrix;
class NodeMatrixSubSet;
class NodeMatrixSubSetPlot;
} // namespace Interfaces
} // namespace VLT

class MdiChildMatrixPlot : public MdiChild
{
    Q_OBJECT
public:
    // node: a plot node; anything else leaves the window empty.
    explicit MdiChildMatrixPlot(QObject* node);
    ~MdiChildMatrixPlot() override;

    // Stores the page and adds the base's groups to it.
    void setRibbonPage(Qtitan::RibbonPage* page);
    Qtitan::RibbonPage* ribbonPage() const { return m_ribbonPage; }

    // Each non-empty text goes into the node's title or axis record and onto the plot.
    void setTitleAndAxisTitles(const QString& title, const QString& xTitle, const QString& yTitle);

    // One (matrix, index) pair of a table fill; index is a column (a row when
    // the fill is by rows) of the matrix.
    struct TablePair
    {
        QPointer<VLT::Interfaces::NodeMatrix> matrix;
        int index = 0;
    };
    struct TableFill
    {
        QColor first;
        QColor second;
        bool rows = false;
        // Two sample sets one below the other (two or four pairs, by columns).
        bool stacked = false;
        QVector<TablePair> pairs;
    };
    // Fills the hidden table with up to four columns (rows) of matrices side
    // by side; the list ends at the first null matrix. The first matrix's
    // entries are drawn in the first colour, the others in the second.
    void setAlgorithmTableData(const QColor& first, const QColor& second, bool rows,
                               VLT::Interfaces::NodeMatrix* a, int ia, VLT::Interfaces::NodeMatrix* b = nullptr,
                               int ib = 0, VLT::Interfaces::NodeMatrix* c = nullptr, int ic = 0,
                               VLT::Interfaces::NodeMatrix* d = nullptr, int id = 0);
    // Two sets of samples, which need not be as many: column ia of a over
    // column ib of b, a's rows in the first colour and b's in the second.
    void setAlgorithmTableData(const QColor& first, const QColor& second, VLT::Interfaces::NodeMatrix* a, int ia,
                               VLT::Interfaces::NodeMatrix* b, int ib);
    // The same with two columns a set: [a:ia b:ib] over [c:ic d:id].
    void setAlgorithmTableData(const QColor& first, const QColor& second, VLT::Interfaces::NodeMatrix* a, int ia,
                               VLT::Interfaces::NodeMatrix* b, int ib, VLT::Interfaces::NodeMatrix* c, int ic,
                               VLT::Interfaces::NodeMatrix* d, int id);
    const TableFill& lastTableFill() const { return m_lastTableFill; }

    // Canvas pixel position of a point in plot coordinates.
    QPointF mapToCanvas(double x, double y) const;
    // Draws the marked points over the plot.
    void showMarkedPoints(const QPolygonF& points);

    QwtPlotEx* plotWidget() const { return m_plotWidget; }
    FreezeSubTabeView* tableView() const { return m_tableView; }
    QwtPlotCurve* markedPointsCurve() const { return m_markedPointsCurve; }
    QAction* markOneByOneAction() const { return m_markOneAction; }
    QAction* markWithRectAction() const { return m_markRectAction; }
    QAction* unmarkWithRectAction() const { return m_unmarkRectAction; }
    QAction* markReverseAction() const { return m_markReverseAction; }
    QAction* unmarkAllAction() const { return m_unmarkAllAction; }
    // The window's own group on the ribbon page, shown (with the base's
    // groups) while the window is active.
    Qtitan::RibbonGroup* contextGroup() const { return m_contextGroup; }

    // Plain plot windows (row-set, column-set and sub-set plots): tools,
    // marking target and the X/Y choice of an internal scatter.
    QAction* toolAction(const QString& text) const;
    QComboBox* markTargetBox() const { return m_markTargetBox; }
    QComboBox* indexXBox() const { return m_xBox; }
    QComboBox* indexYBox() const { return m_yBox; }
    QwtPlotPanner* panner() const { return m_panner; }
    QList<Qtitan::RibbonGroup*> plotGroups() const;

signals:
    void markedDataGUIDsChangedSignal(QStringList& guids, bool rowOrCol);
    void indexXYChangedSignal(int xIndex, int yIndex);

public slots:
    virtual void showSelectedMatrixSlot();
    virtual void showGraphicsSlot();
    virtual void unmarkAll();
    virtual void markThisSlot(QStringList& guids, bool rowOrCol);
    void markSamplesOrVariablesChangedSlot();
    void markOneByOneActionSlot();
    void markWithRectActionSlot();
    void unmarkWithRectActionSlot();
    void unmarkAllActionSlot();
    void zoomerActionSlot();
    void zoomerResetActionSlot();
    void zoomerBackActionSlot();
    void zoomerForwardActionSlot();
    void zoomerPanActionSlot();
    void reverseMarkSlot();
    void slot_deletedGUIDs(QStringList guids, bool isRow);
    void indexXYChangedSlot();
    void updata_Submodel(VLT::Interfaces::NodeMatrixSubSet* subset);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    VLT::Interfaces::NodeMatrixSubSetPlot* plotNode() const;
    // The plot widget and the hidden table over the node, children of the window.
    void createPlotAndTable();
    // Plot beside the table, the plot shown.
    void layOutPlotAndTable();
    // A group with an empty title on the page; removed by removeContextGroup.
    Qtitan::RibbonGroup* addContextGroup();
    // A second group of the window's own, shown and hidden with the first and removed with it.
    Qtitan::RibbonGroup* addFurtherGroup();
    void removeContextGroup();

    QwtPlotEx* m_plotWidget = nullptr;
    FreezeSubTabeView* m_tableView = nullptr;

private:
    // The three table models (MdiChildMatrixPlotTable.cpp).
    void createTableModels();
    QAbstractItemModel* tableCentreModel() const;
    QAbstractItemModel* tableFixHModel() const;
    QAbstractItemModel* tableFixVModel() const;
    void fillTableModels();
    // The stacked fills of both set sizes; nothing when a matrix is missing.
    void fillStacked(const QColor& first, const QColor& second, const QVector<TablePair>& pairs);
    // The sample GUIDs of the result table's rows, in row order.
    QStringList tableRowGUIDs() const;

    void removeBaseGroups();
    void deleteMarkedPointsCurve();
    void followSubWindowActivation();
    // The window's groups: its own and the base's.
    void setGroupsVisible(bool visible);

    QPointer<VLT::Interfaces::NodeMatrixSubSetPlot> m_plotNode;
    QPointer<Qtitan::RibbonPage> m_ribbonPage;
    QPointer<Qtitan::RibbonGroup> m_contextGroup;
    QPointer<Qtitan::RibbonGroup> m_furtherGroup;
    QPointer<Qtitan::RibbonGroup> m_zoomGroup;
    QPointer<Qtitan::RibbonGroup> m_markingGroup;
    QAction* m_markOneAction = nullptr;
    QAction* m_markRectAction = nullptr;
    QAction* m_unmarkRectAction = nullptr;
    QAction* m_markReverseAction = nullptr;
    QAction* m_unmarkAllAction = nullptr;
    QwtPlotCurve* m_markedPointsCurve = nullptr;
    // AlgorithmPlotModel, AlgorithmFixHModel, AlgorithmFixVModel.
    std::unique_ptr<QAbstractItemModel> m_plotModel;
    std::unique_ptr<QAbstractItemModel> m_fixHModel;
    std::unique_ptr<QAbstractItemModel> m_fixVModel;
    // Plain plot windows (MdiChildMatrixPlotGroups.cpp).
    bool isPlainPlot() const { return m_plainPlot; }
    void createPlainPlotAndTable();
    void buildPlotGroups();
    void buildToolGroups();
    void handToolsToPicker();
    void createIndexXYGroup(bool rebuilding);
    void resetTools();
    void uncheckMarkModes();
    void storeChoicesInNode();
    void removePlotGroups();
    bool m_plainPlot = false;
    bool m_markSamples = true;
    QPointer<Qtitan::RibbonGroup> m_commentsGroup;
    QPointer<Qtitan::RibbonGroup> m_xyGroup;
    QList<QAction*> m_commentActions;
    QAction* m_zoomRangeAction = nullptr;
    QAction* m_panAction = nullptr;
    QPointer<QComboBox> m_markTargetBox;
    QPointer<QComboBox> m_xBox;
    QPointer<QComboBox> m_yBox;
    int m_itemCount = 0;
    QPointer<QwtPlotPanner> m_panner;
    MatrixFixedCSubTableViewModel* m_subCentreModel = nullptr;
    MatrixFixedVSubTableViewModel* m_subFixColModel = nullptr;
    MatrixFixedHSubTableViewModel* m_subFixRowModel = nullptr;

    TableFill m_lastTableFill;
    bool m_followingSubWindow = false;

    // Origin lines: a vertical line at x = 0 and a horizontal one at y = 0,
    // shown by "Original X" and "Original Y". Only windows that hand the base
    // an origin-line group get them.
public:
    void setOriginLineGroup(Qtitan::RibbonGroup* group) { m_originLineGroup = group; }
    void createOriginLines();
    QAction* originalXAction() const { return m_originalXAction; }
    QAction* originalYAction() const { return m_originalYAction; }
    // Null until created and once the plot widget is gone.
    QwtPlotMarker* originXMarker() const { return m_originPlot ? m_originXMarker : nullptr; }
    QwtPlotMarker* originYMarker() const { return m_originPlot ? m_originYMarker : nullptr; }

    // The table fill with an orientation per entry (score columns beside
    // loading rows); lastTableFill() keeps the pairs, this the orientations.
    void setAlgorithmTableData(const QColor& first, const QColor& second, bool rowA, VLT::Interfaces::NodeMatrix* a,
                               int ia, bool rowB, VLT::Interfaces::NodeMatrix* b, int ib, bool rowC,
                               VLT::Interfaces::NodeMatrix* c, int ic, bool rowD, VLT::Interfaces::NodeMatrix* d,
                               int id);
    const QVector<bool>& lastTableFillRows() const { return m_lastTableFillRows; }

public slots:
    void originXYAction();

private:
    QPointer<Qtitan::RibbonGroup> m_originLineGroup;
    // The markers belong to the plot they were made for and die with it.
    QPointer<QWidget> m_originPlot;
    QwtPlotMarker* m_originXMarker = nullptr;
    QwtPlotMarker* m_originYMarker = nullptr;
    QPointer<QAction> m_originalXAction;
    QPointer<QAction> m_originalYAction;
    QVector<bool> m_lastTableFillRows;
};
