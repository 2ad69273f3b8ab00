// The calculation dialog on a 10 x 5 matrix.
#include "PretreatFixture.h"

#include "dataedit/DefineExpression.h"
#include "panels/PreCalculatePropertyDlg.h"
#include "pretreat/PretreatDialog_Calculate.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace pretreattest;

namespace {

// Members are initialised in the order they are declared: the matrix needs the root as its parent,
// and the dialog needs the model and the root. On destruction the dialog goes before both.
// Reordering the members breaks one or the other.
struct Calculation
{
    NodeProject root{QStringLiteral("P")};
    // Ten samples by five variables, with an x axis of 1 to 5 along the columns and a y of 1 to 10
    // along the rows. The different sizes let the tests tell rows from columns.
    NodeMatrix* matrix = makeMatrix(QStringLiteral("Data"), spectra(10, 5),
                                    arma::mat(arma::linspace<arma::rowvec>(1, 5, 5)),
                                    arma::mat(arma::linspace<arma::vec>(1, 10, 10)), &root);
    ProjectTreeModel model{&root};
    Boxes boxes;
    PretreatDialog_Calculate dialog{&model, &root};

    Calculation()
    {
        dialog.setCurrentTreeIndex(model.index(0, 0));
        dialog.addMatrix(true);
    }
    // Target by its text, then the formula, then OK.
    void run(const QString& target, const QString& formula)
    {
        // findText gives -1 for an unknown text, which would leave the box without a selection, so
        // the target must match an entry exactly.
        dialog.panel()->m_target->setCurrentIndex(dialog.panel()->m_target->findText(target));
        dialog.panel()->m_expression->setEditText(formula);
        dialog.okButton()->click();
    }
    QString error() const
    {
        // The dialog is never shown, so isVisible would be false in any case. isHidden tells
        // whether the message itself was hidden; a hidden one counts as no error, whatever text it
        // still holds.
        return dialog.panel()->m_message->isHidden() ? QString() : dialog.panel()->m_message->text();
    }
    NodeMatrix* added() const
    {
        // Gives null unless there are exactly two nodes, the source and one result, so a second
        // added matrix is noticed as well.
        return root.GetChildren().size() == 2 ? qobject_cast<NodeMatrix*>(root.GetChildren().last()) : nullptr;
    }
};

} // namespace

TEST(PretreatDialog_Calculate, NewColumnInFrontOfTheData)
{
    Calculation c;
    EXPECT_EQ(c.dialog.windowTitle(), "Calculation (Sample/Variable)");
    // "New Column" and the five variables. In sample mode the same box has 11 entries: "New Row"
    // and ten samples.
    EXPECT_EQ(c.dialog.panel()->m_target->count(), 6);
    c.run("New Column", "V1*2");
    EXPECT_EQ(c.error(), QString());
    EXPECT_EQ(c.dialog.result(), QDialog::Accepted);
    NodeMatrix* added = c.added();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetName(), "Data_afterCal");
    const arma::mat& before = *c.matrix->getMat();
    const arma::mat& after = *added->getMat();
    ASSERT_EQ(after.n_cols, 6u);
    EXPECT_TRUE(arma::approx_equal(after.col(0), 2 * before.col(0), "absdiff", 1e-12));
    // The new column takes index 0 and moves the old ones to 1 to 5, unchanged.
    EXPECT_TRUE(arma::approx_equal(after.cols(1, 5), before, "absdiff", 0.0));
    // The new column has an empty name, and the old names move along with their columns. The x
    // axis grows by one as well, to stay as wide as the data.
    EXPECT_EQ(added->getColNames().first().first(), QString());
    EXPECT_EQ(added->getColNames().first().at(1), c.matrix->getColNames().first().first());
    EXPECT_EQ(added->getX()->n_cols, 6u);
}

TEST(PretreatDialog_Calculate, AReplacedColumnKeepsItsName)
{
    Calculation c;
    c.run("V2", "V2+1");
    NodeMatrix* added = c.added();
    ASSERT_NE(added, nullptr);
    const arma::mat& before = *c.matrix->getMat();
    const arma::mat& after = *added->getMat();
    ASSERT_EQ(after.n_cols, 5u);
    // V2 counts from 1 and is column 1 of the matrix.
    EXPECT_TRUE(arma::approx_equal(after.col(1), before.col(1) + 1, "absdiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(after.col(0), before.col(0), "absdiff", 0.0));
    EXPECT_EQ(added->getColNames(), c.matrix->getColNames());
    EXPECT_EQ(added->getColGUIDs(), c.matrix->getColGUIDs());
}

TEST(PretreatDialog_Calculate, ANumberAsANewRowInSampleMode)
{
    Calculation c;
    // The mode comes first, because it decides which entries the target box offers.
    c.dialog.panel()->m_sampleBtn->setChecked(true);
    EXPECT_EQ(c.dialog.mode(), 1);
    EXPECT_EQ(c.dialog.panel()->m_target->itemText(0), "New Row");
    EXPECT_EQ(c.dialog.panel()->m_target->count(), 11);
    c.run("New Row", "2");
    NodeMatrix* added = c.added();
    ASSERT_NE(added, nullptr);
    const arma::mat& after = *added->getMat();
    ASSERT_EQ(after.n_rows, 11u);
    // A single number is spread over the whole row of five values.
    EXPECT_TRUE(arma::all(after.row(0) == 2.0));
    EXPECT_EQ(added->getY()->n_rows, 11u);
}

TEST(PretreatDialog_Calculate, FormulasAreLowerCasedAndRowsNamedInVariableModeAreUnknown)
{
    Calculation c;
    c.run("New Column", "S1+S2");
    // The message shows s1 in lower case: the formula was lowered before it was evaluated. That is
    // also why SIN(V1) works further down.
    EXPECT_TRUE(c.error().contains("Undefined token \"s1\"")) << c.error().toStdString();
    EXPECT_TRUE(c.error().endsWith("(Errc:1)")) << c.error().toStdString();
    EXPECT_EQ(c.added(), nullptr);
    EXPECT_NE(c.dialog.result(), QDialog::Accepted);
    // A second OK evaluates anew.
    c.run("V1", "SIN(V1)");
    EXPECT_EQ(c.error(), QString());
    ASSERT_NE(c.added(), nullptr);
    EXPECT_TRUE(arma::approx_equal(c.added()->getMat()->col(0), arma::sin(c.matrix->getMat()->col(0)), "absdiff",
                                   1e-12));
}

TEST(PretreatDialog_Calculate, FailuresAddNothingAndSaySo)
{
    Calculation c;
    c.run("New Column", "");
    EXPECT_EQ(c.error(), "Please Generate Suitable Expression First.");
    // One row of ten values where a column is wanted.
    c.run("New Column", "V1'");
    // The transpose of V1 is 1 x 10, while a new column needs 10 x 1.
    EXPECT_EQ(c.error(), "Result does not fit the selected target.");
    // A complex result is not stored and nothing is said.
    c.run("New Column", "sqrt(-1)");
    // The message of the previous run has to be gone as well, so an empty error here also shows
    // that each run clears it.
    EXPECT_EQ(c.error(), QString());
    EXPECT_EQ(c.added(), nullptr);
    EXPECT_NE(c.dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(c.boxes.texts.isEmpty());
}

TEST(PretreatDialog_Calculate, AcceptedFormulasAreOfferedOnceInLaterDialogs)
{
    // The list is static and outlives the dialogs, so formulas accepted by other tests would still
    // be in it.
    PretreatDialog_Calculate::formulaList().clear();
    {
        Calculation c;
        c.run("V1", "V1*3");
    }
    {
        Calculation c;
        EXPECT_EQ(c.dialog.panel()->m_expression->count(), 1);
        c.run("V1", "V1*3");
        // Accepting the same formula a second time does not add a second entry.
        EXPECT_EQ(PretreatDialog_Calculate::formulaList(), QStringList{"V1*3"});
        EXPECT_EQ(c.dialog.panel()->m_expression->count(), 1);
    }
}

TEST(PretreatDialog_Calculate, TheCalculatorFillsTheExpressionBox)
{
    Calculation c;
    // Answers the modal dialog in place of a user: it works on the editor and returns the code the
    // dialog is to end with. The int casts give the return statements one common type.
    Prompt::setResponder([](QDialog& d) {
        auto* editor = qobject_cast<DefineExpression*>(&d);
        if (editor == nullptr)
            return int(QDialog::Rejected);
        EXPECT_EQ(editor->m_names->count(), 5);
        editor->button("SQRT")->click();
        // Index 2 is the third name, V3.
        editor->m_names->setCurrentIndex(2);
        editor->button(")")->click();
        return int(QDialog::Accepted);
    });
    c.dialog.panel()->m_calculator->click();
    EXPECT_EQ(c.dialog.formula(), "SQRT( V3 )");
    // The second visit is rejected, and the formula from the first one must remain in the box.
    Prompt::setResponder([](QDialog&) { return int(QDialog::Rejected); });
    c.dialog.panel()->m_calculator->click();
    EXPECT_EQ(c.dialog.formula(), "SQRT( V3 )");
}
