/*
 * Lays out the result tables of a validation node, keeps its residual folder in line with the
 * current record, and links its plots to the node's marking. The constructor collects the axes and
 * blocks from the node once, and the table methods then combine them with a matrix and pass them
 * to ResultTables::fill. A tree should therefore be made after the node's bands are set. Folders,
 * tables and plots are looked up by untranslated tags, so a rebuild finds the existing ones
 * whatever their displayed names.
 */
#include "validation/ValidationTree.h"

#include "matrix/NodeMatrixDataRef.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "validation/NodeValidation.h"

namespace VLT {
namespace Interfaces {

namespace {
const QString kResidualFolder = QStringLiteral("X Residuals");
// The number filled in is the element index, which repointResidualViews reads back from the tag;
// its prefix there must match this pattern.
const QString kResidualTag = QStringLiteral("X Residuals [PC %1]");
} // namespace

ValidationTree::ValidationTree(NodeValidationXY& node, const ValidationTexts& texts) : m_node(node), m_texts(texts)
{
    m_samples = ResultAxis{node.Mat_rowNames(), node.Mat_rowNamesTitles(), node.Mat_rowNamesGUIDs(),
                           node.Mat_rowGUIDs()};
    m_variables = ResultAxis{node.Mat_colNames(), node.Mat_colNamesTitles(), node.Mat_colNamesGUIDs(),
                             node.Mat_colGUIDs()};
    m_sampleBlocks.classTables = node.map_YcolGuid_SampleClassTable();
    // Only the address is kept here and for Mat_X below, so the node and its matrices must outlive
    // the tree.
    m_sampleBlocks.y = &node.Mat_Y();
    m_sampleBlocks.yTitles = node.Mat_Y_Titles();
    m_sampleBlocks.yColGUIDs = node.Mat_Y_colGUIDs();
    m_variableBlocks.x = &node.Mat_X();
    m_variableBlocks.xTitles = node.Mat_X_Titles();
    m_variableBlocks.xRowGUIDs = node.Mat_X_rowGUIDs();
}

// The count comes from the matrix being shown, so the axis length matches it: first 1 with three
// columns asks for three labels starting at 1.
ResultAxis ValidationTree::components(int first, arma::uword count) const
{
    return ResultAxis::counted(m_texts.pc, first, int(count), m_texts.pcTitle);
}

NodeMatrixDataRef* ValidationTree::bySample(NodeBase* folder, const char* tag, const QString& name,
                                            const arma::mat& m, int first) const
{
    return ResultTables::fill(folder, QString::fromLatin1(tag), name, m, m_samples, components(first, m.n_cols),
                              m_sampleBlocks);
}

NodeMatrixDataRef* ValidationTree::byVariable(NodeBase* folder, const char* tag, const QString& name,
                                              const arma::mat& m) const
{
    // Counts start at 0, so the first row stands for the model with no components.
    return ResultTables::fill(folder, QString::fromLatin1(tag), name, m, components(0, m.n_rows), m_variables,
                              m_variableBlocks);
}

NodeMatrixDataRef* ValidationTree::total(NodeBase* folder, const char* tag, const QString& name,
                                         const arma::mat& m) const
{
    return ResultTables::fill(folder, QString::fromLatin1(tag), name, m, components(0, m.n_rows),
                              ResultAxis::single(m_texts.prediction, m_texts.emptyTitle));
}

NodeMatrixDataRef* ValidationTree::byResponse(NodeBase* folder, const char* tag, const QString& name,
                                              const arma::mat& m) const
{
    ResultAxis responses;
    // The braces make one level of names holding the whole list, matched by the single title on
    // the next line.
    responses.names = {m_node.getYNames()};
    responses.titles = {m_texts.yNamesTitle};
    return ResultTables::fill(folder, QString::fromLatin1(tag), name, m, components(0, m.n_rows), responses);
}

NodeMatrixDataRef* ValidationTree::built(NodeBase* folder, const char* tag, const QString& name, const arma::mat& m,
                                         const ResultAxis& rows, const ResultAxis& cols) const
{
    return ResultTables::fill(folder, QString::fromLatin1(tag), name, m, rows, cols);
}

// The results folder must be the node's own NT_NodeFoldResult folder, because the last step goes
// up to the node and looks for it again from there.
void ValidationTree::residuals(NodeBase* results, const QString& namePattern,
                               const arma::field<arma::mat>& field) const
{
    // Looked up without creating, so that an empty field does not leave a new empty folder behind.
    NodeBase* existing = results->GetSubNodeByTag(NodeBase::NT_NodeFold, kResidualFolder, false);
    if (field.n_elem == 0) {
        // Tables left from a former record would refer to matrices it no longer holds.
        if (existing)
            results->RemoveChildNode(existing);
        return;
    }
    NodeBase* folder = existing ? existing : results->GetSubNodeByTag(NodeBase::NT_NodeFold, kResidualFolder, true);
    if (!folder)
        return;
    // Rows are samples and columns are variables, so the tables need the Y blocks of the one side
    // and the X blocks of the other.
    ResultBlocks both = m_sampleBlocks;
    both.x = m_variableBlocks.x;
    both.xTitles = m_variableBlocks.xTitles;
    both.xRowGUIDs = m_variableBlocks.xRowGUIDs;
    for (arma::uword i = 0; i < field.n_elem; ++i)
        ResultTables::fill(folder, kResidualTag.arg(i), namePattern.arg(i), field(i), m_samples, m_variables, both);
    // The loop fills only the indexes that exist now. If a former record had five elements and
    // this one has three, tables 0 to 2 are filled above and this call removes 3 and 4.
    repointResidualViews(folder->GetParent() ? folder->GetParent()->GetParent() : nullptr, field);
}

void ValidationTree::repointResidualViews(NodeBase* node, const arma::field<arma::mat>& field)
{
    NodeBase* results = node ? node->GetSubNode(NodeBase::NT_NodeFoldResult, false) : nullptr;
    NodeBase* folder = results ? results->GetSubNodeByTag(NodeBase::NT_NodeFold, kResidualFolder, false) : nullptr;
    if (!folder)
        return;
    // Works on its own copy of the list, since RemoveChildNode changes the folder's children
    // during the loop.
    const QList<NodeBase*> children = folder->GetChildren();
    for (NodeBase* child : children) {
        auto* table = qobject_cast<NodeMatrixDataRef*>(child);
        if (!table)
            continue;
        // Stays false when the tag does not fit the pattern, so the fallback index 0 is not taken
        // for element 0.
        bool ok = false;
        const QString tag = table->GetTag();
        const QString prefix = QStringLiteral("X Residuals [PC ");
        // The prefix has 16 characters. For "X Residuals [PC 12]" with 19, the middle part is 19 -
        // 16 - 1 = 2 characters long and gives 12.
        const arma::uword index = tag.startsWith(prefix) && tag.endsWith(QLatin1Char(']'))
                                      ? tag.mid(prefix.size(), tag.size() - prefix.size() - 1).toULongLong(&ok)
                                      : 0;
        if (ok && index < field.n_elem) {
            const arma::mat none;
            // A table stays only if resetData returns true; otherwise control falls through to its
            // removal.
            if (table->resetData(table->GetName(), field(index), QVector<QStringList>(), QVector<QStringList>(),
                                 QVector<QString>(), QVector<QString>(), QStringList(), QStringList(),
                                 QStringList(), QStringList(), SampleClassTableMap(), none, QVector<QString>(),
                                 QStringList(), none, QVector<QString>(), QStringList(), folder, false, false))
                continue;
        }
        folder->RemoveChildNode(table);
    }
    if (folder->GetChildren().isEmpty())
        results->RemoveChildNode(folder);
}

// Also runs for a plot that already existed, so a rebuild renews its name and suggested count. The
// plot must not be null; the template checks that first.
void ValidationTree::preparePlot(NodeMatrixSubSetPlot* plot, const QString& name, int optimal)
{
    plot->SetName(name);
    plot->m_optimal = optimal;
}

void ValidationTree::wire(NodeMatrixSubSetPlot* plot) const
{
    if (!plot)
        return;
    // The signal passes its GUID list by non-const reference, which needs the receiver to run
    // inside the emit. The unique flag drops a repeated connection, so a rebuild does not deliver
    // a mark twice.
    const auto how = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
    QObject::connect(plot, &NodeMatrixSubSetPlot::markedDataGUIDsChangedSignal, &m_node,
                     &NodeValidationXY::markedDataGUIDsChangedSignal, how);
    // With the link above, a mark made in one plot is emitted again by the node and so reaches the
    // other wired plots, and the sender as well.
    QObject::connect(&m_node, &NodeValidationXY::markedDataGUIDsChangedSignal, plot,
                     &NodeMatrixSubSetPlot::markedDataGUIDsChangedSlot, how);
}

NodeMatrix* ValidationTree::tableIn(NodeBase* folder, const char* tag)
{
    if (!folder)
        return nullptr;
    // Also null when the node found or made under this tag is not a NodeMatrix, so callers have to
    // check the result.
    return qobject_cast<NodeMatrix*>(
        folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, QString::fromLatin1(tag), true));
}

} // namespace Interfaces
} // namespace VLT
