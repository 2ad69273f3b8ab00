/*
 * Builds the variable selection records of PLS, PLS-DA and PCR by default and checks that they
 * start at zero or empty. Two record layouts occur, each with its own template check, and both
 * checks call a common one for the members they share.
 */
#include "pcr/PCRRecords.h"
#include "pls/PLSDARecords.h"
#include "pls/PLSUVERecords.h"

#include <gtest/gtest.h>

namespace {

// Members shared by both selection layouts.
template <typename R>
bool emptyCoefficients(const R& r)
{
    return r.CentMethod == 0 && r.ScaleMethod == 0 && r.pZ == 0 && r.t_values.is_empty()
        && r.mean_b_all.is_empty() && r.std_b_all.is_empty() && r.t_values_all.is_empty()
        && r.var_retain_all.n_elem == 0;
}

// A is a single number in this layout, so it is compared with 0.
template <typename R>
bool uveDefault(const R& r)
{
    return emptyCoefficients(r) && r.cvType == 0 && r.A == 0 && r.kFold == 0 && r.startSample == 0
        && r.PLS_Algorithm == 0 && r.cutoff == 0.0 && r.crit == 0.0 && r.cvIndex.is_empty()
        && r.mean_b.is_empty() && r.std_b.is_empty() && r.var_retain.is_empty();
}

// Here A is a container, which is why each layout tests it and the common check does not.
template <typename R>
bool mcuveDefault(const R& r)
{
    return emptyCoefficients(r) && r.A.is_empty() && r.N.is_empty() && r.ratio.is_empty()
        && r.SortedVariable.is_empty() && r.regcoef.is_empty() && r.MEAN.is_empty() && r.SD.is_empty();
}

} // namespace

// A default record carries no value from anywhere: every scalar 0, every
// container empty, in all nine selection records.
TEST(PLSDARecords, SelectionRecordsStartEmpty)
{
    EXPECT_TRUE(uveDefault(VLT::PLS1::PLS1_UVE()));
    EXPECT_TRUE(uveDefault(VLT::PLS1::OPLS1_UVE()));
    EXPECT_TRUE(uveDefault(VLT::PLS1::PLS1_LDA_UVE()));
    // The template checks do not read weight, so it is tested separately for the records named
    // here.
    EXPECT_EQ(VLT::PLS1::PLS1_LDA_UVE().weight, 0);
    EXPECT_TRUE(uveDefault(VLT::PLS1::OPLS1_LDA_UVE()));
    EXPECT_TRUE(mcuveDefault(VLT::PLS1::PLS1_MCUVE()));
    EXPECT_TRUE(mcuveDefault(VLT::PLS1::OPLS1_MCUVE()));
    EXPECT_TRUE(mcuveDefault(VLT::PLS1::PLS1_LDA_MCUVE()));
    EXPECT_TRUE(mcuveDefault(VLT::PLS1::OPLS1_LDA_MCUVE()));
    EXPECT_EQ(VLT::PLS1::PLS1_LDA_MCUVE().weight, 0);
    EXPECT_EQ(VLT::PLS1::OPLS1_LDA_MCUVE().weight, 0);
    // A named object, because two checks read it.
    VLT::PCR1::PCR1_MCUVE pcr;
    EXPECT_TRUE(mcuveDefault(pcr));
    EXPECT_EQ(pcr.PCR_Algorithm, 0);
}
