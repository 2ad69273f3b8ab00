#pragma once
// Result plots of a trained model: the family bases hold the links to the
// model's result tables that a plot window draws, the concrete classes give
// each plot of a model kind its own node type code. The links are not saved:
// the owning model sets them again every time it (re)builds its result tree.

#include "core/VeltraneQTNodes_global.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QPointer>

#include <armadillo>

namespace VLT {
namespace Interfaces {

class NodeMatrix;

class VELTRANEQTNODES_EXPORT NodeModelScoresBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelScoresBase(const QString& name, NodeBase* parent);
    ~NodeModelScoresBase() override;

    QPointer<NodeMatrix> m_calMatrix;
    QPointer<NodeMatrix> m_valMatrix;
    // Ellipse half-axes (levels x components) in the owning model's record.
    const arma::Mat<double>* m_hotellingT2Ellipse = nullptr;
};

class VELTRANEQTNODES_EXPORT NodeModelLoadingBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelLoadingBase(const QString& name, NodeBase* parent);
    ~NodeModelLoadingBase() override;

    QPointer<NodeMatrix> m_loadingMatrix;
};

class VELTRANEQTNODES_EXPORT NodeModelBiplotBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelBiplotBase(const QString& name, NodeBase* parent);
    ~NodeModelBiplotBase() override;

    // Copies of the scores (per column) and loadings (per row) scaled so that
    // each component's largest absolute value is 1; an all-zero component stays zero.
    virtual void modifyScoreLoading();

    QPointer<NodeMatrix> m_scoreMatrix;
    QPointer<NodeMatrix> m_orthScoreMatrix;
    QPointer<NodeMatrix> m_loadingMatrix;
    QPointer<NodeMatrix> m_orthLoadingMatrix;
    arma::Mat<double> m_scaledScores;
    arma::Mat<double> m_scaledLoadings;
    QStringList m_markedScoreGUIDs;

public slots:
    // Passes a marking on to the window; the biplot keeps no marks of its own here.
    void markedDataGUIDsChangedSlot(QStringList& guids, bool rowOrCol) override;
};

class VELTRANEQTNODES_EXPORT NodeModelLeverageHotellingT2Base : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelLeverageHotellingT2Base(const QString& name, NodeBase* parent);
    ~NodeModelLeverageHotellingT2Base() override;

    QPointer<NodeMatrix> m_T2Matrix;
    QPointer<NodeMatrix> m_leverageMatrix;
    QPointer<NodeMatrix> m_T2LimitsMatrix;
};

class VELTRANEQTNODES_EXPORT NodeModelInfluence2Base : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelInfluence2Base(const QString& name, NodeBase* parent);
    ~NodeModelInfluence2Base() override;

    QPointer<NodeMatrix> m_calT2Matrix;
    QPointer<NodeMatrix> m_valT2Matrix;
    QPointer<NodeMatrix> m_calLeverageMatrix;
    QPointer<NodeMatrix> m_valLeverageMatrix;
    QPointer<NodeMatrix> m_QResidualsMatrix;
};

class VELTRANEQTNODES_EXPORT NodeModelResidualsBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelResidualsBase(const QString& name, NodeBase* parent);
    ~NodeModelResidualsBase() override;

    QPointer<NodeMatrix> m_qResidualMatrix;
};

class VELTRANEQTNODES_EXPORT NodeModelXOrY_ERCalValBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelXOrY_ERCalValBase(const QString& name, NodeBase* parent);
    ~NodeModelXOrY_ERCalValBase() override;

    QPointer<NodeMatrix> m_calResidualMatrix;
    QPointer<NodeMatrix> m_valResidualMatrix;
    QPointer<NodeMatrix> m_calExplainedMatrix;
    QPointer<NodeMatrix> m_valExplainedMatrix;
};

class VELTRANEQTNODES_EXPORT NodeModelXYERCalValBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelXYERCalValBase(const QString& name, NodeBase* parent);
    ~NodeModelXYERCalValBase() override;

    QPointer<NodeMatrix> m_calExplainedXMatrix;
    QPointer<NodeMatrix> m_valExplainedXMatrix;
    QPointer<NodeMatrix> m_calResidualXMatrix;
    QPointer<NodeMatrix> m_valResidualXMatrix;
    QPointer<NodeMatrix> m_calExplainedYMatrix;
    QPointer<NodeMatrix> m_valExplainedYMatrix;
    QPointer<NodeMatrix> m_calResidualYMatrix;
    QPointer<NodeMatrix> m_valResidualYMatrix;
};

// Influence of each calibration and validation sample: leverage against
// residual and explained variance.
class VELTRANEQTNODES_EXPORT NodePCAInfluence : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePCAInfluence(const QString& name, NodeBase* parent);
    ~NodePCAInfluence() override;

    QPointer<NodeMatrix> m_calLeverageMatrix;
    QPointer<NodeMatrix> m_calResidualsMatrix;
    QPointer<NodeMatrix> m_calExplainedMatrix;
    QPointer<NodeMatrix> m_valLeverageMatrix;
    QPointer<NodeMatrix> m_valResidualsMatrix;
    QPointer<NodeMatrix> m_valExplainedMatrix;
};

// One class per PCA plot kind; each adds only its node type code.
class VELTRANEQTNODES_EXPORT NodePCAScores : public NodeModelScoresBase
{
    Q_OBJECT
public:
    NodePCAScores(const QString& name, NodeBase* parent);
    ~NodePCAScores() override;
};

class VELTRANEQTNODES_EXPORT NodePCALoading : public NodeModelLoadingBase
{
    Q_OBJECT
public:
    NodePCALoading(const QString& name, NodeBase* parent);
    ~NodePCALoading() override;
};

class VELTRANEQTNODES_EXPORT NodePCABiPlot : public NodeModelBiplotBase
{
    Q_OBJECT
public:
    NodePCABiPlot(const QString& name, NodeBase* parent);
    ~NodePCABiPlot() override;
};

class VELTRANEQTNODES_EXPORT NodePCAInfluence2 : public NodeModelInfluence2Base
{
    Q_OBJECT
public:
    NodePCAInfluence2(const QString& name, NodeBase* parent);
    ~NodePCAInfluence2() override;
};

class VELTRANEQTNODES_EXPORT NodePCALeverageHotellingT2 : public NodeModelLeverageHotellingT2Base
{
    Q_OBJECT
public:
    NodePCALeverageHotellingT2(const QString& name, NodeBase* parent);
    ~NodePCALeverageHotellingT2() override;
};

class VELTRANEQTNODES_EXPORT NodePCAResiduals : public NodeModelResidualsBase
{
    Q_OBJECT
public:
    NodePCAResiduals(const QString& name, NodeBase* parent);
    ~NodePCAResiduals() override;
};

class VELTRANEQTNODES_EXPORT NodePCACalValERSamples : public NodeModelXOrY_ERCalValBase
{
    Q_OBJECT
public:
    NodePCACalValERSamples(const QString& name, NodeBase* parent);
    ~NodePCACalValERSamples() override;
};

class VELTRANEQTNODES_EXPORT NodePCAExplained : public NodeModelXYERCalValBase
{
    Q_OBJECT
public:
    NodePCAExplained(const QString& name, NodeBase* parent);
    ~NodePCAExplained() override;
};

} // namespace Interfaces
} // namespace VLT
