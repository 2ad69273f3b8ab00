/*
 * Runs the PCR model node on the gasoline data and a few built matrices, and checks its record,
 * its result tree and its behaviour on reruns, copies, stops and refused input. The figures are
 * held against a direct library call and against reference text files, which requires the same
 * folds and pretreatment on both sides. Tree checks find tables by tag and often compare
 * addresses, because tables and plots must refer to the node's own data and not to copies. Whether
 * residual tables are expected depends on a global flag, which a scope guard sets before the run
 * and restores afterwards.
 */
#include "PCRModelFixture.h"
#include "PLSRecordCompare.h"

#include "core/VeltraneDLL.h"
#include "pcr/PCRCrossValidation.h"
#include "plots/results/ModelResultPlots.h"

#include <QSet>

#include <cmath>
#include <limits>

using namespace pcrmodeltest;

namespace {

// Sets the global residual flag for one scope. It has to be a named local declared before the run:
// a temporary would restore the flag at the end of its own statement, before the model is built.
struct ResidualSwitch
{
    // The initialiser reads the former value before the body overwrites it; the destructor puts it
    // back even when a fatal assertion leaves the test early.
    explicit ResidualSwitch(bool on) : old(gCalculate_x_residual.load()) { gCalculate_x_residual = on; }
    ~ResidualSwitch() { gCalculate_x_residual = old; }
    bool old;
};

// A failed load is reported without stopping the test and leaves an empty matrix, so callers that
// index or subtract check the shape first or fail there.
arma::mat loadPCR(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/pcr/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// Calls the library without any node, as the yardstick for the node's record. Its arguments have
// to agree with the command used in the batch test, or the two records differ for reasons that
// have nothing to do with the node.
VLT::PCR1::PCR1_Model directFit(int maxPC)
{
    const Gasoline& g = gasoline();
    VLT::PCR1::PCR1_Model m;
    VLT_VeltraneDLL_Control_Data control;
    EXPECT_EQ(VLT::PCR1::pcr(g.X, g.y, arma::ones<arma::rowvec>(g.X.n_cols), arma::ones<arma::rowvec>(1), m, maxPC,
                             VLT::CV_Systematic112233, VLT::CV_Y_Original, 10, 1, contiguousFolds(),
                             VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, VLT::PCR1::PCR_SVD,
                             control, nullptr, nullptr),
              0);
    return m;
}

// The last argument is a count, not the final number: labels("PC %1", 0, 6) gives "PC 0" to "PC
// 5".
QStringList labels(const QString& pattern, int first, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << pattern.arg(first + i);
    return out;
}

// Lists the tags of the direct children that are tables, in tree order. Subfolders are skipped
// with all they hold, so the per-component residual tables do not count towards the total of the
// validation folder.
QStringList tablesIn(const NodeBase* folder)
{
    QStringList out;
    for (const NodeBase* child : folder->GetChildren())
        if (child->GetNodeType() == NodeBase::NT_NodeMatrixDataRef)
            out << child->GetTag();
    return out;
}

// Lookups in the tree go by node type and tag, so two siblings sharing both could not be told
// apart. The set is new for each folder: the same tag may appear again in another folder, or
// beside a node of another type.
void expectUniqueTags(const NodeBase* node)
{
    QSet<QString> seen;
    for (const NodeBase* child : node->GetChildren()) {
        const QString key = QString::number(child->GetNodeType()) + QLatin1Char('/') + child->GetTag();
        EXPECT_FALSE(seen.contains(key)) << key.toStdString();
        seen.insert(key);
        expectUniqueTags(child);
    }
}

} // namespace

TEST(PCRModelNode, BatchBuildsTheModelOfTheDirectFit)
{
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(pcrCommand().release());
    QObject context;
    QList<Msg> messages;
    // A direct connection runs the lambda inside the emit, so the list is complete when
    // Apply2Matrix returns and no event loop is needed.
    QObject::connect(&batch, &NodeBase::reportMsg, &context, [&](QSharedPointer<Msg> m) { messages << *m; },
                     Qt::DirectConnection);
    NodeBase* output = nullptr;
    VLT_VeltraneDLL_Control_Data control;
    const int code = batch.Apply2Matrix(output, new Calibration(), false, nullptr, nullptr, nullptr, nullptr,
                                        QStringList{"Octane"}, control);
    // Takes ownership before the first fatal assertion, so the output is freed however the test
    // ends.
    std::unique_ptr<NodeBase> owned(output);
    ASSERT_EQ(code, 0);
    auto* model = qobject_cast<NodeModelPCR*>(output);
    ASSERT_TRUE(model);

    QStringList texts;
    // The batch may report messages of its own, so only those of the PCR command are kept; they
    // must be exactly these two, in this order.
    for (const Msg& m : messages)
        if (m.operation == NodeBase::NT_NodeCommandModelPCR) {
            EXPECT_EQ(m.state, int(Msg::Information));
            texts << m.text;
        }
    EXPECT_EQ(texts, (QStringList{"Start PCR Running.", "End of PCR Running."}));

    const VLT::PCR1::PCR1_Model& r = *model->getPCRModel();
    // The node and the direct fit do the same arithmetic, so the tolerance is tight; the figures
    // from R below get 1e-7.
    expectSameRecord(r, directFit(10), 1e-12);
    // Independent figures of the same folds (R, pls package).
    const arma::mat coef = loadPCR("ref_coef.txt");
    // The shapes are asserted first because Armadillo throws when matrices of unequal size are
    // subtracted.
    ASSERT_EQ(r.regcoef_original_all.n_rows, coef.n_rows);
    ASSERT_EQ(r.regcoef_original_all.n_cols, coef.n_cols);
    // The margin is relative to the largest coefficient of the whole table, so coefficients near
    // zero are not held to a relative precision of their own.
    EXPECT_LE(arma::abs(r.regcoef_original_all - coef).max(), 1e-7 * arma::abs(coef).max());
    // One column of cross-validated predictions per component count. Subtracting the reference
    // values turns them into errors.
    arma::mat err = loadPCR("ref_cvpred_contiguous.txt");
    err.each_col() -= gasoline().y.col(0);
    // Root of the mean square per column, turned from a row into a vector. Errors of 0.3 and -0.4,
    // for example, give sqrt((0.09 + 0.16) / 2), about 0.354.
    const arma::vec rmsecv = arma::sqrt(arma::mean(arma::square(err), 0)).t();
    ASSERT_EQ(r.RMSE_Validation.n_elem, 10u);
    for (arma::uword a = 0; a < 10; ++a)
        EXPECT_NEAR(r.RMSE_Validation(a), rmsecv(a), 1e-7 * rmsecv(a));

    EXPECT_EQ(model->getYNames(), QStringList{"Octane"});
    ASSERT_TRUE(model->MatY().getMat());
    EXPECT_TRUE(arma::approx_equal(*model->MatY().getMat(), gasoline().y, "absdiff", 0.0));
    EXPECT_TRUE(model->GetDescription().contains(QStringLiteral("PCR")));
}

TEST(PCRModelNode, FactoryRejectedInputsAndAnUnknownDecomposition)
{
    std::unique_ptr<NodeBase> byType(NodeFactrory::CreateNode(NodeBase::NT_NodeModelPCR));
    // The second factory table leads from the type of a command to the model node that carries it
    // out, which is how a batch comes to its output.
    std::unique_ptr<NodeBase> byCommand(NodeFactrory::CreateModelNode(NodeBase::NT_NodeCommandModelPCR));
    ASSERT_TRUE(qobject_cast<NodeModelPCR*>(byType.get()));
    ASSERT_TRUE(qobject_cast<NodeModelPCR*>(byCommand.get()));
    EXPECT_EQ(byType->GetNodeType(), NodeBase::NT_NodeModelPCR);
    EXPECT_TRUE(byType->GetChildren().isEmpty());

    auto model = pcrModelWith(pcrCommand(3));
    Calibration cal;
    VLT_VeltraneDLL_Control_Data control;
    // Three refusals with the same code: no calibration matrix, no response title, and a title the
    // matrix does not have. None of them may add a child to the model.
    EXPECT_EQ(model->Apply2Matrix(nullptr, nullptr, nullptr, nullptr, nullptr, {"Octane"}, control), -1);
    EXPECT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {}, control), -1);
    EXPECT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Density"}, control), -1);
    EXPECT_EQ(model->GetChildren().size(), 1);

    // The cast makes an enum value that names no decomposition. Only a nonzero code is asked for,
    // not a particular one.
    auto odd = pcrModelWith(pcrCommand(3, VLT::PCR1::PCR_Algorithm(7)));
    EXPECT_NE(runPCR(*odd, &cal), 0);
    EXPECT_EQ(odd->GetChildren().size(), 1);  // no result folders
}

TEST(PCRModelNode, NewDataWithoutRegisteredChildClassesStillRuns)
{
    auto model = pcrModelWith(pcrCommand(3));
    Calibration cal, validation, prediction;
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, &validation, &prediction, {"Octane"}, control), 0);
    // Whether child classes exist is asked of the factory at run time. Where one is not
    // registered, the run must still succeed and leave out that child; where it is, only the
    // return code above is checked.
    const bool validates = NodeFactrory::isRegistered(NodeFactrory::Table::Validation, NodeBase::NT_NodeModelPCR);
    const bool predicts = NodeFactrory::isRegistered(NodeFactrory::Table::Prediction, NodeBase::NT_NodeModelPCR);
    if (!validates) {
        EXPECT_FALSE(model->GetSubNode(NodeBase::NT_NodeModelPCRValidation, false));
    }
    if (!predicts) {
        EXPECT_FALSE(model->GetSubNode(NodeBase::NT_NodeModelPCRPrediction, false));
    }
}

TEST(PCRModelNode, StopGivesMinusThreeAndKeepsTheFormerModel)
{
    std::unique_ptr<NodeModelPCR> model = builtPCR(4);
    // A copy, since a reference would follow any change the second run made and the comparison
    // would prove nothing.
    const VLT::PCR1::PCR1_Model before = *model->getPCRModel();
    const QStringList guids = guidsOf(model.get());
    VLT_VeltraneDLL_Control_Data stop;
    stop.stop = true;
    // Half the samples, rows 0 to 29. If the stopped run had already taken over its input, the
    // model would show 30 row GUIDs instead of the 60 checked below.
    Calibration smaller(gasoline().X.rows(0, 29), gasoline().y.col(0).rows(0, 29));
    EXPECT_EQ(runPCR(*model, &smaller, stop), -3);
    expectSameRecord(*model->getPCRModel(), before);
    EXPECT_EQ(guidsOf(model.get()), guids);
    EXPECT_EQ(model->Mat_rowGUIDs().size(), 60);
}

TEST(PCRModelTree, FoldersTablesAndPlotsOfFiveComponents)
{
    // The per-component residual folders checked further down are wanted here, so the flag is on
    // before the model is built.
    ResidualSwitch on(true);
    std::unique_ptr<NodeModelPCR> model = builtPCR(5);
    const VLT::PCR1::PCR1_Model& r = *model->getPCRModel();
    ASSERT_EQ(r.MaxPC, 5);
    NodeBase* ov = overview(model.get());
    NodeBase* modeling = folder(model.get(), NodeBase::NT_NodeFoldResult);
    NodeBase* cv = folder(model.get(), NodeBase::NT_NodeFoldValidation);
    NodeBase* plots = folder(model.get(), NodeBase::NT_NodeFoldPlots);
    ASSERT_TRUE(ov && modeling && cv && plots);
    EXPECT_EQ(ov->GetName(), QStringLiteral("Overview"));
    EXPECT_EQ(modeling->GetName(), QStringLiteral("Modeling"));
    EXPECT_EQ(tablesIn(ov).size(), 1);
    EXPECT_EQ(tablesIn(modeling),
              (QStringList{"Beta Coefficients", "Hotelling T2", "Hotelling T2 Validation", "Hotelling T2 Limits", "Q2Y",
                           "R2X", "R2Y", "Sample Leverage", "X Means", "X Weights", "Y Means", "Y Weights",
                           "X Loadings", "Y Loadings", "X Scores"}));
    // Counts only the tables directly in the folder; the residual tables in its two subfolders are
    // checked separately.
    EXPECT_EQ(tablesIn(cv).size(), 42);

    NodeMatrixDataRef* diagnostics = table(ov, "Prediction Diagnostics");
    ASSERT_TRUE(diagnostics);
    EXPECT_EQ(diagnostics->getMat(), &r.PredictionDiagnostics);
    // value(0) returns an empty list when a table has no names, so a missing heading fails the
    // comparison and does not index past the end.
    EXPECT_EQ(diagnostics->getRowNames().value(0), labels("PC %1", 1, 5));
    EXPECT_EQ(diagnostics->getColNames().value(0),
              (QStringList{"R2Y", "Q2Y", "PRESS", "RMSECV", "Bias", "SECV", "Slope", "Offset", "Correlation"}));

    NodeMatrixDataRef* beta = table(modeling, "Beta Coefficients");
    ASSERT_TRUE(beta);
    EXPECT_EQ(beta->getRowNames().value(0), labels("PC %1", 1, 5));
    for (const QStringList& names : beta->getColNames()) {
        // 401 wavelengths plus the intercept "B_0" in the last column.
        ASSERT_EQ(names.size(), 402);
        EXPECT_EQ(names.last(), QStringLiteral("B_0"));
    }
    ASSERT_EQ(beta->getColGUIDs().size(), 402);
    // The first 401 columns carry the GUIDs of the X variables, which ties marks on coefficients
    // to the data. The intercept belongs to no variable, so its GUID must not be one of theirs.
    EXPECT_EQ(beta->getColGUIDs().mid(0, 401), model->Mat_colGUIDs());
    EXPECT_FALSE(model->Mat_colGUIDs().contains(beta->getColGUIDs().last()));

    NodeMatrixDataRef* limits = table(modeling, "Hotelling T2 Limits");
    // This table lies the other way round from most others: significance levels in the rows,
    // components in the columns.
    EXPECT_EQ(limits->getRowNames().value(0), (QStringList{"0.1%", "0.5%", "1%", "5%", "10%", "25%"}));
    EXPECT_EQ(limits->getColNames().value(0), labels("PC %1", 1, 5));
    NodeMatrixDataRef* explained = table(cv, "Explained X Total Variance");
    // Six rows for five components, because "PC 0" stands for the model before the first
    // component.
    EXPECT_EQ(explained->getRowNames().value(0), labels("PC %1", 0, 6));
    EXPECT_EQ(explained->getColNames().value(0), QStringList{"Calibration"});
    EXPECT_EQ(explained->getColNamesTitles(), QVector<QString>{QString()});
    NodeMatrixDataRef* rmsec = table(cv, "RMS Error of Calibration");
    EXPECT_EQ(rmsec->GetName(), QStringLiteral("RMSEC"));
    EXPECT_EQ(rmsec->getRowNames().value(0), labels("PC %1", 1, 5));
    NodeMatrixDataRef* yResiduals = table(cv, "Y Residuals");
    ASSERT_TRUE(yResiduals->getMat());
    EXPECT_EQ(yResiduals->getMat()->n_rows, 60u);
    // The residuals also include "PC 0", unlike the predictions below, which begin with "PC 1".
    EXPECT_EQ(yResiduals->getColNames().value(0), labels("PC %1", 0, 6));
    NodeMatrixDataRef* predicted = table(cv, "Y Predicted Calibration");
    EXPECT_EQ(predicted->GetName(), QStringLiteral("Y Predicted"));
    EXPECT_EQ(predicted->getColNames().value(0), labels("PC %1", 1, 5));
    // The record keeps predictions as a cube with one slice per component, while the table needs a
    // flat matrix, so it points at one held by the node. Column 4 there is the fifth component,
    // the same as slice 4.
    EXPECT_EQ(predicted->getMat(), &model->YPredicted());
    EXPECT_TRUE(arma::approx_equal(model->YPredicted().col(4), r.YPredicted.slice(4).col(0), "absdiff", 0.0));

    // Per-component residuals: six matrices each, the samples' and variables' GUIDs.
    for (const char* name : {"X Residuals", "X Validation Residuals"}) {
        SCOPED_TRACE(name);
        NodeBase* sub = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QString::fromLatin1(name), false);
        ASSERT_TRUE(sub);
        EXPECT_EQ(tablesIn(sub), labels(QString::fromLatin1(name) + " [PC %1]", 0, 6));
        // The tag counts from "PC 0", so "[PC 3]" is the fourth table of the six.
        auto* k3 = table(sub, QString::fromLatin1(name) + " [PC 3]");
        ASSERT_TRUE(k3 && k3->getMat());
        EXPECT_EQ(k3->getMat()->n_rows, 60u);
        EXPECT_EQ(k3->getMat()->n_cols, 401u);
        EXPECT_EQ(k3->getRowGUIDs(), model->Mat_rowGUIDs());
        EXPECT_EQ(k3->getColGUIDs(), model->Mat_colGUIDs());
    }
    EXPECT_EQ(table(modeling, "X Scores")->getRowGUIDs(), model->Mat_rowGUIDs());
    EXPECT_EQ(yResiduals->getRowGUIDs(), model->Mat_rowGUIDs());
    EXPECT_EQ(table(modeling, "Hotelling T2")->getRowGUIDs(), model->Mat_rowGUIDs());

    // Thirteen plots, the leverage plot fourth, all suggesting the optimal count.
    const std::vector<std::pair<NodeBase::NodeType, QString>> expected = {
        {NodeBase::NT_NodePCRBetaCoefficients, "Beta Coefficients"},
        {NodeBase::NT_NodePCRBiPlot, "BiPlot"},
        {NodeBase::NT_NodePCRInfluence2, "Influence2"},
        {NodeBase::NT_NodePCRLeverageHotellingT2, "Leverage/Hotelling's T2"},
        {NodeBase::NT_NodePCRLoading, "Loadings"},
        {NodeBase::NT_NodePCRPredictedReference, "Predicted vs. Reference"},
        {NodeBase::NT_NodePCRResiduals, "Residuals"},
        {NodeBase::NT_NodePCRScores, "Scores"},
        {NodeBase::NT_NodePCRXOrY_ERCalVal, "X Sample Explained Variance & Residuals"},
        {NodeBase::NT_NodePCRXOrY_ERCalVal, "Y Sample Explained Variance & Residuals"},
        {NodeBase::NT_NodePCRXYLoadings, "XY Loadings Scatter"},
        {NodeBase::NT_NodePCRExteriorXYLoadings, "XY Loadings Line"},
        {NodeBase::NT_NodePCRXYERCalVal, "XY Explained Variance & Residuals"},
    };
    // Fatal, since the loop and the casts below reach children by position.
    ASSERT_EQ(plots->GetChildren().size(), int(expected.size()));
    ASSERT_EQ(r.optLV.n_elem, 1u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const NodeBase* p = plots->GetChildren().at(int(i));
        EXPECT_EQ(p->GetNodeType(), expected[i].first) << i;
        // The tag has to be checked beside the type: the X and the Y variance plots share one node
        // type and differ only in their tags.
        EXPECT_EQ(p->GetTag(), expected[i].second) << i;
        // The biplot is the one plot whose shown name is spelt differently from its tag.
        EXPECT_EQ(p->GetName(), expected[i].first == NodeBase::NT_NodePCRBiPlot ? QStringLiteral("Biplot")
                                                                                  : expected[i].second)
            << i;
        EXPECT_EQ(qobject_cast<const NodeMatrixSubSetPlot*>(p)->m_optimal, int(r.optLV(0))) << i;
    }
    // The positions 0, 3 and 7 used from here on are those of the list above: coefficients,
    // leverage and scores.
    auto* betaPlot = qobject_cast<NodePCRBetaCoefficients*>(plots->GetChildren().at(0));
    EXPECT_EQ(betaPlot->m_coefficientMatrix.data(), beta);
    EXPECT_EQ(betaPlot->m_yMatrix.data(), &model->MatY());
    auto* leverage = qobject_cast<NodePCRLeverageHotellingT2*>(plots->GetChildren().at(3));
    EXPECT_EQ(leverage->m_T2LimitsMatrix.data(), limits);
    auto* scores = qobject_cast<NodePCRScores*>(plots->GetChildren().at(7));
    EXPECT_EQ(scores->m_valMatrix.data(), table(cv, "Test Sample Scores"));
    EXPECT_EQ(scores->m_hotellingT2Ellipse, &r.HotellingT2Ellipse);
}

// Runs the same node three times. The second run has the same settings and may change nothing in
// the tree; the third asks for fewer components and has to remove what no longer has data.
TEST(PCRModelTree, RerunsKeepOneNodePerTagTheGUIDsAndOneMarkPerPlot)
{
    ResidualSwitch on(true);
    auto model = pcrModelWith(pcrCommand(5));
    Calibration cal;
    ASSERT_EQ(runPCR(*model, &cal), 0);
    const QStringList guids = guidsOf(model.get());
    ASSERT_EQ(runPCR(*model, &cal), 0);
    EXPECT_EQ(guidsOf(model.get()), guids);
    expectUniqueTags(model.get());

    NodeBase* plots = folder(model.get(), NodeBase::NT_NodeFoldPlots);
    // One counter per plot, addressed by its position; the lambda takes i by value because the
    // loop variable is gone when the signal comes.
    std::vector<int> counts(plots->GetChildren().size(), 0);
    QObject context;
    for (int i = 0; i < plots->GetChildren().size(); ++i)
        QObject::connect(qobject_cast<NodeMatrixSubSetPlot*>(plots->GetChildren().at(i)),
                         &NodeMatrixSubSetPlot::markThisSignal, &context,
                         [&counts, i](QStringList&, bool) { ++counts[std::size_t(i)]; });
    QStringList marked = model->Mat_rowGUIDs().mid(0, 2);
    emit qobject_cast<NodeMatrixSubSetPlot*>(plots->GetChildren().at(7))->markedDataGUIDsChangedSignal(marked, true);
    // A mark made in the scores plot reaches all thirteen plots once. Connections made again by
    // the second run would show as counts above 1.
    EXPECT_EQ(counts, std::vector<int>(13, 1));

    // Fewer components: the surplus per-component tables go (their matrices are gone too).
    model->GetFirstChildOfClass<NodeCommandModelPCR>()->setParm(
        VLT::PCR1::PCR_SVD, VLT::CV_Systematic112233, VLT::CV_Y_Original, 10, 2, 1, contiguousFolds(), arma::rowvec(),
        arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    ASSERT_EQ(runPCR(*model, &cal), 0);
    NodeBase* cv = folder(model.get(), NodeBase::NT_NodeFoldValidation);
    NodeBase* sub = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false);
    ASSERT_TRUE(sub);
    // Two components leave three tables, "PC 0" to "PC 2".
    EXPECT_EQ(tablesIn(sub), labels("X Residuals [PC %1]", 0, 3));
    // The index of the residual matrix equals the component number, since entry 0 belongs to "PC
    // 0". The address shows that the kept table was bound to the new record.
    EXPECT_EQ(table(sub, "X Residuals [PC 2]")->getMat(), &model->getPCRModel()->xResiduals(2));
}

TEST(PCRModelTree, SetModelCloneAndAnEmptyOptimalCount)
{
    std::unique_ptr<NodeModelPCR> built = builtPCR(3);
    // The number of nodes in the whole tree serves twice: for the clone and for the tree after the
    // record is replaced.
    const int count = countNodes(built.get());
    std::unique_ptr<NodeBase> copy(built->Clone());
    auto* clone = qobject_cast<NodeModelPCR*>(copy.get());
    ASSERT_TRUE(clone);
    expectSameRecord(*clone->getPCRModel(), *built->getPCRModel());
    EXPECT_EQ(countNodes(clone), count);
    expectUniqueTags(clone);

    VLT::PCR1::PCR1_Model record = *built->getPCRModel();
    // An empty optLV has no first entry to read. The tree must come out complete all the same,
    // with each plot's suggestion at -1.
    record.optLV.reset();
    built->setPCRModel(record);
    EXPECT_EQ(countNodes(built.get()), count);
    NodeBase* plots = folder(built.get(), NodeBase::NT_NodeFoldPlots);
    ASSERT_EQ(plots->GetChildren().size(), 13);
    for (NodeBase* p : plots->GetChildren())
        EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(p)->m_optimal, -1) << p->GetTag().toStdString();
}

// A PCR model whose NIPALS components stop at the iteration cap says so in the
// run's messages and in the model's description; the exact decomposition says
// nothing.
TEST(PCRModelNode, UnconvergedNipalsComponentsAreReported)
{
    // A fixed seed gives the same matrices on each run, so the outcome does not hang on chance.
    arma::arma_rng::set_seed(7);
    arma::mat G = arma::randn(30, 6);
    // Centring first makes the columns of Q sum to zero, and with them those of X. Mean-centring
    // in the model then changes nothing, and the diagonal below holds the singular values it
    // meets.
    G.each_row() -= arma::mean(G, 0);
    const arma::mat Q = arma::orth(G);
    // The first two singular values nearly agree, which makes NIPALS slow: its error shrinks by
    // about (9.99 / 10)^2 = 0.998 per iteration, so after 100 iterations some 82 percent is left,
    // far from 1e-12.
    const arma::mat X = Q * arma::diagmat(arma::vec{10, 9.99, 3, 1, 0.5, 0.25}) * arma::orth(arma::randn(8, 6)).t();
    const arma::vec y = 5.0 * Q.col(1) + 2.0;

    for (const auto algorithm : {VLT::PCR1::PCR_NIPALS, VLT::PCR1::PCR_SVD}) {
        SCOPED_TRACE(int(algorithm));
        auto model = pcrModelWith(pcrCommand(2, algorithm));
        QStringList warnings;
        // Only warnings are collected; the start and end messages of a normal run are of another
        // state.
        QObject::connect(model.get(), &NodeBase::reportMsg, [&](QSharedPointer<Msg> msg) {
            if (msg->state == Msg::Warning)
                warnings << msg->text;
        });
        Calibration cal(X, y);
        ASSERT_EQ(runPCR(*model, &cal), 0);
        const QString description = model->GetDescription();
        if (algorithm == VLT::PCR1::PCR_SVD) {
            EXPECT_TRUE(warnings.isEmpty());
            EXPECT_FALSE(description.contains(QStringLiteral("NIPALS stopped")));
            continue;
        }
        // One warning for the whole run, even if more than one component fell short.
        ASSERT_EQ(warnings.size(), 1);
        // Component 1 at least; the second, deflated by an inexact first, may follow.
        EXPECT_TRUE(warnings[0].startsWith(QStringLiteral(
            "NIPALS stopped at its limit of 100 iterations without reaching the tolerance 1e-12 for component")))
            << warnings[0].toStdString();
        EXPECT_TRUE(warnings[0].contains(QStringLiteral(" 1 (last change "))) << warnings[0].toStdString();
        EXPECT_TRUE(warnings[0].endsWith(QStringLiteral(
            "scores and loadings are approximate; the SVD algorithm computes them exactly.")));
        // The description closes with the same sentence as the message, so the notice stays with
        // the model after the run's messages are gone.
        EXPECT_TRUE(description.endsWith(warnings[0] + QLatin1Char('\n'))) << description.toStdString();
    }
}

// More components than the data hold (a 40 x 12 table whose centred columns
// have rank 5, tests/reference/pcr_past_rank.py): the node builds the model,
// whose components past the rank carry nothing, where the run failed (-1).
TEST(PCRModelNode, PastTheRankBuildsTheModelOfTheRank)
{
    const arma::mat X = loadPCR("pastrank_X.txt"), y = loadPCR("pastrank_y.txt");
    const arma::rowvec reference = loadPCR("pastrank_fit.txt");
    // Asks for eight components where the centred data can supply five.
    auto model = pcrModelWith(pcrCommand(8));
    Calibration cal(X, y.col(0));
    ASSERT_EQ(runPCR(*model, &cal), 0);
    const VLT::PCR1::PCR1_Model& r = *model->getPCRModel();
    ASSERT_EQ(r.MaxPC, 8);
    ASSERT_EQ(r.regcoef_original_all.n_rows, 8u);
    // Rows 5 to 7 are components 6 to 8. They must equal row 4, the fifth component, exactly: a
    // component that carries nothing adds nothing to the coefficients.
    for (arma::uword a = 5; a < 8; ++a)
        EXPECT_TRUE(arma::all(r.regcoef_original_all.row(a) == r.regcoef_original_all.row(4))) << a + 1;
    // As the library's own test bounds it: the cross-product's backward
    // error over the smallest eigenvalue kept, on the coefficients' terms.
    const arma::mat Xc = X.each_row() - arma::mean(X, 0);
    // Singular values come in descending order, so s(4) is the fifth and the smallest that counts
    // at rank 5; those after it are rounding noise.
    const arma::vec s = arma::svd(Xc);
    const double kappa = s(0) / s(4);
    // The ratio enters squared because a cross-product squares the singular values. The leading
    // factors make 3328 times epsilon, about 7.4e-13; a ratio of 10 would raise that to 7.4e-11
    // before the scale in the next line. Of the 13 reference entries, the first 12 are
    // coefficients and the last is the intercept.
    const double tol = 64.0 * 52.0 * std::numeric_limits<double>::epsilon() * kappa * kappa
                     * (arma::max(arma::abs(X) * arma::abs(reference.head(12)).t()) + std::fabs(reference(12)));
    // The largest coefficient error times the largest X value puts the difference on the scale of
    // a prediction, the same scale as the bound.
    EXPECT_LE(arma::abs(r.regcoef_original_all.row(7) - reference).max() * arma::abs(X).max(), tol);
    EXPECT_NE(folder(model.get(), NodeBase::NT_NodeFoldResult), nullptr);
    EXPECT_NE(folder(model.get(), NodeBase::NT_NodeFoldValidation), nullptr);
}
