/*
 * Checks the PLS-DA prediction node on samples held back from three classes, mostly by comparing
 * it with the record that the numeric routine fills. A prediction arises either from a model run
 * given new samples or from applying the node to a finished model. The result is a record plus a
 * tree of tables and plots, and the tests follow both through refusals, a setter call without
 * rebuild, saving, reopening and cloning. The link to the model matters throughout, since class
 * names and the optimal component number come from there. One test removes every model to see the
 * node stand alone.
 */
#include "../matrix/ProjectRoundTrip.h"
#include "../models/PLS2DAModelFixture.h"

#include "core/Msg.h"
#include "models/NodeModelPLS2.h"
#include "pls2/PLS2DANewSamples.h"
#include "plots/results/ModelResultPlots.h"
#include "plots/results/PredictionBasePlots.h"
#include "prediction/NodeModelPLS2DAPrediction.h"

using namespace pls2datest;
using plsmodeltest::guidsOf;
using pls2test::indices;

namespace {

// Classes 1, 2 and 5 on 100 wavelengths; every fifth sample of them is kept
// back as a new sample.
struct Split
{
    Subset calibration, unknown;
};
const Split& split()
{
    // A static local is built on the first call and then kept, so the returned reference stays
    // valid and all tests work on the same division.
    static const Split s = [] {
        const Subset all = classesOf({1, 2, 5}, 100);
        std::vector<arma::uword> cal, unknown;
        // Indices 4, 9, 14 and so on become new samples and the others calibrate. Of 12 samples, 4
        // and 9 would be held back and ten would remain.
        for (arma::uword i = 0; i < all.X.n_rows; ++i)
            (i % 5 == 4 ? unknown : cal).push_back(i);
        const arma::uvec c(cal), u(unknown);
        return Split{{all.X.rows(c), all.oil.elem(c)}, {all.X.rows(u), all.oil.elem(u)}};
    }();
    return s;
}

NodeBase* resultsOf(NodeBase* node) { return node->GetSubNode(NodeBase::NT_NodeFoldResult, false); }
NodeBase* plotsOf(NodeBase* node) { return node->GetSubNode(NodeBase::NT_NodeFoldPlots, false); }

std::unique_ptr<NodeModelPLS2DA> model(int maxPC) { return builtModel(maxPC, split().calibration); }

// Gives null when the model has no such child, so callers assert on the pointer before using it.
// The model keeps ownership.
NodeModelPLS2DAPrediction* predictionOf(NodeBase* model)
{
    return model->GetFirstChildOfClass<NodeModelPLS2DAPrediction>();
}

} // namespace

TEST(PLS2DAPredictionNode, ModelRunWithAPredictionMatrixAddsTheDirectPrediction)
{
    // With the flag off no residual matrices are kept, which is why the test can expect the X
    // Residuals folder to be absent further down.
    pls2test::ResidualSwitch off(false);
    auto m = modelWith(2, split().calibration.X.n_rows);
    Spectra cal(split().calibration.X, split().calibration.oil);
    Spectra unknown(split().unknown.X, arma::zeros(split().unknown.X.n_rows));
    ASSERT_EQ(run(*m, &cal, {"Oil"}, &unknown), 0);
    NodeModelPLS2DAPrediction* p = predictionOf(m.get());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetName(), QStringLiteral("Unknown Data Prediction"));
    EXPECT_EQ(p->linkedModel(), m.get());

    VLT::PLS2::PLS2_LDA_Prediction direct;
    // The numeric routine is called with the same samples, the same model record and two
    // components. The node should add nothing to the numbers, hence the zero tolerance in the
    // comparisons.
    ASSERT_EQ(VLT::PLS2::plslda4new(split().unknown.X, *m->getPLSDAModel(), 2, direct), 0);
    const VLT::PLS2::PLS2_LDA_Prediction& r = *p->getPLS2DA_Prediction();
    EXPECT_TRUE(arma::approx_equal(r.xScores, direct.xScores, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.YPredicted, direct.YPredicted, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.YPredictedClass, direct.YPredictedClass, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.xSample_Q_Residuals, direct.xSample_Q_Residuals, "absdiff", 0.0));

    // Three classes, two components: class inner, component outer.
    NodeBase* results = resultsOf(p);
    ASSERT_TRUE(results);
    NodeMatrixDataRef* y = table(results, "Y Predicted");
    ASSERT_TRUE(y && y->getMat());
    EXPECT_EQ(y->getColNames().value(0), (QStringList{"Class 1 PC 1", "Class 2 PC 1", "Class 5 PC 1", "Class 1 PC 2",
                                                      "Class 2 PC 2", "Class 5 PC 2"}));
    // The cube of samples by classes by components is laid out flat, one slice after the other. A
    // column is 3 * component + class, counted from 0, so Class 2 PC 2 is 3 * 1 + 1 = 4.
    for (arma::uword k = 0; k < 2; ++k)
        EXPECT_TRUE(arma::approx_equal(y->getMat()->cols(3 * k, 3 * k + 2), r.YPredicted.slice(k), "absdiff", 0.0));
    // A missing column set yields an empty vector, so the comparison fails cleanly instead of
    // following a null pointer.
    auto colSet = [&](const QString& tag) {
        auto* s = qobject_cast<NodeMatrixSubSet*>(y->GetSubNodeByTag(NodeBase::NT_NodeMatrixColSet, tag, false));
        return s ? indices(s->getvColIndex_in_ParentMatrix()) : std::vector<unsigned>();
    };
    EXPECT_EQ(colSet("Y Predicted PC 2"), (std::vector<unsigned>{3, 4, 5}));
    // This set cuts the other way: the first class over both components, columns 0 and 3.
    EXPECT_EQ(colSet("Y Predicted Y 1"), (std::vector<unsigned>{0, 3}));
    EXPECT_FALSE(y->GetNameEditAble());

    struct Labels
    {
        const char* tag;
        QString first;
    };
    // Scores, T2 and predicted classes need at least one component and start at PC 1. The residual
    // and variance tables also have an entry for no components, so they start at PC 0. Mixing the
    // two up would shift each label by one.
    for (const Labels& l : std::vector<Labels>{{"Class Predicted", "PC 1"},
                                               {"Hotelling T2", "PC 1"},
                                               {"X Scores", "PC 1"},
                                               {"X DModX", "PC 0"},
                                               {"X Sample Q Residuals", "PC 0"},
                                               {"Explained X Sample Variance", "PC 0"}}) {
        NodeMatrixDataRef* t = table(results, l.tag);
        ASSERT_TRUE(t) << l.tag;
        EXPECT_EQ(t->getColNames().value(0).value(0), l.first) << l.tag;
    }
    EXPECT_EQ(table(results, "Class Predicted")->getMat(), &r.YPredictedClass);
    NodeMatrixDataRef* total = table(results, "X Total Residuals");
    // In this table the components run down the rows, and the single column stands for the
    // prediction as a whole.
    EXPECT_EQ(total->getRowNames().value(0).value(0), QStringLiteral("PC 0"));
    EXPECT_EQ(total->getColNames().value(0), QStringList{"Prediction"});
    // value(0) returns an empty string for a missing title as well as for an empty one, so both
    // pass.
    EXPECT_EQ(total->getColNamesTitles().value(0), QString());
    EXPECT_FALSE(results->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false));

    NodeBase* plots = plotsOf(p);
    ASSERT_EQ(plots->GetChildren().size(), 12);
    for (NodeBase* plot : plots->GetChildren()) {
        const bool biplot = plot->GetTag() == QLatin1String("BiPlot");
        // property() returns an invalid QVariant for a name that was never set. The check
        // therefore asks whether the property exists at all, whatever its value, and expects it on
        // the biplot alone.
        EXPECT_EQ(plot->property("IsValidation").isValid(), biplot) << plot->GetTag().toStdString();
        EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(plot)->m_optimal, int(m->getPLSDAModel()->optLV(0)));
    }
    auto* predicted = plots->GetFirstChildOfClass<NodePredictionBasePredicted>();
    ASSERT_TRUE(predicted);
    EXPECT_EQ(predicted->m_yNames, m->classNames());
}

TEST(PLS2DAPredictionNode, RefusalsAndASetterWithoutRebuild)
{
    pls2test::ResidualSwitch on(true);
    auto m = model(2);
    VLT_VeltraneDLL_Control_Data control;
    Spectra unknown(split().unknown.X, arma::zeros(split().unknown.X.n_rows));

    // Another model's node: the start message and nothing else.
    auto pls2 = std::make_unique<NodeModelPLS2>(QStringLiteral("PLS2"));
    NodeModelPLS2DAPrediction refused(QStringLiteral("r"));
    QList<Msg> messages;
    QObject::connect(&refused, &NodeBase::reportMsg, [&](QSharedPointer<Msg> msg) { messages << *msg; });
    // The kind of model is checked after the start message, while an unusable matrix, tried below,
    // is turned away before it. Both return -1, so the message is what tells them apart.
    EXPECT_EQ(refused.Apply2Matrix(&unknown, nullptr, *pls2, control), -1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("Start PLS-DA Running for Prediction"));
    EXPECT_EQ(messages[0].operation, 0x21000);
    EXPECT_FALSE(resultsOf(&refused));

    // No usable matrix: -1 without a message.
    messages.clear();
    // Zero rows with the full 100 columns, so the lack of samples is what gets it refused, not the
    // width.
    Spectra empty(arma::mat(0, 100), arma::vec());
    EXPECT_EQ(refused.Apply2Matrix(&empty, nullptr, *m, control), -1);
    EXPECT_EQ(refused.Apply2Matrix(nullptr, nullptr, *m, control), -1);
    EXPECT_TRUE(messages.isEmpty());

    NodeModelPLS2DAPrediction p(QStringLiteral("p"));
    ASSERT_EQ(p.Apply2Matrix(&unknown, nullptr, *m, control), 0);
    NodeBase* family = resultsOf(&p)->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false);
    ASSERT_TRUE(family);
    // Two components give three residual matrices, PC 0 to PC 2.
    EXPECT_EQ(family->GetChildren().size(), 3);

    // Without rebuild the tree keeps its nodes; the residual views follow the new record.
    const QStringList before = guidsOf(&p);
    // Working on a copy means that the setter is not handed the node's own record as its source.
    VLT::PLS2::PLS2_LDA_Prediction next = *p.getPLS2DA_Prediction();
    p.setPLS2DA_Prediction(next, false);
    EXPECT_EQ(guidsOf(&p), before);
    // The family folder was fetched before the setter ran and is still used here, which holds
    // because the tree was not rebuilt. Its views must point into the record now held; index 1 is
    // PC 1, as index 0 is PC 0.
    EXPECT_EQ(table(family, "X Residuals [PC 1]")->getMat(), &p.getPLS2DA_Prediction()->xResiduals(1));
}

TEST(PLS2DAPredictionNode, ReopenAndCloneBindToTheModelAndKeepThePredictedClasses)
{
    pls2test::ResidualSwitch off(false);
    auto m = model(2);
    VLT_VeltraneDLL_Control_Data control;
    Spectra unknown(split().unknown.X, arma::zeros(split().unknown.X.n_rows));
    auto made = std::make_unique<NodeModelPLS2DAPrediction>(QStringLiteral("p"));
    ASSERT_EQ(made->Apply2Matrix(&unknown, nullptr, *m, control), 0);
    // From here the model owns the node and the raw pointer is good only until m is reset near the
    // end.
    NodeModelPLS2DAPrediction* node = made.release();
    m->PushBackChildNode(node);
    const QStringList guids = guidsOf(node);
    // Kept by value, so it can still be compared after the models and their records are gone.
    const arma::mat classesPredicted = node->getPLS2DA_Prediction()->YPredictedClass;
    ASSERT_FALSE(classesPredicted.is_empty());

    const matrixtest::SavedProject file = matrixtest::saveProject(*m);
    auto back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    auto* read = predictionOf(back.get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->linkedModel(), back.get());
    EXPECT_EQ(guidsOf(read), guids);
    // The prediction is read before its model's tree is rebuilt: the class names come from the model's record.
    NodeMatrixDataRef* flat = table(resultsOf(read), "Y Predicted");
    ASSERT_TRUE(flat && flat->getMat());
    // The cube has one column for each of the three classes, and two components double that to six
    // in the flat table. Had the class names or the component count been lost on reading, this
    // table would be the one to show it.
    EXPECT_EQ(flat->getMat()->n_cols, read->getPLS2DA_Prediction()->YPredicted.n_cols * 2);
    NodeMatrixDataRef* shown = table(resultsOf(read), "Class Predicted");
    ASSERT_TRUE(shown && shown->getMat());
    EXPECT_TRUE(arma::approx_equal(*shown->getMat(), classesPredicted, "absdiff", 0.0));
    EXPECT_EQ(plotsOf(read)->GetChildren().size(), 12);

    // A copied model's prediction stands for the copy; a prediction copied alone binds to the model it names.
    std::unique_ptr<NodeBase> modelCopy(back->Clone());
    auto* copied = predictionOf(modelCopy.get());
    ASSERT_TRUE(copied);
    // The copy of a model has a GUID of its own, so the stored GUID in its prediction has to be
    // changed along with it. Left as it was, it would lead back to the source model.
    EXPECT_EQ(copied->get_GUID_Model(), modelCopy->GetGUID());
    EXPECT_EQ(copied->linkedModel(), modelCopy.get());
    NodeMatrixDataRef* copiedClasses = table(resultsOf(copied), "Class Predicted");
    ASSERT_TRUE(copiedClasses && copiedClasses->getMat());
    EXPECT_TRUE(arma::approx_equal(*copiedClasses->getMat(), classesPredicted, "absdiff", 0.0));
    std::unique_ptr<NodeBase> loose(read->Clone());
    auto* looseCopy = qobject_cast<NodeModelPLS2DAPrediction*>(loose.get());
    ASSERT_TRUE(looseCopy);
    EXPECT_EQ(looseCopy->linkedModel(), back.get());
    EXPECT_TRUE(arma::approx_equal(looseCopy->getPLS2DA_Prediction()->YPredictedClass, classesPredicted, "absdiff",
                                   0.0));

    // The prediction alone, without its model: nothing bound, nothing built, no crash.
    const matrixtest::SavedProject alone = matrixtest::saveProject(*read);
    // A prediction outside any model tree can still find a live model, as the loose copy just
    // showed. All the models therefore go before the file is opened, the first one included. The
    // pointers node, read, copied and looseCopy are dead after this.
    back.reset();
    modelCopy.reset();
    loose.reset();
    m.reset();
    auto orphan = matrixtest::openProject(alone);
    ASSERT_TRUE(orphan);
    auto* lone = qobject_cast<NodeModelPLS2DAPrediction*>(orphan.get());
    // The prediction may be the root of the opened project or sit below it; both are accepted.
    if (!lone)
        lone = orphan->GetFirstChildOfClass<NodeModelPLS2DAPrediction>();
    ASSERT_TRUE(lone);
    EXPECT_FALSE(lone->linkedModel());
}
