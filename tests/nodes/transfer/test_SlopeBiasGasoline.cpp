#include "../models/PLSModelFixture.h"

#include "transfer/SlopeBias.h"

using namespace plsmodeltest;

// The pairs of a PLS model on gasoline for a slave reading 1.1 x master + 0.02
// agree with the orthogonal lines of R's predictions (slope_bias_gasoline.R).
TEST(SlopeBiasGasoline, PLSPairsMatchTheReference)
{
    std::unique_ptr<NodeModelPLS> model = builtModel(5);
    arma::mat want;
    ASSERT_TRUE(want.load(std::string(VELTRANE_TEST_DATA_DIR) + "/transfer/sb_pls_pairs.txt", arma::raw_ascii));
    const arma::mat& master = gasoline().X;
    const arma::mat slave = 1.1 * master + 0.02;
    VLT::SlopeBias::SBList pairs;
    ASSERT_EQ(VLT::SlopeBias::fitSB_PLS_MasterSlave(pairs, *model->getPLSModel(), master, slave), VLT::Success);
    ASSERT_EQ(pairs.size(), 5u);
    for (arma::uword k = 0; k < 5; ++k) {
        EXPECT_NEAR(pairs[k].slope, want(k, 0), 1e-9) << k + 1 << " components";
        EXPECT_NEAR(pairs[k].bias, want(k, 1), 1e-7) << k + 1 << " components";
    }
}
