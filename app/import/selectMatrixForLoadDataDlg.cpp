/*
 * Fills a list with an optional entry for new data and the matrix children of a node, each
 * carrying its GUID as item data. The two button slots record the outcome before they close the
 * dialog, and the caller reads it afterwards through getSelectedMatrix.
 */
#include "import/selectMatrixForLoadDataDlg.h"

#include "core/NodeBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using VLT::Interfaces::NodeBase;

selectMatrixForLoadDataDlg::selectMatrixForLoadDataDlg(NodeBase* node, bool offerNew)
    : QDialog(nullptr), m_node(node)
{
    m_list = new QComboBox(this);
    // The empty string as item data is what later tells a new matrix from an existing one.
    if (offerNew)
        m_list->addItem(tr("Create New Data"), QString());
    if (m_node) {
        for (NodeBase* child : m_node->GetChildren())
            if (child->GetNodeType() == NodeBase::NT_NodeMatrix)
                m_list->addItem(tr("Import") + child->GetName(), child->GetGUID());
    }
    m_ok = new QPushButton(QIcon(QStringLiteral(":/res/OK_Btn.png")), tr("Ok"), this);
    m_cancel = new QPushButton(QIcon(QStringLiteral(":/res/Cancel_Btn.png")), tr("Cancel"), this);
    connect(m_ok, &QPushButton::clicked, this, &selectMatrixForLoadDataDlg::slot_ok);
    connect(m_cancel, &QPushButton::clicked, this, &selectMatrixForLoadDataDlg::slot_cancel);

    auto* main = new QVBoxLayout(this);
    main->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Methods Selection for New Matrix to be Added to"), this));
    row->addWidget(m_list, 1);
    main->addLayout(row);
    main->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    main->addLayout(buttons);

    setWindowTitle(tr("Select a Matrix"));
    resize(250, 140);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
}

// Closing the window without either button leaves accepted at its initial false.
QString selectMatrixForLoadDataDlg::getSelectedMatrix(bool& accepted) const
{
    accepted = m_accepted;
    return m_result;
}

void selectMatrixForLoadDataDlg::slot_ok()
{
    m_result = m_list->currentData().toString();
    m_accepted = true;
    accept();
}

void selectMatrixForLoadDataDlg::slot_cancel()
{
    // The result is not touched here, so an empty string alone does not tell a cancel from the
    // choice of a new matrix; callers need accepted for that.
    m_accepted = false;
    reject();
}
