// Runs an OPLS model (octane as the response) and an OPLS-DA model (octane
// above its median as class 2, else 1) on the gasoline spectra, opens the
// project in the main window and saves pictures of the O-PLS and O-PLS-DA
// dialogs with the spectra added (their first page and their cross-validation
// page), of the OPLS S-plot window and of the OPLS-DA score window. Entry
// "opls-model" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "dialogs/ModelDialogs.h"
#include "tree/ProjectTreeModel.h"

#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"

#include <QTabWidget>

#include <memory>

using namespace VLT::Interfaces;

namespace {

// The spectra with "Octane" and the two-class column "Class".
class Classes : public NodeMatrix
{
public:
    Classes(const arma::mat& spectra, const arma::vec& octane) : NodeMatrix(QStringLiteral("Gasoline"), spectra, true, true)
    {
        X = arma::regspace<arma::rowvec>(900, 2, 900 + 2 * (double(spectra.n_cols) - 1));
        X_Titles = {QStringLiteral("Wavelength")};
        const arma::vec codes = arma::conv_to<arma::vec>::from(octane > arma::median(octane)) + 1.0;
        Y = arma::join_rows(octane, codes);
        Y_Titles = {QStringLiteral("Octane"), QStringLiteral("Class")};
    }
};

// The spectra and the two models built from them by one batch each.
std::unique_ptr<NodeBase> project(const Shot::Paths& paths)
{
    arma::mat spectra;
    arma::vec octane;
    if (!GasolineShot::load(paths, spectra, octane))
        return nullptr;
    auto opls = std::make_unique<NodeCommandModelOPLS>();
    opls->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 4, 1,
                  arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                  VLT::CDataPretreat::Scale_None);
    auto oplsda = std::make_unique<NodeCommandModelOPLSDA>();
    oplsda->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 4, 1,
                    arma::Col<unsigned int>(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                    VLT::CDataPretreat::Scale_None);
    NodeBase* regression =
        Shot::batchOutput(opls.release(), new Classes(spectra, octane), {QStringLiteral("Octane")});
    NodeBase* classification =
        Shot::batchOutput(oplsda.release(), new Classes(spectra, octane), {QStringLiteral("Class")});
    if (!regression || !classification) {
        delete regression;
        delete classification;
        return nullptr;
    }
    std::unique_ptr<NodeBase> root = Shot::project(QStringLiteral("OPLS demo"), new Classes(spectra, octane));
    root->PushBackChildNode(regression);
    root->PushBackChildNode(classification);
    return root;
}

// The dialog with the spectra added as training data, shown and saved, and
// its cross-validation page beside it (path with "-cv" before ".png").
template <class Dialog>
bool shootDialog(MainWindow& window, const QString& path)
{
    Dialog dialog(window.projectTreeModel(), window.getProject(), &window);
    dialog.setCurrentTreeIndex(window.projectTreeModel()->index(0, 0));
    dialog.clickAddButton();
    dialog.show();
    Shot::settle(600);
    bool ok = Shot::save(dialog, path);
    dialog.tabWidget->setCurrentIndex(1);
    Shot::settle(300);
    return Shot::save(dialog, QString(path).replace(".png", "-cv.png")) && ok;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(900, paths.out(QStringLiteral("opls-model.vlt")), project(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        bool saved = shootDialog<ModelDlg_OPLS>(*window, paths.out(QStringLiteral("opls-dialog.png")));
        saved = shootDialog<ModelDlg_OPLSDA>(*window, paths.out(QStringLiteral("oplsda-dialog.png"))) && saved;
        saved = GasolineShot::open(*window, NodeBase::NT_NodeOPLSSplot) != nullptr && saved;
        Shot::settle(700);
        saved = Shot::save(*window, paths.out(QStringLiteral("opls-splot.png"))) && saved;
        saved = GasolineShot::open(*window, NodeBase::NT_NodeOPLSDAScores) != nullptr && saved;
        Shot::settle(700);
        return Shot::save(*window, paths.out(QStringLiteral("oplsda-scores.png"))) && saved;
    });
}
