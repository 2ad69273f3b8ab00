/*
 * Shared part of the normalisation nodes: normalize wraps the library call in a function and hands
 * it to runFrame, which supplies the input and output matrices. The derived nodes differ in the
 * method and texts they pass.
 */
#include "pretreat/NodeCommandPretreatNormalize.h"

#include "core/NodeFactrory.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandPretreatNormalize},
                                        []() -> NodeBase* { return new NodeCommandPretreatNormalize(nullptr); });
} // namespace

NodeCommandPretreatNormalize::NodeCommandPretreatNormalize(NodeBase* parent)
    : NodeCommandPretreat(tr("Normalization"), parent)
{
    // Derived constructors run after this one and replace the type value with their own.
    m_nNodeType = NT_NodeCommandPretreatNormalize;
}

NodeCommandPretreatNormalize::~NodeCommandPretreatNormalize()
{
    EmitSignal_aboutToBeDeleted();
}

int NodeCommandPretreatNormalize::normalize(NodeMatrix* matrix, const RunTexts& texts, int method, int peakIndex,
                                            const VLT_VeltraneDLL_Control_Data& control)
{
    // The method travels as an int and is cast back to the enum inside the call; the returned
    // status goes to runFrame as an int.
    return runFrame(
        matrix, texts,
        [method, peakIndex](const arma::Mat<double>& x, arma::Mat<double>& out) {
            return int(
                VLT::CDataPretreat::Normalize(x, out, VLT::CDataPretreat::NormalizeMethod(method), 1, peakIndex));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
