#pragma once
// The result sub-tree of the OPLS and OPLS-DA prediction and validation
// nodes: an "Orthogonal" folder (after "Overview" where the node has one)
// before the result and plots folders of PredictionResultTree, tables whose
// component sides count model sizes ("PC 1+%1") or orthogonal components
// ("PC %1"), each table given as one row of data, and the plots only the
// orthogonal models have.

#include "core/VeltraneQTNodes_global.h"
#include "prediction/PredictionResultTree.h"

#include <QStringList>

#include <initializer_list>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT OPLSNewSampleTree
{
public:
    // The translation function of the node whose tree this is (Node::tr).
    using Tr = QString (*)(const char*, const char*, int);

    enum class Place { Overview, Orthogonal, Results };
    enum class Sides {
        PerSample,           // rows the new samples, columns component labels
        PerVariable,         // rows component labels, columns the variables
        PerComponent,        // rows component labels, one column (given, else "Prediction")
        ByResponse,          // rows component labels, columns the response names
        PerSampleAndVariable // rows the new samples, columns the variables
    };
    enum class Labels {
        Size,        // "PC 1+%1" from 0, untranslated
        SizeT,       // tr("PC 1+%1") from 0
        SizeFrom1,   // "PC 1+%1" from 1, untranslated
        Orthogonal   // tr("PC %1") from 1
    };

    // One result table; member lives in the node and stays where it is.
    struct Table
    {
        Place place;
        const char* tag;
        const arma::Mat<double>* member;
        Sides sides;
        Labels labels;
        const char* column = nullptr; // PerComponent: the one column's name
    };

    // Makes (or finds) "Overview" when withOverview, then "Orthogonal", then the
    // result folder named resultName and the plots folder.
    OPLSNewSampleTree(NodeBase& owner, const ModelCalibrationFrame& frame, Tr tr, bool withOverview,
                      const QString& resultName, const QStringList& yNames);

    const PredictionResultTree& tree() const { return m_tree; }
    PredictionResultTree& tree() { return m_tree; }
    NodeBase* overview() const { return m_overview; }
    NodeBase* orthogonal() const { return m_orthogonal; }

    void fill(std::initializer_list<Table> tables) const;
    // "Prediction Diagnostics" in "Overview": rows labelled as given under
    // "PCs", columns the statistic names (a list that does not fit leaves the
    // table unfilled).
    void diagnostics(const arma::Mat<double>& member, Labels rows, const QStringList& names) const;
    // The per-size X residual views in the result folder's "X Residuals".
    void residuals(const QString& tagPattern, const arma::field<arma::Mat<double>>& members) const;

    // The model side: its result and cross-validation folders (through the
    // tree) and its own "Orthogonal" folder, while the model is ready.
    void setModel(NodeBase* model, const arma::Mat<unsigned int>* optLV);
    NodeBase* modelOrthogonal() const { return m_modelOrthogonal; }

    // The plots both new-sample nodes add beside the shared ones: the
    // orthogonal scores of the calibration and of the new samples.
    void orthogonalScores() const;
    // Marks the plot of tag as one whose components count orthogonal components.
    void markOrthogonal(const char* tag) const;

private:
    ResultAxis labels(Labels kind, arma::uword count, const QString& title) const;

    Tr m_tr;
    NodeBase* m_overview = nullptr;
    NodeBase* m_orthogonal = nullptr;
    PredictionResultTree m_tree;
    ResultAxis m_responses;
    NodeBase* m_modelOrthogonal = nullptr;
};

} // namespace Interfaces
} // namespace VLT
