/*
 * The popup creates the recent-files submenu on request and returns the object that keeps its
 * entries in step with the stored paths.
 */
#pragma once
// The menu behind the system ("File") button, with its recent-documents list.

#include <QMenu>
#include <QStringList>

namespace Qtitan {

class RibbonPageSystemRecentFileList : public QObject
{
    Q_OBJECT
public:
    RibbonPageSystemRecentFileList(const QString& caption, QMenu* menu);

    int getSize() const { return m_size; }
    void setSize(int size);
    QMenu* menu() const { return m_menu; }
    QStringList files() const { return m_files; }

public slots:
    void updateRecentFileActions(const QStringList& files);

signals:
    // Carries the full path, though the entry shows just the file name.
    void openRecentFile(const QString& file);

private:
    void rebuild();

    // Also this object's parent, which deletes it.
    QMenu* m_menu;
    int m_size = 9;
    QStringList m_files;
};

class RibbonSystemPopupBar : public QMenu
{
    Q_OBJECT
public:
    explicit RibbonSystemPopupBar(QWidget* parent = nullptr);

    RibbonPageSystemRecentFileList* addPageRecentFile(const QString& caption);
};

} // namespace Qtitan
