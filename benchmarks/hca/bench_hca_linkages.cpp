// Times hierarchical clustering of 3000 x 200 random samples (Euclidean) for
// every linkage offered, on one thread and on all, beside scipy's linkage on
// the same data (bench_hca_linkages.py): the median linkage, the distance
// between cluster centres, is scipy's "centroid"; Ward's heights here are
// squared distances. The merges and heights are checked equal first.
#include "../PeerBench.h"

#include "hca/HCA.h"

#include <functional>

namespace {

// The tree as scipy's linkage matrix: one row per merge in merge order,
// children (a sample, or n + the merge that formed them), height, size.
arma::mat linkageRows(const VLT::HCA::HCATrees* root, arma::uword n)
{
    arma::mat Z(n - 1, 4, arma::fill::zeros);
    std::function<double(const VLT::HCA::HCATrees*)> id = [&](const VLT::HCA::HCATrees* t) -> double {
        if (!t->m_pSubHCATree1)
            return t->m_vSampleIndex(0);
        const arma::uword row = n - 1 - static_cast<arma::uword>(t->m_nIndex);
        Z(row, 0) = id(t->m_pSubHCATree1);
        Z(row, 1) = id(t->m_pSubHCATree2);
        Z(row, 2) = t->m_fDistanceOfTwoSubTress;
        Z(row, 3) = t->m_vSampleIndex.n_elem;
        return static_cast<double>(n + row);
    };
    id(root);
    return Z;
}

} // namespace

int main(int, char** argv)
{
    VLT::passiveOpenMPWait(argv);
    VLT::keepWorkingMemory();
    const arma::uword n = 3000, m = 200;
    arma::arma_rng::set_seed(5);
    const arma::mat X = arma::randn(n, m);
    const arma::rowvec ones(m, arma::fill::ones);
    const std::vector<std::pair<VLT::HCA::HCALinkageMethods, const char*>> linkages = {
        {VLT::HCA::Single_Linkage, "single"},   {VLT::HCA::Complete_Linkage, "complete"},
        {VLT::HCA::Average_Linkage, "average"}, {VLT::HCA::Median_Linkage, "median"},
        {VLT::HCA::Ward_Linkage, "ward"}};
    std::printf("Hierarchical clustering, %llu x %llu, Euclidean; load %s\n", static_cast<unsigned long long>(n),
                static_cast<unsigned long long>(m), foldbench::load().c_str());
    const std::string folder = peerbench::scratchFolder();
    bool ok = peerbench::writeRows(folder + "/X.f64", X);
    for (const auto& l : linkages) {
        VLT::HCA::HCA_Model model;
        const auto run = [&] {
            delete model.pHCATrees;
            model.pHCATrees = nullptr;
            VLT_VeltraneDLL_Control_Data control;
            if (VLT::HCA::applay(X, ones, model, VLT::Gfun::Euclidean, 2, l.first, VLT::CDataPretreat::Center_None,
                                 VLT::CDataPretreat::Scale_None, control, nullptr, nullptr)
                != VLT::Success)
                std::printf("clustering failed\n");
        };
        foldbench::capThreads(1);
        const double t1 = peerbench::medianOf3(run);
        foldbench::capThreads(0);
        const double tn = peerbench::medianOf3(run);
        std::printf("%-8s this program: 1 thread %.3f s, %d threads %.3f s (median of %d)\n", l.second, t1,
                    VLT::openmpThreadCount(), tn, peerbench::runs());
        ok = ok && model.pHCATrees
             && peerbench::writeRows(folder + "/Z_" + l.second + ".f64", linkageRows(model.pHCATrees, n));
        delete model.pHCATrees;
    }
    std::fflush(stdout);
    ok = ok && peerbench::runPeer("bench_hca_linkages.py", folder, std::to_string(n) + " " + std::to_string(m));
    peerbench::removeFolder(folder);
    return ok ? 0 : 1;
}
