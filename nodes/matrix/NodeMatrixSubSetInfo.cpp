/*
 * Joins a view's description texts into one multi-line block and copies them from one info object
 * to another.
 */
#include "matrix/NodeMatrixSubSetInfo.h"

namespace VLT {
namespace Interfaces {

NodeMatrixSubSetInfo::NodeMatrixSubSetInfo(QObject* parent) : QObject(parent) {}

QString NodeMatrixSubSetInfo::value() const
{
    return kind + QStringLiteral(": ") + source + QLatin1Char('\n') + tr("Size:") + rowNum
           + QStringLiteral(" X ") + colNum + QLatin1Char('\n') + tr("Row Range:") + rowRange
           + QLatin1Char('\n') + tr("Column Range:") + colRange + QStringLiteral("\n\n");
}

// A QObject cannot be copied, so the texts are assigned one by one; the parent of this object
// stays as it was.
void NodeMatrixSubSetInfo::CloneFrom(const NodeMatrixSubSetInfo& other)
{
    kind = other.kind;
    source = other.source;
    rowNum = other.rowNum;
    colNum = other.colNum;
    rowRange = other.rowRange;
    colRange = other.colRange;
}

} // namespace Interfaces
} // namespace VLT
