// Every progress title and message the algorithms send, with the library as
// it starts (no language chosen), must be drawable by the program's fonts:
// nothing outside Latin-1.
#include "ProgressTexts.h"

#include "core/VeltraneDllLanguage.h"
#include "knn/KNN.h"
#include "mlr/MLR.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "pca/PCACrossValidation.h"
#include "pcr/PCRCrossValidation.h"
#include "pcr/PCRUVE.h"
#include "pls/PLS1CVCurve.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"
#include "pls2/PLS2CVCurve.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"
#include "svm/SVMCrossValidation.h"
#include "svm/SVMGridSearch.h"
#include "varsel/CARS.h"
#include "varsel/MIA.h"
#include "varsel/PLS2MCUVE.h"
#include "varsel/PLS2UVE.h"
#include "varsel/RandomFrog.h"
#include "varsel/StepwiseMLR.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace VLT;
using namespace progresstexts;
using CDataPretreat::Center_Mean;
using CDataPretreat::Scale_None;
using CDataPretreat::Scale_Std;

// Runs the algorithms in the table one after another, each started with its pause flag set and a
// helper thread standing by to clear it. It then checks the status, the characters of each text
// sent and, over all runs together, how much was reported. The language singleton is released at
// the start and again at the end, so neither a language set by an earlier test nor the instance
// used here carries over.
TEST(ProgressTexts, EveryTextTheAlgorithmsSendIsLatin1ByDefault)
{
    // The library as it starts, before the program picks a language.
    VeltraneDllLanguage::releaseInstance();
    // Shared by the table's runs and const, so no run can change the samples that the next one
    // reads.
    const Data d;
    // The cross-validating entries below pass this together with a fold set from d. PCR-MCUVE,
    // PLS2-MCUVE and Step MLR take neither.
    const CV_Type cv = CV_Custom;
    const CV_Y_Order order = CV_Y_Original;
    // Serves the PLS1 calls and the random frog. The PLS2 calls need PLS2::PLS_NIPALS, an
    // enumerator from their own namespace.
    const auto nipals = PLS1::PLS_NIPALS;
    // svc goes with the runs on d.classes and svr with those on d.y. Each serves a
    // cross-validation, a grid search and an MIA run, and const keeps a search from leaving
    // changed parameters to a later run.
    const svm_parameter svc = svmtest::param(C_SVC, LINEAR, 1, 0.125);
    const svm_parameter svr = svmtest::param(EPSILON_SVR, LINEAR, 1, 0.125);

    // The lambdas capture by reference, so d, cv, order, nipals, svc and svr have to be declared
    // before this table and outlive the loop that calls it. A new algorithm is covered by adding
    // one entry that forwards c, cb and u and returns the status.
    std::vector<NamedRun> runs = {
        {"PCA", [&](auto& c, auto cb, void* u) {
             // The model lives only for the call. A run hands back nothing but its status, and
             // what it reported is collected through u.
             PCA::PCA_Model m;
             return PCA::pca(d.X, d.xOnes, PCA::PCA_SVD, 3, m, cv, 4, 1, d.folds, Center_Mean, Scale_None, true, c,
                             cb, u);
         }},
        {"PCR", [&](auto& c, auto cb, void* u) {
             PCR1::PCR1_Model m;
             return PCR1::pcr(d.X, d.y, d.xOnes, d.yOne, m, 3, cv, order, 4, 1, d.folds, Center_Mean, Scale_None,
                              PCR1::PCR_SVD, c, cb, u);
         }},
        {"PCR-UVE", [&](auto& c, auto cb, void* u) {
             PCR1::PCR1_UVE m;
             return PCR1::pcruve(d.X, d.y, 6, 0.99, d.xOnes, d.yOne, m, 2, cv, order, 4, 1, d.folds, Center_Mean,
                                 Scale_None, PCR1::PCR_SVD, c, cb, u);
         }},
        {"PCR-MCUVE", [&](auto& c, auto cb, void* u) {
             PCR1::PCR1_MCUVE m;
             return PCR1::pcrmcuve(d.X, d.y, 6, 2, 4, 0.8, m, d.xOnes, d.yOne, Center_Mean, Scale_None,
                                   PCR1::PCR_SVD, c, cb, u);
         }},
        {"PLS", [&](auto& c, auto cb, void* u) {
             PLS1::PLS1_Model m;
             return PLS1::pls(d.X, d.y, d.xOnes, d.yOne, m, 3, cv, order, 4, 1, d.folds, Center_Mean, Scale_None,
                              nipals, c, cb, u);
         }},
        {"PLS CV curve", [&](auto& c, auto cb, void* u) {
             PLS1::PLS1_CV m;
             // Here d.xOnes and d.yOne follow the folds, while the pls call above has them before
             // the model, so an argument list cannot be copied from one entry to the other.
             return PLS1::plscv(d.X, d.y, m, 3, cv, order, 4, 1, d.folds, d.xOnes, d.yOne, Center_Mean, Scale_None,
                                nipals, c, cb, u);
         }},
        {"PLS-DA", [&](auto& c, auto cb, void* u) {
             PLS1::PLS1_LDA m;
             // Runs on class data take no d.yOne, unlike their counterparts on d.y.
             return PLS1::plslda(d.X, d.classes, d.xOnes, m, 3, cv, order, 4, 1, d.folds, Center_Mean, Scale_None, 0,
                                 nipals, c, cb, u);
         }},
        {"OPLS", [&](auto& c, auto cb, void* u) {
             PLS1::OPLS1_Model m;
             return PLS1::opls(d.X, d.y, d.xOnes, d.yOne, m, 2, cv, order, 4, 1, d.folds, Center_Mean, Scale_None,
                               nipals, c, cb, u);
         }},
        {"OPLS-DA", [&](auto& c, auto cb, void* u) {
             PLS1::OPLS1_LDA m;
             return PLS1::oplslda(d.X, d.classes, d.xOnes, m, 2, 0, cv, order, 4, 1, d.folds, Center_Mean,
                                  Scale_None, nipals, c, cb, u);
         }},
        {"PLS2", [&](auto& c, auto cb, void* u) {
             PLS2::PLS2_Model m;
             // PLS2, PLS2-DA, OPLS2 and OPLS2-DA get d.wideFolds, whereas the PLS2 CV curve and
             // PLS2-UVE get d.folds. Keep each entry's own fold set when copying one.
             return PLS2::pls(d.X, d.y, d.xOnes, d.yOne, m, 3, cv, order, 4, 1, d.wideFolds, Center_Mean, Scale_None,
                              PLS2::PLS_NIPALS, c, cb, u);
         }},
        {"PLS2 CV curve", [&](auto& c, auto cb, void* u) {
             PLS2::PLS2_CV m;
             return PLS2::plscv(d.X, d.y, m, 3, cv, order, 4, 1, d.folds, d.xOnes, d.yOne, Center_Mean, Scale_None,
                                PLS2::PLS_NIPALS, c, cb, u);
         }},
        {"PLS2-DA", [&](auto& c, auto cb, void* u) {
             PLS2::PLS2_LDA m;
             return PLS2::plslda(d.X, d.classes, d.xOnes, m, 3, cv, order, 4, 1, d.wideFolds, Center_Mean,
                                 Scale_None, 0, PLS2::PLS_NIPALS, c, cb, u);
         }},
        {"OPLS2", [&](auto& c, auto cb, void* u) {
             PLS2::OPLS2_Model m;
             return PLS2::opls(d.X, d.y, d.xOnes, d.yOne, m, 2, cv, order, 4, 1, d.wideFolds, Center_Mean,
                               Scale_None, PLS2::PLS_NIPALS, c, cb, u);
         }},
        {"OPLS2-DA", [&](auto& c, auto cb, void* u) {
             PLS2::OPLS2_LDA m;
             return PLS2::oplslda(d.X, d.classes, d.xOnes, m, 2, 0, cv, order, 4, 1, d.wideFolds, Center_Mean,
                                  Scale_None, PLS2::PLS_NIPALS, c, cb, u);
         }},
        {"KNN", [&](auto& c, auto cb, void* u) {
             KNN::KNN_Model m;
             // The distance has to be one that knn accepts, because a refused one would fail the
             // Success check below.
             return KNN::knn(d.X, d.classInts, d.xOnes, m, 3, KNN::DistanceWeight_None, KNN::SampleWeight_None,
                             Gfun::Euclidean, 2, cv, order, 4, 1, d.folds, Center_Mean, Scale_None, c, cb, u);
         }},
        {"MLR", [&](auto& c, auto cb, void* u) {
             MLR::MLR_Model m;
             return MLR::mlr(d.X, d.y, d.xOnes, d.yOne, m, true, cv, order, 4, 1, d.folds, Center_Mean, Scale_None,
                             c, cb, u);
         }},
        {"SVC", [&](auto& c, auto cb, void* u) {
             SVM::SVC_CV m;
             // The entries built on svc or svr scale with Scale_Std; the others in this table use
             // Scale_None.
             return SVM::svcCV(d.X, d.classes, d.xOnes, svc, m, cv, order, 4, 1, d.folds, Center_Mean, Scale_Std, c,
                               cb, u);
         }},
        {"SVR", [&](auto& c, auto cb, void* u) {
             SVM::SVR_CV m;
             return SVM::svrCV(d.X, d.y, d.xOnes, d.yOne, svr, m, cv, order, 4, 1, d.folds, Center_Mean, Scale_Std,
                               c, cb, u);
         }},
        {"SVC grid", [&](auto& c, auto cb, void* u) {
             SVM::SVC_GridSearch m;
             return SVM::svcGridSearch(d.X, d.classes, d.xOnes, svc, m, 2, -1, 1, -1, 1, 1, 1, cv, order, 4, 1,
                                       d.folds, Center_Mean, Scale_Std, c, cb, u);
         }},
        {"SVR grid", [&](auto& c, auto cb, void* u) {
             SVM::SVR_GridSearch m;
             return SVM::svrGridSearch(d.X, d.y, d.xOnes, d.yOne, svr, m, 2, -1, 1, -1, 1, 1, 1, cv, order, 4, 1,
                                       d.folds, Center_Mean, Scale_Std, c, cb, u);
         }},
        {"PLS2-UVE", [&](auto& c, auto cb, void* u) {
             PLS2::PLS2_UVE m;
             return PLS2::plsuve(d.X, d.y, 6, 0.99, d.xOnes, d.yOne, m, 2, cv, order, 4, 1, d.folds, Center_Mean,
                                 Scale_None, PLS2::PLS_NIPALS, c, cb, u);
         }},
        {"PLS2-MCUVE", [&](auto& c, auto cb, void* u) {
             PLS2::PLS2_MCUVE m;
             return PLS2::plsmcuve(d.X, d.y, 6, 2, 4, 0.8, m, d.xOnes, d.yOne, Center_Mean, Scale_None,
                                   PLS2::PLS_NIPALS, c, cb, u);
         }},
        {"Random frog", [&](auto& c, auto cb, void* u) {
             CVariableSelection::VarSel_random_frog m;
             return CVariableSelection::randomfrog_pls(d.X, d.y, d.xOnes, d.yOne, m, 2, 5, 3, 0, 4, cv, order, 1,
                                                       d.folds, Center_Mean, Scale_None, nipals, c, cb, u);
         }},
        {"CARS", [&](auto& c, auto cb, void* u) {
             CVariableSelection::VarSel_CARS m;
             return CVariableSelection::carspls(d.X, d.y, d.xOnes, d.yOne, m, 5, 2, 4, cv, order, 1, d.folds, false,
                                                0.9, Center_Mean, Scale_None, c, cb, u);
         }},
        {"Step MLR", [&](auto& c, auto cb, void* u) {
             // Receives the selection and is dropped, like the models in the other entries.
             arma::Row<unsigned int> s;
             return CVariableSelection::stepMLR(d.X, d.y, 0.05, s, d.xOnes, d.yOne, Center_Mean, Scale_None, c, cb,
                                                u);
         }},
        {"MIA SVC", [&](auto& c, auto cb, void* u) {
             CVariableSelection::VarSel_MIA_4_SVC m;
             return CVariableSelection::mia4svc(d.X, d.classes, d.xOnes, svc, 3, 5, {}, false, false, 0.05, m, 4, cv,
                                                order, 1, d.folds, Center_Mean, Scale_Std, c, cb, u);
         }},
        {"MIA SVR", [&](auto& c, auto cb, void* u) {
             CVariableSelection::VarSel_MIA_4_SVR m;
             return CVariableSelection::mia4svr(d.X, d.y, d.xOnes, d.yOne, svr, 3, 5, {}, false, false, 0.05, m, 4,
                                                cv, order, 1, d.folds, Center_Mean, Scale_Std, c, cb, u);
         }},
    };
    // The PLS UVE records cannot share a source file with the PCR ones.
    for (NamedRun& run : plsUveRuns(d))
        runs.push_back(std::move(run));

    // Each run starts paused, so that routines which report only a pause show
    // their titles too; the first text sent lets them go on. A check point
    // inside a long step holds a pause without a text: entering it lets the
    // run go on too.
    size_t total = 0, paused = 0;
    // The algorithm runs on the test's own thread while the releaser thread watches for silent
    // holds. The pause can thus be cleared from two sides: by the callback at the first text, or
    // by the releaser once a check point has held the run.
    for (const auto& run : runs) {
        SCOPED_TRACE(run.first);
        // Fresh for each run, so that seen holds the texts of this run alone.
        Texts texts;
        VLT_VeltraneDLL_Control_Data control;
        // Has to be set before the run starts; set later, a short run could end without ever
        // meeting the pause.
        control.pause = true;
        // Gives the callback access to the flag it must clear. Without this link a run that pauses
        // with a text would have nobody to let it go on.
        texts.control = &control;
        // The counter is shared by all runs and not reset here, so only a change from this
        // snapshot means that the present run was held: from 7 to 8, say. It must be read before
        // the run starts, or a hold already counted would go unnoticed and the run would stay
        // paused.
        const unsigned long long heldBefore = gCheckPoints.held.load();
        // Written by the test thread and read by the releaser, hence atomic.
        std::atomic<bool> finished{false};
        // Captures control, finished and heldBefore by reference, so it must be joined before this
        // loop body ends.
        std::thread releaser([&] {
            while (!finished.load()) {
                // Stays true for the rest of the run after the first silent hold, so the flag is
                // then cleared again on each pass, which changes nothing more.
                if (gCheckPoints.held.load() != heldBefore)
                    control.pause = false;
                // Keeps the poll from spinning on a core, at the price of about a millisecond
                // before a held run is released.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        // EXPECT and not ASSERT: returning from the test here would destroy a thread that is still
        // joinable, and that terminates the whole program.
        EXPECT_EQ(run.second(control, &Texts::callback, &texts), Success);
        // Must come before the join, since the releaser's loop has no other way to end.
        finished = true;
        releaser.join();
        // A short run let go by a silent hold may have had nothing to report.
        if (gCheckPoints.held.load() == heldBefore) {
            // Checked only when the hold counter did not move. In that case the pause can have
            // been cleared only through a text, so at least one must have arrived.
            EXPECT_FALSE(texts.seen.empty());
        }
        // One flag per run, not per text: a run that sends five paused texts still adds 1 to
        // paused.
        bool shownPaused = false;
        for (const std::string& text : texts.seen) {
            // Titles and messages are both in seen, so both are checked. A failed EXPECT lets the
            // loop go on, and every offending text of the run is listed.
            EXPECT_EQ(firstBeyondLatin1(text), "") << text;
            shownPaused = shownPaused || text.find("(Paused)") != std::string::npos;
        }
        paused += shownPaused ? 1 : 0;
        total += texts.seen.size();
    }
    // A floor on the sum, not on each run, so a run with few texts can be made up for by a
    // talkative one. With 30 runs, 120 texts would fail and 121 pass. It keeps the Latin-1 check
    // from passing merely because hardly anything was sent.
    EXPECT_GT(total, 4 * runs.size());
    // Whether a run first shows its pause by a text or holds it silently
    // inside a step depends on which of its threads gets there first, so
    // only the paused form's own text is sure to be seen.
    EXPECT_GT(paused, 0u);
    // Drops the instance created during the runs, so that a later test in the same program starts
    // from a new one.
    VeltraneDllLanguage::releaseInstance();
}
