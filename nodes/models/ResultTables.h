#pragma once
// Shared steps of the result trees that model, validation and prediction nodes
// build under themselves: label lists for component axes and the find-or-make
// and re-attach of one result table that shows a record member in place.

#include "core/VeltraneQTNodes_global.h"
#include "matrix/ClassProperty.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <armadillo>

namespace VLT {
namespace Interfaces {

class NodeBase;
class NodeMatrixDataRef;

// One side (rows or columns) of a result table.
struct VELTRANEQTNODES_EXPORT ResultAxis
{
    QVector<QStringList> names;
    QVector<QString> titles;
    QStringList nameGUIDs;
    QStringList guids;

    // One list of count labels made from pattern ("PC %1") with %1 = first,
    // first + 1, ..., titled title.
    static ResultAxis counted(const QString& pattern, int first, int count, const QString& title);
    // A list with the one label given.
    static ResultAxis single(const QString& label, const QString& title);
};

// The blocks that travel with the samples (responses, class tables) or the
// variables (axis values). The matrices are referred to, not copied, so they
// must belong to the node that owns the result tree.
struct VELTRANEQTNODES_EXPORT ResultBlocks
{
    SampleClassTableMap classTables;
    const arma::Mat<double>* y = nullptr;
    QVector<QString> yTitles;
    QStringList yColGUIDs;
    const arma::Mat<double>* x = nullptr;
    QVector<QString> xTitles;
    QStringList xRowGUIDs;
};

namespace ResultTables {

// Finds the result table of the tag in folder (making it when missing), makes
// it show member with the given labels and gives it back its tag. A table that
// was filled before keeps its labels and GUIDs and is only re-pointed; one
// whose shape no longer fits, or whose member is now empty, lets go of what it
// showed, so that no table keeps referring to storage of another record.
VELTRANEQTNODES_EXPORT NodeMatrixDataRef* fill(NodeBase* folder, const QString& tag, const QString& name,
                                               const arma::Mat<double>& member, const ResultAxis& rows,
                                               const ResultAxis& cols, const ResultBlocks& blocks = ResultBlocks());

// As fill, with fresh GUIDs for both sides and no blocks (the short form).
VELTRANEQTNODES_EXPORT NodeMatrixDataRef* fillPlain(NodeBase* folder, const QString& tag, const QString& name,
                                                    const arma::Mat<double>& member, const ResultAxis& rows,
                                                    const ResultAxis& cols);

} // namespace ResultTables
} // namespace Interfaces
} // namespace VLT
