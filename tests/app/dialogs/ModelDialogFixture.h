#pragma once
// A project of matrices with y for the model dialogs, and a catcher of the
// boxes they show.

#include "dialogs/ModelDialogs.h"
#include "widgets/Prompt.h"
#include "tree/ProjectTreeModel.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QTableWidget>
#include <QUuid>

#include <armadillo>

namespace dialogtest {

using namespace VLT::Interfaces;

class YMatrix : public NodeMatrix
{
public:
    YMatrix(const QString& name, int rows, int cols, const arma::mat& y, const QVector<QString>& titles,
            NodeBase* parent)
        : NodeMatrix(name, data(rows, cols), true, true, parent)
    {
        Y = y;
        Y_Titles = titles;
        for (int i = 0; i < titles.size(); ++i)
            Y_colGUIDs << QUuid::createUuid().toString();
    }
    // Smooth spectra with a little of every sample's own shape.
    static arma::mat data(int rows, int cols)
    {
        arma::mat x(rows, cols);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                x(i, j) = std::sin(0.3 * j + 0.1 * i) + 0.05 * ((i * 7 + j * 3) % 11);
        return x;
    }
};

inline arma::mat responses(int rows)
{
    return arma::linspace<arma::vec>(1, rows, rows) * 0.5;
}

struct Project
{
    NodeProject root{QStringLiteral("P")};
    YMatrix* m30 = new YMatrix("M30", 30, 12, responses(30), {"y"}, &root);
    YMatrix* m20 = new YMatrix("M20", 20, 12, responses(20), {"y"}, &root);
    YMatrix* m10 = new YMatrix("M10", 10, 12, responses(10), {"y"}, &root);
    ProjectTreeModel model{&root};

    QModelIndex indexOf(NodeBase* node)
    {
        const int row = root.GetChildren().indexOf(node);
        return model.index(row, 0);
    }
};

// Answers every box with OK and keeps its text.
struct Boxes
{
    QStringList texts;
    Boxes()
    {
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                texts << box->text();
            return int(QMessageBox::Ok);
        });
    }
    ~Boxes() { Prompt::setResponder({}); }
};

inline void addTraining(ModelBaseDialog& dialog, Project& p, NodeBase* node)
{
    dialog.setCurrentTreeIndex(p.indexOf(node));
    dialog.clickAddButton();
}

// Each row as "segment;count;samples".
inline QStringList tableRows(const QTableWidget& table)
{
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3; ++c)
            cells << (table.item(r, c) ? table.item(r, c)->text() : QString());
        rows << cells.join(';');
    }
    return rows;
}

// The row a widget sits in, -1 when the grid does not hold it.
inline int gridRowOf(QGridLayout* grid, QWidget* widget)
{
    const int index = grid->indexOf(widget);
    if (index < 0)
        return -1;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return row;
}

} // namespace dialogtest
