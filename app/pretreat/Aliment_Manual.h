#pragma once
// The window that aligns peaks by hand: one data node (from the project tree,
// or handed over after an automatic alignment), a reference curve and marks
// on corresponding peaks; the result is a new matrix.

#include <QDialog>

class QAbstractItemModel;
class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeView;
class Aliment_Manual_Plot;

namespace VLT { namespace Interfaces {
class NodeBase;
class NodeMatrix;
} }

class Aliment_Manual : public QDialog
{
    Q_OBJECT
public:
    Aliment_Manual(QAbstractItemModel* model, VLT::Interfaces::NodeBase* target);
    ~Aliment_Manual() override;

    void setInputMatrix(VLT::Interfaces::NodeBase* matrix);
    // The aligned copy of the source, without parent; null without one. Tells
    // the user which marked samples could not be aligned.
    VLT::Interfaces::NodeMatrix* createResultMatrix();
    bool canAddSource() const;

    Aliment_Manual_Plot* plotWidget() const { return m_plot; }
    QTreeView* treeView() const { return m_tree; }
    QSpinBox* groupSizeBox() const { return m_groupSize; }
    QSpinBox* distanceBox() const { return m_distance; }
    QComboBox* referenceBox() const { return m_reference; }

public slots:
    void addMatrix();
    void deleteMatrix();
    void enableOrDisableAddBtn();
    void slot_showNextCurves();
    void slot_showPreCurves();

signals:
    void signal_showNextCurves(int groupSize);
    void signal_showPreCurves(int groupSize);

private:
    void load(VLT::Interfaces::NodeBase* node);

    QAbstractItemModel* m_model;
    VLT::Interfaces::NodeBase* m_target;
    VLT::Interfaces::NodeBase* m_source = nullptr;
    QTreeView* m_tree;
    QListWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_previous;
    QPushButton* m_next;
    QSpinBox* m_distance;
    QComboBox* m_reference;
    QSpinBox* m_groupSize;
    QWidget* m_parameters;
    Aliment_Manual_Plot* m_plot = nullptr;
};
