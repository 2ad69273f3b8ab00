#pragma once
// A stand-alone window for trying the airPLS baseline correction on the
// columns of a matrix from a MATLAB file: every parameter change recomputes
// and redraws the spectra, their baselines and the corrected spectra.

#include <QDialog>

#include <armadillo>

#include <functional>

class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class QwtPlot;
class QwtPlotZoomerEx;

class TestBaseLine_airPLS : public QDialog
{
    Q_OBJECT
public:
    explicit TestBaseLine_airPLS(QWidget* parent = nullptr);
    ~TestBaseLine_airPLS() override;

    // Picks a matrix from a MATLAB file: false when the user cancels. The
    // picker lives in the import folder, above this one, so the opener hands it in.
    using MatrixPicker = std::function<bool(const QString& path, arma::mat& out)>;
    void setMatrixPicker(MatrixPicker picker) { m_picker = std::move(picker); }

    // The data as a load leaves them: columns are spectra.
    void setData(const arma::mat& x);
    QwtPlot* plot() const { return m_plot; }
    const arma::mat& baseline() const { return m_baseline; }

public slots:
    void on_listWidget_spList_itemChanged(QListWidgetItem* item);
    void on_checkBox_ShowAllSP_stateChanged(int state);
    void on_checkBox_ShowOriginal_stateChanged(int state);
    void on_checkBox_ShowBaseLine_stateChanged(int state);
    void on_checkBox_ShowResult_stateChanged(int state);
    void on_pushbut_LoadData_clicked();
    void on_pushbut_Advance_clicked();
    void on_spinBox_Lambda_valueChanged(int value);
    void on_lineEdit_NoiseLever_textChanged(const QString& text);
    void on_lineEdit_WEP_textChanged(const QString& text);
    void on_lineEdit_P_textChanged(const QString& text);
    void on_spinBox_DiffOrder_valueChanged(int value);
    void on_spinBox_MaxIter_valueChanged(int value);

private:
    void compute();
    void redraw();
    void showAdvanced(bool on);

    bool m_advanced = false;
    QwtPlot* m_plot;
    QPushButton* m_advance;
    QPushButton* m_load;
    QSpinBox* m_lambda;
    QLineEdit* m_noise;
    QSpinBox* m_diffOrder;
    QSpinBox* m_maxIter;
    QLineEdit* m_wep;
    QLineEdit* m_p;
    QCheckBox* m_showOriginal;
    QCheckBox* m_showBaseline;
    QCheckBox* m_showResult;
    QCheckBox* m_showAll;
    int m_lastFullState = Qt::Unchecked;
    QListWidget* m_list;
    QwtPlotZoomerEx* m_zoomer;
    arma::mat m_x;
    arma::mat m_baseline;
    arma::mat m_corrected;
    QVBoxLayout* m_left;
    QHBoxLayout* m_second;
    QList<QWidget*> m_secondWidgets;
    MatrixPicker m_picker;
};
