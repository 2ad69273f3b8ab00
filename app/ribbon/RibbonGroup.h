#pragma once
// A titled group of buttons on a ribbon page. Large buttons take a column of
// their own; small ones stack three to a column.

#include <QToolButton>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace Qtitan {

class RibbonGroup : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonGroup(const QString& title, QWidget* parent = nullptr);
    RibbonGroup(const QIcon& icon, const QString& title, QWidget* parent = nullptr);

    QString title() const;
    QIcon icon() const { return m_icon; }

    using QWidget::addAction;
    QAction* addAction(const QIcon& icon, const QString& text, Qt::ToolButtonStyle style,
                       QMenu* menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    // A large button whose menu opens on click; the menu belongs to the group.
    QMenu* addMenu(const QIcon& icon, const QString& text,
                   Qt::ToolButtonStyle style = Qt::ToolButtonTextUnderIcon);
    // The returned action shows or hides the widget.
    QAction* addWidget(QWidget* widget);
    // The widget with a small icon and a label in front of it.
    QAction* addWidget(const QIcon& icon, const QString& label, QWidget* widget);
    QAction* addSeparator();

    bool isOptionButtonVisible() const;
    void setOptionButtonVisible(bool visible);

    // The button that shows an action, or null.
    QToolButton* buttonFor(const QAction* action) const;
    // A large button's caption: on two lines, broken at the blank nearest the middle.
    static QString largeCaption(const QString& text);

signals:
    void optionButtonClicked();

private:
    void placeButton(QToolButton* button, Qt::ToolButtonStyle style);
    void placeColumnWidget(QWidget* widget);

    QIcon m_icon;
    QHBoxLayout* m_columns = nullptr;
    QVBoxLayout* m_smallColumn = nullptr;
    int m_smallCount = 0;
    QLabel* m_title = nullptr;
    QToolButton* m_optionButton = nullptr;
};

} // namespace Qtitan
