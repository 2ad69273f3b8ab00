#pragma once
// Selections scored on a latent-variable model of the data: selectivity ratio
// and VIP (no cross-validation) and UVE (noise columns, cross-validated), each
// on PLS, PLS-DA, O-PLS, O-PLS-DA or PCR. One class; each dialog is a row of
// its table.

#include "VarSelSnapshots.h"
#include "VarSelectBaseDialog.h"

class varSelect_UVE_PropertyWidget;

class VarSelModelDialog : public VarSelectBaseDialog
{
    Q_OBJECT
public:
    enum Kind {
        SR_PLS, SR_PLSDA, SR_OPLS, SR_OPLSDA, SR_PCR,
        VIP_PLS, VIP_PLSDA, VIP_OPLS, VIP_OPLSDA, VIP_PCR,
        UVE_PLS, UVE_PLSDA, UVE_OPLS, UVE_OPLSDA, UVE_PCR
    };
    VarSelModelDialog(Kind kind, QAbstractItemModel* projectModel, VLT::Interfaces::NodeBase* projectNode,
                      QWidget* parent = nullptr);
    ~VarSelModelDialog() override;

    VLT::Interfaces::NodeCommandVarSel* command() const override { return m_command; }
    // The scores shown: SR or VIP of the largest model, or the UVE t-values
    // with the noise columns after the variables.
    arma::mat values() const;
    bool isUVE() const { return m_kind >= UVE_PLS; }
    varSelect_UVE_PropertyWidget* property() const { return m_property; }

public slots:
    void doWhenFixedParaChanged() override;
    void saveOtherPara() override;
    bool isOtherParaChanged() override;
    void selfDoWhenMatChanged() override;
    void setParaDefaultValue() override;

protected:
    bool runSelection() override;

private:
    OtherPara_Basic basicSnapshot() const;
    OtherPara_UVE uveSnapshot();

    Kind m_kind;
    VLT::Interfaces::NodeCommandVarSel* m_command = nullptr;
    varSelect_UVE_PropertyWidget* m_property = nullptr;
    OtherPara_Basic m_savedBasic;
    OtherPara_UVE m_savedUVE;
};
