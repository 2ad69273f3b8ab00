/*
 * Checks the K-means prediction node along the ways it can come into being: as a child of a model
 * run, by a direct call of Apply2Matrix, from a saved project, as a clone, through the new-sample
 * batch and from the node factory. The tests look at the numeric record and at the result tables
 * below the node, which refer to that record. Most start from a BatchRun on the same sample set,
 * whose model then serves as the source of the prediction.
 */
#include "KMeansFixture.h"

#include "../matrix/ProjectRoundTrip.h"

#include "batch/NodeBatchTreatment4NewSample.h"
#include "core/NodeFactrory.h"
#include "prediction/NodeModelKmeansPrediction.h"

using namespace kmeanstest;

namespace {

// Gives null for a node without a result folder, which the refusal test uses as its sign that
// nothing was built.
NodeBase* resultsOf(NodeBase* node)
{
    return node->GetSubNode(NodeBase::NT_NodeFoldResult, false);
}

// Null when the result folder or the tag is missing, or when the node found is not a matrix.
NodeMatrix* tableOf(NodeBase* node, const char* tag)
{
    NodeBase* folder = resultsOf(node);
    return folder ? qobject_cast<NodeMatrix*>(
                        folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, QString::fromLatin1(tag), false))
                  : nullptr;
}

// Samples near each group's centre.
arma::mat newPoints()
{
    // The rows are samples with two coordinates. Rows 0 to 2 lie near (0, 0), (10, 0) and (0, 10);
    // row 3 goes back to the second group and row 4 to the first.
    return arma::mat{{0.2, 0.3}, {9.9, 0.2}, {0.4, 9.9}, {10.1, 0.0}, {0.0, 0.1}};
}

} // namespace

TEST(KMeansPredictionNode, ModelRunWithNewSamplesKeepsTheDirectRecord)
{
    Samples data;
    Samples fresh(newPoints());
    BatchRun run(data, command(), &fresh);
    ASSERT_EQ(run.result, 0);
    auto* node = run.model->GetFirstChildOfClass<NodeModelKmeansPrediction>();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetName(), QString("Unknown Data Prediction"));
    VLT::Kmeans::Kmeans_Prediction direct;
    // The same new points are predicted directly with the model of the run, so the node's record
    // must match with a tolerance of zero.
    ASSERT_EQ(VLT::Kmeans::kmeans4new(newPoints(), *run.model->getKmeansModel(), direct), 0);
    const VLT::Kmeans::Kmeans_Prediction& r = *node->getKmeans_Prediction();
    EXPECT_TRUE(arma::approx_equal(r.assignments, direct.assignments, "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(r.distanceToEachClass, direct.distanceToEachClass, "absdiff", 0.0));
    EXPECT_EQ(r.kClass, 3);
    // Each new sample joins the cluster of its group.
    const arma::mat& labels = run.model->getKmeansModel()->assignments;
    // Cluster numbers carry no meaning of their own, so the expected value is the label of a
    // training sample, not a constant. This relies on training samples 0, 1 and 2 lying in the
    // same groups as new rows 0, 1 and 2.
    EXPECT_EQ(r.assignments(0), labels(0));
    EXPECT_EQ(r.assignments(1), labels(1));
    EXPECT_EQ(r.assignments(2), labels(2));

    NodeMatrix* assigned = tableOf(node, "AssignmentsClass");
    ASSERT_TRUE(assigned);
    EXPECT_EQ(assigned->GetName(), QString("Assigned Class"));
    EXPECT_EQ(assigned->getMat()->n_cols, 1u);
    EXPECT_EQ(assigned->getColNames().value(0), QStringList{"Class"});
    EXPECT_EQ(tableOf(node, "DistanceToEachClass")->getColNames().value(0),
              QStringList({"Class 0", "Class 1", "Class 2"}));
    EXPECT_EQ(resultsOf(node)->GetName(), QString("Prediction"));
}

TEST(KMeansPredictionNode, ColumnsAreNamedByTheClustersPresent)
{
    Samples data;
    BatchRun run(data, command());
    ASSERT_EQ(run.result, 0);
    // Cluster 1 left empty: the samples are labelled 0 and 2 only.
    VLT::Kmeans::Kmeans_Model record = *run.model->getKmeansModel();
    // Works on a copy of the record and moves label 1 to 2. Two labels remain, and the columns
    // must keep their numbers: "Class 0" and "Class 2", not 0 and 1.
    record.assignments.transform([](double c) { return c == 1.0 ? 2.0 : c; });
    run.model->setKmeansModel(record);
    NodeModelKmeansPrediction node(QStringLiteral("p"));
    Samples fresh(newPoints());
    NodeCommandPredictionX transient(QStringLiteral("commandPredictionX"), nullptr);
    ASSERT_EQ(node.Apply2Matrix(&fresh, &transient, *run.model, VLT_VeltraneDLL_Control_Data()), 0);
    EXPECT_EQ(node.getKmeans_Prediction()->distanceToEachClass.n_cols, 2u);
    EXPECT_EQ(tableOf(&node, "DistanceToEachClass")->getColNames().value(0), QStringList({"Class 0", "Class 2"}));
}

// Covers the refused inputs first, then a node that is saved, reloaded after its model is gone,
// and cloned.
TEST(KMeansPredictionNode, FailuresAndReloadWithoutTheModel)
{
    Samples data;
    Samples fresh(newPoints());
    BatchRun run(data, command(), &fresh);
    ASSERT_EQ(run.result, 0);
    NodeCommandPredictionX transient(QStringLiteral("commandPredictionX"), nullptr);
    const VLT_VeltraneDLL_Control_Data control;
    NodeModelKmeansPrediction refused(QStringLiteral("p"));
    NodeModelX other(QStringLiteral("X"));
    // A missing matrix and a model that is not a K-means model share the code -1; a wrong number
    // of variables has its own, -2.
    EXPECT_EQ(refused.Apply2Matrix(nullptr, &transient, *run.model, control), -1);
    EXPECT_EQ(refused.Apply2Matrix(&fresh, &transient, other, control), -1);
    // Five samples with one variable, against the two the model was built on.
    Samples narrow(newPoints().col(0));
    EXPECT_EQ(refused.Apply2Matrix(&narrow, &transient, *run.model, control), -2);
    // None of the three refused calls may leave a result folder behind.
    EXPECT_FALSE(resultsOf(&refused));

    auto* node = run.model->GetFirstChildOfClass<NodeModelKmeansPrediction>();
    // The record is copied by value because the reset below destroys the node that holds it.
    const VLT::Kmeans::Kmeans_Prediction record = *node->getKmeans_Prediction();
    const matrixtest::SavedProject saved = matrixtest::saveProject(*node);
    // The model goes before the project is opened, so the reloaded node has to get its results
    // from the saved data alone.
    run.model.reset();
    std::unique_ptr<NodeBase> tree = matrixtest::openProject(saved);
    auto* back = qobject_cast<NodeModelKmeansPrediction*>(tree.get());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->linkedModel());
    EXPECT_TRUE(arma::approx_equal(back->getKmeans_Prediction()->distanceToEachClass, record.distanceToEachClass,
                                   "absdiff", 0.0));
    // Compares addresses, not values: the table must refer to the matrix inside the node's record
    // instead of holding a copy.
    EXPECT_EQ(tableOf(back, "DistanceToEachClass")->getMat(), &back->getKmeans_Prediction()->distanceToEachClass);
    std::unique_ptr<NodeBase> copy(back->Clone());
    EXPECT_EQ(tableOf(copy.get(), "AssignmentsClass")->getMat()->n_rows, 5u);
}

TEST(KMeansPredictionNode, NewSampleBatchMakesItThroughTheFactory)
{
    Samples data;
    BatchRun run(data, command());
    ASSERT_EQ(run.result, 0);
    NodeBatchTreatment recipe(QStringLiteral("Batch Methods Used"));
    NodeBatchTreatment4NewSample runner(QStringLiteral("NodeBatchTreatment4NewSample"));
    // Filled by the call through a reference; the unique_ptr below then takes ownership of the
    // node.
    NodeBase* output = nullptr;
    ASSERT_EQ(runner.Apply2Matrix(run.model.get(), &recipe, output, new Samples(newPoints()), false, {},
                                  VLT_VeltraneDLL_Control_Data()),
              0);
    std::unique_ptr<NodeBase> made(output);
    // The test never names the node class to the runner, so the class has to follow from the
    // K-means model.
    EXPECT_TRUE(qobject_cast<NodeModelKmeansPrediction*>(made.get()));
}

// The prediction-command code builds the node too; files keep its own code.
TEST(KMeansPredictionNode, BothCodesMakeItAndFilesKeepItsOwn)
{
    for (int code : {0x31b000, 0x30600}) {
        SCOPED_TRACE(code);
        std::unique_ptr<NodeBase> made(NodeFactrory::CreateNode(NodeBase::NodeType(code)));
        ASSERT_TRUE(qobject_cast<NodeModelKmeansPrediction*>(made.get()));
        // Whichever code was asked for, the node reports the first one as its type.
        EXPECT_EQ(int(made->GetNodeType()), 0x31b000);
        EXPECT_EQ(made->GetName().toStdString(), "Unknown");
    }
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    // Created from the command code on purpose, so that the file shows which of the two codes is
    // written.
    root->PushBackChildNode(NodeFactrory::CreateNode(NodeBase::NT_NodeModelKmeansPrediction_CommandCode));
    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    QDomDocument doc;
    const QDomElement xml = matrixtest::projectXml(file, doc);
    QStringList types;
    // Gathers the types of the "Child" elements two levels below the project element.
    for (QDomElement e = xml.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        for (QDomElement c = e.firstChildElement("Child"); !c.isNull(); c = c.nextSiblingElement("Child"))
            types << c.attribute("NodeType");
    // The file holds the codes as decimal text, so 0x31b000 is looked for as "3256320" and 0x30600
    // as "198144".
    EXPECT_TRUE(types.contains(QString::number(0x31b000))) << types.join(',').toStdString();
    EXPECT_FALSE(types.contains(QString::number(0x30600)));
    std::unique_ptr<NodeBase> back = matrixtest::openProject(file);
    ASSERT_TRUE(back);
    auto* node = back->GetFirstChildOfClass<NodeModelKmeansPrediction>();
    ASSERT_TRUE(node);
    EXPECT_EQ(int(node->GetNodeType()), 0x31b000);
}
