#pragma once
// Picks rows (DefineRowRangeDlg) or columns (DefineColRangeDlg) of a matrix as
// range text, 1-based numbers joined by commas: typed into the edit or chosen
// in a read-only table of the matrix. The callers read m_rangeLineEdit after
// an accepted exec; numbers out of range or repeated reach them as typed.

#include <QDialog>

class DataTableForSelect;
class QDialogButtonBox;
class QLineEdit;

namespace VLT { namespace Interfaces { class NodeBase; } }

class DefineRangeDlgBase : public QDialog
{
    Q_OBJECT
public:
    QSize sizeHint() const override;
    DataTableForSelect* table() const { return m_table; }

    QLineEdit* m_rangeLineEdit = nullptr;

public slots:
    void updateLineEditContets();

protected:
    DefineRangeDlgBase(VLT::Interfaces::NodeBase* node, const QString& text, bool rows, QWidget* parent);
    // Selects in the table the rows (columns) the text names.
    void showInTable(const QString& text);

    QDialogButtonBox* m_buttonBox = nullptr;
    DataTableForSelect* m_table = nullptr;

private:
    bool m_rows;
};

class DefineRowRangeDlg : public DefineRangeDlgBase
{
    Q_OBJECT
public:
    DefineRowRangeDlg(VLT::Interfaces::NodeBase* node, const QString& rows, QWidget* parent = nullptr);

public slots:
    void setRowsOfLineEditBeenSelected(const QString& text);
};

class DefineColRangeDlg : public DefineRangeDlgBase
{
    Q_OBJECT
public:
    DefineColRangeDlg(VLT::Interfaces::NodeBase* node, const QString& cols, QWidget* parent = nullptr);

public slots:
    void setColsOfLineEditBeenSelected(const QString& text);
};
