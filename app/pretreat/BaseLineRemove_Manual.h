#pragma once
// The window that removes baselines by hand: one data node (from the project
// tree, or handed over after an automatic correction), its samples a group at
// a time, anchors clicked on each spectrum and a fitted polynomial removed.

#include <QDialog>

class QAbstractItemModel;
class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeView;
class QWidget;
class BaseLineRemove_Manual_Plot;

namespace VLT { namespace Interfaces {
class NodeBase;
class NodeMatrix;
} }

class BaseLineRemove_Manual : public QDialog
{
    Q_OBJECT
public:
    BaseLineRemove_Manual(int method, QAbstractItemModel* model, VLT::Interfaces::NodeBase* target);
    ~BaseLineRemove_Manual() override;

    void setInputMatrix(VLT::Interfaces::NodeMatrix* matrix);
    // The corrected copy of the loaded node, without parent; null without one.
    VLT::Interfaces::NodeMatrix* createResultMatrix();

    int method() const { return m_method; }
    BaseLineRemove_Manual_Plot* plotWidget() const { return m_plot; }
    QTreeView* treeView() const { return m_tree; }
    QSpinBox* groupSizeBox() const { return m_groupSize; }
    QSpinBox* offsetBox() const { return m_offset; }
    QWidget* parameterPanel() const { return m_parameters; }

public slots:
    void addMatrix();
    void deleteMatrix();
    void enableOrDisableAddBtn();
    void slot_showNextCurves();
    void slot_showPreCurves();
    void slot_checkBoxChanged();

signals:
    void signal_showNextCurves(int groupSize);
    void signal_showPreCurves(int groupSize);

private:
    bool acceptable(VLT::Interfaces::NodeBase* node) const;
    void load(QObject* node);
    void updateAddRemove();

    int m_method;
    QAbstractItemModel* m_model;
    VLT::Interfaces::NodeBase* m_target;
    QObject* m_loaded = nullptr;
    BaseLineRemove_Manual_Plot* m_plot = nullptr;
    QTreeView* m_tree;
    QListWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_previous;
    QPushButton* m_next;
    QCheckBox* m_original;
    QSpinBox* m_groupSize;
    QSpinBox* m_offset;
    QWidget* m_parameters;
};
