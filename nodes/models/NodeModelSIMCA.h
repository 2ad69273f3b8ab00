#pragma once
// A SIMCA class model in the project tree: combines the class sub-models its
// command lists into class limits on the calibration matrix and shows S0,
// S max and the critical F values, one column per class. The file keeps the
// shown fields (not the sub-model pointers), and the tables come back after a
// read.

#include "core/VeltraneQTNodes_global.h"
#include "models/NodeModelXY.h"
#include "simca/SIMCA.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelSIMCA : public NodeModelXY
{
    Q_OBJECT
public:
    explicit NodeModelSIMCA(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelSIMCA() override;

    // Only the calibration matrix and the run control are used.
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const QStringList& yNames,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::SIMCA::SIMCA_Model* getSMICAModel() const { return &m_model; }
    // Replaces the record and builds the four folders anew.
    void setSMICAModel(VLT::SIMCA::SIMCA_Model model);

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

protected:
    int AddResultNodes() override;

private:
    VLT::SIMCA::SIMCA_Model m_model;
};

} // namespace Interfaces
} // namespace VLT
