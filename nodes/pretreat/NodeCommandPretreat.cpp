/*
 * Runs a pretreatment on a matrix in fixed steps: ask the caller whether to go on, announce,
 * compute into a separate block, store it, then rename the matrix and write its history. A
 * concrete command hands runFrame its texts and its computation, or calls the single steps itself.
 * The parameter helpers save and load a command's scalars through a list of pointers to its
 * members. Static registrars let the factory create the general command and the three group types
 * by type code.
 */
#include "pretreat/NodeCommandPretreat.h"

#include "core/NodeFactrory.h"
#include "core/Progress.h"
#include "matrix/NodeMatrix.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

#include <armadillo>

#include <climits>
#include <exception>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node,
    {NodeBase::NT_NodeCommandPretreat},
    []() -> NodeBase* {
        // This body runs when a node is created, not when it is registered, so tr() uses the
        // translator installed by then. The node has no parent yet.
        return new NodeCommandPretreat(
            NodeCommandPretreat::tr("Methods Selection for Data Pre-processing."), nullptr);
    });
const NodeFactoryRegistrar smoothingRegistration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatSmoothing},
    []() -> NodeBase* { return new NodeCommandPretreatSmoothing(nullptr); });
const NodeFactoryRegistrar derivativeRegistration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatDerivative},
    []() -> NodeBase* { return new NodeCommandPretreatDerivative(nullptr); });
const NodeFactoryRegistrar alimentRegistration(
    NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatAliment},
    []() -> NodeBase* { return new NodeCommandPretreatAliment(nullptr); });
} // namespace

NodeCommandPretreat::NodeCommandPretreat(const QString& name, NodeBase* parent) : NodeCommand(name, parent)
{
    m_nNodeType = NT_NodeCommandPretreat;
}

NodeCommandPretreat::~NodeCommandPretreat()
{
    // Called in each destructor of the chain: for a COW command first there, then in the alignment
    // base, then here. By now the derived parts are gone, so a receiver must not use them.
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreat::Apply2Matrix(NodeMatrix*, QStringList, bool, const VLT_VeltraneDLL_Control_Data&)
{
    // Refuses any matrix, null included, without a message. A class that does not override this
    // method inherits that answer.
    return -1;
}

int NodeCommandPretreat::runFrame(NodeMatrix* matrix, const RunTexts& texts, const Compute& compute,
                                  const VLT_VeltraneDLL_Control_Data& control)
{
    // The result codes are -2 for no matrix, -3 for a stopped run and -1 for any other failure.
    // The code of the computation itself is dropped; a command that wants it must keep it, as the
    // COW command does.
    if (!matrix)
        return -2;
    if (!beginRun(matrix, texts, control))
        return -3;

    // A separate block, so a computation that gives up halfway leaves the matrix's data as they
    // were.
    arma::Mat<double> result;
    const arma::Mat<double>* x = matrix->getMat();
    // Starts as a failure, so a matrix without a data block skips the computation and ends in
    // failRun. The caller then gets -1, not this -2.
    int code = -2;
    if (x) {
        // Values read from a file reach the algorithms unclamped; what they
        // throw on is a refusal, not a crash of the run.
        try {
            code = compute(*x, result);
        } catch (const std::exception&) {
            code = -1;
        }
    }
    if (code != 0)
        return failRun(matrix, texts);

    // Sent before recordRun adds the suffix, so the start and end messages name the matrix alike.
    reportEnd(matrix, texts);
    matrix->setMat(result);
    recordRun(matrix, texts);
    return 0;
}

bool NodeCommandPretreat::beginRun(NodeMatrix* matrix, const RunTexts& texts,
                                   const VLT_VeltraneDLL_Control_Data& control)
{
    // A long pretreatment honours the caller's pause and stop before it starts.
    VLT_VeltraneDLL_CallBackFun_Data progress;
    // Asked once, as step 0 of 1. A nonzero answer returns before the start message, so a stopped
    // run sends no message from here.
    if (VLT::Gfun::CheckCancleOrPause(0, 1, std::string(), false, progress, control, nullptr, nullptr) != 0)
        return false;
    emit reportMsg(
        QSharedPointer<Msg>::create(texts.start + matrix->GetName(), Msg::Information, int(GetNodeType())));
    return true;
}

int NodeCommandPretreat::failRun(NodeMatrix* matrix, const RunTexts& texts)
{
    emit reportMsg(QSharedPointer<Msg>::create(texts.failure + matrix->GetName(), Msg::Error, int(GetNodeType())));
    return -1;
}

void NodeCommandPretreat::reportEnd(NodeMatrix* matrix, const RunTexts& texts)
{
    emit reportMsg(
        QSharedPointer<Msg>::create(texts.end + matrix->GetName(), Msg::Information, int(GetNodeType())));
}

void NodeCommandPretreat::recordRun(NodeMatrix* matrix, const RunTexts& texts)
{
    // The suffix is added on each run: "A" becomes "A_Aliment(COW)" and, after a second run,
    // "A_Aliment(COW)_Aliment(COW)".
    matrix->SetName(matrix->GetName() + texts.suffix);
    matrix->NameChangedSetDescription(matrix);
    if (NodeBase* history = matrix->GetSubNode(NT_NodeBatchTreatment, true)) {
        // The history gets a clone, so later changes to this command's parameters do not alter the
        // record. It is taken after the computation and thus holds parameters fitted during the
        // run.
        if (NodeBase* copy = Clone())
            history->PushBackChildNode(copy);
    }
    if (texts.historyLine)
        matrix->addAdditionalInfo(texts.withSummary ? texts.history + GetDescription() : texts.history,
                                  NodeMatrixInfo::Pretreat);
}

bool NodeCommandPretreat::windowLengthFits(int left, int right)
{
    // Added as long long, because the int sum could overflow: left 2147483647 with right 0 gives
    // 2147483648 and is refused, while 5 and 5 give 11 and pass. Just the upper limit is tested.
    return static_cast<long long>(left) + right + 1 <= INT_MAX;
}

void NodeCommandPretreat::saveParms(QDomDocument& doc, QDomElement& element, const QString& tag,
                                    const ParmFields& fields)
{
    QDomElement e = doc.createElement(tag);
    for (const ParmField& f : fields) {
        // Each ParmField constructor sets one of the two pointers, so a null integer means that
        // real is set.
        if (f.integer)
            e.setAttribute(f.name, *f.integer);
        else
            e.setAttribute(f.name, *f.real);
    }
    element.appendChild(e);
}

void NodeCommandPretreat::saveParms3(QXmlStreamWriter& writer, const QString& tag, const ParmFields& fields)
{
    writer.writeStartElement(tag);
    for (const ParmField& f : fields) {
        // Six significant digits are written: 0.123456789 becomes 0.123457.
        writer.writeAttribute(f.name, f.integer ? QString::number(*f.integer)
                                                : QString::number(*f.real, 'g', 6));
    }
    writer.writeEndElement();
}

void NodeCommandPretreat::readParms(const QDomElement& element, const QString& tag, const ParmFields& fields)
{
    const QDomElement e = element.firstChildElement(tag);
    if (e.isNull())
        return;
    for (const ParmField& f : fields) {
        // The whole text must be a number of the field's type: "12.5" for an integer field gives
        // 0, not 12.
        const QString text = e.attribute(f.name);
        if (f.integer)
            *f.integer = text.toInt();
        else
            *f.real = text.toDouble();
    }
}

NodeCommandPretreatSmoothing::NodeCommandPretreatSmoothing(NodeBase* parent)
    : NodeCommandPretreat(tr("Smoothing"), parent)
{
    // Runs after the base constructor and replaces the general code. A class derived from this one
    // replaces it again in its own constructor.
    m_nNodeType = NT_NodeCommandPretreatSmoothing;
}

NodeCommandPretreatSmoothing::~NodeCommandPretreatSmoothing()
{
    EmitSignal_aboutToBeDeleted();
}

NodeCommandPretreatDerivative::NodeCommandPretreatDerivative(NodeBase* parent)
    : NodeCommandPretreat(tr("Derivative"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatDerivative;
}

NodeCommandPretreatDerivative::~NodeCommandPretreatDerivative()
{
    EmitSignal_aboutToBeDeleted();
}

// Takes no name, so the derived alignment commands replace "Alignment" through setNameAndTag.
NodeCommandPretreatAliment::NodeCommandPretreatAliment(NodeBase* parent)
    : NodeCommandPretreat(tr("Alignment"), parent)
{
    m_nNodeType = NT_NodeCommandPretreatAliment;
}

NodeCommandPretreatAliment::~NodeCommandPretreatAliment()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
