/*
 * Runs the PLS2-DA model node on oil spectra with one column of class codes and checks its record,
 * its result tree and its plots. The expected record comes from directFit, while the tree tests
 * look up tables by tag and compare labels, addresses and row or column sets with the layout of
 * classes within components. Further tests rerun, save, reopen, clone and shrink a model, to see
 * that nodes keep their GUIDs where the shape is the same and that none is left over where it is
 * smaller. The residual switch is global and has to be set before a model is built, since it
 * decides whether the X residual folders exist. The last test follows a marking signal from one
 * plot through the model to all of its plots.
 */
#include "PLS2DAModelFixture.h"
#include "PLSRecordCompare.h"

#include "../matrix/ProjectRoundTrip.h"
#include "batch/NodeBatchTreatment.h"
#include "core/Msg.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/results/ModelResultPlots.h"

#include <QCoreApplication>
#include <QSet>
#include <QThread>

#include <functional>
#include <mutex>

using namespace pls2datest;
using plsmodeltest::countNodes;
using plsmodeltest::expectSameRecord;
using plsmodeltest::guidsOf;
using pls2test::expectSetsInsideTheirMatrices;
using pls2test::expectUniqueTags;
using pls2test::indices;
using pls2test::messagesOf;

namespace {

// Looks at the direct children only and keeps their order, so callers can compare the complete
// sequence of sets. Children of another class are skipped.
QStringList tagsOfSets(NodeBase* matrix)
{
    QStringList out;
    for (NodeBase* child : matrix->GetChildren())
        if (qobject_cast<NodeMatrixSubSet*>(child))
            out << child->GetTag();
    return out;
}

// Turns codes into the labels the model gives its classes: {1, 2, 5} becomes Class 1, Class 2,
// Class 5.
QStringList classes(const std::vector<int>& codes)
{
    QStringList out;
    for (int c : codes)
        out << QStringLiteral("Class %1").arg(c);
    return out;
}

// Built on the first call and shared from then on as a constant. The codes have a gap, so position
// and code differ: index 2 is Class 5, which exposes labels made by counting instead of from the
// codes.
const Subset& threeClasses()
{
    static const Subset s = classesOf({1, 2, 5}, 100);
    return s;
}

} // namespace

TEST(PLS2DAModelNode, BatchOnAWorkerThreadBuildsTheModelOfTheDirectFit)
{
    NodeBatchTreatment batch(QStringLiteral("Batch"));
    batch.PushBackChildNode(command(5, mayo().X.n_rows).release());
    QObject context;
    std::mutex lock;
    QList<Msg> messages;
    // The lambda runs in the emitting thread, worker or test thread, so the list is appended to
    // under the lock.
    QObject::connect(&batch, &NodeBase::reportMsg, &context,
                     [&](QSharedPointer<Msg> m) {
                         std::lock_guard<std::mutex> guard(lock);
                         messages << *m;
                     },
                     Qt::DirectConnection);
    NodeBase* output = nullptr;
    // A start value other than 0 makes a worker that assigns nothing fail the check on the code.
    int code = 1;
    QThread* worker = QThread::create([&] {
        VLT_VeltraneDLL_Control_Data control;
        code = batch.Apply2Matrix(output, new Spectra(), false, nullptr, nullptr, nullptr, nullptr, {"Oil"}, control);
    });
    worker->start();
    // output and code are read only after this join, which orders the worker's writes before the
    // reads here.
    ASSERT_TRUE(worker->wait(60000));
    delete worker;
    // Lets messages queued for this thread arrive before the list is examined.
    QCoreApplication::processEvents();
    std::unique_ptr<NodeBase> owned(output);
    ASSERT_EQ(code, 0);
    auto* model = qobject_cast<NodeModelPLS2DA*>(output);
    ASSERT_TRUE(model);
    for (NodeBase* node : model->GetChildrenAll())
        EXPECT_EQ(node->thread(), QThread::currentThread()) << node->GetName().toStdString();

    QStringList texts;
    for (const Msg& m : messages)
        if (m.operation == 0x21800)
            texts << m.text;
    EXPECT_EQ(texts, (QStringList{"Start PLS2-DA Running.", "End of PLS2DA Running."}));

    expectSameRecord(*model->getPLSDAModel(), directFit({mayo().X, mayo().oil}, 5), 1e-12);
    EXPECT_EQ(model->classNames(), classes({1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(model->MatY().getMat());
    // The model keeps the single column of codes as its Y matrix, not one column per class. The
    // conversion to arma::mat gives both arguments of the comparison the same type.
    EXPECT_TRUE(arma::approx_equal(*model->MatY().getMat(), arma::mat(mayo().oil), "absdiff", 0.0));
    EXPECT_TRUE(model->GetDescription().contains(QStringLiteral("PLS2-DA")));
}

TEST(PLS2DAModelNode, RejectedInputsGiveMinusOneWithoutAMessage)
{
    struct Case
    {
        const char* what;
        std::function<NodeMatrix*()> matrix;
        QStringList yNames;
    };
    // Exactly one class column is accepted: none and two are both rejected, however many classes
    // the column holds.
    const std::vector<Case> cases = {
        {"no calibration", [] { return static_cast<NodeMatrix*>(nullptr); }, {"Oil"}},
        {"no rows", [] { return new Spectra(arma::mat(0, 351), arma::vec()); }, {"Oil"}},
        {"no columns", [] { return new Spectra(arma::mat(162, 0), mayo().oil); }, {"Oil"}},
        {"no class column", [] { return new Spectra(); }, {}},
        {"two class columns", [] { return new Spectra(); }, {"Oil", "Sample"}},
        {"an unknown name", [] { return new Spectra(); }, {"Fat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto model = modelWith(3, 162);
        model->setYNames({"Before"});
        std::unique_ptr<NodeMatrix> cal(c.matrix());
        // The lambda covers just the run, so the list holds what was reported during that call. An
        // empty list means that the input was turned down before the start message.
        const QList<Msg> messages = messagesOf(*model, [&] { EXPECT_EQ(run(*model, cal.get(), c.yNames), -1); });
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(model->GetChildren().size(), 1);
        EXPECT_TRUE(model->getPLSDAModel()->xScores.is_empty());
        EXPECT_EQ(model->getYNames(), QStringList{"Before"});
    }
}

TEST(PLS2DAModelNode, StopGivesMinusThreeAndNoResultNodes)
{
    auto model = modelWith(3, 162);
    Spectra cal;
    VLT_VeltraneDLL_Control_Data stop;
    stop.stop = true;
    const QList<Msg> messages = messagesOf(*model, [&] {
        EXPECT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Oil"}, stop), -3);
    });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("Start PLS2-DA Running."));
    EXPECT_EQ(model->GetChildren().size(), 1);
    // The class names come with a finished fit, so a stopped first run leaves them empty.
    EXPECT_TRUE(model->classNames().isEmpty());
}

TEST(PLS2DAModelNode, FactoryMakesTheNodeForItsTypeAndItsCommand)
{
    std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(NodeBase::NT_NodeModelPLS2DA));
    ASSERT_TRUE(qobject_cast<NodeModelPLS2DA*>(node.get()));
    EXPECT_EQ(node->GetName(), QStringLiteral("Unknown"));
    std::unique_ptr<NodeBase> fromCommand(NodeFactrory::CreateModelNode(NodeBase::NT_NodeCommandModelPLS2DA));
    EXPECT_TRUE(qobject_cast<NodeModelPLS2DA*>(fromCommand.get()));
}

TEST(PLS2DAModelTree, SixOilsNameTheirClassesDiagnosticsCoefficientsAndPlots)
{
    // Has to come before builtModel, because the switch acts during the run. With it off the tree
    // has no X residual folder, which is checked further down.
    pls2test::ResidualSwitch off(false);
    auto model = builtModel(5);
    const VLT::PLS2::PLS2_LDA& r = *model->getPLSDAModel();
    const QStringList names = classes({1, 2, 3, 4, 5, 6});
    ASSERT_EQ(model->classNames(), names);

    NodeBase* over = overview(model.get());
    ASSERT_TRUE(over);
    ASSERT_EQ(over->GetChildren().size(), 6);
    const QStringList diagnostics{"R2Y",    "Q2Y",    "Specificity", "Specificity(Validation)", "AUC", "AUC(Validation)",
                                  "Errors", "Errors(Validation)", "Sensitivity", "Sensitivity(Validation)"};
    // The tag counts from 0 and the displayed name uses the class label: the table tagged (0) is
    // named (Class 1). Lookups go by tag and so do not depend on the class codes.
    for (int i = 0; i < 6; ++i) {
        NodeMatrixDataRef* t = table(over, QStringLiteral("Prediction Diagnostics (%1)").arg(i));
        ASSERT_TRUE(t) << i;
        EXPECT_EQ(t->GetName(), QStringLiteral("Prediction Diagnostics (Class %1)").arg(i + 1));
        EXPECT_EQ(t->getColNames().value(0), diagnostics);
        // The same address, not just equal values: table i refers to slice i of the cube in the
        // model's record.
        EXPECT_EQ(t->getMat(), &r.PredictionDiagnostics.slice(arma::uword(i)));
    }

    NodeBase* modeling = folder(model.get(), NodeBase::NT_NodeFoldResult);
    struct Labels
    {
        const char* tag;
        QStringList rows; // empty: not checked
        QStringList cols;
        QString rowTitle;
    };
    const QStringList pcs{"PC 1", "PC 2", "PC 3", "PC 4", "PC 5"};
    // Expected labels by tag. Specificity, AUC and sensitivity have a column for each class,
    // whereas the errors have a single column for all classes together and one row per component.
    const std::vector<Labels> labelled = {
        {"Hotelling T2 Limits", {"0.1%", "0.5%", "1%", "5%", "10%", "25%"}, pcs, "1-a%"},
        {"Specificity", pcs, names, "PC #"},
        {"AUC Validation", pcs, names, "PC #"},
        {"Sensitivity", pcs, names, "PC #"},
        {"Errors", pcs, {"Errors"}, "PC #"},
        {"Errors Validation", pcs, {"Errors"}, "PC #"},
        {"Y Means", {"Y Means"}, names, "Y Means"},
        {"Y Loadings", pcs, names, "PCs"},
    };
    for (const Labels& l : labelled) {
        SCOPED_TRACE(l.tag);
        NodeMatrixDataRef* t = table(modeling, QString::fromLatin1(l.tag));
        ASSERT_TRUE(t && t->getMat());
        // Checked before the labels, since correct labels on an empty matrix would otherwise pass.
        EXPECT_GT(t->getMat()->n_elem, 0u);
        EXPECT_EQ(t->getRowNames().value(0), l.rows);
        EXPECT_EQ(t->getRowNamesTitles().value(0), l.rowTitle);
        EXPECT_EQ(t->getColNames().value(0), l.cols);
    }
    EXPECT_EQ(table(modeling, "Errors")->getColNamesTitles().value(0), QString());

    NodeMatrixDataRef* beta = table(modeling, QStringLiteral("Beta Coefficients"));
    ASSERT_TRUE(beta && beta->getMat());
    // 6 classes times 5 components make 30 rows. The 352 columns are the 351 variables plus a last
    // one titled B_0.
    ASSERT_EQ(beta->getMat()->n_rows, 6u * 5u);
    ASSERT_EQ(beta->getMat()->n_cols, 352u);
    // Each component fills a block of 6 rows: for k = 1, rows 6 to 11 hold slice 1, the
    // coefficients of the second component.
    for (arma::uword k = 0; k < 5; ++k)
        EXPECT_TRUE(arma::approx_equal(beta->getMat()->rows(k * 6, k * 6 + 5), r.regcoef_lda_origin.slice(k),
                                       "absdiff", 0.0));
    EXPECT_EQ(beta->getColNames().value(0).last(), QStringLiteral("B_0"));
    // Row 7 is 1 * 6 + 1, the second class in the block of the second component.
    EXPECT_EQ(beta->getRowNames().value(0).value(7), QStringLiteral("Class 2 PC 2"));

    // The cross-validation folder labels its class tables with the class names.
    NodeBase* cv = folder(model.get(), NodeBase::NT_NodeFoldValidation);
    NodeMatrixDataRef* predicted = table(cv, QStringLiteral("Y Predicted Calibration"));
    ASSERT_TRUE(predicted && predicted->getMat());
    // The class runs fastest here too: columns 0 to 5 are the six classes at PC 1, and column 6
    // starts again with Class 1 at PC 2.
    EXPECT_EQ(predicted->getColNames().value(0).mid(0, 7),
              (QStringList{"Class 1 PC 1", "Class 2 PC 1", "Class 3 PC 1", "Class 4 PC 1", "Class 5 PC 1",
                           "Class 6 PC 1", "Class 1 PC 2"}));
    EXPECT_EQ(table(cv, QStringLiteral("Explained Y Variable Variance"))->getColNames().value(0), names);
    EXPECT_EQ(table(cv, QStringLiteral("Explained Y Variable Variance"))->getColNamesTitles().value(0),
              QStringLiteral("Class"));
    // Compares addresses, so the table has to show the record's own matrix and not a copy.
    EXPECT_EQ(table(cv, QStringLiteral("Class Predicted Validation"))->getMat(), &r.YPredictedClassValidation);
    EXPECT_FALSE(cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false));

    NodeBase* plots = folder(model.get(), NodeBase::NT_NodeFoldPlots);
    ASSERT_EQ(plots->GetChildren().size(), 14);
    int explained = 0;
    for (NodeBase* p : plots->GetChildren()) {
        // The comparison adds 0 or 1, so the sum counts the plots of this type.
        explained += p->GetNodeType() == NodeBase::NT_NodePLSDAXOrY_ERCalVal;
        // Each plot carries the first entry of optLV, so they agree with one another and with the
        // record on the optimal number of components.
        EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(p)->m_optimal, int(r.optLV(0))) << p->GetTag().toStdString();
    }
    EXPECT_EQ(explained, 2);
    // Pins the number itself, so that moving the enumerator to another value fails here.
    EXPECT_EQ(NodeBase::NT_NodePLSDAXOrY_ERCalVal, 0x20e126);
    // Tag and name differ in case: the lookup needs BiPlot, while the displayed name is Biplot.
    EXPECT_EQ(plots->GetSubNodeByTag(NodeBase::NT_NodePLSDABiPlot, QStringLiteral("BiPlot"), false)->GetName(),
              QStringLiteral("Biplot"));
    auto* beta_plot = qobject_cast<NodePLSDABetaCoefficients*>(
        plots->GetSubNodeByTag(NodeBase::NT_NodePLSDABetaCoefficients, QStringLiteral("Beta Coefficients"), false));
    ASSERT_TRUE(beta_plot);
    // The plot holds its own list of class labels, which must follow that of the model.
    EXPECT_EQ(beta_plot->m_yNames, names);
}

TEST(PLS2DAModelTree, ThreeClassesFourComponentsHundredVariables)
{
    // Switched on before the build, so that the run produces the X residual folders counted at the
    // end of this test.
    pls2test::ResidualSwitch on(true);
    auto model = builtModel(4, threeClasses());
    const QStringList names = classes({1, 2, 5});
    ASSERT_EQ(model->classNames(), names);
    expectSameRecord(*model->getPLSDAModel(), directFit(threeClasses(), 4), 1e-12);
    NodeBase* over = overview(model.get());
    ASSERT_EQ(over->GetChildren().size(), 3);
    // Index 2 belongs to Class 5, so the name must come from the code and not from the position
    // plus one.
    EXPECT_EQ(table(over, "Prediction Diagnostics (2)")->GetName(), QStringLiteral("Prediction Diagnostics (Class 5)"));

    NodeMatrixDataRef* beta = table(folder(model.get(), NodeBase::NT_NodeFoldResult), "Beta Coefficients");
    ASSERT_TRUE(beta && beta->getMat());
    // 3 classes times 4 components make 12 rows, and 100 variables plus B_0 make 101 columns.
    EXPECT_EQ(beta->getMat()->n_rows, 12u);
    EXPECT_EQ(beta->getMat()->n_cols, 101u);
    // The four component sets come first and the three class sets after them; comparing complete
    // lists also excludes an extra set.
    EXPECT_EQ(tagsOfSets(beta), (QStringList{"Beta Coefficients PC 1", "Beta Coefficients PC 2",
                                             "Beta Coefficients PC 3", "Beta Coefficients PC 4",
                                             "Beta Coefficients Y 0", "Beta Coefficients Y 1", "Beta Coefficients Y 2"}));
    auto set = [](NodeBase* m, NodeBase::NodeType type, const QString& tag) {
        return qobject_cast<NodeMatrixSubSet*>(m->GetSubNodeByTag(type, tag, false));
    };
    // With 3 classes, component 2 covers rows 3 to 5, that is (2 - 1) * 3 and the two rows after
    // it.
    EXPECT_EQ(indices(set(beta, NodeBase::NT_NodeMatrixRowSet, "Beta Coefficients PC 2")->getvRowIndex_in_ParentMatrix()),
              (std::vector<unsigned>{3, 4, 5}));
    // A class set takes every third row, one for each component. The number in this tag counts
    // from 0, so Y 0 is the first class.
    EXPECT_EQ(indices(set(beta, NodeBase::NT_NodeMatrixRowSet, "Beta Coefficients Y 0")->getvRowIndex_in_ParentMatrix()),
              (std::vector<unsigned>{0, 3, 6, 9}));

    NodeBase* cv = folder(model.get(), NodeBase::NT_NodeFoldValidation);
    NodeMatrixDataRef* residuals = table(cv, "Y Residuals");
    ASSERT_TRUE(residuals && residuals->getMat());
    // The residuals begin with a block for PC 0, before any component is used, while the
    // predictions begin at PC 1.
    EXPECT_EQ(residuals->getColNames().value(0).first(), QStringLiteral("Class 1 PC 0"));
    EXPECT_EQ(tagsOfSets(residuals).first(), QStringLiteral("Y Residuals PC 0"));
    EXPECT_TRUE(tagsOfSets(residuals).contains(QStringLiteral("Y Residuals Y 2")));
    NodeMatrixDataRef* predicted = table(cv, "Y Predicted Calibration");
    // The predictions have their classes side by side in columns, so the set is a column set; the
    // arithmetic is that of the coefficient rows, and PC 2 covers columns 3 to 5.
    EXPECT_EQ(indices(set(predicted, NodeBase::NT_NodeMatrixColSet, "Y Predicted Calibration PC 2")
                          ->getvColIndex_in_ParentMatrix()),
              (std::vector<unsigned>{3, 4, 5}));
    // In the prediction tags the class number counts from 1, unlike in those of the coefficients:
    // Y 1 is the first class, with columns 0, 3, 6 and 9.
    EXPECT_EQ(indices(set(predicted, NodeBase::NT_NodeMatrixColSet, "Y Predicted Calibration Y 1")
                          ->getvColIndex_in_ParentMatrix()),
              (std::vector<unsigned>{0, 3, 6, 9}));
    for (const char* family : {"X Residuals", "X Validation Residuals"}) {
        NodeBase* f = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QString::fromLatin1(family), false);
        ASSERT_TRUE(f) << family;
        // One child for PC 0 and one for each of the 4 components.
        EXPECT_EQ(f->GetChildren().size(), 5) << family;
    }
}

TEST(PLS2DAModelTree, SaveReopenRebuildAndCloneKeepOneNodePerTagAndEveryGUID)
{
    // Stays on for the whole test, so that the rerun produces the same X residual nodes as the
    // first build.
    pls2test::ResidualSwitch on(true);
    std::unique_ptr<NodeModelPLS2DA> model = builtModel(3, threeClasses());
    // Copied before the rerun and the reopening, as the fixed value that the reloaded record is
    // compared with.
    VLT::PLS2::PLS2_LDA saved = *model->getPLSDAModel();
    // Kept because release() below empties the unique_ptr. The project tree holds the model
    // afterwards, so this pointer is valid as long as root lives.
    NodeModelPLS2DA* node = model.get();
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    root->PushBackChildNode(model.release());
    const QStringList guids = guidsOf(root.get());
    const int nodes = countNodes(root.get());
    expectUniqueTags(root.get());

    Spectra cal(threeClasses().X, threeClasses().oil);
    ASSERT_EQ(run(*node, &cal), 0);
    // A rerun with the same data must reuse the existing nodes: deleting and recreating them would
    // give new GUIDs even if the tree looked the same.
    EXPECT_EQ(guidsOf(root.get()), guids);

    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    auto* reloaded = reopened->GetFirstChildOfClass<NodeModelPLS2DA>();
    ASSERT_TRUE(reloaded);
    // The fold index is not kept in the file.
    saved.cvIndex.reset();
    expectSameRecord(*reloaded->getPLSDAModel(), saved);
    EXPECT_EQ(reloaded->classNames(), classes({1, 2, 5}));
    EXPECT_EQ(guidsOf(reopened.get()), guids);
    // Together with the equal GUIDs this shows that loading neither drops a node nor adds a second
    // one beside it.
    EXPECT_EQ(countNodes(reopened.get()), nodes);
    // After loading, the table must refer to the matrix held by the reloaded model, not to a
    // separate copy read from the file.
    EXPECT_EQ(table(folder(reloaded, NodeBase::NT_NodeFoldValidation), "Y Predicted Calibration")->getMat(),
              &reloaded->YPredicted());

    std::unique_ptr<NodeBase> copy(reloaded->Clone());
    auto* clone = qobject_cast<NodeModelPLS2DA*>(copy.get());
    ASSERT_TRUE(clone);
    // A clone that both copied child nodes and built its own would show repeated tags here and a
    // higher node count below.
    expectUniqueTags(clone);
    expectSetsInsideTheirMatrices(clone);
    EXPECT_EQ(clone->classNames(), classes({1, 2, 5}));
    EXPECT_EQ(countNodes(clone), countNodes(reloaded));
}

TEST(PLS2DAModelTree, FewerClassesOrComponentsLeaveNoStaleNode)
{
    pls2test::ResidualSwitch on(true);
    // Expected child counts follow from the shape: the coefficient and prediction tables have one
    // set per class and one per component, so 3 classes and 4 components give 7, and 2 with 2 give
    // 4. X residuals have one node more than there are components, for PC 0. The 14 plots do not
    // depend on the shape.
    auto check = [](NodeModelPLS2DA& m, int classCount, int components) {
        expectUniqueTags(&m);
        expectSetsInsideTheirMatrices(&m);
        EXPECT_EQ(overview(&m)->GetChildren().size(), classCount);
        EXPECT_EQ(table(folder(&m, NodeBase::NT_NodeFoldResult), "Beta Coefficients")->GetChildren().size(),
                  classCount + components);
        NodeBase* cv = folder(&m, NodeBase::NT_NodeFoldValidation);
        EXPECT_EQ(table(cv, "Y Predicted Calibration")->GetChildren().size(), classCount + components);
        NodeBase* residuals = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false);
        // Inside a lambda this returns from the lambda only; the test itself goes on with its next
        // step.
        ASSERT_TRUE(residuals);
        EXPECT_EQ(residuals->GetChildren().size(), components + 1);
        EXPECT_EQ(folder(&m, NodeBase::NT_NodeFoldPlots)->GetChildren().size(), 14);
    };

    // A second run on the same node with fewer classes and components.
    auto model = builtModel(4, threeClasses());
    check(*model, 3, 4);
    // Changes the command that is already in the tree, so the next run on the same node uses 2
    // components and a fold index for the 66 samples of the two-class subset.
    qobject_cast<NodeCommandModelPLS2DA*>(model->GetSubNode(NodeBase::NT_NodeCommandModelPLS2DA, false))
        ->setParm(VLT::PLS2::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 4, 2, 1, interleaved(66),
                  arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    const Subset two = classesOf({1, 2}, 100);
    // The fold index set above was made for 66 rows, so the subset must have exactly that many.
    ASSERT_EQ(two.X.n_rows, 66u);
    Spectra cal(two.X, two.oil);
    ASSERT_EQ(run(*model, &cal), 0);
    check(*model, 2, 2);

    // CloneFrom a smaller model.
    auto large = builtModel(4, threeClasses());
    // The target starts with the larger tree, so copying has to remove the surplus sets, tables
    // and residual nodes as well as fill the others.
    large->CloneFrom(*model);
    check(*large, 2, 2);
    EXPECT_EQ(large->classNames(), classes({1, 2}));

    // A record whose classes do not match its labels shows no per-class node.
    VLT::PLS2::PLS2_LDA odd = *large->getPLSDAModel();
    // resize keeps the values that are there and adds a third class to the cubes, while the model
    // still has two class names. The set check that follows must hold for this record as well.
    odd.PredictionDiagnostics.resize(odd.PredictionDiagnostics.n_rows, odd.PredictionDiagnostics.n_cols, 3);
    odd.regcoef_lda_origin.resize(3, odd.regcoef_lda_origin.n_cols, odd.regcoef_lda_origin.n_slices);
    odd.YPredicted.resize(odd.YPredicted.n_rows, 3, odd.YPredicted.n_slices);
    // With no optimal number of components in the record, the plots must fall back to -1, as
    // checked at the end.
    odd.optLV.reset();
    large->setPLSDAModel(odd);
    expectSetsInsideTheirMatrices(large.get());
    EXPECT_EQ(overview(large.get())->GetChildren().size(), 0);
    // The table itself stays; just its class and component sets are gone, because they cannot be
    // laid out when the class counts disagree.
    EXPECT_EQ(table(folder(large.get(), NodeBase::NT_NodeFoldResult), "Beta Coefficients")->GetChildren().size(), 0);
    EXPECT_EQ(table(folder(large.get(), NodeBase::NT_NodeFoldValidation), "Y Predicted Calibration")
                  ->GetChildren()
                  .size(),
              0);
    for (NodeBase* p : folder(large.get(), NodeBase::NT_NodeFoldPlots)->GetChildren())
        EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(p)->m_optimal, -1);
}

TEST(PLS2DAModelTree, AMarkFromScoresReachesTheFourteenPlotsAndTheModelOnce)
{
    auto model = builtModel(3, threeClasses());
    // A second, unrelated model that must not hear the mark.
    auto other = builtModel(2, threeClasses());
    Spectra cal(threeClasses().X, threeClasses().oil);
    // builtModel has already run the node once. This second run would double the signal
    // connections if they were made again without dropping the old ones, and the counts below
    // would then be 2.
    ASSERT_EQ(run(*model, &cal), 0);
    NodeBase* plots = folder(model.get(), NodeBase::NT_NodeFoldPlots);
    ASSERT_EQ(plots->GetChildren().size(), 14);
    std::vector<int> counts(14, 0);
    int atModel = 0, atOther = 0;
    QObject context;
    // The index is captured by value because the lambda runs after the loop has ended, while the
    // counters are captured by reference and so must outlive the emission.
    for (int i = 0; i < 14; ++i)
        QObject::connect(qobject_cast<NodeMatrixSubSetPlot*>(plots->GetChildren().at(i)),
                         &NodeMatrixSubSetPlot::markThisSignal, &context,
                         [&counts, i](QStringList&, bool) { ++counts[std::size_t(i)]; });
    QObject::connect(model.get(), &NodeModelXY::markedDataGUIDsChangedSignal, &context,
                     [&](QStringList&, bool) { ++atModel; });
    QObject::connect(other.get(), &NodeModelXY::markedDataGUIDsChangedSignal, &context,
                     [&](QStringList&, bool) { ++atOther; });
    // A named variable, because the signal takes its list by non-const reference and cannot bind
    // to a temporary.
    QStringList guids = model->Mat_rowGUIDs().mid(0, 3);
    // Emitting the signal of the Scores plot by hand takes the place of a selection made in it.
    // From there the mark has to pass through the model to reach the other plots.
    emit qobject_cast<NodeMatrixSubSetPlot*>(
        plots->GetSubNodeByTag(NodeBase::NT_NodePLSDAScores, QStringLiteral("Scores"), false))
        ->markedDataGUIDsChangedSignal(guids, true);
    // Exactly one for each plot, the sending one included: 0 would mean a plot that is not
    // connected, 2 a double connection or an echo.
    EXPECT_EQ(counts, std::vector<int>(14, 1));
    EXPECT_EQ(atModel, 1);
    EXPECT_EQ(atOther, 0);
}
