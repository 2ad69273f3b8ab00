// Progress titles are catalogue entries: in Chinese a run shows the title's
// Chinese text, never the bare key the algorithm asked for.
#include "ProgressTexts.h"

#include "core/VeltraneDllLanguage.h"
#include "knn/KNN.h"
#include "mlr/MLR.h"
#include "pls2/PLS2DACrossValidation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace VLT;
using namespace progresstexts;
using CDataPretreat::Center_Mean;
using CDataPretreat::Scale_None;

TEST(ProgressTitles, CrossValidationAndSelectionTitlesAreTranslated)
{
    struct Chinese
    {
        int saved = VeltraneDllLanguage::Instance()->getLanguage();
        Chinese() { VeltraneDllLanguage::Instance()->setLanguage(VeltraneDllLanguage::Chinese); }
        ~Chinese() { VeltraneDllLanguage::Instance()->setLanguage(saved); }
    } chinese;
    const Data d;
    const CV_Type cv = CV_Custom;
    const CV_Y_Order order = CV_Y_Original;
    std::vector<NamedRun> runs = {
        // A run this small reports nothing while it goes; a refused distance
        // says why under the run's title.
        {"KNN 交互检验", [&](auto& c, auto cb, void* u) {
             KNN::KNN_Model m;
             return KNN::knn(d.X, d.classInts, d.xOnes, m, 3, KNN::DistanceWeight_None, KNN::SampleWeight_None,
                             Gfun::Distance_Type(999), 2, cv, order, 4, 1, d.folds, Center_Mean, Scale_None, c, cb,
                             u);
         }},
        {"MLR 交互检验", [&](auto& c, auto cb, void* u) {
             MLR::MLR_Model m;
             return MLR::mlr(d.X, d.y, d.xOnes, d.yOne, m, true, cv, order, 4, 1, d.folds, Center_Mean, Scale_None,
                             c, cb, u);
         }},
        {"PLS2DA 交互检验", [&](auto& c, auto cb, void* u) {
             PLS2::PLS2_LDA m;
             return PLS2::plslda(d.X, d.classes, d.xOnes, m, 3, cv, order, 4, 1, d.wideFolds, Center_Mean,
                                 Scale_None, 0, PLS2::PLS_NIPALS, c, cb, u);
         }},
    };
    // The PLS UVE and MC-UVE runs, under the Chinese texts of their titles.
    for (NamedRun& run : plsUveRuns(d)) {
        const std::string key = run.first;
        if (key == "PLS-UVE")
            runs.push_back({"PLS-UVE ( 无信息变量剔除 )", std::move(run.second)});
        else if (key == "PLS-MCUVE")
            runs.push_back({"PLS-MCUVE ( 蒙特卡洛无信息变量剔除 )", std::move(run.second)});
    }
    ASSERT_EQ(runs.size(), 5u);

    const std::vector<std::string> keys = {"KNN-CV", "MLR-CV", "PLS2DA-CV", "PLS-UVE", "PLS-MCUVE"};
    for (const NamedRun& run : runs) {
        SCOPED_TRACE(run.first);
        // Started paused, so that a run too short to report progress shows
        // its title with the pause; the first text (or a silent hold) lets
        // it go on.
        Texts texts;
        VLT_VeltraneDLL_Control_Data control;
        control.pause = true;
        texts.control = &control;
        const unsigned long long heldBefore = gCheckPoints.held.load();
        std::atomic<bool> finished{false};
        std::thread releaser([&] {
            while (!finished.load()) {
                if (gCheckPoints.held.load() != heldBefore)
                    control.pause = false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        run.second(control, &Texts::callback, &texts);
        finished = true;
        releaser.join();
        // seen holds title, message, title, message, ...
        std::vector<std::string> titles;
        for (size_t i = 0; i < texts.seen.size(); i += 2)
            titles.push_back(texts.seen[i]);
        ASSERT_FALSE(titles.empty());
        for (const std::string& title : titles) {
            EXPECT_EQ(std::find(keys.begin(), keys.end(), title), keys.end()) << title;
            EXPECT_NE(title.find(run.first), std::string::npos) << title;
        }
    }
}
