/*
 * Trains a class model on a calibration matrix, with the labels taken from one named response
 * column or set to a single class when no name is given. A run settles the response first, in
 * m_yNames, the frame and m_matY, then computes m_model, builds the result folders from it and
 * last applies the model to optional validation and prediction data. Replacing or copying a model
 * sets m_model and rebuilds the results, and the distance matrices are derived from the record
 * again at that point. The children are removed before the data they show is destroyed.
 */
#include "models/NodeModelPCAMD.h"

#include "commands/NodeCommandModelPCA.h"
#include "core/CVIndex.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/ModelNewDataChildren.h"
#include "pcamd/PCAMD.h"
#include "prediction/NodeModelPCAMDPrediction.h"
#include "validation/NodeModelPCAMDValidation.h"

#include <QUuid>

#include <memory>

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* make()
{
    return new NodeModelPCAMD(NodeFactrory::tr("Unknown"));
}
// One maker serves both tables: the node type finds it in the first, the command type in the
// second.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPCAMD}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelPCAMD}, &make);
} // namespace

NodeModelPCAMD::NodeModelPCAMD(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelPCAMD;
}

NodeModelPCAMD::~NodeModelPCAMD()
{
    // Windows on the node or its results close while the record is intact;
    // the result nodes go before the record and distance matrices they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

// Returns -1 for unusable input or a missing command, then passes on any non-zero code of the
// computation or of the result building. The codes of the validation and prediction children are
// not returned.
int NodeModelPCAMD::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                                 NodeMatrix* prediction,
                                 const QStringList& titles, const VLT_VeltraneDLL_Control_Data& control)
{
    if (!calibration || !calibration->getMat() || calibration->getMat()->n_rows == 0
        || calibration->getMat()->n_cols == 0)
        return -1;
    // The class labels are a single vector, so there is room for one response at most.
    if (titles.size() > 1)
        return -1;
    const arma::Mat<double>& data = *calibration->getMat();
    const arma::uword n = data.n_rows;

    // Class tables stay as they are: the run copies only the descriptive bands.
    const SampleClassTableMap classTables = m_frame.map_YcolGuid_SampleClassTable;
    arma::vec y;
    if (titles.size() == 1) {
        m_yNames = titles;
        const int column = calibration->getY_Title().indexOf(titles.first());
        const arma::Mat<double>* responses = calibration->getY();
        // The column is found by title, and with duplicate titles the first one counts. An unknown
        // title gives -1, which must be caught before the conversion to an unsigned index; the row
        // test ensures a label for each sample.
        if (column < 0 || !responses || responses->n_rows != n || arma::uword(column) >= responses->n_cols)
            return -1;
        y = responses->col(arma::uword(column));
        // Labels are the truncated values; a missing value has no class.
        if (!y.is_finite())
            return -1;
        m_frame.takeFrameOf(*calibration);
    } else {
        // With no title, every sample gets the value 0 and so falls into one class. The column is
        // entered in the frame with its title and an id, so that later users find a response just
        // as in the named case.
        m_yNames = QStringList{tr("Class")};
        y.zeros(n);
        m_frame.takeFrameOf(*calibration);
        // Set after takeFrameOf, so that nothing taken from the calibration matrix can replace the
        // made-up column.
        m_frame.Mat_Y = y;
        m_frame.Mat_Y_Titles = m_yNames.toVector();
        // A fresh id is drawn on each such run, so ids of the made-up column from an earlier run
        // do not match.
        m_frame.Mat_Y_colGUIDs = QStringList{QUuid::createUuid().toString()};
    }
    m_frame.map_YcolGuid_SampleClassTable = classTables;
    // The fraction is dropped, not rounded: 1.2 and 1.9 both become class 1, and 0.7 joins class
    // 0.
    const arma::Col<int> labels = arma::conv_to<arma::Col<int>>::from(y);

    // Holds y as it was read, before truncation, while the computation below gets the integer
    // labels.
    m_matY.resetData(tr("Y"), y, calibration->getRowNames(), QVector<QStringList>{m_yNames},
                     calibration->getRowNamesTitles(), QVector<QString>{tr("Y")}, SampleClassTableMap(),
                     arma::Mat<double>(), QVector<QString>(), arma::Mat<double>(), QVector<QString>(), nullptr, true);

    emit reportMsg(QSharedPointer<Msg>::create(tr("Start PCAMD Modeling"), Msg::Information,
                                               NT_NodeCommandModelPCAMD));

    auto* command = qobject_cast<NodeCommandModelPCAMD*>(GetSubNode(NT_NodeCommandModelPCAMD, true));
    if (!command)
        return -1;

    arma::Row<double> weights = command->getXWeights();
    if (weights.is_empty())
        weights.ones(data.n_cols);
    arma::Col<unsigned int> cvIndex = command->getCVIndex();
    // The index must have one entry per sample; an empty one or one from a data set of another
    // size is made anew from the settings.
    if (cvIndex.n_elem != n)
        VLT::Gfun::makeCVindex(command->getCVType(), command->getFold(), command->getStartIndex(), int(n), cvIndex);

    const int result = VLT::PCAMD::pcamd(data, labels, weights, m_model, command->getCVType(), command->getFold(),
                                         command->getStartIndex(), cvIndex, command->getAlgorithm(),
                                         command->getMaxPC(), true, command->getCenterMethod(),
                                         command->getScaleMethod(), control, &NodeBase::CallBackFun, this);
    if (result != 0)
        return result;

    const int built = AddResultNodes();
    if (built != 0)
        return built;

    emit reportMsg(QSharedPointer<Msg>::create(tr("The End of PCAMD Modeling"), Msg::Information,
                                               NT_NodeCommandModelPCAMD));

    // The model stands whatever becomes of the new data's children.
    if (validation) {
        auto node = std::make_unique<NodeModelPCAMDValidation>(tr("Validation for validation dataset"), nullptr);
        NodeCommandValidationXY transient(QStringLiteral("commandValidationXY"), nullptr);
        // Gets the response name that the model was trained with, either the chosen title or the
        // made-up "Class"; the prediction below is given no response name.
        const int code = node->Apply2Matrix(validation, m_yNames, &transient, *this, control);
        ModelNewDataChildren::keepOrDrop(*this, std::move(node), code, NT_NodeCommandModelPCAMD);
    }
    if (prediction) {
        auto node = std::make_unique<NodeModelPCAMDPrediction>(tr("Prediction for new dataset"), nullptr);
        NodeCommandPredictionXY transient(QStringLiteral("commandPredictionXY"), nullptr);
        const int code = node->Apply2Matrix(prediction, &transient, *this, control);
        ModelNewDataChildren::keepOrDrop(*this, std::move(node), code, NT_NodeCommandModelPCAMD);
    }
    addDisplayInformationOfModelNode(tr("PCA-MD"), GetName(), command);
    reportUnconvergedComponents(m_model.NipalsUnconverged, NT_NodeCommandModelPCAMD);
    return 0;
}

void NodeModelPCAMD::setPCAMDModel(VLT::PCAMD::PCAMD_Model model)
{
    m_model = std::move(model);
    // The overview folder is not in this list: AddResultNodes finds it by its tag and fills it
    // again.
    for (NodeType type : {NT_NodeFoldResult, NT_NodeFoldValidation, NT_NodeFoldPlots})
        if (NodeBase* folder = GetSubNode(type, false))
            RemoveChildNode(folder);
    AddResultNodes();
    ModelNewDataChildren::followModel(*this);
}

NodeBase* NodeModelPCAMD::Clone() const
{
    NodeBase* copy = NodeModelXY::Clone();
    if (auto* model = qobject_cast<NodeModelPCAMD*>(copy)) {
        // Passes a copy of the record, from which the clone derives its own distance matrices.
        model->setPCAMDModel(m_model);
        ModelNewDataChildren::followCopy(*model, *this);
    }
    return copy;
}

void NodeModelPCAMD::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelPCAMD*>(&other);
    if (!source || source == this)
        return;
    NodeModelXY::CloneFrom(other);
    m_model = source->m_model;
    // m_distances owns its matrices through unique_ptr and cannot be copied; this call computes
    // them from the copied record, so it must come after the assignment.
    AddResultNodes();
    ModelNewDataChildren::followCopy(*this, other);
}

} // namespace Interfaces
} // namespace VLT
