#pragma once
// Base of the main window: what every ribbon window offers besides its pages
// (about and minimise buttons, the Options menu, quick-access entries, themes).

#include "ribbon/RibbonMainWindow.h"

#include <QEvent>

class QActionGroup;
class QMenu;

namespace Qtitan { class RibbonStyle; }

// Carries a theme number to the window once its construction has finished.
class SetupStyleEvent : public QEvent
{
public:
    explicit SetupStyleEvent(int theme);
    static QEvent::Type eventType();
    int theme() const { return m_theme; }

private:
    int m_theme;
    static int s_type;
};

class RibbonWindow : public Qtitan::RibbonMainWindow
{
    Q_OBJECT
public:
    explicit RibbonWindow(QWidget* parent = nullptr);
    ~RibbonWindow() override;

    // Object names of the ten themes, by theme number.
    static QString themeObjectName(int theme);

protected slots:
    void about();
    void options(QAction* action);
    void optionsDialog();
    void includingAnimation(bool on);
    void maximizeToggle();
    void minimizationChanged(bool minimized);
    void optionsFont(QAction* action);
    void setDPIToggled(bool on);
    void showQuickAccessCustomizeMenu(QMenu* menu);
    void switchQuickAccessBarPosition();
    void frameTheme(bool on);

protected:
    bool event(QEvent* event) override;

    void createOptions();
    void applyTheme(int theme);
    void syncThemeActions();
    void setSystemButtonStyle(int theme);

    QMenu* m_menuOptions = nullptr;
    QActionGroup* m_styleActions = nullptr;
    QAction* m_actionRibbonMinimize = nullptr;
    QAction* m_actionRibbonMinimizeCheck = nullptr;
    QAction* m_actionFontDefault = nullptr;
    QAction* m_actionFontNormal = nullptr;
    QAction* m_actionFontLarge = nullptr;
    QAction* m_actionFontExtraLarge = nullptr;
    QAction* m_actionShowBelowRibbon = nullptr;
    QAction* m_actionShowAboveRibbon = nullptr;
    QMenu* m_menuOffice2007 = nullptr;
    QMenu* m_menuOffice2010 = nullptr;
    QMenu* m_menuOffice2013 = nullptr;
    int m_defaultFontSize = 0;
    Qtitan::RibbonStyle* m_ribbonStyle = nullptr;
};
