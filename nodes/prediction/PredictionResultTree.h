#pragma once
// The result sub-tree that a prediction or validation node lays out under
// itself: a result folder of tables that show the node's record in place, with
// rows and columns named after the new samples, variables or component counts;
// per-component families of tables in a sub-folder; and a plots folder whose
// plots pair the model's results with the node's, linked to the node's marking.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"
#include "models/ModelCalibrationFrame.h"
#include "models/ResultTables.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QCoreApplication>

#include <armadillo>

namespace VLT {
namespace Interfaces {

class NodeMatrix;
class NodeMatrixDataRef;

class VELTRANEQTNODES_EXPORT PredictionResultTree
{
    Q_DECLARE_TR_FUNCTIONS(PredictionResultTree)
public:
    // What the rows and columns of a result table are.
    enum class Layout {
        PerSample,            // rows the new samples, columns component labels
        PerVariable,          // rows component labels, columns the new variables
        PerComponent,         // rows component labels, one column "Prediction"
        PerSampleAndVariable  // rows the new samples, columns the new variables
    };

    // owner is the prediction or validation node, frame its copy of the new
    // data's bands (it must outlive this builder), resultName the translated
    // name of the result folder (tr("Prediction") or tr("Validation")). Finds or
    // makes the result and plots folders and names the result folder.
    PredictionResultTree(NodeBase& owner, const ModelCalibrationFrame& frame, const QString& resultName);

    NodeBase* results() const { return m_results; }
    NodeBase* plots() const { return m_plots; }

    // The folder of tag under parent (the result folder or the owner), made when missing.
    static NodeBase* subFolder(NodeBase* parent, const QString& tag);

    // Finds or makes the table of tag in folder and makes it show member (a
    // member of the owner's record, which must stay where it is) under name.
    // firstLabel is the number of the first component label (0 or 1); it is not
    // used by PerSampleAndVariable.
    NodeMatrixDataRef* table(NodeBase* folder, const QString& tag, const QString& name, const arma::Mat<double>& member,
                             Layout layout, int firstLabel = 1) const;

    // One table per element of members in the sub-folder folderTag of parent,
    // tagged tagPattern.arg(k) and named namePattern.arg(k). Tables beyond the
    // field's count go, and an empty field leaves no sub-folder, so that no
    // table keeps showing a matrix the record no longer holds.
    void family(NodeBase* parent, const QString& folderTag, const QString& tagPattern, const QString& namePattern,
                const arma::field<arma::Mat<double>>& members,
                Layout layout = Layout::PerSampleAndVariable) const;
    // The removal half of family alone, for a record about to be replaced by
    // one holding count matrices: nothing is made or re-pointed.
    static void pruneFamily(NodeBase* parent, const QString& folderTag, const QString& tagPattern, arma::uword count);
    // Points the family's existing tables at the elements of members without
    // making any: a field that was assigned anew holds its matrices elsewhere.
    static void repointFamily(NodeBase* parent, const QString& folderTag, const QString& tagPattern,
                              const arma::field<arma::Mat<double>>& members);

    // The model side. Finds (or makes) the model's result and cross-validation
    // folders and takes the first element of optLV as the suggested component
    // count. A null model, or an empty optLV, leaves the plots without inputs.
    void setModel(NodeBase* model, const arma::Mat<unsigned int>* optLV);
    // The same for records that count in armadillo's own index type.
    void setModel(NodeBase* model, const arma::Mat<arma::uword>* optLV);
    bool modelReady() const { return m_model && m_optimal >= 0; }
    NodeBase* modelResults() const { return m_modelResults; }
    NodeBase* modelValidation() const { return m_modelValidation; }
    int optimal() const { return m_optimal; }

    // The plot of type and tag in the plots folder (made when missing), named
    // name, given the suggested component count (-1 while the model is not
    // ready) and joined once to the owner's marking.
    template <typename Plot>
    Plot* plot(NodeBase::NodeType type, const char* tag, const QString& name) const
    {
        auto* p = qobject_cast<Plot*>(m_plots->GetSubNodeByTag(type, QString::fromLatin1(tag), true));
        if (p) {
            p->SetName(name);
            p->m_optimal = modelReady() ? m_optimal : -1;
            link(p);
        }
        return p;
    }
    // The marking link: the plot's marking reaches the owner, which passes it
    // on to every plot linked to it. Made once however often the tree is rebuilt.
    void link(NodeMatrixSubSetPlot* plot) const;

    // The table of tag in folder, made (empty) when missing; null without a folder.
    static NodeMatrix* tableIn(NodeBase* folder, const char* tag);
    // Labels pattern "PC %1" from first, count of them, titled "PC #".
    static ResultAxis components(int first, arma::uword count);
    // A cube of samples x 1 x slices as a samples x slices matrix.
    static arma::Mat<double> slicesAsColumns(const arma::Cube<double>& c);

    // The sides and blocks of the new data, for tables laid out otherwise.
    const ResultAxis& samples() const { return m_samples; }
    const ResultAxis& variables() const { return m_variables; }
    const ResultBlocks& sampleBlocks() const { return m_sampleBlocks; }
    const ResultBlocks& variableBlocks() const { return m_variableBlocks; }
    const ResultBlocks& bothBlocks() const { return m_bothBlocks; }

private:
    NodeBase& m_owner;
    NodeBase* m_results = nullptr;
    NodeBase* m_plots = nullptr;
    NodeBase* m_model = nullptr;
    NodeBase* m_modelResults = nullptr;
    NodeBase* m_modelValidation = nullptr;
    int m_optimal = -1;
    ResultAxis m_samples;
    ResultAxis m_variables;
    ResultBlocks m_sampleBlocks;
    ResultBlocks m_variableBlocks;
    ResultBlocks m_bothBlocks;
};

} // namespace Interfaces
} // namespace VLT
