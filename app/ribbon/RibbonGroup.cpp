/*
 * Lays out one titled group as a row of columns, with the title and a small arrow button
 * underneath. Actions become tool buttons that pass through placeButton, while other widgets go to
 * placeColumnWidget, which gives them a column of their own. The open small column and its count
 * are shared by both paths, so the order of the add calls decides the layout.
 */
#include "RibbonGroup.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace Qtitan {

namespace {
constexpr int SmallPerColumn = 3;

constexpr int LargeIcon = 32;
constexpr int SmallIcon = 16;
} // namespace

RibbonGroup::RibbonGroup(const QString& title, QWidget* parent)
    : RibbonGroup(QIcon(), title, parent)
{
}

RibbonGroup::RibbonGroup(const QIcon& icon, const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
{
    // Groups keep their natural width; a narrow window clips the page
    // instead of squeezing every button's text.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setSpacing(1);
    m_columns = new QHBoxLayout;
    m_columns->setSpacing(2);
    // The stretch gives spare height to the columns and keeps the title row at the bottom.
    outer->addLayout(m_columns, 1);

    auto* titleRow = new QHBoxLayout;
    m_title = new QLabel(title, this);
    m_title->setAlignment(Qt::AlignCenter);
    m_optionButton = new QToolButton(this);
    m_optionButton->setAutoRaise(true);
    m_optionButton->setArrowType(Qt::DownArrow);
    m_optionButton->setFixedSize(12, 12);
    connect(m_optionButton, &QToolButton::clicked, this, &RibbonGroup::optionButtonClicked);
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_optionButton);
    outer->addLayout(titleRow);
}

QString RibbonGroup::title() const
{
    return m_title->text();
}

QAction* RibbonGroup::addAction(const QIcon& icon, const QString& text, Qt::ToolButtonStyle style,
                                QMenu* menu, QToolButton::ToolButtonPopupMode mode)
{
    auto* action = new QAction(icon, text, this);
    if (menu != nullptr)
        action->setMenu(menu);
    // The button takes its text, icon and menu from the action, so later changes go through the
    // action and not through the button.
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    // Without a menu the split arrow would lead nowhere.
    button->setPopupMode(menu != nullptr ? mode : QToolButton::InstantPopup);
    placeButton(button, style);
    // Also enters the action in the group's own list, so that actions() returns it.
    QWidget::addAction(action);
    return action;
}

QMenu* RibbonGroup::addMenu(const QIcon& icon, const QString& text, Qt::ToolButtonStyle style)
{
    auto* menu = new QMenu(text, this);
    addAction(icon, text, style, menu, QToolButton::InstantPopup);
    return menu;
}

QAction* RibbonGroup::addWidget(QWidget* widget)
{
    widget->setParent(this);
    placeColumnWidget(widget);
    auto* action = new QAction(this);
    // changed is emitted for other properties too, so the same visibility may be set again without
    // effect. With the widget as context object, the connection ends when the widget is destroyed.
    connect(action, &QAction::changed, widget, [action, widget] { widget->setVisible(action->isVisible()); });
    return action;
}

QAction* RibbonGroup::addWidget(const QIcon& icon, const QString& label, QWidget* widget)
{
    // One container holds icon, label and widget, so the returned action hides or shows all three
    // together.
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    if (!icon.isNull()) {
        auto* picture = new QLabel(row);
        picture->setPixmap(icon.pixmap(SmallIcon, SmallIcon));
        layout->addWidget(picture);
    }
    if (!label.isEmpty())
        layout->addWidget(new QLabel(label, row));
    layout->addWidget(widget);
    return addWidget(row);
}

QAction* RibbonGroup::addSeparator()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return addWidget(line);
}

bool RibbonGroup::isOptionButtonVisible() const
{
    // isVisible() would be false whenever the group itself is off screen; isHidden() looks at the
    // button's own setting.
    return !m_optionButton->isHidden();
}

void RibbonGroup::setOptionButtonVisible(bool visible)
{
    m_optionButton->setVisible(visible);
}

QToolButton* RibbonGroup::buttonFor(const QAction* action) const
{
    for (QToolButton* button : findChildren<QToolButton*>())
        if (button->defaultAction() == action)
            return button;
    return nullptr;
}

// As ribbons do.
QString RibbonGroup::largeCaption(const QString& text)
{
    // Of two blanks equally near the middle the left one wins, and a text without blanks comes
    // back unchanged. "Save As File" has 12 characters, middle 6, and blanks at 4 and 7; 7 is
    // nearer, which gives "Save As" above "File".
    int best = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char(' ') && (best < 0 || qAbs(i - text.size() / 2) < qAbs(best - text.size() / 2)))
            best = i;
    }
    if (best < 0)
        return text;
    QString out = text;
    out[best] = QLatin1Char('\n');
    return out;
}

void RibbonGroup::placeButton(QToolButton* button, Qt::ToolButtonStyle style)
{
    button->setToolButtonStyle(style);
    button->setAutoRaise(true);
    if (style == Qt::ToolButtonTextUnderIcon) {
        // The button shows the icon text, so the line break goes there and text() stays on one
        // line.
        if (QAction* action = button->defaultAction())
            action->setIconText(largeCaption(action->text()));
        button->setIconSize(QSize(LargeIcon, LargeIcon));
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
        placeColumnWidget(button);
        return;
    }
    button->setIconSize(QSize(SmallIcon, SmallIcon));
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    // A null column means that none is open. Four small buttons, a large one and another small one
    // give columns of 3, 1, the large button, and 1.
    if (m_smallColumn == nullptr || m_smallCount == SmallPerColumn) {
        m_smallColumn = new QVBoxLayout;
        m_smallColumn->setSpacing(0);
        m_columns->addLayout(m_smallColumn);
        m_smallCount = 0;
    }
    m_smallColumn->addWidget(button);
    ++m_smallCount;
}

void RibbonGroup::placeColumnWidget(QWidget* widget)
{
    m_columns->addWidget(widget);
    // Closes the small column. Otherwise the next small button would land to the left of this
    // widget, out of order.
    m_smallColumn = nullptr;
}

} // namespace Qtitan
