#include "models/ResultTables.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrixDataRef.h"

namespace VLT {
namespace Interfaces {

namespace {
const arma::Mat<double>& none()
{
    static const arma::Mat<double> empty;
    return empty;
}

NodeMatrixDataRef* tableOf(NodeBase* folder, const QString& tag)
{
    if (!folder)
        return nullptr;
    return qobject_cast<NodeMatrixDataRef*>(folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, tag, true));
}

// A filled table whose member went empty would keep pointing at what it showed
// before (re-pointing skips empty matrices): it is emptied instead. Its name
// stays: a new table keeps its tag, a filled one the name it had.
bool dropIfEmpty(NodeMatrixDataRef* table, const arma::Mat<double>& member)
{
    if (member.n_elem > 0)
        return false;
    if (!table->getRowGUIDs().isEmpty() || !table->getColGUIDs().isEmpty())
        table->ClearData(false);
    return true;
}

// The sides of a table filled anew keep the GUIDs they had where their count
// still fits, so that marks and links by GUID survive a change of shape.
ResultAxis keptGuids(const ResultAxis& axis, const QStringList& old, const QStringList& oldNames, arma::uword count)
{
    ResultAxis kept = axis;
    if (kept.guids.isEmpty() && arma::uword(old.size()) == count)
        kept.guids = old;
    if (kept.nameGUIDs.isEmpty() && oldNames.size() == kept.names.size())
        kept.nameGUIDs = oldNames;
    return kept;
}
} // namespace

ResultAxis ResultAxis::counted(const QString& pattern, int first, int count, const QString& title)
{
    ResultAxis axis;
    QStringList labels;
    labels.reserve(count);
    for (int i = 0; i < count; ++i)
        labels << pattern.arg(first + i);
    axis.names = {labels};
    axis.titles = {title};
    return axis;
}

ResultAxis ResultAxis::single(const QString& label, const QString& title)
{
    ResultAxis axis;
    axis.names = {QStringList{label}};
    axis.titles = {title};
    return axis;
}

namespace ResultTables {

NodeMatrixDataRef* fill(NodeBase* folder, const QString& tag, const QString& name, const arma::Mat<double>& member,
                        const ResultAxis& rows, const ResultAxis& cols, const ResultBlocks& blocks)
{
    NodeMatrixDataRef* table = tableOf(folder, tag);
    if (!table)
        return nullptr;
    if (!dropIfEmpty(table, member)) {
        const arma::Mat<double>& y = blocks.y ? *blocks.y : none();
        const arma::Mat<double>& x = blocks.x ? *blocks.x : none();
        auto reset = [&](const ResultAxis& r, const ResultAxis& c, bool force) {
            return table->resetData(name, member, r.names, c.names, r.titles, c.titles, r.nameGUIDs, c.nameGUIDs,
                                    r.guids, c.guids, blocks.classTables, y, blocks.yTitles, blocks.yColGUIDs, x,
                                    blocks.xTitles, blocks.xRowGUIDs, folder, false, force);
        };
        // A table whose shape changed is filled anew rather than left on old data.
        if (!reset(rows, cols, false)
            && !reset(keptGuids(rows, table->getRowGUIDs(), table->getRowNamesGUIDs(), member.n_rows),
                      keptGuids(cols, table->getColGUIDs(), table->getColNamesGUIDs(), member.n_cols), true))
            table->ClearData(false);
    }
    table->SetTag(tag);
    return table;
}

NodeMatrixDataRef* fillPlain(NodeBase* folder, const QString& tag, const QString& name,
                             const arma::Mat<double>& member, const ResultAxis& rows, const ResultAxis& cols)
{
    NodeMatrixDataRef* table = tableOf(folder, tag);
    if (!table)
        return nullptr;
    if (!dropIfEmpty(table, member)) {
        auto reset = [&](bool force) {
            return table->resetData(name, member, rows.names, cols.names, rows.titles, cols.titles,
                                    SampleClassTableMap(), none(), QVector<QString>(), none(), QVector<QString>(),
                                    folder, false, force);
        };
        if (!reset(false) && !reset(true))
            table->ClearData(false);
    }
    table->SetTag(tag);
    return table;
}

} // namespace ResultTables
} // namespace Interfaces
} // namespace VLT
