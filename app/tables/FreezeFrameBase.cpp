/*
 * Lays out three table views and a corner button so that they scroll and select as one sheet.
 * assemble() does the wiring: the centre and its neighbours pass scroll values to each other,
 * centre row and column sizes are copied to the fixed panes, and the panes' own sections are
 * summed to fix their outer size. Selecting in one table clears the other two, and the event
 * filter notes which table is active. The static helpers work on what they are given and leave the
 * frame's members alone.
 */
#include "FreezeFrameBase.h"

#include "widgets/Prompt.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <set>

FreezeFrameBase::FreezeFrameBase(QWidget* parent)
    : QWidget(parent)
{
}

// A subclass has to create m_buttonSelecteAll before calling this, since the button is used here
// and not made. Call it once per frame, as it installs the layout and the connections.
void FreezeFrameBase::assemble(QTableView* centre, QTableView* fixCol, QTableView* fixRow,
                               QAbstractItemModel* centreModel, QAbstractItemModel* fixColModel,
                               QAbstractItemModel* fixRowModel)
{
    m_cent = centre;
    m_fixCol = fixCol;
    m_fixRow = fixRow;
    m_hScrollBar = new QScrollBar(Qt::Horizontal, this);
    m_vScrollBar = new QScrollBar(Qt::Vertical, this);

    for (QTableView* t : {centre, fixCol, fixRow})
        t->installEventFilter(this);
    // Models come before the connections to selectionModel() further down, because setModel gives
    // a view a new selection model and connections to the earlier one would no longer report
    // anything.
    fixCol->setModel(fixColModel);
    fixRow->setModel(fixRowModel);
    centre->setModel(centreModel);

    fixCol->verticalHeader()->hide();
    fixRow->horizontalHeader()->hide();
    const QString tableSheet = QStringLiteral("QTableView { border: none;selection-background-color: rgb(16, 139, 205)}");
    const QString headerSheet
        = QStringLiteral("QHeaderView::section {border: 1px solid gray; background-color:rgb(249, 247, 223)}");
    for (QTableView* t : {centre, fixCol, fixRow}) {
        t->setFrameShape(QFrame::NoFrame);
        t->setStyleSheet(tableSheet);
        t->verticalHeader()->setDefaultSectionSize(25);
        t->horizontalHeader()->setDefaultSectionSize(80);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    fixCol->horizontalHeader()->setStyleSheet(headerSheet);
    fixRow->verticalHeader()->setStyleSheet(headerSheet);
    m_buttonSelecteAll->setStyleSheet(QStringLiteral("border: 1px solid gray;"));
    m_buttonSelecteAll->setFlat(true);
    m_buttonSelecteAll->setFocusPolicy(Qt::NoFocus);

    // The fixed rows sit above the centre, so equal vertical header widths line up their columns;
    // in the next loop equal horizontal header heights line up the rows of the centre and the
    // fixed columns. ScrollPerItem makes a bar's value count sections, not pixels, so the same
    // value puts the same section first in both tables.
    for (QTableView* t : {fixRow, centre}) {
        t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        t->verticalHeader()->setFixedWidth(60);
        t->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    }
    for (QTableView* t : {centre, fixCol}) {
        t->horizontalHeader()->setFixedHeight(25);
        t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    }

    // Scrolling: centre and fixed panes move together; the outer bars follow the centre.
    connect(centre->verticalScrollBar(), &QScrollBar::valueChanged, fixCol->verticalScrollBar(), &QScrollBar::setValue);
    // The links run both ways without looping, since setValue with the value a bar already has
    // emits nothing.
    connect(fixCol->verticalScrollBar(), &QScrollBar::valueChanged, centre->verticalScrollBar(), &QScrollBar::setValue);
    connect(centre->horizontalScrollBar(), &QScrollBar::valueChanged, fixRow->horizontalScrollBar(), &QScrollBar::setValue);
    connect(fixRow->horizontalScrollBar(), &QScrollBar::valueChanged, centre->horizontalScrollBar(), &QScrollBar::setValue);
    connect(centre->verticalScrollBar(), &QScrollBar::rangeChanged, m_vScrollBar, &QScrollBar::setRange);
    connect(centre->verticalScrollBar(), &QScrollBar::valueChanged, m_vScrollBar, &QScrollBar::setValue);
    connect(centre->horizontalScrollBar(), &QScrollBar::rangeChanged, m_hScrollBar, &QScrollBar::setRange);
    connect(centre->horizontalScrollBar(), &QScrollBar::valueChanged, m_hScrollBar, &QScrollBar::setValue);
    connect(m_vScrollBar, &QScrollBar::valueChanged, centre->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_hScrollBar, &QScrollBar::valueChanged, centre->horizontalScrollBar(), &QScrollBar::setValue);

    // Sizes.
    connect(centre->horizontalHeader(), &QHeaderView::sectionResized, this, &FreezeFrameBase::updateSectionWidth);
    connect(centre->verticalHeader(), &QHeaderView::sectionResized, this, &FreezeFrameBase::updateSectionHeight);
    connect(fixCol->horizontalHeader(), &QHeaderView::sectionResized, this, &FreezeFrameBase::on_fixColTabWidthChanged);
    connect(fixRow->verticalHeader(), &QHeaderView::sectionResized, this, &FreezeFrameBase::on_fixRowTabHeightChanged);
    // A frame may start without models (a window that keeps it hidden).
    if (fixColModel)
        connect(fixColModel, &QAbstractItemModel::modelReset, this, &FreezeFrameBase::on_FixColTab_modelReset);
    if (fixRowModel)
        connect(fixRowModel, &QAbstractItemModel::modelReset, this, &FreezeFrameBase::on_FixRowTab_modelReset);
    if (centreModel)
        connect(centreModel, &QAbstractItemModel::modelReset, this, &FreezeFrameBase::on_CentTab_modelReset);

    // Corner button.
    connect(m_buttonSelecteAll, &QPushButton::pressed, this, &FreezeFrameBase::on_buttonSelecteAll_pressed);
    connect(m_buttonSelecteAll, &QPushButton::clicked, this, &FreezeFrameBase::on_buttonSelecteAll_clicked);
    m_buttonSelecteAll->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_buttonSelecteAll, &QWidget::customContextMenuRequested, this,
            &FreezeFrameBase::on_buttonSelecteAll_rightclicked);
    if (auto* ownCorner = centre->findChild<QAbstractButton*>()) {
        ownCorner->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(ownCorner, &QWidget::customContextMenuRequested, this,
                &FreezeFrameBase::on_buttonSelecteAll_rightclicked);
    }

    // One selection at a time.
    connect(fixCol->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FreezeFrameBase::on_FixColTab_selectionChanged);
    connect(fixRow->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FreezeFrameBase::on_FixRowTab_selectionChanged);
    connect(centre->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FreezeFrameBase::on_centTab_selectionChanged);

    m_buttonSelecteAll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // Corner and fixed rows on top, fixed columns and centre below. The bars sit in the outer
    // grid, so they run along the whole sheet and not just the centre.
    auto* inner = new QGridLayout;
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    inner->addWidget(m_buttonSelecteAll, 0, 0);
    inner->addWidget(fixRow, 0, 1);
    inner->addWidget(fixCol, 1, 0);
    inner->addWidget(centre, 1, 1);
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(inner, 0, 0);
    outer->addWidget(m_vScrollBar, 0, 1);
    outer->addWidget(m_hScrollBar, 1, 0);
}

// Moves m_activeTab, which is null until the first such event. The event itself is passed on, so
// the tables still handle it.
bool FreezeFrameBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::WindowActivate) {
        for (QTableView* t : {m_cent, m_fixCol, m_fixRow})
            if (watched == t)
                m_activeTab = t;
    }
    return QWidget::eventFilter(watched, event);
}

void FreezeFrameBase::updateSectionWidth(int logicalIndex, int, int newSize)
{
    m_fixRow->setColumnWidth(logicalIndex, newSize);
}

void FreezeFrameBase::updateSectionHeight(int logicalIndex, int, int newSize)
{
    m_fixCol->setRowHeight(logicalIndex, newSize);
}

void FreezeFrameBase::on_fixColTabWidthChanged(int, int, int)
{
    on_FixColTab_modelReset();
}

void FreezeFrameBase::on_fixRowTabHeightChanged(int, int, int)
{
    on_FixRowTab_modelReset();
}

// Makes the pane exactly as wide as its columns: two columns of 80 give 160 for the table and for
// the corner button above it. The sum is enough because the vertical header is hidden and the
// frame removed. Without a model the width is 0.
void FreezeFrameBase::on_FixColTab_modelReset()
{
    int width = 0;
    const int columns = m_fixCol->model() != nullptr ? m_fixCol->model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c)
        width += m_fixCol->columnWidth(c);
    m_fixCol->setFixedWidth(width);
    m_buttonSelecteAll->setFixedWidth(width);
}

// Three rows of 25 give a height of 75, with no header to add because the horizontal one is
// hidden.
void FreezeFrameBase::on_FixRowTab_modelReset()
{
    int height = 0;
    const int rows = m_fixRow->model() != nullptr ? m_fixRow->model()->rowCount() : 0;
    for (int r = 0; r < rows; ++r)
        height += m_fixRow->rowHeight(r);
    m_fixRow->setFixedHeight(height);
    m_buttonSelecteAll->setFixedHeight(height);
}

void FreezeFrameBase::on_CentTab_modelReset() {}

void FreezeFrameBase::on_buttonSelecteAll_pressed() {}

void FreezeFrameBase::on_buttonSelecteAll_clicked(bool)
{
    // Focus goes first so that the resulting FocusIn makes the centre the active table; selectAll
    // then clears both fixed panes through on_centTab_selectionChanged.
    m_cent->setFocus();
    m_cent->selectAll();
}

void FreezeFrameBase::on_buttonSelecteAll_rightclicked()
{
    on_buttonSelecteAll_clicked(false);
}

void FreezeFrameBase::on_FixColTab_selectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    // Clearing the other two tables fires their selectionChanged with nothing newly selected. This
    // return ends the chain there; without it they would clear this table's new selection in turn.
    if (selected.isEmpty())
        return;
    m_fixRow->clearSelection();
    m_cent->clearSelection();
}

void FreezeFrameBase::on_FixRowTab_selectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    if (selected.isEmpty())
        return;
    m_fixCol->clearSelection();
    m_cent->clearSelection();
}

void FreezeFrameBase::on_centTab_selectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    if (selected.isEmpty())
        return;
    m_fixRow->clearSelection();
    m_fixCol->clearSelection();
}

void FreezeFrameBase::reportSelection(const QItemSelectionModel* selection, const QStringList& allRows,
                                      const QStringList& allCols, QStringList& rowGUIDs, QStringList& colGUIDs,
                                      bool& wholeRows, bool& wholeCols)
{
    rowGUIDs.clear();
    colGUIDs.clear();
    wholeRows = true;
    wholeCols = true;
    // selectedRows() holds rows with all their columns selected, so in a one-column table a single
    // cell already counts as a whole row.
    const QModelIndexList rows = selection->selectedRows();
    const QModelIndexList cols = selection->selectedColumns();
    // Ranges, not cells: a large selection is never listed cell by cell.
    std::set<int> cellRows;
    std::set<int> cellCols;
    for (const QItemSelectionRange& range : selection->selection()) {
        if (!range.isValid() || range.isEmpty())
            continue;
        for (int r = range.top(); r <= range.bottom(); ++r)
            cellRows.insert(r);
        for (int c = range.left(); c <= range.right(); ++c)
            cellCols.insert(c);
    }
    // Selecting all fills both lists and ends here with both flags true, as does a selection
    // without cells.
    if (cellRows.empty() || (!rows.isEmpty() && !cols.isEmpty())) {
        rowGUIDs = allRows;
        colGUIDs = allCols;
    } else if (!rows.isEmpty()) {
        for (const QModelIndex& i : rows)
            rowGUIDs << allRows.value(i.row());
        colGUIDs = allCols;
        // wholeRows stays true: the rows were chosen whole and the columns just come along.
        wholeCols = false;
    } else if (!cols.isEmpty()) {
        rowGUIDs = allRows;
        for (const QModelIndex& i : cols)
            colGUIDs << allCols.value(i.column());
        wholeRows = false;
    } else {
        // Cells widen to a grid: cells (0, 1) and (2, 2) report rows 0 and 2 with columns 1 and 2,
        // four crossings for two cells. The sets give ascending order without duplicates, and
        // value() gives an empty string for an index beyond the list.
        for (int r : cellRows)
            rowGUIDs << allRows.value(r);
        for (int c : cellCols)
            colGUIDs << allCols.value(c);
        wholeRows = false;
        wholeCols = false;
    }
}

namespace {

// Distinct rows and columns of the selected cells, read from the selection
// ranges so that a large selection is never listed cell by cell.
struct SelectedCells
{
    std::set<int> rows;
    std::set<int> cols;
    // Both sets are filled from the same ranges, so testing one is enough.
    bool empty() const { return rows.empty(); }
    // Counts from the lowest to the highest index, gaps included: rows 2 and 5 span 4.
    int rowSpan() const { return empty() ? 0 : *rows.rbegin() - *rows.begin() + 1; }
    int colSpan() const { return empty() ? 0 : *cols.rbegin() - *cols.begin() + 1; }
};

SelectedCells selectedCells(const QItemSelectionModel* model)
{
    SelectedCells out;
    if (model == nullptr)
        return out;
    for (const QItemSelectionRange& range : model->selection()) {
        if (!range.isValid() || range.isEmpty())
            continue;
        for (int r = range.top(); r <= range.bottom(); ++r)
            out.rows.insert(r);
        for (int c = range.left(); c <= range.right(); ++c)
            out.cols.insert(c);
    }
    return out;
}

} // namespace

// Keeps a selection of several sections when the click falls inside it. pos is in the header's own
// coordinates, as logicalIndexAt expects.
void FreezeFrameBase::selectSectionUnder(QTableView* table, Qt::Orientation header, const QPoint& pos,
                                         bool wholeOnly)
{
    const bool columns = header == Qt::Horizontal;
    const int section = columns ? table->horizontalHeader()->logicalIndexAt(pos)
                                : table->verticalHeader()->logicalIndexAt(pos);
    const SelectedCells cells = selectedCells(table->selectionModel());
    bool keep = !cells.empty() && (columns ? cells.cols : cells.rows).count(section) > 0;
    if (wholeOnly) {
        // Whole columns span every row, whole rows every column.
        QAbstractItemModel* model = table->model();
        const int across = model == nullptr ? 0 : columns ? model->rowCount() : model->columnCount();
        // With 10 rows, a column selected in rows 0 to 3 spans 4, so it is not kept and the whole
        // column gets selected.
        keep = keep && (columns ? cells.rowSpan() : cells.colSpan()) == across;
    }
    // logicalIndexAt gives -1 past the last section; the selection then stays as it was.
    if (!keep && section >= 0) {
        if (columns)
            table->selectColumn(section);
        else
            table->selectRow(section);
    }
}

bool FreezeFrameBase::askNumber(const QString& title, const QString& label, int minimum, int maximum, int& chosen)
{
    QInputDialog input;
    input.setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    input.setWindowTitle(title);
    input.setLabelText(label);
    input.setInputMode(QInputDialog::IntInput);
    // qMax keeps the range valid when maximum is below minimum: 1 and 0 allow just 1.
    input.setIntRange(minimum, qMax(minimum, maximum));
    input.setIntStep(1);
    input.setIntValue(1);
    // chosen is left untouched on cancel, so the caller's earlier value survives.
    if (Prompt::exec(input) != QDialog::Accepted)
        return false;
    chosen = input.intValue();
    return true;
}
