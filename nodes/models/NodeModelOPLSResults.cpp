// Result folders, tables and plots of the OPLS model node.

#include "models/NodeModelOPLS.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/OPLSResultTree.h"
#include "plots/results/ModelResultPlots.h"

namespace VLT {
namespace Interfaces {

namespace {
using R = VLT::PLS1::OPLS1_Model;
using namespace OPLSResults;

// Names for a PredictionDiagnostics of twelve columns, matched by position alone. The order is
// that of the matrix columns, so moving a name here puts it over another quantity's numbers
// without any error.
const char* const kDiagnostics12[] = {"R2Y", "Q2Y", "RMSEC", "RMSECV", "SEC", "SECV",
                                      "PRESS", "RPD", "Bias", "Slope", "Offset", "Correlation"};
// Not a shortened copy of the longer list: RMSEC, SEC and RPD are absent and PRESS stands third
// instead of seventh, so nine columns cannot be labelled by cutting the twelve names short.
const char* const kDiagnostics9[] = {"R2Y", "Q2Y", "PRESS", "RMSECV", "Bias", "SECV", "Slope", "Offset", "Correlation"};

// Describes the tables without touching a record: an entry holds a pointer to a member of R, which
// is applied to the model that the builder is given. The last two labels are rows, then columns,
// so a sample table such as X Scores has own first and a variable table such as X Loadings has it
// second.
std::vector<Table<R>> modelingTables()
{
    const Folder m = Folder::Modeling;
    const Labels own = calibration();
    const Labels pcs = stage(0, "PCs");
    return {
        table<R>(m, "Beta Coefficients", nullptr, &R::regcoef_original_all, Id::Coefficients, pcs, own),
        table<R>(m, "CovTX", nullptr, &R::CovTX, Id::Variables, stage(1, "PCs"), own),
        table<R>(m, "CorrTX", nullptr, &R::CorrTX, Id::Variables, stage(1, "PCs"), own),
        table<R>(m, "Hotelling T2", nullptr, &R::HotellingT2, Id::Samples, own, stageT(0, "PC #")),
        table<R>(m, "Hotelling T2 Validation", nullptr, &R::HotellingT2Validation, Id::Samples, own,
                 stageT(0, "PC #")),
        table<R>(m, "Hotelling T2 Limits", nullptr, &R::HotellingT2Limits, Id::Built, limits(), stageT(0, "PC #")),
        table<R>(m, "Loading Weights", nullptr, &R::LoadingWeights, Id::Variables, pcs, own),
        table<R>(m, "Q2Y", nullptr, &R::Q2Y, Id::Built, pcs, fixed("Q2Y", "Q2Y")),
        table<R>(m, "R2X", nullptr, &R::R2X, Id::Built, pcs, fixed("R2X", "R2X")),
        table<R>(m, "R2Y", nullptr, &R::R2Y, Id::Built, pcs, fixed("R2Y", "R2Y")),
        table<R>(m, "SR", nullptr, &R::SR, Id::Variables, stage(0, "SR Value"), own),
        table<R>(m, "Sample Leverage", nullptr, &R::SampleLeverage, Id::Samples, own, pcs),
        table<R>(m, "Variable Leverage", nullptr, &R::VariableLeverage, Id::Variables, pcs, own),
        table<R>(m, "VIP", nullptr, &R::VIP, Id::Variables, stage(0, "VIP"), own),
        table<R>(m, "Wstar", nullptr, &R::Wstar, Id::Variables, pcs, own),
        table<R>(m, "X Means", nullptr, &R::xCent, Id::Variables, fixed("X Means", "X Means"), own),
        table<R>(m, "X Weights", nullptr, &R::xWeights, Id::Variables, fixed("X Weights", "X Weights"), own),
        table<R>(m, "Y Means", nullptr, &R::yCent, Id::Built, fixed("Y Means", "Y Means"), responses()),
        table<R>(m, "Y Weights", nullptr, &R::yWeights, Id::Built, fixed("Y Weights", "Y Weights"), responses()),
        table<R>(m, "X Loadings", nullptr, &R::xLoadings, Id::Variables, pcs, own),
        table<R>(m, "Y Loadings", nullptr, &R::yLoadings, Id::Built, pcs, responses(), &R::xLoadings),
        table<R>(m, "X Scores", nullptr, &R::xScores, Id::Samples, own, pcs),
        table<R>(m, "Y Scores", nullptr, &R::yScores, Id::Samples, own, pcs),
    };
}

// Both tables go to the cross-validation folder and have a row per component step and a column per
// response. They pass a second, shorter text beside the title, where the modeling tables pass
// nullptr.
std::vector<Table<R>> errorTables()
{
    const Folder v = Folder::CrossValidation;
    return {
        table<R>(v, "RMS Error of Calibration", "RMSEC", &R::RMSE_Calibration, Id::Built, stageT(0, "PC #"),
                 responses()),
        table<R>(v, "RMS Error of Validation", "RMSECV", &R::RMSE_Validation, Id::Built, stageT(0, "PC #"),
                 responses()),
    };
}

// Maps the names that addPlots is written against onto the OPLS plot classes. It holds no data and
// serves as a template argument, so an alias that addPlots needs and does not find here stops the
// build.
struct Plots
{
    using Beta = NodeOPLSBetaCoefficients;
    using Biplot = NodeOPLSBiPlot;
    using LeverageT2 = NodeOPLSLeverageHotellingT2;
    using Influence = NodeOPLSInfluence2;
    using Loading = NodeOPLSLoading;
    using LoadingWeights = NodeOPLSLoadingWeights;
    using Residuals = NodeOPLSResiduals;
    using Splot = NodeOPLSSplot;
    using Scores = NodeOPLSScores;
    using OrthLoading = NodeOPLSOLoading;
    using OrthScores = NodeOPLSOScore;
    using PredictedReference = NodeOPLSPredictedReference;
    using SampleExplained = NodeOPLSXOrY_ERCalVal;
    using XYExplained = NodeOPLSXYERCalVal;
    using XYLoadings = NodeOPLSXYLoadings;
    using XYLoadingsLine = NodeOPLSExteriorXYLoadings;
};

// Filled by position, in the same order as the aliases of Plots, with a text as the last entry.
// The others are all enumerators, so two swapped entries would still compile and pair a plot class
// with the wrong node type.
const PlotTypes kPlotTypes{NodeBase::NT_NodeOPLSBetaCoefficients, NodeBase::NT_NodeOPLSBiPlot,
                           NodeBase::NT_NodeOPLSLeverageHotellingT2, NodeBase::NT_NodeOPLSInfluence2,
                           NodeBase::NT_NodeOPLSLoading, NodeBase::NT_NodeOPLSLoadingWeights,
                           NodeBase::NT_NodeOPLSResiduals, NodeBase::NT_NodeOPLSSplot, NodeBase::NT_NodeOPLSScores,
                           NodeBase::NT_NodeOPLSOLoading, NodeBase::NT_NodeOPLSOScore,
                           NodeBase::NT_NodeOPLSPredictedReference, NodeBase::NT_NodeOPLSXOrY_ERCalVal,
                           NodeBase::NT_NodeOPLSXYERCalVal, NodeBase::NT_NodeOPLSXYLoadings,
                           NodeBase::NT_NodeOPLSExteriorXYLoadings, "Orthogonal Loading"};
} // namespace

int NodeModelOPLS::AddResultNodes()
{
    XYResultTree tree(*this, m_frame, tr("Overview"), tr("Modeling"), true);
    // All five folders must exist before anything is written, so the steps below use the tree
    // without testing it again.
    if (!tree.overview() || !tree.orthogonal() || !tree.modeling() || !tree.crossValidation() || !tree.plots())
        return 0;

    // Names only for the widths the fit gives; another width leaves the table unfilled.
    QStringList diagnostics;
    // For example, a 5 by 9 matrix takes the nine names, while a 5 by 10 one matches neither test
    // and diagnostics stays empty.
    if (m_model.PredictionDiagnostics.n_cols == 12)
        diagnostics = XYModelResults<NodeModelOPLS, R>::translated(kDiagnostics12);
    else if (m_model.PredictionDiagnostics.n_cols == 9)
        diagnostics = XYModelResults<NodeModelOPLS, R>::translated(kDiagnostics9);
    const Builder<NodeModelOPLS, R> build(*this, tree, m_model, diagnostics);

    // The label function needs its OPLSResults qualifier because the local list named diagnostics
    // hides it.
    build.fill(table<R>(Folder::Overview, "Prediction Diagnostics", nullptr, &R::PredictionDiagnostics, Id::Built,
                        stage(0, "PCs"), OPLSResults::diagnostics()));
    build.fillAll(modelingTables(), errorTables());

    // Sent once the tables are filled but before the plots are built, so a listener must not take
    // it as a sign that the plots are ready.
    emit reportMsg(QSharedPointer<Msg>::create(tr("End of OPLS Running."), Msg::Information, NT_NodeCommandModelOPLS));

    addPlots<Plots>(*this, tree, m_model, m_matY, kPlotTypes);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
