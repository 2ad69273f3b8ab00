#pragma once
// A trained single-response principal component regression model in the
// project tree: runs the cross-validated PCR fit on the calibration matrix
// with the parameters of its command, keeps the record, saves it, and shows
// it as four folders of result tables and plots that refer to the record.

#include "core/VeltraneQTNodes_global.h"
#include "models/NodeModelXY.h"
#include "pcr/PCRRecords.h"

namespace VLT {
namespace Interfaces {

template <class, class>
class XYModelSteps;
class XYResultTree;

class VELTRANEQTNODES_EXPORT NodeModelPCR : public NodeModelXY
{
    Q_OBJECT
public:
    explicit NodeModelPCR(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPCR() override;

    // yNames holds the one response title, looked up among the calibration
    // matrix's Y titles. second and third are not used.
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const QStringList& yNames,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::PCR1::PCR1_Model* getPCRModel() const { return &m_model; }
    // Replaces the record and builds the four result folders anew.
    void setPCRModel(VLT::PCR1::PCR1_Model model);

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

    // The last step of the build: the plot nodes in "Plots".
    void addPlots(const XYResultTree& tree);

    VLT::PCR1::PCR1_Model m_model;
};

} // namespace Interfaces
} // namespace VLT
