/*
 * Runs the CARS selection on a matrix and keeps its full record in m_cars. Apply2Matrix hands the
 * inherited run frame two callables: one lets carspls fill m_cars, the other turns the record's
 * vsel into vSelectedIndex. The constructor and copyFrom both pass settings through setParm and so
 * get the same limits, while classFields exposes the members directly to the project file.
 */
#include "varsel/NodeCommandVarSelCarsPLS.h"

#include "core/NodeFactrory.h"
#include "prefs/NodeDefultValue.h"
#include "varsel/CARS.h"

namespace VLT {
namespace Interfaces {

namespace {

const NodeFactoryRegistrar registration(NodeFactrory::Table::Node, {NodeBase::NT_NodeCommandVarSelCarsPLS},
                                        []() -> NodeBase* { return new NodeCommandVarSelCarsPLS(nullptr); });

// Filled by position in the member order of RunTexts, so swapping two texts still compiles. The
// macro only marks a text; its context must match the class name for the later lookup to find the
// translation. The suffix is not marked.
const NodeCommandVarSel::RunTexts kTexts{
    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelCarsPLS",
                      "Start Variable Selection using CarsPLS to Matrix"),
    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelCarsPLS",
                      "End of Variable Selection using CarsPLS to Matrix"),
    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelCarsPLS", "Failed in CarsPLS to Matrix"),
    "VarSelCarsPLS",
    QT_TRANSLATE_NOOP("VLT::Interfaces::NodeCommandVarSelCarsPLS", "VarSelCarsPLS\n"),
    0x30100,
    NodeBase::NT_NodeVarSelPlot_CarsPLS};

} // namespace

NodeCommandVarSelCarsPLS::NodeCommandVarSelCarsPLS(NodeBase* parent) : NodeCommandVarSelXY(tr("CARS(PLS)"), parent)
{
    m_nNodeType = NT_NodeCommandVarSelCarsPLS;
    const auto& d = NodeDefultValue::Instance()->getVarSelCarsPLS();
    // Replaces the member initialisers, so nRunTimes does not keep its 200 but takes the
    // configured default. Sample index and weights start empty.
    setParm(d.getAlgorithm(), d.getCvType(), d.getCvYOrder(), d.getFold(), d.getMaxPC(), d.getStartIndex(),
            arma::Col<unsigned int>(), d.getMaxRunTimes(), d.getRandSampling(), d.getRatio(), arma::Row<double>(),
            arma::Row<double>(), d.getCenterMethod(), d.getScaleMethod());
}

NodeCommandVarSelCarsPLS::~NodeCommandVarSelCarsPLS()
{
    // Emitted here because m_cars and the other members still exist; they are gone once the base
    // destructors run.
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandVarSelCarsPLS::setParm(int algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold,
                                       int maxPC, int startIndex, const arma::Col<unsigned int>& cvIndex_,
                                       int runTimes, bool randSampling, double ratio_,
                                       const arma::Row<double>& xWeights_, const arma::Row<double>& yWeights_,
                                       VLT::CDataPretreat::CenterMethod centerMethod,
                                       VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    storeCV(algorithm, cvType, cvYOrder, fold, maxPC, startIndex, cvIndex_, xWeights_, yWeights_, centerMethod,
            scaleMethod, true);
    // A count that is too low is replaced, not raised to the limit: 1, 0 and -5 all give 100,
    // while 2 stays 2.
    nRunTimes = runTimes < 2 ? 100 : runTimes;
    bRandSampling = randSampling;
    ratio = ratio_;
    // Comes last because modelSummary is handed no settings and must find them already stored.
    SetDescription(modelSummary(metaObject()->className(), false));
    return true;
}

int NodeCommandVarSelCarsPLS::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                                           const VLT_VeltraneDLL_Control_Data& control)
{
    auto compute = [&](const arma::mat& x, const arma::mat& y) {
        prepareRun(x, y);
        return VLT::CVariableSelection::carspls(x, y, xWeights, yWeights, m_cars, nRunTimes, nMaxPC, nFold,
                                                VLT::CV_Type(m_cvType), VLT::CV_Y_Order(m_cvYOrder), nStartIndex,
                                                cvIndex, bRandSampling, ratio, getCenterMethod(), getScaleMethod(),
                                                control, &NodeBase::CallBackFun, this);
    };
    // The algorithm's own choice, as a column.
    auto select = [this]() {
        vSelectedIndex = arma::Col<unsigned int>(m_cars.vsel.t());
        return true;
    };
    // The selection step is passed explicitly because an empty one means reSelectVar, which this
    // class does not override. With Responses::First, names A, B, C where A is no Y column make B
    // the response.
    return runFrame(matrix, yNames, bReapply, kTexts, compute, Responses::First, select);
}

void NodeCommandVarSelCarsPLS::copyFrom(const NodeCommandVarSel& src, bool withFrame)
{
    // Shared members are copied from any selection command; the class check then makes the cast
    // below valid.
    NodeCommandVarSelXY::copyFrom(src, withFrame);
    if (!sameClass(src))
        return;
    const auto& o = static_cast<const NodeCommandVarSelCarsPLS&>(src);
    // Goes through setParm again, so limits apply to the copy too: a loaded nRunTimes of 1 becomes
    // 100.
    setParm(o.PLS_Algorithm, o.getCVType(), o.getCVYOrder(), o.nFold, o.nMaxPC, o.nStartIndex, o.cvIndex,
            o.nRunTimes, o.bRandSampling, o.ratio, o.xWeights, o.yWeights, o.getCenterMethod(), o.getScaleMethod());
    m_cars = o.m_cars;
}

QString NodeCommandVarSelCarsPLS::classElement() const
{
    return QStringLiteral("VarSelCarsPLS");
}

void NodeCommandVarSelCarsPLS::classFields(VarSelFields& f)
{
    cvHeadFields(f, "PLS_Algorithm");
    // Loading writes straight into these members without setParm's limits. Keys and their order
    // are the stored format.
    f.integer("nRunTimes", nRunTimes);
    f.flag("bRandSampling", bRandSampling);
    f.real("ratio", ratio);
    weightFields(f, true);
    // The prefix keeps the record apart from the settings: m_cars.ratio is a matrix from the run,
    // ratio above is the input value.
    f.integer("VarSel_CARS_CentMethod", m_cars.CentMethod);
    f.integer("VarSel_CARS_ScaleMethod", m_cars.ScaleMethod);
    f.matrix("VarSel_CARS_W", m_cars.W);
    f.matrix("VarSel_CARS_RMSECV", m_cars.RMSECV);
    f.matrix("VarSel_CARS_RMSECV_min", m_cars.RMSECV_min);
    f.matrix("VarSel_CARS_Q2_max", m_cars.Q2_max);
    f.index("VarSel_CARS_iterOPT", m_cars.iterOPT);
    f.index("VarSel_CARS_optLV", m_cars.optLV);
    f.matrix("VarSel_CARS_ratio", m_cars.ratio);
    f.index("VarSel_CARS_vsel", m_cars.vsel);
}

} // namespace Interfaces
} // namespace VLT
