/*
 * Checks that default-constructed PCR records start with zero codes and empty tables, and that a
 * copied model owns its matrices.
 */
#include "pcr/PCRRecords.h"

#include <gtest/gtest.h>

using namespace VLT::PCR1;

TEST(PCRRecords, DefaultStateIsEmptyAndCopiesAreDeep)
{
    const PCR1_Model m;
    EXPECT_EQ(m.CenterMethod + m.ScaleMethod + m.CVType + m.KFold + m.StartSample + m.MaxPC + m.Algorithm, 0);
    // An empty Armadillo column vector has size 0 x 1, not 0 x 0.
    EXPECT_EQ(arma::size(m.cvIndex), arma::size(0, 1));
    EXPECT_EQ(arma::size(m.vEigVal), arma::size(0, 1));
    EXPECT_TRUE(m.xScores.is_empty() && m.yResiduals.is_empty() && m.optLV.is_empty());
    EXPECT_EQ(m.xResiduals.n_elem, 0u);
    const PCR1_UVE u;
    EXPECT_EQ(u.cutoff, 0.0);
    EXPECT_EQ(u.crit, 0.0);

    PCR1_Model filled;
    filled.xScores = arma::mat(3, 2, arma::fill::value(1.5));
    PCR1_Model copy = filled;
    copy.xScores(0, 0) = -7.0;
    EXPECT_EQ(filled.xScores(0, 0), 1.5);
}
