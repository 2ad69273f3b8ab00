/*
 * Checks how 3D plot nodes fold their axis and row/column settings into one kind number, and how a
 * selection of rows and columns becomes axis values or names. It then follows their state through
 * Clone, a saved project and raw XML. Kind numbers and axis contents are worked out from whatever
 * the setters stored last, so the tests set what they need before each query. A labelled matrix
 * supplies known values and GUIDs for the axes. These nodes start with six fixed records, and
 * tests change some of them in place.
 */
#include "../io/FileSession.h"
#include "../matrix/MatrixFixture.h"
#include "../matrix/ProjectRoundTrip.h"
#include "PlotTestHelpers.h"
#include "core/NodeFactrory.h"
#include "plots/NodeMatrixColSetPlot_3D.h"
#include "plots/NodeMatrixRowSetPlot_3D.h"
#include "plots/NodeMatrixSubSetPlot_3D.h"
#include "prefs/Icons.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

TEST(PlotNode3D, KindsFromTheSettings)
{
    NodeMatrixSubSetPlot_3D p("P");
    // 4 is the answer for settings that match none of the four concrete kinds, which is where a
    // node built from a name alone starts.
    EXPECT_EQ(p.getConcretePlotType3D(), 4);
    p.setPlotCurveType(PlotScatter3D);
    // While both settings are 0 or 1 the kind is 2 * exterior + rowCol, so (1, 0) gives 2 and (1,
    // 1) gives 3. A value outside that, as in (2, 0) or (0, 2), gives 4.
    const struct
    {
        int exterior, rowCol, concrete;
    } concrete[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 1, 3}, {2, 0, 4}, {0, 2, 4}};
    for (const auto& c : concrete) {
        p.setPlotExteriorInteriorType(c.exterior);
        p.setPlotRowColType(c.rowCol);
        EXPECT_EQ(p.getConcretePlotType3D(), c.concrete) << c.exterior << " " << c.rowCol;
    }

    // Every axis combination of an exterior plot: kinds 0 item number, 1 text, 2 numeric.
    p.setPlotExteriorInteriorType(0);
    const struct
    {
        QString guid;
        bool numeric;
        int kind;
    } axes[] = {{"theNumberFromOne", true, 0}, {"{names}", false, 1}, {"{values}", true, 2}};
    // Collects the kinds so that the size check can show that no two combinations share a number:
    // 3 * 3 * 2 = 18.
    QSet<int> seen;
    for (const auto& x : axes) {
        for (const auto& y : axes) {
            for (int rowCol : {0, 1}) {
                p.setAxisXGUID(x.guid);
                p.setAxisXIsNum(x.numeric);
                p.setAxisYGUID(y.guid);
                p.setAxisYIsNum(y.numeric);
                p.setPlotRowColType(rowCol);
                // The three settings act as digits of one number. Names on X (1), values on Y (2)
                // and rowCol 1 give 6 + 4 + 1 = 11; the largest is 12 + 4 + 1 = 17.
                const int expected = 6 * x.kind + 2 * y.kind + rowCol;
                EXPECT_EQ(p.getExteriorPlotType3D(), expected);
                seen << expected;
            }
        }
    }
    EXPECT_EQ(seen.size(), 18);
    // The item number wins over the numeric flag.
    p.setAxisXGUID("theNumberFromOne");
    // By the flag alone X would count as text and the kind would be 6 + 4 + 1 = 11. The item
    // number source makes it 0 + 4 + 1 = 5.
    p.setAxisXIsNum(false);
    p.setAxisYGUID("{values}");
    p.setAxisYIsNum(true);
    p.setPlotRowColType(1);
    EXPECT_EQ(p.getExteriorPlotType3D(), 5);
    EXPECT_EQ(p.getConcretePlotType3D(), 1);
    p.setPlotExteriorInteriorType(1);
    // 18 is one past the largest valid kind. It comes back when the plot is not exterior and also,
    // as below, when the row/column setting is neither 0 nor 1.
    EXPECT_EQ(p.getExteriorPlotType3D(), 18);
    p.setPlotExteriorInteriorType(0);
    p.setPlotRowColType(2);
    EXPECT_EQ(p.getExteriorPlotType3D(), 18);
}

TEST(PlotNode3D, AxisContentsFollowTheMatrixOrder)
{
    matrixtest::LabelledMatrix m;
    // Columns 3 and 1, rows 2 and 0, listed against the matrix order.
    NodeMatrixSubSetPlot_3D p("P", PlotEachRow, PlotScatter3D, &m, QVector<int>{2, 0}, QVector<int>{3, 1});
    p.setPlotExteriorInteriorType(0);
    p.setAxisXGUID(m.getXrowGUIDs()[0]);
    p.setAxisYGUID(m.getYcolGUIDs()[0]);
    // Starts with three old values while the selection has two columns, so the result shows that
    // the vector is resized and overwritten, not appended to.
    arma::Row<double> x{-1, -1, -1};
    p.getSelectedAxisXContents(x);
    // The values come in matrix order, column 1 before column 3, although the plot was given {3,
    // 1}. A tolerance of 0 asks for exact equality.
    EXPECT_TRUE(arma::approx_equal(x, arma::Row<double>{910, 930}, "absdiff", 0));
    arma::Col<double> y;
    p.getSelectedAxisYContents(y);
    EXPECT_TRUE(arma::approx_equal(y, arma::Col<double>{1, 1}, "absdiff", 0));
    // The X axis is numeric at this point, so the overload for names has nothing to deliver and
    // leaves the list as it was.
    QStringList untouched{"keep"};
    p.getSelectedAxisXContents(untouched);
    EXPECT_EQ(untouched, QStringList{"keep"});

    p.setAxisXGUID(m.getColNamesGUIDs()[0]);
    p.setAxisXIsNum(false);
    p.setAxisYGUID(m.getRowNamesGUIDs()[0]);
    p.setAxisYIsNum(false);
    // Unlike the numeric overload, the one for names appends. A caller that wants just the names
    // must pass an empty list.
    QStringList xNames{"a", "b"};
    p.getSelectedAxisXContents(xNames);
    EXPECT_EQ(xNames, QStringList({"a", "b", m.getColNames()[0][1], m.getColNames()[0][3]}));
    QStringList yNames;
    p.getSelectedAxisYContents(yNames);
    EXPECT_EQ(yNames, QStringList({m.getRowNames()[0][0], m.getRowNames()[0][2]}));
    // An unknown source leaves the vector alone.
    p.setAxisXGUID("{nothing}");
    p.setAxisXIsNum(true);
    // One value is enough to notice a change: the selection has two columns, so a filled vector
    // would have two elements.
    arma::Row<double> same{5};
    p.getSelectedAxisXContents(same);
    EXPECT_EQ(same.n_elem, 1u);

    QStringList numbers;
    // Index -1 stands for the running number: the two selected columns are counted from 1,
    // whatever their place in the matrix.
    p.getSelectedColNames(numbers, -1);
    EXPECT_EQ(numbers, QStringList({"1", "2"}));
    QStringList xRow;
    // Index 1 reaches the X row here, so the same 910 and 930 as above come back, now as text.
    p.getSelectedColNames(xRow, 1);
    EXPECT_EQ(xRow, QStringList({"910", "930"}));
    QStringList yCol;
    p.getSelectedRowNames(yCol, 1);
    EXPECT_EQ(yCol, QStringList({"1", "1"}));

    // The symbol colours have a source of their own, apart from the axes. Both selected rows hold
    // 1 in this Y column.
    p.setInteriorScatterSymbolColGUID(m.getYcolGUIDs()[0]);
    arma::Col<double> colours;
    p.getSelectedYsValue(colours);
    EXPECT_TRUE(arma::approx_equal(colours, arma::Col<double>{1, 1}, "absdiff", 0));
}

TEST(PlotNode3D, FactoryNodesAndSets)
{
    std::unique_ptr<NodeBase> rows(NodeFactrory::CreateNode(NodeBase::NT_NodeMatrixRowSetPlot_3D));
    auto* r = qobject_cast<NodeMatrixRowSetPlot_3D*>(rows.get());
    ASSERT_TRUE(r);
    // The factory gives a row set the curve type 6 and a plain subset node 0, and the icon follows
    // the type in both.
    EXPECT_EQ(r->plotCurveType(), 6);
    EXPECT_EQ(r->GetIcon(), Icons::Instance()->getPlotTypeIcon(6));
    EXPECT_EQ(r->m_mapSavedProperty.size(), 6);
    std::unique_ptr<NodeBase> sub(NodeFactrory::CreateNode(NodeBase::NT_NodeMatrixSubSetPlot_3D));
    auto* s = qobject_cast<NodeMatrixSubSetPlot_3D*>(sub.get());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->plotCurveType(), 0);
    EXPECT_EQ(s->GetIcon(), Icons::Instance()->getPlotTypeIcon(0));
    EXPECT_TRUE(s->property("IsNeedGraphicalAction").toBool());
    // The temporary unique_ptr lives until the end of the full expression, so the cast pointer is
    // still valid while it is tested.
    EXPECT_TRUE(qobject_cast<NodeMatrixColSetPlot_3D*>(
        std::unique_ptr<NodeBase>(NodeFactrory::CreateNode(NodeBase::NT_NodeMatrixColSetPlot_3D)).get()));

    matrixtest::LabelledMatrix m;
    // For a column set only the columns are chosen and all rows belong to it. The null parent
    // leaves the node owned by this scope.
    NodeMatrixColSetPlot_3D cols("C", PlotEachCol, PlotScatter3D, &m, QVector<int>{2}, nullptr);
    EXPECT_EQ(cols.getRowGUIDs(), m.getRowGUIDs());
    EXPECT_EQ(cols.getColGUIDs(), QStringList{m.getColGUIDs()[2]});
    // getGUIDs answers with the chosen side, which for a column set is the columns.
    EXPECT_EQ(cols.getGUIDs(), cols.getColGUIDs());
}

namespace {

// Needs a node that already has its fixed records: three of them are changed in place through
// casts whose result is not checked, so a missing one would be read through null.
void fill(NodeMatrixSubSetPlot_3D& p)
{
    p.setPlotExteriorInteriorType(0);
    p.setAxisXGUID("theNumberFromOne");
    p.m_selectX = 3;
    p.m_selectY = 4;
    p.m_selectZ = 5;
    p.m_markSamplesOrVariables = 1;
    // The four mark lists all differ, so a copy or reader that mixed up two of them would be
    // noticed.
    p.m_markedColGuids = QStringList{"{c}"};
    p.m_markedRowGuids = QStringList{"{r1}", "{r2}"};
    p.m_markedColGuidsExterior = QStringList{"{ce}"};
    p.m_markedRowGuidsExterior = QStringList{"{re}"};
    auto series = std::make_unique<ScatterProperty_3D>();
    series->m_pointSz = 0.1;
    series->m_pointShape = 4;
    series->m_itemColor = QColor(1, 2, 3, 4);
    // A new key, so this record joins the fixed ones instead of replacing one.
    p.savedPropertyInsert("{series}", std::move(series));
    dynamic_cast<PlotTittleProperty_3D*>(p.m_mapSavedProperty.value("m_plotTittleGUID"))->m_backgroundColor =
        QColor(9, 8, 7, 6);
    dynamic_cast<ScatterRootProperty_3D*>(p.m_mapSavedProperty.value("m_scatterRootGuid"))->m_shadowQuality = 5;
    dynamic_cast<axisZProperty_3D*>(p.m_mapSavedProperty.value("m_axisZGUID"))->m_axisZTittleFontIsUnderline = true;
}

// Uses EXPECT throughout, so one run reports every difference. Row and column selections are not
// compared; the caller checks the rows itself.
void expectSame(const NodeMatrixSubSetPlot_3D& a, const NodeMatrixSubSetPlot_3D& b)
{
    EXPECT_EQ(plottest::records3D(a.m_mapSavedProperty), plottest::records3D(b.m_mapSavedProperty));
    EXPECT_EQ(a.m_mapSavedProperty.keys(), b.m_mapSavedProperty.keys());
    EXPECT_EQ(a.m_selectX, b.m_selectX);
    EXPECT_EQ(a.m_selectY, b.m_selectY);
    EXPECT_EQ(a.m_selectZ, b.m_selectZ);
    EXPECT_EQ(a.m_markSamplesOrVariables, b.m_markSamplesOrVariables);
    EXPECT_EQ(a.m_markedColGuids, b.m_markedColGuids);
    EXPECT_EQ(a.m_markedRowGuids, b.m_markedRowGuids);
    EXPECT_EQ(a.m_markedColGuidsExterior, b.m_markedColGuidsExterior);
    EXPECT_EQ(a.m_markedRowGuidsExterior, b.m_markedRowGuidsExterior);
    EXPECT_EQ(a.plotCurveType(), b.plotCurveType());
    EXPECT_EQ(a.plotExteriorInteriorType(), b.plotExteriorInteriorType());
    EXPECT_EQ(a.axisXGUID(), b.axisXGUID());
    // Both arguments are typed as the common class, so this is where a row set that came back as a
    // plain subset node would show.
    EXPECT_EQ(a.GetNodeType(), b.GetNodeType());
}

} // namespace

TEST(PlotNode3D, CloneAndProjectFileKeepEverything)
{
    NodeProject project("Project");
    auto* m = new matrixtest::LabelledMatrix(&project);
    auto* plots = new NodeFoldPlots(m);
    // The project owns the matrix, which owns the folder and through it the plot, so none of the
    // three is deleted here.
    auto* p = new NodeMatrixRowSetPlot_3D("R", PlotEachRow, PlotScatter3D, m, QVector<int>{0, 2}, plots);
    fill(*p);

    std::unique_ptr<NodeBase> copy(p->Clone());
    auto* c = qobject_cast<NodeMatrixRowSetPlot_3D*>(copy.get());
    ASSERT_TRUE(c);
    expectSame(*p, *c);
    // Changed in the clone only. The original still reading 4 shows that the record was copied and
    // not shared.
    dynamic_cast<ScatterProperty_3D*>(c->m_mapSavedProperty.value("{series}"))->m_pointShape = 9;
    EXPECT_EQ(dynamic_cast<ScatterProperty_3D*>(p->m_mapSavedProperty.value("{series}"))->m_pointShape, 4);

    const auto saved = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(saved);
    ASSERT_TRUE(back);
    // The cast asks for the row set class itself, so the file must have kept which kind of node it
    // was.
    auto* loaded = qobject_cast<NodeMatrixRowSetPlot_3D*>(back->FindNodeInThatNotdeAndChildTree(p->GetGUID()));
    ASSERT_TRUE(loaded);
    expectSame(*p, *loaded);
    EXPECT_EQ(dynamic_cast<ScatterProperty_3D*>(loaded->m_mapSavedProperty.value("{series}"))->m_pointSz, 0.1);
    // Rows 0 and 2 were picked by index; what has to come back is their GUIDs.
    EXPECT_EQ(loaded->getRowGUIDs(), p->getRowGUIDs());
}

TEST(PlotNode3DXml, FreshNodeLayout)
{
    VltTest::WriteSession session;
    NodeMatrixSubSetPlot_3D p("P");
    QDomDocument doc;
    QDomElement e = VltTest::newRoot(doc);
    p.Save2XML_Content(doc, e);
    EXPECT_EQ(e.attribute("savedProperty_mapSize_3D"), QString("6"));
    // In sorted key order, the order in which the map is written. The number in the element name
    // is just the position, so an added key that sorts earlier shifts the ones after it.
    const char* keys[] = {"m_axisXGUID",      "m_axisYGUID",         "m_axisZGUID",
                          "m_plotTittleGUID", "m_scatterLegendGuid", "m_scatterRootGuid"};
    const char* tags[] = {"AxisXType",     "AxisYType",         "AxisZType",
                          "PlotTitleType", "ScatterLegendType", "ScatterRootPropertyType"};
    for (int i = 0; i < 6; ++i) {
        // A missing child gives a null element whose attributes are empty, so the comparisons fail
        // cleanly without a separate check.
        const QDomElement entry = e.firstChildElement(QString("savedProperty_Node_3D%1").arg(i));
        EXPECT_EQ(entry.attribute("Key"), QString(keys[i]));
        EXPECT_EQ(entry.attribute("DerivedClsType"), QString(tags[i]));
    }
    EXPECT_FALSE(e.firstChildElement("PlotInterface").isNull());
    EXPECT_FALSE(e.firstChildElement("othersMembersVariables_3D").isNull());
}

TEST(PlotNode3DXml, HandWrittenEntries)
{
    // A factory node, so the map already holds six records when the read begins.
    std::unique_ptr<NodeBase> made(NodeFactrory::CreateNode(NodeBase::NT_NodeMatrixSubSetPlot_3D));
    auto* p = qobject_cast<NodeMatrixSubSetPlot_3D*>(made.get());
    ASSERT_TRUE(p);
    QDomDocument doc;
    // Covers a title with one attribute, the same key twice, and a tag that no record kind uses.
    QDomElement e = plottest::parse(
        doc, "<Node savedProperty_mapSize_3D='4'><PlotInterface plotCurveType='6'/>"
             "<savedProperty_Node_3D0 DerivedClsType='PlotTitleType' Key='m_plotTittleGUID'>"
             "<Value m_fontPointSize='14'/></savedProperty_Node_3D0>"
             "<savedProperty_Node_3D1 DerivedClsType='ScatterPropertyType' Key='s'><Value/></savedProperty_Node_3D1>"
             "<savedProperty_Node_3D2 DerivedClsType='ScatterPropertyType' Key='s'>"
             "<Value m_pointSz='0.5'/></savedProperty_Node_3D2>"
             "<savedProperty_Node_3D3 DerivedClsType='AxisWType' Key='w'><Value/></savedProperty_Node_3D3></Node>");
    p->ReadFromXML_Content(e);
    // Of the six earlier records just the title key is left, so reading replaces the whole map.
    // The unknown tag is skipped, and the two entries for "s" end as one.
    EXPECT_EQ(p->m_mapSavedProperty.keys(), QStringList({"m_plotTittleGUID", "s"}));
    auto* title = dynamic_cast<PlotTittleProperty_3D*>(p->m_mapSavedProperty.value("m_plotTittleGUID"));
    ASSERT_TRUE(title);
    // A missing text reads as empty, while a missing colour, as checked below, comes out as the
    // default light gray. Text and colours therefore need separate treatment when a field is
    // added.
    EXPECT_TRUE(title->m_plotTittleName.isEmpty());
    EXPECT_EQ(title->m_fontPointSize, 14);
    EXPECT_EQ(title->m_backgroundColor, QColor(Qt::lightGray));
    auto* series = dynamic_cast<ScatterProperty_3D*>(p->m_mapSavedProperty.value("s"));
    ASSERT_TRUE(series);
    // 0.5 comes from the second entry with the key "s"; the first one had no size at all.
    EXPECT_EQ(series->m_pointSz, 0.5);
    EXPECT_EQ(series->m_pointShape, 0);
    EXPECT_EQ(series->m_itemColor, QColor(0, 128, 0));
    // Without an othersMembersVariables_3D element the three selections stand at 0, 1 and 2, not
    // all at 0.
    EXPECT_EQ(p->m_selectX, 0);
    EXPECT_EQ(p->m_selectY, 1);
    EXPECT_EQ(p->m_selectZ, 2);
    EXPECT_EQ(p->GetIcon(), Icons::Instance()->getPlotTypeIcon(6));
}
