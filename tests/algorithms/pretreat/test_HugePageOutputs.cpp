// Large fresh results are asked for huge pages before their first touch,
// where the system offers transparent huge pages: the mapping that holds the
// middle of a result carries the advice ("hg" among its VmFlags in
// /proc/self/smaps). Each result is 40 MB, above the C library's largest
// threshold for mapping a block of its own, so it is always fresh from the
// system and holds no advice given to memory before.
#include "pretreat/CenterScale.h"
#include "pretreat/Derivatives.h"
#include "pretreat/Normalization.h"
#include "pretreat/ScatterCorrection.h"
#include "pretreat/Smoothing.h"

#include <gtest/gtest.h>

#include <armadillo>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace CP = VLT::CDataPretreat;

namespace {

// Whether transparent huge pages can be had at all (always or on advice).
bool hugePagesOffered()
{
    std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(f, line) && line.find("[never]") == std::string::npos;
}

// The VmFlags of the mapping that holds address; empty when none is found.
std::string mappingFlags(const void* address)
{
    const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t begin = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> begin >> dash >> end && dash == '-') {
            inside = begin <= a && a < end;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return line.substr(8) + " ";
    }
    return std::string();
}

struct Step
{
    const char* name;
    std::function<VLT::Result(const arma::mat&, arma::mat&)> run;
};

} // namespace

TEST(HugePageOutputs, LargeResultsAreAdvisedBeforeTheirFirstTouch)
{
    if (!hugePagesOffered())
        GTEST_SKIP() << "no transparent huge pages on this system";
    arma::arma_rng::set_seed(5);
    const arma::mat X = 2.0 + arma::randu(1000, 5000);
    arma::mat a, b, c, d;
    double mean = 0.0;
    const std::vector<Step> steps = {
        {"SNV of rows", [&](const arma::mat& x, arma::mat& out) { return CP::SNV(x, out, a, b, 1); }},
        {"SNV of columns", [&](const arma::mat& x, arma::mat& out) { return CP::SNV(x, out, a, b, 0); }},
        {"MSC of rows",
         [&](const arma::mat& x, arma::mat& out) { return CP::MSC(x, out, a, mean, b, c, CP::MSC_Full, 1); }},
        {"MSC of columns",
         [&](const arma::mat& x, arma::mat& out) { return CP::MSC(x, out, a, mean, b, c, CP::MSC_Full, 0); }},
        {"Savitzky-Golay smoothing of rows",
         [](const arma::mat& x, arma::mat& out) { return CP::Smooth_SavitzkyGolay(x, out, 5, 5, 2, 1); }},
        {"Savitzky-Golay derivative of columns",
         [](const arma::mat& x, arma::mat& out) { return CP::Derivative_SavitzkyGolay(x, out, 5, 5, 2, 1, 0); }},
        {"gap-segment derivative",
         [](const arma::mat& x, arma::mat& out) { return CP::Derivative_GapSegment(x, out, 3, 3, 1, 1); }},
        {"moving average", [](const arma::mat& x, arma::mat& out) { return CP::Smooth_MoveAvg(x, out, 2, 2, 1); }},
        {"centring", [&](const arma::mat& x, arma::mat& out) { return CP::Center(x, CP::Center_Mean, out, d, 1); }},
        {"scaling", [&](const arma::mat& x, arma::mat& out) { return CP::Scale(x, CP::Scale_Std, out, d, 1); }},
    };
    for (const Step& s : steps) {
        arma::mat out;
        ASSERT_EQ(s.run(X, out), VLT::Success) << s.name;
        ASSERT_EQ(out.n_elem, X.n_elem) << s.name;
        const std::string flags = mappingFlags(out.memptr() + out.n_elem / 2);
        ASSERT_FALSE(flags.empty()) << s.name << ": no mapping found, or no VmFlags";
        EXPECT_NE(flags.find(" hg "), std::string::npos) << s.name << ": VmFlags" << flags;
    }
}
