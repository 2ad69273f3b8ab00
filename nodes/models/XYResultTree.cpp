/*
 * Fetches the result folders under an X-and-Y model node, then fills them with tables and links
 * plots to the model. Rows and columns of a table are named either from the calibration frame or
 * by the caller, as the Identity value decides, and the finished axes go to ResultTables::fill.
 * residualFolder goes through the same path once per matrix and then drops the tables it did not
 * refill. The model and the frame are held by reference, so both must outlive this object.
 */
#include "models/XYResultTree.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/ModelCalibrationFrame.h"
#include "models/NodeModelXY.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QSet>
#include <QUuid>

namespace VLT {
namespace Interfaces {

XYResultTree::XYResultTree(NodeModelXY& model, const ModelCalibrationFrame& frame, const QString& overviewName,
                           const QString& modelingName, bool orthogonal)
    : m_model(model), m_frame(frame)
{
    m_overview = model.GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Overview"), true);
    if (m_overview)
        m_overview->SetName(overviewName);
    // Without the flag m_orthogonal stays null, so a caller of orthogonal() has to allow for that.
    if (orthogonal)
        m_orthogonal = model.GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Orthogonal"), true);
    m_modeling = model.GetSubNode(NodeBase::NT_NodeFoldResult, true);
    if (m_modeling)
        m_modeling->SetName(modelingName);
    m_crossValidation = model.GetSubNode(NodeBase::NT_NodeFoldValidation, true);
    m_plots = model.GetSubNode(NodeBase::NT_NodeFoldPlots, true);
}

NodeMatrixDataRef* XYResultTree::table(NodeBase* folder, const char* tag, const QString& name,
                                       const arma::mat& member, Identity identity, const ResultAxis& builtRows,
                                       const ResultAxis& builtCols) const
{
    const ModelCalibrationFrame& f = m_frame;
    const ResultAxis samples{f.Mat_rowNames, f.Mat_rowNamesTitles, f.Mat_rowNamesGUIDs, f.Mat_rowGUIDs};
    const ResultAxis variables{f.Mat_colNames, f.Mat_colNamesTitles, f.Mat_colNamesGUIDs, f.Mat_colGUIDs};
    ResultBlocks blocks;
    const bool sampleRows = identity == Identity::Samples || identity == Identity::SamplesByVariables;
    const bool variableCols = identity == Identity::Variables || identity == Identity::SamplesByVariables;
    // The Y data describe samples and go along with sample rows; the X data below go along with
    // variable columns. SamplesByVariables gets both blocks, Built gets neither. The blocks point
    // at the frame's matrices.
    if (sampleRows) {
        blocks.classTables = f.map_YcolGuid_SampleClassTable;
        blocks.y = &f.Mat_Y;
        blocks.yTitles = f.Mat_Y_Titles;
        blocks.yColGUIDs = f.Mat_Y_colGUIDs;
    }
    if (variableCols) {
        blocks.x = &f.Mat_X;
        blocks.xTitles = f.Mat_X_Titles;
        blocks.xRowGUIDs = f.Mat_X_rowGUIDs;
    }
    ResultAxis cols = variableCols ? variables : builtCols;
    // Coefficient tables have one column more than there are variables. With variables x1 and x2,
    // Coefficients gives x1, x2, B_0 and InterceptFirst gives B_0, x1, x2. The position must match
    // the layout of member, and every name list is extended so that all keep the same length. The
    // intercept's GUID is new on each call.
    if (identity == Identity::Coefficients || identity == Identity::InterceptFirst) {
        const bool first = identity == Identity::InterceptFirst;
        cols = variables;
        for (QStringList& names : cols.names)
            names.insert(first ? 0 : names.size(), QStringLiteral("B_0"));
        // Without variable GUIDs every column gets a fresh one from the table.
        if (!cols.guids.isEmpty())
            cols.guids.insert(first ? 0 : cols.guids.size(), QUuid::createUuid().toString());
    }
    return ResultTables::fill(folder, QString::fromLatin1(tag), name, member, sampleRows ? samples : builtRows, cols,
                              blocks);
}

void XYResultTree::residualFolder(const QString& folderTag, const QString& tagPattern, const QString& namePattern,
                                  const arma::field<arma::mat>& residuals) const
{
    if (!m_crossValidation)
        return;
    if (residuals.n_elem == 0) {
        // A record without residual matrices shows no folder of them.
        if (NodeBase* old = m_crossValidation->GetSubNodeByTag(NodeBase::NT_NodeFold, folderTag, false))
            m_crossValidation->RemoveChildNode(old);
        return;
    }
    NodeBase* sub = m_crossValidation->GetSubNodeByTag(NodeBase::NT_NodeFold, folderTag, true);
    if (!sub)
        return;
    QSet<QString> wanted;
    for (arma::uword k = 0; k < residuals.n_elem; ++k) {
        // A pattern "E_%1" with three matrices gives the tags E_0, E_1 and E_2; the clean-up below
        // removes a table tagged E_3 left by a larger record.
        const QString tag = tagPattern.arg(qulonglong(k));
        wanted.insert(tag);
        const QByteArray latin = tag.toLatin1();
        table(sub, latin.constData(), namePattern.arg(qulonglong(k)), residuals(k), Identity::SamplesByVariables);
    }
    // Tables of components a former record had beyond this one's would show freed storage.
    for (NodeBase* child : sub->GetChildren())
        if (child->GetNodeType() == NodeBase::NT_NodeMatrixDataRef && !wanted.contains(child->GetTag()))
            sub->RemoveChildNode(child);
}

void XYResultTree::wire(NodeMatrixSubSetPlot* plot, int optimal) const
{
    if (!plot)
        return;
    plot->m_optimal = optimal;
    // The signals pass the GUID list by non-const reference, which needs a direct call. The unique
    // flag turns a repeated connect on a rebuild into a no-op, so a mark is not delivered twice.
    const auto how = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
    QObject::connect(plot, &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, &m_model,
                     &NodeModelXY::markedDataGUIDsChangedSignal, how);
    // A mark made in one plot goes up to the model and from there to each wired plot, the sender
    // included. The slot emits a different signal, so the round ends there.
    QObject::connect(&m_model, &NodeModelXY::markedDataGUIDsChangedSignal, plot,
                     &NodeMatrixSubSetPlot::markedDataGUIDsChangedSlot, how);
}

NodeMatrix* XYResultTree::tableIn(NodeBase* folder, const char* tag)
{
    if (!folder)
        return nullptr;
    // Also null when the node found is not a NodeMatrix.
    return qobject_cast<NodeMatrix*>(
        folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, QString::fromLatin1(tag), true));
}

arma::mat XYResultTree::slicesAsColumns(const arma::cube& c)
{
    if (c.n_elem == 0)
        return arma::mat();
    // Armadillo stores a cube column by column and slice after slice, so a 5 x 1 x 3 cube is
    // already laid out as a 5 x 3 matrix and its memory can be copied in one go.
    if (c.n_cols == 1)
        return arma::mat(c.memptr(), c.n_rows, c.n_slices);
    // More than one response: the first response of each slice.
    arma::mat out(c.n_rows, c.n_slices);
    // A 5 x 2 x 3 cube also gives 5 x 3: column s is the first column of slice s.
    for (arma::uword s = 0; s < c.n_slices; ++s)
        out.col(s) = c.slice(s).col(0);
    return out;
}

} // namespace Interfaces
} // namespace VLT
