#pragma once
// Plots of a model that draw loadings, alone or with scores: the biplot, the
// loading line, the orthogonal loadings and the S-plot. The matrix links are
// set by the owning model, never saved.

#include "core/VeltraneQTNodes_global.h"
#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class ResultPlotState;

class VELTRANEQTNODES_EXPORT NodeModelBiplotBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelBiplotBase(const QString& name, NodeBase* parent);
    ~NodeModelBiplotBase() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    // Marked samples; the inherited marks hold the variables. Not saved.
    QStringList m_markedScoreGUIDs;
    QPointer<NodeMatrix> m_scoreMatrix;
    QPointer<NodeMatrix> m_orthScoreMatrix;
    QPointer<NodeMatrix> m_loadingMatrix;
    QPointer<NodeMatrix> m_orthLoadingMatrix;
    QString m_scoreGUID;
    QString m_loadingGUID;
    // Owned by the property map.
    InternalScatterColProperty* m_scoreProperty = nullptr;
    DotProperty* m_loadingProperty = nullptr;
    int m_indexXComboBox = 0;
    int m_indexYComboBox = 1;
    bool m_loadingsToOrigin = false;
    // Copies of the linked matrices, each component scaled onto -1..1.
    NodeMatrix m_scaledScores{QString()};
    NodeMatrix m_scaledOrthScores{QString()};
    NodeMatrix m_scaledLoadings{QString()};
    NodeMatrix m_scaledOrthLoadings{QString()};

public slots:
    // Passes a marking on; the window keeps both mark lists itself.
    void markedDataGUIDsChangedSlot(QStringList& guids, bool rowOrCol) override;
    // Scores per column and loadings per row divided by their largest absolute
    // value (an all-zero component stays zero); the links then point at the copies.
    virtual void modifyScoreLoading();

private:
    ResultPlotState state();
    void bindSeries();
};

class VELTRANEQTNODES_EXPORT NodeModelLoadingBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelLoadingBase(const QString& name, NodeBase* parent);
    ~NodeModelLoadingBase() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    QPointer<NodeMatrix> m_loadingMatrix;
    QString m_lineGUID;
    LineProperty* m_lineProperty = nullptr;
    int m_indexComboBox = 0;
    bool m_optimalAction = true;

private:
    ResultPlotState state();
    void bindSeries();
};

class VELTRANEQTNODES_EXPORT NodeModelOLoadingBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelOLoadingBase(const QString& name, NodeBase* parent);
    ~NodeModelOLoadingBase() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    QPointer<NodeMatrix> m_orthLoadingMatrix;
    QPointer<NodeMatrix> m_loadingMatrix;
    QString m_dotGUID;
    DotProperty* m_dotProperty = nullptr;
    int m_indexXComboBox = 0;
    int m_indexYComboBox = 0;

private:
    ResultPlotState state();
    void bindSeries();
};

class VELTRANEQTNODES_EXPORT NodeModelSplotBase : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    NodeModelSplotBase(const QString& name, NodeBase* parent);
    ~NodeModelSplotBase() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    QPointer<NodeMatrix> m_loadingMatrix;
    QPointer<NodeMatrix> m_corrMatrix;
    QString m_dotGUID;
    DotProperty* m_dotProperty = nullptr;
    int m_indexXComboBox = 0;
    int m_indexYComboBox = 0;
    bool m_optimalAction = true;

private:
    ResultPlotState state();
    void bindSeries();
};

} // namespace Interfaces
} // namespace VLT
