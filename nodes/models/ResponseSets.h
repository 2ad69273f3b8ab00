#pragma once
// Result tables of the multi-response models whose columns (or rows) run over
// components and responses, and the row or column sets that cut them into one
// part per component and one per response. Sets are found again by tag; sets
// and per-response tables that the current record no longer has are removed,
// so none keeps selecting columns of a shape that changed.

#include "core/NodeBase.h"
#include "core/VeltraneQTNodes_global.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <armadillo>

namespace VLT {
namespace Interfaces {

class NodeMatrix;

namespace ResponseSets {

// One set: its tag (the key), the name a new set takes and the rows or columns it selects.
struct Set
{
    QString tag;
    QString name;
    QVector<int> indices;
};

// A cube of rows x responses x components as rows x (responses * components):
// column k * responses + j is column j of slice k.
VELTRANEQTNODES_EXPORT arma::mat flatten(const arma::cube& c);
// A cube of responses x columns x components with its slices stacked: row
// k * responses + j is row j of slice k.
VELTRANEQTNODES_EXPORT arma::mat stack(const arma::cube& c);

// "<response> <component>" for each component (outer, pattern filled with
// first, first + 1, ...) and each response (inner).
VELTRANEQTNODES_EXPORT QStringList labels(const QStringList& responses, const QString& componentPattern, int first,
                                          arma::uword components);

// The sets of a layout with components outer and responses inner: one per
// component, tagged tagBase + " PC %1" with first, first + 1, ... and named
// namePattern filled alike; one per response, tagged tagBase + " Y %1" with
// responseFirst, responseFirst + 1, ... and named after the response.
VELTRANEQTNODES_EXPORT QVector<Set> componentSets(const QString& tagBase, const QString& namePattern, int first,
                                                  arma::uword components, arma::uword responses);
VELTRANEQTNODES_EXPORT QVector<Set> responseSets(const QString& tagBase, const QStringList& responses,
                                                 int responseFirst, arma::uword components);
// As responseSets, tagged tagPattern (whole, "%1" the response's number).
VELTRANEQTNODES_EXPORT QVector<Set> responseSetsTagged(const QString& tagPattern, const QStringList& responses,
                                                       int responseFirst, arma::uword components);

// Makes the sets of type setType (row or column sets) under matrix select as
// given; sets of that type with other tags are removed. An empty list removes all.
VELTRANEQTNODES_EXPORT void keep(NodeMatrix* matrix, NodeBase::NodeType setType, const QVector<Set>& sets);

// Removes the result tables of folder tagged pattern.arg(i) for i >= count.
VELTRANEQTNODES_EXPORT void dropTablesFrom(NodeBase* folder, const QString& pattern, int count);

} // namespace ResponseSets
} // namespace Interfaces
} // namespace VLT
