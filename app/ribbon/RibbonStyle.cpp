/*
 * Turns a theme number into a palette on top of the Fusion style. setTheme stores the theme and
 * updates the application at once if this style is in use; polish supplies the same palette when
 * Qt asks for it.
 */
#include "RibbonStyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace Qtitan {

namespace {

struct ThemeColours { QRgb window; QRgb accent; QRgb text; };

// Indexed by the Theme enum, so rows and enum values must stay in the same order and number.
const ThemeColours kThemes[OfficeStyle::ThemeCount] = {
    {0xffdfe9f5, 0xff3b6ea5, 0xff15428b}, // 2007 blue
    {0xffd7d7d7, 0xff3d3d3d, 0xff111111}, // 2007 black
    {0xffeceef2, 0xff8c96a5, 0xff2c3440}, // 2007 silver
    {0xffdfeef2, 0xff2f8f9d, 0xff103f47}, // 2007 aqua
    {0xffeef3fa, 0xff4f81bd, 0xff1e395b}, // scenic
    {0xfff0f2f5, 0xff7b8796, 0xff2a2f36}, // 2010 silver
    {0xffe3edf9, 0xff2b579a, 0xff14365f}, // 2010 blue
    {0xffcfcfcf, 0xff444444, 0xff0f0f0f}, // 2010 black
    {0xffffffff, 0xff2b579a, 0xff262626}, // 2013 white
    {0xfff3f3f3, 0xff5a5a5a, 0xff262626}, // 2013 gray
};

} // namespace

OfficeStyle::OfficeStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void OfficeStyle::setTheme(int theme)
{
    // Both -1 and 10 become Office2007Blue, which keeps the index into kThemes in range.
    m_theme = static_cast<Theme>(theme >= 0 && theme < ThemeCount ? theme : Office2007Blue);
    if (QApplication::style() == this)
        QApplication::setPalette(standardPalette());
}

QColor OfficeStyle::accentColor(int theme)
{
    return QColor::fromRgb(kThemes[theme >= 0 && theme < ThemeCount ? theme : 0].accent);
}

QPalette OfficeStyle::standardPalette() const
{
    // Roles not set below keep the base style's colours.
    QPalette palette = QProxyStyle::standardPalette();
    const ThemeColours& c = kThemes[m_theme];
    palette.setColor(QPalette::Window, QColor::fromRgb(c.window));
    // A factor of 104 makes buttons 4 percent brighter than the window.
    palette.setColor(QPalette::Button, QColor::fromRgb(c.window).lighter(104));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(c.text));
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(c.text));
    palette.setColor(QPalette::Highlight, QColor::fromRgb(c.accent));
    return palette;
}

void OfficeStyle::polish(QPalette& palette)
{
    palette = standardPalette();
}

} // namespace Qtitan
