#pragma once
// A view of chosen columns of a matrix with all the rows it had when made.

#include "matrix/NodeMatrixSubSet.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeMatrixColSet : public NodeMatrixSubSet
{
    Q_OBJECT
public:
    NodeMatrixColSet(const QString& name, NodeMatrix* matrix, const QVector<int>& cols,
                     NodeBase* parent = nullptr);
    NodeMatrixColSet(const QString& name, NodeMatrix* matrix, const QStringList& colGUIDs,
                     NodeBase* parent = nullptr);
    ~NodeMatrixColSet() override;

    void resetDescription(bool withRanges) override;
};

} // namespace Interfaces
} // namespace VLT
