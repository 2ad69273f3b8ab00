/*
 * Builds a ribbon from a top row, with tabs, buttons and the quick access bar, and a scrolling
 * page area below it. Page i belongs to tab i: addPage appends to both, and the tab bar's current
 * index decides which page is shown. Tab changes, added pages and visibility changes all end in
 * showCurrentPage, which puts at most one page on screen. The page area takes one common height
 * from pageAreaHeight, so it does not follow the current page.
 */
#include "RibbonBar.h"
#include "RibbonGroup.h"
#include "RibbonPage.h"
#include "RibbonQuickAccessBar.h"
#include "RibbonSystemPopupBar.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace Qtitan {

namespace {

// As tall as the bar's pages plus room for its scroll bar.
class PageScrollArea : public QScrollArea
{
public:
    PageScrollArea(const RibbonBar* bar, QWidget* parent) : QScrollArea(parent), m_bar(bar) {}
    QSize sizeHint() const override
    {
        const QSize page = widget() != nullptr ? widget()->sizeHint() : QSize();
        // Room for the scroll bar is counted even while it is not shown, so its appearance does
        // not cut into the page.
        return QSize(page.width(), m_bar->pageAreaHeight() + horizontalScrollBar()->sizeHint().height());
    }
    // A minimum width of 0 lets the window become narrower than a page.
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

private:
    const RibbonBar* m_bar;
};

// The height of a group as tall as ordinary content makes one.
int probeGroupHeight(QWidget* parent)
{
    // A temporary child of the bar, so that it is measured with the bar's font; it is destroyed on
    // return.
    RibbonGroup probe(QStringLiteral("Probe"), parent);
    probe.hide();
    probe.addAction(QIcon(), QStringLiteral("Large\nButton"), Qt::ToolButtonTextUnderIcon);
    for (int i = 0; i < 3; ++i)
        probe.addAction(QIcon(), QStringLiteral("Small"), Qt::ToolButtonTextBesideIcon);
    // Within a page's margins (RibbonPage: 2 on each side).
    return probe.sizeHint().height() + 4;
}

} // namespace

RibbonBar::RibbonBar(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_topRow(new QHBoxLayout)
    , m_barButtons(new QHBoxLayout)
    , m_tabs(new QTabBar(this))
    , m_pageArea(new QWidget(this))
    , m_quickAccess(new RibbonQuickAccessBar(this))
{
    setObjectName(QStringLiteral("RibbonBar"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->installEventFilter(this);
    m_topRow->setSpacing(4);
    m_topRow->addWidget(m_quickAccess);
    m_topRow->addWidget(m_tabs);
    m_topRow->addStretch(1);
    m_topRow->addLayout(m_barButtons);
    m_layout->addLayout(m_topRow);
    auto* pageLayout = new QVBoxLayout(m_pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // A page wider than the window scrolls instead of squeezing its buttons.
    m_pageScroll = new PageScrollArea(this, this);
    m_pageScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pageScroll->setWidget(m_pageArea);
    m_pageScroll->setWidgetResizable(true);
    m_pageScroll->setFrameShape(QFrame::NoFrame);
    m_pageScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_layout->addWidget(m_pageScroll);
    m_quickAccess->hide();

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        showCurrentPage();
        emit currentPageChanged(index);
    });
}

QAction* RibbonBar::addSystemButton(const QIcon& icon, const QString& text)
{
    // One button serves all calls: a later call replaces its default action, while the earlier
    // action stays a child of the bar.
    if (m_systemButton == nullptr) {
        m_systemButton = new QToolButton(this);
        m_systemButton->setObjectName(QStringLiteral("RibbonSystemButton"));
        m_systemButton->setPopupMode(QToolButton::InstantPopup);
        m_systemButton->setToolButtonStyle(Qt::ToolButtonFollowStyle);
        m_topRow->insertWidget(0, m_systemButton);
    }
    auto* action = new QAction(icon, text, this);
    action->setMenu(new RibbonSystemPopupBar(this));
    m_systemButton->setDefaultAction(action);
    return action;
}

QAction* RibbonBar::addAction(const QIcon& icon, const QString& text, Qt::ToolButtonStyle style,
                              QMenu* menu)
{
    auto* action = new QAction(icon, text, this);
    if (menu != nullptr)
        action->setMenu(menu);
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(style);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    m_barButtons->addWidget(button);
    // Qualified because RibbonBar::addAction hides the base version. Adding the action to the bar
    // itself lets its shortcut work there.
    QWidget::addAction(action);
    return action;
}

QMenu* RibbonBar::addMenu(const QString& text)
{
    auto* menu = new QMenu(text, this);
    addAction(QIcon(), text, Qt::ToolButtonTextOnly, menu);
    return menu;
}

RibbonPage* RibbonBar::addPage(const QString& title)
{
    auto* page = new RibbonPage(title, m_pageArea);
    // Has to come before addTab: the first tab becomes current at once and emits currentChanged,
    // whose handler must already find this page.
    m_pages.append(page);
    m_pageArea->layout()->addWidget(page);
    connect(page, &RibbonPage::pageVisibilityChanged, this, &RibbonBar::onPageVisibilityChanged);
    m_tabs->addTab(title);
    showCurrentPage();
    return page;
}

RibbonPage* RibbonBar::getPage(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

int RibbonBar::currentPageIndex() const
{
    return m_tabs->currentIndex();
}

void RibbonBar::setCurrentPage(int index)
{
    if (index >= 0 && index < m_pages.size())
        m_tabs->setCurrentIndex(index);
}

void RibbonBar::showCurrentPage()
{
    const int current = m_tabs->currentIndex();
    // Without tabs the current index is -1 and no page matches. A page marked as not visible stays
    // off screen even if its tab is current.
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setOnScreen(i == current && m_pages.at(i)->isPageVisible());
    m_pageArea->updateGeometry();
    m_pageScroll->updateGeometry();
}

void RibbonBar::onPageVisibilityChanged(RibbonPage* page, bool visible)
{
    const int index = m_pages.indexOf(page);
    if (index < 0)
        return;
    m_tabs->setTabVisible(index, visible);
    // Called explicitly because currentChanged is not emitted when the current index stays the
    // same.
    showCurrentPage();
}

void RibbonBar::showQuickAccess(bool show)
{
    m_quickAccess->setVisible(show);
}

bool RibbonBar::isQuickAccessVisible() const
{
    // Uses isHidden because isVisible would be false as long as the window itself is not on
    // screen.
    return !m_quickAccess->isHidden();
}

void RibbonBar::setQuickAccessBarPosition(int position)
{
    // Any value other than QABottomPosition counts as the top position.
    m_quickAccessPosition = position == QABottomPosition ? QABottomPosition : QATopPosition;
    placeQuickAccess();
}

void RibbonBar::placeQuickAccess()
{
    // Taken out of both layouts, since either may hold it; removing a widget from a layout without
    // it does nothing. At the top, index 1 keeps it to the right of the system button.
    m_topRow->removeWidget(m_quickAccess);
    m_layout->removeWidget(m_quickAccess);
    if (m_quickAccessPosition == QATopPosition)
        m_topRow->insertWidget(m_systemButton != nullptr ? 1 : 0, m_quickAccess);
    else
        m_layout->addWidget(m_quickAccess);
}

void RibbonBar::setMinimized(bool minimized)
{
    if (m_minimized == minimized)
        return;
    m_minimized = minimized;
    m_pageScroll->setVisible(!minimized);
    emit minimizationChanged(minimized);
}

void RibbonBar::setFrameThemeEnabled(bool enabled)
{
    m_frameTheme = enabled;
    m_pageArea->setProperty("frameTheme", enabled);
}

int RibbonBar::pageAreaHeight() const
{
    // A negative height means not measured yet. After that the value only grows: a probe of 90
    // with pages of 80 and 104 gives 104, and it stays 104 if that page shrinks later.
    if (m_pageAreaHeight < 0)
        m_pageAreaHeight = probeGroupHeight(const_cast<RibbonBar*>(this));
    for (const RibbonPage* page : m_pages)
        m_pageAreaHeight = std::max(m_pageAreaHeight, page->sizeHint().height());
    return m_pageAreaHeight;
}

QToolButton* RibbonBar::buttonFor(const QAction* action) const
{
    // Direct children cover the system button and those made by addAction, but not the buttons
    // deeper inside the pages.
    for (QToolButton* button : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (button->defaultAction() == action)
            return button;
    return nullptr;
}

bool RibbonBar::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on a tab folds the ribbon away or back.
    if (watched == m_tabs && event->type() == QEvent::MouseButtonDblClick) {
        setMinimized(!m_minimized);
        // The event ends here, so the tab bar does not handle the double click as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Qtitan
