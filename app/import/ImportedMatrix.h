#pragma once
// What an import hands to a new matrix node: the data block with its names,
// responses and axis rows.

#include <QString>
#include <QStringList>
#include <QVector>
#include <armadillo>

namespace VLT {
namespace Interfaces {
class NodeBase;
class NodeMatrix;
}
}

struct ImportedMatrix
{
    arma::Mat<double> data;
    QVector<QStringList> rowNames;
    QVector<QStringList> colNames;
    QVector<QString> rowNameTitles;
    QVector<QString> colNameTitles;
    arma::Mat<double> y;
    QVector<QString> yTitles;
    arma::Mat<double> axis;
    QVector<QString> axisTitles;

    void clear();
};

// Fills a new matrix node named name and appends it as the last child of
// parent. Null, with why saying the reason, when the node refuses the data;
// nothing is then added.
VLT::Interfaces::NodeMatrix* appendImportedMatrix(VLT::Interfaces::NodeBase* parent,
                                                  const QString& name,
                                                  const ImportedMatrix& parts, QString* why);
