/*
 * A fixed tool bar whose arrow button opens a menu that is filled anew each time it is about to
 * show. Its checkable entries switch the visibility of the bar's real actions.
 */
#include "RibbonQuickAccessBar.h"

#include <QMenu>
#include <QToolButton>

namespace Qtitan {

RibbonQuickAccessBar::RibbonQuickAccessBar(QWidget* parent)
    : QToolBar(parent)
    , m_customizeMenu(new QMenu(this))
{
    setIconSize(QSize(16, 16));
    setMovable(false);
    auto* button = new QToolButton(this);
    button->setArrowType(Qt::DownArrow);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(m_customizeMenu);
    m_customizeAction = addWidget(button);
    // Passes a tool tip set on the action on to the button inside it.
    connect(m_customizeAction, &QAction::changed, button,
            [this, button] { button->setToolTip(m_customizeAction->toolTip()); });
    connect(m_customizeMenu, &QMenu::aboutToShow, this, &RibbonQuickAccessBar::fillCustomizeMenu);
}

void RibbonQuickAccessBar::fillCustomizeMenu()
{
    m_customizeMenu->clear();
    // Each command of the bar can be hidden or shown from here.
    for (QAction* action : actions()) {
        if (action == m_customizeAction || action->isSeparator())
            continue;
        QAction* entry = m_customizeMenu->addAction(action->icon(), action->text());
        entry->setCheckable(true);
        // Set before the connection is made, so filling the menu toggles nothing.
        entry->setChecked(action->isVisible());
        connect(entry, &QAction::toggled, action, &QAction::setVisible);
    }
    // Receivers must add their entries on each signal, because the next fill clears them.
    emit showCustomizeMenu(m_customizeMenu);
}

} // namespace Qtitan
