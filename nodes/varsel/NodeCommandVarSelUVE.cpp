/*
 * Carries out uninformative variable elimination for a whole family of commands, steered by the
 * Spec each one passes in. Parameters go through setParm, Apply2Matrix bundles them into a Call
 * for the spec's run function, and the results land in the record the node owns. Selection,
 * copying and saving then work from that record. A node without a Spec has no record and leaves
 * Apply2Matrix to its base.
 */
#include "varsel/NodeCommandVarSelUVE.h"

#include "commands/ModelCommandSummary.h"
#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {

// Kept for files that hold the family's own node.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelUVE},
                                        []() -> NodeBase* { return new NodeCommandVarSelUVE(QString(), nullptr); });

} // namespace

NodeCommandVarSelUVE::NodeCommandVarSelUVE(const QString&, NodeBase* parent)
    : NodeCommandVarSelXY(tr("UVE"), parent)
{
    m_nNodeType = NT_NodeCommandVarSelUVE;
}

// Keeps only the address of spec, which must outlive the node. Spec and record are set together,
// so a node with the one also has the other.
NodeCommandVarSelUVE::NodeCommandVarSelUVE(NodeBase* parent, const Spec& spec)
    : NodeCommandVarSelUVE(QString(), parent)
{
    m_spec = &spec;
    m_record = spec.makeRecord();
}

NodeCommandVarSelUVE::~NodeCommandVarSelUVE()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandVarSelUVE::setParm(int algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold,
                                   int maxPC, int startIndex, const arma::Col<unsigned int>& cvIndex_,
                                   int noiseVarNum, const arma::Row<double>& xWeights_,
                                   const arma::Row<double>& yWeights_,
                                   VLT::CDataPretreat::CenterMethod centerMethod,
                                   VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    storeCV(algorithm, cvType, cvYOrder, fold, maxPC, startIndex, cvIndex_, xWeights_, yWeights_, centerMethod,
            scaleMethod, false);
    // Both 0 and 1 end up as 1, while 2 and above are kept.
    nNoisVarNum = noiseVarNum < 2 ? 1 : noiseVarNum;

    const char* context = metaObject()->className();
    // The summary is built from the stored members, after storeCV, so it shows adjusted values
    // rather than the raw arguments. Noise count, weights and the index vector do not appear in
    // it.
    const bool pcr = m_spec && m_spec->pcr;
    SetDescription((pcr ? ModelCommandSummary::pcrAlgorithmLine(context, 1, PLS_Algorithm)
                        : ModelCommandSummary::plsAlgorithmLine(context, 1, PLS_Algorithm))
                   + ModelCommandSummary::cvBlockLine(context, 2, m_cvType, nFold)
                   + ModelCommandSummary::cvYOrderLine(context, 3, m_cvYOrder)
                   + ModelCommandSummary::startIndexLine(context, 4, nStartIndex)
                   + ModelCommandSummary::maxPCLine(context, 5, nMaxPC)
                   + ModelCommandSummary::centerLine(context, 6, CenterMethod)
                   + ModelCommandSummary::scaleLine(context, 7, ScaleMethod));
    return true;
}

bool NodeCommandVarSelUVE::reSelectVar()
{
    // Works on the record already held and starts no new fit; without a record it returns false.
    return m_record && selectAboveNoise(*m_record);
}

int NodeCommandVarSelUVE::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                                       const VLT_VeltraneDLL_Control_Data& control)
{
    if (!m_spec)
        return NodeCommandVarSelXY::Apply2Matrix(matrix, yNames, bReapply, control);
    auto compute = [&](const arma::mat& x, const arma::mat& y) {
        // Has to come before the Call, which copies the scalar parameters when it is built and
        // would miss later changes to them.
        prepareRun(x, y);
        const Call call{x,
                        y,
                        nNoisVarNum,
                        fThreShold,
                        xWeights,
                        yWeights,
                        nMaxPC,
                        VLT::CV_Type(m_cvType),
                        VLT::CV_Y_Order(m_cvYOrder),
                        nFold,
                        nStartIndex,
                        cvIndex,
                        VLT::CDataPretreat::CenterMethod(CenterMethod),
                        VLT::CDataPretreat::ScaleMethod(ScaleMethod),
                        PLS_Algorithm,
                        control,
                        this,
                        *m_record};
        return m_spec->run(call);
    };
    return runFrame(matrix, yNames, bReapply, m_spec->texts, compute, m_spec->responses);
}

void NodeCommandVarSelUVE::copyFrom(const NodeCommandVarSel& src, bool withFrame)
{
    NodeCommandVarSelXY::copyFrom(src, withFrame);
    // Without a Spec there is no record to copy, and the cast below is valid only for a source of
    // the same class; otherwise just the base part is copied.
    if (!m_spec || !sameClass(src))
        return;
    const auto& o = static_cast<const NodeCommandVarSelUVE&>(src);
    setParm(o.PLS_Algorithm, o.getCVType(), o.getCVYOrder(), o.nFold, o.nMaxPC, o.nStartIndex, o.cvIndex,
            o.nNoisVarNum, o.xWeights, o.yWeights, o.getCenterMethod(), o.getScaleMethod());
    // Cloned because each node is the sole owner of its record.
    m_record = o.m_record->clone();
}

QString NodeCommandVarSelUVE::classElement() const
{
    return m_spec ? QString::fromLatin1(m_spec->element) : QString();
}

void NodeCommandVarSelUVE::classFields(VarSelFields& f)
{
    // Reads the spec and the record unchecked, so it may be called only on a node built with a
    // Spec.
    cvHeadFields(f, m_spec->pcr ? "PCR_Algorithm" : "PLS_Algorithm");
    f.integer("nNoisVarNum", nNoisVarNum);
    weightFields(f, true);
    f.setPrefix(QLatin1String(m_spec->prefix));
    m_record->fields(f, m_spec->allMembers);
    // Cleared so that fields added later do not carry the record's prefix.
    f.setPrefix(QString());
}

} // namespace Interfaces
} // namespace VLT
