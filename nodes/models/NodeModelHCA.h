#pragma once
// A hierarchical cluster analysis in the project tree: merges the calibration
// samples with the parameters of its command, keeps the record with its
// cluster tree, saves the tree as nested elements, and shows the weighting
// and centring rows as tables and the tree through a dendrogram plot node.
// Trees are written, read, copied and deleted with an explicit stack, so a
// chain as deep as the samples are many needs no deep recursion.

#include "core/VeltraneQTNodes_global.h"
#include "hca/HCA.h"
#include "models/NodeModelX.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelHCA : public NodeModelX
{
    Q_OBJECT
public:
    explicit NodeModelHCA(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelHCA() override;

    // Only the calibration matrix is used; the run reports its steps and stops
    // on the control record's request (-3).
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::HCA::HCA_Model* getHCAModel() const { return &m_model; }
    // Takes a copy of the record, tree node by node, and builds the result
    // folders anew.
    void setHCAModel(const VLT::HCA::HCA_Model& model);

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    // The tree of root as element e named name and its nested sub-tree
    // elements (name + "1", name + "2", ...); nothing for a null root.
    static void saveHCATrees(QDomDocument& doc, QDomElement& e, const QString& name,
                             const VLT::HCA::HCATrees* root);
    // Fills root from e and its nested elements; a null element changes nothing.
    static void readHCATrees(const QDomElement& e, const QString& name, VLT::HCA::HCATrees* root);
    static void save3HCATrees(QXmlStreamWriter& writer, const QString& name, const VLT::HCA::HCATrees* root);

    // A copy of the tree under root, parent links set; null for null.
    static VLT::HCA::HCATrees* copyTree(const VLT::HCA::HCATrees* root);
    // Deletes root and everything under it.
    static void deleteTree(VLT::HCA::HCATrees* root);

protected:
    int AddResultNodes() override;

private:
    // Replaces the record's tree (deleting the old one) with tree.
    void adoptTree(VLT::HCA::HCATrees* tree);

    VLT::HCA::HCA_Model m_model;
};

} // namespace Interfaces
} // namespace VLT
