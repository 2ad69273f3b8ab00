// Result folders, tables and plots of the OPLS-DA model node.

#include "models/NodeModelOPLSDA.h"

#include "matrix/NodeMatrixDataRef.h"
#include "models/OPLSResultTree.h"
#include "plots/results/ModelResultPlots.h"

namespace VLT {
namespace Interfaces {

namespace {
using R = VLT::PLS1::OPLS1_LDA;
using namespace OPLSResults;

// The names are tied to the columns of PredictionDiagnostics by position alone. After R2Y and Q2Y,
// each statistic is followed at once by its validation value, so a name inserted or moved here
// needs the same change in the matrix.
const char* const kDiagnostics[] = {"R2Y",    "Q2Y",    "Specificity", "Specificity(Validation)",
                                    "AUC",    "AUC(Validation)", "Errors", "Errors(Validation)",
                                    "Sensitivity", "Sensitivity(Validation)"};

// Each entry connects one matrix of the record with a tag, the source of its identifiers and its
// row and column labels. All of them go to the Modeling folder.
std::vector<Table<R>> modelingTables()
{
    const Folder m = Folder::Modeling;
    // The position of this label follows the matrix layout. Tables with Id::Samples have it on the
    // rows, those with Id::Variables or Id::Coefficients on the columns, and Id::Built tables do
    // not use it. For example, X Scores is own by pcs and X Loadings is pcs by own.
    const Labels own = calibration();
    // Shared only by tables that start from stage 0. CovTX, CorrTX, Q2Y and R2Y ask for stage(1,
    // "PCs") themselves, so they cannot simply be switched to this label.
    const Labels pcs = stage(0, "PCs");
    // Classification statistics: one row per model size, one column.
    auto statistic = [&](const char* tag, const arma::mat R::*member, const char* column) {
        // A calibration table and its validation partner get the same column label, so the tag is
        // what tells them apart: "AUC" and "AUC Validation" both have a column "AUC". The member
        // pointer adds const, so the matrix can be read but not changed through it.
        return table<R>(m, tag, nullptr, member, Id::Built, stage(0, "PC #"), fixed(column, nullptr));
    };
    return {
        statistic("Specificity", &R::specificity, "Specificity"),
        statistic("Specificity Validation", &R::specificityValidation, "Specificity"),
        statistic("AUC", &R::AUC, "AUC"),
        statistic("AUC Validation", &R::AUCValidation, "AUC"),
        table<R>(m, "Beta Coefficients", nullptr, &R::regcoef_lda_origin, Id::Coefficients, pcs, own),
        table<R>(m, "CovTX", nullptr, &R::CovTX, Id::Variables, stage(1, "PCs"), own),
        table<R>(m, "CorrTX", nullptr, &R::CorrTX, Id::Variables, stage(1, "PCs"), own),
        statistic("Errors", &R::error, "Errors"),
        statistic("Errors Validation", &R::errorValidation, "Errors"),
        table<R>(m, "Hotelling T2", nullptr, &R::HotellingT2, Id::Samples, own, stageT(0, "PC #")),
        table<R>(m, "Hotelling T2 Validation", nullptr, &R::HotellingT2Validation, Id::Samples, own,
                 stageT(0, "PC #")),
        table<R>(m, "Hotelling T2 Limits", nullptr, &R::HotellingT2Limits, Id::Built, limits(), stageT(0, "PC #")),
        table<R>(m, "Loading Weights", nullptr, &R::LoadingWeights, Id::Variables, pcs, own),
        table<R>(m, "Q2Y", nullptr, &R::Q2Y, Id::Built, stage(1, "PCs"), fixed("Q2Y", "Q2Y")),
        table<R>(m, "R2X", nullptr, &R::R2X, Id::Built, pcs, fixed("R2X", "R2X")),
        table<R>(m, "R2Y", nullptr, &R::R2Y, Id::Built, stage(1, "PCs"), fixed("R2Y", "R2Y")),
        table<R>(m, "SR", nullptr, &R::SR, Id::Variables, stage(0, "SR Value"), own),
        statistic("Sensitivity", &R::sensitivity, "Sensitivity"),
        statistic("Sensitivity Validation", &R::sensitivityValidation, "Sensitivity"),
        table<R>(m, "Sample Leverage", nullptr, &R::SampleLeverage, Id::Samples, own, pcs),
        table<R>(m, "Variable Leverage", nullptr, &R::VariableLeverage, Id::Variables, pcs, own),
        table<R>(m, "VIP", nullptr, &R::VIP, Id::Variables, stage(0, "VIP"), own),
        table<R>(m, "Wstar", nullptr, &R::Wstar, Id::Variables, pcs, own),
        table<R>(m, "X Means", nullptr, &R::xCent, Id::Variables, fixed("X Means", "X Means"), own),
        table<R>(m, "X Weights", nullptr, &R::xWeights, Id::Variables, fixed("X Weights", "X Weights"), own),
        table<R>(m, "Y Means", nullptr, &R::yCent, Id::Built, fixed("Y Means", "Y Means"), responses()),
        table<R>(m, "X Loadings", nullptr, &R::xLoadings, Id::Variables, pcs, own),
        table<R>(m, "Y Loadings", nullptr, &R::yLoadings, Id::Built, pcs, responses(), &R::xLoadings),
        table<R>(m, "X Scores", nullptr, &R::xScores, Id::Samples, own, pcs),
        table<R>(m, "Y Scores", nullptr, &R::yScores, Id::Samples, own, pcs),
    };
}

// Tells the addPlots template which class to create for each kind of plot; the alias names are
// what the template relies on, so they must stay. The sixteen types in kPlotTypes are given by
// position in the same order as these aliases: the second alias, Biplot, matches
// NT_NodeOPLSDABiPlot. A class exchanged here needs its type exchanged there.
struct Plots
{
    using Beta = NodeOPLSDABetaCoefficients;
    using Biplot = NodeOPLSDABiPlot;
    using LeverageT2 = NodeOPLSDALeverageHotellingT2;
    using Influence = NodeOPLSDAInfluence2;
    using Loading = NodeOPLSDALoading;
    using LoadingWeights = NodeOPLSDALoadingWeights;
    using Residuals = NodeOPLSDAResiduals;
    using Splot = NodeOPLSDASplot;
    using Scores = NodeOPLSDAScores;
    using OrthLoading = NodeOPLSDAOLoading;
    using OrthScores = NodeOPLSDAOScore;
    using PredictedReference = NodeOPLSDAPredictedReference;
    using SampleExplained = NodeOPLSDAXOrY_ERCalVal;
    using XYExplained = NodeOPLSDAXYERCalVal;
    using XYLoadings = NodeOPLSDAXYLoadings;
    using XYLoadingsLine = NodeOPLSDAExteriorXYLoadings;
};

// Files store the orthogonal loadings plot under this tag, full stop included.
const PlotTypes kPlotTypes{NodeBase::NT_NodeOPLSDABetaCoefficients, NodeBase::NT_NodeOPLSDABiPlot,
                           NodeBase::NT_NodeOPLSDALeverageHotellingT2, NodeBase::NT_NodeOPLSDAInfluence2,
                           NodeBase::NT_NodeOPLSDALoading, NodeBase::NT_NodeOPLSDALoadingWeights,
                           NodeBase::NT_NodeOPLSDAResiduals, NodeBase::NT_NodeOPLSDASplot,
                           NodeBase::NT_NodeOPLSDAScores, NodeBase::NT_NodeOPLSDAOLoading,
                           NodeBase::NT_NodeOPLSDAOScore, NodeBase::NT_NodeOPLSDAPredictedReference,
                           NodeBase::NT_NodeOPLSDAXOrY_ERCalVal, NodeBase::NT_NodeOPLSDAXYERCalVal,
                           NodeBase::NT_NodeOPLSDAXYLoadings, NodeBase::NT_NodeOPLSDAExteriorXYLoadings,
                           "Orthogonal Loading."};
} // namespace

// Builds in a fixed order: folders, the overview table, the modeling tables, the message, then the
// plots. The result is 0 on both return paths, so it does not tell the caller whether anything was
// built.
int NodeModelOPLSDA::AddResultNodes()
{
    XYResultTree tree(*this, m_frame, tr("Overview"), tr("Modeling"), true);
    // Checked before the first table is filled. If one of the five folders is missing, the node
    // gets no tables, no plots and no closing message, instead of a partly filled tree.
    if (!tree.overview() || !tree.orthogonal() || !tree.modeling() || !tree.crossValidation() || !tree.plots())
        return 0;

    // The ten names whatever the width: a table they do not fit stays empty.
    const Builder<NodeModelOPLSDA, R> build(*this, tree, m_model,
                                            XYModelResults<NodeModelOPLSDA, R>::translated(kDiagnostics));
    // Stands apart from the list because it goes to the Overview folder and takes its columns from
    // diagnostics(), the names handed to the builder above.
    build.fill(table<R>(Folder::Overview, "Prediction Diagnostics", nullptr, &R::PredictionDiagnostics, Id::Built,
                        stage(0, "PCs"), OPLSResults::diagnostics()));
    build.fillAll(modelingTables(), {});

    // Sent on every run that gets this far, not just after training: setOPLSDAModel calls this
    // method too, so replacing or cloning a record also reports the end of a run. The tables are
    // in place by then, the plots are not.
    emit reportMsg(
        QSharedPointer<Msg>::create(tr("End of O-PLS-DA Running."), Msg::Information, NT_NodeCommandModelOPLSDA));

    // Plots supplies the classes and kPlotTypes the matching node types. The plots also receive
    // the Y matrix, which is kept in the node and not in the record.
    addPlots<Plots>(*this, tree, m_model, m_matY, kPlotTypes);
    return 0;
}

} // namespace Interfaces
} // namespace VLT
