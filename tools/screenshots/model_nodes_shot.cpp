// Builds an MLR and an HCA model of R's olive oils and an SVR model of the
// gasoline spectra in one project, opens it in the main window and saves
// pictures of the MLR coefficient window, of the dendrogram window opened from
// the HCA model's "HCH Tree" node and of the SVR predicted-against-reference
// window. Entry "model-nodes" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"

#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelSVR.h"
#include "matrix/NodeMatrix.h"

#include <libsvm/svm.h>

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// Olive oils: five chemical measurements and the six sensory scores as responses.
class Oils : public NodeMatrix
{
public:
    Oils(const arma::mat& x, const arma::mat& y) : NodeMatrix(QStringLiteral("Olive oils"), x, true, true)
    {
        Y = y;
        Y_Titles = {QStringLiteral("yellow"), QStringLiteral("green"), QStringLiteral("brown"),
                    QStringLiteral("glossy"), QStringLiteral("transp"), QStringLiteral("syrup")};
        X_Titles = {QStringLiteral("Measurement")};
        // Gives each column its own axis value: five measurements get 1, 2, 3, 4, 5.
        X = arma::regspace<arma::rowvec>(1, double(x.n_cols));
    }
};

// Runs the three models one after the other and joins them under the root that the SVR run yields.
// The result is null when the data cannot be read or a run gives no model.
std::unique_ptr<NodeBase> modelsProject(const Shot::Paths& paths)
{
    arma::mat x, y;
    // The tests run left to right, so y is loaded only if x was. Six columns are required because
    // Oils sets exactly six response titles.
    if (!x.load(paths.data(QStringLiteral("pls2/oliveoil_X.txt")).toStdString(), arma::raw_ascii)
        || !y.load(paths.data(QStringLiteral("pls2/oliveoil_Y.txt")).toStdString(), arma::raw_ascii)
        || y.n_cols != 6) {
        std::printf("cannot read the olive oils\n");
        return nullptr;
    }
    auto* mlr = new NodeCommandModelMLR();
    mlr->setParm(true, VLT::CV_Systematic123123, VLT::CV_Y_Original, 4, 1, arma::Col<unsigned int>(), arma::rowvec(),
                 arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    auto* hca = new NodeCommandModelHCA();
    hca->setParm(arma::rowvec(), VLT::Gfun::Euclidean, 2, VLT::HCA::Average_Linkage, VLT::CDataPretreat::Center_Mean,
                 VLT::CDataPretreat::Scale_Std);
    // The empty braces zero every field, so the libsvm settings not assigned below, such as the
    // class weights, stay 0 or null.
    svm_parameter p{};
    p.svm_type = EPSILON_SVR;
    p.kernel_type = RBF;
    p.gamma = 0.002;
    p.cache_size = 100;
    p.eps = 1e-3;
    p.C = 100;
    // Half-width of the epsilon tube: a training residual of 0.08 costs nothing, one of 0.15 is
    // penalised for the 0.05 beyond it.
    p.p = 0.1;
    p.shrinking = 1;
    auto svr = std::make_unique<NodeCommandModelSVR>();
    svr->setParm(p, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1, arma::Col<unsigned int>(), arma::rowvec(),
                 arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_Std);

    // Each run gets its own Oils object. The response is picked by title, so "syrup" must match an
    // entry of Y_Titles; HCA is given no response.
    NodeBase* mlrModel = Shot::batchOutput(mlr, new Oils(x, y), {QStringLiteral("syrup")});
    NodeBase* hcaModel = Shot::batchOutput(hca, new Oils(x, y), {});
    std::unique_ptr<NodeBase> root = GasolineShot::project(paths, std::move(svr), QStringLiteral("Model nodes"));
    // All three runs have finished here, so any mix of them may be null. Deleting a null pointer
    // does nothing, and root frees itself.
    if (!mlrModel || !hcaModel || !root) {
        std::printf("a model run failed\n");
        delete mlrModel;
        delete hcaModel;
        return nullptr;
    }
    root->PushBackChildNode(mlrModel);
    root->PushBackChildNode(hcaModel);
    return root;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    // The temporary project lives until the end of this statement, so it is gone once the window
    // has been returned.
    const auto window =
        Shot::mainWindow(900, paths.out(QStringLiteral("model-nodes.vlt")), modelsProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        bool ok = true;
        const std::pair<NodeBase::NodeType, const char*> shots[] = {
            {NodeBase::NT_NodeMLRBetaCoefficients, "mlr-coefficients.png"},
            {NodeBase::NT_NodeHCATreePlot, "hca-model-dendrogram.png"},
            {NodeBase::NT_NodeSVRPredictedReference, "svr-plot.png"},
        };
        for (const auto& [type, picture] : shots) {
            // A node that cannot be opened fails the whole run but does not stop the remaining
            // pictures.
            if (!GasolineShot::open(*window, type)) {
                std::printf("no window for node type %x\n", unsigned(type));
                ok = false;
                continue;
            }
            Shot::settle(700);
            // The &= operator always evaluates its right side, so this picture is saved even after
            // an earlier failure.
            ok &= Shot::save(*window, paths.out(QString::fromLatin1(picture)));
        }
        return ok;
    });
}
