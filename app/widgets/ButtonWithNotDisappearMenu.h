#pragma once
// A push button dropping down a menu of checkable entries (y column names)
// that shows the checked entries as its caption, in menu order or in the
// order they were checked.

#include <QPushButton>
#include <QStringList>

class NotDisappearMenu;

class ButtonWithNotDisappearMenu : public QPushButton
{
    Q_OBJECT
public:
    explicit ButtonWithNotDisappearMenu(const QString& text, QWidget* parent = nullptr);

    void clearCheckedOrder();
    QStringList getCheckedItems() const;
    QStringList getCheckedOrder() const;

    // The caption for a list of entries: joined by "," or, when empty,
    // the prompt to choose.
    static QString captionFor(const QStringList& texts);

public slots:
    void on_action_triggered();
    void on_action_triggered_ordered(bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    NotDisappearMenu* m_menu;
    QStringList m_checkedOrder;
};
