#pragma once
// A trained support-vector classification model in the project tree: trains
// libsvm on the calibration matrix with the parameters of its command, keeps
// the record with its own libsvm model (copies carry copies), saves it, and
// shows it as result tables.

#include "core/VeltraneQTNodes_global.h"
#include "models/NodeModelXY.h"
#include "svm/SVMRecords.h"

namespace VLT {
namespace Interfaces {

template <class>
class SvmModelSteps;
template <class, class>
class XYModelSteps;

class VELTRANEQTNODES_EXPORT NodeModelSVC : public NodeModelXY
{
    Q_OBJECT
public:
    // The operation code of the messages of SVC nodes, which the message
    // panel shows as "SVC".
    static constexpr int kMessageOperation = 0x21900;

    explicit NodeModelSVC(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelSVC() override;

    // yNames holds the one response title. A failed or stopped training gives
    // -1, inputs that do not fit -2. The validation and prediction matrices
    // each gain the model a child where a class for it is registered.
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const QStringList& yNames,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::SVM::SVC_Model* getSVCModel() const { return &m_model; }
    // Takes a copy of the record (with its own libsvm model) and builds the
    // result folders anew.
    void setSVCModel(const VLT::SVM::SVC_Model& model);

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

protected:
    int AddResultNodes() override;

private:
    template <class>
    friend class SvmModelSteps;
    template <class, class>
    friend class XYModelSteps;

    VLT::SVM::SVC_Model m_model;
};

} // namespace Interfaces
} // namespace VLT
