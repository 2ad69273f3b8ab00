/*
 * Turns the names, GUIDs and class or Y data of a calibration frame into the axes and side blocks
 * that result tables take, and writes a field of residual matrices as a series of tables. The
 * template functions in the header start from the same four helpers, so a change in one reaches
 * their tables too.
 */
#include "models/PCAResultTables.h"

#include "core/NodeBase.h"

namespace VLT {
namespace Interfaces {
namespace PCAResultTables {

ResultAxis samplesOf(const ModelCalibrationFrame& f)
{
    return ResultAxis{f.Mat_rowNames, f.Mat_rowNamesTitles, f.Mat_rowNamesGUIDs, f.Mat_rowGUIDs};
}

ResultAxis variablesOf(const ModelCalibrationFrame& f)
{
    return ResultAxis{f.Mat_colNames, f.Mat_colNamesTitles, f.Mat_colNamesGUIDs, f.Mat_colGUIDs};
}

ResultBlocks sampleBlocksOf(const ModelCalibrationFrame& f)
{
    ResultBlocks b;
    b.classTables = f.map_YcolGuid_SampleClassTable;
    // Holds the address of the frame's matrix, so the frame must outlive the blocks.
    b.y = &f.Mat_Y;
    b.yTitles = f.Mat_Y_Titles;
    b.yColGUIDs = f.Mat_Y_colGUIDs;
    return b;
}

ResultBlocks variableBlocksOf(const ModelCalibrationFrame& f)
{
    ResultBlocks b;
    b.x = &f.Mat_X;
    b.xTitles = f.Mat_X_Titles;
    b.xRowGUIDs = f.Mat_X_rowGUIDs;
    return b;
}

void addResidualFolder(NodeBase* folder, const ModelCalibrationFrame& f, const QString& tag,
                       const QString& tagPattern, const QString& namePattern,
                       const arma::field<arma::mat>& residuals)
{
    // Returning here leaves the folder untouched when there are no residuals.
    if (residuals.n_elem == 0)
        return;
    NodeBase* sub = folder->GetSubNodeByTag(NodeBase::NT_NodeFold, tag, true);
    if (!sub)
        return;
    // Residual tables run samples by variables, so the sample blocks are joined by the x part,
    // which sampleBlocksOf leaves unset.
    ResultBlocks blocks = sampleBlocksOf(f);
    const ResultBlocks variableBlocks = variableBlocksOf(f);
    blocks.x = variableBlocks.x;
    blocks.xTitles = variableBlocks.xTitles;
    blocks.xRowGUIDs = variableBlocks.xRowGUIDs;
    const ResultAxis samples = samplesOf(f), variables = variablesOf(f);
    // Numbering starts at 0: a field of three matrices gives [PC 0], [PC 1] and [PC 2].
    for (arma::uword i = 0; i < residuals.n_elem; ++i)
        ResultTables::fill(sub, tagPattern.arg(i), namePattern.arg(i), residuals(i), samples, variables, blocks);
}

} // namespace PCAResultTables
} // namespace Interfaces
} // namespace VLT
