#pragma once
// The spreadsheet window of a data matrix.

#include "MdiChild.h"

class FreezeTabeView;
class MatrixFixedCTableViewModel;
class MatrixFixedHTableViewModel;
class MatrixFixedVTableViewModel;
namespace VLT { namespace Interfaces { class NodeMatrix; } }

class MdiChildMatrix : public MdiChild
{
    Q_OBJECT
public:
    explicit MdiChildMatrix(VLT::Interfaces::NodeBase* node);

    // Null when the node is not a matrix.
    FreezeTabeView* freezeTable() const { return m_table; }

    // A new plot node over the table's selection in the matrix's "Plots" folder.
    VLT::Interfaces::NodeBase* createPlotNode(int curveType, int rowColType, int exteriorInteriorType,
                                              bool axisXIsNum, const QString& axisXGUID, bool axisYIsNum,
                                              const QString& axisYGUID, const QString& symbolColGUID);
    VLT::Interfaces::NodeBase* createPlotNode3D(int curveType, int rowColType, int exteriorInteriorType,
                                                bool axisXIsNum, const QString& axisXGUID, bool axisYIsNum,
                                                const QString& axisYGUID, const QString& symbolColGUID);

public slots:
    void updata_model(VLT::Interfaces::NodeMatrix* node);

private:
    MatrixFixedCTableViewModel* m_centreModel = nullptr;
    MatrixFixedVTableViewModel* m_fixColModel = nullptr;
    MatrixFixedHTableViewModel* m_fixRowModel = nullptr;
    FreezeTabeView* m_table = nullptr;
};
