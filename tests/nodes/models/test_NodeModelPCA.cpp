/*
 * Runs the PCA model node and checks the tree it builds: a record equal to that of a direct pca
 * call, folders of tables that point into that record, and nine plots linked to those tables and
 * to each other. The first test goes through a batch, while the rebuild and failure tests call
 * Apply2Matrix on a model directly. A run needs a matrix and a command child; it fills the record
 * first, and the result nodes then refer to it by address. The record must therefore live as long
 * as its tables and plots. kPlots ties the plot order to tags and types, and the factory test uses
 * it again.
 */
#include "PCAModelFixture.h"

#include "core/CVIndex.h"
#include "core/VeltraneDLL.h"
#include "pca/PCACrossValidation.h"
#include "plots/results/ModelResultPlots.h"
#include "project/NodeFold.h"


using namespace pcamodeltest;

namespace {

// Opens the protected rebuild for the idempotence check.
class OpenPCA : public NodeModelPCA
{
public:
    // Adds the command at once, because a model without one returns -1 from Apply2Matrix.
    OpenPCA() : NodeModelPCA(QStringLiteral("PCA")) { PushBackChildNode(pcaCommand().release()); }
    using NodeModelPCA::AddResultNodes;
};

struct PlotRow
{
    const char* tag;
    NodeBase::NodeType type;
};
// The order matters: row i describes child i of the Plots folder, and the batch test picks plots
// by the same positions, such as 0 for the biplot, 4 for Influence2 and 7 for the scores.
const PlotRow kPlots[] = {
    {"BiPlot", NodeBase::NT_NodePCABiPlot},
    {"Explained", NodeBase::NT_NodePCAExplained},
    {"Hotelling's T2", NodeBase::NT_NodePCALeverageHotellingT2},
    {"Influence", NodeBase::NT_NodePCAInfluence},
    {"Influence2", NodeBase::NT_NodePCAInfluence2},
    {"Loadings", NodeBase::NT_NodePCALoading},
    {"Residuals", NodeBase::NT_NodePCAResiduals},
    {"Scores", NodeBase::NT_NodePCAScores},
    {"X Sample Explained Variance & Residuals", NodeBase::NT_NodePCACalValERSamples},
};

} // namespace

TEST(PCAModelNode, BatchRunGivesRecordFoldersTablesAndLinkedPlots)
{
    const arma::mat data = spectra();
    QStringList messages;
    std::unique_ptr<NodeModelPCA> model = runBatch(data, &messages);
    ASSERT_TRUE(model);
    // The model's own messages, in order, among the batch's.
    const int start = messages.indexOf("Start PCA Modeling.");
    // indexOf gives -1 for a missing text. Without this check, a lost start message with the end
    // message at position 0 would still satisfy start + 1 below.
    EXPECT_GE(start, 0);
    EXPECT_EQ(messages.indexOf("End of PCA Running."), start + 1);
    EXPECT_EQ(model->GetName(), "Cal_PCA");

    // The record is what the algorithm gives for the same inputs.
    arma::Col<unsigned int> cvIndex;
    // The index has to be built first, as pca takes it as input; the 5 and 1 used here are passed
    // on to pca with the same validation scheme.
    ASSERT_EQ(VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 5, 1, 50, cvIndex), 0);
    VLT::PCA::PCA_Model direct;
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(VLT::PCA::pca(data, arma::rowvec(200, arma::fill::ones), VLT::PCA::PCA_SVD, 5, direct,
                            VLT::CV_Systematic123123, 5, 1, cvIndex, VLT::CDataPretreat::Center_Mean,
                            VLT::CDataPretreat::Scale_None, true, control, nullptr, nullptr),
              0);
    expectSameRecord(*model->getPCAModel(), direct);
    // A reference into the model, not a copy, because the checks below compare addresses of its
    // members.
    const VLT::PCA::PCA_Model& r = *model->getPCAModel();

    NodeBase* modeling = model->GetSubNode(NodeBase::NT_NodeFoldResult, false);
    NodeBase* cv = model->GetSubNode(NodeBase::NT_NodeFoldValidation, false);
    NodeBase* plots = model->GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    ASSERT_TRUE(modeling && cv && plots);
    EXPECT_EQ(modeling->GetName(), "Modeling");
    EXPECT_EQ(cv->GetName(), "Cross-validation");
    EXPECT_EQ(plots->GetName(), "Plots");

    QStringList modelingTags;
    for (NodeBase* n : modeling->GetChildren())
        modelingTags << n->GetTag();
    // Compares whole lists, so the order of the tables counts as well as their presence.
    EXPECT_EQ(modelingTags, (QStringList{"Hotelling T2", "Hotelling T2 Validation", "Hotelling T2 Limits",
                                         "Sample Leverage", "X Means", "X Weights", "X Loadings", "X Scores",
                                         "X Eigen Values"}));
    QStringList cvTags;
    for (NodeBase* n : cv->GetChildren())
        cvTags << n->GetTag();
    EXPECT_EQ(cvTags.size(), 18);  // no residual folders with the switch off
    EXPECT_EQ(cv->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false), nullptr);

    // Tables show the record in place, with their labels.
    NodeMatrixDataRef* scores = table(modeling, "X Scores");
    ASSERT_TRUE(scores);
    // Pointers are compared, so a table holding an equal copy of the scores would fail.
    EXPECT_EQ(scores->getMat(), &r.xScores);
    EXPECT_EQ(scores->getRowGUIDs(), model->Mat_rowGUIDs());
    EXPECT_EQ(scores->getColNames().value(0), (QStringList{"PC 1", "PC 2", "PC 3", "PC 4", "PC 5"}));
    EXPECT_EQ(scores->getY(), &model->Mat_Y());
    NodeMatrixDataRef* limits = table(modeling, "Hotelling T2 Limits");
    ASSERT_TRUE(limits);
    EXPECT_EQ(limits->getRowNames().value(0), (QStringList{"0.1%", "0.5%", "1%", "5%", "10%", "25%"}));
    EXPECT_EQ(limits->getRowNamesTitles().value(0), "1-a%");
    NodeMatrixDataRef* explained = table(cv, "Explained X Total Variance");
    ASSERT_TRUE(explained);
    EXPECT_EQ(explained->getRowNames().value(0).value(0), "PC 0");
    // One row more than there are components: PC 0 to PC 5 make six, where the scores have five
    // columns.
    EXPECT_EQ(explained->getRowNames().value(0).size(), 6);
    EXPECT_EQ(explained->getColNames().value(0), QStringList{"Calibration"});
    NodeMatrixDataRef* cvExplained = table(cv, "Explained X Total Validation Variance");
    ASSERT_TRUE(cvExplained);
    // The tag used for the lookup and the name shown differ for this table, so a change to one
    // must not be carried over to the other.
    EXPECT_EQ(cvExplained->GetName(), "Explained X Total Variance of CV");
    EXPECT_EQ(table(modeling, "X Means")->getX(), &model->Mat_X());
    EXPECT_EQ(table(modeling, "X Eigen Values")->getMat(), &r.vEigVal);

    // Nine plots in order, each linked to the named tables and to the record's ellipse.
    ASSERT_EQ(plots->GetChildren().size(), 9);
    for (int i = 0; i < 9; ++i) {
        NodeBase* p = plots->GetChildren().at(i);
        EXPECT_EQ(p->GetTag(), kPlots[i].tag);
        EXPECT_EQ(p->GetNodeType(), kPlots[i].type);
        EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(p)->m_optimal, int(r.optLV(0)));
    }
    EXPECT_EQ(plots->GetChildren().at(0)->GetName(), "Biplot");
    auto* scorePlot = qobject_cast<NodePCAScores*>(plots->GetChildren().at(7));
    ASSERT_TRUE(scorePlot);
    EXPECT_EQ(scorePlot->m_calMatrix.data(), scores);
    // Calibration scores come from the Modeling folder and the test sample scores from
    // Cross-validation, so the plot depends on both folders.
    EXPECT_EQ(scorePlot->m_valMatrix.data(), table(cv, "Test Sample Scores"));
    EXPECT_EQ(scorePlot->m_hotellingT2Ellipse, &r.HotellingT2Ellipse);
    auto* influence2 = qobject_cast<NodePCAInfluence2*>(plots->GetChildren().at(4));
    // The validation T2 table sits under Modeling, while both Q residual tables are under
    // Cross-validation.
    EXPECT_EQ(influence2->m_valT2Matrix.data(), table(modeling, "Hotelling T2 Validation"));
    EXPECT_EQ(influence2->m_QResidualsMatrix.data(), table(cv, "X Sample Q Residuals"));
    EXPECT_EQ(influence2->m_valQResidualsMatrix.data(), table(cv, "X Sample Validation Q Residuals"));
    auto* biplot = qobject_cast<NodePCABiPlot*>(plots->GetChildren().at(0));
    ASSERT_EQ(biplot->m_scaledScores.getMat()->n_cols, 5u);
    // Unlike the score plot, the biplot draws from a scaled matrix of its own, so its score
    // pointer leads back into the plot and not to the X Scores table.
    EXPECT_EQ(biplot->m_scoreMatrix.data(), &biplot->m_scaledScores);
    // Scaling brings the largest absolute value of the first component to 1: scores of 2, -4 and 1
    // would pass as 0.5, -1 and 0.25. Scores keep a component in a column, the scaled loadings in
    // a row, hence col(0) and row(0).
    EXPECT_NEAR(arma::abs(biplot->m_scaledScores.getMat()->col(0)).max(), 1.0, 1e-12);
    EXPECT_NEAR(arma::abs(biplot->m_scaledLoadings.getMat()->row(0)).max(), 1.0, 1e-12);

    // A mark made in one plot reaches every plot of the model once.
    MarkCounter counter(plots);
    QStringList marked{model->Mat_rowGUIDs().at(3)};
    emit scorePlot->markedDataGUIDsChangedSignal(marked, true);
    // Nine ones include the plot that sent the mark. A 0 would mean a plot that was not reached, a
    // 2 one that was told twice.
    EXPECT_EQ(counter.counts, std::vector<int>(9, 1));
    EXPECT_EQ(model->markedRowGUIDs(), marked);
}

TEST(PCAModelNode, RebuildKeepsNodesAndResidualSwitchAddsFolders)
{
    // The switch is global, so it goes back to false after the run; the batch test counts on it
    // being off. The rebuild further down therefore happens with it off, and the residual folders
    // must survive that too.
    gCalculate_x_residual = true;
    OpenPCA model;
    Calibration cal(spectra(30, 12));
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(model.Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, control), 0);
    gCalculate_x_residual = false;

    NodeBase* cv = model.GetSubNode(NodeBase::NT_NodeFoldValidation, false);
    NodeBase* residuals = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false);
    ASSERT_TRUE(residuals);
    ASSERT_EQ(residuals->GetChildren().size(), 6);  // 0 .. 5 components removed
    // The position equals the number of components removed, so child 0 shows xResiduals(0) and
    // child 5 is the one tagged PC 5.
    EXPECT_EQ(residuals->GetChildren().at(5)->GetTag(), "X Residuals [PC 5]");
    EXPECT_EQ(qobject_cast<NodeMatrix*>(residuals->GetChildren().at(0))->getMat(),
              &model.getPCAModel()->xResiduals(0));
    EXPECT_TRUE(cv->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Validation Residuals", false));

    const QStringList before = guidsOf(&model);
    EXPECT_EQ(model.AddResultNodes(), 0);
    // Equal GUIDs in equal order show that the rebuild reused the nodes; replacing them with new
    // ones of the same content would change the list.
    EXPECT_EQ(guidsOf(&model), before);

    // One connection per pair, however often the tree is rebuilt.
    NodeBase* plots = model.GetSubNode(NodeBase::NT_NodeFoldPlots, false);
    auto* loadings = qobject_cast<NodeMatrixSubSetPlot*>(plots->GetSubNodeByTag(NodeBase::NT_NodePCALoading,
                                                                                 "Loadings", false));
    MarkCounter counter(plots);
    // Any text will do here, since only the number of deliveries is checked. The tree has been
    // built twice by now, so a connection added on each build would show up as a count of 2.
    QStringList marked{"x"};
    emit loadings->markedDataGUIDsChangedSignal(marked, true);
    EXPECT_EQ(counter.counts, std::vector<int>(9, 1));
}

// The codes separate the causes: -2 when the algorithm refuses the data, -1 when the command or
// the calibration matrix is missing.
TEST(PCAModelNode, FailedRunsLeaveNoResults)
{
    VLT_VeltraneDLL_Control_Data control;
    {
        OpenPCA model;  // one variable: the algorithm refuses it
        Calibration cal(spectra(20, 1));
        EXPECT_EQ(model.Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, control), -2);
        EXPECT_EQ(model.GetSubNode(NodeBase::NT_NodeFoldResult, false), nullptr);
    }
    {
        NodeModelPCA model(QStringLiteral("PCA"));  // no command
        QStringList texts;
        QObject::connect(&model, &NodeBase::reportMsg, [&](QSharedPointer<Msg> m) { texts << m->text; });
        Calibration cal(spectra(20, 5));
        EXPECT_EQ(model.Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, control), -1);
        // The start message goes out before the missing command is noticed, so it appears even
        // though the run fails.
        EXPECT_EQ(texts, QStringList{"Start PCA Modeling."});
        EXPECT_EQ(model.Apply2Matrix(nullptr, nullptr, nullptr, nullptr, nullptr, control), -1);
        // A null matrix is turned down before the start message, so the count stays at one.
        EXPECT_EQ(texts.size(), 1);
    }
    {
        // Weights of another length become ones.
        OpenPCA model;
        auto* command = qobject_cast<NodeCommandModelPCA*>(model.GetSubNode(NodeBase::NT_NodeCommandModelPCA, false));
        // Two weights for six variables. Neither of them is 1, so the ones found after the run
        // cannot be left over from this input. The cross-validation index is empty here, and the
        // run must still succeed.
        command->setParm(arma::Row<double>{2.0, 3.0}, arma::Col<unsigned int>(), 3, VLT::CV_Systematic123123, 4, 1,
                         VLT::PCA::PCA_SVD, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
        Calibration cal(spectra(20, 6));
        ASSERT_EQ(model.Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, control), 0);
        EXPECT_TRUE(arma::all(arma::vectorise(model.getPCAModel()->xWeights) == 1.0));
    }
}

TEST(PCAModelNode, FactoryMakesTheModelForItsCodeAndItsCommand)
{
    std::unique_ptr<NodeBase> byCode(NodeFactrory::CreateNode(NodeBase::NT_NodeModelPCA));
    std::unique_ptr<NodeBase> byCommand(NodeFactrory::CreateModelNode(NodeBase::NT_NodeCommandModelPCA));
    EXPECT_TRUE(qobject_cast<NodeModelPCA*>(byCode.get()));
    EXPECT_TRUE(qobject_cast<NodeModelPCA*>(byCommand.get()));
    // The name that the factory gives a node made from its type code alone.
    EXPECT_EQ(byCode->GetName(), "Unknown");
    for (const PlotRow& row : kPlots) {
        std::unique_ptr<NodeBase> plot(NodeFactrory::CreateNode(row.type));
        // The cast also yields null when the factory returns nothing, so this stops the test
        // before the pointer is used below.
        ASSERT_TRUE(qobject_cast<NodeMatrixSubSetPlot*>(plot.get())) << row.tag;
        EXPECT_EQ(plot->GetNodeType(), row.type);
    }
}
