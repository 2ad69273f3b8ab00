#pragma once
// The window of a 3-D scatter plot node (row-set, column-set and sub-set 3-D
// plots): the 3-D view, or the node's data as a table in its place, and the
// "Comments", "Zoom", "Marking." and, for internal scatters, "X|Y|Z" groups
// on the ribbon page. The X, Y and Z boxes choose the rows (columns) whose
// values the points take; the choice lives in the node.

#include "MdiChild.h"

#include <QList>
#include <QPointer>

class QAction;
class QComboBox;
class FreezeSubTabeView;
class MatrixFixedCSubTableViewModel;
class MatrixFixedHSubTableViewModel;
class MatrixFixedVSubTableViewModel;
class plot3D;

namespace Qtitan {
class RibbonGroup;
class RibbonPage;
} // namespace Qtitan

namespace VLT {
namespace Interfaces {
class NodeMatrixSubSet;
class NodeMatrixSubSetPlot_3D;
} // namespace Interfaces
} // namespace VLT

class MdiChildMatrixPlot_3D : public MdiChild
{
    Q_OBJECT
public:
    // node: a 3-D plot node; anything else gives a bare window.
    explicit MdiChildMatrixPlot_3D(VLT::Interfaces::NodeBase* node);
    ~MdiChildMatrixPlot_3D() override;

    // Whether a window of a 3-D plot node cannot open for want of address
    // space for the OpenGL driver; if so, the user has been told why.
    static bool refusedForDriverRoom();

    // Stores the page and puts the window's groups on it; called once.
    void setRibbonPage(Qtitan::RibbonPage* page);
    // Creates (the first time), fills and connects the X, Y and Z boxes of an internal scatter.
    void setupComboxXYZ();

    Qtitan::RibbonPage* ribbonPage() const;
    plot3D* scatterView() const { return m_view; }
    FreezeSubTabeView* tableView() const { return m_tableView; }
    QComboBox* markModeBox() const { return m_markModeBox; }
    QComboBox* indexXBox() const { return m_xBox; }
    QComboBox* indexYBox() const { return m_yBox; }
    QComboBox* indexZBox() const { return m_zBox; }
    // The window's groups on the page, in the order they were added.
    QList<Qtitan::RibbonGroup*> ribbonGroups() const;
    // The group action with this text; null when there is none.
    QAction* groupAction(const QString& text) const;

signals:
    void indexXYZChangedSignal(int x, int y, int z);

public slots:
    void slot_deletedGUIDs(const QStringList& guids, bool isRow);
    void slot_updateSubTab(VLT::Interfaces::NodeMatrixSubSet* subset);
    void indexXYZChangedSlot();
    void updateComboxXYZSlot();
    void showDataSlot();
    void showGraphicsSlot();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMarkingGroup();
    // The graph (true) or the table in its place.
    void showFace(bool graph);
    // Lists the rows (columns) in the boxes and restores the node's choice.
    void fillComboxXYZ();
    void removeGroups();

    VLT::Interfaces::NodeMatrixSubSetPlot_3D* m_plotNode = nullptr;
    plot3D* m_view = nullptr;
    QPointer<Qtitan::RibbonPage> m_ribbonPage;
    QPointer<Qtitan::RibbonGroup> m_commentsGroup;
    QPointer<Qtitan::RibbonGroup> m_zoomGroup;
    QPointer<Qtitan::RibbonGroup> m_markingGroup;
    QPointer<Qtitan::RibbonGroup> m_xyzGroup;
    // The boxes belong to their groups.
    QPointer<QComboBox> m_markModeBox;
    QPointer<QComboBox> m_xBox;
    QPointer<QComboBox> m_yBox;
    QPointer<QComboBox> m_zBox;
    FreezeSubTabeView* m_tableView = nullptr;
    MatrixFixedCSubTableViewModel* m_centreModel = nullptr;
    MatrixFixedVSubTableViewModel* m_fixColModel = nullptr;
    MatrixFixedHSubTableViewModel* m_fixRowModel = nullptr;
    // The boxes list rows of the data (else columns).
    bool m_rows = true;
    int m_itemCount = 0;
};
