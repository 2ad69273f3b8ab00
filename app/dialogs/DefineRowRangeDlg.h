#pragma once
// Picks rows of a matrix as a list of 1-based row numbers: typed into the
// "Row Range" edit or chosen in the table of the matrix's rows.

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace VLT { namespace Interfaces { class NodeMatrix; } }

class DefineRowRangeDlg : public QDialog
{
    Q_OBJECT
public:
    DefineRowRangeDlg(VLT::Interfaces::NodeMatrix* matrix, const QString& rows, QWidget* parent = nullptr);

    QLineEdit* lineEdit_RowRange;
    QTableWidget* tableWidget_Rows;

private slots:
    void takeTableSelection();
};
