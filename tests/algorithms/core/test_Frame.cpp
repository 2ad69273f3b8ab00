/*
 * Exercises the text catalogue and the library's process-wide switches. The catalogue is one
 * shared instance whose language, 1 for English and 0 for Chinese, persists between calls, so its
 * tests run in a fixture that releases it around every test. The remaining tests use the library's
 * global variables directly: one reads their defaults, the other changes the thread cap and must
 * put it back, because later tests in the same process see the same global.
 */
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <string>

using VLT::VeltraneDllLanguage;

namespace {
// Releasing before as well as after each test means a language left behind by code outside the
// fixture cannot leak in.
class Catalogue : public ::testing::Test
{
protected:
    void SetUp() override { VeltraneDllLanguage::releaseInstance(); }
    void TearDown() override { VeltraneDllLanguage::releaseInstance(); }
};
} // namespace

TEST_F(Catalogue, EnglishUntilTheLanguageIsSet)
{
    EXPECT_EQ(VeltraneDllLanguage::Instance()->getLanguage(), 1);
    EXPECT_EQ(VeltraneDllLanguage::Instance()->getString("PLS-CV"), "PLS Cross Validation");
    EXPECT_EQ(VeltraneDllLanguage::Instance()->getString("(Paused)"), "(Paused)");
}

TEST_F(Catalogue, TextsInBothLanguages)
{
    struct Case { const char* key; const char* english; const char* chinese; };
    const Case cases[] = {
        {"PLS-CV", "PLS Cross Validation", "PLS 交互检验"},
        {"(Paused)", "(Paused)", "（暂停）"},
        {"CARS-PLS", "CARS-PLS", "CARS-PLS"},
        {"OPLSDA-MCUVE", "OPLSDA-MCUVE", "OPLSDA-MCUVE ( 蒙特卡洛无信息变量剔除 )"},
        {"BaseLine_airPls", "BaseLine Remove (airPls)", "背景扣除 (airPls)"},
        {"SVC_Grid_Searching-CV", "Cross validation for SVC Grid Searching", "SVC 网格搜索 交互检验"},
        {"MIA4SVR", "MIA for SVR", "模型集群分析-SVR"},
    };
    // The pointer stays valid through the loop because setLanguage changes the instance in place;
    // only releaseInstance would end its use.
    VeltraneDllLanguage* cat = VeltraneDllLanguage::Instance();
    for (const Case& c : cases) {
        cat->setLanguage(1);
        EXPECT_EQ(cat->getString(c.key), c.english) << c.key;
        cat->setLanguage(0);
        EXPECT_EQ(cat->getString(c.key), c.chinese) << c.key;
    }
}

// The titles of the clustering steps read as English words by default and
// have a text of their own in the other language.
TEST_F(Catalogue, ClusteringStepTitles)
{
    const struct { const char* key; const char* english; } cases[] = {
        {"Init tree", "Initialize tree"},
        {"Merge tree", "Merge tree"},
        {"K-means", "K-means"},
    };
    VeltraneDllLanguage* cat = VeltraneDllLanguage::Instance();
    for (const auto& c : cases) {
        // English here comes from the default on the first pass and from the reset at the end of
        // the loop body on later ones.
        EXPECT_EQ(cat->getString(c.key), c.english) << c.key;
        cat->setLanguage(0);
        // Taken as a copy: the key is a temporary string here, and getString can return a
        // reference to its own argument, which would dangle after this statement.
        const std::string other = cat->getString(c.key);
        // "Merge tree" and "K-means" read the same as their keys in English, so only this language
        // shows that they have an entry and are not just echoed back.
        EXPECT_NE(other, c.key) << c.key;
        EXPECT_FALSE(other.empty()) << c.key;
        cat->setLanguage(1);
    }
}

TEST_F(Catalogue, UnknownKeyComesBackAsTheArgument)
{
    VeltraneDllLanguage* cat = VeltraneDllLanguage::Instance();
    for (int lang : {0, 1}) {
        cat->setLanguage(lang);
        const std::string key = "NO-SUCH-CV";
        const std::string& text = cat->getString(key);
        // Comparing addresses proves that the argument itself is returned, not a copy, so a caller
        // must keep the key alive as long as the text.
        EXPECT_EQ(&text, &key);
        for (const std::string k : {"pls-cv", "PLS-CV ", ""})
            EXPECT_EQ(cat->getString(k), k);
    }
}

TEST_F(Catalogue, OtherLanguageValuesAreIgnored)
{
    VeltraneDllLanguage* cat = VeltraneDllLanguage::Instance();
    cat->setLanguage(1);
    cat->setLanguage(2);
    cat->setLanguage(-1);
    EXPECT_EQ(cat->getLanguage(), 1);
}

TEST_F(Catalogue, ReleaseTwiceThenAFreshEnglishCatalogue)
{
    VeltraneDllLanguage::Instance()->setLanguage(0);
    VeltraneDllLanguage::releaseInstance();
    // The second release finds no instance and must do nothing, which the fixture also relies on.
    VeltraneDllLanguage::releaseInstance();
    EXPECT_EQ(VeltraneDllLanguage::Instance()->getLanguage(), 1);
}

TEST(Frame, SwitchDefaultsAndExports)
{
    EXPECT_EQ(fnVeltraneDLL(), 42);
    EXPECT_EQ(nVeltraneDLL, 0);
    EXPECT_FALSE(gCalculate_x_residual.load());
    EXPECT_TRUE(gUsing_Unscrambler_HotellingT2Limits.load());
    EXPECT_EQ(get_CPU_Core_Num(), omp_get_num_procs());
}

TEST(Frame, ThreadCapIsHonoured)
{
    const unsigned short saved = gOpenMP_core_num;
    const int procs = omp_get_num_procs();
    struct Case { unsigned short cap; int expected; };
    const Case cases[] = {
        {0, procs}, {1, 1}, {static_cast<unsigned short>(procs), procs},
        {static_cast<unsigned short>(procs + 8), procs},
    };
    // A cap of 0 means no cap, and a cap above the processor count is cut to it: with 16
    // processors, 24 gives 16.
    for (const Case& c : cases) {
        gOpenMP_core_num = c.cap;
        EXPECT_EQ(VLT::openmpThreadCount(), c.expected) << "cap " << c.cap;
        int used = 0;
#pragma omp parallel num_threads(VLT::openmpThreadCount())
        {
#pragma omp single
            // Read inside the region, since outside it the answer is 1; single lets one thread
            // write, so there is no race.
            used = omp_get_num_threads();
        }
        EXPECT_EQ(used, c.expected) << "cap " << c.cap;
    }
    // With one processor a cap of 2 would give 1, so this needs at least two.
    if (procs >= 2) {
        gOpenMP_core_num = 2;
        EXPECT_EQ(VLT::openmpThreadCount(), 2);
    }
    // Reached even after a failed check, because EXPECT, unlike ASSERT, does not leave the test.
    gOpenMP_core_num = saved;
}
