/*
 * These tests pin down the parameters of the HCA, K-means, KNN and SIMCA model commands and the
 * numbered summary text that goes with them. Values set through setParm are followed through
 * GetDescription, Clone, CloneFrom, a project file, the node XML and, for HCA, the stream form.
 * New commands take their start values from a shared set of default commands, so a test that
 * changes those defaults has to release them again before others run.
 */
#include "CommandFileHelpers.h"

#include "prefs/NodeDefultValue.h"
#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelSIMCA.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

using namespace VLT::Interfaces;
using namespace cmdtest;
using VLT::CV_Type;
using VLT::CV_Y_Order;
using VLT::CDataPretreat::CenterMethod;
using VLT::CDataPretreat::ScaleMethod;
using VLT::Gfun::Distance_Type;
using VLT::HCA::HCALinkageMethods;
using VLT::KNN::KNN_DistanceWeight;
using VLT::KNN::KNN_SampleWeight;

namespace {

// Plain integers are cast to the enums here, so a test can also pass numbers that have no wording
// in the summary. Centring and scaling stay fixed, as only the lines after them vary.
QString hcaSummary(int distance, int p, int linkage)
{
    NodeCommandModelHCA c;
    c.setParm({}, Distance_Type(distance), p, HCALinkageMethods(linkage), CenterMethod(0), ScaleMethod(-1));
    return c.GetDescription();
}

QString kmeansSummary(int distance, bool refined, double percentage)
{
    NodeCommandModelKMeans c;
    // The numbers that reach the summary all differ: 3 clusters, 40 iterations, over clustering
    // 1.5, 20 samplings and p = 4. A value printed on the wrong line therefore shows up.
    c.setParm({}, 3, 40, 1.5, true, {}, true, refined, 20, percentage, {}, Distance_Type(distance), 4,
              CenterMethod(1), ScaleMethod(1));
    return c.GetDescription();
}

QString knnSummary(int cvType, int distance, int distanceWeight, int sampleWeight)
{
    NodeCommandModelKNN c;
    // Here 7 is the largest K, 3 the Minkowski p, 5 the number of folds and 2 the starting sample.
    // Centring -1 reads as "None" and scaling 3 as "Range".
    c.setParm({}, 7, KNN_DistanceWeight(distanceWeight), KNN_SampleWeight(sampleWeight), Distance_Type(distance), 3,
              {}, CV_Type(cvType), CV_Y_Order(10), 5, 2, CenterMethod(-1), ScaleMethod(3));
    return c.GetDescription();
}

} // namespace

TEST(ModelCmdCluster, NewCommandsCarryTheirDefaultSummaries)
{
    // The texts are compared character by character, so spacing, numbering and the final line
    // break are all part of what is expected.
    const QString hca = "1  Centering Method = Mean\n2  Scaling Method = None\n"
                        "3  Linkage Method = Median Linkage\n4  Distance Type = Euclidean\n";
    const QString kmeans = "1  Centering Method = Mean\n2  Scaling Method = None\n3  Number Of Clusters = 2\n"
                           "4  Distance Type = Squared Euclidean\n5  Over Clustering = 1\n"
                           "6  Allow Empty Clusters = false\n7  Refined Start = false\n"
                           "8  Maximum Number of Iteration = 50\n9  Initial Centroid Guess = false\n";
    const QString knn = "1  Centering Method = Mean\n2  Scaling Method = None\n"
                        "3  Cross-validation Method = Systematic 123123\n4  K-fold = 10\n"
                        "5  Starting Sample for Cross-validation Division = 1\n6  Maximum Value of K = 5\n"
                        "7  Distance Type = Euclidean\n8  Distance Weight = None\n9  Sample Weight = None\n";
    const struct { NodeBase::NodeType type; const char* name; QString summary; } cases[] = {
        {NodeBase::NT_NodeCommandModelHCA, "HCA", hca},
        {NodeBase::NT_NodeCommandModelKMeans, "K-means", kmeans},
        {NodeBase::NT_NodeCommandModelKNN, "KNN", knn},
    };
    for (const auto& c : cases) {
        // The factory copies the shared default commands, so these texts hold only while nobody
        // has left changed defaults behind.
        std::unique_ptr<NodeBase> node(NodeFactrory::CreateNode(c.type));
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->GetName(), c.name);
        EXPECT_EQ(node->GetTag(), c.name);
        EXPECT_EQ(node->GetDescription(), c.summary) << c.name;
    }
    // Built directly, without the factory. The response order has no line in the summary, so it
    // needs its own check.
    NodeCommandModelKNN knnNode;
    EXPECT_EQ(knnNode.getCVYOrder(), 10);

    std::unique_ptr<NodeBase> simca(NodeFactrory::CreateNode(NodeBase::NT_NodeCommandModelSIMCA));
    ASSERT_NE(qobject_cast<NodeCommandModelSIMCA*>(simca.get()), nullptr);
    EXPECT_EQ(simca->GetName(), "SIMCA");
    EXPECT_TRUE(simca->GetDescription().isEmpty());
}

TEST(ModelCmdCluster, SummaryLinesFollowTheirValues)
{
    // HCA: Minkowski adds p as line 5; an unknown distance writes neither 4 nor 5.
    EXPECT_TRUE(hcaSummary(5, 3, 4).endsWith("3  Linkage Method = Ward Method\n4  Distance Type = Minkowski\n"
                                             "5  p = 3\n"));
    // With distance 20 the p of 3 is not written either, and the text ends at the linkage line.
    EXPECT_TRUE(hcaSummary(20, 3, 0).endsWith("2  Scaling Method = None\n3  Linkage Method = Single Linkage\n"));
    // This linkage has its own spelling and three spaces after the number; the test holds the text
    // to exactly that.
    EXPECT_TRUE(hcaSummary(15, 1, 2).endsWith("3   Linkage Method = average_linkage\n4  Distance Type = Bray Curtis\n"));
    EXPECT_TRUE(hcaSummary(0, 1, 9).endsWith("2  Scaling Method = None\n4  Distance Type = Euclidean\n"));

    // K-means: the numbers after line 4 run on without gaps.
    EXPECT_EQ(kmeansSummary(5, false, 0.01),
              "1  Centering Method = Median\n2  Scaling Method= Standard Deviation\n3  Number Of Clusters = 3\n"
              "4  Distance Type = Minkowski\n5  p = 4\n6  Over Clustering = 1.5\n7  Allow Empty Clusters = true\n"
              "8  Refined Start = false\n9  Maximum Number of Iteration = 40\n10  Initial Centroid Guess = true\n");
    EXPECT_TRUE(kmeansSummary(99, false, 0.01).contains("3  Number Of Clusters = 3\n5  Over Clustering = 1.5\n"));
    // A refined start adds the samplings and percentage lines, so the iterations move from 8 to 10
    // and the centroid guess from 9 to 11. The percentage is stored as a fraction: 0.025 is shown
    // as 2.5%.
    EXPECT_TRUE(kmeansSummary(1, true, 0.025).endsWith("7  Refined Start = true\n8  Samplings = 20\n"
                                                       "9  Percentage = 2.5%\n10  Maximum Number of Iteration = 40\n"
                                                       "11  Initial Centroid Guess = true\n"));
    // A whole percentage is written without decimals: 0.01 gives "1%".
    EXPECT_TRUE(kmeansSummary(1, true, 0.01).contains("9  Percentage = 1%\n"));

    // KNN: an unworded weighting keeps its number; an unknown scheme drops line 3 only.
    EXPECT_TRUE(knnSummary(3, 0, 1, 0).endsWith("7  Distance Type = Euclidean\n"
                                                "9  Sample Weight = Reciprocal of Sample Number\n"));
    EXPECT_TRUE(knnSummary(9, 0, -1, -1).contains("2  Scaling Method = Range\n4  K-fold = 5\n"
                                                  "5  Starting Sample for Cross-validation Division = 2\n"
                                                  "6  Maximum Value of K = 7\n"));
    EXPECT_TRUE(knnSummary(0, 5, 0, -1).endsWith("7  Distance Type = Minkowski\n8  p = 3\n"
                                                 "9  Distance Weight = Reciprocal of Distance\n"
                                                 "10  Sample Weight = None\n"));
    EXPECT_TRUE(knnSummary(0, 5, 0, -1).startsWith("1  Centering Method = None\n"));
}

// Each command gets values away from its defaults, since a parameter lost on the way could
// otherwise be replaced by an equal default and go unnoticed.
TEST(ModelCmdCluster, ClonesAndProjectFilesKeepEveryParameter)
{
    NodeBase root("Project");
    auto* hca = new NodeCommandModelHCA(&root);
    hca->setParm({0.5, 2.0, 1.25}, Distance_Type(5), 3, HCALinkageMethods(2), CenterMethod(2), ScaleMethod(4));
    auto* kmeans = new NodeCommandModelKMeans(&root);
    // The centroids are 3 rows by 2 columns, so swapped dimensions would show when they are read
    // back. Their 3 rows need not agree with the 4 clusters asked for: the command keeps both as
    // given.
    kmeans->setParm({1.0, 0.0}, 4, 77, 2.5, true, arma::Mat<double>{{1.5, -2.0}, {0.25, 8.0}, {3.0, 4.0}}, true,
                    true, 12, 0.035, arma::Col<unsigned int>{2, 0, 1, 1}, Distance_Type(13), 6, CenterMethod(-1),
                    ScaleMethod(2));
    auto* knn = new NodeCommandModelKNN(&root);
    knn->setParm({3.0, 0.5}, 9, KNN_DistanceWeight(0), KNN_SampleWeight(0), Distance_Type(3), 2,
                 arma::Col<unsigned int>{1, 2, 3, 1, 2}, CV_Type(4), CV_Y_Order(11), 3, 2, CenterMethod(1),
                 ScaleMethod(0));

    std::unique_ptr<NodeBase> back = saveAndOpen(root);
    auto* hcaBack = child<NodeCommandModelHCA>(back, 0);
    auto* kmeansBack = child<NodeCommandModelKMeans>(back, 1);
    auto* knnBack = child<NodeCommandModelKNN>(back, 2);
    // The child helper gives null for a missing node or another class, so this has to hold before
    // the pointers are used.
    ASSERT_TRUE(hcaBack && kmeansBack && knnBack);
    EXPECT_EQ(hcaBack->parameters(), hca->parameters());
    EXPECT_EQ(kmeansBack->parameters(), kmeans->parameters());
    EXPECT_EQ(knnBack->parameters(), knn->parameters());
    EXPECT_EQ(kmeansBack->getInitCentroids().n_rows, 3u);
    EXPECT_EQ(knnBack->getCVYOrder(), 11);
    EXPECT_EQ(hcaBack->GetDescription(), hca->GetDescription());
    EXPECT_EQ(kmeansBack->GetDescription(), kmeans->GetDescription());

    // Through the base class only the description can be compared, and it has no line for the
    // variable weights or the centroids. The typed comparisons after the loop cover the full
    // parameter sets.
    for (NodeBase* source : root.GetChildren()) {
        std::unique_ptr<NodeBase> copy(source->Clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetDescription(), source->GetDescription());
        // CloneFrom has to overwrite a node that already holds default values, which is a
        // different path from Clone making a new one.
        std::unique_ptr<NodeBase> into(NodeFactrory::CreateNode(source->GetNodeType()));
        into->CloneFrom(*source);
        EXPECT_EQ(into->GetDescription(), source->GetDescription());
    }
    std::unique_ptr<NodeBase> knnCopy(knn->Clone());
    EXPECT_EQ(qobject_cast<NodeCommandModelKNN*>(knnCopy.get())->parameters(), knn->parameters());
    std::unique_ptr<NodeBase> kmeansCopy(kmeans->Clone());
    EXPECT_EQ(qobject_cast<NodeCommandModelKMeans*>(kmeansCopy.get())->parameters(), kmeans->parameters());
    NodeCommandModelHCA hcaInto;
    hcaInto.CloneFrom(*hca);
    EXPECT_EQ(hcaInto.parameters(), hca->parameters());
}

TEST(ModelCmdCluster, ReadingTakesMissingItemsAsZeroAndAMissingElementAsNoChange)
{
    // The scope sets the global files that matrix blocks are written to and read from, and clears
    // them when it ends. It must therefore live through both the saving and the loading below.
    XmlScope scope;
    NodeCommandModelKNN knn;
    knn.setParm({1.0}, 9, KNN_DistanceWeight(0), KNN_SampleWeight(0), Distance_Type(3), 2, {1, 2}, CV_Type(4),
                CV_Y_Order(11), 3, 2, CenterMethod(1), ScaleMethod(0));
    QDomElement e = scope.save(knn);
    EXPECT_EQ(e.firstChildElement("NodeCommandModelKNN").attribute("CV_Y_Order"), "11");
    // Kept for comparison, because the summary is expected to survive the loss of the parameters.
    const QString saved = knn.GetDescription();

    emptyClassElement(e, "NodeCommandModelKNN");
    std::unique_ptr<NodeBase> bare = XmlScope::load(e);
    auto* knnBare = qobject_cast<NodeCommandModelKNN*>(bare.get());
    ASSERT_NE(knnBare, nullptr);
    // Missing attributes read as zero and missing arrays as empty, not as the defaults of a new
    // command: the response order becomes 0 where a new KNN command has 10.
    EXPECT_EQ(knnBare->parameters(), NodeCommandModelKNN::Parameters({0, 0, 0, 0, {}, {}, 0, 0, 0, 0, 0, 0, 0}));
    // The summary is not rebuilt from the parameters on reading. It still describes the saved
    // values although all of them are now zero, so it must be stored outside the class element.
    EXPECT_EQ(knnBare->GetDescription(), saved);

    NodeCommandModelKMeans kmeans;
    QDomElement k = scope.save(kmeans);
    // Removing the whole element differs from emptying it: nothing is read, and the node keeps the
    // values the factory gave it.
    k.removeChild(k.firstChildElement("NodeCommandModelKMeans"));
    std::unique_ptr<NodeBase> kept = XmlScope::load(k);
    EXPECT_EQ(qobject_cast<NodeCommandModelKMeans*>(kept.get())->parameters(), NodeCommandModelKMeans::Parameters());
}

TEST(ModelCmdCluster, NewCommandsCopyTheDefaultCommands)
{
    // This is the one shared instance, so the changes made here reach every command created from
    // the defaults until it is released at the end of the test.
    NodeDefultValue* defaults = NodeDefultValue::Instance();
    const arma::Mat<double> centroids{{1.0, 2.0}, {3.0, 4.0}};
    defaults->getModelKMeans()->setParm({2.0}, 5, 10, 1.0, true, centroids, false, false, 50, 0.01, {0, 1},
                                        Distance_Type(0), 1, CenterMethod(0), ScaleMethod(-1));
    defaults->getModelHCA()->setParm({4.0, 5.0}, Distance_Type(4), 2, HCALinkageMethods(1), CenterMethod(1),
                                     ScaleMethod(1));
    defaults->getModelKNN()->setParm({}, 3, KNN_DistanceWeight(0), KNN_SampleWeight(-1), Distance_Type(6), 1,
                                     {3, 2}, CV_Type(1), CV_Y_Order(11), 4, 2, CenterMethod(2), ScaleMethod(3));

    NodeBase parent("parent");
    // Without a parent the caller owns the new command, hence the smart pointer; the HCA command
    // below belongs to its parent and must not be wrapped in one.
    std::unique_ptr<NodeCommandModelKMeans> kmeans(NodeCommandModelKMeans::createDefaultNode(nullptr));
    EXPECT_EQ(kmeans->parameters(), defaults->getModelKMeans()->parameters());
    EXPECT_EQ(kmeans->GetDescription(), defaults->getModelKMeans()->GetDescription());

    NodeCommandModelHCA* hca = NodeCommandModelHCA::createDefaultNode(&parent);
    ASSERT_EQ(parent.GetChildren().value(0), hca);
    // The default's variable weights {4, 5} are not carried over to the new HCA command, while its
    // linkage, distance and distance parameter are. A comparison of the whole parameter set would
    // not fit here.
    EXPECT_TRUE(hca->getXWeights().is_empty());
    EXPECT_EQ(hca->getLinkageMethods(), 1);
    EXPECT_EQ(hca->getDistanceType(), 4);
    EXPECT_EQ(hca->getDistanceTypeParm(), 2);

    // The factory has to give the same start values as the default commands, not those of a
    // plainly constructed node.
    std::unique_ptr<NodeBase> knn(NodeFactrory::CreateNode(NodeBase::NT_NodeCommandModelKNN));
    EXPECT_EQ(qobject_cast<NodeCommandModelKNN*>(knn.get())->parameters(), defaults->getModelKNN()->parameters());

    // Releasing drops the altered defaults, and the next request builds a new set. Without this
    // line the check below and later tests that rely on the original defaults would see the values
    // set above.
    NodeDefultValue::releaseInstance();
    std::unique_ptr<NodeCommandModelKMeans> fresh(NodeCommandModelKMeans::createDefaultNode(nullptr));
    EXPECT_EQ(fresh->parameters(), NodeCommandModelKMeans::Parameters());
}

TEST(ModelCmdCluster, SimcaKeepsParallelListsThroughCloneAndSave)
{
    // Only the addresses of these integers matter: the command keeps them as untyped pointers to
    // its class models, and the test never reads through them.
    int a = 0, b = 0, c = 0;
    NodeBase root("Project");
    auto* simca = new NodeCommandModelSIMCA(&root);
    using VLT::SIMCA::SIMCA_SubModelType;
    // Two names for three models are accepted, so the names are not tied to the number of models.
    EXPECT_TRUE(simca->setParm({&a, &b, &c}, {SIMCA_SubModelType(0), SIMCA_SubModelType(0), SIMCA_SubModelType(3)},
                               {"class A", "class B"}, {2, 3, 1}));
    // Refused because there are two types for three models. The next call has two component counts
    // for one model and is refused as well, so both lists must be as long as the list of models.
    EXPECT_FALSE(simca->setParm({&a, &b, &c}, {SIMCA_SubModelType(0), SIMCA_SubModelType(0)}, {"x", "y", "z"},
                                {1, 1, 1}));
    EXPECT_FALSE(simca->setParm({&a}, {SIMCA_SubModelType(0)}, {"x"}, {1, 1}));
    // The refused calls must leave no trace: all lists still hold what the first call set, not a
    // mixture of the calls.
    EXPECT_EQ(simca->getSubModel(), (std::vector<void*>{&a, &b, &c}));
    EXPECT_EQ(simca->getSubModelNames(), (std::vector<std::string>{"class A", "class B"}));
    EXPECT_EQ(simca->getPCs(), (std::vector<int>{2, 3, 1}));

    std::unique_ptr<NodeBase> copy(simca->Clone());
    auto* simcaCopy = qobject_cast<NodeCommandModelSIMCA*>(copy.get());
    ASSERT_NE(simcaCopy, nullptr);
    // Within a session a clone points to the same class models as its source; it does not copy
    // them.
    EXPECT_EQ(simcaCopy->getSubModel(), simca->getSubModel());
    EXPECT_EQ(simcaCopy->getSubModelTypes(), simca->getSubModelTypes());

    // Addresses do not outlive the session: they come back null, one per class model.
    std::unique_ptr<NodeBase> back = saveAndOpen(root);
    auto* simcaBack = child<NodeCommandModelSIMCA>(back);
    ASSERT_NE(simcaBack, nullptr);
    // The list keeps its length of three with null entries, so types and component counts still
    // line up by index. Code that uses the models after opening a file has to expect nulls.
    EXPECT_EQ(simcaBack->getSubModel(), (std::vector<void*>(3, nullptr)));
    EXPECT_EQ(simcaBack->getSubModelTypes(), simca->getSubModelTypes());
    EXPECT_EQ(simcaBack->getSubModelNames(), simca->getSubModelNames());
    EXPECT_EQ(simcaBack->getPCs(), simca->getPCs());
}

TEST(ModelCmdCluster, HcaStreamFormReadsBackItsParameters)
{
    NodeCommandModelHCA hca;
    // Distance 5 is Minkowski, so p = 4 takes part in the summary as well and is checked twice,
    // through the parameters and through the text.
    hca.setParm({0.5, 1.5}, Distance_Type(5), 4, HCALinkageMethods(0), CenterMethod(1), ScaleMethod(2));
    QString xml;
    QXmlStreamWriter w(&xml);
    // Save3XML writes into an element that is already open, so the caller starts and ends "Node"
    // around it.
    w.writeStartElement("Node");
    hca.Save3XML(w);
    w.writeEndElement();

    NodeCommandModelHCA back;
    QXmlStreamReader r(xml);
    // The reader has to stand on the "Node" start tag before Read3FromXML takes over, mirroring
    // the way the element was opened for writing.
    r.readNextStartElement();
    back.Read3FromXML(r);
    // A stream reader does not throw on malformed input but keeps an error state, so this has to
    // be asked for explicitly.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(back.parameters(), hca.parameters());
    EXPECT_EQ(back.GetDescription(), hca.GetDescription());
}
