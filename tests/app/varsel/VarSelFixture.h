#pragma once
// A project for the variable-selection dialogs: matrices of 100, 20 and 1
// samples with y, a row set and a column set of the first; and the answers
// to every box and batch run they open.

#include "batch/BatchTreatmentDlg.h"
#include "tree/ProjectTreeModel.h"
#include "varsel/VarSelectBaseDialog.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QUuid>

#include <armadillo>
#include <functional>

namespace varseltest {

using namespace VLT::Interfaces;

class YMatrix : public NodeMatrix
{
public:
    YMatrix(const QString& name, const arma::mat& x, const arma::mat& y, NodeBase* parent)
        : NodeMatrix(name, x, true, true, parent)
    {
        Y = y;
        for (arma::uword j = 0; j < y.n_cols; ++j) {
            Y_Titles << QStringLiteral("y%1").arg(j + 1);
            Y_colGUIDs << QUuid::createUuid().toString();
        }
    }
};

// Two classes that differ in the first columns only; y holds the class
// label, then a column with a fraction.
inline arma::mat classData(int rows, int cols)
{
    arma::mat x(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            x(i, j) = 0.1 * ((i * 7 + j * 13) % 17) + (j < 3 && i % 2 == 1 ? 2.0 + j : 0.0);
    return x;
}

inline arma::mat classY(int rows)
{
    arma::mat y(rows, 2);
    for (int i = 0; i < rows; ++i) {
        y(i, 0) = 1 + i % 2;
        y(i, 1) = i == 0 ? 1.5 : 1 + i % 2;
    }
    return y;
}

struct Project
{
    NodeProject root{QStringLiteral("P")};
    YMatrix* m100 = new YMatrix("M100", classData(100, 12), classY(100), &root);
    YMatrix* m20 = new YMatrix("M20", classData(20, 12), classY(20), &root);
    YMatrix* m1 = new YMatrix("M1", classData(1, 1), arma::mat(1, 1, arma::fill::ones), &root);
    NodeMatrixRowSet* rows = nullptr;
    NodeMatrixColSet* cols = nullptr;
    ProjectTreeModel model{&root};

    Project()
    {
        model.beginResetModel();
        rows = new NodeMatrixRowSet(QStringLiteral("Rows"), m100, QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                    new NodeFoldRowSets(m100));
        cols = new NodeMatrixColSet(QStringLiteral("Cols"), m100, QVector<int>{1, 3, 5}, new NodeFoldColSets(m100));
        model.endResetModel();
    }

    QModelIndex indexOf(NodeBase* node)
    {
        NodeBase* parent = node->GetParent();
        const QModelIndex up = parent == &root ? QModelIndex() : indexOf(parent);
        return model.index(parent->GetChildren().indexOf(node), 0, up);
    }

    void add(VarSelectBaseDialog& dialog, NodeBase* node)
    {
        dialog.setCurrentMatrixIndex(indexOf(node));
        dialog.clickAddMatrixBtn();
    }
};

inline bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// Answers boxes (keeping their texts) with answer and lets batch runs finish,
// or cancels them.
struct Answers
{
    QStringList texts;
    int answer = QMessageBox::Ok;
    bool cancelRun = false;
    int runs = 0;
    Answers()
    {
        Prompt::setResponder([this](QDialog& d) {
            if (auto* run = qobject_cast<BatchTreatmentDlg*>(&d)) {
                ++runs;
                if (cancelRun) {
                    run->close();
                    return int(QDialog::Rejected);
                }
                // A refused run ends at -1 too, its window accepted.
                waitFor([run] { return run->m_result != -1 || run->result() == QDialog::Accepted; });
                return run->result();
            }
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                texts << box->text();
            return answer;
        });
    }
    ~Answers() { Prompt::setResponder({}); }
};

inline QStringList column(const QTableWidget& table, int col)
{
    QStringList cells;
    for (int r = 0; r < table.rowCount(); ++r)
        cells << (table.item(r, col) ? table.item(r, col)->text() : QString());
    return cells;
}

} // namespace varseltest
