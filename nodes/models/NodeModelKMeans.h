#pragma once
// A K-means clustering model in the project tree: clusters the calibration
// samples with the parameters of its command, keeps the record, saves it,
// shows it as six result tables that refer to the record in place, and hands
// it to the prediction of new samples.

#include "core/VeltraneQTNodes_global.h"
#include "kmeans/Kmeans.h"
#include "models/NodeModelX.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelKMeans : public NodeModelX
{
    Q_OBJECT
public:
    explicit NodeModelKMeans(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelKMeans() override;

    // The second to fourth matrices are not used; prediction may be null. The
    // clustering takes no run control: it shows no progress and cannot stop.
    // A failed prediction of new samples gives its code, with the model complete.
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::Kmeans::Kmeans_Model* getKmeansModel() const { return &m_model; }
    // Replaces the record and builds the results folder anew.
    void setKmeansModel(VLT::Kmeans::Kmeans_Model model);

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

protected:
    int AddResultNodes() override;

private:
    VLT::Kmeans::Kmeans_Model m_model;
};

} // namespace Interfaces
} // namespace VLT
