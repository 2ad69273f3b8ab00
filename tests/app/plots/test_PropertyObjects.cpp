// Drawn objects in the property panel: rows, editors, deletion, and keeping
// them (with the marks) in the plot node and a project file.

#include "PlotBench.h"
#include "PlotNodeFixture.h"

#include "../../nodes/matrix/ProjectRoundTrip.h"

#include "plots/PlotPicker.h"
#include "plots/property/ColorButton.h"
#include "plots/property/ObjectEditors.h"
#include "plots/property/Property.h"
#include "plots/property/PropertyTreeView.h"
#include "plots/qwtext/PlotCurve.h"
#include "widgets/Prompt.h"

#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QFontDialog>
#include <QFontMetrics>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cmath>

using namespace VLT::Interfaces;

namespace {

// The row test inside the loop condition covers a null row, so a panel without that row yields an
// empty list instead of a crash.
QStringList keysUnder(const QStandardItem* row)
{
    QStringList keys;
    for (int i = 0; row && i < row->rowCount(); ++i)
        keys << row->child(i)->data(Qt::UserRole).toString();
    return keys;
}

QStringList texts(const QStandardItem* row)
{
    QStringList out;
    for (int i = 0; row && i < row->rowCount(); ++i)
        out << row->child(i)->text();
    return out;
}

// Finds the row of one kind by the key in its UserRole data, not by its label, since the two
// differ: "line" is shown as "Line". Returns null when there is no objects row or no such kind.
// Callers here dereference the result directly, so they first establish that the kind has at least
// one object.
const QStandardItem* group(const Property* panel, const QString& key)
{
    const QStandardItem* objects = panel->objectsRow();
    for (int i = 0; objects && i < objects->rowCount(); ++i)
        if (objects->child(i)->data(Qt::UserRole).toString() == key)
            return objects->child(i);
    return nullptr;
}

// A plot node shown in the plot widget; objects are drawn the way the picker draws them.
struct ObjectBench
{
    QTemporaryDir settingsDir;
    // Member order matters. The node is built from the raw matrix pointer and the host from the
    // raw node pointer, and destruction runs in reverse, so the host goes first and the matrix
    // outlives both.
    std::unique_ptr<NodeMatrix> matrix = smallMatrix(6, 20);
    std::unique_ptr<NodeMatrixSubSetPlot> node = plotNode(matrix.get(), 0, PlotLine);
    std::unique_ptr<PlotHost> host = std::make_unique<PlotHost>(node.get());

    ObjectBench() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path()); }
    Property* panel() const { return host->widget->getProperty(); }
    // Returns the curve already attached to the plot and listed by the picker. The signal comes
    // last because it makes the panel add its row, and by then the object is in place. The two
    // corners are the only samples, and the pen width of 2 is what an editor later shows as its
    // starting value.
    PlotCurve* draw(int style, QPointF a, QPointF b)
    {
        auto* object = new PlotCurve(QString());
        object->setPen(Qt::black, 2.0, Qt::SolidLine);
        object->setStyle(style);
        object->setSamples(QVector<QPointF>{a, b});
        object->attach(host->plot());
        host->widget->getPicker()->addObject(object, style);
        emit host->widget->getPicker()->objectAddedSignal(object);
        return object;
    }
};

} // namespace

TEST(PropertyObjects, RowsNumbersAndDeletion)
{
    ObjectBench b;
    Property* panel = b.panel();
    PlotCurve* l1 = b.draw(PlotCurve::LineObject, {1, 1}, {2, 2});
    ASSERT_NE(panel->objectsRow(), nullptr);
    EXPECT_EQ(panel->objectsRow()->text(), "Comments");
    EXPECT_EQ(panel->objectsRow()->data(Qt::UserRole).toString(), "Objects");
    EXPECT_EQ(keysUnder(panel->objectsRow()), QStringList{"line"});
    EXPECT_EQ(group(panel, "line")->text(), "Line");
    // The key joins kind and number while the visible text is the number alone, so lookups and
    // deletions have to go through the key.
    EXPECT_EQ(keysUnder(group(panel, "line")), QStringList{"line1"});
    EXPECT_EQ(texts(group(panel, "line")), QStringList{"1"});
    b.draw(PlotCurve::LineObject, {1, 2}, {3, 2});
    EXPECT_EQ(keysUnder(group(panel, "line")), (QStringList{"line1", "line2"}));

    // Numbers only grow: after deleting "1" the next line is "3".
    panel->deleteObjectViaItem("line1");
    // Deleting through the panel also takes the curve off the plot and out of the picker. From
    // here on l1 serves only as an address to search for and must not be dereferenced.
    EXPECT_FALSE(b.host->plot()->itemList().contains(l1));
    EXPECT_FALSE(b.host->widget->getPicker()->objects().contains(l1));
    b.draw(PlotCurve::LineObject, {0, 0}, {1, 3});
    // A number taken from the row count would fail here: one line is left, so the next would be
    // "line2", which is still in use.
    EXPECT_EQ(keysUnder(group(panel, "line")), (QStringList{"line2", "line3"}));

    // Delete on a kind deletes that kind; on "Objects" everything; other keys nothing.
    PlotCurve* oval = b.draw(PlotCurve::OvalObject, {1, 1}, {3, 5});
    b.draw(PlotCurve::TextObject, {1, 1}, {1, 1});
    // Kinds appear here in the order in which they were first drawn, and an oval goes under the
    // key "ellipse".
    EXPECT_EQ(keysUnder(panel->objectsRow()), (QStringList{"line", "ellipse", "text"}));
    panel->deleteObjectViaItem("Canvas");
    EXPECT_EQ(panel->m_ellipseObjects.size(), 1);
    panel->deleteObjectViaItem("ellipse");
    EXPECT_TRUE(panel->m_ellipseObjects.isEmpty());
    EXPECT_FALSE(b.host->plot()->itemList().contains(oval));
    // A kind's row disappears together with its last object, so no empty "ellipse" row stays
    // behind.
    EXPECT_EQ(keysUnder(panel->objectsRow()), (QStringList{"line", "text"}));
    panel->deleteObjectViaItem("Objects");
    EXPECT_EQ(panel->objectsRow(), nullptr) << "the last deletion removes \"Objects\"";
    EXPECT_TRUE(b.host->widget->getPicker()->objects().isEmpty());
    EXPECT_EQ(panel->m_treeView->model()->rowCount(), 6) << "five fixed rows and Line";

    // The picker's own Delete only unlists the object from the panel.
    PlotCurve* arrow = b.draw(PlotCurve::ArrowObject, {1, 1}, {4, 4});
    emit b.host->widget->getPicker()->objectDeleteSignal(arrow);
    EXPECT_EQ(panel->objectsRow(), nullptr);
    EXPECT_TRUE(b.host->plot()->itemList().contains(arrow));
}

TEST(PropertyObjects, EditorsAndHandles)
{
    ObjectBench b;
    Property* panel = b.panel();
    PlotCurve* arrow = b.draw(PlotCurve::ArrowObject, {1, 1}, {5, 9});
    PlotCurve* oval = b.draw(PlotCurve::OvalObject, {1, 1}, {5, 9});
    // Numbers are counted per kind: the oval was drawn second, yet it is "ellipse1", not
    // "ellipse2".
    panel->showSelectedWidget("arrow1");
    auto* editor = qobject_cast<LineObjectPropertyWidget*>(panel->editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(b.host->widget->getPicker()->selectMode());
    ASSERT_NE(panel->m_objectHandlesCurve, nullptr);
    // The handles of a two-point object are its own end points, in sample order.
    EXPECT_EQ(samplesOf(panel->m_objectHandlesCurve), (QVector<QPointF>{{1, 1}, {5, 9}}));
    EXPECT_EQ(editor->m_widthSpin->value(), 2);
    EXPECT_EQ(editor->m_widthSpin->minimum(), 1);
    EXPECT_EQ(editor->m_widthSpin->maximum(), 5);
    // Edits reach the curve at once, with no apply step. The arrow head keeps its own brush and
    // line width, so it is checked separately from the pen; updating only the pen would leave a
    // black head on a red shaft.
    editor->m_colorButton->setColor(Qt::red);
    editor->m_widthSpin->setValue(4);
    EXPECT_EQ(arrow->pen().color(), QColor(Qt::red));
    EXPECT_EQ(arrow->pen().widthF(), 4.0);
    ASSERT_NE(arrow->arrowHead(), nullptr);
    EXPECT_EQ(arrow->arrowHead()->brush().color(), QColor(Qt::red));
    EXPECT_EQ(arrow->arrowHead()->lineWidth, 4);

    panel->showSelectedWidget("ellipse1");
    // Ellipse handles sit on the middles of the bounding box sides. For corners (1,1) and (5,9)
    // the centre is (3,5), which gives (3,9) and (3,1) on the vertical axis, then (1,5) and (5,5)
    // on the horizontal one.
    EXPECT_EQ(samplesOf(panel->m_objectHandlesCurve), (QVector<QPointF>{{3, 9}, {3, 1}, {1, 5}, {5, 5}}));
    Q_UNUSED(oval)

    PlotCurve* text = b.draw(PlotCurve::TextObject, {2, 3}, {2, 3});
    text->setText("note");
    panel->showSelectedWidget("text1");
    auto* textEditor = qobject_cast<TextObjectPropertyWidget*>(panel->editor());
    ASSERT_NE(textEditor, nullptr);
    // The responder plays the user: it receives the dialog, picks a font and accepts. The
    // static_cast is valid only while the font button's dialog is the one being answered.
    Prompt::setResponder([](QDialog& d) {
        static_cast<QFontDialog&>(d).setCurrentFont(QFont("Serif", 24));
        return QDialog::Accepted;
    });
    textEditor->m_fontButton->click();
    // Clearing the responder keeps this lambda from answering a later, different dialog.
    Prompt::setResponder({});
    EXPECT_EQ(text->getFont().pointSize(), 24);
    // The text box has to be measured again after a font change. The expected size comes from the
    // metrics of the font actually set, not from fixed pixels, because a "Serif" font differs
    // between machines.
    EXPECT_EQ(text->textBoxWidth, QFontMetrics(text->getFont()).horizontalAdvance("note"));
    EXPECT_EQ(text->textBoxHeight, QFontMetrics(text->getFont()).height());
}

TEST(PropertyObjects, SavedKeysComeBackInOrderUnderNewNumbers)
{
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    auto matrix = smallMatrix(6, 20);
    auto node = plotNode(matrix.get(), 0, PlotLine);
    // The x value identifies each line after renumbering. The keys are inserted in string order,
    // where "line10" precedes "line2"; numeric order would put x = 2 second instead of x = 10.
    const double xs[] = {1.0, 10.0, 2.0};
    const char* keys[] = {"line1", "line10", "line2"};
    for (int i = 0; i < 3; ++i)
        node->savedLineObjPropertyInsert(keys[i], std::make_unique<LineObjectProperty>(
                                                      LineObjectProperty::Line, QPointF(xs[i], 0), QPointF(xs[i], 1),
                                                      1, QColor(Qt::blue)));
    // An empty mark is not drawn again.
    node->savedMarkOneByOnePropertyInsert("{empty}", std::make_unique<MarkOneByOneProperty>());
    // The saved properties must be in the node before the host is built, since the objects checked
    // below are drawn again from the node while the host is set up.
    PlotHost host(node.get());
    Property* panel = host.widget->getProperty();
    ASSERT_EQ(panel->m_lineObjects.keys(), (QStringList{"line1", "line2", "line3"}));
    EXPECT_EQ(panel->m_lineObjects.value("line1")->sample(0).x(), 1.0);
    // This was saved as "line10". Restored objects are numbered afresh from 1, so a saved key
    // fixes only the position, not the new name.
    EXPECT_EQ(panel->m_lineObjects.value("line2")->sample(0).x(), 10.0);
    EXPECT_EQ(panel->m_lineObjects.value("line3")->sample(0).x(), 2.0);
    EXPECT_EQ(host.widget->getPicker()->objects().size(), 3);
    EXPECT_TRUE(panel->m_markOneByOneCurves.isEmpty());
}

TEST(PropertyObjects, ArrowTextAndMarksSurviveTheProject)
{
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    NodeProject project("Project");
    arma::mat values(6, 20);
    for (arma::uword i = 0; i < values.n_rows; ++i)
        for (arma::uword j = 0; j < values.n_cols; ++j)
            values(i, j) = double(i) + 0.1 * double(j);
    auto* matrix = new NodeMatrix("M", values, true, true, &project);
    auto* plots = new NodeFoldPlots(matrix);
    auto* node = new NodeMatrixSubSetPlot("P", PlotEachRow, PlotLine, matrix, matrix->getRowGUIDs(),
                                          matrix->getColGUIDs(), plots);
    // Declared outside the block because these values must outlive the first host, and with it the
    // panel and curves they are read from.
    QStringList marked;
    int boxWidth = 0, boxHeight = 0;
    {
        // The block ends before the project is saved, so whatever comes back must have been stored
        // in the node and cannot come from a live panel.
        PlotHost host(node);
        Property* panel = host.widget->getProperty();
        auto* arrow = new PlotCurve(QString());
        arrow->setStyle(PlotCurve::ArrowObject);
        arrow->setSamples(QVector<QPointF>{{2, 1}, {8, 4}});
        arrow->setPen(Qt::black, 2.0, Qt::SolidLine);
        arrow->attach(host.plot());
        host.widget->getPicker()->addObject(arrow, PlotCurve::ArrowObject);
        // Calls the slot directly instead of emitting the picker's signal; the row and its key
        // "arrow1" come about either way.
        panel->addObjItemSlot(arrow);
        auto* text = new PlotCurve(QString());
        text->setStyle(PlotCurve::TextObject);
        text->setText("peak");
        // The font starts at 9 points and is changed to 20 through the editor, so finding 20 after
        // loading shows that the edit was saved and not just the initial state.
        text->setFont(QFont("Serif", 9));
        text->setSamples(QVector<QPointF>{{5, 3}});
        text->attach(host.plot());
        host.widget->getPicker()->addObject(text, PlotCurve::TextObject);
        panel->addObjItemSlot(text);

        panel->showSelectedWidget("arrow1");
        auto* editor = qobject_cast<LineObjectPropertyWidget*>(panel->editor());
        ASSERT_NE(editor, nullptr);
        editor->m_colorButton->setColor(Qt::red);
        editor->m_widthSpin->setValue(4);
        panel->showSelectedWidget("text1");
        Prompt::setResponder([](QDialog& d) {
            static_cast<QFontDialog&>(d).setCurrentFont(QFont("Serif", 20));
            return QDialog::Accepted;
        });
        qobject_cast<TextObjectPropertyWidget*>(panel->editor())->m_fontButton->click();
        Prompt::setResponder({});
        boxWidth = text->textBoxWidth;
        boxHeight = text->textBoxHeight;
        // Without this check, a box that was never measured would pass the later comparison as 0
        // equal to 0.
        EXPECT_GT(boxWidth, 0);
        panel->markByGUIDs(matrix->getRowGUIDs().mid(0, 3), true);
        marked = panel->markedGUIDs();
        ASSERT_EQ(marked.size(), 3);
    }
    const auto saved = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(saved);
    ASSERT_TRUE(back);
    // The node keeps its GUID through saving and loading, which is how its counterpart is found in
    // the reopened project.
    auto* loaded = qobject_cast<NodeMatrixSubSetPlot*>(back->FindNodeInThatNotdeAndChildTree(node->GetGUID()));
    ASSERT_NE(loaded, nullptr);
    PlotHost host(loaded);
    Property* panel = host.widget->getProperty();
    ASSERT_EQ(panel->m_arrowObjects.size(), 1);
    PlotCurve* arrow = panel->m_arrowObjects.first();
    EXPECT_EQ(arrow->pen().color(), QColor(Qt::red));
    EXPECT_EQ(arrow->pen().widthF(), 4.0);
    EXPECT_EQ(arrow->style(), PlotCurve::ArrowObject);
    ASSERT_NE(arrow->arrowHead(), nullptr);
    EXPECT_EQ(samplesOf(arrow), (QVector<QPointF>{{2, 1}, {8, 4}}));
    ASSERT_EQ(panel->m_textObjects.size(), 1);
    PlotCurve* text = panel->m_textObjects.first();
    EXPECT_EQ(text->text(), "peak");
    EXPECT_EQ(text->getFont().pointSize(), 20);
    // Compared with the size noted before saving, so the restored box must match what the font
    // change produced.
    EXPECT_EQ(text->textBoxWidth, boxWidth);
    EXPECT_EQ(text->textBoxHeight, boxHeight);
    EXPECT_EQ(panel->markedGUIDs(), marked);
}

TEST(PropertyMarking, RightAxisCurvesAreMarkedWhereDrawn)
{
    auto matrix = smallMatrix(6, 20);
    for (int kind : {PlotLine, PlotScatter}) {
        auto node = plotNode(matrix.get(), 0, kind);
        PlotHost host(node.get());
        // The window is shown and its events processed so that the canvas has its real size; the
        // pixel comparisons below depend on that layout.
        host.window.show();
        QApplication::processEvents();
        Property* panel = host.widget->getProperty();
        QwtPlot* plot = host.plot();
        const QString guid = node->getRowGUIDs()[4];
        QwtPlotCurve* curve = (kind == PlotLine ? panel->m_lineCurves : panel->m_dotCurves).value(guid);
        ASSERT_NE(curve, nullptr);
        // The two axes get different scales so that equal values land at different heights. On the
        // right, -30 lies halfway between -100 and 40; on the left, halfway is 10. A mark that
        // merely copied the curve's values would be visibly off.
        curve->setYAxis(QwtPlot::yRight);
        plot->enableAxis(QwtPlot::yRight, true);
        plot->setAxisScale(QwtPlot::yRight, -100, 40);
        plot->setAxisScale(QwtPlot::yLeft, 0, 20);
        // The new scales reach the canvas maps during the replot, so it has to come before marking
        // and before any conversion to pixels.
        plot->replot();
        QApplication::processEvents();
        const auto pixelsOf = [plot](const QPointF& p, int axis) {
            return QPointF(plot->canvasMap(QwtPlot::xBottom).transform(p.x()), plot->canvasMap(axis).transform(p.y()));
        };
        // The whole curve (a sample of a per-row plot) ...
        panel->markByGUIDs({guid}, true);
        QwtPlotCurve* mark = panel->m_markOneByOneCurves.value(guid);
        ASSERT_NE(mark, nullptr) << kind;
        ASSERT_EQ(mark->dataSize(), curve->dataSize());
        for (size_t i = 0; i < curve->dataSize(); i += 7) {
            const QPointF drawn = pixelsOf(curve->sample(i), QwtPlot::yRight);
            // The mark is read against the left axis and the curve against the right one. Their
            // sample values therefore differ, and only the pixel positions can be compared.
            const QPointF marked = pixelsOf(mark->sample(i), QwtPlot::yLeft);
            EXPECT_NEAR(marked.x(), drawn.x(), 1e-6) << kind;
            EXPECT_NEAR(marked.y(), drawn.y(), 1e-6) << kind;
        }
        // ... and one position (a variable), where the right-axis curve's point is also in place.
        const QString variable = node->getColGUIDs()[3];
        panel->markByGUIDs({variable}, false);
        mark = panel->m_markOneByOneCurves.value(variable);
        ASSERT_NE(mark, nullptr);
        // One point per matrix row: six curves, each contributing its value at the marked
        // variable.
        ASSERT_EQ(mark->dataSize(), 6u);
        // Sample 3 belongs to the marked variable, which is column 3, because a per-row curve has
        // one sample per column.
        const double drawnY = pixelsOf(curve->sample(3), QwtPlot::yRight).y();
        bool found = false;
        // Searches all points by height, so the test does not depend on the order in which the
        // mark lists the curves.
        for (size_t i = 0; i < mark->dataSize(); ++i)
            found |= std::abs(pixelsOf(mark->sample(i), QwtPlot::yLeft).y() - drawnY) < 1e-6;
        EXPECT_TRUE(found) << kind;
        // Reversing twice restores the marks; an empty list removes all.
        panel->markByGUIDs({guid}, true);
        const QStringList before = panel->markedGUIDs();
        panel->reverseMarkSlot();
        // Makes sure that the first reversal changes something; otherwise a slot that did nothing
        // would pass the restore check.
        EXPECT_NE(panel->markedGUIDs(), before);
        panel->reverseMarkSlot();
        EXPECT_EQ(panel->markedGUIDs(), before);
        panel->markByGUIDs({}, true);
        EXPECT_TRUE(panel->markedGUIDs().isEmpty());
    }
}
