#pragma once
// The result trees of the O2PLS and O2PLS-DA model nodes, written as tables:
// each result matrix is one row (folder, name, record member, the label rule
// of each side and the calibration blocks it carries), and one builder walks
// the rows in order. The matrices hold copies: the record is gone once the
// run returns. Per-component series (the X residuals, the Y slices) go into
// sub-folders of "Cross-validation" through one routine.

#include "core/Msg.h"
#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"
#include "matrix/NodeMatrix.h"
#include "models/XYModelRun.h"

#include <QSharedPointer>

#include <QStringList>

#include <armadillo>

#include <vector>

namespace VLT {
namespace Interfaces {

class NodeMatrix;

namespace O2PLSResults {

// The translation function of the model node (Node::tr).
using Tr = QString (*)(const char*, const char*, int);

enum class Folder { Results, CrossValidation };
enum class Carry { None, XRows, YColumns };

// How one side of a result matrix is labelled.
struct Labels
{
    enum Kind {
        Samples,      // the calibration's row names and their titles
        Variables,    // the calibration's column names and their titles
        Coefficients, // the variables with "B_0" at the end of every name list
        Response,     // the response name, titled "Y Names"
        Fixed,        // the one label, through tr()
        Counted,      // "PC %1" from first
        Limits,       // the six Hotelling T2 levels under "1-a%", untranslated
        Joined        // "Calibration" and "Validation", empty title
    };
    Kind kind;
    int first = 1;
    bool translated = false; // Counted: the pattern through tr()
    const char* title = nullptr;
    const char* label = nullptr;
};

constexpr Labels samples() { return {Labels::Samples}; }
constexpr Labels variables() { return {Labels::Variables}; }
constexpr Labels coefficients() { return {Labels::Coefficients}; }
constexpr Labels response() { return {Labels::Response}; }
constexpr Labels fixed(const char* label, const char* title) { return {Labels::Fixed, 0, false, title, label}; }
constexpr Labels pcs(int first, const char* title) { return {Labels::Counted, first, false, title, nullptr}; }
constexpr Labels pcsT(int first, const char* title) { return {Labels::Counted, first, true, title, nullptr}; }
constexpr Labels limits() { return {Labels::Limits}; }
constexpr Labels joined() { return {Labels::Joined}; }

// One result matrix: member, or member and second side by side.
template <class Record>
struct Table
{
    Folder folder;
    const char* name;
    const arma::mat Record::*member;
    Labels rows;
    Labels cols;
    Carry carry = Carry::None;
    const arma::mat Record::*countBy = nullptr; // the counted side follows this member's count
    const arma::mat Record::*second = nullptr;
};

// Builds the result matrices under the model's "Results" and
// "Cross-validation" folders from a fitted record.
class VELTRANEQTNODES_EXPORT Builder
{
public:
    Builder(Tr tr, const NodeMatrix& calibration, const QStringList& yNames, NodeBase* results,
            NodeBase* crossValidation, NodeBase* plots);

    template <class Record>
    NodeMatrix* fill(const Table<Record>& t, const Record& r) const
    {
        const arma::mat& m = r.*t.member;
        const arma::mat data = t.second ? arma::join_rows(m, r.*t.second) : m;
        const arma::mat& counted = t.countBy ? r.*t.countBy : m;
        return matrix(t.folder == Folder::Results ? m_results : m_crossValidation, text(t.name), data,
                      side(t.rows, counted.n_rows), side(t.cols, t.countBy ? counted.n_cols : m.n_cols), t.carry);
    }
    template <class Record>
    void fill(const std::vector<Table<Record>>& tables, const Record& r) const
    {
        for (const Table<Record>& t : tables)
            fill(t, r);
    }

    // The whole tree in the order the folders show it: head, the X residual
    // series, xResiduals, the Y residual series, yResiduals, the predicted
    // series, explained (ending with "VIP"), the VIP plot, then tail.
    template <class Record>
    void all(const std::vector<Table<Record>>& head, const std::vector<Table<Record>>& xResiduals,
             const std::vector<Table<Record>>& yResiduals, const std::vector<Table<Record>>& explained,
             const std::vector<Table<Record>>& tail, const Record& r) const
    {
        fill(head, r);
        xSeries("X Residuals", "X Residuals [PC %1]", r.xResiduals);
        xSeries("X Validation Residuals", "X Validation Residuals [PC %1]", r.xResidualsValidation);
        fill(xResiduals, r);
        ySeries("Y Residuals", "Y Residuals [PC %1]", 0, r.yResiduals);
        ySeries("Y Validation Residuals", "Y Residuals Validation (PC-%1)", 0, r.yResidualsValidation);
        ySeries("Y Studentized Residuals", "Y Studentized Residuals (PC-%1)", 1, r.StudentizedResiduals);
        ySeries("Y Studentized Validation Residuals", "Y Studentized Validation Residuals (PC-%1)", 1,
                r.StudentizedResidualsValidation);
        fill(yResiduals, r);
        ySeries("Y Predicted Calibration", "Y Predicted Calibration (PC-%1)", 1, r.YPredicted);
        ySeries("Y Predicted Validation", "Y Predicted Validation (PC-%1)", 1, r.YPredictedValidation);
        ySeries("Y Predicted Error Calibration", "Y Predicted Error Calibration (PC-%1)", 1, r.YPredictedError);
        ySeries("Y Predicted Error Validation", "Y Predicted Error Validation (PC-%1)", 1,
                r.YPredictedErrorValidation);
        NodeMatrix* vip = nullptr;
        for (const Table<Record>& t : explained)
            vip = fill(t, r);
        vipPlot(vip);
        fill(tail, r);
    }

    // One copy of the calibration per residual matrix in sub-folder tag of
    // "Cross-validation", named namePattern with k; a matrix of another shape
    // than the calibration's gives an empty node of that name.
    void xSeries(const char* tag, const char* namePattern, const arma::field<arma::mat>& members) const;
    // One matrix of the samples per slice (its one column) in sub-folder tag,
    // named namePattern with k + offset.
    void ySeries(const char* tag, const char* namePattern, int offset, const arma::cube& slices) const;
    // "VIP-plot" in "Plots": the last row of vip.
    void vipPlot(NodeMatrix* vip) const;

private:
    struct Side
    {
        QVector<QStringList> names;
        QVector<QString> titles;
    };
    Side side(const Labels& l, arma::uword count) const;
    NodeBase* subFolder(const char* tag) const;
    NodeMatrix* matrix(NodeBase* folder, const QString& name, const arma::mat& data, const Side& rows,
                       const Side& cols, Carry carry) const;
    QString text(const char* s) const { return s ? m_tr(s, nullptr, -1) : QString(); }

    Tr m_tr;
    const NodeMatrix& m_calibration;
    QStringList m_yNames;
    NodeBase* m_results;
    NodeBase* m_crossValidation;
    NodeBase* m_plots;
};

// The run both nodes share: the checks, the start message, the command (made
// with its defaults when missing), the three folders (made before the fit, so
// a failed fit leaves them empty), the fit on a control record of its own and,
// on success, build(builder, record) and the end message. fit(data, y,
// command, record, control) gives 0 on success.
template <class Record, class Command, class Fit, class Build>
int run(NodeBase& node, Tr tr, NodeMatrix* calibration, const QStringList& yNames, NodeBase::NodeType commandType,
        const QString& startText, const QString& endText, Fit&& fit, Build&& build)
{
    if (!XYModelRun::acceptsInputs(calibration, yNames))
        return -1;
    arma::mat y;
    if (!XYModelRun::responseColumn(*calibration, yNames.first(), y))
        return -1;
    emit node.reportMsg(QSharedPointer<Msg>::create(startText, Msg::Information, commandType));
    auto* command = qobject_cast<Command*>(node.GetSubNode(commandType, true));
    NodeBase* results = node.GetSubNode(NodeBase::NT_NodeFoldResult, true);
    NodeBase* crossValidation = node.GetSubNode(NodeBase::NT_NodeFoldValidation, true);
    NodeBase* plots = node.GetSubNode(NodeBase::NT_NodeFoldPlots, true);
    if (!command || !results || !crossValidation || !plots)
        return -1;

    // The batch's pause and cancel do not reach this fit.
    const VLT_VeltraneDLL_Control_Data own{};
    Record record;
    const int code = fit(*calibration->getMat(), y, *command, record, own);
    if (code != 0)
        return code;
    build(Builder(tr, *calibration, yNames, results, crossValidation, plots), record);
    emit node.reportMsg(QSharedPointer<Msg>::create(endText, Msg::Information, commandType));
    return 0;
}

} // namespace O2PLSResults
} // namespace Interfaces
} // namespace VLT
