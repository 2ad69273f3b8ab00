#pragma once
// Matrices with name columns, Y columns and X rows whose cells are easy to
// write down by hand, and a project with its tree model for the report tests
// and the report PDF program.

#include "tree/ProjectTreeModel.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <armadillo>

#include <QString>
#include <QStringList>
#include <QVector>

// rows x cols with M(i, j) = 10 i + j + 0.123456; nameCols name columns, the
// first "<p>r<i>", the second "<p>s<i>", the third "<p>t<i>"; one name row
// "<p>c<j>"; yCols Y columns, Y(i, 0) = 1.5 + i, Y(i, k) = 100000 k (i + 1);
// xRows X rows, X(r, j) = 400.26 + 100 j + 1000 r.
inline VLT::Interfaces::NodeMatrix* reportMatrix(const QString& name, int rows, int cols, int nameCols = 2,
                                                 int yCols = 2, int xRows = 1, const QString& prefix = QString())
{
    arma::mat m(arma::uword(rows), arma::uword(cols), arma::fill::zeros);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            m(arma::uword(i), arma::uword(j)) = 10.0 * i + j + 0.123456;
    QVector<QStringList> rowNames(nameCols);
    const char letters[] = {'r', 's', 't'};
    for (int k = 0; k < nameCols; ++k)
        for (int i = 0; i < rows; ++i)
            rowNames[k] << prefix + QLatin1Char(letters[k % 3]) + QString::number(i);
    QStringList colNames;
    for (int j = 0; j < cols; ++j)
        colNames << prefix + QStringLiteral("c") + QString::number(j);
    auto* matrix = new VLT::Interfaces::NodeMatrix(name, m, rowNames, QVector<QStringList>{colNames});
    for (int k = 0; k < yCols; ++k) {
        matrix->fixColTableAppendY();
        for (int i = 0; i < rows; ++i)
            matrix->setY(i, k, k == 0 ? 1.5 + i : 100000.0 * k * (i + 1));
    }
    for (int r = 0; r < xRows; ++r) {
        matrix->fixRowTableAppendX();
        for (int j = 0; j < cols; ++j)
            matrix->setX(r, j, 400.26 + 100.0 * j + 1000.0 * r);
    }
    return matrix;
}

// A project named name and the tree model over it; nodes join through add()
// so that views of the model follow.
struct ReportProject
{
    explicit ReportProject(const QString& name = QStringLiteral("Trial")) : project(name) {}

    template<typename T>
    T* add(T* node, VLT::Interfaces::NodeBase* parent = nullptr)
    {
        model.beginResetModel();
        (parent != nullptr ? parent : static_cast<VLT::Interfaces::NodeBase*>(&project))->PushBackChildNode(node);
        model.endResetModel();
        return node;
    }

    VLT::Interfaces::NodeProject project;
    ProjectTreeModel model{&project};
};
