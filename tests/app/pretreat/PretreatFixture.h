#pragma once
// A project for the pretreatment dialogs: a 13 x 100 matrix with one X row
// and one Y column, a row set and a column set of it, a second matrix, and a
// catcher of the boxes the dialogs show.

#include "pretreat/PretreatDialogs.h"
#include "tree/ProjectTreeModel.h"
#include "widgets/Prompt.h"

#include "batch/NodeBatchTreatment.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "project/NodeFold.h"
#include "project/NodeProject.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include <armadillo>

#include <memory>

namespace pretreattest {

using namespace VLT::Interfaces;

// Smooth positive spectra, each with a shape of its own.
inline arma::mat spectra(int rows, int cols)
{
    arma::mat x(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            x(i, j) = 2.0 + std::sin(0.07 * j + 0.4 * i) + 0.01 * (i + 1) * j / 10.0 + 0.02 * ((i * 7 + j * 3) % 5);
    return x;
}

// A matrix node with the given X rows (titled "WL", ...) and Y columns ("y", ...).
inline NodeMatrix* makeMatrix(const QString& name, const arma::mat& data, const arma::mat& x, const arma::mat& y,
                              NodeBase* parent)
{
    auto* node = new NodeMatrix(name, data, true, true, parent);
    QVector<QString> xTitles;
    for (arma::uword i = 0; i < x.n_rows; ++i)
        xTitles << (i == 0 ? QStringLiteral("WL") : QStringLiteral("X%1").arg(i + 1));
    QVector<QString> yTitles;
    for (arma::uword i = 0; i < y.n_cols; ++i)
        yTitles << (i == 0 ? QStringLiteral("y") : QStringLiteral("y%1").arg(i + 1));
    const bool stored = node->resetData(name, data, node->getRowNames(), node->getColNames(),
                                        node->getRowNamesTitles(), node->getColNamesTitles(), {}, y, yTitles, x,
                                        xTitles, nullptr, true);
    if (!stored)
        throw std::runtime_error("test matrix refused");
    return node;
}

struct Project
{
    NodeProject root{QStringLiteral("P")};
    NodeMatrix* matrix;
    NodeMatrix* other;
    NodeFoldRowSets* rowFolder;
    NodeFoldColSets* colFolder;
    NodeMatrixRowSet* rows;
    NodeMatrixColSet* cols;
    NodeMatrixColSet* otherCols;
    std::unique_ptr<ProjectTreeModel> model;

    explicit Project(bool withX = true, bool withY = true)
    {
        const arma::mat data = spectra(13, 100);
        const arma::mat x = withX ? arma::mat(arma::linspace<arma::rowvec>(1000, 1198, 100)) : arma::mat();
        const arma::mat y = withY ? arma::mat(arma::linspace<arma::vec>(0.5, 6.5, 13)) : arma::mat();
        matrix = makeMatrix(QStringLiteral("Spectra"), data, x, y, &root);
        other = makeMatrix(QStringLiteral("Other"), spectra(6, 100), x, withY ? y.head_rows(6) : y, &root);
        rowFolder = new NodeFoldRowSets(matrix);
        colFolder = new NodeFoldColSets(matrix);
        rows = new NodeMatrixRowSet(QStringLiteral("Odd rows"), matrix, QVector<int>{0, 2, 4, 6, 8, 10, 12},
                                    rowFolder);
        QVector<int> some;
        for (int j = 10; j < 40; ++j)
            some << j;
        cols = new NodeMatrixColSet(QStringLiteral("Band"), matrix, some, colFolder);
        otherCols = new NodeMatrixColSet(QStringLiteral("Other band"), other, some, new NodeFoldColSets(other));
        model = std::make_unique<ProjectTreeModel>(&root);
    }

    QModelIndex indexOf(NodeBase* node) const
    {
        NodeBase* parent = node->GetParent();
        const int row = parent->GetChildren().indexOf(node);
        return parent == &root ? model->index(row, 0) : model->index(row, 0, indexOf(parent));
    }

    // Chooses node as the opener does: current in the dialog's tree, then Add.
    void choose(PretreatBaseDialog& dialog, NodeBase* node) const
    {
        dialog.setCurrentTreeIndex(indexOf(node));
        dialog.addMatrix(true);
    }
};

// Answers every box with OK and keeps "title|text".
struct Boxes
{
    QStringList texts;
    Boxes()
    {
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                texts << box->windowTitle() + "|" + box->text();
            return int(QMessageBox::Ok);
        });
    }
    ~Boxes() { Prompt::setResponder({}); }
};

inline void pressOK(PretreatBaseDialog& dialog)
{
    dialog.okButton()->click();
}

// The command a pretreatment left last in the matrix's history.
inline NodeCommandPretreat* lastStep(NodeMatrix* matrix)
{
    NodeBase* history = matrix ? matrix->GetSubNode(NodeBase::NT_NodeBatchTreatment, false) : nullptr;
    if (history == nullptr || history->GetChildren().isEmpty())
        return nullptr;
    return qobject_cast<NodeCommandPretreat*>(history->GetChildren().last());
}

} // namespace pretreattest
