#pragma once
// A small labelled matrix (axis row, one Y column, row and column names) and
// checks that a pretreatment run changed only what it may.

#include "core/NodeBase.h"
#include "matrix/NodeMatrix.h"
#include "pretreat/NodeCommandPretreat.h"

#include <armadillo>

#include <gtest/gtest.h>

#include <memory>

namespace pretreattest {

using namespace VLT::Interfaces;

struct Messages
{
    explicit Messages(NodeBase& node)
    {
        QObject::connect(&node, &NodeBase::reportMsg, &context, [this](QSharedPointer<Msg> m) { list.append(*m); });
    }
    QStringList texts() const
    {
        QStringList t;
        for (const Msg& m : list)
            t << m.text;
        return t;
    }
    QList<Msg> list;
    QObject context;
};

// Axis 1001 .. 1000 + n above the data, Y = 10 * sample number, names s1.. and v1..
template<class M = NodeMatrix>
std::unique_ptr<M> labelled(const QString& name, const arma::Mat<double>& data, NodeBase* parent = nullptr)
{
    auto m = std::make_unique<M>(name);
    QStringList rows, cols;
    for (arma::uword i = 0; i < data.n_rows; ++i)
        rows << QStringLiteral("s%1").arg(i + 1);
    for (arma::uword j = 0; j < data.n_cols; ++j)
        cols << QStringLiteral("v%1").arg(j + 1);
    const arma::Mat<double> x = arma::regspace<arma::Row<double>>(1001, 1000 + double(data.n_cols));
    const arma::Mat<double> y = 10.0 * arma::regspace<arma::Col<double>>(1, double(data.n_rows));
    EXPECT_TRUE(
        m->resetData(name, data, {rows}, {cols}, {"Sample"}, {"Variable"}, {}, y, {"Y1"}, x, {"WL"}, nullptr, false));
    if (parent)
        parent->PushBackChildNode(m.get());
    return m;
}

// What a run must keep, and what a failed run must keep as well.
struct Snapshot
{
    explicit Snapshot(const NodeMatrix& m)
        : data(*m.getMat()),
          x(*m.getX()),
          y(*m.getY()),
          name(m.GetName()),
          guid(m.GetGUID()),
          rowNames(m.getRowNames()),
          colNames(m.getColNames()),
          rowGUIDs(m.getRowGUIDs()),
          colGUIDs(m.getColGUIDs()),
          info(m.getAdditionalInfo()),
          children(m.GetChildren().size())
    {
    }

    void expectFrameKept(const NodeMatrix& m) const
    {
        EXPECT_EQ(m.GetGUID(), guid);
        EXPECT_TRUE(arma::approx_equal(*m.getX(), x, "absdiff", 0.0));
        EXPECT_TRUE(arma::approx_equal(*m.getY(), y, "absdiff", 0.0));
        EXPECT_EQ(m.getRowNames(), rowNames);
        EXPECT_EQ(m.getColNames(), colNames);
        EXPECT_EQ(m.getRowGUIDs(), rowGUIDs);
        EXPECT_EQ(m.getColGUIDs(), colGUIDs);
    }

    void expectUnchanged(const NodeMatrix& m) const
    {
        expectFrameKept(m);
        EXPECT_TRUE(arma::approx_equal(*m.getMat(), data, "absdiff", 0.0));
        EXPECT_EQ(m.GetName(), name);
        EXPECT_EQ(m.getAdditionalInfo(), info);
        EXPECT_EQ(m.GetChildren().size(), children);
    }

    arma::Mat<double> data, x, y;
    QString name, guid;
    QVector<QStringList> rowNames, colNames;
    QStringList rowGUIDs, colGUIDs, info;
    int children;
};

inline int run(NodeCommandPretreat& command, NodeMatrix& m)
{
    return command.Apply2Matrix(&m, {}, false, VLT_VeltraneDLL_Control_Data());
}

// The text of the newest history line after its "(n) Pretreat:" head.
inline QString lastHistory(const NodeMatrix& m)
{
    const QString line = m.getAdditionalInfo().value(m.getAdditionalInfo().size() - 1);
    const int at = line.indexOf(QStringLiteral("Pretreat:"));
    return at < 0 ? QString() : line.mid(at + 9);
}

} // namespace pretreattest
