// What each family of model result plots keeps of its own: initial state, its
// element, damaged elements, the biplot's scaled copies, the predicted-reference
// copies of its matrices.

#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"
#include "PlotTestHelpers.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixDataRef.h"
#include "plots/results/ModelResultPlots.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace VLT::Interfaces;

namespace {

// Reads the content of a node from a hand-written element.
template <typename Plot>
void readElement(Plot& plot, const QString& inner)
{
    // The guard is in force for this one read. The inner text must be well-formed XML, and it is
    // wrapped so that the plot finds its element as a child of the node it is given.
    VltTest::VersionGuard version("1.1.0");
    QDomDocument doc;
    QDomElement e = plottest::parse(doc, "<Node>" + inner + "</Node>");
    plot.ReadFromXML_Content(e);
}

// Relies on the plot writing the element of its class after its other content, since it takes the
// last child whatever the tag. The document comes from the caller so that it stays alive while the
// returned element is in use.
QDomElement ownElement(NodeMatrixSubSetPlot& plot, QDomDocument& doc)
{
    QDomElement root = VltTest::newRoot(doc);
    VltTest::WriteSession session;
    plot.Save2XML_Content(doc, root);
    return root.lastChildElement();
}

} // namespace

TEST(ResultPlotFamilies, FreshNodesStartInTheirInitialState)
{
    NodePLSScores scores("S", nullptr);
    QDomDocument doc;
    const QDomElement e = ownElement(scores, doc);
    // The tag is that of the shared scores class, not of NodePLSScores; the PCA scores are read
    // from the same tag in the next test.
    ASSERT_EQ(e.tagName(), "NodeModelScoresBase");
    const char* names[] = {"m_indexXComboBox", "m_indexYComboBox", "m_calAction", "m_valAction",
                           "m_indexComboBoxPercentValue", "m_ComboBoxPercentValue"};
    // Matched to names by position, so the two arrays and the loop bound of 6 have to be changed
    // together.
    const char* values[] = {"0", "1", "1", "1", "3", "1"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(e.attribute(names[i]), values[i]) << names[i];
    EXPECT_EQ(e.attribute("m_calGUID"), scores.m_calGUID);
    EXPECT_EQ(e.attribute("m_valGUID"), scores.m_valGUID);
    EXPECT_NE(scores.m_calGUID, scores.m_valGUID);
    EXPECT_EQ(scores.getInteriorScatterColGUIDs(), QStringList({scores.m_calGUID, scores.m_valGUID}));
    EXPECT_TRUE(scores.m_bCurrentPlotNodeMatrixRowOrCol);
    EXPECT_EQ(scores.plotRowColType(), PlotEachCol);

    NodeOPLSOScore orth("O", nullptr);
    EXPECT_EQ(orth.m_indexXComboBox, 0);
    // Both axes start on component 0 here, whereas the ordinary scores above start with 0 against
    // 1.
    EXPECT_EQ(orth.m_indexYComboBox, 0);
    EXPECT_FALSE(orth.m_valAction);
    EXPECT_TRUE(orth.m_optimalAction);

    NodePLSInfluence2 influence("I", nullptr);
    EXPECT_TRUE(influence.m_bCalActionChecked && influence.m_bT2ActionChecked);
    EXPECT_FALSE(influence.m_bValActionChecked || influence.m_bLevActionChecked);
    NodePCAInfluence pcaInfluence("P", nullptr);
    EXPECT_TRUE(pcaInfluence.m_calAction && pcaInfluence.m_eAction && pcaInfluence.m_optimalAction);
    EXPECT_FALSE(pcaInfluence.m_valAction || pcaInfluence.m_rAction);

    NodeOPLSLeverageHotellingT2 t2("T", nullptr);
    EXPECT_EQ(t2.m_indexComboBoxPC_NValue, 0);
    EXPECT_EQ(t2.m_indexComboBoxPercentValue, 3);
    EXPECT_TRUE(t2.m_bT2ActionIsChecked && t2.m_optimalAction);
    EXPECT_FALSE(t2.m_bLevActionIsCheched);
    EXPECT_TRUE(t2.getInteriorScatterColGUIDs().isEmpty());

    NodePLSXOrY_ERCalVal perSample("E", nullptr);
    EXPECT_TRUE(perSample.m_calAction && perSample.m_rAction && perSample.m_optimalAction);
    EXPECT_FALSE(perSample.m_valAction || perSample.m_eAction);
    // Marking belongs to the plot with one value per sample; the total variance plot below has it
    // switched off.
    EXPECT_TRUE(perSample.bIsNeedMarking);
    NodePLSXYERCalVal total("X", nullptr);
    EXPECT_TRUE(total.m_calAction && total.m_eAction && total.m_xAction);
    EXPECT_FALSE(total.m_valAction || total.m_rAction || total.m_yAction);
    EXPECT_FALSE(total.bIsNeedMarking);

    NodeOPLSExteriorXYLoadings line("L", nullptr);
    EXPECT_EQ(line.plotCurveType(), PlotLine);
    EXPECT_FALSE(line.m_bCurrentPlotNodeMatrixRowOrCol);
    EXPECT_EQ(line.m_yLoadingsProperty->m_symbolBrushColor, QColor(Qt::red));

    NodeOPLSBiPlot biplot("B", nullptr);
    EXPECT_EQ(biplot.m_loadingProperty->m_symbolShapeStyle, 1);
    EXPECT_EQ(biplot.m_loadingProperty->m_symbolPenColor, QColor(Qt::red));
}

TEST(ResultPlotFamilies, MissingAttributesReadAsEmptyZeroOrFalse)
{
    NodePCAScores scores("S", nullptr);
    // Covers three kinds of input at once: numbers, text that is not a number, and attributes left
    // out (m_indexYComboBox and m_ComboBoxPercentValue).
    readElement(scores, "<NodeModelScoresBase m_calGUID='{c}' m_valGUID='{v}' m_indexXComboBox='2' "
                        "m_calAction='7' m_valAction='x' m_indexComboBoxPercentValue='abc'/>");
    EXPECT_EQ(scores.m_indexXComboBox, 2);
    EXPECT_EQ(scores.m_indexYComboBox, 0);
    // 7 is nonzero and reads as true, while "x" does not convert, counts as 0 and reads as false.
    EXPECT_TRUE(scores.m_calAction);
    EXPECT_FALSE(scores.m_valAction);
    // "abc" gives 0 although a fresh node starts with 3, so a damaged number does not fall back to
    // the constructed value.
    EXPECT_EQ(scores.m_indexComboBoxPercentValue, 0);
    EXPECT_FALSE(scores.m_ComboBoxPercentValue);
    EXPECT_EQ(scores.m_calGUID, "{c}");
    EXPECT_EQ(scores.m_valGUID, "{v}");
}

TEST(ResultPlotFamilies, EachReaderTakesOnlyItsOwnSpelling)
{
    // own is the attribute spelling the class reads, other a near miss that a sibling class uses.
    // Attribute names are matched exactly, so even the case of one letter decides.
    struct Case
    {
        const char* element;
        const char* own;
        const char* other;
        std::function<bool(NodeBase&)> flag;
    };
    const Case cases[] = {
        {"NodeModelLoadingWeightsBase", "m_bxActionIsChecked", "m_bXActionIsChecked",
         [](NodeBase& n) { return qobject_cast<NodeModelLoadingWeightsBase*>(&n)->m_bxActionIsChecked; }},
        {"NodeModelExteriorXYLoadingsBase", "m_bXActionIsChecked", "m_bxActionIsChecked",
         [](NodeBase& n) { return qobject_cast<NodeModelExteriorXYLoadingsBase*>(&n)->m_bXActionIsChecked; }},
        {"NodeModelLeverageHotellingT2Base", "m_bLevActionIsCheched", "m_bLevActionChecked",
         [](NodeBase& n) { return qobject_cast<NodeModelLeverageHotellingT2Base*>(&n)->m_bLevActionIsCheched; }},
        {"NodeModelInfluence2Base", "m_bLevActionChecked", "m_bLevActionIsCheched",
         [](NodeBase& n) { return qobject_cast<NodeModelInfluence2Base*>(&n)->m_bLevActionChecked; }},
    };
    // Runs parallel to cases: entry i must build a plot deriving from the class that flag in case
    // i casts to, because the cast result is dereferenced unchecked.
    const std::function<NodeMatrixSubSetPlot*()> makers[] = {
        [] { return new NodePLSLoadingWeights("W", nullptr); },
        [] { return new NodePLSExteriorXYLoadings("E", nullptr); },
        [] { return new NodePLSLeverageHotellingT2("T", nullptr); },
        [] { return new NodePLSInfluence2("I", nullptr); },
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].element);
        std::unique_ptr<NodeMatrixSubSetPlot> own(makers[i]());
        readElement(*own, QString("<%1 %2='1'/>").arg(cases[i].element, cases[i].own));
        EXPECT_TRUE(cases[i].flag(*own));
        // A second, fresh plot, so that the flag set by the first read cannot leak into this
        // check. With the right attribute absent the flag reads as false whatever it was
        // constructed with.
        std::unique_ptr<NodeMatrixSubSetPlot> other(makers[i]());
        readElement(*other, QString("<%1 %2='1'/>").arg(cases[i].element, cases[i].other));
        EXPECT_FALSE(cases[i].flag(*other));
    }
    // Only the line of X loadings writes the suggestion flag.
    NodePLSXYLoadings scatter("S", nullptr);
    NodePLSExteriorXYLoadings line("L", nullptr);
    QDomDocument doc;
    EXPECT_FALSE(ownElement(scatter, doc).hasAttribute("m_optimalAction"));
    EXPECT_TRUE(ownElement(line, doc).hasAttribute("m_optimalAction"));
}

TEST(ResultPlotFamilies, DamagedElementsLeaveEverySeriesALiveRecord)
{
    // No element of the class: the constructed keys and state stay, with fresh records.
    NodePLSPredictedReference plain("P", nullptr);
    // Copied before the read, since the read could replace the members they come from.
    const QString cal = plain.m_calGUID, val = plain.m_valGUID;
    readElement(plain, "<Description>d</Description>");
    EXPECT_EQ(plain.m_calGUID, cal);
    EXPECT_EQ(plain.m_valGUID, val);
    EXPECT_TRUE(plain.m_calAction && plain.m_valAction && plain.m_optimalAction);
    // Must stop the test on null, as the following lines compare these pointers with map lookups
    // and value() also returns null for an unknown key; two nulls would pass as equal.
    ASSERT_TRUE(plain.m_calProperty && plain.m_valProperty);
    EXPECT_EQ(plain.m_mapSavedProperty.value(cal), plain.m_calProperty);
    EXPECT_EQ(plain.m_mapSavedProperty.value(val), plain.m_valProperty);
    EXPECT_TRUE(plain.getInteriorScatterColGUIDs().contains(cal));

    // A key used twice, an empty key, a key holding a record of another class.
    NodeOPLSBiPlot biplot("B", nullptr);
    // Both series claim "{s}". The scores keep it and the loadings receive a new key; sharing it
    // would leave one map entry for two series of the plot.
    readElement(biplot, "<NodeModelBiplotBase m_scoreGUID='{s}' m_loadingGUID='{s}' m_indexYComboBox='3'/>");
    EXPECT_EQ(biplot.m_indexYComboBox, 3);
    EXPECT_EQ(biplot.m_scoreGUID, "{s}");
    EXPECT_NE(biplot.m_loadingGUID, "{s}");
    EXPECT_FALSE(biplot.m_loadingGUID.isEmpty());
    EXPECT_EQ(biplot.m_mapSavedProperty.value("{s}"), biplot.m_scoreProperty);
    EXPECT_EQ(biplot.m_mapSavedProperty.value(biplot.m_loadingGUID), biplot.m_loadingProperty);

    NodePLSResiduals residuals("R", nullptr);
    // An empty key is replaced by a generated one, while the valid number beside it is kept. The
    // absent m_optimalAction reads as false.
    readElement(residuals, "<NodeModelResidualsBase m_curveGUID='' m_indexComboBoxPC_N='4'/>");
    EXPECT_FALSE(residuals.m_curveGUID.isEmpty());
    EXPECT_EQ(residuals.m_indexComboBoxPC_N, 4);
    EXPECT_FALSE(residuals.m_optimalAction);
    EXPECT_EQ(residuals.m_mapSavedProperty.value(residuals.m_curveGUID), residuals.m_lineProperty);

    NodePLSLoading loading("L", nullptr);
    auto canvas = std::make_unique<CanvasProperty>();
    // Ownership moves into the plot's map on the next line; this plain pointer is kept just to
    // compare identity at the end.
    CanvasProperty* foreign = canvas.get();
    loading.savedPropertyInsert("{x}", std::move(canvas));
    // Now the line's key leads to a canvas record, which cannot serve as a line style. Cloning has
    // to give the copy a line record under a new key, still carry the canvas record along under
    // "{x}", and leave the source's map as it was.
    loading.m_lineGUID = "{x}";
    std::unique_ptr<NodeBase> copy(loading.Clone());
    auto* c = qobject_cast<NodeModelLoadingBase*>(copy.get());
    ASSERT_TRUE(c && c->m_lineProperty);
    EXPECT_NE(c->m_lineGUID, "{x}");
    EXPECT_TRUE(dynamic_cast<CanvasProperty*>(c->m_mapSavedProperty.value("{x}")));
    EXPECT_EQ(loading.m_mapSavedProperty.value("{x}"), foreign);
}

TEST(ResultPlotFamilies, BiplotScalesEachComponentOntoMinusOneToOne)
{
    // Scores: one column per component; the third component is all zero.
    const arma::mat scores = {{2, -4, 0}, {-1, 2, 0}, {4, 1, 0}, {0, -2, 0}};
    // Loadings: one row per component; the second is all zero.
    const arma::mat loadings = {{3, -6}, {0, 0}, {-0.5, 0.25}};
    NodeMatrix scoreNode("Scores", scores, true, true);
    NodeMatrix loadingNode("Loadings", loadings, true, true);
    // Ten times the plain scores: dividing by the largest absolute value of each column cancels
    // the factor, so the same expected matrix serves for the orthogonal scores later.
    NodeMatrix orthScores("OScores", scores * 10, true, true);

    NodeOPLSBiPlot biplot("B", nullptr);
    biplot.m_scoreMatrix = &scoreNode;
    biplot.m_loadingMatrix = &loadingNode;
    // Set without its loadings on purpose, so the first call has to leave this half of the pair
    // alone.
    biplot.m_orthScoreMatrix = &orthScores;
    biplot.modifyScoreLoading();

    // Both nonzero columns have 4 as their largest absolute value, so 2 becomes 0.5 and -4 becomes
    // -1. Signs and zeros are kept: a component is stretched about the origin, not shifted to fill
    // the range.
    const arma::mat expectedScores = {{0.5, -1, 0}, {-0.25, 0.5, 0}, {1, 0.25, 0}, {0, -0.5, 0}};
    // Here the factor comes from the row: 6 for the first, giving 3/6 = 0.5 and -6/6 = -1, and 0.5
    // for the third, giving -1 and 0.5. The zero row is left as it is.
    const arma::mat expectedLoadings = {{0.5, -1}, {0, 0}, {-1, 0.5}};
    EXPECT_EQ(biplot.m_scoreMatrix.data(), &biplot.m_scaledScores);
    EXPECT_EQ(biplot.m_loadingMatrix.data(), &biplot.m_scaledLoadings);
    EXPECT_TRUE(arma::approx_equal(*biplot.m_scaledScores.getMat(), expectedScores, "absdiff", 1e-15));
    EXPECT_TRUE(arma::approx_equal(*biplot.m_scaledLoadings.getMat(), expectedLoadings, "absdiff", 1e-15));
    EXPECT_EQ(biplot.m_scaledScores.getRowGUIDs(), scoreNode.getRowGUIDs());
    EXPECT_EQ(biplot.m_scaledLoadings.getColGUIDs(), loadingNode.getColGUIDs());
    // The owner's matrices are untouched; an orthogonal pair needs both halves.
    EXPECT_TRUE(arma::approx_equal(*scoreNode.getMat(), scores, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(*loadingNode.getMat(), loadings, "absdiff", 0.0));
    EXPECT_EQ(biplot.m_orthScoreMatrix.data(), &orthScores);
    EXPECT_TRUE(biplot.m_scaledOrthScores.isMatEmpty());

    NodeMatrix orthLoadings("OLoadings", loadings, true, true);
    biplot.m_orthLoadingMatrix = &orthLoadings;
    // The pair is complete now, so it is scaled too. The plain scores pass through the method a
    // second time and must come out unchanged.
    biplot.modifyScoreLoading();
    EXPECT_EQ(biplot.m_orthScoreMatrix.data(), &biplot.m_scaledOrthScores);
    EXPECT_TRUE(arma::approx_equal(*biplot.m_scaledOrthScores.getMat(), expectedScores, "absdiff", 1e-15));
    EXPECT_TRUE(arma::approx_equal(*biplot.m_scaledOrthLoadings.getMat(), expectedLoadings, "absdiff", 1e-15));
    // Scaling again keeps the scaled values.
    EXPECT_TRUE(arma::approx_equal(*biplot.m_scaledScores.getMat(), expectedScores, "absdiff", 1e-15));

    // The mark slot passes the marking on and keeps nothing.
    int relayed = 0;
    QObject::connect(&biplot, &NodeMatrixSubSetPlot::markThisSignal, [&relayed](QStringList& guids, bool rows) {
        EXPECT_EQ(guids, QStringList{"{r1}"});
        EXPECT_TRUE(rows);
        // Without this count the expectations in the lambda would pass silently if the signal were
        // not emitted; the check after the call wants exactly one emission.
        ++relayed;
    });
    QStringList marks{"{r1}"};
    biplot.markedDataGUIDsChangedSlot(marks, true);
    EXPECT_EQ(relayed, 1);
    EXPECT_TRUE(biplot.m_markedDataGUIDs.isEmpty());
    EXPECT_TRUE(biplot.m_markedScoreGUIDs.isEmpty());
}

TEST(ResultPlotFamilies, BiplotAndSplotThroughTheProjectFile)
{
    NodeProject project("Project");
    auto* folder = new NodeFoldPlots(&project);
    auto* biplot = new NodePLSBiPlot("B", folder);
    biplot->m_indexXComboBox = 2;
    biplot->m_indexYComboBox = 4;
    // Survives Clone() but not the project file, where the reopened biplot starts with false
    // again; the axis indices set above survive both.
    biplot->m_loadingsToOrigin = true;
    auto* splot = new NodeOPLSDASplot("S", folder);
    splot->m_indexXComboBox = 1;
    splot->m_indexYComboBox = 2;
    splot->m_optimalAction = false;

    std::unique_ptr<NodeBase> copy(biplot->Clone());
    EXPECT_TRUE(qobject_cast<NodeModelBiplotBase*>(copy.get())->m_loadingsToOrigin);

    const auto file = matrixtest::saveProject(project);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    auto* b = qobject_cast<NodePLSBiPlot*>(back->FindNodeInThatNotdeAndChildTree(biplot->GetGUID()));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_indexXComboBox, 2);
    EXPECT_EQ(b->m_indexYComboBox, 4);
    EXPECT_FALSE(b->m_loadingsToOrigin);
    // The key has to come back unchanged because it is what ties the score series to its saved
    // style record.
    EXPECT_EQ(b->m_scoreGUID, biplot->m_scoreGUID);
    auto* s = qobject_cast<NodeOPLSDASplot*>(back->FindNodeInThatNotdeAndChildTree(splot->GetGUID()));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->m_indexXComboBox, 1);
    EXPECT_EQ(s->m_indexYComboBox, 2);
    EXPECT_FALSE(s->m_optimalAction);
}

TEST(ResultPlotFamilies, ClonedPredictedReferenceOwnsCopiesOfItsMatrices)
{
    auto reference = std::make_unique<NodeMatrix>("Y", arma::mat(arma::colvec{1.0, 2.0, 3.0}), true, true);
    auto predicted = std::make_unique<NodeMatrix>("Yhat", arma::mat(arma::colvec{1.5, 2.5, 2.0}), true, true);
    NodeOPLSPredictedReference plot("P", nullptr);
    // The validation prediction is left unset, so the clone also has to cope with a missing matrix
    // and keep it missing.
    plot.m_referenceYMatrix = reference.get();
    plot.m_calPredictedYMatrix = predicted.get();
    plot.m_valAction = false;
    plot.m_indexYComboBox = 2;

    std::unique_ptr<NodeBase> copy(plot.Clone());
    auto* c = qobject_cast<NodeModelPredictedReferenceBase*>(copy.get());
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->m_referenceYMatrix && c->m_calPredictedYMatrix);
    // Different addresses show that the clone made matrices of its own, unlike the influence plot
    // in the prediction tests, whose clone starts with an empty slot.
    EXPECT_NE(c->m_referenceYMatrix.data(), reference.get());
    EXPECT_NE(c->m_calPredictedYMatrix.data(), predicted.get());
    EXPECT_FALSE(c->m_valPredictedYMatrix);
    EXPECT_FALSE(c->m_valAction);
    EXPECT_EQ(c->m_indexYComboBox, 2);
    // The copies outlive the matrices they were made from.
    reference.reset();
    // With both originals destroyed, a clone that had merely kept the pointers would have nothing
    // valid to read in the checks that follow.
    predicted.reset();
    ASSERT_TRUE(c->m_referenceYMatrix);
    EXPECT_TRUE(arma::approx_equal(*c->m_referenceYMatrix->getMat(), arma::mat(arma::colvec{1.0, 2.0, 3.0}), "absdiff", 0.0));
    // Row 2, column 0 is the third predicted value, chosen because it breaks the pattern of the
    // reference plus 0.5 and so cannot be mistaken for a neighbouring entry.
    EXPECT_DOUBLE_EQ(c->m_calPredictedYMatrix->getMat(2, 0), 2.0);
}

TEST(ResultPlotFamilies, ClonedCoefficientPlotFollowsTheSuggestionAgain)
{
    NodePLSBetaCoefficients beta("B", nullptr);
    beta.m_indexComboBox_PC_N = 3;
    beta.m_yIndex = 1;
    beta.m_optimalAction = false;
    // Styling set on the record itself, to show that the clone copies its contents into a separate
    // record.
    beta.m_lineProperty->m_lineWidth = 5;
    std::unique_ptr<NodeBase> copy(beta.Clone());
    auto* c = qobject_cast<NodeModelBetaCoefficientsBase*>(copy.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->m_indexComboBox_PC_N, 3);
    EXPECT_EQ(c->m_yIndex, 1);
    // The one field that Clone() does not carry over: it was false in the source and is true in
    // the copy, although the chosen component 3 and response 1 are kept.
    EXPECT_TRUE(c->m_optimalAction);
    ASSERT_TRUE(c->m_lineProperty);
    EXPECT_NE(c->m_lineProperty, beta.m_lineProperty);
    EXPECT_EQ(c->m_lineProperty->m_lineWidth, 5);
}
