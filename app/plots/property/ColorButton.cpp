#include "ColorButton.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

struct Predefined
{
    QColor color;
    const char* name;
};

const QVector<Predefined>& table()
{
    static const QVector<Predefined> colors = {
        {Qt::black, QT_TRANSLATE_NOOP("ColorBox", "Black")},
        {Qt::red, QT_TRANSLATE_NOOP("ColorBox", "Red")},
        {Qt::green, QT_TRANSLATE_NOOP("ColorBox", "Green")},
        {Qt::blue, QT_TRANSLATE_NOOP("ColorBox", "Blue")},
        {Qt::cyan, QT_TRANSLATE_NOOP("ColorBox", "Cyan")},
        {Qt::magenta, QT_TRANSLATE_NOOP("ColorBox", "Magenta")},
        {Qt::yellow, QT_TRANSLATE_NOOP("ColorBox", "Yellow")},
        {Qt::darkYellow, QT_TRANSLATE_NOOP("ColorBox", "Dark Yellow")},
        {Qt::darkBlue, QT_TRANSLATE_NOOP("ColorBox", "Navy")},
        {Qt::darkMagenta, QT_TRANSLATE_NOOP("ColorBox", "Purple")},
        {Qt::darkRed, QT_TRANSLATE_NOOP("ColorBox", "Wine")},
        {Qt::darkGreen, QT_TRANSLATE_NOOP("ColorBox", "Olive")},
        {Qt::darkCyan, QT_TRANSLATE_NOOP("ColorBox", "Dark Cyan")},
        {QColor("#0000A0"), QT_TRANSLATE_NOOP("ColorBox", "Royal")},
        {QColor("#FF8000"), QT_TRANSLATE_NOOP("ColorBox", "Orange")},
        {QColor("#8000FF"), QT_TRANSLATE_NOOP("ColorBox", "Violet")},
        {QColor("#FF0080"), QT_TRANSLATE_NOOP("ColorBox", "Pink")},
        {Qt::white, QT_TRANSLATE_NOOP("ColorBox", "White")},
        {Qt::lightGray, QT_TRANSLATE_NOOP("ColorBox", "Light Gray")},
        {Qt::gray, QT_TRANSLATE_NOOP("ColorBox", "Gray")},
        {QColor("#FFFF80"), QT_TRANSLATE_NOOP("ColorBox", "Light Yellow")},
        {QColor("#80FFFF"), QT_TRANSLATE_NOOP("ColorBox", "Light Cyan")},
        {QColor("#FF80FF"), QT_TRANSLATE_NOOP("ColorBox", "Light Magenta")},
        {Qt::darkGray, QT_TRANSLATE_NOOP("ColorBox", "Dark Gray")},
    };
    return colors;
}

// Read only: the colours belong to the other program.
QStringList userSetting(const char* key, const QStringList& fallback)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ProIndependent"),
                       QStringLiteral("QtiPlot"));
    settings.beginGroup(QStringLiteral("/General"));
    return settings.value(QLatin1String(key), fallback).toStringList();
}

} // namespace

int ColorBox::predefinedColorCount() { return table().size(); }

QList<QColor> ColorBox::predefinedColors()
{
    QList<QColor> out;
    for (const Predefined& p : table())
        out << p.color;
    return out;
}

QStringList ColorBox::predefinedColorNames()
{
    QStringList out;
    for (const Predefined& p : table())
        out << QCoreApplication::translate("ColorBox", p.name);
    return out;
}

QList<QColor> ColorBox::indexedColors()
{
    const QStringList names = userSetting("/IndexedColors", {});
    if (names.isEmpty())
        return predefinedColors();
    QList<QColor> out;
    for (const QString& name : names) {
        QColor color;
        color.setNamedColor(name);
        out << color;
    }
    return out;
}

QStringList ColorBox::indexedColorNames() { return userSetting("/IndexedColorNames", predefinedColorNames()); }

ColorButton::ColorButton(QWidget* parent) : ColorPicker(parent, -1, true)
{
    const QList<QColor> predefined = ColorBox::predefinedColors();
    const QStringList names = ColorBox::predefinedColorNames();
    for (int i = 0; i < predefined.size(); ++i)
        insertColor(predefined.at(i), names.at(i), -1);
    const QList<QColor> user = ColorBox::indexedColors();
    const QStringList userNames = ColorBox::indexedColorNames();
    for (int i = 0; i < user.size(); ++i) {
        const QColor& color = user.at(i);
        // An unreadable entry would only add an empty swatch.
        if (!color.isValid() || predefined.contains(color))
            continue;
        insertColor(color, userNames.value(i, color.name().toUpper()), -1);
    }
    connect(this, &ColorPicker::colorChanged, this, &ColorButton::colorChanged);
}

ColorButton::~ColorButton() = default;
