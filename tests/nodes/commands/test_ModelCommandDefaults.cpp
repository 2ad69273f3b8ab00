#include "commands/NodeCommandModelO2PLS.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "commands/NodeCommandModelPCR.h"
#include "prefs/NodeDefultValue.h"

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

TEST(ModelCommandDefaults, ConstructorsReadTheirRecordExceptO2pls)
{
    auto& pcr = NodeDefultValue::Instance()->getModelPCR();
    auto& oplsda = NodeDefultValue::Instance()->getModelOPLSDA();
    const auto savedPcr = pcr;
    const auto savedOplsda = oplsda;
    pcr.m_Algorithm = 0;
    pcr.m_nFold = 4;
    pcr.m_scaleMethod = 1;
    oplsda.m_cvType = 0;
    oplsda.m_nMaxPC = 0;

    NodeCommandModelPCR pcrCommand;
    EXPECT_EQ(int(pcrCommand.getAlgorithm()), 0);
    EXPECT_EQ(pcrCommand.getFold(), 4);
    EXPECT_TRUE(pcrCommand.GetDescription().startsWith("1  Algorithm = SVD\n"));
    EXPECT_TRUE(pcrCommand.GetDescription().endsWith("8  Scaling Method= Standard Deviation\n"));

    NodeCommandModelOPLSDA oplsdaCommand;
    EXPECT_EQ(int(oplsdaCommand.getCVType()), 0);
    EXPECT_EQ(oplsdaCommand.getMaxPC(), 2);

    NodeDefultValue::Instance()->getModelPLS().m_nFold = 3;
    NodeCommandModelO2PLS o2;
    EXPECT_EQ(o2.getFold(), 10);

    pcr = savedPcr;
    oplsda = savedOplsda;
    NodeDefultValue::Instance()->getModelPLS().m_nFold = 7;
}
