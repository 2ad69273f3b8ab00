// Times K-means (20000 x 200, k = 8, Euclidean, Lloyd iterations from the
// first eight samples as the start) on one thread and on all, beside
// scikit-learn's KMeans from the same start (bench_kmeans.py), after checking
// that both end with the same labels.
#include "../PeerBench.h"

#include "kmeans/Kmeans.h"

int main(int, char** argv)
{
    VLT::passiveOpenMPWait(argv);
    VLT::keepWorkingMemory();
    const arma::uword n = 20000, m = 200, k = 8;
    arma::arma_rng::set_seed(9);
    // Eight groups that overlap enough to take about a hundred iterations.
    const arma::mat centres = 0.1 * arma::randn(k, m);
    arma::mat X = arma::randn(n, m);
    for (arma::uword i = 0; i < n; ++i)
        X.row(i) += centres.row(i % k);
    const arma::mat start = X.rows(0, k - 1);
    VLT::Kmeans::Kmeans_Model model;
    const auto run = [&] {
        if (VLT::Kmeans::applay(X, arma::ones<arma::rowvec>(m), static_cast<int>(k), 1000, 1.0, true, start, false,
                                false, 1, 1.0, arma::Col<unsigned int>(), model, VLT::Gfun::Euclidean, 2,
                                VLT::CDataPretreat::Center_None, VLT::CDataPretreat::Scale_None)
            != VLT::Success)
            std::printf("clustering failed\n");
    };
    std::printf("K-means, %llu x %llu, k = %llu, the first %llu samples as the start; load %s\n",
                static_cast<unsigned long long>(n), static_cast<unsigned long long>(m),
                static_cast<unsigned long long>(k), static_cast<unsigned long long>(k), foldbench::load().c_str());
    foldbench::capThreads(1);
    const double t1 = peerbench::medianOf3(run);
    foldbench::capThreads(0);
    const double tn = peerbench::medianOf3(run);
    std::printf("this program: 1 thread %.3f s, %d threads %.3f s (median of %d)\n", t1, VLT::openmpThreadCount(),
                tn, peerbench::runs());

    const std::string folder = peerbench::scratchFolder();
    bool ok = peerbench::writeRows(folder + "/X.f64", X) && peerbench::writeRows(folder + "/start.f64", start)
              && peerbench::writeRows(folder + "/labels.f64", model.assignments);
    ok = ok && peerbench::runPeer("bench_kmeans.py", folder,
                                  std::to_string(n) + " " + std::to_string(m) + " " + std::to_string(k));
    peerbench::removeFolder(folder);
    return ok ? 0 : 1;
}
