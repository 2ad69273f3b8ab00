#pragma once
// Result plots of a prediction or validation node: each sets a result of the
// new samples beside the same result of the model's calibration. The links
// are not saved; the owner sets them whenever it (re)builds its result tree.

#include "core/VeltraneQTNodes_global.h"
#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/results/ModelRegressionPlots.h"

#include <QPointer>

#include <armadillo>

namespace VLT {
namespace Interfaces {

class ResultPlotState;

// The pair of plotted matrices the window draws first; the base keeps its own
// slots private, so the classes that draw from them keep a readable copy.
struct VELTRANEQTNODES_EXPORT PlottedSlots
{
    QPointer<NodeMatrix> m1;
    QPointer<NodeMatrix> m2;
    QPointer<NodeMatrix> m1y;
    QPointer<NodeMatrix> m2y;
};

#define VLT_PLOTTED_SLOT_OVERRIDES                                                                                    \
    void setNodeMatrix1(NodeMatrix* matrix) override;                                                                 \
    void setNodeMatrix2(NodeMatrix* matrix) override;                                                                 \
    void setNodeMatrix1y(NodeMatrix* matrix) override;                                                                \
    void setNodeMatrix2y(NodeMatrix* matrix) override;

// The copy, the project-file content and the two series of a plot pairing
// the calibration (series 1, keyed by calGUID) with the new samples.
#define VLT_PREDICTION_PLOT_OVERRIDES(calGUID)                                                                        \
    using NodeMatrixSubSetPlot::CloneFrom;                                                                            \
    void CloneFrom(const NodeBase& other) override;                                                                   \
    void ReadFromXML_Content(QDomElement& element) override;                                                          \
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;                                          \
    void Save3XML_Content(QXmlStreamWriter& writer) override;                                                         \
    PropertyBase* getProperty1() override { return m_calProperty; }                                                   \
    PropertyBase* getProperty2() override { return m_preProperty; }                                                   \
    QString getCurveGUID1() override { return calGUID; }                                                              \
    QString getCurveGUID2() override { return m_preGUID; }

// Scores of the calibration and of the new samples, with the model's T2 ellipse.
class VELTRANEQTNODES_EXPORT NodePredictionBaseScores : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBaseScores(const QString& name, NodeBase* parent);
    ~NodePredictionBaseScores() override;

    VLT_PREDICTION_PLOT_OVERRIDES(m_calGUID)
    NodeMatrix* getNodeMatrix1() override { return m_calMatrix; }
    NodeMatrix* getNodeMatrix2() override { return m_preMatrix; }
    NodeMatrix* getNodeMatrix1y() override { return m_calMatrix; }
    NodeMatrix* getNodeMatrix2y() override { return m_preMatrix; }

    QPointer<NodeMatrix> m_calMatrix;
    QPointer<NodeMatrix> m_preMatrix;
    // Ellipse half-axes (levels x components) in the owner's record.
    const arma::Mat<double>* m_hotellingT2Ellipse = nullptr;
    QString m_calGUID;
    QString m_preGUID;
    // Owned by the property map.
    InternalScatterColProperty* m_calProperty = nullptr;
    InternalScatterColProperty* m_preProperty = nullptr;
    int m_indexXComboBox = 0;
    int m_indexYComboBox = 1;
    bool m_calAction = true;
    bool m_preAction = true;
    int m_indexComboBoxPercentValue = 3;
    // The ellipse starts hidden.
    bool m_ComboBoxPercentValue = false;

private:
    ResultPlotState state();
    void bindSeries();
};

// Total X residual and explained variance per component count.
class VELTRANEQTNODES_EXPORT NodePredictionBaseXExplainedResiduals : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBaseXExplainedResiduals(const QString& name, NodeBase* parent);
    ~NodePredictionBaseXExplainedResiduals() override;

    VLT_PREDICTION_PLOT_OVERRIDES(m_calGUID)
    NodeMatrix* getNodeMatrix1() override { return m_slots.m1; }
    NodeMatrix* getNodeMatrix2() override { return m_slots.m2; }
    VLT_PLOTTED_SLOT_OVERRIDES

    QPointer<NodeMatrix> m_calResidualMatrix;
    QPointer<NodeMatrix> m_calExplainedMatrix;
    QPointer<NodeMatrix> m_preResidualMatrix;
    QPointer<NodeMatrix> m_preExplainedMatrix;
    QString m_calGUID;
    QString m_preGUID;
    LineProperty* m_calProperty = nullptr;
    LineProperty* m_preProperty = nullptr;
    bool m_calAction = true;
    bool m_preAction = false;
    bool m_eAction = true;
    bool m_rAction = false;

private:
    ResultPlotState state();
    void bindSeries();
    PlottedSlots m_slots;
};

// Hotelling's T2 and leverage of calibration and new samples.
class VELTRANEQTNODES_EXPORT NodePredictionBaseHotellingT2Leverage : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBaseHotellingT2Leverage(const QString& name, NodeBase* parent);
    ~NodePredictionBaseHotellingT2Leverage() override;

    VLT_PREDICTION_PLOT_OVERRIDES(m_calGUID)
    NodeMatrix* getNodeMatrix1() override { return m_slots.m1; }
    NodeMatrix* getNodeMatrix2() override { return m_slots.m2; }
    VLT_PLOTTED_SLOT_OVERRIDES

    QPointer<NodeMatrix> m_calT2Matrix;
    QPointer<NodeMatrix> m_calLeverageMatrix;
    QPointer<NodeMatrix> m_preT2Matrix;
    QPointer<NodeMatrix> m_preLeverageMatrix;
    QPointer<NodeMatrix> m_T2LimitsMatrix;
    QString m_calGUID;
    QString m_preGUID;
    LineProperty* m_calProperty = nullptr;
    LineProperty* m_preProperty = nullptr;
    bool m_calAction = true;
    bool m_preAction = false;
    bool m_t2Action = true;
    bool m_levAction = false;
    bool m_optimalAction = true;
    int m_comboboxIndex = 1;
    // Row of the limits: 3 is the 5 % level.
    int m_comboboxIndexPrecent = 3;

private:
    ResultPlotState state();
    void bindSeries();
    PlottedSlots m_slots;
};

// Predicted responses of the calibration and of the new samples, per
// number of components.
class VELTRANEQTNODES_EXPORT NodePredictionBasePredicted : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBasePredicted(const QString& name, NodeBase* parent);
    ~NodePredictionBasePredicted() override;

    VLT_PREDICTION_PLOT_OVERRIDES(m_calGUID)
    NodeMatrix* getNodeMatrix1() override { return m_calMatrix; }
    NodeMatrix* getNodeMatrix2() override { return m_preMatrix; }

    QPointer<NodeMatrix> m_calMatrix;
    QPointer<NodeMatrix> m_preMatrix;
    // Names the responses while m_yNames is empty.
    QPointer<NodeMatrix> m_yMatrix;
    QStringList m_yNames;
    QString m_calGUID;
    QString m_preGUID;
    InternalScatterColProperty* m_calProperty = nullptr;
    InternalScatterColProperty* m_preProperty = nullptr;
    bool m_calAction = true;
    bool m_preAction = false;
    bool m_optimalAction = true;
    int m_comboboxIndex_PC_N = 0;
    // Not saved: a copy keeps it, a reopened project starts at the first response.
    int m_yIndex = 0;

private:
    ResultPlotState state();
    void bindSeries();
};

// X residual and explained variance of every sample; also the response side.
class VELTRANEQTNODES_EXPORT NodePredictionBaseXSampleExplainedResiduals : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBaseXSampleExplainedResiduals(const QString& name, NodeBase* parent);
    ~NodePredictionBaseXSampleExplainedResiduals() override;

    VLT_PREDICTION_PLOT_OVERRIDES(m_calGUID)
    NodeMatrix* getNodeMatrix1() override { return m_slots.m1; }
    NodeMatrix* getNodeMatrix2() override { return m_slots.m2; }
    VLT_PLOTTED_SLOT_OVERRIDES

    QPointer<NodeMatrix> m_calResidualMatrix;
    QPointer<NodeMatrix> m_calExplainedMatrix;
    QPointer<NodeMatrix> m_preResidualMatrix;
    QPointer<NodeMatrix> m_preExplainedMatrix;
    QString m_calGUID;
    QString m_preGUID;
    LineProperty* m_calProperty = nullptr;
    LineProperty* m_preProperty = nullptr;
    bool m_calAction = true;
    bool m_preAction = false;
    bool m_eAction = true;
    bool m_rAction = false;
    bool m_optimalAction = true;
    int m_comboboxIndex = 1;

private:
    ResultPlotState state();
    void bindSeries();
    PlottedSlots m_slots;
};

// T2 or leverage against Q residuals.
class VELTRANEQTNODES_EXPORT NodePredictionBaseInfluence2 : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBaseInfluence2(const QString& name, NodeBase* parent);
    ~NodePredictionBaseInfluence2() override;

    VLT_PREDICTION_PLOT_OVERRIDES(m_calGUID)
    NodeMatrix* getNodeMatrix1() override { return m_slots.m1; }
    NodeMatrix* getNodeMatrix2() override { return m_slots.m2; }
    NodeMatrix* getNodeMatrix1y() override { return m_slots.m1y; }
    NodeMatrix* getNodeMatrix2y() override { return m_slots.m2y; }
    VLT_PLOTTED_SLOT_OVERRIDES

    QPointer<NodeMatrix> m_calT2Matrix;
    QPointer<NodeMatrix> m_preT2Matrix;
    QPointer<NodeMatrix> m_calLeverageMatrix;
    QPointer<NodeMatrix> m_preLeverageMatrix;
    QPointer<NodeMatrix> m_calQResidualsMatrix;
    QPointer<NodeMatrix> m_preQResidualsMatrix;
    QString m_calGUID;
    QString m_preGUID;
    InternalScatterColProperty* m_calProperty = nullptr;
    InternalScatterColProperty* m_preProperty = nullptr;
    int m_indexXComboBox = 0;
    int m_indexYComboBox = 1;
    bool m_calAction = true;
    bool m_preAction = false;
    bool m_t2Action = true;
    bool m_levAction = false;
    bool m_optimalAction = true;

private:
    ResultPlotState state();
    void bindSeries();
    PlottedSlots m_slots;
};

// Q residuals of calibration and new samples.
class VELTRANEQTNODES_EXPORT NodePredictionBaseResiduals : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBaseResiduals(const QString& name, NodeBase* parent);
    ~NodePredictionBaseResiduals() override;

    VLT_PREDICTION_PLOT_OVERRIDES(m_valGUID)
    NodeMatrix* getNodeMatrix1() override { return m_calQResidualsMatrix; }
    NodeMatrix* getNodeMatrix2() override { return m_preQResidualsMatrix; }

    QPointer<NodeMatrix> m_calQResidualsMatrix;
    QPointer<NodeMatrix> m_preQResidualsMatrix;
    // Key of the calibration series; project files know it by this name.
    QString m_valGUID;
    QString m_preGUID;
    LineProperty* m_calProperty = nullptr;
    LineProperty* m_preProperty = nullptr;
    bool m_calAction = true;
    bool m_preAction = false;
    bool m_optimalAction = true;
    int m_comboboxIndex = 1;

private:
    ResultPlotState state();
    void bindSeries();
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

    VLT_PREDICTION_PLOT_OVERRIDES(m_calGUID)
    NodeMatrix* getNodeMatrix1() override { return m_calScoreMatrix; }
    NodeMatrix* getNodeMatrix2() override { return m_preScoreMatrix; }
    NodeMatrix* getNodeMatrix1y() override { return m_calScoreMatrix; }
    NodeMatrix* getNodeMatrix2y() override { return m_preScoreMatrix; }

    // Copies each complete triple into the scaled matrices, loadings per
    // component and both score sets by the calibration's factor per
    // component, and points the triple at the copies. Called again, it
    // copies anew from the tables it last took.
    virtual void modifyScoreLoading();

    QPointer<NodeMatrix> m_calScoreMatrix;
    QPointer<NodeMatrix> m_calOrthScoreMatrix;
    QPointer<NodeMatrix> m_loadingMatrix;
    QPointer<NodeMatrix> m_orthLoadingMatrix;
    QPointer<NodeMatrix> m_preScoreMatrix;
    QPointer<NodeMatrix> m_preOrthScoreMatrix;
    QString m_calGUID;
    QString m_preGUID;
    QString m_loadingGUID;
    InternalScatterColProperty* m_calProperty = nullptr;
    InternalScatterColProperty* m_preProperty = nullptr;
    DotProperty* m_loadingProperty = nullptr;
    int m_indexXComboBox = 0;
    int m_indexYComboBox = 1;
    bool m_calAction = true;
    bool m_preAction = false;
    // Lines from the origin to the loading points.
    bool m_toOriginAction = false;
    NodeMatrix m_scaledCalScores{QString()};
    NodeMatrix m_scaledLoadings{QString()};
    NodeMatrix m_scaledPreScores{QString()};
    NodeMatrix m_scaledCalOrthScores{QString()};
    NodeMatrix m_scaledOrthLoadings{QString()};
    NodeMatrix m_scaledPreOrthScores{QString()};

private:
    ResultPlotState state(bool withOrigin);
    void bindSeries();
    // What each triple was scaled from, so that a later call scales the
    // tables as they are then (a project being read fills them afterwards).
    QPointer<NodeMatrix> m_calScoreSource;
    QPointer<NodeMatrix> m_loadingSource;
    QPointer<NodeMatrix> m_preScoreSource;
    QPointer<NodeMatrix> m_calOrthScoreSource;
    QPointer<NodeMatrix> m_orthLoadingSource;
    QPointer<NodeMatrix> m_preOrthScoreSource;
};

// The biplot of the orthogonal models: orthogonal against predictive scores.
class VELTRANEQTNODES_EXPORT NodePredictionOrthBiplot : public NodePredictionBaseBiplot
{
    Q_OBJECT
public:
    NodePredictionOrthBiplot(const QString& name, NodeBase* parent);
    ~NodePredictionOrthBiplot() override;

    NodeMatrix* getNodeMatrix1() override { return m_calOrthScoreMatrix; }
    NodeMatrix* getNodeMatrix1y() override { return m_calScoreMatrix; }
    NodeMatrix* getNodeMatrix2() override { return m_orthLoadingMatrix; }
    NodeMatrix* getNodeMatrix2y() override { return m_loadingMatrix; }
};

class VELTRANEQTNODES_EXPORT NodeSVCPredictedReference : public NodeModelPredictedReferenceBase
{
    Q_OBJECT
public:
    NodeSVCPredictedReference(const QString& name, NodeBase* parent);
    ~NodeSVCPredictedReference() override;
};

class VELTRANEQTNODES_EXPORT NodeSVRPredictedReference : public NodeModelPredictedReferenceBase
{
    Q_OBJECT
public:
    NodeSVRPredictedReference(const QString& name, NodeBase* parent);
    ~NodeSVRPredictedReference() override;
};

} // namespace Interfaces
} // namespace VLT
