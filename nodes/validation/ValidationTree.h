#pragma once
// Shared steps of the result trees of the X-and-Y validation nodes: the result
// tables laid out by what their rows and columns are (new samples, variables,
// component counts), the per-component residual folder, and the plot nodes
// with their marking links to the validation node.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"
#include "models/ResultTables.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

class NodeMatrix;
class NodeMatrixDataRef;
class NodeMatrixSubSetPlot;
class NodeValidationXY;

// The translated texts of the tree, in the context of the node that builds it.
struct ValidationTexts
{
    QString pc;          // "PC %1"
    QString pcTitle;     // "PC #"
    QString prediction;  // "Prediction"
    QString emptyTitle;  // ""
    QString yNamesTitle; // "Y Names"
};

class VELTRANEQTNODES_EXPORT ValidationTree
{
public:
    ValidationTree(NodeValidationXY& node, const ValidationTexts& texts);

    // Rows are the new samples, columns component counts from first.
    NodeMatrixDataRef* bySample(NodeBase* folder, const char* tag, const QString& name, const arma::mat& m,
                                int first) const;
    // Rows are component counts from 0, columns the variables.
    NodeMatrixDataRef* byVariable(NodeBase* folder, const char* tag, const QString& name, const arma::mat& m) const;
    // Rows are component counts from 0, one column "Prediction".
    NodeMatrixDataRef* total(NodeBase* folder, const char* tag, const QString& name, const arma::mat& m) const;
    // Rows are component counts from 0, columns the validated responses.
    NodeMatrixDataRef* byResponse(NodeBase* folder, const char* tag, const QString& name, const arma::mat& m) const;
    // Any other layout: both sides given, no blocks.
    NodeMatrixDataRef* built(NodeBase* folder, const char* tag, const QString& name, const arma::mat& m,
                             const ResultAxis& rows, const ResultAxis& cols) const;

    // The "X Residuals" folder of results with one table per element (samples
    // by variables), tagged "X Residuals [PC i]"; none without elements.
    // namePattern is the translated "X Residuals [PC %1]".
    void residuals(NodeBase* results, const QString& namePattern, const arma::field<arma::mat>& field) const;
    // After the record was replaced without a rebuild: each residual table of
    // the node follows its element of field, and one without an element goes.
    static void repointResidualViews(NodeBase* node, const arma::field<arma::mat>& field);

    ResultAxis components(int first, arma::uword count) const;

    // The plot of type and tag in plots, made when missing, named and given the
    // suggested component count.
    template <typename Plot>
    Plot* plot(NodeBase* plots, NodeBase::NodeType type, const char* tag, const QString& name, int optimal) const
    {
        auto* p = qobject_cast<Plot*>(plots->GetSubNodeByTag(type, QString::fromLatin1(tag), true));
        if (p)
            preparePlot(p, name, optimal);
        return p;
    }
    // Joins the plot to the node's marking both ways, once however often the
    // tree is built.
    void wire(NodeMatrixSubSetPlot* plot) const;

    // The table of tag in folder, made when missing; null without a folder.
    static NodeMatrix* tableIn(NodeBase* folder, const char* tag);

private:
    static void preparePlot(NodeMatrixSubSetPlot* plot, const QString& name, int optimal);

    NodeValidationXY& m_node;
    ValidationTexts m_texts;
    ResultAxis m_samples;
    ResultAxis m_variables;
    ResultBlocks m_sampleBlocks;
    ResultBlocks m_variableBlocks;
};

} // namespace Interfaces
} // namespace VLT
