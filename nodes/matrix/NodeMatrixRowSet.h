#pragma once
// A view of chosen rows of a matrix with all the columns it had when made.

#include "matrix/NodeMatrixSubSet.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeMatrixRowSet : public NodeMatrixSubSet
{
    Q_OBJECT
public:
    NodeMatrixRowSet(const QString& name, NodeMatrix* matrix, const QVector<int>& rows,
                     NodeBase* parent = nullptr);
    NodeMatrixRowSet(const QString& name, NodeMatrix* matrix, const QStringList& rowGUIDs,
                     NodeBase* parent = nullptr);
    ~NodeMatrixRowSet() override;

    void resetDescription(bool withRanges) override;
};

} // namespace Interfaces
} // namespace VLT
