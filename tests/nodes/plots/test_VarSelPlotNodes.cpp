// The variable-selection plot nodes: every code gives its class with its
// fixed series keys and default styling, which survive cloning and the
// project file; damaged elements fall back to the defaults.

#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"
#include "PlotTestHelpers.h"
#include "core/NodeFactrory.h"
#include "plots/varsel/NodeVarSelPlots.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"
#include "varsel/NodeCommandVarSel.h"

#include <QDomDocument>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace VLT::Interfaces;

namespace {

struct Code
{
    int type;
    const char* className;
};

// The codes 0x40100c, 0x402002, 0x402003 and 0x402006 are left out: the factory makes no node for
// them, as a later test checks. A new node class needs a row here and a new count in the size
// check.
const Code kCodes[] = {
    {0x401000, "NodeVarSelPlot_UVE_OPLS"},
    {0x401001, "NodeVarSelPlot_UVE_OPLSDA"},
    {0x401002, "NodeVarSelPlot_UVE_PCR"},
    {0x401003, "NodeVarSelPlot_UVE_PLS"},
    {0x401004, "NodeVarSelPlot_UVE_PLSDA"},
    {0x401005, "NodeVarSelPlot_VIP_OPLS"},
    {0x401006, "NodeVarSelPlot_VIP_OPLSDA"},
    {0x401007, "NodeVarSelPlot_VIP_PCR"},
    {0x401008, "NodeVarSelPlot_VIP_PLS"},
    {0x401009, "NodeVarSelPlot_VIP_PLSDA"},
    {0x40100a, "NodeVarSelPlot_SR_OPLS"},
    {0x40100b, "NodeVarSelPlot_SR_OPLSDA"},
    {0x40100d, "NodeVarSelPlot_SR_PLS"},
    {0x40100e, "NodeVarSelPlot_SR_PLSDA"},
    {0x40100f, "NodeVarSelPlot_MCUVE_OPLS"},
    {0x401010, "NodeVarSelPlot_MCUVE_OPLSDA"},
    {0x401011, "NodeVarSelPlot_MCUVE_PCR"},
    {0x401012, "NodeVarSelPlot_MCUVE_PLS"},
    {0x401013, "NodeVarSelPlot_MCUVE_PLSDA"},
    {0x401014, "NodeVarSelPlot_FisherCoefficient"},
    {0x401015, "NodeVarSelPlot_MIA_SVC"},
    {0x401016, "NodeVarSelPlot_MIA_SVR"},
    {0x401017, "NodeVarSelPlot_MWPLS"},
    {0x401018, "NodeVarSelPlot_RandomFrogPLS"},
    {0x401019, "NodeVarSelPlot_RandomFrogPLSDA"},
    {0x40101a, "NodeVarSelPlot_Splot_OPLS"},
    {0x40101b, "NodeVarSelPlot_Splot_OPLSDA"},
    {0x40101c, "NodeVarSelPlot_UnweightedW"},
    {0x40101d, "NodeVarSelPlot_WeightedW"},
    {0x40101e, "NodeVarSelPlot_CarsPLS"},
    {0x40101f, "NodeVarSelPlot_StepMLR"},
    {0x402000, "NodeVarSelPlot_UVE_PLS2"},
    {0x402001, "NodeVarSelPlot_UVE_PLS2DA"},
    {0x402004, "NodeVarSelPlot_MWPLS2"},
    {0x402005, "NodeVarSelPlot_MWOPLS"},
    {0x402007, "NodeVarSelPlot_MWPLSDA"},
    {0x402008, "NodeVarSelPlot_MWPLS2DA"},
    {0x402009, "NodeVarSelPlot_MWPCR"},
};

// Ties together the three things that must agree for one series: the key the node holds now, the
// record its typed member points to, and the name of the key member, which is also the default
// key.
struct Series
{
    QString key;
    PropertyBase* record;
    const char* defaultKey;
};

// The keys are copied but the records are the node's own, so the list is valid only while the node
// lives and its records are not replaced.
std::vector<Series> seriesOf(NodeVarSelPlotBase& p)
{
    std::vector<Series> s = {
        {p.m_basicResultLineGUID, p.m_basicResultLineProperty, "m_basicResultLineGUID"},
        {p.m_horizontalLineGUID, p.m_horizontalLineProperty, "m_horizontalLineGUID"},
        {p.m_horizontalLine2GUID, p.m_horizontalLine2Property, "m_horizontalLine2GUID"},
        {p.m_choosedMarkGUID, p.m_choosedMarkProperty, "m_choosedMarkGUID"},
        {p.m_forceIncludeMarkGUID, p.m_forceIncludeMarkProperty, "m_forceIncludeMarkGUID"},
        {p.m_forceExcludeMarkGUID, p.m_forceExcludeMarkProperty, "m_forceExcludeMarkGUID"},
        {p.m_noiseGUID, p.m_noiseProperty, "m_noiseGUID"},
    };
    // Nodes of the S-plot kind carry an eighth series; for the other nodes the cast gives null and
    // seven remain.
    if (auto* sp = qobject_cast<NodeVarSelSPlotBase*>(&p))
        s.push_back({sp->m_allVarBasicLineGUID, sp->m_allVarBasicLineProperty, "m_allVarBasicLineGUID"});
    return s;
}

// A node reaches each record in two ways, through a typed member and through the map under its
// key. Both must lead to the same object, or a change made through the member would not reach the
// map. A failed ASSERT ends this helper only.
void expectSeriesInOwnMap(NodeVarSelPlotBase& p)
{
    for (const Series& s : seriesOf(p)) {
        EXPECT_EQ(s.key, QString::fromLatin1(s.defaultKey));
        ASSERT_TRUE(s.record) << s.defaultKey;
        EXPECT_EQ(p.m_mapSavedProperty.value(s.key), s.record) << s.defaultKey;
    }
}

// The attributes of each element the node's content writes after the plot's own.
QMap<QString, QMap<QString, QString>> elementsOf(NodeVarSelPlotBase& p)
{
    QDomDocument doc;
    QDomElement root = VltTest::newRoot(doc);
    VltTest::WriteSession session;
    p.Save2XML_Content(doc, root);
    QMap<QString, QMap<QString, QString>> out;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!e.tagName().startsWith("NodeVarSel"))
            continue;
        const QDomNamedNodeMap a = e.attributes();
        for (int i = 0; i < a.count(); ++i)
            out[e.tagName()].insert(a.item(i).nodeName(), a.item(i).nodeValue());
    }
    return out;
}

// Takes a plain int so that codes from the table can be passed; gives null when the factory makes
// no node.
std::unique_ptr<NodeVarSelPlotBase> make(int type)
{
    return std::unique_ptr<NodeVarSelPlotBase>(
        qobject_cast<NodeVarSelPlotBase*>(NodeFactrory::CreateNode(NodeBase::NodeType(type))));
}

} // namespace

TEST(VarSelPlotNodes, EveryCodeGivesItsClassWithFixedKeysThatCloneAndReload)
{
    ASSERT_EQ(std::size(kCodes), 38u);
    NodeProject project("Project");
    auto* folder = new NodeFoldPlots(&project);
    // Declared after the project and so destroyed before it, while the nodes in the project still
    // refer to it; their reference clears itself when the command goes.
    NodeCommandVarSel command("Selection", nullptr);
    std::vector<NodeVarSelPlotBase*> saved;
    for (const Code& code : kCodes) {
        SCOPED_TRACE(code.className);
        std::unique_ptr<NodeVarSelPlotBase> node = make(code.type);
        ASSERT_TRUE(node);
        // Qt reports the class name with its namespaces, so the prefix has to be added to the name
        // from the table.
        EXPECT_EQ(std::string(node->metaObject()->className()), std::string("VLT::Interfaces::") + code.className);
        EXPECT_EQ(int(node->GetNodeType()), code.type);
        EXPECT_TRUE(node->bIsAlgorithmPlot);
        EXPECT_TRUE(node->bIsKeepRibbonPageEnabled);
        EXPECT_EQ(node->plotCurveType(), PlotStick);
        EXPECT_FALSE(node->m_pNodeCommandVarSel);
        expectSeriesInOwnMap(*node);

        const bool splot = QString(code.className).contains("Splot");
        // The count comes from the class hierarchy and the expected value from the class name, so
        // a node derived from the wrong base shows up here.
        EXPECT_EQ(seriesOf(*node).size(), splot ? 8u : 7u);
        // Each attribute holds its own name; the S-plot adds its own element.
        const auto elements = elementsOf(*node);
        ASSERT_EQ(elements.size(), splot ? 2 : 1);
        const auto base = elements.value("NodeVarSelPlotBase");
        EXPECT_EQ(base.size(), 7);
        for (auto it = base.cbegin(); it != base.cend(); ++it)
            EXPECT_EQ(it.key(), it.value());
        if (splot) {
            // The extra element is tagged with the concrete class name, not with that of the
            // shared S-plot base.
            EXPECT_EQ(elements.value(code.className).value("m_allVarBasicLineGUID"), "m_allVarBasicLineGUID");
        }

        node->m_pNodeCommandVarSel = &command;
        // The noise line is red by default, so green in the copy and in the reloaded node shows
        // that the record was carried over and not built afresh.
        node->m_noiseProperty->m_lineColor = Qt::green;
        node->m_choosedMarkProperty->m_symbolSize = 11;
        std::unique_ptr<NodeBase> copy(node->Clone());
        auto* c = qobject_cast<NodeVarSelPlotBase*>(copy.get());
        ASSERT_TRUE(c);
        EXPECT_EQ(std::string(c->metaObject()->className()), std::string(node->metaObject()->className()));
        // The copy refers to the same command and does not get one of its own.
        EXPECT_EQ(c->m_pNodeCommandVarSel, &command);
        expectSeriesInOwnMap(*c);
        EXPECT_EQ(c->m_noiseProperty->m_lineColor, QColor(Qt::green));
        // The contents must match while, in the loop below, no record object may be shared:
        // otherwise restyling the copy would change its source.
        EXPECT_EQ(plottest::records2D(c->m_mapSavedProperty), plottest::records2D(node->m_mapSavedProperty));
        for (const PropertyBase* r : c->m_mapSavedProperty)
            EXPECT_FALSE(node->m_mapSavedProperty.values().contains(const_cast<PropertyBase*>(r)));

        // The node passes to the folder here, so the unique_ptr must let go first; saved keeps
        // plain pointers for the comparison after the reload.
        NodeVarSelPlotBase* kept = node.release();
        folder->PushBackChildNode(kept);
        saved.push_back(kept);
    }

    // One save covers all the nodes, and they still refer to the command at this point, so the
    // empty reference after loading comes from the file.
    const auto file = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    for (NodeVarSelPlotBase* s : saved) {
        SCOPED_TRACE(s->metaObject()->className());
        auto* loaded = qobject_cast<NodeVarSelPlotBase*>(back->FindNodeInThatNotdeAndChildTree(s->GetGUID()));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(std::string(loaded->metaObject()->className()), std::string(s->metaObject()->className()));
        expectSeriesInOwnMap(*loaded);
        // Not saved: the window sets it again when it opens the node.
        EXPECT_FALSE(loaded->m_pNodeCommandVarSel);
        EXPECT_EQ(loaded->m_noiseProperty->m_lineColor, QColor(Qt::green));
        EXPECT_EQ(loaded->m_choosedMarkProperty->m_symbolSize, 11);
        EXPECT_EQ(plottest::records2D(loaded->m_mapSavedProperty), plottest::records2D(s->m_mapSavedProperty));
    }
}

TEST(VarSelPlotNodes, DefaultsUnusedCodesAndTheGuardedCommand)
{
    auto node = make(NodeBase::NT_NodeVarSelPlot_UVE_PLS);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->m_horizontalLineProperty->m_lineColor, QColor(Qt::black));
    EXPECT_EQ(node->m_horizontalLine2Property->m_lineColor, QColor(Qt::black));
    EXPECT_EQ(node->m_noiseProperty->m_lineColor, QColor(Qt::red));
    EXPECT_EQ(node->m_choosedMarkProperty->m_symbolBrushColor, QColor(Qt::red));
    EXPECT_EQ(node->m_forceIncludeMarkProperty->m_symbolBrushColor, QColor(Qt::yellow));
    EXPECT_EQ(node->m_forceExcludeMarkProperty->m_symbolShapeStyle, 9);
    EXPECT_EQ(node->m_forceExcludeMarkProperty->m_symbolPenColor, QColor(Qt::darkMagenta));
    // Every series starts its colour sequence afresh.
    EXPECT_EQ(node->m_basicResultLineProperty->m_lineColor, LineProperty(true).m_lineColor);
    auto splot = make(NodeBase::NT_NodeVarSelPlot_Splot_OPLSDA);
    ASSERT_TRUE(splot);
    EXPECT_EQ(qobject_cast<NodeVarSelSPlotBase*>(splot.get())->m_allVarBasicLineProperty->m_symbolBrushColor,
              QColor(Qt::blue));

    // These are the gaps in the table of codes; the factory must answer null for them and not fall
    // back to a base plot node.
    for (int unused : {0x40100c, 0x402002, 0x402003, 0x402006}) {
        EXPECT_EQ(NodeFactrory::CreateNode(NodeBase::NodeType(unused)), nullptr) << std::hex << unused;
    }

    // The command reference does not outlive the command.
    auto command = std::make_unique<NodeCommandVarSel>("Selection", nullptr);
    // The member is a guarded reference: once reset destroys the command it reads as empty, not as
    // a dangling pointer.
    node->m_pNodeCommandVarSel = command.get();
    command.reset();
    EXPECT_FALSE(node->m_pNodeCommandVarSel);
}

// Each case saves a node, spoils the XML and reads it into a fresh node. The keys live in the
// NodeVarSelPlotBase element and the records elsewhere in the content, which is why a saved symbol
// size survives even when the whole element is removed: the default key still finds its record.
TEST(VarSelPlotNodes, DamagedElementsFallBackToTheDefaultSeries)
{
    struct Damage
    {
        const char* name;
        void (*apply)(QDomElement& root);
    };
    const Damage damages[] = {
        {"no element", [](QDomElement& root) { root.removeChild(root.firstChildElement("NodeVarSelPlotBase")); }},
        {"no key", [](QDomElement& root) { root.firstChildElement("NodeVarSelPlotBase").removeAttribute("m_noiseGUID"); }},
        {"key of a dot series",
         [](QDomElement& root) {
             // The key exists in the map but leads to a dot record, while the noise series needs a
             // line record; the reader must notice the wrong type and go back to "m_noiseGUID".
             root.firstChildElement("NodeVarSelPlotBase").setAttribute("m_noiseGUID", "m_choosedMarkGUID");
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        auto node = make(NodeBase::NT_NodeVarSelPlot_MWPCR);
        ASSERT_TRUE(node);
        node->m_choosedMarkProperty->m_symbolSize = 12;
        QDomDocument doc;
        QDomElement root = VltTest::newRoot(doc);
        QByteArray bytes;
        {
            VltTest::WriteSession session;
            node->Save2XML_Content(doc, root);
            // The bytes have to be taken while the session is alive, and the block ends it before
            // the read session starts.
            bytes = session.bytes();
        }
        d.apply(root);
        auto back = make(NodeBase::NT_NodeVarSelPlot_MWPCR);
        VltTest::ReadSession session(bytes);
        back->ReadFromXML_Content(root);
        expectSeriesInOwnMap(*back);
        EXPECT_EQ(back->m_noiseProperty->m_lineColor, QColor(Qt::red));
        // The other series keep what was saved.
        EXPECT_EQ(back->m_choosedMarkProperty->m_symbolSize, 12);
    }
}
