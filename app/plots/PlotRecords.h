#pragma once
// Finds a plot node's record by key and class without adding an entry.

#include "plots/NodeMatrixSubSetPlot.h"

template <typename Record>
Record* plotRecord(const VLT::Interfaces::NodeMatrixSubSetPlot* node, const QString& key)
{
    if (!node)
        return nullptr;
    const auto it = node->m_mapSavedProperty.constFind(key);
    return it == node->m_mapSavedProperty.constEnd() ? nullptr : dynamic_cast<Record*>(it.value());
}
