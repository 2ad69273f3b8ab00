/*
 * Checks two matrix operations: resampling rows from one axis to another, with a table of axes and
 * expected results, and filling a node with demonstration data. The demonstration data are checked
 * through sizes, labels, bounds and group means instead of cell by cell.
 */
#include "matrix/NodeMatrix.h"
#include "project/NodeFold.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VLT::Interfaces;

TEST(SubSetMatrixInterp, ResamplesRowsAndZeroesOutsideTheOldRange)
{
    NodeMatrix m("M");
    const arma::Mat<double> data = {{10, 20, 30, 40}, {4, 3, 2, 1}};
    const arma::Row<double> oldAxis = {1, 2, 3, 4};
    const struct
    {
        arma::Row<double> axis;
        arma::Mat<double> expected;
    } cases[] = {
        // Inside the old range the lines are followed; outside there is no measurement.
        {{0.5, 1.5, 2.5, 3.5, 4.5}, {{0, 15, 25, 35, 0}, {0, 3.5, 2.5, 1.5, 0}}},
        {{1, 2, 3, 4}, data},
        {{-3, -2, 0.999}, arma::Mat<double>(2, 3, arma::fill::zeros)},
        {{1, 4}, {{10, 40}, {4, 1}}},
    };
    for (const auto& c : cases) {
        // At axis 1.5 the first row lies midway between 10 and 20 and gives 15, the second midway
        // between 4 and 3 and gives 3.5. At 0.999, just below the first point, the result is 0,
        // while the ends 1 and 4 themselves count as inside.
        const arma::Mat<double> out = m.interpMatrix(data, oldAxis, c.axis);
        ASSERT_EQ(out.n_rows, 2u);
        ASSERT_EQ(out.n_cols, c.axis.n_elem);
        EXPECT_TRUE(arma::approx_equal(out, c.expected, "absdiff", 1e-12)) << out;
    }
    EXPECT_TRUE(m.interpMatrix(arma::Mat<double>(), oldAxis, cases[0].axis).is_empty());
    // Data that do not match the old axis give nothing rather than garbage.
    EXPECT_TRUE(m.interpMatrix(data, arma::Row<double>{1, 2, 3}, cases[0].axis).is_empty());
}

TEST(SubSetMatrixInterp, DemoData)
{
    NodeMatrix m("Demo");
    // The child is there to be cleared away by the fill, while the description taken next must
    // stay.
    new NodeFold("old child", &m);
    const QString description = m.GetDescription();
    m.makeDemoMatrix_Rand();

    EXPECT_TRUE(m.GetChildren().isEmpty());
    EXPECT_EQ(m.GetDescription(), description);
    ASSERT_EQ(m.getMat()->n_rows, 3000u);
    ASSERT_EQ(m.getMat()->n_cols, 2000u);
    ASSERT_EQ(m.getX()->n_rows, 1u);
    EXPECT_EQ((*m.getX())(0, 0), 1.0);
    EXPECT_EQ((*m.getX())(0, 1999), 60.0);
    // 2000 points from 1 to 60 leave 1999 steps of 59 / 1999.
    EXPECT_NEAR((*m.getX())(0, 1), 1.0 + 59.0 / 1999.0, 1e-15);
    const arma::Mat<double>& y = *m.getY();
    ASSERT_EQ(y.n_cols, 4u);
    ASSERT_EQ(y.n_rows, 3000u);
    for (arma::uword i = 0; i < 3000; ++i) {
        ASSERT_TRUE(y(i, 0) == 1.0 || y(i, 0) == -1.0);
        // Rows 0 to 1000, 1001 to 2000 and 2001 to 2999 form groups of 1001, 1000 and 999; a class
        // may also be missing.
        const double expectedClass = i < 1001 ? -1.0 : (i < 2001 ? 0.0 : 1.0);
        ASSERT_TRUE(std::isnan(y(i, 1)) || y(i, 1) == expectedClass);
        ASSERT_NEAR(y(i, 2), double(i + 1), 3.0);
    }
    // Three groups with means near 5, 0 and -5.
    EXPECT_NEAR(arma::mean(arma::vectorise(m.getMat()->rows(0, 1000))), 5.0, 0.05);
    EXPECT_NEAR(arma::mean(arma::vectorise(m.getMat()->rows(1001, 2000))), 0.0, 0.05);
    EXPECT_NEAR(arma::mean(arma::vectorise(m.getMat()->rows(2001, 2999))), -5.0, 0.05);

    EXPECT_EQ(m.getRowNames()[0][0], QString("#_1"));
    EXPECT_EQ(m.getRowNamesTitles(), (QVector<QString>{"#", "Property 1", "Property 2"}));
    // Two name rows and one X row make 3; three name columns and four Y columns make 7.
    EXPECT_EQ(m.getFixedRowNum(), 3);
    EXPECT_EQ(m.getFixedColNum(), 7);
    EXPECT_EQ(m.getColNames()[0], m.getColNames()[1]);
    EXPECT_EQ(m.getColNames()[0][1999], QString("Var_2000"));
    EXPECT_EQ(m.getX_Title(), QVector<QString>{"RT"});
    ASSERT_EQ(m.getSampleClassTables().size(), 1);
    EXPECT_EQ(m.getSampleClassTables().firstKey(), m.getYcolGUIDs()[1]);
    EXPECT_EQ(m.getSampleClassTables().first()[0].name, QString("Normal"));
    EXPECT_EQ(m.getRowGUIDs().size(), 3000);
    EXPECT_EQ(m.getColGUIDs().size(), 2000);
    // Names follow the class columns.
    for (int i : {0, 1500, 2999}) {
        const double g = y(arma::uword(i), 1);
        // NaN is tested first: both comparisons with it are false, so it would otherwise come out
        // as "Normal".
        const QString expected = std::isnan(g) ? "" : (g < 0 ? "Patient 1" : (g > 0 ? "Patient 2" : "Normal"));
        EXPECT_EQ(m.getRowNames()[2][i], expected);
        EXPECT_EQ(m.getRowNames()[1][i], y(arma::uword(i), 0) < 0 ? QString("Male") : QString("Famale"));
    }
}
