#pragma once
// Result plots of a prediction or validation node: each sets a result of the
// new samples beside the same result of the model's calibration. The links
// are not saved; the owner sets them whenever it (re)builds its result tree.

#include "core/VeltraneQTNodes_global.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QPointer>

#include <armadillo>

namespace VLT {
namespace Interfaces {

class NodeMatrix;

// Scores of the calibration and of the new samples, with the model's T2 ellipse.
class VELTRANEQTNODES_EXPORT NodePredictionBaseScores : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBaseScores(const QString& name, NodeBase* parent);
    ~NodePredictionBaseScores() override;

    QPointer<NodeMatrix> m_calMatrix;
    QPointer<NodeMatrix> m_preMatrix;
    // Ellipse half-axes (levels x components) in the model's record.
    const arma::Mat<double>* m_hotellingT2Ellipse = nullptr;
};

// Total X residual and explained variance per component count.
class VELTRANEQTNODES_EXPORT NodePredictionBaseXExplainedResiduals : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBaseXExplainedResiduals(const QString& name, NodeBase* parent);
    ~NodePredictionBaseXExplainedResiduals() override;

    QPointer<NodeMatrix> m_calResidualMatrix;
    QPointer<NodeMatrix> m_calExplainedMatrix;
    QPointer<NodeMatrix> m_preResidualMatrix;
    QPointer<NodeMatrix> m_preExplainedMatrix;
};

// Hotelling's T2 and leverage of calibration and new samples.
class VELTRANEQTNODES_EXPORT NodePredictionBaseHotellingT2Leverage : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBaseHotellingT2Leverage(const QString& name, NodeBase* parent);
    ~NodePredictionBaseHotellingT2Leverage() override;

    QPointer<NodeMatrix> m_calT2Matrix;
    QPointer<NodeMatrix> m_calLeverageMatrix;
    QPointer<NodeMatrix> m_preT2Matrix;
    QPointer<NodeMatrix> m_preLeverageMatrix;
    QPointer<NodeMatrix> m_T2LimitsMatrix;
};

// Predicted responses of the calibration and of the new samples, per
// number of components.
class VELTRANEQTNODES_EXPORT NodePredictionBasePredicted : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBasePredicted(const QString& name, NodeBase* parent);
    ~NodePredictionBasePredicted() override;

    QPointer<NodeMatrix> m_calMatrix;
    QPointer<NodeMatrix> m_preMatrix;
    // Names the responses while m_yNames is empty.
    QPointer<NodeMatrix> m_yMatrix;
    QStringList m_yNames;
};

// X residual and explained variance of every sample.
class VELTRANEQTNODES_EXPORT NodePredictionBaseXSampleExplainedResiduals : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBaseXSampleExplainedResiduals(const QString& name, NodeBase* parent);
    ~NodePredictionBaseXSampleExplainedResiduals() override;

    QPointer<NodeMatrix> m_calResidualMatrix;
    QPointer<NodeMatrix> m_calExplainedMatrix;
    QPointer<NodeMatrix> m_preResidualMatrix;
    QPointer<NodeMatrix> m_preExplainedMatrix;
};

// T2 or leverage against Q residuals.
class VELTRANEQTNODES_EXPORT NodePredictionBaseInfluence2 : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBaseInfluence2(const QString& name, NodeBase* parent);
    ~NodePredictionBaseInfluence2() override;

    QPointer<NodeMatrix> m_calT2Matrix;
    QPointer<NodeMatrix> m_preT2Matrix;
    QPointer<NodeMatrix> m_calLeverageMatrix;
    QPointer<NodeMatrix> m_preLeverageMatrix;
    QPointer<NodeMatrix> m_calQResidualsMatrix;
    QPointer<NodeMatrix> m_preQResidualsMatrix;
};

// Q residuals of calibration and new samples.
class VELTRANEQTNODES_EXPORT NodePredictionBaseResiduals : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBaseResiduals(const QString& name, NodeBase* parent);
    ~NodePredictionBaseResiduals() override;

    QPointer<NodeMatrix> m_calQResidualsMatrix;
    QPointer<NodeMatrix> m_preQResidualsMatrix;
};

// Scores of calibration and new samples with the model's loadings. The
// QObject property "IsValidation" tells whether the new samples are a
// validation set (true) or a prediction set.
class VELTRANEQTNODES_EXPORT NodePredictionBaseBiplot : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBaseBiplot(const QString& name, NodeBase* parent);
    ~NodePredictionBaseBiplot() override;

    // Scales the calibration and new scores by one factor per component and
    // the loadings per component onto -1..1; needs all three links.
    virtual void modifyScoreLoading();

    QPointer<NodeMatrix> m_calScoreMatrix;
    QPointer<NodeMatrix> m_calOrthScoreMatrix;
    QPointer<NodeMatrix> m_loadingMatrix;
    QPointer<NodeMatrix> m_orthLoadingMatrix;
    QPointer<NodeMatrix> m_preScoreMatrix;
    QPointer<NodeMatrix> m_preOrthScoreMatrix;
    arma::Mat<double> m_scaledCalScores;
    arma::Mat<double> m_scaledPreScores;
    arma::Mat<double> m_scaledLoadings;
};

} // namespace Interfaces
} // namespace VLT
