// The expression editor builds formula text only at its end and takes it back piece by piece.
#include "dataedit/DefineExpression.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>

namespace {

// The dialog takes the address of names, so names is declared first and outlives it.
struct Editor
{
    QStringListModel names{QStringList{"V1", "V2", "V3"}};
    DefineExpression dialog{&names};

    void press(const QString& text)
    {
        // The assertion returns from press alone: for an unknown label nothing is clicked, a
        // failure is recorded and the test goes on.
        QPushButton* button = dialog.button(text);
        ASSERT_NE(button, nullptr) << text.toStdString();
        button->click();
    }
    void choose(int index) { dialog.m_names->setCurrentIndex(index); }
    QString text() const { return dialog.expression(); }
};

} // namespace

TEST(DefineExpression, FunctionNameAndParenthesis)
{
    Editor e;
    EXPECT_EQ(e.dialog.windowTitle(), "Define Expression");
    // Nothing is chosen at first, so picking entry 0 counts as a change and inserts V1.
    EXPECT_EQ(e.dialog.m_names->currentIndex(), -1);
    e.press("SIN");
    e.choose(0);
    e.press(")");
    EXPECT_EQ(e.text(), "SIN( V1 )");
    EXPECT_TRUE(e.dialog.m_expression->isReadOnly());
}

TEST(DefineExpression, UndoTakesBackOnePieceAtATime)
{
    Editor e;
    EXPECT_FALSE(e.dialog.m_undo->isEnabled());
    e.press("2");
    e.press("*");
    e.press("PI");
    EXPECT_EQ(e.text(), "2 * PI");
    e.dialog.m_undo->click();
    // An operator and the blanks around it are one piece, so one undo removes PI and the next
    // removes " * ".
    EXPECT_EQ(e.text(), "2 * ");
    e.dialog.m_undo->click();
    EXPECT_EQ(e.text(), "2");
    EXPECT_TRUE(e.dialog.m_undo->isEnabled());
    e.dialog.m_undo->click();
    EXPECT_EQ(e.text(), "");
    EXPECT_FALSE(e.dialog.m_undo->isEnabled());
}

TEST(DefineExpression, ANameIsInsertedWhenTheChoiceChanges)
{
    Editor e;
    e.choose(1);
    // Choosing the current entry again changes nothing and inserts nothing. To repeat a name, the
    // choice has to move away and back, as below.
    e.choose(1);
    EXPECT_EQ(e.text(), "V2");
    e.choose(0);
    e.choose(1);
    EXPECT_EQ(e.text(), "V2V1V2");
}

TEST(DefineExpression, ClearEmptiesTheFormulaAndItsHistory)
{
    Editor e;
    e.press("(");
    e.press("LOG10");
    e.press(",");
    e.press(".");
    // The two blanks in a row are the one after "LOG10(" and the one before the comma.
    EXPECT_EQ(e.text(), "( LOG10(  , .");
    e.dialog.m_clear->click();
    EXPECT_EQ(e.text(), "");
    EXPECT_FALSE(e.dialog.m_undo->isEnabled());
    // Called directly because a disabled button ignores clicks; with no history it must leave the
    // text empty.
    e.dialog.on_pushBtn_Undo_Clicked();
    EXPECT_EQ(e.text(), "");
}

TEST(DefineExpression, CancelAndOKCloseTheDialog)
{
    Editor e;
    e.press("7");
    e.dialog.m_buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(e.dialog.result(), QDialog::Rejected);
    e.dialog.m_buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(e.dialog.result(), QDialog::Accepted);
    // Neither button clears the formula, so a caller can read it after the dialog has closed.
    EXPECT_EQ(e.text(), "7");
}
