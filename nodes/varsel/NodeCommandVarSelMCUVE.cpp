/*
 * Runs Monte-Carlo variable elimination for a whole family of model types. A command built with a
 * table row owns a record of the matching type; setParm stores the settings, Apply2Matrix bundles
 * them into a Call for the row's run function, and reSelectVar picks variables again from the
 * record. Without a row the object falls back on its base class.
 */
#include "varsel/NodeCommandVarSelMCUVE.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {

// Kept for files that hold the family's own node.
const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelMCUVE},
                                        []() -> NodeBase* { return new NodeCommandVarSelMCUVE(QString(), nullptr); });

} // namespace

NodeCommandVarSelMCUVE::NodeCommandVarSelMCUVE(const QString&, NodeBase* parent)
    : NodeCommandVarSelXY(tr("MC-UVE"), parent)
{
    m_nNodeType = NT_NodeCommandVarSelMCUVE;
}

NodeCommandVarSelMCUVE::NodeCommandVarSelMCUVE(NodeBase* parent, const Spec& spec)
    : NodeCommandVarSelMCUVE(QString(), parent)
{
    // Only the address is kept, so the row must outlive the command. Its makeRecord and run must
    // agree on the record type, because Call::out casts without a check.
    m_spec = &spec;
    m_record = spec.makeRecord();
}

NodeCommandVarSelMCUVE::~NodeCommandVarSelMCUVE()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandVarSelMCUVE::setParm(int algorithm, int maxPC, int times, double ratio, int noiseVarNum,
                                     const arma::Row<double>& xWeights_, const arma::Row<double>& yWeights_,
                                     VLT::CDataPretreat::CenterMethod centerMethod,
                                     VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    storeModel(algorithm, maxPC, xWeights_, yWeights_, centerMethod, scaleMethod);
    nTimes = times > 1 ? times : 100;
    fRatio = ratio;
    nNoisVarNum = noiseVarNum;
    // The class name comes from the virtual metaObject, so it is that of the concrete command only
    // once the base constructors are done. The family's own node has no row and gets the PLS
    // wording.
    SetDescription(modelSummary(metaObject()->className(), m_spec && m_spec->pcr));
    return true;
}

bool NodeCommandVarSelMCUVE::reSelectVar()
{
    return m_record && selectAboveNoise(*m_record);
}

int NodeCommandVarSelMCUVE::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                                         const VLT_VeltraneDLL_Control_Data& control)
{
    if (!m_spec)
        return NodeCommandVarSelXY::Apply2Matrix(matrix, yNames, bReapply, control);
    auto compute = [&](const arma::mat& x, const arma::mat& y) {
        // The weights go to fillWeights with the column counts of this matrix before the Call is
        // built, since the Call refers to these members rather than holding copies.
        fillWeights(xWeights, x.n_cols);
        fillWeights(yWeights, y.n_cols);
        const Call call{x,
                        y,
                        nNoisVarNum,
                        nMaxPC,
                        nTimes,
                        fRatio,
                        xWeights,
                        yWeights,
                        VLT::CDataPretreat::CenterMethod(CenterMethod),
                        VLT::CDataPretreat::ScaleMethod(ScaleMethod),
                        PLS_Algorithm,
                        control,
                        this,
                        *m_record};
        return m_spec->run(call);
    };
    return runFrame(matrix, yNames, bReapply, m_spec->texts, compute);
}

void NodeCommandVarSelMCUVE::copyFrom(const NodeCommandVarSel& src, bool withFrame)
{
    NodeCommandVarSelXY::copyFrom(src, withFrame);
    // The cast below relies on this class test. A row also guarantees a record, as one constructor
    // sets both.
    if (!m_spec || !sameClass(src))
        return;
    const auto& o = static_cast<const NodeCommandVarSelMCUVE&>(src);
    setParm(o.PLS_Algorithm, o.nMaxPC, o.nTimes, o.fRatio, o.nNoisVarNum, o.xWeights, o.yWeights,
            o.getCenterMethod(), o.getScaleMethod());
    // Cloned, because each command owns its record through a unique_ptr.
    m_record = o.m_record->clone();
}

QString NodeCommandVarSelMCUVE::classElement() const
{
    return m_spec ? QString::fromLatin1(m_spec->element) : QString();
}

void NodeCommandVarSelMCUVE::classFields(VarSelFields& f)
{
    // One member is stored under two keys, so the row's pcr flag must match the model type for a
    // file to read back.
    f.integer(m_spec->pcr ? "PCR_Algorithm" : "PLS_Algorithm", PLS_Algorithm);
    f.integer("nMaxPC", nMaxPC);
    f.integer("nTimes", nTimes);
    f.real("fRatio", fRatio);
    f.integer("nNoisVarNum", nNoisVarNum);
    weightFields(f, true);
    f.setPrefix(QLatin1String(m_spec->prefix));
    m_record->fields(f, true);
    f.setPrefix(QString());
}

} // namespace Interfaces
} // namespace VLT
