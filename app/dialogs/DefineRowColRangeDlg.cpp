/*
 * Lets the user describe a row set, column set or subset of a matrix in three ways that end in the
 * same range text: typing it, picking in the table, or giving a step. Typed and stepped text is
 * passed on to the table's selection, while picks come back through updateLineEditContets. The
 * combo box sets which fields are open, and the row radio button decides whether rows or columns
 * are being picked.
 */
#include "DefineRowColRangeDlg.h"

#include "DataTableForSelect.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

DefineRowColRangeDlg::DefineRowColRangeDlg(VLT::Interfaces::NodeBase* node, const QString& rows, QWidget* parent)
    : QDialog(parent)
{
    // Created without a parent; adding it to the grid below makes the dialog its parent and owner.
    m_table = new DataTableForSelect(node, true);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    m_nameLineEdit = new QLineEdit(QStringLiteral("New Matrix"), this);
    m_typeComboBox = new QComboBox(this);
    m_rowRangeRadio = new QRadioButton(tr("Row Range"), this);
    m_colRangeRadio = new QRadioButton(tr("Col Range"), this);
    auto* radios = new QButtonGroup(this);
    radios->addButton(m_rowRangeRadio);
    radios->addButton(m_colRangeRadio);
    m_rowsLineEdit = new QLineEdit(this);
    m_colsLineEdit = new QLineEdit(this);
    m_rowEveryLabel = new QLabel(tr("Row Every:"), this);
    m_colEveryLabel = new QLabel(tr("Col Every:"), this);
    m_rowEverySpinBox = new QSpinBox(this);
    m_colEverySpinBox = new QSpinBox(this);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("New Matrix Name"), this), 0, 0);
    grid->addWidget(m_nameLineEdit, 0, 1);
    grid->addWidget(new QLabel(tr("Sub Matrix Type"), this), 0, 2);
    grid->addWidget(m_typeComboBox, 0, 3);
    grid->addWidget(m_rowRangeRadio, 1, 0);
    grid->addWidget(m_rowsLineEdit, 1, 1, 1, 4);
    grid->addWidget(m_colRangeRadio, 2, 0);
    grid->addWidget(m_colsLineEdit, 2, 1, 1, 4);
    grid->addWidget(m_rowEveryLabel, 3, 0);
    grid->addWidget(m_rowEverySpinBox, 3, 1);
    grid->addWidget(m_colEveryLabel, 4, 0);
    grid->addWidget(m_colEverySpinBox, 4, 1);
    grid->addWidget(m_table, 5, 0, 1, 5);
    grid->addWidget(m_buttonBox, 6, 4);
    for (int c = 0; c < 5; ++c)
        grid->setColumnStretch(c, c == 4 ? 1 : 0);
    for (int r = 0; r < 7; ++r)
        grid->setRowStretch(r, r == 5 ? 10 : 1);

    // Filled before the connections are made, because adding to an empty combo box selects the
    // first entry and would already run the type slot. The explicit call further down sets the
    // state for RowSet instead.
    m_typeComboBox->addItems({QStringLiteral("RowSet"), QStringLiteral("ColSet"), QStringLiteral("SubSet")});
    if (auto* matrix = qobject_cast<VLT::Interfaces::NodeMatrix*>(node)) {
        // These totals bound the numbers that stepEvery writes.
        m_rowCount = matrix->getRowGUIDs().size();
        m_colCount = matrix->getColGUIDs().size();
    }
    m_rowEverySpinBox->setValue(0);
    m_colEverySpinBox->setValue(0);
    setWindowTitle(tr("Row Col Range Definition"));

    connect(m_typeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DefineRowColRangeDlg::updateSubSet_Type_changed);
    // The button group is exclusive, so a switch in either direction toggles the row button once;
    // connecting the column button too would run the slot twice.
    connect(m_rowRangeRadio, &QRadioButton::toggled, this, &DefineRowColRangeDlg::updateRow_Col_changed);
    connect(m_rowEverySpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &DefineRowColRangeDlg::update_row_every_changed);
    connect(m_colEverySpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &DefineRowColRangeDlg::update_col_every_changed);
    connect(m_table, &DataTableForSelect::updateLineEditContents, this, &DefineRowColRangeDlg::updateLineEditContets);
    // textEdited fires for the user's typing but not for setText, so text written by the dialog
    // does not come back as a new selection.
    connect(m_rowsLineEdit, &QLineEdit::textEdited, this, &DefineRowColRangeDlg::setRowsOfLineEditBeenSelected);
    connect(m_colsLineEdit, &QLineEdit::textEdited, this, &DefineRowColRangeDlg::setColsOfLineEditBeenSelected);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Checks the row button for the first time, which also puts the table into row mode through
    // updateRow_Col_changed.
    updateSubSet_Type_changed();
    m_rowsLineEdit->setText(rows);
    // setText does not emit textEdited, so the initial rows have to be selected by hand.
    if (!rows.isEmpty())
        setRowsOfLineEditBeenSelected(rows);
    // Set after the initial text, which is therefore not checked.
    m_rowsLineEdit->setValidator(rangeTextValidator(m_rowsLineEdit));
    m_colsLineEdit->setValidator(rangeTextValidator(m_colsLineEdit));
}

QSize DefineRowColRangeDlg::sizeHint() const
{
    return QSize(1200, 800);
}

// RowSet and ColSet lock the radio buttons and clear the edit of the other direction. SubSet frees
// the buttons, keeps both texts and starts on rows.
void DefineRowColRangeDlg::updateSubSet_Type_changed()
{
    const QString type = m_typeComboBox->currentText();
    const bool rowSet = type == QLatin1String("RowSet");
    const bool colSet = type == QLatin1String("ColSet");
    const bool subSet = type == QLatin1String("SubSet");
    // Any other text, such as that of a combo box without a current entry, changes nothing.
    if (!rowSet && !colSet && !subSet)
        return;
    m_rowRangeRadio->setEnabled(subSet);
    m_colRangeRadio->setEnabled(subSet);
    m_rowsLineEdit->setEnabled(!colSet);
    m_colsLineEdit->setEnabled(colSet);
    m_rowEveryLabel->setEnabled(!colSet);
    m_rowEverySpinBox->setEnabled(!colSet);
    m_colEveryLabel->setEnabled(!rowSet);
    m_colEverySpinBox->setEnabled(colSet);
    if (rowSet)
        m_colsLineEdit->clear();
    else if (colSet)
        m_rowsLineEdit->clear();
    (colSet ? m_colRangeRadio : m_rowRangeRadio)->setChecked(true);
    // The change to 0 does call the step slots, but stepEvery ignores values up to 1, so the range
    // texts survive.
    m_rowEverySpinBox->setValue(0);
    m_colEverySpinBox->setValue(0);
}

// Opens the edit and step of the chosen direction and closes the others, so the field in use
// matches the table's pick mode. Both texts stay.
void DefineRowColRangeDlg::updateRow_Col_changed()
{
    const bool rows = m_rowRangeRadio->isChecked();
    m_rowsLineEdit->setEnabled(rows);
    m_rowEverySpinBox->setEnabled(rows);
    m_colsLineEdit->setEnabled(!rows);
    m_colEverySpinBox->setEnabled(!rows);
    m_table->setRowSelectMode(rows);
}

// Writes every n-th number starting at 1: n = 3 with count 10 gives "1,4,7,10", and an n above
// count gives just "1". Steps 0 and 1 leave the edit as it is.
void DefineRowColRangeDlg::stepEvery(int n, int count, QLineEdit* edit, bool rows)
{
    if (n <= 1)
        return;
    QStringList numbers;
    for (int k = 1; k <= count; k += n)
        numbers << QString::number(k);
    const QString text = numbers.join(QLatin1Char(','));
    // setText bypasses textEdited, so the table is updated explicitly below.
    edit->setText(text);
    if (rows)
        setRowsOfLineEditBeenSelected(text);
    else
        setColsOfLineEditBeenSelected(text);
}

void DefineRowColRangeDlg::update_row_every_changed()
{
    stepEvery(m_rowEverySpinBox->value(), m_rowCount, m_rowsLineEdit, true);
}

void DefineRowColRangeDlg::update_col_every_changed()
{
    stepEvery(m_colEverySpinBox->value(), m_colCount, m_colsLineEdit, false);
}

// Runs on a pick by the user. The radio button names the same direction as the table's mode, since
// updateRow_Col_changed sets both together, so the text read is the one just stored.
void DefineRowColRangeDlg::updateLineEditContets()
{
    QLineEdit* edit = m_rowRangeRadio->isChecked() ? m_rowsLineEdit : m_colsLineEdit;
    edit->clear();
    edit->setText(m_rowRangeRadio->isChecked() ? m_table->getRowsText() : m_table->getColsText());
}

// The table does not report this selection back, so typed text stays as entered: "5,2" is not
// reordered to "2,5" under the cursor.
void DefineRowColRangeDlg::setRowsOfLineEditBeenSelected(const QString& text)
{
    m_table->selectRows(DataTableForSelect::rangeNumbers(text));
}

// Counterpart for columns; it serves both typing and stepEvery.
void DefineRowColRangeDlg::setColsOfLineEditBeenSelected(const QString& text)
{
    m_table->selectCols(DataTableForSelect::rangeNumbers(text));
}
