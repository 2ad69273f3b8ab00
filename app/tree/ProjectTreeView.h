#pragma once
// The project tree: keeps each node's expanded state in the node and tells the
// program which node the user picked.

#include "matrix/NodeMatrix.h"

#include <QTreeView>

class QMainWindow;
class QMenu;

namespace VLT { namespace Interfaces { class NodeBase; class NodeBatchTreatment; } }

class ProjectTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit ProjectTreeView(QWidget* parent = nullptr);

    QMainWindow* m_mainWindow = nullptr;

    VLT::Interfaces::NodeBase* currentNode() const;

signals:
    void currentNodeChanged(VLT::Interfaces::NodeBase* node);
    void signal_leftMouseClicked();
    void signal_modifyBatch(VLT::Interfaces::NodeBatchTreatment* batch);
    void signal_applyBatch(VLT::Interfaces::NodeBatchTreatment* batch);
    void updateBaseDataSignal();
    // Plot the whole current matrix or view with this curve type.
    void PlotLine(int curveType);
    // The folder loader appends samples to this matrix; the main window runs it.
    void signal_addData(VLT::Interfaces::NodeMatrix* matrix);

public slots:
    // Context menu commands.
    void on_action_delete();
    void on_action_rename();
    void on_action_SearchNode();
    void on_action_SaveThisNode();
    void on_action_modifyModel();
    void on_action_modifyBatch();
    void on_action_applyBatch();
    void slot_sortFavoriteNode();
    void slot_addToFavorites();
    void slot_plotExportToPDF();
    void slot_addData();
    void slot_checkData();
    void slot_duplicateMatrix();
    void slot_exportToASCII();
    void slot_exportToCSV();
    void slot_importToDatabase();
    void slot_getRowsColumnsRange();
    void slot_setRowsColumnsRange();
    void slot_RangeDefine();
    void slot_PlotLine();
    void slot_PlotScatter();
    void slot_PlotStick();
    void slot_PlotArea();
    void slot_PlotBar();
    void slot_Plot3DScatter();

    void collapse_expand_item();
    void expand_item(QString guid);
    void on_collapsed(const QModelIndex& index);
    void on_expanded(const QModelIndex& index);
    void edit(const QModelIndex& index);
    void on_clicked(const QModelIndex& index);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    // The context menu for the current node; the caller owns it.
    QMenu* buildContextMenu();

private:
    void notYetImplemented();
    // Puts node at the end of the project's top level, named apart from its siblings.
    void appendToProjectTop(VLT::Interfaces::NodeBase* node);
    void reveal(const QModelIndex& index);
    bool revealInSubtree(VLT::Interfaces::NodeBase* node, const QModelIndex& nodeIndex, const QString& guid);
};
