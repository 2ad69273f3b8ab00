#pragma once
// Entries of a project-tree context menu, as a user picks them.

#include <QAction>
#include <QMenu>
#include <QString>

// The entry `text` of the menu's "Plot" sub-menu; null when the menu has none.
inline QAction* plotEntry(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == QStringLiteral("Plot") && action->menu())
            for (QAction* entry : action->menu()->actions())
                if (entry->text() == text)
                    return entry;
    return nullptr;
}
