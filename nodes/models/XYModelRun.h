#pragma once
// Shared steps of a run of the single-response latent models (PLS, PLS-DA,
// PCR) before and after their algorithm: the checks of the inputs, the
// response column looked up by its title, the calibration description taken
// over on success only, the weights and the fold index of the command.

#include "core/VeltraneQTNodes_global.h"
#include "core/Progress.h"
#include "models/ModelCalibrationFrame.h"

#include <QStringList>

#include <armadillo>

namespace VLT {
namespace Interfaces {

class NodeCommandModelLatent;
class NodeMatrix;
class NodeModelXY;

namespace XYModelRun {

// A calibration matrix with data and exactly one response name.
VELTRANEQTNODES_EXPORT bool acceptsInputs(const NodeMatrix* calibration, const QStringList& yNames);

// The first Y column titled name (exact, case-sensitive) into y, one value per
// sample; false when there is none.
VELTRANEQTNODES_EXPORT bool responseColumn(const NodeMatrix& calibration, const QString& name, arma::mat& y);

// The Y columns titled names (each its first match), in the order of names;
// false, with y untouched, when a name is missing or names is empty.
VELTRANEQTNODES_EXPORT bool responseColumns(const NodeMatrix& calibration, const QStringList& names, arma::mat& y);

// The calibration's description for the model; class tables and marks stay
// those of the model's current frame.
VELTRANEQTNODES_EXPORT ModelCalibrationFrame frameOf(const NodeMatrix& calibration,
                                                     const ModelCalibrationFrame& current);

// The command's x and y weights, ones where the command leaves them empty.
VELTRANEQTNODES_EXPORT arma::Row<double> xWeights(const NodeCommandModelLatent& command, arma::uword variables);
VELTRANEQTNODES_EXPORT arma::Row<double> yWeights(const NodeCommandModelLatent& command, arma::uword responses);

// The command's fold index when it has one label per sample, else one made
// from its fold scheme (as that leaves it).
VELTRANEQTNODES_EXPORT arma::Col<unsigned int> foldIndex(const NodeCommandModelLatent& command,
                                                         arma::uword samples);

// Makes matY the response: the samples' names, one column named after the
// response, fresh GUIDs.
VELTRANEQTNODES_EXPORT void resetResponse(NodeMatrix& matY, const NodeMatrix& calibration, const arma::mat& y,
                                          const QStringList& yNames, const QString& title);

// The validation (prediction) node that the factory makes for the model's type,
// named name and run on the new data with a transient command; it joins the
// model only when its run gives 0, and otherwise the model warns under
// operation that it was dropped. A type without such a class gives no child.
VELTRANEQTNODES_EXPORT void addValidationChild(NodeModelXY& model, NodeMatrix* validation, const QStringList& yNames,
                                               const QString& name, const VLT_VeltraneDLL_Control_Data& control,
                                               int operation);
VELTRANEQTNODES_EXPORT void addPredictionChild(NodeModelXY& model, NodeMatrix* prediction, const QString& name,
                                               const VLT_VeltraneDLL_Control_Data& control, int operation);

} // namespace XYModelRun
} // namespace Interfaces
} // namespace VLT
