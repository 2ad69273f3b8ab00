#pragma once
// The "Define Expression" editor of the calculation dialog: a formula built
// from buttons and a list of variable or sample names. Pieces are appended at
// the end only and can be taken back one by one; nothing is evaluated here.
// After OK the caller reads expression().

#include <QDialog>
#include <QVector>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QStringListModel;

class DefineExpression : public QDialog
{
    Q_OBJECT
public:
    // names: "V1" ... or "S1" ..., kept by the caller.
    explicit DefineExpression(QStringListModel* names, QWidget* parent = nullptr);

    QString expression() const;
    // The button with this text, or null.
    QPushButton* button(const QString& text) const;

    QLineEdit* m_expression = nullptr;
    QComboBox* m_names = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_clear = nullptr;

public slots:
    void addTextWithLeftAndRightSpaceToLineEditSlot();
    void addTextWitRightSpaceToLineEditSlot();
    void addTextWithLeftSpaceToLineEditSlot();
    void addTextWithNoSpaceToLineEditSlot();
    void addTextAndParenthesisToLineEditSlot();
    void addMatrixNameToLineEdit();
    void on_pushBtn_Undo_Clicked();
    void on_pushBtn_Clear_Clicked();

private:
    void append(const QString& piece);
    QString senderText() const;

    QVector<QString> m_history;
    QStringListModel* m_model;
    QList<QPushButton*> m_buttons;
};
