#pragma once
// Regression result plots of a model: the coefficients over the X variables,
// predicted against reference responses, and the per-sample Q residuals. The
// matrix links are set by the owning model, never saved.

#include "core/VeltraneQTNodes_global.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QPointer>

#include <memory>

namespace VLT {
namespace Interfaces {

class NodeMatrix;
class ResultPlotState;

class VELTRANEQTNODES_EXPORT NodeModelBetaCoefficientsBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelBetaCoefficientsBase(const QString& name, NodeBase* parent);
    ~NodeModelBetaCoefficientsBase() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    // A copy keeps the component and response choices but follows the suggestion again.
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    QPointer<NodeMatrix> m_coefficientMatrix;
    QStringList m_yNames;
    QPointer<NodeMatrix> m_yMatrix;
    // The same key in every coefficient plot.
    QString m_lineGUID;
    // Owned by the property map.
    LineProperty* m_lineProperty = nullptr;
    int m_indexComboBox_PC_N = 0;
    int m_yIndex = 0;
    bool m_optimalAction = true;

private:
    ResultPlotState state();
    void bindSeries();
};

class VELTRANEQTNODES_EXPORT NodeModelPredictedReferenceBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelPredictedReferenceBase(const QString& name, NodeBase* parent);
    ~NodeModelPredictedReferenceBase() override;

    // The copy shows copies of the three matrices, which it owns.
    NodeBase* Clone() const override;
    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    QPointer<NodeMatrix> m_referenceYMatrix;
    QPointer<NodeMatrix> m_calPredictedYMatrix;
    QPointer<NodeMatrix> m_valPredictedYMatrix;
    QStringList m_yNames;
    QString m_calGUID;
    QString m_valGUID;
    InternalScatterColProperty* m_calProperty = nullptr;
    InternalScatterColProperty* m_valProperty = nullptr;
    int m_indexXComboBox = 0;
    int m_indexYComboBox = 0;
    bool m_calAction = true;
    bool m_valAction = true;
    bool m_optimalAction = true;

private:
    ResultPlotState state();
    void bindSeries();

    // Matrix copies made by Clone.
    std::unique_ptr<NodeMatrix> m_ownedMatrices[3];
};

class VELTRANEQTNODES_EXPORT NodeModelResidualsBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelResidualsBase(const QString& name, NodeBase* parent);
    ~NodeModelResidualsBase() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    QPointer<NodeMatrix> m_qResidualMatrix;
    LineProperty* m_lineProperty = nullptr;
    QString m_curveGUID;
    int m_indexComboBoxPC_N = 0;
    bool m_optimalAction = true;

private:
    ResultPlotState state();
    void bindSeries();
};

} // namespace Interfaces
} // namespace VLT
