#pragma once
// The ribbon: a row with the system button, the page tabs, the quick access
// bar and buttons of the bar itself, above the current page.

#include <QList>
#include <QToolButton>
#include <QWidget>

class QHBoxLayout;
class QMenu;
class QScrollArea;
class QTabBar;
class QVBoxLayout;

namespace Qtitan {

class RibbonPage;
class RibbonQuickAccessBar;

class RibbonBar : public QWidget
{
    Q_OBJECT
public:
    enum QuickAccessBarPosition { QATopPosition = 0, QABottomPosition = 1 };

    explicit RibbonBar(QWidget* parent = nullptr);

    // The system button's menu is a RibbonSystemPopupBar.
    QAction* addSystemButton(const QIcon& icon, const QString& text);
    QToolButton* getSystemButton() const { return m_systemButton; }

    using QWidget::addAction;
    // A button on the bar itself, beside the page tabs.
    QAction* addAction(const QIcon& icon, const QString& text, Qt::ToolButtonStyle style,
                       QMenu* menu = nullptr);
    QMenu* addMenu(const QString& text);

    RibbonPage* addPage(const QString& title);
    int getPageCount() const { return m_pages.size(); }
    RibbonPage* getPage(int index) const;
    int currentPageIndex() const;
    void setCurrentPage(int index);

    RibbonQuickAccessBar* getQuickAccessBar() const { return m_quickAccess; }
    void showQuickAccess(bool show);
    bool isQuickAccessVisible() const;
    int quickAccessBarPosition() const { return m_quickAccessPosition; }
    void setQuickAccessBarPosition(int position);

    bool isMinimized() const { return m_minimized; }
    void setMinimized(bool minimized);

    bool isFrameThemeEnabled() const { return m_frameTheme; }
    void setFrameThemeEnabled(bool enabled);

    // Button that shows a bar action, or null.
    QToolButton* buttonFor(const QAction* action) const;

    // The height every page gets: that of the tallest page shown so far, and
    // at least that of a group of three stacked small buttons beside a large one.
    // Switching pages, or groups coming and going, never moves what lies
    // below the bar (the project tree under the mouse).
    int pageAreaHeight() const;

signals:
    void minimizationChanged(bool minimized);
    void currentPageChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeQuickAccess();
    void showCurrentPage();
    void onPageVisibilityChanged(RibbonPage* page, bool visible);

    QVBoxLayout* m_layout;
    QHBoxLayout* m_topRow;
    QHBoxLayout* m_barButtons;
    QToolButton* m_systemButton = nullptr;
    QTabBar* m_tabs;
    QWidget* m_pageArea;
    QScrollArea* m_pageScroll = nullptr;
    RibbonQuickAccessBar* m_quickAccess;
    QList<RibbonPage*> m_pages;
    int m_quickAccessPosition = QATopPosition;
    bool m_minimized = false;
    bool m_frameTheme = false;
    mutable int m_pageAreaHeight = -1;
};

} // namespace Qtitan
