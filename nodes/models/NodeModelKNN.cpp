/*
 * Runs a k-nearest-neighbour classification on a calibration matrix and turns the outcome into
 * result tables below the node. Apply2Matrix checks the input, takes the settings from the command
 * node, lets VLT::KNN::knn fill m_model and then calls AddResultNodes. Setting or copying a record
 * ends in the same AddResultNodes, which reads only m_model and m_frame, so both must be in place
 * before it is called. Children for new data come last, because they work from the finished model.
 */
#include "models/NodeModelKNN.h"

#include "commands/NodeCommandModelKNN.h"
#include "core/CVIndex.h"
#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrixDataRef.h"
#include "models/ModelNewDataChildren.h"
#include "models/PCAResultTables.h"
#include "models/ResultTables.h"
#include "models/XYModelRun.h"

#include <QSharedPointer>

namespace VLT {
namespace Interfaces {

namespace {
// Gives a node without a parent under a placeholder name; whoever asks for it has to place and
// name it.
NodeBase* make()
{
    return new NodeModelKNN(NodeFactrory::tr("Unknown"));
}
// The same maker is entered twice, in the node table under the model's own type and in the model
// table under the type of its command. Both entries are made during static initialization.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelKNN}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelKNN}, &make);
} // namespace

NodeModelKNN::NodeModelKNN(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelKNN;
}

NodeModelKNN::~NodeModelKNN()
{
    // The result tables go before the record they show.
    EmitSignal_aboutToBeDeleted();
    // m_model is destroyed as soon as this body ends, so the children have to be removed here; the
    // base destructor would be too late.
    RemoveAllChildren();
}

int NodeModelKNN::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                               NodeMatrix* prediction, const QStringList& yNames,
                               const VLT_VeltraneDLL_Control_Data& control)
{
    // Bad input, a missing response column or a missing command gives -1; a nonzero code from knn
    // or AddResultNodes is passed on as it is.
    if (!XYModelRun::acceptsInputs(calibration, yNames))
        return -1;
    m_yNames = yNames;
    arma::mat y;
    if (!XYModelRun::responseColumn(*calibration, yNames.first(), y))
        return -1;
    const arma::Mat<double>& data = *calibration->getMat();
    m_frame = XYModelRun::frameOf(*calibration, m_frame);
    XYModelRun::resetResponse(m_matY, *calibration, y, yNames, tr("Y"));

    emit reportMsg(QSharedPointer<Msg>::create(tr("Start KNN Running."), Msg::Information, NT_NodeCommandModelKNN));

    auto* command = qobject_cast<NodeCommandModelKNN*>(GetSubNode(NT_NodeCommandModelKNN, true));
    if (!command)
        return -1;
    // No weights in the command means equal weights: each variable gets 1, so 4 columns give 1, 1,
    // 1, 1.
    arma::Row<double> weights = command->getXWeights();
    if (weights.is_empty())
        weights.ones(data.n_cols);
    // An index stored in the command is used only if it has one entry per sample. For 150 rows, an
    // empty index or one of 149 entries is replaced by one built from the fold settings.
    arma::Col<unsigned int> cvIndex = command->getCVIndex();
    if (cvIndex.n_elem != data.n_rows)
        (void)VLT::Gfun::makeCVindex(command->getCVType(), command->getFold(), command->getStartIndex(),
                                     int(data.n_rows), cvIndex);
    // Classes are the column's values truncated toward zero.
    const arma::Col<int> classes = arma::conv_to<arma::Col<int>>::from(arma::trunc(y.col(0)));

    // The record is written straight into m_model. The static callback gets this node as its
    // context pointer.
    const int result = VLT::KNN::knn(data, classes, weights, m_model, command->getMaxK(), command->getDistanceWeight(),
                                     command->getSampleWeight(), command->getDistanceType(),
                                     command->getDistanceTypeParm(), command->getCVType(), command->getCVYOrder(),
                                     command->getFold(), command->getStartIndex(), cvIndex,
                                     command->getCenterMethod(), command->getScaleMethod(), control,
                                     &NodeBase::CallBackFun, this);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of KNN Running."), Msg::Information, NT_NodeCommandModelKNN));

    // The model stands whatever becomes of the new data's children.
    XYModelRun::addValidationChild(*this, validation, yNames, tr("New Data Validation"), control,
                                   NT_NodeCommandModelKNN);
    XYModelRun::addPredictionChild(*this, prediction, tr("Unknown Data Prediction"), control,
                                   NT_NodeCommandModelKNN);
    addDisplayInformationOfModelNode(tr("KNN"), GetName(), command);
    return 0;
}

int NodeModelKNN::AddResultNodes()
{
    NodeBase* modeling = GetSubNode(NT_NodeFoldResult, true);
    NodeBase* validation = GetSubNode(NT_NodeFoldValidation, true);
    // Without both folders no table is built, yet the result is 0, so Apply2Matrix goes on.
    if (!modeling || !validation)
        return 0;
    modeling->SetName(tr("Modeling"));

    const ResultAxis samples = PCAResultTables::samplesOf(m_frame);
    const ResultAxis variables = PCAResultTables::variablesOf(m_frame);
    const ResultBlocks sampleBlocks = PCAResultTables::sampleBlocksOf(m_frame);
    const ResultBlocks variableBlocks = PCAResultTables::variableBlocksOf(m_frame);
    // Labels an axis by k. The count is taken from the matrix shown and not from the maxK setting,
    // so the labels fit the table.
    auto ks = [](arma::uword count) { return ResultAxis::counted(QStringLiteral("k = %1"), 1, int(count), tr("KNN")); };
    const ResultAxis errors = ResultAxis::single(tr("Errors"), tr(""));
    const VLT::KNN::KNN_Model& r = m_model;

    ResultTables::fillPlain(modeling, QStringLiteral("Errors"), tr("Errors"), r.error, ks(r.error.n_rows), errors);
    ResultTables::fillPlain(modeling, QStringLiteral("Errors Validation"), tr("Errors Validation"), r.errorValidation,
                            ks(r.error.n_rows), errors);
    // Sample by sample, hence the same axis for rows and columns.
    ResultTables::fill(modeling, QStringLiteral("DistanceOrg"), tr("Distance among Samples"), r.distancesOrg, samples,
                       samples, sampleBlocks);
    // One row per sample and one column per neighbour, with the matching distances in the next
    // table.
    ResultTables::fill(modeling, QStringLiteral("Neighbors Index"), tr("Neighbors Index"), r.neighbors, samples,
                       ks(r.neighbors.n_cols), sampleBlocks);
    ResultTables::fill(modeling, QStringLiteral("Neighbors Distances"), tr("Neighbors Distances"), r.distances,
                       samples, ks(r.distances.n_cols), sampleBlocks);
    ResultTables::fill(modeling, QStringLiteral("X Means"), tr("X Means"), r.xCent,
                       ResultAxis::single(tr("X Means"), tr("X Means")), variables, variableBlocks);
    ResultTables::fill(modeling, QStringLiteral("X Weights"), tr("X Weights"), r.xWeights,
                       ResultAxis::single(tr("X Weights"), tr("X Weights")), variables, variableBlocks);

    // Each column holds the classes predicted with one k, so a row shows how the class of a sample
    // changes with k.
    ResultTables::fill(validation, QStringLiteral("Y Predicted Validation"), tr("Y Predicted of CV"),
                       r.classValidation, samples, ks(r.classValidation.n_cols), sampleBlocks);
    ResultTables::fill(validation, QStringLiteral("Y Predicted Calibration"), tr("Y Predicted"), r.classPredicted,
                       samples, ks(r.classPredicted.n_cols), sampleBlocks);
    return 0;
}

void NodeModelKNN::setKNNModel(VLT::KNN::KNN_Model model)
{
    m_model = std::move(model);
    // The old folders go first, so that AddResultNodes does not fill in beside tables of the
    // former record.
    for (NodeType type : {NT_NodeFoldResult, NT_NodeFoldValidation})
        if (NodeBase* folder = GetSubNode(type, false))
            RemoveChildNode(folder);
    AddResultNodes();
}

NodeBase* NodeModelKNN::Clone() const
{
    NodeBase* copy = NodeModelXY::Clone();
    // The base copy is handed the record here, which also builds its tables. followCopy comes
    // after that, when the copy already holds its model.
    if (auto* model = qobject_cast<NodeModelKNN*>(copy)) {
        model->setKNNModel(m_model);
        ModelNewDataChildren::followCopy(*model, *this);
    }
    return copy;
}

void NodeModelKNN::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelKNN*>(&other);
    // Another node type, or the node itself, leaves everything unchanged.
    if (!source || source == this)
        return;
    NodeModelXY::CloneFrom(other);
    m_model = source->m_model;
    AddResultNodes();
    ModelNewDataChildren::followCopy(*this, other);
}

} // namespace Interfaces
} // namespace VLT
