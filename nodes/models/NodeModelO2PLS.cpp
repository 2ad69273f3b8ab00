/*
 * Fits a PLS model for one response and shows the fitted record as tables that are described by
 * data instead of code. Five constant lists tie a folder and a title to a matrix member of the
 * record and to the labels of its rows and columns. Apply2Matrix hands O2PLSResults::run two
 * lambdas: one calls the fit with the settings of the command, the other passes the lists and the
 * fitted record to the builder. The code here stores no record in the node. Two registrar objects
 * make the class available to the node factory.
 */
#include "models/NodeModelO2PLS.h"

#include "commands/NodeCommandModelO2PLS.h"
#include "core/NodeFactrory.h"
#include "models/O2PLSResultTree.h"
#include "pls/PLS1CrossValidation.h"

namespace VLT {
namespace Interfaces {

namespace {
using R = VLT::PLS1::PLS1_Model;
using namespace O2PLSResults;

// The name is translated when a node is made, not when the function is registered, so it follows
// the translator installed at that moment.
NodeBase* make()
{
    return new NodeModelO2PLS(NodeFactrory::tr("Unknown"));
}
// The registrars exist for the effect of their constructors, which run during static
// initialisation. One creating function serves two tables with different keys: the node table uses
// the type of the model node, the model table the type of the command that asks for the model.
const NodeFactoryRegistrar registerNode(NodeFactrory::Table::Node, {NodeBase::NT_NodeModelO2PLS}, &make);
const NodeFactoryRegistrar registerModel(NodeFactrory::Table::Model, {NodeBase::NT_NodeCommandModelO2PLS}, &make);

// Declared above the lists because they are initialised in order of appearance. A list row holds
// folder, title, record member, row labels and column labels, followed by optional fields. The
// three tables with joined() columns also name a second matrix in the last field, and nullptr only
// fills the place before it: "Y Total Residuals" takes yTotalResiduals and then
// yTotalResidualsValidation.
const Folder res = Folder::Results;
// Two patterns hold through the lists. Carry::XRows appears only where variables() labels the
// columns, and Carry::YColumns only where samples() labels the rows. The number given to pcs or
// pcsT belongs to the matrix, not to the list: in the residual lists the totals pass 1, while the
// variable and sample series pass 0. Keep both in mind when copying a row.
const Folder cv = Folder::CrossValidation;

// "Results" up to the Hotelling T2 limits, then "Cross-validation" up to its
// first residual series.
const std::vector<Table<R>> kHead = {
    {res, "X Means", &R::xCent, fixed("X Means", "X Means"), variables(), Carry::XRows},
    {res, "X Weights", &R::xWeights, fixed("X Weights", "X Weights"), variables(), Carry::XRows},
    {res, "Y Means", &R::yCent, fixed("Y Means", "Y Means"), response()},
    {res, "Y Weights", &R::yWeights, fixed("Y Weights", "Y Weights"), response()},
    {res, "X Loadings", &R::xLoadings, pcs(1, "PCs"), variables()},
    {res, "Y Loadings", &R::yLoadings, pcs(1, "PCs"), response(), Carry::None, &R::xLoadings},
    {res, "X Scores", &R::xScores, samples(), pcs(1, "PCs")},
    {res, "Y Scores", &R::yScores, samples(), pcs(1, "PCs"), Carry::None, &R::xScores},
    {res, "Loading Weights", &R::LoadingWeights, pcs(1, "PCs"), variables()},
    {res, "Hotelling T2", &R::HotellingT2, samples(), pcsT(1, "PC #"), Carry::YColumns},
    {res, "Hotelling T2 Validation", &R::HotellingT2Validation, samples(), pcsT(1, "PC #"), Carry::YColumns,
     &R::HotellingT2},
    {res, "Hotelling T2 Limits", &R::HotellingT2Limits, limits(), pcsT(1, "PC #")},
    {cv, "X Scores of CV", &R::xScoresValidation, samples(), pcs(1, "PCs"), Carry::None, &R::xScores},
    {cv, "Sample Leverage of CV", &R::xSampleLeverageValidation, samples(), pcs(1, "PCs"), Carry::None,
     &R::xScores},
};

// "Cross-validation" from the X totals to the Y series.
const std::vector<Table<R>> kXResiduals = {
    {cv, "X Total Residuals", &R::xTotalResiduals, pcsT(1, "PC #"), fixed("Calibration", "")},
    {cv, "X Total Residuals", &R::xTotalResidualsValidation, pcsT(1, "PC #"), fixed("Validation", "")},
    {cv, "X Variable Residuals", &R::xVariableResiduals, pcsT(0, "PC #"), variables(), Carry::XRows},
    {cv, "X Variable Residuals of CV", &R::xVariableResidualsValidation, pcsT(0, "PC #"), variables(), Carry::XRows},
    {cv, "X Sample Residuals", &R::xSampleResiduals, samples(), pcsT(0, "PC #"), Carry::YColumns},
    {cv, "X Sample Residuals of CV", &R::xSampleResidualsValidation, samples(), pcsT(0, "PC #"), Carry::YColumns},
    {cv, "X DModX", &R::xDModX, samples(), pcsT(0, "PC #"), Carry::YColumns},
    {cv, "X DModX of CV", &R::xDModXValidation, samples(), pcsT(0, "PC #"), Carry::YColumns},
    {cv, "X Sample Q Residuals", &R::xSample_Q_Residuals, samples(), pcsT(0, "PC #"), Carry::YColumns},
    {cv, "X Sample Q Residuals of CV", &R::xSample_Q_ResidualsValidation, samples(), pcsT(0, "PC #"),
     Carry::YColumns},
};

// "Cross-validation" from the Y totals to the predicted series.
const std::vector<Table<R>> kYResiduals = {
    {cv, "Y Total Residuals", &R::yTotalResiduals, pcsT(1, "PC #"), joined(), Carry::None, nullptr,
     &R::yTotalResidualsValidation},
    {cv, "Y Total Residuals Validation", &R::yTotalResidualsValidation, pcsT(1, "PC #"), fixed("Validation", "")},
    {cv, "Y Variable Residuals", &R::yVariableResiduals, pcsT(0, "PC #"), response()},
    {cv, "Y Variable Residuals of CV", &R::yVariableResidualsValidation, pcsT(0, "PC #"), response()},
    {cv, "Y Sample Residuals", &R::ySampleResiduals, samples(), pcsT(0, "PC #"), Carry::YColumns},
    {cv, "Y Sample Residuals of CV", &R::ySampleResidualsValidation, samples(), pcsT(0, "PC #"), Carry::YColumns},
    {cv, "Y DModY", &R::yDModY, samples(), pcsT(0, "PC #"), Carry::YColumns},
    {cv, "Y DModY of CV", &R::yDModYValidation, samples(), pcsT(0, "PC #"), Carry::YColumns},
};

// "Cross-validation" after the predicted series, then "VIP" last.
const std::vector<Table<R>> kExplained = {
    {cv, "RMSEC", &R::RMSE_Calibration, pcsT(1, "PC #"), response()},
    {cv, "RMSECV", &R::RMSE_Validation, pcsT(1, "PC #"), response()},
    {cv, "Explained X Total Variance", &R::explained_X_TotalVariance, pcsT(0, "PC #"), joined(), Carry::None,
     nullptr, &R::explained_X_TotalVarianceValidation},
    {cv, "Explained X Variable Variance", &R::explained_X_VariableVariance, pcsT(0, "PC #"), variables(),
     Carry::XRows},
    {cv, "Explained X Variable Variance of CV", &R::explained_X_VariableVarianceValidation, pcsT(0, "PC #"),
     variables(), Carry::XRows},
    {cv, "Explained X Sample Variance", &R::explained_X_SampleVariance, samples(), pcsT(0, "PC #"), Carry::YColumns},
    {cv, "Explained X Sample Variance of CV", &R::explained_X_SampleVarianceValidation, samples(), pcsT(0, "PC #"),
     Carry::YColumns},
    {cv, "Explained Y Total Variance", &R::explained_Y_TotalVariance, pcsT(0, "PC #"), joined(), Carry::None,
     nullptr, &R::explained_Y_TotalVarianceValidation},
    {cv, "Explained Y Variable Variance", &R::explained_Y_VariableVariance, pcsT(0, "PC #"), response()},
    {cv, "Explained Y Variable Variance of CV", &R::explained_Y_VariableVarianceValidation, pcsT(0, "PC #"),
     response()},
    {cv, "Explained Y Sample Variance", &R::explained_Y_SampleVariance, samples(), pcsT(0, "PC #"), Carry::YColumns},
    {cv, "Explained Y Sample Validation Variance", &R::explained_Y_SampleVarianceValidation, samples(),
     pcsT(0, "PC #"), Carry::YColumns},
    {res, "Beta Coefficients", &R::regcoef_original_all, pcs(1, "PCs"), coefficients()},
    {res, "VIP", &R::VIP, pcs(1, "VIP"), variables()},
};

// "Results" after the VIP plot.
const std::vector<Table<R>> kTail = {
    {res, "Wstar", &R::Wstar, pcs(1, "PCs"), variables()},
    {res, "SR Value", &R::SR, pcs(1, "SR Value"), variables(), Carry::XRows},
    {res, "R2X", &R::R2X, pcs(0, "PCs"), fixed("R2X", "R2X"), Carry::None, &R::xLoadings},
    {res, "R2Y", &R::R2Y, pcs(0, "PCs"), fixed("R2Y", "R2Y"), Carry::None, &R::xLoadings},
    {res, "Q2Y", &R::Q2Y, pcs(0, "PCs"), fixed("Q2Y", "Q2Y"), Carry::None, &R::xLoadings},
};
} // namespace

NodeModelO2PLS::NodeModelO2PLS(const QString& name, NodeBase* parent) : NodeModelXY(name, parent)
{
    m_nNodeType = NT_NodeModelO2PLS;
}

NodeModelO2PLS::~NodeModelO2PLS()
{
    // Sent from this destructor, while the object is still a complete NodeModelO2PLS; once the
    // body ends, only the base part remains for receivers to look at.
    EmitSignal_aboutToBeDeleted();
}

// Only the calibration matrix and the response titles are used. The other matrices and the control
// argument are unnamed, so validation and prediction data passed in have no effect.
int NodeModelO2PLS::Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*,
                                 const QStringList& yNames, const VLT_VeltraneDLL_Control_Data&)
{
    // The lambda captures nothing: the command, the record to fill and the control data all arrive
    // as arguments, so the fit cannot reach this node or the caller's control.
    auto fit = [](const arma::mat& data, const arma::mat& y, const NodeCommandModelO2PLS& command, R& record,
                  const VLT_VeltraneDLL_Control_Data& own) {
        // The sizes come from the data. For 40 rows and 200 columns, xWeights is asked for 200
        // columns and foldIndex for 40 rows, while yWeights is asked for one, as there is a single
        // response.
        return VLT::PLS1::pls(data, y, XYModelRun::xWeights(command, data.n_cols), XYModelRun::yWeights(command, 1),
                              record, command.getMaxPC(), command.getCVType(), command.getCVYOrder(),
                              command.getFold(), command.getStartIndex(), XYModelRun::foldIndex(command, data.n_rows),
                              command.getCenterMethod(), command.getScaleMethod(), command.getAlgorithm(), own,
                              nullptr, nullptr);
    };
    // The five lists have the same type, so exchanging two of them would still compile and only
    // show up as tables in the wrong place.
    auto build = [](const Builder& b, const R& r) { b.all(kHead, kXResiduals, kYResiduals, kExplained, kTail, r); };
    // The titles in the lists are untranslated literals; tr is passed along as a function so that
    // text can be translated in the context of this class.
    return O2PLSResults::run<R, NodeCommandModelO2PLS>(*this, &NodeModelO2PLS::tr, calibration, yNames,
                                                       NT_NodeCommandModelO2PLS, tr("Start PLS Running."),
                                                       tr("End of PLS Running."), fit, build);
}

} // namespace Interfaces
} // namespace VLT
