#pragma once
// The result tables of the multi-response new-sample nodes (PLS2, PLS2-DA)
// that run over their responses or classes: a Y cube laid out flat with a
// column set per component and per response, and one diagnostics table per
// response. A record whose response count does not fit the names (a damaged
// file) shows these tables empty and without sets, so that no name list is
// read past its end.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"

#include <QString>
#include <QStringList>

#include <armadillo>

namespace VLT {
namespace Interfaces {

class NodeMatrixDataRef;
class PredictionResultTree;

namespace FlatResponseTables {

// How one cube is shown: the table's tag and name, the tag base of its
// per-component sets (base + " PC %1" with the slice's number), the whole tag
// pattern of its per-response sets with the number of the first response, and
// the number of slice 0 (0 when the first slice is the state before any component).
struct Layout
{
    QString tag;
    QString name;
    QString componentSetBase;
    QString responseSetPattern;
    int firstResponse = 0;
    int firstComponent = 1;
};

// Shows c (samples x responses x slices) in the tree's result folder as
// flat (samples x responses * slices; column k * responses + j is response j
// of slice k), its columns named "<response> <componentPattern of k>" under
// the title columnTitle. flat must belong to the tree's owner.
VELTRANEQTNODES_EXPORT NodeMatrixDataRef* cube(const PredictionResultTree& tree, const Layout& layout,
                                               const arma::cube& c, arma::Mat<double>& flat,
                                               const QStringList& responses, const QString& componentPattern,
                                               const QString& columnTitle);

// One table per slice of d (components x statistics x responses) in
// overview, tagged "Prediction Diagnostics (i)" and named namePattern with
// response i; its rows keep the untranslated labels "PC 1", "PC 2", ...
// Tables of responses a former record had beyond these go.
VELTRANEQTNODES_EXPORT void diagnostics(NodeBase* overview, const arma::cube& d, const QStringList& responses,
                                        const QString& namePattern, const QStringList& statistics,
                                        const QString& rowTitle, const QString& columnTitle);

} // namespace FlatResponseTables
} // namespace Interfaces
} // namespace VLT
