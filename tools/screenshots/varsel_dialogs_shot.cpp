// Takes pictures of the variable-selection dialogs: the weighted-W dialog
// after a run on two classes of made-up samples; the UVE(PLS) dialog after a
// run on the gasoline spectra and its cross-validation page; the MIA(SVC)
// settings; the S-plot(O-PLS) and MC-UVE(PLS) dialogs after a run on the
// gasoline spectra. Entry "varsel-dialogs" of scripts/screenshot.sh.
#include "GasolineShot.h"
#include "Shot.h"
#include "batch/BatchTreatmentDlg.h"
#include "tree/ProjectTreeModel.h"
#include "varsel/VarSelClassicalDialogs.h"
#include "varsel/VarSelMethodDialogs.h"
#include "varsel/VarSelModelDialogs.h"
#include "varsel/VarSelPropertyWidgets.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QUuid>

#include <cstdio>
#include <functional>

using namespace VLT::Interfaces;

namespace {

// Forty samples of two classes that differ in a band of their 60 variables.
class ClassMatrix : public NodeMatrix
{
public:
    // data() is static because it is evaluated as a base-class argument, before any member of this
    // object exists.
    ClassMatrix(const QString& name, NodeBase* parent) : NodeMatrix(name, data(), true, true, parent)
    {
        Y.set_size(40, 1);
        // The label follows the parity of the row: row 0 gets class 1, row 1 gets class 2, so each
        // class has 20 samples. data() raises the band on the same odd rows, and the two must stay
        // in step.
        for (arma::uword i = 0; i < 40; ++i)
            Y(i, 0) = 1 + i % 2;
        Y_Titles << QStringLiteral("Class");
        Y_colGUIDs << QUuid::createUuid().toString();
    }
    static arma::mat data()
    {
        arma::mat x(40, 60);
        // Every value comes from a formula, so each run yields the same matrix. The pattern term
        // cycles through 0 to 1.6 in steps of 0.1. Odd rows also get a bump centred on variable
        // 25: 1.5 at j = 25, about 0.91 at j = 30 and about 0.20 at j = 35.
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 60; ++j)
                x(i, j) = std::sin(0.15 * j) + 0.1 * ((i * 7 + j * 13) % 17)
                          + (i % 2 == 1 ? 1.5 * std::exp(-0.02 * (j - 25) * (j - 25)) : 0.0);
        return x;
    }
};

void answerRuns()
{
    Prompt::setResponder([](QDialog& dialog) -> int {
        if (auto* run = qobject_cast<BatchTreatmentDlg*>(&dialog)) {
            QElapsedTimer timer;
            timer.start();
            // A result of -1 is taken as still running. Events are pumped in slices of up to 50 ms
            // so that the run and its window can progress, and after 120 seconds the wait ends
            // with whatever result() then holds.
            while (run->m_result == -1 && timer.elapsed() < 120000)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            return run->result();
        }
        // Any other dialog is accepted at once, so no box waits for a user.
        return QDialog::Accepted;
    });
}

// Shows the dialog with data chosen, runs it and saves its picture; false
// when the run or the picture fails.
bool runAndSave(VarSelectBaseDialog& dialog, QAbstractItemModel& model, int row, const std::function<void()>& setUp,
                const QString& path)
{
    dialog.resize(1200, 860);
    dialog.show();
    // The row counts the root's children, so it depends on the order in which main adds the
    // matrices.
    dialog.setCurrentMatrixIndex(model.index(row, 0));
    dialog.clickAddMatrixBtn();
    // The settings go in after the matrix is added and before the click, so they are in the fields
    // when the run starts.
    setUp();
    dialog.m_computeBtn->click();
    Shot::settle(500);
    // Without this check a dialog with no result would still be saved as a picture.
    if (!dialog.resultPlotted()) {
        std::printf("the run of \"%s\" failed\n", qPrintable(dialog.windowTitle()));
        return false;
    }
    return Shot::save(dialog, path);
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    arma::mat spectra;
    arma::vec octane;
    if (!GasolineShot::load(paths, spectra, octane)) {
        std::printf("no gasoline spectra\n");
        return 1;
    }
    NodeProject root(QStringLiteral("Selection"));
    // This matrix is row 0 and the gasoline one row 1; the calls to runAndSave below rely on that.
    new ClassMatrix(QStringLiteral("Two classes"), &root);
    root.PushBackChildNode(new GasolineShot::Gasoline(QStringLiteral("Gasoline"), spectra, octane));
    ProjectTreeModel model(&root);
    // The responder has to be in place before the first compute click.
    answerRuns();
    // A failed picture adds one and the later ones are still tried; any failure makes the exit
    // code 1.
    int failures = 0;

    {
        VarSelectDlg_WeightedW weighted(&model, &root);
        failures += runAndSave(weighted, model, 0, [&] { weighted.m_thresholdSpin->setValue(1.0); },
                               paths.out(QStringLiteral("varsel-w-dialog.png")))
                        ? 0
                        : 1;
    }
    {
        VarSelModelDialog uve(VarSelModelDialog::UVE_PLS, &model, &root);
        failures += runAndSave(uve, model, 1, [&] {
            uve.m_maxLVSpin->setValue(5);
            uve.m_thresholdSpin->setValue(4.0);
        }, paths.out(QStringLiteral("varsel-uve-dialog.png"))) ? 0 : 1;
        // This page shows the cross-validation of the run just made, so it has to come after
        // runAndSave on the same dialog.
        uve.m_tabWidget->setCurrentWidget(uve.m_cvPage);
        Shot::settle(300);
        failures += Shot::save(uve, paths.out(QStringLiteral("varsel-uve-cv-page.png"))) ? 0 : 1;
    }
    {
        // The settings widget is pictured alone with its default values, with no matrix and no
        // run.
        varSelect_MIA_PropertyWidget mia(false);
        mia.setParaDefaultValue();
        mia.resize(700, 160);
        mia.show();
        Shot::settle(200);
        failures += Shot::save(mia, paths.out(QStringLiteral("varsel-mia-svc-widget.png"))) ? 0 : 1;
    }
    {
        VarSelMethodDialog splot(VarSelMethodDialog::SPlot_OPLS, &model, &root);
        failures += runAndSave(splot, model, 1, [&] {
            splot.m_maxLVSpin->setValue(3);
            splot.m_thresholdSpin->setValue(0.05);
        }, paths.out(QStringLiteral("varsel-splot-dialog.png"))) ? 0 : 1;
    }
    {
        VarSelMethodDialog mcuve(VarSelMethodDialog::MCUVE_PLS, &model, &root);
        failures += runAndSave(mcuve, model, 1, [&] {
            mcuve.m_maxLVSpin->setValue(5);
            mcuve.para<varSelect_MCUVE_PropertyWidget>()->m_runTimesSpin->setValue(200);
            mcuve.m_thresholdSpin->setValue(3.0);
        }, paths.out(QStringLiteral("varsel-mcuve-dialog.png"))) ? 0 : 1;
    }
    Prompt::setResponder({});
    return failures == 0 ? 0 : 1;
}
