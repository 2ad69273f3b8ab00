#pragma once
// Small matrices and plot nodes over them for the plot widget tests.

#include "plots/PlotPicker.h"
#include "plots/QwtPlotEx.h"

#include <QTextEdit>

#include "matrix/NodeMatrix.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/PlotInterface.h"

#include <QApplication>
#include <QWidget>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <memory>

// M(i, j) = 3i + j + 1 over 5 rows and 3 columns; one Y column 9, 7, 5, 3, 1;
// one X row 400, 500, 600; one row-name list "a".."e", one column-name list "u", "v", "w".
inline std::unique_ptr<VLT::Interfaces::NodeMatrix> smallMatrix(int rows = 5, int cols = 3)
{
    arma::mat m(static_cast<arma::uword>(rows), static_cast<arma::uword>(cols));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            m(static_cast<arma::uword>(i), static_cast<arma::uword>(j)) = 3.0 * i + j + 1.0;
    QStringList rowNames, colNames;
    for (int i = 0; i < rows; ++i)
        rowNames << QString(QChar('a' + i));
    for (int j = 0; j < cols; ++j)
        colNames << QString(QChar('u' + j));
    auto matrix = std::make_unique<VLT::Interfaces::NodeMatrix>(QStringLiteral("M"), m, QVector<QStringList>{rowNames},
                                                                 QVector<QStringList>{colNames});
    matrix->fixColTableAppendY();
    for (int i = 0; i < rows; ++i)
        matrix->setY(i, 0, 9.0 - 2.0 * i);
    matrix->fixRowTableAppendX();
    for (int j = 0; j < cols; ++j)
        matrix->setX(0, j, 400.0 + 100.0 * j);
    return matrix;
}

inline std::unique_ptr<VLT::Interfaces::NodeMatrixSubSetPlot> plotNode(VLT::Interfaces::NodeMatrix* matrix, int rowCol,
                                                                       int curveType, int exteriorInterior = 0)
{
    auto node = std::make_unique<VLT::Interfaces::NodeMatrixSubSetPlot>(
        QStringLiteral("P"), VLT::Interfaces::PlotRowColType(rowCol), VLT::Interfaces::PlotCurveType(curveType), matrix,
        matrix->getRowGUIDs(), matrix->getColGUIDs());
    node->setPlotExteriorInteriorType(exteriorInterior);
    return node;
}

// A window holding one plot widget over a node.
struct PlotHost
{
    QWidget window;
    QwtPlotEx* widget = nullptr;
    explicit PlotHost(VLT::Interfaces::NodeMatrixSubSetPlot* node, const QSize& size = QSize(600, 400))
    {
        window.resize(size);
        widget = new QwtPlotEx(node, &window);
        QApplication::processEvents();
    }
    QwtPlot* plot() const { return widget->getPlot(); }
    QList<QwtPlotCurve*> curves() const
    {
        QList<QwtPlotCurve*> out;
        // The picker keeps a curve of its own for object handles.
        for (QwtPlotItem* item : plot()->itemList(QwtPlotItem::Rtti_PlotCurve))
            if (item != widget->getPicker()->handleCurve())
                out << static_cast<QwtPlotCurve*>(item);
        return out;
    }
};

inline QVector<QPointF> samplesOf(const QwtPlotCurve* curve)
{
    QVector<QPointF> out;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        out << curve->sample(i);
    return out;
}
