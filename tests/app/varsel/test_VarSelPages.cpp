/*
 * Checks the parameter pages for variable selection: how the text of forced variable lists is read
 * and written, which defaults each page shows, and where a page stores its values. Pages come from
 * the panel factory in two forms. A default panel uses the command it is given to pick the page
 * and then works on the shared store of defaults, while a panel made for a command edits that
 * command. Since the store is a singleton, tests that read it hold a FreshDefaults object, created
 * before any panel.
 */
#include "panels/ParameterPanelFactory.h"
#include "varsel/pages/VarSelMWPLSPage.h"
#include "varsel/pages/VarSelParameterPages.h"
#include "varsel/pages/VarSelSamplingPages.h"

#include "prefs/NodeDefultValue.h"
#include "varsel/NodeCommandVarSelCarsPLS.h"
#include "varsel/NodeCommandVarSelClassSeparation.h"
#include "varsel/NodeCommandVarSelMCUVE.h"
#include "varsel/NodeCommandVarSelMW.h"
#include "varsel/NodeCommandVarSelRandomfrog.h"
#include "varsel/NodeCommandVarSelSPlot.h"
#include "varsel/NodeCommandVarSelSR.h"
#include "varsel/NodeCommandVarSelStepMLR.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/NodeCommandVarSelVIP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QValidator>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace VLT::Interfaces;

namespace {

std::vector<unsigned int> indices(const QString& text)
{
    // Copied to a standard vector so that the test framework can compare the lists with == and
    // print them when they differ.
    const arma::Col<unsigned int> v = basicParaDlg::textIndices(text);
    return std::vector<unsigned int>(v.begin(), v.end());
}

// A fresh default-parameter store for each test.
struct FreshDefaults
{
    // Released at both ends: before, so that values changed by other tests are gone, and after, so
    // that this test's changes don't reach the next one.
    FreshDefaults() { NodeDefultValue::releaseInstance(); }
    ~FreshDefaults() { NodeDefultValue::releaseInstance(); }
};

} // namespace

TEST(VarSelPages, ForcedListTextReadsAsIndices)
{
    // The text counts variables from 1 and the result from 0. Order and duplicates are kept, a 0
    // names no variable and is dropped, and leading zeros don't matter. 4294967296 is the largest
    // number accepted, as its index 4294967295 still fits in an unsigned int.
    const struct
    {
        const char* text;
        std::vector<unsigned int> indices;
    } rows[] = {
        {"", {}},
        {"1,5,10", {0, 4, 9}},
        {"3,0,12", {2, 11}},
        {"5,5", {4, 4}},
        {"7,2", {6, 1}},
        {"1,05", {0, 4}},
        {"1", {0}},
        {"12", {11}},
        // Half-typed lists and numbers no index holds are dropped, never written as index 0 - 1.
        {"4,,6", {3, 5}},
        {"4,", {3}},
        {"00,2", {1}},
        {"4294967296", {4294967295u}},
        {"4294967297,3", {2}},
        {"99999999999999999999999,3", {2}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(indices(QString::fromLatin1(row.text)), row.indices) << row.text;

    EXPECT_EQ(basicParaDlg::indexText({0, 4, 9}), QStringLiteral("1,5,10"));
    EXPECT_EQ(basicParaDlg::indexText({}), QString());
    // The largest index shows why one must be added in a wider type: in 32 bits, 4294967295 + 1
    // would wrap to 0.
    EXPECT_EQ(basicParaDlg::indexText({std::numeric_limits<unsigned int>::max()}), QStringLiteral("4294967296"));
}

TEST(VarSelPages, ForcedListEditAcceptsDigitsAndCommasFromOneOn)
{
    NodeCommandVarSelFisherCoeff fisher;
    auto page = std::make_unique<varSelect_FisherCoeff_ParaDlg>(&fisher);
    const QValidator* validator = page->m_forceIncludeEdit->validator();
    ASSERT_NE(validator, nullptr);
    // Half-typed lists such as "3," and "12,,4" count as acceptable, which fits the reader above
    // that skips empty entries.
    for (const char* text : {"", "1", "1,05", "3,", "12,,4"}) {
        // validate() takes the text and the position by non-const reference and may change them,
        // so each case needs its own copies.
        QString t = QString::fromLatin1(text);
        int pos = 0;
        EXPECT_EQ(validator->validate(t, pos), QValidator::Acceptable) << text;
    }
    for (const char* text : {"0", ",1", "1;2", "a", "-3"}) {
        QString t = QString::fromLatin1(text);
        int pos = 0;
        // Tested as not acceptable rather than invalid, because a validator may also answer that
        // the text is intermediate.
        EXPECT_NE(validator->validate(t, pos), QValidator::Acceptable) << text;
    }
}

TEST(VarSelPages, WithoutANodeThePagesShowTheStoredDefaults)
{
    FreshDefaults fresh;
    // The commands are declared before the panels, so they are destroyed after them.
    NodeCommandVarSelPLSUVE uveMethod;
    NodeCommandVarSelPCRMCUVE mcuveMethod;
    NodeCommandVarSelVIPPLS vipMethod;
    NodeCommandVarSelSRPCR srMethod;
    NodeCommandVarSelOplsSPlot splotMethod;
    NodeCommandVarSelFisherCoeff fisherMethod;
    NodeCommandVarSelWeightedW weightedMethod;
    NodeCommandVarSelStepMLR stepMethod;

    ParameterPanel uve = createDefaultParameterPanel(&uveMethod);
    auto* u = uve.as<varSelect_UVE_PLS_ParaDlg>();
    ASSERT_NE(u, nullptr);
    // The command passed in just chose the page; the page is not bound to it and shows the stored
    // record.
    EXPECT_EQ(u->m_node, nullptr);
    EXPECT_EQ(u->m_cvTypeCombo->currentText(), QStringLiteral("Systematic Selection(Mode 123123)"));
    EXPECT_EQ(u->m_foldSpin->value(), 7);
    EXPECT_EQ(u->m_maxPCSpin->value(), 7);
    EXPECT_EQ(u->m_startIndexSpin->value(), 1);
    EXPECT_EQ(u->m_noisVarNumSpin->value(), 100);
    EXPECT_EQ(u->m_centerCombo->currentText(), QStringLiteral("Mean"));
    EXPECT_EQ(u->m_scaleCombo->currentText(), QStringLiteral("None"));
    EXPECT_DOUBLE_EQ(u->m_thresholdSpin->value(), 1.0);
    EXPECT_EQ(u->m_algorithmCombo->currentText(), QStringLiteral("NIPALS Method"));
    // The threshold row alone: no forced lists and no maximum.
    EXPECT_TRUE(u->m_thresholdSpin->isVisibleTo(uve.view()));
    EXPECT_FALSE(u->m_forceIncludeEdit->isVisibleTo(uve.view()));
    EXPECT_FALSE(u->m_maxVarNumSpin->isVisibleTo(uve.view()));

    ParameterPanel mcuve = createDefaultParameterPanel(&mcuveMethod);
    auto* m = mcuve.as<varSelect_MCUVE_PCR_ParaDlg>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_maxPCSpin->value(), 7);
    EXPECT_EQ(m->m_timesSpin->value(), 1000);
    EXPECT_DOUBLE_EQ(m->m_ratioSpin->value(), 0.6);
    EXPECT_EQ(m->m_noisVarNumSpin->value(), 100);
    EXPECT_DOUBLE_EQ(m->m_thresholdSpin->value(), 1.0);

    // Not all methods start from 1.0: the S-plot begins at 0.2 and stepwise MLR at 0.1.
    const struct
    {
        NodeBase* method;
        double threshold;
    } thresholds[] = {{&vipMethod, 1.0},   {&srMethod, 1.0},       {&splotMethod, 0.2},
                      {&fisherMethod, 1.0}, {&weightedMethod, 1.0}, {&stepMethod, 0.1}};
    for (const auto& t : thresholds) {
        ParameterPanel panel = createDefaultParameterPanel(t.method);
        auto* page = panel.as<basicParaDlg>();
        ASSERT_NE(page, nullptr) << t.method->metaObject()->className();
        EXPECT_DOUBLE_EQ(page->m_thresholdSpin->value(), t.threshold) << t.method->metaObject()->className();
    }
    ParameterPanel step = createDefaultParameterPanel(&stepMethod);
    // Stepwise MLR leaves out both 0 and 1, so its threshold stays a proper fraction.
    EXPECT_DOUBLE_EQ(step.as<basicParaDlg>()->m_thresholdSpin->minimum(), 0.01);
    EXPECT_DOUBLE_EQ(step.as<basicParaDlg>()->m_thresholdSpin->maximum(), 0.99);
}

TEST(VarSelPages, ARecordBoundPageStoresOnlyIntoItsOwnRecord)
{
    FreshDefaults fresh;
    NodeCommandVarSelPLSDAUVE method;
    ParameterPanel panel = createDefaultParameterPanel(&method);
    auto* page = panel.as<varSelect_UVE_PLSDA_ParaDlg>();
    ASSERT_NE(page, nullptr);
    page->m_foldSpin->setValue(4);
    page->m_thresholdSpin->setValue(2.25);
    // Editing the page alone changes nothing in the store; the old 7 remains until the panel is
    // saved.
    EXPECT_EQ(NodeDefultValue::Instance()->getVarSelPLSDAUVE().getFold(), 7);
    EXPECT_TRUE(saveDefaultParameterPanel(panel));
    EXPECT_EQ(NodeDefultValue::Instance()->getVarSelPLSDAUVE().getFold(), 4);
    EXPECT_DOUBLE_EQ(NodeDefultValue::Instance()->getVarSelPLSDAUVE().getThreShold(), 2.25);
    // The record of the PLS variant is a separate one and keeps its own fold count.
    EXPECT_EQ(NodeDefultValue::Instance()->getVarSelPLSUVE().getFold(), 7);

    // A page bound to a command never writes the store.
    NodeCommandVarSelPLSDAUVE command;
    ParameterPanel bound = createParameterPanel(&command);
    // False tells the caller that nothing was saved, as this panel edits a command and has no
    // record in the store.
    EXPECT_FALSE(saveDefaultParameterPanel(bound));
}

TEST(VarSelPages, WithoutANodeCarsAndRandomFrogShowTheirRecords)
{
    FreshDefaults fresh;
    NodeCommandVarSelCarsPLS carsMethod;
    ParameterPanel cars = createDefaultParameterPanel(&carsMethod);
    auto* c = cars.as<varSelect_CarsPLS_ParaDlg>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_cvTypeCombo->currentText(), QStringLiteral("Systematic Selection(Mode 123123)"));
    EXPECT_EQ(c->m_foldSpin->value(), 7);
    EXPECT_EQ(c->m_maxPCSpin->value(), 7);
    EXPECT_EQ(c->m_startIndexSpin->value(), 1);
    EXPECT_EQ(c->m_timesSpin->value(), 200);
    EXPECT_DOUBLE_EQ(c->m_ratioSpin->value(), 0.9);
    EXPECT_FALSE(c->m_randSamplingCheck->isChecked());
    // The ratio row belongs to random sampling, so it stays hidden until the box is ticked and
    // then appears at once.
    EXPECT_FALSE(c->m_ratioSpin->isVisibleTo(cars.view()));
    c->m_randSamplingCheck->setChecked(true);
    EXPECT_TRUE(c->m_ratioSpin->isVisibleTo(cars.view()));
    EXPECT_EQ(c->m_paraGroupBox->title(), QStringLiteral("Default Parameters"));

    NodeCommandVarSelRandomfrogPLSDA frogMethod;
    ParameterPanel frog = createDefaultParameterPanel(&frogMethod);
    auto* f = frog.as<varSelect_RandomFrogPLSDA_ParaDlg>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_evalIndexCombo->currentText(), QStringLiteral("Regression Coefficient"));
    EXPECT_EQ(f->m_timesSpin->value(), 2000);
    EXPECT_EQ(f->m_initVarNumSpin->value(), 10);
    EXPECT_EQ(f->m_initVarNumSpin->maximum(), 10000000);
    EXPECT_DOUBLE_EQ(f->m_thresholdSpin->value(), 0.1);
    EXPECT_DOUBLE_EQ(f->m_thresholdSpin->maximum(), 1.0);
    EXPECT_FALSE(f->m_forceIncludeEdit->isVisibleTo(frog.view()));

    // A page never edits the other random-frog command.
    NodeCommandVarSelRandomfrogPLS other;
    // This page came from the defaults and has no command behind it, so there is nothing to write
    // to and the call reports failure.
    EXPECT_FALSE(f->setValueToNode());
    // A PLS-DA page given the PLS command must refuse to load: the two commands are different
    // types, even though their pages are alike.
    varSelect_RandomFrogPLSDA_ParaDlg wrong(&other);
    EXPECT_FALSE(wrong.loadNodeValues());
}

TEST(VarSelPages, TheMovingWindowIsOddAndBoundsTheComponents)
{
    FreshDefaults fresh;
    NodeCommandVarSelMWPLS method;
    ParameterPanel panel = createDefaultParameterPanel(&method);
    auto* page = panel.as<varSelect_MWPLS_ParaDlg>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_wndSizeSpin->value(), 21);
    EXPECT_EQ(page->m_maxPCSpin->value(), 10);
    // The window bounds the components, one fewer than its size: 21 - 1 = 20.
    EXPECT_EQ(page->m_maxPCSpin->maximum(), 20);
    EXPECT_EQ(page->m_centerCombo->currentText(), QStringLiteral("Mean"));
    EXPECT_EQ(page->m_scaleCombo->currentText(), QStringLiteral("None"));
    EXPECT_EQ(page->m_algorithmCombo->currentText(), QStringLiteral("NIPALS Method"));
    EXPECT_DOUBLE_EQ(page->m_thresholdSpin->value(), 1.0);

    // Typing an even 20 leaves the window at 15, with at most 14 components, whereas the odd 21
    // and 9 are taken as typed.
    const struct
    {
        const char* typed;
        int window;
    } rows[] = {{"20", 15}, {"21", 21}, {"9", 9}};
    for (const auto& row : rows) {
        // Selecting first makes the typed digits replace the old number, and Return commits the
        // edit before the value is read.
        page->m_wndSizeSpin->selectAll();
        QTest::keyClicks(page->m_wndSizeSpin, QString::fromLatin1(row.typed));
        QTest::keyClick(page->m_wndSizeSpin, Qt::Key_Return);
        EXPECT_EQ(page->m_wndSizeSpin->value(), row.window) << row.typed;
        EXPECT_EQ(page->m_maxPCSpin->maximum(), row.window - 1) << row.typed;
    }
    // The value began at 10 and fit under the limits 14 and 20. The last window, 9, lowers the
    // limit to 8 and pulls the value down with it.
    EXPECT_EQ(page->m_maxPCSpin->value(), 8);

    // Stored with the record's own correction (an even window made odd); the page keeps what it shows.
    page->m_wndSizeSpin->setValue(12);
    EXPECT_TRUE(saveDefaultParameterPanel(panel));
    EXPECT_EQ(NodeDefultValue::Instance()->getVarSelMWPLS().getWndSize(), 13);
    // Windows of 12 and 13 both allow more than 8 components, so this value is stored as shown.
    EXPECT_EQ(NodeDefultValue::Instance()->getVarSelMWPLS().getMaxPC(), 8);
    EXPECT_EQ(page->m_wndSizeSpin->value(), 12);
}
