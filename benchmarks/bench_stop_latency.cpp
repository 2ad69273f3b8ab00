// How soon a long computation honours pause and stop, and how often it
// reports progress, family by family. Each run starts on a worker thread; a
// second into it the pause flag is set and the time until the process's CPU
// use falls to idle is the pause latency; after a hold it resumes, and a
// second later the stop flag is set: the time until the run returns is the
// stop latency. The largest gap between two progress messages while running
// is the progress gap. Targets on a quiet machine at 10000 x 2000: pause and
// stop within 50 ms, progress at least every 100 ms. Every family is measured
// on one thread and on all; STOPLATENCY_FULL=1 also times one whole run on
// all threads without pause or stop.
//
// Families register a line in families() (classicalFamilies() for the
// classical methods) below; `bench_stop_latency NAME...` runs only those.
#include "FoldBench.h"

#include "hca/HCA.h"
#include "kmeans/Kmeans.h"
#include "knn/KNN.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "pca/PCACrossValidation.h"
#include "pcr/PCRCrossValidation.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"
#include "pls2/PLS2CrossValidation.h"
#include "svm/SVMGridSearch.h"
#include "varsel/CARS.h"
#include "varsel/PLS1MCUVE.h"
#include "varsel/PLS1MovingWindow.h"
#include "varsel/RandomFrog.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Job = std::function<VLT::Result(const VLT_VeltraneDLL_Control_Data&, ProgressCallback, void*)>;

struct Family
{
    const char* name;
    std::function<Job()> make;   // builds the data, returns the run
};

struct Progress
{
    std::mutex mutex;
    std::vector<Clock::time_point> times;
    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data*)
    {
        auto* self = static_cast<Progress*>(user);
        std::lock_guard<std::mutex> g(self->mutex);
        self->times.push_back(Clock::now());
    }
};

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Milliseconds from now until the process uses less than a tenth of a core
// over a 10 ms window; -1 when that does not happen within limit.
double untilIdle(double limitMs)
{
    const auto start = Clock::now();
    double lastCpu = cpuSeconds();
    auto last = start;
    while (ms(Clock::now() - start) < limitMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto now = Clock::now();
        if (ms(now - last) < 10.0)
            continue;
        const double cpu = cpuSeconds();
        const double busy = (cpu - lastCpu) * 1000.0 / ms(now - last);
        if (busy < 0.1)
            return ms(last - start);
        lastCpu = cpu;
        last = now;
    }
    return -1.0;
}

std::vector<Family> families()
{
    namespace CP = VLT::CDataPretreat;
    static const foldbench::Data d = foldbench::makeData({10000, 2000});
    static const auto twoClasses = [] {
        return arma::mat(arma::conv_to<arma::mat>::from(d.y > arma::median(d.y.col(0))));
    };
    static const arma::rowvec ones = arma::ones<arma::rowvec>(2000);
    return {
        {"PCA", [] {
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::PCA::PCA_Model m;
                 return VLT::PCA::pca(d.X, ones, VLT::PCA::PCA_SVD, 20, m, VLT::CV_Systematic123123, 10, 1, d.folds,
                                      CP::Center_Mean, CP::Scale_None, true, c, cb, u);
             });
         }},
        {"PCR", [] {
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::PCR1::PCR1_Model m;
                 return VLT::PCR1::pcr(d.X, d.y, ones, arma::ones<arma::rowvec>(1), m, 20, VLT::CV_Systematic123123,
                                       VLT::CV_Y_Original, 10, 1, d.folds, CP::Center_Mean, CP::Scale_None,
                                       VLT::PCR1::PCR_SVD, c, cb, u);
             });
         }},
        {"PLS1", [] {
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::PLS1::PLS1_Model m;
                 return VLT::PLS1::pls(d.X, d.y, ones, arma::ones<arma::rowvec>(1), m, 20, VLT::CV_Systematic123123,
                                       VLT::CV_Y_Original, 10, 1, d.folds, CP::Center_Mean, CP::Scale_None,
                                       VLT::PLS1::PLS_NIPALS, c, cb, u);
             });
         }},
        {"PLS-DA", [] {
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 static const arma::mat codes = arma::sign(d.y - arma::median(arma::vec(d.y)) + 1e-12);
                 VLT::PLS1::PLS1_LDA m;
                 return VLT::PLS1::plslda(d.X, codes, ones, m, 20, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10,
                                          1, d.folds, CP::Center_Mean, CP::Scale_None, 0, VLT::PLS1::PLS_NIPALS, c,
                                          cb, u);
             });
         }},
        {"PLS2", [] {
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 static const arma::mat Y = arma::join_rows(d.y, d.X.cols(0, 3) + arma::randn(10000, 4));
                 VLT::PLS2::PLS2_Model m;
                 return VLT::PLS2::pls(d.X, Y, ones, arma::ones<arma::rowvec>(5), m, 20, VLT::CV_Systematic123123,
                                       VLT::CV_Y_Original, 10, 1, d.folds, CP::Center_Mean, CP::Scale_None,
                                       VLT::PLS2::PLS_NIPALS, c, cb, u);
             });
         }},
        {"OPLS", [] {
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::PLS1::OPLS1_Model m;
                 return VLT::PLS1::opls(d.X, d.y, ones, arma::ones<arma::rowvec>(1), m, 20, VLT::CV_Systematic123123,
                                        VLT::CV_Y_Original, 10, 1, d.folds, CP::Center_Mean, CP::Scale_None,
                                        VLT::PLS1::PLS_NIPALS, c, cb, u);
             });
         }},
        {"OPLS-DA", [] {
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::PLS1::OPLS1_LDA m;
                 return VLT::PLS1::oplslda(d.X, twoClasses(), ones, m, 20, 0, VLT::CV_Systematic123123,
                                           VLT::CV_Y_Original, 10, 1, d.folds, CP::Center_Mean, CP::Scale_None,
                                           VLT::PLS1::PLS_NIPALS, c, cb, u);
             });
         }},
        {"OPLS2", [] {
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::PLS2::OPLS2_Model m;
                 return VLT::PLS2::opls(d.X, d.y, ones, arma::ones<arma::rowvec>(1), m, 20, VLT::CV_Systematic123123,
                                        VLT::CV_Y_Original, 10, 1, d.folds, CP::Center_Mean, CP::Scale_None,
                                        VLT::PLS2::PLS_NIPALS, c, cb, u);
             });
         }},
        {"OPLS2-DA", [] {
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::PLS2::OPLS2_LDA m;
                 return VLT::PLS2::oplslda(d.X, twoClasses(), ones, m, 20, 0, VLT::CV_Systematic123123,
                                           VLT::CV_Y_Original, 10, 1, d.folds, CP::Center_Mean, CP::Scale_None,
                                           VLT::PLS2::PLS_NIPALS, c, cb, u);
             });
         }},
        {"CARS", [] {
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::CVariableSelection::VarSel_CARS r;
                 return VLT::CVariableSelection::carspls(d.X, d.y, ones, arma::ones<arma::rowvec>(1), r, 50, 10, 10,
                                                         VLT::CV_Systematic123123, VLT::CV_Y_Original, 1, d.folds,
                                                         false, 0.8, CP::Center_Mean, CP::Scale_None, c, cb, u);
             });
         }},
        {"frog", [] {
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::CVariableSelection::VarSel_random_frog r;
                 return VLT::CVariableSelection::randomfrog_pls(
                     d.X, d.y, ones, arma::ones<arma::rowvec>(1), r, 10, 10000, 50, 0, 10, VLT::CV_Systematic123123,
                     VLT::CV_Y_Original, 1, d.folds, CP::Center_Mean, CP::Scale_None, VLT::PLS1::PLS_NIPALS, c, cb,
                     u);
             });
         }},
        {"MC-UVE", [] {
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::PLS1::PLS1_MCUVE r;
                 return VLT::PLS1::plsmcuve(d.X, d.y, 100, 10, 500, 0.8, r, ones, arma::ones<arma::rowvec>(1),
                                            CP::Center_Mean, CP::Scale_None, VLT::PLS1::PLS_NIPALS, c, cb, u);
             });
         }},
        {"MW-OPLS", [] {
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 arma::mat rmsef;
                 arma::Col<unsigned int> wp;
                 return VLT::PLS1::mwopls(d.X, d.y, 20, 41, rmsef, wp, CP::Center_Mean, CP::Scale_None,
                                          VLT::PLS1::PLS_NIPALS, c, cb, u);
             });
         }},
    };
}

// The classical methods at sizes where a run takes at least five seconds on
// all threads, so that the pause and the stop meet each one mid-run.
std::vector<Family> classicalFamilies()
{
    namespace CP = VLT::CDataPretreat;
    return {
        {"HCA", [] {
             // Average linkage of 12000 x 1000 samples.
             static const arma::mat X = [] {
                 arma::arma_rng::set_seed(2);
                 return arma::mat(arma::randn(12000, 1000));
             }();
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::HCA::HCA_Model m;
                 const VLT::Result r = VLT::HCA::applay(X, arma::ones<arma::rowvec>(X.n_cols), m,
                                                        VLT::Gfun::Euclidean, 2, VLT::HCA::Average_Linkage,
                                                        CP::Center_Mean, CP::Scale_None, c, cb, u);
                 delete m.pHCATrees;
                 return r;
             });
         }},
        {"KNN", [] {
             // The model of 14000 x 4000 samples, 10 folds, up to 10 neighbours.
             static const foldbench::Data d = foldbench::makeData({14000, 4000});
             static const arma::Col<int> classes = arma::conv_to<arma::Col<int>>::from(d.y > 0.0);
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::KNN::KNN_Model m;
                 return VLT::KNN::knn(d.X, classes, arma::ones<arma::rowvec>(d.X.n_cols), m, 10,
                                      VLT::KNN::KNN_DistanceWeight(0), VLT::KNN::KNN_SampleWeight(0),
                                      VLT::Gfun::Euclidean, 2, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1,
                                      d.folds, CP::Center_Mean, CP::Scale_None, c, cb, u);
             });
         }},
        {"SVM", [] {
             // Grid search of C and gamma (5 x 5 points, 10 folds) on 2500 x 500.
             static const foldbench::Data d = foldbench::makeData({2500, 500});
             static const arma::mat labels = arma::conv_to<arma::mat>::from(d.y > arma::median(d.y.col(0))) * 2.0 - 1.0;
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 svm_parameter param{};
                 param.svm_type = C_SVC;
                 param.kernel_type = RBF;
                 param.degree = 3;
                 param.cache_size = 100;
                 param.eps = 1e-3;
                 param.C = 1;
                 param.gamma = 1;
                 param.shrinking = 1;
                 VLT::SVM::SVC_GridSearch g;
                 return VLT::SVM::svcGridSearch(d.X, labels, arma::ones<arma::rowvec>(d.X.n_cols), param, g, 2, -2,
                                                6, -14, -6, 2, 2, VLT::CV_Custom, VLT::CV_Y_Original, 10, 1, d.folds,
                                                CP::Center_Mean, CP::Scale_Std, c, cb, u);
             });
         }},
        {"K-means", [] {
             // 20 clusters of 20000 x 2000, seeded on 2.5 times as many.
             static const foldbench::Data d = foldbench::makeData({20000, 2000});
             return Job([](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::Kmeans::Kmeans_Model m;
                 return VLT::Kmeans::applay(d.X, arma::ones<arma::rowvec>(d.X.n_cols), 20, 100, 2.5, false,
                                            arma::mat(), false, false, 1, 1.0, arma::Col<unsigned int>(), m,
                                            VLT::Gfun::Euclidean, 2, CP::Center_Mean, CP::Scale_None, c, cb, u);
             });
         }},
    };
}

// One family at the current thread cap: the line of the table; whole, the
// undisturbed run first.
void measure(const Family& f, bool whole)
{
    const Job job = f.make();
    if (whole) {
        // The whole run undisturbed, for the size's record.
        VLT_VeltraneDLL_Control_Data quiet;
        const auto begin = Clock::now();
        const VLT::Result r = job(quiet, nullptr, nullptr);
        std::printf("%-8s %3d threads: a whole run takes %.1f s (result %d)\n", f.name, VLT::openmpThreadCount(),
                    ms(Clock::now() - begin) / 1000.0, static_cast<int>(r));
    }
    VLT_VeltraneDLL_Control_Data control;
    Progress progress;
    std::atomic<bool> done{false};
    VLT::Result result = VLT::Success;
    Clock::time_point end;
    const auto start = Clock::now();
    std::thread worker([&] {
        result = job(control, &Progress::callback, &progress);
        end = Clock::now();
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::seconds(1));
    double pauseMs = -1.0, stopMs = -1.0;
    Clock::time_point pausedAt, resumedAt;
    if (!done.load()) {
        pausedAt = Clock::now();
        control.pause = true;
        pauseMs = untilIdle(5000.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        resumedAt = Clock::now();
        control.pause = false;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    Clock::time_point stoppedAt;
    if (!done.load()) {
        stoppedAt = Clock::now();
        control.stop = true;
    }
    worker.join();
    if (stoppedAt != Clock::time_point())
        stopMs = ms(end - stoppedAt);
    // Largest gap between messages (or from the start) outside the pause.
    double gap = 0.0;
    Clock::time_point prev = start;
    std::vector<Clock::time_point> times = progress.times;
    times.push_back(stoppedAt != Clock::time_point() ? stoppedAt : end);
    for (const Clock::time_point& t : times) {
        double g = ms(t - prev);
        if (pausedAt != Clock::time_point() && prev <= resumedAt && t >= pausedAt)
            g -= ms(resumedAt - pausedAt);
        gap = std::max(gap, g);
        prev = t;
    }
    std::printf("%-8s %8d %12.1f %12.1f %14.1f %8d\n", f.name, VLT::openmpThreadCount(), pauseMs, stopMs, gap,
                static_cast<int>(result));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    VLT::passiveOpenMPWait(argv);
    VLT::keepWorkingMemory();
    // FOLDBENCH_THREADS=N stands for "all threads" on a shared machine.
    if (const char* cap = std::getenv("FOLDBENCH_THREADS"))
        foldbench::capThreads(static_cast<unsigned short>(std::atoi(cap)));
    const int all = VLT::openmpThreadCount();
    std::printf("Pause, stop and progress latency, 10000 x 2000 unless said; load %s; 1 and %d threads\n",
                foldbench::load().c_str(), all);
    std::printf("%-8s %8s %12s %12s %14s %8s\n", "family", "threads", "pause ms", "stop ms", "progress gap", "result");
    std::vector<Family> everyFamily = families();
    for (Family& f : classicalFamilies())
        everyFamily.push_back(std::move(f));
    for (const Family& f : everyFamily) {
        if (argc > 1 && std::none_of(argv + 1, argv + argc, [&](const char* a) { return std::string(a) == f.name; }))
            continue;
        for (const int threads : {1, all}) {
            foldbench::capThreads(static_cast<unsigned short>(threads));
            measure(f, threads == all && std::getenv("STOPLATENCY_FULL"));
        }
        foldbench::capThreads(static_cast<unsigned short>(all));
    }
    return 0;
}
