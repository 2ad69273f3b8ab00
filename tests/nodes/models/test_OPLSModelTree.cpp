/*
 * Describes the whole node tree of OPLS and OPLS-DA models as data and compares built models with
 * it. allTables puts together the expected tables for a component count, expectTables checks
 * names, labels and order folder by folder, and expectPlots checks the seventeen plots and the
 * tables they point to. Order is part of the contract: the shared list is split by position and
 * plots are addressed by index, so an entry added or moved in one list affects the checks that
 * count on it. The last test covers the residual folders that appear with the residual switch.
 */
#include "OPLSModelFixture.h"
#include "PLSRecordCompare.h"

#include "core/VeltraneDLL.h"
#include "plots/results/ModelResultPlots.h"

using namespace oplsmodeltest;

namespace {

// Looks at direct children of one type. With the default type the sub-folders are left out, so the
// table counts further down do not depend on the residual folders.
QStringList tagsIn(const NodeBase* folder, NodeBase::NodeType type = NodeBase::NT_NodeMatrixDataRef)
{
    QStringList out;
    for (const NodeBase* child : folder->GetChildren())
        if (child->GetNodeType() == type)
            out << child->GetTag();
    return out;
}

// One side of an expected table: labels with their title, or the calibration's
// samples or variables (SAMPLES / VARIABLES as the title, no labels).
struct Side
{
    // Compared with the first level of names only; empty when the title is one of the two markers.
    QStringList labels;
    QString title;
};
// Markers compared by value with the title of a side; a real table title must not equal either of
// them.
const QString kSamples = QStringLiteral("SAMPLES");
const QString kVariables = QStringLiteral("VARIABLES");
const Side samples{{}, kSamples};
const Side variables{{}, kVariables};

// The char pointers are not copied, so tag, name and folder have to be string literals or outlive
// the list.
struct Expected
{
    const char* folder;  // "Overview", "Orthogonal", "Modeling", "CV"
    const char* tag;
    const char* name;    // null: the tag
    Side rows;
    Side cols;
};

NodeBase* folderOf(NodeBase* model, const char* which)
{
    const QString f = QString::fromLatin1(which);
    if (f == "Overview")
        return overview(model);
    if (f == "Orthogonal")
        return orthogonal(model);
    if (f == "Modeling")
        return folder(model, NodeBase::NT_NodeFoldResult);
    // "CV" has no test of its own: every name other than the three above leads here.
    return folder(model, NodeBase::NT_NodeFoldValidation);
}

void expectSide(const NodeModelXY& model, const Side& side, const QVector<QStringList>& names,
                const QVector<QString>& titles, const QStringList& guids, bool rows, const char* tag)
{
    SCOPED_TRACE(std::string(tag) + (rows ? " rows" : " columns"));
    // For samples and variables the names with all their levels and the GUIDs must be those of the
    // calibration, while the title is not compared. For other sides the first level of labels and
    // the title are compared, and the GUIDs are not.
    if (side.title == kSamples) {
        EXPECT_EQ(names, model.Mat_rowNames());
        EXPECT_EQ(guids, model.Mat_rowGUIDs());
    } else if (side.title == kVariables) {
        EXPECT_EQ(names, model.Mat_colNames());
        EXPECT_EQ(guids, model.Mat_colGUIDs());
    } else {
        EXPECT_EQ(names.value(0), side.labels);
        EXPECT_EQ(titles, QVector<QString>{side.title});
    }
}

// Every expected table in its folder, in order, with its name and labels.
void expectTables(NodeModelXY& model, const std::vector<Expected>& expected)
{
    // Collects the tags per folder in the order of the expected list. The map sorts the folders,
    // but the tags inside each keep their sequence, which the loop at the end relies on.
    QMap<QString, QStringList> order;
    for (const Expected& e : expected) {
        order[e.folder] << e.tag;
        NodeMatrixDataRef* t = table(folderOf(&model, e.folder), e.tag);
        // A missing table ends the function, as the pointer is used right below; the entries after
        // it are then not checked.
        ASSERT_TRUE(t) << e.tag;
        EXPECT_EQ(t->GetName(), QString::fromLatin1(e.name ? e.name : e.tag)) << e.tag;
        ASSERT_TRUE(t->getMat() && !t->getMat()->is_empty()) << e.tag;
        expectSide(model, e.rows, t->getRowNames(), t->getRowNamesTitles(), t->getRowGUIDs(), true, e.tag);
        // This table has a column more than the calibration has variables: 401 coefficients and
        // the constant B_0, together 402. The column side given in the expected list is not used
        // for it.
        if (QString::fromLatin1(e.tag) == "Beta Coefficients") {
            QStringList names = t->getColNames().value(0);
            ASSERT_EQ(names.size(), 402);
            // takeLast also removes the constant, so that the remaining 401 names can be compared
            // with the variables.
            EXPECT_EQ(names.takeLast(), QStringLiteral("B_0"));
            EXPECT_EQ(names, model.Mat_colNames().value(0));
            EXPECT_EQ(t->getColGUIDs().mid(0, 401), model.Mat_colGUIDs());
            // The extra column needs a GUID of its own; sharing one with a variable would make a
            // mark on the constant hit that variable.
            EXPECT_FALSE(model.Mat_colGUIDs().contains(t->getColGUIDs().last()));
        } else {
            expectSide(model, e.cols, t->getColNames(), t->getColNamesTitles(), t->getColGUIDs(), false, e.tag);
        }
    }
    // The first loop finds missing tables; this one also finds surplus ones and a wrong order,
    // since the complete tag lists must agree.
    for (auto it = order.begin(); it != order.end(); ++it)
        EXPECT_EQ(tagsIn(folderOf(&model, it.key().toLatin1().constData())), it.value()) << it.key().toStdString();
}

// The tables both models share: "Orthogonal" and most of the validation folder.
std::vector<Expected> sharedTables(int a, bool withErrors, const char* response)
{
    // One row more than components, for the stage before the first orthogonal component: a = 4
    // gives 5.
    const int n = a + 1;
    // The last argument of labels is a count, not an end value. With a = 4, pcs1 runs from "PC
    // 1+1" to "PC 1+4", comps from "PC 1" to "PC 4", and stages from "PC 1+0" to "PC 1+4".
    const Side pcs1{labels("PC 1+%1", 1, a), "PCs"};
    const Side comps{labels("PC %1", 1, a), "PCs"};
    // Stages and the predictive tables use the same labels but the titles "PC #" and "PCs", so one
    // side cannot stand in for the other.
    const Side stages{labels("PC 1+%1", 0, n), "PC #"};
    const Side cal{{"Calibration"}, QString()}, val{{"Validation"}, QString()};
    const Side y{{response}, "Y Names"};
    // The seven orthogonal tables must stay in front: allTables cuts this list after entry 7 to
    // place the modelling tables between the two parts.
    std::vector<Expected> out = {
        {"Orthogonal", "R2X", nullptr, pcs1, {{"R2X"}, "R2X"}},
        {"Orthogonal", "R2Y", nullptr, pcs1, {{"R2Y"}, "R2Y"}},
        {"Orthogonal", "X Loadings", nullptr, comps, variables},
        {"Orthogonal", "Y Loadings", nullptr, comps, y},
        {"Orthogonal", "X Scores", nullptr, samples, comps},
        {"Orthogonal", "X Scores Validation", nullptr, samples, comps},
        {"Orthogonal", "Y Scores", nullptr, samples, comps},
        {"CV", "Explained X Total Variance", nullptr, stages, cal},
        {"CV", "Explained X Total Validation Variance", "Explained X Total Variance of CV", stages, val},
        {"CV", "Explained X Variable Variance", nullptr, stages, variables},
        {"CV", "Explained X Variable Validation Variance", "Explained X Variable Variance of CV", stages, variables},
        {"CV", "Explained X Sample Variance", nullptr, samples, stages},
        {"CV", "Explained X Sample Validation Variance", "Explained X Sample Variance of CV", samples, stages},
        {"CV", "Explained Y Total Variance", nullptr, stages, cal},
        {"CV", "Explained Y Total Validation Variance", "Explained Y Total Variance of CV", stages, val},
        {"CV", "Explained Y Variable Variance", nullptr, stages, y},
        {"CV", "Explained Y Variable Validation Variance", "Explained Y Variable Variance of CV", stages, y},
        {"CV", "Explained Y Sample Variance", nullptr, samples, stages},
        {"CV", "Explained Y Sample Validation Variance", nullptr, samples, stages},
    };
    // The two error tables belong to regression and stand between the explained variances and the
    // test scores, which is why the list is built in pieces. They account for the 42 validation
    // tables of OPLS against 40 for OPLS-DA.
    if (withErrors) {
        out.push_back({"CV", "RMS Error of Calibration", "RMSEC", stages, y});
        out.push_back({"CV", "RMS Error of Validation", "RMSECV", stages, y});
    }
    const std::vector<Expected> rest = {
        {"CV", "Test Sample Scores", "X Scores of CV", samples, {labels("PC 1+%1", 0, n), "PCs"}},
        {"CV", "Test Sample Leverage", "Sample Leverage of CV", samples, {labels("PC 1+%1", 0, n), "PCs"}},
        {"CV", "X Total Residuals", nullptr, stages, cal},
        {"CV", "X Total Validation Residuals", "X Total Residuals of CV", stages, val},
        {"CV", "X Variable Residuals", nullptr, stages, variables},
        {"CV", "X Variable Validation Residuals", "X Variable Residuals of CV", stages, variables},
        {"CV", "X Sample Residuals", nullptr, samples, stages},
        {"CV", "X Sample Validation Residuals", "X Sample Residuals of CV", samples, stages},
        {"CV", "X DModX", nullptr, samples, stages},
        {"CV", "X DModX Validation", "X DModX of CV", samples, stages},
        {"CV", "X Sample Q Residuals", nullptr, samples, stages},
        {"CV", "X Sample Validation Q Residuals", "X Sample Q Residuals of CV", samples, stages},
        {"CV", "Y Residuals", nullptr, samples, stages},
        {"CV", "Y Validation Residuals", "Y Residuals of CV", samples, stages},
        {"CV", "Y Studentized Residuals", nullptr, samples, stages},
        {"CV", "Y Studentized Validation Residuals", "Y Studentized Residuals of CV", samples, stages},
        {"CV", "Y Total Residuals", nullptr, stages, cal},
        {"CV", "Y Total Validation Residuals", "Y Total Residuals of CV", stages, val},
        {"CV", "Y Variable Residuals", nullptr, stages, y},
        {"CV", "Y Variable Validation Residuals", "Y Variable Residuals of CV", stages, y},
        {"CV", "Y Sample Residuals", nullptr, samples, stages},
        {"CV", "Y Sample Validation Residuals", "Y Sample Residuals of CV", samples, stages},
        {"CV", "Y DModY", nullptr, samples, stages},
        {"CV", "Y DModY Validation", "Y DModY of CV", samples, stages},
        {"CV", "Y Predicted Calibration", "Y Predicted", samples, stages},
        {"CV", "Y Predicted Validation", "Y Predicted of CV", samples, stages},
        {"CV", "Y Predicted Error Calibration", "Y Predicted Error", samples, stages},
        {"CV", "Y Predicted Error Validation", "Y Predicted Error of CV", samples, stages},
    };
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// The modelling tables of one model; classification adds the OPLS-DA ones.
std::vector<Expected> modelingTables(int a, bool classification)
{
    // Built in the order in which the folder shows the tables, so the classification tables are
    // slipped in at several places and not added at the end.
    const int n = a + 1;
    const Side pcs0{labels("PC 1+%1", 0, n), "PCs"};
    const Side pcs1{labels("PC 1+%1", 1, a), "PCs"};
    // OPLS-DA counts Q2Y and R2Y from 1 over all their A + 1 rows.
    const Side stagesFrom1{labels("PC 1+%1", 1, n), "PCs"};
    const Side stages{labels("PC 1+%1", 0, n), "PC #"};
    const Side limits{{"0.1%", "0.5%", "1%", "5%", "10%", "25%"}, "1-a%"};
    const Side y{{classification ? "Class" : "Octane"}, "Y Names"};
    // The column label is given apart from the tag because validation tables repeat the plain
    // name: "AUC Validation" has the column "AUC". The column title is empty.
    auto statistic = [&](const char* tag, const char* column) {
        return Expected{"Modeling", tag, nullptr, stages, {{column}, QString()}};
    };
    std::vector<Expected> out;
    if (classification)
        out = {statistic("Specificity", "Specificity"), statistic("Specificity Validation", "Specificity"),
               statistic("AUC", "AUC"), statistic("AUC Validation", "AUC")};
    // The variables side is a placeholder here; expectTables checks the columns of this table by
    // its own rule because of the constant.
    out.push_back({"Modeling", "Beta Coefficients", nullptr, pcs0, variables});
    out.push_back({"Modeling", "CovTX", nullptr, pcs1, variables});
    out.push_back({"Modeling", "CorrTX", nullptr, pcs1, variables});
    if (classification) {
        out.push_back(statistic("Errors", "Errors"));
        out.push_back(statistic("Errors Validation", "Errors"));
    }
    const std::vector<Expected> hotelling = {
        {"Modeling", "Hotelling T2", nullptr, samples, stages},
        {"Modeling", "Hotelling T2 Validation", nullptr, samples, stages},
        {"Modeling", "Hotelling T2 Limits", nullptr, limits, stages},
        {"Modeling", "Loading Weights", nullptr, pcs0, variables},
        {"Modeling", "Q2Y", nullptr, classification ? stagesFrom1 : pcs0, {{"Q2Y"}, "Q2Y"}},
        {"Modeling", "R2X", nullptr, pcs0, {{"R2X"}, "R2X"}},
        {"Modeling", "R2Y", nullptr, classification ? stagesFrom1 : pcs0, {{"R2Y"}, "R2Y"}},
        {"Modeling", "SR", nullptr, {labels("PC 1+%1", 0, n), "SR Value"}, variables},
    };
    out.insert(out.end(), hotelling.begin(), hotelling.end());
    if (classification) {
        out.push_back(statistic("Sensitivity", "Sensitivity"));
        out.push_back(statistic("Sensitivity Validation", "Sensitivity"));
    }
    const std::vector<Expected> rest = {
        {"Modeling", "Sample Leverage", nullptr, samples, pcs0},
        {"Modeling", "Variable Leverage", nullptr, pcs0, variables},
        {"Modeling", "VIP", nullptr, {labels("PC 1+%1", 0, n), "VIP"}, variables},
        {"Modeling", "Wstar", nullptr, pcs0, variables},
        {"Modeling", "X Means", nullptr, {{"X Means"}, "X Means"}, variables},
        {"Modeling", "X Weights", nullptr, {{"X Weights"}, "X Weights"}, variables},
        {"Modeling", "Y Means", nullptr, {{"Y Means"}, "Y Means"}, y},
    };
    out.insert(out.end(), rest.begin(), rest.end());
    // Y Weights exists for OPLS alone and comes before the loadings. OPLS thus has 3 + 8 + 7 + 1 +
    // 4 = 23 modelling tables.
    if (!classification)
        out.push_back({"Modeling", "Y Weights", nullptr, {{"Y Weights"}, "Y Weights"}, y});
    const std::vector<Expected> tail = {
        {"Modeling", "X Loadings", nullptr, pcs0, variables},
        {"Modeling", "Y Loadings", nullptr, pcs0, y},
        {"Modeling", "X Scores", nullptr, samples, pcs0},
        {"Modeling", "Y Scores", nullptr, samples, pcs0},
    };
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

std::vector<Expected> allTables(int a, bool classification, const QStringList& diagnostics)
{
    std::vector<Expected> out = {
        {"Overview", "Prediction Diagnostics", nullptr, {labels("PC 1+%1", 0, a + 1), "PCs"},
         {diagnostics, "Prediction Diagnostics"}}};
    // Classification switches the error tables off and names the response "Class" in place of
    // "Octane".
    const std::vector<Expected> shared = sharedTables(a, !classification, classification ? "Class" : "Octane");
    const std::vector<Expected> modeling = modelingTables(a, classification);
    // Overview, orthogonal, modelling, validation: the sequence follows the folders, although the
    // comparison itself needs the right order only within each folder.
    out.insert(out.end(), shared.begin(), shared.begin() + 7);
    out.insert(out.end(), modeling.begin(), modeling.end());
    out.insert(out.end(), shared.begin() + 7, shared.end());
    return out;
}

// The names of the children after the command.
QStringList folderNames(const NodeBase* model)
{
    QStringList out;
    for (const NodeBase* child : model->GetChildren())
        out << child->GetName();
    // The command must be the first child; otherwise a folder name would be dropped here and the
    // comparison would fail.
    out.removeFirst();
    return out;
}

// The seventeen plots: tags, names and types.
struct PlotRow
{
    // The two models share tag and name but have a node type each; the one tag that differs is
    // handled in expectPlots.
    const char* tag;
    const char* name;
    NodeBase::NodeType opls, oplsda;
};
// The positions are used as indices in expectPlots, for example 1 for the biplot, 7 for the S-plot
// and 13 for the Y sample plot. Inserting a row means adjusting those numbers. The X and Y sample
// plots have the same type and differ by tag.
const std::vector<PlotRow> kPlots = {
    {"Beta Coefficients", "Beta Coefficients", NodeBase::NT_NodeOPLSBetaCoefficients,
     NodeBase::NT_NodeOPLSDABetaCoefficients},
    {"BiPlot", "Biplot", NodeBase::NT_NodeOPLSBiPlot, NodeBase::NT_NodeOPLSDABiPlot},
    {"Hotelling's T2 / Leverage", "Hotelling's T2 / Leverage", NodeBase::NT_NodeOPLSLeverageHotellingT2,
     NodeBase::NT_NodeOPLSDALeverageHotellingT2},
    {"Influence2", "Influence2", NodeBase::NT_NodeOPLSInfluence2, NodeBase::NT_NodeOPLSDAInfluence2},
    {"Loadings", "Loadings", NodeBase::NT_NodeOPLSLoading, NodeBase::NT_NodeOPLSDALoading},
    {"Loading Weights", "Loading Weights", NodeBase::NT_NodeOPLSLoadingWeights,
     NodeBase::NT_NodeOPLSDALoadingWeights},
    {"Residuals", "Residuals", NodeBase::NT_NodeOPLSResiduals, NodeBase::NT_NodeOPLSDAResiduals},
    {"Splot", "S-plot", NodeBase::NT_NodeOPLSSplot, NodeBase::NT_NodeOPLSDASplot},
    {"Scores", "Scores", NodeBase::NT_NodeOPLSScores, NodeBase::NT_NodeOPLSDAScores},
    {"Orthogonal Loading", "Orthogonal Loadings", NodeBase::NT_NodeOPLSOLoading, NodeBase::NT_NodeOPLSDAOLoading},
    {"Orthogonal Scores", "Orthogonal Scores", NodeBase::NT_NodeOPLSOScore, NodeBase::NT_NodeOPLSDAOScore},
    {"Predicted vs. Reference", "Predicted vs. Reference", NodeBase::NT_NodeOPLSPredictedReference,
     NodeBase::NT_NodeOPLSDAPredictedReference},
    {"X Sample Explained Variance & Residuals", "X Sample Explained Variance & Residuals",
     NodeBase::NT_NodeOPLSXOrY_ERCalVal, NodeBase::NT_NodeOPLSDAXOrY_ERCalVal},
    {"Y Sample Explained Variance & Residuals", "Y Sample Explained Variance & Residuals",
     NodeBase::NT_NodeOPLSXOrY_ERCalVal, NodeBase::NT_NodeOPLSDAXOrY_ERCalVal},
    {"XY Explained Variance & Residuals", "XY Explained Variance & Residuals", NodeBase::NT_NodeOPLSXYERCalVal,
     NodeBase::NT_NodeOPLSDAXYERCalVal},
    {"XY Loadings Scatter", "XY Loadings Scatter", NodeBase::NT_NodeOPLSXYLoadings,
     NodeBase::NT_NodeOPLSDAXYLoadings},
    {"XY Loadings Line", "XY Loadings Line", NodeBase::NT_NodeOPLSExteriorXYLoadings,
     NodeBase::NT_NodeOPLSDAExteriorXYLoadings},
};

// The plots in order with their links to the model's tables.
void expectPlots(NodeBase* model, bool classification, int optimal)
{
    NodeBase* plots = folder(model, NodeBase::NT_NodeFoldPlots);
    NodeBase* modeling = folder(model, NodeBase::NT_NodeFoldResult);
    NodeBase* orth = orthogonal(model);
    NodeBase* cv = folder(model, NodeBase::NT_NodeFoldValidation);
    // Checked before the loop, since at with an index beyond the list would end the program
    // instead of failing the test.
    ASSERT_EQ(plots->GetChildren().size(), int(kPlots.size()));
    for (std::size_t i = 0; i < kPlots.size(); ++i) {
        const NodeBase* p = plots->GetChildren().at(int(i));
        // Row 9 carries a trailing dot in OPLS-DA: the tag is "Orthogonal Loading." there and
        // "Orthogonal Loading" in OPLS, while the name is the same for both.
        const QString tag = QString::fromLatin1(kPlots[i].tag) + (classification && i == 9 ? "." : "");
        EXPECT_EQ(p->GetTag(), tag);
        EXPECT_EQ(p->GetName(), QString::fromLatin1(kPlots[i].name));
        EXPECT_EQ(p->GetNodeType(), classification ? kPlots[i].oplsda : kPlots[i].opls) << kPlots[i].tag;
        EXPECT_EQ(qobject_cast<const NodeMatrixSubSetPlot*>(p)->m_optimal, optimal) << kPlots[i].tag;
    }
    auto at = [&](int i) { return plots->GetChildren().at(i); };
    // The biplot draws scaled copies of the predictive and orthogonal tables.
    auto* biplot = qobject_cast<NodeModelBiplotBase*>(at(1));
    ASSERT_TRUE(biplot);
    // Scaling changes the values, so just the dimensions can be compared. The ASSERT leaves this
    // lambda, not expectPlots, so the remaining plots are still checked.
    auto sameShape = [](const NodeMatrix& copy, const NodeMatrix* table) {
        ASSERT_TRUE(table && copy.getMat() && table->getMat());
        EXPECT_EQ(copy.getMat()->n_rows, table->getMat()->n_rows);
        EXPECT_EQ(copy.getMat()->n_cols, table->getMat()->n_cols);
        EXPECT_FALSE(copy.getMat()->is_empty());
    };
    sameShape(biplot->m_scaledScores, table(modeling, "X Scores"));
    sameShape(biplot->m_scaledOrthScores, table(orth, "X Scores"));
    sameShape(biplot->m_scaledLoadings, table(modeling, "X Loadings"));
    sameShape(biplot->m_scaledOrthLoadings, table(orth, "X Loadings"));
    // "Loadings" shows the orthogonal loadings.
    EXPECT_EQ(qobject_cast<NodeModelLoadingBase*>(at(4))->m_loadingMatrix, table(orth, "X Loadings"));
    auto* splot = qobject_cast<NodeModelSplotBase*>(at(7));
    // The S-plot combines two tables with different rows: the loadings start at stage 0, the
    // correlations in CorrTX at component 1.
    EXPECT_EQ(splot->m_loadingMatrix, table(modeling, "X Loadings"));
    EXPECT_EQ(splot->m_corrMatrix, table(modeling, "CorrTX"));
    auto* oloading = qobject_cast<NodeModelOLoadingBase*>(at(9));
    EXPECT_EQ(oloading->m_orthLoadingMatrix, table(orth, "X Loadings"));
    EXPECT_EQ(oloading->m_loadingMatrix, table(modeling, "X Loadings"));
    auto* oscores = qobject_cast<NodeModelOScoreBase*>(at(10));
    EXPECT_EQ(oscores->m_calOrthMatrix, table(orth, "X Scores"));
    EXPECT_EQ(oscores->m_calMatrix, table(modeling, "X Scores"));
    // Validation scores come from two folders: the orthogonal ones lie beside their calibration
    // table, the predictive ones are "Test Sample Scores" in the validation folder.
    EXPECT_EQ(oscores->m_valOrthMatrix, table(orth, "X Scores Validation"));
    EXPECT_EQ(oscores->m_valMatrix, table(cv, "Test Sample Scores"));
    auto* scores = qobject_cast<NodeModelScoresBase*>(at(8));
    EXPECT_EQ(scores->m_calMatrix, table(modeling, "X Scores"));
    EXPECT_EQ(scores->m_valMatrix, table(cv, "Test Sample Scores"));
    auto* predicted = qobject_cast<NodeModelPredictedReferenceBase*>(at(11));
    EXPECT_EQ(predicted->m_calPredictedYMatrix, table(cv, "Y Predicted Calibration"));
    EXPECT_EQ(qobject_cast<NodeModelInfluence2Base*>(at(3))->m_valLeverageMatrix, table(cv, "Test Sample Leverage"));
    // Plot 13 is the Y variant; plot 12 has the same type, so a mix-up of X and Y would show in
    // this link and not in the type check.
    EXPECT_EQ(qobject_cast<NodeModelXOrY_ERCalValBase*>(at(13))->m_valExplainedMatrix,
              table(cv, "Explained Y Sample Validation Variance"));
}

} // namespace

TEST(OPLSModelTree, OPLSFoldersTablesLabelsAndPlots)
{
    // Switched off so that the validation folder contains tables alone, which the check for
    // sub-folders further down confirms.
    ResidualSwitch off(false);
    std::unique_ptr<NodeModelOPLS> model = builtOPLS(4);
    const VLT::PLS1::OPLS1_Model& r = *model->getOPLSModel();
    // Four orthogonal components fix the argument 4 of allTables below; a model that stopped
    // earlier would have other labels.
    ASSERT_EQ(r.Tortho.n_cols, 4u);
    EXPECT_EQ(folderNames(model.get()),
              (QStringList{"Overview", "Orthogonal", "Modeling", "Cross-validation", "Plots"}));
    expectTables(*model, allTables(4, false,
                                   {"R2Y", "Q2Y", "RMSEC", "RMSECV", "SEC", "SECV", "PRESS", "RPD", "Bias", "Slope",
                                    "Offset", "Correlation"}));
    EXPECT_EQ(tagsIn(folder(model.get(), NodeBase::NT_NodeFoldResult)).size(), 23);
    EXPECT_EQ(tagsIn(folder(model.get(), NodeBase::NT_NodeFoldValidation)).size(), 42);
    // Equal addresses mean that the table shows the record's matrix directly, so a new record in
    // the same member is seen without copying.
    EXPECT_EQ(table(orthogonal(model.get()), "X Scores")->getMat(), &r.Tortho);
    EXPECT_EQ(table(folder(model.get(), NodeBase::NT_NodeFoldResult), "Beta Coefficients")->getMat(),
              &r.regcoef_original_all);
    NodeBase* cv = folder(model.get(), NodeBase::NT_NodeFoldValidation);
    EXPECT_TRUE(tagsIn(cv, NodeBase::NT_NodeFold).isEmpty());

    // Cube results: column k is slice k.
    const arma::mat& predicted = *table(cv, "Y Predicted Calibration")->getMat();
    ASSERT_EQ(predicted.n_cols, r.YPredicted.n_slices);
    for (arma::uword k = 0; k < r.YPredicted.n_slices; ++k)
        EXPECT_TRUE(arma::approx_equal(predicted.col(k), r.YPredicted.slice(k).col(0), "absdiff", 0.0));
    // The flattened matrix is a member of the model and not of the record, as a table can show a
    // matrix but not a cube.
    EXPECT_EQ(table(cv, "Y Predicted Calibration")->getMat(), &model->YPredicted());

    expectPlots(model.get(), false, int(r.optLV(0)));
}

TEST(OPLSModelTree, OPLSDAFoldersTablesLabelsAndPlots)
{
    ResidualSwitch off(false);
    std::unique_ptr<NodeModelOPLSDA> model = builtOPLSDA(3);
    const VLT::PLS1::OPLS1_LDA& r = *model->getOPLSDAModel();
    ASSERT_EQ(r.Tortho.n_cols, 3u);
    EXPECT_EQ(folderNames(model.get()),
              (QStringList{"Overview", "Orthogonal", "Modeling", "Cross-validation", "Plots"}));
    expectTables(*model, allTables(3, true,
                                   {"R2Y", "Q2Y", "Specificity", "Specificity(Validation)", "AUC", "AUC(Validation)",
                                    "Errors", "Errors(Validation)", "Sensitivity", "Sensitivity(Validation)"}));
    // One table fewer than OPLS for the missing Y Weights and eight more for the classification
    // statistics: 23 - 1 + 8 = 30.
    EXPECT_EQ(tagsIn(folder(model.get(), NodeBase::NT_NodeFoldResult)).size(), 30);
    EXPECT_EQ(tagsIn(folder(model.get(), NodeBase::NT_NodeFoldValidation)).size(), 40);
    // The coefficients come from regcoef_lda_origin here, while OPLS shows regcoef_original_all
    // under the same tag.
    EXPECT_EQ(table(folder(model.get(), NodeBase::NT_NodeFoldResult), "Beta Coefficients")->getMat(),
              &r.regcoef_lda_origin);
    expectPlots(model.get(), true, int(r.optLV(0)));

    // Empty cross-validation members leave their tables in place, empty, named by tag.
    VLT::PLS1::OPLS1_LDA thin = r;
    thin.TorthoValidation.reset();
    thin.specificityValidation.reset();
    thin.HotellingT2Validation.reset();
    // A new node has no earlier tables, so those found below were created although their data is
    // empty.
    auto fresh = std::make_unique<NodeModelOPLSDA>(QStringLiteral("thin"));
    fresh->setOPLSDAModel(thin);
    NodeBase* modeling = folder(fresh.get(), NodeBase::NT_NodeFoldResult);
    for (NodeMatrixDataRef* t : {table(orthogonal(fresh.get()), "X Scores Validation"),
                                 table(modeling, "Specificity Validation"), table(modeling, "Hotelling T2 Validation")}) {
        ASSERT_TRUE(t);
        // Either no matrix or an empty one is accepted; what counts is that the node exists,
        // because plots look such tables up by tag.
        EXPECT_TRUE(!t->getMat() || t->getMat()->is_empty()) << t->GetTag().toStdString();
        EXPECT_EQ(t->GetName(), t->GetTag());
    }
}

TEST(OPLSModelTree, ResidualFoldersOnlyWithTheResidualSwitch)
{
    ResidualSwitch on(true);
    std::unique_ptr<NodeModelOPLS> model = builtOPLS(2);
    NodeBase* cv = folder(model.get(), NodeBase::NT_NodeFoldValidation);
    // The switch adds exactly these two sub-folders, which hold one table per stage.
    EXPECT_EQ(tagsIn(cv, NodeBase::NT_NodeFold), (QStringList{"X Residuals", "X Validation Residuals"}));
    NodeBase* residuals = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false);
    NodeBase* cvResiduals = cv->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Validation Residuals"), false);
    // Two components give three tables, for the stages 0 to 2. The validation tags leave out the
    // "1+": the first is "X Validation Residuals [PC 0]" beside "X Residuals [PC 1+0]".
    EXPECT_EQ(tagsIn(residuals), labels("X Residuals [PC 1+%1]", 0, 3));
    EXPECT_EQ(tagsIn(cvResiduals), labels("X Validation Residuals [PC %1]", 0, 3));
    NodeMatrixDataRef* first = table(residuals, "X Residuals [PC 1+0]");
    // The table shows the field's matrix in place, so its address has to be that of cell 0.
    EXPECT_EQ(first->getMat(), &model->getOPLSModel()->xResiduals(0));
    EXPECT_EQ(first->getRowGUIDs(), model->Mat_rowGUIDs());
    EXPECT_EQ(first->getColGUIDs(), model->Mat_colGUIDs());
    // The sub-folders stand after "X Sample Validation Q Residuals", before "Y Residuals".
    QStringList order;
    // Takes children of every type, unlike tagsIn, because the place of the folders among the
    // tables is what matters here.
    for (const NodeBase* child : cv->GetChildren())
        order << child->GetTag();
    // Both checks together fix the sequence: Q residuals of validation, the two residual folders,
    // then the Y residuals.
    EXPECT_EQ(order.indexOf("X Residuals"), order.indexOf("X Sample Validation Q Residuals") + 1);
    EXPECT_EQ(order.indexOf("Y Residuals"), order.indexOf("X Validation Residuals") + 1);
}
