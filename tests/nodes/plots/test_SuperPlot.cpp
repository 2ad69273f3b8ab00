/*
 * Drives the curve-based plot nodes through their setters, a clone, a project file and
 * hand-written XML, and checks what each route leaves behind. Curves are keyed by GUID strings: a
 * setter called with a new key registers it in curveGuidVec and gives it a styled property set,
 * while reading an unknown key changes nothing. The external node is given one matrix for a curve
 * and starts with style 0; the internal one is given an X and a Y matrix and starts with style 1.
 */
#include "../matrix/ProjectRoundTrip.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "plots/SuperNodeMatrixSubSetPlot.h"
#include "project/NodeProject.h"

#include <QDomDocument>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;

TEST(SuperPlot, FreshExternalNode)
{
    SuperNodeMatrixSubSetPlotExternal p("Custom");
    EXPECT_TRUE(p.curveGuidVec().isEmpty());
    EXPECT_EQ(p.plotCurveType(), 1);
    EXPECT_EQ(p.plotExteriorInteriorType(), 0);
    EXPECT_TRUE(p.bIsAlgorithmPlot);
    EXPECT_EQ(p.m_mapSavedProperty.size(), 12);
    auto* legend = dynamic_cast<LegendProperty*>(p.m_mapSavedProperty.value("m_legendGUID"));
    ASSERT_TRUE(legend);
    EXPECT_FALSE(legend->bLegendOutside);
    EXPECT_EQ(legend->m_vAlign, 3);
    EXPECT_EQ(legend->m_hAlign, 1);
    p.resetDescription(true);
    EXPECT_EQ(p.GetDescription(), QString("Name:Custom\nPlot Number:0\nInternal Plot / External Plot:External\n"));
    p.superInfo().m_plotNumber = "2";
    p.superInfo().m_plotDescriptions = QStringList{"first", "second"};
    p.resetDescription(false);
    // The descriptions are numbered from 1 in list order, so "first" becomes Plot 1 and "second"
    // Plot 2; endsWith leaves the changed plot number out of the comparison.
    EXPECT_TRUE(p.GetDescription().endsWith("External\n\nPlot 1)\nfirst\nPlot 2)\nsecond"));
    EXPECT_EQ(p.GetNodeType(), NodeBase::NT_SuperNodeMatrixSubSetPlotExternal);
}

TEST(SuperPlot, CurvesRegisterOnceAndStyleInOrder)
{
    SuperNodeMatrixSubSetPlotExternal p("E");
    p.setName("{a}", "first");
    p.setIsPlotEachRow("{a}", true);
    // Two setters with the same key leave one entry, so setting more fields of a curve does not
    // add it again.
    ASSERT_EQ(p.curveGuidVec().size(), 1);
    ASSERT_TRUE(p.superProperty("{a}"));
    EXPECT_EQ(p.style("{a}"), 0);
    EXPECT_EQ(static_cast<LineProperty*>(p.superProperty("{a}")->getProperty(0))->m_lineColor, QColor(Qt::blue));
    // A matrix also registers its curve, and the second curve gets the next default colour, red
    // after blue.
    p.setNodeMatrix("{b}", new NodeMatrix("B", arma::Mat<double>(2, 2, arma::fill::ones), true, true));
    EXPECT_EQ(p.curveGuidVec().size(), 2);
    EXPECT_EQ(static_cast<LineProperty*>(p.superProperty("{b}")->getProperty(0))->m_lineColor, QColor(Qt::red));
    // Unknown curves read as empty.
    EXPECT_TRUE(p.name("{z}").isEmpty());
    EXPECT_FALSE(p.isPlotEachRow("{z}"));
    EXPECT_EQ(p.nodeMatrix("{z}"), nullptr);
    EXPECT_EQ(p.style("{z}"), 0);
    p.setSuperProperty("{c}", new SuperProperty(false));
    // Two curves plus "{c}" make three, which also shows that reading "{z}" above registered
    // nothing.
    EXPECT_EQ(p.curveGuidVec().size(), 3);

    SuperNodeMatrixSubSetPlotInternal q("I");
    q.setName("{x}", "pair");
    EXPECT_EQ(q.style("{x}"), 1);
}

TEST(SuperPlot, InternalNodeSurvivesProjectFileAndClone)
{
    NodeProject project("Project");
    auto* p = new SuperNodeMatrixSubSetPlotInternal("I");
    project.PushBackChildNode(p);
    p->setName("{a}", "first");
    p->setIsPlotEachRow("{a}", true);
    p->setNodeMatrixX("{a}", new NodeMatrix("X", arma::Mat<double>{{1, 2}, {3, 4}}, true, true));
    p->setNodeMatrixY("{a}", new NodeMatrix("Y", arma::Mat<double>{{5, 6, 7}}, true, true));
    p->setName("{b}", "without matrices");
    p->superProperty("{b}")->setStyle(SuperProperty::Bar);
    // getProperty is indexed by the style value, so the static_cast is right only while slot 4
    // holds the bar record and slot 1 the dot record.
    static_cast<BarProperty*>(p->superProperty("{b}")->getProperty(SuperProperty::Bar))->m_penWidth = 9;
    static_cast<DotProperty*>(p->superProperty("{a}")->getProperty(SuperProperty::Dot))->m_symbolSize = 12;

    // Shared by the clone and the reloaded node. A failed ASSERT returns from the lambda only, so
    // the test itself goes on after it.
    auto check = [](SuperNodeMatrixSubSetPlotInternal& n) {
        ASSERT_EQ(n.curveGuidVec(), QVector<QString>({"{a}", "{b}"}));
        EXPECT_EQ(n.name("{a}"), QString("first"));
        EXPECT_TRUE(n.isPlotEachRow("{a}"));
        EXPECT_FALSE(n.isPlotEachRow("{b}"));
        ASSERT_TRUE(n.nodeMatrixX("{a}") && n.nodeMatrixY("{a}"));
        EXPECT_TRUE(arma::approx_equal(*n.nodeMatrixX("{a}")->getMat(), arma::Mat<double>{{1, 2}, {3, 4}}, "absdiff", 0));
        EXPECT_TRUE(arma::approx_equal(*n.nodeMatrixY("{a}")->getMat(), arma::Mat<double>{{5, 6, 7}}, "absdiff", 0));
        EXPECT_EQ(n.style("{a}"), SuperProperty::Dot);
        EXPECT_EQ(static_cast<DotProperty*>(n.superProperty("{a}")->getProperty(1))->m_symbolSize, 12);
        EXPECT_EQ(n.style("{b}"), SuperProperty::Bar);
        EXPECT_EQ(static_cast<BarProperty*>(n.superProperty("{b}")->getProperty(4))->m_penWidth, 9);
    };

    std::unique_ptr<NodeBase> copy(p->Clone());
    auto* c = qobject_cast<SuperNodeMatrixSubSetPlotInternal*>(copy.get());
    ASSERT_TRUE(c);
    check(*c);
    // Equal contents at a different address: the clone has its own matrix.
    EXPECT_NE(c->nodeMatrixX("{a}"), p->nodeMatrixX("{a}"));

    const auto saved = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(saved);
    ASSERT_TRUE(back);
    auto* loaded =
        qobject_cast<SuperNodeMatrixSubSetPlotInternal*>(back->FindNodeInThatNotdeAndChildTree(p->GetGUID()));
    ASSERT_TRUE(loaded);
    check(*loaded);
    // "{b}" was given no matrix, yet after loading it has an X matrix object, so a null test
    // cannot tell such a curve from one with data.
    EXPECT_TRUE(loaded->nodeMatrixX("{b}"));
}

TEST(SuperPlot, MissingCurveElementsAreSkipped)
{
    std::unique_ptr<NodeBase> made(NodeFactrory::CreateNode(NodeBase::NT_SuperNodeMatrixSubSetPlotExternal));
    auto* p = qobject_cast<SuperNodeMatrixSubSetPlotExternal*>(made.get());
    ASSERT_TRUE(p);
    QDomDocument doc;
    // The size promises two billion curves while just one element exists, so the missing indexes
    // must be skipped and "{a}" alone registered. The element carries the tag of the internal node
    // though an external node reads it, and the flag value 3 counts as true.
    ASSERT_TRUE(doc.setContent(QString("<Node><SuperNodeMatrixSubSetPlotInternal m_curveGuidVec_Size='2000000000'>"
                                       "<m_curveGuidVec0 Key='{a}' m_name='only' m_isPlotEachRow='3'/>"
                                       "</SuperNodeMatrixSubSetPlotInternal></Node>")));
    QDomElement e = doc.documentElement();
    p->ReadFromXML_Content(e);
    ASSERT_EQ(p->curveGuidVec(), QVector<QString>({"{a}"}));
    EXPECT_EQ(p->name("{a}"), QString("only"));
    EXPECT_TRUE(p->isPlotEachRow("{a}"));
    ASSERT_TRUE(p->nodeMatrix("{a}"));
    EXPECT_EQ(p->style("{a}"), 0);
}
