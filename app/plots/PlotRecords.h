#pragma once
// Finds a plot node's record by key and class without adding an entry; the
// 2-D and 3-D plot nodes keep their records alike.

#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/NodeMatrixSubSetPlot_3D.h"

namespace PlotRecordsDetail {
template <typename Record, typename Node>
Record* find(const Node* node, const QString& key)
{
    if (!node)
        return nullptr;
    const auto it = node->m_mapSavedProperty.constFind(key);
    return it == node->m_mapSavedProperty.constEnd() ? nullptr : dynamic_cast<Record*>(it.value());
}
} // namespace PlotRecordsDetail

template <typename Record>
Record* plotRecord(const VLT::Interfaces::NodeMatrixSubSetPlot* node, const QString& key)
{
    return PlotRecordsDetail::find<Record>(node, key);
}

template <typename Record>
Record* plotRecord(const VLT::Interfaces::NodeMatrixSubSetPlot_3D* node, const QString& key)
{
    return PlotRecordsDetail::find<Record>(node, key);
}
