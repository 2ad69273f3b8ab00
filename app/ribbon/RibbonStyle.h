#pragma once
// Application style of the ribbon window: a theme number that maps to a palette.

#include <QProxyStyle>

namespace Qtitan {

class OfficeStyle : public QProxyStyle
{
    Q_OBJECT
public:
    enum Theme {
        Office2007Blue = 0, Office2007Black, Office2007Silver, Office2007Aqua, Windows7Scenic,
        Office2010Silver, Office2010Blue, Office2010Black, Office2013White, Office2013Gray
    };
    static constexpr int ThemeCount = 10;

    OfficeStyle();

    Theme getTheme() const { return m_theme; }
    // Out-of-range numbers fall back to the first theme.
    void setTheme(int theme);

    bool isAnimationEnabled() const { return m_animation; }
    void setAnimationEnabled(bool enabled) { m_animation = enabled; }

    QPalette standardPalette() const override;
    void polish(QPalette& palette) override;
    using QProxyStyle::polish;

    // Accent colour of a theme: tab row, group frames and the system button.
    static QColor accentColor(int theme);

private:
    Theme m_theme = Office2010Blue;
    bool m_animation = true;
};

class RibbonStyle : public OfficeStyle
{
    Q_OBJECT
public:
    RibbonStyle() = default;

    bool isDPIAware() const { return m_dpiAware; }
    void setDPIAware(bool aware) { m_dpiAware = aware; }

private:
    bool m_dpiAware = true;
};

// Tool tips of the ribbon; the wrap mode is kept for the tool tips to read.
class RibbonToolTip
{
public:
    static void setWrapMode(int mode) { s_wrapMode = mode; }
    static int wrapMode() { return s_wrapMode; }

private:
    static inline int s_wrapMode = 0;
};

} // namespace Qtitan
