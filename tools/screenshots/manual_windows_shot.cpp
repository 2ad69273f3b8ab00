// Takes pictures of the manual correction windows on synthetic spectra: the
// baseline window with anchors picked on the first spectrum, copied to the
// group, and the fitted baselines and corrected spectra drawn; the alignment
// window with marks on the mean's peaks carried to a group of shifted samples;
// the airPLS test window with its parameter row open.
#include "Shot.h"

#include "plots/NearestPoint.h"
#include "pretreat/Aliment_Manual.h"
#include "pretreat/Aliment_Manual_Plot.h"
#include "pretreat/BaseLineRemove_Manual.h"
#include "pretreat/BaseLineRemove_Manual_Plot.h"
#include "pretreat/TestBaseLine_airPLS.h"
#include "tree/ProjectTreeModel.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeView>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <cmath>

using namespace VLT::Interfaces;

namespace {

// Rows are samples, columns channels. The band at channel 60 grows with the row, while the one at
// 120 also moves one channel per row. Beneath them lie an offset and a parabola with its lowest
// point at channel 20. Row 0 at channel 60 gives 1.0 + 0.4 + 0.00004 * 2 * 1600 = 1.528, the
// second band adding practically nothing there.
arma::mat spectra(int rows, int cols)
{
    arma::mat x(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const double t = double(j);
            const double bands = (1.0 + 0.1 * i) * std::exp(-std::pow((t - 60) / 6.0, 2))
                + 0.7 * std::exp(-std::pow((t - 120 - i) / 10.0, 2));
            x(i, j) = bands + 0.2 * i + 0.4 + 0.00004 * (i + 2) * (t - 20) * (t - 20);
        }
    return x;
}

bool manualBaseline(const Shot::Paths& paths)
{
    NodeProject root(QStringLiteral("Project"));
    new NodeMatrix(QStringLiteral("Spectra"), spectra(8, 180), true, true, &root);
    ProjectTreeModel model(&root);
    BaseLineRemove_Manual dialog(0, &model, &root);
    dialog.resize(1300, 850);
    dialog.show();
    // addMatrix takes no argument, so the matrix is made current in the tree first.
    dialog.treeView()->setCurrentIndex(model.index(0, 0));
    dialog.addMatrix();
    dialog.treeView()->expandAll();
    Shot::settle(300);
    BaseLineRemove_Manual_Plot* plot = dialog.plotWidget();
    // Channels away from both bands of the first sample, where its curve is nearly pure baseline.
    // At 45 the first band has fallen to exp(-6.25), about 0.002, and at 100 the second adds about
    // 0.013.
    for (int t : {5, 30, 45, 85, 100, 150, 175}) {
        // Replotting brings the axis scales up to date before the curve point is turned into a
        // pixel. A pixel computed on old scales would miss the curve.
        plot->plot()->replot();
        const QPointF at = plotToPixel(plot->plot(), plot->sample(0)->sampleCurve->sample(size_t(t)));
        plot->slot_selected(at.toPoint(), true, false);
    }
    // The button is found by its caption, which must match exactly. The click comes after the
    // picks because it copies the first spectrum's anchors.
    for (auto* button : dialog.findChildren<QPushButton*>())
        if (button->text() == "Current Group")
            button->click();
    Shot::settle(300);
    return Shot::save(dialog, paths.out(QStringLiteral("manual-baseline.png")));
}

// The two peaks drift by different amounts, 3 and 4 channels per row. Row 0 has them at 40 and 110
// and row 5 at 55 and 130, so one common shift cannot align the samples, and with 160 columns no
// peak leaves the range.
arma::mat shifted(int rows, int cols)
{
    arma::mat x(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const double t = double(j);
            x(i, j) = 0.2 + std::exp(-std::pow((t - 40 - 3 * i) / 5.0, 2))
                + 0.7 * std::exp(-std::pow((t - 110 - 4 * i) / 7.0, 2));
        }
    return x;
}

bool manualAlignment(const Shot::Paths& paths)
{
    NodeProject root(QStringLiteral("Project"));
    new NodeMatrix(QStringLiteral("Shifted"), shifted(6, 160), true, true, &root);
    ProjectTreeModel model(&root);
    Aliment_Manual dialog(&model, &root);
    dialog.resize(1300, 850);
    dialog.show();
    dialog.treeView()->setCurrentIndex(model.index(0, 0));
    dialog.addMatrix();
    dialog.treeView()->expandAll();
    // Chosen before the marks are set, since their positions are read from the curve of the plot's
    // current reference.
    dialog.referenceBox()->setCurrentIndex(1);
    Shot::settle(300);
    Aliment_Manual_Plot* plot = dialog.plotWidget();
    for (int t : {40, 110}) {
        plot->plot()->replot();
        const QPointF at = plotToPixel(plot->plot(), plot->reference()->curve->sample(size_t(t)));
        plot->slot_selected(at.toPoint(), true);
    }
    // Carries the marks to the other samples, so both must be in place by now.
    plot->slot_applyVariableToOthers();
    Shot::settle(300);
    return Shot::save(dialog, paths.out(QStringLiteral("manual-alignment.png")));
}

bool airPLSTest(const Shot::Paths& paths)
{
    TestBaseLine_airPLS window;
    window.show();
    // The transpose turns 3 rows of 180 channels into 180 rows with one spectrum per column.
    window.setData(spectra(3, 180).t());
    window.on_pushbut_Advance_clicked();
    Shot::settle(300);
    return Shot::save(window, paths.out(QStringLiteral("airpls-test.png")));
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    // Each result is stored before they are combined. Chaining the calls with && would skip the
    // later windows after one failure.
    const bool baseline = manualBaseline(paths);
    const bool alignment = manualAlignment(paths);
    const bool airPLS = airPLSTest(paths);
    return baseline && alignment && airPLS ? 0 : 1;
}
