/*
 * Captions the button with its menu's checked actions, by two routes. on_action_triggered rereads
 * the menu, while on_action_triggered_ordered updates m_checkedOrder one toggle at a time, so that
 * list stays right only if each toggle reaches the slot.
 */
#include "ButtonWithNotDisappearMenu.h"

#include "NotDisappearMenu.h"

#include <QAction>

ButtonWithNotDisappearMenu::ButtonWithNotDisappearMenu(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
    , m_menu(new NotDisappearMenu(this))
{
    setMenu(m_menu);
}

void ButtonWithNotDisappearMenu::clearCheckedOrder()
{
    // The actions stay checked and the caption stays as it was.
    m_checkedOrder.clear();
}

QStringList ButtonWithNotDisappearMenu::getCheckedItems() const
{
    QStringList items;
    for (QAction* action : m_menu->actions())
        if (action->isChecked())
            items << action->text();
    return items;
}

QStringList ButtonWithNotDisappearMenu::getCheckedOrder() const
{
    return m_checkedOrder;
}

QString ButtonWithNotDisappearMenu::captionFor(const QStringList& texts)
{
    const QString caption = texts.join(QLatin1Char(','));
    return caption.isEmpty() ? tr("Dependent Variable y Selection") : caption;
}

void ButtonWithNotDisappearMenu::on_action_triggered()
{
    setText(captionFor(getCheckedItems()));
}

void ButtonWithNotDisappearMenu::on_action_triggered_ordered(bool checked)
{
    // sender() is null when the slot is called directly, and nothing changes then.
    auto* action = qobject_cast<QAction*>(sender());
    if (action == nullptr)
        return;
    // Checking y3, then y1, gives "y3,y1"; unchecking y3 leaves "y1".
    if (checked)
        m_checkedOrder << action->text();
    else
        m_checkedOrder.removeOne(action->text());
    setText(captionFor(m_checkedOrder));
}

void ButtonWithNotDisappearMenu::resizeEvent(QResizeEvent* event)
{
    m_menu->setFixedWidth(width());
    QWidget::resizeEvent(event);
}
