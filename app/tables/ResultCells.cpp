/*
 * Decides from a matrix's node type whether NaN becomes an empty text or is passed on as the
 * number it is.
 */
#include "tables/ResultCells.h"

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"

#include <QString>

#include <cmath>

namespace ResultCells {

bool isResultTable(const VLT::Interfaces::NodeMatrix* matrix)
{
    return matrix != nullptr && matrix->GetNodeType() == VLT::Interfaces::NodeBase::NT_NodeMatrixDataRef;
}

QVariant shown(double value)
{
    if (std::isnan(value))
        return QString();
    return value;
}

QVariant shown(double value, const VLT::Interfaces::NodeMatrix* source)
{
    // A null source counts as no result table, so its NaN stays a number.
    return isResultTable(source) ? shown(value) : QVariant(value);
}

} // namespace ResultCells
