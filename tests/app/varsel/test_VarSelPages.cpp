#include "panels/ParameterPanelFactory.h"
#include "varsel/pages/VarSelParameterPages.h"

#include "prefs/NodeDefultValue.h"
#include "varsel/NodeCommandVarSelClassSeparation.h"
#include "varsel/NodeCommandVarSelMCUVE.h"
#include "varsel/NodeCommandVarSelSPlot.h"
#include "varsel/NodeCommandVarSelSR.h"
#include "varsel/NodeCommandVarSelStepMLR.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/NodeCommandVarSelVIP.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QValidator>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace VLT::Interfaces;

namespace {

std::vector<unsigned int> indices(const QString& text)
{
    const arma::Col<unsigned int> v = basicParaDlg::textIndices(text);
    return std::vector<unsigned int>(v.begin(), v.end());
}

// A fresh default-parameter store for each test.
struct FreshDefaults
{
    FreshDefaults() { NodeDefultValue::releaseInstance(); }
    ~FreshDefaults() { NodeDefultValue::releaseInstance(); }
};

} // namespace

TEST(VarSelPages, ForcedListTextReadsAsIndices)
{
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
    EXPECT_EQ(basicParaDlg::indexText({std::numeric_limits<unsigned int>::max()}), QStringLiteral("4294967296"));
}

TEST(VarSelPages, ForcedListEditAcceptsDigitsAndCommasFromOneOn)
{
    NodeCommandVarSelFisherCoeff fisher;
    auto page = std::make_unique<varSelect_FisherCoeff_ParaDlg>(&fisher);
    const QValidator* validator = page->m_forceIncludeEdit->validator();
    ASSERT_NE(validator, nullptr);
    for (const char* text : {"", "1", "1,05", "3,", "12,,4"}) {
        QString t = QString::fromLatin1(text);
        int pos = 0;
        EXPECT_EQ(validator->validate(t, pos), QValidator::Acceptable) << text;
    }
    for (const char* text : {"0", ",1", "1;2", "a", "-3"}) {
        QString t = QString::fromLatin1(text);
        int pos = 0;
        EXPECT_NE(validator->validate(t, pos), QValidator::Acceptable) << text;
    }
}

TEST(VarSelPages, WithoutANodeThePagesShowTheStoredDefaults)
{
    FreshDefaults fresh;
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
    EXPECT_EQ(NodeDefultValue::Instance()->getVarSelPLSDAUVE().getFold(), 7);
    EXPECT_TRUE(saveDefaultParameterPanel(panel));
    EXPECT_EQ(NodeDefultValue::Instance()->getVarSelPLSDAUVE().getFold(), 4);
    EXPECT_DOUBLE_EQ(NodeDefultValue::Instance()->getVarSelPLSDAUVE().getThreShold(), 2.25);
    EXPECT_EQ(NodeDefultValue::Instance()->getVarSelPLSUVE().getFold(), 7);

    // A page bound to a command never writes the store.
    NodeCommandVarSelPLSDAUVE command;
    ParameterPanel bound = createParameterPanel(&command);
    EXPECT_FALSE(saveDefaultParameterPanel(bound));
}
