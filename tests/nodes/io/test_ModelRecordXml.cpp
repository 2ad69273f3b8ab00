// The shared head of the latent model records: each preset visits the members
// its record has, so the three record elements get 98, 96 and 95 children.

#include "io/ModelRecordXml.h"
#include "pcr/PCRRecords.h"
#include "pls/PLS1Model.h"
#include "pls/PLSDARecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace VLT::Interfaces;

namespace {

// Visitor that keeps the keys in visiting order and ignores the values; the template call operator
// lets one object take members of every type.
struct Names
{
    std::vector<std::string> keys;
    template <typename T>
    void operator()(const char* key, const T&)
    {
        keys.emplace_back(key);
    }
};

// cvIndex is passed to the visitor by hand, because visitHead starts after it. The keys are copied
// into strings, so the result does not depend on the record, which may be a temporary.
template <unsigned Parts, typename Record>
std::vector<std::string> headOf(const Record& r)
{
    Names n;
    n("cvIndex", r.cvIndex);
    ModelRecordXml::visitHead<Parts>(r, n);
    return n.keys;
}

} // namespace

TEST(ModelRecordXml, HeadPresetsFitTheThreeRecords)
{
    const std::vector<std::string> pls = headOf<ModelRecordXml::PLS1Head>(VLT::PLS1::PLS1_Model());
    const std::vector<std::string> lda = headOf<ModelRecordXml::PLSDAHead>(VLT::PLS1::PLS1_LDA());
    const std::vector<std::string> pcr = headOf<ModelRecordXml::PCRHead>(VLT::PCR1::PCR1_Model());
    // Head counts: the record totals less their tails of 15, 18 and 15.
    EXPECT_EQ(pls.size(), 98u - 15u);
    // 96 less 18 gives 78 keys. cvIndex is one of them, so visitHead itself has to supply 77.
    EXPECT_EQ(lda.size(), 96u - 18u);
    EXPECT_EQ(pcr.size(), 95u - 15u);
    for (const auto* keys : {&pls, &lda, &pcr}) {
        EXPECT_EQ(keys->front(), "cvIndex");
        EXPECT_EQ(keys->back(), "optLV");
    }
    auto has = [](const std::vector<std::string>& keys, const char* key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    // The counts alone would accept a wrong member in place of a right one, so keys that a preset
    // must leave out are looked up by name.
    EXPECT_FALSE(has(lda, "yWeights"));
    EXPECT_FALSE(has(lda, "RMSE_Validation"));
    EXPECT_FALSE(has(pcr, "yScores"));
    EXPECT_FALSE(has(pcr, "LoadingWeights"));
    EXPECT_FALSE(has(pcr, "Rotation"));

    Names tail;
    const VLT::PCR1::PCR1_Model pcrRecord;
    // The tail visitor adds no cvIndex, so all 15 keys come from visitRegressionTail.
    ModelRecordXml::visitRegressionTail(pcrRecord, tail);
    EXPECT_EQ(tail.keys.size(), 15u);
}
