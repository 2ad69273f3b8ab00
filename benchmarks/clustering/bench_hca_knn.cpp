// Times hierarchical clustering (average linkage, Euclidean, 2000 x 50) and
// the KNN model (10 folds, maxK 20, Euclidean, 5000 x 200) on random data.
// Both run on the calling thread.
#include "core/MemoryPolicy.h"
#include "core/CVIndex.h"
#include "hca/HCA.h"
#include "knn/KNN.h"

#include <chrono>
#include <cstdio>

namespace {

// Wall time from start to now, read from the steady clock, which never runs backwards, so a change
// of the system time during a run cannot distort the result.
double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    VLT::keepWorkingMemory(); // as the program does at start
    // The KNN table is drawn from the same random stream after the clustering table, so changing
    // the size of the first also changes the values of the second.
    arma::arma_rng::set_seed(1);
    VLT_VeltraneDLL_Control_Data control;
    int status = 0;
    {
        const arma::mat X = arma::randn(2000, 50);
        VLT::HCA::HCA_Model model;
        // The clock starts once the table exists, so drawing the random numbers is not part of the
        // time.
        const auto start = std::chrono::steady_clock::now();
        const VLT::Result r = VLT::HCA::applay(X, arma::ones<arma::rowvec>(50), model, VLT::Gfun::Euclidean, 2,
                                               VLT::HCA::Average_Linkage, VLT::CDataPretreat::Center_Mean,
                                               VLT::CDataPretreat::Scale_None, control, nullptr, nullptr);
        std::printf("HCA average linkage, 2000 x 50: %.2f s (result %d)\n", seconds(start), static_cast<int>(r));
        // The model holds its tree through a plain pointer, which is freed here after the time has
        // been printed.
        delete model.pHCATrees;
        status |= r;
    }
    {
        const arma::uword n = 5000, m = 200;
        // Two classes shifted apart along every variable.
        arma::mat X = arma::randn(n, m);
        arma::Col<int> classes(n);
        for (arma::uword i = 0; i < n; ++i) {
            classes(i) = static_cast<int>(i % 2);
            // Odd rows move by 0.5 in each of the 200 variables and even rows stay, so the class
            // centres lie about 0.5 * sqrt(200) = 7.07 apart.
            X.row(i) += 0.5 * classes(i);
        }
        arma::Col<unsigned int> folds;
        VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 10, 1, static_cast<int>(n), folds);
        VLT::KNN::KNN_Model model;
        const auto start = std::chrono::steady_clock::now();
        const VLT::Result r = VLT::KNN::knn(X, classes, arma::ones<arma::rowvec>(m), model, 20,
                                            VLT::KNN::DistanceWeight_None, VLT::KNN::SampleWeight_None,
                                            VLT::Gfun::Euclidean, 2, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10,
                                            1, folds, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                            control, nullptr, nullptr);
        // The model's matrices are read only after a success; otherwise 0 and -1 are printed, as
        // element (0, 0) may not exist.
        std::printf("KNN 10 folds, maxK 20, 5000 x 200: %.2f s (result %d, optimal k %d, error %.2f%%)\n",
                    seconds(start), static_cast<int>(r), r == VLT::Success ? model.optK(0, 0) : 0,
                    r == VLT::Success ? model.errorValidation_min(0, 0) : -1.0);
        status |= r;
    }
    // The result codes were combined bit by bit, so the exit code is 0 only when both calls
    // returned 0.
    return status == 0 ? 0 : 1;
}
