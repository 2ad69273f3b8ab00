// The new-sample nodes whose result tree is one folder of tables over their
// record (SVC, SVR, KNN, MLR and K-means): a record handed over with a
// rebuild, a Clone and a CloneFrom refill that tree where it stands, so that
// its tables keep their GUIDs and the names the user gave them.

#include "../validation/NewSampleFamilies.h"

#include "models/NodeModelSVC.h"
#include "models/NodeModelSVR.h"
#include "prediction/NodeModelKNNPrediction.h"
#include "prediction/NodeModelKmeansPrediction.h"
#include "prediction/NodeModelMLRPrediction.h"
#include "prediction/NodeModelSVCPrediction.h"
#include "prediction/NodeModelSVRPrediction.h"
#include "validation/NodeModelKNNValidation.h"
#include "validation/NodeModelMLRValidation.h"
#include "validation/NodeModelSVCValidation.h"
#include "validation/NodeModelSVRValidation.h"

using namespace newsamples;
using mlrknntest::tableIdentities;
using mlrknntest::withoutNodeGuids;
using mlrknntest::withoutTableGuids;
using plsmodeltest::guidsOf;

namespace {

// Lets one loop drive nine node and record types: the two functions hide the concrete types, so
// the test sees just a NodeBase and an arma matrix.
struct Kind
{
    const char* family;
    bool validation;
    const char* tag;  // the table the user renames
    // Hands the node its own record back, the table's matrix raised by one.
    std::function<void(NodeBase&)> rebuild;
    // Returns a reference into the node's own record, so that its address can be compared with
    // that of the matrix a table shows.
    std::function<const arma::mat&(const NodeBase&)> member;
};

// Builds a Kind from member pointers; the base class of Node decides the validation flag, and the
// pointers are copied into both lambdas.
template <class Node, class Record>
Kind kind(const char* family, const char* tag, void (Node::*set)(Record, bool), const Record* (Node::*get)() const,
          arma::mat Record::*member)
{
    return {family, std::is_base_of_v<NodeValidation, Node>, tag,
            [=](NodeBase& node) {
                // The cast is unchecked: the node passed in must be of the type this Kind was made
                // for, which the test picks by family and validation flag.
                auto& typed = static_cast<Node&>(node);
                // The getter gives a const record, so a copy is changed and handed back through
                // the setter, with true asking for the rebuild.
                Record record = *(typed.*get)();
                record.*member += 1.0;
                (typed.*set)(record, true);
            },
            [=](const NodeBase& node) -> const arma::mat& {
                // The return type is spelled out above because a deduced one would drop the
                // reference and return a copy of the matrix, and the address checks could not
                // work.
                return (static_cast<const Node&>(node).*get)()->*member;
            }};
}

// Searches by tag, not by name, and so still finds the table after SetName has given it the user's
// name.
NodeMatrix* renamed(NodeBase* node, const char* tag)
{
    return mlrknntest::tableIn(node->GetSubNode(NodeBase::NT_NodeFoldResult, false), tag);
}

} // namespace

TEST(NewSampleRefresh, RebuildCloneAndCloneFromKeepTheTablesAndTheirNames)
{
    const Kind kinds[] = {
        kind("SVC", "Y Predicted", &NodeModelSVCPrediction::setSVC_Prediction,
             &NodeModelSVCPrediction::getSVC_Prediction, &VLT::SVM::SVC_Prediction::YPredicted),
        kind("SVC", "Y Predicted", &NodeModelSVCValidation::setSVC_Validation,
             &NodeModelSVCValidation::getSVC_Validation, &VLT::SVM::SVC_Validation::YPredicted),
        kind("SVR", "Y Predicted", &NodeModelSVRPrediction::setSVR_Prediction,
             &NodeModelSVRPrediction::getSVR_Prediction, &VLT::SVM::SVR_Prediction::YPredicted),
        kind("SVR", "Y Predicted", &NodeModelSVRValidation::setSVR_Validation,
             &NodeModelSVRValidation::getSVR_Validation, &VLT::SVM::SVR_Validation::YPredicted),
        kind("KNN", "Class Predicted", &NodeModelKNNPrediction::setKNN_Prediction,
             &NodeModelKNNPrediction::getKNN_Prediction, &VLT::KNN::KNN_Prediction::classPrediction),
        kind("KNN", "Class Predicted", &NodeModelKNNValidation::setKNN_Validation,
             &NodeModelKNNValidation::getKNN_Validation, &VLT::KNN::KNN_Validation::classPrediction),
        kind("MLR", "Y Predicted", &NodeModelMLRPrediction::setMLR_Prediction,
             &NodeModelMLRPrediction::getMLR_Prediction, &VLT::MLR::MLR_Prediction::YPredicted),
        kind("MLR", "Y Predicted", &NodeModelMLRValidation::setMLR_Validation,
             &NodeModelMLRValidation::getMLR_Validation, &VLT::MLR::MLR_Validation::YPredicted),
        kind("K-means", "DistanceToEachClass", &NodeModelKmeansPrediction::setKmeans_Prediction,
             &NodeModelKmeansPrediction::getKmeans_Prediction,
             &VLT::Kmeans::Kmeans_Prediction::distanceToEachClass),
    };
    const QString myName = QStringLiteral("My table");
    for (const Kind& k : kinds) {
        SCOPED_TRACE(std::string(k.family) + (k.validation ? " validation" : " prediction"));
        const Family* family = nullptr;
        for (const Family& f : families())
            if (QLatin1String(f.name) == QLatin1String(k.family))
                family = &f;
        ASSERT_TRUE(family);
        const std::unique_ptr<NodeBase> model = modelOf(*family);
        ASSERT_TRUE(model);
        NodeBase* node = k.validation ? validationOf(model.get()) : predictionOf(model.get());
        ASSERT_TRUE(node);
        NodeMatrix* table = renamed(node, k.tag);
        ASSERT_TRUE(table);
        table->SetName(myName);
        const QStringList guids = guidsOf(node);
        const QStringList tables = tableIdentities(node);
        // A copy, not a reference: the rebuild overwrites the record that member reads, and the
        // new table is compared with the old values plus one.
        const arma::mat before = k.member(*node);

        k.rebuild(*node);
        {
            SCOPED_TRACE("rebuild");
            EXPECT_EQ(guidsOf(node), guids);
            EXPECT_EQ(tableIdentities(node), tables);
            // Looked up again, since a rebuild that replaced the table would leave the old pointer
            // useless.
            table = renamed(node, k.tag);
            ASSERT_TRUE(table);
            EXPECT_EQ(table->GetName(), myName);
            // Same address: the table shows the record's matrix itself, so the two cannot drift
            // apart.
            EXPECT_EQ(table->getMat(), &k.member(*node));
            EXPECT_TRUE(mlrknntest::same(*table->getMat(), before + 1.0));
        }

        // A loose copy and one made onto a node under the model.
        std::unique_ptr<NodeBase> loose(node->Clone());
        ASSERT_TRUE(loose);
        NodeBase* onto = NodeFactrory::CreateNode(node->GetNodeType());
        ASSERT_TRUE(onto);
        // Placed under the model before CloneFrom runs, so it already has its model above it when
        // the contents arrive; the loose clone gets no such place and is checked by values only.
        model->PushBackChildNode(onto);
        onto->CloneFrom(*node);
        for (NodeBase* copy : {loose.get(), onto}) {
            SCOPED_TRACE(copy == onto ? "CloneFrom" : "Clone");
            // Both sides pass through filters first, so a copy is not held to the full GUID lists
            // as the rebuilt node is above.
            EXPECT_EQ(withoutNodeGuids(guidsOf(copy)), withoutNodeGuids(guids));
            EXPECT_EQ(withoutTableGuids(tableIdentities(copy)), withoutTableGuids(tables));
            NodeMatrix* copied = renamed(copy, k.tag);
            ASSERT_TRUE(copied);
            EXPECT_EQ(copied->GetName(), myName);
            ASSERT_TRUE(copied->getMat());
            EXPECT_TRUE(mlrknntest::same(*copied->getMat(), k.member(*copy)));
            EXPECT_TRUE(mlrknntest::same(k.member(*copy), before + 1.0));
        }
        // The copy under the model is linked and shows its own record.
        EXPECT_EQ(renamed(onto, k.tag)->getMat(), &k.member(*onto));
    }
}

// A record of another shape is shown with labels that fit it.
TEST(NewSampleRefresh, ARecordOfAnotherShapeGetsItsOwnLabels)
{
    // K-means has to stay the last family; otherwise the lookup gives null and the assertion on
    // node stops the test.
    const std::unique_ptr<NodeBase> model = modelOf(families().back());
    auto* node = model ? model->GetFirstChildOfClass<NodeModelKmeansPrediction>() : nullptr;
    ASSERT_TRUE(node);
    VLT::Kmeans::Kmeans_Prediction record = *node->getKmeans_Prediction();
    ASSERT_EQ(record.distanceToEachClass.n_cols, 2u);
    // Appends at index 2, which is the end because the record was just asserted to have two
    // columns; the third column is the first plus one.
    record.distanceToEachClass.insert_cols(2, record.distanceToEachClass.col(0) + 1.0);
    node->setKmeans_Prediction(record, true);
    NodeMatrix* table = renamed(node, "DistanceToEachClass");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->getColNames(), QVector<QStringList>{(QStringList{"Class 0", "Class 1", "Class 2"})});
    // The column GUIDs must grow with the matrix, one per column, from two to three.
    EXPECT_EQ(table->getColGUIDs().size(), 3);
    EXPECT_EQ(table->getMat(), &node->getKmeans_Prediction()->distanceToEachClass);
}
