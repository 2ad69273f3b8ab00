#pragma once
// A trained multiple linear regression model in the project tree: regresses
// the chosen responses on all variables of the calibration matrix with the
// parameters of its command, keeps the record, saves it, and shows it as
// folders of result tables (the ANOVA among them) and two plots.

#include "core/VeltraneQTNodes_global.h"
#include "mlr/MLR.h"
#include "models/NodeModelXY.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelMLR : public NodeModelXY
{
    Q_OBJECT
public:
    explicit NodeModelMLR(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelMLR() override;

    // yNames are the titles of the calibration's Y columns to model, in the
    // order the model takes them; a name that is none of them gives -1 before
    // anything changes. The validation and prediction matrices may be null;
    // each gains the trained model a child, whose failure leaves the result 0.
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const QStringList& yNames,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Tag of the ANOVA table among the results: its cells without a value
    // (F ratio and p value of the error and total rows) hold NaN.
    static constexpr const char* AnovaSummaryTag = "Anova Summary";

    const VLT::MLR::MLR_Model* getMLRModel() const { return &m_MLRModel; }
    // Replaces the record and builds the four result folders anew.
    void setMLRModel(VLT::MLR::MLR_Model model);

    NodeBase* Clone() const override;
    void CloneFrom(const NodeBase& other) override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    // The tables derived from the record, rebuilt with the result tree.
    const arma::Mat<double>& anovaSummary() const { return m_anovaSummary; }
    const arma::Mat<double>& yTotalResidualsTable() const { return m_yTotalResiduals; }
    const arma::Mat<double>& ySampleResidualsTable() const { return m_ySampleResiduals; }
    const arma::Mat<double>& yVariableResidualsTable() const { return m_yVariableResiduals; }
    const arma::Mat<double>& rmseTable() const { return m_rmse; }

    // The note of a model whose fit of some responses (exact, 1 x m, of the
    // record) is exact; empty where none is.
    static QString exactFitNote(const arma::Mat<double>& exact, const QStringList& yNames);

protected:
    int AddResultNodes() override;

private:
    // Fills the five derived tables; a record that does not fit the response
    // names (a damaged file) leaves them empty.
    void deriveTables();

    VLT::MLR::MLR_Model m_MLRModel;
    arma::Mat<double> m_anovaSummary;
    arma::Mat<double> m_yTotalResiduals;
    arma::Mat<double> m_ySampleResiduals;
    arma::Mat<double> m_yVariableResiduals;
    arma::Mat<double> m_rmse;
};

} // namespace Interfaces
} // namespace VLT
