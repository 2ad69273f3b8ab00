#pragma once
// A PCA-MD class model checked on new samples whose classes are known: keeps
// the assigned classes, class distances and error rates, and shows them
// beside the model's calibration results.

#include "core/VeltraneQTNodes_global.h"
#include "pcamd/PCAMDModel.h"
#include "validation/NodeValidation.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

template <class, class, class, auto>
class NewSampleSteps;
class NodeModelPCAMD;

class VELTRANEQTNODES_EXPORT NodeModelPCAMDValidation : public NodeValidationXY
{
    Q_OBJECT
public:
    NodeModelPCAMDValidation(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPCAMDValidation() override;

    // yNames: the one title of the new matrix's class column. model must be
    // a PCA-MD model node; the command and the run control are not used.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY* command,
                     const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data& control) override;

    // Replaces the record; with rebuild the result and plots folders are made anew.
    void setPCAMD_Validation(VLT::PCAMD::PCAMD_Validation record, bool rebuild);
    const VLT::PCAMD::PCAMD_Validation* getPCAMD_Validation() const { return &m_validation; }
    // The model node, null while no live PCA-MD model carries the model GUID.
    NodeModelPCAMD* linkedModel() const;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

protected:
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;

    void linkModel();

    QPointer<NodeModelPCAMD> m_model;
    const VLT::PCAMD::PCAMD_Model* m_modelRecord = nullptr;
    VLT::PCAMD::PCAMD_Validation m_validation;
};

} // namespace Interfaces
} // namespace VLT
