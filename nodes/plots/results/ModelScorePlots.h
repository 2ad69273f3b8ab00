#pragma once
// Score plots of a model: components of the calibration and validation scores
// against each other, and the predictive against the orthogonal scores of the
// orthogonal models. The matrix links are set by the owning model, never saved.

#include "core/VeltraneQTNodes_global.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QPointer>

#include <armadillo>

namespace VLT {
namespace Interfaces {

class NodeMatrix;
class ResultPlotState;

class VELTRANEQTNODES_EXPORT NodeModelScoresBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelScoresBase(const QString& name, NodeBase* parent);
    ~NodeModelScoresBase() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    QPointer<NodeMatrix> m_calMatrix;
    QPointer<NodeMatrix> m_valMatrix;
    // Ellipse half-axes (levels x components) in the owning model's record.
    const arma::Mat<double>* m_hotellingT2Ellipse = nullptr;
    QString m_calGUID;
    QString m_valGUID;
    // Owned by the property map.
    InternalScatterColProperty* m_calProperty = nullptr;
    InternalScatterColProperty* m_valProperty = nullptr;
    int m_indexXComboBox = 0;
    int m_indexYComboBox = 1;
    bool m_calAction = true;
    bool m_valAction = true;
    int m_indexComboBoxPercentValue = 3;
    // State of the "Hotelling's T2" action.
    bool m_ComboBoxPercentValue = true;

private:
    ResultPlotState state();
    void bindSeries();
};

class VELTRANEQTNODES_EXPORT NodeModelOScoreBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelOScoreBase(const QString& name, NodeBase* parent);
    ~NodeModelOScoreBase() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    QPointer<NodeMatrix> m_calOrthMatrix;
    QPointer<NodeMatrix> m_calMatrix;
    QPointer<NodeMatrix> m_valOrthMatrix;
    QPointer<NodeMatrix> m_valMatrix;
    QString m_calGUID;
    QString m_valGUID;
    InternalScatterColProperty* m_calProperty = nullptr;
    InternalScatterColProperty* m_valProperty = nullptr;
    int m_indexXComboBox = 0;
    int m_indexYComboBox = 0;
    bool m_calAction = true;
    bool m_valAction = false;
    bool m_optimalAction = true;

private:
    ResultPlotState state();
    void bindSeries();
};

} // namespace Interfaces
} // namespace VLT
