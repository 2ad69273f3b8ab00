#include "pretreat/NodeCommandPretreat.h"

#include "core/NodeFactrory.h"
#include "core/Progress.h"
#include "matrix/NodeMatrix.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(
    NodeFactrory::Table::Node,
    {NodeBase::NT_NodeCommandPretreat},
    []() -> NodeBase* {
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
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreat::Apply2Matrix(NodeMatrix*, QStringList, bool, const VLT_VeltraneDLL_Control_Data&)
{
    return -1;
}

int NodeCommandPretreat::runFrame(NodeMatrix* matrix, const RunTexts& texts, const Compute& compute,
                                  const VLT_VeltraneDLL_Control_Data& control)
{
    if (!matrix)
        return -2;
    // A long pretreatment honours the caller's pause and stop before it starts.
    VLT_VeltraneDLL_CallBackFun_Data progress;
    if (VLT::Gfun::CheckCancleOrPause(0, 1, std::string(), false, progress, control, nullptr, nullptr) != 0)
        return -3;

    const int operation = int(GetNodeType());
    emit reportMsg(QSharedPointer<Msg>::create(texts.start + matrix->GetName(), Msg::Information, operation));

    arma::Mat<double> result;
    const arma::Mat<double>* x = matrix->getMat();
    const int code = x ? compute(*x, result) : -2;
    if (code != 0) {
        emit reportMsg(QSharedPointer<Msg>::create(texts.failure + matrix->GetName(), Msg::Error, operation));
        return -1;
    }

    emit reportMsg(QSharedPointer<Msg>::create(texts.end + matrix->GetName(), Msg::Information, operation));
    matrix->setMat(result);
    matrix->SetName(matrix->GetName() + texts.suffix);
    matrix->NameChangedSetDescription(matrix);
    if (NodeBase* history = matrix->GetSubNode(NT_NodeBatchTreatment, true)) {
        if (NodeBase* copy = Clone())
            history->PushBackChildNode(copy);
    }
    matrix->addAdditionalInfo(texts.history + GetDescription(), NodeMatrixInfo::Pretreat);
    return 0;
}

NodeCommandPretreatSmoothing::NodeCommandPretreatSmoothing(NodeBase* parent)
    : NodeCommandPretreat(tr("Smoothing"), parent)
{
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
