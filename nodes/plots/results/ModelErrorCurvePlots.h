/*
 * Declares two error plots that share one pattern: links to matrices, two series guids, two style
 * pointers and a set of switches. The guids identify the series and are kept; the pointers are
 * derived from them by bindSeries(). The switches hold which curves the user has chosen.
 */
#pragma once
// Error curves of a model: explained and residual variance per sample for one
// model size, and in total over the model sizes. The matrix links are set by
// the owning model, never saved.

#include "core/VeltraneQTNodes_global.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeMatrix;
class ResultPlotState;

class VELTRANEQTNODES_EXPORT NodeModelXOrY_ERCalValBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelXOrY_ERCalValBase(const QString& name, NodeBase* parent);
    ~NodeModelXOrY_ERCalValBase() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    // The using line above keeps the base's other CloneFrom overloads visible, which this override
    // would otherwise hide.
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    // A QPointer turns null when its matrix is destroyed, so the plot may outlive the model's
    // results. Test a link before using it.
    QPointer<NodeMatrix> m_calResidualMatrix;
    QPointer<NodeMatrix> m_valResidualMatrix;
    QPointer<NodeMatrix> m_calExplainedMatrix;
    QPointer<NodeMatrix> m_valExplainedMatrix;
    QString m_calGUID;
    QString m_valGUID;
    // Owned by the property map.
    LineProperty* m_calProperty = nullptr;
    // Not owned here either. CloneFrom() binds again, so do not keep a copy of this pointer across
    // that call.
    LineProperty* m_valProperty = nullptr;
    int m_indexComboBox = 0;
    bool m_calAction = true;
    bool m_valAction = false;
    bool m_eAction = false;
    // This plot starts on m_rAction, the totals plot below on m_eAction.
    bool m_rAction = true;
    bool m_optimalAction = true;

private:
    ResultPlotState state();
    void bindSeries();
};

class VELTRANEQTNODES_EXPORT NodeModelXYERCalValBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelXYERCalValBase(const QString& name, NodeBase* parent);
    ~NodeModelXYERCalValBase() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    // Eight links, for X or Y, calibration or validation, explained or residual, but only two
    // series. The X and Y calibration curves therefore have one style record between them,
    // m_calProperty.
    QPointer<NodeMatrix> m_calExplainedXMatrix;
    QPointer<NodeMatrix> m_valExplainedXMatrix;
    QPointer<NodeMatrix> m_calResidualXMatrix;
    QPointer<NodeMatrix> m_valResidualXMatrix;
    QPointer<NodeMatrix> m_calExplainedYMatrix;
    QPointer<NodeMatrix> m_valExplainedYMatrix;
    QPointer<NodeMatrix> m_calResidualYMatrix;
    QPointer<NodeMatrix> m_valResidualYMatrix;
    QString m_calGUID;
    QString m_valGUID;
    LineProperty* m_calProperty = nullptr;
    LineProperty* m_valProperty = nullptr;
    bool m_calAction = true;
    bool m_valAction = false;
    bool m_eAction = true;
    bool m_rAction = false;
    bool m_xAction = true;
    bool m_yAction = false;

private:
    ResultPlotState state();
    void bindSeries();
};

} // namespace Interfaces
} // namespace VLT
