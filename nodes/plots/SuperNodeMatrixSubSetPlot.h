/*
 * Two plot nodes that hold a set of curves, with a small info object beside each node. Both nodes
 * leave the storage to a SuperCurves member and forward their accessors to it, using the curve's
 * guid as the key. They differ in how many matrices a curve has: the external node uses slot 0
 * only, the internal one uses slot 0 for X and slot 1 for Y. A curve's name, row or column choice,
 * matrix and style are set by separate calls, tied together by passing the same guid.
 */
#pragma once
// Multi-curve plots: curves taken from several matrices in one plot, each
// with a name, rows or columns, and a style of its own. The external node
// draws every curve against its positions, the internal one pairs an X and
// a Y matrix per curve.

#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/SuperCurves.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT SuperNodeMatrixSubSetPlotExternalInfo : public QObject
{
    Q_OBJECT
public:
    explicit SuperNodeMatrixSubSetPlotExternalInfo(QObject* parent = nullptr);
    QString value() const;

    QString m_plotName;
    // Held as text, so a fresh object reads "0" rather than an empty string.
    QString m_plotNumber = QStringLiteral("0");
    QStringList m_plotDescriptions;
};

class VELTRANEQTNODES_EXPORT SuperNodeMatrixSubSetPlotInternalInfo : public QObject
{
    Q_OBJECT
public:
    explicit SuperNodeMatrixSubSetPlotInternalInfo(QObject* parent = nullptr);
    QString value() const;

    QString m_plotName;
    QString m_plotNumber = QStringLiteral("0");
    QStringList m_plotDescriptions;
};

// Curves live in m_curves and not in members of this class, so the XML and clone overrides have to
// carry that member as well as the base state.
class VELTRANEQTNODES_EXPORT SuperNodeMatrixSubSetPlotExternal : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    explicit SuperNodeMatrixSubSetPlotExternal(const QString& name, NodeBase* parent = nullptr);
    ~SuperNodeMatrixSubSetPlotExternal() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    // Also copies the curves with their matrices and styles.
    void CloneFrom(const NodeBase& other) override;
    // This function and Save2XML_Content work on a QDom tree, the Save3 and Read3 functions on
    // Qt's forward-only stream classes. Curve data added later has to go through both routes to
    // survive in both.
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader& reader) override;
    void Read3FromXML_Attributes(QXmlStreamAttributes& attributes) override;
    void Read3FromXML_Lables(QXmlStreamReader& reader) override;
    void resetDescription(bool full) override;

    QString name(QString guid) { return m_curves.name(guid); }
    // Kept per curve, so one plot can mix curves taken from rows with curves taken from columns.
    bool isPlotEachRow(QString guid) { return m_curves.isPlotEachRow(guid); }
    NodeMatrix* nodeMatrix(QString guid) { return m_curves.matrix(0, guid); }
    SuperProperty* superProperty(QString guid) { return m_curves.superProperty(guid); }
    int style(QString guid) { return m_curves.style(guid); }
    // Hands out the stored vector itself: what a caller adds or removes changes this node's list,
    // and the reference ends with the node.
    QVector<QString>& curveGuidVec() { return m_curves.curveGuidVec(); }
    void setName(QString guid, QString name) { m_curves.setName(guid, name); }
    void setIsPlotEachRow(QString guid, bool row) { m_curves.setIsPlotEachRow(guid, row); }
    // The node takes ownership of the matrix and of the style record.
    void setNodeMatrix(QString guid, NodeMatrix* matrix) { m_curves.setMatrix(0, guid, matrix); }
    void setSuperProperty(QString guid, SuperProperty* record) { m_curves.setSuperProperty(guid, record); }

    SuperNodeMatrixSubSetPlotExternalInfo& superInfo() { return m_superInfo; }

private:
    // One matrix slot per curve, hence the fixed 0 in the accessors above; the internal plot
    // passes 2 and uses 0 and 1.
    SuperCurves m_curves{1, SuperProperty::Line};
    // A member that gets the node as its parent. Members are destroyed before the QObject base
    // cleans up its children, so the info is not deleted twice.
    SuperNodeMatrixSubSetPlotExternalInfo m_superInfo{this};
};

// Same shape as the external node, but a curve is complete only when both its X and its Y matrix
// are set under one guid.
class VELTRANEQTNODES_EXPORT SuperNodeMatrixSubSetPlotInternal : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    explicit SuperNodeMatrixSubSetPlotInternal(const QString& name, NodeBase* parent = nullptr);
    ~SuperNodeMatrixSubSetPlotInternal() override;

    using NodeMatrixSubSetPlot::CloneFrom;
    // Also copies the curves with their matrices and styles.
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader& reader) override;
    void Read3FromXML_Attributes(QXmlStreamAttributes& attributes) override;
    void Read3FromXML_Lables(QXmlStreamReader& reader) override;
    void resetDescription(bool full) override;

    QString name(QString guid) { return m_curves.name(guid); }
    bool isPlotEachRow(QString guid) { return m_curves.isPlotEachRow(guid); }
    // Slot 0 is X and slot 1 is Y. The setters below use the same numbers, so a change here must
    // be made there too.
    NodeMatrix* nodeMatrixX(QString guid) { return m_curves.matrix(0, guid); }
    NodeMatrix* nodeMatrixY(QString guid) { return m_curves.matrix(1, guid); }
    SuperProperty* superProperty(QString guid) { return m_curves.superProperty(guid); }
    int style(QString guid) { return m_curves.style(guid); }
    QVector<QString>& curveGuidVec() { return m_curves.curveGuidVec(); }
    void setName(QString guid, QString name) { m_curves.setName(guid, name); }
    void setIsPlotEachRow(QString guid, bool row) { m_curves.setIsPlotEachRow(guid, row); }
    // The node takes ownership of the matrices and of the style record.
    void setNodeMatrixX(QString guid, NodeMatrix* matrix) { m_curves.setMatrix(0, guid, matrix); }
    void setNodeMatrixY(QString guid, NodeMatrix* matrix) { m_curves.setMatrix(1, guid, matrix); }
    void setSuperProperty(QString guid, SuperProperty* record) { m_curves.setSuperProperty(guid, record); }

    SuperNodeMatrixSubSetPlotInternalInfo& superInfo() { return m_superInfo; }

private:
    // Two slots per curve, and Dot instead of Line as the style value handed to the store.
    SuperCurves m_curves{2, SuperProperty::Dot};
    SuperNodeMatrixSubSetPlotInternalInfo m_superInfo{this};
};

} // namespace Interfaces
} // namespace VLT
