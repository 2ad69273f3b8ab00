/*
 * Gives each model family its own concrete plot classes and makes them known to the node factory.
 * The drawing and saving logic sits in the shared bases; a constructor here passes name and parent
 * on and then stores its own node type number. While the program loads, a table links 80 of those
 * numbers to functions that create the matching class, which lets the factory build a node from
 * its number alone. One last class, NodePCALoadings, stands outside this scheme and sets up its
 * plot itself.
 */
#include "plots/results/ModelResultPlots.h"

#include "core/NodeFactrory.h"

namespace VLT {
namespace Interfaces {

namespace {

// One such function exists for each class in the table, and taking its address creates it. The
// node has no parent, so whoever calls it must take ownership or give it a parent. The name is a
// placeholder, translated at the moment of creation and not at registration, so it follows the
// translator installed by then.
template <typename T>
NodeBase* make()
{
    return new T(NodeFactrory::tr("Unknown"), nullptr);
}

// One table row: the number a node is known by and the function that makes such a node.
struct Entry
{
    NodeBase::NodeType type;
    NodeFactrory::Creator creator;
};

// T cannot be deduced from the argument and has to be written out. Nothing checks that T and type
// belong together: the number given here must be the one that T's constructor stores, or the
// factory would make a node that reports a different type from the one asked for.
template <typename T>
Entry entry(NodeBase::NodeType type)
{
    return {type, &make<T>};
}

// The lambda is called on the spot, so registration happens while static objects are being
// initialised, normally before main. The bool exists just to give that call a place to run. No
// application object can be relied on at that point; the functions are merely stored, and no node
// is made yet. If this code goes into a static library, the linker may drop it, and the
// registration with it, unless something else refers to this object file.
const bool registered = [] {
    // Rows are grouped by model: 8 for PCA, 12 for PCR, 2 for MLR, 13 each for PLS and PLS-DA, 16
    // each for OPLS and OPLS-DA, 80 in total. For example, the NT_NodePLSScores row holds the
    // address of make<NodePLSScores>, and calling it gives a NodePLSScores. A new plot class needs
    // its row here as well as its constructor and destructor below.
    const Entry table[] = {
        entry<NodePCAScores>(NodeBase::NT_NodePCAScores),
        entry<NodePCALoading>(NodeBase::NT_NodePCALoading),
        entry<NodePCABiPlot>(NodeBase::NT_NodePCABiPlot),
        entry<NodePCAInfluence2>(NodeBase::NT_NodePCAInfluence2),
        entry<NodePCALeverageHotellingT2>(NodeBase::NT_NodePCALeverageHotellingT2),
        entry<NodePCAResiduals>(NodeBase::NT_NodePCAResiduals),
        entry<NodePCACalValERSamples>(NodeBase::NT_NodePCACalValERSamples),
        entry<NodePCAExplained>(NodeBase::NT_NodePCAExplained),
        entry<NodePCRScores>(NodeBase::NT_NodePCRScores),
        entry<NodePCRLoading>(NodeBase::NT_NodePCRLoading),
        entry<NodePCRBiPlot>(NodeBase::NT_NodePCRBiPlot),
        entry<NodePCRXYLoadings>(NodeBase::NT_NodePCRXYLoadings),
        entry<NodePCRExteriorXYLoadings>(NodeBase::NT_NodePCRExteriorXYLoadings),
        entry<NodePCRInfluence2>(NodeBase::NT_NodePCRInfluence2),
        entry<NodePCRLeverageHotellingT2>(NodeBase::NT_NodePCRLeverageHotellingT2),
        entry<NodePCRBetaCoefficients>(NodeBase::NT_NodePCRBetaCoefficients),
        entry<NodePCRPredictedReference>(NodeBase::NT_NodePCRPredictedReference),
        entry<NodePCRResiduals>(NodeBase::NT_NodePCRResiduals),
        entry<NodePCRXOrY_ERCalVal>(NodeBase::NT_NodePCRXOrY_ERCalVal),
        entry<NodePCRXYERCalVal>(NodeBase::NT_NodePCRXYERCalVal),
        entry<NodeMLRBetaCoefficients>(NodeBase::NT_NodeMLRBetaCoefficients),
        entry<NodeMLRPredictedReference>(NodeBase::NT_NodeMLRPredictedReference),
        entry<NodePLSScores>(NodeBase::NT_NodePLSScores),
        entry<NodePLSLoading>(NodeBase::NT_NodePLSLoading),
        entry<NodePLSBiPlot>(NodeBase::NT_NodePLSBiPlot),
        entry<NodePLSLoadingWeights>(NodeBase::NT_NodePLSLoadingWeights),
        entry<NodePLSXYLoadings>(NodeBase::NT_NodePLSXYLoadings),
        entry<NodePLSExteriorXYLoadings>(NodeBase::NT_NodePLSExteriorXYLoadings),
        entry<NodePLSInfluence2>(NodeBase::NT_NodePLSInfluence2),
        entry<NodePLSLeverageHotellingT2>(NodeBase::NT_NodePLSLeverageHotellingT2),
        entry<NodePLSBetaCoefficients>(NodeBase::NT_NodePLSBetaCoefficients),
        entry<NodePLSPredictedReference>(NodeBase::NT_NodePLSPredictedReference),
        entry<NodePLSResiduals>(NodeBase::NT_NodePLSResiduals),
        entry<NodePLSXOrY_ERCalVal>(NodeBase::NT_NodePLSXOrY_ERCalVal),
        entry<NodePLSXYERCalVal>(NodeBase::NT_NodePLSXYERCalVal),
        entry<NodePLSDAScores>(NodeBase::NT_NodePLSDAScores),
        entry<NodePLSDALoading>(NodeBase::NT_NodePLSDALoading),
        entry<NodePLSDABiPlot>(NodeBase::NT_NodePLSDABiPlot),
        entry<NodePLSDALoadingWeights>(NodeBase::NT_NodePLSDALoadingWeights),
        entry<NodePLSDAXYLoadings>(NodeBase::NT_NodePLSDAXYLoadings),
        entry<NodePLSDAExteriorXYLoadings>(NodeBase::NT_NodePLSDAExteriorXYLoadings),
        entry<NodePLSDAInfluence2>(NodeBase::NT_NodePLSDAInfluence2),
        entry<NodePLSDALeverageHotellingT2>(NodeBase::NT_NodePLSDALeverageHotellingT2),
        entry<NodePLSDABetaCoefficients>(NodeBase::NT_NodePLSDABetaCoefficients),
        entry<NodePLSDAPredictedReference>(NodeBase::NT_NodePLSDAPredictedReference),
        entry<NodePLSDAResiduals>(NodeBase::NT_NodePLSDAResiduals),
        entry<NodePLSDAXOrY_ERCalVal>(NodeBase::NT_NodePLSDAXOrY_ERCalVal),
        entry<NodePLSDAXYERCalVal>(NodeBase::NT_NodePLSDAXYERCalVal),
        entry<NodeOPLSScores>(NodeBase::NT_NodeOPLSScores),
        entry<NodeOPLSOScore>(NodeBase::NT_NodeOPLSOScore),
        entry<NodeOPLSLoading>(NodeBase::NT_NodeOPLSLoading),
        entry<NodeOPLSOLoading>(NodeBase::NT_NodeOPLSOLoading),
        entry<NodeOPLSBiPlot>(NodeBase::NT_NodeOPLSBiPlot),
        entry<NodeOPLSSplot>(NodeBase::NT_NodeOPLSSplot),
        entry<NodeOPLSLoadingWeights>(NodeBase::NT_NodeOPLSLoadingWeights),
        entry<NodeOPLSXYLoadings>(NodeBase::NT_NodeOPLSXYLoadings),
        entry<NodeOPLSExteriorXYLoadings>(NodeBase::NT_NodeOPLSExteriorXYLoadings),
        entry<NodeOPLSInfluence2>(NodeBase::NT_NodeOPLSInfluence2),
        entry<NodeOPLSLeverageHotellingT2>(NodeBase::NT_NodeOPLSLeverageHotellingT2),
        entry<NodeOPLSBetaCoefficients>(NodeBase::NT_NodeOPLSBetaCoefficients),
        entry<NodeOPLSPredictedReference>(NodeBase::NT_NodeOPLSPredictedReference),
        entry<NodeOPLSResiduals>(NodeBase::NT_NodeOPLSResiduals),
        entry<NodeOPLSXOrY_ERCalVal>(NodeBase::NT_NodeOPLSXOrY_ERCalVal),
        entry<NodeOPLSXYERCalVal>(NodeBase::NT_NodeOPLSXYERCalVal),
        entry<NodeOPLSDAScores>(NodeBase::NT_NodeOPLSDAScores),
        entry<NodeOPLSDAOScore>(NodeBase::NT_NodeOPLSDAOScore),
        entry<NodeOPLSDALoading>(NodeBase::NT_NodeOPLSDALoading),
        entry<NodeOPLSDAOLoading>(NodeBase::NT_NodeOPLSDAOLoading),
        entry<NodeOPLSDABiPlot>(NodeBase::NT_NodeOPLSDABiPlot),
        entry<NodeOPLSDASplot>(NodeBase::NT_NodeOPLSDASplot),
        entry<NodeOPLSDALoadingWeights>(NodeBase::NT_NodeOPLSDALoadingWeights),
        entry<NodeOPLSDAXYLoadings>(NodeBase::NT_NodeOPLSDAXYLoadings),
        entry<NodeOPLSDAExteriorXYLoadings>(NodeBase::NT_NodeOPLSDAExteriorXYLoadings),
        entry<NodeOPLSDAInfluence2>(NodeBase::NT_NodeOPLSDAInfluence2),
        entry<NodeOPLSDALeverageHotellingT2>(NodeBase::NT_NodeOPLSDALeverageHotellingT2),
        entry<NodeOPLSDABetaCoefficients>(NodeBase::NT_NodeOPLSDABetaCoefficients),
        entry<NodeOPLSDAPredictedReference>(NodeBase::NT_NodeOPLSDAPredictedReference),
        entry<NodeOPLSDAResiduals>(NodeBase::NT_NodeOPLSDAResiduals),
        entry<NodeOPLSDAXOrY_ERCalVal>(NodeBase::NT_NodeOPLSDAXOrY_ERCalVal),
        entry<NodeOPLSDAXYERCalVal>(NodeBase::NT_NodeOPLSDAXYERCalVal),
    };
    // The table is a local array that is gone after the lambda returns, so number and function are
    // handed over one by one. The order of the rows does not matter as long as no number appears
    // twice.
    for (const Entry& e : table)
        NodeFactrory::registerCreator(NodeFactrory::Table::Node, e.type, e.creator);
    // The value carries no information; it just initialises the constant.
    return true;
}();

} // namespace

// ---------------------------------------------------------------- PCA

NodePCAScores::NodePCAScores(const QString& name, NodeBase* parent) : NodeModelScoresBase(name, parent)
{
    // The base constructor has already finished here, so this assignment has the last word on the
    // type. The number must equal the one in this class's table row; the classes below follow the
    // same rule.
    m_nNodeType = NT_NodePCAScores;
}

NodePCAScores::~NodePCAScores()
{
    // Called while the object is still a complete NodePCAScores. Once this body ends, the object
    // counts as its base class, and calls to virtual methods no longer reach anything defined
    // here.
    EmitSignal_aboutToBeDeleted();
}

// Singular name: the loading line plot that the factory makes. NodePCALoadings, at the end, is a
// different class with its own number.
NodePCALoading::NodePCALoading(const QString& name, NodeBase* parent) : NodeModelLoadingBase(name, parent)
{
    m_nNodeType = NT_NodePCALoading;
}

NodePCALoading::~NodePCALoading()
{
    EmitSignal_aboutToBeDeleted();
}

// Inherits two separate lists of marks, one for samples and one for variables, because a biplot
// shows scores and loadings together.
NodePCABiPlot::NodePCABiPlot(const QString& name, NodeBase* parent) : NodeModelBiplotBase(name, parent)
{
    m_nNodeType = NT_NodePCABiPlot;
}

NodePCABiPlot::~NodePCABiPlot()
{
    EmitSignal_aboutToBeDeleted();
}

NodePCAInfluence2::NodePCAInfluence2(const QString& name, NodeBase* parent) : NodeModelInfluence2Base(name, parent)
{
    m_nNodeType = NT_NodePCAInfluence2;
}

// Each destructor in this group repeats the call at its own level, so listeners are told before
// the derived part of the object is gone.
NodePCAInfluence2::~NodePCAInfluence2()
{
    EmitSignal_aboutToBeDeleted();
}

NodePCALeverageHotellingT2::NodePCALeverageHotellingT2(const QString& name, NodeBase* parent) : NodeModelLeverageHotellingT2Base(name, parent)
{
    m_nNodeType = NT_NodePCALeverageHotellingT2;
}

NodePCALeverageHotellingT2::~NodePCALeverageHotellingT2()
{
    EmitSignal_aboutToBeDeleted();
}

// Shows the Q residuals as a line with one series per column; the setup is shared with the
// residual plots of the regression models.
NodePCAResiduals::NodePCAResiduals(const QString& name, NodeBase* parent) : NodeModelResidualsBase(name, parent)
{
    m_nNodeType = NT_NodePCAResiduals;
}

NodePCAResiduals::~NodePCAResiduals()
{
    EmitSignal_aboutToBeDeleted();
}

// The name breaks the pattern: the PCR, PLS and OPLS plots on this base are called XOrY_ERCalVal.
// Look for the base class, not the name, when changing them together.
NodePCACalValERSamples::NodePCACalValERSamples(const QString& name, NodeBase* parent) : NodeModelXOrY_ERCalValBase(name, parent)
{
    m_nNodeType = NT_NodePCACalValERSamples;
}

NodePCACalValERSamples::~NodePCACalValERSamples()
{
    EmitSignal_aboutToBeDeleted();
}

// Also named differently from its siblings, which end in XYERCalVal; they share the base
// NodeModelXYERCalValBase.
NodePCAExplained::NodePCAExplained(const QString& name, NodeBase* parent) : NodeModelXYERCalValBase(name, parent)
{
    m_nNodeType = NT_NodePCAExplained;
}

NodePCAExplained::~NodePCAExplained()
{
    EmitSignal_aboutToBeDeleted();
}

// ---------------------------------------------------------------- PCR

NodePCRScores::NodePCRScores(const QString& name, NodeBase* parent) : NodeModelScoresBase(name, parent)
{
    // Same base as the PCA scores plot, so the number is what tells the two apart once they are
    // handled as plain nodes.
    m_nNodeType = NT_NodePCRScores;
}

NodePCRScores::~NodePCRScores()
{
    EmitSignal_aboutToBeDeleted();
}

NodePCRLoading::NodePCRLoading(const QString& name, NodeBase* parent) : NodeModelLoadingBase(name, parent)
{
    // A loading line starts at index 0, the first component, with the automatic choice switched
    // on.
    m_nNodeType = NT_NodePCRLoading;
}

NodePCRLoading::~NodePCRLoading()
{
    EmitSignal_aboutToBeDeleted();
}

// The inherited scaling divides each component by its largest absolute value. Loadings of 0.2,
// -0.5 and 0.1, for instance, become 0.4, -1 and 0.2, so that scores and loadings fit on one pair
// of axes.
NodePCRBiPlot::NodePCRBiPlot(const QString& name, NodeBase* parent) : NodeModelBiplotBase(name, parent)
{
    m_nNodeType = NT_NodePCRBiPlot;
}

NodePCRBiPlot::~NodePCRBiPlot()
{
    EmitSignal_aboutToBeDeleted();
}

// PCR takes its components from X alone, so it has X and Y loadings but no loading-weights plot;
// that one begins with PLS.
NodePCRXYLoadings::NodePCRXYLoadings(const QString& name, NodeBase* parent) : NodeModelXYLoadingsBase(name, parent)
{
    m_nNodeType = NT_NodePCRXYLoadings;
}

NodePCRXYLoadings::~NodePCRXYLoadings()
{
    EmitSignal_aboutToBeDeleted();
}

// Draws the X loadings as a line and the Y loadings as red dots, where NodePCRXYLoadings uses dots
// for both.
NodePCRExteriorXYLoadings::NodePCRExteriorXYLoadings(const QString& name, NodeBase* parent) : NodeModelExteriorXYLoadingsBase(name, parent)
{
    m_nNodeType = NT_NodePCRExteriorXYLoadings;
}

NodePCRExteriorXYLoadings::~NodePCRExteriorXYLoadings()
{
    EmitSignal_aboutToBeDeleted();
}

NodePCRInfluence2::NodePCRInfluence2(const QString& name, NodeBase* parent) : NodeModelInfluence2Base(name, parent)
{
    m_nNodeType = NT_NodePCRInfluence2;
}

NodePCRInfluence2::~NodePCRInfluence2()
{
    // The base part still exists here and is destroyed afterwards, which is the usual C++ order
    // and holds throughout this group.
    EmitSignal_aboutToBeDeleted();
}

NodePCRLeverageHotellingT2::NodePCRLeverageHotellingT2(const QString& name, NodeBase* parent) : NodeModelLeverageHotellingT2Base(name, parent)
{
    m_nNodeType = NT_NodePCRLeverageHotellingT2;
}

NodePCRLeverageHotellingT2::~NodePCRLeverageHotellingT2()
{
    EmitSignal_aboutToBeDeleted();
}

// The base constructor gives the line a fixed key, so the coefficient plots of PCR, MLR, PLS and
// OPLS use the same one and differ in their number.
NodePCRBetaCoefficients::NodePCRBetaCoefficients(const QString& name, NodeBase* parent) : NodeModelBetaCoefficientsBase(name, parent)
{
    m_nNodeType = NT_NodePCRBetaCoefficients;
}

NodePCRBetaCoefficients::~NodePCRBetaCoefficients()
{
    EmitSignal_aboutToBeDeleted();
}

// Its inherited Clone also copies the reference and predicted matrices, so a copied plot can
// outlive the model it came from.
NodePCRPredictedReference::NodePCRPredictedReference(const QString& name, NodeBase* parent) : NodeModelPredictedReferenceBase(name, parent)
{
    m_nNodeType = NT_NodePCRPredictedReference;
}

NodePCRPredictedReference::~NodePCRPredictedReference()
{
    // When this is a copy that owns its matrices, they are still alive now; the base class part
    // frees them later.
    EmitSignal_aboutToBeDeleted();
}

NodePCRResiduals::NodePCRResiduals(const QString& name, NodeBase* parent) : NodeModelResidualsBase(name, parent)
{
    // The inherited settings keep the component index and the automatic choice, and a copy takes
    // over both.
    m_nNodeType = NT_NodePCRResiduals;
}

NodePCRResiduals::~NodePCRResiduals()
{
    EmitSignal_aboutToBeDeleted();
}

NodePCRXOrY_ERCalVal::NodePCRXOrY_ERCalVal(const QString& name, NodeBase* parent) : NodeModelXOrY_ERCalValBase(name, parent)
{
    // A class here needs a number of its own even where it shares its base with others, since the
    // table maps each number to exactly one function.
    m_nNodeType = NT_NodePCRXOrY_ERCalVal;
}

NodePCRXOrY_ERCalVal::~NodePCRXOrY_ERCalVal()
{
    EmitSignal_aboutToBeDeleted();
}

NodePCRXYERCalVal::NodePCRXYERCalVal(const QString& name, NodeBase* parent) : NodeModelXYERCalValBase(name, parent)
{
    m_nNodeType = NT_NodePCRXYERCalVal;
}

NodePCRXYERCalVal::~NodePCRXYERCalVal()
{
    EmitSignal_aboutToBeDeleted();
}

// ---------------------------------------------------------------- MLR

NodeMLRBetaCoefficients::NodeMLRBetaCoefficients(const QString& name, NodeBase* parent) : NodeModelBetaCoefficientsBase(name, parent)
{
    // MLR fits the responses directly on the X variables and has no latent components. Scores,
    // loadings and similar plots therefore do not exist for it, and this group holds just two
    // classes.
    m_nNodeType = NT_NodeMLRBetaCoefficients;
}

NodeMLRBetaCoefficients::~NodeMLRBetaCoefficients()
{
    EmitSignal_aboutToBeDeleted();
}

NodeMLRPredictedReference::NodeMLRPredictedReference(const QString& name, NodeBase* parent) : NodeModelPredictedReferenceBase(name, parent)
{
    // The component index of the base stays at its default unless it is changed, as for the other
    // models that use this base.
    m_nNodeType = NT_NodeMLRPredictedReference;
}

NodeMLRPredictedReference::~NodeMLRPredictedReference()
{
    EmitSignal_aboutToBeDeleted();
}

// ---------------------------------------------------------------- PLS

NodePLSScores::NodePLSScores(const QString& name, NodeBase* parent) : NodeModelScoresBase(name, parent)
{
    // The PLS group has the same 12 kinds of plot as PCR plus the loading weights, which makes 13.
    m_nNodeType = NT_NodePLSScores;
}

NodePLSScores::~NodePLSScores()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSLoading::NodePLSLoading(const QString& name, NodeBase* parent) : NodeModelLoadingBase(name, parent)
{
    m_nNodeType = NT_NodePLSLoading;
}

NodePLSLoading::~NodePLSLoading()
{
    EmitSignal_aboutToBeDeleted();
}

// The links to orthogonal scores and loadings come with the base class as well; they are QPointers
// and start out null.
NodePLSBiPlot::NodePLSBiPlot(const QString& name, NodeBase* parent) : NodeModelBiplotBase(name, parent)
{
    m_nNodeType = NT_NodePLSBiPlot;
}

NodePLSBiPlot::~NodePLSBiPlot()
{
    EmitSignal_aboutToBeDeleted();
}

// Loading weights describe how PLS builds its X components with the responses taken into account,
// which is why this plot starts with this model.
NodePLSLoadingWeights::NodePLSLoadingWeights(const QString& name, NodeBase* parent) : NodeModelLoadingWeightsBase(name, parent)
{
    m_nNodeType = NT_NodePLSLoadingWeights;
}

NodePLSLoadingWeights::~NodePLSLoadingWeights()
{
    EmitSignal_aboutToBeDeleted();
}

// Starts with component 0 against component 1 and shows the X loadings first, with the Y loadings
// switched off.
NodePLSXYLoadings::NodePLSXYLoadings(const QString& name, NodeBase* parent) : NodeModelXYLoadingsBase(name, parent)
{
    m_nNodeType = NT_NodePLSXYLoadings;
}

NodePLSXYLoadings::~NodePLSXYLoadings()
{
    EmitSignal_aboutToBeDeleted();
}

// Has one component index in place of two, because the horizontal direction is taken up by the
// variables.
NodePLSExteriorXYLoadings::NodePLSExteriorXYLoadings(const QString& name, NodeBase* parent) : NodeModelExteriorXYLoadingsBase(name, parent)
{
    m_nNodeType = NT_NodePLSExteriorXYLoadings;
}

NodePLSExteriorXYLoadings::~NodePLSExteriorXYLoadings()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSInfluence2::NodePLSInfluence2(const QString& name, NodeBase* parent) : NodeModelInfluence2Base(name, parent)
{
    m_nNodeType = NT_NodePLSInfluence2;
}

NodePLSInfluence2::~NodePLSInfluence2()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSLeverageHotellingT2::NodePLSLeverageHotellingT2(const QString& name, NodeBase* parent) : NodeModelLeverageHotellingT2Base(name, parent)
{
    m_nNodeType = NT_NodePLSLeverageHotellingT2;
}

NodePLSLeverageHotellingT2::~NodePLSLeverageHotellingT2()
{
    EmitSignal_aboutToBeDeleted();
}

// The coefficients belong to the variables, so the plot works by rows, while the residual plot of
// the same model works by columns.
NodePLSBetaCoefficients::NodePLSBetaCoefficients(const QString& name, NodeBase* parent) : NodeModelBetaCoefficientsBase(name, parent)
{
    m_nNodeType = NT_NodePLSBetaCoefficients;
}

NodePLSBetaCoefficients::~NodePLSBetaCoefficients()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSPredictedReference::NodePLSPredictedReference(const QString& name, NodeBase* parent) : NodeModelPredictedReferenceBase(name, parent)
{
    // Calibration and validation series are both switched on in a new plot.
    m_nNodeType = NT_NodePLSPredictedReference;
}

NodePLSPredictedReference::~NodePLSPredictedReference()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSResiduals::NodePLSResiduals(const QString& name, NodeBase* parent) : NodeModelResidualsBase(name, parent)
{
    m_nNodeType = NT_NodePLSResiduals;
}

NodePLSResiduals::~NodePLSResiduals()
{
    // Deleting the plot does not delete the residual matrix, which is linked through a QPointer
    // and owned elsewhere.
    EmitSignal_aboutToBeDeleted();
}

NodePLSXOrY_ERCalVal::NodePLSXOrY_ERCalVal(const QString& name, NodeBase* parent) : NodeModelXOrY_ERCalValBase(name, parent)
{
    m_nNodeType = NT_NodePLSXOrY_ERCalVal;
}

NodePLSXOrY_ERCalVal::~NodePLSXOrY_ERCalVal()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSXYERCalVal::NodePLSXYERCalVal(const QString& name, NodeBase* parent) : NodeModelXYERCalValBase(name, parent)
{
    m_nNodeType = NT_NodePLSXYERCalVal;
}

NodePLSXYERCalVal::~NodePLSXYERCalVal()
{
    EmitSignal_aboutToBeDeleted();
}

// ---------------------------------------------------------------- PLS-DA

NodePLSDAScores::NodePLSDAScores(const QString& name, NodeBase* parent) : NodeModelScoresBase(name, parent)
{
    // PLS-DA is PLS with class membership as the response, so this group repeats the 13 PLS plots
    // on the same bases. Separate classes and numbers let code tell which model a plot came from.
    m_nNodeType = NT_NodePLSDAScores;
}

NodePLSDAScores::~NodePLSDAScores()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSDALoading::NodePLSDALoading(const QString& name, NodeBase* parent) : NodeModelLoadingBase(name, parent)
{
    // A change to NodeModelLoadingBase reaches this class and the loading plots of PCA, PCR, PLS
    // and OPLS alike.
    m_nNodeType = NT_NodePLSDALoading;
}

NodePLSDALoading::~NodePLSDALoading()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSDABiPlot::NodePLSDABiPlot(const QString& name, NodeBase* parent) : NodeModelBiplotBase(name, parent)
{
    m_nNodeType = NT_NodePLSDABiPlot;
}

NodePLSDABiPlot::~NodePLSDABiPlot()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSDALoadingWeights::NodePLSDALoadingWeights(const QString& name, NodeBase* parent) : NodeModelLoadingWeightsBase(name, parent)
{
    // When copying settings, the base checks for NodeModelLoadingWeightsBase and not for this
    // class, so a PLS or OPLS loading-weights plot is accepted as a source too.
    m_nNodeType = NT_NodePLSDALoadingWeights;
}

NodePLSDALoadingWeights::~NodePLSDALoadingWeights()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSDAXYLoadings::NodePLSDAXYLoadings(const QString& name, NodeBase* parent) : NodeModelXYLoadingsBase(name, parent)
{
    m_nNodeType = NT_NodePLSDAXYLoadings;
}

NodePLSDAXYLoadings::~NodePLSDAXYLoadings()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSDAExteriorXYLoadings::NodePLSDAExteriorXYLoadings(const QString& name, NodeBase* parent) : NodeModelExteriorXYLoadingsBase(name, parent)
{
    // Watch the similar numbers: NT_NodePLSDAXYLoadings belongs to the scatter plot above and this
    // one to the line plot.
    m_nNodeType = NT_NodePLSDAExteriorXYLoadings;
}

NodePLSDAExteriorXYLoadings::~NodePLSDAExteriorXYLoadings()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSDAInfluence2::NodePLSDAInfluence2(const QString& name, NodeBase* parent) : NodeModelInfluence2Base(name, parent)
{
    m_nNodeType = NT_NodePLSDAInfluence2;
}

NodePLSDAInfluence2::~NodePLSDAInfluence2()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSDALeverageHotellingT2::NodePLSDALeverageHotellingT2(const QString& name, NodeBase* parent) : NodeModelLeverageHotellingT2Base(name, parent)
{
    m_nNodeType = NT_NodePLSDALeverageHotellingT2;
}

NodePLSDALeverageHotellingT2::~NodePLSDALeverageHotellingT2()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSDABetaCoefficients::NodePLSDABetaCoefficients(const QString& name, NodeBase* parent) : NodeModelBetaCoefficientsBase(name, parent)
{
    // A copy keeps the component and response index of its source but goes back to the automatic
    // choice.
    m_nNodeType = NT_NodePLSDABetaCoefficients;
}

NodePLSDABetaCoefficients::~NodePLSDABetaCoefficients()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSDAPredictedReference::NodePLSDAPredictedReference(const QString& name, NodeBase* parent) : NodeModelPredictedReferenceBase(name, parent)
{
    // With class membership as the response, the reference values plotted here stand for classes
    // and not for measured quantities.
    m_nNodeType = NT_NodePLSDAPredictedReference;
}

NodePLSDAPredictedReference::~NodePLSDAPredictedReference()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSDAResiduals::NodePLSDAResiduals(const QString& name, NodeBase* parent) : NodeModelResidualsBase(name, parent)
{
    m_nNodeType = NT_NodePLSDAResiduals;
}

NodePLSDAResiduals::~NodePLSDAResiduals()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSDAXOrY_ERCalVal::NodePLSDAXOrY_ERCalVal(const QString& name, NodeBase* parent) : NodeModelXOrY_ERCalValBase(name, parent)
{
    // Shares its base with NodePCACalValERSamples in spite of the different name.
    m_nNodeType = NT_NodePLSDAXOrY_ERCalVal;
}

NodePLSDAXOrY_ERCalVal::~NodePLSDAXOrY_ERCalVal()
{
    EmitSignal_aboutToBeDeleted();
}

NodePLSDAXYERCalVal::NodePLSDAXYERCalVal(const QString& name, NodeBase* parent) : NodeModelXYERCalValBase(name, parent)
{
    m_nNodeType = NT_NodePLSDAXYERCalVal;
}

NodePLSDAXYERCalVal::~NodePLSDAXYERCalVal()
{
    EmitSignal_aboutToBeDeleted();
}

// ---------------------------------------------------------------- OPLS

NodeOPLSScores::NodeOPLSScores(const QString& name, NodeBase* parent) : NodeModelScoresBase(name, parent)
{
    // OPLS splits the variation in X into a part that predicts the response and a part orthogonal
    // to it. The group has the 13 kinds of PLS plot and three more: orthogonal scores, orthogonal
    // loadings and the S-plot.
    m_nNodeType = NT_NodeOPLSScores;
}

NodeOPLSScores::~NodeOPLSScores()
{
    EmitSignal_aboutToBeDeleted();
}

// Note the extra O: NodeOPLSScores uses NodeModelScoresBase, while this class uses
// NodeModelOScoreBase.
NodeOPLSOScore::NodeOPLSOScore(const QString& name, NodeBase* parent) : NodeModelOScoreBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSOScore;
}

NodeOPLSOScore::~NodeOPLSOScore()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSLoading::NodeOPLSLoading(const QString& name, NodeBase* parent) : NodeModelLoadingBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSLoading;
}

NodeOPLSLoading::~NodeOPLSLoading()
{
    EmitSignal_aboutToBeDeleted();
}

// Links two matrices, the orthogonal loadings and the ordinary ones. Both indexes start at 0,
// where the biplot starts at 0 and 1.
NodeOPLSOLoading::NodeOPLSOLoading(const QString& name, NodeBase* parent) : NodeModelOLoadingBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSOLoading;
}

NodeOPLSOLoading::~NodeOPLSOLoading()
{
    EmitSignal_aboutToBeDeleted();
}

// The base can hold scaled copies of four matrices here, predictive and orthogonal scores and
// loadings, and a component of zeros stays zero in them.
NodeOPLSBiPlot::NodeOPLSBiPlot(const QString& name, NodeBase* parent) : NodeModelBiplotBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSBiPlot;
}

NodeOPLSBiPlot::~NodeOPLSBiPlot()
{
    EmitSignal_aboutToBeDeleted();
}

// The S-plot combines a loading matrix with a correlation matrix and draws one series of dots,
// which helps to find variables that are both influential and reliable.
NodeOPLSSplot::NodeOPLSSplot(const QString& name, NodeBase* parent) : NodeModelSplotBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSSplot;
}

NodeOPLSSplot::~NodeOPLSSplot()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSLoadingWeights::NodeOPLSLoadingWeights(const QString& name, NodeBase* parent) : NodeModelLoadingWeightsBase(name, parent)
{
    // The number differs from NT_NodeOPLSXYLoadings just below; the two plots take different
    // matrices for the X side though their layout is the same.
    m_nNodeType = NT_NodeOPLSLoadingWeights;
}

NodeOPLSLoadingWeights::~NodeOPLSLoadingWeights()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSXYLoadings::NodeOPLSXYLoadings(const QString& name, NodeBase* parent) : NodeModelXYLoadingsBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSXYLoadings;
}

NodeOPLSXYLoadings::~NodeOPLSXYLoadings()
{
    EmitSignal_aboutToBeDeleted();
}

// Its two series have different types, a line and dots, so code that reaches the X series must
// expect a LineProperty.
NodeOPLSExteriorXYLoadings::NodeOPLSExteriorXYLoadings(const QString& name, NodeBase* parent) : NodeModelExteriorXYLoadingsBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSExteriorXYLoadings;
}

NodeOPLSExteriorXYLoadings::~NodeOPLSExteriorXYLoadings()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSInfluence2::NodeOPLSInfluence2(const QString& name, NodeBase* parent) : NodeModelInfluence2Base(name, parent)
{
    m_nNodeType = NT_NodeOPLSInfluence2;
}

NodeOPLSInfluence2::~NodeOPLSInfluence2()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSLeverageHotellingT2::NodeOPLSLeverageHotellingT2(const QString& name, NodeBase* parent) : NodeModelLeverageHotellingT2Base(name, parent)
{
    m_nNodeType = NT_NodeOPLSLeverageHotellingT2;
}

NodeOPLSLeverageHotellingT2::~NodeOPLSLeverageHotellingT2()
{
    EmitSignal_aboutToBeDeleted();
}

// The line key is the same as for PLS, so it does not identify the model; the node type does.
NodeOPLSBetaCoefficients::NodeOPLSBetaCoefficients(const QString& name, NodeBase* parent) : NodeModelBetaCoefficientsBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSBetaCoefficients;
}

NodeOPLSBetaCoefficients::~NodeOPLSBetaCoefficients()
{
    EmitSignal_aboutToBeDeleted();
}

// Copying this plot duplicates up to three matrices, which takes memory in proportion to the
// samples and responses.
NodeOPLSPredictedReference::NodeOPLSPredictedReference(const QString& name, NodeBase* parent) : NodeModelPredictedReferenceBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSPredictedReference;
}

NodeOPLSPredictedReference::~NodeOPLSPredictedReference()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSResiduals::NodeOPLSResiduals(const QString& name, NodeBase* parent) : NodeModelResidualsBase(name, parent)
{
    // The number is set after the base has bound the residual line, so the binding itself runs
    // without it.
    m_nNodeType = NT_NodeOPLSResiduals;
}

NodeOPLSResiduals::~NodeOPLSResiduals()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSXOrY_ERCalVal::NodeOPLSXOrY_ERCalVal(const QString& name, NodeBase* parent) : NodeModelXOrY_ERCalValBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSXOrY_ERCalVal;
}

NodeOPLSXOrY_ERCalVal::~NodeOPLSXOrY_ERCalVal()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSXYERCalVal::NodeOPLSXYERCalVal(const QString& name, NodeBase* parent) : NodeModelXYERCalValBase(name, parent)
{
    // Last of the 16 OPLS rows; the OPLS-DA group repeats the same sequence with its own numbers.
    m_nNodeType = NT_NodeOPLSXYERCalVal;
}

NodeOPLSXYERCalVal::~NodeOPLSXYERCalVal()
{
    EmitSignal_aboutToBeDeleted();
}

// ---------------------------------------------------------------- OPLS-DA

NodeOPLSDAScores::NodeOPLSDAScores(const QString& name, NodeBase* parent) : NodeModelScoresBase(name, parent)
{
    // OPLS-DA is OPLS with class membership as the response. It has the same 16 kinds of plot, so
    // a kind added to one of the two groups probably belongs in the other as well.
    m_nNodeType = NT_NodeOPLSDAScores;
}

NodeOPLSDAScores::~NodeOPLSDAScores()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSDAOScore::NodeOPLSDAOScore(const QString& name, NodeBase* parent) : NodeModelOScoreBase(name, parent)
{
    // DA and O stand next to each other in these names; compare the whole name with the table row
    // when editing.
    m_nNodeType = NT_NodeOPLSDAOScore;
}

NodeOPLSDAOScore::~NodeOPLSDAOScore()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSDALoading::NodeOPLSDALoading(const QString& name, NodeBase* parent) : NodeModelLoadingBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSDALoading;
}

NodeOPLSDALoading::~NodeOPLSDALoading()
{
    EmitSignal_aboutToBeDeleted();
}

// Same base as NodeOPLSOLoading, and together these two are the classes in this group of models
// that draw orthogonal loadings alone.
NodeOPLSDAOLoading::NodeOPLSDAOLoading(const QString& name, NodeBase* parent) : NodeModelOLoadingBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSDAOLoading;
}

NodeOPLSDAOLoading::~NodeOPLSDAOLoading()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSDABiPlot::NodeOPLSDABiPlot(const QString& name, NodeBase* parent) : NodeModelBiplotBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSDABiPlot;
}

NodeOPLSDABiPlot::~NodeOPLSDABiPlot()
{
    EmitSignal_aboutToBeDeleted();
}

// For a two-class problem the dots at the far ends of the S are the variables that separate the
// classes most clearly.
NodeOPLSDASplot::NodeOPLSDASplot(const QString& name, NodeBase* parent) : NodeModelSplotBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSDASplot;
}

NodeOPLSDASplot::~NodeOPLSDASplot()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSDALoadingWeights::NodeOPLSDALoadingWeights(const QString& name, NodeBase* parent) : NodeModelLoadingWeightsBase(name, parent)
{
    // Like its siblings it shows the weights first and leaves the Y loadings off until they are
    // switched on.
    m_nNodeType = NT_NodeOPLSDALoadingWeights;
}

NodeOPLSDALoadingWeights::~NodeOPLSDALoadingWeights()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSDAXYLoadings::NodeOPLSDAXYLoadings(const QString& name, NodeBase* parent) : NodeModelXYLoadingsBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSDAXYLoadings;
}

NodeOPLSDAXYLoadings::~NodeOPLSDAXYLoadings()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSDAExteriorXYLoadings::NodeOPLSDAExteriorXYLoadings(const QString& name, NodeBase* parent) : NodeModelExteriorXYLoadingsBase(name, parent)
{
    // The X line and the Y dots can be switched on and off separately, and both settings are
    // saved.
    m_nNodeType = NT_NodeOPLSDAExteriorXYLoadings;
}

NodeOPLSDAExteriorXYLoadings::~NodeOPLSDAExteriorXYLoadings()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSDAInfluence2::NodeOPLSDAInfluence2(const QString& name, NodeBase* parent) : NodeModelInfluence2Base(name, parent)
{
    m_nNodeType = NT_NodeOPLSDAInfluence2;
}

NodeOPLSDAInfluence2::~NodeOPLSDAInfluence2()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSDALeverageHotellingT2::NodeOPLSDALeverageHotellingT2(const QString& name, NodeBase* parent) : NodeModelLeverageHotellingT2Base(name, parent)
{
    m_nNodeType = NT_NodeOPLSDALeverageHotellingT2;
}

NodeOPLSDALeverageHotellingT2::~NodeOPLSDALeverageHotellingT2()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSDABetaCoefficients::NodeOPLSDABetaCoefficients(const QString& name, NodeBase* parent) : NodeModelBetaCoefficientsBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSDABetaCoefficients;
}

NodeOPLSDABetaCoefficients::~NodeOPLSDABetaCoefficients()
{
    EmitSignal_aboutToBeDeleted();
}

// The three matrix slots of the base are empty in a plot made by the factory; Clone is what fills
// them.
NodeOPLSDAPredictedReference::NodeOPLSDAPredictedReference(const QString& name, NodeBase* parent) : NodeModelPredictedReferenceBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSDAPredictedReference;
}

NodeOPLSDAPredictedReference::~NodeOPLSDAPredictedReference()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSDAResiduals::NodeOPLSDAResiduals(const QString& name, NodeBase* parent) : NodeModelResidualsBase(name, parent)
{
    // Residuals have one value per sample, so this plot goes through columns and not rows like the
    // coefficients.
    m_nNodeType = NT_NodeOPLSDAResiduals;
}

NodeOPLSDAResiduals::~NodeOPLSDAResiduals()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSDAXOrY_ERCalVal::NodeOPLSDAXOrY_ERCalVal(const QString& name, NodeBase* parent) : NodeModelXOrY_ERCalValBase(name, parent)
{
    m_nNodeType = NT_NodeOPLSDAXOrY_ERCalVal;
}

NodeOPLSDAXOrY_ERCalVal::~NodeOPLSDAXOrY_ERCalVal()
{
    EmitSignal_aboutToBeDeleted();
}

NodeOPLSDAXYERCalVal::NodeOPLSDAXYERCalVal(const QString& name, NodeBase* parent) : NodeModelXYERCalValBase(name, parent)
{
    // Matches the last row of the table.
    m_nNodeType = NT_NodeOPLSDAXYERCalVal;
}

NodeOPLSDAXYERCalVal::~NodeOPLSDAXYERCalVal()
{
    EmitSignal_aboutToBeDeleted();
}

// ---------------------------------------------------------------- not made by the factory

NodePCALoadings::NodePCALoadings(const QString& name, NodeBase* parent) : NodeMatrixSubSetPlot(name, parent)
{
    // Derives directly from NodeMatrixSubSetPlot, so no model base prepares the plot and each
    // setting is made here. There is no series binding and no set of saved keys as in the loading
    // classes above.
    bIsAlgorithmPlot = true;
    // One series per row drawn as a scatter with type 1, the same combination that the
    // loading-weights scatter uses.
    setPlotRowColType(PlotEachRow);
    setPlotCurveType(PlotScatter);
    setPlotExteriorInteriorType(1);
    // The number has no row in the table, so asking the factory for it does not lead to a function
    // registered here. It is set before initInnateProperty, whereas the regression and
    // loading-weights bases make that call before the final number is known.
    m_nNodeType = NT_NodePCALoadings;
    initInnateProperty();
}

NodePCALoadings::~NodePCALoadings()
{
    // Just as for the other plots, listeners are told before the members are destroyed.
    EmitSignal_aboutToBeDeleted();
}

} // namespace Interfaces
} // namespace VLT
