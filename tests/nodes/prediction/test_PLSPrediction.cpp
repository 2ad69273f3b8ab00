/*
 * Predicts gasoline samples with a PLS model and checks the prediction node's result tables,
 * plots, refusals and behaviour when saved or cloned. The helper modelOn calibrates on the first
 * 50 samples, and predict() runs the node on later ones, collects its messages and attaches it to
 * the model if the run succeeds. The model and its prediction child then travel together in
 * Predicted, because the child looks up its model by GUID and its plots take inputs from it.
 * Tables are views on the node's record, so many tests replace, copy or reload that record and
 * check where the tables point afterwards.
 */
#include "../matrix/ProjectRoundTrip.h"
#include "../models/PLSModelFixture.h"

#include "core/NodeHashMap.h"
#include "core/VeltraneDLL.h"
#include "plots/results/PredictionBasePlots.h"
#include "prediction/NodeModelPLSPrediction.h"

#include <QSignalSpy>

using namespace plsmodeltest;

namespace {

struct ResidualSwitch
{
    // The initialiser reads the old value before the body overwrites it, so the destructor can
    // restore what was there.
    explicit ResidualSwitch(bool on) : old(gCalculate_x_residual.load()) { gCalculate_x_residual = on; }
    ~ResidualSwitch() { gCalculate_x_residual = old; }
    bool old;
};

// Deals the samples out in turn, so 50 samples give five folds of ten; sample 12, for example,
// goes to fold 2.
arma::Col<unsigned int> folds(arma::uword n)
{
    arma::Col<unsigned int> f(n);
    for (arma::uword i = 0; i < n; ++i)
        f(i) = unsigned(i % 5);
    return f;
}

// A model on the first 50 gasoline samples (first `variables` wavelengths).
std::unique_ptr<NodeModelPLS> modelOn(int maxPC, arma::uword variables)
{
    // The bounds of submat are inclusive, so 40 variables mean columns 0 to 39. The count must be
    // at least 1, since it is unsigned and 0 - 1 would wrap round.
    const Gasoline& g = gasoline();
    auto model = modelWith(plsCommand(maxPC, folds(50)));
    Calibration cal(g.X.submat(0, 0, 49, variables - 1), g.y.rows(0, 49).eval().col(0));
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. The
    // model is returned even when the run failed.
    EXPECT_EQ(run(*model, &cal), 0);
    return model;
}

// Holds one prediction run. The model owns the node, so the raw pointer is valid only while the
// model lives; it stays null when the run was refused.
struct Predicted
{
    std::unique_ptr<NodeModelPLS> model;
    NodeModelPLSPrediction* node = nullptr;  // child of the model
    QStringList messages;
    int result = 0;
};

// Predicts gasoline samples `first` .. first + count - 1 and attaches the node on success.
Predicted predict(std::unique_ptr<NodeModelPLS> model, const arma::mat& data)
{
    Predicted p;
    p.model = std::move(model);
    auto node = std::make_unique<NodeModelPLSPrediction>(QStringLiteral("Unknown Data Prediction"));
    QObject::connect(node.get(), &NodeBase::reportMsg, [&p](QSharedPointer<Msg> m) { p.messages << m->text; });
    Calibration matrix(data, arma::zeros(data.n_rows));
    VLT_VeltraneDLL_Control_Data control;
    NodeCommandPredictionXY command(QStringLiteral("commandPredictionXY"), nullptr);
    p.result = node->Apply2Matrix(&matrix, &command, *p.model, control);
    // The slot above refers to the local p, which is handed back to the caller. The connection has
    // to end here, or a later message from the node would write through a dangling reference.
    QObject::disconnect(node.get(), &NodeBase::reportMsg, nullptr, nullptr);
    // After a refusal the unique_ptr deletes the node at the end of the function, so the model
    // never gets a child without results.
    if (p.result == 0) {
        p.node = node.release();
        p.model->PushBackChildNode(p.node);
    }
    return p;
}

// False means look up without creating, so a missing folder gives null and the search does not
// change the tree.
NodeBase* resultsOf(NodeBase* node) { return node->GetSubNode(NodeBase::NT_NodeFoldResult, false); }
NodeBase* plotsOf(NodeBase* node) { return node->GetSubNode(NodeBase::NT_NodeFoldPlots, false); }

// Takes the first band of names. QVector::value gives an empty list when there is none, so a
// missing band shows up as a failed comparison, not a crash.
QStringList labels(const QVector<QStringList>& names) { return names.value(0); }

} // namespace

TEST(PLSPredictionNode, ThreeComponentsOnFortyVariablesGiveTheTablesPlotsAndMessages)
{
    ResidualSwitch off(false);
    // Samples 50 to 54 lie outside the calibration rows, and columns 0 to 39 match the 40
    // variables of the model.
    const arma::mat newData = gasoline().X.submat(50, 0, 54, 39);
    Predicted p = predict(modelOn(3, 40), newData);
    ASSERT_EQ(p.result, 0);
    EXPECT_EQ(p.messages, (QStringList{"Start PLS Modeling for Prediction", "End of PLS Running."}));
    EXPECT_EQ(p.node->get_GUID_Model(), p.model->GetGUID());
    EXPECT_TRUE(p.node->GetDescription().startsWith("Name:Unknown Data Prediction\n"));

    NodeBase* results = resultsOf(p.node);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->GetName(), "Prediction");
    EXPECT_EQ(results->GetChildren().size(), 12);  // no residual folder with the switch off
    NodeMatrixDataRef* scores = table(results, "X Scores");
    ASSERT_TRUE(scores);
    EXPECT_EQ(scores->getMat()->n_rows, 5u);
    EXPECT_EQ(scores->getMat()->n_cols, 3u);
    EXPECT_EQ(scores->getMat(), &p.node->getPLS_Prediction()->xScores);  // the record member itself
    EXPECT_EQ(labels(scores->getColNames()), (QStringList{"PC 1", "PC 2", "PC 3"}));
    NodeMatrixDataRef* explained = table(results, "Explained X Total Variance");
    // The total variance has one row per component count, starting before the first component: PC
    // 0 to PC 3 make four rows and a single column.
    EXPECT_EQ(explained->getMat()->n_rows, 4u);
    EXPECT_EQ(explained->getMat()->n_cols, 1u);
    EXPECT_EQ(labels(explained->getRowNames()), (QStringList{"PC 0", "PC 1", "PC 2", "PC 3"}));
    EXPECT_EQ(labels(explained->getColNames()), QStringList{"Prediction"});
    EXPECT_EQ(labels(table(results, "X DModX")->getColNames()).value(0), "PC 0");
    EXPECT_EQ(table(results, "Y Predicted")->getMat(), &p.node->YPredicted());

    NodeBase* plots = plotsOf(p.node);
    ASSERT_TRUE(plots);
    EXPECT_EQ(plots->GetChildren().size(), 12);
    auto* predicted = plots->GetFirstChildOfClass<NodePredictionBasePredicted>();
    ASSERT_TRUE(predicted);
    EXPECT_EQ(predicted->m_optimal, int(p.model->getPLSModel()->optLV(0)));
    EXPECT_EQ(predicted->m_preMatrix.data(), table(results, "Y Predicted"));
    EXPECT_TRUE(predicted->m_calMatrix);
    auto* biplot = plots->GetFirstChildOfClass<NodePredictionBaseBiplot>();
    ASSERT_TRUE(biplot);
    EXPECT_EQ(biplot->GetName(), "Biplot");
    EXPECT_EQ(biplot->property("IsValidation").toBool(), false);
    auto* scoresPlot = plots->GetFirstChildOfClass<NodePredictionBaseScores>();
    // The ellipse is not copied; the plot points into the model's record.
    EXPECT_EQ(scoresPlot->m_hotellingT2Ellipse, &p.model->getPLSModel()->HotellingT2Ellipse);

    // A mark made in one plot reaches each plot of the node once.
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (NodeBase* child : plots->GetChildren())
        spies << std::make_shared<QSignalSpy>(qobject_cast<NodeMatrixSubSetPlot*>(child),
                                              &NodeMatrixSubSetPlot::markThisSignal);
    QStringList marked{p.node->Mat_rowGUIDs().value(0)};
    emit scoresPlot->markedDataGUIDsChangedSignal(marked, true);
    // The plot that sent the mark is counted too. One call each shows that the mark comes back to
    // the sender once and does not go round in a loop between the plots.
    for (const auto& spy : spies)
        EXPECT_EQ(spy->count(), 1);
}

// Checks the residual family at full size, after a shorter record and after an empty one. The
// tables are views, so one left over from a longer record would point at a freed matrix.
TEST(PLSPredictionNode, ResidualSwitchAddsOneResidualTablePerComponentCount)
{
    ResidualSwitch on(true);
    Predicted p = predict(modelOn(3, 40), gasoline().X.submat(50, 0, 54, 39));
    ASSERT_EQ(p.result, 0);
    NodeBase* family = resultsOf(p.node)->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false);
    ASSERT_TRUE(family);
    ASSERT_EQ(family->GetChildren().size(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(family->GetChildren().at(k)->GetTag(), QString("X Residuals [PC %1]").arg(k));

    // A record with fewer residual matrices leaves no view on the freed ones.
    VLT::PLS1::PLS1_Prediction fewer = *p.node->getPLS_Prediction();
    fewer.xResiduals = arma::field<arma::mat>(2);
    fewer.xResiduals(0) = arma::zeros(5, 40);
    fewer.xResiduals(1) = arma::ones(5, 40);
    // Rebuild is false, yet the family must still shrink from four tables to two, because the old
    // matrices are gone either way.
    p.node->setPLS_Prediction(fewer, false);
    ASSERT_EQ(family->GetChildren().size(), 2);
    // The new second matrix is 5 x 40 ones, which sum to 200. The table kept for PC 1 must
    // therefore show the new matrix and not the old residuals.
    EXPECT_DOUBLE_EQ(arma::accu(*table(family, "X Residuals [PC 1]")->getMat()), 200.0);
    p.node->setPLS_Prediction(VLT::PLS1::PLS1_Prediction(), false);
    // The folder is looked up again and the earlier pointer left alone, since an empty record
    // removes the folder itself.
    EXPECT_FALSE(resultsOf(p.node)->GetSubNodeByTag(NodeBase::NT_NodeFold, "X Residuals", false));
}

TEST(PLSPredictionNode, RefusesUnfitInputWithoutMessageOrChild)
{
    // Empty matrix: -1 before anything is said.
    auto node = std::make_unique<NodeModelPLSPrediction>(QStringLiteral("p"));
    QStringList messages;
    QObject::connect(node.get(), &NodeBase::reportMsg, [&messages](QSharedPointer<Msg> m) { messages << m->text; });
    auto model = modelOn(3, 40);
    VLT_VeltraneDLL_Control_Data control;
    NodeMatrix empty(QStringLiteral("e"), arma::mat(5, 0), true, true);
    EXPECT_EQ(node->Apply2Matrix(&empty, nullptr, *model, control), -1);
    EXPECT_EQ(node->Apply2Matrix(nullptr, nullptr, *model, control), -1);
    // This has to be checked before the next case, as all calls on this node add to the same list.
    EXPECT_TRUE(messages.isEmpty());

    // Another model class: -1 after the start message.
    NodeModelXY other(QStringLiteral("other"));
    Calibration five(gasoline().X.submat(50, 0, 54, 39), arma::zeros(5));
    EXPECT_EQ(node->Apply2Matrix(&five, nullptr, other, control), -1);
    // One message in total: the wrong model class is noticed after the start message, and the two
    // earlier refusals added nothing.
    EXPECT_EQ(messages, QStringList{"Start PLS Modeling for Prediction"});

    // 39 variables for a 40-variable model: -2 and no child.
    Predicted p = predict(std::move(model), gasoline().X.submat(50, 0, 54, 38));
    EXPECT_EQ(p.result, -2);
    EXPECT_FALSE(p.model->GetFirstChildOfClass<NodeModelPLSPrediction>());
    EXPECT_EQ(p.messages, QStringList{"Start PLS Modeling for Prediction"});
}

TEST(PLSPredictionNode, GasolinePredictionMatchesTheReference)
{
    const Gasoline& g = gasoline();
    const arma::mat reference = load("ref_predict_pls.txt");  // 10 x 5
    Predicted p = predict(modelOn(5, g.X.n_cols), g.X.rows(50, 59));
    ASSERT_EQ(p.result, 0);
    const arma::mat& y = *table(resultsOf(p.node), "Y Predicted")->getMat();
    ASSERT_EQ(y.n_rows, 10u);
    ASSERT_EQ(y.n_cols, 5u);
    // The largest difference is measured against the largest reference value. If that value were
    // 90, a difference of up to 9e-6 would pass.
    EXPECT_LT(arma::abs(y - reference).max() / arma::abs(reference).max(), 1e-7);
}

TEST(PLSPredictionNode, ModelRunWithNewSamplesEndsWithItsPredictionChild)
{
    const Gasoline& g = gasoline();
    auto model = modelWith(plsCommand(3, folds(50)));
    Calibration cal(g.X.rows(0, 49), g.y.rows(0, 49).eval().col(0));
    Calibration unknown(g.X.rows(50, 54), arma::zeros(5));
    VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, &unknown, {"Octane"}, control), 0);
    // The prediction is expected at the end of the model's children, after whatever the
    // calibration itself has added.
    auto* last = qobject_cast<NodeModelPLSPrediction*>(model->GetChildren().last());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->GetName(), "Unknown Data Prediction");
    EXPECT_EQ(last->getPLSModel(), model.get());
    EXPECT_EQ(last->getPLSPrediction(), last->getPLS_Prediction());
}

TEST(PLSPredictionNode, RebuildSaveReopenAndCloneKeepTheTreeAndEachOwnRecord)
{
    ResidualSwitch on(true);
    Predicted p = predict(modelOn(3, 40), gasoline().X.submat(50, 0, 54, 39));
    ASSERT_EQ(p.result, 0);
    NodeBase* results = resultsOf(p.node);
    // A user's own name for a table, which must outlast the rebuilds and the trip through the
    // file.
    table(results, "X Scores")->SetName(QStringLiteral("My scores"));

    // Rebuilding keeps the result tables and their GUIDs; the plots are new but as many.
    auto tablesOf = [](NodeBase* node) {
        QStringList out = guidsOf(resultsOf(node));
        return out;
    };
    const QStringList before = tablesOf(p.node);
    // The node is given its own record, so the setter has to cope with source and target being the
    // same object. The second call would reveal nodes that pile up with each rebuild.
    p.node->setPLS_Prediction(*p.node->getPLS_Prediction(), true);
    p.node->setPLS_Prediction(*p.node->getPLS_Prediction(), true);
    EXPECT_EQ(tablesOf(p.node), before);
    EXPECT_EQ(p.node->GetChildren().size(), 2);
    EXPECT_EQ(plotsOf(p.node)->GetChildren().size(), 12);
    EXPECT_EQ(table(results, "X Scores")->GetName(), "My scores");

    // Save and reopen: same nodes and GUIDs, the tables show the saved record.
    const QStringList all = guidsOf(p.node);
    const arma::mat scores = p.node->getPLS_Prediction()->xScores;
    const arma::mat yPredicted = p.node->YPredicted();
    const matrixtest::SavedProject file = matrixtest::saveProject(*p.model);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    auto* read = back->GetFirstChildOfClass<NodeModelPLSPrediction>();
    ASSERT_TRUE(read);
    EXPECT_EQ(guidsOf(read), all);
    EXPECT_EQ(read->getPLSModel(), back.get());
    NodeMatrixDataRef* readScores = table(resultsOf(read), "X Scores");
    EXPECT_EQ(readScores->GetName(), "My scores");
    // An address cannot be stored in a file, so on reading the table has to be bound again to the
    // record of the new node.
    EXPECT_EQ(readScores->getMat(), &read->getPLS_Prediction()->xScores);
    EXPECT_TRUE(arma::approx_equal(*readScores->getMat(), scores, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(*table(resultsOf(read), "Y Predicted")->getMat(), yPredicted, "absdiff", 0.0));
    EXPECT_TRUE(plotsOf(read)->GetFirstChildOfClass<NodePredictionBasePredicted>()->m_calMatrix);

    // A clone shows its own record.
    std::unique_ptr<NodeBase> copy(p.node->Clone());
    auto* clone = qobject_cast<NodeModelPLSPrediction*>(copy.get());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->get_GUID_Model(), p.model->GetGUID());  // no parent: the source's model
    EXPECT_EQ(table(resultsOf(clone), "X Scores")->getMat(), &clone->getPLS_Prediction()->xScores);
    VLT::PLS1::PLS1_Prediction changed = *p.node->getPLS_Prediction();
    changed.xScores.fill(7.0);
    p.node->setPLS_Prediction(changed, false);
    // The source now holds sevens throughout. A clone whose table still looked at the source's
    // record would show them instead of the saved scores.
    EXPECT_TRUE(arma::approx_equal(*table(resultsOf(clone), "X Scores")->getMat(), scores, "absdiff", 0.0));
}

TEST(PLSPredictionNode, WithoutItsModelTheTablesAreBuiltAndThePlotsLeftWithoutInputs)
{
    Predicted p = predict(modelOn(3, 40), gasoline().X.submat(50, 0, 54, 39));
    ASSERT_EQ(p.result, 0);
    auto orphan = std::make_unique<NodeModelPLSPrediction>(QStringLiteral("orphan"));
    std::unique_ptr<NodeBase> copy(p.node->Clone());
    auto* source = qobject_cast<NodeModelPLSPrediction*>(copy.get());
    ASSERT_TRUE(source);
    // The GUID is altered on a copy, so the node under the real model keeps its link.
    source->setGUID_Model(QStringLiteral("{no such model}"));
    orphan->CloneFrom(*source);  // neither has a parent: the source's model GUID stays
    EXPECT_EQ(orphan->get_GUID_Model(), "{no such model}");
    EXPECT_FALSE(orphan->getPLSModel());
    EXPECT_EQ(resultsOf(orphan.get())->GetChildren().size(), 12);
    NodeBase* plots = plotsOf(orphan.get());
    ASSERT_EQ(plots->GetChildren().size(), 12);
    auto* predicted = plots->GetFirstChildOfClass<NodePredictionBasePredicted>();
    // With no model to ask, -1 stands for no optimum. The plots are still made, so the tree has
    // the same shape with or without a model.
    EXPECT_EQ(predicted->m_optimal, -1);
    EXPECT_FALSE(predicted->m_calMatrix);
    // Even the node's own predicted table is not handed to the plot, although that table exists:
    // without a model all inputs stay unset.
    EXPECT_FALSE(predicted->m_preMatrix);
}

// The factory has two ways in: the node's own type, as needed when reading a file, and the type of
// the model that wants a prediction.
TEST(PLSPredictionNode, FactoryMakesItForItsCodeAndForThePLSModel)
{
    std::unique_ptr<NodeBase> byCode(NodeFactrory::CreateNode(NodeBase::NT_NodeModelPLSPrediction));
    std::unique_ptr<NodeBase> byModel(NodeFactrory::CreatePredictionNode(NodeBase::NT_NodeModelPLS));
    EXPECT_TRUE(qobject_cast<NodeModelPLSPrediction*>(byCode.get()));
    EXPECT_TRUE(qobject_cast<NodeModelPLSPrediction*>(byModel.get()));
    EXPECT_EQ(byModel->GetName(), "Unknown");
}
