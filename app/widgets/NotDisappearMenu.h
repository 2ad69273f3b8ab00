#pragma once
// A menu that stays open while its checkable entries are toggled: a release
// over an entry triggers it without closing the menu.

#include <QMenu>

class NotDisappearMenu : public QMenu
{
    Q_OBJECT
public:
    explicit NotDisappearMenu(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
