/*
 * Checks the plots folder that a PLS model node builds: which plots it holds and in what order,
 * which tables and record members they point at, and how a marked sample travels between them.
 * Most links are compared by address, because a plot has to refer to the model's own table and not
 * to an equal copy. The marking test listens to the plots through a counter, emits from one plot
 * at a time and expects one signal from each. The last test replaces the model's record and looks
 * at the plots again. Child counts are asserted first wherever a child is then fetched by
 * position.
 */
#include "PLSModelFixture.h"

#include "plots/results/ModelResultPlots.h"

using namespace plsmodeltest;

namespace {

// Counts how often each plot under a folder passes a mark on to its window.
struct MarkCounter
{
    // Gives each child a slot in counts at its own position, so counts[8] belongs to the child at
    // index 8. The lambda captures the index by value and reaches the vector through this, so
    // growth of the vector does no harm, but the counter must stay at one address while connected.
    explicit MarkCounter(NodeBase* plots)
    {
        for (NodeBase* node : plots->GetChildren()) {
            const std::size_t i = counts.size();
            counts.push_back(0);
            QObject::connect(qobject_cast<NodeMatrixSubSetPlot*>(node), &NodeMatrixSubSetPlot::markThisSignal,
                             &context, [this, i](QStringList&, bool) { ++counts[i]; });
        }
    }
    std::vector<int> counts;
    // Receiver of the connections, which Qt drops when it is destroyed. Declared after counts, it
    // is destroyed before it, so no signal can reach a vector that is already gone.
    QObject context;
};

// Looks a plot up by type and tag together, since the X and Y sample plots share one type and
// differ only in their tags. A null from the lookup passes through the cast as null.
template <typename Plot>
Plot* plotOf(NodeBase* plots, NodeBase::NodeType type, const char* tag)
{
    return qobject_cast<Plot*>(plots->GetSubNodeByTag(type, QString::fromLatin1(tag), false));
}

} // namespace

TEST(PLSModelPlots, FourteenPlotsInOrderWithTheirReferences)
{
    std::unique_ptr<NodeModelPLS> model = builtModel(10);
    // A reference and not a copy: the address of one of its members is compared with a plot's
    // pointer further down.
    const VLT::PLS1::PLS1_Model& r = *model->getPLSModel();
    NodeBase* plots = folder(model.get(), NodeBase::NT_NodeFoldPlots);
    NodeBase* modeling = folder(model.get(), NodeBase::NT_NodeFoldResult);
    NodeBase* cv = folder(model.get(), NodeBase::NT_NodeFoldValidation);
    ASSERT_TRUE(plots && modeling && cv);

    struct Expected
    {
        NodeBase::NodeType type;
        const char* tag;
        const char* name;
    };
    // The row number is the expected child position. Tag and name are listed separately because
    // they can differ: "BiPlot" is shown as "Biplot", and "Influence2" as "Influence 2".
    const std::vector<Expected> expected = {
        {NodeBase::NT_NodePLSBetaCoefficients, "Beta Coefficients", "Beta Coefficients"},
        {NodeBase::NT_NodePLSBiPlot, "BiPlot", "Biplot"},
        {NodeBase::NT_NodePLSLeverageHotellingT2, "Hotelling's T2 / Leverage", "Hotelling's T2 / Leverage"},
        {NodeBase::NT_NodePLSInfluence2, "Influence2", "Influence 2"},
        {NodeBase::NT_NodePLSLoading, "Loadings", "Loadings"},
        {NodeBase::NT_NodePLSLoadingWeights, "Loading Weights", "Loading Weights"},
        {NodeBase::NT_NodePLSPredictedReference, "Predicted vs. Reference", "Predicted vs. Reference"},
        {NodeBase::NT_NodePLSResiduals, "Residuals", "Residuals"},
        {NodeBase::NT_NodePLSScores, "Scores", "Scores"},
        {NodeBase::NT_NodePLSXOrY_ERCalVal, "X Sample Explained Variance & Residuals",
         "X Sample Explained Variance & Residuals"},
        {NodeBase::NT_NodePLSXOrY_ERCalVal, "Y Sample Explained Variance & Residuals",
         "Y Sample Explained Variance & Residuals"},
        {NodeBase::NT_NodePLSXYLoadings, "XY Loadings Scatter", "XY Loadings Scatter"},
        {NodeBase::NT_NodePLSExteriorXYLoadings, "XY Loadings Line", "XY Loadings Line"},
        {NodeBase::NT_NodePLSXYERCalVal, "XY Explained Variance & Residuals", "XY Explained Variance & Residuals"},
    };
    // Both conditions end the test at once if they fail, because the loop indexes the children up
    // to the table's size and reads optLV(0).
    ASSERT_EQ(plots->GetChildren().size(), int(expected.size()));
    ASSERT_EQ(r.optLV.n_elem, 1u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const NodeBase* p = plots->GetChildren().at(int(i));
        EXPECT_EQ(p->GetNodeType(), expected[i].type) << i;
        EXPECT_EQ(p->GetTag(), QString::fromLatin1(expected[i].tag)) << i;
        EXPECT_EQ(p->GetName(), QString::fromLatin1(expected[i].name)) << i;
        EXPECT_EQ(qobject_cast<const NodeMatrixSubSetPlot*>(p)->m_optimal, int(r.optLV(0))) << i;
    }

    auto* beta = plotOf<NodePLSBetaCoefficients>(plots, NodeBase::NT_NodePLSBetaCoefficients, "Beta Coefficients");
    // Address comparison: the plot must hold the very table node of the modeling folder, and for Y
    // the model's own matrix.
    EXPECT_EQ(beta->m_coefficientMatrix.data(), table(modeling, "Beta Coefficients"));
    EXPECT_EQ(beta->m_yMatrix.data(), &model->MatY());

    auto* biplot = plotOf<NodePLSBiPlot>(plots, NodeBase::NT_NodePLSBiPlot, "BiPlot");
    // Pointed at the tables, then at its scaled copies of them.
    ASSERT_TRUE(biplot->m_scoreMatrix && biplot->m_loadingMatrix);
    // Scaled copies share neither address nor values with the tables, so only a dimension that
    // scaling keeps is compared: the rows of the scores and the columns of the loadings.
    EXPECT_EQ(biplot->m_scoreMatrix->getMat()->n_rows, r.xScores.n_rows);
    EXPECT_EQ(biplot->m_loadingMatrix->getMat()->n_cols, r.xLoadings.n_cols);

    auto* influence = plotOf<NodePLSInfluence2>(plots, NodeBase::NT_NodePLSInfluence2, "Influence2");
    // The sources are split over two folders. Both T2 tables come from modeling, both Q residual
    // tables from validation, while leverage takes its calibration table from the first and its
    // test samples from the second.
    EXPECT_EQ(influence->m_calT2Matrix.data(), table(modeling, "Hotelling T2"));
    EXPECT_EQ(influence->m_valT2Matrix.data(), table(modeling, "Hotelling T2 Validation"));
    EXPECT_EQ(influence->m_calLeverageMatrix.data(), table(modeling, "Sample Leverage"));
    EXPECT_EQ(influence->m_valLeverageMatrix.data(), table(cv, "Test Sample Leverage"));
    EXPECT_EQ(influence->m_QResidualsMatrix.data(), table(cv, "X Sample Q Residuals"));
    EXPECT_EQ(influence->m_valQResidualsMatrix.data(), table(cv, "X Sample Validation Q Residuals"));

    auto* predicted = plotOf<NodePLSPredictedReference>(plots, NodeBase::NT_NodePLSPredictedReference,
                                                        "Predicted vs. Reference");
    EXPECT_EQ(predicted->m_referenceYMatrix.data(), &model->MatY());
    EXPECT_EQ(predicted->m_calPredictedYMatrix.data(), table(cv, "Y Predicted Calibration"));
    EXPECT_EQ(predicted->m_valPredictedYMatrix.data(), table(cv, "Y Predicted Validation"));

    auto* scores = plotOf<NodePLSScores>(plots, NodeBase::NT_NodePLSScores, "Scores");
    EXPECT_EQ(scores->m_calMatrix.data(), table(modeling, "X Scores"));
    EXPECT_EQ(scores->m_valMatrix.data(), table(cv, "Test Sample Scores"));
    // The ellipse has no table node here; the plot points straight into the model's record.
    EXPECT_EQ(scores->m_hotellingT2Ellipse, &r.HotellingT2Ellipse);

    auto* ySample = plotOf<NodePLSXOrY_ERCalVal>(plots, NodeBase::NT_NodePLSXOrY_ERCalVal,
                                                 "Y Sample Explained Variance & Residuals");
    EXPECT_EQ(ySample->m_calResidualMatrix.data(), table(cv, "Y Sample Residuals"));
    EXPECT_EQ(ySample->m_valExplainedMatrix.data(), table(cv, "Explained Y Sample Validation Variance"));

    auto* xy = plotOf<NodePLSXYERCalVal>(plots, NodeBase::NT_NodePLSXYERCalVal, "XY Explained Variance & Residuals");
    // Pairs each pointer of the plot with the name of its validation table, so that one loop
    // checks all eight and a failure prints the name of the table concerned.
    const std::vector<std::pair<NodeMatrix*, const char*>> links = {
        {xy->m_calExplainedXMatrix, "Explained X Total Variance"},
        {xy->m_valExplainedXMatrix, "Explained X Total Validation Variance"},
        {xy->m_calResidualXMatrix, "X Total Residuals"},
        {xy->m_valResidualXMatrix, "X Total Validation Residuals"},
        {xy->m_calExplainedYMatrix, "Explained Y Total Variance"},
        {xy->m_valExplainedYMatrix, "Explained Y Total Validation Variance"},
        {xy->m_calResidualYMatrix, "Y Total Residuals"},
        {xy->m_valResidualYMatrix, "Y Total Validation Residuals"},
    };
    for (const auto& link : links)
        EXPECT_EQ(link.first, table(cv, link.second)) << link.second;
}

TEST(PLSModelPlots, AMarkReachesEveryPlotOnceAlsoAfterARebuild)
{
    auto model = modelWith(plsCommand(4));
    Calibration cal;
    ASSERT_EQ(run(*model, &cal), 0);
    // Connections left over from the first build, or made twice, would show up below as a count of
    // 2.
    ASSERT_EQ(run(*model, &cal), 0);  // a second build on the same node
    NodeBase* plots = folder(model.get(), NodeBase::NT_NodeFoldPlots);
    ASSERT_EQ(plots->GetChildren().size(), 14);
    // The first plot, one from the middle (index 8, Scores) and the last, so the result does not
    // hinge on the sender's position.
    for (int from : {0, 8, 13}) {
        // A new counter for each sender starts at zero, and the previous one has disconnected
        // itself at the end of its pass.
        MarkCounter counter(plots);
        // The same three samples are marked in each pass, so the model must end up with exactly
        // these three and no repeats.
        QStringList guids = model->Mat_rowGUIDs().mid(0, 3);
        // The sender is counted too: the expected vector holds 14 ones, its own slot included. A 0
        // would mean a plot that was not reached.
        emit qobject_cast<NodeMatrixSubSetPlot*>(plots->GetChildren().at(from))->markedDataGUIDsChangedSignal(guids,
                                                                                                          true);
        EXPECT_EQ(counter.counts, std::vector<int>(14, 1)) << from;
    }
    // The model keeps the marked samples.
    EXPECT_EQ(model->markedRowGUIDs(), model->Mat_rowGUIDs().mid(0, 3));
}

TEST(PLSModelPlots, ARecordWithoutOptimalCountLeavesTheSuggestionUnset)
{
    std::unique_ptr<NodeModelPLS> built = builtModel(3);
    // Works on a copy, so the node's own record stays as built until the edited one is handed
    // over.
    VLT::PLS1::PLS1_Model record = *built->getPLSModel();
    // Leaves optLV with no elements, so there is no first value to suggest and the plots must
    // report -1.
    record.optLV.reset();
    built->setPLSModel(record);
    NodeBase* plots = folder(built.get(), NodeBase::NT_NodeFoldPlots);
    ASSERT_EQ(plots->GetChildren().size(), 14);
    for (NodeBase* p : plots->GetChildren())
        EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(p)->m_optimal, -1) << p->GetTag().toStdString();
}
