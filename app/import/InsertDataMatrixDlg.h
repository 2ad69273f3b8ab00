#pragma once
// "Insert Data": a new matrix of a chosen size and kind (blank, identity,
// uniform or Gaussian random, a constant, serial numbers by row or column),
// added as the last child of the project under the name "Data" made unique.

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

namespace VLT { namespace Interfaces { class NodeBase; } }

class insertDataMatrixDlg : public QDialog
{
    Q_OBJECT
public:
    // The kinds of content, by their index in the kind box.
    enum Kind { Blank, Identity, Uniform, Gaussian, Constant, SerialInRow, SerialInColumn };

    // parentNode receives the matrix: the project root; not owned.
    explicit insertDataMatrixDlg(VLT::Interfaces::NodeBase* parentNode);

    QSpinBox* m_rowsBox = nullptr;
    QSpinBox* m_colsBox = nullptr;
    QComboBox* m_dataTypeBox = nullptr;
    QDoubleSpinBox* m_valueBox = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    // True once a matrix has been added; read by the caller after the dialog closed.
    bool m_inserted = false;

public slots:
    void slot_ok();
    void slot_initValueChanged(int kind);
    void slot_setColsValue(int rows);
    void slot_setRowsValue(int cols);
    void slot_setColsMaxValue();
    void slot_setRowsMaxValue();

private:
    VLT::Interfaces::NodeBase* m_parentNode;
};
