/*
 * Shows the node chosen in the tree and lets its note be edited. The tree's currentNodeChanged
 * signal leads to on_currentNodeChanged(), which fills both tabs and starts to follow the node's
 * deletion and, for matrices and their views, the description. Typing in the note leads to
 * on_noteOK_clicked(), which stores the text in the node at once and marks the node as changed.
 */
#include "ProjectTreePan.h"
#include "ProjectTreeView.h"

#include "core/NodeBase.h"
#include "core/TreeChanges.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using VLT::Interfaces::NodeBase;

ProjectTreePan::ProjectTreePan(QMainWindow* parent)
    : QWidget(parent)
    , m_treeView(new ProjectTreeView)
    , m_tabs(new QTabWidget)
    , m_infoEdit(new QTextEdit)
    , m_notesPage(new QWidget)
    , m_noteEdit(new QTextEdit)
{
    m_infoEdit->setReadOnly(true);
    auto* notesLayout = new QVBoxLayout(m_notesPage);
    notesLayout->addWidget(m_noteEdit);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_treeView);
    splitter->addWidget(m_tabs);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    // The panes are resized when the handle is released, not while it is dragged.
    splitter->setOpaqueResize(false);
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, true);

    m_tabs->addTab(m_infoEdit, tr("Information"));
    m_tabs->addTab(m_notesPage, tr("Notes"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(m_treeView, &ProjectTreeView::currentNodeChanged, this, &ProjectTreePan::on_currentNodeChanged);
    connect(m_noteEdit, &QTextEdit::textChanged, this, &ProjectTreePan::on_noteOK_clicked);
}

void ProjectTreePan::setModel(QAbstractItemModel* model)
{
    m_treeView->setModel(model);
}

void ProjectTreePan::on_currentNodeChanged(NodeBase* node)
{
    // Drops the watch on the node shown before; its deletion would otherwise blank the pane while
    // another node is shown.
    disconnect(m_deathWatch);
    // Must come before the note is set below: setText() fires textChanged, and on_noteOK_clicked()
    // would otherwise write the new node's note into the node shown before.
    m_currentNode = node;
    if (node != nullptr)
        m_deathWatch = connect(node, &NodeBase::aboutToBeDeleted, this, [this] { on_currentNodeChanged(nullptr); });
    m_infoEdit->setText(node != nullptr ? node->GetDescription() : QString());
    // Matrices and their views tell when their description changes.
    if (auto* matrix = qobject_cast<VLT::Interfaces::NodeMatrix*>(node))
        connect(matrix, &VLT::Interfaces::NodeMatrix::signal_descriptionChanged, this,
                &ProjectTreePan::on_currentNodeChanged, Qt::UniqueConnection);
    else if (auto* view = qobject_cast<VLT::Interfaces::NodeMatrixSubSet*>(node))
        connect(view, &VLT::Interfaces::NodeMatrixSubSet::signal_descriptionChanged, this,
                &ProjectTreePan::on_currentNodeChanged, Qt::UniqueConnection);
    m_noteEdit->setText(node != nullptr ? node->GetNote() : QString());
}

void ProjectTreePan::on_noteOK_clicked()
{
    if (m_currentNode == nullptr)
        return;
    const QString note = m_noteEdit->toPlainText();
    // Filling the editor fires textChanged too; this test keeps a mere selection from marking the
    // node as changed.
    if (note == m_currentNode->GetNote())
        return;
    m_currentNode->SetNote(note);
    VLT::Interfaces::TreeChanges::mark(m_currentNode);
}
