/*
 * Trains a PCA model from the settings of the command child, shows the record as result nodes and
 * then applies the model to optional validation and prediction data. A run fills the frame, then
 * m_model, then the result folders, and only then creates the new-data children, which are handed
 * this node as their model. Replacing and copying a model keep the same order: the record is set
 * first, the results are built from it, and the children follow last. Destruction goes the other
 * way, with the children removed before the record.
 */
#include "models/NodeModelPCA.h"

#include "commands/NodeCommandModelPCA.h"
#include "core/CVIndex.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "pca/PCACrossValidation.h"
#include "models/ModelNewDataChildren.h"
#include "prediction/NodeModelPCAPrediction.h"
#include "validation/NodeModelPCAValidation.h"

#include <memory>

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* make()
{
    return new NodeModelPCA(NodeFactrory::tr("Unknown"));
}
// These statics register the type during static initialisation, before any code asks the factory
// for it. The same maker is entered twice, under the node's own type and under the type of its
// command.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPCA}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelPCA}, &make);
} // namespace

NodeModelPCA::NodeModelPCA(const QString& name, NodeBase* parent) : NodeModelX(name, parent)
{
    m_nNodeType = NT_NodeModelPCA;
}

NodeModelPCA::~NodeModelPCA()
{
    // Windows on the node or its results close while the record is intact;
    // the result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    // Members are destroyed after this body but before the base destructor runs, so leaving the
    // removal to the base would let result nodes outlive m_model.
    RemoveAllChildren();
}

// Returns -1 for missing or empty calibration data or a missing command, otherwise the first
// non-zero code of the computation or of the result building. A failed validation or prediction
// does not change the returned 0.
int NodeModelPCA::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                               NodeMatrix* prediction,
                               const VLT_VeltraneDLL_Control_Data& control)
{
    if (!calibration || !calibration->getMat() || calibration->getMat()->n_rows == 0
        || calibration->getMat()->n_cols == 0)
        return -1;
    const arma::Mat<double>& data = *calibration->getMat();

    emit reportMsg(QSharedPointer<Msg>::create(tr("Start PCA Modeling."), Msg::Information, NT_NodeCommandModelPCA));

    // Tested before the frame is touched, so a node without its command keeps its previous frame.
    auto* command = qobject_cast<NodeCommandModelPCA*>(GetSubNode(NT_NodeCommandModelPCA, false));
    if (!command)
        return -1;

    // Class tables stay as they are: the run copies only the descriptive bands.
    const SampleClassTableMap classTables = m_frame.map_YcolGuid_SampleClassTable;
    m_frame.takeFrameOf(*calibration);
    m_frame.map_YcolGuid_SampleClassTable = classTables;

    arma::Row<double> weights = command->getXWeights();
    // The length decides, which covers an empty vector as well as one set for other data: 5 stored
    // weights for 8 columns are replaced by eight ones.
    if (weights.n_elem != data.n_cols)
        weights.ones(data.n_cols);
    arma::Col<unsigned int> cvIndex = command->getCVIndex();
    // One entry per sample is needed. A stored index of 10 entries for 12 rows is replaced by one
    // made from the type, fold and start settings; the command keeps its own, since cvIndex is a
    // local copy.
    if (cvIndex.n_elem != data.n_rows)
        VLT::Gfun::makeCVindex(command->getCVType(), command->getFold(), command->getStartIndex(),
                               int(data.n_rows), cvIndex);

    const int result = VLT::PCA::pca(data, weights, command->getAlgorithm(), command->getMaxPC(), m_model,
                                     command->getCVType(), command->getFold(), command->getStartIndex(), cvIndex,
                                     command->getCenterMethod(), command->getScaleMethod(), true, control,
                                     &NodeBase::CallBackFun, this);
    if (result != 0)
        return result;

    const int built = AddResultNodes();
    if (built != 0)
        return built;

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PCA Running."), Msg::Information, NT_NodeCommandModelPCA));

    // The model stands whatever becomes of the new data's children.
    if (validation) {
        auto node = std::make_unique<NodeModelPCAValidation>(tr("New Data Validation"), nullptr);
        // This command lives on the stack and ends with the block, so the new node may use it
        // during the call but must not keep a pointer to it.
        NodeCommandValidationX transient(QStringLiteral("commandValidationX"), nullptr);
        const int code = node->Apply2Matrix(validation, &transient, *this, control);
        // Takes ownership of the node together with its code, which is why the code goes no
        // further than this call.
        ModelNewDataChildren::keepOrDrop(*this, std::move(node), code, NT_NodeCommandModelPCA);
    }
    if (prediction) {
        auto node = std::make_unique<NodeModelPCAPrediction>(tr("Unknown Data Prediction"), nullptr);
        NodeCommandPredictionX transient(QStringLiteral("commandPredictionX"), nullptr);
        const int code = node->Apply2Matrix(prediction, &transient, *this, control);
        ModelNewDataChildren::keepOrDrop(*this, std::move(node), code, NT_NodeCommandModelPCA);
    }
    addDisplayInformationOfModelNode(tr("PCA"), GetName(), command);
    reportUnconvergedComponents(m_model.NipalsUnconverged, NT_NodeCommandModelPCA);
    reportComponentCount(command->getMaxPC(), m_model.MaxPC, static_cast<long long>(data.n_rows),
                         static_cast<long long>(data.n_cols), NT_NodeCommandModelPCA);
    return 0;
}

void NodeModelPCA::setPCAmodel(VLT::PCA::PCA_Model model)
{
    m_model = std::move(model);
    for (NodeType type : {NT_NodeFoldResult, NT_NodeFoldValidation, NT_NodeFoldPlots})
        if (NodeBase* folder = GetSubNode(type, false))
            RemoveChildNode(folder);
    AddResultNodes();
    ModelNewDataChildren::followModel(*this);
}

NodeBase* NodeModelPCA::Clone() const
{
    NodeBase* copy = NodeModelX::Clone();
    if (auto* model = qobject_cast<NodeModelPCA*>(copy)) {
        // The parameter is taken by value, so the copy gets a record of its own and its result
        // tables refer to that one, not to the source's.
        model->setPCAmodel(m_model);
        ModelNewDataChildren::followCopy(*model, *this);
    }
    return copy;
}

void NodeModelPCA::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelPCA*>(&other);
    // A node of another type is ignored, and copying from itself stops here before the base
    // changes anything.
    if (!source || source == this)
        return;
    NodeModelX::CloneFrom(other);
    m_model = source->m_model;
    AddResultNodes();
    ModelNewDataChildren::followCopy(*this, other);
}

void NodeModelPCA::relinkValidationChildren()
{
    for (NodeBase* child : GetChildren())
        if (auto* validation = qobject_cast<NodeModelPCAValidation*>(child))
            validation->linkToModelNode(this);
}

} // namespace Interfaces
} // namespace VLT
