#pragma once
// The remaining selection methods: CARS, Fisher ratio, MC-UVE on five model
// kinds, MIA for SVC and SVR, moving-window PLS, random frog on PLS and
// PLS-DA, and the S-plot of O-PLS and O-PLS-DA. One class; each dialog is a
// row of its table. The S-plot draws loadings against correlations instead of
// a score per variable.

#include "VarSelSnapshots.h"
#include "VarSelectBaseDialog.h"

class QWidget;

class VarSelMethodDialog : public VarSelectBaseDialog
{
    Q_OBJECT
public:
    enum Kind {
        CarsPLS, Fisher,
        MCUVE_PLS, MCUVE_PLSDA, MCUVE_OPLS, MCUVE_OPLSDA, MCUVE_PCR,
        MIA_SVC, MIA_SVR, MWPLS, RandomFrogPLS, RandomFrogPLSDA, SPlot_OPLS, SPlot_OPLSDA
    };
    VarSelMethodDialog(Kind kind, QAbstractItemModel* projectModel, VLT::Interfaces::NodeBase* projectNode,
                       QWidget* parent = nullptr);
    ~VarSelMethodDialog() override;

    VLT::Interfaces::NodeCommandVarSel* command() const override { return m_command; }
    // The scores drawn, one column per variable (MC-UVE: then the noise columns).
    arma::mat values() const;
    // The method's parameter widget; null for Fisher and the S-plot.
    QWidget* paraWidget() const { return m_paraWidget; }
    template<class Widget>
    Widget* para() const
    {
        return qobject_cast<Widget*>(m_paraWidget);
    }
    Kind kind() const { return m_kind; }

    // S-plot: the points, its lines at ±threshold and the dot nearest a press.
    QwtPlotCurve* m_rightThresholdLine = nullptr;
    QwtPlotCurve* m_leftThresholdLine = nullptr;
    QwtPlotCurve* m_allPointsCurve = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showVariableToolTip(const QPoint& pos);

public slots:
    void doWhenFixedParaChanged() override;
    void saveOtherPara() override;
    bool isOtherParaChanged() override;
    void selfDoWhenMatChanged() override;
    void setParaDefaultValue() override;
    void doWhenWndSizeChanged(int);

protected:
    bool runSelection() override;

private:
    bool isMCUVE() const { return m_kind >= MCUVE_PLS && m_kind <= MCUVE_PCR; }
    bool isMIA() const { return m_kind == MIA_SVC || m_kind == MIA_SVR; }
    bool isFrog() const { return m_kind == RandomFrogPLS || m_kind == RandomFrogPLSDA; }
    bool isSPlot() const { return m_kind == SPlot_OPLS || m_kind == SPlot_OPLSDA; }
    void setMethodParameters();
    void drawSPlot();
    void drawSPlotThresholdLines(double t);
    void markSPlotSelection();
    arma::rowvec sPlotRow(bool correlation) const;

    // The settings of a run, as the method's snapshot holds them.
    struct Settings
    {
        OtherPara_Y y;
        OtherPara_Basic basic;
        OtherPara_MWPLS mw;
        OtherPara_MCUVE mcuve;
        OtherPara_RandomFrog frog;
        OtherPara_CarsPLS cars;
        OtherPara_MIASVC svc;
        OtherPara_MIASVR svr;
    };
    Settings current();
    bool differ(const Settings& a, const Settings& b) const;

    Kind m_kind;
    VLT::Interfaces::NodeCommandVarSel* m_command = nullptr;
    QWidget* m_paraWidget = nullptr;
    Settings m_lastRunPara;
};
