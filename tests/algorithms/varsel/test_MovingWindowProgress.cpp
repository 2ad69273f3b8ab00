// The progress line of every moving-window scan under a run's control: one
// title, counted in windows, never going back, ending at the window count
// when the scan succeeds; a pause still holds the scan and a stop still ends
// it, and the tables are those of the scan without a callback.
#include "../core/StopWhenHeld.h"
#include "VarselTestData.h"
#include "core/VeltraneDllLanguage.h"
#include "pcr/PCRMovingWindow.h"
#include "pls2/PLS2MovingWindow.h"
#include "varsel/PLS1MovingWindow.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace CP = VLT::CDataPretreat;

namespace {

// Collects the progress records of one run. The lock lets callbacks arrive from several threads,
// and each record is copied because the pointer is used during the call only. The tests read the
// list without the lock, after the run has returned.
struct Heard
{
    std::mutex mutex;
    std::vector<VLT_VeltraneDLL_CallBackFun_Data> records;
    // Null means listen and do nothing else. Otherwise it points to the control of the run, which
    // is not owned here and has to outlive the callbacks.
    VLT_VeltraneDLL_Control_Data* stopAtFirst = nullptr;

    // Static, so that it can be passed as a plain function pointer; the object comes back through
    // the user argument.
    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* d)
    {
        auto* self = static_cast<Heard*>(user);
        std::lock_guard<std::mutex> g(self->mutex);
        self->records.push_back(*d);
        // This happens on every record, not just the first, but raising a raised flag changes
        // nothing.
        if (self->stopAtFirst)
            self->stopAtFirst->stop = true;
    }
};

// Every scan as one shape: control (null: the plain overload), callback and
// user in, the RMSEF and error tables out.
using ScanRun = std::function<VLT::Result(const VLT_VeltraneDLL_Control_Data*, ProgressCallback, void*, arma::mat&,
                                      arma::mat&)>;

// Switches the language for one scope. The member initialiser runs before the constructor body, so
// saved holds the previous language, and the destructor puts it back even when an ASSERT leaves
// the test early. The setting belongs to a shared instance, so leaving it changed would reach
// other tests.
struct English
{
    int saved = VLT::VeltraneDllLanguage::Instance()->getLanguage();
    English() { VLT::VeltraneDllLanguage::Instance()->setLanguage(VLT::VeltraneDllLanguage::English); }
    ~English() { VLT::VeltraneDllLanguage::Instance()->setLanguage(saved); }
};

} // namespace

TEST(MovingWindowProgress, CountsRiseToTheWindowCountAndEndThere)
{
    const English english;
    arma::arma_rng::set_seed(12);
    const arma::mat X = arma::randn(30, 60);
    const arma::mat y = X.cols(10, 14) * arma::ones(5) + 0.3 * arma::randn(30, 1);
    const arma::mat cls = arma::sign(y);
    // The second response rests on columns 40 and 42, away from columns 10 to 14 behind the first,
    // so the two-response scan has signal in separate windows.
    const arma::mat Y2 = arma::join_rows(y, X.col(40) - X.col(42));
    arma::mat labels(30, 1);
    // The labels cycle 1, 2, 3, 1, ... and give three classes of ten samples.
    for (arma::uword i = 0; i < 30; ++i)
        labels(i) = 1.0 + static_cast<double>(i % 3);
    // Width 7: h = 3, windows centred on 3..56.
    const int windows = 60 - 2 * 3;
    const auto mean = CP::Center_Mean;
    const auto none = CP::Scale_None;
    const auto nipals = VLT::PLS1::PLS_NIPALS;
    arma::Col<unsigned int> wp;
    // The PLS2 scans take their positions as arma::uword and the others as unsigned int, hence two
    // vectors.
    arma::Col<arma::uword> wp2;
    using C = const VLT_VeltraneDLL_Control_Data*;
    // The title is also the text expected in the records. With a null control the entry calls the
    // overload without control or callback, which supplies the reference tables.
    const struct { const char* title; ScanRun run; } cases[] = {
        {"Moving Window PLS", [&](C c, ProgressCallback cb, void* u, arma::mat& r, arma::mat&) {
             return c ? VLT::PLS1::mwpls(X, y, 3, 7, r, wp, mean, none, nipals, *c, cb, u)
                      : VLT::PLS1::mwpls(X, y, 3, 7, r, wp, mean, none, nipals);
         }},
        {"Moving Window PLSDA", [&](C c, ProgressCallback cb, void* u, arma::mat& r, arma::mat& e) {
             return c ? VLT::PLS1::mwplsda(X, cls, 3, 7, r, e, wp, mean, none, nipals, *c, cb, u)
                      : VLT::PLS1::mwplsda(X, cls, 3, 7, r, e, wp, mean, none, nipals);
         }},
        {"Moving Window OPLS", [&](C c, ProgressCallback cb, void* u, arma::mat& r, arma::mat&) {
             return c ? VLT::PLS1::mwopls(X, y, 3, 7, r, wp, mean, none, nipals, *c, cb, u)
                      : VLT::PLS1::mwopls(X, y, 3, 7, r, wp, mean, none, nipals);
         }},
        {"Moving Window OPLSDA", [&](C c, ProgressCallback cb, void* u, arma::mat& r, arma::mat& e) {
             return c ? VLT::PLS1::mwoplsda(X, cls, 3, 7, r, e, wp, mean, none, nipals, *c, cb, u)
                      : VLT::PLS1::mwoplsda(X, cls, 3, 7, r, e, wp, mean, none, nipals);
         }},
        {"Moving Window PLS2", [&](C c, ProgressCallback cb, void* u, arma::mat& r, arma::mat&) {
             return c ? VLT::PLS2::mwpls(X, Y2, 3, 7, r, wp2, mean, none, VLT::PLS2::PLS_NIPALS, *c, cb, u)
                      : VLT::PLS2::mwpls(X, Y2, 3, 7, r, wp2, mean, none, VLT::PLS2::PLS_NIPALS);
         }},
        {"Moving Window PLS2DA", [&](C c, ProgressCallback cb, void* u, arma::mat& r, arma::mat& e) {
             return c ? VLT::PLS2::mwplsda(X, labels, 3, 7, r, e, wp2, mean, none, VLT::PLS2::PLS_NIPALS, *c, cb, u)
                      : VLT::PLS2::mwplsda(X, labels, 3, 7, r, e, wp2, mean, none, VLT::PLS2::PLS_NIPALS);
         }},
        {"Moving Window PCR", [&](C c, ProgressCallback cb, void* u, arma::mat& r, arma::mat&) {
             return c ? VLT::PCR1::mwpcr(X, y, 3, 7, r, wp, mean, none, VLT::PCR1::PCR_SVD, *c, cb, u)
                      : VLT::PCR1::mwpcr(X, y, 3, 7, r, wp, mean, none, VLT::PCR1::PCR_SVD);
         }},
    };
    // Looked up after the language was set, so that it matches the text in the messages.
    const std::string paused = VLT::VeltraneDllLanguage::Instance()->getString("(Paused)");
    for (const auto& c : cases) {
        for (unsigned short threads : {1, 0}) {
            SCOPED_TRACE(std::string(c.title) + (threads == 1 ? ", one thread" : ", all threads"));
            const varseltest::ThreadCap cap(threads);
            arma::mat plain, plainErr;
            ASSERT_EQ(c.run(nullptr, nullptr, nullptr, plain, plainErr), VLT::Success);

            // Undisturbed, then paused from the start and let go once held.
            for (bool pause : {false, true}) {
                SCOPED_TRACE(pause ? "paused at the start" : "undisturbed");
                VLT_VeltraneDLL_Control_Data control;
                // A fresh listener for each run makes record 0 the first one of that run.
                Heard heard;
                arma::mat rmsef, err;
                auto run = [&] { return c.run(&control, &Heard::callback, &heard, rmsef, err); };
                if (pause) {
                    // Success and equal tables would also come from a scan that ignored the pause;
                    // returnedAfterLift is what shows that it waited.
                    const LiftedRun lifted = liftWhenHeld(control, run);
                    ASSERT_EQ(lifted.result, VLT::Success);
                    EXPECT_TRUE(lifted.returnedAfterLift);
                } else {
                    ASSERT_EQ(run(), VLT::Success);
                }
                EXPECT_TRUE(arma::approx_equal(rmsef, plain, "absdiff", 0.0));
                EXPECT_TRUE(arma::approx_equal(err, plainErr, "absdiff", 0.0));

                const std::vector<VLT_VeltraneDLL_CallBackFun_Data>& r = heard.records;
                // A lower bound, since the number of records between start and end is left open;
                // it also makes front and back valid below.
                ASSERT_GE(r.size(), 2u);
                int last = 0, pausedRecords = 0;
                for (size_t i = 0; i < r.size(); ++i) {
                    EXPECT_EQ(r[i].title, c.title);
                    EXPECT_EQ(r[i].total, windows);
                    // Equal counts are allowed because a record about the pause may repeat the
                    // count already shown.
                    EXPECT_GE(r[i].current, last) << "record " << i;
                    // The first record opens a line and later ones replace it, so a run occupies a
                    // single line of output.
                    EXPECT_EQ(r[i].replaceLast, i > 0) << "record " << i;
                    last = r[i].current;
                    // After 12 windows of the first scan this reads "Moving Window PLS  [ 12 / 54
                    // ]"; a paused record adds two spaces and the paused text.
                    const std::string step = std::string(c.title) + "  [ " + std::to_string(r[i].current) + " / "
                                             + std::to_string(windows) + " ]";
                    if (r[i].message.find(paused) != std::string::npos) {
                        EXPECT_EQ(r[i].message, step + "  " + paused);
                        ++pausedRecords;
                    } else {
                        EXPECT_EQ(r[i].message, step);
                    }
                }
                EXPECT_EQ(r.back().current, windows);
                // The closing record must not carry the paused text, or the line would go on
                // showing a pause after the scan had ended.
                EXPECT_EQ(r.back().message.find(paused), std::string::npos);
                if (pause) {
                    EXPECT_GE(pausedRecords, 1);
                    // The pause was set before the start, so the very first record has to show it.
                    EXPECT_NE(r.front().message.find(paused), std::string::npos);
                } else {
                    EXPECT_EQ(pausedRecords, 0);
                }
            }

            // A stop asked at the first record ends the scan short of the full count.
            VLT_VeltraneDLL_Control_Data control;
            // Here the stop comes from inside the callback, so no second thread is needed. The
            // tables start empty and must still be so afterwards: no partial result is handed out.
            Heard heard;
            heard.stopAtFirst = &control;
            arma::mat rmsef, err;
            EXPECT_EQ(c.run(&control, &Heard::callback, &heard, rmsef, err), VLT::Stopped);
            EXPECT_TRUE(rmsef.is_empty() && err.is_empty());
            // Asserted rather than expected, because back() on an empty list is undefined.
            ASSERT_FALSE(heard.records.empty());
            EXPECT_LT(heard.records.back().current, windows);
        }
    }
}
