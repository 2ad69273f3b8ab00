#pragma once
// A KNN model checked on new samples of known class: keeps the classes voted
// for every neighbour count, the share misclassified, and the neighbours found.

#include "core/VeltraneQTNodes_global.h"
#include "knn/KNN.h"
#include "validation/NodeValidation.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelKNN;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, class, auto>
class RecordNewSampleSteps;

class VELTRANEQTNODES_EXPORT NodeModelKNNValidation : public NodeValidationXY
{
    Q_OBJECT
public:
    explicit NodeModelKNNValidation(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelKNNValidation() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // yNames holds the one class column's title among the new data's Y
    // titles (values truncated to integer classes); model must be a KNN model
    // node. The command and the run control are not read.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, NodeCommandValidationXY* command,
                     const NodeModelXY& model, const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::KNN::KNN_Validation* getKNN_Validation() const { return &m_validation; }
    // Replaces the record; with rebuild the result tree is refreshed in place.
    void setKNN_Validation(VLT::KNN::KNN_Validation record, bool rebuild);
    NodeModelKNN* linkedModel() const { return m_model.data(); }

protected:
    // The distance table names the model's samples: -1 without the model.
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, class, auto>
    friend class RecordNewSampleSteps;

    QPointer<NodeModelKNN> m_model;
    const VLT::KNN::KNN_Model* m_modelRecord = nullptr;
    VLT::KNN::KNN_Validation m_validation;
};

} // namespace Interfaces
} // namespace VLT
