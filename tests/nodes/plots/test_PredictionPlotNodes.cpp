// The plot nodes of prediction and validation nodes: every code gives its
// class, whose window state and series styling survive cloning and the
// project file; the written defaults; the biplot's scaled copies.

#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"
#include "PlotTestHelpers.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "plots/results/PredictionBasePlots.h"
#include "plots/results/ValidationResultPlots.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QDomDocument>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace VLT::Interfaces;

namespace {

using Series = std::vector<PropertyBase*>;

// One row of the table that drives the two looping tests below. A row pairs a type number for the
// factory with the class and XML element expected from it, two flags, and two callbacks that reach
// class-specific members through a NodeBase reference. The loops themselves therefore hold no
// per-class code; a new plot needs a row here and a higher count in the first test.
struct Code
{
    int type;
    const char* className;
    // Tag of the element holding the state, which can differ from className: the orthogonal biplot
    // writes NodePredictionBaseBiplot, and the SVC and SVR plots write the element of their common
    // base.
    const char* element;
    bool predictionPlot;
    // Compared with the Qt property IsNeedSynchronous read through toBool(), so false here also
    // matches a node on which the property was not set.
    bool synchronous;
    // Must move at least one written attribute off its initial value, because the first test
    // demands that the state differ afterwards. Otherwise a clone or a reload that fell back to
    // defaults would pass unnoticed.
    std::function<void(NodeBase&)> change;
    // Run again on the original, its clone and the reloaded node, so it has to read the pointers
    // from the node it is given. It must return at least one record, since the first test restyles
    // front().
    std::function<Series(NodeBase&)> series;
};

// Precondition: n is a T or derives from it. qobject_cast gives null for another class, and the
// result is dereferenced without a check, so the type number and the callbacks of a row have to
// agree.
template <typename T>
T& as(NodeBase& n)
{
    return *qobject_cast<T*>(&n);
}

// For plots with two series reachable through the common getters. The first getter's record ends
// up at the front and is thus the one that gets restyled; rows with one or three series build
// their list by hand.
Series pair(NodeMatrixSubSetPlot& p)
{
    return {p.getProperty1(), p.getProperty2()};
}

// The function-local static is built on the first call and lives until the program ends, so
// addresses of its rows stay valid. The first test relies on this when it stores pointers to rows
// across its two loops.
const std::vector<Code>& codes()
{
    static const std::vector<Code> table = {
        {0x401021, "NodePredictionBaseScores", "NodePredictionBaseScores", true, false,
         [](NodeBase& n) {
             auto& p = as<NodePredictionBaseScores>(n);
             // The four values all differ from the fresh ones: X index 0 becomes 2, the second
             // action goes from 1 to 0, the percent index from 3 to 1 and the percent flag from 0
             // to 1.
             p.m_indexXComboBox = 2;
             p.m_preAction = false;
             p.m_indexComboBoxPercentValue = 1;
             p.m_ComboBoxPercentValue = true;
         },
         [](NodeBase& n) { return pair(as<NodePredictionBaseScores>(n)); }},
        {0x401022, "NodePredictionBaseXExplainedResiduals", "NodePredictionBaseXExplainedResiduals", true, true,
         [](NodeBase& n) {
             auto& p = as<NodePredictionBaseXExplainedResiduals>(n);
             p.m_eAction = false;
             p.m_rAction = true;
             p.m_preAction = true;
         },
         [](NodeBase& n) { return pair(as<NodePredictionBaseXExplainedResiduals>(n)); }},
        {0x401023, "NodePredictionBaseHotellingT2Leverage", "NodePredictionBaseHotellingT2Leverage", true, true,
         [](NodeBase& n) {
             auto& p = as<NodePredictionBaseHotellingT2Leverage>(n);
             // Swaps the two exclusive-looking flags, which start as 1 and 0, and moves both
             // numbers: the component index from 1 to 4 and the percent index from 3 to 0. Zero is
             // a useful target because a reader that skipped the attribute would leave 3.
             p.m_t2Action = false;
             p.m_levAction = true;
             p.m_comboboxIndex = 4;
             p.m_comboboxIndexPrecent = 0;
         },
         [](NodeBase& n) { return pair(as<NodePredictionBaseHotellingT2Leverage>(n)); }},
        {0x401024, "NodePredictionBasePredicted", "NodePredictionBasePredicted", true, false,
         [](NodeBase& n) {
             auto& p = as<NodePredictionBasePredicted>(n);
             p.m_optimalAction = false;
             p.m_comboboxIndex_PC_N = 5;
             p.m_preAction = true;
         },
         [](NodeBase& n) { return pair(as<NodePredictionBasePredicted>(n)); }},
        {0x401025, "NodePredictionBaseXSampleExplainedResiduals", "NodePredictionBaseXSampleExplainedResiduals", true,
         true,
         [](NodeBase& n) {
             auto& p = as<NodePredictionBaseXSampleExplainedResiduals>(n);
             p.m_rAction = true;
             p.m_optimalAction = false;
             p.m_comboboxIndex = 6;
         },
         [](NodeBase& n) { return pair(as<NodePredictionBaseXSampleExplainedResiduals>(n)); }},
        {0x401026, "NodePredictionBaseInfluence2", "NodePredictionBaseInfluence2", true, false,
         [](NodeBase& n) {
             auto& p = as<NodePredictionBaseInfluence2>(n);
             p.m_indexYComboBox = 3;
             p.m_levAction = true;
             p.m_calAction = false;
         },
         [](NodeBase& n) { return pair(as<NodePredictionBaseInfluence2>(n)); }},
        {0x401027, "NodePredictionBaseBiplot", "NodePredictionBaseBiplot", true, false,
         [](NodeBase& n) {
             auto& p = as<NodePredictionBaseBiplot>(n);
             p.m_indexYComboBox = 2;
             p.m_preAction = true;
             // This flag is written in the DOM form but is absent from the stream form's attribute
             // list, as the expected orders further down show.
             p.m_toOriginAction = true;
         },
         [](NodeBase& n) {
             auto& p = as<NodePredictionBaseBiplot>(n);
             // Three series, so the two-getter helper would miss the loadings. The calibration
             // record stands first and is the one restyled.
             return Series{p.m_calProperty, p.m_preProperty, p.m_loadingProperty};
         }},
        {0x401028, "NodePredictionBaseResiduals", "NodePredictionBaseResiduals", true, true,
         [](NodeBase& n) {
             auto& p = as<NodePredictionBaseResiduals>(n);
             p.m_comboboxIndex = 2;
             p.m_calAction = false;
         },
         [](NodeBase& n) { return pair(as<NodePredictionBaseResiduals>(n)); }},
        {0x401029, "NodePredictionBaseXYExplainedResiduals", "NodePredictionBaseXYExplainedResiduals", true, true,
         [](NodeBase& n) {
             auto& p = as<NodePredictionBaseXYExplainedResiduals>(n);
             p.m_xAction = false;
             p.m_yAction = true;
             p.m_calAction = true;
         },
         [](NodeBase& n) {
             auto& p = as<NodePredictionBaseXYExplainedResiduals>(n);
             // The new samples come first here, matching the order of the DOM attributes expected
             // below; the restyled record is therefore m_preProperty.
             return Series{p.m_preProperty, p.m_calProperty};
         }},
        {0x40102a, "NodeValidationPredictedReference", "NodeValidationPredictedReference", false, true,
         [](NodeBase& n) {
             auto& p = as<NodeValidationPredictedReference>(n);
             p.m_indexXComboBox = 1;
             p.m_optimalAction = false;
             // Not a series key but a reference that starts out empty, so this also covers a text
             // attribute going from empty to filled.
             p.m_RawdataGUID = "{raw}";
         },
         [](NodeBase& n) { return Series{as<NodeValidationPredictedReference>(n).m_valProperty}; }},
        {0x40102b, "NodePredictionOrthBiplot", "NodePredictionBaseBiplot", true, false,
         [](NodeBase& n) {
             // The node made for this code is a NodePredictionOrthBiplot, yet the cast goes to the
             // base biplot. That works because it derives from that class, and it is the reason
             // the row names the base class's element.
             auto& p = as<NodePredictionBaseBiplot>(n);
             p.m_indexXComboBox = 1;
             p.m_calAction = false;
         },
         [](NodeBase& n) {
             auto& p = as<NodePredictionBaseBiplot>(n);
             return Series{p.m_calProperty, p.m_preProperty, p.m_loadingProperty};
         }},
        {0x213010, "NodeSVCPredictedReference", "NodeModelPredictedReferenceBase", false, true,
         [](NodeBase& n) { as<NodeModelPredictedReferenceBase>(n).m_valAction = false; },
         [](NodeBase& n) {
             // The SVC and SVR rows cast to the shared base, which holds the series and the state.
             // What tells the two apart is the class name and the type number checked by the test.
             auto& p = as<NodeModelPredictedReferenceBase>(n);
             return Series{p.m_calProperty, p.m_valProperty};
         }},
        {0x214010, "NodeSVRPredictedReference", "NodeModelPredictedReferenceBase", false, true,
         [](NodeBase& n) { as<NodeModelPredictedReferenceBase>(n).m_indexYComboBox = 1; },
         [](NodeBase& n) {
             auto& p = as<NodeModelPredictedReferenceBase>(n);
             return Series{p.m_calProperty, p.m_valProperty};
         }},
    };
    return table;
}

// The attributes of the node's own element.
QMap<QString, QString> stateOf(NodeMatrixSubSetPlot& p, const QString& element)
{
    QDomDocument doc;
    QDomElement root = VltTest::newRoot(doc);
    // Stays alive across the save call, as it does around each direct content save in these tests.
    VltTest::WriteSession session;
    p.Save2XML_Content(doc, root);
    // QMap sorts by attribute name, so two states compare equal whatever order the attributes were
    // written in. Order is checked separately through streamOrder().
    QMap<QString, QString> out;
    // If no such element was written, this is a null element without attributes and the function
    // returns an empty map. Callers that need a real state check for emptiness, lest two empty
    // maps compare as equal.
    const QDomElement e = root.firstChildElement(element);
    const QDomNamedNodeMap a = e.attributes();
    for (int i = 0; i < a.count(); ++i)
        out.insert(a.item(i).nodeName(), a.item(i).nodeValue());
    return out;
}

// Attribute names of the node's element in the order the stream form writes them.
QStringList streamOrder(NodeMatrixSubSetPlot& p, const QString& element)
{
    QString text;
    {
        // The inner block ends the writer and the session before the text is parsed, and text is
        // declared outside so that it outlives both.
        QXmlStreamWriter writer(&text);
        VltTest::WriteSession session;
        // The content can consist of several sibling elements, whereas an XML document needs a
        // single root; this wrapper supplies it.
        writer.writeStartElement("Node");
        p.Save3XML_Content(writer);
        writer.writeEndElement();
    }
    QXmlStreamReader reader(text);
    // atEnd() also turns true on a parse error, so malformed output ends the loop and yields the
    // empty list, which then fails the comparison with the expected names.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == element) {
            QStringList names;
            // QXmlStreamAttributes keeps document order, unlike the sorted map of stateOf(), and
            // this is what makes the order testable.
            for (const QXmlStreamAttribute& a : reader.attributes())
                names << a.name().toString();
            return names;
        }
    }
    return {};
}

// Changes one visible property according to the record's concrete class. A null pointer or a
// record of some other class matches no branch and is left alone, so the call itself reports
// nothing.
void restyle(PropertyBase* r)
{
    if (auto* l = dynamic_cast<LineProperty*>(r))
        l->m_lineColor = Qt::green;
    else if (auto* s = dynamic_cast<InternalScatterColProperty*>(r))
        s->m_symbolSize = 13;
    else if (auto* d = dynamic_cast<DotProperty*>(r))
        d->m_symbolSize = 11;
}

// Looks for the very pointers, not equal contents, among the records of p. A clone whose series
// still pointed at the source's records would fail here even with identical styling.
void expectSeriesInOwnMap(NodeMatrixSubSetPlot& p, const Series& series)
{
    for (PropertyBase* r : series) {
        // A fatal failure leaves just this helper, not the test that called it; the remaining
        // series of the list are then not looked at.
        ASSERT_TRUE(r);
        EXPECT_TRUE(p.m_mapSavedProperty.values().contains(r));
    }
}

// The result is null when the factory returns null or a node that is not a NodeMatrixSubSetPlot,
// so callers assert it before use. Otherwise the caller owns the node until it releases it to a
// folder.
std::unique_ptr<NodeMatrixSubSetPlot> make(int type)
{
    return std::unique_ptr<NodeMatrixSubSetPlot>(
        qobject_cast<NodeMatrixSubSetPlot*>(NodeFactrory::CreateNode(NodeBase::NodeType(type))));
}

} // namespace

// The first loop creates, checks, alters and clones one node per row, then hands the altered
// original to the project. After the loop the project is saved once, reopened, and each reloaded
// node is compared with its original, which is still alive in the first project.
TEST(PredictionPlotNodes, EveryCodeGivesItsClassWhoseStateAndStylingCloneAndReload)
{
    // Pins the size of the table, so that a dropped row cannot quietly shrink the coverage. It has
    // to change together with the table.
    ASSERT_EQ(codes().size(), 13u);
    NodeProject project("Project");
    auto* folder = new NodeFoldPlots(&project);
    std::vector<std::pair<const Code*, NodeMatrixSubSetPlot*>> saved;
    for (const Code& code : codes()) {
        SCOPED_TRACE(code.className);
        std::unique_ptr<NodeMatrixSubSetPlot> node = make(code.type);
        ASSERT_TRUE(node);
        // metaObject() reports the name with its namespace, hence the prefix. Both sides become
        // std::string because comparing the char pointers would compare addresses.
        EXPECT_EQ(std::string(node->metaObject()->className()), std::string("VLT::Interfaces::") + code.className);
        EXPECT_EQ(int(node->GetNodeType()), code.type);
        EXPECT_TRUE(node->bIsAlgorithmPlot);
        EXPECT_EQ(node->bIsPredictionPlot, code.predictionPlot);
        EXPECT_EQ(node->property("IsNeedSynchronous").toBool(), code.synchronous);
        expectSeriesInOwnMap(*node, code.series(*node));

        // Has to be taken before change() runs, as it is the reference that proves the change
        // reached the written form. Its emptiness check also catches a wrong element name in the
        // row.
        const QMap<QString, QString> fresh = stateOf(*node, code.element);
        ASSERT_FALSE(fresh.isEmpty());
        code.change(*node);
        restyle(code.series(*node).front());
        const QMap<QString, QString> changed = stateOf(*node, code.element);
        EXPECT_NE(changed, fresh);

        std::unique_ptr<NodeBase> copy(node->Clone());
        auto* c = qobject_cast<NodeMatrixSubSetPlot*>(copy.get());
        ASSERT_TRUE(c);
        EXPECT_EQ(std::string(c->metaObject()->className()), std::string(node->metaObject()->className()));
        // The series are fetched from the clone, not reused from the original, so this tests that
        // the clone's members were pointed at the clone's own records.
        expectSeriesInOwnMap(*c, code.series(*c));
        // The series keys are among the compared attributes, so the clone has to keep the GUIDs of
        // the original and not merely its indices and flags.
        EXPECT_EQ(stateOf(*c, code.element), changed);
        EXPECT_EQ(plottest::records2D(c->m_mapSavedProperty), plottest::records2D(node->m_mapSavedProperty));
        // Equal styling is not enough: no record may be shared between the two maps, or restyling
        // one plot would alter the other. The const_cast merely matches the map's value type for
        // contains().
        for (const PropertyBase* r : c->m_mapSavedProperty)
            EXPECT_FALSE(node->m_mapSavedProperty.values().contains(const_cast<PropertyBase*>(r)));

        // The unique_ptr has to let go before the folder takes the node, otherwise the node would
        // be deleted at the end of this iteration while the folder and the saved list still point
        // to it.
        NodeMatrixSubSetPlot* kept = node.release();
        folder->PushBackChildNode(kept);
        saved.emplace_back(&code, kept);
    }

    const auto file = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    for (const auto& [code, s] : saved) {
        SCOPED_TRACE(code->className);
        // The lookup uses the GUID of the original, so it succeeds only if the node's own GUID
        // survived the file as well.
        auto* loaded = qobject_cast<NodeMatrixSubSetPlot*>(back->FindNodeInThatNotdeAndChildTree(s->GetGUID()));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(std::string(loaded->metaObject()->className()), std::string(s->metaObject()->className()));
        expectSeriesInOwnMap(*loaded, code->series(*loaded));
        EXPECT_EQ(stateOf(*loaded, code->element), stateOf(*s, code->element));
        EXPECT_EQ(plottest::records2D(loaded->m_mapSavedProperty), plottest::records2D(s->m_mapSavedProperty));
    }
}

TEST(PredictionPlotNodes, ACopyAndAReadTakeEveryStateField)
{
    // Every attribute of the node's own element moved off its initial value:
    // GUIDs renamed, 0 and 1 swapped (flags and numbers alike), other numbers
    // raised by one; the rest of the node's content stays as written.
    VltTest::VersionGuard version("1.1.0");
    for (const Code& code : codes()) {
        SCOPED_TRACE(code.className);
        std::unique_ptr<NodeMatrixSubSetPlot> node = make(code.type);
        ASSERT_TRUE(node);
        QDomDocument doc;
        QDomElement root = VltTest::newRoot(doc);
        {
            VltTest::WriteSession session;
            node->Save2XML_Content(doc, root);
        }
        QDomElement own = root.firstChildElement(code.element);
        ASSERT_FALSE(own.isNull());
        // The new values are collected first and set in a second loop, so the attribute map is not
        // altered while it is being walked.
        QMap<QString, QString> changed;
        const QDomNamedNodeMap a = own.attributes();
        for (int i = 0; i < a.count(); ++i) {
            const QString name = a.item(i).nodeName();
            const QString v = a.item(i).nodeValue();
            // Traced: "{...}" under m_calGUID becomes "{g-m_calGUID}", "1" becomes "0", "0"
            // becomes "1" and "3" becomes "4". An empty text, as m_RawdataGUID starts, converts to
            // 0 and so becomes "1". Putting the attribute name into the GUID keeps the series keys
            // distinct, so no key has to be replaced as a duplicate on reading.
            changed.insert(name, v.startsWith('{') ? QStringLiteral("{g-%1}").arg(name)
                                 : v == "1"        ? QStringLiteral("0")
                                                   : QString::number(v == "0" ? 1 : v.toInt() + 1));
        }
        ASSERT_FALSE(changed.isEmpty());
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            own.setAttribute(it.key(), it.value());
        // Reads back into the same node, which still holds its initial values. As each attribute
        // now differs from its initial value, a field the reader skips shows up in the comparison
        // as the old value.
        node->ReadFromXML_Content(root);
        EXPECT_EQ(stateOf(*node, code.element), changed);

        // Cloning the node in this fully altered state reveals a field missing from the copy,
        // which would show its constructed value instead.
        std::unique_ptr<NodeBase> copy(node->Clone());
        auto* c = qobject_cast<NodeMatrixSubSetPlot*>(copy.get());
        ASSERT_TRUE(c);
        EXPECT_EQ(stateOf(*c, code.element), changed);
    }
}

TEST(PredictionPlotNodes, FreshNodesWriteTheirInitialStateInOrder)
{
    // The values align with the end of names, not its beginning: leading names without a value are
    // series keys, whose GUIDs cannot be predicted and are checked for being filled. The scores
    // have 8 names and 6 values, hence 2 keys; the biplot has 8 and 5, hence 3.
    struct Case
    {
        int type;
        const char* element;
        QStringList names;
        QStringList values;
        // The stream form's order where it differs.
        QStringList stream = {};
    };
    const Case cases[] = {
        {0x401021, "NodePredictionBaseScores",
         {"m_calGUID", "m_preGUID", "m_indexXComboBox", "m_indexYComboBox", "m_calAction", "m_preAction",
          "m_indexComboBoxPercentValue", "m_ComboBoxPercentValue"},
         {"0", "1", "1", "1", "3", "0"}},
        {0x401023, "NodePredictionBaseHotellingT2Leverage",
         {"m_calGUID", "m_preGUID", "m_calAction", "m_preAction", "m_t2Action", "m_levAction", "m_optimalAction",
          "m_comboboxIndex", "m_comboboxIndexPrecent"},
         {"1", "0", "1", "0", "1", "1", "3"}},
        {0x401027, "NodePredictionBaseBiplot",
         {"m_calGUID", "m_preGUID", "m_loadingGUID", "m_indexXComboBox", "m_indexYComboBox", "m_calAction",
          "m_preAction", "m_toOriginAction"},
         {"0", "1", "1", "0", "0"},
         {"m_calGUID", "m_preGUID", "m_loadingGUID", "m_indexXComboBox", "m_indexYComboBox", "m_calAction",
          "m_preAction"}},
        {0x401024, "NodePredictionBasePredicted",
         {"m_calGUID", "m_preGUID", "m_calAction", "m_preAction", "m_optimalAction", "m_comboboxIndex_PC_N"},
         {"1", "0", "1", "0"}},
        {0x401026, "NodePredictionBaseInfluence2",
         {"m_calGUID", "m_preGUID", "m_indexXComboBox", "m_indexYComboBox", "m_calAction", "m_preAction",
          "m_t2Action", "m_levAction", "m_optimalAction"},
         {"0", "1", "1", "0", "1", "0", "1"}},
        {0x401028, "NodePredictionBaseResiduals",
         {"m_valGUID", "m_preGUID", "m_calAction", "m_preAction", "m_optimalAction", "m_comboboxIndex"},
         {"1", "0", "1", "1"}},
        {0x401022, "NodePredictionBaseXExplainedResiduals",
         {"m_calGUID", "m_preGUID", "m_calAction", "m_preAction", "m_eAction", "m_rAction"},
         {"1", "0", "1", "0"}},
        {0x401025, "NodePredictionBaseXSampleExplainedResiduals",
         {"m_calGUID", "m_preGUID", "m_calAction", "m_preAction", "m_eAction", "m_rAction", "m_optimalAction",
          "m_comboboxIndex"},
         {"1", "0", "1", "0", "1", "1"}},
        // The new samples first and shown, explained X variance first.
        {0x401029, "NodePredictionBaseXYExplainedResiduals",
         {"m_preGUID", "m_calGUID", "m_preAction", "m_calAction", "m_eAction", "m_rAction", "m_xAction",
          "m_yAction"},
         {"1", "0", "1", "0", "1", "0"},
         {"m_calGUID", "m_preGUID", "m_calAction", "m_preAction", "m_eAction", "m_rAction", "m_xAction",
          "m_yAction"}},
        {0x40102a, "NodeValidationPredictedReference",
         {"m_valGUID", "m_RawdataGUID", "m_PredictedGUID", "m_indexXComboBox", "m_indexYComboBox",
          "m_optimalAction"},
         {"", "", "0", "0", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        auto node = make(c.type);
        ASSERT_TRUE(node);
        // An empty stream list means both forms share one order. The biplot's stream form has 7
        // names against 8 in the DOM form, while the XY residuals have the same names with the
        // calibration ahead of the new samples.
        EXPECT_EQ(streamOrder(*node, c.element), c.stream.isEmpty() ? c.names : c.stream);
        const auto state = stateOf(*node, c.element);
        // The count catches what the lookups cannot: an extra attribute, or a missing one that is
        // expected to be empty, since value() returns an empty string for an unknown name.
        EXPECT_EQ(QStringList(state.keys()).size(), c.names.size());
        // The series keys come first; the rest are the values.
        const int keys = c.names.size() - c.values.size();
        // For the validation plot keys is 6 - 5 = 1, so m_valGUID must be filled while the other
        // two GUIDs are compared with an empty value below.
        for (int i = 0; i < keys; ++i)
            EXPECT_FALSE(state.value(c.names[i]).isEmpty()) << c.names[i].toStdString();
        for (int i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(state.value(c.names[keys + i]), c.values[i]) << c.names[keys + i].toStdString();
    }
    // The residual node's calibration series is known by the other key name.
    NodePredictionBaseResiduals residuals("R", nullptr);
    EXPECT_EQ(stateOf(residuals, "NodePredictionBaseResiduals").value("m_valGUID"), residuals.m_valGUID);
    EXPECT_EQ(residuals.getCurveGUID1(), residuals.m_valGUID);
}

TEST(PredictionPlotNodes, SeriesStylingListsAndFlags)
{
    NodePredictionBaseBiplot biplot("B", nullptr);
    EXPECT_TRUE(biplot.property("IsValidation").toBool());
    EXPECT_EQ(biplot.m_loadingProperty->m_symbolBrushColor, QColor(Qt::darkCyan));
    EXPECT_EQ(biplot.m_loadingProperty->m_symbolPenColor, QColor(Qt::darkCyan));
    EXPECT_EQ(biplot.m_loadingProperty->m_symbolShapeStyle, 0);
    // Only the two score sets are interior scatter series.
    EXPECT_EQ(biplot.getInteriorScatterColGUIDs(), QStringList({biplot.m_calGUID, biplot.m_preGUID}));

    // The calibration takes the first style, the new samples the next one.
    NodePredictionBaseScores scores("S", nullptr);
    // Compared with a freshly built record instead of a fixed colour, so the check follows the
    // default style if that changes.
    EXPECT_EQ(scores.m_calProperty->m_symbolBrushColor, InternalScatterColProperty(true).m_symbolBrushColor);
    EXPECT_NE(scores.m_preProperty->m_symbolBrushColor, scores.m_calProperty->m_symbolBrushColor);

    NodePredictionBaseXYExplainedResiduals xy("XY", nullptr);
    EXPECT_TRUE(xy.getInteriorScatterColGUIDs().isEmpty());
    EXPECT_FALSE(xy.bIsNeedMarking);
    EXPECT_TRUE(xy.m_preProperty->m_bEnableSymbol && xy.m_calProperty->m_bEnableSymbol);
    EXPECT_EQ(xy.m_calProperty->m_lineColor, LineProperty(true).m_lineColor);

    NodePredictionBaseXExplainedResiduals perComponent("X", nullptr);
    NodePredictionBaseXSampleExplainedResiduals perSample("Y", nullptr);
    // The two classes differ in more than name: per component the points carry symbols and marking
    // is off, per sample marking is on and the calibration line has no symbols.
    EXPECT_FALSE(perComponent.bIsNeedMarking);
    EXPECT_TRUE(perComponent.m_calProperty->m_bEnableSymbol && perComponent.m_preProperty->m_bEnableSymbol);
    EXPECT_TRUE(perSample.bIsNeedMarking);
    EXPECT_FALSE(perSample.m_calProperty->m_bEnableSymbol);
    // Separate classes: a tree lookup of one never finds the other.
    EXPECT_FALSE(qobject_cast<NodePredictionBaseXExplainedResiduals*>(&perSample));

    // The plotted slots the owner sets are what the window draws.
    NodeMatrix a("A"), b("B"), qa("QA"), qb("QB");
    NodePredictionBaseInfluence2 influence("I", nullptr);
    // Four different matrices, so that a setter or getter wired to the wrong slot is noticed.
    influence.setNodeMatrix1(&a);
    influence.setNodeMatrix2(&b);
    influence.setNodeMatrix1y(&qa);
    influence.setNodeMatrix2y(&qb);
    EXPECT_EQ(influence.getNodeMatrix1(), &a);
    EXPECT_EQ(influence.getNodeMatrix2(), &b);
    EXPECT_EQ(influence.getNodeMatrix1y(), &qa);
    EXPECT_EQ(influence.getNodeMatrix2y(), &qb);
    std::unique_ptr<NodeBase> copy(influence.Clone());
    // The clone does not take over the matrix in the first slot; whoever owns the clone has to set
    // it before drawing.
    EXPECT_FALSE(qobject_cast<NodePredictionBaseInfluence2*>(copy.get())->getNodeMatrix1());

    NodePredictionOrthBiplot orth("O", nullptr);
    NodeMatrix cal("cal"), calOrth("calOrth"), load("load"), loadOrth("loadOrth");
    orth.m_calScoreMatrix = &cal;
    orth.m_calOrthScoreMatrix = &calOrth;
    orth.m_loadingMatrix = &load;
    orth.m_orthLoadingMatrix = &loadOrth;
    // The orthogonal biplot fills the same slots from its own members: the orthogonal matrices
    // come through the plain getters and the others through the y getters, scores in slot 1 and
    // loadings in slot 2.
    EXPECT_EQ(orth.getNodeMatrix1(), &calOrth);
    EXPECT_EQ(orth.getNodeMatrix1y(), &cal);
    EXPECT_EQ(orth.getNodeMatrix2(), &loadOrth);
    EXPECT_EQ(orth.getNodeMatrix2y(), &load);
}

TEST(PredictionPlotNodes, MissingElementOrAttributesAndTheResponseIndex)
{
    VltTest::VersionGuard version("1.1.0");
    {
        // No element: initial state, and each series a default record.
        NodePredictionBaseHotellingT2Leverage t2("T", nullptr);
        QDomDocument doc;
        QDomElement e = plottest::parse(doc, "<Node/>");
        t2.ReadFromXML_Content(e);
        // 3 and true are the constructed values, so a missing element is treated unlike a missing
        // attribute, which the next block shows to read as zero or false.
        EXPECT_EQ(t2.m_comboboxIndexPrecent, 3);
        EXPECT_TRUE(t2.m_t2Action);
        expectSeriesInOwnMap(t2, {t2.m_calProperty, t2.m_preProperty});
    }
    {
        NodePredictionBaseInfluence2 influence("I", nullptr);
        QDomDocument doc;
        // Deliberately sparse: one key, one number and one flag. The flag value 2 shows that a
        // nonzero number counts as true.
        QDomElement e = plottest::parse(
            doc, "<Node><NodePredictionBaseInfluence2 m_calGUID='{c}' m_indexXComboBox='4' m_levAction='2'/></Node>");
        influence.ReadFromXML_Content(e);
        EXPECT_EQ(influence.m_indexXComboBox, 4);
        // A fresh node starts with 1 here, and the three flags checked below start as set. An
        // element that is present but lacks the attributes resets them to 0 and false.
        EXPECT_EQ(influence.m_indexYComboBox, 0);
        EXPECT_TRUE(influence.m_levAction);
        EXPECT_FALSE(influence.m_calAction || influence.m_t2Action || influence.m_optimalAction);
        EXPECT_EQ(influence.m_calGUID, "{c}");
        expectSeriesInOwnMap(influence, {influence.m_calProperty, influence.m_preProperty});
        // The element gives no key for the second series, so it has to hold one that does not
        // collide with "{c}"; with a shared key the map could hold a record for just one of them.
        EXPECT_NE(influence.m_preGUID, influence.m_calGUID);
    }

    // A copy keeps the chosen response; a reopened project starts at the first.
    NodeProject project("Project");
    auto* folder = new NodeFoldPlots(&project);
    auto* predicted = new NodePredictionBasePredicted("P", nullptr);
    folder->PushBackChildNode(predicted);
    // The response index is not among the attributes this class writes, so Clone() has to copy it
    // explicitly while a reload returns to 0.
    predicted->m_yIndex = 2;
    std::unique_ptr<NodeBase> copy(predicted->Clone());
    EXPECT_EQ(qobject_cast<NodePredictionBasePredicted*>(copy.get())->m_yIndex, 2);
    const auto file = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    auto* loaded = qobject_cast<NodePredictionBasePredicted*>(back->FindNodeInThatNotdeAndChildTree(predicted->GetGUID()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_yIndex, 0);
}

TEST(PredictionPlotNodes, BiplotScalesByTheCalibrationFactor)
{
    // Scores: 3 calibration samples, 2 new ones; components in columns. The
    // new scores hold one column more than the calibration.
    const arma::mat calScores = {{2.0, -1.0, 0.0}, {-4.0, 0.5, 0.0}, {1.0, 0.25, 0.0}};
    const arma::mat preScores = {{8.0, 0.5, 3.0, 7.0}, {-2.0, -2.0, 0.0, 1.0}};
    // Loadings: one row per component, the last all zero.
    const arma::mat loadings = {{0.5, -2.0, 1.0}, {3.0, 1.5, -0.75}, {0.0, 0.0, 0.0}};
    NodeMatrix cal("cal", calScores, true, true), pre("pre", preScores, true, true),
        load("load", loadings, true, true);

    NodePredictionBaseBiplot biplot("B", nullptr);
    // The members point at the test's matrices before the call and at the biplot's scaled copies
    // after it, as the pointer checks below show.
    biplot.m_calScoreMatrix = &cal;
    biplot.m_loadingMatrix = &load;
    biplot.m_preScoreMatrix = &pre;
    biplot.modifyScoreLoading();

    // Calibration factors by hand: 4, 1, none (zero column).
    const arma::mat expectedCal = {{0.5, -1.0, 0.0}, {-1.0, 0.5, 0.0}, {0.25, 0.25, 0.0}};
    // The new samples take them, so 8/4 = 2 lies beyond 1; the column the
    // calibration lacks stays as it is.
    const arma::mat expectedPre = {{2.0, 0.5, 3.0, 7.0}, {-0.5, -2.0, 0.0, 1.0}};
    // A component is a column in the scores but a row in the loadings, so loadings are divided by
    // the largest absolute value of their row. Row one has 2: 0.5/2 = 0.25, -2/2 = -1, 1/2 = 0.5.
    // Row two has 3, and the zero row stays zero instead of being divided by zero.
    const arma::mat expectedLoadings = {{0.25, -1.0, 0.5}, {1.0, 0.5, -0.25}, {0.0, 0.0, 0.0}};
    EXPECT_EQ(biplot.m_calScoreMatrix.data(), &biplot.m_scaledCalScores);
    EXPECT_EQ(biplot.m_preScoreMatrix.data(), &biplot.m_scaledPreScores);
    EXPECT_EQ(biplot.m_loadingMatrix.data(), &biplot.m_scaledLoadings);
    EXPECT_TRUE(arma::approx_equal(*biplot.m_scaledCalScores.getMat(), expectedCal, "absdiff", 1e-15));
    EXPECT_TRUE(arma::approx_equal(*biplot.m_scaledPreScores.getMat(), expectedPre, "absdiff", 1e-15));
    EXPECT_TRUE(arma::approx_equal(*biplot.m_scaledLoadings.getMat(), expectedLoadings, "absdiff", 1e-15));
    // The copy keeps the row GUIDs of its source, so its points can still be matched to the
    // original samples.
    EXPECT_EQ(biplot.m_scaledPreScores.getRowGUIDs(), pre.getRowGUIDs());
    // Sources untouched; a second call on the copies changes nothing.
    EXPECT_TRUE(arma::approx_equal(*cal.getMat(), calScores, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(*pre.getMat(), preScores, "absdiff", 0.0));
    biplot.modifyScoreLoading();
    EXPECT_TRUE(arma::approx_equal(*biplot.m_scaledPreScores.getMat(), expectedPre, "absdiff", 1e-15));
    // Called again after the tables were filled anew (as a project being read
    // fills them), the copies follow: factors 8, 2, none.
    cal.setMat(2.0 * calScores);
    // The member already points at the scaled copy, which the doubled table did not touch.
    // Following the new values therefore requires the biplot to remember its sources and to scale
    // from those.
    biplot.modifyScoreLoading();
    EXPECT_TRUE(arma::approx_equal(*biplot.m_scaledCalScores.getMat(), expectedCal, "absdiff", 1e-15));
    // With factors 8 and 2 the unchanged new samples give 8/8 = 1 and -2/2 = -1. The calibration
    // copy looks the same as before because its values and its factor both doubled.
    EXPECT_DOUBLE_EQ((*biplot.m_scaledPreScores.getMat())(0, 0), 1.0);
    EXPECT_DOUBLE_EQ((*biplot.m_scaledPreScores.getMat())(1, 1), -1.0);

    // An incomplete orthogonal triple stays unscaled and unchanged.
    biplot.m_calOrthScoreMatrix = &cal;
    // The new samples' orthogonal scores are still unset, so two of three are present. The pointer
    // has to stay on the source and the scaled copy has to stay empty.
    biplot.m_orthLoadingMatrix = &load;
    biplot.modifyScoreLoading();
    EXPECT_EQ(biplot.m_calOrthScoreMatrix.data(), &cal);
    EXPECT_TRUE(biplot.m_scaledCalOrthScores.getMat()->is_empty());
}
