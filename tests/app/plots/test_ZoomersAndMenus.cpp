/*
 * Sends synthetic mouse and key events to a shown plot and checks what the zoomers and pop-up
 * menus make of them. The zoomer tests turn canvas pixels into plot coordinates with PlotOnScreen
 * and compare the result with the zoom rectangle. The menu tests read the entries of the open
 * pop-up, trigger an action, or export a PDF and measure its page. Events go through sendEvent(),
 * so their handlers have finished when a helper returns.
 */
#include "plots/QwtPickerPopMenu.h"
#include "plots/QwtPlotZoomerEx.h"

#include "prefs/nodePreferenceValue.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_scale_map.h>

#include <cmath>
#include <memory>

namespace {

void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    // Qt reports the buttons held after the event, so releasing the only button leaves none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(w, &event);
}

void drag(QWidget* w, QPoint from, QPoint to)
{
    mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::NoModifier);
    mouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::NoModifier);
    mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoModifier);
}

void click(QWidget* w, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    mouse(w, QEvent::MouseButtonPress, at, button, mods);
    mouse(w, QEvent::MouseButtonRelease, at, button, mods);
}

struct PlotOnScreen
{
    QwtPlot plot;
    PlotOnScreen(const QSize& size = QSize(400, 300))
    {
        // Fixed scales switch off autoscaling, so every test starts from 0 to 100 on both axes.
        plot.setAxisScale(QwtPlot::xBottom, 0, 100);
        plot.setAxisScale(QwtPlot::yLeft, 0, 100);
        plot.resize(size);
        plot.show();
        plot.replot();
        // Lets pending layout and resize events run, so that the canvas has its size before pixels
        // are converted.
        QApplication::processEvents();
    }
    QWidget* canvas() { return plot.canvas(); }
    // The plot rectangle Qwt zooms to for a pixel rectangle of the canvas.
    QRectF plotRect(const QRect& pixels)
    {
        // Pixel rows grow downwards while the y axis grows upwards, so corners may come out
        // swapped; normalized() puts them in order.
        return QwtScaleMap::invTransform(plot.canvasMap(QwtPlot::xBottom), plot.canvasMap(QwtPlot::yLeft),
                                         QRectF(pixels))
            .normalized();
    }
};

void expectNear(const QRectF& a, const QRectF& b)
{
    EXPECT_NEAR(a.left(), b.left(), 1e-9);
    EXPECT_NEAR(a.top(), b.top(), 1e-9);
    EXPECT_NEAR(a.width(), b.width(), 1e-9);
    EXPECT_NEAR(a.height(), b.height(), 1e-9);
}

TEST(Zoomers, DragsZoomUnlessTooSmall)
{
    const QPoint from(100, 100);
    // The small-plot zoomer needs one side long enough: 25 or 30 pixels pass here, 15 x 15 does
    // not. For the 25 x 5 drag the rows 100 to 105 have their centre at 102, and a height of 11
    // around it runs from 97 to 108.
    const struct
    {
        QSize drag;
        bool zoomsEx;
        bool zoomsEx2;
        QRect ex2Corners;  // what the small-plot zoomer zooms to, in canvas pixels
    } cases[] = {
        {{15, 30}, true, true, QRect(QPoint(100, 100), QPoint(115, 130))},
        {{15, 15}, true, false, QRect()},
        {{25, 5}, true, true, QRect(QPoint(100, 97), QPoint(125, 108))},  // widened to 25 x 11 around the centre
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drag.width() << " x " << c.drag.height());
        const QPoint to = from + QPoint(c.drag.width(), c.drag.height());
        {
            PlotOnScreen p;
            // A picker is a child object of its canvas. Declared after the plot, it is destroyed
            // first and leaves the canvas's child list; the other order would delete a stack
            // object.
            QwtPlotZoomerEx zoomer(p.canvas(), true);
            // Makes the current scales the bottom of the zoom stack, so an index above 0 later
            // means that a drag has zoomed.
            zoomer.setZoomBase(true);
            // Has to be computed before the drag, because zooming changes the canvas maps used for
            // the conversion.
            const QRectF expected = p.plotRect(QRect(from, to));
            drag(p.canvas(), from, to);
            ASSERT_EQ(zoomer.zoomRectIndex() > 0, c.zoomsEx);
            // Qwt widens a thin rectangle on its own; compare the others.
            if (c.drag.width() >= 11 && c.drag.height() >= 11)
                expectNear(zoomer.zoomRect(), expected);
        }
        {
            PlotOnScreen p;
            QwtPlotZoomerEx2 zoomer(p.canvas(), true);
            zoomer.setZoomBase(true);
            const QRectF expected = p.plotRect(c.ex2Corners);
            drag(p.canvas(), from, to);
            ASSERT_EQ(zoomer.zoomRectIndex() > 0, c.zoomsEx2);
            if (c.zoomsEx2)
                expectNear(zoomer.zoomRect(), expected);
        }
    }
}

TEST(Zoomers, SmallPlotZoomerRejectsFewerThanTwoPoints)
{
    PlotOnScreen p;
    QwtPlotZoomerEx2 zoomer(p.canvas(), true);
    QPolygon one(1);
    EXPECT_FALSE(zoomer.accept(one));
    QPolygon many;
    // accept() rewrites the polygon in place and keeps two corners only. Rows 10 and 12 have their
    // centre at 11, so a height of 11 runs from 6 to 17, while the width of 20 stays.
    many << QPoint(10, 10) << QPoint(20, 40) << QPoint(30, 12);  // first to last: 20 x 2
    EXPECT_TRUE(zoomer.accept(many));
    QPolygon expected;
    expected << QPoint(10, 6) << QPoint(30, 17);
    EXPECT_EQ(many, expected);
}

TEST(Zoomers, CtrlRightDoubleClickAndHomeReturnToTheBase)
{
    PlotOnScreen p;
    QwtPlotZoomerEx zoomer(p.canvas(), true);
    zoomer.setZoomBase(true);
    const QRectF base = zoomer.zoomBase();
    const QPoint at(150, 120);
    // The lambdas hold references to the plot and the point, so they may run only inside this
    // test.
    const std::function<void()> ways[] = {
        [&] { click(p.canvas(), at, Qt::RightButton, Qt::ControlModifier); },
        [&] {
            mouse(p.canvas(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::NoModifier);
            mouse(p.canvas(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoModifier);
        },
        [&] {
            QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
            QApplication::sendEvent(p.canvas(), &home);
        },
    };
    for (const auto& way : ways) {
        // Each way ends at the base, so every pass has to zoom in again; otherwise the next way
        // would pass without doing anything.
        drag(p.canvas(), QPoint(50, 50), QPoint(120, 110));
        ASSERT_GT(zoomer.zoomRectIndex(), 0u);
        // A plain right click leaves the zoom alone.
        click(p.canvas(), at, Qt::RightButton, Qt::NoModifier);
        ASSERT_GT(zoomer.zoomRectIndex(), 0u);
        way();
        EXPECT_EQ(zoomer.zoomRectIndex(), 0u);
        expectNear(zoomer.zoomRect(), base);
    }
}

// Closes whatever pop-up is open shortly after the menu would have opened.
struct PopupWatch
{
    QString seen;
    PopupWatch()
    {
        // Armed before the mouse event is sent, so it also fires if the menu runs its own event
        // loop inside the handler; closing the pop-up lets such a loop end. The lambda uses this
        // object, which must therefore live beyond the 50 ms.
        QTimer::singleShot(50, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                if (auto* menu = qobject_cast<QMenu*>(popup))
                    for (QAction* a : menu->actions())
                        seen += a->text() + QLatin1Char(';');
                popup->close();
            }
        });
    }
};

TEST(PopMenu, PlainRightReleaseOpensTheMenuShiftDoesNot)
{
    PlotOnScreen p;
    new QwtPickerPopMenu(&p.plot);
    {
        PopupWatch watch;
        mouse(&p.plot, QEvent::MouseButtonRelease, QPoint(60, 60), Qt::RightButton, Qt::NoModifier);
        // Waits past the 50 ms of the timer while watch still exists, so the callback has run
        // before its result is read.
        QTest::qWait(80);
        EXPECT_EQ(watch.seen, QStringLiteral("Export Chart ...;"));
    }
    {
        PopupWatch watch;
        mouse(&p.plot, QEvent::MouseButtonRelease, QPoint(60, 60), Qt::RightButton, Qt::ShiftModifier);
        QTest::qWait(80);
        EXPECT_TRUE(watch.seen.isEmpty());
    }
}

// Page size in millimetres from the first page box of a PDF file.
QSizeF pdfPageMM(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QSizeF();
    const QByteArray text = f.readAll();
    const QByteArray key("/MediaBox [");
    const int from = text.indexOf(key);
    // A missing key gives -1 here too. Each failure returns an invalid size of -1 x -1, which no
    // expected page size matches.
    const int to = from < 0 ? -1 : text.indexOf(']', from);
    if (to < 0)
        return QSizeF();
    // simplified() collapses runs of white space, so splitting at single blanks yields just the
    // numbers: left, bottom, right, top.
    const QList<QByteArray> box = text.mid(from + key.size(), to - from - key.size()).simplified().split(' ');
    if (box.size() != 4)
        return QSizeF();
    // Points to millimetres.
    return QSizeF((box[2].toDouble() - box[0].toDouble()) / 72.0 * 25.4,
                  (box[3].toDouble() - box[1].toDouble()) / 72.0 * 25.4);
}

TEST(PopMenu, ExportWritesPlotPdfWithAPageOfThePlotSizeOver3Point4)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto& basic = VLT::Interfaces::nodePreferenceValue::Instance()->getBasicSet();
    // The settings belong to a shared instance, so the old path is put back at the end; otherwise
    // later exports would aim at a temporary directory that is gone.
    const QString savedPath = basic.getSavePath();
    basic.setSavePath(dir.path());
    // Pixels over 3.4, in whole millimetres: 680 x 340 gives 200 x 100, and 500 x 300 gives 147.06
    // x 88.24, listed as 147 x 88.
    const struct
    {
        QSize pixels;
        QSizeF mm;
    } cases[] = {{{680, 340}, {200, 100}}, {{500, 300}, {147, 88}}};
    for (const auto& c : cases) {
        PlotOnScreen p(c.pixels);
        auto* menu = new QwtPickerPopMenu(&p.plot);
        ASSERT_EQ(p.plot.size(), c.pixels);
        // Without this, a failed export in the second case could be measured on the first case's
        // file.
        QFile::remove(dir.filePath(QStringLiteral("plot.pdf")));
        menu->ExportPlot();
        const QSizeF page = pdfPageMM(dir.filePath(QStringLiteral("plot.pdf")));
        // The writer stores the box in whole points, within 0.2 mm of the page.
        EXPECT_NEAR(page.width(), c.mm.width(), 0.2) << c.pixels.width();
        EXPECT_NEAR(page.height(), c.mm.height(), 0.2) << c.pixels.height();
    }
    basic.setSavePath(savedPath);
}

// Q_OBJECT in a source file needs the .moc include at the end of this file, or the class lacks its
// meta-object code.
class ClassifyReceiver : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
public slots:
    void show_ClassifyDlg() { ++calls; }
};

TEST(PopMenu, DendrogramMenuAddsClassifyForTheReceiver)
{
    PlotOnScreen p;
    ClassifyReceiver receiver;
    new QwtPickerPopMenuHCA(&p.plot, &receiver);
    auto* menu = p.plot.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    // Stops the test on another count, since the lines below index both actions.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Export Chart ..."));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Classify"));
    // A direct connection runs the slot before trigger() returns, so the count can be read at
    // once; 1 also rules out a double connection.
    actions[1]->trigger();
    EXPECT_EQ(receiver.calls, 1);
}

} // namespace

#include "test_ZoomersAndMenus.moc"
