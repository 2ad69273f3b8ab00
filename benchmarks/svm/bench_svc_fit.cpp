// Times an RBF SVC fit with the prediction of its training samples (2000 x
// 500, C = 1, gamma = 1/500) on one thread and on all, beside scikit-learn's
// SVC on the same data and parameters (bench_svc_fit.py), after checking that
// both predict the same labels with the same number of support vectors.
#include "../PeerBench.h"

#include "svm/SVMModels.h"

int main(int, char** argv)
{
    VLT::passiveOpenMPWait(argv);
    VLT::keepWorkingMemory();
    const arma::uword n = 2000, p = 500;
    arma::arma_rng::set_seed(7);
    const arma::mat X = 2.0 * arma::randu(n, p) - 1.0;
    const arma::mat y =
        arma::conv_to<arma::mat>::from(arma::sum(X.cols(0, 9), 1) + 0.5 * arma::randn(n) > 0.0) * 2.0 - 1.0;
    svm_parameter param{};
    param.svm_type = C_SVC;
    param.kernel_type = RBF;
    param.C = 1.0;
    param.gamma = 1.0 / static_cast<double>(p);
    param.cache_size = 200;
    param.eps = 1e-3;
    param.shrinking = 1;
    VLT::SVM::SVC_NoCV out;
    const auto fit = [&] {
        if (VLT::SVM::svc(X, y, param, arma::ones<arma::rowvec>(p), out, VLT::CDataPretreat::Center_None,
                          VLT::CDataPretreat::Scale_None)
            != VLT::Success)
            std::printf("fit failed\n");
    };
    std::printf("SVC (RBF) fit + prediction of the training samples, %llu x %llu; load %s\n",
                static_cast<unsigned long long>(n), static_cast<unsigned long long>(p), foldbench::load().c_str());
    foldbench::capThreads(1);
    const double t1 = peerbench::medianOf3(fit);
    foldbench::capThreads(0);
    const double tn = peerbench::medianOf3(fit);
    const svm_model* model = out.LibSVM.model();
    std::printf("this program: 1 thread %.3f s, %d threads %.3f s (median of %d); %d support vectors, rho %.12g\n",
                t1, VLT::openmpThreadCount(), tn, peerbench::runs(), model ? model->l : -1, model ? model->rho[0] : 0.0);

    const std::string folder = peerbench::scratchFolder();
    bool ok = model && peerbench::writeRows(folder + "/X.f64", X) && peerbench::writeRows(folder + "/y.f64", y)
              && peerbench::writeRows(folder + "/predicted.f64", out.YPredicted);
    ok = ok && peerbench::runPeer("bench_svc_fit.py", folder,
                                  std::to_string(n) + " " + std::to_string(p) + " " + std::to_string(model->l));
    peerbench::removeFolder(folder);
    return ok ? 0 : 1;
}
