/*
 * Checks that OPLS and OPLS-DA nodes keep their records, node trees and GUIDs when they are run
 * twice, given another record, cloned or sent through a project file. Lists of element names fix
 * the order of the saved record, while the helpers walk a tree to look for duplicate tags, for
 * tables that point outside their model and for plots that pass a mark on more or less than once.
 * Most tests destroy or replace the source before looking at the result, so a leftover pointer or
 * a stale node would come to light.
 */
#include "OPLSModelFixture.h"
#include "PLSRecordCompare.h"

#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"
#include "core/VeltraneDLL.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QSet>
#include <QXmlStreamWriter>

using namespace oplsmodeltest;

namespace {

// The three lists hold runs of names that both records share. Their order counts, since they are
// compared with the file as sequences; a new record member has to be entered at the place where it
// is written.
const QStringList kOrthogonal = {"Bortho", "Wortho", "WstarOrtho", "Tortho", "TorthoValidation",
                                 "Portho", "Uortho", "Qortho", "R2Xortho", "R2Yortho"};
const QStringList kMiddle = {
    "LoadingWeights", "QResidualLimits", "HotellingT2", "HotellingT2Limits", "HotellingT2Ellipse",
    "HotellingT2Validation", "BetaCoefficientsWeighted", "BetaCoefficientsRaw", "SampleLeverage", "VariableLeverage",
    "XCorrelationLoadings", "YCorrelationLoadings", "SquareSums", "Rotation", "vEigVal", "xScoresValidation",
    "xSampleLeverageValidation", "xResiduals", "xResidualsValidation", "xTotalResiduals",
    "xTotalResidualsValidation", "xVariableResiduals", "xVariableResidualsValidation", "xSampleResiduals",
    "xSampleResidualsValidation", "xDModX", "xDModXValidation", "xSample_Q_Residuals",
    "xSample_Q_ResidualsValidation", "fTestResiduals", "fTestResidualsValidation", "yResiduals",
    "yResidualsValidation", "yTotalResiduals", "yTotalResidualsValidation", "yVariableResiduals",
    "yVariableResidualsValidation", "ySampleResiduals", "ySampleResidualsValidation", "yDModY", "yDModYValidation",
    "YPredicted", "YPredictedError", "YPredictedValidation", "YPredictedErrorValidation", "StudentizedResiduals",
    "StudentizedResidualsValidation", "StandardError"};
const QStringList kExplained = {
    "explained_X_TotalVariance", "explained_X_TotalVarianceValidation", "explained_X_VariableVariance",
    "explained_X_VariableVarianceValidation", "explained_X_SampleVariance", "explained_X_SampleVarianceValidation",
    "explained_Y_TotalVariance", "explained_Y_TotalVarianceValidation", "explained_Y_VariableVariance",
    "explained_Y_VariableVarianceValidation", "explained_Y_SampleVariance", "explained_Y_SampleVarianceValidation",
    "PredictionDiagnostics", "critical_F_Test", "RegressionCoefficients", "R2X", "R2Y", "Q2X", "Q2Y", "Q2Y_max",
    "optLV"};

// The child elements of the two records, in the order the file keeps them.
QStringList oplsElements()
{
    // The parts add up to 1 + 10 + 10 + 48 + 4 + 21 + 17 = 111 names, the total the round-trip
    // test expects.
    return QStringList{"cvIndex"} + kOrthogonal
           + QStringList{"A", "xCent", "xScale", "xWeights", "yCent", "yWeights", "xScores", "xLoadings", "yScores",
                         "yLoadings"}
           + kMiddle
           + QStringList{"MultipleCorrelationCalibration", "MultipleCorrelationValidation", "RMSE_Calibration",
                         "RMSE_Validation"}
           + kExplained
           + QStringList{"X_pretreat", "y_pretreat", "regcoef_pretreat", "regcoef_original_all", "regcoef_original",
                         "VIP", "Wstar", "tpscores", "tploadings", "SR", "SST", "SSR", "SSE", "RMSEF", "R2", "CovTX",
                         "CorrTX"};
}

QStringList oplsdaElements()
{
    // Compared with OPLS there is no A, no yWeights and no block of correlations and RMSE, and
    // yCent stands after xLoadings. The longer tail makes up for it: 1 + 10 + 8 + 48 + 21 + 23 =
    // 111 as well.
    return QStringList{"cvIndex"} + kOrthogonal
           + QStringList{"xCent", "xScale", "xWeights", "xScores", "xLoadings", "yCent", "yScores", "yLoadings"}
           + kMiddle + kExplained
           + QStringList{"yreal", "coef_lda_pc", "regcoef_lda_origin", "regcoef_pretreat", "VIP", "Wstar",
                         "tpScores", "tpLoadings", "t_LDA_tpt", "w_LDA_tpw", "p_LDA_tpp", "SR", "error",
                         "sensitivity", "specificity", "AUC", "errorValidation", "errorValidation_min",
                         "sensitivityValidation", "specificityValidation", "AUCValidation", "CovTX", "CorrTX"};
}

QStringList childNames(const QDomElement& e)
{
    // Direct children only, in document order, with repeated names kept.
    QStringList out;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        out << c.tagName();
    return out;
}

// No two children of any node share type and tag.
void expectUniqueTags(const NodeBase* node)
{
    // The set is new for each node, so a tag may occur again in another folder, as "X Scores" does
    // under both the orthogonal and the modelling folder. Lookups by type and tag depend on this
    // uniqueness among siblings.
    QSet<QString> seen;
    for (const NodeBase* child : node->GetChildren()) {
        const QString key = QString::number(child->GetNodeType()) + QLatin1Char('/') + child->GetTag();
        EXPECT_FALSE(seen.contains(key)) << key.toStdString();
        seen.insert(key);
        expectUniqueTags(child);
    }
}

// Every table below the model shows storage of the model itself (its members
// or the matrices of its residual fields), or nothing.
template <class Model, class Record>
void expectTablesInside(const NodeBase* node, const Model* model, const Record& r)
{
    // The record and the flattened tables are members held by value, so the address of such a
    // matrix object, not of its elements, falls in the range from begin up to but excluding end. A
    // table still pointing into another model falls outside it.
    const void* begin = model;
    const void* end = reinterpret_cast<const char*>(model) + sizeof(Model);
    // The matrices in an arma field are allocated apart from the model object, so their addresses
    // fail the range test and are collected here instead.
    QSet<const void*> cells;
    for (const auto* f : {&r.xResiduals, &r.xResidualsValidation})
        for (arma::uword k = 0; k < f->n_elem; ++k)
            cells.insert(&(*f)(k));
    for (const NodeBase* child : node->GetChildren()) {
        if (auto* t = qobject_cast<const NodeMatrixDataRef*>(child)) {
            const arma::mat* m = t->getMat();
            // Tables with no matrix or an empty one are passed over; they show nothing that could
            // belong elsewhere.
            if (m && m->n_elem > 0 && !cells.contains(m)) {
                EXPECT_GE(static_cast<const void*>(m), begin) << t->GetTag().toStdString();
                EXPECT_LT(static_cast<const void*>(m), end) << t->GetTag().toStdString();
            }
        }
        expectTablesInside(child, model, r);
    }
}

// Counts how often each plot under a folder passes a mark on to its window.
struct MarkCounter
{
    explicit MarkCounter(NodeBase* plots)
    {
        for (NodeBase* node : plots->GetChildren()) {
            // The slot captures an index and not a reference, because later push_back calls may
            // move the vector's elements.
            const std::size_t i = counts.size();
            counts.push_back(0);
            QObject::connect(qobject_cast<NodeMatrixSubSetPlot*>(node), &NodeMatrixSubSetPlot::markThisSignal,
                             &context, [this, i](QStringList&, bool) { ++counts[i]; });
        }
    }
    std::vector<int> counts;
    // Receiver of the connections: when the counter goes, they go with it. Declared after counts
    // and therefore destroyed first, so no slot can run on a vector that is already gone.
    QObject context;
};

void expectOneMarkPerPlot(NodeModelXY& model)
{
    NodeBase* plots = folder(&model, NodeBase::NT_NodeFoldPlots);
    ASSERT_EQ(plots->GetChildren().size(), 17);
    // The first, the tenth and the last of the seventeen plots serve as senders.
    for (int from : {0, 9, 16}) {
        // A new counter for each sender starts again at zero and drops the connections of the one
        // before.
        MarkCounter counter(plots);
        QStringList guids = model.Mat_rowGUIDs().mid(0, 3);
        emit qobject_cast<NodeMatrixSubSetPlot*>(plots->GetChildren().at(from))
            ->markedDataGUIDsChangedSignal(guids, true);
        // A mark sent by one plot must reach all 17 exactly once, the sender included. A 2 would
        // point to a doubled connection, a 0 to a missing one.
        EXPECT_EQ(counter.counts, std::vector<int>(17, 1)) << from;
    }
}

QList<NodeBase::NodeType> childTypes(const NodeBase* node)
{
    QList<NodeBase::NodeType> out;
    for (const NodeBase* child : node->GetChildren())
        out << child->GetNodeType();
    return out;
}

} // namespace

TEST(OPLSModelProject, SecondPassSetModelAndCloneKeepOneNodePerTagAndTheGUIDs)
{
    // With the switch on, the validation folder also holds the residual tables per stage, whose
    // number depends on the component count.
    ResidualSwitch on(true);
    auto model = oplsModel(4);
    Spectra cal;
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Octane"}, control), 0);
    // The GUIDs are read between two identical runs, so the second run has to reuse the nodes of
    // the first.
    const QStringList guids = guidsOf(model.get());
    ASSERT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Octane"}, control), 0);
    EXPECT_EQ(guidsOf(model.get()), guids);
    expectUniqueTags(model.get());
    expectOneMarkPerPlot(*model);

    // A record with fewer components: the modelling folder stays and its tables
    // take the new labels; the residual tables of stages 3 and 4 go.
    NodeBase* modeling = folder(model.get(), NodeBase::NT_NodeFoldResult);
    NodeMatrixDataRef* scores = table(modeling, "X Scores");
    const QString scoresGUID = scores->GetGUID();
    // Two components give the three stages 0, 1 and 2. The scores therefore have three columns,
    // while CovTX starts at 1 and has two rows.
    std::unique_ptr<NodeModelOPLS> small = builtOPLS(2);
    model->setOPLSModel(*small->getOPLSModel());
    EXPECT_EQ(folder(model.get(), NodeBase::NT_NodeFoldResult), modeling);
    EXPECT_EQ(table(modeling, "X Scores"), scores);
    EXPECT_EQ(scores->GetGUID(), scoresGUID);
    EXPECT_EQ(scores->getColNames().value(0), (QStringList{"PC 1+0", "PC 1+1", "PC 1+2"}));
    EXPECT_EQ(scores->getRowGUIDs(), model->Mat_rowGUIDs());
    EXPECT_EQ(table(modeling, "CovTX")->getRowNames().value(0), (QStringList{"PC 1+1", "PC 1+2"}));
    // An equal node count with a model built directly for two components shows that nothing of the
    // four-component tree stayed behind.
    EXPECT_EQ(countNodes(model.get()), countNodes(small.get()));
    expectUniqueTags(model.get());
    // The record came from small, so this would catch tables still pointing into that model after
    // the assignment.
    expectTablesInside(model.get(), model.get(), *model->getOPLSModel());
    // The two plain folders are the overview and the orthogonal one; they share a type and are
    // told apart by tag.
    EXPECT_EQ(childTypes(model.get()),
              (QList<NodeBase::NodeType>{NodeBase::NT_NodeCommandModelOPLS, NodeBase::NT_NodeFoldResult,
                                         NodeBase::NT_NodeFold, NodeBase::NT_NodeFold, NodeBase::NT_NodeFoldValidation,
                                         NodeBase::NT_NodeFoldPlots}));
    expectOneMarkPerPlot(*model);

    // A copy depends on nothing of its source.
    std::unique_ptr<NodeBase> copy(small->Clone());
    auto* clone = qobject_cast<NodeModelOPLS*>(copy.get());
    ASSERT_TRUE(clone);
    expectSameRecord(*clone->getOPLSModel(), *small->getOPLSModel());
    EXPECT_EQ(countNodes(clone), countNodes(small.get()));
    // From here on the clone has to stand without its source.
    small.reset();
    expectUniqueTags(clone);
    expectTablesInside(clone, clone, *clone->getOPLSModel());

    NodeModelOPLSDA target(QStringLiteral("target"));
    std::unique_ptr<NodeModelOPLSDA> da = builtOPLSDA(2);
    // CloneFrom fills a node that already exists, a different path from Clone above. The source
    // stays alive here, so it is the address check below that would reveal shared tables.
    target.CloneFrom(*da);
    expectSameRecord(*target.getOPLSDAModel(), *da->getOPLSDAModel());
    EXPECT_EQ(countNodes(&target), countNodes(da.get()));
    expectTablesInside(&target, &target, *target.getOPLSDAModel());
}

TEST(OPLSModelProject, ProjectFileRoundTripKeepsRecordsTreesAndGUIDs)
{
    ResidualSwitch on(true);
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    std::unique_ptr<NodeModelOPLS> opls = builtOPLS(3);
    std::unique_ptr<NodeModelOPLSDA> oplsda = builtOPLSDA(3);
    // Copies by value, since both models are destroyed together with the project before the
    // comparison.
    const VLT::PLS1::OPLS1_Model oplsRecord = *opls->getOPLSModel();
    const VLT::PLS1::OPLS1_LDA oplsdaRecord = *oplsda->getOPLSDAModel();
    // release passes ownership to the project node; keeping the unique_ptr as owner would delete
    // the model twice.
    root->PushBackChildNode(opls.release());
    root->PushBackChildNode(oplsda.release());
    const QStringList guids = guidsOf(root.get());
    const int nodes = countNodes(root.get());

    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    QDomDocument doc;
    const QDomElement project = matrixtest::projectXml(file, doc);
    // The project is destroyed before the file is opened, so the reopened tree cannot lean on it.
    root.reset();
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    auto* reOPLS = reopened->GetFirstChildOfClass<NodeModelOPLS>();
    auto* reOPLSDA = reopened->GetFirstChildOfClass<NodeModelOPLSDA>();
    ASSERT_TRUE(reOPLS && reOPLSDA);
    expectSameRecord(*reOPLS->getOPLSModel(), oplsRecord);
    expectSameRecord(*reOPLSDA->getOPLSDAModel(), oplsdaRecord);
    EXPECT_EQ(guidsOf(reopened.get()), guids);
    EXPECT_EQ(countNodes(reopened.get()), nodes);
    expectTablesInside(reOPLS, reOPLS, *reOPLS->getOPLSModel());
    expectTablesInside(reOPLSDA, reOPLSDA, *reOPLSDA->getOPLSDAModel());
    EXPECT_EQ(table(orthogonal(reOPLSDA), "X Scores")->getMat(), &reOPLSDA->getOPLSDAModel()->Tortho);
    // The optimal component count of each plot has to come back equal to the first entry of optLV
    // in the saved record.
    for (NodeBase* p : folder(reOPLS, NodeBase::NT_NodeFoldPlots)->GetChildren())
        EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(p)->m_optimal, int(oplsRecord.optLV(0)));
    expectOneMarkPerPlot(*reOPLSDA);

    // The record elements, after the model base's content, before the children.
    QList<QDomElement> stack{project};
    QDomElement oplsElement, oplsdaElement;
    while (!stack.isEmpty()) {
        QDomElement x = stack.takeFirst();
        if (!x.firstChildElement(QStringLiteral("OPLS1_Model")).isNull())
            oplsElement = x;
        if (!x.firstChildElement(QStringLiteral("m_OPLSDAModel")).isNull())
            oplsdaElement = x;
        for (QDomElement c = x.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            stack << c;
    }
    ASSERT_FALSE(oplsElement.isNull());
    ASSERT_FALSE(oplsdaElement.isNull());
    for (const auto& [element, name] : {std::make_pair(oplsElement, "OPLS1_Model"),
                                        std::make_pair(oplsdaElement, "m_OPLSDAModel")}) {
        const QStringList content = childNames(element);
        // The names and GUIDs of the calibration have to stand before the record, and "Children"
        // directly behind it; value gives an empty string if nothing follows.
        const int at = content.indexOf(QString::fromLatin1(name));
        EXPECT_LT(content.indexOf(QStringLiteral("Mat_colNamesGUIDs")), at) << name;
        EXPECT_EQ(content.value(at + 1), QStringLiteral("Children")) << name;
        EXPECT_EQ(element.firstChildElement(QString::fromLatin1(name)).attributes().count(), 7) << name;
    }
    const QStringList oplsKeys = childNames(oplsElement.firstChildElement(QStringLiteral("OPLS1_Model")));
    const QStringList oplsdaKeys = childNames(oplsdaElement.firstChildElement(QStringLiteral("m_OPLSDAModel")));
    EXPECT_EQ(oplsKeys, oplsElements());
    EXPECT_EQ(oplsdaKeys, oplsdaElements());
    EXPECT_EQ(oplsKeys.size(), 111);
    EXPECT_EQ(oplsdaKeys.size(), 111);
    // optLV ends the shared list, then come yreal, coef_lda_pc and regcoef_lda_origin, hence the
    // distance of 3.
    EXPECT_EQ(oplsdaKeys.indexOf("regcoef_lda_origin"), oplsdaKeys.indexOf("optLV") + 3);
}

TEST(OPLSModelProject, AnElementWithoutTheRecordLeavesItUntouched)
{
    std::unique_ptr<NodeModelOPLSDA> model = builtOPLSDA(2);
    const VLT::PLS1::OPLS1_LDA record = *model->getOPLSDAModel();
    QDomDocument doc;
    QDomElement element = VltTest::newRoot(doc);
    QByteArray bytes;
    {
        // The session is open just while the content is written. Its bytes are copied out because
        // both reads below need them next to the XML.
        VltTest::WriteSession write;
        model->Save2XML_Content(doc, element);
        bytes = write.bytes();
    }
    // An OPLS record element does not stand in for the OPLS-DA one.
    QDomElement other = element.cloneNode(true).toElement();
    other.firstChildElement(QStringLiteral("m_OPLSDAModel")).setTagName(QStringLiteral("OPLS1_Model"));
    NodeModelOPLSDA reader(QStringLiteral("reader"));
    // The reader starts with a filled record; an empty one could not show whether reading had left
    // it alone or cleared it.
    reader.setOPLSDAModel(record);
    {
        VltTest::ReadSession read(bytes);
        reader.ReadFromXML_Content(other);
    }
    expectSameRecord(*reader.getOPLSDAModel(), record);

    // A missing key empties its member only.
    QDomElement missing = element.cloneNode(true).toElement();
    QDomElement r = missing.firstChildElement(QStringLiteral("m_OPLSDAModel"));
    r.removeChild(r.firstChildElement(QStringLiteral("sensitivityValidation")));
    // This node starts empty, so every member that matches the saved record must have been read
    // from the element.
    NodeModelOPLSDA fresh(QStringLiteral("fresh"));
    {
        VltTest::ReadSession read(bytes);
        fresh.ReadFromXML_Content(missing);
    }
    // The expected record differs from the saved one in the single member whose key was removed.
    VLT::PLS1::OPLS1_LDA expected = record;
    expected.sensitivityValidation.reset();
    expectSameRecord(*fresh.getOPLSDAModel(), expected);
}
