/*
 * Keeps a list of named colours and one current colour, which the button shows as icon and text. A
 * click builds the drop-down from the list as it stands; a cell or the colour dialog then hands
 * its choice to setCurrentColor(), which extends the list if needed, redraws the button and emits
 * colorChanged().
 */
#include "ColorPicker.h"

#include "widgets/Prompt.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

QIcon swatch(const QColor& color, const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // A one-pixel outline reaches one pixel beyond the given width and height, hence the - 1 to
    // keep it inside the pixmap.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pixmap);
}

} // namespace

ColorPicker::ColorPicker(QWidget* parent, int columns, bool enableColorDialog)
    : QPushButton(parent), m_columns(columns), m_dialogEnabled(enableColorDialog)
{
    connect(this, &QPushButton::clicked, this, &ColorPicker::showPopup);
}

ColorPicker::~ColorPicker()
{
    delete m_popup;
}

void ColorPicker::insertColor(const QColor& color, const QString& name, int index)
{
    const Entry entry{color, name};
    if (index < 0 || index >= m_colors.size())
        m_colors.append(entry);
    else
        m_colors.insert(index, entry);
    // The first colour becomes current without colorChanged() being emitted.
    if (m_colors.size() == 1) {
        m_current = color;
        refresh();
    }
}

void ColorPicker::setCurrentColor(const QColor& color)
{
    if (!color.isValid() || color == m_current)
        return;
    const bool listed = std::any_of(m_colors.cbegin(), m_colors.cend(), [&](const Entry& e) { return e.color == color; });
    if (!listed)
        insertColor(color, tr("Custom"));
    m_current = color;
    refresh();
    emit colorChanged(color);
}

void ColorPicker::refresh()
{
    setIcon(swatch(m_current, QSize(24, 14)));
    // Where a colour is listed twice, the first entry gives the name.
    for (const Entry& entry : qAsConst(m_colors))
        if (entry.color == m_current) {
            setText(entry.name);
            return;
        }
    setText(m_current.name());
}

void ColorPicker::showPopup()
{
    // Built anew each time, so colours added since and the current mark are right.
    delete m_popup;
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setAttribute(Qt::WA_DeleteOnClose, false);
    m_popup->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(m_popup);
    grid->setSpacing(2);
    grid->setContentsMargins(4, 4, 4, 4);
    const int n = m_colors.size();
    // Five colours give ceil(2.24) = 3 columns. The minimum of 1 keeps an empty list from dividing
    // by zero at the "More..." row.
    const int columns = m_columns > 0 ? m_columns : std::max(1, static_cast<int>(std::ceil(std::sqrt(double(n)))));
    for (int i = 0; i < n; ++i) {
        auto* cell = new QToolButton(m_popup);
        cell->setAutoRaise(true);
        cell->setIcon(swatch(m_colors.at(i).color, QSize(16, 16)));
        cell->setToolTip(m_colors.at(i).name);
        cell->setCheckable(true);
        cell->setChecked(m_colors.at(i).color == m_current);
        const QColor color = m_colors.at(i).color;
        connect(cell, &QToolButton::clicked, this, [this, color] {
            // Hidden rather than deleted, since this runs inside a signal of a button the popup
            // owns.
            m_popup->hide();
            setCurrentColor(color);
        });
        grid->addWidget(cell, i / columns, i % columns);
    }
    if (m_dialogEnabled) {
        auto* more = new QPushButton(tr("More..."), m_popup);
        connect(more, &QPushButton::clicked, this, &ColorPicker::chooseOther);
        // Rounds up to the first free row: 5 colours in 3 columns give (5 + 2) / 3 = 2, below rows
        // 0 and 1.
        grid->addWidget(more, (n + columns - 1) / columns, 0, 1, columns);
    }
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
}

void ColorPicker::chooseOther()
{
    if (m_popup)
        m_popup->hide();
    QColorDialog dialog(m_current, this);
    if (Prompt::exec(dialog) == QDialog::Accepted)
        setCurrentColor(dialog.currentColor());
}
