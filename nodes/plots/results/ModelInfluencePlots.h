#pragma once
// Per-sample diagnostic plots of a model: Hotelling's T2 or leverage per
// sample, the influence plot against the Q residuals, and the PCA influence
// plot against explained or residual variance. The matrix links are set by
// the owning model, never saved.

#include "core/VeltraneQTNodes_global.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeMatrix;
class ResultPlotState;

class VELTRANEQTNODES_EXPORT NodeModelLeverageHotellingT2Base : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelLeverageHotellingT2Base(const QString& name, NodeBase* parent);
    ~NodeModelLeverageHotellingT2Base() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    QPointer<NodeMatrix> m_T2Matrix;
    QPointer<NodeMatrix> m_leverageMatrix;
    QPointer<NodeMatrix> m_T2LimitsMatrix;
    // Owned by the property map.
    LineProperty* m_lineProperty = nullptr;
    QString m_curveGUID;
    int m_indexComboBoxPC_NValue = 0;
    int m_indexComboBoxPercentValue = 3;
    bool m_bT2ActionIsChecked = true;
    bool m_bLevActionIsCheched = false;
    bool m_optimalAction = true;

private:
    ResultPlotState state();
    void bindSeries();
};

class VELTRANEQTNODES_EXPORT NodeModelInfluence2Base : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelInfluence2Base(const QString& name, NodeBase* parent);
    ~NodeModelInfluence2Base() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    QPointer<NodeMatrix> m_calT2Matrix;
    QPointer<NodeMatrix> m_valT2Matrix;
    QPointer<NodeMatrix> m_calLeverageMatrix;
    QPointer<NodeMatrix> m_valLeverageMatrix;
    QPointer<NodeMatrix> m_QResidualsMatrix;
    // The validation samples' own Q residuals; without it there is no validation set to draw.
    QPointer<NodeMatrix> m_valQResidualsMatrix;
    QString m_calGUID;
    QString m_valGUID;
    InternalScatterColProperty* m_calProperty = nullptr;
    InternalScatterColProperty* m_valProperty = nullptr;
    int m_comboxIndexValue = 0;
    bool m_bCalActionChecked = true;
    bool m_bValActionChecked = false;
    bool m_bT2ActionChecked = true;
    bool m_bLevActionChecked = false;
    bool m_optimalAction = true;

private:
    ResultPlotState state();
    void bindSeries();
};

// Influence of each calibration and validation sample: leverage against
// residual or explained variance.
class VELTRANEQTNODES_EXPORT NodePCAInfluence : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePCAInfluence(const QString& name, NodeBase* parent);
    ~NodePCAInfluence() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    QPointer<NodeMatrix> m_calLeverageMatrix;
    QPointer<NodeMatrix> m_calResidualsMatrix;
    QPointer<NodeMatrix> m_calExplainedMatrix;
    QPointer<NodeMatrix> m_valLeverageMatrix;
    QPointer<NodeMatrix> m_valResidualsMatrix;
    QPointer<NodeMatrix> m_valExplainedMatrix;
    QString m_calGUID;
    QString m_valGUID;
    InternalScatterColProperty* m_calProperty = nullptr;
    InternalScatterColProperty* m_valProperty = nullptr;
    int m_indexComboBox = 0;
    bool m_calAction = true;
    bool m_valAction = false;
    bool m_eAction = true;
    bool m_rAction = false;
    bool m_optimalAction = true;

private:
    ResultPlotState state();
    void bindSeries();
};

} // namespace Interfaces
} // namespace VLT
