/*
 * Checks a PCA-MD model on new samples by comparing their known classes with the ones it assigns.
 * Apply2Matrix turns one response column into integer labels, takes over the model, runs pcamd4new
 * into m_validation and lets AddResultNodes build the tables and plots. Cloning, relinking,
 * replacing the record and reading children go through Steps. m_model and m_modelRecord belong
 * together: the record is part of the model node and may be used only while that node is alive.
 */
#include "validation/NodeModelPCAMDValidation.h"

#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPCAMD.h"
#include "pcamd/PCAMD.h"
#include "prediction/NewSampleSteps.h"
#include "prediction/PCAMDNewSampleTree.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps =
    NewSampleSteps<NodeModelPCAMDValidation, NodeValidationXY, NodeModelPCAMD, &NodeModelPCAMD::getPCAMDModel>;

NodeBase* make()
{
    return new NodeModelPCAMDValidation(NodeFactrory::tr("Unknown"));
}
// The first table finds this node by its own type, the second by the type of model it validates;
// both use the same make().
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPCAMDValidation}, &make);
const NodeFactoryRegistrar registerValidation(NodeFactrory::Table::Validation, {NodeBase::NT_NodeModelPCAMD}, &make);

const QString kResidualTag = QStringLiteral("Projected X Residuals [PC %1]");

// "PC 1" ... "PC n", kept untranslated in these two tables.
ResultAxis componentRows(arma::uword n, const QString& title)
{
    return ResultAxis::counted(QStringLiteral("PC %1"), 1, int(n), title);
}
} // namespace

NodeModelPCAMDValidation::NodeModelPCAMDValidation(const QString& name, NodeBase* parent)
    : NodeValidationXY(name, parent)
{
    m_nNodeType = NT_NodeModelPCAMDValidation;
}

NodeModelPCAMDValidation::~NodeModelPCAMDValidation()
{
    // The result nodes go before the record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

NodeModelPCAMD* NodeModelPCAMDValidation::linkedModel() const
{
    return m_model.data();
}

void NodeModelPCAMDValidation::linkModel()
{
    Steps::linkByGuid(*this);
}

int NodeModelPCAMDValidation::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY*,
                                           const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data&)
{
    // Exactly one response name is accepted, because a sample has one known class. A refusal at
    // this point leaves the node as it was.
    if (!matrix || !matrix->getMat() || matrix->getMat()->n_rows == 0 || matrix->getMat()->n_cols == 0
        || yNames.size() != 1)
        return -1;
    m_yNames = yNames;

    // An unknown title gives -1. That is tested before the cast to the unsigned arma::uword, where
    // it would turn into a huge index. The row counts must agree so that each sample has its
    // class.
    const int column = matrix->getY_Title().indexOf(yNames.first());
    const arma::Mat<double>* responses = matrix->getY();
    if (column < 0 || !responses || responses->n_rows != matrix->getMat()->n_rows
        || arma::uword(column) >= responses->n_cols)
        return -1;
    const arma::vec known = responses->col(arma::uword(column));
    // A missing value has no class (and no integer to truncate to).
    if (!known.is_finite())
        return -1;
    // The conversion drops any fraction: 2.0 becomes class 2, and so does 2.7.
    const arma::Col<int> labels = arma::conv_to<arma::Col<int>>::from(known);

    // The class tables already held by this node are set aside and put back, so that taking over
    // the frame of the new matrix does not replace them.
    const SampleClassTableMap classTables = m_frame.map_YcolGuid_SampleClassTable;
    m_frame.takeFrameOf(*matrix);
    m_frame.map_YcolGuid_SampleClassTable = classTables;

    // Must succeed before m_modelRecord is dereferenced further down; a model of another kind ends
    // the run here.
    if (!Steps::takeModel(*this, model))
        return -1;

    // Keeps the known classes as a one-column matrix titled with the response name. It stores the
    // values as read, not the truncated labels.
    m_matY.resetData(tr("Y"), known, matrix->getRowNames(), QVector<QStringList>{m_yNames},
                     matrix->getRowNamesTitles(), QVector<QString>{tr("Y")}, SampleClassTableMap(),
                     arma::Mat<double>(), QVector<QString>(), arma::Mat<double>(), QVector<QString>(), nullptr, true);

    emit reportMsg(QSharedPointer<Msg>::create(tr("Start PCAMD Running for Prediction"), Msg::Information,
                                               NT_NodeCommandModelPCAMD));
    // The number of components is the model's own MaxPC. A nonzero result is returned before the
    // tree is touched, so no tables are built from a failed run.
    const int result =
        VLT::PCAMD::pcamd4new(*matrix->getMat(), labels, m_modelRecord->MaxPC, *m_modelRecord, m_validation);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of PCAMD Modeling for Prediction"), Msg::Information,
                                               NT_NodeCommandModelPCAMD));
    return 0;
}

void NodeModelPCAMDValidation::setPCAMD_Validation(VLT::PCAMD::PCAMD_Validation record, bool rebuild)
{
    Steps::replaceProjection(*this, m_validation, std::move(record), kResidualTag, QString(), rebuild);
}

NodeBase* NodeModelPCAMDValidation::Clone() const
{
    return Steps::clone(*this, &NodeModelPCAMDValidation::m_validation, &NodeModelPCAMDValidation::setPCAMD_Validation);
}

void NodeModelPCAMDValidation::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other, &NodeModelPCAMDValidation::m_validation,
                     &NodeModelPCAMDValidation::setPCAMD_Validation);
}

void NodeModelPCAMDValidation::UpdateNodeGUID2NodePtr()
{
    Steps::updateLinks(*this);
}

void NodeModelPCAMDValidation::ReadFromXML_Children(QDomElement& element)
{
    Steps::readChildren(*this, element);
}

int NodeModelPCAMDValidation::AddResultNodes()
{
    // The tag stays untranslated so that the folder can be found in every language; only the
    // displayed name is translated.
    NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), true);
    if (overview)
        overview->SetName(tr("Overview"));
    PredictionResultTree tree(*this, m_frame, tr("Validation"));
    if (!tree.results() || !tree.plots())
        return 0;
    const VLT::PCAMD::PCAMD_Validation& r = m_validation;
    // Has one row per component: a diagnostics matrix with 3 rows gets "PC 1" to "PC 3". Without
    // the overview folder only this table is left out.
    if (overview)
        ResultTables::fillPlain(overview, QStringLiteral("Prediction Diagnostics"), tr("Prediction Diagnostics"),
                                r.PredictionDiagnostics, componentRows(r.PredictionDiagnostics.n_rows, tr("PCs")),
                                ResultAxis::single(tr("Errors Validation"), tr("Prediction Diagnostics")));
    ResultTables::fillPlain(tree.results(), QStringLiteral("Errors"), tr("Errors"), r.error,
                            componentRows(r.error.n_rows, QString()), ResultAxis::single(tr("Errors"), QString()));

    // Null once the model node is gone, even if m_modelRecord still holds an address. The tables
    // and plots below are then called without a model record.
    const VLT::PCAMD::PCAMD_Model* record = m_model ? m_modelRecord : nullptr;
    PCAMDNewSampleTree::addTables(tree, tree.results(), r, record);
    PCAMDNewSampleTree::addPlots(tree, m_model.data(), record, true);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
