#pragma once
// Result plots of a validation node: the new samples' predicted responses
// against their known ones, and the explained variances and residuals of X
// and Y per component count, new samples beside the calibration. The matrix
// links are set by the owning node whenever it builds its tree, never saved.

#include "core/VeltraneQTNodes_global.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeMatrix;
class ResultPlotState;

class VELTRANEQTNODES_EXPORT NodeValidationPredictedReference : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeValidationPredictedReference(const QString& name, NodeBase* parent);
    ~NodeValidationPredictedReference() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    // The validation node's known responses and the predicted ones.
    QPointer<NodeMatrix> m_referenceMatrix;
    QPointer<NodeMatrix> m_predictedMatrix;
    // Kept, saved and read back; nothing sets them.
    QString m_RawdataGUID;
    QString m_PredictedGUID;
    // Read by the window; no owner fills it.
    QStringList m_yNames;
    QString m_valGUID;
    InternalScatterColProperty* m_valProperty = nullptr;
    int m_indexXComboBox = 0;
    int m_indexYComboBox = 0;
    bool m_optimalAction = true;

private:
    ResultPlotState state();
    void bindSeries();
};

class VELTRANEQTNODES_EXPORT NodePredictionBaseXYExplainedResiduals : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodePredictionBaseXYExplainedResiduals(const QString& name, NodeBase* parent);
    ~NodePredictionBaseXYExplainedResiduals() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    QPointer<NodeMatrix> m_preExplainedXMatrix;
    QPointer<NodeMatrix> m_calExplainedXMatrix;
    QPointer<NodeMatrix> m_preXResidualMatrix;
    QPointer<NodeMatrix> m_calXResidualMatrix;
    QPointer<NodeMatrix> m_preExplainedYMatrix;
    QPointer<NodeMatrix> m_calExplainedYMatrix;
    QPointer<NodeMatrix> m_preYResidualMatrix;
    QPointer<NodeMatrix> m_calYResidualMatrix;
    QString m_preGUID;
    QString m_calGUID;
    LineProperty* m_preProperty = nullptr;
    LineProperty* m_calProperty = nullptr;
    bool m_preAction = true;
    bool m_calAction = false;
    bool m_eAction = true;
    bool m_rAction = false;
    bool m_xAction = true;
    bool m_yAction = false;

private:
    ResultPlotState state(bool newSamplesFirst);
    void bindSeries();
};

} // namespace Interfaces
} // namespace VLT
