// The six partition dialogs: their own rows, the splits they make and the
// refusals that end in "Calculation Failed".
#include "PartitionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace partitiontest;

namespace {

// The two sets the last OK added to the matrix's "Row Sets" folder.
std::pair<QVector<int>, QVector<int>> madeRows(const Project& p)
{
    // GetSubNode is called with false, and the failure tests below expect nullptr from that call
    // when no set was made. The matrix of Project must therefore already own the folder, as the
    // result is used here without a null check.
    NodeBase* folder = p.matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, false);
    const QList<NodeBase*> children = folder->GetChildren();
    // The folder starts with one set, the count the manual test expects after a refusal, so the
    // first accepted split brings it to 3. With fewer, two empty vectors come back, and the
    // caller's comparison fails instead of at() going out of range.
    if (children.size() < 3)
        return {};
    // Each OK appends the calibration set and then the validation set, so the last two children
    // are the newest pair however many earlier pairs the folder holds.
    return {p.rowsOf(children.at(children.size() - 2)), p.rowsOf(children.last())};
}

int setCount(const Project& p)
{
    return p.matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, false)->GetChildren().size();
}

bool pValueShown(SamplePartitionDistanceDialog& dialog)
{
    // isVisibleTo asks whether the widget would show if the dialog did. isVisible would be false
    // throughout for a dialog that has not been shown.
    return dialog.m_pValue->isVisibleTo(&dialog) && dialog.m_pValueLabel->isVisibleTo(&dialog);
}

} // namespace

TEST(SamplePartitionDialogs, TitlesAndTheDistanceRows)
{
    Project p;
    SamplePartition_KS_Dialog ks(p.model.get(), &p.root);
    SamplePartition_SPXY_Dialog spxy(p.model.get(), &p.root);
    SamplePartition_PCAScores_Dialog pca(p.model.get(), &p.root);
    EXPECT_EQ(ks.windowTitle(), "Kennard-Stone");
    EXPECT_EQ(spxy.windowTitle(), "SPXY Partition");
    EXPECT_EQ(pca.windowTitle(), "PCA-Score Kennard-Stone");
    // The casts give the braced list a single element type; three different pointer types would
    // not deduce one.
    for (SamplePartitionDistanceDialog* d : {static_cast<SamplePartitionDistanceDialog*>(&ks),
                                              static_cast<SamplePartitionDistanceDialog*>(&spxy),
                                              static_cast<SamplePartitionDistanceDialog*>(&pca)}) {
        ASSERT_EQ(d->m_distanceMeasure->count(), 16);
        EXPECT_EQ(d->m_distanceMeasure->itemText(5), "Kowalski");
        EXPECT_EQ(d->m_distanceMeasure->itemText(15), "Bray Curtis");
        EXPECT_EQ(d->m_pValue->minimum(), -100);
        EXPECT_EQ(d->m_pValue->maximum(), 100);
        EXPECT_EQ(d->m_pValue->value(), 1);
        EXPECT_FALSE(pValueShown(*d));
        // Stepping through the whole list checks both changes: the field appears on going from 4
        // to 5 and must be hidden again on going from 5 to 6.
        for (int i = 0; i < 16; ++i) {
            d->m_distanceMeasure->setCurrentIndex(i);
            EXPECT_EQ(pValueShown(*d), i == 5) << i;
        }
    }
    EXPECT_EQ(ks.m_distanceMeasure->itemData(0).toInt(), 0);
    // The loop left the first three dialogs on item 15, so the default choice can be read only
    // from a new dialog.
    SamplePartition_PCAScores_Dialog fresh(p.model.get(), &p.root);
    EXPECT_EQ(fresh.m_distanceMeasure->currentText(), "Mahalanobis");
    EXPECT_EQ(fresh.m_centerMethod->currentData().toInt(), -1);
    EXPECT_EQ(fresh.m_scaleMethod->currentData().toInt(), -1);
    EXPECT_EQ(fresh.m_scaleMethod->itemText(1), "Square Standard Deviation");
}

TEST(SamplePartitionDialogs, KennardStoneAndPcaScoresTakeTheFarthestSamplesFirst)
{
    // Rows (v, 2v): the Kennard-Stone order of v, worked out by hand and with
    // every choice ahead of the next best by at least 0.3, is
    // 1, 0, 6, 9, 2, 5, 4, 7, 8, 3. One uncentred component has scores
    // proportional to v, so the PCA-scores dialog (Mahalanobis on one column)
    // gives the same order.
    const arma::vec v{0.0, 19.5, 6.0, 6.3, 17.8, 11.7, 9.4, 15.5, 0.6, 14.1};
    const arma::mat data = arma::join_rows(v, 2.0 * v);
    // The calibration count is left at its default, which for ten rows is 8, so the last two picks
    // form the validation set.
    const QVector<int> calibration{1, 0, 6, 9, 2, 5, 4, 7};
    const QVector<int> validation{8, 3};
    for (bool pcaScores : {false, true}) {
        // Each pass builds its own tree, so the folder holds just the two sets of that pass and
        // the count of 2 below is exact.
        NodeProject root(QStringLiteral("P"));
        NodeMatrix* m = makeMatrix(QStringLiteral("M"), data, arma::mat(), arma::mat(), &root);
        ProjectTreeModel model(&root);
        Boxes boxes;
        std::unique_ptr<SamplePartitionBaseDialog> dialog;
        if (pcaScores)
            dialog = std::make_unique<SamplePartition_PCAScores_Dialog>(&model, &root);
        else
            dialog = std::make_unique<SamplePartition_KS_Dialog>(&model, &root);
        dialog->addMatrix(true);
        pressOK(*dialog);
        EXPECT_TRUE(boxes.texts.isEmpty());
        NodeBase* folder = m->GetSubNode(NodeBase::NT_NodeFoldRowSets, false);
        // These two checks must be ASSERTs, because the loop below dereferences the folder and
        // reads children 0 and 1.
        ASSERT_NE(folder, nullptr);
        ASSERT_EQ(folder->GetChildren().size(), 2);
        QVector<int> rows[2];
        // The sets store row GUIDs, so each is turned back into its position in the matrix. The
        // order is kept, which lets the comparison check the order of picking and not just
        // membership.
        for (int s = 0; s < 2; ++s)
            for (const QString& guid : static_cast<NodeMatrixSubSet*>(folder->GetChildren().at(s))->getRowGUIDs())
                rows[s] << m->getRowGUIDs().indexOf(guid);
        EXPECT_EQ(rows[0], calibration) << pcaScores;
        EXPECT_EQ(rows[1], validation) << pcaScores;
    }
}

TEST(SamplePartitionDialogs, PcNumFollowsTheData)
{
    NodeProject root(QStringLiteral("P"));
    NodeMatrix* wide = makeMatrix(QStringLiteral("Wide"), arma::randu<arma::mat>(10, 50), arma::mat(), arma::mat(), &root);
    NodeMatrix* narrow = makeMatrix(QStringLiteral("Narrow"), lineData(10), arma::mat(), arma::mat(), &root);
    ProjectTreeModel model(&root);
    SamplePartition_PCAScores_Dialog dialog(&model, &root);
    // With no data chosen the range collapses to 1..1.
    EXPECT_EQ(dialog.m_pcNum->minimum(), 1);
    EXPECT_EQ(dialog.m_pcNum->maximum(), 1);
    dialog.setCurrentTreeIndex(model.index(0, 0));
    dialog.addMatrix(true);
    EXPECT_EQ(dialog.m_pcNum->minimum(), 1);
    // For 10 rows by 50 columns the limit is the smaller dimension, 10.
    EXPECT_EQ(dialog.m_pcNum->maximum(), 10);
    EXPECT_EQ(dialog.m_pcNum->value(), 2);
    // The 1 set here has to survive both the removal and the next add, although the first add
    // moved the value to 2.
    dialog.m_pcNum->setValue(1);
    dialog.m_removeBtn->click();
    EXPECT_EQ(dialog.m_pcNum->maximum(), 1);
    dialog.setCurrentTreeIndex(model.index(1, 0));
    dialog.addMatrix(true);
    EXPECT_EQ(dialog.m_pcNum->maximum(), 2);
    EXPECT_EQ(dialog.m_pcNum->value(), 1);
    // Removing the wide matrix must also take it off the chosen list, or its GUID would still
    // stand here beside the narrow one.
    EXPECT_EQ(dialog.chosenGUIDs(), QStringList{narrow->GetGUID()});
    (void)wide;
}

TEST(SamplePartitionDialogs, PcaScoresOfDataThePcaCannotTakeFail)
{
    NodeProject root(QStringLiteral("P"));
    makeMatrix(QStringLiteral("Zeros"), arma::mat(10, 4, arma::fill::zeros), arma::mat(), arma::mat(), &root);
    ProjectTreeModel model(&root);
    for (int scale : {-1, 1}) {
        // A new Boxes for each pass keeps the message of the first refusal out of the exact
        // comparison in the second.
        Boxes boxes;
        SamplePartition_PCAScores_Dialog dialog(&model, &root);
        dialog.setCurrentTreeIndex(model.index(0, 0));
        dialog.addMatrix(true);
        PanelLists::selectByValue(dialog.m_scaleMethod, scale);
        // This replaces the default Mahalanobis measure, so the refusal does not depend on a
        // covariance of scores that do not vary. selectByValue goes by item data, not by list
        // position.
        PanelLists::selectByValue(dialog.m_distanceMeasure, 0);
        pressOK(dialog);
        EXPECT_EQ(boxes.texts, QStringList{"Information|Calculation Failed"}) << scale;
        // A refused run must leave no child under the matrix, not even an empty folder. Both
        // passes share the tree, so a leftover from the first would also fail the second.
        EXPECT_TRUE(root.GetChildren().first()->GetChildren().isEmpty()) << scale;
    }
}

TEST(SamplePartitionDialogs, ResponsesAreNeededBySpxyAndYUniform)
{
    Project p;
    SamplePartition_SPXY_Dialog spxy(p.model.get(), &p.root);
    SamplePartition_YUniform_Dialog uniform(p.model.get(), &p.root);
    EXPECT_EQ(uniform.windowTitle(), "Y Uniform Sample Partition");
    for (SamplePartitionBaseDialog* d : {static_cast<SamplePartitionBaseDialog*>(&spxy),
                                          static_cast<SamplePartitionBaseDialog*>(&uniform)}) {
        EXPECT_FALSE(p.addEnabledFor(*d, p.noResponses));
        EXPECT_TRUE(p.addEnabledFor(*d, p.matrix));
        EXPECT_TRUE(p.addEnabledFor(*d, p.rows));
        // Added all the same (as the main window does): no response to choose, so OK fails.
        Boxes boxes;
        p.choose(*d, p.noResponses);
        pressOK(*d);
        EXPECT_EQ(boxes.texts, QStringList{"Information|Calculation Failed"});
        // The null result shows that the refusal came before any folder was created.
        EXPECT_EQ(p.noResponses->GetSubNode(NodeBase::NT_NodeFoldRowSets, false), nullptr);
    }
    EXPECT_EQ(spxy.m_yTitles->count(), 0);
    EXPECT_EQ(uniform.m_yTitles->count(), 0);
}

TEST(SamplePartitionDialogs, SpxyAndYUniformSplitByTheChosenResponse)
{
    {
        Project p;
        Boxes boxes;
        SamplePartition_SPXY_Dialog dialog(p.model.get(), &p.root);
        p.choose(dialog, p.matrix);
        EXPECT_EQ(dialog.m_yTitles->count(), 1);
        EXPECT_EQ(dialog.m_yTitles->itemText(0), "y");
        pressOK(dialog);
        EXPECT_TRUE(boxes.texts.isEmpty());
        auto [calibration, validation] = madeRows(p);
        EXPECT_EQ(calibration.size(), 8);
        EXPECT_EQ(validation.size(), 2);
        // The sizes add up to ten, so a sorted union equal to 0..9 proves that no row is missing
        // and none is in both sets. The order SPXY picks them in is not checked.
        QVector<int> all = calibration + validation;
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
    {
        // Responses 7 3 10 1 5 9 2 8 4 6; N = 4 takes ranks 0, 3, 6, 9: responses 1, 4, 7, 10.
        Project p;
        Boxes boxes;
        SamplePartition_YUniform_Dialog dialog(p.model.get(), &p.root);
        p.choose(dialog, p.matrix);
        dialog.m_calibrationNum->setValue(4);
        pressOK(dialog);
        EXPECT_TRUE(boxes.texts.isEmpty());
        // Both sets are listed by rising response, not by row number. Responses 1, 4, 7, 10 stand
        // in rows 3, 8, 0, 2, and the remaining 2, 3, 5, 6, 8, 9 in rows 6, 1, 4, 9, 7, 5.
        EXPECT_EQ(madeRows(p), (std::pair<QVector<int>, QVector<int>>{{3, 8, 0, 2}, {6, 1, 4, 9, 7, 5}}));
    }
}

TEST(SamplePartitionDialogs, RandomSplitsCoverEveryRowOnceInAscendingOrder)
{
    Project p;
    // The runs share one project, so the folder grows by two sets each time and madeRows reads the
    // newest pair. The picks are random, so the checks cover sizes, order and coverage rather than
    // particular rows.
    for (int run = 0; run < 3; ++run) {
        Boxes boxes;
        SamplePartition_rand_Dialog dialog(p.model.get(), &p.root);
        EXPECT_EQ(dialog.windowTitle(), "Random Partition");
        p.choose(dialog, p.matrix);
        pressOK(dialog);
        EXPECT_TRUE(boxes.texts.isEmpty());
        auto [calibration, validation] = madeRows(p);
        EXPECT_EQ(calibration.size(), 8);
        EXPECT_EQ(validation.size(), 2);
        EXPECT_TRUE(std::is_sorted(calibration.begin(), calibration.end()));
        EXPECT_TRUE(std::is_sorted(validation.begin(), validation.end()));
        QVector<int> all = calibration + validation;
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
    // Too few samples: the random dialog fails like the others.
    Boxes boxes;
    SamplePartition_rand_Dialog dialog(p.model.get(), &p.root);
    p.choose(dialog, p.small);
    pressOK(dialog);
    EXPECT_EQ(boxes.texts, QStringList{"Information|Calculation Failed"});
    EXPECT_EQ(p.small->GetSubNode(NodeBase::NT_NodeFoldRowSets, false), nullptr);
}

TEST(SamplePartitionDialogs, ManualTakesTheTypedRows)
{
    const QString failed = "Information|Calculation Failed";
    struct Case
    {
        const char* text;
        // The expected messages in order; an empty list marks a case that must be accepted. A
        // warning about the text is followed by the general failure, while a wrong number of rows
        // gives the failure alone.
        QStringList boxes;
        QVector<int> calibration; // expected sets when accepted
        QVector<int> validation;
    };
    // Typed numbers count from 1 and the expected rows from 0: "1,3,5-7" gives 0, 2, 4, 5, 6, and
    // the rows left over form the validation set in ascending order. A falling range keeps its
    // direction, so "7-3,10" gives 6, 5, 4, 3, 2, 9.
    const Case cases[] = {
        {"1,3,5-7", {}, {0, 2, 4, 5, 6}, {1, 3, 7, 8, 9}},
        {" 7-3,10 ", {}, {6, 5, 4, 3, 2, 9}, {0, 1, 7, 8}},
        {"2,2", {"Warning!|Some Row No. is repeated!", failed}, {}, {}},
        {"1-3,2", {"Warning!|Some Row No. is repeated!", failed}, {}, {}},
        {"0", {"Warning!|Row No. is too Large!", failed}, {}, {}},
        {"11", {"Warning!|Row No. is too Large!", failed}, {}, {}},
        {"9-12", {"Warning!|Row No. is too Large!", failed}, {}, {}},
        {"1--3", {"Warning!|Calibration Set No. contains illegal character!", failed}, {}, {}},
        {",,", {"Warning!|Calibration Set No. is Empty!", failed}, {}, {}},
        {"", {"Warning!|Calibration Set No. is Empty!", failed}, {}, {}},
        {"3-", {failed}, {}, {}},
        {"4", {failed}, {}, {}},          // one row: the count cannot go below 2
        {"1-9", {failed}, {}, {}},        // all rows but one: it cannot go above 8
    };
    for (const Case& c : cases) {
        // A new project for each case lets the refusal branch compare the set count with its
        // starting value of 1.
        Project p;
        Boxes boxes;
        SamplePartition_Manual_Dialog dialog(p.model.get(), &p.root);
        EXPECT_EQ(dialog.windowTitle(), "Manual");
        // The counts are hidden here because the typed rows decide them, yet the fields still
        // exist and are read after an accepted split.
        EXPECT_FALSE(dialog.m_calibrationNum->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.m_validationNumLabel->isVisibleTo(&dialog));
        p.choose(dialog, p.matrix);
        // setText does not drop text the validator would refuse, so the padded case with its
        // spaces still reaches the code behind OK.
        dialog.m_calibrationSetNo->setText(QString::fromLatin1(c.text));
        pressOK(dialog);
        EXPECT_EQ(boxes.texts, c.boxes) << c.text;
        if (c.boxes.isEmpty()) {
            EXPECT_EQ(madeRows(p), std::make_pair(c.calibration, c.validation)) << c.text;
            // The hidden count fields must end up agreeing with the sets made: 5 and 5 for the
            // first case, 6 and 4 for the second.
            EXPECT_EQ(dialog.m_calibrationNum->value(), c.calibration.size());
            EXPECT_EQ(dialog.m_validationNum->value(), c.validation.size());
        } else {
            EXPECT_EQ(setCount(p), 1) << c.text;
            // A refusal must not close the dialog as accepted.
            EXPECT_NE(dialog.result(), QDialog::Accepted) << c.text;
        }
    }

    // The validator lets only digits, commas and dashes in.
    Project p;
    SamplePartition_Manual_Dialog dialog(p.model.get(), &p.root);
    // validate takes the text and the position by non-const reference, so both have to be
    // variables.
    QString text = QStringLiteral("1,a");
    int position = 0;
    // Invalid, unlike Intermediate, makes the line edit refuse the keystroke, so a letter cannot
    // be typed at all.
    EXPECT_EQ(dialog.m_calibrationSetNo->validator()->validate(text, position), QValidator::Invalid);
    text = QStringLiteral("1,3-5");
    EXPECT_EQ(dialog.m_calibrationSetNo->validator()->validate(text, position), QValidator::Acceptable);
}
