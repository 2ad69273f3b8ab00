// The "Insert Data" dialog: generated matrices added to the project.
#include "import/InsertDataMatrixDlg.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeProject;

namespace {

// The newest child of the project, or null when there is none or it is not a matrix. It relies on
// new nodes going to the end of the child list.
NodeMatrix* lastMatrix(NodeProject& project)
{
    return project.GetChildren().isEmpty() ? nullptr : qobject_cast<NodeMatrix*>(project.GetChildren().last());
}

} // namespace

TEST(InsertDataMatrixDlg, DefaultsGiveUniformDataNamedData)
{
    NodeProject project(QStringLiteral("P"));
    // The project outlives the dialogs, so each pass finds the earlier names taken and must come
    // up with the next free one.
    for (const char* expected : {"Data", "Data_1", "Data_2"}) {
        insertDataMatrixDlg d(&project);
        EXPECT_EQ(d.m_dataTypeBox->currentText(), "Random Value (0-1)");
        EXPECT_FALSE(d.m_valueBox->isEnabled());
        // click() runs the connected slot before it returns, so the result can be checked on the
        // next line without an event loop.
        d.m_okBtn->click();
        EXPECT_TRUE(d.m_inserted);
        NodeMatrix* m = lastMatrix(project);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetName(), expected);
        EXPECT_EQ(m->getMat()->n_rows, 25u);
        EXPECT_EQ(m->getMat()->n_cols, 10u);
        EXPECT_GE(m->getMat()->min(), 0.0);
        EXPECT_LE(m->getMat()->max(), 1.0);
        // Generated names count from 1, so 25 rows end at "#_25".
        EXPECT_EQ(m->getRowNames().at(0).first(), "#_1");
        EXPECT_EQ(m->getRowNames().at(0).last(), "#_25");
        EXPECT_EQ(m->getColNames().at(0).first(), "Var_1");
        EXPECT_EQ(m->getColNames().at(0).last(), "Var_10");
    }
    EXPECT_EQ(project.GetChildren().size(), 3);
}

TEST(InsertDataMatrixDlg, EachKindFillsAsItSays)
{
    struct Case
    {
        const char* kind;
        int rows, cols;
        double value;
        arma::mat expected; // empty: all NaN
    };
    // The second constant shows the rounding of the value box: 1.237 is entered and 1.24 fills the
    // matrix.
    const std::vector<Case> cases = {
        {"Identical Matrix", 4, 4, 0, arma::eye(4, 4)},
        {"Identical Matrix", 1, 1, 0, arma::mat(1, 1, arma::fill::ones)},
        {"Constant", 2, 3, 2.5, arma::mat(2, 3, arma::fill::value(2.5))},
        {"Constant", 1, 2, 1.237, arma::mat{{1.24, 1.24}}},
        {"Serial Numbers in Row", 3, 2, 0, arma::mat{{1, 1}, {2, 2}, {3, 3}}},
        {"Serial Numbers in Column", 3, 2, 0, arma::mat{{1, 2}, {1, 2}, {1, 2}}},
        {"Blank", 2, 2, 0, arma::mat()},
    };
    for (const Case& c : cases) {
        // A fresh project for each case keeps lastMatrix() from returning the matrix of an earlier
        // one.
        NodeProject project(QStringLiteral("P"));
        insertDataMatrixDlg d(&project);
        // The kind goes in before the counts, because choosing "Identical Matrix" sets both counts
        // to 10 and would overwrite them.
        d.m_dataTypeBox->setCurrentText(c.kind);
        d.m_valueBox->setValue(c.value);
        d.m_rowsBox->setValue(c.rows);
        d.m_colsBox->setValue(c.cols);
        d.m_okBtn->click();
        NodeMatrix* m = lastMatrix(project);
        ASSERT_NE(m, nullptr) << c.kind;
        ASSERT_EQ(m->getMat()->n_rows, arma::uword(c.rows)) << c.kind;
        ASSERT_EQ(m->getMat()->n_cols, arma::uword(c.cols)) << c.kind;
        // NaN equals nothing, not even itself, so a blank matrix is checked value by value and not
        // with approx_equal().
        if (c.expected.is_empty())
            EXPECT_TRUE(m->getMat()->is_empty() == false
                        && std::all_of(m->getMat()->begin(), m->getMat()->end(), [](double v) { return std::isnan(v); }))
                << c.kind;
        else
            EXPECT_TRUE(arma::approx_equal(*m->getMat(), c.expected, "absdiff", 1e-12)) << c.kind;
    }
    NodeProject project(QStringLiteral("P"));
    insertDataMatrixDlg d(&project);
    d.m_dataTypeBox->setCurrentText("Random Value (Gaussian)");
    // 200 x 50 values put the standard error of the mean at 1 / sqrt(10000) = 0.01, so the
    // tolerance of 0.05 is five of them.
    d.m_rowsBox->setValue(200);
    d.m_colsBox->setValue(50);
    d.m_okBtn->click();
    ASSERT_NE(lastMatrix(project), nullptr);
    // 10,000 standard normal values: mean within 0.05, standard deviation within 0.05 of 1.
    EXPECT_NEAR(arma::mean(arma::vectorise(*lastMatrix(project)->getMat())), 0.0, 0.05);
    // The standard error here is about 1 / sqrt(20000) = 0.007, which leaves the tolerance at some
    // seven of them.
    EXPECT_NEAR(arma::stddev(arma::vectorise(*lastMatrix(project)->getMat())), 1.0, 0.05);
}

TEST(InsertDataMatrixDlg, IdentityCouplesTheCountsAndConstantEnablesValue)
{
    NodeProject project(QStringLiteral("P"));
    insertDataMatrixDlg d(&project);
    d.m_rowsBox->setValue(7);
    d.m_colsBox->setValue(3);
    d.m_dataTypeBox->setCurrentText("Identical Matrix");
    // Neither 7 nor 3 survives the switch: both counts start again at 10.
    EXPECT_EQ(d.m_rowsBox->value(), 10);
    EXPECT_EQ(d.m_colsBox->value(), 10);
    // From here each box drives the other, in both directions.
    d.m_rowsBox->setValue(4);
    EXPECT_EQ(d.m_colsBox->value(), 4);
    d.m_colsBox->setValue(6);
    EXPECT_EQ(d.m_rowsBox->value(), 6);

    d.m_dataTypeBox->setCurrentText("Constant");
    EXPECT_TRUE(d.m_valueBox->isEnabled());
    d.m_valueBox->setValue(3.5);
    d.m_rowsBox->setValue(2);
    // The coupling ends with the kind: 2 rows leave the 6 columns alone.
    EXPECT_EQ(d.m_colsBox->value(), 6);
    d.m_dataTypeBox->setCurrentText("Blank");
    EXPECT_FALSE(d.m_valueBox->isEnabled());
    // Disabling the box keeps its number, so it is there again when "Constant" is chosen next.
    EXPECT_EQ(d.m_valueBox->value(), 3.5);
    EXPECT_EQ(d.m_rowsBox->maximum(), 60000000);
}

TEST(InsertDataMatrixDlg, TooLargeOrCancelledAddsNothing)
{
    NodeProject project(QStringLiteral("P"));
    QStringList boxes;
    // The responder answers each prompt with Ok in place of a user, so no modal box blocks the
    // test, and records "title|text".
    Prompt::setResponder([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        boxes << (box != nullptr ? box->windowTitle() + "|" + box->text() : dialog.windowTitle());
        return int(QMessageBox::Ok);
    });
    {
        insertDataMatrixDlg d(&project);
        d.show();
        // 60,000,000 squared is 3.6e15 values, or 2.88e16 bytes as doubles, which no allocation
        // can meet.
        d.m_rowsBox->setValue(60000000);
        d.m_colsBox->setValue(60000000);
        d.m_okBtn->click();
        EXPECT_EQ(boxes, QStringList{"Warning!|Out of Memory!"});
        EXPECT_FALSE(d.m_inserted);
        // The dialog stays open after the refusal, so the counts can still be changed.
        EXPECT_TRUE(d.isVisible());
    }
    {
        insertDataMatrixDlg d(&project);
        // Shown first, because the check for a hidden dialog below would otherwise hold without
        // the click.
        d.show();
        d.m_cancelBtn->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.m_inserted);
    }
    // The responder holds a reference to boxes and must be gone before that list is destroyed.
    Prompt::setResponder({});
    EXPECT_TRUE(project.GetChildren().isEmpty());
}
