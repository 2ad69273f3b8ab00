#pragma once
// The read-only table window of a row set, column set or sub-set of a matrix.

#include "MdiChild.h"

class FreezeSubTabeView;
class MatrixFixedCSubTableViewModel;
class MatrixFixedHSubTableViewModel;
class MatrixFixedVSubTableViewModel;
namespace VLT { namespace Interfaces { class NodeMatrixSubSet; } }

class MdiChildMatrixSubSet : public MdiChild
{
    Q_OBJECT
public:
    explicit MdiChildMatrixSubSet(VLT::Interfaces::NodeBase* node);

    // Null when the node is not a view of a matrix.
    FreezeSubTabeView* freezeTable() const { return m_table; }

    // A new sub-set plot node over the table's selection in the parent matrix's "Plots" folder.
    VLT::Interfaces::NodeBase* createPlotNode(int curveType, int rowColType, int exteriorInteriorType,
                                              bool axisXIsNum, const QString& axisXGUID, bool axisYIsNum,
                                              const QString& axisYGUID, const QString& symbolColGUID);
    VLT::Interfaces::NodeBase* createPlotNode3D(int curveType, int rowColType, int exteriorInteriorType,
                                                bool axisXIsNum, const QString& axisXGUID, bool axisYIsNum,
                                                const QString& axisYGUID, const QString& symbolColGUID);

public slots:
    void slot_updateSubTab(VLT::Interfaces::NodeMatrixSubSet* node);

private:
    MatrixFixedCSubTableViewModel* m_centreModel = nullptr;
    MatrixFixedVSubTableViewModel* m_fixColModel = nullptr;
    MatrixFixedHSubTableViewModel* m_fixRowModel = nullptr;
    FreezeSubTabeView* m_table = nullptr;
};
