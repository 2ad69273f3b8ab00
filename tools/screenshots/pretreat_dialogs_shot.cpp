// Takes pictures of two pretreatment dialogs with both previews drawn: the
// Savitzky-Golay derivative and the airPLS baseline correction, each on a set
// of synthetic spectra with sloping baselines.
#include "pretreat/PretreatDialogs.h"
#include "tree/ProjectTreeModel.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QTreeView>

#include <cmath>
#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// Keeps handling events until the time is up, so that repaints and timers run while waiting; a
// plain sleep would leave the widgets undrawn. The 50 caps one round of event handling in
// milliseconds.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Three bands on a sloping baseline, a little different in every sample.
arma::mat spectra(int rows, int cols)
{
    arma::mat x(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const double t = double(j);
            // The first and third bands drift towards each other while growing: from sample 0 to
            // sample 11 the first moves from 60 to 71 and rises from 1.0 to 1.55, the third moves
            // from 170 to 164.5 and rises from 0.4 to 0.73. The middle band is the same in all
            // samples.
            const double bands = (1.0 + 0.05 * i) * std::exp(-std::pow((t - 60 - i) / 8.0, 2))
                + 0.6 * std::exp(-std::pow((t - 120) / 15.0, 2))
                + (0.4 + 0.03 * i) * std::exp(-std::pow((t - 170 + 0.5 * i) / 6.0, 2));
            // The slope grows with the sample: over 219 columns the baseline climbs 0.438 in
            // sample 0 and 5.256 in sample 11. The ripple is a sine and not random noise, so each
            // run draws the same curves.
            x(i, j) = bands + 0.3 + 0.002 * (i + 1) * t + 0.01 * std::sin(0.9 * t + i);
        }
    return x;
}

bool shoot(PretreatBaseDialog& dialog, NodeBase* data, ProjectTreeModel& model, const QString& path)
{
    dialog.resize(900, 720);
    dialog.show();
    dialog.setCurrentTreeIndex(model.index(0, 0));
    dialog.addMatrix(true);
    dialog.m_treeView->expandAll();
    dialog.m_previewBox->setChecked(true);
    settle(400);
    const bool ok = dialog.grab().save(path);
    std::printf("%s %s (%s)\n", ok ? "saved" : "could not save", qPrintable(path), qPrintable(data->GetName()));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    NodeProject project(QStringLiteral("Pretreatment"));
    auto* data = new NodeMatrix(QStringLiteral("Spectra"), spectra(12, 220), true, true, &project);
    ProjectTreeModel model(&project);
    bool ok = true;
    {
        // The block destroys this dialog before the next one is built on the same tree model.
        DeriSGDlg dialog(&model, &project);
        ok &= shoot(dialog, data, model, out.filePath(QStringLiteral("pretreat-sg-derivative.png")));
    }
    {
        BaseLineRemove_airPLSDialog dialog(&model, &project);
        // The value is set before shoot ticks the preview box, so the preview is first asked for
        // with 100 in place.
        dialog.panel()->m_lambda->setValue(100.0);
        ok &= shoot(dialog, data, model, out.filePath(QStringLiteral("pretreat-airpls.png")));
    }
    return ok ? 0 : 1;
}
