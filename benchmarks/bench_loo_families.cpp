// Leave-one-out cross-validation of every family that offers it, 10
// components, mean centring: the path each takes by default beside the
// fold-by-fold fits, in products X'X of the same matrix on the same threads.
// Sizes 2000 x 300 and 4000 x 300, or FOLDBENCH_SHAPE=NxP; FOLDBENCH_FAMILY
// picks families by name; FOLDBENCH_SCALE=std autoscales (the paths without
// the eigenvector basis); --default-only skips the fold-by-fold runs.
#include "FoldBench.h"

#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "pca/PCACrossValidation.h"
#include "pcr/PCRCrossValidation.h"
#include "pls/PLS1CVCurve.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"

namespace {

namespace CP = VLT::CDataPretreat;
// Validation curves indexed from zero are read at A - 1 = 9 for the last component; PCA's
// explained variance is read at A itself.
constexpr int A = 10;

// Only the exact value "std" turns autoscaling on; an unset variable or other text leaves the data
// unscaled.
CP::ScaleMethod scaling()
{
    // The null test must come first, since building a std::string from a null pointer is
    // undefined.
    const char* kind = std::getenv("FOLDBENCH_SCALE");
    return kind && std::string(kind) == "std" ? CP::Scale_Std : CP::Scale_None;
}

// One data set shared by all families. Each member has one row per sample, and runs take it by
// const reference, so both paths of a family work on the same numbers.
struct LooData
{
    arma::mat X, y, Y3, twoClasses, threeClasses;
    arma::Col<unsigned int> index;
};

// Derives the response sets from the one y that makeData returns, so regression and class families
// are timed on related data of equal size.
LooData looData(const foldbench::Shape& s)
{
    const foldbench::Data d = foldbench::makeData(s);
    LooData o;
    o.X = d.X;
    o.y = d.y;
    // Fixes the noise in Y3, so the check values repeat from one start of the program to the next.
    arma::arma_rng::set_seed(2);
    // The first column is y itself; the other two are random mixes of the first two columns of X
    // plus unit noise. X therefore needs at least two columns.
    o.Y3 = arma::join_rows(d.y, d.X.cols(0, 1) * arma::randn(2, 2) + arma::randn(s.n, 2));
    // Labels are -1 and +1. The small offset stops a sample that equals the median from getting
    // sign 0, a third class; with an odd number of samples the median is such a sample.
    o.twoClasses = arma::sign(d.y - arma::median(arma::vec(d.y)) + 1e-12);
    o.threeClasses.set_size(s.n, 1);
    // The sorted copy gives the cut points of three near-equal classes. For n = 2000 they are
    // q(666) and q(1333), which without ties gives 666, 667 and 667 samples. A value equal to a
    // cut point goes to the upper class.
    const arma::vec q = arma::sort(arma::vec(d.y));
    for (arma::uword i = 0; i < s.n; ++i)
        o.threeClasses(i) = d.y(i) < q(s.n / 3) ? 1.0 : d.y(i) < q(2 * s.n / 3) ? 2.0 : 3.0;
    // Runs from 0 to n - 1, one distinct entry per sample; the families pass it along with n and
    // CV_LeaveOneOut.
    o.index = arma::regspace<arma::Col<unsigned int>>(0, s.n - 1);
    return o;
}

// The name is printed and is also what FOLDBENCH_FAMILY is matched against. The callable returns
// one validation figure from the fitted model, or -1 if the fit fails, so the default path and the
// folds can be compared by result as well as by time.
struct Family
{
    const char* name;
    std::function<double(const LooData&)> run;
};

// The callables capture by value because the helper and the scaling choice are locals that end
// with this function. Each builds its own control data and model, so no result carries over
// between runs.
std::vector<Family> families()
{
    auto ones = [](arma::uword p) { return arma::ones<arma::rowvec>(p); };
    const CP::ScaleMethod sc = scaling();
    return {
        {"PCA", [=](const LooData& d) {
             VLT_VeltraneDLL_Control_Data c;
             VLT::PCA::PCA_Model m;
             const int n = static_cast<int>(d.X.n_rows);
             // PCA is the one family here without a response, so no y and no second row of ones is
             // passed.
             const VLT::Result r = VLT::PCA::pca(d.X, ones(d.X.n_cols), VLT::PCA::PCA_SVD, A, m, VLT::CV_LeaveOneOut,
                                                 n, 1, d.index, CP::Center_Mean, sc, true, c, nullptr,
                                                 nullptr);
             return r == VLT::Success ? m.explained_X_TotalVarianceValidation(A) : -1.0;
         }},
        {"PCR", [=](const LooData& d) {
             VLT_VeltraneDLL_Control_Data c;
             VLT::PCR1::PCR1_Model m;
             const int n = static_cast<int>(d.X.n_rows);
             const VLT::Result r = VLT::PCR1::pcr(d.X, d.y, ones(d.X.n_cols), ones(1), m, A, VLT::CV_LeaveOneOut,
                                                  VLT::CV_Y_Original, n, 1, d.index, CP::Center_Mean, sc,
                                                  VLT::PCR1::PCR_SVD, c, nullptr, nullptr);
             return r == VLT::Success ? m.RMSE_Validation(A - 1) : -1.0;
         }},
        {"PLS1", [=](const LooData& d) {
             VLT_VeltraneDLL_Control_Data c;
             VLT::PLS1::PLS1_Model m;
             const int n = static_cast<int>(d.X.n_rows);
             const VLT::Result r = VLT::PLS1::pls(d.X, d.y, ones(d.X.n_cols), ones(1), m, A, VLT::CV_LeaveOneOut,
                                                  VLT::CV_Y_Original, n, 1, d.index, CP::Center_Mean, sc,
                                                  VLT::PLS1::PLS_NIPALS, c, nullptr, nullptr);
             return r == VLT::Success ? m.RMSE_Validation(A - 1) : -1.0;
         }},
        {"PLS1 curve", [=](const LooData& d) {
             VLT_VeltraneDLL_Control_Data c;
             VLT::PLS1::PLS1_CV cv;
             const int n = static_cast<int>(d.X.n_rows);
             // Fills a cross-validation result instead of a model, otherwise with the same data
             // and settings as the PLS1 entry.
             const VLT::Result r = VLT::PLS1::plscv(d.X, d.y, cv, A, VLT::CV_LeaveOneOut, VLT::CV_Y_Original, n, 1,
                                                    d.index, ones(d.X.n_cols), ones(1), CP::Center_Mean,
                                                    sc, VLT::PLS1::PLS_NIPALS, c, nullptr, nullptr);
             return r == VLT::Success ? cv.RMSECV(A - 1) : -1.0;
         }},
        {"PLS-DA two classes", [=](const LooData& d) {
             VLT_VeltraneDLL_Control_Data c;
             VLT::PLS1::PLS1_LDA m;
             const int n = static_cast<int>(d.X.n_rows);
             // The class labels take the place of y, and only X gets a row of ones.
             const VLT::Result r = VLT::PLS1::plslda(d.X, d.twoClasses, ones(d.X.n_cols), m, A, VLT::CV_LeaveOneOut,
                                                     VLT::CV_Y_Original, n, 1, d.index, CP::Center_Mean,
                                                     sc, 0, VLT::PLS1::PLS_NIPALS, c, nullptr, nullptr);
             return r == VLT::Success ? m.Q2Y(A - 1) : -1.0;
         }},
        {"PLS2 three responses", [=](const LooData& d) {
             VLT_VeltraneDLL_Control_Data c;
             VLT::PLS2::PLS2_Model m;
             const int n = static_cast<int>(d.X.n_rows);
             // The ones(3) must match the three columns of Y3. The figure is read by component,
             // then response: the last component for the first response, which is y.
             const VLT::Result r = VLT::PLS2::pls(d.X, d.Y3, ones(d.X.n_cols), ones(3), m, A, VLT::CV_LeaveOneOut,
                                                  VLT::CV_Y_Original, n, 1, d.index, CP::Center_Mean, sc,
                                                  VLT::PLS2::PLS_NIPALS, c, nullptr, nullptr);
             return r == VLT::Success ? m.RMSE_Validation(A - 1, 0) : -1.0;
         }},
        {"PLS-DA three classes", [=](const LooData& d) {
             VLT_VeltraneDLL_Control_Data c;
             VLT::PLS2::PLS2_LDA m;
             const int n = static_cast<int>(d.X.n_rows);
             const VLT::Result r = VLT::PLS2::plslda(d.X, d.threeClasses, ones(d.X.n_cols), m, A, VLT::CV_LeaveOneOut,
                                                     VLT::CV_Y_Original, n, 1, d.index, CP::Center_Mean,
                                                     sc, 0, VLT::PLS2::PLS_NIPALS, c, nullptr, nullptr);
             return r == VLT::Success ? m.errorValidation_min(0) : -1.0;
         }},
        {"OPLS", [=](const LooData& d) {
             VLT_VeltraneDLL_Control_Data c;
             VLT::PLS1::OPLS1_Model m;
             const int n = static_cast<int>(d.X.n_rows);
             const VLT::Result r = VLT::PLS1::opls(d.X, d.y, ones(d.X.n_cols), ones(1), m, A, VLT::CV_LeaveOneOut,
                                                   VLT::CV_Y_Original, n, 1, d.index, CP::Center_Mean, sc,
                                                   VLT::PLS1::PLS_NIPALS, c, nullptr, nullptr);
             return r == VLT::Success ? m.Q2Y_max(0) : -1.0;
         }},
        {"OPLS-DA two classes", [=](const LooData& d) {
             VLT_VeltraneDLL_Control_Data c;
             VLT::PLS1::OPLS1_LDA m;
             const int n = static_cast<int>(d.X.n_rows);
             // The 0 stands right after the component count here, while plslda takes it after the
             // scaling. Keep this in mind when copying an entry.
             const VLT::Result r = VLT::PLS1::oplslda(d.X, d.twoClasses, ones(d.X.n_cols), m, A, 0,
                                                      VLT::CV_LeaveOneOut, VLT::CV_Y_Original, n, 1, d.index,
                                                      CP::Center_Mean, sc, VLT::PLS1::PLS_NIPALS, c,
                                                      nullptr, nullptr);
             return r == VLT::Success ? m.errorValidation_min(0) : -1.0;
         }},
        {"OPLS2", [=](const LooData& d) {
             VLT_VeltraneDLL_Control_Data c;
             VLT::PLS2::OPLS2_Model m;
             const int n = static_cast<int>(d.X.n_rows);
             // Uses the same single-column y as the OPLS entry, hence ones(1), so the two
             // implementations are timed on one problem.
             const VLT::Result r = VLT::PLS2::opls(d.X, d.y, ones(d.X.n_cols), ones(1), m, A, VLT::CV_LeaveOneOut,
                                                   VLT::CV_Y_Original, n, 1, d.index, CP::Center_Mean, sc,
                                                   VLT::PLS2::PLS_NIPALS, c, nullptr, nullptr);
             return r == VLT::Success ? m.Q2Y_max(0) : -1.0;
         }},
        {"OPLS2-DA two classes", [=](const LooData& d) {
             VLT_VeltraneDLL_Control_Data c;
             VLT::PLS2::OPLS2_LDA m;
             const int n = static_cast<int>(d.X.n_rows);
             const VLT::Result r = VLT::PLS2::oplslda(d.X, d.twoClasses, ones(d.X.n_cols), m, A, 0,
                                                      VLT::CV_LeaveOneOut, VLT::CV_Y_Original, n, 1, d.index,
                                                      CP::Center_Mean, sc, VLT::PLS2::PLS_NIPALS, c, nullptr,
                                                      nullptr);
             return r == VLT::Success ? m.errorValidation_min(0) : -1.0;
         }},
    };
}

} // namespace

int main(int argc, char** argv)
{
    VLT::passiveOpenMPWait(argv);
    VLT::keepWorkingMemory();
    // Looks at the first argument only; the other choices come from environment variables.
    const bool defaultOnly = argc > 1 && std::string(argv[1]) == "--default-only";
    const char* wanted = std::getenv("FOLDBENCH_FAMILY");
    const char* cap = std::getenv("FOLDBENCH_THREADS");
    // Unset or non-numeric text gives 0. The same value goes to capThreads, the X'X timing and
    // every child, so seconds and products refer to one thread setting.
    const unsigned short all = cap ? static_cast<unsigned short>(std::atoi(cap)) : 0;
    foldbench::capThreads(all);
    std::printf("Leave-one-out cross-validation, %d components, %s; load %s; %d threads\n", A,
                scaling() == CP::Scale_None ? "unscaled" : "autoscaled", foldbench::load().c_str(),
                VLT::openmpThreadCount());
    std::printf("%-10s %-22s %-8s %10s %9s %9s %10s\n", "size", "family", "path", "seconds", "X'X s", "products",
                "peak MB");
    // Setting FOLDBENCH_SHAPE replaces both default sizes rather than adding to them.
    std::vector<foldbench::Shape> sizes = {{2000, 300}, {4000, 300}};
    if (std::getenv("FOLDBENCH_SHAPE"))
        sizes = foldbench::shapes();
    for (const foldbench::Shape& s : sizes) {
        const LooData d = looData(s);
        // Measured once per size and used as the divisor for every family: a run of 5 s against a
        // product of 0.02 s prints as 250 products.
        const double xtx = foldbench::crossProductSeconds(d.X, all);
        char size[32];
        std::snprintf(size, sizeof size, "%llux%llu", static_cast<unsigned long long>(s.n),
                      static_cast<unsigned long long>(s.p));
        // The bound on a run's peak: the data (which the child touches) plus
        // two p x p and one per thread, over a child that runs nothing.
        const double pp = static_cast<double>(s.p * s.p) * 8.0 / 1048576.0;
        // Eight bytes per double, in units of 1048576 bytes. For 4000 x 300 the data take about
        // 9.2 MB and one p x p matrix about 0.69 MB.
        const double data = static_cast<double>(s.n * s.p) * 8.0 / 1048576.0;
        // A child that does no work shows what the process itself costs before any fit.
        const double baseline = foldbench::inChild(all, true, [] { return 0.0; }).peakMB;
        // With 8 threads and p = 300 the matrices add (2 + 8) x 0.69, about 6.9 MB, to baseline
        // and data.
        std::printf("%-10s peak bound %.0f MB: baseline %.0f + data %.0f + (2 + %d threads) x %.0f\n", size,
                    baseline + data + (2.0 + VLT::openmpThreadCount()) * pp, baseline, data,
                    VLT::openmpThreadCount(), pp);
        for (const Family& f : families()) {
            // A case-sensitive substring match: "OPLS" picks the four OPLS entries, while "PLS"
            // picks everything but PCA and PCR.
            if (wanted && !std::strstr(f.name, wanted))
                continue;
            // The default path runs first, then the fold-by-fold fits, giving two adjacent lines
            // to compare.
            for (bool engine : {true, false}) {
                if (defaultOnly && !engine)
                    continue;
                // A new child for each run keeps one run's peak memory out of the next one's
                // figure.
                const foldbench::Outcome o = foldbench::inChild(all, engine, [&] { return f.run(d); });
                // The value in brackets is the family's validation figure, with ten digits so that
                // even a small difference between the paths shows; -1 there means the fit failed.
                std::printf("%-10s %-22s %-8s %10.3f %9.3f %9.1f %10.0f   (%.10g)\n", size, f.name,
                            engine ? "default" : "folds", o.seconds, xtx, o.seconds / xtx, o.peakMB, o.check);
                // Long runs follow, so each finished line is pushed out at once even when the
                // output goes to a file.
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
