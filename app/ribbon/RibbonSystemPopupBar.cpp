/*
 * Builds the system menu and its submenu of recent files. Both setters store their value and call
 * rebuild, which replaces the entries; choosing one emits its full path and leaves the opening to
 * the receiver.
 */
#include "RibbonSystemPopupBar.h"

#include <QAction>
#include <QFileInfo>

namespace Qtitan {

RibbonPageSystemRecentFileList::RibbonPageSystemRecentFileList(const QString& caption, QMenu* menu)
    : QObject(menu)
    , m_menu(menu)
{
    m_menu->setTitle(caption);
    rebuild();
}

void RibbonPageSystemRecentFileList::setSize(int size)
{
    m_size = size < 0 ? 0 : size;
    rebuild();
}

void RibbonPageSystemRecentFileList::updateRecentFileActions(const QStringList& files)
{
    m_files = files;
    rebuild();
}

void RibbonPageSystemRecentFileList::rebuild()
{
    m_menu->clear();
    // With size 9 and 12 files, 9 are shown; the rest stay in m_files for a larger size.
    const int shown = qMin(m_size, m_files.size());
    for (int i = 0; i < shown; ++i) {
        const QString file = m_files.at(i);
        // The number goes in first, so a percent sign in the file name cannot be taken for a
        // placeholder.
        QAction* action = m_menu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(file).fileName()));
        action->setData(file);
        action->setToolTip(file);
        action->setStatusTip(file);
        connect(action, &QAction::triggered, this, [this, file] { emit openRecentFile(file); });
    }
    m_menu->setEnabled(shown > 0);
}

RibbonSystemPopupBar::RibbonSystemPopupBar(QWidget* parent)
    : QMenu(parent)
{
}

RibbonPageSystemRecentFileList* RibbonSystemPopupBar::addPageRecentFile(const QString& caption)
{
    addSeparator();
    auto* page = new QMenu(caption, this);
    addMenu(page);
    return new RibbonPageSystemRecentFileList(caption, page);
}

} // namespace Qtitan
