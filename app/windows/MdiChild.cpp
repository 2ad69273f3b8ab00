/*
 * Ties a window to a node that may be null, whose name gives the title once, at construction, but
 * displayName() at each call. Closing asks the virtual canClose(), by which a subclass can keep
 * the window open.
 */
#include "MdiChild.h"

#include "core/NodeBase.h"

#include <QCloseEvent>

MdiChild::MdiChild(VLT::Interfaces::NodeBase* node)
    : QWidget(nullptr)
    , m_node(node)
{
    // An accepted close also deletes the widget, so plain pointers to it dangle afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_node != nullptr)
        setWindowTitle(m_node->GetName());
}

QString MdiChild::displayName() const
{
    return m_node != nullptr ? m_node->GetName() : tr("Untitled");
}

VLT::Interfaces::NodeBase* MdiChild::node() const
{
    return m_node;
}

VLT::Interfaces::NodeBase* MdiChild::favoritesNode() const
{
    return m_favorites;
}

void MdiChild::setFavoritesNode(VLT::Interfaces::NodeBase* favorites)
{
    m_favorites = favorites;
}

bool MdiChild::canClose()
{
    return true;
}

void MdiChild::documentWasModified()
{
}

void MdiChild::closeEvent(QCloseEvent* event)
{
    if (canClose())
        event->accept();
    else
        event->ignore();
}
