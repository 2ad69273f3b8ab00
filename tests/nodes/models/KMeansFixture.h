/*
 * Runs one K-means command in two ways on the same small data, through a batch node and by a
 * direct call of the algorithm, so that the two records can be compared. The command holds the
 * settings for both: BatchRun gives it to the batch and keeps the model and its messages, while
 * direct reads the values back through the getters. Variable weights are passed to direct
 * separately. BatchRun takes over its command, so a test must call direct before it or make a
 * second command.
 */
#pragma once
// Twelve samples of two variables in three well separated groups, a K-means
// command for them, and a model node built by a batch run.

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelKMeans.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelKMeans.h"

#include <QSharedPointer>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kmeanstest {

using namespace VLT::Interfaces;

// Groups around (0, 0), (10, 0) and (0, 10), their samples interleaved.
inline arma::mat groups()
{
    // Row i belongs to group i % 3: rows 0, 3, 6 and 9 lie near the origin, and each group has
    // four samples.
    return arma::mat{{0.0, 0.0},  {10.0, 0.0}, {0.0, 10.0}, {0.5, 0.2}, {10.5, 0.3}, {0.3, 10.4},
                     {0.1, 0.6},  {9.8, 0.4},  {0.6, 9.7},  {0.4, 0.4}, {10.2, 0.1}, {0.2, 10.2}};
}

// Samples with a Y column "Group" so that the tables carry a response band.
class Samples : public NodeMatrix
{
public:
    explicit Samples(const arma::mat& data = groups()) : NodeMatrix(QStringLiteral("Groups"), data, true, true)
    {
        // The response is the sample number, 1 to n. One title and one GUID go with its single
        // column.
        Y = arma::linspace<arma::vec>(1, double(data.n_rows), data.n_rows);
        Y_Titles = {"Index"};
        Y_colGUIDs = QStringList{QUuid::createUuid().toString()};
    }
};

inline std::unique_ptr<NodeCommandModelKMeans> command(int k = 3, const arma::rowvec& weights = arma::rowvec())
{
    auto c = std::make_unique<NodeCommandModelKMeans>();
    c->setParm(weights, k, 50, 1.0, false, arma::mat(), false, false, 50, 0.01, arma::Col<unsigned int>(),
               VLT::Gfun::Euclidean, 1, VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    return c;
}

// The record of a direct run with the command's values and the weights given.
inline VLT::Kmeans::Kmeans_Model direct(const arma::mat& data, const NodeCommandModelKMeans& c,
                                        const arma::rowvec& weights)
{
    // EXPECT is used because ASSERT cannot return from a function with a result; after a failure
    // the record still comes back.
    VLT::Kmeans::Kmeans_Model r;
    EXPECT_EQ(VLT::Kmeans::applay(data, weights, c.getKclass(), c.getMaxIter(), c.getOverclustering(),
                                  c.getInitialCentroidGuess(), c.getInitCentroids(), c.getAllowEmptyClusters(),
                                  c.getRefinedStart(), c.getSamplings(), c.getPercentage(), c.getAssignmentsInit(), r,
                                  c.getDistanceType(), c.getDistanceTypeParm(), c.getCenterMethod(),
                                  c.getScaleMethod()),
              0);
    return r;
}

struct Message
{
    QString text;
    int state;
    int operation;
};

// The batch run of one K-means command on a copy of data; the messages its
// model sent with the K-means code.
struct BatchRun
{
    // Null when the batch gave no output or a node of another type.
    std::unique_ptr<NodeModelKMeans> model;
    std::vector<Message> messages;
    int result = -1;

    // Both tables are cloned, so the caller's stay as they are. The batch is local to the
    // constructor, so its connection, which captures this, is gone before the object can be moved.
    BatchRun(const NodeMatrix& data, std::unique_ptr<NodeCommandModelKMeans> c, NodeMatrix* newSamples = nullptr)
    {
        NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
        batch.PushBackChildNode(c.release());
        // Connected before the run, or its messages would be missed. Without a context object the
        // lambda runs directly in the emitting call.
        QObject::connect(&batch, &NodeBase::reportMsg, [this](QSharedPointer<Msg> m) {
            if (m->operation == NodeBase::NT_NodeCommandModelKMeans)
                messages.push_back({m->text, m->state, m->operation});
        });
        NodeBase* output = nullptr;
        const VLT_VeltraneDLL_Control_Data control;
        result = batch.Apply2Matrix(output, static_cast<NodeMatrix*>(data.Clone()), true, nullptr, nullptr, nullptr,
                                    newSamples ? static_cast<NodeMatrix*>(newSamples->Clone()) : nullptr,
                                    QStringList(), control);
        // The cast comes first, so that an output of the wrong type is deleted below and not lost.
        model.reset(qobject_cast<NodeModelKMeans*>(output));
        if (!model)
            delete output;
    }
};

// Field by field, exactly.
inline void expectSameRecord(const VLT::Kmeans::Kmeans_Model& a, const VLT::Kmeans::Kmeans_Model& b)
{
    // A tolerance of 0.0 accepts equal elements only.
    auto same = [](const arma::mat& x, const arma::mat& y) {
        return x.n_rows == y.n_rows && x.n_cols == y.n_cols && arma::approx_equal(x, y, "absdiff", 0.0);
    };
    EXPECT_EQ(a.CenteringMethods, b.CenteringMethods);
    EXPECT_EQ(a.scaleMethod, b.scaleMethod);
    EXPECT_TRUE(same(a.xCent, b.xCent));
    EXPECT_TRUE(same(a.xScale, b.xScale));
    EXPECT_TRUE(same(a.xWeights, b.xWeights));
    EXPECT_TRUE(same(a.X, b.X));
    EXPECT_EQ(a.disType, b.disType);
    EXPECT_EQ(a.disTypeParm, b.disTypeParm);
    EXPECT_EQ(a.kClass, b.kClass);
    EXPECT_EQ(a.maxIter, b.maxIter);
    EXPECT_EQ(a.overclustering, b.overclustering);
    EXPECT_EQ(a.initialCentroidGuess, b.initialCentroidGuess);
    EXPECT_TRUE(same(a.init_centroids, b.init_centroids));
    EXPECT_EQ(a.allow_empty_clusters, b.allow_empty_clusters);
    EXPECT_EQ(a.refined_start, b.refined_start);
    EXPECT_EQ(a.samplings, b.samplings);
    EXPECT_EQ(a.percentage, b.percentage);
    // ASSERT leaves here when the cluster counts differ, as the loop indexes both fields with one
    // i.
    ASSERT_EQ(a.IDX.n_elem, b.IDX.n_elem);
    // The sizes are compared first, since Armadillo throws on an elementwise == of unequal
    // lengths.
    for (arma::uword i = 0; i < a.IDX.n_elem; ++i)
        EXPECT_TRUE(a.IDX(i).n_elem == b.IDX(i).n_elem && arma::all(a.IDX(i) == b.IDX(i))) << "cluster " << i;
    EXPECT_TRUE(same(a.assignmentsInit, b.assignmentsInit));
    EXPECT_TRUE(same(a.assignments, b.assignments));
    EXPECT_TRUE(same(a.kCenter, b.kCenter));
    EXPECT_TRUE(same(a.sumd, b.sumd));
    EXPECT_TRUE(same(a.distanceToEachClass, b.distanceToEachClass));
}

} // namespace kmeanstest
