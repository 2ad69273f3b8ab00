// How soon a long computation honours pause and stop, and how often it
// reports progress, family by family. Each run starts on a worker thread; a
// second into it the pause flag is set and the time until the process's CPU
// use falls to idle is the pause latency; after a hold it resumes, and a
// second later the stop flag is set: the time until the run returns is the
// stop latency. The largest gap between two progress messages while running
// is the progress gap. Each family runs at a size where one second is mid-run
// on all threads (10000 x 2000 unless its line says); targets on a quiet
// machine: pause and stop within 50 ms, progress at least every 100 ms. Every
// family is measured on one thread and on all; STOPLATENCY_FULL=1 also times
// one whole run on all threads without pause or stop.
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
#include <memory>
#include <mutex>
#include <thread>

namespace {

namespace CP = VLT::CDataPretreat;
using Clock = std::chrono::steady_clock;
using Job = std::function<VLT::Result(const VLT_VeltraneDLL_Control_Data&, ProgressCallback, void*)>;

struct Family
{
    const char* name;
    std::string size;            // empty for 10000 x 2000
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

// A cross-validation setting: rows x columns, folds (0 for leave-one-out)
// and components.
struct Setting
{
    foldbench::Shape shape;
    int kFold;
    int components;
};

std::string sizeText(const Setting& s)
{
    char text[96];
    const auto n = static_cast<unsigned long long>(s.shape.n), p = static_cast<unsigned long long>(s.shape.p);
    if (s.kFold == 0)
        std::snprintf(text, sizeof text, "%llu x %llu, leave-one-out, %d components", n, p, s.components);
    else
        std::snprintf(text, sizeof text, "%llu x %llu, %d folds, %d components", n, p, s.kFold, s.components);
    return text;
}

// One data set at a time, so that the large sizes stay within memory: the
// families of one size share it, and the next size frees it first.
std::shared_ptr<const foldbench::Data> dataOf(const foldbench::Shape& s)
{
    static std::shared_ptr<const foldbench::Data> last;
    if (!last || last->X.n_rows != s.n || last->X.n_cols != s.p) {
        last.reset();
        last = std::make_shared<const foldbench::Data>(foldbench::makeData(s));
    }
    return last;
}

// The data and folds of one setting, as the cross-validations take them.
struct Run
{
    std::shared_ptr<const foldbench::Data> d;
    VLT::CV_Type cvType;
    int kFold, components;
    arma::Col<unsigned int> folds;
    arma::rowvec ones;

    explicit Run(const Setting& s)
        : d(dataOf(s.shape)), cvType(s.kFold == 0 ? VLT::CV_LeaveOneOut : VLT::CV_Systematic123123),
          kFold(s.kFold == 0 ? static_cast<int>(s.shape.n) : s.kFold), components(s.components),
          ones(arma::ones<arma::rowvec>(s.shape.p))
    {
        if (s.kFold == 0)
            folds = arma::regspace<arma::Col<unsigned int>>(0, s.shape.n - 1);
        else
            VLT::Gfun::makeCVindex(cvType, kFold, 1, static_cast<int>(s.shape.n), folds);
    }
    arma::mat twoClasses() const
    {
        return arma::mat(arma::conv_to<arma::mat>::from(d->y > arma::median(d->y.col(0))));
    }
};

Family pca(const char* name, const Setting& s)
{
    return {name, sizeText(s), [s] {
                const Run r(s);
                return Job([r](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                    VLT::PCA::PCA_Model m;
                    return VLT::PCA::pca(r.d->X, r.ones, VLT::PCA::PCA_SVD, r.components, m, r.cvType, r.kFold, 1,
                                         r.folds, CP::Center_Mean, CP::Scale_None, true, c, cb, u);
                });
            }};
}

Family pcr(const char* name, const Setting& s)
{
    return {name, sizeText(s), [s] {
                const Run r(s);
                return Job([r](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                    VLT::PCR1::PCR1_Model m;
                    return VLT::PCR1::pcr(r.d->X, r.d->y, r.ones, arma::ones<arma::rowvec>(1), m, r.components,
                                          r.cvType, VLT::CV_Y_Original, r.kFold, 1, r.folds, CP::Center_Mean,
                                          CP::Scale_None, VLT::PCR1::PCR_SVD, c, cb, u);
                });
            }};
}

Family pls1(const char* name, const Setting& s)
{
    return {name, sizeText(s), [s] {
                const Run r(s);
                return Job([r](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                    VLT::PLS1::PLS1_Model m;
                    return VLT::PLS1::pls(r.d->X, r.d->y, r.ones, arma::ones<arma::rowvec>(1), m, r.components,
                                          r.cvType, VLT::CV_Y_Original, r.kFold, 1, r.folds, CP::Center_Mean,
                                          CP::Scale_None, VLT::PLS1::PLS_NIPALS, c, cb, u);
                });
            }};
}

Family plsda(const char* name, const Setting& s)
{
    return {name, sizeText(s), [s] {
                const Run r(s);
                const arma::mat codes = arma::sign(r.d->y - arma::median(arma::vec(r.d->y)) + 1e-12);
                return Job([r, codes](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                    VLT::PLS1::PLS1_LDA m;
                    return VLT::PLS1::plslda(r.d->X, codes, r.ones, m, r.components, r.cvType, VLT::CV_Y_Original,
                                             r.kFold, 1, r.folds, CP::Center_Mean, CP::Scale_None, 0,
                                             VLT::PLS1::PLS_NIPALS, c, cb, u);
                });
            }};
}

Family pls2(const char* name, const Setting& s)
{
    return {name, sizeText(s), [s] {
                const Run r(s);
                const arma::mat Y = arma::join_rows(r.d->y, r.d->X.cols(0, 3) + arma::randn(s.shape.n, 4));
                return Job([r, Y](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                    VLT::PLS2::PLS2_Model m;
                    return VLT::PLS2::pls(r.d->X, Y, r.ones, arma::ones<arma::rowvec>(5), m, r.components, r.cvType,
                                          VLT::CV_Y_Original, r.kFold, 1, r.folds, CP::Center_Mean, CP::Scale_None,
                                          VLT::PLS2::PLS_NIPALS, c, cb, u);
                });
            }};
}

Family opls(const char* name, const Setting& s)
{
    return {name, sizeText(s), [s] {
                const Run r(s);
                return Job([r](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                    VLT::PLS1::OPLS1_Model m;
                    return VLT::PLS1::opls(r.d->X, r.d->y, r.ones, arma::ones<arma::rowvec>(1), m, r.components,
                                           r.cvType, VLT::CV_Y_Original, r.kFold, 1, r.folds, CP::Center_Mean,
                                           CP::Scale_None, VLT::PLS1::PLS_NIPALS, c, cb, u);
                });
            }};
}

Family oplsda(const char* name, const Setting& s)
{
    return {name, sizeText(s), [s] {
                const Run r(s);
                const arma::mat classes = r.twoClasses();
                return Job([r, classes](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                    VLT::PLS1::OPLS1_LDA m;
                    return VLT::PLS1::oplslda(r.d->X, classes, r.ones, m, r.components, 0, r.cvType,
                                              VLT::CV_Y_Original, r.kFold, 1, r.folds, CP::Center_Mean,
                                              CP::Scale_None, VLT::PLS1::PLS_NIPALS, c, cb, u);
                });
            }};
}

Family opls2(const char* name, const Setting& s)
{
    return {name, sizeText(s), [s] {
                const Run r(s);
                return Job([r](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                    VLT::PLS2::OPLS2_Model m;
                    return VLT::PLS2::opls(r.d->X, r.d->y, r.ones, arma::ones<arma::rowvec>(1), m, r.components,
                                           r.cvType, VLT::CV_Y_Original, r.kFold, 1, r.folds, CP::Center_Mean,
                                           CP::Scale_None, VLT::PLS2::PLS_NIPALS, c, cb, u);
                });
            }};
}

Family opls2da(const char* name, const Setting& s)
{
    return {name, sizeText(s), [s] {
                const Run r(s);
                const arma::mat classes = r.twoClasses();
                return Job([r, classes](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                    VLT::PLS2::OPLS2_LDA m;
                    return VLT::PLS2::oplslda(r.d->X, classes, r.ones, m, r.components, 0, r.cvType,
                                              VLT::CV_Y_Original, r.kFold, 1, r.folds, CP::Center_Mean,
                                              CP::Scale_None, VLT::PLS2::PLS_NIPALS, c, cb, u);
                });
            }};
}

std::vector<Family> families()
{
    return {
        // Sizes where a run on all threads takes at least five seconds: the
        // cross-product paths cost little per fold, so the size and the
        // components carry the time, within about 3 GB.
        pca("PCA", {{10000, 3000}, 10, 50}),
        pcr("PCR", {{10000, 3000}, 10, 50}),
        pls1("PLS1", {{20000, 4000}, 10, 60}),
        plsda("PLS-DA", {{20000, 4000}, 10, 60}),
        // More samples rather than more components: past about 50 the
        // components of this data only fit rounding. OPLS and OPLS2 of one
        // response find fewer than 50 on 30000 samples and stay on 20000.
        pls2("PLS2", {{30000, 3000}, 10, 50}),
        oplsda("OPLS-DA", {{30000, 3000}, 10, 50}),
        opls2da("OPLS2-DA", {{30000, 3000}, 10, 50}),
        opls("OPLS", {{20000, 3000}, 10, 50}),
        opls2("OPLS2", {{20000, 3000}, 10, 50}),
        // The families whose leave-one-out takes a path of its own, at the
        // size of a user's table.
        pca("PCA LOO", {{20000, 1000}, 0, 20}),
        pcr("PCR LOO", {{20000, 1000}, 0, 20}),
        pls1("PLS1 LOO", {{20000, 1000}, 0, 20}),
        plsda("PLS-DA LOO", {{20000, 1000}, 0, 20}),
        pls2("PLS2 LOO", {{20000, 1000}, 0, 20}),
        opls("OPLS LOO", {{20000, 1000}, 0, 20}),
        {"CARS", "40000 x 500, 1200 runs", [] {
             const auto d = dataOf({40000, 500});
             return Job([d](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::CVariableSelection::VarSel_CARS r;
                 return VLT::CVariableSelection::carspls(d->X, d->y, arma::ones<arma::rowvec>(d->X.n_cols),
                                                         arma::ones<arma::rowvec>(1), r, 1200, 10, 10,
                                                         VLT::CV_Systematic123123, VLT::CV_Y_Original, 1, d->folds,
                                                         false, 0.8, CP::Center_Mean, CP::Scale_None, c, cb, u);
             });
         }},
        {"frog", "", [] {
             const auto d = dataOf({10000, 2000});
             return Job([d](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::CVariableSelection::VarSel_random_frog r;
                 return VLT::CVariableSelection::randomfrog_pls(
                     d->X, d->y, arma::ones<arma::rowvec>(d->X.n_cols), arma::ones<arma::rowvec>(1), r, 10, 10000,
                     50, 0, 10, VLT::CV_Systematic123123, VLT::CV_Y_Original, 1, d->folds, CP::Center_Mean,
                     CP::Scale_None, VLT::PLS1::PLS_NIPALS, c, cb, u);
             });
         }},
        {"MC-UVE", "", [] {
             const auto d = dataOf({10000, 2000});
             return Job([d](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::PLS1::PLS1_MCUVE r;
                 return VLT::PLS1::plsmcuve(d->X, d->y, 100, 10, 500, 0.8, r, arma::ones<arma::rowvec>(d->X.n_cols),
                                            arma::ones<arma::rowvec>(1), CP::Center_Mean, CP::Scale_None,
                                            VLT::PLS1::PLS_NIPALS, c, cb, u);
             });
         }},
        {"MW-OPLS", "", [] {
             const auto d = dataOf({10000, 2000});
             return Job([d](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 arma::mat rmsef;
                 arma::Col<unsigned int> wp;
                 return VLT::PLS1::mwopls(d->X, d->y, 20, 41, rmsef, wp, CP::Center_Mean, CP::Scale_None,
                                          VLT::PLS1::PLS_NIPALS, c, cb, u);
             });
         }},
    };
}

// The classical methods at sizes where a run takes at least five seconds on
// all threads, so that the pause and the stop meet each one mid-run.
std::vector<Family> classicalFamilies()
{
    return {
        {"HCA", "12000 x 1000, average linkage", [] {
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
        {"KNN", "14000 x 4000, 10 folds, up to 10 neighbours", [] {
             const auto d = dataOf({14000, 4000});
             const arma::Col<int> classes = arma::conv_to<arma::Col<int>>::from(d->y > 0.0);
             return Job([d, classes](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::KNN::KNN_Model m;
                 return VLT::KNN::knn(d->X, classes, arma::ones<arma::rowvec>(d->X.n_cols), m, 10,
                                      VLT::KNN::KNN_DistanceWeight(0), VLT::KNN::KNN_SampleWeight(0),
                                      VLT::Gfun::Euclidean, 2, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1,
                                      d->folds, CP::Center_Mean, CP::Scale_None, c, cb, u);
             });
         }},
        {"SVM", "2500 x 500, grid of 5 x 5 C and gamma, 10 folds", [] {
             const auto d = dataOf({2500, 500});
             const arma::mat labels = arma::conv_to<arma::mat>::from(d->y > arma::median(d->y.col(0))) * 2.0 - 1.0;
             return Job([d, labels](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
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
                 return VLT::SVM::svcGridSearch(d->X, labels, arma::ones<arma::rowvec>(d->X.n_cols), param, g, 2, -2,
                                                6, -14, -6, 2, 2, VLT::CV_Custom, VLT::CV_Y_Original, 10, 1, d->folds,
                                                CP::Center_Mean, CP::Scale_Std, c, cb, u);
             });
         }},
        {"K-means", "20000 x 2000, 20 clusters seeded on 2.5 times as many", [] {
             const auto d = dataOf({20000, 2000});
             return Job([d](const VLT_VeltraneDLL_Control_Data& c, ProgressCallback cb, void* u) {
                 VLT::Kmeans::Kmeans_Model m;
                 return VLT::Kmeans::applay(d->X, arma::ones<arma::rowvec>(d->X.n_cols), 20, 100, 2.5, false,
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
        std::printf("%-11s %3d threads: a whole run takes %.1f s (result %d)\n", f.name, VLT::openmpThreadCount(),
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
    std::printf("%-11s %8d %12.1f %12.1f %14.1f %8d   %s\n", f.name, VLT::openmpThreadCount(), pauseMs, stopMs,
                gap, static_cast<int>(result), f.size.c_str());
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
    std::printf("%-11s %8s %12s %12s %14s %8s   %s\n", "family", "threads", "pause ms", "stop ms", "progress gap",
                "result", "size");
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
