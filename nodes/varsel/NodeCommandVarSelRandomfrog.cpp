/*
 * Runs the random frog search for PLS or PLS-DA and selects variables by their selection
 * probability. Apply2Matrix wraps the library call in a lambda for runFrame, with the Spec
 * choosing between the two searches. The result lives in m_frog, which reSelectVar(), copyFrom()
 * and classFields() all use. Only the subset matrix changes its element type on the way to the
 * project file.
 */
#include "varsel/NodeCommandVarSelRandomfrog.h"


namespace VLT {
namespace Interfaces {

namespace {

// Rebuilds a sparse matrix with another element type from its nonzero entries, so the cost follows
// their number and not the full size.
template<class To, class From>
arma::SpMat<To> converted(const arma::SpMat<From>& m)
{
    arma::umat locations(2, m.n_nonzero);
    arma::Col<To> values(m.n_nonzero);
    arma::uword k = 0;
    for (auto it = m.begin(); it != m.end(); ++it, ++k) {
        locations(0, k) = it.row();
        locations(1, k) = it.col();
        values[k] = To(*it);
    }
    // The sizes are given explicitly because empty outer rows and columns leave no entry: a 3 x 4
    // matrix with its one nonzero at (0, 2) would otherwise shrink to 1 x 3.
    return arma::SpMat<To>(locations, values, m.n_rows, m.n_cols);
}

} // namespace

// m_spec is a reference, so the caller's Spec must live as long as the node.
NodeCommandVarSelRandomfrog::NodeCommandVarSelRandomfrog(const QString& name, NodeBase* parent, const Spec& spec)
    : NodeCommandVarSelXY(name, parent), m_spec(spec)
{
}

NodeCommandVarSelRandomfrog::~NodeCommandVarSelRandomfrog()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandVarSelRandomfrog::setParm(int algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold,
                                          int maxPC, int startIndex, const arma::Col<unsigned int>& cvIndex_,
                                          int runTimes, int initVarNum, int regcoefSr,
                                          const arma::Row<double>& xWeights_, const arma::Row<double>& yWeights_,
                                          VLT::CDataPretreat::CenterMethod centerMethod,
                                          VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    storeCV(algorithm, cvType, cvYOrder, fold, maxPC, startIndex, cvIndex_, xWeights_, yWeights_, centerMethod,
            scaleMethod, true);
    nRunTimes = runTimes < 2 ? 100 : runTimes;
    nInitVarNum = initVarNum;
    regcoef_sr = regcoefSr;
    SetDescription(modelSummary(metaObject()->className(), false));
    return true;
}

bool NodeCommandVarSelRandomfrog::reSelectVar()
{
    // The probabilities are a column and the selection takes a row, hence the transpose.
    return selectByThreshold(arma::rowvec(m_frog.probability.t()));
}

int NodeCommandVarSelRandomfrog::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                                              const VLT_VeltraneDLL_Control_Data& control)
{
    // Captures control by reference, so runFrame has to call it before Apply2Matrix returns.
    auto compute = [&](const arma::mat& x, const arma::mat& y) {
        // Must stay ahead of the searches, which read the weight and cross-validation members.
        prepareRun(x, y);
        const auto algorithm = VLT::PLS1::PLS_Algorithm(PLS_Algorithm);
        // Both searches write straight into m_frog; the PLS-DA one takes an extra argument before
        // it, fixed at 0.
        if (m_spec.discriminant)
            return VLT::CVariableSelection::randomfrog_plsda(
                x, y, xWeights, yWeights, 0, m_frog, nMaxPC, nRunTimes, nInitVarNum, regcoef_sr, nFold,
                getCVType(), getCVYOrder(), nStartIndex, cvIndex, getCenterMethod(), getScaleMethod(), algorithm,
                control, &NodeBase::CallBackFun, this);
        return VLT::CVariableSelection::randomfrog_pls(x, y, xWeights, yWeights, m_frog, nMaxPC, nRunTimes,
                                                       nInitVarNum, regcoef_sr, nFold, getCVType(), getCVYOrder(),
                                                       nStartIndex, cvIndex, getCenterMethod(), getScaleMethod(),
                                                       algorithm, control, &NodeBase::CallBackFun, this);
    };
    return runFrame(matrix, yNames, bReapply, m_spec.texts, compute);
}

void NodeCommandVarSelRandomfrog::copyFrom(const NodeCommandVarSel& src, bool withFrame)
{
    NodeCommandVarSelXY::copyFrom(src, withFrame);
    // Makes the cast below valid: a PLS node does not take over the result of a PLS-DA node.
    if (!sameClass(src))
        return;
    const auto& o = static_cast<const NodeCommandVarSelRandomfrog&>(src);
    setParm(o.PLS_Algorithm, o.getCVType(), o.getCVYOrder(), o.nFold, o.nMaxPC, o.nStartIndex, o.cvIndex,
            o.nRunTimes, o.nInitVarNum, o.regcoef_sr, o.xWeights, o.yWeights, o.getCenterMethod(),
            o.getScaleMethod());
    // Carries the search result over, so the copy can reselect without a new run.
    m_frog = o.m_frog;
}

QString NodeCommandVarSelRandomfrog::classElement() const
{
    return QString::fromLatin1(m_spec.element);
}

void NodeCommandVarSelRandomfrog::classFields(VarSelFields& f)
{
    cvHeadFields(f, "PLS_Algorithm");
    f.integer("nRunTimes", nRunTimes);
    f.integer("nInitVarNum", nInitVarNum);
    f.integer("regcoef_sr", regcoef_sr);
    weightFields(f, true);
    f.integer("random_frog_CentMethod", m_frog.CentMethod);
    f.integer("random_frog_ScaleMethod", m_frog.ScaleMethod);
    f.integer("random_frog_Q", m_frog.Q);
    f.integer("random_frog_N", m_frog.N);
    f.index("random_frog_Vrank", m_frog.Vrank);
    f.column("random_frog_probability", m_frog.probability);
    f.index("random_frog_nVar", m_frog.nVar);
    // The file keeps the 0/1 subset matrix as doubles.
    arma::sp_mat model = converted<double>(m_frog.model);
    f.sparse("random_frog_model", model);
    // f.sparse may have replaced the matrix when a project is read, so the doubles are turned back
    // into the unsigned type of the record; 0 and 1 survive both conversions exactly.
    m_frog.model = converted<unsigned int>(model);
    f.column("random_frogE_RMSEP", m_frog.RMSEP);
}

} // namespace Interfaces
} // namespace VLT
