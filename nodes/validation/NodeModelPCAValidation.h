#pragma once
// A PCA model checked on new samples: projects them onto the model of its
// parent PCA model node, keeps the projection, and shows it as a result folder
// and plots that set the new samples beside the model's calibration.

#include "core/VeltraneQTNodes_global.h"
#include "pca/PCAModel.h"
#include "validation/NodeValidation.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelPCA;

class VELTRANEQTNODES_EXPORT NodeModelPCAValidation : public NodeValidationX
{
    Q_OBJECT
public:
    NodeModelPCAValidation(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPCAValidation() override;

    // Projects the new samples onto model, which must be a PCA model node; the
    // command and the run control are not used (the projection is not cancellable).
    int Apply2Matrix(NodeMatrix* matrix, NodeCommandValidationX* command, const NodeModelX& model,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Replaces the projection; with rebuild the result and plots folders are
    // deleted and built anew (needed when the number of residual matrices changes).
    void setPCA_Validation(VLT::PCA::PCA_Projection projection, bool rebuild);
    const VLT::PCA::PCA_Projection* getPCA_Validation() const { return &m_projection; }

    // The linked model node and its record; both null when no live PCA model
    // node carries the model GUID.
    NodeModelPCA* linkedModel() const;
    const VLT::PCA::PCA_Model* linkedModelRecord() const;
    // Makes model the one validated and refreshes the result tree on it in place.
    void linkToModelNode(NodeModelPCA* model);

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader&) override {}
    void Read3FromXML_Children(QXmlStreamReader&) override {}
    void Read3FromXML_Attributes(QXmlStreamAttributes&) override {}
    void Read3FromXML_Lables(QXmlStreamReader&) override {}
    void UpdateNodeGUID2NodePtr() override;

protected:
    virtual int AddResultNodes();

private:
    // Looks the model GUID up among the live nodes.
    void linkModel();
    void addTables(NodeBase* folder);
    void addPlots(NodeBase* results, NodeBase* plots);

    QPointer<NodeModelPCA> m_model;
    const VLT::PCA::PCA_Model* m_modelRecord = nullptr;
    VLT::PCA::PCA_Projection m_projection;
};

} // namespace Interfaces
} // namespace VLT
