#pragma once
// The large data set the memory tests and tools/memory/memory_table act on
// (5000 samples of 2000 variables, 80 MB), and what they read of the
// program around it.

#include "shell/MainWindow.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QString>

#include <cmath>

namespace LargeSpectra {

constexpr int kRows = 5000;
constexpr int kCols = 2000;

class Table : public VLT::Interfaces::NodeMatrix
{
public:
    explicit Table(VLT::Interfaces::NodeBase* parent)
        : NodeMatrix(QStringLiteral("Spectra"), data(), true, true, parent)
    {
        Y = arma::linspace<arma::vec>(1, kRows, kRows);
        Y_Titles = {QStringLiteral("y")};
        Y_colGUIDs << QStringLiteral("{y}");
    }
    static arma::mat data()
    {
        arma::mat x(kRows, kCols);
        for (int c = 0; c < kCols; ++c)
            for (int r = 0; r < kRows; ++r)
                x(r, c) = std::sin(0.003 * c * (1 + r % 7)) + 0.001 * r;
        return x;
    }
};

// Runs the event loop for ms, then deletes what the program's own loop
// deletes as it goes.
inline void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The project (every node), its windows and the data as numbers and counts,
// read where they are, without copies.
inline QString stateOf(MainWindow& window, VLT::Interfaces::NodeMatrix* data)
{
    const arma::Mat<double>& m = *data->getMat();
    double sum = 0.0;
    for (arma::uword i = 0; i < m.n_elem; i += 997)
        sum += m.mem[i] * double(i % 13 + 1);
    quint64 ids = 0;
    for (const QString& id : data->getRowGUIDs())
        ids = ids * 31 + qHash(id);
    for (const QString& id : data->getColGUIDs())
        ids = ids * 37 + qHash(id);
    const arma::Mat<double>* y = data->getY();
    return QStringLiteral("%1 nodes, %2 windows, data %3 x %4 (%5) y %6 x %7 ids %8")
        .arg(window.getProject()->GetChildrenAll().size())
        .arg(window.mdiArea()->subWindowList().size())
        .arg(m.n_rows)
        .arg(m.n_cols)
        .arg(sum, 0, 'g', 15)
        .arg(y ? y->n_rows : 0)
        .arg(y ? y->n_cols : 0)
        .arg(ids, 0, 16);
}

} // namespace LargeSpectra
