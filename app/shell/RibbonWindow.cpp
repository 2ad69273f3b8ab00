/*
 * Gives the main window its ribbon options: theme, animation, font size, minimizing and the place
 * of the quick access bar. A theme choice runs from the menu action through options() to
 * applyTheme(), which sets the style, brings the check marks in line and stores the number. Theme
 * actions are recognised by object name, and the name table is indexed by theme number, so table,
 * menu and stored setting share one numbering. The system button is first styled by an event the
 * constructor posts to the window itself.
 */
#include "RibbonWindow.h"
#include "UserSettings.h"

#include "ribbon/AboutDialog.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonQuickAccessBar.h"
#include "ribbon/RibbonStyle.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QSettings>

namespace {

// Indexed by theme number, so the order is fixed: 5 is the 2010 silver and 6 the 2010 blue,
// although the menu lists blue first. The names serve as keys and are not translated.
const char* const kThemeNames[Qtitan::OfficeStyle::ThemeCount] = {
    "Office2007Blue", "Office2007Black", "Office2007Silver", "Office2007Aqua", "Windows7Scenic",
    "Office2010Silver", "Office2010Blue", "Office2010Black", "Office2013White", "Office2013Gray",
};

QIcon resourceIcon(const char* file)
{
    return QIcon(QStringLiteral(":/res/") + QLatin1String(file));
}

} // namespace

int SetupStyleEvent::s_type = -1;

SetupStyleEvent::SetupStyleEvent(int theme)
    : QEvent(eventType())
    , m_theme(theme)
{
}

// The number is registered on first use and then kept, because sender and receiver must see the
// same one; -1 marks it as not yet registered.
QEvent::Type SetupStyleEvent::eventType()
{
    if (s_type < 0)
        s_type = QEvent::registerEventType();
    return static_cast<QEvent::Type>(s_type);
}

RibbonWindow::RibbonWindow(QWidget* parent)
    : Qtitan::RibbonMainWindow(parent)
{
    // Null when the application runs with another style. The uses of the pointer in the methods
    // below test for that.
    m_ribbonStyle = qobject_cast<Qtitan::RibbonStyle*>(QApplication::style());
    Qtitan::RibbonToolTip::setWrapMode(0);

    // Needs the style pointer set above, to check the current theme. Called before the other
    // actions are added, so Options comes first on the bar.
    createOptions();

    QAction* aboutAction = ribbonBar()->addAction(resourceIcon("aboutVT.png"), tr("About"),
                                                  Qt::ToolButtonIconOnly);
    aboutAction->setToolTip(tr("Basic information, system version\nand legal notice of the program."));
    connect(aboutAction, &QAction::triggered, this, &RibbonWindow::about);

    m_actionRibbonMinimize = ribbonBar()->addAction(resourceIcon("ribbonMinimize.png"),
                                                    tr("Minimize the Ribbon"), Qt::ToolButtonIconOnly);
    m_actionRibbonMinimize->setStatusTip(tr("Show Tab Names on the Ribbon only"));
    m_actionRibbonMinimize->setShortcut(QKeySequence(tr("Ctrl+F1")));
    connect(m_actionRibbonMinimize, &QAction::triggered, this, &RibbonWindow::maximizeToggle);
    connect(ribbonBar(), &Qtitan::RibbonBar::minimizationChanged, this, &RibbonWindow::minimizationChanged);

    // A second, checkable action for the quick access menu. It shares the slot with the ribbon
    // button, and both get their state from minimizationChanged.
    m_actionRibbonMinimizeCheck = new QAction(tr("Minimize the Ribbon"), this);
    m_actionRibbonMinimizeCheck->setCheckable(true);
    connect(m_actionRibbonMinimizeCheck, &QAction::triggered, this, &RibbonWindow::maximizeToggle);

    connect(ribbonBar()->getQuickAccessBar(), &Qtitan::RibbonQuickAccessBar::showCustomizeMenu,
            this, &RibbonWindow::showQuickAccessCustomizeMenu);

    // Remembered before the user can pick another size, so that System Default has a value to
    // return to.
    m_defaultFontSize = ribbonBar()->font().pointSize();

    // Posted rather than called, so it is handled once the event loop runs, after the constructors
    // of derived windows too. Without a ribbon style the theme is -1, which gives the button its
    // ordinary look. Qt deletes the event after delivery.
    QCoreApplication::postEvent(this, new SetupStyleEvent(m_ribbonStyle ? m_ribbonStyle->getTheme() : -1));
}

RibbonWindow::~RibbonWindow()
{
    // These three menus were created without a parent, and adding a menu to another does not hand
    // over ownership, so they are deleted here.
    delete m_menuOffice2007;
    m_menuOffice2007 = nullptr;
    delete m_menuOffice2010;
    m_menuOffice2010 = nullptr;
    delete m_menuOffice2013;
    m_menuOffice2013 = nullptr;
}

// A number outside the table falls back to entry 0: -1 gives Office2007Blue.
QString RibbonWindow::themeObjectName(int theme)
{
    return QLatin1String(kThemeNames[theme >= 0 && theme < Qtitan::OfficeStyle::ThemeCount ? theme : 0]);
}

void RibbonWindow::createOptions()
{
    const int current = m_ribbonStyle ? m_ribbonStyle->getTheme() : 0;
    m_menuOptions = ribbonBar()->addMenu(tr("Options"));
    QAction* styleEntry = m_menuOptions->addAction(tr("Style"));
    auto* styleMenu = new QMenu(ribbonBar());
    styleEntry->setMenu(styleMenu);

    m_styleActions = new QActionGroup(this);
    m_styleActions->setExclusive(true);
    // The caption alone would be ambiguous, as Blue stands in both the 2007 and the 2010 menu; the
    // object name tells options() which one was triggered. The shared exclusive group keeps a
    // single theme checked across the submenus.
    auto themeAction = [&](QMenu* menu, int theme, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setCheckable(true);
        action->setChecked(theme == current);
        action->setObjectName(themeObjectName(theme));
        m_styleActions->addAction(action);
    };

    m_menuOffice2007 = new QMenu(tr("Office 2007"));
    themeAction(m_menuOffice2007, 0, tr("Blue"));
    themeAction(m_menuOffice2007, 1, tr("Black"));
    themeAction(m_menuOffice2007, 2, tr("Silver"));
    themeAction(m_menuOffice2007, 3, tr("Aqua"));
    styleMenu->addMenu(m_menuOffice2007);
    styleMenu->addSeparator();
    themeAction(styleMenu, 4, tr("Windows 7 Scenic"));
    styleMenu->addSeparator();
    m_menuOffice2010 = new QMenu(tr("Office 2010"));
    themeAction(m_menuOffice2010, 6, tr("Blue"));
    themeAction(m_menuOffice2010, 5, tr("Silver"));
    themeAction(m_menuOffice2010, 7, tr("Black"));
    styleMenu->addMenu(m_menuOffice2010);
    styleMenu->addSeparator();
    m_menuOffice2013 = new QMenu(tr("Office 2013"));
    themeAction(m_menuOffice2013, 8, tr("White"));
    themeAction(m_menuOffice2013, 9, tr("Light Gray"));
    styleMenu->addMenu(m_menuOffice2013);
    connect(m_styleActions, &QActionGroup::triggered, this, &RibbonWindow::options);

    m_menuOptions->addSeparator();
    QAction* animation = m_menuOptions->addAction(tr("Animation"));
    animation->setCheckable(true);
    animation->setChecked(true);
    connect(animation, &QAction::triggered, this, &RibbonWindow::includingAnimation);

    m_menuOptions->addSeparator();
    QAction* fontEntry = m_menuOptions->addAction(tr("Font"));
    auto* fontMenu = new QMenu(ribbonBar());
    fontEntry->setMenu(fontMenu);
    auto* fontGroup = new QActionGroup(this);
    fontGroup->setExclusive(true);
    // The object name is the translated caption, and optionsFont() compares it with the same tr()
    // texts. A caption changed in one place has to be changed in the other.
    auto fontAction = [&](const QString& caption) {
        QAction* action = fontMenu->addAction(caption);
        action->setCheckable(true);
        action->setObjectName(caption);
        fontGroup->addAction(action);
        return action;
    };
    m_actionFontDefault = fontAction(tr("System Default"));
    m_actionFontDefault->setChecked(true);
    fontMenu->addSeparator();
    m_actionFontNormal = fontAction(tr("Normal"));
    m_actionFontLarge = fontAction(tr("Large"));
    m_actionFontExtraLarge = fontAction(tr("Extra Large"));
    connect(fontGroup, &QActionGroup::triggered, this, &RibbonWindow::optionsFont);
    fontMenu->addSeparator();
    QAction* dpi = fontMenu->addAction(tr("DPI Aware (new)"));
    dpi->setObjectName(QStringLiteral("DPI 100%"));
    dpi->setCheckable(true);
    dpi->setChecked(true);
    connect(dpi, &QAction::toggled, this, &RibbonWindow::setDPIToggled);

    m_menuOptions->addSeparator();
    m_menuOptions->addAction(tr("Customize..."))->setEnabled(false);

    m_actionShowBelowRibbon = new QAction(tr("Show below the Ribbon"), this);
    connect(m_actionShowBelowRibbon, &QAction::triggered, this, &RibbonWindow::switchQuickAccessBarPosition);
    m_actionShowAboveRibbon = new QAction(tr("Show above the Ribbon"), this);
    connect(m_actionShowAboveRibbon, &QAction::triggered, this, &RibbonWindow::switchQuickAccessBarPosition);
}

void RibbonWindow::about()
{
    Qtitan::AboutDialog::showAboutBox(this, tr("About Us"), QStringLiteral("3.1.0"));
}

void RibbonWindow::options(QAction* action)
{
    // Theme 0 is missing from the list because it is the result when nothing matches.
    // Office2010Blue is compared with themes 1 to 4 first and found at 6.
    static const int order[] = {1, 2, 3, 4, 6, 5, 7, 8, 9};
    int theme = 0;
    for (int candidate : order) {
        if (action->objectName() == themeObjectName(candidate)) {
            theme = candidate;
            break;
        }
    }
    applyTheme(theme);
}

void RibbonWindow::optionsDialog()
{
}

void RibbonWindow::includingAnimation(bool on)
{
    if (auto* style = qobject_cast<Qtitan::OfficeStyle*>(QApplication::style()))
        style->setAnimationEnabled(on);
}

void RibbonWindow::maximizeToggle()
{
    // Changes the bar only; the check marks and the icon follow from the bar's minimizationChanged
    // signal, so they also stay right when the bar is minimized in another way.
    ribbonBar()->setMinimized(!ribbonBar()->isMinimized());
}

void RibbonWindow::minimizationChanged(bool minimized)
{
    m_actionRibbonMinimize->setChecked(minimized);
    m_actionRibbonMinimizeCheck->setChecked(minimized);
    // The icon shows what the next click does: a minimized ribbon offers to maximize.
    m_actionRibbonMinimize->setIcon(resourceIcon(minimized ? "ribbonMaximize.png" : "ribbonMinimize.png"));
}

void RibbonWindow::optionsFont(QAction* action)
{
    QFont font = ribbonBar()->font();
    const QString name = action->objectName();
    // A name that matches none of the four leaves the font at its present size.
    if (name == tr("System Default"))
        font.setPointSize(m_defaultFontSize);
    else if (name == tr("Normal"))
        font.setPointSize(8);
    else if (name == tr("Large"))
        font.setPointSize(11);
    else if (name == tr("Extra Large"))
        font.setPointSize(13);
    ribbonBar()->setFont(font);
}

void RibbonWindow::setDPIToggled(bool on)
{
    // The font sizes can be chosen only while DPI awareness is on. This comes before the style
    // test, so the actions follow the switch even without a ribbon style.
    for (QAction* action : {m_actionFontDefault, m_actionFontNormal, m_actionFontLarge, m_actionFontExtraLarge})
        action->setEnabled(on);
    if (m_ribbonStyle == nullptr)
        return;
    m_ribbonStyle->setDPIAware(on);
}

void RibbonWindow::showQuickAccessCustomizeMenu(QMenu* menu)
{
    menu->addSeparator()->setText(tr("Common Customization"));
    // Offers the move to the side where the bar is not. Both actions belong to the window, not to
    // the menu, so they can be added again to the next menu.
    menu->addAction(ribbonBar()->quickAccessBarPosition() == Qtitan::RibbonBar::QATopPosition
                        ? m_actionShowBelowRibbon : m_actionShowAboveRibbon);
    menu->addSeparator();
    menu->addAction(m_actionRibbonMinimizeCheck);
}

void RibbonWindow::switchQuickAccessBarPosition()
{
    ribbonBar()->setQuickAccessBarPosition(
        ribbonBar()->quickAccessBarPosition() == Qtitan::RibbonBar::QATopPosition
            ? Qtitan::RibbonBar::QABottomPosition : Qtitan::RibbonBar::QATopPosition);
}

void RibbonWindow::frameTheme(bool on)
{
    ribbonBar()->setFrameThemeEnabled(on);
}

void RibbonWindow::applyTheme(int theme)
{
    // Without a ribbon style nothing happens at all, and the choice is not stored either.
    if (m_ribbonStyle == nullptr)
        return;
    setSystemButtonStyle(theme);
    m_ribbonStyle->setTheme(theme);
    m_actionFontDefault->setChecked(true);
    // Has to follow setTheme, because it reads the theme back from the style.
    syncThemeActions();
    UserSettings::store({{QStringLiteral("RibbonStyleThemeID"), theme}});
}

void RibbonWindow::syncThemeActions()
{
    const int theme = m_ribbonStyle ? m_ribbonStyle->getTheme() : 0;
    const QString name = themeObjectName(theme >= 1 && theme <= 9 ? theme : 0);
    // setChecked does not emit the group's triggered signal, so this cannot lead back into
    // options().
    for (QAction* action : m_styleActions->actions())
        action->setChecked(action->objectName() == name);
}

void RibbonWindow::setSystemButtonStyle(int theme)
{
    // Themes 4 to 9 show the system button as text only; 0 to 3, and -1, follow the style. The
    // button may not exist, hence the test.
    if (QToolButton* button = ribbonBar()->getSystemButton())
        button->setToolButtonStyle(theme >= 4 && theme <= 9 ? Qt::ToolButtonTextOnly : Qt::ToolButtonFollowStyle);
}

bool RibbonWindow::event(QEvent* event)
{
    // The registered number belongs to SetupStyleEvent alone, which is what makes the static_cast
    // valid.
    if (event->type() == SetupStyleEvent::eventType())
        setSystemButtonStyle(static_cast<SetupStyleEvent*>(event)->theme());
    return QMainWindow::event(event);
}
