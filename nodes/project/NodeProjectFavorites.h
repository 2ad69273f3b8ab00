#pragma once
// A favourite link: stands in the favourites folder for another node of the
// project (its original node) and remembers one ancestor of it (the original
// parent node). Both are kept by GUID, so a link survives saving and loading.

#include "core/VeltraneQTNodes_global.h"
#include "core/NodeBase.h"
#include "matrix/NodeMatrixInfo.h"
#include "matrix/NodeMatrixSubSetInfo.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeProjectFavorites : public NodeBase
{
    Q_OBJECT
public:
    NodeProjectFavorites(const QString& name, NodeBase* originalNode, NodeBase* originalParentNode,
                         NodeBase* parent = nullptr);
    ~NodeProjectFavorites() override;

    const QString& createTime() const { return m_sCreateTime; }
    const QString& originalGuid() const { return m_sOriginalGuid; }
    const QString& originalParentGuid() const { return m_sOriginalParentGuid; }

    // The nodes the link names; null when they are not (or no longer) there.
    NodeBase* getOriginalNode() const { return m_pOriginalNode.data(); }
    NodeBase* getOriginalParentNode() const { return m_pOriginalParentNode.data(); }
    // Store the pointer only: GUIDs, icon, connections, name and description stay.
    void setOriginalNode(NodeBase* node) { m_pOriginalNode = node; }
    void setOriginalParentNode(NodeBase* node) { m_pOriginalParentNode = node; }

    // Takes the GUIDs from the pointers and follows the nodes' changes.
    void init();
    // Binds the pointers from the GUIDs after loading.
    void updatePtr();

    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader& reader) override;
    void Read3FromXML_Attributes(QXmlStreamAttributes& attributes) override;
    void Read3FromXML_Lables(QXmlStreamReader& reader) override;

public slots:
    // Rebuilds name and description from the original node.
    void slot_descriptionChanged();

private:
    // Copies of the original node's information records, refreshed with the
    // description; never saved.
    NodeMatrixInfo m_matrixInfo;
    NodeMatrixSubSetInfo m_subSetInfo;
    NodeMatrixSubSetPlotInfo m_plotInfo;
    QString m_sCreateTime;
    QString m_sOriginalGuid;
    QString m_sOriginalParentGuid;
    // Not owned; guarded so that a node that died reads as null.
    QPointer<NodeBase> m_pOriginalNode;
    QPointer<NodeBase> m_pOriginalParentNode;
};

} // namespace Interfaces
} // namespace VLT
