#pragma once
// A trained multi-response PLS model in the project tree: runs the
// cross-validated PLS2 fit on the chosen Y columns of the calibration matrix
// with the parameters of its command, keeps the record, saves it, and shows it
// as four folders of result tables, row and column sets and plots that refer
// to the record in place.

#include "core/VeltraneQTNodes_global.h"
#include "models/NodeModelXY.h"
#include "pls2/PLS2Records.h"

namespace VLT {
namespace Interfaces {

template <class, class>
class XYModelSteps;

class VELTRANEQTNODES_EXPORT NodeModelPLS2 : public NodeModelXY
{
    Q_OBJECT
public:
    explicit NodeModelPLS2(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelPLS2() override;

    // yNames are the response titles, looked up among the calibration
    // matrix's Y titles and modelled in this order. second and third are not used.
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const QStringList& yNames,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    const VLT::PLS2::PLS2_Model* getPLSModel() const { return &m_model; }
    // Replaces the record and builds the four result folders anew.
    void setPLSModel(VLT::PLS2::PLS2_Model model);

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

    VLT::PLS2::PLS2_Model m_model;
    // Components' coefficient rows stacked (responses inner); shown by "Beta Coefficients".
    arma::Mat<double> m_regcoefAllStacked;
};

} // namespace Interfaces
} // namespace VLT
