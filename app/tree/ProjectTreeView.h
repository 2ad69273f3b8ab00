#pragma once
// The project tree: keeps each node's expanded state in the node and tells the
// program which node the user picked.

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QPointer>
#include <QTreeView>

class QMainWindow;
class QMenu;

namespace VLT { namespace Interfaces { class NodeBase; class NodeBatchTreatment; } }

class ProjectTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit ProjectTreeView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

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
    // Writes the node as a delimited text table; a failure is reported in a box.
    void slot_exportToText(QString fileName, QString separator, VLT::Interfaces::NodeMatrix* matrix);
    void slot_exportToText(QString fileName, QString separator, VLT::Interfaces::NodeMatrixSubSet* view);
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
    void slot_Plot3DSurface();
    void slot_PlotSpectrogram();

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
    // Focus never picks a node by itself (the base class makes the first
    // row current when none is): only the user's choice opens a window.
    void focusInEvent(QFocusEvent* event) override;

public:
    // The context menu for the current node; the caller owns it.
    QMenu* buildContextMenu();

    // A range copied from the tree: a name and positions in its matrix; a row
    // range has no columns, a column range no rows.
    struct CopiedRange
    {
        QString name;
        QVector<int> rowIndices;
        QVector<int> colIndices;
    };
    int m_copiedRowCount = 0;
    int m_copiedColCount = 0;
    QList<CopiedRange> m_copiedRowRanges;
    QList<CopiedRange> m_copiedColRanges;
    QList<CopiedRange> m_copiedSubSetRanges;

private:
    void copyRangesOf(VLT::Interfaces::NodeMatrix& matrix);
    // kind: 0 rows, 1 columns, 2 both.
    void copyRange(const VLT::Interfaces::NodeMatrixSubSet& range, int kind);
    // A new range under matrix in its folder of that kind, named apart from its siblings.
    VLT::Interfaces::NodeBase* addRange(VLT::Interfaces::NodeMatrix* matrix, int kind, const CopiedRange& range);
    void exportAsText(const QString& filter, const QString& extension, const QString& separator);
    bool writeFile(const QString& path, const QByteArray& bytes);
    // Puts node at the end of the project's top level, named apart from its siblings.
    void appendToProjectTop(VLT::Interfaces::NodeBase* node);
    void reveal(const QModelIndex& index);
    bool revealInSubtree(VLT::Interfaces::NodeBase* node, const QModelIndex& nodeIndex, const QString& guid);

    // A reset of the model (a new result, a deletion) keeps the user's place:
    // the expanded nodes, the current node and the node at the top of the
    // view come back, without opening the current node's window again.
    void rememberPlace();
    void restorePlace();
    void trackTop();
    QPointer<VLT::Interfaces::NodeBase> m_placeCurrent;
    QPointer<VLT::Interfaces::NodeBase> m_placeTop;
    int m_placeVertical = 0;
    int m_placeHorizontal = 0;
    bool m_quietCurrent = false;
    bool m_resetting = false;
    QList<QMetaObject::Connection> m_modelConnections;
};
