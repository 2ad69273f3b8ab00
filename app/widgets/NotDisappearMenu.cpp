#include "NotDisappearMenu.h"

#include <QAction>
#include <QMouseEvent>

NotDisappearMenu::NotDisappearMenu(QWidget* parent)
    : QMenu(parent)
{
}

void NotDisappearMenu::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class would close the menu; only trigger the entry.
    if (QAction* action = actionAt(event->pos()))
        action->activate(QAction::Trigger);
}
