#pragma once
// A trained PCA-MD class model in the project tree: runs the cross-validated
// class model on the calibration matrix with one response column as class
// labels (or one class when none is named), keeps the record, saves it, and
// shows it as folders of result tables and PCA plots that refer to the
// record in place.

#include "core/VeltraneQTNodes_global.h"
#include "models/NodeModelXY.h"
#include "pcamd/PCAMDModel.h"

#include <memory>
#include <vector>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelPCAMD : public NodeModelXY
{
    Q_OBJECT
public:
    explicit NodeModelPCAMD(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPCAMD() override;

    // titles: at most one response title of the calibration matrix, the class
    // column; empty for one class of all samples. The second and third
    // matrices are not used; a validation or prediction matrix gains the
    // trained model a validation or prediction child.
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const QStringList& titles,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::PCAMD::PCAMD_Model* getPCAMDModel() const { return &m_model; }
    // Replaces the record and builds the result folders anew.
    void setPCAMDModel(VLT::PCAMD::PCAMD_Model model);

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

protected:
    int AddResultNodes() override;

private:
    void addModelingTables(NodeBase* folder);
    void addDistanceTables(NodeBase* validation);
    void addValidationTables(NodeBase* folder);
    void addPlots(NodeBase* modeling, NodeBase* validation, NodeBase* plots);

    VLT::PCAMD::PCAMD_Model m_model;
    // Sample-by-class distances with the assigned class appended, one per
    // component count; the "X Distance" tables show them in place.
    std::vector<std::unique_ptr<arma::mat>> m_distances;
};

} // namespace Interfaces
} // namespace VLT
