#include "DefineRowRangeDlg.h"

#include "matrix/NodeMatrix.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using VLT::Interfaces::NodeMatrix;

DefineRowRangeDlg::DefineRowRangeDlg(NodeMatrix* matrix, const QString& rows, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Row Range Definition"));
    auto* layout = new QVBoxLayout(this);

    tableWidget_Rows = new QTableWidget(this);
    tableWidget_Rows->setColumnCount(1);
    tableWidget_Rows->setHorizontalHeaderLabels({tr("Row")});
    tableWidget_Rows->horizontalHeader()->setStretchLastSection(true);
    tableWidget_Rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget_Rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tableWidget_Rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int count = matrix != nullptr && matrix->getMat() != nullptr ? int(matrix->getMat()->n_rows) : 0;
    tableWidget_Rows->setRowCount(count);
    for (int row = 0; row < count; ++row)
        tableWidget_Rows->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    layout->addWidget(tableWidget_Rows);

    layout->addWidget(new QLabel(tr("Row Range"), this));
    lineEdit_RowRange = new QLineEdit(rows, this);
    lineEdit_RowRange->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("(^[1-9][0-9,]*)*")), lineEdit_RowRange));
    layout->addWidget(lineEdit_RowRange);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tableWidget_Rows, &QTableWidget::itemSelectionChanged, this, &DefineRowRangeDlg::takeTableSelection);
}

void DefineRowRangeDlg::takeTableSelection()
{
    QList<int> rows;
    for (const QModelIndex& index : tableWidget_Rows->selectionModel()->selectedRows())
        rows << index.row() + 1;
    std::sort(rows.begin(), rows.end());
    QStringList texts;
    for (int row : rows)
        texts << QString::number(row);
    lineEdit_RowRange->setText(texts.join(QLatin1Char(',')));
}
