// The 3-D scatter view over a live graph (OpenGL: run on a virtual display):
// stored records applied on opening and after a project round trip, the
// editors acting on the graph, X/Y/Z choices of external plots, rebuilding
// after deletions, axis titles, the legend and the property panel.

#include "Graph3DFixture.h"
#include "PlotNodeFixture.h"
#include "plots/PlotRecords.h"
#include "plots/plot3d/MarkOP_3D.h"
#include "plots/plot3d/Property3D.h"
#include "plots/plot3d/PropertyEditors3D.h"
#include "plots/plot3d/ScatterLegend3D.h"
#include "plots/plot3d/TextAxisFormatter.h"
#include "plots/plot3d/plot3D.h"
#include "plots/property/ColorButton.h"
#include "widgets/Prompt.h"

#include "io/ProjectFile.h"
#include "plots/NodeMatrixSubSetPlot_3D.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtDataVisualization/QValue3DAxis>

#include <gtest/gtest.h>

using namespace QtDataVisualization;
using namespace VLT::Interfaces;

namespace {

// A view over a node, in a shown window.
struct View
{
    // The host is the view's parent and deletes it in the end. The view sits in a QPointer so that
    // a test may delete it earlier: the pointer turns null and the host, having lost that child,
    // doesn't delete it twice.
    QWidget host;
    QPointer<plot3D> view;

    // Takes a node that must outlive the view. The host and the view get the same size, which the
    // corner arithmetic for the legend builds on, and events are processed once so that showing
    // and laying out are done before a test reads geometry.
    explicit View(NodeMatrixSubSetPlot_3D* node, const QSize& size = QSize(800, 600))
    {
        host.resize(size);
        view = new plot3D(node, &host);
        view->resize(size);
        host.show();
        QApplication::processEvents();
    }
    About3DGraph_Scatter& graph() const { return *view->graph(); }
    Scatter3D& scatter() const { return *view->graph()->m_graph; }
    Property3D& panel() const { return *view->propertyPanel(); }
    // Index counts all series of the graph, not only those with data. Two reserved ones come first
    // (index 0 holds the marked points), so the first data series is at 2. An index out of range
    // is not caught by QList::at in a release build.
    QScatter3DSeries* series(int index) const { return scatter().seriesList().at(index); }
    template <typename Editor>
    Editor* open(const QString& key) const
    {
        // The panel builds the editor for this row key, such as "axisX", "Legend" or a series
        // title like "2". The cast gives null when the panel shows no editor or one of another
        // type, which is why several tests assert the result first.
        panel().showSelectedWidget(key);
        return qobject_cast<Editor*>(panel().editor());
    }
};

// Builds the plot node without any window. Exterior 0 gives an internal plot, where X and Y are
// positions and Z is the cell value; 1 gives an external plot, where X, Y and Z are each read from
// a chosen row or column. With a parent the caller releases the pointer, since the node then
// belongs to the tree.
std::unique_ptr<NodeMatrixSubSetPlot_3D> plotOver(NodeMatrix* m, int exterior, int rowCol, NodeBase* parent = nullptr)
{
    auto node = std::make_unique<NodeMatrixSubSetPlot_3D>("P", PlotRowColType(rowCol), PlotScatter3D, m,
                                                          m->getRowGUIDs(), m->getColGUIDs(), parent);
    node->setPlotExteriorInteriorType(exterior);
    // Both axes start out counting from one, so in an internal per-row plot the cell in row 1,
    // column 0 is drawn at X 1, Y 2. Tests wanting names or numeric rows on an axis replace these
    // afterwards.
    node->setAxisXGUID(plotAxisNumberFromOne());
    node->setAxisYGUID(plotAxisNumberFromOne());
    return node;
}

template <typename Record>
Record* record(NodeMatrixSubSetPlot_3D* node, const QString& key)
{
    // Hands out the node's own record, so fields set through it before a view opens are what that
    // view draws, and edits made by the panel can be read back through the same pointer. It is
    // null when the node has no record under the key.
    return plotRecord<Record>(node, key);
}

// Answers every font dialog with this font (accepted), or cancels it.
struct FontAnswer
{
    // The responder stays installed for the life of the object, hence the small scopes around each
    // use. The offered font is set in the dialog even when the answer is a cancel, so a caller
    // that read the font without checking the result would be noticed.
    explicit FontAnswer(const QFont& font, bool accept = true)
    {
        Prompt::setResponder([font, accept](QDialog& d) {
            if (auto* dialog = qobject_cast<QFontDialog*>(&d))
                dialog->setCurrentFont(font);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    // An empty responder is put back, so that later dialogs in the same process don't get this
    // answer.
    ~FontAnswer() { Prompt::setResponder({}); }
};

void typeInto(QLineEdit* edit, const QString& text)
{
    // With everything selected the first key replaces the old text; without it the new text would
    // be added to what the editor had filled in. Real key events are sent, so the edit signals
    // fire as they do for a user.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

// ---------------------------------------------------------------- records

// Cells of smallMatrix: value(i, j) = 3i + j + 1.
TEST(Scatter3DView, OpensWithTheStoredAppearance)
{
    // Without OpenGL the test fails here instead of being skipped, and it stops before any graph
    // widget is created.
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    // Declared in the order matrix, node, view, and so destroyed the other way round: the view
    // goes first, while the node and matrix it reads still exist. The other tests keep this order
    // too.
    auto m = smallMatrix(3, 4);
    auto node = plotOver(m.get(), 0, PlotEachRow);
    auto* title = record<PlotTittleProperty_3D>(node.get(), node->m_plotTittleGUID);
    title->m_plotTittleName = "Spectra";
    title->m_fontFamily = "DejaVu Sans";
    title->m_fontPointSize = 14;
    title->m_fontIsBold = true;
    title->m_bLabelStyle = true;
    title->m_backgroundColor = Qt::blue;
    auto* x = record<axisXProperty_3D>(node.get(), node->m_axisXGUID);
    x->m_axisXTittleName = "Wave";
    x->m_bAxisXVisible = false;
    // This size must lose against the 11 points of the z-axis record below; the theme has a single
    // font, and the differing values show which record was applied last.
    record<axisYProperty_3D>(node.get(), node->m_axisYGUID)->m_axisYFontPointSize = 9;
    auto* z = record<axisZProperty_3D>(node.get(), node->m_axisZGUID);
    z->m_axisZFontFamily = "DejaVu Serif";
    z->m_axisZFontPointSize = 11;
    auto* root = record<ScatterRootProperty_3D>(node.get(), node->m_scatterRootGuid);
    root->m_gridLineVisble = false;
    root->m_gridLineColor = Qt::red;
    root->m_bLabelStyle = true;
    root->m_bShowBackground = false;
    root->m_backgroundColor = Qt::yellow;
    root->m_bSmoothDots = true;
    auto* legend = record<ScatterLegendProperty_3D>(node.get(), node->m_scatterLegendGuid);
    legend->m_legendPos = ScatterLegendProperty_3D::BottomLeft;
    legend->m_bLegendIsVisible = false;
    // Only the series titled "2" gets a record of its own before opening. Series "1" and "3" are
    // left to the defaults, so the checks below can tell a stored appearance from a default one.
    auto second = std::make_unique<ScatterProperty_3D>();
    second->m_itemColor = Qt::magenta;
    second->m_pointShape = 3;
    second->m_pointSz = 0.3;
    // The node takes ownership here, so the pointer is empty afterwards and must not be used
    // again.
    node->savedPropertyInsert("2", std::move(second));

    View v(node.get());
    // Two reserved series and one for each of the three rows: 2 + 3 = 5.
    ASSERT_EQ(v.scatter().seriesList().size(), 5);
    EXPECT_EQ(v.panel().m_scatterIndexMap, (QMap<QString, int>{{"1", 2}, {"2", 3}, {"3", 4}}));
    EXPECT_EQ(v.view->legend()->legendModel().rowCount(), 3);
    // Series index 3 is matrix row i = 1. Each point is column number, row number, value: for j =
    // 0 that is 1, 2 and 3*1 + 0 + 1 = 4, for j = 3 it is 4, 2 and 7.
    EXPECT_EQ(flat(pointsOf(v.graph(), 3)), (QVector<double>{1, 2, 4, 2, 2, 5, 3, 2, 6, 4, 2, 7}));
    EXPECT_EQ(v.series(3)->baseColor(), QColor(Qt::magenta));
    EXPECT_EQ(v.series(3)->mesh(), QAbstract3DSeries::MeshPyramid);
    // The record holds a double and the series a float, so 0.3 is compared within float precision.
    EXPECT_FLOAT_EQ(v.series(3)->itemSize(), 0.3f);
    EXPECT_EQ(v.series(2)->baseColor(), QColor(0, 128, 0));
    EXPECT_EQ(v.series(2)->mesh(), QAbstract3DSeries::MeshSphere);
    EXPECT_FLOAT_EQ(v.series(2)->itemSize(), 0.15f);
    EXPECT_EQ(v.series(4)->mesh(), QAbstract3DSeries::MeshPyramid) << "third series, default shape 3";

    QCustom3DLabel* label = v.graph().m_titleLabel;
    EXPECT_TRUE(v.scatter().customItems().contains(label));
    EXPECT_EQ(label->text(), "Spectra");
    EXPECT_EQ(label->font().family(), "DejaVu Sans");
    EXPECT_EQ(label->font().pointSize(), 14);
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->isBorderEnabled());
    EXPECT_EQ(label->backgroundColor(), QColor(Qt::blue));
    EXPECT_TRUE(label->isVisible());

    EXPECT_EQ(v.scatter().axisX()->title(), "Wave");
    EXPECT_FALSE(v.scatter().axisX()->isTitleVisible());
    // The z-axis record had only its font changed, so its title and visibility must still be the
    // defaults, unaffected by the hidden X title.
    EXPECT_EQ(v.scatter().axisZ()->title(), "Z");
    EXPECT_TRUE(v.scatter().axisZ()->isTitleVisible());
    // One font for all axis labels: the z-axis record's, applied last.
    Q3DTheme* theme = v.scatter().activeTheme();
    EXPECT_EQ(theme->font().family(), "DejaVu Serif");
    EXPECT_EQ(theme->font().pointSize(), 11);
    EXPECT_FALSE(theme->isGridEnabled());
    EXPECT_EQ(theme->gridLineColor(), QColor(Qt::red));
    EXPECT_TRUE(theme->isLabelBackgroundEnabled());
    EXPECT_FALSE(theme->isBackgroundEnabled());
    EXPECT_EQ(theme->backgroundColor(), QColor(Qt::yellow));
    for (QScatter3DSeries* s : v.scatter().seriesList())
        EXPECT_TRUE(s->isMeshSmooth());

    EXPECT_FALSE(v.view->legend()->isVisible());
    // Three rows of 30 and a frame; 20 from the corner's edges.
    EXPECT_EQ(v.view->legend()->geometry(), QRect(20, 600 - 92 - 20, 100, 92));
    QStringList menu;
    for (QAction* a : v.view->contextMenu()->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList{"Selected Data", "Legend", "Rotation", "Property"}));
    // The actions have to start in the state of the record and the graph; otherwise the first
    // trigger would switch to the state already shown.
    EXPECT_FALSE(v.view->legendAction()->isChecked());
    EXPECT_FALSE(v.view->rotationAction()->isChecked());

    // A title emptied in the panel stays hidden when the plot opens again.
    title->m_plotTittleName.clear();
    // The name was cleared directly in the record, which the first view isn't told about. A second
    // view over the same node reads the records afresh.
    View again(node.get());
    EXPECT_FALSE(again.graph().m_titleLabel->isVisible());
}

// Edits are made only through the panel's editors, never on the records, so the second half passes
// only if each editor wrote its change to the node and the project file carried it over.
TEST(Scatter3DView, EditedPlotComesBackFromTheProjectFile)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    QTemporaryDir dir;
    const QString path = dir.filePath("plot3d.vlt");
    NodeProject project(QStringLiteral("Project"));
    // Ownership passes to the project tree, so the raw pointer stays usable as long as the project
    // lives. The plot node further down is released in the same way, to the fold given as its
    // parent.
    NodeMatrix* matrix = smallMatrix(4, 3).release();
    project.PushBackChildNode(matrix);
    auto* plots = new NodeFoldPlots(matrix);
    NodeMatrixSubSetPlot_3D* node = plotOver(matrix, 1, PlotEachCol, plots).release();
    node->setInteriorScatterSymbolColGUID(matrix->getYcolGUIDs()[0]);
    // Classes 9 7 5 3: four series "3", "5", "7", "9" at 2..5.
    {
        View v(node);
        // Series are ordered by class title, so "7" is third: 2 reserved + 2 before it = index 4.
        // A missing key would give 0 from QMap::value and fail here too.
        ASSERT_EQ(v.panel().m_scatterIndexMap.value("7"), 4);
        typeInto(v.open<axisXPropertyWidget_3D>("axisX")->m_titleEdit, "Moisture");
        auto* title = v.open<PlotTittlePropertyWidget_3D>("Tittle");
        ASSERT_TRUE(title);
        typeInto(title->m_titleEdit, "Octane");
        {
            FontAnswer answer(QFont("DejaVu Sans", 16, QFont::Bold));
            title->m_fontButton->click();
        }
        title->m_backgroundColor->setColor(Qt::cyan);
        auto* series = v.open<ScatterPropertyWidget_3D>("7");
        ASSERT_TRUE(series);
        // Shapes have their own numbering in the box and the record, not Qt's mesh values: 3 is
        // the pyramid, 4 the cylinder and 6 the arrow.
        series->m_shapeBox->setCurrentIndex(4);
        series->m_colorButton->setColor(Qt::red);
        series->m_sizeBox->setValue(0.4);
        auto* legend = v.open<ScatterLegendPropertyWidget_3D>("Legend");
        // Entry 0 is the top left corner, checked after loading as (20, 20). The legend is moved
        // before it is hidden, and both changes have to survive.
        legend->m_positionBox->setCurrentIndex(0);
        legend->m_visibleBox->setChecked(false);
        {
            // The z font is set before the y font on purpose. Live, the last edit wins; after
            // loading, the z record wins. With the order swapped both rules would give the same
            // font and the test could not tell them apart.
            FontAnswer answer(QFont("DejaVu Serif", 12));
            v.open<axisZPropertyWidget_3D>("axisZ")->m_fontButton->click();
        }
        {
            FontAnswer answer(QFont("DejaVu Sans Mono", 7));
            v.open<axisYPropertyWidget_3D>("axisY")->m_fontButton->click();
        }
        // Live, the font set last shows on all axes.
        EXPECT_EQ(v.scatter().activeTheme()->font().family(), "DejaVu Sans Mono");
        // Saved while the view is still open: the records must already hold every edit, without
        // waiting for an editor or the view to close.
        ASSERT_TRUE(ProjectFile::save(path, project).ok());
    }

    std::unique_ptr<NodeBase> back;
    ASSERT_TRUE(ProjectFile::open(path, back, &project).ok());
    // The node is looked up by its GUID, which the file keeps. The original project is still
    // alive, so the old node's GUID can be read here, and the loaded node is a separate object.
    auto* loaded = qobject_cast<NodeMatrixSubSetPlot_3D*>(back->FindNodeInThatNotdeAndChildTree(node->GetGUID()));
    ASSERT_TRUE(loaded);
    View v(loaded);
    EXPECT_EQ(v.scatter().axisX()->title(), "Moisture");
    QCustom3DLabel* label = v.graph().m_titleLabel;
    EXPECT_EQ(label->text(), "Octane");
    EXPECT_EQ(label->font().family(), "DejaVu Sans");
    EXPECT_EQ(label->font().pointSize(), 16);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->backgroundColor(), QColor(Qt::cyan));
    QScatter3DSeries* seven = v.series(4);
    EXPECT_EQ(seven->mesh(), QAbstract3DSeries::MeshCylinder);
    EXPECT_EQ(seven->baseColor(), QColor(Qt::red));
    EXPECT_FLOAT_EQ(seven->itemSize(), 0.4f);
    // Series "3" was never edited and must keep the default sphere, which shows that the record of
    // "7" was not applied to its neighbours.
    EXPECT_EQ(v.series(2)->mesh(), QAbstract3DSeries::MeshSphere);
    EXPECT_FALSE(v.view->legend()->isVisible());
    EXPECT_FALSE(v.view->legendAction()->isChecked());
    EXPECT_EQ(v.view->legend()->geometry().topLeft(), QPoint(20, 20));
    // Reopened, the labels take the z-axis record's font.
    EXPECT_EQ(v.scatter().activeTheme()->font().family(), "DejaVu Serif");
    EXPECT_EQ(v.scatter().activeTheme()->font().pointSize(), 12);
    auto* y = record<axisYProperty_3D>(loaded, loaded->m_axisYGUID);
    // The y-axis font isn't visible after loading, yet its record must still have been saved with
    // its own values.
    EXPECT_EQ(y->m_axisYFontFamily, "DejaVu Sans Mono");
    EXPECT_EQ(y->m_axisYFontPointSize, 7);
}

// ---------------------------------------------------------------- editors

TEST(Scatter3DView, AxisAndTitleEditorsDrawAsTheyAreEdited)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    auto m = smallMatrix(3, 4);
    auto node = plotOver(m.get(), 0, PlotEachRow);
    View v(node.get());
    auto* x = record<axisXProperty_3D>(node.get(), node->m_axisXGUID);

    // Filling the field from the record draws nothing; every keystroke does.
    v.graph().setAxisXTitle("as before");
    auto* axis = v.open<axisXPropertyWidget_3D>("axisX");
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->m_titleEdit->text(), "X");
    EXPECT_EQ(v.scatter().axisX()->title(), "as before");
    // Moves the cursor to the end without selecting, so the next key is appended. The loop then
    // types the last letter of each expected text: n makes "Xn", m makes "Xnm".
    axis->m_titleEdit->end(false);
    for (const QString& expected : QStringList{"Xn", "Xnm"}) {
        QTest::keyClick(axis->m_titleEdit, expected.back().toLatin1());
        EXPECT_EQ(v.scatter().axisX()->title(), expected);
        EXPECT_EQ(x->m_axisXTittleName, expected);
    }
    axis->m_visibleBox->click();
    EXPECT_FALSE(x->m_bAxisXVisible);
    EXPECT_FALSE(v.scatter().axisX()->isTitleVisible());

    // A y-axis font shows on every axis; a cancelled z-axis font puts the record's back.
    {
        FontAnswer answer(QFont("DejaVu Serif", 13));
        v.open<axisYPropertyWidget_3D>("axisY")->m_fontButton->click();
    }
    EXPECT_EQ(v.scatter().activeTheme()->font().family(), "DejaVu Serif");
    EXPECT_EQ(record<axisYProperty_3D>(node.get(), node->m_axisYGUID)->m_axisYFontPointSize, 13);
    {
        FontAnswer answer(QFont("DejaVu Sans", 20), false);
        v.open<axisZPropertyWidget_3D>("axisZ")->m_fontButton->click();
    }
    // Before the dialog the axes showed the y-axis font, DejaVu Serif 13. Cancelling doesn't
    // return to that but applies the z-axis record, still at its default of Arial 8.
    EXPECT_EQ(v.scatter().activeTheme()->font().family(), "Arial");
    EXPECT_EQ(v.scatter().activeTheme()->font().pointSize(), 8);
    EXPECT_EQ(record<axisZProperty_3D>(node.get(), node->m_axisZGUID)->m_axisZFontFamily, "Arial");

    // Every keystroke in the title puts up a new label drawn from the record.
    auto* t = record<PlotTittleProperty_3D>(node.get(), node->m_plotTittleGUID);
    // These fields are set behind the graph's back, so the label on screen doesn't show them yet.
    // They appear only when the next keystroke builds a label from the record.
    t->m_fontFamily = "DejaVu Sans";
    t->m_bLabelStyle = true;
    t->m_backgroundColor = Qt::green;
    auto* title = v.open<PlotTittlePropertyWidget_3D>("Tittle");
    // A QPointer turns null when its object is deleted, so it can prove the old label is gone. A
    // plain pointer to a label dangles after any edit of the title text, so the label is fetched
    // from the graph again each time.
    QPointer<QCustom3DLabel> before = v.graph().m_titleLabel;
    title->m_titleEdit->end(false);
    QTest::keyClick(title->m_titleEdit, 'A');
    EXPECT_TRUE(before.isNull()) << "the graph deleted the old label";
    QCustom3DLabel* label = v.graph().m_titleLabel;
    EXPECT_TRUE(v.scatter().customItems().contains(label));
    EXPECT_EQ(label->text(), "3D ScatterA");
    EXPECT_EQ(label->font().family(), "DejaVu Sans");
    EXPECT_TRUE(label->isBorderEnabled());
    EXPECT_EQ(label->backgroundColor(), QColor(Qt::green));
    // Emptied: hidden and stored empty; typing shows it again.
    title->m_titleEdit->selectAll();
    // Removing the selected text is one edit that goes straight to empty, with no shorter titles
    // in between.
    QTest::keyClick(title->m_titleEdit, Qt::Key_Backspace);
    EXPECT_EQ(t->m_plotTittleName, "");
    EXPECT_FALSE(v.graph().m_titleLabel->isVisible());
    QTest::keyClick(title->m_titleEdit, 'B');
    EXPECT_TRUE(v.graph().m_titleLabel->isVisible());
    EXPECT_EQ(v.graph().m_titleLabel->text(), "B");
    // "Change Style" twice gives the border back.
    title->m_styleButton->click();
    EXPECT_FALSE(v.graph().m_titleLabel->isBorderEnabled());
    EXPECT_FALSE(t->m_bLabelStyle);
    title->m_styleButton->click();
    EXPECT_TRUE(v.graph().m_titleLabel->isBorderEnabled());
    title->m_backgroundColor->setColor(Qt::darkRed);
    EXPECT_EQ(v.graph().m_titleLabel->backgroundColor(), QColor(Qt::darkRed));
    EXPECT_EQ(t->m_backgroundColor, QColor(Qt::darkRed));
    // A cancelled font changes nothing.
    label = v.graph().m_titleLabel;
    {
        FontAnswer answer(QFont("DejaVu Serif", 30), false);
        title->m_fontButton->click();
    }
    // The same pointer means that no new label was put up, so cancelling skipped the redraw
    // altogether rather than redrawing with the old font.
    EXPECT_EQ(v.graph().m_titleLabel, label);
    EXPECT_EQ(t->m_fontFamily, "DejaVu Sans");
}

// Each step changes one control and then checks the drawn graph, in most steps the record as well.
// The boxes for grid and background start out checked, so one click turns them off.
TEST(Scatter3DView, SceneAndSeriesEditorsDrawAsTheyAreEdited)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    auto m = smallMatrix(3, 4);
    auto node = plotOver(m.get(), 0, PlotEachRow);
    View v(node.get());
    auto* r = record<ScatterRootProperty_3D>(node.get(), node->m_scatterRootGuid);
    auto* root = v.open<ScatterRootPropertyWidget_3D>("Scatter");
    ASSERT_TRUE(root);
    Q3DTheme* theme = v.scatter().activeTheme();
    root->m_gridBox->click();
    EXPECT_FALSE(theme->isGridEnabled());
    EXPECT_FALSE(r->m_gridLineVisble);
    root->m_gridColor->setColor(Qt::darkBlue);
    EXPECT_EQ(theme->gridLineColor(), QColor(Qt::darkBlue));
    root->m_backgroundBox->click();
    EXPECT_FALSE(theme->isBackgroundEnabled());
    root->m_backgroundColor->setColor(Qt::white);
    EXPECT_EQ(theme->backgroundColor(), QColor(Qt::white));
    EXPECT_EQ(r->m_backgroundColor, QColor(Qt::white));
    // Smoothing reaches every series, the marked and reserved ones too.
    root->m_smoothBox->click();
    EXPECT_TRUE(r->m_bSmoothDots);
    for (QScatter3DSeries* s : v.scatter().seriesList())
        EXPECT_TRUE(s->isMeshSmooth());
    root->m_shadowBox->setCurrentIndex(0);
    EXPECT_EQ(r->m_shadowQuality, 0);
    EXPECT_EQ(v.scatter().shadowQuality(), QAbstract3DGraph::ShadowQualityNone);
    // The current state is read first, so the two clicks are checked as there and back whatever
    // the default is.
    const bool labels = theme->isLabelBackgroundEnabled();
    root->m_labelStyleButton->click();
    EXPECT_EQ(theme->isLabelBackgroundEnabled(), !labels);
    EXPECT_EQ(r->m_bLabelStyle, !labels);
    root->m_labelStyleButton->click();
    EXPECT_EQ(theme->isLabelBackgroundEnabled(), labels);

    // The series editor works on the series its row stands for; the legend follows.
    auto* series = v.open<ScatterPropertyWidget_3D>("2");
    ASSERT_TRUE(series);
    series->m_sizeBox->setValue(0.25);
    EXPECT_FLOAT_EQ(v.series(3)->itemSize(), 0.25f);
    series->m_shapeBox->setCurrentIndex(6);
    EXPECT_EQ(v.series(3)->mesh(), QAbstract3DSeries::MeshArrow);
    series->m_colorButton->setColor(Qt::blue);
    EXPECT_EQ(v.series(3)->baseColor(), QColor(Qt::blue));
    // The legend icon is drawn at 16 by 16. Pixel (8, 11) lies in the middle across and below the
    // centre, where the arrow is filled with the series colour.
    const QImage icon = v.view->legend()->legendModel().item(1)->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(QColor(icon.pixel(8, 11)), QColor(Qt::blue)) << "the arrow's shaft";
    EXPECT_EQ(v.series(2)->mesh(), QAbstract3DSeries::MeshSphere) << "the other series is untouched";
}

// ---------------------------------------------------------------- X, Y and Z

namespace {

struct Range
{
    float min, max;
};
Range rangeOf(QValue3DAxis* axis)
{
    return {axis->min(), axis->max()};
}

} // namespace

// In an external per-column plot every matrix row is a point and the three indices say which
// columns give X, Y and Z. The class column only splits the points into series, so changing the
// indices must move points without changing the number of series.
TEST(Scatter3DView, ExternalPlotsFollowTheChosenRowsOrColumns)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    // Per column with classes 2, 1, 2, 3: one series per class, moved to other columns.
    // value(i, j) = 3i + j + 1, but column 2 far from the others: 100 + i.
    arma::mat data(4, 3);
    for (arma::uword i = 0; i < 4; ++i)
        for (arma::uword j = 0; j < 3; ++j)
            data(i, j) = j == 2 ? 100.0 + double(i) : 3.0 * double(i) + double(j) + 1.0;
    auto m = std::make_unique<NodeMatrix>("M", data, QVector<QStringList>{{"a", "b", "c", "d"}},
                                          QVector<QStringList>{{"u", "v", "w"}});
    // The dependent column has to exist before setY can fill it.
    m->fixColTableAppendY();
    const double classes[] = {2, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        m->setY(i, 0, classes[i]);
    auto node = plotOver(m.get(), 1, PlotEachCol);
    node->setInteriorScatterSymbolColGUID(m->getYcolGUIDs()[0]);
    // The choice saved last time is drawn at once: X from column 1, Y 0, Z 1.
    node->m_selectX = 1;
    node->m_selectY = 0;
    node->m_selectZ = 1;
    View v(node.get());
    ASSERT_EQ(v.scatter().seriesList().size(), 5);
    EXPECT_EQ(v.panel().m_scatterIndexMap, (QMap<QString, int>{{"1", 2}, {"2", 3}, {"3", 4}}));
    // Class 2 covers rows 0 and 2. Row 0 has column 1 = 2 and column 0 = 1, giving (2, 1, 2); row
    // 2 has 8 and 7, giving (8, 7, 8).
    EXPECT_EQ(flat(pointsOf(v.graph(), 3)), (QVector<double>{2, 1, 2, 8, 7, 8}));

    // The cases run in order on one view, and the last relies on the one before: with -1 for X it
    // expects the very points that (0, 1, 0) left. In the first case X comes from column 2, so row
    // 0 gives (100, 1, 2).
    const struct
    {
        int x, y, z;
        QVector<double> classTwo; // rows 0 and 2
    } choices[] = {
        {2, 0, 1, {100, 1, 2, 102, 7, 8}},
        {0, 1, 0, {1, 2, 1, 7, 8, 7}},
        {-1, 1, 0, {1, 2, 1, 7, 8, 7}}, // a box without entry: unchanged
    };
    for (const auto& c : choices) {
        v.view->doWhenIndexXYZChanged(c.x, c.y, c.z);
        ASSERT_EQ(v.scatter().seriesList().size(), 5) << c.x;
        EXPECT_EQ(pointsOf(v.graph(), 2).size(), 1);
        EXPECT_EQ(flat(pointsOf(v.graph(), 3)), c.classTwo) << c.x;
        EXPECT_EQ(pointsOf(v.graph(), 4).size(), 1);
        // X and Z share the union of their ranges, and it covers the points.
        const Range x = rangeOf(v.scatter().axisX());
        const Range z = rangeOf(v.scatter().axisZ());
        // Compared exactly, since both axes should get the same computed limits. In the first case
        // X runs over 100 to 103 and Z over 2 to 11, so a range fitted to one axis alone would
        // differ from the other.
        EXPECT_EQ(x.min, z.min) << c.x;
        EXPECT_EQ(x.max, z.max) << c.x;
        for (int s = 2; s <= 4; ++s)
            for (const QVector3D& p : pointsOf(v.graph(), s)) {
                EXPECT_LE(x.min, p.x());
                EXPECT_GE(x.max, p.x());
                EXPECT_GE(x.max, p.z());
            }
    }
    // Back from column 2: the box leaves the far values behind.
    EXPECT_LT(v.scatter().axisX()->max(), 50.0f);

    // Per row: one point per column, from the rows chosen.
    auto rows = smallMatrix(3, 4);
    auto perRow = plotOver(rows.get(), 1, PlotEachRow);
    View w(perRow.get());
    // Without other choices X, Y and Z come from rows 0, 1 and 2, so column 0 gives (1, 4, 7).
    // After the change to rows 1, 2 and 0 the same column gives (4, 7, 1).
    EXPECT_EQ(flat(pointsOf(w.graph(), 2)).mid(0, 3), (QVector<double>{1, 4, 7}));
    w.view->doWhenIndexXYZChanged(1, 2, 0);
    EXPECT_EQ(flat(pointsOf(w.graph(), 2)), (QVector<double>{4, 7, 1, 5, 8, 2, 6, 9, 3, 7, 10, 4}));
}

// An internal plot can take the names of its columns and rows as axis labels. The test checks both
// text axes and then that losing the source of one turns only that axis back to numbers.
TEST(Scatter3DView, InternalPlotsShowTitlesOnTextAxes)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    auto m = smallMatrix(3, 4);
    auto node = plotOver(m.get(), 0, PlotEachRow);
    node->setAxisXGUID(m->getColNamesGUIDs()[0]);
    node->setAxisXIsNum(false);
    node->setAxisYGUID(m->getRowNamesGUIDs()[0]);
    node->setAxisYIsNum(false);
    View v(node.get());
    v.view->updateXorYAxisLabelsSlot();
    // Columns are counted from 1, so "u" belongs to position 1 and position 0 in front of it keeps
    // its number.
    EXPECT_EQ(v.scatter().axisX()->labels(), (QStringList{"0", "u", "v", "w", "x"}));
    EXPECT_EQ(v.scatter().axisY()->labels(), (QStringList{"0", "a", "b", "c"}));

    // The name row of the X axis deleted: the axis counts columns again.
    node->slot_deletFixRowGUIDs({m->getColNamesGUIDs()[0]});
    EXPECT_EQ(node->axisXGUID(), plotAxisNumberFromOne());
    // The class name is compared because a cast would also accept a formatter derived from Qt's
    // own. It shows that the text formatter was really replaced, not just given other labels.
    EXPECT_EQ(v.scatter().axisX()->formatter()->metaObject()->className(),
              QString("QtDataVisualization::QValue3DAxisFormatter"));
    EXPECT_EQ(v.scatter().axisY()->labels(), (QStringList{"0", "a", "b", "c"}));
    EXPECT_EQ(flat(pointsOf(v.graph(), 2)).mid(0, 3), (QVector<double>{1, 1, 1}));
}

// ---------------------------------------------------------------- deletions

TEST(Scatter3DView, DeletionsBuildTheSeriesAgain)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    // The dependent variable's fixed column deleted: one series of all rows.
    {
        auto m = smallMatrix(4, 3);
        // Classes 0, 1, 0, 1 make two series, "0" and "1", so the graph starts with 2 + 2 = 4.
        for (int i = 0; i < 4; ++i)
            m->setY(i, 0, i % 2);
        auto node = plotOver(m.get(), 1, PlotEachCol);
        node->setInteriorScatterSymbolColGUID(m->getYcolGUIDs()[0]);
        // Marks the last row. Its point is drawn in reserved series 0 from columns 0, 1 and 2:
        // (10, 11, 12). The rebuild must draw it again, as it clears the series.
        node->m_markedRowGuids = QStringList{node->getRowGUIDs()[3]};
        View v(node.get());
        ASSERT_EQ(v.scatter().seriesList().size(), 4);
        // The test never inserted this record; it is there once the view has opened. That makes
        // its absence after the deletion meaningful.
        ASSERT_TRUE(record<ScatterProperty_3D>(node.get(), "0"));
        // The open editor is for title "1", which exists again after the rebuild but then stands
        // for all four rows. The editor must still close, since the series it was opened for is
        // gone.
        v.view->propertyPanel()->showSelectedWidget("1");
        node->slot_deletFixColGUIDs({m->getYcolGUIDs()[0]});
        EXPECT_EQ(node->interiorScatterSymbolColGUID(), QString());
        ASSERT_EQ(v.scatter().seriesList().size(), 3);
        EXPECT_EQ(pointsOf(v.graph(), 2).size(), 4);
        EXPECT_EQ(v.panel().m_scatterIndexMap, (QMap<QString, int>{{"1", 2}}));
        EXPECT_EQ(v.view->legend()->legendModel().rowCount(), 1);
        EXPECT_EQ(v.panel().editor(), nullptr) << "the series editor went with its row";
        // Records of series that are gone leave the node; the marks are drawn again.
        EXPECT_FALSE(record<ScatterProperty_3D>(node.get(), "0"));
        EXPECT_TRUE(record<ScatterProperty_3D>(node.get(), "1"));
        EXPECT_EQ(pointsOf(v.graph(), 0), (QVector<QVector3D>{{10, 11, 12}}));
    }
    // The numeric X row of an internal plot deleted: X counts columns.
    {
        auto m = smallMatrix(3, 4);
        auto node = plotOver(m.get(), 0, PlotEachRow);
        node->setAxisXGUID(m->getXrowGUIDs()[0]);
        node->setAxisXIsNum(true);
        View v(node.get());
        // X is the fixed row's value in the first column, 400, while Y is the row number 1 and Z
        // the cell value 1. After the deletion X becomes the column number, and Y and Z stay.
        EXPECT_EQ(flat(pointsOf(v.graph(), 2)).mid(0, 3), (QVector<double>{400, 1, 1}));
        node->slot_deletFixRowGUIDs({m->getXrowGUIDs()[0]});
        EXPECT_EQ(node->axisXGUID(), plotAxisNumberFromOne());
        ASSERT_EQ(v.scatter().seriesList().size(), 5);
        EXPECT_EQ(flat(pointsOf(v.graph(), 2)), (QVector<double>{1, 1, 1, 2, 1, 2, 3, 1, 3, 4, 1, 4}));
        // Another fixed row changes nothing.
        node->slot_deletFixRowGUIDs({"{other}"});
        EXPECT_EQ(node->axisXGUID(), plotAxisNumberFromOne());
    }
    // Data rows of an external per-row plot deleted: the Z row falls back to 0.
    {
        auto m = smallMatrix(3, 4);
        auto node = plotOver(m.get(), 1, PlotEachRow);
        View v(node.get());
        node->slot_deletGUIDs({node->getRowGUIDs()[1]}, true);
        // The choices were 0, 1 and 2 with three rows. Two rows remain, so index 2 is out of range
        // and goes to 0. Index 1 is still valid but now means the former row 2, whose first value
        // is 7.
        EXPECT_EQ(node->m_selectX, 0);
        EXPECT_EQ(node->m_selectY, 1);
        EXPECT_EQ(node->m_selectZ, 0);
        // Rows 0 and 2 are left: X row 0, Y row 2, Z row 0.
        EXPECT_EQ(flat(pointsOf(v.graph(), 2)).mid(0, 3), (QVector<double>{1, 7, 1}));
    }
}

// ---------------------------------------------------------------- legend and panel

TEST(Scatter3DView, LegendFollowsTheMenuThePanelAndTheSize)
{
    ASSERT_TRUE(glAvailable()) << "these tests run on a display with OpenGL 2.1";
    auto m = smallMatrix(3, 4);
    auto node = plotOver(m.get(), 0, PlotEachRow);
    auto* legend = record<ScatterLegendProperty_3D>(node.get(), node->m_scatterLegendGuid);
    View v(node.get());
    ScatterLegend3D* widget = v.view->legend();
    EXPECT_TRUE(widget->isVisible());
    // The default corner is the top right: x = 800 - 100 - 20 = 680, y = 20.
    EXPECT_EQ(widget->geometry(), QRect(800 - 100 - 20, 20, 100, 92));

    // The editor closed: the menu hides the legend and stores it.
    v.view->legendAction()->trigger();
    EXPECT_FALSE(widget->isVisible());
    EXPECT_FALSE(legend->m_bLegendIsVisible);
    // The editor open: its box follows and does the same.
    auto* editor = v.open<ScatterLegendPropertyWidget_3D>("Legend");
    ASSERT_TRUE(editor);
    // The editor is opened after the menu hid the legend, so its box has to be filled from the
    // stored value and not from the default.
    EXPECT_FALSE(editor->m_visibleBox->isChecked());
    v.view->legendAction()->trigger();
    EXPECT_TRUE(editor->m_visibleBox->isChecked());
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(legend->m_bLegendIsVisible);
    // And the box sets the action.
    editor->m_visibleBox->click();
    EXPECT_FALSE(v.view->legendAction()->isChecked());
    EXPECT_FALSE(widget->isVisible());
    editor->m_visibleBox->click();
    // Entry 3 is the bottom right corner, which depends on both width and height, so the resize
    // below has to move the legend in both directions.
    editor->m_positionBox->setCurrentIndex(3);
    EXPECT_EQ(widget->geometry(), QRect(800 - 100 - 20, 600 - 92 - 20, 100, 92));

    // A new size keeps it in its corner.
    v.view->resize(640, 480);
    // Lets pending resize work run before the legend's geometry is read.
    QApplication::processEvents();
    EXPECT_EQ(widget->geometry(), QRect(640 - 100 - 20, 480 - 92 - 20, 100, 92));

    // "Property" twice: the one panel, in front.
    v.view->propertyAction()->trigger();
    EXPECT_TRUE(v.panel().isVisible());
    // Minimized first, so that the second trigger has to restore the panel and not merely leave it
    // visible.
    v.panel().showMinimized();
    v.view->propertyAction()->trigger();
    EXPECT_TRUE(v.panel().isVisible());
    EXPECT_FALSE(v.panel().isMinimized());
    // The panel is a window of its own, so a second one would turn up among the application's
    // top-level widgets. Only visible ones are counted.
    int panels = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        panels += qobject_cast<Property3D*>(top) != nullptr && top->isVisible();
    EXPECT_EQ(panels, 1);

    // Rotation turns the graph and stops it again.
    v.view->rotationAction()->trigger();
    EXPECT_TRUE(v.view->rotationAction()->isChecked());
    EXPECT_TRUE(v.scatter().isRotating());
    v.view->rotationAction()->trigger();
    EXPECT_FALSE(v.scatter().isRotating());

    // The view takes its panel with it.
    QPointer<Property3D> panel = v.view->propertyPanel();
    delete v.view;
    EXPECT_TRUE(panel.isNull());
}
