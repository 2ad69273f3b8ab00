#pragma once
// A line edit that selects its whole text on gaining the focus, so that a
// prompt shown as its text is replaced by the first key stroke.

#include <QLineEdit>

class MyLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MyLineEdit(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
