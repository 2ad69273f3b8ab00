/*
 * Stores records in a sample table and moves them through a dialog into a NodeMatrix, checking
 * values, row ids, axis and message boxes afterwards. Transfer holds the matrix, the record model
 * and the dialog; a test stores records first, then calls open, fills in the axis fields and
 * clicks apply. The combo index picks how a record gets its axis: 0 takes the values as they are,
 * 1 reads the axis from a position in the record, 2 takes it from typed ends and a count. With an
 * axis, values are interpolated linearly onto the targeted one and are 0 outside the stored range.
 */
#include "SampleDbFixture.h"

#include "database/dataBaseModel.h"
#include "database/loadDataFromBase2Tab.h"

#include "matrix/NodeMatrix.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace sampledb;
using VLT::Interfaces::NodeMatrix;

namespace {

const QString g1 = "{30000000-0000-0000-0000-000000000001}";
const QString g2 = "{30000000-0000-0000-0000-000000000002}";
const QString g3 = "{30000000-0000-0000-0000-000000000003}";

// The dialog over every stored record, in the order they were stored.
struct Transfer
{
    // The dialog holds pointers to target and model, so both are declared before it and outlive it
    // on destruction.
    NodeMatrix target{"T"};
    dataBaseModel model{nullptr};
    std::unique_ptr<loadDataFromBase2Tab> dialog;
    Answers answers;

    // The query is rerun and the rows are checked before the dialog is built, so records have to
    // be stored before this call. A second call replaces the dialog but keeps the target matrix
    // and its rows.
    void open(int choice, bool all = true)
    {
        model.resetQuery();
        for (int row = 0; row < model.rowCount(); ++row)
            model.setData(model.index(row, 0), Qt::Checked, Qt::CheckStateRole);
        dialog = std::make_unique<loadDataFromBase2Tab>(&target, &model);
        dialog->chemCoordCombo()->setCurrentIndex(choice);
        dialog->applyToAllCheck()->setChecked(all);
    }
    // Field row 0 describes the record's own axis, row 1 the axis the matrix has now and row 2 the
    // targeted one; the columns are start, end and number of points.
    void targeted(const QString& start, const QString& end, const QString& points)
    {
        dialog->axisEdit(2, 0)->setText(start);
        dialog->axisEdit(2, 1)->setText(end);
        dialog->axisEdit(2, 2)->setText(points);
    }
    QStringList edits(int row) const
    {
        return {dialog->axisEdit(row, 0)->text(), dialog->axisEdit(row, 1)->text(), dialog->axisEdit(row, 2)->text()};
    }
};

// Runs 1100, 1102, ..., 2498, which is (2498 - 1100) / 2 + 1 = 700 values.
arma::rowvec axis700() { return arma::regspace<arma::rowvec>(1100, 2, 2498); }

// Boxes are recorded as title, "|" and text, so a comparison covers both.
const QString mismatch = "Warning!|Data Length of the Current Sample don't Match the Existing Samples in Basic Table";

} // namespace

TEST(interpolateRowsToCoordinate, RefusesCoordinatesItCannotUse)
{
    // The last three arguments are start, end and count of the wanted axis. Each refusal is an
    // empty matrix, not an exception, so a caller has to test for it.
    const arma::mat rows{{1, 2, 3}};
    EXPECT_TRUE(interpolateRowsToCoordinate(rows, arma::rowvec{1, 3, 2}, 1, 3, 3).is_empty()) << "not monotone";
    EXPECT_TRUE(interpolateRowsToCoordinate(arma::mat(1, 1, arma::fill::ones), arma::rowvec{1.0}, 0, 1, 2).is_empty()) << "one value";
    EXPECT_TRUE(interpolateRowsToCoordinate(rows, arma::rowvec{1, 2}, 0, 1, 2).is_empty()) << "other length";
}

// y at x = 2, 4, ..., 10 resampled onto t = 0, 1, ..., 12 by hand: only
// t outside 2..10 is 0; t = 5 is the mean of the values at 4 and 6.
TEST(loadDataFromBase2Tab, LocatedOrTypedAxisResamplesOntoTheTargetedAxis)
{
    // The kinks of y show here: t = 7 lies midway between 5 and 10 and gives 7.5, t = 9 midway
    // between 10 and 20 and gives 15.
    const arma::rowvec expected{0, 0, 1, 2, 3, 4, 5, 7.5, 10, 15, 20, 0, 0};
    struct Case
    {
        const char* what;
        arma::rowvec x, y;
        int choice;
    } cases[] = {
        {"x row ascending", {2, 4, 6, 8, 10}, {1, 3, 5, 10, 20}, 1},
        {"x row descending", {10, 8, 6, 4, 2}, {20, 10, 5, 3, 1}, 1},
        {"typed axis", {}, {1, 3, 5, 10, 20}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyTable();
        // For the typed case c.x is empty, so the record has values and no axis of its own.
        store("r", c.y, c.x, QString(), g1);
        Transfer t;
        t.open(c.choice);
        if (c.choice == 1) {
            t.dialog->locationEdit()->setText("1");
        } else {
            EXPECT_EQ(t.edits(0)[2], "5") << "the typed count starts at the record's length";
            // With the count already at 5, the ends 2 and 10 describe 2, 4, 6, 8, 10, the same
            // axis the other two cases store.
            t.dialog->axisEdit(0, 0)->setText("2");
            t.dialog->axisEdit(0, 1)->setText("10");
        }
        t.targeted("0", "12", "13");
        t.dialog->applyButton()->click();
        EXPECT_TRUE(t.answers.boxes.isEmpty()) << t.answers.boxes.join("\n").toStdString();
        ASSERT_EQ(t.target.getMat()->n_rows, 1u);
        EXPECT_TRUE(arma::approx_equal(arma::rowvec(t.target.getMat()->row(0)), expected, "absdiff", 1e-12));
        EXPECT_TRUE(arma::approx_equal(t.target.getRowX(), arma::regspace<arma::rowvec>(0, 12), "absdiff", 0.0));
        EXPECT_EQ(t.target.getRowGUIDs(), QStringList{g1});
        // Applying also refreshes the fields for the matrix's axis, which was set by this first
        // transfer.
        EXPECT_EQ(t.edits(1), QStringList({"0", "12", "13"}));
    }
}

TEST(loadDataFromBase2Tab, LocationFillsTheTargetedAxisWithTheRowsEnds)
{
    emptyTable();
    // Ends with a fraction show that the fields take the stored values unrounded.
    store("r", arma::ones<arma::rowvec>(700), arma::linspace<arma::rowvec>(1100.7, 2499.9, 700));
    Transfer t;
    t.open(1);
    t.dialog->locationEdit()->setText("1");
    EXPECT_EQ(t.edits(2), QStringList({"1100.7", "2499.9", "700"}));
    // Position 1 found the axis; positions off either end and text that is no number give zeros
    // instead of leaving the previous ends in place.
    for (const char* outside : {"0", "3", "x"}) {
        t.dialog->locationEdit()->setText(outside);
        EXPECT_EQ(t.edits(2), QStringList({"0", "0", "0"})) << outside;
    }
    t.dialog->chemCoordCombo()->setCurrentIndex(2);
    EXPECT_EQ(t.edits(2)[2], "700");
    // Index 0 needs no axis, so the targeted fields are emptied and the position field is locked.
    t.dialog->chemCoordCombo()->setCurrentIndex(0);
    EXPECT_EQ(t.edits(2), QStringList({"", "", ""}));
    EXPECT_FALSE(t.dialog->locationEdit()->isEnabled());
}

TEST(loadDataFromBase2Tab, RecordsAsTheyAreIntoAnEmptyMatrix)
{
    emptyTable();
    arma::rowvec first = arma::linspace<arma::rowvec>(0, 1, 700);
    // Compared below for exact equality, so storing and reading back must not drop digits.
    first[3] = 1234.56789;
    store("a", first, {}, QString(), g1);
    store("b", arma::ones<arma::rowvec>(700), {}, QString(), g2);
    store("c", arma::ones<arma::rowvec>(699), {}, QString(), g3);
    Transfer t;
    t.open(0);
    t.dialog->applyButton()->click();
    // The first record fixes the width of the empty matrix at 700, and the third is then measured
    // against it.
    EXPECT_EQ(t.answers.boxes, QStringList{mismatch}) << "the 699-point record";
    ASSERT_EQ(t.target.getMat()->n_rows, 2u);
    ASSERT_EQ(t.target.getMat()->n_cols, 700u);
    EXPECT_EQ((*t.target.getMat())(0, 3), 1234.56789);
    EXPECT_TRUE(t.target.isX_Empty());
    EXPECT_EQ(t.target.getRowGUIDs(), QStringList({g1, g2}));
    // The refused record leaves the list as well, although it adds no row.
    EXPECT_EQ(t.dialog->samplesCombo()->count(), 0);
}

TEST(loadDataFromBase2Tab, ANewerAxisResamplesTheRowsAlreadyThere)
{
    emptyTable();
    store("r", 2 * axis700(), axis700(), QString(), g2);
    Transfer t;
    // Each value equals its own coordinate, so after linear interpolation the row must equal the
    // new axis; the stored record is twice that.
    t.target.setMatDataFromBase(arma::mat(axis700()), axis700(), {g1});
    t.open(1);
    EXPECT_EQ(t.edits(1), QStringList({"1100", "2498", "700"}));
    t.dialog->locationEdit()->setText("1");
    // The step stays (2500 - 1100) / 700 = 2, so the first 700 points fall on stored ones and just
    // the last is new.
    t.targeted("1100", "2500", "701");
    t.dialog->applyButton()->click();
    const arma::rowvec x = arma::linspace<arma::rowvec>(1100, 2500, 701);
    arma::mat expected = arma::join_cols(x, 2 * x);
    expected.col(700).zeros(); // 2500 lies beyond the stored 2498
    ASSERT_EQ(t.target.getMat()->n_cols, 701u);
    EXPECT_TRUE(arma::approx_equal(*t.target.getMat(), expected, "reldiff", 1e-12));
    EXPECT_TRUE(arma::approx_equal(t.target.getRowX(), x, "absdiff", 0.0));
    QStringList columns = t.target.getColGUIDs();
    EXPECT_EQ(columns.size(), 701);
    // removeDuplicates returns how many entries it dropped, so 0 means that the widened matrix has
    // 701 distinct column ids.
    EXPECT_EQ(columns.removeDuplicates(), 0);
    EXPECT_EQ(t.target.getRowGUIDs(), QStringList({g1, g2}));
    EXPECT_EQ(t.edits(1), QStringList({"1100", "2500", "701"}));
}

TEST(loadDataFromBase2Tab, AnswersSkipOrStopAndKeepWhatWasGathered)
{
    emptyTable();
    store("a", {1, 2}, {}, QString(), g1);
    store("b", {3, 4}, {}, QString(), g2);
    store("c", {5, 6, 7}, {}, QString(), g3);
    Transfer t;
    // One row of two values without an axis sets the width that later records must match.
    t.target.setMatDataFromBase(arma::mat{{0, 0}}, {}, {"{0}"});

    // No position and no targeted axis are given, so each record raises a question. Yes passes
    // over the record and goes on to the next, leaving the matrix at its one row.
    t.open(1);
    t.answers.button = QMessageBox::Yes;
    t.dialog->applyButton()->click();
    EXPECT_EQ(t.answers.boxes.size(), 3) << "one question per record";
    EXPECT_EQ(t.target.getMat()->n_rows, 1u);

    emptyTable();
    store("a", {1, 2}, {}, QString(), g1);
    store("b", {3, 4}, {}, QString(), g2);
    store("c", {5, 6, 7}, {}, QString(), g3);
    t.answers.boxes.clear();
    t.open(0);
    // No ends the run at the third record, whose 3 values do not fit 2 columns; the two rows
    // gathered before it are still written.
    t.answers.button = QMessageBox::No;
    t.dialog->applyButton()->click();
    EXPECT_EQ(t.answers.boxes, QStringList{mismatch});
    EXPECT_TRUE(arma::approx_equal(*t.target.getMat(), arma::mat{{0, 0}, {1, 2}, {3, 4}}, "absdiff", 0.0));
    EXPECT_EQ(t.dialog->samplesCombo()->currentText(), "c") << "the stopping record stays";
}

TEST(loadDataFromBase2Tab, ParametersThatDoNotFitTheRecord)
{
    emptyTable();
    store("r", {1, 3, 5, 10, 20}, {}, QString(), g1);
    Transfer t;
    t.open(1);
    t.dialog->applyButton()->click(); // no targeted axis
    EXPECT_EQ(t.answers.boxes, QStringList{"Warning!|Errors Happen, Please Check the Parameters!"});
    EXPECT_TRUE(t.target.isMatEmpty());
    // A failed transfer keeps the record in the list, so it can be tried again with other
    // parameters, as below.
    EXPECT_EQ(t.dialog->samplesCombo()->count(), 1);

    // A typed count other than the record's: the targeted ends are used for
    // the record's axis, 0, 3, ..., 12, read at t = 0, 1, ..., 12 by hand.
    t.answers.boxes.clear();
    t.dialog->chemCoordCombo()->setCurrentIndex(2);
    t.dialog->axisEdit(0, 2)->setText("4");
    t.targeted("0", "12", "13");
    t.dialog->applyButton()->click();
    EXPECT_EQ(t.answers.boxes, QStringList{"Warning!|No Chemical Coordinate Found, whether to Use Information of "
                                           "the Current File automatically?"});
    // The typed count 4 is replaced by the record's 5, and the ends come from the targeted row.
    EXPECT_EQ(t.edits(0), QStringList({"0", "12", "5"}));
    const double third = 1.0 / 3;
    // For example, t = 1 is a third of the way from 0 to 3, where y goes from 1 to 3, giving 1 +
    // 2/3.
    const arma::rowvec expected{1,        1 + 2 * third, 1 + 4 * third, 3,  3 + 2 * third, 3 + 4 * third, 5,
                                5 + 5 * third, 5 + 10 * third, 10, 10 + 10 * third, 10 + 20 * third, 20};
    ASSERT_EQ(t.target.getMat()->n_rows, 1u);
    EXPECT_TRUE(arma::approx_equal(arma::rowvec(t.target.getMat()->row(0)), expected, "absdiff", 1e-12));
}
