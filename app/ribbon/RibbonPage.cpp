/*
 * Holds groups from left to right and keeps two kinds of visibility apart. setVisible normally
 * records whether the page is wanted and signals a change, while setOnScreen calls QWidget
 * directly to show or hide the widget.
 */
#include "RibbonPage.h"
#include "RibbonGroup.h"

#include <QFrame>
#include <QHBoxLayout>

namespace Qtitan {

RibbonPage::RibbonPage(const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
}

RibbonGroup* RibbonPage::addGroup(const QString& title)
{
    return insertGroup(new RibbonGroup(title, this));
}

RibbonGroup* RibbonPage::addGroup(const QIcon& icon, const QString& title)
{
    return insertGroup(new RibbonGroup(icon, title, this));
}

RibbonGroup* RibbonPage::insertGroup(RibbonGroup* group)
{
    // Keep the trailing stretch last.
    m_layout->insertWidget(m_layout->count() - 1, group);
    m_groups.append(group);
    return group;
}

void RibbonPage::setVisible(bool visible)
{
    // While setOnScreen runs, a nested call is passed to QWidget and leaves the page's own flag
    // alone.
    if (m_placing) {
        QWidget::setVisible(visible);
        return;
    }
    if (m_pageVisible == visible)
        return;
    m_pageVisible = visible;
    emit pageVisibilityChanged(this, visible);
}

void RibbonPage::setOnScreen(bool onScreen)
{
    m_placing = true;
    QWidget::setVisible(onScreen);
    m_placing = false;
}

void RibbonPage::removeGroup(RibbonGroup* group)
{
    // A null group, or one from another page, is neither removed nor deleted.
    if (group == nullptr || !m_groups.removeOne(group))
        return;
    m_layout->removeWidget(group);
    delete group;
}

} // namespace Qtitan
