/*
 * Checks the drawn objects built on PlotCurve (rectangle, ellipse, line, arrow and text) by
 * painting them into an image and looking at its pixels. The object helper makes a curve with a
 * black pen, render paints it without any plot, and dark, darkNear and darkCount answer questions
 * about the result. Expected positions can be given directly in pixels because the scale maps are
 * one to one. The last test covers the GUIDs and titles of plot items and needs no drawing.
 */
#include "plots/qwtext/PlotCurve.h"
#include "plots/qwtext/Symbol.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <qwt_scale_map.h>

namespace {

// Draws one object on a white 200 x 200 image; plot units are pixels.
QImage render(PlotCurve& curve)
{
    QImage image(200, 200, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so without the fill the dark tests would read noise.
    image.fill(Qt::white);
    QwtScaleMap xMap;
    QwtScaleMap yMap;
    // Both maps run from 0 to 200 in the same direction, so y grows downwards as in the image, not
    // upwards as on a plot.
    xMap.setPaintInterval(0, 200);
    xMap.setScaleInterval(0, 200);
    yMap.setPaintInterval(0, 200);
    yMap.setScaleInterval(0, 200);
    QPainter painter(&image);
    curve.draw(&painter, xMap, yMap, QRectF(0, 0, 200, 200));
    return image;
}

bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Whether any pixel within one pixel of (x, y) is dark.
bool darkNear(const QImage& image, int x, int y)
{
    // The tolerance absorbs rounding and antialiasing of thin lines. Points must lie at least one
    // pixel inside the image, since the neighbours are read without a range check.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dark(image, x + dx, y + dy))
                return true;
    return false;
}

int darkCount(const QImage& image, const QRect& area)
{
    int n = 0;
    // right() and bottom() of a QRect are the last pixels inside it, hence <=. For QRect(0, 0,
    // 200, 200) the loops end at 199.
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            n += dark(image, x, y);
    return n;
}

std::unique_ptr<PlotCurve> object(int style, QVector<QPointF> samples)
{
    auto curve = std::make_unique<PlotCurve>(QString());
    curve->setPen(Qt::black, 1.0, Qt::SolidLine);
    curve->setStyle(style);
    curve->setSamples(samples);
    return curve;
}

} // namespace

TEST(PlotCurve, EachStyleDrawsItsShape)
{
    // Box (40, 40) - (160, 120): its edges, corners, centre and the ellipse's
    // extremes (100, 40), (40, 80), (160, 80), (100, 120).
    const QVector<QPointF> box{{40, 40}, {160, 120}};
    const QImage rect = render(*object(PlotCurve::RectObject, box));
    const QImage oval = render(*object(PlotCurve::OvalObject, box));
    for (const QPoint& p : {QPoint(100, 40), QPoint(40, 80), QPoint(160, 80), QPoint(100, 120)}) {
        EXPECT_TRUE(darkNear(rect, p.x(), p.y())) << p.x() << "," << p.y();
        EXPECT_TRUE(darkNear(oval, p.x(), p.y())) << p.x() << "," << p.y();
    }
    EXPECT_TRUE(darkNear(rect, 40, 40));
    EXPECT_FALSE(darkNear(oval, 40, 40)); // an ellipse leaves the corners
    // Inside the box but outside the ellipse with centre (100, 80) and radii 60 and 40: (48/60)² +
    // (30/40)² is about 1.2, more than 1.
    EXPECT_FALSE(darkNear(oval, 52, 50));
    // The centre stays white in both shapes, as only the outline is drawn.
    EXPECT_FALSE(darkNear(rect, 100, 80));
    EXPECT_FALSE(darkNear(oval, 100, 80));

    const QImage line = render(*object(PlotCurve::LineObject, {{20, 20}, {180, 180}}));
    EXPECT_TRUE(darkNear(line, 100, 100));
    EXPECT_FALSE(darkNear(line, 100, 110));
    EXPECT_FALSE(darkNear(line, 185, 185));

    // A style number without a shape draws nothing, even with valid samples.
    EXPECT_EQ(darkCount(render(*object(7, box)), QRect(0, 0, 200, 200)), 0);
}

TEST(PlotCurve, ArrowCarriesItsHead)
{
    auto arrow = object(PlotCurve::ArrowObject, {{20, 100}, {180, 100}});
    const QImage bare = render(*arrow);
    EXPECT_TRUE(darkNear(bare, 100, 100));
    EXPECT_FALSE(darkNear(bare, 170, 96));

    // Head 40 x 40: 20 px long, 10 px to each side at its base (x 160).
    auto* head = new Symbol(nullptr, QBrush(Qt::black), QPen(Qt::black), QSize(40, 40), {20, 100}, {180, 100});
    head->lineWidth = 2;
    // A Qwt curve takes ownership of its symbol, so head is allocated with new and not deleted
    // here.
    arrow->setSymbol(head);
    EXPECT_EQ(arrow->arrowHead(), head);
    const QImage headed = render(*arrow);
    // The triangle narrows from 10 px each side at x 160 to its tip at x 180. At x 170 it reaches
    // 5 px, covering y 95 to 105, and at x 162 it reaches 9 px.
    EXPECT_TRUE(dark(headed, 170, 97));  // inside the triangle
    EXPECT_TRUE(dark(headed, 162, 92));
    EXPECT_FALSE(darkNear(headed, 150, 92)); // behind its base
    EXPECT_FALSE(darkNear(headed, 175, 90)); // outside its sides

    // The head points from start to end, whatever the direction.
    const Symbol reverse(nullptr, QBrush(Qt::black), QPen(Qt::black), QSize(40, 40), {180, 100}, {20, 100});
    QwtScaleMap map;
    map.setPaintInterval(0, 200);
    map.setScaleInterval(0, 200);
    const QPolygonF triangle = reverse.headPolygon(map, map);
    ASSERT_EQ(triangle.size(), 3);
    // The tip comes first and sits on the end point; the two base corners follow, 20 px back
    // towards the start.
    EXPECT_EQ(triangle[0], QPointF(20, 100));
    EXPECT_EQ(triangle[1], QPointF(40, 90));
    EXPECT_EQ(triangle[2], QPointF(40, 110));
    // With start and end equal there is no direction to point in, so the polygon is empty.
    const Symbol point(nullptr, QBrush(Qt::black), QPen(Qt::black), QSize(40, 40), {5, 5}, {5, 5});
    EXPECT_TRUE(point.headPolygon(map, map).isEmpty());
}

TEST(PlotCurve, TextSitsInItsBox)
{
    auto text = object(PlotCurve::TextObject, {{30, 60}});
    QFont font = QApplication::font();
    font.setPixelSize(20);
    text->setFont(font);
    text->setText(QStringLiteral("WM"));
    const QFontMetrics metrics(font);
    // The box size is set by the caller; here it is taken from the same font that draws the text,
    // so the text should fit.
    text->textBoxWidth = metrics.horizontalAdvance(QStringLiteral("WM"));
    text->textBoxHeight = static_cast<int>(metrics.height() * 1.7);
    const QImage image = render(*text);
    const QRect box(30, 60, text->textBoxWidth, text->textBoxHeight);
    // Proves that text was drawn at all; on a blank image the next comparison would hold as 0 ==
    // 0.
    EXPECT_GT(darkCount(image, box), 20);
    // Equal counts mean no dark pixel lies more than 2 px outside the box.
    EXPECT_EQ(darkCount(image, QRect(0, 0, 200, 200)), darkCount(image, box.adjusted(-2, -2, 2, 2)));
    EXPECT_EQ(text->text(), QStringLiteral("WM"));
    EXPECT_EQ(text->getFont(), font);
}

TEST(PlotCurve, EveryItemHasItsOwnGuid)
{
    PlotCurve a;
    PlotCurve b(QStringLiteral("title"));
    EXPECT_FALSE(a.getGUID().isEmpty());
    EXPECT_NE(a.getGUID(), b.getGUID());
    EXPECT_EQ(plotItemGUID(&b), b.getGUID());
    EXPECT_EQ(getTittle(&b), QStringLiteral("title"));
    b.setGUID(QStringLiteral("{g}"));
    EXPECT_EQ(plotItemGUID(&b), QStringLiteral("{g}"));
    // A plain Qwt curve carries no GUID, so the lookup must answer with an empty string.
    QwtPlotCurve foreign;
    EXPECT_TRUE(plotItemGUID(&foreign).isEmpty());
}
