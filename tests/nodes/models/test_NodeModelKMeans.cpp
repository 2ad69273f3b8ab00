/*
 * Runs K-means through the model node and checks the record it keeps and the six tables that show
 * it. The tables in the result folder point into the model's own record, so after a rerun, a new
 * record, a reopening or a clone the tests look at the pointers as well as the values. Expected
 * records come from direct, which clusters without a node, or from a record altered by hand. Other
 * tests fix the return codes of failed runs and the refusal of damaged saved data.
 */
#include "KMeansFixture.h"

#include "../io/FileSession.h"
#include "../matrix/ProjectRoundTrip.h"

#include "io/XMLIO.h"
#include "matrix/NodeMatrixDataRef.h"
#include "project/NodeFold.h"

#include <QDomDocument>

using namespace kmeanstest;

namespace {

// Null when the model has no result folder, which is how the tests recognise a run that built
// nothing.
NodeBase* resultsOf(NodeBase* model)
{
    return model->GetSubNode(NodeBase::NT_NodeFoldResult, false);
}

// Gives null when the folder or the tag is missing; qobject_cast passes a null through.
NodeMatrixDataRef* tableOf(NodeBase* model, const char* tag)
{
    NodeBase* folder = resultsOf(model);
    return folder ? qobject_cast<NodeMatrixDataRef*>(
                        folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, QString::fromLatin1(tag), false))
                  : nullptr;
}

// The folder's order is kept, so comparing with kTags checks the order of the tables as well as
// their presence.
QStringList tagsIn(NodeBase* folder)
{
    QStringList out;
    for (NodeBase* child : folder->GetChildren())
        out << child->GetTag();
    return out;
}

// Tag, name and GUID of every table, and the GUIDs of their sides.
QStringList tableIdentity(NodeBase* model)
{
    QStringList out;
    for (NodeBase* child : resultsOf(model)->GetChildren()) {
        // The cast is used without a check, so this helper expects the result folder to exist and
        // to hold only matrices.
        auto* t = qobject_cast<NodeMatrix*>(child);
        out << child->GetTag() + '|' + child->GetName() + '|' + child->GetGUID() + '|'
                   + t->getRowGUIDs().join(',') + '|' + t->getColGUIDs().join(',');
    }
    return out;
}

// The position counts too: entry 1 of tableIdentity is the "Centroid" table, which the rerun test
// relies on.
const QStringList kTags{"AssignmentsClass", "Centroid", "DistanceToEachClass", "Within-cluster distance",
                        "X Means", "X Weights"};

} // namespace

TEST(KMeansModelNode, BatchRunKeepsTheDirectRecordAndShowsSixTables)
{
    Samples data;
    BatchRun run(data, command());
    ASSERT_EQ(run.result, 0);
    ASSERT_TRUE(run.model);
    NodeModelKMeans& model = *run.model;

    ASSERT_EQ(run.messages.size(), 2u);
    EXPECT_EQ(run.messages[0].text, QString("Start K-means Running."));
    EXPECT_EQ(run.messages[1].text, QString("End of K-means Running."));
    for (const Message& m : run.messages)
        EXPECT_EQ(m.state, 0);

    // The two variables get weights of 1, and the same command and data clustered directly must
    // give the same record.
    expectSameRecord(*model.getKmeansModel(), direct(groups(), *command(), arma::rowvec(2, arma::fill::ones)));
    // The three groups are found whole.
    const arma::mat& a = model.getKmeansModel()->assignments;
    // The samples go round the three groups, so sample i belongs with sample i % 3: sample 7 must
    // share the cluster of sample 1. The cluster numbers themselves are left open, as they depend
    // on the start.
    for (arma::uword i = 3; i < 12; ++i)
        EXPECT_EQ(a(i), a(i % 3));
    EXPECT_NE(a(0), a(1));
    EXPECT_NE(a(1), a(2));

    EXPECT_EQ(model.GetName(), QString("Groups_K-means"));
    EXPECT_TRUE(model.GetDescription().startsWith("Model:K-means\n"));
    NodeBase* folder = resultsOf(&model);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->GetName(), QString("Modeling"));
    EXPECT_EQ(tagsIn(folder), kTags);

    const NodeMatrixDataRef* centroid = tableOf(&model, "Centroid");
    ASSERT_TRUE(centroid);
    EXPECT_EQ(centroid->getRowNames(), QVector<QStringList>({{"Class 0", "Class 1", "Class 2"}}));
    EXPECT_EQ(centroid->getRowNamesTitles(), QVector<QString>({"X Means"}));
    // Same address, not equal values: the table shows the record itself.
    EXPECT_EQ(centroid->getMat(), &model.getKmeansModel()->kCenter);
    const NodeMatrixDataRef* distances = tableOf(&model, "DistanceToEachClass");
    EXPECT_EQ(distances->getColNames(), QVector<QStringList>({{"Class 0", "Class 1", "Class 2"}}));
    EXPECT_EQ(distances->getColNamesTitles(), QVector<QString>({"Class"}));
    // Sides that stand for samples or variables carry the GUIDs of the input matrix, here the rows
    // and for "X Means" the columns. Cluster sides are named by "Class" and a number from 0.
    EXPECT_EQ(distances->getRowGUIDs(), data.getRowGUIDs());
    const NodeMatrixDataRef* assigned = tableOf(&model, "AssignmentsClass");
    EXPECT_EQ(assigned->getColNames(), QVector<QStringList>({{"Class"}}));
    EXPECT_EQ(assigned->getY_Title(), QVector<QString>({"Index"}));
    const NodeMatrixDataRef* within = tableOf(&model, "Within-cluster distance");
    EXPECT_EQ(within->getColNames(), QVector<QStringList>({{"within-cluster Distance"}}));
    EXPECT_EQ(within->getColNamesTitles(), QVector<QString>({"Distance"}));
    EXPECT_EQ(tableOf(&model, "X Means")->getColGUIDs(), data.getColGUIDs());
}

TEST(KMeansModelNode, WeightsOfAnotherLengthRunAsOnes)
{
    Samples data;
    // The data has two variables, so one weight is too few and three are too many. Both runs
    // succeed, and the record holds the ones that were used, not the weights given.
    for (const arma::rowvec& weights : {arma::rowvec{2.0}, arma::rowvec{1.0, 2.0, 3.0}}) {
        BatchRun run(data, command(3, weights));
        ASSERT_EQ(run.result, 0);
        EXPECT_TRUE(arma::approx_equal(run.model->getKmeansModel()->xWeights, arma::mat(1, 2, arma::fill::ones),
                                       "absdiff", 0.0));
    }
    // Weights of the right length are the command's.
    BatchRun weighted(data, command(3, arma::rowvec{2.0, 0.5}));
    ASSERT_EQ(weighted.result, 0);
    EXPECT_TRUE(arma::approx_equal(weighted.model->getKmeansModel()->xWeights, arma::mat{{2.0, 0.5}}, "absdiff", 0.0));
}

TEST(KMeansModelNode, FailuresReturnTheirCode)
{
    const VLT_VeltraneDLL_Control_Data control;
    struct Case
    {
        const char* what;
        arma::mat data;
        bool withCommand;
        int code;
        size_t messages;
    };
    // The code alone does not tell where a run stopped, since -1 occurs twice. The message count
    // does: an empty matrix is turned away before the start message, a missing command only after
    // it.
    const Case cases[] = {
        {"empty matrix", arma::mat(), true, -1, 0},
        {"one sample", arma::mat{{1.0, 2.0}}, true, -2, 1},
        {"no command child", groups(), false, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NodeModelKMeans model(QStringLiteral("K"));
        // The model takes over the command, hence the release.
        if (c.withCommand)
            model.PushBackChildNode(command().release());
        std::vector<QString> texts;
        // A connection to a lambda without a receiver runs at once inside the emit, so texts is
        // complete when Apply2Matrix returns.
        QObject::connect(&model, &NodeBase::reportMsg, [&texts](QSharedPointer<Msg> m) { texts.push_back(m->text); });
        NodeMatrix matrix(QStringLiteral("M"), c.data, true, true);
        EXPECT_EQ(model.Apply2Matrix(&matrix, nullptr, nullptr, nullptr, nullptr, control), c.code);
        EXPECT_EQ(texts.size(), c.messages);
        if (!texts.empty()) {
            EXPECT_EQ(texts[0], QString("Start K-means Running."));
        }
        // A failed run leaves neither result folder nor description behind.
        EXPECT_FALSE(resultsOf(&model));
        EXPECT_TRUE(model.GetDescription().isEmpty());
    }
    NodeModelKMeans model(QStringLiteral("K"));
    EXPECT_EQ(model.Apply2Matrix(nullptr, nullptr, nullptr, nullptr, nullptr, control), -1);
}

TEST(KMeansModelNode, AFailedPredictionIsTheRunsResultWithTheModelComplete)
{
    // New samples of another variable count: the prediction's -2, no child.
    Samples data;
    // Two samples of one variable, while the model is built on two variables.
    const arma::mat oneVariable(2, 1, arma::fill::ones);
    Samples narrow(oneVariable);
    NodeModelKMeans model(QStringLiteral("K"));
    model.PushBackChildNode(command().release());
    const VLT_VeltraneDLL_Control_Data control;
    // The fifth argument is the matrix to predict. The model is finished first, so -2 here speaks
    // of the prediction and not of the clustering.
    EXPECT_EQ(model.Apply2Matrix(&data, nullptr, nullptr, nullptr, &narrow, control), -2);
    EXPECT_EQ(tagsIn(resultsOf(&model)), kTags);
    // The command and the result folder; a prediction would have added a third child.
    EXPECT_EQ(model.GetChildren().size(), 2);
    EXPECT_TRUE(model.GetDescription().startsWith("Model:K-means\n"));
}

TEST(KMeansModelNode, RerunAndNewRecordsKeepOrRebuildTheTables)
{
    Samples data;
    NodeModelKMeans model(QStringLiteral("K"));
    model.PushBackChildNode(command().release());
    const VLT_VeltraneDLL_Control_Data control;
    ASSERT_EQ(model.Apply2Matrix(&data, nullptr, nullptr, nullptr, nullptr, control), 0);
    ASSERT_EQ(model.GetChildren().size(), 2);
    EXPECT_EQ(model.GetChildren().at(0)->GetNodeType(), NodeBase::NT_NodeCommandModelKMeans);
    // This snapshot holds the GUIDs of the tables and their sides, so a table deleted and built
    // again would differ even with the same tag and name.
    const QStringList before = tableIdentity(&model);

    // A second run on the same node only re-points the six tables.
    Samples shifted(groups() + 1.0);
    ASSERT_EQ(model.Apply2Matrix(&shifted, nullptr, nullptr, nullptr, nullptr, control), 0);
    EXPECT_EQ(resultsOf(&model)->GetChildren().size(), 6);
    EXPECT_EQ(tableIdentity(&model), before);
    // The pointer must be that of the record now in the model, whatever the second run did to the
    // first one.
    EXPECT_EQ(tableOf(&model, "Centroid")->getMat(), &model.getKmeansModel()->kCenter);

    // Another record of two clusters: the folder is built anew.
    model.setKmeansModel(direct(groups(), *command(2), arma::rowvec(2, arma::fill::ones)));
    // Six and not twelve: the old tables are replaced, not joined by new ones.
    EXPECT_EQ(resultsOf(&model)->GetChildren().size(), 6);
    EXPECT_EQ(tableOf(&model, "Centroid")->getRowNames(), QVector<QStringList>({{"Class 0", "Class 1"}}));
    EXPECT_EQ(tableOf(&model, "DistanceToEachClass")->getColNames(), QVector<QStringList>({{"Class 0", "Class 1"}}));
    EXPECT_EQ(tableOf(&model, "Within-cluster distance")->getMat()->n_rows, 2u);
    // Entry 1 is "Centroid", which now has two rows instead of three.
    EXPECT_NE(tableIdentity(&model).at(1), before.at(1));
}

TEST(KMeansModelNode, SaveReopenAndCloneRestoreRecordAndTables)
{
    Samples data;
    BatchRun run(data, command());
    ASSERT_EQ(run.result, 0);
    NodeModelKMeans& model = *run.model;
    // Members the run leaves at their defaults are written and read too.
    VLT::Kmeans::Kmeans_Model record = *model.getKmeansModel();
    // Each value is set by hand, so that a member skipped in the file would come back different
    // from the record.
    record.initialCentroidGuess = true;
    record.init_centroids = arma::mat{{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}};
    record.assignmentsInit = arma::mat(arma::vec{1.0, 2.0});
    record.overclustering = 1.5;
    record.percentage = 0.25;
    record.refined_start = true;
    model.setKmeansModel(record);
    // Taken after setKmeansModel, because setting a record may rebuild the tables and change their
    // GUIDs.
    const QStringList tables = tableIdentity(&model);

    const matrixtest::SavedProject saved = matrixtest::saveProject(model);
    std::unique_ptr<NodeBase> tree = matrixtest::openProject(saved);
    auto* back = qobject_cast<NodeModelKMeans*>(tree.get());
    ASSERT_TRUE(back);
    expectSameRecord(*back->getKmeansModel(), record);
    // A reopened model keeps the GUIDs of its tables.
    EXPECT_EQ(tableIdentity(back), tables);
    EXPECT_EQ(back->Mat_rowGUIDs(), model.Mat_rowGUIDs());
    EXPECT_EQ(back->Mat_Y_Titles(), model.Mat_Y_Titles());
    // The loaded table has to point into the loaded record, which is a different object from the
    // one that was saved.
    EXPECT_EQ(tableOf(back, "DistanceToEachClass")->getMat(), &back->getKmeansModel()->distanceToEachClass);
    EXPECT_TRUE(arma::approx_equal(*tableOf(back, "X Means")->getMat(), record.xCent, "absdiff", 0.0));

    std::unique_ptr<NodeBase> copy(back->Clone());
    auto* clone = qobject_cast<NodeModelKMeans*>(copy.get());
    ASSERT_TRUE(clone);
    // Deletes back as well, so from here the clone must stand on its own record and tables.
    tree.reset();
    expectSameRecord(*clone->getKmeansModel(), record);
    EXPECT_EQ(tableOf(clone, "Centroid")->getMat(), &clone->getKmeansModel()->kCenter);
    EXPECT_EQ(resultsOf(clone)->GetChildren().size(), 6);

    NodeModelKMeans target(QStringLiteral("Target"));
    // Copying into an existing node also has to build tables on the target's own record.
    target.CloneFrom(*clone);
    expectSameRecord(*target.getKmeansModel(), record);
    EXPECT_EQ(tableOf(&target, "Centroid")->getMat(), &target.getKmeansModel()->kCenter);
}

TEST(KMeansModelNode, ElementWithoutRecordOrWithDamagedMembers)
{
    Samples data;
    BatchRun run(data, command());
    ASSERT_EQ(run.result, 0);
    const VLT::Kmeans::Kmeans_Model record = *run.model->getKmeansModel();
    // The returned element lives in doc and its matrix data in bytes, so a caller has to keep both
    // to read it back.
    auto saved = [](NodeModelKMeans& node, QDomDocument& doc, QByteArray& bytes) {
        QDomElement e = doc.createElement("Node");
        doc.appendChild(e);
        VltTest::WriteSession write;
        node.Save2XML_Content(doc, e);
        bytes = write.bytes();
        return e;
    };
    QDomDocument doc;
    QByteArray bytes;
    const QDomElement element = saved(*run.model, doc, bytes);
    const QDomElement cls = element.firstChildElement("NodeModelKMeans");
    ASSERT_FALSE(cls.isNull());
    QStringList attributes;
    for (int i = 0; i < cls.attributes().count(); ++i)
        attributes << cls.attributes().item(i).nodeName();
    // The DOM gives attributes in no fixed order, so the names are sorted before comparing. The
    // child elements below do have an order and are compared as they stand.
    attributes.sort();
    EXPECT_EQ(attributes, QStringList({"CenteringMethods", "allow_empty_clusters", "disType", "disTypeParm",
                                       "initialCentroidGuess", "kClass", "maxIter", "overclustering", "percentage",
                                       "refined_start", "samplings", "scaleMethod"}));
    QStringList children;
    for (QDomElement c = cls.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        children << c.tagName();
    EXPECT_EQ(children, QStringList({"IDX", "xCent", "xScale", "xWeights", "X", "init_centroids", "assignmentsInit",
                                     "assignments", "kCenter", "sumd", "distanceToEachClass"}));

    // No record element: the record stays empty.
    {
        // A deep copy, so the element stays whole for the damaged cases further down.
        QDomElement bare = element.cloneNode(true).toElement();
        bare.removeChild(bare.firstChildElement("NodeModelKMeans"));
        VltTest::ReadSession read(bytes);
        NodeModelKMeans empty(QStringLiteral("K"));
        empty.ReadFromXML_Content(bare);
        EXPECT_TRUE(empty.getKmeansModel()->X.is_empty());
        EXPECT_EQ(empty.getKmeansModel()->IDX.n_elem, 0u);
        EXPECT_TRUE(empty.getKmeansModel()->assignments.is_empty());
    }

    // A cluster list stored as a row, or members that do not fit together,
    // refuse the record and keep the node's.
    auto refused = [&](QDomElement damaged, const QByteArray& data) {
        VltTest::ReadSession read(data);
        NodeModelKMeans node(QStringLiteral("K"));
        // The node starts with a good record, which makes it visible if a refused reading had
        // already changed something.
        node.setKmeansModel(record);
        // Stays null if nothing is thrown, and the comparison below then fails.
        const char* thrown = nullptr;
        try {
            node.ReadFromXML_Content(damaged);
        } catch (const char* text) {
            thrown = text;
        }
        EXPECT_EQ(thrown, XMLIO::ReadMatrixFailed);
        expectSameRecord(*node.getKmeansModel(), record);
    };
    {
        QDomElement rowList = element.cloneNode(true).toElement();
        QDomElement cell = rowList.firstChildElement("NodeModelKMeans").firstChildElement("IDX").firstChildElement();
        ASSERT_FALSE(cell.isNull());
        // Col takes the value of Row before Row is overwritten. A list of n by 1 becomes 1 by n
        // with the same number of values, so only the shape is wrong and the bytes still fit.
        cell.setAttribute("Col", cell.attribute("Row"));
        cell.setAttribute("Row", "1");
        refused(rowList, bytes);
    }
    {
        VLT::Kmeans::Kmeans_Model shortAssignments = record;
        // Only five assignments remain while the other members still cover all the samples. Each
        // member can be read by itself; it is their sizes together that do not agree.
        shortAssignments.assignments = record.assignments.head_rows(5);
        NodeModelKMeans node(QStringLiteral("K"));
        node.setKmeansModel(shortAssignments);
        QDomDocument doc2;
        QByteArray bytes2;
        // saved fills bytes2 while the arguments are evaluated. refused takes the bytes by
        // reference, so it sees them filled whichever argument comes first.
        refused(saved(node, doc2, bytes2), bytes2);
    }
}

TEST(KMeansModelNode, RepeatedCloneSaveLoadCycles)
{
    Samples data;
    BatchRun run(data, command());
    ASSERT_EQ(run.result, 0);
    const VLT::Kmeans::Kmeans_Model record = *run.model->getKmeansModel();
    std::unique_ptr<NodeBase> current(run.model->Clone());
    for (int i = 0; i < 10; ++i) {
        std::unique_ptr<NodeBase> copy(current->Clone());
        // The source goes before its copy is saved, and the copy before the file is opened, so
        // each round depends on nothing from the one before but the data itself.
        current.reset();
        const matrixtest::SavedProject saved = matrixtest::saveProject(*copy);
        copy.reset();
        current = matrixtest::openProject(saved);
        // Asserted in each round, since the next one clones current without checking it.
        ASSERT_TRUE(qobject_cast<NodeModelKMeans*>(current.get()));
    }
    auto* last = qobject_cast<NodeModelKMeans*>(current.get());
    // The comparison is with the record of the first run, so a small loss in each of the ten
    // rounds would add up and show.
    expectSameRecord(*last->getKmeansModel(), record);
    EXPECT_EQ(tableOf(last, "Centroid")->getMat(), &last->getKmeansModel()->kCenter);
}
