/*
 * Fits a multiple linear regression of one or more named responses on a calibration matrix and
 * keeps the fit as the node's record. Apply2Matrix picks the response columns, completes the
 * command's settings with defaults, runs VLT::MLR::mlr into m_MLRModel and has AddResultNodes show
 * it. Copying or replacing a record also ends in AddResultNodes, so the record must be set before
 * that call. Responses are matched by position throughout: column j of y, entry j of m_yNames and
 * column j of the per-response results belong together.
 */
#include "models/NodeModelMLR.h"

#include "commands/NodeCommandModelMLR.h"
#include "core/CVIndex.h"
#include "core/Msg.h"
#include "core/NodeFactrory.h"
#include "models/ModelNewDataChildren.h"
#include "models/XYModelRun.h"

#include <QSharedPointer>

namespace VLT {
namespace Interfaces {

namespace {
NodeBase* make()
{
    return new NodeModelMLR(NodeFactrory::tr("Unknown"));
}
// One maker serves two tables: the node table is keyed by the model's type, the model table by the
// type of its command.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelMLR}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelMLR}, &make);

// The Y columns titled names, in their order; false when a name is none of
// the titles.
bool responseColumns(const NodeMatrix& calibration, const QStringList& names, arma::mat& y)
{
    // Rows of Y and of the data are paired by position, so differing row counts are refused.
    const arma::Mat<double>* Y = calibration.getY();
    const arma::Mat<double>* data = calibration.getMat();
    if (!Y || !data || Y->n_rows != data->n_rows)
        return false;
    // With titles A, B, C and names C, A the columns are 2, 0, and column 0 of y holds C. A title
    // that occurs twice stands for its first column, since indexOf stops there.
    arma::uvec columns(names.size());
    for (int i = 0; i < names.size(); ++i) {
        const int column = calibration.getY_Title().indexOf(names.at(i));
        // The title list may be longer than Y is wide; such a title is refused here, before cols
        // would reach past the matrix. On failure y is left untouched.
        if (column < 0 || arma::uword(column) >= Y->n_cols)
            return false;
        columns(arma::uword(i)) = arma::uword(column);
    }
    y = Y->cols(columns);
    return true;
}
} // namespace

NodeModelMLR::NodeModelMLR(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelMLR;
}

NodeModelMLR::~NodeModelMLR()
{
    // The result nodes go before the record and tables they show.
    EmitSignal_aboutToBeDeleted();
    // The result plots hold the address of m_matY, and the record dies right after this body, so
    // the children must be gone while both still exist.
    RemoveAllChildren();
}

int NodeModelMLR::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                               NodeMatrix* prediction, const QStringList& yNames,
                               const VLT_VeltraneDLL_Control_Data& control)
{
    const arma::Mat<double>* data = calibration ? calibration->getMat() : nullptr;
    if (!data || data->n_rows == 0 || data->n_cols == 0 || yNames.isEmpty())
        return -1;
    arma::mat y;
    if (!responseColumns(*calibration, yNames, y))
        return -1;
    m_yNames = yNames;
    m_frame = XYModelRun::frameOf(*calibration, m_frame);
    XYModelRun::resetResponse(m_matY, *calibration, y, yNames, tr("Y"));

    emit reportMsg(QSharedPointer<Msg>::create(tr("Start MLR Running."), Msg::Information, NT_NodeCommandModelMLR));

    auto* command = qobject_cast<NodeCommandModelMLR*>(GetSubNode(NT_NodeCommandModelMLR, true));
    if (!command)
        return -1;
    // Empty weights stand for 1 on each variable.
    arma::Row<double> xWeights = command->getXWeights();
    if (xWeights.is_empty())
        xWeights.ones(data->n_cols);
    // Counted by the chosen responses and not by all Y columns of the calibration: two names out
    // of five titles give two weights.
    arma::Row<double> yWeights = command->getYWeights();
    if (yWeights.is_empty())
        yWeights.ones(y.n_cols);
    // The command's own fold index counts only if it has one entry per sample; otherwise it is
    // built anew from the fold settings.
    arma::Col<unsigned int> cvIndex = command->getCVIndex();
    if (cvIndex.n_elem != data->n_rows)
        (void)VLT::Gfun::makeCVindex(command->getCVType(), command->getFold(), command->getStartIndex(),
                                     int(data->n_rows), cvIndex);

    // A nonzero code ends the run before any table is built, and the caller gets that code.
    const int result = VLT::MLR::mlr(*data, y, xWeights, yWeights, m_MLRModel, command->getIntercept(),
                                     command->getCVType(), command->getCVYOrder(), command->getFold(),
                                     command->getStartIndex(), cvIndex, command->getCenterMethod(),
                                     command->getScaleMethod(), control, &NodeBase::CallBackFun, this);
    if (result != 0)
        return result;
    const int built = AddResultNodes();
    if (built != 0)
        return built;

    emit reportMsg(QSharedPointer<Msg>::create(tr("End of MLR Running."), Msg::Information, NT_NodeCommandModelMLR));

    // The model stands whatever becomes of the new data's children.
    XYModelRun::addValidationChild(*this, validation, yNames, tr("New Data Validation"), control,
                                   NT_NodeCommandModelMLR);
    XYModelRun::addPredictionChild(*this, prediction, tr("Unknown Data Prediction"), control,
                                   NT_NodeCommandModelMLR);
    addDisplayInformationOfModelNode(tr("MLR"), GetName(), command);
    // Needs the finished record, as mlr fills ExactFit, and the names in the order in which the
    // responses were modelled.
    reportModelNote(exactFitNote(m_MLRModel.ExactFit, yNames), NT_NodeCommandModelMLR);
    return 0;
}

QString NodeModelMLR::exactFitNote(const arma::Mat<double>& exact, const QStringList& yNames)
{
    QStringList names;
    // The shorter of the two lists sets the end, so a record that does not match the names cannot
    // read past either. With exact 0, 1, 1 and names A, B, C the note lists "B", "C" in the plural
    // form.
    for (arma::uword j = 0; j < exact.n_elem && j < arma::uword(yNames.size()); ++j)
        if (exact(j) != 0.0)
            names << QStringLiteral("\"%1\"").arg(yNames.at(int(j)));
    if (names.isEmpty())
        return QString();
    // Two whole sentences, so that a translation can inflect singular and plural freely. Each has
    // one %1, filled once with the joined names.
    const QString text = names.size() == 1
        ? tr("The fit of %1 is exact: its residuals are at the rounding of the data, so the t, F and p values of "
             "its coefficients and of its ANOVA are made of rounding and tell nothing of them.")
        : tr("The fits of %1 are exact: their residuals are at the rounding of the data, so the t, F and p values "
             "of their coefficients and of their ANOVA are made of rounding and tell nothing of them.");
    return text.arg(names.join(QStringLiteral(", ")));
}

void NodeModelMLR::setMLRModel(VLT::MLR::MLR_Model model)
{
    m_MLRModel = std::move(model);
    // The overview folder has the general folder type and is told apart by its tag; the other
    // three have types of their own.
    if (NodeBase* overview = GetSubNodeByTag(NT_NodeFold, QStringLiteral("Overview"), false))
        RemoveChildNode(overview);
    for (NodeType type : {NT_NodeFoldResult, NT_NodeFoldValidation, NT_NodeFoldPlots})
        if (NodeBase* folder = GetSubNode(type, false))
            RemoveChildNode(folder);
    AddResultNodes();
}

NodeBase* NodeModelMLR::Clone() const
{
    // The base makes the copy; the record is added through setMLRModel, which also builds the
    // copy's result folders.
    NodeBase* copy = NodeModelXY::Clone();
    if (auto* model = qobject_cast<NodeModelMLR*>(copy)) {
        model->setMLRModel(m_MLRModel);
        ModelNewDataChildren::followCopy(*model, *this);
    }
    return copy;
}

void NodeModelMLR::CloneFrom(const NodeBase& other)
{
    const auto* source = qobject_cast<const NodeModelMLR*>(&other);
    if (!source || source == this)
        return;
    NodeModelXY::CloneFrom(other);
    // The derived tables, such as the ANOVA summary, are not copied: AddResultNodes computes them
    // again from the record.
    m_MLRModel = source->m_MLRModel;
    AddResultNodes();
    ModelNewDataChildren::followCopy(*this, other);
}

} // namespace Interfaces
} // namespace VLT
