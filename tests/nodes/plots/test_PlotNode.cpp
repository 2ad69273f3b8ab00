/*
 * Builds 2D plot nodes over small matrices, or over none, and checks the keyed map of property
 * records a node holds and the messages it passes on. The same state is then sent through Clone, a
 * saved project and hand-written XML. For the first two, one helper fills a plot with unusual
 * values and another compares two plots field by field. The XML tests feed single elements to a
 * bare node and look at what lands in its maps. Some record classes keep state shared by their
 * objects, such as the colour sequence and the bar distance, so the order in which records are
 * made or read matters.
 */
#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"
#include "PlotTestHelpers.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "prefs/Icons.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

namespace {

// Gives the index list 0 to n - 1, used to select every row or column of a matrix: range(3) is {0,
// 1, 2}. Zero or a negative n gives an empty vector.
QVector<int> range(int n)
{
    QVector<int> v;
    for (int i = 0; i < n; ++i)
        v << i;
    return v;
}

} // namespace

TEST(PlotNode, LinePlotPerColumnHasOneRecordPerCurveAndTwelveFixed)
{
    // Three rows by four columns, so a count of four can only come from the columns.
    NodeMatrix m("M", arma::Mat<double>(3, 4, arma::fill::zeros), true, true);
    NodeMatrixSubSetPlot p("P", PlotEachCol, PlotLine, &m, m.getRowGUIDs(), m.getColGUIDs());
    // Four curve records, keyed by column GUID, plus the twelve fixed ones: 4 + 12 = 16.
    EXPECT_EQ(p.m_mapSavedProperty.size(), 16);
    // The first four palette colours in order. The sequence is kept per record class and not per
    // plot, so this holds after other line records were made only if building the plot restarts
    // it.
    const QColor colours[] = {Qt::blue, Qt::red, Qt::green, Qt::darkGreen};
    for (int c = 0; c < 4; ++c) {
        // The cast gives null for a record of another kind, so the assertion checks the kind as
        // well as the presence. It has to stop the test, because the next lines read through the
        // pointer.
        auto* line = dynamic_cast<LineProperty*>(p.m_mapSavedProperty.value(m.getColGUIDs()[c]));
        ASSERT_TRUE(line) << c;
        EXPECT_EQ(line->m_lineColor, colours[c]);
        EXPECT_EQ(line->m_symbolShapeStyle, c);
    }
    // These strings are the map keys themselves. The XML tests show that an entry's Key attribute
    // becomes its map key, so renaming one here would part the node from files already written.
    for (const char* key : {"m_plotTittleGUID", "m_axisXGUID", "m_axisYGUID", "m_legendGUID", "m_canvasGUID",
                            "m_lineRootPropertyGUID", "m_dotRootPropertyGUID", "m_dotRootProperty2GUID",
                            "m_dotRootPropertyPredictionGUID", "m_areaRootPropertyGUID", "m_stickRootPropertyGUID",
                            "m_barRootPropertyGUID"})
        EXPECT_TRUE(p.m_mapSavedProperty.contains(key)) << key;
    EXPECT_TRUE(dynamic_cast<LegendProperty*>(p.m_mapSavedProperty.value("m_legendGUID"))->bLegendOutside);
    EXPECT_EQ(p.GetIcon(), Icons::Instance()->getPlotTypeIcon(PlotLine));

    // A factory node holds the fixed records only.
    std::unique_ptr<NodeBase> made(NodeFactrory::CreateNode(NodeBase::NT_NodeMatrixSubSetPlot));
    // The unique_ptr owns the node and this pointer only borrows it, so it must not be deleted or
    // outlive made.
    auto* empty = qobject_cast<NodeMatrixSubSetPlot*>(made.get());
    ASSERT_TRUE(empty);
    // No matrix means no curves: of the sixteen records above only the twelve fixed ones remain.
    EXPECT_EQ(empty->m_mapSavedProperty.size(), 12);
}

TEST(PlotNode, InternalScatterPerColumnHasOneSeriesPerRow)
{
    // The row and column counts differ on purpose: five series can only be rows and three curves
    // can only be columns.
    NodeMatrix m("M", arma::Mat<double>(5, 3, arma::fill::zeros), true, true);
    NodeMatrixSubSetPlot p("P", PlotEachCol, PlotScatter, &m, range(5), range(3));
    ASSERT_EQ(p.getInteriorScatterColGUIDs().size(), 5);
    // Five series records and twelve fixed ones make 17. The columns have no records of their own
    // yet; they are added further down.
    EXPECT_EQ(p.m_mapSavedProperty.size(), 17);
    for (const QString& key : p.getInteriorScatterColGUIDs())
        EXPECT_TRUE(dynamic_cast<DotProperty*>(p.m_mapSavedProperty.value(key)));

    // Rebuilding the series keeps the fixed records the user changed.
    dynamic_cast<PlotTittleProperty*>(p.m_mapSavedProperty.value("m_plotTittleGUID"))->PlotTitleName = "kept";
    // Taken before the rebuild because the series get new GUIDs. With new keys, a size that stays
    // at 17 means the five old records left the map as the five new ones came in.
    const QStringList before = p.getInteriorScatterColGUIDs();
    p.setInteriorScatterColGUIDs();
    EXPECT_EQ(p.m_mapSavedProperty.size(), 17);
    EXPECT_NE(p.getInteriorScatterColGUIDs(), before);
    EXPECT_EQ(dynamic_cast<PlotTittleProperty*>(p.m_mapSavedProperty.value("m_plotTittleGUID"))->PlotTitleName,
              QString("kept"));

    // Shown as an external scatter, the curves get dot records, none replaced.
    p.setPlotExteriorInteriorType(0);
    // Adds a dot record under each of the three column GUIDs and leaves the present ones alone: 17
    // + 3 = 20. The interior series records therefore stay in the map although the plot is now an
    // exterior one.
    p.addMissingCurveProperties();
    EXPECT_EQ(p.m_mapSavedProperty.size(), 20);
    EXPECT_EQ(dynamic_cast<DotProperty*>(p.m_mapSavedProperty.value(m.getColGUIDs()[0]))->m_symbolBrushColor,
              QColor(Qt::blue));
}

TEST(PlotNode, PointGroupsAndHooks)
{
    NodeMatrixSubSetPlot p("P");
    // Makes two groups of three points. Each GUID in the two lists is also a key in the record
    // map, so lists and map have to change together.
    p.setGuid1Guid2Proprty(3);
    ASSERT_EQ(p.m_guids1.size(), 3);
    ASSERT_EQ(p.m_guids2.size(), 3);
    for (const QString& key : p.m_guids2)
        EXPECT_EQ(dynamic_cast<DotProperty*>(p.m_mapSavedProperty.value(key))->m_symbolPenColor, QColor(Qt::red));
    // The first group has one colour throughout. Had its dots followed the palette, the third
    // would be green; the first and the last are both blue.
    EXPECT_EQ(dynamic_cast<DotProperty*>(p.m_mapSavedProperty.value(p.m_guids1[0]))->m_symbolBrushColor,
              QColor(Qt::blue));
    EXPECT_EQ(dynamic_cast<DotProperty*>(p.m_mapSavedProperty.value(p.m_guids1[2]))->m_symbolBrushColor,
              QColor(Qt::blue));
    // Appends to the first group instead of starting it again: 3 + 1 = 4.
    p.setGuid1Proprty(1);
    EXPECT_EQ(p.m_guids1.size(), 4);

    NodeMatrix m("M", arma::Mat<double>(2, 2, arma::fill::zeros), true, true);
    // For this class the setter has no effect that the getter shows, so a caller must be ready for
    // null even right after setting a matrix. The property and curve hooks likewise answer with
    // null and an empty value.
    p.setNodeMatrix1(&m);
    EXPECT_EQ(p.getNodeMatrix1(), nullptr);
    EXPECT_EQ(p.getProperty1(), nullptr);
    EXPECT_TRUE(p.getCurveGUID2().isEmpty());
}

TEST(PlotNode, MarksRelayWhateverTheirKind)
{
    NodeMatrixSubSetPlot p("P");
    // Reference arguments: recorded by hand, a signal spy cannot queue them.
    QVector<QPair<QStringList, bool>> relayed;
    // The list arrives as a reference to the sender's own object, so the lambda stores a copy of
    // it. The connection is direct, which means relayed is filled by the time the slot call
    // returns.
    QObject::connect(&p, &NodeMatrixSubSetPlot::markThisSignal,
                     [&relayed](QStringList& guids, bool rowOrCol) { relayed.append({guids, rowOrCol}); });
    QStringList rows{"{a}", "{b}"};
    p.markedDataGUIDsChangedSlot(rows, true);
    EXPECT_EQ(p.m_markedDataGUIDs, rows);
    QStringList cols{"{c}"};
    p.markedDataGUIDsChangedSlot(cols, false);
    // The column list was passed on but not stored: the node still holds the row list from the
    // first call. Code that needs the column marks has to take them from the signal.
    EXPECT_EQ(p.m_markedDataGUIDs, rows);
    ASSERT_EQ(relayed.size(), 2);
    EXPECT_EQ(relayed.at(1).first, cols);
    EXPECT_FALSE(relayed.at(1).second);
}

TEST(PlotNode, DeletedFixedBandsResetLabelChoices)
{
    // The fixed records exist even with a null matrix and empty lists, and they are all this test
    // needs. The QStringList arguments also select the GUID constructor over the one taking
    // indexes.
    NodeMatrixSubSetPlot p("P", PlotEachRow, PlotScatter, nullptr, QStringList(), QStringList());
    auto* dots = dynamic_cast<DotRootProperty*>(p.m_mapSavedProperty.value("m_dotRootPropertyGUID"));
    auto* lines = dynamic_cast<LineRootProperty*>(p.m_mapSavedProperty.value("m_lineRootPropertyGUID"));
    ASSERT_TRUE(dots && lines);
    // Set away from 0 so that a reset can be told from a value that was never touched.
    dots->m_selectedLabelsIndex = 2;
    p.slot_deletFixColGUIDs({"{y}"});
    // Per row: the points are columns, so a fixed column leaves their labels.
    EXPECT_EQ(dots->m_selectedLabelsIndex, 2);
    EXPECT_EQ(dots->m_dotTitleComboBox, 0);
    EXPECT_EQ(lines->m_lineTitleComboBox, 0);
    // Per row, the fixed rows label the points, so this call takes the choice from 2 back to 0.
    // The GUID belongs to nothing in the plot, which shows that the reset does not depend on
    // finding it.
    p.slot_deletFixRowGUIDs({"{x}"});
    EXPECT_EQ(dots->m_selectedLabelsIndex, 0);
}

TEST(PlotNode, CellEditReachesThePlotNode)
{
    NodeMatrix m("M", arma::Mat<double>(2, 3, arma::fill::zeros), true, true);
    // The folder is given the matrix as parent and the plot is given the folder. Ownership follows
    // that chain, so neither is deleted here; they go when m does.
    auto* plots = new NodeFoldPlots(&m);
    auto* p = new NodeMatrixSubSetPlot("P", PlotEachRow, PlotLine, &m, range(2), range(3), plots);
    // The spy has to be attached before the edit, since it counts only what is emitted afterwards.
    // The signal is declared in the base class NodeMatrixSubSet.
    QSignalSpy redraw(p, &NodeMatrixSubSet::signal_updateView);
    m.setMat(1, 2, 4.5);
    // One changed cell must give exactly one redraw; a second path from the matrix to the plot
    // would show up here as 2.
    EXPECT_EQ(redraw.count(), 1);
    // The plot selects all rows and columns in order, so its own indexes (1, 2) name the same cell
    // as those of the matrix.
    EXPECT_EQ(p->getMatData(1, 2), 4.5);
}

namespace {

// A plot with something in every map and every member away from its default.
void fill(NodeMatrixSubSetPlot& p)
{
    p.setAxisXGUID("theNumberFromOne");
    p.setPlotExteriorInteriorType(0);
    p.setAxisYIsNum(false);
    p.bIsAlgorithmPlot = true;
    // The map takes ownership of the record. A local that was moved in, such as internal below, is
    // null afterwards, so its members must be set before the insert.
    p.savedPropertyInsert("pred", std::make_unique<DotRootPropertyPrediction>());
    auto internal = std::make_unique<InternalScatterColProperty>();
    internal->m_symbolColCombobox = 3;
    internal->m_showDifferenceShapeCheckBox = true;
    p.savedPropertyInsert("{series}", std::move(internal));
    auto root = std::make_unique<LineRootProperty>();
    root->m_dX = 0.1;
    // Picked to expose lossy number text: written with a fixed count of decimals, -1e-300 would
    // come back as zero, and 0.1 has no exact binary form.
    root->m_dY = -1e-300;
    root->m_lineWidthSpinbox = 6;
    // This key belongs to one of the fixed records, so on a fully built plot the insert replaces
    // that record and leaves the map size as it was. The canvas key below works the same way.
    p.savedPropertyInsert("m_lineRootPropertyGUID", std::move(root));
    auto canvas = std::make_unique<CanvasProperty>();
    // The alpha of 40 is there to be lost by code that keeps only red, green and blue, which would
    // give back an opaque colour.
    canvas->bgColor = QColor(10, 20, 30, 40);
    canvas->m_bIsAntialiase = true;
    p.savedPropertyInsert("m_canvasGUID", std::move(canvas));
    p.savedPropertyInsert("{3d}", std::make_unique<Scatter3DProperty>());
    p.savedPropertyInsert("{surface}", std::make_unique<Surface3DProperty>());
    p.savedLineObjPropertyInsert(
        "l1", std::make_unique<LineObjectProperty>(LineObjectProperty::Ellipse, QPointF(1.5, 2), QPointF(3, -4), 2,
                                                   QColor(1, 2, 3, 4)));
    p.savedTextObjPropertyInsert(
        "t1", std::make_unique<TextObjectProperty>("Serif", 11, 2, QPointF(0.5, 0.25), QPointF(7, 8), "note"));
    auto mark = std::make_unique<MarkOneByOneProperty>();
    // 0.125 and the whole numbers are exact in binary, so these points can be compared without a
    // tolerance.
    mark->m_points << QPointF(1, 2) << QPointF(0.125, -3);
    p.savedMarkOneByOnePropertyInsert("m1", std::move(mark));
    // The slot takes a non-const reference, so the list needs a name; a temporary would not
    // compile.
    QStringList marked{"{r1}", "{r2}"};
    p.markedDataGUIDsChangedSlot(marked, true);
    p.m_bCurrentPlotNodeMatrixRowOrCol = false;
    p.m_selectX = 4;
    p.m_selectY = 5;
    p.m_selectZ = 6;
    p.m_optimal = 7;
    p.m_markSamplesOrVariables = 1;
    // Adds two points to each group, so four records under new GUIDs. A copy must keep those same
    // GUIDs, or its lists would point at keys its map does not have.
    p.setGuid1Guid2Proprty(2);
    // These two lists are dynamic Qt properties and not members, so a member-wise copy or writer
    // passes them by unless it handles them by name.
    p.setProperty("OnPredictedMark_Removed", QStringList{"{x}"});
    p.setProperty("OnPredictedMark_Inserted", QStringList{"{y}", "{z}"});
}

// Expects plots that went through fill, because first() needs a non-empty map. A failed ASSERT
// leaves only this helper: the calling test carries on, with the failure recorded.
void expectSamePlot(const NodeMatrixSubSetPlot& a, const NodeMatrixSubSetPlot& b)
{
    // The two maps hold pointers to different objects, so comparing them directly would fail for
    // equal plots. The records are compared by content and the keys separately.
    EXPECT_EQ(plottest::records2D(a.m_mapSavedProperty), plottest::records2D(b.m_mapSavedProperty));
    EXPECT_EQ(a.m_mapSavedProperty.keys(), b.m_mapSavedProperty.keys());
    // Equal keys are asserted first so that first() below picks the same entry on both sides.
    ASSERT_EQ(a.m_mapSavedLineObjProperty.keys(), b.m_mapSavedLineObjProperty.keys());
    const LineObjectProperty* la = a.m_mapSavedLineObjProperty.first();
    const LineObjectProperty* lb = b.m_mapSavedLineObjProperty.first();
    EXPECT_EQ(la->m_beginPt, lb->m_beginPt);
    EXPECT_EQ(la->m_endPt, lb->m_endPt);
    EXPECT_EQ(la->m_lineColor, lb->m_lineColor);
    EXPECT_EQ(la->m_style, lb->m_style);
    ASSERT_EQ(a.m_mapSavedTextObjProperty.keys(), b.m_mapSavedTextObjProperty.keys());
    const TextObjectProperty* ta = a.m_mapSavedTextObjProperty.first();
    const TextObjectProperty* tb = b.m_mapSavedTextObjProperty.first();
    EXPECT_EQ(ta->m_textObjFontFamily, tb->m_textObjFontFamily);
    EXPECT_EQ(ta->m_textObjPos, tb->m_textObjPos);
    EXPECT_EQ(ta->m_textObjPos2, tb->m_textObjPos2);
    EXPECT_EQ(ta->m_textObjValue, tb->m_textObjValue);
    ASSERT_EQ(a.m_mapSavedMarkOneByOneProperty.keys(), b.m_mapSavedMarkOneByOneProperty.keys());
    EXPECT_EQ(a.m_mapSavedMarkOneByOneProperty.first()->m_points, b.m_mapSavedMarkOneByOneProperty.first()->m_points);
    EXPECT_EQ(a.m_markedDataGUIDs, b.m_markedDataGUIDs);
    EXPECT_EQ(a.m_bCurrentPlotNodeMatrixRowOrCol, b.m_bCurrentPlotNodeMatrixRowOrCol);
    EXPECT_EQ(a.m_selectX, b.m_selectX);
    EXPECT_EQ(a.m_selectY, b.m_selectY);
    EXPECT_EQ(a.m_selectZ, b.m_selectZ);
    EXPECT_EQ(a.m_optimal, b.m_optimal);
    EXPECT_EQ(a.m_markSamplesOrVariables, b.m_markSamplesOrVariables);
    EXPECT_EQ(a.m_guids1, b.m_guids1);
    EXPECT_EQ(a.m_guids2, b.m_guids2);
    EXPECT_EQ(a.getInteriorScatterColGUIDs(), b.getInteriorScatterColGUIDs());
    // A dynamic property that was never set reads as an empty list, so two plots that both lack it
    // would also pass. The non-empty lists from fill give the check its weight.
    EXPECT_EQ(a.property("OnPredictedMark_Removed").toStringList(), b.property("OnPredictedMark_Removed").toStringList());
    EXPECT_EQ(a.property("OnPredictedMark_Inserted").toStringList(),
              b.property("OnPredictedMark_Inserted").toStringList());
    EXPECT_EQ(a.plotCurveType(), b.plotCurveType());
    EXPECT_EQ(a.plotRowColType(), b.plotRowColType());
    EXPECT_EQ(a.plotExteriorInteriorType(), b.plotExteriorInteriorType());
    EXPECT_EQ(a.axisXGUID(), b.axisXGUID());
    EXPECT_EQ(a.axisYIsNum(), b.axisYIsNum());
    EXPECT_EQ(a.bIsAlgorithmPlot, b.bIsAlgorithmPlot);
    // The icon goes with the curve type, so it tells whether the copied or loaded node also
    // refreshed what it shows for that type.
    EXPECT_EQ(a.GetIcon(), b.GetIcon());
}

} // namespace

TEST(PlotNode, CloneIsAWholeCopy)
{
    NodeMatrix m("M", arma::Mat<double>(5, 3, arma::fill::zeros), true, true);
    NodeMatrixSubSetPlot p("P", PlotEachCol, PlotScatter, &m, range(5), range(3));
    fill(p);
    // Clone returns a plain base pointer that the caller has to own; the unique_ptr takes it over
    // at once.
    std::unique_ptr<NodeBase> copy(p.Clone());
    auto* c = qobject_cast<NodeMatrixSubSetPlot*>(copy.get());
    ASSERT_TRUE(c);
    expectSamePlot(p, *c);
    // Compared with literal values too, because two plots that had both lost their marks would
    // still be equal to each other.
    EXPECT_EQ(c->m_markedDataGUIDs, QStringList({"{r1}", "{r2}"}));
    EXPECT_TRUE(c->m_mapSavedProperty.contains("pred"));
    // Records are copies, not shared.
    EXPECT_NE(c->m_mapSavedProperty.value("m_canvasGUID"), p.m_mapSavedProperty.value("m_canvasGUID"));
}

TEST(PlotNode, EveryRecordSurvivesTheProjectFile)
{
    NodeProject project("Project");
    auto* m = new NodeMatrix("M", arma::Mat<double>(5, 3, arma::fill::randu), true, true, &project);
    auto* plots = new NodeFoldPlots(m);
    auto* p = new NodeMatrixSubSetPlot("P", PlotEachCol, PlotScatter, m, range(5), range(3), plots);
    // The matrix contents are random, as the comparison looks at the plot's own state and not at
    // cell values.
    fill(*p);
    // The shown plot moves its drawn objects in while the file is written.
    QObject::connect(p, &NodeMatrixSubSetPlot::savedObjPropertySignal, p, [p] {
        // Runs in the middle of saving and adds a text object to the live plot. It reaches the
        // file only if the node emits the signal before it writes its text objects. Using a fixed
        // key keeps the count right even if the signal came twice.
        p->savedTextObjPropertyInsert("t2", std::make_unique<TextObjectProperty>());
    });
    // Saving changes p as well: it now holds "t1" and "t2", so the comparison below is with the
    // plot as it stands after the save.
    const auto saved = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(saved);
    ASSERT_TRUE(back);
    // The node is looked up by GUID, so finding it also shows that the GUID came back unchanged.
    auto* loaded = qobject_cast<NodeMatrixSubSetPlot*>(back->FindNodeInThatNotdeAndChildTree(p->GetGUID()));
    ASSERT_TRUE(loaded);
    expectSamePlot(*p, *loaded);
    // One text object from fill and one added while saving.
    EXPECT_EQ(loaded->m_mapSavedTextObjProperty.size(), 2);
    EXPECT_EQ(dynamic_cast<LineRootProperty*>(loaded->m_mapSavedProperty.value("m_lineRootPropertyGUID"))->m_dY,
              -1e-300);
}

// ---------------------------------------------------------------- hand-written files

namespace {

// Reads a piece of XML into a bare plot node, which starts with an empty record map, so each
// record found afterwards came from the XML or from the test itself.
struct ReadPlot
{
    NodeMatrixSubSetPlot node{"P"};
    // The inner text becomes the children of a Node element. The map sizes are attributes of that
    // element, which is why they come in as a second argument. Calling it twice on one object
    // would read on top of the earlier state.
    void read(const QString& inner, const QString& nodeAttributes = QString())
    {
        // Old-form lists are plain string lists.
        VltTest::VersionGuard version("1.1.0");
        QDomDocument doc;
        QDomElement e = plottest::parse(doc, "<Node " + nodeAttributes + ">" + inner + "</Node>");
        node.ReadFromXML_Content(e);
    }
    // Null means that the key is missing or that the record is of another kind; the callers assert
    // on it before reading members.
    template <typename T>
    T* at(const QString& key)
    {
        return dynamic_cast<T*>(node.m_mapSavedProperty.value(key));
    }
};

} // namespace

TEST(PlotNodeXml, EntriesAreReadByIndexTagAndKey)
{
    ReadPlot r;
    // With a size of 5 the indexes 0 to 4 count. "savedProperty_Node01" is not taken for index 1,
    // because an index is accepted only in its plain form without a leading zero.
    r.read("<savedProperty_Node0 DerivedClsType='DotRootPropertyPrediction' Key='a'>"
           "<Value m_bLabelVisible='2' m_selectedLabelsComboBox1='4'/></savedProperty_Node0>"
           "<savedProperty_Node1 DerivedClsType='dotRootPropertyPrediction' Key='b'><Value/></savedProperty_Node1>"
           "<savedProperty_Node3 DerivedClsType='DotRootType' Key='a'><Value m_bLabelVisible='yes'/></savedProperty_Node3>"
           "<savedProperty_Node4 DerivedClsType='PlotTitleType' Key='t'><Value FontFamily='Sans'/></savedProperty_Node4>"
           "<savedProperty_Node01 DerivedClsType='PlotTitleType' Key='zero'><Value/></savedProperty_Node01>"
           "<savedProperty_Node5 DerivedClsType='PlotTitleType' Key='beyond'><Value/></savedProperty_Node5>",
           "savedProperty_mapSize='5'");
    // Index 1 has a tag that differs in case, index 2 is missing, 5 is beyond the count.
    EXPECT_EQ(r.node.m_mapSavedProperty.keys(), QStringList({"a", "t"}));
    // The later entry with the same key wins; "yes" is not a number.
    ASSERT_TRUE(r.at<DotRootProperty>("a"));
    // Entry 0 had set the flag with '2', so false here also shows that nothing of the earlier
    // record was merged into the later one.
    EXPECT_FALSE(r.at<DotRootProperty>("a")->m_bLabelVisible);
    // Missing attributes read as 0 or empty, not as the defaults.
    auto* title = r.at<PlotTittleProperty>("t");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->FontFamily, QString("Sans"));
    EXPECT_EQ(title->FontPointSize, 0);

    // The first entry again, this time with nothing after it to replace it: its '2' reads as true.
    ReadPlot prediction;
    prediction.read("<savedProperty_Node0 DerivedClsType='DotRootPropertyPrediction' Key='a'>"
                    "<Value m_bLabelVisible='2' m_selectedLabelsComboBox1='4'/></savedProperty_Node0>",
                    "savedProperty_mapSize='1'");
    auto* p = prediction.at<DotRootPropertyPrediction>("a");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->m_bLabelVisible);
    EXPECT_EQ(p->m_selectedLabelsComboBox1, 4);
    // The XML has no PlotInterface element, so the icon is still that of a line plot.
    EXPECT_EQ(prediction.node.GetIcon(), Icons::Instance()->getPlotTypeIcon(PlotLine));
}

TEST(PlotNodeXml, MissingPartsKeepWhatTheNodeHad)
{
    ReadPlot r;
    // Values that differ from what a read would produce, so it can be seen whether the reader
    // touched them.
    r.node.m_selectX = 9;
    r.node.m_optimal = 3;
    r.node.m_guids1 = QStringList{"{g}"};
    r.node.setProperty("OnPredictedMark_Removed", QStringList{"{x}"});
    r.read("<PlotInterface plotCurveType='5' bAxisXIsNum='1'/>"
           "<savedLineObjProperty_Node0 Key='l'/>",
           "savedLineObjProperty_mapSize='1'");
    EXPECT_TRUE(r.node.m_mapSavedProperty.isEmpty());
    // An element that is missing as a whole leaves its members alone. The next test shows the
    // other case: once the element is there, a missing attribute sets its member to 0.
    EXPECT_EQ(r.node.m_selectX, 9);
    EXPECT_EQ(r.node.m_optimal, 3);
    EXPECT_EQ(r.node.m_guids1, QStringList{"{g}"});
    EXPECT_EQ(r.node.property("OnPredictedMark_Removed").toStringList(), QStringList{"{x}"});
    EXPECT_EQ(r.node.plotCurveType(), 5);
    // PlotInterface is present but carries no flag for Y, so the flag reads as false instead of
    // keeping its former value.
    EXPECT_FALSE(r.node.axisYIsNum());
    EXPECT_EQ(r.node.GetIcon(), Icons::Instance()->getPlotTypeIcon(PlotBar));
    // A line object without "Value": zero members, begin and end at the origin, no colour.
    ASSERT_EQ(r.node.m_mapSavedLineObjProperty.size(), 1);
    const LineObjectProperty* line = r.node.m_mapSavedLineObjProperty.value("l");
    EXPECT_EQ(line->m_lineWidth, 0);
    EXPECT_EQ(line->m_style, 0);
    EXPECT_EQ(line->m_endPt, QPointF(0, 0));
    EXPECT_FALSE(line->m_lineColor.isValid());
}

TEST(PlotNodeXml, OldFormListsAndOtherMembers)
{
    ReadPlot r;
    // In this form the items are numbered from 1 and Count gives their number. Only some of the
    // lists are written, to see what becomes of the others.
    r.read("<othersMembersVariables m_selectY='7' m_bCurrentPlotNodeMatrixRowOrCol='1'>"
           "<m_markedDataGUIDs Count='2'><Item_1>{a}</Item_1><Item_2>{b}</Item_2></m_markedDataGUIDs>"
           "<m_guids2 Count='1'><Item_1>{c}</Item_1></m_guids2></othersMembersVariables>"
           "<OnPredictedMark><InsertedStrList2 Count='1'><Item_1>{i}</Item_1></InsertedStrList2></OnPredictedMark>");
    EXPECT_EQ(r.node.m_markedDataGUIDs, QStringList({"{a}", "{b}"}));
    EXPECT_EQ(r.node.m_guids2, QStringList({"{c}"}));
    // The enclosing element is present, so a list missing from it reads as empty; likewise
    // m_selectX and m_optimal read as 0.
    EXPECT_TRUE(r.node.m_guids1.isEmpty());
    EXPECT_EQ(r.node.m_selectX, 0);
    EXPECT_EQ(r.node.m_selectY, 7);
    EXPECT_EQ(r.node.m_optimal, 0);
    EXPECT_EQ(r.node.property("OnPredictedMark_Inserted").toStringList(), QStringList({"{i}"}));
    EXPECT_TRUE(r.node.property("OnPredictedMark_Removed").toStringList().isEmpty());
}

TEST(PlotNodeXml, LastBarEntryDecidesTheBarSpacing)
{
    ReadPlot r;
    r.read("<savedProperty_Node0 DerivedClsType='BarPropertyType' Key='a'><Value m_distance='30'/></savedProperty_Node0>"
           "<savedProperty_Node1 DerivedClsType='BarPropertyType' Key='b'><Value m_distance='70'/></savedProperty_Node1>",
           "savedProperty_mapSize='2'");
    // The distance is a static member shared by all bars. Each entry read overwrites it, 30 and
    // then 70, and the last one stays.
    EXPECT_EQ(BarProperty::m_distance, 70);
    // Put back by hand because the static outlives the test. The check above is an EXPECT so that
    // this line runs even when it fails.
    BarProperty::m_distance = 50;
}

TEST(PlotNodeXml, HugeCountsReadOnlyWhatIsThere)
{
    ReadPlot r;
    QElapsedTimer clock;
    clock.start();
    // The index is the last one a size of 2000000000 allows, so the entry is valid and must be
    // found. Trying every index up to it would take far too long; the reader has to go by the
    // elements that are present.
    r.read("<savedProperty_Node1999999999 DerivedClsType='StickRootPropertyType' Key='s'>"
           "<Value m_stickTitleComboBox='3'/></savedProperty_Node1999999999>",
           "savedProperty_mapSize='2000000000' savedTextObjProperty_mapSize='2000000000' "
           "savedLineObjProperty_mapSize='-5'");
    // A generous limit in milliseconds: it separates a walk over one element from two billion
    // lookups, and is no measure of speed.
    EXPECT_LT(clock.elapsed(), 2000);
    ASSERT_TRUE(r.at<StickRootProperty>("s"));
    EXPECT_EQ(r.at<StickRootProperty>("s")->m_stickTitleComboBox, 3);
    EXPECT_TRUE(r.node.m_mapSavedTextObjProperty.isEmpty());
}

TEST(PlotNodeXml, EmptyMapWritesZeroAndFixedLayout)
{
    VltTest::WriteSession session;
    // Built from a name alone, the node has no fixed records, unlike one built with plot kinds, so
    // the size is written as 0.
    NodeMatrixSubSetPlot p("P");
    QDomDocument doc;
    QDomElement e = VltTest::newRoot(doc);
    p.Save2XML_Content(doc, e);
    EXPECT_EQ(e.attribute("savedProperty_mapSize"), QString("0"));
    EXPECT_TRUE(e.firstChildElement("savedProperty_Node0").isNull());
    for (const char* name : {"PlotInterface", "othersMembersVariables", "OnPredictedMark"})
        EXPECT_FALSE(e.firstChildElement(name).isNull()) << name;
    // Pins the number of attributes, so adding or dropping one in the writer has to be matched
    // here.
    EXPECT_EQ(e.firstChildElement("PlotInterface").attributes().count(), 9);
}
