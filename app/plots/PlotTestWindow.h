#pragma once
// A developer's window that draws every column of a small matrix as a line
// curve, fed four ways (raw arrays, vectors, the matrix, a row set), to
// compare the series adapters. Nothing in the program opens it.

#include "matrix/NodeMatrix.h"

#include <QColor>
#include <QDialog>
#include <QList>

#include <armadillo>

class QwtPlot;
class QwtPlotCurve;
class QwtPlotZoomer;

class VeltraneQT : public QDialog
{
    Q_OBJECT
public:
    explicit VeltraneQT(QWidget* parent = nullptr);
    ~VeltraneQT() override;

    QwtPlot* plot() const { return m_plot; }
    VLT::Interfaces::NodeMatrix& data() { return m_data; }

public slots:
    void on_pushButton_RePlot_cliced();
    void on_pushButton_RePlot_cliced2();
    void on_pushButton_RePlot_cliced3();
    void on_pushButton_RePlot_cliced4();

private:
    void clearCurves();
    QwtPlotCurve* addCurve(int i);
    void finishReplot();

    QwtPlot* m_plot = nullptr;
    QwtPlotZoomer* m_zoomer = nullptr;
    VLT::Interfaces::NodeMatrix m_data;
    arma::Col<double> m_x;
    QList<arma::Col<double>> m_y;
    QList<QColor> m_colors;
};
