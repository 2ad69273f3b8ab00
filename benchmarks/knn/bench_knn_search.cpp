// Times the brute-force neighbour search and vote of new samples (5000
// training x 1000 new samples x 500 variables, Euclidean, k = 5) on one
// thread and on all, beside scikit-learn's KNeighborsClassifier on the same
// data (bench_knn_search.py), after checking that both find the same
// neighbours and classes.
#include "../PeerBench.h"

#include "knn/KNN.h"

int main(int, char** argv)
{
    VLT::passiveOpenMPWait(argv);
    VLT::keepWorkingMemory();
    const arma::uword ntr = 5000, nte = 1000, m = 500;
    const int K = 5;
    arma::arma_rng::set_seed(11);
    const arma::mat Xtr = arma::randn(ntr, m), Xte = arma::randn(nte, m);
    const arma::vec w = arma::randn(m);
    // The class is the side of a random plane through the origin on which a sample falls: the
    // comparison gives 1 for a positive projection on w and 0 otherwise, so the two classes come
    // out about equal in size.
    const arma::Col<int> classes = arma::conv_to<arma::Col<int>>::from(Xtr * w > 0.0);

    // The results live outside the lambda because the files for the peer are written from what the
    // last timed run left in them.
    arma::mat D, distances;
    arma::Mat<unsigned int> neighbours;
    arma::Mat<int> predicted;
    const auto search = [&] {
        if (VLT::KNN::knnSearch(Xtr, classes, Xte, VLT::KNN::DistanceWeight_None, VLT::KNN::SampleWeight_None, D,
                                K, neighbours, distances, predicted, VLT::Gfun::Euclidean, 2)
            != VLT::Success)
            std::printf("search failed\n");
    };
    std::printf("KNN search, %llu training x %llu new x %llu variables, k = %d; load %s\n",
                static_cast<unsigned long long>(ntr), static_cast<unsigned long long>(nte),
                static_cast<unsigned long long>(m), K, foldbench::load().c_str());
    foldbench::capThreads(1);
    const double t1 = peerbench::medianOf3(search);
    // The cap has to change before the second timing and before the line below is printed, since
    // openmpThreadCount() is asked there and its answer labels the second time.
    foldbench::capThreads(0);
    const double tn = peerbench::medianOf3(search);
    std::printf("this program: 1 thread %.3f s, %d threads %.3f s (median of %d)\n", t1, VLT::openmpThreadCount(),
                tn, peerbench::runs());

    const std::string folder = peerbench::scratchFolder();
    // Integer tables are converted to double matrices so that the files share one element type. Of
    // the predictions only column K - 1 is written, index 4 for k = 5. The first write that fails
    // skips those after it.
    bool ok = peerbench::writeRows(folder + "/Xtr.f64", Xtr) && peerbench::writeRows(folder + "/Xte.f64", Xte)
              && peerbench::writeRows(folder + "/classes.f64", arma::conv_to<arma::mat>::from(classes))
              && peerbench::writeRows(folder + "/neighbours.f64", arma::conv_to<arma::mat>::from(neighbours))
              && peerbench::writeRows(folder + "/predicted.f64", arma::conv_to<arma::mat>::from(predicted.col(K - 1)));
    // The peer runs only if each file was written, and receives the sizes as "5000 1000 500 5".
    // The folder is removed afterwards whether or not it succeeded.
    ok = ok && peerbench::runPeer("bench_knn_search.py", folder,
                                  std::to_string(ntr) + " " + std::to_string(nte) + " " + std::to_string(m) + " "
                                      + std::to_string(K));
    peerbench::removeFolder(folder);
    return ok ? 0 : 1;
}
