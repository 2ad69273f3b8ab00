/*
 * Clusters the calibration samples by K-means with the settings of the command child and keeps the
 * result in m_model, next to the sample and variable descriptions in m_frame. AddResultNodes fills
 * the tables from both, after a run as well as after setKmeansModel, Clone and CloneFrom. If a run
 * is also given new samples, a prediction node works on them with the finished model and becomes a
 * child when it succeeds.
 */
#include "models/NodeModelKMeans.h"

#include "commands/NodeCommandModelKMeans.h"
#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/ModelNewDataChildren.h"
#include "models/PCAResultTables.h"
#include "models/ResultTables.h"
#include "prediction/NodePrediction.h"

#include <QSharedPointer>

#include <memory>

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* make()
{
    return new NodeModelKMeans(NodeFactrory::tr("Unknown"));
}
// The node's own code and its command's code both lead to the same make().
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelKMeans}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelKMeans}, &make);
} // namespace

NodeModelKMeans::NodeModelKMeans(const QString& name, NodeBase* parent) : NodeModelX(name, parent)
{
    m_nNodeType = NT_NodeModelKMeans;
}

NodeModelKMeans::~NodeModelKMeans()
{
    // The result tables go before the record they show.
    EmitSignal_aboutToBeDeleted();
    // m_model is destroyed before the base destructor runs, so tables left to the base would refer
    // to a record that no longer exists.
    RemoveAllChildren();
}

int NodeModelKMeans::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix*,
                                  NodeMatrix* prediction, const VLT_VeltraneDLL_Control_Data& control)
{
    if (!calibration || !calibration->getMat() || calibration->getMat()->n_rows == 0
        || calibration->getMat()->n_cols == 0)
        return -1;
    const arma::Mat<double>& data = *calibration->getMat();

    emit reportMsg(
        QSharedPointer<Msg>::create(tr("Start K-means Running."), Msg::Information, NT_NodeCommandModelKMeans));

    auto* command = qobject_cast<NodeCommandModelKMeans*>(GetSubNode(NT_NodeCommandModelKMeans, false));
    // Without its command the run ends here, before the frame or the record is changed.
    if (!command)
        return -1;

    // The run copies the descriptive bands; the class tables stay the model's.
    const SampleClassTableMap classTables = m_frame.map_YcolGuid_SampleClassTable;
    m_frame.takeFrameOf(*calibration);
    m_frame.map_YcolGuid_SampleClassTable = classTables;

    arma::Row<double> weights = command->getXWeights();
    // There must be one weight per column. A row of any other length, an empty one included, is
    // replaced by ones: 3 weights for 4 columns become 1, 1, 1, 1.
    if (weights.n_elem != data.n_cols)
        weights.ones(data.n_cols);

    const int result = VLT::Kmeans::applay(
        data, weights, command->getKclass(), command->getMaxIter(), command->getOverclustering(),
        command->getInitialCentroidGuess(), command->getInitCentroids(), command->getAllowEmptyClusters(),
        command->getRefinedStart(), command->getSamplings(), command->getPercentage(), command->getAssignmentsInit(),
        m_model, command->getDistanceType(), command->getDistanceTypeParm(), command->getCenterMethod(),
        command->getScaleMethod(), control, &NodeBase::CallBackFun, this);
    // A failed clustering returns its code before the tables are filled or a prediction is tried.
    if (result != 0)
        return result;

    const int built = AddResultNodes();
    if (built != 0)
        return built;

    emit reportMsg(
        QSharedPointer<Msg>::create(tr("End of K-means Running."), Msg::Information, NT_NodeCommandModelKMeans));

    // A failed prediction is this call's result, though the model stands complete.
    int code = 0;
    if (prediction) {
        // The pointer owns the new node until its prediction succeeds. On a failed cast or a code
        // other than 0 the node is deleted here; on 0, release() hands it over to the child list.
        std::unique_ptr<NodeBase> made(NodeFactrory::CreatePredictionNode(NT_NodeModelKMeans));
        auto* node = qobject_cast<NodePredictionX*>(made.get());
        if (node) {
            node->SetName(tr("Unknown Data Prediction"));
            // This command serves a single call: it has no parent and is destroyed at the end of
            // the block.
            NodeCommandPredictionX transient(QStringLiteral("commandPredictionX"), nullptr);
            code = node->Apply2Matrix(prediction, &transient, *this, control);
            if (code == 0)
                PushBackChildNode(made.release());
        } else {
            // A node that is missing or of another type counts as a failed prediction.
            code = -1;
        }
    }
    // Reached with a failed prediction too, since the model itself is complete by now.
    addDisplayInformationOfModelNode(tr("K-means"), GetName(), command);
    return code;
}

int NodeModelKMeans::AddResultNodes()
{
    NodeBase* folder = GetSubNode(NT_NodeFoldResult, true);
    // No folder means no tables, but the run still counts as a success.
    if (!folder)
        return 0;
    folder->SetName(tr("Modeling"));

    const ResultAxis samples = PCAResultTables::samplesOf(m_frame);
    const ResultAxis variables = PCAResultTables::variablesOf(m_frame);
    ResultBlocks sampleBlocks = PCAResultTables::sampleBlocksOf(m_frame);
    const ResultBlocks variableBlocks = PCAResultTables::variableBlocksOf(m_frame);
    // The within-cluster table has a row per cluster, not per sample, so it gets the class tables
    // without the sample blocks.
    ResultBlocks classBlocks;
    classBlocks.classTables = m_frame.map_YcolGuid_SampleClassTable;
    // Builds an axis of k numbered classes. The count is taken from the matrix shown, so axis and
    // data agree: clusters are the rows of kCenter and sumd but the columns of
    // distanceToEachClass.
    auto clusters = [](arma::uword k, const QString& title) {
        return ResultAxis::counted(tr("Class %1"), 0, int(k), title);
    };

    ResultTables::fill(folder, QStringLiteral("AssignmentsClass"), tr("AssignmentsClass"), m_model.assignments,
                       samples, ResultAxis::single(tr("Class"), tr("Class")), sampleBlocks);
    ResultTables::fill(folder, QStringLiteral("Centroid"), tr("Centroid"), m_model.kCenter,
                       clusters(m_model.kCenter.n_rows, tr("X Means")), variables, variableBlocks);
    ResultTables::fill(folder, QStringLiteral("DistanceToEachClass"), tr("DistanceToEachClass"),
                       m_model.distanceToEachClass, samples,
                       clusters(m_model.distanceToEachClass.n_cols, tr("Class")), sampleBlocks);
    ResultTables::fill(folder, QStringLiteral("Within-cluster distance"), tr("Within-cluster distance"),
                       m_model.sumd, clusters(m_model.sumd.n_rows, tr("Class")),
                       ResultAxis::single(tr("within-cluster Distance"), tr("Distance")), classBlocks);
    ResultTables::fill(folder, QStringLiteral("X Means"), tr("X Means"), m_model.xCent,
                       ResultAxis::single(tr("X Means"), tr("X Means")), variables, variableBlocks);
    ResultTables::fill(folder, QStringLiteral("X Weights"), tr("X Weights"), m_model.xWeights,
                       ResultAxis::single(tr("X Weights"), tr("X Weights")), variables, variableBlocks);
    return 0;
}

void NodeModelKMeans::setKmeansModel(VLT::Kmeans::Kmeans_Model model)
{
    // The record comes by value, so Clone can pass its own m_model and keep it; only the
    // parameter's copy is moved from.
    m_model = std::move(model);
    // Removing the folder makes AddResultNodes start from new tables, as the new record may have
    // another number of clusters.
    if (NodeBase* folder = GetSubNode(NT_NodeFoldResult, false))
        RemoveChildNode(folder);
    AddResultNodes();
}

NodeBase* NodeModelKMeans::Clone() const
{
    NodeBase* copy = NodeModelX::Clone();
    if (auto* model = qobject_cast<NodeModelKMeans*>(copy)) {
        // The clone's tables are built on the clone's record, so they do not depend on this node's
        // lifetime.
        model->setKmeansModel(m_model);
        ModelNewDataChildren::followCopy(*model, *this);
    }
    return copy;
}

void NodeModelKMeans::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelKMeans*>(&other);
    // Another node type, or this node itself, is turned away before the base copies anything.
    if (!source || source == this)
        return;
    NodeModelX::CloneFrom(other);
    m_model = source->m_model;
    AddResultNodes();
    // As in Clone, this comes last, when the record and its tables are in place.
    ModelNewDataChildren::followCopy(*this, other);
}

} // namespace Interfaces
} // namespace VLT
