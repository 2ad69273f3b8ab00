#include "varsel/NodeCommandVarSelSPlot.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {

const NodeCommandVarSelPlsFit::Spec kSpec{
    NodeCommandVarSelPlsFit::Spec::OPLSDA,
    NodeCommandVarSelPlsFit::Spec::SPlot,
    "VarSelOplsDASPlot",
    {QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOplsDASPlot",
                       "Start Variable Selection using S-plot(O-PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOplsDASPlot",
                       "End of Variable Selection using S-plot(O-PLS-DA) to Matrix"),
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOplsDASPlot",
                       "Failed in Variable Selection using S-plot(OPLS-DA) to Matrix"),
     "VarSelOplsDASPlot",
     QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelOplsDASPlot", "VarSelOplsDASPlot\n"),
     0x30404,
     NodeBase::NT_NodeVarSelPlot_Splot_OPLSDA}};

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelOplsDASPlot},
                                        []() -> NodeBase* { return new NodeCommandVarSelOplsDASPlot(nullptr); });

} // namespace

NodeCommandVarSelOplsDASPlot::NodeCommandVarSelOplsDASPlot(NodeBase* parent)
    : NodeCommandVarSelPlsFit(tr("S-plot(O-PLS-DA)"), parent, &kSpec)
{
    m_nNodeType = NT_NodeCommandVarSelOplsDASPlot;
    // Not the dialog's default record: NIPALS, 10 components, mean, standard deviation.
    setParm(VLT::PLS1::PLS_NIPALS, 10, arma::Row<double>(), VLT::CDataPretreat::Center_Mean,
            VLT::CDataPretreat::Scale_Std);
}

NodeCommandVarSelOplsDASPlot::~NodeCommandVarSelOplsDASPlot()
{
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
