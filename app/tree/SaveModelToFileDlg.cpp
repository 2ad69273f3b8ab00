/*
 * Shows the prediction and validation children of a model in a tree and lets the user copy them by
 * name into a list beside it. Button clicks and item presses keep Add and Remove enabled to match
 * that list. saveToXML later reads the list, not the tree, to decide which of those children are
 * written. The names are thus the one link between the choice and the saved nodes, and the model
 * must still exist when it is saved.
 */
#include "SaveModelToFileDlg.h"

#include "core/NodeBase.h"
#include "prediction/NodePrediction.h"
#include "validation/NodeValidation.h"

#include <QDialogButtonBox>
#include <QDomDocument>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>

using VLT::Interfaces::NodeBase;

namespace {

// Null gives false, because qobject_cast passes a null pointer through; candidateNodes relies on
// this for null children.
bool isPredictionOrValidation(NodeBase* node)
{
    return qobject_cast<VLT::Interfaces::NodePrediction*>(node) != nullptr
           || qobject_cast<VLT::Interfaces::NodeValidation*>(node) != nullptr;
}

// A node may have no icon; an empty QIcon then stands in, so callers need no check of their own.
QIcon iconOf(const NodeBase* node)
{
    const QIcon* icon = node->GetIcon();
    return icon != nullptr ? *icon : QIcon();
}

} // namespace

// The widgets are made without a parent; the splitter and the layouts adopt them, so they are
// deleted with the dialog. A null model leaves the tree empty.
SaveModelToFileDlg::SaveModelToFileDlg(NodeBase* modelNode) : QDialog(nullptr), m_modelNode(modelNode)
{
    m_candidateTree = new QTreeWidget;
    m_candidateTree->setColumnCount(1);
    m_candidateTree->setHeaderHidden(true);
    m_chosenList = new QListWidget;
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_addButton = new QPushButton(QIcon(QStringLiteral(":/res/add_Btn.png")), tr("Add"));
    m_removeButton = new QPushButton(QIcon(QStringLiteral(":/res/delete_Btn.png")), tr("Remove"));

    for (NodeBase* node : candidateNodes(modelNode)) {
        auto* item = new QTreeWidgetItem(m_candidateTree);
        item->setIcon(0, iconOf(node));
        item->setText(0, node->GetName());
    }

    auto* splitter = new QSplitter(Qt::Horizontal);
    auto* group = new QGroupBox;
    splitter->addWidget(m_candidateTree);
    splitter->addWidget(group);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({40, 580});
    splitter->setCollapsible(1, false);
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_addButton, 0, 0);
    grid->addWidget(m_removeButton, 1, 0);
    grid->addWidget(m_chosenList, 0, 1, 3, 3);
    grid->addWidget(m_buttonBox, 3, 3);
    auto* layout = new QGridLayout(this);
    layout->addWidget(splitter);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_addButton, &QPushButton::clicked, this, &SaveModelToFileDlg::slot_addItemBtn);
    connect(m_removeButton, &QPushButton::clicked, this, &SaveModelToFileDlg::slot_deleteItemBtn);
    connect(m_chosenList, &QListWidget::itemPressed, this, &SaveModelToFileDlg::slot_updateBtnState);
    connect(m_candidateTree, &QTreeWidget::itemPressed, this, &SaveModelToFileDlg::slot_updateBtnState);

    setWindowTitle(tr("Select Sub-node to be Saved"));
    setMinimumSize(600, 400);
    setSizeGripEnabled(true);
}

QList<NodeBase*> SaveModelToFileDlg::candidateNodes(NodeBase* modelNode)
{
    QList<NodeBase*> out;
    if (modelNode == nullptr)
        return out;
    for (NodeBase* child : modelNode->GetChildren())
        if (isPredictionOrValidation(child))
            out.append(child);
    return out;
}

QStringList SaveModelToFileDlg::selectedNames() const
{
    QStringList names;
    for (int i = 0; i < m_chosenList->count(); ++i)
        names << m_chosenList->item(i)->text();
    return names;
}

// Compares by exact text, so two candidates with one name count as the same choice.
bool SaveModelToFileDlg::isChosen(const QString& name) const
{
    return selectedNames().contains(name, Qt::CaseSensitive);
}

// Turns both buttons on first, then off where they do not apply: Add when the current candidate is
// already listed, Remove when the list is empty.
void SaveModelToFileDlg::slot_updateBtnState()
{
    m_addButton->setEnabled(true);
    m_removeButton->setEnabled(true);
    if (QTreeWidgetItem* current = m_candidateTree->currentItem())
        if (isChosen(current->text(0)))
            m_addButton->setEnabled(false);
    if (m_chosenList->count() == 0)
        m_removeButton->setEnabled(false);
}

void SaveModelToFileDlg::slot_addItemBtn()
{
    slot_updateBtnState();
    QTreeWidgetItem* current = m_candidateTree->currentItem();
    if (current != nullptr && !isChosen(current->text(0))) {
        // Passing the list as parent appends the item. Making it current lets Remove act at once
        // on what was just added.
        auto* item = new QListWidgetItem(current->icon(0), current->text(0), m_chosenList);
        m_chosenList->setCurrentItem(item);
    }
    slot_updateBtnState();
}

void SaveModelToFileDlg::slot_deleteItemBtn()
{
    slot_updateBtnState();
    // takeItem hands the item over to the caller, so it must be deleted here.
    if (QListWidgetItem* current = m_chosenList->currentItem())
        delete m_chosenList->takeItem(m_chosenList->row(current));
    slot_updateBtnState();
}

// With the children prediction A, prediction B and a plot, and A alone chosen, A and the plot are
// written and Count is 2.
void SaveModelToFileDlg::saveToXML(QDomDocument& document, QDomElement& element)
{
    if (m_modelNode == nullptr)
        return;
    m_modelNode->Save2XML_Content(document, element);
    QDomElement children = document.createElement(QStringLiteral("Children"));
    element.appendChild(children);
    const QStringList chosen = selectedNames();
    int written = 0;
    for (NodeBase* child : m_modelNode->GetChildren()) {
        if (child == nullptr || (isPredictionOrValidation(child) && !chosen.contains(child->GetName())))
            continue;
        QDomElement e = document.createElement(QStringLiteral("Child"));
        children.appendChild(e);
        child->Save2XML(document, e);
        ++written;
    }
    // Set after the loop, because null and unchosen children are not counted; it is 0 when nothing
    // was written.
    children.setAttribute(QStringLiteral("Count"), written);
}
