/*
 * Supplies the icon for a resource path and, where no such file exists, paints a rounded tile at
 * four sizes with up to two initials of the command text.
 */
#include "FallbackIcon.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

namespace Qtitan {

namespace {

// Ampersands, the mnemonic marks of menu texts, are removed before splitting: "Save &As" gives
// "SA", "Open" gives "O", and a text without words gives "?".
QString initials(const QString& text)
{
    QString letters;
    const QStringList words = QString(text).remove(QLatin1Char('&')).split(QRegExp(QStringLiteral("[\\s()\\-_/]+")),
                                                                            Qt::SkipEmptyParts);
    for (const QString& word : words) {
        if (letters.size() == 2)
            break;
        letters += word.at(0).toUpper();
    }
    return letters.isEmpty() ? QStringLiteral("?") : letters;
}

QPixmap tile(int size, const QColor& colour, const QString& letters)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    QFont font = painter.font();
    font.setBold(true);
    // Two letters need a smaller font than one to fit the tile: at size 48 they get 19 pixels
    // instead of 24.
    font.setPixelSize(letters.size() > 1 ? size * 2 / 5 : size / 2);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, letters);
    return pixmap;
}

} // namespace

QIcon resourceIconOrTile(const QString& resourcePath, const QString& text)
{
    if (QFile::exists(resourcePath))
        return QIcon(resourcePath);
    // The hue follows the file name, so one picture name keeps one colour.
    const QColor colour = QColor::fromHsv(int(qHash(resourcePath) % 360), 150, 175);
    const QString letters = initials(text);
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(tile(size, colour, letters));
    return icon;
}

} // namespace Qtitan
