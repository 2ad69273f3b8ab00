/*
 * Checks how a PCA model is applied to new samples and how the resulting node shows them. All
 * tests but the refusal one call validate, which builds a model, runs a validation node on a
 * matrix and hangs the node under the model. Feeding back the calibration matrix makes the model's
 * own figures the expected answer. The tests then follow the links from the node's record to its
 * tables, and from those tables and the model to the plots, often by comparing addresses. A lost
 * model, updates in place and an XML round trip are covered as well.
 */
#include "../models/PCAModelFixture.h"

#include "plots/results/PredictionBasePlots.h"
#include "validation/NodeModelPCAValidation.h"

#include <QDomDocument>
#include "../io/FileSession.h"

using namespace pcamodeltest;

namespace {

// Keeps the model together with its validation child: the raw pointer is good only as long as
// model lives, and it stays null when the model could not be built.
struct Validated
{
    std::unique_ptr<NodeModelPCA> model;
    NodeModelPCAValidation* validation = nullptr;  // child of the model
    QStringList messages;
};

Validated validate(const arma::mat& calibration, const arma::mat& data)
{
    Validated v;
    v.model = runBatch(calibration);
    if (!v.model)
        return v;
    auto node = std::make_unique<NodeModelPCAValidation>(QStringLiteral("New Data Validation"));
    QObject::connect(node.get(), &NodeBase::reportMsg, [&v](QSharedPointer<Msg> m) { v.messages << m->text; });
    // The matrix lives only until this function returns, so the tests read the results after the
    // input is gone.
    Calibration matrix(data, QStringLiteral("New"));
    VLT_VeltraneDLL_Control_Data control;
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot stand
    // in a function that returns Validated.
    EXPECT_EQ(node->Apply2Matrix(&matrix, nullptr, *v.model, control), 0);
    v.validation = node.release();
    v.model->PushBackChildNode(v.validation);
    return v;
}

NodeBase* results(NodeBase* validation) { return validation->GetSubNode(NodeBase::NT_NodeFoldResult, false); }
NodeBase* plotsOf(NodeBase* validation) { return validation->GetSubNode(NodeBase::NT_NodeFoldPlots, false); }


} // namespace

TEST(PCAValidationNode, CalibrationSamplesShowTheModelsT2AndLeverage)
{
    const arma::mat data = spectra();
    // The new data is the calibration matrix itself, so projecting it must give back the model's
    // T2 and leverage up to rounding.
    Validated v = validate(data, data);
    ASSERT_TRUE(v.validation);
    EXPECT_EQ(v.messages, (QStringList{"Start PCA Running for Validation", "End of PCA Running for Validation."}));
    EXPECT_EQ(v.validation->get_GUID_Model(), v.model->GetGUID());
    const VLT::PCA::PCA_Model& m = *v.model->getPCAModel();

    NodeBase* folder = results(v.validation);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->GetName(), "Validation");
    EXPECT_EQ(folder->GetChildren().size(), 11);
    EXPECT_TRUE(arma::approx_equal(*table(folder, "Hotelling T2")->getMat(), m.HotellingT2, "absdiff", 1e-8));
    EXPECT_TRUE(arma::approx_equal(*table(folder, "Sample Leverage")->getMat(), m.SampleLeverage, "absdiff", 1e-7));
    EXPECT_EQ(table(folder, "X Scores")->getColNames().value(0), (QStringList{"PC 1", "PC 2", "PC 3", "PC 4", "PC 5"}));
    // DModX starts at PC 0, before the first component, while the scores start at PC 1.
    EXPECT_EQ(table(folder, "X DModX")->getColNames().value(0).value(0), "PC 0");
    NodeMatrixDataRef* total = table(folder, "X Total Residuals");
    EXPECT_EQ(total->getColNames().value(0), QStringList{"Prediction"});
    // One row more than the five score columns, which leaves room for PC 0.
    EXPECT_EQ(total->getRowNames().value(0).size(), 6);
    // The tables must carry the node's row GUIDs, since samples are marked across plots by these
    // GUIDs.
    EXPECT_EQ(table(folder, "X Scores")->getRowGUIDs(), v.validation->Mat_rowGUIDs());

    NodeBase* plots = plotsOf(v.validation);
    ASSERT_EQ(plots->GetChildren().size(), 7);
    auto* biplot = qobject_cast<NodePredictionBaseBiplot*>(plots->GetChildren().at(0));
    ASSERT_TRUE(biplot);
    EXPECT_EQ(biplot->GetTag(), "BiPlot");
    EXPECT_EQ(biplot->GetName(), "Biplot");
    EXPECT_TRUE(biplot->property("IsValidation").toBool());
    NodeBase* modeling = v.model->GetSubNode(NodeBase::NT_NodeFoldResult, false);
    NodeBase* cv = v.model->GetSubNode(NodeBase::NT_NodeFoldValidation, false);
    auto* scores = qobject_cast<NodePredictionBaseScores*>(
        plots->GetSubNodeByTag(NodeBase::NT_NodePredictionBaseScores, "Scores", false));
    ASSERT_TRUE(scores);
    // Addresses are compared, not values: the plot must show the very table nodes of the tree, the
    // calibration side from the model and the new side from the validation.
    EXPECT_EQ(scores->m_calMatrix.data(), table(modeling, "X Scores"));
    EXPECT_EQ(scores->m_preMatrix.data(), table(folder, "X Scores"));
    // The ellipse is borrowed from the model's record, not copied, so a plot rebuilt without a
    // linked model has to hold null here.
    EXPECT_EQ(scores->m_hotellingT2Ellipse, &m.HotellingT2Ellipse);
    EXPECT_EQ(scores->m_optimal, int(m.optLV(0)));
    auto* influence = qobject_cast<NodePredictionBaseInfluence2*>(
        plots->GetSubNodeByTag(NodeBase::NT_NodePredictionBaseInfluence2, "Influence2", false));
    ASSERT_TRUE(influence);
    // The calibration Q residuals come from the model's validation folder, whereas its scores come
    // from the modeling results.
    EXPECT_EQ(influence->m_calQResidualsMatrix.data(), table(cv, "X Sample Q Residuals"));
    EXPECT_EQ(influence->m_preQResidualsMatrix.data(), table(folder, "X Sample Q Residuals"));
}

TEST(PCAValidationNode, MarksReachEachOwnPlotOnceAndNoOtherNode)
{
    const arma::mat data = spectra(30, 20);
    Validated v = validate(data, data);
    ASSERT_TRUE(v.validation);
    auto other = std::make_unique<NodeModelPCAValidation>(QStringLiteral("Other"));
    Calibration matrix(data);
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(other->Apply2Matrix(&matrix, nullptr, *v.model, control), 0);
    // Refreshing the tree again must not double the connections.
    v.validation->linkToModelNode(v.model.get());

    // The counters are made after the second linking, so they see just the one emission below.
    MarkCounter own(plotsOf(v.validation));
    MarkCounter foreign(plotsOf(other.get()));
    MarkCounter modelPlots(v.model->GetSubNode(NodeBase::NT_NodeFoldPlots, false));
    auto* source = qobject_cast<NodeMatrixSubSetPlot*>(plotsOf(v.validation)->GetChildren().at(3));
    QStringList marked{v.validation->Mat_rowGUIDs().at(2)};
    emit source->markedDataGUIDsChangedSignal(marked, true);
    // The seven ones include the plot that sent the signal; a doubled connection would show as 2.
    EXPECT_EQ(own.counts, std::vector<int>(7, 1));
    EXPECT_EQ(foreign.counts, std::vector<int>(7, 0));
    EXPECT_EQ(modelPlots.counts, std::vector<int>(9, 0));
}

TEST(PCAValidationNode, RefusesMissingDataAndOtherModels)
{
    NodeModelX notPCA(QStringLiteral("other"));
    NodeModelPCAValidation node(QStringLiteral("V"));
    QStringList texts;
    QObject::connect(&node, &NodeBase::reportMsg, [&](QSharedPointer<Msg> m) { texts << m->text; });
    VLT_VeltraneDLL_Control_Data control;
    // Missing and empty data are turned down before the start message, the wrong model type after
    // it, although all three return -1.
    EXPECT_EQ(node.Apply2Matrix(nullptr, nullptr, notPCA, control), -1);
    NodeMatrix empty(QStringLiteral("empty"), arma::mat(4, 0), true, true);
    EXPECT_EQ(node.Apply2Matrix(&empty, nullptr, notPCA, control), -1);
    EXPECT_TRUE(texts.isEmpty());
    Calibration matrix(spectra(10, 5));
    EXPECT_EQ(node.Apply2Matrix(&matrix, nullptr, notPCA, control), -1);
    EXPECT_EQ(texts, QStringList{"Start PCA Running for Validation"});
    EXPECT_EQ(node.linkedModel(), nullptr);
    EXPECT_EQ(node.GetSubNode(NodeBase::NT_NodeFoldResult, false), nullptr);
}

TEST(PCAValidationNode, UnknownModelClearsBothLinksAndLeavesPlotsUnlinked)
{
    const arma::mat data = spectra(30, 20);
    Validated v = validate(data, data);
    ASSERT_TRUE(v.validation);
    EXPECT_TRUE(v.validation->linkedModelRecord());
    v.validation->setGUID_Model(QStringLiteral("{no such model}"));
    // The links are looked up again here. A GUID that matches no node must clear the model node
    // and its record together, or the plots could use the record of a model that is no longer
    // linked.
    v.validation->UpdateNodeGUID2NodePtr();
    EXPECT_EQ(v.validation->linkedModel(), nullptr);
    EXPECT_EQ(v.validation->linkedModelRecord(), nullptr);

    // The argument is the node's own record, so the setter has to cope with being handed what it
    // already holds.
    v.validation->setPCA_Validation(*v.validation->getPCA_Validation(), true);
    NodeBase* folder = results(v.validation);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->GetChildren().size(), 11);
    EXPECT_EQ(table(folder, "X Scores")->getMat(), &v.validation->getPCA_Validation()->xScores);
    NodeBase* plots = plotsOf(v.validation);
    ASSERT_EQ(plots->GetChildren().size(), 7);
    auto* scores = qobject_cast<NodePredictionBaseScores*>(
        plots->GetSubNodeByTag(NodeBase::NT_NodePredictionBaseScores, "Scores", false));
    // Without a model the calibration side stays null and the optimum is -1, yet all seven plots
    // are there.
    EXPECT_EQ(scores->m_calMatrix.data(), nullptr);
    EXPECT_EQ(scores->m_hotellingT2Ellipse, nullptr);
    EXPECT_EQ(scores->m_optimal, -1);
}

TEST(PCAValidationNode, XmlElementAndInPlaceRecordUpdate)
{
    const arma::mat data = spectra(30, 20);
    Validated v = validate(data, data);
    ASSERT_TRUE(v.validation);
    const QStringList before = guidsOf(v.validation);

    // Same shapes, no rebuild: the tables show the new values.
    VLT::PCA::PCA_Projection changed = *v.validation->getPCA_Validation();
    changed.HotellingT2 *= 2.0;
    v.validation->setPCA_Validation(changed, false);
    EXPECT_EQ(guidsOf(v.validation), before);
    EXPECT_TRUE(arma::approx_equal(*table(results(v.validation), "Hotelling T2")->getMat(), changed.HotellingT2,
                                   "absdiff", 0.0));

    // The residual tables follow a record replaced without rebuild, whose field
    // holds its matrices elsewhere.
    VLT::PCA::PCA_Projection residuals = changed;
    residuals.xResiduals.set_size(2);
    residuals.xResiduals(0).ones(30, 20);
    residuals.xResiduals(1).ones(30, 20);
    v.validation->setPCA_Validation(residuals, true);
    // Element 1 belongs to the PC 1 table. That table was built on ones; after 1 * 3 = 3 and an
    // update without rebuild it must read 3.0 from the new address.
    residuals.xResiduals(1) *= 3.0;
    v.validation->setPCA_Validation(residuals, false);
    NodeBase* family = results(v.validation)->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false);
    ASSERT_TRUE(family);
    EXPECT_EQ(table(family, "Projected X Residuals [PC 1]")->getMat(),
              &v.validation->getPCA_Validation()->xResiduals(1));
    EXPECT_EQ((*table(family, "Projected X Residuals [PC 1]")->getMat())(0, 0), 3.0);
    // Puts back the record without the two hand-made residual matrices before it is saved.
    v.validation->setPCA_Validation(changed, true);

    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("Node"));
    QByteArray bytes;
    {
        // Save2XML runs inside a write session, and the bytes are fetched before the session
        // closes; the read session below gets the same bytes.
        VltTest::WriteSession write;
        v.validation->Save2XML(doc, element);
        bytes = write.bytes();
    }
    QDomElement pca = element.firstChildElement(QStringLiteral("PCAValidation"));
    ASSERT_FALSE(pca.isNull());
    EXPECT_EQ(pca.attribute(QStringLiteral("nPC")), QString::number(changed.nPC));
    EXPECT_EQ(element.attribute(QStringLiteral("GUID_Model")), v.model->GetGUID());
    // Dropped attributes and a dropped child element must read as 0, false and an empty matrix,
    // while T2 is still read exactly.
    for (const char* name : {"CenterMethod", "ScaleMethod", "nPC", "Algorithm", "bTEqualXP"})
        pca.removeAttribute(QString::fromLatin1(name));
    pca.removeChild(pca.firstChildElement(QStringLiteral("xDModX")));
    NodeModelPCAValidation reread(QStringLiteral("R"));
    {
        VltTest::ReadSession read(bytes);
        reread.ReadFromXML(element);
    }
    const VLT::PCA::PCA_Projection& r = *reread.getPCA_Validation();
    EXPECT_EQ(r.nPC, 0);
    EXPECT_EQ(int(r.CenterMethod), 0);
    EXPECT_FALSE(r.bTEqualXP);
    EXPECT_EQ(r.xDModX.n_elem, 0u);
    EXPECT_TRUE(arma::approx_equal(r.HotellingT2, changed.HotellingT2, "absdiff", 0.0));
    // The model is still alive in v, so the saved GUID_Model leads the new node back to it.
    EXPECT_EQ(reread.linkedModel(), v.model.get());
}
