#include "../core/PauseAtShares.h"
#include "VarselTestData.h"
#include "core/VeltraneDLL.h"
#include "core/VeltraneDllLanguage.h"
#include "varsel/StepwiseMLR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

using namespace VLT::CVariableSelection;
namespace CP = VLT::CDataPretreat;

namespace {

const VLT_VeltraneDLL_Control_Data kQuiet;

// The messages in English for the test's lifetime.
struct English
{
    int saved = VLT::VeltraneDllLanguage::Instance()->getLanguage();
    English() { VLT::VeltraneDllLanguage::Instance()->setLanguage(VLT::VeltraneDllLanguage::English); }
    ~English() { VLT::VeltraneDllLanguage::Instance()->setLanguage(saved); }
};

struct Messages
{
    std::mutex lock;
    std::vector<std::string> texts;
    std::vector<int> steps;

    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data)
    {
        auto* self = static_cast<Messages*>(user);
        std::lock_guard<std::mutex> guard(self->lock);
        self->texts.push_back(data->message);
        self->steps.push_back(data->current);
    }
};

VLT::Result step(const arma::mat& X, const arma::mat& y, double alpha, arma::Row<unsigned int>& sel,
                 const VLT_VeltraneDLL_Control_Data& control = kQuiet, ProgressCallback cb = nullptr,
                 void* user = nullptr)
{
    return stepMLR(X, y, alpha, sel, arma::rowvec(X.n_cols, arma::fill::ones), arma::rowvec{1.0}, CP::Center_Mean,
                   CP::Scale_None, control, cb, user);
}

} // namespace

// Gasoline, alpha 0.05: the selection and every message of an independent
// forward-backward stepping (statsmodels) with the same rules, including
// variables given back to the pool.
TEST(StepwiseMLR, GasolineFollowsReference)
{
    const English english;
    const plstest::Gasoline g;
    Messages log;
    arma::Row<unsigned int> sel;
    ASSERT_EQ(step(g.X, g.y, 0.05, sel, kQuiet, Messages::callback, &log), VLT::Success);
    const arma::Row<unsigned int> expected =
        arma::conv_to<arma::Row<unsigned int>>::from(varseltest::load("stepmlr_selection.txt"));
    EXPECT_TRUE(sel.n_elem == expected.n_elem && arma::all(sel == expected)) << sel;

    std::ifstream in(std::string(VELTRANE_TEST_DATA_DIR) + "/varsel/stepmlr_messages.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(log.texts, lines);
    for (std::size_t i = 0; i < log.steps.size(); ++i)
        EXPECT_EQ(log.steps[i], static_cast<int>(i + 1));
}

TEST(StepwiseMLR, FirstChoiceAndEmptySelection)
{
    // Column 1 correlates with y at about -0.9, column 0 at about +0.3: the
    // stronger one comes first whatever its sign.
    const English english;
    arma::arma_rng::set_seed(11);
    const arma::vec y = arma::randn(40);
    arma::mat X(40, 2);
    X.col(0) = 0.3 * y + arma::randn(40);
    X.col(1) = -y + 0.45 * arma::randn(40);
    Messages log;
    arma::Row<unsigned int> sel;
    ASSERT_EQ(step(X, y, 0.05, sel, kQuiet, Messages::callback, &log), VLT::Success);
    ASSERT_FALSE(log.texts.empty());
    EXPECT_EQ(log.texts[0], "Step MLR, add variable 2, \tselected variable index 2  ");

    // Columns orthogonal to the response: the first variable fails its test.
    const arma::vec yo = {1, -1, 1, -1, 1, -1, 1, -1};
    const arma::mat Xo = arma::join_rows(arma::vec{1, 1, -1, -1, 1, 1, -1, -1}, arma::vec{1, 1, 1, 1, -1, -1, -1, -1});
    sel = {4};
    EXPECT_EQ(step(Xo, yo, 0.05, sel), VLT::Success);
    EXPECT_TRUE(sel.is_empty());
}

// Skewed columns far from a zero mean, each centring and scaling: the
// selection of an independent stepping whose models are fitted from the
// formula on the pretreated columns (tests/reference/stepwise_mlr_centring.py).
// Whatever the centre, the kept and the candidate columns are the same
// pretreated ones.
TEST(StepwiseMLR, EveryCentringSteppingOnThePretreatedColumns)
{
    const arma::mat X = varseltest::load("stepmlr_centring_X.txt");
    const arma::mat y = varseltest::load("stepmlr_centring_y.txt");
    const std::map<std::string, CP::CenterMethod> centres = {
        {"none", CP::Center_None}, {"mean", CP::Center_Mean}, {"median", CP::Center_Median}, {"min", CP::Center_Min}};
    const std::map<std::string, CP::ScaleMethod> scales = {{"none", CP::Scale_None}, {"std", CP::Scale_Std}};
    std::ifstream in(std::string(VELTRANE_TEST_DATA_DIR) + "/varsel/stepmlr_centring_selections.txt");
    int cases = 0;
    for (std::string line; std::getline(in, line); ++cases) {
        std::istringstream words(line);
        std::string centre, scale;
        words >> centre >> scale;
        std::vector<unsigned int> expected;
        for (unsigned int v; words >> v;)
            expected.push_back(v);
        arma::Row<unsigned int> sel;
        ASSERT_EQ(stepMLR(X, y, 0.05, sel, arma::rowvec(X.n_cols, arma::fill::ones), arma::rowvec{1.0},
                          centres.at(centre), scales.at(scale), kQuiet, nullptr, nullptr),
                  VLT::Success)
            << line;
        EXPECT_EQ(arma::conv_to<std::vector<unsigned int>>::from(sel), expected) << centre << ", " << scale;
    }
    EXPECT_EQ(cases, 5);
}

// Columns in units 1e8, 1e-9, 1e9 and 1e-8 of the others: the stepping on
// the columns as drawn (tests/reference/stepwise_mlr_units.py), since
// neither R2 nor a t test moves with a column's units. The solve dropped
// the small columns beside the large ones (the stepping stopped at x0 and
// x3), and the t tests inverted cross products spanning 1e34, keeping x3
// beside the right five.
TEST(StepwiseMLR, SelectionDoesNotDependOnUnits)
{
    const arma::mat X = varseltest::load("stepmlr_units_X.txt");
    const arma::mat y = varseltest::load("stepmlr_units_y.txt");
    const arma::Row<unsigned int> expected =
        arma::conv_to<arma::Row<unsigned int>>::from(varseltest::load("stepmlr_units_selection.txt"));
    arma::Row<unsigned int> sel;
    ASSERT_EQ(stepMLR(X, y, 0.05, sel, arma::rowvec(X.n_cols, arma::fill::ones), arma::rowvec{1.0}, CP::Center_Mean,
                      CP::Scale_None, kQuiet, nullptr, nullptr),
              VLT::Success);
    EXPECT_EQ(arma::conv_to<std::vector<unsigned int>>::from(sel),
              arma::conv_to<std::vector<unsigned int>>::from(expected));
}

// More variables than the samples can test: the stepping ends with a model
// of at most n - 2 columns.
TEST(StepwiseMLR, StopsBeforeTheDegreesOfFreedomRunOut)
{
    arma::arma_rng::set_seed(12);
    const arma::mat X = arma::randn(7, 12);
    const arma::mat y = X.cols(0, 5) * arma::vec{3, -2, 2, 1, -1, 2};
    arma::Row<unsigned int> sel;
    ASSERT_EQ(step(X, y, 0.5, sel), VLT::Success);
    EXPECT_GE(sel.n_elem, 1u);
    EXPECT_LE(sel.n_elem, 5u);
}

TEST(StepwiseMLR, BadInputAndStop)
{
    const plstest::Gasoline g;
    arma::Row<unsigned int> sel = {1};
    for (double alpha : {0.0, -0.1, 1.5}) {
        EXPECT_EQ(step(g.X, g.y, alpha, sel), VLT::BadInput) << alpha;
        EXPECT_TRUE(sel.is_empty());
    }
    EXPECT_EQ(step(g.X, arma::mat(60, 1, arma::fill::value(3.0)), 0.05, sel), VLT::BadInput);
    EXPECT_EQ(step(g.X, arma::mat(59, 1, arma::fill::ones), 0.05, sel), VLT::BadInput);
    EXPECT_EQ(step(g.X.col(0), g.y, 0.05, sel), VLT::BadInput);

    varseltest::StopAt stop;
    stop.at = 2;
    ASSERT_EQ(step(g.X, g.y, 0.05, sel, stop.control, varseltest::StopAt::callback, &stop), VLT::Stopped);
    // The third addition is in the selection when its report sees the flag.
    EXPECT_EQ(sel.n_elem, 3u);
}

// A paused step calls back once and waits; a stop seen while waiting ends it.
TEST(StepwiseMLR, ReportAndPollPause)
{
    struct Control
    {
        VLT_VeltraneDLL_Control_Data control;
        int calls = 0;
        bool stopInstead = false;
        static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data*)
        {
            auto* self = static_cast<Control*>(user);
            ++self->calls;
            if (self->stopInstead)
                self->control.stop = true;
            else
                self->control.pause = false;
        }
    };
    for (bool stopInstead : {false, true}) {
        Control c;
        c.stopInstead = stopInstead;
        c.control.pause = true;
        VLT_VeltraneDLL_CallBackFun_Data record;
        record.current = 12;
        EXPECT_EQ(reportAndPoll(record, c.control, Control::callback, &c), stopInstead ? VLT::Stopped : VLT::Success);
        EXPECT_EQ(c.calls, 1);
    }
    VLT_VeltraneDLL_Control_Data stopped;
    stopped.stop = true;
    VLT_VeltraneDLL_CallBackFun_Data record;
    EXPECT_EQ(reportAndPoll(record, stopped, nullptr, nullptr), VLT::Stopped);
}

// A pause asked before the run shows and holds before any work (a stop
// there leaves nothing selected), and one asked at any later check point
// holds too; lifted, the run ends with the selection of a run never paused.
TEST(StepwiseMLR, PauseBeforeTheStartOrAtAnyStepIsHeld)
{
    const English english;
    // Three real predictors and three of noise: a handful of steps.
    arma::arma_rng::set_seed(13);
    const arma::mat X = arma::randn(30, 6);
    const arma::mat y = X.cols(0, 2) * arma::vec{3.0, -2.0, 1.0} + 0.1 * arma::randn(30);
    arma::Row<unsigned int> expected;
    ASSERT_EQ(step(X, y, 0.05, expected), VLT::Success);
    ASSERT_GE(expected.n_elem, 3u);

    // A step reported while the pause stands went past it: the pause is
    // lifted, so that the run ends and the checks below tell.
    struct Watch
    {
        Messages log;
        VLT_VeltraneDLL_Control_Data* control = nullptr;
        static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data)
        {
            auto* self = static_cast<Watch*>(user);
            Messages::callback(&self->log, data);
            if (data->message.find("(Paused)") == std::string::npos)
                self->control->pause = false;
        }
    };
    for (const bool resume : {true, false}) {
        SCOPED_TRACE(resume ? "lifted" : "stopped");
        VLT_VeltraneDLL_Control_Data control;
        control.pause = true;
        Watch watch;
        watch.control = &control;
        const Messages& log = watch.log;
        arma::Row<unsigned int> sel = {9};
        const HeldRun h = stopWhenHeld(
            control, [&] { return step(X, y, 0.05, sel, control, Watch::callback, &watch); }, resume);
        EXPECT_TRUE(h.held);
        ASSERT_FALSE(log.texts.empty());
        EXPECT_EQ(log.texts.front(), "Step MLR  (Paused)");
        if (resume) {
            ASSERT_EQ(h.result, VLT::Success);
            EXPECT_TRUE(sel.n_elem == expected.n_elem && arma::all(sel == expected)) << sel;
        } else {
            EXPECT_EQ(h.result, VLT::Stopped);
            EXPECT_FALSE(h.passedAfterStop);
            EXPECT_TRUE(sel.is_empty());
            EXPECT_EQ(log.texts.size(), 1u);
        }
    }

    // One thread, so that no check point is in flight elsewhere when a flag
    // goes up.
    const unsigned short savedThreads = gOpenMP_core_num.load();
    gOpenMP_core_num = 1;
    int differing = 0;
    const auto runs = pauseAndStopAtShares(
        [&](const VLT_VeltraneDLL_Control_Data& control) {
            arma::Row<unsigned int> sel;
            const VLT::Result r = step(X, y, 0.05, sel, control);
            if (r == VLT::Success && !(sel.n_elem == expected.n_elem && arma::all(sel == expected)))
                ++differing;
            return r;
        },
        {0.0, 0.25, 0.5, 0.75});
    gOpenMP_core_num = savedThreads;
    expectHeldAtShares(runs);
    EXPECT_EQ(differing, 0);
}

// Columns far from zero (tests/reference/stepwise_mlr_rounding.py): column 5
// is 1e6 + 0.01 randn and enters as any column does; columns 6-9 are 1e6
// give or take two units of its last place, constant, so that mean centring
// leaves nothing but rounding in them. They took part as columns of noise,
// and one of them entered second (0, 6, 2, 5, 4 where the stepping on the
// other columns gives 0, 2, 5, 4).
TEST(StepwiseMLR, ColumnsOfRoundingTakeNoPart)
{
    const arma::mat X = varseltest::load("stepmlr_rounding_X.txt");
    const arma::mat y = varseltest::load("stepmlr_rounding_y.txt");
    const arma::Row<unsigned int> expected =
        arma::conv_to<arma::Row<unsigned int>>::from(varseltest::load("stepmlr_rounding_selection.txt"));
    arma::Row<unsigned int> sel;
    ASSERT_EQ(stepMLR(X, y, 0.1, sel, arma::rowvec(X.n_cols, arma::fill::ones), arma::rowvec{1.0}, CP::Center_Mean,
                      CP::Scale_None, kQuiet, nullptr, nullptr),
              VLT::Success);
    EXPECT_EQ(arma::conv_to<std::vector<unsigned int>>::from(sel),
              arma::conv_to<std::vector<unsigned int>>::from(expected));
}

// Near exact fits (tests/reference/mlr_near_exact.R): y = 1 + x0 + 0.5 x1 +
// sigma (0.8 x3 + e) on 40 x 4, x2 of no effect, sigma 1e-8, 1e-9 and 1e-12
// of y's spread. In lm the t of x3 beside x0 and x1 is 4.4 and that of x2
// beside all three 0.11, against the critical 2.03 of alpha 0.05, at every
// level: the selection is x0, x1 and x3. The t values were taken from
// s = sqrt((1 - R2) SST / dof), where 1 - R2 holds no digits.
TEST(StepwiseMLR, NearExactFitsSelectAsLmTests)
{
    arma::mat X, Y, lm;
    ASSERT_TRUE(X.load(std::string(VELTRANE_TEST_DATA_DIR) + "/mlr/lm/nearexact_X.txt", arma::raw_ascii));
    ASSERT_TRUE(Y.load(std::string(VELTRANE_TEST_DATA_DIR) + "/mlr/lm/nearexact_y.txt", arma::raw_ascii));
    ASSERT_TRUE(lm.load(std::string(VELTRANE_TEST_DATA_DIR) + "/mlr/lm/nearexact_stepwise.txt", arma::raw_ascii));
    for (const arma::uword level : {1, 2, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The margins the selection rests on, in lm.
        ASSERT_GT(lm(level, 2), 2.0 * lm(level, 0));
        ASSERT_LT(std::fabs(lm(level, 1)), 0.5 * lm(level, 0));
        arma::Row<unsigned int> sel;
        ASSERT_EQ(step(X, arma::mat(Y.col(level)), 0.05, sel), VLT::Success);
        EXPECT_EQ(arma::conv_to<std::vector<unsigned int>>::from(arma::sort(sel)),
                  (std::vector<unsigned int>{0, 1, 3}));
    }
}
