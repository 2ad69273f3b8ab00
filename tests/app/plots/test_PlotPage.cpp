// A plot on a PDF page: its many curves drawn into an image, the rest kept as
// lines and text, the legend within its place, and the page looking as the
// window, read back with poppler's pdftoppm and pdftotext.

#include "PlotNodeFixture.h"

#include "plots/PlotPageRenderer.h"
#include "plots/PlotPdf.h"
#include "widgets/StepProgress.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <qwt_legend.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_widget.h>
#include <qwt_text_label.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace VLT::Interfaces;

namespace {

// rows curves of cols points: bands that stand apart, each with noise of a
// tenth of the distance between them (a fixed seed); named r0, r1, ...
std::unique_ptr<NodeMatrix> noisyBands(int rows, int cols)
{
    arma::arma_rng::set_seed(183);
    arma::mat m = 0.1 * arma::randu(arma::uword(rows), arma::uword(cols));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            m(arma::uword(i), arma::uword(j)) += i + std::sin(6.0 * j / cols + i);
    QStringList rowNames, colNames;
    for (int i = 0; i < rows; ++i)
        rowNames << QStringLiteral("r%1").arg(i);
    for (int j = 0; j < cols; ++j)
        colNames << QStringLiteral("c%1").arg(j);
    auto matrix = std::make_unique<NodeMatrix>(QStringLiteral("M"), m, QVector<QStringList>{rowNames},
                                               QVector<QStringList>{colNames});
    matrix->fixRowTableAppendX();
    for (int j = 0; j < cols; ++j)
        matrix->setX(0, j, 1000.0 + j);
    return matrix;
}

QString poppler(const char* tool)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(tool));
}

bool hasPoppler()
{
    return !poppler("pdftoppm").isEmpty() && !poppler("pdftotext").isEmpty();
}

QString saved(const QByteArray& pdf, const QTemporaryDir& dir)
{
    QFile file(dir.filePath("page.pdf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return QString();
    return file.fileName();
}

// The page as pdftoppm renders it at dpi.
QImage rendered(const QByteArray& pdf, int dpi, const QTemporaryDir& dir)
{
    const QString file = saved(pdf, dir);
    QProcess::execute(poppler("pdftoppm"),
                      {"-r", QString::number(dpi), "-png", "-singlefile", file, dir.filePath("page")});
    return QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
}

struct Word
{
    QRectF box; // in points from the page's top left
    QString text;
};

// The words of the page, in reading order, as pdftotext finds them.
QList<Word> wordsOf(const QByteArray& pdf, const QTemporaryDir& dir)
{
    const QString file = saved(pdf, dir);
    QProcess::execute(poppler("pdftotext"), {"-bbox", file, dir.filePath("words.html")});
    QFile html(dir.filePath("words.html"));
    QList<Word> words;
    if (!html.open(QIODevice::ReadOnly))
        return words;
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                 "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    auto it = word.globalMatch(QString::fromUtf8(html.readAll()));
    while (it.hasNext()) {
        const auto m = it.next();
        words << Word{QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      m.captured(5)};
    }
    return words;
}

// Pixels of `seen` in region whose colour is not within what `reference`
// holds around the same place, channel by channel between the least and the
// most of its pixels no more than reach away: a picture resampled by a filter
// of that reach, or drawn with edges that far apart, has none.
int outsideOf(const QImage& seen, const QImage& reference, const QRect& region, int reach)
{
    int outside = 0;
    const QRect all = reference.rect();
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            int low[3] = {255, 255, 255};
            int high[3] = {0, 0, 0};
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    if (!all.contains(x + dx, y + dy))
                        continue;
                    const QRgb c = reference.pixel(x + dx, y + dy);
                    const int channels[3] = {qRed(c), qGreen(c), qBlue(c)};
                    for (int k = 0; k < 3; ++k) {
                        low[k] = std::min(low[k], channels[k]);
                        high[k] = std::max(high[k], channels[k]);
                    }
                }
            const QRgb c = seen.pixel(x, y);
            const int channels[3] = {qRed(c), qGreen(c), qBlue(c)};
            for (int k = 0; k < 3; ++k)
                if (channels[k] < low[k] || channels[k] > high[k]) {
                    ++outside;
                    break;
                }
        }
    return outside;
}

// Ink: a pixel more than half-way dark in its darkest channel (text, lines,
// ticks and the saturated colours of curves on white); a trace of it: a
// quarter of the way. Two rasterisers place an edge up to a pixel apart, and
// one may spread a stroke of a pixel over two, each then at least half as
// dark. Counts the ink pixels of picture in region with no trace in other
// within reach.
int inkWithoutTrace(const QImage& picture, const QImage& other, const QRect& region, int reach)
{
    auto darkest = [](QRgb c) { return std::min({qRed(c), qGreen(c), qBlue(c)}); };
    int missing = 0;
    const QRect all = other.rect();
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            if (darkest(picture.pixel(x, y)) >= 128)
                continue;
            bool traced = false;
            for (int dy = -reach; dy <= reach && !traced; ++dy)
                for (int dx = -reach; dx <= reach && !traced; ++dx)
                    traced = all.contains(x + dx, y + dy) && darkest(other.pixel(x + dx, y + dy)) < 192;
            missing += !traced;
        }
    return missing;
}

// A plot widget of node in a shown window of size, drawn.
struct ShownPlot
{
    explicit ShownPlot(NodeMatrixSubSetPlot* node, const QSize& size) : host(node, size)
    {
        host.window.show();
        QApplication::processEvents();
        plot()->replot();
        QApplication::processEvents();
    }
    QwtPlot* plot() const { return host.plot(); }
    int dpi() const { return plot()->logicalDpiX(); }
    // A page of the plot's own size at the screen's resolution.
    QByteArray page() const { return PlotPdf::page(*plot(), QSizeF(plot()->size()) / dpi() * 25.4, dpi()); }
    QRect geometryOf(const QWidget* w) const { return QRect(w->mapTo(plot(), QPoint(0, 0)), w->size()); }
    PlotHost host;
};

} // namespace

// Eight bands of 40000 points each, more points than the canvas has pixels:
// the page holds them as an image of the canvas, a small file, and looks as
// the window does. pdftoppm resamples the image with a filter of a pixel's
// reach, so each pixel of the page's canvas lies within the colours of the
// window's pixels a pixel around it; the axes' numbers and ticks are text
// and lines that pdftoppm and Qt rasterise each their own way, their edges
// within a pixel of each other.
TEST(PlotPage, APageOfManyPointsHoldsTheCurvesAsAnImageAndLooksAsTheWindow)
{
    if (!hasPoppler())
        GTEST_SKIP() << "pdftoppm and pdftotext (Debian package poppler-utils) are not installed";
    auto matrix = noisyBands(8, 40000);
    auto node = plotNode(matrix.get(), PlotEachRow, PlotLine);
    ShownPlot shown(node.get(), QSize(640, 400));
    QwtPlot* plot = shown.plot();
    const QImage window = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QByteArray pdf = shown.page();
    QTemporaryDir dir;
    const QImage page = rendered(pdf, shown.dpi(), dir);
    ASSERT_GE(page.width(), window.width());
    ASSERT_GE(page.height(), window.height());

    // One image, of the canvas inside its frame: an RGB image and its mask,
    // each within its raw bytes, and a few kilobytes of axes and legend.
    const QRect canvas = shown.geometryOf(plot->canvas());
    const QRect inner = canvas.adjusted(1, 1, -1, -1);
    EXPECT_EQ(pdf.count("/Subtype /Image"), 2);
    EXPECT_LT(pdf.size(), qint64(inner.width()) * inner.height() * 4 + (64 << 10));

    EXPECT_EQ(outsideOf(page, window, canvas, 1), 0);
    EXPECT_EQ(inkWithoutTrace(window, page, canvas, 1), 0);
    for (int axis : {QwtPlot::yLeft, QwtPlot::xBottom}) {
        SCOPED_TRACE(axis);
        const QRect scale = shown.geometryOf(plot->axisWidget(axis));
        EXPECT_EQ(inkWithoutTrace(page, window, scale, 1), 0);
        EXPECT_EQ(inkWithoutTrace(window, page, scale, 1), 0);
    }

    // The legend's entries, as Qwt's export draws them (without the frames
    // of the window's labels), are words in the legend's place.
    const QRect legend = shown.geometryOf(plot->legend());
    const double points = 72.0 / shown.dpi();
    const QRectF legendPoints(QPointF(legend.topLeft()) * points, QSizeF(legend.size()) * points);
    QStringList names;
    for (const Word& w : wordsOf(pdf, dir))
        if (legendPoints.contains(w.box))
            names << w.text;
    EXPECT_EQ(names, QStringList({"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7"}));
}

// A legend of 300 entries in the place of 400 pixels: the page shows the
// first entries, in order, and then how many more there are, all within the
// legend's place; Qwt's export once drew every entry on down the page.
TEST(PlotPage, ALegendOfMoreEntriesThanItsPlaceShowsThoseThatFitAndHowManyMore)
{
    if (!hasPoppler())
        GTEST_SKIP() << "pdftotext (Debian package poppler-utils) is not installed";
    constexpr int kCurves = 300;
    auto matrix = noisyBands(kCurves, 1000);
    auto node = plotNode(matrix.get(), PlotEachRow, PlotLine);
    ShownPlot shown(node.get(), QSize(640, 400));
    const QByteArray pdf = shown.page();
    QTemporaryDir dir;
    const double points = 72.0 / shown.dpi();
    const QRect legend = shown.geometryOf(shown.plot()->legend());
    const QRectF place(QPointF(legend.topLeft()) * points, QSizeF(legend.size()) * points);
    QStringList inPlace;
    for (const Word& w : wordsOf(pdf, dir))
        if (w.box.center().x() > place.left()) {
            EXPECT_TRUE(place.contains(w.box)) << w.text.toStdString();
            inPlace << w.text;
        }
    ASSERT_GE(inPlace.size(), 4);
    const int shownEntries = inPlace.size() - 3;
    for (int i = 0; i < shownEntries; ++i)
        EXPECT_EQ(inPlace[i], QStringLiteral("r%1").arg(i));
    EXPECT_EQ(inPlace.mid(shownEntries), QStringList({"and", QString::number(kCurves - shownEntries), "more"}));
}

// A plot of fewer points than its canvas has pixels stays lines and text;
// one of more keeps the marks and labels drawn over its curves as text.
TEST(PlotPage, CurvesBecomeAnImageOnlyWhenTheyHoldMorePointsThanTheCanvasHasPixels)
{
    if (!hasPoppler())
        GTEST_SKIP() << "pdftotext (Debian package poppler-utils) is not installed";
    for (const int cols : {100, 100000}) {
        SCOPED_TRACE(cols);
        auto matrix = noisyBands(3, cols);
        auto node = plotNode(matrix.get(), PlotEachRow, PlotLine);
        ShownPlot shown(node.get(), QSize(640, 400));
        auto* label = new QwtPlotMarker;
        label->setValue(cols / 2.0, 1.0);
        label->setLabel(QwtText(QStringLiteral("peak")));
        label->setZ(100);
        label->attach(shown.plot());
        const int canvasPixels = shown.plot()->canvas()->width() * shown.plot()->canvas()->height();
        ASSERT_EQ(3 * cols > canvasPixels, cols == 100000);
        const QByteArray pdf = shown.page();
        EXPECT_EQ(pdf.count("/Subtype /Image") > 0, cols == 100000);
        QTemporaryDir dir;
        QStringList words;
        for (const Word& w : wordsOf(pdf, dir))
            words << w.text;
        EXPECT_TRUE(words.contains("peak")) << words.join(" ").toStdString();
        EXPECT_TRUE(words.contains("r2"));
    }
}

// The writing of a page is a step that shows how far it is, and a Stop in it
// writes nothing: the file that was there stays as it was.
TEST(PlotPage, TheWritingShowsItsProgressAndAStopKeepsTheOldFile)
{
    auto matrix = noisyBands(600, 2000);
    auto node = plotNode(matrix.get(), PlotEachRow, PlotLine);
    ShownPlot shown(node.get(), QSize(640, 400));
    QTemporaryDir dir;
    const QString path = dir.filePath("plot.pdf");
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop);
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old page");
        }
        QList<QPair<int, int>> seen;
        StepProgress::setWatcher([&](const QString& text, int done, int total) {
            EXPECT_EQ(text, "Writing the PDF file...");
            seen << qMakePair(done, total);
            return stop && done > 0;
        });
        const bool written = PlotPdf::write(*shown.plot(), path, QSizeF(160, 100), 100);
        StepProgress::setWatcher({});
        EXPECT_EQ(written, !stop);
        ASSERT_GE(seen.size(), 2);
        // Every item counts: 600 curves, the grid and what else the plot holds.
        const int total = seen.first().second;
        EXPECT_GT(total, 600);
        EXPECT_EQ(seen.first().first, 0);
        for (int i = 1; i < seen.size(); ++i)
            EXPECT_GT(seen[i].first, seen[i - 1].first);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (stop) {
            EXPECT_EQ(bytes, QByteArray("old page"));
            EXPECT_EQ(seen.size(), 2);
        } else {
            EXPECT_TRUE(bytes.startsWith("%PDF"));
            EXPECT_EQ(seen.last(), qMakePair(total, total));
        }
    }
}

// Curves of more points than a piece of the page's image holds are drawn
// last piece first, each beneath the ones after it, and once the image is
// covered the pieces beneath are left out. The canvas keeps the pixels of
// Qwt's own renderer drawing every curve first to last in the same layout,
// exactly: the image is of one pixel per pixel of an image page, laid at
// whole pixels, and its curves are opaque and not smoothed. Bands that stand
// apart never cover the canvas, so every piece is drawn and the order of the
// pieces shows where bands of two pieces cross; random values on scales
// within them cover it with the last curves alone, so the first ones are
// left out in one step.
TEST(PlotPage, CurvesDrawnInPiecesLastFirstKeepThePixelsOfQwtsRenderer)
{
    constexpr int kRows = 60;
    constexpr int kCols = 50000; // 3 million points: pieces of a million points
    const struct
    {
        const char* name;
        bool random;
        bool leftOut; // the first pieces left out in one step
    } cases[] = {{"bands that cross", false, false}, {"random values that cover the canvas", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto matrix = noisyBands(kRows, kCols);
        if (c.random)
            matrix->setMat(arma::randu(arma::uword(kRows), arma::uword(kCols)));
        auto node = plotNode(matrix.get(), PlotEachRow, PlotLine);
        ShownPlot shown(node.get(), QSize(640, 400));
        QwtPlot* plot = shown.plot();
        if (c.random) {
            // Scales within the values: the curves run on past every edge.
            plot->setAxisScale(QwtPlot::xBottom, 1000.0 + 0.1 * kCols, 1000.0 + 0.9 * kCols);
            plot->setAxisScale(QwtPlot::yLeft, 0.2, 0.8);
            plot->replot();
        }
        auto render = [plot](const QwtPlotRenderer& renderer) {
            QImage image(plot->size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            renderer.render(plot, &painter, QRectF(image.rect()));
            return image;
        };
        const QImage expected = render(QwtPlotRenderer());
        QList<int> told;
        PlotPageRenderer renderer([&told](int done, int) {
            told << done;
            return true;
        });
        const QImage got = render(renderer);
        ASSERT_TRUE(renderer.drewImages());
        int differing = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x)
                differing += got.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
        // The canvas shows curves: not all of it is the background.
        const QRect canvas = shown.geometryOf(plot->canvas()).adjusted(2, 2, -2, -2);
        int ink = 0;
        for (int y = canvas.top(); y <= canvas.bottom(); ++y)
            for (int x = canvas.left(); x <= canvas.right(); ++x)
                ink += got.pixel(x, y) != plot->canvasBackground().color().rgb();
        EXPECT_GT(ink, canvas.width() * canvas.height() / 10);
        int step = 0;
        for (int i = 1; i < told.size(); ++i)
            step = std::max(step, told[i] - told[i - 1]);
        EXPECT_EQ(step >= kRows, c.leftOut) << step;
    }
}
