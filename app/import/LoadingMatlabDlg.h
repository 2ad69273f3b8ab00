#pragma once
// Shows the variables of one MAT file, plots the chosen one as curves (one
// per column) and hands it over as a matrix.

#include <QColor>
#include <QDialog>
#include <QString>
#include <QVector>

#include <armadillo>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QwtPlot;
class QwtPlotZoomerEx;

class LoadingMatlabDlg : public QDialog
{
    Q_OBJECT
public:
    explicit LoadingMatlabDlg(const QString& path, QWidget* parent = nullptr);
    ~LoadingMatlabDlg() override;

    // The chosen variable after its transpositions; read after Accepted.
    arma::Mat<double>& getMatrix() { return m_matrix; }

    QwtPlot* plot() const { return m_qwtPlot; }
    QComboBox* variableList() const { return m_comboBox_VarName; }
    QCheckBox* transposeBox() const { return m_checkBox_Trans; }

public slots:
    void on_comboBox_VarName_currentIndexChanged(const QString& name);
    void on_checkBox_Trans_stateChanged(int state);
    void on_pushbut_LoadData_clicked();
    void initMatVar();
    void SetPlotProperty(QwtPlot* plot, QwtPlotZoomerEx*& zoomer);
    void ReplotGraph();

private:
    // No variable, no curves.
    void dropMatrix();

    QwtPlot* m_qwtPlot;
    QPushButton* m_pushbut_LoadData;
    QComboBox* m_comboBox_VarName;
    QLabel* m_label_VarName;
    QCheckBox* m_checkBox_Trans;
    QwtPlotZoomerEx* m_zoomer = nullptr;
    QString m_path;
    QVector<QColor> m_colors;
    arma::Mat<double> m_matrix;
};
