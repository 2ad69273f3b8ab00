#pragma once
// Selections that build no latent-variable model and take no cross-validation:
// stepwise MLR (a list of variables) and the weighted and unweighted W of a
// class-label y (a score per variable). One class; each dialog is a row.

#include "VarSelSnapshots.h"
#include "VarSelectBaseDialog.h"

namespace VLT { namespace Interfaces {
class NodeCommandVarSelStepMLR;
class NodeCommandVarSelUnweightedW;
class NodeCommandVarSelWeightedW;
} }

class VarSelClassicalDialog : public VarSelectBaseDialog
{
    Q_OBJECT
public:
    enum class Kind { StepMLR, WeightedW, UnweightedW };
    ~VarSelClassicalDialog() override;

    VLT::Interfaces::NodeCommandVarSel* command() const override { return m_command; }
    // The scores shown: the command's W row; empty for stepwise MLR.
    arma::mat values() const;

public slots:
    void doWhenFixedParaChanged() override;
    void saveOtherPara() override;
    bool isOtherParaChanged() override;
    void selfDoWhenMatChanged() override;
    void setParaDefaultValue() override;

protected:
    VarSelClassicalDialog(Kind kind, QAbstractItemModel* projectModel, VLT::Interfaces::NodeBase* projectNode,
                          QWidget* parent);
    bool runSelection() override;

private:
    double defaultThreshold() const;

    Kind m_kind;
    VLT::Interfaces::NodeCommandVarSel* m_command = nullptr;
    OtherPara_Y m_saved;
};

class VarSelectDlg_StepMLR : public VarSelClassicalDialog
{
    Q_OBJECT
public:
    VarSelectDlg_StepMLR(QAbstractItemModel* projectModel, VLT::Interfaces::NodeBase* projectNode,
                         QWidget* parent = nullptr)
        : VarSelClassicalDialog(Kind::StepMLR, projectModel, projectNode, parent)
    {
    }
};

class VarSelectDlg_WeightedW : public VarSelClassicalDialog
{
    Q_OBJECT
public:
    VarSelectDlg_WeightedW(QAbstractItemModel* projectModel, VLT::Interfaces::NodeBase* projectNode,
                           QWidget* parent = nullptr)
        : VarSelClassicalDialog(Kind::WeightedW, projectModel, projectNode, parent)
    {
    }
};

class VarSelectDlg_UnweightedW : public VarSelClassicalDialog
{
    Q_OBJECT
public:
    VarSelectDlg_UnweightedW(QAbstractItemModel* projectModel, VLT::Interfaces::NodeBase* projectNode,
                             QWidget* parent = nullptr)
        : VarSelClassicalDialog(Kind::UnweightedW, projectModel, projectNode, parent)
    {
    }
};
