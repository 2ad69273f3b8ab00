#pragma once
// A trained PCA model in the project tree: runs the cross-validated PCA on the
// calibration matrix of its command, keeps the record, saves it, and shows it
// as folders of result tables and plots that refer to the record in place.

#include "core/VeltraneQTNodes_global.h"
#include "models/NodeModelX.h"
#include "pca/PCAModel.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelPCA : public NodeModelX
{
    Q_OBJECT
public:
    explicit NodeModelPCA(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPCA() override;

    // The second and third matrices are not used; validation and prediction
    // may be null; each gains the trained model a validation or prediction child.
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::PCA::PCA_Model* getPCAModel() const { return &m_model; }
    // Replaces the record and builds the result folders anew.
    void setPCAmodel(VLT::PCA::PCA_Model model);

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

protected:
    int AddResultNodes() override;

private:
    void addModelingTables(NodeBase* folder);
    void addValidationTables(NodeBase* folder);
    void addPlots(NodeBase* modeling, NodeBase* validation, NodeBase* plots);
    // Points the validation children at this node and its result tables.
    void relinkValidationChildren();

    VLT::PCA::PCA_Model m_model;
};

} // namespace Interfaces
} // namespace VLT
