/*
 * Drives a PlotPicker on a shown plot with made-up mouse, wheel and key events and checks what it
 * draws, selects, reshapes, deletes and announces. The bench sends the events, the picker's
 * signals fill the bench's lists, and the tests read those lists next to the picker's own state.
 * Positions are given in pixels and curve samples are turned back into pixels before they are
 * compared. A drawing tool stays armed after a drag, so a test has to switch to selecting before a
 * press can pick an object. Each test, and each row of a table, starts from a new bench, so no
 * selection or armed tool carries over.
 */
#include "PlotBench.h"

#include "plots/PlotPicker.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <qwt_plot_canvas.h>

#include <cmath>
#include <memory>

namespace {

using Tool = void (PlotPicker::*)();

// A shown plot (plot x = pixel x, plot y = -pixel y) with an enabled picker
// and a record of everything the picker announces. Mouse events go to the
// overlay, which lies over the canvas as it does for a user.
struct PickerBench : PlotBench
{
    PlotPicker* picker;
    QList<PlotCurve*> added;
    // The tests compare these by address and do not read through them, since the curves have been
    // given up by the picker when the list is looked at.
    QList<PlotCurve*> deleted;
    QList<QwtPlotItem*> selections;
    // In pixels of the surface, not in plot coordinates: the tests compare them with the very
    // points the mouse was sent to.
    QList<QPointF> presses;
    int doubleClicks = 0;
    int zoomOffs = 0;
    // Has to be noted while the signal is being sent; after the key event has returned, the plot's
    // item list no longer tells in which order the picker announced and detached the curve.
    bool deletedWhileAttached = false;

    // The size leaves room for the farthest point the tests press, (500, 450), which they use as a
    // place away from the objects.
    PickerBench() : PlotBench(QSize(600, 500))
    {
        picker = new PlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand, QwtPicker::AlwaysOn,
                                canvas(), &plot);
        // The rubber band and tracker passed to the constructor are replaced here, before the
        // picker is enabled and sees its first event.
        picker->setRubberBand(QwtPicker::RectRubberBand);
        picker->setTrackerMode(QwtPicker::AlwaysOff);
        picker->setEnabled(true);
        QObject::connect(picker, &PlotPicker::objectAddedSignal, [this](PlotCurve* c) { added << c; });
        // A lambda connected without a context object runs directly within the emit, so the item
        // list is read at the very moment of the announcement.
        QObject::connect(picker, &PlotPicker::objectDeleteSignal, [this](PlotCurve* c) {
            deleted << c;
            deletedWhileAttached = plot.itemList().contains(c);
        });
        QObject::connect(picker, &PlotPicker::currentSelectedSignal, [this](QwtPlotItem* i) { selections << i; });
        QObject::connect(picker, &PlotPicker::mousePressSignal, [this](QPointF p) { presses << p; });
        QObject::connect(picker, &PlotPicker::doubleClickedSignal, [this] { ++doubleClicks; });
        QObject::connect(picker, &PlotPicker::zoomOffSignal, [this] { ++zoomOffs; });
    }
    QWidget* surface() { return picker->overlay(); }

    // Arms the tool, drags once and returns the curve announced for that drag, or null if the
    // picker kept none. The object is taken from the signal's record, so this also checks that a
    // kept object is announced.
    PlotCurve* draw(Tool tool, QPoint from, QPoint to)
    {
        (picker->*tool)();
        // Without the count a drag that is dropped would return the object of an earlier drag, as
        // the list keeps those too.
        const int before = added.size();
        sendDrag(surface(), from, to);
        return added.size() > before ? added.last() : nullptr;
    }
    void click(QPoint at) { sendClick(surface(), at); }
    // Arms selecting first, as a tool left armed by draw() would take the click as the start of a
    // new object. A test that wants to press and drag in one go calls selectSh() itself and then
    // sends the drag.
    void select(QPoint at)
    {
        picker->selectSh();
        click(at);
    }
    // Sends a release with no press before it, and to the canvas instead of the overlay that gets
    // the mouse events: the picker acts on the release of a key.
    void key(int key)
    {
        QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &event);
    }
};

// Samples as pixels.
QVector<QPointF> pixels(const QwtPlotCurve* curve)
{
    // A null curve gives an empty list, so a comparison with expected points fails in the test
    // instead of crashing it.
    QVector<QPointF> out;
    if (curve)
        for (size_t i = 0; i < curve->dataSize(); ++i)
            out << PlotBench::toPixel(curve->sample(i));
    return out;
}

} // namespace

// The limit of 20 pixels is inclusive and holds for the straight distance between press and
// release: 12 across and 16 down give sqrt(144 + 256) = 20 and are kept, though neither part
// reaches 20 alone.
TEST(PlotPicker, DrawingKeepsObjectsOfTwentyPixels)
{
    const struct
    {
        const char* what;
        Tool tool;
        // One number serves three checks: the picker's mode, the curve's style and the value
        // stored for the curve in objects(). 0 is a line, 1 a rectangle, 2 an oval and 3 an arrow.
        int kind;
        QPoint from, to;
        bool kept;
    } cases[] = {
        {"line 19 px", &PlotPicker::drawLine, 0, {100, 100}, {119, 100}, false},
        {"line 20 px", &PlotPicker::drawLine, 0, {100, 100}, {120, 100}, true},
        {"line 12-16-20", &PlotPicker::drawLine, 0, {100, 100}, {112, 116}, true},
        {"rectangle 19 px", &PlotPicker::drawRect, 1, {100, 100}, {100, 119}, false},
        {"rectangle", &PlotPicker::drawRect, 1, {300, 100}, {100, 200}, true},
        {"oval", &PlotPicker::drawOval, 2, {100, 100}, {300, 200}, true},
        {"arrow 19 px", &PlotPicker::drawArrow, 3, {100, 100}, {100, 81}, false},
        {"arrow", &PlotPicker::drawArrow, 3, {100, 300}, {140, 300}, true},
    };
    for (const auto& c : cases) {
        PickerBench bench;
        // Counted after the picker is made, so that items it attaches for itself, such as the
        // handle curve, are not taken for drawn objects.
        const int itemsBefore = bench.plot.itemList().size();
        PlotCurve* object = bench.draw(c.tool, c.from, c.to);
        ASSERT_EQ(object != nullptr, c.kept) << c.what;
        EXPECT_EQ(bench.presses, QList<QPointF>{QPointF(c.from)}) << c.what;
        EXPECT_EQ(bench.picker->mode(), c.kind) << c.what;
        EXPECT_TRUE(bench.picker->drawArmed()) << c.what; // stays armed for the next one
        EXPECT_EQ(bench.plot.itemList().size(), itemsBefore + (c.kept ? 1 : 0)) << c.what;
        // Holds for kept and dropped drags alike: the preview shown while dragging must not
        // outlive the release.
        EXPECT_EQ(bench.picker->overlay()->previewObject, nullptr) << c.what;
        if (!c.kept) {
            EXPECT_TRUE(bench.picker->objects().isEmpty()) << c.what;
            continue;
        }
        // The default of -1 tells a missing entry from a line, whose kind is 0.
        EXPECT_EQ(bench.picker->objects().value(object, -1), c.kind) << c.what;
        EXPECT_EQ(object->style(), c.kind) << c.what;
        EXPECT_EQ(object->pen().color(), QColor(Qt::black)) << c.what;
        EXPECT_EQ(object->pen().widthF(), 2.0) << c.what;
        // The two samples are the press and the release in that order, not sorted into top left
        // and bottom right: the rectangle drawn from (300, 100) to (100, 200) keeps these points
        // as they are.
        EXPECT_EQ(pixels(object), (QVector<QPointF>{c.from, c.to})) << c.what;
        EXPECT_FALSE(object->testItemAttribute(QwtPlotItem::Legend)) << c.what;
        if (c.kind == 3) {
            const Symbol* head = object->arrowHead();
            ASSERT_NE(head, nullptr);
            EXPECT_EQ(head->size(), QSize(40, 40));
            EXPECT_EQ(head->lineWidth, 2);
            // The head holds its own copy of the two ends, apart from the curve's samples, so both
            // have to be checked.
            EXPECT_EQ(PlotBench::toPixel(head->start()), QPointF(c.from));
            EXPECT_EQ(PlotBench::toPixel(head->end()), QPointF(c.to));
            EXPECT_EQ(head->pen().widthF(), 3.0);
        }
    }
}

// Pairs of presses stand on either side of each limit. For the sloped line (160, 139) is 21 /
// 1.414 = 14.8 px away and hits, (161, 139) is 22 / 1.414 = 15.6 px away and misses. Flat and
// steep lines reach farther, 20 px still hits: the steep one passes x = 202.5 at y = 200, so x =
// 220 is 17.5 px off and x = 225 is 22.5 px off.
TEST(PlotPicker, SelectHitTable)
{
    // Distances: to the line y = x, |x - y| / sqrt(2); the oval box (100, 100)
    // - (300, 200) has a = 100, b = 50, foci 86.6 px left and right of (200, 150).
    const struct
    {
        // For ovals "short" is what the sum of the distances to the two foci lacks of 2a = 200. At
        // (200, 114), 36 px above the centre, each distance is sqrt(86.6² + 36²) = 93.8, the sum
        // 187.6, so 12.4 is lacking; at (200, 118) it is 15.3. This is not the distance to the
        // curve, which is 14 and 18 px there.
        const char* what;
        Tool tool;
        QPoint from, to, press;
        bool hit;
    } cases[] = {
        {"sloped line, 14.8 px", &PlotPicker::drawLine, {100, 100}, {200, 200}, {160, 139}, true},
        {"sloped line, 15.6 px", &PlotPicker::drawLine, {100, 100}, {200, 200}, {161, 139}, false},
        {"sloped line, past its end", &PlotPicker::drawLine, {100, 100}, {200, 200}, {205, 205}, false},
        {"flat line, 20 px below", &PlotPicker::drawLine, {100, 200}, {300, 200}, {200, 220}, true},
        {"flat line, 21 px above", &PlotPicker::drawLine, {100, 200}, {300, 200}, {200, 179}, false},
        {"flat line, left of it", &PlotPicker::drawLine, {100, 200}, {300, 200}, {99, 200}, false},
        {"steep line, 17.5 px", &PlotPicker::drawArrow, {200, 100}, {205, 300}, {220, 200}, true},
        {"steep line, 22.5 px", &PlotPicker::drawArrow, {200, 100}, {205, 300}, {225, 200}, false},
        {"rectangle, top side", &PlotPicker::drawRect, {100, 100}, {300, 200}, {200, 112}, true},
        {"rectangle, left side", &PlotPicker::drawRect, {100, 100}, {300, 200}, {86, 150}, true},
        {"rectangle, inside", &PlotPicker::drawRect, {100, 100}, {300, 200}, {200, 150}, false},
        {"rectangle, 16 px out", &PlotPicker::drawRect, {100, 100}, {300, 200}, {316, 150}, false},
        {"reversed rectangle, top side", &PlotPicker::drawRect, {300, 100}, {100, 200}, {200, 112}, false},
        {"reversed rectangle, bottom side", &PlotPicker::drawRect, {300, 100}, {100, 200}, {200, 195}, false},
        {"reversed rectangle, left side", &PlotPicker::drawRect, {300, 100}, {100, 200}, {105, 150}, true},
        {"reversed rectangle, right side", &PlotPicker::drawRect, {300, 100}, {100, 200}, {295, 150}, true},
        {"oval, top", &PlotPicker::drawOval, {100, 100}, {300, 200}, {200, 100}, true},
        {"oval, 12.4 px short", &PlotPicker::drawOval, {100, 100}, {300, 200}, {200, 114}, true},
        {"oval, 15.3 px short", &PlotPicker::drawOval, {100, 100}, {300, 200}, {200, 118}, false},
        {"oval, centre", &PlotPicker::drawOval, {100, 100}, {300, 200}, {200, 150}, false},
    };
    for (const auto& c : cases) {
        PickerBench bench;
        PlotCurve* object = bench.draw(c.tool, c.from, c.to);
        ASSERT_NE(object, nullptr) << c.what;
        bench.select(c.press);
        EXPECT_TRUE(bench.picker->selectMode()) << c.what;
        EXPECT_EQ(bench.picker->selectedObject(), c.hit ? object : nullptr) << c.what;
        EXPECT_EQ(bench.selections.size(), c.hit ? 1 : 0) << c.what;
        // The comparisons count as 0 or 1: a line or an arrow has 2 handles, a rectangle or an
        // oval 2 + 2 = 4, and a miss leaves the handle curve empty.
        EXPECT_EQ(bench.picker->handleCurve()->dataSize(), c.hit ? 2u + (c.tool != &PlotPicker::drawLine &&
                                                                          c.tool != &PlotPicker::drawArrow) * 2u
                                                                 : 0u)
            << c.what;
    }
}

// The press at y = 202 is 2 px from one line and 3 px from the other, so both are within reach and
// the order of the picker's table decides, not the nearer line.
TEST(PlotPicker, OverlappingObjectsAndMissesKeepTheSelection)
{
    PickerBench bench;
    PlotCurve* a = bench.draw(&PlotPicker::drawLine, {100, 200}, {300, 200});
    PlotCurve* b = bench.draw(&PlotPicker::drawLine, {100, 205}, {300, 205});
    bench.select({200, 202});
    // The table is ordered by the curves' addresses, which differ from run to run; the larger
    // address is therefore expected, not the line drawn last.
    EXPECT_EQ(bench.picker->selectedObject(), std::max(a, b)); // the later one in the table
    bench.click({500, 450});
    EXPECT_EQ(bench.picker->selectedObject(), std::max(a, b));
    // A miss takes the handles away but leaves the object selected, so an empty handle curve does
    // not mean that nothing is selected.
    EXPECT_EQ(bench.picker->handleCurve()->dataSize(), 0u);
    EXPECT_EQ(bench.selections.size(), 2);
}

// A line's end is grabbed from up to 10 px away, a rectangle's corner from up to 15 px; one pixel
// more leaves the object as it was. The names with three numbers give the offsets across and down
// and the distance, as 9-12-15 for (309, 212) from the corner (300, 200).
TEST(PlotPicker, HandlesReshapeTable)
{
    const struct
    {
        const char* what;
        Tool tool;
        QPoint from, to, selectAt, grabAt, dragTo;
        // A grabbed corner lands on the drag's end itself, and the offset of the grab is dropped:
        // (309, 212) to (400, 300) gives (400, 300), not (391, 288). A rectangle stores two
        // opposite corners, so dragging one of the other two changes one coordinate in each
        // sample: (300, 100) to (350, 80) sets the second x to 350 and the first y to 80.
        QVector<QPointF> after;
    } cases[] = {
        {"line end, 10 px", &PlotPicker::drawLine, {100, 200}, {300, 200}, {200, 200}, {310, 200}, {350, 250},
         {{100, 200}, {350, 250}}},
        {"line start, 6-8-10", &PlotPicker::drawLine, {100, 200}, {300, 200}, {200, 200}, {94, 208}, {80, 150},
         {{80, 150}, {300, 200}}},
        {"line end, 11 px", &PlotPicker::drawLine, {100, 200}, {300, 200}, {200, 200}, {311, 200}, {350, 250},
         {{100, 200}, {300, 200}}},
        {"rectangle corner, 9-12-15", &PlotPicker::drawRect, {100, 100}, {300, 200}, {200, 100}, {309, 212},
         {400, 300}, {{100, 100}, {400, 300}}},
        {"rectangle corner, 16 px", &PlotPicker::drawRect, {100, 100}, {300, 200}, {200, 100}, {316, 200},
         {400, 300}, {{100, 100}, {300, 200}}},
        {"rectangle side corner (second x, first y)", &PlotPicker::drawRect, {100, 100}, {300, 200}, {200, 100},
         {300, 100}, {350, 80}, {{100, 80}, {350, 200}}},
        {"rectangle side corner (first x, second y)", &PlotPicker::drawRect, {100, 100}, {300, 200}, {200, 100},
         {100, 200}, {60, 260}, {{60, 100}, {300, 260}}},
        {"reversed rectangle, first corner", &PlotPicker::drawRect, {300, 100}, {100, 200}, {105, 150}, {300, 100},
         {320, 60}, {{320, 60}, {100, 200}}},
    };
    for (const auto& c : cases) {
        PickerBench bench;
        PlotCurve* object = bench.draw(c.tool, c.from, c.to);
        ASSERT_NE(object, nullptr) << c.what;
        // The object has to be selected first, as the handles that the drag grabs belong to the
        // selected object.
        bench.select(c.selectAt);
        ASSERT_EQ(bench.picker->selectedObject(), object) << c.what;
        sendDrag(bench.surface(), c.grabAt, c.dragTo);
        EXPECT_EQ(pixels(object), c.after) << c.what;
    }
}

TEST(PlotPicker, MovingAndArrowEnds)
{
    PickerBench bench;
    PlotCurve* rect = bench.draw(&PlotPicker::drawRect, {100, 100}, {300, 200});
    // The rectangle tool is still armed after draw(); without this the drag would draw a second
    // rectangle.
    bench.picker->selectSh();
    // One press both selects the object and starts the move, with no click before it. It is on the
    // top side and far from the corners, so the whole rectangle shifts by (30, 40) and keeps its
    // size.
    sendDrag(bench.surface(), {200, 100}, {230, 140});
    EXPECT_EQ(pixels(rect), (QVector<QPointF>{{130, 140}, {330, 240}}));
    EXPECT_EQ(pixels(bench.picker->handleCurve()).size(), 4);

    PlotCurve* arrow = bench.draw(&PlotPicker::drawArrow, {100, 400}, {300, 400});
    bench.select({200, 400});
    ASSERT_EQ(bench.picker->selectedObject(), arrow);
    sendDrag(bench.surface(), {300, 400}, {300, 350});
    EXPECT_EQ(pixels(arrow), (QVector<QPointF>{{100, 400}, {300, 350}}));
    // Reshaping the curve must carry the head along, or the arrow would point to its old end at
    // (300, 400).
    const Symbol* head = arrow->arrowHead();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(PlotBench::toPixel(head->start()), QPointF(100, 400));
    EXPECT_EQ(PlotBench::toPixel(head->end()), QPointF(300, 350));
}

// An oval has its handles at the middles of its box's sides, where no corner can be dragged. A
// press on one of them brings up the outline of the box, and with the outline shown a second drag
// can take a corner.
TEST(PlotPicker, OvalReshapesInTwoSteps)
{
    PickerBench bench;
    PlotCurve* oval = bench.draw(&PlotPicker::drawOval, {100, 100}, {300, 200});
    // On the ellipse at 45 degrees, far from the side midpoints.
    bench.select({271, 115});
    ASSERT_EQ(bench.picker->selectedObject(), oval);
    // Top, right, bottom and left, in this order: the middles of the sides of the box (100, 100) -
    // (300, 200).
    EXPECT_EQ(pixels(bench.picker->handleCurve()),
              (QVector<QPointF>{{200, 100}, {300, 150}, {200, 200}, {100, 150}}));
    EXPECT_EQ(bench.picker->outlineCurve(), nullptr);

    // A side midpoint shows the box outline, closed, and moves nothing.
    sendDrag(bench.surface(), {300, 150}, {310, 160});
    EXPECT_EQ(pixels(oval), (QVector<QPointF>{{100, 100}, {300, 200}}));
    ASSERT_NE(bench.picker->outlineCurve(), nullptr);
    // Five points for four corners: the first is repeated at the end so that the curve closes.
    EXPECT_EQ(pixels(bench.picker->outlineCurve()),
              (QVector<QPointF>{{100, 100}, {300, 100}, {300, 200}, {100, 200}, {100, 100}}));

    // A box corner, 9-12-15 px away, drags that corner.
    sendDrag(bench.surface(), {291, 212}, {350, 260});
    // The grab at (291, 212) is 9 px left of and 12 px below the corner (300, 200), so 15 px away.
    // As with rectangles, the corner goes to the end of the drag.
    EXPECT_EQ(pixels(oval), (QVector<QPointF>{{100, 100}, {350, 260}}));
    EXPECT_EQ(pixels(bench.picker->outlineCurve()),
              (QVector<QPointF>{{100, 100}, {350, 100}, {350, 260}, {100, 260}, {100, 100}}));

    // A press that grabs no corner takes the outline away.
    bench.click({500, 450});
    EXPECT_EQ(bench.picker->outlineCurve(), nullptr);
    // Only the outline goes; the oval is still the selected object after the miss.
    EXPECT_EQ(bench.picker->selectedObject(), oval);
}

TEST(PlotPicker, TextsAreTypedAndCompleted)
{
    PickerBench bench;
    bench.picker->drawText();
    EXPECT_TRUE(bench.picker->textMode());
    bench.click({150, 300});
    QTextEdit* editor = bench.picker->textEditor();
    ASSERT_NE(editor, nullptr);
    // The editor's top left is the clicked point, which later becomes the text's single sample.
    EXPECT_EQ(editor->geometry(), QRect(150, 300, 30, 20));
    QTest::keyClicks(editor, QStringLiteral("ab"));
    // This click does not move the text, which stays at (150, 300), nor does it open another
    // editor.
    bench.click({400, 400}); // the second click completes, wherever it is
    EXPECT_EQ(bench.picker->textEditor(), nullptr);
    ASSERT_EQ(bench.added.size(), 1);
    PlotCurve* text = bench.added.first();
    EXPECT_EQ(text->text(), QStringLiteral("ab"));
    EXPECT_EQ(text->style(), 4);
    EXPECT_EQ(bench.picker->objects().value(text, -1), 4);
    EXPECT_EQ(pixels(text), QVector<QPointF>{QPointF(150, 300)});
    const QFontMetrics metrics(QApplication::font());
    // Reckoned from the application's font, as its size differs between machines. The factor's
    // result is cut to a whole number: a height of 15 gives 25.5 and so 25.
    EXPECT_EQ(text->textBoxHeight, static_cast<int>(metrics.height() * 1.7));
    EXPECT_EQ(text->textBoxWidth, metrics.horizontalAdvance(QStringLiteral("ab")));

    // Only blanks: discarded, nothing announced.
    const int items = bench.plot.itemList().size();
    // The text tool is still armed after a text is completed, so this click opens the next editor
    // without another drawText().
    bench.click({100, 100});
    QTest::keyClicks(bench.picker->textEditor(), QStringLiteral("   "));
    bench.click({100, 100});
    EXPECT_EQ(bench.added.size(), 1);
    EXPECT_EQ(bench.picker->objects().size(), 1);
    EXPECT_EQ(bench.plot.itemList().size(), items);

    // Selected inside its box widened by 20 px up and down; moved whole.
    const int h = text->textBoxHeight;
    // One pixel beyond the reach: the box ends h below y = 300 and the margin adds 20. The x of
    // 152 is just inside the left edge, so that the height alone decides.
    bench.select({152, 300 + h + 21});
    EXPECT_EQ(bench.picker->selectedObject(), nullptr);
    bench.picker->selectSh();
    // The last pixel within the reach. The press selects the text and the drag moves it by (10,
    // 30), from (150, 300) to (160, 330).
    sendDrag(bench.surface(), {152, 300 + h + 20}, {162, 300 + h + 50});
    EXPECT_EQ(bench.picker->selectedObject(), text);
    EXPECT_EQ(pixels(text), QVector<QPointF>{QPointF(160, 330)});
}

TEST(PlotPicker, DeleteWheelAndDoubleClick)
{
    PickerBench bench;
    bench.key(Qt::Key_Delete); // nothing selected: only a replot
    EXPECT_TRUE(bench.deleted.isEmpty());

    PlotCurve* line = bench.draw(&PlotPicker::drawLine, {100, 200}, {300, 200});
    bench.select({200, 200});
    EXPECT_EQ(bench.picker->handleCurve()->dataSize(), 2u);
    bench.surface()->setFocus();
    // An angle delta of 120 is one notch of a usual wheel. Turning it takes the handles away, so
    // the object is selected anew below before the delete.
    QWheelEvent wheel(QPointF(200, 200), bench.canvas()->mapToGlobal(QPoint(200, 200)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bench.canvas(), &wheel);
    EXPECT_EQ(bench.picker->handleCurve()->dataSize(), 0u);

    bench.select({200, 200});
    bench.key(Qt::Key_Delete);
    EXPECT_EQ(bench.deleted, QList<PlotCurve*>{line});
    // The announcement comes before the curve leaves the plot, so a receiver can still find it
    // among the plot's items.
    EXPECT_TRUE(bench.deletedWhileAttached);
    EXPECT_TRUE(bench.picker->objects().isEmpty());
    EXPECT_EQ(bench.picker->selectedObject(), nullptr);
    EXPECT_EQ(bench.picker->handleCurve()->dataSize(), 0u);
    EXPECT_EQ(bench.plot.itemList(QwtPlotItem::Rtti_PlotCurve).size(), 1); // the handle curve only

    const int pressesBefore = bench.presses.size();
    sendMouse(bench.surface(), QEvent::MouseButtonDblClick, {50, 50});
    EXPECT_EQ(bench.doubleClicks, 1);
    // A double click is announced by its own signal and must not count as a press too; the same
    // goes for the right button below.
    EXPECT_EQ(bench.presses.size(), pressesBefore);
    sendMouse(bench.surface(), QEvent::MouseButtonPress, {60, 70}, Qt::RightButton);
    EXPECT_EQ(bench.presses.size(), pressesBefore);
}

TEST(PlotPicker, MarkRectangleOnTheOverlay)
{
    PickerBench bench;
    QAction mark(nullptr);
    mark.setCheckable(true);
    mark.setChecked(true);
    // The overlay looks at the action's checked state: the same drag gives a rectangle while it is
    // checked and none after it is unchecked.
    bench.picker->overlay()->markRectAction = &mark;
    QList<QPair<QPointF, QPointF>> rects;
    QObject::connect(bench.picker->overlay(), &DeceiveWidget::mousePressedSignal,
                     [&rects](QPointF a, QPointF b) { rects << qMakePair(a, b); });

    sendClick(bench.surface(), {50, 60}); // no move: nothing
    EXPECT_TRUE(rects.isEmpty());
    // Two moves before the release show that a drag gives one rectangle, from the press to the
    // last point, and not one for each move.
    sendMouse(bench.surface(), QEvent::MouseButtonPress, {50, 60});
    sendMouse(bench.surface(), QEvent::MouseMove, {80, 90});
    sendMouse(bench.surface(), QEvent::MouseMove, {120, 140});
    sendMouse(bench.surface(), QEvent::MouseButtonRelease, {120, 140});
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects.first().first, QPointF(50, 60));
    EXPECT_EQ(rects.first().second, QPointF(120, 140));
    // The presses still reach the picker through the canvas.
    EXPECT_EQ(bench.presses.size(), 2);

    mark.setChecked(false);
    sendDrag(bench.surface(), {50, 60}, {120, 140});
    EXPECT_EQ(rects.size(), 1);
}

TEST(PlotPicker, ToolChoiceTable)
{
    const struct
    {
        Tool tool;
        // In the row with -1 the mode is expected to be 1, which is what a new picker starts with.
        int mode; // -1: unchanged
        bool draw, text, select;
        // Index of the one action of the tool's own that is left checked in the menu and in the
        // window.
        int menu, window;
    } cases[] = {
        {&PlotPicker::drawLine, 0, true, false, false, PlotPicker::MenuLine, PlotPicker::WinLine},
        {&PlotPicker::drawRect, 1, true, false, false, PlotPicker::MenuRect, PlotPicker::WinRect},
        {&PlotPicker::drawOval, 2, true, false, false, PlotPicker::MenuOval, PlotPicker::WinOval},
        {&PlotPicker::drawArrow, 3, true, false, false, PlotPicker::MenuArrow, PlotPicker::WinArrow},
        {&PlotPicker::drawText, 4, false, true, false, PlotPicker::MenuText, PlotPicker::WinText},
        {&PlotPicker::selectSh, -1, false, false, true, PlotPicker::MenuSelect, PlotPicker::WinSelect},
    };
    for (const auto& c : cases) {
        PickerBench bench;
        std::vector<std::unique_ptr<QAction>> window, menu;
        // The actions start checked, so that those the picker must turn off are seen to change.
        for (int i = 0; i < PlotPicker::WindowActionCount; ++i) {
            window.push_back(std::make_unique<QAction>(nullptr));
            window.back()->setCheckable(true);
            window.back()->setChecked(true);
        }
        for (int i = 0; i < PlotPicker::MenuActionCount; ++i) {
            menu.push_back(std::make_unique<QAction>(nullptr));
            menu.back()->setCheckable(true);
            menu.back()->setChecked(true);
        }
        int panTriggers = 0;
        QObject::connect(window[PlotPicker::WinPan].get(), &QAction::triggered, [&panTriggers] { ++panTriggers; });
        // The pointers are passed in the order of their index, so the picker's enumerators have to
        // follow the order of these parameters; otherwise the checks below look at the wrong
        // action.
        bench.picker->setWindowActions(window[0].get(), window[1].get(), window[2].get(), window[3].get(),
                                       window[4].get(), window[5].get(), window[6].get(), window[7].get(),
                                       window[8].get(), window[9].get(), window[10].get());
        bench.picker->setMenuActions(menu[0].get(), menu[1].get(), menu[2].get(), menu[3].get(), menu[4].get(),
                                     menu[5].get(), menu[6].get(), menu[7].get());
        (bench.picker->*c.tool)();
        EXPECT_EQ(bench.picker->mode(), c.mode < 0 ? 1 : c.mode);
        EXPECT_EQ(bench.picker->drawArmed(), c.draw);
        EXPECT_EQ(bench.picker->textMode(), c.text);
        EXPECT_EQ(bench.picker->selectMode(), c.select);
        EXPECT_EQ(bench.zoomOffs, 1);
        // Choosing a tool triggers the pan action once. A trigger toggles a checkable action, so
        // the pan that started checked ends up off.
        EXPECT_EQ(panTriggers, 1);
        for (int i = 0; i < PlotPicker::WindowActionCount; ++i)
            EXPECT_EQ(window[i]->isChecked(), i == c.window) << "window action " << i;
        // The legend entry is no tool and keeps its check whichever tool is chosen.
        for (int i = 0; i < PlotPicker::MenuActionCount; ++i)
            EXPECT_EQ(menu[i]->isChecked(), i == c.menu || i == PlotPicker::MenuLegend) << "menu action " << i;
    }
    // Without actions every step is skipped.
    PickerBench bare;
    // No actions were set on this picker, so the calls must get through without them and still arm
    // and disarm the tool.
    bare.picker->drawLine();
    bare.picker->resetDrawFlags();
    EXPECT_FALSE(bare.picker->drawArmed());
}

TEST(PlotPicker, OverlayFollowsTheCanvas)
{
    PickerBench bench;
    EXPECT_EQ(bench.picker->overlay()->geometry(), QRect(QPoint(0, 0), bench.canvas()->size()));
    bench.plot.resize(900, 700);
    // The new size reaches the canvas and the overlay through events, which have to be delivered
    // before the geometry is read.
    QApplication::processEvents();
    // Makes sure that the canvas has really grown; had it kept its size, the next check would pass
    // with an overlay that follows nothing.
    ASSERT_GT(bench.canvas()->width(), 800);
    EXPECT_EQ(bench.picker->overlay()->geometry(), QRect(QPoint(0, 0), bench.canvas()->size()));
    EXPECT_TRUE(bench.picker->overlay()->isVisible());
}
