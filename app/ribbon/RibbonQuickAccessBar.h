#pragma once
// Small tool bar beside or below the ribbon, with a customisation menu that
// lists its actions and lets the window add entries of its own.

#include <QToolBar>

namespace Qtitan {

class RibbonQuickAccessBar : public QToolBar
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBar(QWidget* parent = nullptr);

    QAction* actionCustomizeButton() const { return m_customizeAction; }
    QMenu* customizeMenu() const { return m_customizeMenu; }

signals:
    void showCustomizeMenu(QMenu* menu);

private:
    void fillCustomizeMenu();

    QAction* m_customizeAction;
    QMenu* m_customizeMenu;
};

} // namespace Qtitan
