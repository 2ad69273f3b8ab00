/*
 * Shows one matrix in three linked tables, a centre with fixed columns and fixed rows, and turns
 * mouse and key requests into calls of the frame's slots. Construction hands the models to the
 * tables first, since the later steps read the node back through them. Context menus are built
 * afresh for each request from the current selection and the node's edit right, and their entries
 * are bound to slots by name. Fixed titles are edited in a line edit laid over the header: opening
 * it blanks the title in the node, and the commit stores either the new text or the old one.
 */
#include "FreezeTabeView.h"

#include "FindDialogs.h"
#include "LineEditDelegates.h"
#include "MatrixTableModels.h"
#include "TableViews.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"

#include <QAbstractButton>
#include <QCursor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <set>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;

namespace {

// Joins the titles of all four kinds into one list, so a new title is compared across kinds: a row
// name title may not repeat a title of the X axis either.
QStringList allTitles(const NodeMatrix& node)
{
    QStringList out;
    // Taking addresses works only because the getters return references of one list type; it saves
    // copying the four lists.
    for (const auto* list : {&node.getColNamesTitles(), &node.getX_Title(), &node.getRowNamesTitles(), &node.getY_Title()})
        for (const QString& t : *list)
            out << t;
    return out;
}

} // namespace

// The order of steps matters: tables, then models, then whatever depends on the node. Any of the
// three typed models may turn out null, and the frame is still built.
FreezeTabeView::FreezeTabeView(QAbstractItemModel* centreModel, QAbstractItemModel* fixColModel,
                               QAbstractItemModel* fixRowModel, QWidget* parent)
    : FreezeFrameBase(parent)
{
    m_buttonSelecteAll = new QPushButton(this);
    m_centTab = new tableView(this);
    m_fixColTab = new tableView(this);
    m_fixRowTab = new tableView(this);
    // The typed accessors used from here on ask the tables for their models, so they give a result
    // only after this call.
    assemble(m_centTab, m_fixColTab, m_fixRowTab, centreModel, fixColModel, fixRowModel);

    MatrixFixedCTableViewModel* centre = this->centreModel();
    NodeMatrix* node = centre != nullptr ? centre->nodeMatrix() : nullptr;
    // Read once here and not updated later in this code; the menus use it to switch sorting off.
    m_isDataRef = node != nullptr && node->GetNodeType() == NodeBase::NT_NodeMatrixDataRef;

    // Qt emits customContextMenuRequested only under the CustomContextMenu policy, so policy and
    // connection are set together.
    auto custom = [this](QWidget* w, void (FreezeTabeView::*slot)(const QPoint&)) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, slot);
    };
    custom(m_centTab, &FreezeTabeView::on_CentTabMenu);
    custom(m_fixRowTab, &FreezeTabeView::on_FixRowTabMenu);
    custom(m_fixColTab, &FreezeTabeView::on_FixColTabMenu);
    custom(m_centTab->horizontalHeader(), &FreezeTabeView::on_CentHHeaderTabMenu);
    custom(m_centTab->verticalHeader(), &FreezeTabeView::on_CentVHeaderTabMenu);
    custom(m_fixRowTab->verticalHeader(), &FreezeTabeView::on_FixRowVHeadTabMenu);
    custom(m_fixColTab->horizontalHeader(), &FreezeTabeView::on_FixColHHeadTabMenu);
    // The corner buttons select everything first (connected by the frame base).
    connect(m_buttonSelecteAll, &QWidget::customContextMenuRequested, this, &FreezeTabeView::on_BtnMenu);
    // QTableView keeps its corner button as an internal child without an accessor, so it is looked
    // up by type and may be absent.
    if (auto* ownCorner = m_centTab->findChild<QAbstractButton*>())
        connect(ownCorner, &QWidget::customContextMenuRequested, this, &FreezeTabeView::on_BtnMenu);

    connect(m_fixRowTab->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &FreezeTabeView::on_fixRowTab_VHeader_sectionDoubleClicked);
    connect(m_fixColTab->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &FreezeTabeView::on_fixColTab_HHeader_sectionDoubleClicked);
    // Double clicks open the title editor only if the node was editable at construction. The two
    // slots test the edit right again, which covers a node that becomes read-only afterwards.
    if (node != nullptr && node->GetContenEditAble()) {
        connect(m_fixColTab->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
                &FreezeTabeView::on_addFixColHeader);
        connect(m_fixRowTab->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
                &FreezeTabeView::on_addFixRowHeader);
    }

    MatrixFixedVTableViewModel* fixCol = this->fixColModel();
    MatrixFixedHTableViewModel* fixRow = this->fixRowModel();
    // QAbstractItemView does not take ownership of a delegate, so the frame holds all three and
    // must keep them alive as long as the tables.
    m_centDelegate = std::make_unique<QLineEditDelegate>();
    m_fixColDelegate = std::make_unique<delegateForFixColTab>(fixCol != nullptr ? fixCol->nodeMatrix() : nullptr, nullptr);
    m_fixRowDelegate = std::make_unique<delegateForFixRowTab>(fixRow != nullptr ? fixRow->nodeMatrix() : nullptr, nullptr);
    m_centTab->setItemDelegate(m_centDelegate.get());
    m_fixColTab->setItemDelegate(m_fixColDelegate.get());
    m_fixRowTab->setItemDelegate(m_fixRowDelegate.get());

    if (fixCol != nullptr)
        fixCol->setNodeMatrix(fixCol->nodeMatrix());
    if (fixRow != nullptr)
        fixRow->setNodeMatrix(fixRow->nodeMatrix());
    on_FixColTab_modelReset();
    on_FixRowTab_modelReset();

    // Requests of the tables' keys; commands built later join by their slot names.
    connectRequest(m_centTab, "signal_copy", "CentCopy");
    connectRequest(m_centTab, "signal_paste", "CentPaste");
    connectRequest(m_centTab, "signal_cut", "CentCut");
    connectRequest(m_fixColTab, "signal_copy", "FixColCopy");
    connectRequest(m_fixColTab, "signal_paste", "FixColPaste");
    connectRequest(m_fixColTab, "signal_cut", "FixColCut");
    connectRequest(m_fixColTab, "signal_goto", "FixColRowSkip");
    connectRequest(m_fixRowTab, "signal_copy", "FixRowCopy");
    connectRequest(m_fixRowTab, "signal_paste", "FixRowPaste");
    connectRequest(m_fixRowTab, "signal_cut", "FixRowCut");
    // Copy, paste and cut have a slot per table, but searching, replacing and checking share the
    // Cent slots, whichever table sent the request.
    for (tableView* t : {m_centTab, m_fixColTab, m_fixRowTab}) {
        connectRequest(t, "signal_find", "CentFind");
        connectRequest(t, "signal_rangeFind", "CentRangeFind");
        connectRequest(t, "signal_replace", "CentReplace");
        connectRequest(t, "signal_check", "CentCheckData");
    }
}

FreezeTabeView::~FreezeTabeView()
{
    // The pointer is a QPointer, so it is already null if the window was destroyed earlier, and
    // deleting null does nothing. The tables below need explicit deletes because members, the
    // delegates among them, are destroyed before the QWidget base would delete its children.
    delete m_rangeFindDlg.data();
    // The tables go before the delegates they use.
    delete m_centTab;
    delete m_fixColTab;
    delete m_fixRowTab;
}

// Null when the table has no model or one of another class, so callers test the result before
// asking for the node.
MatrixFixedCTableViewModel* FreezeTabeView::centreModel() const
{
    return qobject_cast<MatrixFixedCTableViewModel*>(m_centTab->model());
}

MatrixFixedVTableViewModel* FreezeTabeView::fixColModel() const
{
    return qobject_cast<MatrixFixedVTableViewModel*>(m_fixColTab->model());
}

MatrixFixedHTableViewModel* FreezeTabeView::fixRowModel() const
{
    return qobject_cast<MatrixFixedHTableViewModel*>(m_fixRowTab->model());
}

// Connects by name and returns silently if the frame has no such slot, which avoids Qt's runtime
// warning. It is called during construction, when metaObject() is still that of this class, so
// slots declared in a subclass are not found.
void FreezeTabeView::connectRequest(QObject* table, const char* signal, const char* slot)
{
    const QByteArray slotSignature = QByteArray(slot) + "()";
    if (metaObject()->indexOfSlot(slotSignature.constData()) < 0)
        return;
    // The digits are the codes that Qt's SIGNAL and SLOT macros put before a signature:
    // "signal_copy" becomes "2signal_copy()" and "CentCopy" becomes "1CentCopy()". The lookup
    // above needs the plain signature without the code.
    const QByteArray signalCode = QByteArray("2") + signal + "()";
    const QByteArray slotCode = QByteArray("1") + slotSignature;
    connect(table, signalCode.constData(), this, slotCode.constData());
}

// The menu owns the returned action. A missing slot wins over the enabled argument: the entry is
// still shown, but grey.
QAction* FreezeTabeView::addEntry(QMenu* menu, const QString& text, const char* icon, const char* slot, bool enabled)
{
    QAction* action = menu->addAction(QIcon(QStringLiteral(":/res/") + QLatin1String(icon)), text);
    const QByteArray slotSignature = QByteArray(slot) + "()";
    if (metaObject()->indexOfSlot(slotSignature.constData()) < 0) {
        action->setEnabled(false);
        return action;
    }
    connect(action, SIGNAL(triggered()), this, (QByteArray("1") + slotSignature).constData());
    action->setEnabled(enabled);
    return action;
}

// Takes ownership of the menu. exec blocks until the menu closes, so the menu outlives the choice
// and is freed on return. The cursor position is used because it is already global, while the
// point passed to the menu slots is relative to a widget.
void FreezeTabeView::runMenu(std::unique_ptr<QMenu> menu)
{
    menu->exec(QCursor::pos());
}

bool FreezeTabeView::getSelectedRowsCols(QStringList& rowGUIDs, QStringList& colGUIDs, bool& wholeRows,
                                         bool& wholeCols) const
{
    MatrixFixedCTableViewModel* centre = centreModel();
    NodeMatrix* node = centre != nullptr ? centre->nodeMatrix() : nullptr;
    if (node == nullptr) {
        rowGUIDs.clear();
        colGUIDs.clear();
        // Without a node both lists are empty but both flags are true, so the flags alone do not
        // show that anything is selected.
        wholeRows = wholeCols = true;
        return true;
    }
    reportSelection(m_centTab->selectionModel(), node->getRowGUIDs(), node->getColGUIDs(), rowGUIDs, colGUIDs,
                    wholeRows, wholeCols);
    return true;
}

// ---- context menus ----

std::unique_ptr<QMenu> FreezeTabeView::buildCentMenu()
{
    auto menu = std::make_unique<QMenu>();
    MatrixFixedCTableViewModel* centre = centreModel();
    NodeMatrix* node = centre != nullptr ? centre->nodeMatrix() : nullptr;
    // Without a matrix model the editing rules do not apply.
    const bool editable = node == nullptr || node->GetContenEditAble();
    // selectedRows() and selectedColumns() list only rows and columns selected over their full
    // length; a block of loose cells counts as neither.
    QItemSelectionModel* selection = m_centTab->selectionModel();
    const int wholeCols = selection->selectedColumns().size();
    const bool wRows = !selection->selectedRows().isEmpty();
    const bool wCols = wholeCols > 0;
    const int columns = m_centTab->model() != nullptr ? m_centTab->model()->columnCount() : 0;
    // In a table with a single column, selecting that column also makes every row whole, so wRows
    // must not rule it out there. With 1 column selected of 1, toY is true; with all 3 of 3
    // selected, wRows is true, columns is 3 and toY is false.
    const bool toY = wCols && (!wRows || columns == 1);
    // Inserting, appending and deleting need to know whether rows or columns are meant, so they
    // are off when both or neither are whole.
    const bool oneKind = wRows != wCols;
    // Sorting needs exactly one key column. It depends on the node type and not on the edit right.
    const bool sortable = toY && wholeCols == 1 && !m_isDataRef;

    // Only the caption follows the selection; the slot behind the entry is the same in all three
    // cases.
    const QString createText = wRows && !wCols ? tr("Create Row Set")
                               : wCols && !wRows ? tr("Create Column Set")
                                                 : tr("Create Subset");
    addEntry(menu.get(), createText, "createSubMatrix.png", "CentCreatSubMatrix", true);
    addEntry(menu.get(), tr("Change to Dependent Variable y"), "Y.png", "CentConvertY", toY && editable);
    addEntry(menu.get(), tr("Cut"), "cut.png", "CentCut", editable);
    addEntry(menu.get(), tr("Copy"), "copy.png", "CentCopy", true);
    addEntry(menu.get(), tr("Copy with Header"), "copy.png", "CentCopyWithHeaders", true);
    addEntry(menu.get(), tr("Paste"), "paste.png", "CentPaste", editable);
    menu->addSeparator();
    addEntry(menu.get(), tr("Insert"), "insert.png", "CentInsert", oneKind && editable);
    addEntry(menu.get(), tr("Added in the End"), "insert.png", "CentAppend", oneKind && editable);
    addEntry(menu.get(), tr("Delete"), "delete.png", "CentDelete", oneKind && editable);
    menu->addSeparator();
    addEntry(menu.get(), tr("Find"), "find.png", "CentFind", true);
    addEntry(menu.get(), tr("Range Find"), "find.png", "CentRangeFind", true);
    addEntry(menu.get(), tr("Check Data Invalidity"), "find.png", "CentCheckData", true);
    addEntry(menu.get(), tr("Replace"), "replace.png", "CentReplace", editable);
    menu->addSeparator();
    addEntry(menu.get(), tr("Ascending Order"), "incsort.png", "CentIncsort", sortable);
    addEntry(menu.get(), tr("Descending Order"), "decsort.png", "CentDecsort", sortable);
    menu->addSeparator();
    addEntry(menu.get(), tr("Skip to a Row"), "rowskip.png", "CentRowSkip", true);
    addEntry(menu.get(), tr("Skip to a Column"), "colskip.png", "CentColSkip", true);
    menu->addSeparator();
    // Whole rows are required here, so loose cells or a column alone normally leave this entry
    // grey.
    addEntry(menu.get(), tr("Export to Database"), "loadToDataBase.png", "CentLoadDataToBase", wRows);
    return menu;
}

// Unlike the centre menu, a missing node counts as read-only here, so the editing entries are grey
// without one.
std::unique_ptr<QMenu> FreezeTabeView::buildFixColMenu()
{
    auto menu = std::make_unique<QMenu>();
    MatrixFixedVTableViewModel* model = fixColModel();
    NodeMatrix* node = model != nullptr ? model->nodeMatrix() : nullptr;
    const bool editable = node != nullptr && node->GetContenEditAble();
    QItemSelectionModel* selection = m_fixColTab->selectionModel();
    const QModelIndexList cols = selection->selectedColumns();
    const bool wRows = !selection->selectedRows().isEmpty();
    const bool wCols = !cols.isEmpty();
    const int columns = model != nullptr ? model->columnCount() : 0;
    // The fixed columns show the row names first and the y columns after them. With 2 row names,
    // columns 0 and 1 are names and column 2 is the first y.
    const int names = node != nullptr ? node->getRowNames().size() : 0;
    // The same single-column exception as in the centre menu: selecting the only column makes all
    // rows whole too.
    const bool shape = wCols && (!wRows || columns == 1);
    // Decided by the first column in the selection list; the others are not looked at here.
    const bool firstIsY = wCols && cols.first().column() >= names;

    addEntry(menu.get(), tr("Change to a Variable in Dataset X"), "X.png", "FixColYConvertData",
             shape && firstIsY && editable);
    addEntry(menu.get(), tr("Copy"), "copy.png", "FixColCopy", true);
    addEntry(menu.get(), tr("Cut"), "cut.png", "FixColCut", editable);
    addEntry(menu.get(), tr("Paste"), "paste.png", "FixColPaste", editable);
    menu->addSeparator();
    QMenu* insert = menu->addMenu(tr("Insert"));
    // The submenu opens on any whole column, even in a read-only matrix, where its entries are
    // then grey because they also ask for the edit right.
    insert->setEnabled(wCols);
    addEntry(insert, tr("Insert Information"), "InsertFixCol.png", "FixColInsertFixCol", wCols && editable);
    addEntry(insert, tr("Add Information in the End"), "InsertFixCol.png", "FixColAppendFixCol", wCols && editable);
    addEntry(insert, tr("Insert Dependent Variable y"), "InsertY.png", "FixColInsertY", wCols && editable);
    addEntry(insert, tr("Add Dependent Variable y"), "InsertY.png", "FixColAppendY", wCols && editable);
    addEntry(menu.get(), tr("Delete"), "deleteCol.png", "FixColDelete", wCols && editable);
    menu->addSeparator();
    addEntry(menu.get(), tr("Find"), "find.png", "CentFind", true);
    addEntry(menu.get(), tr("Range Find"), "find.png", "CentRangeFind", true);
    addEntry(menu.get(), tr("Check Data Invalidity"), "find.png", "CentCheckData", true);
    addEntry(menu.get(), tr("Replace"), "replace.png", "CentReplace", true);
    menu->addSeparator();
    const bool sortable = shape && cols.size() == 1 && !m_isDataRef;
    addEntry(menu.get(), tr("Ascending Order"), "incsort.png", "FixColIncsort", sortable);
    addEntry(menu.get(), tr("Descending Order"), "decsort.png", "FixColDecsort", sortable);
    menu->addSeparator();
    addEntry(menu.get(), tr("Skip to a Row"), "rowskip.png", "FixColRowSkip", true);
    addEntry(menu.get(), tr("Brush to the Same Value"), "brush.png", "FixColBrush", editable);
    return menu;
}

// Works on whole rows, the counterpart of the fixed column menu. As there, no node means
// read-only.
std::unique_ptr<QMenu> FreezeTabeView::buildFixRowMenu()
{
    auto menu = std::make_unique<QMenu>();
    MatrixFixedHTableViewModel* model = fixRowModel();
    NodeMatrix* node = model != nullptr ? model->nodeMatrix() : nullptr;
    const bool editable = node != nullptr && node->GetContenEditAble();
    const bool wRows = !m_fixRowTab->selectionModel()->selectedRows().isEmpty();

    addEntry(menu.get(), tr("Copy"), "copy.png", "FixRowCopy", true);
    addEntry(menu.get(), tr("Cut"), "cut.png", "FixRowCut", editable);
    addEntry(menu.get(), tr("Paste"), "paste.png", "FixRowPaste", editable);
    menu->addSeparator();
    QMenu* insert = menu->addMenu(tr("Insert"));
    addEntry(insert, tr("Insert Information"), "InsertFixRow.png", "FixRowInsertFixRow", wRows && editable);
    addEntry(insert, tr("Add Information in the End"), "InsertFixRow.png", "FixRowAppendFixRow", wRows && editable);
    addEntry(insert, tr("Insert X-axis"), "InsertX.png", "FixRowInsertX", wRows && editable);
    addEntry(insert, tr("Add X-axis"), "InsertX.png", "FixRowAppendX", wRows && editable);
    addEntry(menu.get(), tr("Delete"), "delete.png", "FixRowDelete", wRows && editable);
    menu->addSeparator();
    addEntry(menu.get(), tr("Find"), "find.png", "CentFind", true);
    addEntry(menu.get(), tr("Range Find"), "find.png", "CentRangeFind", true);
    addEntry(menu.get(), tr("Check Data Invalidity"), "find.png", "CentCheckData", true);
    addEntry(menu.get(), tr("Replace"), "replace.png", "CentReplace", true);
    return menu;
}

// Depends on neither the selection nor the node, so it looks the same at each request; an entry is
// grey only when addEntry finds no slot for it.
std::unique_ptr<QMenu> FreezeTabeView::buildBtnMenu()
{
    auto menu = std::make_unique<QMenu>();
    addEntry(menu.get(), tr("Copy"), "copy.png", "CentCopy", true);
    addEntry(menu.get(), tr("Cut"), "cut.png", "CentCut", true);
    addEntry(menu.get(), tr("Copy with Header"), "copy.png", "CentCopyWithHeaders", true);
    addEntry(menu.get(), tr("Paste"), "paste.png", "CentPaste", true);
    menu->addSeparator();
    addEntry(menu.get(), tr("Find"), "find.png", "CentFind", true);
    addEntry(menu.get(), tr("Replace"), "replace.png", "CentReplace", true);
    menu->addSeparator();
    addEntry(menu.get(), tr("Skip to a Row"), "rowskip.png", "CentRowSkip", true);
    addEntry(menu.get(), tr("Skip to a Column"), "colskip.png", "CentColSkip", true);
    menu->addSeparator();
    addEntry(menu.get(), tr("Create Subset"), "createSubMatrix.png", "CentCreatSubMatrix", true);
    addEntry(menu.get(), tr("Export to Database"), "loadToDataBase.png", "CentLoadDataToBase", true);
    return menu;
}

void FreezeTabeView::on_CentTabMenu(const QPoint&)
{
    runMenu(buildCentMenu());
}

void FreezeTabeView::on_FixRowTabMenu(const QPoint&)
{
    runMenu(buildFixRowMenu());
}

void FreezeTabeView::on_FixColTabMenu(const QPoint&)
{
    runMenu(buildFixColMenu());
}

void FreezeTabeView::on_BtnMenu(const QPoint&)
{
    runMenu(buildBtnMenu());
}

// The section under the cursor is selected before the menu is built, because the builder derives
// its enabled entries from the selection. In the reverse order they would describe the previous
// selection.
void FreezeTabeView::on_CentHHeaderTabMenu(const QPoint& pos)
{
    selectSectionUnder(m_centTab, Qt::Horizontal, pos, true);
    on_CentTabMenu(pos);
}

void FreezeTabeView::on_CentVHeaderTabMenu(const QPoint& pos)
{
    selectSectionUnder(m_centTab, Qt::Vertical, pos, true);
    on_CentTabMenu(pos);
}

void FreezeTabeView::on_FixColHHeadTabMenu(const QPoint& pos)
{
    selectSectionUnder(m_fixColTab, Qt::Horizontal, pos, false);
    on_FixColTabMenu(pos);
}

void FreezeTabeView::on_FixRowVHeadTabMenu(const QPoint& pos)
{
    selectSectionUnder(m_fixRowTab, Qt::Vertical, pos, false);
    on_FixRowTabMenu(pos);
}

void FreezeTabeView::on_fixRowTab_VHeader_sectionDoubleClicked(int) {}

void FreezeTabeView::on_fixColTab_HHeader_sectionDoubleClicked(int) {}

// ---- titles of the fixed rows and columns ----

void FreezeTabeView::openTitleEditor(const QRect& place, const QString& title)
{
    // An editor still open on another title is committed first, so that
    // title is not left blank.
    if (m_titleEditor != nullptr) {
        // The two section fields tell which kind of title is open: the openers set one and put the
        // other to -1. Both commit slots end in closeTitleEditor(), which clears m_titleEditor for
        // the new editor.
        if (m_fixColTitleSection >= 0)
            RowNameTitlesModifi();
        else
            ColNameTitlesModifi();
    }
    m_titleEditor = new QLineEdit(this);
    m_titleEditor->setGeometry(place);
    QPalette palette = m_titleEditor->palette();
    // An alpha of 0 makes the background transparent in all three colour groups, so the header
    // shows through the editor. This is one reason why the title underneath has to be blanked.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, QColor(255, 0, 0, 0));
    m_titleEditor->setPalette(palette);
    m_titleEditor->setFocus();
    m_titleEditor->setText(title);
    // Kept because the node loses this title while the editor is open; commitTitle() puts it back
    // if the new text is refused.
    m_oldTitle = title;
}

// Opens the editor over one header section of the fixed columns. Until the commit the node really
// holds an empty title there, so each way of ending the edit must store a title again.
void FreezeTabeView::on_addFixColHeader(int section)
{
    MatrixFixedVTableViewModel* model = fixColModel();
    NodeMatrix* node = model != nullptr ? model->nodeMatrix() : nullptr;
    if (node == nullptr || !node->GetContenEditAble() || section < 0 || section >= model->columnCount())
        return;
    QHeaderView* header = m_fixColTab->horizontalHeader();
    // The editor is a child of the frame, so its place is summed up from the tables. If the two
    // columns before section 2 are 60 and 80 wide, the editor starts 140 to the right of the
    // header's x.
    int x = header->x();
    for (int c = 0; c < section; ++c)
        x += m_fixColTab->columnWidth(c);
    // The header of the fixed columns lies below all fixed rows, so their full height is added.
    int y = header->y();
    for (int r = 0; r < m_fixRowTab->model()->rowCount(); ++r)
        y += m_fixRowTab->rowHeight(r);
    // Sections below names are row name titles, the rest are y titles counted from 0. With names =
    // 2, section 1 is row name title 1 and section 3 is y title 1. value() gives an empty string
    // if the list is shorter.
    const int names = node->getRowNames().size();
    const QString title = section < names ? node->getRowNamesTitles().value(section)
                                          : node->getY_Title().value(section - names);
    // Must come before the section fields are changed: an editor still open is committed in this
    // call and needs its own section number to store its title.
    openTitleEditor(QRect(x, y, m_fixColTab->columnWidth(section), header->height()), title);
    m_titleEditor->setAlignment(Qt::AlignHCenter);
    connect(m_titleEditor, &QLineEdit::editingFinished, this, &FreezeTabeView::RowNameTitlesModifi,
            Qt::UniqueConnection);
    // Blanking also keeps the old title out of the duplicate check, so confirming it unchanged is
    // accepted.
    if (section < names)
        node->setRowNamesTitle(section, QString());
    else
        node->setY_Title(section - names, QString());
    m_fixColTitleSection = section;
    m_fixRowTitleSection = -1;
    model->setNodeMatrix(node);
    m_titleEditor->selectAll();
    m_titleEditor->show();
}

// Mirrors on_addFixColHeader(): here all fixed columns lie to the left and add to x, while only
// the fixed rows above the section add to y.
void FreezeTabeView::on_addFixRowHeader(int section)
{
    MatrixFixedHTableViewModel* model = fixRowModel();
    NodeMatrix* node = model != nullptr ? model->nodeMatrix() : nullptr;
    if (node == nullptr || !node->GetContenEditAble() || section < 0 || section >= model->rowCount())
        return;
    QHeaderView* header = m_fixRowTab->verticalHeader();
    int x = header->x();
    for (int c = 0; c < m_fixColTab->model()->columnCount(); ++c)
        x += m_fixColTab->columnWidth(c);
    int y = header->y();
    for (int r = 0; r < section; ++r)
        y += m_fixRowTab->rowHeight(r);
    // Column name titles come first, then the X titles: with names = 3, section 4 is X title 1.
    const int names = node->getColNames().size();
    const QString title = section < names ? node->getColNamesTitles().value(section)
                                          : node->getX_Title().value(section - names);
    openTitleEditor(QRect(x, y, header->width(), m_fixRowTab->rowHeight(section)), title);
    connect(m_titleEditor, &QLineEdit::editingFinished, this, &FreezeTabeView::ColNameTitlesModifi,
            Qt::UniqueConnection);
    if (section < names)
        node->setColNamesTitle(section, QString());
    else
        node->setX_Title(section - names, QString());
    m_fixRowTitleSection = section;
    m_fixColTitleSection = -1;
    model->setNodeMatrix(node);
    m_titleEditor->selectAll();
    m_titleEditor->show();
}

// Only removes the editor and does not restore a title, so the title must be stored before this is
// called. Without an open editor it does nothing.
void FreezeTabeView::closeTitleEditor()
{
    if (m_titleEditor == nullptr)
        return;
    // Hiding a focused line edit can emit editingFinished, so its connections to the frame are cut
    // first.
    m_titleEditor->disconnect(this);
    m_titleEditor->hide();
    // Deletion is deferred because this is usually reached from a signal of the editor itself,
    // which must survive until its handler returns.
    m_titleEditor->deleteLater();
    m_titleEditor = nullptr;
    m_fixColTitleSection = -1;
    m_fixRowTitleSection = -1;
}

// Commits an open fixed column title; false means none was open. True does not mean the new text
// was accepted, as a refused one is replaced by the old title and the editor closes just the same.
bool FreezeTabeView::RowNameTitlesModifi()
{
    MatrixFixedVTableViewModel* model = fixColModel();
    NodeMatrix* node = model != nullptr ? model->nodeMatrix() : nullptr;
    if (m_titleEditor == nullptr || node == nullptr || m_fixColTitleSection < 0)
        return false;
    // The warning shown by commitTitle() can take the focus from the editor, which would emit
    // editingFinished again and enter this slot a second time.
    disconnect(m_titleEditor, &QLineEdit::editingFinished, this, &FreezeTabeView::RowNameTitlesModifi);
    const int section = m_fixColTitleSection;
    const int names = node->getRowNames().size();
    // The callback stores whichever title commitTitle() settles on, so new and restored text go
    // through the same split between names and y.
    commitTitle(*node, tr("Please Use another Name."), [&](const QString& title) {
        if (section < names)
            node->setRowNamesTitle(section, title);
        else
            node->setY_Title(section - names, title);
    });
    model->setNodeMatrix(node);
    closeTitleEditor();
    return true;
}

// The counterpart for the fixed rows, with the same return values and the same need to disconnect
// before a warning can appear.
bool FreezeTabeView::ColNameTitlesModifi()
{
    MatrixFixedHTableViewModel* model = fixRowModel();
    NodeMatrix* node = model != nullptr ? model->nodeMatrix() : nullptr;
    if (m_titleEditor == nullptr || node == nullptr || m_fixRowTitleSection < 0)
        return false;
    disconnect(m_titleEditor, &QLineEdit::editingFinished, this, &FreezeTabeView::ColNameTitlesModifi);
    const int section = m_fixRowTitleSection;
    const int names = node->getColNames().size();
    // Only the wording for a title already in use depends on the kind; the check itself is the
    // same.
    const QString taken = section < names ? tr("This Name Exists and Please Use another One.")
                                          : tr("Please Use another Name.");
    commitTitle(*node, taken, [&](const QString& title) {
        if (section < names)
            node->setColNamesTitle(section, title);
        else
            node->setX_Title(section - names, title);
    });
    model->setNodeMatrix(node);
    closeTitleEditor();
    return true;
}

// Expects an open editor and a title already blanked in the node. It calls store exactly once on
// either path, so the section does not stay blank unless its old title was empty.
void FreezeTabeView::commitTitle(const NodeMatrix& node, const QString& takenWarning,
                                 const std::function<void(const QString&)>& store)
{
    // An empty or already used title is refused and the old one put back.
    const QString text = m_titleEditor->text();
    QString warning;
    // simplified() serves only this test: three spaces count as empty, but an accepted title is
    // stored as typed. The comparison below ignores case, so "age" is refused beside "Age".
    if (text.simplified().isEmpty())
        warning = tr("Name cannot be Null!");
    else if (allTitles(node).contains(text, Qt::CaseInsensitive))
        warning = takenWarning;
    if (warning.isEmpty()) {
        store(text);
        m_oldTitle = text;
    } else {
        Prompt::warning(nullptr, tr("Warning!"), warning);
        // The old title goes back without a check of its own, as it was in the node before the
        // edit.
        store(m_oldTitle);
    }
}
