/*
 * Exercises a PLS-DA model node from input to result: a calibration matrix built from text
 * fixtures goes through Apply2Matrix, then the fitted record, the tree of tables and plots, and
 * the emitted messages are checked. The fixtures are read once and shared as constant data, while
 * the tests build their own models and matrices, so none relies on what another one left behind.
 * Further cases fill a model from a hand-made record, send a node through a saved project, and
 * check the note on class codes without a fit.
 */
#include "PLSModelFixture.h"
#include "PLSRecordCompare.h"

#include "../matrix/ProjectRoundTrip.h"

#include "commands/NodeCommandModelPLSDA.h"
#include "core/VeltraneDLL.h"
#include "models/NodeModelPLSDA.h"
#include "models/NodeModelPlsDACV.h"
#include "pls/PLSDAFit.h"
#include "plots/results/ModelResultPlots.h"

using namespace plsmodeltest;

namespace {

// A file that cannot be read marks the running test as failed but does not stop it, because
// ADD_FAILURE is not fatal and the function returns a value. The caller then goes on with whatever
// matrix load left.
arma::mat loadDA(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/plsda/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// Two oil types of mayonnaise spectra (66 x 351), the class coded -1 / +1 in
// the Y column "Oil", after an index column.
struct Mayonnaise
{
    arma::mat X = loadDA("mayo_X.txt");
    arma::mat y = loadDA("mayo_y.txt");
    // The conversion to a column needs a file with a single row or column; Armadillo rejects any
    // other shape.
    arma::Col<unsigned int> folds = arma::conv_to<arma::Col<unsigned int>>::from(loadDA("cvindex_interleaved.txt"));
};

// The static local loads the files on the first call and keeps them for the rest of the process. A
// missing fixture is therefore reported in the first test that asks for the data, not in the later
// ones.
const Mayonnaise& mayo()
{
    static const Mayonnaise m;
    return m;
}

// Y, its titles and its column GUIDs are filled in step, two of each. The index stands first, so a
// run that took the first Y column instead of looking up "Oil" would fit the sample numbers 1 to
// 66.
class Spectra : public NodeMatrix
{
public:
    Spectra() : NodeMatrix(QStringLiteral("Mayonnaise"), mayo().X, true, true)
    {
        Y = arma::join_rows(arma::linspace<arma::vec>(1, 66, 66), mayo().y);
        Y_Titles = {"Index", "Oil"};
        Y_colGUIDs = QStringList{guid(), guid()};
    }
};

// Returns a model that has its settings but no fit yet. Only the component limit varies between
// tests: daModel(4) leads to statistics tables with the rows "PC 1" to "PC 4".
std::unique_ptr<NodeModelPLSDA> daModel(int maxPC)
{
    auto command = std::make_unique<NodeCommandModelPLSDA>();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, maxPC, 1, mayo().folds,
                     arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    auto model = std::make_unique<NodeModelPLSDA>(QStringLiteral("Mayo_PLSDA"));
    // release() gives up the command, so from here on the model's tree has to own it.
    model->PushBackChildNode(command.release());
    return model;
}

// Passes on the return code of Apply2Matrix: the tests expect 0 for a finished run, -1 for
// rejected Y names and -3 for a stopped one. The default control data asks for no stop.
int runDA(NodeModelPLSDA& model, NodeMatrix* calibration,
          const VLT_VeltraneDLL_Control_Data& control = VLT_VeltraneDLL_Control_Data())
{
    return model.Apply2Matrix(calibration, nullptr, nullptr, nullptr, nullptr, {"Oil"}, control);
}

// Numbers run upwards from first: labels("PC %1", 1, 4) gives "PC 1", "PC 2", "PC 3", "PC 4". A
// count of zero gives an empty list.
QStringList labels(const QString& pattern, int first, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << pattern.arg(first + i);
    return out;
}

// Looks at direct children only and keeps their order, so comparing the result with a list checks
// the sequence of the tables as well as their presence. Subfolders and plots are passed over.
QStringList tablesIn(const NodeBase* folder)
{
    QStringList out;
    for (const NodeBase* child : folder->GetChildren())
        if (child->GetNodeType() == NodeBase::NT_NodeMatrixDataRef)
            out << child->GetTag();
    return out;
}

} // namespace

TEST(PLSDAModelNode, RunMessagesAndTheRecordOfTheDirectFit)
{
    auto model = daModel(10);
    QObject context;
    QStringList texts;
    QObject::connect(model.get(), &NodeBase::reportMsg, &context, [&](QSharedPointer<Msg> m) {
        // Messages of other operations are dropped, so the list below must match in full: one
        // start, one end, in that order.
        if (m->operation == NodeBase::NT_NodeCommandModelPLSDA)
            texts << m->text;
    });
    Spectra cal;
    ASSERT_EQ(runDA(*model, &cal), 0);
    EXPECT_EQ(texts, (QStringList{"Start PLS-DA Running.", "End of PLS-DA Running."}));

    VLT::PLS1::PLS1_LDA direct;
    VLT_VeltraneDLL_Control_Data control;
    // The direct call passes 351 ones, one for each column of X, where daModel hands the command
    // an empty row vector. The comparison below expects both ways to give the same record.
    ASSERT_EQ(VLT::PLS1::plslda(mayo().X, mayo().y, arma::ones<arma::rowvec>(351), direct, 10,
                                VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, mayo().folds,
                                VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, 0,
                                VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
              0);
    const VLT::PLS1::PLS1_LDA& r = *model->getPLSDAModel();
    expectSameRecord(r, direct, 1e-12);
    // Cross-validated discriminant values of the same folds, computed in R.
    const arma::mat ref = loadDA("ref_cvpred_interleaved.txt");
    // Fatal on a mismatch, since the loop takes its bounds from the reference and would otherwise
    // ask for a slice that does not exist. Column a of the reference belongs to slice a of the
    // cube, whose column 0 is the single response.
    ASSERT_EQ(r.YPredictedValidation.n_slices, ref.n_cols);
    for (arma::uword a = 0; a < ref.n_cols; ++a)
        EXPECT_LE(arma::abs(r.YPredictedValidation.slice(a).col(0) - ref.col(a)).max(), 1e-8) << a;
    EXPECT_TRUE(model->GetDescription().contains(QStringLiteral("PLS-DA")));

    // The factory has two ways in, by the type of the node and by the type of the command that
    // runs it; both must end at the same class. The caller owns the node it gets.
    std::unique_ptr<NodeBase> byType(NodeFactrory::CreateNode(NodeBase::NT_NodeModelPLSDA));
    std::unique_ptr<NodeBase> byCommand(NodeFactrory::CreateModelNode(NodeBase::NT_NodeCommandModelPLSDA));
    EXPECT_TRUE(qobject_cast<NodeModelPLSDA*>(byType.get()));
    EXPECT_TRUE(qobject_cast<NodeModelPLSDA*>(byCommand.get()));
    std::unique_ptr<NodeBase> cvNode(NodeFactrory::CreateNode(NodeBase::NT_NodeModelPlsDACV));
    EXPECT_TRUE(qobject_cast<NodeModelPlsDACV*>(cvNode.get()));
}

TEST(PLSDAModelNode, RejectedInputsAndAStopKeepTheFormerModel)
{
    auto model = daModel(3);
    Spectra cal;
    // Two Y names are one too many for this model, even though both columns exist; the next call
    // fails on a name the matrix does not have.
    EXPECT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Oil", "Index"},
                                  VLT_VeltraneDLL_Control_Data()),
              -1);
    EXPECT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Class"}, VLT_VeltraneDLL_Control_Data()),
              -1);
    // The one child is the command added in daModel, so the rejected runs have added nothing to
    // the tree.
    EXPECT_EQ(model->GetChildren().size(), 1);
    ASSERT_EQ(runDA(*model, &cal), 0);
    // A copy, not a reference: a reference would follow the model, and the comparison after the
    // stop would hold the record against itself.
    const VLT::PLS1::PLS1_LDA before = *model->getPLSDAModel();
    const QStringList guids = guidsOf(model.get());
    VLT_VeltraneDLL_Control_Data stop;
    // The flag is set before the run begins, so the run has to give up without replacing the
    // record or exchanging nodes; the unchanged GUIDs show the latter.
    stop.stop = true;
    EXPECT_EQ(runDA(*model, &cal, stop), -3);
    expectSameRecord(*model->getPLSDAModel(), before);
    EXPECT_EQ(guidsOf(model.get()), guids);
}

TEST(PLSDAModelTree, FoldersTablesStatisticsAndPlots)
{
    auto model = daModel(4);
    Spectra cal;
    ASSERT_EQ(runDA(*model, &cal), 0);
    // The counts and ordered lists below would show duplicates if the second run added nodes
    // instead of reusing them.
    ASSERT_EQ(runDA(*model, &cal), 0);  // a rebuild finds every node again
    // Has to be a reference taken after the last run, because the checks below compare addresses:
    // the tables must point at the matrices inside the model's own record, not at copies.
    const VLT::PLS1::PLS1_LDA& r = *model->getPLSDAModel();
    NodeBase* ov = overview(model.get());
    NodeBase* modeling = folder(model.get(), NodeBase::NT_NodeFoldResult);
    NodeBase* cv = folder(model.get(), NodeBase::NT_NodeFoldValidation);
    NodeBase* plots = folder(model.get(), NodeBase::NT_NodeFoldPlots);
    ASSERT_TRUE(ov && modeling && cv && plots);
    EXPECT_EQ(tablesIn(ov).size(), 1);
    EXPECT_EQ(tablesIn(modeling),
              (QStringList{"Specificity", "Specificity Validation", "AUC", "AUC Validation", "Beta Coefficients",
                           "Errors", "Errors Validation", "Hotelling T2", "Hotelling T2 Validation",
                           "Hotelling T2 Limits", "Q2Y", "R2X", "R2Y", "SR", "Sample Leverage", "Variable Leverage",
                           "Sensitivity", "Sensitivity Validation", "VIP", "Wstar", "X Means", "Y Means",
                           "X Loadings", "Y Loadings", "X Weights", "Loading Weights", "X Scores", "Y Scores"}));
    const QStringList cvTables = tablesIn(cv);
    EXPECT_EQ(cvTables.size(), 40);
    EXPECT_FALSE(cvTables.contains(QStringLiteral("RMS Error of Calibration")));

    NodeMatrixDataRef* diagnostics = table(ov, "Prediction Diagnostics");
    EXPECT_EQ(diagnostics->getMat(), &r.PredictionDiagnostics);
    // value(0) yields an empty list when no names are set, so a missing header fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(diagnostics->getRowNames().value(0), labels("PC %1", 1, 4));
    EXPECT_EQ(diagnostics->getColNames().value(0),
              (QStringList{"R2Y", "Q2Y", "Specificity", "Specificity(Validation)", "AUC", "AUC(Validation)", "Errors",
                           "Errors(Validation)", "Sensitivity", "Sensitivity(Validation)"}));

    // The statistics: one row per component count, one column named after it.
    for (const auto& s : std::vector<std::pair<const char*, const char*>>{{"Sensitivity Validation", "Sensitivity"},
                                                                          {"Specificity", "Specificity"},
                                                                          {"Errors Validation", "Errors"},
                                                                          {"AUC", "AUC"}}) {
        SCOPED_TRACE(s.first);
        NodeMatrixDataRef* t = table(modeling, s.first);
        ASSERT_TRUE(t && t->getMat());
        // The node name keeps the word "Validation" while the column title drops it: the table
        // "Sensitivity Validation" has the column "Sensitivity".
        EXPECT_EQ(t->GetName(), QString::fromLatin1(s.first));
        EXPECT_EQ(t->getRowNames().value(0), labels("PC %1", 1, 4));
        EXPECT_EQ(t->getRowNamesTitles(), QVector<QString>{"PC #"});
        EXPECT_EQ(t->getColNames().value(0), QStringList{QString::fromLatin1(s.second)});
        EXPECT_EQ(t->getColNamesTitles(), QVector<QString>{QString()});
    }
    EXPECT_EQ(table(modeling, "Errors Validation")->getMat(), &r.errorValidation);
    NodeMatrixDataRef* beta = table(modeling, "Beta Coefficients");
    EXPECT_EQ(beta->getMat(), &r.regcoef_lda_origin);
    EXPECT_EQ(beta->getColNames().value(0).last(), QStringLiteral("B_0"));
    EXPECT_EQ(table(modeling, "Y Means")->getColNames().value(0), QStringList{"Oil"});

    // The order matters, since later checks pick plots by position: 3 is "Influence2" and 5 is
    // "Loading Weights". The X and Y sample plots share one node type, so only the tag tells them
    // apart.
    const std::vector<std::pair<NodeBase::NodeType, QString>> expected = {
        {NodeBase::NT_NodePLSDABetaCoefficients, "Beta Coefficients"},
        {NodeBase::NT_NodePLSDABiPlot, "BiPlot"},
        {NodeBase::NT_NodePLSDALeverageHotellingT2, "Hotelling's T2 / Leverage"},
        {NodeBase::NT_NodePLSDAInfluence2, "Influence2"},
        {NodeBase::NT_NodePLSDALoading, "Loadings"},
        {NodeBase::NT_NodePLSDALoadingWeights, "Loading Weights"},
        {NodeBase::NT_NodePLSDAPredictedReference, "Predicted vs. Reference"},
        {NodeBase::NT_NodePLSDAResiduals, "Residuals"},
        {NodeBase::NT_NodePLSDAScores, "Scores"},
        {NodeBase::NT_NodePLSDAXOrY_ERCalVal, "X Sample Explained Variance & Residuals"},
        {NodeBase::NT_NodePLSDAXOrY_ERCalVal, "Y Sample Explained Variance & Residuals"},
        {NodeBase::NT_NodePLSDAXYERCalVal, "XY Explained Variance & Residuals"},
        {NodeBase::NT_NodePLSDAXYLoadings, "XY Loadings Scatter"},
        {NodeBase::NT_NodePLSDAExteriorXYLoadings, "XY Loadings Line"},
    };
    // Fatal, because the loop indexes the children by the length of the expected list.
    ASSERT_EQ(plots->GetChildren().size(), int(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const NodeBase* p = plots->GetChildren().at(int(i));
        EXPECT_EQ(p->GetNodeType(), expected[i].first) << i;
        EXPECT_EQ(p->GetTag(), expected[i].second) << i;
        EXPECT_EQ(qobject_cast<const NodeMatrixSubSetPlot*>(p)->m_optimal, int(r.optLV(0))) << i;
    }
    EXPECT_EQ(plots->GetChildren().at(3)->GetName(), QStringLiteral("Influence2"));
    auto* weights = qobject_cast<NodePLSDALoadingWeights*>(plots->GetChildren().at(5));
    // The plot must refer to the very table node shown in the modeling folder, not to a second one
    // with equal content.
    EXPECT_EQ(weights->m_loadingWeightsMatrix.data(), table(modeling, "Loading Weights"));

    // A mark from one plot reaches each plot once after the two builds.
    std::vector<int> counts(14, 0);
    QObject context;
    // The index is captured by value, as the loop variable is gone by the time the signal arrives.
    for (int i = 0; i < 14; ++i)
        QObject::connect(qobject_cast<NodeMatrixSubSetPlot*>(plots->GetChildren().at(i)),
                         &NodeMatrixSubSetPlot::markThisSignal, &context,
                         [&counts, i](QStringList&, bool) { ++counts[std::size_t(i)]; });
    QStringList marked = model->Mat_rowGUIDs().mid(0, 2);
    emit qobject_cast<NodeMatrixSubSetPlot*>(plots->GetChildren().at(0))->markedDataGUIDsChangedSignal(marked, true);
    // The sender counts too. A plot left unconnected would show 0, and one connected again by the
    // second build would show 2.
    EXPECT_EQ(counts, std::vector<int>(14, 1));
}

TEST(PLSDAModelTree, DiagnosticsOfAnotherWidthAndAnEmptyStatisticStayEmpty)
{
    VLT::PLS1::PLS1_LDA record;
    // The overview table has ten column names, so nine columns cannot be labelled and the table
    // must stay without data. Only the shapes matter here, hence the random values.
    record.PredictionDiagnostics = arma::randu(4, 9);
    record.AUC = arma::randu(4, 1);
    NodeModelPLSDA model(QStringLiteral("PLS-DA"));
    model.setPLSDAModel(record);
    NodeMatrixDataRef* diagnostics = table(overview(&model), "Prediction Diagnostics");
    ASSERT_TRUE(diagnostics);
    EXPECT_TRUE(!diagnostics->getMat() || diagnostics->getMat()->is_empty());
    NodeBase* modeling = folder(&model, NodeBase::NT_NodeFoldResult);
    // Compared with the record held by the model, not with the local one it was set from.
    EXPECT_EQ(table(modeling, "AUC")->getMat(), &model.getPLSDAModel()->AUC);
    NodeMatrixDataRef* empty = table(modeling, "AUC Validation");
    // A statistic without values still gets its named node; only the matrix behind it is missing
    // or empty, and either form is accepted.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetName(), QStringLiteral("AUC Validation"));
    EXPECT_TRUE(!empty->getMat() || empty->getMat()->is_empty());
    // No fit: the plots get no suggested count.
    for (NodeBase* p : folder(&model, NodeBase::NT_NodeFoldPlots)->GetChildren())
        EXPECT_EQ(qobject_cast<NodeMatrixSubSetPlot*>(p)->m_optimal, -1);
}

TEST(PLSDAModelNode, CrossValidationFamilyNodeTravelsThroughAProjectAsItself)
{
    std::unique_ptr<NodeBase> root(NodeFactrory::CreateNode(NodeBase::NT_NodeProject));
    auto* node = new NodeModelPlsDACV(QStringLiteral("PLS-DA CV"));
    node->SetTag(QStringLiteral("cv-tag"));
    node->SetDescription(QStringLiteral("a description"));
    // A nested node of the same class checks that the type also survives one level further down.
    node->PushBackChildNode(new NodeModelPlsDACV(QStringLiteral("inner")));
    root->PushBackChildNode(node);
    // Taken before saving, to show that the reopened tree carries the old GUIDs and not fresh
    // ones.
    const QStringList guids = guidsOf(root.get());

    const matrixtest::SavedProject file = matrixtest::saveProject(*root);
    std::unique_ptr<NodeBase> reopened = matrixtest::openProject(file);
    ASSERT_TRUE(reopened);
    auto* read = reopened->GetFirstChildOfClass<NodeModelPlsDACV>();
    // A node read back as some other class would not be found by the class lookup and would give
    // null here.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetNodeType(), NodeBase::NT_NodeModelPlsDACV);
    EXPECT_EQ(read->GetName(), QStringLiteral("PLS-DA CV"));
    EXPECT_EQ(read->GetTag(), QStringLiteral("cv-tag"));
    EXPECT_EQ(read->GetDescription(), QStringLiteral("a description"));
    ASSERT_EQ(read->GetChildren().size(), 1);
    EXPECT_TRUE(qobject_cast<NodeModelPlsDACV*>(read->GetChildren().first()));
    EXPECT_EQ(guidsOf(reopened.get()), guids);
}

// PLS-DA fits two classes: the codes are split at the mean of the distinct
// codes. With more than two, the note says how they were split and names
// PLS2-DA; a continuous y (values not all whole numbers, or fewer than two
// samples a value on average) is named so, with PLS for it. The model's
// information carries the note and the run warns with it.
TEST(PLSDAModelNode, MoreThanTwoClassCodesAreNamedInTheInformation)
{
    // Joined with themselves below, these give exactly two samples a value, the lowest average
    // that still counts as class codes. The splits are the means: 3.5 for 1 to 6, and 8 for 1 to
    // 15, where 8 is itself a code and belongs to neither side.
    const arma::vec six = arma::regspace<arma::vec>(1, 6);
    const arma::vec fifteen = arma::regspace<arma::vec>(1, 15);
    // The texts in parts must occur in the note and those in absent must not. Empty parts mean
    // that no note at all is expected.
    struct Case { const char* what; arma::vec codes; QStringList parts; QStringList absent; };
    // Two distinct values never bring a note, even 0.25 and 0.75 with three samples. Eight values
    // among 11 samples average below two and count as continuous. 0.5, 1.5, 2.5 taken twice reach
    // two a value, so only the whole-number rule catches them, and the note must not speak of
    // "among". In the last case the finite values are 3 codes in 6 samples; counting NaN and
    // infinity as values would make it 5 in 8 and turn the codes into a continuous y.
    const Case cases[] = {
        {"two codes", {1, 2, 2, 1}, {}, {}},
        {"-1 and +1", {-1, 1, 1}, {}, {}},
        {"two codes not whole", {0.25, 0.75, 0.75}, {}, {}},
        {"six codes", arma::join_cols(six, six),
         {"\"C\" holds 6 class codes", "3.5", "1, 2, 3 against 4, 5, 6", "PLS2-DA"}, {"continuous"}},
        {"a code at the split", {1, 2, 3, 1, 2, 3},
         {"holds 3 class codes", "at the mean of the codes, 2,", "1 against 3", "code 2, which lies at the split"},
         {}},
        // Long lists of codes keep their ends: the note stays a few lines long.
        {"fifteen codes", arma::join_cols(fifteen, fifteen),
         {"holds 15 class codes", "1, 2, 3, ..., 7 against 9, 10, 11, ..., 15", "code 8, which lies at the split"},
         {"4, 5"}},
        {"as many values as samples", arma::regspace<arma::vec>(1, 214),
         {"\"C\" holds a continuous y, not class codes: 214 distinct values among 214 samples", "107.5",
          "use PLS"},
         {"class codes: the model", "PLS2-DA", ", 2, "}},
        {"more values than half the samples", arma::join_cols(arma::regspace<arma::vec>(1, 8), arma::vec{1, 2, 3}),
         {"continuous y", "8 distinct values among 11 samples"}, {}},
        {"values not whole", {0.5, 1.5, 2.5, 0.5, 1.5, 2.5},
         {"continuous y, not class codes: 3 distinct values, not all whole numbers", "1.5"}, {"among"}},
        {"not finite left out", {1, 2, arma::datum::nan}, {}, {}},
        {"not finite left out of the count", {1, 2, 3, 1, 2, 3, arma::datum::nan, arma::datum::inf},
         {"holds 3 class codes"}, {"continuous"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString note = NodeModelPLSDA::classCodeNote(c.codes, QStringLiteral("C"));
        EXPECT_EQ(note.isEmpty(), c.parts.isEmpty()) << note.toStdString();
        for (const QString& part : c.parts)
            EXPECT_TRUE(note.contains(part)) << note.toStdString();
        for (const QString& part : c.absent)
            EXPECT_FALSE(note.contains(part)) << note.toStdString();
    }

    // One Y column with codes 1 to 6 in turn, 11 samples of each over the 66 rows.
    class SixClasses : public NodeMatrix
    {
    public:
        SixClasses() : NodeMatrix(QStringLiteral("Mayonnaise"), mayo().X, true, true)
        {
            Y = arma::vec(66);
            for (arma::uword i = 0; i < 66; ++i)
                Y(i) = static_cast<double>(1 + i % 6);
            Y_Titles = {"Oil"};
            Y_colGUIDs = QStringList{guid()};
        }
    };
    for (bool six : {true, false}) {
        SCOPED_TRACE(six);
        // A new model for each pass keeps the description of the six-code run out of the two-code
        // one.
        auto model = daModel(3);
        QObject context;
        QStringList warnings;
        QObject::connect(model.get(), &NodeBase::reportMsg, &context, [&](QSharedPointer<Msg> m) {
            if (m->state == Msg::Warning)
                warnings << m->text;
        });
        SixClasses sixCodes;
        Spectra twoCodes;
        // The cast gives the conditional a common type, as the two matrix classes are related only
        // through their base. The run returns 0 in both passes: six codes bring a warning, not a
        // refusal.
        ASSERT_EQ(runDA(*model, six ? static_cast<NodeMatrix*>(&sixCodes) : &twoCodes), 0);
        // The name passed here must equal the title of the Y column, because the warning is
        // compared with the whole note.
        const QString note = six ? NodeModelPLSDA::classCodeNote(sixCodes.getY()->col(0), "Oil") : QString();
        EXPECT_EQ(warnings, six ? QStringList{note} : QStringList{});
        EXPECT_EQ(model->GetDescription().contains(QStringLiteral("PLS2-DA")), six);
        if (six) {
            EXPECT_TRUE(model->GetDescription().contains(note));
        }
    }
}
