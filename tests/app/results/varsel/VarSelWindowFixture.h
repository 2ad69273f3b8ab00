#pragma once
// Variable-selection commands filled by hand, as a run leaves them: the
// variable frame, threshold, forced lists and selection, and the method's
// own result; and the plot node hung under the command, as the run hangs it.

#include "../ResultWindowFixture.h"

#include "results/varsel/MdiVarSelBase.h"

#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "varsel/NodeCommandVarSel.h"

#include <QHeaderView>
#include <QTableView>

#include <qwt_plot_curve.h>

#include <memory>

namespace varselwindowtest {

using namespace VLT::Interfaces;
using resultwindowtest::Page;

// The frame of a matrix of n variables, recorded as a run records it.
inline void recordFrame(NodeCommandVarSel& command, int n)
{
    NodeMatrix matrix(QStringLiteral("m"), arma::mat(2, arma::uword(n), arma::fill::zeros), true, true);
    VLT_VeltraneDLL_Control_Data control;
    command.NodeCommandVarSel::Apply2Matrix(&matrix, {}, false, control);
}

inline arma::Col<unsigned int> indexes(std::initializer_list<unsigned int> list)
{
    return arma::Col<unsigned int>(std::vector<unsigned int>(list));
}

inline void select(NodeCommandVarSel& command, double threshold, std::initializer_list<unsigned int> selected,
                   std::initializer_list<unsigned int> included = {}, std::initializer_list<unsigned int> excluded = {})
{
    command.setParm0(threshold, 10, indexes(included), indexes(excluded));
    command.setSelectedIndex(indexes(selected));
}

// A new plot node of the type, the command's child.
inline NodeBase* plotUnder(NodeBase& command, NodeBase::NodeType type)
{
    NodeBase* plot = NodeFactrory::CreateNode(type);
    command.PushBackChildNode(plot);
    return plot;
}

inline QVector<QPointF> samples(const QwtPlotCurve* curve)
{
    QVector<QPointF> out;
    for (size_t i = 0; curve && i < curve->dataSize(); ++i)
        out << curve->sample(int(i));
    return out;
}

inline QVector<QPointF> points(const arma::vec& x, const arma::vec& y)
{
    QVector<QPointF> out;
    for (arma::uword i = 0; i < x.n_elem; ++i)
        out << QPointF(x(i), y(i));
    return out;
}

// Drawn on the plot, and so listed in its legend when it asks to be.
inline bool drawn(const QwtPlotCurve* curve)
{
    return curve && curve->plot();
}
inline bool inLegend(const QwtPlotCurve* curve)
{
    return drawn(curve) && curve->testItemAttribute(QwtPlotItem::Legend);
}

// Column of a table's model as display texts, row by row.
inline QStringList column(const QTableView* table, int col)
{
    QStringList out;
    const QAbstractItemModel* model = table->model();
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, col).data().toString();
    return out;
}

inline QStringList headers(const QTableView* table)
{
    QStringList out;
    const QAbstractItemModel* model = table->model();
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->headerData(c, Qt::Horizontal).toString();
    return out;
}

} // namespace varselwindowtest
