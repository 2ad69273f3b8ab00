#pragma once
// The tables the KNN prediction and validation nodes share: the classes voted,
// the distances to the model's samples and the neighbours, one column per
// neighbour count.

#include "models/NodeModelKNN.h"
#include "prediction/RecordNewSampleSteps.h"

#include <QCoreApplication>

namespace VLT {
namespace Interfaces {
namespace KNNNewSampleTables {

inline ResultAxis neighbourCounts(arma::uword count, const char* context)
{
    return ResultAxis::counted(QStringLiteral("k = %1"), 1, int(count), QCoreApplication::translate(context, "KNN"));
}

// errors, when given, comes after the distance table ("Errors", one row per
// neighbour count).
template <class Steps, class Node, class Record>
void fill(Node& node, NodeBase* folder, const NodeModelKNN& model, const Record& r,
          const arma::Mat<double>* errors = nullptr)
{
    const char* context = Node::staticMetaObject.className();
    auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
    Steps::sampleTable(node, folder, "Class Predicted", tr("Class Predicted"), r.classPrediction,
                       neighbourCounts(r.classPrediction.n_cols, context));
    const ResultAxis trained{model.Mat_rowNames(), model.Mat_rowNamesTitles(), model.Mat_rowNamesGUIDs(),
                             model.Mat_rowGUIDs()};
    Steps::sampleTable(node, folder, "DistanceOrg", tr("Distance among Samples"), r.distancesAll, trained);
    if (errors)
        ResultTables::fillPlain(folder, QStringLiteral("Errors"), tr("Errors"), *errors,
                                neighbourCounts(errors->n_rows, context), ResultAxis::single(tr("Errors"), tr("")));
    Steps::sampleTable(node, folder, "Neighbors Index", tr("Neighbors Index"), r.neighbors,
                       neighbourCounts(r.neighbors.n_cols, context));
    Steps::sampleTable(node, folder, "Neighbors Distances", tr("Neighbors Distances"), r.distances,
                       neighbourCounts(r.distances.n_cols, context));
}

} // namespace KNNNewSampleTables
} // namespace Interfaces
} // namespace VLT
