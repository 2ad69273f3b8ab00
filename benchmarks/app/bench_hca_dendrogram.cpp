// Draws the dendrogram of a 5000-sample cluster tree in a 1200 x 900 window,
// offscreen, and re-cuts it into 2, 14, 100 and 1000 classes (each cut
// recolours and redraws the tree). Prints each time; fails above 1 s.
// The tree joins random pairs of clusters at growing distances.

#include "hca/HCAClassifyDlg.h"
#include "hca/HCAClassifyModel.h"
#include "hca/mdichildHCAPlot.h"

#include "hca/HCA.h"
#include "plots/NodeHCATreePlot.h"

#include <QApplication>
#include <QElapsedTimer>

#include <qwt_plot.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

using VLT::HCA::HCATrees;

namespace {

// Builds the tree from the leaves up: open holds the roots not yet joined, first one leaf per
// sample, and each turn replaces two of them by their join. From n leaves it makes n - 1 joins,
// and the last root left is returned for the caller to delete. n must be at least 1, since front()
// needs an element.
HCATrees* randomTree(unsigned int n)
{
    std::vector<HCATrees*> open;
    for (unsigned int i = 0; i < n; ++i) {
        auto* t = new HCATrees;
        t->m_vSampleIndex = {i};
        open.push_back(t);
    }
    std::mt19937 rng(7);
    double distance = 0.0;
    while (open.size() > 1) {
        // The range is made anew each turn because open shrinks by one with each join.
        std::uniform_int_distribution<std::size_t> pick(0, open.size() - 1);
        const std::size_t a = pick(rng);
        std::size_t b = pick(rng);
        while (b == a)
            b = pick(rng);
        auto* t = new HCATrees;
        t->m_pSubHCATree1 = open[a];
        t->m_pSubHCATree2 = open[b];
        open[a]->m_pParentTree = open[b]->m_pParentTree = t;
        t->m_vSampleIndex = arma::join_cols(open[a]->m_vSampleIndex, open[b]->m_vSampleIndex);
        // Each step adds between 0.5 and 1.499, so a join lies farther out than both of its
        // subtrees.
        distance += 0.5 + 0.001 * double(rng() % 1000);
        t->m_fDistanceOfTwoSubTress = distance;
        // The join must be stored before the last entry fills the gap at b, as a may itself be
        // last. With {p, q, r}, a = 2 and b = 0, the list becomes {p, q, t}, then {t, q, t}, then
        // {t, q}; the other order would lose t.
        open[a] = t;
        open[b] = open.back();
        open.pop_back();
    }
    return open.front();
}

double paintedMs(mdichildHCAPlot& window, const std::function<void()>& step)
{
    QElapsedTimer t;
    t.start();
    step();
    // The canvas only schedules its paint; paint now, within the timing.
    window.plot()->canvas()->repaint();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const unsigned int n = argc > 1 ? unsigned(std::atoi(argv[1])) : 5000u;

    VLT::HCA::HCA_Model model;
    model.pHCATrees = randomTree(n);
    VLT::Interfaces::NodeHCATreePlot node(QStringLiteral("HCA Tree"), nullptr);
    node.m_pHCAModel = &model;

    // The block below ends the window's life before the tree it draws is deleted.
    int status = 0;
    {
        QElapsedTimer open;
        open.start();
        mdichildHCAPlot window(&node);
        window.resize(1200, 900);
        window.show();
        QApplication::processEvents();
        std::printf("HCA dendrogram, %u samples: window opened (drawn twice, cut in 2) in %.0f ms\n", n,
                    open.nsecsElapsed() / 1e6);

        const double draw = paintedMs(window, [&] { window.rePlot(); });
        std::printf("  draw: %.0f ms\n", draw);
        // One slow step sets status to 1 and later fast ones cannot clear it. The opening time
        // above is printed but not judged.
        status |= draw > 1000.0;
        for (int classes : {2, 14, 100, 1000}) {
            const double cut = paintedMs(window, [&] { window.classifyDlg()->model()->updateModel(classes); });
            std::printf("  cut into %d classes and redraw: %.0f ms\n", classes, cut);
            status |= cut > 1000.0;
        }
    }
    delete model.pHCATrees;
    if (status)
        std::printf("slower than 1 s\n");
    return status;
}
