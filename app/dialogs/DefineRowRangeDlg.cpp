/*
 * Builds one dialog for both rows and columns: a text edit and a table that show the same
 * selection. A flag fixed at construction picks the labels, the selection call and the text read
 * back. Typing goes from the edit through showInTable to the table, and a selection in the table
 * comes back through updateLineEditContets. The two derived classes fix the flag and connect the
 * typing signal.
 */
#include "DefineRowRangeDlg.h"

#include "DataTableForSelect.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

DefineRangeDlgBase::DefineRangeDlgBase(VLT::Interfaces::NodeBase* node, const QString& text, bool rows,
                                       QWidget* parent)
    : QDialog(parent)
    , m_rows(rows)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto* label = new QLabel(rows ? tr("Row Range") : tr("Column Range"), this);
    m_rangeLineEdit = new QLineEdit(this);
    // Made without a parent; adding it to the grid below makes it a child of this dialog, which
    // then deletes it.
    m_table = new DataTableForSelect(node, rows);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_rangeLineEdit, 0, 1);
    grid->addWidget(m_table, 1, 0, 1, 2);
    grid->addWidget(m_buttonBox, 2, 1);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 10);
    grid->setRowStretch(2, 1);
    setWindowTitle(rows ? tr("Row Range Definition") : tr("Column Range Definition"));
    connect(m_table, &DataTableForSelect::updateLineEditContents, this, &DefineRangeDlgBase::updateLineEditContets);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_rangeLineEdit->setText(text);
    if (!text.isEmpty())
        showInTable(text);
    // Set after the initial text, which is therefore not checked.
    m_rangeLineEdit->setValidator(rangeTextValidator(m_rangeLineEdit));
}

QSize DefineRangeDlgBase::sizeHint() const
{
    return QSize(1200, 800);
}

void DefineRangeDlgBase::showInTable(const QString& text)
{
    const QList<int> numbers = DataTableForSelect::rangeNumbers(text);
    if (m_rows)
        m_table->selectRows(numbers);
    else
        m_table->selectCols(numbers);
}

// Neither clear nor setText emits textEdited, so text taken from the table does not run through
// the two typing slots below as if the user had entered it.
void DefineRangeDlgBase::updateLineEditContets()
{
    m_rangeLineEdit->clear();
    m_rangeLineEdit->setText(m_rows ? m_table->getRowsText() : m_table->getColsText());
}

DefineRowRangeDlg::DefineRowRangeDlg(VLT::Interfaces::NodeBase* node, const QString& rows, QWidget* parent)
    : DefineRangeDlgBase(node, rows, true, parent)
{
    // The base constructor has already made the edit and shown the initial text; this connection
    // handles what the user types afterwards.
    connect(m_rangeLineEdit, &QLineEdit::textEdited, this, &DefineRowRangeDlg::setRowsOfLineEditBeenSelected);
}

void DefineRowRangeDlg::setRowsOfLineEditBeenSelected(const QString& text)
{
    showInTable(text);
}

DefineColRangeDlg::DefineColRangeDlg(VLT::Interfaces::NodeBase* node, const QString& cols, QWidget* parent)
    : DefineRangeDlgBase(node, cols, false, parent)
{
    connect(m_rangeLineEdit, &QLineEdit::textEdited, this, &DefineColRangeDlg::setColsOfLineEditBeenSelected);
}

void DefineColRangeDlg::setColsOfLineEditBeenSelected(const QString& text)
{
    showInTable(text);
}
