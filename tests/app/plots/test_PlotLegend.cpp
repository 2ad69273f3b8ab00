// The legend beside a plot of many curves: what it shows, and what a printed
// or exported plot shows of it, entry by entry as Qwt's own legend draws it.

#include "PlotNodeFixture.h"
#include "plots/PlotLegend.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_renderer.h>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

namespace {

// The plot drawn onto an image as the export to PDF and the printout draw it.
QImage rendered(QwtPlot* plot, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QwtPlotRenderer().render(plot, &painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// Pixels of the image that are not white.
int inked(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return count;
}

} // namespace

// An export draws every entry of the legend, those scrolled out of sight too,
// pixel for pixel as Qwt's legend with the same entries draws them; the legend
// drawn alone is not blank.
TEST(PlotLegendExport, EveryEntryIsDrawnAsQwtsLegendDrawsIt)
{
    struct Case
    {
        int rows;
        QSize window;
        QSize page;
    };
    // 5 entries all in sight; 40 entries in a window that shows a few of them,
    // on a page tall enough for all.
    for (const Case& k : {Case{5, QSize(600, 400), QSize(600, 400)}, Case{40, QSize(600, 200), QSize(700, 1400)}}) {
        SCOPED_TRACE(k.rows);
        auto matrix = smallMatrix(k.rows, 3);
        auto node = plotNode(matrix.get(), PlotEachRow, PlotLine);
        PlotHost host(node.get(), k.window);
        host.window.show();
        QApplication::processEvents();
        QwtPlot* plot = host.plot();
        auto* legend = qobject_cast<PlotLegend*>(plot->legend());
        ASSERT_NE(legend, nullptr);
        ASSERT_FALSE(legend->isEmpty());
        if (k.rows == 40)
            ASSERT_GT(legend->verticalScrollBar()->maximum(), 0) << "the entries must not all be in sight";

        // Room for every entry: a legend shows only those that fit.
        QImage alone(300, 1400, QImage::Format_ARGB32);
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            legend->renderLegend(&painter, QRectF(0, 0, 300, 1400), true);
        }
        const QImage ours = rendered(plot, k.page);

        // The same entries in Qwt's legend: the plot fills it from its items.
        auto* plain = new QwtLegend;
        plain->setDefaultItemMode(legend->defaultItemMode());
        plain->setFont(legend->font());
        plot->insertLegend(plain, QwtPlot::RightLegend);
        QApplication::processEvents();
        QImage plainAlone(300, 1400, QImage::Format_ARGB32);
        plainAlone.fill(Qt::white);
        {
            QPainter painter(&plainAlone);
            plain->renderLegend(&painter, QRectF(0, 0, 300, 1400), true);
        }
        const QImage reference = rendered(plot, k.page);

        EXPECT_GT(inked(plainAlone), 0);
        EXPECT_TRUE(alone == plainAlone) << "the legend drawn alone differs in " << inked(alone) << " / "
                                         << inked(plainAlone) << " inked pixels";
        EXPECT_TRUE(ours == reference);
    }
}

// On screen the legend shows the entries in sight as labels with the item's
// title and check state, and the others as the list scrolls to them; a check
// set while an entry is out of sight is on its label when it comes into sight.
TEST(PlotLegendScreen, LabelsFollowTheScrollingWithTheirTitlesAndChecks)
{
    auto matrix = smallMatrix(40, 3);
    auto node = plotNode(matrix.get(), PlotEachRow, PlotLine);
    PlotHost host(node.get(), QSize(600, 200));
    host.window.show();
    QApplication::processEvents();
    QwtPlot* plot = host.plot();
    auto* legend = qobject_cast<PlotLegend*>(plot->legend());
    ASSERT_NE(legend, nullptr);
    const QList<QwtPlotCurve*> curves = host.curves();
    ASSERT_EQ(curves.size(), 40);
    auto label = [&](int i) {
        return qobject_cast<QwtLegendLabel*>(PlotLegend::labelOf(legend, plot->itemToInfo(curves[i])));
    };

    ASSERT_NE(label(0), nullptr);
    EXPECT_EQ(label(0)->data().title().text(), curves[0]->title().text());
    EXPECT_EQ(label(0)->itemMode(), QwtLegendData::Checkable);
    EXPECT_EQ(label(39), nullptr) << "the last entry is out of sight of a 200 px window";
    EXPECT_EQ(legend->dataOf(plot->itemToInfo(curves[39])).value(0).title().text(), curves[39]->title().text());

    legend->setChecked(plot->itemToInfo(curves[39]), true);
    legend->verticalScrollBar()->setValue(legend->verticalScrollBar()->maximum());
    QApplication::processEvents();
    QwtLegendLabel* last = label(39);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isVisible());
    EXPECT_EQ(last->data().title().text(), curves[39]->title().text());
    EXPECT_TRUE(last->isChecked());
    EXPECT_FALSE(label(38) && label(38)->isChecked());
    // In sight within the legend's viewport.
    QWidget* viewport = legend->contentsWidget()->parentWidget();
    ASSERT_NE(viewport, nullptr);
    const QRect inViewport(last->mapTo(viewport, QPoint(0, 0)), last->size());
    EXPECT_TRUE(viewport->rect().intersects(inViewport));
}
