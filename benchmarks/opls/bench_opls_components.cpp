// Times the cross-validated OPLS, OPLS-DA and the multi-response library's
// OPLS and OPLS-DA over the component count, below the data's exhaustion and
// past it: random 1000 x 200, y = randn (OPLS-DA: the classes y > 0 coded 2
// and 1), mean centring, 10 contiguous folds, 5, 30, 40, 100 and 899
// orthogonal components asked for (899 is the model dialogs' top: every
// training set less one; the fits take min(n - 1, p - 1, asked) = 199).
//
//   bench_opls_components [threads]             the whole table
//   bench_opls_components FAMILY A [threads]    one row (opls, oplsda, opls2, opls2da)
//
// Each row is run twice in the process and the second run counts: the first
// also pays for fresh memory. threads 0 (the default) takes every core.
// Only the libraries' exported calls are used, so that the same source
// builds against earlier trees for a before / after table.
#include "core/CVIndex.h"
#include "core/MemoryPolicy.h"
#include "core/VeltraneDLL.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace CP = VLT::CDataPretreat;

struct Data
{
    arma::mat X, y, classes;
    arma::Col<unsigned int> folds;
    arma::rowvec ones;
};

Data makeData()
{
    Data d;
    arma::arma_rng::set_seed(4242);
    d.X = arma::randn(1000, 200);
    d.y = arma::randn(1000, 1);
    d.classes = arma::conv_to<arma::mat>::from(d.y > 0.0) + 1.0;
    VLT::Gfun::makeCVindex(VLT::CV_Systematic112233, 10, 1, 1000, d.folds);
    d.ones = arma::ones<arma::rowvec>(200);
    return d;
}

// One run: its result code, and Q2Y of the third stage as a check that the
// trees compute the same model.
VLT::Result run(const Data& d, const std::string& family, int A, double& check)
{
    const VLT_VeltraneDLL_Control_Data control;
    VLT::Result r = VLT::BadInput;
    check = 0.0;
    if (family == "opls") {
        VLT::PLS1::OPLS1_Model m;
        r = VLT::PLS1::opls(d.X, d.y, d.ones, arma::rowvec{1.0}, m, A, VLT::CV_Systematic112233, VLT::CV_Y_Original,
                            10, 1, d.folds, CP::Center_Mean, CP::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr,
                            nullptr);
        if (r == VLT::Success && m.Q2Y.n_elem > 3) check = m.Q2Y(3);
    } else if (family == "oplsda") {
        VLT::PLS1::OPLS1_LDA m;
        r = VLT::PLS1::oplslda(d.X, d.classes, d.ones, m, A, 0, VLT::CV_Systematic112233, VLT::CV_Y_Original, 10, 1,
                               d.folds, CP::Center_Mean, CP::Scale_None, VLT::PLS1::PLS_NIPALS, control, nullptr,
                               nullptr);
        if (r == VLT::Success && m.Q2Y.n_elem > 3) check = m.Q2Y(3);
    } else if (family == "opls2") {
        VLT::PLS2::OPLS2_Model m;
        r = VLT::PLS2::opls(d.X, d.y, d.ones, arma::rowvec{1.0}, m, A, VLT::CV_Systematic112233, VLT::CV_Y_Original,
                            10, 1, d.folds, CP::Center_Mean, CP::Scale_None, VLT::PLS2::PLS_NIPALS, control, nullptr,
                            nullptr);
        if (r == VLT::Success && m.Q2Y.n_elem > 3) check = m.Q2Y(3);
    } else if (family == "opls2da") {
        VLT::PLS2::OPLS2_LDA m;
        r = VLT::PLS2::oplslda(d.X, d.classes, d.ones, m, A, 0, VLT::CV_Systematic112233, VLT::CV_Y_Original, 10, 1,
                               d.folds, CP::Center_Mean, CP::Scale_None, VLT::PLS2::PLS_NIPALS, control, nullptr,
                               nullptr);
        if (r == VLT::Success && m.Q2Y.n_elem > 3) check = m.Q2Y(3);
    }
    return r;
}

void row(const Data& d, const std::string& family, int A)
{
    double check = 0.0;
    run(d, family, A, check);
    const auto start = Clock::now();
    const VLT::Result r = run(d, family, A, check);
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%-8s %4d %9.4f %3d %.15g\n", family.c_str(), A, s, static_cast<int>(r), check);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    VLT::keepWorkingMemory(); // as the program does at start
    const bool one = argc >= 3;
    gOpenMP_core_num = static_cast<unsigned short>(std::atoi(one ? (argc > 3 ? argv[3] : "0") : (argc > 1 ? argv[1] : "0")));
    const Data d = makeData();
    if (one) {
        row(d, argv[1], std::atoi(argv[2]));
        return 0;
    }
    std::printf("family      A   seconds  rc Q2Y(3)   (random 1000 x 200, 10 contiguous folds, %d threads)\n",
                VLT::openmpThreadCount());
    for (const char* family : {"opls", "oplsda", "opls2", "opls2da"})
        for (int A : {5, 30, 40, 100, 899})
            row(d, family, A);
    return 0;
}
