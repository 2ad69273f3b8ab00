#pragma once
// Selections that rank the variables by a table of one PLS-type fit without
// cross-validation: VIP, selectivity ratio and S-plot. One class does the
// work for all of them; each concrete command only hands it its table row.

#include "core/VeltraneQTNodes_global.h"
#include "pls/PLSTypes.h"
#include "varsel/NodeCommandVarSel.h"
#include "varsel/VarSelModelParameters.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandVarSelPlsFit : public NodeCommandVarSelXY, public VarSelModelParameters
{
    Q_OBJECT
public:
    // What differs between the commands of the family.
    struct Spec
    {
        enum Fit { PLS, PLSDA, OPLS, OPLSDA };
        enum Score { VIP, SR, SPlot };
        Fit fit;
        Score score;
        const char* element;  // the class's element in the project file
        RunTexts texts;
    };

    ~NodeCommandVarSelPlsFit() override;

    // The rule of the family on the last row of its score table: VIP and SR
    // larger is better; the S-plot on the absolute predictive loadings, with
    // forced-out variables at 0. False while the table has no column.
    bool reSelectVar() override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // An nMaxPC below 1 is stored as 2. Rebuilds the four-line summary.
    // The discriminant commands keep no y weights and take the second form.
    bool setParm(VLT::PLS1::PLS_Algorithm algorithm, int maxPC, const arma::Row<double>& xWeights,
                 const arma::Row<double>& yWeights, VLT::CDataPretreat::CenterMethod centerMethod,
                 VLT::CDataPretreat::ScaleMethod scaleMethod);
    bool setParm(VLT::PLS1::PLS_Algorithm algorithm, int maxPC, const arma::Row<double>& xWeights,
                 VLT::CDataPretreat::CenterMethod centerMethod, VLT::CDataPretreat::ScaleMethod scaleMethod);

    // True for the discriminant commands, whose y is a column of class labels.
    bool isDiscriminant() const;

    // The tables of the last successful fit, read by the dialogs and result
    // windows; a command fills and saves only those of its family (VIP; SR;
    // xLoading, CovTX and CorrTX).
    arma::Mat<double> VIP;
    arma::Mat<double> SR;
    arma::Mat<double> xLoading;
    arma::Mat<double> CovTX;
    arma::Mat<double> CorrTX;

protected:
    // A null spec makes a family base without parameters of its own.
    NodeCommandVarSelPlsFit(const QString& name, NodeBase* parent, const Spec* spec);
    void copyFrom(const NodeCommandVarSel& src, bool withFrame) override;
    QString classElement() const override;
    void classFields(VarSelFields& fields) override;
    // The constructor's parameters from a default-parameter record.
    template<class Defaults>
    void setDefaults(const Defaults& d)
    {
        setParm(d.getAlgorithm(), d.getMaxPC(), arma::Row<double>(), arma::Row<double>(), d.getCenterMethod(),
                d.getScaleMethod());
    }

private:
    bool hasYWeights() const;
    int fit(const arma::Mat<double>& x, const arma::Mat<double>& y);

    const Spec* m_spec;
};

} // namespace Interfaces
} // namespace VLT
