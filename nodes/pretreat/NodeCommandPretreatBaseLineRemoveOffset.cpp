/*
 * Offers the offset baseline routine as a command: Apply2Matrix supplies the texts and a callback,
 * and runFrame does the rest. It has no parameters, hence no cloning or XML code of its own.
 */
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"

#include "core/NodeFactrory.h"
#include "pretreat/Baseline.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

namespace {
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node,
                                        {NodeBase::NT_NodeCommandPretreatBaseLineRemoveOffset}, []() -> NodeBase* {
                                            return new NodeCommandPretreatBaseLineRemoveOffset(nullptr);
                                        });
} // namespace

NodeCommandPretreatBaseLineRemoveOffset::NodeCommandPretreatBaseLineRemoveOffset(NodeBase* parent)
    : NodeCommandPretreatBaseLineRemove(parent)
{
    // The base constructor has already passed on the group name; this gives the node its own.
    setNameAndTag(tr("Offset"));
    m_nNodeType = NT_NodeCommandPretreatBaseLineRemoveOffset;
}

NodeCommandPretreatBaseLineRemoveOffset::~NodeCommandPretreatBaseLineRemoveOffset()
{
    EmitSignal_aboutToBeDeleted();
}

// The response titles and the reuse flag are ignored, since there are no stored parameters to
// reuse.
int NodeCommandPretreatBaseLineRemoveOffset::Apply2Matrix(NodeMatrix* matrix, QStringList, bool,
                                                          const VLT_VeltraneDLL_Control_Data& control)
{
    const RunTexts texts{tr("Start BaseLineRemove(Offset) to Matrix"), tr("End of BaseLineRemove(Offset) to Matrix"),
                         tr("Failed in Baseline Removal(Offset) to Matrix"), tr("_BaseLineRemove(Offset)"),
                         tr("BaseLineRemoveOffset\n")};
    return runFrame(
        matrix, texts,
        [](const arma::Mat<double>& x, arma::Mat<double>& out) {
            // The routine fills out itself, so nothing is subtracted here; its status, cast to
            // int, becomes the callback's result.
            return int(VLT::CDataPretreat::BaseLine_offSet(x, out, 1));
        },
        control);
}

} // namespace Interfaces
} // namespace VLT
