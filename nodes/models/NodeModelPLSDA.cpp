/*
 * Runs the two-class PLS discriminant fit for a model node and tells the user when the chosen
 * column does not hold two classes. Apply2Matrix fits through XYModelSteps like the PLS node does,
 * then passes the Y column it finds in m_matY to classCodeNote. That method judges from the
 * distinct values whether they are class codes or a measured quantity, and words a note on how the
 * model splits them. The note never changes the result of the fit.
 */
#include "models/NodeModelPLSDA.h"

#include "commands/NodeCommandModelPLSDA.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/XYModelSteps.h"
#include "pls/PLSDAFit.h"

namespace VLT {
namespace Interfaces {

namespace {
using Steps = XYModelSteps<NodeModelPLSDA, NodeCommandModelPLSDA>;

NodeBase* make()
{
    return new NodeModelPLSDA(NodeFactrory::tr("Unknown"));
}
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelPLSDA}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelPLSDA}, &make);
} // namespace

NodeModelPLSDA::NodeModelPLSDA(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelPLSDA;
}

NodeModelPLSDA::~NodeModelPLSDA()
{
    // Windows close while the record is intact; result nodes go before the
    // record they show.
    EmitSignal_aboutToBeDeleted();
    RemoveAllChildren();
}

int NodeModelPLSDA::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                                 NodeMatrix* prediction, const QStringList& yNames,
                                 const VLT_VeltraneDLL_Control_Data& control)
{
    auto fit = [&](const arma::mat& data, const arma::mat& y, const NodeCommandModelPLSDA& command, auto& fitted) {
        // No y weights; the int before the decomposition is not used by the fit.
        return VLT::PLS1::plslda(data, y, XYModelRun::xWeights(command, data.n_cols), fitted, command.getMaxPC(),
                                 command.getCVType(), command.getCVYOrder(), command.getFold(),
                                 command.getStartIndex(), XYModelRun::foldIndex(command, data.n_rows),
                                 command.getCenterMethod(), command.getScaleMethod(), 0, command.getAlgorithm(),
                                 control, &NodeBase::CallBackFun, this);
    };
    const int result = Steps::apply(*this, calibration, validation, prediction, yNames, control,
                                    NT_NodeCommandModelPLSDA, tr("Start PLS-DA Running."), tr("PLS-DA"), fit);
    // Only a successful run is commented on. The remaining tests guard what follows: the pointer
    // before it is followed, the single column for col(0), and the list for first(). The text is
    // empty when the column has two codes or fewer, and is passed on all the same.
    if (result == 0 && m_matY.getMat() && m_matY.getMat()->n_cols == 1 && !yNames.isEmpty())
        reportModelNote(classCodeNote(m_matY.getMat()->col(0), yNames.first()), NT_NodeCommandModelPLSDA);
    return result;
}

namespace {

// Codes of one side of the split; a long list keeps its first three and its last.
QString codeList(const QStringList& codes)
{
    // Six codes or fewer are written in full; 1 to 8 become "1, 2, 3, ..., 8".
    if (codes.size() <= 6)
        return codes.join(QStringLiteral(", "));
    return QStringList{codes.mid(0, 3).join(QStringLiteral(", ")), QStringLiteral("..."), codes.last()}.join(
        QStringLiteral(", "));
}

} // namespace

QString NodeModelPLSDA::classCodeNote(const arma::vec& codes, const QString& title)
{
    // Missing and infinite values are left out, since a single NaN would make the mean, and with
    // it the split, NaN.
    const arma::vec finite = codes.elem(arma::find_finite(codes));
    // Sorted ascending, which also puts the code lists of the note in order. The split is the mean
    // of these distinct codes, however many samples each has: codes 1, 1, 1, 2, 3 split at 2, not
    // at 1.6.
    const arma::vec distinct = arma::unique(finite);
    if (distinct.n_elem <= 2)
        return QString();
    // The split of the fit's two-class decision.
    const double split = arma::mean(distinct);
    const QString splitText = QString::number(split, 'g', 6);
    // Class codes are whole numbers, each shared by several samples; values
    // that are not, or so many that a class would hold fewer than two
    // samples on average, are a measured y.
    const bool whole = arma::all(arma::abs(distinct - arma::trunc(distinct)) <= 1e-9);
    // Three codes among six samples still pass as classes, as 6 is not greater than 6; among five
    // samples they are taken for a continuous y.
    if (!whole || 2 * distinct.n_elem > finite.n_elem) {
        // Values that are not whole are named as the reason even when there are also too many of
        // them.
        const QString why = whole ? tr("%1 distinct values among %2 samples").arg(distinct.n_elem).arg(finite.n_elem)
                                  : tr("%1 distinct values, not all whole numbers").arg(distinct.n_elem);
        return tr("PLS-DA separates two classes, and the column \"%1\" holds a continuous y, not class codes: %2. "
                  "The model splits its values at their mean, %3, into two classes, and its sensitivity, "
                  "specificity and AUC describe that split. For a continuous y use PLS.")
            .arg(title, why, splitText);
    }
    // Codes 1, 2, 3 split at 2 and give 1 below, 3 above and 2 at the split; codes 1 to 4 split at
    // 2.5 and leave none there. With three or more distinct codes the mean lies between the
    // smallest and the largest, so neither side is empty.
    QStringList below, above, at;
    for (double code : distinct) {
        const QString text = QString::number(code, 'g', 6);
        (code < split ? below : code > split ? above : at) << text;
    }
    QString note = tr("PLS-DA separates two classes. The column \"%1\" holds %2 class codes: the model splits them at "
                      "the mean of the codes, %3, into %4 against %5, and its sensitivity, specificity and AUC "
                      "describe that split. For more than two classes use PLS2-DA.")
                       .arg(title)
                       .arg(distinct.n_elem)
                       .arg(splitText)
                       .arg(codeList(below), codeList(above));
    // The codes are distinct, so at most one can equal the split and first() names it.
    if (!at.isEmpty())
        note += QLatin1Char(' ')
                + tr("Samples of code %1, which lies at the split, count as misclassified.").arg(at.first());
    return note;
}

void NodeModelPLSDA::setPLSDAModel(VLT::PLS1::PLS1_LDA model)
{
    Steps::replaceRecord(*this, std::move(model));
}

NodeBase* NodeModelPLSDA::Clone() const
{
    return Steps::clone(*this);
}

void NodeModelPLSDA::CloneFrom(const NodeBase& other)
{
    Steps::cloneFrom(*this, other);
}

} // namespace Interfaces
} // namespace VLT
