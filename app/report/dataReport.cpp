// The report dialog's form, its list of entries (adding, removing, moving,
// titles and the transpose flag), the header and the run of the page.
#include "dataReport.h"

#include "reportFram.h"

#include "ribbon/RibbonPage.h"
#include "tree/DataTreeStart.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/MemoryGuard.h"
#include "widgets/Prompt.h"
#include "widgets/StepProgress.h"
#include "windows/MdiChild.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"
#include "models/NodeModel.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/PlotInterface.h"
#include "prefs/nodePreferenceValue.h"
#include "prediction/NodePrediction.h"
#include "project/NodeProjectFavorites.h"
#include "validation/NodeValidation.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace VLT::Interfaces;

namespace {

// The icon name is a file name under the :/res/ resource prefix, extension included, as in
// "add_Btn.png". The parent owns the button.
QPushButton* button(const char* icon, const QString& text, QWidget* parent)
{
    return new QPushButton(QIcon(QStringLiteral(":/res/") + QLatin1String(icon)), text, parent);
}

// Covers the plots that are 3-D by node type alone. A subset plot that becomes 3-D through its
// curve type is caught separately in checkNodeAddable.
bool is3DPlotType(qint32 type)
{
    return type == NodeBase::NT_NodeMatrixRowSetPlot_3D || type == NodeBase::NT_NodeMatrixColSetPlot_3D
        || type == NodeBase::NT_NodeMatrixSubSetPlot_3D;
}

} // namespace

// buildForm has to come first, as the two calls after it write into the widgets it creates. The
// tree comes last, because selecting a row in it sets the Add button and the status line.
dataReport::dataReport(QAbstractItemModel* projectTreeModel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_treeModel(projectTreeModel)
{
    // Closing the dialog by OK, Cancel or the window frame deletes it, so a caller must not keep
    // using the pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Report Generation"));
    resize(1000, 450);
    buildForm();
    fillHeaderFromPreferences();
    showProjectTree();
}

// The plot windows and their pages have no parent to delete them, so the dialog does it here.
dataReport::~dataReport()
{
    dropPlotWindowsFrom(0);
}

// Both lists are filled in step by collectContent, so one index cuts them at the same plot. With 3
// windows held and first = 2, the third window and then its page are deleted; 0 empties both
// lists.
void dataReport::dropPlotWindowsFrom(int first)
{
    // A window takes its groups off its page, so it goes first.
    while (m_plotWindows.size() > first)
        delete m_plotWindows.takeLast();
    while (m_plotPages.size() > first)
        delete m_plotPages.takeLast();
}

// Builds the widgets, then makes the connections once every widget they name exists. All state
// changes after that run through those signals and the slots they reach.
void dataReport::buildForm()
{
    auto* splitter = new QSplitter(this);
    splitter->setChildrenCollapsible(false);
    m_projectTreeView = new QTreeView(splitter);
    m_projectTreeView->setMinimumWidth(250);
    // The model is shared with the project tree, so a double click or key press here must not
    // start editing a node's name.
    m_projectTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* right = new QWidget(splitter);
    splitter->addWidget(m_projectTreeView);
    splitter->addWidget(right);
    // Extra width goes to the form on the right; the tree keeps its own width until the user drags
    // the splitter.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);

    auto* items = new QGroupBox(tr("Report Items Selection"), right);
    auto* itemsLayout = new QHBoxLayout(items);
    auto* buttons = new QVBoxLayout;
    m_addBtn = button("add_Btn.png", tr("Add"), items);
    m_removeBtn = button("delete_Btn.png", tr("Remove"), items);
    m_moveUpBtn = button("moveUp_Btn.png", tr("Move up"), items);
    m_moveDownBtn = button("moveDown_Btn.png", tr("Move down"), items);
    for (QPushButton* b : {m_addBtn, m_removeBtn, m_moveUpBtn, m_moveDownBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    itemsLayout->addLayout(buttons);
    m_entryList = new QListWidget(items);
    itemsLayout->addWidget(m_entryList);
    auto* current = new QVBoxLayout;
    auto* information = new QGroupBox(tr("Current Item Information"), items);
    auto* informationLayout = new QVBoxLayout(information);
    m_transposeCheckBox = new QCheckBox(tr("Data Transpose (to Table)"), information);
    m_informationEdit = new QTextEdit(information);
    m_informationEdit->setFixedHeight(70);
    // The box only displays what showMatrixDescribe writes, so the user cannot type into it.
    m_informationEdit->setEnabled(false);
    // The description runs to four lines and more when a long name wraps: the
    // box grows to its text rather than cut it.
    connect(m_informationEdit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& size) {
                // The frame is added on both sides, since the document's size leaves it out. With
                // a frame of 1, a text 90.4 high gives 91 + 2 = 93, while one 40 high gives 42 and
                // stays at the minimum of 70.
                const int frame = 2 * m_informationEdit->frameWidth();
                m_informationEdit->setFixedHeight(std::max(70, int(std::ceil(size.height())) + frame));
            });
    informationLayout->addWidget(m_transposeCheckBox);
    informationLayout->addWidget(m_informationEdit);
    auto* title = new QGroupBox(tr("Current Item Title"), items);
    auto* titleLayout = new QVBoxLayout(title);
    m_titleEdit = new QTextEdit(title);
    m_titleEdit->setFixedHeight(70);
    titleLayout->addWidget(m_titleEdit);
    current->addWidget(information);
    current->addWidget(title);
    current->addStretch();
    itemsLayout->addLayout(current);
    rightLayout->addWidget(items);

    auto* header = new QGroupBox(tr("Report Header Setting."), right);
    auto* grid = new QGridLayout(header);
    m_userNameEdit = new QLineEdit(header);
    m_companyNameEdit = new QLineEdit(header);
    m_purposeEdit = new QLineEdit(header);
    m_remarksEdit = new QLineEdit(header);
    m_dateEdit = new QDateEdit(header);
    grid->addWidget(new QLabel(tr("User Name"), header), 0, 0);
    grid->addWidget(m_userNameEdit, 0, 1);
    grid->addWidget(new QLabel(tr("Date"), header), 0, 2);
    grid->addWidget(m_dateEdit, 0, 3);
    grid->addWidget(new QLabel(tr("Company Name"), header), 1, 0);
    grid->addWidget(m_companyNameEdit, 1, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Purpose for Data Processing."), header), 2, 0);
    grid->addWidget(m_purposeEdit, 2, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Remarks"), header), 3, 0);
    grid->addWidget(m_remarksEdit, 3, 1, 1, 3);
    // The remainder is the stretch: the label columns 0 and 2 get 0 and the edit columns 1 and 3
    // get 1, so the edits share the spare width.
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, column % 2);
    rightLayout->addWidget(header);

    auto* bottom = new QHBoxLayout;
    m_statusLabel = new QLabel(right);
    // A long note wraps in the room the buttons leave; it does not widen the dialog.
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_okBtn = button("OK_Btn.png", tr("OK"), right);
    m_cancelBtn = button("Cancel_Btn.png", tr("Cancel"), right);
    m_applyBtn = button("apply_Btn.png", tr("Apply"), right);
    bottom->addWidget(m_statusLabel, 1);
    bottom->addWidget(m_okBtn);
    bottom->addWidget(m_cancelBtn);
    bottom->addWidget(m_applyBtn);
    rightLayout->addLayout(bottom);

    // The list starts empty, so nothing can be removed, moved or printed yet. Add waits for a
    // suitable node to be selected in the tree.
    for (QPushButton* b : {m_addBtn, m_removeBtn, m_moveUpBtn, m_moveDownBtn, m_okBtn, m_applyBtn})
        b->setEnabled(false);

    connect(m_addBtn, &QPushButton::clicked, this, &dataReport::moveItemIntoTab);
    // takeItem hands the entry over to the caller, so it is deleted here. With no current entry
    // the result is null and the delete does nothing.
    connect(m_removeBtn, &QPushButton::clicked, this, [this] { delete moveOutOfTab(); });
    connect(m_moveUpBtn, &QPushButton::clicked, this, &dataReport::moveUpInTab);
    connect(m_moveDownBtn, &QPushButton::clicked, this, &dataReport::moveDownInTab);
    // The one title box serves all entries, and this connection swaps its text whenever another
    // entry becomes current.
    connect(m_entryList, &QListWidget::currentItemChanged, this, &dataReport::addExplainInformation);
    // The information box and the check box follow the current entry however it became current.
    connect(m_entryList, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* now, QListWidgetItem*) { showMatrixDescribe(now); });
    // Pressing the entry that is already current changes no current item, so the press is
    // connected too and refreshes the description.
    connect(m_entryList, &QListWidget::itemPressed, this, &dataReport::showMatrixDescribe);
    connect(m_transposeCheckBox, &QCheckBox::stateChanged, this, &dataReport::itemTranspostion);
    // A report the memory cannot hold or that failed (said in a box), and
    // one the user stopped or cancelled, leave the dialog open with its
    // entries for another try: whether a failure left the run or was caught
    // inside it (the page's passes catch their own).
    connect(m_okBtn, &QPushButton::clicked, this, [this] {
        // The failure count is compared before and after the run, because a failure caught inside
        // the page's passes would not show in what within returns.
        const unsigned failures = MemoryGuard::failuresSoFar();
        if (MemoryGuard::within([this] { print_report(); }) && MemoryGuard::failuresSoFar() == failures
            && !m_runCutShort)
            close();
    });
    connect(m_applyBtn, &QPushButton::clicked, this, MemoryGuard::guarded(this, &dataReport::print_report));
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::close);
}

// The preferences only supply starting values; the report takes what stands in the fields when the
// page asks for its header.
void dataReport::fillHeaderFromPreferences()
{
    const auto& report = nodePreferenceValue::Instance()->getReportSet();
    m_userNameEdit->setText(report.getUser());
    m_companyNameEdit->setText(report.getCompany());
    m_purposeEdit->setText(report.getPurpose());
    m_remarksEdit->setText(report.getRemark());
    m_dateEdit->setDate(QDate::currentDate());
}

// Shows the shared model and finds the project's root, from which all later GUID lookups start.
// With no model or no rows the root stays null, and those lookups give a null node.
void dataReport::showProjectTree()
{
    m_projectTreeView->setModel(m_treeModel);
    // Setting a model gives the view a new selection model, so this connection has to follow
    // setModel.
    connect(m_projectTreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &dataReport::slot_isDisableAddBtn);
    if (m_treeModel == nullptr || m_treeModel->rowCount() == 0)
        return;
    const QModelIndex first = m_treeModel->index(0, 0);
    m_projectTreeView->expand(first);
    DataTreeStart::applyAtData(*m_projectTreeView);
    if (NodeBase* node = ProjectTreeModel::nodeOf(first)) {
        // The first row's node is a child of the project, so its parent is the root that is
        // searched, and that root's name is the one passed to makeReport.
        m_projectRoot = node->GetParent();
        if (m_projectRoot != nullptr)
            m_projectName = m_projectRoot->GetName();
    }
}

// Anything that is not a favourite comes back unchanged, null included, so callers test for null
// after the call.
NodeBase* dataReport::resolved(NodeBase* node)
{
    if (auto* favorite = qobject_cast<NodeProjectFavorites*>(node))
        return favorite->getOriginalNode();
    return node;
}

// Used both to enable Add and to guard the adding itself, so the two cannot disagree on what is
// allowed.
bool dataReport::checkNodeAddable(NodeBase* node) const
{
    // A favourite is judged by the node it stands for.
    node = resolved(node);
    if (node == nullptr || is3DPlotType(node->GetNodeType()))
        return false;
    if (auto* plot = qobject_cast<NodeMatrixSubSetPlot*>(node)) {
        // A 3-D curve draws in a 3-D view, which holds no 2-D plot to print.
        const int curve = plot->plotCurveType();
        if (curve == PlotSurface3D || curve == PlotScatter3D)
            return false;
    }
    // There is no separate test for plots: a plot gets in by being one of these two types.
    const bool tableOrPlot =
        qobject_cast<NodeMatrix*>(node) != nullptr || qobject_cast<NodeMatrixSubSet*>(node) != nullptr;
    // The list holds the GUIDs of originals, so a node and a favourite of it count as the same
    // entry and only one of them can be added.
    return tableOrPlot && !m_entryGuids.contains(node->GetGUID());
}

void dataReport::slot_isDisableAddBtn(const QModelIndex& current)
{
    m_addBtn->setEnabled(false);
    NodeBase* node = ProjectTreeModel::nodeOf(current);
    // Given the node as selected, since checkNodeAddable resolves a favourite itself.
    m_addBtn->setEnabled(checkNodeAddable(node));
    // A result node as a whole has nothing to print: say where its content is.
    node = resolved(node);
    const bool result = qobject_cast<NodeModel*>(node) != nullptr || qobject_cast<NodePrediction*>(node) != nullptr
        || qobject_cast<NodeValidation*>(node) != nullptr;
    // While a page is being made the label carries the progress note, which a change of selection
    // must not overwrite.
    if (m_page == nullptr)
        m_statusLabel->setText(result ? tr("A result is printed through its tables and plots: open its folders "
                                           "and add those.")
                                      : QString());
}

// Adds the tree's current node as the last entry and makes it current. Returns false and changes
// nothing when the node cannot be added.
bool dataReport::moveItemIntoTab()
{
    const QModelIndex index = m_projectTreeView->currentIndex();
    NodeBase* node = ProjectTreeModel::nodeOf(index);
    if (!index.isValid() || node == nullptr || !checkNodeAddable(node))
        return false;
    // The entry stores the original's GUID, though its text is the label of the row that was
    // picked, which may be a favourite's.
    const QString guid = resolved(node)->GetGUID();
    auto* entry = new QListWidgetItem(index.data(Qt::DisplayRole).toString());
    entry->setData(GuidRole, guid);
    entry->setData(TransposeRole, false);
    // Recorded before selectNextAddableNode runs, so that the search already treats this node as
    // taken. The GUIDs stay in the same order as the list's rows.
    m_entryGuids << guid;
    m_entryList->addItem(entry);
    // Making the entry current saves the title typed for the previous one and loads this one's,
    // which is still empty.
    m_entryList->setCurrentItem(entry);
    showMatrixDescribe(entry);
    m_removeBtn->setEnabled(true);
    selectNextAddableNode();
    updateMoveButtons();
    m_applyBtn->setEnabled(true);
    m_okBtn->setEnabled(true);
    return true;
}

// Moves the selection to the next row below that can be added, so that repeated clicks on Add work
// down the tree. When none is left the selection stays where it is.
void dataReport::selectNextAddableNode()
{
    m_projectTreeView->setFocus();
    QModelIndex index = m_projectTreeView->currentIndex();
    for (;;) {
        // The row below is looked up in the expanded tree. As each row was opened in the pass
        // before, its first child comes next, ahead of its sibling.
        index = m_projectTreeView->indexBelow(index);
        if (!index.isValid())
            return;
        // Opening each row on the way walks down into folders.
        m_projectTreeView->expand(index);
        if (checkNodeAddable(ProjectTreeModel::nodeOf(index))) {
            m_projectTreeView->setCurrentIndex(index);
            m_projectTreeView->setFocus();
            return;
        }
    }
}

void dataReport::updateMoveButtons()
{
    const bool several = m_entryList->count() >= 2;
    m_moveUpBtn->setEnabled(several);
    m_moveDownBtn->setEnabled(several);
}

// Takes the current entry out of the list and returns it, now owned by the caller, or null when no
// entry is current. Remove deletes it; moveEntry puts it back.
QListWidgetItem* dataReport::moveOutOfTab()
{
    const int row = m_entryList->currentRow();
    if (row < 0)
        return nullptr;
    // The GUID is read before the row is taken, and dropping it makes the node addable again.
    m_entryGuids.removeOne(m_entryList->item(row)->data(GuidRole).toString());
    QListWidgetItem* taken = m_entryList->takeItem(row);
    if (QListWidgetItem* now = m_entryList->currentItem())
        showMatrixDescribe(now);
    else
        m_informationEdit->clear();
    const int left = m_entryList->count();
    if (left == 0) {
        for (QPushButton* b : {m_removeBtn, m_applyBtn, m_okBtn, m_moveUpBtn, m_moveDownBtn})
            b->setEnabled(false);
    } else if (left == 1) {
        m_moveUpBtn->setEnabled(false);
        m_moveDownBtn->setEnabled(false);
    }
    // The node selected in the tree may be the one just removed, so Add is judged again although
    // the selection has not changed.
    slot_isDisableAddBtn(m_projectTreeView->currentIndex());
    return taken;
}

// A move is a removal followed by an insertion of the same item, so its title and transpose flag
// travel with it.
void dataReport::moveEntry(int step)
{
    const int row = m_entryList->currentRow();
    QListWidgetItem* taken = moveOutOfTab();
    if (taken == nullptr)
        return;
    // The count is already one lower here. Of 3 entries, moving row 2 down gives 3, cut to 2, so
    // it goes back to the end; moving row 0 up gives -1, raised to 0.
    const int to = qBound(0, row + step, m_entryList->count());
    m_entryList->insertItem(to, taken);
    // Inserted at the same position as the item, to keep the GUIDs in step with the rows.
    m_entryGuids.insert(to, taken->data(GuidRole).toString());
    m_entryList->setCurrentItem(taken);
    // With two entries, the removal left one and switched the move buttons off, so they are set
    // again.
    updateMoveButtons();
}

void dataReport::moveUpInTab()
{
    moveEntry(-1);
}

void dataReport::moveDownInTab()
{
    moveEntry(1);
}

// A title typed in the box reaches its entry only when another entry becomes current, or when
// print_report stores it.
void dataReport::addExplainInformation(QListWidgetItem* current, QListWidgetItem* previous)
{
    // Without both entries there is no switch to make, and the text in the box is left alone.
    if (current == nullptr || previous == nullptr)
        return;
    previous->setData(TitleRole, m_titleEdit->toPlainText());
    m_titleEdit->setPlainText(current->data(TitleRole).toString());
}

// The node is looked up by GUID at each call instead of being kept as a pointer. When it is not
// found, only the heading is shown.
void dataReport::showMatrixDescribe(QListWidgetItem* entry)
{
    if (entry == nullptr)
        return;
    NodeBase* node = m_projectRoot != nullptr ? m_projectRoot->FindNodeInWholeTree(entry->data(GuidRole).toString())
                                              : nullptr;
    QString text = tr("Tables Added in the Report.");
    auto sizes = [this](const QString& name, int rows, int cols) {
        return name + QStringLiteral("\n") + tr("Row Length") + QString::number(rows) + QStringLiteral("\n")
            + tr("Column Length") + QString::number(cols);
    };
    // The plot test stands before the subset test, so that a plot which is also a subset is
    // described as a plot.
    if (auto* matrix = qobject_cast<NodeMatrix*>(node))
        text += sizes(matrix->GetName(), matrix->getRowGUIDs().size(), matrix->getColGUIDs().size());
    else if (auto* plot = qobject_cast<NodeMatrixSubSetPlot*>(node))
        text = tr("Plots Added in the Report.") + plot->GetName() + QStringLiteral("\n");
    else if (auto* subset = qobject_cast<NodeMatrixSubSet*>(node))
        text += sizes(subset->GetName(), subset->getRowGUIDs().size(), subset->getColGUIDs().size());
    m_informationEdit->setPlainText(text);
    // Showing the entry's flag is no change of it.
    const QSignalBlocker quiet(m_transposeCheckBox);
    m_transposeCheckBox->setChecked(entry->data(TransposeRole).toBool());
}

// The flag belongs to the entry, not to the matrix, so the project's table is left as it is. It
// takes effect when collectContent reads it.
void dataReport::itemTranspostion(int state)
{
    if (QListWidgetItem* current = m_entryList->currentItem())
        current->setData(TransposeRole, state != 0);
}

// Each text is appended, so whatever the page has already put in the strings stays in front.
void dataReport::setHeader(QString& user, QString& company, QString& date, QString& purpose, QString& remarks)
{
    user += m_userNameEdit->text();
    company += m_companyNameEdit->text();
    date += QLocale::system().toString(m_dateEdit->date(), QLocale::ShortFormat);
    purpose += m_purposeEdit->text();
    remarks += m_remarksEdit->text();
}

// Runs in two stages: collectContent gathers rows, columns and plots, then the page lays them out,
// asking back through signals. Returns true only when makeReport reports success.
bool dataReport::print_report()
{
    // The current entry's title may still be only in the box, as it is otherwise stored on a
    // switch to another entry.
    if (m_entryList->count() > 0 && m_entryList->currentItem() != nullptr)
        m_entryList->currentItem()->setData(TitleRole, m_titleEdit->toPlainText());
    // Windows of earlier runs stay in the list. If 2 were there and this run had added 1 when it
    // was stopped, cutting back to 2 removes just the new one.
    const int windowsBefore = m_plotWindows.size();
    m_runCutShort = false;
    bool collected = false;
    try {
        // One progress for the drawing of every plot of the run.
        const StepProgress::Wait wait(this, tr("Report"));
        collected = collectContent();
    } catch (const StepProgress::Stopped&) {
        // The user stopped the drawing of a plot: the run ends with nothing
        // of it kept, and no file.
        dropPlotWindowsFrom(windowsBefore);
        // The plot pointers collected so far belong to the windows just deleted, so they must not
        // outlive them.
        clearContent();
        m_statusLabel->setText(tr("The report was stopped; no file was written."));
        m_runCutShort = true;
        return false;
    }
    if (!collected)
        return false;
    reportFram page;
    // Tables are appended in the order of the content lists, so the page's table number is also
    // the index into them.
    for (int table = 0; table < m_tableMatrices.size(); ++table)
        page.appendTable(m_tableRows.at(table).size(), m_tableCols.at(table).size(), m_tableTransposed.at(table),
                         tableHeaderRows(table), tableHeaderCols(table));
    // The slots answer through reference arguments, so they have to run before the emit returns; a
    // direct connection ensures that.
    connect(&page, &reportFram::getTableValue, this, &dataReport::setTableValue, Qt::DirectConnection);
    connect(&page, &reportFram::getPlot, this, &dataReport::setPlot, Qt::DirectConnection);
    connect(&page, &reportFram::getHeader, this, &dataReport::setHeader, Qt::DirectConnection);
    connect(&page, &reportFram::getInformation, this, &dataReport::setInformation, Qt::DirectConnection);
    // Lets setTableValue ask this page for its band width while it is being made. The page is a
    // local object, so the pointer must be reset before this method returns.
    m_page = &page;
    m_statusLabel->setText(tr("Report Generation in Progress, Please Wait..."));
    const bool written = page.makeReport(m_itemKinds, m_projectName);
    if (written)
        Prompt::information(nullptr, tr("Information"), tr("Report Generation Success!"));
    // A file was chosen and none written: the run was cancelled or failed.
    m_runCutShort = !written && page.fileChosen();
    m_statusLabel->clear();
    m_page = nullptr;
    return written;
}
