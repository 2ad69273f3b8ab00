/*
 * Builds the dialogs from two templates over PretreatBaseDialog: PretreatPanelDialog pairs a
 * command type with a panel type, and PretreatPlainDialog takes a command alone. The templates
 * fill in the frame's virtual hooks: passValues has the panel store its settings,
 * setParaDefaultValue has it load its defaults, and calculate hands the command to the frame's
 * calculateWith. A change in a panel travels back through its paraChanged signal to the frame.
 * NormalizeDlg sits directly on the frame because it holds several commands, which the templates
 * cannot express.
 */
#pragma once
// One dialog per pretreatment method on the common frame. A dialog owns its
// command node and the parameter panel bound to it, fits the panel's ranges
// to the chosen data and loads the method's stored defaults on request.

#include "pretreat/PretreatBaseDialog.h"

#include "panels/ParameterPanelFactory.h"
#include "panels/PretreatPropertyDlgs.h"
#include "panels/SmoothingDerivativePropertyDlgs.h"

#include "pretreat/NodeCommandPretreatAliment.h"
#include "pretreat/NodeCommandPretreatBaseLineRemove.h"
#include "pretreat/NodeCommandPretreatCenterScale.h"
#include "pretreat/NodeCommandPretreatDeTrending.h"
#include "pretreat/NodeCommandPretreatDerivativeMethods.h"
#include "pretreat/NodeCommandPretreatInterpolate.h"
#include "pretreat/NodeCommandPretreatMSC.h"
#include "pretreat/NodeCommandPretreatNoise.h"
#include "pretreat/NodeCommandPretreatNormalize.h"
#include "pretreat/NodeCommandPretreatOSC.h"
#include "pretreat/NodeCommandPretreatQuantileNorm.h"
#include "pretreat/NodeCommandPretreatReduceAverage.h"
#include "pretreat/NodeCommandPretreatSNV.h"
#include "pretreat/NodeCommandPretreatSmoothingMethods.h"
#include "pretreat/NodeCommandPretreatTranspose.h"

#include <QGroupBox>

#include <array>
#include <memory>

// A dialog whose command has a parameter panel; the panel's group box is
// placed in the frame (untitled unless keepTitle) and its changes mark the
// result out of date.
template<typename Command, typename Panel>
class PretreatPanelDialog : public PretreatBaseDialog
{
public:
    // The dialog keeps ownership, so the pointer is good only while the dialog lives.
    Command* command() const { return m_command.get(); }
    // Treated as possibly null: the constructor, passValues and setParaDefaultValue each test it
    // and do nothing when there is no panel of this type.
    Panel* panel() const { return m_panel.template as<Panel>(); }

protected:
    // Protected, so a dialog of this kind exists only through a derived class. The command is
    // built first because the panel factory takes its raw pointer.
    PretreatPanelDialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent,
                        bool synchronizeWindows = false)
        : PretreatBaseDialog(treeModel, project, parent)
        , m_command(std::make_unique<Command>(nullptr))
        , m_panel(createParameterPanel(m_command.get(), synchronizeWindows))
    {
        // A view that is not a group box makes the cast null and is left as it is. A dialog that
        // wants a title has to set it after this constructor has run.
        if (auto* box = qobject_cast<QGroupBox*>(m_panel.view()))
            box->setTitle(QString());
        // The frame receives the view before paraChanged is connected, so a signal the panel emits
        // up to this point does not mark anything out of date.
        initLayout(m_panel.view());
        if (Panel* p = panel())
            connect(p, &Panel::paraChanged, this, &PretreatBaseDialog::doWhenParaOrMatChanged);
    }

    // Panel must offer paraChanged, setParas and loadDefaultValues; a panel type lacking one of
    // them fails to compile when the template is instantiated.
    void calculate() override { calculateWith(m_command.get()); }
    void passValues() override
    {
        if (Panel* p = panel())
            p->setParas();
    }
    void setParaDefaultValue() override
    {
        if (Panel* p = panel())
            p->loadDefaultValues();
    }

    // Declared before the panel, which goes first.
    std::unique_ptr<Command> m_command;
    // Construction needs this order too: members are initialised in declaration order, and with
    // the panel first the factory would read m_command before it was constructed.
    ParameterPanel m_panel;
};

// A dialog whose command has no parameters.
template<typename Command>
class PretreatPlainDialog : public PretreatBaseDialog
{
public:
    // Still owned by the dialog; do not delete it or keep it longer than the dialog.
    Command* command() const { return m_command.get(); }

protected:
    PretreatPlainDialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent)
        : PretreatBaseDialog(treeModel, project, parent), m_command(std::make_unique<Command>(nullptr))
    {
        // A null view tells the frame that there is no panel to place.
        initLayout(nullptr);
        // With no parameters there are no defaults to load, and this template does not override
        // setParaDefaultValue, so the button is hidden.
        m_defaultBtn->hide();
    }

    // No passValues override goes with this one, because there is no panel to read from.
    void calculate() override { calculateWith(m_command.get()); }

    std::unique_ptr<Command> m_command;
};

// The concrete dialogs carry Q_OBJECT themselves, since moc does not handle class templates. That
// is why the templates declare no signals or slots and connect only to a slot of
// PretreatBaseDialog.
class Aliment_COWDialg
    : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatAlimentCOW, pretreatAlimentCOWPropertyDlg>
{
    Q_OBJECT
public:
    Aliment_COWDialg(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
    void setManualOperationMode();
public slots:
    // Replaces the frame's response to a change of matrix. The panel dialogs for airPLS, centre
    // and scale, de-trending, MSC, noise and quantile normalisation have no such override and keep
    // the frame's own.
    void selfDoWhenMatChanged() override;
};

class BaseLineRemove_airPLSDialog
    : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatBaseLineRemoveAirPLS,
                                 pretreatBaseLineRemoveAirPLSPropertyDlg>
{
    Q_OBJECT
public:
    BaseLineRemove_airPLSDialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
    void setManualOperationMode();
};

// Uses the plain template, as SNVDlg and TransposeDlg do. Giving one of them a parameter means
// moving it to PretreatPanelDialog with a panel type, which also leaves the defaults button
// visible.
class BaseLineRemove_Offset : public PretreatPlainDialog<VLT::Interfaces::NodeCommandPretreatBaseLineRemoveOffset>
{
    Q_OBJECT
public:
    BaseLineRemove_Offset(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
};

class CenterScaleDialog
    : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatCenterScale, pretreatCenterScalePropertyDlg>
{
    Q_OBJECT
public:
    CenterScaleDialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
};

// The derivative methods are separate dialogs with their own command and panel types, unlike
// NormalizeDlg, where one dialog switches between commands.
class DeriDiffDlg
    : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatDerivativeDiff, preDerivativeDiffPropertyDlg>
{
    Q_OBJECT
public:
    DeriDiffDlg(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
public slots:
    void selfDoWhenMatChanged() override;
};

class GapDlg
    : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatDerivativeGap, preDerivativeGapPropertyDlg>
{
    Q_OBJECT
public:
    GapDlg(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
public slots:
    void selfDoWhenMatChanged() override;
};

class GapSegDlg
    : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatDerivativeGapSeg, PreDerivativeGapSegPropertyDlg>
{
    Q_OBJECT
public:
    GapSegDlg(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
public slots:
    void selfDoWhenMatChanged() override;
};

// Shares neither command nor panel type with SGDlg, so a change to the parameters of one does not
// reach the other.
class DeriSGDlg
    : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatDerivativeSG, pretreatDerivativeSGPropertyDlg>
{
    Q_OBJECT
public:
    DeriSGDlg(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
public slots:
    void selfDoWhenMatChanged() override;
};

class DeTrendingDialog
    : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatDeTrending, pretreatDeTrendingPropertyDlg>
{
    Q_OBJECT
public:
    DeTrendingDialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
};

// The only dialog here that overrides addMatrix, and so the only one that narrows which data can
// be picked.
class InterpolateDialog
    : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatInterpolate, pretreatInterpolatePropertyDlg>
{
    Q_OBJECT
public:
    InterpolateDialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
public slots:
    // Takes only data with an X axis.
    void addMatrix(bool) override;
    void selfDoWhenMatChanged() override;
};

// Like the other smoothing dialogs in this header, it overrides selfDoWhenMatChanged in addition
// to what the template supplies.
class MedianFilterDlg : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatSmoothingMedianFilter,
                                                   preSmoothingMedianFilterPropertyDlg>
{
    Q_OBJECT
public:
    MedianFilterDlg(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
public slots:
    void selfDoWhenMatChanged() override;
};

class MoveAverageDlg : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatSmoothingMoveAverage,
                                                  PreSmoothingMoveAveragePropertyDlg>
{
    Q_OBJECT
public:
    MoveAverageDlg(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
public slots:
    void selfDoWhenMatChanged() override;
};

class GaussiaFilterDlg : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatSmoothingGaussiaFilter,
                                                    PreSmoothingGaussiaFilterPropertyDlg>
{
    Q_OBJECT
public:
    GaussiaFilterDlg(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
public slots:
    void selfDoWhenMatChanged() override;
};

class MSCDialog : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatMSC, pretreatMSCPropertyDlg>
{
    Q_OBJECT
public:
    MSCDialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
};

class NoiseDialog : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatNoise, pretreatNoisePropertyDlg>
{
    Q_OBJECT
public:
    NoiseDialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
};

// Six commands, one per kind; the panel's kind buttons choose the one that runs.
class NormalizeDlg : public PretreatBaseDialog
{
    Q_OBJECT
public:
    NormalizeDlg(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
    ~NormalizeDlg() override;

    // Can be null in the same way as the template's panel(), so test it before use.
    preNormalizePropertyDlg* panel() const { return m_panel.as<preNormalizePropertyDlg>(); }
    // The command of the ticked kind (area when none is ticked).
    VLT::Interfaces::NodeCommandPretreatNormalize* currentCommand() const;

public slots:
    void selfDoWhenMatChanged() override;
    // Public here, whereas the panel template keeps its override protected; code holding a
    // NormalizeDlg can therefore call it directly.
    void setParaDefaultValue() override;

protected:
    // Overridden here because the command is known only at run time, while the template's version
    // is tied to a single m_command.
    void calculate() override;
    void passValues() override;

private:
    // KindCount must stay last: the kinds run from 0 to 5, so it equals 6 and sizes m_commands. A
    // new kind goes before it and needs a command of its own, because the added slot starts out
    // null.
    enum Kind { Area, UnitVector, Mean, Max, Range, Peak, KindCount };
    // Declared before m_panel so that the panel is destroyed first, while the commands still
    // exist.
    std::array<std::unique_ptr<VLT::Interfaces::NodeCommandPretreatNormalize>, KindCount> m_commands;
    ParameterPanel m_panel;
};

// The only dialog in this header that deals with a response, hence the only one to override
// readyToRun, responseTitles and doThisAfterPressOK. The response box counts only while it is
// shown, so responseChosen does not object when it is hidden.
class OSCDialog : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatOSC, pretreatOSCPropertyDlg>
{
    Q_OBJECT
public:
    OSCDialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
public slots:
    void selfDoWhenMatChanged() override;
    void doThisAfterPressOK() override;

protected:
    bool readyToRun() override;
    QStringList responseTitles() const override;

private:
    // False, after the warning, while the response box is shown and empty.
    bool responseChosen();
};

class SmoothPLSDlg
    : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatSmoothingPLS, preSmoothingPLSPropertyDlg>
{
    Q_OBJECT
public:
    SmoothPLSDlg(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
public slots:
    void selfDoWhenMatChanged() override;
};

class QuantileNormDialog : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatQuantileNorm,
                                                      pretreatQuantileNormPropertyDlg>
{
    Q_OBJECT
public:
    QuantileNormDialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
};

class ReduceAverageDialog : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatReduceAverage,
                                                       pretreatReduceAveragePropertyDlg>
{
    Q_OBJECT
public:
    ReduceAverageDialog(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
public slots:
    void selfDoWhenMatChanged() override;
};

// Savitzky-Golay smoothing.
class SGDlg
    : public PretreatPanelDialog<VLT::Interfaces::NodeCommandPretreatSmoothingSG, PreSmoothingSGPropertyDlg>
{
    Q_OBJECT
public:
    SGDlg(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
public slots:
    void selfDoWhenMatChanged() override;
};

// Has no matrix-change override either: with no panel there are no ranges to fit to the data.
class SNVDlg : public PretreatPlainDialog<VLT::Interfaces::NodeCommandPretreatSNV>
{
    Q_OBJECT
public:
    SNVDlg(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
};

class TransposeDlg : public PretreatPlainDialog<VLT::Interfaces::NodeCommandPretreatTranspose>
{
    Q_OBJECT
public:
    TransposeDlg(ProjectTreeModel* treeModel, VLT::Interfaces::NodeBase* project, QWidget* parent = nullptr);
};
