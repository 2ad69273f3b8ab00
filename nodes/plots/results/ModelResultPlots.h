/*
 * Declares the concrete node classes for a model's result plots, grouped by model kind: PCA, PCR,
 * MLR, PLS, PLS-DA, OPLS and OPLS-DA. A plot for a given model kind is a leaf class that derives
 * directly from the base of its plot family, so the scores plots of two model kinds are siblings
 * and neither is a kind of the other. The leaves declare no data members and override nothing but
 * the destructor and what Q_OBJECT brings in, so drawing, links and state come from the base, and
 * the constructor is the one place where a leaf can set itself apart. The constructors all take a
 * name and a parent node. Which families a model kind has follows from what that model computes,
 * so the groups differ in length. The last class stands outside this scheme and derives from the
 * general matrix plot.
 */
#pragma once
// Result plots of a trained model. The families (one per kind of plot) hold
// the links to the model's result tables, the window state and the series
// styling; each class here only gives one plot of one model kind its node type
// code, by which the factory, the project file and the windows know it.

#include "core/VeltraneQTNodes_global.h"
#include "plots/NodeMatrixSubSetPlot.h"
#include "plots/results/ModelErrorCurvePlots.h"
#include "plots/results/ModelInfluencePlots.h"
#include "plots/results/ModelLoadingPlots.h"
#include "plots/results/ModelLoadingWeightPlots.h"
#include "plots/results/ModelRegressionPlots.h"
#include "plots/results/ModelScorePlots.h"

namespace VLT {
namespace Interfaces {

// ---------------------------------------------------------------- PCA

class VELTRANEQTNODES_EXPORT NodePCAScores : public NodeModelScoresBase
{
    Q_OBJECT
public:
    // The public label has to stay after Q_OBJECT, because that macro leaves the access at private
    // and the constructor could then not be called from outside. The signature has no place for a
    // type code: the leaf itself must supply it while it is being built. A virtual called from the
    // base constructor would not help, since it would not yet reach the leaf.
    NodePCAScores(const QString& name, NodeBase* parent);
    // The override compiles only while the destructor of the family base is virtual. That is what
    // makes deletion through a pointer to the family run the leaf's destructor first and then the
    // base's. The leaf has no members of its own to release.
    ~NodePCAScores() override;
};

// One letter apart from NodePCALoadings at the end of the header, which derives from
// NodeMatrixSubSetPlot and not from NodeModelLoadingBase. A slip between the two names still
// compiles where only a matrix plot is asked for, so check the spelling when editing.
class VELTRANEQTNODES_EXPORT NodePCALoading : public NodeModelLoadingBase
{
    Q_OBJECT
public:
    // Q_OBJECT gives each leaf its own meta-object, so qobject_cast and className() can tell this
    // class from NodePCRLoading although both share one base. The class name Qt reports includes
    // the namespaces, here VLT::Interfaces::NodePCALoading, so renaming or moving the class
    // changes that string.
    NodePCALoading(const QString& name, NodeBase* parent);
    ~NodePCALoading() override;
};

class VELTRANEQTNODES_EXPORT NodePCABiPlot : public NodeModelBiplotBase
{
    Q_OBJECT
public:
    NodePCABiPlot(const QString& name, NodeBase* parent);
    ~NodePCABiPlot() override;
};

// Code meant for this plot under whichever model kind should test for NodeModelInfluence2Base; a
// cast to this leaf succeeds for the PCA plot alone and gives null for the PCR, PLS and other
// siblings.
class VELTRANEQTNODES_EXPORT NodePCAInfluence2 : public NodeModelInfluence2Base
{
    Q_OBJECT
public:
    NodePCAInfluence2(const QString& name, NodeBase* parent);
    ~NodePCAInfluence2() override;
};

class VELTRANEQTNODES_EXPORT NodePCALeverageHotellingT2 : public NodeModelLeverageHotellingT2Base
{
    Q_OBJECT
public:
    NodePCALeverageHotellingT2(const QString& name, NodeBase* parent);
    ~NodePCALeverageHotellingT2() override;
};

class VELTRANEQTNODES_EXPORT NodePCAResiduals : public NodeModelResidualsBase
{
    Q_OBJECT
public:
    NodePCAResiduals(const QString& name, NodeBase* parent);
    ~NodePCAResiduals() override;
};

// The name does not follow its family: the matching classes of the other model kinds end in
// XOrY_ERCalVal. To find the PCA member of this family, go by the base class and not by the
// suffix.
class VELTRANEQTNODES_EXPORT NodePCACalValERSamples : public NodeModelXOrY_ERCalValBase
{
    Q_OBJECT
public:
    NodePCACalValERSamples(const QString& name, NodeBase* parent);
    ~NodePCACalValERSamples() override;
};

// Another PCA class named apart from its family; its siblings in the other groups end in
// XYERCalVal. PCA decomposes a single data block with no response, and so this group has no
// classes for regression coefficients, predicted against reference, or X and Y loadings.
class VELTRANEQTNODES_EXPORT NodePCAExplained : public NodeModelXYERCalValBase
{
    Q_OBJECT
public:
    NodePCAExplained(const QString& name, NodeBase* parent);
    ~NodePCAExplained() override;
};

// ---------------------------------------------------------------- PCR

class VELTRANEQTNODES_EXPORT NodePCRScores : public NodeModelScoresBase
{
    Q_OBJECT
public:
    NodePCRScores(const QString& name, NodeBase* parent);
    ~NodePCRScores() override;
};

// From here the PCR group repeats the PCA families with classes of its own. Reusing the PCA
// classes would leave both model kinds with the same meta-object, and a node could no longer be
// told apart by its class.
class VELTRANEQTNODES_EXPORT NodePCRLoading : public NodeModelLoadingBase
{
    Q_OBJECT
public:
    NodePCRLoading(const QString& name, NodeBase* parent);
    ~NodePCRLoading() override;
};

class VELTRANEQTNODES_EXPORT NodePCRBiPlot : public NodeModelBiplotBase
{
    Q_OBJECT
public:
    NodePCRBiPlot(const QString& name, NodeBase* parent);
    ~NodePCRBiPlot() override;
};

// First of the families that need a response. PCR regresses Y on the scores of a PCA of X, so
// there are loadings for both blocks, while a PCA model has them for X alone.
class VELTRANEQTNODES_EXPORT NodePCRXYLoadings : public NodeModelXYLoadingsBase
{
    Q_OBJECT
public:
    NodePCRXYLoadings(const QString& name, NodeBase* parent);
    ~NodePCRXYLoadings() override;
};

// Derives from a base of its own, beside NodeModelXYLoadingsBase, so the two plots of one model
// are separate node classes. A change to the leaf NodePCRXYLoadings does not reach this one.
class VELTRANEQTNODES_EXPORT NodePCRExteriorXYLoadings : public NodeModelExteriorXYLoadingsBase
{
    Q_OBJECT
public:
    NodePCRExteriorXYLoadings(const QString& name, NodeBase* parent);
    ~NodePCRExteriorXYLoadings() override;
};

class VELTRANEQTNODES_EXPORT NodePCRInfluence2 : public NodeModelInfluence2Base
{
    Q_OBJECT
public:
    NodePCRInfluence2(const QString& name, NodeBase* parent);
    ~NodePCRInfluence2() override;
};

class VELTRANEQTNODES_EXPORT NodePCRLeverageHotellingT2 : public NodeModelLeverageHotellingT2Base
{
    Q_OBJECT
public:
    NodePCRLeverageHotellingT2(const QString& name, NodeBase* parent);
    ~NodePCRLeverageHotellingT2() override;
};

// Shared with MLR as well as with the PLS and OPLS kinds, since each of them ends in a linear
// regression. A change in NodeModelBetaCoefficientsBase therefore also reaches models that have no
// components.
class VELTRANEQTNODES_EXPORT NodePCRBetaCoefficients : public NodeModelBetaCoefficientsBase
{
    Q_OBJECT
public:
    NodePCRBetaCoefficients(const QString& name, NodeBase* parent);
    ~NodePCRBetaCoefficients() override;
};

class VELTRANEQTNODES_EXPORT NodePCRPredictedReference : public NodeModelPredictedReferenceBase
{
    Q_OBJECT
public:
    NodePCRPredictedReference(const QString& name, NodeBase* parent);
    ~NodePCRPredictedReference() override;
};

class VELTRANEQTNODES_EXPORT NodePCRResiduals : public NodeModelResidualsBase
{
    Q_OBJECT
public:
    NodePCRResiduals(const QString& name, NodeBase* parent);
    ~NodePCRResiduals() override;
};

// Counterpart of NodePCACalValERSamples: same base, different naming pattern.
class VELTRANEQTNODES_EXPORT NodePCRXOrY_ERCalVal : public NodeModelXOrY_ERCalValBase
{
    Q_OBJECT
public:
    NodePCRXOrY_ERCalVal(const QString& name, NodeBase* parent);
    ~NodePCRXOrY_ERCalVal() override;
};

// Counterpart of NodePCAExplained. It differs from the class above only by the base it takes, and
// the two names are easy to swap, so match the leaf with its base when copying a declaration.
class VELTRANEQTNODES_EXPORT NodePCRXYERCalVal : public NodeModelXYERCalValBase
{
    Q_OBJECT
public:
    NodePCRXYERCalVal(const QString& name, NodeBase* parent);
    ~NodePCRXYERCalVal() override;
};

// ---------------------------------------------------------------- MLR

class VELTRANEQTNODES_EXPORT NodeMLRBetaCoefficients : public NodeModelBetaCoefficientsBase
{
    Q_OBJECT
public:
    // MLR regresses Y directly on the variables, with no latent components in between. That is why
    // this group has just the coefficients and the predicted against reference plot, and nothing
    // for scores, loadings, biplot or the other component-based families.
    NodeMLRBetaCoefficients(const QString& name, NodeBase* parent);
    ~NodeMLRBetaCoefficients() override;
};

class VELTRANEQTNODES_EXPORT NodeMLRPredictedReference : public NodeModelPredictedReferenceBase
{
    Q_OBJECT
public:
    NodeMLRPredictedReference(const QString& name, NodeBase* parent);
    ~NodeMLRPredictedReference() override;
};

// ---------------------------------------------------------------- PLS

class VELTRANEQTNODES_EXPORT NodePLSScores : public NodeModelScoresBase
{
    Q_OBJECT
public:
    NodePLSScores(const QString& name, NodeBase* parent);
    ~NodePLSScores() override;
};

// The PLS group holds the same families as PCR plus the loading weights, each again with a leaf of
// its own.
class VELTRANEQTNODES_EXPORT NodePLSLoading : public NodeModelLoadingBase
{
    Q_OBJECT
public:
    NodePLSLoading(const QString& name, NodeBase* parent);
    ~NodePLSLoading() override;
};

class VELTRANEQTNODES_EXPORT NodePLSBiPlot : public NodeModelBiplotBase
{
    Q_OBJECT
public:
    NodePLSBiPlot(const QString& name, NodeBase* parent);
    ~NodePLSBiPlot() override;
};

// PLS finds its components with weights that take Y into account, and these differ from the X
// loadings, so they get a plot of their own. PCR takes its components from X alone and has no such
// class.
class VELTRANEQTNODES_EXPORT NodePLSLoadingWeights : public NodeModelLoadingWeightsBase
{
    Q_OBJECT
public:
    NodePLSLoadingWeights(const QString& name, NodeBase* parent);
    ~NodePLSLoadingWeights() override;
};

class VELTRANEQTNODES_EXPORT NodePLSXYLoadings : public NodeModelXYLoadingsBase
{
    Q_OBJECT
public:
    NodePLSXYLoadings(const QString& name, NodeBase* parent);
    ~NodePLSXYLoadings() override;
};

class VELTRANEQTNODES_EXPORT NodePLSExteriorXYLoadings : public NodeModelExteriorXYLoadingsBase
{
    Q_OBJECT
public:
    NodePLSExteriorXYLoadings(const QString& name, NodeBase* parent);
    ~NodePLSExteriorXYLoadings() override;
};

class VELTRANEQTNODES_EXPORT NodePLSInfluence2 : public NodeModelInfluence2Base
{
    Q_OBJECT
public:
    NodePLSInfluence2(const QString& name, NodeBase* parent);
    ~NodePLSInfluence2() override;
};

class VELTRANEQTNODES_EXPORT NodePLSLeverageHotellingT2 : public NodeModelLeverageHotellingT2Base
{
    Q_OBJECT
public:
    NodePLSLeverageHotellingT2(const QString& name, NodeBase* parent);
    ~NodePLSLeverageHotellingT2() override;
};

// Coefficients from a model with components depend on how many of them are used, unlike those of
// MLR. The leaf adds no setting for this, and its constructor takes none.
class VELTRANEQTNODES_EXPORT NodePLSBetaCoefficients : public NodeModelBetaCoefficientsBase
{
    Q_OBJECT
public:
    NodePLSBetaCoefficients(const QString& name, NodeBase* parent);
    ~NodePLSBetaCoefficients() override;
};

class VELTRANEQTNODES_EXPORT NodePLSPredictedReference : public NodeModelPredictedReferenceBase
{
    Q_OBJECT
public:
    NodePLSPredictedReference(const QString& name, NodeBase* parent);
    ~NodePLSPredictedReference() override;
};

class VELTRANEQTNODES_EXPORT NodePLSResiduals : public NodeModelResidualsBase
{
    Q_OBJECT
public:
    NodePLSResiduals(const QString& name, NodeBase* parent);
    ~NodePLSResiduals() override;
};

class VELTRANEQTNODES_EXPORT NodePLSXOrY_ERCalVal : public NodeModelXOrY_ERCalValBase
{
    Q_OBJECT
public:
    NodePLSXOrY_ERCalVal(const QString& name, NodeBase* parent);
    ~NodePLSXOrY_ERCalVal() override;
};

class VELTRANEQTNODES_EXPORT NodePLSXYERCalVal : public NodeModelXYERCalValBase
{
    Q_OBJECT
public:
    NodePLSXYERCalVal(const QString& name, NodeBase* parent);
    ~NodePLSXYERCalVal() override;
};

// ---------------------------------------------------------------- PLS-DA

class VELTRANEQTNODES_EXPORT NodePLSDAScores : public NodeModelScoresBase
{
    Q_OBJECT
public:
    // PLS-DA is PLS with class membership as the response, and this group mirrors the PLS group
    // family by family. The leaves still derive from the family bases and not from the PLS leaves:
    // NodePLSDAScores is not a NodePLSScores, so a cast to the PLS class rejects it. Deriving one
    // from the other would make such casts accept both.
    NodePLSDAScores(const QString& name, NodeBase* parent);
    ~NodePLSDAScores() override;
};

class VELTRANEQTNODES_EXPORT NodePLSDALoading : public NodeModelLoadingBase
{
    Q_OBJECT
public:
    NodePLSDALoading(const QString& name, NodeBase* parent);
    ~NodePLSDALoading() override;
};

class VELTRANEQTNODES_EXPORT NodePLSDABiPlot : public NodeModelBiplotBase
{
    Q_OBJECT
public:
    NodePLSDABiPlot(const QString& name, NodeBase* parent);
    ~NodePLSDABiPlot() override;
};

// When a family is added to PLS or PLS-DA, check the other group too, as the two now match one to
// one.
class VELTRANEQTNODES_EXPORT NodePLSDALoadingWeights : public NodeModelLoadingWeightsBase
{
    Q_OBJECT
public:
    NodePLSDALoadingWeights(const QString& name, NodeBase* parent);
    ~NodePLSDALoadingWeights() override;
};

class VELTRANEQTNODES_EXPORT NodePLSDAXYLoadings : public NodeModelXYLoadingsBase
{
    Q_OBJECT
public:
    NodePLSDAXYLoadings(const QString& name, NodeBase* parent);
    ~NodePLSDAXYLoadings() override;
};

class VELTRANEQTNODES_EXPORT NodePLSDAExteriorXYLoadings : public NodeModelExteriorXYLoadingsBase
{
    Q_OBJECT
public:
    NodePLSDAExteriorXYLoadings(const QString& name, NodeBase* parent);
    ~NodePLSDAExteriorXYLoadings() override;
};

class VELTRANEQTNODES_EXPORT NodePLSDAInfluence2 : public NodeModelInfluence2Base
{
    Q_OBJECT
public:
    NodePLSDAInfluence2(const QString& name, NodeBase* parent);
    ~NodePLSDAInfluence2() override;
};

class VELTRANEQTNODES_EXPORT NodePLSDALeverageHotellingT2 : public NodeModelLeverageHotellingT2Base
{
    Q_OBJECT
public:
    NodePLSDALeverageHotellingT2(const QString& name, NodeBase* parent);
    ~NodePLSDALeverageHotellingT2() override;
};

class VELTRANEQTNODES_EXPORT NodePLSDABetaCoefficients : public NodeModelBetaCoefficientsBase
{
    Q_OBJECT
public:
    NodePLSDABetaCoefficients(const QString& name, NodeBase* parent);
    ~NodePLSDABetaCoefficients() override;
};

// Uses the same base as the regression models, so anything changed there for class responses also
// affects PCR, MLR, PLS and OPLS.
class VELTRANEQTNODES_EXPORT NodePLSDAPredictedReference : public NodeModelPredictedReferenceBase
{
    Q_OBJECT
public:
    NodePLSDAPredictedReference(const QString& name, NodeBase* parent);
    ~NodePLSDAPredictedReference() override;
};

class VELTRANEQTNODES_EXPORT NodePLSDAResiduals : public NodeModelResidualsBase
{
    Q_OBJECT
public:
    NodePLSDAResiduals(const QString& name, NodeBase* parent);
    ~NodePLSDAResiduals() override;
};

class VELTRANEQTNODES_EXPORT NodePLSDAXOrY_ERCalVal : public NodeModelXOrY_ERCalValBase
{
    Q_OBJECT
public:
    NodePLSDAXOrY_ERCalVal(const QString& name, NodeBase* parent);
    ~NodePLSDAXOrY_ERCalVal() override;
};

class VELTRANEQTNODES_EXPORT NodePLSDAXYERCalVal : public NodeModelXYERCalValBase
{
    Q_OBJECT
public:
    NodePLSDAXYERCalVal(const QString& name, NodeBase* parent);
    ~NodePLSDAXYERCalVal() override;
};

// ---------------------------------------------------------------- OPLS

class VELTRANEQTNODES_EXPORT NodeOPLSScores : public NodeModelScoresBase
{
    Q_OBJECT
public:
    NodeOPLSScores(const QString& name, NodeBase* parent);
    ~NodeOPLSScores() override;
};

// A family found only with OPLS and OPLS-DA. Its base is separate from NodeModelScoresBase, and
// the model has a leaf of each, so the two score plots can exist side by side as different node
// classes.
class VELTRANEQTNODES_EXPORT NodeOPLSOScore : public NodeModelOScoreBase
{
    Q_OBJECT
public:
    NodeOPLSOScore(const QString& name, NodeBase* parent);
    ~NodeOPLSOScore() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSLoading : public NodeModelLoadingBase
{
    Q_OBJECT
public:
    NodeOPLSLoading(const QString& name, NodeBase* parent);
    ~NodeOPLSLoading() override;
};

// Pairs with NodeOPLSLoading in the same way as the two score classes pair: a separate base and a
// separate leaf, told apart in the name by one extra letter.
class VELTRANEQTNODES_EXPORT NodeOPLSOLoading : public NodeModelOLoadingBase
{
    Q_OBJECT
public:
    NodeOPLSOLoading(const QString& name, NodeBase* parent);
    ~NodeOPLSOLoading() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSBiPlot : public NodeModelBiplotBase
{
    Q_OBJECT
public:
    NodeOPLSBiPlot(const QString& name, NodeBase* parent);
    ~NodeOPLSBiPlot() override;
};

// The third family that only the OPLS kinds have. With it the OPLS group holds everything in the
// PLS group and three classes more.
class VELTRANEQTNODES_EXPORT NodeOPLSSplot : public NodeModelSplotBase
{
    Q_OBJECT
public:
    NodeOPLSSplot(const QString& name, NodeBase* parent);
    ~NodeOPLSSplot() override;
};

// From here to the end of the group the families are those of PLS again, in the same order.
class VELTRANEQTNODES_EXPORT NodeOPLSLoadingWeights : public NodeModelLoadingWeightsBase
{
    Q_OBJECT
public:
    NodeOPLSLoadingWeights(const QString& name, NodeBase* parent);
    ~NodeOPLSLoadingWeights() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSXYLoadings : public NodeModelXYLoadingsBase
{
    Q_OBJECT
public:
    NodeOPLSXYLoadings(const QString& name, NodeBase* parent);
    ~NodeOPLSXYLoadings() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSExteriorXYLoadings : public NodeModelExteriorXYLoadingsBase
{
    Q_OBJECT
public:
    NodeOPLSExteriorXYLoadings(const QString& name, NodeBase* parent);
    ~NodeOPLSExteriorXYLoadings() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSInfluence2 : public NodeModelInfluence2Base
{
    Q_OBJECT
public:
    NodeOPLSInfluence2(const QString& name, NodeBase* parent);
    ~NodeOPLSInfluence2() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSLeverageHotellingT2 : public NodeModelLeverageHotellingT2Base
{
    Q_OBJECT
public:
    NodeOPLSLeverageHotellingT2(const QString& name, NodeBase* parent);
    ~NodeOPLSLeverageHotellingT2() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSBetaCoefficients : public NodeModelBetaCoefficientsBase
{
    Q_OBJECT
public:
    NodeOPLSBetaCoefficients(const QString& name, NodeBase* parent);
    ~NodeOPLSBetaCoefficients() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSPredictedReference : public NodeModelPredictedReferenceBase
{
    Q_OBJECT
public:
    NodeOPLSPredictedReference(const QString& name, NodeBase* parent);
    ~NodeOPLSPredictedReference() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSResiduals : public NodeModelResidualsBase
{
    Q_OBJECT
public:
    NodeOPLSResiduals(const QString& name, NodeBase* parent);
    ~NodeOPLSResiduals() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSXOrY_ERCalVal : public NodeModelXOrY_ERCalValBase
{
    Q_OBJECT
public:
    NodeOPLSXOrY_ERCalVal(const QString& name, NodeBase* parent);
    ~NodeOPLSXOrY_ERCalVal() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSXYERCalVal : public NodeModelXYERCalValBase
{
    Q_OBJECT
public:
    NodeOPLSXYERCalVal(const QString& name, NodeBase* parent);
    ~NodeOPLSXYERCalVal() override;
};

// ---------------------------------------------------------------- OPLS-DA

class VELTRANEQTNODES_EXPORT NodeOPLSDAScores : public NodeModelScoresBase
{
    Q_OBJECT
public:
    // Mirrors the OPLS group, including the three families that PLS and PLS-DA lack. As with
    // PLS-DA, the leaves are siblings of the OPLS ones, so code that accepts both kinds must test
    // the family base or name both leaves.
    NodeOPLSDAScores(const QString& name, NodeBase* parent);
    ~NodeOPLSDAScores() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSDAOScore : public NodeModelOScoreBase
{
    Q_OBJECT
public:
    NodeOPLSDAOScore(const QString& name, NodeBase* parent);
    ~NodeOPLSDAOScore() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSDALoading : public NodeModelLoadingBase
{
    Q_OBJECT
public:
    NodeOPLSDALoading(const QString& name, NodeBase* parent);
    ~NodeOPLSDALoading() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSDAOLoading : public NodeModelOLoadingBase
{
    Q_OBJECT
public:
    NodeOPLSDAOLoading(const QString& name, NodeBase* parent);
    ~NodeOPLSDAOLoading() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSDABiPlot : public NodeModelBiplotBase
{
    Q_OBJECT
public:
    NodeOPLSDABiPlot(const QString& name, NodeBase* parent);
    ~NodeOPLSDABiPlot() override;
};

// Shares its base with NodeOPLSSplot alone, so a change to NodeModelSplotBase touches these two
// plots and no other class in this header.
class VELTRANEQTNODES_EXPORT NodeOPLSDASplot : public NodeModelSplotBase
{
    Q_OBJECT
public:
    NodeOPLSDASplot(const QString& name, NodeBase* parent);
    ~NodeOPLSDASplot() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSDALoadingWeights : public NodeModelLoadingWeightsBase
{
    Q_OBJECT
public:
    NodeOPLSDALoadingWeights(const QString& name, NodeBase* parent);
    ~NodeOPLSDALoadingWeights() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSDAXYLoadings : public NodeModelXYLoadingsBase
{
    Q_OBJECT
public:
    NodeOPLSDAXYLoadings(const QString& name, NodeBase* parent);
    ~NodeOPLSDAXYLoadings() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSDAExteriorXYLoadings : public NodeModelExteriorXYLoadingsBase
{
    Q_OBJECT
public:
    NodeOPLSDAExteriorXYLoadings(const QString& name, NodeBase* parent);
    ~NodeOPLSDAExteriorXYLoadings() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSDAInfluence2 : public NodeModelInfluence2Base
{
    Q_OBJECT
public:
    NodeOPLSDAInfluence2(const QString& name, NodeBase* parent);
    ~NodeOPLSDAInfluence2() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSDALeverageHotellingT2 : public NodeModelLeverageHotellingT2Base
{
    Q_OBJECT
public:
    NodeOPLSDALeverageHotellingT2(const QString& name, NodeBase* parent);
    ~NodeOPLSDALeverageHotellingT2() override;
};

// The type code is all that sets this apart from the coefficient plots of the other regression
// kinds, so a declaration copied from another group compiles even if the constructor still gives
// the old model's code.
class VELTRANEQTNODES_EXPORT NodeOPLSDABetaCoefficients : public NodeModelBetaCoefficientsBase
{
    Q_OBJECT
public:
    NodeOPLSDABetaCoefficients(const QString& name, NodeBase* parent);
    ~NodeOPLSDABetaCoefficients() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSDAPredictedReference : public NodeModelPredictedReferenceBase
{
    Q_OBJECT
public:
    NodeOPLSDAPredictedReference(const QString& name, NodeBase* parent);
    ~NodeOPLSDAPredictedReference() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSDAResiduals : public NodeModelResidualsBase
{
    Q_OBJECT
public:
    NodeOPLSDAResiduals(const QString& name, NodeBase* parent);
    ~NodeOPLSDAResiduals() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSDAXOrY_ERCalVal : public NodeModelXOrY_ERCalValBase
{
    Q_OBJECT
public:
    NodeOPLSDAXOrY_ERCalVal(const QString& name, NodeBase* parent);
    ~NodeOPLSDAXOrY_ERCalVal() override;
};

class VELTRANEQTNODES_EXPORT NodeOPLSDAXYERCalVal : public NodeModelXYERCalValBase
{
    Q_OBJECT
public:
    NodeOPLSDAXYERCalVal(const QString& name, NodeBase* parent);
    ~NodeOPLSDAXYERCalVal() override;
};

// A scatter of loadings under the PCA loading code. Nothing makes it: the
// factory gives NodePCALoading for that code.
class VELTRANEQTNODES_EXPORT NodePCALoadings : public NodeMatrixSubSetPlot
{
    Q_OBJECT
public:
    // Takes the same arguments as the leaves above, so swapping it for NodePCALoading compiles,
    // but the object built has NodeMatrixSubSetPlot as its base and none of what
    // NodeModelLoadingBase adds.
    NodePCALoadings(const QString& name, NodeBase* parent);
    ~NodePCALoadings() override;
};

} // namespace Interfaces
} // namespace VLT
