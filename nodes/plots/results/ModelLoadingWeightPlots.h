/*
 * Declares three sibling plots that share one pattern: a QPointer to each matrix, a GUID key and a
 * raw series pointer for each side, and the current choices. The keys are what persists;
 * bindSeries derives the pointers from them after construction and after a copy.
 */
#pragma once
// Loading-weight and X/Y loading plots of the latent-variable regression
// models: an X-side series and the Y loadings. The matrix links are set by the
// owning node, never saved.

#include "core/VeltraneQTNodes_global.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeMatrix;
// Named here just as a return type, so the full definition is needed in the cpp alone.
class ResultPlotState;

// Scatter of loading weights together with the Y loadings, one component on each axis.
class VELTRANEQTNODES_EXPORT NodeModelLoadingWeightsBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelLoadingWeightsBase(const QString& name, NodeBase* parent);
    ~NodeModelLoadingWeightsBase() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    // A QPointer turns null by itself when its matrix is deleted, so test it before each use.
    QPointer<NodeMatrix> m_loadingWeightsMatrix;
    QPointer<NodeMatrix> m_yLoadingsMatrix;
    QString m_loadingWeightsGUID;
    QString m_yLoadingsGUID;
    // Owned by the property map.
    DotProperty* m_loadingWeightsProperty = nullptr;
    // Not to be deleted through this pointer, and valid only as long as the property map keeps the
    // entry.
    DotProperty* m_yLoadingsProperty = nullptr;
    int m_indexXComboBox = 0;
    // Indexes count from 0, so 0 and 1 put the first component against the second.
    int m_indexYComboBox = 1;
    bool m_bxActionIsChecked = true;
    // A new plot starts with the X side switched on and the Y side off.
    bool m_byActionIsChecked = false;

private:
    ResultPlotState state();
    // Must run again whenever the keys or the property map change.
    void bindSeries();
};

// Same layout as the loading-weights plot, with the X loadings in place of the weights.
class VELTRANEQTNODES_EXPORT NodeModelXYLoadingsBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelXYLoadingsBase(const QString& name, NodeBase* parent);
    ~NodeModelXYLoadingsBase() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    QPointer<NodeMatrix> m_xLoadingsMatrix;
    QPointer<NodeMatrix> m_yLoadingsMatrix;
    QString m_xLoadingsGUID;
    QString m_yLoadingsGUID;
    DotProperty* m_xLoadingsProperty = nullptr;
    DotProperty* m_yLoadingsProperty = nullptr;
    int m_indexXComboBox = 0;
    int m_indexYComboBox = 1;
    bool m_xAction = true;
    bool m_yAction = false;

private:
    ResultPlotState state();
    void bindSeries();
};

// Line plot of the X loadings with the Y loadings as red dots, for one chosen component.
class VELTRANEQTNODES_EXPORT NodeModelExteriorXYLoadingsBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelExteriorXYLoadingsBase(const QString& name, NodeBase* parent);
    ~NodeModelExteriorXYLoadingsBase() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    QPointer<NodeMatrix> m_xLoadingsMatrix;
    QPointer<NodeMatrix> m_yLoadingsMatrix;
    QString m_xLoadingsGUID;
    QString m_yLoadingsGUID;
    // A LineProperty, unlike the Y side, so the two pointers cannot be swapped.
    LineProperty* m_xLoadingsProperty = nullptr;
    DotProperty* m_yLoadingsProperty = nullptr;
    int m_comboboxIndexValue = 0;
    bool m_bXActionIsChecked = true;
    bool m_bYActionIsChecked = false;
    bool m_optimalAction = true;

private:
    ResultPlotState state();
    void bindSeries();
};

} // namespace Interfaces
} // namespace VLT
