#include "FreezeSubTabeView.h"

#include "AlgorithmTableModels.h"
#include "FindDialogs.h"
#include "LineEditDelegates.h"
#include "MatrixSubTableModels.h"
#include "TableSearch.h"
#include "TableViews.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrixSubSet.h"

#include <QAbstractButton>
#include <QCursor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>

#include <set>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrixSubSet;

namespace {

// Exactly one whole column and no whole row selected.
bool oneWholeColumn(const QItemSelectionModel* selection)
{
    return selection->selectedColumns().size() == 1 && selection->selectedRows().isEmpty();
}

// Copies the selected cells of table when its model is one of Models.
template <class... Models>
bool copySelected(QTableView* table)
{
    return copyWithinMemory([table] {
        QAbstractItemModel* model = table->model();
        const QModelIndexList cells = table->selectionModel()->selectedIndexes();
        if (cells.isEmpty())
            return false;
        if (((qobject_cast<Models*>(model) == nullptr) && ...))
            return false;
        return copyCellsToClipboard(model, cells);
    });
}

// Makes found the current cell of table, or says that nothing was found.
bool goToFound(QTableView* table, const QModelIndex& found)
{
    if (!found.isValid()) {
        Prompt::critical(nullptr, FreezeSubTabeView::tr("Find"), FreezeSubTabeView::tr("No Found!"));
        return false;
    }
    table->setFocus();
    table->setCurrentIndex(found);
    return true;
}

} // namespace

FreezeSubTabeView::FreezeSubTabeView(QAbstractItemModel* centreModel, QAbstractItemModel* fixColModel,
                                     QAbstractItemModel* fixRowModel, QWidget* parent)
    : FreezeFrameBase(parent)
{
    setProperty("IsNeedGraphicalAction", false);
    m_buttonSelecteAll = new QPushButton(this);
    m_centTab = new subTableView(this);
    m_fixColTab = new subTableView(this);
    m_fixRowTab = new subTableView(this);
    assemble(m_centTab, m_fixColTab, m_fixRowTab, centreModel, fixColModel, fixRowModel);
    for (subTableView* t : {m_centTab, m_fixColTab, m_fixRowTab})
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_centDelegate = std::make_unique<QLineEditDelegate>();
    m_centDelegate->setObjectName(QStringLiteral("m_LintEditerDelegate"));
    m_centTab->setItemDelegate(m_centDelegate.get());

    auto custom = [this](QWidget* w, void (FreezeSubTabeView::*slot)(const QPoint&)) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, slot);
    };
    custom(m_centTab, &FreezeSubTabeView::on_CentTabMenu);
    custom(m_fixRowTab, &FreezeSubTabeView::on_FixRowTabMenu);
    custom(m_fixColTab, &FreezeSubTabeView::on_FixColTabMenu);
    custom(m_centTab->horizontalHeader(), &FreezeSubTabeView::on_CentHHeaderTabMenu);
    custom(m_centTab->verticalHeader(), &FreezeSubTabeView::on_CentVHeaderTabMenu);
    custom(m_fixRowTab->verticalHeader(), &FreezeSubTabeView::on_FixRowVHeadTabMenu);
    custom(m_fixColTab->horizontalHeader(), &FreezeSubTabeView::on_FixColHHeadTabMenu);
    // The frame base selects everything on a right click of the corner buttons first.
    connect(m_buttonSelecteAll, &QWidget::customContextMenuRequested, this, &FreezeSubTabeView::on_BtnMenu);
    if (auto* ownCorner = m_centTab->findChild<QAbstractButton*>())
        connect(ownCorner, &QWidget::customContextMenuRequested, this, &FreezeSubTabeView::on_BtnMenu);
    connect(m_fixRowTab->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &FreezeSubTabeView::on_fixRowTab_VHeader_sectionDoubleClicked);
    connect(m_fixColTab->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &FreezeSubTabeView::on_fixColTab_HHeader_sectionDoubleClicked);

    // The lock button covers the centre's own corner where its headers meet.
    m_lockButton = new QPushButton(m_centTab);
    m_lockButton->setFlat(true);
    m_lockButton->setIcon(QIcon(QStringLiteral(":/res/lock.png")));
    m_lockButton->setGeometry(0, 0, 60, 25);
    QPalette palette = m_lockButton->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, QColor(255, 0, 0, 0));
    m_lockButton->setPalette(palette);
    m_lockButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lockButton, &QPushButton::clicked, m_centTab, &QTableView::selectAll);
    connect(m_lockButton, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        on_buttonSelecteAll_clicked(false);
        on_BtnMenu(pos);
    });
    m_lockButton->show();

    connect(m_centTab, &QAbstractItemView::pressed, this, &FreezeSubTabeView::slot_ItemChanged);
    connect(m_centTab, &subTableView::signal_copy, this, &FreezeSubTabeView::CentCopy);
    connect(m_centTab, &subTableView::signal_find, this, &FreezeSubTabeView::CentFind);
    connect(m_fixRowTab, &subTableView::signal_copy, this, &FreezeSubTabeView::FixRowCopy);
    connect(m_fixColTab, &subTableView::signal_copy, this, &FreezeSubTabeView::FixColCopy);
    connect(m_fixColTab, &subTableView::signal_find, this, &FreezeSubTabeView::FixColFind);
    connect(m_fixColTab, &subTableView::signal_goto, this, &FreezeSubTabeView::FixColRowSkip);

    on_FixColTab_modelReset();
    on_FixRowTab_modelReset();
}

FreezeSubTabeView::~FreezeSubTabeView()
{
    // The tables go before the delegate they use.
    delete m_centTab;
    delete m_fixColTab;
    delete m_fixRowTab;
}

QAction* FreezeSubTabeView::addEntry(QMenu* menu, const QString& text, const char* icon, const char* slot,
                                     bool enabled)
{
    QAction* action = menu->addAction(QIcon(QStringLiteral(":/res/") + QLatin1String(icon)), text);
    if (slot == nullptr) {
        action->setEnabled(false);
        return action;
    }
    connect(action, SIGNAL(triggered()), this, (QByteArray("1") + slot + "()").constData());
    action->setEnabled(enabled);
    return action;
}

void FreezeSubTabeView::runMenu(std::unique_ptr<QMenu> menu)
{
    menu->exec(QCursor::pos());
}

// ---- context menus ----

std::unique_ptr<QMenu> FreezeSubTabeView::buildBtnMenu()
{
    auto menu = std::make_unique<QMenu>();
    QMenu* m = menu.get();
    if (property("IsNeedGraphicalAction").toBool())
        addEntry(m, tr("Switch to Graphical"), "GraphicsView.png", "viewPlotActionTrigger", true);
    addEntry(m, tr("Copy"), "copy.png", "CentCopy", true);
    addEntry(m, tr("Cut"), "cut.png", nullptr, false);
    addEntry(m, tr("Paste"), "paste.png", nullptr, false);
    m->addSeparator();
    addEntry(m, tr("Insert"), "insert.png", nullptr, false);
    addEntry(m, tr("Delete"), "delete.png", nullptr, false);
    m->addSeparator();
    addEntry(m, tr("Find"), "find.png", "CentFind", true);
    addEntry(m, tr("Replace"), "replace.png", nullptr, false);
    m->addSeparator();
    addEntry(m, tr("Ascending Order"), "incsort.png", "CentIncsort", false);
    addEntry(m, tr("Descending Order"), "decsort.png", "CentDecsort", false);
    m->addSeparator();
    addEntry(m, tr("Skip to a Row"), "rowskip.png", "CentRowSkip", true);
    addEntry(m, tr("Skip to a Column"), "colskip.png", "CentColSkip", true);
    m->addSeparator();
    if (!m_hideCreateSubset)
        addEntry(m, tr("Create Subset"), "createSubMatrixSelectedData.png", "createSelectedDataMatrix", true);
    addEntry(m, tr("Load To DataBase"), "loadToDataBase.png", "CentLoadDataToBase", true);
    return menu;
}

std::unique_ptr<QMenu> FreezeSubTabeView::buildCentMenu()
{
    auto menu = std::make_unique<QMenu>();
    QMenu* m = menu.get();
    const bool algorithm = qobject_cast<AlgorithmPlotModel*>(m_centTab->model()) != nullptr;
    const QItemSelectionModel* selection = m_centTab->selectionModel();
    const bool sortable = !algorithm && oneWholeColumn(selection);
    if (property("IsNeedGraphicalAction").toBool())
        addEntry(m, tr("Switch to Graphical"), "GraphicsView.png", "viewPlotActionTrigger", true);
    if (!m_hideCreateSubset)
        addEntry(m, tr("Create Subset"), "createSubMatrixSelectedData.png", "createSelectedDataMatrix", true);
    m->addSeparator();
    addEntry(m, tr("Copy"), "copy.png", "CentCopy", true);
    addEntry(m, tr("Cut"), "cut.png", nullptr, false);
    addEntry(m, tr("Paste"), "paste.png", nullptr, false);
    m->addSeparator();
    addEntry(m, tr("Insert"), "insert.png", nullptr, false);
    addEntry(m, tr("Delete"), "delete.png", nullptr, false);
    m->addSeparator();
    addEntry(m, tr("Find"), "find.png", "CentFind", !algorithm);
    addEntry(m, tr("Replace"), "replace.png", nullptr, false);
    m->addSeparator();
    addEntry(m, tr("Ascending Order"), "incsort.png", "CentIncsort", sortable);
    addEntry(m, tr("Descending Order"), "decsort.png", "CentDecsort", sortable);
    m->addSeparator();
    addEntry(m, tr("Skip to a Row"), "rowskip.png", "CentRowSkip", true);
    addEntry(m, tr("Skip to a Column"), "colskip.png", "CentColSkip", true);
    m->addSeparator();
    addEntry(m, tr("Export to Database"), "loadToDataBase.png", "CentLoadDataToBase",
             !algorithm && !selection->selectedRows().isEmpty());
    return menu;
}

std::unique_ptr<QMenu> FreezeSubTabeView::buildFixColMenu()
{
    auto menu = std::make_unique<QMenu>();
    QMenu* m = menu.get();
    const bool sortable = oneWholeColumn(m_fixColTab->selectionModel());
    addEntry(m, tr("Copy"), "copy.png", "FixColCopy", true);
    addEntry(m, tr("Cut"), "cut.png", nullptr, false);
    addEntry(m, tr("Paste"), "paste.png", nullptr, false);
    m->addSeparator();
    addEntry(m, tr("Insert"), "insert.png", nullptr, false);
    addEntry(m, tr("Delete"), "delete.png", nullptr, false);
    m->addSeparator();
    addEntry(m, tr("Find what"), "find.png", "FixColFind", true);
    m->addSeparator();
    addEntry(m, tr("Ascending Order"), "incsort.png", "FixColIncsort", sortable);
    addEntry(m, tr("Descending Order"), "decsort.png", "FixColDecsort", sortable);
    m->addSeparator();
    addEntry(m, tr("Skip to a Row"), "rowskip.png", "FixColRowSkip", true);
    addEntry(m, tr("Format Painter"), "brush.png", nullptr, false);
    return menu;
}

std::unique_ptr<QMenu> FreezeSubTabeView::buildFixRowMenu()
{
    auto menu = std::make_unique<QMenu>();
    QMenu* m = menu.get();
    addEntry(m, tr("Copy"), "copy.png", "FixRowCopy", true);
    addEntry(m, tr("Cut"), "cut.png", nullptr, false);
    addEntry(m, tr("Paste"), "paste.png", nullptr, false);
    m->addSeparator();
    addEntry(m, tr("Insert"), "insert.png", nullptr, false);
    addEntry(m, tr("Delete"), "delete.png", nullptr, false);
    return menu;
}

void FreezeSubTabeView::on_BtnMenu(const QPoint&)
{
    runMenu(buildBtnMenu());
}

void FreezeSubTabeView::on_CentTabMenu(const QPoint&)
{
    runMenu(buildCentMenu());
}

void FreezeSubTabeView::on_FixRowTabMenu(const QPoint&)
{
    runMenu(buildFixRowMenu());
}

void FreezeSubTabeView::on_FixColTabMenu(const QPoint&)
{
    runMenu(buildFixColMenu());
}

void FreezeSubTabeView::on_CentHHeaderTabMenu(const QPoint& pos)
{
    selectSectionUnder(m_centTab, Qt::Horizontal, pos, true);
    on_CentTabMenu(pos);
}

void FreezeSubTabeView::on_CentVHeaderTabMenu(const QPoint& pos)
{
    selectSectionUnder(m_centTab, Qt::Vertical, pos, true);
    on_CentTabMenu(pos);
}

void FreezeSubTabeView::on_FixColHHeadTabMenu(const QPoint& pos)
{
    selectSectionUnder(m_fixColTab, Qt::Horizontal, pos, false);
    on_FixColTabMenu(pos);
}

void FreezeSubTabeView::on_FixRowVHeadTabMenu(const QPoint& pos)
{
    selectSectionUnder(m_fixRowTab, Qt::Vertical, pos, false);
    on_FixRowTabMenu(pos);
}

void FreezeSubTabeView::on_fixRowTab_VHeader_sectionDoubleClicked(int) {}

void FreezeSubTabeView::on_fixColTab_HHeader_sectionDoubleClicked(int) {}

void FreezeSubTabeView::viewPlotActionTrigger()
{
    emit showGraphicsSignal();
}

// ---- the press rule of a marked table ----

void FreezeSubTabeView::slot_ItemChanged(const QModelIndex& index)
{
    if (m_markedX + m_markedY == 0 || !index.isValid() || m_centTab->model() == nullptr)
        return;
    QAbstractItemModel* model = m_centTab->model();
    QItemSelectionModel* selection = m_centTab->selectionModel();
    m_centTab->setSelectionBehavior(QAbstractItemView::SelectItems);
    selection->clearSelection();
    // Marked by columns: x and y are rows; marked by rows: they are columns.
    for (int at : {m_markedX, m_markedY}) {
        const QModelIndex cell
            = m_markedRows ? model->index(index.row(), at) : model->index(at, index.column());
        if (cell.isValid())
            selection->select(cell, QItemSelectionModel::Select);
    }
}

// ---- copy ----

bool FreezeSubTabeView::CentCopy()
{
    return copySelected<MatrixFixedCSubTableViewModel, AlgorithmPlotModel>(m_centTab);
}

bool FreezeSubTabeView::FixColCopy()
{
    return copySelected<MatrixFixedVSubTableViewModel, AlgorithmFixVModel>(m_fixColTab);
}

bool FreezeSubTabeView::FixRowCopy()
{
    return copyWithinMemory([this] {
        QAbstractItemModel* model = m_fixRowTab->model();
        const QModelIndexList cells = m_fixRowTab->selectionModel()->selectedIndexes();
        if (cells.isEmpty())
            return false;
        if (auto* subSet = qobject_cast<MatrixFixedHSubTableViewModel*>(model))
            return subSet->copyIndexesToClipboard(cells);
        if (qobject_cast<AlgorithmFixHModel*>(model) != nullptr)
            return copyCellsToClipboard(model, cells);
        return false;
    });
}

// ---- find ----

bool FreezeSubTabeView::CentFind()
{
    if (m_findDialog == nullptr)
        m_findDialog = new dialogfind(true, this);
    m_findDialog->show();
    return true;
}

bool FreezeSubTabeView::FixColFind()
{
    // A replaced dialog stays open; it is a child of this view.
    m_findDialog = new dialogfind(false, this);
    m_findDialog->show();
    return true;
}

bool FreezeSubTabeView::DialogFind()
{
    const QString text = m_findDialog != nullptr ? m_findDialog->findText() : QString();
    if (text.isEmpty()) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Please Input Text to be Found!"));
        return false;
    }
    auto* model = qobject_cast<MatrixFixedCSubTableViewModel*>(m_centTab->model());
    if (model == nullptr)
        return false;
    return goToFound(m_centTab, findNextText(model, m_centTab->currentIndex(), text));
}

bool FreezeSubTabeView::FixColDialogFind()
{
    const QString text = m_findDialog != nullptr ? m_findDialog->findText() : QString();
    if (text.isEmpty()) {
        Prompt::warning(nullptr, tr("Warning!"), tr("Find what"));
        return false;
    }
    auto* model = qobject_cast<MatrixFixedVSubTableViewModel*>(m_fixColTab->model());
    if (model == nullptr)
        return false;
    return goToFound(m_fixColTab, model->findNextWholeText(m_fixColTab->currentIndex(), text));
}

void FreezeSubTabeView::DialogFindClose()
{
    if (m_findDialog == nullptr)
        return;
    m_findDialog->close();
    // The request comes from the dialog's own button.
    m_findDialog->deleteLater();
    m_findDialog = nullptr;
}

// ---- sort ----

bool FreezeSubTabeView::sortCentre(bool ascending)
{
    const QModelIndex current = m_centTab->currentIndex();
    auto* centre = qobject_cast<MatrixFixedCSubTableViewModel*>(m_centTab->model());
    if (!current.isValid() || centre == nullptr)
        return false;
    if (ascending)
        centre->sortIncByColumn(current.column());
    else
        centre->sortDecByColumn(current.column());
    // The names follow the new row order.
    if (auto* names = qobject_cast<MatrixFixedVSubTableViewModel*>(m_fixColTab->model()))
        names->setNodeMatrixSubSet(names->nodeMatrixSubSet());
    return true;
}

bool FreezeSubTabeView::sortFixCol(bool ascending)
{
    const QModelIndex current = m_fixColTab->currentIndex();
    auto* names = qobject_cast<MatrixFixedVSubTableViewModel*>(m_fixColTab->model());
    if (!current.isValid() || names == nullptr)
        return false;
    if (ascending)
        names->sortIncByFixedColumn(current.column());
    else
        names->sortDecByFixedColumn(current.column());
    if (auto* centre = qobject_cast<MatrixFixedCSubTableViewModel*>(m_centTab->model()))
        centre->setNodeMatrixSubSet(centre->nodeMatrixSubSet());
    return true;
}

bool FreezeSubTabeView::CentIncsort() { return sortCentre(true); }
bool FreezeSubTabeView::CentDecsort() { return sortCentre(false); }
bool FreezeSubTabeView::FixColIncsort() { return sortFixCol(true); }
bool FreezeSubTabeView::FixColDecsort() { return sortFixCol(false); }

// ---- skip ----

bool FreezeSubTabeView::CentRowSkip()
{
    const int rows = m_centTab->model() != nullptr ? m_centTab->model()->rowCount() : 0;
    int n = 0;
    if (!askNumber(tr("Skip to a Row"), tr("Please Input the Row No. to Skip to(1-%1)").arg(rows), 1, rows, n))
        return false;
    m_centTab->selectRow(n - 1);
    return true;
}

bool FreezeSubTabeView::CentColSkip()
{
    const int cols = m_centTab->model() != nullptr ? m_centTab->model()->columnCount() : 0;
    int n = 0;
    if (!askNumber(tr("Skip to a Column"), tr("Please Input the Column No. to Skip to(1-%1)").arg(cols), 1, cols, n))
        return false;
    m_centTab->selectColumn(n - 1);
    return true;
}

bool FreezeSubTabeView::FixColRowSkip()
{
    const int rows = m_fixColTab->model() != nullptr ? m_fixColTab->model()->rowCount() : 0;
    int n = 0;
    if (!askNumber(tr("Row No."), tr("Skip to which Row"), 1, rows, n))
        return false;
    m_fixColTab->selectRow(n - 1);
    return true;
}

// ---- favourites ----

bool FreezeSubTabeView::CentAddToFavorites()
{
    auto* centre = qobject_cast<MatrixFixedCSubTableViewModel*>(m_centTab->model());
    NodeMatrixSubSet* node = centre != nullptr ? centre->nodeMatrixSubSet() : nullptr;
    if (node == nullptr)
        return false;
    NodeBase* root = node;
    while (root->GetParent() != nullptr)
        root = root->GetParent();
    NodeBase* folder = root->GetSubNode(NodeBase::NT_NodeFoldProjectFavorites, true);
    if (folder == nullptr)
        return false;
    folder->PushBackChildNode(node->Clone());
    emit updata_project();
    return true;
}
