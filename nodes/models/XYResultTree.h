#pragma once
// Shared steps of the result trees of the X-and-Y latent models (PLS, PLS-DA,
// PCR): the four folders, one result table per record member with the rows and
// columns named after the calibration samples or variables, the per-component
// residual folders, cube results shown as matrices, and the plot nodes with
// their marking links to the model.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"
#include "models/ResultTables.h"

#include <QPointer>

#include <armadillo>

namespace VLT {
namespace Interfaces {

class NodeMatrix;
class NodeMatrixDataRef;
class NodeMatrixSubSetPlot;
class NodeModelXY;
struct ModelCalibrationFrame;

class VELTRANEQTNODES_EXPORT XYResultTree
{
public:
    // How a table's rows and columns take their identity from the model.
    enum class Identity {
        Samples,            // rows are the calibration samples
        Variables,          // columns are the variables
        SamplesByVariables, // both
        Coefficients,       // columns are the variables, then the intercept "B_0"
        InterceptFirst,     // columns are the intercept "B_0", then the variables
        Built               // both sides named here
    };

    // The folders are found (or made) under model; overviewName and
    // modelingName are the translated names those two folders get. With
    // orthogonal, a folder tagged "Orthogonal" follows "Overview".
    XYResultTree(NodeModelXY& model, const ModelCalibrationFrame& frame, const QString& overviewName,
                 const QString& modelingName, bool orthogonal = false);

    NodeBase* overview() const { return m_overview; }
    NodeBase* orthogonal() const { return m_orthogonal; }
    NodeBase* modeling() const { return m_modeling; }
    NodeBase* crossValidation() const { return m_crossValidation; }
    NodeBase* plots() const { return m_plots; }

    // One table in folder by tag; built gives the sides the identity leaves
    // open (rows of Variables/Coefficients/Built, columns of Samples/Built).
    NodeMatrixDataRef* table(NodeBase* folder, const char* tag, const QString& name, const arma::mat& member,
                             Identity identity, const ResultAxis& builtRows = ResultAxis(),
                             const ResultAxis& builtCols = ResultAxis()) const;

    // One table per matrix of residuals in the sub-folder tagged folderTag of
    // crossValidation, tagged tagPattern filled with 0, 1, ...; tables beyond the
    // field's count go, and an empty field leaves no sub-folder.
    void residualFolder(const QString& folderTag, const QString& tagPattern, const QString& namePattern,
                        const arma::field<arma::mat>& residuals) const;

    // Finds (or makes) the plot of type and tag in "Plots" and names it.
    template <typename Plot>
    Plot* plot(NodeBase::NodeType type, const char* tag, const QString& name) const
    {
        auto* p = qobject_cast<Plot*>(m_plots->GetSubNodeByTag(type, QString::fromLatin1(tag), true));
        if (p)
            p->SetName(name);
        return p;
    }
    // Sets the suggested component count and joins the plot to the model's
    // marking, once, however often the tree is rebuilt.
    void wire(NodeMatrixSubSetPlot* plot, int optimal) const;

    // The table of tag in folder, made when missing.
    static NodeMatrix* tableIn(NodeBase* folder, const char* tag);
    // A cube of samples x 1 x slices as a samples x slices matrix.
    static arma::mat slicesAsColumns(const arma::cube& c);
    // Component labels pattern.arg(first ...) for count entries, one list, titled.
    static ResultAxis components(const QString& pattern, int first, arma::uword count, const QString& title)
    {
        return ResultAxis::counted(pattern, first, int(count), title);
    }

private:
    NodeModelXY& m_model;
    const ModelCalibrationFrame& m_frame;
    NodeBase* m_overview = nullptr;
    NodeBase* m_orthogonal = nullptr;
    NodeBase* m_modeling = nullptr;
    NodeBase* m_crossValidation = nullptr;
    NodeBase* m_plots = nullptr;
};

} // namespace Interfaces
} // namespace VLT
