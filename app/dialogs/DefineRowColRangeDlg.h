#pragma once
// Names a row set, a column set or a sub-set of a matrix: rows and columns as
// range text (typed, stepped every n, or chosen in a read-only table) and a
// name. The caller reads the three edits after an accepted exec.

#include <QDialog>

class DataTableForSelect;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace VLT { namespace Interfaces { class NodeBase; } }

class DefineRowColRangeDlg : public QDialog
{
    Q_OBJECT
public:
    DefineRowColRangeDlg(VLT::Interfaces::NodeBase* node, const QString& rows, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    QLineEdit* m_rowsLineEdit = nullptr;
    QLineEdit* m_colsLineEdit = nullptr;
    QLineEdit* m_nameLineEdit = nullptr;
    QComboBox* m_typeComboBox = nullptr;
    QLabel* m_rowEveryLabel = nullptr;
    QLabel* m_colEveryLabel = nullptr;
    QRadioButton* m_rowRangeRadio = nullptr;
    QRadioButton* m_colRangeRadio = nullptr;
    QSpinBox* m_rowEverySpinBox = nullptr;
    QSpinBox* m_colEverySpinBox = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    DataTableForSelect* m_table = nullptr;

public slots:
    void updateSubSet_Type_changed();
    void updateRow_Col_changed();
    void update_row_every_changed();
    void update_col_every_changed();
    void updateLineEditContets();
    void setRowsOfLineEditBeenSelected(const QString& text);
    void setColsOfLineEditBeenSelected(const QString& text);

private:
    // Writes every n-th number from 1 up to count into edit and selects them.
    void stepEvery(int n, int count, QLineEdit* edit, bool rows);

    int m_rowCount = 0;
    int m_colCount = 0;
};
