/*
 * Runs margin influence analysis with support-vector models, for classification or regression as
 * the table row says. setParm stores the settings, Apply2Matrix passes them to mia4svc or mia4svr
 * through the base's runFrame, and the results land in m_svc or m_svr. reSelectVar then works from
 * the p-values of that record, and classFields passes settings and record through one field object
 * for both reading and writing. The regression flag must pick the same record in all of these
 * places.
 */
#include "varsel/NodeCommandVarSelMIA.h"

#include "commands/ModelCommandSummary.h"
#include "varsel/VarSelCVParameters.h"

#include <type_traits>

namespace VLT {
namespace Interfaces {

namespace {

// Tells at compile time whether a record has an AUC member: the specialisation below drops out
// when R::AUC does not exist, which leaves this false default.
template<class R, class = void> struct HasAccuracy : std::false_type {};
template<class R> struct HasAccuracy<R, std::void_t<decltype(R::AUC)>> : std::true_type {};

// Both records are kept under the classification record's key prefix.
template<class R>
void recordFields(R& r, VarSelFields& f)
{
    f.setPrefix(QStringLiteral("VarSel_MIA_4_SVC_"));
    f.integer("CentMethod", r.CentMethod);
    f.integer("ScaleMethod", r.ScaleMethod);
    f.flag("OBJ", r.OBJ);
    f.real("C", r.C);
    f.real("alpha", r.alpha);
    f.integer("Q", r.Q);
    f.integer("N", r.N);
    f.integer("K", r.K);
    f.index("T", r.T);
    f.bytes("modelVar", r.modelVar);
    f.column("DMEAN", r.DMEAN);
    f.column("pvalue", r.pvalue);
    f.index("VarOrder", r.VarOrder);
    f.column("margin", r.margin);
    // The branch not taken is never instantiated, so a record needs just the one of AUC and RMSE
    // that it declares.
    if constexpr (HasAccuracy<R>::value)
        f.column("AUC", r.AUC);
    else
        f.column("RMSE", r.RMSE);
    f.column("cv", r.cv);
    f.column("Copt", r.Copt);
    f.setPrefix(QString());
}

} // namespace

// The base stores a reference to spec, not a copy, so the row must live as long as the command;
// the concrete commands pass namespace-level constants.
NodeCommandVarSelMIA::NodeCommandVarSelMIA(const QString& name, NodeBase* parent, const Spec& spec)
    : NodeCommandVarSelXY(name, parent), m_spec(spec)
{
}

NodeCommandVarSelMIA::~NodeCommandVarSelMIA()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandVarSelMIA::setParm(const svm_parameter& svm, int varNumEachTime, int runTimes, int marginOrACC,
                                   bool mtc, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold,
                                   int startIndex, const arma::Col<unsigned int>& cvIndex_,
                                   const arma::Row<double>& xWeights_, const arma::Row<double>& yWeights_,
                                   VLT::CDataPretreat::CenterMethod centerMethod,
                                   VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    m_svm.assign(svm);
    nVarNumEachTime = varNumEachTime;
    nRunTimes = runTimes;
    nMargin_or_ACC = marginOrACC;
    bMTC = mtc;
    m_cvType = cvType;
    m_cvYOrder = cvYOrder;
    nFold = fold;
    nStartIndex = startIndex;
    cvIndex = cvIndex_;
    xWeights = xWeights_;
    yWeights = yWeights_;
    CenterMethod = centerMethod;
    ScaleMethod = scaleMethod;
    // metaObject is virtual, so the translation context is the concrete class only when setParm
    // runs after the base constructors, as it does from a derived constructor's body.
    const char* context = metaObject()->className();
    SetDescription(ModelCommandSummary::centerLine(context, 1, CenterMethod)
                   + ModelCommandSummary::scaleLine(context, 2, ScaleMethod));
    return true;
}

bool NodeCommandVarSelMIA::setParm(const svm_parameter& svm, int varNumEachTime, int runTimes, int marginOrACC,
                                   bool mtc, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold,
                                   int startIndex, const arma::Col<unsigned int>& cvIndex_,
                                   const arma::Row<double>& xWeights_, VLT::CDataPretreat::CenterMethod centerMethod,
                                   VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    // Leaves the response weights empty, which the classification path neither fills nor passes
    // on.
    return setParm(svm, varNumEachTime, runTimes, marginOrACC, mtc, cvType, cvYOrder, fold, startIndex, cvIndex_,
                   xWeights_, arma::Row<double>(), centerMethod, scaleMethod);
}

bool NodeCommandVarSelMIA::reSelectVar()
{
    VarSelThresholdRule rule;
    rule.largerIsBetter = false;
    // The unused record stays at its default, so the flag has to choose the one that the analysis
    // filled.
    const arma::vec& p = m_spec.regression ? m_svr.pvalue : m_svc.pvalue;
    return selectByThreshold(arma::rowvec(p.t()), rule);
}

int NodeCommandVarSelMIA::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                                       const VLT_VeltraneDLL_Control_Data& control)
{
    auto compute = [&](const arma::mat& x, const arma::mat& y) {
        VarSelModelParameters::fillWeights(xWeights, x.n_cols);
        if (m_spec.regression)
            VarSelModelParameters::fillWeights(yWeights, y.n_cols);
        // A fold index is kept as long as it has one entry per sample and is rebuilt otherwise:
        // one made for 60 samples serves another matrix of 60 rows, but a matrix of 80 rows gets a
        // new one. It must be ready before either routine below receives it.
        if (cvIndex.n_elem != x.n_rows)
            VLT::Gfun::makeCVindex(getCVType(), nFold, nStartIndex, int(x.n_rows), cvIndex);
        // The setting is an integer but the routines take a flag: 0 gives false, while 1 or any
        // other value gives true.
        const bool objective = nMargin_or_ACC != 0;
        if (m_spec.regression)
            return VLT::CVariableSelection::mia4svr(
                x, y, xWeights, yWeights, m_svm.get(), nVarNumEachTime, nRunTimes, arma::Col<unsigned int>(),
                objective, bMTC, fThreShold, m_svr, nFold, getCVType(), getCVYOrder(), nStartIndex, cvIndex,
                getCenterMethod(), getScaleMethod(), control, &NodeBase::CallBackFun, this);
        return VLT::CVariableSelection::mia4svc(x, y, xWeights, m_svm.get(), nVarNumEachTime, nRunTimes,
                                                arma::Col<unsigned int>(), objective, bMTC, fThreShold, m_svc, nFold,
                                                getCVType(), getCVYOrder(), nStartIndex, cvIndex, getCenterMethod(),
                                                getScaleMethod(), control, &NodeBase::CallBackFun, this);
    };
    // The lambda refers to members and to control, so it is valid only during this call. Its
    // return value is the library's own code.
    return runFrame(matrix, yNames, bReapply, m_spec.texts, compute);
}

void NodeCommandVarSelMIA::copyFrom(const NodeCommandVarSel& src, bool withFrame)
{
    NodeCommandVarSelXY::copyFrom(src, withFrame);
    // A source of another class shares just the base part; the cast below is valid only past this
    // test.
    if (!sameClass(src))
        return;
    const auto& o = static_cast<const NodeCommandVarSelMIA&>(src);
    setParm(o.m_svm.get(), o.nVarNumEachTime, o.nRunTimes, o.nMargin_or_ACC, o.bMTC, o.getCVType(), o.getCVYOrder(),
            o.nFold, o.nStartIndex, o.cvIndex, o.xWeights, o.yWeights, o.getCenterMethod(), o.getScaleMethod());
    // Both records are copied, though one command fills only one of them, which spares a case on
    // the flag.
    m_svc = o.m_svc;
    m_svr = o.m_svr;
}

QString NodeCommandVarSelMIA::classElement() const
{
    return QString::fromLatin1(m_spec.element);
}

void NodeCommandVarSelMIA::classFields(VarSelFields& f)
{
    f.integer("CV_Type", m_cvType);
    f.integer("CV_Y_Order", m_cvYOrder);
    f.integer("nFold", nFold);
    f.integer("nStartIndex", nStartIndex);
    f.index("cvIndex", cvIndex);
    f.integer("nRunTimes", nRunTimes);

    // Works on a shallow copy so that the field object can bind to plain struct members. When
    // reading, the new values take effect only through the assign further down.
    svm_parameter s = m_svm.get();
    f.integer("svm_parameter_svmType", s.svm_type);
    f.integer("svm_parameter_kernelType", s.kernel_type);
    f.integer("svm_parameter_degree", s.degree);
    f.real("svm_parameter_gamma", s.gamma);
    f.real("svm_parameter_coef0", s.coef0);
    f.real("svm_parameter_cache_size", s.cache_size);
    f.real("svm_parameter_eps", s.eps);
    f.real("svm_parameter_C", s.C);
    f.integer("svm_parameter_nr_weight", s.nr_weight);
    // Fetched before the count is tested, so that writing has the current bytes at hand and
    // reading has variables to fill.
    QByteArray labels = m_svm.labelBytes();
    QByteArray weights = m_svm.weightBytes();
    // The class weights travel only with a positive count.
    if (s.nr_weight > 0) {
        f.text64("weight_label", labels);
        f.text64("weight", weights);
    }
    f.real("svm_parameter_nu", s.nu);
    f.real("svm_parameter_p", s.p);
    f.integer("svm_parameter_shrinking", s.shrinking);
    f.integer("svm_parameter_probability", s.probability);
    if (f.reading()) {
        // libsvm reads nr_weight entries of both arrays: keep no more than each holds.
        const int count = s.nr_weight;
        // After a read, nr_weight is the new count while the pointers still lead to the arrays
        // from before it. With a stored count of 3 and 2 old entries, assigning at once would go
        // past their end. So the count is set aside, the struct is assigned with no weights, and
        // the bytes that were read are added last.
        s.nr_weight = 0;
        s.weight_label = nullptr;
        s.weight = nullptr;
        m_svm.assign(s);
        m_svm.setWeightBytes(count, labels, weights);
    }

    f.integer("nVarNumEachTime", nVarNumEachTime);
    f.integer("nMargin_or_ACC", nMargin_or_ACC);
    f.flag("bMTC", bMTC);
    f.row("xWeights", xWeights);
    if (m_spec.regression)
        f.row("yWeights", yWeights);
    f.integer("CenterMethod", CenterMethod);
    f.integer("ScaleMethod", ScaleMethod);
    // Chooses the same record as the analysis, so a command stores only the results that belong to
    // its kind.
    if (m_spec.regression)
        recordFields(m_svr, f);
    else
        recordFields(m_svc, f);
}

} // namespace Interfaces
} // namespace VLT
