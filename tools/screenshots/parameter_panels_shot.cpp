// Places the PLS, K-means and Savitzky-Golay derivative parameter panels and
// the UVE(PLS) and S-plot pages, each bound to a command node, in a bare
// host window and saves a picture of each. Entry "parameter-panels" of scripts/screenshot.sh.
#include "Shot.h"
#include "panels/ParameterPanelFactory.h"
#include "panels/SmoothingDerivativePropertyDlgs.h"

#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelPLS.h"
#include "pretreat/NodeCommandPretreatDerivativeMethods.h"
#include "varsel/NodeCommandVarSelMIA.h"
#include "varsel/NodeCommandVarSelMW.h"
#include "varsel/NodeCommandVarSelSPlot.h"
#include "varsel/NodeCommandVarSelUVE.h"

#include <QApplication>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using namespace VLT::Interfaces;

namespace {

// Shows one panel widget alone in a host window and saves its picture.
bool shoot(QWidget* view, const QString& title, const QString& path)
{
    QWidget host;
    host.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(view);
    layout->addStretch();
    host.resize(560, host.sizeHint().height() + 20);
    host.show();
    QApplication::processEvents();
    return Shot::save(host, path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Shot::Paths paths(argc, argv);
    bool ok = true;

    NodeCommandModelPLS pls;
    ParameterPanel plsPanel = createParameterPanel(&pls);
    ok &= shoot(plsPanel.view(), QStringLiteral("PLS"), paths.out(QStringLiteral("panel-pls.png")));

    NodeCommandModelKMeans kmeans;
    ParameterPanel kmeansPanel = createParameterPanel(&kmeans);
    ok &= shoot(kmeansPanel.view(), QStringLiteral("K-means"), paths.out(QStringLiteral("panel-kmeans.png")));

    // As a pretreatment dialog builds it: with window-size synchronisation.
    NodeCommandPretreatDerivativeSG sg;
    pretreatDerivativeSGPropertyDlg sgPanel(&sg, nullptr, true);
    ok &= shoot(sgPanel.m_paraGroupBox.data(), QStringLiteral("Savitzky-Golay derivative"),
                paths.out(QStringLiteral("panel-sg-derivative.png")));

    // Variable-selection pages as a batch editor shows them, on a step.
    NodeCommandVarSelPLSUVE uve;
    ParameterPanel uvePage = createParameterPanel(&uve);
    ok &= shoot(uvePage.view(), QStringLiteral("UVE(PLS)"), paths.out(QStringLiteral("panel-uve-pls.png")));
    NodeCommandVarSelOplsSPlot splot;
    ParameterPanel splotPage = createParameterPanel(&splot);
    ok &= shoot(splotPage.view(), QStringLiteral("S-plot(O-PLS)"), paths.out(QStringLiteral("panel-splot.png")));
    NodeCommandVarSelMIA4SVR mia;
    ParameterPanel miaPage = createParameterPanel(&mia);
    ok &= shoot(miaPage.view(), QStringLiteral("MIA(SVR)"), paths.out(QStringLiteral("panel-mia-svr.png")));
    NodeCommandVarSelMWPLS mwpls;
    ParameterPanel mwplsPage = createParameterPanel(&mwpls);
    ok &= shoot(mwplsPage.view(), QStringLiteral("MWPLS"), paths.out(QStringLiteral("panel-mwpls.png")));
    return ok ? 0 : 1;
}
