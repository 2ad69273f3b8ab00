#pragma once
// A K-means model applied to new samples: keeps the cluster assigned to each
// sample and its distance to every cluster, shown as two tables.

#include "core/VeltraneQTNodes_global.h"
#include "kmeans/Kmeans.h"
#include "prediction/NodePrediction.h"

#include <QPointer>

namespace VLT {
namespace Interfaces {

class NodeModelKMeans;
template <class, class, class, auto>
class NewSampleSteps;
template <class, class, class, auto>
class RecordNewSampleSteps;

class VELTRANEQTNODES_EXPORT NodeModelKmeansPrediction : public NodePredictionX
{
    Q_OBJECT
public:
    explicit NodeModelKmeansPrediction(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelKmeansPrediction() override;

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void ReadFromXML_Children(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void UpdateNodeGUID2NodePtr() override;

    // model must be a K-means model node. The command and the run control are
    // not read.
    int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionX* command, const NodeModelX& model,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::Kmeans::Kmeans_Prediction* getKmeans_Prediction() const { return &m_prediction; }
    // Replaces the record; with rebuild the result tree is refreshed in place.
    void setKmeans_Prediction(VLT::Kmeans::Kmeans_Prediction record, bool rebuild);
    NodeModelKMeans* linkedModel() const { return m_model.data(); }

protected:
    // Needs no model: the cluster columns are named from the numbers the
    // model had when the node ran, kept with the record.
    virtual int AddResultNodes();

private:
    template <class, class, class, auto>
    friend class NewSampleSteps;
    template <class, class, class, auto>
    friend class RecordNewSampleSteps;

    QPointer<NodeModelKMeans> m_model;
    const VLT::Kmeans::Kmeans_Model* m_modelRecord = nullptr;
    VLT::Kmeans::Kmeans_Prediction m_prediction;
};

} // namespace Interfaces
} // namespace VLT
