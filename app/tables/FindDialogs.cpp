/*
 * Builds the find windows but does none of the searching: button clicks go to slots of a host or
 * receiver, and the search text or bounds are read back through the getters. In the two result
 * windows showResults lists the found cells and remembers their model. Selecting lines in that
 * list runs slot_rowChanged, which turns the shown numbers back into 0-based positions through
 * chosenCells and emits selectedRowChanged. The base class creates the list hidden, and each
 * subclass places it in its own layout.
 */
#include "FindDialogs.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// The host is a plain QWidget, so its slots are connected by name and looked up at run time. A
// host that lacks one of them still compiles; the connect fails with a warning and the button does
// nothing.
dialogfind::dialogfind(bool centre, QWidget* host)
    : QDialog(host)
{
    setWindowTitle(tr("Find"));
    setWindowIcon(QIcon(QStringLiteral(":/res/find.png")));
    auto* label = new QLabel(tr("Find what"), this);
    m_edit = new QLineEdit(this);
    label->setBuddy(m_edit);
    m_findNext = new QPushButton(tr("Find next"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_findNext);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    if (host != nullptr) {
        connect(m_findNext, SIGNAL(clicked()), host, centre ? SLOT(DialogFind()) : SLOT(FixColDialogFind()));
        connect(m_cancel, SIGNAL(clicked()), host, SLOT(DialogFindClose()));
    }
}

QString dialogfind::findText() const
{
    return m_edit->text();
}

// ---- results ----

FindResultsDialog::FindResultsDialog(const QString& nameTitle, QWidget* parent)
    : QDialog(parent)
    , m_nameTitle(nameTitle)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    m_results = new QTableWidget(this);
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setMinimumHeight(200);
    m_results->hide();
}

// The row comes back without a parent; the caller's addLayout takes it over. A null close leaves
// out both the gap and the last button.
QLayout* FindResultsDialog::buttonRow(const QList<QPushButton*>& buttons, QPushButton* close)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    if (close != nullptr) {
        row->addSpacing(10);
        row->addWidget(close);
    }
    return row;
}

void FindResultsDialog::showResults(const QModelIndexList& cells, QAbstractItemModel* model, const QString& nodeName)
{
    // Dropping the selection first makes slot_rowChanged run with no chosen lines, so it emits
    // nothing for the old list. clear() also removes the header texts, which is why they are set
    // again on each call.
    m_results->clearSelection();
    m_results->clear();
    m_results->show();
    m_results->setRowCount(cells.size());
    m_results->setColumnCount(4);
    m_results->setHorizontalHeaderLabels({m_nameTitle, tr("Row"), tr("Column"), tr("Value")});
    for (int i = 0; i < cells.size(); ++i) {
        const QModelIndex& cell = cells.at(i);
        m_results->setItem(i, 0, new QTableWidgetItem(nodeName));
        // Shown counting from 1: the cell at row 2, column 4 is listed as 3 and 5. chosenCells
        // reads these texts back, so the two must change together.
        m_results->setItem(i, 1, new QTableWidgetItem(QStringLiteral("%1").arg(cell.row() + 1)));
        m_results->setItem(i, 2, new QTableWidgetItem(QStringLiteral("%1").arg(cell.column() + 1)));
        const double value = cell.data(Qt::DisplayRole).toDouble();
        m_results->setItem(i, 3, new QTableWidgetItem(QStringLiteral("%1").arg(value, 0, 'g', -1)));
    }
    m_resultModel = model;
}

void FindResultsDialog::chosenCells(QList<int>& rows, QList<int>& columns) const
{
    // selectedRows(0) yields lines selected across all columns, which SelectRows ensures for a
    // click. Both lists grow together, so entry k of rows and entry k of columns belong to the
    // same cell; a line showing 3 and 5 adds 2 and 4.
    for (const QModelIndex& line : m_results->selectionModel()->selectedRows(0)) {
        const QTableWidgetItem* row = m_results->item(line.row(), 1);
        const QTableWidgetItem* column = m_results->item(line.row(), 2);
        // A line whose cells are not filled has no items and is skipped as a pair, which keeps the
        // lists the same length.
        if (row == nullptr || column == nullptr)
            continue;
        rows << row->text().toInt() - 1;
        columns << column->text().toInt() - 1;
    }
}

// ---- find and replace ----

findAndReplaceTabDlg::findAndReplaceTabDlg(QWidget* receiver, bool findMode, bool withReplace)
    : FindResultsDialog(tr("Data Name"), receiver)
{
    m_tabs = new QTabWidget(this);
    auto* findPage = new QWidget;
    auto* findRow = new QHBoxLayout(findPage);
    m_findBox = new QComboBox;
    m_findBox->setEditable(true);
    findRow->addWidget(new QLabel(tr("Find what")));
    findRow->addWidget(m_findBox, 1);
    m_tabs->addTab(findPage, tr("Find(&D)"));
    // Without this tab m_replaceFindBox and m_replaceBox stay null, and setFindMode sees a tab
    // count of 1 and stays on the Find tab.
    if (withReplace) {
        auto* replacePage = new QWidget;
        auto* form = new QFormLayout(replacePage);
        m_replaceFindBox = new QComboBox;
        m_replaceFindBox->setEditable(true);
        m_replaceBox = new QComboBox;
        m_replaceBox->setEditable(true);
        form->addRow(tr("Find what"), m_replaceFindBox);
        form->addRow(tr("Replaced with"), m_replaceBox);
        m_tabs->addTab(replacePage, tr("Replace(&P)"));
    }
    // Both replace buttons are made even without a Replace tab, because slot_switching shows and
    // hides them unconditionally.
    m_replaceAll = new QPushButton(tr("Replace all"), this);
    m_replace = new QPushButton(tr("Replace"), this);
    auto* findAll = new QPushButton(tr("Find all"), this);
    auto* findNext = new QPushButton(tr("Find next"), this);
    auto* close = new QPushButton(tr("Close"), this);
    findNext->setDefault(true);
    m_replaceAll->setVisible(withReplace);
    m_replace->setVisible(withReplace);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttonRow({m_replaceAll, m_replace, findAll, findNext}, close));
    layout->addWidget(m_results, 1);

    connect(m_tabs, &QTabWidget::currentChanged, this, &findAndReplaceTabDlg::slot_switching);
    connect(m_results->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &findAndReplaceTabDlg::slot_rowChanged);
    if (receiver != nullptr) {
        connect(m_replaceAll, SIGNAL(clicked()), receiver, SLOT(slot_replaceAll()));
        connect(m_replace, SIGNAL(clicked()), receiver, SLOT(slot_replace()));
        connect(findAll, SIGNAL(clicked()), receiver, SLOT(slot_findAll()));
        connect(findNext, SIGNAL(clicked()), receiver, SLOT(slot_findNext()));
        connect(close, SIGNAL(clicked()), receiver, SLOT(slot_closeFindAndReplaceDlg()));
        // Escape and the title bar's close button end in rejected(), so they reach the receiver by
        // the same slot as Close.
        connect(this, SIGNAL(rejected()), receiver, SLOT(slot_closeFindAndReplaceDlg()));
    }
    setFindMode(findMode || !withReplace);
    // setCurrentIndex emits nothing when the tab is already current, as the Find tab is here. This
    // direct call sets the title, icon and button visibility in that case too.
    slot_switching(m_tabs->currentIndex());
    resize(550, 150);
}

// Matches the text on the button, which went through tr(), so the caller has to pass the
// translated text. Null when no button has it.
QPushButton* findAndReplaceTabDlg::button(const QString& text) const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

QString findAndReplaceTabDlg::findText() const
{
    // An index other than 0 needs the Replace tab, so m_replaceFindBox exists whenever it is read.
    return m_tabs->currentIndex() == 0 ? m_findBox->currentText() : m_replaceFindBox->currentText();
}

QString findAndReplaceTabDlg::replaceText() const
{
    return m_replaceBox != nullptr ? m_replaceBox->currentText() : QString();
}

void findAndReplaceTabDlg::setFindMode(bool findMode)
{
    m_tabs->setCurrentIndex(findMode || m_tabs->count() < 2 ? 0 : 1);
}

void findAndReplaceTabDlg::slot_switching(int index)
{
    const bool replacing = index != 0;
    m_replace->setVisible(replacing);
    m_replaceAll->setVisible(replacing);
    setWindowTitle(replacing ? tr("Replace") : tr("Find"));
    setWindowIcon(QIcon(replacing ? QStringLiteral(":/res/replace.png") : QStringLiteral(":/res/find.png")));
}

void findAndReplaceTabDlg::slot_rowChanged()
{
    QList<int> rows;
    QList<int> columns;
    chosenCells(rows, columns);
    if (!rows.isEmpty())
        emit selectedRowChanged(resultModel(), rows, columns);
}

// ---- range find ----

rangeFindDlg::rangeFindDlg(QObject* receiver)
    : FindResultsDialog(tr("Table Name"), nullptr)
{
    // Each bound gets its own box, which rounds to five decimals, so 0.123456 becomes 0.12346.
    auto spin = [] {
        auto* box = new QDoubleSpinBox;
        box->setRange(-100000, 100000);
        box->setDecimals(5);
        box->setValue(0);
        return box;
    };
    m_lower = spin();
    m_upper = spin();
    auto* group = new QGroupBox(this);
    auto* bounds = new QHBoxLayout(group);
    bounds->addWidget(new QLabel(tr("Find what")));
    bounds->addWidget(m_lower, 1);
    bounds->addWidget(new QLabel(tr("to")));
    bounds->addWidget(m_upper, 1);
    auto* findAll = new QPushButton(tr("Find all"), this);
    auto* findNext = new QPushButton(tr("Find next"), this);
    auto* close = new QPushButton(tr("Close"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttonRow({findAll, findNext, close}, nullptr));
    layout->addWidget(m_results, 1);

    connect(m_results->selectionModel(), &QItemSelectionModel::selectionChanged, this, &rangeFindDlg::slot_rowChanged);
    if (receiver != nullptr) {
        connect(findNext, SIGNAL(clicked()), receiver, SLOT(slot_rangeFindNext()));
        connect(findAll, SIGNAL(clicked()), receiver, SLOT(slot_rangeFindAll()));
        connect(close, SIGNAL(clicked()), receiver, SLOT(slot_closeRangeFindDlg()));
        connect(this, SIGNAL(rejected()), receiver, SLOT(slot_closeRangeFindDlg()));
    }
    setWindowTitle(tr("Range Find"));
    resize(450, 130);
}

double rangeFindDlg::lower() const
{
    return m_lower->value();
}

double rangeFindDlg::upper() const
{
    return m_upper->value();
}

// Carries no model, unlike the signal of findAndReplaceTabDlg; a receiver that needs it can ask
// resultModel().
void rangeFindDlg::slot_rowChanged()
{
    QList<int> rows;
    QList<int> columns;
    chosenCells(rows, columns);
    if (!rows.isEmpty())
        emit selectedRowChanged(rows, columns);
}
