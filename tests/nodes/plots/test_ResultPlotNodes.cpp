// The model result plot nodes: every code gives its class; window state and
// series styling survive cloning, the project file and damaged elements.

#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"
#include "PlotTestHelpers.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "plots/results/ModelResultPlots.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace VLT::Interfaces;

namespace {

// One expected row of the table. The test loop creates a node from the code, then checks it
// against both names, so a wrong entry here fails just like a wrong node.
struct Code
{
    int type;
    // Compared with Qt's metaObject()->className(), which includes the namespace, so qualified()
    // completes a bare name first.
    const char* className;
    // Serves two checks: with the namespace added it must be a class the node inherits, and bare
    // it must be the tag of the last element the node writes. Both hold only while a base class
    // and its element share one name.
    const char* family;
};

// Every per-model class with its code and family, plus the PCA influence plot.
const Code kCodes[] = {
    {0x201114, "NodePCAScores", "NodeModelScoresBase"},
    {0x201115, "NodePCALoading", "NodeModelLoadingBase"},
    {0x20110a, "NodePCABiPlot", "NodeModelBiplotBase"},
    {0x201113, "NodePCAInfluence2", "NodeModelInfluence2Base"},
    {0x201108, "NodePCALeverageHotellingT2", "NodeModelLeverageHotellingT2Base"},
    {0x201118, "NodePCAResiduals", "NodeModelResidualsBase"},
    {0x201119, "NodePCACalValERSamples", "NodeModelXOrY_ERCalValBase"},
    {0x201117, "NodePCAExplained", "NodeModelXYERCalValBase"},
    {0x202105, "NodePCRScores", "NodeModelScoresBase"},
    {0x202125, "NodePCRLoading", "NodeModelLoadingBase"},
    {0x20210e, "NodePCRBiPlot", "NodeModelBiplotBase"},
    {0x202106, "NodePCRXYLoadings", "NodeModelXYLoadingsBase"},
    {0x20211f, "NodePCRExteriorXYLoadings", "NodeModelExteriorXYLoadingsBase"},
    {0x202124, "NodePCRInfluence2", "NodeModelInfluence2Base"},
    {0x20210a, "NodePCRLeverageHotellingT2", "NodeModelLeverageHotellingT2Base"},
    {0x202122, "NodePCRBetaCoefficients", "NodeModelBetaCoefficientsBase"},
    {0x202103, "NodePCRPredictedReference", "NodeModelPredictedReferenceBase"},
    {0x202123, "NodePCRResiduals", "NodeModelResidualsBase"},
    {0x202120, "NodePCRXOrY_ERCalVal", "NodeModelXOrY_ERCalValBase"},
    {0x20211e, "NodePCRXYERCalVal", "NodeModelXYERCalValBase"},
    {0x209101, "NodeMLRBetaCoefficients", "NodeModelBetaCoefficientsBase"},
    {0x209102, "NodeMLRPredictedReference", "NodeModelPredictedReferenceBase"},
    {0x20a11f, "NodePLSScores", "NodeModelScoresBase"},
    {0x20a106, "NodePLSLoading", "NodeModelLoadingBase"},
    {0x20a10e, "NodePLSBiPlot", "NodeModelBiplotBase"},
    {0x20a123, "NodePLSLoadingWeights", "NodeModelLoadingWeightsBase"},
    {0x20a120, "NodePLSXYLoadings", "NodeModelXYLoadingsBase"},
    {0x20a11e, "NodePLSExteriorXYLoadings", "NodeModelExteriorXYLoadingsBase"},
    {0x20b10f, "NodePLSInfluence2", "NodeModelInfluence2Base"},
    {0x20a10a, "NodePLSLeverageHotellingT2", "NodeModelLeverageHotellingT2Base"},
    {0x20a125, "NodePLSBetaCoefficients", "NodeModelBetaCoefficientsBase"},
    {0x20a124, "NodePLSPredictedReference", "NodeModelPredictedReferenceBase"},
    {0x20a122, "NodePLSResiduals", "NodeModelResidualsBase"},
    {0x20a126, "NodePLSXOrY_ERCalVal", "NodeModelXOrY_ERCalValBase"},
    {0x20a121, "NodePLSXYERCalVal", "NodeModelXYERCalValBase"},
    {0x20e125, "NodePLSDAScores", "NodeModelScoresBase"},
    {0x20e106, "NodePLSDALoading", "NodeModelLoadingBase"},
    {0x20e10e, "NodePLSDABiPlot", "NodeModelBiplotBase"},
    {0x20e122, "NodePLSDALoadingWeights", "NodeModelLoadingWeightsBase"},
    {0x20e128, "NodePLSDAXYLoadings", "NodeModelXYLoadingsBase"},
    {0x20e11f, "NodePLSDAExteriorXYLoadings", "NodeModelExteriorXYLoadingsBase"},
    {0x20e120, "NodePLSDAInfluence2", "NodeModelInfluence2Base"},
    {0x20e121, "NodePLSDALeverageHotellingT2", "NodeModelLeverageHotellingT2Base"},
    {0x20e11e, "NodePLSDABetaCoefficients", "NodeModelBetaCoefficientsBase"},
    {0x20e123, "NodePLSDAPredictedReference", "NodeModelPredictedReferenceBase"},
    {0x20e124, "NodePLSDAResiduals", "NodeModelResidualsBase"},
    {0x20e126, "NodePLSDAXOrY_ERCalVal", "NodeModelXOrY_ERCalValBase"},
    {0x20e127, "NodePLSDAXYERCalVal", "NodeModelXYERCalValBase"},
    {0x20f145, "NodeOPLSScores", "NodeModelScoresBase"},
    {0x20b11e, "NodeOPLSOScore", "NodeModelOScoreBase"},
    {0x20b106, "NodeOPLSLoading", "NodeModelLoadingBase"},
    {0x20b11f, "NodeOPLSOLoading", "NodeModelOLoadingBase"},
    {0x20b10e, "NodeOPLSBiPlot", "NodeModelBiplotBase"},
    {0x20b120, "NodeOPLSSplot", "NodeModelSplotBase"},
    {0x20f142, "NodeOPLSLoadingWeights", "NodeModelLoadingWeightsBase"},
    {0x20f148, "NodeOPLSXYLoadings", "NodeModelXYLoadingsBase"},
    {0x20f13f, "NodeOPLSExteriorXYLoadings", "NodeModelExteriorXYLoadingsBase"},
    {0x20f140, "NodeOPLSInfluence2", "NodeModelInfluence2Base"},
    {0x20f141, "NodeOPLSLeverageHotellingT2", "NodeModelLeverageHotellingT2Base"},
    {0x20f13e, "NodeOPLSBetaCoefficients", "NodeModelBetaCoefficientsBase"},
    {0x20f143, "NodeOPLSPredictedReference", "NodeModelPredictedReferenceBase"},
    {0x20f144, "NodeOPLSResiduals", "NodeModelResidualsBase"},
    {0x20f146, "NodeOPLSXOrY_ERCalVal", "NodeModelXOrY_ERCalValBase"},
    {0x20f147, "NodeOPLSXYERCalVal", "NodeModelXYERCalValBase"},
    {0x20f125, "NodeOPLSDAScores", "NodeModelScoresBase"},
    {0x20f129, "NodeOPLSDAOScore", "NodeModelOScoreBase"},
    {0x20f106, "NodeOPLSDALoading", "NodeModelLoadingBase"},
    {0x20f12a, "NodeOPLSDAOLoading", "NodeModelOLoadingBase"},
    {0x20f10e, "NodeOPLSDABiPlot", "NodeModelBiplotBase"},
    {0x20f12b, "NodeOPLSDASplot", "NodeModelSplotBase"},
    {0x20f122, "NodeOPLSDALoadingWeights", "NodeModelLoadingWeightsBase"},
    {0x20f128, "NodeOPLSDAXYLoadings", "NodeModelXYLoadingsBase"},
    {0x20f11f, "NodeOPLSDAExteriorXYLoadings", "NodeModelExteriorXYLoadingsBase"},
    {0x20f120, "NodeOPLSDAInfluence2", "NodeModelInfluence2Base"},
    {0x20f121, "NodeOPLSDALeverageHotellingT2", "NodeModelLeverageHotellingT2Base"},
    {0x20f11e, "NodeOPLSDABetaCoefficients", "NodeModelBetaCoefficientsBase"},
    {0x20f123, "NodeOPLSDAPredictedReference", "NodeModelPredictedReferenceBase"},
    {0x20f124, "NodeOPLSDAResiduals", "NodeModelResidualsBase"},
    {0x20f126, "NodeOPLSDAXOrY_ERCalVal", "NodeModelXOrY_ERCalValBase"},
    {0x20f127, "NodeOPLSDAXYERCalVal", "NodeModelXYERCalValBase"},
    {0x201112, "VLT::Interfaces::NodePCAInfluence", "NodePCAInfluence"},
};

// Brings a table name to the form Qt reports. rfind with position 0 can match only at the start,
// so it is a prefix test: "NodePCAScores" becomes "VLT::Interfaces::NodePCAScores", while
// "VLT::Interfaces::NodePCAInfluence" comes back unchanged.
std::string qualified(const char* name)
{
    const std::string n(name);
    return n.rfind("VLT::", 0) == 0 ? n : "VLT::Interfaces::" + n;
}

// A snapshot of one curve: the key is copied, the record is a plain pointer that nothing here
// deletes. Fetch it again after a node has been read, so that it shows the record the node then
// holds.
struct Series
{
    QString key;
    PropertyBase* record;
};

// The series of a plot node: the key and the record member of each.
std::vector<Series> seriesOf(NodeBase* n)
{
    // The first cast that succeeds decides. If one listed class came to derive from another, the
    // derived one would have to be tested first, or the base branch would answer for it.
    if (auto* p = qobject_cast<NodeModelScoresBase*>(n))
        return {{p->m_calGUID, p->m_calProperty}, {p->m_valGUID, p->m_valProperty}};
    if (auto* p = qobject_cast<NodeModelOScoreBase*>(n))
        return {{p->m_calGUID, p->m_calProperty}, {p->m_valGUID, p->m_valProperty}};
    if (auto* p = qobject_cast<NodeModelBiplotBase*>(n))
        return {{p->m_scoreGUID, p->m_scoreProperty}, {p->m_loadingGUID, p->m_loadingProperty}};
    if (auto* p = qobject_cast<NodeModelLoadingBase*>(n))
        return {{p->m_lineGUID, p->m_lineProperty}};
    if (auto* p = qobject_cast<NodeModelOLoadingBase*>(n))
        return {{p->m_dotGUID, p->m_dotProperty}};
    if (auto* p = qobject_cast<NodeModelSplotBase*>(n))
        return {{p->m_dotGUID, p->m_dotProperty}};
    if (auto* p = qobject_cast<NodeModelLoadingWeightsBase*>(n))
        return {{p->m_loadingWeightsGUID, p->m_loadingWeightsProperty}, {p->m_yLoadingsGUID, p->m_yLoadingsProperty}};
    if (auto* p = qobject_cast<NodeModelXYLoadingsBase*>(n))
        return {{p->m_xLoadingsGUID, p->m_xLoadingsProperty}, {p->m_yLoadingsGUID, p->m_yLoadingsProperty}};
    if (auto* p = qobject_cast<NodeModelExteriorXYLoadingsBase*>(n))
        return {{p->m_xLoadingsGUID, p->m_xLoadingsProperty}, {p->m_yLoadingsGUID, p->m_yLoadingsProperty}};
    if (auto* p = qobject_cast<NodeModelInfluence2Base*>(n))
        return {{p->m_calGUID, p->m_calProperty}, {p->m_valGUID, p->m_valProperty}};
    // Key and record do not share a stem here: the curve key goes with the line record, as it does
    // for the residuals family below.
    if (auto* p = qobject_cast<NodeModelLeverageHotellingT2Base*>(n))
        return {{p->m_curveGUID, p->m_lineProperty}};
    if (auto* p = qobject_cast<NodePCAInfluence*>(n))
        return {{p->m_calGUID, p->m_calProperty}, {p->m_valGUID, p->m_valProperty}};
    if (auto* p = qobject_cast<NodeModelBetaCoefficientsBase*>(n))
        return {{p->m_lineGUID, p->m_lineProperty}};
    if (auto* p = qobject_cast<NodeModelPredictedReferenceBase*>(n))
        return {{p->m_calGUID, p->m_calProperty}, {p->m_valGUID, p->m_valProperty}};
    if (auto* p = qobject_cast<NodeModelResidualsBase*>(n))
        return {{p->m_curveGUID, p->m_lineProperty}};
    if (auto* p = qobject_cast<NodeModelXOrY_ERCalValBase*>(n))
        return {{p->m_calGUID, p->m_calProperty}, {p->m_valGUID, p->m_valProperty}};
    if (auto* p = qobject_cast<NodeModelXYERCalValBase*>(n))
        return {{p->m_calGUID, p->m_calProperty}, {p->m_valGUID, p->m_valProperty}};
    // A class without a branch yields an empty list, which expectSeriesInOwnMap reports as a
    // failure. A new family therefore needs its own branch above.
    return {};
}

// Every series has a live record in the node's own map under its own key.
void expectSeriesInOwnMap(NodeMatrixSubSetPlot& plot)
{
    const std::vector<Series> series = seriesOf(&plot);
    // Without this check an unknown family would skip the loop and pass with nothing tested. An
    // ASSERT in a helper leaves only the helper; the calling test goes on.
    ASSERT_FALSE(series.empty()) << plot.metaObject()->className();
    for (const Series& s : series) {
        EXPECT_FALSE(s.key.isEmpty());
        // Must come before the lookup: value() gives a null pointer for an absent key, so a null
        // record would compare equal to a missing map entry.
        ASSERT_TRUE(s.record);
        EXPECT_EQ(plot.m_mapSavedProperty.value(s.key), s.record) << s.key.toStdString();
    }
}

// The element of the node's own class: the last one its content writes.
QMap<QString, QString> stateOf(NodeMatrixSubSetPlot& plot, const QString& family)
{
    QDomDocument doc;
    QDomElement root = VltTest::newRoot(doc);
    // Never named again, but it has to stay in scope while the content is saved.
    VltTest::WriteSession session;
    plot.Save2XML_Content(doc, root);
    // Taking the last child relies on the family class writing its element after those of its base
    // classes. The tag check that follows catches a change in that order.
    const QDomElement e = root.lastChildElement();
    EXPECT_EQ(e.tagName(), family);
    // A QMap is sorted by name, so two states compare equal whatever order their attributes were
    // written in.
    QMap<QString, QString> out;
    const QDomNamedNodeMap attributes = e.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        out.insert(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    return out;
}

// Changes every state field and styles every series, through the node's own element.
void changeState(NodeMatrixSubSetPlot& plot)
{
    // Works by a round trip: save the node, edit the attributes of its last element, and read
    // everything back into the same node. New attributes are thus covered without naming them
    // here.
    QDomDocument doc;
    QDomElement root = VltTest::newRoot(doc);
    // Reading needs two things from the save, the DOM tree and the session's bytes, so the bytes
    // are copied out before the write session ends.
    QByteArray bytes;
    {
        // The inner block ends the write session before the read session below begins.
        VltTest::WriteSession session;
        plot.Save2XML_Content(doc, root);
        bytes = session.bytes();
    }
    // Only this element is edited; the elements before it are read back as they were saved.
    QDomElement e = root.lastChildElement();
    const QDomNamedNodeMap attributes = e.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        // QDom objects are handles to shared nodes, so setting the value through this local
        // changes the document that is read back below.
        QDomAttr a = attributes.item(i).toAttr();
        // Names ending in GUID are left alone, because the series keys must go on matching the
        // entries in the property map. Other values are swapped or replaced: "0" becomes "1", "1"
        // becomes "0", and a value such as "17" becomes "2".
        if (!a.name().endsWith("GUID"))
            a.setValue(a.value() == "0" ? "1" : a.value() == "1" ? "0" : "2");
    }
    VltTest::ReadSession session(bytes);
    plot.ReadFromXML_Content(root);
    // Styling is set on the records directly, and only after the read, so that it lands on the
    // records the node holds from then on.
    for (const Series& s : seriesOf(&plot)) {
        // The three tests are separate rather than chained, so a record that matches more than one
        // type receives each matching change.
        if (auto* r = dynamic_cast<LineProperty*>(s.record))
            r->m_lineWidth = 4;
        if (auto* r = dynamic_cast<DotProperty*>(s.record))
            r->m_symbolSize = 9;
        if (auto* r = dynamic_cast<InternalScatterColProperty*>(s.record))
            r->m_symbolColCombobox = 2;
    }
}

// Gives null if the factory returns null or a node of another class, so callers check the result
// first. The caller also takes charge of deleting the node.
NodeMatrixSubSetPlot* make(int type)
{
    return qobject_cast<NodeMatrixSubSetPlot*>(NodeFactrory::CreateNode(NodeBase::NodeType(type)));
}

} // namespace

// Each node passes through the same stages: create, change, compare the two written forms, clone,
// delete the clone, then join the project. One save and one load after the loop cover all the
// nodes together.
TEST(ResultPlotNodes, EveryCodeGivesItsClassWhichClonesSavesAndDies)
{
    // Guards against rows being dropped unnoticed; adding a row means raising this number too.
    ASSERT_EQ(std::size(kCodes), 81u);
    NodeProject project("Project");
    auto* folder = new NodeFoldPlots(&project);
    // Runs parallel to kCodes: entry i belongs to row i. A failed ASSERT leaves the whole test, so
    // the two cannot get out of step.
    std::vector<NodeMatrixSubSetPlot*> saved;
    for (const Code& code : kCodes) {
        SCOPED_TRACE(code.className);
        const QString family = QString::fromLatin1(code.family);
        std::unique_ptr<NodeMatrixSubSetPlot> node(make(code.type));
        ASSERT_TRUE(node);
        EXPECT_EQ(node->metaObject()->className(), qualified(code.className));
        EXPECT_EQ(int(node->GetNodeType()), code.type);
        EXPECT_TRUE(node->inherits(qualified(code.family).c_str()));
        EXPECT_TRUE(node->bIsAlgorithmPlot);
        expectSeriesInOwnMap(*node);

        changeState(*node);
        // Repeated because the node has just been read from XML, which must leave its keys and
        // records still paired.
        expectSeriesInOwnMap(*node);
        // The reference for what follows: the streamed attributes and the clone's state are both
        // compared with it.
        const QMap<QString, QString> state = stateOf(*node, family);

        // The stream form writes the same attributes as the DOM form.
        QByteArray text;
        {
            // The block makes sure the writer and the buffer are finished before the text is
            // parsed.
            QBuffer buffer(&text);
            buffer.open(QIODevice::WriteOnly);
            QXmlStreamWriter writer(&buffer);
            // The wrapper gives the text a single root element, without which several sibling
            // elements would not parse as a document.
            writer.writeStartElement("Node");
            VltTest::WriteSession session;
            node->Save3XML_Content(writer);
            writer.writeEndElement();
        }
        QDomDocument streamed;
        ASSERT_TRUE(streamed.setContent(text));
        const QDomElement own = streamed.documentElement().lastChildElement();
        EXPECT_EQ(own.tagName(), family);
        // The fallback "missing" turns an absent attribute into a visible mismatch. This loop
        // finds lost or altered attributes, and the count after it finds extra ones; together they
        // show that both forms hold the same set.
        for (auto it = state.cbegin(); it != state.cend(); ++it)
            EXPECT_EQ(own.attribute(it.key(), "missing"), it.value()) << it.key().toStdString();
        EXPECT_EQ(own.attributes().count(), state.size());

        std::unique_ptr<NodeBase> copy(node->Clone());
        auto* c = qobject_cast<NodeMatrixSubSetPlot*>(copy.get());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->metaObject()->className(), qualified(code.className));
        EXPECT_EQ(int(c->GetNodeType()), code.type);
        QMap<QString, QString> copiedState = stateOf(*c, family);
        if (family == "NodeModelBetaCoefficientsBase") {
            // A copied coefficient plot follows the suggestion again.
            EXPECT_EQ(copiedState.value("m_optimalAction"), "1");
            // Takes over the original's value for this one field, so that the whole maps can still
            // be compared below.
            copiedState["m_optimalAction"] = state.value("m_optimalAction");
        }
        EXPECT_EQ(copiedState, state);
        expectSeriesInOwnMap(*c);
        // Equal contents are only half of the requirement. The loop that follows checks that no
        // record object is shared, since with a shared one restyling the copy would restyle the
        // original too.
        EXPECT_EQ(plottest::records2D(c->m_mapSavedProperty), plottest::records2D(node->m_mapSavedProperty));
        for (const PropertyBase* r : c->m_mapSavedProperty)
            EXPECT_FALSE(node->m_mapSavedProperty.values().contains(const_cast<PropertyBase*>(r)));

        // Deleting announces the deletion once, whatever the depth of the class chain.
        QSignalSpy deleted(c, &NodeBase::aboutToBeDeleted);
        // The spy must be connected before this reset. It keeps its own list of signals, so its
        // count can still be read afterwards, while c must not be used any more.
        copy.reset();
        EXPECT_EQ(deleted.count(), 1);

        // After release() the unique_ptr no longer deletes the node at the end of the pass; it is
        // still needed for the save and the comparisons after the loop.
        NodeMatrixSubSetPlot* kept = node.release();
        folder->PushBackChildNode(kept);
        saved.push_back(kept);
    }

    const auto file = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    for (size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(kCodes[i].className);
        // The lookup uses the original's GUID, so it succeeds only if the GUID itself survived the
        // file.
        auto* loaded = qobject_cast<NodeMatrixSubSetPlot*>(back->FindNodeInThatNotdeAndChildTree(saved[i]->GetGUID()));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->metaObject()->className(), qualified(kCodes[i].className));
        const QString family = QString::fromLatin1(kCodes[i].family);
        // The original is written again here rather than compared with a stored state, so the
        // project and its nodes must still be alive.
        EXPECT_EQ(stateOf(*loaded, family), stateOf(*saved[i], family));
        expectSeriesInOwnMap(*loaded);
        EXPECT_EQ(plottest::records2D(loaded->m_mapSavedProperty), plottest::records2D(saved[i]->m_mapSavedProperty));
    }
}

TEST(ResultPlotNodes, SharedAndUnmadeCodes)
{
    // 0x201115 is the PCA loading line; the scatter class under that code is never made.
    std::unique_ptr<NodeBase> loading(NodeFactrory::CreateNode(NodeBase::NT_NodePCALoading));
    // The factory resolves the shared code to one class only; the two casts tell apart names that
    // differ by a single final letter.
    EXPECT_TRUE(qobject_cast<NodePCALoading*>(loading.get()));
    EXPECT_FALSE(qobject_cast<NodePCALoadings*>(loading.get()));
    // Built directly, since the factory gives the other class for this code. It still reports the
    // same node type, so the type alone does not identify the class.
    NodePCALoadings loadings("L", nullptr);
    EXPECT_EQ(loadings.GetNodeType(), NodeBase::NT_NodePCALoading);
    EXPECT_EQ(loadings.plotCurveType(), PlotScatter);
    EXPECT_EQ(loadings.plotRowColType(), PlotEachRow);
    EXPECT_TRUE(loadings.m_mapSavedProperty.contains(loadings.m_canvasGUID));

    // Every coefficient plot keys its curve alike.
    for (int type : {0x202122, 0x209101, 0x20a125, 0x20e11e, 0x20f13e, 0x20f11e}) {
        // The list holds one code for each of the PCR, MLR, PLS, PLSDA, OPLS and OPLSDA rows of
        // the coefficient family in kCodes.
        std::unique_ptr<NodeBase> n(NodeFactrory::CreateNode(NodeBase::NodeType(type)));
        auto* beta = qobject_cast<NodeModelBetaCoefficientsBase*>(n.get());
        ASSERT_TRUE(beta);
        // The key is a fixed text, the same in each of these nodes, so it identifies the curve
        // only within one node's map.
        EXPECT_EQ(beta->m_lineGUID, "m_lineGUID_NodeModelBetaCoefficientsBase");
        EXPECT_TRUE(dynamic_cast<LineProperty*>(beta->m_mapSavedProperty.value(beta->m_lineGUID)));
    }
}
