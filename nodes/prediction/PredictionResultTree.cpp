/*
 * Lays out the result folder of a prediction node and connects its plots to the model and to the
 * node's marking. The constructor turns the calibration frame into axes and data blocks, which
 * table() combines according to the layout. family() applies table() to a field of matrices after
 * pruneFamily() has dropped leftovers, while repointFamily() only redirects tables that exist.
 * setModel() decides whether the model side is usable, and the plot template and tableIn() then
 * depend on its outcome. Nodes are found by type and tag, so repeated builds reuse them.
 */
#include "prediction/PredictionResultTree.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixDataRef.h"

#include <QSet>

namespace VLT {
namespace Interfaces {

PredictionResultTree::PredictionResultTree(NodeBase& owner, const ModelCalibrationFrame& frame,
                                           const QString& resultName)
    : m_owner(owner)
{
    m_results = owner.GetSubNode(NodeBase::NT_NodeFoldResult, true);
    m_plots = owner.GetSubNode(NodeBase::NT_NodeFoldPlots, true);
    if (m_results)
        m_results->SetName(resultName);

    // The new data's own GUIDs, so a sample or variable is the same one in the
    // new matrix, in every table and in every plot.
    m_samples = ResultAxis{frame.Mat_rowNames, frame.Mat_rowNamesTitles, frame.Mat_rowNamesGUIDs, frame.Mat_rowGUIDs};
    m_variables = ResultAxis{frame.Mat_colNames, frame.Mat_colNamesTitles, frame.Mat_colNamesGUIDs, frame.Mat_colGUIDs};
    m_sampleBlocks.classTables = frame.map_YcolGuid_SampleClassTable;
    // The blocks hold the addresses of the frame's matrices, not copies, which is why the frame
    // has to outlive this builder.
    m_sampleBlocks.y = &frame.Mat_Y;
    m_sampleBlocks.yTitles = frame.Mat_Y_Titles;
    m_sampleBlocks.yColGUIDs = frame.Mat_Y_colGUIDs;
    m_variableBlocks.x = &frame.Mat_X;
    m_variableBlocks.xTitles = frame.Mat_X_Titles;
    m_variableBlocks.xRowGUIDs = frame.Mat_X_rowGUIDs;
    // Copied only once the sample and variable blocks are complete; a block field added to either
    // one later must also reach this union.
    m_bothBlocks = m_sampleBlocks;
    m_bothBlocks.x = m_variableBlocks.x;
    m_bothBlocks.xTitles = m_variableBlocks.xTitles;
    m_bothBlocks.xRowGUIDs = m_variableBlocks.xRowGUIDs;
}

NodeBase* PredictionResultTree::subFolder(NodeBase* parent, const QString& tag)
{
    return parent ? parent->GetSubNodeByTag(NodeBase::NT_NodeFold, tag, true) : nullptr;
}

// The label count follows the side that holds components: columns for PerSample, rows for
// PerVariable and PerComponent. A 5 x 4 PerSample member with firstLabel = 1 gets PC 1 to PC 4,
// and with firstLabel = 0 PC 0 to PC 3.
NodeMatrixDataRef* PredictionResultTree::table(NodeBase* folder, const QString& tag, const QString& name,
                                               const arma::Mat<double>& member, Layout layout, int firstLabel) const
{
    switch (layout) {
    case Layout::PerSample:
        return ResultTables::fill(folder, tag, name, member, m_samples, components(firstLabel, member.n_cols),
                                  m_sampleBlocks);
    case Layout::PerVariable:
        return ResultTables::fill(folder, tag, name, member, components(firstLabel, member.n_rows), m_variables,
                                  m_variableBlocks);
    case Layout::PerComponent:
        return ResultTables::fill(folder, tag, name, member, components(firstLabel, member.n_rows),
                                  ResultAxis::single(tr("Prediction"), tr("")));
    case Layout::PerSampleAndVariable:
        return ResultTables::fill(folder, tag, name, member, m_samples, m_variables, m_bothBlocks);
    }
    // Reached only if layout holds a value outside the enumeration.
    return nullptr;
}

void PredictionResultTree::family(NodeBase* parent, const QString& folderTag, const QString& tagPattern,
                                  const QString& namePattern, const arma::field<arma::Mat<double>>& members,
                                  Layout layout) const
{
    // Pruning comes before the empty check, since an empty field must still remove the folder of
    // an earlier build.
    pruneFamily(parent, folderTag, tagPattern, members.n_elem);
    if (!parent || members.n_elem == 0)
        return;
    NodeBase* sub = subFolder(parent, folderTag);
    // Numbering starts at 0, so three elements under "[PC %1]" become PC 0, PC 1 and PC 2.
    // pruneFamily and repointFamily build their tags the same way; all three must stay in step.
    // The cast selects one QString::arg overload whatever the width of uword.
    for (arma::uword k = 0; k < members.n_elem; ++k)
        table(sub, tagPattern.arg(qulonglong(k)), namePattern.arg(qulonglong(k)), members(k), layout, 0);
}

void PredictionResultTree::pruneFamily(NodeBase* parent, const QString& folderTag, const QString& tagPattern,
                                       arma::uword count)
{
    if (!parent)
        return;
    // Looked up without creating, so pruning a family that was never built adds nothing.
    NodeBase* sub = parent->GetSubNodeByTag(NodeBase::NT_NodeFold, folderTag, false);
    if (!sub)
        return;
    if (count == 0) {
        parent->RemoveChildNode(sub);
        return;
    }
    // If a family shrinks from 5 tables to 3, tags 0 to 2 are wanted and the tables tagged 3 and 4
    // go. Children of other node types stay.
    QSet<QString> wanted;
    for (arma::uword k = 0; k < count; ++k)
        wanted.insert(tagPattern.arg(qulonglong(k)));
    for (NodeBase* child : sub->GetChildren())
        if (child->GetNodeType() == NodeBase::NT_NodeMatrixDataRef && !wanted.contains(child->GetTag()))
            sub->RemoveChildNode(child);
}

void PredictionResultTree::repointFamily(NodeBase* parent, const QString& folderTag, const QString& tagPattern,
                                         const arma::field<arma::Mat<double>>& members)
{
    NodeBase* sub = parent ? parent->GetSubNodeByTag(NodeBase::NT_NodeFold, folderTag, false) : nullptr;
    if (!sub)
        return;
    // Tables numbered beyond the field are not visited here; removing them is left to pruneFamily.
    for (arma::uword k = 0; k < members.n_elem; ++k) {
        auto* table = qobject_cast<NodeMatrixDataRef*>(
            sub->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, tagPattern.arg(qulonglong(k)), false));
        if (!table)
            continue;
        // The table keeps its labels, GUIDs and blocks; an empty or unfitting
        // element empties it rather than leave it on the former storage.
        const bool repointed =
            members(k).n_elem > 0
            && table->resetData(table->GetName(), members(k), table->getRowNames(), table->getColNames(),
                                table->getRowNamesTitles(), table->getColNamesTitles(), table->getRowNamesGUIDs(),
                                table->getColNamesGUIDs(), table->getRowGUIDs(), table->getColGUIDs(),
                                table->getSampleClassTables(), arma::Mat<double>(), QVector<QString>(),
                                QStringList(), arma::Mat<double>(), QVector<QString>(), QStringList(), sub, false,
                                false);
        // Reached for an empty element too, because the && above then skips resetData.
        if (!repointed)
            table->ClearData(false);
    }
}

// Reduces the vector to its first element and forwards it, so an optLV of {3, 5} yields 3. Null
// and empty input both become an empty matrix, which leaves the model not ready. The local matrix
// suffices because the other overload reads it only during the call.
void PredictionResultTree::setModel(NodeBase* model, const arma::Mat<arma::uword>* optLV)
{
    const arma::Mat<unsigned int> first =
        optLV && optLV->n_elem > 0 ? arma::Mat<unsigned int>(1, 1, arma::fill::value(unsigned((*optLV)(0))))
                                   : arma::Mat<unsigned int>();
    setModel(model, &first);
}

void PredictionResultTree::setModel(NodeBase* model, const arma::Mat<unsigned int>* optLV)
{
    m_model = model;
    // Everything is cleared before the early returns, so a builder given no model, or one without
    // a suggested count, keeps no folders from a previous call.
    m_optimal = -1;
    m_modelResults = nullptr;
    m_modelValidation = nullptr;
    if (!model)
        return;
    if (optLV && optLV->n_elem > 0)
        m_optimal = int((*optLV)(0));
    // Tests the two members just set; a count of 0 is accepted as ready. Stopping here also avoids
    // creating folders in a model that has no suggestion.
    if (!modelReady())
        return;
    m_modelResults = model->GetSubNode(NodeBase::NT_NodeFoldResult, true);
    m_modelValidation = model->GetSubNode(NodeBase::NT_NodeFoldValidation, true);
}

void PredictionResultTree::link(NodeMatrixSubSetPlot* plot) const
{
    if (!plot)
        return;
    // The signal passes its list by non-const reference, so delivery has to be direct, while the
    // list is still alive. UniqueConnection makes a repeated link a no-op instead of doubling each
    // notification.
    const auto how = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
    QObject::connect(plot, SIGNAL(markedDataGUIDsChangedSignal(QStringList&, bool)), &m_owner,
                     SIGNAL(markedDataGUIDsChangedSignal(QStringList&, bool)), how);
    // The way back reaches each linked plot, including the one that raised the marking. These
    // string-based connections are checked at run time only, so a renamed signal or slot would
    // still compile.
    QObject::connect(&m_owner, SIGNAL(markedDataGUIDsChangedSignal(QStringList&, bool)), plot,
                     SLOT(markedDataGUIDsChangedSlot(QStringList&, bool)), how);
}

NodeMatrix* PredictionResultTree::tableIn(NodeBase* folder, const char* tag)
{
    if (!folder)
        return nullptr;
    // Reading can therefore add a node, even to the model's own folders.
    return qobject_cast<NodeMatrix*>(
        folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, QString::fromLatin1(tag), true));
}

ResultAxis PredictionResultTree::components(int first, arma::uword count)
{
    return ResultAxis::counted(tr("PC %1"), first, int(count), tr("PC #"));
}

arma::Mat<double> PredictionResultTree::slicesAsColumns(const arma::Cube<double>& c)
{
    // Tested first because a cube with no columns would have no column 0 to copy below.
    if (c.n_elem == 0)
        return arma::Mat<double>();
    // A 10 x 1 x 4 cube becomes a 10 x 4 matrix, slice s ending up in column s.
    arma::Mat<double> out(c.n_rows, c.n_slices);
    // More than one response: the first response of each slice.
    for (arma::uword s = 0; s < c.n_slices; ++s)
        out.col(s) = c.slice(s).col(0);
    return out;
}

} // namespace Interfaces
} // namespace VLT
