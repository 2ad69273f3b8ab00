#pragma once
// Base of the model nodes computed on X alone.

#include "core/VeltraneQTNodes_global.h"
#include "models/ModelCalibrationFrame.h"
#include "models/NodeModel.h"

namespace VLT {
namespace Interfaces {

class NodeMatrix;

class VELTRANEQTNODES_EXPORT NodeModelX : public NodeModel
{
    Q_OBJECT
public:
    explicit NodeModelX(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelX() override;

    VLT_MODEL_FRAME_ACCESSORS(VLT_MODEL_BY_VALUE)

    // Builds the model on the calibration matrix; the second and third matrices
    // serve a transfer run, the validation and prediction matrices feed the
    // model's validation and prediction nodes. Any but the first may be null.
    virtual int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third,
                             NodeMatrix* validation, NodeMatrix* prediction,
                             const VLT_VeltraneDLL_Control_Data& control);
    virtual int ModelTransfer(NodeMatrix* master, NodeMatrix* slave, const NodeModel* model,
                              const VLT_VeltraneDLL_Control_Data& control);
    virtual int ApplyModelTransfer2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third,
                                          NodeMatrix* validation, NodeMatrix* prediction,
                                          const VLT_VeltraneDLL_Control_Data& control);

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader&) override {}
    void Read3FromXML_Attributes(QXmlStreamAttributes&) override {}
    void Read3FromXML_Lables(QXmlStreamReader&) override {}

signals:
    // rows true: sample GUIDs, false: variable GUIDs.
    void markedDataGUIDsChangedSignal(QStringList& guids, bool rows);

private slots:
    void markedDataGUIDsChangedSlot(QStringList& guids, bool rows);

protected:
    ModelCalibrationFrame m_frame;
};

} // namespace Interfaces
} // namespace VLT
