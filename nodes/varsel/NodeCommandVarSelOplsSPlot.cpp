#include "varsel/NodeCommandVarSelSPlot.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {

const NodeCommandVarSelPlsFit::Spec kSpec{
    NodeCommandVarSelPlsFit::Spec::OPLS,
    NodeCommandVarSelPlsFit::Spec::SPlot,
    "VarSelOplsSPlot",
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOplsSPlot",
                       "Start Variable Selection using S-plot(O-PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOplsSPlot",
                       "End of Variable Selection using S-plot(O-PLS) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOplsSPlot",
                       "Failed in Variable Selection using S-plot(O-PLS) to Matrix"),
     "VarSelOplsSPlot",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOplsSPlot", "VarSelOplsSPlot\n"),
     0x30403,
     NodeBase::NT_NodeVarSelPlot_Splot_OPLS}};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelOplsSPlot},
                                        []() -> NodeBase* { return new NodeCommandVarSelOplsSPlot(nullptr); });

} // namespace

NodeCommandVarSelOplsSPlot::NodeCommandVarSelOplsSPlot(NodeBase* parent)
    : NodeCommandVarSelPlsFit(tr("S-plot(O-PLS)"), parent, &kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelOplsSPlot;
    // Not the dialog's default record: NIPALS, 7 components, mean, standard deviation.
    setParm(VLT::PLS1::PLS_NIPALS, 7, arma::Row<double>(), arma::Row<double>(), VLT::CDataPretreat::Center_Mean,
            VLT::CDataPretreat::Scale_Std);
}

NodeCommandVarSelOplsSPlot::~NodeCommandVarSelOplsSPlot()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
