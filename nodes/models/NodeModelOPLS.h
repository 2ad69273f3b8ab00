#pragma once
// A trained single-response OPLS model in the project tree: runs the
// cross-validated OPLS fit on the calibration matrix with the parameters of
// its command, keeps the record, saves it, and shows it as five folders of
// result tables and plots that refer to the record in place.

#include "core/VeltraneQTNodes_global.h"
#include "models/NodeModelXY.h"
#include "opls/OPLSRecords.h"

namespace VLT {
namespace Interfaces {

template <class, class>
class XYModelSteps;

class VELTRANEQTNODES_EXPORT NodeModelOPLS : public NodeModelXY
{
    Q_OBJECT
public:
    explicit NodeModelOPLS(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelOPLS() override;

    // yNames holds the one response title, looked up among the calibration
    // matrix's Y titles. second and third are not used.
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const QStringList& yNames,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::PLS1::OPLS1_Model* getOPLSModel() const { return &m_model; }
    // Replaces the record; every result folder but "Modeling" is built anew.
    void setOPLSModel(VLT::PLS1::OPLS1_Model model);

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

protected:
    int AddResultNodes() override;

private:
    template <class, class>
    friend class XYModelSteps;

    VLT::PLS1::OPLS1_Model m_model;
};

} // namespace Interfaces
} // namespace VLT
