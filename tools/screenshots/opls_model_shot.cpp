// Runs an OPLS model (octane as the response) and an OPLS-DA model (octane
// above its median as class 2, else 1) on the gasoline spectra, opens the
// project in the main window and saves pictures of the O-PLS and O-PLS-DA
// dialogs with the spectra added, of the OPLS S-plot window and of the OPLS-DA
// score window. Used by scripts/opls-model-screenshot.sh.
#include "GasolineShot.h"
#include "dialogs/ModelDialogs.h"
#include "ribbon/RibbonStyle.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "tree/ProjectTreeModel.h"

#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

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
std::unique_ptr<NodeBase> project(const QString& dataDir)
{
    arma::mat spectra, octane;
    if (!spectra.load((dataDir + "/gasoline_X.txt").toStdString(), arma::raw_ascii)
        || !octane.load((dataDir + "/gasoline_y.txt").toStdString(), arma::raw_ascii))
        return nullptr;
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->SetName(QStringLiteral("OPLS demo"));
    root->PushBackChildNode(new Classes(spectra, octane.col(0)));
    auto opls = std::make_unique<NodeCommandModelOPLS>();
    opls->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 4, 1,
                  arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                  VLT::CDataPretreat::Scale_None);
    auto oplsda = std::make_unique<NodeCommandModelOPLSDA>();
    oplsda->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 4, 1,
                    arma::Col<unsigned int>(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                    VLT::CDataPretreat::Scale_None);
    const std::pair<NodeBase*, const char*> runs[] = {{opls.release(), "Octane"}, {oplsda.release(), "Class"}};
    for (const auto& [command, response] : runs) {
        NodeBatchTreatment batch(QStringLiteral("Batch"));
        batch.PushBackChildNode(command);
        NodeBase* output = nullptr;
        VLT_VeltraneDLL_Control_Data control;
        if (batch.Apply2Matrix(output, new Classes(spectra, octane.col(0)), false, nullptr, nullptr, nullptr, nullptr,
                               QStringList{QString::fromLatin1(response)}, control)
            != 0)
            return nullptr;
        root->PushBackChildNode(output);
    }
    return root;
}

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The dialog with the spectra added as training data, shown and grabbed.
template <class Dialog>
bool shootDialog(MainWindow& window, const QString& out)
{
    Dialog dialog(window.projectTreeModel(), window.getProject(), &window);
    dialog.setCurrentTreeIndex(window.projectTreeModel()->index(0, 0));
    dialog.clickAddButton();
    dialog.show();
    settle(600);
    return dialog.grab().save(out);
}

} // namespace

int main(int argc, char** argv)
{
    qSetGlobalQHashSeed(0);
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString fixture = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("opls-model.vlt");
    const QString dataDir = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(".");
    QApplication::setStyle(new Qtitan::RibbonStyle);
    Startup::registerMetaTypes();
    if (!GasolineShot::writeFixture(fixture, project(dataDir)))
        return 1;

    MainWindow window(fixture);
    window.resize(1280, 900);
    window.show();
    int failed = 0;
    QTimer::singleShot(1500, [&] {
        failed |= shootDialog<ModelDlg_OPLS>(window, dir + "/opls-dialog.png") ? 0 : 1;
        failed |= shootDialog<ModelDlg_OPLSDA>(window, dir + "/oplsda-dialog.png") ? 0 : 1;
        failed |= GasolineShot::open(window, NodeBase::NT_NodeOPLSSplot) ? 0 : 1;
        settle(700);
        failed |= window.grab().save(dir + "/opls-splot.png") ? 0 : 1;
        failed |= GasolineShot::open(window, NodeBase::NT_NodeOPLSDAScores) ? 0 : 1;
        settle(700);
        failed |= window.grab().save(dir + "/oplsda-scores.png") ? 0 : 1;
        app.quit();
    });
    app.exec();
    std::printf("%s pictures in %s (project %s)\n", failed ? "could not save all" : "saved", qPrintable(dir),
                qPrintable(fixture));
    return failed;
}
