/*
 * Runs one of four PLS-type fits without cross-validation, keeps the score tables the command
 * needs and selects variables from them. The Spec decides both the fit and the score, so the
 * methods branch on it instead of being overridden. Apply2Matrix passes fit() to runFrame; fit()
 * stores the tables on success, and reSelectVar() reads the last row of the chosen one. Because
 * the tables stay in the node, are copied with it and are listed among its fields, a new threshold
 * needs no new fit.
 */
#include "varsel/NodeCommandVarSelPlsFit.h"

#include "core/Msg.h"
#include "opls/OPLSDAFit.h"
#include "opls/OPLSFit.h"
#include "pls/PLS1Fit.h"
#include "pls/PLSDAFit.h"

namespace VLT {
namespace Interfaces {

// Keeps only the pointer, so the Spec must outlive the node.
NodeCommandVarSelPlsFit::NodeCommandVarSelPlsFit(const QString& name, NodeBase* parent, const Spec* spec)
    : NodeCommandVarSelXY(name, parent), m_spec(spec)
{
}

NodeCommandVarSelPlsFit::~NodeCommandVarSelPlsFit()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandVarSelPlsFit::isDiscriminant() const
{
    return m_spec && (m_spec->fit == Spec::PLSDA || m_spec->fit == Spec::OPLSDA);
}

// With a null spec this is false and so is isDiscriminant(); one is not simply the opposite of the
// other.
bool NodeCommandVarSelPlsFit::hasYWeights() const
{
    return m_spec && !isDiscriminant();
}

bool NodeCommandVarSelPlsFit::setParm(VLT::PLS1::PLS_Algorithm algorithm, int maxPC,
                                      const arma::Row<double>& xWeights_, const arma::Row<double>& yWeights_,
                                      VLT::CDataPretreat::CenterMethod centerMethod,
                                      VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    storeModel(algorithm, maxPC, xWeights_, yWeights_, centerMethod, scaleMethod);
    // metaObject() is virtual: inside a base constructor it would yield the base's class name, so
    // defaults have to be set from the concrete command's constructor.
    SetDescription(modelSummary(metaObject()->className(), false));
    return true;
}

bool NodeCommandVarSelPlsFit::setParm(VLT::PLS1::PLS_Algorithm algorithm, int maxPC,
                                      const arma::Row<double>& xWeights_,
                                      VLT::CDataPretreat::CenterMethod centerMethod,
                                      VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    return setParm(algorithm, maxPC, xWeights_, arma::Row<double>(), centerMethod, scaleMethod);
}

bool NodeCommandVarSelPlsFit::reSelectVar()
{
    if (!m_spec)
        return false;
    VarSelThresholdRule rule;
    const arma::Mat<double>& table =
        m_spec->score == Spec::VIP ? VIP : m_spec->score == Spec::SR ? SR : xLoading;
    // Also protects the row index below: n_rows is unsigned, and 0 - 1 would wrap to a huge
    // number.
    if (table.n_cols == 0 || table.n_rows == 0)
        return false;
    // A copy, so taking absolute values below leaves the signs in xLoading intact.
    arma::rowvec score = table.row(table.n_rows - 1);
    if (m_spec->score == Spec::SPlot) {
        // Ranks by size, not direction: loadings of -0.8 and 0.3 become 0.8 and 0.3, and the first
        // leads. No absolute value is below 0, the score given to excluded variables.
        score = arma::abs(score);
        rule.excludedScore = 0.0;
    }
    return selectByThreshold(score, rule);
}

int NodeCommandVarSelPlsFit::fit(const arma::Mat<double>& x, const arma::Mat<double>& y)
{
    // Comes before the fits, which read these members. The y weights are left out for the
    // discriminant fits, which do not take them.
    fillWeights(xWeights, x.n_cols);
    if (hasYWeights())
        fillWeights(yWeights, y.n_cols);

    const auto center = VLT::CDataPretreat::CenterMethod(CenterMethod);
    const auto scale = VLT::CDataPretreat::ScaleMethod(ScaleMethod);
    const auto algorithm = VLT::PLS1::PLS_Algorithm(PLS_Algorithm);
    // The S-plot always asks for NIPALS; VIP and SR pass what they keep.
    const auto splotAlgorithm = m_spec->score == Spec::SPlot ? VLT::PLS1::PLS_NIPALS : algorithm;
    // Called only when a fit returns 0, so a failed run leaves the earlier tables in place. An
    // SPlot spec needs an OPLS or OPLSDA fit: the PLS branches pass empty loadings, and
    // reSelectVar() would then return false.
    auto keep = [this](const arma::mat& vip, const arma::mat& sr, const arma::mat& loadings, const arma::mat& cov,
                       const arma::mat& corr) {
        switch (m_spec->score) {
        case Spec::VIP: VIP = vip; break;
        case Spec::SR: SR = sr; break;
        case Spec::SPlot:
            xLoading = loadings;
            CovTX = cov;
            CorrTX = corr;
            break;
        }
    };

    // Remains the result if the spec's fit matches no case.
    int code = -1;
    switch (m_spec->fit) {
    case Spec::PLS: {
        VLT::PLS1::PLS1_NoCV record;
        code = VLT::PLS1::pls(x, y, xWeights, yWeights, record, nMaxPC, center, scale, algorithm);
        if (code == 0)
            keep(record.VIP, record.SR, {}, {}, {});
        break;
    }
    case Spec::PLSDA: {
        VLT::PLS1::PLS1_LDA_NoCV record;
        code = VLT::PLS1::plslda(x, y, xWeights, record, nMaxPC, center, scale, PLS_Algorithm,
                                 VLT::PLS1::PLS_NIPALS);
        if (code == 0)
            keep(record.VIP, record.SR, {}, {}, {});
        break;
    }
    case Spec::OPLS: {
        VLT::PLS1::OPLS1_NoCV record;
        code = VLT::PLS1::opls(x, y, xWeights, yWeights, record, nMaxPC, center, scale, splotAlgorithm);
        if (code == 0)
            keep(record.VIP, record.SR, record.xLoadings, record.CovTX, record.CorrTX);
        break;
    }
    case Spec::OPLSDA: {
        VLT::PLS1::OPLS1_LDA_NoCV record;
        code = VLT::PLS1::oplslda(x, y, xWeights, record, nMaxPC, 0, center, scale, splotAlgorithm);
        if (code == 0)
            keep(record.VIP, record.SR, record.xLoadings, record.CovTX, record.CorrTX);
        break;
    }
    }
    // After their checks the PLS fits fail only where no component can be
    // formed: the run says why before it reports the failure.
    if (code == VLT::Failed && (m_spec->fit == Spec::PLS || m_spec->fit == Spec::PLSDA))
        emit reportMsg(QSharedPointer<Msg>::create(
            tr("No component could be formed: X does not vary, or nothing of it covaries with the response "
               "(X'y is zero up to its rounding)."),
            Msg::Error, m_spec->texts.operation));
    return code;
}

int NodeCommandVarSelPlsFit::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                                          const VLT_VeltraneDLL_Control_Data& control)
{
    // fit() and the texts use m_spec unchecked, so a null spec has to leave here.
    if (!m_spec)
        return NodeCommandVarSelXY::Apply2Matrix(matrix, yNames, bReapply, control);
    // The fits take no control record: pause and stop act around the command.
    return runFrame(matrix, yNames, bReapply, m_spec->texts,
                    [this](const arma::Mat<double>& x, const arma::Mat<double>& y) { return fit(x, y); });
}

void NodeCommandVarSelPlsFit::copyFrom(const NodeCommandVarSel& src, bool withFrame)
{
    NodeCommandVarSelXY::copyFrom(src, withFrame);
    // The check must precede the static_cast; a source of another class gives only what the base
    // copies.
    if (!m_spec || !sameClass(src))
        return;
    const auto& o = static_cast<const NodeCommandVarSelPlsFit&>(src);
    // Going through setParm rebuilds the description along with the values.
    setParm(VLT::PLS1::PLS_Algorithm(o.PLS_Algorithm), o.nMaxPC, o.xWeights, o.yWeights, o.getCenterMethod(), o.getScaleMethod());
    VIP = o.VIP;
    SR = o.SR;
    xLoading = o.xLoading;
    CovTX = o.CovTX;
    CorrTX = o.CorrTX;
}

QString NodeCommandVarSelPlsFit::classElement() const
{
    return m_spec ? QString::fromLatin1(m_spec->element) : QString();
}

// Needs a non-null m_spec. The strings name the stored values, so renaming one breaks the match
// with projects already saved.
void NodeCommandVarSelPlsFit::classFields(VarSelFields& f)
{
    f.integer("PLS_Algorithm", PLS_Algorithm);
    f.integer("nMaxPC", nMaxPC);
    weightFields(f, hasYWeights());
    switch (m_spec->score) {
    case Spec::VIP: f.matrix("VIP", VIP); break;
    case Spec::SR: f.matrix("SR", SR); break;
    case Spec::SPlot:
        f.matrix("xLoading", xLoading);
        f.matrix("CovTX", CovTX);
        f.matrix("CorrTX", CorrTX);
        break;
    }
}

} // namespace Interfaces
} // namespace VLT
