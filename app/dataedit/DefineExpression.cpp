/*
 * Assembles a formula from button clicks and chosen names. A click on a formula button reaches a
 * slot that reads the button's caption through sender(), adds the spacing or parenthesis for that
 * kind of text and hands the piece to append(), which extends the line and notes the piece in a
 * history. Undo takes the newest piece off both, so line and history must change together. The
 * constructor derives the slot from the caption while it lays out the buttons, and connects them
 * once the layout is done.
 */
#include "dataedit/DefineExpression.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include <functional>

namespace {

using Slot = void (DefineExpression::*)();

} // namespace

DefineExpression::DefineExpression(QStringListModel* names, QWidget* parent) : QDialog(parent), m_model(names)
{
    // The call replaces the whole set of flags, so the dialog type and the close button have to be
    // named again.
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Define Expression"));
    setSizeGripEnabled(true);

    QList<QPair<QPushButton*, Slot>> wiring;
    // A group of button rows; every button is wired to slot unless the row gives its own.
    const auto rows = [this, &wiring](QGridLayout* grid, int firstRow, const QList<QStringList>& texts,
                                      const std::function<Slot(const QString&)>& slotOf, int maxWidth = 0) {
        for (int r = 0; r < texts.size(); ++r)
            for (int c = 0; c < texts[r].size(); ++c) {
                auto* button = new QPushButton(texts[r][c]);
                button->setAutoDefault(false);
                if (maxWidth > 0)
                    button->setMaximumWidth(maxWidth);
                grid->addWidget(button, firstRow + r, c);
                // Kept for button(), which finds a formula button by its caption.
                m_buttons << button;
                wiring << qMakePair(button, slotOf(texts[r][c]));
            }
    };
    // The caption is also the text that enters the formula, so these captions are not passed
    // through tr(). Digits and the point get no spaces, so that 1 and 2 join to 12. A caption not
    // listed is taken as a function name and opens its parenthesis: SIN, 3, +, 4, ) gives "SIN( 3
    // + 4 )".
    const auto insertion = [](const QString& text) -> Slot {
        if (text == "+" || text == "-" || text == "*" || text == "/" || text == ",")
            return &DefineExpression::addTextWithLeftAndRightSpaceToLineEditSlot;
        if (text == "(")
            return &DefineExpression::addTextWitRightSpaceToLineEditSlot;
        if (text == ")")
            return &DefineExpression::addTextWithLeftSpaceToLineEditSlot;
        if (text == "PI" || text == "e" || text == "." || (text.size() == 1 && text[0].isDigit()))
            return &DefineExpression::addTextWithNoSpaceToLineEditSlot;
        return &DefineExpression::addTextAndParenthesisToLineEditSlot;
    };

    m_expression = new QLineEdit;
    // Typing is shut out so that the line remains exactly the pieces in the history, joined in
    // order; Undo depends on that.
    m_expression->setReadOnly(true);
    m_expression->setFocusPolicy(Qt::NoFocus);

    auto* nameGroup = new QGroupBox(tr("Variable/Sample"));
    auto* namesLayout = new QVBoxLayout(nameGroup);
    m_names = new QComboBox;
    m_names->setModel(m_model);
    // Setting a model can select its first entry. Clearing the selection makes a later choice of
    // that entry a change as well, and doing so before the signal is connected keeps it from
    // adding a piece.
    m_names->setCurrentIndex(-1);
    namesLayout->addWidget(m_names);
    auto* operators = new QGroupBox;
    auto* operatorGrid = new QGridLayout(operators);
    rows(operatorGrid, 0, {{"+", "-", "*", "/"}, {"(", ")", "PI", "e"}, {"LOG10", "LOG2", "LN", "ABS"}}, insertion);
    auto* left = new QVBoxLayout;
    left->addWidget(nameGroup);
    left->addWidget(operators, 1);

    m_undo = new QPushButton(tr("Undo"));
    m_clear = new QPushButton(tr("Clear"));
    m_undo->setAutoDefault(false);
    m_clear->setAutoDefault(false);
    auto* keypad = new QGroupBox;
    auto* keypadGrid = new QGridLayout(keypad);
    rows(keypadGrid, 0, {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", ",", "."}}, insertion, 32);
    auto* right = new QVBoxLayout;
    right->addWidget(m_undo);
    right->addWidget(m_clear);
    right->addWidget(keypad, 1);

    auto* upper = new QHBoxLayout;
    upper->addLayout(left, 1);
    upper->addLayout(right);

    auto* powers = new QGroupBox;
    rows(new QGridLayout(powers), 0,
         {{"EXP", "SQRT", "POW", "SQUARE"}, {"FLOOR", "CEIL", "ROUND", "SIGN"}}, insertion);
    auto* trigonometry = new QGroupBox;
    rows(new QGridLayout(trigonometry), 0, {{"SIN", "COS", "TAN"}, {"SINH", "COSH", "TANH"}}, insertion);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_buttonBox->button(QDialogButtonBox::Ok)->setIcon(QIcon(QStringLiteral(":/res/OK_Btn.png")));
    m_buttonBox->button(QDialogButtonBox::Cancel)->setIcon(QIcon(QStringLiteral(":/res/Cancel_Btn.png")));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_buttonBox);

    // The widgets above were made without a parent; placing them in this dialog's layout gives
    // them one, which then also deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_expression);
    layout->addLayout(upper);
    layout->addWidget(powers);
    layout->addWidget(trigonometry);
    layout->addStretch(1);
    layout->addLayout(bottom);

    // There is no piece to take back yet; append() enables the button.
    m_undo->setEnabled(false);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_undo, &QPushButton::clicked, this, &DefineExpression::on_pushBtn_Undo_Clicked);
    connect(m_clear, &QPushButton::clicked, this, &DefineExpression::on_pushBtn_Clear_Clicked);
    for (const auto& [button, slot] : wiring)
        connect(button, &QPushButton::clicked, this, slot);
    connect(m_names, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DefineExpression::addMatrixNameToLineEdit);
}

QString DefineExpression::expression() const
{
    return m_expression->text();
}

// Undo and Clear are not in the searched list, so their captions give null.
QPushButton* DefineExpression::button(const QString& text) const
{
    for (QPushButton* b : m_buttons)
        if (b->text() == text)
            return b;
    return nullptr;
}

// sender() is set only while a slot runs because of a signal. In a direct call the text is empty,
// and the calling slot would append just its spaces or parenthesis.
QString DefineExpression::senderText() const
{
    auto* button = qobject_cast<QPushButton*>(sender());
    return button != nullptr ? button->text() : QString();
}

// The piece is noted with its spaces, so that Undo removes precisely what was added here.
void DefineExpression::append(const QString& piece)
{
    m_expression->setText(m_expression->text() + piece);
    m_history << piece;
    m_undo->setEnabled(true);
}

void DefineExpression::addTextWithLeftAndRightSpaceToLineEditSlot()
{
    append(QLatin1Char(' ') + senderText() + QLatin1Char(' '));
}

void DefineExpression::addTextWitRightSpaceToLineEditSlot()
{
    append(senderText() + QLatin1Char(' '));
}

void DefineExpression::addTextWithLeftSpaceToLineEditSlot()
{
    append(QLatin1Char(' ') + senderText());
}

void DefineExpression::addTextWithNoSpaceToLineEditSlot()
{
    append(senderText());
}

void DefineExpression::addTextAndParenthesisToLineEditSlot()
{
    append(senderText() + QStringLiteral("( "));
}

// Spaces inside a name are dropped, so "S 1" enters as "S1". With no entry selected the text is
// empty and nothing is added.
void DefineExpression::addMatrixNameToLineEdit()
{
    const QString name = m_names->currentText().remove(QLatin1Char(' '));
    if (!name.isEmpty())
        append(name);
}

// The line ends with the newest piece, so the last occurrence is the right one even when the same
// text stands earlier. From "12 + " with the pieces "1", "2" and " + ", the match is at 2 and "12"
// remains; the next Undo leaves "1".
void DefineExpression::on_pushBtn_Undo_Clicked()
{
    if (m_history.isEmpty())
        return;
    const QString last = m_history.last();
    QString text = m_expression->text();
    const int at = text.lastIndexOf(last);
    if (at < 0)
        return;
    text.remove(at, last.size());
    m_expression->setText(text);
    m_history.removeLast();
    if (text.isEmpty())
        m_undo->setEnabled(false);
}

// The history goes too, so a cleared formula cannot be brought back with Undo.
void DefineExpression::on_pushBtn_Clear_Clicked()
{
    m_expression->clear();
    m_history.clear();
    m_undo->setEnabled(false);
}
