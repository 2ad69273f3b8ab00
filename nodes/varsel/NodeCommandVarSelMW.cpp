/*
 * Selects variables by the error of models fitted on a moving window, for several model types told
 * apart by a table row. setParm corrects and stores the settings, Apply2Matrix runs the row's
 * routine through the base's runFrame and keeps the error matrices, the window positions and the
 * variable count, and reSelectVar turns these into variable indices. A new selection thus needs no
 * new models, but it does need all of those results to come from the same run.
 */
#include "varsel/NodeCommandVarSelMW.h"

#include "commands/ModelCommandSummary.h"

#include <QCoreApplication>

namespace VLT {
namespace Interfaces {

// Only a reference to the row is held, so it must outlive the command.
NodeCommandVarSelMW::NodeCommandVarSelMW(const QString& name, NodeBase* parent, const Spec& spec)
    : NodeCommandVarSelXY(name, parent), m_spec(spec)
{
}

NodeCommandVarSelMW::~NodeCommandVarSelMW()
{
    EmitSignal_aboutToBeDeleted();
}

bool NodeCommandVarSelMW::setParm(int maxPC, int wndSize, int algorithm,
                                  VLT::CDataPretreat::CenterMethod centerMethod,
                                  VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    // Only negative values are replaced, so a count of 0 stays 0. The window is then made odd,
    // which gives it a centre variable: 10 becomes 11, 0 becomes 1, and -1 becomes 15.
    nMaxPC = maxPC < 0 ? 5 : maxPC;
    nWndSize = wndSize < 0 ? 15 : wndSize;
    if (nWndSize % 2 == 0)
        ++nWndSize;
    PLS_Algorithm = algorithm;
    CenterMethod = centerMethod;
    ScaleMethod = scaleMethod;

    const char* context = metaObject()->className();
    SetDescription((m_spec.pcr ? ModelCommandSummary::pcrAlgorithmLine(context, 1, PLS_Algorithm)
                               : ModelCommandSummary::plsAlgorithmLine(context, 1, PLS_Algorithm))
                   + ModelCommandSummary::maxPCLine(context, 2, nMaxPC)
                   + QCoreApplication::translate(context, "%1  WndSize %2\n").arg(3).arg(nWndSize)
                   + ModelCommandSummary::centerLine(context, 4, CenterMethod)
                   + ModelCommandSummary::scaleLine(context, 5, ScaleMethod));
    return true;
}

bool NodeCommandVarSelMW::reSelectVar()
{
    // Discriminant models are judged by ERROR, the others by RMSEF; the smaller value is the
    // better one in both.
    const arma::Mat<double>& errors = m_spec.discriminant ? ERROR : RMSEF;
    // A window of one variable leaves no component count to judge by.
    if (errors.n_rows == 0 || errors.n_cols == 0)
        return false;
    // Rows stand for the variables from the offset on; the routines give one
    // row per variable, a stored matrix may hold more rows than variables.
    const long long offset = (static_cast<long long>(VarTotalNum) - static_cast<long long>(errors.n_rows)) / 2;
    // Turns variable indices into rows of the error matrix and drops those before its first row.
    // With 100 variables and 86 rows the offset is 7, so variable 10 becomes row 3 and variable 3
    // is dropped. With 104 rows it is -2, and variable 0 becomes row 2.
    auto toRows = [offset](const arma::Col<unsigned int>& indices) {
        std::vector<unsigned int> rows;
        for (const unsigned int i : indices)
            if (static_cast<long long>(i) - offset >= 0)
                rows.push_back(unsigned(static_cast<long long>(i) - offset));
        return arma::Col<unsigned int>(rows);
    };
    VarSelThresholdRule rule;
    rule.largerIsBetter = false;
    arma::Col<unsigned int> rows;
    // Only the last column is judged. The rule counts in rows, so the forced lists are converted
    // before it sees them.
    rule.select(arma::rowvec(errors.col(errors.n_cols - 1).t()), fThreShold, nMaxSelVarNum, toRows(vForcInclude),
                toRows(vForcExclude), rows);
    // Window positions are 1-based variable numbers.
    for (unsigned int& w : rows)
        if (w < WP.n_elem && WP[w] > 0)
            w = WP[w] - 1;
    // The entries are now 0-based variable indices: a row whose window position is 12 has become
    // 11. A row beyond WP, or with 0 there, keeps its row number.
    vSelectedIndex = rows;
    return true;
}

int NodeCommandVarSelMW::Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                                      const VLT_VeltraneDLL_Control_Data& control)
{
    auto compute = [this, &control](const arma::mat& x, const arma::mat& y) {
        const Call call{x,
                        y,
                        nMaxPC,
                        nWndSize,
                        RMSEF,
                        ERROR,
                        WP,
                        VLT::CDataPretreat::CenterMethod(CenterMethod),
                        VLT::CDataPretreat::ScaleMethod(ScaleMethod),
                        PLS_Algorithm,
                        control,
                        this};
        const int code = m_spec.run(call);
        // Updated on success only, since reSelectVar derives its row offset from this count.
        if (code == 0)
            VarTotalNum = int(x.n_cols);
        return code;
    };
    return runFrame(matrix, yNames, bReapply, m_spec.texts, compute, m_spec.responses);
}

void NodeCommandVarSelMW::copyFrom(const NodeCommandVarSel& src, bool withFrame)
{
    NodeCommandVarSelXY::copyFrom(src, withFrame);
    if (!sameClass(src))
        return;
    const auto& o = static_cast<const NodeCommandVarSelMW&>(src);
    // The source values have already been corrected, so this pass changes none of them; it also
    // rebuilds the description.
    setParm(o.nMaxPC, o.nWndSize, o.PLS_Algorithm, o.getCenterMethod(), o.getScaleMethod());
    RMSEF = o.RMSEF;
    ERROR = o.ERROR;
    WP = o.WP;
    VarTotalNum = o.VarTotalNum;
}

QString NodeCommandVarSelMW::classElement() const
{
    return QString::fromLatin1(m_spec.element);
}

void NodeCommandVarSelMW::classFields(VarSelFields& f)
{
    // Two of the family keep no component count in the file: they come back
    // with their default one.
    if (m_spec.savesMaxPC)
        f.integer("nMaxPC", nMaxPC);
    f.integer("nWndSize", nWndSize);
    f.matrix("RMSEF", RMSEF);
    if (m_spec.discriminant)
        f.matrix("ERROR", ERROR);
    f.index("WP", WP);
    f.integer(m_spec.pcr ? "PCR_Algorithm" : "PLS_Algorithm", PLS_Algorithm);
    f.integer("CenterMethod", CenterMethod);
    f.integer("ScaleMethod", ScaleMethod);
    // Stored with the results because reSelectVar needs it to line up rows and variables after
    // loading.
    f.integer("VarTotalNum", VarTotalNum);
}

} // namespace Interfaces
} // namespace VLT
