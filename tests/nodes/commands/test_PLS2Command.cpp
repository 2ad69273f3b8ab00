#include "commands/NodeCommandModelPLS2.h"

#include <gtest/gtest.h>

using namespace VLT::Interfaces;
using VLT::CV_Type;
using VLT::CV_Y_Order;
using VLT::CDataPretreat::CenterMethod;
using VLT::CDataPretreat::ScaleMethod;
using VLT::PLS2::PLS_Algorithm;

TEST(PLS2Command, StartsWithFixedValuesAndSummary)
{
    NodeCommandModelPLS2 pls2;
    EXPECT_EQ(int(pls2.GetNodeType()), 0x21800);
    EXPECT_EQ(pls2.GetName(), QStringLiteral("PLS2"));
    EXPECT_EQ(pls2.getAlgorithm(), PLS_Algorithm::PLS_NIPALS);
    EXPECT_EQ(pls2.getCVType(), VLT::CV_Systematic123123);
    EXPECT_EQ(pls2.getCVYOrder(), VLT::CV_Y_Original);
    EXPECT_EQ(pls2.getFold(), 8);
    EXPECT_EQ(pls2.getMaxPC(), 20);
    EXPECT_EQ(pls2.getStartIndex(), 1);
    EXPECT_EQ(pls2.getCenterMethod(), VLT::CDataPretreat::Center_Mean);
    EXPECT_EQ(pls2.getScaleMethod(), VLT::CDataPretreat::Scale_None);
    EXPECT_EQ(pls2.GetDescription(), QStringLiteral("1  Algorithm = NIPALS\n"
                                                    "2  Cross-validation Y Order = Original\n"
                                                    "3  Cross-validation Method = Systematic 123123\n"
                                                    "4  K-fold = 8\n"
                                                    "5  Starting Sample for Cross-validation Division = 1\n"
                                                    "6  Maximum Number of PCs = 20\n"
                                                    "7  Centering Method = Mean\n"
                                                    "8  Scaling Method = None\n"));

    NodeCommandModelPLS2DA da;
    EXPECT_EQ(int(da.GetNodeType()), 0x21900);
    EXPECT_EQ(da.GetName(), QStringLiteral("PLS2-DA"));
    EXPECT_EQ(da.getFold(), 8);
}

TEST(PLS2Command, SetParmStoresEveryValueAndFloorsTheComponents)
{
    NodeCommandModelPLS2 pls2;
    const arma::Col<unsigned int> segments{0, 1, 0};
    const arma::Row<double> xw{1.0, 2.0};
    const arma::Row<double> yw{0.5};
    EXPECT_TRUE(pls2.setParm(PLS_Algorithm::PLS_SIMPLS, VLT::CV_Custom, VLT::CV_Y_Sorted, 4, 0, 3, segments, xw, yw,
                             VLT::CDataPretreat::Center_Median, VLT::CDataPretreat::Scale_MAD));
    EXPECT_EQ(pls2.getAlgorithm(), PLS_Algorithm::PLS_SIMPLS);
    EXPECT_EQ(pls2.getCVType(), VLT::CV_Custom);
    EXPECT_EQ(pls2.getCVYOrder(), VLT::CV_Y_Sorted);
    EXPECT_EQ(pls2.getFold(), 4);
    EXPECT_EQ(pls2.getMaxPC(), 2);
    EXPECT_EQ(pls2.getStartIndex(), 3);
    EXPECT_TRUE(arma::all(pls2.getCVIndex() == segments));
    EXPECT_TRUE(arma::approx_equal(pls2.getYWeights(), yw, "absdiff", 0.0));
    EXPECT_EQ(pls2.getScaleMethod(), VLT::CDataPretreat::Scale_MAD);
    EXPECT_TRUE(pls2.GetDescription().contains(QStringLiteral("6  Maximum Number of PCs = 2\n")));

    NodeCommandModelPLS2DA da;
    EXPECT_TRUE(da.setParm(PLS_Algorithm::PLS_KernelPLS, VLT::CV_Random, VLT::CV_Y_Original, 5, 9, 2, segments, xw,
                           VLT::CDataPretreat::Center_Min, VLT::CDataPretreat::Scale_Std));
    EXPECT_EQ(da.getAlgorithm(), PLS_Algorithm::PLS_KernelPLS);
    EXPECT_EQ(da.getMaxPC(), 9);
    EXPECT_TRUE(da.getYWeights().is_empty());
}
