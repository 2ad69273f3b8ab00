#include "transfer/CCA.h"
#include "transfer/PDS.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

arma::mat fixture(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/transfer/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

void expectNear(const arma::mat& got, const arma::mat& want, double tol)
{
    ASSERT_EQ(got.n_rows, want.n_rows);
    ASSERT_EQ(got.n_cols, want.n_cols);
    const double scale = std::max(1.0, arma::abs(want).max());
    EXPECT_LE(arma::abs(got - want).max(), tol * scale);
}

VLT::PDS::PDSData pds(const arma::mat& master, const arma::mat& slave, const VLT::PDS::Settings& s)
{
    VLT::PDS::PDSData out;
    EXPECT_EQ(VLT::PDS::build(master, slave, s, out), VLT::Success);
    return out;
}

// First-order bound of the relative change of the transfer matrix when
// master and slave move by delta relative: each pseudo-inverse solve
// amplifies a relative change of its data by at most the square of its
// condition, and the 1e-8 ridge the share of a covariance outside the
// samples' span by |C| / 1e-8; both act on the input's change plus the
// rounding of forming the (p + q)-variable covariance.
double transferBound(const arma::mat& master, const arma::mat& slave, double delta)
{
    const double eps = std::numeric_limits<double>::epsilon();
    const auto cond = [](const arma::mat& m) {
        const arma::vec s = arma::svd(m);
        return s(0) / s(s.n_elem - 1);
    };
    const double amplification = std::pow(cond(master), 2) + std::pow(cond(slave), 2) +
                                 arma::norm(arma::cov(master), 2) / 1e-8 + arma::norm(arma::cov(slave), 2) / 1e-8;
    return 10.0 * amplification * (delta + double(master.n_cols + slave.n_cols) * eps);
}

// Largest relative change of the transfer matrix over builds from copies of
// master and slave moved by delta relative, element by element.
double largestMove(const arma::mat& master, const arma::mat& slave, const arma::mat& pFM, double delta, int builds)
{
    double worst = 0.0;
    for (int k = 0; k < builds; ++k) {
        const arma::mat m = master % (1.0 + delta * arma::randn(arma::size(master)));
        const arma::mat s = slave % (1.0 + delta * arma::randn(arma::size(slave)));
        VLT::CCA::CCAData moved;
        EXPECT_EQ(VLT::CCA::build(m, s, moved), VLT::Success);
        worst = std::max(worst, arma::norm(moved.pFM - pFM, "fro") / arma::norm(pFM, "fro"));
    }
    return worst;
}

// Spectra of five Gaussian bands on a baseline level of their own: with
// fewer samples than channels, the six factors give six canonical
// correlations within the ridge's share of 1. The slave is the master
// shifted by two channels, scaled, offset and noisier.
struct BandSpectra
{
    arma::mat master, slave;
};

BandSpectra bandSpectra(arma::uword n)
{
    const arma::uword channels = 300;
    const arma::vec x = arma::regspace<arma::vec>(0, double(channels - 1));
    const double centre[5] = {40, 95, 150, 205, 260}, width[5] = {8, 12, 10, 14, 9};
    arma::mat bands(channels, 5);
    for (int k = 0; k < 5; ++k)
        bands.col(k) = arma::exp(-0.5 * arma::square((x - centre[k]) / width[k]));
    BandSpectra d;
    d.master = (0.2 + 0.8 * arma::randu(n, 5)) * bands.t();
    d.master.each_col() += 0.05 + 0.1 * arma::randu(n);
    d.master += 2e-4 * arma::randn(n, channels);
    d.slave.set_size(arma::size(d.master));
    d.slave.cols(0, 1).each_col() = d.master.col(0);
    d.slave.cols(2, channels - 1) = d.master.cols(0, channels - 3);
    d.slave = 1.05 * d.slave + 0.01 + 5e-4 * arma::randn(arma::size(d.slave));
    return d;
}

} // namespace

TEST(CCATransfer, MatchesTheReferenceOnAWellConditionedPair)
{
    const arma::mat master = fixture("cca_master.txt"), slave = fixture("cca_slave.txt");
    VLT::CCA::CCAData out;
    ASSERT_EQ(VLT::CCA::build(master, slave, out), VLT::Success);
    expectNear(out.pFM, fixture("cca_pFM.txt"), 1e-8);
    EXPECT_TRUE(arma::approx_equal(out.pXM, master, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(out.pYM, slave, "absdiff", 0.0));
    // New slave data lands in the master's width.
    EXPECT_EQ(VLT::CCA::map(out, slave.rows(0, 3)).n_cols, master.n_cols);
    EXPECT_THROW(VLT::CCA::map(out, master), std::logic_error);
}

TEST(CCATransfer, RefusesUnequalSampleCountsAndKeepsTheRecord)
{
    arma::arma_rng::set_seed(7);
    VLT::CCA::CCAData out;
    out.pFM = arma::mat(2, 2, arma::fill::ones);
    EXPECT_EQ(VLT::CCA::build(arma::randu(20, 10), arma::randu(19, 8), out), VLT::BadInput);
    EXPECT_EQ(out.pFM.n_rows, 2u);
    EXPECT_EQ(VLT::CCA::build(arma::mat(), arma::mat(), out), VLT::BadInput);
}

TEST(CCATransfer, ConstantMasterVariableStaysInvertible)
{
    arma::arma_rng::set_seed(3);
    arma::mat master = arma::randu(15, 4);
    master.col(2).fill(0.5);
    VLT::CCA::CCAData out;
    ASSERT_EQ(VLT::CCA::build(master, arma::randu(15, 5), out), VLT::Success);
    EXPECT_EQ(out.pFM.n_rows, 5u);
    EXPECT_EQ(out.pFM.n_cols, 4u);
    // Its direction has no slave counterpart: a zero column, not NaN.
    EXPECT_TRUE(out.pFM.is_finite());
}

TEST(CCATransfer, FewTransferSamplesGiveAMatrixThatRoundingDoesNotMove)
{
    // Ten transfer samples of 401 channels: the slave is the master shifted
    // by one channel, scaled, offset and with a little noise.
    arma::mat spectra;
    ASSERT_TRUE(spectra.load(std::string(VELTRANE_TEST_DATA_DIR) + "/pls/gasoline_X.txt", arma::raw_ascii));
    const arma::mat master = spectra.rows(arma::regspace<arma::uvec>(0, 6, 59));
    arma::arma_rng::set_seed(1);
    arma::mat slave(arma::size(master));
    slave.col(0) = master.col(0);
    slave.cols(1, master.n_cols - 1) = master.cols(0, master.n_cols - 2);
    slave = 1.03 * slave + 0.002 + 2e-4 * arma::randn(arma::size(slave));

    VLT::CCA::CCAData out;
    ASSERT_EQ(VLT::CCA::build(master, slave, out), VLT::Success);
    ASSERT_TRUE(out.pFM.is_finite());

    const double delta = 1e-13;
    const double bound = transferBound(master, slave, delta);
    ASSERT_LT(bound, 1e-3); // the bound says something only when it is small
    EXPECT_LE(largestMove(master, slave, out.pFM, delta, 4), bound);
}

TEST(CCATransfer, ClusteredCorrelationsGiveAMatrixThatRoundingDoesNotMove)
{
    for (const arma::uword n : {8u, 12u, 20u}) {
        SCOPED_TRACE(n);
        arma::arma_rng::set_seed(800 + n);
        const BandSpectra d = bandSpectra(n);
        VLT::CCA::CCAData out;
        ASSERT_EQ(VLT::CCA::build(d.master, d.slave, out), VLT::Success);
        ASSERT_TRUE(out.pFM.is_finite());
        const double delta = 1e-13;
        const double bound = transferBound(d.master, d.slave, delta);
        // A pair lost to rounding moves the matrix by about its own size.
        ASSERT_LT(bound, 1e-2);
        EXPECT_LE(largestMove(d.master, d.slave, out.pFM, delta, 16), bound);
    }
}

// The same spectra in counts: covariances of 1e8, where rounding in forming
// them exceeds the 1e-8 ridge. The transfer maps new spectra as the one of
// the spectra as they are does, but for the ridge's share.
TEST(CCATransfer, SpectraInCountsMapAsTheSpectraAsTheyAre)
{
    const double counts = 1e4;
    for (const arma::uword n : {8u, 12u, 20u}) {
        SCOPED_TRACE(n);
        arma::arma_rng::set_seed(800 + n);
        const BandSpectra d = bandSpectra(n), test = bandSpectra(30);
        VLT::CCA::CCAData asTheyAre, inCounts;
        ASSERT_EQ(VLT::CCA::build(d.master, d.slave, asTheyAre), VLT::Success);
        ASSERT_EQ(VLT::CCA::build(counts * d.master, counts * d.slave, inCounts), VLT::Success);
        const arma::mat mapped = VLT::CCA::map(asTheyAre, test.slave);
        const arma::mat mappedCounts = VLT::CCA::map(inCounts, counts * test.slave) / counts;
        // The ridge moves every eigenvalue of a block by 1e-8, which turns the
        // whitening of a direction by at most that over its variance: the
        // smallest the samples resolve is the (n - 1)-th of either block.
        const arma::vec lm = arma::sort(arma::eig_sym(arma::cov(d.master)), "descend");
        const arma::vec ls = arma::sort(arma::eig_sym(arma::cov(d.slave)), "descend");
        const double bound = 10.0 * 1e-8 / std::min(lm(n - 2), ls(n - 2));
        ASSERT_LT(bound, 0.3);
        const arma::mat spread = mapped.each_row() - arma::mean(mapped, 0);
        EXPECT_LE(arma::norm(mappedCounts - mapped, "fro"), bound * arma::norm(spread, "fro"));
    }
}

TEST(CCATransfer, QuickSortMovesVectorsWithTheirValues)
{
    arma::vec values = {3, 1, 2, 1};
    arma::mat vectors = {{30, 10, 20, 11}};
    VLT::CCA::sortAscending(values, vectors);
    EXPECT_TRUE(arma::approx_equal(values, arma::vec{1, 1, 2, 3}, "absdiff", 0.0));
    // Equal keys move across the pivot; the order below is traced by hand
    // through both scans.
    EXPECT_TRUE(arma::approx_equal(vectors, arma::mat{{10, 11, 20, 30}}, "absdiff", 0.0));
}

TEST(PDSTransfer, MatchesTheReferenceOnShiftedBroadenedGasoline)
{
    const arma::mat master = fixture("pds_master.txt"), slave = fixture("pds_slave.txt");
    const VLT::PDS::PDSData out = pds(master, slave, {5, 3, 1e-6, true});
    expectNear(out.pFM, fixture("pds_pFM.txt"), 1e-10);
    expectNear(arma::mat(out.pFabcV), fixture("pds_abc.txt"), 1e-10);
    const arma::mat ranks = fixture("pds_rank.txt");
    EXPECT_TRUE(arma::approx_equal(arma::conv_to<arma::vec>::from(out.pLocalRankV), arma::vec(ranks), "absdiff", 0.0));
    // The record's settings are not the build's.
    EXPECT_EQ(out.nwind, 11);
    EXPECT_EQ(out.nMaxpc, 3);

    // With the background term the mapped calibration has the master's means.
    const arma::mat mapped = VLT::PDS::map(out, slave);
    EXPECT_LE(arma::abs(arma::mean(mapped, 0) - arma::mean(master, 0)).max(), 1e-9);
}

TEST(PDSTransfer, WindowWidthsAndBackground)
{
    arma::arma_rng::set_seed(11);
    const arma::mat master = arma::randu(12, 9), slave = 2 * master + 0.1 * arma::randu(12, 9);
    const VLT::PDS::PDSData four = pds(master, slave, {4, 3, 1e-3, true});
    const VLT::PDS::PDSData five = pds(master, slave, {5, 3, 1e-3, true});
    EXPECT_TRUE(arma::approx_equal(four.pFM, five.pFM, "absdiff", 0.0));
    EXPECT_EQ(five.pFM.n_rows, 5u);
    // Short windows at both ends keep their coefficients from row 0 on.
    EXPECT_EQ(five.pFM(3, 0), 0.0);
    EXPECT_EQ(five.pFM(4, 0), 0.0);
    EXPECT_EQ(five.pFM(4, 8), 0.0);

    for (int w : {0, 1}) {
        const VLT::PDS::PDSData one = pds(master, slave, {w, 3, 1e-3, false});
        EXPECT_EQ(one.pFM.n_rows, 1u);
        EXPECT_EQ(one.pFM.n_cols, 9u);
        EXPECT_TRUE(one.pFabcV.is_zero());
        EXPECT_EQ(one.pLocalRankV.max(), 1u);
        // Without centring each coefficient is the plain least-squares slope.
        const double slope = arma::dot(slave.col(4), master.col(4)) / arma::dot(slave.col(4), slave.col(4));
        EXPECT_NEAR(one.pFM(0, 4), slope, 1e-12);
    }

    // A tolerance of 1 or more counts no component; ranks never pass the cap.
    const VLT::PDS::PDSData capped = pds(master, slave, {7, 2, 1e-12, true});
    EXPECT_EQ(capped.pLocalRankV.max(), 2u);
}

// A slave region constant over the calibration samples: centring leaves
// exact zeros only where the constant's mean is exact (3, 0.5). At 0.3 it
// leaves 5.6e-17 in every entry, and varying by a few ulps between samples
// the region's centred values are rounding of either sign: the windows inside
// it took rank 1 on that rounding, with coefficients up to 0.77 and 7e14, and
// a new spectrum 1e-3 off there mapped to the master's mean + 2.1e12.
TEST(PDSTransfer, ConstantRegionGetsRankZeroAndTheMasterMean)
{
    const arma::uword n = 20, p = 60, first = 20, last = 29;
    arma::arma_rng::set_seed(5);
    const arma::mat master = arma::randu(n, p);
    const arma::mat noise = 0.01 * arma::randn(n, p);
    struct Case
    {
        const char* name;
        double value;
        int ulps;  // the samples' values step by up to this many ulps about it
    };
    const Case cases[] = {{"3", 3.0, 0}, {"0.5", 0.5, 0}, {"0.3", 0.3, 0}, {"0.3 by a few ulps", 0.3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arma::mat slave = master + noise;
        for (arma::uword i = 0; i < n; ++i)
            for (arma::uword j = first; j <= last; ++j) {
                double v = c.value;
                const int steps = c.ulps == 0 ? 0 : static_cast<int>((i * 7 + j * 3) % (2 * c.ulps + 1)) - c.ulps;
                for (int k = 0; k < std::abs(steps); ++k)
                    v = std::nextafter(v, steps > 0 ? 10.0 : -10.0);
                slave(i, j) = v;
            }
        const VLT::PDS::PDSData out = pds(master, slave, {3, 2, 1e-3, true});
        // The windows wholly inside the region: nothing to regress on.
        for (arma::uword j = first + 1; j < last; ++j) {
            EXPECT_EQ(out.pLocalRankV(j), 0u) << "variable " << j;
            EXPECT_TRUE(out.pFM.col(j).is_zero()) << "variable " << j;
            EXPECT_DOUBLE_EQ(out.pFabcV(j), arma::mean(master.col(j))) << "variable " << j;
        }
        // The windows at its edges regress on their varying neighbours alone.
        EXPECT_EQ(out.pFM(2, first - 1), 0.0);
        EXPECT_EQ(out.pFM(1, first), 0.0);
        EXPECT_EQ(out.pFM(2, first), 0.0);
        EXPECT_EQ(out.pLocalRankV(first), 1u);
        EXPECT_EQ(out.pFM(0, last), 0.0);
        EXPECT_EQ(out.pFM(1, last), 0.0);
        EXPECT_EQ(out.pLocalRankV(last), 1u);
        EXPECT_EQ(out.pFM(0, last + 1), 0.0);

        // A new spectrum off by 1e-3 in the region maps as it would on it.
        arma::mat fresh = slave.rows(0, 1);
        fresh.cols(first, last) += 1e-3;
        const arma::mat moved = VLT::PDS::map(out, fresh), kept = VLT::PDS::map(out, slave.rows(0, 1));
        EXPECT_TRUE(arma::approx_equal(moved, kept, "absdiff", 0.0));
    }
}

TEST(PDSTransfer, RefusesShapesThatDiffer)
{
    VLT::PDS::PDSData out;
    EXPECT_EQ(VLT::PDS::build(arma::randu(5, 4), arma::randu(5, 3), {3, 1, 1e-3, true}, out), VLT::BadInput);
    EXPECT_EQ(VLT::PDS::build(arma::randu(5, 4), arma::randu(4, 4), {3, 1, 1e-3, true}, out), VLT::BadInput);
    EXPECT_TRUE(out.pFM.is_empty());
}

TEST(PDSTransfer, MappingUsesTheLeadingCoefficientsOfShortWindows)
{
    // pFM(k, j) = 10^k marks which slave column meets which coefficient row.
    VLT::PDS::PDSData t;
    t.pFM = arma::repmat(arma::vec{1, 10, 100, 1000, 10000}, 1, 10);
    t.pFabcV = arma::linspace<arma::vec>(0.5, 9.5, 10);
    arma::mat d(1, 10, arma::fill::zeros);
    auto at = [&](arma::uword slaveCol) {
        d.zeros();
        d(0, slaveCol) = 1;
        return arma::mat(VLT::PDS::map(t, d) - t.pFabcV.t());
    };
    // Column 0 uses slave columns 0..2 with rows 0..2.
    EXPECT_EQ(at(0)(0, 0), 1);
    EXPECT_EQ(at(2)(0, 0), 100);
    EXPECT_EQ(at(3)(0, 0), 0);
    // Column 5 uses columns 3..7 with rows 0..4.
    EXPECT_EQ(at(3)(0, 5), 1);
    EXPECT_EQ(at(7)(0, 5), 10000);
    EXPECT_EQ(at(8)(0, 5), 0);
    // Column 9 uses columns 7..9 with rows 0..2.
    EXPECT_EQ(at(7)(0, 9), 1);
    EXPECT_EQ(at(9)(0, 9), 100);
    // The background is added to every entry.
    d.zeros();
    EXPECT_DOUBLE_EQ(VLT::PDS::map(t, d)(0, 4), 4.5);
    EXPECT_ANY_THROW(VLT::PDS::map(t, arma::mat(2, 11, arma::fill::ones)));
}
