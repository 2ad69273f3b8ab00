#pragma once
// A project for the sample partition dialogs: a 10-sample matrix whose first
// column is 0..9 (so the Kennard-Stone order is known by hand) and whose
// responses are 1..10 shuffled, a row set and a column set of it, a matrix
// without responses, a 3-sample matrix and a folder; and a catcher of the
// boxes the dialogs show.

#include "../pretreat/PretreatFixture.h"

#include "partition/SamplePartitionDialogs.h"
#include "panels/PanelLists.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

namespace partitiontest {

using namespace VLT::Interfaces;
using pretreattest::Boxes;
using pretreattest::makeMatrix;

// Responses of the 10 samples, 1..10 shuffled.
inline const arma::vec& responses()
{
    static const arma::vec y{7, 3, 10, 1, 5, 9, 2, 8, 4, 6};
    return y;
}

// Row k = (k, 2k): the distance of two samples grows with |i - j|.
inline arma::mat lineData(int rows)
{
    arma::mat data(rows, 2);
    for (int k = 0; k < rows; ++k)
        data.row(k) = arma::rowvec{double(k), 2.0 * k};
    return data;
}

struct Project
{
    NodeProject root{QStringLiteral("P")};
    NodeMatrix* matrix;
    NodeMatrix* noResponses;
    NodeMatrix* small;
    NodeFoldRowSets* rowFolder;
    NodeFoldColSets* colFolder;
    NodeMatrixRowSet* rows;
    NodeMatrixColSet* cols;
    std::unique_ptr<ProjectTreeModel> model;

    Project()
    {
        matrix = makeMatrix(QStringLiteral("Data"), lineData(10), arma::mat(), arma::mat(responses()), &root);
        noResponses = makeMatrix(QStringLiteral("No responses"), lineData(10), arma::mat(), arma::mat(), &root);
        small = makeMatrix(QStringLiteral("Small"), lineData(3), arma::mat(), arma::mat(responses().head(3)), &root);
        new NodeFold(QStringLiteral("Folder"), &root);
        rowFolder = new NodeFoldRowSets(matrix);
        colFolder = new NodeFoldColSets(matrix);
        // Rows 9, 8, ..., 0 reversed: positions in the set are not row numbers.
        rows = new NodeMatrixRowSet(QStringLiteral("Reversed"), matrix, QVector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
                                    rowFolder);
        cols = new NodeMatrixColSet(QStringLiteral("First column"), matrix, QVector<int>{0}, colFolder);
        model = std::make_unique<ProjectTreeModel>(&root);
    }

    NodeBase* folder() const { return root.GetChildren().at(3); }

    QModelIndex indexOf(NodeBase* node) const
    {
        NodeBase* parent = node->GetParent();
        const int row = parent->GetChildren().indexOf(node);
        return parent == &root ? model->index(row, 0) : model->index(row, 0, indexOf(parent));
    }

    // Chooses node as the main window does: current in the dialog's tree, then Add.
    void choose(SamplePartitionBaseDialog& dialog, NodeBase* node) const
    {
        dialog.setCurrentTreeIndex(indexOf(node));
        dialog.addMatrix(true);
    }

    bool addEnabledFor(SamplePartitionBaseDialog& dialog, NodeBase* node) const
    {
        dialog.setCurrentTreeIndex(indexOf(node));
        return dialog.m_addBtn->isEnabled();
    }

    // Row numbers of the matrix that the set selects, in the set's order.
    QVector<int> rowsOf(NodeBase* set) const
    {
        QVector<int> out;
        if (auto* s = qobject_cast<NodeMatrixSubSet*>(set))
            for (const QString& guid : s->getRowGUIDs())
                out << matrix->getRowGUIDs().indexOf(guid);
        return out;
    }

    // Names of the children of the matrix's folder of the given type.
    QStringList namesIn(NodeBase::NodeType folderType) const
    {
        QStringList names;
        if (NodeBase* f = matrix->GetSubNode(folderType, false))
            for (NodeBase* child : f->GetChildren())
                names << child->GetName();
        return names;
    }
};

inline void pressOK(SamplePartitionBaseDialog& dialog)
{
    dialog.okButton()->click();
}

} // namespace partitiontest
