/*
 * Exercises the shared behaviour of VarSelectBaseDialog through a small subclass that counts runs
 * instead of computing anything. A test typically builds a Project, opens the dialog on its model,
 * adds matrices or row and column sets to the data list, then edits fields or clicks buttons and
 * reads back the widgets and getters. Where a click opens another dialog or a message, a Prompt
 * responder or an Answers object stands in for the user. Numbers in the fields count from 1, while
 * the index getters count from 0.
 */
#include "VarSelFixture.h"

#include "varsel/VarSelClassicalDialogs.h"
#include "dialogs/DefineRowRangeDlg.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QValidator>

#include <gtest/gtest.h>

using namespace varseltest;

namespace {

// The base with the cross-validation page and the LV limit, running nothing.
class ProbeDialog : public VarSelectBaseDialog
{
public:
    // The code passed in decides whether y is checked before a run: with 0x51100 a fractional y is
    // refused, as the class label test below shows.
    ProbeDialog(QAbstractItemModel* model, NodeBase* root, int code = 0x51000) : VarSelectBaseDialog(model, root)
    {
        m_methodCode = code;
        setupBaseUi(nullptr);
        connect(this, &VarSelectBaseDialog::updateRangeOfMaxPCSignal, this, &VarSelectBaseDialog::updateRangeOfMaxPC);
        m_maxLVSpin->setRange(1, 10000000);
    }
    // Tells a refused click, which leaves 0, from one that got as far as runSelection.
    int runs = 0;
    void doWhenFixedParaChanged() override {}
    void saveOtherPara() override {}
    bool isOtherParaChanged() override { return false; }
    void selfDoWhenMatChanged() override {}
    void setParaDefaultValue() override {}
    NodeCommandVarSel* command() const override { return nullptr; }
    // Replaces the actual computation, so the null returned by command() is not needed for a run
    // here.
    bool runSelection() override
    {
        ++runs;
        return true;
    }
    using VarSelectBaseDialog::getCVIndex;
};

void type(QLineEdit* field, const QString& text)
{
    // setText does not emit editingFinished, which normally comes from Return or from losing
    // focus. The signal is emitted by hand so that the field's checks run as they would after
    // typing.
    field->setText(text);
    emit field->editingFinished();
}

} // namespace

TEST(VarSelectBaseDialog, PreselectedMatrixOpensWithYAndSevenSystematicSegments)
{
    Project p;
    ProbeDialog dialog(&p.model, &p.root);
    EXPECT_FALSE(dialog.m_computeBtn->isEnabled());
    EXPECT_FALSE(dialog.m_forceIncludeEdit->isEnabled());
    p.add(dialog, p.m100);
    ASSERT_EQ(dialog.m_dataList->count(), 1);
    EXPECT_EQ(dialog.m_yCombo->count(), 2);
    EXPECT_EQ(dialog.m_yCombo->itemText(0), "y1");
    EXPECT_EQ(dialog.m_cvCombo->currentText(), "Systematic Selection(Mode 123123)");
    EXPECT_EQ(dialog.m_segNumSpin->value(), 7);
    EXPECT_EQ(dialog.m_samplesPerSegSpin->value(), 14);
    // 100 samples over 7 segments give 14 each with 2 left over, so the first two segments hold
    // 15. Samples are dealt out in turn, which puts 1, 8, 15, 22 and so on in the first segment.
    EXPECT_EQ(column(*dialog.m_segTable, 1), QStringList({"15", "15", "14", "14", "14", "14", "14"}));
    EXPECT_TRUE(column(*dialog.m_segTable, 2).at(0).startsWith("1,8,15,22,"));
    // 100 samples less the largest segment of 15, less one.
    EXPECT_EQ(dialog.m_maxLVSpin->minimum(), 1);
    EXPECT_EQ(dialog.m_maxLVSpin->maximum(), 84);
    EXPECT_TRUE(dialog.m_computeBtn->isEnabled());
    EXPECT_TRUE(dialog.m_removeBtn->isEnabled());
    EXPECT_FALSE(dialog.m_addBtn->isEnabled()); // a whole matrix stands alone

    // Removing keeps y and the segments, and disables what needs data.
    dialog.m_removeBtn->click();
    EXPECT_FALSE(dialog.m_removeBtn->isEnabled());
    EXPECT_FALSE(dialog.m_computeBtn->isEnabled());
    EXPECT_FALSE(dialog.m_forceExcludeEdit->isEnabled());
    EXPECT_EQ(dialog.m_yCombo->count(), 2);
    EXPECT_EQ(dialog.m_segTable->rowCount(), 7);
}

TEST(VarSelectBaseDialog, DataListTakesOneMatrixOrOneRowAndOneColumnSetOfTheSameMatrix)
{
    Project p;
    ProbeDialog dialog(&p.model, &p.root);
    // Makes the node current and reads the state of the add button without adding anything, so the
    // same node can be asked about again after the list has changed.
    auto addable = [&](NodeBase* node) {
        dialog.setCurrentMatrixIndex(p.indexOf(node));
        return dialog.m_addBtn->isEnabled();
    };
    EXPECT_TRUE(addable(p.m20));
    EXPECT_TRUE(addable(p.rows));
    p.add(dialog, p.rows);
    // Once a row set is in the list, a whole matrix and a second row set are refused; only the
    // column set can still join it.
    EXPECT_FALSE(addable(p.m20));
    EXPECT_FALSE(addable(p.rows));
    EXPECT_TRUE(addable(p.cols));
    p.add(dialog, p.cols);
    EXPECT_EQ(dialog.m_dataList->count(), 2);

    int samples = 0;
    QVector<QString> titles;
    int variables = 0;
    ASSERT_TRUE(dialog.getSampleNumAndYTitles(samples, titles));
    ASSERT_TRUE(dialog.getVarNum(variables));
    EXPECT_EQ(samples, 10);
    EXPECT_EQ(variables, 3);
    EXPECT_EQ(titles, QVector<QString>({"y1", "y2"}));
    // With 10 samples and 3 variables, the variables set the limit.
    EXPECT_EQ(dialog.getMaxComponentNum(), 3);
    NodeMatrix* data = dialog.getDataNode();
    ASSERT_NE(data, nullptr);
    // The sizes are asserted first because the element access below needs them. The third chosen
    // column is the sixth of the full matrix, so element (4, 2) of the cut equals (4, 5) of the
    // source.
    ASSERT_EQ(data->getMat()->n_rows, 10u);
    ASSERT_EQ(data->getMat()->n_cols, 3u);
    EXPECT_DOUBLE_EQ((*data->getMat())(4, 2), (*p.m100->getMat())(4, 5));
}

TEST(VarSelectBaseDialog, SegmentCountsSettleAndLeaveOneOutUsesEverySample)
{
    Project p;
    ProbeDialog dialog(&p.model, &p.root);
    p.add(dialog, p.m20);
    // 7 segments give 2 samples each, which give 10 segments.
    EXPECT_EQ(dialog.m_segNumSpin->value(), 10);
    EXPECT_EQ(dialog.m_samplesPerSegSpin->value(), 2);
    EXPECT_EQ(dialog.m_segTable->rowCount(), 10);

    // Index 0 is leave-one-out: 20 samples make 20 segments of one, and the segment count can no
    // longer be edited.
    dialog.m_cvCombo->setCurrentIndex(0);
    EXPECT_EQ(dialog.m_segTable->rowCount(), 20);
    EXPECT_EQ(dialog.m_segNumSpin->value(), 20);
    EXPECT_EQ(dialog.m_samplesPerSegSpin->value(), 1);
    EXPECT_FALSE(dialog.m_segNumSpin->isEnabled());
    EXPECT_EQ(column(*dialog.m_segTable, 2).at(19), "20");
}

TEST(VarSelectBaseDialog, CustomSegmentKeepsSamplesInRangeOnceAndNamesTheOnesInNoSegment)
{
    Project p;
    ProbeDialog dialog(&p.model, &p.root);
    p.add(dialog, p.m100);
    dialog.m_cvCombo->setCurrentIndex(4);
    EXPECT_TRUE(dialog.m_curSegEdit->isEnabled());
    // The text typed next goes to the current row of the table, so the row has to be chosen before
    // typing.
    dialog.m_segTable->setCurrentCell(1, 0);
    type(dialog.m_curSegEdit, "5,3,3,200");
    // 200 lies beyond the 100 samples and is dropped, the repeated 3 is kept once, and the rest is
    // sorted.
    EXPECT_EQ(dialog.m_segTable->item(1, 2)->text(), "3,5");
    EXPECT_EQ(dialog.m_segTable->item(1, 1)->text(), "2");
    // 3 and 5 left their segments (14 samples each before); the 15 samples
    // of segment 2 now belong to none.
    EXPECT_FALSE(dialog.m_segTable->item(2, 2)->text().split(',').contains("3"));
    EXPECT_EQ(dialog.m_segTable->item(2, 1)->text(), "13");
    EXPECT_EQ(dialog.m_segTable->item(4, 1)->text(), "13");
    // The edited segment held 2, 9, 16 and so on in steps of 7 up to 100, which makes 15 samples,
    // and neither 3 nor 5 was among them.
    const QStringList missing = dialog.m_notFoundEdit->text().split(',');
    EXPECT_EQ(missing.size(), 15);
    EXPECT_EQ(missing.first(), "2");
    EXPECT_EQ(missing.last(), "100");
    EXPECT_FALSE(dialog.m_buttonBox->button(QDialogButtonBox::Ok)->isEnabled());

    // Samples in no segment run in segment 0; the edited row is the second.
    const arma::Col<unsigned int> index = dialog.getCVIndex();
    // Element i stands for sample i + 1. Sample 2 gets 0 because it has no segment, whereas sample
    // 1 gets 0 because it really is in the first one, so a 0 alone does not tell the two apart.
    ASSERT_EQ(index.n_elem, 100u);
    EXPECT_EQ(index(1), 0u);
    EXPECT_EQ(index(2), 1u);
    EXPECT_EQ(index(0), 0u);
    EXPECT_EQ(index(5), 5u); // sample 6 stays in the sixth row's segment

    // Fewer segments drop the last rows.
    dialog.m_segNumSpin->setValue(5);
    EXPECT_EQ(dialog.m_segTable->rowCount(), 5);
}

TEST(VarSelectBaseDialog, ForcedFieldsDropOutOfRangeRepeatsAndIncludedNumbersNamingThemInTheTooltip)
{
    Project p;
    ProbeDialog dialog(&p.model, &p.root);
    p.add(dialog, p.m100); // 12 variables
    type(dialog.m_forceIncludeEdit, "3,3,0,999");
    EXPECT_EQ(dialog.m_forceIncludeEdit->text(), "3");
    // With 12 variables the valid numbers are 1 to 12. The tooltip names the out-of-range numbers
    // first, then the repeats, and the trailing space is part of the text.
    EXPECT_EQ(dialog.m_forceIncludeEdit->toolTip(), "0 999 are out of range. 3 are repetitive. ");
    type(dialog.m_forceExcludeEdit, "3,7");
    // 3 is already forced in, so the exclude field gives it up and keeps 7.
    EXPECT_EQ(dialog.m_forceExcludeEdit->text(), "7");
    EXPECT_EQ(dialog.m_forceExcludeEdit->toolTip(), "3 had been in forceInclude lineEdit. ");
    // An empty part between commas disappears without a message, the typed order is kept, and the
    // tooltip of the previous edit is cleared.
    type(dialog.m_forceIncludeEdit, "12,,4");
    EXPECT_EQ(dialog.m_forceIncludeEdit->text(), "12,4");
    EXPECT_TRUE(dialog.m_forceIncludeEdit->toolTip().isEmpty());
    // The getter sorts and counts from 0, so "12,4" becomes 3 and 11.
    EXPECT_EQ(arma::conv_to<std::vector<unsigned int>>::from(dialog.getForceIncludeIndex()),
              std::vector<unsigned int>({3, 11}));
    EXPECT_EQ(arma::conv_to<std::vector<unsigned int>>::from(dialog.getForceExcludeIndex()),
              std::vector<unsigned int>({6}));

    // Neither a leading 0 nor a leading comma can be typed.
    int pos = 0;
    // validate takes both arguments by non-const reference, so it needs named variables rather
    // than literals.
    QString text = "0,3";
    EXPECT_EQ(dialog.m_forceIncludeEdit->validator()->validate(text, pos), QValidator::Invalid);
    text = ",3";
    EXPECT_EQ(dialog.m_forceIncludeEdit->validator()->validate(text, pos), QValidator::Invalid);
}

TEST(VarSelectBaseDialog, SelectButtonsFillTheForcedFieldsFromTheColumnRangeDialog)
{
    Project p;
    ProbeDialog dialog(&p.model, &p.root);
    p.add(dialog, p.m100); // 12 variables
    ASSERT_TRUE(dialog.m_includeSelectBtn->isVisibleTo(&dialog));
    ASSERT_TRUE(dialog.m_includeSelectBtn->isEnabled());

    // The dialog opens on the field's text. What it hands back to the exclude
    // field passes that field's checks; the include field keeps it as chosen
    // until it is next edited, and the run reads each number in range once.
    QString shown;
    QString answer = "5,3,12,5";
    int result = QDialog::Accepted;
    // The responder captures the locals by reference, so later changes to answer and result steer
    // the next click without installing it again. Any dialog other than the column range one is
    // rejected.
    Prompt::setResponder([&](QDialog& d) {
        auto* range = qobject_cast<DefineColRangeDlg*>(&d);
        if (range == nullptr)
            return int(QDialog::Rejected);
        shown = range->m_rangeLineEdit->text();
        range->m_rangeLineEdit->setText(answer);
        return result;
    });
    type(dialog.m_forceIncludeEdit, "2");
    dialog.m_includeSelectBtn->click();
    EXPECT_EQ(shown, "2");
    EXPECT_EQ(dialog.m_forceIncludeEdit->text(), "5,3,12,5");
    EXPECT_TRUE(dialog.m_forceIncludeEdit->toolTip().isEmpty());
    // The repeated 5 still stands in the field but is read only once: 5,3,12,5 gives 2, 4 and 11.
    EXPECT_EQ(arma::conv_to<std::vector<unsigned int>>::from(dialog.getForceIncludeIndex()),
              std::vector<unsigned int>({2, 4, 11}));
    answer = "3,7";
    dialog.m_excludeSelectBtn->click();
    EXPECT_EQ(dialog.m_forceExcludeEdit->text(), "7");
    // Entering the same text again runs the field's own checks, which now remove the second 5.
    type(dialog.m_forceIncludeEdit, dialog.m_forceIncludeEdit->text());
    EXPECT_EQ(dialog.m_forceIncludeEdit->text(), "5,3,12");

    // Cancel keeps the field.
    result = QDialog::Rejected;
    answer = "1";
    dialog.m_excludeSelectBtn->click();
    EXPECT_EQ(dialog.m_forceExcludeEdit->text(), "7");
    // The responder refers to locals of this test, so it has to be cleared before they go out of
    // scope.
    Prompt::setResponder({});
}

// The variables forced in by the range dialog all fit under the maximum
// number of variables: a smaller maximum is raised to their count.
TEST(VarSelectBaseDialog, ForcedInColumnsRaiseTheMaximumNumberOfVariables)
{
    Project p;
    ProbeDialog dialog(&p.model, &p.root);
    p.add(dialog, p.m100); // 12 variables
    // The upper bound of 12 leaves room for the raised values, which setValue would otherwise
    // clamp.
    dialog.m_maxVarNumSpin->setRange(1, 12);
    QString answer;
    Prompt::setResponder([&](QDialog& d) {
        auto* range = qobject_cast<DefineColRangeDlg*>(&d);
        if (range == nullptr)
            return int(QDialog::Rejected);
        range->m_rangeLineEdit->setText(answer);
        return int(QDialog::Accepted);
    });
    const struct
    {
        int before;
        const char* include;
        const char* exclude;
        int after;
    } cases[] = {
        {2, "1,2,5,9", "", 4},   // raised to the four chosen columns
        {2, "5,5,9", "", 3},     // to every part chosen, a repeat too
        {6, "1,2,5,9", "", 6},   // a larger maximum stays
        {2, "", "3,4,6", 2},     // excluded columns leave it alone
    };
    for (const auto& c : cases) {
        // Both fields are emptied so that columns from the previous case neither count towards the
        // maximum nor clash with the next choice.
        dialog.m_forceIncludeEdit->clear();
        dialog.m_forceExcludeEdit->clear();
        dialog.m_maxVarNumSpin->setValue(c.before);
        if (*c.include) {
            answer = c.include;
            dialog.m_includeSelectBtn->click();
        }
        if (*c.exclude) {
            answer = c.exclude;
            dialog.m_excludeSelectBtn->click();
        }
        EXPECT_EQ(dialog.m_maxVarNumSpin->value(), c.after) << c.include << "|" << c.exclude;
    }
    Prompt::setResponder({});
}

TEST(VarSelectBaseDialog, CentringAndScalingCodesRoundTrip)
{
    Project p;
    ProbeDialog dialog(&p.model, &p.root);
    for (int code : {0, 1, 2, -1, 7}) {
        dialog.setCenterMethodIndex(code);
        dialog.setScaleMethodIndex(code);
        // Codes 0 to 2 come back unchanged; anything else, such as 7, reads back as -1.
        const int expected = code >= 0 && code <= 2 ? code : -1;
        EXPECT_EQ(dialog.getCenterMethod(), expected) << code;
        EXPECT_EQ(dialog.getScaleMethod(), expected) << code;
    }
    dialog.setScaleMethodIndex(0);
    EXPECT_EQ(dialog.m_scaleCombo->currentText(), "Square Standard Deviation");
}

TEST(VarSelectBaseDialog, ClassLabelMethodsRefuseFractionalYBeforeAnyRun)
{
    struct Case
    {
        const char* name;
        arma::vec y;
        bool runs;
    };
    // What counts is whether each value is whole, not its sign: -1.0 and 0.0 pass, while a single
    // 1.5 is enough to refuse the run.
    const Case cases[] = {
        {"integers", arma::vec{1.0, 2.0, 1.0, 2.0}, true},
        {"negative and zero", arma::vec{-1.0, 0.0, -1.0, 0.0}, true},
        {"a fraction", arma::vec{1.0, 1.5, 2.0, 2.0}, false},
    };
    for (const Case& c : cases) {
        Project p;
        new YMatrix("Y4", classData(4, 5), arma::mat(c.y), &p.root);
        // The matrix was attached straight to the node tree, so the model is reset to pick it up
        // before the dialog uses it.
        p.model.beginResetModel();
        p.model.endResetModel();
        ProbeDialog dialog(&p.model, &p.root, 0x51100);
        // The pointer to the new matrix was not kept; it is found again as the last child of the
        // root.
        p.add(dialog, p.root.GetChildren().last());
        // Leave-one-out gives each of the four samples a segment of its own.
        dialog.m_cvCombo->setCurrentIndex(0);
        Answers answers;
        dialog.m_computeBtn->click();
        EXPECT_EQ(dialog.runs, c.runs ? 1 : 0) << c.name;
        EXPECT_EQ(answers.texts, c.runs ? QStringList()
                                        : QStringList("Please Select Class Label y (Each element in the y vector is "
                                                      "an integer) First."))
            << c.name;
    }
    // A value method takes any y.
    Project p;
    ProbeDialog values(&p.model, &p.root, 0x51000);
    p.add(values, p.m20);
    values.m_yCombo->setCurrentIndex(1);
    Answers answers;
    values.m_computeBtn->click();
    EXPECT_EQ(values.runs, 1);
}

TEST(VarSelectBaseDialog, RunWithoutDataAskForData)
{
    Project p;
    ProbeDialog dialog(&p.model, &p.root, 0x51100);
    // A y entry is put in by hand, so the missing data is what the message reports and not a
    // missing y.
    dialog.m_yCombo->addItem("y1");
    Answers answers;
    // The slot is called directly because the compute button is disabled without data, and click()
    // does nothing on a disabled button.
    dialog.on_computeBtn_clicked_base();
    EXPECT_EQ(answers.texts, QStringList("Please Select Data Set First."));
    EXPECT_EQ(dialog.runs, 0);
}
