#include "VarselTestData.h"
#include "varsel/UVEFrame.h"

#include <gtest/gtest.h>

namespace uve = VLT::detail::uve;

// Subsets drawn many at a time, over several chunks of draws and threads,
// are those of single draws one after the other from the same generator;
// a stop at a check point keeps the subsets drawn before it.
TEST(UVEFrame, SubsetsDrawnTogetherAreThoseDrawnOneByOne)
{
    // 4096 samples: a chunk holds 1024 subsets, so 1100 take two.
    const arma::uword n = 4096, size = 100, count = 1100;
    VLT::detail::RandomEngine single(11);
    std::vector<arma::uvec> expected;
    for (arma::uword r = 0; r < count; ++r)
        expected.push_back(uve::drawSubset(n, size, single));
    const varseltest::ThreadCap cap(4);
    for (const int stopAt : {0, 1050}) {
        VLT::detail::RandomEngine rng(11);
        int calls = 0;
        const std::vector<arma::uvec> drawn =
            uve::drawSubsets(count, n, size, rng, [&] { return ++calls == stopAt; });
        const arma::uword kept = stopAt == 0 ? count : static_cast<arma::uword>(stopAt - 1);
        ASSERT_EQ(drawn.size(), kept) << stopAt;
        for (arma::uword r = 0; r < kept; ++r)
            ASSERT_TRUE(arma::all(drawn[r] == expected[r])) << stopAt << " " << r;
        // Drawn whole, the generator stands where the single draws left it.
        if (stopAt == 0) {
            EXPECT_EQ(rng(), single());
        }
    }
}
