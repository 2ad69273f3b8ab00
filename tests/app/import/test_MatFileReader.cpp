/*
 * Checks the MAT file functions below the dialog: listing variables, loading them by name into
 * Armadillo matrices and converting raw arrays to double. The listing and loading tests use the
 * same fixture, so sizes checked in one explain the matrices expected in the other. A return value
 * of 0 means that the file was readable, even if a requested variable is absent, and -1 means that
 * it was not.
 */
#include "import/MatFileReader.h"

#include "ImportTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray path(const char* name)
{
    return QFile::encodeName(importFixture(QString::fromLatin1(name)));
}

} // namespace

TEST(MatFileReader, ListsEveryVariableInFileOrderWithClassAndSizes)
{
    QList<MatVariableInfo> vars;
    ASSERT_EQ(listMatFileVariables(path("spectra.mat"), vars), 0);
    struct Expected { const char* name; int cls; uint32_t d1, d2; };
    // matio class codes: double 6, single 7, int16 10, uint8 9 (logical), char 4, cell 1
    const Expected expected[] = {{"X", 6, 5, 4},      {"yrow", 6, 1, 5},  {"axis", 6, 1, 4},
                                 {"counts", 10, 2, 3}, {"flags", 9, 1, 3}, {"single", 7, 1, 2},
                                 {"cube", 6, 4, 5},   {"label", 4, 1, 5}, {"cellvar", 1, 1, 2}};
    // The loop indexes both lists with the same counter, so a differing length must end the test
    // here.
    ASSERT_EQ(vars.size(), int(std::size(expected)));
    for (int i = 0; i < vars.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(vars[i].name, QByteArray(expected[i].name));
        EXPECT_EQ(vars[i].class_type, expected[i].cls);
        EXPECT_EQ(vars[i].dims[0], expected[i].d1);
        EXPECT_EQ(vars[i].dims[1], expected[i].d2);
    }
    // Entry 6 is the cube, the one variable with a third size, which the table above has no column
    // for.
    EXPECT_EQ(vars[6].rank, 3);
    EXPECT_EQ(vars[6].dims[2], 2u);
    // Logical data shares class code 9 with uint8, so only this flag tells the two apart.
    EXPECT_NE(vars[4].isLogical, 0);
}

TEST(MatFileReader, ReadsNumbersOfEveryNumericClassKeepingOrientation)
{
    // The matrix for the absent variable starts as 2x2 ones, so finding it empty later proves that
    // the reader reset it. Its request stands in the middle of the list to show that the ones
    // after it are still served.
    arma::mat x, yrow, counts, flags, single, cube, label, cell, missing(2, 2, arma::fill::ones);
    ASSERT_EQ(loadMatFileVariables(path("spectra.mat"),
                                   {{&x, "X"},
                                    {&yrow, "yrow"},
                                    {&missing, "nothere"},
                                    {&counts, "counts"},
                                    {&flags, "flags"},
                                    {&single, "single"},
                                    {&cube, "cube"},
                                    {&label, "label"},
                                    {&cell, "cellvar"}}),
              0);
    const arma::mat X{{0.5, 1.5, 2.5, 3.5},
                      {-1.0, 0.0, 1.0, 2.0},
                      {10.0, 20.0, 30.0, 40.0},
                      {0.125, 0.25, 0.375, 0.5},
                      {1e-3, 2e-3, 3e-3, 4e-3}};
    EXPECT_TRUE(arma::approx_equal(x, X, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(yrow, arma::mat{{1, 2, 3, 4, 5}}, "absdiff", 0.0));
    EXPECT_EQ(missing.n_elem, 0u);
    EXPECT_TRUE(arma::approx_equal(counts, arma::mat{{1, -2, 3}, {4, 5, -6}}, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(flags, arma::mat{{1, 0, 1}}, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(single, arma::mat{{0.5, 0.25}}, "absdiff", 0.0));
    // First page of the 4 x 5 x 2 array 0..39 stored column by column.
    ASSERT_EQ(cube.n_rows, 4u);
    ASSERT_EQ(cube.n_cols, 5u);
    // Armadillo also stores by column, so column 0 is 0 to 3 and column 1 starts with 4. The
    // values 20 to 39 belong to the second page and must not appear.
    EXPECT_TRUE(arma::approx_equal(cube, arma::reshape(arma::regspace(0.0, 19.0), 4, 5), "absdiff", 0.0));
    // Text and cell arrays are not numbers: zeros of their first two sizes.
    EXPECT_TRUE(arma::approx_equal(label, arma::mat(1, 5, arma::fill::zeros), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(cell, arma::mat(1, 2, arma::fill::zeros), "absdiff", 0.0));
}

TEST(MatFileReader, FileThatIsNoMatFileIsRefusedAndTouchesNothing)
{
    for (const char* name : {"notmat.mat", "does-not-exist.mat"}) {
        SCOPED_TRACE(name);
        // Starts with one entry, so an empty list afterwards shows that a failed listing clears
        // old results.
        QList<MatVariableInfo> vars{MatVariableInfo()};
        EXPECT_EQ(listMatFileVariables(path(name), vars), -1);
        EXPECT_TRUE(vars.isEmpty());
        // Six ones in a 2x3 matrix: the row count and the sum of 6 together show that a failed
        // load leaves the target as it was, unlike an absent variable in a readable file, which
        // empties it.
        arma::mat kept(2, 3, arma::fill::ones);
        EXPECT_EQ(loadMatFileVariables(path(name), kept, "X"), -1);
        EXPECT_EQ(kept.n_rows, 2u);
        EXPECT_EQ(arma::accu(kept), 6.0);
    }
}

TEST(MatFileReader, ConversionIgnoresAbsentArguments)
{
    double out[2] = {7, 7};
    const int16_t in[2] = {-3, 4};
    // The cast gives the null source an element type, which a bare nullptr does not have.
    convertToDouble(out, static_cast<const int16_t*>(nullptr), 2);
    convertToDouble(nullptr, in, 2);
    convertToDouble(out, in, 0);
    // A 7 here means that neither the null source nor the zero count wrote to the output, as the
    // last call would have stored -3.
    EXPECT_EQ(out[0], 7);
    convertToDouble(out, in, 2);
    EXPECT_EQ(out[0], -3);
    EXPECT_EQ(out[1], 4);
}
