/*
 * Checks that a PCA model node keeps its record, result tables, plots and GUIDs through saving,
 * reopening and cloning. The tests copy the record by value while the source node still lives, so
 * the comparison can outlast it. Values and addresses are both compared, because a table can show
 * the right numbers and still point into another node's record. Two further cases load a node
 * whose record is absent or damaged.
 */
#include "PCAModelFixture.h"

#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"
#include "plots/results/ModelResultPlots.h"
#include "validation/NodeModelPCAValidation.h"

using namespace pcamodeltest;

namespace {

// Ownership moves into the tree: the caller's unique_ptr is empty afterwards, so the node is
// reached again through modelIn.
std::unique_ptr<NodeBase> projectWith(std::unique_ptr<NodeModelPCA> model)
{
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->PushBackChildNode(model.release());
    return root;
}

// A null root gives null, so one ASSERT_TRUE on the result covers both a failed open and a project
// without a model.
NodeModelPCA* modelIn(NodeBase* root)
{
    return root ? root->GetFirstChildOfClass<NodeModelPCA>() : nullptr;
}

// Validates the calibration matrix itself against the model and keeps the node under it.
NodeModelPCAValidation* validateCalibration(NodeModelPCA& model, const arma::mat& data)
{
    auto validation = std::make_unique<NodeModelPCAValidation>(QStringLiteral("New Data Validation"));
    Calibration cal(data);
    VLT_VeltraneDLL_Control_Data control;
    // ASSERT_* needs a function returning void, so a failure here is only recorded; the node is
    // still attached and the calling test goes on.
    EXPECT_EQ(validation->Apply2Matrix(&cal, nullptr, model, control), 0);
    NodeModelPCAValidation* raw = validation.release();
    model.PushBackChildNode(raw);
    return raw;
}

} // namespace

TEST(PCAModelProject, RoundTripKeepsRecordTablesPlotsAndGUIDs)
{
    const arma::mat data = spectra();
    std::unique_ptr<NodeModelPCA> model = runBatch(data);
    ASSERT_TRUE(model);
    validateCalibration(*model, data);
    // A copy by value, since the model and its record are destroyed with root before the
    // comparison.
    const VLT::PCA::PCA_Model saved = *model->getPCAModel();
    std::unique_ptr<NodeBase> root = projectWith(std::move(model));
    const QStringList guids = guidsOf(root.get());

    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    root.reset();  // the saved tree is gone before the file is read
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    NodeModelPCA* reloaded = modelIn(reopened.get());
    ASSERT_TRUE(reloaded);
    expectSameRecord(*reloaded->getPCAModel(), saved);
    EXPECT_EQ(guidsOf(reopened.get()), guids);

    const VLT::PCA::PCA_Model& r = *reloaded->getPCAModel();
    NodeBase* modeling = reloaded->GetSubNode(NodeBase::NT_NodeFoldResult, false);
    NodeBase* cv = reloaded->GetSubNode(NodeBase::NT_NodeFoldValidation, false);
    NodeBase* plots = reloaded->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    ASSERT_TRUE(modeling && cv && plots);
    // Equal addresses show that the table displays the reloaded record's own matrix and not a
    // copy. The next check compares values with a tolerance of 0.0, so the file must bring the
    // numbers back without rounding.
    EXPECT_EQ(table(modeling, "Hotelling T2")->getMat(), &r.HotellingT2);
    EXPECT_TRUE(arma::approx_equal(*table(cv, "X DModX")->getMat(), saved.xDModX, "absdiff", 0.0));
    EXPECT_EQ(modeling->GetChildren().size(), 9);
    EXPECT_EQ(plots->GetChildren().size(), 9);
    auto* scores = qobject_cast<NodePCAScores*>(plots->GetSubNodeByTag(NodeBase::NT_NodePCAScores, "Scores", false));
    ASSERT_TRUE(scores);
    // The plot must be wired to the table node and the ellipse of the reopened tree; equal numbers
    // elsewhere would not satisfy these checks.
    EXPECT_EQ(scores->m_calMatrix.data(), table(modeling, "X Scores"));
    EXPECT_EQ(scores->m_hotellingT2Ellipse, &r.HotellingT2Ellipse);
    EXPECT_EQ(scores->m_optimal, int(saved.optLV(0)));

    // The validation node links the reloaded model again and refills its tables.
    auto* validation = reloaded->GetFirstChildOfClass<NodeModelPCAValidation>();
    ASSERT_TRUE(validation);
    EXPECT_EQ(validation->linkedModel(), reloaded);
    EXPECT_EQ(validation->linkedModelRecord(), &r);
    NodeBase* results = validation->GetSubNode(NodeBase::NT_NodeFoldResult, false);
    // The validation's tables show its own projected scores, not the calibration scores of the
    // linked model.
    EXPECT_EQ(table(results, "X Scores")->getMat(), &validation->getPCA_Validation()->xScores);
    EXPECT_EQ(validation->GetSubNode(NodeBase::NT_NodeFoldPlots, false)->GetChildren().size(), 7);
}

TEST(PCAModelProject, ModelWithoutRecordLoadsAndBuildsEmptyTree)
{
    auto bare = std::make_unique<NodeModelPCA>(QStringLiteral("PCA"));
    std::unique_ptr<NodeBase> root = projectWith(std::move(bare));
    // Remove the record element so the file holds a node without "PCA_Model".
    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("Node"));
    QByteArray bytes;
    {
        VltTest::WriteSession write;
        modelIn(root.get())->Save2XML(doc, element);
        // The bytes are fetched inside the block, while the write session still exists.
        bytes = write.bytes();
    }
    // Only the XML element is edited; the bytes read back below are those of the unchanged save.
    element.removeChild(element.firstChildElement(QStringLiteral("PCA_Model")));
    NodeModelPCA loaded(QStringLiteral("x"));
    {
        VltTest::ReadSession read(bytes);
        loaded.ReadFromXML(element);
    }
    EXPECT_EQ(loaded.getPCAModel()->optLV.n_elem, 0u);
    NodeBase* plots = loaded.GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    ASSERT_TRUE(plots);
    ASSERT_EQ(plots->GetChildren().size(), 9);
    // With no entry in optLV there is no optimal component count, and the plot holds -1 instead.
    EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(plots->GetChildren().at(0))->m_optimal, -1);

    // Missing attributes read as 0 and "2" as true.
    VLT::PCA::PCA_Model record;
    record.KFold = 7;
    record.optLV = arma::Mat<unsigned int>(1, 1, arma::fill::value(2u));
    loaded.setPCAmodel(record);
    QDomElement again = doc.createElement(QStringLiteral("Node"));
    {
        VltTest::WriteSession write;
        loaded.Save2XML(doc, again);
        bytes = write.bytes();
    }
    QDomElement pca = again.firstChildElement(QStringLiteral("PCA_Model"));
    // The edits come after saving, so KFold was written as 7 and must read as 0 once its attribute
    // is gone. optLV is left alone and must still give 2.
    pca.removeAttribute(QStringLiteral("KFold"));
    pca.setAttribute(QStringLiteral("bTEqualXP"), QStringLiteral("2"));
    NodeModelPCA reread(QStringLiteral("y"));
    {
        VltTest::ReadSession read(bytes);
        reread.ReadFromXML(again);
    }
    EXPECT_EQ(reread.getPCAModel()->KFold, 0);
    EXPECT_TRUE(reread.getPCAModel()->bTEqualXP);
    EXPECT_EQ(reread.getPCAModel()->optLV(0), 2u);
}

TEST(PCAModelProject, DamagedCentreLoadsAndValidationRefusesIt)
{
    const arma::mat data = spectra(30, 20);
    std::unique_ptr<NodeModelPCA> model = runBatch(data);
    ASSERT_TRUE(model);
    VLT::PCA::PCA_Model damaged = *model->getPCAModel();
    // Both bounds of cols() are inclusive, so columns 0 to 9 remain and the centre has 10 entries,
    // too few for the data.
    damaged.xCent = damaged.xCent.cols(0, 9);
    model->setPCAmodel(damaged);
    std::unique_ptr<NodeBase> root = projectWith(std::move(model));
    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    NodeModelPCA* reloaded = modelIn(reopened.get());
    ASSERT_TRUE(reloaded);
    // Loading does not reject the short centre; the mismatch is reported only when the model is
    // applied to data.
    EXPECT_EQ(reloaded->getPCAModel()->xCent.n_cols, 10u);

    NodeModelPCAValidation validation(QStringLiteral("V"));
    Calibration cal(data);
    VLT_VeltraneDLL_Control_Data control;
    // The exact code matters here: any other nonzero result would be a different failure from this
    // refusal.
    EXPECT_EQ(validation.Apply2Matrix(&cal, nullptr, *reloaded, control), -2);
}

TEST(PCAModelProject, ClonesReferToTheirOwnRecord)
{
    const arma::mat data = spectra(30, 20);
    std::unique_ptr<NodeModelPCA> source = runBatch(data);
    ASSERT_TRUE(source);
    validateCalibration(*source, data);
    const VLT::PCA::PCA_Model record = *source->getPCAModel();

    std::unique_ptr<NodeModelPCA> copy(qobject_cast<NodeModelPCA*>(source->Clone()));
    ASSERT_TRUE(copy);
    NodeModelPCA target(QStringLiteral("target"));
    // Clone creates a new node while CloneFrom fills an existing one; the loop below holds both to
    // the same rules.
    target.CloneFrom(*source);
    auto* validationCopy = copy->GetFirstChildOfClass<NodeModelPCAValidation>();
    ASSERT_TRUE(validationCopy);
    std::unique_ptr<NodeModelPCAValidation> loose(
        qobject_cast<NodeModelPCAValidation*>(validationCopy->Clone()));
    source.reset();  // nothing may refer to the source any more

    for (NodeModelPCA* m : {copy.get(), &target}) {
        expectSameRecord(*m->getPCAModel(), record);
        // The bytes of the node itself form the allowed address range. The matrix objects must be
        // members inside it, although their elements may lie on the heap. A table still pointing
        // into the source's record would fall outside the range, even if its old numbers were
        // still readable.
        const char* begin = reinterpret_cast<const char*>(m);
        expectTablesInside(m->GetSubNode(NodeBase::NT_NodeFoldResult, false), begin, begin + sizeof(NodeModelPCA));
        expectTablesInside(m->GetSubNode(NodeBase::NT_NodeFoldValidation, false), begin,
                           begin + sizeof(NodeModelPCA));
        auto* scores = qobject_cast<NodePCAScores*>(m->GetSubNode(NodeBase::NT_NodeFoldPlots, false)
                                                        ->GetSubNodeByTag(NodeBase::NT_NodePCAScores, "Scores", false));
        ASSERT_TRUE(scores);
        EXPECT_EQ(scores->m_hotellingT2Ellipse, &m->getPCAModel()->HotellingT2Ellipse);
        auto* validation = m->GetFirstChildOfClass<NodeModelPCAValidation>();
        ASSERT_TRUE(validation);
        // The cloned validation must link to the model it now sits under, not to the one it was
        // copied from.
        EXPECT_EQ(validation->linkedModel(), m);
        const char* vbegin = reinterpret_cast<const char*>(validation);
        expectTablesInside(validation->GetSubNode(NodeBase::NT_NodeFoldResult, false), vbegin,
                           vbegin + sizeof(NodeModelPCAValidation));
    }
    // A validation node copied away from its model keeps its own projection.
    ASSERT_TRUE(loose);
    const char* lbegin = reinterpret_cast<const char*>(loose.get());
    expectTablesInside(loose->GetSubNode(NodeBase::NT_NodeFoldResult, false), lbegin,
                       lbegin + sizeof(NodeModelPCAValidation));
}
