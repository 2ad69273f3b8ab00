#pragma once
// A trained k-nearest-neighbour classification model in the project tree:
// votes the class column of the calibration matrix with the parameters of its
// command, keeps the record, saves it, and shows it as result tables.

#include "core/VeltraneQTNodes_global.h"
#include "knn/KNN.h"
#include "models/NodeModelXY.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelKNN : public NodeModelXY
{
    Q_OBJECT
public:
    explicit NodeModelKNN(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelKNN() override;

    // yNames holds the title of the one class column (values truncated to
    // integer classes). The validation and prediction matrices may be null;
    // each gains the trained model a child, whose failure leaves the result 0.
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const QStringList& yNames,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::KNN::KNN_Model* getKNNModel() const { return &m_model; }
    // Replaces the record and builds the result folders anew.
    void setKNNModel(VLT::KNN::KNN_Model model);

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

protected:
    int AddResultNodes() override;

private:
    VLT::KNN::KNN_Model m_model;
};

} // namespace Interfaces
} // namespace VLT
