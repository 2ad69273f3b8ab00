/*
 * Asks for a size and a kind of content, builds the matrix and appends it to the parent node. The
 * index of the kind box is used directly as a Kind, both when filling and when the dialog reacts
 * to a change. For the identity kind the two size boxes follow each other, so the matrix stays
 * square. slot_ok checks the memory before it allocates, and the dialog stays open when the matrix
 * cannot be made.
 */
#include "InsertDataMatrixDlg.h"

#include "spectra/AvailableMemory.h"
#include "widgets/Prompt.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <armadillo>
#include <memory>
#include <new>

namespace {

constexpr int MaxCount = 60000000;
// The largest element count a matrix of the matrix library can hold.
constexpr unsigned long long MaxElements = 4294967295ULL;

// Expects m to have its size already but no defined contents, so each kind has to write every
// element. Blank means NaN, not zero.
void fill(arma::mat& m, int kind, double value)
{
    switch (kind) {
    case insertDataMatrixDlg::Blank: m.fill(arma::datum::nan); break;
    // diagmat keeps the main diagonal of a matrix of ones and sets the rest to zero.
    case insertDataMatrixDlg::Identity: m = arma::diagmat(arma::mat(m.n_rows, m.n_cols, arma::fill::ones)); break;
    case insertDataMatrixDlg::Uniform: m.randu(); break;
    case insertDataMatrixDlg::Gaussian: m.randn(); break;
    case insertDataMatrixDlg::Constant: m.fill(value); break;
    case insertDataMatrixDlg::SerialInRow:
        // Every column receives 1 to n_rows, so each row is filled with its own number: a 3 x 2
        // matrix has the rows 1 1, 2 2 and 3 3.
        m.each_col() = arma::regspace<arma::vec>(1, double(m.n_rows));
        break;
    case insertDataMatrixDlg::SerialInColumn:
        // The counterpart across: every row of a 3 x 2 matrix is 1 2.
        m.each_row() = arma::regspace<arma::rowvec>(1, double(m.n_cols));
        break;
    default: break;
    }
}

} // namespace

insertDataMatrixDlg::insertDataMatrixDlg(VLT::Interfaces::NodeBase* parentNode)
    : QDialog(nullptr)
    , m_parentNode(parentNode)
{
    m_rowsBox = new QSpinBox(this);
    m_colsBox = new QSpinBox(this);
    m_dataTypeBox = new QComboBox(this);
    m_valueBox = new QDoubleSpinBox(this);
    m_okBtn = new QPushButton(tr("Ok"), this);
    m_cancelBtn = new QPushButton(tr("Cancel"), this);

    auto* grid = new QGridLayout;
    const QList<QPair<QString, QWidget*>> rows = {{tr("Row Number"), m_rowsBox},
                                                  {tr("Column Number"), m_colsBox},
                                                  {tr("Data Type Selection"), m_dataTypeBox},
                                                  {tr("Value"), m_valueBox}};
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(new QLabel(rows[r].first, this), r, 0);
        grid->addWidget(rows[r].second, r, 1);
    }
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okBtn);
    buttons->addWidget(m_cancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    for (QSpinBox* box : {m_rowsBox, m_colsBox}) {
        box->setRange(1, MaxCount);
        box->setSingleStep(1);
    }
    m_rowsBox->setValue(25);
    m_colsBox->setValue(10);
    m_valueBox->setRange(-1000000, 1000000);
    m_valueBox->setDecimals(2);
    m_valueBox->setValue(0);
    // The default kind takes no value, and its index is set before the signals are connected, so
    // slot_initValueChanged does not run for it and the box is disabled here.
    m_valueBox->setEnabled(false);
    // The order must match the Kind enum, because the index is all that fill() and the slots see.
    m_dataTypeBox->addItems({tr("Blank"), tr("Identical Matrix"), tr("Random Value (0-1)"),
                             tr("Random Value (Gaussian)"), tr("Constant"), tr("Serial Numbers in Row"),
                             tr("Serial Numbers in Column")});
    m_dataTypeBox->setCurrentIndex(Uniform);

    connect(m_okBtn, &QPushButton::clicked, this, &insertDataMatrixDlg::slot_ok);
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(m_dataTypeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &insertDataMatrixDlg::slot_initValueChanged);
    connect(m_rowsBox, qOverload<int>(&QSpinBox::valueChanged), this, &insertDataMatrixDlg::slot_setColsValue);
    connect(m_colsBox, qOverload<int>(&QSpinBox::valueChanged), this, &insertDataMatrixDlg::slot_setRowsValue);
    connect(m_rowsBox, &QSpinBox::editingFinished, this, &insertDataMatrixDlg::slot_setColsMaxValue);
    connect(m_colsBox, &QSpinBox::editingFinished, this, &insertDataMatrixDlg::slot_setRowsMaxValue);

    setWindowTitle(tr("Insert Data"));
    setFixedSize(350, 180);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

void insertDataMatrixDlg::slot_ok()
{
    const unsigned long long r = (unsigned long long)m_rowsBox->value();
    const unsigned long long c = (unsigned long long)m_colsBox->value();
    // Both counts are at most 60,000,000, so the product cannot overflow.
    const unsigned long long elements = r * c;
    // The system overcommits, so a too large matrix would only fail once it
    // is filled: the memory this process may take is asked first.
    bool allocated = elements <= MaxElements && elements * sizeof(double) <= AvailableMemory::bytes();
    std::unique_ptr<VLT::Interfaces::NodeMatrix> node;
    if (allocated) {
        try {
            arma::mat m;
            m.set_size(arma::uword(r), arma::uword(c));
            fill(m, m_dataTypeBox->currentIndex(), m_valueBox->value());
            // Without a parent the matrix is built and dropped, and the dialog closes with
            // m_inserted still false.
            if (m_parentNode != nullptr)
                node = std::make_unique<VLT::Interfaces::NodeMatrix>(
                    m_parentNode->AssignNewChildName(QStringLiteral("Data")), m, true, true, nullptr);
        } catch (...) {
            // Whatever is thrown while building is reported as lack of memory. Nothing has been
            // attached to the parent by then.
            allocated = false;
        }
    }
    if (!allocated) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Out of Memory!"), QMessageBox::Ok);
        return;
    }
    if (node) {
        // The parent takes ownership; until this call the unique_ptr would delete the node.
        m_parentNode->PushBackChildNode(node.release());
        m_inserted = true;
    }
    close();
}

// Only a constant uses the value box. Choosing identity also resets the size to 10 x 10, which
// makes it square whatever was entered before.
void insertDataMatrixDlg::slot_initValueChanged(int kind)
{
    if (kind == Constant) {
        m_valueBox->setEnabled(true);
    } else {
        if (kind == Identity) {
            m_rowsBox->setValue(10);
            m_colsBox->setValue(10);
        }
        m_valueBox->setEnabled(false);
    }
    m_rowsBox->setMaximum(MaxCount);
    m_colsBox->setMaximum(MaxCount);
}

// This slot and slot_setRowsValue call each other through valueChanged but come to rest, because a
// spin box emits nothing when its value stays the same. Rows set to 12 put 12 in columns, which
// asks for 12 rows again, and the chain ends.
void insertDataMatrixDlg::slot_setColsValue(int rows)
{
    if (m_dataTypeBox->currentIndex() == Identity)
        m_colsBox->setValue(rows);
}

// The same in the other direction; for the other kinds rows and columns are independent.
void insertDataMatrixDlg::slot_setRowsValue(int cols)
{
    if (m_dataTypeBox->currentIndex() == Identity)
        m_rowsBox->setValue(cols);
}

void insertDataMatrixDlg::slot_setColsMaxValue()
{
    if (m_rowsBox->value() != 0)
        m_colsBox->setMaximum(MaxCount);
}

void insertDataMatrixDlg::slot_setRowsMaxValue()
{
    if (m_colsBox->value() != 0)
        m_rowsBox->setMaximum(MaxCount);
}
